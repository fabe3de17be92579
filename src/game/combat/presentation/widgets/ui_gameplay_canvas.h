#pragma once

#include "game/ui/pages/base_ui_page.h"

namespace engine {
class GraphicRaycaster;
}

namespace pellinor {

/// The battle's ground canvas, whose raycaster the skill input tests touches with.
class UIGameplayCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<GraphicRaycaster>& UIRaycaster() const { return uiRaycaster; }

private:
    Ref<GraphicRaycaster> uiRaycaster;
};

} // namespace pellinor
