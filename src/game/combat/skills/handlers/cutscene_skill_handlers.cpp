/*
 * Turns requests for cut-scene skills into a pending skill that is triggered later through
 * TriggerPendingSkill. The base handler maps character ids to skill users and subscribes to them;
 * a derived handler checks a request, stores it with SetPendingSkill and, when the skill reports
 * its end, clears it and announces the completion. Flash and enemy requests arrive through the
 * combat state's events, whereas a cross skill follows from the action results of a partner's
 * flash skill. Init has to run before any request can be served, since it fills the lookup that
 * the requests are checked against.
 */
#include "game/combat/skills/handlers/cutscene_skill_handlers.h"

#include "engine/core/random.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/character_sighting_range_trigger.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/stats/game_formula.h"
#include "game/combat/skills/base_cutscene_skill_controller.h"
#include "game/combat/skills/cross_skill_controller.h"
#include "game/combat/skills/enemy_cutscene_skill_controllers.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/skill_cutscene_manager.h"
#include "game/combat/skills/targeting/skill_targets_helper.h"
#include "game/combat/states/gameplay_state_events.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

// The handlers share these two loggers, so the prefix is the same whichever of them writes.
constexpr Logger LOG = Logger("{0}| ", "BaseSkillHandler").On(LogChannel::StagingAndDevelopment);
constexpr Logger ERROR_LOG("{0}| ", "BaseSkillHandler");

/// Free to use a skill now: alive, not stunned, not muted.
bool CanUseCutsceneSkill(const BaseCharacterController& character) {
    return !character.IsDead() && character.IsActionable() && character.IsFlashSkillable();
}

} // namespace

// ---- base

void BaseSkillHandler::Init(const CharacterList& characters, GameplayController* battle) {
    // Init can run again on a handler already in use. Without this clearing, the old users would
    // stay subscribed and a character present both times would be heard twice.
    subscriptions.Clear();
    skillUserLookup.clear();
    for (const Ref<BaseCharacterController>& character : characters) {
        if (character)
            skillUserLookup[character->GetUId()] = Ref<ISkillUser>(character);
    }
    gameplayController = battle;
    pendingSkillModel = nullptr;
    // Comes last because it walks the lookup filled above.
    Subscribe();
}

void BaseSkillHandler::Dispose() {
    // The events are cut off first, so that none arrives while the lookup and the battle are being
    // cleared.
    Unsubscribe();
    skillUserLookup.clear();
    pendingSkillModel = nullptr;
    gameplayController = nullptr;
}

void BaseSkillHandler::Subscribe() {
    // The loop walks a copy, so a change to skillUserLookup during a subscription cannot
    // invalidate it.
    for (const auto& [uid, user] : Map<Guid, Ref<ISkillUser>>(skillUserLookup)) {
        if (user)
            SubscribeSkillUser(user);
    }
}

void BaseSkillHandler::UpdateSkillUsers(const CharacterList& characters) {
    for (const Ref<BaseCharacterController>& character : characters)
        UpdateSkillUser(character);
}

void BaseSkillHandler::UpdateSkillUser(BaseCharacterController* character) {
    if (!character) {
        ERROR_LOG.Error("Update Skill user with null value");
        return;
    }
    if (character->IsDead()) {
        ERROR_LOG.Error("Dead character can't be add into skill handler");
        return;
    }
    // Subscribing a known id again would deliver its events twice, so a duplicate is refused. A
    // pooled character that returns under a new id passes as a new user.
    if (skillUserLookup.contains(character->GetUId())) {
        ERROR_LOG.Error("UpdateSkillUser: Fail to update skill user since it already exist in the lookup. UID = <{}>, "
                        "GameDataID = <{}>, Faction = <{}>.",
                        character->GetUId().ToString(), character->GetGameDataID(),
                        character->GetGameplayFaction() == GameplayFactionEnum::Player ? "Player" : "Enemy");
        return;
    }
    skillUserLookup[character->GetUId()] = Ref<ISkillUser>(character);
    SubscribeSkillUser(character);
}

bool BaseSkillHandler::TriggerPendingSkill() {
    if (!pendingSkillModel)
        return false;
    // The model stays set here, and true means only that something was pending. The overrides call
    // this first and then trigger the skill themselves.
    EventSkillPrestart(pendingSkillModel->PendingSkillUser);
    return true;
}

// The lookup keeps the id that a character had when it was added. If it was added as A and the
// same object now answers to B, a search for A finds the object, but the comparison fails and the
// result is null.
Ref<ISkillUser> BaseSkillHandler::TryGetSkillUser(Guid skillUserUId) const {
    const Ref<ISkillUser> user = skillUserLookup.GetOr(skillUserUId);
    // A pooled character comes back with a new id.
    return user && user->GetUId() == skillUserUId ? user : nullptr;
}

void BaseCutsceneSkillHandler::Dispose() {
    BaseSkillHandler::Dispose();
    cutscenePlayMode = CutscenePlayModeEnum::FullCutscene;
}

bool BaseCutsceneSkillHandler::VerifyCutsceneSkillTargets(const BaseCutsceneSkillController* cutsceneSkillController,
                                                          const CharacterList& targets) {
    if (!cutsceneSkillController || !cutsceneSkillController->GetCutsceneSkillData())
        return false;
    const std::string& actionId = cutsceneSkillController->GetCutsceneSkillData()->CutsceneActionID;
    if (actionId.empty())
        return false;
    // It is not enough that some action of the skill finds a target: the action named by the
    // cut-scene must be in the map. A skill whose other actions alone would reach someone is
    // therefore rejected, as is one that yields no map.
    const std::optional<ActionTargetMap> actionTargets = cutsceneSkillController->TryGetActionTargets(targets);
    return actionTargets && actionTargets->contains(actionId);
}

void BaseCutsceneSkillHandler::InvokeSkillCompleted(ISkillUser* skillUser) {
    // Completion is announced before the cut-scene state is released, so listeners of
    // EventSkillCompleted run ahead of that release.
    BaseSkillHandler::InvokeSkillCompleted(skillUser);
    InvokeCutsceneSkillCompleted(skillUser);
}

void BaseCutsceneSkillHandler::InvokeCutsceneSkillCompleted(ISkillUser* skillUser) {
    const Ref<ISkillCutsceneManager> cutsceneManager = SharedContext::Get<ISkillCutsceneManager>();
    if (!cutsceneManager || !cutsceneManager->ShouldPlayCutscene(skillUser))
        return;
    if (const Ref<GameplayCutsceneStateEvents> events = SharedContext::Get<GameplayCutsceneStateEvents>())
        events->RaiseCutsceneSkillsComplete();
}

void BaseCutsceneSkillHandler::SetPendingSkill(const BaseCutsceneSkillController& skill) {
    // The mode is kept in the handler as well as in the model, so it can still be read after
    // ClearPendingSkill has dropped the model. Dispose sets it back to the full cut-scene.
    cutscenePlayMode = skill.GetCutscenePlayMode();
    auto pending =
        MakeShared<PendingCutsceneSkillModel>(Ref<ISkillUser>(skill.CharacterController()),
                                              skill.GetSkillData() ? skill.GetSkillData()->Id : "", skill.SkillType());
    pending->CutscenePlayMode = cutscenePlayMode;
    // Stored before the event goes out, so that a listener which reads or triggers the pending
    // skill at once finds the new one. A model that was still waiting is replaced.
    pendingSkillModel = pending;
    EventPendingSkillReady();
}

// ---- flash

void FlashSkillHandler::Dispose() {
    BaseCutsceneSkillHandler::Dispose();
    isPlaying = false;
}

void FlashSkillHandler::Subscribe() {
    isPlaying = false;
    // The request event carries a character id and serves all users, so it is subscribed once
    // here; the base call then adds the events of the individual characters.
    if (const Ref<GameplayCombatStateEvents> events = SharedContext::Get<GameplayCombatStateEvents>())
        subscriptions.Add(events->FlashSkillUsed, this, &FlashSkillHandler::OnFlashSkillTrigger);
    BaseCutsceneSkillHandler::Subscribe();
}

void FlashSkillHandler::SubscribeSkillUser(ISkillUser* skillUser) {
    auto* const player = dynamic_cast<PlayerCharacterController*>(skillUser);
    if (!player || !player->GetFlashSkillController())
        return;
    FlashSkillController& flash = *player->GetFlashSkillController();
    subscriptions.Add(flash.EventCutsceneSkillStarted, this, &FlashSkillHandler::OnFlashSkillStarted);
    subscriptions.Add(flash.EventCutsceneSkillFinished, this, &FlashSkillHandler::OnFlashSkillFinished);
}

void FlashSkillHandler::OnFlashSkillTrigger(Guid characterUId) {
    auto* const player = dynamic_cast<PlayerCharacterController*>(TryGetSkillUser(characterUId).Get());
    if (!player || !player->GetFlashSkillController())
        return;
    FlashSkillController& flash = *player->GetFlashSkillController();
    LOG.Info("OnFlashSkillTrigger: {}", player->GetGameDataID());
    // A request that fails here is discarded, not queued, so the skill has to be asked for again.
    // The energy is only checked at this point and is taken in TriggerPendingSkill.
    if (!flash.HasEnoughEnergy() || isPlaying || !CanUseCutsceneSkill(*player))
        return;
    // Checked before a model exists, so that a skill which would reach nobody neither becomes
    // pending nor costs energy.
    if (!VerifyCutsceneSkillTargets(&flash, flash.GetCutsceneSkillTargets())) {
        LOG.Info("Skipping flash skill Id {} because no target was found",
                 flash.GetSkillData() ? flash.GetSkillData()->Id : "");
        return;
    }
    LOG.Info("OnFlashSkillTrigger: {} Create Pending skill model", player->GetGameDataID());
    SetPendingSkill(flash);
}

bool FlashSkillHandler::TriggerPendingSkill() {
    if (!BaseCutsceneSkillHandler::TriggerPendingSkill())
        return false;
    // Listeners of EventSkillPrestart have just run inside the base call and may have cleared the
    // pending skill, so the model is tested again.
    const Ref<PlayerCharacterController> player =
        pendingSkillModel ? pendingSkillModel->PendingSkillUser.As<PlayerCharacterController>() : nullptr;
    if (!player || !player->GetFlashSkillController())
        return false;
    const Ref<FlashSkillController> flash = player->GetFlashSkillController();
    // The actions, the cross handler's answer and, when skipped, the whole cut-scene happen inside the trigger.
    if (!flash->TriggerSkill())
        return false;
    // Energy is taken only after a successful trigger, so a failed one costs nothing. If the
    // cut-scene was skipped, OnFlashSkillFinished may already have cleared the pending model by
    // now, which is why the rest relies on the local references.
    if (player->StatsController() && player->StatsController()->StatsModel())
        player->DeductEnergy(player->StatsController()->FlashSkillCost());
    flash->SetSkillNotReady();
    recentlyUsedSkillCharacter = player;
    return true;
}

void FlashSkillHandler::ClearPendingSkill() {
    if (pendingSkillModel)
        LOG.Info("ClearPendingSkill: {}", pendingSkillModel->PendingSkillID);
    BaseCutsceneSkillHandler::ClearPendingSkill();
    // Reset together with the model, so that clearing after a failed trigger leaves the handler
    // open to the next request.
    isPlaying = false;
}

void FlashSkillHandler::OnFlashSkillFinished(BaseCharacterController* character, const CharacterList& targets) {
    // Cleared before the completion is announced, so that a listener may make another skill
    // pending without having it wiped here. It also happens when the character turns out not to be
    // a player.
    ClearPendingSkill();
    auto* const player = dynamic_cast<PlayerCharacterController*>(character);
    if (!player) {
        ERROR_LOG.Error("FlashSkillHandler : OnFlashSkillFinished, playerCharacter is null.");
        return;
    }
    const Ref<ISkillCutsceneManager> cutsceneManager = SharedContext::Get<ISkillCutsceneManager>();
    // The cache receives the game data id, not the id used in skillUserLookup, and only when the
    // manager says that flash cut-scenes are to be played.
    if (cutsceneManager && cutsceneManager->ShouldPlayCutscene(CharacterSkillTypeEnum::Flash) && gameplayController)
        gameplayController->AddPlayedCutsceneToCache(player->GetGameDataID());
    InvokeSkillCompleted(player);
}

// ---- cross

void CrossSkillHandler::Dispose() {
    BaseCutsceneSkillHandler::Dispose();
    flashSkillUser = nullptr;
}

void CrossSkillHandler::SubscribeSkillUser(ISkillUser* skillUser) {
    auto* const player = dynamic_cast<PlayerCharacterController*>(skillUser);
    if (!player)
        return;
    // Two different moments matter: the end of the flash skill's actions may call for a partner's
    // cross skill, while the end of the cross skill closes that use. A player with just one of the
    // two controllers is subscribed for that one.
    if (player->GetFlashSkillController())
        subscriptions.Add(player->GetFlashSkillController()->EventDoSkillActionsFinished, this,
                          &CrossSkillHandler::OnDoFlashSkillActionFinished);
    if (player->GetCrossSkillController())
        subscriptions.Add(player->GetCrossSkillController()->EventCutsceneSkillFinished, this,
                          &CrossSkillHandler::OnCrossSkillFinished);
}

// Answers a flash skill as soon as its actions are done, which is still inside the flash skill's
// trigger. The user must be known to this handler under its current id, and the partner is looked
// up through the battle.
void CrossSkillHandler::OnDoFlashSkillActionFinished(const SkillActionResultWithUserModel& resultWithUserModel) {
    const Ref<PlayerCharacterController> flashUser = resultWithUserModel.SkillUser.As<PlayerCharacterController>();
    if (!flashUser || !TryGetSkillUser(flashUser->GetUId()) || !gameplayController)
        return;
    const Ref<PlayerCharacterController> partner =
        gameplayController->TryGetPartnerCharacter(flashUser->GetUId()).As<PlayerCharacterController>();
    if (!partner || partner->IsDead() || !CanUseCutsceneSkill(*partner) || !partner->GetCrossSkillController())
        return;
    // The cross skill takes its targets from what the flash skill's actions produced, not from a
    // search of its own.
    const CharacterList targets =
        SkillTargetsHelper::GetTargetsFromActionResults(resultWithUserModel.SkillResultByActionIds, true);
    if (!IsTriggerCrossSkillAfterFlashSkill(*flashUser, *partner, targets))
        return;
    flashSkillUser = flashUser;
    CrossSkillController& cross = *partner->GetCrossSkillController();
    // The targets have to be in place before SetPendingSkill, because a listener of its event may
    // go on to trigger the skill.
    cross.SetupCrossSkillTargets(flashUser, targets);
    SetPendingSkill(cross);
}

bool CrossSkillHandler::IsTriggerCrossSkillAfterFlashSkill(const PlayerCharacterController& flashUser,
                                                           const PlayerCharacterController& crossUser,
                                                           const CharacterList& targets) const {
    const auto& stats = crossUser.StatsController();
    // The assist check reads the stats of the partner who would answer, whereas the sighting range
    // tested next belongs to the flash user.
    if (!stats || !stats->StatsModel() || !GameFormula::AssistCheck(stats->StatsModel().Get()))
        return false;
    if (!flashUser.SightingRangeTrigger() || !flashUser.SightingRangeTrigger()->HasDetected())
        return false;
    // The flash skill's actions have already run at this point and may have completed the stage,
    // in which case no cross skill follows.
    if (!gameplayController || gameplayController->IsStageCompleted())
        return false;
    const CrossSkillController* const cross = crossUser.GetCrossSkillController().Get();
    if (!VerifyCutsceneSkillTargets(cross, targets)) {
        LOG.Info("Skipping cross skill Id {} because no target was found",
                 cross && cross->GetSkillData() ? cross->GetSkillData()->Id : "");
        return false;
    }
    return true;
}

bool CrossSkillHandler::TriggerPendingSkill() {
    if (!BaseCutsceneSkillHandler::TriggerPendingSkill())
        return false;
    const Ref<PlayerCharacterController> partner = pendingSkillModel->PendingSkillUser.As<PlayerCharacterController>();
    if (!partner || !partner->GetCrossSkillController())
        return false;
    // Unlike the flash handler, this one deducts no energy after the trigger.
    return partner->GetCrossSkillController()->TriggerSkill();
}

void CrossSkillHandler::ClearPendingSkill() {
    BaseCutsceneSkillHandler::ClearPendingSkill();
    // The flash user is remembered only for the pending cross skill, so it is forgotten along with
    // it.
    flashSkillUser = nullptr;
}

void CrossSkillHandler::OnCrossSkillFinished(BaseCharacterController* character, const CharacterList& targets) {
    ClearPendingSkill();
    if (dynamic_cast<PlayerCharacterController*>(character)) {
        InvokeSkillCompleted(character);
        return;
    }
    ERROR_LOG.Error("CrossSkillHandler : OnCrossSkillFinished, playerCharacter is null.");
    // The cut-scene state is released all the same.
    InvokeCutsceneSkillCompleted(character);
}

// ---- enemies

void EnemyCutsceneSkillHandler::Dispose() {
    // Done first, because the base call forgets the pending model but knows nothing of
    // requestedSkill. Without this, a skill whose request was still waiting would remain marked as
    // playing.
    DropPendingRequest();
    BaseCutsceneSkillHandler::Dispose();
    isPlaying = false;
}

void EnemyCutsceneSkillHandler::Subscribe() {
    isPlaying = false;
    if (const Ref<GameplayCombatStateEvents> events = SharedContext::Get<GameplayCombatStateEvents>())
        subscriptions.Add(events->EnemySkillUsed, this, &EnemyCutsceneSkillHandler::OnCutsceneSkillTrigger);
    BaseCutsceneSkillHandler::Subscribe();
}

void EnemyCutsceneSkillHandler::SubscribeSkillUser(ISkillUser* skillUser) {
    auto* const enemy = dynamic_cast<EnemyWithCutsceneCharacterController*>(skillUser);
    if (!enemy)
        return;
    // The casts give both controllers one common type for the list. Both skills report to the same
    // two methods, and an enemy may own either, both or neither.
    for (BaseEnemyCutsceneSkillController* skill :
         {static_cast<BaseEnemyCutsceneSkillController*>(enemy->CombatWithCutsceneSkillController().Get()),
          static_cast<BaseEnemyCutsceneSkillController*>(enemy->UltimateSkillController().Get())}) {
        if (!skill)
            continue;
        subscriptions.Add(skill->EventCutsceneSkillStarted, this, &EnemyCutsceneSkillHandler::OnCutsceneSkillStarted);
        subscriptions.Add(skill->EventCutsceneSkillFinished, this, &EnemyCutsceneSkillHandler::OnCutsceneSkillFinished);
    }
}

// Finds the skill behind an enemy's request and returns it only if it may become pending. A null
// result means that the enemy has neither skill or that the request was refused and dropped.
Ref<BaseEnemyCutsceneSkillController>
EnemyCutsceneSkillHandler::CheckSkillTriggerCondition(EnemyWithCutsceneCharacterController& enemy) const {
    BaseEnemyCutsceneSkillController* const combat = enemy.CombatWithCutsceneSkillController().Get();
    BaseEnemyCutsceneSkillController* const ultimate = enemy.UltimateSkillController().Get();
    // The skill that asked is the one playing; only when neither did does the written order decide.
    BaseEnemyCutsceneSkillController* skill = nullptr;
    if (ultimate && ultimate->IsPlaying())
        skill = ultimate;
    else if (combat && combat->IsPlaying())
        skill = combat;
    else
        skill = combat ? combat : ultimate;
    if (!skill)
        return nullptr;
    // IsPlaying holds from the request onwards, not from the cut-scene's start. A refused request
    // must therefore be dropped explicitly, or the skill would stay marked as playing.
    if (enemy.IsDead() || isPlaying) {
        skill->DropRequest();
        return nullptr;
    }
    if (!VerifyCutsceneSkillTargets(skill, skill->GetCutsceneSkillTargets())) {
        const std::string id = skill->GetSkillData() ? skill->GetSkillData()->Id : std::string();
        if (skill == combat)
            LOG.Info("Skipping enemy combat with cutscene skill Id {} because no target was found", id);
        else
            LOG.Info("Skipping enemy ultimate cutscene skill Id {} because no target was found", id);
        skill->DropRequest();
        return nullptr;
    }
    return skill;
}

// The event names only the character, so CheckSkillTriggerCondition has to work out which of its
// skills asked. A repeated request from the skill that already waits is not dropped first, since
// that would cancel the very request being accepted.
void EnemyCutsceneSkillHandler::OnCutsceneSkillTrigger(Guid characterUId) {
    const Ref<ISkillUser> user = TryGetSkillUser(characterUId);
    if (!user)
        return;
    auto* const enemy = dynamic_cast<EnemyWithCutsceneCharacterController*>(user.Get());
    if (!enemy) {
        ERROR_LOG.Error("EnemyCutsceneSkillHandler : OnCutsceneSkillTrigger, enemyWithCutsceneCharacterController is "
                        "null.");
        return;
    }
    const Ref<BaseEnemyCutsceneSkillController> skill = CheckSkillTriggerCondition(*enemy);
    if (!skill)
        return;
    // Another enemy's request that waited is dropped, so that its enemy does not wait for ever.
    if (requestedSkill && requestedSkill != skill)
        DropPendingRequest();
    // Recorded and accepted before SetPendingSkill, since a listener of its event may trigger the
    // skill at once and TriggerPendingSkill then relies on requestedSkill.
    requestedSkill = skill;
    skill->AcceptRequest();
    SetPendingSkill(*skill);
}

bool EnemyCutsceneSkillHandler::TriggerPendingSkill() {
    if (!BaseCutsceneSkillHandler::TriggerPendingSkill())
        return false;
    auto* const enemy = dynamic_cast<EnemyWithCutsceneCharacterController*>(pendingSkillModel->PendingSkillUser.Get());
    if (!enemy) {
        ERROR_LOG.Error("EnemyCutsceneSkillHandler : TriggerPendingSkill, enemyWithCutsceneCharacterController is "
                        "null.");
        return false;
    }
    // The pending model names the enemy but not which controller asked, so the remembered request
    // decides. It counts only if it is one of this enemy's own two controllers.
    BaseEnemyCutsceneSkillController* const requested = requestedSkill.Get();
    if (requested && (requested == enemy->CombatWithCutsceneSkillController().Get() ||
                      requested == enemy->UltimateSkillController().Get()))
        return requestedSkill->TriggerSkill();
    // Without a usable request the cool-down skill is tried first, and the ultimate only if that
    // fails or is absent, so no more than one of them is triggered.
    return TriggerCombatWithCutsceneSkill(*enemy) || TriggerUltimateSkill(*enemy);
}

bool EnemyCutsceneSkillHandler::TriggerCombatWithCutsceneSkill(EnemyWithCutsceneCharacterController& enemy) {
    return enemy.CombatWithCutsceneSkillController() && enemy.CombatWithCutsceneSkillController()->TriggerSkill();
}

bool EnemyCutsceneSkillHandler::TriggerUltimateSkill(EnemyWithCutsceneCharacterController& enemy) {
    return enemy.UltimateSkillController() && enemy.UltimateSkillController()->TriggerSkill();
}

void EnemyCutsceneSkillHandler::ClearPendingSkill() {
    BaseCutsceneSkillHandler::ClearPendingSkill();
    // This forgets the request without telling the skill, as it also serves the normal finish. To
    // release a skill that still waits, DropPendingRequest has to run before it, while
    // requestedSkill is set.
    requestedSkill = nullptr;
    isPlaying = false;
}

// Tells the requested skill to give up only while it still waits. One that is no longer playing
// has nothing to drop, and one whose cut-scene is on screen is left alone; in either case the
// reference is cleared.
void EnemyCutsceneSkillHandler::DropPendingRequest() {
    // A request whose cut-scene never started leaves its skill as a finished use does.
    if (requestedSkill && requestedSkill->IsPlaying() && !requestedSkill->IsCutscenePlaying())
        requestedSkill->DropRequest();
    requestedSkill = nullptr;
}

void EnemyCutsceneSkillHandler::OnCutsceneSkillFinished(BaseCharacterController* character,
                                                        const CharacterList& targets) {
    // As with the flash skill, the handler is free again before listeners hear of the completion.
    ClearPendingSkill();
    if (auto* const enemy = dynamic_cast<EnemyWithCutsceneCharacterController*>(character)) {
        InvokeSkillCompleted(enemy);
        return;
    }
    ERROR_LOG.Error("EnemyCutsceneSkillHandler : OnCutsceneSkillFinished, enemyWithCutsceneCharacterController is "
                    "null.");
}

} // namespace pellinor
