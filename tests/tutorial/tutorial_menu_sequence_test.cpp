#include "game/app/game_controller.h"
#include "game/foundation/events/game_event_service.h"
#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"
#include "support/backend_test.h"

#include <functional>

namespace pellinor {
namespace {

/// A menu lesson whose steps a test runs one at a time.
class SteppedMenuLesson : public BaseTutorialMainMenuSequence {
public:
    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;

    std::string TutorialId() const override { return "tut-side-story-01"; }
    std::string RequiredTutorialId() const override { return ""; }
    void Begin() { SetupEventModules(); }
    void End() { EndTutorialSequence(); }
    /// As a script would leave it halfway: its lines counted, its header bar dimmed.
    void Dim() {
        IsTutorialStarted = true;
        CurrentDialogIndex = 3;
        RaiseLobbyEventModule(GameEventKeys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, true);
        RaiseLobbySetHeaderBarCanvasGroupAlpha(BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA);
    }
    int DialogIndex() const { return CurrentDialogIndex; }
    bool IsStarted() const { return IsTutorialStarted; }
    Routine ScrollTo(GameModeEnum gameMode, UIConfigurationEnum configuration) {
        return WaitOperationScrollContentSnapped(gameMode, configuration);
    }
    Routine ScrollTo(StoryTypeEnum storyType, UIConfigurationEnum configuration) {
        return WaitOperationScrollContentSnapped(storyType, configuration);
    }
};

class TutorialMenuSequenceTest : public BackendTest {
protected:
    void SetUp() override {
        StartServices();
        lesson = MakeOwned<SteppedMenuLesson>(Game());
        lesson->Initialize();
        lesson->Begin();
        GameEvents::TryGetModule(GameEventKeys::Operation::MODULE)
            ->AddListener(GameEventKeys::Operation::SCROLL_CONTENT_TO_INDEX, &listener,
                          [this](const std::any& index) { asked.push_back(std::any_cast<int>(index)); });
    }
    void TearDown() override { lesson->End(); }

    /// Runs the step and answers whether it is still waiting for the list to snap.
    template <class Kind>
    bool Scroll(Kind kind, UIConfigurationEnum configuration) {
        step.Restart(lesson->ScrollTo(kind, configuration));
        Frames(3);
        return step.IsRunning();
    }

    Owned<SteppedMenuLesson> lesson;
    std::vector<int> asked;
    RoutineSlot step;
};

// The operation list has the assault modes on its first page and the stories on the second, at every shape; the step
// ends when the list says it has snapped, and at once for a mode that has no place on the list.
TEST_F(TutorialMenuSequenceTest, TheOperationListIsScrolledToTheModesPageAndTheStepEndsOnItsSnap) {
    for (const UIConfigurationEnum configuration :
         {UIConfigurationEnum::Mobile16By9, UIConfigurationEnum::Desktop16By9, UIConfigurationEnum::Tablet4By3}) {
        for (const auto [mode, page] : {std::pair{GameModeEnum::Mission, 0},
                                        {GameModeEnum::AnimaHarvest, 0},
                                        {GameModeEnum::TacticalDrill, 0},
                                        {GameModeEnum::Blitz, 0}}) {
            asked.clear();
            EXPECT_TRUE(Scroll(mode, configuration)) << "waits for the snap";
            EXPECT_EQ(asked, std::vector<int>{page});
            GameEvents::Raise(GameEventKeys::Operation::SCROLL_CONTENT_SNAPPED);
            Frames(2);
            EXPECT_FALSE(step.IsRunning());
        }
        asked.clear();
        EXPECT_TRUE(Scroll(StoryTypeEnum::SideStory, configuration));
        EXPECT_EQ(asked, std::vector<int>{1});
        GameEvents::Raise(GameEventKeys::Operation::SCROLL_CONTENT_SNAPPED);
        Frames(2);
        EXPECT_FALSE(step.IsRunning());
    }

    asked.clear();
    ExpectError("WaitOperationScrollContentSnapped: game mode");
    EXPECT_FALSE(Scroll(GameModeEnum::Story, UIConfigurationEnum::Mobile16By9));
    ExpectError("WaitOperationScrollContentSnapped: story type");
    EXPECT_FALSE(Scroll(StoryTypeEnum::MainStory, UIConfigurationEnum::Mobile16By9));
    EXPECT_TRUE(asked.empty()) << "nothing scrolls";
}

// However a menu lesson stops (its end, a restart, its disposal), the header bar it dimmed is given back whole, and the
// next run counts its lines from the first.
TEST_F(TutorialMenuSequenceTest, EveryWayOutGivesTheHeaderBarBackAndCountsTheLinesAfresh) {
    std::vector<bool> enabled;
    std::vector<float> alphas;
    const Ref<BaseGameEventServiceModule> lobby = GameEvents::TryGetModule(GameEventKeys::Lobby::MODULE);
    ASSERT_TRUE(lobby);
    lobby->AddListener(GameEventKeys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, &listener,
                       [&](const std::any& value) { enabled.push_back(std::any_cast<bool>(value)); });
    lobby->AddListener(GameEventKeys::Lobby::SET_HEADER_BAR_CANVAS_GROUP_ALPHA, &listener,
                       [&](const std::any& value) { alphas.push_back(std::any_cast<float>(value)); });
    const std::pair<const char*, std::function<void()>> ways[] = {{"end", [this] { lesson->End(); }},
                                                                  {"restart", [this] { lesson->OnPreRestart(); }},
                                                                  {"disposal", [this] { lesson->Dispose(); }}};
    lesson->End();
    for (const auto& [way, stop] : ways) {
        lesson = MakeOwned<SteppedMenuLesson>(Game());
        lesson->Initialize();
        lesson->Begin();
        lesson->Dim();
        stop();
        ASSERT_FALSE(enabled.empty()) << way;
        ASSERT_FALSE(alphas.empty()) << way;
        EXPECT_FALSE(enabled.back()) << way;
        EXPECT_EQ(alphas.back(), BaseTutorialMainMenuSequence::FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA) << way;
        EXPECT_EQ(lesson->DialogIndex(), 0) << way;
        EXPECT_FALSE(lesson->IsStarted()) << way;
        enabled.clear();
        alphas.clear();
    }
    lobby->RemoveListener(GameEventKeys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, &listener);
    lobby->RemoveListener(GameEventKeys::Lobby::SET_HEADER_BAR_CANVAS_GROUP_ALPHA, &listener);
    lesson = MakeOwned<SteppedMenuLesson>(Game());
    lesson->Initialize();
    lesson->Begin();
}

} // namespace
} // namespace pellinor
