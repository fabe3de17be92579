/*
 * Turns backend and player data into the plain values that the profile screens and the rename
 * popup show. The name helpers build on one another: a single description picks the text key,
 * parameters and style, and both the localized text and the popup model are made from it. The
 * profile conversion copies a server reply field by field, and the inventory helper lists owned
 * ids. Nothing is kept between calls; the managers are looked up in SharedContext each time, and a
 * missing one gives 0 or an empty optional.
 */
#include "game/social/player_profile_info.h"

#include "game/backend/models/character_models.h"
#include "game/backend/models/player_model.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/social/widgets/base_ui_text_adjustment_popup.h"
#include "game/tasks/tasks_helper.h"
#include "game/ui/text_style_utilities.h"

namespace pellinor::PlayerProfileHelper {

namespace {

constexpr Logger LOG("PlayerProfileHelper| ");

/// The game config's longest name, or 0 without game data.
int MaxPlayerName() {
    // Both the manager and its config may be null, so each is tested before use.
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    const Shared<GameConfig> config = data ? data->GetGameConfig() : nullptr;
    return config ? config->MaxPlayerName : 0;
}

} // namespace

// An empty name outranks an error, and an error outranks the pass icon. For a non-empty name with
// isPass false and BadWord, the result is the warning icon, the warning background and the
// restricted-word text. A passing name with no error and isShowPassIcon false gets the default
// background and no icon.
UINameAdjustmentPopupModel ConvertDataToUINameAdjustmentPopupModel(bool isNameEmpty, bool isPass,
                                                                   NameVerificationErrorTypeEnum error,
                                                                   bool isShowPassIcon) {
    const bool hasError = error != NameVerificationErrorTypeEnum::None;
    std::string_view icon;
    if (isNameEmpty)
        icon = VALIDATE_ERROR_ICON_NAME;
    else if (hasError)
        icon = VALIDATE_WARNING_ICON_NAME;
    else if (isShowPassIcon)
        icon = VALIDATE_PASS_ICON_NAME;
    // Runs on the same inputs as the localized text below, so the raw key and the finished text in
    // the model describe the same verdict.
    const EditNameDescription description = GetEditNameDescription(isPass, isNameEmpty, error);
    UINameAdjustmentPopupModel model(std::string(CHARACTER_PROFILE_ATLAS_NAME),
                                     std::string(isNameEmpty ? EDIT_NAME_INPUTFIELD_ERROR_BG_NAME
                                                 : isPass    ? EDIT_NAME_INPUTFIELD_DEFAULT_BG_NAME
                                                             : EDIT_NAME_INPUTFIELD_WARNING_BG_NAME),
                                     GetEditNameLocalizationDescription(isPass, isNameEmpty, error),
                                     hasError || isShowPassIcon ? std::string(CHARACTER_PROFILE_ATLAS_NAME) : "",
                                     std::string(icon), !isNameEmpty);
    model.ValidationDescriptionKey = description.Key;
    model.ValidationDescriptionParameters = description.Parameters;
    model.ValidationDescriptionStyle = description.Style;
    model.NameLengthLimit = MaxPlayerName();
    return model;
}

EditNameDescription GetEditNameDescription(bool isPass, bool isNameEmpty, NameVerificationErrorTypeEnum error) {
    if (isPass)
        return {};
    if (isNameEmpty)
        return {LocalizationKeys::MainMenu::PlayerProfile::NAME_EMPTY, {}, "ColorStatusErrorText"};
    // Length and format errors share one message, which takes the maximum name length as its only
    // parameter.
    switch (error) {
    case NameVerificationErrorTypeEnum::InvalidNameLength:
    case NameVerificationErrorTypeEnum::InvalidFormat:
        return {LocalizationKeys::MainMenu::PlayerProfile::NAME_RESTRICTED_CHARACTER,
                {std::to_string(MaxPlayerName())},
                "ColorStatusWarningText"};
    case NameVerificationErrorTypeEnum::BadWord:
        return {LocalizationKeys::MainMenu::PlayerProfile::NAME_RESTRICTED_WORD, {}, "ColorStatusWarningText"};
    default:
        LOG.Error("{0}: Invalid NameValidationErrorTypeEnum: {1}", "GetEditNameLocalizationDescription",
                  static_cast<int>(error));
        // An unhandled value, None included, leaves the key empty and sets only the style.
        return {.Style = "ColorStatusWarningText"};
    }
}

std::string GetEditNameLocalizationDescription(bool isPass, bool isNameEmpty, NameVerificationErrorTypeEnum error) {
    const EditNameDescription description = GetEditNameDescription(isPass, isNameEmpty, error);
    if (isPass)
        return {};
    // An empty key is never looked up; the text then stays empty before styling.
    std::string text = description.Key.empty()
                           ? std::string()
                           : LocalizationHelper::GetLocalizedString(description.Key, description.Parameters);
    TextStyleUtilities::ApplyStyleToString(text, description.Style);
    return text;
}

PlayerProfileInfoModel
ConvertGetPlayerProfilesResponseModelToPlayerProfileInfoModel(const GetPlayerProfilesResponseModel& reply) {
    // Parts of the reply that are absent below keep the model's defaults, such as a Solo layout
    // and empty ids.
    PlayerProfileInfoModel info{.Code = reply.Code,
                                .XP = reply.XP,
                                .Name = reply.Name,
                                .CreatedAt = reply.CreatedAt,
                                .FriendCount = reply.FriendCount,
                                .SignatureText = reply.SignatureText};
    std::vector<Shared<TasksEventModel>> achievements;
    for (const auto& [id, event] : reply.AchievementTasks)
        achievements.push_back(event);
    // Only the events are counted, so the map's ids are dropped.
    const TrophyInfo trophies = TasksAchievementHelper::GetTrophyInfo(achievements);
    info.TaskInfo = {trophies.GoldCount, trophies.SilverCount, trophies.BronzeCount};
    if (reply.Avatar)
        info.AvatarInfo.AvatarId = reply.Avatar->Id;
    // Null layouts are skipped, leaving no entry for their type, so readers must expect a type to
    // be missing from Layouts.
    if (reply.Profile) {
        info.ProfileInfo.CurrentLayout = reply.Profile->CurrentLayout;
        for (const auto& [type, layout] : reply.Profile->Layouts)
            if (layout)
                info.ProfileInfo.Layouts[type] = {layout->Layout, layout->ShowcaseIds, layout->BackgroundId,
                                                  layout->MemoryId, layout->IsShowData};
    }
    if (reply.Title)
        info.TitleInfo.TitleIdByType = reply.Title->TitleByType;
    info.RankInfo = {reply.BlitzRanking, reply.ArenaRanking};
    info.PreviousRankInfo = {reply.PreviousBlizRanking, reply.PreviousArenaRanking};
    // A lent character is always marked unlocked here, while the player's own characters below
    // carry their real lock flag.
    if (const Shared<RentalCharacterModel>& lent = reply.RentalCharacter)
        info.RentalCharacter = {lent->Id, lent->XP, lent->Quality, lent->LimitBreak, false};
    // Keyed by id, so a later record with the same CharacterID replaces the earlier one.
    for (const Shared<CharacterModel>& character : reply.Characters)
        if (character)
            info.CharacterInfos[character->CharacterID] = {character->CharacterID, character->XP, character->Quality,
                                                           character->LimitBreak, character->IsLocked};
    return info;
}

// An empty optional means the inventory could not be read; an empty list means it was read and
// nothing of this type is held. Callers should keep the two apart.
std::optional<std::vector<std::string>> TryGetOwnedIds(RewardTypeEnum type) {
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    const auto items =
        users ? users->UserData().GetPlayerInventory().TryGetAllInventoryItemWithType(type) : std::nullopt;
    if (!items)
        return std::nullopt;
    std::vector<std::string> ids;
    // Items with an amount of 0 stay out: amounts 2, 0 and 1 yield the first and third ids.
    for (const Shared<InventoryModel>& item : *items)
        if (item && item->Amount > 0)
            ids.push_back(item->ItemId);
    return ids;
}

} // namespace pellinor::PlayerProfileHelper
