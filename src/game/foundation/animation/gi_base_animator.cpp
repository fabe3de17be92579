/*
 * Wraps an animator in calls that tolerate its absence, and remembers the speed to return to after
 * a pause. OnCreated finds the animator and reads that speed, which SetPause(false) later puts
 * back. The layer variant waits in a routine for an active object and a ready animator before it
 * raises one layer's weight. A separate component passes the screen's shape to its animator.
 */
#include "game/foundation/animation/gi_base_animator.h"

#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "game/foundation/logging.h"

namespace pellinor {
namespace {

constexpr float ACTIVE_LAYER_WEIGHT = 1;
constexpr float INACTIVE_LAYER_WEIGHT = 0;
constexpr char RATIO_KEY[] = "Ratio";

#ifdef NDEBUG
constexpr bool IS_DEVELOPMENT_BUILD = false;
#else
constexpr bool IS_DEVELOPMENT_BUILD = true;
#endif

} // namespace

REGISTER_COMPONENT(GIBaseAnimator);
REGISTER_COMPONENT(GIBaseLayerAnimator);
REGISTER_COMPONENT(AnimationScaleByScreenRatio);

void GIBaseAnimator::OnCreated() {
    // An animator assigned through the fields wins; the one on the same object is only a fallback.
    if (!animator)
        animator = GetComponent<Animator>();
    if (animator)
        speed = animator->Speed();
    else
        LogError("$Missing animator reference: " + GetSceneObject()->Name());
}

void GIBaseAnimator::SetRuntimeAnimator(Shared<AnimatorController> runtimeAnimator) {
    if (animator)
        animator->SetController(std::move(runtimeAnimator));
}

void GIBaseAnimator::PlayAnimationByState(NameOrHash state) {
    if (animator)
        animator->Play(state);
}

void GIBaseAnimator::SetPause(bool value) {
    // Pausing never writes to speed, so pausing twice is harmless: at speed 1.5 both calls set 0,
    // and resuming sets 1.5.
    if (animator)
        animator->SetSpeed(value ? 0 : speed);
}

void GIBaseAnimator::SetAnimatorSpeed(float newSpeed) {
    speed = newSpeed;
    // This also lifts a pause, so a new speed takes effect at once.
    SetPause(false);
}

std::optional<std::vector<AnimationEvent>> GIBaseAnimator::GetAnimationEventsByClipName(std::string_view name) const {
    if (animator && animator->Controller()) {
        const auto clips =
            Filter(animator->Controller()->Clips(), [&](const auto& clip) { return clip->Name() == name; });
        // A clip without events gives an empty list, while nullopt means that no clip was found.
        if (!clips.empty())
            return clips.back()->Events();
    }
    LogError(fmt::format("No animation state name:{} in the animator", name));
    return std::nullopt;
}

std::optional<std::vector<AnimationEvent>> GIBaseAnimator::GetEventsFromCurrentClip() const {
    const auto clip = TryGetCurrentClip("GetEventsFromCurrentClip");
    return clip ? std::optional(clip->Events()) : std::nullopt;
}

float GIBaseAnimator::GetCurrentClipLength() const {
    const auto clip = TryGetCurrentClip("GetCurrentClipLength");
    return clip ? clip->Length() : -1;
}

Shared<AnimationClip> GIBaseAnimator::TryGetCurrentClip(std::string_view caller) const {
    if (auto clip = animator ? animator->CurrentClip() : nullptr)
        return clip;
    LogError(animator ? "TryGetCurrentClip: The base layer has no clip" : "TryGetCurrentClip: There is no animator");
    LogError(fmt::format("{}: Failed to get current clip", caller));
    return nullptr;
}

void GIBaseAnimator::LogError(std::string_view message) const {
    DebugLogHelper::LogError(message);
}

void GIBaseLayerAnimator::Dispose() {
    // The layer's weight is not lowered here, only the flag is cleared.
    initializingLayers.Stop();
    isLayerSelected = false;
}

void GIBaseLayerAnimator::SetupAnimatorLayer(std::string animatorLayerName) {
    initializingLayers.Restart(SetupAnimatorLayerCoroutine(std::move(animatorLayerName)));
}

// The name is taken by value so that the coroutine owns it while suspended; a reference could
// outlive the caller's string.
Routine GIBaseLayerAnimator::SetupAnimatorLayerCoroutine(std::string animatorLayerName) {
    // A missing animator also ends the wait, so that the error below is logged instead of waiting
    // forever.
    co_await WaitUntil([this] { return IsActiveInHierarchy() && (!animator || animator->IsInitialized()); });
    const int layer = animator ? animator->GetLayerIndex(animatorLayerName) : Animator::NO_LAYER;
    // This covers the missing animator too, which is why the code below uses it unchecked.
    if (layer == Animator::NO_LAYER) {
        LogError("SetupAnimatorLayerCoroutine: missing or invalid layer : " + animatorLayerName);
        co_return;
    }
    if (IS_DEVELOPMENT_BUILD)
        TryCheckLayerWeight(layer);
    animator->SetLayerWeight(layer, ACTIVE_LAYER_WEIGHT);
    isLayerSelected = true;
}

void GIBaseLayerAnimator::TryCheckLayerWeight(int selectedLayer) const {
    // Starts at 1 to skip the base layer. With three layers and layer 2 selected, only layer 1 is
    // checked.
    for (int layer = 1; layer < animator->LayerCount(); ++layer) {
        // A pooled character selects its own layer again, which is still on.
        if (layer != selectedLayer && animator->GetLayerWeight(layer) != INACTIVE_LAYER_WEIGHT) {
            return LogError("TryCheckLayerWeight : Not all layers are set to weight 0 before running \n please do so "
                            "in the animator : " +
                            animator->Controller()->Address());
        }
    }
}

void AnimationScaleByScreenRatio::OnEnabled() {
    // A square screen gives 0, 16:9 about 0.78, and a portrait screen a negative value.
    animator->SetFloat(RATIO_KEY, Service<Screen>().Aspect() - 1);
}

} // namespace pellinor
