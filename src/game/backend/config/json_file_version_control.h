#pragma once

#include "game/backend/config/game_environment.h"

#include <filesystem>

namespace engine {
class HttpRequest;
}

namespace pellinor {

/// Gets the text of a document, or nothing when none could be produced.
using JsonFileCallback = Callback<const std::optional<std::string>&>;

/// Where one document is cached, and which settings name its version and address.
struct VersionFileDetailsBase {
    virtual ~VersionFileDetailsBase() = default;
    virtual std::string GetJsonDataVersion(const GameEnvironmentConfig& gameConfig) const = 0;
    virtual std::string GetJsonDataUrl(const GameEnvironmentConfig& gameConfig) const = 0;

    std::string VersionPlayerPrefKey;
    std::string FolderName;
    std::string FileName;
};

struct GameDataVersionFileDetails : VersionFileDetailsBase {
    std::string GetJsonDataVersion(const GameEnvironmentConfig& config) const override {
        return config.GameDataVersion;
    }
    std::string GetJsonDataUrl(const GameEnvironmentConfig& config) const override { return config.GameDataUrl; }
};

struct LocalizationVersionFileDetails : VersionFileDetailsBase {
    std::string GetJsonDataVersion(const GameEnvironmentConfig& config) const override {
        return config.LocalizationVersion;
    }
    std::string GetJsonDataUrl(const GameEnvironmentConfig& config) const override { return config.LocalizationUrl; }
};

/// Provides one versioned JSON document: from the device's encrypted copy when that has the configured version,
/// otherwise by downloading and keeping it.
class JsonFileVersionControl : public Object {
public:
    explicit JsonFileVersionControl(Shared<VersionFileDetailsBase> fileDetails);
    ~JsonFileVersionControl() override;
    void Dispose();

    /// Waits for the remote configuration first. Calls back exactly once.
    void GetJsonFile(JsonFileCallback onJsonLoadedCallback);
    bool IsCachedJsonFileForVersionExists() const;
    bool IsCachedJsonFileExists() const;
    void ClearCachedJsonFile();

private:
    Routine GetJsonFileRoutine(JsonFileCallback onLoaded);
    void Finish(const JsonFileCallback& onLoaded, const std::optional<std::string>& text);
    [[nodiscard]] std::optional<std::string> TryLoadJsonDataFromFilePath(const std::string& key) const;
    [[nodiscard]] std::optional<std::string> TakeDownload(const GameEnvironmentConfig& config, HttpRequest& request);
    bool TrySaveJsonDataAtFilePath(const std::string& text, const std::string& key) const;

    Shared<VersionFileDetailsBase> fileDetails;
    std::filesystem::path jsonFilePath;
    RoutineSlot getJsonFileRoutine;
};

} // namespace pellinor
