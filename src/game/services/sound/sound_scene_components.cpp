/*
 * Ties scene objects to the sound services: it loads sound groups for as long as a component
 * lives, turns animation events and timeline signals into sounds, tidies sound objects as they are
 * created, and moves the audio listener in the late update. Events and signals both end in the
 * same two play methods, which share one guard: an empty id, a benchmark scene or an absent sound
 * manager makes the call do nothing. The ids gathered at creation are handed back at destruction.
 */
#include "game/services/sound/sound_scene_components.h"

#include "engine/animation/timeline.h"
#include "game/foundation/shared_context.h"
#include "game/services/sound/mixer_sound_manager.h"

namespace pellinor {

REGISTER_COMPONENT(SoundEventHandler);
REGISTER_COMPONENT(SoundExtraSetting);
REGISTER_COMPONENT(AudioListenerFollowTarget);

void SoundEventHandler::Describe(Fields& fields) {
    fields.Optional("soundGroupCreatorNames", soundGroupCreatorNames);
    fields.Optional("isBenchmark", isBenchmark);
}

void SoundEventHandler::OnCreated() {
    gameDataSoundManager = SharedContext::TryGet<GameDataSoundManager>();
    mixerSoundManager = SharedContext::TryGet<MixerSoundManager>();
    if (!mixerSoundManager)
        return;
    // Release goes by id, so the ids are kept rather than the names. A name listed twice is loaded
    // twice and released twice.
    for (const std::string& name : soundGroupCreatorNames)
        soundGroupCreatorLoadedIds.push_back(mixerSoundManager->LoadAssetInstance(name));
}

void SoundEventHandler::OnDestroyed() {
    if (mixerSoundManager) {
        for (const Guid id : soundGroupCreatorLoadedIds)
            mixerSoundManager->ReleaseAssetInstance(id);
        soundGroupCreatorLoadedIds.clear();
    }
    mixerSoundManager = nullptr;
    gameDataSoundManager = nullptr;
}

void SoundEventHandler::OnAnimationEvent(AnimationEventCall& call) {
    call("PlaySound", this, &SoundEventHandler::PlaySound);
    call("PlayVO", this, &SoundEventHandler::PlayVO);
}

void SoundEventHandler::OnSignal(const TimelineSignal& signal) {
    if (signal.type == "PlaySound")
        PlaySound(signal.value);
    else if (signal.type == "PlayVO")
        PlayVO(signal.value);
}

void SoundEventHandler::PlaySound(const std::string& soundId) {
    if (soundId.empty() || isBenchmark || !gameDataSoundManager)
        return;
    // The result is dropped, so plain sounds may overlap and nothing here stops them; PlayVO keeps
    // its result for that purpose.
    static_cast<void>(gameDataSoundManager->StartPlay(soundId, false, true, false));
}

void SoundEventHandler::PlayVO(const std::string& soundId) {
    if (soundId.empty() || isBenchmark || !gameDataSoundManager)
        return;
    // A voice that waits out its delay counts as playing, so a scheduled line is cut off too.
    if (lastVOPlayResult && lastVOPlayResult->IsPlaying())
        lastVOPlayResult->Stop();
    lastVOPlayResult = gameDataSoundManager->StartPlay(soundId, false, true, false);
}

void SoundExtraSetting::Describe(Fields& fields) {
    fields.Optional("removeCloneWordFromName", removeCloneWordFromName);
    fields.Optional("dontDestroyOnLoaded", dontDestroyOnLoaded);
}

void SoundExtraSetting::OnCreated() {
    SceneObject& object = *GetSceneObject();
    // Only one suffix is cut, and only at the end: "Horn(Clone)" becomes "Horn", while
    // "Horn(Clone)(Clone)" keeps its first "(Clone)".
    if (removeCloneWordFromName && object.Name().ends_with(TRIM_WORD))
        object.SetName(object.Name().substr(0, object.Name().size() - TRIM_WORD.size()));
    if (dontDestroyOnLoaded)
        KeepAcrossLoads(&object);
}

void AudioListenerFollowTarget::SetTarget(Transform* source, Transform* target) {
    targetTransform = target;
    // Without this the listener would stay at its old place until the next late update. A null
    // target leaves it where it is and halts the following.
    if (target)
        GetTransform()->SetPosition(target->Position());
    cameraTransform = source;
}

void AudioListenerFollowTarget::OnLateUpdate() {
    if (!targetTransform)
        return;
    // With no camera the listener's own rotation is written back, so it follows the position and
    // keeps its facing.
    const Quaternion rotation = cameraTransform ? cameraTransform->Rotation() : GetTransform()->Rotation();
    GetTransform()->SetPositionAndRotation(targetTransform->Position(), rotation);
}

} // namespace pellinor
