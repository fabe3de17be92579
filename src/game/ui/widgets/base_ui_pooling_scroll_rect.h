#pragma once

#include "game/foundation/coroutine_helper.h"
#include "game/foundation/scene/pool.h"
#include "game/ui/row_turnover.h"
#include "game/ui/widgets/ui_scroll_rect_helper.h"

#include <algorithm>

namespace pellinor {

template <class T>
class UpdatedPoolingScrollRectItemInfo {
public:
    UpdatedPoolingScrollRectItemInfo(int firstIndex, int lastIndex, Ref<T> currentTopVisibleItem)
        : FirstIndex(firstIndex), LastIndex(lastIndex), CurrentVisibleTopItem(std::move(currentTopVisibleItem)) {}

    int FirstIndex;
    int LastIndex;
    Ref<T> CurrentVisibleTopItem;
};

/// A scroll view that shows a long list with a page of nodes and a few spare ones: while the list is dragged or
/// wheeled, nodes leaving at one end go back to the pool and nodes for the data entering at the other are rented, and
/// the content moves so that what shows stays in place. Subclasses bind a node to its data in `OnRented` and let go
/// of it in `OnReturned`.
///
/// Its routines play on the shared routine runner, not on the list: a list filled while it or a parent is hidden still
/// makes its rows, and shows them when it is shown. They are the list's own, so they end when the list goes.
template <class T>
class BaseUIPoolingScrollRect : public ScrollView {
public:
    Event<const UpdatedPoolingScrollRectItemInfo<T>&> EventScrollRectItemUpdated;
    /// Once each time the list enters its last twentieth.
    Event<> EventScrollEnded;

    static constexpr float VELOCITY_THRESHOLD = 0.1f;
    static constexpr float SCROLL_END_THRESHOLD = 0.95f;

    void Describe(Fields& fields) override {
        ScrollView::Describe(fields);
        fields.Optional("layoutGroup", layoutGroup);
        fields.Optional("nodeTemplate", nodeTemplate);
        fields.Optional("container", container);
        fields.Optional("additionalChildAmount", additionalChildAmount);
        fields.Optional("percentImageToSnap", percentImageToSnap);
        fields.Optional("shiftingAmount", shiftingAmount);
        fields.Optional("isHorizontal", isHorizontal);
    }

    void OnScroll(PointerEventData& eventData) override {
        ScrollView::OnScroll(eventData);
        EvaluateScrollEnded();
        if (!isEnableOnScrollEvent)
            return;
        const float delta = isHorizontal ? eventData.scrollDelta.x : eventData.scrollDelta.y;
        if (const int index = NewIndex(); index != currentIndex) {
            currentIndex = index;
            delta < 0 ? MoveItemsForward() : MoveItemsBackward();
        } else if (delta != 0) {
            MoveItemsAtEnd(delta < 0);
        }
        settleRoutine.Restart(SettleWheel(), routineRunner.Get());
    }
    void OnBeginDrag(PointerEventData& eventData) override {
        ScrollView::OnBeginDrag(eventData);
        if (!isEnableOnScrollEvent)
            return;
        contentShiftVector = {0, 0};
        settleRoutine.Stop();
    }
    void OnDrag(PointerEventData& eventData) override {
        const Vector2 before = Content() ? Content()->AnchoredPosition() : Vector2(0, 0);
        ScrollView::OnDrag(eventData);
        EvaluateScrollEnded();
        if (!isEnableOnScrollEvent || !Content())
            return;
        if (const int index = NewIndex(); index != currentIndex) {
            const bool isForward = index > currentIndex;
            currentIndex = index;
            isForward ? MoveItemsForward() : MoveItemsBackward();
        } else if (const float travel = Dot(Content()->AnchoredPosition() - before, -Forward()); travel != 0) {
            MoveItemsAtEnd(travel > 0);
        }
    }

    virtual void Init() {
        routineRunner = CoroutineHelper::Get();
        rectTransform = RectTransform::Of(this);
        Items.clear();
    }
    virtual void Dispose() {
        CleanupItems();
        populateRoutine.Stop();
        settleRoutine.Stop();
        rectTransform = nullptr;
        SetContent(nullptr);
        Items.clear();
        routineRunner = nullptr;
    }
    virtual void Depopulate() {
        DepopulateItems();
        isEnableOnScrollEvent = false;
        childSize = 0;
        startMovingItemForwardIndex = startMovingItemBackwardIndex = 0;
        childAmountPerPage = totalDataAmount = 0;
        firstIndex = lastIndex = 0;
    }

    const std::vector<Ref<T>>& GetItems() const { return Items; }
    int FirstIndex() const { return firstIndex; }
    int LastIndex() const { return lastIndex; }
    int CurrentIndex() const { return currentIndex; }
    bool IsRecycling() const { return isEnableOnScrollEvent; }

protected:
    virtual void CleanupItems() {
        for (int i = 0; i < int(Items.size()); ++i) {
            const Ref<T> node = Items[i];
            node->Return();
            OnReturned(firstIndex + i, node);
        }
        Items.clear();
    }
    virtual void DepopulateItems() { CleanupItems(); }
    virtual void OnRented(int index, const Ref<T>& item) = 0;
    virtual void OnReturned(int index, const Ref<T>& item) = 0;

    void Populate(bool isEnableOnScrollEvent, int totalDataAmount) {
        shownLooks = RowLook::OfEach(Items);
        CleanupItems();
        this->isEnableOnScrollEvent = isEnableOnScrollEvent;
        this->totalDataAmount = totalDataAmount;
        populateRoutine.Restart(PopulateRoutine(isEnableOnScrollEvent), routineRunner.Get());
    }
    void AddNodes(int dataAmount) {
        const int from = totalDataAmount;
        totalDataAmount += dataAmount;
        for (int index = from; index < totalDataAmount; ++index) {
            const Ref<T> node = RentNode();
            BindNode(index, node);
            Items.push_back(node);
        }
    }

    std::vector<Ref<T>> Items;

private:
    /// A rented node shows what it showed when it was last returned, or the template: handed another entry, it holds
    /// back clicks a while.
    void BindNode(int index, const Ref<T>& node) {
        RefillRow(*node, [&] { OnRented(index, node); });
    }
    Ref<T> RentNode() { return nodeTemplate->Rent({0, 0, 0}, Quaternion(), container.Get()); }

    int NewIndex() const {
        return UIScrollRectHelper::GetCurrentIndex(*this, layoutGroup.Get(), percentImageToSnap, currentIndex);
    }
    Vector2 Forward() const { return isHorizontal ? Vector2(1, 0) : Vector2(0, -1); }

    Routine PopulateRoutine(bool isRecyclingRequested) {
        if (Transform* parent = GetTransform()->Parent())
            if (RectTransform* rect = RectTransform::Of(parent))
                RebuildLayout(*rect);
        co_await NextFrame();
        if (!nodeTemplate)
            co_return;
        childSize = UIScrollRectHelper::GetChildSize(*this, *RectTransform::Of(nodeTemplate.Get()), layoutGroup.Get());
        if (isRecyclingRequested && childSize > 0) {
            const Vector2 view = rectTransform ? rectTransform->GetRect().Size() : Vector2(0, 0);
            childAmountPerPage = int(std::floor((isHorizontal ? view.x : view.y) / childSize));
        } else {
            childAmountPerPage = totalDataAmount;
        }
        const int wanted = childAmountPerPage + additionalChildAmount;
        isEnableOnScrollEvent = isRecyclingRequested && wanted < totalDataAmount;
        const int count = std::min(wanted, totalDataAmount);
        for (int i = 0; i < count; ++i) {
            const Ref<T> node = RentNode();
            OnRented(i, node);
            Items.push_back(node);
        }
        RowLook::HoldBackClicksWhereChanged(Items, shownLooks);
        shownLooks.clear();
        firstIndex = 0;
        lastIndex = count - 1;
        currentIndex = 0;
        startMovingItemForwardIndex = count - 1 - childAmountPerPage;
        startMovingItemBackwardIndex = shiftingAmount;
    }

    Routine SettleWheel() {
        while (Magnitude(Velocity()) > VELOCITY_THRESHOLD)
            co_await NextFrame();
        contentShiftVector = {0, 0};
    }

    /// The index cannot pass the first node, nor the last page of nodes: once a step has left it there, moving on
    /// towards that end changes no index, and the data beyond it would never be rented again. Moving that way from
    /// there recycles as reaching it would have.
    void MoveItemsAtEnd(bool isForward) {
        if (isForward && currentIndex >= std::max(0, int(Items.size()) - childAmountPerPage))
            MoveItemsForward();
        else if (!isForward && currentIndex == 0)
            MoveItemsBackward();
    }

    void MoveItemsForward() {
        if (currentIndex < startMovingItemForwardIndex || lastIndex >= totalDataAmount - 1)
            return;
        int moved = 0;
        for (; moved < shiftingAmount && lastIndex < totalDataAmount - 1; ++moved) {
            const Ref<T> node = Items.front();
            node->Return();
            OnReturned(firstIndex, node);
            Items.erase(Items.begin());
            const Ref<T> rented = RentNode();
            ++firstIndex;
            ++lastIndex;
            BindNode(lastIndex, rented);
            Items.push_back(rented);
        }
        Shift(moved, Forward());
    }

    void MoveItemsBackward() {
        if (currentIndex > startMovingItemBackwardIndex || firstIndex < 1)
            return;
        int moved = 0;
        for (; moved < shiftingAmount && firstIndex >= 1; ++moved) {
            const Ref<T> node = Items.back();
            node->Return();
            OnReturned(lastIndex, node);
            Items.pop_back();
            const Ref<T> rented = RentNode();
            rented->GetTransform()->SetSiblingIndex(0);
            --firstIndex;
            --lastIndex;
            BindNode(firstIndex, rented);
            Items.insert(Items.begin(), rented);
        }
        Shift(moved, -Forward());
    }

    /// By the nodes really moved, which near an end of the data may be fewer than `shiftingAmount`.
    void Shift(int moved, Vector2 direction) {
        const Vector2 shift = float(moved) * direction;
        contentShiftVector += shift;
        const bool isForward = direction == Forward();
        currentIndex = std::clamp(currentIndex + (isForward ? -moved : moved), 0, std::max(0, int(Items.size()) - 1));
        // The drag under way moves on from the shifted content.
        ShiftContent(childSize * shift);
        if (!Items.empty())
            EventScrollRectItemUpdated(UpdatedPoolingScrollRectItemInfo<T>(firstIndex, lastIndex, Items[currentIndex]));
    }

    void EvaluateScrollEnded() {
        // The vertical position is 1 at the top, so the end of a column is near 0.
        const float position = isHorizontal ? HorizontalNormalizedPosition() : 1 - VerticalNormalizedPosition();
        const bool isEnded = position >= SCROLL_END_THRESHOLD;
        if (isEnded && !cachedIsScrollEnded) {
            cachedIsScrollEnded = true;
            EventScrollEnded();
        } else {
            cachedIsScrollEnded = isEnded;
        }
    }

    Ref<LinearLayoutGroup> layoutGroup;
    Ref<T> nodeTemplate;
    Ref<Transform> container;
    int additionalChildAmount = 0;
    float percentImageToSnap = 1;
    int shiftingAmount = 2;
    Ref<CoroutineHelper> routineRunner;
    RoutineSlot populateRoutine;
    RoutineSlot settleRoutine;
    Ref<RectTransform> rectTransform;
    std::vector<RowLook> shownLooks;
    Vector2 contentShiftVector{0, 0};
    int firstIndex = 0, lastIndex = 0;
    int startMovingItemForwardIndex = 0, startMovingItemBackwardIndex = 0;
    int childAmountPerPage = 0;
    int totalDataAmount = 0;
    int currentIndex = 0;
    float childSize = 0;
    bool isHorizontal = false;
    bool isEnableOnScrollEvent = false;
    bool cachedIsScrollEnded = false;
};

} // namespace pellinor
