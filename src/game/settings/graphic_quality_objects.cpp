/*
 * Switches scene objects on and off by graphics quality, along two separate paths. The first tests
 * the main preset against a bit mask stored on the object. The second goes through a context
 * manager, which turns a sub-setting's change into an enum context and raises it; marked objects
 * then look up the behaviours that their template lists for that context and hand them back to the
 * manager to run. The manager registers itself in the shared context when it is created, and an
 * object looks for it once, when it starts.
 */
#include "game/settings/graphic_quality_objects.h"

#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/settings/base_graphics_settings.h"
#include "game/settings/graphic_settings_manager.h"

namespace pellinor {

namespace {

constexpr Logger MANAGER_LOG = Logger("GraphicSettingContextManager: ").On(LogChannel::All);
constexpr Logger OBJECT_LOG = Logger("GraphicSettingContextObject: ");
constexpr Logger ENABLED_LOG = Logger("SceneObjectEnabledBehaviorApplier: ");
constexpr Logger APPLIER_LOG = Logger("SceneObjectDisabledBehaviorApplier: ");

} // namespace

REGISTER_COMPONENT(GIGraphicQualityDependantObject);
REGISTER_COMPONENT(GraphicSettingContextManager);
REGISTER_COMPONENT(GraphicSettingContextObject);
REGISTER_ASSET(GraphicSettingContextTemplate);

void GIGraphicQualityDependantObject::Describe(Fields& fields) {
    fields("availableGraphicQuality", availableGraphicQuality);
}

void GIGraphicQualityDependantObject::OnCreated() {
    graphicSettingManager = SharedContext::Get<GraphicSettingsManager>();
    if (!graphicSettingManager)
        return;
    // The event reports only later changes, so the preset in force now has to be applied by hand.
    Apply(CurrentPreset());
    graphicSettingManager->EventMainGraphicSettingChanged.Add(this, &GIGraphicQualityDependantObject::Apply);
}

GraphicQualityEnum GIGraphicQualityDependantObject::CurrentPreset() const {
    return graphicSettingManager->CurrentGraphicSetting();
}

// The mask is a plain level number used bit by bit, as the scenes were laid out with it.
void GIGraphicQualityDependantObject::Apply(GraphicQualityEnum preset) {
    // Keeps the preset's bits that the mask lacks. Preset 3 with mask 1 leaves 3 & ~1 = 2, so the
    // object is hidden; preset 1 with mask 3 leaves 0, so it is shown. The mask is no minimum
    // level: preset 1 with mask 2 leaves 1 and hides the object.
    const int outside = static_cast<int>(preset) & ~static_cast<int>(availableGraphicQuality);
    GetSceneObject()->SetActive(outside == 0);
}

void GIGraphicQualityDependantObject::OnDestroyed() {
    if (graphicSettingManager)
        graphicSettingManager->EventMainGraphicSettingChanged.Remove(this);
    graphicSettingManager = nullptr;
}

void GraphicSettingContextInfo::Describe(Fields& fields) {
    fields("graphicQualityContext", graphicQualityContext);
    fields.Optional("graphicQualityBehavior", graphicQualityBehavior);
}

void GraphicSettingContextTemplate::Describe(Fields& fields) {
    fields("templateName", templateName);
    fields("graphicSettingName", graphicSettingName);
    fields.Optional("graphicsSettingContexts", graphicsSettingContexts);
    fields.Optional("defaultSettingBehaviors", defaultSettingBehaviors);
}

void SceneObjectEnabledBehaviorApplier::Apply(SceneObject* sceneObject, const std::vector<std::string>&) const {
    if (!sceneObject)
        return ENABLED_LOG.Error("Scene object is missing.");
    ENABLED_LOG.Info("Apply {} to {}", EnumName(BehaviorEnum()), sceneObject->Name());
    sceneObject->SetActive(true);
}

// The parameters are part of the common interface; neither this applier nor the enabling one reads
// them.
void SceneObjectDisabledBehaviorApplier::Apply(SceneObject* sceneObject, const std::vector<std::string>&) const {
    if (!sceneObject)
        return APPLIER_LOG.Error("Scene object is missing.");
    APPLIER_LOG.Info("Apply {} to {}", EnumName(BehaviorEnum()), sceneObject->Name());
    sceneObject->SetActive(false);
}

void GraphicSettingContextManager::Describe(Fields& fields) {
    fields.Optional("contextTemplates", contextTemplates);
}

void GraphicSettingContextManager::OnCreated() {
    SharedContext::Add(this);
    // May be null: the templates and behaviours below are set up all the same, but no changes
    // arrive and GetCurrentGraphicSettingContext answers None.
    graphicSettingsManager = SharedContext::Get<GraphicSettingsManager>();
    if (graphicSettingsManager)
        graphicSettingsManager->EventSubGraphicSettingChanged.Add(
            this, &GraphicSettingContextManager::OnSubGraphicSettingChanged);
    // Creating the map, even an empty one, marks the manager as ready; TryGetContextTemplate logs
    // an error while there is none.
    contextTemplateLookup.emplace();
    for (const Shared<GraphicSettingContextTemplate>& contextTemplate : contextTemplates) {
        // An empty slot or a repeated name is logged and the loop goes on, so one bad entry does
        // not cost the scene its other templates.
        if (!contextTemplate) {
            MANAGER_LOG.Error("Null value exist on templates");
            continue;
        }
        if (!contextTemplateLookup->TryAdd(contextTemplate->templateName, contextTemplate))
            MANAGER_LOG.Error("Duplicate template name detected: <{}>", EnumName(contextTemplate->templateName));
    }
    // Each applier is filed under the value it reports itself, so key and class cannot drift
    // apart. A new behaviour needs an entry here; None has no applier, and asking for it ends in
    // ApplyBehavior's error.
    for (const std::shared_ptr<const IContextBehaviorApplier>& applier :
         {std::shared_ptr<const IContextBehaviorApplier>(std::make_shared<SceneObjectEnabledBehaviorApplier>()),
          std::shared_ptr<const IContextBehaviorApplier>(std::make_shared<SceneObjectDisabledBehaviorApplier>())})
        contextBehaviorLookup[applier->BehaviorEnum()] = applier;
}

void GraphicSettingContextManager::OnDestroyed() {
    contextTemplateLookup.reset();
    contextBehaviorLookup.clear();
    if (graphicSettingsManager)
        graphicSettingsManager->EventSubGraphicSettingChanged.Remove(this);
    graphicSettingsManager = nullptr;
    // Another manager may have taken the place in the shared context by now, and its registration
    // must stay.
    if (SharedContext::Get<GraphicSettingContextManager>() == this)
        SharedContext::Remove(this);
}

Shared<GraphicSettingContextTemplate>
GraphicSettingContextManager::TryGetContextTemplate(GraphicQualityContextTemplateNameEnum name) const {
    if (!contextTemplateLookup) {
        MANAGER_LOG.Error("Context template lookup is not initialized.");
        return nullptr;
    }
    return contextTemplateLookup->GetOr(name);
}

// A level that has no context (Custom belongs to the preset alone) is not passed on.
void GraphicSettingContextManager::OnSubGraphicSettingChanged(const std::string& settingName, int,
                                                              GraphicQualityEnum level) {
    // Both conversions go by exact name, and an event is raised only when both succeed. A
    // sub-setting without a matching enumerator is therefore dropped silently.
    const auto name = TryParseEnumExactName<GraphicSettingsNameEnum>(settingName);
    const auto context = TryParseEnumExactName<GraphicQualityContextEnum>(EnumName(level));
    if (name && context)
        EventGraphicSettingContextChanged(*name, *context);
}

// Converts by name because the numbers differ: VeryLow is 0 as a preset but 1 as a context, where
// None comes first. A cast would turn every level into its neighbour.
GraphicQualityContextEnum GraphicSettingContextManager::GetQuality(GraphicQualityEnum quality) {
    const std::optional<GraphicQualityContextEnum> context =
        TryParseEnumExactName<GraphicQualityContextEnum>(EnumName(quality));
    if (!context)
        MANAGER_LOG.Error("Failed to parse GraphicQualityEnum: {} to GraphicQualityContextEnum", EnumName(quality));
    return context.value_or(GraphicQualityContextEnum::None);
}

GraphicQualityContextEnum
GraphicSettingContextManager::GetCurrentGraphicSettingContext(GraphicSettingsNameEnum settingName) const {
    // The name None and a missing settings manager both end as a null setting, so one error branch
    // covers them and a name that is not found.
    const Ref<BaseGraphicsSettings> setting =
        settingName == GraphicSettingsNameEnum::None || !graphicSettingsManager
            ? nullptr
            : graphicSettingsManager->TryGetSubGraphicSetting(GetSettingName(settingName));
    if (!setting) {
        MANAGER_LOG.Error("Failed to get sub graphic setting with name: {}", EnumName(settingName));
        return GraphicQualityContextEnum::None;
    }
    const auto current = setting->TryGetCurrentSetting<GraphicQualityEnum>();
    if (!current) {
        MANAGER_LOG.Error("Failed to get current setting for sub graphic setting: {}", EnumName(settingName));
        return GraphicQualityContextEnum::None;
    }
    return GetQuality(current->Value);
}

void GraphicSettingContextManager::ApplyBehavior(GraphicQualityBehaviorEnum behavior, SceneObject* sceneObject,
                                                 const std::vector<std::string>& parameters) const {
    // The lookup gives a pointer to the stored shared pointer, hence the double dereference below;
    // null means that no applier is filed under this behaviour.
    const auto* applier = contextBehaviorLookup.TryGet(behavior);
    if (!applier)
        return MANAGER_LOG.Error("Behavior not found for enum: {}", EnumName(behavior));
    (*applier)->Apply(sceneObject, parameters);
}

void GraphicSettingContextObject::Describe(Fields& fields) {
    fields("templateName", templateName);
}

// Each early return leaves the object unsubscribed and in the state the scene gave it. The lookup
// is not repeated, so a manager that registers later is not picked up.
void GraphicSettingContextObject::OnStart() {
    if (templateName == GraphicQualityContextTemplateNameEnum::None)
        return OBJECT_LOG.Error("{} has no template name; give it one.", GetSceneObject()->Name());
    contextManager = SharedContext::Get<GraphicSettingContextManager>();
    if (!contextManager)
        return OBJECT_LOG.Error("{}: no context manager in this scene.", GetSceneObject()->Name());
    cachedTemplate = contextManager->TryGetContextTemplate(templateName);
    if (!cachedTemplate)
        return;
    contextManager->EventGraphicSettingContextChanged.Add(this, &GraphicSettingContextObject::OnContextChanged);
    // The event covers later changes only, so the present level is fetched once here. A template
    // without a sub-setting has no level to fetch.
    if (cachedTemplate->graphicSettingName != GraphicSettingsNameEnum::None)
        ApplyContext(contextManager->GetCurrentGraphicSettingContext(cachedTemplate->graphicSettingName));
}

void GraphicSettingContextObject::OnContextChanged(GraphicSettingsNameEnum settingName,
                                                   GraphicQualityContextEnum context) {
    // The manager raises one event for all sub-settings, so each object has to pick out its own.
    if (cachedTemplate && cachedTemplate->graphicSettingName == settingName)
        ApplyContext(context);
}

// The first entry for the context wins. An entry with an empty list still counts as found and
// means "do nothing"; the defaults serve only contexts that have no entry. Null is returned only
// without a template, and the pointer leads into that template, so it must not outlive it.
const std::vector<GraphicQualityBehaviorEnum>*
GraphicSettingContextObject::GetBehaviorsForContext(GraphicQualityContextEnum context) const {
    if (!cachedTemplate)
        return nullptr;
    for (const GraphicSettingContextInfo& info : cachedTemplate->graphicsSettingContexts) {
        if (info.graphicQualityContext == context)
            return &info.graphicQualityBehavior;
    }
    return &cachedTemplate->defaultSettingBehaviors;
}

void GraphicSettingContextObject::ApplyContext(GraphicQualityContextEnum context) {
    // Repeated contexts do nothing. As the remembered context begins as None, a failed lookup at
    // the start, which also yields None, leaves the object as it was.
    if (context == currentAppliedQualityContext)
        return;
    currentAppliedQualityContext = context;
    const std::vector<GraphicQualityBehaviorEnum>* behaviors = GetBehaviorsForContext(context);
    if (!behaviors || !contextManager)
        return OBJECT_LOG.Info("No behaviors found for quality context: {} in template: {}", EnumName(context),
                               EnumName(templateName));
    // Runs over a copy, so the loop does not depend on the template's own list while behaviours
    // act on the scene. They run in list order and the last one decides: EnableSceneObject
    // followed by DisableSceneObject leaves the object inactive.
    for (const GraphicQualityBehaviorEnum behavior : std::vector(*behaviors))
        contextManager->ApplyBehavior(behavior, GetSceneObject(), {});
}

void GraphicSettingContextObject::OnDestroyed() {
    // Without a template name OnStart gave up before it looked for the manager, so there is
    // nothing to undo.
    if (templateName == GraphicQualityContextTemplateNameEnum::None)
        return;
    if (contextManager)
        contextManager->EventGraphicSettingContextChanged.Remove(this);
    cachedTemplate = nullptr;
    contextManager = nullptr;
}

} // namespace pellinor
