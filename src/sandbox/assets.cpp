#include "sandbox/assets.h"

#include "sandbox/util/encoding.h"
#include "sandbox/util/log.h"
#include "sandbox/util/time.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <set>
#include <stdexcept>
#include <sys/stat.h>

namespace sandbox {

namespace fs = std::filesystem;

namespace {

constexpr const char* CATALOG_NAME = "catalog_root.json";
constexpr const char* KEPT_NAME = "assets.json";

/// Sorted by the text of their paths.
std::vector<fs::path> FilesUnder(const fs::path& folder, std::string_view extension = "") {
    std::vector<fs::path> files;
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().native().ends_with(extension)) {
                files.push_back(entry.path());
            }
        }
    }
    std::ranges::sort(files, {}, [](const fs::path& path) -> const std::string& { return path.native(); });
    return files;
}

std::string ReadFile(const fs::path& path) {
    std::string bytes(fs::file_size(path), '\0');
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()))) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return bytes;
}

/// Adds the first `size` bytes of the file to `bytes`, failing when it holds fewer.
void AppendFile(const fs::path& path, size_t size, std::string& bytes) {
    const size_t start = bytes.size();
    bytes.resize(start + size);
    std::ifstream stream(path, std::ios::binary);
    if (!stream.read(bytes.data() + start, std::streamsize(size))) {
        throw std::runtime_error("cannot read " + path.string());
    }
}

/// A file below a folder, as it stands now.
struct Listed {
    fs::path file;
    /// The path below the folder, with forward slashes.
    std::string relative;
    size_t size;
    timespec time;
};

std::vector<Listed> ListFiles(const fs::path& root, const std::vector<fs::path>& files) {
    std::string prefix = root.native();
    if (!prefix.ends_with('/')) {
        prefix += '/';
    }
    std::vector<Listed> listed;
    listed.reserve(files.size());
    for (const fs::path& file : files) {
        struct stat status{};
        if (stat(file.c_str(), &status) != 0) {
            throw std::runtime_error("cannot read " + file.string());
        }
        std::string relative = file.native().starts_with(prefix) ? file.native().substr(prefix.size())
                                                                 : file.lexically_relative(root).generic_string();
        listed.push_back({file, std::move(relative), size_t(status.st_size), status.st_mtim});
    }
    return listed;
}

/// The names, sizes and times of the files, as a short text that changes whenever one of them does.
std::string StateOf(const fs::path& root, const std::vector<Listed>& files) {
    std::string listing = root.string() + "\n";
    for (const Listed& each : files) {
        listing += fmt::format("{}\t{}\t{}.{}\n", each.relative, each.size, each.time.tv_sec, each.time.tv_nsec);
    }
    return Sha256Hex(listing);
}

std::string StateOf(const fs::path& root, const std::vector<fs::path>& files) {
    return StateOf(root, ListFiles(root, files));
}

Json ReadJson(const fs::path& path) {
    try {
        return ParseJson(ReadFile(path));
    } catch (const std::exception& error) {
        throw std::runtime_error(path.string() + ": " + error.what());
    }
}

/// Objects merge and lists grow, so that several files can add to one table or record.
void MergeInto(Json& target, Json source) {
    if (target.is_object() && source.is_object()) {
        for (auto& member : source.get_object()) {
            MergeInto(target.get_object()[member.key()], std::move(member.value()));
        }
    } else if (target.is_array() && source.is_array()) {
        Array& list = target.get_array();
        const Array earlier = list;
        for (const Json& item : source.get_array()) {
            if (std::ranges::find(earlier, item) == earlier.end()) {
                list.push_back(item);
            }
        }
    } else {
        target = std::move(source);
    }
}

void ExpandDates(Json& value, Time now) {
    if (auto* object = value.if_object()) {
        for (auto& member : *object) {
            ExpandDates(member.value(), now);
        }
    } else if (auto* array = value.if_array()) {
        for (Json& item : *array) {
            ExpandDates(item, now);
        }
    } else if (const auto* text = value.if_string(); text && text->starts_with('@')) {
        if (const auto date = ExpandRelativeDate(text->subview(), now)) {
            value = *date;
        }
    }
}

} // namespace

Blob::Blob(std::string content) : bytes(std::move(content)), hash(Sha256Hex(bytes)) {}

GameData::GameData(Json merged) : tables(std::move(merged)) {
    stamp = {Document().bytes.size(), Document().hash};
}

GameData::GameData(Json merged, Stamp known) : tables(std::move(merged)), stamp(std::move(known)) {}

const Blob& GameData::Document() const {
    std::call_once(written, [this] { document = Blob(ToText(tables)); });
    return document;
}

Assets& Assets::Of(const fs::path& folder) {
    static std::mutex mutex;
    static std::map<fs::path, Assets> byFolder;
    const std::lock_guard lock(mutex);
    return byFolder.try_emplace(folder, folder).first->second;
}

Json Assets::Settings(Time now) const {
    Json settings = Object();
    for (const fs::path& file : FilesUnder(folder / "sandbox", ".json")) {
        settings.get_object()[file.stem().string()] = ReadJson(file);
    }
    if (!View(settings)["remote_config"]) {
        throw std::runtime_error("there is no sandbox/remote_config.json in " + folder.string());
    }
    ExpandDates(settings, now);
    return settings;
}

std::shared_ptr<const GameData> Assets::GameDataAt(Time now) {
    const std::lock_guard lock(mutex);
    if (!gameData || gameDataTime != now) {
        const std::vector<fs::path> files = FilesUnder(folder / "gamedata", ".json");
        Json merged = Object();
        for (const fs::path& file : files) {
            MergeInto(merged, ReadJson(file));
        }
        ExpandDates(merged, now);
        // Its dates make the document one of its hour as well as of its files.
        const std::string state = StateOf(folder, files) + " " + std::to_string(ToTicks(now));
        if (const Json* record = Kept("gamedata", state)) {
            gameData = std::make_shared<const GameData>(
                std::move(merged), Stamp{size_t(View(*record)["size"].Int()), View(*record)["sha256"].Text()});
        } else {
            gameData = std::make_shared<const GameData>(std::move(merged));
            const Stamp& stamp = gameData->DocumentStamp();
            Keep("gamedata", state, Object{{"size", stamp.size}, {"sha256", stamp.hash}});
        }
        gameDataTime = now;
    }
    return gameData;
}

std::shared_ptr<const Blob> Assets::Localization() {
    const std::lock_guard lock(mutex);
    FollowLocalization();
    const Blob& built = BuildLocalization();
    // A stamp kept from an earlier start is that of the files as they were then: they may have changed since.
    if (built.hash != localizationStamp->hash || built.bytes.size() != localizationStamp->size) {
        localizationStamp = Stamp{built.bytes.size(), built.hash};
        Keep("localization", localizationFiles, Object{{"size", built.bytes.size()}, {"sha256", built.hash}});
    }
    return localization;
}

Stamp Assets::LocalizationStamp() {
    const std::lock_guard lock(mutex);
    FollowLocalization();
    return *localizationStamp;
}

void Assets::FollowLocalization() {
    std::string state;
    try {
        std::vector<fs::path> files = FilesUnder(folder / "packaged/texts", ".json");
        std::ranges::copy(FilesUnder(folder / "texts", ".json"), std::back_inserter(files));
        state = StateOf(folder, files);
    } catch (const std::exception&) {
        // Files that cannot be listed now, as when the process has no descriptor left, leave the texts as they were.
        if (localizationStamp) {
            return;
        }
        throw;
    }
    if (localizationStamp && state == localizationFiles) {
        return;
    }
    localization.reset();
    localizationStamp.reset();
    localizationFiles = state;
    if (const Json* record = Kept("localization", state)) {
        localizationStamp = Stamp{size_t(View(*record)["size"].Int()), View(*record)["sha256"].Text()};
        return;
    }
    const Blob& built = BuildLocalization();
    localizationStamp = Stamp{built.bytes.size(), built.hash};
    Keep("localization", state, Object{{"size", built.bytes.size()}, {"sha256", built.hash}});
}

const Blob& Assets::BuildLocalization() {
    if (localization) {
        return *localization;
    }
    // Each file is a sheet. The client reports a key that it meets twice, so only the first is served. A sheet that
    // is not JSON is left out, so that the game still starts with the others.
    Json sheets = Object();
    std::set<std::string> keys;
    for (const char* source : {"packaged/texts", "texts"}) {
        for (const fs::path& file : FilesUnder(folder / source, ".json")) {
            const std::string bytes = ReadFile(file);
            Json texts;
            try {
                texts = ParseJson(bytes);
            } catch (const std::exception& error) {
                WriteLog("sandbox: the texts leave out {}, which is not JSON: {}\n", file.string(), error.what());
                continue;
            }
            for (const auto& [key, languages] : View(texts).Members()) {
                if (keys.insert(key).second) {
                    Node{sheets}[file.stem().string()][key].Set(*languages);
                }
            }
        }
    }
    localization = std::make_shared<const Blob>(ToText(sheets));
    return *localization;
}

void Assets::ListContent() {
    // Each bundle is its files one after another, each after a line with its path and one with its size. The sizes
    // are known first, so that each bundle takes its memory once and each file is read straight into its place.
    const fs::path root = folder / "content";
    const std::vector<Listed> files = ListFiles(root, FilesUnder(root));
    auto& parts = partsOf.emplace();
    for (const Listed& each : files) {
        if (const size_t slash = each.relative.find('/'); slash != std::string::npos) {
            parts[each.relative.substr(0, slash) + ".bundle"].push_back(
                {each.file, fmt::format("{}\n{}\n", each.relative.substr(slash + 1), each.size), each.size});
        }
    }
    contentFiles = StateOf(root, files);
}

std::string Assets::BuildBundle(const std::vector<Part>& parts) {
    size_t total = 0;
    for (const Part& part : parts)
        total += part.heading.size() + part.size;
    std::string bundle;
    bundle.reserve(total);
    for (const Part& part : parts) {
        bundle += part.heading;
        AppendFile(part.file, part.size, bundle);
    }
    return bundle;
}

void Assets::BuildContent() {
    ListContent();
    if (const Json* record = Kept("content", contentFiles)) {
        content[CATALOG_NAME] = Blob(View(*record)["catalog"].Text());
        return;
    }
    Array listed;
    for (const auto& [name, parts] : *partsOf) {
        const Blob& bundle = content[name] = Blob(BuildBundle(parts));
        listed.push_back(Object{
            {"name", name}, {"size", bundle.bytes.size()}, {"sha256", bundle.hash}, {"labels", Array{"Preload"}}});
    }
    const std::string version = Sha256Hex(ToText(listed)).substr(0, 16);
    const Blob& catalog = content[CATALOG_NAME] = Blob(ToText(Object{{"version", version}, {"bundles", listed}}));
    Keep("content", contentFiles, Object{{"catalog", catalog.bytes}});
}

const Blob* Assets::ContentFile(const std::string& name) {
    const std::lock_guard lock(mutex);
    if (!content.contains(CATALOG_NAME)) {
        BuildContent();
    }
    if (const auto found = content.find(name); found != content.end()) {
        return &found->second;
    }
    // A bundle that the kept catalogue lists is read when it is first fetched. Its files may have changed since the
    // catalogue was made: a bundle that is no longer what the catalogue lists, or whose files can no longer be read
    // whole, is not served under the catalogue's name, and is read again at its next fetch.
    const auto parts = partsOf->find(name);
    if (parts == partsOf->end()) {
        return nullptr;
    }
    Blob bundle;
    try {
        bundle = Blob(BuildBundle(parts->second));
    } catch (const std::exception&) {
        return nullptr;
    }
    const Json catalog = ParseJson(content.at(CATALOG_NAME).bytes);
    const View listed = View(catalog)["bundles"].First("name", name);
    if (listed["sha256"].Text() != bundle.hash || listed["size"].Int(-1) != std::int64_t(bundle.bytes.size())) {
        return nullptr;
    }
    return &(content[name] = std::move(bundle));
}

void Assets::KeepIn(const fs::path& keptFolder) {
    const std::lock_guard lock(mutex);
    if (keptFile.empty() && !keptFolder.empty()) {
        keptFile = keptFolder / KEPT_NAME;
    }
}

const Json* Assets::Kept(std::string_view kind, const std::string& files) {
    if (keptFile.empty()) {
        return nullptr;
    }
    if (!kept) {
        // A kept file that cannot be read is built again.
        kept = Object();
        std::error_code missing;
        if (fs::exists(keptFile, missing)) {
            try {
                if (Json read = ParseJson(ReadFile(keptFile)); read.is_object()) {
                    kept = std::move(read);
                }
            } catch (const std::exception&) {
            }
        }
    }
    const View record = View(*kept)[kind];
    return record["files"].Text() == files && record.Size() > 1 ? &*record : nullptr;
}

void Assets::Keep(std::string_view kind, const std::string& files, Json record) {
    if (keptFile.empty() || !kept) {
        return;
    }
    record.as_object()["files"] = files;
    kept->as_object()[kind] = std::move(record);
    // Written whole beside and then moved into place, so that a reader never meets half of it. A folder that cannot
    // be written only costs the next start the reading.
    const fs::path written = keptFile.string() + ".new";
    std::error_code ignored;
    fs::create_directories(keptFile.parent_path(), ignored);
    {
        std::ofstream stream(written, std::ios::binary | std::ios::trunc);
        const std::string text = ToText(*kept);
        if (!stream.write(text.data(), std::streamsize(text.size())).flush()) {
            fs::remove(written, ignored);
            return;
        }
    }
    fs::rename(written, keptFile, ignored);
}

} // namespace sandbox
