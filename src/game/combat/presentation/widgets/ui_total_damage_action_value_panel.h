#pragma once

#include "game/ui/ui_kit.h"

namespace pellinor {

/// The one large running number of the damage that a skill has dealt so far.
class UITotalDamageActionValuePanel : public Component {
public:
    static constexpr std::string_view SHOW_TRIGGER_HASH = "Show";
    static constexpr std::string_view HIDE_TRIGGER_HASH = "Hide";
    static constexpr std::string_view UPDATE_VALUE_COMPLETE_TRIGGER_HASH = "UpdateValueComplete";
    static constexpr std::string_view HIDDEN_STATE = "Hidden";

    void Describe(Fields& fields) override;
    void SetTotalDamageText(const std::string& text) { totalDamageText->SetText(text); }
    void SetAnimatorSpeed(float speed);
    void ShowValue() { SetTrigger(SHOW_TRIGGER_HASH); }
    /// A hide asked for while the fight stands still (a lesson's lines over a paused battle) is done at once, as the
    /// animation would wait for the fight to go on.
    void HideValue();
    void PlayUpdateValueComplete() { SetTrigger(UPDATE_VALUE_COMPLETE_TRIGGER_HASH); }

    std::string Text() const { return totalDamageText->GetText(); }

private:
    void SetTrigger(std::string_view trigger);

    Ref<engine::Text> totalDamageText;
    Ref<Animator> animator;
};

} // namespace pellinor
