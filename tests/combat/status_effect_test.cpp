/*
 * Tests the effects a character carries, from adding and stacking to expiry and removal. The first
 * fixture drives a CharacterStatusEffectHandler with no character behind it, using a JSON table of
 * effect ids and param records built by small helpers, and notes the added and removed events in
 * lists. The second spawns a carrier and a user, since its effects end through damage, healing,
 * shields, skills or death. Rules come from both the table and the param record, so a test often
 * reuses a known id with a changed record. Time passes only where a test calls UpdateLogic, and
 * expired effects leave during that call.
 */
#include "combat/battle_character_test.h"
#include "combat_test.h"

#include "engine/core/random.h"

#include "game/combat/characters/status/base_status_effect.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/characters/status/combat_utility_effects.h"
#include "game/combat/characters/status/displace_effect.h"

#include <set>

namespace pellinor {

namespace {

// Builds one table entry, with the id used both as its key and as its status_effect_id field. The
// doubled braces are fmt's way to write a single one. The extra text goes in after is_removable,
// so it has to begin with a comma. For the locked ids it names is_removable a second time, and the
// tests rely on that later false being the one that counts.
std::string Effect(std::string_view id, std::string_view group, std::string_view type, std::string_view param,
                   std::string_view extra = "") {
    return fmt::format(R"("{0}": {{"status_effect_id": "{0}", "status_effect_group": "{1}", "type": "{2}",
        "expire_condition": "duration", "param_type": "{3}", "is_removable": true{4}}})",
                       id, group, type, param, extra);
}

// Gives one id for each rule the tests need: plain, negative, locked, stackable with a limit of 3,
// 2 or 1, crowd control, barrier and utility. An id must be listed here before TryAddStatusEffect
// is used with it in these tests.
std::string StatusData() {
    const std::string effects[] = {
        Effect("atk-up", "stat_effect", "positive", "attack_p"),
        Effect("atk-down", "stat_effect", "negative", "attack_p"),
        Effect("def-down", "stat_effect", "negative", "defense_p"),
        Effect("locked-down", "stat_effect", "negative", "defense_p", R"(, "is_removable": false)"),
        Effect("stack-3", "stat_effect", "positive", "attack_f", R"(, "is_stackable": true, "stack_limit": "3")"),
        Effect("stack-ind", "stat_effect", "positive", "attack_f",
               R"(, "is_stackable": true, "stack_limit": "2", "is_individual_duration": true)"),
        Effect("stack-1", "stat_effect", "positive", "attack_f", R"(, "is_stackable": true, "stack_limit": "1")"),
        Effect("stun", "crowd_control", "crowd_control", "stun"),
        Effect("stun-2", "crowd_control", "crowd_control", "stun"),
        Effect("stun-locked", "crowd_control", "crowd_control", "stun", R"(, "is_removable": false)"),
        Effect("void-barrier", "elemental_barrier", "positive", "Void"),
        Effect("fang-barrier", "elemental_barrier", "positive", "Fang"),
        Effect("dealt", "combat_utility", "positive", "adjust_final_damage_dealt"),
        Effect("ranged", "combat_utility", "positive", "adjust_final_damage_taken_with_action_range"),
        Effect("cheat", "combat_utility", "positive", "cheat_death"),
    };
    std::string table;
    // The comma goes in front of every entry but the first, so the finished JSON has no trailing
    // comma.
    for (const std::string& effect : effects)
        table += (table.empty() ? "" : ",") + effect;
    return R"({"character_status_effect_data": {)" + table + "}}";
}

using Durations = std::vector<float>;

/// A record that no effect is made from.
struct UnknownEffectParam : BaseStatusEffectParam {};

// Holds a handler initialised with a null owner and two logs of what it announced. An add that
// failed is logged with "!" after its id, so "atk-up!" is a miss and "atk-up" a success.
class StatusEffects : public CombatTest {
protected:
    StatusEffects() {
        Load(StatusData());
        handler->Init(nullptr);
        handler->EventStatusEffectAdded.Add(&listener, [this](const StatusEffectReceiveInfo& info) {
            added.push_back(info.EffectID + (info.IsAddSuccess ? "" : "!"));
        });
        handler->EventStatusEffectRemoved.Add(
            &listener, [this](const Shared<BaseStatusEffect>& e) { removed.push_back(e->StatusEffectID()); });
    }

    // Fills the fields shared by all param records and leaves the specific ones to the caller. The
    // record starts out positive and ends by duration; helpers and tests overwrite that where they
    // need another polarity or expiry.
    template <class Param = StatEffectParam>
    static Shared<Param> Make(std::string id, float duration, int stack = 1, bool isIndividual = false) {
        Shared<Param> param = MakeShared<Param>();
        param->StatusEffectID = std::move(id);
        param->ExpireCondition = StatusEffectExpireConditionEnum::Duration;
        param->Type = StatusEffectTypeEnum::Positive;
        param->Duration = duration;
        param->Stack = stack;
        // The record's own flag keeps the times of stacks apart. "stack-3" has no such flag in the
        // table, yet stacks of it added with true keep 4, 2 and 2 seconds.
        param->IsIndividualDuration = isIndividual;
        return param;
    }
    // Makes an attack change. A negative value does not make the effect negative: a test that
    // wants a weakening must set Type as well.
    static Shared<StatEffectParam> Stat(std::string id, float duration, float value, int stack = 1,
                                        bool isIndividual = false) {
        Shared<StatEffectParam> param = Make(std::move(id), duration, stack, isIndividual);
        param->StatType = BonusStatTypeEnum::Attack;
        param->Value = value;
        return param;
    }
    static Shared<CrowdControlEffectParam> Stun(std::string id, float duration) {
        Shared<CrowdControlEffectParam> param = Make<CrowdControlEffectParam>(std::move(id), duration);
        param->Type = StatusEffectTypeEnum::CrowdControl;
        param->CrowdControlType = CrowdControlTypeEnum::Stun;
        return param;
    }
    // Every utility effect made here gets 10 seconds. The condition is left at Duration, so a
    // cheat death built with it needs AboutToDead set afterwards.
    static Shared<CombatUtilityEffectParam> Utility(std::string id, CombatUtilityEffectTypeEnum type, float value,
                                                    std::string_view actionParam = "") {
        Shared<CombatUtilityEffectParam> param = Make<CombatUtilityEffectParam>(std::move(id), 10);
        param->CombatUtilityType = type;
        param->Value = value;
        // Without an argument ActionParam stays untouched, which the test of a missing action
        // range relies on. Otherwise the text is put in quotes first, because it is parsed as a
        // JSON string.
        if (!actionParam.empty())
            param->ActionParam = JsonValue::Parse(fmt::format(R"("{}")", actionParam));
        return param;
    }
    // Lists the time left of each stack, in the order the handler holds them. An id that is not
    // carried gives an empty list and not an error.
    std::vector<float> DurationsOf(std::string_view id) const {
        std::vector<float> durations;
        if (const StatusEffectList* stacks = handler->ActiveStatusEffectContainer().TryGet(id))
            for (const Shared<BaseStatusEffect>& stack : *stacks)
                durations.push_back(stack->RemainingDuration());
        return durations;
    }
    // Goes with DurationsOf, stack for stack. Use it only for ids whose effects are stat effects,
    // since each stack is cast to StatEffect before its value is read.
    std::vector<float> Values(std::string_view id) const {
        std::vector<float> values;
        if (const StatusEffectList* stacks = handler->ActiveStatusEffectContainer().TryGet(id))
            for (const Shared<BaseStatusEffect>& stack : *stacks)
                values.push_back(stack.As<StatEffect>()->Value());
        return values;
    }

    Owned<CharacterStatusEffectHandler> handler = MakeOwned<CharacterStatusEffectHandler>();
    std::vector<std::string> added;
    std::vector<std::string> removed;
};

// The fourth row is the least plain. Values 1, 2 and 3 fill the limit with 2 seconds each; the add
// of value 4 throws out 3, the latest of the equally short ones, and then takes over the shared 2
// seconds, leaving 1, 2 and 4. With individual times, limit 2 and stacks of 3 and 1 seconds, the
// one with 1 second goes instead. A limit of one takes the new value, while a refresh keeps the
// old one.
TEST_F(StatusEffects, StackingFollowsTheDataOfEachId) {
    // Each row: the adds in order, as (id, duration, value); then the durations and values left under `id`.
    const struct {
        const char* name;
        std::vector<std::tuple<const char*, float, float>> adds;
        const char* id;
        Durations durations;
        std::vector<float> values;
    } cases[] = {
        {"refresh keeps the first value, takes the longer time",
         {{"atk-up", 5, 10}, {"atk-up", 8, 20}},
         "atk-up",
         {8},
         {10}},
        {"refresh never shortens", {{"atk-up", 8, 10}, {"atk-up", 5, 20}}, "atk-up", {8}, {10}},
        {"shared duration: every stack takes the longest",
         {{"stack-3", 2, 1}, {"stack-3", 6, 2}, {"stack-3", 4, 3}},
         "stack-3",
         {6, 6, 6},
         {1, 2, 3}},
        {"at the limit the latest of the shortest goes",
         {{"stack-3", 2, 1}, {"stack-3", 2, 2}, {"stack-3", 2, 3}, {"stack-3", 1, 4}},
         "stack-3",
         {2, 2, 2},
         {1, 2, 4}},
        {"individual durations: the least time left goes",
         {{"stack-ind", 3, 1}, {"stack-ind", 1, 2}, {"stack-ind", 2, 3}},
         "stack-ind",
         {3, 2},
         {1, 3}},
        {"a limit of one replaces the stack", {{"stack-1", 2, 1}, {"stack-1", 5, 2}}, "stack-1", {5}, {2}},
    };
    for (const auto& c : cases) {
        // Clears what the row before left behind. Several rows use "stack-3", and without this the
        // next one would begin with its three stacks already full.
        handler->Init(nullptr);
        for (const auto& [id, duration, value] : c.adds) {
            // Only this id is added with individual times, to match its table entry; all other
            // rows share one duration per id.
            const bool isIndividual = std::string_view(id) == "stack-ind";
            EXPECT_TRUE(handler->TryAddStatusEffect(Stat(id, duration, value, 1, isIndividual))) << c.name;
        }
        EXPECT_EQ(DurationsOf(c.id), c.durations) << c.name;
        EXPECT_EQ(Values(c.id), c.values) << c.name;
    }
}

TEST_F(StatusEffects, AMissIsAnnouncedAndAStackCountAddsOneAtATime) {
    // The two extra arguments turn this add into a miss that is still announced. It returns false
    // and nothing is carried, but the listener gets the event with IsAddSuccess false.
    EXPECT_FALSE(handler->TryAddStatusEffect(Stat("atk-up", 5, 10), false, true));
    EXPECT_EQ(added, std::vector<std::string>{"atk-up!"});
    EXPECT_FALSE(handler->HasActiveStatusEffect());

    // A count of 0 is accepted and returns true, yet leaves nothing active. The result alone does
    // not tell whether something was added. With a count of 3 the one call puts on three stacks.
    EXPECT_TRUE(handler->TryAddStatusEffect(Stat("stack-3", 5, 10, 0)));
    EXPECT_FALSE(handler->HasActiveStatusEffect());
    EXPECT_TRUE(handler->TryAddStatusEffect(Stat("stack-3", 5, 10, 3)));
    EXPECT_EQ(handler->GetActiveStatusEffectStack("stack-3"), 3);

    // A refresh changes the time only: no added event.
    added.clear();
    EXPECT_TRUE(handler->TryAddStatusEffect(Stat("atk-up", 5, 10)));
    EXPECT_TRUE(handler->TryAddStatusEffect(Stat("atk-up", 9, 10)));
    EXPECT_EQ(added, std::vector<std::string>{"atk-up"});
}

// The id is in the table, but no effect belongs to the record's type. The add logs, returns false
// and leaves no empty entry under the id, so both the active check and the stack count read as if
// it had never been tried.
TEST_F(StatusEffects, AnEffectThatCannotBeMadeLeavesNothingBehind) {
    ExpectError("Cannot create effect atk-up");
    Shared<UnknownEffectParam> odd = Make<UnknownEffectParam>("atk-up", 5);
    odd->StatusEffectID = "atk-up";
    EXPECT_FALSE(handler->TryAddStatusEffect(odd));
    EXPECT_FALSE(handler->HasActiveStatusEffect());
    EXPECT_EQ(handler->GetActiveStatusEffectStack("atk-up"), 0);
}

// At most one stun is active, whatever its id. Two that can be removed replace each other, the
// newer one winning; against a locked one the locked one stays, whichever came first. It also
// takes over the other's time when that is longer.
TEST_F(StatusEffects, OneCrowdControlOfATypeAndTheLockedOneStays) {
    EXPECT_TRUE(handler->TryAddStatusEffect(Stun("stun", 3)));
    EXPECT_TRUE(handler->TryAddStatusEffect(Stun("stun", 5))); // a new effect, not a refresh
    EXPECT_EQ(removed, std::vector<std::string>{"stun"});
    EXPECT_EQ(handler->TryGetCrowdControlEffect(CrowdControlTypeEnum::Stun)->RemainingDuration(), 5);
    EXPECT_EQ(handler->TryGetCrowdControlEffect(CrowdControlTypeEnum::Stun)->GetStatusEffectPriority(), 0);

    // The locked stun comes with 2 seconds while the old one has 5 left. It replaces the old one
    // and goes on with 5, so a short locked stun does not cut a longer one short.
    EXPECT_TRUE(handler->TryAddStatusEffect(Stun("stun-locked", 2)));
    EXPECT_EQ(handler->TryGetCrowdControlEffect(CrowdControlTypeEnum::Stun)->StatusEffectID(), "stun-locked");
    EXPECT_EQ(handler->TryGetCrowdControlEffect(CrowdControlTypeEnum::Stun)->GetStatusEffectPriority(), 1)
        << "an effect that cannot be removed ranks above";
    EXPECT_FLOAT_EQ(handler->TryGetCrowdControlEffect(CrowdControlTypeEnum::Stun)->RemainingDuration(), 5);
    removed.clear();
    added.clear();
    // The newcomer loses against the locked stun and is thrown out at once, with a removed event
    // and no added one. The add still returns true, and its 9 seconds pass to the locked stun,
    // which had 5.
    EXPECT_TRUE(handler->TryAddStatusEffect(Stun("stun-2", 9)));
    EXPECT_EQ(removed, std::vector<std::string>{"stun-2"});
    EXPECT_TRUE(added.empty()) << "the stun thrown out is not announced as added after its removal";
    EXPECT_EQ(handler->TryGetCrowdControlEffect(CrowdControlTypeEnum::Stun)->StatusEffectID(), "stun-locked");
    EXPECT_FLOAT_EQ(handler->TryGetCrowdControlEffect(CrowdControlTypeEnum::Stun)->RemainingDuration(), 9);
    EXPECT_TRUE(handler->IsStunned());
    // The element is built as CrowdControlTypeEnum so that the deduced vector has the same element
    // type as Keys().
    EXPECT_EQ(handler->ActiveCrowdControl().Keys(), std::vector{CrowdControlTypeEnum(CrowdControlTypeEnum::Stun)});

    // Removal by id also works on a locked effect. The stun's entry goes with it, so the crowd
    // control table ends empty and does not keep a key without an effect.
    handler->RemoveStatusEffect("stun-locked");
    EXPECT_FALSE(handler->IsStunned());
    EXPECT_TRUE(handler->ActiveCrowdControl().empty());
}

// There is room for one barrier across all elements, not one for each. Fang pushes out Void
// although the two differ in both id and element, and the removal of Void is announced.
TEST_F(StatusEffects, ANewBarrierReplacesTheOldOne) {
    auto barrier = [this](std::string id, ElementTypeEnum element) {
        Shared<ElementalBarrierEffectParam> param = Make<ElementalBarrierEffectParam>(std::move(id), 5);
        param->ElementType = element;
        return handler->TryAddStatusEffect(param);
    };
    EXPECT_FALSE(handler->HasElementalBarrier());
    EXPECT_TRUE(barrier("void-barrier", ElementTypeEnum::Void));
    EXPECT_TRUE(barrier("fang-barrier", ElementTypeEnum::Fang));
    EXPECT_EQ(removed, std::vector<std::string>{"void-barrier"});
    EXPECT_EQ(handler->ActiveElementalBarrier().Keys(), std::vector{ElementTypeEnum(ElementTypeEnum::Fang)});
    EXPECT_TRUE(handler->HasElementalBarrier());
    handler->RemoveStatusEffect("fang-barrier");
    EXPECT_FALSE(handler->HasElementalBarrier());
}

// Half a second twice brings the one-second effect to exactly 0, and that is enough to end it; it
// need not fall below. The three-second effect beside it is not in the removed list.
TEST_F(StatusEffects, TicksCountDownAndExpire) {
    EXPECT_TRUE(handler->TryAddStatusEffect(Stat("atk-up", 1, 10)));
    EXPECT_TRUE(handler->TryAddStatusEffect(Stat("def-down", 3, 10)));
    handler->UpdateLogic(0.5f);
    EXPECT_EQ(DurationsOf("atk-up"), Durations{0.5f});
    // Keeps its own share of the effect, so it can still be asked about its duration after the
    // handler has let it go.
    const Shared<BaseStatusEffect> atkUp = handler->ActiveStatusEffectContainer().TryGet("atk-up")->front();
    EXPECT_FALSE(atkUp->IsDurationRunOut());
    handler->UpdateLogic(0.5f);
    EXPECT_EQ(removed, std::vector<std::string>{"atk-up"});
    EXPECT_TRUE(atkUp->IsDurationRunOut());
}

// Among stacks of 4, 2 and 2 seconds the search returns the first with 2, the one with value 2.
// This tie goes the other way from the stacking limit, which throws out the latest of equals. An
// empty list gives null.
TEST_F(StatusEffects, TheStackWithTheLeastTimeLeftIsTheEarliestAmongEquals) {
    // The times are added as individual ones; shared, all three stacks would stand at 4 and there
    // would be no shortest.
    for (const auto& [duration, value] : {std::pair(4.0f, 1.0f), {2.0f, 2.0f}, {2.0f, 3.0f}})
        ASSERT_TRUE(handler->TryAddStatusEffect(Stat("stack-3", duration, value, 1, true)));
    ASSERT_EQ(DurationsOf("stack-3"), (Durations{4, 2, 2}));
    const Shared<BaseStatusEffect> least = CharacterStatusEffectHandler::GetLeastRemainingDurationEffect(
        handler->ActiveStatusEffectContainer().at("stack-3"));
    ASSERT_TRUE(least);
    EXPECT_FLOAT_EQ(least.As<StatEffect>()->Value(), 2);
    EXPECT_FALSE(CharacterStatusEffectHandler::GetLeastRemainingDurationEffect({}));
}

// The lookup goes by stat and by polarity, and an empty polarity stands for both. Each stack is
// returned as an effect of its own, so "stack-3", added twice, appears twice. A stat that nothing
// changes gives an empty list.
TEST_F(StatusEffects, StatEffectsAreFoundByStatAndPolarity) {
    // The record carries the polarity and the stat that the lookup sees. Stat always starts as a
    // positive attack change, so both are overwritten here where they differ.
    Shared<StatEffectParam> weaken = Stat("atk-down", 5, -10);
    weaken->Type = StatusEffectTypeEnum::Negative;
    Shared<StatEffectParam> exposed = Stat("def-down", 5, -10);
    exposed->Type = StatusEffectTypeEnum::Negative;
    exposed->StatType = BonusStatTypeEnum::Defense;
    for (const Shared<StatEffectParam>& param : {Stat("stack-3", 5, 10), Stat("stack-3", 5, 10), weaken, exposed})
        ASSERT_TRUE(handler->TryAddStatusEffect(param));

    // Sorts the ids it found, so the checks do not depend on the order in which the handler
    // returns them.
    auto ids = [this](BonusStatTypeEnum stat, StatusEffectTypeEnum polarity) {
        std::vector<std::string> found;
        for (const Shared<StatEffect>& effect : handler->TryGetStatEffects(stat, polarity))
            found.push_back(effect->StatusEffectID());
        std::ranges::sort(found);
        return found;
    };
    using Ids = std::vector<std::string>;
    EXPECT_EQ(ids(BonusStatTypeEnum::Attack, {}), (Ids{"atk-down", "stack-3", "stack-3"})) << "every stack counts";
    EXPECT_EQ(ids(BonusStatTypeEnum::Attack, StatusEffectTypeEnum::Negative), Ids{"atk-down"});
    EXPECT_EQ(ids(BonusStatTypeEnum::Defense, {}), Ids{"def-down"});
    EXPECT_TRUE(ids(BonusStatTypeEnum::Defense, StatusEffectTypeEnum::Positive).empty());
    EXPECT_TRUE(ids(BonusStatTypeEnum::Health, {}).empty());
}

// Removal by kind filters by group and polarity and spares locked effects, while removal by id
// does not. The steps build on each other: the amounts 0, 1 and then -1 work on what the previous
// removal left.
TEST_F(StatusEffects, RemovalByKindStopsAtALockedStackAndCountsItsAmount) {
    for (const char* id : {"atk-up", "atk-down", "def-down", "locked-down"}) {
        Shared<StatEffectParam> param = Stat(id, 5, 10);
        if (std::string_view(id) != "atk-up")
            param->Type = StatusEffectTypeEnum::Negative;
        EXPECT_TRUE(handler->TryAddStatusEffect(param));
    }
    // An amount of 0 is refused with a log and an empty list, so the four effects are all still
    // there for the next steps.
    ExpectError("remove amount should not be equal 0");
    EXPECT_TRUE(handler->RemoveStatusEffect(0, false, StatusEffectGroupEnum::StatEffect).empty());

    // Negative stat effects only, at most one, oldest id first.
    auto ids = [](const StatusEffectList& list) {
        return Select(list, [](const Shared<BaseStatusEffect>& e) { return e->StatusEffectID(); });
    };
    EXPECT_EQ(
        ids(handler->RemoveStatusEffect(1, false, StatusEffectGroupEnum::StatEffect, StatusEffectTypeEnum::Negative)),
        std::vector<std::string>{"atk-down"});
    // With -1 the amount sets no number to reach. Of the two negative effects left, "def-down" is
    // taken and returned while the locked one stays; "atk-up" does not match the polarity.
    EXPECT_EQ(
        ids(handler->RemoveStatusEffect(-1, false, StatusEffectGroupEnum::StatEffect, StatusEffectTypeEnum::Negative)),
        std::vector<std::string>{"def-down"});
    EXPECT_EQ(handler->GetActiveStatusEffectStack("locked-down"), 1);
    // By id a locked effect goes.
    handler->RemoveStatusEffect("locked-down");
    EXPECT_EQ(handler->GetActiveStatusEffectStack("locked-down"), 0);

    // Stacks by id go shortest first, whatever their data.
    handler->Init(nullptr);
    EXPECT_TRUE(handler->TryAddStatusEffect(Stat("stack-3", 4, 4, 1, true)));
    EXPECT_TRUE(handler->TryAddStatusEffect(Stat("stack-3", 1, 1, 1, true)));
    EXPECT_TRUE(handler->TryAddStatusEffect(Stat("stack-3", 3, 3, 1, true)));
    // Of 4, 1 and 3 seconds the two shortest go, 1 and then 3. The order in which they were added
    // plays no part, as the first one added is the one that stays.
    handler->RemoveStatusEffectStack("stack-3", 2);
    EXPECT_EQ(DurationsOf("stack-3"), Durations{4});

    // The time of an id is set on every one of its stacks; an id that is not carried is refused.
    EXPECT_TRUE(handler->TryAddStatusEffect(Stat("stack-3", 2, 2, 1, true)));
    // The stacks stand at 4 and 2 seconds before this and both at 6 after it, even though they
    // were added with individual times. "atk-up" is refused because the last Init cleared it.
    EXPECT_TRUE(handler->SetStatusEffectDuration("stack-3", 6));
    EXPECT_EQ(DurationsOf("stack-3"), (Durations{6, 6}));
    EXPECT_FALSE(handler->SetStatusEffectDuration("atk-up", 6));
}

// A removal at random draws its ids before it looks at them: asked for one negative effect, it takes the weakening
// only when the draw falls on the weakening's id, and never the strengthening.
TEST_F(StatusEffects, ARandomRemovalDrawsItsIdsBeforeItLooksAtThem) {
    // Collects what each seed led to. Both outcomes have to turn up among the 24 seeds, since a
    // single run could only show one of them.
    std::set<std::string> outcomes;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        handler->Init(nullptr);
        Shared<StatEffectParam> weaken = Stat("atk-down", 5, -10);
        weaken->Type = StatusEffectTypeEnum::Negative;
        ASSERT_TRUE(handler->TryAddStatusEffect(Stat("atk-up", 5, 10)));
        ASSERT_TRUE(handler->TryAddStatusEffect(weaken));
        // Seeded after the adds and right before the removal, so the draw depends on the seed
        // alone and each round can be repeated.
        Random::Seed(seed);
        // One id is drawn out of two. If it is "atk-up", the polarity filter turns it down and
        // nothing is drawn in its place, so the list is empty even though "atk-down" would have
        // matched.
        const StatusEffectList gone =
            handler->RemoveStatusEffect(1, true, StatusEffectGroupEnum::StatEffect, StatusEffectTypeEnum::Negative);
        ASSERT_LE(gone.size(), 1u);
        outcomes.insert(gone.empty() ? "nothing" : gone.front()->StatusEffectID());
        EXPECT_EQ(handler->GetActiveStatusEffectStack("atk-up"), 1);
        EXPECT_EQ(handler->GetActiveStatusEffectStack("atk-down"), gone.empty() ? 1 : 0);
    }
    EXPECT_EQ(outcomes, (std::set<std::string>{"atk-down", "nothing"}));
    // A draw of no ids at all takes nothing.
    EXPECT_TRUE(handler->RemoveStatusEffect(-1, true, StatusEffectGroupEnum::StatEffect).empty());
    // Without the random draw, -1 takes the matching effects that are not locked. With it the same
    // amount takes none, so the two modes do not read a negative amount alike.
    EXPECT_EQ(handler->GetActiveStatusEffectStack("atk-up"), 1);
}

// Effects of one utility type share one handler, found by the type and not by the id. It sums
// their values and takes back exactly what a removed effect put in: 20 and -5 give 15, or 0.15 as
// a multiplier, and without the 20 the total is -5.
TEST_F(StatusEffects, UtilityHandlersKeepTheirTotals) {
    using U = CombatUtilityEffectTypeEnum;
    EXPECT_TRUE(handler->TryAddStatusEffect(Utility("dealt", U::AdjustFinalDamageDealt, 20)));
    // A second id of the same utility type sums into the same handler.
    Shared<CombatUtilityEffectParam> second = Utility("dealt", U::AdjustFinalDamageDealt, -5);
    second->StatusEffectID = "atk-up"; // any other known id
    EXPECT_TRUE(handler->TryAddStatusEffect(second));
    auto dealt = handler->ActiveCombatUtilityHandlers()
                     .GetOr(U::AdjustFinalDamageDealt)
                     .As<AdjustFinalGameFormulaResultValueEffectHandler>();
    ASSERT_TRUE(dealt);
    EXPECT_FLOAT_EQ(dealt->TotalValue(), 15);
    EXPECT_FLOAT_EQ(dealt->TotalValueAsMultiplier(), 0.15f);
    handler->RemoveStatusEffect("dealt");
    EXPECT_FLOAT_EQ(dealt->TotalValue(), -5) << "a removal takes away its own value";
    handler->RemoveStatusEffect("atk-up");
    // The handler is dropped from the table with its last effect, not when its total reaches some
    // value: it was still listed at -5.
    EXPECT_FALSE(handler->ActiveCombatUtilityHandlers().contains(U::AdjustFinalDamageDealt));

    // A range entry stays while any of its effects does, even when its sum falls to 0 or below.
    EXPECT_TRUE(handler->TryAddStatusEffect(Utility("ranged", U::AdjustFinalDamageTakenWithActionRange, -30, "melee")));
    // Brings the melee sum to -30 + 10 = -20. Removing this one must give -30 again, which is -0.3
    // as a multiplier, so the entry has to survive while its sum is below 0.
    Shared<CombatUtilityEffectParam> more = Utility("ranged", U::AdjustFinalDamageTakenWithActionRange, 10, "melee");
    more->StatusEffectID = "def-down";
    EXPECT_TRUE(handler->TryAddStatusEffect(more));
    auto ranged = handler->ActiveCombatUtilityHandlers()
                      .GetOr(U::AdjustFinalDamageTakenWithActionRange)
                      .As<AdjustFinalGameFormulaResultValueWithActionRangeEffectHandler>();
    handler->RemoveStatusEffect("def-down");
    EXPECT_FLOAT_EQ(ranged->TotalMultiplierValueByActionRangeLookup().at(ActionRangeTypeEnum::Melee), -0.3f);

    // An argument that names nothing is refused by the handler.
    ExpectError("actionRangeTypeString Can't be null or empty.");
    ExpectError("names no action range");
    Shared<CombatUtilityEffectParam> nameless = Utility("ranged", U::AdjustFinalDamageTakenWithActionRange, 10);
    nameless->StatusEffectID = "atk-down";
    // The status effect itself is added and the call returns true; it is the utility handler that
    // refuses it. Its container therefore still holds one effect and not two.
    EXPECT_TRUE(handler->TryAddStatusEffect(nameless));
    EXPECT_EQ(ranged->EffectContainer().size(), 1u);
}

TEST_F(StatusEffects, OnlyTheNewestCheatDeathMayTrigger) {
    using U = CombatUtilityEffectTypeEnum;
    // Puts three cheat deaths on under different known ids, so they are separate effects and not
    // refreshes of one. AboutToDead has to be set here, because the helper leaves the record to
    // end by duration.
    auto cheat = [this](const char* id) {
        Shared<CombatUtilityEffectParam> param = Utility("cheat", U::CheatDeath, 100);
        param->StatusEffectID = id;
        param->ExpireCondition = StatusEffectExpireConditionEnum::AboutToDead;
        EXPECT_TRUE(handler->TryAddStatusEffect(param));
    };
    cheat("cheat");
    cheat("atk-up");
    cheat("def-down");
    auto cheats = handler->ActiveCombatUtilityHandlers().GetOr(U::CheatDeath).As<CheatDeathEffectHandler>();
    const auto blocked = [&] {
        return Select(cheats->EffectContainer(), [](const auto& effect) { return effect->IsAboutToDeathBlocked(); });
    };
    // The container keeps the order of adding, so only the last one is free to trigger. When it is
    // removed, the block moves back by one place and "atk-up" becomes the active one.
    EXPECT_EQ(blocked(), (std::vector{true, true, false}));
    handler->RemoveStatusEffect("def-down");
    EXPECT_EQ(cheats->CurrentActiveCheatDeathEffect()->StatusEffectID(), "atk-up");
    EXPECT_EQ(blocked(), (std::vector{true, false}));

    ExpectError("expire condition should be about_to_dead");
    // This record keeps the Duration condition that the helper set, and the cheat death handler
    // does not accept it. As with the missing action range, the add returns true while the
    // container stays at two.
    Shared<CombatUtilityEffectParam> timed = Utility("cheat", U::CheatDeath, 100);
    timed->StatusEffectID = "atk-down";
    EXPECT_TRUE(handler->TryAddStatusEffect(timed));
    EXPECT_EQ(cheats->EffectContainer().size(), 2u);
}

/// Effects whose end hangs on their carrier's or their user's fate.
class StatusEffectExpiry : public BattleCharacterTest {
protected:
    // The whole table is built while the base class is being constructed. That works because
    // Condition is static and needs no finished fixture. "kept" is written out by hand, since
    // Condition makes only stat effects.
    StatusEffectExpiry()
        : BattleCharacterTest(
              R"({"game_info": {"game_distance_unit_ratio": 1, "direct_damage_types": ["damage_direct"]},
            "character_status_effect_data": {)" +
              Condition("two-hits", "user_take_direct_damage", "2") + "," +
              Condition("two-hits-or-time", "duration_and_user_take_direct_damage", "2") + "," +
              Condition("half-hp", "hp_p_more_than_or_equal", "0.5") + "," +
              Condition("no-param", "hp_p_more_than_or_equal", "") + "," +
              Condition("shielded", "shield_depleted", "") + "," +
              Condition("after-flash", "user_skill_used", "flash") + "," +
              Condition("user-lives", "duration", "", R"(, "is_remove_on_skill_user_death": true)") + "," +
              R"("kept": {"status_effect_id": "kept", "status_effect_group": "combat_utility", "type": "positive",
                "expire_condition": "about_to_dead", "param_type": "cheat_death", "is_removable": true})" +
              "}}") {
        carrier = Spawn("carrier", {0, 0, 2}, 0, 1);
        user = Spawn("user", {0, 0, -2}, 0, 1);
    }

    // Like Effect, but with the expire condition and its parameter open. The parameter is written
    // as a string even where it is a number, and an empty one is used both for conditions that
    // need none and to test one that is missing.
    static std::string Condition(std::string_view id, std::string_view condition, std::string_view param,
                                 std::string_view extra = "") {
        return fmt::format(R"("{0}": {{"status_effect_id": "{0}", "status_effect_group": "stat_effect",
            "type": "positive", "expire_condition": "{1}", "expire_condition_param": "{2}", "param_type": "attack_p",
            "is_removable": true{3}}})",
                           id, condition, param, extra);
    }

    /// Puts the effect on the carrier, applied by the user.
    void Apply(std::string id, StatusEffectExpireConditionEnum condition) {
        // The condition must be given here as well as in the table, and callers pass the matching
        // one. The 100 seconds are far more than the tests let pass, so where an effect ends, its
        // time running out is not the cause.
        auto param = MakeShared<StatEffectParam>();
        param->StatusEffectUser = user.Get();
        param->Type = StatusEffectTypeEnum::Positive;
        param->StatusEffectID = std::move(id);
        param->ExpireCondition = condition;
        param->StatType = BonusStatTypeEnum::Attack;
        param->Duration = 100;
        EXPECT_TRUE(carrier->StatusEffectHandler()->TryAddStatusEffect(param));
    }
    // Advances the carrier's effects by a hundredth of a second before it looks, because a met
    // condition takes the effect away on an update. Calling it therefore changes state and is more
    // than a query.
    bool Carries(std::string_view id) {
        carrier->StatusEffectHandler()->UpdateLogic(0.01f);
        return carrier->StatusEffectHandler()->GetActiveStatusEffectStack(id) > 0;
    }

    Ref<EnemyCharacterController> carrier;
    Ref<EnemyCharacterController> user;
};

// Runs the same blows against both conditions, each with a count of 2. Damage over time does not
// count, the first direct hit makes one, a hit on the carrier adds nothing, and the second direct
// hit on the user ends the effect.
TEST_F(StatusEffectExpiry, TheUsersDirectHitsCountAndOtherDamageDoesNot) {
    using C = StatusEffectExpireConditionEnum;
    for (const auto& [id, condition] : {std::pair{"two-hits", C::UserTakeDirectDamage},
                                        std::pair{"two-hits-or-time", C::DurationAndUserTakeDirectDamage}}) {
        // A new pair for each round, so neither lost health nor hits already counted carry over.
        // The stats reference is taken after this, from the new user.
        carrier = Spawn("carrier", {0, 0, 2}, 0, 1);
        user = Spawn("user", {0, 0, -2}, 0, 1);
        Apply(id, condition);
        CharacterStatsController& stats = *user->StatsController();
        stats.TakeDamage(1, ActionClassEnum::DamageOverTime, ElementTypeEnum::NONE, carrier->GetUId());
        stats.TakeDamage(1, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, carrier->GetUId());
        EXPECT_TRUE(Carries(id)) << id << ": damage over time is no direct hit";
        // The carrier's own hits are not its user's.
        carrier->StatsController()->TakeDamage(1, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
        EXPECT_TRUE(Carries(id)) << id;
        stats.TakeDamage(1, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, carrier->GetUId());
        EXPECT_FALSE(Carries(id)) << id;
    }
}

// Goes through the other conditions on one pair of characters. The user is killed in the last
// step, as the skill events before it come from that user.
TEST_F(StatusEffectExpiry, HealthShieldSkillsAndTheUsersDeathEndTheirEffects) {
    using C = StatusEffectExpireConditionEnum;
    CharacterStatsController& stats = *carrier->StatsController();
    stats.TakeDamage(60, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, user->GetUId());
    // The threshold is 0.5 and the carrier stands at 40 % after losing 60, so the effect holds.
    // The healing of 10 brings it to 50 %, and reaching the threshold exactly is enough to end it.
    Apply("half-hp", C::HPPercentMoreThanOrEqual);
    EXPECT_TRUE(Carries("half-hp")) << "at 40 %";
    stats.TakeHealing(10, ActionClassEnum::HealDirect, user->GetUId());
    EXPECT_FALSE(Carries("half-hp")) << "at 50 %";

    ExpectError("Expired condition param doesn't provided in gamedata, force expired status effect");
    // A health condition with an empty parameter does not last for ever: it logs, and the effect
    // is gone at the first update.
    Apply("no-param", C::HPPercentMoreThanOrEqual);
    EXPECT_FALSE(Carries("no-param"));

    // The shield is given before the effect, so the first check meets a shield that still stands.
    // A blow of 20 uses it up exactly, and the next update ends the effect.
    stats.GainShield("guard", 20, 10, ActionClassEnum::ShieldDirect, user->GetUId());
    Apply("shielded", C::ShieldDepleted);
    EXPECT_TRUE(Carries("shielded"));
    stats.TakeDamage(20, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, user->GetUId());
    EXPECT_FALSE(Carries("shielded"));

    Apply("after-flash", C::UserSkillUsed);
    // The parameter names the flash skill, so a finished combat skill must not end the effect;
    // only the second event does.
    user->EventCharacterSkillFinished(CharacterSkillTypeEnum::Combat);
    EXPECT_TRUE(Carries("after-flash"));
    user->EventCharacterSkillFinished(CharacterSkillTypeEnum::Flash);
    EXPECT_FALSE(Carries("after-flash"));

    Apply("user-lives", C::Duration);
    EXPECT_TRUE(Carries("user-lives"));
    // The effect still has nearly all of its 100 seconds. It ends because its entry has
    // is_remove_on_skill_user_death set and this blow kills the user, not the carrier.
    user->StatsController()->TakeDamage(500, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    EXPECT_FALSE(Carries("user-lives"));
}

// A cheat death is spent by the blow it stops, at once and not at the next update. Hits within the
// same frame therefore go to the next unspent one, and with none left the character dies.
TEST_F(StatusEffectExpiry, ASpentCheatDeathSavesNoMoreAndTheNextOneTakesOver) {
    const auto cheat = [this](const char* id) {
        auto param = MakeShared<CombatUtilityEffectParam>();
        param->StatusEffectUser = carrier.Get();
        param->Type = StatusEffectTypeEnum::Positive;
        param->StatusEffectID = id;
        param->ExpireCondition = StatusEffectExpireConditionEnum::AboutToDead;
        param->CombatUtilityType = CombatUtilityEffectTypeEnum::CheatDeath;
        param->Value = 40;
        // The ids used here are not in this fixture's table, so the effects go in through the
        // debug call and not through TryAddStatusEffect.
        carrier->StatusEffectHandler()->DebugAddStatusEffect(param, false, false);
    };
    CharacterStatsController& stats = *carrier->StatsController();
    const auto lethal = [&] { stats.TakeDamage(500, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid()); };
    // Two lethal hits in one frame, before the spent effect is taken away.
    cheat("last-stand");
    // The first blow leaves 40 health, the effect's value. No update runs before the second blow,
    // so the spent effect has not been taken away yet, and it must still not save again.
    lethal();
    EXPECT_FLOAT_EQ(stats.Health(), 40);
    lethal();
    EXPECT_TRUE(stats.IsDead()) << "one cheat death saves once";

    // The first carrier is dead, so the second half needs a new one. The earlier stats reference
    // and lethal still belong to the old character, hence the new pair beside them.
    carrier = Spawn("carrier", {0, 0, 2}, 0, 1);
    CharacterStatsController& again = *carrier->StatsController();
    const auto hit = [&] { again.TakeDamage(500, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid()); };
    // Three blows follow: the first spends "newer", the second "older", both leaving 40 health,
    // and the third kills.
    cheat("older");
    cheat("newer");
    hit();
    hit();
    EXPECT_FLOAT_EQ(again.Health(), 40) << "the older one saves from the second hit";
    hit();
    EXPECT_TRUE(again.IsDead());
    // Only now are the spent effects cleared away, after which the handler reports no cheat death.
    carrier->StatusEffectHandler()->UpdateLogic(0.01f);
    EXPECT_FALSE(carrier->StatusEffectHandler()->HasCheatDeath());
}

TEST_F(StatusEffectExpiry, ACheatDeathTakenOffUnspentHealsNothing) {
    // Only the blow that would kill spends it; taken off before that, by any removal, it leaves the holder's health.
    using Handler = CharacterStatusEffectHandler;
    // Five ways to take the effect off, all held to the same result. Each runs on a new carrier,
    // so no removal works on what another has left.
    const std::pair<const char*, std::function<void(Handler&)>> removals[] = {
        {"by id", [](Handler& effects) { effects.RemoveStatusEffect("kept"); }},
        {"the effect itself",
         [](Handler& effects) {
             effects.RemoveStatusEffect(effects.ActiveStatusEffectContainer().at("kept").front());
         }},
        {"by kind",
         [](Handler& effects) {
             // Checks the returned list as well, since this overload reports what it took: exactly
             // the one cheat death.
             EXPECT_EQ(effects
                           .RemoveStatusEffect(-1, false, StatusEffectGroupEnum::CombatUtilityEffect,
                                               StatusEffectTypeEnum::Positive)
                           .size(),
                       1u);
         }},
        {"by stack", [](Handler& effects) { effects.RemoveStatusEffectStack("kept", 1); }},
        {"all at once", [](Handler& effects) { effects.Reset(); }},
    };
    for (const auto& [how, remove] : removals) {
        carrier = Spawn("carrier", {0, 0, 2}, 0, 1);
        CharacterStatsController& stats = *carrier->StatsController();
        // Brings the carrier from full health down to 40 without killing it, so the effect is not
        // spent. Any health that the removal added would show as more than 40 at the end.
        stats.TakeDamage(60, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, user->GetUId());
        auto param = MakeShared<CombatUtilityEffectParam>();
        param->StatusEffectUser = carrier.Get();
        param->Type = StatusEffectTypeEnum::Positive;
        param->StatusEffectID = "kept";
        param->ExpireCondition = StatusEffectExpireConditionEnum::AboutToDead;
        param->CombatUtilityType = CombatUtilityEffectTypeEnum::CheatDeath;
        param->Value = 40;
        param->Duration = 100;
        // Taken from the carrier spawned in this round. It must not be kept for the next round,
        // which has a new carrier and so a new handler.
        Handler& effects = *carrier->StatusEffectHandler();
        ASSERT_TRUE(effects.TryAddStatusEffect(param)) << how;
        remove(effects);
        EXPECT_FALSE(effects.HasCheatDeath()) << how;
        EXPECT_FLOAT_EQ(stats.Health(), 40) << how;
    }
}

// A distance of 4 over half a second is 8 per second, so a quarter of a second moves by 2, away
// from the source at the origin for a positive distance. The pull would move by -2 as well, but
// from x = 1 that would pass the source, so it is cut to -1. Both results are steps to add to the
// position: 1 - 1 = 0 lands on the source.
TEST(Displacement, PushesAlongTheLineAndPullsOntoTheSource) {
    DisplaceEffect push(VECTOR_ZERO, 4, 0.5f);
    const Vector3 step = push.UpdateLogic({1, 0, 0}, 0.25f);
    EXPECT_NEAR(step.x, 2, 1e-5f);
    DisplaceEffect pull(VECTOR_ZERO, -4, 0.5f);
    const Vector3 landed = pull.UpdateLogic({1, 0, 0}, 0.25f);
    EXPECT_NEAR(landed.x, -1, 1e-5f);
}

} // namespace

} // namespace pellinor
