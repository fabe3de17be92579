/*
 * Draws the main face of the blitz page from ready-made models and passes button clicks upwards.
 * The main panel owns no game rules: it hands each part of a model to a child panel or slot, and
 * relays the children's events into its own. Init must run before clicks can arrive, Populate
 * calls may then repeat, Depopulate empties the contents but keeps the subscriptions, and Dispose
 * removes them. The intensity panel, the intensity button and the enter button are filled by their
 * own calls, not by the main fill.
 */
#include "game/modes/blitz/widgets/ui_blitz_main_panel.h"

#include "game/foundation/logging.h"
#include "game/operation/widgets/ui_generic_act_selection.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "UIBlitzMainPanel");

// Makes a text field optional: a layout that leaves the label out is simply not written to.
void SetTextIfAny(Text* text, const std::string& value) {
    if (text)
        text->SetText(value);
}

} // namespace

void UIBlitzScoreInfoPanel::Describe(Fields& fields) {
    fields("rankIcon", rankIcon);
    fields("currentSeasonRankText", currentSeasonRankText);
    fields("dailyScoreText", dailyScoreText);
    fields("totalSeasonScoreText", totalSeasonScoreText);
    fields("leaderBoardButton", leaderBoardButton);
    fields("rewardButton", rewardButton);
}

// Needs both buttons to be bound. The subscriptions are registered under this object, which is how
// Dispose finds them again.
void UIBlitzScoreInfoPanel::Init() {
    leaderBoardButton->ButtonClicked.Add(this, &UIBlitzScoreInfoPanel::OnLeaderBoardButtonClicked);
    rewardButton->EventButtonClicked.Add(this, &UIBlitzScoreInfoPanel::OnRewardButtonClicked);
}

// May be called repeatedly without Depopulate in between, since each call sets the icon's
// visibility, all texts and the reward button anew.
void UIBlitzScoreInfoPanel::Populate(const UIBlitzScoreInfoPanelModel& model) {
    if (model.RankIconAtlasName.empty() || model.RankIconSpriteName.empty()) {
        rankIcon->GetSceneObject()->SetActive(false);
    } else {
        // An earlier fill without a rank may have switched the icon off, so it has to be switched
        // on again before the new sprite is loaded.
        rankIcon->GetSceneObject()->SetActive(true);
        spriteLoader.LoadSprite(rankIcon.Get(), model.RankIconAtlasName, model.RankIconSpriteName);
    }
    SetTextIfAny(currentSeasonRankText.Get(), model.RankText);
    SetTextIfAny(dailyScoreText.Get(), model.DailyScoreText);
    SetTextIfAny(totalSeasonScoreText.Get(), model.TotalScoreText);
    rewardButton->Populate(model.RewardButtonModel);
}

// Releases the sprite and clears the texts but leaves the click handlers in place, so the panel
// can be filled again without another Init. The leaderboard button has no model and needs no
// clearing.
void UIBlitzScoreInfoPanel::Depopulate() {
    spriteLoader.UnloadSprite(rankIcon.Get());
    SetTextIfAny(currentSeasonRankText.Get(), "");
    SetTextIfAny(dailyScoreText.Get(), "");
    SetTextIfAny(totalSeasonScoreText.Get(), "");
    rewardButton->Depopulate();
}

// Checks the buttons before use, unlike Init, so it also works when one is already gone. The
// sprite loader goes last, after no more clicks can come in.
void UIBlitzScoreInfoPanel::Dispose() {
    if (leaderBoardButton)
        leaderBoardButton->ButtonClicked.Remove(this);
    if (rewardButton)
        rewardButton->EventButtonClicked.Remove(this);
    spriteLoader.Dispose();
}

REGISTER_COMPONENT(UIBlitzScoreInfoPanel);

void UIBlitzSeasonModifierSlot::Describe(Fields& fields) {
    fields("defaultModifierIcon", defaultModifierIcon);
    fields("modifierIcons", modifierIcons);
    fields("modifierText", modifierText);
}

// Shows as many icons as the model has, up to the number of icon images in the layout. With two
// images and one icon, the first is shown and the second hidden; with no icons, the default icon
// takes their place. Extra icons are ignored.
void UIBlitzSeasonModifierSlot::Populate(const UIBlitzSeasonModifierSlotModel& model) {
    const auto& infos = model.ModifierIconInfos;
    defaultModifierIcon->SetActive(infos.empty());
    for (int i = 0; i < Count(modifierIcons); ++i) {
        const bool isShown = i < Count(infos);
        modifierIcons[i]->GetSceneObject()->SetActive(isShown);
        // Loading happens only for visible images, because a hidden one has no matching entry in
        // the list to read.
        if (isShown)
            spriteLoader.LoadSprite(modifierIcons[i].Get(), infos[i].first, infos[i].second);
    }
    LocalizationHelper::SetLocalizedText(modifierText.Get(), model.ModifierTextKey, model.ModifierTextParameters);
}

// Gives the slot's description as finished text without needing a widget. Each parameter is itself
// a localization key and is resolved first; the results then go into the main text in their
// original order, so the order of the parameters matters.
std::string UIBlitzSeasonModifierSlotModel::Text() const {
    std::vector<std::string> parameters;
    for (const ParameterDetails& parameter : ModifierTextParameters)
        parameters.push_back(LocalizationHelper::GetLocalizedString(parameter.ParamValue));
    return LocalizationHelper::GetLocalizedString(ModifierTextKey, parameters);
}

REGISTER_COMPONENT(UIBlitzSeasonModifierSlot);

void UIBlitzSeasonModifierInfoPanel::Init() {
    for (const Ref<UIBlitzSeasonModifierSlot>& slot : modifierSlots)
        slot->Init();
}

// Fills the slots from the front and hides the rest: with two models and three slots, the third is
// switched off. Models beyond the number of slots are not shown, and since the list comes sorted
// by group, those are the last groups.
void UIBlitzSeasonModifierInfoPanel::Populate(const std::vector<UIBlitzSeasonModifierSlotModel>& models) {
    for (int i = 0; i < Count(modifierSlots); ++i) {
        const bool isShown = i < Count(models);
        // Visibility is set on every fill, so a slot hidden for one season comes back when a later
        // list is longer.
        modifierSlots[i]->SetActive(isShown);
        if (isShown)
            modifierSlots[i]->Populate(models[i]);
    }
}

void UIBlitzSeasonModifierInfoPanel::Dispose() {
    for (const Ref<UIBlitzSeasonModifierSlot>& slot : modifierSlots)
        if (slot)
            slot->Dispose();
}

REGISTER_COMPONENT(UIBlitzSeasonModifierInfoPanel);

// The base class lists its own fields first; without that call they would be missing from the
// description.
void UIBlitzMainPanel::Describe(Fields& fields) {
    BaseUIPageWithAnimation::Describe(fields);
    fields("endDateCountdownText", endDateCountdownText);
    fields("difficultySelectionComponent", difficultySelectionComponent);
    fields("easyDifficultyButton", easyDifficultyButton);
    fields("normalDifficultyButton", normalDifficultyButton);
    fields("hardDifficultyButton", hardDifficultyButton);
    fields("nightmareDifficultyButton", nightmareDifficultyButton);
    fields("apocalypseDifficultyButton", apocalypseDifficultyButton);
    fields("intensityLevelPanel", intensityLevelPanel);
    fields("intensityLevelButton", intensityLevelButton);
    fields("intensityLevelLockIndicator", intensityLevelLockIndicator);
    fields("intensityLevelUnlockIndicator", intensityLevelUnlockIndicator);
    fields("intensityLevelActiveIndicator", intensityLevelActiveIndicator);
    fields("roomInfoPanels", roomInfoPanels);
    fields("scoreInfoPanel", scoreInfoPanel);
    fields("seasonModifierInfoPanel", seasonModifierInfoPanel);
    fields("baseScoreText", baseScoreText);
    fields("enemyLevelText", enemyLevelText);
    fields("enterButton", enterButton);
    fields("enterButtonText", enterButtonText);
    fields("enterButtonDisableText", enterButtonDisableText);
    fields("enterButtonDisableIndicator", enterButtonDisableIndicator);
    fields("backButton", backButton);
    fields("mainMenuButton", mainMenuButton);
}

// The one table that ties each difficulty button to its event; Init, Dispose, Populate and
// Depopulate all loop over it. Its order, from easy to apocalypse, must match the list of models
// in PopulateMainPanel. The event pointers refer to members of this panel and are valid only while
// it exists.
std::vector<std::pair<Ref<UIActDifficultyButton>, Event<>*>> UIBlitzMainPanel::DifficultyButtons() {
    return {{easyDifficultyButton, &EventEasyDifficultySelectionButtonClicked},
            {normalDifficultyButton, &EventNormalDifficultySelectionButtonClicked},
            {hardDifficultyButton, &EventHardDifficultySelectionButtonClicked},
            {nightmareDifficultyButton, &EventNightmareDifficultySelectionButtonClicked},
            {apocalypseDifficultyButton, &EventApocalypseDifficultySelectionButtonClicked}};
}

// Initializes all children first and connects their events afterwards. The children and buttons
// are used without checks, so the layout must have all of them bound.
void UIBlitzMainPanel::Init() {
    for (const auto& [button, event] : DifficultyButtons())
        button->Init();
    intensityLevelPanel->Init();
    scoreInfoPanel->Init();
    seasonModifierInfoPanel->Init();
    // Each room learns its own index here, as the position in the layout is otherwise unknown to
    // it.
    for (int i = 0; i < Count(roomInfoPanels); ++i)
        roomInfoPanels[i]->Init(i);
    // The handler copies the event pointer, not the table entry, because the table is a temporary
    // that is gone after the loop. The string that the button sends is dropped: the event itself
    // already tells which difficulty was clicked.
    for (const auto& [button, event] : DifficultyButtons())
        button->EventSelectButtonClicked.Add(this, [event](const std::string&) { (*event)(); });
    intensityLevelPanel->EventOptionToggleButtonClicked.Relay(this, EventIntensityOptionToggleButtonClicked);
    intensityLevelPanel->EventSelectAllOptionToggleButtonClicked.Relay(this,
                                                                       EventSelectAllIntensityToggleButtonClicked);
    scoreInfoPanel->EventLeaderBoardButtonClicked.Relay(this, EventLeaderBoardButtonClicked);
    scoreInfoPanel->EventRewardButtonClicked.Relay(this, EventRewardButtonClicked);
    // Both rooms feed the same two events. The squad setting event carries an int, while the enemy
    // info event carries nothing, so its listeners cannot tell which room was clicked.
    for (const Ref<UIBlitzRoomInfoPanel>& room : roomInfoPanels) {
        room->EventInfoButtonClicked.Relay(this, EventEnemyInfoButtonClicked);
        room->EventSquadSettingButtonClicked.Relay(this, EventSquadSettingButtonClicked);
    }
    intensityLevelButton->ButtonClicked.Relay(this, EventIntensityLevelButtonClicked);
    enterButton->ButtonClicked.Relay(this, EventEnterButtonClicked);
    backButton->ButtonClicked.Relay(this, EventBackButtonClicked);
    mainMenuButton->ButtonClicked.Relay(this, EventMainMenuButtonClicked);
}

// Undoes Init child by child: the handlers are removed before the child is disposed, so nothing it
// does while closing can reach this panel's listeners. Each child is checked, as it may already be
// gone when the page is torn down.
void UIBlitzMainPanel::Dispose() {
    for (const auto& [button, event] : DifficultyButtons())
        if (button) {
            button->EventSelectButtonClicked.Remove(this);
            button->Dispose();
        }
    if (intensityLevelPanel) {
        intensityLevelPanel->EventOptionToggleButtonClicked.Remove(this);
        intensityLevelPanel->EventSelectAllOptionToggleButtonClicked.Remove(this);
        intensityLevelPanel->Dispose();
    }
    if (scoreInfoPanel) {
        scoreInfoPanel->EventLeaderBoardButtonClicked.Remove(this);
        scoreInfoPanel->EventRewardButtonClicked.Remove(this);
        scoreInfoPanel->Dispose();
    }
    if (seasonModifierInfoPanel)
        seasonModifierInfoPanel->Dispose();
    for (const Ref<UIBlitzRoomInfoPanel>& room : roomInfoPanels)
        if (room) {
            room->EventInfoButtonClicked.Remove(this);
            room->EventSquadSettingButtonClicked.Remove(this);
            room->Dispose();
        }
    // These four are plain buttons that this panel only listens to, so they are unsubscribed but
    // not disposed.
    for (GameButton* button : {intensityLevelButton.Get(), enterButton.Get(), backButton.Get(), mainMenuButton.Get()})
        if (button)
            button->ButtonClicked.Remove(this);
}

// Fills everything that depends on the season and the chosen difficulty. It leaves the intensity
// panel, the intensity button and the enter button as they are, so a caller that changes those
// must also call their own methods.
void UIBlitzMainPanel::PopulateMainPanel(const UIBlitzMainPanelModel& model) {
    PopulateEndCountdownText(model.LocalizedCountdownText);
    SetTextIfAny(baseScoreText.Get(), model.LocalizedBaseScoreText);
    SetTextIfAny(enemyLevelText.Get(), model.LocalizedEnemyLevelText);
    PopulateRoomInfoPanels(model.RoomInfoPanelModels);
    // Pointers avoid copying the models and are used only during this call. The order must be that
    // of DifficultyButtons, or a button would show the name and lock of another difficulty.
    const std::optional<UIActDifficultyButtonModel>* models[] = {
        &model.EasyDifficultyButtonModel, &model.NormalDifficultyButtonModel, &model.HardDifficultyButtonModel,
        &model.NightmareDifficultyButtonModel, &model.ApocalypseDifficultyButtonModel};
    int index = 0;
    // A difficulty without a model (missing game data) is left out of the row rather than shown with stale texts.
    for (const auto& [button, event] : DifficultyButtons()) {
        const std::optional<UIActDifficultyButtonModel>& buttonModel = *models[index++];
        // Set in both directions, so a button hidden by an earlier fill returns once its model
        // exists.
        button->SetActive(buttonModel.has_value());
        if (buttonModel)
            button->Populate(*buttonModel);
    }
    scoreInfoPanel->Populate(model.ScoreInfoPanelModel);
    seasonModifierInfoPanel->Populate(model.SeasonModifierInfoPanelModels);
}

// Expects at least one entry per room panel. An empty entry is normal and is passed on as null,
// meaning a room without a stage; a list that is too short is an error, and the panels from that
// index on are left untouched.
void UIBlitzMainPanel::PopulateRoomInfoPanels(const std::vector<std::optional<UIBlitzRoomInfoPanelModel>>& models) {
    for (int i = 0; i < Count(roomInfoPanels); ++i) {
        if (i >= Count(models)) {
            LOG.Error("{0}: Unable to get room info for room index {1}", "PopulateRoomInfoPanels", i);
            return;
        }
        roomInfoPanels[i]->Populate(models[i] ? &*models[i] : nullptr);
    }
}

// Takes a key with parameters instead of a finished text, and can be called alone to move the
// countdown on without refilling the page.
void UIBlitzMainPanel::PopulateEndCountdownText(const DateTimeHelper::CountdownText& countdown) {
    if (endDateCountdownText)
        LocalizationHelper::SetLocalizedText(endDateCountdownText.Get(), countdown.Key, countdown.Parameters);
}

// Refreshes only the scores, for instance after new rank data, without touching the difficulties
// or rooms.
void UIBlitzMainPanel::PopulateScoreInfoPanel(const UIBlitzScoreInfoPanelModel& model) {
    scoreInfoPanel->Populate(model);
}

void UIBlitzMainPanel::PopulateIntensityLevelPanel(const UIBlitzIntensityLevelPanelModel& model) {
    intensityLevelPanel->Populate(model);
}

// The lock and unlock indicators are exact opposites, so one of them is always on. The active
// indicator is independent of both, and it is up to the caller not to pass a combination that
// makes no sense.
void UIBlitzMainPanel::PopulateIntensityLevelButton(bool isLocked, bool isActive) {
    intensityLevelLockIndicator->SetActive(isLocked);
    intensityLevelUnlockIndicator->SetActive(!isLocked);
    intensityLevelActiveIndicator->SetActive(isActive);
}

// Both labels get the same key, so the wording does not depend on whether the button is disabled.
// The click state and the disabled indicator are set together and must stay opposite, or the
// button would look different from how it behaves.
void UIBlitzMainPanel::PopulateEnterButton(std::string_view textKey, bool isDisabled) {
    LocalizationHelper::SetLocalizedText(enterButtonText.Get(), textKey);
    LocalizationHelper::SetLocalizedText(enterButtonDisableText.Get(), textKey);
    enterButton->SetInteractable(!isDisabled);
    enterButtonDisableIndicator->SetActive(isDisabled);
}

// Empties the contents while all event connections stay, so a new fill can follow directly;
// Dispose is what ends the panel's use. Apart from the countdown and the base score, the parts are
// used without checks and must still exist.
void UIBlitzMainPanel::Depopulate() {
    if (endDateCountdownText)
        LocalizationHelper::ClearLocalizedTextValues(endDateCountdownText.Get());
    SetTextIfAny(baseScoreText.Get(), "");
    // Clears all five buttons, including those that the last fill hid because they had no model.
    for (const auto& [button, event] : DifficultyButtons())
        button->Depopulate();
    intensityLevelPanel->Depopulate();
    scoreInfoPanel->Depopulate();
    for (const Ref<UIBlitzRoomInfoPanel>& room : roomInfoPanels)
        room->Depopulate();
    LocalizationHelper::ClearLocalizedTextValues(enterButtonText.Get());
    LocalizationHelper::ClearLocalizedTextValues(enterButtonDisableText.Get());
}

REGISTER_COMPONENT(UIBlitzMainPanel);

} // namespace pellinor
