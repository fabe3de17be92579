/*
 * Pairs the members of tutorial, story, lobby and hangout dialogue records with their data keys.
 * Each Describe passes its members to the given Fields object, keeps no state and validates
 * nothing. Records refer to one another by id: a tutorial lists dialogs, and a skip entry lists
 * tutorials.
 */
#include "game/data/records/dialog_data.h"

namespace pellinor {

void TutorialData::Describe(Fields& fields) {
    fields("id", Id);
    fields("reward_group_ids", RewardGroupIds);
    fields("tutorial_dialog_ids", DialogIds);
    fields("tutorial_type", TutorialType);
}

void TutorialDialogData::Describe(Fields& fields) {
    fields("id", Id);
    // This key spells "dialogue" where its neighbours use "dialog". Keys must match the data
    // exactly, so do not harmonise them.
    fields("story_dialogue_id", StoryDialogId);
    fields("dialog_character_icon_atlas", DialogCharacterIconAtlas);
    fields("dialog_character_icon_name", DialogCharacterIconName);
    // IsContainDialogMessage looks at this text alone, so an entry with just an icon counts as
    // having no message.
    fields("localization_text", LocalizationText);
    fields("require_touch_when_end", RequireTouchWhenEnd);
    fields("is_hide_previous_dialog", IsHidePreviousDialog);
    fields("dialog_side", DialogSide);
    fields("dialog_y_position", DialogYPosition);
}

void TutorialSkipData::Describe(Fields& fields) {
    fields("id", Id);
    fields("tutorial_ids", TutorialIds);
    fields("confirm_title_localization_key", ConfirmTitleLocalizationKey);
    fields("confirm_description_localization_key", ConfirmDescriptionLocalizationKey);
    fields("confirm_button_localization_key", ConfirmButtonLocalizationKey);
    fields("cancel_button_localization_key", CancelButtonLocalizationKey);
}

void DialogueData::Describe(Fields& fields) {
    fields("id", ID);
    fields("database_name", DatabaseName);
    fields("conversation_name", ConversationName);
    fields("dialogue_actors_prefab", DialogueActorsAsset);
    fields("localization_summary", LocalizationSummary);
}

void LobbyCharacterDialogData::Describe(Fields& fields) {
    fields("id", Id);
    fields("dialog_localization_keys", DialogLocalizationKeys);
    // Pairs with the localization keys by index. The lengths are not compared here, so edit both
    // lists together.
    fields("dialog_vo_ids", DialogVOIds);
    fields("dialog_side", DialogSide);
}

void HangoutCharacterDialogData::Describe(Fields& fields) {
    fields("id", Id);
    fields("first_dialog_localization_name", FirstDialogLocalizationName);
    fields("second_dialog_localization_name", SecondDialogLocalizationName);
}

} // namespace pellinor
