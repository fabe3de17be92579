#pragma once

#include "engine/animation/name_hash.h"
#include "engine/core/fields.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;
class Animator;

/// Code attached to a state by a capitalised child of its element, once `REGISTER_STATE_BEHAVIOUR(Class);` has named
/// the class. Every animator that uses the controller shares the one instance.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    virtual void Describe(Fields& fields) {}
    /// Runs once, after the fields are read.
    virtual void OnAttached(const AnimationClip& clip) {}
    virtual void OnStateEnter(Animator& animator) {}
    virtual void OnStateExit(Animator& animator) {}
};

/// Tells ahead of time when a state's events will come. It files those whose name begins with `call` under `parameter`.
class StateEventBehaviour : public StateBehaviour {
public:
    void Describe(Fields& fields) override;
    void OnAttached(const AnimationClip& clip) override;

    /// Shares of the state's length, rising; none for another parameter.
    std::vector<float> GetNormalizedTimes(NameOrHash wanted) const;

private:
    std::string parameter;
    std::string call;
    std::vector<float> normalizedTimes;
};

using StateBehaviourFactory = Shared<StateBehaviour> (*)();

/// The factory of a registered class, or null.
StateBehaviourFactory FindStateBehaviourFactory(std::string_view className);

namespace detail {
bool RegisterStateBehaviour(std::string_view className, StateBehaviourFactory factory);
}

} // namespace engine

#define REGISTER_STATE_BEHAVIOUR(Class)                                                                                \
    [[maybe_unused]] static const bool IS_REGISTERED_##Class = ::engine::detail::RegisterStateBehaviour(               \
        #Class, []() -> ::engine::Shared<::engine::StateBehaviour> { return ::engine::MakeShared<Class>(); })
