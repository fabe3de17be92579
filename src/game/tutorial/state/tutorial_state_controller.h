/*
 * Holds the state machine that runs tutorials: a controller that owns the registered sequences,
 * and an idle, an active and a skip state built from one shared parameter struct. The idle state
 * keeps the pending sequences, while the controller keeps the running one in one of two slots,
 * ordinary or skip, which the states reach through their reference to it. Completion comes back to
 * the active and skip states as an id. CanStartTutorialSequence is true only while both slots are
 * empty.
 */
#pragma once

#include "game/foundation/state/state_controller.h"
#include "game/foundation/string_enums.h"

namespace pellinor {

class BaseGameEventServiceModule;
class BaseSkipTutorialSequence;
class BaseTutorialSequence;
class ConfirmPopupVisualizer;
class GameController;
class GameDataManager;
class StateNavigationManager;
class TutorialManager;
class TutorialSequenceHandler;
class TutorialStateController;
class UserDataManager;

// Each entry needs a number of its own, because the three states identify themselves by the
// TypeIndex of their entry.
STRING_ENUM_WITH(TutorialStateTypeEnum, StateTypeColumns, (Idle, "Idle", 0), (Active, "Active", 1),
                 (Skip, "Skip", 2));

// The members carry the names of their types, so the types are written with pellinor:: to keep the
// two apart. No pointer has a default value, so fill in the whole struct before building a state
// from it.
struct TutorialStateParam {
    IStateHandler* EventHandler;
    pellinor::GameController* GameController;
    pellinor::TutorialManager* TutorialManager;
    pellinor::TutorialSequenceHandler* TutorialSequenceHandler;
    pellinor::TutorialStateController* TutorialStateController;
};

/// What the three tutorial states share.
class BaseTutorialState : public BaseState {
public:
    // The three states inherit this constructor, so a new dependency goes into the parameter
    // struct and not into three signatures.
    explicit BaseTutorialState(const TutorialStateParam& param);
    void Dispose() override;
    // Only the idle state overrides this; for the other two a restart needs nothing here.
    virtual void OnPostRestart() {}

protected:
    void LogEnterState() override;
    void LogExitState() override;

    Ref<pellinor::GameController> GameController;
    Ref<pellinor::UserDataManager> UserDataManager;
    Ref<pellinor::GameDataManager> GameDataManager;
    Ref<pellinor::TutorialManager> TutorialManager;
    // Inside the states this name hides the class StateController, which then has to be written
    // pellinor::StateController.
    Ref<TutorialStateController> StateController;
    Ref<pellinor::TutorialSequenceHandler> TutorialSequenceHandler;
    RoutineSlot routine;
};

/// Collects the sequences that are due, and starts the first that can start whenever the game settles somewhere new.
class TutorialIdleState : public BaseTutorialState {
public:
    using BaseTutorialState::BaseTutorialState;
    int Type() const override { return TutorialStateTypeEnum::Idle->TypeIndex; }
    void Initialize() override;
    void OnPostRestart() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    // A Routine can suspend part way and hands back no list, so what it collects has to live in a
    // member.
    Routine CollectPendingSequences();
    void VerifyCanStartPendingTutorialSequences();
    // The payload is untyped: any_cast has to name the exact stored type, and its value form
    // throws on a mismatch.
    void OnVerifyCanStart(const std::any& param);
    void OnNavigationEnd(bool isSuccess, const std::string& destination);

    Ref<StateNavigationManager> navigationManager;
    std::vector<Ref<BaseTutorialSequence>> pendingTutorialSequences;
    Ref<BaseGameEventServiceModule> tutorialEventServiceModule;
    Subscriptions subscriptions;
};

/// Runs the active sequence until the runner reports it done.
class TutorialActiveState : public BaseTutorialState {
public:
    using BaseTutorialState::BaseTutorialState;
    int Type() const override { return TutorialStateTypeEnum::Active->TypeIndex; }
    void Initialize() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnTutorialSequenceCompleted(const std::string& tutorialId);
};

/// Runs the active skip sequence until the runner reports it done.
class TutorialSkipState : public BaseTutorialState {
public:
    using BaseTutorialState::BaseTutorialState;
    int Type() const override { return TutorialStateTypeEnum::Skip->TypeIndex; }
    void Initialize() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnSkipTutorialSequenceCompleted(const std::string& skipTutorialId);
};

/// Decides when a tutorial sequence takes over the game, and offers to skip the battle tutorials. Everything else asks
/// it only `HasActiveTutorialSequence`, and holds back its own popups and back buttons while that is true.
class TutorialStateController : public StateController {
public:
    static constexpr char GAMEPLAY_SKIP_TUTORIAL_ID[] = "tut-skip-gameplay-0001";

    Event<> EventConfirmSkipTutorial;
    Event<> EventCloseSkipTutorialPopup;
    /// The cancel button is the one that skips.
    Event<> EventCancelSkipTutorialPopup;

    TutorialStateController(GameController& gameController, TutorialManager& tutorialManager);
    ~TutorialStateController() override;
    void InitStateMachine();
    void Dispose() override;

    /// Adds a sequence to the registry, in the order in which they are offered, or ahead of all of them.
    void RegisterTutorialSequence(Owned<BaseTutorialSequence> sequence, bool isAheadOfAll = false);
    // Ownership passes to the controller. Skip sequences are looked up by id, so unlike the
    // ordinary ones they take no position.
    void RegisterSkipTutorialSequence(Owned<BaseSkipTutorialSequence> sequence);

    // A running skip sequence does not count here; CanStartTutorialSequence covers both kinds.
    bool HasActiveTutorialSequence() const { return static_cast<bool>(activeTutorialSequence); }
    bool HasActiveSkipTutorialSequence() const { return static_cast<bool>(activeSkipTutorialSequence); }
    // With no ordinary sequence but a skip sequence running, this is false. It does not look at
    // refused sequences, which IsSequenceRefused answers for one sequence at a time.
    bool CanStartTutorialSequence() const { return !HasActiveTutorialSequence() && !HasActiveSkipTutorialSequence(); }
    bool IsVerifyAvailableSequenceCompleted() const { return isVerifyAvailableSequenceCompleted; }
    void SetIsVerifyAvailableSequenceCompleted(bool isCompleted) { isVerifyAvailableSequenceCompleted = isCompleted; }

    // Returns the slot itself, so a kept reference turns empty once the sequence is cleared. Copy
    // the Ref to go on pointing at the same sequence.
    const Ref<BaseTutorialSequence>& ActiveTutorialSequence() const { return activeTutorialSequence; }
    const Ref<BaseSkipTutorialSequence>& ActiveSkipTutorialSequence() const { return activeSkipTutorialSequence; }
    // Dereferences without a check, so the handler must exist by the time of the call.
    TutorialSequenceHandler& GetTutorialSequenceHandler() const { return *tutorialSequenceHandler; }
    std::vector<Ref<BaseTutorialSequence>> TutorialSequences() const;
    const Map<std::string, Owned<BaseSkipTutorialSequence>>& SkipTutorialSequencesById() const {
        return skipTutorialSequencesById;
    }
    /// Sequences that may not start again before the next restart, because their start failed.
    bool IsSequenceRefused(const BaseTutorialSequence& sequence) const;

    void SetCurrentActiveTutorialSequence(BaseTutorialSequence& sequence);
    void ClearCurrentActiveTutorialSequence();
    void SetCurrentActiveSkipTutorialSequence(const std::string& skipTutorialId);
    // Empties the slot only. The sequence stays in the map and can be made active again by its id.
    void ClearCurrentActiveSkipTutorialSequence() { activeSkipTutorialSequence = nullptr; }
    void ShowGameplaySkipTutorialConfirmPopup() { ShowSkipTutorialConfirmPopup(gameplaySkipTutorialId); }
    void ShowSkipTutorialConfirmPopup(const std::string& skipTutorialId);

private:
    void Cleanup();
    void OnPreRestart();
    void OnPostRestart();
    void OnConfirmButtonClicked();
    void OnCloseButtonClicked();
    void OnCancelButtonClicked();
    void OnTutorialSequenceAborted(const std::string& tutorialId);

    std::vector<Owned<BaseTutorialSequence>> tutorialSequences;
    Map<std::string, Owned<BaseSkipTutorialSequence>> skipTutorialSequencesById;
    std::vector<std::string> refusedTutorialIds;
    // A single slot, so at most one ordinary sequence is active; empty means none.
    Ref<BaseTutorialSequence> activeTutorialSequence;
    Ref<BaseSkipTutorialSequence> activeSkipTutorialSequence;
    Owned<TutorialSequenceHandler> tutorialSequenceHandler;
    Ref<pellinor::GameController> gameController;
    Ref<pellinor::GameDataManager> gameDataManager;
    Ref<pellinor::TutorialManager> tutorialManager;
    Owned<ConfirmPopupVisualizer> confirmPopupVisualizer;
    bool isVerifyAvailableSequenceCompleted = false;
    // The button handlers take no arguments, so the id that the popup asks about has to be
    // remembered between showing it and the click.
    std::optional<std::string> currentConfirmSkipTutorialId;
    // ShowGameplaySkipTutorialConfirmPopup reads this member and not the constant, so it uses
    // whatever id is held at the time of the call.
    std::string gameplaySkipTutorialId = GAMEPLAY_SKIP_TUTORIAL_ID;
    Subscriptions subscriptions;
};

} // namespace pellinor
