/*
 * Builds a scrolling row from markup, moves its content by hand and calls OnDragUpdate to see
 * where the loop puts it.
 */
#include "engine/ui/scroll_view.h"
#include "game/ui/widgets/infinite_scroll_loop.h"
#include "support/engine/ui_test.h"

namespace pellinor {
namespace {

using InfiniteScrollLoops = UITest;

// Four items 100 wide with 10 between them in a 250-wide view: three copies at each end, and a set is 440 long.
TEST_F(InfiniteScrollLoops, ARowGetsCopiesAtBothEndsAndJumpsBackByOneSet) {
    // Naming an item in the template as well must not make it count twice, so both rounds expect
    // the same numbers.
    for (const bool isListedInTemplate : {false, true}) {
        Show(fmt::format(R"(<scroll id="view" anchor="center" size="250 100" direction="horizontal">
                  <panel id="content" layout="row" gap="10">
                    <panel id="a" size="100 100"/><panel id="b" size="100 100"/>
                    <panel id="c" size="100 100"/><panel id="d" size="100 100"/></panel></scroll>
                <panel id="loop"><InfiniteScrollLoop scrollRect="view" viewportTransform="view"
                    contentTransform="content" layout="content" {}/></panel>)",
                         isListedInTemplate ? R"(itemList="a")" : ""));
        const Ref<RectTransform> content = Get<RectTransform>("content");
        const Ref<InfiniteScrollLoop> loop = Get<InfiniteScrollLoop>("loop");
        EXPECT_EQ(loop->Items().size(), 4u) << "each item once";
        // Three copies, four items and three copies make 10 children. The row starts past the
        // leading copies: 3 * (100 + 10) = 330 to the left.
        EXPECT_EQ(content->ChildCount(), 10);
        EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -330);

        // Past the start, 10 becomes 10 - 440 = -430; below, -500 becomes -500 + 440 = -60.
        content->SetAnchoredPosition({10, content->AnchoredPosition().y});
        loop->OnDragUpdate();
        EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -430);
        content->SetAnchoredPosition({-500, content->AnchoredPosition().y});
        loop->OnDragUpdate();
        EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -60);
    }
}

} // namespace
} // namespace pellinor
