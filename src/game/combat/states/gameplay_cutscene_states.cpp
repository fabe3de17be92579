/*
 * Carries a pending cut-scene skill from the moment it interrupts combat until combat resumes, as
 * states run in turn: the first triggers the skill and shows its cut-in, the second plays the
 * timelines, the third shows the results on the battlefield. When the cut-scene is not to be
 * played, the first state goes straight to the third. The states pass nothing to each other
 * directly; what links them is the action results kept by the cut-scene manager, which must last
 * until the third state exits. Work that takes time runs in routines, and OnExitState stops them
 * before clearing the references they use. Game speed goes to Cutscene on the way in and back to
 * Combat just before combat is entered again.
 */
#include "game/combat/states/gameplay_cutscene_states.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_model_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/presentation/camera/boss_combat_handler.h"
#include "game/combat/presentation/camera/camera_gameplay_controller.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/presentation/cutscenes/cutscene_loader.h"
#include "game/combat/presentation/cutscenes/cutscene_transition_visualizer.h"
#include "game/combat/presentation/effects/base_character_vfx.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "game/combat/presentation/visualizers/combat_action_value_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/combat/skills/cross_skill_controller.h"
#include "game/combat/skills/handlers/cutscene_skill_handlers.h"
#include "game/combat/skills/handlers/machina_point_handler.h"
#include "game/combat/skills/handlers/machina_skill_handler.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/shared_context.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/mixer_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/story/timeline_player.h"

namespace pellinor {

namespace {

constexpr std::string_view FLASH_CUTIN_SFX = SoundConfigKeys::SFX::Combat::FLASH_SKILL_CUT_IN_SFX_SOUND_ID;
constexpr std::string_view FLASH_SKIP_CUTIN_SFX = SoundConfigKeys::SFX::Combat::SKIP_FLASH_SKILL_CUT_IN_SFX_SOUND_ID;
constexpr std::string_view CROSS_SKIP_CUTIN_SFX = SoundConfigKeys::SFX::Combat::SKIP_CROSS_SKILL_CUT_IN_SFX_SOUND_ID;
constexpr std::string_view CROSS_CUTIN_SFX = SoundConfigKeys::SFX::Combat::CROSS_SKILL_CUT_IN_SFX_SOUND_ID;
constexpr std::string_view ATTACK_HIT_SFX = SoundConfigKeys::SFX::Combat::CUTSCENE_SKILL_HIT_DAMAGE_SFX_SOUND_ID;
constexpr std::string_view SUPPORT_HIT_SFX = SoundConfigKeys::SFX::Combat::CUTSCENE_SKILL_HIT_SUPPORT_SFX_SOUND_ID;
constexpr std::string_view BUFF_SFX = SoundConfigKeys::SFX::Combat::GENERIC_GAMEPLAY_GAIN_BUFF_SOUND_ID;
constexpr std::string_view DEBUFF_SFX = SoundConfigKeys::SFX::Combat::GENERIC_GAMEPLAY_GAIN_DEBUFF_SOUND_ID;

// Gives null when the machine is null or has no visualizer, so callers need no test of the
// machine, only of the result.
Ref<CutsceneTransitionVisualizer> TransitionVisualizerOf(const GameplayStateController* machine) {
    return machine && machine->GetCutsceneTransitionVisualizer() ? machine->GetCutsceneTransitionVisualizer().Get()
                                                                 : nullptr;
}

// The pointer is not owned. Callers fetch it again at each use instead of keeping it across a
// wait.
MainCombatVisualizer* MainCombatOf(const GameplayStateController* machine) {
    return machine && machine->GetMainCombatVisualizer() ? machine->GetMainCombatVisualizer().Get() : nullptr;
}

// Filter for GetFirstSkillTypeWithAvailableResult. A cross skill follows a flash skill, so with
// results for both Flash and Cross the flash skill has to be the one that is picked.
bool IsNotCross(CharacterSkillTypeEnum type) {
    return type != CharacterSkillTypeEnum::Cross;
}

/// Black masks on every bar, everyone darkened, and the targets in their own colours again.
void HighlightCharacters(GameplayController& battle, GameplayCharacterBarVisualizer* bars,
                         const CharacterList& targets) {
    // Without bars only the masks are left out; the characters are darkened all the same.
    if (bars)
        bars->EnableBlackMasks();
    battle.TriggerTargetHighlightEnable();
    // This darkens the targets too, so it has to come before the loop. The other way round, the
    // targets would turn black again with everyone else.
    battle.ChangeAllCharacterMaterialToBlack();
    for (const Ref<BaseCharacterController>& target : targets)
        if (target && target->ModelController())
            target->ModelController()->SetMaterialToNormal();
}

} // namespace

// -- Pre-cut-scene --------------------------------------------------------------------------------------------------

GameplayPreCutsceneState::GameplayPreCutsceneState(const GameplayStateParam& param)
    : BaseGameplayState(param, MakeOwned<GameplayPreCutsceneStateEvents>(param.GameplayStateController)) {}

GameplayPreCutsceneState::~GameplayPreCutsceneState() = default;

void GameplayPreCutsceneState::Initialize() {
    BaseGameplayState::Initialize();
    // PostCutscene is for a cut-scene that is not played, Combat for the case where no skill could
    // be triggered.
    AddTransitionsTo({GameplayStateType::Cutscene, GameplayStateType::PostCutscene, GameplayStateType::Combat});
}

void GameplayPreCutsceneState::Dispose() {
    BaseGameplayState::Dispose();
}

// These are the sounds PlayCharacterSkillCutinRoutine chooses from, one for each cut-in.
Set<std::string> GameplayPreCutsceneState::UseSFXs() const {
    return {std::string(FLASH_CUTIN_SFX), std::string(FLASH_SKIP_CUTIN_SFX), std::string(CROSS_SKIP_CUTIN_SFX)};
}

// Hides the combat screen, sets the cut-scene speed and leaves the rest to
// TriggerPendingSkillRoutine, which decides where to go next. The references taken here are valid
// only until OnExitState clears them.
void GameplayPreCutsceneState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    timeController = SharedContext::Get<TimeController>();
    cutsceneManager = GameplayController->GetCharacterSkillCutsceneManager();
    cutsceneTransitionVisualizer = TransitionVisualizerOf(GameplayStateController.Get());
    const Ref<BaseGameplayingState> host = ParentState();
    if (MainCombatVisualizer* mainCombat = MainCombatOf(GameplayStateController.Get()))
        mainCombat->HideUIComponents();
    if (host && host->CombatActionValueVisualizer()) {
        host->CombatActionValueVisualizer()->HideUIComponents();
        host->CombatActionValueVisualizer()->Clear();
    }
    if (const Ref<StageManager>& stage = GameplayController->GetStageManager())
        stage->DisableCharactersVfx();
    if (timeController)
        timeController->SetGameSpeed(GameSpeedEnum::Cutscene);
    // Done before the routine triggers the skill, so that a death the skill causes is not
    // announced while its cut-scene is still to come.
    GameplayController->BlockCharactersDeadEvent();
    // Subscribed before the skill is triggered, so that a change of points made during the trigger
    // is not missed.
    if (const Ref<MachinaPointHandler> points = GameplayController->GetMachinaPointHandler())
        subscriptions.Add(points->EventMachinaPointUpdated, this, &GameplayPreCutsceneState::OnMachinaPointUpdated);
    if (host)
        host->SetIsWaitForSkillCutscene(true);
    // Started last, because the routine uses the references set above and may leave the state at
    // its first check.
    triggerPendingSkillRoutine.Restart(TriggerPendingSkillRoutine());
}

// Triggers what is pending, shows the cut-ins, then goes to Cutscene or PostCutscene depending on
// what ShouldPlayCutscene says for the first triggered skill. If nothing was triggered, or that
// skill has no type, it goes back to combat.
Routine GameplayPreCutsceneState::TriggerPendingSkillRoutine() {
    pellinor::GameplayController& battle = *GameplayController;
    std::vector<BaseCutsceneSkillHandler*> candidates;
    // A cross skill is considered only together with a pending flash skill, and after it, so that
    // a triggered flash skill is the front entry and sets the skill type for the sequence. An
    // enemy skill gets its turn only when no flash skill is pending.
    if (battle.GetFlashSkillHandler() && battle.GetFlashSkillHandler()->IsSkillPending()) {
        candidates.push_back(battle.GetFlashSkillHandler().Get());
        if (battle.GetCrossSkillHandler())
            candidates.push_back(battle.GetCrossSkillHandler().Get());
    } else if (battle.GetEnemyCutsceneSkillHandler()) {
        candidates.push_back(battle.GetEnemyCutsceneSkillHandler().Get());
    }
    std::vector<TriggeredSkill> triggered;
    for (BaseCutsceneSkillHandler* handler : candidates) {
        if (!handler->IsSkillPending())
            continue;
        // Noted before the trigger, so the list does not depend on what the handler still holds
        // afterwards.
        TriggeredSkill noted{handler->GetPendingSkillModel(), handler->CutscenePlayMode()};
        // A skill that cannot be triggered is dropped. Left pending, it would still be waiting
        // after the return to combat.
        if (handler->TriggerPendingSkill())
            triggered.push_back(std::move(noted));
        else
            handler->ClearPendingSkill();
    }
    if (triggered.empty()) {
        LogError("TriggerPendingSkillRoutine: No triggered skill in PreCutsceneState.");
        // GoToCombat returns nothing; this form calls it and then ends the routine.
        co_return GoToCombat();
    }
    const Shared<PendingSkillModel> first = triggered.front().first;
    if (!first || !first->SkillType || !cutsceneManager) {
        LogError("TriggerPendingSkillRoutine: Triggered skill or its skill type in PreCutsceneState is null.");
        co_return GoToCombat();
    }
    const CharacterSkillTypeEnum skillType = first->SkillType;
    // Asked once for the whole routine, so that the hiding of the bars, the setup, the style of
    // the cut-in and the next state all agree.
    const bool isPlayCutscene = cutsceneManager->ShouldPlayCutscene(skillType);
    if (isPlayCutscene) {
        // The bars go only when a timeline is to play. Otherwise they stay on the battlefield,
        // where the cut-in puts black masks on them.
        if (const Ref<BaseGameplayingState> host = ParentState(); host && host->CharacterBarVisualizer())
            host->CharacterBarVisualizer()->HideUIComponents();
        // Begun before the cut-ins so that the setup runs while they are shown;
        // WaitForSetupRoutine below then waits only for what is left of it.
        cutsceneManager->SetupSkillCutscene(skillType);
    }
    // The cut-ins play one after another. A cross skill's turn ends at once: its user either
    // shares the flash cut-in, when the cut-scene is skipped, or gets a cut-in near the end of the
    // flash timeline, in GameplayCutsceneState.
    for (const TriggeredSkill& skill : triggered)
        co_await PlaySkillCutinRoutine(skill.first, isPlayCutscene);
    if (isPlayCutscene) {
        if (cutsceneManager)
            co_await cutsceneManager->WaitForSetupRoutine(skillType);
        // Set before SetState, because OnExitState reads it to decide whether the masks and the
        // highlight stay.
        nextStateTypeIndex = GameplayStateType::Cutscene;
        SetState(GameplayStateType::Cutscene);
    } else {
        nextStateTypeIndex = GameplayStateType::PostCutscene;
        SetState(GameplayStateType::PostCutscene);
    }
}

// The combat screen is hidden during this state, so this keeps its machina panel right for when it
// is shown again. Without a screen or a machina handler the update is dropped.
void GameplayPreCutsceneState::OnMachinaPointUpdated(int points) {
    MainCombatVisualizer* mainCombat = MainCombatOf(GameplayStateController.Get());
    const Ref<MachinaSkillHandler> machina = GameplayController->GetMachinaSkillHandler();
    if (mainCombat && machina)
        mainCombat->UpdateMachinaSkill(points, machina->GetAllMachinaSkillStatusModels());
}

// The way out when there is nothing to show. On the normal path GameplayPostCutsceneState brings
// back the screen and the combat speed and clears the results; that state is not reached from
// here, so all of it is done here.
void GameplayPreCutsceneState::GoToCombat() {
    if (MainCombatVisualizer* mainCombat = MainCombatOf(GameplayStateController.Get()))
        mainCombat->ShowUIComponents();
    if (timeController)
        timeController->SetGameSpeed(GameSpeedEnum::Combat);
    if (cutsceneManager)
        cutsceneManager->ClearSkillCutscene();
    SetState(GameplayStateType::Combat);
}

// Chooses the cut-in by skill type: Flash and CombatWithCutscene show their user, Ultimate plays
// the default transition, Cross shows nothing, and other types are logged. The model is taken by
// value, so the routine keeps its own share of it across the waits.
Routine GameplayPreCutsceneState::PlaySkillCutinRoutine(Shared<PendingSkillModel> pendingSkill, bool isPlayCutscene) {
    if (!pendingSkill || !pendingSkill->SkillType)
        co_return;
    if (cutsceneTransitionVisualizer && timeController) {
        // Read again for each cut-in, so that the animation keeps pace with the combat speed in
        // force when it starts.
        const float speed = timeController->GetCurrentCombatSpeed(true);
        cutsceneTransitionVisualizer->SetTransitionSpeed(speed);
        cutsceneTransitionVisualizer->SetVfxSpeed(speed);
    }
    const CharacterSkillTypeEnum type = pendingSkill->SkillType;
    if (type == CharacterSkillTypeEnum::Flash || type == CharacterSkillTypeEnum::CombatWithCutscene) {
        const Ref<ISkillUser> user = pendingSkill->PendingSkillUser;
        // The last argument is isSkip, the opposite of isPlayCutscene. A missing user is passed on
        // as null, which ends the inner routine without a cut-in.
        co_await PlayCharacterSkillCutinRoutine(user ? user->GetCharacterController() : nullptr, type, !isPlayCutscene);
    } else if (type == CharacterSkillTypeEnum::Ultimate) {
        if (cutsceneTransitionVisualizer) {
            cutsceneTransitionVisualizer->PlayDefaultCutsceneTransition();
            co_await cutsceneTransitionVisualizer->WaitTransitionFinishRoutine();
        }
    } else if (type != CharacterSkillTypeEnum::Cross) {
        LogError(fmt::format("{}: Skill type <{}> is invalid.", "PlaySkillCutinRoutine", type.Value()));
    }
}

// Shows the cut-in, marks the skill user, darkens everyone but the targets, holds for
// SKILL_CUTIN_SHOW_DURATION and hides the cut-in again. It needs a filled action result for the
// skill type, so it runs after the trigger; without one it logs and shows nothing.
Routine GameplayPreCutsceneState::PlayCharacterSkillCutinRoutine(Ref<BaseCharacterController> skillUser,
                                                                 CharacterSkillTypeEnum skillType, bool isSkip) {
    if (!skillUser || !cutsceneManager)
        co_return;
    const Shared<CutsceneSkillActionResultModel> result = cutsceneManager->GetCutsceneSkillActionResultModel(skillType);
    if (!result || !result->IsFilled()) {
        LogError(fmt::format("{}: Skill result of skill type <{}> can't be null.", "PlayCharacterSkillCutinRoutine",
                             skillType.Value()));
        co_return;
    }
    // A copy, because the cross skill's targets may be added below and the shared result must stay
    // as it is.
    CharacterList targets = result->MainSkillTargets;
    Ref<BaseCharacterController> crossSkillUser;
    // Only a skipped cut-scene joins the two skills in one cut-in, since no timeline follows in
    // which the cross skill could have its own. A character hit by both is listed twice: flash
    // targets A and B with cross targets B and C give A, B, B, C, and highlighting B twice changes
    // nothing.
    if (isSkip && skillType == CharacterSkillTypeEnum::Flash &&
        cutsceneManager->HasSkillActionResult(CharacterSkillTypeEnum::Cross)) {
        const Shared<CutsceneSkillActionResultModel> cross =
            cutsceneManager->GetCutsceneSkillActionResultModel(CharacterSkillTypeEnum::Cross);
        crossSkillUser = cross->CharacterController;
        targets.insert(targets.end(), cross->MainSkillTargets.begin(), cross->MainSkillTargets.end());
    }
    if (cutsceneTransitionVisualizer) {
        cutsceneTransitionVisualizer->PlaySkillCutinTransition(skillUser.Get(), result->SkillData,
                                                               crossSkillUser.Get());
        cutsceneTransitionVisualizer->PlaySkillUserCharacterVFX(skillUser.Get());
    }
    // A skipped cut-scene plays the skip sound of its kind; a played one the cut-in sound.
    PlaySFX(std::string(isSkip ? (crossSkillUser ? CROSS_SKIP_CUTIN_SFX : FLASH_SKIP_CUTIN_SFX) : FLASH_CUTIN_SFX));
    if (result->SkillData && !result->SkillData->CutinVOId.empty() && cutsceneManager->GetCutsceneSoundManager())
        cutsceneManager->GetCutsceneSoundManager()->PlayVOCutin(result->SkillData->CutinVOId);

    // Kept in a field and not in a local, so that OnExitState can switch the indicator off if the
    // state is left during one of the waits below.
    skipCutsceneGameplayCharacterController = result->CharacterController;
    // The running indicators are stopped first, so that the skill user's is the one left showing.
    GameplayController->StopAllCharactersDamageIndicator();
    if (skipCutsceneGameplayCharacterController && skipCutsceneGameplayCharacterController->ModelController())
        skipCutsceneGameplayCharacterController->ModelController()->SetIndicatorAmount(
            SKILL_USER_CHARACTER_INDICATOR_SHOW_VALUE);
    const Ref<BaseGameplayingState> host = ParentState();
    HighlightCharacters(*GameplayController, host ? host->CharacterBarVisualizer().Get() : nullptr, targets);

    // The hold is converted by the time controller to suit the current combat speed; without a
    // controller the plain duration is used.
    co_await WaitSeconds(timeController ? timeController->GetCurrentCombatWaitingTime(SKILL_CUTIN_SHOW_DURATION)
                                        : SKILL_CUTIN_SHOW_DURATION);
    // A skipped cut-scene does not wait for the hide, whose answer may then come after this routine has ended.
    const auto isHidden = std::make_shared<bool>(false);
    // The callback shares ownership of the flag, so an answer that comes late still writes to
    // memory that exists. Without a visualizer no answer would come, so the flag is set at once;
    // otherwise the wait below would not end.
    if (cutsceneTransitionVisualizer)
        cutsceneTransitionVisualizer->HideSkillCutinTransition(Bind(this, [isHidden] { *isHidden = true; }));
    else
        *isHidden = true;
    // When the cut-scene is played, the cut-in has to be gone before the timeline takes over the
    // screen.
    if (!isSkip)
        co_await WaitUntil([isHidden] { return *isHidden; });
    if (skipCutsceneGameplayCharacterController && skipCutsceneGameplayCharacterController->ModelController())
        skipCutsceneGameplayCharacterController->ModelController()->SetIndicatorAmount(
            SKILL_USER_CHARACTER_INDICATOR_HIDE_VALUE);
}

// The state can be left while the routine is in any of its waits, so this undoes what the routine
// may have left switched on as well as what OnEnterState changed.
void GameplayPreCutsceneState::OnExitState() {
    const Ref<BaseGameplayingState> host = ParentState();
    if (host && host->CombatActionValueVisualizer())
        host->CombatActionValueVisualizer()->ShowUIComponents();
    if (GameplayController && GameplayController->GetStageManager())
        GameplayController->GetStageManager()->EnableCharactersVfx();
    if (host)
        host->SetIsWaitForSkillCutscene(false);
    subscriptions.Clear();
    // On the way to PostCutscene the masks and the highlight stay, because that state shows its
    // results on the same darkened field and removes them itself. For Cutscene they go. GoToCombat
    // leaves this value empty, which also differs from PostCutscene, so they go then too.
    if (nextStateTypeIndex != GameplayStateType::PostCutscene) {
        if (host && host->CharacterBarVisualizer())
            host->CharacterBarVisualizer()->DisableBlackMasks();
        if (GameplayController)
            GameplayController->TriggerTargetHighlightDisable();
    }
    if (skipCutsceneGameplayCharacterController && skipCutsceneGameplayCharacterController->ModelController())
        skipCutsceneGameplayCharacterController->ModelController()->SetIndicatorAmount(
            SKILL_USER_CHARACTER_INDICATOR_HIDE_VALUE);
    skipCutsceneGameplayCharacterController = nullptr;
    // Stopped before the references it uses are cleared.
    triggerPendingSkillRoutine.Stop();
    timeController = nullptr;
    cutsceneTransitionVisualizer = nullptr;
    cutsceneManager = nullptr;
    nextStateTypeIndex.reset();
    BaseGameplayState::OnExitState();
}

// -- Cut-scene ------------------------------------------------------------------------------------------------------

GameplayCutsceneState::GameplayCutsceneState(const GameplayStateParam& param)
    : BaseGameplayState(param, MakeOwned<GameplayCutsceneStateEvents>(param.GameplayStateController)) {}

GameplayCutsceneState::~GameplayCutsceneState() = default;

void GameplayCutsceneState::Initialize() {
    BaseGameplayState::Initialize();
    // Even a timeline that fails to start leads to PostCutscene, so the results are still shown
    // and cleared there.
    AddTransitionsTo({GameplayStateType::PostCutscene});
    // Fetched once and kept until Dispose, unlike the references that OnEnterState takes and
    // OnExitState drops.
    timeController = SharedContext::Get<TimeController>();
    soundManager = SharedContext::Get<MixerSoundManager>();
}

void GameplayCutsceneState::Dispose() {
    timeController = nullptr;
    soundManager = nullptr;
    BaseGameplayState::Dispose();
}

// Subscribes, looks up which skill to show and starts its timeline. If there is also a cross skill
// result, loading that cut-scene and timing its cut-in run alongside the first timeline.
void GameplayCutsceneState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    gameplayEventServiceModule = GameEvents::TryGetModule(EVENT_MODULE_ID);
    if (!gameplayEventServiceModule)
        LogError(fmt::format("{}| {}: Event module {} doesn't exist.", ClassName(), "OnEnterState", EVENT_MODULE_ID));
    cutsceneManager = GameplayController->GetCharacterSkillCutsceneManager();
    cutsceneTransitionVisualizer = TransitionVisualizerOf(GameplayStateController.Get());
    const Ref<BaseGameplayingState> host = ParentState();

    // The listeners are in place before PlayCutscene is called, so that nothing the timeline sends
    // from its start is missed.
    subscriptions.Add(Events->EventCutsceneFinished, this, &GameplayCutsceneState::OnCutsceneFinished);
    if (cutsceneManager)
        subscriptions.Add(cutsceneManager->EventSkillActionTrigger, this, &GameplayCutsceneState::OnSkillActionTrigger);
    // Without the module only pausing and resuming by event are lost; the cut-scene itself still
    // plays.
    if (gameplayEventServiceModule) {
        gameplayEventServiceModule->AddListener(GameEventKeys::Gameplay::Cutscene::PAUSE_CURRENT_CUTSCENE, this,
                                                &GameplayCutsceneState::OnPauseCurrentCutscene);
        gameplayEventServiceModule->AddListener(GameEventKeys::Gameplay::Cutscene::RESUME_CURRENT_CUTSCENE, this,
                                                &GameplayCutsceneState::OnResumeCurrentCutscene);
    }
    // The stage components and the boss camera are switched back on in OnExitState, which also
    // covers the early return below.
    if (const Ref<StageManager>& stage = GameplayController->GetStageManager())
        stage->DisableStageComponents();
    if (const auto& bosses = GameplayStateController->GetBossCombatHandler())
        bosses->SuspendBossCameraForCutscene();

    // The type is worked out again from the stored results, since the previous state hands nothing
    // over. An empty type counts as false below and ends in the error branch.
    const CharacterSkillTypeEnum skillType =
        cutsceneManager ? cutsceneManager->GetFirstSkillTypeWithAvailableResult(IsNotCross) : CharacterSkillTypeEnum();
    timelinePlayer = cutsceneManager && skillType ? cutsceneManager->PlayCutscene(skillType) : nullptr;
    if (!timelinePlayer) {
        LogError("GameplayCutsceneState| OnEnterState: can't get timeline player from CharacterSkillCutsceneManager");
        SetState(GameplayStateType::PostCutscene);
        return;
    }
    // Set before the cross skill routines start, because StartCrossSkillCutinRoutine works out its
    // starting time from it.
    timelineDuration = timelinePlayer->GetDuration();
    // True while a cross skill timeline is still to come. Until then UpdateLogic plays no closing
    // transition, and OnCutsceneFinished goes on to the cross skill instead of leaving the state.
    hasCrossSkillResultToPlay = cutsceneManager->HasSkillActionResult(CharacterSkillTypeEnum::Cross);
    if (hasCrossSkillResultToPlay) {
        // The first routine loads and sets up the cross cut-scene while the flash timeline plays;
        // the second waits for that timeline to near its end.
        setupCrossSkillCutsceneRoutine.Restart(SetupCrossSkillCutsceneRoutine());
        startCrossSkillCutinRoutine.Restart(StartCrossSkillCutinRoutine());
    }
    if (host && host->CombatActionValueVisualizer())
        host->CombatActionValueVisualizer()->Clear();
    if (host && host->TotalDamageActionValueVisualizer())
        host->TotalDamageActionValueVisualizer()->ResetTotalDamageValue();
    if (soundManager && timeController)
        soundManager->SetGameplayCutsceneSFXPitchByCombatSpeed(timeController->GetCurrentCombatSpeed(true));
}

void GameplayCutsceneState::UpdateLogic(float deltaTime) {
    BaseGameplayState::UpdateLogic(deltaTime);
    const Ref<BaseGameplayingState> host = ParentState();
    if (host && host->CombatActionValueVisualizer() && timeController)
        host->CombatActionValueVisualizer()->UpdateLogic(timeController->GetCurrentCombatSpeedDeltaTime(deltaTime));
    // Keyed to the timeline's own time, so a cut-scene held paused does not close.
    if (isCutsceneTransitionStarted || hasCrossSkillResultToPlay || !timelinePlayer)
        return;
    // The closing transition starts CUT_OUT_DURATION before the end, so that it covers the last
    // moments of the timeline. If the timeline lasted 6 seconds and the constant were 0.5, it
    // would start once the time passed 5.5. The flag makes it start once and not on every later
    // frame.
    if (timelinePlayer->GetCurrentTime() > timelineDuration - CUT_OUT_DURATION) {
        isCutsceneTransitionStarted = true;
        if (cutsceneTransitionVisualizer)
            cutsceneTransitionVisualizer->PlayDefaultCutsceneTransition();
    }
}

// Runs when the timeline reaches a point where the skill takes effect. Each result is displayed
// singly, then the whole list goes to the total damage panel in one call.
void GameplayCutsceneState::OnSkillActionTrigger(const ActionResultList& results) {
    for (const Shared<SkillActionResultModel>& result : results) {
        if (!result)
            continue;
        SkillActionHelper::DisplaySkillActionResult(*result);
        DisplayCombatActionValue(result);
    }
    if (const Ref<BaseGameplayingState> host = ParentState(); host && host->TotalDamageActionValueVisualizer())
        host->TotalDamageActionValueVisualizer()->DisplayTotalDamageValue(results, false);
}

// Shows the number at the target's place in the cut-scene instead of on the battlefield. A result
// without a cut-scene transform has no such place, so no number appears for it.
void GameplayCutsceneState::DisplayCombatActionValue(const Shared<SkillActionResultModel>& result) {
    const Ref<BaseGameplayingState> host = ParentState();
    // Points at the host's owner and takes no ownership. Two tests follow because the host may be
    // missing or its visualizer may be empty.
    const Owned<CombatActionValueVisualizer>* values = host ? &host->CombatActionValueVisualizer() : nullptr;
    if (!values || !*values || !result->CutsceneTargetTransform)
        return;
    if (const auto damage = result.As<BaseSingleTargetDamageResultModel>()) {
        if (!damage->AttackResultModel || !damage->AttackResultModel->DamageTakenInfo) {
            LogError("DisplayCombatActionValue: Missing Damage Taken Info");
            return;
        }
        // A copy, so that moving the number to the cut-scene transform does not change the shared
        // result.
        DamageTakenInfo info = *damage->AttackResultModel->DamageTakenInfo;
        info.OverrideTargetTransform(result->CutsceneTargetTransform.Get());
        (*values)->PopulateDamageValue(info);
    } else if (result.As<SplashDamageResultModel>()) {
        LogError("DisplayCombatActionValue: This method currently not support action result of type "
                 "SplashDamageResultModel");
    } else if (const auto heal = result.As<BaseHealActionResultModel>()) {
        if (!heal->HealingReceivedInfo)
            return;
        // Copied for the same reason as the damage info above.
        HealingReceivedInfo info = *heal->HealingReceivedInfo;
        info.OverrideTransformForCutscene(result->CutsceneTargetTransform.Get());
        (*values)->PopulateHealingValue(info);
    }
}

// The event's payload is not used; the manager knows which timeline is the current one, the first
// or the cross skill's.
void GameplayCutsceneState::OnPauseCurrentCutscene(const std::any&) {
    if (cutsceneManager)
        cutsceneManager->PauseCurrentCutscene();
}

void GameplayCutsceneState::OnResumeCurrentCutscene(const std::any&) {
    if (cutsceneManager)
        cutsceneManager->ResumeCurrentCutscene();
}

// Gets the cross cut-scene ready during the first timeline. PlayCrossSkillCutsceneRoutine waits
// until this has ended.
Routine GameplayCutsceneState::SetupCrossSkillCutsceneRoutine() {
    if (!cutsceneManager)
        co_return;
    cutsceneManager->LoadCrossSkillCutscene();
    // Set before the first wait, so that leaving the state in the middle of loading still unloads
    // what was asked for.
    isCrossSkillCutsceneLoadCalled = true;
    // A missing manager or loader ends the wait too, as nothing would then report that loading is
    // done.
    co_await WaitUntil([this] {
        return !cutsceneManager || !cutsceneManager->GetCutsceneLoader() ||
               cutsceneManager->GetCutsceneLoader()->IsCurrentCrossSkillLoadDone();
    });
    if (!cutsceneManager)
        co_return;
    cutsceneManager->SetupSkillCutscene(CharacterSkillTypeEnum::Cross);
    co_await cutsceneManager->WaitForSetupRoutine(CharacterSkillTypeEnum::Cross);
}

// Shows the cross skill's cut-in over the last part of the first timeline. A missing user or
// missing skill data leaves the matching pointer null, and the cut-in still goes on, without the
// voice line if it is the data that is missing.
Routine GameplayCutsceneState::StartCrossSkillCutinRoutine() {
    const Owned<CrossSkillHandler>& handler = GameplayController->GetCrossSkillHandler();
    const Shared<PendingSkillModel> pending = handler ? handler->GetPendingSkillModel() : nullptr;
    const Ref<BaseCharacterController> crossSkillUser =
        pending && pending->PendingSkillUser ? pending->PendingSkillUser->GetCharacterController() : nullptr;
    const Ref<PlayerCharacterController> player = crossSkillUser.As<PlayerCharacterController>();
    const Shared<CrossSkillData> crossSkillData =
        player && player->GetCrossSkillController() ? player->GetCrossSkillController()->GetCrossSkillData() : nullptr;
    const float offset =
        cutsceneTransitionVisualizer ? cutsceneTransitionVisualizer->GetStartCrossSkillCutinOffset() : 0.75f;
    // With the fallback offset of 0.75 and a timeline of 8 seconds, the cut-in starts when the
    // timeline reaches 7.25.
    const float startCutinTime = timelineDuration - offset;
    // The start is tied to the timeline's own time, so a pause delays it as well. A missing player
    // ends the wait.
    co_await WaitUntil(
        [this, startCutinTime] { return !timelinePlayer || timelinePlayer->GetCurrentTime() >= startCutinTime; });
    PlaySFX(std::string(CROSS_CUTIN_SFX));
    if (crossSkillData && !crossSkillData->CutinVOId.empty() && cutsceneManager &&
        cutsceneManager->GetCutsceneSoundManager())
        cutsceneManager->GetCutsceneSoundManager()->PlayVOCutin(crossSkillData->CutinVOId);
    if (cutsceneTransitionVisualizer)
        cutsceneTransitionVisualizer->PlaySkillCutinTransition(crossSkillUser.Get(), crossSkillData, nullptr);
    // Leaves CUT_OUT_DURATION for the hiding, so that the cut-in is going away as the timeline
    // ends. With an offset of 0.75 and a constant of 0.25 the wait is 0.5 seconds; a constant
    // larger than the offset gives 0 and not a negative wait.
    co_await WaitSeconds(std::max(offset - CUT_OUT_DURATION, 0.0f));
    // The callback is empty because nothing waits for the hiding to finish.
    if (cutsceneTransitionVisualizer)
        cutsceneTransitionVisualizer->HideSkillCutinTransition({});
}

Routine GameplayCutsceneState::PlayCrossSkillCutsceneRoutine() {
    // The first timeline may end before the cross cut-scene has been loaded and set up, so the
    // start is held back until that routine is done.
    co_await WaitWhile([this] { return setupCrossSkillCutsceneRoutine.IsRunning(); });
    timelinePlayer = cutsceneManager ? cutsceneManager->PlayCutscene(CharacterSkillTypeEnum::Cross) : nullptr;
    if (!timelinePlayer) {
        LogError("GameplayCutsceneState| PlayCrossSkillCutsceneRoutine: can't get timeline player from "
                 "CharacterSkillCutsceneManager");
        SetState(GameplayStateType::PostCutscene);
        co_return;
    }
    // UpdateLogic times the closing transition by this value, so it has to be the cross timeline's
    // length from here on.
    timelineDuration = timelinePlayer->GetDuration();
}

// Called at the end of each timeline. With a cross skill the first call starts its timeline and
// clears the flag, and the second call leaves the state; without one the first call leaves.
void GameplayCutsceneState::OnCutsceneFinished() {
    if (!hasCrossSkillResultToPlay) {
        UnloadCrossSkillCutscene();
        SetState(GameplayStateType::PostCutscene);
        return;
    }
    playCrossSkillCutsceneRoutine.Restart(PlayCrossSkillCutsceneRoutine());
    hasCrossSkillResultToPlay = false;
}

// Clearing the flag makes a second call harmless, which matters because OnExitState calls this
// again after OnCutsceneFinished has done so.
void GameplayCutsceneState::UnloadCrossSkillCutscene() {
    if (isCrossSkillCutsceneLoadCalled && cutsceneManager && cutsceneManager->GetCutsceneLoader())
        cutsceneManager->GetCutsceneLoader()->UnloadCurrentCrossSkill();
    isCrossSkillCutsceneLoadCalled = false;
}

void GameplayCutsceneState::OnExitState() {
    BaseGameplayState::OnExitState();
    // The routines go first, since they read the timeline player and the manager that are cleared
    // below.
    startCrossSkillCutinRoutine.Stop();
    setupCrossSkillCutsceneRoutine.Stop();
    playCrossSkillCutsceneRoutine.Stop();
    if (GameplayController && GameplayController->GetStageManager())
        GameplayController->GetStageManager()->EnableStageComponents();
    if (GameplayStateController)
        if (const auto& bosses = GameplayStateController->GetBossCombatHandler())
            bosses->ResumeBossCameraAfterCutscene();
    // The fields return to their starting values because the same state object is entered again
    // for the next skill.
    timelinePlayer = nullptr;
    isCutsceneTransitionStarted = false;
    timelineDuration = 0;
    hasCrossSkillResultToPlay = false;
    subscriptions.Clear();
    if (gameplayEventServiceModule) {
        gameplayEventServiceModule->RemoveListener(GameEventKeys::Gameplay::Cutscene::PAUSE_CURRENT_CUTSCENE, this);
        gameplayEventServiceModule->RemoveListener(GameEventKeys::Gameplay::Cutscene::RESUME_CURRENT_CUTSCENE, this);
    }
    gameplayEventServiceModule = nullptr;
    cutsceneTransitionVisualizer = nullptr;
    // Must come before cutsceneManager is cleared, because the loader is reached through it.
    UnloadCrossSkillCutscene();
    cutsceneManager = nullptr;
}

// -- Post-cut-scene -------------------------------------------------------------------------------------------------

GameplayPostCutsceneState::GameplayPostCutsceneState(const GameplayStateParam& param)
    : BaseGameplayState(param, MakeOwned<GameplayPostCutsceneStateEvents>(param.GameplayStateController)) {}

GameplayPostCutsceneState::~GameplayPostCutsceneState() = default;

void GameplayPostCutsceneState::Initialize() {
    BaseGameplayState::Initialize();
    AddTransitionsTo({GameplayStateType::Combat});
}

// These are the sounds PlayTargetVfxs plays, one for each kind of effect.
Set<std::string> GameplayPostCutsceneState::UseSFXs() const {
    return {std::string(ATTACK_HIT_SFX), std::string(SUPPORT_HIT_SFX), std::string(BUFF_SFX), std::string(DEBUFF_SFX)};
}

// Chooses how the results are shown on the battlefield and starts the matching routine, which
// leads back to combat by itself.
void GameplayPostCutsceneState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    timeController = SharedContext::Get<TimeController>();
    characterSkillCutsceneManager = GameplayController->GetCharacterSkillCutsceneManager();
    cutsceneTransitionVisualizer = TransitionVisualizerOf(GameplayStateController.Get());
    const Ref<StageManager>& stage = GameplayController->GetStageManager();
    if (stage)
        stage->DisableCharactersVfx();
    bool isAnyEnemyAlive = false;
    // Read from the stats, not from the death: the cut-scene holds the death events back, so a blow that killed
    // the last enemy has not announced it yet.
    for (const Ref<BaseCharacterController>& enemy : GameplayController->EnemyCharacters()) {
        const CharacterStatsController* stats = enemy ? enemy->StatsController().Get() : nullptr;
        if (stats && stats->StatsModel() && !stats->StatsModel()->IsDead())
            isAnyEnemyAlive = true;
    }
    // True when the battle has no enemy left to fight: last wave and nobody alive. One living
    // enemy makes it false, and so does an earlier wave; an empty enemy list counts as nobody
    // alive. It drops the waits, so that combat resumes without delay.
    isSkipCutinCutout = stage && stage->IsLastEnemyWave() && !isAnyEnemyAlive;
    const CharacterSkillTypeEnum skillType =
        characterSkillCutsceneManager ? characterSkillCutsceneManager->GetFirstSkillTypeWithAvailableResult(IsNotCross)
                                      : CharacterSkillTypeEnum();
    const bool isPlayed =
        characterSkillCutsceneManager && skillType && characterSkillCutsceneManager->ShouldPlayCutscene(skillType);
    // A skipped cut-scene also takes the full routine when the last enemy is dead, because only
    // that routine has the short way out.
    if (isPlayed || isSkipCutinCutout)
        showSkillActionResultRoutine.Restart(ShowFullCutsceneSkillActionResultRoutine());
    else
        showSkillActionResultRoutine.Restart(ShowSkipCutsceneSkillActionResultRoutine());
}

void GameplayPostCutsceneState::UpdateLogic(float deltaTime) {
    BaseGameplayState::UpdateLogic(deltaTime);
    if (!timeController)
        return;
    // The damage numbers and indicators move at combat speed, although the game speed stays at
    // Cutscene until BackToCombat.
    const float combatDelta = timeController->GetCurrentCombatSpeedDeltaTime(deltaTime);
    if (const Ref<BaseGameplayingState> host = ParentState(); host && host->CombatActionValueVisualizer())
        host->CombatActionValueVisualizer()->UpdateLogic(combatDelta);
    GameplayController->UpdateIndicators(combatDelta);
}

// Waits for a length given at normal speed, converted to the current combat speed. Without a time
// controller the length is used as it is.
Routine GameplayPostCutsceneState::WaitCombatTime(float seconds) {
    co_await WaitSeconds(timeController ? timeController->GetCurrentCombatWaitingTime(seconds) : seconds);
}

// Lists each target once, in the order of its first result: results on A, B and A give A, B.
// Results without a target are left out.
CharacterList GameplayPostCutsceneState::DistinctTargets(const ActionResultList& results) const {
    CharacterList targets;
    for (const Shared<SkillActionResultModel>& result : results)
        if (result && result->Target && std::find(targets.begin(), targets.end(), result->Target) == targets.end())
            targets.push_back(result->Target);
    return targets;
}

void GameplayPostCutsceneState::HighlightTargets(const CharacterList& targets) {
    const Ref<BaseGameplayingState> host = ParentState();
    HighlightCharacters(*GameplayController, host ? host->CharacterBarVisualizer().Get() : nullptr, targets);
}

namespace {

// Joins the results of every skill type in the lookup, so that a flash skill and its cross skill
// are shown together.
ActionResultList AllActionResults(const CharacterSkillCutsceneManager& manager) {
    ActionResultList results;
    for (const auto& [type, record] : manager.SkillActionResultLookup()) {
        if (!record)
            continue;
        // Held in a local so that begin and end belong to the same list.
        const ActionResultList own = record->GetAllActionResults(true);
        results.insert(results.end(), own.begin(), own.end());
    }
    return results;
}

} // namespace

// Shows the results after a played cut-scene, or after any skill that ended the last wave. The
// order is highlight, wait, effects, wait, combat; with isSkipCutinCutout both waits fall away and
// it leaves right after starting the effects.
Routine GameplayPostCutsceneState::ShowFullCutsceneSkillActionResultRoutine() {
    const Ref<BaseGameplayingState> host = ParentState();
    if (host && host->CombatActionValueVisualizer())
        host->CombatActionValueVisualizer()->Clear();
    if (host && host->CharacterBarVisualizer())
        host->CharacterBarVisualizer()->ShowUIComponents();
    if (!characterSkillCutsceneManager) {
        LogError("ShowFullCutsceneSkillActionResultRoutine: All skill action results can't be null.");
        co_return BackToCombat();
    }
    const ActionResultList results = AllActionResults(*characterSkillCutsceneManager);
    HighlightTargets(DistinctTargets(results));
    const Ref<TotalDamageActionValueVisualizer> total =
        host && host->TotalDamageActionValueVisualizer() ? host->TotalDamageActionValueVisualizer().Get() : nullptr;
    // During a played cut-scene the timeline's triggers have already filled the panel. It is
    // filled here only if it is not shown, as otherwise the same damage would be put in twice.
    if (total && !total->IsPanelShown()) {
        total->ResetTotalDamageValue();
        total->DisplayTotalDamageValue(results, false);
    }
    if (!isSkipCutinCutout)
        co_await WaitCombatTime(FULL_CUTSCENE_CUTIN_DURATION);
    if (host)
        host->TriggerAllPostCutsceneCharacterVisualActions();
    const bool isDamageShown = PlayTargetVfxs();
    // The effects have been started by now. The camera shake and the return of the combat screen
    // are left out on this path.
    if (isSkipCutinCutout)
        co_return BackToCombat();
    if (isDamageShown && GameplayController->GetCameraGameplayController())
        GameplayController->GetCameraGameplayController()->ShakeCurrentCamera();
    // The screen comes back before the last wait, so that it is already there when combat goes on.
    if (MainCombatVisualizer* mainCombat = MainCombatOf(GameplayStateController.Get()))
        mainCombat->ShowUIComponents();
    co_await WaitCombatTime(FULL_CUTSCENE_CUTOUT_DURATION);
    if (total)
        total->HideTotalDamageValuePanel();
    BackToCombat();
}

// Shows the results when no timeline was played. Here the effects start before the first wait,
// straight after the cut-in, and the characters' visual actions and the camera shake follow it. It
// has no short way out, since OnEnterState sends that case to the full routine.
Routine GameplayPostCutsceneState::ShowSkipCutsceneSkillActionResultRoutine() {
    const Ref<BaseGameplayingState> host = ParentState();
    if (host && host->CharacterBarVisualizer())
        host->CharacterBarVisualizer()->ShowUIComponents();
    if (!characterSkillCutsceneManager) {
        LogError("ShowSkipCutsceneSkillActionResultRoutine: All skill action results can't be null.");
        co_return BackToCombat();
    }
    const ActionResultList results = AllActionResults(*characterSkillCutsceneManager);
    const Ref<TotalDamageActionValueVisualizer> total =
        host && host->TotalDamageActionValueVisualizer() ? host->TotalDamageActionValueVisualizer().Get() : nullptr;
    // No timeline has filled the panel in this case, so this is normally where the total first
    // appears.
    if (total && !total->IsPanelShown()) {
        total->ResetTotalDamageValue();
        total->DisplayTotalDamageValue(results, false);
    }
    HighlightTargets(DistinctTargets(results));
    const bool isDamageShown = PlayTargetVfxs();
    // The visualizer sets both waits of this routine. Without it they are 0.25 and 0.67 seconds,
    // 0.92 together before the conversion to combat speed.
    co_await WaitCombatTime(
        cutsceneTransitionVisualizer ? cutsceneTransitionVisualizer->GetPostSkipCutsceneCutinDuration() : 0.25f);
    if (host)
        host->TriggerAllPostCutsceneCharacterVisualActions();
    if (isDamageShown && GameplayController->GetCameraGameplayController())
        GameplayController->GetCameraGameplayController()->ShakeCurrentCamera();
    co_await WaitCombatTime(
        cutsceneTransitionVisualizer ? cutsceneTransitionVisualizer->GetPostSkipCutsceneCutoutDuration() : 0.67f);
    if (total)
        total->HideTotalDamageValuePanel();
    if (MainCombatVisualizer* mainCombat = MainCombatOf(GameplayStateController.Get()))
        mainCombat->ShowUIComponents();
    BackToCombat();
}

// Starts the effects and sounds on every target and tells the caller whether any damage was among
// them, which decides on the camera shake. Heal effects belong to the characters and are started
// on them; the other kinds go through the transition visualizer.
bool GameplayPostCutsceneState::PlayTargetVfxs() {
    if (!characterSkillCutsceneManager)
        return false;
    const float speed = timeController ? timeController->GetCurrentCombatSpeed(true) : 1.0f;
    const VFXTargetCharactersModel model =
        CutsceneTransitionVisualizer::GetVFXTargetCharacters(characterSkillCutsceneManager->SkillActionResultLookup());
    // The maps are kept in locals because the loops below hold pointers to them.
    const auto heal = model.GetTargetCharacterVFXPathsByType(PostCutsceneVFXTypeEnum::Heal);
    const auto damage = model.GetTargetCharacterVFXPathsByType(PostCutsceneVFXTypeEnum::Damage);
    const auto buff = model.GetTargetCharacterVFXPathsByType(PostCutsceneVFXTypeEnum::Buff);
    const auto debuff = model.GetTargetCharacterVFXPathsByType(PostCutsceneVFXTypeEnum::Debuff);
    for (const auto& [target, name] : heal) {
        const Ref<CharacterVFXController> effects = target ? target->VFXController() : nullptr;
        if (!effects || !effects->GetHealVFX())
            continue;
        effects->GetHealVFX()->SetRendererActiveStatus(true);
        effects->GetHealVFX()->SetSpeed(speed);
        effects->GetHealVFX()->PlayAllIndices();
    }
    // Without the visualizer the heal effects and all the sounds still play.
    if (cutsceneTransitionVisualizer) {
        for (const auto* kind : {&damage, &buff, &debuff}) {
            cutsceneTransitionVisualizer->SetVfxSpeed(speed);
            cutsceneTransitionVisualizer->PlayPostCutsceneTargetVfxs(*kind);
        }
    }
    const std::pair<const Map<Ref<BaseCharacterController>, std::string>*, std::string_view> sounds[] = {
        {&heal, SUPPORT_HIT_SFX}, {&damage, ATTACK_HIT_SFX}, {&buff, BUFF_SFX}, {&debuff, DEBUFF_SFX}};
    // One sound is played for each target in each kind. Damage on two characters and a debuff on
    // one of them makes three sounds.
    for (const auto& [targets, sound] : sounds)
        for (const auto& [target, name] : *targets)
            if (target)
                PlaySFXAtTransformAndForget(std::string(sound), target->GetTransform());
    return !damage.empty();
}

// The speed is set before the change of state, so that combat is entered at its own speed.
void GameplayPostCutsceneState::BackToCombat() {
    if (timeController)
        timeController->SetGameSpeed(GameSpeedEnum::Combat);
    SetState(GameplayStateType::Combat);
}

void GameplayPostCutsceneState::OnExitState() {
    // Stopped first, so that it cannot go on showing results while they are being cleared.
    showSkillActionResultRoutine.Stop();
    if (GameplayController && GameplayController->GetStageManager())
        GameplayController->GetStageManager()->EnableCharactersVfx();
    const Ref<BaseGameplayingState> host = ParentState();
    if (host && host->CharacterBarVisualizer())
        host->CharacterBarVisualizer()->DisableBlackMasks();
    // Besides this state's own highlight, this removes the one left on by GameplayPreCutsceneState
    // when the cut-scene was skipped.
    if (GameplayController) {
        GameplayController->TriggerTargetHighlightDisable();
        GameplayController->ChangeAllCharacterMaterialToNormal();
    }
    // No later state reads the results of this skill. Left in place, they could be taken for those
    // of the next one.
    if (characterSkillCutsceneManager)
        characterSkillCutsceneManager->ClearSkillCutscene();
    if (host)
        host->ClearPostCutsceneActionCaches();
    timeController = nullptr;
    characterSkillCutsceneManager = nullptr;
    cutsceneTransitionVisualizer = nullptr;
    // Belongs to this one skill; OnEnterState works it out again next time.
    isSkipCutinCutout = false;
    BaseGameplayState::OnExitState();
}

} // namespace pellinor
