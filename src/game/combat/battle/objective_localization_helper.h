#pragma once

#include "game/backend/enums/game_condition_enum.h"

namespace pellinor {

/// Words the objectives of a stage.
namespace ObjectiveLocalizationHelper {

std::string GetLocalizedObjective(GameConditionEnum objectiveType, const std::vector<std::string>& parameters);
/// A time limit becomes whole minutes and two digits of seconds. Empty for an objective whose text takes nothing.
std::vector<std::string> GetParamBasedOnObjectiveType(GameConditionEnum type,
                                                      const std::vector<std::string>& parameters);

} // namespace ObjectiveLocalizationHelper
} // namespace pellinor
