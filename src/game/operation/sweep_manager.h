#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/backend/request_group.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class DrillsTicketManager;
class ErrorMessageController;
class GameDataManager;
class StaminaManager;
class UserDataManager;
struct SquadInfo;
struct SweepResponseModel;
template <class T>
struct EventResponseModel;

/// Clears an act again without a battle, several times at once: it decides whether the act can be swept that often
/// (cleared well enough, within its daily limit, affordable), sends the sweep and applies the answer. It serves the
/// expedition, the tactical drill and anima harvest; the gauntlet has no sweep.
class SweepManager : public Object {
public:
    /// Once per answer: the reply, or nothing when the sweep failed.
    Event<Shared<SweepResponseModel>> EventSweepRespondCallback;

    SweepManager(GameDataManager& gameDataManager, UserDataManager& userDataManager,
                 ErrorMessageController& errorMessageController);
    void Init();
    void Dispose();

    bool CanSweep(const std::string& actID, GameModeEnum gameMode, int sweepCount) const;
    /// A count of 0 asks whether any clear is left today.
    bool IsSweepUnlockAndAvailable(const std::string& actID, GameModeEnum gameMode, int sweepCount) const;
    bool IsCurrencyEnoughForSweep(const std::string& actID, GameModeEnum gameMode, int sweepCount) const;
    /// Sends every sweep that can be had, also while another is in flight: the screens block their button.
    void Sweep(const std::string& actID, GameModeEnum gameMode, Shared<SquadInfo> squad, int sweepCount);

private:
    int CurrentStamina() const;
    void OnSweepRespond(const EventResponseModel<SweepResponseModel>& response);

    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<ErrorMessageController> errorMessageController;
    Ref<StaminaManager> staminaManager;
    Ref<DrillsTicketManager> drillsTicketManager;
    RequestGroup sweepBackendRequest;
    bool isDisposed = false;
};

} // namespace pellinor
