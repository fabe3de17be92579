/*
 * Loads a whole sound file into shared memory and measures its length, refusing one that cannot be
 * measured or has no length.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/private/sound_file.h"
#include "engine/scene/xml.h"

namespace engine {

REGISTER_FILE_ASSET(AudioClip, ".ogg .wav");

void AudioClip::ReadFile(const AssetFile& source) {
    file = std::make_shared<const std::string>(source.read());
    length = TryMeasureSound(*file).value_or(0);
    if (length <= 0)
        throw AssetError(source.path + ": not a mono or stereo sound file");
}

} // namespace engine
