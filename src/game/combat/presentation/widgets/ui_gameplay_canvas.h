#pragma once

#include "game/ui/pages/base_ui_page.h"

namespace engine {
class GraphicRaycaster;
}

namespace pellinor {

class UIPopupContainer;

/// The battle's ground canvas, whose raycaster the skill input tests touches with.
class UIGameplayCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<GraphicRaycaster>& UIRaycaster() const { return uiRaycaster; }

private:
    Ref<GraphicRaycaster> uiRaycaster;
};

/// The canvas over the battle screen that carries the pause popup.
class UIGameplayOverlayCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<UIPopupContainer>& PopupContainer() const { return popupContainer; }

private:
    Ref<UIPopupContainer> popupContainer;
};

} // namespace pellinor
