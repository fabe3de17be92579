/*
 * Runs a controller's layers for one scene object, mixes their clips onto it and reports state
 * changes and clip events. Play, CrossFade and SetFloat change a layer player or a parameter;
 * Advance then steps the layers, has Show hand weighted samples to the mixer and lets DeliverDue
 * empty the queues. The layers share one memory, which holds the parameter values and those
 * queues. Restart rebuilds layers and memory when the controller differs from the one they were
 * built for, so a parameter has the same position in the memory as in the controller.
 */
#include "engine/animation/animator.h"

#include "engine/animation/private/clip_mixer.h"
#include "engine/animation/private/layer_player.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace engine {
namespace {

AnimatorStateInfo InfoOf(const LayerPlayer::Playing& playing) {
    // Without a state the hash stays 0, which IsName never matches and IsInTransition reads as no
    // transition.
    if (!playing.state) {
        return {};
    }
    return {playing.state->nameHash, float(playing.playback.NormalizedTime()), playing.state->clip->Length()};
}

} // namespace

/// The running form of one controller.
struct Animator::Machine {
    // Refills the values in the controller's order, since FindParameter indexes them by a position
    // in the controller's list. It needs a controller, and both callers check for one first.
    void ResetParameters() {
        memory.parameters.clear();
        for (const AnimatorParameter& parameter : controller->Parameters()) {
            memory.parameters.push_back(parameter.defaultValue);
        }
        ++memory.parameterWrites;
    }

    // A second share beside the animator's own. It tells OnFieldsChanged whether the layers are
    // out of date, and it keeps the previous controller alive until Restart has cleared them.
    Shared<AnimatorController> controller;
    AnimatorMemory memory;
    std::vector<LayerPlayer> layers;
    // Filled anew by Show and kept between calls so that its storage is reused.
    std::vector<ClipSample> samples;
    // The receivers of events among the object's components, and those components as they stood when looked through.
    std::vector<Ref<IAnimationEventReceiver>> receivers;
    std::vector<Ref<Component>> receiversFrom;
};

Animator::Animator() : machine(std::make_unique<Machine>()), mixer(std::make_unique<ClipMixer>()) {}
// Defaulted here because the header only declares Machine and ClipMixer, and unique_ptr needs the
// full types to delete them.
Animator::~Animator() = default;

void Animator::Describe(Fields& fields) {
    fields.Optional("controller", controller);
    fields("speed", speed);
    fields("keepState", keepsState);
    fields("restoreOnDisable", restoresOnDisable);
}

void Animator::OnFieldsChanged() {
    // A change of speed or of a flag leaves the states running, and setting the controller that
    // already runs restarts nothing.
    if (controller != machine->controller) {
        Restart();
    }
}

void Animator::SetController(Shared<AnimatorController> newController) {
    controller = std::move(newController);
    OnFieldsChanged();
}

void Animator::Restart() {
    // The layers go first, before the memory and the controller they were built from are replaced.
    machine->layers.clear();
    machine->memory = {};
    machine->controller = controller;
    if (controller) {
        machine->ResetParameters();
        for (const AnimatorLayer& layer : controller->Layers()) {
            // LayerCount is read before the player is added, so the layers are numbered from 0 in
            // the controller's order.
            machine->layers.emplace_back(layer, LayerCount(), machine->memory);
        }
    }
    Rebind();
}

void Animator::Rebind() {
    mixer->Reset();
}

void Animator::SetOverridden(bool overridden) {
    isOverridden = overridden;
    if (overridden) {
        mixer->Restore();
    }
}

void Animator::OnDisabled() {
    // While the object itself is still active the states stay as they are; the reset belongs to
    // deactivating the object.
    if (IsActiveInHierarchy() || keepsState || !controller) {
        return;
    }
    for (LayerPlayer& layer : machine->layers) {
        layer.Stop();
    }
    machine->memory.dueEvents.clear();
    machine->ResetParameters();
    if (restoresOnDisable) {
        mixer->Restore();
    }
    mixer->Invalidate();
}

void Animator::ResetAllTriggers() {
    for (size_t i = 0; i < machine->memory.parameters.size(); ++i) {
        if (controller->Parameters()[i].type == AnimatorParameterType::Trigger) {
            machine->memory.parameters[i] = 0;
        }
    }
    ++machine->memory.parameterWrites;
}

void Animator::SetFloat(NameOrHash parameter, float value) {
    if (float* const stored = FindParameter(parameter)) {
        *stored = value;
        // Raised even when the value written is the one already there.
        ++machine->memory.parameterWrites;
    }
}

float Animator::GetFloat(NameOrHash parameter) const {
    const float* const stored = FindParameter(parameter);
    return stored ? *stored : 0;
}

bool Animator::HasParameter(NameOrHash parameter) const {
    // Unlike FindParameter this logs nothing, so it suits asking about a parameter that may be
    // absent.
    return controller && controller->TryFindParameter(parameter.hash);
}

std::vector<AnimatorParameter> Animator::Parameters() const {
    return controller ? controller->Parameters() : std::vector<AnimatorParameter>();
}

void Animator::Play(NameOrHash state, float normalizedTime) {
    if (const auto [layer, found] = FindState(state); found) {
        // Dropped before the jump, so that DeliverDue does not hand out events of the state being
        // left.
        layer->DropDueEvents();
        layer->Play(*found, normalizedTime);
        ++jumpCount;
        mixer->Invalidate();
    }
}

void Animator::CrossFade(NameOrHash state, float seconds) {
    // A blend without length becomes a jump to the state's start. It then counts in jumpCount,
    // which a real blend does not.
    if (seconds <= 0) {
        Play(state);
    } else if (const auto [layer, found] = FindState(state); found) {
        layer->DropDueEvents();
        layer->CrossFade(*found, seconds);
    }
}

AnimatorStateInfo Animator::CurrentState(int layer) const {
    const LayerPlayer* const player = FindLayer(layer);
    return player ? InfoOf(player->Current()) : AnimatorStateInfo();
}

AnimatorStateInfo Animator::NextState(int layer) const {
    const LayerPlayer* const player = FindLayer(layer);
    return player ? InfoOf(player->Next()) : AnimatorStateInfo();
}

Shared<AnimationClip> Animator::CurrentClip(int layer) const {
    const LayerPlayer* const player = FindLayer(layer);
    return player ? player->Current().playback.Clip() : nullptr;
}

bool Animator::IsFinished() const {
    // Without layers CurrentState gives a time of 0, so the first test fails and layers[0] is not
    // touched. The last test makes a trigger that was just set count at once, before any step has
    // started its transition.
    return !controller ||
           (CurrentState().normalizedTime >= 1 && !IsInTransition() && !machine->layers[0].FindImmediateTransition());
}

int Animator::LayerCount() const {
    return int(machine->layers.size());
}

int Animator::GetLayerIndex(std::string_view name) const {
    const auto found =
        std::ranges::find_if(machine->layers, [&](const LayerPlayer& layer) { return layer.Layer().name == name; });
    return found == machine->layers.end() ? NO_LAYER : int(found - machine->layers.begin());
}

float Animator::GetLayerWeight(int layer) const {
    const LayerPlayer* const player = FindLayer(layer);
    return player ? player->weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 keeps the weight it was built with, and an index out of range is ignored.
    if (layer > 0 && layer < LayerCount()) {
        machine->layers[layer].weight = Clamp01(weight);
    }
}

void Animator::Advance(float seconds) {
    for (LayerPlayer& layer : machine->layers) {
        layer.Step(seconds * speed);
    }
    Show(Service<AnimationSystem>().ArePosesShown());
    // Comes after the loop, so a receiver that plays another state or changes the controller
    // cannot disturb the stepping of the layers.
    DeliverDue();
}

void Animator::Show(bool includePoses) {
    // Only this output is skipped: Advance still steps the layers and delivers their events.
    if (isOverridden) {
        return;
    }
    std::vector<ClipSample>& samples = machine->samples;
    samples.clear();
    for (int i = 0; i < LayerCount(); ++i) {
        const LayerPlayer& layer = machine->layers[i];
        const auto add = [&](const LayerPlayer::Playing& playing, float share) {
            if (playing.state && layer.weight > 0 && playing.state->clip->HasTracks(includePoses)) {
                const Shared<AnimationClip>& clip = playing.state->clip;
                samples.push_back({clip, clip->WrapTime(playing.playback.Time()), share * layer.weight, i});
            }
        };
        // The two shares add up to the layer's weight. With a weight of 0.5 and a fade at 0.25,
        // the current state gets 0.75 * 0.5 = 0.375 and the next one 0.25 * 0.5 = 0.125.
        add(layer.Current(), 1 - layer.FadeProgress());
        add(layer.Next(), layer.FadeProgress());
    }
    mixer->Apply(*GetSceneObject(), samples, includePoses);
}

// A receiver may play another state or deactivate the object, which takes what is no longer due off the queues.
void Animator::DeliverDue() {
    // Restart assigns to the memory in place, so this reference still holds after a receiver has
    // changed the controller.
    AnimatorMemory& memory = machine->memory;
    while (!memory.dueBehaviours.empty()) {
        // Copied and taken off the queue before the call, because the call itself may change the
        // queue. The events below are handled the same way.
        const AnimatorMemory::BehaviourCall call = memory.dueBehaviours.front();
        memory.dueBehaviours.pop_front();
        RunGuarded("State behaviour",
                   [&] { call.isEntering ? call.behaviour->OnStateEnter(*this) : call.behaviour->OnStateExit(*this); });
    }
    // Asked again before each event, since the receiver of the last one may have silenced the
    // animator. The behaviour calls above do not wait on this.
    while (!memory.dueEvents.empty() && !IsSilenced()) {
        const DueEvent due = memory.dueEvents.front();
        memory.dueEvents.pop_front();
        RunGuarded(due.event->functionName, [&] { Deliver(*due.event); });
    }
}

void Animator::Deliver(const AnimationEvent& event) {
    // The object's components are looked through again only when they are no longer the very ones they were.
    const std::vector<Owned<Component>>& components = GetSceneObject()->Components();
    // Number, order and identity must all match, so swapping two components also renews the list.
    if (!std::ranges::equal(components, machine->receiversFrom,
                            [](const Owned<Component>& component, const Ref<Component>& seen) {
                                return component.Get() == seen.Get();
                            })) {
        machine->receiversFrom.assign(components.begin(), components.end());
        machine->receivers = GetComponents<IAnimationEventReceiver>();
    }
    AnimationEventCall call(event);
    // A receiver may add or remove components, so the list is walked as it stood.
    for (const Ref<IAnimationEventReceiver>& receiver : std::vector(machine->receivers)) {
        // A receiver earlier in the list may have destroyed this one.
        if (receiver.IsLive()) {
            receiver->OnAnimationEvent(call);
        }
    }
    // One listener on EventClipEvent is enough to keep this quiet, whatever it does with the
    // event.
    if (!call.IsAnswered() && !event.isOptional && !EventClipEvent.HasListeners()) {
        LogOnce(fmt::format("{}: nothing receives the event \"{}\"", event.origin, event.functionName));
    }
    EventClipEvent(event);
}

const LayerPlayer* Animator::FindLayer(int layer) const {
    return layer >= 0 && layer < LayerCount() ? &machine->layers[layer] : nullptr;
}

std::pair<LayerPlayer*, const AnimatorState*> Animator::FindState(NameOrHash state) const {
    // Layers are searched in order, so a state name used in two layers reaches the lower one.
    for (LayerPlayer& layer : machine->layers) {
        if (const AnimatorState* const found = layer.Layer().FindState(state.hash)) {
            return {&layer, found};
        }
    }
    if (controller) {
        LogOnce(fmt::format("{} has no state \"{}\"", controller->Address(), state.ToString()));
    }
    return {};
}

float* Animator::FindParameter(NameOrHash parameter) const {
    if (!controller) {
        return nullptr;
    }
    if (const std::optional<size_t> index = controller->TryFindParameter(parameter.hash)) {
        return &machine->memory.parameters.at(*index);
    }
    LogOnce(fmt::format("{} has no parameter \"{}\"", controller->Address(), parameter.ToString()));
    return nullptr;
}

std::vector<Shared<StateBehaviour>> Animator::AllBehaviours() const {
    std::vector<Shared<StateBehaviour>> behaviours;
    for (const LayerPlayer& layer : machine->layers) {
        for (const AnimatorState& state : layer.Layer().states) {
            behaviours.insert(behaviours.end(), state.behaviours.begin(), state.behaviours.end());
        }
    }
    return behaviours;
}

void Animator::LogOnce(std::string message) const {
    // The whole message is the key: two missing names get a line each, while one wrong name asked
    // for every frame gets a single line. The object's path can stay out of the key because the
    // set belongs to one animator.
    if (!loggedFaults.contains(message)) {
        Log::Error("{} (animator of {})", message, GetSceneObject()->Path());
        loggedFaults.insert(std::move(message));
    }
}

REGISTER_COMPONENT(Animator);

} // namespace engine
