#include "game/backend/hub/shop_getter.h"

#include "game/backend/hub/hub_requests.h"
#include "game/backend/hub/network_signalr_controller.h"
#include "game/backend/models/shop_models.h"
#include "game/backend/network_backend_manager.h"
#include "game/backend/requests/shop_requests.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/waits.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger::Named("ShopGetter");

} // namespace

ShopGetter::ShopGetter() : shopListener(SignalREventNames::GET_SHOP, Bind(this, &ShopGetter::OnShopPushed)) {
    shopListener.StartListening();
}

ShopGetter::~ShopGetter() {
    Dispose();
}

void ShopGetter::Dispose() {
    shopListener.StopListening();
    CancelRequests();
    getShopRoutine.Stop();
    timeoutRoutine.Stop();
    onShopEnded = {};
}

void ShopGetter::GetShop(ShopCallback onEnded) {
    CancelRequests();
    onShopEnded = std::move(onEnded);
    const UserDataManager& users = Require<UserDataManager>();
    if (!users.VerifyPlayerData()) {
        LOG.Warning("There is no user, the shop getting process is canceled.");
        return End(false, nullptr);
    }
    const GameDataManager& gameData = Require<GameDataManager>();
    timeoutRoutine.Restart(ProcessTimeoutRoutine(gameData.GetShopProcessTimeoutSec()));
    getShopRoutine.Restart(GetShopRoutine(users.GetUserID()));
}

Routine ShopGetter::GetShopRoutine(std::string playerId) {
    NetworkBackendManager& manager = Require<NetworkBackendManager>();
    pushedShop = nullptr;
    if (const std::optional<std::string> connectionId = manager.SignalRController()->TryGetConnectionId()) {
        queuedRead = MakeShared<GetShopQueueBackendRequest>(
            playerId, *connectionId, Bind(this, [this](const EventResponseModel<JsonValue>& response) {
                if (response.IsSuccess)
                    return;
                queuedRead = nullptr;
                End(false, nullptr);
            }));
        queuedRead->RequestToBackend();
        co_await WaitUntilWithTimeout([this] { return static_cast<bool>(pushedShop); },
                                      Require<GameDataManager>().GetShopSignalRTimeoutSec());
        CancelRequests();
        if (pushedShop)
            co_return End(true, pushedShop);
    }
    directRead =
        MakeShared<GetShopBackendRequest>(playerId, Bind(this, [this](const EventResponseModel<ShopModel>& response) {
                                              directRead = nullptr;
                                              End(response.IsSuccess && response.Data, response.Data);
                                          }));
    directRead->RequestToBackend();
}

Routine ShopGetter::ProcessTimeoutRoutine(float timeoutSec) {
    co_await WaitRealSeconds(timeoutSec);
    LOG.Error("Getting shop process has timeout after waiting for {} seconds", timeoutSec);
    End(false, nullptr);
}

// A push is kept only while a fetch waits for one.
void ShopGetter::OnShopPushed(Shared<ShopModel> shop) {
    if (queuedRead && shop)
        pushedShop = std::move(shop);
}

void ShopGetter::End(bool isSuccess, Shared<ShopModel> shop) {
    CancelRequests();
    getShopRoutine.Stop();
    timeoutRoutine.Stop();
    if (ShopCallback callback = std::exchange(onShopEnded, {}))
        callback(isSuccess, isSuccess ? std::move(shop) : nullptr);
}

void ShopGetter::CancelRequests() {
    for (Shared<NetworkBackendRequestBase>* request : {&queuedRead, &directRead})
        if (const Shared<NetworkBackendRequestBase> held = std::exchange(*request, nullptr);
            held && held->IsRequesting())
            held->CancelTheRequest();
}

} // namespace pellinor
