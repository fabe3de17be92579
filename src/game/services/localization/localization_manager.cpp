/*
 * Turns localization documents into one-language tables of text by key and answers lookups from
 * them. Init creates the manager, registers it for other code and fills the fallback table from
 * the packaged sheets; SetLocalizationData asks the remote config for a document and fills the
 * language table when the callback arrives. Both routes read the same shape, sheet then key then
 * language column. Init has to come first, because the loaders write straight into the manager.
 */
#include "game/services/localization/localization_manager.h"

#include "engine/core/json.h"
#include "engine/core/text.h"
#include "engine/scene/asset.h"
#include "engine/scene/main_loop.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localized_components.h"

#include <algorithm>
#include <stdexcept>

namespace pellinor {
namespace {

constexpr Logger LOG;
constexpr std::string_view PACKAGED_SHEETS_FOLDER = "texts/";

struct LanguageContentModel {
    void Describe(Fields& fields);

    std::string EN, TH, CN, ID, JP, KR;
};

struct LanguageColumn {
    std::string_view language;
    std::string LanguageContentModel::* text;
};

// Parsing a document and picking a language both go through this list, so a new language needs a
// member and a row here. Describe passes on only language.data(), which drops the length, so the
// codes must be null-terminated.
constexpr LanguageColumn COLUMNS[] = {
    {LanguageConstance::EN, &LanguageContentModel::EN}, {LanguageConstance::TH, &LanguageContentModel::TH},
    {LanguageConstance::CN, &LanguageContentModel::CN}, {LanguageConstance::ID, &LanguageContentModel::ID},
    {LanguageConstance::JP, &LanguageContentModel::JP}, {LanguageConstance::KR, &LanguageContentModel::KR},
};

void LanguageContentModel::Describe(Fields& fields) {
    for (const LanguageColumn& column : COLUMNS)
        fields(column.language.data(), this->*column.text);
}

/// The packaged document is kept as one file per sheet.
std::string ReadPackagedDocument() {
    // Each file becomes one member named by its path. The contents go in unparsed, so one
    // malformed sheet makes the whole document fail to parse.
    std::vector<std::string> sheets;
    for (const AssetFile& file : AssetLibrary::Files(PACKAGED_SHEETS_FOLDER))
        sheets.push_back(ToJson(file.path) + ":" + file.read());
    if (sheets.empty())
        throw std::runtime_error(
            fmt::format("there is no packaged \"{}\" document", LanguageConstance::LocalizationFile));
    return "{" + Join(sheets, ",") + "}";
}

const std::string* Find(const std::optional<LocalizationTable>& table, std::string_view key) {
    return table ? table->TryGet(key) : nullptr;
}

} // namespace

LocalizationManager::LocalizationManager(LocalizedController* owner) : localizedController(owner) {}

const std::optional<LocalizationTable>& LocalizationManager::PreferredTable() const {
    // The flag wins even when there is no fallback table, so the returned optional can be empty;
    // Find turns that into a null pointer.
    return languageData && !IsForcedToUseFallbackData ? languageData : fallbackData;
}

std::optional<std::string> LocalizationManager::TryGetLocalizedString(std::string_view key) const {
    const std::string* text = Find(PreferredTable(), key);
    // Covers a key that the language table lacks. An entry with empty text still counts as found
    // and does not reach this step.
    if (!text)
        text = Find(fallbackData, key);
    return text ? std::optional(*text) : std::nullopt;
}

std::string LocalizationManager::GetLocalizedString(std::string_view key, std::string_view defaultText) const {
    if (std::optional<std::string> text = TryGetLocalizedString(key))
        return std::move(*text);
    return defaultText.empty() ? fmt::format("[!]{}", key) : std::string(defaultText);
}

std::string LocalizationManager::GetLocalizedFormattedString(std::string_view key,
                                                             const std::vector<std::string>& paramArray,
                                                             std::string_view defaultText) const {
    // No second table is tried here, and a missing key gives the default text as it is, without
    // the "[!]" mark.
    const std::string* const text = Find(PreferredTable(), key);
    if (!text)
        return std::string(defaultText);
    try {
        return FormatList(*text, paramArray);
    } catch (const FormatError& error) {
        LOG.Error(
            "LocalizationManager: fail to do string.Format() with an exception: {}, no parameter will be applied.",
            error.what());
        return *text;
    }
}

void LocalizationManager::SetData(LocalizationTable data) {
    languageData = std::move(data);
    try {
        DataUpdated();
    } catch (const std::exception& exception) {
        LOG.Error("Exception while invoking DataUpdated action! {}", exception.what());
    }
}

void LocalizationManager::SetFallback(LocalizationTable data) {
    fallbackData = std::move(data);
    DataUpdated();
}

const std::string& LocalizationManager::LatestSetLanguage() const {
    return localizedController->LatestSetLanguage();
}

std::string LocalizationManager::LocalizeText(const std::string& key,
                                              const std::vector<std::string>& parameters) const {
    return parameters.empty() ? GetLocalizedString(key) : GetLocalizedFormattedString(key, parameters);
}

void LocalizedController::Init(const std::string& localSavedLanguage) {
    if (!localSavedLanguage.empty())
        latestSetLanguage = localSavedLanguage;
    localizationManager = MakeOwned<LocalizationManager>(this);
    SharedContext::Add(this);
    SharedContext::Add(localizationManager.Get());
    SharedContext::Add<ITextLocalizer>(localizationManager.Get());
    LocalizedComponent::SetManager(localizationManager.Get());
    MainLoop::On(Phase::Completions).Add(this, &LocalizedController::LogicUpdate);
    // Needs the manager created above. Load failures are logged inside, so Init completes even
    // without packaged texts.
    SetFallbackLocalization(latestSetLanguage);
    isInitialized = true;
}

void LocalizedController::Dispose() {
    if (!std::exchange(isInitialized, false))
        return;
    MainLoop::On(Phase::Completions).Remove(this);
    SharedContext::Remove(this);
    SharedContext::Remove<LocalizationManager>();
    SharedContext::Remove<ITextLocalizer>();
}

void LocalizedController::SetLocalizationData(const std::string& language) {
    if (language.empty()) {
        LOG.Error("Language to set cannot be null or empty.");
        return;
    }
    // Only the newest request is kept: if JP and then KR are asked for while TH loads, KR is
    // loaded next and JP is dropped.
    if (isSettingLocalization) {
        languageWaitingToBeSet = language;
        return;
    }
    RemoteConfigController& remoteConfig = Require<RemoteConfigController>();
    latestSetLanguage = language;
    languageWaitingToBeSet.reset();
    // Set before the request because OnDocumentReceived clears it. Set afterwards, it would stay
    // true if the callback ran at once, and later languages would only queue.
    isSettingLocalization = true;
    remoteConfig.GetLocalizationJson(Bind(this, [this, language](const std::optional<std::string>& document) {
        OnDocumentReceived(language, document.value_or(""));
    }));
}

void LocalizedController::OnDocumentReceived(const std::string& language, const std::string& document) {
    // Cleared before anything can return or throw, so a failed load still lets the queued language
    // start. An empty or unreadable document leaves the previous language table in place.
    isSettingLocalization = false;
    if (document.empty())
        return;
    try {
        localizationManager->SetData(JsonToLocalDictionary(document, language));
    } catch (const std::exception& exception) {
        LOG.Error("Fail to read the localization document. Message: {}", exception.what());
    }
}

void LocalizedController::SetFallbackLocalization(const std::string& language) {
    try {
        localizationManager->SetFallback(JsonToLocalDictionary(ReadPackagedDocument(), language));
    } catch (const std::exception& exception) {
        LOG.Error("Fail to load and set fallback localization. Message: {}", exception.what());
    }
}

void LocalizedController::LogicUpdate() {
    // The exchange moves the text into a temporary that outlives the call. Passing the member
    // itself would hand over a reference to a string that SetLocalizationData destroys with
    // reset() before copying it into the callback.
    if (languageWaitingToBeSet && !isSettingLocalization)
        SetLocalizationData(*std::exchange(languageWaitingToBeSet, std::nullopt));
}

LocalizationTable LocalizedController::JsonToLocalDictionary(std::string_view jsonData, const std::string& language) {
    const LanguageColumn* const column = std::ranges::find(COLUMNS, language, &LanguageColumn::language);
    if (column == std::end(COLUMNS))
        throw std::invalid_argument("unknown language " + language);

    LocalizationTable table;
    for (const auto& [name, sheet] : FromJson<Map<std::string, Map<std::string, LanguageContentModel>>>(jsonData)) {
        for (const auto& [key, content] : sheet) {
            const std::string& text = content.*column->text;
            // Sheet names are not part of the key, so all sheets share one set of keys. If two
            // sheets define "ok", the one visited first keeps its text.
            if (!table.TryAdd(key, text))
                LOG.Error("Already has localization key: {} added before, the value: {} will not be added and discard.",
                          key, text);
        }
    }
    return table;
}

} // namespace pellinor
