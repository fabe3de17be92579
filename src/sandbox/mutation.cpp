/*
 * Changes one spot of a text, with each choice drawn from one seeded generator. `Mutate` parses
 * the text, counts its values, draws a position among them and lets `ChangeAt` walk the tree to
 * that position, where `Change` alters the value. Text that is no JSON object or array, and about
 * a tenth of the rest, goes to `MutateBytes` instead. The counting and the walk must visit values
 * in the same way, embedded JSON included, or the drawn position would point at nothing. The order
 * of the draws matters too: one more draw shifts what a given seed yields.
 */
#include "sandbox/mutation.h"

#include "sandbox/util/encoding.h"
#include "sandbox/util/json.h"
#include "sandbox/util/random.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <limits>

namespace sandbox {

namespace {

// A lower bound, not an exact length: doubling stops at the first size that reaches it, so a short
// text ends below twice this.
constexpr std::size_t LONG_TEXT = 100'000;
/// Sequences that no UTF-8 decoder may take: a lone continuation byte, a cut lead byte, an overlong form, a
/// surrogate and a byte that never appears.
constexpr std::string_view BAD_UTF8[] = {"\x80", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xFF"};

/// Where a value sits: the object member or array element that holds it, or nowhere for the whole text.
struct Place {
    // With both pointers null the value has no holder, so it cannot be removed; that is the case
    // for the whole document and for the root of embedded JSON.
    Object* object = nullptr;
    std::string_view key{};
    Array* array = nullptr;
    std::size_t index = 0;
};

/// JSON that a text holds, as the text itself or as Base64 of its gzip form.
struct Embedded {
    Json value;
    bool isPacked = false;
};

// A bare number, text or literal counts as a failure, so that a string such as "7" or "true" stays
// a plain string and is not taken for embedded JSON.
std::optional<Json> ParseQuietly(std::string_view text) {
    boost::system::error_code error;
    Json value = boost::json::parse(text, error);
    if (error || !(value.is_object() || value.is_array())) {
        return std::nullopt;
    }
    return value;
}

// The first character is looked at before parsing, so ordinary strings cost no parse. A string
// that starts like JSON but does not parse is treated as plain text.
std::optional<Embedded> EmbeddedIn(const Json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string_view text = value.get_string();
    const auto start = text.find_first_not_of(" \t\r\n");
    if (start != text.npos && (text[start] == '{' || text[start] == '[')) {
        if (auto parsed = ParseQuietly(text)) {
            return Embedded{std::move(*parsed), false};
        }
    }
    // Base64 of a gzip stream starts with the stream's magic bytes.
    if (text.starts_with("H4sI")) {
        if (const auto unpacked = DecompressText(text)) {
            if (auto parsed = ParseQuietly(*unpacked)) {
                return Embedded{std::move(*parsed), true};
            }
        }
    }
    return std::nullopt;
}

/// How many values there are in `value`, itself and embedded JSON included.
std::size_t CountValues(const Json& value) {
    // `{"a":[1,2]}` counts 4: the object, the array and two numbers. The same JSON held in a
    // string counts 5, since the string is a value of its own.
    std::size_t count = 1;
    if (value.is_object()) {
        for (const auto& member : value.get_object()) {
            count += CountValues(member.value());
        }
    } else if (value.is_array()) {
        for (const Json& element : value.get_array()) {
            count += CountValues(element);
        }
    } else if (const auto embedded = EmbeddedIn(value)) {
        count += CountValues(embedded->value);
    }
    return count;
}

// Doubles go through fmt because Boost.JSON writes them with an exponent, 1.5 as 1.5E0, which
// reads poorly in a description.
std::string NumberText(const Json& value) {
    return value.is_double() ? fmt::format("{}", value.get_double()) : boost::json::serialize(value);
}

// Takes numbers alone: whatever is neither a double nor an int64 is read as a uint64.
double NumberOf(const Json& value) {
    return value.is_double()  ? value.get_double()
           : value.is_int64() ? double(value.get_int64())
                              : double(value.get_uint64());
}

/// Gives the value at `place` one change, and says what it was.
std::string Change(Json& value, const Place& place, Random& random) {
    // The order must match that of the weights below, because the drawn index is cast straight to
    // this enum.
    enum Kind { Retyped, Removed, Huge, Negative, Fractional, Emptied, Lengthened, Stray, BadUtf8 };
    const bool isNumber = value.is_number();
    const bool isEmpty = (value.is_string() && value.get_string().empty()) ||
                         (value.is_array() && value.get_array().empty()) ||
                         (value.is_object() && value.get_object().empty());
    // A weight of 0 marks a change that the value cannot take, and the cases below rely on it
    // instead of checking the type again. A number inside an object has 3, 3, 2, 2 and 2, so being
    // retyped holds 3 parts of 12.
    const std::vector<double> weights = {
        3,
        place.object || place.array ? 3.0 : 0.0,
        isNumber ? 2.0 : 0.0,
        isNumber ? 2.0 : 0.0,
        isNumber ? 2.0 : 0.0,
        (value.is_string() || value.is_array() || value.is_object()) && !isEmpty ? 2.0 : 0.0,
        value.is_string() ? 1.0 : 0.0,
        value.is_array() ? 2.0 : 0.0,
        value.is_string() ? 2.0 : 0.0,
    };
    switch (Kind(random.Weighted(weights).value_or(Retyped))) {
    case Retyped: {
        const std::vector<Json> others = {
            nullptr,
            isNumber ? Json(NumberText(value)) : Json(value.is_bool() ? "true" : "7"),
            value.is_string() ? Json(7) : Json(true),
            value.is_object() ? Json(Array()) : Json(Object()),
            value.is_array() ? Json(Object()) : Json(Array()),
        };
        const auto kind = value.kind();
        // Redraws until the kind differs, as some candidates share the value's own kind. The loop
        // can end because the list holds null, a text and an object or array whatever the value
        // is. The candidates were built beforehand, so a number's text still shows the old number.
        while (value.kind() == kind) {
            value = others[std::size_t(random.Between(0, std::int64_t(others.size()) - 1))];
        }
        return fmt::format("a value given the type {}", boost::json::to_string(value.kind()));
    }
    // Erasing destroys `value` itself, so nothing may read it afterwards, and the callers' loops
    // over the holder must stop at once.
    case Removed:
        if (place.object) {
            place.object->erase(place.key);
        } else {
            place.array->erase(place.array->begin() + std::ptrdiff_t(place.index));
        }
        return "a value removed";
    case Huge: {
        // The limits of 64-bit integers, one past the largest signed 32-bit integer, a double
        // beyond the range of a float, and a fraction above 32 bits.
        const std::vector<Json> huge = {Json(std::numeric_limits<std::int64_t>::max()),
                                        Json(std::numeric_limits<std::uint64_t>::max()), Json(2'147'483'648),
                                        Json(1e300), Json(4'294'967'296.5)};
        value = huge[std::size_t(random.Between(0, std::int64_t(huge.size()) - 1))];
        return fmt::format("a huge number, {}", NumberText(value));
    }
    case Negative:
        // Either plain -1 or the number's own size below zero: 250 gives -250, and 0 gives -1
        // because the size is raised to at least 1.
        value = random.Between(0, 1) ? Json(-1) : Json(-std::max(1.0, std::abs(NumberOf(value))));
        return fmt::format("a negative number, {}", NumberText(value));
    case Fractional: value = NumberOf(value) + 0.5; return fmt::format("a fractional number, {}", NumberText(value));
    case Emptied:
        if (value.is_string()) {
            value = "";
        } else if (value.is_array()) {
            value.get_array().clear();
        } else {
            value.get_object().clear();
        }
        return "a value emptied";
    case Lengthened: {
        std::string text(value.get_string());
        // An empty text cannot grow by doubling, so it starts at full length. "abc" doubles 16
        // times, to 196608 bytes.
        text = text.empty() ? std::string(LONG_TEXT, 'x') : text;
        while (text.size() < LONG_TEXT) {
            text += text;
        }
        value = text;
        return fmt::format("a text of {} bytes", text.size());
    }
    case Stray: {
        const std::vector<Json> strays = {nullptr, Json(0), Json("stray"), Json(Array()), Json(Object()), Json(true)};
        Array& array = value.get_array();
        // The upper bound is the size itself, so the stray may also land after the last element.
        const auto at = std::size_t(random.Between(0, std::int64_t(array.size())));
        array.insert(array.begin() + std::ptrdiff_t(at),
                     strays[std::size_t(random.Between(0, std::int64_t(strays.size()) - 1))]);
        return fmt::format("a stray element at {}", at);
    }
    case BadUtf8: {
        std::string text(value.get_string());
        const auto bad = BAD_UTF8[std::size_t(random.Between(0, std::int64_t(std::size(BAD_UTF8)) - 1))];
        // The position counts bytes, so the insertion may also split a multi-byte character.
        text.insert(std::size_t(random.Between(0, std::int64_t(text.size()))), bad);
        value = text;
        return "a text that is not UTF-8";
    }
    }
    return "";
}

// Escapes a key as a JSON Pointer segment: "a/b~c" becomes "a~1b~0c". Going character by character
// keeps the "~" of an escape from being escaped again.
std::string Escaped(std::string_view key) {
    std::string escaped;
    for (const char c : key) {
        escaped += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    }
    return escaped;
}

/// Changes the value that is `target` values into `value`, counting as `CountValues` does, and says what and where.
std::optional<std::string> ChangeAt(Json& value, const Place& place, std::size_t& target, const std::string& pointer,
                                    Random& random) {
    // `target` is shared by the whole walk and drops by one for each value passed, parents before
    // children. In `{"a":[1,2],"b":3}` a target of 3 passes the object, the array and the 1, and
    // lands on the 2 at /a/1.
    if (target == 0) {
        return fmt::format("{} at {}", Change(value, place, random), pointer.empty() ? "the top" : pointer);
    }
    --target;
    if (value.is_object()) {
        Object& object = value.get_object();
        for (auto& member : object) {
            const std::string key(member.key());
            auto change =
                ChangeAt(member.value(), {.object = &object, .key = key}, target, pointer + "/" + Escaped(key), random);
            // Leaves the loop as soon as a change is made, since a removal has invalidated the
            // iterator.
            if (change) {
                return change;
            }
        }
    } else if (value.is_array()) {
        Array& array = value.get_array();
        for (std::size_t index = 0; index < array.size(); ++index) {
            auto change = ChangeAt(array[index], {.array = &array, .index = index}, target,
                                   fmt::format("{}/{}", pointer, index), random);
            if (change) {
                return change;
            }
        }
    } else if (auto embedded = EmbeddedIn(value)) {
        // Skips the embedded JSON as a block when the target lies beyond it: with 4 values inside,
        // a target of 6 goes on as 2. The string then keeps its exact bytes, where serializing it
        // again could alter spacing or number forms and so make a second change.
        const std::size_t inside = CountValues(embedded->value);
        if (target >= inside) {
            target -= inside;
            return std::nullopt;
        }
        auto change =
            ChangeAt(embedded->value, {}, target, pointer + (embedded->isPacked ? "(packed)" : "(text)"), random);
        const std::string text = boost::json::serialize(embedded->value);
        // Writes the changed JSON back in the form it came in, so that a reader still unpacks it
        // before meeting the change.
        value = embedded->isPacked ? CompressToText(text) : text;
        return change;
    }
    return std::nullopt;
}

// An empty text has no byte to cut or change, so insertion is the one choice left to it.
Mutation MutateBytes(std::string_view text, Random& random) {
    std::string bytes(text);
    const std::vector<double> weights = {bytes.empty() ? 0.0 : 2.0, bytes.empty() ? 0.0 : 1.0, 1};
    switch (random.Weighted(weights).value_or(0)) {
    case 0: {
        // The cut falls before an existing byte, so at least one byte is lost and the result may
        // be empty.
        const auto at = std::size_t(random.Between(0, std::int64_t(bytes.size()) - 1));
        bytes.resize(at);
        return {bytes, fmt::format("cut short at byte {}", at)};
    }
    case 1: {
        const auto at = std::size_t(random.Between(0, std::int64_t(bytes.size()) - 1));
        // The mask is never 0, so the byte is sure to differ afterwards.
        bytes[at] = char(bytes[at] ^ char(random.Between(1, 255)));
        return {bytes, fmt::format("byte {} changed", at)};
    }
    default: {
        const auto at = std::size_t(random.Between(0, std::int64_t(bytes.size())));
        bytes.insert(at, BAD_UTF8[std::size_t(random.Between(0, std::int64_t(std::size(BAD_UTF8)) - 1))]);
        return {bytes, fmt::format("bytes that are not UTF-8 at {}", at)};
    }
    }
}

} // namespace

Mutation Mutate(std::string_view text, std::uint64_t seed) {
    Random random(seed);
    auto document = ParseQuietly(text);
    // Text that does not parse skips the second draw, as the condition stops at its first half.
    if (!document || random.Between(0, 9) == 0) {
        return MutateBytes(text, random);
    }
    // Positions run from 0, the document itself, to the count less one, so the walk is sure to
    // reach the one drawn.
    std::size_t target = std::size_t(random.Between(0, std::int64_t(CountValues(*document)) - 1));
    std::string change = ChangeAt(*document, {}, target, "", random).value_or("");
    return {boost::json::serialize(*document), std::move(change)};
}

} // namespace sandbox
