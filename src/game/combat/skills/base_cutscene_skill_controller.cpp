/*
 * Runs all actions of a skill at once, then gives the results to the cut-scene manager, which
 * plays a cut-scene for them or lets it be skipped. `targets` must be filled before the trigger:
 * the flash skill copies them from its targeting behaviour, the cross skill takes the flash
 * skill's living targets. Once the actions have run, `targets` is refilled with those the
 * cut-scene action reached, and the started and finished events carry that list. The same two
 * handlers serve both outcomes, called through the manager's events or directly on a skip.
 */
#include "game/combat/skills/base_cutscene_skill_controller.h"

#include "game/app/game_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/skills/cross_skill_controller.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/combat/skills/skill_cutscene_manager.h"
#include "game/combat/skills/targeting/base_skill_indicator.h"
#include "game/combat/skills/targeting/targeting_behavior.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

void BaseCutsceneSkillController::Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                                             const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) {
    BaseSkillController::Initialize(character, data, level, skillLevelExtras, skillLevelExtraValue);
    cutsceneSkillData = data.As<CutsceneSkillData>();
    // Must come before the manager is replaced: Unsubscribe() works on the manager held from an
    // earlier Initialize(), so initializing again leaves no handlers behind on the old one and
    // adds none twice.
    Unsubscribe();
    cutsceneManager = SharedContext::Get<ISkillCutsceneManager>();
    gameplaySettingManager = nullptr;
    if (gameplayController && gameplayController->GetGameController())
        gameplaySettingManager = gameplayController->GetGameController()->GetGameplaySettingManager().Get();
    Subscribe();
}

void BaseCutsceneSkillController::Subscribe() {
    if (!cutsceneManager)
        return;
    cutsceneManager->EventCutsceneStarted.Add(this, &BaseCutsceneSkillController::OnSkillStarted);
    cutsceneManager->EventCutsceneEnded.Add(this, &BaseCutsceneSkillController::OnSkillFinished);
}

void BaseCutsceneSkillController::Unsubscribe() {
    if (!cutsceneManager)
        return;
    cutsceneManager->EventCutsceneStarted.Remove(this);
    cutsceneManager->EventCutsceneEnded.Remove(this);
}

void BaseCutsceneSkillController::Dispose() {
    // Unsubscribes before the base class drops skillData, since a cut-scene event arriving
    // afterwards would make IsThisSkill() log an error.
    Unsubscribe();
    cutsceneSkillData = {};
    gameplaySettingManager = nullptr;
    isCutscenePlaying = false;
    BaseSkillController::Dispose();
}

bool BaseCutsceneSkillController::TriggerSkill() {
    if (!skillData || !cutsceneSkillData) {
        LogError(fmt::format("SkillData or params is null when trigger skill for character:{}", CharacterName()));
        return false;
    }
    if (!cutsceneManager) {
        LogError("CharacterSkillCutsceneManager is missing");
        return false;
    }
    cutsceneManager->InitSkillActionResult(SkillType());
    const std::optional<ActionResultMap> results = TryDoSkillActions();
    if (!results) {
        LogError(fmt::format("TriggerSkill: Cutscene actions of skill Id {} has no target, aborting skill sequence",
                             skillData->Id));
        return false;
    }
    const ActionResultList* cutsceneResults = results->TryGet(cutsceneSkillData->CutsceneActionID);
    if (!cutsceneResults) {
        LogError(fmt::format("TriggerSkill: there are no action result of cutscene action Id {}, aborting skill "
                             "sequence",
                             cutsceneSkillData->CutsceneActionID));
        return false;
    }
    // Up to here `targets` held whom the skill was aimed at; from here on it holds whom the
    // cut-scene action reached, one entry for each non-null result. Results on A, B and A again
    // give the list A, B, A.
    targets.clear();
    for (const Shared<SkillActionResultModel>& result : *cutsceneResults) {
        if (result)
            targets.push_back(result->Target);
    }
    return TrySetCutsceneSkillActionResult(*results);
}

std::optional<ActionResultMap> BaseCutsceneSkillController::TryDoSkillActions(std::optional<Vector3>) {
    const std::optional<ActionTargetMap> actionTargets = TryGetActionTargets();
    if (!actionTargets)
        return std::nullopt;
    // Checked before anything runs, so a skill whose cut-scene action has no target does nothing
    // at all: with targets for two other actions but none for CutsceneActionID, neither of the two
    // is carried out.
    if (cutsceneSkillData && !actionTargets->contains(cutsceneSkillData->CutsceneActionID))
        return std::nullopt;
    ActionResultMap results = DoSkillActions(*actionTargets, currentIndicatorPosition);
    RaiseEventDoSkillActionsFinished(results);
    return results;
}

bool BaseCutsceneSkillController::TrySetCutsceneSkillActionResult(const ActionResultMap& results) {
    const CutscenePlayModeEnum mode = GetCutscenePlayMode();
    if (!cutsceneManager || !cutsceneManager->TrySetSkillActionResult(SkillType(), characterController.Get(),
                                                                      cutsceneSkillData, targets, results, mode))
        return false;
    // When the cut-scene plays, the two handlers are left to the manager's events; calling them
    // here as well would report the skill twice.
    if (cutsceneManager->ShouldPlayCutscene(SkillType()))
        return true;
    // Skipped: the skill starts and finishes here and now.
    const Guid owner = characterController ? characterController->CharacterUId() : Guid();
    // The handlers compare these values with the skill's own, so a skill without a character,
    // which passes an empty Guid, raises no event, yet the method still answers true.
    OnSkillStarted(owner, skillData->Id, SkillType());
    OnSkillFinished(owner, skillData->Id, SkillType());
    return true;
}

// The first matching case wins. A player character on the enemy side skips the cut-scene even for
// an Ultimate, other Ultimates play in full whatever the setting says, and CombatWithCutscene is
// skipped. The setting decides only for the remaining types, with the full cut-scene as the
// fallback.
CutscenePlayModeEnum BaseCutsceneSkillController::GetCutscenePlayMode() const {
    if (dynamic_cast<PlayerCharacterController*>(characterController.Get()) &&
        characterController->GameplayFaction() == GameplayFactionEnum::Enemy)
        return CutscenePlayModeEnum::SkipCutscene;
    if (SkillType() == CharacterSkillTypeEnum::Ultimate)
        return CutscenePlayModeEnum::FullCutscene;
    if (SkillType() == CharacterSkillTypeEnum::CombatWithCutscene)
        return CutscenePlayModeEnum::SkipCutscene;
    return gameplaySettingManager ? gameplaySettingManager->CurrentCutscenePlayMode()
                                  : CutscenePlayModeEnum::FullCutscene;
}

// The manager's events are shared by the skill controllers subscribed to it, so the owner, id and
// type are compared before anything changes.
void BaseCutsceneSkillController::OnSkillStarted(Guid ownerUId, const std::string& skillId,
                                                 CharacterSkillTypeEnum skillType) {
    if (!IsThisSkill(ownerUId, skillId, skillType))
        return;
    isCutscenePlaying = true;
    EventCutsceneSkillStarted(characterController.Get(), targets);
}

void BaseCutsceneSkillController::OnSkillFinished(Guid ownerUId, const std::string& skillId,
                                                  CharacterSkillTypeEnum skillType) {
    if (!IsThisSkill(ownerUId, skillId, skillType))
        return;
    // The list is copied and the state reset before the events go out. A listener therefore finds
    // Targets() empty and IsCutscenePlaying() false, and if it triggers the skill again at once,
    // the new targets are not wiped afterwards.
    const CharacterList finishedTargets = targets;
    targets.clear();
    isCutscenePlaying = false;
    EventCutsceneSkillFinished(characterController.Get(), finishedTargets);
    EventSkillFinished(this);
}

// --- Flash

void FlashSkillController::Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                                      const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) {
    BaseCutsceneSkillController::Initialize(character, data, level, skillLevelExtras, skillLevelExtraValue);
    flashSkillData = data.As<FlashSkillData>();
}

void FlashSkillController::Dispose() {
    // Has to precede the base Dispose(), which clears gameplayController: ReturnSkillIndicator()
    // reaches the indicator pool through it.
    ReturnSkillIndicator(skillIndicatorVisualController);
    flashSkillData = {};
    BaseCutsceneSkillController::Dispose();
}

Ref<PlayerCharacterController> FlashSkillController::GetPlayerCharacterController() const {
    return dynamic_cast<PlayerCharacterController*>(characterController.Get());
}

void FlashSkillController::SetSkillIndicator(BaseSkillIndicator* indicator) {
    skillIndicatorVisualController = indicator;
    if (indicator && flashSkillData) {
        indicator->Init(this, flashSkillData);
        indicator->SetFillingSize(1);
    }
    const Ref<PlayerCharacterController> player = GetPlayerCharacterController();
    if (!player || !flashSkillData || !player->GetTargetingBehaviorContainer())
        return;
    const SkillTargetingTypeEnum targetingType = flashSkillData->GetTargetingType();
    // A targeting type that needs an indicator gets no behaviour without one; the others go on
    // with a null indicator.
    if (targetingType && targetingType->IsNeedIndicator && !indicator)
        return;
    TargetingBehaviorContainer::Params params;
    // Keyed by the skill's id, under which TryGetTargetingBehavior() looks it up; while no
    // behaviour is found there, TriggerSkill() returns false.
    params[flashSkillData->Id] = TargetingBehaviorParam{player, this, flashSkillData, indicator, true};
    player->GetTargetingBehaviorContainer()->SetupContainer(params);
}

// The exact cost is enough: with a cost of 100, an energy of 100 passes and 99 does not. A
// character that is not a player character never has enough.
bool FlashSkillController::HasEnoughEnergy() const {
    const Ref<PlayerCharacterController> player = GetPlayerCharacterController();
    return player && player->StatsController() && player->Energy() >= player->StatsController()->FlashSkillCost();
}

Ref<TargetingBehavior> FlashSkillController::TryGetTargetingBehavior() const {
    if (!characterController || !skillData)
        return nullptr;
    const Owned<TargetingBehaviorContainer>& container = characterController->GetTargetingBehaviorContainer();
    if (!container || !container->HasTargetingBehavior(skillData->Id))
        return nullptr;
    return container->TryGetTargetingBehavior(skillData->Id);
}

CharacterList FlashSkillController::GetCutsceneSkillTargets() {
    const Ref<TargetingBehavior> behavior = TryGetTargetingBehavior();
    return behavior ? behavior->ActiveSkillTargetList() : CharacterList{};
}

bool FlashSkillController::TriggerSkill() {
    if (!GetPlayerCharacterController() || !skillData || skillData->Id.empty())
        return false;
    const Ref<TargetingBehavior> behavior = TryGetTargetingBehavior();
    if (!behavior)
        return false;
    // Targets and position are read at the moment of the trigger and must be set before the base
    // call, which chooses the action targets from the one and passes the other to the actions.
    targets = GetCutsceneSkillTargets();
    currentIndicatorPosition = behavior->IndicatorPosition();
    return BaseCutsceneSkillController::TriggerSkill();
}

// --- Cross

void CrossSkillController::Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                                      const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) {
    BaseCutsceneSkillController::Initialize(character, data, level, skillLevelExtras, skillLevelExtraValue);
    crossSkillData = data.As<CrossSkillData>();
}

// Call before the skill is triggered, since the trigger chooses its action targets from the list
// filled here. Null and dead entries are dropped: flash targets A alive, B dead and C alive leave
// A and C, in that order.
CharacterList CrossSkillController::SetupCrossSkillTargets(BaseCharacterController* flashSkillUser,
                                                           const CharacterList& flashSkillTargets) {
    partner = flashSkillUser;
    // A failed earlier trigger must not leave its targets behind.
    targets.clear();
    for (const Ref<BaseCharacterController>& target : flashSkillTargets) {
        if (target && !target->IsDead())
            targets.push_back(target);
    }
    return targets;
}

} // namespace pellinor
