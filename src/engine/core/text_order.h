#pragma once

#include <string_view>

namespace engine {

/// The order in which a reader looks names up: letters compare regardless of case and of the accents of Latin-1, an
/// unaccented letter comes before an accented one and lower case before upper case only where that is the whole
/// difference ("amy" < "Amy" < "Émile" < "eve" < "Zed"). Answers below, at or above zero.
int CompareForReading(std::string_view a, std::string_view b);

} // namespace engine
