/*
 * Runs one battle inside its own scene. When the scene is ready it builds the visualizers, the
 * battle's state machine and the subscriptions that join them, and it takes all of these down
 * again in OnExitState. Battle events pass from the stage and the battle controller through
 * Subscribe's handlers to the bars, numbers and side totals, and most of those updates go through
 * HoldDuringCutscene so that they can wait for a skill cut-scene. The battle canvas loads once on
 * request, and characters that arrive before it are queued for their bars. GamePlayingState adds
 * the loading screen, the return to the lobby on failure and the choice of the screen that follows
 * the battle.
 */
#include "game/combat/states/gameplaying_state.h"

#include "game/combat/presentation/visualizers/gameplay_match_faction_info_visualizer.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/story/conversation_manager.h"
#include "game/story/storytelling_manager.h"

#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/handlers/base_gameplay_handler.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/enemy_hyper_gauge_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/stats/character_stats_model.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "game/combat/presentation/input/flash_skill_input_handler.h"
#include "game/combat/presentation/input/machina_skill_input_handler.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/presentation/visualizers/combat_action_value_visualizer.h"
#include "game/combat/presentation/visualizers/cross_skill_percent_visualizer.h"
#include "game/combat/presentation/visualizers/flash_skill_description_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_match_faction_info_visualizer.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/combat/presentation/widgets/ui_main_combat.h"
#include "game/combat/presentation/widgets/ui_main_combat_controls.h"
#include "game/combat/presentation/widgets/ui_total_damage_action_value_panel.h"
#include "game/combat/skills/handlers/machina_skill_handler.h"
#include "game/combat/skills/summons/summon_manager.h"
#include "game/combat/skills/targeting/targeting_behavior.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/stage_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/mixer_sound_manager.h"
#include "game/squad/squad_menu_types.h"
#include "game/ui/loading_visualizer.h"

#include <algorithm>

namespace pellinor {

REGISTER_GAME_STATE(GamePlayingState);

BaseGameplayingState::BaseGameplayingState(const GameStateParam& param) : BaseLoadSingleSceneGameState(param) {}
BaseGameplayingState::~BaseGameplayingState() = default;

void BaseGameplayingState::Dispose() {
    BaseLoadSingleSceneGameState::Dispose();
}

// The answer comes from the battle state that is current, and GameplayStateCore says no by
// default. Before the machine exists or has entered a state there is nothing to ask, so the answer
// is no as well.
bool BaseGameplayingState::IsReadyForGameRestart() const {
    if (!gameplayStateController || !gameplayStateController->CurrentState())
        return false;
    return gameplayStateController->CurrentState()->IsReadyForGameRestart();
}

void BaseGameplayingState::OnEnterState() {
    BaseLoadSingleSceneGameState::OnEnterState();
    if (!gameController) {
        LogError("Missing GameController while enter " + Name());
        return;
    }
    // Looked up on entry because Subscribe and the scene's success event use it later. When it is
    // missing the battle still runs, but without the pause and resume listeners and without that
    // event.
    gameplayingEventServiceModule = GameEvents::TryGetModule(EVENT_MODULE_ID);
    if (!gameplayingEventServiceModule)
        LogError(fmt::format("{}| {}: Event module {} doesn't exist.", ClassName(), "Initialize", EVENT_MODULE_ID));
}

// The order here matters: visualizers first, then the state machine, then the battle handler, and
// the subscriptions only when all of these exist. A scene without a battle controller takes the
// failure path before anything has been built.
void BaseGameplayingState::OnSceneLoadSuccess() {
    gameplayController = SharedContext::Get<pellinor::GameplayController>();
    if (!gameplayController) {
        LogError("The battle scene has no GameplayController");
        return OnSceneLoadFailed();
    }
    characterBarVisualizer = MakeOwned<GameplayCharacterBarVisualizer>();
    combatActionValueVisualizer = MakeOwned<pellinor::CombatActionValueVisualizer>();
    totalDamageActionValueVisualizer = MakeOwned<pellinor::TotalDamageActionValueVisualizer>();
    // Takes a plain pointer to the bar visualizer, which must therefore be made before it.
    // OnExitState keeps the same dependency by disposing this one before the bars.
    crossSkillPercentVisualizer = MakeOwned<pellinor::CrossSkillPercentVisualizer>(characterBarVisualizer.Get());
    flashSkillDescriptionVisualizer = MakeOwned<pellinor::FlashSkillDescriptionVisualizer>();
    postCutsceneActionHandler = MakeOwned<PostCutsceneCharacterVisualActionHandler>();
    // CleanupGameplay does its work once and then returns early while this flag is set, so each
    // new scene has to start with it cleared.
    isGameplayDisposed = false;
    gameplayHandler = nullptr;
    if (gameController) {
        conversationManager = gameController->GetConversationManager().Get();
        pelAnalyticsHandler = gameController->GetPelAnalyticsHandler();
        if (pelAnalyticsHandler)
            pelAnalyticsHandler->SendGenericScreenVisit("gameplay");
    }
    // Building the machine initialises the battle controller and starts the preload, before the handlers below.
    gameplayStateController =
        MakeOwned<GameplayStateController>(this, gameController.Get(), gameplayController.Get(),
                                           gameController ? gameController->GetGameDataSoundManager().Get() : nullptr);
    // Read only now, because the machine's construction above is what initialises the battle
    // controller. Initialize then enters the first state, with the handler already in place.
    gameplayHandler = gameplayController->GameplayHandler().Get();
    gameplayStateController->Initialize();
    postCutsceneActionHandler->Init();
    characterBarVisualizer->Init(gameplayController->CharacterBarColor(),
                                 gameplayController->BarrierIndicatorTextConfig());
    // The side totals exist only in the game modes that pool HP. The visualizer has to be made
    // before Subscribe, since SubscribeMatchFactionInfo returns at once when it is null, and
    // Subscribe does not run a second time.
    if (IsCombinedHpSupported()) {
        matchFactionInfoVisualizer = MakeOwned<GameplayMatchFactionInfoVisualizer>();
        matchFactionInfoVisualizer->Init(true);
    }
    timeController = SharedContext::Get<TimeController>();
    soundManager = SharedContext::Get<MixerSoundManager>();
    // Subscribe skips any source that is still null and then blocks further calls, so whatever it
    // listens to or captures must be set above this line.
    Subscribe();
    combatActionValueVisualizer->Init();
    totalDamageActionValueVisualizer->Init();
    // The panel is cleared as soon as it arrives so that it starts empty. The load runs as a
    // routine which OnExitState stops, so leaving the battle early does not let it carry on.
    getUICombatActionDisplayRoutine.Restart(combatActionValueVisualizer->LoadUICombatActionDisplay(
        Bind(this, [](Ref<UICombatActionValueDisplayPanel> panel) {
            if (panel)
                panel->Clear();
        })));
    getUITotalDamageActionValueRoutine.Restart(totalDamageActionValueVisualizer->LoadUITotalDamageValue({}));
    flashSkillDescriptionVisualizer->Init();
    // The card is hidden on arrival, so a description is not on screen before a flash skill asks
    // for one.
    getUIFlashSkillDescriptionRoutine.Restart(
        flashSkillDescriptionVisualizer->LoadUIFlashSkillDescription(Bind(this, [](Ref<UIFlashSkillDescription> card) {
            if (card)
                card->HideDescription();
        })));
    // Raised last, when the machine is running and the subscriptions are in place, so a listener
    // that answers with a pause request already finds OnPauseGameplay registered.
    if (gameplayingEventServiceModule)
        gameplayingEventServiceModule->RaiseEvent(GameEventKeys::Gameplaying::SCENE_LOAD_SUCCESS);
}

// Both members are null until the scene has loaded and again after OnExitState, hence the checks.
// The machine goes first, so the bars are updated after the current battle state has done its work
// for the frame.
void BaseGameplayingState::UpdateLogic(float deltaTime) {
    if (gameplayStateController)
        gameplayStateController->UpdateLogic(deltaTime);
    if (characterBarVisualizer)
        characterBarVisualizer->UpdateLogic(deltaTime);
}

// Calls back at once when the canvas is there; otherwise the callback joins a queue, and only the
// first caller starts a load. If three callers ask while nothing is loaded, there is one load and
// then three callbacks in the order of asking. An empty callback is allowed and is skipped when
// its turn comes.
void BaseGameplayingState::LoadGameplayCanvas(Callback<> onCompleted) {
    if (gameplayCanvas.IsLoaded()) {
        if (onCompleted)
            onCompleted();
        return;
    }
    // A caller while the page is on its way waits for the same load.
    gameplayCanvasLoadCallbacks.push_back(std::move(onCompleted));
    if (!gameplayCanvas.IsLoading())
        gameplayCanvas.Load(UIPageEnum::GameplayCanvas, Bind(this, &BaseGameplayingState::OnGameplayCanvasLoaded),
                            Bind(this, &BaseGameplayingState::OnGameplayCanvasLoaded));
}

// Serves both as the success and as the failure callback of the load, so the waiting callbacks run
// in either case and must not assume that the canvas exists.
void BaseGameplayingState::OnGameplayCanvasLoaded() {
    // On failure the queued characters stay in their list. On success the list is emptied before
    // the loop walks it, so the loop works on its own copy, and characters that have gone or died
    // while waiting get no bars.
    if (!gameplayCanvas)
        LogError("The battle canvas GameplayCanvas failed to load");
    else
        for (const auto& [character, isPlayerTeam] : std::exchange(charactersAwaitingBars, {}))
            if (character && !character->IsDead())
                LoadCharacterBars(character.Get(), isPlayerTeam);
    // The callbacks are taken out before any of them runs, because one may call LoadGameplayCanvas
    // again and add to the member list. Looping over that list directly could then invalidate the
    // loop.
    std::vector<Callback<>> callbacks = std::move(gameplayCanvasLoadCallbacks);
    gameplayCanvasLoadCallbacks.clear();
    for (const Callback<>& callback : callbacks)
        if (callback)
            callback();
}

// Called for stage characters and for summons that can be struck, and again from
// OnGameplayCanvasLoaded for those that had to wait. A character without a stats controller gets
// neither bars nor handlers.
void BaseGameplayingState::LoadCharacterBars(BaseCharacterController* character, bool isPlayerTeam) {
    if (!characterBarVisualizer || !character || !character->StatsController())
        return;
    // The stage's characters can arrive before the canvas that their bars are placed in.
    if (!gameplayCanvas) {
        // Nothing else is done for a character at this point: its aim and gauge handlers are also
        // left until its bars are made. The side is stored along with it, since the later call
        // needs both.
        charactersAwaitingBars.emplace_back(character, isPlayerTeam);
        return;
    }
    // HP is read when the bar is made and not when the character arrived, so a character hurt
    // while it waited for the canvas starts with its present HP.
    const CharacterStatsController& stats = *character->StatsController();
    Transform* point = character->CharacterBarPoint().Get();
    characterBarVisualizer->LoadCharacterBar(character, stats.Health(), stats.MaxHealth(), point, isPlayerTeam);
    characterBarVisualizer->LoadElementWeaknessIndicator(character, point);
    SubscribeCharacterHandlers(character);
}

// A squad member's aim lights its targets' weakness marks; an enemy with a hyper gauge fills the boss bar's gauge.
// Player-type opponents, as in the arena, aim like squad members.
void BaseGameplayingState::SubscribeCharacterHandlers(BaseCharacterController* character) {
    // Any earlier registration is taken off first, so loading the bars of the same character twice
    // does not make each event arrive twice.
    UnsubscribeCharacterHandlers(character);
    if (dynamic_cast<PlayerCharacterController*>(character)) {
        if (const Owned<TargetingBehaviorContainer>& targeting = character->GetTargetingBehaviorContainer()) {
            // The update event lights the targets' marks and the cleared event lifts the masks
            // again. OnUpdateSkillTargetList itself does not undo them, so the two registrations
            // belong together.
            targeting->EventSkillTargetListUpdated.Add(this, &BaseGameplayingState::OnUpdateSkillTargetList);
            targeting->EventSkillTargetListCleared.Add(this, [this](BaseCharacterController*, TargetingBehavior*) {
                if (characterBarVisualizer)
                    characterBarVisualizer->DisableBlackMasks();
            });
        }
        return;
    }
    // Enemies without a hyper gauge have a null controller and are left alone. The handler passes
    // on only the gauge's value, without the enemy that it came from.
    if (const auto* enemy = dynamic_cast<EnemyCharacterController*>(character); enemy && enemy->HyperGaugeController())
        enemy->HyperGaugeController()->EventCurrentHyperGaugeUpdated.Add(this, [this](float currentValue) {
            if (characterBarVisualizer)
                characterBarVisualizer->UpdateHyperGaugeBar(currentValue);
        });
}

// Tries both kinds of source whatever the character's type, and may be called for a character that
// was not registered yet, as SubscribeCharacterHandlers does. A null character is accepted because
// the team lists and death events are passed on unchecked.
void BaseGameplayingState::UnsubscribeCharacterHandlers(BaseCharacterController* character) {
    if (!character)
        return;
    if (const Owned<TargetingBehaviorContainer>& targeting = character->GetTargetingBehaviorContainer()) {
        targeting->EventSkillTargetListUpdated.Remove(this);
        targeting->EventSkillTargetListCleared.Remove(this);
    }
    if (const auto* enemy = dynamic_cast<EnemyCharacterController*>(character); enemy && enemy->HyperGaugeController())
        enemy->HyperGaugeController()->EventCurrentHyperGaugeUpdated.Remove(this);
}

void BaseGameplayingState::OnUpdateSkillTargetList(BaseCharacterController* characterController,
                                                   TargetingBehavior* targetingBehavior, bool isHighlight) {
    if (!characterBarVisualizer || !characterController)
        return;
    // Targets that automatic combat picks do not light the bars; only the member that the player aims does.
    if (dynamic_cast<PlayerCharacterController*>(characterController) && gameplayController) {
        // Missing settings count as automatic combat being off, so the update then goes through to
        // the highlight check.
        const GameplaySettingManager* settings =
            gameplayController->GetGameController()
                ? gameplayController->GetGameController()->GetGameplaySettingManager().Get()
                : nullptr;
        const SkillInputController* input = gameplayController->GetSkillInputController().Get();
        const FlashSkillInputHandler* flash = input ? input->FlashSkillInputHandler().Get() : nullptr;
        // With automatic combat on, an update passes only when the flash skill handler is aiming
        // that very character. If the player aims A while B picks targets by itself, A's update
        // goes on and B's stops here; with no flash handler both stop. With automatic combat off
        // this test lets both through.
        if (settings && settings->IsAutoCombatEnabled() &&
            (!flash || flash->CurrentAimingCharacter() != characterController->GetGameDataID()))
            return;
    }
    // An update without highlight leaves the marks as they stand. Taking the masks away is the
    // work of the cleared event.
    if (!isHighlight)
        return;
    if (!targetingBehavior) {
        LogError("OnUpdateSkillTargetList : targeting behavior is null");
        return;
    }
    // The marks are all switched off before the loop switches on those of the present targets. If
    // the aim moves from targets A and B to B and C, A's mark goes out and B and C are lit;
    // resetting after the loop would put out the new marks as well.
    characterBarVisualizer->EnableBlackMasks();
    characterBarVisualizer->DisableElementWeaknessIndicators();
    for (const Ref<BaseCharacterController>& target : targetingBehavior->ActiveSkillTargetList())
        if (target)
            characterBarVisualizer->UpdateElementWeaknessIndicator(
                target.Get(), GetElementWeaknessInfo(*characterController, *target));
}

// The character leaves the waiting list first, so a canvas that arrives later does not make a bar
// for it. Its own handlers come off next, and the visualizer is told last.
void BaseGameplayingState::OnCharacterDied(BaseCharacterController* character) {
    std::erase_if(charactersAwaitingBars, [character](const auto& entry) { return entry.first.Get() == character; });
    UnsubscribeCharacterHandlers(character);
    if (characterBarVisualizer)
        characterBarVisualizer->OnCharacterDied(character);
}

// Joins the battle's events to what the player sees and hears. Most registrations go into
// `subscriptions`, which Unsubscribe clears in one step; the event module's listeners and the
// handlers of single characters are kept outside it and are removed one by one.
void BaseGameplayingState::Subscribe() {
    if (hasSubscribed)
        return;
    if (gameplayingEventServiceModule) {
        gameplayingEventServiceModule->AddListener(GameEventKeys::Gameplaying::PAUSE_GAMEPLAY, this,
                                                   &BaseGameplayingState::OnPauseGameplay);
        gameplayingEventServiceModule->AddListener(GameEventKeys::Gameplaying::RESUME_GAMEPLAY, this,
                                                   &BaseGameplayingState::OnResumeGameplay);
    }
    // The stage's load events lead to the bars, and the flag passed on says whether the character
    // is on the player's team. The failure events go to virtual methods, which GamePlayingState
    // extends with the return to the lobby.
    if (gameplayController && gameplayController->GetStageManager()) {
        StageManager& stage = *gameplayController->GetStageManager();
        subscriptions.Add(stage.EventCharacterLoadFailed, this, &BaseGameplayingState::OnCharacterLoadFailed);
        subscriptions.Add(stage.EventSubstageLoadFailed, this, &BaseGameplayingState::OnSubstageLoadFailed);
        subscriptions.Add(stage.EventPlayerCharacterLoadCompleted, this,
                          [this](BaseCharacterController* c) { LoadCharacterBars(c, true); });
        subscriptions.Add(stage.EventEnemyCharacterLoadCompleted, this,
                          [this](BaseCharacterController* c) { LoadCharacterBars(c, false); });
    }
    // All three objects must exist, because the handlers below use them without further checks.
    if (gameplayController && characterBarVisualizer && combatActionValueVisualizer) {
        pellinor::GameplayController& events = *gameplayController;
        // The handlers capture these plain pointers, which do not keep the visualizers alive.
        // OnExitState therefore unsubscribes before it drops either of them.
        GameplayCharacterBarVisualizer* bars = characterBarVisualizer.Get();
        pellinor::CombatActionValueVisualizer* values = combatActionValueVisualizer.Get();
        // Summons do not come through the stage's load events, so they are given their bars here.
        // One that is no character, or that cannot be struck, gets none.
        if (events.GetSummonManager())
            subscriptions.Add(events.GetSummonManager()->EventSummonNewObject, this, [this](ISummonAble* summon) {
                // A summon that can be struck carries a bar of its own side.
                auto* character = dynamic_cast<BaseCharacterController*>(summon);
                if (character && character->CanBeHit())
                    LoadCharacterBars(character, character->GameplayFaction() == GameplayFactionEnum::Player);
            });
        subscriptions.Add(events.EventPlayerCharacterDied, this, &BaseGameplayingState::OnCharacterDied);
        subscriptions.Add(events.EventEnemyCharacterDied, this, &BaseGameplayingState::OnCharacterDied);
        // During a skill cut-scene the numbers and bar changes wait until the cut-scene has shown its hits.
        subscriptions.Add(events.EventCharacterDamageTaken, this,
                          [this, bars, values](BaseCharacterController* c, const DamageTakenInfo& i) {
                              // The bar's action may run well after the blow, so it captures a
                              // reference that is tested for null when the action runs, and not
                              // the plain pointer of the event.
                              const Ref<BaseCharacterController> character = c;
                              // Suppose a side has 900 HP left after one hit and 700 after the
                              // next, both during a cut-scene. The two held actions then show 900
                              // and 700 in turn; reading the total when they run would show 700
                              // twice.
                              const std::optional<FactionHP> side = ReadFactionHP(c);
                              // The number and the bar are queued under different types, so that
                              // TriggerPostCutsceneCharacterVisualActions can release one kind
                              // without the other.
                              HoldDuringCutscene(CharacterVisualActionTypeEnum::CombatValue,
                                                 Bind(this, [values, i] { values->PopulateDamageValue(i); }));
                              HoldDuringCutscene(CharacterVisualActionTypeEnum::CharacterBar,
                                                 Bind(this, [this, bars, character, i, side] {
                                                     if (character)
                                                         bars->OnDamageTaken(character.Get(), i.HPBefore, i.HPAfter,
                                                                             i.ShieldBefore, i.ShieldAfter);
                                                     // Outside the check on the character, so the side's
                                                     // total still moves when the struck character has
                                                     // gone before the held action runs.
                                                     ShowFactionHP(side, false);
                                                 }));
                              // The flash on the struck figure belongs to the blow itself and is never held.
                              if (std::ranges::find(IGNORE_DAMAGE_INDICATOR_ACTIONS, i.ActionClass) ==
                                      std::end(IGNORE_DAMAGE_INDICATOR_ACTIONS) &&
                                  c && c->VFXController())
                                  c->VFXController()->PlayDamageIndicator();
                          });
        // Follows the same path as damage: the side's total is read now and shown later. The flag
        // `true` makes ShowFactionHP report the new total as healing.
        subscriptions.Add(events.EventCharacterHealingReceived, this,
                          [this, bars, values](BaseCharacterController* c, const HealingReceivedInfo& i) {
                              const Ref<BaseCharacterController> character = c;
                              const std::optional<FactionHP> side = ReadFactionHP(c);
                              HoldDuringCutscene(CharacterVisualActionTypeEnum::CombatValue,
                                                 Bind(this, [values, i] { values->PopulateHealingValue(i); }));
                              HoldDuringCutscene(CharacterVisualActionTypeEnum::CharacterBar,
                                                 Bind(this, [this, bars, character, i, side] {
                                                     if (character)
                                                         bars->OnHealingReceived(character.Get(), i.HPAfter);
                                                     ShowFactionHP(side, true);
                                                 }));
                          });
        // Only the bar changes here. No side total is read, since FactionHP carries remaining HP
        // and no shield.
        subscriptions.Add(events.EventCharacterShieldReceived, this,
                          [this, bars](BaseCharacterController* c, const ShieldReceiveInfo& i) {
                              const Ref<BaseCharacterController> character = c;
                              // The shield total is copied out of the event's data, so the held
                              // action does not refer to an argument that has gone by the time it
                              // runs.
                              HoldDuringCutscene(CharacterVisualActionTypeEnum::CharacterBar,
                                                 Bind(this, [bars, character, shield = i.TotalShieldAfter] {
                                                     if (character)
                                                         bars->OnShieldReceived(character.Get(), shield);
                                                 }));
                          });
        // Passes on the shield total left after the loss, not the amount lost, so the bar can be
        // set directly to that value.
        subscriptions.Add(events.EventCharacterShieldDepleted, this,
                          [this, bars](BaseCharacterController* c, const ShieldDepleteInfo& i) {
                              const Ref<BaseCharacterController> character = c;
                              HoldDuringCutscene(CharacterVisualActionTypeEnum::CharacterBar,
                                                 Bind(this, [bars, character, shield = i.TotalShieldAfter] {
                                                     if (character)
                                                         bars->OnShieldDepleted(character.Get(), shield);
                                                 }));
                          });
        // The text that comes with the event is not used; the bar needs only to know whose shield
        // broke.
        subscriptions.Add(
            events.EventCharacterShieldBroken, this, [this, bars](BaseCharacterController* c, std::string) {
                const Ref<BaseCharacterController> character = c;
                HoldDuringCutscene(CharacterVisualActionTypeEnum::CharacterBar, Bind(this, [bars, character] {
                                       if (character)
                                           bars->OnShieldBroken(character.Get());
                                   }));
            });
        subscriptions.Add(events.EventCharacterStatusEffectAdded, this,
                          [this, bars, values](BaseCharacterController* c, const StatusEffectReceiveInfo& i) {
                              const Ref<BaseCharacterController> character = c;
                              // Shown whether or not the effect took hold, with its whole record,
                              // so the display can tell the two cases apart. The bar's entry below
                              // is added only on success.
                              HoldDuringCutscene(CharacterVisualActionTypeEnum::CombatValue,
                                                 Bind(this, [values, i] { values->PopulateStatusEffectValue(i); }));
                              if (i.IsAddSuccess)
                                  HoldDuringCutscene(CharacterVisualActionTypeEnum::CharacterBar,
                                                     Bind(this, [bars, character, i] {
                                                         if (character)
                                                             bars->OnStatusEffectAdded(character.Get(), i);
                                                     }));
                              // Not held back: the skill buttons follow the character's state at
                              // once, even while its bar still waits for a cut-scene to finish.
                              RefreshSkillInputStatus(c);
                          });
        subscriptions.Add(events.EventCharacterStatusEffectRemoved, this,
                          [this, bars](BaseCharacterController* c, std::string id, int stacks) {
                              const Ref<BaseCharacterController> character = c;
                              // The effect's id and stack count are copied into the action.
                              // Additions and removals are queued under the same type, so the
                              // bar's changes stay in one queue.
                              HoldDuringCutscene(CharacterVisualActionTypeEnum::CharacterBar,
                                                 Bind(this, [bars, character, id, stacks] {
                                                     if (character)
                                                         bars->OnStatusEffectRemoved(character.Get(), id, stacks);
                                                 }));
                              // The buttons are also refreshed on removal, since this is the
                              // moment when a skill may become usable again.
                              RefreshSkillInputStatus(c);
                          });
        // Produces a number only; neither a bar nor a side's total is touched.
        subscriptions.Add(events.EventCharacterFinalStatEffectAdded, this,
                          [this, values](BaseCharacterController*, const FinalStatEffectinfo& i) {
                              HoldDuringCutscene(CharacterVisualActionTypeEnum::CombatValue,
                                                 Bind(this, [values, i] { values->PopulateFinalStatEffectValue(i); }));
                          });
        // The action holds a shared reference to the barrier, which keeps the effect alive until
        // the bar has shown it breaking.
        subscriptions.Add(events.EventCharacterBarrierBroken, this,
                          [this, bars](BaseCharacterController* c, Shared<ElementalBarrierEffect> barrier) {
                              const Ref<BaseCharacterController> character = c;
                              HoldDuringCutscene(CharacterVisualActionTypeEnum::CharacterBar,
                                                 Bind(this, [bars, character, barrier] {
                                                     if (character)
                                                         bars->OnBarrierBroken(character.Get(), barrier);
                                                 }));
                          });
    }
    if (gameplayHandler && characterBarVisualizer) {
        GameplayCharacterBarVisualizer* bars = characterBarVisualizer.Get();
        // These updates are applied at once and do not go through HoldDuringCutscene.
        subscriptions.Add(gameplayHandler->EventCharacterStatUpdated, this,
                          [bars](BaseCharacterController* c, BonusStatTypeEnum stat) {
                              // A flat bonus and a percentage bonus both change the same maximum,
                              // so the bars are told of MaxHP in either case. Changes of other
                              // stats are ignored here.
                              if (stat == BonusStatTypeEnum::MaxHP || stat == BonusStatTypeEnum::MaxHPPercent)
                                  bars->OnCharacterMaxHpUpdated(c, CharacterStatTypeEnum::MaxHP);
                          });
    }
    if (gameplayController) {
        // The machina skill handler may not exist yet at this point, so its target event is joined
        // only when the battle controller reports it ready.
        subscriptions.Add(gameplayController->EventMachinaSkillHandlerInitialized, this,
                          &BaseGameplayingState::SubscribeMachinaSkillTargets);
        const Ref<SkillInputController>& input = gameplayController->GetSkillInputController();
        if (input && input->MachinaSkillInputHandler())
            subscriptions.Add(input->MachinaSkillInputHandler()->EventMachinaSkillDeselected, this,
                              [this](IUIMachinaSkill*) { OnMachinaSkillTargetsUpdated({}); });
    }
    if (conversationManager) {
        subscriptions.Add(conversationManager->EventConversationEnd, this, &BaseGameplayingState::OnConversationEnded);
        // A conversation cut short leaves the stage's music to come back all the same.
        subscriptions.Add(conversationManager->EventConversationCanceled, this,
                          [this](Transform*) { PlayStageSound(); });
    }
    if (timeController)
        subscriptions.Add(timeController->EventGameSpeedUpdated, this, &BaseGameplayingState::OnGameSpeedUpdated);
    // Comes after the registrations above, so on a change of maximum HP the character's own bar
    // handler is registered before the side's total.
    SubscribeMatchFactionInfo();
    hasSubscribed = true;
}

// Each side's total HP under its name, with the stage's clock between them: filled once a side's characters are all
// there, moved by every hit, heal and change of maximum HP, and shown only while the fight runs.
void BaseGameplayingState::SubscribeMatchFactionInfo() {
    if (!matchFactionInfoVisualizer || !gameplayController)
        return;
    if (const Ref<StageManager>& stage = gameplayController->GetStageManager()) {
        subscriptions.Add(stage->EventSetPlayerCharactersCompleted, this,
                          [this](const CharacterList&) { PopulateMatchFaction(GameplayFactionEnum::Player); });
        // The enemy side also brings the clock, filled from the stage's time limit. The stage data
        // is read when the event comes and not at subscription, and without it the names and
        // totals appear with no time set.
        subscriptions.Add(stage->EventSetEnemyCharactersCompleted, this, [this](const CharacterList&) {
            PopulateMatchFaction(GameplayFactionEnum::Enemy);
            const Shared<StageData> stageData = gameplayController->GetStageManager()->GetStageData();
            if (stageData && matchFactionInfoVisualizer)
                matchFactionInfoVisualizer->PopulateTimer(stageData->TimeLimit);
        });
    }
    if (gameplayHandler)
        subscriptions.Add(gameplayHandler->EventCharacterStatUpdated, this,
                          [this](BaseCharacterController* c, BonusStatTypeEnum stat) {
                              if (!c || !matchFactionInfoVisualizer || !gameplayHandler ||
                                  (stat != BonusStatTypeEnum::MaxHP && stat != BonusStatTypeEnum::MaxHPPercent))
                                  return;
                              const GameplayFactionEnum side = c->GameplayFaction();
                              // Both totals are asked for anew instead of adding the bonus to the
                              // old ones. The handler therefore need not know how large the change
                              // was or whether it was a percentage.
                              const FactionTotalHPModel total = gameplayHandler->GetFactionTotalHP(side);
                              matchFactionInfoVisualizer->OnMaxHPUpdated(total.TotalHP, total.RemainingHP, side);
                          });
    if (gameplayStateController)
        subscriptions.Add(gameplayStateController->OnStarted, this, &BaseGameplayingState::OnBattleStateStarted);
}

// The group sits in the battle canvas, which may still be on its way.
void BaseGameplayingState::PopulateMatchFaction(GameplayFactionEnum faction) {
    // When the canvas is already loaded the side is filled before this call returns; otherwise it
    // waits in the queue of LoadGameplayCanvas.
    LoadGameplayCanvas(Bind(this, [this, faction] { PopulateMatchFactionNow(faction); }));
}

void BaseGameplayingState::PopulateMatchFactionNow(GameplayFactionEnum faction) {
    // Tested here and not only by the caller, because the call may come after a wait for the
    // canvas.
    if (!matchFactionInfoVisualizer || !gameplayHandler || !gameplayController)
        return;
    // Player colours go to the player's side and opposing colours to the other. Without a colour
    // asset the model stays null, and the side is still filled with its HP and name.
    const Shared<CharacterBarColors>& colors = gameplayController->CharacterBarColor();
    Shared<CharacterBarColorModel> barColor;
    if (colors)
        barColor = MakeShared<CharacterBarColorModel>(
            faction == GameplayFactionEnum::Player ? colors->Data().PlayerColors() : colors->Data().OpposingColors());
    matchFactionInfoVisualizer->Populate(faction, gameplayHandler->GetFactionTotalHP(faction), barColor,
                                         gameplayHandler->GetFactionTeamName(faction));
}

// Read at the blow itself, so that a change held through a cut-scene shows the side's total of that moment.
std::optional<BaseGameplayingState::FactionHP>
BaseGameplayingState::ReadFactionHP(const BaseCharacterController* character) const {
    // An empty result stands for "no side total to show". ShowFactionHP accepts it, so the damage
    // and healing handlers need no test of their own for the game mode.
    if (!character || !matchFactionInfoVisualizer || !gameplayHandler)
        return std::nullopt;
    const GameplayFactionEnum side = character->GameplayFaction();
    return FactionHP{side, gameplayHandler->GetFactionTotalHP(side).RemainingHP};
}

// Both branches pass the side's remaining HP as an absolute value. The flag only chooses whether
// the visualizer treats the change as healing or as damage.
void BaseGameplayingState::ShowFactionHP(const std::optional<FactionHP>& side, bool isHealing) {
    if (!side || !matchFactionInfoVisualizer)
        return;
    if (isHealing)
        matchFactionInfoVisualizer->OnHealingReceived(side->RemainingHP, side->Faction);
    else
        matchFactionInfoVisualizer->OnDamageTaken(side->RemainingHP, side->Faction);
}

// A state that goes on from inside its own entry, as the machina skill's does back to the fight, reports its start
// after the fight's: the sides' bars follow the state that is current, not the one that reports.
void BaseGameplayingState::OnBattleStateStarted(BaseState&) {
    // The group may not have been loaded yet, in which case there is nothing to show or hide.
    if (!matchFactionInfoVisualizer || !matchFactionInfoVisualizer->Group())
        return;
    // In the other battle states, such as a cut-scene, pause or result, the branch below hides the
    // sides' bars, and they come back when combat is current again.
    if (gameplayStateController && gameplayStateController->IsCurrentState(GameplayStateType::Combat)) {
        matchFactionInfoVisualizer->ShowUIComponents();
        // The sides' bars take the place of the stage's name and enemy count, and their plate shows the time left
        // between them, just where the stage's own clock would lie under it.
        const Owned<MainCombatVisualizer>& screen = gameplayStateController->GetMainCombatVisualizer();
        // The combat screen's page may still be missing although its visualizer exists, so both
        // are tested before the stage's own display is hidden.
        if (screen && screen->GetUIMainCombat()) {
            screen->HideStageData();
            if (const Ref<UIGameplayTimer>& clock = screen->GetUIMainCombat()->GameplayTimer())
                clock->GetSceneObject()->SetActive(false);
        }
    } else
        matchFactionInfoVisualizer->HideUIComponents();
}

// Clears the flag first, so a second call does nothing and a later battle can subscribe again. It
// has to run while the battle controller is still held, since the loop below reads its team lists.
void BaseGameplayingState::Unsubscribe() {
    if (!hasSubscribed)
        return;
    hasSubscribed = false;
    if (gameplayingEventServiceModule) {
        gameplayingEventServiceModule->RemoveListener(GameEventKeys::Gameplaying::PAUSE_GAMEPLAY, this);
        gameplayingEventServiceModule->RemoveListener(GameEventKeys::Gameplaying::RESUME_GAMEPLAY, this);
    }
    subscriptions.Clear();
    // The targeting and gauge handlers were added on each character directly and not through
    // `subscriptions`, so clearing that collection does not remove them.
    if (gameplayController)
        for (const CharacterList* team :
             {&gameplayController->PlayerCharacters(), &gameplayController->EnemyCharacters()})
            for (const Ref<BaseCharacterController>& character : *team)
                UnsubscribeCharacterHandlers(character.Get());
}

void BaseGameplayingState::OnPauseGameplay(const std::any&) {
    if (!timeController)
        return;
    // The speed is set before adjustment is disabled, and OnResumeGameplay enables adjustment
    // before setting it. In neither method is the speed set while adjustment is disabled.
    timeController->SetGameSpeed(GameSpeedEnum::Paused);
    timeController->SetIsGameSpeedAdjustmentDisable(true);
}

void BaseGameplayingState::OnResumeGameplay(const std::any&) {
    if (!timeController)
        return;
    timeController->SetIsGameSpeedAdjustmentDisable(false);
    // Resuming sets the combat speed and does not restore whatever speed was in force before the
    // pause. Nothing here remembers that earlier value.
    timeController->SetGameSpeed(GameSpeedEnum::Combat);
}

void BaseGameplayingState::OnGameSpeedUpdated(float speed) {
    // The pitch of the battle's sound effects follows each change of game speed, including those
    // made by pausing and resuming above.
    if (soundManager)
        soundManager->SetGameplaySFXPitchByGameSpeed(speed);
}

// Decided by the battle's game mode alone. Before there is a battle controller the answer is no.
bool BaseGameplayingState::IsCombinedHpSupported() const {
    return gameplayController && std::ranges::find(COMBINED_HP_SUPPORTED_GAME_MODE, gameplayController->GameMode()) !=
                                     std::end(COMBINED_HP_SUPPORTED_GAME_MODE);
}

// The bars dim while a machina skill picks its targets, as the figures do, so that the targets stand out.
void BaseGameplayingState::SubscribeMachinaSkillTargets() {
    // Runs from the event that reports the handler ready, and still copes with a null one. The
    // registration joins `subscriptions`, so Unsubscribe removes it with the rest although it was
    // added later.
    if (const Ref<MachinaSkillHandler> handler =
            gameplayController ? gameplayController->GetMachinaSkillHandler() : nullptr)
        subscriptions.Add(handler->EventMachinaSkillTargetsUpdated, this,
                          &BaseGameplayingState::OnMachinaSkillTargetsUpdated);
}

void BaseGameplayingState::OnMachinaSkillTargetsUpdated(CharacterList) {
    if (characterBarVisualizer)
        characterBarVisualizer->EnableBlackMasks();
}

void BaseGameplayingState::OnConversationEnded(Transform*) {
    PlayStageSound();
}

// A stunned or silenced squad member's skill buttons go dark while the effect lasts, and light again when it ends.
void BaseGameplayingState::RefreshSkillInputStatus(BaseCharacterController* character) {
    // Only the player's side has skill buttons. An enemy's status change, or one that comes before
    // the combat screen exists, is ignored.
    if (!character || character->GameplayFaction() != GameplayFactionEnum::Player || !gameplayController ||
        !gameplayStateController || !gameplayStateController->GetMainCombatVisualizer())
        return;
    MainCombatVisualizer& screen = *gameplayStateController->GetMainCombatVisualizer();
    // The character itself is asked whether it can act, and the effect that came or went is not
    // examined. Losing one effect thus does not light a button by itself while another still
    // blocks the skill. The flash button is found by the game data id, the machina button by the
    // character's unique id.
    screen.SetFlashSkillCharacterInputStatus(character->GetGameDataID(), character->IsFlashSkillable());
    screen.SetMachinaSkillCharacterInputStatus(character->CharacterUId(),
                                               character->IsSkillable(CharacterSkillTypeEnum::Machina));
}

void BaseGameplayingState::SetIsNextStageSelected(bool isSelected) {
    // A value of true is only a request until the game mode has accepted it below; false is stored
    // as it is and leaves the stage selection alone.
    isNextStageSelected = isSelected;
    if (!isSelected)
        return;
    const Ref<GameModeManager> modes = gameController ? gameController->GetGameModeManager().Get() : nullptr;
    const Ref<BaseGameModeHandler> handler = modes ? modes->GameModeHandler() : nullptr;
    // Stays true only if the mode's handler really set up a next stage. After the last stage of a
    // mode, for instance, a refusal or a missing handler turns it back to false, and
    // GoToNextGameStateAfterGameplay takes the ordinary way back.
    isNextStageSelected = handler && handler->TrySetupNextStageAsSelectedStage();
}

// An empty id means that there is no battle, no stage or no stage data yet, and PlayStageSound
// then leaves the current music alone.
std::string BaseGameplayingState::GetStageSoundId() const {
    if (!gameplayController || !gameplayController->GetStageManager())
        return {};
    const Shared<StageData>& stage = gameplayController->GetStageManager()->GetStageData();
    return stage ? stage->SoundId : std::string();
}

void BaseGameplayingState::PlayStageSound() {
    const std::string soundId = GetStageSoundId();
    if (soundId.empty() || !gameController || !gameController->GetGameDataSoundManager())
        return;
    gameController->GetGameDataSoundManager()->StartPlayBGM(soundId, true, false, true, false);
}

// The battle controller and the action handler each keep their own note of the wait. Both are set
// here, so the fight and the held visuals enter and leave it together.
void BaseGameplayingState::SetIsWaitForSkillCutscene(bool isWait) {
    if (gameplayController)
        gameplayController->SetIsWaitForSkillCutscene(isWait);
    if (postCutsceneActionHandler)
        postCutsceneActionHandler->SetIsWaitForSkillCutscene(isWait);
}

// The handler decides whether the action waits or runs. When there is no handler the action runs
// at once, so a visual change is not lost for want of a queue.
void BaseGameplayingState::HoldDuringCutscene(CharacterVisualActionTypeEnum type, Callback<> action) {
    if (postCutsceneActionHandler)
        postCutsceneActionHandler->HandleAction(type, std::move(action));
    else if (action)
        action();
}

void BaseGameplayingState::TriggerAllPostCutsceneCharacterVisualActions() {
    if (postCutsceneActionHandler)
        postCutsceneActionHandler->TriggerAllActions(true);
}

// Releases one kind of held change, so that for instance the numbers can appear while the bars
// still wait.
void BaseGameplayingState::TriggerPostCutsceneCharacterVisualActions(CharacterVisualActionTypeEnum actionType) {
    if (postCutsceneActionHandler)
        postCutsceneActionHandler->TriggerActions(actionType, true);
}

void BaseGameplayingState::ClearPostCutsceneActionCaches() {
    if (postCutsceneActionHandler)
        postCutsceneActionHandler->ClearActionCaches();
}

ElementWeaknessIndicatorInfo
BaseGameplayingState::GetElementWeaknessInfo(const BaseCharacterController& skillUserController,
                                             const BaseCharacterController& targetCharacterController) const {
    // Only the first of the skill user's elements is compared with the target.
    const ElementTypeEnum element = skillUserController.GetElement(0);
    bool isWeak = false;
    bool isResist = false;
    const Owned<CharacterStatsController>& stats = targetCharacterController.StatsController();
    // A dead target, or one without stats, counts as neither weak nor resistant, so its mark stays
    // unlit.
    if (!targetCharacterController.IsDead() && stats && stats->StatsModel()) {
        isWeak = stats->StatsModel()->IsWeakAgainst(element);
        isResist = stats->StatsModel()->IsResistAgainst(element);
    }
    // The first value says whether there is anything to show, the second whether it is resistance.
    // A weak target gives true and false, a resistant one true and true, a neutral one false and
    // false; a target that is both is reported as resistant.
    return {isWeak || isResist, isResist, element};
}

// Can be called before the state is left as well as from OnExitState, and the battle controller is
// still disposed once per scene. The flag is set before the call, so a nested call returns at
// once.
void BaseGameplayingState::CleanupGameplay() {
    if (isGameplayDisposed)
        return;
    isGameplayDisposed = true;
    if (gameplayController)
        gameplayController->Dispose();
}

// Only shows the message here; what happens next is left to the derived state. The same holds for
// the page and substage failures below.
void BaseGameplayingState::OnCharacterLoadFailed() {
    if (gameController && gameController->GetErrorMessageController())
        gameController->GetErrorMessageController()->ShowError(
            ErrorCodes::Gameplay::GAMEPLAY_CHARACTER_LOAD_FAILED_EXCEPTION);
}

void BaseGameplayingState::OnUIPageLoadFailed() {
    LogError("A battle page failed to load");
    if (gameController && gameController->GetErrorMessageController())
        gameController->GetErrorMessageController()->ShowError(ErrorCodes::DEFAULT);
}

void BaseGameplayingState::OnSubstageLoadFailed() {
    if (gameController && gameController->GetErrorMessageController())
        gameController->GetErrorMessageController()->ShowError(
            ErrorCodes::Gameplay::GAMEPLAY_SUBSTAGE_LOAD_FAILED_EXCEPTION);
}

// Takes the battle down in order: events first, so that nothing calls into a half-removed battle,
// then the running loads, the battle itself, its state machine and the visualizers. The base
// state's exit comes last, as its entry came first.
void BaseGameplayingState::OnExitState() {
    Unsubscribe();
    // The three routines load panels for visualizers that are disposed below, so they are stopped
    // before those go.
    getUICombatActionDisplayRoutine.Stop();
    getUITotalDamageActionValueRoutine.Stop();
    getUIFlashSkillDescriptionRoutine.Stop();
    // The battle controller is disposed before the state machine. It does nothing here if one of
    // the battle's states has already asked for it.
    CleanupGameplay();
    if (gameplayStateController)
        gameplayStateController->Dispose();
    gameplayStateController = nullptr;
    // Goes before the bar visualizer, whose pointer it was given when it was made.
    if (crossSkillPercentVisualizer)
        crossSkillPercentVisualizer->Dispose();
    crossSkillPercentVisualizer = nullptr;
    if (flashSkillDescriptionVisualizer)
        flashSkillDescriptionVisualizer->Dispose();
    flashSkillDescriptionVisualizer = nullptr;
    if (characterBarVisualizer)
        characterBarVisualizer->Dispose();
    characterBarVisualizer = nullptr;
    if (matchFactionInfoVisualizer)
        matchFactionInfoVisualizer->Dispose();
    matchFactionInfoVisualizer = nullptr;
    if (combatActionValueVisualizer)
        combatActionValueVisualizer->Dispose();
    combatActionValueVisualizer = nullptr;
    if (totalDamageActionValueVisualizer)
        totalDamageActionValueVisualizer->Dispose();
    totalDamageActionValueVisualizer = nullptr;
    if (postCutsceneActionHandler)
        postCutsceneActionHandler->Dispose();
    postCutsceneActionHandler = nullptr;
    // Released only after the visualizers whose elements sit in it have been disposed. Callbacks
    // still waiting for the canvas are then dropped without being run, since the battle that they
    // belong to is over.
    gameplayCanvas.Release();
    gameplayCanvasLoadCallbacks.clear();
    isGameplayDisposed = false;
    gameplayingEventServiceModule = nullptr;
    gameplayHandler = nullptr;
    timeController = nullptr;
    soundManager = nullptr;
    conversationManager = nullptr;
    pelAnalyticsHandler = nullptr;
    // Cleared only now because the steps above still needed it: Unsubscribe for the team lists and
    // CleanupGameplay for the disposal.
    gameplayController = nullptr;
    BaseLoadSingleSceneGameState::OnExitState();
}

GamePlayingState::GamePlayingState(const GameStateParam& param) : BaseGameplayingState(param) {}
GamePlayingState::~GamePlayingState() = default;

void GamePlayingState::Initialize() {
    BaseGameplayingState::Initialize();
    if (!gameStateController) {
        LogError("Missing GameStateController on GamePlayingState initialization");
        return;
    }
    // These are the only two ways out registered here. The failure handlers and the normal end of
    // a battle all use the one to the lobby, which would not exist if this step were skipped.
    AddTransitionsTo({GameStateType::Lobby, GameStateType::Error});
}

// The screen is set up anew on each entry and starts from zero progress, so nothing of an earlier
// battle's loading is left on it.
void GamePlayingState::OnEnterState() {
    BaseGameplayingState::OnEnterState();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    loadingVisualizer->EnableLoadingProgressScreen(false, true);
    loadingVisualizer->UpdateLoadingProgress(0);
}

void GamePlayingState::OnExitState() {
    // The loading screen may still be up when the state is left early, as after a failed load, so
    // it is removed here before the battle is taken down.
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    BaseGameplayingState::OnExitState();
}

// The scene has no other way back, so the player is told and returned to the lobby.
void GamePlayingState::OnSceneLoadFailed() {
    // Also reached when the scene did load but held no battle controller, since OnSceneLoadSuccess
    // passes on to this method.
    LogError("Failed to load the battle scene " + SceneName());
    if (gameController && gameController->GetErrorMessageController())
        gameController->GetErrorMessageController()->ShowError(ErrorCodes::DEFAULT);
    ChangeState(GameStateType::Lobby);
}

void GamePlayingState::OnCharacterLoadFailed() {
    // The error is shown before the change of state, because leaving starts the teardown of the
    // battle. The two handlers that follow keep the same order.
    BaseGameplayingState::OnCharacterLoadFailed();
    ChangeState(GameStateType::Lobby);
}

void GamePlayingState::OnUIPageLoadFailed() {
    BaseGameplayingState::OnUIPageLoadFailed();
    ChangeState(GameStateType::Lobby);
}

void GamePlayingState::OnSubstageLoadFailed() {
    BaseGameplayingState::OnSubstageLoadFailed();
    ChangeState(GameStateType::Lobby);
}

// Story battles return to the act selection of the story they came from. Without a storytelling
// manager the type counts as None, which is logged and gives an empty name; the caller then skips
// navigation and stops at the lobby.
std::string GamePlayingState::GetStoryModeDestinationStateName() const {
    const Ref<StorytellingManager> story = gameController ? gameController->GetStorytellingManager().Get() : nullptr;
    const StoryType storyType = story ? story->CurrentStoryType() : StoryType::None;
    if (storyType == StoryType::Main)
        return "MainStoryActSelectionState";
    if (storyType == StoryType::Side)
        return "SideStoryActSelectionState";
    LogError(fmt::format("{}|{}: Story type {} is not supported.", ClassName(), "GetStoryModeDestinationStateName",
                         static_cast<int>(storyType)));
    return {};
}

// Maps the finished battle's mode to the name of the screen to open. The flag matters for three
// modes only: after a Gauntlet battle, for example, it chooses GauntletSquadState, and without it
// GauntletActSelectionState. The other modes go to the same screen either way.
std::string GamePlayingState::GetDestinationStateName(GameModeEnum mode, bool isNextSelected) const {
    if (mode == GameModeEnum::Mission)
        return "OperationExpeditionState";
    if (mode == GameModeEnum::Story)
        return GetStoryModeDestinationStateName();
    if (mode == GameModeEnum::Blitz)
        return "OperationBlitzState";
    if (mode == GameModeEnum::AnimaHarvest)
        return isNextSelected ? "AnimaHarvestSquadState" : "AnimaHarvestActSelectionState";
    if (mode == GameModeEnum::TacticalDrill)
        return isNextSelected ? "TacticalDrillSquadState" : "TacticalDrillActSelectionState";
    if (mode == GameModeEnum::Gauntlet)
        return isNextSelected ? "GauntletSquadState" : "GauntletActSelectionState";
    if (mode == GameModeEnum::Arena)
        return "ArenaMenuAttackState";
    if (mode == GameModeEnum::Tower)
        return "TowerMainState";
    // The mode may itself be empty, as when there was no battle controller, so the log writes
    // "None" in place of a value that does not exist.
    LogError(fmt::format("{}|{}: Game mode {} is not supported.", ClassName(), "GetDestinationStateName",
                         mode ? std::string(mode.Value()) : std::string("None")));
    return {};
}

void GamePlayingState::GoToNextGameStateAfterGameplay() {
    const Ref<GameplayProgressionManager> progression =
        gameController ? gameController->GetGameplayProgressionManager().Get() : nullptr;
    // Progress is recorded before anything navigates, and also when no destination is found below.
    if (progression)
        progression->UpdatePlayerPrefsProgressionWhenGameplayEnded(progression->CurrentGameplayMode());

    // Read before the change of state at the end, because OnExitState clears the battle
    // controller. Without one the mode is empty and so is the destination.
    const GameModeEnum mode = gameplayController ? gameplayController->GameMode() : GameModeEnum();
    const std::string destination = GetDestinationStateName(mode, isNextStageSelected);
    if (!destination.empty() && gameController && gameController->GetStateNavigationManager()) {
        // The destination receives this map and can tell from the flag that the player comes from
        // a battle and not from a menu.
        Map<std::string, std::any> data{{StateNavigationAdditionalDataKeys::IS_FROM_GAMEPLAY_STATE, true}};
        const Ref<GameModeManager> modes = gameController->GetGameModeManager().Get();
        const Ref<BaseGameModeHandler> handler = modes ? modes->GameModeHandler() : nullptr;
        // Needs a next stage that was really set up. If its act is not found in the game data, the
        // chapter and act ids are left out, but the squad screen's starting state is still stored
        // under the destination's name.
        if (isNextStageSelected && handler && handler->SelectedStageInfo()) {
            // The selected stage is already the next one.
            if (const auto act = gameController->GetGameDataManager()->TryGetGameplayModeActDataByID(
                    handler->SelectedStageInfo()->ActID, mode)) {
                // The ids are turned into std::string explicitly because std::any keeps the exact
                // type it is given, and a reader has to ask for that same type.
                data[StateNavigationAdditionalDataKeys::CHAPTER_ID] = std::string(act->ChapterID);
                data[StateNavigationAdditionalDataKeys::ACT_ID] = std::string(act->ID);
            }
            // The next stage starts from the squad screen's display, as if its act had just been entered.
            data[destination] = CachedSquadMenuStateModel(SquadMenuSubstateTypeEnum::Display, 0, std::string());
        }
        // Called before ChangeState, while this state is still current and its data at hand. The
        // map is moved into the navigation data and must not be used afterwards.
        gameController->GetStateNavigationManager()->Navigate(destination, MakeNavigationData(std::move(data)));
    }
    // Runs in every case. With a destination, the navigation has been requested by now and the way
    // out still leads through the lobby; without one, the player simply ends there.
    ChangeState(GameStateType::Lobby);
}

} // namespace pellinor
