#include "engine/animation/private/asset_reading.h"

#include "engine/core/text.h"

#include <fmt/format.h>

namespace engine {

std::string OriginOf(const XmlNode& node) {
    return fmt::format("{}:{}", node.place.file ? *node.place.file : "", node.place.line);
}

std::vector<std::string> SplitWords(std::string_view text) {
    return SplitNonEmpty(text, " \t\r\n");
}

} // namespace engine
