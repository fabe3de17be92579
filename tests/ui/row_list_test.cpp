#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/ui/row_list.h"
#include "game/ui/scrolling_row_list.h"
#include "game/ui/widgets/game_button.h"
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
        AllowError("soundPlayingManager is null"); // the rows' buttons have no click sound player here
        Mount(R"(<panel address="NumberRow" height="100" padding="24 0"><NumberRow/><text id="label"/>
                   <button id="pick" anchor="right" size="100 60"/></panel>)");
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

// A row handed another entry, as when the one above it leaves the list and it moves up under the pointer, ignores
// clicks as a new row would, so the second click of a double click is not taken for it; a row filled again with what
// it showed takes clicks at once.
TEST_F(RowLists, ARowHandedAnotherEntryHoldsBackClicksAWhile) {
    RowList<NumberRow> list;
    list.SetSource(Instantiated(), page->FindById("content")->GetTransform());
    const std::vector<std::pair<const char*, std::function<std::vector<Ref<NumberRow>>(std::vector<int>)>>> lists = {
        {"a list of rows",
         [&](std::vector<int> entries) {
             list.Populate(entries);
             return std::vector<Ref<NumberRow>>(list.begin(), list.end());
         }},
        {"a scrolling list",
         [&](std::vector<int> entries) {
             rows.Setup(*Get<ScrollView>("scroll"), Instantiated(),
                        Bind(&listener, [entries](NumberRow& row, int index) { row.Populate(entries[index]); }));
             rows.Populate(Count(entries));
             return rows.Rows();
         }},
    };
    for (const auto& [name, populate] : lists) {
        SCOPED_TRACE(name);
        populate({0, 1, 2});
        Frame();
        Seconds(0.6);
        const auto canPick = [](const std::vector<Ref<NumberRow>>& shown) {
            std::vector<bool> can;
            for (const Ref<NumberRow>& row : shown)
                if (row->GetSceneObject()->IsActiveSelf())
                    can.push_back(row->GetComponentInChildren<GameButton>(true)->CanInteract());
            return can;
        };
        EXPECT_EQ(canPick(populate({0, 1, 2})), (std::vector<bool>{true, true, true})) << "the same entries";
        const std::vector<Ref<NumberRow>> moved = populate({1, 2});
        EXPECT_EQ(canPick(moved), (std::vector<bool>{false, false})) << "the first entry left";
        Seconds(0.6);
        EXPECT_EQ(canPick(moved), (std::vector<bool>{true, true}));
        populate({});
        Frame();
    }
}

} // namespace
} // namespace pellinor
