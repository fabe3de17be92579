/*
 * Keeps a UI marker over a character by projecting a world point through the main camera into the
 * marker's parent rectangle, once per late update.
 */
#include "game/combat/presentation/widgets/ui_target_indicator.h"

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/characters/base_character_controller.h"

namespace pellinor {

REGISTER_COMPONENT(UITargetIndicator);

void UITargetIndicator::FollowTarget() {
    const Ref<Camera> camera = Camera::Main();
    RectTransform* rect = RectTransform::Of(GetSceneObject());
    RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!character || !camera || !parent)
        return;
    const Ref<Transform> point = character->TargetIndicatorPoint();
    const Vector3 screen =
        camera->WorldToScreenPoint((point ? point->Position() : character->GetTransform()->Position()) + offsetVector);
    // When the point can't be mapped, the marker keeps its last position.
    const std::optional<Vector2> local = parent->TryScreenToLocal(Vector2(screen));
    if (!local)
        return;
    // The anchored position counts from the anchor, which a marker keeps at one point of its parent.
    const Rect area = parent->GetRect();
    // With the parent's minimum at (-960, -540), size (1920, 1080) and AnchorMin (0, 0), the
    // anchor is (-960, -540), so a local point (0, 0) becomes (960, 540).
    const Vector2 anchor = area.Min() + area.Size() * rect->AnchorMin();
    rect->SetAnchoredPosition(*local - anchor);
}

} // namespace pellinor
