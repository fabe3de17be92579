/*
 * Checks how status effect debug records turn into effect parameters, and what two other debug
 * helpers answer. A record is filled in, given its value through SetValue, serialized, and then
 * converted with ToStatusEffectParam; the tests read the result through its base or its concrete
 * type. The last test covers the defaults of a tutorial update record and a preset builder that
 * raises DebugToolsError.
 */
#include "game/combat/characters/status/status_effect_params.h"
#include "game/debug/base_debug_tools.h"
#include "game/debug/status_effect_debug_params.h"

#include <gtest/gtest.h>

namespace pellinor {
namespace {

TEST(StatusEffectDebugParams, ANewRecordLastsByDurationWithOneStackAndConvertsItsParsedTexts) {
    CrowdControlEffectDebugParam stun;
    EXPECT_EQ(stun.ExpireCondition, "duration");
    EXPECT_EQ(stun.Stack, 1);
    EXPECT_TRUE(stun.ActionParam.empty());
    stun.StatusEffectID = "debug-stun";
    stun.CrowdControlType = "stun";
    stun.Duration = 4;
    stun.SetValue(30);
    stun.SerializeDebugParam();
    EXPECT_EQ(stun.ParsedExpireCondition(), StatusEffectExpireConditionEnum::FromString("duration"));
    const auto param = stun.ToStatusEffectParam(nullptr);
    // The cast is to a reference, so a parameter of another kind throws std::bad_cast here instead
    // of giving a null pointer.
    auto& crowdControl = dynamic_cast<CrowdControlEffectParam&>(*param);
    EXPECT_EQ(crowdControl.StatusEffectID, "debug-stun");
    EXPECT_EQ(crowdControl.CrowdControlType, CrowdControlTypeEnum::FromString("stun"));
    EXPECT_EQ(crowdControl.Duration, 4);
    EXPECT_EQ(crowdControl.Value, 0) << "a crowd control carries no value";
}

TEST(StatusEffectDebugParams, EachKindKeepsOrDropsItsValueAsItsEffectDoes) {
    ElementalBarrierEffectDebugParam barrier;
    StatEffectDebugParam stat;
    DamageOverTimeEffectDebugParam burn;
    CombatUtilityEffectDebugParam utility;
    // Base pointers let one loop convert four kinds. Each is given 12: the barrier's parameter
    // comes out with 0, the other three with 12.
    const std::pair<BaseStatusEffectDebugParam*, float> cases[] = {
        {&barrier, 0}, {&stat, 12}, {&burn, 12}, {&utility, 12}};
    for (const auto& [record, expected] : cases) {
        record->SetValue(12);
        record->SerializeDebugParam();
        EXPECT_EQ(record->ToStatusEffectParam(nullptr)->Value, expected);
    }
    // The loop serialized this record before the text was set and nothing serializes it again, so
    // "atk" has to be parsed during the conversion.
    stat.TargetStatType = "atk";
    EXPECT_EQ(dynamic_cast<StatEffectParam&>(*stat.ToStatusEffectParam(nullptr)).StatType,
              BonusStatTypeEnum::FromString("atk"))
        << "the stat kind parses its texts itself";
}

TEST(StatusEffectDebugParams, ATutorialUpdateClaimsTheFirstRewardAndPresetsAreNotBuilt) {
    const UpdateTutorialDebugParam update;
    EXPECT_TRUE(update.IsClaimReward);
    EXPECT_EQ(update.ClaimRewardIndex, 0);
    EXPECT_TRUE(update.TutorialId.empty());
    try {
        StatusEffectDebugParamsPreset::CreatePresets();
        ADD_FAILURE() << "presets are not built in this build";
    } catch (const DebugToolsError& error) {
        EXPECT_STREQ(error.what(),
                     "This is debug tools method StatusEffectDebugParamsPreset : CreatePresets, it should "
                     "not be called in production environment!");
    }
}

} // namespace
} // namespace pellinor
