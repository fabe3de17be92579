/*
 * Reads the tickets of one family from the user data, prices refills and runs the refill request,
 * with the differences between families supplied by `Traits`. `Init` registers the service and
 * waits for a sign-in, which then attaches the listener for ticket updates. A refill goes from
 * `Refill` through `TryGetRefillInfo` to the request slot; the reply arrives in
 * `OnRefillResponded`, which lets `ApplyRefill` write it to the user data and raises
 * `EventTicketRefilled`. After `Dispose` the managers are gone and lookups give null or 0.
 */
#pragma once

#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/response_model.h"
#include "game/backend/request_slot.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_possessions.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

/// What buying a number of further refills of one ticket kind costs and yields.
struct TicketRefillInfo {
    std::string TicketID;
    // One total per currency, since the steps of a refill may be priced in different ones.
    Map<CurrencyId, int> RefillCost;
    int RefillAmount = 0;
    bool HasEnoughCurrency = true;
};

/// Walks the refill steps from the player's `RefillNumber`. Empty when more steps are asked for than are left.
[[nodiscard]] std::optional<TicketRefillInfo> SumTicketRefillSteps(const PlayerTicketModel& model,
                                                                   const BaseTicketData& data, int refillCount,
                                                                   const PlayerWallet& wallet);

/// The service over one family of entry tickets: the counts that the player data holds, the price of refills along the
/// game data's steps, and the one refill request. The arena and the drills each have one; `Traits` names the kinds,
/// records, request and texts of a family.
template <class Traits>
class TicketManager : public Object {
public:
    using Kind = typename Traits::Kind;
    using Model = typename Traits::Model;
    using Reply = typename Traits::Reply;

    /// The kind and the tickets gained, or (none, -1) when the refill failed.
    Event<Kind, int> EventTicketRefilled;
    // Relays the update event that `Traits::Updated` picks from the user data. It carries no kind,
    // so listeners have to read the counts again.
    Event<> EventTicketUpdated;

    void Init() {
        SharedContext::Add(static_cast<typename Traits::Manager*>(this));
        // Both managers are looked up once, so they must be in `SharedContext` before `Init` runs.
        userDataManager = SharedContext::Get<UserDataManager>();
        gameDataManager = SharedContext::Get<GameDataManager>();
        isDisposed = false;
        if (userDataManager)
            subscriptions.Add(userDataManager->EventUserSignedIn, this, &TicketManager::OnUserSignedIn);
    }

    void Dispose() {
        SharedContext::Remove(static_cast<typename Traits::Manager*>(this));
        refillRequest.Cancel();
        subscriptions.Clear();
        ticketSubscription.Clear();
        // Makes `OnRefillResponded` return early should a reply still be delivered.
        isDisposed = true;
        userDataManager = nullptr;
        gameDataManager = nullptr;
    }

    [[nodiscard]] Shared<Model> TryGetModelByType(Kind kind) const {
        return userDataManager ? Traits::Find(userDataManager->UserData(), kind) : nullptr;
    }
    bool HasEnoughTicket(Kind kind, int requiredAmount) const {
        const Shared<Model> model = TryGetModelByType(kind);
        // A kind without a model fails even for a required amount of 0, whereas `GetCurrentTicket`
        // reports it as 0.
        return model && model->Current >= requiredAmount;
    }
    int GetCurrentTicket(Kind kind) const {
        const Shared<Model> model = TryGetModelByType(kind);
        return model ? model->Current : 0;
    }

    [[nodiscard]] std::optional<TicketRefillInfo> TryGetRefillInfo(Kind kind, int refillCount) const {
        const Shared<Model> model = TryGetModelByType(kind);
        if (!model) {
            LOG.Error("{}: user data doesn't contain {} model of : {}", Traits::INFO_METHOD, Traits::NAME, kind);
            return std::nullopt;
        }
        const auto data = gameDataManager ? Traits::Data(*gameDataManager, kind) : nullptr;
        if (!data) {
            LOG.Error("{}: game data doesn't contain {} data of : {}", Traits::INFO_METHOD, Traits::NAME, kind);
            return std::nullopt;
        }
        // `userDataManager` is set here: without it `TryGetModelByType` gives null, and that case
        // has returned above.
        std::optional<TicketRefillInfo> info =
            SumTicketRefillSteps(*model, *data, refillCount, userDataManager->UserData().GetPlayerWallet());
        if (!info)
            LOG.Error("{}: can't get {} refill cost with refill count equal {}", Traits::INFO_METHOD, Traits::NAME,
                      refillCount);
        return info;
    }

    /// Sends nothing while a refill is in flight, or when the refill cannot be had or paid for.
    void Refill(Kind kind, int refillCount) {
        // One request at a time for the whole family, not per kind, as `refillingKind` can
        // remember just one.
        if (refillRequest.IsRequesting())
            return;
        const std::optional<TicketRefillInfo> info = TryGetRefillInfo(kind, refillCount);
        if (!info) {
            LOG.Error("{}: can't refill {} due to can't get {} with refill count equal {}", Traits::REFILL_METHOD,
                      Traits::NAME, Traits::INFO_NAME, refillCount);
            return;
        }
        // An unaffordable refill still has its price filled in, so callers of `TryGetRefillInfo`
        // can read it; it is stopped here, before sending.
        if (!info->HasEnoughCurrency) {
            LOG.Error("{}: can't refill {} due to insufficient currency", Traits::REFILL_METHOD, Traits::NAME);
            return;
        }
        refillingKind = kind;
        refillRequest.Send<typename Traits::Request>(userDataManager->GetUserID(), info->TicketID, refillCount,
                                                     Bind(this, &TicketManager::OnRefillResponded));
    }

protected:
    static constexpr Logger LOG{"{0}| ", Traits::CLASS_NAME};

    Ref<UserDataManager> userDataManager;

private:
    void OnUserSignedIn() {
        // Cleared first, so that a second sign-in does not leave two listeners that raise
        // `EventTicketUpdated` twice per change.
        ticketSubscription.Clear();
        if (userDataManager)
            ticketSubscription.Add(Traits::Updated(userDataManager->UserData()), this, &TicketManager::OnTicketUpdated);
    }
    void OnTicketUpdated() { EventTicketUpdated(); }

    void OnRefillResponded(const EventResponseModel<Reply>& response) {
        // Taken and reset ahead of the early returns, so that no outcome leaves an old kind
        // behind.
        const Kind kind = std::exchange(refillingKind, Kind());
        if (isDisposed)
            return;
        // A network failure is just logged, while a refused or empty reply also shows an error
        // message. Both end in the failure event at the bottom.
        if (!response.IsNetworkSuccess) {
            LOG.Error("{}: refill {} request has failed due to {}", Traits::RESPOND_METHOD, Traits::NAME,
                      response.Error);
        } else if (!response.IsSuccess || !response.Data) {
            LOG.Error("{}:refill {} request has failed due to {}", Traits::RESPOND_METHOD, Traits::NAME,
                      response.Error);
            // The error messages are made after the ticket services, so they are looked up when needed.
            if (const Ref<ErrorMessageController> errors = SharedContext::Get<ErrorMessageController>())
                errors->ShowError(Traits::REFILL_ERROR);
        } else if (const std::optional<int> gained = ApplyRefill(kind, *response.Data)) {
            EventTicketRefilled(kind, *gained);
            return;
        }
        EventTicketRefilled(Kind(), -1);
    }

    // Both lookups come before `Apply`, so a reply that lacks the kind leaves the user data as it
    // was.
    std::optional<int> ApplyRefill(Kind kind, const Reply& reply) {
        const Shared<Model> refilled = Traits::Tickets(reply).GetOr(kind);
        if (!refilled) {
            LOG.Error("{}: No refilling {} type {} in the response model", Traits::RESPOND_METHOD, Traits::NAME, kind);
            return std::nullopt;
        }
        const Shared<Model> current = TryGetModelByType(kind);
        if (!current) {
            LOG.Error("{}: No {} type {} in current user data", Traits::RESPOND_METHOD, Traits::NAME, kind);
            return std::nullopt;
        }
        // Taken before `Apply`, which may update the very record that `current` points to. With 3
        // tickets held and 8 in the reply, 5 were gained.
        const int gained = refilled->Current - current->Current;
        Traits::Apply(userDataManager->UserData(), reply);
        return gained;
    }

    Ref<GameDataManager> gameDataManager;
    RequestSlot refillRequest;
    Kind refillingKind;
    Subscriptions subscriptions;
    Subscriptions ticketSubscription;
    bool isDisposed = false;
};

} // namespace pellinor
