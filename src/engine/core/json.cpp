#include "engine/core/json.h"

#include "engine/core/math.h"
#include "engine/core/text.h"

#include <boost/json.hpp>

#include <array>
#include <climits>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace json = boost::json;

namespace {

json::value ParseDocument(std::string_view text, json::storage_ptr storage);

/// A parsed document with the memory that it lies in. The memory is not counted and goes at once, with the document.
struct Document {
    explicit Document(std::string_view text) : root(ParseDocument(text, &memory)) {}

    json::monotonic_resource memory;
    json::value root;
};

} // namespace

struct detail::JsonNode {
    static const json::value& Of(const JsonValue& value) {
        static const json::value NOTHING;
        return value.node ? *static_cast<const json::value*>(value.node.get()) : NOTHING;
    }
    static JsonValue Own(json::value value) {
        JsonValue owner;
        owner.node = std::make_shared<const json::value>(std::move(value));
        return owner;
    }
    static JsonValue Parse(std::string_view text) {
        const auto document = std::make_shared<const Document>(text);
        JsonValue owner;
        owner.node = std::shared_ptr<const void>(document, &document->root);
        return owner;
    }
    static JsonValue Within(const JsonValue& document, const json::value& part) {
        JsonValue view;
        view.node = std::shared_ptr<const void>(document.node, &part);
        return view;
    }
};

namespace {

using detail::Cast;
using detail::JsonNode;

constexpr size_t MAXIMUM_DEPTH = 128;
constexpr std::string_view AXES[] = {"x", "y", "z", "w"};

int AxisCount(const FieldType& type) {
    return *type.id == typeid(Vector2) ? 2 : *type.id == typeid(Vector3) ? 3 : 4;
}

/// `storage` must outlive the value.
json::value ParseDocument(std::string_view text, json::storage_ptr storage) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    json::parse_options options;
    options.max_depth = MAXIMUM_DEPTH;
    json::parser parser({}, options);
    parser.reset(std::move(storage));
    json::error_code error;
    const size_t position = parser.write(text.data(), text.size(), error);
    if (error)
        throw JsonError(fmt::format("Not JSON at byte {}: {}", position, error.message()));
    return parser.release();
}

/// Members usually come in the order declared, so the search starts after the previous match.
const json::value* FindMember(const json::object& object, std::string_view name, size_t& next) {
    const size_t count = object.size();
    for (size_t step = 0, position = next; step < count; ++step, ++position) {
        const json::key_value_pair& member = object.begin()[position < count ? position : position - count];
        const std::string_view key = member.key();
        if (key.size() == name.size() && (key == name || EqualsIgnoreCase(key, name))) {
            next = &member - object.begin() + 1;
            return &member.value();
        }
    }
    return nullptr;
}

std::string TextOf(const json::value& value) {
    switch (value.kind()) {
    case json::kind::null: return {};
    case json::kind::string: return std::string(value.get_string());
    case json::kind::bool_: return value.get_bool() ? "True" : "False";
    case json::kind::double_: return fmt::format("{}", value.get_double());
    default: return json::serialize(value);
    }
}

/// A failure on its way up, collecting the path to where it happened.
struct Mismatch {
    std::string reason;
    std::string path;
};

void Read(const json::value& value, void* address, const FieldType& type);

template <class Action>
void AtStep(std::string_view member, size_t index, Action action) {
    try {
        action();
    } catch (Mismatch& mismatch) {
        mismatch.path.insert(0, member.data() ? fmt::format(".{}", member) : fmt::format("[{}]", index));
        throw;
    }
}

void Expect(bool holds, const json::value& value, std::string_view what) {
    if (!holds) // the value itself stays out of the message, since it may be a secret
        throw Mismatch{fmt::format("expected {}, found {}", what, std::string_view(json::to_string(value.kind())))};
}

/// The member that each field of a record type found in the last object read as one, and that object's keys. The rows
/// of a table have the same keys, so that a row finds its fields without a search.
struct RecordShape {
    /// The first `keyCount` are the object's; the texts past them keep their memory for the next object learnt.
    std::vector<std::string> keys;
    size_t keyCount = 0;
    /// A field's name and its member, or -1; the first `fieldCount` are learnt, as `keys`.
    std::vector<std::pair<std::string, ptrdiff_t>> fields;
    size_t fieldCount = 0;
    /// By a reader of an object that holds one of the same type, which then reads without the shape.
    bool isInUse = false;

    bool HasKeysOf(const json::object& object) const {
        if (object.size() != keyCount)
            return false;
        for (size_t i = 0; i < keyCount; i++)
            if (object.begin()[i].key() != keys[i])
                return false;
        return true;
    }
    void Learn(const json::object& object) {
        if (keys.size() < object.size())
            keys.resize(object.size());
        keyCount = 0;
        for (const json::key_value_pair& member : object)
            keys[keyCount++].assign(member.key());
        fieldCount = 0;
    }
    /// The fields read so far go another way, so this shape is learnt again next time.
    void Forget() { keyCount = fieldCount = 0; }
    void AddField(std::string_view name, ptrdiff_t member) {
        if (fieldCount == fields.size())
            fields.emplace_back();
        fields[fieldCount].first.assign(name);
        fields[fieldCount++].second = member;
    }
};

class RecordReader final : public Fields {
public:
    explicit RecordReader(const json::object& object, RecordShape* shape = nullptr)
        : object(object), shape(shape && !shape->isInUse ? shape : nullptr) {
        if (!this->shape)
            return;
        shape->isInUse = true;
        isReplaying = shape->HasKeysOf(object);
        if (!isReplaying)
            shape->Learn(object);
    }
    ~RecordReader() {
        if (shape)
            shape->isInUse = false;
    }
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

private:
    void Visit(const Field& field) override {
        if (const json::value* member = FindField(field.name))
            AtStep(field.name, 0, [&] { Read(*member, field.address, *field.type); });
        visited++;
    }

    /// As `FindMember` would find it from where the search stands, which a replay follows.
    const json::value* FindField(std::string_view name) {
        if (isReplaying && visited < shape->fieldCount && shape->fields[visited].first == name) {
            const ptrdiff_t index = shape->fields[visited].second;
            if (index < 0)
                return nullptr;
            next = size_t(index) + 1;
            return &object.begin()[index].value();
        }
        if (std::exchange(isReplaying, false))
            shape->Forget();
        const json::value* const member = FindMember(object, name, next);
        if (shape && shape->keyCount > 0 && visited == shape->fieldCount)
            shape->AddField(name, member ? ptrdiff_t(next - 1) : -1);
        return member;
    }

    const json::object& object;
    RecordShape* const shape;
    bool isReplaying = false;
    size_t next = 0;
    size_t visited = 0;
};

/// The rows of a table come in a few shapes, as members are left out; the one with the object's keys, else the one
/// used longest ago, to learn.
RecordShape& ShapeOf(const RecordType& type, const json::object& object) {
    constexpr size_t KEPT = 4;
    struct Kept {
        std::array<RecordShape, KEPT> shapes;
        size_t oldest = 0;
    };
    thread_local std::unordered_map<const RecordType*, Kept> kept;
    // The rows of a table are of one type, so the last type's shapes are kept at hand.
    thread_local const RecordType* lastType = nullptr;
    thread_local Kept* lastKept = nullptr;
    if (lastType != &type) {
        lastKept = &kept[&type];
        lastType = &type;
    }
    Kept& those = *lastKept;
    for (RecordShape& shape : those.shapes)
        if (!shape.isInUse && shape.HasKeysOf(object))
            return shape;
    for (size_t tried = 0; tried < KEPT; tried++) {
        RecordShape& shape = those.shapes[std::exchange(those.oldest, (those.oldest + 1) % KEPT)];
        if (!shape.isInUse)
            return shape;
    }
    return those.shapes[0];
}

bool ReadInteger(const json::value& value, void* address, const ValueType& type) {
    if (value.is_int64())
        return type.setInteger(address, value.get_int64());
    if (value.is_bool())
        return type.kind == FieldKind::Bool && type.setInteger(address, value.get_bool());
    if (value.is_double())
        return std::abs(value.get_double()) < 9e18 && type.setInteger(address, std::llrint(value.get_double()));
    return value.is_string() && type.parse(address, value.get_string());
}

bool ReadReal(const json::value& value, void* address, const ValueType& type) {
    if (!value.is_number())
        return value.is_string() && type.parse(address, value.get_string());
    if (*type.id == typeid(float))
        Cast<float>(address) = static_cast<float>(value.to_number<double>());
    else
        Cast<double>(address) = value.to_number<double>();
    return true;
}

void ReadValue(const json::value& value, void* address, const ValueType& type) {
    if (value.is_null())
        return type.assign(address, nullptr);
    switch (type.kind) {
    case FieldKind::Bool: return Expect(ReadInteger(value, address, type), value, "a boolean");
    case FieldKind::Integer: return Expect(ReadInteger(value, address, type), value, "an integer in range");
    case FieldKind::Enum: return Expect(ReadInteger(value, address, type), value, "a member of the enumeration");
    case FieldKind::Real: return Expect(ReadReal(value, address, type), value, "a number");
    case FieldKind::String:
        Expect(value.is_primitive(), value, "text");
        if (value.is_string()) // into the field's own memory, with no text between
            Cast<std::string>(address).assign(value.get_string().data(), value.get_string().size());
        else
            Cast<std::string>(address) = TextOf(value);
        return;
    case FieldKind::StringEnum:
        Expect(value.is_string(), value, "text");
        type.parse(address, value.get_string()); // an unknown text leaves it empty
        return;
    case FieldKind::Json: Cast<JsonValue>(address) = JsonNode::Own(json::value(value, json::storage_ptr())); return;
    default: break;
    }
    if (type.kind == FieldKind::Vector && value.is_object()) {
        RecordReader reader(value.get_object());
        for (int axis = 0; axis < AxisCount(type); ++axis)
            reader(AXES[axis], static_cast<float*>(address)[axis]);
        return;
    }
    Expect(value.is_string() && type.parse(address, value.get_string()), value, "well-formed text");
}

/// A list of plain numbers or texts, the commonest kinds, filled in place: its room taken at once, and each element
/// read where it lies.
template <class T>
void ReadPlainList(const json::array& items, std::vector<T>& list, const FieldType& elementType) {
    list.reserve(items.size());
    size_t index = 0;
    for (const json::value& item : items) {
        AtStep({}, index++, [&] {
            if constexpr (std::is_same_v<T, std::string>) {
                if (item.is_string())
                    return (void)list.emplace_back(item.get_string().data(), item.get_string().size());
            } else if constexpr (std::is_same_v<T, int>) {
                if (item.is_int64() && item.get_int64() >= INT_MIN && item.get_int64() <= INT_MAX)
                    return (void)list.push_back(static_cast<int>(item.get_int64()));
            }
            Read(item, &list.emplace_back(), elementType);
        });
    }
}

void ReadList(const json::value& value, void* address, const ListType& type) {
    type.clear(address);
    if (value.is_null())
        return;
    Expect(value.is_array(), value, "a list");
    const json::array& items = value.get_array();
    if (*type.id == typeid(std::vector<std::string>))
        return ReadPlainList(items, Cast<std::vector<std::string>>(address), type.element());
    if (*type.id == typeid(std::vector<int>))
        return ReadPlainList(items, Cast<std::vector<int>>(address), type.element());
    if (*type.id == typeid(std::vector<float>))
        return ReadPlainList(items, Cast<std::vector<float>>(address), type.element());
    size_t index = 0;
    for (const json::value& item : items)
        AtStep({}, index++, [&] { type.append(address, [&](void* element) { Read(item, element, type.element()); }); });
}

void ReadMap(const json::value& value, void* address, const MapType& type) {
    type.clear(address);
    if (value.is_null())
        return;
    Expect(value.is_object(), value, "an object");
    for (const json::key_value_pair& member : value.get_object()) {
        AtStep(member.key(), 0, [&] {
            void* const element = type.insert(address, member.key());
            if (!element)
                throw Mismatch{"not a valid key"};
            Read(member.value(), element, type.element());
        });
    }
}

void ReadRecord(const json::value& value, void* address, const RecordType& type) {
    if (value.is_null())
        return type.clear(address);
    Expect(value.is_object(), value, "an object");
    RecordReader reader(value.get_object(), &ShapeOf(type, value.get_object()));
    type.describe(address, reader);
    try {
        type.afterRead(address);
    } catch (const std::exception& failure) {
        throw Mismatch{failure.what()};
    }
}

void Read(const json::value& value, void* address, const FieldType& type) {
    switch (type.kind) {
    case FieldKind::List: return ReadList(value, address, type.As<ListType>());
    case FieldKind::Map: return ReadMap(value, address, type.As<MapType>());
    case FieldKind::Record: return ReadRecord(value, address, type.As<RecordType>());
    case FieldKind::Nullable: {
        const auto& nullable = type.As<NullableType>();
        return value.is_null() ? nullable.clear(address) : Read(value, nullable.emplace(address), nullable.element());
    }
    case FieldKind::Reference:
    case FieldKind::Asset: throw Mismatch{"references and assets have no JSON form"};
    default: return ReadValue(value, address, type.As<ValueType>());
    }
}

void ReadRoot(const json::value& value, void* address, const FieldType& type) {
    try {
        Read(value, address, type);
    } catch (const Mismatch& mismatch) {
        throw JsonError(fmt::format("At ${}: {}", mismatch.path, mismatch.reason));
    }
}

class Writer final : public Fields {
public:
    void Write(void* address, const FieldType& type) {
        switch (type.kind) {
        case FieldKind::List: return WriteList(address, type.As<ListType>());
        case FieldKind::Map: return WriteMap(address, type.As<MapType>());
        case FieldKind::Record:
            type.As<RecordType>().beforeWrite(address);
            text += '{';
            type.As<RecordType>().describe(address, *this);
            text += '}';
            return;
        case FieldKind::Nullable:
            if (void* const value = type.As<NullableType>().get(address))
                return Write(value, type.As<NullableType>().element());
            text += "null";
            return;
        case FieldKind::Reference:
        case FieldKind::Asset: throw JsonError("References and assets have no JSON form");
        default: return WriteValue(address, type.As<ValueType>());
        }
    }

    bool IsWriting() const override { return true; }

    std::string text;

private:
    void Visit(const Field& field) override {
        Separate();
        WriteString(field.name);
        text += ':';
        Write(field.address, *field.type);
    }

    void Separate() {
        if (text.back() != '{' && text.back() != '[')
            text += ',';
    }

    void WriteString(std::string_view value) { text += json::serialize(json::string_view(value)); }

    void WriteList(void* address, const ListType& type) {
        text += '[';
        for (size_t i = 0; i < type.size(address); ++i) {
            Separate();
            Write(type.at(address, i), type.element());
        }
        text += ']';
    }

    void WriteMap(void* address, const MapType& type) {
        text += '{';
        for (size_t i = 0; i < type.size(address); ++i)
            Visit({type.keyAt(address, i), type.at(address, i), &type.element()});
        text += '}';
    }

    void WriteValue(void* address, const ValueType& type) {
        const std::string printed =
            type.kind == FieldKind::Enum ? std::to_string(type.getInteger(address)) : type.print(address);
        switch (type.kind) {
        case FieldKind::Real:
            if (printed.find('n') != std::string::npos) // inf and nan
                return WriteString(printed);
            text += printed.find_first_of(".e") == std::string::npos ? printed + ".0" : printed;
            return;
        case FieldKind::StringEnum:
            if (!printed.empty())
                return WriteString(printed);
            text += "null";
            return;
        case FieldKind::Vector:
            text += '{';
            for (int axis = 0; axis < AxisCount(type); ++axis)
                (*this)(AXES[axis], static_cast<float*>(address)[axis]);
            text += '}';
            return;
        case FieldKind::String:
        case FieldKind::Parsed: return WriteString(printed);
        default: text += printed;
        }
    }
};

} // namespace

void detail::ReadJson(std::string_view text, void* address, const FieldType& type) {
    json::monotonic_resource memory;
    const json::value document = ParseDocument(text, &memory);
    ReadRoot(document, address, type);
}

std::string detail::WriteJson(const void* address, const FieldType& type) {
    Writer writer;
    writer.Write(const_cast<void*>(address), type);
    return std::move(writer.text);
}

JsonValue JsonValue::Parse(std::string_view text) {
    return JsonNode::Parse(text);
}

bool JsonValue::IsNull() const {
    return JsonNode::Of(*this).is_null();
}
bool JsonValue::IsInteger() const {
    return IsNumber() && !JsonNode::Of(*this).is_double();
}
bool JsonValue::IsNumber() const {
    return JsonNode::Of(*this).is_number();
}
bool JsonValue::IsString() const {
    return JsonNode::Of(*this).is_string();
}
bool JsonValue::IsArray() const {
    return JsonNode::Of(*this).is_array();
}
bool JsonValue::IsObject() const {
    return JsonNode::Of(*this).is_object();
}

JsonValue JsonValue::operator[](std::string_view name) const {
    size_t next = 0;
    const json::value* const member = IsObject() ? FindMember(JsonNode::Of(*this).get_object(), name, next) : nullptr;
    return member ? JsonNode::Within(*this, *member) : JsonValue();
}

bool JsonValue::Has(std::string_view name) const {
    return (*this)[name].node != nullptr;
}

Map<std::string, JsonValue> JsonValue::Members() const {
    Map<std::string, JsonValue> members;
    if (const json::object* object = JsonNode::Of(*this).if_object()) {
        for (const json::key_value_pair& member : *object)
            members[member.key()] = JsonNode::Within(*this, member.value());
    }
    return members;
}

std::vector<JsonValue> JsonValue::Elements() const {
    const json::array* const array = JsonNode::Of(*this).if_array();
    return array ? Select(*array, [this](const json::value& item) { return JsonNode::Within(*this, item); })
                 : std::vector<JsonValue>();
}

std::string JsonValue::Text() const {
    return TextOf(JsonNode::Of(*this));
}

std::string JsonValue::ToJson() const {
    return json::serialize(JsonNode::Of(*this));
}

void JsonValue::Read(void* address, const FieldType& type) const {
    ReadRoot(JsonNode::Of(*this), address, type);
}

bool JsonValue::operator==(const JsonValue& other) const {
    return JsonNode::Of(*this) == JsonNode::Of(other);
}

} // namespace engine
