#pragma once

#include "engine/audio/private/sound_file.h"
#include "engine/core/math.h"
#include "engine/os/process_settings.h"

#include <AL/alc.h>

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// How one voice should sound at this moment.
struct VoiceMix {
    /// Identifies a voice from one frame to the next. A seek gives it a new one.
    uint64_t id = 0;
    /// The sound file, kept alive for as long as it is being decoded or is held decoded.
    std::shared_ptr<const std::string> file;
    float length = 0;
    /// Where a voice that is not yet sounding starts.
    float time = 0;
    float gain = 1;
    float pitch = 1;
    bool isLooping = false;
    /// From the listener's point of view; zero for a flat voice.
    Vector3 direction{};
};

/// The sound output. It keeps no time and decides nothing: it makes audible whatever the mixer last described.
class AudioDevice {
public:
    static constexpr int SAMPLE_RATE = 44100;

    /// Null when there is no such output.
    [[nodiscard]] static std::unique_ptr<AudioDevice> TryOpen(AudioOutput output);
    AudioDevice(ALCdevice* device, ALCcontext* context, AudioOutput output);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Starts, adjusts and stops sources so that exactly these voices sound.
    void Present(const std::vector<VoiceMix>& voices);
    /// The next stereo frames of an `AudioOutput::Buffer`, interleaved.
    std::vector<float> Render(int frameCount);

private:
    struct Buffer {
        std::future<SoundSamples> decoding;
        unsigned name = 0;
        uint64_t lastUse = 0;
    };

    /// Zero while the file is still being decoded.
    unsigned BufferOf(const VoiceMix& voice);
    void Start(const VoiceMix& voice);
    void DropIdleBuffers();

    ALCdevice* device;
    ALCcontext* context;
    AudioOutput output;
    uint64_t presentCount = 0;
    std::map<uint64_t, unsigned> sources;
    std::map<std::shared_ptr<const std::string>, Buffer> buffers;
};

} // namespace engine
