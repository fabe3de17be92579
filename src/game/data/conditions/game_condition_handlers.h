#pragma once

#include <string>
#include <vector>

namespace pellinor {

struct GameplayReportModel;

/// Decides whether one kind of unlock condition passes. Handlers hold no state.
class IGameConditionHandler {
public:
    virtual ~IGameConditionHandler() = default;
    virtual bool ValidateCondition(const std::vector<std::string>& parameters) const = 0;
};

/// Judges one kind of stage objective against a battle report. Handlers hold no state.
class IObjectiveConditionHandler {
public:
    virtual ~IObjectiveConditionHandler() = default;
    virtual bool ValidateObjectiveCondition(const GameplayReportModel& report,
                                            const std::vector<std::string>& parameters) const = 0;
    virtual bool IsObjectiveCompleted(const GameplayReportModel& report, const std::vector<std::string>& parameters,
                                      bool isStageCompleted) const = 0;
    virtual bool IsObjectiveFailed(const GameplayReportModel& report, const std::vector<std::string>& parameters,
                                   bool isStageCompleted) const = 0;
};

#define PELLINOR_UNLOCK_HANDLER(Name)                                                                                  \
    class Name final : public IGameConditionHandler {                                                                  \
    public:                                                                                                            \
        bool ValidateCondition(const std::vector<std::string>& parameters) const override;                             \
    }

/// Every act has been played in the mission progression.
PELLINOR_UNLOCK_HANDLER(MissionActCompleteCondition);
/// Every act has been played in the story progression.
PELLINOR_UNLOCK_HANDLER(StoryActCompleteCondition);
/// The last act of every known chapter has been played; unknown chapters are logged and pass.
PELLINOR_UNLOCK_HANDLER(StoryChapterCompleteCondition);
/// Every character is owned.
PELLINOR_UNLOCK_HANDLER(RequiredCharacterCondition);
/// The pair, in this order, has met at least once.
PELLINOR_UNLOCK_HANDLER(HasHangoutHistoryCondition);
/// The server time lies in [start, end).
PELLINOR_UNLOCK_HANDLER(TimeFrameCondition);
/// The player's experience reaches the level.
PELLINOR_UNLOCK_HANDLER(IsPlayerReachLevelCondition);
/// Every tutorial is completed.
PELLINOR_UNLOCK_HANDLER(TutorialCompletedCondition);
/// The highest blitz difficulty cleared ranks at least as high as the one named.
PELLINOR_UNLOCK_HANDLER(BlitzDifficultyClearCondition);
/// The campaign has been opened fewer times than allowed.
PELLINOR_UNLOCK_HANDLER(LootBoxRestrictionCondition);
/// Every task event is completed.
PELLINOR_UNLOCK_HANDLER(CompleteTasksEventCondition);

#undef PELLINOR_UNLOCK_HANDLER

#define PELLINOR_OBJECTIVE_HANDLER(Name)                                                                               \
    class Name final : public IObjectiveConditionHandler {                                                             \
    public:                                                                                                            \
        bool ValidateObjectiveCondition(const GameplayReportModel& report,                                             \
                                        const std::vector<std::string>& parameters) const override;                    \
        bool IsObjectiveCompleted(const GameplayReportModel& report, const std::vector<std::string>& parameters,       \
                                  bool isStageCompleted) const override;                                               \
        bool IsObjectiveFailed(const GameplayReportModel& report, const std::vector<std::string>& parameters,          \
                               bool isStageCompleted) const override;                                                  \
    }

/// Completed with the stage; never failed.
PELLINOR_OBJECTIVE_HANDLER(KillAllEnemiesConditionHandler);
/// Completed once enough enemies fall; failed when the stage ends short of them.
PELLINOR_OBJECTIVE_HANDLER(KillEnemiesAtLeastConditionHandler);
/// Must hold to the end of the stage; failed as soon as the time runs over.
PELLINOR_OBJECTIVE_HANDLER(ClearTimeAtMostConditionHandler);
/// Must hold to the end of the stage; failed at the first death.
PELLINOR_OBJECTIVE_HANDLER(NoDeathCharacterConditionHandler);

#undef PELLINOR_OBJECTIVE_HANDLER

} // namespace pellinor
