#pragma once

#include "sandbox/rules/player.h"

namespace sandbox {

/// The wire's numbers for how a battle ended.
enum class StageResult { Win = 0, Lose = 1, Error = 2, Forfeit = 3 };

/// Refuses the call for any other number.
StageResult ReadResult(View number);
/// Refuses a squad that is empty or that the player cannot field.
void CheckDeployment(const Player& player, View squad);

/// Opens the player's session of a mode, in place of an earlier one. Gives the members that every start reply has.
Object OpenSession(Player& player, std::string_view mode, const std::string& actId);
/// Refuses the call unless this is the open session of the mode, so that no battle pays twice. Gives the members
/// that every end reply has about it.
Object CloseSession(Player& player, std::string_view mode, const std::string& actId, const std::string& sessionId,
                    StageResult result);

/// Enters an act in the progression of a mode.
void RecordClear(Player& player, std::string_view mode, const std::string& actId, std::int64_t times = 1);
/// Refuses a battle report that no battle could give: counts that are not whole, a negative or endless clear time.
void CheckBattleReport(View report);
/// Counts the kills of a won battle, and tells the lender of a borrowed character.
void RecordVictory(Player& player, View squad, View report);

} // namespace sandbox
