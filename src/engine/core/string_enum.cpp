/*
 * Builds the tables behind a string enumeration once, in the constructor, then answers from them
 * by position or by text.
 */
#include "engine/core/string_enum.h"

#include "engine/core/containers.h"

#include <stdexcept>

namespace engine::detail {

struct StringEnumTexts::Data {
    std::string_view typeName;
    std::vector<std::string> texts{""}; // the empty value's comes first
    Map<std::string, int> positions;
};

StringEnumTexts::StringEnumTexts(std::string_view typeName, const std::string_view* firstText, size_t stride,
                                 int count) {
    auto* const built = new Data{typeName}; // lives as long as the process
    for (int position = 0; position < count; ++position) {
        // Steps by `stride` bytes, since each text sits inside a larger row whose type is not
        // known here.
        const auto text =
            *reinterpret_cast<const std::string_view*>(reinterpret_cast<const char*>(firstText) + position * stride);
        built->texts.emplace_back(text);
        // A member with an empty text is left out, so Find gives -1 for it.
        if (!text.empty())
            built->positions[text] = position;
    }
    data = built;
}

const std::string& StringEnumTexts::At(int position) const {
    // Position -1 reads slot 0, the empty text; member 0 is in slot 1.
    return data->texts[position + 1];
}

int StringEnumTexts::Find(std::string_view text) const {
    return data->positions.GetOr(text, -1);
}

std::string StringEnumTexts::Qualified(int position) const {
    return position < 0 ? std::string() : fmt::format("{}.{}", data->typeName, At(position));
}

void ThrowEmptyEnum(std::string_view typeName) {
    throw std::logic_error(fmt::format("Empty {}", typeName));
}

} // namespace engine::detail
