#pragma once

#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "support/engine/screen_driver.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace pellinor {

/// The round badges on the top edge of the popups shown below `path` (anywhere when it is empty) that the screen's
/// edge cuts, with their paths and rectangles.
inline std::vector<std::string> BadgesOffScreen(const engine::ScreenDriver& driver, std::string_view path = {}) {
    const engine::Screen& screen = engine::Service<engine::Screen>();
    std::vector<std::string> cut;
    for (const engine::Ref<engine::SceneObject>& badge :
         driver.FindAll(path.empty() ? std::string("popupBadge") : std::string(path) + "/popupBadge")) {
        const engine::Rect rect = badge->GetComponent<engine::RectTransform>()->ScreenRect();
        if (rect.x < -1 || rect.y < -1 || rect.XMax() > float(screen.Width()) + 1 ||
            rect.YMax() > float(screen.Height()) + 1)
            cut.push_back(fmt::format("{} ({}, {}, {} by {})", badge->Path(), rect.x, rect.y, rect.width, rect.height));
    }
    return cut;
}

} // namespace pellinor
