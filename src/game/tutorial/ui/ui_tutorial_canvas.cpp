#include "game/tutorial/ui/ui_tutorial_canvas.h"

#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/tutorial_helper.h"

#include <cmath>

namespace pellinor {

REGISTER_COMPONENT(UITutorialCanvas);

void UITutorialCanvas::SetBlackOverlayBlocksTouches(bool isBlocking) {
    if (const Ref<Graphic> layer = blackOverlay->GetComponent<Graphic>())
        layer->SetRaycastTarget(isBlocking);
}

void UITutorialCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("blackOverlay", blackOverlay);
    fields.Optional("highlightContainer", highlightContainer);
    fields.Optional("squareHighlightContainer", squareHighlightContainer);
    fields.Optional("highlightSize", highlightSize);
    fields.Optional("squareHighlightSize", squareHighlightSize);
}

void UITutorialCanvas::Init() {
    HideBlackOverlay();
    HideHighlight(false);
    HideHighlight(true);
}

void UITutorialCanvas::Dispose() {
    HideBlackOverlay();
    HideHighlight(false);
    HideHighlight(true);
}

// The first child of a container is the opening that each position copies. Past the fourth position nothing shows.
void UITutorialCanvas::ShowHighlight(const HighlightInfoModel& model, bool isSquare) {
    HideHighlight(isSquare);
    const Ref<SceneObject>& container = isSquare ? squareHighlightContainer : highlightContainer;
    if (!container)
        return;
    std::vector<Ref<SceneObject>>& spots = isSquare ? squareHighlightSpots : highlightSpots;
    Transform* spotTemplate = container->GetTransform()->GetChild(0);
    const Vector2 canvasSize = GetCanvasRectTransform()->Size();
    const Vector2 screen = Service<Screen>().Size();
    const Vector2 size = model.HighlightSize().value_or(isSquare ? squareHighlightSize : highlightSize);
    const std::vector<Vector3> targets = model.HighlightTargetsPosition().value_or(std::vector<Vector3>{});
    for (size_t slot = 0; slot < targets.size() && slot < MAX_HIGHLIGHT_SLOT; ++slot) {
        Vector2 offset(targets[slot].x, targets[slot].y);
        if (model.IsWorldObject() && !isSquare) {
            const Vector2 pixels = offset - Vector2(std::floor(screen.x / 2), std::floor(screen.y / 2));
            offset = pixels * canvasSize / screen;
        }
        const Ref<SceneObject> spot = Instantiate(spotTemplate->GetSceneObject(), container->GetTransform());
        auto* rect = static_cast<RectTransform*>(spot->GetTransform());
        rect->SetAnchoredPosition(offset);
        rect->SetSizeDelta(size);
        if (const Ref<GameButton> button = spot->GetComponentInChildren<GameButton>(true)) {
            button->GetSceneObject()->SetActive(!isSquare && model.IsShowHighlightButton());
            button->ButtonClicked.Add(this, &UITutorialCanvas::OnHighlightButtonClicked);
        }
        spot->SetActive(true);
        spots.push_back(spot);
    }
    if (isSquare) {
        framedRects = model.FramedRects();
        framedAt = resizedTo = screen;
    }
    container->SetActive(true);
}

void UITutorialCanvas::OnLateUpdate() {
    if (framedRects.empty() || squareHighlightSpots.empty())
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

void UITutorialCanvas::FrameAgain() {
    const Vector3 scale = GetScale();
    for (size_t slot = 0; slot < squareHighlightSpots.size() && slot < framedRects.size(); ++slot) {
        const Ref<const RectTransform>& framed = framedRects[slot];
        if (!framed || !squareHighlightSpots[slot])
            continue;
        const Vector3 center = TutorialHelper::ConvertToSquareHighlightPosition(framed.Get(), {scale.x, scale.y});
        auto* rect = static_cast<RectTransform*>(squareHighlightSpots[slot]->GetTransform());
        rect->SetAnchoredPosition({center.x, center.y});
        rect->SetSizeDelta(TutorialHelper::ConvertToSquareHighlightSize(*framed));
    }
}

void UITutorialCanvas::HideHighlight(bool isSquare) {
    if (isSquare)
        framedRects.clear();
    std::vector<Ref<SceneObject>>& spots = isSquare ? squareHighlightSpots : highlightSpots;
    for (const Ref<SceneObject>& spot : spots)
        if (spot)
            Destroy(spot.Get());
    spots.clear();
    if (const Ref<SceneObject>& container = isSquare ? squareHighlightContainer : highlightContainer)
        container->SetActive(false);
}

void UITutorialCanvas::OnHighlightButtonClicked() {
    if (EventHighlightButtonClicked.HasListeners())
        EventHighlightButtonClicked();
}

int UITutorialCanvas::ShownHighlightCount(bool isSquare) const {
    return static_cast<int>((isSquare ? squareHighlightSpots : highlightSpots).size());
}

} // namespace pellinor
