/*
 * Checks held sweep buttons, the record for navigating back and the inventory shortcut by running
 * real states inside two nested state machines. The fixture starts an outer machine in the mode's
 * state, and entering that state builds and starts an inner machine in the act selection, so both
 * are live when a test body begins. Tests press buttons straight on the act selection, let game
 * time pass, and then read the steps it has recorded. Leaving the act selection through the inner
 * machine keeps the mode entered, so the recorded steps can still be read afterwards.
 */
#include "game/app/game_controller.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/state/state_controller.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/states/base_gameplay_state.h"
#include "game/operation/states/base_operation_menu_state.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

// Declared ahead because the act selection's base takes the mode as its template argument, while
// the mode in turn needs the complete act selection.
class SweepModeState;

/// A machine that a test may build and start from outside.
class OpenStateController : public StateController {
public:
    using StateController::AddState;
    using StateController::InitializeStates;
    using StateController::StartStateMachine;
    using StateController::StateController;
};

/// A mode's act selection that counts the steps of its sweep buttons and when they came.
class SweepActSelectionState : public BaseOperationGameplayState<SweepModeState> {
public:
    using BaseOperationGameplayState::BaseOperationGameplayState;

    // The same 1 is used to look the state up, to start the inner machine and to declare its
    // transition, so these must change together.
    int Type() const override { return 1; }

    // Hands out whatever a test has put in the field; until then it is null, which reads as no
    // navigation under way.
    NavigationData GetNavigationAdditionalData() override { return navigation; }

    // One entry per step in the order they came: '+' or '-' with the clock time of the call.
    std::vector<std::pair<char, double>> steps;
    /// What the navigation under way carries.
    NavigationData navigation;

protected:
    void LogEnterState() override {}
    void LogExitState() override {}
    void OnIncreaseSweepButtonClicked() override { steps.emplace_back('+', Clock::Time()); }
    void OnDecreaseSweepButtonClicked() override { steps.emplace_back('-', Clock::Time()); }
};

/// A mode's operations state whose machine holds the act selection and a place to leave to.
class SweepModeState : public BaseOperationMenuState {
public:
    explicit SweepModeState(const OperationMenuStateParam& param) : BaseOperationMenuState(param) {}

    int Type() const override { return OperationMenuStateTypeEnum::TacticalDrill->TypeIndex; }
    // Works only while the mode is entered, since the machine is made on entry and cleared on
    // exit. The cast relies on index 1 being the act selection.
    SweepActSelectionState& Acts() const {
        return static_cast<SweepActSelectionState&>(*machine->TryGetStateByIndex(1));
    }
    StateController& Machine() const { return *machine; }

protected:
    // The states and the transition between them are added before the machine is initialised, and
    // it is started last. Only the way from 1 to 2 is declared, which is the one the leaving test
    // takes.
    void OnEnterState() override {
        BaseOperationMenuState::OnEnterState();
        machine = MakeOwned<OpenStateController>(this);
        machine->AddState<SweepActSelectionState>(gameController, machine.Get());
        machine->AddState<Elsewhere>(machine.Get());
        machine->AddStateTransition(1, 2);
        machine->InitializeStates();
        machine->StartStateMachine(1);
    }
    // Undoes the entry in reverse: the inner machine is disposed and dropped before the base
    // leaves. The check lets an exit pass when there is no machine.
    void OnExitState() override {
        if (machine)
            machine->Dispose();
        machine = nullptr;
        BaseOperationMenuState::OnExitState();
    }

private:
    // Does nothing of its own; it gives the act selection somewhere to go. It may be named above
    // its declaration because member function bodies see the whole class.
    class Elsewhere : public BaseState {
    public:
        using BaseState::BaseState;
        int Type() const override { return 2; }
    };

    Owned<OpenStateController> machine;
};

class BaseGameplayStateTest : public BackendTest {
protected:
    // Starting the outer machine comes last because it enters the mode, which needs the signed-in
    // game handed over in the parameter.
    void SetUp() override {
        BackendTest::SetUp();
        SignIn();
        outer = MakeOwned<OpenStateController>();
        const OperationMenuStateParam param{&Game(), outer.Get(), nullptr};
        outer->AddState<SweepModeState>(param);
        outer->InitializeStates();
        outer->StartStateMachine(OperationMenuStateTypeEnum::TacticalDrill->TypeIndex);
    }
    // The states were given a pointer to the game, so their machine goes first, one frame runs,
    // and only then is the base fixture taken down.
    void TearDown() override {
        if (outer)
            outer->Dispose();
        outer = nullptr;
        Frame();
        BackendTest::TearDown();
    }
    SweepModeState& Mode() const {
        return static_cast<SweepModeState&>(
            *outer->TryGetStateByIndex(OperationMenuStateTypeEnum::TacticalDrill->TypeIndex));
    }
    SweepActSelectionState& Acts() const { return Mode().Acts(); }
    /// The times of the steps, from the first press.
    std::vector<double> Times(char direction, double start) const {
        // Rounding to a tenth absorbs the part of a frame by which a step comes late: 1.216
        // becomes 12.16, then 12, then 1.2, which equals the literal 1.2 exactly.
        std::vector<double> times;
        for (const auto& [step, time] : Acts().steps)
            if (step == direction)
                times.push_back(std::round((time - start) * 10) / 10);
        return times;
    }

    Owned<OpenStateController> outer;
};

TEST_F(BaseGameplayStateTest, AHeldSweepButtonStepsAtOnceThenAfterASecondThenEveryFifthOfASecond) {
    // Taken before the press, so that the immediate step reads as 0.
    const double start = Clock::Time();
    Acts().OnIncreaseSweepPointerDown();
    Acts().OnIncreaseSweepPointerDown(); // a second press while it runs starts nothing
    // Held for 1.5 seconds, the button steps at 0, 1.0, 1.2 and 1.4; the next step would be due at
    // 1.6, after the release. The further second shows that the release ended the run.
    Seconds(1.5);
    Acts().OnIncreaseSweepPointerUp();
    Seconds(1);
    EXPECT_EQ(Times('+', start), (std::vector<double>{0, 1.0, 1.2, 1.4}));
    EXPECT_FALSE(Acts().IsIncreaseRunning());

    Acts().steps.clear();
    Acts().OnDecreaseSweepPointerDown();
    Acts().OnDecreaseSweepPointerUp();
    // Two seconds outlast the one-second delay before the first repeat, so a run that survived the
    // release would show up here.
    Seconds(2);
    EXPECT_EQ(Acts().steps.size(), 1u) << "a tap is one step";
}

TEST_F(BaseGameplayStateTest, PressingOneButtonStopsTheOtherAndLeavingStopsBoth) {
    Acts().OnIncreaseSweepPointerDown();
    // Half a second is shorter than the delay before the first repeat, so the increase has made
    // just its immediate step.
    Seconds(0.5);
    Acts().OnDecreaseSweepPointerDown();
    EXPECT_FALSE(Acts().IsIncreaseRunning()) << "stopped before the first decrease";
    // The expected list is built from the first two entries themselves, so what this pins down is
    // that there are exactly two steps.
    EXPECT_EQ(Acts().steps, (std::vector<std::pair<char, double>>{Acts().steps[0], Acts().steps[1]}));
    EXPECT_EQ(Acts().steps[1].first, '-');
    // Long enough for the decrease to be repeating when the state is left. The button is still
    // down, so it is the leaving that must stop it.
    Seconds(1.5);
    const size_t held = Acts().steps.size();
    Mode().Machine().ChangeState(2);
    Seconds(1);
    EXPECT_EQ(Acts().steps.size(), held) << "a sub-state that is left steps no more";
    EXPECT_FALSE(Acts().IsDecreaseRunning());
}

TEST_F(BaseGameplayStateTest, TheBackRecordBringsTheActAndTheSquadScreensPlaceBackOnlyWithAnAct) {
    SweepActSelectionState& acts = Acts();
    const NavigationData back = acts.CreateNavigateBackAdditionalDataContainer();
    const auto squad = back->TryGetAdditionalDataValue<CachedSquadMenuStateModel>(acts.Name());
    ASSERT_TRUE(squad) << "kept under the state's name";
    EXPECT_FALSE(squad->SquadMenuType) << "no squad screen outside the lobby";
    EXPECT_EQ(squad->SquadCharacterSlotIndex, 0);

    EXPECT_FALSE(acts.TryGetNavigationData()) << "no navigation under way";
    // Each case gets its own copy of the back record, so adding the act to one leaves the other
    // without it.
    auto withoutAct = MakeShared<AdditionalDataContainer>(*back);
    acts.navigation = withoutAct;
    EXPECT_FALSE(acts.TryGetNavigationData()) << "a squad record without an act brings nothing back";

    auto withAct = MakeShared<AdditionalDataContainer>(*back);
    withAct->AdditionalData[StateNavigationAdditionalDataKeys::ACT_ID] = std::string("drill_01");
    acts.navigation = withAct;
    // The record joins two sources: the act comes from the entry added above, the slot from the
    // squad record already in the container.
    const auto record = acts.TryGetNavigationData();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->CurrentActID, "drill_01");
    EXPECT_EQ(record->SlotIndex, 0);
}

TEST_F(BaseGameplayStateTest, TheInventoryShortcutLeavesTheModeAndKeepsTheWayBackToTheOperationsState) {
    // Set to something other than None so that the reset made by the shortcut can be seen.
    Game().GetGameplayProgressionManager()->SetCurrentGameplayMode(GameplayModeEnum::Mission);
    const NavigationData back = Mode().CreateNavigateBackAdditionalDataContainer();
    const auto squad = back->TryGetAdditionalDataValue<CachedSquadMenuStateModel>(Mode().Name());
    ASSERT_TRUE(squad);
    EXPECT_FALSE(squad->SquadMenuType);
    EXPECT_EQ(squad->CadetsMenuSelectedCharacterId, "");

    // Without a lobby there is no loading screen to show and the navigation itself has no road to take.
    AllowError("LoadingCanvas is null");
    AllowError("no route has been generated, can not go to state[InventoryMenuState]");
    Mode().OnNavigateToInventory(nullptr);
    EXPECT_EQ(Game().GetGameplayProgressionManager()->CurrentGameplayMode(), GameplayModeEnum::None);
    // The entry is filed under the state being opened, and its destination is the state to come
    // back to.
    const auto saved = Game().GetSaveNavigationDataManager()->TryPopStackData("InventoryMenuState");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->DestinationStateName, Mode().Name());
}

} // namespace
} // namespace pellinor
