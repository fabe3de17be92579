/*
 * Checks the widgets of the operation screens as a player meets them: the act row, the difficulty
 * button, the main story page and the enemy popup. Most tests place one template on a bare canvas,
 * initialise the widget, fill it with a made-up model and let frames pass before looking at
 * visibility, texts or positions. Taps go through the real buttons and are counted by listeners on
 * the widgets' events. Several widgets are filled more than once, because keeping and reusing
 * their parts is a large share of what they must get right.
 */
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/operation/convert_to_ui_operation_helper.h"
#include "game/operation/widgets/ui_generic_act_selection.h"
#include "game/operation/widgets/ui_main_story.h"
#include "game/operation/widgets/ui_operation_character_info_card.h"
#include "game/services/localization/localization_helper.h"
#include "ui/ui_kit_test.h"

#include <cstdlib>
#include <filesystem>

namespace pellinor {
namespace {

/// The shared act and enemy widgets of the operation screens, built from their templates.
class OperationWidgetsTest : public UIKitTest {
protected:
    // Gives back the component on the template's root, which is found by the id "widget". A second
    // call replaces the canvas that the tests search.
    template <class T>
    Ref<T> Place(std::string_view templateName) {
        built =
            Build(fmt::format(R"(<canvas><use id="widget" template="{}" anchor="center"/></canvas>)", templateName));
        Frame();
        return built->FindById("widget")->GetComponent<T>();
    }
    // Builds acts with a fixed pattern: the first two are open and the rest locked, the second
    // objective is done on even indexes, and each node but the last has a dot. With a count of 3,
    // act1 lacks its second objective and act2 is locked without a dot.
    static UIGenericActSelectionModel Acts(int count) {
        UIGenericActSelectionModel model;
        for (int index = 0; index < count; ++index)
            model.ActNodeModelList.push_back({.ActID = "act" + std::to_string(index),
                                              .LocalizationName = "expedition/act/1-1",
                                              .IsObjectivesCompleted = {true, index % 2 == 0, false},
                                              .IsLocked = index > 1,
                                              .ShowDotObject = index + 1 < count});
        return model;
    }
    // The first so many of four elements become both the weaknesses and the resistances, so the
    // count must lie between 0 and 4.
    static UIOperationCharacterInfoCardModel Card(std::string id, int weaknesses, bool hasTag) {
        UIOperationCharacterInfoCardModel card{.CharacterId = id,
                                               .CharacterImageAtlasName = "EnemyIcons_Atlas",
                                               .CharacterImageSpriteName = "BossEnemyIcon",
                                               .CharacterRarityFrameAtlasName = "BlitzUI_Atlas",
                                               .CharacterRarityFrameSpriteName = "Blitz-Enemy_InfoCard-Normal",
                                               .LocalizedCharacterName = "Vesper " + id};
        const std::vector<ElementTypeEnum> elements = {ElementTypeEnum::Blood, ElementTypeEnum::Fang,
                                                       ElementTypeEnum::Shadow, ElementTypeEnum::Sin};
        // A count above 4 would read past the end of the list.
        const std::vector<ElementTypeEnum> some(elements.begin(), elements.begin() + weaknesses);
        card.WeaknessElementIconModels = ConvertToUIOperationHelper::ConvertToRecommendElementsWithIconModel(&some);
        card.ResistanceElementIconModels = ConvertToUIOperationHelper::ConvertToRecommendElementsWithIconModel(&some);
        if (hasTag)
            card.CharacterTagModel = UICharacterInfoCardTagModel{"BlitzUI_Atlas", "TagBossEnemy", "Boss"};
        return card;
    }
    // Does nothing unless the environment names a folder, so the pictures have no part in whether
    // a test passes.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            Shot(std::filesystem::path(folder) / (name + ".png"));
    }
    // Counts nodes by their own active flag, so hidden spare nodes are left out although the row
    // still holds them.
    int ActiveNodes(const UIGenericActSelection& row) const {
        return static_cast<int>(std::ranges::count_if(
            row.Nodes(), [](const Ref<UIGenericActNode>& node) { return node->GetSceneObject()->IsActiveSelf(); }));
    }

    // The canvas placed last, in which the tests look up parts by id.
    Ref<SceneObject> built;
};

TEST_F(OperationWidgetsTest, TheActRowGrowsAsNeededHidesItsSurplusAndRaisesTheTappedAct) {
    const Ref<UIGenericActSelection> row = Place<UIGenericActSelection>("GenericActSelection");
    row->Initialize();
    std::vector<std::string> tapped;
    row->EventActSelected.Add(row.Get(), [&](std::string id) { tapped.push_back(id); });

    // Each row gives the acts filled in, the nodes the row then holds and those active. Going from
    // 10 acts to 3 keeps all 10 nodes and hides 7 of them.
    for (const auto& [fill, nodes, active] : {std::tuple{6, 6, 6}, std::tuple{10, 10, 10}, std::tuple{3, 10, 3}}) {
        row->SetData(Acts(fill));
        Frame();
        EXPECT_EQ(row->NodeCount(), nodes);
        EXPECT_EQ(ActiveNodes(*row), active);
    }
    // The checks that follow read the last fill, which had three acts.
    EXPECT_TRUE(IsVisible("GenericActNode-rented[0]/objective1"));
    EXPECT_FALSE(IsVisible("GenericActNode-rented[1]/objective2"));
    EXPECT_TRUE(IsVisible("GenericActNode-rented[2]/lockObject"));
    EXPECT_FALSE(IsVisible("GenericActNode-rented[2]/dotObject")) << "the last node";
    Picture("operation-act-row");

    Tap("GenericActNode-rented[1]/button");
    Tap("GenericActNode-rented[2]/button");
    EXPECT_EQ(tapped, (std::vector<std::string>{"act1", "act2"})) << "a locked node still reports its tap";
    row->Dispose();
}

// A hard act's clears left stand inside its card, under its stars, in both languages.
TEST_F(OperationWidgetsTest, AnActsClearsLeftStandInsideItsCard) {
    const Ref<UIGenericActSelection> row = Place<UIGenericActSelection>("GenericActSelection");
    row->Initialize();
    // A single act, given the text and the two parameters of its clear count. The flag must be set
    // as well for the count to show.
    UIGenericActSelectionModel model = Acts(1);
    model.ActNodeModelList[0].PlayedCountLocalizationKey = "expedition/area/hard-mode-limit";
    model.ActNodeModelList[0].PlayedCountParams = {"3", "3"};
    model.ActNodeModelList[0].ShowClearCount = true;
    for (const std::string language : {"EN", "TH"}) {
        // Switched before the row is filled, so that the texts are made in the language under
        // test.
        LocalizationHelper::SetLanguage(language);
        row->SetData(model);
        Frame();
        ASSERT_TRUE(IsVisible("GenericActNode-rented[0]/clearCountText")) << language;
        const Rect card = RectOf("GenericActNode-rented[0]/button");
        for (const char* part : {"GenericActNode-rented[0]/clearCountObject", "GenericActNode-rented[0]/objective1"}) {
            const Rect shown = RectOf(part);
            // All four sides are compared, so a part that sticks out in any direction fails.
            EXPECT_TRUE(card.x <= shown.x && shown.XMax() <= card.XMax() && card.y <= shown.y &&
                        shown.y + shown.height <= card.y + card.height)
                << part << " leaves the card in " << language;
        }
        // Lying inside the card is not enough: a longer translation could fit its box and still be
        // cut.
        EXPECT_THAT(CutTexts("GenericActNode-rented[0]"), testing::IsEmpty()) << language;
        Picture("operation-act-clears-left-" + language);
    }
    // The language is a shared setting, so it is put back for whatever runs next.
    LocalizationHelper::SetLanguage("EN");
    row->Dispose();
}

TEST_F(OperationWidgetsTest, TheActRowCentresTheFocusedNodeAfterALayoutOnlyWhenAsked) {
    const Ref<UIGenericActSelection> row = Place<UIGenericActSelection>("GenericActSelection");
    row->Initialize();
    UIGenericActSelectionModel model = Acts(8);
    row->SetData(model);
    Frames(2);
    // Measured after a fill that asks for no focus, as the position the row must keep until the
    // focus runs.
    const Vector2 before = row->Container().AnchoredPosition();

    model.IsFocusActIndex = true;
    model.FocusActIndex = 0;
    // Asks for node 0 and, in the same frame, for node 4 below. The final position shows that the
    // later request won.
    row->SetData(model);
    model.FocusActIndex = 4;
    row->SetData(model); // only the last focus of a frame runs
    EXPECT_EQ(row->Container().AnchoredPosition(), before) << "the focus waits a frame for the layout";
    Frames(2);
    const auto& focused = dynamic_cast<const RectTransform&>(*row->Container().GetChild(4));
    const float viewport =
        built->FindById("widget")->GetComponentInChildren<engine::ScrollView>()->Viewport().GetRect().width;
    // The container moves so that the node lands in the middle of the viewport. With a viewport
    // 600 wide and a node at 800, that is 300 - 800 = -500.
    EXPECT_FLOAT_EQ(row->Container().AnchoredPosition().x, viewport * 0.5f - focused.AnchoredPosition().x);
    row->Dispose();
}

// A row filled while its page is hidden, as the drill's is, centres the focused act once the page shows.
TEST_F(OperationWidgetsTest, ARowFocusedWhileHiddenCentresTheActOnceShown) {
    const Ref<UIGenericActSelection> row = Place<UIGenericActSelection>("GenericActSelection");
    row->Initialize();
    UIGenericActSelectionModel model = Acts(8);
    model.IsFocusActIndex = true;
    model.FocusActIndex = 4;
    // Hidden before the fill, so the request to focus arrives while the row is inactive.
    built->SetActive(false);
    row->SetData(model);
    // These frames pass while the row is hidden and must not use up the request.
    Frames(2);
    built->SetActive(true);
    Frames(2);
    const auto& focused = dynamic_cast<const RectTransform&>(*row->Container().GetChild(4));
    const float viewport =
        built->FindById("widget")->GetComponentInChildren<engine::ScrollView>()->Viewport().GetRect().width;
    // The same position as for a row that was visible all along.
    EXPECT_FLOAT_EQ(row->Container().AnchoredPosition().x, viewport * 0.5f - focused.AnchoredPosition().x);
    row->Dispose();
}

TEST_F(OperationWidgetsTest, AMainStoryPageWithoutItsAreasSaysSoAndNamesNoPlaceForNodes) {
    // The page gets its title, background and buttons, but neither the chapter area nor the act
    // area.
    built = Build(R"(<canvas><UIMainStory/><panel id="background"/><text id="titleText"/>
        <button id="backButton"/><button id="mainMenuButton"/></canvas>)");
    const Ref<UIMainStory> page = built->GetComponent<UIMainStory>();
    page->Init();
    ExpectError("Missing UIMainStoryChapterSelectionArea reference on UIMainStory");
    // Each missing area is reported on its own and gives null, so a caller has to check before
    // placing nodes.
    EXPECT_EQ(page->GetChapterNodeParent(), nullptr);
    ExpectError("Missing UIMainStoryActSelectionArea reference on UIMainStory");
    EXPECT_EQ(page->GetActNodeParent(), nullptr);
}

TEST_F(OperationWidgetsTest, ALockedDifficultyShowsItsLevelAndTakesNoTap) {
    const Ref<UIActDifficultyButton> button = Place<UIActDifficultyButton>("ActDifficultyButton");
    button->Init();
    std::vector<std::string> tapped;
    button->EventSelectButtonClicked.Add(button.Get(), [&](std::string id) { tapped.push_back(id); });

    // The values are the name, whether it is selected, whether it is locked, the level required
    // and the act's id.
    button->Populate({"Nightmare", false, true, "40", "act-m"});
    Frame();
    EXPECT_TRUE(IsVisible("lockedIndicator"));
    EXPECT_FALSE(IsVisible("unlockedIndicator"));
    EXPECT_EQ(TextOf("lockedIndicator"), "Lv. 40") << "the level is read as one";
    EXPECT_FALSE(built->FindById("selectButton")->GetComponent<engine::Button>()->IsInteractable());

    // Another level is passed on purpose: an unlocked button hides the level text without writing
    // to it, so the 40 from before stays where 99 might be expected.
    button->Populate({"Hard", true, false, "99", "act-h"});
    Frame();
    EXPECT_FALSE(IsVisible("requiredLevelText")) << "the level goes with the lock";
    EXPECT_EQ(built->FindById("requiredLevelText")->GetComponent<Text>()->GetText(), "40")
        << "an open button keeps the text it had";
    EXPECT_TRUE(IsVisible("selectedIndicator"));
    Seconds(0.6);
    Tap("selectButton");
    // The tap reports the act of the latest fill, not the one the button held before.
    EXPECT_EQ(tapped, std::vector<std::string>{"act-h"});
    button->Dispose();
}

TEST_F(OperationWidgetsTest, EnemyCardsFillTheirRowsAndGroupsAreKeptAndReused) {
    const Ref<BaseUIEnemyInfoPopup> popup = Place<BaseUIEnemyInfoPopup>("EnemyInfoPopup");
    popup->Init();
    // The enemy list belongs to the derived popup, so it is reached through a cast from the base
    // that was placed.
    const Ref<UIOperationCharacterInfoCardPanel> panel = popup.As<UIStageEnemyInfoPopup>()->EnemyListPanel();
    // The knight has four elements and the card three icons. The surplus one is dropped with this
    // message and the first three are still shown.
    ExpectError("SetElementIcons: model has length of 4 but element icon UI has length of 3.");

    UIOperationCharacterInfoCardPanelModel three;
    for (int stage = 0; stage < 3; ++stage)
        three.CharacterCardGroupModels.push_back(
            {"Stage " + std::to_string(stage + 1), {Card("knight", 4, true), Card("imp", 0, false)}});
    panel->Populate(&three);
    popup->Show();
    Seconds(1);
    EXPECT_EQ(panel->GroupCount(), 3);
    // Each stage holds its own two cards, the knight first and the imp second.
    EXPECT_EQ(panel->Groups()[0]->CardCount(), 2);
    EXPECT_TRUE(IsVisible("OperationCharacterInfoCard-rented[0]/characterTagObject"));
    EXPECT_TRUE(IsVisible("OperationCharacterInfoCard-rented[0]/weak3"));
    EXPECT_FALSE(IsVisible("OperationCharacterInfoCard-rented[0]/weaknessElementEmptyObject"));
    EXPECT_TRUE(IsVisible("OperationCharacterInfoCard-rented[1]/weaknessElementEmptyObject")) << "no weakness";
    EXPECT_FALSE(IsVisible("OperationCharacterInfoCard-rented[1]/weak1"));
    EXPECT_FALSE(IsVisible("OperationCharacterInfoCard-rented[1]/characterTagObject"));
    Picture("operation-enemy-info");

    // Fewer groups and fewer cards than before, so that both the hiding and the returning can be
    // seen.
    const UIOperationCharacterInfoCardPanelModel one{{{"Stage 1", {Card("imp", 1, false)}}}};
    panel->Populate(&one);
    Frame();
    EXPECT_EQ(panel->GroupCount(), 3) << "groups are only ever added";
    EXPECT_TRUE(panel->Groups()[0]->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(panel->Groups()[1]->GetSceneObject()->IsActiveSelf());
    // Had the earlier two cards stayed, the count would be 3.
    EXPECT_EQ(panel->Groups()[0]->CardCount(), 1) << "the first cards went back before the new ones came";

    int weakness = 0;
    // Listens on the group, not the card, so the tap has to be passed on from the card to the
    // group that holds it.
    panel->Groups()[0]->EventCardWeaknessTooltipButtonClicked.Add(panel.Get(), [&](Transform*) { ++weakness; });
    Tap("OperationCharacterInfoCard-rented[0]/weaknessTooltipButton");
    EXPECT_EQ(weakness, 1);
    popup->Dispose();
}

TEST_F(OperationWidgetsTest, TheEnemyPopupSwitchesItsTabsAndClosesFromTheAreaAroundIt) {
    const Ref<BaseUIEnemyInfoPopup> popup = Place<BaseUIEnemyInfoPopup>("EnemyInfoPopup");
    popup->Init();
    UIEnemyInfoPopupModel model;
    // The enemies tab starts as the selected one, so the elements panel must be hidden when the
    // popup first shows.
    model.EnemyListTabButtonModel =
        UIGenericHeaderTabButtonModel{.HeaderTabId = "enemies", .TabNameString = "Enemies", .IsSelected = true};
    model.ElementPropertiesTabButtonModel =
        UIGenericHeaderTabButtonModel{.HeaderTabId = "elements", .TabNameString = "Elements"};
    popup->Populate(&model);
    int closed = 0, elementTab = 0;
    popup->EventCloseButtonClicked.Add(popup.Get(), [&] { ++closed; });
    popup->EventElementPropertiesTabButtonClicked.Add(popup.Get(), [&] { ++elementTab; });
    popup->Show();
    Seconds(1);
    EXPECT_FALSE(IsVisible("elementPropertiesPanel"));

    Tap("elementPropertiesTabButton/gameButton");
    Frame();
    EXPECT_TRUE(IsVisible("elementPropertiesPanel"));
    // Switching the tab both changes the panel and raises the event, so a listener need not switch
    // anything itself.
    EXPECT_EQ(elementTab, 1);
    Seconds(0.6);
    EXPECT_FALSE(IsVisible("enemyListPanel")) << "the derived popup hides its enemies";
    Tap("enemyListTabButton/gameButton");
    Frame();
    EXPECT_FALSE(IsVisible("elementPropertiesPanel"));
    EXPECT_TRUE(IsVisible("enemyListPanel"));

    // A point near the corner of the screen, away from the popup in the centre.
    TapAt({40, 40});
    Seconds(0.6);
    Tap("closeButton");
    // One close comes from the area and one from the button. The event alone does not take the
    // popup away, which is why its button can still be tapped after the first.
    EXPECT_EQ(closed, 2) << "the area around the popup closes it like its button";
    popup->Dispose();
}

} // namespace
} // namespace pellinor
