/*
 * Runs one pooled effect from its setup to its return. `Init` sizes it, gathers its groups and
 * animators and sets its lifetime; the playback functions then pass each call on to the groups and
 * to the effect's own parts. `UpdateLogic` counts the lifetime down, announces the end and
 * releases the effect. A barrier can also end through an animation, which raises an event but
 * leaves the release to whoever listens.
 */
#include "game/combat/presentation/effects/vfx_container.h"

#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "game/combat/presentation/effects/character_gameplay_configs.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"

namespace pellinor {
namespace {

constexpr Logger LOG("VFXContainer| ");

} // namespace

REGISTER_COMPONENT(VFXContainer);
REGISTER_COMPONENT(BarrierVFXContainer);

void VFXContainer::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("groups", groups);
    parts.Describe(fields);
    fields("Animators", Animators);
    fields("RelativePosition", RelativePosition);
    fields("IsVFXLifetimeEnabled", IsVFXLifetimeEnabled);
    fields("InitialVFXLifetime", InitialVFXLifetime);
}

void VFXContainer::OnCreated() {
    // Read at creation, before `ApplySize` can overwrite the local scale, so the original stays
    // available across rentals.
    templateScale = GetTransform()->LocalScale();
}

void VFXContainer::Init(const CharacterSizeVFXConfig* sizeConfig, std::optional<float> duration) {
    if (sizeConfig)
        ApplySize(*sizeConfig);
    if (groups.empty())
        groups = GetComponentsInChildren<VFXGroupContainer>(true);
    if (Animators.empty())
        Animators = GetComponentsInChildren<Animator>(true);
    for (const Ref<VFXGroupContainer>& group : groups)
        group->Init();
    parts.Init(groups.empty() ? this : nullptr);
    // A duration of 0 counts as given and is not replaced by the template's. The value matters
    // only where `IsVFXLifetimeEnabled` is set.
    VFXLifetime = duration.value_or(InitialVFXLifetime);
}

void VFXContainer::ApplySize(const CharacterSizeVFXConfig& sizeConfig) {
    const auto apply = [this](Vector3 offset, Vector3 scale) {
        // The offset is added to the current position while the scale is simply set, so the effect
        // must be placed before `Init`. With an offset of 1 upwards, a height of 2 becomes 3, and
        // a second `Init` without placing it again would make it 4.
        GetTransform()->SetLocalPosition(GetTransform()->LocalPosition() + offset);
        GetTransform()->SetLocalScale(scale);
    };
    switch (RelativePosition) {
    case VFXRelativePosition::Head: return apply(sizeConfig.TargetHeadLocalPosOffset, sizeConfig.TargetHeadLocalScale);
    case VFXRelativePosition::Body: return apply(sizeConfig.TargetBodyLocalPosOffset, sizeConfig.TargetBodyLocalScale);
    case VFXRelativePosition::Feet: return apply(sizeConfig.TargetFeetLocalPosOffset, sizeConfig.TargetFeetLocalScale);
    }
    LOG.Error("Init: Invalid Relative Position Enum :{}", EnumName(RelativePosition));
}

void VFXContainer::Dispose() {
    for (const Ref<VFXGroupContainer>& group : groups)
        group->Dispose();
    parts.Dispose();
    VFXLifetime = 0;
}

void VFXContainer::Release() {
    // Makes a second release harmless to the pool: an effect that is already back is not disposed
    // or returned again.
    if (!IsRented())
        return;
    Dispose();
    SetRendererActiveStatus(true); // the next renter expects to see it
    Return();
}

void VFXContainer::UpdateLogic(float deltaTime) {
    // An effect without a lifetime is never counted down. Otherwise reaching 0 is enough to end
    // it: 0.25 with steps of 0.1 goes to 0.15, 0.05 and -0.05, and ends on the third step.
    if (!IsVFXLifetimeEnabled || (VFXLifetime -= deltaTime) > 0)
        return;
    // Raised before the release so that listeners still see a rented effect. If one of them
    // releases it, the call below finds it returned and does nothing.
    EventLifetimeEnded(this);
    Release();
}

void VFXContainer::Play() {
    for (const Ref<VFXGroupContainer>& group : groups)
        group->Play();
    parts.Play();
}

void VFXContainer::Stop() {
    for (const Ref<VFXGroupContainer>& group : groups)
        group->Stop();
    parts.Stop();
}

void VFXContainer::Pause() {
    for (const Ref<VFXGroupContainer>& group : groups)
        group->Pause();
    // Noted before the speed changes, because `NoteResume` later has to supply the speed to go
    // back to when `Resume` is given none.
    parts.NotePause();
    SetSpeed(VFXParts::PAUSE_SPEED);
}

void VFXContainer::Resume(std::optional<float> speed) {
    for (const Ref<VFXGroupContainer>& group : groups)
        group->Resume();
    SetSpeed(parts.NoteResume(speed));
}

void VFXContainer::SetSpeed(float value) {
    for (const Ref<VFXGroupContainer>& group : groups)
        group->SetSpeed(value);
    parts.SetParticleSpeed(value);
    for (const Ref<Animator>& animator : Animators)
        animator->SetSpeed(value);
    parts.SetTrailSpeed(value);
}

void VFXContainer::SetRendererActiveStatus(bool isActive) {
    for (const Ref<VFXGroupContainer>& group : groups)
        group->SetRendererActiveStatus(isActive);
    parts.SetRenderersEnabled(isActive);
}

bool VFXContainer::IsLooping() const {
    return std::ranges::any_of(parts.Particles,
                               [](const ParticleSystem* particles) { return particles && particles->IsLooping(); });
}

void BarrierVFXContainer::Describe(Fields& fields) {
    VFXContainer::Describe(fields);
    fields("barrierAnimator", barrierAnimator);
}

void BarrierVFXContainer::Dispose() {
    // Both endings stop before the barrier goes back. One left waiting could outlast this rental,
    // pass the `IsRented` check under the next renter and report that renter's barrier as ended.
    fadeoutRoutine.Stop();
    breakRoutine.Stop();
    VFXContainer::Dispose();
}

void BarrierVFXContainer::FadeOut() {
    End(fadeoutRoutine, FADEOUT_TRIGGER_HASH);
}

void BarrierVFXContainer::Break() {
    End(breakRoutine, BREAK_TRIGGER_HASH);
}

void BarrierVFXContainer::End(RoutineSlot& slot, std::string_view trigger) {
    if (IsRented())
        slot.Restart(PlayEnding(trigger));
}

Routine BarrierVFXContainer::PlayEnding(std::string_view trigger) {
    ResetAndSetTrigger(barrierAnimator, trigger);
    co_await WaitUntil([this] { return barrierAnimator->IsInState(INITIAL_STATE); });
    // The event comes last because a listener may release the barrier, and `Dispose` then stops
    // this very routine; work placed after it might not run.
    if (IsRented())
        EventBarrierVFXEnded(this);
}

} // namespace pellinor
