#pragma once

#include "game/foundation/prelude.h"
#include "game/foundation/scene/camera_helper.h"

namespace engine {
class Animator;
class Canvas;
class RectTransform;
} // namespace engine

namespace pellinor {

/// The component on the root of a page: what the page loader delivers.
class BaseUIPage : public Component {
public:
    virtual void Show() { SetActive(true); }
    virtual void Hide() { SetActive(false); }
};

/// A page that is a canvas of its own, bound to an overlay camera.
class BaseUICanvas : public BaseUIPage {
public:
    void Describe(Fields& fields) override;

    virtual OverlayCameraType GetOverlayCameraType() const { return OverlayCameraType::UI; }
    const Ref<Canvas>& GetCanvas() const { return canvas; }
    RectTransform* GetCanvasRectTransform() const;
    Ref<Camera> GetCamera() const;
    Vector3 GetScale() const { return GetTransform()->LocalScale(); }
    Vector2 GetReferenceResolution() const;
    void SetRenderCamera(Camera* camera);
    int DefaultSortingOrder() const { return defaultSortingOrder; }
    void SetCanvasSortingOrder(int targetSortingOrder);
    void ResetCanvasSortOrder() { SetCanvasSortingOrder(defaultSortingOrder); }

protected:
    void OnCreated() override;
    void OnStart() override;

    Ref<Canvas> canvas;

private:
    int defaultSortingOrder = 0;
};

/// A page that is the ground of a menu.
class BaseUIBGCanvas : public BaseUIPage {
public:
    virtual void Init();
    virtual void Dispose() { canvas.Reset(); }
    virtual void SetupCanvasCamera();
    const Ref<Canvas>& GetCanvas() const { return canvas; }

private:
    Ref<Canvas> canvas;
};

/// A page that eases in once the loading transition lets it. Give it `animator="Page"`.
class BaseUIPageWithAnimation : public BaseUIPage {
public:
    static constexpr std::string_view ANIM_HASH_TRIGGER_SHOW = "Show";
    static constexpr std::string_view ANIM_HASH_TRIGGER_HIDE = "Hide";

    void Describe(Fields& fields) override;

    void Show() override { showRoutine.Restart(ShowWhenReady()); }
    /// Fades out, and leaves the object active.
    void Hide() override;
    void Enable() { SetActive(true); }
    void Disable() { SetActive(false); }

protected:
    /// The one that the template names, or else the page's own.
    Ref<Animator> GetAnimator() const;
    void SetAnimatorTrigger(std::string_view trigger);

private:
    Routine ShowWhenReady();

    Ref<Animator> animator;
    RoutineSlot showRoutine;
};

/// A part of a page that fades in and out. Give it `animator="Panel"`.
class BasePanel : public Component {
public:
    static constexpr std::string_view FADE_IN_ANIM_ID = "GenericUI - FadeIn";
    static constexpr std::string_view FADE_OUT_ANIM_ID = "GenericUI - FadeOut";

    void Describe(Fields& fields) override;

    virtual void Show() { PlayState(FADE_IN_ANIM_ID, "Panel Animator is null. Failed to show."); }
    virtual void Hide() { PlayState(FADE_OUT_ANIM_ID, "Panel Animator is null. Failed to hide."); }
    void Enable();
    void Disable();

protected:
    /// The one that the template names, or else the panel's own.
    Ref<Animator> GetAnimator() const;

private:
    void PlayState(std::string_view state, std::string_view missingAnimatorError);

    Ref<Animator> panelAnimator;
};

/// A full-screen background that a BaseUIBackgroundVisualizer swaps.
class BaseUIBackground : public Component {
public:
    virtual void InstantShow() = 0;
    virtual void InstantHide() = 0;
};

/// A reusable node that its owner fills and empties.
class BaseUIComponent : public Component {
public:
    virtual void Init() = 0;
    virtual void Dispose() = 0;
    virtual void Depopulate() = 0;
    virtual void Show() { SetActive(true); }
    virtual void Hide() { SetActive(false); }
};

} // namespace pellinor
