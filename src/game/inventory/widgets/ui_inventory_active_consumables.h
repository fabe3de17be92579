/*
 * A row of buttons for active consumables and the pooled button it is made of, with the model that
 * fills one button. A model reaches a button through Populate, and the separate setters then
 * change single parts of it. A click travels the other way: the button raises its event with the
 * index it holds, and the row has a handler that raises its own event with the same index.
 * Listeners of the row therefore need to know only positions, not button objects.
 */
#pragma once

#include "game/foundation/scene/pool.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

/// What one button of the active-consumable row shows.
struct UIActiveConsumableItemNodeModel {
    std::string BGAtlas;
    std::string BGSprite;
    std::string ItemIconAtlas;
    std::string ItemIconSprite;
    bool IsDisabled = false;
    bool IsSelected = false;
    int Tier = 0;
    // An empty optional means there is no count at all, which is distinct from a count of 0.
    std::optional<int> ItemCount;
};

/// One pooled button of the active-consumable row: a background, an icon, a plus mark and a timer.
class UIInventoryActiveItemButtonNode : public PoolObject<UIInventoryActiveItemButtonNode> {
public:
    Event<int> EventNodeClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIActiveConsumableItemNodeModel& model);
    void DePopulate();
    // The index is read at the moment of a click, so a new value changes what later clicks report.
    void SetNodeIndex(int index) { nodeIndex = index; }
    int NodeIndex() const { return nodeIndex; }
    void SetButtonIcon(const std::string& atlas, const std::string& sprite);
    void SetButtonPlusIcon(const std::string& atlas, const std::string& sprite);
    void SetButtonTimerText(const std::string& text);
    void SetButtonTimerTextActive(bool isActive);
    void SetButtonBgColor(const Color& color);
    void SetActiveButton(bool isActive);
    void SetActiveButtonIcon(bool isActive);
    void SetActiveButtonPlusIcon(bool isActive);
    const Ref<GameButton>& Button() const { return button; }

private:
    void OnClicked() { EventNodeClicked(nodeIndex); }

    Ref<GameButton> button;
    Ref<Image> buttonBg;
    Ref<Image> buttonIcon;
    Ref<Image> buttonPlusIcon;
    Ref<Text> timerText;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    // Stays -1 until SetNodeIndex is called, so a click before that would report -1.
    int nodeIndex = -1;
};

/// A row of buttons for the consumables that are in effect, rented from a pool and given back on every emptying.
class UIInventoryActiveConsumables : public Component {
public:
    Event<int> EventNodeClicked;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDestroyed() override;
    void Populate(const std::vector<UIActiveConsumableItemNodeModel>* nodeModels);
    void DePopulate();
    // This is the live list, not a copy: a reference to one of its elements may not outlast a
    // change of the row.
    const std::vector<Ref<UIInventoryActiveItemButtonNode>>& ItemNodes() const { return itemNodes; }
    void SetActiveItemButtons(std::vector<Ref<UIInventoryActiveItemButtonNode>> buttons);
    void SetActive(bool isActive);
    void SetCountText(const std::string& text);
    void SetActiveItemButton(int index, bool isActive);
    void SetActiveItemButtonIcon(int index, bool isActive);
    void SetActiveItemButtonPlusIcon(int index, bool isActive);
    void SetActiveItemButtonBgColor(int index, const Color& color);

private:
    void OnNodeClicked(int index) { EventNodeClicked(index); }
    [[nodiscard]] Ref<UIInventoryActiveItemButtonNode> TryGetButton(int index) const;

    Ref<Text> countText;
    Ref<Transform> nodeContainer;
    Ref<UIInventoryActiveItemButtonNode> buttonTemplate;
    std::vector<Ref<UIInventoryActiveItemButtonNode>> itemNodes;
};

} // namespace pellinor
