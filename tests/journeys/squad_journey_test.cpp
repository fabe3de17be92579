#include "game/app/game_controller.h"
#include "game/data/squad/squad_manager.h"
#include "game/squad/squad_menu_handler.h"
#include "game/squad/states/squad_menu_display_substate.h"
#include "game/squad/states/squad_menu_pact_member_substate.h"
#include "game/squad/visualizers/squad_pact_member_visualizer.h"
#include "game/squad/visualizers/squad_scene_visualizer.h"
#include "journeys/lobby_journey.h"
#include "journeys/road_journey.h"
#include "sandbox/sandbox.h"

#include <gmock/gmock.h>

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
    void OpenSquadMenu() {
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
    void OpenBlitzSquadMenu() {
        OpenSquadMenu();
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
};

TEST_F(SquadJourney, TheDisplayShowsTheActivePresetAsTwoPairsOverItsModels) {
    OpenSquadMenu();
    EXPECT_THAT(CardNames(), ElementsAre("Ashford", "Lily", "Max", "Anne"));
    EXPECT_EQ(TextOf("firstPairBond/bondText"), "FRIENDSHIP LV.1");
    EXPECT_EQ(Squads().GetSceneVisualizer()->CurrentSquadCharacters().size(), 4u) << "a model on every stand";
    EXPECT_EQ(Squads().CurrentCharacterSlotIndex(), 0);
    EXPECT_FALSE(IsVisible("stageGroupObject")) << "the main menu's squads are for no stage";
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

// A pact member stands in the fourth slot only: a drag that would move it, or move another cadet into its slot, sends
// nothing and changes nothing.
TEST_F(SquadJourney, APactMemberKeepsItsSlotWhenCardsAreDragged) {
    EnterLobby();
    RentalCharacterModel rental;
    rental.Id = "zenith";
    rental.XP = 0;
    rental.Quality = 1;
    const Shared<SquadInfo> active = Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main);
    ASSERT_TRUE(Game().GetSquadManager()->TryAddRentalCharacterToSquad(*active, "P-0042", &rental, true));
    Press("rightSideMenuButton");
    Press("squadButton");
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display");
    Seconds(0.6);
    EXPECT_THAT(CardNames(), ElementsAre("Ashford", "Lily", "Max", "Zenith"));
    EXPECT_TRUE(IsVisible("card3/pactTag"));

    Drag("card3", "card0");
    Drag("card1", "card3");
    AwaitBackend();
    EXPECT_THAT(CardNames(), ElementsAre("Ashford", "Lily", "Max", "Zenith"));
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), 0u);

    Drag("card0", "card1");
    AwaitBackend();
    EXPECT_THAT(CardNames(), ElementsAre("Lily", "Ashford", "Max", "Zenith")) << "the other cards still swap";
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
    Picture("squad_pact_member");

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

// Closing asks first; staying keeps the choice, and leaving drops it with the presets as they were.
TEST_F(SquadJourney, ClosingThePactMemberPanelDiscardsTheChoiceOnlyOnceConfirmed) {
    OpenBlitzSquadMenu();
    Press("pactMemberButton");
    WaitUntil([this] { return PactMember() && PactMember()->IsPanelShown(); }, "the pact member panel");
    Press("SquadPactMemberPanel/closeButton");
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

    // An empty preset has nothing to deploy, and deploying sends nothing for it.
    Press("tab3");
    Press("SquadDisplayPanel/deployButton");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), 1u);

    Press("tab0");
    EXPECT_THAT(CardNames(), ElementsAre("Ashford", "Lily", "Max", "Anne"));
    EXPECT_TRUE(Game().GetSquadManager()->IsDirty()) << "viewing a preset makes it active here first";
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

/// The squad screen as the expedition opens it on the road to a battle and back.
class SquadRoadJourney : public RoadJourney {
protected:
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
    WaitUntil([this] { return TextOf("actNameText") == "1-2 Hedge Walk"; }, "the next act");
    Press("enterButton");
    WaitUntil([this] { return Display() && Display()->IsPanelShown(); }, "the squad display again");
}

} // namespace
} // namespace pellinor
