#pragma once

#include "engine/core/fields.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A large document parsed once so that its top object's members are read into fields, as `JsonValue::Read` reads
/// them. It is quicker to build than a `JsonValue`, and it refers to the text, which must outlive it.
///
///     const JsonDocument document(text);
///     if (document.IsObject() && document.Has("rewards"))
///         document.ReadMember("rewards", &rewards, FieldTypeOf<Rewards>());
class JsonDocument {
public:
    /// Throws `JsonError` as `JsonValue::Parse` does.
    explicit JsonDocument(std::string_view text);
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    bool IsObject() const;
    /// Whether the top object has a member of exactly this name.
    bool Has(std::string_view name) const;
    /// Reads that member into `address` as `JsonValue::Read` would, or nothing when there is none. Throws `JsonError`.
    void ReadMember(std::string_view name, void* address, const FieldType& type) const;
    /// That member as compact JSON, "null" when there is none.
    std::string MemberJson(std::string_view name) const;

private:
    struct Parsed;

    std::unique_ptr<Parsed> parsed;
};

/// Whether a text is an object, and the names of its top object's members (each as often as it is written), found
/// without building the document.
struct JsonOutline {
    bool isObject = false;
    std::vector<std::string> names;
};
/// Throws `JsonError` as `JsonValue::Parse` does, for the same texts.
JsonOutline ReadJsonOutline(std::string_view text);

} // namespace engine
