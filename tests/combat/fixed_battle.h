#pragma once

#include "battle_run.h"

#include "game/combat/characters/base_character_controller.h"

#include <fmt/ranges.h>

#include <cmath>
#include <map>

namespace pellinor {

/// The tests' own stage, entered through the first expedition act, with its waves replaced: the starter squad of four
/// against `enemies` imps and archers of level 2, on a seeded draw, with no time limit. The benchmarks step these
/// battles, and a test holds their outcomes.
class FixedBattle : public BattleRun {
protected:
    explicit FixedBattle(bool isOnTestCourtyard = true) : BattleRun(isOnTestCourtyard) {}

    void EnterFixedBattle(int enemies, uint64_t seed = 7) {
        Server().EditStarter(R"({"characters": ["ashford", "max", "anne", "lily", "vicky", "naru", "jeff", "lan"],
                                 "squad": ["ashford", "lily", "max", "anne"]})");
        SignIn();
        std::vector<std::string> ids;
        std::vector<int> points, levels, skillLevels;
        for (int index = 0; index < enemies; ++index) {
            ids.push_back(index % 2 ? "vesper_archer" : "vesper_imp");
            points.push_back(index % 6);
            levels.push_back(2);
            skillLevels.push_back(1);
        }
        for (const char* waveId : TEST_COURTYARD_WAVES) {
            EnemyWaveData& wave = Wave(waveId);
            wave.EnemyIDs = ids;
            wave.EnemySpawnIndices = points;
            wave.EnemyLevel = levels;
            wave.EnemyCombatSkillsLevels = skillLevels;
            wave.Weaknesses.clear();
            wave.Resistances.clear();
            wave.StartHPs.clear();
        }
        Stage(TEST_COURTYARD).TimeLimit = 100000;
        // The server counts the fallen by the same waves.
        std::string waves;
        for (const char* waveId : TEST_COURTYARD_WAVES)
            waves += fmt::format(R"({}"{}": {{"enemy_ids": ["{}"], "enemy_spawn_indices": [{}], "enemy_level": [{}],
                                     "combat_skills_levels": [{}], "weakness": [], "resistance": []}})",
                                 waves.empty() ? "" : ",", waveId, fmt::join(ids, R"(", ")"), fmt::join(points, ", "),
                                 fmt::join(levels, ", "), fmt::join(skillLevels, ", "));
        Server().PublishGameData(R"({"mission_enemy_wave": {)" + waves + "}}");
        EnterRecordedBattle(GameModeEnum::Mission, "exped_01_n_01", seed);
    }

    /// Enters a battle as `EnterBattle` does, with what an earlier battle recorded forgotten, ready to record its
    /// outcome.
    void EnterRecordedBattle(GameModeEnum mode, const std::string& actId, uint64_t seed,
                             const std::function<void()>& beforeStart = {}) {
        isRecording = false;
        names.clear();
        kindCounts.clear();
        tallies.clear();
        EnterBattle(mode, actId, seed, beforeStart);
        if (hasLoadFailed)
            throw std::runtime_error("the battle did not load: " + actId);
        battle->EventCharacterDamageTaken.Add(&listener, [this](BaseCharacterController* defender,
                                                                const DamageTakenInfo& damage) {
            if (!isRecording)
                return;
            Tally(FighterName(damage.AttackerUId)).Dealt += damage.DamageValue;
            Tally(FighterName(defender ? defender->CharacterUId() : damage.DefenderUId)).Taken += damage.DamageValue;
        });
    }

    /// Notes each hit from now on, with who dealt and who took it. Every fighter of the battle is named, in the order
    /// of its side's list, and each wave as it comes on.
    void RecordOutcome() {
        isRecording = true;
        NameAll(battle->PlayerCharacters());
        NameAll(battle->EnemyCharacters());
        battle->GetStageManager()->EventSetEnemyCharactersCompleted.Add(
            &listener, [this](const CharacterList& enemies) { NameAll(enemies); });
    }

    /// The end, the game time in whole frames, and each fighter's damage dealt and taken, rounded to the unit. A
    /// fighter is named by its character id and the order in which that kind of fighter first took part in a hit.
    std::string Outcome() const {
        constexpr const char* ENDS[] = {"none",     "all players dead", "all enemies dead",
                                        "time-out", "forfeit",          "another condition"};
        std::string text = fmt::format("{} after {} frames\n", ENDS[static_cast<int>(battle->GameEndType())],
                                       std::lround(battle->GetGameTime() / FRAME));
        for (const auto& [name, tally] : tallies)
            text += fmt::format("{} dealt {} took {}\n", name, std::lround(tally.Dealt), std::lround(tally.Taken));
        return text;
    }

private:
    struct DamageTally {
        double Dealt = 0;
        double Taken = 0;
    };

    DamageTally& Tally(const std::string& name) { return tallies[name]; }

    void NameAll(const CharacterList& characters) {
        for (const Ref<BaseCharacterController>& character : characters) {
            if (character)
                Tally(FighterName(character->CharacterUId()));
        }
    }

    std::string FighterName(Guid characterUId) {
        if (const auto known = names.find(characterUId); known != names.end())
            return known->second;
        std::string id = battle->GetCharacterId(characterUId);
        if (id.empty())
            id = "unknown";
        const std::string name = fmt::format("{}#{}", id, kindCounts[id]++);
        names.emplace(characterUId, name);
        return name;
    }

    bool isRecording = false;
    std::map<Guid, std::string> names;
    std::map<std::string, int> kindCounts;
    std::map<std::string, DamageTally> tallies;
};

} // namespace pellinor
