#pragma once

#include "engine/scene/asset.h"
#include "engine/ui/text/rich_text.h"

#include <set>

namespace engine {

class Sprite;

/// The named styles of `<style=Name>`, written `<style name="..." open="..." close="..."/>`, or with a `color` or an
/// `alpha` in place of the two definitions.
class TextStyleSheet : public Asset {
public:
    static constexpr std::string_view DEFAULT_ADDRESS = "DefaultStyleSheet";

    /// The sheet that every label uses; empty when the theme has none.
    static Shared<TextStyleSheet> Default() { return AssetLibrary::TryLoad<TextStyleSheet>(DEFAULT_ADDRESS); }

    void ReadXml(const XmlNode& node) override;
    [[nodiscard]] const TextStyle* TryGetStyle(std::string_view name) const { return styles.TryGet(name); }

private:
    Map<std::string, TextStyle> styles;
};

/// Finds what labels refer to by name, and reports each missing thing once. Reach it with `Service<TextAssets>()`.
class TextAssets {
public:
    [[nodiscard]] const TextStyle* TryGetStyle(std::string_view name);
    /// A placeholder when there is no such sprite.
    const Sprite& GetSprite(const std::string& atlasAddress, const InlineSprite& sprite);
    void CheckFont(const std::string& family);
    void ReportMissing(std::string_view kind, std::string_view name);

private:
    Shared<TextStyleSheet> styleSheet;
    std::set<std::string> checkedFonts;
    std::set<std::string> reported;
};

} // namespace engine
