#pragma once

#include "game/ui/ui_kit.h"

namespace pellinor {

/// A caution panel of a scene: it shows and hides by its animator, and its one button hides it and calls back whoever
/// armed it.
class UICautionPopup : public Component {
public:
    void Describe(Fields& fields) override;

    /// Takes the place of one armed before. It stays armed after a press.
    void SetAcceptButtonCallback(Callback<> onAcceptButtonCallback) { onAccept = std::move(onAcceptButtonCallback); }
    void ClearAcceptButtonCallback() { onAccept = {}; }
    void Show();
    void Hide();

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void OnAccepted();

    Ref<Animator> animator;
    Ref<GameButton> acceptButton;
    Callback<> onAccept;
};

} // namespace pellinor
