/*
 * Fetches texts in the current language and puts them on labels. The manager and the controller
 * are taken from SharedContext at each call, so nothing is cached here. A plain request passes
 * through Lookup and returns a finished string, while a label request passes through CanSetText
 * and hands the key itself to the label's LocalizedText. Typed parameters are first written as
 * strings and then join the same path. A missing service or a bad argument ends the call early,
 * with an empty, absent or false result or an untouched label.
 */
#include "game/services/localization/localization_helper.h"

#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_manager.h"
#include "game/services/localization/localized_components.h"

namespace pellinor {
namespace {

constexpr Logger LOG = Logger::Named("LocalizationHelper");

// Keeps the order of the list, which positional placeholders rely on: {3, 5} becomes "3" and "5".
std::vector<std::string> ToTexts(std::initializer_list<FormatArg> parameters) {
    std::vector<std::string> texts;
    for (const FormatArg& parameter : parameters)
        texts.push_back(parameter.Write());
    return texts;
}

std::string Describe(const SceneElement* label) {
    return label ? label->GetSceneObject()->Path() : "null";
}

// Logs the reason itself, so a caller that gets false simply returns.
bool CanSetText(const SceneElement* label, std::string_view key) {
    if (label && !key.empty())
        return true;
    LOG.Error("key or gameObject cannot be null or empty. gameObject: {}, key: {}", Describe(label), key);
    return false;
}

// An empty list skips formatting, so what a missing key gives depends on the parameters as well as
// on the key.
std::string Lookup(const LocalizationManager& manager, std::string_view key,
                   const std::vector<std::string>& parameters) {
    return parameters.empty() ? manager.GetLocalizedString(key) : manager.GetLocalizedFormattedString(key, parameters);
}

} // namespace

std::string LocalizationHelper::GetLocalizedString(std::string_view key, const std::vector<std::string>& parameters) {
    const Ref<LocalizationManager> manager = SharedContext::Get<LocalizationManager>();
    if (!manager) {
        LOG.Error("LocalizationManager is null, fail to GetLocalizedString().");
        return {};
    }
    if (key.empty()) {
        LOG.Error("Localization Key is null or empty, fail to GetLocalizedString().");
        return {};
    }
    return Lookup(*manager, key, parameters);
}

std::string LocalizationHelper::GetLocalizedString(std::string_view key, std::initializer_list<FormatArg> parameters) {
    return GetLocalizedString(key, ToTexts(parameters));
}

// Unlike GetLocalizedString(), this lets an empty key go on to the manager.
std::string LocalizationHelper::GetLocalizedFormattedWithoutValidation(std::string_view key,
                                                                       const std::vector<std::string>& parameters) {
    if (const Ref<LocalizationManager> manager = SharedContext::Get<LocalizationManager>())
        return Lookup(*manager, key, parameters);
    LOG.Error("LocalizationManager is null, fail to GetLocalizedFormattedWithoutValidation().");
    return {};
}

// Logs nothing here: an absent manager and a lookup that finds nothing both reach the caller as
// nullopt.
std::optional<std::string> LocalizationHelper::TryGetLocalizedString(std::string_view key) {
    const Ref<LocalizationManager> manager = SharedContext::Get<LocalizationManager>();
    return manager ? manager->TryGetLocalizedString(key) : std::nullopt;
}

ParameterDetails ParameterDetails::Text(std::string_view key, std::vector<std::string> parameters) {
    // The closure owns copies of the key and the parameters, because it outlives the view passed
    // in. It ignores the text it receives and looks the key up again with its parameters, in the
    // language current at that moment.
    return Key(key, [key = std::string(key), parameters = std::move(parameters)](const std::string&) {
        return LocalizationHelper::GetLocalizedString(key, parameters);
    });
}

void LocalizationHelper::SetLocalizedText(SceneElement* label, std::string_view key,
                                          const std::vector<std::string>& parameters) {
    if (!CanSetText(label, key))
        return;
    Ref<LocalizedText> text = label->GetComponent<LocalizedText>();
    if (!text) {
        LOG.Error("fail to SetLocalizedText() because LocalizedText component is not found in {}. Try to manually add "
                  "the component.",
                  Describe(label));
        // The component is added only where a Text exists. The error above is logged even when
        // this then succeeds.
        if (!label->GetComponent<Text>()) {
            LOG.Error("{} has no text to localize.", Describe(label));
            return;
        }
        text = label->AddComponent<LocalizedText>();
    }
    text->SetLocalizedText(key, parameters);
}

void LocalizationHelper::SetLocalizedText(SceneElement* label, std::string_view key,
                                          std::initializer_list<FormatArg> parameters) {
    SetLocalizedText(label, key, ToTexts(parameters));
}

void LocalizationHelper::SetLocalizedText(SceneElement* label, std::string_view key,
                                          std::vector<ParameterDetails> paramDetails,
                                          ParameterDetails::PostProcess finish) {
    if (!CanSetText(label, key))
        return;
    // This overload adds no component; without one the label stays as it is.
    if (const Ref<LocalizedText> text = label->GetComponent<LocalizedText>())
        text->SetLocalizedText(key, std::move(paramDetails), std::move(finish));
    else
        LOG.Error("fail to SetLocalizedText() because LocalizedText component is not found in {}", Describe(label));
}

void LocalizationHelper::ClearLocalizedTextValues(SceneElement* label) {
    const Ref<LocalizedText> text = label ? label->GetComponent<LocalizedText>() : nullptr;
    if (!text) {
        LOG.Error("fail to ClearLocalizedTextValues() because LocalizedText component is not found in {}",
                  Describe(label));
        return;
    }
    // The key is emptied along with the shown text, or a later change of language could bring the
    // old text back.
    text->SetLocalizedText("");
    if (const Ref<Text> shown = text->UIText())
        shown->SetText("");
}

void LocalizationHelper::SetLocalizedTextOrClear(SceneElement* label, std::string_view key,
                                                 const std::vector<std::string>& parameters) {
    if (key.empty())
        ClearLocalizedTextValues(label);
    else
        SetLocalizedText(label, key, parameters);
}

void LocalizationHelper::SetLanguage(const std::string& language) {
    if (language.empty()) {
        LOG.Error("language cannot be null or empty for ChangeLanguage();");
        return;
    }
    const Ref<LocalizedController> controller = SharedContext::Get<LocalizedController>();
    if (!controller) {
        LOG.Error("LocalizedController is null, fail to ChangeLanguage().");
        return;
    }
    controller->SetLocalizationData(language);
    controller->SetFallbackLocalization(language);
}

bool LocalizationHelper::IsSettingLocalization() {
    if (const Ref<LocalizedController> controller = SharedContext::Get<LocalizedController>())
        return controller->IsSettingLocalization();
    // Without a controller the answer is false, the same as when no language is being set.
    LOG.Error("LocalizedController is null, fail to check IsSettingLocalization().");
    return false;
}

std::optional<std::string> LocalizationHelper::TryReplaceFirstOccuranceString(std::string text,
                                                                              std::string_view stringToRemove,
                                                                              std::string_view stringToInsert) {
    // Only the first match changes: "a-a" with "a" replaced by "b" gives "b-a". An empty
    // stringToRemove matches at position 0, so the new text goes in front.
    const size_t position = text.find(stringToRemove);
    if (position == std::string::npos) {
        LOG.Error("Can't find string to replace [{}] from the string [{}]", stringToRemove, text);
        return std::nullopt;
    }
    return text.replace(position, stringToRemove.size(), stringToInsert);
}

} // namespace pellinor
