#include "engine/core/service.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/app/game_controller.h"
#include "game/backend/models/friend_models.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/inventory/material_finder_helper.h"
#include "game/services/localization/localization_helper.h"
#include "game/social/friend_manager.h"
#include "game/social/states/player_profile_states.h"
#include "game/squad/squad_menu_handler.h"
#include "game/squad/squad_scene_controller.h"
#include "game/squad/states/squad_menu_display_substate.h"
#include "game/squad/states/squad_menu_draft_substate.h"
#include "game/squad/states/squad_menu_pact_member_substate.h"
#include "game/squad/visualizers/squad_draft_visualizer.h"
#include "game/squad/visualizers/squad_pact_member_visualizer.h"
#include "game/squad/visualizers/squad_scene_visualizer.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/game_toggle.h"
#include "journeys/lobby_journey.h"
#include "journeys/road_journey.h"
#include "sandbox/sandbox.h"

#include <gmock/gmock.h>

#include <set>

namespace pellinor {
namespace {

using testing::ElementsAre;

/// The squad screen of the main menu, on a new player's squad: ashford and lily, then max and anne.
class SquadJourney : public LobbyJourney {
protected:
    SquadMenuHandler& Squads() const { return *Lobby().GetSquadMenuHandler(); }
    SquadMenuDisplaySubstate* Display() const {
        return dynamic_cast<SquadMenuDisplaySubstate*>(Squads().GetCurrentSquadState().Get());
    }
    void OpenSquadMenu(bool isInLobby = false) {
        if (!isInLobby)
            EnterLobby();
        Press("rightSideMenuButton");
        Press("squadButton");
        WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display");
        WaitUntil([this] { return !Squads().GetSceneVisualizer()->IsLoadingAny(); }, "the squad's models");
        Seconds(0.6); // the page eases in
    }
    std::vector<std::string> CardNames() const {
        std::vector<std::string> names;
        for (const char* card : {"card0", "card1", "card2", "card3"})
            names.push_back(IsVisible(std::string(card) + "/nameText") ? TextOf(std::string(card) + "/nameText")
                                                                       : std::string());
        return names;
    }
    static std::string Unquoted(std::string text) {
        return text.size() >= 2 && text.front() == '"' ? text.substr(1, text.size() - 2) : text;
    }
    std::vector<std::string> StoredPreset(int index) {
        std::vector<std::string> ids;
        for (int slot = 0; slot < 4; ++slot)
            ids.push_back(
                Unquoted(Server().ReadPlayer(fmt::format("/Squad/Main/Squads/{}/Characters/{}", index, slot))));
        return ids;
    }
    SquadMenuPactMemberSubstate* PactMember() const {
        return dynamic_cast<SquadMenuPactMemberSubstate*>(Squads().GetCurrentSquadState().Get());
    }
    // The blitz squads open from the blitz mode's stage list; here the squad screen of the main menu is reopened for
    // them, with the menu's own listener taken off so that closing it does not leave the squad menu.
    void OpenBlitzSquadMenu(bool isInLobby = false) {
        OpenSquadMenu(isInLobby);
        Squads().EventHideSquadMenu.Clear();
        for (const char* line : {"LobbyLightManager| RegisterLight", "LobbyLightManager| UnregisterLight",
                                 "LobbyLightManager| ChangeLight", "context already active"})
            AllowError(line);
        Squads().Hide();
        Squads().Show(SquadMenuHandler::SquadMenuHandlerParams(SquadTypeEnum::Blitz, GameModeEnum::Blitz));
        WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the blitz squad display");
        WaitUntil([this] { return !Squads().GetSceneVisualizer()->IsLoadingAny(); }, "the squad's models");
        Seconds(0.6);
    }
    std::vector<std::string> LocalPreset(int index) const {
        const Shared<SquadInfo> squad = Game().GetSquadManager()->TryGetSquadInfo(SquadTypeEnum::Main, index);
        return squad ? squad->Characters : std::vector<std::string>();
    }
    SquadMenuDraftSubstate* Draft() const {
        return dynamic_cast<SquadMenuDraftSubstate*>(Squads().GetCurrentSquadState().Get());
    }
    /// From the display, by a tap on the place's card, or on the empty place.
    void OpenDraftAt(int place) {
        const std::string card = fmt::format("card{0}/cardButton{0}", place);
        Press(IsVisible(card) ? card : fmt::format("area{0}/areaButton{0}", place));
        WaitUntil([this] { return Draft() && Draft()->IsPanelShown(); }, "the draft");
        WaitUntil([this] { return !Squads().GetSceneVisualizer()->IsLoadingAny(); }, "the draft's model");
        Seconds(0.6);
    }
    const std::vector<UISquadCharacterSlotModel>& Listed() const {
        return Draft()->Visualizer()->CharacterSlotModels();
    }
    std::vector<std::string> ListedIds() const {
        std::vector<std::string> ids;
        for (const UISquadCharacterSlotModel& model : Listed())
            ids.push_back(model.Id);
        return ids;
    }
    /// Taps the listed cadet with this entry id, as the player sees it in the list.
    void TapListed(const std::string& entryId) {
        const std::vector<std::string> ids = ListedIds();
        const auto found = std::ranges::find(ids, entryId);
        ASSERT_NE(found, ids.end()) << entryId << " is listed";
        const std::string slot = fmt::format("slotContainer/slotButton[{}]", found - ids.begin());
        // A row beyond the list's edge is scrolled into it first.
        for (int notch = 0; notch < 10 && RectOf(slot).y < RectOf("slotList").y; ++notch)
            Scroll("slotList", -1);
        for (int notch = 0; notch < 10 && RectOf(slot).YMax() > RectOf("slotList").YMax(); ++notch)
            Scroll("slotList", 1);
        Press(slot);
    }
    std::string HighlightOf(const std::string& entryId) const {
        for (const UISquadCharacterSlotModel& model : Listed())
            if (model.Id == entryId)
                return model.IsHighlight ? model.HighlightText.value_or("") : std::string();
        return "not listed";
    }
    /// At 16:9, then at 4:3; only when pictures are asked for.
    void Pictures(const std::string& name) {
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        Seconds(0.2);
        Picture(name + "-4x3");
        screen.SetSize(width, height);
        Seconds(0.2);
    }
};

TEST_F(SquadJourney, TheDisplayShowsTheActivePresetAsTwoPairsOverItsModels) {
    OpenSquadMenu();
    EXPECT_THAT(CardNames(), ElementsAre("Ashford", "Lily", "Max", "Anne"));
    EXPECT_EQ(TextOf("firstPairBond/bondText"), "FRIENDSHIP LV.1");
    EXPECT_EQ(Squads().GetSceneVisualizer()->CurrentSquadCharacters().size(), 4u) << "a model on every stand";
    EXPECT_EQ(Squads().CurrentCharacterSlotIndex(), 0);
    EXPECT_FALSE(IsVisible("stageGroupObject")) << "the main menu's squads are for no stage";
    // The portrait's art keeps inside the frame's rounded line, which a clip of the card's own box would leave open.
    for (int card = 0; card < 4; ++card) {
        const Rect frame = RectOf(fmt::format("display{}/frame", card));
        const Rect portrait = RectOf(fmt::format("display{}/portraitClip", card));
        EXPECT_GE(std::min({portrait.x - frame.x, portrait.y - frame.y, frame.XMax() - portrait.XMax(),
                            frame.YMax() - portrait.YMax()}),
                  3.0f)
            << "card " << card;
    }
    Picture("squad_display");

    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    EXPECT_FALSE(Squads().IsShown());
    EXPECT_TRUE(Squads().GetSceneVisualizer() == nullptr) << "the scene went with the screen";
}

TEST_F(SquadJourney, DraggingACardOntoAnotherSwapsTheTwoCadetsAndStoresThePreset) {
    OpenSquadMenu();
    Drag("card0", "card3");
    AwaitBackend();
    EXPECT_THAT(CardNames(), ElementsAre("Anne", "Lily", "Max", "Ashford"));
    EXPECT_THAT(StoredPreset(0), ElementsAre("anne", "lily", "max", "ashford"));
    EXPECT_THAT(Squads().GetSceneVisualizer()->CurrentSquadCharacters().Values(),
                testing::UnorderedElementsAre("anne", "lily", "max", "ashford"));

    // A release away from every card changes nothing, and the card is back in its place.
    DragAt(RectOf("card1").Center(), RectOf("card1").Center() + Vector2{0, 420});
    AwaitBackend();
    EXPECT_THAT(CardNames(), ElementsAre("Anne", "Lily", "Max", "Ashford"));
    EXPECT_EQ(RectOf("card1").Center(), RectOf("area1").Center());
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), 1u);
}

// An empty place shows "Add cadet": a tap on its middle opens the draft at that place, and a card dropped on it moves
// there.
TEST_F(SquadJourney, AnEmptyPlaceTakesATapAndADroppedCard) {
    EnterLobby();
    const Shared<SquadInfo> active = Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main);
    ASSERT_TRUE(active);
    active->Characters[0].clear();
    Press("rightSideMenuButton");
    Press("squadButton");
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display");
    Seconds(0.6);
    ASSERT_THAT(CardNames(), ElementsAre("", "Lily", "Max", "Anne"));
    ASSERT_TRUE(IsVisible("area0/empty0"));
    // A pair without its bond bar keeps its cards level with the other pair's.
    EXPECT_EQ(RectOf("area0").y, RectOf("area2").y);

    DragAt(RectOf("card2").Center(), RectOf("area0").Center());
    AwaitBackend();
    EXPECT_THAT(CardNames(), ElementsAre("Max", "Lily", "", "Anne"));
    EXPECT_THAT(StoredPreset(0), ElementsAre("max", "lily", "", "anne"));
    ASSERT_TRUE(IsVisible("area2/empty2"));
    EXPECT_EQ(RectOf("area2").y, RectOf("area0").y);
    EXPECT_EQ(RectOf("area3").y, RectOf("area0").y);

    TapAt(RectOf("area2").Center());
    WaitUntil([this] { return Draft() && Draft()->IsPanelShown(); }, "the draft from the empty place");
    EXPECT_EQ(Draft()->CurrentCharacterIndex(), 2) << "the tapped place is chosen";
}

// A pact member stands in the fourth slot only: a drag that would move it, or move another cadet into its slot, sends
// nothing and changes nothing.
TEST_F(SquadJourney, APactMemberKeepsItsSlotWhenCardsAreDragged) {
    EnterLobby();
    RentalCharacterModel rental;
    rental.Id = "roy";
    rental.XP = 0;
    rental.Quality = 1;
    // Only a blitz squad takes a pact member.
    const Shared<SquadInfo> active = Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Blitz);
    ASSERT_TRUE(Game().GetSquadManager()->TryAddRentalCharacterToSquad(*active, "BOT00004", &rental, true));
    OpenBlitzSquadMenu(true);
    EXPECT_THAT(CardNames(), ElementsAre("Ashford", "Lily", "Max", "Roy"));
    EXPECT_TRUE(IsVisible("card3/pactTag"));

    Drag("card3", "card0");
    Drag("card1", "card3");
    AwaitBackend();
    EXPECT_THAT(CardNames(), ElementsAre("Ashford", "Lily", "Max", "Roy"));
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), 0u);

    Drag("card0", "card1");
    AwaitBackend();
    EXPECT_THAT(CardNames(), ElementsAre("Lily", "Ashford", "Max", "Roy")) << "the other cards still swap";
}

TEST_F(SquadJourney, BorrowingAPactMemberPutsTheLentCadetInTheFourthSlotAndStoresIt) {
    OpenBlitzSquadMenu();
    ASSERT_TRUE(IsVisible("pactMemberButton")) << "blitz squads take pact members";
    Press("pactMemberButton");
    WaitUntil([this] { return PactMember() && PactMember()->IsPanelShown(); }, "the pact member panel");
    Seconds(0.6);
    const std::vector<UISquadPactMemberNodeModel> nodes = PactMember()->Visualizer()->NodeModels();
    ASSERT_FALSE(nodes.empty()) << "the lenders are listed";
    EXPECT_EQ(PactMember()->CurrentRentalPlayerCode(), nodes[0].PlayerUIDNumberString) << "the first is chosen";
    const std::string* shown = Squads().GetSceneVisualizer()->CurrentSquadCharacters().TryGet(3);
    EXPECT_TRUE(shown && *shown == nodes[0].CharacterSlotModel.Id) << "the scene shows the borrowed cadet in slot 3";
    Pictures("squad_pact_member");
    // The list offers suggested players beside friends, and the hint says so rather than calling every lender a friend.
    const std::vector<Shared<FriendModel>> friends =
        Game().GetFriendManager()->GetFriendList().value_or(std::vector<Shared<FriendModel>>{});
    const std::vector<Shared<BaseFriendModel>> lenders = PactMember()->FriendModelLookup()->Values();
    EXPECT_TRUE(std::ranges::any_of(lenders, [&](const Shared<BaseFriendModel>& lender) {
        return std::ranges::none_of(friends, [&](const Shared<FriendModel>& f) { return f->Code == lender->Code; });
    })) << "a suggested player lends here";
    EXPECT_EQ(TextOf("SquadPactMemberPanel/hintText"),
              "Borrow a cadet that a friend or a suggested player lends. The cadet joins the fourth slot.");

    // Turning the order round keeps the chosen lender chosen; the list goes from the lowest level up.
    Press("sortAscendingToggle");
    const std::vector<UISquadPactMemberNodeModel> ascending = PactMember()->Visualizer()->NodeModels();
    ASSERT_EQ(ascending.size(), nodes.size());
    EXPECT_LE(ascending.front().CharacterSlotModel.Level, ascending.back().CharacterSlotModel.Level);
    EXPECT_GE(nodes.front().CharacterSlotModel.Level, nodes.back().CharacterSlotModel.Level);
    EXPECT_EQ(PactMember()->CurrentRentalPlayerCode(), nodes[0].PlayerUIDNumberString);

    Press("SquadPactMemberPanel/confirmButton");
    AwaitBackend();
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display again");
    const Shared<SquadInfo> active = Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Blitz);
    ASSERT_TRUE(active && active->RentedCharacter);
    EXPECT_EQ(active->RentedCharacter->OwnerCode, nodes[0].PlayerUIDNumberString);
    EXPECT_EQ(active->Characters.at(3), active->RentedCharacter->Id);
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), 1u);
}

// A host that asks for the squad screen while it is up (the blitz lesson's copy of a room's squad button, tapped
// after the room's own button) gets one screen, for its own request, that goes on working: no second context, no
// pages left behind, and the pact member list comes up rather than a wait that never ends.
TEST_F(SquadJourney, ASecondRequestWhileTheScreenIsUpOpensItAgainForThatRequest) {
    OpenSquadMenu();
    Squads().EventHideSquadMenu.Clear();
    for (const char* line :
         {"LobbyLightManager| RegisterLight", "LobbyLightManager| UnregisterLight", "LobbyLightManager| ChangeLight"})
        AllowError(line);
    Squads().Hide();
    for (int room = 0; room < 2; ++room) {
        Squads().Show(SquadMenuHandler::SquadMenuHandlerParams(SquadTypeEnum::Blitz, GameModeEnum::Blitz, {}, {}, {},
                                                               {}, nullptr, {}, room, false));
        WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the blitz squad display");
        WaitUntil([this] { return !Squads().GetSceneVisualizer()->IsLoadingAny(); }, "the squad's models");
        Seconds(0.6);
    }
    EXPECT_EQ(Count(FindAll("SquadDisplayPanel")), 1);
    EXPECT_TRUE(IsVisible("SquadDisplayPanel/blitz1/selected")) << "the second request's squad";
    WaitUntil([this] { return !IsVisible("loadingScreenTransitionPanel"); }, "the transition screen to go", 5);
    Press("pactMemberButton");
    WaitUntil([this] { return PactMember() && PactMember()->IsPanelShown(); }, "the pact member panel", 10);
    Seconds(0.6);
    Press("SquadPactMemberPanel/confirmButton");
    AwaitBackend();
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display again", 10);
    Squads().Hide();
    Frames(2);
    EXPECT_FALSE(IsVisible("SquadDisplayPanel"));
    EXPECT_TRUE(FindAll("SquadDisplayPanel").empty()) << "no page of the first screen is left";
}

// The info button of a lender opens that player's profile over the squad screen, without edit controls, and closing
// it shows the same list again; a second lender's profile opens after the first has closed.
TEST_F(SquadJourney, ALendersProfileOpensOverThePactMemberListAndClosesBackToIt) {
    OpenBlitzSquadMenu();
    Press("pactMemberButton");
    WaitUntil([this] { return PactMember() && PactMember()->IsPanelShown(); }, "the pact member panel");
    Seconds(0.6);
    const std::vector<UISquadPactMemberNodeModel> nodes = PactMember()->Visualizer()->NodeModels();
    ASSERT_GE(nodes.size(), 2u) << "two lenders are listed";
    PlayerProfileMenuHandler& profile = *Lobby().GetPlayerProfileMenuHandler();
    const auto openProfile = [&](int node) {
        Press(fmt::format("nodeContainer/nodeInfoButton[{}]", node));
        WaitUntil(
            [&] {
                const Owned<PlayerProfileStateController>& machine = profile.StateController();
                const auto* main =
                    machine ? dynamic_cast<PlayerProfileMainState*>(machine->CurrentState().Get()) : nullptr;
                return main && main->IsPopulated();
            },
            "the lender's profile");
        Seconds(0.8);
    };
    const auto closeProfile = [&] {
        Press("mainPanel/closeButton");
        WaitUntil([&] { return !profile.IsShown(); }, "the profile to close");
        Seconds(0.6);
        ASSERT_TRUE(PactMember()) << "the squad screen stays on the pact member list";
        EXPECT_FALSE(PactMember()->IsPlayerProfileShown());
        EXPECT_TRUE(IsVisible("SquadPactMemberPanel/listFrame")) << "the list shows again";
    };

    openProfile(0);
    EXPECT_TRUE(profile.IsPreview());
    EXPECT_EQ(profile.PlayerCode(), nodes[0].PlayerUIDNumberString);
    EXPECT_THAT(TextOf("mainPanel/uidText"), testing::HasSubstr(nodes[0].PlayerUIDNumberString));
    EXPECT_FALSE(IsVisible("mainPanel/editNameButton")) << "another player's profile is not edited";
    EXPECT_FALSE(IsVisible("SquadPactMemberPanel/listFrame")) << "the list makes way for the profile";
    Pictures("squad_pact_member_profile");
    closeProfile();
    EXPECT_EQ(PactMember()->CurrentRentalPlayerCode(), nodes[0].PlayerUIDNumberString) << "the choice is kept";
    Picture("squad_pact_member_after_profile");

    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    openProfile(1);
    EXPECT_EQ(profile.PlayerCode(), nodes[1].PlayerUIDNumberString);
    Pictures("squad_pact_member_profile-th");
    closeProfile();

    // A squad screen that goes away takes the profile over it along.
    openProfile(0);
    Squads().Hide();
    Frames(2);
    EXPECT_FALSE(profile.IsShown());
    EXPECT_FALSE(profile.StateController()) << "no profile state is left running";
}

// Closing asks first; staying keeps the choice, and leaving drops it with the presets as they were.
TEST_F(SquadJourney, ClosingThePactMemberPanelDiscardsTheChoiceOnlyOnceConfirmed) {
    OpenBlitzSquadMenu();
    Press("pactMemberButton");
    WaitUntil([this] { return PactMember() && PactMember()->IsPanelShown(); }, "the pact member panel");
    Press("SquadPactMemberPanel/closeButton");
    // Nobody has joined yet: the question is about the choice on show, which leaving drops.
    WaitFor("ConfirmPopup/descriptionText");
    EXPECT_EQ(TextOf("ConfirmPopup/descriptionText"), "Leave without borrowing this cadet?");
    Press("ConfirmPopup/cancelButton");
    Seconds(0.6);
    ASSERT_TRUE(PactMember()) << "staying keeps the panel";
    EXPECT_FALSE(PactMember()->CurrentRentalPlayerCode().empty());

    Press("SquadPactMemberPanel/closeButton");
    Press("ConfirmPopup/confirmButton");
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display again");
    const Shared<SquadInfo> active = Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Blitz);
    EXPECT_FALSE(active && active->RentedCharacter) << "nothing was borrowed";
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), 0u);
}

// A blitz squad type keeps one pact member: borrowing one for the second preset while the first has one asks first,
// and confirming moves it; a save that the server refuses shows its error and puts every preset back.
TEST_F(SquadJourney, APactMemberForASecondPresetAsksFirstAndARefusedSavePutsThePresetsBack) {
    OpenBlitzSquadMenu();
    SquadManager& squads = *Game().GetSquadManager();
    RentalCharacterModel rental;
    rental.Id = "roy";
    rental.Quality = 1;
    for (const auto& [index, characters] : {std::pair{0, std::vector<std::string>{"ashford", "", "", ""}},
                                            std::pair{1, std::vector<std::string>{"max", "", "", ""}}}) {
        const Shared<SquadInfo> live = squads.TryGetSquadInfo(SquadTypeEnum::Blitz, index)
                                           ? squads.TryGetSquadInfo(SquadTypeEnum::Blitz, index)
                                           : squads.TryCreateNewSquad(SquadTypeEnum::Blitz, index);
        ASSERT_TRUE(live);
        const Shared<SquadInfo> edited = live->Clone();
        edited->Characters = characters;
        edited->RentedCharacter = nullptr;
        ASSERT_TRUE(squads.TrySaveSquad(SquadTypeEnum::Blitz, index, edited.Get()));
    }
    ASSERT_TRUE(squads.TryAddRentalCharacterToSquad(*squads.TryGetSquadInfo(SquadTypeEnum::Blitz, 0), "BOT00004",
                                                    &rental, true));
    const auto blitz = [&](int index) { return squads.TryGetSquadInfo(SquadTypeEnum::Blitz, index)->Characters; };
    const auto rented = [&](int index) { return squads.TryGetSquadInfo(SquadTypeEnum::Blitz, index)->RentedCharacter; };
    const auto borrowForSecond = [&] {
        Press("blitz1");
        Press("pactMemberButton");
        WaitUntil([this] { return PactMember() && PactMember()->IsPanelShown(); }, "the pact member panel");
        Seconds(0.6);
        Press("SquadPactMemberPanel/confirmButton");
    };

    // A refused save: the question, then the server's error, and both presets as they were.
    Server().InjectFault({.path = "/api/squadpreset/update", .kind = sandbox::FaultKind::Status500});
    for (const char* line : {"Internal Server Error", "StatusCode: 500", "update squad preset request has failed"})
        AllowError(line);
    borrowForSecond();
    WaitFor("ConfirmPopup/confirmButton");
    EXPECT_EQ(PactMember()->CurrentConfirmPopupType(), BaseSquadMenuSubstate::ConfirmPopupType::PactMemberAlreadyExist);
    Press("ConfirmPopup/confirmButton");
    AwaitBackend();
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display again");
    EXPECT_THAT(ShownErrors(), testing::Contains("5010009"));
    EXPECT_THAT(blitz(0), ElementsAre("ashford", "", "", "roy"));
    EXPECT_THAT(blitz(1), ElementsAre("max", "", "", ""));
    ASSERT_TRUE(rented(0));
    EXPECT_EQ(rented(0)->OwnerCode, "BOT00004");
    EXPECT_FALSE(rented(1));

    // Confirmed and accepted: the pact member moves to the second preset and the first loses its fourth cadet.
    borrowForSecond();
    WaitFor("ConfirmPopup/confirmButton");
    Press("ConfirmPopup/confirmButton");
    AwaitBackend();
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display once more");
    EXPECT_THAT(blitz(0), ElementsAre("ashford", "", "", ""));
    EXPECT_FALSE(rented(0));
    ASSERT_TRUE(rented(1));
    EXPECT_EQ(blitz(1).at(3), rented(1)->Id);
    EXPECT_EQ(blitz(1).at(0), "max");
}

TEST_F(SquadJourney, ASwapThatTheServerRefusesShowsItsErrorAndPutsTheSquadBack) {
    OpenSquadMenu();
    Server().InjectFault({.path = "/api/squadpreset/update", .kind = sandbox::FaultKind::Status500});
    for (const char* line : {"Internal Server Error", "StatusCode: 500", "update squad preset request has failed"})
        AllowError(line);
    Drag("card0", "card1");
    AwaitBackend();
    EXPECT_THAT(ShownErrors(), testing::Contains("5010009"));
    EXPECT_THAT(CardNames(), ElementsAre("Ashford", "Lily", "Max", "Anne"));
    EXPECT_THAT(LocalPreset(0), ElementsAre("ashford", "lily", "max", "anne"));
    EXPECT_THAT(StoredPreset(0), ElementsAre("ashford", "lily", "max", "anne"));
}

// The refusal can come after the screen has closed, as when a navigation takes the player elsewhere meanwhile: the
// squad is put back all the same, so that it does not differ from the stored one.
TEST_F(SquadJourney, ASwapRefusedAfterTheScreenClosedStillPutsTheSquadBack) {
    OpenSquadMenu();
    Server().InjectFault({.path = "/api/squadpreset/update", .kind = sandbox::FaultKind::Status500});
    for (const char* line : {"Internal Server Error", "StatusCode: 500", "update squad preset request has failed"})
        AllowError(line);
    // The drag by hand, so that the screen closes on the frame of the drop, before the answer is in.
    Input& input = Service<Input>();
    const Vector2 from = Reach("card0"), to = RectOf("card1").Center();
    input.FeedMouseMove(from);
    input.FeedMouseButton(true);
    for (int i = 1; i <= 12; i++) {
        Frames(1);
        input.FeedMouseMove(Lerp(from, to, float(i) / 12));
    }
    Frames(20);
    input.FeedMouseButton(false);
    WaitUntil([this] { return LocalPreset(0).front() == "lily"; }, "the swap", 5);
    Squads().Hide();
    AwaitBackend();
    EXPECT_THAT(ShownErrors(), testing::Contains("5010009"));
    EXPECT_THAT(LocalPreset(0), ElementsAre("ashford", "lily", "max", "anne"));
    EXPECT_THAT(StoredPreset(0), ElementsAre("ashford", "lily", "max", "anne"));
}

TEST_F(SquadJourney, SwitchingPresetsShowsTheOtherAndAutomaticFormationFillsIt) {
    OpenSquadMenu();
    Press("tab1");
    EXPECT_EQ(Display()->CurrentSquadIndex(), 1);
    EXPECT_THAT(CardNames(), ElementsAre("", "", "", "")) << "a preset never filled";
    EXPECT_TRUE(IsVisible("area0/empty0"));

    Press("autoFormationButton");
    AwaitBackend();
    const std::vector<std::string> formed = LocalPreset(1);
    EXPECT_THAT(StoredPreset(1), testing::ElementsAreArray(formed));
    EXPECT_EQ(std::set<std::string>(formed.begin(), formed.end()).size(), 4u) << "four different cadets";
    EXPECT_THAT(CardNames(), testing::Not(testing::Contains(""))) << "the display shows the formation";
    EXPECT_EQ(Server().ReadPlayer("/Squad/Main/Squads/1/IsActive"), "true") << "the formed preset is the active one";

    // Forming again with the same result sends nothing.
    Press("autoFormationButton");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), 1u);

    // An empty preset has nothing to deploy: its button is off, and deploying sends nothing for it.
    Press("tab3");
    EXPECT_FALSE(Find<ButtonWithEvent>("SquadDisplayPanel/deployButton")->IsInteractable());
    Press("SquadDisplayPanel/deployButton");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), 1u);

    Press("tab0");
    EXPECT_THAT(CardNames(), ElementsAre("Ashford", "Lily", "Max", "Anne"));
    EXPECT_TRUE(Find<ButtonWithEvent>("SquadDisplayPanel/deployButton")->IsInteractable());
    EXPECT_TRUE(Game().GetSquadManager()->IsDirty()) << "viewing a preset makes it active here first";
}

TEST_F(SquadJourney, DeployingFromTheMainMenuMakesTheShownPresetActiveAndOpensTheOperations) {
    OpenSquadMenu();
    Press("tab1");
    Press("autoFormationButton");
    AwaitBackend();
    Press("tab0");
    ASSERT_TRUE(Game().GetSquadManager()->IsDirty());

    Press("SquadDisplayPanel/deployButton");
    AwaitBackend();
    EXPECT_EQ(Server().ReadPlayer("/Squad/Main/Squads/0/IsActive"), "true") << "the shown preset is stored as active";
    EXPECT_EQ(Server().ReadPlayer("/Squad/Main/Squads/1/IsActive"), "false");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Operation); }, "the operations");
    EXPECT_FALSE(Squads().IsShown());
}

TEST_F(SquadJourney, AFormationThatTheServerRefusesLeavesNoTraceOnceTheScreenCloses) {
    OpenSquadMenu();
    Press("tab2");
    Server().InjectFault({.path = "/api/squadpreset/update", .kind = sandbox::FaultKind::Status500});
    for (const char* line : {"Internal Server Error", "StatusCode: 500", "update squad preset request has failed"})
        AllowError(line);
    Press("autoFormationButton");
    AwaitBackend();
    EXPECT_THAT(ShownErrors(), testing::Contains("5010009"));
    EXPECT_FALSE(Game().GetSquadManager()->TryGetSquadInfo(SquadTypeEnum::Main, 2))
        << "the preset that the formation made goes again";

    Press("tab0");
    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    EXPECT_THAT(LocalPreset(0), ElementsAre("ashford", "lily", "max", "anne"));
    EXPECT_FALSE(Game().GetSquadManager()->TryGetSquadInfo(SquadTypeEnum::Main, 2));
}

/// The part of the screen, from the bottom left, that the figure on a stand covers in the squad camera's view.
Rect ScreenRectOfFigure(Camera& camera, SceneObject& stand) {
    Vector2 low(1e9f), high(-1e9f);
    for (const Ref<ModelRenderer>& model : stand.GetComponentsInChildren<ModelRenderer>()) {
        const Bounds bounds = model->GetBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 at =
                bounds.center + Vector3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1) * bounds.extents;
            const Vector3 point = camera.WorldToScreenPoint(at);
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
    }
    return Rect::FromMinMax(low, high);
}

TEST_F(SquadJourney, TheDraftsFigureStandsClearOfTheCadetListAtEveryShape) {
    OpenSquadMenu();
    OpenDraftAt(1);
    const Ref<SquadSceneController> scene = Squads().GetSceneVisualizer()->Controller();
    ASSERT_TRUE(scene);
    Ref<Camera> camera = scene->CameraTransform()->GetSceneObject()->GetComponent<Camera>();
    ASSERT_TRUE(camera);
    AtEachShape([&] {
        const Rect figure = ScreenRectOfFigure(*camera, *Find("SquadScene/stand1"));
        const Rect list = RectOf("listFrame");
        ASSERT_GT(figure.width, 0) << "lily stands on her place";
        Picture("squad_draft_figure-" + std::to_string(Service<Screen>().Width()));
        // The figure's bounds hold its swing; its body, the middle half of them, keeps left of the list.
        EXPECT_LT(figure.x + figure.width * 0.75f, list.x) << "the figure stands behind the list";
        EXPECT_GT(figure.x + figure.width * 0.25f, 0) << "the figure leaves the screen";
    });
}

// The ring and glow round a listed cadet of the squad reach beyond its tile; the list's edge cuts none of them, in
// its first column and row too.
TEST_F(SquadJourney, TheRingRoundAListedCadetOfTheSquadStandsWholeInsideTheList) {
    OpenSquadMenu();
    OpenDraftAt(1);
    ASSERT_EQ(HighlightOf("ashford"), "1");
    AtEachShape([&] {
        const Rect list = RectOf("slotList");
        int rings = 0;
        for (int i = 0; IsVisible(fmt::format("slotList/aura[{}]", i)); ++i, ++rings) {
            const Rect ring = RectOf(fmt::format("slotList/aura[{}]", i));
            // Its glow spreads about a tenth of the ring's width beyond it, and the list keeps nearly all of it.
            const float glow = ring.width * 0.1f;
            EXPECT_GE(ring.x - glow, list.x) << "ring " << i;
            EXPECT_LE(ring.XMax() + glow, list.XMax()) << "ring " << i;
            EXPECT_LE(ring.YMax() + glow, list.YMax()) << "ring " << i;
        }
        EXPECT_EQ(rings, 4) << "the four cadets of the squad each have a ring";
        std::set<int> columns;
        for (int i = 0; IsVisible(fmt::format("slotList/slotButton[{}]", i)); ++i)
            columns.insert(int(RectOf(fmt::format("slotList/slotButton[{}]", i)).x));
        EXPECT_EQ(columns.size(), 3u) << "three cadets to a row";
    });
}

// Each place of the draft's pairs writes its cadet's level in white over the portrait, on a shade that keeps it
// readable whatever the portrait's colours.
TEST_F(SquadJourney, EachPlaceOfTheDraftsPairsShowsItsLevelOnADarkShade) {
    OpenSquadMenu();
    OpenDraftAt(1);
    const TexturePtr shot = Shot();
    for (const char* place : {"firstPair/icon0", "firstPair/icon1", "secondPair/icon0", "secondPair/icon1"}) {
        // The ground round the number's figures, the figures themselves left out.
        const Rect level = RectOf(fmt::format("{}/levelText", place));
        float ground = 0;
        int count = 0;
        for (int y = int(level.y); y < int(level.YMax()); ++y)
            for (int x = int(level.x) - 2; x < int(level.XMax()) + 2; ++x) {
                const Color pixel = shot->GetPixel(x, y);
                if (const float light = (pixel.r + pixel.g + pixel.b) / 3; light < 0.8f) {
                    ground += light;
                    ++count;
                }
            }
        ASSERT_GT(count, 0) << place;
        EXPECT_LT(ground / count, 0.42f) << place << "'s level stands on a light ground";
    }
}

TEST_F(SquadJourney, DraftingSortsTheCadetsAndPutsTheTappedOnesInTheChosenPlaceUntilSaved) {
    OpenSquadMenu();
    OpenDraftAt(1);
    EXPECT_EQ(Draft()->CurrentCharacterIndex(), 1) << "the tapped card's place is chosen";
    EXPECT_TRUE(IsVisible("firstPair/icon1/deploySelectedBorder"));
    EXPECT_FALSE(IsVisible("firstPair/icon0/deploySelectedBorder"));
    EXPECT_EQ(HighlightOf("ashford"), "1") << "a cadet of the squad shows its place";
    EXPECT_EQ(HighlightOf("anne"), "4");
    const std::vector<UISquadCharacterSlotModel> byLevel = Listed();
    ASSERT_GE(byLevel.size(), 6u) << "every owned cadet is listed";
    EXPECT_TRUE(std::ranges::is_sorted(byLevel, std::greater<>(), &UISquadCharacterSlotModel::Level))
        << "the highest level first";
    EXPECT_TRUE(IsVisible("sortArrowDown"));
    Pictures("squad_draft");

    Press("sortButton");
    EXPECT_TRUE(std::ranges::is_sorted(Listed(), std::less<>(), &UISquadCharacterSlotModel::Level));
    EXPECT_TRUE(IsVisible("sortArrowUp"));
    Press("sortDropdown");
    Press("text=Name");
    EXPECT_EQ(Find<DropdownWithEvent>("sortDropdown")->Value(), static_cast<int>(CharacterSortTypeEnum::Name));
    // Each order has its own natural direction, and the button turns it round: names run from the last letter now.
    EXPECT_TRUE(std::ranges::is_sorted(ListedIds(), std::greater<>()))
        << fmt::format("{}", fmt::join(ListedIds(), " "));
    Press("sortButton");
    EXPECT_TRUE(std::ranges::is_sorted(ListedIds())) << fmt::format("{}", fmt::join(ListedIds(), " "));

    // A cadet from outside the squad takes the chosen place; the one who stood there leaves the squad.
    std::string outsider;
    for (const UISquadCharacterSlotModel& model : Listed())
        if (!model.IsHighlight)
            outsider = model.Id;
    ASSERT_FALSE(outsider.empty());
    TapListed(outsider);
    EXPECT_THAT(LocalPreset(0), ElementsAre("ashford", outsider, "max", "anne"));
    EXPECT_EQ(HighlightOf(outsider), "2");
    EXPECT_EQ(HighlightOf("lily"), "") << "lily is still listed, without a place";

    // One who stands elsewhere swaps places with the chosen place's cadet; tapping it again clears the place.
    TapListed("ashford");
    EXPECT_THAT(LocalPreset(0), ElementsAre(outsider, "ashford", "max", "anne"));
    const Rect secondPairBefore = RectOf("secondPair");
    TapListed("ashford");
    EXPECT_THAT(LocalPreset(0), ElementsAre(outsider, "", "max", "anne"));
    EXPECT_TRUE(IsVisible("firstPair/icon1/emptySelectedBorder")) << "the empty place stays chosen";
    EXPECT_FALSE(IsVisible("firstPairBond")) << "a pair with an empty place has no bond";
    Frames(1);
    EXPECT_EQ(RectOf("secondPair").y, secondPairBefore.y) << "the hidden bond keeps its place";
    Picture("squad_draft_pair_empty");

    Press("nextSquadButton");
    EXPECT_EQ(Draft()->CurrentCharacterIndex(), 2);
    Press("previousSquadButton");
    Press("previousSquadButton");
    Press("previousSquadButton");
    EXPECT_EQ(Draft()->CurrentCharacterIndex(), 3) << "from the first place back to the last";
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), 0u) << "nothing is sent before saving";

    Press("SquadDraftPanel/confirmButton");
    AwaitBackend();
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display again");
    EXPECT_THAT(StoredPreset(0), ElementsAre(outsider, "", "max", "anne"));
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), 1u);
}

// A new language while the display is open writes the pairs' bond lines in it.
TEST_F(SquadJourney, TheBondLinesOfAnOpenDisplayFollowANewLanguage) {
    EnterLobby();
    Press("rightSideMenuButton");
    Press("squadButton");
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display");
    Seconds(0.6);
    EXPECT_EQ(TextOf("SquadDisplayPanel/bondText"), "FRIENDSHIP LV.1");
    SwitchLanguage("TH");
    Seconds(0.2);
    Picture("squad-display-bond-th");
    EXPECT_EQ(TextOf("SquadDisplayPanel/bondText"), "มิตรภาพ LV.1");
    SwitchLanguage("EN");
}

// A card's name lies on its own plate and ends before its cadet's face, which the portrait shows from the left fifth of
// its art on: the longest names shrink to that room, whole, in each language and at each shape (4:3 among them), on the
// display's cards and the draft's, no smaller than reads, and starting on the left edge of the level's line below.
TEST_F(SquadJourney, ALongNameOnASquadCardEndsBeforeItsCadetsFace) {
    Server().EditStarter(R"({"characters": ["ashford", "max", "anne", "lily", "vistamaria", "ruvozoda", "rosetta",
        "lucille"], "squad": ["vistamaria", "ruvozoda", "rosetta", "lucille"]})");
    const auto expectClear = [this](const std::vector<std::string>& cards) {
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        for (const auto& [w, h] : {std::pair{1920, 1080}, {1024, 768}, {2520, 1080}}) {
            screen.SetSize(w, h);
            Seconds(0.4);
            for (const std::string& card : cards) {
                SCOPED_TRACE(fmt::format("{} at {}x{}: {}", card, w, h, TextOf(card + "/nameText")));
                const Ref<SceneObject> label = Find(card + "/nameText");
                Text* text = label->GetComponent<Text>().Get();
                const RectTransform* box = RectTransform::Of(label.Get());
                const Rect name = RectOf(card + "/nameText"), portrait = RectOf(card + "/portrait");
                const Rect plate = RectOf(card + "/namePlate");
                const Rect ink = text->InkArea(), local = box->GetRect();
                const float across = name.width / local.width, up = name.height / local.height;
                const float inkStart = name.x + (ink.x - local.x) * across;
                const float inkEnd = name.x + (ink.XMax() - local.x) * across;
                const float inkBottom = name.y + (ink.y - local.y) * up;
                const float inkTop = name.y + (ink.YMax() - local.y) * up;
                EXPECT_LE(inkEnd, portrait.x + portrait.width / 5 + 1) << "the name runs into the face";
                // Hair and hats reach over the card's left half: the name reads on its own plate, not on the art.
                EXPECT_GE(inkStart, plate.x - 1) << "the name starts off its plate";
                EXPECT_LE(inkEnd, plate.XMax() + 1) << "the name runs off its plate";
                EXPECT_GE(inkBottom, plate.y - 1) << "the name hangs below its plate";
                EXPECT_LE(inkTop, plate.YMax() + 1) << "the name stands above its plate";
                EXPECT_FALSE(text->IsOverflowing()) << "the name is cut";
                EXPECT_GE(text->FittedFontSize(), 23.5f) << "the name shrinks to a size that reads small";
                // The name, the level's line and the stars under it start on one left edge.
                const Ref<SceneObject> levelLabel = Find(card + "/levelLabel");
                Text* level = levelLabel->GetComponent<Text>().Get();
                const Rect levelBox = RectOf(card + "/levelLabel"),
                           levelLocal = RectTransform::Of(levelLabel.Get())->GetRect();
                const float levelStart =
                    levelBox.x + (level->InkArea().x - levelLocal.x) * levelBox.width / levelLocal.width;
                EXPECT_NEAR(inkStart, levelStart, 1.5f) << "the name stands out of the level's line";
            }
        }
        screen.SetSize(width, height);
        Seconds(0.4);
    };
    OpenSquadMenu();
    for (const char* language : {"EN", "TH"}) {
        SwitchLanguage(language);
        expectClear({"card0", "card1", "card2", "card3"});
    }
    OpenDraftAt(0);
    for (const char* language : {"TH", "EN"}) {
        SwitchLanguage(language);
        expectClear({"cardDisplay"});
    }
    EXPECT_EQ(TextOf("cardDisplay/nameText"), "Vistamaria");
}

// The display's elements badge is as wide as what it reads: the count follows its label by the badge's gap and the
// badge ends its padding after the count, in each language and at 16:9 and 4:3, rather than keep one width for all.
TEST_F(SquadJourney, TheElementsBadgeFitsItsLabelAndCountInEachLanguage) {
    OpenSquadMenu();
    // The label is the text before the count in the badge's row.
    const auto ink = [](const SceneObject& object) {
        const RectTransform* box = RectTransform::Of(&object);
        const Rect shown = box->ScreenRect(), local = box->GetRect();
        const Rect area = object.GetComponent<Text>()->InkArea();
        const float across = shown.width / local.width;
        return std::pair{shown.x + (area.x - local.x) * across, shown.x + (area.XMax() - local.x) * across};
    };
    Screen& screen = Service<Screen>();
    const int width = screen.Width(), height = screen.Height();
    for (const char* language : {"EN", "TH"}) {
        SwitchLanguage(language);
        for (const auto& [w, h] : {std::pair{1920, 1080}, {1024, 768}}) {
            screen.SetSize(w, h);
            Seconds(0.4);
            SCOPED_TRACE(fmt::format("{} at {}x{}", language, w, h));
            const Rect badge = RectOf("SquadDisplayPanel/bonusButton");
            const float unit = badge.height / 88; // the badge is 88 high
            const Ref<SceneObject> count = Find("SquadDisplayPanel/bonusValue");
            const Transform* row = count->GetTransform()->Parent();
            const auto [labelStart, labelEnd] = ink(*row->GetChild(row->ChildCount() - 2)->GetSceneObject());
            const auto [countStart, countEnd] = ink(*count);
            EXPECT_LT(countStart - labelEnd, 16 * unit) << "the count stands apart from its label";
            EXPECT_LT(badge.XMax() - countEnd, 26 * unit) << "the badge runs on past its count";
            EXPECT_GT(labelStart, badge.x) << "the label starts off the badge";
        }
    }
    screen.SetSize(width, height);
    Seconds(0.4);
    SwitchLanguage("EN");
}

/// From the lobby through the squad display, a draft with a change, its question and its saving, back to the display,
/// in `language` and at every shape of screen.
class SquadDraftTour : public SquadJourney, public testing::WithParamInterface<std::string> {};

TEST_P(SquadDraftTour, TheSquadDisplayAndDraftFitEveryShape) {
    const std::string language = GetParam();
    EnterLobby();
    SwitchLanguage(language);
    const auto look = [&](const std::string& name, std::string_view scope,
                          const std::function<void()>& openAtEachShape = {}) {
        ExpectFitsEachShape("squad-" + name, language, scope, openAtEachShape);
    };
    Press("rightSideMenuButton");
    Press("squadButton");
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display");
    WaitUntil([this] { return !Squads().GetSceneVisualizer()->IsLoadingAny(); }, "the squad's models");
    Seconds(0.6);
    look("display", "SquadDisplayPanel");
    OpenDraftAt(1);
    look("draft", "SquadDraftPanel");
    // The sort's list, which a change of shape closes, opens under its box at each shape.
    look("draft-sort", "DropdownList", [this] {
        Press("sortDropdown");
        Seconds(0.4);
        ExpectInside("DropdownList/option0", "SquadDraftPanel");
        EXPECT_GT(RectOf("sortDropdown").y, RectOf("DropdownList/option0").YMax() - 1) << "the list lies under its box";
    });
    WaitUntilGone("DropdownList/dropdownBlocker");
    std::string outsider;
    for (const UISquadCharacterSlotModel& model : Listed())
        if (!model.IsHighlight)
            outsider = model.Id;
    ASSERT_FALSE(outsider.empty());
    TapListed(outsider);
    Seconds(0.4);
    look("draft-changed", "SquadDraftPanel");
    Press("backButton");
    WaitFor("unsavedFrame");
    Seconds(0.4);
    look("draft-unsaved", "unsavedFrame");
    Press("stayButton");
    Press("SquadDraftPanel/confirmButton");
    AwaitBackend();
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display again");
    WaitUntil([this] { return !Squads().GetSceneVisualizer()->IsLoadingAny(); }, "the squad's models");
    Seconds(0.6);
    look("display-saved", "SquadDisplayPanel");
    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, SquadDraftTour, testing::Values("EN", "TH"));

// Leaving with changes asks first: staying keeps them, discarding puts the preset back as it was and sends nothing.
// Changes undone by hand are no changes.
TEST_F(SquadJourney, LeavingTheDraftAsksAboutUnsavedChangesAndDiscardingPutsThePresetBack) {
    OpenSquadMenu();
    OpenDraftAt(0);
    TapListed("ashford");
    EXPECT_THAT(LocalPreset(0), ElementsAre("", "lily", "max", "anne"));
    Press("backButton");
    WaitFor("unsavedFrame");
    Picture("squad_draft_unsaved");
    Press("stayButton");
    Seconds(0.3);
    ASSERT_TRUE(Draft());
    EXPECT_FALSE(IsVisible("unsavedFrame"));

    Press("backButton");
    Press("discardChangeButton");
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display again");
    EXPECT_THAT(LocalPreset(0), ElementsAre("ashford", "lily", "max", "anne"));
    EXPECT_THAT(CardNames(), ElementsAre("Ashford", "Lily", "Max", "Anne"));

    OpenDraftAt(0);
    TapListed("ashford");
    TapListed("ashford");
    EXPECT_THAT(LocalPreset(0), ElementsAre("ashford", "lily", "max", "anne"));
    Press("backButton");
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the display, without a question");
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), 0u);
}

// Saving from the question sends the preset and leaves at once; when the server refuses, the preset is put back.
TEST_F(SquadJourney, SavingFromTheQuestionLeavesAtOnceAndARefusalPutsThePresetBack) {
    OpenSquadMenu();
    OpenDraftAt(0);
    TapListed("ashford");
    Server().InjectFault({.path = "/api/squadpreset/update", .kind = sandbox::FaultKind::Status500});
    for (const char* line : {"Internal Server Error", "StatusCode: 500", "update squad preset request has failed"})
        AllowError(line);
    Press("backButton");
    Press("saveChangeButton");
    WaitUntil([this] { return Display() != nullptr; }, "the squad display");
    AwaitBackend();
    EXPECT_THAT(ShownErrors(), testing::Contains("5010009"));
    EXPECT_THAT(LocalPreset(0), ElementsAre("ashford", "lily", "max", "anne"));
    EXPECT_THAT(StoredPreset(0), ElementsAre("ashford", "lily", "max", "anne"));
}

// Blitz squads hold a cadet in one preset only, and take a pact member in the fourth place alone: a pact member
// elsewhere is refused, a cadet of another preset moves once the player agrees, and a pact member taken out stays
// listed and can come back.
TEST_F(SquadJourney, InBlitzSquadsTheDraftMovesCadetsBetweenPresetsAndKeepsThePactMemberInTheFourthPlace) {
    OpenBlitzSquadMenu();
    SquadManager& squads = *Game().GetSquadManager();
    RentalCharacterModel rental;
    rental.Id = "roy";
    rental.Quality = 1;
    // The first preset holds ashford and a pact member, the second max.
    for (const auto& [index, characters] : {std::pair{0, std::vector<std::string>{"ashford", "", "", ""}},
                                            std::pair{1, std::vector<std::string>{"max", "", "", ""}}}) {
        const Shared<SquadInfo> live = squads.TryGetSquadInfo(SquadTypeEnum::Blitz, index)
                                           ? squads.TryGetSquadInfo(SquadTypeEnum::Blitz, index)
                                           : squads.TryCreateNewSquad(SquadTypeEnum::Blitz, index);
        ASSERT_TRUE(live);
        const Shared<SquadInfo> edited = live->Clone();
        edited->Characters = characters;
        edited->RentedCharacter = nullptr;
        ASSERT_TRUE(squads.TrySaveSquad(SquadTypeEnum::Blitz, index, edited.Get()));
    }
    squads.SetActiveSquad(SquadTypeEnum::Blitz, 0);
    ASSERT_TRUE(squads.TryAddRentalCharacterToSquad(*squads.TryGetSquadInfo(SquadTypeEnum::Blitz, 0), "BOT00004",
                                                    &rental, true));
    const auto blitz = [&](int index) { return squads.TryGetSquadInfo(SquadTypeEnum::Blitz, index)->Characters; };
    OpenDraftAt(0);
    EXPECT_EQ(HighlightOf("roy_rented"), "1-4");
    EXPECT_EQ(HighlightOf("max"), "2-1");

    TapListed("roy_rented");
    WaitFor("ConfirmPopup/confirmButton");
    EXPECT_EQ(Draft()->CurrentConfirmPopupType(), BaseSquadMenuSubstate::ConfirmPopupType::PactMemberInvalidSlot);
    Press("ConfirmPopup/confirmButton");
    WaitUntil([this] { return Draft()->CurrentConfirmPopupType() == BaseSquadMenuSubstate::ConfirmPopupType::None; },
              "the answer");
    EXPECT_THAT(blitz(0), ElementsAre("ashford", "", "", "roy"));

    TapListed("max");
    WaitFor("ConfirmPopup/confirmButton");
    EXPECT_EQ(Draft()->CurrentConfirmPopupType(), BaseSquadMenuSubstate::ConfirmPopupType::CharacterAlreadyExist);
    Press("ConfirmPopup/confirmButton");
    WaitUntil([this] { return Draft()->CurrentConfirmPopupType() == BaseSquadMenuSubstate::ConfirmPopupType::None; },
              "the answer");
    EXPECT_THAT(blitz(0), ElementsAre("max", "", "", "roy"));
    EXPECT_THAT(blitz(1), ElementsAre("", "", "", "")) << "max left the other preset";

    Press("previousSquadButton");
    ASSERT_EQ(Draft()->CurrentCharacterIndex(), 3);
    TapListed("jeff");
    EXPECT_THAT(blitz(0), ElementsAre("max", "", "", "jeff"));
    EXPECT_FALSE(squads.TryGetSquadInfo(SquadTypeEnum::Blitz, 0)->RentedCharacter);
    EXPECT_EQ(HighlightOf("roy_rented"), "") << "the pact member stays listed, without a place";
    TapListed("roy_rented");
    EXPECT_THAT(blitz(0), ElementsAre("max", "", "", "roy"));
    ASSERT_TRUE(squads.TryGetSquadInfo(SquadTypeEnum::Blitz, 0)->RentedCharacter);
    EXPECT_EQ(squads.TryGetSquadInfo(SquadTypeEnum::Blitz, 0)->RentedCharacter->OwnerCode, "BOT00004");
    EXPECT_TRUE(Draft()->OutsideSquadRentedCharacters().empty());
    Picture("squad_draft_blitz");

    // While the pact member holds the fourth place, a cadet of the first three cannot take it.
    TapListed("max");
    WaitFor("ConfirmPopup/confirmButton");
    EXPECT_EQ(Draft()->CurrentConfirmPopupType(), BaseSquadMenuSubstate::ConfirmPopupType::PactMemberInvalidSlot);
    Press("ConfirmPopup/confirmButton");
    WaitUntil([this] { return Draft()->CurrentConfirmPopupType() == BaseSquadMenuSubstate::ConfirmPopupType::None; },
              "the answer");
    EXPECT_THAT(blitz(0), ElementsAre("max", "", "", "roy"));

    Press("SquadDraftPanel/confirmButton");
    AwaitBackend();
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display again");
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), 1u);
    EXPECT_EQ(Unquoted(Server().ReadPlayer("/Squad/BossRaid/Squads/0/Characters/3")), "roy");
    EXPECT_EQ(Unquoted(Server().ReadPlayer("/Squad/BossRaid/Squads/0/RentedCharacter/OwnerCode")), "BOT00004");
}

// The formation button opens the draft on the place last chosen; the element bonus explains itself until the next
// press; the tutorial can place a cadet and save through the squad module.
TEST_F(SquadJourney, TheFormationButtonOpensTheDraftWhoseBonusExplainsItselfAndTheTutorialCanDraftAndSave) {
    OpenSquadMenu();
    Press("formationButton");
    WaitUntil([this] { return Draft() && Draft()->IsPanelShown(); }, "the draft");
    EXPECT_EQ(Draft()->CurrentCharacterIndex(), 0);
    Press("SquadDraftPanel/bonusButton");
    WaitFor("bonusTooltip");
    EXPECT_EQ(TextOf("bonusTooltip/bonusTooltipText"), "3 different elements");
    Picture("squad_draft_bonus");
    Seconds(0.2);
    TapAt(RectOf("cardFrame").Center());
    Seconds(0.2);
    EXPECT_FALSE(IsVisible("bonusTooltip")) << "the next press closes it";

    const Ref<BaseGameEventServiceModule> module =
        Game().GetGameEventServiceManager()->TryGetEventServiceModule(GameEventKeys::Squad::MODULE);
    ASSERT_TRUE(module);
    module->RaiseEvent(GameEventKeys::Squad::TUTORIAL_DRAFT_CHARACTER_SLOT_SELECTED, std::string("jeff"));
    EXPECT_THAT(LocalPreset(0), ElementsAre("jeff", "lily", "max", "anne"));
    module->RaiseEvent(GameEventKeys::Squad::TUTORIAL_DRAFT_CONFIRM_BUTTON_CLICKED);
    AwaitBackend();
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display again");
    EXPECT_THAT(StoredPreset(0), ElementsAre("jeff", "lily", "max", "anne"));
}

// A host can open the squad screen straight on the draft at a place; an arena defence squad left empty is refused
// with a toast and nothing is sent.
TEST_F(SquadJourney, TheScreenOpensStraightOnTheDraftAndAnEmptyDefenceSquadIsNotSaved) {
    OpenSquadMenu();
    Squads().EventHideSquadMenu.Clear();
    for (const char* line : {"LobbyLightManager| RegisterLight", "LobbyLightManager| UnregisterLight",
                             "LobbyLightManager| ChangeLight", "context already active"})
        AllowError(line);
    Squads().Hide();
    Squads().Show(SquadMenuHandler::SquadMenuHandlerParams(SquadTypeEnum::Main, {}, {}, {}, {}, {}, nullptr, {}, {},
                                                           true, SquadMenuSubstateTypeEnum::Draft, 2));
    WaitUntil([this] { return Draft() && Draft()->IsPanelShown(); }, "the draft, first");
    EXPECT_EQ(Draft()->CurrentCharacterIndex(), 2);
    EXPECT_TRUE(IsVisible("secondPair/icon0/deploySelectedBorder"));

    Squads().Hide();
    SquadManager& squads = *Game().GetSquadManager();
    const Shared<SquadInfo> emptied = squads.TryGetActiveSquadInfo(SquadTypeEnum::ArenaDefense)->Clone();
    emptied->Characters.assign(emptied->Characters.size(), std::string());
    ASSERT_TRUE(squads.TrySaveSquad(SquadTypeEnum::ArenaDefense, emptied->SquadIndex, emptied.Get()));
    Squads().Show(SquadMenuHandler::SquadMenuHandlerParams(SquadTypeEnum::ArenaDefense, {}, {}, {}, {}, {}, nullptr, {},
                                                           {}, false, SquadMenuSubstateTypeEnum::Draft, 0));
    WaitUntil([this] { return Draft() && Draft()->IsPanelShown(); }, "the defence squad's draft");
    ASSERT_EQ(Draft()->CurrentSquadInfo()->CharacterCount(), 0);
    Press("SquadDraftPanel/confirmButton");
    WaitFor("ToastPopup_Panel/text=A defense squad needs at least one cadet.");
    AwaitBackend();
    EXPECT_TRUE(Draft()) << "the draft stays";
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), 0u);

    TapListed("ashford");
    Press("SquadDraftPanel/confirmButton");
    AwaitBackend();
    WaitUntil([this] { return Display() != nullptr; }, "the display of the saved defence squad");
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), 1u);
}

// On the draft a card dragged onto another place swaps the two cadets, an empty place takes the cadet and leaves its
// old place empty, and nothing is sent before saving.
TEST_F(SquadJourney, DraggingCardsOnTheDraftMovesCadetsBetweenPlacesUntilSaved) {
    OpenSquadMenu();
    OpenDraftAt(0);
    Drag("firstPair/icon0/card", "secondPair/icon1/card");
    EXPECT_THAT(LocalPreset(0), ElementsAre("anne", "lily", "max", "ashford"));
    EXPECT_EQ(TextOf("secondPair/icon1/levelText"), TextOf("firstPair/icon1/levelText"));
    EXPECT_EQ(Draft()->CurrentCharacterIndex(), 0) << "the chosen place stays chosen";

    TapListed("anne");
    ASSERT_THAT(LocalPreset(0), ElementsAre("", "lily", "max", "ashford"));
    Drag("firstPair/icon1/card", "firstPair/icon0/card");
    EXPECT_THAT(LocalPreset(0), ElementsAre("lily", "", "max", "ashford"));
    EXPECT_FALSE(IsVisible("firstPairBond")) << "the pair with an empty place has no bond";
    Pictures("squad_draft_dragged");

    // An empty place has nothing to lift, and a card let go away from every place goes home.
    Drag("firstPair/icon1/card", "secondPair/icon0/card");
    DragAt(RectOf("secondPair/icon0/card").Center(), RectOf("secondPair/icon0/card").Center() + Vector2{0, 360});
    EXPECT_THAT(LocalPreset(0), ElementsAre("lily", "", "max", "ashford"));
    EXPECT_EQ(RectOf("secondPair/icon0/card").Center(), RectOf("secondPair/icon0").Center());
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), 0u);

    Press("SquadDraftPanel/confirmButton");
    AwaitBackend();
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display again");
    EXPECT_THAT(StoredPreset(0), ElementsAre("lily", "", "max", "ashford"));
}

// The fourth place is the pact member's only place on the draft too: a drag that would move it changes nothing.
TEST_F(SquadJourney, APactMemberKeepsItsPlaceWhenDraftCardsAreDragged) {
    EnterLobby();
    RentalCharacterModel rental;
    rental.Id = "roy";
    rental.XP = 0;
    rental.Quality = 1;
    const Shared<SquadInfo> active = Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main);
    ASSERT_TRUE(Game().GetSquadManager()->TryAddRentalCharacterToSquad(*active, "BOT00004", &rental, true));
    Press("rightSideMenuButton");
    Press("squadButton");
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display");
    Seconds(0.6);
    OpenDraftAt(1);

    Drag("secondPair/icon1/card", "firstPair/icon0/card");
    Drag("firstPair/icon1/card", "secondPair/icon1/card");
    EXPECT_THAT(LocalPreset(0), ElementsAre("ashford", "lily", "max", "roy"));
    Drag("firstPair/icon0/card", "secondPair/icon0/card");
    EXPECT_THAT(LocalPreset(0), ElementsAre("max", "lily", "ashford", "roy")) << "the others still swap";
}

// The character screen, opened from the draft, sends the player where a material is earned: the squad screen goes,
// and the way back leads to the draft with that cadet's screen open again.
TEST_F(SquadJourney, TheCadetScreenOverTheDraftLeadsToAnActAndTheWayBackReopensIt) {
    OpenSquadMenu();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    OpenDraftAt(1);
    CadetMenuHandler& cadets = *Lobby().GetCadetMenuHandler();
    Press("SquadDraftPanel/detailButton");
    WaitUntil([&] { return cadets.IsShown(); }, "the character screen over the draft");
    Seconds(0.5);
    ASSERT_EQ(cadets.SelectedCharacterId(), "lily");

    std::vector<std::string> asked;
    Squads().EventMaterialFinderNavigateToOperation.Add(
        &listener, [&](const ActDataMaterialFinderModel& act) { asked.push_back(act.ActId); });
    // What the character screen's material finder raises for a row of the expedition.
    cadets.OnNavigateToOperation({.ItemId = "card_cadet_2",
                                  .GameMode = GameModeEnum::Mission,
                                  .ChapterId = "exped_01_n",
                                  .ActId = "exped_01_n_01",
                                  .Difficulty = DifficultyEnum::Normal});
    EXPECT_THAT(asked, ElementsAre("exped_01_n_01"));
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Operation); }, "the operations menu");
    WaitFor("Operation_ExpeditionPanel");
    EXPECT_FALSE(Squads().IsShown());
    EXPECT_FALSE(cadets.IsShown());
    std::optional<SaveNavigationDataManager::NavigationDataContainer> back =
        Game().GetSaveNavigationDataManager()->TryPopStackData("OperationExpeditionState");
    ASSERT_TRUE(back) << "the expedition knows the way back to the squad";
    EXPECT_EQ(back->DestinationStateName, "SquadMenuState");

    // Going back as a screen's back record leads: the squad screen opens on the draft under the cadet's screen.
    Seconds(0.6);
    Game().GetStateNavigationManager()->Navigate(back->DestinationStateName, back->AdditionalData);
    WaitUntil([&] { return Menus().IsCurrentState(MenuStateTypeEnum::Squad) && cadets.IsShown(); },
              "the character screen over the squad again");
    EXPECT_EQ(cadets.SelectedCharacterId(), "lily");
    Press("backButton");
    WaitUntil([this] { return Draft() && Draft()->IsPanelShown(); }, "the draft under it");
    EXPECT_EQ(Draft()->CurrentCharacterIndex(), 1);
}

// The inventory shortcut of the character screen leaves a back record under the squad menu for the inventory.
TEST_F(SquadJourney, TheCadetScreenOverTheDraftLeadsToTheInventoryWithTheWayBack) {
    OpenSquadMenu();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    OpenDraftAt(0);
    CadetMenuHandler& cadets = *Lobby().GetCadetMenuHandler();
    Press("SquadDraftPanel/detailButton");
    WaitUntil([&] { return cadets.IsShown(); }, "the character screen over the draft");
    Seconds(0.5);
    std::vector<std::string> destinations;
    Game().GetStateNavigationManager()->EventNavigationStart.Add(
        &listener, [&](const std::string& destination) { destinations.push_back(destination); });

    cadets.OnNavigateToInventory(MakeNavigationData({}));
    EXPECT_THAT(destinations, ElementsAre("InventoryMenuState"));
    EXPECT_FALSE(Squads().IsShown());
    std::optional<SaveNavigationDataManager::NavigationDataContainer> back =
        Game().GetSaveNavigationDataManager()->TryPopStackData("InventoryMenuState");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->DestinationStateName, "SquadMenuState");
    const auto cached = back->AdditionalData->TryGetAdditionalDataValue<CachedSquadMenuStateModel>("SquadMenuState");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->SquadMenuType, SquadMenuSubstateTypeEnum::Draft);
    EXPECT_EQ(cached->SquadCharacterSlotIndex, 0);
    EXPECT_EQ(cached->CadetsMenuSelectedCharacterId, "ashford");
}

/// The squad screen as the expedition opens it on the road to a battle and back.
class SquadRoadJourney : public RoadJourney {
protected:
    /// A player who has played every lesson through.
    SquadRoadJourney() { FinishTutorials(); }
    SquadMenuDisplaySubstate* Display() {
        const Ref<SquadMenuHandler> squads = Lobby().GetSquadMenuHandler().Get();
        return squads ? dynamic_cast<SquadMenuDisplaySubstate*>(squads->GetCurrentSquadState().Get()) : nullptr;
    }
};

TEST_F(SquadRoadJourney, TheNextStageButtonOpensTheSquadScreenOfTheNextAct) {
    FirstStart();
    WaitForLobby();
    FightTheFirstAct();
    ASSERT_EQ(Result()->GetStageResult(), StageResultEnum::WIN);
    Press("nextStageButton");
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display of the next act", 60);
    Seconds(0.6);
    EXPECT_EQ(TextOf("stageNameText"), "1-2 Hedge Walk");
    EXPECT_EQ(Lobby().GetSquadMenuHandler()->CurrentCharacterSlotIndex(), 0);

    // Leaving the squad screen shows the act that it was for, and entering again opens it once more.
    Press("backButton");
    WaitFor("Operation_ExpeditionPanel");
    WaitUntil([this] { return TextOf("actTitleText") == "1-2 Hedge Walk"; }, "the next act");
    Press("enterButton");
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display again");
}

// A blitz preset may not share a cadet with the other blitz presets: its formation leaves theirs out, and is worked out
// again at each press, since they may have changed in between. A pact member is formed away.
TEST_F(SquadJourney, ABlitzFormationLeavesOutTheCadetsOfTheOtherBlitzPresetsAtEachPress) {
    OpenBlitzSquadMenu();
    SquadManager& squads = *Game().GetSquadManager();
    const auto placeInFirst = [&](std::vector<std::string> characters) {
        const Shared<SquadInfo> live = squads.TryGetSquadInfo(SquadTypeEnum::Blitz, 0)
                                           ? squads.TryGetSquadInfo(SquadTypeEnum::Blitz, 0)
                                           : squads.TryCreateNewSquad(SquadTypeEnum::Blitz, 0);
        ASSERT_TRUE(live);
        const Shared<SquadInfo> edited = live->Clone();
        edited->Characters = std::move(characters);
        edited->RentedCharacter = nullptr;
        ASSERT_TRUE(squads.TrySaveSquad(SquadTypeEnum::Blitz, 0, edited.Get()));
    };
    const auto second = [&] { return squads.TryGetSquadInfo(SquadTypeEnum::Blitz, 1)->Characters; };
    placeInFirst({"lily", "vicky", "", ""});
    Press("blitz1");
    Press("autoFormationButton");
    AwaitBackend();
    EXPECT_THAT(second(), ElementsAre("naru", "ashford", "jeff", "anne"));

    placeInFirst({"naru", "jeff", "", ""});
    Press("autoFormationButton");
    AwaitBackend();
    EXPECT_THAT(second(), ElementsAre("lily", "vicky", "max", "anne"));

    // A pact member makes the preset differ from any formation: it goes, and the fourth place is filled again.
    RentalCharacterModel rental;
    rental.Id = "roy";
    rental.Quality = 1;
    ASSERT_TRUE(squads.TryAddRentalCharacterToSquad(*squads.TryGetSquadInfo(SquadTypeEnum::Blitz, 1), "BOT00004",
                                                    &rental, true));
    ASSERT_TRUE(squads.TryGetSquadInfo(SquadTypeEnum::Blitz, 1)->RentedCharacter);
    const size_t updates = Server().RequestCount("/api/squadpreset/update");
    Press("autoFormationButton");
    AwaitBackend();
    EXPECT_THAT(second(), ElementsAre("lily", "vicky", "max", "anne"));
    EXPECT_FALSE(squads.TryGetSquadInfo(SquadTypeEnum::Blitz, 1)->RentedCharacter);
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), updates + 1);
}

// The automatic formation takes attack, with the attackers' factor, for the first two places, defence with the
// guardians' for the third and restoration with the supports' for the fourth; jeff and max defend alike, and the
// smaller id wins. A stage's recommended elements favour their cadets in the first place, and in the third and fourth
// only while no cadet of them was picked before: lily's Sin keeps max's Spirit from the third place.
TEST_F(SquadJourney, AutomaticFormationTakesTheStrongestOfEachRoleAndFavoursTheRecommendedElement) {
    OpenSquadMenu();
    Press("tab1");
    Press("autoFormationButton");
    AwaitBackend();
    EXPECT_THAT(LocalPreset(1), ElementsAre("lily", "vicky", "jeff", "anne"));

    Squads().EventHideSquadMenu.Clear();
    for (const char* line : {"LobbyLightManager| RegisterLight", "LobbyLightManager| UnregisterLight",
                             "LobbyLightManager| ChangeLight", "context already active"})
        AllowError(line);
    const struct {
        std::vector<ElementTypeEnum> elements;
        int preset;
        std::vector<std::string> picks;
    } cases[] = {{{ElementTypeEnum::Fang}, 2, {"vicky", "lily", "jeff", "anne"}},
                 {{ElementTypeEnum::Spirit}, 3, {"lily", "vicky", "max", "anne"}},
                 {{ElementTypeEnum::Sin, ElementTypeEnum::Spirit}, 1, {"lily", "vicky", "jeff", "anne"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elements.back().Value());
        Squads().Hide();
        Squads().Show(SquadMenuHandler::SquadMenuHandlerParams(SquadTypeEnum::Main, GameModeEnum::Mission, {},
                                                               c.elements, "expedition/act/2-1"));
        WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display");
        Seconds(0.6);
        Press(fmt::format("tab{}", c.preset));
        Press("autoFormationButton");
        AwaitBackend();
        EXPECT_THAT(LocalPreset(c.preset), testing::ElementsAreArray(c.picks));
        EXPECT_THAT(StoredPreset(c.preset), testing::ElementsAreArray(c.picks));
    }
}

} // namespace
} // namespace pellinor
