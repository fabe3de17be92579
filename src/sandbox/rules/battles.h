#pragma once

#include "sandbox/rules/player.h"

namespace sandbox {

/// The wire's numbers for how a battle ended.
enum class StageResult { Win = 0, Lose = 1, Error = 2, Forfeit = 3 };

/// Refuses the call for any other number.
StageResult ReadResult(View number);
/// Refuses a squad that is empty or that the player cannot field. Only blitz lets the player borrow a pact member, as
/// only its squad screen offers one: a battle of another mode refuses a squad that names one.
void CheckDeployment(const Player& player, View squad, bool mayBorrow = false);

/// Opens the player's session of a mode, in place of an earlier one. `squad` is the squad that the start fields, if
/// any: the battle's end names the one that fought, which is that same squad. Gives the members that every start reply
/// has.
Object OpenSession(Player& player, std::string_view mode, const std::string& actId, View squad = {});
/// Refuses the call unless this is the open session of the mode, so that no battle pays twice, and a win whose `squad`
/// holds other characters than the squad that started it. Gives the members that every end reply has about it.
Object CloseSession(Player& player, std::string_view mode, const std::string& actId, const std::string& sessionId,
                    StageResult result, View squad = {});

/// The tables of one mode's stages, their substages and their enemy waves.
struct StageTables {
    std::string_view stages, substages, waves;
};
inline constexpr StageTables MISSION_STAGES{"mission_stage", "mission_substage", "mission_enemy_wave"};
inline constexpr StageTables STORY_STAGES{"story_mode_stage", "story_mode_substage", "story_mode_enemy_wave"};
inline constexpr StageTables HARVEST_STAGES{"anima_harvest_mode_stage", "anima_harvest_mode_substage",
                                            "anima_harvest_mode_enemy_wave"};
inline constexpr StageTables TRAINING_STAGES{"tactical_drill_mode_stage", "tactical_drill_mode_substage",
                                             "tactical_drill_mode_enemy_wave"};
inline constexpr StageTables BLITZ_STAGES{"blitz_mode_stage", "blitz_mode_substage", "blitz_mode_enemy_wave"};
inline constexpr StageTables TOWER_STAGES{"tower_mode_stage", "tower_mode_substage", "tower_mode_enemy_wave"};

/// The enemies that the waves of a stage bring, as a battle report counts them: "KilledEnemiesCount" for all of them
/// and "KilledEnemies" by enemy id. Each wave of each substage comes once, and summoned enemies count nowhere, so a
/// battle on the stage reports no more killed than these; a stage that the game data lacks brings none. "TimeLimit" is
/// the stage's time limit in seconds, when it has one.
Object StageEnemies(const World& world, const StageTables& tables, const std::string& stageId);

/// Enters an act in the progression of a mode.
void RecordClear(Player& player, std::string_view mode, const std::string& actId, std::int64_t times = 1);
/// Refuses a battle report that no battle could give: counts that are not whole, a negative or endless clear time, and
/// more kills than `enemies` (as `StageEnemies` gives them), or a clear time past the stage's time limit, when the
/// battle was fought on a stage.
void CheckBattleReport(View report, View enemies = {});
/// Refuses a report whose clock stands past `limit`, the battle's time limit in seconds, by more than its last frame; a
/// limit of 0 or less holds no clock.
void CheckClearTime(View report, double limit);
/// Refuses the report of a won battle that counts every member of `squad` fallen, since a battle is lost once the last
/// of them falls; a squad that names none holds nothing.
void CheckSquadStanding(View squad, View report);
/// Counts the kills of a won battle, and tells the lender of a borrowed character. A report that counts every member of
/// `squad` fallen is refused, as `CheckSquadStanding` does.
void RecordVictory(Player& player, View squad, View report, View enemies = {});

} // namespace sandbox
