#pragma once

#include "engine/ui/layout_group.h"
#include "game/foundation/scene/pool.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

/// What one reward cell shows. The converter of `RewardItemHelper` decides all of it.
struct UIRewardItemModel {
    std::string ItemId;
    std::string AtlasName;
    std::string SpriteName;
    std::string BgAtlasName;
    std::string BgSpriteName;
    std::string AmountStr;
    int AmountInt = 0;
    bool IsShowAmount = false;
    bool IsShowClaimedObject = false;
    bool IsCharacterReward = false;
    /// Character cells only.
    std::string CharacterRarityFrameAtlasName;
    std::string CharacterRarityFrameSpriteName;
};

/// A list of shown rewards keeps one place for each reward; a reward that cannot be shown leaves its place empty.
using UIRewardItemModels = std::vector<std::optional<UIRewardItemModel>>;

/// One reward cell: an icon on a tier background with its amount, or a character's portrait in its rarity frame.
class UIRewardItem : public PoolObject<UIRewardItem> {
public:
    Event<Ref<UIRewardItem>> EventRewardClicked;

    void Describe(Fields& fields) override;
    /// The icon's sprite at this moment becomes the one the cell falls back to.
    void Initialize();
    /// Keeps what it showed without a model.
    void SetData(const std::optional<UIRewardItemModel>& data);
    /// Grey for rewards that are out of reach. The portrait and its frame keep their colours.
    void SetIconsMaterial(bool isMonotone);
    void Depopulate();
    void Dispose();

    RectTransform& GetRectTransform() const { return *RectTransform::Of(this); }
    const Ref<RectTransform>& TooltipReferencePoint() const { return tooltipReferencePoint; }

private:
    void SetIcon(const UIRewardItemModel& itemModel);
    void SetAmountText(const UIRewardItemModel& itemModel);
    void SetActiveIcon(bool isActive);
    void LoadIcon(const UIRewardItemModel& itemModel);
    void LoadCharacterIcon(const UIRewardItemModel& itemModel);
    void OnRewardClicked() { EventRewardClicked(this); }

    Ref<RectTransform> tooltipReferencePoint;
    Ref<GameButton> button;
    Ref<Image> iconImage;
    Ref<Image> bgImage;
    Ref<Text> amountText;
    Ref<SceneObject> claimedObject;
    Ref<SceneObject> characterIconContainer;
    Ref<Image> characterIconImage;
    Ref<Image> characterFrame;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// One row of reward cells.
class UIRewardGroupItem : public PoolObject<UIRewardGroupItem> {
public:
    void Describe(Fields& fields) override;

    const Ref<LayoutGroup>& GetLayoutGroup() const { return layoutGroup; }
    const Ref<Transform>& ItemParent() const { return itemParent; }

private:
    Ref<LayoutGroup> layoutGroup;
    Ref<Transform> itemParent;
};

} // namespace pellinor
