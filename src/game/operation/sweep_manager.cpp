/*
 * Decides whether an act can be swept, sends the sweep to the backend and applies the answer to
 * the player's data. Sweep runs every check again through CanSweep before it builds the request,
 * and OnSweepRespond receives the reply. Each reply that arrives before Dispose raises
 * EventSweepRespondCallback once, with the data or with null. A sweep refused by the local checks
 * is only logged and raises no event.
 */
#include "game/operation/sweep_manager.h"

#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/progression_models.h"
#include "game/backend/models/response_model.h"
#include "game/backend/requests/gameplay_requests.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/modes/drill/drills_ticket_manager.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("{0}| {1}: ", "SweepManager").On(LogChannel::All);
// The backend's refusal is logged without a blank after the method, as it always has been.
constexpr Logger REFUSAL_LOG = Logger("{0}| {1}:", "SweepManager").On(LogChannel::All);

} // namespace

// The stamina and ticket managers are looked up once, here, so they must already be in
// SharedContext. Without them stamina counts as 0 and drill sweeps are refused.
SweepManager::SweepManager(GameDataManager& gameDataManager, UserDataManager& userDataManager,
                           ErrorMessageController& errorMessageController)
    : gameDataManager(&gameDataManager), userDataManager(&userDataManager),
      errorMessageController(&errorMessageController), staminaManager(SharedContext::Get<StaminaManager>()),
      drillsTicketManager(SharedContext::Get<DrillsTicketManager>()) {}

void SweepManager::Init() {
    SharedContext::Add(this);
    isDisposed = false;
}

// Pending requests are cancelled before the references go, and isDisposed stops an answer that
// still arrives. With gameDataManager null, CanSweep is false from here on, so Sweep sends
// nothing.
void SweepManager::Dispose() {
    sweepBackendRequest.Cancel();
    gameDataManager = nullptr;
    userDataManager = nullptr;
    errorMessageController = nullptr;
    staminaManager = nullptr;
    drillsTicketManager = nullptr;
    SharedContext::Remove(this);
    isDisposed = true;
}

bool SweepManager::CanSweep(const std::string& actID, GameModeEnum gameMode, int sweepCount) const {
    // The order matters: the price is looked up only for an act that is unlocked, and the mode is
    // known to be set by then.
    return IsSweepUnlockAndAvailable(actID, gameMode, sweepCount) &&
           IsCurrencyEnoughForSweep(actID, gameMode, sweepCount);
}

bool SweepManager::IsSweepUnlockAndAvailable(const std::string& actID, GameModeEnum gameMode, int sweepCount) const {
    const Shared<GameplayModeActData> act =
        gameDataManager ? gameDataManager->TryGetGameplayModeActDataByID(actID, gameMode) : nullptr;
    // gameMode is dereferenced below, so an unset mode has to be refused here.
    if (!act || !userDataManager || !gameMode)
        return false;
    const PlayerGameProgression& progression = userDataManager->UserData().GetPlayerGameProgression();
    const GameProgressionEnum kind = gameMode->GameProgression;
    if (!progression.HasPlayed(kind, actID, act->ObjectivesCountForSweep))
        return false;
    // An act without a daily limit can be swept any number of times, as far as the currency lasts.
    if (!act->DailyLimit)
        return true;
    const Shared<GameProgressionModel> played = progression.TryGetGameProgression(kind);
    // A player without a record for this progression or this act counts as having played it 0
    // times.
    const int count = played ? played->PlayedCounts.GetOr(actID, 0) : 0;
    // With a limit of 3 and 2 clears played, a count of 0 gives 2 < 3 and passes, 1 gives 3 <= 3
    // and passes, and 2 gives 4 <= 3 and fails.
    return sweepCount == 0 ? count < *act->DailyLimit : count + sweepCount <= *act->DailyLimit;
}

int SweepManager::CurrentStamina() const {
    return staminaManager ? staminaManager->CalculateCurrentStamina().CurrentStamina : 0;
}

bool SweepManager::IsCurrencyEnoughForSweep(const std::string& actID, GameModeEnum gameMode, int sweepCount) const {
    if (!gameDataManager)
        return false;
    if (gameMode == GameModeEnum::Mission) {
        const Shared<MissionModeActData> act = gameDataManager->GetMissionActDataByID(actID);
        // The whole batch must be affordable at once: 3 sweeps at 10 stamina need 30, and exactly
        // 30 is enough.
        return act && CurrentStamina() >= sweepCount * act->StaminaConsumption;
    }
    if (gameMode == GameModeEnum::AnimaHarvest) {
        const Shared<AnimaHarvestActData> act = gameDataManager->TryGetAnimaHarvestActDataByID(actID);
        return act && CurrentStamina() >= sweepCount * act->StaminaConsumption;
    }
    if (gameMode == GameModeEnum::TacticalDrill) {
        const Shared<TacticalDrillActData> act = gameDataManager->TryGetTacticalDrillActDataByID(actID);
        // Drills are paid in tickets: the act names which ticket it takes, and the amount grows
        // with the sweep count.
        return act && drillsTicketManager &&
               drillsTicketManager->HasEnoughTicket(act->DrillsTicketRequired,
                                                    sweepCount * act->DrillsTicketRequiredAmount);
    }
    LOG.Error("Unsupport game mode: {}", gameMode);
    return false;
}

void SweepManager::Sweep(const std::string& actID, GameModeEnum gameMode, Shared<SquadInfo> squad, int sweepCount) {
    // Passing this check also proves that gameMode and userDataManager are set, which the code
    // below relies on when it dereferences them.
    if (!CanSweep(actID, gameMode, sweepCount)) {
        LOG.Error("can't start sweep {} with sweep count equal {}", actID, sweepCount);
        return;
    }
    SweepModel sweep;
    sweep.ActId = actID;
    sweep.GameProgression = gameMode->GameProgression;
    sweep.Squad = std::move(squad);
    sweep.SweepCount = sweepCount;
    sweepBackendRequest.Send(MakeShared<SweepBackendRequest>(userDataManager->GetUserID(), std::move(sweep),
                                                             Bind(this, &SweepManager::OnSweepRespond)));
}

void SweepManager::OnSweepRespond(const EventResponseModel<SweepResponseModel>& response) {
    // Past this point userDataManager is still set, because only Dispose clears it.
    if (isDisposed)
        return;
    if (!response.IsNetworkSuccess) {
        LOG.Error("sweep request has failed due to {}", response.Error);
    } else if (!response.IsSuccess || !response.Data) {
        REFUSAL_LOG.Error("sweep request has failed due to {}", response.Error);
        // The player sees this message when the backend refuses the sweep or sends no data; a
        // network failure is only logged here.
        if (errorMessageController)
            errorMessageController->ShowError(ErrorCodes::Sweep::SWEEP_EXCEPTION);
    } else {
        // The player's data is updated before the event, so listeners already read the new state.
        userDataManager->UserData().UpdatePlayerFromSweepResponse(*response.Data);
        EventSweepRespondCallback(response.Data);
        return;
    }
    // Both kinds of failure end here, so a listener that waits for the answer is released either
    // way.
    EventSweepRespondCallback(nullptr);
}

} // namespace pellinor
