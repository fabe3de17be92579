/*
 * Declares the arena shop panel, its campaign groups and the models that feed them. The panel owns
 * a fixed list of group slots set up through Describe, and a campaign is matched to a slot by
 * position alone. Init numbers the groups, Populate can then be repeated, and Dispose ends the
 * cycle. Group indexes are the shared key between the toggle event, the refresh update and the
 * toggle call.
 */
#pragma once

#include "game/shop/widgets/ui_shop_panel.h"

namespace engine {
class Animator;
}

namespace pellinor {

struct UIShopArenaProductCampaignModel {
    UIShopArenaProductCampaignModel(std::optional<std::vector<UIShopProductNodeModel>> productModels,
                                    std::optional<std::string> refreshDetailString)
        : ProductModels(std::move(productModels)), RefreshDetailString(std::move(refreshDetailString)) {}

    // No value and an empty vector look the same on screen: the group has no cards.
    std::optional<std::vector<UIShopProductNodeModel>> ProductModels;
    // No value is shown as an empty text.
    std::optional<std::string> RefreshDetailString;
};

struct UIShopArenaPanelModel {
    std::vector<UIShopArenaProductCampaignModel> ProductCampaignModels;
};

/// One arena campaign: a header with the time left until its stock refreshes and a toggle that folds its cards away.
class UIShopArenaCampaignGroup : public Component {
public:
    // Both keys are handed to the animator as trigger names, so they have to match the triggers
    // its controller defines.
    static constexpr char SHOW_TRIGGER_KEY[] = "show";
    static constexpr char HIDE_TRIGGER_KEY[] = "hide";

    Event<const std::string&> EventProductButtonClicked;
    Event<const std::string&> EventPurchaseButtonClicked;
    // Carries the index given to Init. The group does not fold itself on the click; a listener has
    // to call back for that.
    Event<int> EventToggleButtonClicked;

    void Describe(Fields& fields) override;
    void Init(int groupIndex);
    void Dispose();
    void Populate(const std::optional<std::vector<UIShopProductNodeModel>>& productModels,
                  const std::optional<std::string>& refreshDetailString);
    void PopulateProducts(const std::optional<std::vector<UIShopProductNodeModel>>& productModels);
    // Touches only the text, so a countdown can be updated without renting the cards again.
    void PopulateRefresh(const std::optional<std::string>& refreshDetailString);
    void Depopulate();
    void ClearProductNodes();
    void Show();
    void Hide();
    void ToggleShow();
    void SetActive(bool isActive);
    void AddListener();
    void RemoveListener();
    Ref<UIShopProductNode> CreateProductItemNode(Transform* parentTransform);

    const std::vector<Ref<UIShopProductNode>>& ProductNodes() const { return shopProductNodes; }

private:
    void OnToggleButtonClicked() { EventToggleButtonClicked(index); }

    Ref<Animator> animator;
    Ref<Transform> productListContainer;
    Ref<Text> refreshText;
    Ref<GameButton> toggleButton;
    Ref<UIShopProductNode> shopItemNodeTemplate;
    std::vector<Ref<UIShopProductNode>> shopProductNodes;
    // Starts false, so a ToggleShow before any Show unfolds the group.
    bool isShowed = false;
    int index = 0;
};

/// The arena tab: a fixed column of campaign groups, one for each current arena campaign.
class UIShopArenaPanel : public Component {
public:
    Event<const std::string&> EventProductButtonClicked;
    Event<int> EventCampaignGroupToggleButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIShopArenaPanelModel& shopModel);
    void Depopulate();
    void Show();
    void Hide();
    void UpdateRefreshDetail(int index, const std::optional<std::string>& refreshDetailString);
    void ToggleShowCampaignGroup(int index);

    const std::vector<Ref<UIShopArenaCampaignGroup>>& Groups() const { return productCampaignGroup; }
    bool IsShown() const;

private:
    // Slots may be null. They are skipped but keep their position, so the indexes of later groups
    // do not shift.
    std::vector<Ref<UIShopArenaCampaignGroup>> productCampaignGroup;
};

} // namespace pellinor
