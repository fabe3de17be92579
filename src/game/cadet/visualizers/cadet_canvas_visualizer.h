#pragma once

#include "engine/core/guid.h"
#include "game/foundation/prelude.h"
#include "game/ui/pages/ui_page_set.h"

namespace engine {
class Camera;
class Light;
class ParticleSystem;
} // namespace engine

namespace pellinor {

class GIBondCharacterModelContainer;
class GIRotatableModelContainer;
class UICadetCameraCanvas;
class UICadetOverlayCanvas;
class UIPageLoader;

/// Loads, shows, hides and releases the character screen's two canvases; the rest of the screen reaches them only
/// through it.
class CadetCanvasVisualizer : public Object {
public:
    void Init();
    /// Calls back once both canvases are there; never without the overlay canvas.
    Routine LoadUICadetCanvases(Callback<> onLoadCompleted);
    void ShowOverlayUI();
    void HideOverlayUI();
    void ShowCameraUI();
    void HideCameraUI();
    void ToSkillUpgrade();
    void ExitSkillUpgrade();
    void ToAnimaGearUpgrade();
    void ExitAnimaGearUpgrade();
    void ToBondDetail();
    void ExitBondDetail();
    Ref<Camera> GetCamera() const;
    void SetReferenceCamera(Camera* camera);
    void SetBgMemberCharacter(int index, Transform* character);
    void SetActiveBgMember(bool isActive);
    void SetActiveBgMemberWeapon(bool isActive);
    void SetActiveBgMemberFloor(bool isActive);
    void SetActiveBgMemberCharacter(bool isActive);
    void Dispose();

    const Ref<UICadetOverlayCanvas>& GetUICadetOverlayCanvas() const { return uiCadetOverlayCanvas; }
    const Ref<UICadetCameraCanvas>& GetUICadetCameraCanvas() const { return uiCadetCameraCanvas; }
    Ref<GIRotatableModelContainer> AnimaGearContainer() const;
    Ref<GIBondCharacterModelContainer> BondCharacterContainer() const;
    Ref<ParticleSystem> EnhanceWeaponVFX() const;
    Ref<Light> CadetLight() const;

private:
    /// Logs the operation's "is null" line when the camera canvas is missing.
    bool HasCameraCanvas(std::string_view operation) const;
    void OnOverlayCanvasLoaded(Ref<BaseUIPage> page);
    void OnCameraCanvasLoaded(Ref<BaseUIPage> page);

    Ref<UIPageLoader> uiPageLoader;
    Ref<UICadetOverlayCanvas> uiCadetOverlayCanvas;
    Ref<UICadetCameraCanvas> uiCadetCameraCanvas;
    UIPageSet pages;
};

} // namespace pellinor
