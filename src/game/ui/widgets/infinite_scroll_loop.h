#pragma once

#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

/// Makes a scroll view's row or column endless: copies of the items at both ends, and a jump of the content by one
/// full set whenever it scrolls past one. The owner calls `OnDragUpdate` whenever the view's position changes.
class InfiniteScrollLoop : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreate();
    /// Copies of the first `amount` items after the items, and of the last `amount` before them.
    void AddChild(int amount);
    void OnDragUpdate();
    const std::vector<Ref<RectTransform>>& Items() const { return itemList; }

protected:
    void OnStart() override { OnCreate(); }

private:
    float Step() const;

    Ref<ScrollView> scrollRect;
    Ref<RectTransform> viewportTransform;
    Ref<RectTransform> contentTransform;
    Ref<LinearLayoutGroup> layout;
    bool isHorizontalScroll = true;
    bool isVerticalScroll = false;
    std::vector<Ref<RectTransform>> itemList;
    Vector2 oldVelocity{0, 0};
    bool isUpdated = false;
};

} // namespace pellinor
