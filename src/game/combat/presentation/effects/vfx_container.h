#pragma once

#include "game/combat/presentation/effects/vfx_parts.h"
#include "game/foundation/scene/pool.h"

namespace engine {
class Animator;
}

namespace pellinor {

struct CharacterSizeVFXConfig;

/// The part of a character that an effect aims at.
enum class VFXRelativePosition { Head, Body, Feet };

/// One pooled effect: its particles, renderers, trails and animators, played and paused together. Unless its
/// template lists them or divides them into groups, they are all those below it.
class VFXContainer : public PoolObject<VFXContainer> {
public:
    Event<VFXContainer*> EventLifetimeEnded;

    void Describe(Fields& fields) override;
    /// Without a duration it lives as long as its template says.
    virtual void Init(const CharacterSizeVFXConfig* sizeConfig = nullptr, std::optional<float> duration = {});
    virtual void Dispose();
    /// Counts the lifetime down, where it has one, and at its end returns the effect to its pool.
    void UpdateLogic(float deltaTime);

    void Play();
    void Stop();
    void Pause();
    /// Without a speed, at the one it had.
    void Resume(std::optional<float> speed = {});
    void SetSpeed(float value);
    void SetRendererActiveStatus(bool isActive);
    void Enable() { SetActive(true); }
    void Disable() { SetActive(false); }
    bool IsLooping() const;
    /// Disposes a rented effect and gives it back.
    void Release();
    Vector3 TemplateScale() const { return templateScale; }

private:
    void OnCreated() override;
    void ApplySize(const CharacterSizeVFXConfig& sizeConfig);

    std::vector<Ref<VFXGroupContainer>> groups;
    VFXParts parts;
    std::vector<Ref<Animator>> Animators;
    VFXRelativePosition RelativePosition = VFXRelativePosition::Body;
    bool IsVFXLifetimeEnabled = false;
    float InitialVFXLifetime = 0;
    float VFXLifetime = 0;
    Vector3 templateScale{1, 1, 1};
};

/// The bubble of a shield, which ends through one of two animations.
class BarrierVFXContainer : public VFXContainer {
public:
    /// The barrier animation's first state, which it comes back to once its fade-out or break has played.
    static constexpr std::string_view INITIAL_STATE = "FadeIn";
    static constexpr std::string_view FADEOUT_TRIGGER_HASH = "FadeOut";
    static constexpr std::string_view BREAK_TRIGGER_HASH = "Break";

    Event<BarrierVFXContainer*> EventBarrierVFXEnded;

    void Describe(Fields& fields) override;
    void Dispose() override;
    void FadeOut();
    void Break();

private:
    void End(RoutineSlot& slot, std::string_view trigger);
    Routine PlayEnding(std::string_view trigger);

    Ref<Animator> barrierAnimator;
    RoutineSlot fadeoutRoutine;
    RoutineSlot breakRoutine;
};

} // namespace pellinor
