/*
 * Drives the hub connection of the game against a test server: pushes to listeners, reconnecting,
 * reporting the connection id, the heartbeat and the reads whose answers come as pushes. Most
 * tests sign in or connect, let a set number of seconds pass, and then count requests on the
 * server or compare what the callbacks noted in a shared list. The seconds are chosen to fall
 * between two expected events, so a change to an interval or a wait in the game can shift the
 * counts. Faults are injected before the step that should meet them.
 */
#include "engine/net/http_request.h"
#include "game/backend/authentication_manager.h"
#include "game/backend/hub/hub_requests.h"
#include "game/backend/hub/network_signalr_controller.h"
#include "game/backend/hub/shop_getter.h"
#include "game/backend/models/player_model.h"
#include "game/backend/models/shop_models.h"
#include "game/backend/network_backend_manager.h"
#include "game/backend/request_slot.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

using sandbox::FaultKind;
using Texts = std::vector<std::string>;

class HubTest : public BackendTest {
protected:
    // Empty while there is no connection, so tests can compare it without unwrapping an optional.
    std::string ConnectionId() { return Hub().TryGetConnectionId().value_or(""); }
    size_t Reports() { return Server().RequestCount("/api/Player/update_signalr"); }
    // Lets two frames pass after the push so that listeners have run before the caller checks.
    // With compress set, the payload goes out packed, the form in which the GET_PLAYER and
    // GET_SHOP listeners expect it.
    void Push(std::string_view event, std::string_view payload, bool compress = false) {
        Server().Push(event, payload, compress);
        Frames(2);
    }
    // Queues a read whose answer comes over the hub and notes the player's id, or "failed", in the
    // shared list. It returns once the backend requests are done, which can be before the answer:
    // when the push is withheld, the note is added only after a later push.
    Shared<GetPlayerByIdSignalRBackendRequest> ReadPlayer() {
        const auto request = SendRequest<GetPlayerByIdSignalRBackendRequest>(
            PlayerId(), ConnectionId(), [] {}, Unguarded([this](bool isSuccess, Shared<PlayerModel> player) {
                heard.push_back(isSuccess ? player->Id : "failed");
            }));
        AwaitBackend();
        return request;
    }

    // What callbacks noted, in order. Tests that work in rounds empty it with std::exchange so
    // that each round is compared on its own.
    Texts heard;
};

TEST_F(HubTest, EveryListenerHearsAnEventWhateverTheOthersDo) {
    ExpectError("fail to invoke callback with an exception, message: broken");
    StartServices();
    Owned<SignalRListenerString> first, second;
    // The first listener stops both and then throws, all during the push of "one". The second
    // still hears that push, but not the next, so stopping takes effect from the following event.
    first = MakeOwned<SignalRListenerString>("NEWS", Unguarded([&] {
                                                 first->StopListening();
                                                 second->StopListening();
                                                 throw std::runtime_error("broken");
                                             }));
    second = MakeOwned<SignalRListenerString>(
        "NEWS", Unguarded([&](bool isSuccess, const std::string&, const std::string& text) {
            heard.push_back(isSuccess ? text : "empty");
        }));
    first->StartListening();
    second->StartListening();
    Connect();
    Push("NEWS", "one");
    Push("NEWS", "unheard");
    // A stopped listener can be started again. The empty payload still reaches it, but as a
    // failure, hence "empty" in the list.
    second->StartListening();
    Push("NEWS", "");
    // Destroying a listener is enough to end its listening; the push after it is not noted.
    second = nullptr;
    Push("NEWS", "unheard");
    EXPECT_EQ(heard, (Texts{"one", "empty"}));
}

TEST_F(HubTest, AModelListenerUnpacksByEventAndABadPushFailsAlone) {
    ExpectError("fail to TryDeserializeObject of event: GET_PLAYER");
    Connect();
    const Callback<Shared<PlayerModel>> note =
        Unguarded([&](Shared<PlayerModel> player) { heard.push_back(player ? player->Id : "none"); });
    const auto packed = MakeOwned<SignalRModelListener<PlayerModel>>(SignalREventNames::GET_PLAYER, note);
    const auto plain = MakeOwned<SignalRModelListener<PlayerModel>>("PLAIN", note);
    packed->StartListening();
    plain->StartListening();
    // The first push cannot be unpacked and the second unpacks to broken JSON. Both reach the
    // callback as a null player, and the third shows that the listener goes on working. The
    // "PLAIN" event is read as JSON without unpacking.
    Push("GET_PLAYER", "not base64");
    Push("GET_PLAYER", "{broken", true);
    Push("GET_PLAYER", R"({"Id": "a"})", true);
    Push("PLAIN", R"({"Id": "b"})");
    EXPECT_EQ(heard, (Texts{"none", "none", "a", "b"}));
}

TEST_F(HubTest, ErrorsWaitTheConfiguredIntervalsAndASuccessStartsThemOver) {
    ExpectError("OnHubError");
    // Set before connecting, so that the connection starts out with these intervals.
    Server().EditRemoteConfig("game_config", R"({"signalr_reconnect_intervals": [1, 3]})");
    Connect();
    std::vector<int> errorSeconds;
    double start = 0;
    Hub().OnSignalRHubError.Add(&listener, [&] { errorSeconds.push_back(RoundToInt(Clock::RealTime() - start)); });
    for (int round = 0; round < 2; ++round) {
        errorSeconds.clear();
        start = Clock::RealTime();
        // The fault stays for every negotiation until it is cleared, so each retry fails as well.
        Server().InjectFault({.path = "negotiate", .always = true});
        Hub().StartSignalRConnection(false);
        Hub().GetConnectionId(Unguarded([&](const std::string& id) { heard.push_back(id); }));
        Seconds(8);
        // With the intervals 1 and 3, the first try fails at 0, the next at 0 + 1 = 1, then at 1 +
        // 3 = 4, and from there the last interval repeats: 4 + 3 = 7. The next try would be at 10,
        // outside the 8 seconds waited.
        EXPECT_EQ(errorSeconds, (std::vector{0, 1, 4, 7}));
        Server().ClearFaults();
        // The try at second 10 falls into these 3 seconds and succeeds. The id asked for during
        // the failures is delivered then, once. The second round expects the same times again,
        // which shows that the success reset the intervals.
        Seconds(3);
        EXPECT_EQ(std::exchange(heard, {}), Texts{ConnectionId()});
    }
}

TEST_F(HubTest, TheConnectionIdGoesOnlyWhereItHasAPlace) {
    SignIn();
    ASSERT_TRUE(RunUntil([&] { return Hub().TryGetConnectionId().has_value(); }));
    using Probe = BackendRequest<JsonValue, GetConnectionIdRequestBase>;
    const std::string query = "https://backend.test/api/Player/probe?Id=7";
    // A GET carries the id in its query and a POST in its form fields. An empty address or another
    // method logs an error and leaves the request as it was.
    const struct {
        HttpMethod method;
        std::string uri;
        std::string sentUri;
        HttpFields fields;
        std::string error;
    } cases[] = {
        {HttpMethod::Get, query, query + "&ConnectionId=" + ConnectionId(), {}, ""},
        {HttpMethod::Post, query, query, {{"ConnectionId", ConnectionId()}}, ""},
        {HttpMethod::Get, "", "", {}, "Uri is null or empty. Fail to add signalR connection id."},
        {HttpMethod::Head, query, query, {}, "Unsupported HTTP method type: Head for adding signalR connection id."},
    };
    for (const auto& each : cases) {
        if (!each.error.empty())
            ExpectError(each.error);
        Probe probe({.method = each.method, .name = "probe", .uri = each.uri}, {});
        // The request is built twice, as for a repeated send. The id must go into each built
        // request and not into the stored address, or the second build would carry it twice.
        for (int send = 0; send < 2; ++send) {
            const Owned<HttpRequest> http = probe.CreateRequest({});
            EXPECT_EQ(http->Uri(), each.sentUri);
            EXPECT_EQ(http->FormFields(), each.fields);
        }
        EXPECT_EQ(probe.Uri(), each.uri);
    }
}

TEST_F(HubTest, ADroppedHubReconnectsReportsOnceAndKeepsBeating) {
    SignIn();
    Seconds(2);
    const std::string oldId = ConnectionId();
    EXPECT_EQ(Reports(), 1u);
    Server().DropHub();
    // Together with the 2 seconds above this covers two heartbeats but not a third, and leaves
    // time for the reconnect. The report count of 2 means one for each connection id.
    Seconds(20);

    EXPECT_NE(ConnectionId(), oldId);
    EXPECT_EQ(Reports(), 2u);
    EXPECT_EQ(Server().LastRequest("update_signalr"),
              (sandbox::FieldList{{"Id", PlayerId()}, {"ConnectionId", ConnectionId()}}));
    EXPECT_EQ(Server().RequestCount("/api/broadcast/heartbeat"), 2u);
    EXPECT_EQ(Server().LastRequest("heartbeat"),
              (sandbox::FieldList{{"EventName", "HEARTBEAT"}, {"ClientId", ConnectionId()}, {"Data", PlayerId()}}));
}

TEST_F(HubTest, AFailedReportAndALostEchoAreReportedAgainInSilence) {
    ExpectError("Fail To UpdateSignalRBackendRequest() from network layer.");
    ExpectError("NetworkBackendManager");
    Server().InjectFault({.path = "update_signalr"});
    Server().InjectFault({.path = "heartbeat", .kind = FaultKind::NoPush});
    SignIn();
    // The first report fails and is sent again, which makes 2. The heartbeat sent in this time
    // gets no echo, but the wait for it is not over yet.
    Seconds(14);
    EXPECT_EQ(Reports(), 2u);
    // The wait for the echo ends here, and the id is reported a third time.
    Seconds(2);
    EXPECT_EQ(Reports(), 3u);
    EXPECT_EQ(ShownErrors(), Texts{});
}

// A report that the backend refuses is logged as an exception that names the backend's error, and goes again at the
// next check of the connection id.
TEST_F(HubTest, ARefusedReportIsLoggedAsAnExceptionAndReportedAgain) {
    ExpectError("Fail To UpdateSignalRBackendRequest() from backend. Error: ");
    AllowError("NetworkBackendManager");
    AllowError("There is an error code");
    Server().InjectFault({.path = "update_signalr", .kind = FaultKind::Refuse});
    SignIn();
    Seconds(2);
    EXPECT_EQ(Reports(), 2u) << "the check of the connection id reported again";
    // Looks for the text and the kind in the same entry, since other errors may be logged beside
    // it. Only the first report was refused, so there is exactly one.
    const auto refusals = std::ranges::count_if(Logged(), [](const LogEntry& entry) {
        return entry.text.find("Fail To UpdateSignalRBackendRequest() from backend. Error: ") != std::string::npos &&
               entry.kind == LogKind::Exception;
    });
    EXPECT_EQ(refusals, 1);
}

TEST_F(HubTest, AnUnansweredHeartbeatRebuildsAMissingConnection) {
    Server().InjectFault({.path = "heartbeat", .kind = FaultKind::NoPush});
    SignIn();
    // By now a heartbeat has been sent and its echo withheld. The connection is stopped while the
    // game is still waiting for that echo.
    Seconds(12);
    Hub().StopSignalRConnection(false);
    // Stopping does not bring the connection back by itself. It is missing here and returns only
    // within the next 2 seconds, when the wait for the echo runs out.
    Seconds(2);
    EXPECT_EQ(ConnectionId(), "");
    Seconds(2);
    EXPECT_NE(ConnectionId(), "");
}

// A negotiation whose connection id is damaged still leads to a connection that hears pushes: the id names the
// connection to the backend only, and the token that the client connected with names it on both ends.
TEST_F(HubTest, ADamagedConnectionIdInTheNegotiationLeavesTheHubWorking) {
    AllowError("");
    StartServices();
    // The seeds of the mutations that give the id another type, remove it and make it a text that is not UTF-8.
    for (const std::uint64_t seed : {12, 13, 34, 79}) {
        SCOPED_TRACE(seed);
        Server().InjectFault({.path = "negotiate", .kind = FaultKind::Mutate, .seed = seed});
        // The old connection has to go first, so that connecting negotiates anew and meets the
        // fault.
        Hub().StopSignalRConnection(false);
        Frames(2);
        Connect();
        // Makes sure the seed damaged the connection id and not some other part of the answer;
        // otherwise the round would prove nothing.
        ASSERT_THAT(Server().Mutations().back(), testing::HasSubstr("/connectionId"));
        Owned<SignalRListenerString> news = MakeOwned<SignalRListenerString>(
            "NEWS", Unguarded([&](bool, const std::string&, const std::string& text) { heard.push_back(text); }));
        news->StartListening();
        Push("NEWS", "heard");
        EXPECT_EQ(std::exchange(heard, {}), Texts{"heard"});
    }
}

TEST_F(HubTest, ARestartStopsTheHubAndTheHeartbeat) {
    SignIn();
    Game().RestartGame(true, false, false);
    // Longer than it takes for a heartbeat to be due after signing in, so one left running by the
    // restart would be counted here.
    Seconds(12);
    EXPECT_TRUE(Server().WaitUntilIdle().hubConnections.empty());
    EXPECT_EQ(Server().RequestCount("heartbeat"), 0u);
    SignIn();
    Seconds(11);
    EXPECT_EQ(Server().RequestCount("heartbeat"), 1u);
}

TEST_F(HubTest, RequestsCarryTheIdentityAndAFailedRenewalKeepsTheToken) {
    StartServices();
    std::vector<Map<std::string, std::string>> sent;
    // Added before connecting so that the very first request is recorded, the one sent while there
    // is no token yet.
    Require<NetworkBackendManager>().OnHTTPRequestCreatedBeforeSending.Add(
        &listener, [&](NetworkBackendRequestBase&, HttpRequest& request) {
            sent.emplace_back();
            for (const auto& [name, value] : request.Headers())
                sent.back()[name] = value;
        });
    Connect();
    AuthenticationManager& authentication = Require<AuthenticationManager>();
    const std::string token = authentication.Token();
    ExpectError("has failed. Error Code");
    ExpectError("There is an error code");
    // This renewal must fail. The verification after it still has to carry the earlier token,
    // which the last recorded request shows.
    authentication.CreateToken(Server().BaseUrl(), "wrong", "wrong", "wrong");
    authentication.VerifyToken();
    AwaitBackend();

    // The comparison includes the order of the headers, not just their names.
    EXPECT_EQ(sent.front().Keys(), (Texts{"Client-Version", "Authorization", "Device-Id", "Server-Id"}));
    EXPECT_EQ(sent.front().at("Authorization"), "Bearer ");
    EXPECT_EQ(sent.back().at("Authorization"), "Bearer " + token);
    EXPECT_EQ(sent.back().at("Server-Id"), "local_1");
    EXPECT_EQ(CountLogged("[ Token is valid ]"), 1);
    // The token itself must not turn up in the log.
    EXPECT_EQ(CountLogged(token), 0);
}

TEST_F(HubTest, QueuedReadsDeliverThePlayerAndTheShop) {
    SignIn();
    // Once the player has arrived, the request no longer listens to the hub.
    EXPECT_FALSE(ReadPlayer()->IsListeningSignalR());
    EXPECT_EQ(heard, Texts{PlayerId()});

    Shared<ShopModel> shop;
    const auto request = SendRequest<GetShopSignalRRequest>(
        PlayerId(), ConnectionId(), [] {}, Unguarded([&](bool, Shared<ShopModel> model) { shop = model; }));
    AwaitBackend();
    EXPECT_TRUE(shop);
    // Waiting for the server to be idle first keeps the push of the previous read out of this
    // count. The queue request then has to cause exactly one more push.
    const size_t pushes = Server().WaitUntilIdle().hubMessagesSent;
    SendRequest<GetShopQueueBackendRequest>(PlayerId(), ConnectionId(), [] {});
    AwaitBackend();
    EXPECT_EQ(Server().WaitUntilIdle().hubMessagesSent, pushes + 1);
}

TEST_F(HubTest, TheShopIsPushedOrReadDirectlyWithinItsLimits) {
    ExpectError("ShopGetter: Getting shop process has timeout after waiting for 10 seconds");
    AllowError("NetworkBackendManager: ");
    SignIn();
    const Owned<ShopGetter> getter = MakeOwned<ShopGetter>();
    std::vector<std::string> ends;
    const auto fetch = [&] {
        getter->GetShop(Unguarded([&](bool isSuccess, Shared<ShopModel> shop) {
            ends.push_back(!isSuccess ? "failed" : shop ? "shop" : "empty");
        }));
    };
    const auto directReads = [&] { return Server().RequestCount("/api/Shop/get"); };

    fetch();
    Seconds(2);
    EXPECT_EQ(std::exchange(ends, {}), Texts{"shop"});
    EXPECT_EQ(directReads(), 0u);

    // A lost push is made up for by the direct read once the hub's wait is over.
    Server().InjectFault({.path = "ShopQueue", .kind = FaultKind::NoPush});
    fetch();
    // After 5 seconds the getter is still waiting for the push; within the next 2 it turns to the
    // direct read and succeeds.
    Seconds(5);
    EXPECT_EQ(ends, Texts{});
    Seconds(2);
    EXPECT_EQ(std::exchange(ends, {}), Texts{"shop"});
    EXPECT_EQ(directReads(), 1u);

    // Without a hub connection the direct read goes at once, and the whole fetch gives up at its own limit.
    Hub().StopSignalRConnection(true);
    // The delay of 30 seconds outlasts the getter's own limit of 10, so the fetch is still open
    // after 9 seconds and has failed after 11.
    Server().InjectFault({.path = "/api/Shop/get", .kind = FaultKind::Delay, .delay = std::chrono::seconds(30)});
    fetch();
    Seconds(9);
    EXPECT_EQ(ends, Texts{});
    EXPECT_EQ(directReads(), 2u);
    Seconds(2);
    EXPECT_EQ(std::exchange(ends, {}), Texts{"failed"});
}

TEST_F(HubTest, NoShopIsFetchedWithoutAPlayer) {
    StartServices();
    const Owned<ShopGetter> getter = MakeOwned<ShopGetter>();
    std::optional<bool> result;
    getter->GetShop(Unguarded([&](bool isSuccess, Shared<ShopModel>) { result = isSuccess; }));
    // The optional tells a failure from a callback that never ran. No frame passes in between, so
    // the answer must come within the call itself.
    EXPECT_EQ(result, false);
    EXPECT_EQ(CountLogged("ShopGetter: There is no user, the shop getting process is canceled."), 1);
}

TEST_F(HubTest, APushedShopThatCannotBeReadIsLoggedWithItsTextAndFailsTheShop) {
    ExpectError("GetShopSignalRRequest: fail to TryDeserializeObject of type: ShopModel Exception: ");
    ExpectError("using json data: {\"PlayerShopCampaignList\": 3");
    ExpectError("exception has happened during OnSignalRCallbackReceived");
    ExpectError("ShopGetter: Fail to get shop process.");
    SignIn();
    const Owned<ShopGetter> getter = MakeOwned<ShopGetter>();
    int failures = 0;
    // No fetch is started here: the getter also takes in shops that are pushed unasked and passes
    // the result on through this event.
    getter->EventShopReceived.Add(Unguarded([&](bool isSuccess, Shared<ShopModel>) { failures += !isSuccess; }));
    // Valid JSON, but with a number where the shop cannot take one, so unpacking works and only
    // reading the model fails.
    Push("GET_SHOP", R"({"PlayerShopCampaignList": 3})", true);
    EXPECT_EQ(failures, 1);
    // A payload that is not even packed never reaches the shop.
    Push("GET_SHOP", "not base64");
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(getter->Shop());
}

TEST_F(HubTest, AQueuedReadFailsOnAPayloadWithoutAPlayer) {
    ExpectError("GetPlayerByIdSignalRBackendRequest: fail to TryDeserializeObject of type: PlayerModel Exception: ");
    ExpectError("using json data: {broken");
    ExpectError("exception has happened during OnSignalRCallbackReceived");
    SignIn();
    // Withholds the server's own answer for all four reads, so that the payload pushed by the test
    // is the only one each request gets.
    Server().InjectFault({.path = "playerqueue", .kind = FaultKind::NoPush, .always = true});
    for (const auto& [payload, compress] :
         {std::pair{"", false}, {"null", true}, {"{broken", true}, {"not base64", false}}) {
        const auto request = ReadPlayer();
        Push("GET_PLAYER", payload, compress);
    }
    // Four payloads yield three failures: the one that cannot be unpacked never reaches the
    // request, as with the shop above.
    EXPECT_EQ(heard, Texts(3, "failed"));
}

} // namespace
} // namespace pellinor
