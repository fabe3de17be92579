/*
 * Keeps a stack of active contexts and switches components and scene objects as it changes. A
 * state pushes its context on entry and takes it out on exit; the manager changes the stack first
 * and then raises an event, and the subscribed objects look the context up in their behaviour
 * template to choose what to do. The manager has to be in SharedContext before those objects are
 * created, because they fetch it and their template in OnCreated and do not try again.
 */
#include "game/foundation/state/state_context.h"

#include "engine/scene/scene_object.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {
namespace {

constexpr Logger LOG = Logger::Named("StateContextManager");

} // namespace

REGISTER_ASSET(StateContextBehaviorTemplate);
REGISTER_COMPONENT(StateContextManager);
REGISTER_COMPONENT(GenericStateContextObject);

// Fetches the manager on entry, and OnExitState clears it again. A state whose context is None
// leaves the stack alone.
void BaseStateWithContext::OnEnterState() {
    LogEnterState();
    stateContextManager = SharedContext::Get<StateContextManager>();
    if (GetStateContextEnum() != StateContextEnum::None)
        stateContextManager->EnterContext(GetStateContextEnum());
}

// Has to use the same context value as the entry did, since ExitContext finds the entry by value.
// The manager is cleared after the exit call, which still needs it.
void BaseStateWithContext::OnExitState() {
    if (stateContextManager && GetStateContextEnum() != StateContextEnum::None)
        stateContextManager->ExitContext(GetStateContextEnum());
    stateContextManager = nullptr;
    LogExitState();
}

void ContextBehaviorInfo::Describe(Fields& fields) {
    fields("context", Context);
    fields("topContextBehavior", TopContextBehavior);
    fields("lowerContextBehavior", LowerContextBehavior);
    fields("outOfContextBehavior", OutOfContextBehavior);
}

void StateContextBehaviorTemplate::Describe(Fields& fields) {
    fields("templateType", templateType);
    fields("behaviors", behaviors);
    fields("defaultOutOfContextBehavior", defaultOutOfContextBehavior);
}

const ContextBehaviorInfo* StateContextBehaviorTemplate::TryGetBehaviorInfoByContext(StateContextEnum context) {
    // Built from the rows on the first query, so rows changed after that are not picked up. When
    // two rows name the same context, the first one is kept and the later one is logged.
    if (behaviorInfoLookup.empty()) {
        for (const ContextBehaviorInfo& row : behaviors) {
            if (!behaviorInfoLookup.TryAdd(row.Context, row)) {
                Logger().Error("StateContextBehaviorTemplate|{}: Duplicate context found in info lookup", Address());
            }
        }
    }
    return behaviorInfoLookup.TryGet(context);
}

void StateContextManager::Describe(Fields& fields) {
    fields("behaviorTemplates", behaviorTemplates);
}

// Registers the manager and indexes the templates by type. Null entries are logged and skipped; of
// two templates with one type the first stays in the lookup.
void StateContextManager::OnCreated() {
    SharedContext::Add(this);
    for (const auto& behaviorTemplate : behaviorTemplates) {
        if (!behaviorTemplate)
            LOG.Error("Null value exist on templates");
        else if (!behaviorTemplateLookup.TryAdd(behaviorTemplate->TemplateType(), behaviorTemplate))
            LOG.Error("Duplicate template type detected: <{}>", EnumName(behaviorTemplate->TemplateType()));
    }
}

// Empties the stack without raising EventContextExited, so followers are not told of contexts that
// were still active.
void StateContextManager::OnDestroyed() {
    behaviorTemplateLookup.clear();
    activeContexts.clear();
    if (SharedContext::HasInstance())
        SharedContext::Remove(this);
    else
        LOG.Error("Dispose: SharedContext instance does not exist, cannot remove this instance.");
}

void StateContextManager::EnterContext(StateContextEnum type) {
    LOG.Info("Enter <{}> context", EnumName(type));
    if (type == StateContextEnum::None)
        return;
    // A duplicate is logged but still pushed, which keeps entries and exits paired: after two
    // entries of one context, the first exit leaves one copy and the context stays active.
    if (IsContextActive(type)) {
        LOG.Error("EnterContext: The <{}> context already active, the duplicate context will be add to the list",
                  EnumName(type));
    }
    activeContexts.push_back(type);
    EventContextEntered(type);
}

void StateContextManager::ExitContext(StateContextEnum type) {
    LOG.Info("Exit <{}> context", EnumName(type));
    if (type == StateContextEnum::None)
        return;
    // Searches from the top, so that of several copies the latest goes first. The context need not
    // be the top: leaving A in [A, B] gives [B] with wasTop false.
    const auto last = std::find(activeContexts.rbegin(), activeContexts.rend(), type);
    if (last == activeContexts.rend()) {
        LOG.Error("ExitContext: The game context <{}> doesn't exist in the list", EnumName(type));
        return;
    }
    // Has to be read before the erase, after which another context may be on top.
    const bool wasTop = IsTopContext(type);
    // The base of a reverse iterator points one past its element, so prev steps back to the
    // element itself. For A in [A, B], base is index 1 and index 0 is erased.
    activeContexts.erase(std::prev(last.base()));
    if (const auto top = TryGetTopContext())
        LOG.Info("Is Top Context Removed: <{}>, Current Top Context: {}", wasTop ? "True" : "False", EnumName(*top));
    // Raised after the erase because OnExitContext asks the manager for the new top.
    EventContextExited(type, wasTop);
}

std::optional<StateContextEnum> StateContextManager::TryGetTopContext() const {
    return activeContexts.empty() ? std::nullopt : std::optional(activeContexts.back());
}

Shared<StateContextBehaviorTemplate>
StateContextManager::TryGetBehaviorTemplate(ContextBehaviorTemplateNameEnum templateType) const {
    const auto found = behaviorTemplateLookup.GetOr(templateType);
    if (!found)
        LOG.Error("TryGetBehaviorTemplate Template type: <{}> doesn't exist in lookup", EnumName(templateType));
    return found;
}

void BaseStateContextObject::Describe(Fields& fields) {
    fields("behaviorTemplateType", behaviorTemplateType);
}

// The template is set only when the manager was found, so a non-null behaviorTemplate implies that
// there was a manager to ask.
void BaseStateContextObject::OnCreated() {
    stateContextManager = SharedContext::Get<StateContextManager>();
    if (stateContextManager)
        behaviorTemplate = stateContextManager->TryGetBehaviorTemplate(behaviorTemplateType);
    Subscribe();
}

// Contexts entered before this object subscribed raised no event for it, so it catches up with the
// present stack here.
void BaseStateContextObject::OnStart() {
    if (behaviorTemplate)
        UpdateTopContext();
}

void BaseStateContextObject::Subscribe() {
    if (!stateContextManager) {
        Logger::Named(ClassName()).Error("ObjectTypeManager is null during subscription.");
        return;
    }
    subscriptions.Add(stateContextManager->EventContextEntered, this, &BaseStateContextObject::OnEnterContext);
    subscriptions.Add(stateContextManager->EventContextExited, this, &BaseStateContextObject::OnExitContext);
}

// A context with its own row is followed. One without a row either covers the context followed so
// far, whose lower behaviour then applies, or, if none is followed, leads to the default. With a
// row for A alone, entering A and then B gives A's top behaviour and then A's lower one.
void BaseStateContextObject::OnEnterContext(StateContextEnum context) {
    if (!behaviorTemplate) {
        Logger::Named(ClassName())
            .Error("OnEnterContext: behaviorTemplate is null on game object <{}>", GetSceneObject()->Name());
        return;
    }
    if (const auto* row = behaviorTemplate->TryGetBehaviorInfoByContext(context))
        Follow(*row);
    else if (selfActiveContext == StateContextEnum::None)
        HandleBehavior(behaviorTemplate->DefaultOutOfContextBehavior());
    else if (const auto* coveredRow = behaviorTemplate->TryGetBehaviorInfoByContext(selfActiveContext))
        HandleBehavior(coveredRow->LowerContextBehavior);
    else
        Logger::Named(ClassName())
            .Error("OnEnterContext: Context behavior info could not be found by SelfActiveContext should not happen");
}

void BaseStateContextObject::OnExitContext(StateContextEnum context, bool isExitTopContext) {
    if (!behaviorTemplate) {
        Logger::Named(ClassName()).Error("OnExitContext: behaviorTemplate is null");
        return;
    }
    // selfActiveContext is set from a row that the lookup returned, and ExitContext raises no
    // event for None, so the lookup below finds that row again.
    if (context == selfActiveContext) {
        selfActiveContext = StateContextEnum::None;
        HandleBehavior(behaviorTemplate->TryGetBehaviorInfoByContext(context)->OutOfContextBehavior);
    }
    // A new top can turn a covered context into the top one: with a row for A, leaving B in [A, B]
    // moves the object from A's lower to its top behaviour. With an empty stack this is skipped,
    // and the out-of-context behaviour applied above stands.
    if (isExitTopContext && stateContextManager->TryGetTopContext())
        UpdateTopContext();
}

void BaseStateContextObject::UpdateTopContext() {
    if (!behaviorTemplate) {
        Logger::Named(ClassName()).Error("UpdateTopContext: behaviorTemplate is null");
        return;
    }
    const auto& contexts = stateContextManager->ActiveContexts();
    // Walks from the top down and stops at the first context with a row. With [A, B, C] and rows
    // for A and B, C is passed over and B is followed with its lower behaviour, since C is the
    // top.
    for (auto context = contexts.rbegin(); context != contexts.rend(); ++context) {
        if (const auto* row = behaviorTemplate->TryGetBehaviorInfoByContext(*context))
            return Follow(*row);
    }
    selfActiveContext = StateContextEnum::None;
    HandleBehavior(behaviorTemplate->DefaultOutOfContextBehavior());
}

// Records the context before acting, so that a HandleBehavior override reading SelfActiveContext
// sees the new one.
void BaseStateContextObject::Follow(const ContextBehaviorInfo& row) {
    selfActiveContext = row.Context;
    HandleBehavior(stateContextManager->IsTopContext(row.Context) ? row.TopContextBehavior : row.LowerContextBehavior);
}

void GenericStateContextObject::Describe(Fields& fields) {
    BaseStateContextObject::Describe(fields);
    fields.Optional("sceneObjects", sceneObjects);
    fields.Optional("components", components);
}

void GenericStateContextObject::HandleBehavior(ContextBehaviorEnum behavior) {
    if (behavior == ContextBehaviorEnum::Enable || behavior == ContextBehaviorEnum::Disable)
        SetEnable(behavior == ContextBehaviorEnum::Enable);
    else if (behavior != ContextBehaviorEnum::None)
        Logger::Named(ClassName()).Error("HandleBehavior: Unsupported behavior <{}>", EnumName(behavior));
}

void GenericStateContextObject::SetEnable(bool isEnabled) {
    // A missing target is logged and passed over; the remaining ones are still switched.
    for (const auto& target : sceneObjects) {
        if (target)
            target->SetActive(isEnabled);
        else
            Logger::Named(ClassName()).Error("SetEnable: A scene object is missing");
    }
    for (const auto& target : components) {
        if (target)
            target->SetEnabled(isEnabled);
        else
            Logger::Named(ClassName()).Error("SetEnable: A component is missing");
    }
}

} // namespace pellinor
