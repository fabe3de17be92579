/*
 * Turns aiming and targeting events into the look of the models, through global light values and
 * two floats on each renderer's material. Init subscribes to the targeting of its own character
 * and to the battle's shared skill input, and Dispose undoes both. Target list updates and the end
 * of aiming repaint all characters from one controller, while machina selection has each
 * controller repaint only its own model. Visibility is separate from this and can be locked
 * against showing.
 */
#include "game/combat/characters/character_model_controller.h"

#include "engine/core/service.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/special_weapon_model_controller.h"
#include "game/combat/presentation/input/flash_skill_input_handler.h"
#include "game/combat/presentation/input/machina_skill_input_handler.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/targeting/targeting_behavior.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(CharacterModelController);

namespace {

constexpr Logger LOG("CharacterModelController - ");

// Empty references count as not alive, so filtering with this drops them as well.
bool IsAlive(const Ref<BaseCharacterController>& character) {
    return character && !character->IsDead();
}

} // namespace

void CharacterModelController::Describe(Fields& fields) {
    fields("characterModelRenderers", characterModelRenderers);
    fields.Optional("additionalCharacterModelVisibleObjects", additionalCharacterModelVisibleObjects);
    fields.Optional("weaponJoint", weaponJoint);
    fields.Optional("specialWeaponModelController", specialWeaponModelController);
}

void CharacterModelController::Init(BaseCharacterController* character) {
    characterController = character;
    // Has to be set before SubscribeToSkillInput, which reaches the skill input through it.
    gameplayController = SharedContext::TryGet<GameplayController>();
    cachedCurrentSelectableFlashTargets.clear();
    Service<RenderWorld>().SetGlobalFloat(SHADER_AIMING_LIGHT_REFERENCE_NAME, SHADER_SWITCH_OFF_VALUE);
    allowModelVisibleComponentEnabling = true;
    if (specialWeaponModelController)
        specialWeaponModelController->Init();
    // Clearing first keeps a second Init from registering each handler twice.
    subscriptions.Clear();
    if (character && character->GetTargetingBehaviorContainer()) {
        TargetingBehaviorContainer& targeting = *character->GetTargetingBehaviorContainer();
        subscriptions.Add(targeting.EventSkillTargetListUpdated, this,
                          &CharacterModelController::OnUpdateSkillTargetList);
        subscriptions.Add(targeting.EventSkillTargetListCleared, Bind(this, [this] { OnSkillTargetListCleared(); }));
    }
    SubscribeToSkillInput();
}

// Every character's model follows the battle's aiming, whoever aims.
void CharacterModelController::SubscribeToSkillInput() {
    const SkillInputController* input =
        gameplayController ? gameplayController->GetSkillInputController().Get() : nullptr;
    if (!input)
        return;
    // The two handlers are checked separately, so a battle with only one of them still gets that
    // one's events.
    if (const Owned<FlashSkillInputHandler>& flash = input->FlashSkillInputHandler()) {
        subscriptions.Add(flash->EventSkillAimingStarted, this, &CharacterModelController::OnAimingStarted);
        subscriptions.Add(flash->EventSkillAimingStopped, this, [this](const std::string&) { OnAimingStopped(); });
    }
    if (const Owned<MachinaSkillInputHandler>& machina = input->MachinaSkillInputHandler()) {
        subscriptions.Add(machina->EventMachinaSkillDeselected, this,
                          &CharacterModelController::OnMachinaSkillDeselect);
        subscriptions.Add(machina->EventMachinaSkillSelectionStarted, this,
                          &CharacterModelController::OnMachinaSkillSelectionStarted);
        subscriptions.Add(machina->EventMachinaSkillSelectionStopped, this,
                          &CharacterModelController::OnMachinaSkillSelectionStopped);
    }
}

// Subscriptions go first, so that no event arrives after the references are emptied. The aiming
// light is global, so switching it off here affects the whole scene, while the material reset
// touches only this model.
void CharacterModelController::Dispose() {
    subscriptions.Clear();
    if (specialWeaponModelController)
        specialWeaponModelController->Dispose();
    characterController = nullptr;
    gameplayController = nullptr;
    cachedCurrentSelectableFlashTargets.clear();
    SetAimingShaderValue(false);
    SetMaterialToNormal();
}

void CharacterModelController::SetAimingShaderValue(bool isOn) {
    RenderWorld& world = Service<RenderWorld>();
    const float value = isOn ? SHADER_SWITCH_ON_VALUE : SHADER_SWITCH_OFF_VALUE;
    world.SetGlobalFloat(SHADER_AIMING_LIGHT_REFERENCE_NAME, value);
    world.SetGlobalFloat(SHADER_FACE_AIMING_LIGHT_REFERENCE_NAME, value);
}

// The two floats together make three looks: 1 and 0 is normal, 1 and 1 is highlighted, 0 and 0 is
// black. Both are written each time, so no look depends on the one before it.
void CharacterModelController::SetLook(float isTarget, float isSelected) {
    for (const Ref<Renderer>& renderer : characterModelRenderers) {
        if (!renderer)
            continue;
        renderer->GetMaterial().SetFloat(SHADER_ISTARGET_REFERENCE_NAME, isTarget);
        renderer->GetMaterial().SetFloat(SHADER_SELECTTARGET_REFERENCE_NAME, isSelected);
    }
}

void CharacterModelController::SetMaterialValue(const std::string& name, float value) {
    for (const Ref<Renderer>& renderer : characterModelRenderers)
        if (renderer)
            renderer->GetMaterial().SetFloat(name, value);
}

void CharacterModelController::SetModelVisibleComponentActiveStatus(bool isActive) {
    // Only showing is blocked. After SetAllowModelVisibleComponentEnabling(false) a call with
    // false still hides the model, and a later call with true leaves it hidden until showing is
    // allowed again. Init lifts the block.
    if (isActive && !allowModelVisibleComponentEnabling)
        return;
    const std::string id = characterController ? characterController->GetGameDataID() : std::string();
    for (const Ref<Renderer>& renderer : characterModelRenderers) {
        if (!renderer) {
            // An empty slot is logged and skipped, so the remaining parts still change together.
            LOG.Error("{}: the template of {} holds an empty renderer slot", "SetModelVisibleComponentActiveStatus",
                      id);
            continue;
        }
        renderer->SetEnabled(isActive);
    }
    for (const Ref<SceneObject>& object : additionalCharacterModelVisibleObjects) {
        if (!object) {
            LOG.Error("{}: the template of {} holds an empty visible object slot",
                      "SetModelVisibleComponentActiveStatus", id);
            continue;
        }
        object->SetActive(isActive);
    }
}

// Players come first, then enemies; without a gameplay controller the list is empty, and
// repainting it does nothing.
CharacterList CharacterModelController::AllCharacters() const {
    if (!gameplayController)
        return {};
    CharacterList characters = gameplayController->PlayerCharacters();
    AppendAll(characters, gameplayController->EnemyCharacters());
    return characters;
}

// Takes the look as a member function pointer and calls it on each character's own model
// controller, skipping characters that have none.
void CharacterModelController::SetAllToLook(const CharacterList& characters, void (CharacterModelController::*look)()) {
    for (const Ref<BaseCharacterController>& character : characters)
        if (character && character->ModelController())
            (character->ModelController().Get()->*look)();
}

void CharacterModelController::OnUpdateSkillTargetList(BaseCharacterController* user, TargetingBehavior* behavior,
                                                       bool isHighlight) {
    // Updates that are not for highlighting, or whose user is dead or missing, leave the current
    // looks alone.
    if (!isHighlight || !IsAlive(user))
        return;
    if (!behavior) {
        LOG.Error("OnUpdateSkillTargetList : targeting behavior is null");
        return;
    }
    SetAimingShaderValue(true);
    // The three passes go from general to specific, each painting over the last, so their order
    // matters. With characters A to E, flash targets A, B and C, and B actively targeted, all turn
    // black, then A, B and C normal, then B highlighted: D and E stay black.
    SetAllToLook(AllCharacters(), &CharacterModelController::SetMaterialToBlack);
    // The cache is filled only while this character aims its flash skill; otherwise this pass
    // changes nothing.
    SetAllToLook(Filter(cachedCurrentSelectableFlashTargets, IsAlive), &CharacterModelController::SetMaterialToNormal);
    SetAllToLook(Filter(behavior->ActiveSkillTargetList(), IsAlive), &CharacterModelController::SetMaterialToHighlight);
}

void CharacterModelController::OnSkillTargetListCleared() {
    SetAimingShaderValue(false);
    // Its own model is reset directly, so it recovers even when AllCharacters returns an empty
    // list.
    SetMaterialToNormal();
    SetAllToLook(AllCharacters(), &CharacterModelController::SetMaterialToNormal);
}

void CharacterModelController::OnAimingStarted(const std::string& characterId) {
    // The event reaches every model controller, and the id check lets only those of the aiming
    // character go on.
    if (!characterController || characterId != characterController->GetGameDataID())
        return;
    // Flash skills are read from player characters only; for any other type the cast gives null
    // and the cache stays as it was.
    const auto* const player = dynamic_cast<const PlayerCharacterController*>(characterController.Get());
    if (player && player->GetFlashSkillController())
        cachedCurrentSelectableFlashTargets = player->GetFlashSkillController()->GetTargetGroup();
}

// Runs in every subscribed controller, whoever was aiming. Emptying the cache keeps these targets
// from being painted normal during a later skill's update.
void CharacterModelController::OnAimingStopped() {
    SetAimingShaderValue(false);
    SetMaterialToNormal();
    SetAllToLook(AllCharacters(), &CharacterModelController::SetMaterialToNormal);
    cachedCurrentSelectableFlashTargets.clear();
}

void CharacterModelController::OnMachinaSkillDeselect(IUIMachinaSkill*) {
    OnMachinaSkillSelectionStarted();
}

// Darkens only its own model; the whole field goes dark because each subscribed controller
// receives the same event.
void CharacterModelController::OnMachinaSkillSelectionStarted() {
    SetAimingShaderValue(true);
    SetMaterialToBlack();
}

// Undoes both the selection's start and a deselect, since the two set the same dark state.
void CharacterModelController::OnMachinaSkillSelectionStopped() {
    SetAimingShaderValue(false);
    SetMaterialToNormal();
}

} // namespace pellinor
