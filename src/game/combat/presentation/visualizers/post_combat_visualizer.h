#pragma once

#include "game/combat/presentation/widgets/ui_post_combat_panel.h"
#include "game/foundation/logging.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

/// Loads the black ground of a boss's fall and fades it in before the result.
class PostCombatVisualizer : public Object {
public:
    void Init() {}
    /// Requests the page and returns at once; a second request while one is held only logs.
    void LoadPostCombatPanelRoutine();
    /// Also true once the page has failed to come, so that the caller goes on without the fade.
    bool IsPostCombatPanelLoadDone() const { return !postCombatPanel.IsLoading(); }
    void FadeInBlackBG();
    Routine FadeInBlackBGAndWaitToFinish();
    void UnloadPostCombatPanel() { postCombatPanel.Release(); }
    void Dispose() { UnloadPostCombatPanel(); }

    Ref<UIPostCombatPanel> Panel() const { return postCombatPanel.Get(); }

private:
    static Logger Log() { return Logger("PostCombatVisualizer: "); }

    PageHandle<UIPostCombatPanel> postCombatPanel;
};

} // namespace pellinor
