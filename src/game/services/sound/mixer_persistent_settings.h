/*
 * Puts two stores of audio settings behind one class. The preferences hold the player's volumes
 * and the master and bus mute flags, while `SavedAudioSettings` holds the mixer's levels and the
 * music mute. The class has no data members, so separate instances read the same values. Nothing
 * here multiplies by the master volume: a caller works out the mixer level first.
 */
#pragma once

#include "engine/audio/saved_audio_settings.h"
#include "game/foundation/prelude.h"

namespace pellinor {

// Also the start of the preference key for the bus's mute flag, so a new name loses the saved flag
// too.
inline constexpr auto SFX_BUS_NAME = "SFX";
inline constexpr auto VOICE_BUS_NAME = "VoiceOver";
/// It also stands for muted.
inline constexpr float MIN_MASTER_VOLUME = 0.0001f;
inline constexpr float MAX_MASTER_VOLUME = 1;

// The floor above zero keeps the decibel logarithm finite: 0 becomes 0.0001, which is -80 dB, and
// 1.5 becomes 1.
inline float ClampVolume(float volume) {
    return Clamp(volume, MIN_MASTER_VOLUME, MAX_MASTER_VOLUME);
}

/// The saved audio settings: the player's own values in the preferences, and the mixer's saved levels, which take
/// effect as they are written.
class MixerPersistentSettings {
public:
    static constexpr float DEFAULT_MASTER_VOLUME = 0.75f;
    // Used for music, effects and voice; with the default master they come out at 0.75.
    static constexpr float DEFAULT_OTHERS_VOLUME = 1;
    static constexpr bool DEFAULT_MUTED_STATUS = false;

    float GetMasterVolume() const;
    void SetMasterVolume(float value);
    bool GetMasterMuteStatus() const;
    void SetMasterMuteStatus(bool isMuted);
    float GetMusicVolume() const;
    void SaveMusicVolume(float value);
    float GetSFXVolume() const;
    // The first value is the player's own, say 0.8; the second is the level after the master, 0.6
    // under a master of 0.75.
    void SetSFXVolume(float playerPrefValue, float mixerValue);
    float GetVoiceVolume() const;
    void SetVoiceVolume(float playerPrefValue, float mixerValue);
    void SavePlayerPrefVoiceVolume(float value);
    bool GetBusMuteStatus(const std::string& busName) const;
    // Records the flag in the preferences; muting the bus in the mixer is a separate step for the
    // caller.
    void SetBusMuteStatus(const std::string& busName, bool isMuted);
    bool GetSFXMuteStatus() const { return GetBusMuteStatus(SFX_BUS_NAME); }
    bool GetVoiceMuteStatus() const { return GetBusMuteStatus(VOICE_BUS_NAME); }

    bool GetMusicMuteStatus() const { return SavedAudioSettings::IsMusicMuted().value_or(DEFAULT_MUTED_STATUS); }
    void SetMusicMuteStatus(bool isMuted) { SavedAudioSettings::SetMusicMuted(isMuted); }
    // Empty when no level is saved, which `SetupCutsceneSFXVolume` uses to decide whether to write
    // a first one.
    std::optional<float> GetBusVolume(const std::string& name) const { return SavedAudioSettings::BusVolume(name); }
    void SetBusVolume(const std::string& busName, float volume) { SavedAudioSettings::SetBusVolume(busName, volume); }
    std::optional<float> GetGroupVolume(const std::string& groupName) const {
        return SavedAudioSettings::GroupVolume(groupName);
    }
    void SetGroupVolume(const std::string& groupName, float volume) {
        SavedAudioSettings::SetGroupVolume(groupName, volume);
    }
    std::optional<float> GetMixerVolume() const { return SavedAudioSettings::MasterVolume(); }
    void SetMixerVolume(float volume) { SavedAudioSettings::SetMasterVolume(volume); }
    std::optional<bool> GetMixerMuteStatus() const { return SavedAudioSettings::IsMasterMuted(); }
    void SetMixerMuteStatus(bool isMuted) { SavedAudioSettings::SetMasterMuted(isMuted); }
};

} // namespace pellinor
