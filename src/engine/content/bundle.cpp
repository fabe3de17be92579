/*
 * Splits a bundle into path and byte views without copying, so the caller must keep the bundle's
 * bytes alive while it uses the entries. An empty bundle gives an empty list, not a failure.
 */
#include "engine/content/bundle.h"

#include "engine/os/files.h"

#include <charconv>

namespace engine {
namespace {

/// Empty when no whole line is left.
std::string_view TakeLine(std::string_view& text) {
    const size_t end = text.find('\n');
    if (end == text.npos)
        return {};
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return line;
}

} // namespace

std::optional<std::vector<BundleEntry>> TryReadBundle(std::string_view bundle) {
    std::vector<BundleEntry> entries;
    while (!bundle.empty()) {
        const std::string_view path = TakeLine(bundle);
        const std::string_view sizeText = TakeLine(bundle);
        size_t size = 0;
        const auto [end, error] = std::from_chars(sizeText.begin(), sizeText.end(), size);
        // `from_chars` must consume the whole size line: "12x" stops early and an empty line is an
        // error. The bound on `size` must hold before `remove_prefix`, which may not go past the
        // end.
        if (!IsContainedPath(path) || error != std::errc() || end != sizeText.end() || size > bundle.size())
            return std::nullopt;
        entries.push_back({path, bundle.substr(0, size)});
        bundle.remove_prefix(size);
    }
    return entries;
}

} // namespace engine
