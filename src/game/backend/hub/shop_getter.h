#pragma once

#include "game/backend/hub/signalr_listener.h"
#include "game/backend/models/response_model.h"
#include "game/backend/request_group.h"

namespace pellinor {

struct PlayerShopCampaign;
struct ShopModel;

/// Reads the whole shop: pushed over the hub when there is a connection, else, or when no push comes in time, by a
/// direct read. The whole fetch has a limit of its own.
///
/// It also keeps the catalogue current: it swaps in the next catalogue when its refresh time comes, and fetches again
/// at a random moment before the following refresh, so that a catalogue with its successor is always at hand. A
/// catalogue that the backend pushes at any other time is taken in as a fetched one.
class ShopGetter : public Object {
public:
    using ShopCallback = Callback<bool, Shared<ShopModel>>;

    /// Raised with the current catalogue whenever one is taken in, swapped in or patched, and with (false, null)
    /// whenever a fetch or a swap fails.
    Event<bool, Shared<ShopModel>> EventShopReceived;

    ShopGetter();
    ~ShopGetter() override;

    /// A fetch already running is abandoned without its callback.
    void GetShop(ShopCallback onEnded);
    bool IsGettingShop() const { return static_cast<bool>(onShopEnded); }
    void Dispose();

    /// Null until the first fetch succeeds. A failed fetch keeps the previous one.
    const Shared<ShopModel>& Shop() const { return shop; }
    /// While a fetch runs, or the catalogue waits for its swap or its next fetch. A catalogue without a refresh time
    /// keeps the process held, so that it is not fetched again until asked.
    bool IsProcessRunning() const { return IsGettingShop() || isScheduleHeld; }
    void StartShopGettingProcess();
    void StartShopProcess();
    /// The current catalogue stays.
    void StopShopProcess();
    /// Patches one campaign, refreshed by the player, in the current catalogue and in its successor.
    void UpdateShopCampaign(Shared<PlayerShopCampaign> current, Shared<PlayerShopCampaign> next);

private:
    struct RefreshInfo {
        TimeSpan timeLeft;
        std::vector<std::string> affectedCampaignIds;
    };
    [[nodiscard]] static std::optional<RefreshInfo> TryGetRefreshInfo(const ShopModel& model);
    static void ReplaceCampaign(ShopModel& model, const Shared<PlayerShopCampaign>& campaign);
    void OnShopFetched(bool isSuccess, Shared<ShopModel> model);
    void TakeIn(Shared<ShopModel> model);
    Routine ApplyNextShopRoutine();
    Routine GetNextShopRoutine();

    Routine GetShopRoutine(std::string playerId);
    Routine ProcessTimeoutRoutine(float timeoutSec);
    void OnShopPushed(Shared<ShopModel> shop);
    void End(bool isSuccess, Shared<ShopModel> shop);
    void CancelRequests();

    SignalRStringHandler shopListener;
    ShopCallback onShopEnded;
    Shared<ShopModel> pushedShop;
    Shared<NetworkBackendRequestBase> queuedRead;
    Shared<NetworkBackendRequestBase> directRead;
    RoutineSlot getShopRoutine;
    RoutineSlot timeoutRoutine;
    Shared<ShopModel> shop;
    RoutineSlot scheduleRoutine;
    bool isScheduleHeld = false;
    bool isDisposed = false;
};

} // namespace pellinor
