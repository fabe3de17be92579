#pragma once

#include "game/foundation/scene/pool.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class ButtonWithEvent;

/// What an act's reward is and how many.
struct UIRewardItemInfoModel {
    std::string ItemId;
    int Amount = 0;
    /// Shown when `Amount` is less than 1.
    int MinAmount = 0;
    /// The drop rate; the tooltip tells the chance only above 0.
    float Rate = 0;
};

/// A reward that asks for its tooltip: what it is, the button it came from, and where the tooltip goes.
struct UIRewardItemButtonInfoModel {
    UIRewardItemInfoModel RewardItemInfo;
    Ref<Transform> RewardButtonTransform;
    Ref<Transform> TooltipHolder;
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
    /// Set by the reward groups that pay out; the operation menus leave it off.
    bool IsShowClaimedTag = false;
};
using UIGenericActRewardSlotModels = std::vector<UIGenericActRewardSlotModel>;

/// A pooled reward cell of an act: the item on its tier plate, the amount, the first-clear, three-star and claimed
/// tags. A slot with a button asks for its tooltip when tapped.
class UIGenericActRewardSlot : public PoolObject<UIGenericActRewardSlot> {
public:
    Event<const UIRewardItemButtonInfoModel&> EventRewardButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize();
    void SetData(const UIGenericActRewardSlotModel& model);
    /// Unloads the sprites and forgets the reward.
    void ClearData();
    void Dispose();

    const std::string& ItemId() const { return rewardItemInfo.ItemId; }
    const UIRewardItemInfoModel& RewardItemInfo() const { return rewardItemInfo; }

protected:
    void OnDestroyed() override;

private:
    void OnClicked();

    Ref<Image> icon;
    Ref<Image> bg;
    Ref<Text> rewardAmount;
    Ref<SceneObject> firstTimeObject;
    Ref<SceneObject> threeStarsObject;
    Ref<SceneObject> claimedTagObject;
    Ref<SceneObject> claimedBg;
    Ref<ButtonWithEvent> gameButton;
    Ref<Transform> tooltipHolder;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    UIRewardItemInfoModel rewardItemInfo;
};

} // namespace pellinor
