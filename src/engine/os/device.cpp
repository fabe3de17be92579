/*
 * Describes the machine from `ProcessSettings`, looked up anew at each call, with the system as
 * the fallback for the data folder, the model and the memory size. Ids are files under the data
 * folder and last as long as it does. The clipboard and links reach the desktop only if the
 * settings say that there is one.
 */
#include "engine/os/device.h"

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/os/files.h"

#include <SDL.h>
#include <sys/utsname.h>

namespace engine {
namespace {

const ProcessSettings& Settings() {
    return Service<ProcessSettings>();
}

bool IsOpenable(const std::string& url) {
    // The case of the scheme does not matter, but control characters are refused anywhere in the
    // link.
    const std::string lower = ToLower(url);
    return (lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:")) &&
           std::ranges::none_of(url, [](unsigned char character) { return character < ' '; });
}

} // namespace

std::filesystem::path DefaultDataDir() {
    // A relative path in the variable is ignored, as the XDG rules demand.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "pellinor";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/pellinor";
}

std::string StableId(const std::string& name) {
    const std::filesystem::path file = Service<Device>().PersistentDataPath() / "ids" / name;
    // A missing or unreadable id leads to a new one, which replaces the file. If that write fails,
    // the id is still returned, but the next call makes another.
    if (const std::optional<Guid> kept = Guid::TryParse(TryReadFile(file).value_or("")))
        return kept->ToString();

    std::string id = Guid::NewGuid().ToString();
    if (!TryWriteFile(file, id))
        Log::Warning("Cannot write {}", file.string());
    return id;
}

std::string Device::ApplicationVersion() const {
    return Settings().version;
}

std::filesystem::path Device::PersistentDataPath() const {
    return Settings().dataDir.empty() ? DefaultDataDir() : Settings().dataDir;
}

RuntimePlatform Device::Platform() const {
    return Settings().platform;
}

float Device::ScreenDpi() const {
    return Settings().screenDpi;
}

std::string Device::UniqueId() const {
    return StableId("device");
}

std::string Device::Model() const {
    if (!Settings().deviceModel.empty())
        return Settings().deviceModel;
    const std::string name = Trim(TryReadFile("/sys/class/dmi/id/product_name").value_or(""));
    return name.empty() ? "PC" : name;
}

std::string Device::ProcessorType() const {
    for (const std::string& line : Split(TryReadFile("/proc/cpuinfo").value_or(""), '\n')) {
        // "model name : X" gives "X", and the first processor stands for all. Without such a line
        // the machine name, such as "aarch64", is used.
        if (line.starts_with("model name"))
            return Trim(line.substr(line.find(':') + 1));
    }
    utsname system{};
    uname(&system);
    return system.machine;
}

std::string Device::GraphicsDeviceName() const {
    return Settings().graphicsDeviceName;
}

int Device::SystemMemoryMegabytes() const {
    return Settings().systemMemoryMegabytes > 0 ? Settings().systemMemoryMegabytes : SDL_GetSystemRAM();
}

std::string Device::ClipboardText() const {
    if (!Settings().hasDesktop)
        return clipboardText;
    // SDL allocates this text, so it has to be released with `SDL_free`.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Device::SetClipboardText(std::string text) {
    clipboardText = std::move(text);
    if (Settings().hasDesktop)
        SDL_SetClipboardText(clipboardText.c_str());
}

bool Device::OpenUrl(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Warning("Refused to open a link that is not http, https or mailto");
        return false;
    }
    // Recorded before the attempt, so the list also holds links that failed to open. Without a
    // desktop, recording is all that happens, and the result is true.
    openedUrls.push_back(url);
    return !Settings().hasDesktop || SDL_OpenURL(url.c_str()) == 0;
}

} // namespace engine
