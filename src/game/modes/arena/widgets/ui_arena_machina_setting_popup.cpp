/*
 * Joins the close button and the outer area to one handler, so either click raises
 * EventCloseButtonClicked. The popup does not hide itself on a click: whoever listens to the event
 * decides when to call HidePopup.
 */
#include "game/modes/arena/widgets/ui_arena_machina_setting_popup.h"

#include "game/combat/presentation/pause/ui_pause_machina_panel.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

REGISTER_COMPONENT(UIArenaMachinaSettingPopup);

void UIArenaMachinaSettingPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("machinaPanel", machinaPanel);
    fields("closeButton", closeButton);
    fields("outerAreaButton", outerAreaButton);
}

void UIArenaMachinaSettingPopup::OnCreated() {
    Popup::OnCreated();
    closeButton->ButtonClicked.Add(this, &UIArenaMachinaSettingPopup::OnCloseClicked);
    outerAreaButton->ButtonClicked.Add(this, &UIArenaMachinaSettingPopup::OnCloseClicked);
}

void UIArenaMachinaSettingPopup::OnDestroyed() {
    // Each button is checked by itself, so a missing one does not stop the other from being
    // released.
    for (GameButton* button : {closeButton.Get(), outerAreaButton.Get()})
        if (button)
            button->RemoveListener(this);
    Popup::OnDestroyed();
}

} // namespace pellinor
