#pragma once

#include <optional>
#include <string>

namespace engine {

/// Mixer levels that are kept in the preferences. Each takes effect when it is set, and again in every later run.
class SavedAudioSettings {
public:
    static std::optional<float> MasterVolume();
    static void SetMasterVolume(float volume);
    static std::optional<bool> IsMasterMuted();
    static void SetMasterMuted(bool isMuted);
    static std::optional<bool> IsMusicMuted();
    static void SetMusicMuted(bool isMuted);
    static std::optional<float> BusVolume(const std::string& bus);
    static void SetBusVolume(const std::string& bus, float volume);
    static std::optional<float> GroupVolume(const std::string& group);
    static void SetGroupVolume(const std::string& group, float volume);
};

} // namespace engine
