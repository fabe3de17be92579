/*
 * Declares the models and components of the growth pass tab. The models nest as the components do:
 * the panel model holds the tab, info and reward track models, and the track model holds one group
 * model for each level. An optional part means that its place on screen is left alone when it is
 * absent. Data goes down through Populate and clicks come up through events that carry ids, so the
 * widgets make no claim or purchase themselves.
 */
#pragma once

#include "game/operation/widgets/ui_generic_act_reward_slot.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/ui_generic_header_tab_button.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace engine {
class Animator;
}

namespace pellinor {

class UIAutoSmoothScroll;

struct UIGrowthPassInfoPanelModel {
    std::string HeaderString;
    std::string DescriptionString;
    std::string LimitTagString;
};

// Identifies one level for a claim: the pass and the level within it.
struct UIGrowthPassRewardInfoModel {
    std::string GrowthPassId;
    std::string ObjectiveTierParentId;
};

struct UIGrowthPassRewardGroupModel {
    std::string GrowthPassId;
    std::string ObjectiveTierParentId;
    bool IsTaskCleared = false;
    // Says whether this level has a free reward at all; when false the free slot is hidden and its
    // model ignored.
    bool IsFreeTierAvailable = false;
    // Whether the premium side can be claimed; it does not say that its reward has been.
    bool IsPremium = false;
    std::string TaskString;
    // Each reward model also carries the claimed flag, through its IsShowClaimedTag.
    std::optional<UIGenericActRewardSlotModel> FreeRewardNodeModel;
    std::optional<UIGenericActRewardSlotModel> PremiumRewardNodeModel;
};

struct UIGrowthPassRewardPanelModel {
    std::string GrowthPassId;
    std::string PremiumPassProductId;
    // The level to scroll to when another pass is shown; when empty, the track stays at its first
    // level.
    std::string TargetTierParentId;
    std::vector<UIGrowthPassRewardGroupModel> RewardGroupModels;
    // When absent, the claim-all button keeps its previous content.
    std::optional<UIGenericSecondaryButtonModel> ClaimAllButtonModel;
    std::optional<UIGenericSecondaryButtonModel> PremiumPurchaseButtonModel;
    std::string BackgroundAtlasName;
    std::string BackgroundIconName;
};

// InfoPanelModel and RewardPanelModel are applied only together; PackModels is independent of
// them.
struct UIGrowthPassPanelModel {
    std::optional<std::vector<UIGenericHeaderTabButtonModel>> PackModels;
    std::optional<UIGrowthPassInfoPanelModel> InfoPanelModel;
    std::optional<UIGrowthPassRewardPanelModel> RewardPanelModel;
};

/// The pass's header, description and whether its premium is held.
class UIGrowthPassInfoPanel : public Component {
public:
    void Describe(Fields& fields) override;
    void Init() {}
    void Populate(const UIGrowthPassInfoPanelModel& model);
    void Depopulate();
    void Dispose() {}

private:
    Ref<Text> headerText;
    Ref<Text> descriptionText;
    Ref<Text> limitText;
};

/// One level of a pass: its task, the free and the premium reward, and whether each is locked, claimable or claimed.
class UIGrowthPassRewardGroup : public Component {
public:
    static constexpr char AMOUNT_FORMAT[] = "x{0}";
    // Holds the trigger's name as text.
    static constexpr char SHOW_TRIGGER_HASH[] = "Show";

    Event<const UIGrowthPassRewardInfoModel&> EventRewardButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    // A null model is ignored. isLastReward hides the link to the next level.
    void Populate(const UIGrowthPassRewardGroupModel* model, bool isLastReward);
    // Forgets ids, flags and the cached click info without changing what is drawn.
    void ClearData();
    void Depopulate() { ClearData(); }
    void Dispose();

    // The track compares this with its target id to find the level to scroll to. It is empty after
    // ClearData.
    const std::string& ObjectiveTierParentId() const { return objectiveTierParentId; }
    bool IsButtonInteractable() const;

private:
    void PopulateFreeTierRewardNode(const UIGrowthPassRewardGroupModel& model);
    void PopulatePremiumTierRewardNode(const UIGrowthPassRewardGroupModel& model);
    void OnRewardButtonClicked();

    Ref<Text> taskText;
    Ref<SceneObject> taskTag;
    Ref<SceneObject> stampTag;
    Ref<engine::Animator> stamTagAnim;
    Ref<SceneObject> chainToNextReward;
    Ref<GameButton> rewardButton;
    Ref<UIGenericActRewardSlot> freeRewardSlot;
    Ref<engine::Image> premiumRewardIcon;
    Ref<Text> premiumRewardAmount;
    Ref<SceneObject> premiumClaimedTag;
    Ref<SceneObject> freeRewardNotification;
    Ref<SceneObject> premiumRewardNotification;
    Ref<engine::Image> rewardGroupBackground;
    // One of these four sprites is chosen from the cleared and claimed flags on each Populate.
    Shared<Sprite> defaultBackground;
    Shared<Sprite> availableBackground;
    Shared<Sprite> halfClaimedBackground;
    Shared<Sprite> fullyClaimedBackground;
    Ref<SceneObject> premiumLockIcon;
    Ref<SceneObject> premiumLockOverlay;
    Ref<SceneObject> freeLockOverlay;
    // Exists from Init to Dispose; without it the premium icon is not loaded.
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    // Made on the first click and emptied by ClearData, so it cannot outlive the level it names.
    std::optional<UIGrowthPassRewardInfoModel> infoModel;
    std::string objectiveTierParentId;
    std::string growthPassId;
    // Copied from the reward models on Populate. A click does not set them, so they change only
    // when new data arrives.
    bool hasClaimedFreeReward = false;
    bool hasClaimedPremiumReward = false;
    bool isTaskCleared = false;
};

/// The selected pass's track of levels, with the claim-all and the premium purchase buttons.
class UIGrowthPassRewardPanel : public Component {
public:
    static constexpr int DEFAULT_CHILD_INDEX = 0;

    Event<const std::string&> EventClaimAllClicked;
    // The premium product id comes first and the pass id second; both are strings, so a swap would
    // still compile.
    Event<const std::string&, const std::string&> EventPremiumPurchaseButtonClicked;
    Event<const UIGrowthPassRewardInfoModel&> EventRewardButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIGrowthPassRewardPanelModel& model);
    void DepopulateRewardGroups();
    void Depopulate() { DepopulateRewardGroups(); }
    void Dispose();

    // The whole pool, so it can include hidden groups left from a longer pass.
    const std::vector<Ref<UIGrowthPassRewardGroup>>& RewardGroups() const { return rewardGroups; }

private:
    void PopulateRewardGroups(const UIGrowthPassRewardPanelModel& model);
    void PopulateButtons(const std::optional<UIGenericSecondaryButtonModel>& claimAllModel,
                         const std::optional<UIGenericSecondaryButtonModel>& purchaseModel);
    // The ids are read at the time of the click, so one subscription made in Init serves whichever
    // pass is shown.
    void OnClaimAllClicked() { EventClaimAllClicked(growthPassId); }
    void OnPurchaseClicked() { EventPremiumPurchaseButtonClicked(premiumPassProductId, growthPassId); }

    Ref<UIGenericSecondaryButton> claimAllButton;
    Ref<UIGenericSecondaryButton> purchasePremiumButton;
    Ref<engine::Image> background;
    // The pattern that the groups are copied from; it is never filled with a level itself.
    Ref<UIGrowthPassRewardGroup> originalRewardGroup;
    Ref<Transform> rewardGroupContainer;
    Ref<UIAutoSmoothScroll> rewardScroll;
    std::vector<Ref<UIGrowthPassRewardGroup>> rewardGroups;
    // The pass shown now. Populate compares it with the incoming id to decide whether the scroll
    // position is kept.
    std::string growthPassId;
    std::string premiumPassProductId;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// The growth pass tab: a bar with a tab for each pass, the selected pass's info and its reward track.
class UIGrowthPassPanel : public Component {
public:
    Event<const std::string&> EventPackButtonClicked;
    Event<const UIGrowthPassRewardInfoModel&> EventRewardButtonClicked;
    Event<const std::string&> EventClaimAllButtonClicked;
    Event<const std::string&, const std::string&> EventPremiumPurchaseButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const std::optional<UIGrowthPassPanelModel>& model);
    // Swaps the info and the track without rebuilding the bar of pass buttons; it does nothing
    // unless both models are present.
    void PopulatePack(const std::optional<UIGrowthPassInfoPanelModel>& infoModel,
                      const std::optional<UIGrowthPassRewardPanelModel>& rewardPanelModel);
    // Touches every button: those other than the named one are always unmarked.
    void SetPackButtonStatus(const std::string& growthPassId, bool isSelected);
    void Show();
    void Hide();
    void Depopulate();
    void Dispose();

    bool IsShown() const;
    // Includes pooled buttons that are hidden at the moment, so its size can exceed the number of
    // passes shown.
    const std::vector<Ref<UIGenericHeaderTabButton>>& PackButtons() const { return packButtons; }
    const Ref<UIGrowthPassRewardPanel>& RewardPanel() const { return rewardPanel; }

private:
    void PopulatePackButtons(const std::optional<std::vector<UIGenericHeaderTabButtonModel>>& packModels);
    void AutoScrollToPack(const std::string& growthPassId);
    void OnPackButtonClicked(const std::string& growthPassId);

    Ref<UIGrowthPassInfoPanel> infoPanel;
    Ref<UIGrowthPassRewardPanel> rewardPanel;
    Ref<UIGenericHeaderTabButton> originalPackButton;
    Ref<Transform> packContainer;
    Ref<UIAutoSmoothScroll> smoothScroll;
    // Grows to the longest list seen and is emptied by Init and Dispose.
    std::vector<Ref<UIGenericHeaderTabButton>> packButtons;
};

} // namespace pellinor
