/*
 * Turns a template's XML into one finished tree. An Expander enters each template in a numbered
 * scope of its own, copies its elements with the parameters filled in, and lays the element that
 * used it over the result, so the user's values win. Enter, Expand and ResolveBases call one
 * another, which lets a base be built from further bases, and a depth passed along with them stops
 * endless nesting. Source nodes are only read.
 */
#include "engine/scene/private/template_expander.h"

#include "engine/scene/asset.h"

namespace engine::detail {
namespace {

// The template being expanded has depth 0, so a chain of 32 bases passes and the next one fails.
constexpr int MAXIMUM_USE_DEPTH = 32;

/// One use of a template.
struct Scope {
    int number;
    int depth;
    Map<std::string, std::string> parameters;
};

std::optional<std::string> Take(XmlNode& node, std::string_view name) {
    const XmlAttribute* const attribute = node.Find(name);
    if (!attribute)
        return std::nullopt;
    // Copied before the erase, because `attribute` points into the vector that is about to shift.
    const std::string value = attribute->value;
    node.attributes.erase(node.attributes.begin() + (attribute - node.attributes.data()));
    return value;
}

// With size=12, "$(size)px" becomes "12px" and the search goes on from index 2. Moving past the
// inserted value leaves a "$(" inside it as plain text. A parameter hides a constant of the same
// name.
std::string Substitute(std::string text, const Scope& scope, const XmlPlace& place) {
    for (size_t start = 0; (start = text.find("$(", start)) != std::string::npos;) {
        const size_t end = text.find(')', start);
        const std::string name = text.substr(start + 2, end - start - 2);
        const std::string* value = scope.parameters.TryGet(name);
        if (!value)
            value = AssetLibrary::FindConstant(name);
        // Without a closing bracket the name runs to the end of the text and might still match a
        // constant, so `end` is tested as well.
        if (!value || end == std::string::npos)
            place.Fail("unknown parameter $(" + name + ")");
        text.replace(start, end + 1 - start, *value);
        start += value->size();
    }
    return text;
}

// Compares raw text, spaces included. A condition without a sign holds unless it is empty or
// exactly "false", so "0" holds.
bool Holds(std::string_view condition) {
    // This has to come before the test for '=', which would split "a!=b" into "a!" and "b".
    if (const size_t sign = condition.find("!="); sign != std::string_view::npos)
        return condition.substr(0, sign) != condition.substr(sign + 2);
    if (const size_t sign = condition.find('='); sign != std::string_view::npos)
        return condition.substr(0, sign) == condition.substr(sign + 1);
    return !condition.empty() && condition != "false";
}

/// The outer element's attributes come first, and of those with one name only ids are all kept.
void MergeAttributes(XmlNode& inner, XmlNode& outer) {
    std::erase_if(inner.attributes,
                  [&](const XmlAttribute& attribute) { return attribute.name != "id" && outer.Has(attribute.name); });
    inner.attributes.insert(inner.attributes.begin(), outer.attributes.begin(), outer.attributes.end());
    AppendAll(inner.scopes, outer.scopes);
    inner.place = outer.place;
}

void MergeComponent(XmlNode& inner, XmlNode outer) {
    MergeAttributes(inner, outer);
    // A field can be an attribute or a child, so an inner child gives way to either form in the
    // outer component.
    std::erase_if(inner.children, [&](const XmlNode& field) {
        return outer.Has(field.name) ||
               std::ranges::find(outer.children, field.name, &XmlNode::name) != outer.children.end();
    });
    AppendAll(inner.children, outer.children);
}

// Searches depth first and leaves out `node` itself. Components are passed over, since their
// children are field data.
XmlNode* FindSlot(XmlNode& node) {
    for (XmlNode& child : node.children) {
        if (IsComponentElement(child))
            continue;
        if (XmlNode* const slot = child.Has("slot") ? &child : FindSlot(child))
            return slot;
    }
    return nullptr;
}

// The result keeps the inner element's name, which is how a `use` becomes the element of its base.
// If there is no slot inside, a slot mark on the outer element passes to the result with its other
// attributes.
XmlNode Merge(XmlNode inner, XmlNode outer) {
    XmlNode* const slot = FindSlot(inner);
    // A use that is itself a slot passes its children on to the slot inside it.
    if (slot && !Take(outer, "slot"))
        Take(*slot, "slot");

    // Components wait here because adding them to inner.children could move the slot that `slot`
    // points to.
    std::vector<XmlNode> components;
    for (XmlNode& child : outer.children)
        (IsComponentElement(child) ? components : (slot ? *slot : inner).children).push_back(std::move(child));
    for (XmlNode& component : components) {
        const auto same = std::ranges::find(inner.children, component.name, &XmlNode::name);
        if (same != inner.children.end())
            MergeComponent(*same, std::move(component));
        else
            inner.children.push_back(std::move(component));
    }
    MergeAttributes(inner, outer);
    if (!outer.text.empty())
        inner.text = std::move(outer.text);
    return inner;
}

class Expander {
public:
    XmlNode ExpandRoot(const XmlNode& source) {
        XmlNode noArguments;
        return ResolveBases(Enter(source, noArguments, 0), 0);
    }

private:
    /// Opens a scope for a template, taking the attributes of `user` that are its parameters.
    XmlNode Enter(const XmlNode& source, XmlNode& user, int depth) {
        if (depth > MAXIMUM_USE_DEPTH)
            source.Fail("this template uses itself");
        Scope scope{++lastScope, depth};
        // Parameters are settled in the order declared, so a default can refer to the ones above
        // it. A given value was already substituted in the user's scope and is not substituted
        // again.
        for (const XmlNode& child : source.children) {
            if (child.name != "param")
                continue;
            child.AllowOnly({"name", "default"});
            const std::string name = child.Require("name");
            // Taken off the user, or it would be merged into the result as an ordinary attribute.
            const std::optional<std::string> given = Take(user, name);
            std::string value = given ? *given : Substitute(child.Get("default"), scope, child.place);
            scope.parameters[name] = std::move(value);
        }
        return Expand(source, scope, false);
    }

    // `isData` is true inside components, where `param`, `use` and looks mean nothing special but
    // `if` still counts. Bases are resolved for the children only; the caller does so for the
    // returned node.
    XmlNode Expand(const XmlNode& source, const Scope& scope, bool isData) {
        XmlNode node{.name = source.name,
                     .text = Substitute(source.text, scope, source.place),
                     .place = source.place,
                     .scopes = {scope.number}};
        for (const XmlAttribute& attribute : source.attributes) {
            if (attribute.name != "if")
                node.attributes.push_back({attribute.name, Substitute(attribute.value, scope, attribute.place),
                                           attribute.place, scope.number});
        }
        for (const XmlNode& child : source.children) {
            // Tested before the child is expanded, so an unknown parameter inside a dropped child
            // does not fail.
            const XmlAttribute* const condition = child.Find("if");
            if ((child.name == "param" && !isData) ||
                (condition && !Holds(Substitute(condition->value, scope, child.place))))
                continue;
            if (isData || IsComponentElement(child))
                node.children.push_back(Expand(child, scope, true));
            else
                node.children.push_back(ResolveBases(Expand(child, scope, false), scope.depth));
        }
        return node;
    }

    XmlNode ResolveBases(XmlNode node, int depth) {
        while (node.name == "use") {
            const std::string address = Take(node, "template").value_or("");
            const XmlNode* const base = AssetLibrary::FindTemplateSource(address);
            if (!base)
                node.Fail("there is no template at the address \"" + address + "\"");
            XmlNode inner = Enter(*base, node, ++depth);
            node = Merge(std::move(inner), std::move(node));
        }

        const std::string element = node.name;
        std::string look =
            Take(node, "look").value_or(AssetLibrary::FindTemplateSource(element + ".default") ? "default" : "none");
        // The node's own look is taken before each merge, so the next one comes from the look just
        // applied: "big" may itself carry look="default". Falling back to "none" here keeps the
        // default from being applied again.
        for (; look != "none"; look = Take(node, "look").value_or("none")) {
            const XmlNode* const base = AssetLibrary::FindTemplateSource(element + "." + look);
            if (!base)
                node.Fail(fmt::format("<{}> has no look \"{}\"", element, look));
            XmlNode inner = Enter(*base, node, ++depth);
            node = Merge(std::move(inner), std::move(node));
        }
        node.name = element;
        return node;
    }

    int lastScope = 0;
};

} // namespace

XmlNode ExpandTemplate(const XmlNode& source) {
    return Expander().ExpandRoot(source);
}

} // namespace engine::detail
