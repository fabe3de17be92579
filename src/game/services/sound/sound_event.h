#pragma once

#include "engine/core/guid.h"
#include "game/foundation/prelude.h"

namespace pellinor {

struct CustomSoundInput {
    std::string ToString() const;

    Map<std::string, std::any> Inputs;
};

struct CustomSoundOutput {
    /// Sound ids are held as `std::string`.
    Map<std::string, std::any> Outputs;
};

/// An element that names its sounds and leaves the playing to a sound event player.
class ISoundEvent {
public:
    virtual ~ISoundEvent() = default;

    /// Selects the player.
    virtual std::string SoundEventType() const = 0;
    /// An empty id means that the element wants nothing played.
    [[nodiscard]] virtual std::optional<std::string> TryGetSoundIdToPlay() const = 0;
    [[nodiscard]] virtual std::optional<CustomSoundOutput>
    TryGetCustomSoundToPlay(const CustomSoundInput& input) const = 0;
    /// Every custom sound that it may ask for, to load ahead; empty when it has none.
    [[nodiscard]] virtual std::vector<std::string> TryGetAllCustomSound() const = 0;
    virtual void Register() = 0;
    virtual void Unregister() = 0;
};

/// Loads the sounds of the elements of one type, listens to them and plays what they name.
class BaseSoundEventPlayer : public Object {
public:
    virtual std::string SoundEventType() const = 0;
    virtual void Dispose();

    void RegisterSoundEvent(ISoundEvent* soundEvent);
    void UnregisterSoundEvent(ISoundEvent* soundEvent, bool removeFromLookup);

protected:
    virtual void SubscribeEvent(ISoundEvent* soundEvent) = 0;
    virtual void UnSubscribeEvent(ISoundEvent* soundEvent) = 0;
    virtual bool PlaySound(ISoundEvent* soundEvent) { return PlaySoundId(soundEvent) || PlaySoundCustom(soundEvent); }
    virtual bool PlaySoundId(ISoundEvent* soundEvent);
    virtual bool PlaySoundCustom(ISoundEvent* soundEvent) { return false; }
    virtual void PlaySound(const std::string& soundId) = 0;
    virtual Guid LoadSoundId(Set<std::string> soundIds) = 0;
    virtual void UnloadSoundId(Guid loadId) = 0;

private:
    void LoadSounds(ISoundEvent* soundEvent);
    void ReleaseSounds(ISoundEvent* soundEvent);

    Set<Ref<ISoundEvent>> registeredSoundEvents;
    Map<Ref<ISoundEvent>, Guid> loadedSoundLookup;
};

/// Hands each sound event to the player of its type. It must exist before the elements start.
class BaseSoundEventManager : public Component {
public:
    void RegisterEventPlayer(Shared<BaseSoundEventPlayer> soundEventPlayer);
    void UnregisterEventPlayer(BaseSoundEventPlayer* soundEventPlayer);
    void RegisterSoundEvent(ISoundEvent* soundEvent);
    void UnregisterSoundEvent(ISoundEvent* soundEvent);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    virtual void CreateEventPlayers() = 0;

private:
    Shared<BaseSoundEventPlayer> FindPlayer(const ISoundEvent& soundEvent) const;

    Map<std::string, Shared<BaseSoundEventPlayer>> registeredEventPlayers;
    bool isDestroyed = false;
};

} // namespace pellinor
