#include "sandbox/assets.h"

#include "sandbox/util/encoding.h"
#include "sandbox/util/time.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <set>
#include <stdexcept>

namespace sandbox {

namespace fs = std::filesystem;

namespace {

constexpr const char* CATALOG_NAME = "catalog_root.json";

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

GameData::GameData(Json merged) : tables(std::move(merged)), document(ToText(tables)) {}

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
        Json merged = Object();
        for (const fs::path& file : FilesUnder(folder / "gamedata", ".json")) {
            MergeInto(merged, ReadJson(file));
        }
        ExpandDates(merged, now);
        gameData = std::make_shared<const GameData>(std::move(merged));
        gameDataTime = now;
    }
    return gameData;
}

const Blob& Assets::Localization() {
    const std::lock_guard lock(mutex);
    if (localization) {
        return *localization;
    }
    // Each file is a sheet. The client reports a key that it meets twice, so only the first is served.
    Json sheets = Object();
    std::set<std::string> keys;
    for (const char* source : {"packaged/texts", "texts"}) {
        for (const fs::path& file : FilesUnder(folder / source, ".json")) {
            const Json texts = ReadJson(file);
            for (const auto& [key, languages] : View(texts).Members()) {
                if (keys.insert(key).second) {
                    Node{sheets}[file.stem().string()][key].Set(*languages);
                }
            }
        }
    }
    return localization.emplace(ToText(sheets));
}

void Assets::BuildContent() {
    const fs::path root = folder / "content";
    // Each bundle is its files one after another, each after a line with its path and one with its size. The sizes
    // are known first, so that each bundle takes its memory once and each file is read straight into its place.
    struct Part {
        fs::path file;
        std::string heading;
        size_t size;
    };
    std::map<std::string, std::vector<Part>> partsOf;
    for (const fs::path& file : FilesUnder(root)) {
        const fs::path top = *file.lexically_relative(root).begin();
        if (root / top != file) {
            const size_t size = fs::file_size(file);
            partsOf[top.string() + ".bundle"].push_back(
                {file, fmt::format("{}\n{}\n", file.lexically_relative(root / top).generic_string(), size), size});
        }
    }
    std::map<std::string, std::string> bundles;
    for (const auto& [name, parts] : partsOf) {
        size_t total = 0;
        for (const Part& part : parts)
            total += part.heading.size() + part.size;
        std::string& bundle = bundles[name];
        bundle.reserve(total);
        for (const Part& part : parts) {
            bundle += part.heading;
            AppendFile(part.file, part.size, bundle);
        }
    }
    Array listed;
    for (auto& [name, bytes] : bundles) {
        const Blob& bundle = content[name] = Blob(std::move(bytes));
        listed.push_back(Object{
            {"name", name}, {"size", bundle.bytes.size()}, {"sha256", bundle.hash}, {"labels", Array{"Preload"}}});
    }
    const std::string version = Sha256Hex(ToText(listed)).substr(0, 16);
    content[CATALOG_NAME] = Blob(ToText(Object{{"version", version}, {"bundles", listed}}));
}

const Blob* Assets::ContentFile(const std::string& name) {
    const std::lock_guard lock(mutex);
    if (!content.contains(CATALOG_NAME)) {
        BuildContent();
    }
    const auto found = content.find(name);
    return found == content.end() ? nullptr : &found->second;
}

} // namespace sandbox
