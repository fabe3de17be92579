#pragma once

#include "game/backend/models/battle_report_models.h"
#include "game/combat/battle/modes/gameplay_stage_info.h"
#include "game/combat/battle/stage_result_data.h"
#include "game/data/character/character_stat_info.h"
#include "game/foundation/logging.h"

namespace pellinor {

class ErrorMessageController;
class GameController;
class GameDataManager;
class PlayerGameProgression;
class UserDataManager;
struct ActProgressionModel;
struct GameProgressionModel;
struct SquadInfo;

/// Turns the act that the player picked into the selected stage, and reports its start and end to the backend. One
/// handler serves its mode again and again: it is initialised when the mode is selected, and disposed when it is left.
class BaseGameModeHandler : public Object {
public:
    struct NextAct {
        Shared<GameplayModeActData> ActData;
        bool IsAvailable = false;
    };

    /// Whether the stage has been started.
    Event<bool> EventStartStageCallback;
    Event<const EndGameplayResultInfoModel&> EventEndStageCallback;

    virtual GameModeEnum GameMode() const = 0;
    virtual GameProgressionEnum GameProgression() const { return GameMode()->GameProgression; }
    virtual SquadTypeEnum SquadType() const { return GameMode()->SquadType; }
    virtual CurrencyId EntryCurrency() const = 0;
    virtual int EntryRequiredAmount() const = 0;
    /// The sides that the battle report leaves out.
    virtual std::vector<GameplayFactionEnum> IgnoreBattleReportFactions() const { return {GameplayFactionEnum::Enemy}; }

    virtual void Init();
    /// Also empties the cache of stage infos.
    virtual void Dispose();

    virtual bool TrySetupSelectStageInfo(const std::string& actID) = 0;
    [[nodiscard]] virtual std::optional<NextAct> TryGetNextActData() const { return std::nullopt; }
    bool TrySetupNextStageAsSelectedStage();
    virtual bool IsCurrencyEnough() const = 0;
    /// Answers through `EventStartStageCallback`.
    virtual void StartSelectedStage(Shared<SquadInfo> activeSquad) = 0;
    /// Answers through `EventEndStageCallback`.
    virtual void EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo> activeSquad,
                                  Shared<GameplayReportModel> gameplayReport, BattleReportList battleReport) = 0;
    virtual void OnGameplayResultContinue() {}
    virtual StageResultEnum GetStageResult(const StageResultData& stageResult) const;
    virtual void SetupPregameInfo(const SquadInfo& activeSquad);
    /// The squad and the enemies, a predefined character under the id of the one that it is made from.
    virtual Set<std::string> GetCharacterIdsInSelectedStage() const;
    /// The next fight of a run of several.
    [[nodiscard]] virtual std::optional<std::string> TryGetAvailableNextCombatActId() const { return std::nullopt; }
    [[nodiscard]] virtual std::optional<OverrideStatConfig>
    TryGetCharacterOverrideStatByGameMode(const std::string& characterId, const SquadInfo* squadInfo,
                                          GameplayFactionEnum faction) const;

    const Shared<GameplayStageInfo>& SelectedStageInfo() const { return selectedStageInfo; }
    const Shared<PregameInfo>& GetPregameInfo() const { return pregameInfo; }
    const std::string& SessionId() const { return sessionId; }
    void UpdateSessionId(std::string newSessionId) { sessionId = std::move(newSessionId); }
    bool IsDisposed() const { return isDisposed; }

    /// These two also answer while the mode is not selected.
    bool IsObjectiveCompleted(const std::string& actID, const std::string& objectiveID) const;
    int GetActPlayedCount(const std::string& actID) const;
    /// Marks the selected stage's objectives from the player's progression.
    void UpdateCompletedObjectivesInfo();

protected:
    /// Logs with "Class| Method: " in front.
    Logger Log() const { return Logger("{0}| {1}: ", ClassName()).On(LogChannel::StagingAndDevelopment); }
    [[nodiscard]] Shared<GameProgressionModel> TryGetGameProgression() const;
    [[nodiscard]] Shared<ActProgressionModel> TryGetActProgression(std::string_view actID) const;
    /// Looks the stage's sub-stages up for this mode. Objectives, rewards and modifiers are the caller's to add.
    Shared<GameplayStageInfo> CreateStageInfo(const std::string& actID, Shared<StageData> stage) const;
    /// The first-clear, all-objectives and main rewards of an act.
    Shared<RewardData> CreateRewardData(const GameplayModeActData& act) const;
    /// Marked from the player's progression; nothing when the act lacks one.
    [[nodiscard]] std::optional<std::vector<Shared<ObjectiveInfo>>>
    TryGetObjectiveInfos(GameplayModeActData& act) const;
    /// For a forfeit or a failed report.
    void RaiseUnreportedEnd(StageResultEnum result);
    Set<std::string> GetEnemyIdsInSelectedStage() const;
    [[nodiscard]] static std::optional<OverrideStatConfig>
    TryGetOverrideStatConfigForRentedCharacter(const std::string& characterId, const SquadInfo* squadInfo);

    Shared<GameplayStageInfo> selectedStageInfo;
    Shared<PregameInfo> pregameInfo;
    /// By act or stage id.
    Map<std::string, Shared<GameplayStageInfo>> cachedCurrentGameModeStageInfo;
    Ref<GameController> gameController;
    Ref<UserDataManager> userDataManager;
    Ref<GameDataManager> gameDataManager;
    Ref<PlayerGameProgression> progression;
    Ref<ErrorMessageController> errorMessageController;
    std::string playerId;
    /// Of the running stage.
    std::string sessionId;

private:
    bool isDisposed = false;
};

} // namespace pellinor
