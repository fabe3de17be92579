/*
 * Checks a sequence's id and records, then hands over to a coroutine that prepares the dialog page
 * and the sequence side by side, connects the sequence's events to the page and waits for a
 * completion flag. Dialog lines run in a coroutine of their own, with another typing the text;
 * both work with the continue button through isShowDialogFinished and isAllowShowingNextDialog.
 * Skips take a parallel path that leaves the dialog page alone. A run that reaches its end raises
 * a completed event, a refused one an aborted event, and one stopped by Restart or Dispose
 * neither. Initialize has to come before the first start.
 */
#include "game/tutorial/runner/tutorial_sequence_handler.h"

#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/dialog_data.h"
#include "game/foundation/logging.h"
#include "game/tutorial/progress/tutorial_manager.h"
#include "game/tutorial/sequence/base_skip_tutorial_sequence.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/ui/tutorial_dialog_visualizer.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("TutorialSequenceHandler| ").On(LogChannel::All);

/// The outcome of a set-up routine, absent while it runs.
using SetupResult = std::shared_ptr<std::optional<bool>>;

} // namespace

TutorialSequenceHandler::TutorialSequenceHandler() = default;
TutorialSequenceHandler::~TutorialSequenceHandler() = default;

void TutorialSequenceHandler::Initialize(GameController& gameController) {
    gameDataManager = gameController.GetGameDataManager();
    userDataManager = gameController.GetUserDataManager();
    tutorialManager = gameController.GetTutorialManager().Get();
    tutorialDialogVisualizer = MakeOwned<TutorialDialogVisualizer>();
    tutorialDialogVisualizer->Init();
    tutorialDialogVisualizer->EventTabToContinueButtonClicked.Add(
        this, &TutorialSequenceHandler::OnTabToContinueButtonClicked);
}

// Clearing the id makes a second call harmless. The atlas of a finished sequence stays preloaded
// until the next start or Dispose comes through here.
void TutorialSequenceHandler::ReleaseAtlasPreload() {
    if (preloadDialogAtlasGUID.IsEmpty())
        return;
    tutorialDialogVisualizer->UnPreloadAtlas(preloadDialogAtlasGUID);
    preloadDialogAtlasGUID = Guid::Empty();
}

void TutorialSequenceHandler::StartTutorialSequence(BaseTutorialSequence& sequence) {
    const std::string tutorialId = sequence.TutorialId();
    // There is room for one preload id, so the old atlas is released before the set-up routine
    // stores a new id over it.
    ReleaseAtlasPreload();
    if (tutorialId.empty()) {
        LOG.Error("StartTutorialSequence: can't start tutorial sequence due to tutorial id is null or empty");
        return AbortSequence(tutorialId, sequence);
    }
    const Shared<TutorialData> tutorialData = gameDataManager->TryGetTutorialData(tutorialId);
    if (!tutorialData) {
        LOG.Error(
            "StartTutorialSequence: can't start tutorial sequence due to missing tutorial data for tutorial id {}",
            tutorialId);
        return AbortSequence(tutorialId, sequence);
    }
    sequenceRoutine.Restart(TutorialSequenceRoutine(&sequence, tutorialData));
}

// A sequence that cannot start would otherwise hold the tutorial machine, and the state that waits on it, for ever.
void TutorialSequenceHandler::AbortSequence(const std::string& tutorialId, BaseTutorialSequence& sequence) {
    // Unsubscribing resets the dialog's keep-clear areas, which needs the panel, so it comes
    // before the unload. Every abort happens before Subscribe, so no listeners of this run are
    // attached yet.
    Unsubscribe(&sequence);
    tutorialDialogVisualizer->Unload();
    EventTutorialSequenceAborted(tutorialId);
}

// Collects the records in the order of DialogIds. Empty ids are dropped, so positions can shift:
// "a", "", "b" gives two entries, with "b" at index 1. One unknown id fails the whole lookup and
// leaves the list partly filled.
bool TutorialSequenceHandler::TryGetAllTutorialDialogData(const TutorialData& tutorialData,
                                                          std::vector<Shared<TutorialDialogData>>& dialogList) const {
    dialogList.clear();
    for (const std::string& id : tutorialData.DialogIds) {
        if (id.empty())
            continue;
        const Shared<TutorialDialogData> dialog = gameDataManager->TryGetTutorialDialogData(id);
        if (!dialog) {
            LOG.Error("TryGetAllTutorialDialogData: tutorial dialog data for {} is missing", id);
            return false;
        }
        dialogList.push_back(dialog);
    }
    return true;
}

// The parameters are taken by value because a coroutine keeps copies of them in its frame; a
// reference could dangle after the first wait.
Routine TutorialSequenceHandler::TutorialSequenceRoutine(Ref<BaseTutorialSequence> sequence,
                                                         Shared<TutorialData> tutorialData) {
    const std::string tutorialId = sequence->TutorialId();
    isAllowShowingNextDialog = false;
    isSequenceFinished = false;

    std::vector<Shared<TutorialDialogData>> dialogList;
    if (!TryGetAllTutorialDialogData(*tutorialData, dialogList)) {
        LOG.Error("TutorialSequenceRoutine: tutorial sequence stop due to missing some tutorial dialog data for "
                  "tutorial id {}",
                  tutorialId);
        co_return AbortSequence(tutorialId, *sequence);
    }

    const SetupResult dialogSetup = std::make_shared<std::optional<bool>>();
    const SetupResult sequenceSetup = std::make_shared<std::optional<bool>>();
    // Both set-ups are started before either is waited for, so the total wait follows the slower
    // one. The sequence reports through a shared cell made for this run, so a late callback still
    // writes to live memory and cannot alter a later run.
    dialogSetupRoutine.Restart(SetupTutorialDialogRoutine(tutorialData, sequence));
    sequenceSetupRoutine.Restart(sequence->DoSetupTutorialSequenceRoutine(
        tutorialData, dialogList, Unguarded([sequenceSetup](bool isSuccess) { *sequenceSetup = isSuccess; })));
    co_await WaitUntil([this] { return !dialogSetupRoutine.IsRunning(); });
    *dialogSetup = tutorialDialogVisualizer->CurrentState() == TutorialDialogVisualizer::State::Loaded;
    co_await WaitUntil([this] { return !sequenceSetupRoutine.IsRunning(); });

    // The dialog result was read from the page's state once its routine had ended, as that routine
    // has no callback.
    if (!dialogSetup->value_or(false)) {
        LOG.Error("TutorialSequenceRoutine: tutorial sequence setup tutorial dialog process can't be completed for "
                  "tutorial id {}",
                  tutorialId);
        co_return AbortSequence(tutorialId, *sequence);
    }
    // A set-up routine that ends without calling its callback leaves the cell empty, and value_or
    // turns that into a failure.
    if (!sequenceSetup->value_or(false)) {
        LOG.Error("TutorialSequenceRoutine: tutorial sequence setup tutorial sequence process can't be completed for "
                  "tutorial id {}",
                  tutorialId);
        co_return AbortSequence(tutorialId, *sequence);
    }

    tutorialDialogVisualizer->ShowDialogPanel();
    // Listeners are attached before the start so that events raised during it, such as a first
    // dialog line, are not lost. A sequence that finishes at once is handled too: the flag was
    // cleared at the top of this routine, so the wait finds it set.
    Subscribe(*sequence);
    sequence->StartTutorialSequence(Bind(this, [this] { isSequenceFinished = true; }));
    co_await WaitUntil([this] { return isSequenceFinished; });

    tutorialDialogVisualizer->HideDialogPanel();
    // From here on the sequence can no longer reach the page, so whatever it raises while ending
    // does not show anything. Completion is announced last, after the page has been unloaded.
    Unsubscribe(sequence.Get());
    dialogDisplayRoutine.Stop();
    typingRoutine.Stop();
    sequence->EndTutorialSequence();
    tutorialDialogVisualizer->Unload();
    EventTutorialSequenceCompleted(tutorialId);
}

Routine TutorialSequenceHandler::SetupTutorialDialogRoutine(Shared<TutorialData> tutorialData,
                                                            Ref<BaseTutorialSequence> sequence) {
    if (tutorialDialogVisualizer->CurrentState() == TutorialDialogVisualizer::State::None)
        tutorialDialogVisualizer->Load(sequence->OverriddenConfigurationEnum());
    // With no dialog ids there is nothing to preload and the flag starts out true; otherwise the
    // preload callback sets it. A list holding just an empty id still counts as filled and is
    // preloaded.
    const auto isPreloaded = std::make_shared<bool>(tutorialData->DialogIds.empty());
    if (!*isPreloaded)
        preloadDialogAtlasGUID =
            tutorialDialogVisualizer->PreloadAtlas(*tutorialData, Unguarded([isPreloaded] { *isPreloaded = true; }));
    // Waits for the page to leave Loading, not to become Loaded, so a failed load ends the wait as
    // well. The calling routine then tells the two apart.
    co_await WaitUntil([this, isPreloaded] {
        return *isPreloaded && tutorialDialogVisualizer->CurrentState() != TutorialDialogVisualizer::State::Loading;
    });
    // The panel stays hidden until the sequence routine shows it, since the sequence's own set-up
    // may still be running.
    if (tutorialDialogVisualizer->CurrentState() == TutorialDialogVisualizer::State::Loaded)
        tutorialDialogVisualizer->HideDialogPanel();
}

void TutorialSequenceHandler::Subscribe(BaseTutorialSequence& sequence) {
    // Makes one action out of a show and a hide method: true on the black overlay event calls
    // ShowBlackOverlay, false calls HideBlackOverlay.
    const auto choose = [](auto show, auto hide) {
        return [show, hide](TutorialDialogVisualizer& view, bool isActive) { (view.*(isActive ? show : hide))(); };
    };
    // The action is copied into the listener, which outlives this function. Registering it under
    // this handler lets Unsubscribe remove it without keeping a handle.
    const auto forward = [this](Event<bool>& event, auto action) {
        event.Add(this, [this, action](bool isActive) { action(*tutorialDialogVisualizer, isActive); });
    };
    sequence.EventUpdateTutorialToBackend.Add(this, &TutorialSequenceHandler::OnUpdateTutorialToBackend);
    sequence.EventShowDialog.Add(this, &TutorialSequenceHandler::OnShowDialog);
    sequence.EventDialogKeepClearAreasChanged.Add(this, [this](const std::vector<Ref<SceneObject>>& areas) {
        tutorialDialogVisualizer->KeepDialogClearOf(areas);
    });
    sequence.EventHighlightOverlayActiveStatusChanged.Add(this, &TutorialSequenceHandler::OnHighlight);
    sequence.EventSquareHighlightOverlayActiveStatusChanged.Add(this, &TutorialSequenceHandler::OnSquareHighlight);
    forward(sequence.EventBlackOverlayActiveStatusChanged,
            choose(&TutorialDialogVisualizer::ShowBlackOverlay, &TutorialDialogVisualizer::HideBlackOverlay));
    forward(sequence.EventDialogActiveStatusChanged,
            choose(&TutorialDialogVisualizer::ShowDialogPanel, &TutorialDialogVisualizer::HideDialogPanel));
    forward(sequence.EventContinueButtonActiveStatusChanged,
            [](TutorialDialogVisualizer& view, bool isActive) { view.SetContinueButtonActiveStatus(isActive); });
    forward(sequence.EventLeftDialogBubbleActiveStatusChanged,
            choose(&TutorialDialogVisualizer::ShowLeftDialogBubble, &TutorialDialogVisualizer::HideLeftDialogBubble));
    forward(sequence.EventRightDialogBubbleActiveStatusChanged,
            choose(&TutorialDialogVisualizer::ShowRightDialogBubble, &TutorialDialogVisualizer::HideRightDialogBubble));
    forward(sequence.EventLeftDialogNodeActiveStatusChanged,
            choose(&TutorialDialogVisualizer::ShowLeftDialogNode, &TutorialDialogVisualizer::HideLeftDialogNode));
    forward(sequence.EventRightDialogNodeActiveStatusChanged,
            choose(&TutorialDialogVisualizer::ShowRightDialogNode, &TutorialDialogVisualizer::HideRightDialogNode));
}

void TutorialSequenceHandler::Unsubscribe(BaseTutorialSequence* sequence) {
    if (!sequence)
        return;
    // Restart unloads the page before it unsubscribes, so the panel may be gone by now.
    if (tutorialDialogVisualizer && tutorialDialogVisualizer->Panel())
        tutorialDialogVisualizer->KeepDialogClearOf({});
    // This list has to match Subscribe. An event added there but not here would go on calling the
    // handler after the sequence had ended.
    for (EventBase* event : std::initializer_list<EventBase*>{
             &sequence->EventUpdateTutorialToBackend, &sequence->EventShowDialog,
             &sequence->EventDialogKeepClearAreasChanged, &sequence->EventHighlightOverlayActiveStatusChanged,
             &sequence->EventSquareHighlightOverlayActiveStatusChanged, &sequence->EventBlackOverlayActiveStatusChanged,
             &sequence->EventDialogActiveStatusChanged, &sequence->EventContinueButtonActiveStatusChanged,
             &sequence->EventLeftDialogBubbleActiveStatusChanged, &sequence->EventRightDialogBubbleActiveStatusChanged,
             &sequence->EventLeftDialogNodeActiveStatusChanged, &sequence->EventRightDialogNodeActiveStatusChanged})
        event->Remove(this);
}

void TutorialSequenceHandler::OnUpdateTutorialToBackend(const Shared<UpdateTutorialToBackendParam>& param) {
    if (!param)
        return LOG.Error("UpdateTutorialToBackend: Param can't be null.");
    tutorialManager->UpdateTutorial(param->TutorialId, param->IsClaimReward, param->ClaimRewardIndex, param->Callback);
}

void TutorialSequenceHandler::OnHighlight(const HighlightInfoModel& model) {
    model.IsActive() ? tutorialDialogVisualizer->ShowHighlightOverlay(model)
                     : tutorialDialogVisualizer->HideHighlightOverlay();
}

void TutorialSequenceHandler::OnSquareHighlight(const HighlightInfoModel& model) {
    model.IsActive() ? tutorialDialogVisualizer->ShowSquareHighlightOverlay(model)
                     : tutorialDialogVisualizer->HideSquareHighlightOverlay();
}

void TutorialSequenceHandler::OnShowDialog(const Shared<TutorialDialogData>& dialogData, const Callback<>& onShown) {
    if (dialogData)
        dialogDisplayRoutine.Restart(ShowDialogRoutine(dialogData, onShown));
}

// Shows one line and waits until it may be left. Without RequireTouchWhenEnd that is when the text
// is complete. With it, a tap during typing completes the text and a second tap moves on.
Routine TutorialSequenceHandler::ShowDialogRoutine(Shared<TutorialDialogData> dialogData, Callback<> onShown) {
    // A tap made after the previous line was complete may have left the permission set; kept, it
    // would let this line pass without its own tap.
    isShowDialogFinished = false;
    isAllowShowingNextDialog = false;
    currentDialogLocalizationKey = dialogData->LocalizationText;
    tutorialDialogVisualizer->Populate(*dialogData);
    tutorialDialogVisualizer->SetContinueHintShown(true);
    typingRoutine.Restart(tutorialDialogVisualizer->DoShowDialogSequenceRoutine(
        currentDialogLocalizationKey, Bind(this, [this] { isShowDialogFinished = true; })));
    const bool isTouchRequired = dialogData->RequireTouchWhenEnd;
    co_await WaitUntil(
        [this, isTouchRequired] { return isShowDialogFinished && (!isTouchRequired || isAllowShowingNextDialog); });
    // The hint is hidden before the callback runs, so a line started from the callback keeps the
    // hint it turns on.
    tutorialDialogVisualizer->SetContinueHintShown(false);
    if (onShown)
        onShown();
}

void TutorialSequenceHandler::OnTabToContinueButtonClicked() {
    // Stopping the typing routine also prevents its completion callback, so the full text and the
    // finished flag are set by hand. Without the flag, ShowDialogRoutine would wait for ever.
    if (typingRoutine.IsRunning()) {
        typingRoutine.Stop();
        tutorialDialogVisualizer->SetDialogText(currentDialogLocalizationKey);
        isShowDialogFinished = true;
        return;
    }
    if (isShowDialogFinished)
        isAllowShowingNextDialog = true;
}

// A refusal just raises the aborted event; a skip has neither loaded a page nor attached a
// listener at this point.
void TutorialSequenceHandler::StartSkipTutorialSequence(BaseSkipTutorialSequence& skipSequence) {
    const std::string skipId = skipSequence.SkipTutorialId();
    if (skipId.empty()) {
        LOG.Error("StartSkipTutorialSequence: can't start skip tutorial sequence due to skip tutorial id is null or "
                  "empty");
        return EventSkipTutorialSequenceAborted(skipId);
    }
    const Shared<TutorialSkipData> record = gameDataManager->TryGetTutorialSkipData(skipId);
    if (!record) {
        LOG.Error("StartSkipTutorialSequence: can't start skip tutorial sequence due to missing tutorial skip data for "
                  "skip utorial id {}",
                  skipId);
        return EventSkipTutorialSequenceAborted(skipId);
    }
    skipSequenceRoutine.Restart(SkipTutorialSequenceRoutine(&skipSequence, record));
}

Routine TutorialSequenceHandler::SkipTutorialSequenceRoutine(Ref<BaseSkipTutorialSequence> skipSequence,
                                                             Shared<TutorialSkipData> record) {
    const std::string skipId = record->Id;
    const SetupResult setup = std::make_shared<std::optional<bool>>();
    const auto isFinished = std::make_shared<bool>(false);
    skipSetupRoutine.Restart(skipSequence->DoSetupSkipTutorialSequenceRoutine(
        record, Unguarded([setup](bool isSuccess) { *setup = isSuccess; })));
    co_await WaitUntil([this] { return !skipSetupRoutine.IsRunning(); });
    if (!setup->value_or(false)) {
        LOG.Error("SkipTutorialSequenceRoutine: setup skip tutorial sequence process can't be completed for tutorial "
                  "id {}",
                  skipId);
        co_return EventSkipTutorialSequenceAborted(skipId);
    }
    // The listener must be in place before the start: the skip sequence drops its request, and
    // never runs the request's callback, when nobody listens.
    skipSequence->EventSendSkipTutorialToBackend.Add(this, &TutorialSequenceHandler::OnSendSkipTutorialToBackend);
    skipSequence->StartSkipTutorialSequence(Unguarded([isFinished] { *isFinished = true; }));
    co_await WaitUntil([isFinished] { return *isFinished; });
    skipSequence->EventSendSkipTutorialToBackend.Remove(this);
    skipSequence->EndSkipTutorialSequence();
    EventSkipTutorialSequenceCompleted(skipId);
}

// The reply goes straight to the callback in the param. This handler does not wait for it; the
// skip ends when the sequence reports completion.
void TutorialSequenceHandler::OnSendSkipTutorialToBackend(const Shared<SkipTutorialToBackendParam>& param) {
    if (!param)
        return LOG.Error("SendSkipTutorialToBackend: Param can't be null.");
    tutorialManager->SendSkipTutorialRequestToBackend(param->SkipTutorialId, param->Callback);
}

void TutorialSequenceHandler::StopAllRoutines() {
    // Every routine slot of the class is listed. A new slot belongs here too, or its routine would
    // run on after the page is unloaded.
    for (RoutineSlot* slot : {&sequenceRoutine, &dialogSetupRoutine, &dialogDisplayRoutine, &typingRoutine,
                              &sequenceSetupRoutine, &skipSetupRoutine, &skipSequenceRoutine})
        slot->Stop();
}

void TutorialSequenceHandler::Restart(BaseTutorialSequence* sequence, BaseSkipTutorialSequence* skipSequence) {
    // Routines stop first so that none touches the page once it is unloaded. Either argument may
    // be null when no such sequence is current.
    StopAllRoutines();
    if (tutorialDialogVisualizer)
        tutorialDialogVisualizer->Unload();
    Unsubscribe(sequence);
    if (skipSequence)
        skipSequence->EventSendSkipTutorialToBackend.Remove(this);
}

void TutorialSequenceHandler::Dispose() {
    // The atlas is released through the visualizer, so that happens before the visualizer is
    // disposed.
    StopAllRoutines();
    if (tutorialDialogVisualizer) {
        tutorialDialogVisualizer->EventTabToContinueButtonClicked.Remove(this);
        ReleaseAtlasPreload();
        tutorialDialogVisualizer->Dispose();
    }
    gameDataManager = nullptr;
    userDataManager = nullptr;
    tutorialManager = nullptr;
    isShowDialogFinished = false;
    isAllowShowingNextDialog = false;
    isSequenceFinished = false;
    currentDialogLocalizationKey.clear();
}

} // namespace pellinor
