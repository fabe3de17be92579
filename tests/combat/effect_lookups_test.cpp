/*
 * Builds small scenes from inline markup and checks two lookups on the components found in them:
 * from a cutscene's path to its shader collection path, and from a character's effect settings to
 * one flat list of hit effect names. The tests share nothing but the engine fixture, so each
 * markup string is the whole input of its test.
 */
#include "game/combat/presentation/cutscenes/shader_collection_configs.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

using EffectLookups = EngineTest;

TEST_F(EffectLookups, ACutscenesShaderCollectionIsFoundByItsFirstEntryAndAnEmptyPathAnswersFalse) {
    // Two entries share the key Cutscenes/Flash, so a lookup that took the last match would answer
    // Shaders/Other. Cutscenes/Bare has an entry but no collection path, which must count as not
    // found.
    const Ref<ShaderCollectionConfigs> configs = Build(R"(<object><ShaderCollectionConfigs>
        <shaderCollectionDataArray CutsceneAssetPath="Cutscenes/Flash" ShaderCollectionAssetPath="Shaders/Flash"/>
        <shaderCollectionDataArray CutsceneAssetPath="Cutscenes/Flash" ShaderCollectionAssetPath="Shaders/Other"/>
        <shaderCollectionDataArray CutsceneAssetPath="Cutscenes/Bare"/>
        </ShaderCollectionConfigs></object>)")
                                                     ->GetComponent<ShaderCollectionConfigs>();
    struct Case {
        const char* cutscene;
        bool isFound;
        const char* path;
    };
    for (const Case& c : {Case{"Cutscenes/Flash", true, "Shaders/Flash"}, Case{"Cutscenes/Bare", false, ""},
                          Case{"Cutscenes/Missing", false, ""}}) {
        // Starts filled so that the failing cases show the output being cleared: for
        // Cutscenes/Missing it must come back empty, not as "left over".
        std::string path = "left over";
        EXPECT_EQ(configs->TryGetShaderCollectionPathByCutscenePath(c.cutscene, path), c.isFound) << c.cutscene;
        EXPECT_EQ(path, c.path) << c.cutscene;
    }
}

TEST_F(EffectLookups, ACharactersHitEffectsListPassiveThenCombatThenEachBasicAttackKeepingRepeats) {
    // The markup gives the combat names before the passive ones, so the expected order can only
    // come from the lookup itself.
    const Ref<CharacterVFXController> effects = Build(R"(<object>
        <CharacterVFXController combatHitEffectOnTargetNames="Vfx_Hit_Heavy" passiveHitEffectOnTargetNames="Vfx_Hit Vfx_Hit_Soft"
                                modelSmoothCenterPoint="holder" barrierVFXHolder="holder" StatusEffectVFXHolder="holder"
                                deployVFXHolder="holder">
          <basicAttackConfig basicAttackType="Normal" hitEffectNames="Vfx_Hit Vfx_Hit"/>
          <basicAttackConfig basicAttackType="Normal" hitEffectNames="Vfx_Spark"/>
        </CharacterVFXController><object id="holder"/></object>)")
                                                    ->GetComponent<CharacterVFXController>();
    // Vfx_Hit stands here three times, once from the passive names and twice from the first basic
    // attack. Both attacks are of type Normal and both are listed, so neither names nor attack
    // types are merged.
    EXPECT_EQ(effects->GetAllHitVFXNames(), (std::vector<std::string>{"Vfx_Hit", "Vfx_Hit_Soft", "Vfx_Hit_Heavy",
                                                                      "Vfx_Hit", "Vfx_Hit", "Vfx_Spark"}));
}

} // namespace
} // namespace pellinor
