/*
 * Shows either the modifier's icon and text or the group for no modifier, switching the two groups
 * first and then filling only the one that needs content.
 */
#include "game/modes/arena/widgets/ui_arena_modifier_panel.h"

#include "game/services/localization/localization_helper.h"

namespace pellinor {

REGISTER_COMPONENT(UIArenaModifierPanel);

void UIArenaModifierPanel::Describe(Fields& fields) {
    fields("hasModifierGroup", hasModifierGroup);
    fields("noModifierGroup", noModifierGroup);
    fields("modifierIcon", modifierIcon);
    fields("modifierText", modifierText);
}

void UIArenaModifierPanel::Populate(bool hasModifier, const std::string& iconAtlasName,
                                    const std::string& iconAssetName, const std::string& localizationKey) {
    hasModifierGroup->SetActive(hasModifier);
    noModifierGroup->SetActive(!hasModifier);
    if (!hasModifier)
        return;
    // Icon and text are handled separately, so a modifier with a key but no sprite name still gets
    // its text. An empty name or key leaves that widget unchanged.
    if (!iconAtlasName.empty() && !iconAssetName.empty())
        spriteLoader.LoadSprite(modifierIcon, iconAtlasName, iconAssetName);
    if (!localizationKey.empty())
        LocalizationHelper::SetLocalizedText(modifierText, localizationKey);
}

} // namespace pellinor
