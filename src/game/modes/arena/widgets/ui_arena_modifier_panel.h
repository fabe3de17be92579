#pragma once

#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

/// The modifier that rules a match: its icon and its text, or a plain line when none applies.
class UIArenaModifierPanel : public Component {
public:
    void Describe(Fields& fields) override;
    void Init() {}
    void Dispose() { spriteLoader.Dispose(); }
    void Populate(bool hasModifier, const std::string& iconAtlasName, const std::string& iconAssetName,
                  const std::string& localizationKey);

private:
    Ref<SceneObject> hasModifierGroup, noModifierGroup;
    Ref<Image> modifierIcon;
    Ref<Text> modifierText;
    UISimpleAtlasSpriteLoader spriteLoader;
};

} // namespace pellinor
