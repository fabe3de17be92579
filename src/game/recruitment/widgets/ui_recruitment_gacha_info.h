#pragma once

#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class GameButton;
class UIRarityStarGroup;

/// What the box of a featured character shows; nothing when `HasGachaInfo` is false.
struct UIRecruitmentGachaInfoModel {
    bool HasGachaInfo = false;
    std::string AtlasRoleIconName;
    std::string SpriteRoleIconName;
    std::string AtlasElementIconName;
    std::string SpriteElementIconName;
    std::string LocalizedCharacterNameKey;
    int QualityStarCount = 0;
    std::string AtlasRarityIconName;
    std::string SpriteRarityIconName;
};

/// The box of a character that a recruitment features: its role, element, name and stars, and a button that leads to
/// the recruitment.
class UIRecruitmentGachaInfo : public Component {
public:
    Event<> EventInfoButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIRecruitmentGachaInfoModel& model);
    void DePopulate();
    /// The role or element icon back to the page's own.
    void UnsetRoleIcon();
    void UnsetElementIcon();

private:
    void OnInfoButtonClicked() { EventInfoButtonClicked(); }

    Ref<Image> roleIcon;
    Ref<Image> elementIcon;
    Ref<Text> characterNameText;
    Ref<UIRarityStarGroup> rarityStarGroup;
    Ref<GameButton> infoButton;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    bool isSubscribed = false;
};

} // namespace pellinor
