/*
 * Supplies the type-erased operations through which readers and writers handle plain field values,
 * from booleans and numbers to vectors, colours and JSON. MakeValueType bundles the functions for
 * one type into a constant table, and BuiltInFieldType hands that table out by reference. Parse
 * and Print choose their branch at compile time and receive only an untyped address, which must
 * really hold that type. ListFields stands apart: it runs a describing callback against a
 * collector and returns what was visited.
 */
#include "engine/core/fields.h"

#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/text.h"

#include <limits>

namespace engine {
namespace {

using detail::Cast;
using detail::Store;

// Leaves IsWriting at its default of false, so Computed fields are skipped. Computed passes the
// address of its own parameter, which would dangle in the collected list.
class FieldCollector final : public Fields {
public:
    std::vector<Field> fields;

private:
    void Visit(const Field& field) override { fields.push_back(field); }
};

std::optional<double> ParseReal(std::string_view text) {
    // fmt prints infinity in this same spelling, so a printed value reads back.
    if (text == "inf" || text == "-inf")
        return text == "inf" ? FLOAT_INFINITY : -FLOAT_INFINITY;
    return TryParseDouble(text);
}

template <class T>
bool SetInteger(void* value, int64_t number) {
    // std::in_range does not accept bool, so a bool skips the check and a non-zero number becomes
    // true. For uint8_t, 300 is refused and the old value stays.
    if constexpr (!std::is_same_v<T, bool>) {
        if (!std::in_range<T>(number))
            return false;
    }
    Cast<T>(value) = static_cast<T>(number);
    return true;
}

/// Reads one number for each axis, or one for all.
template <class V>
bool ParseVector(V& vector, std::string_view text) {
    const std::vector<std::string> words = SplitNonEmpty(text, " ,\n");
    // An empty text gives no words and is refused here, which also keeps the modulo below from
    // dividing by zero. For a Vector3, "2" sets each axis to 2, while "1 2" fails.
    if (words.size() != 1 && Count(words) != V::length())
        return false;
    for (int axis = 0; axis < V::length(); ++axis) {
        const std::optional<double> number = ParseReal(words[axis % words.size()]);
        if (!number)
            return false;
        vector[axis] = static_cast<float>(*number);
    }
    return true;
}

template <class T>
bool Parse(void* address, std::string_view text) {
    if constexpr (std::is_same_v<T, bool>) {
        return Store(address, TryParseBool(text));
    } else if constexpr (std::is_integral_v<T>) {
        const std::optional<int64_t> number = TryParseInt64(text);
        return number && SetInteger<T>(address, *number);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Store<T>(address, ParseReal(text));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Store<T>(address, std::string(text));
    } else if constexpr (std::is_same_v<T, Color>) {
        return Store(address, Color::TryParseHtml(text));
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        return Store<T>(address, JsonValue::From(std::string(text)));
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        // The text holds Euler angles and goes through a local, so a failed parse leaves the
        // stored quaternion as it was.
        Vector3 angles;
        return ParseVector(angles, text) && Store<T>(address, FromEuler(angles));
    } else {
        return ParseVector(Cast<T>(address), text);
    }
}

template <class T>
std::string Print(const void* address) {
    const T& value = Cast<T>(address);
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return fmt::format("{}", value);
    } else if constexpr (std::is_same_v<T, Color>) {
        return value.ToHtml();
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        return value.ToJson();
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        const Vector3 angles = ToEuler(value);
        return Print<Vector3>(&angles);
    } else {
        return fmt::format("{}", fmt::join(&value[0], &value[0] + T::length(), " "));
    }
}

template <class T>
constexpr FieldKind KindOf() {
    if constexpr (std::is_integral_v<T>)
        return std::is_same_v<T, bool> ? FieldKind::Bool : FieldKind::Integer;
    else if constexpr (std::is_floating_point_v<T>)
        return FieldKind::Real;
    else if constexpr (std::is_same_v<T, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_same_v<T, JsonValue>)
        return FieldKind::Json;
    else
        return std::is_same_v<T, Color> || std::is_same_v<T, Quaternion> ? FieldKind::Parsed : FieldKind::Vector;
}

template <class T>
constexpr ValueType MakeValueType() {
    ValueType type{{KindOf<T>(), &typeid(T)}, &detail::Assign<T>, &Parse<T>, &Print<T>};
    // Other types keep null in both pointers, so a caller has to look at the kind first.
    if constexpr (std::is_integral_v<T>) {
        type.getInteger = [](const void* value) { return static_cast<int64_t>(Cast<T>(value)); };
        type.setInteger = &SetInteger<T>;
    }
    return type;
}

} // namespace

std::vector<Field> ListFields(const std::function<void(Fields&)>& describe) {
    FieldCollector collector;
    // Most kinds list a few fields; a component or a record lists some tens, and grows its room once or twice.
    collector.fields.reserve(16);
    describe(collector);
    // A member is not moved implicitly on return, so without std::move the vector would be copied.
    return std::move(collector.fields);
}

namespace detail {

template <class T>
const FieldType& BuiltInFieldType() {
    // Static lifetime lets a Field keep a plain pointer to the table.
    static constexpr ValueType TYPE = MakeValueType<T>();
    return TYPE;
}

// The header only declares the template, so each supported type needs a line here. Another
// arithmetic type, such as int8_t, would pass the header's static_assert and then fail to link.
template const FieldType& BuiltInFieldType<bool>();
template const FieldType& BuiltInFieldType<uint8_t>();
template const FieldType& BuiltInFieldType<int16_t>();
template const FieldType& BuiltInFieldType<int>();
template const FieldType& BuiltInFieldType<unsigned>();
template const FieldType& BuiltInFieldType<int64_t>();
template const FieldType& BuiltInFieldType<uint64_t>();
template const FieldType& BuiltInFieldType<float>();
template const FieldType& BuiltInFieldType<double>();
template const FieldType& BuiltInFieldType<std::string>();
template const FieldType& BuiltInFieldType<Vector2>();
template const FieldType& BuiltInFieldType<Vector3>();
template const FieldType& BuiltInFieldType<Vector4>();
template const FieldType& BuiltInFieldType<Quaternion>();
template const FieldType& BuiltInFieldType<Color>();
template const FieldType& BuiltInFieldType<JsonValue>();

} // namespace detail
} // namespace engine
