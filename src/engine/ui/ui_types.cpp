/*
 * Turns alignments into factors, and insets from and into text.
 */
#include "engine/ui/ui_types.h"

#include "engine/core/text.h"

#include <fmt/format.h>

namespace engine {

Vector2 AlignmentFactors(Alignment alignment) {
    // MiddleRight is 5: 5 % 3 = 2 and 5 / 3 = 1, halved to (1, 0.5).
    return Vector2(int(alignment) % 3, int(alignment) / 3) / 2.0f;
}

std::optional<Insets> Insets::TryParse(std::string_view text) {
    std::vector<float> sides;
    for (const std::string& word : SplitNonEmpty(text, " ,")) {
        const std::optional<float> side = TryParseFloat(word);
        if (!side)
            return std::nullopt;
        sides.push_back(*side);
    }
    const size_t count = sides.size();
    if (count != 1 && count != 2 && count != 4)
        return std::nullopt;
    // Sides not given wrap round to those that are: "10 20" gives left 10, top 20, right 10 and
    // bottom 20.
    return Insets{sides[0], sides[1 % count], sides[2 % count], sides[3 % count]};
}

std::string Insets::ToString() const {
    return fmt::format("{} {} {} {}", left, top, right, bottom);
}

} // namespace engine
