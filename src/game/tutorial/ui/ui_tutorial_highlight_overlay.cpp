/*
 * Turns a list of target positions and one size into three matching results: pixel figures for the
 * material, canvas figures for the slot panels, and a masked picture of the dark layer. Both
 * overlays take the same path in SetHighlight, which converts each target, places its slot and
 * draws the shade last from the slots just placed. They differ in scaling: the round one uses a
 * single factor and can carry buttons, while the square one scales each axis apart. Init has to
 * run before SetHighlight, because the canvas size it stores is a divisor in the scaling.
 */
#include "game/tutorial/ui/ui_tutorial_highlight_overlay.h"

#include "engine/core/service.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/widgets/game_button.h"

#include <fmt/format.h>

namespace pellinor {

REGISTER_COMPONENT(UITutorialHighlightOverlay);
REGISTER_COMPONENT(UITutorialSquareHighlightOverlay);

namespace {

/// The slot panels under the overlay's image, one for each opening.
RectTransform* Slot(const Ref<SceneObject>& image, int index) {
    // A page may hold fewer panels than there are openings, so callers must cope with a null slot.
    // The cast below relies on the panels being RectTransforms.
    if (!image || index >= image->GetTransform()->ChildCount())
        return nullptr;
    return static_cast<RectTransform*>(image->GetTransform()->GetChild(index));
}

std::vector<Ref<SceneObject>> ActiveSlots(const Ref<SceneObject>& image, int shown) {
    // Missing panels are left out, so the list can be shorter than `shown`; the order stays that
    // of the targets.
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
    // The material counts its openings from one: index 0 writes `_Size1` and `_Offset1`.
    material.SetVector(fmt::format("_Size{}", index + 1), {size.x, size.y, 0, 0});
    material.SetVector(fmt::format("_Offset{}", index + 1), {offset.x, offset.y, 0, 0});
}

/// Draws the overlay's dark layer over its whole rectangle in the shade's colour, cut open where each shown slot panel
/// stands, with the panel's own corners: a round slot gives a round opening. Openings that overlap open as one.
void ShadeAround(const Ref<SceneObject>& image, Color shade, int shown) {
    const Ref<engine::Image> layer = image ? image->GetComponent<engine::Image>() : nullptr;
    const RectTransform* area = image ? RectTransform::Of(image.Get()) : nullptr;
    if (!layer || !area)
        return;
    const Vector2 size = area->Size();
    // With no opening, a clear shade or an area without size there is nothing to draw, so the
    // sprite is taken off. The shade member starts as Color::CLEAR, so an overlay that is given no
    // shade ends here too.
    if (shown == 0 || shade.a <= 0 || size.x <= 0 || size.y <= 0)
        return layer->SetSprite(nullptr);
    std::string openings;
    for (int index = 0; index < shown; ++index) {
        const RectTransform* slot = Slot(image, index);
        if (!slot)
            continue;
        // The slot is anchored on the layer's centre, so its size is its size delta; the picture counts downwards from
        // its top left.
        const Vector2 extent = slot->SizeDelta();
        // The sign of y is turned for that reason. On a 1920 by 1080 layer, a 240 by 240 slot at
        // (100, 50) has its centre at (1060, 490), and its rectangle starts at (940, 370).
        const Vector2 centre = size / 2.0f + Vector2(slot->AnchoredPosition().x, -slot->AnchoredPosition().y);
        const Ref<engine::Image> look = slot->GetSceneObject()->GetComponent<engine::Image>();
        // One radius serves all four corners. It is held to half the shorter side, so a 240 by 240
        // slot gets at most 120, a full circle; a slot without an Image gets square corners.
        const float radius = std::min(look ? look->Box().radii.x : 0.0f, std::min(extent.x, extent.y) / 2);
        openings += fmt::format(R"svg(<rect x="{}" y="{}" width="{}" height="{}" rx="{}" fill="#000"/>)svg",
                                centre.x - extent.x / 2, centre.y - extent.y / 2, extent.x, extent.y, radius);
    }
    // White in the mask keeps the layer and black cuts it, so overlapping openings only paint
    // black over black. The template supplies the # itself, so the colour must come as bare
    // digits, and its alpha goes in apart as the fill opacity.
    const std::string svg = fmt::format(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)svg"
        R"svg(<defs><mask id="openings" maskUnits="userSpaceOnUse" x="0" y="0" width="{0}" height="{1}">)svg"
        R"svg(<rect width="{0}" height="{1}" fill="#fff"/>{2}</mask></defs>)svg"
        R"svg(<rect width="{0}" height="{1}" fill="#{3}" fill-opacity="{4}" mask="url(#openings)"/></svg>)svg",
        size.x, size.y, openings, shade.ToHtmlRGB(), shade.a);
    layer->SetScaling(engine::ImageScaling::Stretch);
    layer->SetSprite(MakeShared<engine::Sprite>("TutorialOpenings", svg));
}

/// Puts a slot panel where the material's opening is: its pixels back in canvas units.
void PlaceSlot(RectTransform* slot, Vector2 pixelSize, Vector2 pixelOffset, Vector2 screen, Vector2 canvas) {
    if (!slot)
        return;
    // Undoes the scaling to pixels, axis by axis. On a 2560 by 1440 screen with a 1920 by 1080
    // canvas the factor is 0.75, so 320 pixels become 240 units.
    const Vector2 toCanvas = canvas / screen;
    slot->SetAnchoredPosition(pixelOffset * toCanvas);
    slot->SetSizeDelta(pixelSize * toCanvas);
    slot->GetSceneObject()->SetActive(true);
}

} // namespace

void UITutorialHighlightOverlay::Describe(Fields& fields) {
    fields.Optional("highlightSize", highlightSize);
    fields("image", image);
    fields.Optional("shade", shade);
    fields.Optional("highlightButtons", highlightButtons);
}

void UITutorialHighlightOverlay::Init(float canvasSizeX, float canvasSizeY) {
    canvasSize = {canvasSizeX, canvasSizeY};
    // A later call may still change the canvas size, but this guard keeps it from adding the
    // button handlers again.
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
    // With the flag cleared, the next Init subscribes to the buttons again.
    isInitialized = false;
    material = {};
}

void UITutorialHighlightOverlay::SetHighlight(const std::vector<Vector3>& highlightTargetTransforms, bool isWorldObject,
                                              std::optional<Vector2> requestedSize, bool isShowHighlightButton) {
    const Vector2 size = requestedSize.value_or(highlightSize);
    const Vector2 screen = Service<Screen>().Size();
    SetScreenSize(material, screen);
    // Counted afresh on each call. Targets fill the slots from the front, so this ends as the
    // number of targets, at most four; further targets are ignored.
    shown = 0;
    for (int index = 0; index < MAX_HIGHLIGHT_SLOT; ++index) {
        RectTransform* slot = Slot(image, index);
        if (index >= static_cast<int>(highlightTargetTransforms.size())) {
            // Slots past the last target are closed here, so openings of an earlier call don't
            // stay. An empty target list closes all four.
            material.SetVector(fmt::format("_Size{}", index + 1), {});
            if (slot)
                slot->GetSceneObject()->SetActive(false);
            continue;
        }
        // One factor for both axes, so that a circle keeps its shape on any screen.
        const float scale = screen.y / canvasSize.y;
        const Vector2 pixelSize = size * scale;
        const Vector3& target = highlightTargetTransforms[index];
        // World objects already come in pixels, so only half the screen is taken off, in whole
        // pixels: at a width of 1281 the half is 640, and x 700 gives 60. Other targets are canvas
        // offsets and are scaled per axis. The z is not used.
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
            // With a slot panel the button's own offset is zero, since the slot already carries
            // the position; without one the button takes the opening's offset. An opening of 320
            // pixels at a factor of 0.75 gives a button of 120 units.
            const Vector2 toCanvas = canvasSize / screen;
            rect->SetAnchoredPosition(slot ? Vector2() : offset * toCanvas);
            rect->SetSizeDelta(pixelSize * CONVERT_TO_CIRCLE_SCALE * toCanvas);
        }
    }
    // Has to follow the loop, because it reads the position and size that each slot was just
    // given.
    ShadeAround(image, shade, shown);
}

std::vector<Ref<SceneObject>> UITutorialHighlightOverlay::ShownSlots() const {
    return ActiveSlots(image, shown);
}

// The event carries no index, so listeners learn that an opening was tapped but not which one.
void UITutorialHighlightOverlay::OnHighlightButtonClicked() {
    if (EventHighlightButtonClicked.HasListeners())
        EventHighlightButtonClicked();
}

void UITutorialSquareHighlightOverlay::Describe(Fields& fields) {
    fields.Optional("highlightSize", highlightSize);
    fields("image", image);
    fields.Optional("shade", shade);
}

void UITutorialSquareHighlightOverlay::Init(float canvasSizeX, float canvasSizeY) {
    canvasSize = {canvasSizeX, canvasSizeY};
}

void UITutorialSquareHighlightOverlay::Dispose() {
    material = {};
}

// Takes canvas offsets only. The pixel figures hold for the screen size read here, so after a
// resize the openings must be set again.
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
        // On a 2400 by 1080 screen with a 1920 by 1080 canvas the ratio is (1.25, 1), so a 240 by
        // 240 frame becomes 300 by 240 pixels.
        const Vector2 pixelSize = size * ratio;
        const Vector2 offset = Vector2(targetPosition[index].x, targetPosition[index].y) * ratio;
        SetSlot(material, index, pixelSize, offset);
        PlaceSlot(slot, pixelSize, offset, screen, canvasSize);
        shown = index + 1;
    }
    ShadeAround(image, shade, shown);
}

std::vector<Ref<SceneObject>> UITutorialSquareHighlightOverlay::ShownSlots() const {
    return ActiveSlots(image, shown);
}

} // namespace pellinor
