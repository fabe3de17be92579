/*
 * Turns a dialogue XML tree into records and conversations, and answers lookups over them by id,
 * name or title. Reading goes from the top down: the database hands each child element to the
 * reader for its kind, and the readers share one routine for field children. An element that no
 * reader expects ends in Fail instead of being passed over. Lookups return pointers into the
 * stored vectors, so these hold only while the vectors stay unchanged. The script value at the end
 * converts its text anew on each read and falls back to empty, 0 or false.
 */
#include "engine/dialogue/dialogue_database.h"

#include "engine/core/text.h"
#include "engine/scene/xml.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

constexpr std::pair<std::string_view, DialogueFieldType> FIELD_TYPES[] = {
    {"text", DialogueFieldType::Text},    {"number", DialogueFieldType::Number},
    {"bool", DialogueFieldType::Boolean}, {"actor", DialogueFieldType::Actor},
    {"item", DialogueFieldType::Item},    {"location", DialogueFieldType::Location}};

DialogueFieldType ReadFieldType(const XmlNode& node) {
    // A field that names no type is text. Names are compared exactly, so "Number" with a capital
    // is refused.
    const std::string type = node.Get("type", std::string("text"));
    for (const auto& [name, value] : FIELD_TYPES) {
        if (name == type)
            return value;
    }
    // No return follows, so this relies on Fail not coming back.
    node.Fail(fmt::format("Unknown field type \"{}\"", type));
}

// A record's fields are <field> children; any other child is the caller's.
void ReadFields(const XmlNode& node, DialogueFields& into) {
    for (const XmlNode& child : node.children) {
        if (child.name != "field")
            continue;
        child.AllowOnly({"title", "type", "value"});
        into.fields.push_back({child.Require("title"), child.Get("value"), ReadFieldType(child)});
    }
}

void RequireOnlyFields(const XmlNode& node) {
    for (const XmlNode& child : node.children) {
        if (child.name != "field")
            child.Fail(fmt::format("Expected <field>, not <{}>", child.name));
    }
}

DialogueRecord ReadRecord(const XmlNode& node) {
    node.AllowOnly({"id", "name"});
    // ReadFields silently passes over children that are not fields, so without this check a
    // misspelled element would just vanish from the record.
    RequireOnlyFields(node);
    DialogueRecord record;
    record.id = node.Require<int>("id");
    record.name = node.Require("name");
    ReadFields(node, record);
    return record;
}

// A line is numbered by its place in the conversation unless it names its own id, which scripts can wait for.
DialogueEntry ReadEntry(const XmlNode& node, int position) {
    node.AllowOnly({"id", "actor", "text"});
    RequireOnlyFields(node);
    DialogueEntry entry;
    // An explicit id does not shift the lines after it: three lines of which only the second names
    // an id, 10, are numbered 1, 10 and 3.
    entry.id = node.Get<int>("id", position);
    entry.actorID = node.Get<int>("actor");
    entry.text = node.Get("text");
    ReadFields(node, entry);
    return entry;
}

DialogueConversation ReadConversation(const XmlNode& node) {
    node.AllowOnly({"id", "title"});
    DialogueConversation conversation;
    conversation.id = node.Require<int>("id");
    conversation.title = node.Require("title");
    ReadFields(node, conversation);
    for (const XmlNode& child : node.children) {
        if (child.name == "line") {
            // The size is taken before the new line is added and counts lines only, so fields
            // placed between lines do not disturb the numbering.
            conversation.entries.push_back(ReadEntry(child, static_cast<int>(conversation.entries.size()) + 1));
        } else if (child.name != "field") {
            child.Fail(fmt::format("Expected <field> or <line>, not <{}>", child.name));
        }
    }
    return conversation;
}

// Scans from the front, so the first of several equal keys wins. The result points into the given
// vector, and is null when nothing matches.
template <class T>
const T* FindBy(const std::vector<T>& records, auto T::* member, const auto& key) {
    const auto found = std::ranges::find(records, key, member);
    return found == records.end() ? nullptr : &*found;
}

} // namespace

const DialogueField* DialogueFields::Find(std::string_view title) const {
    const auto found = std::ranges::find(fields, title, &DialogueField::title);
    return found == fields.end() ? nullptr : &*found;
}

std::string DialogueFields::Text(std::string_view title) const {
    const DialogueField* field = Find(title);
    return field ? field->value : std::string();
}

void DialogueDatabase::ReadXml(const XmlNode& node) {
    node.AllowOnly({"name"});
    name = node.Get("name", Address());
    for (const XmlNode& child : node.children) {
        if (child.name == "actor") {
            actors.push_back(ReadRecord(child));
        } else if (child.name == "item") {
            items.push_back(ReadRecord(child));
        } else if (child.name == "location") {
            locations.push_back(ReadRecord(child));
        } else if (child.name == "conversation") {
            conversations.push_back(ReadConversation(child));
        } else {
            child.Fail(fmt::format("Unknown element <{}> in a dialogue database", child.name));
        }
    }
}

const DialogueRecord* DialogueDatabase::FindActor(int id) const {
    return FindBy(actors, &DialogueRecord::id, id);
}
const DialogueRecord* DialogueDatabase::FindItem(int id) const {
    return FindBy(items, &DialogueRecord::id, id);
}
const DialogueRecord* DialogueDatabase::FindLocation(int id) const {
    return FindBy(locations, &DialogueRecord::id, id);
}
const DialogueRecord* DialogueDatabase::FindActorByName(std::string_view actorName) const {
    return FindBy(actors, &DialogueRecord::name, actorName);
}
const DialogueRecord* DialogueDatabase::FindItemByName(std::string_view itemName) const {
    return FindBy(items, &DialogueRecord::name, itemName);
}
const DialogueRecord* DialogueDatabase::FindLocationByName(std::string_view locationName) const {
    return FindBy(locations, &DialogueRecord::name, locationName);
}
const DialogueConversation* DialogueDatabase::FindConversation(std::string_view title) const {
    return FindBy(conversations, &DialogueConversation::title, title);
}

REGISTER_ASSET(DialogueDatabase);

const std::string& DialogueValue::AsString() const {
    static const std::string EMPTY;
    return text ? *text : EMPTY;
}

// Whole numbers are tried first because a float cannot hold every int: 16777217 read as a float
// would come back as 16777216. Other numbers lose their fraction toward zero, so "-2.9" gives -2,
// and text that is no number gives 0.
int DialogueValue::AsInt() const {
    if (!text)
        return 0;
    if (const std::optional<int> value = TryParseInt(*text))
        return *value;
    const std::optional<float> value = TryParseFloat(*text);
    return value && std::isfinite(*value) ? static_cast<int>(*value) : 0;
}

float DialogueValue::AsFloat() const {
    return text ? TryParseFloat(*text).value_or(0.0f) : 0.0f;
}

// The number is compared before any rounding, so "0.5" is true here although AsInt makes it 0.
bool DialogueValue::AsBool() const {
    if (!text)
        return false;
    if (const std::optional<bool> value = TryParseBool(*text))
        return *value;
    return AsFloat() != 0;
}

const DialogueTable& DialogueValue::AsTable() const {
    static const DialogueTable EMPTY;
    return table ? *table : EMPTY;
}

// The result owns a copy of the entry's text and outlives the table. An entry with empty text
// still has a value, which tells it apart from a missing key.
DialogueValue DialogueValue::Get(std::string_view key) const {
    for (const auto& [entryKey, value] : AsTable()) {
        if (entryKey == key)
            return DialogueValue(value);
    }
    return DialogueValue();
}

} // namespace engine
