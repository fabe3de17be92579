#pragma once

#include "game/backend/hub/signalr_listener.h"
#include "game/backend/models/response_model.h"
#include "game/backend/request_group.h"

namespace pellinor {

struct ShopModel;

/// Reads the whole shop: pushed over the hub when there is a connection, else, or when no push comes in time, by a
/// direct read. The whole fetch has a limit of its own.
class ShopGetter : public Object {
public:
    using ShopCallback = Callback<bool, Shared<ShopModel>>;

    ShopGetter();
    ~ShopGetter() override;

    /// A fetch already running is abandoned without its callback.
    void GetShop(ShopCallback onEnded);
    bool IsGettingShop() const { return static_cast<bool>(onShopEnded); }
    void Dispose();

private:
    Routine GetShopRoutine(std::string playerId);
    Routine ProcessTimeoutRoutine(float timeoutSec);
    void OnShopPushed(Shared<ShopModel> shop);
    void End(bool isSuccess, Shared<ShopModel> shop);
    void CancelRequests();

    SignalRModelListener<ShopModel> shopListener;
    ShopCallback onShopEnded;
    Shared<ShopModel> pushedShop;
    Shared<NetworkBackendRequestBase> queuedRead;
    Shared<NetworkBackendRequestBase> directRead;
    RoutineSlot getShopRoutine;
    RoutineSlot timeoutRoutine;
};

} // namespace pellinor
