#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "engine/ui/slider.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/app/states/remote_content_states.h"
#include "game/app/visualizers/loading_screen_visualizers.h"
#include "game/app/visualizers/welcome_screen_visualizer.h"
#include "game/app/widgets/ui_error_popup.h"
#include "game/app/widgets/ui_loading_canvas.h"
#include "game/app/widgets/ui_login_canvas.h"
#include "game/app/widgets/ui_splash_screen_canvas.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/error_code_data.h"
#include "game/foundation/shared_context.h"
#include "support/engine/engine_test.h"
#include "support/journey.h"

namespace pellinor {
namespace {

constexpr int64_t MIB = 1024 * 1024;

// The offer rounds up and the progress rounds down, so 150.5 MiB is offered as 151 and counted up to 150 of 150.
TEST(RemoteContentSizes, TheOfferRoundsUpAndTheProgressDown) {
    struct Row {
        int64_t bytes;
        int offered;
        int progressTotal;
        int analytics;
    };
    for (const Row& row :
         {Row{1, 1, 0, 0}, Row{MIB, 1, 1, 0}, Row{MIB + 1, 2, 1, 0}, Row{150 * MIB + MIB / 2, 151, 150, 1},
          Row{99 * MIB, 99, 99, 0}, Row{250 * MIB, 250, 250, 2}}) {
        SCOPED_TRACE(row.bytes);
        EXPECT_EQ(RemoteContentSizes::OfferedMegabytes(row.bytes), row.offered);
        EXPECT_EQ(RemoteContentSizes::ProgressMegabytes(row.bytes, 1).second, row.progressTotal);
        EXPECT_EQ(RemoteContentSizes::AnalyticsValue(row.bytes), row.analytics);
    }
    EXPECT_EQ(RemoteContentSizes::ProgressMegabytes(150 * MIB + MIB / 2, 0.5f), std::make_pair(75, 150));
}

using DownloadAssetPanel = EngineTest;

// Each kind of download names its own texts; a kind that the panel does not know gets none rather than another's,
// and is reported as an error.
TEST_F(DownloadAssetPanel, EachKindOfDownloadHasItsOwnTexts) {
    using Type = WelcomeScreenVisualizer::DownloadMessageType;
    const auto gameData = WelcomeScreenVisualizer::CreateUIDownloadAssetPanelModel(false, "12", Type::GameDataAsset);
    EXPECT_EQ(gameData.DefaultTextKey, "authentication-process/game-data-download/download/default-text");
    EXPECT_EQ(gameData.DownloadSizeString, "12");
    EXPECT_FALSE(gameData.IsEnoughDiskSpace);
    const auto content = WelcomeScreenVisualizer::CreateUIDownloadAssetPanelModel(true, "3", Type::ContentAsset);
    EXPECT_EQ(content.DescriptionTextKey, "authentication-process/content-download/download/connection-suggestion");
    ExpectError("[WelcomeScreenVisualizer] CreateUIDownloadAssetPanelModel : Invalid download message type '7'");
    const auto unknown = WelcomeScreenVisualizer::CreateUIDownloadAssetPanelModel(true, "3", static_cast<Type>(7));
    EXPECT_EQ(unknown.DefaultTextKey, "");
    EXPECT_EQ(unknown.DescriptionTextKey, "");
}

TEST(SlideShowVisualizer, EveryCycleStartsWithTheFirstSlideAndShufflesTheRest) {
    for (int seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        std::vector<std::string> names{"01", "02", "03", "04"};
        SlideShowVisualizer::Shuffle(names, SlideShowVisualizer::START_SHUFFLE_INDEX);
        EXPECT_EQ(names.front(), "01");
        std::vector<std::string> sorted = names;
        std::ranges::sort(sorted);
        EXPECT_EQ(sorted, (std::vector<std::string>{"01", "02", "03", "04"}));
    }
    std::vector<std::string> one{"01"};
    SlideShowVisualizer::Shuffle(one, SlideShowVisualizer::START_SHUFFLE_INDEX);
    EXPECT_EQ(one, std::vector<std::string>{"01"});
}

using SplashScreenCanvas = EngineTest;

// The page's own animation may say that the logos are over and take the canvas away.
TEST_F(SplashScreenCanvas, ItsAnimationEndsTheLogosAndRemovesTheCanvas) {
    Mount(R"(<AnimatorController address="Logos"><state name="Show" length="0.5">
               <event at="0.1" call="SplashScreenCompleted"/><event at="0.3" call="DestroySplashScreenCanvas"/>
             </state></AnimatorController>)");
    const Ref<SceneObject> canvas = Build(R"(<canvas><Animator controller="Logos"/>
        <UISplashScreenCanvas sprites="" icon="icon"/><image id="icon"/></canvas>)");
    int completed = 0;
    canvas->GetComponent<UISplashScreenCanvas>()->EventSplashScreenCompleted.Add(&listener, [&] { ++completed; });
    Seconds(0.2);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(canvas.IsLive());
    Seconds(0.2);
    EXPECT_FALSE(canvas.IsLive());
    EXPECT_EQ(completed, 1);
}

/// The game started as far as the title screen, with the language and terms settled.
class StartUpTest : public Journey {
protected:
    void SetUp() override {
        Service<Preferences>().SetString("language", "EN");
        Service<Preferences>().SetInt("eula", 1);
        StartGame();
    }
    GameStateController& Machine() { return *Require<GameController>().GetStateController(); }
    bool IsIn(GameStateType::Id state) {
        const auto game = SharedContext::Get<GameController>();
        return game && game->GetStateController()->IsCurrentState(state);
    }
    void WaitForState(GameStateType::Id state) {
        WaitUntil([&] { return IsIn(state); }, "the state", 60);
    }
    ErrorMessageController& Errors() { return *Require<GameController>().GetErrorMessageController(); }
    UIErrorPopup& Popup() { return Require<UIErrorPopup>(); }
    std::string CodeShown() {
        const ErrorMessageDetails* shown = Popup().CurrentDisplayMessage();
        return shown && shown->ErrorCodeInfo ? shown->ErrorCodeInfo->ErrorCode : "";
    }
};

TEST_F(StartUpTest, ARestartGoesThroughRestartToTheFetchOrTheErrorStateAndNotOutOfError) {
    WaitForState(GameStateType::StartLoadingRemote);
    std::vector<int> entered;
    Machine().OnStarting.Add(Bind(&listener, [&](BaseState& state) { entered.push_back(state.Type()); }));

    Machine().GoToRestartState(false);
    EXPECT_EQ(entered, (std::vector<int>{GameStateType::Restart, GameStateType::FetchConfig}));
    WaitForState(GameStateType::StartLoadingRemote);

    entered.clear();
    Require<GameController>().GoToErrorState();
    EXPECT_EQ(entered, (std::vector<int>{GameStateType::Restart, GameStateType::Error}));
    Require<GameController>().RestartGame(true, false, false);
    EXPECT_TRUE(IsIn(GameStateType::Error)) << "Error has no way out";
    EXPECT_EQ(&Machine().GetLoadingVisualizer(), &Machine().GetLoadingVisualizer());
}

// Each state that has a scene loads it under its name, singly or beside the others, as 2D or 3D.
TEST_F(StartUpTest, EachSceneStateLoadsItsSceneInItsMode) {
    using enum SceneLoadMode;
    const struct {
        GameStateType::Id state;
        std::string scene;
        SceneLoadMode mode;
        bool is3D;
    } CASES[] = {{GameStateType::Error, "Error", Single, false},
                 {GameStateType::FetchConfig, "Welcome", Single, false},
                 {GameStateType::Tutorial, "Gameplay", Single, true},
                 {GameStateType::WaitingRemoteContent, "Welcome", Single, false},
                 {GameStateType::GamePlaying, "Gameplay", Single, true},
                 {GameStateType::Lobby, "LobbyTemp", Single, false},
                 {GameStateType::Exploration, "AcademyZoneTemp", Single, true},
                 {GameStateType::Opening, "Opening", Single, false},
                 {GameStateType::SettingBenchmark, "SettingBenchmark", Additive, false}};
    WaitForState(GameStateType::StartLoadingRemote);
    for (const auto& each : CASES) {
        SCOPED_TRACE(each.scene);
        const auto* state = dynamic_cast<const BaseLoadSceneGameState*>(Machine().TryGetStateByIndex(each.state).Get());
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->SceneName(), each.scene);
        EXPECT_EQ(state->LoadSceneMode(), each.mode);
        EXPECT_EQ(state->Is3DScene(), each.is3D);
    }
}

// Pre-restart handlers see the game as it was; the data is cleared with the account flag as given; post-restart
// handlers come after the machine has been through Restart.
TEST_F(StartUpTest, ARestartTellsItsHandlersBeforeClearingAndAfterTheMachineHasRestarted) {
    WaitForState(GameStateType::StartLoadingRemote);
    GameController& game = Require<GameController>();
    std::vector<std::string> steps;
    game.EventPreRestart.Add(Bind(&listener, [&] {
        steps.push_back(IsIn(GameStateType::StartLoadingRemote) ? "pre, still loading" : "pre, elsewhere");
    }));
    game.GetUserDataManager()->EventUserCleared.Add(Bind(&listener, [&](bool isAccountChanged) {
        steps.push_back(isAccountChanged ? "cleared, new account" : "cleared");
    }));
    Machine().OnStarting.Add(Bind(&listener, [&](BaseState& state) {
        if (state.Type() == GameStateType::Restart)
            steps.push_back("restart state");
    }));
    game.EventPostRestart.Add(Bind(&listener, [&] { steps.push_back("post"); }));

    game.RestartGame(true, true, false);
    EXPECT_EQ(steps, (std::vector<std::string>{"pre, still loading", "cleared, new account", "restart state", "post"}));
    EXPECT_FALSE(game.IsRemoteAssetReady());
    WaitForState(GameStateType::StartLoadingRemote);
}

TEST_F(StartUpTest, TheLoadingIllustrationChangesEveryTime) {
    WaitForState(GameStateType::StartLoadingRemote);
    auto& image = dynamic_cast<LoadingImageVisualizer&>(Require<ILoadingImage>());
    int previous = image.CachedLoadingImageNumber();
    for (int change = 0; change < 12; ++change) {
        image.ChangeLoadingImage();
        EXPECT_NE(image.CachedLoadingImageNumber(), previous);
        EXPECT_GE(image.CachedLoadingImageNumber(), LoadingImageVisualizer::FIRST_LOADING_IMAGE_NUMBER);
        EXPECT_LE(image.CachedLoadingImageNumber(), LoadingImageVisualizer::LAST_LOADING_IMAGE_NUMBER);
        previous = image.CachedLoadingImageNumber();
    }
}

// The slides show one at a time: each cycle opens with the first and shows the other three once, so no slide comes
// twice in a row. A slide asked for before all have loaded is told in the log and the cycle still moves on.
TEST_F(StartUpTest, TheSlideShowOpensEachCycleWithTheFirstSlideAndNeverShowsOneTwiceInARow) {
    WaitForState(GameStateType::StartLoadingRemote);
    const Ref<SceneObject> holder = SceneObject::Create("slides");
    SlideShowVisualizer slides(holder->GetTransform());
    const auto shown = [&] {
        std::vector<std::string> names;
        for (Transform* child : holder->GetTransform()->Children()) {
            if (child->GetSceneObject()->IsActiveSelf())
                names.push_back(child->GetSceneObject()->Name());
        }
        return names;
    };
    ExpectError("SlideShowLoader is not fully loaded yet. The object will not be shown properly.");
    slides.ShowNextSlide();
    EXPECT_EQ(CountLogged("SlideShowLoader is not fully loaded yet"), 1);
    WaitUntil([&] { return slides.IsFullyLoaded(); }, "the slides to load");
    EXPECT_EQ(holder->GetTransform()->ChildCount(), 4);
    EXPECT_TRUE(shown().empty()) << "each slide comes hidden";

    std::vector<std::string> order;
    for (int slide = 0; slide < 11; ++slide) {
        slides.ShowNextSlide();
        ASSERT_EQ(shown().size(), 1u) << slide;
        order.push_back(shown().front());
    }
    EXPECT_EQ(CountLogged("SlideShowLoader is not fully loaded yet"), 1);
    // The first call took the first slide of the first cycle, so the cycles here begin at the calls 3 and 7.
    for (const size_t start : {3u, 7u}) {
        EXPECT_EQ(order[start], "PrewarmLoadingImage-01") << start;
        std::vector<std::string> cycle(order.begin() + start, order.begin() + start + 4);
        std::ranges::sort(cycle);
        EXPECT_EQ(cycle, (std::vector<std::string>{"PrewarmLoadingImage-01", "PrewarmLoadingImage-02",
                                                   "PrewarmLoadingImage-03", "PrewarmLoadingImage-04"}));
    }
    for (size_t slide = 1; slide < order.size(); ++slide)
        EXPECT_NE(order[slide], order[slide - 1]) << slide;
    slides.Dispose();
    Frames(2);
    EXPECT_EQ(holder->GetTransform()->ChildCount(), 0) << "the slides are let go";
}

// A second holder of the loading canvas gets the one that is shown, and letting go of it leaves that one up.
TEST_F(StartUpTest, TheLoadingCanvasIsSharedAndTheTitlePopupsOpenAndCloseOnDemand) {
    WaitForState(GameStateType::StartLoadingRemote);
    LoadingScreenLoader second;
    second.LoadLoadingScreen();
    WaitUntil([&] { return second.IsLoadDone(); }, "the loading canvas");
    EXPECT_TRUE(second.HasLoadingCanvas());
    second.Dispose();
    UILoadingCanvas& loading = Require<UILoadingCanvas>();

    loading.ShowLoadingSizePopup("12");
    EXPECT_TRUE(IsVisible("loadingSizePopup"));
    loading.HideLoadingSizePopup();
    EXPECT_FALSE(IsVisible("loadingSizePopup"));

    UILoginCanvas& login = Require<UILoginCanvas>();
    login.ShowServerListPopup();
    WaitFor("serverListPanel");
    login.HideServerListPopup();
    WaitUntilGone("serverListPanel");
}

// The cover plays its hide once however often it is asked to go, and comes back only after it has gone; while the
// layers are held still, the bar still moves, and a layer switched off starts with an empty bar.
TEST_F(StartUpTest, TheCoverHidesOnceAndHeldLayersKeepStillWhileTheBarMoves) {
    WaitForState(GameStateType::StartLoadingRemote);
    UILoadingCanvas& loading = Require<UILoadingCanvas>();
    ASSERT_FALSE(IsVisible("loadingScreenTransitionPanel"));
    loading.EnableLoadingTransitionScreen();
    EXPECT_FALSE(loading.IsMenuPanelShowReadied()) << "the menu waits for the cover";
    WaitUntil([&] { return loading.IsMenuPanelShowReadied(); }, "the cover to say the menu may show");

    loading.DisableLoadingTransitionScreen();
    EXPECT_TRUE(loading.IsTransitioning());
    loading.DisableLoadingTransitionScreen();
    loading.EnableLoadingTransitionScreen();
    EXPECT_TRUE(loading.IsMenuPanelShowReadied()) << "an enable during the hide is not taken";
    Seconds(0.1);
    EXPECT_TRUE(loading.IsTransitioning());
    EXPECT_TRUE(IsVisible("loadingScreenTransitionPanel"));
    WaitUntil([&] { return !loading.IsTransitioning(); }, "the hide to end");
    EXPECT_FALSE(IsVisible("loadingScreenTransitionPanel"));
    Seconds(0.5);
    EXPECT_FALSE(IsVisible("loadingScreenTransitionPanel")) << "nothing brought the cover back";

    loading.EnableLoadingProgressScreen();
    const Ref<Slider> bar = Find<Slider>("loadingProgressPanel/sliderBar");
    loading.SetBlockPanelEnableStatusChange(true);
    loading.DisableLoadingProgressScreen();
    loading.UpdateLoadingProgress(0.6f, false);
    EXPECT_TRUE(loading.IsLoadingProgressScreenEnabled()) << "a held layer stays on";
    EXPECT_FLOAT_EQ(bar->Value(), 0.6f);
    loading.SetBlockPanelEnableStatusChange(false);
    loading.DisableLoadingProgressScreen();
    EXPECT_FALSE(loading.IsLoadingProgressScreenEnabled());
    EXPECT_FLOAT_EQ(bar->Value(), 0) << "the next loading starts with an empty bar";
    loading.SetBlockPanelEnableStatusChange(true);
    loading.EnableLoadingProgressScreen();
    loading.UpdateLoadingProgress(0.3f, false);
    EXPECT_FALSE(loading.IsLoadingProgressScreenEnabled()) << "a held layer stays off";
    EXPECT_FLOAT_EQ(bar->Value(), 0.3f);
    loading.SetBlockPanelEnableStatusChange(false);
}

// Leaving a screen hides every panel of the login canvas, those already gone too: a hidden panel stays hidden
// instead of flashing up and fading out again. A panel that is up still eases out, and one on its way out comes back.
TEST_F(StartUpTest, ALoginPanelAlreadyHiddenStaysHiddenWhenHiddenAgain) {
    WaitForState(GameStateType::StartLoadingRemote);
    UILoginCanvas& login = Require<UILoginCanvas>();
    const char* const panels[] = {"languageSettingPanel", "termOfServicePanel", "loginPanel"};
    for (const char* panel : panels)
        WaitUntilGone(panel);
    login.HideLanguageSettingPanel();
    login.HideTermOfServicePanel();
    login.HideLoginPanel();
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        for (const char* panel : panels)
            ASSERT_FALSE(IsVisible(panel)) << panel << " came up at frame " << frame;
    }

    login.ShowLoginPanel();
    WaitFor("loginPanel/guestBtn");
    login.HideLoginPanel();
    WaitUntilGone("loginPanel");
    login.ShowLoginPanel();
    WaitFor("loginPanel/guestBtn");
    login.HideLoginPanel();
    Frames(2);
    login.ShowLoginPanel();
    Seconds(0.5);
    EXPECT_TRUE(IsVisible("loginPanel/guestBtn")) << "a panel shown again while it eases out comes back";
}

TEST_F(StartUpTest, ErrorsShowOneAtATimeAndOneThatRestartsGoesFirst) {
    WaitForState(GameStateType::StartLoadingRemote);
    std::vector<std::string> closed;
    const auto closing = [&](std::string code) { return Bind(&listener, [&closed, code] { closed.push_back(code); }); };
    Errors().ShowError("2000501", false, false, closing("2000501"));
    Errors().ShowError("4000505", false, false, closing("4000505"));
    EXPECT_EQ(CodeShown(), "2000501");
    EXPECT_EQ(Popup().QueuedCount(), 1);

    Tap("okButton");
    EXPECT_EQ(CodeShown(), "") << "a gap before the next message";
    Seconds(0.4);
    EXPECT_EQ(CodeShown(), "4000505");

    Errors().ShowError("4000701", false, false, closing("4000701"));
    Errors().ShowError("2000502", true, false, closing("2000502"));
    Frames(3); // a message that restarts waits until the game may be left
    EXPECT_EQ(closed, (std::vector<std::string>{"2000501", "4000505", "4000701"}));
    EXPECT_EQ(CodeShown(), "2000502") << "at once, without the gap";
    Errors().ShowError("4000505");
    EXPECT_EQ(Popup().QueuedCount(), 0) << "nothing replaces a message that restarts";
    AllowError("Already showing a critical message");
}

// A plain message without a title reads as the default header, one without its button closes only when its countdown
// of frame time runs out, and its close callback comes once.
TEST_F(StartUpTest, AMessageWithACountdownClosesItselfAndAPlainOneWithoutATitleHasTheDefaultHeader) {
    WaitForState(GameStateType::StartLoadingRemote);
    auto info = MakeShared<ErrorCodeData>();
    info->Message = "The hall is closed.";
    info->ErrorCode = "9000001";
    int closed = 0;
    ErrorMessageDetails details;
    details.IsLocalizationKey = false;
    details.ErrorCodeInfo = info;
    details.CloseCountdownSec = 2;
    details.IsHideButton = true;
    details.OnClosedCallback = Bind(&listener, [&closed] { ++closed; });
    Errors().EventShowErrorMessage(details);
    Seconds(0.5);
    EXPECT_EQ(CodeShown(), "9000001");
    EXPECT_EQ(TextOf("errorPopup/headerText"), "OOPS! SOMETHING WENT WRONG");
    EXPECT_EQ(TextOf("errorPopup/infoText"), "The hall is closed.");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "9000001");
    EXPECT_FALSE(IsVisible("errorPopup/okButton"));
    Seconds(1.3);
    EXPECT_EQ(CodeShown(), "9000001");
    Seconds(0.4);
    EXPECT_EQ(CodeShown(), "");
    Seconds(1);
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace pellinor
