#include "engine/core/random.h"
#include "game/data/player/user_data_manager.h"
#include "game/lobby/lobby_controller.h"
#include "journeys/lobby_journey.h"

namespace pellinor {
namespace {

TEST_F(LobbyJourney, TheLobbyShowsThePlayerAndACharacterWhoSpeaksWhenTapped) {
    Server().EditStarter(R"({"wallet": {"SoftCurrency": 123456, "HardCurrency": 4800}})");
    EnterLobby();

    EXPECT_EQ(TextOf("playerInfoPanel/masterLevelText"), "1");
    EXPECT_NE(TextOf("playerInfoPanel/xpDetailText"), "");
    EXPECT_EQ(TextOf("LobbyCurrencyCounter[1]/amount"), "123,456");
    EXPECT_EQ(TextOf("LobbyCurrencyCounter[2]/amount"), "4,800");
    EXPECT_FALSE(IsVisible("rightDialogNode"));

    Press("interactButton");
    WaitFor("rightDialogNode");
    const std::string firstLine = MainMenu().LatestLobbyDialogLocalizationKey();
    EXPECT_NE(firstLine, "");
    Press("interactButton"); // a tap during a line changes nothing
    EXPECT_EQ(MainMenu().LatestLobbyDialogLocalizationKey(), firstLine);
    WaitUntilGone("rightDialogNode");

    Press("interactButton");
    WaitFor("rightDialogNode");
    EXPECT_NE(MainMenu().LatestLobbyDialogLocalizationKey(), firstLine);
    Shot(); // the line, typed out
}

} // namespace
} // namespace pellinor
