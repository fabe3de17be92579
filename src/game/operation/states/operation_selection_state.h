#pragma once

#include "game/operation/states/base_operation_menu_state.h"
#include "game/operation/states/operation_info_models.h"

namespace pellinor {

class BaseGameEventServiceModule;
class GameTestingController;
class ToastPopupVisualizer;
struct BlitzSeasonModel;
struct BossRaidRankInfoResponseModel;

/// The hub of the operations menu: one card per mode with its lock, its currency and its badges. An open card leads
/// to its mode; a locked one shows what opens it. It talks to the tutorial through "operation/module" and routes a
/// navigation on to the mode on its path.
class OperationSelectionState : public BaseOperationMenuState {
public:
    static constexpr std::string_view CURRENCY_ATLAS = "DefaultTextIcon";
    static constexpr float TOAST_DELAY = 0.25f;

    explicit OperationSelectionState(const OperationMenuStateParam& param);
    ~OperationSelectionState() override;

    int Type() const override { return OperationMenuStateTypeEnum::Selection->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;

    /// From the end of the board's show animation until the hub is left.
    bool IsMainPanelShowed() const { return isMainPanelShowed; }
    int BlitzScore() const { return blitzScore; }
    int BlitzRank() const { return blitzRank; }
    bool IsPreviousSeasonRewardClaimable() const { return isPreviousSeasonRewardClaimable; }

    /// The cards as the hub computes them now.
    OperationAssaultInfoModel GetAssaultInfoModel() const;
    OperationStoryInfoModel GetStoryInfoModel() const;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void OnBackButtonClicked() override;
    void OnMainMenuButtonClicked() override;

private:
    Routine MainRoutine();
    Routine BlitzCountdownRoutine();
    /// Hands the gyroscope's rate to the board's tilt every frame.
    Routine TiltRoutine();
    void StopTiltRoutine();
    void Subscribe();
    void Unsubscribe();
    BaseOperationGameplayInfoModel GetLockInfo(GameModeEnum gameMode) const;
    OperationTacticalDrillInfoModel GetTacticalDrillInfoModel() const;
    OperationBlitzInfoModel GetBlitzInfoModel() const;
    void PopulateBlitzButton();
    void ApplyForceDisableSettings();
    std::optional<std::string> ForceDisableDisplayText() const;
    bool IsTutorialRunning() const;
    void ShowToastMessage(std::string unlockCondition);
    void ChangeToMode(OperationMenuStateTypeEnum mode, bool isLocked, const std::string& unlockCondition);
    void OnBlitzButtonPressed(bool isLocked, const std::string& unlockCondition);
    void OnDrillTicketUpdated();
    void OnGetRankBossRaidLeaderboardCallback(bool isSuccess, Shared<BossRaidRankInfoResponseModel> rankInfo);
    void OnModuleScrollContentToIndex(const std::any& param);

    Owned<ToastPopupVisualizer> toastPopupVisualizer;
    Ref<GameTestingController> gameTestingController;
    Ref<BaseGameEventServiceModule> operationEventModule;
    RoutineSlot mainRoutine;
    RoutineSlot blitzCountdownRoutine;
    RoutineSlot tiltRoutine;
    Subscriptions subscriptions;
    bool isSubscribed = false;
    bool isMainPanelShowed = false;
    /// The board's page of the mode that the hub opened last, by a card or on a navigation's way: coming back from
    /// the mode, the hub turns to it, so Back from a story lands on the story page and not on the first one.
    int pageOnReturn = 0;
    /// The blitz rank's answer is awaited before the cards are filled.
    bool isRequestGetPlayerRank = false;
    Shared<BlitzSeasonModel> previousBlitzSeason;
    bool isPreviousSeasonRewardClaimable = false;
    int blitzScore = 0;
    int blitzRank = 0;
};

} // namespace pellinor
