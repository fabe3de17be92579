#pragma once

#include "game/ui/popups/popup.h"

namespace pellinor {

class GameButton;
class UIPausePopupMachinaPanel;

/// The machina settings of an arena squad before the fight: the battle pause's machina tab in a popup of its own.
class UIArenaMachinaSettingPopup : public Popup {
public:
    Event<> EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void ShowPopup() { SetShow(); }
    void HidePopup() { SetHide(); }
    const Ref<UIPausePopupMachinaPanel>& MachinaPanel() const { return machinaPanel; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnCloseClicked() { EventCloseButtonClicked(); }

    Ref<UIPausePopupMachinaPanel> machinaPanel;
    Ref<GameButton> closeButton;
    Ref<GameButton> outerAreaButton;
};

} // namespace pellinor
