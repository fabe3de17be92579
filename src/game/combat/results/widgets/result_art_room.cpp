#include "game/combat/results/widgets/result_art_room.h"

#include "engine/ui/rect_transform.h"

namespace pellinor {

// The parts stretch across the screen, so their left and right margins are their horizontal offsets.
void ResultArtRoom::SetArtShown(const std::vector<Ref<Transform>>& parts, bool isShown) {
    if (roomMargins.size() != parts.size()) {
        roomMargins.clear();
        for (const Ref<Transform>& part : parts) {
            const RectTransform* rect = RectTransform::Of(part.Get());
            roomMargins.push_back(rect ? rect->OffsetMin().x : 0);
        }
    }
    for (size_t index = 0; index < parts.size(); ++index) {
        RectTransform* rect = RectTransform::Of(parts[index].Get());
        if (!rect)
            continue;
        const Vector2 low = rect->OffsetMin();
        const float left = isShown ? roomMargins[index] : -rect->OffsetMax().x;
        if (low.x != left)
            rect->SetOffsetMin({left, low.y});
    }
}

} // namespace pellinor
