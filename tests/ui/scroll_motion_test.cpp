/*
 * Checks where scrolled content comes to rest, and which events tell of it, for smooth scrolling,
 * snapping, a wrapping carousel and timed auto scrolling. The fixtures lay out children of fixed
 * size, so that the expected positions follow from child index times size, clamped to the
 * content's range. Smooth scrolls are awaited over frames, while placements and carousel snaps are
 * checked straight after the call. The snap and carousel tests feed a pointer, and the carousel
 * keeps it pressed between checks because the wrapping is watched during a drag.
 */
#include "engine/ui/scroll_view.h"
#include "game/ui/widgets/snap_scroll_rect.h"
#include "game/ui/widgets/ui_auto_smooth_scroll.h"
#include "support/engine/ui_test.h"

namespace pellinor {
namespace {

using Mode = UIAutoSmoothScroll::UIAutoScrollingModeEnum;

/// A 300-high view over a column of 50-high rows, under two fixed header rows that the template holds.
class SmoothScrolls : public UITest {
protected:
    void ShowList(int rows, const std::string& scrollAttributes = "") {
        Show(fmt::format(R"(<scroll id="view" anchor="center" size="400 300" direction="vertical">
                  <panel id="content" layout="column"><panel size="400 50"/><panel size="400 50"/></panel></scroll>
                <panel id="smooth"><UIAutoSmoothScroll scrollRect="view" verticalLayoutGroup="content"
                    scrollingDuration="0.5" {}/></panel>)",
                         scrollAttributes));
        content = Get<RectTransform>("content");
        scroll = Get<UIAutoSmoothScroll>("smooth");
        // Init runs while the content holds just the two header panels, which makes
        // InitialChildCount 2. Rows created before it would be counted as fixed children and shift
        // the indexes used in the tests.
        scroll->Init();
        for (int i = 0; i < rows; ++i)
            RectTransform::Of(SceneObject::Create<RectTransform>("row", content.Get()))->SetSizeDelta({400, 50});
        Frame();
    }
    float Y() const { return content->AnchoredPosition().y; }

    Ref<RectTransform> content;
    Ref<UIAutoSmoothScroll> scroll;
};

// Row k of the content has its pivot 50k + 25 below the top; the content can rise by at most 500 - 300.
TEST_F(SmoothScrolls, IndexesCountAfterTheFixedChildrenAndAMoveEndsOnTheClampedTarget) {
    // The curve reaches 1.6 halfway, so without a clamp the first move, 175 long, would run to 280
    // before coming back.
    ShowList(8, R"(scrollCurve="0 0; 0.5 1.6; 1 1")");
    ASSERT_EQ(scroll->InitialChildCount(), 2);
    std::vector<int> finished;
    scroll->EventSmoothScrollFinished.Add(&listener, [&](int child) { finished.push_back(child); });
    // Index 1 is child 3, whose pivot lies at 3 * 50 + 25 = 175. Index 3 is child 5 at 275, which
    // is cut to the limit of 200.
    for (const auto& [index, target] : {std::pair{1, 175.0f}, {3, 200.0f}}) {
        const float start = Y();
        scroll->SmoothScrollTo(index, Mode::ScrollToFirst);
        float furthest = 0;
        // The frame limit lets a move that never ends fail the checks below instead of hanging the
        // test.
        for (int frame = 0; frame < 60 && scroll->IsScrolling(); ++frame) {
            Frame();
            furthest = std::max(furthest, std::abs(Y() - start));
        }
        EXPECT_FLOAT_EQ(Y(), target) << "index " << index;
        EXPECT_LE(furthest, std::abs(target - start) + 0.01f) << "an overshooting curve is clamped";
    }
    // The event reports the child index, header rows included, and not the index that was passed
    // in.
    EXPECT_EQ(finished, (std::vector<int>{3, 5}));
}

TEST_F(SmoothScrolls, OutOfRangeIndexesAndShortListsLeaveTheContentWhereItIs) {
    // Two headers and one row are 150 high in a view of 300, so there is no room to scroll.
    ShowList(1);
    // The messages name child indexes: 5 + 2 = 7 and 4 + 2 = 6, where the last child is 2. The
    // errors are announced before the calls that log them.
    ExpectError("SmoothScrollTo: child index 7 is invalid target for scrolling");
    ExpectError("SetPositionTo: chiled index 6 is invalid target for scrolling");
    scroll->SmoothScrollTo(5, Mode::ScrollToFirst);
    scroll->SetPositionTo(4, Mode::ScrollToCenterTarget);
    EXPECT_FALSE(scroll->IsScrolling());
    scroll->SetPositionTo(0, Mode::ScrollToFirst);
    EXPECT_FLOAT_EQ(Y(), 0) << "a list shorter than its view never moves";
    EXPECT_EQ(scroll->MaxPosition(), Vector2(0, 0));
}

TEST_F(SmoothScrolls, SetPositionPlacesAtOnceAndARevealedRowStays) {
    ShowList(8);
    // Index 0 is child 2, with its pivot at 2 * 50 + 25 = 125.
    scroll->SetPositionTo(0, Mode::ScrollToFirst);
    EXPECT_FLOAT_EQ(Y(), 125);
    scroll->SetPositionTo(6, Mode::ScrollToFirst);
    EXPECT_FLOAT_EQ(Y(), 200) << "clamped to the content's end";
    // Revealing depends on what is in view already, so the content goes back to the top first.
    // Child 4 spans 200 to 250, inside the 300 in view.
    content->SetAnchoredPosition({0, 0});
    scroll->SetPositionTo(2, Mode::ScrollToFullyRevealTarget);
    EXPECT_FLOAT_EQ(Y(), 0) << "row 4 is in view already";
    // Child 7 spans 350 to 400, so the content rises by 400 - 300 = 100 and no further.
    scroll->SetPositionTo(5, Mode::ScrollToFullyRevealTarget);
    EXPECT_FLOAT_EQ(Y(), 100) << "just far enough to show row 7's bottom";
    // Row 6's middle lies 325 below the top: the content rises by 325 - 150 to bring it to the view's middle.
    for (const auto& [index, target] : {std::pair{4, 175.0f}, {0, 0.0f}, {7, 200.0f}}) {
        scroll->SetPositionTo(index, Mode::ScrollToCenterTarget);
        EXPECT_FLOAT_EQ(Y(), target) << "centred, or as near as the ends allow: " << index;
    }
}

TEST_F(SmoothScrolls, AMoveToWhereTheContentIsEndsAtOnceAndAReplacedMoveRaisesNothing) {
    ShowList(8);
    int finished = 0;
    scroll->EventSmoothScrollToPositionFinished.Add(&listener, [&] { ++finished; });
    scroll->SmoothScrollToPosition({0, 0});
    // No frame has run yet, so the event must come from within the call when there is no distance
    // to cover.
    EXPECT_EQ(finished, 1);
    scroll->SmoothScrollToPosition({0, 120});
    Frame();
    // This replaces the move to 120 after one frame. The count ends at 2 and not 3, because the
    // abandoned move raises no event, then or later.
    scroll->SmoothScrollToPosition({0, 60});
    Seconds(1);
    EXPECT_EQ(finished, 2);
    EXPECT_FLOAT_EQ(Y(), 60);
}

/// Three 400-wide pages in a 400-wide view, with a snap point in the middle of each.
class SnapScrolls : public UITest {
protected:
    void SetUp() override {
        Show(R"(<panel id="view" anchor="center" size="400 200">
                  <SnapScrollRect scrollContent="content" horizontal="true" vertical="false" movement="0"
                      inertia="false" snapPoints="p0 p1 p2"/>
                  <panel id="content" size="1200 200" anchorMin="0 1" anchorMax="0 1" pivot="0 1" layout="row">
                    <panel id="p0" size="400 200"/><panel id="p1" size="400 200"/><panel id="p2" size="400 200"/>
                  </panel></panel>)");
        snap = Get<SnapScrollRect>("view");
        // The anchors and the event handlers below rely on this set-up, which the test makes
        // itself before it subscribes.
        snap->Init();
        snap->EventSnapPointUpdated.Add(&listener, [this](int index) { updated.push_back(index); });
        snap->EventEndDrag.Add(&listener, [this](int index) { ended.push_back(index); });
    }
    float X() const { return snap->Content()->AnchoredPosition().x; }

    Ref<SnapScrollRect> snap;
    std::vector<int> updated;
    std::vector<int> ended;
};

TEST_F(SnapScrolls, AnchorsCentreEachPoint) {
    // With its pivot and anchors at the left edge, the content shows page i when its x is -400 *
    // i. No point is current until something has moved, hence the -1 below.
    EXPECT_EQ(snap->GetAnchorPosition(0), Vector2(0, 0));
    EXPECT_EQ(snap->GetAnchorPosition(1), Vector2(-400, 0));
    EXPECT_EQ(snap->GetAnchorPosition(2), Vector2(-800, 0));
    EXPECT_EQ(snap->CurrentIndex(), -1);
}

TEST_F(SnapScrolls, ADragEndingPastTheNearestPointMovesOnByOne) {
    const Vector2 middle = Center("view");
    // Dragging 300 to the left brings the content closer to -400 than to 0, so page 1 is nearest.
    // Point 0 is reported first and point 1 once the content has come nearer to it.
    DragAt(middle, middle - Vector2(300, 0));
    EXPECT_EQ(ended, std::vector<int>{1}) << "nearest is page 1, and the drag has not passed its anchor";
    EXPECT_EQ(updated, (std::vector<int>{0, 1}));

    // Starting exactly on page 1's anchor, a drag of 40 is far too short to make page 2 the
    // nearest, so the step to 2 comes from having passed the anchor alone.
    snap->Content()->SetAnchoredPosition(snap->GetAnchorPosition(1));
    DragAt(middle, middle - Vector2(40, 0));
    EXPECT_EQ(ended.back(), 2) << "past page 1's anchor towards page 2";
}

TEST_F(SnapScrolls, ContentPushedBeforeTheFirstPointIsHeldThere) {
    const Vector2 middle = Center("view");
    // A step on from page 0 in this direction would lead to index -1, so both the position and the
    // reported index have to be held at the first point.
    DragAt(middle, middle + Vector2(150, 0));
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(snap->CurrentIndex(), 0);
    EXPECT_EQ(ended, std::vector<int>{0}) << "clamped to the first point";
}

/// Five 200-wide pages in a 200-wide carousel.
class Carousels : public UITest {
protected:
    // The content is as wide as its pages together, 200 * count, which is also the distance a page
    // is moved when it wraps: 1000 for five pages.
    void ShowPages(int count) {
        std::string pages;
        for (int i = 0; i < count; ++i)
            pages += fmt::format(R"(<panel id="page{}" size="200 100"/>)", i);
        Show(fmt::format(R"(<panel id="view" anchor="center" size="200 100">
                  <CarouselScrollRect scrollContent="content" horizontal="true" vertical="false" movement="0"
                      inertia="false"/>
                  <panel id="content" size="{} 100" anchorMin="0 1" anchorMax="0 1" pivot="0 1" layout="row">{}</panel>
                  </panel>)",
                         200 * count, pages));
        carousel = Get<CarouselScrollRect>("view");
    }
    // Leaves the button down, so that a test can look at the carousel in the middle of a drag. The
    // test releases it.
    void Press(Vector2 at) {
        Service<Input>().FeedMouseMove(at);
        Service<Input>().FeedMouseButton(true);
        Frame();
    }
    void MoveTo(Vector2 at) {
        Service<Input>().FeedMouseMove(at);
        Frame();
    }

    Ref<CarouselScrollRect> carousel;
};

TEST_F(Carousels, DraggingBeforeTheFirstPageShowsTheLastThereAndOnePageNeverWraps) {
    ShowPages(5);
    const Vector2 middle = Center("view");
    const float lastPage = Get<RectTransform>("page4")->LocalPosition().x;
    Press(middle);
    // Small steps with a frame between them let the drag begin and be followed, up to 60 to the
    // right of the press.
    for (int step = 1; step <= 6; ++step)
        MoveTo(middle + Vector2(step * 10.0f, 0));
    EXPECT_EQ(carousel->CurrentTransitionDirection(), CarouselScrollRect::TransitionDirection::Left);
    EXPECT_FLOAT_EQ(Get<RectTransform>("page4")->LocalPosition().x, lastPage - 1000) << "moved before page 0";
    // Now the pointer is left of where it went down, where page 1 follows page 0 in its normal
    // place, so no page has to stand in.
    MoveTo(middle - Vector2(10, 0));
    EXPECT_EQ(carousel->CurrentTransitionDirection(), CarouselScrollRect::TransitionDirection::None);
    EXPECT_FLOAT_EQ(Get<RectTransform>("page4")->LocalPosition().x, lastPage) << "put back";
    // The pointer is let go before the page is rebuilt, so the next press starts a drag of its
    // own.
    Service<Input>().FeedMouseButton(false);
    Frames(2);

    // With a single page there is no other page to bring round, so the same drag must leave it in
    // place.
    ShowPages(1);
    EXPECT_FALSE(carousel->IsLoopable());
    const float only = Get<RectTransform>("page0")->LocalPosition().x;
    Press(middle);
    for (int step = 1; step <= 6; ++step)
        MoveTo(middle + Vector2(step * 10.0f, 0));
    EXPECT_EQ(carousel->CurrentTransitionDirection(), CarouselScrollRect::TransitionDirection::None);
    EXPECT_FLOAT_EQ(Get<RectTransform>("page0")->LocalPosition().x, only);
}

// A snap onto the page that stands in front as a moved copy carries the content a whole width on, so that the real
// page takes its place and the page beyond it is moved round instead.
TEST_F(Carousels, SnappingToTheMovedLastPageCarriesTheContentRoundToTheRealOne) {
    ShowPages(5);
    const Vector2 middle = Center("view");
    const float firstPage = Get<RectTransform>("page0")->LocalPosition().x;
    const float lastPage = Get<RectTransform>("page4")->LocalPosition().x;
    Press(middle);
    for (int step = 1; step <= 6; ++step)
        MoveTo(middle + Vector2(step * 10.0f, 0));
    ASSERT_EQ(carousel->CurrentTransitionDirection(), CarouselScrollRect::TransitionDirection::Left);
    const float contentBefore = Get<RectTransform>("content")->AnchoredPosition().x;

    // No frame runs between the snaps and their checks, so the held drag cannot move the content
    // and the differences come from the calls alone.
    carousel->TriggerSnapTransition(2);
    EXPECT_EQ(carousel->CurrentTransitionDirection(), CarouselScrollRect::TransitionDirection::Left)
        << "a snap to a page in the middle changes nothing";
    EXPECT_FLOAT_EQ(Get<RectTransform>("content")->AnchoredPosition().x, contentBefore);

    // What is on screen does not jump. With the content at x, the moved page 4 starts at x + 800 -
    // 1000 = x - 200; afterwards the real one starts at (x - 1000) + 800, the same place. Page 0
    // likewise stays at x, as 1000 is added to the page and taken from the content.
    carousel->TriggerSnapTransition(4);
    EXPECT_EQ(carousel->CurrentTransitionDirection(), CarouselScrollRect::TransitionDirection::Right);
    EXPECT_FLOAT_EQ(Get<RectTransform>("content")->AnchoredPosition().x, contentBefore - 1000);
    EXPECT_FLOAT_EQ(Get<RectTransform>("page4")->LocalPosition().x, lastPage) << "the real last page";
    EXPECT_FLOAT_EQ(Get<RectTransform>("page0")->LocalPosition().x, firstPage + 1000) << "moved after page 4";

    // The mirror image: the content goes back by 1000, so two opposite wraps leave no drift
    // behind.
    carousel->TriggerSnapTransition(0);
    EXPECT_EQ(carousel->CurrentTransitionDirection(), CarouselScrollRect::TransitionDirection::Left)
        << "and back the other way";
    EXPECT_FLOAT_EQ(Get<RectTransform>("content")->AnchoredPosition().x, contentBefore);
    EXPECT_FLOAT_EQ(Get<RectTransform>("page0")->LocalPosition().x, firstPage);
    EXPECT_FLOAT_EQ(Get<RectTransform>("page4")->LocalPosition().x, lastPage - 1000);
    Service<Input>().FeedMouseButton(false);
    Frames(2);
}

// The stretches of time are set on either side of a change: still at rest after 1.4 seconds, at
// the end by 1.9, still there at 3.3 and back at the start by 3.5. A change to the waiting times
// or the curve has to keep these points apart.
TEST_F(UITest, AutoScrollRunsToTheEndWaitsJumpsBackAndStopsWhileDragged) {
    Show(R"(<scroll id="view" anchor="center" size="200 100" direction="horizontal">
              <panel id="content" size="1000 100"/></scroll>
            <panel id="auto"><UIAutoScrollContent scrollRect="view" autoScrollCurve="0 0.05; 1 0.05"/></panel>)");
    const Ref<ScrollView> view = Get<ScrollView>("view");
    const Ref<UIAutoScrollContent> autoScroll = Get<UIAutoScrollContent>("auto");
    Seconds(1.4);
    EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 0) << "waits first";
    Seconds(0.5);
    EXPECT_GE(view->HorizontalNormalizedPosition(), 0.99f) << "0.05 a frame reaches the end in 20 frames";
    Seconds(1.4);
    EXPECT_GE(view->HorizontalNormalizedPosition(), 0.99f) << "rests at the end";
    Seconds(0.2);
    EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 0) << "jumped back";

    // The drag handlers are called directly, so no pointer moves the content, and its position
    // after the release shows the auto scroll alone.
    PointerEventData drag;
    autoScroll->OnBeginDrag(drag);
    EXPECT_FALSE(autoScroll->IsAutoScrolling());
    autoScroll->OnEndDrag(drag);
    // The release starts the full wait afresh; what had passed of the earlier wait does not count.
    Seconds(1.4);
    EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 0) << "a release waits again first";
    Seconds(0.5);
    EXPECT_GT(view->HorizontalNormalizedPosition(), 0);
}

} // namespace
} // namespace pellinor
