#include "engine/audio/audio_clip.h"

#include "engine/audio/private/sound_file.h"
#include "engine/scene/xml.h"

namespace engine {

REGISTER_FILE_ASSET(AudioClip, ".ogg .wav");

void AudioClip::ReadFile(const AssetFile& source) {
    file = std::make_shared<const std::string>(source.read());
    // Most of a start's clips are never heard in it, and measuring one sets up its whole decoder.
    if (BeginsAsSound(*file))
        return;
    Length();
    if (length <= 0)
        throw AssetError(source.path + ": not a mono or stereo sound file");
}

float AudioClip::Length() const {
    std::call_once(measured, [this] { length = TryMeasureSound(*file).value_or(0); });
    return length;
}

} // namespace engine
