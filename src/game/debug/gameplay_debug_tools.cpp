/*
 * Builds the eight parts of the battle tool, ties a part to its owner, and implements the queries
 * that the header leaves out of line. Those queries, and the setter for the cut-scene mode, end in
 * an error that carries the names of the tool and the operation, so control does not come back to
 * the caller with a value. Building a part and connecting it are separate steps: the constructor
 * does the first, BaseGameplayDebugTool::Init the second.
 */
#include "game/debug/gameplay_debug_tools.h"

#include "game/combat/battle/cutscene_play_mode_enum.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/skills/handlers/machina_skill_status_model.h"
#include "game/data/enums/status_effect_enums.h"

namespace pellinor {
namespace {

// Being noreturn, it lets functions with a return type end in this call without a return
// statement. Were it ever to return, their behaviour would be undefined.
[[noreturn]] void Raise(std::string_view tool, std::string_view operation) {
    RaiseDebugToolsError(tool, operation, false);
}

} // namespace

// Stores the owner before calling Subscribe, so that an override of Subscribe can already reach it
// through GetGameplayDebugTools.
void BaseGameplayDebugTool::Init(GameplayDebugTools& owner) {
    gameplayDebugTools = &owner;
    Subscribe();
}

std::optional<std::vector<Shared<BaseStatusEffectDebugParam>>>
StatusEffectDebugTools::TryGetOrCreatePresetByEffectGroup(const StatusEffectGroupEnum&) {
    Raise("StatusEffectDebugTools", "TryGetOrCreatePresetByEffectGroup");
}

CutscenePlayModeEnum CutsceneDebugTools::GetCurrentCutscenePlayMode() const {
    Raise("CutsceneDebugTools", "GetCurrentCutscenePlayMode");
}
void CutsceneDebugTools::SetCurrentCutscenePlayMode(CutscenePlayModeEnum) {
    Raise("CutsceneDebugTools", "SetCurrentCutscenePlayMode");
}

std::pair<GameSpeedEnum, float> GameplayTimeDebugTools::GetCurrentGameSpeed() const {
    Raise("GameplayTimeDebugTools", "GetCurrentGameSpeed");
}
std::pair<CombatSpeedLevel, float> GameplayTimeDebugTools::GetCurrentCombatSpeed() const {
    Raise("GameplayTimeDebugTools", "GetCurrentCombatSpeed");
}

// Fills the parts in the order the class declares them. Accessors such as Machina() dereference
// them without a test and rely on this.
GameplayDebugTools::GameplayDebugTools()
    : characterStats(MakeOwned<CharacterStatsDebugTools>()), statusEffect(MakeOwned<StatusEffectDebugTools>()),
      machina(MakeOwned<MachinaDebugTool>()), healing(MakeOwned<HealingDebugTool>()),
      sightingRange(MakeOwned<SightingRangeDebugTools>()), cutscene(MakeOwned<CutsceneDebugTools>()),
      gameplayTime(MakeOwned<GameplayTimeDebugTools>()),
      stageRecommendation(MakeOwned<StageRecommendationDebugTools>()) {}

Ref<BaseCharacterController> GameplayDebugTools::TryGetCharacter(int) const {
    Raise("GameplayDebugTools", "TryGetCharacter");
}
Ref<BaseCharacterController> GameplayDebugTools::TryGetPlayableCharacter(int) const {
    Raise("GameplayDebugTools", "TryGetPlayableCharacter");
}
Ref<BaseCharacterController> GameplayDebugTools::TryGetEnemyCharacter(int) const {
    Raise("GameplayDebugTools", "TryGetEnemyCharacter");
}
int GameplayDebugTools::GetCurrentMachinaPoint() const {
    Raise("GameplayDebugTools", "GetCurrentMachinaPoint");
}
std::pair<GameSpeedEnum, float> GameplayDebugTools::GetCurrentGameSpeed() const {
    Raise("GameplayDebugTools", "GetCurrentGameSpeed");
}
std::pair<CombatSpeedLevel, float> GameplayDebugTools::GetCurrentCombatSpeed() const {
    Raise("GameplayDebugTools", "GetCurrentCombatSpeed");
}

} // namespace pellinor
