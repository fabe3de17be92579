/*
 * Turns the children of a style sheet into opening and closing tag text, and resolves the styles,
 * sprites and fonts that labels name. Lookups go through the asset library; a missing sprite or
 * font ends in one warning, and a missing style gives null.
 */
#include "engine/ui/text/text_assets.h"

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/xml.h"
#include "engine/ui/text/text_layout.h"

namespace engine {

REGISTER_ASSET(TextStyleSheet);

void TextStyleSheet::ReadXml(const XmlNode& node) {
    for (const XmlNode& child : node.children) {
        child.AllowOnly({"name", "open", "close", "color", "alpha"});
        TextStyle style{child.Require("name"), child.Get("open"), child.Get("close")};
        if (child.Has("color")) {
            style.openingDefinition += fmt::format("<color={}>", child.Get<Color>("color").ToHtml());
            style.closingDefinition += "</color>";
        }
        // Written as two hex digits: an alpha of 0.2 becomes 0.2 * 255 = 51, so `<alpha=#33>`.
        if (child.Has("alpha"))
            style.openingDefinition +=
                fmt::format("<alpha=#{:02X}>", RoundToInt(Clamp01(child.Get<float>("alpha")) * 255));
        styles[style.name] = style;
    }
}

const TextStyle* TextAssets::TryGetStyle(std::string_view name) {
    // Kept once loaded; while there is no sheet, each call tries again.
    if (!styleSheet)
        styleSheet = TextStyleSheet::Default();
    return styleSheet ? styleSheet->TryGetStyle(name) : nullptr;
}

const Sprite& TextAssets::GetSprite(const std::string& atlasAddress, const InlineSprite& sprite) {
    if (const Shared<SpriteAtlas> atlas = AssetLibrary::TryLoad<SpriteAtlas>(atlasAddress)) {
        if (const Shared<Sprite> found =
                sprite.name.empty() ? atlas->GetSprite(sprite.index) : atlas->GetSprite(sprite.name))
            return *found;
    }
    ReportMissing("sprite", atlasAddress + "/" + (sprite.name.empty() ? std::to_string(sprite.index) : sprite.name));
    return Sprite::Placeholder();
}

void TextAssets::CheckFont(const std::string& family) {
    // The insert comes first, so a family is looked up once however many labels use it.
    if (checkedFonts.insert(family).second && !IsFontInstalled(family))
        ReportMissing("font", family);
}

void TextAssets::ReportMissing(std::string_view kind, std::string_view name) {
    // Keyed by the whole message, so one name can be reported under two kinds.
    if (const std::string message = fmt::format("There is no {} \"{}\"", kind, name); reported.insert(message).second)
        Log::Write(LogKind::Warning, message);
}

} // namespace engine
