#pragma once

#include "sandbox/util/json.h"

#include <mutex>

namespace sandbox {

/// Bytes that are served as they are, with their SHA-256 hash.
struct Blob {
    Blob() = default;
    explicit Blob(std::string content);

    std::string bytes;
    std::string hash;
};

/// The game data, as the rules read it and as it is served.
struct GameData {
    explicit GameData(Json merged);

    Json tables;
    Blob document;
};

/// What the sandbox reads from an assets folder. Each part is built when first asked for and shared by every sandbox
/// of the process, so that starting another costs next to nothing.
class Assets {
public:
    static Assets& Of(const std::filesystem::path& folder);
    explicit Assets(std::filesystem::path folder) : folder(std::move(folder)) {}

    /// The files of sandbox/ as one object, each under its name, with relative dates counted from `now`.
    Json Settings(Time now) const;
    std::shared_ptr<const GameData> GameDataAt(Time now);
    const Blob& Localization();
    /// The catalogue or one of its bundles; null for any other name.
    const Blob* ContentFile(const std::string& name);

private:
    void BuildContent();

    const std::filesystem::path folder;
    std::mutex mutex;
    std::shared_ptr<const GameData> gameData;
    Time gameDataTime;
    std::optional<Blob> localization;
    std::map<std::string, Blob> content;
};

} // namespace sandbox
