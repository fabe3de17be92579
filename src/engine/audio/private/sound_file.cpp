/*
 * Measures and decodes sound files held in memory. Both entry points wrap the bytes in a
 * `MemoryFile`, whose callbacks let libsndfile read them, and go on only if `IsPlayable` accepts
 * the opened file. The bytes are viewed, not copied, so they must stay alive throughout the call.
 */
#include "engine/audio/private/sound_file.h"

#include <sndfile.hh>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr sf_count_t MAX_SECONDS = 30 * 60;

/// Lets the decoder read from memory.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view content) : bytes(content), handle(access, this) {}

    bool IsPlayable() const {
        // The rate is tested before it divides. The division drops fractions, so at 44100 Hz up to
        // 79,424,099 frames still count as 1800 seconds and pass.
        return handle.error() == SF_ERR_NO_ERROR && handle.samplerate() > 0 && handle.channels() <= 2 &&
               handle.frames() / handle.samplerate() <= MAX_SECONDS;
    }
    SndfileHandle& Handle() { return handle; }

private:
    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Length(void* self) { return sf_count_t(Of(self).bytes.size()); }
    static sf_count_t Tell(void* self) { return Of(self).position; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
        return Of(self).position = std::clamp<sf_count_t>(origin + offset, 0, Length(self));
    }

    static sf_count_t Read(void* target, sf_count_t wanted, void* self) {
        MemoryFile& file = Of(self);
        // `copy` throws if the position lies past the end, which the clamp in `Seek` rules out. At
        // the end it answers 0.
        const auto count = sf_count_t(file.bytes.copy(static_cast<char*>(target), wanted, file.position));
        file.position += count;
        return count;
    }

    // Declaration order matters: opening `handle` already calls back into the three members above
    // it, so it must come last.
    std::string_view bytes;
    sf_count_t position = 0;
    SF_VIRTUAL_IO access{Length, Seek, Read, nullptr, Tell};
    SndfileHandle handle;
};

} // namespace

std::optional<float> TryMeasureSound(std::string_view bytes) {
    MemoryFile file(bytes);
    if (!file.IsPlayable())
        return std::nullopt;
    return float(double(file.Handle().frames()) / file.Handle().samplerate());
}

SoundSamples DecodeSound(std::string_view bytes) {
    MemoryFile file(bytes);
    if (!file.IsPlayable())
        return {};

    // Read as floats: a lossy file may overshoot full scale, which would wrap round in 16 bits.
    SndfileHandle& handle = file.Handle();
    std::vector<float> values(handle.frames() * handle.channels());
    // Keeps just the values that were really read, should the decoder yield fewer than the header
    // announced.
    values.resize(handle.read(values.data(), sf_count_t(values.size())));

    SoundSamples samples{handle.channels(), handle.samplerate(), std::vector<int16_t>(values.size())};
    std::ranges::transform(values, samples.values.begin(),
                           [](float value) { return int16_t(std::clamp(value, -1.0f, 1.0f) * INT16_MAX); });
    return samples;
}

} // namespace engine
