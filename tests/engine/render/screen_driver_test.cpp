/*
 * Drives a small page by path and reads back what happened. The calls tap, drag, scroll, hold and
 * type, while the buttons and recorders keep the results. Each button appends its label to the
 * shared clicks string when clicked, so that one string shows both which buttons were hit and in
 * what order. The page gets its canvas and raycaster in the fixture's constructor, before any
 * button is added.
 */
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "support/engine/screen_test.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

struct GestureRecorder : Component, IDragHandler, IDropHandler, IScrollHandler {
    void OnDrag(PointerEventData& eventData) override {}
    // The drop target learns what was dragged from pointerDrag, so only the slot's recorder needs
    // to keep anything.
    void OnDrop(PointerEventData& eventData) override { dropped = eventData.pointerDrag; }
    void OnScroll(PointerEventData& eventData) override { notches += eventData.scrollDelta.y; }

    Ref<SceneObject> dropped;
    float notches = 0;
};

class ScreenDriverTest : public ScreenTest {
protected:
    ScreenDriverTest() {
        page->AddComponent<Canvas>();
        page->AddComponent<GraphicRaycaster>();
    }

    Ref<SceneObject> AddButton(const std::string& name, const std::string& label, float x) {
        const auto object = SceneObject::Create<RectTransform>(name, page->GetTransform());
        RectTransform::Of(object)->SetAnchoredPosition({x, 0});
        object->AddComponent<Image>();
        object->AddComponent<Button>()->EventClicked.Add(&listener, [this, label] { clicks += label; });
        SceneObject::Create<RectTransform>("label", object->GetTransform())
            ->AddComponent<Text>()
            ->SetText("<b>" + label + "</b>");
        return object;
    }

    Ref<SceneObject> page = SceneObject::Create<RectTransform>("Page");
    std::string clicks;
};

TEST_F(ScreenDriverTest, TapsWhatAPathNamesAndReadsIt) {
    AddButton("row", "A", -200)->SetActive(false);
    AddButton("row", "B", 0);
    AddButton("row", "C", 200);

    Tap("row");
    // The inactive A is not counted, so the rows are B at index 0 and C at index 1.
    Tap("Page/row[1]");
    Tap("text=B");
    EXPECT_EQ(clicks, "BCB");
    EXPECT_EQ(TextOf("Page"), "B C");
    // The box's centre is 840,360, which is C's offset of 200 added to a page centre of 640,360.
    EXPECT_THAT(Tree(), HasSubstr("\n  row [790,310 100x100] *\n    label \"C\""));
}

TEST_F(ScreenDriverTest, ATapFailsOnWhatIsCoveredOffScreenOrFadedButWaitsForACoverToGo) {
    AddButton("under", "A", 0);
    const auto cover = AddButton("cover", "B", 0);
    AddButton("far", "C", 5000);
    AddButton("faded", "D", 200)->AddComponent<CanvasGroup>()->SetAlpha(0);

    for (const auto& [path, reason] : {std::pair{"under", "covered by Page/cover"},
                                       {"under/label", "covered by"},
                                       {"far", "off the screen"},
                                       {"faded", "not visible"}}) {
        EXPECT_THAT([&] { Tap(path); }, ThrowsMessage<DriveError>(HasSubstr(reason)));
    }
    // The cover is still in place when the tap begins, so A is clicked only after the delayed
    // destruction.
    Destroy(cover, 1);
    Tap("under");
    EXPECT_EQ(clicks, "A");
}

TEST_F(ScreenDriverTest, DragsScrollsHoldsAndTypes) {
    const auto card = AddButton("card", "A", -200);
    card->AddComponent<GestureRecorder>();
    const auto slot = AddButton("slot", "B", 200)->AddComponent<GestureRecorder>();
    const auto field = SceneObject::Create<RectTransform>("Field", page->GetTransform())->AddComponent<InputField>();

    Drag("card", "slot");
    EXPECT_EQ(slot->dropped, card);
    Scroll("slot", -3);
    EXPECT_EQ(slot->notches, -3);
    Hold("card", 1);
    // Exact equality also shows that the earlier drag and scroll clicked nothing.
    EXPECT_EQ(clicks, "A");

    Tap("Field");
    Type("Ysolde!");
    Press(Key::Backspace);
    EXPECT_EQ(field->GetText(), "Ysolde");
}

} // namespace
} // namespace engine
