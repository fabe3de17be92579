/*
 * Carries a tutorial script from set-up to its end and gives it the calls with which it drives the
 * tutorial's UI and records progress. Initialize fetches the managers from the game controller,
 * the set-up routine stores the dialog lines, and StartTutorialSequence launches the virtual
 * DoTutorialSequenceRoutine on one routine handle. A derived script awaits the base version of
 * that routine last, since that is where the completion callback fires. Ending, restarting and
 * disposing all stop the handle, but only Dispose drops the managers and the lines.
 */
#include "game/tutorial/sequence/base_tutorial_sequence.h"

#include "engine/ui/rect_transform.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/backend/models/tutorial_models.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/tutorial/tutorial_helper.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("BaseTutorialSequence| ").On(LogChannel::All);

} // namespace

BaseTutorialSequence::BaseTutorialSequence(pellinor::GameController& gameController)
    : GameController(&gameController) {}

BaseTutorialSequence::~BaseTutorialSequence() = default;

// False before Initialize and after Dispose, when TutorialManager is null. Otherwise the required
// tutorial must be completed and this one must not be.
bool BaseTutorialSequence::IsAvailable() const {
    return TutorialManager && TutorialManager->IsTutorialCompleted(RequiredTutorialId()) &&
           !TutorialManager->IsTutorialCompleted(TutorialId());
}

// Dereferences GameController without a test, so it can't be called after Dispose, which nulls
// that pointer.
void BaseTutorialSequence::Initialize() {
    GameDataManager = GameController->GetGameDataManager();
    UserDataManager = GameController->GetUserDataManager();
    TutorialManager = GameController->GetTutorialManager().Get();
    GameStateController = GameController->GetStateController().Get();
    EventServiceManager = GameController->GetGameEventServiceManager().Get();
    PelAnalyticsHandler = GameController->GetPelAnalyticsHandler();
}

void BaseTutorialSequence::Dispose() {
    // Stopped before anything is cleared, because a running script reads the lines and managers
    // that are dropped below.
    StopTutorialSequenceRoutine();
    TutorialDialogList.clear();
    GameController = nullptr;
    GameDataManager = nullptr;
    UserDataManager = nullptr;
    TutorialManager = nullptr;
    GameStateController = nullptr;
    EventServiceManager = nullptr;
    PelAnalyticsHandler = nullptr;
    IsCurrentDialogFinished = false;
}

Routine BaseTutorialSequence::DoSetupTutorialSequenceRoutine(Shared<TutorialData>,
                                                             std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                                             Callback<bool> callback) {
    // An override has to pass the list on to this version or fill TutorialDialogList itself;
    // otherwise the script has no lines to show.
    TutorialDialogList = std::move(tutorialDialogList);
    if (callback)
        callback(true);
    co_return;
}

void BaseTutorialSequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    // Cleared before the launch, since clearing it afterwards could wipe out an end that the
    // script had already reached.
    hasEnded = false;
    TutorialSequenceRoutineHandle.Restart(DoTutorialSequenceRoutine(std::move(onTutorialCompleted)));
}

Routine BaseTutorialSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    if (onTutorialCompleted)
        onTutorialCompleted();
    co_return;
}

// Marks the sequence as ended, which OnPreRestart doesn't do although it stops the same routine.
void BaseTutorialSequence::EndTutorialSequence() {
    StopTutorialSequenceRoutine();
    hasEnded = true;
}

// Takes the tutorial's UI down along with the script, which can no longer hide it once stopped.
// The managers and dialog lines are kept.
void BaseTutorialSequence::OnPreRestart() {
    RaiseEventSetLeftDialogNodeActiveStatus(false);
    RaiseEventSetRightDialogNodeActiveStatus(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    StopTutorialSequenceRoutine();
}

void BaseTutorialSequence::StopTutorialSequenceRoutine() {
    TutorialSequenceRoutineHandle.Stop();
}

Routine BaseTutorialSequence::UpdateCheckPointProcess() {
    co_await UpdateCheckPointOf(TutorialId());
}

// The id is taken by value because the routine reads it again after the wait, when a caller's
// string might be gone. Failure is only logged, so the awaiting script gets no sign of it and goes
// on.
Routine BaseTutorialSequence::UpdateCheckPointOf(std::string tutorialId) {
    struct Waiting {
        bool isFinished = false;
        bool result = false;
    };
    // Shared ownership keeps both fields alive for an answer that arrives after the routine's
    // frame has been destroyed.
    const auto waiting = std::make_shared<Waiting>();
    RaiseEventUpdateTutorialToBackend(tutorialId, Bind(this, [waiting](bool isSuccess) {
                                          waiting->isFinished = true;
                                          waiting->result = isSuccess;
                                      }));
    co_await WaitUntil([waiting] { return waiting->isFinished; });
    if (!waiting->result)
        LogError("Abort sequence due to Updating tutorial " + tutorialId + " had failed");
}

void BaseTutorialSequence::RaiseEventShowDialog(const Shared<TutorialDialogData>& dialogData,
                                                const Callback<>& callback) {
    Raise(EventShowDialog, dialogData, callback);
}

// Receives points, not objects, so the model holds the positions as they were at the call. Showing
// and hiding use the same event, and the model's first flag tells them apart.
void BaseTutorialSequence::ShowHighlightUI(std::vector<Vector3> highlightTargetTransforms, bool isWorldObject,
                                           bool isShowHighlightButton, std::optional<Vector2> highlightSize) {
    Raise(EventHighlightOverlayActiveStatusChanged,
          HighlightInfoModel(true, isWorldObject, isShowHighlightButton, std::move(highlightTargetTransforms),
                             highlightSize));
}

void BaseTutorialSequence::HideHighlightUI() {
    Raise(EventHighlightOverlayActiveStatusChanged,
          HighlightInfoModel(false, false, false, std::nullopt, std::nullopt));
}

// Goes through a different event from ShowHighlightUI, so HideHighlightUI doesn't take it down;
// HideSquareHighlightUI does. The world-object and button flags are fixed to false.
void BaseTutorialSequence::ShowSquareHighlightUI(std::vector<Vector3> highlightTargetTransforms,
                                                 std::optional<Vector2> highlightSize) {
    RaiseEventSetSquareHighlightOverlayActiveStatus(
        HighlightInfoModel(true, false, false, std::move(highlightTargetTransforms), highlightSize));
}

void BaseTutorialSequence::ShowSquareHighlightFromRectTransform(const RectTransform& rectTransform,
                                                                Vector2 canvasScale) {
    HighlightInfoModel model(true, false, false,
                             std::vector{TutorialHelper::ConvertToSquareHighlightPosition(&rectTransform, canvasScale)},
                             TutorialHelper::ConvertToSquareHighlightSize(rectTransform));
    // Hands over the rect's address, not a copy, so the rect must outlive any use of it through
    // the model.
    model.SetFramedRects({&rectTransform});
    RaiseEventSetSquareHighlightOverlayActiveStatus(model);
}

void BaseTutorialSequence::HideSquareHighlightUI() {
    RaiseEventSetSquareHighlightOverlayActiveStatus(
        HighlightInfoModel(false, false, false, std::nullopt, std::nullopt));
}

void BaseTutorialSequence::RaiseEventUpdateTutorialToBackend(Callback<bool> boolCallback) {
    RaiseEventUpdateTutorialToBackend(TutorialId(), std::move(boolCallback));
}

// Narrows the backend's answer to its success flag and drops the response model. The inner lambda
// captures only the callback, not this object, and an empty callback is allowed.
void BaseTutorialSequence::RaiseEventUpdateTutorialToBackend(const std::string& tutorialId,
                                                             Callback<bool> boolCallback) {
    RaiseEventUpdateTutorialToBackend(MakeShared<UpdateTutorialToBackendParam>(UpdateTutorialToBackendParam{
        tutorialId, true, 0, Unguarded([boolCallback](bool isSuccess, const Shared<UpdateTutorialResponseModel>&) {
            if (boolCallback)
                boolCallback(isSuccess);
        })}));
}

void BaseTutorialSequence::RaiseEventUpdateTutorialToBackend(Shared<UpdateTutorialToBackendParam> param) {
    Raise(EventUpdateTutorialToBackend, param);
}

void BaseTutorialSequence::LogError(std::string_view message) const {
    // The message goes in as an argument and not as the format string, so braces in it, as in
    // "index {2}", are printed as they are.
    LOG.Error("{}", message);
}

} // namespace pellinor
