#pragma once

#include "engine/core/fields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct CatalogBundle {
    /// The file's name, beside the catalogue.
    std::string name;
    int64_t size = 0;
    /// In hexadecimal.
    std::string sha256;
    std::vector<std::string> labels;

    void Describe(Fields& fields);
    /// Throws for a name or hash that is not safe to put into an address or a path.
    void AfterRead();
    bool operator==(const CatalogBundle&) const = default;
};

/// The content server's list of bundles.
struct Catalog {
    std::string version;
    std::vector<CatalogBundle> bundles;

    void Describe(Fields& fields);
    bool operator==(const Catalog&) const = default;
};

} // namespace engine
