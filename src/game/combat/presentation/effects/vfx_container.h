#pragma once

#include "game/foundation/scene/pool.h"

namespace pellinor {

struct CharacterSizeVFXConfig;

/// The part of a character that an effect aims at.
enum class VFXRelativePosition { Head, Body, Feet };

/// One pooled effect: its particles, renderers, trails and animators, played and paused together.
class VFXContainer : public PoolObject<VFXContainer> {
public:
    static constexpr float PAUSE_SPEED = 0;
    static constexpr float DEFAULT_SIMULATION_SPEED = 1;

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
};

/// The bubble of a shield, which ends through one of two animations.
class BarrierVFXContainer : public VFXContainer {
public:
    Event<BarrierVFXContainer*> EventBarrierVFXEnded;

    void Describe(Fields& fields) override;
    void Dispose() override;
    void FadeOut();
    void Break();
};

} // namespace pellinor
