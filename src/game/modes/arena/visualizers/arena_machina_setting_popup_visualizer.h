#pragma once

#include "engine/core/guid.h"
#include "game/combat/presentation/pause/ui_pause_machina_panel.h"
#include "game/modes/arena/widgets/ui_arena_machina_setting_popup.h"

namespace pellinor {

class UIPageLoader;

/// The machina settings of an arena squad, shown from the squad screen before a fight. It fills the popup's machina
/// panel as the battle's pause fills its machina tab; the squad screen listens to the tab's events directly.
class ArenaMachinaSettingPopupVisualizer : public GameplayPauseMachinaVisualizer {
public:
    static constexpr float HIDE_TIMEOUT = 1.2f;

    Event<> EventCloseButtonClicked;

    void ResetUIComponent() override;
    void Init();
    void Dispose();
    /// Each call loads a page: hide the popup before showing it again.
    void ShowPopup(std::vector<MachinaSkillStatusModel> machinaSkillStatusModels, int selectedIndex, bool isAutoUsed);
    void HidePopup();
    const Ref<UIArenaMachinaSettingPopup>& CurrentPopup() const { return currentPopup; }

private:
    Routine ShowPopupRoutine(std::vector<MachinaSkillStatusModel> models, int selectedIndex, bool isAutoUsed);
    Routine HidePopupRoutine();
    void OnCloseButtonClicked();
    void CleanupPopup();

    Ref<UIPageLoader> pageLoader;
    Ref<UIArenaMachinaSettingPopup> currentPopup;
    Guid popupLoadedId;
    RoutineSlot showRoutine;
    RoutineSlot hideRoutine;
    bool isTakingPanel = false;
};

} // namespace pellinor
