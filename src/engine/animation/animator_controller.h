#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/animation/name_hash.h"
#include "engine/animation/state_behaviour.h"
#include "engine/scene/xml.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Float };

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0;
};

struct AnimatorCondition {
    enum class Test { Above, Below, Equal };

    bool Holds(float value) const {
        return test == Test::Above ? value > threshold : (test == Test::Below ? value < threshold : value == threshold);
    }

    /// A position in the controller's parameters.
    size_t parameter = 0;
    Test test = Test::Above;
    float threshold = 0;
    bool isTrigger = false;
};

struct AnimatorTransition {
    bool HasTrigger() const;

    /// A position in the layer's states.
    size_t destination = 0;
    std::vector<AnimatorCondition> conditions;
    /// The normalised time that the source must reach first.
    std::optional<float> exitTime;
    /// In seconds.
    float fade = 0;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    /// Never empty.
    Shared<AnimationClip> clip;
    float speed = 1;
    std::optional<size_t> speedParameter;
    /// The seconds over which transitions into this state blend, unless they say otherwise.
    float fade = 0;
    std::vector<AnimatorTransition> transitions;
    std::vector<Shared<StateBehaviour>> behaviours;
    /// Kept so that a controller that replaces the clip gets behaviours of its own.
    std::vector<XmlNode> behaviourSources;
};

struct AnimatorLayer {
    const AnimatorState* FindState(int nameHash) const;

    std::string name;
    float weight = 0;
    size_t defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
};

/// The states, transitions and parameters that animators share. See docs/animation.md.
class AnimatorController : public Asset {
public:
    void ReadXml(const XmlNode& node) override;

    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    [[nodiscard]] std::optional<size_t> TryFindParameter(int nameHash) const;
    const std::vector<AnimatorLayer>& Layers() const { return layers; }
    /// The clip of every state of every layer, in order.
    std::vector<Shared<AnimationClip>> Clips() const;

private:
    void ReadParameters(const XmlNode& node);
    void Declare(const XmlNode& node, std::string_view declaration, AnimatorParameterType type);
    void ReadLayer(const XmlNode& node, AnimatorLayer& layer);
    void ReadState(const XmlNode& node, AnimatorLayer& layer, float defaultFade);
    void ReadStateTransitions(const XmlNode& node, AnimatorLayer& layer);
    void ReadTransition(const XmlNode& node, AnimatorLayer& layer);
    std::vector<AnimatorCondition> ReadConditions(const XmlNode& node, std::string_view text) const;
    size_t RequireParameter(const XmlNode& node, std::string_view name) const;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers{{.name = "Base", .weight = 1}};
};

} // namespace engine
