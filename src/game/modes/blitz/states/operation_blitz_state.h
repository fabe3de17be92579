/*
 * Runs one screen of the operations menu and keeps in a single object both what the screen shows
 * and what it is still waiting for. The base menu state drives it through the overrides for
 * initialising, entering, leaving and disposing, while button presses come in through the public
 * handlers. Backend and leaderboard answers arrive later, through private callbacks that mostly
 * carry a success flag next to their data. Those callbacks, the handlers and the routines share
 * the fields at the end of the class, so a change to one field has to be checked against all
 * three.
 */
#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/backend/request_slot.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/operation/states/base_operation_menu_state.h"

namespace pellinor {

// Forward declarations are enough here because the header names these types only in pointer-like
// holders, references and template arguments. A source file that calls into one of them, or
// destroys an owned one, has to include its full definition.
class BaseGameEventServiceModule;
class BlitzEnemyInfoVisualizer;
class BlitzLeaderboardSquadInfoVisualizer;
class BlitzLeaderboardVisualizer;
class BlitzMainVisualizer;
class BlitzManager;
class BlitzModeHandler;
class BlitzPreviousSeasonRankVisualizer;
class ConfirmPopupVisualizer;
class LeaderboardManager;
class RewardPopupVisualizer;
class SquadManager;
class TimeManager;
class ToastPopupVisualizer;
struct BlitzCampaignData;
struct BlitzGetCurrentResponseModel;
struct BlitzLeaderboardRecordModel;
struct BossRaidLeaderboardItemModel;
struct BossRaidRankInfoResponseModel;
struct ClaimRewardModel;
struct PlayerPrefsBlitzModeData;
struct SquadInfo;
template <class T>
struct EventResponseModel;

/// The texts of a leaderboard row whose player the player asked about, as the row shows them.
struct BlitzLeaderboardPlayerScoreNodeInfoModel {
    // All four parameters are plain strings, so swapping two of them still compiles and puts the
    // wrong text in the row. They are taken by value and moved into the fields, so a caller that
    // passes temporaries pays for no extra copy.
    BlitzLeaderboardPlayerScoreNodeInfoModel(std::string playerCode, std::string playerNameText,
                                             std::string playerTitleText, std::string playerTotalScoreText)
        : PlayerCode(std::move(playerCode)), PlayerNameText(std::move(playerNameText)),
          PlayerTitleText(std::move(playerTitleText)), PlayerTotalScoreText(std::move(playerTotalScoreText)) {}

    std::string PlayerCode;
    std::string PlayerNameText;
    std::string PlayerTitleText;
    std::string PlayerTotalScoreText;
};

/// The blitz screen of the operations menu: the running season with the player's rank and score, the choice of
/// difficulty and of its intensity modifiers, the two squads and the rooms they fight, the leaderboard and the season
/// rewards, and the way into a run. Nearly every action first checks that the season has not ended.
class OperationBlitzState : public BaseOperationMenuState, public IBacktrackNavigator {
public:
    static constexpr std::string_view EVENT_MODULE_ID = "blitz/module";
    // Zero lies outside the real ranks, which start at 1. The current rank field also starts at 0,
    // so a fresh state reads as having no rank rather than as being first.
    static constexpr int NON_BLITZ_RANK_VALUE = 0;
    static constexpr int FIRST_BLITZ_RANK_VALUE = 1;
    // Squad indices count from zero, unlike ranks: the first squad is 0 and the second is 1.
    static constexpr int FIRST_SQUAD_INDEX = 0;
    static constexpr int SECOND_SQUAD_INDEX = 1;
    static constexpr int MINIMUM_CHARACTER_REQUIRED = 1;
    static constexpr DifficultyEnum DEFAULT_SELECTED_DIFFICULTY = DifficultyEnum::Easy;

    using LeaderboardRows = std::vector<Shared<BossRaidLeaderboardItemModel>>;

    explicit OperationBlitzState(const OperationMenuStateParam& param);
    ~OperationBlitzState() override;

    // The index is read through the Blitz entry on each call, so that entry has to exist before
    // anything asks for the type.
    int Type() const override { return OperationMenuStateTypeEnum::Blitz->TypeIndex; }
    std::string AnalyticScreenName() const override { return "BlitzOperation"; }
    void Initialize() override;
    void Dispose() override;
    // The result may be empty, so a caller has to test it before reading the data.
    std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& targetStateName) override;

    int CurrentTotalScore() const { return currentTotalScore; }
    int CurrentRank() const { return currentRank; }
    bool IsMainPanelShown() const { return isMainPanelShown; }
    // Hands out a reference to the owning holder, not a share in it. The visualizer stays the
    // property of this state, so the reference must not be kept beyond the state's lifetime.
    const Owned<BlitzMainVisualizer>& MainVisualizer() const { return blitzMainVisualizer; }
    bool IsIntensityLocked() const { return isIntensityLocked; }
    bool IsSelectingIntensity() const { return isSelectingIntensity; }
    DifficultyEnum CacheDifficulty() const { return cacheDifficulty; }
    /// None when nothing is chosen for that difficulty.
    const std::vector<std::string>* CachedIntensityModifierIds(DifficultyEnum difficulty) const;
    const Shared<BlitzCampaignData>& CurrentCampaignData() const { return currentCampaignData; }

    /// True while the season runs; otherwise it shows the season-ended popup, which leads back to the hub.
    bool ValidateBlitzSeason();
    DifficultyEnum GetSelectedDifficulty(const PlayerPrefsBlitzModeData* saved) const;
    bool IsDifficultyLocked(const std::string& difficultyId) const;
    std::vector<ElementTypeEnum> GetRecommendElements(int roomIndex) const;

    void OnDifficultySelectionButtonClicked(DifficultyEnum difficulty);
    void OnEnemyInfoButtonClicked();
    void OnSquadSettingButtonClicked(int index);
    void OnIntensityLevelButtonClicked();
    void OnEnterButtonClicked();
    void OnIntensityOptionToggleButtonClicked(int index);
    void OnSelectAllIntensityToggleButtonClicked();

    void ShowLeaderboardPopup(bool isShowRankingPanel);
    void OnMyRankButtonClicked(const std::string& campaignId);
    void OnRankTypeButtonClicked(const std::string& campaignId, const std::string& rankingTierId);
    void OnLeaderboardFetchingTriggered(const std::string& campaignId, bool isFetchingUp);
    void UpdateRankBadgeSelectedStatus(const std::string& campaignId, int currentIndex);
    void OnShowPlayerInfoButtonClicked(const std::string& campaignId,
                                       const BlitzLeaderboardPlayerScoreNodeInfoModel& scoreNodeInfo);
    void OnClaimAccumulateRewardButtonClicked(const std::string& campaignId, const std::string& rewardId);
    void OnClaimAllAccumulateRewardButtonClicked(const std::string& campaignId);
    void OnClaimPreviousSeasonButtonClicked();
    void OnClosePreviousSeasonButtonClicked();

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void OnBackButtonClicked() override;
    void OnMainMenuButtonClicked() override;
    void ApplySaveNavigationData(const AdditionalDataContainer& additionalData) override;
    void SubscribeEventSquadMenu() override;
    void UnsubscribeEventSquadMenu() override;

private:
    using IntensityCache = Map<std::string, std::optional<std::vector<std::string>>>;

    Routine EnterRoutine();
    Routine CountdownRoutine();
    // The tier id is taken by value so that the routine has its own copy, since its work can
    // continue after the caller's string is gone. An empty target rank means that no particular
    // rank was asked for, which a plain number could not express without reserving a value.
    Routine FetchLeaderboardRoutine(std::string rankingTierId, int start, int end,
                                    std::optional<int> targetDisplayRank);
    void SubscribeEvents();
    void UnsubscribeEvents();
    void SendBlitzGet();
    void OnFinishedGetBlitzFromBackend(const EventResponseModel<BlitzGetCurrentResponseModel>& response);
    void FailEntry();
    Shared<PlayerPrefsBlitzModeData> GetSavedProgress() const;
    void PopulateUI();
    void GetCurrentIntensityInfo();
    int GetRecommendedLevel() const;
    // An absent list and an empty list are different arguments here, and the cache can store
    // either one.
    void SetCachedIntensity(std::optional<std::vector<std::string>> ids);
    void SavePlayerPrefsProgression();
    void SendAnalyticDeploy(const SquadInfo& squad);
    void OnBlitzStartCallback(bool isSuccess);
    void OnHideSquadMenu(bool isGoToMainMenu);
    void PlaySquadSetupMusic();
    void OnModuleSquadButtonClicked(const std::any& parameter);
    void LeaveToSelection();
    void ResetState();

    void GetPlayerBlitzRankInfo();
    void GetDefaultBlitzLeaderboardInfo();
    void GetFetchedBlitzLeaderboardInfo(int start, int end);
    void UpdateCurrentRankingInfo();
    // Blitz ranks and leaderboard rows travel in the boss raid models, so a change to those models
    // reaches this screen too.
    void OnGetRankBossRaidLeaderboardCallback(bool isSuccess, Shared<BossRaidRankInfoResponseModel> rankInfo);
    /// Each keeps the window it answers as the current one.
    void OnListDefaultBossRaidLeaderboardCallback(bool isSuccess, const LeaderboardRows& rows);
    void OnFetchBossRaidLeaderboardCallback(bool isSuccess, const LeaderboardRows& rows);
    void OnBlitzGetLeaderboardRecordCallback(bool isSuccess, Shared<BlitzLeaderboardRecordModel> record);
    void OnClaimRewardSuccess(Shared<ClaimRewardModel> claimRewardModel);
    void OnClaimRewardFailed();
    /// The score panel from the player's blitz record as it stands now.
    void RefreshScoreInfoPanel();
    void SubscribeLeaderboardEvents();

    // Members are destroyed in reverse order of declaration. The subscriptions, routine slots and
    // request slot further down therefore go before the visualizers and managers listed here;
    // moving a visualizer below them would reverse that.
    Owned<BlitzMainVisualizer> blitzMainVisualizer;
    Owned<BlitzPreviousSeasonRankVisualizer> blitzPreviousSeasonRankVisualizer;
    Owned<BlitzEnemyInfoVisualizer> blitzEnemyInfoVisualizer;
    Owned<BlitzLeaderboardVisualizer> leaderboardVisualizer;
    Owned<BlitzLeaderboardSquadInfoVisualizer> squadInfoVisualizer;
    Owned<ToastPopupVisualizer> toastPopupVisualizer;
    Owned<RewardPopupVisualizer> rewardPopupVisualizer;
    Owned<ConfirmPopupVisualizer> confirmPopupVisualizer;
    Ref<BlitzModeHandler> blitzModeHandler;
    Ref<BlitzManager> blitzManager;
    Ref<LeaderboardManager> leaderboardManager;
    Ref<SquadManager> squadManager;
    Ref<TimeManager> timeManager;
    Ref<BaseGameEventServiceModule> blitzEventServiceModule;
    RequestSlot blitzGetCurrentBackendRequest;
    // Each of the three routines has its own slot, so the countdown, the entry and a leaderboard
    // fetch can be tracked independently.
    RoutineSlot enterRoutine;
    RoutineSlot fetchLeaderboardRoutine;
    RoutineSlot countdownRoutine;
    Subscriptions subscriptions;
    // Rank and rows are answered through separate callbacks, so each request has its own flag and
    // one answer says nothing about the other.
    bool isRequestGetPlayerRank = false;
    bool isRequestGetLeaderboard = false;
    Shared<BlitzCampaignData> currentCampaignData;
    LeaderboardRows currentLeaderboardItemModels;
    // The record callback receives only a success flag and the record, not the texts of the row
    // that was clicked. They are kept here to be at hand when the answer arrives, and the field is
    // empty until a row has been stored.
    std::optional<BlitzLeaderboardPlayerScoreNodeInfoModel> currentScoreNodeInfo;
    int currentTotalScore = 0;
    int currentRank = 0;
    bool isMainPanelShown = false;
    bool isIntensityLocked = false;
    std::vector<std::string> campaignIntensityModifiers;
    /// Set by a select-all; the selection is "the options list itself" while it holds this very value.
    bool isSelectionTheOptionsList = false;
    DifficultyEnum cacheDifficulty;
    // Absence has several levels: no cache at all, a difficulty without an entry, an entry without
    // a list, and a list with no ids. For example, an entry holding an empty vector has a value,
    // while one holding nullopt does not, so check each level before reading the next. Keys are
    // strings, so a difficulty enum has to be converted before a lookup.
    std::optional<IntensityCache> cacheIntensityModifiersByDifficulty;
    bool isSelectingIntensity = false;
    bool isSquadValid = false;
    bool isClaimingAccumulateReward = false;
    bool isSubscribed = false;
    // Read this together with the failure flag below. Both start false, which means the outcome is
    // still open, so a page that is not ready has not necessarily failed.
    bool isMainPageReady = false;
    bool isMainPageFailed = false;
};

} // namespace pellinor
