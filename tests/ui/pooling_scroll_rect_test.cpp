#include "game/ui/widgets/base_ui_pooling_scroll_rect.h"
#include "support/engine/ui_test.h"

namespace pellinor {

/// A row that remembers the entry it shows.
class PoolingTestRow : public PoolObject<PoolingTestRow> {
public:
    int entry = -1;
};
REGISTER_COMPONENT(PoolingTestRow);

class PoolingTestList : public BaseUIPoolingScrollRect<PoolingTestRow> {
public:
    void Show(int entries, bool isRecycling = true) { Populate(isRecycling, entries); }
    int rented = 0, returned = 0;

protected:
    void OnRented(int index, const Ref<PoolingTestRow>& item) override {
        item->entry = index;
        ++rented;
    }
    void OnReturned(int index, const Ref<PoolingTestRow>& item) override {
        EXPECT_EQ(item->entry, index);
        item->entry = -1;
        ++returned;
    }
};
REGISTER_COMPONENT(PoolingTestList);

namespace {

/// A 400 by 500 column over rows of 100: five rows to a page, three spare, two moved a step.
class PoolingScrollRect : public UITest {
protected:
    /// With `isHidden`, the screen that holds the list is hidden while it is filled.
    void ShowList(int entries, bool isRecycling = true, bool isHidden = false) {
        Show(R"(<panel id="row" size="400 100" active="false"><PoolingTestRow/></panel>
                <panel id="screen" size="1280 720"><panel id="view" anchor="center" size="400 500">
                  <PoolingTestList scrollContent="content" nodeTemplate="row" container="content"
                      layoutGroup="content" additionalChildAmount="3" shiftingAmount="2"/>
                  <panel id="content" layout="column"/></panel></panel>)");
        if (isHidden)
            Get<RectTransform>("screen")->SetActive(false);
        const Ref<RectTransform> content = Get<RectTransform>("content");
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({0, 0});
        content->SetAnchoredPosition({0, 0});
        content->SetSizeRule(VERTICAL, SizeRule{SizeMode::Content});
        list = Get<PoolingTestList>("view");
        list->SetInertia(false);
        list->Init();
        list->EventScrollEnded.Add(&listener, [this] { ++ended; });
        list->Show(entries, isRecycling);
        Frames(2);
    }
    /// The entry of the row at the top of the view.
    int TopEntry() const {
        const Vector2 top = Get<RectTransform>("view")->LocalToScreen({0, 249});
        for (const Ref<PoolingTestRow>& row : list->GetItems())
            if (RectTransform::Of(row.Get())->ContainsScreenPoint(top))
                return row->entry;
        return -1;
    }
    std::vector<int> Entries() const {
        std::vector<int> entries;
        for (const Ref<PoolingTestRow>& row : list->GetItems())
            entries.push_back(row->entry);
        return entries;
    }

    Object listener;
    Ref<PoolingTestList> list;
    int ended = 0;
};

TEST_F(PoolingScrollRect, APageAndItsSpareRowsShowAListOfAnyLength) {
    ShowList(50);
    EXPECT_TRUE(list->IsRecycling());
    EXPECT_EQ(Entries(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Get<RectTransform>("content")->ChildCount(), 8);

    // Down to the end and back, a notch at a time: the row at the top is always the one scrolled to. With 51 entries
    // the last step has one row left to move.
    ShowList(51);
    float scrolled = 0;
    for (int notch = 0; notch < 60 && list->LastIndex() < 50; ++notch) {
        Scroll("view", -1);
        scrolled = std::min(scrolled + 120, 4600.0f);
        ASSERT_EQ(TopEntry(), int(scrolled / 100)) << "notch " << notch;
        ASSERT_EQ(Get<RectTransform>("content")->ChildCount(), 8);
    }
    EXPECT_EQ(list->LastIndex(), 50);
    for (int notch = 0; notch < 10; ++notch)
        Scroll("view", -1);
    EXPECT_EQ(Entries().back(), 50);
    EXPECT_EQ(TopEntry(), 46) << "the last page";
    EXPECT_EQ(ended, 1) << "once at the end";
    EXPECT_LT(list->CurrentIndex(), 8);

    for (int notch = 0; notch < 60 && list->FirstIndex() > 0; ++notch)
        Scroll("view", 1);
    for (int notch = 0; notch < 10; ++notch)
        Scroll("view", 1);
    EXPECT_EQ(TopEntry(), 0);
    EXPECT_EQ(Entries().front(), 0);
    EXPECT_EQ(list->rented - list->returned, 8);
}

// A list filled behind a hidden panel (a tab not yet shown, a popup before its opening) has its page of rows ready
// when it is shown, and scrolls as any other.
TEST_F(PoolingScrollRect, AListFilledWhileHiddenShowsItsRowsOnceShown) {
    ShowList(50, true, true);
    EXPECT_EQ(Entries(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "the rows are made while hidden";
    Get<RectTransform>("screen")->SetActive(true);
    Frames(2);
    EXPECT_EQ(Entries(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(list->IsRecycling());
    EXPECT_EQ(TopEntry(), 0);
    for (int notch = 0; notch < 5; ++notch)
        Scroll("view", -1);
    EXPECT_EQ(TopEntry(), 6) << "five notches of 120 down";
    EXPECT_EQ(Get<RectTransform>("content")->ChildCount(), 8);

    // Filled again while hidden, it shows the new list from its top.
    Get<RectTransform>("screen")->SetActive(false);
    list->Show(3);
    Frames(2);
    Get<RectTransform>("screen")->SetActive(true);
    Frames(1);
    EXPECT_EQ(Entries(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list->rented - list->returned, 3);
}

TEST_F(PoolingScrollRect, ShortListsAndListsWithoutRecyclingGetARowForEachEntry) {
    for (const auto& [entries, isRecycling] : {std::pair{8, true}, {100, false}}) {
        ShowList(entries, isRecycling);
        EXPECT_FALSE(list->IsRecycling());
        EXPECT_EQ(int(list->GetItems().size()), entries);
        Scroll("view", -3);
        EXPECT_EQ(int(list->GetItems().size()), entries);
        EXPECT_EQ(list->FirstIndex(), 0);
    }
    list->Depopulate();
    EXPECT_TRUE(list->GetItems().empty());
    EXPECT_EQ(list->rented, list->returned);
}

TEST_F(PoolingScrollRect, ADragRecyclesRowsUnderTheFinger) {
    ShowList(50);
    const Vector2 start = Center("view");
    Touch(start, true);
    for (int step = 1; step <= 30; ++step)
        Touch(start + Vector2(0, 30.0f * float(step)), true);
    const int top = TopEntry();
    Touch(start + Vector2(0, 900), false);
    EXPECT_GE(top, 7) << "the drag moved on past the rows first rented";
    EXPECT_EQ(Get<RectTransform>("content")->ChildCount(), 8);
    EXPECT_EQ(list->FirstIndex() + 7, list->LastIndex());
}

// Wherever a scroll stops, the rows on either side of it come back when the list is scrolled that way again: a step
// can leave the view on its first node or its last page, and moving on from there must still recycle.
TEST_F(PoolingScrollRect, RowsComeBackWhereverAScrollStops) {
    const auto wheel = [this](int notches) {
        for (int notch = 0; notch < std::abs(notches); ++notch)
            Scroll("view", notches < 0 ? -1 : 1);
    };
    const auto drag = [this](float rows) {
        const Vector2 start = Center("view");
        Touch(start, true);
        const int steps = int(std::ceil(std::abs(rows) * 4));
        for (int step = 1; step <= steps; ++step)
            Touch(start + Vector2(0, 100 * rows * float(step) / float(steps)), true);
        Touch(start + Vector2(0, 100 * rows), false);
        Frames(30);
    };
    struct Case {
        int entries;
        std::vector<int> notches; // each a run of wheel notches, down when negative
        std::vector<float> drags; // then drags, by rows, forward when positive
        bool isBackByWheel;       // else by drags
    };
    const Case cases[] = {
        {14, {-1}, {}, true},        {14, {-2}, {}, true},
        {14, {-3}, {}, true},        {14, {-4}, {}, true},
        {14, {-4}, {}, false},       {14, {-5}, {}, true},
        {14, {-5}, {}, false},       {14, {-6}, {}, true},
        {14, {-7}, {}, false},       {14, {-8}, {}, true},
        {10, {-2}, {}, false},       {20, {-7}, {}, true},
        {20, {-9}, {}, false},       {20, {-10}, {}, true},
        {20, {-6, 2}, {}, true},     {20, {-10, 3}, {}, false},
        {20, {-5, 1, -3}, {}, true}, {14, {}, {2.4f}, true},
        {14, {}, {4.4f}, false},     {20, {}, {2.4f, 1.6f, 3.0f}, true},
        {14, {-4}, {-1.5f}, false},  {20, {-9, 4}, {2.0f}, true},
    };
    const auto dragToTheTop = [&](int entries) {
        for (int pull = 0; pull < entries && list->FirstIndex() > 0; ++pull)
            drag(-4.0f);
        drag(-4.0f);
    };
    for (const Case& c : cases) {
        ShowList(c.entries);
        std::string trace =
            "entries " + std::to_string(c.entries) + (c.isBackByWheel ? ", back by the wheel:" : ", back by drags:");
        for (const int notches : c.notches) {
            wheel(notches);
            trace += " wheel " + std::to_string(notches);
        }
        for (const float rows : c.drags) {
            drag(rows);
            trace += " drag " + std::to_string(rows);
        }
        SCOPED_TRACE(trace);
        ASSERT_EQ(Entries().back() - Entries().front(), 7);

        c.isBackByWheel ? wheel(c.entries) : dragToTheTop(c.entries);
        EXPECT_EQ(TopEntry(), 0) << "back at the top";
        EXPECT_EQ(list->FirstIndex(), 0);
        wheel(-c.entries * 2);
        EXPECT_EQ(TopEntry(), c.entries - 5) << "down to the end by the wheel";
        EXPECT_EQ(list->LastIndex(), c.entries - 1);
        dragToTheTop(c.entries);
        EXPECT_EQ(TopEntry(), 0) << "back up by drags from the end";
        EXPECT_EQ(list->rented - list->returned, 8);
    }
}

} // namespace
} // namespace pellinor
