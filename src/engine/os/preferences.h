#pragma once

#include "engine/core/object.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace engine {

/// Small values kept between runs, reached as `Service<Preferences>()`. A key holds one value; reading it as another
/// type gives the fallback. Changes are written by the next frame, or at once by `Save`. A write puts only the keys
/// that this store changed over what the file holds then, so that another game on the same folder keeps what it wrote.
class Preferences : public Object {
public:
    Preferences();
    ~Preferences() override;

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);

    bool HasKey(const std::string& key) const { return values.contains(key); }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// False when the file could not be written.
    bool Save();

private:
    using Value = std::variant<int, float, std::string>;

    template <typename T>
    T Get(const std::string& key, T fallback) const;
    void Set(const std::string& key, Value value);
    using Values = std::map<std::string, Value>;

    void Load();
    std::optional<Values> Read() const;
    void SetAside() const;
    void MarkChanged();

    std::filesystem::path file;
    Values values;
    /// The keys set or deleted since the last write, and whether every key was deleted before them.
    std::set<std::string> changedKeys;
    bool isCleared = false;
    bool isChanged = false;
    bool isSaveQueued = false;
};

} // namespace engine
