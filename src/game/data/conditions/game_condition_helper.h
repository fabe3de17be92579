#pragma once

#include "game/data/game_data_types.h"
#include "game/data/records/condition_data.h"

namespace pellinor {

class GameDataManager;
struct GameplayReportModel;

/// The tutorial manager registers itself under this type. Until it does, the player's record answers.
class ITutorialCompletion {
public:
    virtual ~ITutorialCompletion() = default;
    virtual bool IsTutorialCompleted(const std::string& tutorialId) const = 0;
};

/// The hangout manager registers itself under this type.
class IHangoutHistory {
public:
    virtual ~IHangoutHistory() = default;
    /// How often the pair has met, in this order; nothing while there is no history.
    virtual std::optional<int> HangoutCount(const std::string& firstCharacterId,
                                            const std::string& secondCharacterId) const = 0;
};

/// Judges the conditions of the game data against the player's progress, and objectives against a battle.
namespace GameConditionHelper {

/// `None` and the kinds of objective pass: they never lock anything.
bool IsPassGameCondition(const GameConditionData& condition, const std::vector<std::string>& extraParams = {});
/// Every condition of a group must pass. `unCompleted` receives those that do not.
bool IsPassGameCondition(const Shared<GameConditionGroupData>& group, Rows<GameConditionData>* unCompleted = nullptr);
bool IsPassGameCondition(std::string_view groupId, Rows<GameConditionData>* unCompleted = nullptr);

/// `None` and the kinds that unlock are both completed and failed.
bool IsObjectiveCompleted(const GameConditionData& condition, const GameplayReportModel& report, bool isStageCompleted);
bool IsObjectiveFailed(const GameConditionData& condition, const GameplayReportModel& report, bool isStageCompleted);

bool HasCondition(const Shared<GameConditionGroupData>& group, GameConditionEnum kind);
[[nodiscard]] Rows<GameConditionData> TryGetConditions(const Shared<GameConditionGroupData>& group,
                                                       GameConditionEnum kind);

} // namespace GameConditionHelper

/// Picks the character that stands for a bond at this point of the story.
namespace CanonCharacterConditionHelper {

std::string GetCanonCharacterID(std::string_view bondID);
bool IsCanonCharacter(const GameDataManager& gameData, const CanonCharacterCondition& candidate);
/// Ties go to the later one.
Shared<CanonCharacterCondition> GetHighestPriority(const Rows<CanonCharacterCondition>& candidates);

} // namespace CanonCharacterConditionHelper

} // namespace pellinor
