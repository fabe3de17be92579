#pragma once

#include "engine/scene/asset.h"

#include <memory>
#include <mutex>
#include <string>

namespace engine {

/// A mono or stereo `.ogg` or `.wav` file. It is decoded only when it is heard, and measured only when it is first
/// played, where its first bytes show it to be such a file.
class AudioClip : public Asset {
public:
    void ReadFile(const AssetFile& source) override;

    /// In seconds; 0 for a file that begins as a sound but cannot be read.
    float Length() const;
    const std::shared_ptr<const std::string>& File() const { return file; }

private:
    std::shared_ptr<const std::string> file;
    mutable std::once_flag measured;
    mutable float length = 0;
};

} // namespace engine
