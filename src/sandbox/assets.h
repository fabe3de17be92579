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

/// What a client is told of a blob before it fetches it.
struct Stamp {
    size_t size = 0;
    std::string hash;
};

/// The game data, as the rules read it and as it is served.
class GameData {
public:
    explicit GameData(Json merged);
    /// With the document's stamp known, the document is written only when it is first fetched.
    GameData(Json merged, Stamp known);

    const Blob& Document() const;
    const Stamp& DocumentStamp() const { return stamp; }

    const Json tables;

private:
    Stamp stamp;
    mutable std::once_flag written;
    mutable Blob document;
};

/// What the sandbox reads from an assets folder. Each part is built when first asked for and shared by every sandbox
/// of the process, so that starting another costs next to nothing. With a folder to keep them in, the catalogue and
/// the texts' stamp are kept between processes for as long as the files that they come from keep their names, sizes
/// and times, and a bundle or the texts are then read only when they are fetched.
class Assets {
public:
    static Assets& Of(const std::filesystem::path& folder);
    explicit Assets(std::filesystem::path folder) : folder(std::move(folder)) {}

    /// The files of sandbox/ as one object, each under its name, with relative dates counted from `now`.
    Json Settings(Time now) const;
    std::shared_ptr<const GameData> GameDataAt(Time now);
    /// The texts and their stamp follow the files while the sandbox runs, so that the version that the remote
    /// configuration announces is that of the texts that are served. A file that is not JSON is left out.
    std::shared_ptr<const Blob> Localization();
    Stamp LocalizationStamp();
    /// The catalogue or one of its bundles; null for any other name.
    const Blob* ContentFile(const std::string& name);
    /// Where the catalogue and stamps are kept between processes; the first folder given is the one used.
    void KeepIn(const std::filesystem::path& keptFolder);

private:
    struct Part {
        std::filesystem::path file;
        std::string heading;
        size_t size;
    };

    /// Starts the texts again when their files are no longer those that the texts came from.
    void FollowLocalization();
    const Blob& BuildLocalization();
    void ListContent();
    void BuildContent();
    static std::string BuildBundle(const std::vector<Part>& parts);
    /// The kept record of a kind, when the files that it came from are still as they were.
    const Json* Kept(std::string_view kind, const std::string& files);
    void Keep(std::string_view kind, const std::string& files, Json record);

    const std::filesystem::path folder;
    std::mutex mutex;
    std::shared_ptr<const GameData> gameData;
    Time gameDataTime;
    std::shared_ptr<const Blob> localization;
    std::optional<Stamp> localizationStamp;
    /// The names, sizes and times of the files that the texts and their stamp came from.
    std::string localizationFiles;
    std::map<std::string, Blob> content;
    /// The bundles by name, each with its files, and what they are now (names, sizes and times).
    std::optional<std::map<std::string, std::vector<Part>>> partsOf;
    std::string contentFiles;
    std::filesystem::path keptFile;
    std::optional<Json> kept;
};

} // namespace sandbox
