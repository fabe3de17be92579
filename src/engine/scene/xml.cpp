/*
 * Turns XML text into a tree of nodes that own their strings and know the file and line they came
 * from, then reads attributes back out of that tree. pugixml parses the text into a temporary
 * document, and one converter walks that document in file order, counting newlines on the way to
 * each element. The full parse and the outline share this path and differ only in how deep the
 * walk goes. Syntax errors, a second root, repeated attributes and excess depth all end in the
 * same throw, an `AssetError`.
 */
#include "engine/scene/xml.h"

#include "engine/scene/private/field_reader.h"

#include <limits>
#include <pugixml.hpp>

namespace engine {
namespace {

// The root has depth 0, so an element at depth 100 passes and one at 101 fails. This bounds the
// recursion of `Convert`.
constexpr int MAXIMUM_DEPTH = 100;

/// Copies a parsed document, counting lines as it goes through the elements in file order.
class Converter {
public:
    Converter(std::string_view xml, std::string fileName)
        : xml(xml), place{MakeShared<std::string>(std::move(fileName)), 1} {}

    const XmlPlace& AdvanceTo(ptrdiff_t offset) {
        for (; position < offset && position < std::ssize(xml); ++position)
            place.line += xml[position] == '\n';
        return place;
    }

    /// Goes down to `lastDepth` and no further.
    XmlNode Convert(pugi::xml_node source, int depth, int lastDepth) {
        // `child_value` gives the first piece of text only, so text that is split by child
        // elements loses the rest.
        XmlNode node{.name = source.name(), .text = source.child_value(), .place = AdvanceTo(source.offset_debug())};
        if (depth > MAXIMUM_DEPTH)
            node.Fail("elements are nested too deeply");
        // Sized first, as the tree is kept for as long as its file is mounted.
        size_t attributeCount = 0, childCount = 0;
        for (pugi::xml_attribute attribute = source.first_attribute(); attribute;
             attribute = attribute.next_attribute())
            ++attributeCount;
        if (depth < lastDepth) {
            for (pugi::xml_node child = source.first_child(); child; child = child.next_sibling())
                childCount += child.type() == pugi::node_element;
        }
        node.attributes.reserve(attributeCount);
        node.children.reserve(childCount);
        for (const pugi::xml_attribute attribute : source.attributes()) {
            // pugixml accepts a repeated attribute, and `Find` would then see only the first.
            if (node.Has(attribute.name()))
                node.Fail(fmt::format("the attribute {} is given twice", attribute.name()));
            // An attribute takes the place of its element, even when it is written some lines
            // further down.
            node.attributes.push_back({attribute.name(), attribute.value(), node.place});
        }
        if (depth < lastDepth) {
            for (const pugi::xml_node child : source.children()) {
                if (child.type() == pugi::node_element)
                    node.children.push_back(Convert(child, depth + 1, lastDepth));
            }
        }
        return node;
    }

private:
    std::string_view xml;
    XmlPlace place;
    ptrdiff_t position = 0;
};

} // namespace

void XmlPlace::Fail(std::string_view message) const {
    throw AssetError(file ? fmt::format("{}:{}: {}", *file, line, message) : std::string(message));
}

namespace {

XmlNode ParseTo(std::string_view xml, std::string fileName, bool isOutline) {
    Converter converter(xml, std::move(fileName));
    pugi::xml_document document;
    // Naming the encoding turns off pugixml's guessing, so its offsets count the bytes of `xml`.
    // The converter has not moved yet and can count from the start to the fault.
    if (const pugi::xml_parse_result result =
            document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
        !result)
        converter.AdvanceTo(result.offset).Fail(result.description());
    const pugi::xml_node root = document.document_element();
    // Comments after the root do not count as a second one, as `parse_default` leaves them out of
    // the document.
    if (const pugi::xml_node second = root.next_sibling())
        converter.AdvanceTo(second.offset_debug()).Fail("a second root element; put them all under <assets>");
    // In an outline the comparison is itself the depth: 1 under <assets>, which takes in its
    // direct children, and 0 for another root.
    const int lastDepth = !isOutline ? std::numeric_limits<int>::max() : std::string_view(root.name()) == "assets";
    return converter.Convert(root, 0, lastDepth);
}

} // namespace

XmlNode XmlNode::Parse(std::string_view xml, std::string fileName) {
    return ParseTo(xml, std::move(fileName), false);
}

XmlNode XmlNode::ParseOutline(std::string_view xml, std::string fileName) {
    return ParseTo(xml, std::move(fileName), true);
}

// The pointer leads into `attributes`, so adding or removing an attribute may invalidate it.
const XmlAttribute* XmlNode::Find(std::string_view attribute) const {
    const auto found = std::ranges::find(attributes, attribute, &XmlAttribute::name);
    return found == attributes.end() ? nullptr : &*found;
}

void XmlNode::AllowOnly(std::initializer_list<std::string_view> allowed) const {
    for (const XmlAttribute& attribute : attributes) {
        if (!Contains(allowed, attribute.name))
            attribute.place.Fail(fmt::format("<{}> has no attribute {}", name, attribute.name));
    }
}

void XmlNode::ReadFields(const std::function<void(Fields&)>& describe) const {
    detail::FieldReader().ReadFields(ListFields(describe), *this);
}

// An absent attribute leaves the target untouched, which is how `Get` keeps its fallback.
bool XmlNode::ReadField(const Field& field) const {
    const XmlAttribute* const attribute = Find(field.name);
    if (attribute)
        detail::FieldReader().ReadAttribute(field, *attribute);
    return attribute != nullptr;
}

} // namespace engine
