#pragma once

#include "engine/animation/animation_event.h"
#include "engine/animation/timeline_director.h"
#include "engine/core/guid.h"
#include "game/services/sound/game_data_sound_manager.h"

namespace pellinor {

class MixerSoundManager;

/// Keeps a scene's sound groups loaded while the scene exists, and plays the sounds and voice lines that its clips
/// and timelines call for, one voice line at a time.
///
///     <SoundEventHandler soundGroupCreatorNames="SoundGroups_Game"/>
///     <event time="0.4" function="PlayVO" string="s-vo-high"/>
class SoundEventHandler : public Component, public IAnimationEventReceiver, public ISignalReceiver {
public:
    void Describe(Fields& fields) override;
    void OnAnimationEvent(AnimationEventCall& call) override;
    /// A signal of type "PlaySound" or "PlayVO" names its sound id as its value.
    void OnSignal(const TimelineSignal& signal) override;

    void PlaySound(const std::string& soundId);
    void PlayVO(const std::string& soundId);

    bool IsBenchmark() const { return isBenchmark; }
    const std::vector<Guid>& SoundGroupCreatorLoadedIds() const { return soundGroupCreatorLoadedIds; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::vector<std::string> soundGroupCreatorNames;
    /// Only Enable This Setting in Benchmark Scene: the benchmark must stay silent.
    bool isBenchmark = false;
    Ref<GameDataSoundManager> gameDataSoundManager;
    Ref<MixerSoundManager> mixerSoundManager;
    std::vector<Guid> soundGroupCreatorLoadedIds;
    std::optional<PlaySoundResult> lastVOPlayResult;
};

/// Tidies an instantiated sound object: drops the trailing "(Clone)" from its name and, when asked, keeps it across
/// scene loads.
class SoundExtraSetting : public Component {
public:
    static constexpr std::string_view TRIM_WORD = "(Clone)";

    void Describe(Fields& fields) override;

protected:
    void OnCreated() override;

private:
    bool removeCloneWordFromName = true;
    bool dontDestroyOnLoaded = false;
};

/// Lets the player hear from where a character stands while facing the way the camera looks.
class AudioListenerFollowTarget : public Component {
public:
    /// Moves the listener to the target at once.
    void SetTarget(Transform* source, Transform* target);

protected:
    void OnLateUpdate() override;

private:
    Ref<Transform> targetTransform;
    Ref<Transform> cameraTransform;
};

} // namespace pellinor
