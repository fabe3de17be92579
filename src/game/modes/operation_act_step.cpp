#include "game/modes/operation_act_step.h"

#include "game/app/game_controller.h"
#include "game/backend/models/gameplay_models.h"
#include "game/data/squad/squad_manager.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/modes/operation_squad_step.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/player_prefs_game_progression.h"
#include "game/operation/sweep_manager.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"

namespace pellinor {
namespace {

constexpr char GAMEPLAY_MODE_KEY[] = "gameplayMode";

} // namespace

std::optional<std::string> OperationActStepCore::SavedActID(GameplayProgressionManager* progression,
                                                            GameplayModeEnum mode, bool isInitial) {
    if (!isInitial || !progression)
        return std::nullopt;
    const Shared<BasePlayerPrefsGameModeData> saved = progression->GetPlayerPrefsModeProgression(mode);
    return saved && saved->CurrentActID ? *saved->CurrentActID : std::string();
}

// A way back that was stored names the chapter as text; one made in this run holds the value itself.
OperationActStepCore::SavedNavigation
OperationActStepCore::ReadSaveNavigationData(const AdditionalDataContainer& additionalData) {
    SavedNavigation saved;
    if (const std::optional<std::string> mode =
            additionalData.TryGetAdditionalDataValue<std::string>(GAMEPLAY_MODE_KEY))
        saved.Mode = GameplayModeEnum::FromString(*mode);
    else if (const auto gameplayMode = additionalData.TryGetAdditionalDataValue<GameplayModeEnum>(GAMEPLAY_MODE_KEY))
        saved.Mode = *gameplayMode;
    saved.ActID = additionalData.TryGetAdditionalDataValue<std::string>(OperationSquadStepCore::ACT_ID_KEY);
    return saved;
}

bool OperationActStepCore::IsForceUnlocked(pellinor::GameController* gameController) {
    return gameController && gameController->GetGameTestingController() &&
           gameController->GetGameTestingController()->IsForceUnlockGameplay();
}

void OperationActStepCore::ShowLockedActPopup(ConfirmPopupVisualizer* popup) {
    if (popup)
        popup->ShowConfirmPopup(PopupTypeEnum::Confirm,
                                {.descriptionKey = std::string(LOCKED_ACT_MESSAGE), .isHideCancelButton = true});
}

void OperationActStepCore::SaveCurrentAct(GameplayProgressionManager* progression, GameplayModeEnum mode,
                                          const std::string& actId) {
    if (!progression)
        return;
    Shared<BasePlayerPrefsGameModeData> saved = progression->GetPlayerPrefsModeProgression(mode);
    if (!saved)
        saved = MakeShared<BasePlayerPrefsGameModeData>();
    saved->CurrentActID = actId;
    progression->SavePlayerPrefsModeProgression(mode, saved);
}

bool OperationActStepCore::SendSweep(const Sweep& sweep, const std::string& actId, GameModeEnum mode, int count) {
    pellinor::GameController* gameController = sweep.GameController;
    const Shared<SquadInfo> squad = gameController && gameController->GetSquadManager()
                                        ? gameController->GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main)
                                        : nullptr;
    if (!squad || !sweep.Sweeps)
        return false;
    if (sweep.Loading)
        sweep.Loading->EnableLoadingCircleScreen();
    sweep.Sweeps->Sweep(actId, mode, squad, count);
    return true;
}

// A refusal has been shown by the sweep service; the count stays and another sweep may be sent.
bool OperationActStepCore::ShowSweepRewards(const Sweep& sweep, const Shared<SweepResponseModel>& response,
                                            const std::string& actId, int count) {
    if (sweep.Loading)
        sweep.Loading->DisableLoadingCircleScreen();
    if (!response || response->Rewards.empty() || !sweep.RewardPopup)
        return false;
    sweep.RewardPopup->ShowRewards(response->Rewards, true);
    if (sweep.GameController && sweep.GameController->GetPelAnalyticsHandler())
        sweep.GameController->GetPelAnalyticsHandler()->SendOperationsGameplaySweep(actId, count, false);
    return true;
}

bool ActSweep::Decrease() {
    if (count <= MINIMUM_COUNT)
        return false;
    --count;
    return true;
}

bool ActSweep::Increase(const std::function<bool(int count)>& allows) {
    if (!allows(count + 1))
        return false;
    ++count;
    return true;
}

void ActSweep::Send(const OperationActStepCore::Sweep& services, const std::string& actId,
                    const std::function<void()>& onShortOfCurrency, const std::function<void()>& beforeSend) {
    if (isSweeping || !services.Sweeps)
        return;
    if (!services.Sweeps->IsCurrencyEnoughForSweep(actId, mode, count)) {
        onShortOfCurrency();
        return;
    }
    beforeSend();
    isSweeping = OperationActStepCore::SendSweep(services, actId, mode, count);
}

bool ActSweep::OnResponse(const OperationActStepCore::Sweep& services, const Shared<SweepResponseModel>& response,
                          const std::string* actId) {
    if (!isSweeping)
        return false;
    isSweeping = actId && OperationActStepCore::ShowSweepRewards(services, response, *actId, count);
    return true;
}

bool ActSweep::OnRewardPopupClosed() {
    if (!isSweeping)
        return false;
    isSweeping = false;
    return true;
}

} // namespace pellinor
