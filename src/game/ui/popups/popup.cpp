/*
 * Opens and closes popups through animator triggers, plays their opening sound, and deactivates
 * them once the fade is over. `isShow` changes as soon as a fade starts, so it tells the intent,
 * while `IsStateHide` asks the animator whether the hiding has finished. The waits are routines
 * that look once per frame. Apart from that, a shared list of full-screen owners and the visible
 * backdrops together tell whether something covers the screen.
 */
#include "game/ui/popups/popup.h"

#include "engine/animation/animator.h"
#include "engine/core/service.h"
#include "engine/ui/backdrop.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_component.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/sound/game_data_sound_manager.h"

namespace pellinor {
namespace {

constexpr Logger LOG = Logger::Named("Popup");
constexpr Logger TRACE;
// Triggers start the animated change, while the states below are entered directly. All four names
// have to match those in the popup's animator.
constexpr std::string_view TRIGGER_SHOW = "popup-show";
constexpr std::string_view TRIGGER_HIDE = "popup-hide";
constexpr std::string_view STATE_SHOW = "Show";
constexpr std::string_view STATE_HIDE = "Hide";

struct OverlayList {
    // These references turn empty when their object is destroyed, and `IsAnyUp` drops such
    // entries.
    std::vector<Ref<Object>> scenes;
};

/// Drawn, as far as its parents go: no disabled canvas and no faded-out group above it.
bool IsSeen(const Component& backdrop) {
    constexpr float FAINTEST = 0.01f;
    // The walk starts at the backdrop's own object, so a canvas or group on it counts too. Each
    // group is judged alone, without multiplying the alphas: exactly 0.01 still counts as seen,
    // and a disabled group is ignored.
    for (const Transform* at = backdrop.GetTransform(); at; at = at->Parent()) {
        const SceneObject* object = at->GetSceneObject();
        if (const Ref<Canvas> canvas = object->GetComponent<Canvas>(); canvas && !canvas->IsEnabled())
            return false;
        if (const Ref<CanvasGroup> group = object->GetComponent<CanvasGroup>();
            group && group->IsEnabled() && group->Alpha() < FAINTEST)
            return false;
    }
    return true;
}

} // namespace

void ScreenOverlays::Add(Object& owner) {
    std::vector<Ref<Object>>& scenes = Service<OverlayList>().scenes;
    // An owner is listed once however often it is added, so a single `Remove` is enough.
    if (std::ranges::find(scenes, Ref<Object>(&owner)) == scenes.end())
        scenes.push_back(&owner);
}

void ScreenOverlays::Remove(const Object& owner) {
    std::erase_if(Service<OverlayList>().scenes, [&](const Ref<Object>& scene) { return scene.Get() == &owner; });
}

bool ScreenOverlays::IsAnyUp() {
    OverlayList& list = Service<OverlayList>();
    // Emptied entries go first; otherwise a scene destroyed without `Remove` would count as up for
    // good.
    std::erase_if(list.scenes, [](const Ref<Object>& scene) { return !scene; });
    return !list.scenes.empty() || std::ranges::any_of(Backdrop::Enabled(), [](const Ref<Backdrop>& backdrop) {
        return backdrop->IsActiveAndEnabled() && IsSeen(*backdrop);
    });
}

REGISTER_COMPONENT(Popup);

void Popup::Describe(Fields& fields) {
    fields.Optional("anim", anim);
    fields("popupShowSFXType", popupShowSFXType);
}

void Popup::OnCreated() {
    // Loading starts at creation so that the sound has a chance to be ready when the popup is
    // shown. Without a sound id nothing is loaded, and `PlayShowSound` stays silent.
    if (const std::optional<std::string> soundId = TryGetSoundIdToPlay(popupShowSFXType))
        showSound.Load(LoadSource::Sounds({*soundId}));
}

std::optional<std::string> Popup::TryGetSoundIdToPlay(PopupSFXTypeEnum sfxType) {
    // `None` means silent by choice and is not logged, unlike a type that has no sound id.
    if (sfxType == PopupSFXTypeEnum::None)
        return std::nullopt;
    std::optional<std::string> soundId = SoundConfigKeys::UISFX::Popup::TryGetSFXPopupByType(sfxType);
    if (!soundId)
        LOG.Error("Failed to get sound id for {}", EnumName(sfxType));
    return soundId;
}

Ref<Animator> Popup::GetAnimator() const {
    return anim ? anim : GetComponent<Animator>();
}

void Popup::Show() {
    // Activation comes before the trigger because the animator starts over when the popup becomes
    // active again.
    SetActive(true);
    PlayAnimFadeIn();
    soundRoutine.Restart(PlayShowSound());
}

Routine Popup::PlayShowSound() {
    // A popup is usually shown in the frame of its creation, before its sound has arrived.
    while (showSound.IsLoading())
        co_await NextFrame();
    const std::optional<std::string> soundId = TryGetSoundIdToPlay(popupShowSFXType);
    if (soundId && showSound.IsLoaded())
        Require<GameDataSoundManager>().StartPlay(*soundId, true, false);
}

// Both animations run at the same time, and this popup is faded but not deactivated here.
void Popup::SwitchToPopup(Popup* toPopup) {
    PlayAnimFadeOut();
    if (toPopup)
        toPopup->Show();
}

void Popup::ResetTriggers() {
    if (const Ref<Animator> animator = GetAnimator()) {
        animator->ResetTrigger(TRIGGER_SHOW);
        animator->ResetTrigger(TRIGGER_HIDE);
    }
}

void Popup::SetIsShow(bool isShown) {
    // Clearing both triggers first keeps an unused one from an earlier call from firing after the
    // new one, as when a show is quickly followed by a hide.
    ResetTriggers();
    isShow = isShown;
}

void Popup::PlayAnimFadeIn() {
    SetIsShow(true);
    if (const Ref<Animator> animator = GetAnimator())
        animator->SetTrigger(TRIGGER_SHOW);
}

void Popup::PlayAnimFadeOut() {
    SetIsShow(false);
    if (const Ref<Animator> animator = GetAnimator())
        animator->SetTrigger(TRIGGER_HIDE);
}

void Popup::SetShow() {
    SetIsShow(true);
    if (const Ref<Animator> animator = GetAnimator())
        animator->Play(STATE_SHOW);
}

void Popup::SetHide() {
    SetIsShow(false);
    if (const Ref<Animator> animator = GetAnimator())
        animator->Play(STATE_HIDE);
}

bool Popup::IsStateHide() const {
    const Ref<Animator> animator = GetAnimator();
    // Without an animator the answer is false, so `WaitHideAndSetDisable` then runs for its full
    // 1.2 seconds.
    return animator && animator->IsInState(STATE_HIDE);
}

Routine Popup::WaitHideAndSetDisable() {
    // The state is tested before the first wait, so a popup that is already hidden is disabled
    // without losing a frame. The time limit ensures that an animator that never reaches the hide
    // state cannot hold up the caller.
    for (const double start = Clock::RealTime(); !IsStateHide(); co_await NextFrame()) {
        if (Clock::RealTime() - start >= TIMEOUT_WAIT_HIDE) {
            TRACE.Warning("Popup {} is not hiding after {} seconds.", GetSceneObject()->Name(), TIMEOUT_WAIT_HIDE);
            break;
        }
    }
    Disable();
}

void Popup::CloseThen(Callback<> onHidden) {
    PlayAnimFadeOut();
    // Only the waiting is held in the slot: `CancelClose` prevents the deactivation and the
    // callback, but the fade has already been triggered.
    closeRoutine.Restart(WaitHideThen(std::move(onHidden)));
}

Routine Popup::WaitHideThen(Callback<> onHidden) {
    co_await WaitHideAndSetDisable();
    onHidden();
}

// Only activates the object: neither `isShow` nor the animation changes, unlike in `Show`.
void Popup::Enable() {
    SetActive(true);
    TRACE.Info("Enable popup <{}>.", GetSceneObject()->Name());
}

void Popup::Disable() {
    SetActive(false);
    // Put away, the popup's animator starts over when it is active again: only a new `Show` brings it back in sight.
    isShow = false;
    TRACE.Info("Disable popup <{}>.", GetSceneObject()->Name());
}

} // namespace pellinor
