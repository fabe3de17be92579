/*
 * Reads a controller from XML into parameters, layers, states and transitions that refer to one
 * another by position. ReadXml first copies the lists of the controller named by `extends` and
 * then adds or changes entries by name, so an inherited entry keeps its position and the copied
 * transitions and conditions still point at it. Parameters are read before layers, and a layer's
 * states before its transitions, because a reference is looked up the moment it is read. An
 * unknown state, parameter or behaviour is reported through Fail on its node.
 */
#include "engine/animation/animator_controller.h"

#include "engine/animation/private/asset_reading.h"
#include "engine/core/text.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

// A new entry goes to the end, so existing positions hold. Growth can move the list, though, so
// the reference is good only until the next addition.
template <class T>
T& FindOrAdd(std::vector<T>& list, const std::string& name) {
    const auto found = std::ranges::find(list, name, &T::name);
    return found != list.end() ? *found : list.emplace_back(T{.name = name});
}

// Gives a position, since a pointer would break when the list grows or is copied into a derived
// controller. The subtraction counts on Fail not returning.
size_t RequireState(const XmlNode& node, const AnimatorLayer& layer, std::string_view name) {
    const AnimatorState* state = layer.FindState(HashName(name));
    if (!state) {
        node.Fail(fmt::format("Unknown state \"{}\"", name));
    }
    return size_t(state - layer.states.data());
}

float RequireNumber(const XmlNode& node, std::string_view text) {
    // Lets a bool's default be written as `armed=true`, which is stored as 1.
    const std::optional<float> number = text == "true" ? 1.0f : TryParseFloat(text);
    if (!number) {
        node.Fail(fmt::format("\"{}\" is not a number", text));
    }
    return *number;
}

AnimatorTransition TransitionTo(const XmlNode& node, const AnimatorLayer& layer, std::string_view name) {
    const size_t destination = RequireState(node, layer, name);
    // The destination's fade is copied here, so the states must have been read by now.
    return {.destination = destination, .fade = layer.states[destination].fade};
}

void ReadBehaviours(const XmlNode& node, AnimatorState& state) {
    const auto isBehaviour = [](const XmlNode& child) { return std::isupper(child.name.front()) != 0; };
    // A child element whose name starts with a capital is a behaviour. Listing even one replaces
    // the whole inherited list, while listing none keeps the inherited sources.
    if (std::ranges::any_of(node.children, isBehaviour)) {
        state.behaviourSources.clear();
        std::ranges::copy_if(node.children, std::back_inserter(state.behaviourSources), isBehaviour);
    }
    // Behaviours copied from a base are the very objects that its state uses. They are dropped and
    // built anew from the sources, so that each is attached to this state's clip.
    state.behaviours.clear();
    for (const XmlNode& source : state.behaviourSources) {
        const StateBehaviourFactory factory = FindStateBehaviourFactory(source.name);
        if (!factory) {
            source.Fail(fmt::format("Unknown state behaviour <{}>", source.name));
        }
        const Shared<StateBehaviour> behaviour = state.behaviours.emplace_back(factory());
        source.ReadFields([&](Fields& fields) { behaviour->Describe(fields); });
        behaviour->OnAttached(*state.clip);
    }
}

} // namespace

bool AnimatorTransition::HasTrigger() const {
    // A negated trigger does not count, since ReadConditions leaves isTrigger false for it.
    return std::ranges::any_of(conditions, &AnimatorCondition::isTrigger);
}

const AnimatorState* AnimatorLayer::FindState(int nameHash) const {
    const auto found = std::ranges::find(states, nameHash, &AnimatorState::nameHash);
    return found == states.end() ? nullptr : &*found;
}

std::optional<size_t> AnimatorController::TryFindParameter(int nameHash) const {
    const auto found = std::ranges::find(parameters, nameHash, &AnimatorParameter::nameHash);
    return found == parameters.end() ? std::nullopt : std::optional<size_t>(found - parameters.begin());
}

std::vector<Shared<AnimationClip>> AnimatorController::Clips() const {
    std::vector<Shared<AnimationClip>> clips;
    for (const AnimatorLayer& layer : layers) {
        for (const AnimatorState& state : layer.states) {
            // A clip used by two states is listed twice.
            clips.push_back(state.clip);
        }
    }
    return clips;
}

void AnimatorController::ReadXml(const XmlNode& node) {
    node.AllowOnly({"extends", "triggers", "bools", "floats", "default", "fade"});
    if (const auto base = ReadAsset<AnimatorController>(node, "extends")) {
        parameters = base->parameters;
        layers = base->layers;
    }
    ReadParameters(node);
    // The root's own states belong to the first layer. It is there even without a base, because
    // the list starts out with one layer and nothing here removes any.
    ReadLayer(node, layers.front());
    for (const XmlNode& child : node.children) {
        if (child.name == "layer") {
            child.AllowOnly({"name", "weight", "default", "fade"});
            AnimatorLayer& layer = FindOrAdd(layers, child.Require("name"));
            child.Read("weight", layer.weight);
            ReadLayer(child, layer);
        }
    }
}

void AnimatorController::ReadParameters(const XmlNode& node) {
    static constexpr std::pair<std::string_view, AnimatorParameterType> LISTS[] = {
        {"triggers", AnimatorParameterType::Trigger},
        {"bools", AnimatorParameterType::Bool},
        {"floats", AnimatorParameterType::Float}};
    for (const auto& [attribute, type] : LISTS) {
        // A name in two lists ends up with the type of the later one, as Declare overwrites.
        for (const std::string& declaration : SplitWords(node.Get(attribute))) {
            Declare(node, declaration, type);
        }
    }
}

void AnimatorController::Declare(const XmlNode& node, std::string_view declaration, AnimatorParameterType type) {
    const std::vector<std::string> parts = Split(declaration, '=');
    // Declaring a name again replaces its type and default but not its position, so conditions
    // already read stay tied to it. `speed=1.5` starts at 1.5, a bare `speed` at 0.
    FindOrAdd(parameters, parts[0]) = {parts[0], HashName(parts[0]), type,
                                       parts.size() > 1 ? RequireNumber(node, parts[1]) : 0};
}

void AnimatorController::ReadLayer(const XmlNode& node, AnimatorLayer& layer) {
    // States come first, so that transitions can name those written later.
    for (const XmlNode& child : node.children) {
        if (child.name == "state") {
            ReadState(child, layer, node.Get<float>("fade"));
        }
    }
    for (const XmlNode& child : node.children) {
        if (child.name == "state") {
            ReadStateTransitions(child, layer);
        } else if (child.name == "transition") {
            ReadTransition(child, layer);
        } else if (child.name != "layer" || node.name == "layer") {
            // A <layer> inside a <layer> also ends here. One directly under the root is passed
            // over, because ReadXml reads it.
            child.Fail(fmt::format("Unknown element <{}> in <{}>", child.name, node.name));
        }
    }
    if (node.Has("default")) {
        // Without the attribute the position stays as inherited, or 0 for the first state.
        layer.defaultState = RequireState(node, layer, node.Get("default"));
    }
}

void AnimatorController::ReadState(const XmlNode& node, AnimatorLayer& layer, float defaultFade) {
    node.AllowOnly({"name", "clip", "length", "loop", "ease", "speed", "fade", "trigger", "when", "next"});
    AnimatorState& state = FindOrAdd(layer.states, node.Require("name"));
    state.nameHash = HashName(state.name);
    // A clip is present only if the state was inherited or read before, so this must run before
    // the clip is set below. With a layer fade of 0.5, a new state gets 0.5 while an inherited one
    // with 0.2 keeps its 0.2.
    state.fade = node.Get("fade", state.clip ? state.fade : defaultFade);
    state.clip = AnimationClip::ReadInline(node, state.name, state.clip);
    if (const std::optional<float> speed = TryParseFloat(node.Get("speed"))) {
        state.speed = *speed;
    } else if (node.Has("speed")) {
        // Text that is not a number names a parameter, which must have been declared by now, in
        // the controller's lists or by a state read earlier.
        state.speedParameter = RequireParameter(node, node.Get("speed"));
    }
    for (const std::string& trigger : SplitWords(node.Get("trigger"))) {
        // A trigger named on a state needs no entry in `triggers`. Any transition of this layer
        // can use it, as those are read after all the states, but a layer read earlier cannot.
        Declare(node, trigger, AnimatorParameterType::Trigger);
    }
    // Must follow the reading of the clip, which OnAttached is given.
    ReadBehaviours(node, state);
}

void AnimatorController::ReadStateTransitions(const XmlNode& node, AnimatorLayer& layer) {
    AnimatorTransition entry = TransitionTo(node, layer, node.Get("name"));
    const std::vector<std::string> triggers = SplitWords(node.Get("trigger"));
    // Each trigger gets a transition of its own from any state, and each must also meet the whole
    // of `when`. So `trigger="hit fall"` makes two separate ways into the state.
    for (const std::string& trigger : triggers) {
        entry.conditions = ReadConditions(node, "'" + trigger + "' " + node.Get("when"));
        layer.anyStateTransitions.push_back(entry);
    }
    if (triggers.empty() && node.Has("when")) {
        entry.conditions = ReadConditions(node, node.Get("when"));
        layer.anyStateTransitions.push_back(entry);
    }
    if (node.Has("next")) {
        std::vector<AnimatorTransition>& transitions = layer.states[entry.destination].transitions;
        // A new `next` takes the place of condition-free transitions the state already has, such
        // as an inherited `next`. Those with conditions stay.
        std::erase_if(transitions, [](const AnimatorTransition& old) { return old.conditions.empty(); });
        transitions.emplace_back(TransitionTo(node, layer, node.Get("next"))).exitTime = 1;
    }
}

void AnimatorController::ReadTransition(const XmlNode& node, AnimatorLayer& layer) {
    node.AllowOnly({"from", "to", "when", "exit", "fade"});
    AnimatorTransition transition = TransitionTo(node, layer, node.Require("to"));
    transition.conditions = ReadConditions(node, node.Get("when"));
    node.Read("fade", transition.fade);
    // With neither a condition nor `exit`, the transition waits for one full play of the source.
    // With conditions alone it has no exit time and need not wait.
    if (node.Has("exit") || transition.conditions.empty()) {
        transition.exitTime = node.Get("exit", 1.0f);
    }
    if (node.Has("from")) {
        for (const std::string& source : SplitWords(node.Get("from"))) {
            layer.states[RequireState(node, layer, source)].transitions.push_back(transition);
        }
    } else if (transition.exitTime) {
        node.Fail("A transition from any state needs a condition and no exit time");
    } else {
        layer.anyStateTransitions.push_back(transition);
    }
}

std::vector<AnimatorCondition> AnimatorController::ReadConditions(const XmlNode& node, std::string_view text) const {
    using Test = AnimatorCondition::Test;
    std::vector<AnimatorCondition> conditions;
    for (const std::string& word : SplitWords(text)) {
        const bool isNegated = word.starts_with('!');
        const std::string_view term = std::string_view(word).substr(isNegated ? 1 : 0);
        const size_t sign = term.find_first_of("<>=");
        AnimatorCondition condition{RequireParameter(node, term.substr(0, sign)),
                                    isNegated ? Test::Equal : Test::Above};
        if (sign != std::string_view::npos) {
            if (isNegated) {
                node.Fail(fmt::format("\"{}\" negates a comparison", word));
            }
            condition.test = term[sign] == '>' ? Test::Above : (term[sign] == '<' ? Test::Below : Test::Equal);
            condition.threshold = RequireNumber(node, term.substr(sign + 1));
        }
        condition.isTrigger = !isNegated && parameters[condition.parameter].type == AnimatorParameterType::Trigger;
        conditions.push_back(condition);
    }
    return conditions;
}

size_t AnimatorController::RequireParameter(const XmlNode& node, std::string_view name) const {
    const std::optional<size_t> index = TryFindParameter(HashName(name));
    if (!index) {
        node.Fail(fmt::format("Unknown parameter \"{}\"", name));
    }
    return *index;
}

REGISTER_ASSET(AnimatorController);

} // namespace engine
