#pragma once

#include "sandbox/rules/player.h"

namespace sandbox {

/// Whether a condition record holds for the player now. Kinds that only count deeds always hold.
bool Passes(const Player& player, View condition);
/// The same for ids of the table "game_condition".
bool PassesAll(const Player& player, View conditionIds);
/// Refuses the call while the condition group of that id fails. Without such a group nothing is locked.
void RequireUnlocked(const Player& player, const std::string& groupId);
/// The same for one condition of the table "game_condition".
void RequireCondition(const Player& player, const std::string& conditionId);
/// Whether a stage objective is met by a won battle.
bool MeetsObjective(const World& world, View objective, View report);
/// The stars that the player has earned in a mission chapter.
std::int64_t ChapterStars(const Player& player, const std::string& chapterId);

/// Counts something that the player has done toward the tasks and passes that track this kind of condition.
/// A condition with parameters only counts deeds about one of them.
void CountDeed(Player& player, std::string_view kind, std::int64_t amount = 1,
               const std::vector<std::string>& about = {});
/// Opens, renews and closes tasks events and growth passes as the calendar says.
void ScheduleProgress(Player& player);
/// Measures the conditions that follow from the player's state, and completes the tasks that are met.
void UpdateProgress(Player& player);
/// Whether every entry of a map of condition progressions is completed.
bool AllCompleted(View progressions);

} // namespace sandbox
