/*
 * Opens one lobby screen per test, switches the game to Thai while that screen stays open, and
 * fails if Latin words remain. The tests differ only in the button pressed and a label; the shared
 * fixture method does the rest.
 */
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "journeys/lobby_journey.h"

#include <sstream>

namespace pellinor {
namespace {

/// Screens that are open while the player changes the language: what they show follows at once.
class LanguageSwitchJourney : public LobbyJourney {
protected:
    /// Latin words left in Thai, besides the player's own name and code in the lobby's corner.
    std::string EnglishLeftInThai() const {
        const std::string name = Game().GetUserDataManager()->UserData().GetPlayerData().Name();
        std::istringstream lines(LatinWordsShown());
        std::string left;
        // Matching the name with its quotes drops a line showing "Ann" but keeps one showing "Ann
        // joined", so untranslated text around the name still counts.
        for (std::string line; std::getline(lines, line);)
            if (line.find("playerCodeText \"") == std::string::npos &&
                line.find("\"" + name + "\"") == std::string::npos)
                left += line + "\n";
        return left;
    }
    void ExpectThaiAfterSwitchIn(const std::string& button, const std::string& name) {
        EnterLobby();
        Press(button);
        Seconds(4);
        // The switch must come after the screen is open; otherwise texts already set in English
        // would go untested.
        SwitchLanguage("TH");
        // A failed EXPECT does not stop the method, so the pictures are still taken and English is
        // restored.
        EXPECT_EQ(EnglishLeftInThai(), "") << "in " << name;
        Pictures("language-switch-" + name);
        SwitchLanguage("EN");
    }
};

TEST_F(LanguageSwitchJourney, TheOperationsHubReadsInThaiAfterASwitch) {
    // The second argument only labels output, here the pictures "language-switch-operations".
    ExpectThaiAfterSwitchIn("operationButton", "operations");
}

TEST_F(LanguageSwitchJourney, TheInboxAndItsOpenMailReadInThaiAfterASwitch) {
    ExpectThaiAfterSwitchIn("inboxButton", "inbox");
}

TEST_F(LanguageSwitchJourney, TheShopReadsInThaiAfterASwitch) {
    ExpectThaiAfterSwitchIn("shopButton", "shop");
}

TEST_F(LanguageSwitchJourney, TheTasksReadInThaiAfterASwitch) {
    ExpectThaiAfterSwitchIn("tasksButton", "tasks");
}

TEST_F(LanguageSwitchJourney, TheEventsReadInThaiAfterASwitch) {
    ExpectThaiAfterSwitchIn("eventsButton", "events");
}

TEST_F(LanguageSwitchJourney, RecruitmentReadsInThaiAfterASwitch) {
    ExpectThaiAfterSwitchIn("recruitmentButton", "recruitment");
}

} // namespace
} // namespace pellinor
