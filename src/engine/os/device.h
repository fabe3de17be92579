#pragma once

#include "engine/os/process_settings.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// The machine that the game runs on and its place there, reached as `Service<Device>()`.
class Device {
public:
    std::string ApplicationVersion() const;
    /// The folder for whatever is kept between runs.
    std::filesystem::path PersistentDataPath() const;
    RuntimePlatform Platform() const;
    float ScreenDpi() const;

    /// Random, and the same in every run with this data folder.
    std::string UniqueId() const;
    std::string Model() const;
    std::string ProcessorType() const;
    std::string GraphicsDeviceName() const;
    int SystemMemoryMegabytes() const;

    std::string ClipboardText() const;
    void SetClipboardText(std::string text);

    /// Hands an http, https or mailto link to the system. Anything else is refused with a warning.
    bool OpenUrl(const std::string& url);
    const std::vector<std::string>& OpenedUrls() const { return openedUrls; }

private:
    std::string clipboardText;
    std::vector<std::string> openedUrls;
};

/// A random id that is made on first use and then kept, in the file "ids/NAME" of the data folder.
std::string StableId(const std::string& name);

} // namespace engine
