/*
 * Loads two canvases as one page set, keeps a reference to each and forwards requests to them
 * after a null check. Init has to run before LoadUICadetCanvases, which ends at once without a
 * page loader. The loader's callbacks store the canvases and hide them, so they stay out of sight
 * until a Show method is called. Commands to a missing canvas are logged and dropped, while
 * getters quietly return null. Dispose unloads the set and forgets the loader, so a new Init must
 * come before another load.
 */
#include "game/cadet/visualizers/cadet_canvas_visualizer.h"

#include "game/cadet/widgets/ui_cadet_canvases.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {
namespace {

// Returns void so that a void method can log and leave in one statement, as ShowOverlayUI does.
void LogNull(std::string_view message) {
    DebugLogHelper::LogError(message, LogChannel::StagingAndDevelopment);
}

} // namespace

void CadetCanvasVisualizer::Init() {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
}

// The callback is taken by value so that it lives in the coroutine across the waits below.
Routine CadetCanvasVisualizer::LoadUICadetCanvases(Callback<> onLoadCompleted) {
    // Without a loader the routine ends with neither a log nor a callback, so a caller must not
    // count on being called back.
    if (!uiPageLoader)
        co_return;
    // Both pages are requested together, each with its own handler. The handlers fill the canvas
    // members that the check below reads.
    co_await pages.Load(*uiPageLoader,
                        {{UIPageEnum::CadetOverlayCanvas, Bind(this, &CadetCanvasVisualizer::OnOverlayCanvasLoaded)},
                         {UIPageEnum::CadetCameraCanvas, Bind(this, &CadetCanvasVisualizer::OnCameraCanvasLoaded)}});
    // The loader hands a page over in the frame after it reports the load done.
    co_await NextFrame();
    // Only the overlay decides whether the load succeeded. If the camera canvas alone is missing,
    // the callback still runs and the camera methods report the gap when used.
    if (!uiCadetOverlayCanvas) {
        LogNull("LoadUICadetCanvases: Loading process is completed but the result is null");
        co_return;
    }
    if (onLoadCompleted)
        onLoadCompleted();
}

void CadetCanvasVisualizer::ShowOverlayUI() {
    if (!uiCadetOverlayCanvas)
        return LogNull("ShowOverlayUI: uiCadetOverlayCanvas is null");
    uiCadetOverlayCanvas->Show();
}

void CadetCanvasVisualizer::HideOverlayUI() {
    if (!uiCadetOverlayCanvas)
        return LogNull("HideOverlayUI: uiCadetOverlayCanvas is null");
    uiCadetOverlayCanvas->Hide();
}

// Shared guard of the camera commands. The caller passes its own name, so
// HasCameraCanvas("ToBondDetail") logs "ToBondDetail: uiCadetCameraCanvas is null" and the forward
// is skipped.
bool CadetCanvasVisualizer::HasCameraCanvas(std::string_view operation) const {
    if (uiCadetCameraCanvas)
        return true;
    LogNull(fmt::format("{}: uiCadetCameraCanvas is null", operation));
    return false;
}

void CadetCanvasVisualizer::ShowCameraUI() {
    if (HasCameraCanvas("ShowCameraUI"))
        uiCadetCameraCanvas->Show();
}

void CadetCanvasVisualizer::HideCameraUI() {
    if (HasCameraCanvas("HideCameraUI"))
        uiCadetCameraCanvas->Hide();
}

void CadetCanvasVisualizer::ToSkillUpgrade() {
    if (HasCameraCanvas("ToSkillUpgrade"))
        uiCadetCameraCanvas->ToSkillUpgrade();
}

void CadetCanvasVisualizer::ExitSkillUpgrade() {
    if (HasCameraCanvas("ExitSkillUpgrade"))
        uiCadetCameraCanvas->ExitSkillUpgrade();
}

// The canvas calls this step ToGearUpgrade; the longer name exists only on this side, and the exit
// below is mapped the same way.
void CadetCanvasVisualizer::ToAnimaGearUpgrade() {
    if (HasCameraCanvas("ToAnimaGearUpgrade"))
        uiCadetCameraCanvas->ToGearUpgrade();
}

void CadetCanvasVisualizer::ExitAnimaGearUpgrade() {
    if (HasCameraCanvas("ExitAnimaGearUpgrade"))
        uiCadetCameraCanvas->ExitGearUpgrade();
}

void CadetCanvasVisualizer::ToBondDetail() {
    if (HasCameraCanvas("ToBondDetail"))
        uiCadetCameraCanvas->ToBondDetail();
}

void CadetCanvasVisualizer::ExitBondDetail() {
    if (HasCameraCanvas("ExitBondDetail"))
        uiCadetCameraCanvas->ExitBondDetail();
}

// A missing canvas gives null without a log, so the caller has to test the result. The other
// getters follow the same rule.
Ref<Camera> CadetCanvasVisualizer::GetCamera() const {
    return uiCadetCameraCanvas ? uiCadetCameraCanvas->GetCamera() : nullptr;
}

void CadetCanvasVisualizer::SetReferenceCamera(Camera* camera) {
    if (HasCameraCanvas("SetReferenceCamera"))
        uiCadetCameraCanvas->SetReferenceCamera(camera);
}

// The index is passed on unchecked; this layer knows nothing of how many members there are.
void CadetCanvasVisualizer::SetBgMemberCharacter(int index, Transform* character) {
    if (HasCameraCanvas("SetBgMemberCharacter"))
        uiCadetCameraCanvas->SetBgMemberCharacter(index, character);
}

// CadetMenuVisualizer sets this and the three switches below in one go on a tab change, so a
// missing camera canvas gives four log lines for each change.
void CadetCanvasVisualizer::SetActiveBgMember(bool isActive) {
    if (HasCameraCanvas("SetActiveBgMember"))
        uiCadetCameraCanvas->SetActiveBgMember(isActive);
}

void CadetCanvasVisualizer::SetActiveBgMemberWeapon(bool isActive) {
    if (HasCameraCanvas("SetActiveBgMemberWeapon"))
        uiCadetCameraCanvas->SetActiveBgMemberWeapon(isActive);
}

void CadetCanvasVisualizer::SetActiveBgMemberFloor(bool isActive) {
    if (HasCameraCanvas("SetActiveBgMemberFloor"))
        uiCadetCameraCanvas->SetActiveBgMemberFloor(isActive);
}

void CadetCanvasVisualizer::SetActiveBgMemberCharacter(bool isActive) {
    if (HasCameraCanvas("SetActiveBgMemberCharacter"))
        uiCadetCameraCanvas->SetActiveBgMemberCharacter(isActive);
}

Ref<GIRotatableModelContainer> CadetCanvasVisualizer::AnimaGearContainer() const {
    return uiCadetCameraCanvas ? uiCadetCameraCanvas->AnimaGearContainer() : nullptr;
}

Ref<GIBondCharacterModelContainer> CadetCanvasVisualizer::BondCharacterContainer() const {
    return uiCadetCameraCanvas ? uiCadetCameraCanvas->BondCharacterContainer() : nullptr;
}

Ref<ParticleSystem> CadetCanvasVisualizer::EnhanceWeaponVFX() const {
    return uiCadetCameraCanvas ? uiCadetCameraCanvas->EnhanceWeaponVFX() : nullptr;
}

// The cast gives null for an empty page or one of another type. The member then stays null and
// LoadUICadetCanvases reports it.
void CadetCanvasVisualizer::OnOverlayCanvasLoaded(Ref<BaseUIPage> page) {
    uiCadetOverlayCanvas = dynamic_cast<UICadetOverlayCanvas*>(page.Get());
    if (uiCadetOverlayCanvas)
        HideOverlayUI();
}

// Hidden on arrival, like the overlay, so that loading alone puts nothing on screen.
void CadetCanvasVisualizer::OnCameraCanvasLoaded(Ref<BaseUIPage> page) {
    uiCadetCameraCanvas = dynamic_cast<UICadetCameraCanvas*>(page.Get());
    if (uiCadetCameraCanvas)
        HideCameraUI();
}

Ref<Light> CadetCanvasVisualizer::CadetLight() const {
    return uiCadetCameraCanvas ? uiCadetCameraCanvas->CadetLight() : nullptr;
}

// The loader reference is dropped last because it decides whether there is anything to unload. A
// second call finds it null and skips the unload.
void CadetCanvasVisualizer::Dispose() {
    if (uiPageLoader)
        pages.Unload();
    pages = {};
    uiCadetOverlayCanvas = nullptr;
    uiCadetCameraCanvas = nullptr;
    uiPageLoader = nullptr;
}

} // namespace pellinor
