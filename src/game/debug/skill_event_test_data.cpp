/*
 * Names the serialized fields of the skill-event test's squad and enemy assets, and builds the
 * shared enemy copies that callers receive.
 */
#include "game/debug/skill_event_test_data.h"

namespace pellinor {

REGISTER_ASSET(TestSkillEventPlayer);
REGISTER_ASSET(TestSkillEventEnemy);

void SkillEventPlayerCharacterData::Describe(Fields& fields) {
    fields("stats", stats);
    fields("progressions", progressions);
}

void TestSkillEventEnemyModel::Describe(Fields& fields) {
    EnemyCharacterData::Describe(fields);
    fields("Level", Level);
    fields("SpawnLocationIndex", SpawnLocationIndex);
}

const std::vector<Shared<TestSkillEventEnemyModel>>& TestSkillEventEnemy::Enemies() {
    // Clearing first keeps repeated calls from appending duplicates; a reference kept from an
    // earlier call shows the refilled list.
    enemyList.clear();
    for (const TestSkillEventEnemyModel& enemy : enemies)
        enemyList.push_back(MakeShared<TestSkillEventEnemyModel>(enemy));
    return enemyList;
}

} // namespace pellinor
