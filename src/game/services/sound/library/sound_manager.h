#pragma once

#include "engine/audio/voice.h"
#include "engine/scene/asset.h"
#include "game/foundation/prelude.h"

#include <functional>
#include <limits>

/// A general-purpose sound library: sounds belong to types, which limit how many play at once, and types belong to
/// groups, which have a volume. The game's own sounds go through `GameDataSoundManager` instead.
namespace pellinor::SoundLibrary {

class SoundManager;
class SoundSource;

// Lookups key on the identifier objects themselves, which must outlive the manager.

class IContainSoundGroupID {
public:
    virtual ~IContainSoundGroupID() = default;
    virtual std::string GetGroupID() const = 0;
};

class IContainSoundTypeID {
public:
    virtual ~IContainSoundTypeID() = default;
    virtual std::string GetSoundTypeID() const = 0;
};

using GroupID = const IContainSoundGroupID*;
using TypeID = const IContainSoundTypeID*;

/// What a play does when its type already plays all the clips that it may.
enum class MaxClipMode { StopOldest, StopLatest, DontPlay };

class SoundType {
public:
    virtual ~SoundType() = default;
    virtual TypeID TypeIDContainer() const = 0;

    int MaxClips() const { return std::max(maxClip, 1); }
    float MaxPitch() const { return maxPitch; }
    float MinPitch() const { return minPitch; }
    float GetRandomPitch() const;

    int maxClip = 0;
    MaxClipMode maxClipMode = MaxClipMode::StopOldest;
    float maxPitch = 0;
    float minPitch = 0;
};

class SoundGroup {
public:
    virtual ~SoundGroup() = default;
    virtual GroupID GroupIDContainer() const = 0;
    virtual std::vector<Shared<SoundType>> Types() const = 0;
};

class SoundConfig : public Asset {
public:
    virtual std::vector<Shared<SoundGroup>> GetSoundGroups() const = 0;
    /// The concrete classes, for editing tools.
    virtual const std::type_info& GetSoundGroupType() const = 0;
    virtual const std::type_info& GetSoundTypeType() const = 0;
};

class SoundReference : public Asset {
public:
    void Describe(Fields& fields) override { fields("volumeMultiplier", volumeMultiplier); }
    virtual TypeID SoundTypeIDContainer() const = 0;
    float VolumeMultiplier() const { return volumeMultiplier; }

private:
    float volumeMultiplier = 1;
};

/// Does the actual playing for a `SoundManager`.
class SoundPlayer : public Object {
public:
    Event<int> SoundEnded;

    explicit SoundPlayer(SoundManager* manager);

    virtual void Play(const SoundReference& sound, bool isLoop, float volumeMultiplier, int playID) = 0;
    virtual void PlayAt(const SoundReference& sound, bool isLoop, float volumeMultiplier, int playID,
                        SoundSource& source) = 0;
    virtual void Stop(int playID, bool isFadeOut, float fadingTime) = 0;
    virtual void FadeVolume(int playID, float volumeMultiplier, float time, Callback<> callback) = 0;
    virtual void OnVolumeChanged() = 0;

protected:
    void RaiseSoundEnded(int playID) { SoundEnded(playID); }

    Ref<SoundManager> soundManager;
};

/// Hands out play ids, enforces each type's clip limit and keeps the groups' volumes.
class SoundManager : public Object {
public:
    using SoundLoader = std::function<Shared<SoundReference>(const std::string& path)>;

    /// What a play answers when it fails, and when the clip limit refuses it. Real ids start at 1.
    static constexpr int FAILED_PLAY_ID = 0;
    static constexpr int REFUSED_PLAY_ID = std::numeric_limits<int>::min();

    Event<> VolumeChanged;
    Event<int> SoundEnded;
    /// The sound's address and its type id; also raised for a refused play.
    Event<std::string, std::string> SoundPlayed;
    Shared<SoundConfig> Config;
    SoundLoader LoadSoundAsset;

    /// The registered manager, made on first use.
    static SoundManager& GetManager();
    static SoundManager& Create();
    void Init(Owned<SoundPlayer> soundPlayer, Shared<SoundConfig> config, SoundLoader loadSoundAsset = {});

    int Play(const Shared<SoundReference>& sound, bool isLoop = false, float volumeMultiplier = 1) {
        return PlayAt(sound, isLoop, nullptr, volumeMultiplier);
    }
    int Play(const std::string& soundPath, bool isLoop = false, float volumeMultiplier = 1) {
        return PlayAt(soundPath, isLoop, nullptr, volumeMultiplier);
    }
    int PlayAt(const Shared<SoundReference>& sound, bool isLoop, SoundSource* source, float volumeMultiplier = 1);
    int PlayAt(const std::string& soundPath, bool isLoop, SoundSource* source, float volumeMultiplier = 1);

    void Stop(int playID, bool isFadeOut = false, float fadingTime = 0);
    void Stop(TypeID typeID, bool isFadeOut = false, float fadingTime = 0);
    void Stop(GroupID groupID, bool isFadeOut = false, float fadingTime = 0);
    void StopAll();
    void FadeVolume(int playID, float volumeMultiplier, float time, Callback<> callback = {});

    void SetVolume(GroupID groupID, float volume);
    float GetVolume(GroupID groupID) const { return groupVolumeByGroupID.GetOr(groupID, DEFAULT_VOLUME); }
    float GetVolume(TypeID typeID) const { return GetVolume(GetSoundGroupID(typeID)); }

    Shared<SoundType> GetSoundType(TypeID typeID) const { return typeByTypeID.GetOr(typeID); }
    Shared<SoundGroup> GetSoundGroup(TypeID typeID) const { return groupByTypeID.GetOr(typeID); }
    Shared<SoundGroup> GetSoundGroup(GroupID groupID) const { return groupByGroupID.GetOr(groupID); }
    GroupID GetSoundGroupID(TypeID typeID) const;
    TypeID GetSoundTypeIDByPlayID(int playID) const { return playingTypeIDByPlayID.GetOr(playID); }

private:
    static constexpr float DEFAULT_VOLUME = 1;

    void InitLookup();
    int StartSound(const SoundReference& sound, bool isLoop, SoundSource* source, float volumeMultiplier);
    /// False when the type's limit refuses another clip.
    bool MakeRoom(TypeID typeID);
    void OnSoundEnded(int playID);

    Map<GroupID, float> groupVolumeByGroupID;
    Map<GroupID, Shared<SoundGroup>> groupByGroupID;
    Map<TypeID, Shared<SoundType>> typeByTypeID;
    Map<TypeID, Shared<SoundGroup>> groupByTypeID;
    /// Oldest first.
    Map<TypeID, std::vector<int>> playingIDsByTypeID;
    Map<int, TypeID> playingTypeIDByPlayID;
    Owned<SoundPlayer> player;
    int nextPlayID = 1;
};

/// Plays sounds for its scene object, flat or from its place.
class SoundSource : public Component {
public:
    void Describe(Fields& fields) override;

    int Play(const Shared<SoundReference>& sound, bool isLoop = false) {
        return Keep(Manager().PlayAt(sound, isLoop, is2D ? nullptr : this));
    }
    int Play(const std::string& soundPath, bool isLoop = false) {
        return Keep(Manager().PlayAt(soundPath, isLoop, is2D ? nullptr : this));
    }
    void Stop(int playID) { Manager().Stop(playID, isStopFading, stopFadingTime); }
    void StopAll();
    virtual Vector3 GetPosition() const { return GetTransform()->Position(); }

    float MinDistance() const { return minDistance; }
    float MaxDistance() const { return maxDistance; }
    RollOffMode RolloffMode() const { return rolloffMode; }
    bool PlayOnAwake() const { return playOnAwake; }
    void SetMinDistance(float distance) { minDistance = distance; }
    void SetMaxDistance(float distance) { maxDistance = distance; }
    void SetRolloffMode(RollOffMode mode) { rolloffMode = mode; }
    void SetPlayOnAwake(bool plays) { playOnAwake = plays; }

protected:
    void OnDestroyed() override;

private:
    SoundManager& Manager();
    int Keep(int playID);

    bool is2D = false;
    float minDistance = 1;
    float maxDistance = 5;
    RollOffMode rolloffMode = RollOffMode::Logarithmic;
    bool stopAllOnDestroy = false;
    bool isStopFading = false;
    float stopFadingTime = 0;
    bool playOnAwake = true;
    Ref<SoundManager> soundManager;
    Set<int> playingSounds;
};

} // namespace pellinor::SoundLibrary
