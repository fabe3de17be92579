/*
 * Loads the blitz page and its icon atlases, connects the page's buttons to the visualizer's own
 * events, and switches the page between difficulty selection and intensity selection. Init has to
 * come first, because filling the page needs the converter made there, and LoadUIComponents has to
 * finish before there is a panel to fill. Until then the public populate, show and hide calls do
 * nothing. Button clicks travel outwards as events and display data travels inwards through the
 * converter. Dispose gives back the page, the atlases and the subscriptions, and clears the load
 * state.
 */
#include "game/modes/blitz/visualizers/blitz_main_visualizer.h"

#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/modes/blitz/widgets/ui_blitz_main_panel.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "BlitzMainVisualizer");

} // namespace

void BlitzMainVisualizer::Init() {
    ELEMENT_ATLAS_NAME = {std::string(BlitzUIModelConverter::ELEMENT_ATLAS_NAME)};
    gameDataManager = SharedContext::Get<GameDataManager>();
    const Ref<GameController> game = SharedContext::Get<GameController>();
    // Takes `gameDataManager`, so it is built after that is set. Without a game controller it gets
    // a null testing controller.
    blitzModelConverter = std::make_unique<BlitzUIModelConverter>(
        gameDataManager, game ? game->GetGameTestingController().Get() : nullptr);
}

// Goes through one routine slot, which lets Dispose stop a load that is still waiting.
void BlitzMainVisualizer::LoadUIComponents(Callback<> action, Callback<> onFailed) {
    loadRoutine.Restart(LoadUIComponentsRoutine(std::move(action), std::move(onFailed)));
}

Routine BlitzMainVisualizer::LoadUIComponentsRoutine(Callback<> action, Callback<> onFailed) {
    // An empty id means no preload has been requested. Later calls keep the existing id, so one
    // UnPreloadAtlases in Dispose matches one preload. Starting it before the page lets both load
    // side by side.
    if (elementAtlasLoadId == Guid())
        elementAtlasLoadId = UISimpleAtlasSpriteHelper::PreloadAtlases(ELEMENT_ATLAS_NAME);
    // A page that is already held skips loading, Init and subscribing, and goes on to the atlas
    // wait and `action`.
    if (!blitzMainPage.IsHeld()) {
        blitzMainPage.Load(UIPageEnum::Blitz);
        co_await WaitWhile([this] { return blitzMainPage.IsLoading(); });
        blitzMainPanel = blitzMainPage.Get();
        // A failed load shows up as a null panel once loading ends. `onFailed` is optional, and
        // `action` is not called on this path. The atlas preload stays until Dispose.
        if (!blitzMainPanel) {
            LOG.Error("LoadUIComponentsRoutine: blitz main panel can not be null.");
            if (onFailed)
                onFailed();
            co_return;
        }
        blitzMainPanel->Init();
        SubscribePanel();
    }
    // An empty id counts as ready, as there is no preload to wait for.
    co_await WaitUntil([this] {
        return elementAtlasLoadId == Guid() || UISimpleAtlasSpriteHelper::IsPreloadedDone(elementAtlasLoadId);
    });
    if (action)
        action();
}

void BlitzMainVisualizer::SubscribePanel() {
    // The flag keeps a second call from registering the handlers twice, which would raise each
    // event twice per click.
    if (isSubscribed || !blitzMainPanel)
        return;
    isSubscribed = true;
    UIBlitzMainPanel& panel = *blitzMainPanel;
    // Five buttons without arguments become one event that carries the difficulty. A new
    // difficulty needs a row here and an entry in UnsubscribePanel.
    const std::pair<Event<>*, DifficultyEnum> difficulties[] = {
        {&panel.EventEasyDifficultySelectionButtonClicked, DifficultyEnum::Easy},
        {&panel.EventNormalDifficultySelectionButtonClicked, DifficultyEnum::Normal},
        {&panel.EventHardDifficultySelectionButtonClicked, DifficultyEnum::Hard},
        {&panel.EventNightmareDifficultySelectionButtonClicked, DifficultyEnum::Nightmare},
        {&panel.EventApocalypseDifficultySelectionButtonClicked, DifficultyEnum::Apocalypse}};
    // The difficulty is copied into the lambda because the table is a local array and is gone by
    // the time a button is clicked.
    for (const auto& [event, difficulty] : difficulties)
        event->Add(this, [this, value = difficulty] { EventDifficultySelectionButtonClicked(value); });
    panel.EventIntensityOptionToggleButtonClicked.Relay(this, EventIntensityOptionToggleButtonClicked);
    panel.EventSelectAllIntensityToggleButtonClicked.Relay(this, EventSelectAllIntensityToggleButtonClicked);
    panel.EventLeaderBoardButtonClicked.Relay(this, EventLeaderBoardButtonClicked);
    panel.EventRewardButtonClicked.Relay(this, EventRewardButtonClicked);
    panel.EventSquadSettingButtonClicked.Relay(this, EventSquadSettingButtonClicked);
    panel.EventEnemyInfoButtonClicked.Relay(this, EventEnemyInfoButtonClicked);
    panel.EventIntensityLevelButtonClicked.Relay(this, EventIntensityLevelButtonClicked);
    panel.EventEnterButtonClicked.Relay(this, EventEnterButtonClicked);
    panel.EventBackButtonClicked.Relay(this, EventBackButtonClicked);
    panel.EventMainMenuButtonClicked.Relay(this, EventMainMenuButtonClicked);
}

// Undoes SubscribePanel, so the two lists must name the same events. It needs the panel pointer,
// so it has to run before that is cleared.
void BlitzMainVisualizer::UnsubscribePanel() {
    if (!isSubscribed || !blitzMainPanel)
        return;
    isSubscribed = false;
    UIBlitzMainPanel& panel = *blitzMainPanel;
    // Removal needs only the owner, so events with different arguments can be handled in one loop
    // through their common base.
    for (EventBase* event : std::initializer_list<EventBase*>{
             &panel.EventEasyDifficultySelectionButtonClicked, &panel.EventNormalDifficultySelectionButtonClicked,
             &panel.EventHardDifficultySelectionButtonClicked, &panel.EventNightmareDifficultySelectionButtonClicked,
             &panel.EventApocalypseDifficultySelectionButtonClicked, &panel.EventIntensityOptionToggleButtonClicked,
             &panel.EventSelectAllIntensityToggleButtonClicked, &panel.EventLeaderBoardButtonClicked,
             &panel.EventRewardButtonClicked, &panel.EventSquadSettingButtonClicked, &panel.EventEnemyInfoButtonClicked,
             &panel.EventIntensityLevelButtonClicked, &panel.EventEnterButtonClicked, &panel.EventBackButtonClicked,
             &panel.EventMainMenuButtonClicked})
        event->Remove(this);
}

// Fills the page and turns it to difficulty selection. If the snapshot, its campaign data, the
// panel or the converter is missing, the page stays as it was.
void BlitzMainVisualizer::PopulateMainPanel(const BlitzInfoModel* infoModel) {
    if (!infoModel || !blitzMainPanel || !blitzModelConverter || !infoModel->CampaignData)
        return;
    blitzMainPanel->PopulateMainPanel(blitzModelConverter->ConvertDataToUIBlitzMainPanelModel(*infoModel));
    // The selection may be null; null and empty both leave the intensity button inactive.
    const auto& selected = infoModel->SelectedIntensityModifiers;
    PopulateIntensityLevelButton(infoModel->IsIntensityLevelLocked, selected && !selected->empty());
    // The same button serves both faces: here it carries the enter text, on the intensity face the
    // next text. An invalid squad disables it on either.
    PopulateEnterButton(LocalizationKeys::MainMenu::Operation::ENTER_BUTTON, !infoModel->IsSquadValid);
    ShowMainPanel();
    HideIntensityPanel();
}

// Fills the page and turns it to intensity selection, the counterpart of PopulateMainPanel. Either
// list may be null, and a null selection counts as nothing selected.
void BlitzMainVisualizer::PopulateIntensityLevelPanel(const std::vector<std::string>* campaignIntensityModifierIds,
                                                      const std::vector<std::string>* selectedIntensityModifierIds,
                                                      bool isSquadValid) {
    if (!blitzMainPanel || !blitzModelConverter)
        return;
    blitzMainPanel->PopulateIntensityLevelPanel(blitzModelConverter->ConvertDataToUIBlitzIntensityLevelPanelModel(
        campaignIntensityModifierIds, selectedIntensityModifierIds));
    // The button is shown unlocked on this face whatever the snapshot said.
    PopulateIntensityLevelButton(false, selectedIntensityModifierIds && !selectedIntensityModifierIds->empty());
    PopulateEnterButton(LocalizationKeys::MainMenu::Operation::Blitz::NEXT_BUTTON, !isSquadValid);
    ShowIntensityPanel();
    HideMainPanel();
}

// Uses the panel without a check, as does PopulateEnterButton, so callers must have tested
// `blitzMainPanel` first.
void BlitzMainVisualizer::PopulateIntensityLevelButton(bool isLocked, bool isActive) {
    blitzMainPanel->PopulateIntensityLevelButton(isLocked, isActive);
}

void BlitzMainVisualizer::PopulateEnterButton(std::string_view localizationKey, bool isDisabled) {
    blitzMainPanel->PopulateEnterButton(localizationKey, isDisabled);
}

void BlitzMainVisualizer::PopulateEndCountdownText(const DateTimeHelper::CountdownText& countdown) {
    if (blitzMainPanel)
        blitzMainPanel->PopulateEndCountdownText(countdown);
}

void BlitzMainVisualizer::UpdateScoreInfoPanel(const std::string& campaignId, int rank, int dailyScore,
                                               int totalScore) {
    if (blitzMainPanel && blitzModelConverter)
        blitzMainPanel->PopulateScoreInfoPanel(
            blitzModelConverter->ConvertDataToUIBlitzScoreInfoPanelModel(campaignId, rank, dailyScore, totalScore));
}

void BlitzMainVisualizer::ShowMainPanel() {
    if (!blitzMainPanel)
        return;
    blitzMainPanel->ShowDifficultySelectionComponent();
    blitzMainPanel->ShowScoreInfoPanel();
}

// Hides the two parts that ShowMainPanel shows; the rest of the page stays visible.
void BlitzMainVisualizer::HideMainPanel() {
    if (!blitzMainPanel)
        return;
    blitzMainPanel->HideDifficultySelectionComponent();
    blitzMainPanel->HideScoreInfoPanel();
}

void BlitzMainVisualizer::ShowIntensityPanel() {
    if (blitzMainPanel)
        blitzMainPanel->ShowIntensityLevelPanel();
}

void BlitzMainVisualizer::HideIntensityPanel() {
    if (blitzMainPanel)
        blitzMainPanel->HideIntensityLevelPanel();
}

void BlitzMainVisualizer::Show() {
    if (blitzMainPanel)
        blitzMainPanel->Show();
}

void BlitzMainVisualizer::Hide() {
    if (blitzMainPanel)
        blitzMainPanel->Hide();
}

void BlitzMainVisualizer::DisablePanel() {
    if (blitzMainPanel)
        blitzMainPanel->Disable();
}

void BlitzMainVisualizer::Depopulate() {
    if (blitzMainPanel)
        blitzMainPanel->Depopulate();
}

void BlitzMainVisualizer::Dispose() {
    // First, while the panel pointer is still set; with a null panel it would return and leave the
    // handlers registered.
    UnsubscribePanel();
    if (blitzMainPanel)
        blitzMainPanel->Dispose();
    blitzMainPanel = nullptr;
    // Stopped before the page is released, so a waiting load can't resume on a released page or
    // call its callbacks after disposal.
    loadRoutine.Stop();
    if (elementAtlasLoadId != Guid())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(elementAtlasLoadId);
    // Back to the empty id, so a later load requests the atlases again and a second Dispose
    // doesn't release them twice.
    elementAtlasLoadId = Guid();
    blitzMainPage.Release();
    if (blitzModelConverter)
        blitzModelConverter->Dispose();
    blitzModelConverter = nullptr;
    gameDataManager = nullptr;
}

} // namespace pellinor
