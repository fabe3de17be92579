/*
 * Keeps the player's volumes and mute flags in the preferences under fixed keys. A volume that was
 * never saved reads as its default, and a flag is kept as an integer, where above zero means
 * muted. The effects and voice setters take a second value and pass it on as the mixer's saved bus
 * level, so one call updates both stores.
 */
#include "game/services/sound/mixer_persistent_settings.h"

#include "engine/core/service.h"
#include "engine/os/preferences.h"

namespace pellinor {
namespace {

// These strings identify values that are already saved; under a changed key the volumes would read
// as their defaults again.
constexpr auto MASTER_VOLUME_KEY = "MASTER_VOLUME";
constexpr auto MASTER_MUTED_KEY = "MASTER_MUTED";
constexpr auto MUSIC_VOLUME_KEY = "BGM_VOLUME";
constexpr auto SFX_VOLUME_KEY = "SFX_VOLUME";
constexpr auto VOICE_VOLUME_KEY = "VOICE_VOLUME";
// Goes after the bus name, so the flag for "SFX" is kept under "SFX_BUS_MUTED".
constexpr auto BUS_MUTED_SUFFIX = "_BUS_MUTED";

Preferences& Saved() {
    return Service<Preferences>();
}

} // namespace

float MixerPersistentSettings::GetMasterVolume() const {
    return Saved().GetFloat(MASTER_VOLUME_KEY, DEFAULT_MASTER_VOLUME);
}

void MixerPersistentSettings::SetMasterVolume(float value) {
    Saved().SetFloat(MASTER_VOLUME_KEY, ClampVolume(value));
}

bool MixerPersistentSettings::GetMasterMuteStatus() const {
    return Saved().GetInt(MASTER_MUTED_KEY) > 0;
}

void MixerPersistentSettings::SetMasterMuteStatus(bool isMuted) {
    Saved().SetInt(MASTER_MUTED_KEY, isMuted);
}

float MixerPersistentSettings::GetMusicVolume() const {
    return Saved().GetFloat(MUSIC_VOLUME_KEY, DEFAULT_OTHERS_VOLUME);
}

void MixerPersistentSettings::SaveMusicVolume(float value) {
    Saved().SetFloat(MUSIC_VOLUME_KEY, ClampVolume(value));
}

float MixerPersistentSettings::GetSFXVolume() const {
    return Saved().GetFloat(SFX_VOLUME_KEY, DEFAULT_OTHERS_VOLUME);
}

void MixerPersistentSettings::SetSFXVolume(float playerPrefValue, float mixerValue) {
    // Stored as given, so the value must already be in range; `MixerSoundManager::SaveSFXVolume`
    // clamps it before the call.
    Saved().SetFloat(SFX_VOLUME_KEY, playerPrefValue);
    SetBusVolume(SFX_BUS_NAME, mixerValue);
}

float MixerPersistentSettings::GetVoiceVolume() const {
    return Saved().GetFloat(VOICE_VOLUME_KEY, DEFAULT_OTHERS_VOLUME);
}

void MixerPersistentSettings::SetVoiceVolume(float playerPrefValue, float mixerValue) {
    // The clamp happens inside this call; the bus level below goes on as given.
    SavePlayerPrefVoiceVolume(playerPrefValue);
    SetBusVolume(VOICE_BUS_NAME, mixerValue);
}

void MixerPersistentSettings::SavePlayerPrefVoiceVolume(float value) {
    Saved().SetFloat(VOICE_VOLUME_KEY, ClampVolume(value));
}

bool MixerPersistentSettings::GetBusMuteStatus(const std::string& busName) const {
    return Saved().GetInt(busName + BUS_MUTED_SUFFIX) > 0;
}

void MixerPersistentSettings::SetBusMuteStatus(const std::string& busName, bool isMuted) {
    Saved().SetInt(busName + BUS_MUTED_SUFFIX, isMuted);
}

} // namespace pellinor
