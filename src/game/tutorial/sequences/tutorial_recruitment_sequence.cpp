#include "game/tutorial/sequences/tutorial_recruitment_sequence.h"

#include "game/app/game_controller.h"
#include "game/foundation/events/game_event_service.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_recruitment_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

constexpr float STEP_DELAY = 0.5f;

} // namespace

TutorialRecruitmentSequence::~TutorialRecruitmentSequence() = default;

Routine
TutorialRecruitmentSequence::DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                                            std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                                            Callback<bool> callback) {
    IsTutorialStarted = true;
    SetupEventModules();
    recruitmentVisualizer = MakeOwned<TutorialRecruitmentVisualizer>();
    recruitmentVisualizer->Load();
    co_await WaitUntil([this] { return recruitmentVisualizer->CurrentState() == TutorialPageState::Loaded; });
    co_await BaseTutorialMainMenuSequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

void TutorialRecruitmentSequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    Subscribe();
    isRecruitmentButtonClicked = false;
    isRecruitmentOneRollButtonClicked = false;
    isRecruitmentConfirmButtonClicked = false;
    isRecruitmentResultButtonClicked = false;
    isRecruitmentHomeButtonClicked = false;
    isMainMenuShowed = false;
    isShowedRecruitmentMainPanel = false;
    isStartRecruitmentPreview = false;
    isRecruitResultEnded = false;
    BaseTutorialMainMenuSequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

void TutorialRecruitmentSequence::OnPreRestart() {
    Cleanup();
    BaseTutorialMainMenuSequence::OnPreRestart();
}

Routine TutorialRecruitmentSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    co_await DoTutorialRecruitmentShortcut();
    co_await DoTutorialRecruitmentOneRoll();
    Cleanup();
    co_await BaseTutorialMainMenuSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

Routine TutorialRecruitmentSequence::DoTutorialRecruitmentShortcut() {
    co_await WaitMainMenuAvailable();
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingHeadquarter2();
    RaiseExplorationEventModule(Keys::Exploration::TUTORIAL_SET_ENABLED_CHARACTER_MOVEMENT, false);
    co_await WaitSeconds(STEP_DELAY);
    RaiseEventSetBlackOverlayActiveStatus(true);
    co_await WaitDialog();
    co_await WaitDialog();

    recruitmentVisualizer->SetActiveRecruitmentShortcut(true);
    SetTutorialMode(true);
    co_await WaitUntil([this] { return isRecruitmentButtonClicked; });
    recruitmentVisualizer->SetActiveRecruitmentShortcut(false);
    CloseAllDialog();
    // Only the showing that the shortcut brings counts, not one while the lesson waited for the main menu.
    isShowedRecruitmentMainPanel = false;
    RaiseMainMenuEventModule(Keys::MainMenu::TUTORIAL_RECRUITMENT_BUTTON_CLICKED);
}

Routine TutorialRecruitmentSequence::DoTutorialRecruitmentOneRoll() {
    co_await WaitUntil([this] { return isShowedRecruitmentMainPanel; });
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingRecruitment();
    co_await WaitSeconds(STEP_DELAY);

    RaiseEventSetBlackOverlayActiveStatus(true);
    if (const LocalizedText* label = TutorialHelper::TryGetRecruitmentRollButtonLabel(ROLL_BUTTON_POSITION))
        recruitmentVisualizer->CopyRecruitmentOneRollLabel(*label);
    else
        LogError("DoTutorialRecruitmentOneRoll: the recruitment menu shows no roll button to copy");
    recruitmentVisualizer->SetActiveRecruitmentOneRoll(true);
    co_await WaitUntil([this] { return isRecruitmentOneRollButtonClicked; });
    RaiseEventModule(recruitmentEventModule, Keys::Recruitment::TUTORIAL_ROLL_BUTTON_CLICKED, ROLL_BUTTON_POSITION);
    recruitmentVisualizer->SetActiveRecruitmentOneRoll(false);
    co_await WaitSeconds(STEP_DELAY);

    // The confirm popup is read under its own scrim: the layer keeps its cancel from taking presses, unshaded.
    const Ref<UITutorialOverlayCanvas> layer = recruitmentVisualizer->TutorialCanvas();
    if (layer)
        layer->SetBlackOverlayShaded(false);
    recruitmentVisualizer->SetActiveRecruitmentConfirm(true);
    co_await WaitUntil([this] { return isRecruitmentConfirmButtonClicked; });
    RaiseEventModule(recruitmentEventModule, Keys::Recruitment::TUTORIAL_CONFIRM_OPEN_BUTTON_CLICKED);
    RaiseEventSetBlackOverlayActiveStatus(false);
    if (const Ref<UITutorialOverlayCanvas> shown = recruitmentVisualizer->TutorialCanvas())
        shown->SetBlackOverlayShaded(true);
    recruitmentVisualizer->SetActiveRecruitmentConfirm(false);

    // The checkpoint goes out as the open is confirmed, before the result is shown.
    const auto isReplied = std::make_shared<bool>(false);
    const auto isSuccess = std::make_shared<bool>(false);
    RaiseEventUpdateTutorialToBackend(Bind(this, [this, isReplied, isSuccess](bool success) {
        if (PelAnalyticsHandler)
            PelAnalyticsHandler->SendTutorialCompleteRecruitment();
        *isSuccess = success;
        *isReplied = true;
    }));
    co_await WaitUntil([isReplied] { return *isReplied; });
    if (!*isSuccess)
        LogError("Abort sequence due to Updating tutorial " + TutorialId() + " had failed");
    co_await WaitUntil([this] { return isStartRecruitmentPreview; });

    RaiseEventSetContinueButtonActiveStatus(false);
    co_await WaitUntil([this] { return isRecruitResultEnded; });

    RaiseEventSetContinueButtonActiveStatus(true);
    RaiseEventSetBlackOverlayActiveStatus(true);
    // The result's row lays OK out beside recruit again, or alone when no other roll is offered: the copy goes over
    // the real OK button once the row has laid itself out.
    co_await WaitUntil([frames = 0]() mutable { return ++frames > RESULT_LAYOUT_FRAMES; });
    recruitmentVisualizer->SetActiveRecruitmentResult(true);
    if (const RectTransform* ok = TutorialHelper::TryGetRecruitmentResultOKButton())
        recruitmentVisualizer->PlaceRecruitmentResultOver(*ok);
    else
        LogError("DoTutorialRecruitmentOneRoll: the result shows no OK button");
    co_await WaitUntil([this] { return isRecruitmentResultButtonClicked; });

    SetTutorialMode(false);
    isShowedRecruitmentMainPanel = false;
    RaiseEventModule(recruitmentEventModule, Keys::Recruitment::TUTORIAL_RECRUIT_RESULT_OK_BUTTON_CLICKED);
    recruitmentVisualizer->SetActiveRecruitmentResult(false);
    co_await WaitUntil([this] { return isShowedRecruitmentMainPanel; });
    co_await WaitSeconds(STEP_DELAY);

    // The last line says where to go, and stays while the home copy is the only way on.
    RaiseEventSetBlackOverlayActiveStatus(true);
    co_await WaitDialog();
    recruitmentVisualizer->SetActiveRecruitmentHome(true);
    co_await WaitUntil([this] { return isRecruitmentHomeButtonClicked; });
    isMainMenuShowed = false;
    recruitmentVisualizer->SetActiveRecruitmentHome(false);
    CloseAllDialog();
    RaiseEventModule(recruitmentEventModule, Keys::Recruitment::TUTORIAL_BACK_BUTTON_CLICKED);
    RaiseEventSetBlackOverlayActiveStatus(false);
    co_await WaitUntil([this] { return isMainMenuShowed; });
}

void TutorialRecruitmentSequence::SetTutorialMode(bool isTutorial) const {
    if (GameController)
        if (const Owned<LootBoxController>& recruitment = GameController->GetRecruitmentManager())
            recruitment->SetTutorialMode(isTutorial);
}

void TutorialRecruitmentSequence::SetupEventModules() {
    recruitmentEventModule = GetEventServiceModule(RECRUITMENT_EVENT_MODULE_ID);
    if (!recruitmentEventModule)
        LogError("SetupEventModules: Event module recruitment/module doesn't exist.");
    BaseTutorialMainMenuSequence::SetupEventModules();
}

void TutorialRecruitmentSequence::Subscribe() {
    Unsubscribe();
    if (recruitmentVisualizer) {
        TutorialRecruitmentVisualizer& page = *recruitmentVisualizer;
        const auto flag = [this](Event<>& event, bool& isSet) {
            visualizerSubscriptions.Add(event, this, [&isSet] { isSet = true; });
        };
        flag(page.EventRecruitmentShortcutButtonClicked, isRecruitmentButtonClicked);
        flag(page.EventRecruitmentOneRollButtonClicked, isRecruitmentOneRollButtonClicked);
        flag(page.EventRecruitmentConfirmButtonClicked, isRecruitmentConfirmButtonClicked);
        flag(page.EventRecruitmentResultButtonClicked, isRecruitmentResultButtonClicked);
        flag(page.EventRecruitmentHomeButtonClicked, isRecruitmentHomeButtonClicked);
    }
    if (MainMenuEventModule)
        MainMenuEventModule->AddListener(Keys::MainMenu::SHOWED, this,
                                         [this](const std::any&) { isMainMenuShowed = true; });
    if (!recruitmentEventModule)
        return;
    recruitmentEventModule->AddListener(Keys::Recruitment::MAIN_PANEL_SHOWED, this,
                                        [this](const std::any&) { isShowedRecruitmentMainPanel = true; });
    recruitmentEventModule->AddListener(Keys::Recruitment::START_PREVIEW_STATE, this,
                                        [this](const std::any&) { isStartRecruitmentPreview = true; });
    recruitmentEventModule->AddListener(Keys::Recruitment::RECRUIT_RESULT_ENDED, this,
                                        [this](const std::any&) { isRecruitResultEnded = true; });
}

void TutorialRecruitmentSequence::Unsubscribe() {
    visualizerSubscriptions.Clear();
    if (MainMenuEventModule)
        MainMenuEventModule->RemoveListener(Keys::MainMenu::SHOWED, this);
    if (recruitmentEventModule)
        for (const std::string_view key : {Keys::Recruitment::MAIN_PANEL_SHOWED, Keys::Recruitment::START_PREVIEW_STATE,
                                           Keys::Recruitment::RECRUIT_RESULT_ENDED})
            recruitmentEventModule->RemoveListener(key, this);
}

// Runs at the script's end, at the framework's end, on disposal and on a restart, so that an interrupted run leaves
// neither the tutorial campaigns nor a frozen headquarters character behind.
void TutorialRecruitmentSequence::Cleanup() {
    SetTutorialMode(false);
    RaiseExplorationEventModule(Keys::Exploration::TUTORIAL_SET_ENABLED_CHARACTER_MOVEMENT, true);
    Unsubscribe();
    recruitmentEventModule = nullptr;
    if (recruitmentVisualizer)
        recruitmentVisualizer->Dispose();
    recruitmentVisualizer = nullptr;
    BaseTutorialMainMenuSequence::Cleanup();
}

} // namespace pellinor
