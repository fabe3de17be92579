#include "engine/scene/scene_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/recruitment/widgets/ui_recruitment_tabs_popup.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/game_toggle.h"
#include "support/engine/ui_test.h"

namespace pellinor {
namespace {

using TabNameEnum = UIRecruitmentTabsPopup::TabNameEnum;

/// The information popup as the game ships it.
class RecruitmentTabsPopupTest : public UITest {
protected:
    RecruitmentTabsPopupTest() {
        AllowError("soundPlayingManager is null");
        AssetLibrary::MountFolder(AssetsDir() / "content" / "recruitment");
        page = Build(R"(<use template="Recruitment_TabsPopup"/>)");
        popup = page->GetComponent<UIRecruitmentTabsPopup>();
        popup->Init();
        history = popup->TabsHistory();
    }

    bool IsShown(std::string_view id) const { return page->FindById(id)->IsActiveSelf(); }

    Ref<SceneObject> page;
    Ref<UIRecruitmentTabsPopup> popup;
    Ref<UIRecruitmentTabsHistory> history;
};

TEST_F(RecruitmentTabsPopupTest, EachTabShowsItsPanelAndAnUnknownTabChangesNothing) {
    std::vector<std::pair<bool, TabNameEnum>> toggled;
    popup->EventTabToggled.Add(&listener, [&](bool isOn, TabNameEnum tab) { toggled.emplace_back(isOn, tab); });
    for (const TabNameEnum tab : {TabNameEnum::History, TabNameEnum::Detail, TabNameEnum::Chance}) {
        popup->SwitchToTab(tab);
        EXPECT_EQ(popup->CurrentTab(), tab);
        EXPECT_EQ(IsShown("tabsChance"), tab == TabNameEnum::Chance);
        EXPECT_EQ(IsShown("tabsDetails"), tab == TabNameEnum::Detail);
        EXPECT_EQ(IsShown("tabsHistory"), tab == TabNameEnum::History);
        EXPECT_EQ(page->FindById("historyToggle")->GetComponent<GameToggle>()->IsOn(), tab == TabNameEnum::History);
    }
    EXPECT_TRUE(toggled.empty()) << "switching from code does not notify";

    popup->SwitchToTab(TabNameEnum(3));
    ExpectError("Not supported tab: 3");
    EXPECT_EQ(popup->CurrentTab(), TabNameEnum::Chance);
    EXPECT_TRUE(IsShown("tabsChance"));

    page->FindById("detailToggle")->GetComponent<GameToggle>()->RaiseToggleValueChanged(true);
    ASSERT_EQ(toggled.size(), 1u);
    EXPECT_EQ(toggled[0], std::make_pair(true, TabNameEnum::Detail));
}

TEST_F(RecruitmentTabsPopupTest, TheOpenTabsLabelTakesTheSelectionColourAndTheOthersWhite) {
    const Color selected = TextStyleUtilities::GetColor(ColorStyleEnum::ColorRecruitmentTabsSelected);
    ASSERT_NE(selected, Color::WHITE);
    const auto expectSelected = [&](TabNameEnum open) {
        const std::pair<TabNameEnum, std::string_view> toggles[] = {{TabNameEnum::Chance, "chanceToggle"},
                                                                    {TabNameEnum::Detail, "detailToggle"},
                                                                    {TabNameEnum::History, "historyToggle"}};
        for (const auto& [tab, id] : toggles) {
            const Ref<Text> label = page->FindById(id)->GetComponentInChildren<Text>(true);
            EXPECT_FALSE(label->UsesInk()) << id << ": the tab's ink would tint a white label";
            EXPECT_EQ(label->GetColor(), tab == open ? selected : Color::WHITE)
                << "tab " << int(tab) << " with tab " << int(open) << " open";
        }
    };
    expectSelected(TabNameEnum::Chance);
    popup->SwitchToTab(TabNameEnum::History);
    expectSelected(TabNameEnum::History);
    // A tap turns one toggle on and the one that was on off, each telling of its change.
    page->FindById("detailToggle")->GetComponent<GameToggle>()->RaiseToggleValueChanged(true);
    page->FindById("historyToggle")->GetComponent<GameToggle>()->RaiseToggleValueChanged(false);
    expectSelected(TabNameEnum::Detail);
}

TEST_F(RecruitmentTabsPopupTest, AHistoryPageWithoutRowsSaysSoAndStillOffersTheButtonsItNames) {
    history->SetHistoryRecordDisplay({.CurrentPageKey = "recruitment/history/page-number",
                                      .CurrentPageParams = {"2", "2"},
                                      .IsPreviousPageButtonActive = true});
    EXPECT_TRUE(IsShown("noRecordGroup"));
    EXPECT_FALSE(IsShown("tableContent"));
    EXPECT_TRUE(IsShown("previousPageButton"));
    EXPECT_FALSE(IsShown("nextPageButton"));

    history->SetPreviousButtonInteractable(false);
    history->SetNextButtonInteractable(false);
    EXPECT_FALSE(page->FindById("previousPageButton")->GetComponent<GameButton>()->IsInteractable());
    history->SetHistoryRecordDisplay(
        {.HistoryRows = {{.NameKey = "character/nora/name"}, {}}, .IsNextPageButtonActive = true});
    EXPECT_FALSE(IsShown("noRecordGroup"));
    EXPECT_TRUE(IsShown("tableContent"));
    EXPECT_EQ(history->Rows().size(), 2u);
    EXPECT_TRUE(page->FindById("previousPageButton")->GetComponent<GameButton>()->IsInteractable())
        << "a page that arrives makes its buttons usable again";
    EXPECT_TRUE(history->PageText().empty());

    history->Populate();
    EXPECT_TRUE(IsShown("noRecordGroup"));
    EXPECT_EQ(history->Rows().size(), 0u);
}

// A reused row, node or line is filled again from its model alone: a rarity's colours, or the page's own without one,
// and an empty key empties its text rather than leaving the last draw's words.
TEST_F(RecruitmentTabsPopupTest, AReusedRowTakesItsRaritysColoursAndAnEmptyKeyLeavesNoWordsBehind) {
    const auto named = [](CharacterRarityEnum rarity) {
        return UIRecruitmentHistoryRowModel{
            .NameKey = "character/nora/name", .TypeKey = "recruitment/main/campaigns", .CharacterRarity = rarity};
    };
    history->SetHistoryRecordDisplay({.HistoryRows = {named({})}});
    const Color defaultName = history->Rows()[0]->NameColor();
    const Color defaultBackground = history->Rows()[0]->BackgroundColor();
    const struct {
        CharacterRarityEnum rarity;
        Color name, background;
    } cases[] = {
        {CharacterRarityEnum::Rare, *Color::TryParseHtml("#000000"), Color::WHITE},
        {CharacterRarityEnum::Epic, *Color::TryParseHtml("#C854FF"), Color::TryParseHtml("#C854FF")->WithAlpha(0.149f)},
        {CharacterRarityEnum::Legend, *Color::TryParseHtml("#AB7A42"),
         Color::TryParseHtml("#FDD56C")->WithAlpha(0.349f)},
        {{}, defaultName, defaultBackground},
    };
    for (const auto& test : cases) {
        // The row that showed a Legend draw shows this one.
        history->SetHistoryRecordDisplay({.HistoryRows = {named(CharacterRarityEnum::Legend)}});
        history->SetHistoryRecordDisplay({.HistoryRows = {named(test.rarity)}});
        const Ref<UIRecruitmentHistoryRow> row = history->Rows()[0];
        EXPECT_EQ(row->NameColor(), test.name) << (test.rarity ? test.rarity.Value() : "none");
        EXPECT_EQ(row->BackgroundColor(), test.background) << (test.rarity ? test.rarity.Value() : "none");
    }

    history->SetHistoryRecordDisplay({.HistoryRows = {{}}});
    EXPECT_EQ(history->Rows()[0]->NameText(), "") << "a cadet gone from the game data leaves the name empty";

    const Ref<UIRecruitmentTabsChance> chance = popup->TabsChance();
    const auto chanceOf = [](std::string nameKey) {
        return UIRecruitmentTabsChanceModel{
            .Groups = {{.PercentKey = "recruitment/main/campaigns", .Nodes = {{.NameKey = std::move(nameKey)}}}}};
    };
    chance->Populate(chanceOf("character/nora/name"));
    chance->Populate(chanceOf(""));
    EXPECT_EQ(chance->Groups()[0]->Nodes()[0]->GetSceneObject()->FindById("nameText")->GetComponent<Text>()->GetText(),
              "");

    const Ref<UIRecruitmentTabsDetails> details = popup->TabsDetails();
    details->Populate(
        {.HeaderTextKey = "recruitment/main/campaigns", .DetailTextKeyList = {"recruitment/main/campaigns"}});
    details->Populate({.HeaderTextKey = "recruitment/main/campaigns", .DetailTextKeyList = {""}});
    EXPECT_EQ(details->Lines()[0]->GetSceneObject()->FindById("text")->GetComponent<Text>()->GetText(), "");
}

// A tab filled again opens at its top: the chances of a campaign, or its details, as the player left them scrolled
// down on an earlier visit would hide their first lines.
TEST_F(RecruitmentTabsPopupTest, AChanceOrDetailsTabFilledAgainOpensAtItsTop) {
    UIRecruitmentTabsChanceModel chances;
    for (int group = 0; group < 3; ++group) {
        UIRecruitmentChanceGroupModel& rates = chances.Groups.emplace_back();
        rates.PercentKey = "recruitment/main/campaigns";
        rates.Nodes.resize(24, {.NameKey = "character/nora/name"});
    }
    UIRecruitmentTabsDetailsModel details{.HeaderTextKey = "recruitment/main/campaigns"};
    details.DetailTextKeyList.resize(60, "recruit/rule/duplicates");
    const Ref<UIRecruitmentTabsChance> chance = popup->TabsChance();
    const Ref<UIRecruitmentTabsDetails> written = popup->TabsDetails();
    const std::pair<TabNameEnum, std::function<void()>> tabs[] = {
        {TabNameEnum::Chance, [&] { chance->Populate(chances); }},
        {TabNameEnum::Detail, [&] { written->Populate(details); }},
    };
    for (const auto& [tab, populate] : tabs) {
        popup->SwitchToTab(tab);
        populate();
        Frame();
        const Ref<ScrollView>& scroll = tab == TabNameEnum::Chance ? chance->ScrollRect() : written->ScrollRect();
        RebuildLayout(scroll->GetRectTransform());
        ASSERT_GT(scroll->Content()->GetRect().height, scroll->Viewport().GetRect().height)
            << int(tab) << ": it scrolls";
        scroll->SetVerticalNormalizedPosition(0);
        Frame();
        ASSERT_LT(scroll->VerticalNormalizedPosition(), 0.01f);
        populate();
        Frame();
        EXPECT_GT(scroll->VerticalNormalizedPosition(), 0.99f) << int(tab);
    }
}

} // namespace
} // namespace pellinor
