/*
 * Keeps one shared table of UI anchors by type and moves pages under them. An anchor component
 * registers its transform when created and takes it out when destroyed. The page loader then
 * passes a page's UIChildIdentifier to TrySetUIParent, so the anchor has to exist before the page
 * arrives.
 */
#include "game/ui/pages/ui_parent.h"

#include "engine/core/service.h"
#include "game/foundation/logging.h"

namespace pellinor {
namespace {

constexpr Logger LOG;

// A type of its own, so that Service can find this table by type.
struct ParentLookup : Map<UIParentTypeEnum, Ref<Transform>> {};

} // namespace

REGISTER_COMPONENT(UIParentIdentifier);
REGISTER_COMPONENT(UIChildIdentifier);

void UIParentIdentifier::Describe(Fields& fields) {
    fields("type", type);
    fields("dontDestroyOnLoaded", dontDestroyOnLoaded);
}

void UIParentIdentifier::OnCreated() {
    UIParentHelper::Register(type, GetTransform());
    if (dontDestroyOnLoaded)
        KeepAcrossLoads(this);
}

void UIParentIdentifier::OnDestroyed() {
    // Another anchor may have taken over this type since, and its registration must survive the
    // destruction of this one.
    if (Service<ParentLookup>().GetOr(type) == GetTransform())
        UIParentHelper::Unregister(type);
}

void UIParentHelper::Register(UIParentTypeEnum type, Transform* parent) {
    if (TryGetParent(type))
        LOG.Error("The type:{} already exist when register UI parent type", EnumName(type));
    Service<ParentLookup>()[type] = parent;
}

bool UIParentHelper::Unregister(UIParentTypeEnum type) {
    return Service<ParentLookup>().erase(type);
}

Ref<Transform> UIParentHelper::TryGetParent(UIParentTypeEnum type) {
    const Ref<Transform> parent = Service<ParentLookup>().GetOr(type);
    // An anchor on its way out counts as absent, so a replacement can register without an error
    // and no page is put under it.
    return parent.IsLive() && !parent->GetSceneObject()->IsBeingDestroyed() ? parent : nullptr;
}

bool UIParentHelper::TrySetUIParent(UIChildIdentifier* identifier) {
    if (!identifier) {
        LOG.Error("Identifier is null");
        return false;
    }
    const Ref<Transform> parent = TryGetParent(identifier->ParentType());
    // Without an anchor the page stays where it is, and the caller gets false.
    if (!parent) {
        LOG.Error("Cannot find parent for identifier {} and {}", identifier->GetSceneObject()->Name(),
                  EnumName(identifier->ParentType()));
        return false;
    }
    identifier->GetTransform()->SetParent(parent, false);
    identifier->GetTransform()->SetAsLastSibling();
    return true;
}

void UIParentHelper::Cleanup() {
    Service<ParentLookup>().clear();
}

} // namespace pellinor
