#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct SoundSamples {
    int channelCount = 1;
    int sampleRate = 0;
    /// Channels interleaved.
    std::vector<int16_t> values;
};

/// The length in seconds of a mono or stereo sound file, read without decoding it.
[[nodiscard]] std::optional<float> TryMeasureSound(std::string_view file);
/// No samples come of a file that cannot be read.
SoundSamples DecodeSound(std::string_view file);

} // namespace engine
