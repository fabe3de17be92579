/*
 * Turns the stamina figures last sent by the backend into a live value, reports its growth through
 * events, and prices and sends refills. The flow starts at sign-in, when the manager begins to
 * listen to the player's stamina part; an update of that part restarts a routine that sleeps from
 * one recovery point to the next. Nothing is counted up in memory: the routine and the refill
 * reply both ask CalculateCurrentStamina, which works from the last stamp and the server's clock.
 * Init must run before the rest, since it fetches the two managers that nearly every method reads.
 */
#include "game/data/player/stamina_manager.h"

#include "game/backend/errors/error_message_controller.h"
#include "game/backend/requests/item_requests.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"

#include <cmath>

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| {1}: ", "StaminaManager");
/// A refill that the server refuses is logged with no blank after the method's name.
constexpr Logger REFUSAL_LOG("{0}| {1}:", "StaminaManager");

} // namespace

// UserDataManager must already be in SharedContext, because its sign-in event is used at once. The
// stamina part is subscribed to later, in OnUserSignedIn.
void StaminaManager::Init() {
    userDataManager = SharedContext::Get<UserDataManager>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    SharedContext::Add(this);
    subscriptions.Add(userDataManager->EventUserSignedIn, this, &StaminaManager::OnUserSignedIn);
}

// The order matters. The subscriptions go first, so that no late update can start the routine
// again after it is stopped, and the pointers are cleared only once the request and the routine
// that use them have been ended.
void StaminaManager::Dispose() {
    subscriptions.Clear();
    refillRequest.Cancel();
    StopStaminaUpdateRoutine();
    userDataManager = nullptr;
    gameDataManager = nullptr;
    SharedContext::Remove(this);
}

void StaminaManager::OnUserSignedIn() {
    subscriptions.Add(userDataManager->UserData().GetPlayerStamina().EventPlayerStaminaDataUpdated, this,
                      &StaminaManager::OnPlayerStaminaDataUpdated);
}

void StaminaManager::OnPlayerStaminaDataUpdated() {
    // New figures move the start of the recovery cycle, while a running routine still sleeps
    // towards the old one. A routine that ended at the cap also needs this restart once stamina
    // has been spent.
    StartStaminaUpdateRoutine();
    EventStaminaDataUpdated();
}

// Adds one point for each full cycle since the stamp. With 10 points stored, a cap of 100, a cycle
// of 300 seconds and 750 seconds elapsed, two cycles are complete: the result is 12 points, 150
// seconds into the cycle, 150 to the next point and 300 * 88 - 150 = 26250 to the cap. Without a
// stamp, at or above the cap, or with a cycle of zero or less, the stored value comes back with
// all times at zero.
StaminaInfo StaminaManager::CalculateCurrentStamina() const {
    const PlayerStamina& stamina = userDataManager->UserData().GetPlayerStamina();
    const int last = stamina.LastUpdatedStamina();
    if (!stamina.LastUpdatedAt())
        return {last};
    const StaminaConfig& config = *gameDataManager->GetStaminaConfig();
    const int cycle = config.RecoveryCycleInSeconds;
    if (last >= config.MaxStamina || cycle <= 0)
        return {last};

    // The client's clock counts whole seconds, so a fresh stamp can lie slightly ahead of it.
    const double elapsed = std::max((ServerNow() - *stamina.LastUpdatedAt()).TotalSeconds(), 0.0);
    const double intoCycle = std::fmod(elapsed, cycle);
    // The clamp holds recovery at the cap however long the player was away. Stored values above
    // the cap never get here, as they have returned earlier.
    const int current = ToInt(Clamp(last + std::floor(elapsed / cycle), 0, config.MaxStamina));
    // The cast to float can round a remainder just below the cycle up to it: 299.999999 becomes
    // 300. The interval can therefore equal the whole cycle, which StaminaUpdateRoutine allows
    // for.
    const int interval = ToInt(static_cast<float>(intoCycle));
    return {
        .CurrentStamina = current,
        .CurrentIntervalTimeInSeconds = interval,
        .ReplenishedTimeInSeconds = cycle - interval,
        .FullyReplenishedTimeInSeconds =
            current == config.MaxStamina ? 0 : cycle * (config.MaxStamina - current) - interval,
        .ReplenishedTimeInSecondsFloat = static_cast<float>(cycle - intoCycle),
    };
}

void StaminaManager::StartStaminaUpdateRoutine() {
    updateRoutine.Restart(StaminaUpdateRoutine());
}

// Wakes about once per cycle, not once per second. From 12 points and 150 seconds into a cycle of
// 300, it sleeps 150 seconds, then finds 13 points and raises both events. The loop tests the
// previous pass's value, so reaching the cap is still announced before the routine ends.
Routine StaminaManager::StaminaUpdateRoutine() {
    // This copy supplies the cap and cycle for the routine's whole life, whereas each calculation
    // asks gameDataManager for the config again.
    const Shared<StaminaConfig> config = gameDataManager->GetStaminaConfig();
    StaminaInfo last = CalculateCurrentStamina();
    // At the cap there is nothing to tell until new figures restart the routine.
    while (last.CurrentStamina < config->MaxStamina) {
        const StaminaInfo info = CalculateCurrentStamina();
        const int interval = info.CurrentIntervalTimeInSeconds;
        if (interval != last.CurrentIntervalTimeInSeconds)
            EventStaminaIntervalUpdated(info);
        // A wake-up may land on the boundary (interval 0), be rounded onto it (interval equal to
        // the cycle) or come late. One second late gives interval 1, and then only the changed
        // stamina shows that a point was reached.
        if (interval == 0 || interval >= config->RecoveryCycleInSeconds || info.CurrentStamina != last.CurrentStamina)
            EventStaminaUpdated({info.CurrentStamina});
        last = info;
        co_await WaitSeconds(info.ReplenishedTimeInSecondsFloat);
    }
}

int StaminaManager::GetCurrentStaminaRefillCount() const {
    return userDataManager ? userDataManager->UserData().GetPlayerStamina().RefillNumber() : 0;
}

// Adds up the next refillCount rungs, starting after those already used. On a ladder of five with
// two used, a count of 2 prices the rungs at indexes 2 and 3, while a count of 4 would need six
// rungs and gives nullopt.
std::optional<StaminaRefillInfo> StaminaManager::TryGetStaminaRefillInfo(int refillCount) const {
    const Shared<StaminaConfig> config = gameDataManager->GetStaminaConfig();
    if (!config) {
        LOG.Error("can't create StaminaRefillInfo due to missing stamina config");
        return std::nullopt;
    }
    const auto steps = config->RefillSteps.Values();
    if (steps.empty()) {
        LOG.Error("can't create StaminaRefillInfo due to max refill number is zero");
        return std::nullopt;
    }
    const int used = GetCurrentStaminaRefillCount();
    // This case comes before the limit check, which would otherwise turn down any positive count.
    // Neither refillCount nor the wallet plays a part in it.
    if (used == Count(steps))
        return StaminaRefillInfo{
            {{steps[0]->RefillCurrency, steps[0]->RefillCost}}, steps[0]->RefillAmount, true, used};
    if (used + refillCount > Count(steps)) {
        LOG.Error("can't create StaminaRefillInfo due to exceed refill limit with refill count equal {}", refillCount);
        return std::nullopt;
    }

    const PlayerWallet& wallet = userDataManager->UserData().GetPlayerWallet();
    StaminaRefillInfo info{.RefillNumber = used};
    for (int rung = used; rung < used + refillCount; ++rung) {
        const RefillStepModel& step = *steps.at(rung);
        // The wallet is tested against the running total per currency. If two rungs cost 50 and
        // 100 of the same currency, the second test asks for 150, so a player holding 120 is short
        // even though either rung alone is affordable.
        const int total = info.RefillCost[step.RefillCurrency] += step.RefillCost;
        info.RefillAmount += step.RefillAmount;
        info.HasEnoughCurrency &= wallet.HasEnoughCurrency(total, step.RefillCurrency);
    }
    return info;
}

// A refill turned down here is only logged. EventStaminaRefillRespond is raised from the reply
// handler, so a caller must not wait for it after a local refusal.
void StaminaManager::RefillStamina(int refillCount) {
    const std::optional<StaminaRefillInfo> price = TryGetStaminaRefillInfo(refillCount);
    if (!price)
        LOG.Error("can't refill stamina due to can't get staminaRefillInfo with refill count equal {}", refillCount);
    else if (!price->HasEnoughCurrency)
        LOG.Error("can't refill stamina due to insufficient currency");
    else if (!refillRequest.IsRequesting())
        refillRequest.Send(MakeShared<StaminaRefillBackendRequest>(
            userDataManager->GetUserID(), refillCount, Bind(this, &StaminaManager::OnStaminaRefillResponsed)));
}

void StaminaManager::OnStaminaRefillResponsed(const EventResponseModel<StaminaRefillResponseModel>& response) {
    if (!response.IsSuccess) {
        (response.IsNetworkSuccess ? REFUSAL_LOG : LOG)
            .Error("refill stamina request has failed due to {}", response.Error);
        // The error messages are registered after this manager, so they are looked up when needed.
        const auto errorMessageController = SharedContext::Get<ErrorMessageController>();
        // The message is shown only when the server answered and refused. A failed connection is
        // logged and reported as REFILL_FAILED without it.
        if (response.IsNetworkSuccess && errorMessageController)
            errorMessageController->ShowError(ErrorCodes::Stamina::STAMINA_REFILL_EXCEPTION);
        EventStaminaRefillRespond(REFILL_FAILED);
        return;
    }
    const StaminaRefillResponseModel& reply = *response.Data;
    // Must be taken before the update below, because the calculation reads the figures that the
    // update replaces. With 12 before, 100 in the reply and an excess of 8, the event reports 96
    // gained.
    const int before = CalculateCurrentStamina().CurrentStamina;
    userDataManager->UserData().UpdatePlayerFromStaminaRefillResponse(reply);
    // A reply without its stamina leaves the figures as they were, so nothing but the excess counts as gained.
    const int after = reply.Stamina ? reply.Stamina->Current : before;
    EventStaminaRefillRespond(after + reply.ExceedStaminaAmount - before);
}

} // namespace pellinor
