#pragma once

#include "engine/core/enum_names.h"

#include <optional>
#include <string_view>

namespace pellinor {

/// The graphics levels by number, as the settings menus, the battle stages and the change events carry them. The names
/// are the stored level texts; the numbers are what the quality-dependent scene objects mask with.
enum class GraphicQualityEnum { VeryLow, Low, Medium, High, VeryHigh, Custom, AntialiasingNone, AntialiasingTAA };

/// A level text to its member by exact, case-sensitive name.
template <class E>
[[nodiscard]] std::optional<E> TryParseEnumExactName(std::string_view text) {
    for (const engine::EnumNames::Member& member : engine::EnumNames::Of<E>().Members()) {
        if (member.name == text)
            return static_cast<E>(member.value);
    }
    return std::nullopt;
}

} // namespace pellinor
