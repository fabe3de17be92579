#pragma once

#include <string>
#include <string_view>

namespace engine {

/// What a reader sees of a page: no tags, head, scripts or styles; paragraphs apart; common entities decoded.
std::string HtmlToText(std::string_view html);

} // namespace engine
