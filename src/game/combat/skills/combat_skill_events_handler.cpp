/*
 * Turns named animation events into the actions and effects of a character's combat skill. An
 * action event goes first to the character's own handler, which may take it over; otherwise its
 * comma-separated text is parsed and passed to DoCombatSkillProcess. That step takes the action
 * value from the playing skill controller, announces it to listeners, runs the action and plays
 * the hit effect on the targets it returns. Skill data is looked up by the aiming skill id, so an
 * action needs both that id and a playing controller. Effect events work through the character's
 * VFX controller and stay silent when there is none.
 */
#include "game/combat/skills/combat_skill_events_handler.h"

#include "engine/core/text.h"
#include "game/combat/characters/base_character_combat_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/presentation/effects/base_character_vfx.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/character_handlers/base_character_handler.h"
#include "game/combat/skills/targeting/targeting_behavior.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| ", "CombatSkillEventsHandler");
// Positions in an event's text.
constexpr int ACTION_ID_INDEX = 0;
constexpr int HIT_EFFECT_INDEX = 1;
constexpr int IS_IGNORE_NOT_FOUND_INDEX = 2;
constexpr int TRUE_VALUE = 1;
// Below any valid index, so the later checks for hitIndex >= 0 treat it as "play nothing".
constexpr int NO_HIT_EFFECT = -1;

// Reads the optional second part. "a,3" gives 3, while "a" alone has one part and gives
// NO_HIT_EFFECT without an error. Text that is not a number is logged, but the action itself still
// runs, just without its hit effect.
int TryGetHitIndex(const std::vector<std::string>& parts) {
    if (Count(parts) <= HIT_EFFECT_INDEX)
        return NO_HIT_EFFECT;
    if (const std::optional<int> index = TryParseInt(parts[HIT_EFFECT_INDEX]))
        return *index;
    LOG.Error("TryGetHitIndex: Cannot parse <{}> to int, please check your input", parts[HIT_EFFECT_INDEX]);
    return NO_HIT_EFFECT;
}

// Reads the optional third part, which can be given only after a hit effect index: "5,0,1" is
// true, "5,1" is false because its 1 stands in the hit effect's place. A number other than 1 also
// counts as false.
bool GetIsIgnoreNotFoundIndex(const std::vector<std::string>& parts) {
    if (Count(parts) <= IS_IGNORE_NOT_FOUND_INDEX)
        return false;
    if (const std::optional<int> flag = TryParseInt(parts[IS_IGNORE_NOT_FOUND_INDEX]))
        return *flag == TRUE_VALUE;
    LOG.Error("GetIsIgnoreNotFoundIndex: Cannot parse <{}> to int, please check your input",
              parts[IS_IGNORE_NOT_FOUND_INDEX]);
    return false;
}

} // namespace

void CombatSkillEventsHandler::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("characterController", characterController);
    fields("characterCombatController", characterCombatController);
}

// The strings are the event names that animations use, so renaming a method here must leave its
// string alone. The methods take a string, an int or nothing, and that signature decides which
// argument the event has to carry.
void CombatSkillEventsHandler::OnAnimationEvent(AnimationEventCall& call) {
    call("DoCombatSkillAction", this, &CombatSkillEventsHandler::DoCombatSkillAction);
    call("DoCombatSkillActionByIndex", this, &CombatSkillEventsHandler::DoCombatSkillActionByIndex);
    call("DoCombatSkillVFX", this, &CombatSkillEventsHandler::DoCombatSkillVFX);
    call("EnableCombatSkillVFX", this, &CombatSkillEventsHandler::EnableCombatSkillVFX);
    call("DisableCombatSkillVFX", this, &CombatSkillEventsHandler::DisableCombatSkillVFX);
    call("DoCombatSkillAreaVFX", this, &CombatSkillEventsHandler::DoCombatSkillAreaVFX);
    call("DoDisplaceLineVFX", this, &CombatSkillEventsHandler::DoDisplaceLineVFX);
    call("PrepareDisplaceLineStartPosition", this, &CombatSkillEventsHandler::PrepareDisplaceLineStartPosition);
}

// Looks among the playable skills first and then among the enemy ones, so an id present in both
// resolves to the playable skill. The operation only labels the error. Callers must have checked
// characterController, which is used here without a test.
Shared<CombatSkillData> CombatSkillEventsHandler::TryGetAimingSkillData(std::string_view operation) const {
    const std::string& skillId = characterController->AimingCombatSkillId();
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    Shared<CombatSkillData> data;
    if (gameData) {
        data = gameData->TryGetPlayableCombatSkillData(skillId);
        if (!data)
            data = gameData->TryGetEnemyCombatSkillData(skillId);
    }
    if (!data)
        LOG.Error("{}: No combat skill data for id <{}>.", operation, skillId);
    return data;
}

void CombatSkillEventsHandler::DoCombatSkillAction(const std::string& input) {
    if (!characterController || characterController->AimingCombatSkillId().empty())
        return;
    // The handler receives the raw text before any parsing, so it may use a format of its own.
    // When it returns true, the event is finished and nothing below runs.
    if (const Ref<BaseCharacterHandler> handler = characterController->CharacterHandler();
        handler && handler->TryDoCombatSkillAction(input))
        return;
    const std::vector<std::string> parts = Split(input, ',');
    // The id is trimmed because it serves as a lookup key later, where a stray space around it
    // would make the lookup fail.
    DoCombatSkillProcess(Trim(parts[ACTION_ID_INDEX]), TryGetHitIndex(parts));
}

// Resolves the index against the aiming skill's ActionIds and then follows the same path as
// DoCombatSkillAction. With two actions, "1,0" runs the second one with hit effect 0, while
// "2,0,1" is out of range and returns without an error.
void CombatSkillEventsHandler::DoCombatSkillActionByIndex(const std::string& input) {
    if (!characterController || characterController->AimingCombatSkillId().empty())
        return;
    if (const Ref<BaseCharacterHandler> handler = characterController->CharacterHandler();
        handler && handler->TryDoCombatSkillActionByIndex(input))
        return;
    const std::vector<std::string> parts = Split(input, ',');
    const std::optional<int> actionIndex = TryParseInt(parts[ACTION_ID_INDEX]);
    if (!actionIndex) {
        LOG.Error("DoCombatSkillActionByIndex: Couldn't parse <{}> to integer for skill id <{}>.",
                  parts[ACTION_ID_INDEX], characterController->AimingCombatSkillId());
        return;
    }
    const int hitIndex = TryGetHitIndex(parts);
    const bool isIgnoreNotFound = GetIsIgnoreNotFoundIndex(parts);
    const Shared<CombatSkillData> data = TryGetAimingSkillData("DoCombatSkillActionByIndex");
    if (!data)
        return;
    // The flag only decides whether the miss is logged; no action runs for a bad index either way.
    // A negative index is treated like one that is too large.
    if (*actionIndex < 0 || *actionIndex >= Count(data->ActionIds)) {
        if (!isIgnoreNotFound)
            LOG.Error("DoCombatSkillActionByIndex Combat Skill <{}> Action Index <{}> Not Found", data->Id,
                      *actionIndex);
        return;
    }
    DoCombatSkillProcess(data->ActionIds[*actionIndex], hitIndex);
}

// Runs one action of the playing skill. Each missing piece is logged and ends the call before
// listeners are told, so EventPreDoCombatSkillAction is raised only for an action that is about to
// run. Callers have already checked characterController.
void CombatSkillEventsHandler::DoCombatSkillProcess(const std::string& actionId, int hitIndex) {
    if (!characterCombatController) {
        LOG.Error("DoCombatSkillProcess: Missing combat controller.");
        return;
    }
    const Ref<BaseCombatSkillController> skill = characterCombatController->PlayingCombatSkillController();
    if (!skill) {
        LOG.Error("DoCombatSkillProcess: No playing combat skill controller.");
        return;
    }
    const Shared<CombatSkillData> data = TryGetAimingSkillData("DoCombatSkillProcess");
    if (!data)
        return;
    // Stays null for a skill that needs no indicator, or when the character has no targeting
    // container; the model then carries no main target.
    Ref<TargetingBehavior> behavior;
    const SkillTargetingTypeEnum targetingType = data->GetTargetingType();
    if (targetingType && targetingType->IsNeedIndicator && characterController->GetTargetingBehaviorContainer())
        behavior = characterController->GetTargetingBehaviorContainer()->TryGetTargetingBehavior(data->Id);
    const Shared<SkillActionValue> value = skill->SkillActionValues().GetOr(actionId);
    if (!value) {
        LOG.Error("DoCombatSkillProcess: Fail to get action value from action id <{}>. This may occur when action id "
                  "in character prefab not match with game data.",
                  actionId);
        return;
    }
    PreDoCombatActionModel model;
    // Prefers the playing skill's own id and falls back to the aiming skill's data when the
    // controller holds none.
    model.SkillId = skill->GetSkillData() ? skill->GetSkillData()->Id : data->Id;
    model.ActionId = actionId;
    model.ActionValue = value;
    model.MainTarget = behavior ? behavior->GetClosestTargetToIndicator() : nullptr;
    // HitIndex stays unset rather than -1, so listeners can tell "no hit effect" from a real
    // index.
    if (hitIndex >= 0)
        model.HitIndex = hitIndex;
    // A listener may change the value's multiplier: the action uses this very value.
    EventPreDoCombatSkillAction(model);
    // The effect has to wait for this call, since the targets to show it on are the ones the
    // action returns.
    const CharacterList hitTargets = skill->DoCombatSkillAction(actionId, value);
    if (hitIndex >= 0)
        PlayHitEffect(hitIndex, hitTargets);
}

// The effect comes from the attacker's VFX controller but is placed on the targets' transforms.
// Null targets and those without a VFX controller are skipped, so the list may be shorter than
// hitTargets and its positions need not match.
void CombatSkillEventsHandler::PlayHitEffect(int hitIndex, const CharacterList& hitTargets) const {
    const Ref<CharacterVFXController> vfx = characterController->VFXController();
    if (!vfx || hitTargets.empty())
        return;
    std::vector<Ref<Transform>> transforms;
    for (const Ref<BaseCharacterController>& target : hitTargets) {
        if (target && target->VFXController())
            transforms.push_back(target->VFXController()->GetTransform());
    }
    vfx->PlayCombatHitEffectAtIndex(hitIndex, transforms);
}

// Folds the checks for the character and its VFX controller into one null result, so callers test
// only the returned pointer. A non-null result also proves that characterController is set, which
// the error text in DoCombatSkillVFX relies on.
Ref<CombatSkillVFX> CombatSkillEventsHandler::GetCombatSkillVFX() const {
    return characterController && characterController->VFXController()
               ? characterController->VFXController()->GetCombatSkillVFX()
               : nullptr;
}

void CombatSkillEventsHandler::DoCombatSkillVFX(int index) {
    const Ref<CombatSkillVFX> vfx = GetCombatSkillVFX();
    if (vfx && !vfx->PlayAtIndex(index))
        LOG.Error("DoCombatSkillVFX: Character <{}> failed to get vfx at index <{}>.",
                  characterController->GetGameDataID(), index);
}

void CombatSkillEventsHandler::EnableCombatSkillVFX(int index) {
    if (const Ref<CombatSkillVFX> vfx = GetCombatSkillVFX())
        vfx->EnableAtIndex(index);
}

void CombatSkillEventsHandler::DisableCombatSkillVFX(int index) {
    if (const Ref<CombatSkillVFX> vfx = GetCombatSkillVFX())
        vfx->DisableAtIndex(index);
}

// Places an area effect on the targeting indicator of the playing skill. The id comes from the
// skill controller here, not from the aiming id that the action events use.
void CombatSkillEventsHandler::DoCombatSkillAreaVFX(int index) {
    if (!characterController)
        return;
    const Ref<CharacterVFXController> vfx = characterController->VFXController();
    // A benchmark plays the effect on the character itself and returns before the handler, the
    // skill and the indicator are consulted, so it needs no skill in progress.
    if (isBenchmark) {
        if (vfx)
            vfx->PlayCombatAreaEffectAtIndex(index, characterController->GetTransform());
        return;
    }
    if (const Ref<BaseCharacterHandler> handler = characterController->CharacterHandler();
        handler && handler->TryDoCombatSkillAreaVFX(index))
        return;
    const Ref<BaseCombatSkillController> skill =
        characterCombatController ? characterCombatController->PlayingCombatSkillController() : nullptr;
    const auto& container = characterController->GetTargetingBehaviorContainer();
    // A skill without a targeting behavior has no indicator to place the effect on, so the event
    // passes without an error.
    if (!vfx || !skill || !skill->GetSkillData() || !container ||
        !container->HasTargetingBehavior(skill->GetSkillData()->Id))
        return;
    const Ref<TargetingBehavior> behavior = container->TryGetTargetingBehavior(skill->GetSkillData()->Id);
    if (const Ref<Transform> indicator = behavior ? behavior->IndicatorTransform() : nullptr)
        vfx->PlayCombatAreaEffectAtIndex(index, indicator);
}

void CombatSkillEventsHandler::DoDisplaceLineVFX(int index) {
    if (characterController && characterController->VFXController())
        characterController->VFXController()->PlayDisplaceLineVFXAtIndex(index);
}

void CombatSkillEventsHandler::PrepareDisplaceLineStartPosition() {
    if (characterController && characterController->VFXController())
        characterController->VFXController()->PrepareDisplaceVFXStartPos();
}

void CombatSkillEventsHandler::OnCharacterDied() {}

REGISTER_COMPONENT(CombatSkillEventsHandler);

} // namespace pellinor
