/*
 * Checks which error the player gets to see when backend requests fail, and what closing that
 * error sets off. The tests inject a fault into the test server or call the error controller
 * directly, then compare the list of shown codes and the details of the last one. Several checks
 * depend on order, because a restart error holds back later errors until it has been closed, and
 * because a code may be looked up before or after the game data is loaded.
 */
#include "game/backend/config/remote_config_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/hub/hub_requests.h"
#include "game/backend/network_backend_manager.h"
#include "game/backend/request_slot.h"
#include "game/backend/requests/account_requests.h"
#include "game/data/records/error_code_data.h"
#include "support/backend_test.h"
#include "support/engine/scripted_server.h"

namespace pellinor {
namespace {

using sandbox::FaultKind;
using Texts = std::vector<std::string>;

class ErrorMessageTest : public BackendTest {
protected:
    ErrorMessageController& Errors() { return Require<ErrorMessageController>(); }
    // Stands in for the player closing the message: it runs the callback stored with the error
    // shown last.
    void Close() { Callback(LastError().OnClosedCallback)(); }
};

TEST_F(ErrorMessageTest, FailedRequestsBecomeTheirErrors) {
    ExpectError("NetworkBackendManager");
    // Only the 503 answer lets the game go on. The other three faults end in an error that demands
    // a restart.
    const struct {
        FaultKind fault;
        std::string code;
        bool restarts;
    } CASES[] = {{FaultKind::Status503, "1000010", false},
                 {FaultKind::Status500, "1000001", true},
                 {FaultKind::Cut, "1000001", true},
                 {FaultKind::Refuse, "1000007", true}};
    // Shown errors pile up over the rounds, so the expected size grows from 1 to 4, one for each
    // fault.
    size_t shown = 0;
    for (const auto& each : CASES) {
        // Signing in is repeated in each round because closing a restart error drops the generated
        // configs, as the last check of the round shows.
        SignIn();
        Server().InjectFault({.path = "/api/Player/get", .kind = each.fault, .errorCode = each.code});
        SendRequest<GetPlayerByIdBackendRequest>(PlayerId(), [] {});
        AwaitBackend();
        ASSERT_EQ(ShownErrors().size(), ++shown);
        EXPECT_EQ(ShownErrors().back(), each.code);
        EXPECT_EQ(LastError().IsNeedToRestart, each.restarts);
        Close();
        EXPECT_EQ(Require<RemoteConfigController>().IsGameConfigsGenerated(), !each.restarts);
    }
}

// A backend whose certificate is not trusted is named as such, not as a connection problem.
TEST_F(ErrorMessageTest, ARequestToAServerWithAnUntrustedCertificateSaysSo) {
    ExpectError("NetworkBackendManager");
    SignIn();
    const ScriptedServer secure([](ScriptedConnection&) {}, true);
    NetworkBackendManager& queue = *Game().GetNetworkBackendManager();
    // Only the address changes to the secure server; the server id and the gameplay URI are handed
    // back as they were.
    queue.SetServerData(queue.ServerId(), secure.Address(""), queue.BaseBackendGameplayAPIUri(), {}, {});
    SendRequest<GetPlayerByIdBackendRequest>(PlayerId(), [] {});
    AwaitBackend();
    EXPECT_EQ(ShownErrors(), Texts{"1000011"});
    EXPECT_TRUE(LastError().IsNeedToRestart);
    EXPECT_EQ(LastError().ErrorCodeInfo->LocalizationMessageKey, "error-text/network/untrusted-certificate/text");
}

TEST_F(ErrorMessageTest, TheHubsBookkeepingFailsWithoutAnError) {
    ExpectError("NetworkBackendManager");
    SignIn();
    // None of these faults shows an error or leaves a restart message waiting, although the first
    // test gets an error from the same three kinds on a player request.
    for (const FaultKind fault : {FaultKind::Status503, FaultKind::Status500, FaultKind::Cut}) {
        Server().InjectFault({.path = "/api/Player/update_signalr", .kind = fault});
        SendRequest<UpdateSignalRBackendRequest>(PlayerId(), "connection", [](const auto&) {});
        AwaitBackend();
    }
    EXPECT_THAT(ShownErrors(), testing::IsEmpty());
    EXPECT_FALSE(Errors().IsWaitingToShowRestartMessage());
}

TEST_F(ErrorMessageTest, ARestartErrorSuppressesAllOthersUntilTheRestart) {
    LoadGameData();
    Texts steps;
    Game().EventRestartErrorOccured.Add(&listener, [&] { steps.push_back("occurred"); });
    Game().EventPreRestart.Add(&listener, [&] { steps.push_back("restart"); });
    // This first restart error wins. The second one and the plain 5020001 come while it is open
    // and never show, which is why "occurred" is noted once and the parameters are still those of
    // the first error. Closing it runs the confirmation before the restart.
    Errors().OnAuthenticationFailed("4000802", {"name"}, true, false, Unguarded([&] { steps.push_back("confirmed"); }));
    Errors().ShowRestartError("1000001");
    Frames(2);
    Errors().ShowError("5020001");
    EXPECT_EQ(LastError().LocalizationMessageParams, Texts{"name"});
    Close();
    // The restart has lifted the suppression, so this error shows. The countdown of 4 seconds
    // checked below belongs to it.
    Errors().ShowError("5020002", false, true);

    EXPECT_EQ(ShownErrors(), (Texts{"4000802", "5020002"}));
    EXPECT_EQ(steps, (Texts{"occurred", "confirmed", "restart"}));
    EXPECT_EQ(LastError().CloseCountdownSec, 4);
}

TEST_F(ErrorMessageTest, UnknownCodesFallBackAndTheWhiteListCounts) {
    ExpectError("Fail to get errorCode 5020001 in fallbackErrorCodeInfos.");
    ExpectError("Fail to get errorCode 1234567 from gameDataManager.");
    StartServices();
    EXPECT_EQ(Errors().TryGetErrorCodeInfo("1000007")->LocalizationTitleKey,
              "error-text/force-update/new-version-available/header");
    // A busy server can refuse a request before the game data is in, so its code is built in too.
    const auto busy = Errors().TryGetErrorCodeInfo("1000010");
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->ErrorCode, "1000010");
    EXPECT_EQ(busy->LocalizationMessageKey, "error-text/network/rate-limit/text");
    // The same code is shown twice in this test with different results. Here the game data is not
    // loaded yet, so 5020001 falls back to 9999999; after loading it is found and shows as itself.
    // The code 1234567 is unknown even then and falls back too.
    Errors().ShowError("5020001");
    LoadGameData();
    Errors().ShowError("1234567");

    // Removing a code that was never added must not leave a debt. The two additions that follow
    // count as 2: the first removal in the loop leaves 1, so the error stays hidden, and the
    // second leaves 0, so it shows. That gives the single 5020001 at the end of the list.
    Errors().RemoveWhiteListErrorCode("5020001");
    Errors().AddWhiteListErrorCode("5020001");
    Errors().AddWhiteListErrorCode("5020001");
    for (int i = 0; i < 2; ++i) {
        Errors().RemoveWhiteListErrorCode("5020001");
        Errors().ShowError("5020001");
    }
    EXPECT_EQ(ShownErrors(), (Texts{"9999999", "9999999", "5020001"}));
}

} // namespace
} // namespace pellinor
