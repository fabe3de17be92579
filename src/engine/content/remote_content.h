#pragma once

#include "engine/content/catalog.h"
#include "engine/content/operation.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

/// The content that is not packaged, reached as `Service<RemoteContent>()`. Bundles are checked against the catalogue,
/// kept in the folder "content" of the data folder, and mounted in the asset library. Releasing an operation cancels
/// it.
class RemoteContent : public Object {
public:
    static constexpr std::string_view WRITE_ERROR = "Unable to write data";

    /// Makes the catalogue at this address the current one, mounts those of its bundles that are already kept, and
    /// deletes all others. A failure leaves the current one as it is.
    Shared<Operation<bool>> LoadCatalog(std::string url, Callback<bool> onDone = {});
    /// The result is whether the server's catalogue differs from the current one.
    Shared<Operation<bool>> CheckForUpdate(Callback<bool> onDone = {});
    /// Makes the catalogue that the last check found the current one.
    Shared<Operation<bool>> ApplyUpdate(Callback<bool> onDone = {});
    /// The bytes that the label still needs.
    Shared<Operation<int64_t>> GetDownloadSize(std::string label, Callback<int64_t> onDone = {});
    /// Fetches and mounts what the label still needs. Bundles that have arrived whole are kept after a failure too.
    Shared<Operation<bool>> Download(std::string label, Callback<bool> onDone = {});

private:
    class Downloader;

    /// Completes the operation with what `use` answers.
    Shared<Operation<bool>> FetchCatalog(const std::string& url, Callback<bool> onDone,
                                         std::function<bool(Catalog)> use);
    template <class T>
    Shared<Operation<T>> AnswerLater(Callback<T> onDone, std::function<T()> answer);
    void Adopt(Catalog adopted);
    std::vector<CatalogBundle> MissingBundles(const std::string& label) const;
    bool IsMounted(const CatalogBundle& bundle) const;
    /// Answers what went wrong, or nothing.
    std::string Install(const CatalogBundle& bundle, std::string bytes, bool isNew);

    std::string catalogUrl;
    std::optional<Catalog> catalog;
    std::optional<Catalog> update;
    /// Hashes by bundle name.
    std::map<std::string, std::string> mounted;
};

} // namespace engine
