/*
 * Checks how touches, drags and the wheel become events on elements, and how scrolling lists
 * respond. Probe components placed in a page write each event they receive to one shared journal
 * as the object's id and a word, and a test compares what it takes from there with the order it
 * expects. Touch with true presses or, while already pressed, moves the finger, and with false
 * lifts it. Points are in screen pixels with y upwards.
 */
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_view.h"
#include "support/engine/ui_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Journal {
    // Empties the journal as it returns it, so a later check sees only the events since the last
    // one.
    std::vector<std::string> Take() { return std::exchange(entries, {}); }

    std::vector<std::string> entries;
};

void Note(const Component& source, std::string_view event) {
    Service<Journal>().entries.push_back(fmt::format("{} {}", source.GetSceneObject()->Id(), event));
}

class PressProbe : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
    void OnPointerEnter(PointerEventData&) override { Note(*this, "enter"); }
    void OnPointerExit(PointerEventData&) override { Note(*this, "exit"); }
    void OnPointerDown(PointerEventData&) override { Note(*this, "down"); }
    void OnPointerUp(PointerEventData&) override { Note(*this, "up"); }
    void OnPointerClick(PointerEventData& data) override { Note(*this, fmt::format("click {}", data.clickCount)); }
};

/// Follows the finger on top of everything else, as a dragged card does.
class DragProbe : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    void OnBeginDrag(PointerEventData&) override {
        Note(*this, "begin");
        GetTransform()->SetParent(GetTransform()->Root());
    }
    // The pointer's position is used unconverted as a world position, which suits a canvas whose
    // world units are screen pixels.
    void OnDrag(PointerEventData& data) override { GetTransform()->SetPosition({data.position, 0}); }
    void OnEndDrag(PointerEventData&) override { Note(*this, "end"); }
};

class DropProbe : public Component, public IDropHandler {
    // The dragged object is read without a check, so a drop must arrive while the event data still
    // names it.
    void OnDrop(PointerEventData& data) override { Note(*this, "takes " + data.pointerDrag->Id()); }
};

// The pages below name the probes as child elements, which puts them on the enclosing object; the
// journal therefore shows that object's id.
REGISTER_COMPONENT(PressProbe);
REGISTER_COMPONENT(DragProbe);
REGISTER_COMPONENT(DropProbe);

class Pointer : public UITest {
protected:
    static std::vector<std::string> Events() { return Service<Journal>().Take(); }

    std::vector<std::string> HitsAt(Vector2 point) const {
        return Select(Service<EventSystem>().RaycastAll(point), [](const Ref<SceneObject>& hit) { return hit->Id(); });
    }

    // Ten rows of 100 in a view of 400 leave 600 units to scroll. The normalised position is 1 at
    // the top and 0 at the bottom, while the content's y runs from 0 to 600. Tests that use the
    // list member must call this first.
    void ShowList() {
        std::string rows;
        for (int i = 0; i < 10; ++i)
            rows += fmt::format("<button id='row{}' height='100'/>", i);
        Show("<scroll id='list' size='400' layout='column'>" + rows + "</scroll>");
        list = Get<ScrollView>("list");
    }

    Ref<ScrollView> list;
};

TEST_F(Pointer, ATapReachesEveryHandlerInOrderEvenWhenNotInteractable) {
    Show(R"(<button id="a" size="200" interactable="false"><PressProbe/><text text="decoration"/></button>)");
    int clicks = 0;
    Get<Button>("a")->EventClicked.Add(&listener, [&] { ++clicks; });
    Touch(Center("a"), true);
    Touch(Center("a"), false);
    // The probe hears the whole tap although the button is not interactable; only the button's own
    // click event is held back. The exit comes after the click because a lifted finger no longer
    // points at anything.
    EXPECT_THAT(Events(), ElementsAre("a enter", "a down", "a up", "a click 1", "a exit"));
    EXPECT_EQ(clicks, 0);

    Get<Button>("a")->SetInteractable(true);
    Touch(Center("a"), true);
    Touch(Center("a"), false);
    // The tap made while the button was not interactable still counts, so this one follows it as
    // the second click.
    EXPECT_THAT(Events(), testing::Contains("a click 2"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, AReleaseElsewhereGoesToThePressedObjectAndIsNoClick) {
    Show(R"(<panel id="a" size="200"><PressProbe/></panel>)");
    Touch(Center("a"), true);
    // The panel spans 860 to 1060 across, so this move leaves it while the finger is still down.
    Touch({5, 5}, true);
    Touch({5, 5}, false);
    EXPECT_THAT(Events(), ElementsAre("a enter", "a down", "a exit", "a up"));
}

TEST_F(Pointer, AButtonMayDestroyItsPageInItsClick) {
    Show(R"(<button id="close" size="200"><PressProbe/></button>)");
    // The page takes the button and its probe with it while their click is still being delivered.
    // The frames that follow give later steps of the tap a chance to touch the destroyed objects.
    Get<Button>("close")->EventClicked.Add(&listener, [&] { DestroyImmediate(page); });
    Tap("close");
    Frames(10);
    EXPECT_FALSE(page);
}

TEST_F(Pointer, HitsAreTopmostFirstAndRespectMasksGroupsAndSorting) {
    Show(R"(<canvas order="5"><button id="raised" size="100"/></canvas>
            <button id="under" size="300"/>
            <image id="decoration" size="300" bg="white"/>
            <panel id="group" blocksRaycasts="false"><button id="faded" size="300"/></panel>
            <panel size="100" clip="true"><button id="clipped" size="300" scale="-1 1 1"/></panel>)");
    // The nested canvas comes first in the page but its order of 5 puts it on top. The plain image
    // takes no hits, and the group lets them through to the button below. The mirrored button is
    // hit only inside its 100 wide clip, so 100 to the right of the centre just the lowest button
    // remains.
    EXPECT_THAT(HitsAt({960, 540}), ElementsAre("raised", "clipped", "under"));
    EXPECT_THAT(HitsAt({1060, 540}), ElementsAre("under"));
    Get<CanvasGroup>("group")->SetBlocksRaycasts(true);
    EXPECT_THAT(HitsAt({1060, 540}), ElementsAre("faded", "under"));
}

// A tap reaches what a clip holds only where the clip shows it: not in its rounded or cut corners, where a mirror
// or a scale puts them, nor through a square clip within.
TEST_F(Pointer, AClipsRoundedOrCutCornersTakeNoTapsForWhatItHolds) {
    const struct {
        const char* name;
        std::string xml;
        /// Whether each corner (top left, then clockwise) is rounded, and whether rounded rather than cut.
        std::array<bool, 4> isRounded;
        bool isCut;
    } CASES[] = {
        {"rounded",
         R"(<panel size="300" radius="60" clip="true"><button id="held" anchor="fill"/></panel>)",
         {true, true, true, true},
         false},
        {"cut",
         R"(<panel size="300" radius="60" cut="true" clip="true"><button id="held" anchor="fill"/></panel>)",
         {true, true, true, true},
         true},
        {"one corner, mirrored",
         R"(<panel size="300" radius="60 0 0 0" scale="-1 1 1" clip="true"><button id="held" anchor="fill"/></panel>)",
         {false, true, false, false},
         false},
        {"scaled",
         R"(<panel size="150" radius="30" scale="2 2 1" clip="true"><button id="held" anchor="fill"/></panel>)",
         {true, true, true, true},
         false},
        {"a square clip within",
         R"(<panel size="300" radius="60" clip="true"><panel anchor="fill" clip="true">
              <button id="held" anchor="fill"/></panel></panel>)",
         {true, true, true, true},
         false},
    };
    for (const auto& [name, xml, isRounded, isCut] : CASES) {
        Show(xml);
        const auto isHeldHit = [&](Vector2 point) { return testing::Value(HitsAt(point), testing::Contains("held")); };
        EXPECT_TRUE(isHeldHit({960, 540})) << name;
        for (int corner = 0; corner < 4; corner++) {
            // Points from the corner of the 300 wide box, inwards.
            const Vector2 side(corner == 0 || corner == 3 ? -1 : 1, corner < 2 ? 1 : -1);
            // With a radius of 60 the arc's centre is at (60, 60) from the corner. Point (4, 4) is
            // about 79 from it, so outside; (20, 25) is about 53 from it, so inside the arc, but
            // its sum of 45 falls short of the cut's line at x + y = 60. Point (35, 40), with a
            // sum of 75, is within both shapes.
            const auto at = [&](float x, float y) { return Vector2(960, 540) + side * Vector2(150 - x, 150 - y); };
            EXPECT_EQ(isHeldHit(at(4, 4)), !isRounded[corner]) << name << ", corner " << corner;
            // Within the arc, beyond the straight cut.
            EXPECT_EQ(isHeldHit(at(20, 25)), !isRounded[corner] || !isCut) << name << ", corner " << corner;
            EXPECT_TRUE(isHeldHit(at(4, 80))) << name << ", corner " << corner;
            EXPECT_TRUE(isHeldHit(at(35, 40))) << name << ", corner " << corner;
        }
        // Each case names its button held, so this page goes before the next is shown and cannot
        // answer for it.
        DestroyImmediate(page);
    }
}

TEST_F(Pointer, ADragBeginsAfterTheThresholdAndDropsBeforeItEnds) {
    Show(R"(<panel anchor="left" size="200"><panel id="card"><DragProbe/></panel></panel>
            <panel id="slot" anchor="right" size="200"><DropProbe/></panel>)");
    const Vector2 start = Center("card");
    Touch(start, true);
    // A move of 5 stays under the drag threshold, so nothing has begun yet.
    Touch(start + Vector2(5, 0), true);
    EXPECT_THAT(Events(), IsEmpty());
    Touch(Center("slot"), true);
    Touch(Center("slot"), false);
    // The card has been moved to the finger, over the slot, yet the drop still reaches the slot.
    EXPECT_THAT(Events(), ElementsAre("card begin", "slot takes card", "card end"));
}

TEST_F(Pointer, DraggingAListMovesItInsteadOfClickingAndItCoastsOn) {
    ShowList();
    int clicks = 0;
    Get<Button>("row3")->EventClicked.Add(&listener, [&] { ++clicks; });
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1);

    const Vector2 start = Center("row3");
    for (int step = 0; step <= 5; ++step)
        Touch(start + Vector2(0, 12 * step), true);
    // The finger rose 60 of the 600 units, which takes 1 down to 0.9; the part spent crossing the
    // threshold counts too.
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0.9f, 1e-3f);
    Touch(start + Vector2(0, 60), false);
    Seconds(0.5);
    EXPECT_EQ(clicks, 0);
    // Below 0.75 means over 150 units scrolled, at least 90 of them after the finger was lifted.
    EXPECT_LT(list->VerticalNormalizedPosition(), 0.75f);
}

TEST_F(Pointer, AnOvershootIsUnclampedAndSpringsBack) {
    ShowList();
    Touch(Center("row0"), true);
    Touch(Center("row0") - Vector2(0, 200), true);
    EXPECT_GT(list->VerticalNormalizedPosition(), 1.05f);
    // The list is already at its top, so a pull of 200 downwards moves the content below 0, but by
    // less than the finger moved.
    EXPECT_LT(list->Content()->AnchoredPosition().y, -50);
    EXPECT_GT(list->Content()->AnchoredPosition().y, -200);
    Touch(Center("row0"), false);
    Seconds(2);
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1, 1e-3f);
    EXPECT_EQ(list->Velocity(), Vector2(0));
}

TEST_F(Pointer, TheWheelAndCodeMoveAListWithinItsEnds) {
    ShowList();
    Scroll("list", -2);
    // Each wheel step moves 120 units; the 20 steps after this would pass the end and stop there.
    EXPECT_EQ(list->Content()->AnchoredPosition().y, 240);
    Scroll("list", -20);
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 0);

    list->ScrollIntoView(*Get<RectTransform>("row2"));
    EXPECT_EQ(Box("row2").y, Box("list").y);
    Instantiate(page->FindById("row0"), list->Content());
    list->SetVerticalNormalizedPosition(0);
    // The eleventh row raises the scroll range to 1100 - 400 = 700. No frame runs between adding
    // it and setting the position, so the setter must take the new row into account at once.
    EXPECT_EQ(list->Content()->AnchoredPosition().y, 700);
}

TEST_F(Pointer, ADragAcrossAStripScrollsTheListAroundIt) {
    Show(R"(<scroll id="outer" size="400"><panel layout="column">
              <scroll id="strip" height="300" layout="row"><panel width="900"/></scroll><panel height="900"/>
            </panel></scroll>)");
    const Vector2 start = Center("strip");
    DragAt(start, start - Vector2(100, 0));
    // The strip scrolls only sideways, so an upward drag that starts on it moves the outer list
    // instead.
    DragAt(start, start + Vector2(0, 100));
    EXPECT_NEAR(Get<ScrollView>("strip")->Content()->AnchoredPosition().x, -100, 15);
    EXPECT_NEAR(Get<ScrollView>("outer")->Content()->AnchoredPosition().y, 100, 15);
}

} // namespace
} // namespace engine
