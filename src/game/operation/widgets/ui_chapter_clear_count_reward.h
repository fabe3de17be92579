#pragma once

#include "game/operation/widgets/ui_generic_act_reward_slot.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class ButtonWithEvent;
class UISimpleAtlasSpriteLoader;

/// What one milestone reward of a chapter's objective progress shows.
struct UIChapterClearCountRewardModel {
    UIRewardItemInfoModel RewardItemInfo;
    std::string AtlasIconName;
    std::string SpriteIconName;
    std::string BgAtlasIconName;
    std::string BgSpriteIconName;
    int RewardNumber = 0;
    bool IsShowClaimed = false;
    bool CanClaim = false;
};

/// One milestone reward of a chapter: its icon on its background, its amount, a claimed mark and a dimmed ground
/// while it cannot be claimed. A tap claims it when it can be claimed, and otherwise asks for its tooltip.
class UIChapterClearCountReward : public Component {
public:
    Event<> EventClaimChapterReward;
    Event<const UIRewardItemButtonInfoModel&> EventRewardButtonClicked;

    UIChapterClearCountReward();
    ~UIChapterClearCountReward() override;

    void Describe(Fields& fields) override;
    void Populate(const UIChapterClearCountRewardModel& model);
    void DePopulate();
    void Show();
    void Hide();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnClicked();

    Ref<Image> icon;
    Ref<Image> rewardBg;
    Ref<Text> rewardNumber;
    Ref<SceneObject> claimParent;
    Ref<SceneObject> unclaimableBG;
    Ref<ButtonWithEvent> button;
    Ref<Transform> tooltipHolder;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    UIRewardItemInfoModel rewardItemInfo;
    bool isClaimed = false;
    bool canClaim = false;
};

} // namespace pellinor
