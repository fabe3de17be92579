/*
 * Lets tests run skill actions on real characters without starting a battle. The constructor loads
 * a small data document and registers a roster in the shared context, and Spawn then creates
 * characters and adds them to one side of that roster. Run carries out one action and leaves its
 * targets to the helper, while RunAll looks up values and targets for several actions first and
 * runs them together. Health and Stacks read the outcome from the characters. Characters must be
 * spawned before the action that should reach them.
 */
#pragma once

#include "data/game_data_test.h"
#include "engine/core/random.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

/// Both sides of a small skirmish without a battle, as the skill test scene lists them.
class SkillTestRoster : public Object, public ISkillTestCharacters {
public:
    CharacterList AllyCharacters() const override { return allies; }
    CharacterList OpponentCharacters() const override { return opponents; }

    // Filled by Spawn with characters of the Player faction, in the order in which they were
    // spawned. Tests and RunAll read the lists directly, and the overrides above give the same
    // contents to code that knows only the interface.
    CharacterList allies;
    // Takes every character whose faction is not Player, so there is no third list for neutral
    // ones.
    CharacterList opponents;
};

// The stats a test may choose for a character, with plain defaults for the rest. As an aggregate
// it can be filled from the front: {500, 50} gives 500 health and 50 attack, and leaves defense,
// accuracy and evasion at 0 and the level at 1. Reordering the fields would silently change the
// meaning of such lists.
struct FighterStats {
    float health = 1000;
    float attack = 100;
    // Defense, accuracy and evasion start at zero, so a test that wants any of them to play a part
    // has to set it.
    float defense = 0;
    float accuracy = 0;
    float evasion = 0;
    int level = 1;
};

/// Characters with real stats and status effects, on a stage one world unit to one game unit, and actions from a small
/// document. Every roll is scripted by the test that needs it.
class SkillActionTest : public GameDataTest {
protected:
    /// The actions and status effects that the tests name, written as the game data writes them.
    static constexpr const char* DOCUMENT = R"({
        "game_info": {"game_distance_unit_ratio": 1},
        "character_status_effect_data": {
            "atk-down": {"status_effect_id": "atk-down", "status_effect_group": "stat_effect", "type": "negative",
                         "expire_condition": "duration", "param_type": "attack_p", "is_removable": true,
                         "is_stackable": true},
            "mark": {"status_effect_id": "mark", "status_effect_group": "token", "type": "negative",
                     "expire_condition": "duration", "is_removable": true, "is_stackable": true},
            "stun": {"status_effect_id": "stun", "status_effect_group": "crowd_control", "type": "crowd_control",
                     "expire_condition": "duration", "param_type": "stun", "is_removable": true},
            "hidden": {"status_effect_id": "hidden", "status_effect_group": "combat_utility", "type": "positive",
                       "expire_condition": "duration", "param_type": "untargetable_with_skill_type",
                       "is_removable": true},
            "void-shell": {"status_effect_id": "void-shell", "status_effect_group": "elemental_barrier",
                           "type": "positive", "expire_condition": "duration", "param_type": "Void",
                           "is_removable": true},
            "fang-shell": {"status_effect_id": "fang-shell", "status_effect_group": "elemental_barrier",
                           "type": "positive", "expire_condition": "duration", "param_type": "Fang",
                           "is_removable": true}
        },
        "character_skill_action_data": {
            "hit": {"action_id": "hit", "action_class": "damage_direct", "action_class_stats": "attack_p",
                    "action_value": 150, "action_value_up": 10, "target_group": "all", "target_group_filter": "opposing",
                    "target_condition": "none"},
            "hit-soft": {"action_id": "hit-soft", "action_class": "damage_direct", "action_class_stats": "attack_p",
                         "action_value": 150, "action_params": "true", "target_group": "all",
                         "target_group_filter": "opposing", "target_condition": "none"},
            "hit-bad-param": {"action_id": "hit-bad-param", "action_class": "damage_direct",
                              "action_class_stats": "attack_p", "action_value": 150, "action_params": "maybe",
                              "target_group": "all", "target_group_filter": "opposing", "target_condition": "none"},
            "hit-sometimes": {"action_id": "hit-sometimes", "action_class": "damage_direct",
                              "action_class_stats": "attack_p", "action_value": 150, "fixed_chance": 30,
                              "target_group": "all", "target_group_filter": "opposing", "target_condition": "none"},
            "echo": {"action_id": "echo", "action_class": "damage_echo", "action_class_stats": "none",
                     "action_value": 50, "target_group": "inherit", "target_group_filter": "opposing",
                     "target_condition": "none"},
            "heal": {"action_id": "heal", "action_class": "heal_direct", "action_class_stats": "attack_p",
                     "action_value": 40, "target_group": "all", "target_group_filter": "friendly_and_self",
                     "target_condition": "none"},
            "drain": {"action_id": "drain", "action_class": "heal_by_damage_dealt", "action_class_stats": "none",
                      "action_value": 20, "target_group": "all", "target_group_filter": "self",
                      "target_condition": "self"},
            "shield": {"action_id": "shield", "action_class": "shield_direct", "action_class_stats": "attack_p",
                       "action_value": 30, "duration": 5, "target_group": "all",
                       "target_group_filter": "friendly_and_self", "target_condition": "none"},
            "weaken": {"action_id": "weaken", "action_class": "apply_status_effect", "action_class_stats": "none",
                       "action_value": 20, "duration": 4, "status_effect_id": "atk-down", "target_group": "all",
                       "target_group_filter": "opposing", "target_condition": "none"},
            "weaken-maybe": {"action_id": "weaken-maybe", "action_class": "apply_status_effect_with_chance",
                             "action_class_stats": "none", "action_value": 20, "duration": 4, "action_params": "35",
                             "status_effect_id": "atk-down", "target_group": "all", "target_group_filter": "opposing",
                             "target_condition": "none"},
            "mark3": {"action_id": "mark3", "action_class": "apply_status_effect", "action_class_stats": "none",
                      "action_value": 1, "duration": 9, "status_effect_id": "mark", "status_effect_stack": 3,
                      "target_group": "all", "target_group_filter": "opposing", "target_condition": "none"},
            "per-mark": {"action_id": "per-mark", "action_class": "damage_scale_with_stack",
                         "action_class_stats": "none", "action_value": 40, "action_params": "mark",
                         "target_group": "all", "target_group_filter": "opposing", "target_condition": "none"},
            "unmark": {"action_id": "unmark", "action_class": "remove_status_effect_stack",
                       "action_class_stats": "none", "action_value": 2.9, "status_effect_id": "mark",
                       "target_group": "all", "target_group_filter": "opposing", "target_condition": "none"},
            "cleanse": {"action_id": "cleanse", "action_class": "remove_status_effect", "action_class_stats": "none",
                        "action_value": 5, "action_params": "stat_effect, negative", "target_group": "all",
                        "target_group_filter": "opposing", "target_condition": "none"},
            "push": {"action_id": "push", "action_class": "displace", "action_class_stats": "none",
                     "action_value": 3, "duration": 0.5, "action_params": "Circle", "target_group": "all",
                     "target_group_filter": "opposing", "target_condition": "none"},
            "push-line": {"action_id": "push-line", "action_class": "displace", "action_class_stats": "none",
                          "action_value": 3, "duration": 0.5, "action_params": "Line", "target_group": "all",
                          "target_group_filter": "opposing", "target_condition": "none"},
            "shoot": {"action_id": "shoot", "action_class": "spawn_projectile", "action_class_stats": "none",
                      "action_value": 1, "action_params": "[]", "summon_object_id": "Bolt", "target_group": "all",
                      "target_group_filter": "opposing", "target_condition": "none"},
            "shoot-bad": {"action_id": "shoot-bad", "action_class": "spawn_projectile", "action_class_stats": "none",
                          "action_value": 1, "action_params": "{\"hit\": 1}", "summon_object_id": "Bolt",
                          "target_group": "all", "target_group_filter": "opposing", "target_condition": "none"},
            "call": {"action_id": "call", "action_class": "summon", "action_class_stats": "none", "action_value": 1,
                     "duration": 8, "summon_object_id": "Cloud", "target_group": "all",
                     "target_group_filter": "opposing", "target_condition": "none"},
            "tick": {"action_id": "tick", "action_class": "damage_over_time", "action_class_stats": "none",
                     "action_value": 1, "target_group": "all", "target_group_filter": "opposing",
                     "target_condition": "none"},
            "splash": {"action_id": "splash", "action_class": "splash_damage", "action_class_stats": "attack_p",
                       "action_value": 50, "action_params": "false, false, 1", "target_group": "all",
                       "target_group_filter": "opposing", "target_condition": "user_distance",
                       "target_operation": "lowest", "max_targets": 1},
            "splash-all": {"action_id": "splash-all", "action_class": "splash_damage", "action_class_stats": "attack_p",
                           "action_value": 50, "action_params": "false, true, 1", "target_group": "all",
                           "target_group_filter": "opposing", "target_condition": "user_distance",
                           "target_operation": "lowest", "max_targets": 1},
            "splash-short": {"action_id": "splash-short", "action_class": "splash_damage",
                             "action_class_stats": "attack_p", "action_value": 50, "action_params": "true, true",
                             "target_group": "all", "target_group_filter": "opposing",
                             "target_condition": "user_distance", "target_operation": "lowest", "max_targets": 1},
            "follow-up": {"action_id": "follow-up", "action_class": "damage_extra", "action_class_stats": "none",
                          "action_value": 10, "target_group": "inherit", "target_group_filter": "opposing",
                          "target_condition": "none"},
            "sharpen": {"action_id": "sharpen", "action_class": "adjust_final_stat", "action_class_stats": "attack_f",
                        "action_value": 100, "target_group": "all", "target_group_filter": "self",
                        "target_condition": "self"},
            "on-miss": {"action_id": "on-miss", "action_class": "apply_status_effect_when_attack_miss",
                        "action_class_stats": "none", "action_value": 20, "duration": 4, "status_effect_id": "atk-down",
                        "target_group": "all", "target_group_filter": "opposing", "target_condition": "none"},
            "barrier-reset": {"action_id": "barrier-reset", "action_class": "reset_barrier_cooldown",
                              "action_class_stats": "none", "action_value": 1, "target_group": "all",
                              "target_group_filter": "opposing", "target_condition": "none"}
        }})";

    SkillActionTest() {
        // Each entry's key repeats the id inside it, and the two should stay equal when an entry
        // is added, since tests look actions up by that name. Several entries are variants of one
        // another: "hit-sometimes" is "hit" with a fixed_chance of 30 and no action_value_up, and
        // "push-line" differs from "push" only in its id and its shape parameter.
        Load(DOCUMENT);
        // The roster is declared at the end of the class, but its initializer still runs before
        // this body, so the pointer is already valid. It is registered under the interface type,
        // and the destructor has to use that same type to take it out again.
        SharedContext::Add<ISkillTestCharacters>(roster.Get());
    }
    // Members are destroyed only after this body has finished, so the roster still exists while it
    // is being removed and the context is not left with a dangling pointer.
    ~SkillActionTest() override { SharedContext::Remove<ISkillTestCharacters>(roster.Get()); }

    /// A character with stats and status effects, standing at `position`.
    Ref<PlayerCharacterController> Spawn(const std::string& id, GameplayFactionEnum faction, FighterStats fighter = {},
                                         Vector3 position = VECTOR_ZERO) {
        // Every call makes a new scene object, even for an id used before. The character ends up
        // in the allies if its faction is Player and in the opponents otherwise, which makes it a
        // candidate for every later RunAll.
        const Ref<PlayerCharacterController> character =
            SceneObject::Create(id)->AddComponent<PlayerCharacterController>();
        // Only the id is filled in, so anything else that reads the character data sees the
        // defaults of the record.
        auto data = MakeShared<BaseCharacterData>();
        data->ID = id;
        // The character gets its data and faction before its stats, because the stats controller
        // below is initialized with the character itself and its status effect handler.
        character->Init(data, faction);
        // Fields not assigned here keep the defaults of CharacterStatInfo. A new field in
        // FighterStats has no effect until it is copied across here as well.
        CharacterStatInfo stats;
        stats.CharacterID = id;
        stats.Level = fighter.level;
        stats.Health = fighter.health;
        stats.Attack = fighter.attack;
        stats.Defense = fighter.defense;
        stats.Accuracy = fighter.accuracy;
        stats.Evasion = fighter.evasion;
        // The same for every character and not adjustable through FighterStats.
        stats.CritDamage = 1.5f;
        character->StatsController()->Init(character, stats, nullptr, character->StatusEffectHandler().Get());
        // The position is set before the character joins the roster, so whoever finds it there
        // sees it in its final place. Without an argument all characters stand on the same spot,
        // so tests that depend on distance or direction need to pass positions.
        character->GetTransform()->SetPosition(position);
        (faction == GameplayFactionEnum::Player ? roster->allies : roster->opponents).push_back(character);
        return character;
    }

    // Looks up the value of an action from the loaded document at the given level. The level
    // matters for entries with a growth value, such as "hit" with 150 and an action_value_up of
    // 10.
    Shared<SkillActionValue> ValueOf(const std::string& actionId, int level = 1) {
        return SkillActionHelper::TryGetSkillActionValue(actionId, level, {}, 0);
    }

    /// One action on its own targets, as an animation event runs it.
    ActionResultList Run(ISkillUser* user, const std::string& actionId, std::optional<Vector3> indicator = {},
                         ActionResultMap* results = nullptr, std::optional<int> level = {}) {
        // The value is always built at level 1, and the optional level travels as a separate
        // argument. A run that yields nothing at all becomes an empty list, so a test cannot tell
        // it apart from a run with no results. The results map is optional and belongs to the
        // caller.
        return SkillActionHelper::DoSkillActionByActionId(user, "test-skill", actionId, ValueOf(actionId), {}, {}, {},
                                                          {}, {}, level, indicator, results)
            .value_or(ActionResultList());
    }

    /// Several actions in one run, each on the targets of its data.
    ActionResultMap RunAll(ISkillUser* user, const std::vector<std::string>& actionIds) {
        // Values and targets are gathered for all the actions before the first one runs, so every
        // target is chosen from the state before the run. An action that moves or weakens someone
        // cannot change whom a later action in the same call picks.
        ActionValueMap values;
        ActionTargetMap targets;
        // Declared outside the loop, so every lookup is handed the same list. It matters for
        // entries whose target group is "inherit", such as "echo" and "follow-up".
        CharacterList inherited;
        // An id given twice writes to the same keys again and leaves one entry, so repeating it
        // does not add a second run.
        for (const std::string& id : actionIds) {
            values[id] = ValueOf(id);
            // Targets are looked up as for a combat skill, whatever the action is. The two sides
            // are passed as the roster holds them, allies first, and are not swapped when the user
            // belongs to the opponents.
            if (auto found = SkillActionHelper::TryGetTargetsForAction(user, id, CharacterSkillTypeEnum::Combat, {},
                                                                       inherited, roster->allies, roster->opponents))
                targets[id] = *found;
        }
        // An action whose lookup failed has a value but no entry among the targets. The results
        // come back keyed by action, so a test can examine each one separately, where Run returns
        // a single list.
        return SkillActionHelper::DoSkillAction(user, "test-skill", values, targets, {});
    }

    // Reads the current health at the moment of the call, so a test measures damage or healing by
    // calling it before and after the action.
    static float Health(const Ref<PlayerCharacterController>& character) {
        return character->StatsController()->Health();
    }
    // Expects the id of the status effect, not of the action that applies it: after running
    // "mark3" the id to ask for is "mark", and after "weaken" it is "atk-down".
    static int Stacks(const Ref<PlayerCharacterController>& character, std::string_view effectId) {
        return character->StatusEffectHandler()->GetActiveStatusEffectStack(effectId);
    }

    // The fixture owns the roster, and the shared context gets only the bare pointer. GoogleTest
    // builds a new fixture for each test, so both sides start out empty every time.
    Owned<SkillTestRoster> roster = MakeOwned<SkillTestRoster>();
};

} // namespace pellinor
