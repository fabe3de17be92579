/*
 * Remembers one animation and starts it again when the component is enabled or its clip runs out.
 */
#include "engine/animation/animated_art.h"

namespace engine {

void AnimatedArt::PlayLooping(std::string name) {
    animation = std::move(name);
    Play(animation);
}

void AnimatedArt::OnEnabled() {
    Animator::OnEnabled();
    if (!animation.empty()) {
        Play(animation);
    }
}

void AnimatedArt::Advance(float seconds) {
    Animator::Advance(seconds);
    const AnimatorStateInfo state = CurrentState();
    // A looping clip needs no restart; another starts over with its overshoot, so 1.25 goes on
    // from 0.25.
    if (state.IsName(animation) && state.normalizedTime >= 1 && !CurrentClip()->IsLooping()) {
        Play(animation, Repeat(state.normalizedTime, 1));
    }
}

REGISTER_COMPONENT(AnimatedArt);

} // namespace engine
