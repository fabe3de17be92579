/*
 * Checks how a normal-attack handler steps through a character's attack pattern and how it builds
 * the hits of each attack from game data. The fixture loads a small attack document first;
 * Handler() then makes a character record that names two attacks and initialises a handler with
 * it. Play() advances that handler and collects the id of each attack it picks.
 */
#include "engine/animation/name_hash.h"
#include "game/combat/characters/normal_attack_events_handler.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

/// Two attacks: a chop, and a combo whose second hit has no action data.
constexpr std::string_view ATTACK_DATA = R"({
    "game_info": {"game_distance_unit_ratio": 1},
    "character_basic_attack_data": {
        "chop": {"id": "chop", "action_ids": ["chop_hit"], "animation_state_name": "Attack1"},
        "combo": {"id": "combo", "action_ids": ["combo_hit", "combo_missing", "combo_finish"],
                  "animation_state_name": "Attack2"}},
    "character_basic_attack_action_data": {
        "chop_hit": {"action_id": "chop_hit", "action_class": "damage_direct", "action_value": 1},
        "combo_hit": {"action_id": "combo_hit", "action_class": "damage_direct", "action_value": 0.5},
        "combo_finish": {"action_id": "combo_finish", "action_class": "damage_direct", "action_value": 2}}})";

class BasicAttackPatternTest : public EngineTest {
protected:
    BasicAttackPatternTest() {
        data->Init(nullptr);
        EXPECT_TRUE(data->LoadDocument(ATTACK_DATA));
    }

    Ref<NormalAttackEventsHandler> Handler(std::vector<std::string> pattern) {
        auto characterData = MakeShared<EnemyCharacterData>();
        characterData->ID = "brute";
        characterData->FirstBasicAttackId = "chop";
        characterData->SecondBasicAttackId = "combo";
        characterData->BasicAttackPattern = std::move(pattern);
        const Ref<NormalAttackEventsHandler> handler =
            SceneObject::Create("brute")->AddComponent<NormalAttackEventsHandler>();
        handler->Initialize(characterData, 1);
        return handler;
    }

    // Each pass sets up the next attack before reading its id, so the handler is left on the last
    // attack returned. A second call carries on from there.
    static std::vector<std::string> Play(NormalAttackEventsHandler& handler, int count) {
        std::vector<std::string> played;
        for (int attack = 0; attack < count; ++attack) {
            handler.SetupCurrentBasicAttackPattern();
            played.push_back(handler.CurrentBasicAttackId());
        }
        return played;
    }

    // Created as a member so that it exists before the constructor's body loads the attack
    // document into it.
    Ref<GameDataManager> data = SceneObject::Create("GameData")->AddComponent<GameDataManager>();
};

TEST_F(BasicAttackPatternTest, AttacksFollowTheirPatternAndAHitWithoutDataShiftsTheOthers) {
    ExpectError("game data doesn't contain action data for actionId");
    const Ref<NormalAttackEventsHandler> patterned = Handler({"chop", "chop", "combo"});
    // Seven attacks over a pattern of three go round twice and start again: the seventh is the
    // first entry, a chop.
    EXPECT_EQ(Play(*patterned, 7),
              (std::vector<std::string>{"chop", "chop", "combo", "chop", "chop", "combo", "chop"}));
    // The seventh attack is still current here, so the hash is that of the chop's state and not
    // the combo's.
    EXPECT_EQ(patterned->CurrentBasicAttackAnimStateHash(), HashName("Attack1"));

    // Without a pattern the first attack plays every time.
    const Ref<NormalAttackEventsHandler> plain = Handler({});
    EXPECT_EQ(Play(*plain, 3), (std::vector<std::string>{"chop", "chop", "chop"}));

    // The combo's missing hit is left out: its finisher is hit 1.
    const NormalAttackEventsHandler::BasicAttackModel& combo = patterned->BasicAttackModels().at("combo");
    // Three action ids go in and two hits come out, so a position in this list is not a position
    // in action_ids: combo_finish moves from 2 to 1.
    ASSERT_EQ(combo.ActionTupleList.size(), 2u);
    EXPECT_EQ(combo.ActionTupleList[1].first, "combo_finish");
    EXPECT_FLOAT_EQ(combo.ActionTupleList[1].second->ActionValue(), 2);
}

} // namespace
} // namespace pellinor
