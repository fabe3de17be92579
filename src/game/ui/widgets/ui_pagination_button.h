#pragma once

#include "game/foundation/scene/pool.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

/// The dot of one page of a carousel or slide show; a tap on it asks for its page.
class UIPaginationButton : public PoolObject<UIPaginationButton> {
public:
    static constexpr std::string_view SELECT_TRIGGER = "CarouselSelect";
    static constexpr std::string_view DESELECT_TRIGGER = "CarouselFadeOut";

    /// With the button's index.
    Event<int> EventButtonClicked;

    void Describe(Fields& fields) override;
    void Init(int pageIndex);
    void Dispose();
    void SetIndex(int pageIndex) { index = pageIndex; }
    int Index() const { return index; }
    void TriggerSelectAnimation() { TriggerAnimation(SELECT_TRIGGER); }
    void TriggerDeselectAnimation() { TriggerAnimation(DESELECT_TRIGGER); }
    void TriggerAnimation(std::string_view trigger);

private:
    void OnClicked() { EventButtonClicked(index); }

    Ref<ButtonWithEvent> button;
    Ref<Animator> animator;
    int index = 0;
};

} // namespace pellinor
