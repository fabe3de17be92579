/*
 * Checks how skills choose, order and limit their targets, and how indicators aim, snap, draw and
 * return to their pool. Most tests start from one small line-up whose distances and health values
 * rank the enemies differently, so an expected list of names shows which rule produced it. Pick
 * exercises a single condition on the opponents, while ForAction runs the whole selection with
 * group, filter, condition and limit. Two tests compare the fast routines with a plain reference
 * over seeded random rounds. The tests for indicators and templates mount the content folder
 * before they load anything.
 */
#include "skill_action_fixture.h"

#include "engine/scene/asset.h"
#include "game/combat/characters/status/status_effect_params.h"
#include "game/combat/presentation/in_game_coordinate_helper.h"
#include "game/combat/skills/targeting/aoe_area_pool.h"
#include "game/combat/skills/targeting/auto_target_helper.h"
#include "game/combat/skills/targeting/cross_skill_indicator.h"
#include "game/combat/skills/targeting/skill_auto_trigger_condition_helper.h"
#include "game/combat/skills/targeting/skill_indicator_pool.h"
#include "game/combat/skills/targeting/skill_indicators.h"
#include "game/combat/skills/targeting/skill_target_group_helper.h"
#include "game/combat/skills/targeting/skill_targets_helper.h"
#include "game/combat/skills/targeting/targeting_behavior.h"
#include "game/combat/skills/targeting/targeting_helper.h"
#include "game/services/assets/asset_manager.h"
#include "support/engine/assets_dir.h"

#include <gmock/gmock.h>
#include <limits>
#include <random>

namespace pellinor {
namespace {

using Faction = GameplayFactionEnum;
using Names = std::vector<std::string>;

// Keeps order and repeats, so comparing names also compares order. Each entry is dereferenced, so
// the list must hold no missing member.
Names NamesOf(const CharacterList& characters) {
    return Select(characters, [](const Ref<BaseCharacterController>& character) { return character->GetName(); });
}

struct AimData : IAOESkillData {
    int GetMaxTarget() const override { return 0; }
    SkillTargetingTypeEnum GetTargetingType() const override { return type; }
    // Has no default value, so a test sets it before handing the data to the code it checks.
    SkillTargetingTypeEnum type;
};

/// The user at the origin with one ally; opponents along +z at 5, 2 and 9, with 300, 800 and 500 health.
class SkillTargeting : public SkillActionTest {
protected:
    // The order of spawning is the order in the roster, and tests index into it: allies are user,
    // ally; opponents are near-z5, z2, z9. That order matches neither distance nor health from
    // highest to lowest, so an unsorted result can be told from most sorted ones.
    SkillTargeting() {
        user = Spawn("user", Faction::Player);
        Spawn("ally", Faction::Player, {}, {1, 0, 0});
        for (const auto& [name, z, health] :
             {std::tuple("near-z5", 5.0f, 300.0f), std::tuple("z2", 2.0f, 800.0f), std::tuple("z9", 9.0f, 500.0f)}) {
            // A health of 1000 lies above all three values set next, so every enemy is wounded but
            // alive.
            const auto enemy = Spawn(name, Faction::Enemy, {.health = 1000}, {0, 0, z});
            enemy->StatsController()->SetHealth(health, ActionClassEnum::None);
        }
    }

    // The candidates are the opponents as they stand at the time of the call. An empty maximum
    // means no cut, which differs from 0, which picks nobody.
    Names Pick(TargetConditionEnum condition, std::optional<int> maximum, ConditionOperationEnum operation,
               const std::string& value = {}, CharacterStatTypeEnum stat = {}) {
        return NamesOf(SkillTargetGroupHelper::ApplyTargetCondition(
            condition, maximum, user, roster->opponents, operation, stat, CharacterSkillTypeEnum::Combat, value));
    }

    // The base list stands for the targets the base action has already found; it matters to the
    // BaseActionPlus group.
    Names ForAction(SkillActionData action, const CharacterList& base = {}) {
        return NamesOf(SkillTargetGroupHelper::GetTargetsForAction(
            {}, base, user, nullptr, roster->allies, roster->opponents, action, CharacterSkillTypeEnum::Combat));
    }

    Ref<PlayerCharacterController> user;
};

TEST_F(SkillTargeting, ConditionsOrderFilterAndCut) {
    using C = TargetConditionEnum;
    using O = ConditionOperationEnum;
    const CharacterStatTypeEnum health = CharacterStatTypeEnum::Health;
    struct Case {
        const char* name;
        Names picked;
        Names expected;
    };
    // The distances are 5, 2 and 9 in roster order. AtMost 5 includes near-z5, which stands at
    // exactly 5, and Morethan 5 excludes it. Health under 600 keeps 300 and 500 and drops 800. The
    // picks run while this array is being built, before the first comparison.
    const Case cases[] = {
        {"nearest two", Pick(C::UserDistance, 2, O::Lowest), {"z2", "near-z5"}},
        {"farthest", Pick(C::UserDistance, 1, O::Highest), {"z9"}},
        {"within 5", Pick(C::UserDistance, {}, O::AtMost, "5"), {"z2", "near-z5"}},
        {"beyond 5", Pick(C::UserDistance, {}, O::Morethan, "5"), {"z9"}},
        {"farthest along the stage first", Pick(C::StageDistance, {}, O::Highest), {"z9", "near-z5", "z2"}},
        {"least health", Pick(C::Stat, 1, O::Lowest, {}, health), {"near-z5"}},
        {"most health", Pick(C::Stat, 1, O::Highest, {}, health), {"z2"}},
        {"health under 600, nearest first", Pick(C::Stat, {}, O::Lessthan, "600", health), {"near-z5", "z9"}},
        {"none keeps the order and ignores the maximum", Pick(C::None, 1, O::None), {"near-z5", "z2", "z9"}},
        {"self is the user alone", Pick(C::Self, 5, O::None), {"user"}},
        {"a maximum of 0 picks nobody", Pick(C::UserDistance, 0, O::Lowest), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.picked, c.expected) << c.name;
}

TEST_F(SkillTargeting, EqualDistancesKeepTheirOrderNearestFirstAndReverseFarthestFirst) {
    // Removes the usual enemies so that only the tied pair is left, both exactly 3 from the user.
    roster->opponents.clear();
    Spawn("left", Faction::Enemy, {}, {-3, 0, 0});
    Spawn("right", Faction::Enemy, {}, {3, 0, 0});
    EXPECT_EQ(Pick(TargetConditionEnum::UserDistance, {}, ConditionOperationEnum::Lowest), (Names{"left", "right"}));
    // The farthest-first list is the nearest-first list turned round, so a tie comes out reversed:
    // right before left.
    EXPECT_EQ(Pick(TargetConditionEnum::UserDistance, {}, ConditionOperationEnum::Highest), (Names{"right", "left"}));
    // A limit that cannot be read as a number is logged and drops nobody, so both opponents come
    // back.
    ExpectError("GetOrderedUserDistanceTargets: Fail to convert far to float.");
    EXPECT_EQ(Pick(TargetConditionEnum::UserDistance, {}, ConditionOperationEnum::AtMost, "far"),
              (Names{"left", "right"}));
}

TEST_F(SkillTargeting, AStatConditionReadsItsValueBeforeItsOperation) {
    const CharacterStatTypeEnum health = CharacterStatTypeEnum::Health;
    const Names unchanged{"near-z5", "z2", "z9"};
    // A value that is no number is the first fault named, whatever the operation.
    ExpectError("GetTargetsFromStats: Fail to convert lots to float.");
    EXPECT_EQ(Pick(TargetConditionEnum::Stat, 1, ConditionOperationEnum::None, "lots", health), unchanged);
    // The first call also passed no operation, yet that must not have been reported: the
    // unreadable value ends the work earlier.
    EXPECT_EQ(CountLogged("operation none not found"), 0);
    // With a readable value the missing operation becomes the fault. The maximum of 1 is not
    // applied either, as all three names come back.
    ExpectError("operation none not found");
    EXPECT_EQ(Pick(TargetConditionEnum::Stat, 1, ConditionOperationEnum::None, "600", health), unchanged);
}

TEST_F(SkillTargeting, GroupsAndFiltersChooseTheSides) {
    SkillActionData action;
    action.TargetGroup = TargetGroupEnum::All;
    // No condition means no sorting, so the expected lists show the group's own order: the user's
    // side first, then the opponents.
    action.TargetCondition = TargetConditionEnum::None;
    struct Case {
        TargetGroupFilterEnum filter;
        Names expected;
    };
    // Friendly leaves the user out; FriendlyAndSelf puts the user back in front of the ally.
    const Case cases[] = {
        {TargetGroupFilterEnum::Friendly, {"ally"}},
        {TargetGroupFilterEnum::FriendlyAndSelf, {"user", "ally"}},
        {TargetGroupFilterEnum::Opposing, {"near-z5", "z2", "z9"}},
        {TargetGroupFilterEnum::Self, {"user"}},
        {TargetGroupFilterEnum::All, {"user", "ally", "near-z5", "z2", "z9"}},
        {TargetGroupFilterEnum::None, {}},
    };
    for (const Case& c : cases) {
        action.TargetGroupFilter = c.filter;
        EXPECT_EQ(ForAction(action), c.expected) << c.filter.Value();
    }
    action.TargetGroupFilter = TargetGroupFilterEnum::Opposing;
    // Zero is a real limit that picks nobody, while -1 means no limit and lets all three through.
    action.MaxTargets = 0;
    EXPECT_TRUE(ForAction(action).empty());
    action.MaxTargets = -1;
    EXPECT_EQ(ForAction(action).size(), 3u);
}

// Neither filter has a caller in the battle; both keep their input's order.
TEST_F(SkillTargeting, UntargetableAndBarrierFiltersKeepTheirOrder) {
    // A copy of the list, in roster order: index 0 is near-z5, 1 is z2 and 2 is z9.
    const CharacterList opponents = roster->opponents;
    Shared<CombatUtilityEffectParam> hidden = MakeShared<CombatUtilityEffectParam>();
    hidden->StatusEffectID = "hidden";
    hidden->Type = StatusEffectTypeEnum::Positive;
    hidden->ExpireCondition = StatusEffectExpireConditionEnum::Duration;
    hidden->Duration = 5;
    hidden->CombatUtilityType = CombatUtilityEffectTypeEnum::UntargetableWithSkillType;
    // Names the skill type the effect hides from. z2 therefore drops out for combat skills and
    // stays for flash skills.
    hidden->ActionParam = JsonValue::Parse(R"("combat")");
    ASSERT_TRUE(opponents[1]->StatusEffectHandler()->TryAddStatusEffect(hidden));
    EXPECT_EQ(NamesOf(SkillTargetGroupHelper::FilterUntargetableTargets(opponents, CharacterSkillTypeEnum::Combat)),
              (Names{"near-z5", "z9"}));
    EXPECT_EQ(NamesOf(SkillTargetGroupHelper::FilterUntargetableTargets(opponents, CharacterSkillTypeEnum::Flash)),
              (Names{"near-z5", "z2", "z9"}));

    auto barrier = [](const Ref<BaseCharacterController>& character, ElementTypeEnum element) {
        Shared<ElementalBarrierEffectParam> param = MakeShared<ElementalBarrierEffectParam>();
        // Each element gets its own effect id, so the two kinds of barrier count as different
        // effects.
        param->StatusEffectID = element == ElementTypeEnum::Void ? "void-shell" : "fang-shell";
        param->ExpireCondition = StatusEffectExpireConditionEnum::Duration;
        param->Duration = 5;
        param->ElementType = element;
        ASSERT_TRUE(character->StatusEffectHandler()->TryAddStatusEffect(param));
    };
    // Given to z9 before near-z5 on purpose: the result must follow the input list and not the
    // order in which the barriers were added.
    barrier(opponents[2], ElementTypeEnum::Void);
    barrier(opponents[0], ElementTypeEnum::Void);
    // z2 has a barrier too, but of another element, so asking for Void must pass over it.
    barrier(opponents[1], ElementTypeEnum::Fang);
    EXPECT_EQ(NamesOf(AutoTargetHelper::TryGetTargetsWithSuitableElementBarrier(opponents, ElementTypeEnum::Void)),
              (Names{"near-z5", "z9"}));
    EXPECT_TRUE(
        AutoTargetHelper::TryGetTargetsWithSuitableElementBarrier(roster->allies, ElementTypeEnum::Void).empty());
}

// The centre of a group is that of its bounding rectangle on the ground; missing members are left out.
TEST_F(SkillTargeting, AGroupsCentreIsThatOfItsGroundRectangle) {
    // The ground points are (0,5), (0,2), (0,9) and (1,0), so x spans 0 to 1 and z spans 0 to 9,
    // which gives 0.5 and 4.5. An average of the points would give 0.25 and 4 instead.
    CharacterList group = roster->opponents;
    group.push_back(roster->allies[1]);
    group.push_back(nullptr);
    EXPECT_EQ(InGameCoordinateHelper::GetCenterPositionFromCharacterList(group), Vector3(0.5f, 0, 4.5f));
    // An empty group has no rectangle, so the call logs the fault and answers with the origin.
    ExpectError("GetCenterPositionFromCharacterList: List input can't be null or empty.");
    EXPECT_EQ(InGameCoordinateHelper::GetCenterPositionFromCharacterList({}), VECTOR_ZERO);
}

// Nothing in the battle switches an indicator's collider; switched on, it starts with nobody inside.
TEST_F(SkillTargeting, AnIndicatorColliderSwitchedOnStartsAfresh) {
    const Ref<SceneObject> object = Build(R"(<object><SkillIndicatorCollider/></object>)");
    const Ref<SkillIndicatorCollider> collider = object->GetComponent<SkillIndicatorCollider>();
    int updates = 0;
    collider->ColliderListUpdated.Add(&listener, [&updates] { ++updates; });
    // Switching off deactivates the object itself but announces nothing, so the counter must still
    // be 0 afterwards.
    collider->SetActiveCollider(false);
    EXPECT_FALSE(object->IsActiveSelf());
    EXPECT_EQ(updates, 0);
    collider->SetActiveCollider(true);
    EXPECT_TRUE(object->IsActiveSelf());
    EXPECT_EQ(updates, 1) << "the emptied list is announced";
}

// The nearest-first order an indicator keeps is a stable sort by fresh squared distances, to the element: lists of up
// to 40 drawn from fighters on a coarse grid (many ties, mirrored points), with missing members and repeats.
TEST_F(SkillTargeting, TheNearestFirstOrderIsTheStableSortByDistance) {
    // A fixed seed draws the same rounds on every run, so the round number in a failure message
    // can be reproduced.
    std::mt19937 random(29);
    CharacterList pool;
    for (int index = 0; index < 24; ++index)
        pool.push_back(Spawn("p" + std::to_string(index), Faction::Enemy));
    pool.push_back(nullptr);
    // Whole numbers from -3 to 3, about a quarter of them scaled by 0.37. So few distinct values
    // make equal distances common, and ties are where an unstable sort would show.
    const auto coordinate = [&random] { return float(int(random() % 7) - 3) * (random() % 4 == 0 ? 0.37f : 1.0f); };
    for (int round = 0; round < 300; ++round) {
        // About a third of the fighters move each round, so a distance remembered from an earlier
        // round would give a wrong order.
        for (const Ref<BaseCharacterController>& member : pool) {
            if (member && random() % 3 == 0)
                member->GetTransform()->SetPosition(Vector3(coordinate(), float(random() % 2), coordinate()));
        }
        CharacterList list;
        // Sizes run from 0 to 40 over a pool of 25 entries, so empty lists and repeated members
        // both occur.
        const int size = int(random() % 41);
        for (int index = 0; index < size; ++index)
            list.push_back(pool[random() % pool.size()]);
        // Odd rounds measure from the origin, where mirrored points tie exactly; even rounds use a
        // drawn centre.
        const Vector3 centre = round % 2 ? Vector3(0, 0, 0) : Vector3(coordinate(), 0, coordinate());
        CharacterList expected = list;
        SortBy(expected, [centre](const Ref<BaseCharacterController>& member) {
            // A missing member counts as distance 0 and so sorts to the front, level with anyone
            // standing on the centre. Height is part of the distance, as the fighters stand at y 0
            // or 1.
            const Vector3 offset = member ? member->GetTransform()->Position() - centre : Vector3(0, 0, 0);
            return glm::dot(offset, offset);
        });
        SortNearestFirst(list, centre);
        // Compares the members themselves, so two fighters at the same distance cannot be swapped
        // unnoticed.
        ASSERT_EQ(list, expected) << "round " << round;
    }
}

// Asking whether the whole group holds a character, or which of it is closest to a point, answers as a search of the
// group made in full: every filter, users
// and partners on either side or missing, sides drawn with repeats, gaps, strangers and characters on both sides.
TEST_F(SkillTargeting, AWholeGroupHoldsJustTheCharactersItsListHolds) {
    std::mt19937 random(29);
    // Copied before the next two spawns, which are then added by hand, so each character enters
    // the pool once.
    CharacterList everyone = roster->allies;
    AppendAll(everyone, roster->opponents);
    everyone.push_back(Spawn("stranger", Faction::Enemy));
    const auto dead = Spawn("dead", Faction::Enemy);
    // The damage is far above the fighter's health. A dead member stays in the pool because the
    // quick answers must treat it just as the full list does.
    dead->StatsController()->TakeDamage(5000, ActionClassEnum::DamageDirect, {}, Guid());
    everyone.push_back(dead);
    everyone.push_back(nullptr);
    // Draws 0 to 5 entries with repeats. Both sides draw from the same pool, so one character can
    // stand on both.
    const auto draw = [&] {
        CharacterList side;
        for (int count = int(random() % 6); count > 0; --count)
            side.push_back(everyone[random() % everyone.size()]);
        return side;
    };
    int held = 0;
    for (int round = 0; round < 400; ++round) {
        // Every fourth round uses the real sides, so ordinary line-ups are covered along with the
        // odd ones.
        const CharacterList allies = round % 4 ? draw() : roster->allies;
        const CharacterList opponents = round % 4 ? draw() : roster->opponents;
        BaseCharacterController* const partner = everyone[random() % everyone.size()].Get();
        // Every fifth round draws the skill's user as well, which may be a stranger, the dead
        // fighter or nobody.
        BaseCharacterController* const skillUser = round % 5 ? user.Get() : everyone[random() % everyone.size()].Get();
        for (const TargetGroupFilterEnum filter : TargetGroupFilterEnum::Members()) {
            // The group built in full is the reference; both quick answers below must agree with
            // it for the same arguments.
            const CharacterList group = SkillTargetGroupHelper::GetTargetGroup(TargetGroupEnum::All, filter, skillUser,
                                                                               allies, opponents, partner);
            // x runs from -2 to 2 and z from -1 to 9, which covers the ground the fighters stand
            // on.
            const Vector3 position(float(int(random() % 5) - 2), 0, float(int(random() % 11) - 1));
            ASSERT_EQ(SkillTargetGroupHelper::GetClosestInWholeTargetGroup(position, filter, skillUser, allies,
                                                                           opponents, partner),
                      TargetingHelper::GetClosestTarget(position, group))
                << "round " << round << ", " << filter.ToString();
            for (const Ref<BaseCharacterController>& character : everyone) {
                // The list itself may contain a gap, so a missing character can be found in it.
                // The quick answer must still be no, hence the extra test for the character below.
                const bool isHeld = Contains(group, character);
                held += isHeld;
                ASSERT_EQ(SkillTargetGroupHelper::IsInWholeTargetGroup(character.Get(), filter, skillUser, allies,
                                                                       opponents, partner),
                          character && isHeld)
                    << "round " << round << ", " << filter.ToString() << ", "
                    << (character ? character->GetName() : "none");
            }
        }
    }
    // Guards against a run in which nearly all groups were empty and the comparisons agreed
    // without proving much.
    EXPECT_GT(held, 2000) << "the rounds hold characters often enough to matter";
}

TEST_F(SkillTargeting, BaseActionPlusPutsTheBaseTargetsFirst) {
    SkillActionData action;
    action.TargetGroup = TargetGroupEnum::BaseActionPlus;
    action.TargetGroupFilter = TargetGroupFilterEnum::Opposing;
    action.TargetCondition = TargetConditionEnum::None;
    // Leaves room for one more besides the base target. Without the base target's priority the
    // first two in order would be near-z5 and z2.
    action.MaxTargets = 2;
    // The base target z9 comes first; one more, in the condition's order, fills the limit.
    EXPECT_EQ(ForAction(action, {roster->opponents[2]}), (Names{"z9", "near-z5"}));
    // A condition that cuts the base target away leaves it out.
    action.TargetCondition = TargetConditionEnum::UserDistance;
    // By distance the order is z2 at 2, near-z5 at 5 and z9 at 9. The limit of 2 cuts z9, even
    // though it is the base target.
    action.TargetOperation = ConditionOperationEnum::Lowest;
    EXPECT_EQ(ForAction(action, {roster->opponents[2]}), (Names{"z2", "near-z5"}));
}

TEST_F(SkillTargeting, TheDeadAreNeverTargetedAndTheCutComesFirst) {
    // This is z2, at distance 2 the closest of the three.
    const Ref<BaseCharacterController> nearest = roster->opponents[1];
    nearest->StatsController()->TakeDamage(5000, ActionClassEnum::DamageDirect, {}, Guid());
    ASSERT_TRUE(nearest->StatsController()->IsDead());
    SkillActionData action;
    action.TargetGroup = TargetGroupEnum::All;
    action.TargetGroupFilter = TargetGroupFilterEnum::Opposing;
    action.TargetCondition = TargetConditionEnum::UserDistance;
    action.TargetOperation = ConditionOperationEnum::Lowest;
    // With a single place, the living near-z5 at 5 is chosen: the dead z2 neither appears nor uses
    // up the place.
    action.MaxTargets = 1;
    EXPECT_EQ(ForAction(action), (Names{"near-z5"}));
    // A dead user's `self` is cut to one and then removed.
    user->StatsController()->TakeDamage(5000, ActionClassEnum::DamageDirect, {}, Guid());
    action.TargetGroupFilter = TargetGroupFilterEnum::Self;
    action.TargetCondition = TargetConditionEnum::Self;
    EXPECT_TRUE(ForAction(action).empty());
}

TEST_F(SkillTargeting, FanCircleAndReachTests) {
    const Ref<SceneObject> apex = SceneObject::Create("apex");
    struct Sample {
        const char* name;
        Vector3 position;
        bool isInside;
    };
    // Facing +z with a 90° opening: 42° is in, 56° and behind are out, the apex itself is in.
    const Sample samples[] = {{"edge", {1, 0, 1.1f}, true},
                              {"ahead", {0, 0, 4}, true},
                              {"wide", {1.5f, 0, 1}, false},
                              {"behind", {0, 0, -1}, false},
                              {"apex", {0, 0, 0}, true}};
    // Spawn also adds the samples to the roster's opponents, which is why the circle check further
    // down sees them as well.
    CharacterList characters;
    for (const Sample& sample : samples)
        characters.push_back(Spawn(sample.name, Faction::Enemy, {}, sample.position));
    Names inside;
    // The expected names follow the order of the samples, so the fan check must keep its input's
    // order too.
    for (const Sample& sample : samples) {
        if (sample.isInside)
            inside.push_back(sample.name);
    }
    EXPECT_EQ(NamesOf(SkillTargetsHelper::GetTargetsInFanShaped(*apex->GetTransform(), characters, 90)), inside);

    // An in-game radius of 2, one world unit to one game unit, in every direction: z2 on the edge counts.
    EXPECT_EQ(NamesOf(AutoTargetHelper::TryGetTargetsInCircularArea(VECTOR_ZERO, roster->opponents, 2)),
              (Names{"z2", "edge", "wide", "behind", "apex"}));

    AimData aim;
    aim.SkillLength = 4;
    aim.type = SkillTargetingTypeEnum::Line;
    // The target is 5 away and the reach is 4, so the user is not in range yet and may stop 4
    // short of it.
    const auto line = SkillTargetsHelper::TryVerifySkillRange(aim, VECTOR_ZERO, {0, 0, 5});
    EXPECT_FLOAT_EQ(line->StoppingDistance, 4);
    EXPECT_FALSE(line->IsAlreadyInRange);
    // A skill that hits all has no reach to respect: even at 500 the stopping distance is the
    // largest float.
    aim.type = SkillTargetingTypeEnum::All;
    EXPECT_EQ(SkillTargetsHelper::TryVerifySkillRange(aim, VECTOR_ZERO, {0, 0, 500})->StoppingDistance,
              std::numeric_limits<float>::max());
    aim.type = SkillTargetingTypeEnum::NONE;
    // Without a targeting type there is no range to work out, so the result is empty instead of a
    // distance of 0.
    ExpectError("TryVerifySkillRange: Invalid skill type NONE.");
    EXPECT_FALSE(SkillTargetsHelper::TryVerifySkillRange(aim, VECTOR_ZERO, VECTOR_ZERO));
}

TEST_F(SkillTargeting, AnAutomaticConditionWithoutTheGameDataFailsAndSaysWhoAsked) {
    // The fixture shares its game data with the code under test, so this test has to take it out
    // for a moment.
    SharedContext::Remove<GameDataManager>();
    ExpectError(
        "SkillAutoTriggerConditionHelper| SkillAutoTriggerConditionHelper: There is no GameDataManager when try "
        "to get from SharedContext");
    EXPECT_FALSE(SkillAutoTriggerConditionHelper::IsConditionPassByConditionId("any", user.Get(), nullptr));
    // Puts the fixture's data back for whatever still looks it up. The check above is an EXPECT,
    // which does not leave the test when it fails, so this line is still reached.
    SharedContext::Add(data.Get());
}

TEST_F(SkillTargeting, TheClosestLivingTargetWinsTiesGoFirst) {
    roster->opponents.clear();
    // first and second stand 3 away on opposite sides of the origin, so only their order in the
    // list decides between them.
    const auto first = Spawn("first", Faction::Enemy, {}, {0, 0, 3});
    Spawn("second", Faction::Enemy, {}, {0, 0, -3});
    Spawn("far", Faction::Enemy, {}, {0, 0, 8});
    EXPECT_EQ(TargetingHelper::GetClosestTarget(VECTOR_ZERO, roster->opponents)->GetName(), "first");
    first->StatsController()->TakeDamage(5000, ActionClassEnum::DamageDirect, {}, Guid());
    EXPECT_EQ(TargetingHelper::GetClosestTarget(VECTOR_ZERO, roster->opponents)->GetName(), "second");
    // Measured from z 9, far is 1 away and second is 12. first would be nearer than second at 6,
    // but it is dead and is skipped.
    EXPECT_EQ(NamesOf(TargetingHelper::GetClosestTargets({0, 0, 9}, roster->opponents, 2)), (Names{"far", "second"}));
}

// A single-target aim snaps to the nearest target within 2.5 world units, or to the target to approach anywhere.
TEST_F(SkillTargeting, ASingleTargetAimSnapsWithinItsThreshold) {
    AssetLibrary::MountFolder(AssetsDir() / "content");
    const Ref<DirectTargetSkillIndicator> indicator =
        Instantiate(AssetLibrary::Load<Template>("Indicator_Single_Player")->Root())
            ->GetComponent<DirectTargetSkillIndicator>();
    const Ref<BaseCharacterController> target = roster->opponents[1]; // at z = 2
    struct Case {
        Vector3 aim;
        bool isApproached;
        bool isSnapped;
    };
    // The target stands at z 2. An aim at 4.5 is exactly 2.5 away and still snaps, 4.6 is just too
    // far, and 9 snaps only because the target is the one being approached.
    for (const Case& c :
         {Case{{0, 0, 4.5f}, false, true}, Case{{0, 0, 4.6f}, false, false}, Case{{0, 0, 9}, true, true}}) {
        indicator->SetTargetToApproach(c.isApproached ? target.Get() : nullptr);
        CharacterList targets;
        // A snapped aim returns the target's position and adds the target to the list; otherwise
        // the aim comes back unchanged and the list stays empty.
        const Vector3 drawn = indicator->CalculateTargets(c.aim, target, targets);
        EXPECT_EQ(drawn, c.isSnapped ? Vector3(0, 0, 2) : c.aim) << c.aim.z;
        EXPECT_EQ(targets.size(), c.isSnapped ? 1u : 0u) << c.aim.z;
    }
}

TEST_F(SkillTargeting, BehavioursReplaceByIdAndOnlyAimsThatMayLeaveTheReachApproach) {
    // These shapes need an indicator, and the test gives them none.
    AllowError("TargetingBehavior is missing indicatorController");
    auto aim = MakeShared<AimData>();
    aim->SkillLength = 3;
    aim->type = SkillTargetingTypeEnum::Line;
    TargetingBehaviorContainer container;
    container.Init();
    container.AddToContainer({{"line", {user, nullptr, aim, nullptr, true}}});
    const Ref<TargetingBehavior> line = container.TryGetTargetingBehavior("line");
    // The aim is far beyond the reach of 3, yet a line only points in a direction, so it asks for
    // no approach.
    line->SetIndicatorPosition({0, 0, 20});
    EXPECT_FALSE(line->IsNeedToApproachTargetToTriggerSkill());

    aim->type = SkillTargetingTypeEnum::Circle;
    // Uses the same id again: the new behaviour must take the place of the old one, which the
    // pointer comparison below confirms.
    container.AddToContainer({{"line", {user, nullptr, aim, nullptr, false}}});
    const Ref<TargetingBehavior> circle = container.TryGetTargetingBehavior("line");
    EXPECT_NE(circle.Get(), line.Get());
    circle->SetIndicatorPosition({0, 0, 20});
    // A circle can be aimed beyond its reach and is walked to, up to 3 world units from the aim.
    const auto approach = circle->IsNeedToApproachTargetToTriggerSkill();
    // Stops the test here if there is no approach, since the next lines read through it.
    ASSERT_TRUE(approach);
    EXPECT_EQ(approach->Position, Vector3(0, 0, 20));
    EXPECT_FLOAT_EQ(approach->StoppingDistance, 3);
    EXPECT_FLOAT_EQ(circle->GetAOESkillLengthWorldUnit(), approach->StoppingDistance) << "the reach it is walked to";

    user->StatsController()->TakeDamage(5000, ActionClassEnum::DamageDirect, {}, Guid());
    ASSERT_TRUE(user->IsDead());
    ExpectError("TargetingBehavior Set aiming true was called after character is dead");
    // A dead user may not begin to aim: the call logs the error and leaves the aiming state off.
    circle->SetAiming(true);
    EXPECT_FALSE(circle->IsAiming());
    ExpectError("can't get targeting behavior for skillID : fan");
    // An id that was never added is logged and gives an empty result, so callers have to check
    // before use.
    EXPECT_FALSE(container.TryGetTargetingBehavior("fan"));
    container.Dispose();
}

// Indicators are rented, returned once, and may come back after the stage has released them at the end.
TEST_F(SkillTargeting, IndicatorsGoBackToTheirPoolOnceAndQuietlyAfterItsEnd) {
    AssetManager assets;
    // The pool's loading needs an asset manager in the shared context, so it is registered before
    // the pool is created.
    SharedContext::Add(&assets);
    AssetLibrary::MountFolder(AssetsDir() / "content");
    // One row links the id used for renting to the template that is loaded for it.
    Load(R"({"skill_indicator_data": {"single-player": {"id": "single-player", "aoe_type": "SingleTarget",
                                                         "prefab_path": "Indicator_Single_Player"}}})");
    const Ref<SkillIndicatorPool> pool = SceneObject::Create("pool")->AddComponent<SkillIndicatorPool>();
    pool->Initialize();
    Ref<BaseSkillIndicator> rented;
    AllowError("container doesn't exist");
    AllowError("doesn't exist in pools");
    // Renting runs as a routine and delivers the indicator through the callback, so rented may
    // stay empty until the loop below has run it to its end.
    const RoutineHandle renting = StartRoutine(
        pool->Rent("single-player", Unguarded([&rented](Ref<BaseSkillIndicator> indicator) { rented = indicator; })));
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(rented); }));
    EXPECT_EQ(rented->IndicatorId(), "single-player");
    pool->Return(rented);
    ExpectError("Indicator Already in the pool");
    // The second return of the same indicator must be noticed and reported, or the pool could hand
    // it out twice.
    pool->Return(rented);
    pool->Dispose();
    // A return after the pool has been disposed must not bring the test down.
    pool->Return(rented);
    // The manager is a local variable, so the shared context must let go of it before the test
    // ends.
    SharedContext::Remove(&assets);
}

// What an area indicator draws on the ground, in world units, once its skill has handed it over and its aim has
// started as a targeting behaviour starts it: a reach of 4 and a width of 2 (a fan's width is its angle), half
// filled, aimed 3 to the right of the character at the origin.
TEST_F(SkillTargeting, AnAreaIndicatorDrawsItsShapesAtTheSkillsSizesOnTheGround) {
    AssetLibrary::MountFolder(AssetsDir() / "content");
    // Each decal as width x length, the centre of its shape and the way its length runs.
    const auto drawn = [](const SceneObject& object) {
        // Rounds to hundredths so that float noise stays out of the text. Adding 0 turns a
        // negative zero into a plain one, which would otherwise print as -0.
        const auto round = [](float value) { return std::round(value * 100) / 100 + 0.0f; };
        Names shapes;
        for (const Ref<DecalProjector>& decal : object.GetComponentsInChildren<DecalProjector>(true)) {
            // The matrix columns are the object's axes: column 0 runs across, column 2 along and
            // column 3 is the position. The lengths of the first two carry the scale.
            const Matrix4& world = decal->GetTransform()->LocalToWorld();
            const Vector3 across(world[0]), along(world[2]);
            // The pivot shifts the shape away from its transform, measured along the scaled axes,
            // so the position alone would not give the centre.
            const Vector3 centre = Vector3(world[3]) + across * decal->Pivot().x + along * decal->Pivot().y;
            const Vector3 way = glm::normalize(along);
            shapes.push_back(fmt::format("{:g}x{:g} at {:g},{:g} along {:g},{:g}",
                                         round(decal->Size().x * glm::length(across)),
                                         round(decal->Size().y * glm::length(along)), round(centre.x), round(centre.z),
                                         round(way.x), round(way.z)));
        }
        // Makes the comparison independent of the order in which the decals hang in the template.
        std::ranges::sort(shapes);
        return shapes;
    };
    struct Case {
        const char* address;
        SkillTargetingTypeEnum type;
        // Its meaning depends on the shape: the opening angle for a fan, the radius for a circle
        // and the full breadth for a line.
        float width;
        Names filled;
        Names aimed;
    };
    // A reach of 4 gives a fan or ring 8 across. The circle of radius 2 is 4 across and its half
    // fill 2. The line's strip is 2 by 4 with its centre 2 ahead of the character; half filled it
    // is 2 long with its centre 1 ahead.
    for (const Case& c : {
             // The outline is the whole reach and the fill half of it, both from the character.
             Case{"Indicator_Fan_Player",
                  SkillTargetingTypeEnum::FanShaped,
                  90,
                  {"8x8 at 0,0 along 0,1", "8x8 at 0,0 along 0,1"},
                  {"4x4 at 0,0 along 1,0", "8x8 at 0,0 along 1,0"}},
             // The reach is a ring round the character; the circle and its fill go to the aim.
             Case{"Indicator_Circle_Player",
                  SkillTargetingTypeEnum::Circle,
                  2,
                  {"4x4 at 0,0 along 0,1", "4x4 at 0,0 along 0,1", "8x8 at 0,0 along 0,1"},
                  {"2x2 at 3,0 along 1,0", "4x4 at 3,0 along 1,0", "8x8 at 0,0 along 0,1"}},
             // The strip and its fill run from the character towards the aim.
             Case{"Indicator_Line_Player",
                  SkillTargetingTypeEnum::Line,
                  2,
                  {"2x4 at 0,2 along 0,1", "2x4 at 0,2 along 0,1"},
                  {"2x2 at 1,0 along 1,0", "2x4 at 2,0 along 1,0"}},
         }) {
        SCOPED_TRACE(c.address);
        const Ref<SceneObject> object = Instantiate(AssetLibrary::Load<Template>(c.address)->Root());
        const Ref<BaseSkillIndicator> indicator = object->GetComponent<BaseSkillIndicator>();
        auto aim = MakeShared<AimData>();
        aim->SkillLength = 4;
        aim->SkillWidth = c.width;
        aim->type = c.type;
        indicator->Init(nullptr, aim);
        // The fill is set before the size on purpose: SetSize must apply the fill it already has
        // to the new measurements.
        indicator->SetFillingSize(1);
        indicator->SetSize(*aim);
        EXPECT_EQ(drawn(*object), c.filled) << "filled before it was sized, as a flash skill's is";
        // Aims at a point 3 along x and turns the indicator that way, so the lengths of fan and
        // line now run along 1,0.
        indicator->SetDefault({3, 0, 0}, LookRotation(Vector3(1, 0, 0)));
        indicator->SetFillingSize(0.5f);
        EXPECT_EQ(drawn(*object), c.aimed);
    }
}

// The templates that the game data's indicator table and the splash name.
TEST_F(SkillTargeting, TheIndicatorAndAreaTemplatesBuild) {
    AssetLibrary::MountFolder(AssetsDir() / "content");
    // Both the player and the enemy variant of each indicator are listed, since each is a template
    // of its own.
    for (const char* address :
         {"CylinderAOEArea", "CrossSkillIndicator", "Indicator_Single_Player", "Indicator_Single_Enemy",
          "Indicator_Fan_Player", "Indicator_Fan_Enemy", "Indicator_Circle_Player", "Indicator_Circle_Enemy",
          "Indicator_Line_Player", "Indicator_Line_Enemy"}) {
        // Adds the address to a failure message, which would otherwise not tell which template
        // failed.
        SCOPED_TRACE(address);
        const Shared<Template> found = AssetLibrary::Load<Template>(address);
        const Ref<SceneObject> instance = Instantiate(found->Root());
        // The three component types are alternatives: a template passes if its root object carries
        // any one of them.
        EXPECT_TRUE(instance->GetComponent<BaseSkillIndicator>() || instance->GetComponent<BaseAOEArea>() ||
                    instance->GetComponent<CrossSkillIndicator>());
    }
}

} // namespace
} // namespace pellinor
