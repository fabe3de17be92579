/*
 * Runs whole battles with a given squad and collects the classes of the actions that succeeded.
 * The fixture rewrites the starter data, enters the stage, subscribes to the characters and the
 * summon manager, fights, leaves and hands back the collected set. The tests then check that the
 * set contains the expected kinds.
 */
#include "battle_run.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/combat/skills/summons/summon_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/skill_data.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

/// An expedition act fought by a chosen squad, noting which kinds of action took effect in its combat skills.
class RosterBattle : public BattleRun {
protected:
    std::set<std::string> FightWith(const std::vector<std::string>& squad) {
        // Builds the inside of a JSON array: jeff and max become "jeff", "max". Ids are not
        // escaped, so they must not contain quotes.
        std::string list;
        for (const std::string& id : squad)
            list += (list.empty() ? "\"" : ", \"") + id + "\"";
        Server().EditStarter("{\"characters\": [" + list + "], \"squad\": [" + list + "]}");
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
        EXPECT_EQ(battle->PlayerCharacters().size(), squad.size());
        // Subscribing has to come before Fight, or early actions would go unrecorded.
        for (const Ref<BaseCharacterController>& character : battle->PlayerCharacters())
            character->EventCombatSkillDisplayActionResult.Add(
                &listener, [this](std::string actionId, const ActionResultList& results) {
                    // Null and unsuccessful results are skipped, so an action that was tried
                    // without effect does not count.
                    for (const auto& result : results) {
                        if (result && result->IsSuccess())
                            seen.insert(result->ActionClass().Value());
                    }
                });
        battle->GetSummonManager()->EventSummonNewObject.Add(&listener,
                                                             [this](ISummonAble*) { seen.insert("summoned"); });
        Fight(180);
        LeaveBattle();
        return seen;
    }

    // Being a set, it keeps one entry per kind however often the action lands.
    std::set<std::string> seen;
};

// The combat skills of these four teleport their users to the aim and beyond the target.
TEST_F(RosterBattle, TeleportsTakeEffect) {
    const auto seen = FightWith({"zenith", "chris", "wakaba", "naru"});
    EXPECT_THAT(seen, testing::IsSupersetOf({"damage_direct", "teleport_self", "teleport_toward"}));
}

TEST_F(RosterBattle, HealsAndEffectsTakeEffect) {
    const auto seen = FightWith({"jeff", "max", "anne", "lucille"});
    EXPECT_THAT(seen, testing::IsSupersetOf({"damage_direct", "heal_direct", "apply_status_effect"}));
}

} // namespace
} // namespace pellinor
