/*
 * Runs two small overlays of the recruitment scene: a skip button whose press is passed on as an
 * event, and a signing area that measures a drag. Both subscribe in Init and unsubscribe in
 * Dispose. A signature goes through a start, moves that add to a shared distance, and an end that
 * compares the distance with the minimum and clears it.
 */
#include "game/recruitment/widgets/ui_recruitment_result_animation.h"

#include "game/ui/widgets/game_button.h"

namespace pellinor {

REGISTER_COMPONENT(UIRecruitmentResultAnimation);
REGISTER_COMPONENT(UIDrawSignature);

// ---- UIRecruitmentResultAnimation

void UIRecruitmentResultAnimation::Describe(Fields& fields) {
    fields.Optional("skipButton", skipButton);
}

void UIRecruitmentResultAnimation::Init() {
    if (skipButton)
        skipButton->ButtonClicked.Add(this, &UIRecruitmentResultAnimation::OnSkipClicked);
}

void UIRecruitmentResultAnimation::Dispose() {
    if (skipButton)
        skipButton->ButtonClicked.Remove(this);
}

void UIRecruitmentResultAnimation::Display() {
    GetSceneObject()->SetActive(true);
    if (skipButton)
        skipButton->SetActive(true);
}

void UIRecruitmentResultAnimation::Hide() {
    if (skipButton)
        skipButton->SetActive(true);
    GetSceneObject()->SetActive(false);
}

// ---- UIDrawSignature

void UIDrawSignature::Describe(Fields& fields) {
    fields("dragArea", dragArea);
    fields.Optional("referenceCamera", referenceCamera);
    fields.Optional("isCountInsideOnly", isCountInsideOnly);
    fields("minimumDistance", minimumDistance);
    fields("trail", trail);
}

void UIDrawSignature::Init() {
    // The casts give null for a transform that is not a RectTransform: without the area's rect no
    // position counts as inside, and without the trail's the trail stays put while the distance
    // still grows.
    dragAreaRect = dynamic_cast<RectTransform*>(dragArea->GetTransform());
    trailRect = dynamic_cast<RectTransform*>(trail->GetTransform());
    dragArea->Initialize();
    dragArea->SetReferenceCamera(referenceCamera.Get());
    dragArea->EventDragStarted.Add(this, &UIDrawSignature::OnDragStarted);
    dragArea->EventDragging.Add(this, &UIDrawSignature::OnDragging);
    dragArea->EventDragEnded.Add(this, &UIDrawSignature::OnDragEnded);
}

void UIDrawSignature::Dispose() {
    if (dragArea) {
        dragArea->EventDragStarted.Remove(this);
        dragArea->EventDragging.Remove(this);
        dragArea->EventDragEnded.Remove(this);
        dragArea->Dispose();
    }
    distance = 0;
    dragAreaRect = nullptr;
    trailRect = nullptr;
}

void UIDrawSignature::SetReferenceCamera(Camera* camera) {
    // Kept as well as forwarded, so that a camera set before Init reaches the drag area there.
    referenceCamera = camera;
    if (dragArea)
        dragArea->SetReferenceCamera(camera);
}

void UIDrawSignature::OnDragStarted(Vector3 start) {
    distance = 0;
    trail->SetActive(true);
    EventSignStarted({start.x, start.y});
}

bool UIDrawSignature::IsInsideArea(Vector2 position) const {
    return dragAreaRect && dragAreaRect->GetRect().Contains(position);
}

void UIDrawSignature::OnDragging(const UIDragEventTriggerParams& params) {
    const Vector2 position{params.CurrentPosition.x, params.CurrentPosition.y};
    // A move outside is reported with the distance unchanged, so a drag may leave and come back:
    // 60 inside, 50 outside and 40 inside make 100.
    if (isCountInsideOnly && !IsInsideArea(position)) {
        EventSigning(position, distance, false);
        return;
    }
    distance += params.DeltaDistance;
    if (trailRect)
        trailRect->SetAnchoredPosition(position);
    EventSigning(position, distance, true);
}

void UIDrawSignature::OnDragEnded() {
    // Judged before the reset, and the minimum itself is enough; listeners of the end event
    // already read a Distance of 0.
    const bool isLongEnough = distance >= minimumDistance;
    distance = 0;
    trail->SetActive(false);
    EventSignEnded(isLongEnough);
}

} // namespace pellinor
