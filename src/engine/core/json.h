#pragma once

#include "engine/core/containers.h"
#include "engine/core/fields.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Text that is not JSON, or JSON that does not fit its type. The message says where.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
struct JsonNode;
void ReadJson(std::string_view text, void* address, const FieldType& type);
std::string WriteJson(const void* address, const FieldType& type);
} // namespace detail

/// Reads into an existing value. Member names ignore case; unknown members are ignored; a missing one keeps its
/// value and null clears it; lists and maps are replaced. Throws `JsonError`.
template <class T>
void ReadJson(std::string_view text, T& target) {
    detail::ReadJson(text, &target, FieldTypeOf<T>());
}

template <class T>
T FromJson(std::string_view text) {
    T value{};
    ReadJson(text, value);
    return value;
}

/// Compact, in declared order, with nulls; numbered enumerations are numbers, or names when they are keys.
template <class T>
std::string ToJson(const T& value) {
    return detail::WriteJson(&value, FieldTypeOf<T>());
}

/// A read-only piece of JSON whose shape is not known ahead. Copies, members and elements share one document.
///
///     const JsonValue document = JsonValue::Parse(text);
///     const int level = document["player"]["level"].To<int>(); // a missing member is null
class JsonValue {
public:
    JsonValue() = default;
    /// Throws `JsonError`.
    static JsonValue Parse(std::string_view text);
    template <class T>
    static JsonValue From(const T& value) {
        return Parse(engine::ToJson(value));
    }

    bool IsNull() const;
    bool IsInteger() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    /// The member with this name, in any case; null when there is none.
    JsonValue operator[](std::string_view name) const;
    bool Has(std::string_view name) const;
    Map<std::string, JsonValue> Members() const;
    std::vector<JsonValue> Elements() const;

    /// A string's own text, "True" or "False", nothing for null, and the JSON of anything else.
    std::string Text() const;
    std::string ToJson() const;
    /// Reads as `ReadJson` does.
    template <class T>
    void ReadInto(T& target) const {
        Read(&target, FieldTypeOf<T>());
    }
    template <class T>
    T To() const {
        T value{};
        ReadInto(value);
        return value;
    }
    void Read(void* address, const FieldType& type) const;
    bool operator==(const JsonValue& other) const;

private:
    friend struct detail::JsonNode;

    std::shared_ptr<const void> node;
};

} // namespace engine
