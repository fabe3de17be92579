/*
 * Drives a signature widget by raising its area's drag events directly, with no real pointer
 * input. A drag runs from start through moves to end, and the listeners record what the widget
 * reports at each stage, so a test can compare positions, running distance and verdict in order.
 * The widget is initialised before any drag, because the drags reach it through the trigger it is
 * given as its drag area.
 */
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/recruitment/widgets/ui_recruitment_result_animation.h"
#include "game/ui/widgets/ui_event_triggers.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

/// A signature area 200 by 100 units about its centre that counts 150 units of drawing.
class DrawSignatureTest : public EngineTest {
protected:
    // The trail starts inactive, so seeing it active later shows that a drag has switched it on.
    DrawSignatureTest() {
        root = Build(R"(<canvas>
            <UIDrawSignature dragArea="area" trail="trail" minimumDistance="150"/>
            <panel id="area" size="200 100"><UIDragEventTrigger/></panel>
            <panel id="trail" size="10 10" active="false"/></canvas>)");
        signature = root->GetComponent<UIDrawSignature>();
        area = root->FindById("area")->GetComponent<UIDragEventTrigger>();
        signature->Init();
        signature->EventSignStarted.Add(&listener, [this](Vector2 start) { starts.push_back(start); });
        signature->EventSigning.Add(&listener, [this](Vector2 position, float distance, bool isInside) {
            moves.push_back({position, distance, isInside});
        });
        signature->EventSignEnded.Add(&listener, [this](bool isLongEnough) { ends.push_back(isLongEnough); });
    }
    // The length is that of this one step and is handed over as given, not worked out from the
    // positions, so a test can choose position and length independently.
    void Move(Vector2 to, float length) { area->EventDragging(UIDragEventTriggerParams({to.x, to.y, 0}, {}, length)); }
    bool IsTrailShown() const { return root->FindById("trail")->IsActiveSelf(); }
    Vector2 TrailAt() const {
        return dynamic_cast<RectTransform*>(root->FindById("trail")->GetTransform())->AnchoredPosition();
    }

    struct Moved {
        Vector2 position;
        float distance;
        bool isInside;
    };
    Ref<SceneObject> root;
    Ref<UIDrawSignature> signature;
    Ref<UIDragEventTrigger> area;
    Object listener;
    std::vector<Vector2> starts;
    std::vector<Moved> moves;
    std::vector<bool> ends;
};

// Moves inside the area count and carry the trail; a move outside reports itself with the distance frozen; a drag of
// exactly the minimum counts as long enough, and each drag starts again from nothing.
TEST_F(DrawSignatureTest, OnlyMovesInsideTheAreaCountTowardsTheSignature) {
    area->EventDragStarted({-50, 0, 0});
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], Vector2(-50, 0));
    EXPECT_TRUE(IsTrailShown());

    Move({0, 10}, 60);
    // The area reaches 100 units to each side of its centre, so x = 300 lies outside and its 300
    // units must not be added.
    Move({300, 10}, 300);
    Move({40, -20}, 90);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_TRUE(moves[0].isInside);
    EXPECT_FLOAT_EQ(moves[0].distance, 60);
    EXPECT_FALSE(moves[1].isInside);
    EXPECT_FLOAT_EQ(moves[1].distance, 60) << "a move outside leaves the distance";
    EXPECT_TRUE(moves[2].isInside);
    // 60 + 90 = 150, with the 300 units of the outside move left out.
    EXPECT_FLOAT_EQ(moves[2].distance, 150);
    EXPECT_EQ(TrailAt(), Vector2(40, -20)) << "the trail stays with the last move that counted";
    area->EventDragEnded();
    EXPECT_EQ(ends, std::vector<bool>{true}) << "exactly the minimum is enough";
    EXPECT_FALSE(IsTrailShown());
    EXPECT_EQ(signature->Distance(), 0);

    area->EventDragStarted({0, 0, 0});
    // One unit short of the minimum. Had the first drag's 150 units been carried over, this drag
    // would wrongly pass.
    Move({10, 0}, 149);
    area->EventDragEnded();
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));
}

// Without the inside-only flag every move counts; after `Dispose` the area's drags reach it no more.
TEST_F(DrawSignatureTest, EveryMoveCountsWithoutTheFlagAndNoneAfterDispose) {
    const Ref<SceneObject> loose = Build(R"(<canvas>
        <UIDrawSignature dragArea="area" trail="trail" minimumDistance="10" isCountInsideOnly="false"/>
        <panel id="area" size="20 20"><UIDragEventTrigger/></panel><panel id="trail" active="false"/></canvas>)");
    UIDrawSignature& free = *loose->GetComponent<UIDrawSignature>();
    UIDragEventTrigger& freeArea = *loose->FindById("area")->GetComponent<UIDragEventTrigger>();
    free.Init();
    freeArea.EventDragStarted({0, 0, 0});
    // The area reaches only 10 units from its centre, so this move is far outside and still adds
    // its 40 units.
    freeArea.EventDragging(UIDragEventTriggerParams({500, 500, 0}, {}, 40));
    EXPECT_FLOAT_EQ(free.Distance(), 40);
    free.Dispose();

    // The trigger itself lives on and still raises its event, so an empty list shows that the
    // widget has let go of it.
    signature->Dispose();
    area->EventDragStarted({0, 0, 0});
    EXPECT_TRUE(starts.empty());
}

} // namespace
} // namespace pellinor
