#pragma once

#include "game/combat/presentation/widgets/ui_precombat.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class GameButton;
class UISimpleAtlasSpriteLoader;

/// What one tower of the overview shows. An empty campaign id is a side without a tower.
struct UITowerAreaModel {
    std::string TowerCampaignId;
    std::string FeaturedCharacterAtlasName;
    std::string FeaturedCharacterSpriteName;
    std::string FeaturedCharacterRarityFrameAtlasName;
    std::string FeaturedCharacterRarityFrameSpriteName;
    std::string FeaturedCharacterBgAtlasName;
    std::string FeaturedCharacterBgSpriteName;
    std::string TowerAtlasName;
    std::string TowerSpriteName;
    Color TowerAuraColor{0, 0, 0, 0};
    std::string TowerName;
    std::string TowerTimer;
    bool IsActive = false;
};

struct UITowerModePanelModel {
    std::optional<UITowerAreaModel> LeftTowerAreaModel;
    std::optional<UITowerAreaModel> RightTowerAreaModel;
};

/// One tower of the overview: its picture under an aura in the featured character's colour, the featured
/// character's portrait, its name and timer, and the button that climbs it. An upcoming or missing tower shows the
/// page's own inactive art.
class UITowerArea : public Component {
public:
    Event<std::string> EventTowerEnterButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const std::optional<UITowerAreaModel>& model);
    void SetTimerText(const std::string& text);
    void Dispose();
    const std::string& TowerCampaignId() const { return towerCampaignId; }

private:
    void OnEnterButtonClicked();
    void SetImage(Image* image, const std::string& atlasName, const std::string& spriteName,
                  const Shared<Sprite>& fallback);

    Ref<Image> featuredCharacterImage;
    Ref<Image> featuredCharacterFrameImage;
    Ref<Image> featuredCharacterBgImage;
    Ref<Image> towerImage;
    std::vector<Ref<Image>> auraImages;
    Ref<GameButton> enterButton;
    Ref<Text> towerNameText;
    Ref<Text> towerTimerText;
    /// Hidden while there is no time to show.
    Ref<SceneObject> timerObject;
    Color emptyBGColor{1, 1, 1, 0.25f};
    Color normalBGColor{1, 1, 1, 1};
    /// Taken from the page's own art when the area is initialised.
    Shared<Sprite> inactiveTowerSprite;
    Shared<Sprite> inactiveFeaturedCharacterSprite;
    Shared<Sprite> inactiveFeaturedCharacterFrameSprite;
    Shared<Sprite> inactiveFeaturedCharacterBgSprite;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    std::string towerCampaignId;
};

/// The tower overview: the left and the right tower of the season, and the way to the tower shop.
class UITowerModePanel : public BaseUIPageWithAnimation {
public:
    Event<std::string> EventTowerEnterButtonClicked;
    Event<> EventShopButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const std::optional<UITowerModePanelModel>& model);
    /// Nothing changes when neither side shows that campaign.
    void SetTowerTimerText(const std::string& campaignId, const std::string& text);
    void Dispose();

private:
    void OnTowerEnterButtonClicked(std::string campaignId) { EventTowerEnterButtonClicked(campaignId); }
    void OnShopButtonClicked() { EventShopButtonClicked(); }

    Ref<UITowerArea> leftTowerArea;
    Ref<UITowerArea> rightTowerArea;
    Ref<GameButton> shopButton;
};

/// A tower modifier as the battle's modifier panel shows it: the character that it strengthens, on its rarity ground
/// and in its frame.
struct UITowerModifierSlotModel : UIBaseModifierSlotModel {
    std::string ModifierAtlasName;
    std::string ModifierSpriteName;
    std::string BgAtlasName;
    std::string BgSpriteName;
    std::string FrameAtlasName;
    std::string FrameSpriteName;
};

/// One line of the tower's modifier panel before a battle and in the pause overview.
class UITowerModifierSlot : public UIBaseModifierSlot {
public:
    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    /// Any model but a tower one hides the icon.
    void Populate(const UIBaseModifierSlotModel& model) override;

private:
    Ref<Image> bgImage;
    Ref<Image> frameImage;
    Color bgColor{1, 1, 1, 1};
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

} // namespace pellinor
