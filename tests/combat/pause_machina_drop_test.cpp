/*
 * Drives a drop area for dragged nodes by calling its pointer handlers directly. One area goes
 * through both halves in turn: first the ways its aura is switched, then the drops, whose reported
 * indexes pile up in a list. The order matters, because checks start from the state the step
 * before them left.
 */
#include "engine/ui/pointer_events.h"
#include "game/combat/presentation/pause/ui_pause_machina_panel.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

using MachinaDropArea = EngineTest;

// The aura glows only while a drag may land here, can be lit directly, and a dropped node reports its index.
TEST_F(MachinaDropArea, TheAuraFollowsThePointerWhileAllowedAndADroppedNodeReportsItsIndex) {
    const Ref<UIPausePopupMachinaDroppableArea> area =
        Build(R"(<object><UIPausePopupMachinaDroppableArea auraObject="aura"/><object id="aura" active="false"/>
                 </object>)")
            ->GetComponent<UIPausePopupMachinaDroppableArea>();
    PointerEventData pointer;

    area->OnPointerEnter(pointer);
    EXPECT_FALSE(area->IsAuraShown()) << "no aura before it is allowed";
    area->SetShowAuraOnPointerEnter(true);
    area->OnPointerEnter(pointer);
    EXPECT_TRUE(area->IsAuraShown());
    area->OnPointerExit(pointer);
    EXPECT_FALSE(area->IsAuraShown());

    area->SetActiveAura(true);
    EXPECT_TRUE(area->IsAuraShown());
    area->SetActiveAura(false);
    EXPECT_FALSE(area->IsAuraShown());
    // Lit again first, so that the next call has a glowing aura to put out; from a dark one the
    // check would pass either way.
    area->SetActiveAura(true);
    area->SetShowAuraOnPointerEnter(false);
    EXPECT_FALSE(area->IsAuraShown()) << "forbidding the aura also puts it out";

    std::vector<int> swapped;
    area->EventMachinaSkillNodeSwapped.Add(&listener, [&swapped](int index) { swapped.push_back(index); });
    const Ref<SceneObject> node =
        Build(R"(<object id="node"><UIPausePopupMachinaSkillNodeDragEvent placeHolderObject="hole"
        canvasGroup="node"/><CanvasGroup/><object id="hole"/></object>)");
    node->GetComponent<UIPausePopupMachinaSkillNodeDragEvent>()->Initialize(2);
    const Ref<SceneObject> stranger = Build("<object/>");
    // Nothing dragged and an object without the drag component come before the node, so a report
    // from either would add an entry and break the equality with {2}.
    for (const Ref<SceneObject>& dragged : {Ref<SceneObject>(), stranger, node}) {
        pointer.pointerDrag = dragged;
        area->OnDrop(pointer);
    }
    EXPECT_EQ(swapped, std::vector{2}) << "only a dragged node is taken";
}

} // namespace
} // namespace pellinor
