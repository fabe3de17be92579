#include "engine/animation/animator.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/progression_data.h"
#include "game/exploration/visualizers/character_hangout_info_ui_model_converter.h"
#include "game/exploration/visualizers/hangout_visualizer.h"
#include "game/exploration/widgets/ui_exploration_character_select_group.h"
#include "game/exploration/widgets/ui_exploration_widgets.h"
#include "game/exploration/widgets/ui_hangout_popups.h"
#include "game/exploration/widgets/ui_hangout_selection.h"
#include "journeys/lobby_journey.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

using Sort = HangoutCharacterSortingTypeEnum;

UIHangoutCharacterSelectionNodeModel Node(std::string id, float xp, BondTypeEnum bond, ElementTypeEnum element = {}) {
    return {.CharacterId = id, .CharacterNameText = id, .BondXP = xp, .ElementType = element, .BondType = bond};
}

std::vector<std::string> Sorted(std::vector<UIHangoutCharacterSelectionNodeModel> nodes, Sort sort, bool ascending) {
    CharacterHangoutInfoUIModelConverter::SortCharacterSelectionNodeModels(nodes, sort, ascending);
    std::vector<std::string> ids;
    for (const auto& node : nodes)
        ids.push_back(node.CharacterId);
    return ids;
}

TEST(HangoutSortTest, EachOptionOrdersTheCandidatesAsThePlayerExpects) {
    const std::vector<UIHangoutCharacterSelectionNodeModel> nodes = {
        Node("max", 40, BondTypeEnum::Rival, ElementTypeEnum::Void), Node("anne", 40, BondTypeEnum::Friend),
        Node("lily", 90, BondTypeEnum::Rival, ElementTypeEnum::Blood), Node("jeff", 10, BondTypeEnum::Friend)};
    struct Case {
        Sort sort;
        bool ascending;
        std::vector<std::string> order;
    };
    // Equal bond puts the friend first either way; names read A to Z by default.
    for (const Case& c : std::vector<Case>{{Sort::BondLevel, false, {"lily", "anne", "max", "jeff"}},
                                           {Sort::BondLevel, true, {"jeff", "anne", "max", "lily"}},
                                           {Sort::BondType, false, {"anne", "jeff", "lily", "max"}},
                                           {Sort::Name, false, {"anne", "jeff", "lily", "max"}},
                                           {Sort::Name, true, {"max", "lily", "jeff", "anne"}},
                                           {Sort::Element, true, {"anne", "jeff", "lily", "max"}}})
        EXPECT_EQ(Sorted(nodes, c.sort, c.ascending), c.order) << c.sort.Value() << " " << c.ascending;
    // Names read as a reader looks them up, whatever their case or accents, not as their bytes compare.
    std::vector<UIHangoutCharacterSelectionNodeModel> named;
    for (const char* name : {"Zed", "émile", "amy", "Bea"})
        named.push_back(Node(name, 0, BondTypeEnum::Friend));
    EXPECT_THAT(Sorted(named, Sort::Name, false), testing::ElementsAre("amy", "Bea", "émile", "Zed"));
}

/// The hangout page of a signed-in guest, with its result popup ready.
class HangoutScreenTest : public LobbyJourney {
protected:
    void SetUp() override {
        SignIn();
        Instantiate("UIRoot");
        pages->Init();
        view = MakeOwned<HangoutVisualizer>();
        view->Init();
        view->LoadUIComponent();
        WaitUntil([this] { return view->CurrentState() == HangoutVisualizer::State::Loaded; }, "the pages");
    }
    void TearDown() override {
        view->Dispose();
        view = nullptr;
        LobbyJourney::TearDown();
    }

    void ShowResult(float from, float to, std::vector<StatGainTextModel> stats = {}, std::string story = "",
                    double wait = 2.5) {
        UIHangoutResultPopupModel model;
        model.StatGainTextModels = std::move(stats);
        model.UnlockedStageNameKey = std::move(story);
        model.BondInitialXp = from;
        model.BondTargetXp = to;
        model.BondXpRequirements = Game().GetGameDataManager()->GetBondXPData();
        model.LeftCharacterModel = model.RightCharacterModel = UIHangoutResultPopupModel::UIHangoutResultCharacterModel{
            "Portrait_Atlas", "ashford", "", "", "", "", "character/ashford/name"};
        ended = 0;
        levelUps = 0;
        view->EventResultPopupCompleted.Add(listener.Get(), [this] { ++ended; });
        view->EventResultLevelUpShown.Add(listener.Get(), [this] { ++levelUps; });
        view->PopulateAndShowHangoutResultPopup(model);
        Seconds(wait);
    }
    HangoutResultPopupState State() const { return view->ResultPopup()->CurrentState(); }
    void TapResult() {
        Tap("resultBackground");
        Seconds(0.6);
    }

    Owned<HangoutVisualizer> view;
    Owned<Object> listener = MakeOwned<Object>();
    int ended = 0, levelUps = 0;
};

// The pages load once: a second load is refused in the words that name the state it found, and leaves them loaded.
TEST_F(HangoutScreenTest, ASecondLoadOfTheLoadedPagesIsRefusedByName) {
    ExpectError("HangoutVisualizer| LoadUIComponent: Can't perform loading process in Loaded state.");
    view->LoadUIComponent();
    Seconds(0.2);
    EXPECT_EQ(view->CurrentState(), HangoutVisualizer::State::Loaded);
}

TEST_F(HangoutScreenTest, AResultWithinOneLevelGoesFromShowToHideAndEnds) {
    ShowResult(25, 45);
    EXPECT_EQ(State(), HangoutResultPopupState::Show);
    EXPECT_EQ(TextOf("xpGainText"), "Bond +20");
    EXPECT_EQ(TextOf("bondLevelText"), "2");
    TapResult();
    EXPECT_EQ(levelUps, 0);
    EXPECT_FALSE(IsVisible("levelUp"));
    EXPECT_EQ(ended, 1) << "the hide clip's end closes the sequence";
    EXPECT_EQ(State(), HangoutResultPopupState::Idle);
}

TEST_F(HangoutScreenTest, AResultAcrossALevelShowsTheLevelsBeforeAndAfter) {
    ShowResult(12.7f, 40.2f);
    EXPECT_EQ(TextOf("xpGainText"), "Bond +27") << "the gain is cut, not rounded";
    EXPECT_EQ(TextOf("bondLevelText"), "2") << "the bar named the level it passed";
    TapResult();
    EXPECT_EQ(State(), HangoutResultPopupState::ShowLevelUpResult);
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(TextOf("levelBefore"), "1");
    EXPECT_EQ(TextOf("levelAfter"), "2");
    TapResult();
    EXPECT_EQ(ended, 1);
}

// A hangout that brings the pair to the highest level fills the bar, crowns it and names the level reached, as the
// level-up result after it does.
TEST_F(HangoutScreenTest, AResultThatReachesTheHighestLevelNamesIt) {
    const auto& table = Game().GetGameDataManager()->GetBondXPData();
    const Shared<BondXPData> last = std::prev(table.end())->second;
    ShowResult(float(last->CumulativeXPRequired) - 20, float(last->CumulativeXPRequired));
    EXPECT_TRUE(IsVisible("fullXp"));
    EXPECT_EQ(TextOf("bondLevelText"), std::to_string(last->Level));
    TapResult();
    ASSERT_EQ(State(), HangoutResultPopupState::ShowLevelUpResult);
    EXPECT_EQ(TextOf("levelAfter"), std::to_string(last->Level));
}

// The stats gained fade in whole before the side story or the hint to close follows them. A page that never made a stat
// line goes straight on; once it has made some, their step plays on every later result, with the lines it does not need
// off.
TEST_F(HangoutScreenTest, TheStatsGainedPlayTheirStepBeforeTheHintToClose) {
    struct Case {
        std::vector<StatGainTextModel> stats;
        std::string story;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {{{}, "", {"Show", "Step4"}},
                                     {{}, "chapter-1", {"Show", "Step3", "Step4"}},
                                     {{{"Attack", "+3"}, {"Health", "+40"}}, "", {"Show", "Step2", "Step4"}},
                                     {{{"Attack", "+3"}}, "chapter-1", {"Show", "Step2", "Step3", "Step4"}},
                                     {{}, "", {"Show", "Step2", "Step4"}}};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        ShowResult(25, 45, cases[i].stats, cases[i].story, 0);
        const Ref<Animator> animator = view->ResultPopup()->GetComponent<Animator>();
        std::vector<std::string> seen;
        for (double passed = 0; passed < 3; passed += FRAME) {
            Frame();
            for (const char* step : {"Show", "Step2", "Step3", "Step4"})
                if (animator->IsInState(step) && (seen.empty() || seen.back() != step))
                    seen.push_back(step);
        }
        EXPECT_EQ(seen, cases[i].steps);
        TapResult();
        EXPECT_EQ(State(), HangoutResultPopupState::Idle);
        view->EventResultPopupCompleted.Remove(listener.Get());
        view->EventResultLevelUpShown.Remove(listener.Get());
    }
}

TEST_F(HangoutScreenTest, ThePickerRowShowsTheCharactersNameAndLevel) {
    const Ref<UIExplorationCharacterSelectGroup> row =
        Instantiate("ExplorationCharacterSelectGroup")->GetComponent<UIExplorationCharacterSelectGroup>();
    row->Init();
    row->Populate({"ashford", Game().GetGameDataManager()->TryGetPlayableCharacterAssetData("ashford"), 3, 0,
                   Color::WHITE, 12, "rarity_star"});
    Frame();
    EXPECT_EQ(TextOf("characterName"), "Ashford");
    EXPECT_EQ(TextOf("levelNumber"), "12");
    row->Populate({"nobody", nullptr, 1, 0, Color::WHITE, 1, "rarity_star"});
    Frame();
    EXPECT_EQ(TextOf("characterName"), "") << "without a name key the name is cleared";
    row->Dispose();
}

// The partner's bar shows how far into its level the bond is and, beyond it, where one hangout takes it, never past the
// bar's end; at the highest level the bar is full and shows no gain.
TEST_F(HangoutScreenTest, ThePartnersBarShowsTheBondAndTheGainOfOneHangoutWithinItsLevel) {
    const CharacterHangoutInfoUIModelConverter converter(Game().GetGameDataManager().Get());
    const struct {
        float xp, expected, span;
        bool isMax;
        float current, gain;
    } cases[] = {{20, 120, 100, false, 0.2f, 1}, {20, 45, 100, false, 0.2f, 0.45f}, {0, 5, 0, true, 1, 0}};
    for (const auto& c : cases) {
        const std::optional<UIHangoutSelectedCharacterModel> model =
            converter.ConvertToUIHangoutSelectedCharacterModel({.CharacterId = "ashford",
                                                                .BondLevel = 3,
                                                                .BondXP = c.xp,
                                                                .ExpectedBondXP = c.expected,
                                                                .NextBondLevelXPRequired = c.span,
                                                                .IsMaxLevel = c.isMax,
                                                                .BondType = BondTypeEnum::Friend});
        ASSERT_TRUE(model) << c.xp << " of " << c.span;
        EXPECT_FLOAT_EQ(model->BarCurrentRatio, c.current) << c.xp << " of " << c.span;
        EXPECT_FLOAT_EQ(model->BarExpectedRatio, c.gain) << c.expected << " of " << c.span;
        EXPECT_EQ(model->LevelText, "3");
    }
}

// The gain of one hangout shows on the partner's bar beyond the bond already made, not hidden under the bar's track.
TEST_F(HangoutScreenTest, ThePartnersBarShowsTheGainOfAHangoutBeyondTheBond) {
    view->ShowCharacterSelectionPanel();
    const auto middleOfTheBarWithAGainOf = [this](float expected) {
        view->PopulateHangoutCharacterSelectionButton({.CharacterId = "ashford",
                                                       .BondLevel = 1,
                                                       .BondXP = 0,
                                                       .ExpectedBondXP = expected,
                                                       .NextBondLevelXPRequired = 100,
                                                       .BondType = BondTypeEnum::Friend});
        Seconds(0.5);
        const Rect bar = RectOf("partnerExpected");
        return Shot()->GetPixel(static_cast<int>(bar.x + bar.width * 0.75f), static_cast<int>(bar.y + bar.height / 2));
    };
    const Color gain = middleOfTheBarWithAGainOf(100), none = middleOfTheBarWithAGainOf(0);
    // A lighter band over the dark of an empty bar, not a trace of it through the bar's own track.
    for (const float lighter : {gain.r - none.r, gain.g - none.g, gain.b - none.b})
        EXPECT_GT(lighter, 0.25f) << gain.r << " " << gain.g << " " << gain.b;
}

// A list given the same cadet twice keeps one node for that cadet, and emptying the list leaves no node on the curve.
TEST_F(HangoutScreenTest, ARepeatedCadetInThePartnerListLeavesNoStrayNode) {
    const Ref<UIHangoutCharacterSelectionList> list = view->SelectionPanel()->CharacterSelectionList();
    ASSERT_TRUE(list);
    const auto shownNodes = [&list] {
        int shown = 0;
        for (const Ref<UIHangoutCharacterSelectionNode>& node :
             list->GetSceneObject()->GetComponentsInChildren<UIHangoutCharacterSelectionNode>())
            shown += node->GetSceneObject()->IsActiveInHierarchy() ? 1 : 0;
        return shown;
    };
    view->ShowCharacterSelectionPanel();
    view->ShowCharacterSelectionList();
    list->Populate({Node("anne", 10, BondTypeEnum::Friend), Node("max", 10, BondTypeEnum::Rival),
                    Node("anne", 20, BondTypeEnum::Friend)});
    Frame();
    EXPECT_EQ(shownNodes(), 2);
    list->Depopulate();
    Frame();
    EXPECT_EQ(shownNodes(), 0);
}

// A colour style that the sheet lacks is logged by its name, by the partner button and by each partner node.
TEST_F(HangoutScreenTest, AColourStyleTheSheetLacksIsLoggedByName) {
    const std::vector<AssetFile> files = AssetLibrary::Files("");
    const auto sheet =
        std::ranges::find_if(files, [](const AssetFile& file) { return file.path.ends_with("text_styles.xml"); });
    ASSERT_NE(sheet, files.end());
    std::string lacking = sheet->read();
    const size_t line = lacking.find("<style name=\"ColorBondLevelText\"");
    ASSERT_NE(line, std::string::npos);
    lacking.erase(line, lacking.find('\n', line) - line);
    AssetLibrary::MountFile(sheet->path, lacking);

    ExpectError("UIHangoutCharacterSelectionButton| SetupColors: can't get color ColorBondLevelText");
    ExpectError("UIHangoutCharacterSelectionNode| SetupColors: can't get color ColorBondLevelText");
    UIHangoutCharacterSelectionButton& button = *view->SelectionPanel()->CharacterSelectionButton();
    button.Dispose();
    button.Init();
    const Ref<UIHangoutCharacterSelectionList> list = view->SelectionPanel()->CharacterSelectionList();
    list->Populate({Node("anne", 10, BondTypeEnum::Friend)});
    list->Depopulate();
    AssetLibrary::MountFile(*sheet);
}

// Beyond the emoji pictures that the headquarters shows, a balloon can carry an emoji string, and the panel can swap
// its balloons for lines of text that follow the same characters.
TEST_F(HangoutScreenTest, ABalloonCarriesAnEmojiStringOrGivesWayToALineOfText) {
    UIHangoutBalloonPanel& panel = *view->BalloonPanel();
    const Ref<SceneObject> anne = Build(R"(<object id="anne"/>)"), max = Build(R"(<object id="max"/>)");
    panel.PopulateHangoutBalloonNodes({anne->GetTransform(), max->GetTransform()});
    ASSERT_EQ(panel.NodeCount(), 2);
    const auto texts = [&panel] {
        std::vector<std::string> shown;
        for (const Ref<Text>& text : panel.GetSceneObject()->GetComponentsInChildren<Text>())
            if (text->GetSceneObject()->IsActiveInHierarchy() && !text->GetText().empty())
                shown.push_back(text->GetText());
        return shown;
    };
    panel.UpdateBalloonEmojiText(max->GetTransform(), "!?");
    EXPECT_THAT(texts(), testing::ElementsAre("!?"));
    ExpectError("UpdateBalloonEmoji: can't get hangout balloon node with targetTransform of");
    panel.UpdateBalloonEmojiText(Build(R"(<object id="nobody"/>)")->GetTransform(), "?");

    panel.PopulateHangoutBalloonTexts({{anne->GetTransform(), "Tea later?"}});
    EXPECT_EQ(panel.NodeCount(), 0) << "the emoji balloons are given back";
    EXPECT_THAT(texts(), testing::ElementsAre("Tea later?"));
    panel.UpdateBalloonTextMessage(anne->GetTransform(), "At the garden.");
    EXPECT_THAT(texts(), testing::ElementsAre("At the garden."));
    panel.Depopulate();
    EXPECT_THAT(texts(), testing::IsEmpty());
}

} // namespace
} // namespace pellinor
