/*
 * Keeps the mounted bundles in step with a catalogue from the server. `FetchCatalog` reads and
 * checks a catalogue, and `Adopt` makes it current, mounts what the disk still holds and deletes
 * the rest. `Download` gives its operation a `Downloader`, which fetches the missing bundles and
 * passes each to `Install`. `mounted` records what is in the asset library, and the other methods
 * judge from it what is missing. Questions about the catalogue are answered in a later frame
 * through `AnswerLater`.
 */
#include "engine/content/remote_content.h"

#include "engine/content/bundle.h"
#include "engine/core/containers.h"
#include "engine/core/crypto.h"
#include "engine/core/encoding.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/net/http_request.h"
#include "engine/os/device.h"
#include "engine/os/files.h"
#include "engine/scene/asset.h"
#include "engine/scene/main_loop.h"

namespace engine {
namespace {

constexpr size_t MAX_PARALLEL_DOWNLOADS = 8;
constexpr const char* NO_CATALOG = "No catalogue has been loaded";

std::filesystem::path CacheFolder() {
    return Service<Device>().PersistentDataPath() / "content";
}

/// Named by the hash alone, so no name from the server reaches the disk.
std::filesystem::path CacheFileOf(const CatalogBundle& bundle) {
    return CacheFolder() / (bundle.sha256 + ".bundle");
}

void DeleteAllBut(const Set<std::string>& keptFiles) {
    std::error_code ignored;
    // If the folder does not exist, the iterator is at its end at once and nothing happens. Paths
    // are compared as text, which works because the kept ones are built from the same
    // `CacheFolder`.
    for (const auto& entry : std::filesystem::directory_iterator(CacheFolder(), ignored)) {
        if (!keptFiles.contains(entry.path().string()))
            std::filesystem::remove(entry.path(), ignored);
    }
}

int64_t TotalSize(const std::vector<CatalogBundle>& bundles) {
    int64_t total = 0;
    for (const CatalogBundle& bundle : bundles)
        total += bundle.size;
    return total;
}

} // namespace

/// Fetches a list of bundles, a few at a time, for the operation that owns it.
class RemoteContent::Downloader : public Object {
public:
    // Bundles lie beside the catalogue: "a/b/list.json" gives the folder "a/b/". Without a slash,
    // `rfind` gives `npos`, adding 1 wraps to 0, and the folder is empty. `totalBytes` is computed
    // from `bundles`, so it must stay declared after it.
    Downloader(RemoteContent& owner, Operation<bool>& served, const std::string& label)
        : content(&owner), operation(&served), folderUrl(owner.catalogUrl.substr(0, owner.catalogUrl.rfind('/') + 1)),
          bundles(owner.MissingBundles(label)), totalBytes(TotalSize(bundles)) {
        MainLoop::On(Phase::Completions).Add(this, &Downloader::UpdateProgress);
        // With 20 bundles, 8 requests start here, and the other 12 each start when an earlier one
        // has been installed.
        while (nextIndex < std::min(bundles.size(), MAX_PARALLEL_DOWNLOADS))
            RequestNext();
    }

private:
    void RequestNext() {
        const size_t index = nextIndex++;
        // Kept under the bundle's index, by which `OnFetched` and `UpdateProgress` find the
        // matching bundle.
        Owned<HttpRequest>& request = requests[index] =
            MakeOwned<HttpRequest>(HttpMethod::Get, folderUrl + PercentEncode(bundles[index].name),
                                   Bind(this, [this, index](HttpRequest& finished) { OnFetched(index, finished); }));
        request->ExtendTimeoutWhileReceiving();
        request->SetMaxRetries(1);
        request->Send();
    }

    void OnFetched(size_t index, HttpRequest& request) {
        const CatalogBundle& bundle = bundles[index];
        const std::string error =
            request.IsSuccess() ? content->Install(bundle, request.TakeBody(), true) : request.Error();
        if (!error.empty()) {
            // One failure ends the whole download and drops the requests still running. Bundles
            // installed before it stay mounted.
            requests.clear();
            // `Fail` drops the operation's worker, which is this object, so no member may be used
            // after it. The same goes for `Succeed` below.
            return operation->Fail(fmt::format("{}: {}", bundle.name, error));
        }

        // Removed before its size is added, or the bundle would count twice in the progress.
        requests.erase(index);
        finishedBytes += bundle.size;
        // When nothing is left to start but others are still running, neither branch applies, and
        // the last to arrive completes the operation.
        if (nextIndex < bundles.size())
            RequestNext();
        else if (requests.empty())
            operation->Succeed(true);
    }

    void UpdateProgress() {
        int64_t bytes = finishedBytes;
        // With bundles of 100 and 300 bytes, the first finished and 150 bytes of the second
        // received, the progress is 250 / 400 = 0.625. The cap keeps a reply longer than announced
        // from pushing it above 1.
        for (const auto& [index, request] : requests)
            bytes += std::min(int64_t(request->ReceivedBytes()), bundles[index].size);
        // The lower bound of 1 avoids dividing by zero when all the bundles are empty.
        operation->SetProgress(float(double(bytes) / double(std::max<int64_t>(totalBytes, 1))));
    }

    Ref<RemoteContent> content;
    // Not a shared reference: the operation owns this object, and the two would keep each other
    // alive.
    Ref<Operation<bool>> operation;
    std::string folderUrl;
    std::vector<CatalogBundle> bundles;
    int64_t totalBytes;
    int64_t finishedBytes = 0;
    size_t nextIndex = 0;
    std::map<size_t, Owned<HttpRequest>> requests;
};

// `answer` runs in the later frame and sees the catalogue as it is then. Without one the operation
// fails, so `answer` may rely on `catalog`.
template <class T>
Shared<Operation<T>> RemoteContent::AnswerLater(Callback<T> onDone, std::function<T()> answer) {
    auto operation = Operation<T>::Start(std::move(onDone));
    MainLoop::Post(Bind(this, [this, operation, answer = std::move(answer)] {
        if (!catalog)
            operation->Fail(NO_CATALOG);
        else if (!operation->IsReleased())
            operation->Succeed(answer());
    }));
    return operation;
}

Shared<Operation<bool>> RemoteContent::LoadCatalog(std::string url, Callback<bool> onDone) {
    return FetchCatalog(url, std::move(onDone), [this, url](Catalog fetched) {
        // Stored only once the catalogue has been read, so that a failed load leaves the old
        // address and the old catalogue together.
        catalogUrl = url;
        Adopt(std::move(fetched));
        return true;
    });
}

Shared<Operation<bool>> RemoteContent::CheckForUpdate(Callback<bool> onDone) {
    // There is no address to ask yet. The operation fails, unless a catalogue has been adopted by
    // the time it is answered.
    if (!catalog)
        return AnswerLater<bool>(std::move(onDone), [] { return false; });
    return FetchCatalog(catalogUrl, std::move(onDone), [this](Catalog fetched) {
        // Compares the whole catalogue, so changed labels count even under the same version. An
        // equal one also clears an update found earlier.
        update = fetched == catalog ? std::nullopt : std::optional(std::move(fetched));
        return update.has_value();
    });
}

Shared<Operation<bool>> RemoteContent::ApplyUpdate(Callback<bool> onDone) {
    return AnswerLater<bool>(std::move(onDone), [this] {
        // Having no update to apply is a success as well.
        if (update)
            Adopt(std::move(*update));
        return true;
    });
}

Shared<Operation<int64_t>> RemoteContent::GetDownloadSize(std::string label, Callback<int64_t> onDone) {
    return AnswerLater<int64_t>(std::move(onDone), [this, label] { return TotalSize(MissingBundles(label)); });
}

Shared<Operation<bool>> RemoteContent::Download(std::string label, Callback<bool> onDone) {
    // `catalog` is tested first because `MissingBundles` dereferences it. The answer looks again,
    // as the catalogue may have changed by then.
    if (!catalog || MissingBundles(label).empty())
        return AnswerLater<bool>(std::move(onDone), [this, label] { return MissingBundles(label).empty(); });
    auto operation = Operation<bool>::Start(std::move(onDone));
    operation->SetWorker(MakeOwned<Downloader>(*this, *operation, label));
    return operation;
}

Shared<Operation<bool>> RemoteContent::FetchCatalog(const std::string& url, Callback<bool> onDone,
                                                    std::function<bool(Catalog)> use) {
    auto operation = Operation<bool>::Start(std::move(onDone));
    auto onFetched = [target = Ref<Operation<bool>>(operation), use = std::move(use)](HttpRequest& finished) {
        if (!finished.IsSuccess())
            return target->Fail(finished.Error());
        Catalog fetched;
        try {
            ReadJson(finished.Response()->body, fetched);
        } catch (const std::exception& error) {
            // Returning before `use` leaves the current catalogue untouched.
            return target->Fail(fmt::format("The catalogue cannot be read: {}", error.what()));
        }
        if (fetched.version.empty())
            return target->Fail("The catalogue has no version");
        // `use` runs before the completion, so the callback of `LoadCatalog` already finds the
        // kept bundles mounted.
        target->Succeed(use(std::move(fetched)));
    };

    auto request = MakeOwned<HttpRequest>(HttpMethod::Get, url, Bind(this, std::move(onFetched)));
    request->SetMaxRetries(1);
    request->Send();
    operation->SetWorker(std::move(request));
    return operation;
}

void RemoteContent::Adopt(Catalog adopted) {
    catalog = std::move(adopted);
    update.reset();

    Set<std::string> keptFiles;
    for (const CatalogBundle& bundle : catalog->bundles) {
        // A bundle already mounted with the same hash is not read again.
        if (!IsMounted(bundle)) {
            // `isNew` is false as the bytes come from the very file that would be written. If they
            // no longer match the catalogue, the bundle stays unmounted, its file is deleted
            // below, and it counts as missing for the next download.
            if (std::optional<std::string> bytes = TryReadFile(CacheFileOf(bundle)))
                Install(bundle, std::move(*bytes), false);
        }
        if (IsMounted(bundle))
            keptFiles.insert(CacheFileOf(bundle).string());
    }
    DeleteAllBut(keptFiles);
}

// Needs a current catalogue; callers check that first.
std::vector<CatalogBundle> RemoteContent::MissingBundles(const std::string& label) const {
    std::vector<CatalogBundle> missing;
    std::ranges::copy_if(catalog->bundles, std::back_inserter(missing), [&](const CatalogBundle& bundle) {
        return std::ranges::count(bundle.labels, label) > 0 && !IsMounted(bundle);
    });
    return missing;
}

bool RemoteContent::IsMounted(const CatalogBundle& bundle) const {
    const auto found = mounted.find(bundle.name);
    // The name alone is not enough: a bundle whose hash has changed in a new catalogue counts as
    // missing.
    return found != mounted.end() && found->second == bundle.sha256;
}

// Checks, parses, writes and only then mounts, so a bundle that fails one of the first three steps
// adds nothing to the library.
std::string RemoteContent::Install(const CatalogBundle& bundle, std::string bytes, bool isNew) {
    // The size is compared first, which spares hashing a file of the wrong length.
    if (int64_t(bytes.size()) != bundle.size || HexEncode(Sha256(bytes)) != bundle.sha256)
        return "The file does not match the catalogue";
    // The entries are views into this string. It is moved to its final place before parsing, and
    // each mounted file holds a share of it, so the bytes live as long as any of them can still be
    // read.
    const auto held = std::make_shared<const std::string>(std::move(bytes));
    const std::optional<std::vector<BundleEntry>> entries = TryReadBundle(*held);
    if (!entries)
        return "The file is not a bundle";
    if (isNew && !TryWriteFile(CacheFileOf(bundle), *held, Durability::Cache))
        return std::string(WRITE_ERROR);

    const std::string folder = std::filesystem::path(bundle.name).stem().string();
    for (const BundleEntry& entry : *entries) {
        // The bundle "ui.bundle" with the entry "icons/a.png" is mounted as "ui/icons/a.png".
        AssetFile file{fmt::format("{}/{}", folder, entry.path), [held, entry] { return std::string(entry.bytes); }};
        // Guarded one by one, so that a file that cannot be mounted does not keep out those after
        // it.
        RunGuarded(bundle.name, [&] { AssetLibrary::MountFile(std::move(file)); });
    }
    mounted[bundle.name] = bundle.sha256;
    return {};
}

} // namespace engine
