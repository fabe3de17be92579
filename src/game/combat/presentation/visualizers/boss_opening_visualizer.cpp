/*
 * Takes a boss's opening from asset request to clean-up in one coroutine. It loads the cut-scene
 * and its sounds, waits for both and for the hold flag to clear, plays them, and finishes when
 * OnCutsceneEnded sets hasEnded. A missing player goes through the same ending, so whoever waits
 * for the ended event is not left hanging. Init has to come first, and a skip time counts only if
 * set before playback starts.
 */
#include "game/combat/presentation/visualizers/boss_opening_visualizer.h"

#include "engine/audio/voice.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/presentation/cutscenes/character_cutscene_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/shared_context.h"
#include "game/services/sound/game_data_sound_manager.h"

namespace pellinor {

void BossOpeningVisualizer::Init() {
    gameDataManager = SharedContext::Get<GameDataManager>();
    gameDataSoundManager = SharedContext::Get<GameDataSoundManager>();
}

void BossOpeningVisualizer::Dispose() {
    // Comes before the references are cleared, because giving back the loaded sounds needs the
    // sound manager. It raises no ended event.
    UnloadBossOpening();
    skipMusicRoutine.Stop();
    gameDataManager = nullptr;
    gameDataSoundManager = nullptr;
    skipOpeningToTimeSec.reset();
    isPlayingBossOpeningNotAvailable = false;
}

// Looked up afresh on each call, so the result is null while there is no instance or the instance
// has no CutscenePlayer.
Ref<CutscenePlayer> BossOpeningVisualizer::Player() const {
    const Ref<SceneObject> instance = bossOpeningCutsceneAsset.Instance();
    return instance ? instance->GetComponent<CutscenePlayer>() : nullptr;
}

// Missing data or an empty path is only logged. The routine carries on, finds no player and ends
// the opening from there.
void BossOpeningVisualizer::LoadBossOpeningCutscene(const std::string& id) {
    const Shared<EnemyCharacterAssetData> asset =
        gameDataManager ? gameDataManager->TryGetEnemyCharacterAssetData(id) : nullptr;
    if (!asset) {
        Log().Error("LoadBossOpeningCutscene: BossId:{} asset data could not be found", id);
        return;
    }
    if (asset->CutsceneOpeningPath.empty()) {
        Log().Error("LoadBossOpeningCutscene: BossId:{} cutscene opening path is null or empty", id);
        return;
    }
    Set<std::string> sounds;
    bossOpeningSFXId = asset->CutsceneOpeningSFXId;
    bossOpeningBGMId = asset->CutsceneOpeningBGMId;
    for (const std::string* sound : {&bossOpeningSFXId, &bossOpeningBGMId})
        if (!sound->empty())
            sounds.insert(*sound);
    // One load id covers both sounds. With both ids empty it stays the empty Guid, which the
    // waiting, playing and unloading steps read as no sound.
    if (!sounds.empty() && gameDataSoundManager)
        loadSoundId = gameDataSoundManager->LoadSoundId(std::move(sounds));
    bossOpeningCutsceneAsset.Load(LoadSource::Instance(asset->CutsceneOpeningPath, nullptr));
}

Routine BossOpeningVisualizer::StartBossOpeningCutsceneRoutine(std::string id, Ref<Transform> bossTransform,
                                                               Ref<CharacterAnimationController> bossAnimator) {
    bossId = id;
    // Must be cleared for each run: a value left over from an earlier run would let the last wait
    // pass at once and make OnCutsceneEnded ignore the real end.
    hasEnded = false;
    LoadBossOpeningCutscene(id);
    if (!bossOpeningCutsceneAsset.IsHeld())
        Log().Warning("Boss opening cutscene doesn't being load");
    co_await WaitWhile([this] { return bossOpeningCutsceneAsset.IsLoading(); });
    co_await WaitUntil([this] {
        return loadSoundId == Guid() || !gameDataSoundManager || gameDataSoundManager->IsSoundLoaded(loadSoundId);
    });
    // Raised before the hold is checked, so a listener can know that loading is over while the
    // start is still held back. It is also raised when the load came to nothing.
    EventBossOpeningCutsceneLoaded();
    co_await WaitUntil([this] { return !isPlayingBossOpeningNotAvailable; });
    PlayBossOpeningCutscene(bossTransform.Get(), bossAnimator.Get());
    co_await WaitUntil([this] { return hasEnded; });
}

void BossOpeningVisualizer::PlayBossOpeningCutscene(Transform* bossTransform,
                                                    CharacterAnimationController* bossAnimator) {
    const Ref<CutscenePlayer> player = Player();
    if (!player) {
        // On this path a listener hears the failed event, then the ended event, and no start
        // event.
        EventBossOpeningCutsceneFailed();
        Log().Warning("PlayBossOpeningCutscene: Cutscene player doesn't load properly, cutscene will be skip");
        OnCutsceneEnded();
        return;
    }
    player->Init();
    // Subscribed before the cut-scene starts, so an end that comes right away is still heard.
    player->EventCutsceneEnded.Add(this, &BossOpeningVisualizer::OnCutsceneEnded);
    if (bossTransform)
        player->GetTransform()->SetPosition(bossTransform->Position());
    EventBossOpeningCutscenePositionUpdated();
    isPlaying = true;
    // The timeline is the player's only once it plays, so the boss is bound to its track just after.
    player->StartCutscene(DEFAULT_CUTSCENE_OPENING_SPEED);
    if (bossAnimator && bossAnimator->GetAnimator())
        player->BindTrackReference(CHARACTER_ANIMATION_TRACK_NAME, bossAnimator->GetAnimator().Get());
    PlaySounds();
    if (skipOpeningToTimeSec)
        player->SkipCutsceneToTime(*skipOpeningToTimeSec);
    EventBossOpeningCutsceneStart();
}

void BossOpeningVisualizer::PlaySounds() {
    if (loadSoundId == Guid() || !gameDataSoundManager)
        return;
    if (!bossOpeningSFXId.empty()) {
        const std::optional<PlaySoundResult> played =
            gameDataSoundManager->StartPlay(bossOpeningSFXId, true, true, false);
        if (skipOpeningToTimeSec && played && played->ActingVoice)
            played->ActingVoice->Seek(*skipOpeningToTimeSec);
    }
    if (!bossOpeningBGMId.empty()) {
        gameDataSoundManager->StartPlayBGM(bossOpeningBGMId, true, false, true, false);
        // The music cannot be moved at once, since its clip may not be in the playlist source yet;
        // a routine waits for that. With a skip time of 3.5, the timeline, the effect's voice and
        // the music are all sent to 3.5 seconds.
        if (skipOpeningToTimeSec)
            skipMusicRoutine.Restart(SkipMusicRoutine(bossOpeningBGMId, *skipOpeningToTimeSec));
    }
}

// The id is taken by value because UnloadBossOpening clears the member, possibly while this
// routine is still waiting.
Routine BossOpeningVisualizer::SkipMusicRoutine(std::string musicId, float seconds) {
    co_await WaitUntil([this, musicId] {
        return !gameDataSoundManager || gameDataSoundManager->IsCurrentPlaylistSourceContainAudioClip(musicId);
    });
    if (gameDataSoundManager)
        gameDataSoundManager->SkipBGMToTime(musicId, seconds, true);
}

void BossOpeningVisualizer::OnCutsceneEnded() {
    // Reached both from the player's event and from the missing player path; the flag lets one run
    // report its end once.
    if (hasEnded)
        return;
    hasEnded = true;
    isPlaying = false;
    // Unloading comes before the event, so a listener finds the opening already given up.
    UnloadBossOpening();
    EventBossOpeningCutsceneEnded();
}

void BossOpeningVisualizer::UnloadBossOpening() {
    if (const Ref<CutscenePlayer> player = Player()) {
        // Unsubscribing before disposing keeps an end raised during the player's own clean-up from
        // coming back here.
        player->EventCutsceneEnded.Remove(this);
        player->Dispose();
    }
    bossOpeningCutsceneAsset.Release();
    if (loadSoundId != Guid() && gameDataSoundManager)
        gameDataSoundManager->UnloadSoundId(loadSoundId);
    // With the id emptied, a later call, such as Dispose after a normal end, does not unload the
    // sounds twice.
    loadSoundId = Guid();
    bossOpeningSFXId.clear();
    bossOpeningBGMId.clear();
}

} // namespace pellinor
