/*
 * Tracks how far a player has come in tasks and growth passes, and decides whether game conditions
 * hold. A condition is either measured from the player's present state through `MEASURES`, or
 * counts deeds that other code reports to `CountDeed`. `ScheduleProgress` creates the stored
 * entries, and both `CountDeed` and `UpdateProgress` pass over conditions without one, so
 * scheduling has to come first. `UpdateProgress` then stores the measured values and completes
 * tasks, repeating while one completion may lead to another. `Passes` and the functions built on
 * it judge the state directly and do not read the stored condition progress.
 */
#include "sandbox/rules/progress.h"

#include "sandbox/util/encoding.h"

#include <algorithm>

namespace sandbox {

namespace {

/// Gives how far the player has come: a count, or `HOLDS` for a plain yes.
using Measure = std::function<std::int64_t(const Player&, View parameters, std::int64_t target)>;
// Large enough to meet any target up to itself; `Advance` cuts it down to the target before it is
// stored.
constexpr std::int64_t HOLDS = INT32_MAX;

// The whole list must hold, so this gives a yes or a 0 and no partial count. Empty ids are passed
// over, and a list without ids holds.
template <class Test>
Measure Every(Test test) {
    return [test](const Player& player, View parameters, std::int64_t) {
        const auto holds = [&](const std::string& id) { return id.empty() || bool(test(player, id)); };
        return std::ranges::all_of(parameters.Texts(), holds) ? HOLDS : 0;
    };
}

/// The value is compared with the last parameter when that is a number other than the target.
std::int64_t Reached(std::int64_t value, View parameters, std::int64_t target) {
    // With a target of 1 and a last parameter of 30, level 29 gives 0 and level 30 gives `HOLDS`.
    // When the last parameter is no number, the threshold falls back to the target and the value
    // itself is the progress: level 12 of 30 stands at 12.
    const std::int64_t threshold = parameters.At(parameters.Size() - 1).Int(target);
    return threshold == target ? value : value >= threshold ? HOLDS : 0;
}

// The act's entry is enough, whatever objectives were completed in it; `RecordClear` creates it
// even with none.
bool HasPlayed(const Player& player, std::string_view mode, const std::string& actId) {
    return bool(player["GameProgressions"][mode]["ActProgression"][actId]);
}

Measure ActsPlayed(std::string_view mode) {
    return Every([mode](const Player& player, const std::string& id) { return HasPlayed(player, mode, id); });
}

// The last act listed stands for the whole chapter; the acts before it are not looked at.
Measure ChaptersPlayed(std::string_view mode, std::string_view table, std::string_view field) {
    return Every([=](const Player& player, const std::string& id) {
        const View acts = player.world.Table(table)[id][field];
        return HasPlayed(player, mode, acts.At(acts.Size() - 1).Text());
    });
}

using Grade = std::int64_t (*)(const Player&, View character);

std::int64_t LevelGrade(const Player& player, View character) {
    return player.CharacterLevel(character);
}

std::int64_t QualityGrade(const Player&, View character) {
    return character["Quality"].Int();
}

// The highest level among the character's skills, or 0 for a character without any.
std::int64_t SkillGrade(const Player&, View character) {
    std::int64_t best = 0;
    for (const View& skill : character["Skills"].Items()) {
        best = std::max(best, skill["Level"].Int());
    }
    return best;
}

// The first parameter is the grade to reach and the target is the number of characters. With a
// grade of 20 and a target of 3, characters at 25, 20 and 12 give a progress of 2.
Measure CharactersReaching(Grade grade) {
    return [grade](const Player& player, View parameters, std::int64_t) {
        return std::ranges::count_if(player["Characters"].Items(), [&](View character) {
            return grade(player, character) >= parameters.At(0).Int();
        });
    };
}

// The first parameter names the character, and a number after it is the threshold. With the name
// alone, `Reached` finds no number and returns the grade to be held against the target. A
// character the player lacks gives 0.
Measure CharacterReaching(Grade grade) {
    return [grade](const Player& player, View parameters, std::int64_t target) {
        const View character = player["Characters"].First("Id", parameters.At(0).Text());
        return character ? Reached(grade(player, character), parameters, target) : 0;
    };
}

// Both kinds share one test with opposite outcomes, so for the same limit exactly one of them
// holds at a given moment.
Measure TimeOfDay(bool isAfter) {
    return [isAfter](const Player& player, View parameters, std::int64_t) {
        const Time now = player.world.Now();
        const Duration limit = ParseTimeOfDay(parameters.At(0).Text()).value_or(Duration::zero());
        // Asks whether the limit has come round since the game day began, which a comparison of
        // clock times would get wrong after midnight. If the day began at 04:00 and the limit is
        // 02:00, the limit has not passed at 23:00 but has at 03:00.
        const bool hasPassed = LastDailyReset(now, limit) >= player.world.Today();
        return hasPassed == isAfter ? HOLDS : 0;
    };
}

// A difficulty without a row gives -1, which ranks a player who has cleared nothing below the
// difficulties ordered from 0 up.
std::int64_t DifficultyOrder(const World& world, const std::string& difficulty) {
    return world.Table("blitz_mode_difficulty").First("difficulty", difficulty)["order"].Int(-1);
}

/// The kinds that follow from the player's state. Every other kind counts deeds.
const std::map<std::string, Measure> MEASURES = {
    {"MissionActCompleted", ActsPlayed("Missions")},
    {"StoryActCompleted", ActsPlayed("Story")},
    {"HarvestActCompleted", ActsPlayed("Harvest")},
    {"TrainingActCompleted", ActsPlayed("Training")},
    {"MissionChapterCompleted", ChaptersPlayed("Missions", "mission_mode_chapter", "act_ids")},
    {"StoryChapterCompleted", ChaptersPlayed("Story", "story_mode_chapter", "acts")},
    {"RequireCharacters", Every([](const Player& player, const std::string& id) { return player.Owns(id); })},
    {"TutorialCompleted",
     Every([](const Player& player, const std::string& id) { return player["Tutorials"].Contains(id); })},
    {"CompleteTasksEvent", Every([](const Player& player, const std::string& id) {
         return player["TasksEvents"][id]["IsCompleted"].Flag();
     })},
    {"BossRaidDifficultyCleared", Every([](const Player& player, const std::string& difficulty) {
         // Compares places in the order, not names, so clearing a harder difficulty also meets the
         // condition for an easier one.
         return DifficultyOrder(player.world, player["ActiveBossRaid"]["HighestDifficultyCleared"].Text()) >=
                DifficultyOrder(player.world, difficulty);
     })},
    {"HaveCharacterReachLevel", CharactersReaching(LevelGrade)},
    {"HaveCharacterQualityReachLevel", CharactersReaching(QualityGrade)},
    {"HaveCharacterSkillReachLevel", CharactersReaching(SkillGrade)},
    {"HaveSpecificCharacterReachLevel", CharacterReaching(LevelGrade)},
    {"HaveSpecificCharacterQualityReachLevel", CharacterReaching(QualityGrade)},
    {"LoginAfter", TimeOfDay(true)},
    {"LoginBefore", TimeOfDay(false)},
    {"IsPlayerReachLevel", [](const Player& player, View parameters,
                              std::int64_t target) { return Reached(player.Level(), parameters, target); }},
    {"ElapsedDayTasksEvent",
     [](const Player& player, View parameters, std::int64_t target) {
         // Days count from the start of the event that the first parameter names. Without that
         // date they count from the player's creation, and failing that from now.
         const auto began = player["TasksEvents"][parameters.At(0).Text()]["CreatedAt"].Date();
         const Time since = began.value_or(player["CreatedAt"].Date().value_or(player.world.Now()));
         return Reached(player.world.DaysSince(since), parameters, target);
     }},
    {"HaveMissionChapterReachOverallStar",
     [](const Player& player, View parameters, std::int64_t target) {
         return Reached(ChapterStars(player, parameters.At(0).Text()), parameters, target);
     }},
    {"TowerFloorCompleted",
     [](const Player& player, View parameters, std::int64_t target) {
         // Takes the best floor over the active campaigns. An entry for the act in the tower's
         // progression settles the matter before floors are compared.
         std::int64_t highest = 0;
         for (const View& campaign : player["ActiveTower"]["ActiveCampaigns"].Items()) {
             highest = std::max(highest, campaign["HighestFloorCleared"].Int());
         }
         return HasPlayed(player, "Tower", parameters.At(0).Text()) ? HOLDS : Reached(highest, parameters, target);
     }},
    {"ArenaReachRank",
     [](const Player& player, View parameters, std::int64_t target) {
         // A smaller rank is better, and 0 means no rank yet. With a limit of 100, a best rank of
         // 37 holds and 250 does not.
         const std::int64_t best = player["ActiveArena"]["HighestRank"].Int();
         return best > 0 && best <= parameters.At(0).Int(target) ? HOLDS : 0;
     }},
    {"HasHangoutHistory",
     [](const Player& player, View parameters, std::int64_t) {
         return player.Private("HangoutHistory")[parameters.At(0).Text()][parameters.At(1).Text()].Int();
     }},
    {"TimeFrame",
     [](const Player& player, View parameters, std::int64_t) {
         // The start belongs to the frame and the end does not. The dates are optional and an
         // empty one sorts before any time, so a missing start is met while a missing end never
         // is.
         const Time now = player.world.Now();
         return parameters.At(0).Date() <= now && now < parameters.At(1).Date() ? HOLDS : 0;
     }},
};

// At least 1, so that a condition without an amount is a plain yes or no, and a progress of 0
// never meets it.
std::int64_t TargetOf(View condition) {
    return std::max<std::int64_t>(condition["unlock_condition_progress_amount"].Int(), 1);
}

// Empty for a kind that counts deeds. The callers fill that gap in opposite ways: `Passes` takes
// it as met, while `UpdateProgress` takes it as 0 so that the deeds counted so far stay as they
// are.
std::optional<std::int64_t> Measured(const Player& player, View condition) {
    const auto measure = MEASURES.find(condition["unlock_condition"].Text());
    if (measure == MEASURES.end()) {
        return std::nullopt;
    }
    return measure->second(player, condition["unlock_condition_param"], TargetOf(condition));
}

/// Progress never falls back, and stops at the target.
void Advance(const Player& player, Node progression, View condition, std::int64_t count) {
    // The cap lets completion be tested by equality: with a target of 5 and 3 stored, a count of 9
    // is stored as 5 and completes. A count that is not higher writes nothing, so `LastUpdate`
    // keeps the time of the last real progress.
    count = std::min(count, TargetOf(condition));
    if (count > progression["Progression"].Int()) {
        progression.Update({{"Progression", count},
                            {"IsCompleted", count == TargetOf(condition)},
                            {"LastUpdate", player.world.NowText()}});
    }
}

// Walks the game data and looks up the player's entry for each condition. Conditions not yet
// scheduled and those already completed are passed over, so a visitor gets an entry that it may
// advance.
void ForEachOpenCondition(Player& player, const std::function<void(Node progression, View condition)>& visit) {
    const auto visitMap = [&](Node progressions, View conditions) {
        for (const auto& [id, condition] : conditions.Members()) {
            if (const Node progression = progressions[id]; progression && !progression["IsCompleted"].Flag()) {
                visit(progression, condition);
            }
        }
    };
    for (const auto& [taskId, task] : player.world.Table("tasks_objective").Members()) {
        // A task that counts other completed tasks is left out, because `CompleteTasks` works out
        // its progress itself.
        if (!task["is_complete_at_least_task"].Flag()) {
            const Node event = player["TasksEvents"][task["tasks_group_id"].Text()];
            visitMap(event["TasksObjectiveProgressions"][taskId]["ConditionProgressions"], task["progress_conditions"]);
        }
    }
    for (const auto& [passId, pass] : player.world.Table("growth_pass_data").Members()) {
        const Node held = player["GrowthPasses"][passId];
        visitMap(held["UnlockConditionProgressions"], pass["unlock_conditions"]);
        for (const auto& [objectiveId, objective] : pass["objectives"].Members()) {
            visitMap(held["ObjectiveProgressions"][objectiveId]["ConditionProgressions"],
                     objective["progress_conditions"]);
        }
    }
}

/// Adds the conditions that the map lacks.
void Track(Node progressions, View conditions) {
    // Entries already there keep their progress, which lets scheduling run again and again.
    // Conditions new to the game data start at 0.
    progressions.Update({});
    for (const std::string& id : conditions.Keys()) {
        if (!progressions[id]) {
            progressions[id].Update({{"Id", id}, {"IsCompleted", false}, {"LastUpdate", nullptr}, {"Progression", 0}});
        }
    }
}

/// When a task that is bound to a time of day last began anew; nothing for any other task.
std::optional<Time> RenewalOf(const World& world, View task) {
    // The task's own time comes first; a login window without one renews with the game day.
    if (const auto time = ParseTimeOfDay(task["auto_completed_at_time"].Text())) {
        return LastDailyReset(world.Now(), *time);
    }
    const View conditions = task["progress_conditions"];
    if (conditions.First("unlock_condition", "LoginAfter") || conditions.First("unlock_condition", "LoginBefore")) {
        return world.Today();
    }
    return std::nullopt;
}

// Creates the player's entry for a task, or starts it over once its renewal time has come round
// since the recorded start.
void ScheduleTask(Player& player, Node event, const std::string& taskId, View task) {
    const World& world = player.world;
    const Node entry = event["TasksObjectiveProgressions"][taskId];
    const auto renewal = RenewalOf(world, task);
    const Node began = player.Private("TaskStarts")[taskId];
    // Worked out before the entry is replaced, and needed again after it. A task without a
    // recorded start counts as begun before its renewal, since an empty date sorts first.
    const bool isRenewed = entry && renewal && began.Date() < renewal;
    if (!entry || isRenewed) {
        // Replaces the whole entry, old condition progress included, so that `Track` below builds
        // the conditions from 0.
        entry.Set(Object{{"Id", taskId},
                         {"ClaimAt", nullptr},
                         {"IsClaim", false},
                         {"CompletedAt", nullptr},
                         {"IsCompleted", false}});
        // The event holds an unfinished task again, so it cannot stay completed.
        event.Update({{"IsCompleted", false}, {"CompletedAt", nullptr}});
        if (renewal) {
            // Moves the start past the renewal, so the task is not reset again until the time next
            // comes round.
            began.Set(world.Now());
        }
    }
    Track(entry["ConditionProgressions"], task["progress_conditions"]);
    // A task with a time of its own is fulfilled by that time arriving, though not when first
    // scheduled. First seen at 10:00 with a time of 12:00, it stays open; at 12:05 its start lies
    // before the renewal, so it is reset and its conditions are filled. `CompleteTasks` then marks
    // the task itself.
    if (isRenewed && !task["auto_completed_at_time"].Text().empty()) {
        for (const auto& [id, condition] : task["progress_conditions"].Members()) {
            Advance(player, entry["ConditionProgressions"][id], condition, HOLDS);
        }
    }
}

// Works in three steps whose order matters: drop events that are over, start those that may run,
// then schedule the tasks of the events held. A daily event from yesterday is thus erased and made
// anew in one call.
void ScheduleTasks(Player& player) {
    const World& world = player.world;
    const Node events = player["TasksEvents"];
    for (const std::string& eventId : events.Keys()) {
        const std::string type = events[eventId]["Type"].Text();
        // An event that is neither daily nor weekly gets the earliest time there is, so its age
        // never ends it.
        const Time period = type == "Daily" ? world.Today() : type == "Weekly" ? world.ThisWeek() : Time::min();
        if (!world.IsRunning(world.Table("tasks_event")[eventId]) || events[eventId]["CreatedAt"].Date() < period) {
            events.Erase(eventId);
        }
    }
    for (const auto& [eventId, event] : world.Table("tasks_event").Members()) {
        // The unlock conditions are asked at the start of an event alone; one already held goes on
        // even if they no longer pass.
        if (!events[eventId] && world.IsRunning(event) && PassesAll(player, event["unlock_condition_id"])) {
            events[eventId].Update({{"Id", eventId},
                                    {"Type", *event["type"]},
                                    {"CreatedAt", world.NowText()},
                                    {"CompletedAt", nullptr},
                                    {"IsCompleted", false},
                                    {"TasksObjectiveProgressions", Object()}});
        }
    }
    // Covers events held from before as well, so a task added to a running event gets its entry
    // here.
    for (const auto& [taskId, task] : world.Table("tasks_objective").Members()) {
        if (const Node event = events[task["tasks_group_id"].Text()]) {
            ScheduleTask(player, event, taskId, task);
        }
    }
}

void SchedulePasses(Player& player) {
    for (const auto& [passId, pass] : player.world.Table("growth_pass_data").Members()) {
        const Node held = player["GrowthPasses"][passId];
        held["Tiers"].Update({});
        for (const View& tier : player.world.Table("growth_pass_tier").Where("growth_pass_id", passId)) {
            const std::string tierId = tier["id"].Text();
            // A tier once unlocked stays so, even if it is no longer a default. The others are
            // stored as false unless the pass grants them from the start.
            held["Tiers"][tierId].Set(held["Tiers"][tierId].Flag() || pass["default_tier_ids"].Contains(tierId));
        }
        Track(held["UnlockConditionProgressions"], pass["unlock_conditions"]);
        for (const auto& [objectiveId, objective] : pass["objectives"].Members()) {
            const Node entry = held["ObjectiveProgressions"][objectiveId];
            entry["ClaimedAtByTier"].Update({});
            Track(entry["ConditionProgressions"], objective["progress_conditions"]);
        }
    }
}

/// Returns whether it completed a task, which may meet the conditions of another.
bool CompleteTasks(Player& player) {
    // One text for the whole round, so tasks completed together carry the same time.
    const std::string now = player.world.NowText();
    bool hasCompleted = false;
    for (const auto& [taskId, task] : player.world.Table("tasks_objective").Members()) {
        const Node event = player["TasksEvents"][task["tasks_group_id"].Text()];
        const Node tasks = event["TasksObjectiveProgressions"], entry = tasks[taskId];
        if (!entry || entry["IsCompleted"].Flag()) {
            continue;
        }
        const bool isMilestone = task["is_complete_at_least_task"].Flag();
        if (isMilestone) {
            // Counts the finished entries of the same event, other milestones included. With 3
            // done and a target of 5, the milestone stands at 3.
            const auto done =
                std::ranges::count_if(tasks.Items(), [](View other) { return other["IsCompleted"].Flag(); });
            for (const auto& [id, condition] : task["progress_conditions"].Members()) {
                Advance(player, entry["ConditionProgressions"][id], condition, done);
            }
        }
        // Reads the stored progress, so conditions must have been advanced beforehand.
        if (!AllCompleted(entry["ConditionProgressions"])) {
            continue;
        }
        hasCompleted = true;
        entry.Update({{"IsCompleted", true}, {"CompletedAt", now}});
        // Comes after the task has been marked, since the task is itself among those checked.
        if (AllCompleted(tasks)) {
            event.Update({{"IsCompleted", true}, {"CompletedAt", now}});
        }
        if (!isMilestone) {
            // The kind is put together from the task's type, so a type of "Daily" would count as
            // "CompleteDailyTasks". Milestones report no such deed, as they only sum up other
            // tasks. The deed may advance a task that this loop has already passed, which is why
            // the caller runs another round.
            CountDeed(player, "Complete" + task["type"].Text() + "Tasks", 1, {task["tasks_group_id"].Text()});
        }
    }
    return hasCompleted;
}

} // namespace

// A kind that counts deeds passes, since the player's state alone cannot tell how far it has come.
// Such a condition therefore locks nothing here.
bool Passes(const Player& player, View condition) {
    return Measured(player, condition).value_or(HOLDS) >= TargetOf(condition);
}

// An empty list passes, and so does an id without a row, whose empty kind has no measure.
bool PassesAll(const Player& player, View conditionIds) {
    return std::ranges::all_of(conditionIds.Texts(), [&](const std::string& id) {
        return Passes(player, player.world.Table("game_condition")[id]);
    });
}

// The group holds its conditions in full, not as ids, and the first that fails refuses the call.
void RequireUnlocked(const Player& player, const std::string& groupId) {
    for (const View& condition : player.world.Table("game_condition_group")[groupId]["conditions"].Items()) {
        Require(Passes(player, condition), fmt::format("\"{}\" is still locked.", groupId));
    }
}

void RequireCondition(const Player& player, const std::string& conditionId) {
    const View condition = player.world.Table("game_condition")[conditionId];
    Require(!condition || Passes(player, condition), fmt::format("\"{}\" is still locked.", conditionId));
}

// A row in the condition table under the objective's id takes precedence over the objective's own
// type and value, for the kind and the limit alike.
bool MeetsObjective(const World& world, View objective, View report) {
    const View condition = world.Table("game_condition")[objective["id"].Text()];
    const std::string kind = condition["unlock_condition"].Text(objective["type"].Text());
    const double limit = (condition ? condition["unlock_condition_param"] : objective["value"]).At(0).Number();
    if (kind == "ClearTimeAtMost") {
        // The limit itself still counts: with 90, a time of 90 meets the objective and 90.5 does
        // not.
        return report["ClearTime"].Number() <= limit;
    }
    if (kind == "KillEnemiesAtLeast") {
        return report["KilledEnemiesCount"].Number() >= limit;
    }
    // A kind other than the three known here is met by any report.
    return kind != "NoDeathCharacter" || report["DeathCharactersCount"].Int() < 1;
}

// Each completed objective is one star. Acts with 3 and 2 completed objectives and one not yet
// played give 5.
std::int64_t ChapterStars(const Player& player, const std::string& chapterId) {
    std::int64_t stars = 0;
    for (const std::string& actId : player.world.Table("mission_mode_chapter")[chapterId]["act_ids"].Texts()) {
        stars += player["GameProgressions"]["Missions"]["ActProgression"][actId]["CompletedObjectives"].Size();
    }
    return stars;
}

// True for an empty map, so a task without conditions completes at the first `UpdateProgress`.
bool AllCompleted(View progressions) {
    return std::ranges::all_of(progressions.Items(), [](View entry) { return entry["IsCompleted"].Flag(); });
}

// Adds a deed to the open conditions of its kind. `about` names what the deed concerned, such as
// the enemy that fell.
void CountDeed(Player& player, std::string_view kind, std::int64_t amount, const std::vector<std::string>& about) {
    ForEachOpenCondition(player, [&](Node progression, View condition) {
        if (condition["unlock_condition"].Text() != kind) {
            return;
        }
        const View subjects = condition["unlock_condition_param"];
        const std::string first = subjects.At(0).Text();
        // A first parameter that is empty or a number names no subject, so any deed of the kind
        // counts. Otherwise one of the ids in `about` must be among the parameters.
        if (first.empty() || ParseInteger(first) ||
            std::ranges::any_of(about, [&](const std::string& id) { return subjects.Contains(id); })) {
            // Adds to what is stored, and `Advance` stops at the target: 8 and a deed of 5 make 10
            // when the target is 10.
            Advance(player, progression, condition, progression["Progression"].Int() + amount);
        }
    });
}

void ScheduleProgress(Player& player) {
    ScheduleTasks(player);
    SchedulePasses(player);
}

void UpdateProgress(Player& player) {
    // Each further round needs a task completed in the one before, and completed tasks are
    // skipped, so the loop ends. A condition that counts deeds is measured as 0 here, which leaves
    // its progress untouched.
    do {
        ForEachOpenCondition(player, [&](Node progression, View condition) {
            Advance(player, progression, condition, Measured(player, condition).value_or(0));
        });
    } while (CompleteTasks(player));
}

} // namespace sandbox
