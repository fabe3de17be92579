/*
 * Reads template text and XML nodes into the memory of described fields, led by each field's type.
 * Attributes go through ReadText and child elements through ReadElement; both call themselves for
 * the contents of lists, maps and nullables, and ReadElement falls back on ReadText for plain
 * values. Records turn their own description into a field list and go back through ReadFields.
 * Errors are reported at the place in the template that the text came from.
 */
#include "engine/scene/private/field_reader.h"

#include "engine/core/text.h"
#include "engine/core/type_name.h"
#include "engine/scene/asset.h"

namespace engine::detail {
namespace {

/// A colour may be a constant's name, and may be followed by an alpha.
bool ReadColor(Color& color, std::string_view text) {
    const std::vector<std::string> words = SplitNonEmpty(text, " ");
    if (words.empty() || words.size() > 2)
        return false;
    // A word that names no constant is parsed as a colour itself.
    const std::string* const constant = AssetLibrary::FindConstant(words[0]);
    const std::optional<Color> base = Color::TryParseHtml(constant ? *constant : words[0]);
    const std::optional<float> alpha = words.size() == 2 ? TryParseFloat(words[1]) : 1.0f;
    // The extra alpha multiplies the colour's own: 0.8 followed by 0.5 gives 0.4. On failure the
    // target keeps its old value.
    if (base && alpha)
        color = base->WithAlpha(base->a * *alpha);
    return base && alpha;
}

/// Gives an error about a missing asset the place that asked for it.
template <class Action>
void LoadingFor(const XmlAttribute& source, Action action) {
    try {
        action();
    } catch (const AssetError& error) {
        source.place.Fail(fmt::format("{}: {}", source.name, error.what()));
    }
}

} // namespace

// The result points into the given vector and is valid only as long as that is; null means no such
// name.
const Field* FindField(const std::vector<Field>& fields, std::string_view name) {
    const auto field = std::ranges::find(fields, name, &Field::name);
    return field == fields.end() ? nullptr : &*field;
}

// Offers the object itself first, then its components in order, and stops at the first that the
// reference's type accepts. False means that none fitted.
bool BindToObject(void* reference, const ReferenceType& type, SceneObject* object) {
    return type.set(reference, object) ||
           std::ranges::any_of(object->Components(),
                               [&](const Owned<Component>& component) { return type.set(reference, component.Get()); });
}

void FieldReader::ReadAttribute(const Field& field, const XmlAttribute& attribute) const {
    ReadText(field.address, *field.type, attribute.value, attribute);
}

void FieldReader::ReadText(void* address, const FieldType& type, std::string_view text,
                           const XmlAttribute& source) const {
    switch (type.kind) {
    case FieldKind::List: {
        const auto& list = type.As<ListType>();
        // Spaces separate items only where an item cannot hold spaces itself. "1 2 3" is three
        // numbers, while for a list of vectors "1 2" is a single item and "1 2; 3 4" is two.
        const bool hasLongItems = text.find(';') != std::string_view::npos || list.element().kind == FieldKind::Vector;
        list.clear(address);
        for (const std::string& item : SplitNonEmpty(text, hasLongItems ? ";" : " \n"))
            list.append(address, [&](void* element) { ReadText(element, list.element(), Trim(item), source); });
        return;
    }
    case FieldKind::Nullable: {
        const auto& nullable = type.As<NullableType>();
        // Empty text means no value; otherwise a value is made first and the text is read into it.
        return text.empty() ? nullable.clear(address)
                            : ReadText(nullable.emplace(address), nullable.element(), text, source);
    }
    case FieldKind::Asset:
        return LoadingFor(source, [&] { AssetLibrary::LoadInto(address, type.As<AssetType>(), text); });
    case FieldKind::Reference: {
        const auto& reference = type.As<ReferenceType>();
        // A leading @ refers to a template's root object or one of its components, and needs no
        // binder. Other references are ids, which only the binder can resolve.
        if (text.starts_with('@')) {
            return LoadingFor(source, [&] {
                if (!BindToObject(address, reference, AssetLibrary::Load<Template>(text.substr(1))->Root()))
                    throw AssetError(fmt::format("{} has no {}", text, ShortTypeName(*type.id)));
            });
        }
        if (!binder)
            source.place.Fail(source.name + " must name a template, as @Address");
        return text.empty() ? void(reference.set(address, nullptr)) : binder(address, reference, text, source);
    }
    case FieldKind::Map: {
        const auto& map = type.As<MapType>();
        // Entries are a key, white space and a value: "a 1; b 2 3" gives a the text "1" and b the
        // text "2 3". The map is not cleared first, unlike a list.
        for (const std::string& part : SplitNonEmpty(text, ";")) {
            const std::string entry = Trim(part);
            if (entry.empty())
                continue;
            // Without white space the whole entry is the key, and its value is read from empty
            // text.
            const std::string key = entry.substr(0, entry.find_first_of(WHITE_SPACE));
            void* const element = map.insert(address, key);
            if (!element)
                source.place.Fail(fmt::format("\"{}\" is not a key of {}", key, source.name));
            ReadText(element, map.element(), Trim(entry.substr(key.size())), source);
        }
        return;
    }
    case FieldKind::Record: source.place.Fail(source.name + " is written as a child element");
    default:
        // Colours go round the general parser because they may name a constant or carry an alpha.
        if (!(*type.id == typeid(Color) ? ReadColor(Cast<Color>(address), text)
                                        : type.As<ValueType>().parse(address, text)))
            source.place.Fail(fmt::format("{}: \"{}\" is not a valid {}", source.name, text, ShortTypeName(*type.id)));
    }
}

void FieldReader::ReadElement(void* address, const FieldType& type, const XmlNode& node,
                              std::string_view ignored) const {
    // A value attribute stands for the content. Records are left out because it may be one of
    // their fields; nullables and maps pass the node on, and their element type meets this test in
    // turn.
    if (const XmlAttribute* value = node.Find("value");
        value && type.kind != FieldKind::Record && type.kind != FieldKind::Nullable && type.kind != FieldKind::Map) {
        // With nothing ignored, the node is one item of the list, so its value belongs to the item
        // appended below. Under a map entry, where "key" is ignored, the value is the whole list:
        // key="a" value="1 2" gives a two numbers.
        const bool isItem = type.kind == FieldKind::List && ignored.empty();
        if (!isItem)
            return ReadText(address, type, value->value, *value);
    }
    switch (type.kind) {
    case FieldKind::List: {
        const auto& list = type.As<ListType>();
        return list.append(address, [&](void* element) { ReadElement(element, list.element(), node, ignored); });
    }
    case FieldKind::Map: {
        // Passing "key" on as ignored keeps a record inside the map from rejecting that attribute
        // as an unknown field.
        void* const element = type.As<MapType>().insert(address, node.Require("key"));
        if (!element)
            node.Fail(fmt::format("\"{}\" is not a key of {}", node.Get("key"), node.name));
        return ReadElement(element, type.As<MapType>().element(), node, "key");
    }
    case FieldKind::Nullable:
        return ReadElement(type.As<NullableType>().emplace(address), type.As<NullableType>().element(), node, ignored);
    case FieldKind::Record:
        ReadFields(ListFields([&](Fields& fields) { type.As<RecordType>().describe(address, fields); }), node, ignored);
        // Must follow the reading of the fields, as it is the record's chance to act on them.
        return type.As<RecordType>().afterRead(address);
    default:
        // The node's body is dressed as an attribute, with the innermost scope if there is one, so
        // that errors and ids work as they do for real attributes.
        return ReadText(address, type, node.text,
                        {node.name, node.text, node.place, node.scopes.empty() ? 0 : node.scopes.back()});
    }
}

void FieldReader::ReadFields(const std::vector<Field>& fields, const XmlNode& node, std::string_view ignored) const {
    const auto require = [&](const std::string& name, const XmlPlace& place) -> const Field& {
        const Field* const field = FindField(fields, name);
        if (!field)
            place.Fail(fmt::format("<{}> has no field {}; it has {}", node.name, name,
                                   Join(Select(fields, [](const Field& each) { return each.name; }), ", ")));
        return *field;
    };
    for (const XmlAttribute& attribute : node.attributes) {
        if (attribute.name != ignored)
            ReadAttribute(require(attribute.name, attribute.place), attribute);
    }
    Set<std::string> begun;
    for (const XmlNode& child : node.children) {
        const Field& field = require(child.name, child.place);
        // The first child of a name empties the list, and later ones append. Two children of one
        // name thus leave two items, whatever the list held before, even from an attribute of that
        // name.
        if (begun.insert(child.name) && field.type->kind == FieldKind::List)
            field.type->As<ListType>().clear(field.address);
        ReadElement(field.address, *field.type, child, {});
    }
}

} // namespace engine::detail
