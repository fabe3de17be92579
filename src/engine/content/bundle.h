#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

/// One file of a bundle. Both views point into the bundle's bytes.
struct BundleEntry {
    std::string_view path;
    std::string_view bytes;
};

/// Reads files laid one after another as "relative/path\nSIZE\nBYTES". Nothing comes of a bundle that is cut short or
/// names a path outside itself.
[[nodiscard]] std::optional<std::vector<BundleEntry>> TryReadBundle(std::string_view bundle);

} // namespace engine
