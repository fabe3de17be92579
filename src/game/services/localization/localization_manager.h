#pragma once

#include "game/foundation/prelude.h"
#include "game/foundation/time/date_time_helper.h"

namespace pellinor {

class LocalizedController;

/// Texts by key, in one language.
using LocalizationTable = Map<std::string, std::string>;

/// Answers lookups from the downloaded language table and the packaged fallback table.
class LocalizationManager : public Object, public ITextLocalizer {
public:
    /// Raised after either table is replaced.
    Event<> DataUpdated;
    bool IsForcedToUseFallbackData = false;

    explicit LocalizationManager(LocalizedController* owner);

    /// A key in neither table gives the default text, or else "[!]" and the key.
    std::string GetLocalizedString(std::string_view key, std::string_view defaultText = {}) const;
    /// Consults one table only: the language table when there is one.
    std::string GetLocalizedFormattedString(std::string_view key, const std::vector<std::string>& paramArray,
                                            std::string_view defaultText = {}) const;
    std::string GetLocalizedFormattedWithoutValidation(std::string_view key, const std::vector<std::string>& paramArray,
                                                       std::string_view defaultText = {}) const {
        return GetLocalizedFormattedString(key, paramArray, defaultText);
    }
    [[nodiscard]] std::optional<std::string> TryGetLocalizedString(std::string_view key) const;

    void SetData(LocalizationTable data);
    void SetFallback(LocalizationTable data);
    bool IsLanguageDataExist() const { return languageData || fallbackData; }
    const std::string& LatestSetLanguage() const;

    std::string LocalizeText(const std::string& key, const std::vector<std::string>& parameters) const override;
    std::string CurrentLanguageCode() const override { return LatestSetLanguage(); }

private:
    const std::optional<LocalizationTable>& PreferredTable() const;

    Ref<LocalizedController> localizedController;
    std::optional<LocalizationTable> languageData;
    std::optional<LocalizationTable> fallbackData;
};

/// Owns the `LocalizationManager` and loads its tables, one language at a time.
class LocalizedController : public Object {
public:
    void Init(const std::string& localSavedLanguage);
    void Dispose();

    /// Starts loading the language table, or queues the language while a load runs.
    void SetLocalizationData(const std::string& language);
    void SetFallbackLocalization(const std::string& language);
    /// Starts the queued load. It runs every frame between `Init` and `Dispose`.
    void LogicUpdate();

    const std::string& LatestSetLanguage() const { return latestSetLanguage; }
    bool IsSettingLocalization() const { return isSettingLocalization; }

    /// Reads one column of a localization document. Throws for a broken document or an unknown language.
    static LocalizationTable JsonToLocalDictionary(std::string_view jsonData, const std::string& language);

private:
    void OnDocumentReceived(const std::string& language, const std::string& document);

    Owned<LocalizationManager> localizationManager;
    std::optional<std::string> languageWaitingToBeSet;
    std::string latestSetLanguage = "EN";
    bool isInitialized = false;
    bool isSettingLocalization = false;
};

} // namespace pellinor
