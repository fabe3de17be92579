#pragma once

#include "engine/core/date_time.h"
#include "game/inventory/widgets/ui_alchemy_item_node.h"
#include "game/services/localization/localization_keys.h"

namespace engine {
class ScrollView;
}

namespace pellinor {

/// What one node of the inventory shows on top of the item's picture: its dot, and the days left of an expiring unit.
struct UIInventoryItemNodeModel : UIAlchemyItemNodeModel {
    std::string ItemID;
    bool IsExpirable = false;
    DateTime ExpireDate;
    /// Whole days left, the timer text's parameter.
    std::string TimerTextValue;
    bool HasNotification = false;
    /// The expirable units behind the node.
    std::vector<std::string> UniqueIDs;
};

struct UIInventoryItemNodeListModel {
    std::vector<std::optional<UIInventoryItemNodeModel>> Nodes;
};

/// An item of the inventory: the item node with its own count text, a red dot and an expiry timer.
class UIInventoryItemNode : public UIAlchemyItemNode {
public:
    static constexpr const char* ITEM_COUNT_KEY = LocalizationKeys::MainMenu::Inventory::NODE_ITEM_COUNT;
    static constexpr const char* EXPIRE_TIMER_KEY = LocalizationKeys::MainMenu::Inventory::NODE_ITEM_EXPIRE_TIMER;

    void Describe(Fields& fields) override;
    void PopulateInventoryItem(const UIInventoryItemNodeModel& model);
    void SetItemCount(std::optional<int> count) override;
    void SetActiveDotNotification(bool isActive);
    void SetItemExpirable(bool isExpirable);
    void SetExpireTimerText(const std::string& key, const std::vector<std::string>& values);
    void SetLockedUsageTimer(bool isActive);
    bool IsDotShown() const;
    bool IsTimerShown() const;
    std::string TimerText() const;

private:
    Ref<SceneObject> lockedUsageTimer;
    Ref<SceneObject> timer;
    Ref<Text> timerText;
    Ref<SceneObject> notificationDot;
};

/// The scrolled grid of a tab's items. Nodes are made once per index and kept; surplus nodes are switched off.
class UIInventoryItemList : public Component {
public:
    Event<const UIItemNodeClickedCallbackModel&> EventNodeClicked;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;
    void PopulateNodes(const std::vector<std::optional<UIInventoryItemNodeModel>>* models);
    void DePopulate();
    void SetSelectedNode(int nodeIndex);
    void HideTargetNodeNotification(int nodeIndex);
    const std::vector<Ref<UIInventoryItemNode>>& ItemNodes() const { return itemNodes; }

private:
    void PrepareNodes(int count);
    void ScrollToElementInView(const RectTransform& target);
    void OnNodeClicked(const UIItemNodeClickedCallbackModel& model) { EventNodeClicked(model); }

    Ref<engine::ScrollView> scrollRect;
    Ref<RectTransform> nodeContainer;
    Ref<RectTransform> viewport;
    Ref<UIInventoryItemNode> nodeTemplate;
    std::vector<Ref<UIInventoryItemNode>> itemNodes;
};

} // namespace pellinor
