#pragma once

#include "game/backend/requests/gameplay_requests.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"

namespace pellinor {

/// The handler of the expedition. It also answers the expedition menus' questions about the player's progress.
class MissionModeHandler : public BaseGameModeHandler {
public:
    static constexpr int FIRST_CLEAR_OBJECTIVE_COUNT = 1;
    static constexpr int MAX_ACT_OBJECTIVES = 3;
    static constexpr int FIRST_ACT_NUMBER = 1;

    struct ChapterProgression {
        bool operator==(const ChapterProgression&) const = default;

        int CompletedObjectives = 0;
        int TotalObjectives = 0;
    };

    GameModeEnum GameMode() const override { return GameModeEnum::Mission; }
    CurrencyId EntryCurrency() const override { return CurrencyId::StaminaCurrency; }
    int EntryRequiredAmount() const override { return selectedStageStaminaRequire; }
    void Dispose() override;

    bool TrySetupSelectStageInfo(const std::string& actID) override;
    /// Only within the chapter. It is available when the stamina suffices.
    [[nodiscard]] std::optional<NextAct> TryGetNextActData() const override;
    bool IsCurrencyEnough() const override;
    /// These two do nothing while their last request is in flight.
    void StartSelectedStage(Shared<SquadInfo> activeSquad) override;
    void EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo> activeSquad,
                          Shared<GameplayReportModel> missionReport, BattleReportList battleReport) override;
    /// The goals of the chosen stage; none before a stage is chosen.
    [[nodiscard]] std::vector<Shared<ObjectiveInfo>> TryGetSelectedMissionObjectiveInfos() const;

    bool HasPlayed(const std::string& actID) const;
    bool IsActLocked(const GameplayModeActData& actData) const;
    bool IsChapterGroupLocked(const MissionModeChapterGroupData& group) const;
    bool IsHardModeUnlocked(const MissionModeChapterGroupData& group) const;
    bool IsNightmareModeUnlocked(const MissionModeChapterGroupData& group) const;
    bool IsChapterGroupCompleted(const MissionModeChapterGroupData& group) const;
    bool CanSweep(const GameplayModeActData& actData) const;
    bool HasClaimedFirstClearReward(const std::string& actID) const {
        return HasCompleted(actID, FIRST_CLEAR_OBJECTIVE_COUNT);
    }
    bool HasClaimedAllObjectiveClearReward(const std::string& actID) const {
        return HasCompleted(actID, MAX_ACT_OBJECTIVES);
    }
    /// Counts up to the first act that has not been played.
    ChapterProgression GetChapterProgression(const MissionModeChapterData& chapter) const;
    ChapterProgression GetChapterGroupProgression(const MissionModeChapterGroupData& group,
                                                  DifficultyEnum difficulty) const;
    bool HasClaimedReward(const std::string& rewardID) const;
    /// These three hold whether or not the reward has been claimed.
    bool CanClaimFirstObjective(const MissionModeChapterData& chapter) const {
        return HasReached(chapter, chapter.FirstRewardObjectives);
    }
    bool CanClaimSecondObjective(const MissionModeChapterData& chapter) const {
        return HasReached(chapter, chapter.SecondRewardObjectives);
    }
    bool CanClaimThirdObjective(const MissionModeChapterData& chapter) const {
        return HasReached(chapter, chapter.ThirdRewardObjectives);
    }
    bool HasClaimableChapterReward(const MissionModeChapterData& chapter) const;

private:
    Shared<GameplayStageInfo> BuildStageInfo(MissionModeActData& act) const;
    void OnStartResponded(const EventResponseModel<MissionStartResponseModel>& response);
    void OnEndResponded(const EventResponseModel<MissionEndResponseModel>& response);
    /// Reads the player again after an end whose outcome the client does not know.
    void RereadPlayer();
    bool IsForceUnlocked() const;
    bool IsChapterOpen(const std::string& chapterId) const;
    bool HasCompleted(const std::string& actID, int objectiveCount) const;
    bool HasReached(const MissionModeChapterData& chapter, std::optional<int> threshold) const;

    int selectedStageStaminaRequire = 0;
    RequestSlot missionStartBackendRequest;
    RequestSlot missionEndBackendRequest;
    RequestSlot playerRereadRequest;
};

} // namespace pellinor
