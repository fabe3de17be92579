/*
 * Runs the fight itself: on entry it wakes the characters, the bars, the touch input and the
 * battle's events, on each update it drives the battle by scaled time, and on exit it puts all of
 * that back to rest. Listeners come in three groups with different lives: battle events and skill
 * input last for one entry, while those of the combat screen are made once per loaded screen and
 * outlive exits. Battle events and pending skills lead out of the state, to a cut-scene, a machina
 * skill, a boss opening or the end of combat. Buttons change the stored settings and the screen,
 * or answer with a toast when they are locked. Entry can stop early at several points, so the
 * order of its steps matters.
 */
#include "game/combat/states/gameplay_combat_state.h"

#include "engine/ui/rect_transform.h"
#include "game/app/game_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/presentation/camera/boss_combat_handler.h"
#include "game/combat/presentation/input/combat_input_handler.h"
#include "game/combat/presentation/input/flash_skill_input_handler.h"
#include "game/combat/presentation/input/machina_skill_input_handler.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/presentation/visualizers/combat_action_value_visualizer.h"
#include "game/combat/presentation/visualizers/cross_skill_percent_visualizer.h"
#include "game/combat/presentation/visualizers/flash_skill_description_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_match_faction_info_visualizer.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/combat/presentation/widgets/ui_boss_character_bar.h"
#include "game/combat/presentation/widgets/ui_combat_action_value.h"
#include "game/combat/presentation/widgets/ui_main_combat.h"
#include "game/combat/presentation/widgets/ui_main_combat_controls.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/handlers/cutscene_skill_handlers.h"
#include "game/combat/skills/handlers/machina_auto_handler.h"
#include "game/combat/skills/handlers/machina_point_handler.h"
#include "game/combat/skills/handlers/machina_skill_handler.h"
#include "game/combat/skills/machina_skill_controller.h"
#include "game/combat/states/gameplay_boss_opening_state.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/description_localization.h"
#include "game/services/localization/localization_keys.h"
#include "game/tutorial/progress/tutorial_manager.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "game/ui/popups/toast_popup_visualizer.h"

namespace pellinor {

GameplayCombatState::GameplayCombatState(const GameplayStateParam& param)
    : BaseGameplayState(param,
                        MakeOwned<GameplayCombatStateEvents>(param.GameplayStateController, param.GameplayController)) {
}

GameplayCombatState::~GameplayCombatState() = default;

// Fetches the shared services and the combat screen once, for use by later entries. The pointers
// are plain borrowed ones, and Dispose sets them back to null.
void GameplayCombatState::Initialize() {
    BaseGameplayState::Initialize();
    // Lists the states that combat may lead to; a new SetState target in this class has to be
    // added here as well.
    AddTransitionsTo({GameplayStateType::PreCutscene, GameplayStateType::MachinaSkill, GameplayStateType::PostCombat,
                      GameplayStateType::Pause, GameplayStateType::BossOpening, GameplayStateType::Result});
    timeController = SharedContext::Get<TimeController>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    // Without a game controller both managers stay null, which is why the later code checks them
    // before use.
    if (GameController) {
        gameplaySettingManager = GameController->GetGameplaySettingManager().Get();
        gameModeManager = GameController->GetGameModeManager().Get();
    }
    mainCombatVisualizer = GameplayStateController->GetMainCombatVisualizer().Get();
}

// Ends what outlives a single entry, above all the screen's listeners, which OnExitState leaves in
// place. The base class is disposed last, after this class has dropped its own pointers.
void GameplayCombatState::Dispose() {
    timeController = nullptr;
    gameDataManager = nullptr;
    gameplaySettingManager = nullptr;
    gameModeManager = nullptr;
    isAutoCombatEnabled = false;
    screenSubscriptions.Clear();
    stageUISequenceRoutine.Stop();
    mainCombatVisualizer = nullptr;
    BaseGameplayState::Dispose();
}

void GameplayCombatState::UpdateLogic(float deltaTime) {
    BaseGameplayState::UpdateLogic(deltaTime);
    // The time controller turns the frame's time into game time, so slowed aiming and the combat
    // speed reach the battle and the rising numbers alike. Without it the raw frame time is used.
    const float gameDelta = timeController ? timeController->UpdateLogic(deltaTime) : deltaTime;
    GameplayController->UpdateLogic(gameDelta);
    // Runs after the battle's own update, so a boss that arrives in this frame can already have
    // its bar taken into account. The areas are handed over at each update because the bar and the
    // plate may appear at any moment of the fight.
    if (const Ref<BaseGameplayingState> host = ParentState(); host && host->CombatActionValueVisualizer()) {
        // The boss's name and bar come with the boss, once the fight is on; like the timer, they are drawn over the
        // numbers, which stop under them.
        const Ref<UICombatActionValueDisplayPanel>& numbers = host->CombatActionValueVisualizer()->Panel();
        if (numbers && host->CharacterBarVisualizer() && host->CharacterBarVisualizer()->BossCharacterBar())
            numbers->AddKeepOutArea(
                RectTransform::Of(host->CharacterBarVisualizer()->BossCharacterBar()->GetSceneObject()));
        // The arena's plate of the two sides, with their names, bars and the time, stands where the stage's timer
        // would: the numbers stop under it as well, once it has loaded.
        if (numbers && host->MatchFactionInfoVisualizer() && host->MatchFactionInfoVisualizer()->Group())
            numbers->AddKeepOutArea(RectTransform::Of(host->MatchFactionInfoVisualizer()->Group()->GetSceneObject()));
        host->CombatActionValueVisualizer()->UpdateLogic(gameDelta);
    }
}

// Sets up the fight in steps and leaves early when the stage is over, an enemy cut-scene is due or
// a restart message waits. Movement, input and battle events come after these exits, so an entry
// that is cut short never connects them.
void GameplayCombatState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    // Catches a stage that was completed while this state was not listening, since OnGameplayEnded
    // is connected only during a full entry. It leads to the same end as that handler.
    if (GameplayController->IsStageCompleted()) {
        HideFlashSkillDescription();
        SetState(GameplayStateType::PostCombat);
        return;
    }
    // Counterpart of PauseCharactersVFX in OnExitState; the effects resume at the current combat
    // speed.
    if (timeController)
        GameplayController->ResumeCharactersVFX(timeController->GetCurrentCombatSpeed());
    // Comes before the remaining exits, so the screen's listeners exist even if this entry goes
    // straight on to a cut-scene or a pause. OnExitState then stops the sequence, and the next
    // entry finishes it at once.
    StartStageUISequence();

    const Owned<EnemyCutsceneSkillHandler>& enemySkills = GameplayController->GetEnemyCutsceneSkillHandler();
    // An enemy skill that became ready outside combat raised its event with no listener here, so
    // it is picked up now. After a successful switch the rest must not run, as it would wake
    // characters and input for a fight that is being left. If the switch is refused, entry goes on
    // as usual.
    if (enemySkills && enemySkills->IsSkillPending() && SetState(GameplayStateType::PreCutscene))
        return;
    const Ref<BaseGameplayingState> host = ParentState();
    if (host && host->CharacterBarVisualizer()) {
        // From here on, the bars of characters that arrive later show at once as well.
        host->CharacterBarVisualizer()->SetDefaultShowBar(true);
        host->CharacterBarVisualizer()->ShowUIComponents();
    }

    // EventRestartErrorOccured is heard only between Subscribe and Unsubscribe, so a message that
    // came up in between is found by this check. The fight is paused before movement and input are
    // enabled.
    if (GameController && GameController->GetErrorMessageController() &&
        GameController->GetErrorMessageController()->IsWaitingToShowRestartMessage()) {
        PauseCombat();
        return;
    }
    // Read anew at each entry because OnExitState resets the flag; a missing settings manager
    // counts as off.
    isAutoCombatEnabled = gameplaySettingManager && gameplaySettingManager->IsAutoCombatEnabled();
    GameplayController->EnableCharactersMovementLogic(GameplayController->PlayerCharacters());
    GameplayController->EnableCharactersMovementLogic(GameplayController->EnemyCharacters());
    if (mainCombatVisualizer && gameplaySettingManager)
        mainCombatVisualizer->UpdateSkipCutsceneButtonStatus(gameplaySettingManager->CurrentCutscenePlayMode());
    if (host && host->CombatActionValueVisualizer()) {
        host->CombatActionValueVisualizer()->ShowUIComponents();
        // The timer is drawn over the fight: the numbers that rise from a high figure stop under it (and under the
        // boss's bar, added once it is there).
        const Ref<UICombatActionValueDisplayPanel>& numbers = host->CombatActionValueVisualizer()->Panel();
        if (numbers && mainCombatVisualizer && mainCombatVisualizer->HasUIMainCombat() &&
            mainCombatVisualizer->GetUIMainCombat()->GameplayTimer())
            numbers->SetKeepOutArea(
                RectTransform::Of(mainCombatVisualizer->GetUIMainCombat()->GameplayTimer()->GetSceneObject()));
    }
    // Kept for the end, so touches and battle events arrive only when the characters, bars and
    // numbers are ready for them.
    SetupMainCombat();
}

// The order matters: listeners first, then input, and the characters' dead events last, so that a
// battle end which follows from a resumed death finds OnGameplayEnded connected.
void GameplayCombatState::SetupMainCombat() {
    Subscribe();
    SetupSkillInput();
    GameplayController->ResumeCharactersDeadEvent();
}

// Touches reach the skills only while the fight runs.
void GameplayCombatState::SetupSkillInput() {
    // Dropping the old listeners first keeps a repeated setup from calling each handler twice.
    skillInputSubscriptions.Clear();
    if (const Ref<CombatInputHandler>& input = GameplayController->GetCombatInputHandler())
        input->ActivateInput();
    const Ref<SkillInputController>& skills = GameplayController->GetSkillInputController();
    // Without a skill controller the general combat input stays active, but no skill listeners are
    // made.
    if (!skills)
        return;
    skills->Subscribe();
    if (const Owned<FlashSkillInputHandler>& flash = skills->FlashSkillInputHandler()) {
        skillInputSubscriptions.Add(flash->EventSkillAimingStarted, this, &GameplayCombatState::OnSkillAimingStarted);
        skillInputSubscriptions.Add(flash->EventSkillAimingStopped, this, &GameplayCombatState::OnSkillAimingStopped);
        skillInputSubscriptions.Add(flash->EventSkillReleasedOutOfReach, this, [this](const std::string&) {
            ShowToast(LocalizationKeys::Gameplay::Setting::FLASH_SKILL_OUT_OF_REACH);
        });
    }
    if (const Owned<MachinaSkillInputHandler>& machina = skills->MachinaSkillInputHandler()) {
        skillInputSubscriptions.Add(machina->EventMachinaSkillSelectionStarted, this,
                                    &GameplayCombatState::OnMachinaSkillSelectionStarted);
        skillInputSubscriptions.Add(machina->EventMachinaSkillSelectionStopped, this,
                                    &GameplayCombatState::OnMachinaSkillSelectionStopped);
    }
}

// An input under way when the fight is left is called off, so that nothing stays slowed or lit.
void GameplayCombatState::TeardownSkillInput() {
    // The cancel has to come before skillInputSubscriptions is cleared: a stop event that it
    // raises still reaches OnSkillAimingStopped or OnMachinaSkillSelectionStopped, which set the
    // speed back from Aiming to Combat and take the masks away.
    if (const Ref<SkillInputController>& skills = GameplayController->GetSkillInputController()) {
        skills->CancelActiveInputSkill();
        skills->SetActiveSkillInputToDefault();
        skills->Unsubscribe();
    }
    skillInputSubscriptions.Clear();
    if (const Ref<CombatInputHandler>& input = GameplayController->GetCombatInputHandler())
        input->DeactivateInput();
}

// Slows the game while the player aims and shows the cancel button, the cross skill chances and
// the skill's card. OnSkillAimingStopped undoes each of these, so anything added here needs its
// counterpart there.
void GameplayCombatState::OnSkillAimingStarted(const std::string& characterId) {
    if (timeController)
        timeController->SetGameSpeed(GameSpeedEnum::Aiming);
    if (mainCombatVisualizer)
        mainCombatVisualizer->ShowCancelSkillButton();
    const Ref<BaseGameplayingState> host = ParentState();
    if (host && host->CrossSkillPercentVisualizer())
        host->CrossSkillPercentVisualizer()->Show(characterId);
    // Both models are built anew at each aim, so the partner's death or a changed assist rate
    // shows the next time. The description may be empty when the skill's data are not found; the
    // card is asked to show all the same.
    if (host && host->FlashSkillDescriptionVisualizer())
        host->FlashSkillDescriptionVisualizer()->ShowFlashSkillDescription(CreatePartnerSlotModel(characterId),
                                                                           TryCreateFlashSkillDescription(characterId));
}

namespace {

// A lent or story cadet has no record of the player's own, so the quality it fights at decides.
bool IsAimerHighQuality(const BaseCharacterController& aimer) {
    // A character without a stats controller counts as not of high quality.
    return aimer.StatsController() && CharacterHelper::IsHighQuality(aimer.StatsController()->Quality());
}

} // namespace

// The aiming cadet's partner with its chance to join; no portrait and no chance without a partner.
UIFlashSkillDescriptionCharacterSlotModel
GameplayCombatState::CreatePartnerSlotModel(const std::string& characterId) const {
    // The cadet is searched by its game data id, the one the input event carries, and the first
    // match decides: each branch after it returns.
    for (const Ref<BaseCharacterController>& character : GameplayController->PlayerCharacters()) {
        if (!character || character->GetGameDataID() != characterId)
            continue;
        // The partner is looked up by the unique id of this character in the battle, not by the
        // game data id used to find it.
        const Ref<BaseCharacterController> partner = GameplayController->TryGetPartnerCharacter(character->GetUId());
        if (!partner)
            return {};
        const std::optional<CharacterIconAssetData> icons =
            CharacterHelper::TryGetCharacterIconAssetData(partner->GetGameDataID());
        // Missing icon data is logged and gives the same empty slot as having no partner, so the
        // card can still show the skill's description.
        if (!icons) {
            LogError("GameplayCombatState|GetFlaskSkillDescriptionCharacterSlotModel: Failed to get " +
                     partner->GetGameDataID() + " character icon asset data");
            return {};
        }
        return {.CharacterSlotModel = UICharacterSlotModel{.CharacterName = LocalizationHelper::GetLocalizedString(
                                                               icons->NameLocalizationKey),
                                                           .CharacterAtlasIconName = icons->IconAtlasName,
                                                           .CharacterIconName = icons->IconSpriteName,
                                                           .IconBgSpriteAtlasName = icons->RarityBackgroundAtlasName,
                                                           .IconBgSpriteName = icons->RarityBackgroundSpriteName,
                                                           .IsDead = partner->IsDead(),
                                                           .RarityFrameAtlasName = icons->RarityFrameAtlasName,
                                                           .RarityFrameIconName = icons->RarityFrameSpriteName,
                                                           .IsShowBGVFX = IsAimerHighQuality(*character),
                                                           .BGVFXColor = icons->BackgroundVFXColor},
                .AssistRate = partner->StatsController() ? partner->StatsController()->AssistRate() : 0};
    }
    // No player character has this id: the slot stays empty without a log entry, as
    // TryCreateFlashSkillDescription reports that case itself.
    return {};
}

// The aiming cadet's flash skill at its level, in the colour of the cadet's element.
std::optional<FlashSkillDescriptionModel>
GameplayCombatState::TryCreateFlashSkillDescription(const std::string& characterId) const {
    for (const Ref<BaseCharacterController>& character : GameplayController->PlayerCharacters()) {
        const Ref<PlayerCharacterController> player = character.As<PlayerCharacterController>();
        // A cadet with the right id but no flash skill controller is passed over too, so it ends
        // in the same error after the loop as an unknown id.
        if (!player || player->GetGameDataID() != characterId || !player->GetFlashSkillController())
            continue;
        const FlashSkillController& flash = *player->GetFlashSkillController();
        const auto data = flash.GetSkillData().As<FlashSkillData>();
        // From here on the cadet is found, so missing data ends the search with nullopt instead of
        // trying the next character.
        if (!data) {
            LogError("FlashSkill data for character:" + characterId +
                     " could not be found, can not set skill description in main combat UI");
            return std::nullopt;
        }
        // The card shows the skill's own icon, as the portrait's gauge does, not the cadet's combat portrait.
        const Shared<PlayableCharacterAssetData> asset =
            gameDataManager ? gameDataManager->TryGetPlayableCharacterAssetData(characterId) : nullptr;
        // A missing data manager also ends here, because the asset is then null.
        if (!asset) {
            LogError("GameplayCombatState|GetFlashSkillDescriptionModel: Character asset data:" + characterId +
                     " could not be found");
            return std::nullopt;
        }
        // The icon's atlas comes from the character's asset and its name from the skill's data, so
        // both lookups must succeed. The text is built for the skill's current level, and the
        // colour follows the element at index 0.
        return FlashSkillDescriptionModel{.SkillIconAtlasName = asset->SkillIconAtlas,
                                          .SkillIconName = data->SkillIconName,
                                          .ElementType = player->GetElement(0),
                                          .LocalizedDescription =
                                              CharacterSkillLocalizationHelper::GetLocalizedSkillDescriptionString(
                                                  data->LocalizationDesc, flash.SkillLevel())};
    }
    LogError("Player character:" + characterId +
             " could not be found, can not set skill description in main combat UI");
    return std::nullopt;
}

// Undoes the aiming view whether the skill was released or called off. It sets the named Combat
// speed and not a remembered one, so it does no harm when the game was not slowed.
void GameplayCombatState::OnSkillAimingStopped(const std::string& /*characterId*/) {
    if (timeController)
        timeController->SetGameSpeed(GameSpeedEnum::Combat);
    if (mainCombatVisualizer)
        mainCombatVisualizer->HideCancelSkillButton();
    if (const Ref<BaseGameplayingState> host = ParentState(); host && host->CrossSkillPercentVisualizer())
        host->CrossSkillPercentVisualizer()->Hide();
    HideFlashSkillDescription();
    if (const Ref<BaseGameplayingState> host = ParentState(); host && host->CharacterBarVisualizer()) {
        host->CharacterBarVisualizer()->DisableBlackMasks();
        host->CharacterBarVisualizer()->DisableElementWeaknessIndicators();
    }
}

// Slows the game as flash skill aiming does, but darkens the character bars instead of showing a
// cancel button and a skill card.
void GameplayCombatState::OnMachinaSkillSelectionStarted() {
    if (timeController)
        timeController->SetGameSpeed(GameSpeedEnum::Aiming);
    if (const Ref<BaseGameplayingState> host = ParentState(); host && host->CharacterBarVisualizer())
        host->CharacterBarVisualizer()->EnableBlackMasks();
}

void GameplayCombatState::OnMachinaSkillSelectionStopped() {
    if (timeController)
        timeController->SetGameSpeed(GameSpeedEnum::Combat);
    if (const Ref<BaseGameplayingState> host = ParentState(); host && host->CharacterBarVisualizer())
        host->CharacterBarVisualizer()->DisableBlackMasks();
}

// The combat screen plays its start-of-stage sequence before automatic machina is applied, once for each loaded
// screen. A sequence cut short by a pause or a cut-scene applies it at the next entry; without a screen the choice is
// applied at the first entry.
void GameplayCombatState::StartStageUISequence() {
    // True only for a loaded screen whose sequence has not begun. With no visualizer, or a screen
    // that is not loaded yet, the code goes on to the fallback below.
    if (mainCombatVisualizer && !mainCombatVisualizer->HasStartUICombatSequence() &&
        mainCombatVisualizer->HasUIMainCombat()) {
        // A new screen starts over: the flag stays false until the sequence's callback runs
        // ApplyMachinaAuto. If the state is left before that, the next entry finds the sequence
        // begun, finishes it at once, sees the flag still false and applies the choice; further
        // entries find it true and leave it alone.
        hasAppliedMachinaAuto = false;
        SubscribeScreen();
        stageUISequenceRoutine.Restart(
            mainCombatVisualizer->StartStageUISequenceRoutine(Bind(this, &GameplayCombatState::ApplyMachinaAuto)));
        return;
    }
    // A sequence cut short would leave the buttons and portraits, which wait for it, hidden for the rest of the battle.
    if (mainCombatVisualizer)
        mainCombatVisualizer->FinishStageUISequenceAtOnce();
    if (!hasAppliedMachinaAuto)
        ApplyMachinaAuto();
}

// Expects mainCombatVisualizer to be set, as it is dereferenced without a check;
// StartStageUISequence tests it before the call. The listeners stay through cut-scenes and pauses,
// so their handlers can run while another state is current.
void GameplayCombatState::SubscribeScreen() {
    screenSubscriptions.Clear();
    MainCombatVisualizer& screen = *mainCombatVisualizer;
    screenSubscriptions.Add(screen.EventPauseButtonClicked, this, &GameplayCombatState::OnPauseButtonClicked);
    screenSubscriptions.Add(screen.EventAutoButtonClicked, this, &GameplayCombatState::OnAutoButtonClicked);
    screenSubscriptions.Add(screen.EventCombatSpeedLevelUpdated, this, &GameplayCombatState::OnCombatSpeedLevelUpdated);
    screenSubscriptions.Add(screen.EventFlashSkillBlockerClicked, this,
                            &GameplayCombatState::OnFlashSkillBlockerClicked);
    screenSubscriptions.Add(screen.EventSkipCutsceneButtonClicked, this,
                            &GameplayCombatState::OnSkipCutsceneButtonClicked);
    // The type is written with its namespace because the member of the same name hides it inside
    // this class.
    pellinor::GameplayController& battle = *GameplayController;
    screenSubscriptions.Add(battle.EventPlayerCharacterDied, this, &GameplayCombatState::OnPlayerCharacterDied);
    screenSubscriptions.Add(battle.EventEnemyCharacterDied, this, &GameplayCombatState::OnEnemyCharacterDied);
    // Only characters present at this moment are connected, since this runs once per loaded
    // screen. Energy and cooldown events go straight to the screen; a skill that becomes ready
    // refreshes the whole panel.
    for (const Ref<BaseCharacterController>& character : battle.PlayerCharacters()) {
        const Ref<PlayerCharacterController> player = character.As<PlayerCharacterController>();
        if (!player)
            continue;
        screenSubscriptions.Add(player->EventEnergyUpdated, &screen, &MainCombatVisualizer::UpdateEnergy);
        if (const Owned<MachinaSkillController>& machina = player->GetMachinaSkillController()) {
            screenSubscriptions.Add(machina->EventMachinaSkillReady, this, &GameplayCombatState::RefreshMachinaPanel);
            screenSubscriptions.Add(machina->EventMachinaSkillCooldownUpdated, &screen,
                                    &MainCombatVisualizer::UpdateMachinaSkillCooldownTimer);
        }
    }
    if (const Ref<MachinaPointHandler> points = battle.GetMachinaPointHandler())
        screenSubscriptions.Add(points->EventMachinaPointUpdated, this, &GameplayCombatState::OnMachinaPointUpdated);
    if (gameplaySettingManager)
        screenSubscriptions.Add(gameplaySettingManager->EventCutscenePlayModeUpdated, this,
                                &GameplayCombatState::OnCutscenePlayModeUpdated);
}

// A fallen member's portrait goes grey and its machina skill leaves the wheel's choices.
void GameplayCombatState::OnPlayerCharacterDied(BaseCharacterController* character) {
    // The death of a summoned character changes neither the portraits nor the machina panel.
    if (!character || character->IsSummoned() || !mainCombatVisualizer)
        return;
    mainCombatVisualizer->SetCharacterDead(character->GetGameDataID());
    RefreshMachinaPanel();
}

// The count is asked from the battle at each death instead of being counted down here, so it stays
// right even if a death was not heard.
void GameplayCombatState::OnEnemyCharacterDied(BaseCharacterController* /*character*/) {
    if (mainCombatVisualizer)
        mainCombatVisualizer->SetRemainingEnemyText(std::to_string(GameplayController->TotalRemainingEnemy()));
}

// Redraws the panel when a skill's state has changed but the points have not, by feeding the
// current points through the usual handler. Without a point handler it shows 0.
void GameplayCombatState::RefreshMachinaPanel() {
    const Ref<MachinaPointHandler> points = GameplayController->GetMachinaPointHandler();
    OnMachinaPointUpdated(points ? points->CurrentMachinaPoint() : 0);
}

void GameplayCombatState::HideFlashSkillDescription() {
    if (const Ref<BaseGameplayingState> host = ParentState(); host && host->FlashSkillDescriptionVisualizer())
        host->FlashSkillDescriptionVisualizer()->HideFlashSkillDescription();
}

// Passes the state of all machina skills along with the points, so a change in either one redraws
// both. Nothing happens until the screen is loaded.
void GameplayCombatState::OnMachinaPointUpdated(int points) {
    const Ref<MachinaSkillHandler> machina = GameplayController->GetMachinaSkillHandler();
    if (mainCombatVisualizer && mainCombatVisualizer->HasUIMainCombat() && machina)
        mainCombatVisualizer->UpdateMachinaSkill(points, machina->GetAllMachinaSkillStatusModels());
}

// The button follows the setting's event and not the click, so a change of the mode made elsewhere
// shows on it as well.
void GameplayCombatState::OnCutscenePlayModeUpdated(CutscenePlayModeEnum mode) {
    if (mainCombatVisualizer)
        mainCombatVisualizer->UpdateSkipCutsceneButtonStatus(mode);
}

void GameplayCombatState::OnFlashSkillBlockerClicked() {
    ShowToast(LocalizationKeys::Gameplay::Setting::FLASH_SKILL_BUTTON_LOCK);
}

// These listeners last for one entry: OnExitState drops them, so battle events cannot switch
// states while another state is current. Clearing first keeps a second call from doubling them.
void GameplayCombatState::Subscribe() {
    subscriptions.Clear();
    pellinor::GameplayController& battle = *GameplayController;
    subscriptions.Add(battle.EventGameplayEnded, this, &GameplayCombatState::OnGameplayEnded);
    subscriptions.Add(battle.EventEnterBossCombat, this, &GameplayCombatState::OnEnterBossCombat);
    subscriptions.Add(battle.EventSetEnemyCharactersCompleted, this,
                      &GameplayCombatState::OnSetEnemyCharactersCompleted);
    if (battle.GetFlashSkillHandler())
        subscriptions.Add(battle.GetFlashSkillHandler()->EventPendingSkillReady, this,
                          &GameplayCombatState::OnPendingFlashSkillReady);
    if (battle.GetEnemyCutsceneSkillHandler())
        subscriptions.Add(battle.GetEnemyCutsceneSkillHandler()->EventPendingSkillReady, this,
                          &GameplayCombatState::OnPendingEnemySkillReady);
    subscriptions.Add(Events->MachinaSkillUsed, this, &GameplayCombatState::OnMachinaSkillUsed);
    if (GameController)
        subscriptions.Add(GameController->EventRestartErrorOccured, this, &GameplayCombatState::PauseCombat);
}

void GameplayCombatState::Unsubscribe() {
    subscriptions.Clear();
}

// The toast page is loaded at the first toast of an entry: combat is entered and left again and again within a
// frame around boss openings and skills.
void GameplayCombatState::ShowToast(std::string_view key) {
    // The popup learns whether a tutorial sequence is active when it is created and keeps that for
    // the entry; OnExitState disposes of it, so the next entry asks again.
    if (!toastPopupVisualizer) {
        toastPopupVisualizer = MakeOwned<ToastPopupVisualizer>();
        const Ref<TutorialStateController> tutorial =
            GameController ? GameController->GetTutorialStateController().Get() : nullptr;
        toastPopupVisualizer->Init(tutorial && tutorial->HasActiveTutorialSequence());
    }
    toastPopupVisualizer->ShowToastMessage(key);
}

namespace {

// Without a game or a tutorial manager the answer is no, so the lock toasts use the tutorial
// wording.
bool IsTutorialFullyCompleted(const GameController* game) {
    return game && game->GetTutorialManager() && game->GetTutorialManager()->IsTutorialFullyCompleted();
}

} // namespace

void GameplayCombatState::OnPauseButtonClicked() {
    // The button stays on the screen through the cut-scenes, which have no pause of their own.
    if (!Events->IsCurrentState())
        return;
    // A locked button explains itself with a toast, while a press during an active skill is passed
    // over in silence.
    if (gameplaySettingManager && gameplaySettingManager->IsPauseButtonLocked())
        return ShowToast(LocalizationKeys::Gameplay::Setting::TUTORIAL_PAUSE_BUTTON_LOCK);
    const Ref<SkillInputController>& skills = GameplayController->GetSkillInputController();
    if (skills && skills->HasActiveSkill())
        return;
    PauseCombat();
}

// The mission report is brought up to date before the event, so those who react to the pause find
// current figures. Restart errors come here directly, without the checks that the button makes.
void GameplayCombatState::PauseCombat() {
    GameplayController->UpdateMissionReport();
    Events->RaiseCombatPaused();
}

// The button toggles two speeds in every mode; a stored Level2 is followed by Normal.
void GameplayCombatState::OnCombatSpeedLevelUpdated(CombatSpeedLevel currentLevel) {
    // Normal gives Level1; Level1 and Level2 both give Normal, so two presses from Level2 end at
    // Level1.
    const CombatSpeedLevel next =
        currentLevel == CombatSpeedLevel::Normal ? CombatSpeedLevel::Level1 : CombatSpeedLevel::Normal;
    if (gameplaySettingManager && gameplaySettingManager->IsSpeedButtonLocked())
        return ShowToast(IsTutorialFullyCompleted(GameController.Get())
                             ? LocalizationKeys::Gameplay::Setting::STORY_SPEED_BUTTON_LOCK
                             : LocalizationKeys::Gameplay::Setting::TUTORIAL_SPEED_BUTTON_LOCK);
    // The new speed goes to three places: the running clock, the button on the screen and the
    // stored setting. The lock is tested before them, so a locked press changes none.
    if (timeController)
        timeController->SetCombatSpeedLevel(next);
    if (mainCombatVisualizer)
        mainCombatVisualizer->UpdateGameSpeed(next);
    if (gameplaySettingManager)
        gameplaySettingManager->SetCombatSpeed(next);
}

void GameplayCombatState::OnAutoButtonClicked() {
    // A missing settings manager counts as locked, which also covers the unchecked use of the
    // pointer further down.
    if (!gameplaySettingManager || gameplaySettingManager->IsAutoCombatLocked())
        return ShowToast(IsTutorialFullyCompleted(GameController.Get())
                             ? LocalizationKeys::Gameplay::Setting::STORY_AUTO_BUTTON_LOCK
                             : LocalizationKeys::Gameplay::Setting::TUTORIAL_AUTO_BUTTON_LOCK);
    isAutoCombatEnabled = !isAutoCombatEnabled;
    if (mainCombatVisualizer)
        mainCombatVisualizer->UpdateAutoButtonEnableStatus(isAutoCombatEnabled);
    // Stored so that the next entry, which reads the setting again, keeps the player's choice.
    gameplaySettingManager->SetAutoCombatStatus(isAutoCombatEnabled);
}

void GameplayCombatState::OnSkipCutsceneButtonClicked() {
    if (!gameplaySettingManager) {
        LogError("GameplaySettingManager or MainCombatVisualizer is null, cannot toggle cutscene play mode");
        return;
    }
    // Unlike the speed and auto buttons, a locked press gives no toast here.
    if (gameplaySettingManager->IsCutscenePlayModeLocked())
        return;
    // Only the setting is changed; its event brings the button up to date through
    // OnCutscenePlayModeUpdated. Any mode other than SkipCutscene turns into SkipCutscene.
    if (gameplaySettingManager->CurrentCutscenePlayMode() == CutscenePlayModeEnum::SkipCutscene) {
        gameplaySettingManager->SetCutscenePlayMode(CutscenePlayModeEnum::FullCutscene);
        ShowToast(LocalizationKeys::Gameplay::Setting::ENABLE_SKILL_CUTSCENE);
    } else {
        gameplaySettingManager->SetCutscenePlayMode(CutscenePlayModeEnum::SkipCutscene);
        ShowToast(LocalizationKeys::Gameplay::Setting::DISABLE_SKILL_CUTSCENE);
    }
}

bool GameplayCombatState::IsEncounteringEnemy() const {
    const Owned<EnemyEncounterHandler>& encounter = GameplayStateController->GetEnemyEncounterHandler();
    return encounter && encounter->IsEncounteringEnemy();
}

// A skill in hand is let go while a mini-boss is introduced.
void GameplayCombatState::OnSetEnemyCharactersCompleted(const CharacterList& /*enemies*/) {
    // The skill is called off only when an encounter really starts; ordinary enemies leave the
    // player's aim alone.
    const Owned<EnemyEncounterHandler>& encounter = GameplayStateController->GetEnemyEncounterHandler();
    if (!encounter || !encounter->TryStartEnemyEncounterRoutine())
        return;
    if (const Ref<SkillInputController>& skills = GameplayController->GetSkillInputController())
        skills->CancelActiveInputSkill();
}

void GameplayCombatState::OnGameplayEnded() {
    HideFlashSkillDescription();
    SetState(GameplayStateType::PostCombat);
}

// The boss opening plays once per boss and battle.
void GameplayCombatState::OnEnterBossCombat(BaseCharacterController* boss) {
    const Owned<BossCombatHandler>& bosses = GameplayStateController->GetBossCombatHandler();
    if (!boss || !bosses)
        return;
    // Boss combat is entered for a boss already seen too; only the opening is left out then. Seen
    // bosses are known by game data id, so two bosses with the same id share one opening.
    bosses->EnterBossCombat(boss);
    if (!bosses->HasSeen(boss->GetGameDataID()))
        SetState(GameplayStateType::BossOpening);
}

// A skill without data, a missing handler or an unavailable skill each leave the fight running;
// only a skill that passes all three checks changes the state.
void GameplayCombatState::OnMachinaSkillUsed(Guid userUId, const std::string& machinaSkillId) {
    if (!gameDataManager || !gameDataManager->TryGetMachinaSkillDataById(machinaSkillId)) {
        LogError("Machina data for machina ID:" + machinaSkillId + " could not be found");
        return;
    }
    // Must come before the handler is read, since it selects the components of the side that the
    // user belongs to.
    GameplayController->SetCurrentMachinaSkillComponents(userUId);
    const Ref<MachinaSkillHandler>& handler = GameplayController->CurrentMachinaSkillHandler();
    if (!handler)
        return;
    if (handler->IsSkillAvailable(userUId))
        SetState(GameplayStateType::MachinaSkill);
    else
        Log("Machina skill not available");
}

// Runs either as the callback of the start sequence or directly from StartStageUISequence. The
// flag is set first and keeps later entries from applying the setting again.
void GameplayCombatState::ApplyMachinaAuto() {
    hasAppliedMachinaAuto = true;
    const bool isAutoMachina = gameplaySettingManager && gameplaySettingManager->IsAutoMachinaEnabled();
    for (const auto& [faction, handler] : GameplayController->MachinaAutoHandlers()) {
        if (!handler) {
            LogError("Missing MachinaAutoHandler or State already exit");
            continue;
        }
        // The enemy's handler is enabled whatever the player has chosen. With automatic machina
        // off, Enemy is enabled and any other faction disabled; with it on, all are enabled.
        if (faction == GameplayFactionEnum::Enemy || isAutoMachina)
            handler->EnableMachinaAutoBehaviour();
        else
            handler->DisableMachinaAutoBehaviour();
    }
}

// Puts to rest what entry has woken, and also runs after an entry that was cut short, so each step
// has to bear being called with nothing set up. The screen's listeners are left alone on purpose,
// as they are made only once per screen.
void GameplayCombatState::OnExitState() {
    GameplayController->DisableCharactersMovementLogic(GameplayController->PlayerCharacters());
    GameplayController->DisableCharactersMovementLogic(GameplayController->EnemyCharacters());
    GameplayController->PauseCharactersVFX();
    // Bars of characters that arrive outside combat stay hidden by default until the next entry
    // turns this on again.
    if (const Ref<BaseGameplayingState> host = ParentState(); host && host->CharacterBarVisualizer())
        host->CharacterBarVisualizer()->SetDefaultShowBar(false);
    // The battle's listeners go before the input is called off, so nothing raised by the cancel
    // can ask for another state through them.
    Unsubscribe();
    TeardownSkillInput();
    // Stopping an unfinished sequence leaves hasAppliedMachinaAuto false, which tells the next
    // entry to apply the choice.
    stageUISequenceRoutine.Stop();
    if (toastPopupVisualizer)
        toastPopupVisualizer->Dispose();
    toastPopupVisualizer = nullptr;
    isAutoCombatEnabled = false;
    BaseGameplayState::OnExitState();
}

} // namespace pellinor
