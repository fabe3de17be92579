#pragma once

#include <filesystem>
#include <string>

namespace engine {

enum class AudioOutput {
    None,     ///< Nothing is decoded or heard; voices still end on time.
    Speakers, ///< The system's default device, or silence when there is none.
    Buffer,   ///< Mixed on demand by `AudioMixer::Render`.
};

enum class RuntimePlatform { Android, IPhone, Windows, Linux };

/// What the program is told from outside. Whoever starts the engine fills `Service<ProcessSettings>()` first.
struct ProcessSettings {
    /// Where the remote configuration is fetched from.
    std::string configUrl;
    /// Preferences, caches and records go here. Empty means `DefaultDataDir()`.
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    /// Whether the servers are the local stand-in; the sign-in stand-ins work only then.
    bool isSandbox = false;

    AudioOutput audioOutput = AudioOutput::None;
    /// Whether links reach the system browser and copied text the system clipboard. Both are remembered either way.
    bool hasDesktop = false;

    std::string version = "1.0.0";
    RuntimePlatform platform = RuntimePlatform::Android;
    float screenDpi = 420;
    /// Replaces the machine's memory size when above zero.
    int systemMemoryMegabytes = 0;
    /// Replaces the machine's model name when not empty.
    std::string deviceModel;
    /// Filled by whoever opens the graphics context.
    std::string graphicsDeviceName = "None";
};

/// "pellinor" under the XDG data folder.
std::filesystem::path DefaultDataDir();

} // namespace engine
