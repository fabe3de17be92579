#pragma once

#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "game/foundation/state/base_state_with_context.h"

namespace pellinor {

/// None leaves the targets as they are.
enum class ContextBehaviorEnum { None, Enable, Disable };

enum class ContextBehaviorTemplateNameEnum {
    None = 0,
    LobbyAndExplorationFocus = 1,
    LobbyAlwaysOnExcepts = 7,
    MemberFocus = 2,
    SquadFocus = 3,
    StoryDialogueFocus = 4,
    StoryDialogueUnfocus = 8,
    GameplayFocus = 5,
    TutorialFocus = 6,
};

/// What to do when one context is on top, covered by a later one, and left.
struct ContextBehaviorInfo {
    void Describe(Fields& fields);

    StateContextEnum Context = StateContextEnum::None;
    ContextBehaviorEnum TopContextBehavior = ContextBehaviorEnum::None;
    ContextBehaviorEnum LowerContextBehavior = ContextBehaviorEnum::None;
    ContextBehaviorEnum OutOfContextBehavior = ContextBehaviorEnum::None;
};

/// A named way of following the context stack, which many scene objects share.
class StateContextBehaviorTemplate : public Asset {
public:
    void Describe(Fields& fields) override;

    ContextBehaviorTemplateNameEnum TemplateType() const { return templateType; }
    /// For when none of the rows' contexts is active.
    ContextBehaviorEnum DefaultOutOfContextBehavior() const { return defaultOutOfContextBehavior; }
    [[nodiscard]] const ContextBehaviorInfo* TryGetBehaviorInfoByContext(StateContextEnum context);

private:
    ContextBehaviorTemplateNameEnum templateType = ContextBehaviorTemplateNameEnum::None;
    std::vector<ContextBehaviorInfo> behaviors;
    ContextBehaviorEnum defaultOutOfContextBehavior = ContextBehaviorEnum::None;
    Map<StateContextEnum, ContextBehaviorInfo> behaviorInfoLookup;
};

/// Holds the stack of active contexts. Its events are raised after the stack has changed.
class StateContextManager : public Component {
public:
    Event<StateContextEnum> EventContextEntered;
    /// The context, and whether it was the top.
    Event<StateContextEnum, bool> EventContextExited;

    void Describe(Fields& fields) override;

    void EnterContext(StateContextEnum type);
    /// Removes the last occurrence.
    void ExitContext(StateContextEnum type);

    /// Bottom first.
    const std::vector<StateContextEnum>& ActiveContexts() const { return activeContexts; }
    bool IsContextActive(StateContextEnum context) const { return Contains(activeContexts, context); }
    bool IsTopContext(StateContextEnum context) const { return TryGetTopContext() == context; }
    [[nodiscard]] std::optional<StateContextEnum> TryGetTopContext() const;
    [[nodiscard]] Shared<StateContextBehaviorTemplate>
    TryGetBehaviorTemplate(ContextBehaviorTemplateNameEnum templateType) const;

private:
    void OnCreated() override;
    void OnDestroyed() override;

    std::vector<Shared<StateContextBehaviorTemplate>> behaviorTemplates;
    Map<ContextBehaviorTemplateNameEnum, Shared<StateContextBehaviorTemplate>> behaviorTemplateLookup;
    std::vector<StateContextEnum> activeContexts;
};

/// A scene component that follows the context stack by a behaviour template.
class BaseStateContextObject : public Component {
public:
    void Describe(Fields& fields) override;
    /// The context whose row it follows now; None when it is out of context.
    StateContextEnum SelfActiveContext() const { return selfActiveContext; }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override { Unsubscribe(); }
    virtual void Subscribe();
    virtual void Unsubscribe() { subscriptions.Clear(); }
    virtual void OnEnterContext(StateContextEnum context);
    virtual void OnExitContext(StateContextEnum context, bool isExitTopContext);
    virtual void HandleBehavior(ContextBehaviorEnum behavior) = 0;

private:
    /// Follows the topmost context that the template has a row for, or goes out of context.
    void UpdateTopContext();
    void Follow(const ContextBehaviorInfo& row);

    ContextBehaviorTemplateNameEnum behaviorTemplateType = ContextBehaviorTemplateNameEnum::None;
    Ref<StateContextManager> stateContextManager;
    Shared<StateContextBehaviorTemplate> behaviorTemplate;
    StateContextEnum selfActiveContext = StateContextEnum::None;
    Subscriptions subscriptions;
};

/// Switches scene objects and components on and off as contexts come and go.
class GenericStateContextObject : public BaseStateContextObject {
public:
    void Describe(Fields& fields) override;

private:
    void HandleBehavior(ContextBehaviorEnum behavior) override;
    void SetEnable(bool isEnabled);

    std::vector<Ref<SceneObject>> sceneObjects;
    std::vector<Ref<Component>> components;
};

} // namespace pellinor
