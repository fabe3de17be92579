/*
 * Keeps a list of enabled animated components and advances them in the Animation phase. Components
 * list themselves when enabled, and the sweep after an advance drops those gone or inactive.
 */
#include "engine/animation/animation_system.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/scene/main_loop.h"

namespace engine {

void AnimatedComponent::OnEnabled() {
    // Still listed if disabled and enabled again before the sweep, so it is not added twice.
    if (!std::exchange(isListed, true)) {
        Service<AnimationSystem>().components.emplace_back(this);
    }
}

AnimationSystem::AnimationSystem() {
    MainLoop::On(Phase::Animation).Add(this, &AnimationSystem::Advance);
}

/// The list may grow meanwhile, and what an animation activates is animated in the same frame.
template <class Action>
void AnimationSystem::ForEachRunning(Action action) {
    for (size_t i = 0; i < components.size(); ++i) {
        AnimatedComponent* const component = components[i];
        if (component && component->IsActiveAndEnabled()) {
            RunGuarded("Animation", [&] { action(*component); });
        }
    }
}

void AnimationSystem::ShowPoses() {
    wasDrawn = true;
    // Only the first draw after an undrawn frame has to write the poses; `Advance` carries the
    // flag over to the next frame.
    if (!std::exchange(arePosesShown, true)) {
        ForEachRunning([](AnimatedComponent& component) { component.Show(true); });
    }
}

void AnimationSystem::Advance() {
    arePosesShown = std::exchange(wasDrawn, false);
    ForEachRunning([seconds = Clock::DeltaTime()](AnimatedComponent& component) { component.Advance(seconds); });
    std::erase_if(components, [](const Ref<AnimatedComponent>& component) {
        // Clearing `isListed` here lets a later enabling list the component again.
        return !component || !(component->isListed = component->IsActiveAndEnabled());
    });
}

} // namespace engine
