/*
 * Runs the real start-up against a sandbox server in maintenance, once for each row of a table,
 * and checks where the state machine comes to rest. A row gives the server's answer, an optional
 * fault to inject and an optional id already in the preferences. All of these are put in place
 * before the game starts, because the start-up is what meets them. The state reached, the
 * maintenance flag, the device id, the request and the log are then compared with what the row
 * implies.
 */
#include <regex>

#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/app/states/fetch_config_state.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/foundation/shared_context.h"
#include "support/journey.h"

namespace pellinor {
namespace {

// The defaults describe a plain refusal on a device without an id, so a row names only what
// differs from that.
struct BypassCase {
    std::string name;
    bool mayBypass = false;
    std::optional<sandbox::FaultKind> fault;
    // Used only when a fault is set. The token rows point it at the earlier token request instead,
    // so the check itself cannot be made.
    std::string faultPath = "check_bypass";
    /// The id already kept on the device, if any.
    std::string storedId;
    /// The lines that the failed check must log.
    std::vector<std::string> logged;
};

class MaintenanceBypassTest : public Journey, public testing::WithParamInterface<BypassCase> {
protected:
    // False while no game controller is registered, so the wait below can poll from the first
    // frame.
    bool IsIn(GameStateType::Id state) {
        const auto game = SharedContext::Get<GameController>();
        return game && game->GetStateController()->IsCurrentState(state);
    }
};

// During a maintenance only a device that the backend lets through goes on to the welcome screen; a refusal and a
// check that fails on either side end in the Error state, which shows the maintenance message.
TEST_P(MaintenanceBypassTest, OnlyAnAllowedDeviceGoesOnPastAMaintenance) {
    const BypassCase& row = GetParam();
    AllowError("");
    Preferences& preferences = Service<Preferences>();
    preferences.SetString("language", "EN");
    preferences.SetInt("eula", 1);
    if (!row.storedId.empty())
        preferences.SetString("MaintenanceId", row.storedId);
    Server().SetMaintenance(true, row.mayBypass);
    if (row.fault)
        Server().InjectFault({.path = row.faultPath, .kind = *row.fault, .always = true});
    StartGame();
    WaitUntil(
        [&] {
            // End states of both outcomes are listed, so a wrong one fails the expectations below
            // instead of running into the timeout. The states past the welcome screen count too,
            // as a poll may come after it.
            return IsIn(GameStateType::Error) || IsIn(GameStateType::WelcomeScreen) ||
                   IsIn(GameStateType::StartLoadingRemote) || IsIn(GameStateType::Login);
        },
        "the end of the configuration fetch", 60);

    // A fault outweighs the permission: BackendFails has mayBypass true, yet must end in Error.
    const bool isAllowed = row.mayBypass && !row.fault;
    EXPECT_EQ(IsIn(GameStateType::Error), !isAllowed);
    EXPECT_EQ(Require<GameController>().GetRemoteConfigController()->IsMaintenance(), !isAllowed);
    const std::string id = FetchConfigState::GetMaintenanceBypassUniqueId();
    // The match covers the whole id, so nine digits or a lowercase letter would fail.
    if (row.storedId.empty())
        EXPECT_TRUE(std::regex_match(id, std::regex("[0-9A-F]{1,8}"))) << id;
    else
        EXPECT_EQ(id, row.storedId);
    if (!row.fault)
        EXPECT_EQ(Server().LastRequest("/api/ClientMaintenance/check_bypass"), (sandbox::FieldList{{"UniqueId", id}}));
    for (const std::string& line : row.logged)
        EXPECT_EQ(CountLogged(line), 1) << line;
}

// GoogleTest builds the test names from the row names, which must therefore stay unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    , MaintenanceBypassTest,
    testing::Values(BypassCase{.name = "Refused"},
                    BypassCase{.name = "Allowed", .mayBypass = true, .storedId = "C0FFEE"},
                    BypassCase{.name = "BackendFails",
                               .mayBypass = true,
                               .fault = sandbox::FaultKind::Refuse,
                               .logged = {"Fail to check maintenance bypass from the backend."}},
                    BypassCase{.name = "NetworkFails",
                               .mayBypass = true,
                               .fault = sandbox::FaultKind::Status500,
                               .logged = {"Fail to check maintenance bypass from the network layer."}},
                    BypassCase{.name = "TokenCut",
                               .mayBypass = true,
                               .fault = sandbox::FaultKind::Cut,
                               .faultPath = "create-token",
                               .logged = {"Network request to CreateToken has failed.",
                                          "Failed to create token. Unable to check bypass maintenance."}},
                    BypassCase{.name = "TokenRefused",
                               .mayBypass = true,
                               .fault = sandbox::FaultKind::Refuse,
                               .faultPath = "create-token",
                               .logged = {"CreateTokenResponsed's request from the backend has failed. Error Code: ",
                                          "Failed to create token. Unable to check bypass maintenance."}}),
    [](const testing::TestParamInfo<BypassCase>& info) { return info.param.name; });

} // namespace
} // namespace pellinor
