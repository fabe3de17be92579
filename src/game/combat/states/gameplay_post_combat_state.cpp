/*
 * Picks one of three closings once a fight is over and then changes to Result. A forced end
 * changes at once, an ending triggered by a boss waits for its death clip and fades to black, and
 * the default ending moves the camera to the trigger character and waits for set durations. Entry
 * fetches the shared managers and starts one routine that runs the chosen closing, while
 * UpdateLogic keeps the battle moving underneath. Leaving unloads the defeat sounds, stops the
 * routines and drops the managers, so a closing can be cut off at any of its waits.
 */
#include "game/combat/states/gameplay_post_combat_state.h"

#include "game/combat/battle/battle_report_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/mission_report_controller.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/presentation/camera/camera_gameplay_controller.h"
#include "game/combat/presentation/effects/character_gameplay_configs.h"
#include "game/combat/presentation/visualizers/combat_action_value_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/combat/presentation/visualizers/post_combat_visualizer.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/foundation/shared_context.h"
#include "game/services/sound/game_data_sound_manager.h"

namespace pellinor {

GameplayPostCombatState::GameplayPostCombatState(const GameplayStateParam& param)
    : BaseGameplayState(param, MakeOwned<GameplayPostCombatStateEvents>(param.GameplayStateController)) {}

GameplayPostCombatState::~GameplayPostCombatState() = default;

void GameplayPostCombatState::Initialize() {
    BaseGameplayState::Initialize();
    AddTransitionsTo({GameplayStateType::Result});
    postCombatVisualizer = MakeOwned<PostCombatVisualizer>();
    postCombatVisualizer->Init();
}

void GameplayPostCombatState::Dispose() {
    if (postCombatVisualizer)
        postCombatVisualizer->Dispose();
    postCombatVisualizer = nullptr;
    BaseGameplayState::Dispose();
}

void GameplayPostCombatState::UpdateLogic(float deltaTime) {
    BaseGameplayState::UpdateLogic(deltaTime);
    // The time controller turns frame time into game time, and the battle and the action values
    // must get the same result to stay in step. It is held only between entry and exit; outside
    // that the raw frame time passes through.
    const float gameDelta = timeController ? timeController->UpdateLogic(deltaTime) : deltaTime;
    GameplayController->UpdateLogic(gameDelta);
    if (const Ref<BaseGameplayingState> host = ParentState(); host && host->CombatActionValueVisualizer())
        host->CombatActionValueVisualizer()->UpdateLogic(gameDelta);
}

void GameplayPostCombatState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    gameDataManager = SharedContext::Get<GameDataManager>();
    timeController = SharedContext::Get<TimeController>();
    postCombatRoutine.Restart(PostCombatRoutine());
}

Routine GameplayPostCombatState::PostCombatRoutine() {
    GameplayController->BlockCharactersDeadEvent();
    // Tracking stops before a closing is chosen, because the battle is still advanced during the
    // closing and what happens then must not reach the reports or the end conditions.
    // GameplayPregameState starts all three again.
    if (GameplayController->GetBattleReportController())
        GameplayController->GetBattleReportController()->StopTracking();
    if (GameplayController->GetMissionReportController())
        GameplayController->GetMissionReportController()->StopTracking();
    if (GameplayStateController->StageEndHandler())
        GameplayStateController->StageEndHandler()->StopAllTracking();
    if (GameplayController->IsForceEndGameplay())
        co_return ForceEnd();
    // The trigger may be null. That leads to the default ending, which then leaves the camera
    // where it is.
    const Ref<BaseCharacterController> trigger = GameplayController->GameEndedTriggerCharacter();
    if (trigger && trigger->IsBoss())
        co_await BossEndingRoutine(trigger);
    else
        co_await DefaultEndingRoutine(trigger);
}

// Resets both the combat speed level and the game speed, since either may differ from normal here.
// The forced and boss endings call it near their start, the default ending only after its waits,
// so that GameEnded speed lasts through them.
void GameplayPostCombatState::RestoreSpeed() {
    if (!timeController)
        return;
    timeController->SetCombatSpeedLevel(CombatSpeedLevel::Normal);
    timeController->SetGameSpeed(GameSpeedEnum::Combat);
}

void GameplayPostCombatState::HideCombatScreenAtOnce() {
    if (const Owned<MainCombatVisualizer>& screen = GameplayStateController->GetMainCombatVisualizer()) {
        screen->DisableUIMainCombatInteractable();
        screen->HideUIMainCombatPanel();
    }
}

void GameplayPostCombatState::ForceEnd() {
    HideCombatScreenAtOnce();
    RestoreSpeed();
    SetState(GameplayStateType::Result);
}

Routine GameplayPostCombatState::DefaultEndingRoutine(Ref<BaseCharacterController> focusCharacter) {
    if (timeController)
        timeController->SetGameSpeed(GameSpeedEnum::GameEnded);
    if (const Ref<CameraGameplayController>& camera = GameplayController->GetCameraGameplayController();
        camera && focusCharacter) {
        camera->UpdateZoomInTarget(focusCharacter->GetWorldPosition());
        camera->SwitchToZoomInCamera();
    }
    // The waits that the game data sets only start once the combat screen has gone.
    if (const Owned<MainCombatVisualizer>& screen = GameplayStateController->GetMainCombatVisualizer()) {
        // Hiding runs in a slot of its own and is polled here, so OnExitState can stop it as well
        // as the routine that waits for it.
        hideScreenRoutine.Restart(screen->HideUIMainCombatRoutine({}));
        co_await WaitUntil([this] { return !hideScreenRoutine.IsRunning(); });
    }
    const Shared<GameConfig> config = gameDataManager ? gameDataManager->GetGameConfig() : nullptr;
    // The two waits add up: durations of 1 and 2 hold the closing for 3 seconds. Without a game
    // config both are 0.
    co_await WaitSeconds(config ? config->CombatEndedDuration : 0);
    co_await WaitSeconds(config ? config->PostCombatEndedDuration : 0);
    RestoreSpeed();
    SetState(GameplayStateType::Result);
}

// Turns an offset in seconds before the clip's end into a share of the clip. A clip of 5 with an
// offset of 3 gives (5 - 3) / 5 = 0.4. A clip of 2 is shorter than the offset and gives 0, so the
// fade need not wait.
float GameplayPostCombatState::GetFadeStartTime(float clipLength, float offset) {
    return clipLength > offset ? (clipLength - offset) / clipLength : 0;
}

void GameplayPostCombatState::LoadDefeatSounds(const BaseCharacterController& boss) {
    const Shared<BaseCharacterAssetData> asset =
        gameDataManager ? gameDataManager->TryGetCharacterAssetData(boss.GetGameDataID()) : nullptr;
    const auto* enemyAsset = dynamic_cast<const EnemyCharacterAssetData*>(asset.Get());
    // Open by default, so a boss without an enemy asset or without defeat sounds does not hold up
    // BossEndingRoutine, which waits on this flag.
    isDefeatSoundLoaded = true;
    if (!enemyAsset || !SoundPlayingManager)
        return;
    // A set, so an id used for both the effect and the music is requested once.
    Set<std::string> sounds;
    for (const auto& [id, field] : {std::pair{&enemyAsset->CutsceneDefeatSFXId, &bossDefeatSFXId},
                                    std::pair{&enemyAsset->CutsceneDefeatBGMId, &bossDefeatBGMId}}) {
        if (!id->empty()) {
            *field = *id;
            sounds.insert(*id);
        }
    }
    if (sounds.empty())
        return;
    // Lowered before the request, so that a callback arriving inside the call is not overwritten.
    isDefeatSoundLoaded = false;
    loadSoundId =
        SoundPlayingManager->LoadSoundId(std::move(sounds), Bind(this, [this] { isDefeatSoundLoaded = true; }));
}

Routine GameplayPostCombatState::BossEndingRoutine(Ref<BaseCharacterController> boss) {
    HideCombatScreenAtOnce();
    RestoreSpeed();
    if (const Ref<BaseGameplayingState> host = ParentState(); host && host->CharacterBarVisualizer())
        host->CharacterBarVisualizer()->HideUIComponents();
    // The page stays loaded, faded in, until the battle's machine is disposed.
    if (postCombatVisualizer && !postCombatVisualizer->Panel())
        postCombatVisualizer->LoadPostCombatPanelRoutine();
    const Ref<CharacterAnimationController> animator = boss->AnimationController();
    LoadDefeatSounds(*boss);
    co_await WaitUntil([this] { return isDefeatSoundLoaded; });
    // A boss that has gone back to its pool plays no death animation any more.
    const auto isGone = [boss] { return !boss || boss->IsReturned(); };
    co_await WaitUntil([animator, isGone] { return isGone() || !animator || animator->IsPlayingDeathAnim(); });
    // Stays 0 when the boss or its animator is gone, and the wait below then ends at once.
    float fadeStart = 0;
    if (!isGone() && animator) {
        // The clip length is read only after the death animation has begun; earlier it would be
        // the length of whatever clip was playing.
        const Shared<CharacterGameplayConfigs>& configs = boss->GetGameplayConfigs();
        const float offset = configs ? configs->PostCombatStartFadingOffset() : DEFAULT_START_FADING_TIME_OFFSET;
        fadeStart = GetFadeStartTime(animator->GetCurrentClipLength(), offset);
    }
    if (SoundPlayingManager) {
        if (!bossDefeatSFXId.empty())
            SoundPlayingManager->StartPlay(bossDefeatSFXId);
        if (!bossDefeatBGMId.empty())
            SoundPlayingManager->StartPlayBGM(bossDefeatBGMId);
    }
    // The boss can be returned in the middle of its clip, so that is tested on each poll before
    // the animator is asked for its time.
    co_await WaitUntil([animator, isGone, fadeStart] {
        return isGone() || !animator || animator->GetCurrentStateNormalizedTime() >= fadeStart;
    });
    if (postCombatVisualizer) {
        // The panel's load was started earlier and may still be running. The visualizer is tested
        // again after the wait because Dispose clears it.
        co_await WaitUntil(
            [this] { return !postCombatVisualizer || postCombatVisualizer->IsPostCombatPanelLoadDone(); });
        if (postCombatVisualizer)
            co_await postCombatVisualizer->FadeInBlackBGAndWaitToFinish();
    }
    SetState(GameplayStateType::Result);
}

void GameplayPostCombatState::UnloadDefeatSounds() {
    // A default Guid means that no load was requested. Resetting it and the ids keeps the next
    // entry from playing this boss's sounds or unloading them twice.
    if (loadSoundId != Guid() && SoundPlayingManager)
        SoundPlayingManager->UnloadSoundId(loadSoundId);
    loadSoundId = Guid();
    bossDefeatSFXId.clear();
    bossDefeatBGMId.clear();
}

void GameplayPostCombatState::OnExitState() {
    UnloadDefeatSounds();
    postCombatRoutine.Stop();
    hideScreenRoutine.Stop();
    gameDataManager = nullptr;
    timeController = nullptr;
    BaseGameplayState::OnExitState();
}

} // namespace pellinor
