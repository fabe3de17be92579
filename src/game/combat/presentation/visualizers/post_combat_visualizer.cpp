/*
 * Requests the post-combat page and passes fade calls on to it. Loading ends later than the
 * request, so either fade only logs an error while no panel is there.
 */
#include "game/combat/presentation/visualizers/post_combat_visualizer.h"

namespace pellinor {

void PostCombatVisualizer::LoadPostCombatPanelRoutine() {
    if (postCombatPanel.IsHeld()) {
        Log().Error("PostCombatPanel already load");
        return;
    }
    postCombatPanel.Load(UIPageEnum::PostCombat);
}

void PostCombatVisualizer::FadeInBlackBG() {
    if (!postCombatPanel) {
        Log().Error("PostCombatPanel doesn't load properly");
        return;
    }
    postCombatPanel->FadeInBlackBG();
}

Routine PostCombatVisualizer::FadeInBlackBGAndWaitToFinish() {
    // One Ref serves both the check and the awaited fade.
    const Ref<UIPostCombatPanel> panel = postCombatPanel.Get();
    if (!panel) {
        Log().Error("PostCombatPanel doesn't load properly");
        co_return;
    }
    co_await panel->FadeInBlackBGAndWaitToFinish();
}

} // namespace pellinor
