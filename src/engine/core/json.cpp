/*
 * Reads JSON text into described fields and writes such fields back as JSON. A text becomes either
 * a boost value tree or, for `JsonDocument`, the lighter tree of namespace `flat`; the reading
 * templates take both, and `Read` picks the path by the field's kind and recurses for lists, maps
 * and records. A failure climbs as a `Mismatch` that gathers its path until `ReadRoot` turns it
 * into a `JsonError`. Per thread, `RecordShape` remembers where a record's fields were found, to
 * spare the search in the next row. `Writer` walks the same type descriptions in the other
 * direction.
 */
#include "engine/core/json.h"
#include "engine/core/json_document.h"
#include "engine/core/log.h"

#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/core/type_name.h"

#include <boost/json.hpp>
#include <boost/json/basic_parser_impl.hpp>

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

    // Declared before `root`, so that it exists when the parse fills it and is destroyed after the
    // value that lies in it.
    json::monotonic_resource memory;
    json::value root;
};

} // namespace

// The bridge between `JsonValue`, whose node is an untyped shared pointer, and the boost value
// behind it. A node either owns one value or shares the ownership of a whole document while
// pointing at a part of it.
struct detail::JsonNode {
    static const json::value& Of(const JsonValue& value) {
        // Stands in for a missing node, so that an empty `JsonValue` behaves as a JSON null and
        // callers need no check of their own.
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
        // Points at the root but owns the whole document, so the memory under the tree lasts as
        // long as the last `JsonValue` into it.
        owner.node = std::shared_ptr<const void>(document, &document->root);
        return owner;
    }
    // `part` must lie in the tree that `document` keeps alive. Nothing is copied: the view shares
    // the owner.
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
// In the order in which the floats of a vector lie in memory, since readers and writers use the
// axis as an index into them.
constexpr std::string_view AXES[] = {"x", "y", "z", "w"};

// Gives 4 for whatever is neither `Vector2` nor `Vector3`, so it is to be asked of vector types
// alone.
int AxisCount(const FieldType& type) {
    return *type.id == typeid(Vector2) ? 2 : *type.id == typeid(Vector3) ? 3 : 4;
}

/// `storage` must outlive the value.
json::value ParseDocument(std::string_view text, json::storage_ptr storage) {
    // A UTF-8 byte order mark is not JSON and the parser would refuse it. Positions in the message
    // below count from after it.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    json::parse_options options;
    options.max_depth = MAXIMUM_DEPTH;
    json::parser parser({}, options);
    // Sets where the value is allocated; it has to come before the text is written to the parser.
    parser.reset(std::move(storage));
    json::error_code error;
    const size_t position = parser.write(text.data(), text.size(), error);
    if (error)
        throw JsonError(fmt::format("Not JSON at byte {}: {}", position, error.message()));
    return parser.release();
}

/// Members usually come in the order declared, so the search starts after the previous match.
template <class Object>
auto FindMember(const Object& object, std::string_view name, size_t& next) -> decltype(&object.begin()->value()) {
    // Goes once round the members from `next`, which must not exceed their number. With 3 members
    // and `next` at 2 it looks at 2, 0 and 1. The sizes are compared first because that is cheap.
    // A miss leaves `next` where it was, so an absent field does not disturb the order for those
    // after it.
    const size_t count = object.size();
    for (size_t step = 0, position = next; step < count; ++step, ++position) {
        const auto& member = object.begin()[position < count ? position : position - count];
        const std::string_view key = member.key();
        if (key.size() == name.size() && (key == name || EqualsIgnoreCase(key, name))) {
            // One past the match, which may equal the count; the next search then wraps to the
            // first member at once.
            next = &member - object.begin() + 1;
            return &member.value();
        }
    }
    return nullptr;
}

/// A document parsed only to be read into fields. Its values lie side by side in a few large blocks, objects with their
/// members in order and without an index, and a text without escapes is a view of the parsed text, which outlives it.
namespace flat {

struct Value;
struct Member;

struct Text {
    const char* data;
    size_t size;
};

struct Array {
    const Value* items;
    size_t count;

    size_t size() const { return count; }
    const Value* begin() const { return items; }
    const Value* end() const;
};

// Offers the same `size`, `begin` and `end` as `json::object`, with members that have `key` and
// `value`, so that `FindMember` and `RecordReader` work on both trees.
struct Object {
    const Member* items;
    size_t count;

    size_t size() const { return count; }
    const Member* begin() const { return items; }
    const Member* end() const;
};

/// As much of a `json::value` as reading into fields asks of it.
struct Value {
    json::kind k = json::kind::null;
    // `k` tells which of these is live. The getters below do not check it, so ask for the kind
    // before calling one.
    union {
        bool b;
        int64_t i;
        uint64_t u;
        double d;
        Text s;
        Array a;
        Object o;
    };

    // A null value. The text is set too, so that a copy never reads an uninitialised union.
    Value() : s{} {}

    json::kind kind() const { return k; }
    bool is_null() const { return k == json::kind::null; }
    bool is_bool() const { return k == json::kind::bool_; }
    bool is_int64() const { return k == json::kind::int64; }
    bool is_double() const { return k == json::kind::double_; }
    bool is_number() const { return k == json::kind::int64 || k == json::kind::uint64 || k == json::kind::double_; }
    bool is_string() const { return k == json::kind::string; }
    bool is_array() const { return k == json::kind::array; }
    bool is_object() const { return k == json::kind::object; }
    bool is_primitive() const { return k != json::kind::object && k != json::kind::array; }
    bool get_bool() const { return b; }
    int64_t get_int64() const { return i; }
    double get_double() const { return d; }
    std::string_view get_string() const { return {s.data, s.size}; }
    const Array& get_array() const { return a; }
    const Object& get_object() const { return o; }
    template <class T>
    T to_number() const {
        // The last branch takes the value for a double whatever its kind, so callers ask
        // `is_number` first.
        static_assert(std::is_same_v<T, double>);
        return k == json::kind::int64 ? static_cast<double>(i) : k == json::kind::uint64 ? static_cast<double>(u) : d;
    }
};

struct Member {
    Text k;
    Value v;

    std::string_view key() const { return {k.data, k.size}; }
    const Value& value() const { return v; }
};

// Defined only here because stepping over items needs the size of `Value`, which itself contains
// an `Array`.
inline const Value* Array::end() const {
    return items + count;
}
inline const Member* Object::end() const {
    return items + count;
}

/// Memory handed out in order and given back all at once.
class Arena {
public:
    // Rounds each request up to the greatest alignment, so that `next` stays fit for any type
    // allowed here: where that is 16, a text of 20 bytes takes 32. No destructor is ever run on
    // what is handed out, hence the demand for trivially copyable types.
    template <class T>
    T* Allocate(size_t count) {
        static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= alignof(std::max_align_t));
        const size_t bytes = (count * sizeof(T) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
        if (bytes > left) {
            // The rest of the current block is given up. A request larger than `BLOCK`, one
            // mebibyte, gets a block of just its size.
            const size_t size = std::max(bytes, BLOCK);
            blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
            next = blocks.back().get();
            left = size;
        }
        left -= bytes;
        return reinterpret_cast<T*>(std::exchange(next, next + bytes));
    }

private:
    static constexpr size_t BLOCK = 1 << 20;

    // Growing this vector moves only the pointers, never the blocks, so pointers handed out
    // earlier stay valid.
    std::vector<std::unique_ptr<std::byte[]>> blocks;
    std::byte* next = nullptr;
    size_t left = 0;
};

/// Builds the values from what the parser finds, each container once its elements are all there.
class Builder {
public:
    // As the parser of `json::value` allows.
    static constexpr size_t max_object_size = json::object::max_size();
    static constexpr size_t max_array_size = json::array::max_size();
    static constexpr size_t max_key_size = json::string::max_size();
    static constexpr size_t max_string_size = json::string::max_size();

    // `text` must be the very buffer given to the parser, since `Keep` compares addresses with it.
    // Both it and the arena must outlive the values built.
    Builder(std::string_view text, Arena& arena) : text(text), arena(arena) {}

    // After a complete parse the stack holds one value, the top one. Its elements still lie in the
    // arena.
    Value Root() const { return values.empty() ? Value() : values.back(); }

    bool on_document_begin(json::error_code&) { return true; }
    bool on_document_end(json::error_code&) { return true; }
    bool on_object_begin(json::error_code&) { return true; }
    bool on_array_begin(json::error_code&) { return true; }
    // Numbers need no collecting in parts: the parser gives the finished number to one of the
    // handlers below. Returning true means go on.
    bool on_number_part(json::string_view, json::error_code&) { return true; }
    bool on_comment_part(json::string_view, json::error_code&) { return true; }
    bool on_comment(json::string_view, json::error_code&) { return true; }

    // Inner containers have already shrunk to one value each, so the last `count` keys and values
    // are this object's own. At the end of {"a":1,"b":[2,3]} the value stack holds 1 and the
    // finished array, and the key stack a and b.
    bool on_object_end(size_t count, json::error_code&) {
        Member* const members = arena.Allocate<Member>(count);
        const Text* const names = keys.data() + keys.size() - count;
        const Value* const items = values.data() + values.size() - count;
        // May be less than `count` when keys repeat; the members beyond it are never filled and
        // stay outside the object.
        const size_t kept = KeepLastOfEachKey(names, items, count, members);
        keys.resize(keys.size() - count);
        values.resize(values.size() - count);
        Value object;
        object.k = json::kind::object;
        object.o = {members, kept};
        values.push_back(object);
        return true;
    }
    bool on_array_end(size_t count, json::error_code&) {
        // The elements move from the stack to the arena, where their address is final, and one
        // array value takes their place on the stack.
        Value* const items = arena.Allocate<Value>(count);
        std::copy(values.end() - count, values.end(), items);
        values.resize(values.size() - count);
        Value array;
        array.k = json::kind::array;
        array.a = {items, count};
        values.push_back(array);
        return true;
    }
    // The parser delivers a text in parts when it can't in one piece, for instance around an
    // escape. They gather in `pending` until the last part arrives.
    bool on_key_part(json::string_view part, size_t, json::error_code&) {
        pending.append(part.data(), part.size());
        return true;
    }
    bool on_key(json::string_view last, size_t, json::error_code&) {
        keys.push_back(Keep(last));
        return true;
    }
    bool on_string_part(json::string_view part, size_t, json::error_code&) {
        pending.append(part.data(), part.size());
        return true;
    }
    bool on_string(json::string_view last, size_t, json::error_code&) {
        Value text;
        text.k = json::kind::string;
        text.s = Keep(last);
        values.push_back(text);
        return true;
    }
    bool on_int64(int64_t number, json::string_view, json::error_code&) {
        Value value;
        value.k = json::kind::int64;
        value.i = number;
        values.push_back(value);
        return true;
    }
    bool on_uint64(uint64_t number, json::string_view, json::error_code&) {
        Value value;
        value.k = json::kind::uint64;
        value.u = number;
        values.push_back(value);
        return true;
    }
    bool on_double(double number, json::string_view, json::error_code&) {
        Value value;
        value.k = json::kind::double_;
        value.d = number;
        values.push_back(value);
        return true;
    }
    bool on_bool(bool truth, json::error_code&) {
        Value value;
        value.k = json::kind::bool_;
        value.b = truth;
        values.push_back(value);
        return true;
    }
    bool on_null(json::error_code&) {
        // A default `Value` is a null.
        values.emplace_back();
        return true;
    }

private:
    static constexpr size_t FEW_MEMBERS = 16;

    /// A view of the parsed text where it holds the text as it stands, else a copy of the parts.
    Text Keep(json::string_view last) {
        // Compared as integers, since ordering pointers into unrelated buffers is not defined by
        // the language. The parser may pass a buffer of its own, which it will reuse, and such a
        // text must be copied.
        const auto start = reinterpret_cast<uintptr_t>(last.data());
        const auto begin = reinterpret_cast<uintptr_t>(text.data());
        // With something pending, `last` is only the tail of the text, so a view of it would lose
        // the beginning.
        if (pending.empty() && start >= begin && start + last.size() <= begin + text.size())
            return {last.data(), last.size()};
        pending.append(last.data(), last.size());
        char* const copy = arena.Allocate<char>(pending.size());
        std::memcpy(copy, pending.data(), pending.size());
        const Text kept{copy, pending.size()};
        // Must be empty before the next key or string, which would otherwise start with this text.
        // Clearing keeps the capacity.
        pending.clear();
        return kept;
    }

    /// As `json::object` does: a key met again keeps its first place and takes the last value.
    size_t KeepLastOfEachKey(const Text* names, const Value* items, size_t count, Member* members) {
        size_t kept = 0;
        // For a small object, comparing with each kept name costs less than filling a table. With
        // keys a, b, a and values 1, 2, 3, the third finds place 0 and overwrites its value, so a
        // is 3, b is 2 and `kept` ends at 2.
        if (count <= FEW_MEMBERS) {
            for (size_t i = 0; i < count; i++) {
                const std::string_view name(names[i].data, names[i].size);
                size_t place = 0;
                while (place < kept && members[place].key() != name)
                    place++;
                if (place == kept)
                    members[kept++].k = names[i];
                members[place].v = items[i];
            }
            return kept;
        }
        // Open addressing over a table at least twice the members, each slot the place of a kept member plus one.
        size_t slots = 2;
        // 17 members need 34 slots and so get 64. A power of two lets the mask replace a division,
        // and the free half ensures that a probe for an unknown name comes to an end.
        while (slots < 2 * count)
            slots *= 2;
        // The vector is shared by all objects of the parse, so slots of the last one must be
        // zeroed.
        places.assign(slots, 0);
        for (size_t i = 0; i < count; i++) {
            const std::string_view name(names[i].data, names[i].size);
            size_t slot = std::hash<std::string_view>()(name) & (slots - 1);
            while (places[slot] && members[places[slot] - 1].key() != name)
                slot = (slot + 1) & (slots - 1);
            if (!places[slot]) {
                members[kept].k = names[i];
                // Stores the place plus one, so that 0 can mean a free slot: the first member is
                // noted as 1.
                places[slot] = ++kept;
            }
            members[places[slot] - 1].v = items[i];
        }
        return kept;
    }

    std::string_view text;
    Arena& arena;
    // Finished values whose container is still open, innermost last. `keys` is the same for the
    // names of open objects.
    std::vector<Value> values;
    std::vector<Text> keys;
    // One buffer serves both keys and strings, since the parser finishes one text before it starts
    // another.
    std::string pending;
    std::vector<size_t> places;
};

// Copies the whole subtree into memory of its own, so the result depends neither on the arena nor
// on the parsed text.
json::value ToValue(const Value& value) {
    switch (value.kind()) {
    case json::kind::bool_: return value.b;
    case json::kind::int64: return value.i;
    case json::kind::uint64: return value.u;
    case json::kind::double_: return value.d;
    case json::kind::string: return json::string_view(value.s.data, value.s.size);
    case json::kind::array: {
        json::array items;
        items.reserve(value.a.size());
        for (const Value& item : value.a)
            items.push_back(ToValue(item));
        return items;
    }
    case json::kind::object: {
        json::object members;
        members.reserve(value.o.size());
        // `emplace` would keep the first of two equal keys, but `Builder` has already left each
        // key once with its last value.
        for (const Member& member : value.o)
            members.emplace(member.key(), ToValue(member.v));
        return members;
    }
    default: return nullptr;
    }
}

struct Document {
    Arena arena;
    Value root;
};

} // namespace flat

std::string Serialize(const json::value& value) {
    return json::serialize(value);
}
std::string Serialize(const flat::Value& value) {
    return json::serialize(flat::ToValue(value));
}

// The text form for people and string fields, not JSON: a null is empty, a string has no quotes
// and booleans are capitalised. Integers, lists and objects do come out as JSON.
template <class V>
std::string TextOf(const V& value) {
    switch (value.kind()) {
    case json::kind::null: return {};
    case json::kind::string: return std::string(value.get_string());
    case json::kind::bool_: return value.get_bool() ? "True" : "False";
    case json::kind::double_: return fmt::format("{}", value.get_double());
    default: return Serialize(value);
    }
}

/// A value of its own, as a `JsonValue` field holds it.
JsonValue Own(const json::value& value) {
    // The default storage has the copy made on the heap. Without it the field could be left
    // pointing into the parse memory, which `ReadJson` frees on return.
    return JsonNode::Own(json::value(value, json::storage_ptr()));
}
JsonValue Own(const flat::Value& value) {
    return JsonNode::Own(flat::ToValue(value));
}

/// A failure on its way up, collecting the path to where it happened.
struct Mismatch {
    std::string reason;
    std::string path;
};

template <class V>
void Read(const V& value, void* address, const FieldType& type);

// Runs one step of the descent and, if it fails, puts that step in front of the path, as the
// innermost step is caught first. A failure at b in element 2 of a grows from .b to [2].b to
// .a[2].b. A `member` without data, as `{}` gives, marks a list element and makes `index` count.
template <class Action>
void AtStep(std::string_view member, size_t index, Action action) {
    try {
        action();
    } catch (Mismatch& mismatch) {
        mismatch.path.insert(0, member.data() ? fmt::format(".{}", member) : fmt::format("[{}]", index));
        throw;
    }
}

template <class V>
void Expect(bool holds, const V& value, std::string_view what) {
    if (!holds) // the value itself stays out of the message, since it may be a secret
        throw Mismatch{fmt::format("expected {}, found {}", what, std::string_view(json::to_string(value.kind())))};
}

/// The member that each field of a record type found in the last object read as one, and that object's keys. The rows
/// of a table have the same keys, so that a row finds its fields without a search.
struct RecordShape {
    /// The first `keyCount` are the object's; the texts past them keep their memory for the next object learnt.
    std::vector<std::string> keys;
    // Zero also stands for a shape that has learnt nothing or has been forgotten.
    size_t keyCount = 0;
    /// A field's name and its member, or -1; the first `fieldCount` are learnt, as `keys`.
    std::vector<std::pair<std::string, ptrdiff_t>> fields;
    size_t fieldCount = 0;
    /// By a reader of an object that holds one of the same type, which then reads without the shape.
    bool isInUse = false;

    // Order and spelling must agree exactly, since a replay goes by member index and does not
    // compare the keys again.
    template <class Object>
    bool HasKeysOf(const Object& object) const {
        if (object.size() != keyCount)
            return false;
        for (size_t i = 0; i < keyCount; i++)
            if (object.begin()[i].key() != keys[i])
                return false;
        return true;
    }
    template <class Object>
    void Learn(const Object& object) {
        if (keys.size() < object.size())
            keys.resize(object.size());
        // `keys` itself never shrinks, so its size is no measure of the object; only this count
        // is.
        keyCount = 0;
        for (const auto& member : object)
            keys[keyCount++].assign(member.key());
        fieldCount = 0;
    }
    /// The fields read so far go another way, so this shape is learnt again next time.
    void Forget() { keyCount = fieldCount = 0; }
    // Fields are to be added in the order visited, because a replay looks them up by that
    // position.
    void AddField(std::string_view name, ptrdiff_t member) {
        if (fieldCount == fields.size())
            fields.emplace_back();
        fields[fieldCount].first.assign(name);
        fields[fieldCount++].second = member;
    }
};

// Passed to a record's describe function, which visits it with one field after another. It finds
// each field's member, by replaying a matching shape or else by search, and reads it into the
// field's address. It holds references to the object and the shape, so both must outlive it.
template <class V>
class RecordReader final : public Fields {
    using Object = std::remove_cvref_t<decltype(std::declval<const V&>().get_object())>;

public:
    explicit RecordReader(const Object& object, RecordShape* shape = nullptr)
        : object(object), shape(shape && !shape->isInUse ? shape : nullptr) {
        // The member, not the parameter: it is null as well when an outer reader is using the
        // shape, and this one must then leave it alone.
        if (!this->shape)
            return;
        shape->isInUse = true;
        isReplaying = shape->HasKeysOf(object);
        // The shape now has this object's keys and no fields; `FindField` adds those one by one as
        // they are visited.
        if (!isReplaying)
            shape->Learn(object);
    }
    // Also runs when a read fails, so an exception does not leave the shape taken for the rest of
    // the thread's life.
    ~RecordReader() {
        if (shape)
            shape->isInUse = false;
    }
    // A copy would release the shape while the other reader still uses it.
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

private:
    void Visit(const Field& field) override {
        // A field without a member is left as it was, so defaults set beforehand survive.
        if (const V* member = FindField(field.name))
            AtStep(field.name, 0, [&] { Read(*member, field.address, *field.type); });
        visited++;
    }

    /// As `FindMember` would find it from where the search stands, which a replay follows.
    const V* FindField(std::string_view name) {
        // The name is compared too, since a describe function may visit different fields from one
        // record to the next.
        if (isReplaying && visited < shape->fieldCount && shape->fields[visited].first == name) {
            const ptrdiff_t index = shape->fields[visited].second;
            if (index < 0)
                return nullptr;
            // Kept up during a replay so that, should it break off, the search goes on from where
            // it would have stood.
            next = size_t(index) + 1;
            return &object.begin()[index].value();
        }
        // One departure ends the replay for the whole object, as later positions would no longer
        // line up. This also happens when a failed read left the shape with fewer fields than the
        // record has.
        if (std::exchange(isReplaying, false))
            shape->Forget();
        const V* const member = FindMember(object, name, next);
        // Without the test of `keyCount`, a shape forgotten at the first field would gather fields
        // while having no keys. It would then match an empty object and replay indices into
        // nothing.
        if (shape && shape->keyCount > 0 && visited == shape->fieldCount)
            shape->AddField(name, member ? ptrdiff_t(next - 1) : -1);
        return member;
    }

    const Object& object;
    RecordShape* const shape;
    bool isReplaying = false;
    size_t next = 0;
    size_t visited = 0;
};

/// The rows of a table come in a few shapes, as members are left out; the one with the object's keys, else the one
/// used longest ago, to learn.
template <class Object>
RecordShape& ShapeOf(const RecordType& type, const Object& object) {
    constexpr size_t KEPT = 4;
    struct Kept {
        std::array<RecordShape, KEPT> shapes;
        size_t oldest = 0;
    };
    // One set for each thread, so no locking is needed. The key is the address of the type's
    // description, which must go on meaning the same type.
    thread_local std::unordered_map<const RecordType*, Kept> kept;
    // The rows of a table are of one type, so the last type's shapes are kept at hand.
    thread_local const RecordType* lastType = nullptr;
    // Can be kept across insertions, since an `unordered_map` does not move its elements when it
    // grows.
    thread_local Kept* lastKept = nullptr;
    if (lastType != &type) {
        lastKept = &kept[&type];
        lastType = &type;
    }
    Kept& those = *lastKept;
    // A shape in use is passed over even if it matches: a record nested in one of its own type
    // would get no help from it.
    for (RecordShape& shape : those.shapes)
        if (!shape.isInUse && shape.HasKeysOf(object))
            return shape;
    for (size_t tried = 0; tried < KEPT; tried++) {
        // Takes the four in turn: with `oldest` at 3 it tries shape 3 and sets `oldest` to 0. A
        // match in the loop above does not move the turn.
        RecordShape& shape = those.shapes[std::exchange(those.oldest, (those.oldest + 1) % KEPT)];
        if (!shape.isInUse)
            return shape;
    }
    // Reached when all four are in use, by records nested in their own type. Any one will do,
    // because the reader ignores a shape in use.
    return those.shapes[0];
}

// Returns false for what does not fit, and the caller words the error. An unsigned number, which
// the parser makes only of those beyond the signed range, reaches the last line and fails there.
template <class V>
bool ReadInteger(const V& value, void* address, const ValueType& type) {
    if (value.is_int64())
        return type.setInteger(address, value.get_int64());
    // True and false are not taken for 1 and 0 in an integer or enumeration field.
    if (value.is_bool())
        return type.kind == FieldKind::Bool && type.setInteger(address, value.get_bool());
    // The bound lies just below 2^63, about 9.22e18, so `llrint` cannot overflow. Fractions are
    // rounded rather than refused, in the default mode with ties to even: 2.5 gives 2 and 3.5
    // gives 4.
    if (value.is_double())
        return std::abs(value.get_double()) < 9e18 && type.setInteger(address, std::llrint(value.get_double()));
    return value.is_string() && type.parse(address, value.get_string());
}

template <class V>
bool ReadReal(const V& value, void* address, const ValueType& type) {
    // Text is accepted as well, which is how the infinities and NaN that `Writer` puts in quotes
    // come back.
    if (!value.is_number())
        return value.is_string() && type.parse(address, value.get_string());
    // The field's real width decides the store. Whatever is not a float is written as a double, so
    // a Real type must be one of the two.
    if (*type.id == typeid(float))
        Cast<float>(address) = static_cast<float>(value.template to_number<double>());
    else
        Cast<double>(address) = value.template to_number<double>();
    return true;
}

template <class V>
void ReadValue(const V& value, void* address, const ValueType& type) {
    // Dealt with before the kinds, by the type itself, so none of the cases below meets a null.
    if (value.is_null())
        return type.assign(address, nullptr);
    switch (type.kind) {
    // The read happens while the argument is evaluated; `Expect` only judges its result. The same
    // goes for the next three.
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
    case FieldKind::Json: Cast<JsonValue>(address) = Own(value); return;
    default: break;
    }
    // A vector may be an object of axes or, further down, a text that its type parses. The reader
    // gets no shape here, and an axis left out keeps its old value.
    if (type.kind == FieldKind::Vector && value.is_object()) {
        RecordReader<V> reader(value.get_object());
        for (int axis = 0; axis < AxisCount(type); ++axis)
            reader(AXES[axis], static_cast<float*>(address)[axis]);
        return;
    }
    Expect(value.is_string() && type.parse(address, value.get_string()), value, "well-formed text");
}

/// A list of plain numbers or texts, the commonest kinds, filled in place: its room taken at once, and each element
/// read where it lies.
template <class Array, class T>
void ReadPlainList(const Array& items, std::vector<T>& list, const FieldType& elementType) {
    list.reserve(items.size());
    size_t index = 0;
    for (const auto& item : items) {
        AtStep({}, index++, [&] {
            if constexpr (std::is_same_v<T, std::string>) {
                // The common case skips `Read`. Other items, such as a number in a list of texts,
                // fall through to it for the usual conversions and errors.
                if (item.is_string())
                    return (void)list.emplace_back(item.get_string().data(), item.get_string().size());
            } else if constexpr (std::is_same_v<T, int>) {
                // The range is checked before the cast, which would silently change a larger
                // number.
                if (item.is_int64() && item.get_int64() >= INT_MIN && item.get_int64() <= INT_MAX)
                    return (void)list.push_back(static_cast<int>(item.get_int64()));
            }
            // The element is added first and then filled in place; if the read fails, it remains
            // at the end of the list.
            Read(item, &list.emplace_back(), elementType);
        });
    }
}

/// Whether the elements of a table are shared records. A null among them would be a hole that every later use of the
/// table trips over, so it is left out with a warning and the rest of the table is read; a record held by value is
/// reset by a null instead, and a field of its own is left none.
bool HoldsSharedRecords(const FieldType& element) {
    // Only a nullable record counts. In a list of nullable numbers, a null stays an element.
    return element.kind == FieldKind::Nullable && element.As<NullableType>().element().kind == FieldKind::Record;
}

template <class Place>
void WarnLeftOut(const FieldType& element, const Place& place) {
    Log::Warning("A null {} was left out of its table, at {}", ShortTypeName(*element.As<NullableType>().element().id),
                 place);
}

template <class V>
void ReadList(const V& value, void* address, const ListType& type) {
    // Done before anything is checked, so old elements never mix with new ones, a null gives an
    // empty list, and a value of the wrong kind leaves the list empty too.
    type.clear(address);
    if (value.is_null())
        return;
    Expect(value.is_array(), value, "a list");
    const auto& items = value.get_array();
    // The three plain element types are told by the exact list type, which makes the casts valid;
    // other lists go through the type's own `append`.
    if (*type.id == typeid(std::vector<std::string>))
        return ReadPlainList(items, Cast<std::vector<std::string>>(address), type.element());
    if (*type.id == typeid(std::vector<int>))
        return ReadPlainList(items, Cast<std::vector<int>>(address), type.element());
    if (*type.id == typeid(std::vector<float>))
        return ReadPlainList(items, Cast<std::vector<float>>(address), type.element());
    const bool holdsShared = HoldsSharedRecords(type.element());
    size_t index = 0;
    for (const V& item : items) {
        if (holdsShared && item.is_null())
            WarnLeftOut(type.element(), index);
        else
            AtStep({}, index,
                   [&] { type.append(address, [&](void* element) { Read(item, element, type.element()); }); });
        // Counts the nulls left out as well, so the path shows the position in the JSON: in [a,
        // null, c] a failure in c is at [2].
        ++index;
    }
}

template <class V>
void ReadMap(const V& value, void* address, const MapType& type) {
    type.clear(address);
    if (value.is_null())
        return;
    Expect(value.is_object(), value, "an object");
    const bool holdsShared = HoldsSharedRecords(type.element());
    for (const auto& member : value.get_object()) {
        if (holdsShared && member.value().is_null()) {
            WarnLeftOut(type.element(), std::string_view(member.key()));
            continue;
        }
        AtStep(member.key(), 0, [&] {
            void* const element = type.insert(address, member.key());
            // `insert` gives null for a key that it cannot use. The throw is inside `AtStep`, so
            // the path names that key.
            if (!element)
                throw Mismatch{"not a valid key"};
            Read(member.value(), element, type.element());
        });
    }
}

template <class V>
void ReadRecord(const V& value, void* address, const RecordType& type) {
    if (value.is_null())
        return type.clear(address);
    Expect(value.is_object(), value, "an object");
    // The shape is picked by the object's keys before any field is read, and the reader holds it
    // until the end of this function.
    RecordReader<V> reader(value.get_object(), &ShapeOf(type, value.get_object()));
    type.describe(address, reader);
    // Runs once all fields are in. Its exceptions become a `Mismatch`, so that they too gain the
    // path on the way up. A record reset by a null does not get here.
    try {
        type.afterRead(address);
    } catch (const std::exception& failure) {
        throw Mismatch{failure.what()};
    }
}

template <class V>
void Read(const V& value, void* address, const FieldType& type) {
    switch (type.kind) {
    case FieldKind::List: return ReadList(value, address, type.As<ListType>());
    case FieldKind::Map: return ReadMap(value, address, type.As<MapType>());
    case FieldKind::Record: return ReadRecord(value, address, type.As<RecordType>());
    case FieldKind::Nullable: {
        const auto& nullable = type.As<NullableType>();
        // `emplace` must come first, as it provides the address that the element is read into.
        return value.is_null() ? nullable.clear(address) : Read(value, nullable.emplace(address), nullable.element());
    }
    case FieldKind::Reference:
    case FieldKind::Asset: throw Mismatch{"references and assets have no JSON form"};
    default: return ReadValue(value, address, type.As<ValueType>());
    }
}

// The border where the internal `Mismatch` ends: callers see only a `JsonError`, whose path starts
// at $, the value given here.
template <class V>
void ReadRoot(const V& value, void* address, const FieldType& type) {
    try {
        Read(value, address, type);
    } catch (const Mismatch& mismatch) {
        throw JsonError(fmt::format("At ${}: {}", mismatch.path, mismatch.reason));
    }
}

/// Accepts what `ParseDocument` accepts, with the same values.
void ParseFlat(std::string_view text, flat::Document& document) {
    const std::string_view whole = text;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    json::parse_options options;
    options.max_depth = MAXIMUM_DEPTH;
    // The handler gets the text without its mark, the same range that is parsed, as `Keep`
    // requires.
    json::basic_parser<flat::Builder> parser(options, text, document.arena);
    json::error_code error;
    // The false says that no more text will follow, so an unfinished document is an error rather
    // than a pause.
    const size_t position = parser.write_some(false, text.data(), text.size(), error);
    // `write_some` may stop after the first complete value, so text left over has to be caught
    // here.
    if (error || position < text.size()) {
        // Parses again only for its message, by throwing. The line after it covers the case that
        // this second parse succeeds.
        ParseDocument(whole, {}); // which says why in its words
        throw JsonError(fmt::format("Not JSON at byte {}", position));
    }
    document.root = parser.handler().Root();
}

/// Notes the kind of the top value and the names of the top object's members; everything else the parser checks only.
class Outliner {
public:
    // As the parser of `json::value` allows.
    static constexpr size_t max_object_size = json::object::max_size();
    static constexpr size_t max_array_size = json::array::max_size();
    static constexpr size_t max_key_size = json::string::max_size();
    static constexpr size_t max_string_size = json::string::max_size();

    JsonOutline outline;

    bool on_document_begin(json::error_code&) { return true; }
    bool on_document_end(json::error_code&) { return true; }
    bool on_object_begin(json::error_code&) {
        // The depth must grow for nested objects too; only one that opens at depth 0 is the top
        // value.
        outline.isObject |= depth++ == 0;
        return true;
    }
    bool on_object_end(size_t, json::error_code&) {
        --depth;
        return true;
    }
    bool on_array_begin(json::error_code&) {
        ++depth;
        return true;
    }
    bool on_array_end(size_t, json::error_code&) {
        --depth;
        return true;
    }
    bool on_key_part(json::string_view part, size_t, json::error_code&) {
        if (IsTopKey())
            pending.append(part.data(), part.size());
        return true;
    }
    bool on_key(json::string_view last, size_t, json::error_code&) {
        // In {"a":{"b":1},"c":2} the names a and c arrive at depth 1 and are noted, while b
        // arrives at depth 2 and is not. A repeated name is noted each time.
        if (IsTopKey()) {
            pending.append(last.data(), last.size());
            outline.names.push_back(std::move(pending));
            // A string that was moved from has no promised content, so it is emptied for the next
            // key.
            pending.clear();
        }
        return true;
    }
    bool on_string_part(json::string_view, size_t, json::error_code&) { return true; }
    bool on_string(json::string_view, size_t, json::error_code&) { return true; }
    bool on_number_part(json::string_view, json::error_code&) { return true; }
    bool on_int64(int64_t, json::string_view, json::error_code&) { return true; }
    bool on_uint64(uint64_t, json::string_view, json::error_code&) { return true; }
    bool on_double(double, json::string_view, json::error_code&) { return true; }
    bool on_bool(bool, json::error_code&) { return true; }
    bool on_null(json::error_code&) { return true; }
    bool on_comment_part(json::string_view, json::error_code&) { return true; }
    bool on_comment(json::string_view, json::error_code&) { return true; }

private:
    bool IsTopKey() const { return depth == 1 && outline.isObject; }

    size_t depth = 0;
    std::string pending;
};

/// The last member of this exact name, which is the one that a `json::object` keeps.
const flat::Value* TopMember(const flat::Value& root, std::string_view name) {
    if (!root.is_object())
        return nullptr;
    // Compares case, unlike `FindMember`. The builder has merged repeated keys, so the first hit
    // is the only one.
    for (const flat::Member& member : root.get_object())
        if (member.key() == name)
            return &member.value();
    return nullptr;
}

} // namespace

// Throws a `JsonError` for text that is not JSON. Nothing but the top names is stored, so this
// costs far less memory than a tree.
JsonOutline ReadJsonOutline(std::string_view text) {
    const std::string_view whole = text;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    json::parse_options options;
    options.max_depth = MAXIMUM_DEPTH;
    json::basic_parser<Outliner> parser(options);
    json::error_code error;
    const size_t position = parser.write_some(false, text.data(), text.size(), error);
    if (error || position < text.size()) {
        ParseDocument(whole, {}); // which says why in its words
        throw JsonError(fmt::format("Not JSON at byte {}", position));
    }
    return std::move(parser.handler().outline);
}

namespace {

// Appends JSON to `text` while walking the type descriptions. A record's describe function calls
// back into `Visit`, which writes the name and hands the value to `Write` again.
class Writer final : public Fields {
public:
    void Write(void* address, const FieldType& type) {
        switch (type.kind) {
        case FieldKind::List: return WriteList(address, type.As<ListType>());
        case FieldKind::Map: return WriteMap(address, type.As<MapType>());
        case FieldKind::Record:
            // Must precede `describe`, so that what it prepares in the record is what gets
            // written.
            type.As<RecordType>().beforeWrite(address);
            text += '{';
            type.As<RecordType>().describe(address, *this);
            text += '}';
            return;
        case FieldKind::Nullable:
            // Only a value that is there is written by its element type; none becomes a JSON null,
            // which `Read` clears again.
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
        // No comma after an opening bracket, which is always there before the first element. A
        // string ends in its closing quote, so a brace inside it is not mistaken for one.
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
        // An entry is written as though it were a field with the key for its name, which brings
        // the comma and the escaping of the key with it.
        for (size_t i = 0; i < type.size(address); ++i)
            Visit({type.keyAt(address, i), type.at(address, i), &type.element()});
        text += '}';
    }

    void WriteValue(void* address, const ValueType& type) {
        // An enumeration goes out as its number, which `ReadInteger` takes back.
        const std::string printed =
            type.kind == FieldKind::Enum ? std::to_string(type.getInteger(address)) : type.print(address);
        switch (type.kind) {
        case FieldKind::Real:
            // JSON has no such numbers, so they go out as quoted text.
            if (printed.find('n') != std::string::npos) // inf and nan
                return WriteString(printed);
            // Keeps a whole real number real: 3 becomes 3.0, which parses as a double and not as
            // an integer. 1e20 already shows it by its exponent.
            text += printed.find_first_of(".e") == std::string::npos ? printed + ".0" : printed;
            return;
        case FieldKind::StringEnum:
            // No value is written as null, not as an empty string.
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
        // The remaining kinds go in without quotes, so what they print must already be valid JSON.
        default: text += printed;
        }
    }
};

} // namespace

void detail::ReadJson(std::string_view text, void* address, const FieldType& type) {
    // Must outlive `document`, whose values lie in it. It is gone on return, so whatever the
    // fields keep has to be a copy.
    json::monotonic_resource memory;
    const json::value document = ParseDocument(text, &memory);
    ReadRoot(document, address, type);
}

std::string detail::WriteJson(const void* address, const FieldType& type) {
    Writer writer;
    // The descriptions serve reading and writing alike and take a plain pointer, hence the cast.
    writer.Write(const_cast<void*>(address), type);
    return std::move(writer.text);
}

struct JsonDocument::Parsed {
    flat::Document document;
};

// Texts without escapes remain views of `text`, so the caller must keep it alive and unchanged as
// long as the document is used.
JsonDocument::JsonDocument(std::string_view text) : parsed(std::make_unique<Parsed>()) {
    ParseFlat(text, parsed->document);
}
// Defaulted here, where `Parsed` is complete, because `unique_ptr` needs that to delete it.
JsonDocument::~JsonDocument() = default;
// Leaves the source without a parsed document: it may be destroyed or assigned to, but its other
// methods would follow a null pointer.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

bool JsonDocument::IsObject() const {
    return parsed->document.root.is_object();
}

bool JsonDocument::Has(std::string_view name) const {
    // A member whose value is null counts as present.
    return TopMember(parsed->document.root, name) != nullptr;
}

void JsonDocument::ReadMember(std::string_view name, void* address, const FieldType& type) const {
    // Without the member, the field keeps its value and nothing is thrown. In an error's path, $
    // stands for the member, not for the document.
    if (const flat::Value* const member = TopMember(parsed->document.root, name))
        ReadRoot(*member, address, type);
}

std::string JsonDocument::MemberJson(std::string_view name) const {
    const flat::Value* const member = TopMember(parsed->document.root, name);
    // A missing member and a null one give the same text; use `Has` to tell them apart.
    return member ? Serialize(*member) : "null";
}

JsonValue JsonValue::Parse(std::string_view text) {
    return JsonNode::Parse(text);
}

bool JsonValue::IsNull() const {
    return JsonNode::Of(*this).is_null();
}
bool JsonValue::IsInteger() const {
    // Goes by how the number was written: 1 is an integer, 1.0 is not.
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
    // Starts at the first member, so of several names that differ only in case the first one wins.
    // A value that is no object gives an empty result, which can be indexed again without a check.
    size_t next = 0;
    const json::value* const member = IsObject() ? FindMember(JsonNode::Of(*this).get_object(), name, next) : nullptr;
    return member ? JsonNode::Within(*this, *member) : JsonValue();
}

bool JsonValue::Has(std::string_view name) const {
    // A null member still has a node, so for {"a":null} this is true while `IsNull` on that member
    // is true as well.
    return (*this)[name].node != nullptr;
}

Map<std::string, JsonValue> JsonValue::Members() const {
    Map<std::string, JsonValue> members;
    if (const json::object* object = JsonNode::Of(*this).if_object()) {
        // Each entry shares the ownership of the document, so the map may outlive this
        // `JsonValue`.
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
    // Unlike `ToJson`, gives a string without quotes and an empty text for a null.
    return TextOf(JsonNode::Of(*this));
}

std::string JsonValue::ToJson() const {
    return json::serialize(JsonNode::Of(*this));
}

void JsonValue::Read(void* address, const FieldType& type) const {
    ReadRoot(JsonNode::Of(*this), address, type);
}

bool JsonValue::operator==(const JsonValue& other) const {
    // Compares the contents, not the nodes, so an empty `JsonValue` equals one parsed from null.
    return JsonNode::Of(*this) == JsonNode::Of(other);
}

} // namespace engine
