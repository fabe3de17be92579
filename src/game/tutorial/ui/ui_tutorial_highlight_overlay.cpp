#include "game/tutorial/ui/ui_tutorial_highlight_overlay.h"

#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/widgets/game_button.h"

#include <fmt/format.h>

namespace pellinor {

REGISTER_COMPONENT(UITutorialHighlightOverlay);
REGISTER_COMPONENT(UITutorialSquareHighlightOverlay);

namespace {

/// The slot panels under the overlay's image, one for each opening.
RectTransform* Slot(const Ref<SceneObject>& image, int index) {
    if (!image || index >= image->GetTransform()->ChildCount())
        return nullptr;
    return static_cast<RectTransform*>(image->GetTransform()->GetChild(index));
}

std::vector<Ref<SceneObject>> ActiveSlots(const Ref<SceneObject>& image, int shown) {
    std::vector<Ref<SceneObject>> slots;
    for (int index = 0; index < shown; ++index)
        if (RectTransform* slot = Slot(image, index))
            slots.push_back(slot->GetSceneObject());
    return slots;
}

void SetScreenSize(engine::Material& material, Vector2 screen) {
    material.SetVector("_CurrentScreenSize", {screen.x, screen.y, 0, 0});
}

void SetSlot(engine::Material& material, int index, Vector2 size, Vector2 offset) {
    material.SetVector(fmt::format("_Size{}", index + 1), {size.x, size.y, 0, 0});
    material.SetVector(fmt::format("_Offset{}", index + 1), {offset.x, offset.y, 0, 0});
}

/// Puts a slot panel where the material's opening is: its pixels back in canvas units.
void PlaceSlot(RectTransform* slot, Vector2 pixelSize, Vector2 pixelOffset, Vector2 screen, Vector2 canvas) {
    if (!slot)
        return;
    const Vector2 toCanvas = canvas / screen;
    slot->SetAnchoredPosition(pixelOffset * toCanvas);
    slot->SetSizeDelta(pixelSize * toCanvas);
    slot->GetSceneObject()->SetActive(true);
}

} // namespace

void UITutorialHighlightOverlay::Describe(Fields& fields) {
    fields.Optional("highlightSize", highlightSize);
    fields("image", image);
    fields.Optional("highlightButtons", highlightButtons);
}

void UITutorialHighlightOverlay::Init(float canvasSizeX, float canvasSizeY) {
    canvasSize = {canvasSizeX, canvasSizeY};
    if (std::exchange(isInitialized, true))
        return;
    for (const Ref<GameButton>& button : highlightButtons)
        if (button)
            button->ButtonClicked.Add(this, &UITutorialHighlightOverlay::OnHighlightButtonClicked);
}

void UITutorialHighlightOverlay::Dispose() {
    for (const Ref<GameButton>& button : highlightButtons)
        if (button)
            button->ButtonClicked.Remove(this);
    isInitialized = false;
    material = {};
}

void UITutorialHighlightOverlay::SetHighlight(const std::vector<Vector3>& highlightTargetTransforms, bool isWorldObject,
                                              std::optional<Vector2> requestedSize, bool isShowHighlightButton) {
    const Vector2 size = requestedSize.value_or(highlightSize);
    const Vector2 screen = Service<Screen>().Size();
    SetScreenSize(material, screen);
    shown = 0;
    for (int index = 0; index < MAX_HIGHLIGHT_SLOT; ++index) {
        RectTransform* slot = Slot(image, index);
        if (index >= static_cast<int>(highlightTargetTransforms.size())) {
            material.SetVector(fmt::format("_Size{}", index + 1), {});
            if (slot)
                slot->GetSceneObject()->SetActive(false);
            continue;
        }
        // One factor for both axes, so that a circle keeps its shape on any screen.
        const float scale = screen.y / canvasSize.y;
        const Vector2 pixelSize = size * scale;
        const Vector3& target = highlightTargetTransforms[index];
        const Vector2 offset = isWorldObject ? Vector2(target.x - static_cast<float>(static_cast<int>(screen.x) / 2),
                                                       target.y - static_cast<float>(static_cast<int>(screen.y) / 2))
                                             : Vector2(target.x, target.y) * screen / canvasSize;
        SetSlot(material, index, pixelSize, offset);
        PlaceSlot(slot, pixelSize, offset, screen, canvasSize);
        shown = index + 1;
        if (index < static_cast<int>(highlightButtons.size()) && highlightButtons[index]) {
            GameButton& button = *highlightButtons[index];
            button.GetSceneObject()->SetActive(isShowHighlightButton);
            // The button stands on its opening's centre, at half the opening's size.
            auto* rect = static_cast<RectTransform*>(button.GetTransform());
            const Vector2 toCanvas = canvasSize / screen;
            rect->SetAnchoredPosition(slot ? Vector2() : offset * toCanvas);
            rect->SetSizeDelta(pixelSize * CONVERT_TO_CIRCLE_SCALE * toCanvas);
        }
    }
}

std::vector<Ref<SceneObject>> UITutorialHighlightOverlay::ShownSlots() const {
    return ActiveSlots(image, shown);
}

void UITutorialHighlightOverlay::OnHighlightButtonClicked() {
    if (EventHighlightButtonClicked.HasListeners())
        EventHighlightButtonClicked();
}

void UITutorialSquareHighlightOverlay::Describe(Fields& fields) {
    fields.Optional("highlightSize", highlightSize);
    fields("image", image);
}

void UITutorialSquareHighlightOverlay::Init(float canvasSizeX, float canvasSizeY) {
    canvasSize = {canvasSizeX, canvasSizeY};
}

void UITutorialSquareHighlightOverlay::Dispose() {
    material = {};
}

void UITutorialSquareHighlightOverlay::SetHighlight(const std::vector<Vector3>& targetPosition,
                                                    std::optional<Vector2> requestedSize) {
    const Vector2 size = requestedSize.value_or(highlightSize);
    const Vector2 screen = Service<Screen>().Size();
    SetScreenSize(material, screen);
    shown = 0;
    for (int index = 0; index < MAX_HIGHLIGHT_SLOT; ++index) {
        RectTransform* slot = Slot(image, index);
        if (index >= static_cast<int>(targetPosition.size())) {
            material.SetVector(fmt::format("_Size{}", index + 1), {});
            if (slot)
                slot->GetSceneObject()->SetActive(false);
            continue;
        }
        // Each axis by its own ratio: a frame stretches with the screen.
        const Vector2 ratio = screen / canvasSize;
        const Vector2 pixelSize = size * ratio;
        const Vector2 offset = Vector2(targetPosition[index].x, targetPosition[index].y) * ratio;
        SetSlot(material, index, pixelSize, offset);
        PlaceSlot(slot, pixelSize, offset, screen, canvasSize);
        shown = index + 1;
    }
}

std::vector<Ref<SceneObject>> UITutorialSquareHighlightOverlay::ShownSlots() const {
    return ActiveSlots(image, shown);
}

} // namespace pellinor
