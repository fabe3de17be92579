/*
 * Binds the styling assets' fields to their names and turns the list of element backgrounds into a
 * map for lookup. The map is made when it is first asked for, not while the fields are read.
 */
#include "game/ui/text_style_assets.h"

#include "engine/ui/text.h"

namespace pellinor {

REGISTER_ASSET(ElementBackgroundMaterials);
REGISTER_ASSET(TabTextColors);

void TextOutlineStyle::Describe(Fields& fields) {
    fields("OutlineColor", OutlineColor);
    fields("OutlineWidth", OutlineWidth);
}

void TextOutlineStyle::ApplyTo(Text& text) const {
    text.SetOutline(OutlineColor, OutlineWidth);
}

void ElementBackgroundMaterialData::Describe(Fields& fields) {
    fields("ElementType", ElementType);
    fields("BackgroundMaterial", BackgroundMaterial);
}

void ElementBackgroundMaterials::Describe(Fields& fields) {
    fields("rawData", rawData);
}

const Map<ElementTypeEnum, Shared<MaterialAsset>>& ElementBackgroundMaterials::Data() {
    // The optional itself, not the map's size, marks whether it was built, so an empty rawData is
    // not walked again.
    if (!dataDict) {
        dataDict.emplace();
        for (const ElementBackgroundMaterialData& entry : rawData)
            (*dataDict)[entry.ElementType] = entry.BackgroundMaterial;
    }
    return *dataDict;
}

void TabTextColorData::Describe(Fields& fields) {
    fields("activeTabTextColor", activeTabTextColor);
    fields("inactiveTabTextColor", inactiveTabTextColor);
}

} // namespace pellinor
