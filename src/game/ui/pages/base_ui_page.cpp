/*
 * Gives UI pages, canvases and panels their shared plumbing: sorting order, render camera,
 * animator lookup and showing or hiding. Canvases take their camera from a shared controller or
 * helper and keep the one they have if none is found. Animated pages are driven by triggers and
 * can wait for the loading canvas before they appear, while panels play animator states by name. A
 * missing animator is logged and the animation skipped.
 */
#include "game/ui/pages/base_ui_page.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/ui/loading_screen.h"

namespace pellinor {
namespace {

constexpr Logger LOG;

} // namespace

REGISTER_COMPONENT(BaseUIPage);
REGISTER_COMPONENT(BaseUICanvas);
REGISTER_COMPONENT(BaseUIBGCanvas);
REGISTER_COMPONENT(BaseUIPageWithAnimation);
REGISTER_COMPONENT(BasePanel);

void BaseUICanvas::Describe(Fields& fields) {
    fields("canvas", canvas);
}

void BaseUICanvas::OnCreated() {
    // Taken at creation, so it holds the order the canvas was set up with, before
    // SetCanvasSortingOrder changes it.
    defaultSortingOrder = canvas->SortingOrder();
}

void BaseUICanvas::OnStart() {
    if (const auto cameras = SharedContext::Get<CameraOverlayController>())
        SetRenderCamera(cameras->GetCamera(GetOverlayCameraType()));
}

RectTransform* BaseUICanvas::GetCanvasRectTransform() const {
    return RectTransform::Of(this);
}

Ref<Camera> BaseUICanvas::GetCamera() const {
    return canvas->RenderCamera();
}

Vector2 BaseUICanvas::GetReferenceResolution() const {
    return canvas->GetComponent<CanvasScaler>()->ReferenceResolution();
}

void BaseUICanvas::SetRenderCamera(Camera* camera) {
    canvas->SetRenderCamera(camera);
}

void BaseUICanvas::SetCanvasSortingOrder(int targetSortingOrder) {
    canvas->SetSortingOrder(targetSortingOrder);
}

void BaseUIBGCanvas::Init() {
    // The canvas comes from this same object, and must be found before the camera is assigned to
    // it.
    canvas = GetComponent<Canvas>();
    SetupCanvasCamera();
}

void BaseUIBGCanvas::SetupCanvasCamera() {
    if (const Ref<Camera> camera = CameraHelper::TryGetOverlayCamera(OverlayCameraType::UI))
        canvas->SetRenderCamera(camera);
}

void BaseUIPageWithAnimation::Describe(Fields& fields) {
    // Optional, because GetAnimator falls back to an Animator on the page's own object when the
    // field is unset.
    fields.Optional("pageAnimator", animator);
}

Ref<Animator> BaseUIPageWithAnimation::GetAnimator() const {
    return animator ? animator : GetComponent<Animator>();
}

// The page is enabled first and its show trigger held back until the loading canvas reports ready.
// With no loading canvas, the trigger is set without waiting a frame.
Routine BaseUIPageWithAnimation::ShowWhenReady() {
    Enable();
    const Ref<ILoadingCanvas> loadingCanvas = SharedContext::Get<ILoadingCanvas>();
    while (loadingCanvas && !loadingCanvas->IsMenuPanelShowReadied())
        co_await NextFrame();
    SetAnimatorTrigger(ANIM_HASH_TRIGGER_SHOW);
}

void BaseUIPageWithAnimation::Hide() {
    // Ended first, so that a routine still waiting there cannot set a trigger after the hide
    // trigger.
    showRoutine.Stop();
    SetAnimatorTrigger(ANIM_HASH_TRIGGER_HIDE);
}

void BaseUIPageWithAnimation::SetAnimatorTrigger(std::string_view trigger) {
    if (const Ref<Animator> found = GetAnimator())
        ResetAndSetTrigger(found, trigger);
    else
        LOG.Error("{}| SetAnimatorTrigger: Animator is missing", ClassName());
}

void BasePanel::Describe(Fields& fields) {
    fields.Optional("panelAnimator", panelAnimator);
}

Ref<Animator> BasePanel::GetAnimator() const {
    return panelAnimator ? panelAnimator : GetComponent<Animator>();
}

// The caller supplies the error text, so the log can tell which request found no animator.
void BasePanel::PlayState(std::string_view state, std::string_view missingAnimatorError) {
    if (const Ref<Animator> animator = GetAnimator())
        animator->Play(state);
    else
        LOG.Error("{}", missingAnimatorError);
}

// Only activates the object and logs it; an animation has to be started separately through
// PlayState.
void BasePanel::Enable() {
    SetActive(true);
    LOG.Info("Enable panel <{}>.", GetSceneObject()->Name());
}

void BasePanel::Disable() {
    SetActive(false);
    LOG.Info("Disable panel <{}>.", GetSceneObject()->Name());
}

} // namespace pellinor
