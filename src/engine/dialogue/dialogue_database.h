#pragma once

#include "engine/scene/asset.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// What a field's text stands for. Reference fields hold the id of an actor, item or location as a decimal number.
enum class DialogueFieldType { Text, Number, Boolean, Actor, Item, Location };

struct DialogueField {
    std::string title;
    std::string value;
    DialogueFieldType type = DialogueFieldType::Text;
};

/// The ordered fields of a record; the first of a title counts.
struct DialogueFields {
    [[nodiscard]] const DialogueField* Find(std::string_view title) const;
    /// Empty when the field is absent.
    std::string Text(std::string_view title) const;

    std::vector<DialogueField> fields;
};

/// An actor, item or location of a database.
struct DialogueRecord : DialogueFields {
    int id = 0;
    std::string name;
};

/// One line of a conversation: who speaks it, its own text and its fields.
struct DialogueEntry : DialogueFields {
    /// The line's place in its conversation, from 1, unless the line names another.
    int id = 0;
    /// The speaking actor's id; 0 for none.
    int actorID = 0;
    std::string text;
};

/// A scripted conversation, played from its first line to its last.
struct DialogueConversation : DialogueFields {
    int id = 0;
    std::string title;
    std::vector<DialogueEntry> entries;
};

/// Actors, items, locations and conversations, loaded by address. See docs/dialogue.md.
///
///     <DialogueDatabase address="Story/Chapter01">
///       <actor id="1" name="Player"><field title="IsPlayer" type="bool" value="true"/></actor>
///       <conversation id="1" title="intro"><line actor="1" text="Hello."/></conversation>
///     </DialogueDatabase>
class DialogueDatabase : public Asset {
public:
    void ReadXml(const XmlNode& node) override;

    /// The name it is known by in the master database; its address unless the file gives another.
    const std::string& Name() const { return name; }
    const std::vector<DialogueRecord>& Actors() const { return actors; }
    const std::vector<DialogueConversation>& Conversations() const { return conversations; }

    [[nodiscard]] const DialogueRecord* FindActor(int id) const;
    [[nodiscard]] const DialogueRecord* FindItem(int id) const;
    [[nodiscard]] const DialogueRecord* FindLocation(int id) const;
    [[nodiscard]] const DialogueRecord* FindActorByName(std::string_view actorName) const;
    [[nodiscard]] const DialogueRecord* FindItemByName(std::string_view itemName) const;
    [[nodiscard]] const DialogueRecord* FindLocationByName(std::string_view locationName) const;
    [[nodiscard]] const DialogueConversation* FindConversation(std::string_view title) const;

private:
    std::string name;
    std::vector<DialogueRecord> actors;
    std::vector<DialogueRecord> items;
    std::vector<DialogueRecord> locations;
    std::vector<DialogueConversation> conversations;
};

/// The entries of a table variable by key, in the order they were set.
using DialogueTable = std::vector<std::pair<std::string, std::string>>;

/// A script variable or a field read by name. Reads never fail: a missing value is empty text, 0 or false. A table
/// variable reads as empty text, and a text one as an empty table.
class DialogueValue {
public:
    DialogueValue() = default;
    explicit DialogueValue(std::optional<std::string> text) : text(std::move(text)) {}
    explicit DialogueValue(DialogueTable table) : table(std::move(table)) {}

    bool HasValue() const { return text.has_value() || table.has_value(); }
    bool IsTable() const { return table.has_value(); }
    const std::string& AsString() const;
    int AsInt() const;
    float AsFloat() const;
    /// "true" in any case, or a non-zero number.
    bool AsBool() const;
    const DialogueTable& AsTable() const;
    /// One entry of a table; a missing key, like a text variable, gives no value.
    DialogueValue Get(std::string_view key) const;

private:
    std::optional<std::string> text;
    std::optional<DialogueTable> table;
};

} // namespace engine
