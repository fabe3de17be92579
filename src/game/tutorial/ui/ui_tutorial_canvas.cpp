/*
 * Runs the canvas that tutorials draw on: a dark layer over the screen, two kinds of highlight
 * openings, and a list of what the player can press. ShowHighlight sizes the chosen overlay to the
 * canvas and places its openings. For square openings it also remembers the framed rectangles, and
 * OnLateUpdate uses them to place the openings again after the screen changes size. Both overlays
 * are optional, and without one its requests do nothing.
 */
#include "game/tutorial/ui/ui_tutorial_canvas.h"

#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_component.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_dialog_visualizer.h"
#include "game/tutorial/ui/ui_tutorial_highlight_overlay.h"

#include <cmath>

namespace pellinor {

REGISTER_COMPONENT(UITutorialCanvas);

void UITutorialCanvas::SetBlackOverlayBlocksTouches(bool isBlocking) {
    // Touch blocking is separate from the shade: a layer without a Graphic is left as it is.
    if (const Ref<Graphic> layer = blackOverlay->GetComponent<Graphic>())
        layer->SetRaycastTarget(isBlocking);
}

void UITutorialCanvas::SetBlackOverlayShaded(bool isShaded) {
    const Ref<Graphic> layer = blackOverlay->GetComponent<Graphic>();
    if (!layer)
        return;
    // The layer's own alpha is stored on the first call, before it can be overwritten with 0. A
    // layer that starts at 0.6 goes to 0 when unshaded and back to 0.6 when shaded. Only the alpha
    // changes, so the object stays active and its raycast setting stands.
    if (!shadeAlpha)
        shadeAlpha = layer->GetColor().a;
    layer->SetAlpha(isShaded ? *shadeAlpha : 0);
}

void UITutorialCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("blackOverlay", blackOverlay);
    fields.Optional("highlightContainer", highlightOverlay);
    fields.Optional("squareHighlightContainer", squareHighlightOverlay);
}

void UITutorialCanvas::Init() {
    HideBlackOverlay();
    const Vector2 canvasSize = GetCanvasRectTransform()->Size();
    if (highlightOverlay) {
        highlightOverlay->Init(canvasSize.x, canvasSize.y);
        highlightOverlay->EventHighlightButtonClicked.Add(this, &UITutorialCanvas::OnHighlightButtonClicked);
    }
    if (squareHighlightOverlay)
        squareHighlightOverlay->Init(canvasSize.x, canvasSize.y);
    HideHighlight(false);
    HideHighlight(true);
}

void UITutorialCanvas::Dispose() {
    // Gives the layer its stored alpha back, so that an unshaded state doesn't outlast this use of
    // the canvas.
    SetBlackOverlayShaded(true);
    HideBlackOverlay();
    // The overlays are emptied while they are still initialized; their own Dispose follows.
    HideHighlight(false);
    HideHighlight(true);
    if (highlightOverlay) {
        highlightOverlay->EventHighlightButtonClicked.Remove(this);
        highlightOverlay->Dispose();
    }
    if (squareHighlightOverlay)
        squareHighlightOverlay->Dispose();
}

// The canvas is laid out for the screen's shape, so each request measures it again before the openings are placed.
void UITutorialCanvas::ShowHighlight(const HighlightInfoModel& model, bool isSquare) {
    const Vector2 canvasSize = GetCanvasRectTransform()->Size();
    // A model without positions counts as one with no openings.
    const std::vector<Vector3> targets = model.HighlightTargetsPosition().value_or(std::vector<Vector3>{});
    if (isSquare) {
        if (!squareHighlightOverlay)
            return;
        squareHighlightOverlay->Init(canvasSize.x, canvasSize.y);
        squareHighlightOverlay->SetHighlight(targets, model.HighlightSize());
        framedRects = model.FramedRects();
        // Both sizes start at the current one, so OnLateUpdate does nothing until the screen
        // differs from it.
        framedAt = resizedTo = Service<Screen>().Size();
        squareHighlightOverlay->GetSceneObject()->SetActive(true);
        return;
    }
    if (!highlightOverlay)
        return;
    highlightOverlay->Init(canvasSize.x, canvasSize.y);
    highlightOverlay->SetHighlight(targets, model.IsWorldObject(), model.HighlightSize(),
                                   model.IsShowHighlightButton());
    highlightOverlay->GetSceneObject()->SetActive(true);
}

// Going from 1920x1080 to 1280x720, the first call only notes the new size in resizedTo; the next
// one finds it unchanged, stores it in framedAt and places the openings again. A drag that brings
// a new size on each frame keeps waiting.
void UITutorialCanvas::OnLateUpdate() {
    if (framedRects.empty() || ShownHighlightCount(true) == 0)
        return;
    const Vector2 size = Service<Screen>().Size();
    if (size == framedAt)
        return;
    // The framed page is laid out for the new size after this hook, so its rectangles have moved only on the next
    // frame.
    if (size != resizedTo) {
        resizedTo = size;
        return;
    }
    framedAt = size;
    FrameAgain();
}

// Uses squareHighlightOverlay unchecked: OnLateUpdate gets here only when square openings are
// shown, which means that the overlay exists.
void UITutorialCanvas::FrameAgain() {
    const Vector3 scale = GetScale();
    std::vector<Vector3> centres;
    std::optional<Vector2> size;
    for (const Ref<const RectTransform>& framed : framedRects) {
        // If one framed rectangle is gone, the openings stay as they were rather than being placed
        // for only some of them.
        if (!framed)
            return;
        centres.push_back(TutorialHelper::ConvertToSquareHighlightPosition(framed.Get(), {scale.x, scale.y}));
        // One size serves all the openings, and it is that of the last rectangle.
        size = TutorialHelper::ConvertToSquareHighlightSize(*framed);
    }
    const Vector2 canvasSize = GetCanvasRectTransform()->Size();
    squareHighlightOverlay->Init(canvasSize.x, canvasSize.y);
    squareHighlightOverlay->SetHighlight(centres, size);
}

void UITutorialCanvas::HideHighlight(bool isSquare) {
    if (isSquare) {
        // Forgetting the rectangles stops OnLateUpdate from following them, and this happens even
        // without an overlay.
        framedRects.clear();
        if (squareHighlightOverlay) {
            squareHighlightOverlay->SetHighlight({}, std::nullopt);
            squareHighlightOverlay->GetSceneObject()->SetActive(false);
        }
    } else if (highlightOverlay) {
        highlightOverlay->SetHighlight({}, false, std::nullopt, false);
        highlightOverlay->GetSceneObject()->SetActive(false);
    }
}

void UITutorialCanvas::OnHighlightButtonClicked() {
    if (EventHighlightButtonClicked.HasListeners())
        EventHighlightButtonClicked();
}

int UITutorialCanvas::ShownHighlightCount(bool isSquare) const {
    if (isSquare)
        return squareHighlightOverlay ? squareHighlightOverlay->ShownCount() : 0;
    return highlightOverlay ? highlightOverlay->ShownCount() : 0;
}

namespace {

/// Whether the object shows, supposing that its parent does: active, and not faded out by a group.
bool IsShownSelf(const SceneObject& object) {
    constexpr float FAINTEST = 0.01f;
    const Ref<CanvasGroup> group = object.GetComponent<CanvasGroup>();
    // A group counts only while it is enabled: at alpha 0.005 it hides the object, at 0.01 it
    // doesn't.
    return object.IsActiveSelf() && !(group && group->IsEnabled() && group->Alpha() < FAINTEST);
}

// Walks the tree from the top down and skips a hidden object or a dialog panel with everything
// below it. Once a pressable is found its children are not searched, so a button is listed once
// and not again for its parts.
void CollectPressables(SceneObject& object, Vector2 screen, std::vector<Ref<SceneObject>>& found) {
    if (!IsShownSelf(object) || object.GetComponent<UITutorialDialogPanel>())
        return;
    if (const RectTransform* rect = RectTransform::Of(&object); rect && object.GetComponent<IPointerHandler>()) {
        const Rect area = rect->ScreenRect();
        // An area that fills the screen to within a pixel is a backdrop, not a button. On
        // 1920x1080, a 1920x200 strip is listed, while a 1919.5x1080 area isn't and its children
        // are searched instead, as they are for an empty area.
        if (area.width > 0 && area.height > 0 && (area.width < screen.x - 1 || area.height < screen.y - 1)) {
            found.emplace_back(&object);
            return;
        }
    }
    for (const Transform* child : object.GetTransform()->Children())
        CollectPressables(*child->GetSceneObject(), screen, found);
}

} // namespace

std::vector<Ref<SceneObject>> UITutorialCanvas::ShownPressables() const {
    std::vector<Ref<SceneObject>> found;
    // IsShownSelf looks at one object alone, so the canvas's own ancestors are covered by this
    // check.
    if (!GetSceneObject() || !GetSceneObject()->IsActiveInHierarchy())
        return found;
    const Vector2 screen = Service<Screen>().Size();
    for (const Transform* child : GetTransform()->Children()) {
        SceneObject& part = *child->GetSceneObject();
        // The shade and both overlays are left out of the walk; the openings of highlightOverlay
        // are added below from its own list, and the square ones come from ShownSquareHighlights.
        if (&part == blackOverlay.Get() || (highlightOverlay && &part == highlightOverlay->GetSceneObject()) ||
            (squareHighlightOverlay && &part == squareHighlightOverlay->GetSceneObject()))
            continue;
        CollectPressables(part, screen, found);
    }
    if (highlightOverlay && highlightOverlay->GetSceneObject()->IsActiveSelf())
        for (const Ref<SceneObject>& opening : highlightOverlay->ShownSlots())
            found.push_back(opening);
    return found;
}

std::vector<Ref<SceneObject>> UITutorialCanvas::ShownSquareHighlights() const {
    return squareHighlightOverlay ? squareHighlightOverlay->ShownSlots() : std::vector<Ref<SceneObject>>{};
}

} // namespace pellinor
