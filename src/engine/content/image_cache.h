#pragma once

#include "engine/content/operation.h"

#include <map>
#include <string>

namespace engine {

class Sprite;

/// Pictures from the web, kept for a week in the folder "images" of the data folder. Reached as
/// `Service<ImageCache>()`.
class ImageCache : public Object {
public:
    ImageCache();
    ~ImageCache() override;

    bool IsCached(const std::string& url) const;
    /// Takes SVG and the common raster formats. Anything else fails and is not kept.
    Shared<Operation<Shared<Sprite>>> Load(const std::string& url, Callback<Shared<Sprite>> onDone = {});

private:
    void Resolve(const std::string& url, Operation<Shared<Sprite>>& operation);

    std::map<std::string, Shared<Sprite>> sprites;
};

} // namespace engine
