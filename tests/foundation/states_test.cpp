/*
 * Drives a state machine, the navigation between its states, the store of ways back, a loading
 * cover and a stack of contexts. The fixture wires four states to one controller, declares the
 * transitions between them and generates the navigation route from the lobby. Tests change state
 * or navigate, let frames run where a routine needs them, and compare a text trace of the events
 * heard. The last ones bring in a context manager and check what the objects that follow it do.
 */
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/navigation/base_state_with_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/state/loading_state_controllers.h"
#include "game/foundation/state/state_context.h"
#include "support/engine/assets_dir.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

// A state whose key and name come from the test. It records what reaches it, and onEnter and
// knowsRoutes let a test steer it.
class TestState : public BaseStateWithNavigation, public IStateTraversal {
public:
    TestState(IStateHandler* handler, int key, std::string stateName)
        : BaseStateWithNavigation(handler), type(key), name(std::move(stateName)) {}

    int Type() const override { return type; }
    const std::string& Name() const override { return name; }
    std::string AnalyticScreenName() const override { return name; }
    // Yielding first keeps a navigation pending for at least a frame, in which another call can
    // overtake it. The route must lie below this state, as the child index found is used directly.
    // With knowsRoutes false the routine ends without using the callback, so the navigation stops
    // here.
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override {
        co_await NextFrame();
        if (knowsRoutes)
            StateNavigationHelper::ChangeStateAndContinue(
                &Controller(), *StateNavigationIndex::TryGetChildIndex(name, route), callback);
    }

    void PhysicsUpdate() override { ++physicsSteps; }

    Callback<> onEnter;
    std::optional<std::string> actId;
    bool knowsRoutes = true;
    int physicsSteps = 0;

private:
    void OnEnterState() override {
        // The base hook has to finish first, since onEnter may change the state again before it
        // returns.
        BaseStateWithNavigation::OnEnterState();
        onEnter();
    }
    void ApplySaveNavigationData(const AdditionalDataContainer& data) override {
        // Stays empty when the data has no such key.
        actId = data.TryGetAdditionalDataValue<std::string>("actID");
    }

    int type;
    std::string name;
};

// Plays three parts at once: the controller under test, the source of its own preload progress and
// the reporter that collects screen visits.
class TestController : public BasePreloadStateController<>, public IPreloadProgress, public IScreenVisitReporter {
public:
    // Pointing the progress at the controller itself lets isLoaded alone decide when a preload is
    // done.
    TestController() { preloadVisualizer = this; }

    using StateController::StartStateMachine;
    // The fixture holds on to the returned references, so a state has to stay at its address while
    // further ones are added.
    TestState& Add(int type, std::string name) { return AddState<TestState>(this, type, std::move(name)); }
    bool IsPreloadDone() const override { return isLoaded; }
    void ReportScreenVisit(const std::string& screenName) override { visits.push_back(screenName); }

    // True only until a preload begins. Preload and UnPreload both clear it, and a test sets it
    // again to let the controller go on.
    bool isLoaded = true;
    std::vector<std::string> visits;

private:
    void Preload(const PreloadParams&) override { isLoaded = false; }
    void UnPreload(const PreloadParams&) override { isLoaded = false; }
};

/// Writes down what the context stack asks of it.
class ContextRecorder : public BaseStateContextObject {
public:
    // In the order of the calls, with repeats kept.
    std::vector<ContextBehaviorEnum> asked;

private:
    void HandleBehavior(ContextBehaviorEnum behavior) override { asked.push_back(behavior); }
};
// Registered so that markup can create the component by its name.
REGISTER_COMPONENT(ContextRecorder);

class States : public EngineTest {
protected:
    States() {
        // Declares twelve transitions, among them those from a state to itself. 13 is a source but
        // not a target, so nothing leads back to the lobby. The condition reads isAllowed at the
        // time of the change, which lets a test forbid changes later on.
        for (const int from : {13, 0, 1, 3}) {
            for (const int to : {0, 1, 3})
                controller.AddStateTransition(from, to, [this] { return isAllowed; });
        }
        // The states already exist here, because member initializers run before the constructor's
        // body.
        navigation.GenerateNavigationRoute(&lobby);
        navigation.EventNavigationEnd.Add(&listener, [this](bool isReached, const std::string& name) {
            trace.push_back(fmt::format("{} {}", isReached, name));
        });
    }

    // Takes the entries out, so each expectation covers only what happened since the one before.
    std::string TakeTrace() { return Join(std::exchange(trace, {}), ", "); }

    // Members are built in this order and destroyed in reverse. The services therefore exist
    // before the controller and outlive it, and the controller exists before the four references
    // whose initializers call Add on it.
    GameEventServiceManager events;
    StateNavigationManager navigation;
    SaveNavigationDataManager backData;
    TestController controller;
    TestState& lobby = controller.Add(13, "LobbyState");
    TestState& menu = controller.Add(0, "MainMenuState");
    TestState& shop = controller.Add(1, "ShopMenuState");
    TestState& arenaTab = controller.Add(3, "ShopArenaState");
    bool isAllowed = true;
    std::vector<std::string> trace;
};

TEST_F(States, ANestedChangeEndsBeforeTheOuterStartedHook) {
    // Started before the listeners are added, so entering 13 does not show up in the trace.
    controller.StartStateMachine(13);
    const auto record = [this](Event<BaseState&>& event, std::string label) {
        event.Add(&listener,
                  [this, label](BaseState& state) { trace.push_back(fmt::format("{} {}", label, state.Type())); });
    };
    record(controller.OnStarting, "starting");
    record(controller.OnStarted, "started");
    record(controller.OnEnding, "ending");
    record(controller.OnEnded, "ended");
    GameEvents::TryGetModule("tutorial/module")->AddListener("gameState/verify-can-start", &listener, [this] {
        trace.emplace_back("verify");
    });
    // The change to 1 is made from inside the menu's enter hook, while the change to 0 is still
    // under way.
    menu.onEnter = Bind(&listener, [this] { controller.ChangeState(1); });

    // The inner change runs from ending 0 to started 1 inside the outer one. "started 0" therefore
    // comes last, when the current state is already 1, so a started listener must not take its
    // argument for the current state.
    EXPECT_TRUE(controller.ChangeState(0));
    EXPECT_EQ(TakeTrace(),
              "ending 13, ended 13, verify, starting 0, ending 0, ended 0, verify, starting 1, started 1, started 0");

    // The current state is 1. Changing to 1 is refused although that transition is declared, 13
    // has no transition leading to it, and 99 is no state at all.
    for (const int refused : {1, 13, 99})
        EXPECT_FALSE(controller.ChangeState(refused));
    ExpectError("StateController doesn't contain state:99");
    EXPECT_FALSE(controller.TryGetStateByIndex(99));
    // The transition from 1 to 3 is declared, so only the condition can refuse it.
    isAllowed = false;
    EXPECT_FALSE(controller.ChangeState(3));
    // The fixture has already declared this pair, and a second declaration throws.
    EXPECT_THROW(controller.AddStateTransition(0, 1), std::logic_error);
    controller.Dispose();
    // The second call must do nothing; the trace shows a single ending.
    controller.Dispose();
    EXPECT_EQ(TakeTrace(), "ending 1, ended 1");
}

TEST_F(States, AStatesStartedCallbackIsReplacedNotAddedAndPhysicsReachesOnlyTheCurrentState) {
    controller.StartStateMachine(13);
    controller.AddStateStartedHandler(1, Bind(&listener, [this] { trace.emplace_back("first"); }));
    // Takes the place of the handler above, so "first" never reaches the trace.
    controller.AddStateStartedHandler(1, Bind(&listener, [this] { trace.emplace_back("shop started"); }));
    controller.OnStarted.Add(&listener,
                             [this](BaseState& state) { trace.push_back(fmt::format("started {}", state.Type())); });
    EXPECT_TRUE(controller.ChangeState(0));
    EXPECT_TRUE(controller.ChangeState(1));
    EXPECT_EQ(TakeTrace(), "started 0, shop started, started 1") << "the callback runs as the state starts";

    // Two updates give the shop two steps and leave the menu, which was the current state before
    // it, at none.
    controller.UpdatePhysics();
    controller.UpdatePhysics();
    EXPECT_EQ(shop.physicsSteps, 2);
    EXPECT_EQ(menu.physicsSteps, 0);
    controller.Dispose();
}

TEST_F(States, ThePreloadComesFirstAndSurvivesAFailingListener) {
    ExpectError("exception while invoking the event: boom");
    controller.EventPreloadDone.Add(&listener, [] { throw std::runtime_error("boom"); });
    // Initialize begins a preload, which clears isLoaded. The two frames after it show that no
    // state is entered until the flag is set again.
    controller.Initialize({.InitialStateIndex = 3});
    Frames(2);
    EXPECT_FALSE(controller.CurrentState());
    controller.isLoaded = true;
    // The listener throws in this frame; the exception is logged as an error, and state 3 is
    // entered all the same.
    Frame();
    EXPECT_TRUE(controller.IsCurrentState(3));

    // The second controller is told not to enter its state by itself. EnterInitialState is refused
    // before Initialize, works once after the preload, and is refused again when a state is
    // already running.
    TestController waiting;
    waiting.Add(1, "ShopMenuState");
    ExpectError("Cannot enter initial state because the controller is not initialized yet.");
    waiting.EnterInitialState();
    waiting.Initialize({.IsEnterStateAfterPreloaded = false, .InitialStateIndex = 1});
    waiting.isLoaded = true;
    Frames(2);
    EXPECT_FALSE(waiting.CurrentState()) << "it waits to be told";
    waiting.EnterInitialState();
    EXPECT_TRUE(waiting.IsCurrentState(1));
    ExpectError("Cannot enter initial state because the state machine is already initialized.");
    waiting.EnterInitialState();
}

TEST_F(States, NavigationWalksDownAndTheBackButtonRestoresTheScreenLeft) {
    controller.StartStateMachine(13);
    // Makes the controller the reporter that navigation finds in the shared context, which is how
    // visits gets its entries.
    SharedContext::Add<IScreenVisitReporter>(&controller);
    const auto model = NavigationPathHelper::GetModelForMainStory("ShopArenaState", "MainMenuState", {}, "act_2");
    // Stores the way back under the target's name before going there. Each step down waits a frame
    // in GetNavigationProcess, so five frames leave room for the whole walk.
    StateNavigationHelper::NavigateWithPushData(model.TargetStateName, model.OwnerStateName, model.AdditionalData);
    Frames(5);
    // Going back uses up the stored entry and hands its data to the owner state, which is how the
    // menu comes to have act_2.
    arenaTab.NavigateBack();
    Frames(5);

    EXPECT_EQ(TakeTrace(), "true ShopArenaState, true MainMenuState");
    EXPECT_EQ(Join(controller.visits, " "), "ShopArenaState MainMenuState");
    EXPECT_EQ(menu.actId, "act_2");
    EXPECT_FALSE(backData.HasStackData("ShopArenaState"));
}

TEST_F(States, ANavigationEndsOnceUnlessItIsOvertaken) {
    controller.StartStateMachine(13);
    // An unknown target ends the navigation at once, without a frame, and names the state it
    // stopped in.
    ExpectError("[StateNavigationManager].Continue : not found route to state[Nowhere]");
    navigation.Navigate("Nowhere");
    EXPECT_EQ(TakeTrace(), "false LobbyState");

    // Three requests give one ending: the override replaces the first, and the plain Navigate
    // after it is ignored because a navigation is still running.
    navigation.Navigate("ShopArenaState");
    navigation.OverrideNavigate("MainMenuState");
    navigation.Navigate("ShopMenuState");
    Frames(5);
    EXPECT_EQ(TakeTrace(), "true MainMenuState");

    navigation.Navigate("ShopArenaState");
    // A restart drops the pending navigation without an end event, so a listener cannot count on
    // hearing one for each start.
    navigation.OnRestart();
    Frames(5);
    EXPECT_EQ(TakeTrace(), "");

    // The walk gets as far as the shop, whose routine ends without continuing. That must be
    // reported as not reached, and the manager must be free for the next request.
    shop.knowsRoutes = false;
    navigation.Navigate("ShopArenaState");
    Frames(5);
    EXPECT_EQ(TakeTrace(), "false ShopMenuState");
    EXPECT_FALSE(navigation.IsNavigating());
}

TEST_F(States, ANavigationWithoutARouteIsRefused) {
    // Drops the route generated by the fixture. The refusal comes before the start event, which is
    // why the trace stays empty.
    navigation.Dispose();
    ExpectError("[StateNavigationManager].Navigate : no route has been generated, can not go to state[ShopMenuState]");
    navigation.EventNavigationStart.Add(&listener, [this](const std::string& name) { trace.push_back(name); });
    navigation.Navigate("ShopMenuState");
    EXPECT_FALSE(navigation.IsNavigating());
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(States, OnlyAnActiveNavigatorSuppliesBackDataAndOnlyOnce) {
    struct Recruitment : TestState, IBacktrackNavigator {
        using TestState::TestState;
        std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& target) override {
            return NavigationPathHelper::GetModelForRecruitment(target, "c1");
        }
    } recruitment(&controller, 6, "RecruitmentMainState");
    // Both states are entered directly, not through the controller, so this one is still active
    // when the menu is entered.
    recruitment.EnterState();
    menu.EnterState();
    backData.FetchBacktrackData("ShopMenuState");
    // The second fetch must not store a second entry. Only one is popped below, so a leftover
    // would make the last expectation fail.
    backData.FetchBacktrackData("ShopMenuState");
    EXPECT_EQ(backData.TryPopStackData("ShopMenuState").value().DestinationStateName, "RecruitmentMainState");

    // Registers once more while the state is active; leaving the state must still take the
    // navigator out, so the next fetch finds no one to ask.
    recruitment.RegisterNavigationHandler();
    recruitment.ExitState();
    backData.FetchBacktrackData("ShopMenuState");
    EXPECT_FALSE(backData.HasStackData("ShopMenuState"));
}

TEST_F(States, AForcedLoadingScreenIsUsedUpOnlyWhenAsked) {
    struct Cover : Object, ILoadingTransition {
        void ShowLoadingTransition() override { isShown = true; }
        void HideLoadingTransition() override { isShown = false; }
        void Dispose() override { isShown = false; }
        bool isShown = false;
    };
    auto owned = MakeOwned<Cover>();
    // Taken before the move, so the cover can still be observed once the controller owns it.
    const Ref<Cover> cover = owned;
    BaseStateControllerWithLoading loading(nullptr, std::move(owned));
    loading.SetForceShowLoadingOnEnterState(true);
    // With false the call reports the forced screen and leaves the request standing, so the next
    // call succeeds as well. With true it uses the request up, and the third call returns false.
    EXPECT_TRUE(loading.TryForceShowLoadingOnEnterState(false));
    EXPECT_TRUE(loading.TryForceShowLoadingOnEnterState(true));
    EXPECT_TRUE(cover->isShown);
    loading.HideLoading();
    EXPECT_FALSE(loading.TryForceShowLoadingOnEnterState(true));
    EXPECT_FALSE(cover->isShown);
}

// Every key of an expedition's return is entered, even one whose value is absent.
TEST(NavigationPathHelper, AnExpeditionsWayBackCarriesItsChapterActAndDifficulty) {
    // The empty braces are the act. Its key is entered all the same, so a reader has to check the
    // value and not just the key.
    const SaveNavigationDataModel model =
        NavigationPathHelper::GetModelForExpedition("SquadMenuState", "ExpeditionState", "exped_01", {}, 2);
    EXPECT_EQ(std::tuple(model.TargetStateName, model.OwnerStateName), std::tuple("SquadMenuState", "ExpeditionState"));
    ASSERT_TRUE(model.AdditionalData);
    EXPECT_EQ(model.AdditionalData->AdditionalData.Keys(),
              (std::vector<std::string>{"chapterID", "actID", "difficulty"}));
    EXPECT_EQ(model.AdditionalData->TryGetAdditionalDataValue<std::string>("chapterID"), "exped_01");
    EXPECT_FALSE(model.AdditionalData->TryGetAdditionalDataValue<std::string>("actID"));
    EXPECT_EQ(model.AdditionalData->TryGetAdditionalDataValue<int>("difficulty"), 2);
}

TEST_F(States, AnUndeclaredGameEventIsRefused) {
    // An event missing from the module's keys is logged and dropped; raising it does not throw.
    ExpectError("(id = squad/module) | RaiseEvent: Module has no event for id squad/auto-formation-button-clicked.");
    BaseGameEventServiceModule& squad = *GameEvents::TryGetModule("squad/module");
    squad.RaiseEvent(GameEventKeys::Squad::AUTO_FORMATION_BUTTON_CLICKED);
    EXPECT_TRUE(Contains(squad.EventKeys(), std::string_view(GameEventKeys::Squad::DISPLAY_PANEL_SHOWED)));
    EXPECT_FALSE(Contains(squad.EventKeys(), std::string_view(GameEventKeys::Squad::AUTO_FORMATION_BUTTON_CLICKED)));
}

TEST_F(States, SceneObjectsFollowTheContextStack) {
    // The folder has to be mounted before its prefab can be found by name; that prefab brings the
    // context manager which Require returns.
    AssetLibrary::MountFolder(AssetsDir() / "packaged/foundation");
    Instantiate("FoundationServices");
    const Ref<SceneObject> holder = Build(
        R"(<object><GenericStateContextObject behaviorTemplateType="LobbyAndExplorationFocus" sceneObjects="target"/><object id="target"/></object>)");
    const auto target = holder->FindById("target");
    const auto follower = holder->GetComponent<BaseStateContextObject>();
    auto& contexts = Require<StateContextManager>();
    // The component starts in this frame and turns its target off, as no context is active. The
    // later changes take effect at once, without another frame.
    Frame();
    EXPECT_FALSE(target->IsActiveSelf());
    EXPECT_EQ(follower->SelfActiveContext(), StateContextEnum::None);
    contexts.EnterContext(StateContextEnum::Lobby);
    EXPECT_TRUE(target->IsActiveSelf());
    EXPECT_EQ(follower->SelfActiveContext(), StateContextEnum::Lobby);
    // With Lobby, Member and Squad on the stack, leaving Squad still has Member above Lobby, so
    // the target stays off. Only leaving Member brings Lobby back to the top.
    contexts.EnterContext(StateContextEnum::Member);
    contexts.EnterContext(StateContextEnum::Squad);
    contexts.ExitContext(StateContextEnum::Squad);
    EXPECT_FALSE(target->IsActiveSelf());
    contexts.ExitContext(StateContextEnum::Member);
    EXPECT_TRUE(target->IsActiveSelf());
    EXPECT_EQ(follower->SelfActiveContext(), StateContextEnum::Lobby);
}

// The stack takes a context twice and leaves the rest as it was: nothing for None, nothing for a context that is not
// there, and one exit takes away the last of two.
TEST_F(States, TheContextStackKeepsADuplicateAndIgnoresWhatItCannotExit) {
    AssetLibrary::MountFolder(AssetsDir() / "packaged/foundation");
    Instantiate("FoundationServices");
    auto& contexts = Require<StateContextManager>();
    std::vector<std::string> heard;
    // The entries without a dash are contexts entered; those with one are contexts left, followed
    // by whether the context was on top.
    contexts.EventContextEntered.Add(&listener, [&](StateContextEnum context) { heard.push_back(EnumName(context)); });
    contexts.EventContextExited.Add(&listener, [&](StateContextEnum context, bool wasTop) {
        heard.push_back(fmt::format("-{} {}", EnumName(context), wasTop));
    });
    contexts.EnterContext(StateContextEnum::None);
    contexts.ExitContext(StateContextEnum::None);
    ExpectError("StateContextManager: ExitContext: The game context <Squad> doesn't exist in the list");
    contexts.ExitContext(StateContextEnum::Squad);
    ExpectError("StateContextManager: EnterContext: The <Lobby> context already active, the duplicate context will be "
                "add to the list");
    // The second entry is reported as an error and added even so, making two on the stack. The
    // exit then removes one and leaves one.
    contexts.EnterContext(StateContextEnum::Lobby);
    contexts.EnterContext(StateContextEnum::Lobby);
    contexts.ExitContext(StateContextEnum::Lobby);
    EXPECT_EQ(Join(heard, ", "), "Lobby, Lobby, -Lobby true");
    EXPECT_EQ(contexts.ActiveContexts(), std::vector{StateContextEnum::Lobby});
}

// An object with a row for the context that leaves the top first goes out of it, then follows the context below.
TEST_F(States, AnObjectWhoseContextLeavesGoesOutOfItThenFollowsTheOneBelow) {
    // Squad's row answers None on leaving while the other answers are Enable, so the step out of
    // Squad stands out in the recorded list.
    Mount(R"(<StateContextBehaviorTemplate address="SquadOverLobby" templateType="SquadFocus"
                 defaultOutOfContextBehavior="Disable">
               <behaviors context="Lobby" topContextBehavior="Enable" lowerContextBehavior="Disable"
                          outOfContextBehavior="Disable"/>
               <behaviors context="Squad" topContextBehavior="Enable" lowerContextBehavior="Enable"
                          outOfContextBehavior="None"/>
             </StateContextBehaviorTemplate>)");
    Build(R"(<object><StateContextManager behaviorTemplates="SquadOverLobby"/></object>)");
    auto& contexts = Require<StateContextManager>();
    contexts.EnterContext(StateContextEnum::Lobby);
    // Created after Lobby was entered, so it has to pick up the context already on top when it
    // starts, not wait for the next change.
    const auto recorder = Build(R"(<object><ContextRecorder behaviorTemplateType="SquadFocus"/></object>)")
                              ->GetComponent<ContextRecorder>();
    Frame();
    contexts.EnterContext(StateContextEnum::Squad);
    EXPECT_EQ(recorder->SelfActiveContext(), StateContextEnum::Squad);
    contexts.ExitContext(StateContextEnum::Squad);
    using enum ContextBehaviorEnum;
    // None is passed to HandleBehavior like the other behaviours, so it takes up an entry of its
    // own.
    EXPECT_EQ(recorder->asked, (std::vector{Enable, Enable, None, Enable}))
        << "Lobby on top at the start, Squad on top, out of Squad, Lobby on top again";
    EXPECT_EQ(recorder->SelfActiveContext(), StateContextEnum::Lobby);
}

} // namespace
} // namespace pellinor
