#pragma once

#include "engine/scene/asset.h"
#include "game/data/player/mockup_player_data.h"
#include "game/data/records/character_data.h"

namespace pellinor {

/// One squad member of the skill-event test: its base data and its progress.
struct SkillEventPlayerCharacterData {
    void Describe(Fields& fields);

    /// A copy of the base data, which its stats are worked out from.
    Shared<PlayableCharacterData> Stats() const { return MakeShared<PlayableCharacterData>(stats); }
    Shared<PlayerCharacterModel> Progressions() const { return ToCharacterModel(progressions); }
    const MockupCharacterModel& ProgressionModel() const { return progressions; }
    static Shared<PlayerCharacterModel> ToCharacterModel(const MockupCharacterModel& model) {
        return model.ToCharacterModel();
    }

private:
    PlayableCharacterData stats;
    MockupCharacterModel progressions;
};

/// The squad of the skill-event test, in the order of its spawn positions.
class TestSkillEventPlayer : public Asset {
public:
    void Describe(Fields& fields) override { fields("characters", characters); }
    const std::vector<SkillEventPlayerCharacterData>& Characters() const { return characters; }

private:
    std::vector<SkillEventPlayerCharacterData> characters;
};

/// An enemy of the skill-event test: its game data, its level and the spawn point it stands on.
struct TestSkillEventEnemyModel : EnemyCharacterData {
    void Describe(Fields& fields);

    int Level = 1;
    int SpawnLocationIndex = 0;
};

/// The enemies of the skill-event test.
class TestSkillEventEnemy : public Asset {
public:
    void Describe(Fields& fields) override { fields("enemies", enemies); }
    /// Refilled from the asset on each call.
    const std::vector<Shared<TestSkillEventEnemyModel>>& Enemies();

private:
    std::vector<TestSkillEventEnemyModel> enemies;
    std::vector<Shared<TestSkillEventEnemyModel>> enemyList;
};

} // namespace pellinor
