/*
 * Fills a scroll view with copies of its items on both sides and shifts the content by one full
 * set of items when it leaves a fixed window. `OnCreate` gathers the items, adds the copies and
 * places the content; `OnDragUpdate` then does the shifting. Both measure with `Step`, which takes
 * the first item's size for all, so the items must be equally large along the scroll axis.
 */
#include "game/ui/widgets/infinite_scroll_loop.h"

#include <cmath>

namespace pellinor {

REGISTER_COMPONENT(InfiniteScrollLoop);

void InfiniteScrollLoop::Describe(Fields& fields) {
    fields.Optional("scrollRect", scrollRect);
    fields.Optional("viewportTransform", viewportTransform);
    fields.Optional("contentTransform", contentTransform);
    fields.Optional("layout", layout);
    fields.Optional("isHorizontalScroll", isHorizontalScroll);
    fields.Optional("isVerticalScroll", isVerticalScroll);
    fields.Optional("itemList", itemList);
}

// The distance from one item to the next: a width of 100 with a spacing of 20 gives 120. Zero
// means that there is nothing to measure, and `OnCreate` stops before dividing by it.
float InfiniteScrollLoop::Step() const {
    if (itemList.empty() || !itemList.front())
        return 0;
    const Vector2 size = itemList.front()->Size();
    return (isHorizontalScroll ? size.x : size.y) + (layout ? layout->Spacing() : 0);
}

void InfiniteScrollLoop::OnCreate() {
    if ((!isHorizontalScroll && !isVerticalScroll) || !contentTransform || !viewportTransform)
        return;
    // Each child of the content is an item once, whether or not the template listed it already: a doubled item would
    // double the distance of every jump.
    for (Transform* child : contentTransform->Children())
        if (RectTransform* rect = RectTransform::Of(child);
            rect &&
            std::ranges::none_of(itemList, [rect](const Ref<RectTransform>& item) { return item.Get() == rect; }))
            itemList.push_back(rect);
    if (itemList.empty())
        return;
    // With no velocity saved yet, the first `OnDragUpdate` must not write the zero below into the
    // scroll view.
    isUpdated = false;
    oldVelocity = {0, 0};
    const float step = Step();
    if (step <= 0)
        return;
    const Vector2 view = viewportTransform->Size();
    // Enough copies to cover the view, rounded up: a view of 500 with a step of 120 needs 5 on
    // each side.
    const int copies = int(std::ceil((isHorizontalScroll ? view.x : view.y) / step));
    AddChild(copies);
    // Sized for the copies now, so that the view does not pull the content back into the items alone.
    RebuildLayout(*contentTransform);
    Vector2 position = contentTransform->AnchoredPosition();
    (isHorizontalScroll ? position.x : position.y) = -step * float(copies);
    contentTransform->SetAnchoredPosition(position);
}

void InfiniteScrollLoop::AddChild(int amount) {
    if (amount < 1 || itemList.empty() || !contentTransform)
        return;
    const int count = int(itemList.size());
    // Copies are not added to `itemList`, so the length of a set stays that of the real items.
    for (int i = 0; i < amount; ++i)
        Instantiate(itemList[i % count], contentTransform.Get());
    for (int i = 0; i < amount; ++i) {
        // Runs backwards from the last item, each copy going in front of the one before, so the
        // order reads on correctly. With 3 items and an amount of 4 the indices are 2, 1, 0, 2;
        // the extra `+ count` keeps a negative remainder in range.
        const Ref<RectTransform> copy =
            Instantiate(itemList[((count - 1 - i) % count + count) % count], contentTransform.Get());
        copy->SetAsFirstSibling();
    }
}

void InfiniteScrollLoop::OnDragUpdate() {
    if (!contentTransform || !viewportTransform || itemList.empty())
        return;
    if (isUpdated && scrollRect) {
        // A jump of the content must not turn into a fling.
        scrollRect->SetVelocity(oldVelocity);
        isUpdated = false;
    }
    RebuildLayout(*contentTransform);
    if (scrollRect)
        oldVelocity = scrollRect->Velocity();
    const float set = Step() * float(itemList.size());
    Vector2 position = contentTransform->AnchoredPosition();
    if (isHorizontalScroll) {
        // Keeps x between `-set` and 0. With a set of 300, 20 becomes -280 and -310 becomes -10,
        // where the same items are in view.
        if (position.x > 0)
            position.x -= set;
        if (position.x < -set)
            position.x += set;
    } else if (isVerticalScroll) {
        const float height = viewportTransform->Size().y;
        // The vertical window runs from the view's height to one set beyond it: with a height of
        // 400 and a set of 300, 710 becomes 410 and 390 becomes 690.
        if (position.y > height + set)
            position.y -= set;
        if (position.y < height)
            position.y += set;
    }
    contentTransform->SetAnchoredPosition(position);
    isUpdated = true;
}

} // namespace pellinor
