/*
 * Keeps typed values in memory and mirrors them to a JSON file in the device's data folder. The
 * file is loaded at construction. After that, a setter or deletion that changes something notes
 * the key and posts a save to the main loop; that save, a direct call or the destructor then
 * merges the noted keys into the file. Getters read memory alone, so keys that another program
 * adds to the file later are not seen here.
 */
#include "engine/os/preferences.h"

#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/net/private/json_object.h"
#include "engine/os/device.h"
#include "engine/os/files.h"
#include "engine/scene/main_loop.h"

namespace engine {

Preferences::Preferences() : file(Service<Device>().PersistentDataPath() / "preferences.json") {
    Load();
}

Preferences::~Preferences() {
    Save();
}

template <typename T>
T Preferences::Get(const std::string& key, T fallback) const {
    const auto found = values.find(key);
    // The type is tested first because `std::get` throws on the wrong alternative. Nothing is
    // converted: after `SetInt("a", 1)`, `GetFloat("a", 0.5f)` gives 0.5.
    return found != values.end() && std::holds_alternative<T>(found->second) ? std::get<T>(found->second) : fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    return Get(key, fallback);
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    return Get(key, fallback);
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    return Get(key, fallback);
}

void Preferences::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void Preferences::SetFloat(const std::string& key, float value) {
    Set(key, std::isfinite(value) ? value : 0.0f); // The file has no way to hold the others.
}

void Preferences::SetString(const std::string& key, std::string value) {
    Set(key, std::move(value));
}

void Preferences::Set(const std::string& key, Value value) {
    // Variants are equal only when type and value both match, so 1.0f over the int 1 is a change.
    // An equal value queues no write.
    if (const auto found = values.find(key); found != values.end() && found->second == value)
        return;
    values[key] = std::move(value);
    changedKeys.insert(key);
    MarkChanged();
}

void Preferences::DeleteKey(const std::string& key) {
    if (values.erase(key) > 0) {
        // Noted although it has left `values`: a noted key without a value tells `Save` to erase
        // it from the file.
        changedKeys.insert(key);
        MarkChanged();
    }
}

void Preferences::DeleteAll() {
    values.clear();
    changedKeys.clear();
    isCleared = true;
    MarkChanged();
}

bool Preferences::Save() {
    if (!isChanged)
        return true;
    // Another game on the same folder may have written the file since it was read here: its keys stay, and only what
    // this store changed is put over them. A file that is gone or cannot be read gets this store's keys whole.
    std::optional<Values> written = isCleared ? std::optional<Values>(Values{}) : Read();
    if (written) {
        // With a=1, b=2, c=3 in the file, and a set to 5 and b deleted here, the result is a=5,
        // c=3.
        for (const std::string& key : changedKeys) {
            if (const auto found = values.find(key); found != values.end())
                (*written)[key] = found->second;
            else
                written->erase(key);
        }
    }
    boost::json::object document;
    for (const auto& [key, value] : written ? *written : values)
        std::visit([&](const auto& held) { document[key] = held; }, value);

    // On failure the flag and the noted keys stay as they are, so the next call tries the same
    // changes again.
    isChanged = !TryWriteFile(file, boost::json::serialize(document));
    if (isChanged) {
        Log::Error("Cannot write {}", file.string());
        return false;
    }
    changedKeys.clear();
    isCleared = false;
    return true;
}

void Preferences::MarkChanged() {
    isChanged = true;
    // Changes made before the posted save runs share that one save.
    if (std::exchange(isSaveQueued, true))
        return;
    MainLoop::Post(Bind(this, [this] {
        isSaveQueued = false;
        Save();
    }));
}

void Preferences::Load() {
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored))
        return;
    if (std::optional<Values> read = Read())
        values = std::move(*read);
    else
        SetAside();
}

std::optional<Preferences::Values> Preferences::Read() const {
    const auto document = TryParseJsonObject(TryReadFile(file).value_or(""));
    if (!document)
        return std::nullopt;
    Values read;
    for (const auto& member : *document) {
        Value& value = read[std::string(member.key())];
        // A number's type follows its spelling in the file: 3 becomes an int, 3.5 or 3E0 a float.
        if (member.value().is_int64())
            value = int(member.value().get_int64());
        else if (member.value().is_double())
            value = float(member.value().get_double());
        else
            value = TextOfJson(member.value());
    }
    return read;
}

void Preferences::SetAside() const {
    std::error_code ignored;
    std::string place = file.string() + ".damaged";
    for (int number = 2; std::filesystem::exists(place, ignored); ++number)
        place = fmt::format("{}.damaged-{}", file.string(), number);
    std::filesystem::rename(file, place, ignored);
    Log::Warning("The preferences cannot be read and were moved to {}", place);
}

} // namespace engine
