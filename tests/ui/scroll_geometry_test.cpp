/*
 * Checks the index and rectangle arithmetic of UIScrollRectHelper, and the drag trigger that
 * reports pulls past either end, on a 400-high view over 100-high rows. ShowList builds a list and
 * renews the shared list and layout references, and MoveContentTo then places the content and runs
 * a frame before a helper is asked about it. ScrollDragTrigger records the trigger's events on top
 * of this, and its records add up from pull to pull within a test.
 */
#include "engine/ui/scroll_view.h"
#include "game/ui/widgets/ui_scroll_rect_helper.h"
#include "support/engine/ui_test.h"

namespace pellinor {
namespace {

/// A 400 by 400 column that scrolls over rows of 100.
class ScrollGeometry : public UITest {
protected:
    void ShowList(int rowCount) {
        std::string rows;
        for (int i = 0; i < rowCount; ++i)
            rows += fmt::format("<panel id='row{}' height='100'/>", i);
        Show("<scroll id='list' anchor='center' size='400' layout='column'>" + rows + "</scroll>");
        list = Get<ScrollView>("list");
        // Tests place the content at 1500 or -300, far outside its range of 0 to 600, and it has
        // to stay there to be measured.
        list->SetMovement(ScrollMovement::Unrestricted);
        list->SetInertia(false);
        layout = list->Content()->GetComponent<LinearLayoutGroup>();
    }
    void MoveContentTo(float y) {
        list->Content()->SetAnchoredPosition({list->Content()->AnchoredPosition().x, y});
        Frame();
    }

    Ref<ScrollView> list;
    Ref<LinearLayoutGroup> layout;
};

TEST_F(ScrollGeometry, TheIndexMovesOnOnlyPastTheSnapFraction) {
    ShowList(10);
    ASSERT_TRUE(layout);
    EXPECT_FLOAT_EQ(UIScrollRectHelper::GetChildSize(*list, *Get<RectTransform>("row0"), layout.Get()), 100);
    // Rows start at multiples of 100, so a fraction of 0.5 switches halfway: 340 is 3.4 rows and
    // gives 3, 360 is 3.6 and gives 4. Positions beyond the ends give the last or the first row.
    for (const auto& [y, near] :
         {std::pair{340.0f, 3}, {360.0f, 4}, {260.0f, 3}, {240.0f, 2}, {1500.0f, 9}, {-300.0f, 0}}) {
        MoveContentTo(y);
        EXPECT_EQ(UIScrollRectHelper::GetNearIndex(*list, layout.Get(), 0.5f, 3), near) << y;
    }
    // Four rows fit in the view, so the index stops where the last four begin.
    MoveContentTo(900);
    EXPECT_EQ(UIScrollRectHelper::GetCurrentIndex(*list, layout.Get(), 0.5f, 9), 6);
    EXPECT_EQ(UIScrollRectHelper::GetChildPosition(*list, 6, *Get<RectTransform>("row0"), layout.Get()).y, 600);
}

TEST_F(ScrollGeometry, TheCurrentIndexNeverFallsBelowZero) {
    // All three counts are below the four rows that fit, so rows less four would be negative, as
    // in 1 - 4 = -3.
    for (const int rows : {0, 1, 3}) {
        ShowList(rows);
        EXPECT_EQ(UIScrollRectHelper::GetCurrentIndex(*list, layout.Get(), 0.5f, 0), 0) << rows;
    }
}

TEST_F(ScrollGeometry, HiddenRowsAreNoChildTheViewCanBeOn) {
    // Ten rows, of which the first and the last four wait hidden, as pooled rows behind a shorter list do.
    ShowList(10);
    for (const int hidden : {0, 6, 7, 8, 9})
        Get<RectTransform>(fmt::format("row{}", hidden))->GetSceneObject()->SetActive(false);
    MoveContentTo(1500);
    // Only shown rows are numbered here: rows 1 to 5 become 0 to 4.
    EXPECT_EQ(UIScrollRectHelper::GetNearIndex(*list, layout.Get(), 0.5f, 0), 4) << "the last of five shown rows";
    EXPECT_EQ(UIScrollRectHelper::GetCurrentIndex(*list, layout.Get(), 0.5f, 0), 1) << "four of five fit";
}

TEST_F(ScrollGeometry, TheMostVisibleChildIsTheEarliestWithTheLargestShare) {
    ShowList(0);
    EXPECT_EQ(UIScrollRectHelper::GetMostVisibleChildIndex(*list), -1);
    ShowList(10);
    MoveContentTo(150);
    // The view covers 150 to 550: row 1 shows half, rows 2 to 4 show whole, and the earliest of
    // those wins.
    EXPECT_EQ(UIScrollRectHelper::GetMostVisibleChildIndex(*list), 2);
    MoveContentTo(30);
    EXPECT_EQ(UIScrollRectHelper::GetMostVisibleChildIndex(*list), 1);
    MoveContentTo(0);
    EXPECT_EQ(UIScrollRectHelper::GetMostVisibleChildIndex(*list), 0);
    // A hidden row shows nothing, though it keeps the place it had.
    Get<RectTransform>("row0")->GetSceneObject()->SetActive(false);
    Frame();
    // Unlike the near index, this one counts hidden siblings, so the first row in sight is 1 and
    // not 0.
    EXPECT_EQ(UIScrollRectHelper::GetMostVisibleChildIndex(*list), 1);
    EXPECT_EQ(UIScrollRectHelper::RectIntersection({0, 0, 10, 10}, {20, 0, 10, 10}), Rect());
    EXPECT_EQ(UIScrollRectHelper::RectIntersection({0, 0, 10, 10}, {5, 5, 10, 10}), Rect(5, 5, 5, 5));
}

class ScrollDragTrigger : public ScrollGeometry {
protected:
    void SetUpTrigger() {
        ShowList(10);
        trigger = page->FindById("list")->AddComponent<UIScrollRectDragEventTrigger>();
        trigger->Init();
        trigger->EventExceedingVerticalDragTriggered.Add(&listener, [this](bool up) { pulls.push_back(up); });
        trigger->EventBeginDragTriggered.Add(&listener, [this](int index) { begun.push_back(index); });
        trigger->EventEndDragTriggered.Add(&listener, [this](int index) { ended.push_back(index); });
    }
    /// Starts a drag with the content at `y`, rests the pointer for `seconds` and lets go.
    void PullAndHold(float y, double seconds) {
        const Vector2 start = Center("list");
        Touch(start, true);
        Touch(start + Vector2(0, 40), true);
        Touch(start + Vector2(0, 60), true);
        // Placing the content by hand, once the drag has begun, makes the overshoot independent of
        // how far the pointer carried it.
        MoveContentTo(y);
        Seconds(seconds);
        Touch(start + Vector2(0, 60), false);
    }

    Object listener;
    Ref<UIScrollRectDragEventTrigger> trigger;
    std::vector<bool> pulls;
    std::vector<int> begun, ended;
};

TEST_F(ScrollDragTrigger, APullPastTheEndHeldLongEnoughIsToldOnceADrag) {
    SetUpTrigger();
    // The content ends at 1000 - 400 = 600, so 660 is 60 past the end, and -70 is 70 before the
    // start. The event passes true for the end and false for the start.
    PullAndHold(660, 1.0);
    EXPECT_TRUE(pulls.empty()) << "released before the time was up";
    PullAndHold(660, 2.0);
    EXPECT_EQ(pulls, std::vector<bool>{true});
    PullAndHold(640, 2.0);
    EXPECT_EQ(pulls, std::vector<bool>{true}) << "40 units is not far enough";
    PullAndHold(-70, 2.0);
    EXPECT_EQ(pulls, (std::vector<bool>{true, false}));
    EXPECT_EQ(begun.size(), 4u);
    ASSERT_EQ(ended.size(), 4u);
    EXPECT_EQ(ended[0], 6);
    EXPECT_EQ(ended[3], 0);
}

} // namespace
} // namespace pellinor
