/*
 * Runs the gauntlet's stage page: boss portrait and background, countdown, difficulty buttons, and
 * arrows to the neighbouring bosses. Initialize creates the sprite loader, prepares the buttons
 * and subscribes to them, so it must come before PopulateMainPanel, which spreads one model over
 * the page. Clicks are only relayed as the panel's events; the panel itself neither changes boss
 * nor chooses an act. Depopulate releases the content but keeps loader and subscriptions, so the
 * page can be filled again, while Dispose gives those up too.
 */
#include "game/modes/drill/widgets/ui_gauntlet_stage_selection_panel.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/logging.h"
#include "game/operation/widgets/ui_generic_act_selection.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

void UIGauntletStageSelectionPanel::Describe(Fields& fields) {
    BaseUIOperationActInfoPanel::Describe(fields);
    fields("endDateCountdownText", endDateCountdownText);
    fields("enemyPortraitImage", enemyPortraitImage);
    fields("chapterBackgroundImage", chapterBackgroundImage);
    fields("enemyInfoButton", enemyInfoButton);
    fields("previousButton", previousButton);
    fields("nextButton", nextButton);
    fields("actDifficultyButtons", actDifficultyButtons);
}

void UIGauntletStageSelectionPanel::LogError(std::string_view message) const {
    // The message goes in as an argument rather than as the format, so braces inside it are
    // printed as they are.
    Logger("UIGauntletStageSelectionPanel| ").Error("{}", message);
}

void UIGauntletStageSelectionPanel::Initialize() {
    BaseUIOperationActInfoPanel::Initialize();
    // SetImage does nothing without this loader, so no picture can appear before this step.
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    for (const Ref<UIActDifficultyButton>& button : actDifficultyButtons)
        if (button)
            button->Init();
    SubscribeEvent();
}

void UIGauntletStageSelectionPanel::SubscribeEvent() {
    // The flag lets repeated calls through only once; without it a second call would add each
    // handler again.
    if (IsSubscribed)
        return;
    IsSubscribed = true;
    BaseUIOperationActInfoPanel::SubscribeEvent();
    enemyInfoButton->ButtonClicked.Add(this, &UIGauntletStageSelectionPanel::OnEnemyInfoClicked);
    nextButton->ButtonClicked.Add(this, &UIGauntletStageSelectionPanel::OnNextClicked);
    previousButton->ButtonClicked.Add(this, &UIGauntletStageSelectionPanel::OnPreviousClicked);
    for (const Ref<UIActDifficultyButton>& button : actDifficultyButtons)
        if (button)
            button->EventSelectButtonClicked.Add(this, &UIGauntletStageSelectionPanel::OnActButtonClicked);
}

void UIGauntletStageSelectionPanel::UnSubscribeEvent() {
    if (!IsSubscribed)
        return;
    IsSubscribed = false;
    // Handlers come off in the reverse order of subscribing, the panel's own before the base's.
    // Each reference is tested because this also runs from Dispose.
    for (const Ref<ButtonWithEvent>& button : {enemyInfoButton, nextButton, previousButton})
        if (button)
            button->ButtonClicked.Remove(this);
    for (const Ref<UIActDifficultyButton>& button : actDifficultyButtons)
        if (button)
            button->EventSelectButtonClicked.Remove(this);
    BaseUIOperationActInfoPanel::UnSubscribeEvent();
}

void UIGauntletStageSelectionPanel::OnActButtonClicked(std::string actId) {
    // A button without an act id has nothing to select, so listeners never receive an empty id
    // from here.
    if (actId.empty()) {
        LogError("OnActButtonClicked: actId is null or empty.");
        return;
    }
    EventActButtonClicked(actId);
}

void UIGauntletStageSelectionPanel::PopulateMainPanel(const UIGauntletStageSelectionPanelModel& model) {
    SetActInfoData(model.ActInfoModel);
    PopulateEndCountdownText(model.LocalizedCountdownText);
    PopulateDifficultyButtons(model.ActDifficultyButtonModels);
    SetImage(enemyPortraitImage.Get(), model.EnemyPortraitAtlasName, model.EnemyPortraitAssetName);
    SetImage(chapterBackgroundImage.Get(), model.ChapterBackgroundAtlasName, model.ChapterBackgroundAssetName);
    // The flags switch the arrows' whole scene objects on or off, so an arrow with no boss to lead
    // to disappears rather than staying visible but inactive.
    previousButton->GetSceneObject()->SetActive(model.IsEnablePreviousArenabutton);
    nextButton->GetSceneObject()->SetActive(model.IsEnableNextArenabutton);
}

// Works apart from PopulateMainPanel, so the countdown can be refreshed alone without loading the
// sprites again.
void UIGauntletStageSelectionPanel::PopulateEndCountdownText(const DateTimeHelper::CountdownText& countdown) {
    LocalizationHelper::SetLocalizedText(endDateCountdownText.Get(), countdown.Key, countdown.Parameters);
}

void UIGauntletStageSelectionPanel::PopulateDifficultyButtons(const std::vector<UIActDifficultyButtonModel>& models) {
    // An empty list leaves the buttons as they stand; clearing them is Depopulate's work.
    if (models.empty())
        return;
    for (size_t index = 0; index < actDifficultyButtons.size(); ++index) {
        // Buttons and models are paired by index. With 5 buttons and 3 models, buttons 0 to 2 are
        // filled, then index 3 logs the count 3 and ends the loop, leaving buttons 3 and 4
        // untouched. With 3 buttons and 5 models, the last two models are passed over without a
        // message.
        if (index >= models.size()) {
            LogError(fmt::format("{0}: doesn't support populating with act button model more than <{1}>.",
                                 "PopulateDifficultyButtons", models.size()));
            return;
        }
        if (!actDifficultyButtons[index]) {
            LogError(fmt::format("{0}: actDifficultyButtons[{1}] is null.", "PopulateDifficultyButtons", index));
            // An unassigned slot is skipped but still uses up its index, so later buttons keep
            // their own models.
            continue;
        }
        actDifficultyButtons[index]->Populate(models[index]);
    }
}

void UIGauntletStageSelectionPanel::SetImage(Image* targetImage, const std::string& atlasName,
                                             const std::string& spriteName) {
    if (!targetImage) {
        LogError("SetImage: targetImage is null.");
        return;
    }
    // Both names are needed to find a sprite. If either is empty, the image keeps what it showed
    // before.
    if (atlasName.empty() || spriteName.empty()) {
        LogError("SetImage: atlasName or spriteName is null or empty.");
        return;
    }
    if (spriteLoader)
        spriteLoader->LoadSprite(targetImage, atlasName, spriteName, 1, 0, {}, true);
}

void UIGauntletStageSelectionPanel::Depopulate() {
    // Sprites are released per image, and the loader itself stays for the next PopulateMainPanel.
    if (spriteLoader) {
        spriteLoader->UnloadSprite(enemyPortraitImage.Get());
        spriteLoader->UnloadSprite(chapterBackgroundImage.Get());
    }
    if (endDateCountdownText)
        LocalizationHelper::ClearLocalizedTextValues(endDateCountdownText.Get());
    for (const Ref<UIActDifficultyButton>& button : actDifficultyButtons)
        if (button)
            button->Depopulate();
}

void UIGauntletStageSelectionPanel::Dispose() {
    // Unsubscribing comes first, so no click reaches the panel while its loader and buttons are
    // being taken down. The base is disposed last, after everything this class added.
    UnSubscribeEvent();
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    for (const Ref<UIActDifficultyButton>& button : actDifficultyButtons)
        if (button)
            button->Dispose();
    BaseUIOperationActInfoPanel::Dispose();
}

REGISTER_COMPONENT(UIGauntletStageSelectionPanel);

} // namespace pellinor
