/*
 * Runs the opening clip and the first battle as one script: the clip if it is not recorded yet,
 * the lines before the fight, the drag lesson for the flash skill, and a boss fight that the
 * script itself ends in defeat. DoTutorialSequenceRoutine awaits these stages in order; between
 * steps they wait on flags set by event handlers and on the battle's current state. The clip and
 * the battle have separate checkpoints, so a battle broken off does not bring the clip back. Sound
 * volumes and the time scale are changed for the whole game, and Cleanup puts them back.
 */
#include "game/tutorial/sequences/tutorial_opening_with_gameplay_sequence.h"

#include "engine/core/clock.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/enemy_hyper_gauge_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/presentation/camera/camera_gameplay_controller.h"
#include "game/combat/presentation/cutscenes/character_cutscene_controller.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/presentation/input/flash_skill_input_handler.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/combat/skills/handlers/cutscene_skill_handlers.h"
#include "game/combat/skills/handlers/machina_auto_handler.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/shared_context.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/mixer_sound_manager.h"
#include "game/story/timeline_player.h"
#include "game/tutorial/ui/opening_cutscene_controller.h"
#include "game/tutorial/ui/opening_visualizer.h"
#include "game/tutorial/ui/tutorial_flash_cross_skill_visualizer.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

TutorialOpeningWithGameplaySequence::TutorialOpeningWithGameplaySequence(pellinor::GameController& gameController)
    : BaseTutorialFlashSkillBattleSequence(gameController), soundManager(gameController.GetSoundManager()),
      gameDataSoundManager(gameController.GetGameDataSoundManager().Get()) {}

TutorialOpeningWithGameplaySequence::~TutorialOpeningWithGameplaySequence() = default;

// Asks for the clip's own record, not this sequence's. The answer can change during a run, once
// OpeningProcess has written that checkpoint, and PreCombatProcess counts on the change.
bool TutorialOpeningWithGameplaySequence::IsOpeningCompleted() const {
    return TutorialManager && TutorialManager->IsTutorialCompleted(OPENING_TUTORIAL_ID);
}

// A player whose battle was recorded but not the clip before it is offered the whole again.
bool TutorialOpeningWithGameplaySequence::IsAvailable() const {
    if (!TutorialManager)
        return false;
    // With the battle recorded and the clip not, this gives false || true, so the sequence is
    // offered; with both recorded it gives false || false.
    return !TutorialManager->IsTutorialCompleted(TutorialId()) || !IsOpeningCompleted();
}

void TutorialOpeningWithGameplaySequence::Dispose() {
    // The base goes first: a Cleanup that runs during its disposal still needs the sound managers
    // to put the volumes back.
    BaseTutorialFlashSkillBattleSequence::Dispose();
    soundManager = nullptr;
    gameDataSoundManager = nullptr;
}

Routine TutorialOpeningWithGameplaySequence::DoSetupTutorialSequenceRoutine(
    Shared<TutorialData> tutorialData, std::vector<Shared<TutorialDialogData>> tutorialDialogList,
    Callback<bool> callback) {
    // The page exists just for runs that play the clip, which is why the code below checks it for
    // null before use.
    if (!IsOpeningCompleted()) {
        openingVisualizer = MakeOwned<OpeningVisualizer>();
        openingVisualizer->Init();
        openingVisualizer->Load();
    }
    co_await BaseTutorialFlashSkillBattleSequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

bool TutorialOpeningWithGameplaySequence::IsLessonPanelLoaded() const {
    // A run without the clip has no page to wait for, so null counts as loaded.
    return !openingVisualizer || openingVisualizer->CurrentState() == OpeningVisualizer::State::Loaded;
}

void TutorialOpeningWithGameplaySequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    // Both volumes are read before the script can run, since BossProcess fades them to
    // TARGET_VOLUME. The flag tells Cleanup that the two numbers are real and not leftovers.
    if (soundManager) {
        currentPlaylistVolume = soundManager->GetPlaylistMasterVolume();
        currentSFXVolume = soundManager->GetSFXVolume();
        areVolumesSaved = true;
    }
    BaseTutorialFlashSkillBattleSequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

void TutorialOpeningWithGameplaySequence::Subscribe() {
    // The clip's controller is not hooked here: OpeningProcess finds it later and subscribes to it
    // there. Unsubscribe removes those handlers too, so the two methods are not mirror images.
    BaseTutorialGameplaySequence::Subscribe();
    if (openingVisualizer)
        openingVisualizer->EventSkipOpeningButtonClicked.Add(
            this, &TutorialOpeningWithGameplaySequence::OnSkipOpeningButtonClicked);
}

void TutorialOpeningWithGameplaySequence::Unsubscribe() {
    if (openingVisualizer)
        openingVisualizer->EventSkipOpeningButtonClicked.Remove(this);
    if (openingCutsceneController) {
        openingCutsceneController->EventOpeningVideoEnded.Remove(this);
        openingCutsceneController->EventOpeningVideoNotReceiveFrame.Remove(this);
    }
    BaseTutorialGameplaySequence::Unsubscribe();
}

// The saved volumes come back whatever stopped the script; the clip's end flag is cleared where it is used. Stopped
// before it started (a restart during the set-up), nothing was saved and the player's own settings are put back.
void TutorialOpeningWithGameplaySequence::Cleanup() {
    isSkipOpening = isDragLineShown = false;
    // Does nothing unless the script was stopped while the battle was hurried, in which case the
    // whole game would otherwise stay at the faster speed.
    HurryUnseenBattle(false);
    if (openingVisualizer) {
        openingVisualizer->EventSkipOpeningButtonClicked.Remove(this);
        openingVisualizer->Dispose();
    }
    openingVisualizer = nullptr;
    if (soundManager) {
        soundManager->SetPlaylistMasterVolume(areVolumesSaved ? currentPlaylistVolume
                                                              : soundManager->GetPlaylistMasterVolume());
        soundManager->SetSFXVolume(areVolumesSaved ? currentSFXVolume : soundManager->GetSFXVolume());
        // Dropped once used, so that a second Cleanup does not lay the old volumes over a change
        // that the player has made since.
        areVolumesSaved = false;
    }
    boss = nullptr;
    BaseTutorialFlashSkillBattleSequence::Cleanup();
}

void TutorialOpeningWithGameplaySequence::OnEnterBossOpening(const std::any& param) {
    BaseTutorialGameplaySequence::OnEnterBossOpening(param);
    // Holds the boss's opening back while the clip has yet to play. OpeningProcess raises the same
    // event with false when the clip is over, and at once when there is no clip to play.
    if (!IsOpeningCompleted())
        RaiseIsBossOpeningNotAvailableGameplayEvent(true);
}

// While the player aims, the line and the guide are put away: they have been read, and the skill's description takes
// their place.
void TutorialOpeningWithGameplaySequence::OnFlashSkillAimingStarted(const std::string& characterId) {
    if (isFlashSkillEnded)
        return;
    BaseTutorialGameplaySequence::OnFlashSkillAimingStarted(characterId);
    // The flag is set just while FlashSkillProcess waits for the drag, so aiming at other times
    // leaves the dialog alone.
    if (!isDragLineShown)
        return;
    RaiseEventSetDialogActiveStatus(false);
    if (flashTutorialVisualizer)
        flashTutorialVisualizer->SetActiveRosettaDragGuide(false);
}

void TutorialOpeningWithGameplaySequence::OnFlashSkillAimingStopped(const std::string& characterId) {
    BaseTutorialGameplaySequence::OnFlashSkillAimingStopped(characterId);
    // An aim given up without starting the skill brings the line and the guide back for another
    // try. Once the skill has started, FlashSkillProcess puts them away and they must not return.
    if (!isDragLineShown || isFlashSkillStarted)
        return;
    RaiseEventSetDialogActiveStatus(true);
    if (flashTutorialVisualizer)
        flashTutorialVisualizer->SetActiveRosettaDragGuide(true);
}

Routine TutorialOpeningWithGameplaySequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    co_await OpeningProcess();
    co_await PreCombatProcess();
    co_await FlashSkillProcess();
    co_await BossProcess();
    // Written after the last stage, so a battle broken off earlier stays unrecorded and
    // IsAvailable offers the sequence again.
    co_await UpdateCheckPointOf(TutorialId());
    Cleanup();
    co_await BaseTutorialGameplaySequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

Routine TutorialOpeningWithGameplaySequence::OpeningProcess() {
    if (IsOpeningCompleted()) {
        RaiseIsBossOpeningNotAvailableGameplayEvent(false);
        // The loading screens stay up until the boss's opening starts, so the player does not see
        // the stage before it.
        co_await WaitUntil([this] { return IsStartBossOpening; });
        if (LoadingVisualizer) {
            LoadingVisualizer->DisableLoadingProgressScreen(true);
            LoadingVisualizer->DisableLoadingTransitionScreen();
        }
        co_return;
    }
    // The controller is looked up in the shared context after the cut-scene has loaded; an earlier
    // lookup could come back null and end the stage.
    co_await WaitUntil([this] { return IsBossOpeningCutsceneLoaded; });
    openingCutsceneController = SharedContext::Get<OpeningCutsceneController>();
    TakeGameplayController();
    if (!openingCutsceneController || !gameplayController) {
        LogError(!openingCutsceneController ? "OpeningSequenceProcess: OpeningCutsceneController is null, cannot "
                                              "proceed with opening sequence."
                                            : "OpeningSequenceProcess: GameplayController is null, cannot proceed with "
                                              "opening sequence.");
        if (openingVisualizer)
            openingVisualizer->Hide();
        co_return;
    }
    SubscribeOpeningCutsceneController(*openingCutsceneController);
    const float skipButtonTime = GameDataManager && GameDataManager->GetGameConfig()
                                     ? GameDataManager->GetGameConfig()->SkipButtonActiveTimeSec
                                     : 0;
    isCutsceneEnded = false;
    RaiseEventSetContinueButtonActiveStatus(false);
    if (TutorialManager && TutorialManager->IsTutorialOpeningSeen() && openingVisualizer)
        openingVisualizer->ShowSkipOpeningButton();
    if (gameDataSoundManager)
        gameDataSoundManager->StopCurrentBGM();
    // From here until EnableStageComponents and EnableMainCamera below, the battle's stage and
    // camera are off. An exit added in between has to switch both on again.
    if (gameplayController->GetStageManager())
        gameplayController->GetStageManager()->DisableStageComponentsExceptAdditionalScenes({OPENING_SCENE_NAME});
    if (gameplayController->GetCameraGameplayController())
        gameplayController->GetCameraGameplayController()->DisableMainCamera();
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingOpeningScene();
    co_await WaitSeconds(OPENING_DELAY);

    co_await openingCutsceneController->PlayVideo();
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingOpeningVideoStarted();
    if (LoadingVisualizer)
        LoadingVisualizer->DisableLoadingProgressScreen(true);
    RaiseSkipBossOpeningToTimeSecGameplayEvent(SKIP_BOSS_OPENING_TO_SEC);

    float elapsed = 0;
    // Counted frame by frame instead of with WaitSeconds, so that the clip's end, by skip or by
    // itself, breaks the wait at once.
    while (!isCutsceneEnded && elapsed < skipButtonTime) {
        co_await NextFrame();
        elapsed += Clock::DeltaTime();
    }
    if (openingVisualizer) {
        openingVisualizer->ShowSkipOpeningButton();
        openingVisualizer->Show();
    }
    // The second count starts from zero and runs for what is left until the fade. With a button
    // time of 3 s and a fade start of 60 s, for example, it lasts 57 s, so the fade begins 60 s
    // after the first count began. If the button time is the longer of the two, the loop does not
    // run at all.
    elapsed = 0;
    while (!isCutsceneEnded && elapsed < START_FADE_OPENING_VIDEO_TIME - skipButtonTime) {
        co_await NextFrame();
        elapsed += Clock::DeltaTime();
    }

    // The boss's opening, the stage and the camera all come back before the clip fades, because
    // the falling alpha uncovers whatever is behind it.
    RaiseIsBossOpeningNotAvailableGameplayEvent(false);
    if (gameplayController && gameplayController->GetStageManager())
        gameplayController->GetStageManager()->EnableStageComponents();
    // The battle's camera was switched off for the clip; without it the fight would play on a black screen.
    if (gameplayController && gameplayController->GetCameraGameplayController())
        gameplayController->GetCameraGameplayController()->EnableMainCamera();
    if (openingVisualizer)
        openingVisualizer->HideSkipOpeningButton();
    if (openingCutsceneController)
        co_await openingCutsceneController->FadeVideoAlphaThenHide(FADE_OPENING_VIDEO_DURATION);
    if (LoadingVisualizer)
        LoadingVisualizer->DisableLoadingProgressScreen(true);
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteOpeningScene(isSkipOpening);
    // From here on IsOpeningCompleted is expected to hold; the next stage checks it before it
    // touches the battle.
    co_await UpdateCheckPointOf(OPENING_TUTORIAL_ID);
}

Routine TutorialOpeningWithGameplaySequence::PreCombatProcess() {
    // Catches an OpeningProcess that returned early for want of a controller and so never wrote
    // the clip's checkpoint.
    if (!IsOpeningCompleted()) {
        LogError(fmt::format("Abort sequence due to Tutorial {} is not completed yet", OPENING_TUTORIAL_ID));
        GameController->RestartGame(true, false, false);
        co_return;
    }
    co_await WaitUntil([this] { return IsEnterPreCombat; });
    RaisePreCombatIsForceStartGameplayEvent(true);
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingOpeningCombat();
    co_await TakeBattleBeforeStart();

    SubscribeTutorialFlashSkillReady(*gameplayController, TUTORIAL_COMBAT_1_CHARACTER_ID);
    if (!characterCache) {
        // Without the character to teach, the lesson cannot be given; the game starts again rather than wait.
        GameController->RestartGame(true, false, false);
        co_return;
    }
    ModifyCharacterStats(gameplayController->PlayerCharacters(), {{CharacterStatTypeEnum::CritRate, 1},
                                                                  {CharacterStatTypeEnum::Defense, 200},
                                                                  {CharacterStatTypeEnum::AssistRate, 1},
                                                                  {CharacterStatTypeEnum::AnimaRechargeRate, 0.5f}});
    // The taught character comes after the squad, of which it is part: its recharge rate is given
    // as 0.5 with the others and then as 1.7 on its own. With the calls turned round, the squad's
    // numbers would be the last ones applied to it.
    ModifyCharacterStats(*gameplayController, TUTORIAL_COMBAT_1_CHARACTER_ID,
                         {{CharacterStatTypeEnum::CritRate, 1},
                          {CharacterStatTypeEnum::Evasion, 0},
                          {CharacterStatTypeEnum::AssistRate, 1},
                          {CharacterStatTypeEnum::AnimaRechargeRate, 1.7f}});
    // Stays blocked when the battle resumes below, so the skill cannot be used before
    // FlashSkillProcess opens the input for the lesson.
    gameplayController->GetSkillInputController()->SetBlockUISkillInteraction(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    RaiseEventSetDialogActiveStatus(true);
    RaisePauseGameplayEvent();
    // The first lines speak of the Umbra and the squad facing it over the held fight: they leave both in sight.
    RaiseEventKeepDialogClearOf(BattleFighters());
    // The script picks its lines by fixed position: 0 to 2 here, 3 to 13 in FlashSkillProcess and
    // 14 to 19 in BossProcess. The tutorial's dialog list therefore needs 20 entries in this
    // order, and an entry added in the middle shifts all the later ones.
    for (const int index : {0, 1, 2})
        co_await ShowDialogIndex(index);
    RaiseEventKeepDialogClearOf({});
    HideDialogGroup();
    RaiseResumeGameplayEvent();
}

Routine TutorialOpeningWithGameplaySequence::FlashSkillProcess() {
    co_await WaitUntil([this] { return isFirstFlashSkillReady; });
    if (GameController->GetGameplaySettingManager())
        GameController->GetGameplaySettingManager()->SetCutscenePlayMode(CutscenePlayModeEnum::FullCutscene);
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingOpeningCombatFlashSkill();
    RaisePauseGameplayEvent();
    if (gameplayController && gameplayController->GetFlashSkillHandler())
        SubscribeFlashSkillHandler(*gameplayController->GetFlashSkillHandler());
    if (gameplayController)
        SubscribeFlashSkillInputHandler(*gameplayController);
    RaiseEventSetDialogActiveStatus(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    RaiseEventSetBlackOverlayActiveStatus(true);
    for (const int index : {3, 4})
        co_await ShowDialogIndex(index);

    // The drag is made on the battle's own card, so nothing of the dialog may lie over it.
    RaiseEventSetContinueButtonActiveStatus(false);
    ShowDialogWithoutWaiting(5);
    SkillInputController& input = *gameplayController->GetSkillInputController();
    // Taps stay blocked while the skill cards are opened, which leaves the drag that the lesson
    // teaches.
    input.SetBlockTapInput(true);
    input.SetBlockUISkillInteraction(false);
    flashTutorialVisualizer->ShowPanel();
    flashTutorialVisualizer->SetActiveRosettaCharacterSlot(true);
    flashTutorialVisualizer->SetActiveRosettaDragGuide(true);
    // The guide points at the Umbra, where the drag must end for the skill to start.
    flashTutorialVisualizer->AimRosettaDragGuideAt(BossScreenPoint());
    // The line stands clear of the drag's way, and of the time and the Umbra's health that the player watches.
    std::vector<Ref<SceneObject>> clearOf = BattleTimerAndBossBar();
    clearOf.push_back(flashTutorialVisualizer->RosettaAimTarget());
    clearOf.push_back(flashTutorialVisualizer->RosettaDragPath());
    RaiseEventKeepDialogClearOf(clearOf);
    // Set once the line and the guide are in place; from now on the aiming handlers may hide them
    // and bring them back.
    isDragLineShown = true;
    co_await WaitUntil([this] { return isFlashSkillStarted; });
    // Cleared before anything is put away, so that an aim that stops now cannot bring the line and
    // the guide back.
    isDragLineShown = false;
    RaiseEventKeepDialogClearOf({});
    flashTutorialVisualizer->AimRosettaDragGuideAt(std::nullopt);

    HideDialogGroup();
    // Closed again until the cut-scene is held for its lines, so no second skill can be started in
    // between.
    gameplayController->GetSkillInputController()->SetBlockUISkillInteraction(true);
    RaiseEventSetBlackOverlayActiveStatus(false);
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingOpeningCombatCrossSkill();
    flashTutorialVisualizer->SetActiveRosettaCharacterSlot(false);
    flashTutorialVisualizer->SetActiveRosettaDragGuide(false);
    // The time below is counted from the cut-scene's start, not from the end of the drag.
    co_await WaitUntil([this] { return IsBattleIn(GameplayStateType::Cutscene->TypeIndex); });
    // The lines speak of the skill as it plays, so they are read over its cut-scene: one shorter than the wait is held
    // just before its end.
    const double cutsceneStart = Clock::Time();
    co_await WaitUntil([this, cutsceneStart] {
        return Clock::Time() - cutsceneStart >= ROSETTA_FLASH_WAITING_TIME || IsSkillCutsceneEnding() ||
               !IsBattleIn(GameplayStateType::Cutscene->TypeIndex);
    });

    // This holds the cut-scene alone. It is separate from the battle's pause raised at the start
    // of the stage, and each has its own resume event further down.
    RaisePauseCurrentCutsceneGameplayEvent();
    gameplayController->GetSkillInputController()->SetBlockTapInput(false);
    gameplayController->GetSkillInputController()->SetBlockUISkillInteraction(false);
    RaiseEventSetContinueButtonActiveStatus(true);
    RaiseEventSetBlackOverlayActiveStatus(true);
    // The held cut-scene shows the skill's damage so far, which the lines speak of: they leave it in sight.
    RaiseEventKeepDialogClearOf(SkillDamageTotal());
    for (const int index : {6, 7, 8, 9})
        co_await ShowDialogIndex(index);
    RaiseEventKeepDialogClearOf({});
    HideDialogGroup();
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaiseResumeCurrentCutsceneGameplayEvent();
    co_await WaitUntil([this] { return !IsInSkillCutscene(); });

    RaiseEventSetContinueButtonActiveStatus(true);
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteOpeningCombatSkills();
    for (const int index : {10, 11, 12, 13})
        co_await ShowDialogIndex(index);
    HideDialogGroup();
    RaiseResumeGameplayEvent();
}

bool TutorialOpeningWithGameplaySequence::IsSkillCutsceneEnding() const {
    const Ref<CharacterSkillCutsceneManager> cutscenes =
        gameplayController ? gameplayController->GetCharacterSkillCutsceneManager() : nullptr;
    const Ref<CharacterCutsceneController> cutscene =
        cutscenes ? cutscenes->CurrentCutsceneCharacterController() : nullptr;
    const Ref<TimelinePlayer> player = cutscene ? cutscene->GetTimelinePlayer() : nullptr;
    // A missing link in the chain above gives false, and the caller then goes by its other two
    // conditions. The duration must be above zero because an empty timeline would count as ending
    // from the start: 0 - 0 is within any hold time. With a hold of 0.2 s, for example, a 4 s
    // timeline counts as ending from 3.8 s on.
    return player && player->GetDuration() > 0 &&
           player->GetDuration() - player->GetCurrentTime() <= HOLD_FLASH_CUTSCENE_BEFORE_END;
}

Routine TutorialOpeningWithGameplaySequence::BossProcess() {
    co_await WaitSeconds(AFTER_FLASH_SKILL_WAITING_TIME);
    // The first enemy in the list is taken for the boss. Without one, boss stays null: the cast
    // below then gives null and the gauge is left alone, while the rest of the stage still runs.
    boss = gameplayController && !gameplayController->EnemyCharacters().empty()
               ? gameplayController->EnemyCharacters().front()
               : nullptr;
    // The gauge is full before the boss's lines speak of it; the paused battle holds the blow until they are read.
    if (auto* enemy = dynamic_cast<EnemyCharacterController*>(boss.Get()); enemy && enemy->HyperGaugeController()) {
        enemy->HyperGaugeController()->EnableHyperGauge();
        enemy->HyperGaugeController()->IncreaseGauge(BOSS_GAUGE_INCREASE);
    }
    RaiseEventSetContinueButtonActiveStatus(true);
    RaisePauseGameplayEvent();
    // A skill the squad has just used may still show its damage total, which the boss's lines leave in sight, as
    // they do the boss and the squad that it threatens.
    std::vector<Ref<SceneObject>> bossLinesClearOf = SkillDamageTotal();
    for (Ref<SceneObject>& fighter : BattleFighters())
        bossLinesClearOf.push_back(std::move(fighter));
    RaiseEventKeepDialogClearOf(bossLinesClearOf);
    for (const int index : {14, 15, 16, 17, 18})
        co_await ShowDialogIndex(index);
    RaiseEventKeepDialogClearOf({});
    HideDialogGroup();
    RaiseResumeGameplayEvent();
    // The resumed battle lets the boss strike, and the strike shows itself as the battle entering
    // its cut-scene state. The short wait after it leaves the start of the blow in view before the
    // screen goes black.
    co_await WaitUntil([this] { return IsBattleIn(GameplayStateType::Cutscene->TypeIndex); });
    co_await WaitSeconds(BEFORE_FADE_BLACK_WAITING_TIME);

    flashTutorialVisualizer->SetFadeBlackBGActive(true);
    flashTutorialVisualizer->FadeInBlackBG();
    RaiseEventSetContinueButtonActiveStatus(true);
    // The saved volumes are not put back in this stage; Cleanup does that after the checkpoint is
    // written.
    if (soundManager) {
        soundManager->FadeAllPlaylistsToVolume(TARGET_VOLUME, VOLUME_FADE_DURATION);
        soundManager->FadeSFXToVolume(TARGET_VOLUME, VOLUME_FADE_DURATION);
    }
    // What is left of the boss's cut-scene plays behind the black ground; it is hurried, so that the player does not
    // wait on a black screen for the defeat's line.
    co_await WaitUntil([this] {
        // The speed goes up when the black ground covers the screen, so the player does not see
        // it. If the battle is back in combat before that, this wait ends too and the next one
        // passes at once.
        return flashTutorialVisualizer->IsBlackBGShown() || IsBattleIn(GameplayStateType::Combat->TypeIndex);
    });
    HurryUnseenBattle(true);
    co_await WaitUntil([this] { return IsBattleIn(GameplayStateType::Combat->TypeIndex); });
    // The script declares the defeat itself, so the lesson ends the same way even if the blow left
    // some of the squad standing.
    if (gameplayController)
        gameplayController->ForceEndGameplay(GameEndTypeEnum::AllPlayerCharacterDead, boss.Get());
    // A result that reports nothing passes on at once, so its end counts as well.
    co_await WaitUntil([this] {
        // A negative state ends the wait as well, so a battle that no longer reports a state does
        // not hold the script on a black screen.
        const int state = CurrentBattleStateType();
        return state < 0 || state == GameplayStateType::Result->TypeIndex || state == GameplayStateType::End->TypeIndex;
    });
    // Ordinary speed returns before the line about the defeat, which is shown for a set time.
    HurryUnseenBattle(false);

    // Not awaited: the line stands for the fixed time below and goes away without the player's
    // tap.
    ShowDialogWithoutWaiting(19);
    co_await WaitSeconds(AFTER_FADE_BLACK_WAITING_TIME);
    HideDialogGroup();
    // Cleared before the event is raised, because a handler may set it during the call. Clearing
    // it afterwards would lose that answer, and the wait below would not end.
    IsGameplayContinueButtonClicked = false;
    RaiseGameplayContinueButtonClicked();
    co_await WaitUntil([this] { return IsGameplayContinueButtonClicked; });

    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteOpeningCombat();
    // The loading screens go up before HidePanel takes the black ground away, so the ended battle
    // does not show in between.
    if (LoadingVisualizer) {
        LoadingVisualizer->EnableLoadingProgressScreen(false, true);
        LoadingVisualizer->EnableLoadingTransitionScreen();
        LoadingVisualizer->ResetNowLoadingText();
    }
    if (gameDataSoundManager)
        gameDataSoundManager->StopCurrentBGM();
    RaiseEventSetDialogActiveStatus(false);
    flashTutorialVisualizer->HidePanel();
    co_await WaitUntil([this] { return IsStoryEnded; });
}

void TutorialOpeningWithGameplaySequence::HurryUnseenBattle(bool isHurried) {
    // The time scale is touched just on a change, so a repeated call does not overwrite a scale
    // that other code has set. Leaving the hurried state sets the scale to 1, not to the value
    // found on entering it.
    if (isHurried == isBattleHurried)
        return;
    isBattleHurried = isHurried;
    Clock::SetTimeScale(isHurried ? UNSEEN_BATTLE_TIME_SCALE : 1);
}

std::optional<Vector2> TutorialOpeningWithGameplaySequence::BossScreenPoint() const {
    const Ref<CameraGameplayController> rig =
        gameplayController ? gameplayController->GetCameraGameplayController() : nullptr;
    // A null gameplayController gives a null rig, so this test stops before EnemyCharacters is
    // reached.
    if (!rig || !rig->MainCamera() || gameplayController->EnemyCharacters().empty())
        return std::nullopt;
    const Ref<BaseCharacterController> enemy = gameplayController->EnemyCharacters().front();
    if (!enemy || enemy->IsDead())
        return std::nullopt;
    const Vector3 world = enemy->AimingPoint() ? enemy->AimingPoint()->Position() : enemy->GetWorldPosition();
    const Vector3 point = rig->MainCamera()->WorldToScreenPoint(world);
    // The z of a screen point is its depth in front of the camera. For a boss behind the camera, x
    // and y would still look like a place on the screen, so the guide gets no point instead of a
    // false one.
    return point.z > 0 ? std::optional<Vector2>(Vector2(point)) : std::nullopt;
}

Routine TutorialOpeningWithGameplaySequence::ShowDialogIndex(int index) {
    // Reset before the dialog is raised, since its callback may come at once and a later reset
    // would wipe the answer out.
    IsCurrentDialogFinished = false;
    // A missing line is logged and passed over, so the script goes on instead of waiting for a
    // callback that cannot come. With 20 entries, index 19 is the last one shown. The signed
    // std::ssize keeps the comparison with an int free of conversion.
    if (index < 0 || index >= std::ssize(TutorialDialogList)) {
        LogError(fmt::format("ShowDialogIndex: the tutorial {} has no dialog {}", TutorialId(), index));
        co_return;
    }
    RaiseEventShowDialog(TutorialDialogList[index], Bind(this, [this] { IsCurrentDialogFinished = true; }));
    co_await WaitUntil([this] { return IsCurrentDialogFinished; });
}

void TutorialOpeningWithGameplaySequence::OnSkipOpeningButtonClicked() {
    // Kept for the analytics call at the end of OpeningProcess. The script goes on through
    // OnOpeningVideoEnded, as it does for a clip watched to its end.
    isSkipOpening = true;
    if (openingVisualizer)
        openingVisualizer->HideSkipOpeningButton();
    if (openingCutsceneController)
        openingCutsceneController->SkipVideoToEnd();
}

void TutorialOpeningWithGameplaySequence::OnOpeningVideoEnded() {
    // Breaks whichever of the two counting loops in OpeningProcess is running.
    isCutsceneEnded = true;
    if (openingVisualizer)
        openingVisualizer->Hide();
    if (openingCutsceneController)
        openingCutsceneController->HidePlayingVideoComponents();
    // This mark is set at the clip's end, while the checkpoint follows after the fade. A player
    // who leaves between the two gets the clip again, but with the skip button from the start.
    if (TutorialManager)
        TutorialManager->SetIsTutorialOpeningSeen(true);
}

void TutorialOpeningWithGameplaySequence::OnOpeningVideoNotReceiveFrame() {
    // This is reported and nothing more: the script goes on with its own counts, so a clip without
    // a picture does not stop the tutorial.
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingOpeningVideoBlackScreen();
}

void TutorialOpeningWithGameplaySequence::SubscribeOpeningCutsceneController(OpeningCutsceneController& controller) {
    // A handler added here needs its counterpart in Unsubscribe, because the controller comes from
    // the shared context and may outlive this sequence.
    controller.EventOpeningVideoEnded.Add(this, &TutorialOpeningWithGameplaySequence::OnOpeningVideoEnded);
    controller.EventOpeningVideoNotReceiveFrame.Add(
        this, &TutorialOpeningWithGameplaySequence::OnOpeningVideoNotReceiveFrame);
}

} // namespace pellinor
