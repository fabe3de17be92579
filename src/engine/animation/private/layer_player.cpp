/*
 * Plays one animator layer: a current state and, during a fade, the next one. Step first looks for
 * a transition without an exit time, then spends its seconds in RunCurrent or RunFade until none
 * are left. Events and notices to behaviours are queued in the AnimatorMemory, not delivered here.
 * isFresh marks a state that has just become current; it stays for the rest of the step, which
 * also keeps a chain of cuts from running on within one step.
 */
#include "engine/animation/private/layer_player.h"

#include <algorithm>

namespace engine {
namespace {

/// A looping clip has its exit time in every cycle; any other is past it for good.
double ExitTimeOf(const AnimatorTransition& transition, const ClipPlayback& playback) {
    const AnimationClip& clip = *playback.Clip();
    const double exit = *transition.exitTime;
    const bool recurs = clip.IsLooping() && exit <= 1;
    // With an exit at 0.75 and playback at 1.9, the cycle is ceil(1.15) = 2 and the exit comes at
    // 2.75. The small tolerance keeps a playback standing at 1.75 from waiting another cycle
    // through rounding.
    const double cycle = recurs ? std::max(std::ceil(playback.NormalizedTime() - exit - 1e-9), 0.0) : 0;
    // An exit already behind the playback is due now, not in the past.
    return std::max((cycle + exit) * clip.Length(), playback.Time());
}

} // namespace

LayerPlayer::LayerPlayer(const AnimatorLayer& layer, int index, AnimatorMemory& memory)
    : weight(layer.weight), layer(&layer), index(index), memory(&memory) {}

void LayerPlayer::Step(float seconds) {
    if (layer->states.empty()) {
        return;
    }
    if (!current.state) {
        Play(layer->states[layer->defaultState], 0);
        // A trigger set right after activation must not wait a frame behind the default state.
        isFresh = false;
    }
    if (!isFresh) {
        TakeImmediateTransition();
    }
    // Each run returns the seconds it did not use: if 0.03 of a 0.1 second step end a fade, the
    // new state plays the other 0.07.
    for (double left = seconds; left > 0;) {
        left = next.state ? RunFade(left) : RunCurrent(left);
    }
    isFresh = false;
}

void LayerPlayer::Play(const AnimatorState& state, float normalizedTime) {
    // Comes first so that the notices of leaving are queued before the one of entering.
    Stop();
    current = {&state, ClipPlayback(state.clip, normalizedTime)};
    isFresh = true;
    Notify(current, true);
}

void LayerPlayer::CrossFade(const AnimatorState& state, float seconds) {
    if (seconds <= 0 || !current.state) {
        Play(state, 0);
        return;
    }
    // Whoever waits for the state that was fading in must still get to see it.
    if (next.state) {
        FinishFade();
    }
    next = {&state, ClipPlayback(state.clip, 0)};
    fadeElapsed = 0;
    fadeDuration = seconds;
    Notify(next, true);
}

void LayerPlayer::Stop() {
    Notify(current, false);
    Notify(next, false);
    current = next = {};
}

void LayerPlayer::DropDueEvents() {
    // The queue is shared between layers, so only entries with this layer's index may go.
    std::erase_if(memory->dueEvents, [&](const DueEvent& due) { return due.layer == index; });
}

const AnimatorTransition* LayerPlayer::FindImmediateTransition() const {
    // Most steps of most layers set no parameter and change no state, so the last answer still holds.
    KeptTransition& kept = keptTransition;
    // The answer depends on the parameters and these two states alone, so whoever changes a
    // parameter has to raise parameterWrites, as Take does.
    if (!kept.isKept || kept.parameterWrites != memory->parameterWrites || kept.current != current.state ||
        kept.next != next.state) {
        kept = {true, memory->parameterWrites, current.state, next.state, SearchImmediateTransition()};
    }
    return kept.found;
}

const AnimatorTransition* LayerPlayer::SearchImmediateTransition() const {
    const AnimatorState* const latest = next.state ? next.state : current.state;
    const auto findIn = [&](const std::vector<AnimatorTransition>& transitions) {
        const auto found = std::ranges::find_if(transitions, [&](const AnimatorTransition& transition) {
            // Transitions with an exit time are left to RunUntilExit. Without a trigger, one that
            // leads to the latest state is passed over, or a lasting condition would restart that
            // state at each step.
            return !transition.exitTime && Passes(transition) &&
                   (transition.HasTrigger() || &layer->states[transition.destination] != latest);
        });
        return found == transitions.end() ? nullptr : &*found;
    };
    const AnimatorTransition* const fromAny = findIn(layer->anyStateTransitions);
    // Transitions from any state go first and may interrupt a fade; the current state's own wait
    // until it is over.
    return fromAny || next.state || !current.state ? fromAny : findIn(current.state->transitions);
}

void LayerPlayer::TakeImmediateTransition() {
    const AnimatorTransition* const transition = FindImmediateTransition();
    if (!transition) {
        return;
    }
    // A cut would skip the state that is fading in, so that one gets its frame first.
    if (transition->fade <= 0 && next.state) {
        // The transition is not taken yet and its triggers stay set, so a later step can find it
        // again.
        FinishFade();
    } else {
        Take(*transition);
    }
}

void LayerPlayer::Take(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        if (condition.isTrigger) {
            // A trigger is used up by the transition it allows. Counting the write makes the kept
            // answer be searched anew.
            memory->parameters[condition.parameter] = 0;
            ++memory->parameterWrites;
        }
    }
    CrossFade(layer->states[transition.destination], transition.fade);
}

double LayerPlayer::RunCurrent(double seconds) {
    const AnimatorTransition* exit = nullptr;
    const double left = RunUntilExit(current, seconds, &exit);
    // A fresh state stops at its exit time and drops the remaining seconds; the exit can be taken
    // in the next step.
    if (!exit || isFresh) {
        return 0;
    }
    Take(*exit);
    return left;
}

double LayerPlayer::RunFade(double seconds) {
    const double fadeLeft = fadeDuration - fadeElapsed;
    const double step = std::min(seconds, fadeLeft);
    Advance(current, current.playback.Time() + step * SpeedOf(*current.state));
    const AnimatorTransition* exit = nullptr;
    // The exit found is not taken during the fade, but the incoming state waits at that point
    // until RunCurrent can take it.
    RunUntilExit(next, step, &exit);
    fadeElapsed += step;
    if (seconds < fadeLeft || isFresh) {
        return 0;
    }
    FinishFade();
    return seconds - step;
}

/// Stops short at the earliest exit time whose conditions hold, and answers the seconds that are left over.
double LayerPlayer::RunUntilExit(Playing& playing, double seconds, const AnimatorTransition** exit) {
    const double speed = SpeedOf(*playing.state);
    const double wanted = playing.playback.Time() + seconds * speed;
    double reached = wanted;
    for (const AnimatorTransition& transition : playing.state->transitions) {
        if (transition.exitTime && Passes(transition)) {
            const double exitTime = ExitTimeOf(transition, playing.playback);
            // The earliest exit wins, and among equal ones the first in the list. One exactly at
            // the end of the step counts as well.
            if (exitTime < reached || (exitTime == reached && !*exit)) {
                reached = exitTime;
                *exit = &transition;
            }
        }
    }
    // A halted state has no time to move and would divide by zero below. An exit already due has
    // still been reported through `exit`.
    if (speed <= 0) {
        return 0;
    }
    Advance(playing, reached);
    // Converts seconds of the clip back into seconds of the step: at speed 2, wanting 4 and
    // stopping at 3 leaves 0.5.
    return (wanted - reached) / speed;
}

void LayerPlayer::Advance(Playing& playing, double time) {
    playing.playback.AdvanceTo(time, index, weight > 0 ? &memory->dueEvents : nullptr);
}

void LayerPlayer::FinishFade() {
    Notify(current, false);
    current = std::exchange(next, {});
    isFresh = true;
}

bool LayerPlayer::Passes(const AnimatorTransition& transition) const {
    // A transition without conditions passes.
    return std::ranges::all_of(transition.conditions, [&](const AnimatorCondition& condition) {
        return condition.Holds(memory->parameters[condition.parameter]);
    });
}

float LayerPlayer::SpeedOf(const AnimatorState& state) const {
    // Negative speeds become 0, because ClipPlayback can only move its events forward.
    return std::max(state.speed * (state.speedParameter ? memory->parameters[*state.speedParameter] : 1), 0.0f);
}

void LayerPlayer::Notify(const Playing& playing, bool isEntering) {
    // An empty slot is skipped, so Stop may be called when nothing plays or fades.
    if (playing.state) {
        for (const Shared<StateBehaviour>& behaviour : playing.state->behaviours) {
            memory->dueBehaviours.push_back({behaviour, isEntering});
        }
    }
}

} // namespace engine
