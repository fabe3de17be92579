#pragma once

#include "engine/core/format.h"
#include "engine/ui/text.h"
#include "game/foundation/prelude.h"
#include "game/services/localization/localization_keys.h"

#include <functional>
#include <initializer_list>

namespace pellinor {

/// The language codes, which are also the columns of the localization document.
namespace LanguageConstance {
inline constexpr auto EN = "EN";
inline constexpr auto TH = "TH";
inline constexpr auto CN = "CN";
inline constexpr auto ID = "ID";
inline constexpr auto JP = "JP";
inline constexpr auto KR = "KR";
inline constexpr auto LocalizationFile = "localizations";
} // namespace LanguageConstance

/// A parameter of a label's text that is worked out anew for each language.
struct ParameterDetails {
    using PostProcess = std::function<std::string(const std::string&)>;

    static ParameterDetails Plain(const FormatArg& value, PostProcess postProcess = {}) {
        return {value.Write(), false, std::move(postProcess)};
    }
    static ParameterDetails Key(std::string_view key, PostProcess postProcess = {}) {
        return {std::string(key), true, std::move(postProcess)};
    }
    /// A key's text with parameters of its own, such as a countdown inside a sentence.
    static ParameterDetails Text(std::string_view key, std::vector<std::string> parameters);

    std::string ParamValue;
    bool IsLocalizationKey = false;
    /// Runs after the lookup. The label keeps it, so it captures values only.
    PostProcess PostProcessCallback;
};

/// Texts in the current language. A label that is given a key follows later changes of language by itself.
///
///     LocalizationHelper::SetLocalizedText(title, LocalizationKeys::Shop::HEADER);
///     LocalizationHelper::SetLocalizedText(amount, LocalizationKeys::Generic::ITEM_AMOUNT, {count});
///     LocalizationHelper::SetLocalizedText(detail, key, {ParameterDetails::Key(item.NameKey),
///     ParameterDetails::Plain(3)});
class LocalizationHelper {
public:
    /// A missing key gives "[!]" and the key; with parameters, an empty text.
    static std::string GetLocalizedString(std::string_view key, const std::vector<std::string>& parameters = {});
    static std::string GetLocalizedString(std::string_view key, std::initializer_list<FormatArg> parameters);
    static std::string GetLocalizedFormattedWithoutValidation(std::string_view key,
                                                              const std::vector<std::string>& parameters);
    [[nodiscard]] static std::optional<std::string> TryGetLocalizedString(std::string_view key);

    /// `label` is a `Text`, or its scene object.
    static void SetLocalizedText(SceneElement* label, std::string_view key,
                                 const std::vector<std::string>& parameters = {});
    static void SetLocalizedText(SceneElement* label, std::string_view key,
                                 std::initializer_list<FormatArg> parameters);
    /// Needs a label that has its `LocalizedText`, as `key=""` gives it.
    static void SetLocalizedText(SceneElement* label, std::string_view key, std::vector<ParameterDetails> paramDetails,
                                 ParameterDetails::PostProcess finish = {});
    static void ClearLocalizedTextValues(SceneElement* label);
    /// As `SetLocalizedText`, but an empty key empties the text, so that a reused row keeps none of its last words.
    static void SetLocalizedTextOrClear(SceneElement* label, std::string_view key,
                                        const std::vector<std::string>& parameters = {});

    static void SetLanguage(const std::string& language);
    static bool IsSettingLocalization();

    static std::string GetStringWithCommaFromIntNumber(int64_t number) { return ToText(number, "n0"); }
    [[nodiscard]] static std::optional<std::string>
    TryReplaceFirstOccuranceString(std::string text, std::string_view stringToRemove, std::string_view stringToInsert);
};

} // namespace pellinor
