/*
 * Drives the character screen through simulated presses, taps, drags and scrolls, then checks
 * handler state, shown texts, screen rectangles and drawn pixels. Each test enters the lobby
 * first, and reaches the screen by its button, a navigation route, the squad draft, a preview call
 * or a result-screen suggestion. Since tabs, art and models load over several frames, the steps
 * wait on a state of the handler or its visualizers before they read or press, and often let a
 * fixed time run on top. The shared fixture holds the opening, tab, bond and picture helpers; a
 * second one builds on it by also stepping the game's state machine, so that a whole act can be
 * played and lost.
 */
#include "engine/core/service.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/states/character_bond_info_state.h"
#include "game/cadet/states/character_profile_info_state.h"
#include "game/cadet/visualizers/cadet_menu_visualizer.h"
#include "game/cadet/visualizers/character_bond_info_visualizer.h"
#include "game/cadet/visualizers/character_profile_info_visualizer.h"
#include "game/cadet/visualizers/full_body_art_visualizer.h"
#include "game/cadet/widgets/ui_bond_panels.h"
#include "game/cadet/widgets/ui_cadet_canvases.h"
#include "game/cadet/widgets/ui_cadet_panels.h"
#include "game/cadet/widgets/ui_character_full_body_art_panel.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/states/gameplay_result_state.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/stage_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/squad/squad_menu_handler.h"
#include "game/squad/states/squad_menu_draft_substate.h"
#include "game/squad/visualizers/squad_scene_visualizer.h"
#include "journeys/lobby_journey.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

using testing::ElementsAre;

/// The character screen of a new player, who owns eight cadets.
class CharacterScreenJourney : public LobbyJourney {
protected:
    // The handler is fetched from the lobby on each call and dereferenced at once, so EnterLobby
    // has to come before any use of this.
    CadetMenuHandler& Cadets() const { return *Lobby().GetCadetMenuHandler(); }
    void OpenCharacterScreen() {
        EnterLobby();
        Press("cadetButton");
        WaitUntilShown();
    }
    void WaitUntilShown() {
        // This waits for the Cadet menu state as well as the shown screen. Where the screen opens
        // over another menu, as in the squad draft, that state never comes, so those tests wait on
        // IsShown alone.
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Cadet) && Cadets().IsShown(); },
                  "the character screen");
        Seconds(0.5);
    }
    // Gives the ids in the order of the panel's nodes, so a test can check the sorting as well as
    // the content. It reads the player's panel, not the preview's.
    std::vector<std::string> ListedCadets() const {
        std::vector<std::string> ids;
        for (const Ref<UICharacterSelectNode>& node :
             Cadets().GetCadetMenuVisualizer()->PlayerPanel()->CharacterSelectNodes())
            ids.push_back(node->CharacterID());
        return ids;
    }
    // Returns a list rather than a single id, so that no selected node, or two at once, shows up
    // as a failed comparison.
    std::vector<std::string> SelectedNodes() const {
        std::vector<std::string> ids;
        for (const Ref<UICharacterSelectNode>& node :
             Cadets().GetCadetMenuVisualizer()->PlayerPanel()->CharacterSelectNodes())
            if (node->IsSelectedFrameShown())
                ids.push_back(node->CharacterID());
        return ids;
    }
    // The button may be a bare name or a path, as with "PreviewCadetMainPanel/profileTab", where
    // the page has to be named too.
    void OpenTab(std::string_view button, CadetMenuSubstateTypeEnum tab) {
        Press(button);
        // The substate is compared first, so IsLoading is asked about the tab just opened and not
        // about the one being left.
        WaitUntil([this, tab] { return Cadets().CurrentSubstate() == tab && !IsLoading(); }, "the tab");
        Seconds(0.4);
    }
    // Looks at the type of the current tab, because each kind shows in its own way that it is
    // ready. The bond tab is loading until it has its state controller, the profile tab until its
    // main panel exists and is active.
    bool IsLoading() const {
        const Ref<BaseCadetMenuSubstate> current = Cadets().GetSubstateController()->CurrentTab();
        if (auto* bond = dynamic_cast<CharacterBondInfoState*>(current.Get()))
            return !bond->BondStateController();
        // The order matters: each test guards the dereference in the next, from the visualizer to
        // its panel to the panel's active flag.
        if (auto* profile = dynamic_cast<CharacterProfileInfoState*>(current.Get()))
            return !profile->Visualizer() || !profile->Visualizer()->MainPanel() ||
                   !profile->Visualizer()->MainPanel()->IsActiveSelf();
        // Other tabs count as loaded as soon as they are current, and so does having no tab at
        // all, since both casts of a null pointer give null. What such a tab loads later needs a
        // wait of its own, as the full-body art does.
        return false;
    }
    // The cast is to a reference, so it throws std::bad_cast when another tab is current. Call it
    // only after the bond tab has been opened; the tab is looked up again each time, so no stale
    // reference is kept.
    CharacterBondInfoState& Bond() const {
        return dynamic_cast<CharacterBondInfoState&>(*Cadets().GetSubstateController()->CurrentTab());
    }
    /// Each model in a bond slot lies on a layer the screen's camera draws and in its sight, and hiding the slot
    /// changes a good part of the picture (a hundredth of it: the pair stands small beside the panels).
    void ExpectPairDrawn() {
        // The camera is taken from the canvas above "bgMember", so the checks use the view that
        // the page itself is drawn with.
        const Ref<Camera> camera = Find("bgMember")->GetComponentInParent<UICadetCameraCanvas>()->GetCamera();
        // A failed ASSERT here returns from this helper only; the test that called it carries on
        // with its next line.
        ASSERT_TRUE(camera);
        for (const char* slot : {"leftHolder", "rightHolder"}) {
            const Ref<SceneObject> holder = Find(slot);
            const Ref<ModelRenderer> model = holder->GetComponentInChildren<ModelRenderer>();
            ASSERT_TRUE(model) << slot << " holds a model";
            // EXPECT rather than ASSERT, so one run names every part of the model that lies on a
            // wrong layer.
            for (const Ref<Renderer>& part : holder->GetComponentsInChildren<Renderer>())
                EXPECT_TRUE(camera->CullingMask().Contains(part->GetSceneObject()->Layer()))
                    << slot << "/" << part->GetSceneObject()->Name() << " is on a layer the camera skips";
            // The depth z is tested along with x and y because a point behind the camera can still
            // project to coordinates within the screen. Only the middle of the model has to be in
            // sight, not its whole outline.
            const Vector3 middle = camera->WorldToScreenPoint(model->GetBounds().center);
            const Screen& screen = Service<Screen>();
            ASSERT_TRUE(middle.z > 0 && middle.x > 0 && middle.x < screen.Width() && middle.y > 0 &&
                        middle.y < screen.Height())
                << slot << " is out of the camera's sight";
            // The two shots differ only in whether this slot is active, so the pixels that change
            // belong to its model. The slot is switched on again before the comparison; otherwise
            // the other slot's turn and the pictures taken later would lack this model.
            const TexturePtr shown = Shot();
            holder->SetActive(false);
            const TexturePtr bare = Shot();
            holder->SetActive(true);
            // The spans only view the pixels, so both textures have to stay alive until the count
            // is done. The screen keeps its size between the shots, which lets one index serve
            // both.
            const std::span<const uint32_t> with = shown->Pixels(), without = bare->Pixels();
            size_t changed = 0;
            // Whole 32-bit pixels are compared, and each difference adds 1, so a change in a
            // single channel counts as much as a full change of colour.
            for (size_t i = 0; i < with.size(); i++)
                changed += with[i] != without[i];
            // A picture of 1920 by 1080 has 2073600 pixels, so more than 20736 of them must
            // differ.
            EXPECT_GT(changed, with.size() / 100) << slot << "'s model leaves the background bare";
        }
    }
    /// The part of the screen, from the bottom left, that the model in a bond slot covers.
    Rect ScreenRectOfModel(std::string_view slot) const {
        const Ref<Camera> camera = Find("bgMember")->GetComponentInParent<UICadetCameraCanvas>()->GetCamera();
        // The limits start inside out, low far above and high far below any screen coordinate, so
        // the first projected corner replaces both.
        Vector2 low(1e9f), high(-1e9f);
        for (const Ref<Renderer>& part : Find(slot)->GetComponentsInChildren<Renderer>()) {
            const Bounds bounds = part->GetBounds();
            // The three low bits of the number pick the side on x, y and z: corner 5, binary 101,
            // gives (1, -1, 1). All eight are projected because, with the camera at an angle, any
            // of them can be the outermost on the screen.
            for (int corner = 0; corner < 8; ++corner) {
                const Vector3 at =
                    bounds.center +
                    Vector3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1) * bounds.extents;
                const Vector3 point = camera->WorldToScreenPoint(at);
                low = {std::min(low.x, point.x), std::min(low.y, point.y)};
                high = {std::max(high.x, point.x), std::max(high.y, point.y)};
            }
        }
        // The rectangle encloses the projected bounding boxes, not the outline of the mesh, so it
        // tends to be somewhat larger than the model. An overlap check built on it therefore errs
        // on the strict side.
        return Rect::FromMinMax(low, high);
    }
    /// At 16:9, then at 4:3; only when pictures are asked for.
    void Pictures(const std::string& name) {
        // The variable only has to exist; its value is not read. Returning here also means that an
        // ordinary run never changes the screen size.
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        // The size is read before SetSize so that it can be put back afterwards.
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        Seconds(0.2);
        Picture(name + "-4x3");
        // Without this, the steps after a picture would measure and press in the 4:3 layout.
        screen.SetSize(width, height);
        Seconds(0.2);
    }
    void Navigate(NavigationToCadetStateModel model) {
        // The route is generated with the lobby as its traversal before Navigate is asked to
        // follow it.
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
        // The name "CadetMenuState" appears twice: once as the destination, once as the key under
        // which the model is stored. The two must match for the state to find its data.
        Game().GetStateNavigationManager()->Navigate("CadetMenuState",
                                                     MakeNavigationData({{"CadetMenuState", std::move(model)}}));
    }
};

// The whole visit: the list, a cadet, the profile card, a bond, the full-body art, and back to the lobby.
TEST_F(CharacterScreenJourney, TheListLeadsToACadetsProfileBondsAndFullBodyArtAndBack) {
    OpenCharacterScreen();
    EXPECT_THAT(ListedCadets(), ElementsAre("ashford", "lan", "jeff", "vicky", "naru", "lily", "max", "anne"))
        << "equal in experience and quality, the epic cadet leads, then the element's order and the role's";
    EXPECT_EQ(Cadets().SelectedCharacterId(), "ashford") << "no cadet asked for: the first of the list";
    EXPECT_THAT(SelectedNodes(), ElementsAre("ashford"));
    EXPECT_TRUE(IsVisible("cadetAnimatedArt/character")) << "the cadet's animated art";
    EXPECT_FALSE(IsVisible("cadetAnimatedArt/bg")) << "the art's own ground, a box over the page's ground";
    Picture("character-screen-stats");
    ExpectNoOverlappingTexts();
    ExpectWithinItsClip("nodeList/toggle[0]/dot");

    // The index counts from zero, so 5 is the sixth id of the order checked above, lily, and 6
    // further down is max.
    Press("nodeList/toggle[5]"); // lily
    WaitUntil([this] { return Cadets().SelectedCharacterId() == "lily"; }, "lily chosen");
    Seconds(0.4);
    EXPECT_THAT(SelectedNodes(), ElementsAre("lily")) << "the toggle group leaves one node selected";
    EXPECT_TRUE(Cadets().GetCadetMenuVisualizer()->IsShowingSplashArt("lily"));

    OpenTab("profileTab", CadetMenuSubstateTypeEnum::Profile);
    EXPECT_EQ(TextOf("PlayerCharacterProfilePanel/nameText"), "Lily Fenwick");
    EXPECT_FALSE(IsVisible("cadetAnimatedArt/character")) << "the profile tab shows no character art";
    Picture("character-screen-profile");
    ExpectNoOverlappingTexts();

    OpenTab("bondTab", CadetMenuSubstateTypeEnum::Bond);
    const std::vector<UIBondCharacterSelectionNodeModel>& partners =
        Bond().Visualizer()->Converter().CurrentCharacterSelectionNodeModelList();
    // Eight owned cadets less the selected one leave seven. This is an ASSERT because front()
    // below must not be called on an empty list.
    ASSERT_EQ(partners.size(), 7u) << "every other owned cadet";
    // The model arrives after the tab counts as open, so slot 0 is waited for before its character
    // is read.
    WaitUntil([this] { return !Bond().Visualizer()->IsLoadingModel(0); }, "lily's model");
    EXPECT_EQ(Bond().Visualizer()->SlotCharacterId(CharacterBondInfoState::SHOWCASE_SELECTED_CHARACTER_INDEX), "lily");
    // Kept as a string of its own, so the comparison after the press does not depend on what the
    // list holds by then.
    const std::string firstPartner = partners.front().CharacterId;
    // The path has no index, and the check on the chosen partner expects it to reach the first
    // node of the list.
    Press("partnerList/nodeButton");
    WaitUntil([this] { return Bond().IsInPartnerInfoState(); }, "the pair");
    Seconds(0.5);
    EXPECT_EQ(Bond().SelectedPartnerCharacterID(), firstPartner);
    EXPECT_EQ(TextOf("leftName"), "Lily");
    EXPECT_EQ(TextOf("levelGroup/levelText"), "Lv.1");
    ExpectPairDrawn();
    Pictures("character-screen-bond");
    // The pair stands clear of the cadet list, the stat panel and the partner list, whatever the screen's shape.
    AtEachShape([this] {
        // Two slots against three panels make six checks at each shape, and the message gives both
        // rectangles, so a failure tells how far the model reaches over.
        for (const char* slot : {"leftHolder", "rightHolder"})
            for (const char* panel : {"listColumn", "statPanel", "partnerPanel"}) {
                const Rect model = ScreenRectOfModel(slot), other = RectOf(panel);
                EXPECT_FALSE(model.Overlaps(other))
                    << slot << " (" << model.x << ", " << model.y << " to " << model.XMax() << ", " << model.YMax()
                    << ") stands over " << panel << " (" << other.x << ", " << other.y << " to " << other.XMax() << ", "
                    << other.YMax() << ")";
            }
        // Each fits its place, and the pair is drawn at the smaller of the two scales, so that neither stands
        // twice as tall as the other.
        EXPECT_NEAR(Find("leftTurn")->GetTransform()->LocalScale().x, Find("rightTurn")->GetTransform()->LocalScale().x,
                    0.01f)
            << "Lily and " << Bond().SelectedPartnerCharacterID().value_or("no partner") << " are drawn at one scale";
    });
    const Ref<Camera> camera = Find("bgMember")->GetComponentInParent<UICadetCameraCanvas>()->GetCamera();
    // The holder's world position is turned into a screen point to find where to drag. The drag
    // starts 200 pixels above it, and its length is an eighth of the screen's width, so it grows
    // with the screen.
    const Vector3 lily = camera->WorldToScreenPoint(Find("leftHolder")->GetTransform()->Position());
    const float width = float(Service<Screen>().Width());
    DragAt({lily.x, lily.y + 200}, {lily.x + width / 8, lily.y + 200});
    Seconds(0.2);
    // Euler angles may be reported from 0 to 360, so a turn of -45 degrees can read as 315. The
    // remainder brings it into -180 to 180: 315 becomes -45, which lies in the range tested below.
    const float turned = std::remainder(Find("leftTurn")->GetTransform()->LocalEulerAngles().y, 360.0f);
    EXPECT_TRUE(turned < -20 && turned > -90)
        << "a drag to the right turns Lily back by a good part of a turn, not " << turned;
    // The remainder makes 0 and 360 both read as 0, so an unturned partner passes with either form
    // of the angle.
    EXPECT_EQ(std::remainder(Find("rightTurn")->GetTransform()->LocalEulerAngles().y, 360.0f), 0)
        << "her partner stays";
    Picture("character-screen-bond-turned");
    ExpectNoOverlappingTexts();

    // Another cadet from the list leaves the pair for that cadet's own partners.
    Press("nodeList/toggle[6]"); // max
    // Both conditions are needed: the new selection alone would not show that the old pair has
    // been closed.
    WaitUntil([this] { return Cadets().SelectedCharacterId() == "max" && !Bond().IsInPartnerInfoState(); },
              "max's partners");
    const std::vector<UIBondCharacterSelectionNodeModel>& maxPartners =
        Bond().Visualizer()->Converter().CurrentCharacterSelectionNodeModelList();
    EXPECT_EQ(maxPartners.size(), 7u);
    // The size alone would not tell lists apart, since lily's partners are seven as well; max
    // being absent shows that the list was built again for him.
    EXPECT_TRUE(std::ranges::none_of(maxPartners, [](const auto& node) { return node.CharacterId == "max"; }));
    Press("partnerList/nodeButton");
    WaitUntil([this] { return Bond().IsInPartnerInfoState(); }, "max's pair");
    EXPECT_EQ(TextOf("leftName"), "Max");

    // Back first closes the pair, and only then the screen.
    Press("backButton");
    WaitUntil([this] { return !Bond().IsInPartnerInfoState(); }, "the partner list");
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Cadet));
    // The optional still holds a value after the pair closes, an empty string. A std::nullopt
    // would fail this comparison.
    EXPECT_EQ(Bond().SelectedPartnerCharacterID(), std::optional<std::string>(""));

    OpenTab("statsTab", CadetMenuSubstateTypeEnum::Stats);
    // IsLoading does not cover the stats tab's art, so OpenTab can return before the art is there.
    // It is waited for before the button that enlarges it is pressed.
    WaitUntil([this] { return Cadets().GetFullBodyArtVisualizer()->IsShowingArt(); }, "the full-body art");
    Press("fullBodyButton");
    WaitFor("FullBodyArtPanel/animatedArt/character");
    const Ref<UICharacterFullBodyArtPanel> art = Cadets().GetFullBodyArtVisualizer()->Panel();
    Press("hideUIButton");
    EXPECT_TRUE(art->IsUIHidden());
    EXPECT_FALSE(IsVisible("FullBodyArtPanel/backButton"));
    // The interface has to be shown again first, because hiding it took the panel's back button
    // away too.
    Press("showUIButton");
    Picture("character-screen-full-body");
    // The path names the panel because the character screen under it has a "backButton" as well.
    Press("FullBodyArtPanel/backButton");
    WaitUntilGone("FullBodyArtPanel/animatedArt/character");

    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    // Both checks look at what is left on the handler after the menu has changed: nothing being
    // prepared and no cadet selected.
    EXPECT_FALSE(Cadets().IsPreparing()) << "the screen went with the menu";
    EXPECT_TRUE(Cadets().SelectedCharacterId().empty());
}

// A bond four levels deep raises four statistics: their rows fill the bonus, and the next level's box still stands
// inside the stat panel at every shape, under the rows rather than over the partner list.
TEST_F(CharacterScreenJourney, ADeepBondKeepsItsNextLevelInsideThePanel) {
    // The bond is written under both cadets, ashford to max and max to ashford, with the same
    // value. Ashford is the one selected when the screen opens without a request, so the pair
    // below is seen from that side.
    EnterLobby(R"({"Bonds": {"ashford": {"max": 90}, "max": {"ashford": 90}}})");
    Press("cadetButton");
    WaitUntilShown();
    OpenTab("bondTab", CadetMenuSubstateTypeEnum::Bond);
    // With no save given, ashford's list starts with anne, as the wheel test below checks, so max
    // in front comes from the bond passed in here.
    ASSERT_EQ(Bond().Visualizer()->Converter().CurrentCharacterSelectionNodeModelList().front().CharacterId, "max")
        << "the deepest bond leads the partners";
    Press("partnerList/nodeButton");
    WaitUntil([this] { return Bond().IsInPartnerInfoState(); }, "the pair");
    Seconds(0.5);
    EXPECT_EQ(TextOf("levelGroup/levelText"), "Lv.4");
    EXPECT_EQ(FindAll("statRows/statName").size(), 4u) << "attack, crit rate, assist rate, crit damage";
    EXPECT_TRUE(IsVisible("nextGroup"));
    Pictures("character-screen-bond-deep");
    AtEachShape([this] {
        // Both rectangles are measured again at each shape. The comparisons include equality, so a
        // box that just touches the panel's edge still counts as inside.
        const Rect next = RectOf("nextGroup"), panel = RectOf("statPanel");
        EXPECT_TRUE(next.x >= panel.x && next.y >= panel.y && next.XMax() <= panel.XMax() &&
                    next.YMax() <= panel.YMax())
            << "the next level's box (" << next.x << ", " << next.y << " to " << next.XMax() << ", " << next.YMax()
            << ") runs out of the stat panel (" << panel.x << ", " << panel.y << " to " << panel.XMax() << ", "
            << panel.YMax() << ")";
        EXPECT_FALSE(next.Overlaps(RectOf("partnerPanel"))) << "the next level's box lies over the partner list";
        EXPECT_THAT(OverlappingTexts("statPanel"), testing::IsEmpty());
    });
}

// The full-body art follows the mouse: a drag pans it, the wheel and a drag with Control held zoom it, and a
// double tap or the reset button put it back.
TEST_F(CharacterScreenJourney, TheFullBodyArtPansZoomsAndResets) {
    OpenCharacterScreen();
    WaitUntil([this] { return Cadets().GetFullBodyArtVisualizer()->IsShowingArt(); }, "the full-body art");
    Press("fullBodyButton");
    WaitFor("FullBodyArtPanel/animatedArt/character");
    Seconds(0.5);
    // The container carries both effects: panning shows in its anchored position and zooming in
    // its local scale.
    const Ref<RectTransform> art = Find<RectTransform>("FullBodyArtPanel/artContainer");
    ASSERT_TRUE(art);
    // The position and scale are read before any gesture. Later checks compare with them, and the
    // resets must bring back exactly this position.
    const Vector2 start = art->AnchoredPosition();
    const float startScale = art->LocalScale().x;
    // The point is taken once, before the art moves, and serves all the drags and taps below.
    const Vector2 middle = Reach("FullBodyArtPanel/artContainer");

    // The pointer goes 200 to the left and 80 up, while the checks ask for only half of each. That
    // leaves room for screen pixels and anchored units to differ in scale.
    DragAt(middle, middle + Vector2(-200, 80));
    EXPECT_LT(art->AnchoredPosition().x, start.x - 100) << "the art went left with the pointer";
    EXPECT_GT(art->AnchoredPosition().y, start.y + 40) << "and up";

    Scroll("FullBodyArtPanel/artContainer", 3);
    EXPECT_GT(art->LocalScale().x, startScale + 0.1f) << "the wheel zooms in";
    // One step back after three forward need not return to the starting scale, so the zoom out is
    // compared with the scale just reached.
    const float wheeled = art->LocalScale().x;
    Scroll("FullBodyArtPanel/artContainer", -1);
    EXPECT_LT(art->LocalScale().x, wheeled) << "and back out";

    // The key must be down for the whole drag and up again after it. Left held, it would turn the
    // later sideways drag into a zoom as well.
    Service<Input>().FeedKey(Key::Control, true);
    DragAt(middle, middle + Vector2(0, 160));
    Service<Input>().FeedKey(Key::Control, false);
    Seconds(0.5);
    EXPECT_GT(art->LocalScale().x, startScale + 0.1f) << "a drag with Control held zooms as a pinch";
    Picture("character-screen-full-body-zoomed");

    // Two taps at one point, a tenth of a second apart, form the double tap; the longer wait after
    // them gives the art time to come to rest before the exact comparison.
    TapAt(middle);
    Seconds(0.1);
    TapAt(middle);
    Seconds(0.5);
    EXPECT_EQ(art->AnchoredPosition(), start) << "a double tap puts the art back";
    EXPECT_FLOAT_EQ(art->LocalScale().x, startScale);

    DragAt(middle, middle + Vector2(150, 0));
    // The art must have left its place first, or the check after the reset button would pass
    // without the button doing anything.
    ASSERT_NE(art->AnchoredPosition(), start);
    Press("resetButton");
    EXPECT_EQ(art->AnchoredPosition(), start) << "so does the reset button";
    Press("FullBodyArtPanel/backButton");
    WaitUntilGone("FullBodyArtPanel/animatedArt/character");
}

// Other screens send the player to a cadet and a tab; back from there returns to the main menu.
TEST_F(CharacterScreenJourney, ANavigationOpensTheAskedCadetOnTheAskedTab) {
    EnterLobby();
    Navigate({.SelectedCharacterId = "max", .Submenu = {}, .Substate = CadetMenuSubstateTypeEnum::Profile});
    WaitUntilShown();
    // This repeats OpenTab's wait but not its press. Pressing the button would open the tab in any
    // case and hide a navigation that ignored the asked substate.
    WaitUntil([this] { return Cadets().CurrentSubstate() == CadetMenuSubstateTypeEnum::Profile && !IsLoading(); },
              "the profile tab");
    EXPECT_EQ(Cadets().SelectedCharacterId(), "max");
    EXPECT_EQ(TextOf("PlayerCharacterProfilePanel/nameText"), "Max Holloway");
    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
}

// A switch to Thai with the screen open fills the open tab again: its names, roles and stat names follow.
TEST_F(CharacterScreenJourney, EachOpenTabFollowsALiveSwitchToThai) {
    OpenCharacterScreen();
    const std::vector<std::pair<const char*, CadetMenuSubstateTypeEnum>> tabs = {
        {"statsTab", CadetMenuSubstateTypeEnum::Stats},     {"skillTab", CadetMenuSubstateTypeEnum::Skills},
        {"gearTab", CadetMenuSubstateTypeEnum::AnimaGear},  {"enhancementTab", CadetMenuSubstateTypeEnum::Enhancement},
        {"profileTab", CadetMenuSubstateTypeEnum::Profile}, {"bondTab", CadetMenuSubstateTypeEnum::Bond}};
    // Each round ends in English, so every tab is opened in English and has to change its texts
    // while it is on show, rather than being filled in Thai from the start.
    for (const auto& [button, tab] : tabs) {
        SCOPED_TRACE(button);
        OpenTab(button, tab);
        SwitchLanguage("TH");
        Seconds(0.4);
        // Any word still in Latin letters counts as a text that did not follow the switch, and the
        // list names those words when the check fails.
        EXPECT_THAT(LatinWordsShown(), testing::IsEmpty());
        Pictures(std::string("cadet-switched-th-") + button);
        SwitchLanguage("EN");
        Seconds(0.2);
    }
    // A skill's details stay open over the switch.
    OpenTab("skillTab", CadetMenuSubstateTypeEnum::Skills);
    Press("PlayerCharacterSkillPanel/flashSkill/button");
    Seconds(0.3);
    SwitchLanguage("TH");
    Seconds(0.4);
    EXPECT_THAT(LatinWordsShown(), testing::IsEmpty());
    Pictures("cadet-switched-th-flashSkill");
    SwitchLanguage("EN");
}

// Ashford's seven partners do not all fit the wheel's window at 16:9: a sideways swipe, the way the row runs, brings
// the last of them in, and one the other way takes the list back to its first.
TEST_F(CharacterScreenJourney, ASidewaysSwipeTurnsThePartnerWheelToThePartnersBeyondItsWindow) {
    OpenCharacterScreen();
    OpenTab("bondTab", CadetMenuSubstateTypeEnum::Bond);
    Seconds(0.6);
    const std::vector<UIBondCharacterSelectionNodeModel>& partners =
        Bond().Visualizer()->Converter().CurrentCharacterSelectionNodeModelList();
    // The ids are copied in the order of the partners, which lets the lambda below name the node
    // at index i by ids[i].
    std::vector<std::string> ids;
    for (const UIBondCharacterSelectionNodeModel& partner : partners)
        ids.push_back(partner.CharacterId);
    EXPECT_THAT(ids, ElementsAre("anne", "jeff", "lan", "lily", "max", "naru", "vicky"))
        << "every other cadet held, all with bonds to Ashford in the game data";
    const Rect wheel = RectOf("partnerWheel");
    const auto shown = [&] {
        std::vector<std::string> inWindow;
        const auto& nodes = Bond().Visualizer()->BondPanel()->PartnerSelectionPanel()->CharacterSelectionNodes();
        // The loop stops at the shorter of the two lists, so neither is read past its end if their
        // lengths differ.
        for (size_t i = 0; i < nodes.size() && i < ids.size(); ++i) {
            const Rect node = RectTransform::Of(nodes[i].Get())->ScreenRect();
            // A node counts only when it lies wholly within the window, with one unit to spare on
            // each side for rounding. With the window's left edge at 400, a node starting at 399.5
            // counts and one starting at 380 does not.
            if (node.x >= wheel.x - 1 && node.XMax() <= wheel.XMax() + 1 && node.y >= wheel.y - 1 &&
                node.YMax() <= wheel.YMax() + 1)
                inWindow.push_back(ids[i]);
        }
        return inWindow;
    };
    // If the last partner were in view from the start, finding it there after the swipe would
    // prove nothing.
    ASSERT_FALSE(Contains(shown(), "vicky")) << "the last partner starts beyond the window";
    const float middle = wheel.y + wheel.height / 2;
    // The swipe covers 70 percent of the wheel's width and both its ends lie inside it: on a wheel
    // 1000 wide starting at 0, from 850 to 150.
    DragAt({wheel.x + wheel.width * 0.85f, middle}, {wheel.x + wheel.width * 0.15f, middle});
    Seconds(0.6);
    EXPECT_TRUE(Contains(shown(), "vicky")) << "a swipe to the left brings the last partner in";
    Picture("character-screen-bond-wheel-turned");
    DragAt({wheel.x + wheel.width * 0.15f, middle}, {wheel.x + wheel.width * 0.85f, middle});
    Seconds(0.6);
    EXPECT_TRUE(Contains(shown(), "anne")) << "one to the right takes it back to the first";
    EXPECT_FALSE(Contains(shown(), "vicky"));
}

// A partner chosen at the wheel's edge turns to its middle, and the next partner slides in under the pointer: the
// second click of a double click does not choose that one.
TEST_F(CharacterScreenJourney, ADoubleClickOnAPartnerDoesNotChooseTheOneTheWheelTurnsUnderIt) {
    OpenCharacterScreen();
    OpenTab("bondTab", CadetMenuSubstateTypeEnum::Bond);
    Seconds(0.6);
    const std::vector<UIBondCharacterSelectionNodeModel>& partners =
        Bond().Visualizer()->Converter().CurrentCharacterSelectionNodeModelList();
    const auto& nodes = Bond().Visualizer()->BondPanel()->PartnerSelectionPanel()->CharacterSelectionNodes();
    ASSERT_EQ(partners.size(), 7u);
    // The place is measured before the first tap, and the pointer then stays there while the wheel
    // moves. Index 4 is the fifth partner, max in the order checked by the test above.
    const Rect edge = RectTransform::Of(nodes[4].Get())->ScreenRect();
    const Vector2 pointer{edge.x + edge.width / 2, edge.y + edge.height / 2};
    TapAt(pointer);
    Seconds(0.1);
    // This and the next ASSERT make sure the case really arises: the chosen node has moved away
    // and another is under the pointer. Without them the second tap could hit empty space, and the
    // last check would pass for the wrong reason.
    ASSERT_FALSE(RectTransform::Of(nodes[4].Get())->ScreenRect().Contains(pointer)) << "the wheel has turned";
    ASSERT_TRUE(std::ranges::any_of(nodes, [&](const Ref<UIBondCharacterSelectionNode>& node) {
        return node.Get() != nodes[4].Get() && RectTransform::Of(node.Get())->ScreenRect().Contains(pointer);
    })) << "another partner lies under the pointer";
    TapAt(pointer);
    Seconds(0.6);
    EXPECT_EQ(Bond().SelectedPartnerCharacterID(), partners[4].CharacterId);
}

// A cadet that the player does not own is previewed at its maximum, with the switch to its minimum; the header shows
// no currency and no main-menu button, and back asks the owner to close the screen.
TEST_F(CharacterScreenJourney, APreviewShowsAnUnownedCadetWithoutTheListAndTheBondTab) {
    EnterLobby();
    bool isHideAsked = false;
    // The flag is a local captured by reference, so it has to outlive any press that can raise the
    // event. The event only passes the request on; the test plays the owner and calls Hide itself
    // at the end.
    Cadets().EventHideCadetMenu.Add(&listener, [&] { isHideAsked = true; });
    Cadets().ShowPreviewCadet(std::string("zenith"));
    // The preview is shown directly on the handler, without a change of menu state, so
    // WaitUntilShown would not fit here.
    WaitUntil([this] { return Cadets().IsShown(); }, "the preview");
    Seconds(0.5);
    EXPECT_EQ(Cadets().CurrentCadetMode(), CadetMode::MinMaxPreview);
    EXPECT_TRUE(Cadets().IsPreviewMaxLevel());
    EXPECT_EQ(Cadets().CurrentPreviewCharacter()->Quality, CharacterHelper::GetCharacterMaxQuality("zenith"));
    EXPECT_TRUE(IsVisible("PreviewCadetMainPanel/cadetAnimatedArt/character"));
    EXPECT_FALSE(IsVisible("bondTab")) << "bonds are for owned cadets";
    EXPECT_FALSE(IsVisible("mainMenuButton"));
    Picture("character-screen-preview");

    // The preview starts at the maximum, so one toggle brings it to the minimum.
    Cadets().ToggleMinMaxLevelButton();
    EXPECT_EQ(Cadets().CurrentPreviewCharacter()->LimitBreak, 0) << "the minimum";
    OpenTab("PreviewCadetMainPanel/profileTab", CadetMenuSubstateTypeEnum::Profile);
    EXPECT_EQ(TextOf("PlayerCharacterProfilePanel/nameText"), "Zenith Orrery");

    Press("backButton");
    EXPECT_TRUE(isHideAsked);
    Cadets().Hide();
    EXPECT_FALSE(Cadets().IsPreparing());
}

// A tab asked for on the preview page while only the player's page is loaded is refused by name, and the player's
// page keeps its tab, its ground and its art.
TEST_F(CharacterScreenJourney, ATabForAPageThatIsNotLoadedChangesNothing) {
    OpenCharacterScreen();
    // The expected error is announced before the call that logs it.
    ExpectError("SetSelectedStateType: No valid UI panel for Cadet mode FixedPreview.");
    Cadets().GetCadetMenuVisualizer()->SetSelectedStateType(CadetMode::FixedPreview,
                                                            CadetMenuSubstateTypeEnum::Profile->TypeIndex);
    // One frame lets any change to the page take effect, so that the checks below would see it.
    Frame();
    EXPECT_TRUE(Find<UICharacterInfoTypeButton>("statsTab")->IsSelected());
    EXPECT_FALSE(Find<UICharacterInfoTypeButton>("profileTab")->IsSelected());
    EXPECT_TRUE(IsVisible("PlayerCadetMainPanel/cadetBackground"));
    EXPECT_TRUE(IsVisible("PlayerCadetMainPanel/cadetAnimatedArt/character"));
}

// The skill, gear and enhance views fade the cadet list out, and the faded list takes no tap. A tab left with its view
// open gives the list back to the next tab, and the gear tab opens its upgrade again when it comes back.
TEST_F(CharacterScreenJourney, ATabLeftWithItsUpgradeOpenGivesTheListBack) {
    OpenCharacterScreen();
    // The point is noted while the list is still in view. Later taps go to this bare position,
    // since the question is whether the faded list still reacts there.
    const Vector2 lily = RectOf("nodeList/toggle[5]").Center();
    // `open` is the control to press on the tab, and `opened` is the object that must then appear.
    struct Case {
        const char* tab;
        CadetMenuSubstateTypeEnum type;
        const char* open;
        const char* opened;
    };
    for (const Case& c :
         {Case{"skillTab", CadetMenuSubstateTypeEnum::Skills, "PlayerCharacterSkillPanel/flashSkill/button",
               "PlayerCharacterSkillPanel/skillPanel"},
          Case{"gearTab", CadetMenuSubstateTypeEnum::AnimaGear, "offensiveGear", "gearUpgrade"},
          Case{"enhancementTab", CadetMenuSubstateTypeEnum::Enhancement, "detailsButton", "enhanceView"}}) {
        SCOPED_TRACE(c.tab);
        // The second visit starts from whatever the first one left behind, which a single round
        // would not test.
        for (int visit = 0; visit < 2; visit++) {
            OpenTab(c.tab, c.type);
            Press(c.open);
            WaitFor(c.opened);
            // The list has to finish fading before its visibility is read and the tap is sent.
            Seconds(0.4);
            EXPECT_FALSE(IsVisible("listColumn"));
            TapAt(lily);
            Seconds(0.4);
            EXPECT_EQ(Cadets().SelectedCharacterId(), "ashford") << "the faded list took a tap";
            // The tab is left without closing its view, so the list has to come back through the
            // change of tab alone.
            OpenTab("statsTab", CadetMenuSubstateTypeEnum::Stats);
            EXPECT_TRUE(IsVisible("listColumn")) << "visit " << visit;
        }
    }
}

// The draft's detail button opens the cadet of the chosen place over the squad screen; back returns to the draft.
TEST_F(CharacterScreenJourney, TheSquadDraftOpensTheChosenCadetAndBackReturnsToTheDraft) {
    EnterLobby();
    Press("rightSideMenuButton");
    Press("squadButton");
    SquadMenuHandler& squads = *Lobby().GetSquadMenuHandler();
    // Gives null while the squad screen is in any other substate, so callers test draft() before
    // they use it. It casts again on every call because the current substate changes during the
    // test.
    const auto draft = [&squads] { return dynamic_cast<SquadMenuDraftSubstate*>(squads.GetCurrentSquadState().Get()); };
    WaitFor("card1/cardButton1");
    Seconds(0.6);
    Press("card1/cardButton1");
    WaitUntil([&] { return draft() && draft()->IsPanelShown(); }, "the draft");
    WaitUntil([&] { return !squads.GetSceneVisualizer()->IsLoadingAny(); }, "the draft's model");
    Seconds(0.6);

    Press("SquadDraftPanel/detailButton");
    // Only IsShown is waited for, because the menu state stays on Squad while the screen lies over
    // it.
    WaitUntil([this] { return Cadets().IsShown(); }, "the character screen");
    Seconds(0.5);
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Squad)) << "over the squad screen, not instead of it";
    EXPECT_EQ(Cadets().CurrentCadetMode(), CadetMode::Player);
    EXPECT_EQ(Cadets().SelectedCharacterId(), "lily") << "the cadet of the second place";
    Picture("character-screen-over-squad");

    Press("backButton");
    // The character screen must be gone and the draft's panel shown again; the null test comes
    // before the panel is asked.
    WaitUntil([&] { return !Cadets().IsPreparing() && draft() && draft()->IsPanelShown(); }, "the draft again");
    EXPECT_TRUE(IsVisible("SquadDraftPanel/detailButton"));
}

/// A lost act, whose result screen suggests upgrades.
class ResultSuggestionJourney : public CharacterScreenJourney {
protected:
    // Runs the inherited frame first and then steps the machine by the same time, so waits that go
    // through Frame also carry the act forward. The null test covers frames that run while there
    // is no machine.
    void Frame(double seconds = FRAME) override {
        CharacterScreenJourney::Frame(seconds);
        if (machine)
            machine->UpdateLogic(static_cast<float>(seconds));
    }
    // Takes a lobby already entered to the result screen of a lost act. As it uses ASSERT, a
    // failure ends this helper but not the calling test.
    void LoseFirstAct() {
        // The limit is cut to 3 in the stage's own record, and before the stage is set up from it,
        // so the act soon runs out of time.
        Game().GetGameDataManager()->TryGetMissionStageData("exped_01_n_01")->TimeLimit = 3;
        // The route is generated while the lobby is still there, before the transition to the act
        // leaves it.
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
        Game().GetGameplayProgressionManager()->SetCurrentGameplayMode(GameplayModeEnum::Mission);
        GameModeManager& modes = *Game().GetGameModeManager();
        modes.SelectMode(GameModeEnum::Mission);
        const Ref<BaseGameModeHandler> handler = modes.GameModeHandler();
        ASSERT_TRUE(handler && handler->TrySetupSelectStageInfo("exped_01_n_01"));
        handler->StartSelectedStage(Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main));
        // The stage start goes through the backend, so its outstanding work is awaited before the
        // transition begins.
        AwaitBackend();
        Game().InvokeTransitionToGameplaying();
        WaitUntil(
            [this] {
                // Each cast or lookup gives null until the act has reached that point: first the
                // gameplay state, then its controller, then the result state. Until all three are
                // there the condition is simply false and the wait goes on.
                auto* host = dynamic_cast<BaseGameplayingState*>(machine->CurrentState().Get());
                auto* controller = host ? host->GetGameplayStateController().Get() : nullptr;
                auto* result =
                    controller ? dynamic_cast<GameplayResultState*>(controller->CurrentState().Get()) : nullptr;
                return result && result->IsResultPanelShown();
            },
            "the result", 900);
        WaitFor("memberLevelCard");
        Seconds(0.8);
    }
};

// The suggestion of a higher level leads to the weakest cadet's stats, and back from there to the main menu.
TEST_F(ResultSuggestionJourney, TheLevelSuggestionOpensTheWeakestCadetsStats) {
    EnterLobby();
    LoseFirstAct();
    Tap("memberLevelCard");
    // The tap has already set the destination, although the game has not yet left the result
    // screen.
    EXPECT_EQ(Game().GetStateNavigationManager()->GetDestinationStateName(), "CadetMenuState");
    // The game's own machine is not running here: the test's machine goes to the lobby in its place.
    if (!machine->IsCurrentState(GameStateType::Lobby))
        machine->ChangeState(GameStateType::Lobby);
    // The machine can be in the lobby state before the scene has loaded, so both are waited for.
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::Lobby) && Lobby().IsSceneLoaded(); }, "the lobby",
              60);
    // Nothing presses the cadet button here: the screen has to open through the navigation that
    // the suggestion started.
    WaitUntilShown();
    EXPECT_EQ(Cadets().CurrentSubstate(), CadetMenuSubstateTypeEnum::Stats);
    EXPECT_EQ(Cadets().SelectedCharacterId(), "ashford") << "all four are at level 1: the first of the squad";
    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
}

} // namespace
} // namespace pellinor
