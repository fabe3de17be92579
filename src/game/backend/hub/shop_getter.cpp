/*
 * Fetches the shop catalogue and keeps it current through two chains of routines. A fetch runs
 * GetShopRoutine against ProcessTimeoutRoutine, and whichever finishes first goes through End,
 * which stops the other and calls the callback. StartShopGettingProcess supplies OnShopFetched as
 * that callback, which leads to TakeIn; from there scheduleRoutine waits for the refresh time,
 * swaps in the successor and later starts the next fetch. Pushes arrive through one listener held
 * from construction to disposal, and queuedRead decides whether a push belongs to a running fetch.
 */
#include "game/backend/hub/shop_getter.h"

#include "engine/core/random.h"

#include "game/backend/hub/hub_requests.h"
#include "game/backend/hub/network_signalr_controller.h"
#include "game/backend/models/shop_models.h"
#include "game/backend/network_backend_manager.h"
#include "game/backend/requests/shop_requests.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"
#include "game/foundation/waits.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger::Named("ShopGetter");

} // namespace

// Every push is decoded as the shop's own queued read decodes its answer.
ShopGetter::ShopGetter()
    : shopListener(SignalREventNames::GET_SHOP,
                   GetShopSignalRRequest::Decoder(
                       Unguarded([this](bool, Shared<ShopModel> pushed) { OnShopPushed(std::move(pushed)); }))) {
    shopListener.AddListener();
}

ShopGetter::~ShopGetter() {
    Dispose();
}

// The exchange makes a second call do nothing, which matters because the destructor calls this
// again after an explicit Dispose.
void ShopGetter::Dispose() {
    if (std::exchange(isDisposed, true))
        return;
    StopShopProcess();
    shop = nullptr;
    shopListener.RemoveListener();
}

// Hands the result to the callback and does not store it: Shop() changes through TakeIn, which is
// reached from here just when the callback is OnShopFetched. Without a verified player the
// callback is called with (false, null) before this returns.
void ShopGetter::GetShop(ShopCallback onEnded) {
    CancelRequests();
    onShopEnded = std::move(onEnded);
    const UserDataManager& users = Require<UserDataManager>();
    if (!users.VerifyPlayerData()) {
        LOG.Warning("There is no user, the shop getting process is canceled.");
        return End(false, nullptr);
    }
    const GameDataManager& gameData = Require<GameDataManager>();
    // Started before the fetch, so that a fetch that ends while being started finds the time limit
    // already running and stops it.
    timeoutRoutine.Restart(ProcessTimeoutRoutine(gameData.GetShopProcessTimeoutSec()));
    getShopRoutine.Restart(GetShopRoutine(users.GetUserID()));
}

Routine ShopGetter::GetShopRoutine(std::string playerId) {
    NetworkBackendManager& manager = Require<NetworkBackendManager>();
    // Cleared so that a push left from an earlier fetch does not satisfy the wait below.
    pushedShop = nullptr;
    if (const std::optional<std::string> connectionId = manager.SignalRController()->TryGetConnectionId()) {
        queuedRead = MakeShared<GetShopQueueBackendRequest>(
            playerId, *connectionId, Bind(this, [this](const EventResponseModel<JsonValue>& response) {
                // Success means just that the request was taken; the shop itself comes as a push.
                // queuedRead stays set, because OnShopPushed reads it as the sign that a fetch is
                // waiting.
                if (response.IsSuccess) {
                    LOG.Info("OnRequestCallback is triggered with a success result.");
                    return;
                }
                if (!response.IsNetworkSuccess)
                    LOG.Error("OnRequestCallback has failed on a network level.");
                else
                    LOG.Error("OnRequestCallback response is not success, errorCode: {}, errorMessage: {}",
                              response.ErrorCode, response.Error);
                // Let go before End, whose CancelRequests would otherwise deal with the very
                // request that is calling back. A failed queued read ends the whole fetch; the
                // direct read follows a missing connection id or a wait that ran out.
                queuedRead = nullptr;
                End(false, nullptr);
            }));
        queuedRead->RequestToBackend();
        co_await WaitUntilWithTimeout([this] { return static_cast<bool>(pushedShop); },
                                      Require<GameDataManager>().GetShopSignalRTimeoutSec());
        // From here queuedRead is null, so a push that comes during the direct read is handled as
        // one sent by the backend on its own: it ends that read, without its callback, and is
        // taken in.
        CancelRequests();
        if (pushedShop)
            co_return End(true, pushedShop);
    }
    directRead =
        MakeShared<GetShopBackendRequest>(playerId, Bind(this, [this](const EventResponseModel<ShopModel>& response) {
                                              directRead = nullptr;
                                              // A successful response without data counts as a
                                              // failure, so a callback told true gets a shop.
                                              End(response.IsSuccess && response.Data, response.Data);
                                          }));
    directRead->RequestToBackend();
}

Routine ShopGetter::ProcessTimeoutRoutine(float timeoutSec) {
    co_await WaitRealSeconds(timeoutSec);
    LOG.Error("Getting shop process has timeout after waiting for {} seconds", timeoutSec);
    End(false, nullptr);
}

// While a fetch waits for a push, the push ends the fetch; otherwise the backend has sent a new catalogue of its own
// accord, and it is taken in all the same.
void ShopGetter::OnShopPushed(Shared<ShopModel> pushed) {
    if (pushed)
        LOG.Info("Successfully decompressed and deserialized shop data.");
    // An undecodable push leaves the fetch waiting, so the direct read can still follow when the
    // wait runs out.
    if (queuedRead) {
        if (pushed)
            pushedShop = std::move(pushed);
        return;
    }
    if (!pushed) {
        LOG.Error("Fail to get shop process.");
        StopShopProcess();
        EventShopReceived(false, nullptr);
        return;
    }
    // Stops the schedule of the old catalogue, and a direct read if one is running, before TakeIn
    // sets up the new schedule.
    StopShopProcess();
    TakeIn(std::move(pushed));
}

void ShopGetter::StartShopGettingProcess() {
    LOG.Info("Start shop getting process.");
    scheduleRoutine.Stop();
    isScheduleHeld = false;
    GetShop(Bind(this, &ShopGetter::OnShopFetched));
}

void ShopGetter::StartShopProcess() {
    StopShopProcess();
    StartShopGettingProcess();
}

// Drops the callback without calling it, so whoever asked for the running fetch hears nothing
// more. EventShopReceived is not raised either.
void ShopGetter::StopShopProcess() {
    scheduleRoutine.Stop();
    isScheduleHeld = false;
    CancelRequests();
    getShopRoutine.Stop();
    timeoutRoutine.Stop();
    onShopEnded = {};
    pushedShop = nullptr;
}

// A failure schedules nothing, so the process is no longer running afterwards and a new fetch has
// to be started from outside or replaced by a push.
void ShopGetter::OnShopFetched(bool isSuccess, Shared<ShopModel> model) {
    if (!isSuccess || !model) {
        LOG.Error("Fail to get shop process.");
        EventShopReceived(false, nullptr);
        return;
    }
    TakeIn(std::move(model));
}

void ShopGetter::TakeIn(Shared<ShopModel> model) {
    shop = std::move(model);
    // Done before the event, so that handlers find the player's conditions already matching the
    // new catalogue.
    Require<UserDataManager>().UserData().UpdatePlayerShopConditionsFromGetShop(shop->PlayerShopConditions);
    LOG.Info("Successfully received shop model.");
    EventShopReceived(true, shop);
    // Set before the routine starts, because ApplyNextShopRoutine clears it when there is no
    // successor.
    isScheduleHeld = true;
    scheduleRoutine.Restart(ApplyNextShopRoutine());
}

// Returns nothing when the model has no refresh time, which MinValue marks. Affected are the
// campaigns that start or end exactly at that moment: with a refresh at 12:00, one ending at 12:00
// and one starting at 12:00 are listed, one ending at 12:01 is not. timeLeft is negative when the
// moment has passed.
std::optional<ShopGetter::RefreshInfo> ShopGetter::TryGetRefreshInfo(const ShopModel& model) {
    if (model.NextShopRefreshTime == DateTime::MinValue())
        return std::nullopt;
    RefreshInfo info{.timeLeft = model.NextShopRefreshTime - ServerNow()};
    for (const auto& [category, campaigns] : model.PlayerShopCampaignList) {
        for (const Shared<PlayerShopCampaign>& campaign : campaigns) {
            if (campaign->StartDate == model.NextShopRefreshTime || campaign->EndDate == model.NextShopRefreshTime) {
                LOG.Info("Campaign id: {} will be affected when the shop is refreshed next.", campaign->ShopCampaignId);
                info.affectedCampaignIds.push_back(campaign->ShopCampaignId);
            }
        }
    }
    return info;
}

Routine ShopGetter::ApplyNextShopRoutine() {
    if (!shop) {
        LOG.Error("currentShopModel is null. Fail to set schedule to apply next shop.");
        co_return;
    }
    const std::optional<RefreshInfo> refresh = TryGetRefreshInfo(*shop);
    if (!refresh) {
        LOG.Info("Fail to set schedule to apply next shop because unable to find closest campaign.");
        co_return;
    }
    const double seconds = refresh->timeLeft.TotalSeconds();
    LOG.Info("Next shop model will be applied in the next {} seconds.", static_cast<float>(seconds));
    // A refresh time already reached is applied without waiting.
    if (seconds > 0)
        co_await WaitRealSeconds(seconds);

    // Without a successor the player's standing must stay as it is, together with the catalogue it belongs to.
    if (!shop || !shop->Next) {
        LOG.Error("currentShopModel or currentShopModel.Next is null. Fail to ApplyNextShopModel().");
        LOG.Error("Fail to apply next shop model.");
        isScheduleHeld = false;
        EventShopReceived(false, nullptr);
        co_return;
    }
    Set<std::string> removed;
    // The ids were fixed before the wait, but the campaigns are looked up again now, since
    // UpdateShopCampaign may have replaced entries meanwhile. A campaign c1 with products p1 and
    // p2 adds three ids, and the set absorbs repeats.
    for (const std::string& campaignId : refresh->affectedCampaignIds) {
        for (const auto& [category, campaigns] : shop->PlayerShopCampaignList) {
            for (const Shared<PlayerShopCampaign>& campaign : campaigns) {
                if (campaign->ShopCampaignId != campaignId)
                    continue;
                LOG.Info("Add campaign id: {} to be removed from player shop conditions.", campaignId);
                removed.insert(campaignId);
                for (const std::string& productId : campaign->ProductIdList) {
                    LOG.Info("Add product id: {} to be removed from player shop conditions.", productId);
                    removed.insert(productId);
                }
            }
        }
    }
    LOG.Info("Removing conditions ids count: {}", removed.size());
    Require<UserDataManager>().UserData().RemovePlayerShopConditions(removed);
    shop = shop->Next;
    EventShopReceived(true, shop);
    // Reuses the slot that runs this very routine, so this has to stay the last step.
    scheduleRoutine.Restart(GetNextShopRoutine());
}

// Picks the moment of the next fetch between now and a window. With 3600 seconds left, a range
// factor of 0.5 and a bound of 600, the window is min(1800, 600) = 600 seconds. Without a refresh
// time the bound alone is the window.
Routine ShopGetter::GetNextShopRoutine() {
    const GameDataManager& gameData = Require<GameDataManager>();
    const double bound = gameData.GetNextShopMaxWaitTimeSec();
    double window = bound;
    if (const std::optional<RefreshInfo> refresh = shop ? TryGetRefreshInfo(*shop) : std::nullopt) {
        LOG.Info("Need to get the next shop before reaching timespan {}.", refresh->timeLeft.ToString());
        window = std::min(refresh->timeLeft.TotalSeconds() * gameData.GetNextShopRandomTimeRange(), bound);
    } else {
        LOG.Info("Fail to find a proper time to get next time. The system will use the default wait time which is {} "
                 "sec",
                 static_cast<float>(bound));
    }
    const float draw = Random::Range(0.0F, static_cast<float>(window));
    // A draw no longer than the estimated duration of a fetch is not waited for; the fetch starts
    // at once.
    if (draw > gameData.GetShopProcessEstimateDurationSec()) {
        LOG.Info("Will wait for {} seconds to get next shop.", draw);
        co_await WaitRealSeconds(draw);
    }
    StartShopGettingProcess();
}

// Looks in the campaign's own category and replaces the first entry with the same id. Nothing is
// added when the category or the id is absent.
void ShopGetter::ReplaceCampaign(ShopModel& model, const Shared<PlayerShopCampaign>& campaign) {
    const auto list = model.PlayerShopCampaignList.find(std::string(campaign->Category.Value()));
    if (list == model.PlayerShopCampaignList.end())
        return;
    for (Shared<PlayerShopCampaign>& entry : list->second) {
        if (entry->ShopCampaignId == campaign->ShopCampaignId) {
            entry = campaign;
            return;
        }
    }
}

void ShopGetter::UpdateShopCampaign(Shared<PlayerShopCampaign> current, Shared<PlayerShopCampaign> next) {
    if (!current || !next || !shop) {
        if (!current || !next)
            LOG.Error("Fail to update current and next shopCampaign due to missing datas");
        else
            LOG.Error("Fail to update current and next shopCampaign due to currentShopModel is missing");
        EventShopReceived(false, nullptr);
        return;
    }
    ReplaceCampaign(*shop, current);
    // The successor is patched as well, or the swap at the refresh time would bring back its older
    // version of the campaign.
    if (shop->Next)
        ReplaceCampaign(*shop->Next, next);
    EventShopReceived(true, shop);
}

// The parameter shop hides the member of that name, so the current catalogue is untouched here.
void ShopGetter::End(bool isSuccess, Shared<ShopModel> shop) {
    CancelRequests();
    getShopRoutine.Stop();
    timeoutRoutine.Stop();
    // Emptied before the call, so the callback runs once, IsGettingShop is already false inside
    // it, and it may start another fetch without having its new callback wiped.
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
