/*
 * Keeps mixer levels in the preferences. A setter first changes the live level in `AudioMixer` and
 * then writes the result; a getter reads the preferences alone and leaves the mixer untouched.
 * Every level has a path, to which the four helpers append the name of the value, so volume and
 * mute are stored independently.
 */
#include "engine/audio/saved_audio_settings.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/service.h"
#include "engine/os/preferences.h"

namespace engine {
namespace {

const std::string MASTER = "audio/master";
const std::string MUSIC = "audio/music";
// Bus and group names are appended directly, so a bus named "sfx" keeps its volume under
// "audio/bus/sfx/volume". Changing a prefix orphans what is already saved.
const std::string BUS = "audio/bus/";
const std::string GROUP = "audio/group/";

std::optional<float> VolumeOf(const std::string& level) {
    const Preferences& preferences = Service<Preferences>();
    const std::string key = level + "/volume";
    // Empty means never saved, which a caller can tell apart from a saved volume of 0.
    return preferences.HasKey(key) ? std::optional(preferences.GetFloat(key)) : std::nullopt;
}

std::optional<bool> MuteOf(const std::string& level) {
    const Preferences& preferences = Service<Preferences>();
    const std::string key = level + "/muted";
    return preferences.HasKey(key) ? std::optional(preferences.GetInt(key) != 0) : std::nullopt;
}

void SaveVolume(const std::string& level, AudioLevel& target, float volume) {
    target.SetVolume(volume);
    // Saves what the level made of the value, not the argument: `SetVolume` clamps, so 1.5 is
    // stored as 1.
    Service<Preferences>().SetFloat(level + "/volume", target.Volume());
}

void SaveMute(const std::string& level, AudioLevel& target, bool isMuted) {
    target.SetMuted(isMuted);
    Service<Preferences>().SetInt(level + "/muted", isMuted);
}

} // namespace

std::optional<float> SavedAudioSettings::MasterVolume() {
    return VolumeOf(MASTER);
}

void SavedAudioSettings::SetMasterVolume(float volume) {
    SaveVolume(MASTER, Service<AudioMixer>().Master(), volume);
}

std::optional<bool> SavedAudioSettings::IsMasterMuted() {
    return MuteOf(MASTER);
}

void SavedAudioSettings::SetMasterMuted(bool isMuted) {
    SaveMute(MASTER, Service<AudioMixer>().Master(), isMuted);
}

std::optional<bool> SavedAudioSettings::IsMusicMuted() {
    return MuteOf(MUSIC);
}

void SavedAudioSettings::SetMusicMuted(bool isMuted) {
    SaveMute(MUSIC, Service<AudioMixer>().Music(), isMuted);
}

std::optional<float> SavedAudioSettings::BusVolume(const std::string& bus) {
    return VolumeOf(BUS + bus);
}

void SavedAudioSettings::SetBusVolume(const std::string& bus, float volume) {
    SaveVolume(BUS + bus, Service<AudioMixer>().Bus(bus), volume);
}

std::optional<float> SavedAudioSettings::GroupVolume(const std::string& group) {
    return VolumeOf(GROUP + group);
}

void SavedAudioSettings::SetGroupVolume(const std::string& group, float volume) {
    SaveVolume(GROUP + group, Service<AudioMixer>().GroupLevel(group), volume);
}

} // namespace engine
