#pragma once

#include "engine/render/material.h"
#include "engine/scene/asset.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/foundation/prelude.h"

namespace engine {
class Text;
}

namespace pellinor {

/// How a text is outlined: the stand-in for a font's outline material.
struct TextOutlineStyle {
    void Describe(Fields& fields);
    void ApplyTo(Text& text) const;

    Color OutlineColor = Color::FromHex(0x0E1428);
    float OutlineWidth = 0;
};

struct ElementBackgroundMaterialData {
    void Describe(Fields& fields);

    ElementTypeEnum ElementType;
    Shared<MaterialAsset> BackgroundMaterial;
};

/// The background of each element, for element-coloured panels such as a skill's cut-in.
class ElementBackgroundMaterials : public Asset {
public:
    void Describe(Fields& fields) override;
    /// Built once; a later entry of an element takes the place of an earlier one.
    const Map<ElementTypeEnum, Shared<MaterialAsset>>& Data();

private:
    std::vector<ElementBackgroundMaterialData> rawData;
    std::optional<Map<ElementTypeEnum, Shared<MaterialAsset>>> dataDict;
};

struct TabTextColorData {
    void Describe(Fields& fields);
    Color ActiveTabTextColor() const { return activeTabTextColor; }
    Color InactiveTabTextColor() const { return inactiveTabTextColor; }

    Color activeTabTextColor = Color::WHITE;
    Color inactiveTabTextColor = Color::WHITE;
};

/// The text colours of a tab that is on and of one that is off.
class TabTextColors : public Asset {
public:
    void Describe(Fields& fields) override { fields("rawData", rawData); }
    const TabTextColorData& Data() const { return rawData; }

private:
    TabTextColorData rawData;
};

namespace GameColors::Recruitment::History {

struct RowColorInfo {
    std::string_view BackgroundColor;
    std::string_view TextColor;
    float BackgroundAlpha;
};
/// By rarity. The rows of the recruitment history take their colours from the rarity data instead.
inline const Map<int, RowColorInfo> ROW_COLOR_INFOS{
    {1, {"#000000", "#FFFFFF", 1}}, {2, {"#C854FF", "#C854FF", 0.149f}}, {3, {"#FDD56C", "#FDD56C", 0.349f}}};

} // namespace GameColors::Recruitment::History

} // namespace pellinor
