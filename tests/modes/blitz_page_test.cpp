/*
 * Checks how the blitz page's models are made from the sample game's data and how the intensity
 * panel shows them. Four tests compare the results of the converter, or of a static function of
 * the panel, without building a widget. The last one builds the panel from its template and fills
 * it with option lists of different lengths, to see its toggles reused and their clicks reported.
 */
#include "game/data/game_data_manager.h"
#include "game/foundation/shared_context.h"
#include "game/modes/blitz/visualizers/blitz_ui_model_converter.h"
#include "game/modes/blitz/widgets/ui_blitz_room_panels.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

/// The blitz page's rules over the sample game's data.
class BlitzPageRules : public UIKitTest {
protected:
    // Makes a new converter for each call, so no state passes from one check to the next. The game
    // data must already be in the SharedContext.
    BlitzUIModelConverter Converter() const { return BlitzUIModelConverter(SharedContext::Get<GameDataManager>(), {}); }
};

// The order matters. Tests take their options and their choices as prefixes of this list, so
// option i is chosen exactly when i is below the number chosen.
const std::vector<std::string> EIGHT = {"mod-fang-30",     "mod-blood-15", "mod-ranger-30", "mod-enforcer-15",
                                        "mod-enemy-level", "mod-marin-30", "mod-lily-20",   "mod-enemy-defense"};

TEST_F(BlitzPageRules, TheIntensityShareIsRoundedHalfToEvenAndSelectAllMeansEveryOption) {
    struct Case {
        int options, chosen;
        float fraction;
        const char* text;
        bool isAll;
    };
    // One of eight is 12.5 percent and becomes 12, three of eight is 37.5 and becomes 38: both go
    // to the even neighbour. Rounding halves up would give 13 for the first, and cutting them off
    // would give 37 for the second, so the two cases together fix the rule.
    for (const Case& row : {Case{4, 0, 0, "0%", false}, Case{4, 4, 1, "100%", true}, Case{8, 1, 0.125f, "12%", false},
                            Case{8, 3, 0.375f, "38%", false}, Case{3, 2, 2.0f / 3, "67%", false}}) {
        const std::vector<std::string> options(EIGHT.begin(), EIGHT.begin() + row.options);
        const std::vector<std::string> chosen(EIGHT.begin(), EIGHT.begin() + row.chosen);
        const UIBlitzIntensityLevelPanelModel model =
            Converter().ConvertDataToUIBlitzIntensityLevelPanelModel(&options, &chosen);
        // The fraction itself stays unrounded; only the text is rounded. Two thirds has no exact
        // float, so the comparison allows a small difference.
        EXPECT_FLOAT_EQ(model.IntensityBarEffectPercent, row.fraction) << row.text;
        EXPECT_EQ(model.FormattedIntensityPercentText, row.text);
        EXPECT_EQ(model.SelectAllToggleButtonModel.IsSelected, row.isAll) << row.text;
        ASSERT_EQ(Count(model.IntensityLevelOptionModels), row.options);
        for (int i = 0; i < row.options; ++i)
            EXPECT_EQ(model.IntensityLevelOptionModels[i]->IsSelected, i < row.chosen) << row.text << " option " << i;
    }
    // Covers two edges in one call: an empty list of options, and a null list of choices, which
    // counts as nothing chosen.
    const std::vector<std::string> none;
    EXPECT_EQ(Converter().ConvertDataToUIBlitzIntensityLevelPanelModel(&none, nullptr).FormattedIntensityPercentText,
              "0%")
        << "a difficulty without intensities shows none chosen rather than dividing by zero";
    const std::vector<std::string> one = {"mod-enemy-level"};
    EXPECT_EQ(Converter()
                  .ConvertDataToUIBlitzIntensityLevelPanelModel(&one, &one)
                  .IntensityLevelOptionModels[0]
                  ->LocalizedOptionText,
              "<B>Veterans:</B> Enemies are 5 levels higher.");
}

TEST_F(BlitzPageRules, OneBarSegmentLightsForTheShareAndNoneForNothing) {
    struct Case {
        int segments;
        float fraction;
        std::optional<int> lit;
    };
    // The result is an index from 0, so 4 is the last of five segments, and nullopt lights none.
    // With five segments the values agree with the share of the last index: 0.3 times 4 is 1.2 and
    // lights 1, 0.5 times 4 lights 2. A single segment lights at the full share but not at half.
    for (const Case& row : {Case{5, 0, std::nullopt}, Case{5, 0.3f, 1}, Case{5, 0.5f, 2}, Case{5, 1, 4},
                            Case{1, 0.5f, std::nullopt}, Case{1, 1, 0}})
        EXPECT_EQ(UIBlitzIntensityLevelPanel::LitSegment(row.segments, row.fraction), row.lit)
            << row.segments << " segments at " << row.fraction;
}

// Six modifiers give five slots, because the two for single characters share one. The enemy
// modifier comes first in the input and last in the result.
TEST_F(BlitzPageRules, SeasonModifiersAreGroupedInTheGroupsOrderWhateverTheCampaignsOrder) {
    const std::vector<UIBlitzSeasonModifierSlotModel> slots = Converter().ConvertDataToUIBlitzSeasonModifierSlotModels(
        {"mod-enemy-attack", "mod-enforcer-15", "mod-ruvozoda-30", "mod-fang-30", "mod-marin-30", "mod-blood-15"});
    std::vector<std::string> texts;
    for (const UIBlitzSeasonModifierSlotModel& slot : slots)
        texts.push_back(slot.Text());
    // A group of one shows its modifier's own words; the two character modifiers share their group's text.
    EXPECT_EQ(texts, (std::vector<std::string>{"Fang: +30% damage.", "Blood: +15% damage.", "Enforcer: +15% damage.",
                                               "+30% damage on this tower", "Enemies have +25% ATK."}));
    // Slot 3 is the shared one and carries an icon for each of its two modifiers.
    EXPECT_EQ(Count(slots[3].ModifierIconInfos), 2);
    ExpectError("GetSortedModifierDataByGroup: unable to find modifier data for mod-missing.");
    // An unknown id is logged and left out, and the known one beside it still gets its slot.
    EXPECT_EQ(Count(Converter().ConvertDataToUIBlitzSeasonModifierSlotModels({"mod-missing", "mod-fang-30"})), 1);
}

TEST_F(BlitzPageRules, TheScorePanelShowsADashForNothingAndTheTierOfARank) {
    const UIBlitzScoreInfoPanelModel unranked =
        Converter().ConvertDataToUIBlitzScoreInfoPanelModel("blitz-season-02", 0, 0, 0);
    EXPECT_EQ(unranked.RankText, "-");
    EXPECT_EQ(unranked.DailyScoreText, "-");
    EXPECT_EQ(unranked.TotalScoreText, "-");
    EXPECT_TRUE(unranked.RankIconSpriteName.empty()) << "no tier, no icon";
    // Rank 12 falls in the tier that reaches down to rank 50. The season's 24000 points pass both
    // 5000 and 20000, so the reward button shows its notification.
    const UIBlitzScoreInfoPanelModel twelfth =
        Converter().ConvertDataToUIBlitzScoreInfoPanelModel("blitz-season-02", 12, 6100, 24000);
    EXPECT_EQ(twelfth.RankText, "12");
    EXPECT_EQ(twelfth.RankIconSpriteName, "rank_4") << "the tier up to rank 50";
    EXPECT_TRUE(twelfth.RewardButtonModel.IsNormalNotificationActive) << "the 5k and 20k rewards wait";
    EXPECT_FALSE(unranked.RewardButtonModel.IsNormalNotificationActive);
}

// The options of a difficulty are made once and reused for the next: fewer hide the rest, more show them again, and
// each still answers with its own index after the page was emptied in between.
TEST_F(BlitzPageRules, TheIntensityOptionsAreReusedAcrossDifficultiesAndEachAnswersWithItsIndex) {
    const Ref<SceneObject> built = Build(R"(<canvas><use id="panel" template="BlitzIntensityLevelPanel"/></canvas>)");
    Frame();
    const Ref<UIBlitzIntensityLevelPanel> panel = built->FindById("panel")->GetComponent<UIBlitzIntensityLevelPanel>();
    // Init comes before the listeners and the first Populate.
    panel->Init();
    std::vector<int> clicked;
    int allClicked = 0;
    panel->EventOptionToggleButtonClicked.Add(panel.Get(), [&](int index) { clicked.push_back(index); });
    panel->EventSelectAllOptionToggleButtonClicked.Add(panel.Get(), [&] { ++allClicked; });
    const Ref<Transform> holder = built->FindById("optionHolder")->GetTransform();
    // Chooses just the first option. The two lists are locals that the converter receives by
    // pointer, and they live until Populate has returned.
    const auto fill = [&](int count) {
        const std::vector<std::string> options(EIGHT.begin(), EIGHT.begin() + count);
        const std::vector<std::string> chosen(EIGHT.begin(), EIGHT.begin() + 1);
        panel->Populate(Converter().ConvertDataToUIBlitzIntensityLevelPanelModel(&options, &chosen));
        Frames(2);
    };
    // Counts only the active children. ChildCount includes the hidden ones, so the two numbers
    // together tell an option that was hidden from one that was destroyed.
    const auto shown = [&] {
        int count = 0;
        for (int i = 0; i < holder->ChildCount(); ++i)
            count += holder->GetChild(i)->GetSceneObject()->IsActiveSelf();
        return count;
    };
    const auto tapOption = [&](int index) { Tap(fmt::format("optionHolder/toggleButton[{}]", index)); };

    fill(8);
    EXPECT_EQ(holder->ChildCount(), 8);
    EXPECT_EQ(shown(), 8);
    fill(6);
    EXPECT_EQ(holder->ChildCount(), 8) << "none made or destroyed";
    EXPECT_EQ(shown(), 6);
    // Emptying comes between two fills, so the next fill must show all eight again from the same
    // eight children.
    panel->Depopulate();
    fill(8);
    EXPECT_EQ(holder->ChildCount(), 8);
    EXPECT_EQ(shown(), 8);
    Seconds(0.6);
    tapOption(3);
    tapOption(1);
    Tap("selectAllOptionToggleButton/toggleButton");
    // Each tap is reported once and in the order of the taps. A listener added again at every fill
    // would repeat the indices, and one lost when the panel was emptied would leave them out.
    EXPECT_EQ(clicked, (std::vector<int>{3, 1}));
    EXPECT_EQ(allClicked, 1);
    panel->Dispose();
}

} // namespace
} // namespace pellinor
