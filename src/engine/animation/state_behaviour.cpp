/*
 * Keeps the factories of behaviour classes by name, filled by the registration macro, and
 * implements the behaviour that turns a clip's events into shares of its length.
 */
#include "engine/animation/state_behaviour.h"

#include "engine/animation/animation_clip.h"

namespace engine {
namespace {

Map<std::string, StateBehaviourFactory>& Factories() {
    // Being local to the function, the map is built on first use, so registrations from static
    // initialisers work in whatever order they run.
    static Map<std::string, StateBehaviourFactory> factories;
    return factories;
}

} // namespace

bool detail::RegisterStateBehaviour(std::string_view className, StateBehaviourFactory factory) {
    return Factories().TryAdd(std::string(className), factory);
}

StateBehaviourFactory FindStateBehaviourFactory(std::string_view className) {
    return Factories().GetOr(className);
}

void StateEventBehaviour::Describe(Fields& fields) {
    fields("parameter", parameter);
    fields("call", call);
}

void StateEventBehaviour::OnAttached(const AnimationClip& clip) {
    for (const AnimationEvent& event : clip.Events()) {
        // `call` must have been read by now. An event at 0.5 in a clip of length 2 is filed as
        // 0.25.
        if (event.functionName.starts_with(call)) {
            normalizedTimes.push_back(event.time / clip.Length());
        }
    }
}

std::vector<float> StateEventBehaviour::GetNormalizedTimes(NameOrHash wanted) const {
    return wanted.hash == HashName(parameter) ? normalizedTimes : std::vector<float>();
}

REGISTER_STATE_BEHAVIOUR(StateEventBehaviour);

} // namespace engine
