#pragma once

#include "game/data/enums/color_style_enum.h"
#include "game/foundation/prelude.h"

namespace pellinor {

enum class OpacityStyleEnum {
    Opacity100,
    Opacity85,
    Opacity65,
    Opacity50,
    Opacity45,
    Opacity30,
    Opacity20,
    Opacity10,
    Opacity5,
};

/// The colour of a style, and its code as the style sheet spells it.
struct StyleColor {
    std::string Code;
    Color Value;
};

/// Wraps texts in the named styles of the default style sheet, so that colours are chosen in one place.
class TextStyleUtilities {
public:
    static constexpr std::string_view STYLE_OPEN_TAG_FORMAT = "<style={0}>";
    static constexpr std::string_view STYLE_CLOSE_TAG = "</style>";
    /// The open tag, the text and the close tag.
    static constexpr std::string_view STRING_STYLE_FORMAT = "{0}{1}{2}";
    static constexpr std::string_view STYLE_OPEN_TAG_PATTERN = "<style=[^>]+>";
    static constexpr std::string_view STYLE_CLOSE_TAG_PATTERN = "</style>";

    static void ApplyStyleToString(std::string& source, std::string_view styleName);
    /// The last name becomes the outermost tag.
    static void ApplyStylesToString(std::string& source, const std::vector<std::string>& styleNames);
    static void ApplyColorStyleToString(std::string& source, ColorStyleEnum colorStyle);
    static void ApplyOpacityStyleToString(std::string& source, OpacityStyleEnum opacityStyleEnum);
    static void ApplyColorWithAlphaStyleToString(std::string& source, OpacityStyleEnum opacityStyle,
                                                 ColorStyleEnum colorStyle);
    static void RemoveStyleTagsFromString(std::string& source);
    [[nodiscard]] static std::optional<StyleColor> TryGetColorStyle(ColorStyleEnum colorStyle);

    /// `ApplyColorStyleToString` as an expression.
    [[nodiscard]] static std::string Colored(std::string text, ColorStyleEnum colorStyle);
    /// The colour of a style; logs one that cannot be read and answers the fallback.
    static Color GetColor(ColorStyleEnum colorStyle, Color fallback = Color::WHITE);
};

} // namespace pellinor
