#pragma once

#include "sandbox/sandbox.h"

#include <boost/json/value.hpp>
#include <functional>
#include <variant>

namespace sandbox {

using Json = boost::json::value;
using Object = boost::json::object;
using Array = boost::json::array;

/// Takes comments and trailing commas. Throws on anything else that is not JSON.
Json ParseJson(std::string_view text);
std::string ToText(const Json& value);
/// Objects merge, null removes a member, anything else replaces.
void MergePatch(Json& target, const Json& patch);

class View;

/// Forgiving reads of a JSON value: what is missing or of another type reads as empty or as the fallback.
class Readable {
public:
    /// Null when there is no such value.
    virtual const Json& operator*() const = 0;
    explicit operator bool() const { return !(**this).is_null(); }

    /// Integers read as their digits.
    std::string Text(std::string_view fallback = "") const;
    /// Digits in a text read as their number. The result stays within 32 bits, so products of two cannot overflow.
    std::int64_t Int(std::int64_t fallback = 0) const;
    double Number(double fallback = 0) const;
    bool Flag() const;
    std::optional<Time> Date() const;

    /// The elements of an array or the values of an object.
    std::vector<View> Items() const;
    std::vector<std::pair<std::string, View>> Members() const;
    std::vector<std::string> Keys() const;
    std::vector<std::string> Texts() const;
    std::size_t Size() const;
    View At(std::size_t index) const;
    /// Whether an array holds this text, or this integer.
    bool Contains(std::string_view text) const;
    /// The items whose `field` reads as `text`, and the first of them.
    std::vector<View> Where(std::string_view field, std::string_view text) const;
    View First(std::string_view field, std::string_view text) const;

protected:
    ~Readable() = default;
};

/// Looks at a value that somebody else owns. It is good until that value's document changes.
class View final : public Readable {
public:
    View() = default;
    View(const Json& value) : value(&value) {}
    View(const Readable& other) : value(&*other) {}

    const Json& operator*() const override;
    View operator[](std::string_view key) const;

private:
    const Json* value = nullptr;
};

/// A place in a document that can be changed. It is a path, so it stays good however the document grows, and
/// writing to it creates the objects on the way.
///
///     player["Wallet"]["SoftCurrency"].Add(100);
///     player["Tutorials"].AddOnce(id);
class Node final : public Readable {
public:
    Node(Json& root) : root(&root) {}

    const Json& operator*() const override;
    Node operator[](std::string_view key) const;
    /// The elements of an array. Removing from the array shifts what they refer to.
    std::vector<Node> Elements() const;
    std::optional<Node> FindElement(std::string_view field, std::string_view text) const;

    void Set(Json value) const;
    template <std::same_as<std::string> String>
    void Set(const String& text) const {
        Set(Json(text));
    }
    void Set(Time time) const;
    /// Sets several members of an object.
    void Update(const Object& members) const;
    /// Saturates at 32 bits, which is what the client reads.
    void Add(std::int64_t amount) const;
    void Append(Json value) const;
    void AddOnce(std::string_view text) const;
    void Erase(std::string_view key) const;
    /// Removes the elements of an array that `isUnwanted` picks.
    void RemoveIf(const std::function<bool(View)>& isUnwanted) const;
    /// Drops the oldest elements of an array.
    void KeepLast(std::size_t count) const;

private:
    using Step = std::variant<std::string, std::size_t>;

    Node Then(Step step) const;
    Json& Slot() const;

    Json* root;
    std::vector<Step> path;
};

} // namespace sandbox
