#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace engine {

/// A component that the animation phase advances while it is active and enabled.
class AnimatedComponent : public Component {
protected:
    void OnEnabled() override;

    /// Moves on by that much scaled time.
    virtual void Advance(float seconds) = 0;
    /// Writes the present values into the animated fields.
    virtual void Show(bool includePoses) = 0;

private:
    friend class AnimationSystem;

    bool isListed = false;
};

/// Advances animators and timelines, in the order in which they were enabled.
class AnimationSystem : public Object {
public:
    AnimationSystem();

    /// Poses are left out while nothing is drawn, so the renderer calls this before it draws.
    void ShowPoses();
    bool ArePosesShown() const { return arePosesShown; }

private:
    friend class AnimatedComponent;

    void Advance();
    template <class Action>
    void ForEachRunning(Action action);

    std::vector<Ref<AnimatedComponent>> components;
    bool arePosesShown = false;
    bool wasDrawn = false;
};

} // namespace engine
