/*
 * Defines the settings dropdowns as a string enum whose members each carry a tooltip localization
 * key, so code holding a member can reach its text and its tooltip without a separate table.
 */
#pragma once

#include "game/foundation/string_enums.h"

namespace pellinor {

// The view doesn't own its text; the string literals in the table below live as long as the
// program.
struct SettingsDropdownColumns {
    std::string_view TooltipLocalizationKey;

    // An empty key means no tooltip. GraphicsSettingsDropdown has a key, so it returns true there.
    constexpr bool HasTooltip() const { return !TooltipLocalizationKey.empty(); }
};

/// The dropdowns of the settings menus; each text is the member's own name.
// clang-format off
STRING_ENUM_WITH(SettingsDropdownEnum, SettingsDropdownColumns,
    (CutsceneOptionDropdown, "CutsceneOptionDropdown", ""),
    (CameraShakingOptionDropdown, "CameraShakingOptionDropdown", ""),
    (ExplorationControlDropdown, "ExplorationControlDropdown", ""),
    (LanguageOptionDropdown, "LanguageOptionDropdown", ""),
    (GraphicsSettingsDropdown, "GraphicsSettingsDropdown", "settings/tab-graphics/graphics-settings/tooltip"),
    (FrameRateDropdown, "FrameRateDropdown", ""),
    (RenderQualityDropdown, "RenderQualityDropdown", ""),
    (CharacterQualityDropdown, "CharacterQualityDropdown", ""),
    (EnvironmentDetailDropdown, "EnvironmentDetailDropdown", ""),
    (LightAndShadowQualityDropdown, "LightAndShadowQualityDropdown", ""),
    (AntiAliasingDropdown, "AntiAliasingDropdown", ""),
    (SpecialEffectsQualityDropdown, "SpecialEffectsQualityDropdown", ""),
    (ShaderQualityDropdown, "ShaderQualityDropdown", ""));
// clang-format on

} // namespace pellinor
