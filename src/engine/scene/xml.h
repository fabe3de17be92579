#pragma once

#include "engine/core/fields.h"

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// An asset that is missing or wrong. The message begins with the file and line, where there is one.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct XmlPlace {
    /// Throws an `AssetError` that names this place.
    [[noreturn]] void Fail(std::string_view message) const;

    Shared<std::string> file;
    int line = 0;
};

struct XmlAttribute {
    std::string name;
    std::string value;
    XmlPlace place;
    /// While a template is built: the use of a template that this was written in, whose ids it sees.
    int scope = 0;
};

/// An element of an asset file.
struct XmlNode {
    /// Throws `AssetError`.
    static XmlNode Parse(std::string_view xml, std::string fileName);
    /// The root element with its attributes and, when it is `<assets>`, its elements with theirs, but nothing below
    /// them. It fails as `Parse` does on what is not XML or has a second root.
    static XmlNode ParseOutline(std::string_view xml, std::string fileName);

    [[nodiscard]] const XmlAttribute* Find(std::string_view attribute) const;
    bool Has(std::string_view attribute) const { return Find(attribute) != nullptr; }
    /// Reads an attribute as a field of `value`'s type is read, and answers whether it was there.
    template <class T>
    bool Read(std::string_view attribute, T& value) const {
        return ReadField({attribute, &value, &FieldTypeOf<T>()});
    }
    template <class T = std::string>
    T Get(std::string_view attribute, T fallback = T()) const {
        Read(attribute, fallback);
        return fallback;
    }
    template <class T = std::string>
    T Require(std::string_view attribute) const {
        T value{};
        if (!Read(attribute, value))
            Fail("<" + name + "> needs the attribute " + std::string(attribute));
        return value;
    }
    /// Fails on an attribute that is not listed.
    void AllowOnly(std::initializer_list<std::string_view> allowed) const;
    /// Sets the fields that `describe` lists from the attributes and children, failing on any that names no field.
    void ReadFields(const std::function<void(Fields&)>& describe) const;
    [[noreturn]] void Fail(std::string_view message) const { place.Fail(message); }

    std::string name;
    std::vector<XmlAttribute> attributes;
    std::vector<XmlNode> children;
    std::string text;
    XmlPlace place;
    /// While a template is built: the scopes in which this element was written, innermost first.
    std::vector<int> scopes;

private:
    bool ReadField(const Field& field) const;
};

} // namespace engine
