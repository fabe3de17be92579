#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/backend/enums/game_mode_enums.h"
#include "game/backend/models/reward_models.h"
#include "game/combat/battle/modes/gameplay_stage_info.h"
#include "game/combat/presentation/widgets/ui_objective_info.h"
#include "game/combat/results/models/result_summary_models.h"
#include "game/combat/results/ui_result_panel.h"
#include "game/combat/results/widgets/ui_battle_report_panel.h"
#include "game/data/game_data_types.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

class BaseGameModeHandler;
class BlitzModifierUIModelConverter;
class GameDataManager;
class GameDataSoundManager;
class SplashArtSimpleLoader;
class UserDataManager;
struct PlayerCharacterModel;
struct BlitzScoreModel;
struct GameplayReportModel;

/// Loads the result page of a finished battle, builds the records that fill it, shows the screen of the battle's
/// mode and relays its buttons to the result state.
class ResultVisualizer : public Object {
public:
    static constexpr float XP_BAR_MAX_RATIO = 1;
    static constexpr int MAX_SKILL_LEVEL = 200;
    static constexpr float MAX_ENHANCEMENT_LEVEL = 2000;
    static constexpr float UPGRADE_CARD_GAUGE_CRITICAL_THRESHOLD = 0.5f;
    static constexpr std::string_view TIME_LEFT_FORMAT = "({0:D1}:{1:D2}:{2:D3})";
    static constexpr std::string_view INTENSITY_PERCENT_FORMAT = "({0}%)";
    static constexpr std::string_view DEFAULT_SCORE = "0";
    static constexpr std::string_view EMPTY_RANK = "-";
    static constexpr int UNRANKED_NUMBER = 0;

    Event<> EventContinueButtonClicked;
    Event<> EventRetryButtonClicked;
    Event<> EventNextStageButtonClicked;
    Event<> EventBattleReportButtonClicked;
    Event<> EventShowResultPanelCompleted;
    Event<> EventLeveledUp;
    Event<> EventCloseLevelUpPopupButtonClicked;
    Event<> EventLevelUpPopupHidden;
    Event<> EventMemberLevelCardClicked;
    Event<> EventSkillLevelCardClicked;
    Event<> EventEnhancementValueCardClicked;
    Event<> EventMatchingElementCardClicked;
    Event<> EventCloseBattleReportButtonClicked;
    Event<> EventDamageDealtStatButtonClicked;
    Event<> EventDamageTakenStatButtonClicked;
    Event<> EventHealingOuputStatButtonClicked;
    Event<int> EventSquadSelectionButtonClicked;

    ResultVisualizer();
    ~ResultVisualizer() override;

    void Init(Ref<GameDataSoundManager> soundManager, GameModeEnum gameMode = GameModeEnum::Mission);
    void Dispose();

    /// Loads the page once. `onLoadCompleted` comes when it is ready, at once when it already is; `onLoadFailed`
    /// when it cannot come, after which a later call tries again.
    void LoadUIResultPanel(Callback<> onLoadCompleted, Callback<> onLoadFailed);
    /// Keeps the characters that the screens show, in the order given; a character listed twice keeps its first.
    void SetResultCharacterSlotDatas(const std::vector<ResultCharacterSlotData>& slotDatas);
    /// Loads the MVP's victory line, then calls back; at once without an MVP, a line, or downloaded content.
    void LoadResultCharacterComponents(std::string mvpId, Callback<> onLoadCompleted);
    const std::string& VictoryVOId() const { return victoryVOId; }
    /// The stage's name and stars, shown over the stage summary.
    void SetStageHeader(UIStageHeaderModel model) { stageHeaderModel = std::move(model); }

    // The records that fill the screens; each builder replaces the record it builds.
    void SetPlayerSummaryModel(int pregameXP, CurrencyId requiredCurrency, int requiredCurrencyAmount);
    void SetSquadSummaryModel(const Map<std::pair<std::string, std::string>, BondXPInfo>& pregameBondXPs,
                              const std::vector<CharacterXPInfo>& pregameCharacterXPs,
                              const Map<std::string, bool>& characterStatus);
    void SetStageRewardSlotModels(const RewardList* rewardModels, GameModeEnum currentGameMode,
                                  const GameplayStageInfo* selectedStageInfo);
    void SetUpgradeListModel(std::string_view stageId, const Rows<PlayerCharacterModel>& characterModels);
    /// The stage's objectives as the won battle's report met them; none for the modes without objectives.
    void SetObjectiveModels(GameModeEnum currentGameMode, const GameplayStageInfo& selectedStageInfo,
                            const GameplayReportModel& report);
    /// The intensity's share comes from the blitz handler's chosen difficulty and intensities.
    void SetBlitzScoreSummaryModel(const BlitzScoreModel* blitzScoreModel, float timeLeftSec);
    void SetInitialArenaRankSummary(int rank);
    void UpdateArenaRankSummary(int newRank);

    /// The screen of the battle's mode for the result: the victory summary, or the retry panel.
    void ShowResult(StageResultEnum stageResult, bool isSkipProgressionResult, float gameTime, bool hasNextStage,
                    bool isNextStageAvailable);
    void ShowLevelUpPopup(const RewardList* rewardModels);
    void HideLevelUpPopup();
    void OnLevelUpPopupAnimationCompleted();

    /// Loads the battle-report page of the battle's mode once, as `LoadUIResultPanel` loads the result page.
    void LoadUIBattleReportPanel(Callback<> onLoadCompleted, Callback<> onLoadFailed);
    /// Column `index` shows the given characters, in the order the result listed them, or all of them.
    void SetBattleReportCharacterStatSlot(const std::optional<std::vector<std::string>>& characterIds, int index);
    /// One record for each column; the bars of all columns are drawn against one reference scale.
    void ShowStatBattleReport(BattleReportStatType statType,
                              const std::vector<Shared<BattleReportData>>& battleReportDatas);
    void ShowBattleReportPanel();
    void HideBattleReportPanel();
    void SetSquadSelectionButtons(int squadIndex);
    void SetInitialArenaPlayerInfo(UIArenaBattleReportPlayerInfoModel player,
                                   std::optional<UIArenaBattleReportPlayerInfoModel> enemy);
    void UpdateArenaPlayerInfo(int playerRank, int enemyRank, int playerStageResult);
    void SetArenaPlayerInfo();
    /// The scale that every report column is drawn against.
    static int GetReferenceScale(const std::vector<Shared<BattleReportData>>& battleReportDatas);

    /// A stage recommendation of nothing, or of 0 or less, counts as met.
    static float NormalizedComparisonRecommendValue(float value, std::optional<float> recommended);

    Ref<UIResultPanel> ResultPanel() const { return uiResultPanel.Get(); }
    /// The report page of the battle's mode, once loaded.
    Ref<UIBattleReportPanel> BattleReportPanel() const;
    const std::optional<UIPlayerSummaryModel>& PlayerSummaryModel() const { return playerSummaryModel; }
    const std::optional<UISquadSummaryModel>& SquadSummaryModel() const { return squadSummaryModel; }
    const UIGenericActRewardSlotModels& StageRewardSlotModels() const { return stageRewardSlotModels; }
    const std::optional<UIUpgradeListModel>& UpgradeListModel() const { return upgradeListModel; }
    const std::optional<UIObjectiveInfoModel>& ObjectiveInfoModel() const { return objectiveInfoModel; }
    const std::optional<UIBlitzScoreSummaryModel>& BlitzScoreSummaryModel() const { return blitzScoreSummaryModel; }
    const std::optional<UIArenaRankSummaryModel>& ArenaRankSummaryModel() const { return arenaRankSummaryModel; }
    const Map<std::string, ResultCharacterSlotData>& ResultCharacterSlotDatas() const {
        return resultCharacterSlotDatas;
    }

private:
    void PreloadSounds();
    void UnloadPreloadedSounds();
    void UnloadVictoryVO();
    void OnReportPanelLoaded();
    void OnReportPanelLoadFailed();
    void SetupBattleReport();
    void OnResultPanelLoaded();
    void OnResultPanelLoadFailed();
    void Subscribe();
    void OnPlayerSummarySequenceStarted();
    void OnVictoryVoiceLoaded();
    void OnResultCharacterComponentLoaded();
    /// False when the art has nowhere to go; the callback then never runs.
    bool SpawnSplashArt(const std::string& characterId, Callback<> callback);
    /// Lets the summary of the mode keep room for the winning cadet's art, or take the middle without it.
    void SetArtShown(bool isShown);
    Callback<> pendingComponentsLoaded;
    bool isSplashArtLoaded = true;
    bool isVictoryVoiceLoaded = true;
    Owned<SplashArtSimpleLoader> splashArtLoader;
    void OnObjectiveSummarySequenceStarted();
    void PlaySound(std::string_view soundId);
    Map<int, UICharacterSummaryModel> CreateCharacterSummaryModels(const std::vector<CharacterXPInfo>& pregameXPs,
                                                                   const Map<std::string, bool>& characterStatus);
    Map<int, UIBondSummaryModel>
    CreateBondSummaryModels(const Map<std::pair<std::string, std::string>, BondXPInfo>& pregameBondXPs);
    Shared<PlayerCharacterModel> TryGetCharacterModel(const std::string& characterId);
    void LogError(std::string_view message) const;

    Ref<GameDataSoundManager> gameDataSoundManager;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<BaseGameModeHandler> gameModeHandler;
    std::unique_ptr<BlitzModifierUIModelConverter> blitzModifierUIModelConverter;
    GameModeEnum gameMode = GameModeEnum::Mission;
    PageHandle<UIResultPanel> uiResultPanel;
    bool isResultPanelInitialized = false;
    std::vector<Callback<>> pendingLoadCompleted;
    std::vector<Callback<>> pendingLoadFailed;
    std::vector<Guid> preloadedSoundIds;
    PageHandle<UIBattleReportPanel> uiBattleReportPanel;
    PageHandle<UIBlitzBattleReportPanel> uiBlitzBattleReportPanel;
    PageHandle<UIArenaBattleReportPanel> uiArenaBattleReportPanel;
    bool isReportPanelInitialized = false;
    std::vector<Callback<>> pendingReportLoadCompleted;
    std::vector<Callback<>> pendingReportLoadFailed;
    std::vector<UIBattleReportCharacterSlotModel> battleReportCharacterSlotModels;
    std::optional<UIArenaBattleReportPlayerInfoModel> arenaPlayerInfoModel;
    std::optional<UIArenaBattleReportPlayerInfoModel> arenaEnemyInfoModel;

    Map<std::string, ResultCharacterSlotData> resultCharacterSlotDatas;
    Map<std::string, Shared<PlayerCharacterModel>> characterModelLookup;
    std::string mvpCharacterId;
    std::string victoryVOId;
    Guid victoryVoLoadedId;
    UIStageHeaderModel stageHeaderModel;
    std::optional<UIPlayerSummaryModel> playerSummaryModel;
    std::optional<UISquadSummaryModel> squadSummaryModel;
    UIGenericActRewardSlotModels stageRewardSlotModels;
    std::optional<UIUpgradeListModel> upgradeListModel;
    std::optional<UIObjectiveInfoModel> objectiveInfoModel;
    std::optional<UIBlitzScoreSummaryModel> blitzScoreSummaryModel;
    std::optional<UIArenaRankSummaryModel> arenaRankSummaryModel;
};

} // namespace pellinor
