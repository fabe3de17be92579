/*
 * Checks the tower's floor page and the models behind it. The fixture loads the page through its
 * visualizer, waits for the loading routine and then fills the page; some tests snap, drag, empty
 * and refill the column of floor nodes, and one opens tooltips through the panel's events. The
 * remaining tests need no page: they ask the converters for models and compare them with the
 * sample tower's data. The column's container moves down, to lower y values, as higher floors come
 * to the middle.
 */
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/stage_data.h"
#include "game/modes/tower/tower_ui_model_converter.h"
#include "game/modes/tower/visualizers/tower_visualizers.h"
#include "game/modes/tower/widgets/ui_tower_floor_panel.h"
#include "game/ui/widgets/tooltips.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

constexpr const char* EAST = "tower-east-01";

/// The floor page of the east tower over the sample game's data, filled by its visualizer.
class TowerScreensTest : public UIKitTest {
protected:
    void OpenFloors(int highestUnlockedFloor, std::vector<int> claimed = {}) {
        visualizer = MakeOwned<TowerFloorSelectionVisualizer>();
        visualizer->Init();
        // The load is a routine that may take several frames. The slot that drives it is a member,
        // and the page is filled only once the slot has stopped running.
        loading.Restart(visualizer->LoadUIComponentRoutine(EAST));
        WaitUntil([this] { return !loading.IsRunning(); }, "the floor page");
        visualizer->PopulatePanel(EAST, highestUnlockedFloor, claimed, false, false);
        Frames(2);
    }
    void TearDown() override {
        // The tests that use the converters alone open no page and leave this empty.
        if (visualizer)
            visualizer->Dispose();
        // The page is let go after its disposal, and a frame passes before the base class takes
        // the test's UI down.
        visualizer = nullptr;
        Frame();
        UIKitTest::TearDown();
    }
    UITowerFloorNodeGroup& Column() const { return *visualizer->Panel()->NodeGroup(); }
    float ContainerY() const { return Column().Container().AnchoredPosition().y; }
    void SnapTo(int floorNumber) {
        visualizer->SelectFloorNodeAndSnapToScreenCenter(floorNumber);
        WaitUntil([this] { return !Column().IsSnapping(); }, "the glide");
    }
    /// A drag across the middle of the column, by that many pixels up (positive) or down.
    void DragColumn(float pixels) {
        const Rect view = visualizer->Panel()->NodeGroup()->GetTransform()->GetComponent<RectTransform>()->ScreenRect();
        const Vector2 centre{view.x + view.width * 0.5f, view.y + view.height * 0.5f};
        // Starts in the middle so that the press lands on the column; the end point may lie far
        // outside the view, as with the 2000 pixels used below.
        DragAt(centre, centre + Vector2{0, pixels});
        Frames(2);
    }

    Owned<TowerFloorSelectionVisualizer> visualizer;
    RoutineSlot loading;
};

TEST_F(TowerScreensTest, TheColumnStaysBetweenTheGroundAndTheHighestOpenFloorAndGlidesTheChosenFloorToTheMiddle) {
    OpenFloors(3);
    // Six nodes stand for the whole tower; the three open floors limit how far the column moves,
    // not how many nodes it has.
    ASSERT_EQ(Count(Column().Nodes()), 6) << "one node per floor, from one loaded asset";
    EXPECT_EQ(visualizer->FloorNodeAssetCount(), 1) << "the floors share their node's art";
    const float lowest = Column().LowestContainerPosition();
    EXPECT_LT(lowest, 0);

    SnapTo(3);
    EXPECT_EQ(ContainerY(), lowest) << "the highest open floor in the middle is as far as the column goes";
    EXPECT_EQ(Column().FindNodeNearestToViewCenter()->FloorNumber(), 3);
    SnapTo(3);
    EXPECT_EQ(ContainerY(), lowest) << "a floor already in the middle ends the glide at its exact place";

    std::vector<int> ended;
    visualizer->EventFloorNodeDragEnded.Add(visualizer.Get(), [&](int floor) { ended.push_back(floor); });
    // The column is already at its lowest position, so this drag has nowhere to go but must still
    // report its end.
    DragColumn(-2000);
    EXPECT_EQ(ContainerY(), lowest) << "dragging on towards the rooftop holds at the highest open floor";
    DragColumn(2000);
    EXPECT_EQ(ContainerY(), UITowerFloorNodeGroup::MAX_CONTAINER_Y_POSITION) << "and towards the ground at the ground";
    ASSERT_EQ(ended.size(), 2u);
    // The first drag left floor 3 in the middle. The second is compared with the column's own
    // nearest node, so the test does not fix which floor that is at the ground.
    EXPECT_EQ(ended[0], 3);
    EXPECT_EQ(ended[1], Column().FindNodeNearestToViewCenter()->FloorNumber());
}

TEST_F(TowerScreensTest, AColumnOpenOnlyAtItsFirstFloorCannotBeDraggedPastCentringIt) {
    OpenFloors(1);
    const float lowest = Column().LowestContainerPosition();
    // The lower bound depends on the highest open floor; with floor 1 alone it lies at most one
    // unit below zero.
    DragColumn(-2000);
    EXPECT_EQ(ContainerY(), lowest);
    EXPECT_GE(lowest, -1) << "the first floor sits near the ground, so the column hardly moves";
}

TEST_F(TowerScreensTest, AnEmptiedColumnGivesItsNodesBackAndFillsAgain) {
    OpenFloors(3);
    ASSERT_EQ(Count(Column().Nodes()), 6);
    // Emptying keeps the page and its loaded art, so it can be filled again without another
    // loading routine.
    visualizer->DepopulatePanel();
    EXPECT_TRUE(Column().Nodes().empty());
    visualizer->PopulatePanel(EAST, 2, {}, false, false);
    Frames(2);
    EXPECT_EQ(Count(Column().Nodes()), 6);
    EXPECT_EQ(visualizer->FloorNodeAssetCount(), 1) << "the nodes came back from the pool";
}

TEST_F(TowerScreensTest, AFloorsInformationOpensOnlyWhatItsPlaceInTheClimbAllows) {
    TowerUIModelConverter converter;
    converter.Init();
    struct Case {
        int Floor, HighestUnlocked;
        std::vector<int> Claimed;
        bool IsSkippable, IsEnterable, IsClaimedShown;
    };
    // Floor 1 lies below the highest unlocked floor 2 and is claimed, floor 2 is open but
    // unclaimed, and floor 3 is out of reach. Both buttons follow floor <= highest, 3 <= 2 being
    // false; the claimed mark follows the claimed list.
    for (const Case& row : {Case{1, 2, {1}, true, true, true}, Case{2, 2, {1}, true, true, false},
                            Case{3, 2, {1}, false, false, false}}) {
        const auto model = converter.ConvertToUITowerFloorInfoGroupModel(EAST, row.Floor, row.HighestUnlocked,
                                                                         row.Claimed, true, true);
        ASSERT_TRUE(model) << row.Floor;
        EXPECT_EQ(model->FloorNumberText, "Floor " + std::to_string(row.Floor));
        EXPECT_EQ(model->IsSkipSquadButtonInteractable, row.IsSkippable) << row.Floor;
        EXPECT_EQ(model->IsEnterButtonInteractable, row.IsEnterable) << row.Floor;
        // Being on and being usable are separate: floor 3 still has the button on, though it is
        // not interactable.
        EXPECT_TRUE(model->IsSkipSquadButtonOn);
        // Has to stop the test here, because the next line takes the first reward.
        ASSERT_FALSE(model->RewardItemModels.empty());
        EXPECT_EQ(model->RewardItemModels.front()->IsShowClaimedObject, row.IsClaimedShown) << row.Floor;
        EXPECT_FALSE(model->EnemyCardGroupModel.CharacterCardModels.empty());
    }
    // The tower has six floors; a number without a floor logs this line and gives no model.
    ExpectError("doesn't contains floor with number <9>");
    EXPECT_FALSE(converter.ConvertToUITowerFloorInfoGroupModel(EAST, 9, 2, {}, true, true));
}

TEST_F(TowerScreensTest, AnEnemyCardsElementTooltipOpensTowardsTheMiddleOfTheCanvas) {
    OpenFloors(2);
    const Ref<SceneObject> screen =
        Build(R"(<canvas><panel id="high" size="40 40"/><panel id="low" size="40 40"/></canvas>)");
    Frame();
    // Both halves lie above the screen's lower edge, where world positions on a canvas start.
    const Vector2 size = Service<Screen>().Size();
    // On a screen 1000 high the buttons stand at 750 and 400, on either side of the middle at 500,
    // so the tooltips open downwards and upwards.
    screen->FindById("high")->GetTransform()->SetPosition({size.x / 2, size.y * 0.75f, 0});
    screen->FindById("low")->GetTransform()->SetPosition({size.x / 2, size.y * 0.4f, 0});
    UITowerFloorPanel& panel = *visualizer->Panel();
    struct Case {
        const char* Id;
        // A reference, so that raising it reaches the panel's own listeners.
        Event<Transform*>& Clicked;
        UITooltipPlacementTypeEnum Placement;
    };
    for (const Case& row :
         {Case{"high", panel.EventCardWeaknessTooltipButtonClicked, UITooltipPlacementTypeEnum::Bottom},
          Case{"low", panel.EventCardWeaknessTooltipButtonClicked, UITooltipPlacementTypeEnum::Top},
          Case{"high", panel.EventCardResistanceTooltipButtonClicked, UITooltipPlacementTypeEnum::Bottom},
          Case{"low", panel.EventCardResistanceTooltipButtonClicked, UITooltipPlacementTypeEnum::Top}}) {
        Transform* button = screen->FindById(row.Id)->GetTransform();
        row.Clicked(button);
        Frame();
        const Ref<UIGenericTooltip> tooltip = panel.TooltipPanel()->CurrentDisplayTooltip();
        ASSERT_TRUE(tooltip) << row.Id;
        EXPECT_EQ(tooltip->PlacementType(), row.Placement) << row.Id;
        // y grows upwards, so a tooltip below its button has the smaller middle. This checks where
        // the box really is, beyond the placement it reports.
        const float boxMiddle = tooltip->GetRectTransform().ScreenRect().Center().y;
        const float buttonMiddle = RectTransform::Of(button)->ScreenRect().Center().y;
        if (row.Placement == UITooltipPlacementTypeEnum::Bottom)
            EXPECT_LT(boxMiddle, buttonMiddle) << row.Id;
        else
            EXPECT_GT(boxMiddle, buttonMiddle) << row.Id;
        // Hidden again so that the next row cannot pick up this row's tooltip.
        panel.TooltipPanel()->HideTooltip();
    }
}

TEST_F(TowerScreensTest, TheFeaturedCadetTakesTheMainBonusAndTheOthersTheirs) {
    TowerUIModelConverter converter;
    converter.Init();
    const auto campaign = Game().GetGameDataManager()->TryGetTowerCampaignDataById(EAST);
    ASSERT_TRUE(campaign);
    const TowerUIModelConverter::CharacterGroupResult result =
        converter.ConvertToUITowerFloorCharacterGroupModel(*campaign);
    ASSERT_TRUE(result.MainModifier && result.SubModifier);
    EXPECT_EQ(result.MainModifier->Id, "mod-ruvozoda-30");
    EXPECT_EQ(result.SubModifier->Id, "mod-ashford-20");
    ASSERT_TRUE(result.Model.SubCharacterSlotModels);
    ASSERT_EQ(result.Model.SubCharacterSlotModels->size(), 1u);
    // Each is the arena's slot: the portrait in its rarity's frame, without level, stars, role or name.
    ASSERT_TRUE(result.Model.MainCharacterSlotModel);
    const auto ashford = Game().GetGameDataManager()->TryGetPlayableCharacterAssetData("ashford");
    ASSERT_TRUE(ashford);
    for (const UIArenaCharacterSlotModel& slot :
         {*result.Model.MainCharacterSlotModel, result.Model.SubCharacterSlotModels->front()}) {
        EXPECT_FALSE(slot.IsEmpty || slot.IsUnknown);
        EXPECT_FALSE(slot.IsShowLevel || slot.IsShowQuality || slot.CharacterRoleModel);
        EXPECT_TRUE(slot.CharacterRarityIconModel);
    }
    EXPECT_EQ(result.Model.SubCharacterSlotModels->front().CharacterAssetName, ashford->CharacterIconName);
    EXPECT_EQ(result.Model.MainCharacterBonusText, "+30% damage on this tower");

    // The battle's modifier panel names the same two cadets, the featured one with the larger bonus.
    const TowerModifierUIModelConverter modifiers(Game().GetGameDataManager().Get());
    const auto panel = modifiers.CreateUITowerObjectivePanelModel(campaign->FeaturedCharacterId, campaign->ModifierIds);
    ASSERT_EQ(panel->ModifierSlotModels.size(), 2u);
    EXPECT_EQ(panel->ModifierSlotModels[0]->LocalizedText, "Ruvozoda deals 30% more damage.");
    EXPECT_EQ(panel->ModifierSlotModels[1]->LocalizedText, "Ashford deals 20% more damage.");
    // An unknown modifier id gives a panel with no slots, not a null one.
    const auto none = modifiers.CreateUITowerObjectivePanelModel("ruvozoda", {"no-such-modifier"});
    EXPECT_TRUE(none->ModifierSlotModels.empty()) << "a missing modifier is left out without a word";
}

} // namespace
} // namespace pellinor
