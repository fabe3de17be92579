/*
 * Maps the catalogue's fields to their names and checks each bundle's values, throwing `JsonError`
 * on the first bad one.
 */
#include "engine/content/catalog.h"

#include "engine/core/json.h"
#include "engine/core/text.h"
#include "engine/os/files.h"

namespace engine {
namespace {

constexpr size_t SHA256_DIGITS = 64;
constexpr int64_t MAX_BUNDLE_BYTES = int64_t{1} << 32;

} // namespace

void CatalogBundle::Describe(Fields& fields) {
    fields("name", name);
    fields("size", size);
    fields("sha256", sha256);
    fields("labels", labels);
}

void CatalogBundle::AfterRead() {
    // Lowercased first, as the digit check below accepts only lowercase and hashes are later
    // compared as exact text.
    sha256 = ToLower(sha256);
    if (!IsContainedPath(name) || name.find('/') != name.npos)
        throw JsonError("A bundle's name must be a plain file name");
    if (sha256.size() != SHA256_DIGITS || sha256.find_first_not_of("0123456789abcdef") != sha256.npos)
        throw JsonError("The bundle " + name + " has no valid hash");
    // Zero and exactly 4294967296 bytes (1 << 32) are both accepted.
    if (size < 0 || size > MAX_BUNDLE_BYTES)
        throw JsonError("The bundle " + name + " has no valid size");
}

void Catalog::Describe(Fields& fields) {
    fields("version", version);
    fields("bundles", bundles);
}

} // namespace engine
