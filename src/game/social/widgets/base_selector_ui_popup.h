#pragma once

#include "game/ui/popups/popup.h"

namespace pellinor {

class UIGenericSecondaryButton;

/// The base of the popups in which the player picks or types something and confirms it. It turns its four buttons
/// into four events and decides nothing: each owner says what cancel, close and a tap on the dimmed ground mean.
///
///     popup->Init();
///     popup->Populate(model);
///     popup->Show();
///     popup->EventConfirmButtonClicked.Add(this, &MyVisualizer::OnConfirm);
class BaseSelectorUIPopup : public Popup {
public:
    Event<> EventConfirmButtonClicked;
    Event<> EventCancelButtonClicked;
    Event<> EventCloseButtonClicked;
    Event<> EventBackgroundButtonClicked;

    void Describe(Fields& fields) override;
    virtual void Init() { Subscribe(); }
    virtual void Dispose() { Unsubscribe(); }
    virtual void Subscribe();
    virtual void Unsubscribe();

    bool IsShown() const { return IsShow(); }
    const Ref<UIGenericSecondaryButton>& ConfirmButton() const { return confirmButton; }

protected:
    Ref<UIGenericSecondaryButton> confirmButton;
    Ref<GameButton> cancelButton;
    Ref<GameButton> closeButton;
    Ref<GameButton> backgroundButton;
};

} // namespace pellinor
