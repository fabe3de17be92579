/*
 * Describes how scene objects react to graphics quality, mostly as data set in assets and scenes.
 * A template ties one sub-setting to lists of behaviours, one list per context and a default list
 * for the rest. The context manager keeps the templates by name and the appliers by behaviour,
 * while each marked object keeps only its template's name and the context it applied last. A
 * simpler component needs no template and compares the main preset with its mask.
 */
#pragma once

#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "game/foundation/prelude.h"
#include "game/services/settings/graphic_quality_enum.h"

namespace pellinor {

class GraphicSettingsManager;

/// Shows its object only at the presets that its mask allows: the object is on when the preset's number has no bit
/// outside the mask. VeryLow, being 0, always shows it.
class GIGraphicQualityDependantObject : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    // Works the state out again whenever the component is enabled. Without a settings manager
    // OnCreated applies nothing, and Medium stands in for the preset here.
    void OnEnabled() override { Apply(graphicSettingManager ? CurrentPreset() : GraphicQualityEnum::Medium); }
    void OnDestroyed() override;
    GraphicQualityEnum CurrentPreset() const;
    void Apply(GraphicQualityEnum preset);

    // With the default mask of 0 only the preset numbered 0 shows the object: preset 1 leaves 1 &
    // ~0 = 1 and hides it.
    GraphicQualityEnum availableGraphicQuality = GraphicQualityEnum::VeryLow;
    Ref<GraphicSettingsManager> graphicSettingManager;
};

// The level names must stay spelled as in GraphicQualityEnum, since the manager converts between
// the two by name. The order is free to differ, and does.
enum class GraphicQualityContextEnum { None, VeryLow, Low, Medium, High, VeryHigh, AntialiasingNone, AntialiasingTAA };
// Every value except None needs an applier, which the manager files when it is created.
enum class GraphicQualityBehaviorEnum { None, EnableSceneObject, DisableSceneObject };
enum class GraphicQualityContextTemplateNameEnum { None, DisableSceneObjectOnLow };
/// The names equal the sub-settings' names.
enum class GraphicSettingsNameEnum {
    // Means that no sub-setting is chosen; the manager answers it with an error and the context
    // None.
    None,
    Rendering,
    Character,
    Environment,
    Antialiasing,
    LightAndShadow,
    SpecialEffects,
    Shader
};

struct GraphicSettingContextInfo {
    void Describe(Fields& fields);
    // The method bears the enum's name and hides it inside this struct, which is why the type is
    // written with its namespace here and below.
    pellinor::GraphicQualityContextEnum GraphicQualityContextEnum() const { return graphicQualityContext; }
    const std::vector<GraphicQualityBehaviorEnum>& GraphicQualityBehavior() const { return graphicQualityBehavior; }

    pellinor::GraphicQualityContextEnum graphicQualityContext = pellinor::GraphicQualityContextEnum::None;
    std::vector<GraphicQualityBehaviorEnum> graphicQualityBehavior;
};

/// What becomes of a marked object at each level of one sub-setting.
struct GraphicSettingContextTemplate : Asset {
    void Describe(Fields& fields) override;
    GraphicQualityContextTemplateNameEnum TemplateName() const { return templateName; }
    GraphicSettingsNameEnum SettingName() const { return graphicSettingName; }
    const std::vector<GraphicSettingContextInfo>& SettingContexts() const { return graphicsSettingContexts; }
    const std::vector<GraphicQualityBehaviorEnum>& DefaultSettingBehaviors() const { return defaultSettingBehaviors; }

    // The key under which the manager files the template, so it should be unique among a manager's
    // templates. An object that names None stops with an error at its start.
    GraphicQualityContextTemplateNameEnum templateName = GraphicQualityContextTemplateNameEnum::None;
    GraphicSettingsNameEnum graphicSettingName = GraphicSettingsNameEnum::None;
    // Searched from the front, so a second entry for the same context is never reached.
    std::vector<GraphicSettingContextInfo> graphicsSettingContexts;
    // Used for contexts without an entry above, not for entries whose list is empty.
    std::vector<GraphicQualityBehaviorEnum> defaultSettingBehaviors;
};

/// Carries out one behaviour on a scene object.
class IContextBehaviorApplier {
public:
    virtual ~IContextBehaviorApplier() = default;
    virtual GraphicQualityBehaviorEnum BehaviorEnum() const = 0;
    // The object may be null; both appliers below then log an error and return.
    virtual void Apply(SceneObject* sceneObject, const std::vector<std::string>& parameters) const = 0;
};

class SceneObjectEnabledBehaviorApplier : public IContextBehaviorApplier {
public:
    GraphicQualityBehaviorEnum BehaviorEnum() const override { return GraphicQualityBehaviorEnum::EnableSceneObject; }
    void Apply(SceneObject* sceneObject, const std::vector<std::string>& parameters) const override;
};

class SceneObjectDisabledBehaviorApplier : public IContextBehaviorApplier {
public:
    GraphicQualityBehaviorEnum BehaviorEnum() const override { return GraphicQualityBehaviorEnum::DisableSceneObject; }
    void Apply(SceneObject* sceneObject, const std::vector<std::string>& parameters) const override;
};

/// The templates of one scene, and the level of a sub-setting as a context.
class GraphicSettingContextManager : public Component {
public:
    /// Sub-setting, context.
    Event<GraphicSettingsNameEnum, GraphicQualityContextEnum> EventGraphicSettingContextChanged;

    void Describe(Fields& fields) override;
    [[nodiscard]] Shared<GraphicSettingContextTemplate>
    TryGetContextTemplate(GraphicQualityContextTemplateNameEnum templateName) const;
    GraphicQualityContextEnum GetCurrentGraphicSettingContext(GraphicSettingsNameEnum settingName) const;
    // The enumerator's name is also the key by which a sub-setting is looked up, so renaming one
    // breaks the link.
    static std::string GetSettingName(GraphicSettingsNameEnum settingName) { return EnumName(settingName); }
    // Gives None, with an error in the log, for a level that has no context, such as Custom.
    static GraphicQualityContextEnum GetQuality(GraphicQualityEnum quality);
    void ApplyBehavior(GraphicQualityBehaviorEnum behavior, SceneObject* sceneObject,
                       const std::vector<std::string>& parameters) const;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnSubGraphicSettingChanged(const std::string& settingName, int index, GraphicQualityEnum level);

    std::vector<Shared<GraphicSettingContextTemplate>> contextTemplates;
    Ref<GraphicSettingsManager> graphicSettingsManager;
    // Empty before OnCreated and after OnDestroyed, which lets a lookup at the wrong time be told
    // from an unknown name.
    std::optional<Map<GraphicQualityContextTemplateNameEnum, Shared<GraphicSettingContextTemplate>>>
        contextTemplateLookup;
    Map<GraphicQualityBehaviorEnum, std::shared_ptr<const IContextBehaviorApplier>> contextBehaviorLookup;
};

/// Marks its object for a template, whose behaviours it carries out for the sub-setting's level when it starts.
class GraphicSettingContextObject : public Component {
public:
    void Describe(Fields& fields) override;
    // Does nothing when the context equals the one applied last, even if the object was switched
    // by other code since then.
    void ApplyContext(GraphicQualityContextEnum context);
    const std::vector<GraphicQualityBehaviorEnum>* GetBehaviorsForContext(GraphicQualityContextEnum context) const;

private:
    void OnStart() override;
    void OnDestroyed() override;
    void OnContextChanged(GraphicSettingsNameEnum settingName, GraphicQualityContextEnum context);

    GraphicQualityContextTemplateNameEnum templateName = GraphicQualityContextTemplateNameEnum::None;
    Ref<GraphicSettingContextManager> contextManager;
    Shared<GraphicSettingContextTemplate> cachedTemplate;
    // Written before the behaviours run, and compared at the next change.
    GraphicQualityContextEnum currentAppliedQualityContext = GraphicQualityContextEnum::None;
};

} // namespace pellinor
