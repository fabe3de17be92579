#pragma once

#include "engine/core/guid.h"
#include "game/backend/request_slot.h"
#include "game/data/game_data_types.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/operation/states/base_operation_menu_state.h"

namespace pellinor {

class ConfirmPopupVisualizer;
class ExpeditionVisualizer;
class MissionModeHandler;
class RewardPopupVisualizer;
class SquadMenuHandler;
class StaminaCurrencyPurchaseHandler;
class StaminaManager;
class SweepManager;
struct SweepResponseModel;
struct CachedSquadMenuStateModel;
struct ClaimProgressionRewardModel;
struct PlayerPrefsMissionModeData;
template <class T>
struct EventResponseModel;

/// The expedition: one chapter group at a time in one of its three difficulties, its acts, the chosen act's
/// objectives and rewards, the chapter's milestone rewards, and the way into a battle of the act through the squad
/// screen.
class OperationExpeditionState : public BaseOperationMenuState, public IBacktrackNavigator {
public:
    static constexpr float SWEEP_HOLD_TIME_THRESHOLD = 1.0f;
    static constexpr float SWEEP_COUNT_INTERVAL = 0.2f;

    explicit OperationExpeditionState(const OperationMenuStateParam& param);
    ~OperationExpeditionState() override;

    int Type() const override { return OperationMenuStateTypeEnum::Expedition->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::string AnalyticScreenName() const override { return "operations"; }

    const Shared<MissionModeActData>& CurrentActData() const { return currentActData; }
    const Shared<MissionModeChapterGroupData>& CurrentChapterGroup() const { return currentChapterGroup; }
    const Shared<MissionModeChapterData>& CurrentChapterData() const { return currentChapterData; }
    DifficultyEnum Difficulty() const { return difficulty; }
    bool IsLoaded() const { return isLoadUIDone; }
    /// The sweep count's step sounds, held while the expedition is open.
    Guid UISoundLoadId() const { return sfxLoadId; }
    const Owned<ExpeditionVisualizer>& GetExpeditionVisualizer() const { return expeditionVisualizer; }
    void SelectAct(const std::string& actId);
    void EnterAct();
    /// The squad screen's deploy: the act's battle starts with the active main squad.
    void DeployAct();
    void ClaimChapterReward();
    void SelectDifficulty(DifficultyEnum selected);
    void ChangeChapterGroup(int step);
    /// A screen left for from here leads back to the chapter, act and difficulty shown.
    std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& targetStateName) override;

protected:
    /// The squad screen's record, with the chapter and the act under it, so that coming back reopens both.
    NavigationData CreateNavigateBackAdditionalDataContainer() override;
    void OnEnterState() override;
    void OnExitState() override;
    void OnBackButtonClicked() override;
    void OnMainMenuButtonClicked() override;
    void SubscribeEventSquadMenu() override;
    void UnsubscribeEventSquadMenu() override;

private:
    void OnPageLoaded(bool isLoaded);
    /// The page is shown once it, the atlases of its rewards and its step sounds are all there.
    void ShowLoadedPage();
    std::vector<std::string> GetAtlasesToLoad() const;
    void LoadUISounds(int visit);
    void UnloadUISounds();
    void ReadNavigationData();
    void SetCurrentChapterGroup();
    void UpdateChapterData(bool isInitialSet, bool isAutoUpdateDifficulty);
    void UpdateDifficulty(bool isInitialSet);
    void SetExpeditionData(bool changeChapterData, bool isInitialSet, bool isAutoUpdateDifficulty);
    bool IsCurrentActAvailable() const;
    bool IsCurrencyEnoughForCurrentAct() const;
    void SavePlayerPrefs();
    void Subscribe();
    void Unsubscribe();
    void OnStartStageCallback(bool isSuccess);
    void OnClaimResponded(const EventResponseModel<ClaimProgressionRewardModel>& response);
    void ShowNotEnoughStamina();
    /// Names what opens the act: the act before it, or the first condition of its own that fails.
    void ShowLockedAct(const MissionModeActData& act);
    void RefreshSweepData();
    void ChangeSweepCount(int step);
    void StartSweepCountRepeat(int step);
    void StopSweepCountRepeat(int step);
    Routine SweepCountRepeatRoutine(int step);
    void SweepAct();
    void OnSweepResponded(Shared<SweepResponseModel> response);
    /// The services that a sweep goes through; defined where it is used.
    auto SweepServices() const;
    void OnRewardPopupClosed();
    void LeaveState();
    void ShowSquadMenu();
    void PlaySquadSetupBGM();
    void OnSquadSetupBGMLoaded();
    void OnHideSquadMenu(bool isGoToMainMenu);
    void OpenChapterSelection();
    void SelectChapterGroup(const std::string& chapterGroupId);

    Owned<ExpeditionVisualizer> expeditionVisualizer;
    Owned<ConfirmPopupVisualizer> confirmPopupVisualizer;
    Owned<RewardPopupVisualizer> rewardPopupVisualizer;
    Ref<MissionModeHandler> missionModeHandler;
    Ref<StaminaManager> staminaManager;
    Ref<SweepManager> sweepManager;
    /// The lobby header bar's stamina refill, which a start or a sweep short of stamina opens.
    Ref<StaminaCurrencyPurchaseHandler> staminaPurchaseHandler;
    Shared<PlayerPrefsMissionModeData> playerPrefsProgression;
    Shared<MissionModeChapterGroupData> currentChapterGroup;
    Shared<MissionModeChapterData> currentChapterData;
    Rows<MissionModeActData> actDataList;
    Shared<MissionModeActData> currentActData;
    DifficultyEnum difficulty = DifficultyEnum::Normal;
    std::string chapterIDNavigationData;
    std::string actIDNavigationData;
    std::optional<DifficultyEnum> difficultyNavigationData;
    /// Where the squad screen stood when the player left it for a battle or another menu; none when it was closed.
    Shared<CachedSquadMenuStateModel> squadMenuNavigationData;
    RequestSlot claimProgressionRewardBackendRequest;
    Subscriptions subscriptions;
    bool isSubscribed = false;
    bool isLoadUIDone = false;
    bool isPreloadAtlasesDone = false;
    bool isPageLoaded = false;
    bool isSoundsLoaded = false;
    int enterCount = 0;
    Guid preloadAtlasId;
    Guid sfxLoadId;
    Guid squadBgmLoadId;
    bool isActRowFocused = false;
    bool isStarting = false;
    bool isSweeping = false;
    int currentSweepCount = 1;
    /// The player's level when the sweep on its way was sent.
    int playerLevel = 0;
    RoutineSlot increaseSweepRoutine;
    RoutineSlot decreaseSweepRoutine;
    RoutineSlot chapterSelectionLoadRoutine;
};

} // namespace pellinor
