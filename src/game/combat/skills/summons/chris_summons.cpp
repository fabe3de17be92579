// Chris's flash-skill clouds, and the one skill handler that they share.

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/character_collision_detector.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/presentation/effects/vfx_container.h"
#include "game/combat/presentation/in_game_coordinate_helper.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/combat/skills/enemy_cutscene_skill_controllers.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/passives/chris_passive_skill_controller.h"
#include "game/combat/skills/summons/chris_flash_summon_object_controller.h"
#include "game/combat/skills/summons/chris_summon_skill_handler.h"
#include "game/combat/skills/summons/summon_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/status_effect_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <cmath>

namespace pellinor {

namespace {

constexpr Logger HANDLER_LOG("{0}| ", "ChrisSummonSkillHandler");
constexpr Logger AREA_LOG("ChrisFlashSummonObjectController| ");
// Used when the summoner is of a kind that SetupSummonActions does not know, or has no skill
// controller to ask.
constexpr int DEFAULT_SKILL_LEVEL = 1;
/// Seconds of game time between two heals and buffs of an ally inside.
constexpr float APPLY_BUFF_STATUS_INTERVAL = 3.0f;
// A cloud's width is its converted range times this, so a range of 2.5 world units gives a scale
// of 5 in x and z.
constexpr float DIAMETER_TO_RADIUS_RATIO = 2;

// The cast crosses from the skill-user interface to the class that holds a passive. A null user,
// or one of a class without a passive, gives null, which callers treat as having no passive.
Ref<BasePassiveSkillController> PassiveOf(ISkillUser* user) {
    auto* const character = dynamic_cast<BaseCharacterControllerWithPassive*>(user);
    return character ? character->PassiveSkillController() : nullptr;
}

Ref<BaseCharacterController> CharacterOnCollider(const Collider* other) {
    return other ? CharacterCollisionDetector::TryGetCharacter(other) : nullptr;
}

} // namespace

// Serves the log text of SetupSummonActions; a value outside the four cases gives an empty name.
std::string_view ChrisSummonSkillHandler::ActionTypeName(ActionType type) {
    switch (type) {
    case ActionType::AccuracyDown: return "AccuracyDown";
    case ActionType::Heal: return "Heal";
    case ActionType::AttackUp: return "AttackUp";
    case ActionType::CritDamageUp: return "CritDamageUp";
    }
    return "";
}

// ---- shared handler

void ChrisSummonSkillHandler::SetupSummonActions(ISkillUser* summoner, const std::string& skillHandlerId,
                                                 std::vector<std::string> summonActionIds) {
    // This looks at the cloud's own ids before a passive can replace them, so a cloud without ids
    // leaves the handler as it was. Clouds with the same handler id share one handler and call
    // this in turn, so the user, summon id and Ex flag of the latest completed call are in force
    // for all of them.
    if (summonActionIds.empty()) {
        HANDLER_LOG.Error("Action IDs is null or empty, something went wrong.");
        return;
    }
    int skillLevel = DEFAULT_SKILL_LEVEL;
    // A null summoner fails both casts below and so ends up in the unknown branch, with the
    // default level and no look at a passive.
    bool isKnownSummoner = true;
    if (auto* const player = dynamic_cast<PlayerCharacterController*>(summoner)) {
        if (player->GetFlashSkillController())
            skillLevel = player->GetFlashSkillController()->SkillLevel();
    } else if (auto* const enemy = dynamic_cast<EnemyWithCutsceneCharacterController*>(summoner)) {
        if (enemy->CombatWithCutsceneSkillController())
            skillLevel = enemy->CombatWithCutsceneSkillController()->SkillLevel();
    } else {
        HANDLER_LOG.Error("SetupSummonActions: Chris' summon skill level is set to default because the owner is "
                          "neither PlayerCharacterController nor EnemyWithCutsceneCharacterController.");
        isKnownSummoner = false;
    }
    // Any other summoner goes on with the ids it was given and no passive.
    isPassiveExSkill = false;
    // Ids held by the passive replace those from the summon data; an empty list there keeps the
    // cloud's ids. The skill level found above is used either way.
    if (const Ref<BasePassiveSkillController> passive = isKnownSummoner ? PassiveOf(summoner) : nullptr) {
        const Shared<PassiveSkillData>& data = passive->GetPassiveSkillData();
        if (data) {
            isPassiveExSkill = data->SkillQuality == CharacterSkillQualityEnum::Ex;
            if (!data->ActionIds.empty())
                summonActionIds = data->ActionIds;
        }
    }
    skillUser = summoner;
    summonId = skillHandlerId;
    // The enum value of a type is its index in the id list, so the order of the ids must follow
    // ActionType. With two ids, types valued 2 and above are logged and skipped, and the rest are
    // still set up.
    for (const ActionType type :
         {ActionType::AccuracyDown, ActionType::Heal, ActionType::AttackUp, ActionType::CritDamageUp}) {
        const size_t position = static_cast<size_t>(type);
        if (position >= summonActionIds.size()) {
            HANDLER_LOG.Error("Action type {} is missing from summon actionIds param.", ActionTypeName(type));
            continue;
        }
        SetupActionContainer(type, summonActionIds[position], skillLevel);
    }
}

// Both maps are written at the very end, once the action data and its value for this level have
// been found, so a failed lookup adds nothing. A type without a container is left out by
// ApplyActions and counts as inactive in HasStatusEffect.
void ChrisSummonSkillHandler::SetupActionContainer(ActionType actionType, const std::string& actionId, int skillLevel) {
    if (actionId.empty()) {
        HANDLER_LOG.Error("Action ID is null or empty, something went wrong.");
        return;
    }
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<SkillActionData> action = gameData ? gameData->TryGetSkillActionDataById(actionId) : nullptr;
    if (!action) {
        HANDLER_LOG.Error("Game data doesn't contain action data for actionId");
        return;
    }
    const Shared<CharacterGlobalConfig> config = gameData->GetCharacterGlobalConfig();
    // Without a global config the value is looked up with no level extras and an extra value of 0.
    const Shared<SkillActionValue> value = SkillActionHelper::TryGetSkillActionValue(
        actionId, skillLevel, config ? config->SkillLevelExtras : std::vector<int>(),
        config ? config->SkillLevelExtraValue : 0);
    if (!value) {
        HANDLER_LOG.Error("Can't setup skill action value for actionId");
        return;
    }
    actionContainers[actionType] = {actionId, action->StatusEffectID};
    skillActionValues[actionId] = value;
}

// Counts how many clouds a character stands in, so each call needs one matching
// RemoveCharacterReference. A second cloud only raises the count: overlapping clouds share one
// entry and one timer, and do not multiply the healing.
void ChrisSummonSkillHandler::AddCharacterReference(BaseCharacterController* character) {
    if (!character || character->IsDead()) {
        HANDLER_LOG.Error("Character is dead, cannot add reference to summon.");
        return;
    }
    InAreaContainer* container = inAreaContainers.TryGet(character);
    if (!container) {
        InAreaContainer fresh;
        // The side is settled on first entry and kept until the entry is erased. Without a skill
        // user the character counts as no ally.
        fresh.IsAlly = skillUser && character->GetGameplayFaction() == skillUser->GetGameplayFaction();
        // An ally is served in its first frame inside.
        fresh.IntervalDuration = APPLY_BUFF_STATUS_INTERVAL;
        inAreaContainers[character] = fresh;
        container = inAreaContainers.TryGet(character);
    }
    ++container->ReferenceCount;
}

// Gives back one cloud's reference. The caller decides through isClearStatus whether effects end,
// because the cloud can check if another one still covers the character.
void ChrisSummonSkillHandler::RemoveCharacterReference(BaseCharacterController* character, bool isClearStatus) {
    InAreaContainer* const container = character ? inAreaContainers.TryGet(character) : nullptr;
    if (!container) {
        HANDLER_LOG.Error("Character is not in the summon area, cannot remove reference to summon.");
        return;
    }
    // In two clouds the count is 2: leaving the first makes it 1 and the entry stays, leaving the
    // second makes it 0 and erases it. The container pointer is invalid after the erase and must
    // not be used below.
    if (--container->ReferenceCount < 1)
        inAreaContainers.erase(character);
    if (!isClearStatus)
        return;
    // Lowered accuracy ends at once on leaving. The two attack buffs are taken from a dead
    // character but run on for one more interval, 3 seconds, on a living one.
    RemoveStatusEffects(character, {ActionType::AccuracyDown});
    if (character->IsDead())
        RemoveStatusEffects(character, {ActionType::AttackUp, ActionType::CritDamageUp});
    else
        SetStatusEffectDuration(character, {ActionType::AttackUp, ActionType::CritDamageUp},
                                APPLY_BUFF_STATUS_INTERVAL);
}

void ChrisSummonSkillHandler::UpdateLogic(float gameDeltaTime) {
    if (!IsCombatLogicEnabled() || isDisposed)
        return;
    // Walks a copy of the keys, since applying an action can lead to a death or an exit that
    // changes the map during the loop.
    for (const Ref<BaseCharacterController>& character :
         Map<Ref<BaseCharacterController>, InAreaContainer>(inAreaContainers).Keys())
        UpdateCharacter(character, gameDeltaTime);
}

// An enemy gets only the lowered accuracy. An ally gets that too, plus the heal and buffs at each
// interval, unless the passive is Ex, in which case it gets the heal and buffs alone. Accuracy is
// checked on every update and renewed once its effect has run out.
void ChrisSummonSkillHandler::UpdateCharacter(const Ref<BaseCharacterController>& character, float gameDeltaTime) {
    InAreaContainer* const container = inAreaContainers.TryGet(character);
    if (!container || !character)
        return;
    container->TotalDuration += gameDeltaTime;
    const bool isAlly = container->IsAlly;
    // Allies of an Ex passive are spared the lowered accuracy.
    if (!(isPassiveExSkill && isAlly) && !HasStatusEffect(character, ActionType::AccuracyDown))
        ApplyActions(character, {ActionType::AccuracyDown}, true);
    if (!isAlly)
        return;
    // Applying the action above may have removed this entry or moved it, so it is looked up again
    // instead of reusing the first pointer.
    InAreaContainer* const again = inAreaContainers.TryGet(character);
    if (!again)
        return;
    again->IntervalDuration += gameDeltaTime;
    if (again->IntervalDuration < APPLY_BUFF_STATUS_INTERVAL)
        return;
    // Keeping the remainder stops the rhythm from drifting. A new ally starts at 3.0, reaches 3.1
    // after a frame of 0.1, is served and goes on from 0.1. A long frame that brings the sum to
    // 6.5 serves once and leaves 0.5.
    again->IntervalDuration = std::fmod(again->IntervalDuration, APPLY_BUFF_STATUS_INTERVAL);
    ApplyActions(character, {ActionType::Heal, ActionType::AttackUp, ActionType::CritDamageUp}, false);
}

// Runs the given types as one flash-skill action on a single target. Values and targets are keyed
// by action id, so types that share an id become one entry.
void ChrisSummonSkillHandler::ApplyActions(BaseCharacterController* character, ActionTypes actionTypes,
                                           bool isHitGuaranteed) {
    if (!character || !skillUser)
        return;
    ActionValueMap values;
    ActionTargetMap targets;
    for (const ActionType type : actionTypes) {
        const ActionContainer* const container = actionContainers.TryGet(type);
        if (!container)
            continue;
        values[container->ActionId] = skillActionValues.GetOr(container->ActionId);
        targets[container->ActionId] = {character};
    }
    // Reached on every update for a character due the lowered accuracy when that type has no
    // container, because HasStatusEffect then keeps answering false.
    if (values.empty())
        return;
    const ActionResultMap results = SkillActionHelper::DoSkillAction(
        skillUser, summonId, values, targets, AdditionalFormulaParams::For(CharacterSkillTypeEnum::Flash), {}, {},
        nullptr, {}, isHitGuaranteed);
    // The action has already run for all the types here, so returning early undoes nothing and
    // only limits the log to one line.
    for (const auto& [actionId, list] : results) {
        for (const auto& result : list) {
            if (!result || !result->IsSuccess()) {
                HANDLER_LOG.Info("Add actions to target failed");
                return;
            }
        }
    }
}

// Also false when the type was not set up or the character has no status handler. The helpers
// below rely on this before they dereference either one.
bool ChrisSummonSkillHandler::HasStatusEffect(BaseCharacterController* character, ActionType actionType) const {
    const ActionContainer* const container = actionContainers.TryGet(actionType);
    return container && character && character->StatusEffectHandler() &&
           character->StatusEffectHandler()->GetActiveStatusEffectStack(container->StatusEffectId) > 0;
}

// Takes off a single stack of each active effect; types that are not active are passed over.
void ChrisSummonSkillHandler::RemoveStatusEffects(BaseCharacterController* character, ActionTypes actionTypes) const {
    for (const ActionType type : actionTypes) {
        if (HasStatusEffect(character, type))
            character->StatusEffectHandler()->RemoveStatusEffectStack(actionContainers.TryGet(type)->StatusEffectId, 1);
    }
}

void ChrisSummonSkillHandler::RemoveAllStatusEffects(BaseCharacterController* character) const {
    RemoveStatusEffects(character, {ActionType::AccuracyDown});
    RemoveStatusEffects(character, {ActionType::AttackUp, ActionType::CritDamageUp});
}

// Changes only effects that are already active, so it cannot give a buff to a character that lacks
// one.
void ChrisSummonSkillHandler::SetStatusEffectDuration(BaseCharacterController* character, ActionTypes actionTypes,
                                                      float duration) const {
    for (const ActionType type : actionTypes) {
        if (HasStatusEffect(character, type))
            character->StatusEffectHandler()->SetStatusEffectDuration(actionContainers.TryGet(type)->StatusEffectId,
                                                                      duration);
    }
}

// Covers characters still inside when the handler goes. The dead lose all three status effects;
// the living lose the lowered accuracy and keep their buffs for whatever time those have left.
void ChrisSummonSkillHandler::Dispose() {
    for (const Ref<BaseCharacterController>& character :
         Map<Ref<BaseCharacterController>, InAreaContainer>(inAreaContainers).Keys()) {
        if (!character)
            continue;
        if (character->IsDead())
            RemoveAllStatusEffects(character);
        else
            RemoveStatusEffects(character, {ActionType::AccuracyDown});
    }
    // The maps are emptied after the loop because removing an effect needs its status id from
    // actionContainers. From here on isDisposed stops UpdateLogic, and clouds test it before they
    // give back a reference.
    inAreaContainers.clear();
    actionContainers.clear();
    skillActionValues.clear();
    skillUser = nullptr;
    isDisposed = true;
}

// ---- the cloud

void ChrisFlashSummonObjectController::Describe(Fields& fields) {
    BaseSummonObjectController::Describe(fields);
    fields("vfxContainer", vfxContainer);
}

void ChrisFlashSummonObjectController::InitSummon(Guid summonGuid, const std::string& summonId,
                                                  std::optional<float> duration, Shared<SummonObjectData> data,
                                                  ISkillUser* summoner) {
    // The base goes first because it stores summonObjectData, from which the handler id, action
    // ids and range are read below.
    BaseSummonObjectController::InitSummon(summonGuid, summonId, duration, data, summoner);
    const Ref<GameplayController> gameplay = SharedContext::Get<GameplayController>();
    summonManager = gameplay ? Ref<SummonManager>(gameplay->GetSummonManager()) : nullptr;
    charactersInside.clear();
    if (vfxContainer) {
        vfxContainer->Init();
        vfxContainer->Play();
    }
    summonSkillHandler = nullptr;
    // Takes a counted reference that Dispose gives back. The cast yields null for a handler of
    // another type, and the cloud then tracks characters without affecting them.
    if (summonManager && summonObjectData)
        summonSkillHandler =
            summonManager->AddReferenceSkillHandler(summonObjectData->SkillHandlerId).As<ChrisSummonSkillHandler>();
    if (summonSkillHandler && summonObjectData)
        summonSkillHandler->SetupSummonActions(summoner, summonObjectData->SkillHandlerId, summonObjectData->ActionIds);
    if (summonObjectData) {
        const float size = DIAMETER_TO_RADIUS_RATIO * InGameCoordinateHelper::FromGameDistance(summonObjectData->Range);
        // Only x and z follow the range; the height set on the object is kept.
        const Vector3 scale = GetTransform()->LocalScale();
        GetTransform()->SetLocalScale(Vector3(size, scale.y, size));
    }
    JoinPassive(summoner);
    if (duration)
        summonDuration = duration;
}

// Enters the cloud in the passive's list of active clouds, through which IsClearEffect finds
// overlapping ones. Without a passive, or with another character's, the cloud stays out of that
// list.
void ChrisFlashSummonObjectController::JoinPassive(ISkillUser* summoner) {
    chrisPassiveController = nullptr;
    const Ref<BasePassiveSkillController> passive = PassiveOf(summoner);
    if (!passive)
        return;
    chrisPassiveController = passive.As<ChrisPassiveSkillController>();
    if (!chrisPassiveController) {
        AREA_LOG.Error("InitSummon: passive skill controller is not Chris'");
        return;
    }
    chrisPassiveController->AddActiveSummonSkillHandler(this);
}

// Combat logic is switched on in the shared handler, not per cloud, so it must come after
// InitSummon has fetched that handler.
void ChrisFlashSummonObjectController::DeploySummon() {
    BaseSummonObjectController::DeploySummon();
    if (summonSkillHandler)
        summonSkillHandler->EnableCombatLogic();
}

void ChrisFlashSummonObjectController::OnTriggerEnter(Collider* other) {
    if (!IsDeployed())
        return;
    const Ref<BaseCharacterController> character = CharacterOnCollider(other);
    // A character with several colliders can enter more than once. The Contains test keeps it to
    // one death subscription and one handler reference per cloud, which Remove then gives back
    // once.
    if (!character || character->IsDead() || Contains(charactersInside, character))
        return;
    character->EventCharacterDied.Add(this, &ChrisFlashSummonObjectController::OnCharacterInsideDied);
    if (summonSkillHandler)
        summonSkillHandler->AddCharacterReference(character);
    charactersInside.push_back(character);
}

// Unlike entering, this does not ask whether the cloud is deployed, so a character that is already
// tracked can still be let go after the cloud is undeployed.
void ChrisFlashSummonObjectController::OnTriggerExit(Collider* other) {
    const Ref<BaseCharacterController> character = CharacterOnCollider(other);
    if (character && Contains(charactersInside, character))
        Remove(character, IsClearEffect(character));
}

// The one way out of the cloud for a tracked character; it undoes the three steps of
// OnTriggerEnter.
void ChrisFlashSummonObjectController::Remove(BaseCharacterController* character, bool isClearEffect) {
    character->EventCharacterDied.Remove(this);
    // A disposed handler has already dropped its characters, and asking it to remove one would
    // only log an error.
    if (summonSkillHandler && !summonSkillHandler->IsDisposed())
        summonSkillHandler->RemoveCharacterReference(character, isClearEffect);
    RemoveFirst(charactersInside, character);
}

// Tells whether leaving this cloud should end the effects. For a character in clouds A and B,
// leaving A gives false because B still holds it, and leaving B afterwards gives true.
bool ChrisFlashSummonObjectController::IsClearEffect(BaseCharacterController* character) const {
    if (!chrisPassiveController) {
        AREA_LOG.Info("Chris Passive Controller is null, return Is Clear Effect as TRUE, This could happen if Chris "
                      "is doppel ganger");
        return true;
    }
    for (const auto& area : chrisPassiveController->ActiveSummonSkillHandlers()) {
        if (area && area.Get() != this && Contains(area->CharactersInside(), character))
            return false;
    }
    return true;
}

// Characters are removed first, while the handler and the passive's list are still there: Remove
// needs the one and IsClearEffect the other. The loop walks a copy because Remove shortens the
// list.
void ChrisFlashSummonObjectController::Dispose() {
    for (const Ref<BaseCharacterController>& character : CharacterList(charactersInside)) {
        if (character)
            Remove(character, IsClearEffect(character));
    }
    charactersInside.clear();
    // Must run before the base Dispose, which drops summonObjectData and with it the handler id.
    // If this was the last reference, the manager disposes the handler here.
    if (summonManager && summonObjectData)
        summonManager->RemoveReferenceSkillHandler(summonObjectData->SkillHandlerId);
    summonSkillHandler = nullptr;
    if (vfxContainer)
        vfxContainer->Dispose();
    if (chrisPassiveController)
        chrisPassiveController->RemoveActiveSummonSkillHandler(this);
    chrisPassiveController = nullptr;
    BaseSummonObjectController::Dispose();
}

void ChrisFlashSummonObjectController::SetVFXSpeed(float speed) {
    if (vfxContainer)
        vfxContainer->SetSpeed(speed);
}

// Shows or hides the effect alone. Tracked characters and the shared handler are not touched, so
// hiding a cloud does not by itself remove anyone from it.
void ChrisFlashSummonObjectController::SetVisibleComponentActiveStatus(bool isActive) {
    if (!vfxContainer)
        return;
    if (isActive) {
        vfxContainer->Enable();
        vfxContainer->Play();
    } else {
        vfxContainer->Disable();
    }
}

REGISTER_COMPONENT(ChrisFlashSummonObjectController);

} // namespace pellinor
