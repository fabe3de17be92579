#pragma once

#include "engine/animation/animator.h"

#include <string>

namespace engine {

/// A picture made of layered sprites, which are its descendants. Its animations are the states of its controller.
class AnimatedArt : public Animator {
public:
    /// Keeps playing the animation, also after the object has been inactive.
    void PlayLooping(std::string animation);

protected:
    void OnEnabled() override;
    void Advance(float seconds) override;

private:
    std::string animation;
};

} // namespace engine
