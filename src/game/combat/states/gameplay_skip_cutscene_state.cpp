/*
 * Plays the shortened form of a skill cut-scene: on entry it triggers the pending skill, then
 * starts a timeline that drives the visuals through action texts. Each text goes through a chain
 * of handlers, which read the action results held by the character skill cutscene manager and pass
 * them to the visualizers, the stage, the characters or the camera. The end of the timeline, or a
 * failure on entry, leads back to Combat. Leaving restores the combat speed and clears the skill
 * results and the parent state's caches. The text for post-cutscene effects must come before the
 * one for the camera shake, which depends on a flag set there.
 */
#include "game/combat/states/gameplay_skip_cutscene_state.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_model_controller.h"
#include "game/combat/presentation/camera/camera_gameplay_controller.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/presentation/cutscenes/cutscene_transition_visualizer.h"
#include "game/combat/presentation/cutscenes/post_cutscene_visuals.h"
#include "game/combat/presentation/effects/base_character_vfx.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "game/combat/presentation/visualizers/combat_action_value_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/combat/skills/handlers/cutscene_skill_handlers.h"
#include "game/combat/skills/handlers/machina_point_handler.h"
#include "game/combat/skills/handlers/machina_skill_handler.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

// Keeps the order of first appearance and drops null, so callers can dereference the entries: A,
// B, A, null gives A, B. The search is linear.
void AddDistinct(CharacterList& list, const Ref<BaseCharacterController>& character) {
    if (character && std::find(list.begin(), list.end(), character) == list.end())
        list.push_back(character);
}

} // namespace

POCGameplaySkipCutsceneState::POCGameplaySkipCutsceneState(const GameplayStateParam& param)
    : BaseGameplayState(param, MakeOwned<POCGameplaySkipCutsceneStateEvents>(param.GameplayStateController)) {}

POCGameplaySkipCutsceneState::~POCGameplaySkipCutsceneState() = default;

void POCGameplaySkipCutsceneState::Initialize() {
    BaseGameplayState::Initialize();
    // The timeline's end and each failure path in this state ask for Combat, so no other target is
    // registered here.
    AddTransitionsTo({GameplayStateType::Combat});
}

// The order matters: collaborators are fetched and events subscribed first, then speeds are set,
// then the skill is triggered, and only then does the timeline play. Events raised by the trigger
// or by Play therefore already find their handlers connected.
void POCGameplaySkipCutsceneState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    skipCutsceneTimelineHandler = SharedContext::Get<POCSkipCutsceneTimelineHandler>();
    timeController = SharedContext::Get<TimeController>();
    characterSkillCutsceneManager = GameplayController->GetCharacterSkillCutsceneManager();
    // Each visualizer is optional. The handlers below test for it and still treat their text as
    // recognised when it is missing.
    if (GameplayStateController) {
        if (const auto& overlay = GameplayStateController->GetCutsceneTransitionVisualizer())
            cutsceneTransitionVisualizer = overlay.Get();
        if (const auto& screen = GameplayStateController->GetMainCombatVisualizer())
            mainCombatVisualizer = screen.Get();
    }
    const Ref<BaseGameplayingState> host = ParentState();
    if (host) {
        if (host->TotalDamageActionValueVisualizer())
            totalDamageActionValueVisualizer = host->TotalDamageActionValueVisualizer().Get();
        if (host->CharacterBarVisualizer())
            characterBarVisualizer = host->CharacterBarVisualizer().Get();
        if (host->CombatActionValueVisualizer())
            combatActionValueVisualizer = host->CombatActionValueVisualizer().Get();
    }
    if (const Ref<MachinaPointHandler> points = GameplayController->GetMachinaPointHandler())
        subscriptions.Add(points->EventMachinaPointUpdated, this, &POCGameplaySkipCutsceneState::OnMachinaPointUpdated);
    if (skipCutsceneTimelineHandler) {
        subscriptions.Add(skipCutsceneTimelineHandler->EventTimelinePlayed, this,
                          &POCGameplaySkipCutsceneState::OnTimelinePlayed);
        subscriptions.Add(skipCutsceneTimelineHandler->EventTimelineStopped, this,
                          &POCGameplaySkipCutsceneState::OnTimelineStopped);
        subscriptions.Add(skipCutsceneTimelineHandler->EventSkipCutsceneActionTriggered, this,
                          &POCGameplaySkipCutsceneState::OnSkipCutsceneActionTriggered);
    }

    if (timeController) {
        // Switched before the speed is read, so that the value handed to the transition, its
        // effects and the timeline is the one in force during the cut-scene.
        timeController->SetGameSpeed(GameSpeedEnum::Cutscene);
        speed = timeController->GetCurrentCombatSpeed(true);
    }
    // Set before the pending skill is triggered below, so that a death caused by that skill
    // already falls under the block.
    GameplayController->BlockCharactersDeadEvent();
    if (cutsceneTransitionVisualizer) {
        cutsceneTransitionVisualizer->SetTransitionSpeed(speed);
        cutsceneTransitionVisualizer->SetVfxSpeed(speed);
    }
    // Raised before the trigger and taken back in OnExitState.
    if (host)
        host->SetIsWaitForSkillCutscene(true);

    // On failure the process has already asked for Combat, so the timeline must not be started any
    // more.
    if (!TriggerPendingSkillProcess())
        return;
    // Asked only after the trigger, so that a Cross result produced by it is counted. The timeline
    // is told of it when it starts.
    const bool isHasCrossSkill = characterSkillCutsceneManager &&
                                 characterSkillCutsceneManager->HasSkillActionResult(CharacterSkillTypeEnum::Cross);
    if (skipCutsceneTimelineHandler)
        skipCutsceneTimelineHandler->Play(speed, isHasCrossSkill);
    else {
        // Without a timeline no stop event would ever arrive to end this state, so it leaves at
        // once.
        LogError("OnEnterState: No skip cut-scene timeline in GameplaySkipCutsceneState.");
        SetState(GameplayStateType::Combat);
    }
}

// Collects the handlers that may act, triggers those with a pending skill and notes the type of
// the first that succeeds. With Flash and Cross both pending and accepted, the list is Flash,
// Cross and the noted type is Flash; if Flash refuses and Cross succeeds, it is Cross. A false
// return means that the change to Combat has already been requested.
bool POCGameplaySkipCutsceneState::TriggerPendingSkillProcess() {
    pellinor::GameplayController& battle = *GameplayController;
    std::vector<BaseCutsceneSkillHandler*> candidates;
    // A pending Flash decides the case: Cross is considered only alongside it, and the enemy's
    // skill only when no Flash is pending.
    if (battle.GetFlashSkillHandler() && battle.GetFlashSkillHandler()->IsSkillPending()) {
        candidates.push_back(battle.GetFlashSkillHandler().Get());
        if (battle.GetCrossSkillHandler())
            candidates.push_back(battle.GetCrossSkillHandler().Get());
    } else if (battle.GetEnemyCutsceneSkillHandler()) {
        candidates.push_back(battle.GetEnemyCutsceneSkillHandler().Get());
    }
    std::vector<Shared<PendingSkillModel>> triggered;
    for (BaseCutsceneSkillHandler* handler : candidates) {
        if (!handler->IsSkillPending())
            continue;
        // Held before the trigger, so that the model is still at hand afterwards whatever the
        // handler does with its own pending skill.
        Shared<PendingSkillModel> noted = handler->GetPendingSkillModel();
        // A refused skill is cleared, so it does not stay pending after this state.
        if (handler->TriggerPendingSkill())
            triggered.push_back(std::move(noted));
        else
            handler->ClearPendingSkill();
    }
    if (triggered.empty()) {
        LogError("TriggerPendingSkillProcess: No triggered skill in GameplaySkipCutsceneState.");
        SetState(GameplayStateType::Combat);
        return false;
    }
    const Shared<PendingSkillModel>& first = triggered.front();
    // The handlers for cut-in and highlights choose by this type, so a triggered skill without a
    // model or type counts as a failure too.
    if (!first || !first->SkillType) {
        LogError("TriggerPendingSkillProcess: Triggered skill or its skill type in GameplaySkipCutsceneState is null.");
        SetState(GameplayStateType::Combat);
        return false;
    }
    firstTriggeredSkillType = first->SkillType;
    return true;
}

void POCGameplaySkipCutsceneState::UpdateLogic(float deltaTime) {
    BaseGameplayState::UpdateLogic(deltaTime);
    if (!timeController)
        return;
    // Action values and indicators run on combat time rather than raw frame time, so they keep
    // pace with the cut-scene speed. Without a time controller both stand still.
    const float combatDelta = timeController->GetCurrentCombatSpeedDeltaTime(deltaTime);
    if (combatActionValueVisualizer)
        combatActionValueVisualizer->UpdateLogic(combatDelta);
    GameplayController->UpdateIndicators(combatDelta);
}

// Keeps the machina display current while the cut-scene runs. Since the subscription precedes the
// trigger, points changed by the skill itself arrive here as well.
void POCGameplaySkipCutsceneState::OnMachinaPointUpdated(int points) {
    const Ref<MachinaSkillHandler> machina = GameplayController->GetMachinaSkillHandler();
    if (mainCombatVisualizer && machina)
        mainCombatVisualizer->UpdateMachinaSkill(points, machina->GetAllMachinaSkillStatusModels());
}

// The regular way out; the clean-up is left to OnExitState.
void POCGameplaySkipCutsceneState::OnTimelineStopped() {
    SetState(GameplayStateType::Combat);
}

// The chain stops at the first handler that returns true, which means the text was recognised, not
// that anything was shown. A camera shake text passes eight handlers that return false before the
// ninth takes it. If two groups shared a text, only the earlier one would act.
void POCGameplaySkipCutsceneState::OnSkipCutsceneActionTriggered(const std::string& action) {
    // Each group acts on its own texts alone; a text that none knows is ignored.
    (void)(HandleSkillCutin(action) || HandleCombatPanel(action) || HandleDamageTotal(action) ||
           HandleDamageNumber(action) || HandleCombatVFX(action) || HandlePostCutsceneVFX(action) ||
           HandleUserCharacterHighlight(action) || HandleTargetCharacterHighlight(action) || HandleCameraShake(action));
}

bool POCGameplaySkipCutsceneState::HandleSkillCutin(std::string_view action) {
    using Cutin = TimelineAction::SkillCutin;
    const bool isFlash = action == Cutin::SHOW_FLASH;
    const bool isCross = action == Cutin::SHOW_CROSS;
    const bool isHide = action == Cutin::HIDE;
    if (!isFlash && !isCross && !isHide)
        return false;
    if (!cutsceneTransitionVisualizer)
        return true;
    if (firstTriggeredSkillType != CharacterSkillTypeEnum::Flash) {
        // An enemy's or a machina's cut-scene has no character cut-in.
        if (!isHide)
            cutsceneTransitionVisualizer->PlayDefaultCutsceneTransition();
        return true;
    }
    if (isHide) {
        cutsceneTransitionVisualizer->HideSkillCutinTransition({});
        return true;
    }
    const CharacterSkillTypeEnum type = isFlash ? CharacterSkillTypeEnum::Flash : CharacterSkillTypeEnum::Cross;
    // This check guards the dereference of the result below. A Cross cut-in without a Cross result
    // is skipped but still counts as handled.
    if (!characterSkillCutsceneManager || !characterSkillCutsceneManager->HasSkillActionResult(type))
        return true;
    const auto result = characterSkillCutsceneManager->GetCutsceneSkillActionResultModel(type);
    cutsceneTransitionVisualizer->PlaySkillCutinTransition(result->CharacterController.Get(), result->SkillData,
                                                           nullptr);
    return true;
}

bool POCGameplaySkipCutsceneState::HandleCombatPanel(std::string_view action) {
    using Panel = TimelineAction::CombatPanel;
    if (action != Panel::SHOW && action != Panel::HIDE)
        return false;
    if (mainCombatVisualizer) {
        if (action == Panel::SHOW)
            mainCombatVisualizer->ShowUIComponents();
        else
            mainCombatVisualizer->HideUIComponents();
    }
    return true;
}

// Flattens the results grouped by owner into one list without nulls, so callers can dereference
// each entry. With the flag set, only results that the owner itself caused remain: if A's group
// holds one result by A and one by B, true gives the first alone and false gives both. Without a
// manager the list is empty.
ActionResultList POCGameplaySkipCutsceneState::AllOwnedResults(bool isOwnerResultsOnly) const {
    ActionResultList results;
    if (!characterSkillCutsceneManager)
        return results;
    for (const auto& [owner, list] : characterSkillCutsceneManager->GetAllSkillActionResultsByOwner(true))
        for (const Shared<SkillActionResultModel>& result : list)
            if (result && (!isOwnerResultsOnly || result->AcionUserUId == owner))
                results.push_back(result);
    return results;
}

bool POCGameplaySkipCutsceneState::HandleDamageTotal(std::string_view action) {
    using Total = TimelineAction::DamageTotal;
    if (action != Total::SHOW && action != Total::HIDE)
        return false;
    if (!totalDamageActionValueVisualizer)
        return true;
    if (action == Total::SHOW) {
        // Cleared first, so that a total shown earlier does not run into this one. The new total
        // covers the results of all users, not just the owners' own.
        totalDamageActionValueVisualizer->ResetTotalDamageValue();
        totalDamageActionValueVisualizer->DisplayTotalDamageValue(AllOwnedResults(false), false);
    } else {
        totalDamageActionValueVisualizer->HideTotalDamageValuePanel();
    }
    return true;
}

bool POCGameplaySkipCutsceneState::HandleDamageNumber(std::string_view action) {
    if (action != TimelineAction::DamageNumber::SHOW)
        return false;
    // The numbers belong to the parent state, which holds the cached actions; OnExitState clears
    // those caches.
    if (const Ref<BaseGameplayingState> host = ParentState())
        host->TriggerAllPostCutsceneCharacterVisualActions();
    return true;
}

bool POCGameplaySkipCutsceneState::HandleCombatVFX(std::string_view action) {
    using Vfx = TimelineAction::CombatVFX;
    if (action != Vfx::SHOW && action != Vfx::HIDE)
        return false;
    if (const Ref<StageManager>& stage = GameplayController->GetStageManager()) {
        if (action == Vfx::SHOW)
            stage->EnableCharactersVfx();
        else
            stage->DisableCharactersVfx();
    }
    return true;
}

// Sorts the targets of the owners' own results into healed and damaged, plays the heal effect on
// the healed ones and remembers whether any damaged ones remain for the camera shake.
bool POCGameplaySkipCutsceneState::HandlePostCutsceneVFX(std::string_view action) {
    if (action != TimelineAction::PostCutsceneVFX::SHOW)
        return false;
    const ActionResultList results = AllOwnedResults(true);
    CharacterList healTargets;
    for (const Shared<SkillActionResultModel>& result : results)
        if (dynamic_cast<const BaseHealActionResultModel*>(result.Get()))
            AddDistinct(healTargets, result->Target);
    // Needs the finished heal list, because a character both healed and hit counts as healed only.
    // With a heal on A and damage on A and B, the damage list is B and the flag is true; with
    // damage on A alone it stays empty and the camera will not shake.
    CharacterList damageTargets;
    for (const Shared<SkillActionResultModel>& result : results)
        if (dynamic_cast<const BaseSingleTargetDamageResultModel*>(result.Get()) &&
            std::find(healTargets.begin(), healTargets.end(), result->Target) == healTargets.end())
            AddDistinct(damageTargets, result->Target);
    hasPostCutsceneDamageVFXTargets = !damageTargets.empty();

    // Falls back to normal pace when there is no time controller.
    const float combatSpeed = timeController ? timeController->GetCurrentCombatSpeed(true) : 1.0f;
    for (const Ref<BaseCharacterController>& target : healTargets) {
        const Ref<CharacterVFXController> effects = target->VFXController();
        if (!effects || !effects->GetHealVFX())
            continue;
        effects->GetHealVFX()->SetRendererActiveStatus(true);
        effects->GetHealVFX()->SetSpeed(combatSpeed);
        effects->GetHealVFX()->PlayAllIndices();
    }
    if (cutsceneTransitionVisualizer)
        cutsceneTransitionVisualizer->SetVfxSpeed(combatSpeed);
    return true;
}

// Only hides the indicator; the callers replace or clear the remembered character themselves.
void POCGameplaySkipCutsceneState::ResetHighlightedUserIndicator() {
    if (highlightedUserCharacter && highlightedUserCharacter->ModelController())
        highlightedUserCharacter->ModelController()->SetIndicatorAmount(SKILL_USER_CHARACTER_INDICATOR_HIDE_VALUE);
}

// The previous user's indicator is hidden first, so this state marks one user at a time. If A is
// marked for Flash and B used Cross, the Cross text unmarks A and marks B; without a Cross result
// A is unmarked and nobody follows.
void POCGameplaySkipCutsceneState::HighlightUser(CharacterSkillTypeEnum skillType) {
    ResetHighlightedUserIndicator();
    highlightedUserCharacter = nullptr;
    if (!characterSkillCutsceneManager || !characterSkillCutsceneManager->HasSkillActionResult(skillType))
        return;
    highlightedUserCharacter =
        characterSkillCutsceneManager->GetCutsceneSkillActionResultModel(skillType)->CharacterController;
    if (!highlightedUserCharacter)
        return;
    if (highlightedUserCharacter->ModelController())
        highlightedUserCharacter->ModelController()->SetIndicatorAmount(SKILL_USER_CHARACTER_INDICATOR_SHOW_VALUE);
    if (cutsceneTransitionVisualizer)
        cutsceneTransitionVisualizer->PlaySkillUserCharacterVFX(highlightedUserCharacter.Get());
}

bool POCGameplaySkipCutsceneState::HandleUserCharacterHighlight(std::string_view action) {
    using User = TimelineAction::UserCharacterHighlight;
    // Uses the noted type instead of a fixed Flash, so the same text also marks the user of an
    // enemy's skill.
    if (action == User::SHOW_FLASH)
        HighlightUser(firstTriggeredSkillType);
    else if (action == User::SHOW_CROSS)
        HighlightUser(CharacterSkillTypeEnum::Cross);
    else if (action == User::HIDE) {
        ResetHighlightedUserIndicator();
        highlightedUserCharacter = nullptr;
    } else
        return false;
    return true;
}

// Darkens all characters first and then gives the targets their normal material back; the reverse
// order would darken the targets too. Each call starts afresh, so a new set replaces the former
// one, and an empty set leaves everyone dark.
void POCGameplaySkipCutsceneState::HighlightTargets(const CharacterList& targets) {
    if (characterBarVisualizer)
        characterBarVisualizer->EnableBlackMasks();
    GameplayController->TriggerTargetHighlightEnable();
    GameplayController->ChangeAllCharacterMaterialToBlack();
    for (const Ref<BaseCharacterController>& target : targets)
        if (target && target->ModelController())
            target->ModelController()->SetMaterialToNormal();
}

bool POCGameplaySkipCutsceneState::HandleTargetCharacterHighlight(std::string_view action) {
    using Target = TimelineAction::TargetCharacterHighlight;
    if (action == Target::SHOW_FLASH || action == Target::SHOW_CROSS) {
        const CharacterSkillTypeEnum type =
            action == Target::SHOW_FLASH ? firstTriggeredSkillType : CharacterSkillTypeEnum::Cross;
        CharacterList targets;
        if (characterSkillCutsceneManager && characterSkillCutsceneManager->HasSkillActionResult(type))
            targets = characterSkillCutsceneManager->GetCutsceneSkillActionResultModel(type)->MainSkillTargets;
        HighlightTargets(targets);
    } else if (action == Target::SHOW_RESULT) {
        // One character can be the target of several results, for instance of both Flash and
        // Cross, so the list is made distinct.
        CharacterList targets;
        for (const Shared<SkillActionResultModel>& result : AllOwnedResults(false))
            AddDistinct(targets, result->Target);
        HighlightTargets(targets);
    } else if (action == Target::HIDE) {
        // Takes back the three changes made by HighlightTargets: the bar masks, the highlight and
        // the black material.
        if (characterBarVisualizer)
            characterBarVisualizer->DisableBlackMasks();
        GameplayController->TriggerTargetHighlightDisable();
        GameplayController->ChangeAllCharacterMaterialToNormal();
    } else {
        return false;
    }
    return true;
}

bool POCGameplaySkipCutsceneState::HandleCameraShake(std::string_view action) {
    if (action != TimelineAction::CameraShake::SHAKE)
        return false;
    // The flag comes from HandlePostCutsceneVFX, so a shake text that arrives before that step, or
    // after a skill that only heals, moves nothing.
    if (hasPostCutsceneDamageVFXTargets && GameplayController->GetCameraGameplayController())
        GameplayController->GetCameraGameplayController()->ShakeCurrentCamera();
    return true;
}

// Undoes what entry set up. The speed, the results and the parent state are dealt with first,
// while the references they need are still held.
void POCGameplaySkipCutsceneState::OnExitState() {
    if (timeController)
        timeController->SetGameSpeed(GameSpeedEnum::Combat);
    if (characterSkillCutsceneManager)
        characterSkillCutsceneManager->ClearSkillCutscene();
    if (const Ref<BaseGameplayingState> host = ParentState()) {
        host->SetIsWaitForSkillCutscene(false);
        host->ClearPostCutsceneActionCaches();
    }
    // Disconnected before the references are dropped, so that no timeline or machina event reaches
    // a state that is already emptied.
    subscriptions.Clear();
    skipCutsceneTimelineHandler = nullptr;
    timeController = nullptr;
    characterSkillCutsceneManager = nullptr;
    cutsceneTransitionVisualizer = nullptr;
    mainCombatVisualizer = nullptr;
    totalDamageActionValueVisualizer = nullptr;
    characterBarVisualizer = nullptr;
    combatActionValueVisualizer = nullptr;
    // Reset so that the next entry does not start with the skill type, marked user or shake flag
    // of this cut-scene.
    firstTriggeredSkillType = CharacterSkillTypeEnum();
    highlightedUserCharacter = nullptr;
    hasPostCutsceneDamageVFXTargets = false;
    speed = 0;
    // The base class leaves last, mirroring OnEnterState, where it enters first.
    BaseGameplayState::OnExitState();
}

} // namespace pellinor
