#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/combat/battle/battle_report_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"

#include <array>

namespace pellinor {

class BlitzManager;
struct BlitzCampaignData;
struct BlitzModel;
struct BlitzScoreModel;
struct BlitzStageData;
struct BlitzUpdateResponseModel;

/// The handler of a blitz run: two squads fight the campaign's rooms one after the other in one backend session and
/// against one shared time budget. It starts the session before the first room, reports every won room, cancels the
/// session after a loss, a forfeit or an error, and keeps each squad's squad and battle report for the result screen.
class BlitzModeHandler : public BaseGameModeHandler {
public:
    static constexpr int FIRST_SQUAD_INDEX = 0;
    static constexpr int SECOND_SQUAD_INDEX = 1;
    static constexpr int BLITZ_SQUAD_AMOUNT = 2;

    /// A room played in this run.
    struct RoomStageResultModel {
        StageResultData StageResultData;
        float ClearGameTime = 0;
    };

    GameModeEnum GameMode() const override { return GameModeEnum::Blitz; }
    GameProgressionEnum GameProgression() const override { return GameProgressionEnum::Blitz; }
    SquadTypeEnum SquadType() const override { return SquadTypeEnum::Blitz; }
    CurrencyId EntryCurrency() const override { return CurrencyId::None; }
    int EntryRequiredAmount() const override { return 0; }
    void Init() override;
    void Dispose() override;

    void SetSelectedDifficulty(DifficultyEnum difficulty) { selectedDifficulty = difficulty; }
    void SetSelectedIntensityModifiers(std::optional<std::vector<std::string>> ids) {
        selectedIntensityIds = std::move(ids);
    }
    DifficultyEnum SelectedDifficulty() const { return selectedDifficulty; }
    const std::optional<std::vector<std::string>>& SelectedIntensityModifiers() const { return selectedIntensityIds; }
    /// Begins a new run at the selected difficulty and answers its first room, or nothing when it has none.
    [[nodiscard]] std::optional<std::string> TrySetupCampaignInfo();
    /// Takes a room's stage id; the room's squad becomes the active blitz squad.
    bool TrySetupSelectStageInfo(const std::string& stageId) override;
    bool IsCurrencyEnough() const override { return true; }
    void StartSelectedStage(Shared<SquadInfo> activeSquad) override;
    void EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo> activeSquad,
                          Shared<GameplayReportModel> blitzReport, BattleReportList battleReport) override;
    void OnGameplayResultContinue() override;
    /// The room after a won one.
    [[nodiscard]] std::optional<std::string> TryGetAvailableNextCombatActId() const override;
    void CancelSelectedStage();

    [[nodiscard]] Shared<BattleReportData> TryGetCacheBattleReportData(int index, BattleReportStatType statType) const;
    /// True with the squad, which may be empty, for either index.
    bool TryGetCachedBlitzSquadInfos(int index, Shared<SquadInfo>& squadInfo) const;
    const Shared<BlitzScoreModel>& CurrentScoreModel() const { return currentScoreModel; }
    float TimeLeftSec() const { return timeLeftSec; }

private:
    struct Room {
        Shared<BlitzStageData> StageData;
        int Index = 0;
    };

    [[nodiscard]] std::optional<Room> TryGetRoomStageData(const std::string& stageId);
    float RemainingTime() const;
    void OnPresetUploaded(bool isSuccess);
    void CacheBattleReport(StageResultEnum result, int squadIndex);
    void UpdateSelectedStage(Shared<SquadInfo> activeSquad, Shared<GameplayReportModel> blitzReport,
                             BattleReportList battleReport);
    std::pair<int, float> GetMvpPair(const SquadInfo& squad) const;
    StageResultEnum GetCurrentStageResult() const;
    void RaiseEnd(bool isSuccess, StageResultEnum result, RewardList rewards = {});
    void OnBlitzStartResponded(bool isSuccess, Shared<BlitzModel> blitz);
    void OnBlitzUpdateResponded(bool isSuccess, Shared<BlitzUpdateResponseModel> reply);
    void OnBlitzCancelResponded(bool isSuccess, Shared<BlitzModel> blitz);

    Ref<BlitzManager> blitzManager;
    Shared<BlitzScoreModel> currentScoreModel;
    float timeLeftSec = 0;
    DifficultyEnum selectedDifficulty;
    std::optional<std::vector<std::string>> selectedIntensityIds;
    Shared<BlitzCampaignData> currentCampaignData;
    std::optional<std::vector<std::string>> currentCampaignModifierIds;
    Map<std::string, Shared<BlitzStageData>> currentCampaignRoomStageDataLookup;
    std::vector<std::string> sortedRoomStageIds;
    Map<std::string, RoomStageResultModel> roomStageResults;
    std::array<std::optional<FactionBattleReport>, BLITZ_SQUAD_AMOUNT> cacheBattleReportLookup;
    std::array<Shared<SquadInfo>, BLITZ_SQUAD_AMOUNT> cachedBlitzSquadInfos;
    /// The squad being uploaded before its room starts.
    Shared<SquadInfo> startingSquad;
};

} // namespace pellinor
