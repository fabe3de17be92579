#pragma once

#include "engine/scene/asset.h"

#include <memory>
#include <string>

namespace engine {

/// A mono or stereo `.ogg` or `.wav` file. It is decoded only when it is heard.
class AudioClip : public Asset {
public:
    void ReadFile(const AssetFile& source) override;

    /// In seconds.
    float Length() const { return length; }
    const std::shared_ptr<const std::string>& File() const { return file; }

private:
    std::shared_ptr<const std::string> file;
    float length = 0;
};

} // namespace engine
