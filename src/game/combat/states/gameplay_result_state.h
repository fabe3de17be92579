#pragma once

#include "game/cadet/cadet_navigation.h"

#include "game/backend/models/battle_report_models.h"
#include "game/backend/models/tasks_models.h"
#include "game/combat/battle/modes/gameplay_stage_info.h"
#include "game/combat/results/models/result_summary_models.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/ui/popups/toast_popup_visualizer.h"

namespace pellinor {

struct ArenaEndResponseModel;
class BaseGameEventServiceModule;
class ResultVisualizer;
class BaseGameModeHandler;
class BattleReportController;
class TimeController;

/// Reports the end of the battle to the game mode, which sends the end request, and then waits for the player:
/// continue, next stage, next combat of a blitz, or retry.
class GameplayResultState : public BaseGameplayState<GameplayResultStateEvents> {
public:
    static constexpr std::string_view EVENT_MODULE_ID = "gameplay/module";
    static constexpr const char* TUTORIAL_EXPEDITION_ACT_ID = "exped_01_n_01";
    static constexpr float TOAST_POPUP_DELAY = 0.75f;
    /// The two squads of a blitz.
    static constexpr int FIRST_SQUAD_INDEX = 0;
    static constexpr int SECOND_SQUAD_INDEX = 1;
    /// The statistic that the battle report opens on.
    static constexpr BattleReportStatType DEFAULT_DISPLAY_STAT = BattleReportStatType::DamageDealt;

    explicit GameplayResultState(const GameplayStateParam& param);
    ~GameplayResultState() override;
    void Initialize() override;
    void Dispose() override;
    void UpdateLogic(float deltaTime) override;
    bool IsReadyForGameRestart() const override { return true; }

    /// The result screen's buttons.
    void OnContinueButtonClicked();
    void OnNextStageButtonClicked();
    void OnRetryButtonClicked();

    /// The MVP of a won battle by its damage report: the one it names, else the most damage, compared in whole
    /// points, the first listed among equals. Empty without a report or anyone listed.
    static std::string GetMvpCharacterId(const BattleReportData* damageReport);

    StageResultEnum GetStageResult() const { return stageResult; }
    bool IsResultPanelShown() const { return isResultPanelShown; }
    const std::string& MvpCharacterId() const { return mvpCharacterId; }
    const Owned<ResultVisualizer>& GetResultVisualizer() const { return resultVisualizer; }
    /// The battle report's buttons.
    void OnDamageDealtStatButtonClicked() { ShowBattleReportStat(BattleReportStatType::DamageDealt); }
    void OnDamageTakenStatButtonClicked() { ShowBattleReportStat(BattleReportStatType::DamageTaken); }
    void OnHealingOutputStatButtonClicked() { ShowBattleReportStat(BattleReportStatType::HealingOuput); }
    /// The upgrade suggestions lead to the character screen, for the squad's weakest cadet in that respect.
    void OnMemberLevelCardClicked();
    void OnSkillLevelCardClicked();
    void OnEnhancementValueCardClicked();
    void GoToCadetMenu(const std::string& characterId, CadetMenuSubmenuEnum submenu,
                       CadetMenuSubstateTypeEnum substate);

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnEndStageCallback(const EndGameplayResultInfoModel& result);
    /// Whether the arena's season is still on; an ended one shows its error and leaves the battle without a result.
    bool PrepareArenaResult();
    void OnArenaEndCallback(bool isSuccess, const Shared<ArenaEndResponseModel>& reply);
    struct ArenaRanks {
        int PlayerRank = 0;
        int OpponentRank = 0;
    };
    ArenaRanks TryGetCurrentPlayerAndOpponentRank() const;
    void OnFailedEndStageRequest();
    void PlayResultMusic();
    void ShowResult();
    void OnResultPanelLoaded();
    void PopulateAndShowResult();
    void OnResultPanelLoadFailed();
    void OnShowResultPanelCompleted();
    void OnBattleReportButtonClicked();
    void OnBattleReportLoaded();
    void ShowBattleReportStat(BattleReportStatType statType);
    void OnCloseBattleReportButtonClicked();
    Routine ShowBattleReportAfterFrameRoutine();
    void OnLeveledUp();
    void OnCloseLevelUpPopupButtonClicked();
    void OnLevelUpPopupHidden();
    void OnTaskProgressionUpdated(const TasksEventTable& updatedTasks);
    std::vector<ResultCharacterSlotData> BuildResultCharacterSlotDatas() const;
    std::vector<std::string> GetPlayerCharacterIds() const;
    void AddResultCharacterSlotData(std::vector<ResultCharacterSlotData>& slots, const std::string& id,
                                    bool isPlayerCharacter) const;
    void OnModuleContinueButtonClicked(const std::any&);
    bool HasNextCombat() const;
    void SetUpgradeRecommendationModel(ResultVisualizer& results, const std::string& stageId) const;
    void PopulateBlitzScoreSummary(ResultVisualizer& results) const;
    void OnSquadSelectionButtonClicked(int squadIndex);
    void SetBlitzReportSquad(int squadIndex, std::string_view method);

    Ref<BaseGameModeHandler> gameModeHandler;
    Ref<BattleReportController> battleReportController;
    Ref<TimeController> timeController;
    Ref<BaseGameEventServiceModule> gameplayEventServiceModule;
    Subscriptions subscriptions;
    Owned<ResultVisualizer> resultVisualizer;
    Owned<ToastPopupVisualizer> toastPopupVisualizer;
    /// Task news that came before the result screen was filled.
    std::vector<ToastText> tasksToastMessages;
    StageResultEnum stageResult = StageResultEnum::Error;
    Shared<PregameInfo> pregameInfo;
    RewardList rewardModels;
    Shared<PlayerLevelUpModel> playerLevelUpModel;
    std::string mvpCharacterId;
    bool hasEndResult = false;
    bool isResultPanelShown = false;
    /// The result screen is filled and on its way in; task news waits for it.
    bool isResultPopulated = false;
    bool isTutorialCompleted = false;
    RoutineSlot battleReportRoutine;
    /// The blitz squad whose figures the battle report shows.
    int currentBlitzSquadIndex = 0;
    BattleReportStatType currentStatDisplayed = DEFAULT_DISPLAY_STAT;
};

} // namespace pellinor
