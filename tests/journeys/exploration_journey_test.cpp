#include "engine/camera/virtual_camera.h"
#include "engine/core/service.h"
#include "engine/input/input.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_component.h"
#include "game/app/game_controller.h"
#include "game/app/widgets/ui_loading_canvas.h"
#include "game/data/player/player_character.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/exploration/camera/camera_exploration_controller.h"
#include "game/exploration/characters/exploration_character_controller.h"
#include "game/exploration/exploration_controller.h"
#include "game/exploration/hangout_manager.h"
#include "game/exploration/spawn/exploration_spawn_points.h"
#include "game/exploration/states/exploration_state.h"
#include "game/exploration/states/hangout_state.h"
#include "game/exploration/visualizers/hangout_visualizer.h"
#include "game/exploration/widgets/ui_exploration_widgets.h"
#include "game/exploration/widgets/ui_hangout_popups.h"
#include "game/exploration/widgets/ui_hangout_selection.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/settings/option_setting_controller.h"
#include "journeys/lobby_journey.h"
#include "journeys/road_journey.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

/// A guest who goes from the lobby to the headquarters, walks, meets a cadet and comes back.
class ExplorationJourney : public LobbyJourney {
protected:
    void EnterHeadquarters(std::string_view playerPatch = {}) {
        EnterLobby(playerPatch);
        // The start-up lays the menus' routes from the lobby; this journey starts in the lobby.
        Game().GetStateNavigationManager()->GenerateNavigationRoute(&Lobby());
        Press("headquarterButton");
        WaitUntil([this] { return machine->IsCurrentState(GameStateType::Exploration); }, "the headquarters");
        WaitUntil([this] { return Exploration().IsSceneLoaded() && !Exploration().IsLoading(); }, "the scene");
        WaitFor("lobbyButton");
        Seconds(1);
    }

    ExplorationState& Exploration() const {
        return static_cast<ExplorationState&>(*machine->TryGetStateByIndex(GameStateType::Exploration));
    }
    ExplorationController& Scene() const { return *Exploration().GetExplorationController(); }
    Transform& Walker() const { return *Scene().PlayerCharacter()->GetTransform(); }
    HangoutVisualizer& Hangout() const { return *Exploration().GetHangoutVisualizer(); }
    std::vector<std::string> StandingAbout() const {
        std::vector<std::string> ids;
        for (const Ref<ExplorationCharacterController>& character : Scene().HangoutCharacterControllers())
            if (character)
                ids.push_back(character->CharacterId());
        return ids;
    }
    bool IsSelectionShown() const { return Hangout().SelectionPanel() && Hangout().SelectionPanel()->IsActive(); }

    /// Holds the stick pushed toward a screen direction for a moment, then lets go.
    void PushStick(Vector2 direction) {
        const Vector2 centre = Reach("stickBase");
        DragAt(centre, centre + direction * 100.0f);
    }

    /// At 16:9 and 4:3; only when pictures are asked for.
    void Pictures(const std::string& name) {
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        Seconds(0.4);
        Picture(name + "-4x3");
        screen.SetSize(width, height);
        Seconds(0.4);
    }

    void OpenHangout() {
        PushStick({-0.6f, 0.4f});
        WaitFor("hangoutButton");
        Press("hangoutButton");
        WaitUntil([this] { return IsSelectionShown(); }, "the hangout menu");
        Seconds(0.5);
    }
};

TEST_F(ExplorationJourney, TheStickWalksTheCadetThroughTheHallAndTheCamerasFollow) {
    EnterHeadquarters();
    EXPECT_EQ(Scene().PlayerCharacter()->CharacterId(), "ashford");
    EXPECT_THAT(StandingAbout(), testing::SizeIs(7)) << "every cadet of the starter but the walker is about";
    EXPECT_THAT(StandingAbout(), testing::Not(testing::Contains("ashford")));
    Pictures("headquarters");

    const Vector3 start = Walker().Position();
    const Vector3 cameraStart = Camera::Main()->GetTransform()->Position();
    PushStick({0, 1});
    const Vector3 walked = Walker().Position();
    EXPECT_GT(walked.z - start.z, 1.0f) << "up on the stick walks away from the camera";
    EXPECT_GT(Camera::Main()->GetTransform()->Position().z - cameraStart.z, 0.5f) << "the camera follows";
    // By the map table the area camera takes over, and gives the walker back once it walks away.
    PushStick({0, 1});
    EXPECT_EQ(Scene().CameraController()->CurrentCameraMode(), CameraExplorationController::CameraMode::AreaFocused);
    Picture("headquarters-map-table");
    PushStick({0, -1});
    EXPECT_NE(Scene().CameraController()->CurrentCameraMode(), CameraExplorationController::CameraMode::AreaFocused);
    const Vector3 back = Walker().Position();
    PushStick({1, 0});
    EXPECT_GT(Walker().Position().x - back.x, 1.0f) << "right on the stick walks to the right";

    // On a desktop the arrow keys drive the same stick.
    const Vector3 beforeKeys = Walker().Position();
    Service<Input>().FeedKey(Key::Left, true);
    Seconds(0.6);
    Service<Input>().FeedKey(Key::Left, false);
    Seconds(0.3);
    EXPECT_LT(Walker().Position().x - beforeKeys.x, -1.0f);
    Picture("headquarters-walked");

    // A walk toward a point holds while it is paused and goes on when it is resumed.
    const Vector3 held = Walker().Position();
    Scene().PlayerCharacter()->MovementController()->SetAutoNavigateToDestination(start);
    Scene().PauseAutoNavigateToHangoutCharacter();
    Seconds(0.5);
    EXPECT_LT(Distance(Walker().Position(), held), 0.05f) << "paused";
    Scene().ResumeAutoNavigateToHangoutCharacter();
    Seconds(0.3);
    EXPECT_GT(Distance(Walker().Position(), held), 0.2f) << "resumed";
    // Held again short of its end, since an arrival would open the meeting.
    Scene().PauseAutoNavigateToHangoutCharacter();
    // The hall's objects go with the waypoint and come back.
    const Ref<SceneObject> hall = Find("hall");
    Scene().HideExplorationObjects();
    EXPECT_FALSE(hall->IsActiveSelf());
    Scene().ShowExplorationObjects();
    EXPECT_TRUE(hall->IsActiveSelf());

    const Vector3 left = Walker().Position();
    Press("lobbyButton");
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::Lobby) && !Lobby().IsLoading(); }, "the lobby");
    WaitFor("lobbyPanel");
    EXPECT_FALSE(IsVisible("lobbyButton"));

    // The walker comes back where it was left.
    Press("headquarterButton");
    WaitUntil(
        [this] {
            return machine->IsCurrentState(GameStateType::Exploration) && Exploration().IsSceneLoaded() &&
                   !Exploration().IsLoading();
        },
        "the headquarters again");
    EXPECT_LT(Distance(Walker().Position(), left), 0.5f);
}

// The battle dims the scenery while a skill is aimed; a battle left dimmed leaves neither the headquarters nor the
// lobby dark, since each sets the light back when it starts.
TEST_F(ExplorationJourney, TheHeadquartersAndTheLobbyStartInFullLightAfterADimmedBattle) {
    RenderWorld& world = Service<RenderWorld>();
    const auto dim = [&world] {
        for (const char* name : {"_GlowbalLightVolume", "_GlowbalLightVolume1", "_GlowbalLightVolume2"})
            world.SetGlobalFloat(name, 0.3f);
    };
    const auto expectFullLight = [&world](const char* where) {
        for (const char* name : {"_GlowbalLightVolume", "_GlowbalLightVolume1", "_GlowbalLightVolume2"})
            EXPECT_EQ(world.GetGlobalFloat(name), 1.0f) << name << " in " << where;
    };
    EnterLobby();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(&Lobby());
    dim();
    Press("headquarterButton");
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::Exploration) && Exploration().IsSceneLoaded(); },
              "the headquarters");
    WaitFor("lobbyButton");
    expectFullLight("the headquarters");
    dim();
    Press("lobbyButton");
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::Lobby) && !Lobby().IsLoading(); }, "the lobby");
    WaitFor("lobbyPanel");
    expectFullLight("the lobby");
}

// The headquarters keep the lobby's task nodes, under the way back to the lobby and clear of the stick; a claimable
// daily task leads to the tasks menu, and back to the lobby after it.
TEST_F(ExplorationJourney, TheTaskNodesStandUnderTheLobbyButtonAndLeadToTheTasks) {
    EnterHeadquarters();
    ASSERT_TRUE(IsVisible("recurringTaskNode"));
    EXPECT_EQ(TextOf("recurringTaskNode/taskTagText"), "Daily");
    EXPECT_EQ(TextOf("recurringTaskNode/detailText"), "Task complete!");
    EXPECT_FALSE(IsVisible("eventSlideShow")) << "the lobby's banners stay in the lobby";
    AtEachShape([this] {
        const Rect lobby = RectOf("lobbyButton"), node = RectOf("recurringTaskNode");
        const Rect stick = RectOf("joystickArea"), last = RectOf("specialEventTaskNode");
        EXPECT_LE(node.YMax(), lobby.y) << "the nodes stand under the lobby button";
        EXPECT_GE(last.y, stick.YMax()) << "the stick's area takes no press meant for a node";
    });
    Press("recurringTaskNode");
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::Lobby); }, "the lobby");
    WaitFor("dailyToggle");
    WaitFor("claimButton");
}

TEST_F(ExplorationJourney, AtTheTopLevelTheHeadquartersBarIsFullAndTheAvatarStillShows) {
    EnterHeadquarters(R"({"XP": 99999999, "Avatar": {"Id": "avatar_max"}})");
    EXPECT_EQ(TextOf("playerInfoPanel/masterLevelText"), "60");
    const Ref<Image> icon = Find<Image>("playerInfoPanel/profileIcon");
    ASSERT_TRUE(icon);
    ASSERT_TRUE(icon->GetSprite());
    EXPECT_EQ(icon->GetSprite()->Name(), "max");
    Picture("headquarters-top-level");
}

// The headquarters draw the player's strip and the counters as brightly as the lobby does: the hall's shade lies
// behind them, and a press on the stamina plus still opens the refill.
TEST_F(ExplorationJourney, TheHeaderReadsAsBrightlyAsInTheLobbyAndStillTakesPresses) {
    const std::vector<std::string> words{"playerInfoPanel/nameText", "lobbyCurrency1/amountText",
                                         "lobbyCurrency2/amountText", "lobbyCurrency3/amountText"};
    const auto brightest = [this](const TexturePtr& picture, const std::string& path) {
        const Rect area = RectOf(path);
        float most = 0;
        for (int y = int(area.y); y < int(area.YMax()); y++)
            for (int x = int(area.x); x < int(area.XMax()); x++) {
                const Color pixel = picture->GetPixel(x, y);
                most = std::max(most, (pixel.r + pixel.g + pixel.b) / 3);
            }
        return most;
    };
    EnterLobby();
    Seconds(1);
    const TexturePtr lobby = Shot();
    std::vector<float> inLobby;
    for (const std::string& path : words)
        inLobby.push_back(brightest(lobby, path));
    Game().GetStateNavigationManager()->GenerateNavigationRoute(&Lobby());
    Press("headquarterButton");
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::Exploration) && Exploration().IsSceneLoaded(); },
              "the headquarters");
    WaitFor("lobbyButton");
    Seconds(1);
    const TexturePtr headquarters = Shot();
    Pictures("headquarters-header");
    for (size_t i = 0; i < words.size(); i++) {
        EXPECT_GT(inLobby[i], 0.8f) << words[i] << " reads brightly in the lobby";
        EXPECT_NEAR(brightest(headquarters, words[i]), inLobby[i], 0.05f) << words[i] << " in the headquarters";
    }
    Press("lobbyCurrency1/plusButton");
    WaitFor("DefaultPurchasePopup");
    EXPECT_EQ(TextOf("itemAmountText"), "x60");
    EXPECT_TRUE(machine->IsCurrentState(GameStateType::Exploration)) << "the refill opens in the headquarters";

    // A refill bought there shows at once in both counters, the stamina gained and the diamonds paid.
    EXPECT_EQ(TextOf("lobbyCurrency3/amountText"), "4,800");
    Press("DefaultPurchasePopup/confirmButton");
    WaitFor("GenericRewardPopup");
    AwaitBackend();
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), "4760");
    EXPECT_EQ(TextOf("lobbyCurrency1/amountText"), "180/120");
    EXPECT_EQ(TextOf("lobbyCurrency3/amountText"), "4,760");
}

// The stick belongs to the finger that pressed it: a second finger on its area neither moves it nor lets it go.
TEST_F(ExplorationJourney, ASecondFingerOnTheSticksAreaLeavesTheFirstInCharge) {
    EnterHeadquarters();
    JoystickAreaController& area = *Find("joystickArea")->GetComponent<JoystickAreaController>();
    const Vector2 centre = Reach("stickBase");
    const auto finger = [](int id, Vector2 at) {
        PointerEventData data;
        data.pointerId = id;
        data.position = data.pressPosition = at;
        return data;
    };
    PointerEventData first = finger(1, centre);
    area.OnPointerDown(first);
    RectTransform& knob = *RectTransform::Of(Find("stickKnob").Get());
    const Vector2 rest = knob.AnchoredPosition();
    first.position = centre + Vector2{0, 60};
    area.OnDrag(first);
    const Vector2 held = knob.AnchoredPosition();
    ASSERT_GT(held.y - rest.y, 20) << "the first finger pushes the stick up";

    PointerEventData second = finger(2, centre + Vector2{150, 40});
    area.OnPointerDown(second);
    second.position = centre + Vector2{-120, -120};
    area.OnDrag(second);
    EXPECT_EQ(knob.AnchoredPosition(), held) << "the second finger does not move the stick";
    area.OnPointerUp(second);
    EXPECT_EQ(knob.AnchoredPosition(), held) << "nor does its release let the stick go";

    area.OnPointerUp(first);
    EXPECT_EQ(knob.AnchoredPosition(), rest) << "the first finger's release does";
}

// The cadet in reach is outlined in the outline's colour, as wide as its width, and the outline goes with the reach.
TEST_F(ExplorationJourney, TheCadetInReachIsOutlinedInItsOutlinesColourAndWidth) {
    EnterHeadquarters();
    Ref<ExplorationCharacterController> outlined;
    // Only a cadet in reach of where the walker starts is outlined, before any step.
    for (const Ref<ExplorationCharacterController>& character : Scene().HangoutCharacterControllers())
        EXPECT_EQ(character->Outline()->IsOn(), character == Scene().NearestAvailableHangoutCharacter())
            << character->CharacterId();
    PushStick({-0.6f, 0.4f});
    WaitFor("hangoutButton");
    Seconds(0.5);
    for (const Ref<ExplorationCharacterController>& character : Scene().HangoutCharacterControllers())
        if (character->Outline()->IsOn())
            outlined = character;
    ASSERT_TRUE(outlined) << "the cadet in reach is highlighted";
    Pictures("headquarters-cadet-in-reach");

    const auto pixelsOf = [this](Color ink) {
        const TexturePtr picture = Shot();
        int count = 0;
        for (int y = 0; y < picture->Height(); y++)
            for (int x = 0; x < picture->Width(); x++) {
                const Color pixel = picture->GetPixel(x, y);
                count += std::abs(pixel.r - ink.r) + std::abs(pixel.g - ink.g) + std::abs(pixel.b - ink.b) < 0.12f;
            }
        return count;
    };
    const std::vector<Ref<Renderer>> body = outlined->GetSceneObject()->GetComponentsInChildren<Renderer>();
    const auto paint = [&](Color ink, float width) {
        for (const Ref<Renderer>& renderer : body) {
            ASSERT_FALSE(renderer->GetExtraMaterials().empty());
            renderer->ExtraMaterials().back().SetVector(OutlineObject::OUTLINE_COLOR_PROPERTY,
                                                        {ink.r, ink.g, ink.b, 1});
            renderer->ExtraMaterials().back().SetFloat(OutlineObject::OUTLINE_WIDTH_PROPERTY, width);
        }
        Seconds(0.1);
    };
    const Color magenta(1, 0, 1, 1);
    paint(magenta, 2);
    const int thin = pixelsOf(magenta);
    paint(magenta, 6);
    const int wide = pixelsOf(magenta);
    EXPECT_GT(thin, 100) << "the outline's colour is drawn";
    EXPECT_GT(wide, thin * 2) << "a wider outline covers more";
    outlined->ToggleHighlightOnCharacter(false);
    Seconds(0.1);
    EXPECT_EQ(pixelsOf(magenta), 0) << "switched off, no outline is left";
}

// The candidates ride a wheel: a sort that sends the chosen partner to the far end of the list turns the wheel until
// the partner stands in its window again.
TEST_F(ExplorationJourney, TheCandidateWheelTurnsToTheChosenPartnerWhenTheListIsSortedAgain) {
    EnterHeadquarters();
    OpenHangout();
    Press("partnerButton");
    Seconds(0.5);
    const auto partnerInWindow = [this] {
        const Rect node = RectOf("candidates/text=Ashford");
        const Rect window = RectOf("candidateWheel");
        return node.x >= window.x && node.XMax() <= window.XMax();
    };
    EXPECT_TRUE(partnerInWindow()) << "the walker is the partner and leads the list";
    Press("sortOptionButton");
    Press("sortOptionButton");
    ASSERT_EQ(TextOf("sortOptionText"), "Name");
    Press("sortDirectionButton");
    Seconds(1);
    EXPECT_TRUE(partnerInWindow()) << "Z to A puts Ashford last, and the wheel turns to it";
    Pictures("hangout-candidates-turned");
    EXPECT_EQ(Exploration().GetHangoutStateController()->GetHangoutState()->SelectedCharacterId(), "ashford");
}

// A sort change grows the chosen candidate and brings the others to the wheel's own size: the cards keep the shape
// they opened with, and with the list at its start its first card stands whole inside the window at every shape.
TEST_F(ExplorationJourney, TheCandidateWheelKeepsItsFirstCardWholeAfterASortChange) {
    EnterHeadquarters();
    OpenHangout();
    Press("partnerButton");
    Seconds(0.5);
    const auto cards = [this] {
        std::vector<Rect> shown;
        const Transform& list = *Find("candidates")->GetTransform();
        for (int k = 0; k < list.ChildCount(); ++k)
            if (const Ref<SceneObject> card = list.GetChild(k)->GetSceneObject(); card->IsActiveInHierarchy())
                shown.push_back(RectTransform::Of(card)->ScreenRect());
        return shown;
    };
    ASSERT_GE(cards().size(), 5u) << "more candidates than the window holds";
    const Rect opened = cards()[1];
    Press("sortOptionButton");
    Press("sortOptionButton");
    ASSERT_EQ(TextOf("sortOptionText"), "Name");
    Seconds(1);
    ASSERT_EQ(Exploration().GetHangoutStateController()->GetHangoutState()->SelectedCharacterId(), "ashford");
    EXPECT_NEAR(cards()[1].width / cards()[1].height, opened.width / opened.height, 0.01)
        << "a card out of the choice keeps its shape";
    AtEachShape([&] {
        const Rect first = cards().front();
        const Rect window = RectOf("candidateWheel");
        EXPECT_TRUE(first.x >= window.x && first.XMax() <= window.XMax() && first.y >= window.y &&
                    first.YMax() <= window.YMax())
            << "the first card at " << first.x << ", " << first.y << " to " << first.XMax() << ", " << first.YMax()
            << " in a window from " << window.x << ", " << window.y << " to " << window.XMax() << ", " << window.YMax();
    });
    Pictures("hangout-candidates-sorted-by-name");
}

// The partner is chosen while the candidate list is closed. Max's candidates put Ashford, the walker and partner, near
// the list's end, out of the curve's window as it rests; opening the list turns the curve to the partner.
TEST_F(ExplorationJourney, TheChosenPartnerStandsInTheCandidateWheelWhenTheListFirstOpens) {
    EnterHeadquarters();
    const Ref<UIHangoutCharacterPanel> panel = Find<UIHangoutCharacterPanel>("hangoutCharacterPanel");
    Seconds(0.5);
    int row = -1;
    for (int k = 0; k < panel->NodeCount() && row < 0; ++k) {
        const Ref<SceneObject> icon = Find("hangoutNodes/icon[" + std::to_string(k) + "]");
        const Ref<Image> image = icon ? icon->GetComponent<Image>() : nullptr;
        if (image && image->GetSprite() && image->GetSprite()->Name() == "max")
            row = k;
    }
    ASSERT_GE(row, 0) << "Max stands about";
    Press("hangoutNodes/icon[" + std::to_string(row) + "]");
    WaitUntil([this] { return IsSelectionShown(); }, "the meeting with Max");
    Seconds(0.5);
    ASSERT_EQ(Exploration().GetHangoutStateController()->GetHangoutState()->HangoutCharacterId(), "max");
    ASSERT_EQ(Exploration().GetHangoutStateController()->GetHangoutState()->SelectedCharacterId(), "ashford");
    Press("partnerButton");
    Seconds(0.5);
    const Rect node = RectOf("candidates/text=Ashford");
    const Rect window = RectOf("candidateWheel");
    EXPECT_TRUE(node.x >= window.x && node.XMax() <= window.XMax() && node.y >= window.y &&
                node.YMax() <= window.YMax())
        << "Ashford at " << node.x << ", " << node.y << " in a window from " << window.x << ", " << window.y << " to "
        << window.XMax() << ", " << window.YMax();
    Pictures("hangout-candidates-opened-on-partner");
}

TEST_F(ExplorationJourney, AHangoutWithAPartnerRaisesTheirBondOnBothSides) {
    EnterHeadquarters();
    OpenHangout();
    const std::string met = Exploration().GetHangoutStateController()->GetHangoutState()->HangoutCharacterId();
    const std::string partner = Exploration().GetHangoutStateController()->GetHangoutState()->SelectedCharacterId();
    ASSERT_FALSE(met.empty());
    ASSERT_FALSE(partner.empty());
    EXPECT_NE(met, partner);
    // The met cadet stands in its splash art, placed for the meeting: the cadet alone, without the art's ground.
    const Ref<SceneObject> art = Find("metHolder/character");
    ASSERT_TRUE(art && art->IsActiveInHierarchy()) << "the met cadet's splash art";
    EXPECT_EQ(art->GetComponent<Image>()->GetSprite()->Name(), met);
    EXPECT_FALSE(IsVisible("metHolder/bg"));
    const float bondBefore = Game()
                                 .GetUserDataManager()
                                 ->UserData()
                                 .GetPlayerCharacter()
                                 .TryGetBondXPByCharacterId(partner, met)
                                 .value_or(-1);
    Pictures("hangout-selection");

    Press("partnerButton");
    Seconds(0.5);
    Picture("hangout-candidates");
    Press("listConfirmButton");

    Press("startButton");
    WaitFor("confirmPopup/confirmButton");
    Seconds(0.4);
    Pictures("hangout-confirm");
    Press("confirmPopup/confirmButton");
    AwaitBackend();
    WaitUntil([this] { return Hangout().ResultPopup()->CurrentState() != HangoutResultPopupState::Idle; },
              "the result");
    Seconds(2);
    Pictures("hangout-result");

    const float bondAfter = Game()
                                .GetUserDataManager()
                                ->UserData()
                                .GetPlayerCharacter()
                                .TryGetBondXPByCharacterId(partner, met)
                                .value_or(-1);
    EXPECT_FLOAT_EQ(bondAfter - bondBefore, 20.0f) << "one hangout's bond";
    // The first hangout reaches the second bond level, whose bonus reads as the bond tab shows it, in percent.
    EXPECT_THAT(TextOf("statLine"), testing::MatchesRegex(R"(.+ \+[0-9.]+%)"));
    const Set<std::string>& metToday = *Game().GetHangoutManager()->AlreadyHangoutCharacterIds();
    EXPECT_TRUE(metToday.contains(met));
    EXPECT_THAT(Server().ReadPlayer("/Private/MetToday"), testing::HasSubstr("\"" + met + "\""));

    for (int tap = 0; tap < 4 && Exploration().GetHangoutStateController(); ++tap) {
        Tap("resultBackground");
        Seconds(0.6);
    }
    WaitUntil([this] { return !Exploration().GetHangoutStateController(); }, "the menu to close");
    EXPECT_FALSE(IsVisible("hangoutButton")) << "the cadet met is no longer available";
    // The next step finds the nearest cadet not met yet.
    PushStick({0.6f, 0.4f});
    ASSERT_TRUE(Scene().NearestAvailableHangoutCharacter());
    EXPECT_NE(Scene().NearestAvailableHangoutCharacter()->CharacterId(), met);
    EXPECT_TRUE(IsVisible("hangoutButton"));
    Picture("headquarters-after-hangout");
}

// A tap that sends the result away while its bond gauge still fills is the last one needed: the gauge's end no longer
// brings the result's later steps back over its fade, so the result hides and the meeting closes.
TEST_F(ExplorationJourney, AResultSentAwayWhileItsGaugeFillsHidesAndClosesTheMeeting) {
    EnterHeadquarters();
    OpenHangout();
    Press("startButton");
    WaitFor("confirmPopup/confirmButton");
    Seconds(0.4);
    Press("confirmPopup/confirmButton");
    AwaitBackend();
    const Ref<UIHangoutResultPopup> result = Hangout().ResultPopup();
    WaitUntil([&] { return result->BondXpUI()->IsPlaying(); }, "the bond gauge");
    const Vector2 background = Reach("resultBackground");
    // The gauge takes a second; the taps come just before its end, so that the end falls in the result's fade. A
    // bond level gained takes one tap more, past its panel.
    Seconds(0.8);
    for (int tap = 0; tap < 2 && result->CurrentState() != HangoutResultPopupState::Hide; ++tap)
        TapAt(background);
    ASSERT_EQ(result->CurrentState(), HangoutResultPopupState::Hide);
    ASSERT_TRUE(result->BondXpUI()->IsPlaying()) << "the gauge ends during the fade";
    WaitUntil([this] { return !Exploration().GetHangoutStateController(); }, "the meeting to close", 3);
    EXPECT_TRUE(!result || !result->IsActiveSelf()) << "the result is hidden";
    EXPECT_THAT(Warnings(), testing::IsEmpty());
}

/// From the lobby through the headquarters and a whole meeting back to the lobby, in `language` and at every shape of
/// screen.
class HangoutTour : public ExplorationJourney, public testing::WithParamInterface<std::string> {};

TEST_P(HangoutTour, TheHeadquartersAndAMeetingFitEveryShapeFromTheLobbyAndBack) {
    const std::string language = GetParam();
    EnterLobby();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(&Lobby());
    SwitchLanguage(language);
    const auto look = [&](const std::string& name, std::string_view scope) {
        ExpectFitsEachShape("hangout-" + name, language, scope);
    };
    Press("headquarterButton");
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::Exploration); }, "the headquarters");
    WaitUntil([this] { return Exploration().IsSceneLoaded() && !Exploration().IsLoading(); }, "the scene");
    WaitFor("lobbyButton");
    Seconds(1);
    look("headquarters", "Exploration_Default_Canvas");
    const auto shownBalloons = [this] {
        int shown = 0;
        while (IsVisible(fmt::format("Exploration_Default_Canvas/emojiImage[{}]", shown)))
            ++shown;
        return shown;
    };
    // The cadets about the hall's first view stand high on a wide screen, between the profile and the currencies: their
    // balloons show there, where nothing of the header is.
    EXPECT_GT(shownBalloons(), 0) << "no balloon shows over the hall's first view";
    // The balloons draw under the main menu's canvas: none that shows may meet its header, task nodes and buttons, and
    // those of cadets out of view stay hidden rather than waiting in a corner. A few steps into the hall bring some
    // cadets to the middle of the screen, clear of them.
    PushStick({0.6f, 0.4f});
    Seconds(1);
    int shownAtAnyShape = 0;
    AtEachShape([&] {
        const int shown = shownBalloons();
        for (int at = 0; at < shown; ++at) {
            const std::string balloon = fmt::format("Exploration_Default_Canvas/emojiImage[{}]", at);
            const Rect rect = RectOf(balloon);
            EXPECT_TRUE(rect.x >= -1 && rect.y >= -1) << balloon << " stands past the screen's corner";
            // Nor over the page's header, task nodes and buttons, which it would hide or seem to belong to.
            for (const char* part : {"playerInfoPanel", "currencyPanel", "lobbyButton", "recurringTaskNode",
                                     "specialEventTaskNode", "hangoutButton", "hangoutCharacterPanel"}) {
                const std::string path = fmt::format("MainmenuCanvas/{}", part);
                if (IsVisible(path))
                    EXPECT_FALSE(rect.Overlaps(RectOf(path))) << balloon << " stands over " << part;
            }
        }
        shownAtAnyShape += shown;
    });
    EXPECT_GT(shownAtAnyShape, 0) << "no balloon shows at any shape";
    OpenHangout();
    // The meeting's start button stands where the hangout button does, which waits until the meeting is left.
    EXPECT_FALSE(IsVisible("MainmenuCanvas/hangoutButton"));
    Press("cancelButton");
    WaitUntil([this] { return !Exploration().GetHangoutStateController(); }, "the meeting to close");
    EXPECT_TRUE(IsVisible("MainmenuCanvas/hangoutButton"));
    Press("hangoutButton");
    WaitUntil([this] { return IsSelectionShown(); }, "the hangout menu again");
    Seconds(0.5);
    look("selection", "Hangout_Default_Canvas");
    // Its close button heads the partner's panel instead of standing on the currency bar.
    AtEachShape([this] { ExpectInside("Hangout_Default_Canvas/closeButton", "Hangout_Default_Canvas/partnerPanel"); });
    Press("partnerButton");
    Seconds(0.5);
    look("candidates", "Hangout_Default_Canvas");
    // The list's own button stands inside the list's panel, clear of its rim.
    AtEachShape([this] {
        const Rect button = RectOf("Hangout_Default_Canvas/listConfirmButton");
        const Rect panel = RectOf("Hangout_Default_Canvas/candidateList");
        EXPECT_GE(panel.XMax() - button.XMax(), 8) << "the done button stands on the list's right edge";
        EXPECT_GE(button.y - panel.y, 8) << "the done button stands on the list's bottom edge";
    });
    Press("listConfirmButton");
    Press("startButton");
    WaitFor("confirmPopup/confirmButton");
    Seconds(0.4);
    look("confirm", "confirmPopup");
    Press("confirmPopup/confirmButton");
    AwaitBackend();
    WaitUntil([this] { return Hangout().ResultPopup()->CurrentState() != HangoutResultPopupState::Idle; },
              "the result");
    Seconds(2);
    look("result", "Hangout_Default_Canvas");
    for (int tap = 0; tap < 4 && Exploration().GetHangoutStateController(); ++tap) {
        Tap("resultBackground");
        Seconds(0.6);
    }
    WaitUntil([this] { return !Exploration().GetHangoutStateController(); }, "the menu to close");
    Seconds(0.5);
    look("headquarters-after", "Exploration_Default_Canvas");
    Press("lobbyButton");
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::Lobby) && !Lobby().IsLoading(); }, "the lobby");
    WaitFor("lobbyPanel");
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, HangoutTour, testing::Values("EN", "TH"));

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

TEST_F(ExplorationJourney, ARefusedHangoutEndsInAPopupThatThePlayerGetsPast) {
    EnterHeadquarters();
    Instantiate("ErrorPopupCanvas");
    OpenHangout();
    const std::string met = Exploration().GetHangoutStateController()->GetHangoutState()->HangoutCharacterId();
    AllowError("5140003");
    AllowError("start character hangout request has failed");
    AllowError("NetworkBackendManager");
    AllowError("NetworkBackendRequestBase");
    Server().InjectFault({.path = "/api/hangout/hangout", .kind = sandbox::FaultKind::Refuse, .errorCode = "5140003"});
    Press("startButton");
    WaitFor("confirmPopup/confirmButton");
    Seconds(0.4);
    Press("confirmPopup/confirmButton");
    AwaitBackend();
    WaitFor("errorPopup/okButton");
    Seconds(0.4);
    Picture("hangout-refused");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5140003");
    EXPECT_FALSE(Game().GetHangoutManager()->AlreadyHangoutCharacterIds()->contains(met));
    EXPECT_THAT(Server().ReadPlayer("/Private/MetToday"), testing::Not(testing::HasSubstr("\"" + met + "\"")));
    // Past the popup the game starts again from its configuration, as after every error of its kind.
    int restarts = 0;
    const Owned<Object> listener = MakeOwned<Object>();
    Game().EventPreRestart.Add(listener.Get(), [&restarts] { ++restarts; });
    Press("errorPopup/okButton");
    WaitUntilGone("errorPopup/okButton");
    WaitUntil([&restarts] { return restarts > 0; }, "the restart");
}

// The server's day names a cadet that this game's data does not know, so the day's places cannot be laid out: the hall
// stands without its cadets instead of loading for good, and the way back to the lobby works.
TEST_F(ExplorationJourney, ADayWhoseCadetsCannotBePlacedLeavesTheHallEmptyAndTheWayBackOpen) {
    EnterLobby();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(&Lobby());
    Server().PublishGameData(
        R"({"player_character_stats_data": {"newcomer": {"id": "newcomer", "bond_id": "newcomer"}}})");
    std::string characters = Server().ReadPlayer("/Characters");
    characters.insert(characters.rfind(']'), R"(, {"Id": "newcomer", "XP": 0})");
    Server().EditPlayer(R"({"Characters": )" + characters + "}");
    Game().GetHangoutManager()->ClearHangoutData();
    AllowError("newcomer");
    AllowError("Character data could not be found");
    AllowError("fail to update character spawn zone");
    Press("headquarterButton");
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::Exploration); }, "the headquarters");
    WaitUntil([this] { return Exploration().IsSceneLoaded() && !Exploration().IsLoading(); }, "the scene");
    EXPECT_THAT(StandingAbout(), testing::IsEmpty());
    Seconds(1);
    EXPECT_FALSE(IsVisible("hangoutButton"));
    Picture("headquarters-without-cadets");
    Press("lobbyButton");
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::Lobby) && !Lobby().IsLoading(); }, "the lobby");
    WaitFor("lobbyPanel");
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

// Every text of the headquarters and of a meeting has its Thai, and the long ones fit.
TEST_F(ExplorationJourney, TheHeadquartersAndAMeetingReadInThai) {
    EnterHeadquarters();
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Seconds(0.3);
    EXPECT_EQ(TextOf("lobbyButton/label"), "ล็อบบี้");
    OpenHangout();
    Picture("hangout-selection-th");
    Press("partnerButton");
    Seconds(0.5);
    Picture("hangout-candidates-th");
    Press("listConfirmButton");
    Press("startButton");
    WaitFor("confirmPopup/confirmButton");
    Seconds(0.4);
    Picture("hangout-confirm-th");
    Press("confirmPopup/confirmButton");
    AwaitBackend();
    WaitUntil([this] { return Hangout().ResultPopup()->CurrentState() != HangoutResultPopupState::Idle; },
              "the result");
    Seconds(2);
    Picture("hangout-result-th");
    LocalizationHelper::SetLanguage("EN");
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

// Under the tap control the stick goes away; a tap on the floor walks there, and a tap on a cadet walks up to it and
// opens the meeting on arrival.
TEST_F(ExplorationJourney, UnderTheTapControlATapOnACadetWalksUpAndOpensTheMeeting) {
    EnterHeadquarters();
    Game().GetOptionSettingController()->SetExplorationControllerType(ExplorationControllerTypeEnum::ScreenTap);
    Seconds(0.3);
    EXPECT_FALSE(IsVisible("stickBase"));

    const Vector3 start = Walker().Position();
    const Vector3 floor = start + Vector3(2, 0, 2);
    Service<Input>().FeedMouseMove(Vector2(Camera::Main()->WorldToScreenPoint(floor)));
    Frames(2);
    TapAt(Vector2(Camera::Main()->WorldToScreenPoint(floor)));
    Seconds(1.5);
    EXPECT_LT(Distance(Walker().Position(), floor), 0.8f) << "the walker went to the tapped floor";

    // The cadet seen nearest the middle of the screen, clear of the buttons round its edges.
    const auto onScreen = [](const Ref<ExplorationCharacterController>& character) {
        return Vector2(Camera::Main()->WorldToScreenPoint(character->GetTransform()->Position() + Vector3(0, 0.9f, 0)));
    };
    const Vector2 middle = Vector2(Service<Screen>().Size()) * 0.5f;
    Ref<ExplorationCharacterController> cadet;
    for (const Ref<ExplorationCharacterController>& character : Scene().HangoutCharacterControllers())
        if (!cadet || Distance(onScreen(character), middle) < Distance(onScreen(cadet), middle))
            cadet = character;
    const Vector2 onCadet = onScreen(cadet);
    Service<Input>().FeedMouseMove(onCadet);
    Frames(2);
    TapAt(onCadet);
    WaitUntil([this] { return IsSelectionShown(); }, "the meeting after the walk");
    EXPECT_TRUE(Hangout().IsInteractHangoutCharacterWithAutoNavigate());
    EXPECT_EQ(Exploration().GetHangoutStateController()->GetHangoutState()->HangoutCharacterId(), cadet->CharacterId());
    Press("cancelButton");
    WaitUntil([this] { return !Exploration().GetHangoutStateController(); }, "the menu to close");
    Game().GetOptionSettingController()->SetExplorationControllerType(ExplorationControllerTypeEnum::Analog);
}

// Under the tap control the hang-out button shows as the walk to a tapped floor passes a cadet. Pressed then, it stops
// the walk: the cadet met stays the one in reach, and when the meeting is left the cadet faces ahead again and stands
// in the walker's way as before.
TEST_F(ExplorationJourney, AMeetingOpenedOnTheWayStopsTheWalkThere) {
    EnterHeadquarters();
    Game().GetOptionSettingController()->SetExplorationControllerType(ExplorationControllerTypeEnum::ScreenTap);
    Seconds(0.3);
    const Vector3 floor = Walker().Position() + Vector3(-8, 0, 5.5f);
    Service<Input>().FeedMouseMove(Vector2(Camera::Main()->WorldToScreenPoint(floor)));
    Frames(2);
    TapAt(Vector2(Camera::Main()->WorldToScreenPoint(floor)));
    WaitFor("hangoutButton");
    const Ref<ExplorationCharacterController> met = Scene().NearestAvailableHangoutCharacter();
    ASSERT_TRUE(met);
    const Quaternion facing = met->GetTransform()->Rotation();
    Press("hangoutButton");
    WaitUntil([this] { return IsSelectionShown(); }, "the meeting");
    const Vector3 stood = Walker().Position();
    EXPECT_GT(Distance(stood, floor), 0.5f) << "the meeting opened on the way";
    Seconds(3);
    EXPECT_LT(Distance(Walker().Position(), stood), 0.1f) << "the walker stands still while they talk";
    EXPECT_EQ(Scene().NearestAvailableHangoutCharacter(), met);
    Press("cancelButton");
    WaitUntil([this] { return !Exploration().GetHangoutStateController(); }, "the menu to close");
    EXPECT_EQ(met->GetTransform()->Rotation(), facing);
    const Ref<NavigationObstacle> obstacle = met->GetSceneObject()->GetComponentInChildren<NavigationObstacle>(true);
    ASSERT_TRUE(obstacle);
    EXPECT_TRUE(obstacle->IsEnabled());
    Game().GetOptionSettingController()->SetExplorationControllerType(ExplorationControllerTypeEnum::Analog);
}

// Hidden, the scene's objects go out and every cadet, the walker too, is no longer drawn and stands still in its
// animation; shown again, all of it comes back as it was.
TEST_F(ExplorationJourney, HidingTheSceneStopsDrawingItsCadetsAndShowingItBringsThemBack) {
    EnterHeadquarters();
    std::vector<Ref<ExplorationCharacterController>> everyone = Scene().HangoutCharacterControllers();
    everyone.push_back(Scene().PlayerCharacter());
    const Ref<SceneObject> hall = Find("hall");
    const auto expectShown = [&](bool isShown) {
        EXPECT_EQ(hall->IsActiveSelf(), isShown);
        for (const Ref<ExplorationCharacterController>& character : everyone) {
            const Ref<Renderer> figure = character->GetSceneObject()->GetComponentInChildren<Renderer>(true);
            ASSERT_TRUE(figure) << character->CharacterId();
            EXPECT_EQ(figure->IsEnabled(), isShown) << character->CharacterId();
            EXPECT_EQ(character->AnimationController()->GetAnimator()->Speed(), isShown ? 1 : 0)
                << character->CharacterId();
        }
    };
    expectShown(true);
    Scene().HideExplorationObjects();
    expectShown(false);
    Scene().ShowExplorationObjects();
    expectShown(true);
}

// A row of the panel walks the cadet up to the one it names. After a meeting with Lan, the walk back to her ends
// without a meeting: the cadet nearest who may still be met is someone the player did not choose.
TEST_F(ExplorationJourney, AWalkToACadetMetTodayOpensNoMeetingWithAnother) {
    EnterHeadquarters();
    const std::vector<std::string> standing = StandingAbout();
    const auto lan = int(std::ranges::find(standing, std::string("lan")) - standing.begin());
    ASSERT_LT(lan, int(standing.size())) << "Lan stands in the hall";
    ASSERT_TRUE(Scene().TrySetPlayerDestinationToHangoutCharacter(lan));
    WaitUntil([this] { return IsSelectionShown(); }, "the meeting after the walk");
    EXPECT_EQ(Exploration().GetHangoutStateController()->GetHangoutState()->HangoutCharacterId(), "lan");
    Press("startButton");
    WaitFor("confirmPopup/confirmButton");
    Press("confirmPopup/confirmButton");
    AwaitBackend();
    WaitUntil([this] { return Hangout().ResultPopup()->CurrentState() != HangoutResultPopupState::Idle; },
              "the result");
    Seconds(2);
    for (int tap = 0; tap < 4 && Exploration().GetHangoutStateController(); ++tap) {
        Tap("resultBackground");
        Seconds(0.6);
    }
    WaitUntil([this] { return !Exploration().GetHangoutStateController(); }, "the menu to close");
    ASSERT_TRUE(Game().GetHangoutManager()->AlreadyHangoutCharacterIds()->contains("lan"));

    PushStick({0.6f, -0.4f});
    ASSERT_TRUE(Scene().TrySetPlayerDestinationToHangoutCharacter(lan));
    Seconds(5);
    EXPECT_LT(Distance(Walker().Position(), Scene().HangoutCharacterControllers()[lan]->GetTransform()->Position()),
              2.5f)
        << "the walker went back to Lan";
    const auto& meeting = Exploration().GetHangoutStateController();
    EXPECT_FALSE(meeting) << "a meeting with "
                          << (meeting ? meeting->GetHangoutState()->HangoutCharacterId() : std::string());
    EXPECT_FALSE(IsSelectionShown());
}

// A row of the hall's list leads to its own cadet: another who stands nearer to where the walk ends is not the one
// met, and the chosen cadet stays the one in reach while the walker stands there.
TEST_F(ExplorationJourney, ARowOfTheListMeetsItsOwnCadetWhenAnotherStandsNearerToTheWalksEnd) {
    EnterHeadquarters();
    const std::vector<Ref<ExplorationCharacterController>>& cadets = Scene().HangoutCharacterControllers();
    ASSERT_GE(cadets.size(), 2u);
    const int chosen = 0;
    ExplorationCharacterController& other = *cadets[1];
    const std::vector<Ref<Transform>>& points = cadets[chosen]->GetInteractableObject()->SuitableInteractPositions();
    ASSERT_FALSE(points.empty());
    const Vector3 here = Walker().Position();
    const auto end = std::ranges::min_element(
        points, {}, [&](const Ref<Transform>& point) { return Distance(here, point->Position()); });
    // The other cadet stands just past the end of the walk, nearer to it than the chosen one.
    const Vector3 chosenAt = cadets[chosen]->GetTransform()->Position(), endAt = (*end)->Position();
    Vector3 away = endAt - chosenAt;
    away.y = 0;
    other.GetTransform()->SetPosition(endAt + glm::normalize(away) * 0.4f);
    if (const Ref<NavigationObstacle> obstacle =
            other.GetSceneObject()->GetComponentInChildren<NavigationObstacle>(true))
        obstacle->SetEnabled(false);
    ASSERT_LT(Distance(endAt, other.GetTransform()->Position()), Distance(endAt, chosenAt));

    ASSERT_TRUE(Scene().TrySetPlayerDestinationToHangoutCharacter(chosen));
    WaitUntil([this] { return IsSelectionShown(); }, "the meeting after the walk");
    EXPECT_EQ(Exploration().GetHangoutStateController()->GetHangoutState()->HangoutCharacterId(),
              cadets[chosen]->CharacterId());
    EXPECT_EQ(Scene().NearestAvailableHangoutCharacter(), cadets[chosen]);
}

// The day turns while the player is in the hall: the hall fetches the new day's meetings without being left, so the
// cadets met yesterday may be met again.
TEST_F(ExplorationJourney, TheDayTurningInTheHallMakesYesterdaysCadetsAvailableAgain) {
    EnterHeadquarters();
    const std::vector<std::string> standing = StandingAbout();
    const auto lan = int(std::ranges::find(standing, std::string("lan")) - standing.begin());
    ASSERT_LT(lan, int(standing.size())) << "Lan stands in the hall";
    ASSERT_TRUE(Scene().TrySetPlayerDestinationToHangoutCharacter(lan));
    WaitUntil([this] { return IsSelectionShown(); }, "the meeting after the walk");
    Press("startButton");
    WaitFor("confirmPopup/confirmButton");
    Press("confirmPopup/confirmButton");
    AwaitBackend();
    WaitUntil([this] { return Hangout().ResultPopup()->CurrentState() != HangoutResultPopupState::Idle; },
              "the result");
    Seconds(2);
    for (int tap = 0; tap < 4 && Exploration().GetHangoutStateController(); ++tap) {
        Tap("resultBackground");
        Seconds(0.6);
    }
    WaitUntil([this] { return !Exploration().GetHangoutStateController(); }, "the menu to close");
    ASSERT_TRUE(Game().GetHangoutManager()->AlreadyHangoutCharacterIds()->contains("lan"));

    Server().SetTime(Server().Now() + std::chrono::hours(24));
    Game().GetDailyResetTimeManager()->EventPassDailyResetTime();
    Seconds(4);
    AwaitBackend();
    Seconds(2);
    EXPECT_EQ(Server().ReadPlayer("/Private/MetToday"), "[]");
    EXPECT_FALSE(Game().GetHangoutManager()->AlreadyHangoutCharacterIds()->contains("lan"))
        << "the new day's met set has come";
}

// The game's clock counts whole seconds and may reach the day's reset a little before the backend does: the hall's
// fetch of the new day still brings the new day's meetings, not yesterday's, so the cadet met yesterday is offered.
TEST_F(ExplorationJourney, TheHallsNewDayComesWhenTheGamesResetIsAheadOfTheBackends) {
    EnterHeadquarters();
    const std::string cadet = StandingAbout().at(0);
    Press("hangoutCharacterPanel/HangoutCharacterNode-rented[0]");
    WaitUntil([this] { return IsSelectionShown(); }, "the meeting after the walk");
    Press("startButton");
    WaitFor("confirmPopup/confirmButton");
    Press("confirmPopup/confirmButton");
    AwaitBackend();
    WaitUntil([this] { return Hangout().ResultPopup()->CurrentState() != HangoutResultPopupState::Idle; },
              "the result");
    Seconds(2);
    for (int tap = 0; tap < 4 && Exploration().GetHangoutStateController(); ++tap) {
        Tap("resultBackground");
        Seconds(0.6);
    }
    WaitUntil([this] { return !Exploration().GetHangoutStateController(); }, "the menu to close");
    ASSERT_TRUE(Game().GetHangoutManager()->AlreadyHangoutCharacterIds()->contains(cadet));

    // Half a second before the backend's midnight, the game's own countdown ends.
    const auto midnight = std::chrono::floor<std::chrono::days>(Server().Now()) + std::chrono::days(1);
    Server().SetTime(midnight - std::chrono::milliseconds(500));
    Game().GetDailyResetTimeManager()->EventPassDailyResetTime();
    Seconds(4);
    AwaitBackend();
    Seconds(1);
    ASSERT_GE(Server().Now(), midnight);
    EXPECT_FALSE(Game().GetHangoutManager()->AlreadyHangoutCharacterIds()->contains(cadet))
        << "the new day's met set has come";
    ASSERT_FALSE(Scene().HangoutCharacterControllers().empty());
    EXPECT_TRUE(Scene().NearestAvailableHangoutCharacter()) << "the cadet in reach is offered again";
    EXPECT_TRUE(IsVisible("hangoutButton"));
}

// The walker left beside a cadet still to be met finds it there on coming back to the hall, without a step: the
// hang-out button shows, and the cadet's row in the hall's list opens the meeting at once.
TEST_F(ExplorationJourney, ACadetInReachWhenTheHallOpensIsOfferedWithoutAStep) {
    EnterHeadquarters();
    const std::string cadet = StandingAbout().at(0);
    Press("hangoutCharacterPanel/HangoutCharacterNode-rented[0]");
    WaitUntil([this] { return IsSelectionShown(); }, "the meeting after the walk");
    Press("cancelButton");
    WaitUntil([this] { return !Exploration().GetHangoutStateController(); }, "the menu to close");
    Press("lobbyButton");
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::Lobby) && !Lobby().IsLoading(); }, "the lobby");
    WaitFor("lobbyPanel");
    Press("headquarterButton");
    WaitUntil(
        [this] {
            return machine->IsCurrentState(GameStateType::Exploration) && Exploration().IsSceneLoaded() &&
                   !Exploration().IsLoading();
        },
        "the headquarters again");
    WaitFor("lobbyButton");
    Seconds(1);
    const Vector3 stood = Walker().Position();
    ASSERT_TRUE(Scene().NearestAvailableHangoutCharacter());
    EXPECT_EQ(Scene().NearestAvailableHangoutCharacter()->CharacterId(), cadet);
    EXPECT_TRUE(IsVisible("hangoutButton"));
    Pictures("headquarters-cadet-in-reach-on-return");

    if (!IsVisible("hangoutList"))
        Press("showHideButton");
    Press("hangoutCharacterPanel/HangoutCharacterNode-rented[0]");
    WaitUntil([this] { return IsSelectionShown(); }, "the meeting");
    EXPECT_EQ(Exploration().GetHangoutStateController()->GetHangoutState()->HangoutCharacterId(), cadet);
    EXPECT_LT(Distance(Walker().Position(), stood), 0.1f);
    Press("cancelButton");
    WaitUntil([this] { return !Exploration().GetHangoutStateController(); }, "the menu to close");
}

// A change of walker that the server refuses still ends the wait: the picker and the cover go, and the same cadet
// walks on.
TEST_F(ExplorationJourney, ARefusedChangeOfWalkerKeepsTheCadetAndClosesThePickerAndTheCover) {
    EnterHeadquarters();
    const std::string walker = Scene().PlayerCharacter()->CharacterId();
    Server().InjectFault({.path = "update_exploration_character", .kind = sandbox::FaultKind::Refuse});
    ExpectError("Update exploration character failed");
    AllowError("9999999");
    Press("selectCharacterButton");
    WaitFor("characterSelectPopup");
    Press("LobbyCharacterNode[1]");
    Press("characterSelectPopup/confirmButton");
    AwaitBackend();
    WaitUntilGone("characterSelectPopup");
    WaitUntil([this] { return !IsVisible("loadingScreenTransitionPanel"); }, "the cover to go", 5);
    EXPECT_EQ(Scene().PlayerCharacter()->CharacterId(), walker);
    EXPECT_EQ(Exploration().ExplorationCharacterId(), walker);
}

// The list of cadets stands open on the first visit with the lessons far enough along, and folded on every visit
// after; a day that turned before the visit has the headquarters read the player once, and the turn is done with.
TEST_F(ExplorationJourney, TheCadetListIsOpenOnTheFirstVisitAndFoldedAfterAndANewDayReadsThePlayer) {
    EnterLobby();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(&Lobby());
    Game().GetDailyResetTimeManager()->SetIsPassDailyResetTime(true);
    const size_t readsBefore = Server().RequestCount("/api/Player/get");
    auto visit = [this] {
        Press("headquarterButton");
        WaitUntil(
            [this] {
                return machine->IsCurrentState(GameStateType::Exploration) && Exploration().IsSceneLoaded() &&
                       !Exploration().IsLoading();
            },
            "the headquarters");
        WaitFor("lobbyButton");
        Seconds(1);
        return Find<UIHangoutCharacterPanel>("hangoutCharacterPanel")->IsShowing();
    };
    EXPECT_TRUE(visit());
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Player/get"), readsBefore + 1);
    EXPECT_FALSE(Game().GetDailyResetTimeManager()->IsPassDailyResetTime());

    // Picking the cadet who already walks, or nobody, leaves the picker up and asks nothing of the server.
    Press("selectCharacterButton");
    WaitFor("characterSelectPopup");
    Press("characterSelectPopup/confirmButton");
    Seconds(0.5);
    EXPECT_TRUE(IsVisible("characterSelectPopup"));
    const auto owned = Game().GetUserDataManager()->UserData().GetPlayerCharacter().OwnedCharacters().Values();
    const auto walker = std::ranges::find_if(owned, [this](const auto& character) {
        return character->CharacterID == Exploration().ExplorationCharacterId();
    });
    ASSERT_NE(walker, owned.end());
    Press(fmt::format("LobbyCharacterNode[{}]", walker - owned.begin()));
    Press("characterSelectPopup/confirmButton");
    Seconds(0.5);
    EXPECT_TRUE(IsVisible("characterSelectPopup"));
    Press("characterSelectPopup/closeButton");
    WaitUntilGone("characterSelectPopup");

    Press("lobbyButton");
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::Lobby) && !Lobby().IsLoading(); }, "the lobby");
    WaitFor("lobbyPanel");
    EXPECT_FALSE(visit());
    EXPECT_EQ(Server().RequestCount("/api/Player/get"), readsBefore + 1);
}

// The picker of the lobby's strip changes who walks: the new cadet stands where the old one stood.
TEST_F(ExplorationJourney, PickingAnotherCadetMakesItTheWalker) {
    EnterHeadquarters();
    PushStick({0, 1});
    const Vector3 stood = Walker().Position();
    Press("selectCharacterButton");
    WaitFor("characterSelectPopup");
    Press("LobbyCharacterNode[1]");
    Press("characterSelectPopup/confirmButton");
    WaitUntilGone("characterSelectPopup");
    WaitUntil([this] { return Scene().PlayerCharacter() && Scene().PlayerCharacter()->CharacterId() == "max"; },
              "the new walker");
    EXPECT_EQ(Server().ReadPlayer("/ExplorationCharacterId"), R"("max")");
    EXPECT_LT(Distance(Walker().Position(), stood), 0.5f);
    WaitUntil([this] { return std::ranges::count(StandingAbout(), std::string("ashford")) == 1; },
              "the former walker back in the hall");
    EXPECT_THAT(StandingAbout(), testing::Not(testing::Contains("max")));
    EXPECT_THAT(StandingAbout(), testing::SizeIs(7));
    // A row of the panel leads to the cadet at its place in the hall's list, so the panel lists them anew.
    const Ref<UIHangoutCharacterPanel> panel = Find<UIHangoutCharacterPanel>("hangoutCharacterPanel");
    WaitUntil([&] { return panel->CharacterIds() == StandingAbout(); }, "the panel to list the hall's cadets");
    Picture("headquarters-new-walker");
}

} // namespace
// A walk to the front of the hall, in its middle and in both corners, keeps the floor under the whole screen: no band
// of the sky's horizon shows below it.
TEST_F(ExplorationJourney, AWalkToTheFrontOfTheHallLeavesNoGapBelowItsFloor) {
    EnterHeadquarters();
    const Color horizon = Color::FromHex(0x2A3470);
    const auto expectFloorAlongTheBottom = [&](const std::string& where) {
        Seconds(1);
        const TexturePtr shot = Shot();
        const Vector2 size = Service<Screen>().Size();
        int gaps = 0;
        // Between the stick and the hang-out button, a little above the screen's bottom edge.
        for (float share = 0.25f; share <= 0.75f; share += 0.05f) {
            const Color seen = shot->GetPixel(int(size.x * share), int(size.y * 0.04f));
            if (std::abs(seen.r - horizon.r) < 0.01f && std::abs(seen.g - horizon.g) < 0.01f &&
                std::abs(seen.b - horizon.b) < 0.01f)
                gaps++;
        }
        EXPECT_EQ(gaps, 0) << "the horizon shows below the floor at the " << where;
        Picture("headquarters-front-" + where);
    };
    for (int push = 0; push < 4; push++)
        PushStick({0, -1});
    expectFloorAlongTheBottom("middle");
    for (int push = 0; push < 4; push++)
        PushStick({-1, -1});
    expectFloorAlongTheBottom("left");
    for (int push = 0; push < 8; push++)
        PushStick({1, -0.3f});
    expectFloorAlongTheBottom("right");
}

// Wherever the walker stands in the hall, the cameras that follow it stay clear of the hall's furniture, so that no
// part of the walk fills the screen with the inside of a pillar.
TEST_F(ExplorationJourney, TheCamerasThatFollowTheWalkerPassThroughNothingInTheHall) {
    EnterHeadquarters();
    const Ref<NavigationAgent> agent = Walker().GetSceneObject()->GetComponent<NavigationAgent>();
    ASSERT_TRUE(agent);
    std::vector<std::pair<std::string, Vector3>> offsets;
    for (const char* camera : {"moveCamera", "idleCamera"})
        offsets.emplace_back(camera, Find(camera)->GetComponent<CameraBody>()->FollowOffset());
    const std::vector<Ref<MeshRenderer>> furniture = Find("hall")->GetComponentsInChildren<MeshRenderer>();
    const float clearance = Camera::Main()->NearClip() * 1.5f;
    int stands = 0, hits = 0;
    for (float x = -11.5f; x <= 11.5f; x += 0.5f) {
        for (float z = -11; z <= 10; z += 0.5f) {
            if (!agent->Warp({x, 0, z}))
                continue;
            stands++;
            const Vector3 at = Walker().Position();
            for (const auto& [camera, offset] : offsets) {
                const Vector3 eye = at + offset;
                for (const Ref<MeshRenderer>& mesh : furniture) {
                    const Bounds bounds = mesh->GetBounds();
                    if (Distance(bounds.ClosestPoint(eye), eye) < clearance && hits++ < 5)
                        ADD_FAILURE() << camera << " at " << eye.x << " " << eye.y << " " << eye.z
                                      << " over the walker at " << at.x << " " << at.z << " touches "
                                      << mesh->GetSceneObject()->Name() << " at " << mesh->GetBounds().center.x << " "
                                      << mesh->GetBounds().center.z;
                }
            }
        }
    }
    EXPECT_GT(stands, 200) << "the walk covers the hall";
    EXPECT_EQ(hits, 0);

    // Standing in the hall's right front corner, the live camera is clear of it too.
    agent->Warp({10.8f, 0, 2.5f});
    Seconds(2);
    const Vector3 eye = Camera::Main()->GetTransform()->Position();
    for (const Ref<MeshRenderer>& mesh : furniture)
        EXPECT_GE(Distance(mesh->GetBounds().ClosestPoint(eye), eye), clearance);
    Picture("headquarters-right-front");
}
} // namespace pellinor

namespace pellinor {
namespace {

/// The whole game from its first screen, with the loading screen that the start-up brings.
class HeadquartersRoadJourney : public RoadJourney {};

// The cover between the lobby and the headquarters has come in before either scene goes: neither the scene that goes
// nor the empty screen between the two, nor the scene that comes, is seen through it.
TEST_F(HeadquartersRoadJourney, TheCoverIsInBeforeTheLobbyOrTheHeadquartersGoes) {
    FinishTutorials();
    FirstStart();
    WaitForLobby();
    const Ref<SceneObject> cover =
        Require<UILoadingCanvas>().GetSceneObject()->FindById("loadingScreenTransitionPanel");
    ASSERT_TRUE(cover);
    for (const auto& [button, scene] :
         {std::pair{"headquarterButton", "AcademyZoneTemp"}, std::pair{"lobbyButton", "LobbyTemp"}}) {
        SCOPED_TRACE(scene);
        const std::vector<std::string> before = Scenes::Loaded();
        Press(button);
        ASSERT_TRUE(cover->IsActiveInHierarchy()) << "the cover comes with the press";
        for (int frame = 0; frame < 120 && Scenes::Loaded() == before; ++frame)
            Frames(1);
        ASSERT_EQ(Scenes::Active(), scene);
        EXPECT_GE(cover->GetComponent<CanvasGroup>()->Alpha(), 0.99f) << "the scenes changed under a cover coming in";
        WaitUntil([&] { return !cover->IsActiveInHierarchy(); }, "the cover to go");
        WaitFor(button == std::string_view("headquarterButton") ? "lobbyButton" : "lobbyPanel");
    }
}

// A hangout that meets a side story's conditions names the story in its result: Lan with Jeff opens "The Broken
// Table", whose conditions name Jeff as their cadet.
TEST_F(ExplorationJourney, AHangoutThatOpensASideStoryNamesTheStoryInItsResult) {
    EnterHeadquarters();
    OpenHangout();
    ASSERT_EQ(Exploration().GetHangoutStateController()->GetHangoutState()->HangoutCharacterId(), "lan");
    Press("partnerButton");
    Seconds(0.5);
    Press("sortOptionButton");
    Press("sortOptionButton");
    ASSERT_EQ(TextOf("sortOptionText"), "Name");
    Seconds(1);
    Press("candidates/text=Jeff");
    Press("listConfirmButton");
    ASSERT_EQ(Exploration().GetHangoutStateController()->GetHangoutState()->SelectedCharacterId(), "jeff");
    Press("startButton");
    WaitFor("confirmPopup/confirmButton");
    Seconds(0.4);
    Press("confirmPopup/confirmButton");
    AwaitBackend();
    WaitUntil([this] { return Hangout().ResultPopup()->CurrentState() != HangoutResultPopupState::Idle; },
              "the result");
    Seconds(2);
    WaitFor("storyUnlockText");
    EXPECT_THAT(TextOf("storyUnlockText"), testing::HasSubstr("The Broken Table"));
}

} // namespace
} // namespace pellinor
