/*
 * Shows a long list with a few reusable rows. Setup hooks the scroll view, Resize sizes the
 * content and answers how many rows are needed, and Refresh moves and fills rows for the indexes
 * in sight.
 */
#include "game/ui/scrolling_row_list.h"

namespace pellinor {

void ScrollingRowListCore::Setup(ScrollView& scrollView, float height, float spacing) {
    // Drops the earlier subscription, so a repeated Setup does not leave two.
    if (scroll)
        scroll->EventValueChanged.Remove(this);
    scroll = &scrollView;
    rowHeight = height;
    gap = spacing;
    scroll->EventValueChanged.Add(this, &ScrollingRowListCore::OnScrolled);
}

int ScrollingRowListCore::Resize(int count, bool isKeepingPlace) {
    totalCount = std::max(count, 0);
    firstIndex = 0;
    RectTransform& content = *Content();
    // The rows are placed from the content's top edge, which stays at the viewport's.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    // Gaps lie only between rows: 10 rows of 100 with a gap of 10 take 1090. In a viewport of 500,
    // a kept place is then clamped to 0..590.
    const float height = totalCount * rowHeight + std::max(totalCount - 1, 0) * gap;
    content.SetSize(VERTICAL, height);
    const float place = isKeepingPlace ? std::clamp(content.AnchoredPosition().y, 0.0f,
                                                    std::max(height - scroll->Viewport().Size().y, 0.0f))
                                       : 0.0f;
    content.SetAnchoredPosition({content.AnchoredPosition().x, place});
    const int fitting = CeilToInt(scroll->Viewport().Size().y / (rowHeight + gap)) + SPARE_ROWS;
    return std::min(totalCount, fitting);
}

void ScrollingRowListCore::Refresh(bool isRefillAll) {
    if (!scroll || rows.empty())
        return;
    const int shownCount = std::min(Count(rows), totalCount);
    const float scrolled = std::max(Content()->AnchoredPosition().y, 0.0f);
    // With a pitch of 110, a scroll of 250 starts at index 2. The upper bound keeps the last
    // window full.
    firstIndex = std::clamp(FloorToInt(scrolled / (rowHeight + gap)), 0, totalCount - shownCount);
    for (int slot = 0; slot < Count(rows); ++slot) {
        if (slot >= shownCount) {
            rows[slot].index = -1;
            Hide(slot);
        }
    }
    // Each index keeps to one slot, so a row that stays in sight is left alone.
    for (int index = firstIndex; index < firstIndex + shownCount; ++index) {
        // Consecutive indexes fall on distinct slots. With 7 shown, moving from 3..9 to 4..10
        // refills only slot 3, where 10 replaces 3.
        const int slot = index % shownCount;
        Slot& row = rows[slot];
        if (!isRefillAll && row.index == index)
            continue;
        row.index = index;
        row.rect->SetAnchors({0, 1}, {1, 1});
        row.rect->SetPivot({0.5f, 1});
        row.rect->SetSizeDelta({0, rowHeight});
        row.rect->SetAnchoredPosition({0, -index * (rowHeight + gap)});
        Fill(slot, index);
    }
}

} // namespace pellinor
