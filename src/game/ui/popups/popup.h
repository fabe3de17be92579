#pragma once

#include "game/services/assets/load_handle.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

/// A page that opens and closes with an animation and may sound as it opens. Give it `look="modal"`, or at least
/// `animator="Popup"`. It is unseen until it is shown.
class Popup : public BaseUIPage {
public:
    /// Seconds of real time.
    static constexpr float TIMEOUT_WAIT_HIDE = 1.2f;

    void Describe(Fields& fields) override;

    void Show() override;
    void Hide() override { Close(); }
    virtual void Close() { PlayAnimFadeOut(); }
    /// Fades this one out and shows the other, when there is one.
    void SwitchToPopup(Popup* toPopup);
    void Enable();
    void Disable();
    /// Deactivates the popup once it has hidden, or has had the time to.
    Routine WaitHideAndSetDisable();

    bool IsShow() const { return isShow; }
    bool IsStateHide() const;
    /// Between `CloseThen` and its callback.
    bool IsClosing() const { return closeRoutine.IsRunning(); }
    /// These two jump to the end of the animation, without a sound.
    void SetShow();
    void SetHide();
    void PlayAnimFadeIn();
    void PlayAnimFadeOut();
    void ResetTriggers();
    [[nodiscard]] static std::optional<std::string> TryGetSoundIdToPlay(PopupSFXTypeEnum sfxType);

protected:
    void OnCreated() override;
    void OnDestroyed() override { showSound.Release(); }

    /// Fades out, deactivates, and calls back. A second call takes the first one's place: the last press wins.
    void CloseThen(Callback<> onHidden);
    void CancelClose() { closeRoutine.Stop(); }
    /// The one that the template names, or else the popup's own.
    Ref<Animator> GetAnimator() const;

    PopupSFXTypeEnum popupShowSFXType = PopupSFXTypeEnum::None;

private:
    Routine WaitHideThen(Callback<> onHidden);
    Routine PlayShowSound();
    void SetIsShow(bool isShown);

    Ref<Animator> anim;
    bool isShow = false;
    LoadHandle showSound;
    RoutineSlot closeRoutine, soundRoutine;
};

/// The popups and the full-screen scenes that are up. A notice that answers nothing the player just did, such as a
/// task's progress, waits for them to go: it would cover their top.
class ScreenOverlays {
public:
    /// A scene that fills the screen, up until `Remove`, or until `owner` is gone.
    static void Add(Object& owner);
    static void Remove(const Object& owner);
    /// Whether a full-screen scene is up, or the ground of a popup (the engine's `Backdrop`, which the theme's scrim
    /// and modal looks carry, so every popup counts, of the kit or not) is seen: active, on an enabled canvas, and
    /// under no group faded out.
    [[nodiscard]] static bool IsAnyUp();
};

} // namespace pellinor
