#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/backend/request_group.h"

namespace pellinor {

class ErrorMessageController;
class GameDataManager;
class UserDataManager;
template <class T>
struct EventResponseModel;
struct StaminaRefillResponseModel;

/// The stamina at one moment.
struct StaminaInfo {
    int CurrentStamina = 0;
    int CurrentIntervalTimeInSeconds = 0; // spent in the running cycle
    int ReplenishedTimeInSeconds = 0;     // to the next point
    int FullyReplenishedTimeInSeconds = 0;
    float ReplenishedTimeInSecondsFloat = 0;
};

/// The price of a refill, and what it buys.
struct StaminaRefillInfo {
    Map<CurrencyId, int> RefillCost;
    int RefillAmount = 0;
    bool HasEnoughCurrency = true;
    int RefillNumber = 0; // rungs used before this refill
};

/// Regenerates the backend's stamina by the server's clock, and buys more along the refill ladder.
class StaminaManager : public Object {
public:
    static constexpr int REFILL_FAILED = -1;

    Event<const StaminaInfo&> EventStaminaIntervalUpdated;
    /// A point has been reached. It carries the stamina alone.
    Event<const StaminaInfo&> EventStaminaUpdated;
    /// The backend has sent new figures.
    Event<> EventStaminaDataUpdated;
    /// Carries the stamina gained, or `REFILL_FAILED`.
    Event<int> EventStaminaRefillRespond;

    void Init();
    void Dispose();

    /// Stamina at or above the cap stays as it is.
    StaminaInfo CalculateCurrentStamina() const;
    void StartStaminaUpdateRoutine();
    void StopStaminaUpdateRoutine() { updateRoutine.Stop(); }

    int GetCurrentStaminaRefillCount() const;
    /// With every rung used, it gives the first rung's price for the screens to show.
    [[nodiscard]] std::optional<StaminaRefillInfo> TryGetStaminaRefillInfo(int refillCount) const;
    /// Does nothing while a refill is in flight.
    void RefillStamina(int refillCount);

private:
    void OnUserSignedIn();
    void OnPlayerStaminaDataUpdated();
    void OnStaminaRefillResponsed(const EventResponseModel<StaminaRefillResponseModel>& response);
    Routine StaminaUpdateRoutine();

    Ref<UserDataManager> userDataManager;
    Ref<GameDataManager> gameDataManager;
    RequestGroup refillRequest;
    RoutineSlot updateRoutine;
    Subscriptions subscriptions;
};

} // namespace pellinor
