#pragma once

#include "engine/core/containers.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/string_enum.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class Asset;
class Fields;
class JsonValue;
struct Color;

/// A pair that JSON spells `{"Key": ..., "Value": ...}`. A `std::pair` is `{"Item1": ..., "Item2": ...}`.
template <class K, class V>
struct KeyValue {
    template <class F>
    void Describe(F& fields) {
        fields("Key", Key);
        fields("Value", Value);
    }
    bool operator==(const KeyValue&) const = default;

    K Key{};
    V Value{};
};

enum class FieldKind {
    // Described by a ValueType:
    Bool,
    Integer,
    Real,
    Enum,
    String,
    StringEnum,
    Vector,
    Parsed, // any type with `static std::optional<T> TryParse(std::string_view)` and `ToString()`, and Color
    Json,
    // Each described by the class of its name:
    List,
    Map,
    Nullable,
    Record,
    Reference,
    Asset,
};

/// How to work on a field without knowing its C++ type. Only readers and writers of fields use these classes.
struct FieldType {
    FieldKind kind;
    const std::type_info* id;

    bool IsValue() const { return kind <= FieldKind::Json; }
    template <class Description>
    const Description& As() const {
        return static_cast<const Description&>(*this);
    }
};

struct ValueType : FieldType {
    /// Copies `from`, or resets the value when that is null.
    void (*assign)(void* value, const void* from);
    bool (*parse)(void* value, std::string_view text);
    std::string (*print)(const void* value);
    // For Bool, Integer and Enum. Setting fails when the number does not fit.
    int64_t (*getInteger)(const void* value) = nullptr;
    bool (*setInteger)(void* value, int64_t number) = nullptr;
};

using FieldFiller = std::function<void(void* element)>;

struct ListType : FieldType {
    const FieldType& (*element)();
    void (*clear)(void* list);
    size_t (*size)(const void* list);
    void* (*at)(void* list, size_t position);
    void (*append)(void* list, const FieldFiller& fill);
};

struct MapType : FieldType {
    const FieldType& (*element)();
    void (*clear)(void* map);
    size_t (*size)(const void* map);
    std::string (*keyAt)(const void* map, size_t position);
    void* (*at)(void* map, size_t position);
    /// The value under the key that the text spells, added if need be; null when it spells none.
    void* (*insert)(void* map, std::string_view key);
};

struct NullableType : FieldType {
    const FieldType& (*element)();
    void (*clear)(void* nullable);
    void* (*get)(void* nullable);
    void* (*emplace)(void* nullable);
};

struct RecordType : FieldType {
    void (*describe)(void* record, Fields& fields);
    void (*clear)(void* record);
    void (*afterRead)(void* record);
    void (*beforeWrite)(void* record);
};

/// `id` is that of the type referred to.
struct ReferenceType : FieldType {
    Object* (*get)(const void* reference);
    /// Answers whether `object` is of the type referred to.
    bool (*set)(void* reference, Object* object);
};

/// `id` is that of the asset's class.
struct AssetType : FieldType {
    Shared<Asset> (*get)(const void* field);
    bool (*set)(void* field, const Shared<Asset>& asset);
};

struct Field {
    std::string_view name;
    void* address;
    const FieldType* type;
    bool isOptional = false;

    /// The field as a `T`, or null when it is of another type.
    template <class T>
    T* As() const {
        return type->IsValue() && *type->id == typeid(T) ? static_cast<T*>(address) : nullptr;
    }
};

template <class T>
const FieldType& FieldTypeOf();

/// Receives the one list of a type's fields, which serves JSON reading, JSON writing, templates and animation.
///
///     void RewardModel::Describe(Fields& fields) {
///         fields("ID", ID);
///         fields("Amount", Amount);
///     }
///
/// A field is a bool, a number, a string, an `enum class`, a string enumeration, a vector, a colour, a `JsonValue`, a
/// type with `TryParse` and `ToString`, a record with a `Describe` of its own, or a `std::vector`, `Set`, `Map`,
/// `std::pair`, `std::optional` or `Shared` of those. In a template it may also be a `Ref` or a `Shared` asset.
/// A record's `AfterRead()`, which may throw, and `BeforeWrite()` are called where they exist.
class Fields {
public:
    template <class T>
    void operator()(std::string_view name, T& value) {
        Visit({name, &value, &FieldTypeOf<T>()});
    }
    /// A reference that a template may leave unbound.
    template <class T>
    void Optional(std::string_view name, T& value) {
        Visit({name, &value, &FieldTypeOf<T>(), true});
    }
    /// A value that is written to JSON and never read.
    template <class T>
    void Computed(std::string_view name, T value) {
        if (IsWriting())
            (*this)(name, value);
    }

    virtual bool IsWriting() const { return false; }

protected:
    ~Fields() = default;
    virtual void Visit(const Field& field) = 0;
};

/// The fields that `describe` lists, in order.
std::vector<Field> ListFields(const std::function<void(Fields&)>& describe);

namespace detail {

/// Defined for bool, the integers, float, double, std::string, the glm vectors and quaternion, Color and JsonValue.
template <class T>
const FieldType& BuiltInFieldType();

template <class T>
T& Cast(const void* address) {
    return *static_cast<T*>(const_cast<void*>(address));
}
template <class T>
void Assign(void* value, const void* from) {
    Cast<T>(value) = from ? Cast<T>(from) : T();
}
template <class T>
void Clear(void* value) {
    Cast<T>(value) = T();
}
template <class T>
size_t Size(const void* container) {
    return Cast<T>(container).size();
}
template <class T>
bool Store(void* value, std::optional<T> parsed) {
    if (parsed)
        Cast<T>(value) = std::move(*parsed);
    return parsed.has_value();
}

template <class T>
struct Describer {
    static const FieldType& Get() {
        if constexpr (AnyStringEnum<T>) {
            static constexpr ValueType TYPE{{FieldKind::StringEnum, &typeid(T)},
                                            &Assign<T>,
                                            [](void* value, std::string_view text) {
                                                return static_cast<bool>(Cast<T>(value) = T::FromString(text)) ||
                                                       text.empty();
                                            },
                                            [](const void* value) { return Cast<T>(value).Value(); }};
            return TYPE;
        } else if constexpr (std::is_enum_v<T>) {
            static constexpr ValueType TYPE{
                {FieldKind::Enum, &typeid(T)},
                &Assign<T>,
                [](void* value, std::string_view text) { return Store(value, TryParseEnum<T>(text)); },
                [](const void* value) { return EnumName(Cast<T>(value)); },
                [](const void* value) { return static_cast<int64_t>(Cast<T>(value)); },
                [](void* value, int64_t number) {
                    return static_cast<int64_t>(Cast<T>(value) = static_cast<T>(number)) == number;
                }};
            return TYPE;
        } else if constexpr (requires(T record, Fields& fields) { record.Describe(fields); }) {
            static constexpr RecordType TYPE{{FieldKind::Record, &typeid(T)},
                                             [](void* record, Fields& fields) { Cast<T>(record).Describe(fields); },
                                             [](void* record) {
                                                 if constexpr (std::is_default_constructible_v<T> &&
                                                               std::is_move_assignable_v<T>)
                                                     Clear<T>(record);
                                             },
                                             [](void* record) {
                                                 if constexpr (requires(T each) { each.AfterRead(); })
                                                     Cast<T>(record).AfterRead();
                                             },
                                             [](void* record) {
                                                 if constexpr (requires(T each) { each.BeforeWrite(); })
                                                     Cast<T>(record).BeforeWrite();
                                             }};
            return TYPE;
        } else if constexpr (requires(std::string_view text) { T::TryParse(text); }) {
            static constexpr ValueType TYPE{
                {FieldKind::Parsed, &typeid(T)},
                &Assign<T>,
                [](void* value, std::string_view text) { return Store<T>(value, T::TryParse(text)); },
                [](const void* value) -> std::string { return Cast<T>(value).ToString(); }};
            return TYPE;
        } else {
            static_assert(
                std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Color> || requires {
                    T::length();
                }, "This type cannot be a field: it needs a public Describe(Fields&)");
            return BuiltInFieldType<T>();
        }
    }
};

template <>
struct Describer<JsonValue> {
    static const FieldType& Get() { return BuiltInFieldType<JsonValue>(); }
};

template <class List, class T>
const FieldType& DescribeList() {
    static constexpr ListType TYPE{
        {FieldKind::List, &typeid(List)},
        &FieldTypeOf<T>,
        [](void* list) { Cast<List>(list).clear(); },
        &Size<List>,
        [](void* list, size_t position) -> void* { return const_cast<T*>(&Cast<List>(list).begin()[position]); },
        [](void* list, const FieldFiller& fill) {
            if constexpr (std::is_same_v<List, Set<T>>) {
                T element{};
                fill(&element);
                Cast<List>(list).insert(element);
            } else {
                fill(&Cast<List>(list).emplace_back());
            }
        }};
    return TYPE;
}

template <class T>
struct Describer<std::vector<T>> {
    static const FieldType& Get() { return DescribeList<std::vector<T>, T>(); }
};

template <class T>
struct Describer<Set<T>> {
    static const FieldType& Get() { return DescribeList<Set<T>, T>(); }
};

template <class K, class V>
struct Describer<Map<K, V>> {
    using T = Map<K, V>;
    static const ValueType& KeyType() { return static_cast<const ValueType&>(FieldTypeOf<K>()); }
    static const FieldType& Get() {
        static constexpr MapType TYPE{
            {FieldKind::Map, &typeid(T)},
            &FieldTypeOf<V>,
            [](void* map) { Cast<T>(map).clear(); },
            &Size<T>,
            [](const void* map, size_t position) { return KeyType().print(&Cast<T>(map).begin()[position].first); },
            [](void* map, size_t position) -> void* { return &Cast<T>(map).begin()[position].second; },
            [](void* map, std::string_view text) -> void* {
                K key{};
                return KeyType().parse(&key, text) ? &Cast<T>(map)[key] : nullptr;
            }};
        return TYPE;
    }
};

template <class A, class B>
struct Describer<std::pair<A, B>> {
    using T = std::pair<A, B>;
    static const FieldType& Get() {
        static constexpr RecordType TYPE{{FieldKind::Record, &typeid(T)},
                                         [](void* pair, Fields& fields) {
                                             fields("Item1", Cast<T>(pair).first);
                                             fields("Item2", Cast<T>(pair).second);
                                         },
                                         &Clear<T>,
                                         [](void*) {},
                                         [](void*) {}};
        return TYPE;
    }
};

template <class V>
struct Describer<std::optional<V>> {
    using T = std::optional<V>;
    static const FieldType& Get() {
        static constexpr NullableType TYPE{
            {FieldKind::Nullable, &typeid(T)},
            &FieldTypeOf<V>,
            [](void* optional) { Cast<T>(optional).reset(); },
            [](void* optional) -> void* { return Cast<T>(optional) ? &*Cast<T>(optional) : nullptr; },
            [](void* optional) -> void* { return &Cast<T>(optional).emplace(V()); }};
        return TYPE;
    }
};

template <class V>
struct Describer<Shared<V>> {
    using T = Shared<V>;
    using Mutable = std::remove_const_t<V>;
    static const FieldType& Get() {
        if constexpr (std::is_base_of_v<Asset, V>) {
            static constexpr AssetType TYPE{{FieldKind::Asset, &typeid(V)},
                                            [](const void* field) -> Shared<Asset> { return Cast<T>(field); },
                                            [](void* field, const Shared<Asset>& asset) {
                                                return static_cast<bool>(Cast<T>(field) = asset.template As<V>());
                                            }};
            return TYPE;
        } else {
            static constexpr NullableType TYPE{
                {FieldKind::Nullable, &typeid(T)},
                &FieldTypeOf<Mutable>,
                &Clear<T>,
                [](void* shared) -> void* { return const_cast<Mutable*>(Cast<T>(shared).Get()); },
                [](void* shared) -> void* {
                    return const_cast<Mutable*>((Cast<T>(shared) = MakeShared<Mutable>()).Get());
                }};
            return TYPE;
        }
    }
};

template <class V>
struct Describer<Ref<V>> {
    static const FieldType& Get() {
        static constexpr ReferenceType TYPE{
            {FieldKind::Reference, &typeid(V)},
            [](const void* reference) { return const_cast<Object*>(ObjectOf(Cast<Ref<V>>(reference).Get())); },
            [](void* reference, Object* object) {
                return static_cast<bool>(Cast<Ref<V>>(reference) = dynamic_cast<V*>(object));
            }};
        return TYPE;
    }
};

} // namespace detail

template <class T>
const FieldType& FieldTypeOf() {
    return detail::Describer<T>::Get();
}

} // namespace engine
