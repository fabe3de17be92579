#pragma once

#include "game/ui/ui_kit.h"

namespace pellinor {

/// The black ground that fades in over the battle after a boss has fallen, before the result.
class UIPostCombatPanel : public BaseUIPage {
public:
    static constexpr std::string_view FADE_IN_ANIM_ID = "GenericUI - FadeIn";

    void Describe(Fields& fields) override;
    /// Plays the fade state directly rather than through a trigger.
    void FadeInBlackBG();
    Routine FadeInBlackBGAndWaitToFinish();
    bool IsFadingOrFaded() const;

private:
    Ref<engine::Animator> animator;
};

} // namespace pellinor
