#pragma once

#include "game/foundation/scene/pool.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

/// What an act's reward is and how many.
struct UIRewardItemInfoModel {
    std::string ItemId;
    int Amount = 0;
    int MinAmount = 0;
    float Rate = 0;
};

/// One reward of an act: its icon, its amount and whether it is the first-clear or the three-star reward.
struct UIGenericActRewardSlotModel {
    UIRewardItemInfoModel RewardItemInfo;
    std::string AtlasIconName;
    std::string SpriteIconName;
    std::string BgAtlasIconName;
    std::string BgSpriteIconName;
    bool IsShowAmount = true;
    int Amount = 0;
    bool IsShowFirstTime = false;
    bool IsShowThreeStars = false;
};
using UIGenericActRewardSlotModels = std::vector<UIGenericActRewardSlotModel>;

/// A pooled reward cell of an act: the item on its tier plate, the amount, and the first-clear or three-star tag.
class UIGenericActRewardSlot : public PoolObject<UIGenericActRewardSlot> {
public:
    void Describe(Fields& fields) override;
    void Initialize();
    void SetData(const UIGenericActRewardSlotModel& model);
    void Dispose();

    const std::string& ItemId() const { return itemId; }

private:
    Ref<Image> iconImage;
    Ref<Image> bgImage;
    Ref<Text> amountText;
    Ref<SceneObject> firstTimeTag;
    Ref<SceneObject> threeStarsTag;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    std::string itemId;
};

} // namespace pellinor
