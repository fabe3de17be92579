/*
 * Gives combat tests characters that can walk and fight on a flat floor. The fixture's constructor
 * loads the game data, mounts the configs that the character template refers to by address and
 * builds the navigation surface, so Spawn() can be used from the start of a test. Spawn() builds
 * the scene object from CharacterTemplate() and then supplies its identity, skills and stats in
 * code. Frame() runs movement and combat logic only for the characters a test has put in the
 * stepped list.
 */
#pragma once

#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/scene/scene_object.h"
#include "game/combat/characters/base_character_combat_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "support/engine/engine_test.h"

namespace pellinor {

/// A battle character as its template builds it, with the parts that walking needs.
inline std::string CharacterTemplate(std::string_view name, Vector3 position, bool hasObstacle = true,
                                     std::string_view animatorController = {},
                                     std::string_view characterClass = "EnemyCharacterController") {
    // All parts but the points object sit on "body", so most references name that one id.
    // Placeholders 4 and 5 are filled or left empty together: the movement controller must not
    // name an obstacle that the object doesn't have.
    return fmt::format(R"(<object id="body" name="{0}" position="{1} {2} {3}">
        <{7} gameplayConfigs="TestCharacterConfigs" targetIndicatorPoint="points"
            skillIndicatorPoint="points" aimingPoint="points" characterBarPoint="points" characterCollider="body"
            animationController="body" movementController="body" combatController="body" substageDetector="body"/>
        <CapsuleCollider height="1.6" radius="0.3"/>
        <Animator {6}/>
        <CharacterAnimationController animator="body"/>
        <CharacterMovementController navMeshAgent="body" {4} acceleration="40" deceleration="40"/>
        <NavigationAgent speed="4" angularSpeed="720" enabled="false"/>
        {5}
        <EnemyCombatController/>
        <SubstageDetector/>
        <object id="points" position="0 1 0"/></object>)",
                       name, position.x, position.y, position.z, hasObstacle ? R"(obstacle="body")" : "",
                       hasObstacle ? R"(<NavigationObstacle radius="0.4"/>)" : "",
                       animatorController.empty() ? std::string()
                                                  : fmt::format(R"(controller="{}")", animatorController),
                       characterClass);
}

class BattleCharacterTest : public EngineTest {
protected:
    explicit BattleCharacterTest(std::string_view gameData = R"({"game_info": {"game_distance_unit_ratio": 1}})") {
        AllowError("GameState event module is missing");
        // The characters here have no animator layers of their own.
        AllowError("missing or invalid layer");
        data->Init(nullptr);
        // The document has to be loaded before a character is spawned; a derived fixture passes
        // its own in place of the bare default.
        EXPECT_TRUE(data->LoadDocument(gameData));
        Mount(R"(<StatusEffectVFXConfigs address="TestStatusEffectVFX"/>
            <CharacterGameplayConfigs address="TestCharacterConfigs" postCombatStartFadingOffset="0"
                statusEffectVFXConfigs="TestStatusEffectVFX"/>)");
        // The box is 1 high and centred at -0.5, so its top lies at height 0, where the tests
        // place their characters. It reaches 6 to either side and 20 forwards and back.
        stage = Build(R"(<object><NavigationSurface/>
            <object position="0 -0.5 0"><BoxCollider size="12 1 40"/></object></object>)");
        // Built last, once the floor it has to cover is in the scene.
        stage->GetComponent<NavigationSurface>()->Build();
    }

    Ref<EnemyCharacterController> Spawn(std::string_view name, Vector3 position, float moveSpeed, float attackRange,
                                        std::vector<std::string> combatSkillIds = {}, bool hasObstacle = true,
                                        std::string_view animatorController = {},
                                        std::string_view characterClass = "EnemyCharacterController") {
        const Ref<SceneObject> object =
            Build(CharacterTemplate(name, position, hasObstacle, animatorController, characterClass));
        // Fetched by this type whatever class name was passed, so characterClass has to name this
        // controller or one derived from it.
        const Ref<EnemyCharacterController> character = object->GetComponent<EnemyCharacterController>();
        auto characterData = MakeShared<EnemyCharacterData>();
        characterData->ID = std::string(name);
        characterData->CombatSkillIds = std::move(combatSkillIds);
        character->MarkRented(); // as its pool does
        character->Init(characterData, GameplayFactionEnum::Enemy);
        CharacterStatInfo stats;
        stats.CharacterID = std::string(name);
        // The same for every character spawned here: a hit of 1000, for example, is far more than
        // enough to fell one.
        stats.Health = 100;
        stats.BaseMoveSpeed = moveSpeed;
        stats.BaseAttackRange = attackRange;
        character->InitStats(stats);
        return character;
    }

    /// Steps the movement and the combat loop of those characters with the frames, in their character's order.
    void Frame(double seconds = FRAME) override {
        // The loop runs over a copy, so logic that changes the stepped list during a frame can't
        // upset the iteration.
        for (const Ref<EnemyCharacterController>& character : std::vector(stepped)) {
            // A character may be gone while its entry is still in the list; such an entry is
            // passed over.
            if (!character)
                continue;
            character->MovementController()->UpdateLogic(static_cast<float>(seconds));
            character->CombatController()->UpdateLogic(static_cast<float>(seconds));
        }
        // The engine's frame comes last, so it sees the movement and combat decisions made for
        // this same step.
        EngineTest::Frame(seconds);
    }

    // The fixture never sets walker: a test must assign it before calling this.
    Vector3 WalkerPosition() const { return walker->GetTransform()->Position(); }

    Ref<GameDataManager> data = SceneObject::Create("GameData")->AddComponent<GameDataManager>();
    Ref<SceneObject> stage;
    Ref<EnemyCharacterController> walker;
    std::vector<Ref<EnemyCharacterController>> stepped;
};

} // namespace pellinor
