/*
 * Reads and changes JSON through handles that tolerate missing values. A `View` points at a value
 * or at nothing, which reads as null; a `Node` holds a root and a path that is walked anew at each
 * use. The functions of `Readable` work on what the handle's `operator*` gives and answer an
 * unsuitable value with a fallback or an empty result. Writes go through `Node::Slot`, which
 * creates the object members on the path, so a node may name a member before it exists.
 */
#include "sandbox/util/json.h"

#include "sandbox/util/encoding.h"
#include "sandbox/util/time.h"

#include <algorithm>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <cmath>
#include <cstdlib>

namespace sandbox {

namespace {

// Limits the number to the 32-bit range, although the result is wider, and drops the fraction: 3e9
// gives 2147483647. The number must not be NaN, for which the conversion is undefined.
std::int64_t Saturate(double number) {
    return std::int64_t(std::clamp<double>(number, INT32_MIN, INT32_MAX));
}

// A value of another kind is replaced by an empty object, and what it held is lost.
Object& AsObject(Json& value) {
    return value.is_object() ? value.get_object() : value.emplace_object();
}

Array& AsArray(Json& value) {
    return value.is_array() ? value.get_array() : value.emplace_array();
}

} // namespace

// Throws when the text does not parse.
Json ParseJson(std::string_view text) {
    boost::json::parse_options options;
    options.allow_comments = true;
    options.allow_trailing_commas = true;
    return boost::json::parse(text, {}, options);
}

std::string ToText(const Json& value) {
    return boost::json::serialize(value);
}

// Objects merge member by member, null removes a member, and anything else, arrays included,
// replaces the target whole. {"a":1,"b":2} patched with {"a":null,"c":{"d":3}} becomes
// {"b":2,"c":{"d":3}}.
void MergePatch(Json& target, const Json& patch) {
    if (!patch.is_object()) {
        target = patch;
        return;
    }
    Object& members = AsObject(target);
    for (const auto& [key, value] : patch.get_object()) {
        if (value.is_null()) {
            // The stable form keeps the order of the remaining members, which a plain erase may
            // change.
            members.stable_erase(key);
        } else {
            // Recursing for a new member too keeps nulls inside the patch from being stored.
            MergePatch(members[key], value);
        }
    }
}

std::string Readable::Text(std::string_view fallback) const {
    const Json& value = **this;
    if (value.is_string()) {
        return std::string(value.get_string().subview());
    }
    // An integer reads as its digits, so an id matches whether it is stored as 5 or "5". A
    // fraction or a boolean gives the fallback.
    return value.is_int64() || value.is_uint64() ? ToText(value) : std::string(fallback);
}

std::int64_t Readable::Int(std::int64_t fallback) const {
    return Saturate(Number(double(fallback)));
}

double Readable::Number(double fallback) const {
    const Json& value = **this;
    double number = fallback;
    if (value.is_number()) {
        number = value.to_number<double>();
    } else if (value.is_string() && !value.get_string().empty()) {
        char* end = nullptr;
        const double parsed = std::strtod(value.get_string().c_str(), &end);
        // The whole string has to be a number, so "12px" gives the fallback. An empty string is
        // kept out above, since `strtod` would leave `end` at its terminator and it would pass as
        // 0.
        number = *end == '\0' ? parsed : fallback;
    }
    // `strtod` also accepts "inf" and "nan", and turns "1e999" into infinity.
    return std::isfinite(number) ? number : fallback;
}

// Only a JSON true counts; 1 and "true" do not.
bool Readable::Flag() const {
    return (**this).is_bool() && (**this).get_bool();
}

std::optional<Time> Readable::Date() const {
    return ParseTime(Text());
}

// An object gives the values of its members, and a value that is no container gives none. The
// views point into the document, so changing it can leave them dangling.
std::vector<View> Readable::Items() const {
    std::vector<View> items;
    if (const auto* array = (**this).if_array()) {
        items.assign(array->begin(), array->end());
    } else if (const auto* object = (**this).if_object()) {
        for (const auto& member : *object) {
            items.emplace_back(member.value());
        }
    }
    return items;
}

std::vector<std::pair<std::string, View>> Readable::Members() const {
    std::vector<std::pair<std::string, View>> members;
    if (const auto* object = (**this).if_object()) {
        for (const auto& member : *object) {
            members.emplace_back(member.key(), member.value());
        }
    }
    return members;
}

std::vector<std::string> Readable::Keys() const {
    std::vector<std::string> keys;
    for (auto& [key, value] : Members()) {
        keys.push_back(std::move(key));
    }
    return keys;
}

std::vector<std::string> Readable::Texts() const {
    std::vector<std::string> texts;
    for (const View& item : Items()) {
        texts.push_back(item.Text());
    }
    return texts;
}

std::size_t Readable::Size() const {
    const Json& value = **this;
    return value.is_array() ? value.get_array().size() : value.is_object() ? value.get_object().size() : 0;
}

View Readable::At(std::size_t index) const {
    const Json& value = **this;
    // `Size` is 0 for anything but an array or an object, so the line below meets only those two.
    if (index >= Size()) {
        return {};
    }
    return value.is_array() ? View(value.get_array()[index]) : View(value.get_object().begin()[index].value());
}

bool Readable::Contains(std::string_view text) const {
    // For an object this searches the values and not the keys.
    return std::ranges::any_of(Items(), [&](const View& item) { return item.Text() == text; });
}

std::vector<View> Readable::Where(std::string_view field, std::string_view text) const {
    auto items = Items();
    std::erase_if(items, [&](const View& item) { return item[field].Text() != text; });
    return items;
}

View Readable::First(std::string_view field, std::string_view text) const {
    const auto items = Where(field, text);
    return items.empty() ? View() : items.front();
}

const Json& View::operator*() const {
    static const Json NOTHING;
    return value ? *value : NOTHING;
}

// Looking into a missing member or a value that is no object gives nothing again, so lookups can
// be chained without checks.
View View::operator[](std::string_view key) const {
    const auto* object = (**this).if_object();
    const Json* member = object ? object->if_contains(key) : nullptr;
    return member ? View(*member) : View();
}

const Json& Node::operator*() const {
    // Walks with views, so that reading creates nothing.
    View view(*root);
    for (const Step& step : path) {
        const auto* key = std::get_if<std::string>(&step);
        view = key ? view[*key] : view.At(std::get<std::size_t>(step));
    }
    return *view;
}

// The path is copied and this node stays as it was. A position in it is not tied to the element:
// once an earlier element is removed, the same node means the next one.
Node Node::Then(Step step) const {
    Node next = *this;
    next.path.push_back(std::move(step));
    return next;
}

Json& Node::Slot() const {
    Json* value = root;
    for (const Step& step : path) {
        const auto* key = std::get_if<std::string>(&step);
        // A key creates its member, and replaces a value on the way that is no object. A position
        // creates nothing: `at` throws when the array is too short.
        value = key ? &AsObject(*value)[*key] : &value->as_array().at(std::get<std::size_t>(step));
    }
    return *value;
}

Node Node::operator[](std::string_view key) const {
    return Then(std::string(key));
}

std::vector<Node> Node::Elements() const {
    std::vector<Node> elements;
    // An object gives no elements, because `Slot` follows positions through arrays only.
    for (std::size_t index = 0, count = (**this).is_array() ? Size() : 0; index < count; ++index) {
        elements.push_back(Then(index));
    }
    return elements;
}

std::optional<Node> Node::FindElement(std::string_view field, std::string_view text) const {
    const View array(*this);
    for (std::size_t index = 0; index < array.Size(); ++index) {
        if (array.At(index)[field].Text() == text) {
            return Then(index);
        }
    }
    return std::nullopt;
}

// `value` is a copy of its own, complete before `Slot` changes anything, so it may come from the
// same document.
void Node::Set(Json value) const {
    Slot() = std::move(value);
}

void Node::Set(Time time) const {
    Set(FormatTime(time));
}

// Replaces whole members without merging into them, and stores a null instead of removing the
// member, unlike `MergePatch`.
void Node::Update(const Object& members) const {
    Object& object = AsObject(Slot());
    for (const auto& [key, value] : members) {
        object[key] = value;
    }
}

void Node::Add(std::int64_t amount) const {
    // Adding as doubles cannot overflow before the limit is applied: 2147483600 plus 100 gives
    // 2147483647.
    Set(Saturate(double(Int()) + double(amount)));
}

void Node::Append(Json value) const {
    AsArray(Slot()).push_back(std::move(value));
}

void Node::AddOnce(std::string_view text) const {
    if (!Contains(text)) {
        Append(Json(text));
    }
}

void Node::Erase(std::string_view key) const {
    // Looks before it calls `Slot`, which would create the path just to erase from it.
    if ((**this).is_object()) {
        Slot().get_object().stable_erase(key);
    }
}

void Node::RemoveIf(const std::function<bool(View)>& isUnwanted) const {
    Array kept;
    for (const View& item : Items()) {
        if (!isUnwanted(item)) {
            kept.push_back(*item);
        }
    }
    // The document changes only here, after the last view into it has been used. A value that was
    // missing becomes an empty array.
    Set(std::move(kept));
}

void Node::KeepLast(std::size_t count) const {
    if (Size() > count) {
        Array& array = AsArray(Slot());
        // Drops from the front: with five elements and a count of 3, the first two go.
        array.erase(array.begin(), array.end() - count);
    }
}

} // namespace sandbox
