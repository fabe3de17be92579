/*
 * Turns a language code into the key of that language's name, with one lookup for the settings
 * screen and one for the sign-in flow. Both share a name, so the namespace picks the path.
 */
#pragma once

#include <optional>
#include <string_view>

// The keys of the languages' names, and of the texts that the start-up shows while it downloads.

namespace pellinor::LocalizationKeys::Welcome::Download {
inline constexpr auto GAMEDATA_DEFAULT = "authentication-process/game-data-download/download/default-text";
inline constexpr auto GAMEDATA_DESCRIPTION = "authentication-process/game-data-download/download/description-text";
inline constexpr auto CONTENT_DEFAULT = "authentication-process/content-download/download/default-text";
inline constexpr auto CONTENT_DESCRIPTION = "authentication-process/content-download/download/connection-suggestion";
} // namespace pellinor::LocalizationKeys::Welcome::Download

namespace pellinor::LocalizationKeys::MainMenu::Settings::Gameplay::LanguageOption {
// The comparison is exact, so "en" gives nullopt, and so does "CN". The returned view points at a
// literal and stays valid for the whole run.
[[nodiscard]] constexpr std::optional<std::string_view> TryGetLanguageLocalzationKey(std::string_view language) {
    if (language == "EN")
        return "settings/tab-games/language-option/en";
    if (language == "TH")
        return "settings/tab-games/language-option/th";
    return std::nullopt;
}
} // namespace pellinor::LocalizationKeys::MainMenu::Settings::Gameplay::LanguageOption

namespace pellinor::LocalizationKeys::Auth::Language {
// Covers the same two codes as the settings lookup; a further language needs a branch in both.
[[nodiscard]] constexpr std::optional<std::string_view> TryGetLanguageLocalzationKey(std::string_view language) {
    if (language == "EN")
        return "authentication-process/language-selection/english-button";
    if (language == "TH")
        return "authentication-process/language-selection/thai-button";
    return std::nullopt;
}
} // namespace pellinor::LocalizationKeys::Auth::Language
