#pragma once

#include "game/app/game_controller.h"
#include "game/story/conversation_manager.h"
#include "game/story/storytelling_manager.h"
#include "game/story/storytelling_state_controller.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/pages/ui_parent.h"
#include "sandbox/sandbox.h"
#include "support/backend_test.h"

namespace pellinor {

/// A signed-in player with the UI root and page loader, and story acts of the test's own added to the game data.
class StoryTest : public BackendTest {
protected:
    /// Acts of the first chapter that the sample game does not have: one without any dialogue, one whose stage is
    /// missing, one with a battle but no dialogue, and one whose dialogue is missing.
    static constexpr const char* TEST_ACTS = R"({"story_mode_act": {
        "story_test_plain": {"id": "story_test_plain", "chapter_id": "main-story_01", "order": 11,
                             "localization_name": "story/main-story_01_01/name"},
        "story_test_broken": {"id": "story_test_broken", "chapter_id": "main-story_01", "order": 12,
                              "stage_id": "no_such_stage", "localization_name": "story/main-story_01_01/name"},
        "story_test_battle": {"id": "story_test_battle", "chapter_id": "main-story_01", "order": 13,
                              "stage_id": "main-story_01_02", "localization_name": "story/main-story_01_02/name",
                              "custom_character_slot1": "main_story_01_ashford",
                              "custom_character_slot2": "main_story_01_lily",
                              "custom_character_slot3": "main_story_01_max", "bond_level_pair1": 3},
        "story_test_lost_dialogue": {"id": "story_test_lost_dialogue", "chapter_id": "main-story_01", "order": 14,
                                     "pre_combat_dialogue_id": "no_such_dialogue",
                                     "localization_name": "story/main-story_01_01/name"}},
        "dialogue_data": {"dialogue_test": {"id": "dialogue_test", "database_name": "Dialogue_Test",
                                            "conversation_name": "test", "localization_summary": ""}}})";

    void SetUp() override {
        Server().PublishGameData(TEST_ACTS);
        SignIn();
        Instantiate("UIRoot");
        pages->Init();
        // Without the start-up screens there is no loading canvas to show.
        AllowError("LoadingCanvas is null");
        Story().EventStoryActEnded.Add(&listener,
                                       [this](bool isSuccess, const Shared<StoryModeActData>&,
                                              const Shared<EndStoryResponseModel>&) { endings.push_back(isSuccess); });
    }
    void TearDown() override {
        Frame();
        if (SharedContext::Get<UIPageLoader>())
            pages->Dispose();
        UIParentHelper::Cleanup();
    }

    StorytellingManager& Story() const { return *Game().GetStorytellingManager(); }
    StorytellingStateController& Machine() const { return *Game().GetStorytellingStateController(); }
    bool IsIn(StorytellingStateTypeEnum state) const { return Machine().IsCurrentState(state); }
    void StartAct(const std::string& actId, bool isExempt = false) {
        Story().SelectStoryChapter("main-story_01", StoryType::Main);
        Story().StartStoryAct(actId, StoryType::Main, isExempt);
    }

    Owned<UIPageLoader> pages = MakeOwned<UIPageLoader>();
    /// The outcome of every end of an act, in order.
    std::vector<bool> endings;
};

} // namespace pellinor
