// The widgets that the headquarters share with the lobby: the counters, the player's strip and the two task nodes,
// and where a press on them leads.

#include "game/backend/enums/currency_id.h"
#include "game/backend/models/tasks_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/profile_data.h"
#include "game/data/records/progression_data.h"
#include "game/data/records/task_data.h"
#include "game/exploration/states/exploration_state.h"
#include "game/exploration/visualizers/exploration_visualizer.h"
#include "game/tasks/special_event_state_model.h"
#include "game/tasks/tasks_helper.h"
#include "game/ui/header/header_bar_handler.h"
#include "game/ui/purchase/stamina_currency_purchase_handler.h"

namespace pellinor {
// Fills the profile strip and both task nodes in one pass. The currency counters are not part of
// it; they are refreshed through UpdateCurrencyBar.
void ExplorationState::PopulateExplorationPanel() {
    explorationVisualizer->HideEventDecorations();
    UpdatePlayerProfilePanelComponents();
    UpdateRecurringTaskComponent();
    UpdateSpecialEventTaskComponent();
}

void ExplorationState::UpdateCurrencyBar() {
    PlayerWallet& wallet = userDataManager->UserData().GetPlayerWallet();
    explorationVisualizer->UpdateCurrenciesData();
    // Without a stamina manager the counter shows 0 rather than failing, while the two wallet
    // currencies below are still filled in.
    explorationVisualizer->SetStaminaText(staminaManager ? staminaManager->CalculateCurrentStamina().CurrentStamina
                                                         : 0);
    explorationVisualizer->SetSoftCurrencyText(wallet.GetPlayerCurrency(CurrencyId::SoftCurrency));
    explorationVisualizer->SetHardCurrencyText(wallet.GetPlayerCurrency(CurrencyId::HardCurrency));
}

void ExplorationState::OnApplicationFocus(bool hasFocus) {
    // Focus can change while there is no visualizer or panel to draw on, so both are tested, the
    // pointer first because the second test goes through it. Losing focus changes nothing.
    if (hasFocus && explorationVisualizer && explorationVisualizer->HasUIPanel())
        UpdateCurrencyBar();
}

// Recalculates the amount and plays the gain effect, whereas OnStaminaUpdated prints the amount it
// is given with no effect.
void ExplorationState::OnStaminaDataUpdated() {
    explorationVisualizer->SetStaminaText(staminaManager->CalculateCurrentStamina().CurrentStamina);
    explorationVisualizer->ShowStaminaCurrencyGainEffect();
}

void ExplorationState::OnStaminaUpdated(const StaminaInfo& info) {
    explorationVisualizer->SetStaminaText(info.CurrentStamina);
}

void ExplorationState::OnPlayerWalletUpdated() {
    if (!explorationVisualizer || !explorationVisualizer->HasUIPanel())
        return;
    PlayerWallet& wallet = userDataManager->UserData().GetPlayerWallet();
    explorationVisualizer->SetSoftCurrencyText(wallet.GetPlayerCurrency(CurrencyId::SoftCurrency));
    explorationVisualizer->SetHardCurrencyText(wallet.GetPlayerCurrency(CurrencyId::HardCurrency));
}

void ExplorationState::UpdatePlayerProfilePanelComponents() {
    PlayerData& player = userDataManager->UserData().GetPlayerData();
    const GameDataManager::PlayerLevelProgress level = gameDataManager->GetPlayerLevel(userDataManager->GetUserXP());
    explorationVisualizer->SetNameText(player.Name());
    explorationVisualizer->SetMasterLevelText(std::to_string(level.Level));
    explorationVisualizer->SetPlayerCodeText(player.Code());
    // At the top level there is no further threshold to measure against, so the bar is simply full
    // and the level record is not looked up.
    if (level.IsReachMaxLevel) {
        explorationVisualizer->SetSliderValue(1);
    } else if (const Shared<PlayerXPData>* levelData = gameDataManager->GetPlayerXPData().TryGet(level.Level)) {
        // Totals are cumulative, so the level's own starting total is subtracted from both. With
        // 350 XP, a level starting at 300 and the next at 500, current is 50, needed is 200 and
        // the bar stands at 0.25.
        const float current = static_cast<float>(player.XP() - (*levelData)->CumulativeXPRequired);
        const float needed = static_cast<float>(level.NextLevelXPRequired - (*levelData)->CumulativeXPRequired);
        explorationVisualizer->SetXPDetailText(current, needed);
        // A level whose threshold equals the next one gives needed 0; the bar is then shown full
        // instead of dividing by zero.
        explorationVisualizer->SetSliderValue(needed > 0 ? current / needed : 1);
    } else {
        LogError(fmt::format("{}|{}: Player XP data for level:{} does not exist", ClassName(),
                             "UpdatePlayerProfilePanelComponents", level.Level));
        // With no record for the level the bar is emptied, but the name, level and code set above
        // stay, and the avatar is still handled below.
        explorationVisualizer->SetSliderValue(0);
    }
    // The avatar is set whatever the experience showed, also at the top level.
    const std::string avatarId = userDataManager->UserData().GetPlayerProfile().AvatarId();
    if (const Shared<ProfileData> avatar = gameDataManager->TryGetAvatarData(avatarId))
        explorationVisualizer->SetProfileIcon(avatar->IconAtlas, avatar->IconName);
    else
        LogError(fmt::format("{}|{}: Unable to find avatar data for {}.", ClassName(),
                             "UpdatePlayerProfilePanelComponents", avatarId));
}

// Picks one thing for the node to show, in a fixed order: a claimable daily reward, a claimable
// weekly one, an unfinished daily task, an unfinished weekly one, and otherwise nothing. The
// result is kept in the fields that OnRecurringTaskNodeClicked reads.
void ExplorationState::UpdateRecurringTaskComponent() {
    const auto& tasks = userDataManager->UserData().GetPlayerTasks().Tasks();
    const Shared<TasksEventModel> daily = tasks.GetOr(DAILY_TASK_EVENT_ID);
    const Shared<TasksEventModel> weekly = tasks.GetOr(WEEKLY_TASK_EVENT_ID);
    for (const auto& [status, id] : {std::pair{daily, DAILY_TASK_EVENT_ID}, std::pair{weekly, WEEKLY_TASK_EVENT_ID}})
        if (!status)
            LogError(fmt::format("{}|{}: Unable to find task status for id {}.", ClassName(),
                                 "UpdateRecurringTaskComponent", id));
    // One missing status is only logged and the other still feeds the node; the node is hidden
    // here just when both are missing.
    if (!daily && !weekly)
        return explorationVisualizer->HideRecurringTaskNode();
    // Either pointer may still be null at this point, so the TasksHelper functions used below have
    // to accept null.
    const int dailyCount = TasksHelper::GetUnclaimedTasksCount(daily);
    const int weeklyCount = TasksHelper::GetUnclaimedTasksCount(weekly);
    hasClaimableRecurringTask = dailyCount > 0 || weeklyCount > 0;
    if (hasClaimableRecurringTask) {
        // Daily wins when both have rewards: counts of 2 and 3 show daily, while 0 and 3 show
        // weekly.
        isRecurringTaskDaily = dailyCount > 0;
        return explorationVisualizer->PopulateRecurringTaskNode(
            isRecurringTaskDaily ? TasksTypeEnum::Daily : TasksTypeEnum::Weekly, true, nullptr);
    }
    if ((daily && !daily->IsCompleted) || (weekly && !weekly->IsCompleted)) {
        // The assignment inside the condition is deliberate: it stores the task for the click
        // handler and tests it at once. A null daily result is overwritten by the weekly search.
        if ((incompleteRecurringTask = TasksHelper::FirstIncompleteTask(daily)))
            isRecurringTaskDaily = true;
        else if ((incompleteRecurringTask = TasksHelper::FirstIncompleteTask(weekly)))
            isRecurringTaskDaily = false;
        if (incompleteRecurringTask)
            return explorationVisualizer->PopulateRecurringTaskNode(
                isRecurringTaskDaily ? TasksTypeEnum::Daily : TasksTypeEnum::Weekly, false, incompleteRecurringTask);
        LogError(fmt::format("{}|{}: Unable to find incomplete daily/weekly task despite task status being marked as "
                             "incomplete.",
                             ClassName(), "UpdateRecurringTaskComponent"));
    }
    // Nothing is left to show, so the stored task is dropped and no later press can follow a
    // finished one.
    incompleteRecurringTask = nullptr;
    explorationVisualizer->HideRecurringTaskNode();
}

// Walks the events in the order the game data gives, and their task ids within each, stopping at
// the first id with a claimable reward or an unfinished task. An unfinished task under an earlier
// id is thus shown ahead of a reward under a later one.
void ExplorationState::UpdateSpecialEventTaskComponent() {
    const auto& tasks = userDataManager->UserData().GetPlayerTasks().Tasks();
    for (const Shared<SpecialEventData>& event : gameDataManager->GetSortedLobbySpecialEventData()) {
        // Set before the inner loop so that each early return leaves the id of the event on
        // display.
        specialEventTaskId = event->Id;
        for (const std::string& tasksEventId : event->EventIds) {
            const Shared<TasksEventModel> status = tasks.GetOr(tasksEventId);
            if (!status) {
                LogError(fmt::format("{}|{}: Unable to find task status for id {}.", ClassName(),
                                     "UpdateSpecialEventTaskComponent", tasksEventId));
                // A missing status skips just this id; the event's remaining ids and later events
                // are still searched.
                continue;
            }
            hasClaimableSpecialEventTask = TasksHelper::GetUnclaimedTasksCount(status) > 0;
            if (hasClaimableSpecialEventTask)
                return explorationVisualizer->PopulateSpecialEventTaskNode(event->TaskTagLocalizationKey, true,
                                                                           nullptr);
            // Tested after the rewards, because a completed set may still hold some to claim. Only
            // one that is completed with nothing to claim is passed over.
            if (status->IsCompleted)
                continue;
            if ((incompleteSpecialEventTask = TasksHelper::FirstIncompleteTask(status)))
                return explorationVisualizer->PopulateSpecialEventTaskNode(event->TaskTagLocalizationKey, false,
                                                                           incompleteSpecialEventTask);
            LogError(fmt::format("{}|{}: Unable to find incomplete beginner task despite task status id {} being "
                                 "marked as incomplete.",
                                 ClassName(), "UpdateSpecialEventTaskComponent", status->Id));
        }
    }
    specialEventTaskId.clear();
    incompleteSpecialEventTask = nullptr;
    explorationVisualizer->HideSpecialEventTaskNode();
}

void ExplorationState::OnPlayerTasksUpdated() {
    UpdateRecurringTaskComponent();
    UpdateSpecialEventTaskComponent();
}

void ExplorationState::OnCurrencyPlusButtonClicked(const std::string& currencyId) {
    if (currencyId == CurrencyId(CurrencyId::StaminaCurrency).Value()) {
        if (headerBarHandler && headerBarHandler->StaminaCurrencyPurchaseHandler())
            headerBarHandler->StaminaCurrencyPurchaseHandler()->ShowPurchasePopup();
        // Returns even when no purchase handler exists, so a stamina press then does nothing and
        // is not logged below as an unsupported currency.
        return;
    }
    if (currencyId == CurrencyId(CurrencyId::HardCurrency).Value())
        return NavigateWithPushData("ShopRezozadaState");
    LogError(fmt::format("{}|{}: {} does not have implemented purchase method.", ClassName(),
                         "OnCurrencyPlusButtonClicked", currencyId));
}

void ExplorationState::OnEditPlayerProfileButtonClicked() {
    NavigateWithPushData("PlayerProfileMenuState");
}

// A task in progress with a shortcut leads where it is done; the top-level state then changes to the lobby.
bool ExplorationState::FollowTaskShortcut(const Shared<TasksObjectiveProgressionModel>& task) {
    // The null test comes first because the shortcut check goes through the pointer. Callers may
    // therefore pass their stored task without checking it.
    if (!task || !TasksHelper::HasShortcutCondition(task.Get()))
        return false;
    TasksHelper::NavigateTask(task->Id);
    ChangeState(GameStateType::Lobby);
    return true;
}

void ExplorationState::OnRecurringTaskNodeClicked() {
    // The stored task counts only when no reward waits. With a reward, the press goes straight to
    // the daily or weekly tab, where isRecurringTaskDaily decides.
    if (!hasClaimableRecurringTask && incompleteRecurringTask) {
        const std::optional<CurrencyId> currency = TasksHelper::IsPurchaseCurrencyTask(incompleteRecurringTask->Id);
        // A task about buying stamina opens the purchase popup in place, and this comes before the
        // shortcut so that the player stays in the headquarters.
        if (currency && *currency == CurrencyId::StaminaCurrency)
            return OnCurrencyPlusButtonClicked(CurrencyId(CurrencyId::StaminaCurrency).Value());
        if (FollowTaskShortcut(incompleteRecurringTask))
            return;
    }
    NavigateWithPushData(isRecurringTaskDaily ? "TasksTabsDailyState" : "TasksTabsWeeklyState");
}

void ExplorationState::OnSpecialEventTaskNodeClicked() {
    // The flag is tested first because a stored unfinished task can outlive the refresh that found
    // a reward; without the test a press could follow that older task instead of opening the event
    // page.
    if (!hasClaimableSpecialEventTask && FollowTaskShortcut(incompleteSpecialEventTask))
        return;
    // The state's name serves as both destination and map key, and the value carries the id of the
    // event on the node so the page knows which one was pressed.
    NavigateWithPushData(SPECIAL_EVENT_MENU_STATE,
                         {{SPECIAL_EVENT_MENU_STATE, CachedSpecialEventStateModel{specialEventTaskId}}});
}

} // namespace pellinor
