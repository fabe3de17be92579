/*
 * Takes the game's services from nothing to a signed-in player against the sandbox server. The
 * steps form a chain, `SignIn` to `LoadGameData` to `Connect` to `FetchConfig` to `StartServices`:
 * each calls the one before it, and those below `SignIn` return early when their work is done, so
 * a test calls just the last one it needs. `parts` holds what one run of the program owns and is
 * dropped by `StopServices`, while the user's and the player's ids stay, so a later `SignIn` finds
 * the same account. Waiting runs frames through `Await`, which turns a timeout into an exception.
 */
#include "support/backend_test.h"

#include "engine/core/guid.h"
#include "engine/core/service.h"
#include "engine/os/process_settings.h"
#include "game/app/region_manager.h"
#include "game/backend/authentication_manager.h"
#include "game/backend/config/fetch_config_manager.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/hub/network_signalr_controller.h"
#include "game/backend/models/account_models.h"
#include "game/backend/models/player_model.h"
#include "game/backend/network_backend_manager.h"
#include "game/backend/request_slot.h"
#include "game/backend/requests/account_requests.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/error_code_data.h"
#include "game/foundation/time/time_manager.h"
#include "game/modes/arena/arena_ticket_manager.h"
#include "game/modes/drill/drills_ticket_manager.h"
#include "game/services/assets/asset_manager.h"
#include "game/services/assets/remote_asset_manager.h"
#include "game/services/localization/localization_manager.h"
#include "game/services/notifications/push_messaging_manager.h"
#include "game/services/sound/mixer_sound_manager.h"

namespace pellinor {

/// What the start-up initializer owns in the running game.
struct BackendTest::Parts : Object {
    // The user data manager gets this object's address in `StartServices`, and `SignIn` raises the
    // events on it.
    UserSignInEvents signIn;
    TimeManager time;
    AssetManager assets;
    LocalizedController localization;
    RegionManager regions;
    StaminaManager stamina;
    DrillsTicketManager drillsTickets;
    ArenaTicketManager arenaTickets;
    // Declared after the managers and so destroyed before them, since it is built on pointers to
    // `time` and `regions`.
    Owned<GameController> game;
    std::vector<ErrorMessageDetails> errors;
};

BackendTest::BackendTest() {
    // The services run here without the game's states, so the question whether a restart may come now has no state
    // to answer it.
    AllowError("CurrentState is null.");
}

BackendTest::~BackendTest() {
    // This body runs before the base classes' destructors, so the controller is disposed while
    // what they own still exists.
    StopServices();
}

void BackendTest::StartServices() {
    // `parts` doubles as the mark that the services run, and `StopServices` clears it so that they
    // can start again.
    if (parts)
        return;
    // Set before the services exist, so that none of them can start with another address.
    Service<ProcessSettings>().configUrl = Server().ConfigUrl();
    MountContent();
    Instantiate("FoundationServices");
    Instantiate("BackendServices");
    Instantiate("GraphicsServices");
    const Ref<SceneObject> host = SceneObject::Create("Services");
    KeepAcrossLoads(host);
    parts = MakeOwned<Parts>();

    // The first three are looked up and not made here, so the templates above have to be
    // instantiated before this point. The others are components of the host or members of `parts`.
    const GameController::Services services{.remoteConfigController = SharedContext::Get<RemoteConfigController>(),
                                            .networkBackendManager = SharedContext::Get<NetworkBackendManager>(),
                                            .authenticationManager = SharedContext::Get<AuthenticationManager>(),
                                            .userDataManager = host->AddComponent<UserDataManager>(),
                                            .gameDataManager = host->AddComponent<GameDataManager>(),
                                            .remoteAssetManager = host->AddComponent<RemoteAssetManager>(),
                                            .soundManager = host->AddComponent<MixerSoundManager>(),
                                            .timeManager = &parts->time,
                                            .regionManager = &parts->regions};
    parts->time.Init();
    services.remoteAssetManager->Init();
    SharedContext::Add(&parts->assets);
    services.gameDataManager->Init(services.remoteConfigController);
    services.userDataManager->Init(&parts->signIn);
    parts->localization.Init("EN");
    parts->regions.Init();
    parts->stamina.Init();
    parts->drillsTickets.Init();
    parts->arenaTickets.Init();
    // Comes after the managers' `Init` calls, so the controller starts on managers that are
    // already set up.
    parts->game = MakeOwned<GameController>(services);
    parts->game->Init();

    // Possible only now, because the error controller is reached through the game controller. The
    // records last as long as `parts`, so a relaunch begins with an empty list.
    Game().GetErrorMessageController()->EventShowErrorMessage.Add(
        parts.Get(), [this](const ErrorMessageDetails& details) { parts->errors.push_back(details); });
    // Ends on any status but Initializing, so a check that failed gets past here too and shows in
    // a later step.
    Await("the remote configuration's check", [&] {
        return services.remoteConfigController->InitializedStatus() != RemoteConfigController::InitStatus::Initializing;
    });
}

// Disposes the controller before the managers it works with, then frees them together. A second
// call finds `parts` null and does nothing, as when the destructor follows `Relaunch`. The
// separate test of `game` covers a start that threw after `parts` was made but before the
// controller was.
void BackendTest::StopServices() {
    if (parts && parts->game)
        parts->game->Dispose();
    if (parts) {
        parts->arenaTickets.Dispose();
        parts->drillsTickets.Dispose();
    }
    parts = nullptr;
}

void BackendTest::FetchConfig() {
    StartServices();
    RemoteConfigController& remoteConfig = *Game().GetRemoteConfigController();
    if (remoteConfig.IsGameConfigsGenerated())
        return;
    const Owned<FetchConfigManager> fetch = MakeOwned<FetchConfigManager>(remoteConfig);
    bool isCompleted = false;
    // The handler writes to a local, so its owner is the fetcher, which is a local as well and
    // goes away with it.
    fetch->EventFetchConfigCompleted.Add(fetch.Get(), [&] { isCompleted = true; });
    fetch->FetchConfig();
    Await("the remote configuration", [&] { return isCompleted; });
}

void BackendTest::Connect() {
    FetchConfig();
    // The connection id is what this step obtains last, so having one means that the token and the
    // server's data are in place too.
    if (Hub().IsConnectionIdAvailable())
        return;
    const ServerInfo info = parts->regions.TryGetSelectedOrDefaultServerConfig().value();
    const ServerConfig& server = *info.ServerConfig;
    Game().GetNetworkBackendManager()->SetServerData(info.ServerId, server.API, server.GameplayAPI,
                                                     server.BroadcastAPIs, server.BroadcastHubs);
    Game().GetPushMessagingManager()->InitializePushMessaging();

    const Shared<GameEnvironmentConfig> config = Game().GetRemoteConfigController()->GetGameEnvironmentConfig();
    bool hasToken = false;
    // Local like `hasToken`, which the handler captures by reference: the authentication manager
    // lives on after this function, and the handler must not.
    Subscriptions subscriptions;
    subscriptions.Add(Game().GetAuthenticationManager()->EventRequestTokenCreated, &listener,
                      [&](bool isSuccess, const std::string&, int64_t serverTime) {
                          hasToken = isSuccess;
                          // The clock takes the reply's time whether or not a token came. After a
                          // failure `hasToken` stays false, and the wait below ends in an
                          // exception.
                          parts->time.SetTimestamp(serverTime);
                      });
    Game().GetAuthenticationManager()->CreateToken(server.API, config->AuthCredential, config->AuthUserName,
                                                   config->AuthPassword);
    // As the start does: the hub takes only a client with a token.
    Await("the token", [&] { return hasToken; });
    Hub().StartSignalRConnection(false);
    Await("the hub", [&] { return Hub().IsConnectionIdAvailable(); });
}

void BackendTest::LoadGameData() {
    Connect();
    GameDataManager& gameData = *Game().GetGameDataManager();
    if (gameData.HasObtainedRemoteConfig())
        return;
    // The game data and the texts load side by side, and the one wait below covers both.
    gameData.LoadRemoteGameConfig();
    parts->localization.SetLocalizationData("EN");
    Await("the documents",
          [&] { return gameData.HasObtainedRemoteConfig() && !parts->localization.IsSettingLocalization(); });
}

// Turns a request with a callback into a plain call: it sends, runs frames until the request is no
// longer under way, and returns the reply's data. A reply without success becomes an exception
// with the request's name and the error's code.
template <class Request, class... Args>
auto BackendTest::Ask(const Args&... args) {
    // Shared with the callback, which may still hold it if the wait throws and this function is
    // left early.
    const auto reply = MakeShared<typename Request::Response>();
    const auto request = SendRequest<Request>(
        args..., Unguarded([reply](const typename Request::Response& response) { *reply = response; }));
    Await(request->RequestName(), [&] { return !request->IsRequesting(); });
    if (!reply->IsSuccess)
        throw std::runtime_error(
            fmt::format("{} failed: {} {}", request->RequestName(), reply->ErrorCode, reply->Error));
    return reply->Data;
}

void BackendTest::SignIn() {
    LoadGameData();
    const auto account = Ask<RegisterOrGetGameUserBackendRequest>(userId, std::string(), std::string());
    userId = account->GameUser->Id;
    // The user is announced before the player, as the player's registration below needs the user's
    // id.
    parts->signIn.EventGameUserSignedIn(account->GameUser, account->IsNewUser);

    Shared<PlayerModel> player;
    // Without a player id this is the guest's first sign-in, so a player is registered under a
    // fresh GUID. After a relaunch the id is still known, and the same player is read again.
    if (playerId.empty()) {
        const auto registered = Ask<RegisterByGameUserIdBackendRequest>(
            userId, Game().GetNetworkBackendManager()->ServerId(), Guid::NewGuid().ToString());
        parts->signIn.EventGameUserUpdated(registered->GameUser);
        player = registered->Player;
    } else {
        player = Ask<GetPlayerByIdBackendRequest>(playerId);
    }
    playerId = player->Id;
    parts->signIn.EventPlayerSignedIn(player);
    // Lets the requests that the events set off finish, so that the test begins with an idle
    // backend.
    AwaitBackend();
}

void BackendTest::Relaunch() {
    // The services are disposed while the program they run in still exists; only then does it end.
    StopServices();
    QuitGame();
}

void BackendTest::AwaitBackend() {
    // Long enough for a callback's routine to send its next request.
    constexpr int QUIET_FRAMES = 5;
    int quietFrames = 0;
    Await("the backend", [&] {
        // One busy frame sets the count back to zero. The wait ends at the sixth idle check in a
        // row: after five idle checks and a busy one, six more are needed.
        quietFrames = Game().GetNetworkBackendManager()->IsIdle() ? quietFrames + 1 : 0;
        return quietFrames > QUIET_FRAMES;
    });
}

void BackendTest::RefreshPlayer() {
    Game().GetUserDataManager()->UpdatePlayerData(*Ask<GetPlayerByIdBackendRequest>(playerId));
}

void BackendTest::Await(std::string_view what, const std::function<bool()>& condition) {
    // Throws where an expectation would only record a failure, so that no later step runs on a
    // state that was never reached.
    if (!RunUntil(condition))
        throw std::runtime_error(fmt::format("Waited in vain for {}", what));
}

GameController& BackendTest::Game() const {
    // Needs `StartServices` to have run, since `parts` is null before it and after `StopServices`.
    return *parts->game;
}

NetworkSignalRController& BackendTest::Hub() const {
    return *Game().GetNetworkBackendManager()->SignalRController();
}

std::vector<std::string> BackendTest::ShownErrors() const {
    return Select(parts->errors, [](const ErrorMessageDetails& details) { return details.ErrorCodeInfo->ErrorCode; });
}

const ErrorMessageDetails& BackendTest::LastError() const {
    // With no errors the index wraps round to the largest value, and `at` throws instead of
    // reading outside the list.
    return parts->errors.at(parts->errors.size() - 1);
}

} // namespace pellinor
