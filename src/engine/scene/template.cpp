/*
 * Builds the dormant object tree of a template from its XML. Element handlers are registered by
 * name in one table, and each XML element looks its own up there. The build goes in passes over
 * the whole tree: make the objects and collect their ids, fill in fields and references, tell the
 * components, and last run the actions that handlers put off. An error in any pass destroys what
 * was built and goes on to the caller.
 */
#include "engine/core/text.h"
#include "engine/core/type_name.h"
#include "engine/scene/asset.h"
#include "engine/scene/element.h"
#include "engine/scene/layer.h"
#include "engine/scene/private/field_reader.h"
#include "engine/scene/private/template_expander.h"
#include "engine/scene/private/world.h"

#include <deque>

namespace engine {
namespace {

using detail::FieldReader;
using detail::World;

// An entry may hold extensions alone, since an extension can be registered before its element. A
// null makeTransform therefore means that the element itself is unknown.
struct ElementKind {
    ComponentFactory makeTransform = nullptr;
    ElementHandler build = nullptr;
    std::vector<ElementHandler> extensions;
};

Map<std::string, ElementKind>& ElementKinds() {
    // Made on first use, so registrations that run during static initialisation find it whatever
    // order the source files are initialised in.
    static Map<std::string, ElementKind> kinds;
    return kinds;
}

/// The objects of a template by scope and id.
using Ids = Map<std::pair<int, std::string>, SceneObject*>;

std::vector<Field> FieldsOf(Component* component) {
    return ListFields([component](Fields& fields) { component->Describe(fields); });
}

/// One element on its way to being an object. All objects are made before any field is set, since references may point
/// ahead.
class Element final : public ElementBuilder {
public:
    Element(const XmlNode& node, Ids& ids) : node(node), ids(ids) {}

    // Makes the object and its components but sets none of their described fields. Written
    // components must exist before the extensions and the build handler run, so that AddComponent
    // can claim them instead of making second ones.
    void Create(Transform* parent, const std::string& defaultName) {
        const ElementKind* const kind = ElementKinds().TryGet(node.name);
        if (!kind || !kind->makeTransform)
            node.Fail("unknown element <" + node.name + ">");
        // The name falls back to the id and then to the default: an element with only id "hud" is
        // called "hud", and one with neither gets its element name, or the template's address at
        // the root.
        const std::string id = Take("id").value_or("");
        object =
            World::CreateDormant(Take("name").value_or(id.empty() ? defaultName : id), parent, kind->makeTransform);
        childParent = object->GetTransform();
        object->SetId(id);
        RegisterIds();
        object->SetTag(Take("tag").value_or(""));
        object->SetActive(Take<bool>("active").value_or(true));
        if (const std::optional<std::string> layer = Take("layer"))
            object->SetLayer(LayerByName(*layer));
        // Marked so that SetLeftover does not reject it as an unknown attribute.
        MarkTaken("slot");

        MakeWrittenComponents();
        for (const ElementHandler extend : kind->extensions)
            extend(*this);
        kind->build(*this);
        // Attaches the components that no handler claimed; for the others this does nothing.
        for (Written& each : written)
            Attach(each);
    }

    // Needs every element of the tree to have been created. Later steps override earlier ones:
    // shorthand values from handlers come first, then the element's own leftover attributes, then
    // the attributes of written components. References that are still empty are bound by name at
    // the end.
    void SetFields() {
        const FieldReader reader(
            [this](void* reference, const ReferenceType& type, std::string_view id, const XmlAttribute& source) {
                // The word "self" means this element's own object. Any other id is looked up in
                // the scope that the attribute was written in before the scopes of the node.
                SceneObject* const target = id == "self" ? object : FindId(id, {source.scope});
                if (!target)
                    source.place.Fail(fmt::format("{}: there is no id \"{}\"", source.name, id));
                if (!detail::BindToObject(reference, type, target))
                    source.place.Fail(fmt::format("{}: \"{}\" has no {}", source.name, id, ShortTypeName(*type.id)));
            });
        // Wraps the single attribute in a node of its own, so that it is read just as a written
        // component would be.
        for (const auto& [component, attribute] : shorthandFields)
            reader.ReadFields(FieldsOf(component), XmlNode{.name = component->ClassName(), .attributes = {attribute}});
        for (const XmlAttribute& attribute : node.attributes) {
            if (!taken.contains(attribute.name))
                SetLeftover(reader, attribute);
        }
        for (const Written& each : written) {
            reader.ReadFields(FieldsOf(each.component), *each.node, "enabled");
            each.component->SetEnabled(each.node->Get<bool>("enabled", true));
        }
        // Covers the components that handlers added as well as the written ones.
        for (const Owned<Component>& component : object->Components())
            BindByName(component.Get());
    }

    void RunLaterActions() const {
        for (const std::function<void()>& action : laterActions)
            action();
    }

    Transform* ChildParent() const { return childParent; }
    SceneObject* GetSceneObject() const override { return object; }
    const XmlNode& Node() const override { return node; }
    // Has to be called while Create runs: TreeBuilder asks for the parent right after it and puts
    // the XML children there.
    void SetChildParent(Transform* parent) override { childParent = parent; }
    void Later(std::function<void()> action) override { laterActions.push_back(std::move(action)); }
    // Only recorded here, because the text may name an object that does not exist yet. It is given
    // the node's last scope, so ids in it are sought there first.
    void SetField(Component* component, std::string_view field, std::string text) override {
        shorthandFields.emplace_back(component,
                                     XmlAttribute{std::string(field), std::move(text), node.place, node.scopes.back()});
    }

private:
    /// A component that a capitalised child names. It joins the object when the shorthand claims it, or after that.
    struct Written {
        const XmlNode* node;
        ComponentFactory factory;
        Component* component;
        // Owns the component until it is attached. It is empty from the start for the transform,
        // which the object already has.
        Owned<Component> unattached;
    };

    void MarkTaken(std::string_view attribute) override { taken.insert(attribute); }

    // Prefers a suitable component already on the object, then a written one, and makes a new one
    // only when there is neither.
    Component* AddComponent(ComponentFactory factory, detail::ComponentTest isSuitable) override {
        for (const Owned<Component>& component : object->Components()) {
            if (isSuitable(component.Get()))
                return component.Get();
        }
        // A look may name the base class and its user a subclass; the last one written stands for both.
        Component* chosen = nullptr;
        // Walks backwards, so the last suitable one is attached. Earlier ones of exactly the
        // requested factory drop their own component and point at the chosen one; their attributes
        // are still read into it, in written order, so the later values win. Suitable ones of
        // another class stay separate.
        for (auto each = written.rbegin(); each != written.rend(); ++each) {
            if (!isSuitable(each->component))
                continue;
            if (!chosen) {
                chosen = Attach(*each);
            } else if (each->factory == factory) {
                each->component = chosen;
                each->unattached = nullptr;
            }
        }
        return chosen ? chosen : World::Attach(object, factory(), factory);
    }

    Component* Attach(Written& each) {
        return each.unattached ? World::Attach(object, std::move(each.unattached), each.factory) : each.component;
    }

    // Goes through all attributes because one node can carry several ids from different scopes.
    // With "row" in scope 1 and "title" in scope 2, both keys lead to this object. Only a repeat
    // within one scope is an error.
    void RegisterIds() {
        for (const XmlAttribute& attribute : node.attributes) {
            if (attribute.name == "id" && !ids.TryAdd({attribute.scope, attribute.value}, object))
                attribute.place.Fail("the id \"" + attribute.value + "\" is used twice");
        }
    }

    void MakeWrittenComponents() {
        for (const XmlNode& child : node.children) {
            if (!detail::IsComponentElement(child))
                continue;
            const ComponentFactory factory = FindComponentFactory(child.name);
            if (!factory)
                child.Fail("unknown component <" + child.name + ">");
            Owned<Component> component = factory();
            // An element named after the transform's class describes the transform that is already
            // there. The component just made served only to give its class name, and is dropped.
            if (component->ClassName() == object->GetTransform()->ClassName())
                written.push_back({&child, factory, object->GetTransform()});
            else
                written.push_back({&child, factory, component.Get(), std::move(component)});
        }
    }

    /// An element sees the ids of the scopes given, and then those of the templates that it is a use of.
    SceneObject* FindId(std::string_view id, std::vector<int> scopes) const {
        // The order decides which object wins when an id occurs in several scopes: the first scope
        // that has it.
        AppendAll(scopes, node.scopes);
        for (const int scope : scopes) {
            if (SceneObject* const found = ids.GetOr({scope, std::string(id)}))
                return found;
        }
        return nullptr;
    }

    void SetLeftover(const FieldReader& reader, const XmlAttribute& attribute) const {
        // The first component with such a field gets the value. The transform is the first
        // component, so it wins a shared field name.
        for (const Owned<Component>& component : object->Components()) {
            const std::vector<Field> fields = FieldsOf(component.Get());
            if (const Field* field = detail::FindField(fields, attribute.name))
                return reader.ReadAttribute(*field, attribute);
        }
        attribute.place.Fail(fmt::format("<{}> has no attribute {}", node.name, attribute.name));
    }

    // Fills empty references from the field's own name: a field "label" binds to the object with
    // the id "label". A required one for which no such id exists may take a component on the same
    // object instead, and failing that is an error. An optional one stays null.
    void BindByName(Component* component) const {
        const auto found = std::ranges::find(written, component, &Written::component);
        const XmlNode& source = found == written.end() ? node : *found->node;
        for (const Field& field : FieldsOf(component)) {
            if (field.type->kind != FieldKind::Reference)
                continue;
            const auto& type = field.type->As<ReferenceType>();
            // An optional reference that was written out but is still null was meant to be null,
            // so its name is not tried.
            if (type.get(field.address) || (field.isOptional && source.Has(field.name)))
                continue;
            SceneObject* const named = FindId(field.name, source.scopes);
            if ((named && detail::BindToObject(field.address, type, named)) || field.isOptional)
                continue;
            if (named || !BindToNeighbour(field.address, type, component))
                source.Fail(fmt::format("{}.{} needs a {}: {}", component->ClassName(), field.name,
                                        ShortTypeName(*type.id),
                                        named ? "the object with that id has none" : "give one that id"));
        }
    }

    bool BindToNeighbour(void* reference, const ReferenceType& type, const Component* owner) const {
        // Takes the first component that the reference accepts. The owner is left out so that it
        // does not bind to itself, and the transform so that a reference to one has to be given by
        // id.
        return std::ranges::any_of(object->Components(), [&](const Owned<Component>& component) {
            return component != owner && component != object->GetTransform() && type.set(reference, component.Get());
        });
    }

    const XmlNode& node;
    Ids& ids;
    SceneObject* object = nullptr;
    Transform* childParent = nullptr;
    std::vector<Written> written;
    Set<std::string> taken;
    std::vector<std::pair<Component*, XmlAttribute>> shorthandFields;
    std::vector<std::function<void()>> laterActions;
};

class TreeBuilder {
public:
    SceneObject* Build(const XmlNode& root, const std::string& address) {
        try {
            Create(root, nullptr, address);
            for (Element& element : elements)
                element.SetFields();
            // Waits for the fields of the whole tree, since a component may look at others when
            // told. Inactive objects are included because nothing in a template is active.
            for (const Ref<Component>& component : Root()->GetComponentsInChildren<Component>(true))
                component->OnFieldsChanged();
            for (const Element& element : elements)
                element.RunLaterActions();
        } catch (...) {
            // The first element is in the list before its object is made, so Root can be asked
            // even when that step failed; it then answers null, which is harmless to destroy.
            DestroyImmediate(Root());
            throw;
        }
        return Root();
    }

private:
    SceneObject* Root() const { return elements.front().GetSceneObject(); }

    void Create(const XmlNode& node, Transform* parent, const std::string& defaultName) {
        // The reference is used again after the recursive calls have added more elements. A deque
        // keeps it valid when it grows at the end, where a vector could move its contents.
        Element& element = elements.emplace_back(node, ids);
        element.Create(parent, defaultName);
        for (const XmlNode& child : node.children) {
            if (!detail::IsComponentElement(child))
                Create(child, element.ChildParent(), child.name);
        }
    }

    std::deque<Element> elements;
    Ids ids;
};

// Create calls the build handler without a test for null, so elements that add nothing still need
// one.
void BuildNothingMore(ElementBuilder&) {}

} // namespace

REGISTER_COMPONENT(Transform);
REGISTER_ELEMENT(object, Transform, BuildNothingMore);
REGISTER_ELEMENT(scene, Transform, BuildNothingMore);

bool detail::RegisterElement(std::string_view name, ComponentFactory makeTransform, ElementHandler build) {
    // Looked up by key rather than replaced, which keeps extensions registered earlier.
    ElementKind& kind = ElementKinds()[name];
    kind.makeTransform = makeTransform;
    kind.build = build;
    return true;
}

bool detail::RegisterElementExtension(std::string_view name, ElementHandler extend) {
    ElementKinds()[name].extensions.push_back(extend);
    return true;
}

Template::~Template() {
    // A template's objects belong to no scene, so no unload would destroy them.
    DestroyImmediate(root);
}

void Template::ReadXml(const XmlNode& node) {
    // The test below looks at the node as written, so a name that only came in through expansion
    // does not count. The root of a template at "ui/row" with the id "row" is named "ui/row".
    XmlNode expanded = detail::ExpandTemplate(node);
    // An instance is known by its address, whatever id its root has for the sake of references.
    if (!node.Has("name"))
        expanded.attributes.insert(expanded.attributes.begin(), {"name", Address(), node.place});
    root = TreeBuilder().Build(expanded, Address());
}

} // namespace engine
