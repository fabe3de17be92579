#pragma once

#include "engine/core/text.h"

namespace pellinor {

/// Builds backend addresses.
class UriHelper {
public:
    /// Joins the parts with slashes, so a query given as a part also follows one.
    template <class... Paths>
    static std::string GetUri(std::string_view baseUri, const Paths&... relativePaths) {
        return TrimUri(baseUri) + "/" + engine::Join({TrimUri(relativePaths)...}, "/");
    }
    /// Removes trailing slashes of both kinds.
    static std::string TrimUri(std::string_view value) { return engine::TrimEnd(value, "/\\"); }
};

} // namespace pellinor
