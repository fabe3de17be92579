/*
 * Builds the fixture for tests that send backend requests straight through the request queue.
 * SetUp brings the remote configuration to the point where its settings exist, points the queue at
 * the server, obtains a token and then waits for the hub's connection id, since requests may carry
 * that id. Await then sends one request and keeps the game running until the response callback has
 * fired. The token field is shared with the header hook, so a test goes on as somebody else by
 * assigning it.
 */
#pragma once

#include "engine/core/service.h"
#include "engine/net/http_request.h"
#include "engine/os/process_settings.h"
#include "game/backend/authentication_manager.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/backend/hub/network_signalr_controller.h"
#include "game/backend/network_backend_manager.h"
#include "game/backend/requests/account_requests.h"
#include "support/journey.h"

namespace pellinor {

/// The request queue alone, with a token and a hub connection. The two APIs are told apart by their host's spelling.
class QueueTest : public Journey {
public:
    void SetUp() override {
        Service<ProcessSettings>().configUrl = Server().ConfigUrl();
        config = Build("<object><RemoteConfigController/></object>")->GetComponent<RemoteConfigController>();
        queue = Build(fmt::format("<object><NetworkBackendManager {}/></object>", ManagerAttributes()))
                    ->GetComponent<NetworkBackendManager>();
        ASSERT_TRUE(
            RunUntil([&] { return config->InitializedStatus() == RemoteConfigController::InitStatus::Success; }));
        // Fetching starts after the controller reports a successful start, hence the wait above.
        config->FetchConfig();
        ASSERT_TRUE(RunUntil([&] { return config->IsGameConfigsGenerated(); }));

        queue->SetServerData("local_1", Server().BaseUrl(), GameplayUrl(), {Server().BaseUrl() + "/api/broadcast"},
                             {Server().HubUrl()});
        // The hook reads token when a request leaves, not when it is added, so a later assignment
        // applies from the next request on.
        queue->OnHTTPRequestCreatedBeforeSending.Add(&listener, [this](NetworkBackendRequestBase&, HttpRequest& http) {
            http.SetHeader("Authorization", "Bearer " + token);
        });
        // The hub takes the token that the client's authentication holds.
        authentication = Build("<object><AuthenticationManager/></object>")->GetComponent<AuthenticationManager>();
        const Credential credential = Credentials();
        authentication->CreateToken(credential.BaseUri, credential.GameCredentail, credential.GameUsername,
                                    credential.GamePassword);
        ASSERT_TRUE(RunUntil([&] { return !authentication->Token().empty(); }));
        token = authentication->Token();
        queue->SignalRController()->StartSignalRConnection(false);
        ASSERT_TRUE(RunUntil([&] { return queue->SignalRController()->IsConnectionIdAvailable(); }));
    }

    /// Sends a request and runs until it is answered.
    template <class Request, class... Args>
    typename Request::Response Await(Args... args) {
        // Stays empty if RunUntil gives up before the answer, and then value() below throws
        // instead of returning a made-up response.
        std::optional<typename Request::Response> answer;
        SendRequest<Request>(args...,
                             Unguarded([&](const typename Request::Response& response) { answer = response; }));
        RunUntil([&] { return answer.has_value(); });
        return answer.value();
    }

    // Called from SetUp, when the derived fixture is fully constructed, so an override can add
    // attributes to the queue's markup.
    virtual std::string ManagerAttributes() { return {}; }
    std::string GameplayUrl() { return fmt::format("http://localhost:{}", Server().Port()); }
    CreateTokenBackendRequest::Params Credentials() {
        return {Server().BaseUrl(), "sandbox-credential", "sandbox", "sandbox-password"};
    }

    using Credential = CreateTokenBackendRequest::Params;

    Ref<RemoteConfigController> config;
    Ref<AuthenticationManager> authentication;
    Ref<NetworkBackendManager> queue;
    std::string token;
};

} // namespace pellinor
