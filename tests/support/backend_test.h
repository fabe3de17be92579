#pragma once

#include "game/app/game_controller.h"
#include "game/foundation/shared_context.h"
#include "support/journey.h"

namespace pellinor {

class NetworkSignalRController;
struct ErrorMessageDetails;

/// The game's services and managers against the real sandbox, with no scene and no screen. Arrange the server, call the
/// last step that the test needs, and reach the managers through `Game()` or `Require<T>()`.
///
///     TEST_F(BackendTest, SweepingCostsStamina) {
///         Server().EditStarter(R"({"Wallet": {"SoftCurrency": 500}})");
///         SignIn();
///         Game().GetSweepManager()->Sweep(...);
///         AwaitBackend();
///         EXPECT_EQ(Server().ReadPlayer("/Wallet/SoftCurrency"), "620");
///     }
class BackendTest : public Journey {
public:
    BackendTest();
    ~BackendTest() override;

    // The steps of the start-up. Each first takes those before it that are still to do, and throws if it fails.
    void StartServices();
    void FetchConfig();
    /// The server's addresses, the token, the server's time, the hub and push messaging.
    void Connect();
    void LoadGameData();
    /// As a new guest, and as the same one after a restart.
    void SignIn();

    /// Ends the program and keeps the data folder and the server. The steps then start over.
    void Relaunch();
    /// Runs frames until every request has been answered and its pushes have arrived.
    void AwaitBackend();
    /// Reads the player again, after the test has changed it on the server.
    void RefreshPlayer();

    GameController& Game() const;
    NetworkSignalRController& Hub() const;
    const std::string& PlayerId() const { return playerId; }
    /// The codes of the errors that the player would have been shown.
    std::vector<std::string> ShownErrors() const;
    const ErrorMessageDetails& LastError() const;

private:
    struct Parts;

    void StopServices();
    void Await(std::string_view what, const std::function<bool()>& condition);
    template <class Request, class... Args>
    auto Ask(const Args&... args);

    Owned<Parts> parts;
    std::string userId;
    std::string playerId;
};

} // namespace pellinor
