/*
 * Runs the expedition page: a chapter header, an act selection with three difficulty tabs and
 * three milestone rewards, and the inherited act-info area. SetData on the page hands each part
 * its share of one model. Clicks travel the other way, from widget to part to page, where they are
 * raised again as the page's own events. Initialize sets up the parts and then subscribes to them,
 * and Dispose unsubscribes before it disposes them. Tabs set from a model change silently, so the
 * mode events stand for a change made on the toggles themselves.
 */
#include "game/operation/widgets/ui_expedition.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/foundation/logging.h"
#include "game/operation/widgets/ui_operation_character_info_card.h"
#include "game/ui/text_style_assets.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

void UIExpeditionHeader::Describe(Fields& fields) {
    // Bound as optional, so a header without this button is valid; Initialize and Dispose
    // therefore check it before use.
    fields.Optional("chapterSelectButton", chapterSelectButton);
    fields("chapterNumber", chapterNumber);
    fields("chapterName", chapterName);
    fields("chapterBG", chapterBG);
    fields("completedTag", completedTag);
}

void UIExpeditionHeader::Initialize() {
    if (chapterSelectButton) {
        // Clears before relaying, so that a repeated Initialize does not raise the selection event
        // twice for one click.
        chapterSelectButton->ClearListener();
        chapterSelectButton->ButtonClicked.Relay(this, EventChapterSelectionButtonClicked);
    }
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

void UIExpeditionHeader::SetData(const UIExpeditionHeaderModel& model) {
    chapterNumber->SetText(std::to_string(model.ChapterNumber));
    // An empty name key leaves the previous name in place. The parameter is itself a localization
    // key and is translated before it goes into the name; an empty one is passed as plain empty
    // text, so the name still receives one parameter.
    if (!model.ChapterNameLocalizationKey.empty())
        LocalizationHelper::SetLocalizedText(chapterName.Get(), model.ChapterNameLocalizationKey,
                                             {model.ChapterNameParam.empty()
                                                  ? ParameterDetails::Plain(std::string())
                                                  : ParameterDetails::Key(model.ChapterNameParam)});
    // The loader exists between Initialize and Dispose, so outside that span the rest of the
    // header is filled but the background is left alone. It is also left alone when either the
    // atlas or the sprite name is empty.
    if (spriteLoader && !model.AtlasBGName.empty() && !model.SpriteBGName.empty())
        spriteLoader->LoadSprite(chapterBG.Get(), model.AtlasBGName, model.SpriteBGName);
    completedTag->SetActive(model.IsChapterCompleted);
}

void UIExpeditionHeader::Dispose() {
    if (chapterSelectButton)
        chapterSelectButton->ClearListener();
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    // The image would otherwise still point at a sprite whose loader has just been disposed.
    if (chapterBG)
        chapterBG->SetSprite(nullptr);
}

REGISTER_COMPONENT(UIExpeditionHeader);

// Unlike the header's chapter name, an empty key here wipes the title, so no title of an earlier
// act remains.
void UIExpedition::SetActTitle(const std::string& key, const std::vector<std::string>& parameters) {
    if (key.empty())
        return LocalizationHelper::ClearLocalizedTextValues(actTitleText.Get());
    LocalizationHelper::SetLocalizedText(actTitleText.Get(), key, parameters);
}

void UIExpeditionActSelection::DifficultyModeComponent::Describe(Fields& fields) {
    fields("Toggle", Toggle);
    fields("ToggleOnObject", ToggleOnObject);
    fields("ToggleOffObject", ToggleOffObject);
    fields("Text", Text);
}

void UIExpeditionActSelection::Describe(Fields& fields) {
    UIGenericActSelection::Describe(fields);
    fields("normalMode", normalMode);
    fields("hardMode", hardMode);
    fields("nightmareMode", nightmareMode);
    fields("hardModeLockObject", hardModeLockObject);
    fields("nightmareModeLockObject", nightmareModeLockObject);
    fields("tabTextColors", tabTextColors);
    fields("rewardSlider", rewardSlider);
    fields("chapterProgression", chapterProgression);
    fields("firstChapterReward", firstChapterReward);
    fields("secondChapterReward", secondChapterReward);
    fields("lastChapterReward", lastChapterReward);
    fields("claimAllButton", claimAllButton);
    fields("notificationObject", notificationObject);
}

// Shared by Initialize and Dispose. The null checks serve the second, which must also work when
// some widgets are missing. Removal is keyed by this object, so listeners added by others stay
// connected.
void UIExpeditionActSelection::ClearListeners() {
    for (const DifficultyModeComponent* tab : {&normalMode, &hardMode, &nightmareMode})
        if (tab->Toggle)
            tab->Toggle->EventValueChanged.Remove(this);
    for (const Ref<UIChapterClearCountReward>& reward : {firstChapterReward, secondChapterReward, lastChapterReward})
        if (reward) {
            reward->EventClaimChapterReward.Remove(this);
            reward->EventRewardButtonClicked.Remove(this);
        }
}

void UIExpeditionActSelection::Initialize() {
    UIGenericActSelection::Initialize();
    // Dropping earlier listeners first lets Initialize run again without one tap being reported
    // twice.
    ClearListeners();
    const std::pair<DifficultyModeComponent*, DifficultyEnum> tabs[] = {{&normalMode, DifficultyEnum::Normal},
                                                                        {&hardMode, DifficultyEnum::Hard},
                                                                        {&nightmareMode, DifficultyEnum::Nightmare}};
    // The mode is captured by value because the table is a local array that is gone by the time a
    // toggle changes.
    for (const auto& [tab, mode] : tabs)
        tab->Toggle->EventValueChanged.Add(this, [this, mode](bool isOn) { OnTabChanged(mode, isOn); });
    for (const Ref<UIChapterClearCountReward>& reward : {firstChapterReward, secondChapterReward, lastChapterReward}) {
        reward->EventClaimChapterReward.Add(this, &UIExpeditionActSelection::OnClaimChapterReward);
        reward->EventRewardButtonClicked.Add(this, &UIExpeditionActSelection::OnRewardButtonClicked);
    }
    claimAllButton->EventButtonClicked.Remove(this);
    claimAllButton->EventButtonClicked.Add(this, &UIExpeditionActSelection::OnClaimAllClicked);
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

// Disconnects and frees what this class added before the base class disposes its own part.
void UIExpeditionActSelection::Dispose() {
    ClearListeners();
    if (claimAllButton)
        claimAllButton->EventButtonClicked.Remove(this);
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    UIGenericActSelection::Dispose();
}

void UIExpeditionActSelection::OnTabChanged(DifficultyEnum mode, bool isOn) {
    // A switch of tabs changes two toggles. Going from Normal to Hard reports Normal as off, which
    // is dropped here, and Hard as on, so one event is raised for the switch.
    if (!isOn)
        return;
    if (mode == DifficultyEnum::Normal)
        EventNormalModeSelected();
    else if (mode == DifficultyEnum::Hard)
        EventHardModeSelected();
    else
        EventNightmareModeSelected();
}

// Fills the whole area from one model in a fixed order: store the model, select the tab, then
// populate or hide the rewards. The bar shows the completed share, so 9 of 30 objectives give 0.3;
// the casts to float matter, as integer division would give 0 until the chapter is complete.
void UIExpeditionActSelection::SetData(const UIExpeditionActSelectionModel& model) {
    // Must come before the mode is selected, because the Select methods read the stored model to
    // decide which rewards to show. Set later, they would judge by the previous chapter.
    shownModel = model;
    if (model.SelectedDifficulty == DifficultyEnum::Normal)
        SelectNormalMode();
    else if (model.SelectedDifficulty == DifficultyEnum::Hard)
        SelectHardMode();
    else if (model.SelectedDifficulty == DifficultyEnum::Nightmare)
        SelectNightmareMode();
    else
        Logger("Tallowfen.Pellinor.UI.UIExpeditionActSelection| ")
            .Error("{}: doesn't support difficulty DifficultyEnum.{}", "SetDifficultyMode",
                   model.SelectedDifficulty.Value());
    // A chapter that counts no objectives shows an empty bar.
    rewardSlider->SetFillAmount(model.TotalObjectives > 0 ? static_cast<float>(model.OverallCompletedObjectives) /
                                                                static_cast<float>(model.TotalObjectives)
                                                          : 0.0f);
    const std::pair<UIChapterClearCountReward*, const std::optional<UIChapterClearCountRewardModel>*> rewards[] = {
        {firstChapterReward.Get(), &model.FirstChapterReward},
        {secondChapterReward.Get(), &model.SecondChapterReward},
        {lastChapterReward.Get(), &model.ThirdChapterReward}};
    // Runs after the mode selection, so a reward missing from the model ends up hidden in every
    // mode. Populate does not show a widget: in hard mode the first two rewards may be filled here
    // and yet stay hidden, ready for a return to normal mode.
    for (const auto& [widget, reward] : rewards) {
        if (*reward)
            widget->Populate(**reward);
        else
            widget->Hide();
    }
    chapterProgression->SetText(
        LocalizationHelper::GetLocalizedString(model.CompletionLocalizationKey, model.CompletionParams));
    // One flag drives both the button and the notification mark, so the mark is not shown over a
    // button that cannot be pressed.
    claimAllButton->SetInteractable(model.HasClaimableChapterReward);
    notificationObject->SetActive(model.HasClaimableChapterReward);
    hardModeLockObject->SetActive(!model.IsHardModeUnlocked);
    nightmareModeLockObject->SetActive(!model.IsNightmareModeUnlocked);
    UIGenericActSelection::SetData(model);
}

// Normal mode shows the first two milestones; every mode shows the last one whenever its reward is there, so that a
// milestone once hidden for a chapter without it comes back for the next chapter that has it.
void UIExpeditionActSelection::SelectNormalMode() {
    // The method may run before the first SetData. The reward pointers are then null, no widget is
    // shown and just the tab changes.
    const bool hasModel = shownModel.has_value();
    for (const auto& [widget, reward] :
         {std::pair{firstChapterReward.Get(), hasModel ? &shownModel->FirstChapterReward : nullptr},
          std::pair{secondChapterReward.Get(), hasModel ? &shownModel->SecondChapterReward : nullptr},
          std::pair{lastChapterReward.Get(), hasModel ? &shownModel->ThirdChapterReward : nullptr}}) {
        // Two different absences are tested: a null pointer means no model yet, an empty optional
        // means the chapter has no such reward.
        if (reward && *reward)
            widget->Show();
    }
    ToggleNormalMode();
}

// Hides the first two rewards whether or not the model has them. A missing last reward is not
// hidden here; SetData does that in its later loop.
void UIExpeditionActSelection::SelectHardMode() {
    firstChapterReward->Hide();
    secondChapterReward->Hide();
    if (shownModel && shownModel->ThirdChapterReward)
        lastChapterReward->Show();
    ToggleHardMode();
}

// Follows the same reward rule as hard mode, so a change to one usually belongs in the other.
void UIExpeditionActSelection::SelectNightmareMode() {
    firstChapterReward->Hide();
    secondChapterReward->Hide();
    if (shownModel && shownModel->ThirdChapterReward)
        lastChapterReward->Show();
    ToggleNightmareMode();
}

// Brings the three tabs in line with one mode. For Hard, the toggles become off, on, off, and each
// tab then shows its matching on or off object and text colour.
void UIExpeditionActSelection::ToggleMode(DifficultyEnum mode) {
    const std::pair<DifficultyModeComponent*, DifficultyEnum> tabs[] = {{&normalMode, DifficultyEnum::Normal},
                                                                        {&hardMode, DifficultyEnum::Hard},
                                                                        {&nightmareMode, DifficultyEnum::Nightmare}};
    // Setting the toggles without notification keeps OnTabChanged from running. Otherwise filling
    // the area from a model would raise a mode event as if the player had tapped a tab.
    for (const auto& [tab, each] : tabs)
        tab->Toggle->SetIsOnWithoutNotify(each == mode);
    for (const auto& [tab, each] : tabs) {
        const bool isOn = each == mode;
        tab->ToggleOnObject->SetActive(isOn);
        tab->ToggleOffObject->SetActive(!isOn);
        // The colour asset may be absent, in which case the texts keep the colours they have.
        if (tabTextColors)
            tab->Text->SetColor(isOn ? tabTextColors->Data().ActiveTabTextColor()
                                     : tabTextColors->Data().InactiveTabTextColor());
    }
}

REGISTER_COMPONENT(UIExpeditionActSelection);

void UIExpedition::Describe(Fields& fields) {
    BaseUIOperationActInfoPanel::Describe(fields);
    fields("previousButton", previousButton);
    fields("nextButton", nextButton);
    fields("expeditionHeader", expeditionHeader);
    fields("actSelection", actSelection);
    fields("backButton", backButton);
    fields("mainMenuButton", mainMenuButton);
    fields("enemyInfoButton", enemyInfoButton);
    fields("enemyInfoPopup", enemyInfoPopup);
    fields("actTitleText", actTitleText);
}

// Prepares the inherited area, the buttons and the parts, and connects to the parts' events last,
// once each part has been initialized.
void UIExpedition::Initialize() {
    BaseUIOperationActInfoPanel::Initialize();
    previousButton->ClearListener();
    previousButton->ButtonClicked.Relay(this, EventPreviousChapterButtonClicked);
    nextButton->ClearListener();
    nextButton->ButtonClicked.Relay(this, EventNextChapterButtonClicked);
    backButton->ButtonClicked.Relay(this, EventBackButtonClicked);
    mainMenuButton->ButtonClicked.Relay(this, EventMainMenuButtonClicked);
    enemyInfoButton->ButtonClicked.Relay(this, EventEnemyInfoButtonClicked);
    enemyInfoPopup->Init();
    expeditionHeader->Initialize();
    actSelection->Initialize();
    SubscribeEvent();
}

void UIExpedition::SubscribeEvent() {
    // The flag makes a second call harmless: the relays below are connected once until
    // UnSubscribeEvent resets it.
    if (IsSubscribed)
        return;
    IsSubscribed = true;
    BaseUIOperationActInfoPanel::SubscribeEvent();
    expeditionHeader->EventChapterSelectionButtonClicked.Relay(this, EventChapterSelectionButtonClicked);
    UIExpeditionActSelection& acts = *actSelection;
    acts.EventNormalModeSelected.Relay(this, EventNormalModeSelected);
    acts.EventHardModeSelected.Relay(this, EventHardModeSelected);
    acts.EventNightmareModeSelected.Relay(this, EventNightmareModeSelected);
    acts.EventClaimAllButtonClicked.Relay(this, EventClaimAllButtonClicked);
    acts.EventActSelected.Relay(this, EventActSelected);
    acts.EventClaimChapterReward.Relay(this, EventClaimChapterReward);
    // Goes through the inherited handler, which raises EventChapterRewardButtonClicked. Taps on
    // the act's own rewards arrive by the base subscription and raise a separate event, so a
    // listener can tell the two apart.
    acts.EventRewardButtonClicked.Add(this, &UIExpedition::OnChapterRewardButtonClicked);
}

// Undoes SubscribeEvent and must list the same events. Resetting the flag lets a later Initialize
// subscribe again; leaving it set would make that call return early and the page would stay
// silent.
void UIExpedition::UnSubscribeEvent() {
    if (!IsSubscribed)
        return;
    IsSubscribed = false;
    if (expeditionHeader)
        expeditionHeader->EventChapterSelectionButtonClicked.Remove(this);
    if (actSelection)
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &actSelection->EventNormalModeSelected, &actSelection->EventHardModeSelected,
                 &actSelection->EventNightmareModeSelected, &actSelection->EventClaimAllButtonClicked,
                 &actSelection->EventActSelected, &actSelection->EventClaimChapterReward,
                 &actSelection->EventRewardButtonClicked})
            event->Remove(this);
    BaseUIOperationActInfoPanel::UnSubscribeEvent();
}

// Unsubscribes first, while the parts are still there to be disconnected, then disposes the popup
// and the parts, and leaves the inherited area and tooltip panel to the base at the end.
void UIExpedition::Dispose() {
    UnSubscribeEvent();
    for (ButtonWithEvent* button :
         {previousButton.Get(), nextButton.Get(), backButton.Get(), mainMenuButton.Get(), enemyInfoButton.Get()})
        if (button)
            button->ButtonClicked.Remove(this);
    if (enemyInfoPopup)
        enemyInfoPopup->Dispose();
    if (expeditionHeader)
        expeditionHeader->Dispose();
    if (actSelection)
        actSelection->Dispose();
    BaseUIOperationActInfoPanel::Dispose();
}

// Call it after Initialize: the header draws its background only once its loader exists.
void UIExpedition::SetData(const UIExpeditionModel& model) {
    expeditionHeader->SetData(model.HeaderModel);
    actSelection->SetData(model.ActSelectionModel);
    SetActInfoData(model.ActInfoModel);
}

// The next button comes first in the arguments: on the first of several chapters a caller would
// pass true, false.
void UIExpedition::SetNextAndPreviousButtonStatus(bool isNextInteractable, bool isPreviousInteractable) {
    nextButton->SetInteractable(isNextInteractable);
    previousButton->SetInteractable(isPreviousInteractable);
}

REGISTER_COMPONENT(UIExpedition);

} // namespace pellinor
