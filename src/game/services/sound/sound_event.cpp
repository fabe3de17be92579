/*
 * Routes sound events to the player for their type and manages the loading of their sounds. An
 * element registers with the manager, which finds the player by type string; the player loads the
 * element's sounds and subscribes to it, and unregistering undoes both. A player keeps two
 * collections in step, the registered elements and the load id of each. Teardown starts at the
 * manager, which disposes every player, and after that late unregister calls are ignored.
 */
#include "game/services/sound/sound_event.h"

#include "engine/core/format.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {
namespace {

constexpr Logger PLAYER_LOG("BaseSoundEventPlayer");
constexpr Logger MANAGER_LOG("BaseSoundEventManager");

std::string InputText(const std::any& value) {
    // The pointer form of any_cast returns null unless the held type matches exactly, with no
    // conversion. A float or a const char* therefore matches none of the three and gives empty
    // text.
    if (const bool* flag = std::any_cast<bool>(&value))
        return ToText(*flag);
    if (const int* number = std::any_cast<int>(&value))
        return ToText(*number);
    const std::string* const text = std::any_cast<std::string>(&value);
    return text ? *text : "";
}

} // namespace

std::string CustomSoundInput::ToString() const {
    std::string lines;
    for (const auto& [key, value] : Inputs)
        lines += fmt::format("{}: {}\n", key, InputText(value));
    return lines;
}

void BaseSoundEventPlayer::Dispose() {
    // The exchange empties the member before the loop, so unregistering cannot alter the set being
    // walked; that is why false is passed. loadedSoundLookup has to stay filled until this loop
    // ends, because ReleaseSounds looks up each load id in it.
    for (const Ref<ISoundEvent>& soundEvent : std::exchange(registeredSoundEvents, {})) {
        if (soundEvent)
            UnregisterSoundEvent(soundEvent, false);
    }
    // What is left belongs to elements that went without unregistering.
    for (const auto& [soundEvent, loadId] : std::exchange(loadedSoundLookup, {}))
        UnloadSoundId(loadId);
}

void BaseSoundEventPlayer::RegisterSoundEvent(ISoundEvent* soundEvent) {
    const std::string type = soundEvent->SoundEventType();
    if (type != SoundEventType()) {
        PLAYER_LOG.Error("Failed to registered. Sound event type does not match with the player: {}", type);
        return;
    }
    // A second registration stops here. Going on would overwrite the element's load id, and the
    // first load could no longer be released.
    if (!registeredSoundEvents.insert(soundEvent)) {
        PLAYER_LOG.Error("SoundEvent already registered. Type: {}", type);
        return;
    }
    // Loading is requested before subscribing, so an event cannot ask for a sound whose load has
    // not been requested.
    LoadSounds(soundEvent);
    SubscribeEvent(soundEvent);
}

void BaseSoundEventPlayer::UnregisterSoundEvent(ISoundEvent* soundEvent, bool removeFromLookup) {
    if (!soundEvent) {
        PLAYER_LOG.Error("Sound event cannot be null.");
        return;
    }
    UnSubscribeEvent(soundEvent);
    ReleaseSounds(soundEvent);
    if (removeFromLookup)
        registeredSoundEvents.erase(soundEvent);
}

bool BaseSoundEventPlayer::PlaySoundId(ISoundEvent* soundEvent) {
    const std::string soundId = soundEvent->TryGetSoundIdToPlay().value_or("");
    // A missing id and an empty one both count as nothing to play; the false lets PlaySound go on
    // to PlaySoundCustom.
    if (soundId.empty())
        return false;
    PlaySound(soundId);
    return true;
}

void BaseSoundEventPlayer::LoadSounds(ISoundEvent* soundEvent) {
    Set<std::string> soundIds;
    soundIds.insert(soundEvent->TryGetSoundIdToPlay().value_or(""));
    for (const std::string& soundId : soundEvent->TryGetAllCustomSound())
        soundIds.insert(soundId);
    soundIds.erase("");
    // The set drops duplicates and blanks: id "a" with custom sounds "a", "b" and "" loads "a" and
    // "b". Even an empty set gets an entry, so ReleaseSounds finds one for every registered
    // element.
    loadedSoundLookup[soundEvent] = LoadSoundId(std::move(soundIds));
}

void BaseSoundEventPlayer::ReleaseSounds(ISoundEvent* soundEvent) {
    if (!loadedSoundLookup.contains(soundEvent)) {
        PLAYER_LOG.Error("Failed to get loadId for the soundEvent.");
        return;
    }
    const Guid loadId = loadedSoundLookup.at(soundEvent);
    loadedSoundLookup.erase(soundEvent);
    UnloadSoundId(loadId);
}

void BaseSoundEventManager::OnCreated() {
    SharedContext::Add(this);
    CreateEventPlayers();
}

void BaseSoundEventManager::OnDestroyed() {
    // Set before the players are disposed, so an element that unregisters during or after this
    // teardown returns early instead of searching an emptied map.
    isDestroyed = true;
    for (const auto& [type, player] : std::exchange(registeredEventPlayers, {}))
        player->Dispose();
    SharedContext::Remove(this);
}

void BaseSoundEventManager::RegisterEventPlayer(Shared<BaseSoundEventPlayer> soundEventPlayer) {
    if (!soundEventPlayer) {
        MANAGER_LOG.Error("soundEventPlayer must not be null.");
        return;
    }
    // Read before the move below, which gives the pointer away. A player already held for this
    // type is replaced.
    const std::string type = soundEventPlayer->SoundEventType();
    if (registeredEventPlayers.contains(type))
        MANAGER_LOG.Error("The sound event player type: {} has already been registered. It will override", type);
    registeredEventPlayers[type] = std::move(soundEventPlayer);
}

void BaseSoundEventManager::UnregisterEventPlayer(BaseSoundEventPlayer* soundEventPlayer) {
    if (soundEventPlayer)
        registeredEventPlayers.erase(soundEventPlayer->SoundEventType());
    else
        MANAGER_LOG.Error("soundEventPlayer must not be null.");
}

void BaseSoundEventManager::RegisterSoundEvent(ISoundEvent* soundEvent) {
    if (!soundEvent)
        MANAGER_LOG.Error("soundPlaying is null. Fail to RegisterSoundEvent");
    else if (const Shared<BaseSoundEventPlayer> player = FindPlayer(*soundEvent))
        player->RegisterSoundEvent(soundEvent);
}

void BaseSoundEventManager::UnregisterSoundEvent(ISoundEvent* soundEvent) {
    // Its end has released every element, also for elements that go in the same teardown after it.
    if (IsSilenced() || isDestroyed)
        return;
    if (!soundEvent)
        MANAGER_LOG.Error("soundEvent is null. Fail to UnregisterSoundEvent");
    else if (const Shared<BaseSoundEventPlayer> player = FindPlayer(*soundEvent))
        player->UnregisterSoundEvent(soundEvent, true);
}

// Both registering and unregistering come through here. A type without a player is logged and
// gives null, and the callers then do nothing.
Shared<BaseSoundEventPlayer> BaseSoundEventManager::FindPlayer(const ISoundEvent& soundEvent) const {
    const std::string type = soundEvent.SoundEventType();
    Shared<BaseSoundEventPlayer> player = registeredEventPlayers.GetOr(type);
    if (!player)
        MANAGER_LOG.Error("Failed to register sound event type: {} because there is no event player.", type);
    return player;
}

} // namespace pellinor
