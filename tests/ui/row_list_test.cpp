#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/ui/row_list.h"
#include "game/ui/scrolling_row_list.h"
#include "support/engine/ui_test.h"

namespace pellinor {
namespace {

/// A row that says which entry it shows, and counts how often it was filled.
struct NumberRow : engine::Component {
    void Describe(Fields& fields) override { fields("label", label); }
    void Populate(int index) {
        label->SetText(fmt::format("Row {}", index));
        ++fills;
    }
    void Depopulate() { label->SetText(""); }

    Ref<Text> label;
    int fills = 0;
};
REGISTER_COMPONENT(NumberRow);

class RowLists : public UITest {
protected:
    void SetUp() override {
        Mount(R"(<panel address="NumberRow" height="100" padding="24 0"><NumberRow/><text id="label"/></panel>)");
        Show(R"(<scroll id="scroll" anchor="center" size="800 600"><panel id="content"/></scroll>)");
        rows.Setup(*Get<ScrollView>("scroll"), Instantiated(),
                   Bind(&listener, [](NumberRow& row, int index) { row.Populate(index); }));
    }
    Ref<NumberRow> Instantiated() {
        const Ref<SceneObject> source = Instantiate("NumberRow");
        source->SetActive(false);
        return source->GetComponent<NumberRow>();
    }
    int NodeCount() const { return Count(page->FindById("content")->GetTransform()->Children()); }
    /// The labels that can be seen in the list, from the top.
    std::vector<std::string> Shown() {
        std::vector<std::string> labels;
        for (const Ref<SceneObject>& label : FindAll("scroll/text=Row")) {
            if (Get<RectTransform>("scroll")->ScreenRect().Overlaps(RectTransform::Of(label.Get())->ScreenRect()))
                labels.push_back(label->GetComponent<Text>()->GetText());
        }
        return labels;
    }

    int Fills() const {
        int fills = 0;
        for (const Ref<NumberRow>& row : rows.Rows())
            fills += row->fills;
        return fills;
    }

    ScrollingRowList<NumberRow> rows;
};

TEST_F(RowLists, TenThousandEntriesScrollByWithTheSameFewRows) {
    rows.Populate(10'000);
    Frame();
    const int nodes = NodeCount();
    EXPECT_EQ(nodes, 6 + ScrollingRowListCore::SPARE_ROWS);
    EXPECT_EQ(Shown().front(), "Row 0");

    int previousFirst = 0, steps = 0;
    while (!IsVisible("scroll/text=Row 9999")) {
        Scroll("scroll", -300);
        Frames(10);
        ++steps;
        ASSERT_EQ(NodeCount(), nodes);
        ASSERT_GT(rows.FirstIndex(), previousFirst) << "the list stopped before its end";
        previousFirst = rows.FirstIndex();
        // What is in sight follows on from the first row, without a gap or a repeat.
        const std::vector<std::string> shown = Shown();
        ASSERT_FALSE(shown.empty());
        const int top = std::stoi(shown.front().substr(4));
        for (int line = 0; line < Count(shown); ++line)
            ASSERT_EQ(shown[line], fmt::format("Row {}", top + line));
    }
    EXPECT_GE(steps, 20) << "each step scrolls 360 rows at most";
    EXPECT_EQ(Shown().back(), "Row 9999");
    EXPECT_EQ(rows.FirstIndex(), 10'000 - rows.RowCount());

    // A row that stays in sight is not filled again by a small move.
    Scroll("scroll", 1);
    Frames(10);
    const int fills = Fills();
    Scroll("scroll", 0.1f);
    Frames(2);
    EXPECT_EQ(Fills(), fills);
}

TEST_F(RowLists, AShortListHidesTheRowsItDoesNotNeed) {
    rows.Populate(20);
    Frame();
    rows.Populate(3);
    Frame();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Row 0", "Row 1", "Row 2"}));
    rows.Populate(0);
    Frame();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(NodeCount(), 6 + ScrollingRowListCore::SPARE_ROWS);
}

TEST_F(RowLists, ARowListGrowsAndHidesItsSurplus) {
    RowList<NumberRow> list;
    list.SetSource(Instantiated(), page->FindById("content")->GetTransform());
    for (const auto& [count, created] : {std::pair{5, 5}, {2, 5}, {7, 7}, {0, 7}}) {
        std::vector<int> models(count);
        std::iota(models.begin(), models.end(), 0);
        list.Populate(models);
        Frame();
        EXPECT_EQ(Count(list), count);
        EXPECT_EQ(NodeCount(), created);
        EXPECT_EQ(Count(FindAll("content/text=Row")), count);
    }
}

} // namespace
} // namespace pellinor
