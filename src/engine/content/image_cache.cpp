/*
 * Finds a picture in three steps, from cheapest to dearest: sprites in memory, files on disk, then
 * the web. `Load` posts the search to the main loop, and `Resolve` completes the operation from
 * the first source that works. Both later sources fill `sprites`, so further loads of the same
 * address share one sprite.
 */
#include "engine/content/image_cache.h"

#include "engine/core/crypto.h"
#include "engine/core/encoding.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/net/http_request.h"
#include "engine/os/device.h"
#include "engine/os/files.h"
#include "engine/render/sprite.h"
#include "engine/scene/main_loop.h"

namespace engine {
namespace {

constexpr std::chrono::days MAX_AGE{7};

// The hash gives any address a file name of fixed length without special characters.
std::filesystem::path FileOf(const std::string& url) {
    return Service<Device>().PersistentDataPath() / "images" / HexEncode(Sha256(url));
}

bool IsFresh(const std::filesystem::path& file) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    // A missing file sets `error` and so counts as not fresh. The age is tested for files only; a
    // sprite in memory is used however old it is.
    return !error && std::filesystem::file_time_type::clock::now() - written < MAX_AGE;
}

Shared<Sprite> TryDecode(const std::string& url, const std::string& bytes) {
    // SVG is text and is recognised by its start. An XML header alone is not enough: "<svg" must
    // also appear within the first 1024 bytes, less any leading space. Everything else goes to the
    // texture decoder.
    if (const std::string start = TrimStart(bytes.substr(0, 1024));
        (start.starts_with("<svg") || start.starts_with("<?xml")) && ContainsText(start, "<svg"))
        return MakeShared<Sprite>(url, bytes);
    const TexturePtr texture = Texture::TryDecode(bytes);
    return texture ? MakeShared<Sprite>(url, texture) : nullptr;
}

} // namespace

ImageCache::ImageCache() = default;
ImageCache::~ImageCache() = default;

bool ImageCache::IsCached(const std::string& url) const {
    return sprites.contains(url) || IsFresh(FileOf(url));
}

Shared<Operation<Shared<Sprite>>> ImageCache::Load(const std::string& url, Callback<Shared<Sprite>> onDone) {
    auto operation = Operation<Shared<Sprite>>::Start(std::move(onDone));
    MainLoop::Post(Bind(this, [this, url, operation] {
        if (!operation->IsReleased())
            Resolve(url, *operation);
    }));
    return operation;
}

void ImageCache::Resolve(const std::string& url, Operation<Shared<Sprite>>& operation) {
    if (const auto known = sprites.find(url); known != sprites.end())
        return operation.Succeed(known->second);
    // A fresh file that cannot be decoded falls through to a new download, which then overwrites
    // it.
    if (IsFresh(FileOf(url))) {
        if (const Shared<Sprite> kept = TryDecode(url, TryReadFile(FileOf(url)).value_or("")))
            return operation.Succeed(sprites[url] = kept);
    }

    auto onFetched = [this, url, target = Ref(&operation)](HttpRequest& finished) {
        if (!finished.IsSuccess())
            return target->Fail(finished.Error());
        // Decoded before it is written, so that a reply that is no picture never reaches the disk.
        const Shared<Sprite> sprite = TryDecode(url, finished.Response()->body);
        if (!sprite)
            return target->Fail("The file is not a picture");
        // A picture that cannot be kept is still shown.
        std::ignore = TryWriteFile(FileOf(url), finished.Response()->body, Durability::Cache);
        // Comes last, since completing drops the operation's worker, which is the request this
        // callback is running for.
        target->Succeed(sprites[url] = sprite);
    };
    auto request = MakeOwned<HttpRequest>(HttpMethod::Get, url, Bind(this, std::move(onFetched)));
    request->Send();
    operation.SetWorker(std::move(request));
}

} // namespace engine
