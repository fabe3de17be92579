/*
 * Produces the text of one versioned document, from the device's copy or from the web. GetJsonFile
 * starts a routine that waits for a successful remote configuration, gives up during maintenance,
 * tries the cached file if its recorded version matches, and otherwise downloads. TakeDownload
 * checks the reply, writes the file and only then records its version in the preferences, so the
 * preference and the file together decide whether the cache counts. Failures are logged and reach
 * the callback as an empty optional, and one routine slot limits each object to one request at a
 * time.
 */
#include "game/backend/config/json_file_version_control.h"

#include "engine/core/json.h"
#include "engine/core/json_document.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/net/http_request.h"
#include "engine/os/device.h"
#include "engine/os/files.h"
#include "engine/os/preferences.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/text/encryption.h"

#include <algorithm>

namespace pellinor {

namespace {

constexpr Logger LOG = Logger::Named("JsonFileVersionControl");

/// A document is one JSON object of tables. A reply that is none (a body cut short, an error page, the backend's
/// envelope of a refusal) must not be taken, nor stored: the cache would serve it at every later start.
void CheckIsDocument(const std::string& text) {
    const JsonOutline outline = ReadJsonOutline(text);
    // Valid JSON is not enough: an array such as [1, 2] is refused here as well.
    if (!outline.isObject)
        throw std::runtime_error("the document is not a JSON object");
    // Member names ignore case, as a document's readers find them.
    if (std::ranges::any_of(outline.names, [](const std::string& name) { return EqualsIgnoreCase(name, "isSuccess"); }))
        throw std::runtime_error("the document is an envelope of the backend");
}

} // namespace

// The path is built from the member, since the parameter has already been moved from. This relies
// on fileDetails being declared before jsonFilePath in the class.
JsonFileVersionControl::JsonFileVersionControl(Shared<VersionFileDetailsBase> details)
    : fileDetails(std::move(details)),
      jsonFilePath(Service<Device>().PersistentDataPath() / fileDetails->FolderName / fileDetails->FileName) {}

JsonFileVersionControl::~JsonFileVersionControl() = default;

// The routine reads fileDetails after its waits, so it has to stop before the pointer is cleared.
// GetJsonFile must not be called afterwards.
void JsonFileVersionControl::Dispose() {
    getJsonFileRoutine.Stop();
    fileDetails = nullptr;
}

// A refused call answers its own callback at once, before returning, and leaves the running
// request and that request's callback undisturbed.
void JsonFileVersionControl::GetJsonFile(JsonFileCallback onJsonLoadedCallback) {
    if (getJsonFileRoutine.IsRunning()) {
        LOG.Error("getJsonFileRoutine is still running! Cannot call GetJsonFile() again during this time.");
        return onJsonLoadedCallback(std::nullopt);
    }
    if (!SharedContext::Get<RemoteConfigController>()) {
        LOG.Error("remoteConfigController cannot be null.");
        return onJsonLoadedCallback(std::nullopt);
    }
    getJsonFileRoutine.Restart(GetJsonFileRoutine(std::move(onJsonLoadedCallback)));
}

Routine JsonFileVersionControl::GetJsonFileRoutine(JsonFileCallback onLoaded) {
    const Ref<RemoteConfigController> controller = SharedContext::Get<RemoteConfigController>();
    LOG.Info("start waiting for remoteConfigController.LastConfigStatus to be success.");
    // There is no time limit: after a failed fetch the routine keeps waiting until a later one
    // succeeds.
    co_await WaitUntil([&] { return controller->LastConfigStatus() == RemoteConfigController::ConfigStatus::Success; });

    // Checked before the cache, so even a matching copy on the device is not served during
    // maintenance.
    if (const auto maintenance = controller->GetGameEnvironmentMaintenance();
        maintenance && maintenance->IsMaintenance) {
        LOG.Warning("server is under maintenance. JsonFileVersionControl will abort initializing operations");
        co_return Finish(onLoaded, std::nullopt);
    }
    // Held until the download is done, so that the version recorded with the file belongs to the
    // same settings object as the address it came from.
    const Shared<GameEnvironmentConfig> config = controller->GetGameEnvironmentConfig();
    if (!config)
        co_return Finish(onLoaded, std::nullopt);

    // A matching version does not prove the file readable. If loading fails, control falls through
    // to the download, which writes the file anew.
    if (IsCachedJsonFileForVersionExists()) {
        if (const std::optional<std::string> cached = TryLoadJsonDataFromFilePath(config->ReceiptEncryptionAESKey))
            co_return Finish(onLoaded, cached);
        LOG.Warning("fail to load jason game data; continue to load the new json data from web instead.");
    }

    const std::string url = fileDetails->GetJsonDataUrl(*config);
    Owned<HttpRequest> request;
    try {
        request = MakeOwned<HttpRequest>(HttpMethod::Get, url);
        LOG.Info("requesting {}", request->Uri());
        request->ExtendTimeoutWhileReceiving();
        request->Send();
    } catch (const std::exception& exception) {
        LOG.Error("fail to start sending a web request using url: {}. Exception: {}", url, exception.what());
        // Null marks a request that never started; the test below then ends the routine instead of
        // waiting on it.
        request = nullptr;
    }
    if (!request)
        co_return Finish(onLoaded, std::nullopt);
    co_await WaitUntil([&] { return request->IsDone(); });
    Finish(onLoaded, TakeDownload(*config, *request));
}

// The routine ends first, so that the callback may ask again.
void JsonFileVersionControl::Finish(const JsonFileCallback& onLoaded, const std::optional<std::string>& text) {
    getJsonFileRoutine.Stop();
    onLoaded(text);
}

// Returns the text even when it could not be saved, so a full disk, for example, costs the cache
// but not the document.
std::optional<std::string> JsonFileVersionControl::TakeDownload(const GameEnvironmentConfig& config,
                                                                HttpRequest& request) {
    const std::string version = fileDetails->GetJsonDataVersion(config);
    if (request.Response() && !request.IsSuccess())
        LOG.Error("RequestJsonDataFromWeb() response.IsSuccess is false!");
    // A failed request and a successful one with an empty body take the same way out below.
    std::string text = request.IsSuccess() ? request.TakeBody() : std::string();
    if (text.empty()) {
        LOG.Error("fail to do a web request for a specified json data version: {} with url: {}", version,
                  request.Uri());
        return std::nullopt;
    }
    try {
        CheckIsDocument(text);
    } catch (const std::exception& exception) {
        LOG.Error("the json data version: {} from url: {} cannot be used: {}", version, request.Uri(),
                  exception.what());
        return std::nullopt;
    }
    // The order matters: the version is recorded only once the file is written. Recording 1.5
    // first and then failing to write would make an older file pass for 1.5 at the next start.
    if (TrySaveJsonDataAtFilePath(text, config.ReceiptEncryptionAESKey))
        Service<Preferences>().SetString(fileDetails->VersionPlayerPrefKey, version);
    return text;
}

// The key has to be the one the file was saved with, and an empty key means the file is plain
// text. A missing file, a failed decryption and a text that is no document all come back as
// nullopt, which sends the caller to the download.
std::optional<std::string> JsonFileVersionControl::TryLoadJsonDataFromFilePath(const std::string& key) const {
    try {
        std::optional<std::string> text = TryReadFile(jsonFilePath);
        if (!text)
            return std::nullopt;
        if (!key.empty())
            text = EncryptionHelper::DecryptAesString(key, *text);
        // Damage in the middle of a file still decrypts, and would then be served at every start.
        CheckIsDocument(*text);
        return text;
    } catch (const std::exception& exception) {
        LOG.Error("fail to TryLoadJsonDataFromFilePath(), exception: {}", exception.what());
        return std::nullopt;
    }
}

bool JsonFileVersionControl::TrySaveJsonDataAtFilePath(const std::string& text, const std::string& key) const {
    if (text.empty()) {
        LOG.Error("jasonDataString is null or empty during TrySaveJsonDataAtFilePath().");
        return false;
    }
    // An empty folder or file name would still give a path, but the wrong one: the file would land
    // directly in the data folder, or the path would name the folder itself.
    if (fileDetails->FolderName.empty()) {
        LOG.Error("jsonFolderPath cannot be null or empty.");
        return false;
    }
    if (fileDetails->FileName.empty()) {
        LOG.Error("jsonFilePath cannot be null or empty.");
        return false;
    }
    try {
        // Mirrors the loading side: an empty key writes plain text. A write that returns false and
        // an exception from encryption both end in false.
        if (TryWriteFile(jsonFilePath, key.empty() ? text : EncryptionHelper::EncryptAesString(key, text),
                         Durability::Cache))
            return true;
        LOG.Error("fail to TrySaveJsonDataAtFilePath(), exception: cannot write {}", jsonFilePath.string());
    } catch (const std::exception& exception) {
        LOG.Error("fail to TrySaveJsonDataAtFilePath(), exception: {}", exception.what());
    }
    return false;
}

bool JsonFileVersionControl::IsCachedJsonFileForVersionExists() const {
    const Ref<RemoteConfigController> controller = SharedContext::Get<RemoteConfigController>();
    if (!controller) {
        LOG.Error("remoteConfigController cannot be null.");
        return false;
    }
    const Shared<GameEnvironmentConfig> config = controller->GetGameEnvironmentConfig();
    if (!config) {
        LOG.Error(
            "remoteConfigController.GameEnvironmentConfig is still null. Fail to IsCachedJsonFileForVersionExists().");
        return false;
    }
    const Preferences& preferences = Service<Preferences>();
    return preferences.HasKey(fileDetails->VersionPlayerPrefKey) && IsCachedJsonFileExists() &&
           preferences.GetString(fileDetails->VersionPlayerPrefKey) == fileDetails->GetJsonDataVersion(*config);
}

bool JsonFileVersionControl::IsCachedJsonFileExists() const {
    // Passing an error code selects the overload that does not throw; a path that cannot be
    // examined counts as no file.
    std::error_code ignored;
    return std::filesystem::is_regular_file(jsonFilePath, ignored);
}

void JsonFileVersionControl::ClearCachedJsonFile() {
    // The version goes first, so that a file which cannot be removed is no longer accepted as
    // cached.
    Service<Preferences>().DeleteKey(fileDetails->VersionPlayerPrefKey);
    std::error_code error;
    if (IsCachedJsonFileExists() && !std::filesystem::remove(jsonFilePath, error))
        LOG.Error("fail to TryDeleteJsonDataAtFilePath(), exception: {}", error.message());
}

} // namespace pellinor
