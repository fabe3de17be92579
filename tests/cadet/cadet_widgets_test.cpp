/*
 * Exercises the character screen's widgets by building small scenes from markup or by
 * instantiating templates, driving the components through their public calls and then reading
 * scene state back: blend shapes, parents, active flags, fill amounts, angles and sizes. The tests
 * share one fixture, which also steps frames and lets a test declare the log errors it provokes.
 * Most follow the same order: initialise the component, feed it a model or mode, check, dispose.
 * Where behaviour is animated, time has to be advanced before the result is read, and errors are
 * declared ahead of the call that logs them.
 */
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/asset.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "game/cadet/showcase_character.h"
#include "game/cadet/widgets/ui_bond_panels.h"
#include "game/cadet/widgets/ui_cadet_canvases.h"
#include "game/cadet/widgets/ui_cadet_panels.h"
#include "game/combat/characters/special_weapon_model_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/scene/camera_helper.h"
#include "game/ui/ui_sprite_atlas_enum.h"
#include "game/ui/widgets/curve_layout_group.h"
#include "game/ui/widgets/ui_event_triggers.h"
#include "ui/ui_kit_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

using CadetWidgets = UIKitTest;

// A showcase model with a special weapon turns the weapon's look on as it is set up, when the weapon asks for it,
// and off again as it is put away; a model without one says so.
TEST_F(CadetWidgets, AShowcaseModelSetsUpItsSpecialWeapon) {
    const Ref<SceneObject> armed = Build(R"(<object id="showcase">
        <ShowcaseCharacter animationController="showcase" specialWeaponModelController="weapon"/>
        <Animator/><ShowcaseCharacterAnimationController animator="showcase"/>
        <model id="weapon" position="0 1 0"><mesh size="0.2 1 0.2"/>
            <SpecialWeaponModelController isEnableSpecialModeByDefault="true" weaponRenderers="weapon"/></model>
        </object>)");
    ShowcaseCharacter& model = *armed->GetComponent<ShowcaseCharacter>();
    ASSERT_TRUE(model.IsContainSpecialWeapon());
    EXPECT_EQ(model.GetSpecialWeaponModelController(),
              armed->FindById("weapon")->GetComponent<SpecialWeaponModelController>());
    // The reference is taken before set-up and read after both calls, so the controller has to
    // write to this very material for the 1 and the 0 to be seen here.
    Material& blade = armed->FindById("weapon")->GetComponent<Renderer>()->GetMaterial();
    model.Initialize();
    EXPECT_EQ(blade.GetFloat("_isSpecialMode"), 1);
    model.Dispose();
    EXPECT_EQ(blade.GetFloat("_isSpecialMode"), 0);

    const Ref<SceneObject> plain = Build(R"(<object><ShowcaseCharacter/></object>)");
    EXPECT_FALSE(plain->GetComponent<ShowcaseCharacter>()->IsContainSpecialWeapon());
}

// A showcase model in the squad blinks both eyes at once, from open to shut and back, after a pause between the
// configured bounds; hidden in the middle of a blink it comes back with its eyes open and a whole pause ahead; in the
// bond tab it never blinks and says nothing of the states it plays.
TEST_F(CadetWidgets, AShowcaseModelBlinksInTheSquadAndNeverInTheBondTab) {
    const Ref<SceneObject> object = Instantiate("Showcase_anne");
    ShowcaseCharacter& model = *object->GetComponent<ShowcaseCharacter>();
    const ModelRenderer& face = *object->GetComponent<ModelRenderer>();
    const GameConfig& config = *Require<GameDataManager>().GetGameConfig();
    // The later check waits three frames and then the shortest pause less 0.2 seconds, and expects
    // no blink yet. That wait only makes sense while the shortest pause is comfortably longer than
    // 0.2 seconds.
    ASSERT_GT(config.MinBlinkEyeInterval, 0.5f);
    model.Initialize();
    model.SetCharacterToSquadMode();
    model.Show();
    float highest = 0;
    bool isOneEyeAhead = false;
    // The predicate also does the sampling: each time it is evaluated it updates the highest
    // weight and notes whether the two eyes differ, so the comparison covers the whole closing
    // movement and not just its end. A weight of 100 is fully shut. The extra second leaves room
    // for the lids to close after the longest pause.
    EXPECT_TRUE(RunUntil(
        [&] {
            highest = std::max(highest, face.GetBlendShapeWeight(0));
            isOneEyeAhead |= face.GetBlendShapeWeight(0) != face.GetBlendShapeWeight(1);
            return highest == 100;
        },
        config.MaxBlinkEyeInterval + 1))
        << "the eyes shut within the longest pause";
    EXPECT_FALSE(isOneEyeAhead);
    EXPECT_TRUE(RunUntil([&] { return face.GetBlendShapeWeight(0) == 0; }, 1)) << "and open again";

    // Waiting for any weight above 0, not for 100, stops the run while the lids are still closing,
    // so the hide that follows lands in the middle of a blink.
    EXPECT_TRUE(RunUntil([&] { return face.GetBlendShapeWeight(0) > 0; }, config.MaxBlinkEyeInterval + 1));
    model.Hide();
    model.Show();
    Frames(3);
    EXPECT_EQ(face.GetBlendShapeWeight(0), 0) << "a new cycle starts with the eyes open";
    // Together with the three frames already run, this ends about 0.15 seconds before the shortest
    // pause is over at 60 frames a second. A cycle resumed from before the hide, instead of
    // started afresh, could blink inside this stretch.
    Seconds(config.MinBlinkEyeInterval - 0.2);
    EXPECT_EQ(face.GetBlendShapeWeight(0), 0) << "and a pause no shorter than the shortest";

    model.SetCharacterToCadetBondMode(false);
    model.Show();
    // A state is played by name so that the blink check has a reason to look at it; without this
    // the later count of zero "CanStartEyeBlinking" messages would prove little.
    model.AnimationController().PlayAnimationByStateName("ExplorationIdle");
    // Absence has to hold over the whole span, so every frame is checked, for one second longer
    // than the longest pause at 60 frames a second. The assertion ends the test at the first blink
    // instead of repeating the failure for each remaining frame.
    for (int frame = 0; frame < (config.MaxBlinkEyeInterval + 1) * 60; ++frame) {
        Frame();
        ASSERT_EQ(face.GetBlendShapeWeight(0), 0) << "no blink in the bond tab";
    }
    EXPECT_EQ(CountLogged("CanStartEyeBlinking"), 0);
    model.Dispose();
}

// A model whose states forbid blinking in some poses stops when such a pose starts and blinks again with the next pose
// that allows it; a pose whose name is no showcase state stops it and says so.
TEST_F(CadetWidgets, AShowcaseModelBlinksOnlyInThePosesThatAllowIt) {
    // The character, its animation controller, the animator and the face mesh all sit on one
    // object, which is why every reference names the same id. The poses that forbid blinking are
    // set here on the component and not taken from a finished showcase template.
    const Ref<SceneObject> object = Build(R"(<use id="showcase" template="Figure_anne">
        <ShowcaseCharacter animationController="showcase" faceSkinnedMeshRenderer="showcase"
                           disableBlinkingEyeAnimationState="24"/>
        <Animator controller="Showcase_Dialogue"/>
        <ShowcaseCharacterAnimationController animator="showcase" dialogueAnimator="Showcase_Dialogue"/></use>)");
    ShowcaseCharacter& model = *object->GetComponent<ShowcaseCharacter>();
    const ModelRenderer& face = *object->GetComponent<ModelRenderer>();
    const float pause = Require<GameDataManager>().GetGameConfig()->MaxBlinkEyeInterval + 1;
    // A blink that is stopped leaves the eyelids as they were, so each pose starts with the eyes open.
    const auto blinks = [&] {
        const bool shut = RunUntil([&] { return face.GetBlendShapeWeight(0) == 100; }, pause);
        return shut && RunUntil([&] { return face.GetBlendShapeWeight(0) == 0; }, 1);
    };
    model.Initialize();
    model.SetCharacterToDialogueMode();
    model.Show();
    EXPECT_TRUE(blinks()) << "the first pose of the dialogue allows it";

    for (const char* pose : {"Action1", "Action2"}) {
        model.AnimationController().PlayAnimationByStateName(pose);
        // The new pose gets two frames to take effect before the eyes are watched; a blink
        // completed under the previous pose would otherwise count against this one.
        Frames(2);
        EXPECT_FALSE(blinks()) << pose << " forbids it, and so does the pose it ends in without being asked for";
        model.AnimationController().PlayAnimationByStateName("IdleLoop");
        EXPECT_TRUE(blinks()) << "the next pose that allows it";
    }

    // Two separate messages come from the one call below: the blink check cannot turn the name
    // into a showcase state, and the animator has no such state to play. Both are declared before
    // the call, since they are logged while it and the following frames run.
    ExpectError("CanStartEyeBlinking: can't parse state name Dance to ShowcaseAnimationStateEnum");
    AllowError(R"(has no state "Dance")");
    model.AnimationController().PlayAnimationByStateName("Dance");
    Frames(2);
    EXPECT_FALSE(blinks());
    model.Dispose();
}

// A showcase slot of the character screen's background takes a character where the slot stands, at its own size, and
// shows the slot and its effect; emptied, it hides both and leaves the character where it was.
TEST_F(CadetWidgets, AShowcaseSlotTakesACharacterInPlaceAndEmptiedHidesItselfAndLeavesItThere) {
    const Ref<SceneObject> canvas = Instantiate("CadetCameraCanvas");
    UIPlayerCadetBgMember& bg = *canvas->GetComponentInChildren<UIPlayerCadetBgMember>();
    bg.Init();
    const Ref<SceneObject> holder = canvas->FindById("leftHolder"), effect = canvas->FindById("leftEffect");
    // Scale 2 and position 5 differ from what the slot should give, so the later checks for scale
    // 1 and the holder's position can only pass if placing the character resets both.
    const Ref<SceneObject> figure = Build(R"(<object scale="2 2 2" position="5 5 5"/>)");
    ASSERT_EQ(figure->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    bg.SetCharacter(0, figure->GetTransform());
    EXPECT_EQ(figure->GetTransform()->Parent(), holder->GetTransform());
    // World positions are compared, because the local position alone would not show that the
    // figure has moved to where the slot stands.
    EXPECT_NEAR(glm::distance(figure->GetTransform()->Position(), holder->GetTransform()->Position()), 0, 1e-4f);
    EXPECT_EQ(figure->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(holder->IsActiveSelf() && effect->IsActiveSelf());

    // A null transform is the way to empty a slot. The figure is not detached, so a caller that
    // wants it elsewhere has to move it.
    bg.SetCharacter(0, nullptr);
    EXPECT_FALSE(holder->IsActiveSelf());
    EXPECT_FALSE(effect->IsActiveSelf());
    EXPECT_EQ(figure->GetTransform()->Parent(), holder->GetTransform()) << "the previous character stays in the slot";
    bg.Dispose();
}

TEST_F(CadetWidgets, ADragAcrossAQuarterOfTheScreenTurnsTheModelAQuarterOfItsFullTurn) {
    const Ref<SceneObject> screen = Build(R"(<canvas><panel id="view" size="400 400">
        <GIRotatableModelContainer modelContainer="holder" rotatePoint="turn" dragTrigger="view"
                                   rotateDegreePerScreenWidth="360"/>
        <UIDragEventTrigger/>
        <object id="turn"><object id="holder"/></object></panel></canvas>)");
    GIRotatableModelContainer& model = *screen->GetComponentInChildren<GIRotatableModelContainer>();
    model.Init();
    const float width = float(ScreenHelper::GetDisplayScreenWidth());
    // The distance is a fraction of the real display width, so the result does not depend on the
    // resolution: a quarter of the width at 360 degrees per width is 360 / 4 = 90, with the sign
    // opposite to the horizontal movement.
    model.OnDragging(UIDragEventTriggerParams({0, 0, 0}, {-width / 4, 0, 0}, width / 4));
    EXPECT_NEAR(model.CurrentAngle(), 90, 0.01) << "a drag to the left turns by a positive angle";
    model.OnDragging(UIDragEventTriggerParams({0, 0, 0}, {0, 300, 0}, 300));
    EXPECT_NEAR(model.CurrentAngle(), 90, 0.01) << "vertical movement is ignored";
    // Twelve turns in the same direction without a reset. The bounds are checked after each one
    // and exclude 360 itself, so the angle has to wrap instead of adding up without limit.
    for (int step = 0; step < 12; ++step) {
        model.RotateModel(170);
        EXPECT_GT(model.CurrentAngle(), -360);
        EXPECT_LT(model.CurrentAngle(), 360);
    }
    model.ResetModelRotation();
    EXPECT_NEAR(model.CurrentAngle(), 0, 0.01);
    model.Dispose();
}

TEST_F(CadetWidgets, APreviewOffersTheOtherLevelBoundOrOnlyTheWayBack) {
    const Ref<SceneObject> screen = Build(R"(<canvas><panel>
        <UIPreviewPanelHelper/>
        <button id="minLevelButton"/><button id="maxLevelButton"/><button id="backButton"/></panel></canvas>)");
    UIPreviewPanelHelper& helper = *screen->GetComponentInChildren<UIPreviewPanelHelper>();
    helper.Init();
    struct Case {
        bool isEnabled, isMax;
        std::vector<std::string> shown;
    };
    // When switching is enabled the button offered is the opposite of the level now shown: at the
    // maximum it leads to the minimum and the other way round. When it is disabled the second flag
    // makes no difference, which is why both of its values are listed.
    for (const Case& test : std::initializer_list<Case>{{true, true, {"minLevelButton"}},
                                                        {true, false, {"maxLevelButton"}},
                                                        {false, true, {"backButton"}},
                                                        {false, false, {"backButton"}}}) {
        helper.SetButtonsEnable(test.isEnabled, test.isMax);
        // The visible buttons are gathered in a fixed order and compared as a whole list, so a
        // button left visible from the previous case fails the check as surely as a missing one.
        std::vector<std::string> shown;
        for (const char* button : {"minLevelButton", "maxLevelButton", "backButton"})
            if (screen->FindById(button)->IsActiveSelf())
                shown.emplace_back(button);
        EXPECT_EQ(shown, test.shown) << test.isEnabled << test.isMax;
    }
    helper.Dispose();
}

// The list gives no node to a cadet whose sprites cannot all be found, and names the sprite and its atlas; a node
// asked for by an id it lacks, or by none, falls back to the first, and asking for the one selected changes nothing.
TEST_F(CadetWidgets, TheCharacterListSkipsACadetWithoutItsSpritesAndSelectsTheFirstNodeByDefault) {
    const Ref<SceneObject> page = Instantiate("PlayerCadetMainPanel");
    const Ref<SceneObject> nodeTemplate = Instantiate("CharacterSelectNode");
    UIPlayerCadetPanel& panel = *page->GetComponent<UIPlayerCadetPanel>();
    panel.Init();
    const auto portraits = AssetLibrary::TryLoad<SpriteAtlas>("Portrait_Atlas");
    const auto rarities = AssetLibrary::TryLoad<SpriteAtlas>(UISpriteAtlasEnum::CharacterRarityAtlas->AtlasName);
    ASSERT_TRUE(portraits && rarities);
    // Everything except the frame name is filled with sprites known to exist, taken from the front
    // of each atlas, so a bad frame is the only thing that can cost an entry its node.
    const auto entry = [&](std::string id, std::string frame) {
        CharacterSelectIconDataWithAtlas data;
        data.CharacterID = std::move(id);
        data.CharacterIconAtlas = portraits;
        data.CharacterIconName = portraits->SpriteNames().front();
        data.CharacterRarityAtlas = data.CharacterRarityBGAtlas = rarities;
        data.CharacterRarityFrameIconName = std::move(frame);
        data.CharacterRarityBGIconName = rarities->SpriteNames().front();
        return data;
    };
    const std::string frame = rarities->SpriteNames().front();
    AllowError("Fail to find the sprite <NoSuchFrame>");
    ExpectError(fmt::format("Populate: Can't get character sprite NoSuchFrame from atlas {}", rarities->Address()));
    panel.Populate(UICharacterSelectModel({entry("anne", frame), entry("bryn", "NoSuchFrame"), entry("cora", frame)},
                                          nodeTemplate->GetComponent<UICharacterSelectNode>()));
    std::vector<std::string> listed;
    for (const Ref<UICharacterSelectNode>& node : panel.CharacterSelectNodes())
        listed.push_back(node->CharacterID());
    EXPECT_EQ(listed, (std::vector<std::string>{"anne", "cora"}));

    std::vector<std::string> selected;
    // The listener is added after the list is filled, so only selections made by the calls below
    // are recorded.
    panel.EventCharacterSelected.Add(&listener, [&](std::string id) { selected.push_back(std::move(id)); });
    panel.TriggerCharacterNode("cora");
    // There is no node for "bryn", so this selects the first one, "anne", and raises the second
    // event. The next two calls both resolve to "anne" again, the empty id through the same
    // fallback, and raise nothing; hence two events for four calls.
    panel.TriggerCharacterNode("bryn");
    panel.TriggerCharacterNode("anne");
    panel.TriggerCharacterNode("");
    EXPECT_EQ(selected, (std::vector<std::string>{"cora", "anne"}));
    EXPECT_TRUE(panel.CharacterSelectNodes().front()->IsSelectedFrameShown());
    EXPECT_FALSE(panel.CharacterSelectNodes().back()->IsSelectedFrameShown());
    panel.Dispose();
}

// Builds one partner entry for the bond page. The id doubles as the portrait's sprite name, so a
// test should use ids that exist as sprites in the portrait atlas.
UIBondCharacterSelectionNodeModel Node(std::string id, int level, bool isMax = false) {
    UIBondCharacterSelectionNodeModel model;
    model.CharacterId = std::move(id);
    model.CharacterIconAtlasName = "Portrait_Atlas";
    // Copied from the model and not from the parameter, which has already been moved from and no
    // longer holds a dependable value.
    model.CharacterIconSpriteName = model.CharacterId;
    model.LocalizedBondLevel = level;
    model.IsMaxLevel = isMax;
    model.IsShowFriendBackgroundImage = true;
    return model;
}

TEST_F(CadetWidgets, TheBondPageShowsThePartnersItIsGivenAndRefusesIndexesOutsideThem) {
    const Ref<SceneObject> screen = Build(R"(<canvas><use template="Cadet_Bond_PlayerPanel"/></canvas>)");
    UIPlayerCharacterBondInfoPanel& page = *screen->GetComponentInChildren<UIPlayerCharacterBondInfoPanel>();
    page.Init();
    UIPlayerCharacterBondInfoPanelModel model{
        {{"Bond", "Name"}, 1, false, {Node("anne", 3), Node("max", 20, true), Node("lily", 1)}}};
    page.PopulateBondPanel(&model);
    // This refers to the panel's own list and is not a copy, so the checks after the second
    // population see its current state.
    const std::vector<Ref<UIBondCharacterSelectionNode>>& nodes =
        page.PartnerSelectionPanel()->CharacterSelectionNodes();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[1]->BondLevelText()->GetText(), "20");

    page.SetSelectedNodeAtIndex(1, {true, false}, true, false);
    EXPECT_TRUE(nodes[1]->IsSelected());
    EXPECT_TRUE(nodes[1]->IsFriendEffectShown());
    EXPECT_FALSE(nodes[0]->IsSelected());
    ExpectError("SetSelectedNodeAtIndex: Invalid character selection node index 3");
    // With three nodes the valid indexes are 0 to 2, so 3 is the first one outside. The call must
    // leave the earlier selection untouched.
    page.SetSelectedNodeAtIndex(3, {}, true, false);
    EXPECT_TRUE(nodes[1]->IsSelected()) << "nothing changed";

    // Fewer partners hide the surplus nodes, which are kept for later.
    model.PartnerSelectionPanelModel.NodeModels = {Node("jeff", 2)};
    // The dropdown still has the two entries "Bond" and "Name", so 2 is one past the last valid
    // index. The error must not stop the rest of the page from being filled, as the node checks
    // below show.
    model.PartnerSelectionPanelModel.DefaultDropdownItemIndex = 2;
    ExpectError("PopulateDropdown: Invalid default dropdown index 2.");
    page.PopulateBondPanel(&model);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_TRUE(nodes[0]->IsActiveSelf());
    EXPECT_FALSE(nodes[1]->IsActiveSelf());
    EXPECT_FALSE(nodes[2]->IsActiveSelf());

    // A pair without bonus rows shows the empty note; the next level without rows hides its container.
    UIBondStatPanelModel stats;
    stats.CharacterInfoModel = UIBondStatCharacterInfoModel{"Ashford", "Lily", false, true};
    stats.StatNodeModels = std::vector<UIBondStatNodeModel>();
    // The fill fraction and the "5/20" text are passed separately; 0.25 matches 5 / 20 because the
    // test supplies both, and the bar is checked against the fraction.
    stats.BondCurrentLevelGroupModel = UIBondCurrentLevelGroupModel{"Lv.1", 0.25f, Color(1, 0, 0, 1), "5/20"};
    stats.BondNextLevelGroupModel = UIBondNextLevelGroupModel{"Max Level", {}};
    page.PopulateStatPanel(&stats);
    EXPECT_TRUE(page.StatPanel()->IsEmptyShown());
    EXPECT_EQ(page.StatPanel()->ShownRowCount(), 0);
    EXPECT_EQ(page.StatPanel()->NextLevelGroup()->ShownRowCount(), 0);
    EXPECT_FLOAT_EQ(page.StatPanel()->CurrentLevelGroup()->XPBarFillImage()->FillAmount(), 0.25f);
    ExpectError("UIBondStatPanel| Populate: Model can't be null.");
    // Null is refused with an error and the panel keeps what it last showed, so the left name from
    // the previous model is still there.
    page.PopulateStatPanel(nullptr);
    EXPECT_EQ(page.StatPanel()->LeftCharacterNameText()->GetText(), "Ashford") << "kept";
    page.Dispose();
}

// The page's wheel: its hub lies above the list, the chosen partner is grown and turned to the bottom of the rim, and a
// reset shrinks it back without turning the wheel.
TEST_F(CadetWidgets, ThePartnersRideAWheelThatTurnsTheChosenOneToItsMiddle) {
    const Ref<SceneObject> screen = Build(R"(<canvas><use template="Cadet_Bond_PlayerPanel"/></canvas>)");
    UIPlayerCharacterBondInfoPanel& page = *screen->GetComponentInChildren<UIPlayerCharacterBondInfoPanel>();
    page.Init();
    UIPlayerCharacterBondInfoPanelModel model{{{"Bond", "Name"}, 0, false, {}}};
    for (const char* id : {"anne", "max", "lily", "jeff", "naru", "vicky", "lan"})
        model.PartnerSelectionPanelModel.NodeModels.push_back(Node(id, 1));
    page.PopulateBondPanel(&model);
    // Time passes so that the layout can settle before heights are read.
    Seconds(0.5);
    const std::vector<Ref<UIBondCharacterSelectionNode>>& nodes =
        page.PartnerSelectionPanel()->CharacterSelectionNodes();
    CurveLayoutGroup& wheel = *page.PartnerSelectionPanel()->CurveLayout();
    ASSERT_EQ(wheel.NodeCount(), 7);
    // Both helpers look the node up again on each call, so they report the current layout and not
    // a value from before an animation.
    const auto height = [&](int index) { return RectTransform::Of(nodes[size_t(index)].Get())->LocalPosition().y; };
    const auto size = [&](int index) { return RectTransform::Of(nodes[size_t(index)].Get())->Size().x; };
    EXPECT_LT(height(1), height(0)) << "the rim dips towards its middle";
    EXPECT_LT(height(1), height(4)) << "and rises again";

    page.SetSelectedNodeAtIndex(3, {true, false}, true, true);
    Seconds(0.6);
    // A node's place on the rim is the wheel's angle plus the node's own offset. Measured
    // counterclockwise from the right, 270 degrees points straight down.
    EXPECT_NEAR(wheel.CurrentAngle() + wheel.NodeOffset(3), 270, 0.5) << "the chosen partner at the bottom of the rim";
    // Node 2 is never selected in this test, so it serves as the normal size throughout. The
    // margin of 20 tells real growth from rounding.
    EXPECT_GT(size(3), size(2) + 20);
    const float turned = wheel.CurrentAngle();

    page.ResetPartnerSelectionSize();
    Seconds(0.6);
    EXPECT_NEAR(size(3), size(2), 0.01);
    EXPECT_FALSE(nodes[3]->IsSelected());
    EXPECT_NEAR(wheel.CurrentAngle(), turned, 0.01) << "a reset does not turn the wheel";

    // A selection that only marks the node neither grows nor turns anything.
    page.SetSelectedNodeAtIndex(5, {}, false, false);
    Seconds(0.6);
    EXPECT_TRUE(nodes[5]->IsSelected());
    EXPECT_NEAR(size(5), size(2), 0.01);

    CurveLayoutScroll& drag = *screen->FindById("partnerWheel")->GetComponent<CurveLayoutScroll>();
    PointerEventData event;
    event.delta = {-120, 0}; // sideways, the way the row runs at the wheel's bottom
    // The angle is still compared with the one saved before the reset, so this check also shows
    // that selecting node 5 did not turn the wheel.
    page.SetIsDisableDragging(true);
    drag.OnDrag(event);
    EXPECT_NEAR(wheel.CurrentAngle(), turned, 0.01) << "dragging is switched off";
    page.SetIsDisableDragging(false);
    // The same event is sent again, so the switch alone accounts for the difference. Only the
    // amount of turning is checked, not its direction.
    drag.OnDrag(event);
    EXPECT_GT(std::abs(wheel.CurrentAngle() - turned), 1.0f);
    page.Dispose();
}

} // namespace
} // namespace pellinor
