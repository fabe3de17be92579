#include "engine/core/service.h"
#include "engine/os/device.h"
#include "game/backend/authentication_manager.h"
#include "game/backend/models/account_models.h"
#include "game/data/player/user_data_manager.h"
#include "journeys/startup_journey.h"

#include <fstream>
#include <sstream>

namespace pellinor {
namespace {

using SecretsJourney = StartupJourney;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A first start and a second one write no secret to the log or to the records kept on the device: not the token,
// not the guest's account id, which is all it takes to sign in as the guest, not the device id that finds it again,
// and not the game's own credential and password.
TEST_F(SecretsJourney, NoTokenKeyOrGuestIdReachesTheLogOrTheRecords) {
    FinishTutorials();
    FirstStart();
    WaitFor("lobbyPanel");
    RestartGame();
    PressStart();
    WaitFor("lobbyPanel");

    const std::map<std::string, std::string> secrets = {
        {"the token", Require<AuthenticationManager>().Token()},
        {"the guest's account id", Require<UserDataManager>().GameUser()->Id},
        {"the device id", Service<Device>().UniqueId()},
        {"the game's credential", "sandbox-credential"},
        {"the game's password", "sandbox-password"},
    };
    std::vector<std::pair<std::string, std::string>> places;
    for (const LogEntry& entry : Logged())
        places.emplace_back("the log", entry.text);
    for (const auto& file : std::filesystem::recursive_directory_iterator(DataDir() / "records"))
        places.emplace_back(file.path().filename().string(), ReadFile(file.path()));
    ASSERT_GT(places.size(), 100u);
    for (const auto& [name, secret] : secrets) {
        ASSERT_GE(secret.size(), 8u) << name;
        for (const auto& [place, text] : places)
            EXPECT_EQ(text.find(secret), std::string::npos)
                << name << " is in " << place << ": " << text.substr(0, 300);
    }
}

} // namespace
} // namespace pellinor
