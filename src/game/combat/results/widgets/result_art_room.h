#pragma once

#include "game/ui/ui_kit.h"

#include <vector>

namespace pellinor {

/// The parts of a result that stand right of the winning cadet's art. Without art they take the middle of the screen:
/// their left margin becomes their right one, and comes back when art shows again.
class ResultArtRoom {
public:
    void SetArtShown(const std::vector<Ref<Transform>>& parts, bool isShown);

private:
    /// The left margins as the page lays them out, with room for the art, as first read.
    std::vector<float> roomMargins;
};

} // namespace pellinor
