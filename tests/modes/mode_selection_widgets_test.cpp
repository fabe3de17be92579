/*
 * Drives the mode selection widgets as a player would: builds them from their templates, fills
 * them with models, lets frames or time pass, presses buttons and compares the events raised and
 * what is shown. The fixture places a template under the id "widget", which the element paths in
 * the tests start from, while the gauntlet stage panel comes from a preview instead. Each test
 * initializes its widget and subscribes before filling it, and disposes of it at the end. Handlers
 * collect what they receive into local vectors, so a press that raises nothing shows up as a
 * missing entry.
 */
#include "engine/ui/rect_transform.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/stage_data.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/modes/arena/widgets/ui_operation_arena_button.h"
#include "game/modes/drill/widgets/ui_gauntlet_boss_selection.h"
#include "game/modes/drill/widgets/ui_gauntlet_stage_selection_panel.h"
#include "game/modes/drill/widgets/ui_tactical_drill_mode_selection.h"
#include "game/modes/harvest/widgets/ui_anima_harvest_mode_selection.h"
#include "game/operation/convert_to_ui_operation_helper.h"
#include "game/ui/widgets/reward_item_helper.h"
#include "ui/ui_kit_test.h"

#include <cstdlib>
#include <filesystem>

namespace pellinor {
namespace {

/// The chapter and boss choices of the drill, harvest and gauntlet menus, built from their templates.
class ModeSelectionWidgetsTest : public UIKitTest {
protected:
    template <class T>
    Ref<T> Place(std::string_view templateName) {
        // The template's root must itself carry the component T, since the lookup is made on
        // "widget" and not on its children.
        built = Build(fmt::format(R"(<canvas><use id="widget" template="{}"/></canvas>)", templateName));
        // Runs one frame before the component is handed out, so a test starts from a widget that
        // has been through an update.
        Frame();
        return built->FindById("widget")->GetComponent<T>();
    }
    void Picture(const std::string& name) {
        // Pictures are taken only when the environment variable names a folder; otherwise this
        // does nothing, and the tests don't depend on it.
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            Shot(std::filesystem::path(folder) / (name + ".png"));
    }
    // Builds one drill chapter from real reward data and the given id, name key and background, so
    // the two cards differ only in those.
    static UITacticalDrillModeDataModel Drill(std::string id, std::string name, std::string ground) {
        UITacticalDrillModeDataModel model{.ModeID = std::move(id),
                                           .LocalizationNameKey = std::move(name),
                                           .BgAtlasName = "Ground_Atlas",
                                           .BgAssetName = std::move(ground),
                                           .BonusStatLocalizationKey = "mode/weakness-bonus",
                                           .BonusStatParam = "30"};
        // Both the list and its entries may be missing, so each is checked before it is read; a
        // missing reward is skipped and leaves no gap.
        if (const auto rewards =
                RewardItemHelper::ConvertToRewardItemModelList("rw-ranger-drill_01-drops", true, false))
            for (const std::optional<UIRewardItemModel>& reward : *rewards)
                if (reward)
                    model.FeaturedRewards.push_back(*reward);
        // Two elements for a card with three slots, which the test uses to see the third slot
        // hidden.
        const std::vector<ElementTypeEnum> elements = {ElementTypeEnum::Fang, ElementTypeEnum::Sin};
        model.RecommendElements = ConvertToUIOperationHelper::ConvertToRecommendElementsWithIconModel(&elements);
        return model;
    }

    // Keeps the built canvas reachable after Place returns; a second call to Place in the same
    // test would replace it.
    Ref<SceneObject> built;
};

TEST_F(ModeSelectionWidgetsTest, TheDrillChaptersReuseTheirCardsShowTheTicketsAndRaiseTheChosenChapter) {
    const Ref<UITacticalDrillModeSelectionPanel> panel =
        Place<UITacticalDrillModeSelectionPanel>("TacticalDrillModeSelectionPanel");
    panel->Initialize(true);
    std::vector<std::string> chosen;
    int backs = 0;
    panel->EventTacticalDrillModeSelected.Add(panel.Get(), [&](std::string id) { chosen.push_back(id); });
    panel->EventTacticalDrillBackButtonClicked.Add(panel.Get(), [&] { ++backs; });
    UITacticalDrillPanelModel model{.ModeDatas = {Drill("ranger-drill", "mode/ranger-drill/name", "forest"),
                                                  Drill("guardian-drill", "mode/guardian-drill/name", "ruins")},
                                    .RechargeTimerText = "-",
                                    .CurrencyLocalizationKey = "operations/assault/tactical-drills/recharge-button",
                                    .CurrencyParams = {"0", "5", "5"},
                                    .IsShowRecharge = false};
    // Fills twice with the same model. Two nodes after the second round mean that the cards were
    // reused, where adding new ones would give four.
    for (int fill = 0; fill < 2; ++fill) {
        panel->Populate(model);
        Frames(2);
        EXPECT_EQ(Count(panel->Nodes()), 2) << "a second fill makes no new cards";
    }
    panel->Show();
    // Gives the panel half a second after Show before its visibility is read and its buttons are
    // pressed.
    Seconds(0.5);
    EXPECT_FALSE(IsVisible("widget/rechargeGroup")) << "full tickets show no recharge timer";
    EXPECT_TRUE(IsVisible("TacticalDrillModeNode-rented[0]/element2"));
    EXPECT_FALSE(IsVisible("TacticalDrillModeNode-rented[0]/element3")) << "two elements, three slots";
    Picture("drill-chapters");

    // Card indexes follow the order of ModeDatas, so [1] is the guardian drill, and its id is what
    // the event must carry.
    PressButton("TacticalDrillModeNode-rented[1]/button");
    PressButton("widget/modeBackButton");
    EXPECT_EQ(chosen, std::vector<std::string>{"guardian-drill"});
    EXPECT_EQ(backs, 1);

    // The timer can be switched on and its text changed without filling the panel again, although
    // the model last said not to show it.
    panel->SetActiveRechargeTimer(true);
    panel->SetRechargeTimer("3h 12m");
    Frames(2);
    EXPECT_EQ(TextOf("widget/rechargeTimer"), "3h 12m");
    panel->Dispose();
}

TEST_F(ModeSelectionWidgetsTest, TheHarvestGroundsRaiseTheirChapterAndAnEmptyIdAsItIs) {
    const Ref<UIAnimaHarvestModeSelectionPanel> panel =
        Place<UIAnimaHarvestModeSelectionPanel>("AnimaHarvestModeSelectionPanel");
    panel->Initialize();
    std::vector<std::string> chosen;
    panel->EventAnimaHarvestModeSelected.Add(panel.Get(), [&](std::string id) { chosen.push_back(id); });
    // The second ground has an empty id on purpose. The panel doesn't filter it, so whoever
    // listens to the event has to deal with an empty chapter.
    panel->Populate({.ModeDatas = {{"vesper-hunt", "mode/vesper-hunt/name", "Ground_Atlas", "forest"},
                                   {"", "mode/gathering/name", "Ground_Atlas", "ruins"}}});
    panel->Show();
    Seconds(0.5);
    Picture("harvest-chapters");
    PressButton("AnimaHarvestModeNode-rented[0]/button");
    PressButton("AnimaHarvestModeNode-rented[1]/button");
    // The size matters here: a dropped event would leave one entry, while an event with an empty
    // id leaves two.
    EXPECT_EQ(chosen, (std::vector<std::string>{"vesper-hunt", ""}));
    panel->Dispose();
}

TEST_F(ModeSelectionWidgetsTest, ABossRaisesItsChapterAndOneWithoutAChapterRaisesNothing) {
    const Ref<UIGauntletBossSelectionPanel> panel = Place<UIGauntletBossSelectionPanel>("GauntletBossSelectionPanel");
    panel->Init();
    std::vector<std::string> chosen;
    panel->EventBossNodeClicked.Add(panel.Get(), [&](std::string id) { chosen.push_back(id); });
    // Takes the boss's name and portrait card from the stage's own data. The stage must give at
    // least one character card, because .at(0) is read.
    const auto boss = [](std::string chapter, const std::string& stage) {
        const UIOperationCharacterInfoCardGroupModel cards =
            ConvertToUIOperationHelper::ConvertToUIOperationCharacterInfoCardGroupModel(GameModeEnum::Gauntlet, stage,
                                                                                        false);
        return UIGauntletBossGroupModel{{cards.CharacterCardModels.at(0).LocalizedCharacterName, std::move(chapter),
                                         cards.CharacterCardModels.at(0)},
                                        {" • King's Cleave\n • Long Shadow"}};
    };
    // Both bosses have a real stage, so they look complete; the right one lacks only its chapter.
    panel->Populate(
        UIGauntletBossSelectionPanelModel{boss("regius-gauntlet", "regius-gauntlet_01"), boss("", "hina-gauntlet_01")});
    panel->Show();
    Seconds(0.5);
    Picture("gauntlet-bosses");
    PressButton("leftBoss/chapterButton");
    // Announced before the press that logs it. The press on the right boss must end in this error
    // and raise no event, which is why chosen still holds the left chapter alone.
    ExpectError("OnBossNodeClicked: GauntletChapterId is null or empty");
    PressButton("rightBoss/chapterButton");
    EXPECT_EQ(chosen, std::vector<std::string>{"regius-gauntlet"});
    panel->Dispose();
}

// The arena's mode button shows the tickets or the lock, and a press tells which, with what unlocks it.
TEST_F(ModeSelectionWidgetsTest, TheArenaButtonShowsTicketsOrItsLockAndAPressSaysWhich) {
    const Ref<UIOperationArenaButton> button = Place<UIOperationArenaButton>("OperationArenaButton");
    button->Initialize();
    std::vector<std::pair<bool, std::string>> presses;
    // Records both arguments, so the test can tell a locked press from an open one and see the
    // unlock condition that came with it.
    button->EventButtonPressed.Add(
        button.Get(), [&](bool isLocked, std::string condition) { presses.emplace_back(isLocked, condition); });

    // The ticket text is given even though the button is locked; the lock decides which of the two
    // objects is visible, and one is hidden whenever the other shows.
    button->Set({.IsLocked = true, .TicketAmountText = "5/5", .LockedLevelText = "Lv. 12", .UnlockCondition = "arena"});
    Frame();
    EXPECT_TRUE(IsVisible("widget/lockedModeObject"));
    EXPECT_FALSE(IsVisible("widget/unlockModeObject"));
    EXPECT_EQ(TextOf("widget/lockedLevelText"), "Lv. 12");
    Picture("operation-arena-button-locked");
    PressButton("widget/button");

    // The same button is set again without a new Initialize, so Set has to undo the locked look as
    // well as apply the open one.
    button->Set({.IsLocked = false, .TicketAmountText = "5/5", .LockedLevelText = "", .UnlockCondition = ""});
    Frame();
    EXPECT_TRUE(IsVisible("widget/unlockModeObject"));
    EXPECT_FALSE(IsVisible("widget/lockedModeObject"));
    EXPECT_EQ(TextOf("widget/ticketAmountText"), "5/5");
    Picture("operation-arena-button-open");
    Seconds(0.6);
    PressButton("widget/button");
    // A locked press is still raised, with its condition, and isn't swallowed; the listener
    // decides what to do with it. The open press brings an empty condition.
    EXPECT_EQ(presses, (std::vector<std::pair<bool, std::string>>{{true, "arena"}, {false, ""}}));

    button->Dispose();
    // The same wait as before the press that was accepted, so the silence that follows comes from
    // Dispose and not from pressing too soon.
    Seconds(0.6);
    PressButton("widget/button");
    EXPECT_EQ(presses.size(), 2u) << "a disposed button raises nothing";
}

TEST_F(ModeSelectionWidgetsTest, TheGauntletGradesFillAsFarAsTheirModelsGoAndAnEmptyPortraitKeepsTheLastOne) {
    UIGauntletStageSelectionPanel& panel =
        *Preview("Operation_GauntletPanel")->GetComponent<UIGauntletStageSelectionPanel>();
    panel.Initialize();
    std::vector<std::string> chosen;
    panel.EventActButtonClicked.Add(&panel, [&](std::string id) { chosen.push_back(id); });
    // A real stage supplies the portrait, so the first fill has a sprite that can load and later
    // be compared.
    const Shared<StageData> stage =
        SharedContext::Get<GameDataManager>()->TryGetStageData(GameModeEnum::Gauntlet, "regius-gauntlet_01");
    ASSERT_TRUE(stage);
    const auto portraits = ConvertToUIOperationHelper::GetEnemyPortraitInfos(&stage->DisplayEnemyIds);
    // Checked before front() is read below, which needs at least one portrait.
    ASSERT_TRUE(portraits && !portraits->empty());

    UIGauntletStageSelectionPanelModel model;
    model.LocalizedCountdownText = DateTimeHelper::GetGenericDateTimeKey(TimeSpan(4, 11, 0, 0));
    model.ActInfoModel.CanSweep = true;
    model.ActInfoModel.EnterActModel.ButtonTextKey = "operations/assault/tactical-drills-screen/enter-button";
    // The enabled and disabled texts are the same, so the enter button reads alike in either
    // state.
    model.ActInfoModel.EnterActModel.DisabledButtonTextKey = model.ActInfoModel.EnterActModel.ButtonTextKey;
    model.ActInfoModel.EnterActModel.ButtonTextParam = {"0", "1"};
    model.ActInfoModel.EnterActModel.DisabledButtonTextParam = {"0", "1"};
    model.EnemyPortraitAtlasName = portraits->front().first;
    model.EnemyPortraitAssetName = portraits->front().second;
    // The third value locks a grade: Grade III alone has it set, and the lock indicator is
    // expected there and not on Grade II.
    model.ActDifficultyButtonModels = {{"Grade I", true, false, "1", "regius-gauntlet_01"},
                                       {"Grade II", false, false, "8", "regius-gauntlet_02"},
                                       {"Grade III", false, true, "20", "regius-gauntlet_03"}};
    panel.PopulateMainPanel(model);
    panel.Show();
    Seconds(1);
    EXPECT_EQ(TextOf("difficulty3/requiredLevelText"), "20");
    EXPECT_TRUE(IsVisible("difficulty3/lockedIndicator"));
    EXPECT_FALSE(IsVisible("difficulty2/lockedIndicator"));
    // The locked grade is tapped first. Had it raised its id, chosen would hold two entries with
    // regius-gauntlet_03 in front.
    Tap("difficulty3/selectButton");
    Tap("difficulty2/selectButton");
    EXPECT_EQ(chosen, std::vector<std::string>{"regius-gauntlet_02"}) << "a locked grade takes no press";
    // Held for comparison after the second fill, and it must exist, or two null sprites would pass
    // as equal.
    const Shared<Sprite> portrait = Find<Image>("enemyPortraitImage")->GetSprite();
    ASSERT_TRUE(portrait);

    // Two grades for three buttons, and a stage that names no portrait.
    model.EnemyPortraitAtlasName.clear();
    model.ActDifficultyButtonModels = {{"Grade IV", true, false, "30", "a"}, {"Grade V", false, false, "40", "b"}};
    // Both errors are expected from the single fill below, which must still write the two grades
    // it was given.
    ExpectError("PopulateDifficultyButtons: doesn't support populating with act button model more than <2>.");
    ExpectError("SetImage: atlasName or spriteName is null or empty.");
    panel.PopulateMainPanel(model);
    Frames(2);
    EXPECT_EQ(TextOf("difficulty1/difficultyText"), "Grade IV");
    EXPECT_EQ(TextOf("difficulty2/difficultyText"), "Grade V");
    // Buttons beyond the supplied models are neither cleared nor hidden by the fill, so a shorter
    // list leaves old text behind.
    EXPECT_EQ(TextOf("difficulty3/difficultyText"), "Grade III") << "the third button keeps what it showed";
    // The very same sprite object as before: a refused image leaves the previous one in place and
    // doesn't blank it.
    EXPECT_EQ(Find<Image>("enemyPortraitImage")->GetSprite(), portrait);
    panel.Dispose();
}

} // namespace
} // namespace pellinor
