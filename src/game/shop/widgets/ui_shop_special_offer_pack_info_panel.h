#pragma once

#include "game/foundation/scene/pool.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/display_nodes.h"
#include "game/ui/widgets/tooltips.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace engine {
class CanvasGroup;
class LinearLayoutGroup;
} // namespace engine

namespace pellinor {

/// What one offer pack's panel shows. Its texts are finished; `TemplateAssetName` names the panel's own layout.
struct UISpecialOfferPackInfoModel {
    std::string PackProductId;
    std::string PackNameString;
    std::string DescriptionString;
    std::string SummaryString;
    std::string BonusString;
    std::string PackBackgroundIconAtlas;
    std::string PackBackgroundIconName;
    std::string TemplateAssetName;
    TimeSpan ExpirationTimeSpan;
    std::string LimitString;
    std::string RewardInfoString;
    UITooltipInfoModel TooltipInfoModel;
    std::optional<std::vector<UIGenericTextWithIconNodeModel>> RewardInfoNodeModels;
    /// Shown in place of the first reward line that does not fit.
    UIGenericTextWithIconNodeModel ReachedMaxLayoutHeightLastRewardInfoModel;
    float MaxLayoutHeight = 0;
    bool IsDisableExpirationTag = false;
    UIGenericSecondaryButtonModel PurchaseButtonModel;
};

/// One offer pack: name, limit, texts, a backdrop, its reward lines up to a height (then "and more" with a tooltip of
/// them all), a countdown and the purchase button. Each pack names a layout of its own; one panel serves every pack of
/// that layout.
class UIShopSpecialOfferPackInfoPanel : public PoolObject<UIShopSpecialOfferPackInfoPanel> {
public:
    Event<const std::string&> EventPurchaseButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    bool IsInitialized() const { return isInitialized; }
    void Populate(const UISpecialOfferPackInfoModel* model);
    void Depopulate();
    void Show() { GetSceneObject()->SetActive(true); }
    void Hide() { GetSceneObject()->SetActive(false); }
    void Dispose();
    const std::string& ProductId() const { return productId; }
    TimeSpan RemainingTimeSpan() const { return remainingTimeSpan; }
    const std::vector<Ref<UIGenericTextWithIconNode>>& RewardInfoNodes() const { return rewardInfoNodes; }

private:
    void OnPurchaseButtonClicked();
    void OnInfoButtonClicked();
    Routine PopulateRewardInfoNodes(std::vector<UIGenericTextWithIconNodeModel> models,
                                    UIGenericTextWithIconNodeModel lastModel, float maxLayoutHeight);
    Routine CountdownTimerRoutine();
    void ShowRemainingTime();

    Ref<SceneObject> expirationTagGroup;
    Ref<Text> nameText;
    Ref<Text> limitText;
    Ref<Text> expirationDateText;
    Ref<Text> descriptionText;
    Ref<Text> summaryText;
    Ref<Text> bonusText;
    Ref<Text> rewardText;
    Ref<UIGenericSecondaryButton> purchaseButton;
    Ref<Image> backgroundImage;
    Ref<UIOperationTooltipPanel> tooltipPanel;
    Ref<GameButton> infoButton;
    Ref<UIGenericTextWithIconNode> rewardInfoNodeTemplate;
    Ref<LinearLayoutGroup> layoutGroup;
    Ref<Transform> rewardInfoContainer;
    Ref<CanvasGroup> bannerContentCanvasGroup;

    std::vector<Ref<UIGenericTextWithIconNode>> rewardInfoNodes;
    std::string productId;
    TimeSpan remainingTimeSpan;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    RoutineSlot countdownRoutine;
    RoutineSlot rewardInfoRoutine;
    std::optional<UITooltipInfoModel> tooltipInfoModel;
    bool isInitialized = false;
};

} // namespace pellinor
