/*
 * Makes OpenAL match the list of voices it is given each frame. Present deletes the sources of
 * voices that have left the list, adjusts those that remain and starts the new ones. Buffers are
 * kept per sound file, decoded on first use and dropped after a long time unheard. A voice that
 * can't start yet is tried again on the next Present, at the time it has reached by then.
 */
#include "engine/audio/private/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/core/log.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

// The sound library and the system's sound layer below it each report, line after line, that a machine has no sound
// card; the game says so once, in its own words. The library reads its setting when it is first called, and this is set
// before any thread starts, as changing the environment later could race with a reader.
[[maybe_unused]] const bool IS_SOUND_LIBRARY_QUIET = setenv("ALSOFT_LOGLEVEL", "0", 0) == 0;

void IgnoreSoundLayerError(const char*, int, const char*, int, const char*, ...) {}

void QuietSoundLayer() {
    using SetHandler = int (*)(decltype(&IgnoreSoundLayerError));
    // Looked up at run time, so the game also starts where the library isn't installed. The handle
    // is never closed.
    static void* const soundLayer = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!soundLayer)
        return;
    if (const auto setHandler = reinterpret_cast<SetHandler>(dlsym(soundLayer, "snd_lib_error_set_handler")))
        setHandler(&IgnoreSoundLayerError);
}

/// Longer clips are decoded on a worker, and join in when they are ready.
constexpr float MAX_SECONDS_DECODED_IN_FRAME = 4;
// 7200 calls of Present, which is two minutes at 60 a second.
constexpr uint64_t IDLE_FRAMES_BEFORE_DROP = 60 * 120;

// Holds what may change while a sound plays. The time offset is left to Start, as setting it each
// frame would make the sound jump.
void Adjust(ALuint source, const VoiceMix& voice) {
    alSourcef(source, AL_GAIN, voice.gain);
    alSourcef(source, AL_PITCH, voice.pitch);
    alSourcei(source, AL_LOOPING, voice.isLooping);
    // The library's space is right-handed.
    alSource3f(source, AL_POSITION, voice.direction.x, voice.direction.y, -voice.direction.z);
}

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::TryOpen(AudioOutput output) {
    if (output == AudioOutput::None)
        return nullptr;
    const bool isBuffer = output == AudioOutput::Buffer;
    if (!isBuffer)
        QuietSoundLayer();
    ALCdevice* device = isBuffer ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    if (!device) {
        if (!isBuffer)
            Log::Warning("No sound device was found, so the game plays without sound");
        return nullptr;
    }

    // Pairs of name and value, closed by a 0. Stereo floats match the two values per frame that
    // Render makes room for.
    const ALCint bufferFormat[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, SAMPLE_RATE, 0};
    ALCcontext* context = alcCreateContext(device, isBuffer ? bufferFormat : nullptr);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<AudioDevice>(device, context, output);
}

AudioDevice::AudioDevice(ALCdevice* openDevice, ALCcontext* openContext, AudioOutput kind)
    : device(openDevice), context(openContext), output(kind) {
    alcMakeContextCurrent(context);
    alDistanceModel(AL_NONE); // Roll-off is part of each voice's gain.
}

AudioDevice::~AudioDevice() {
    // An empty list deletes every source, which must come first: OpenAL refuses to delete a buffer
    // that a source still uses.
    Present({});
    for (const auto& [file, buffer] : buffers)
        alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void AudioDevice::Present(const std::vector<VoiceMix>& voices) {
    ++presentCount;
    // Done before any voice starts, so that the freed sources can be taken in the same call.
    std::erase_if(sources, [&](const auto& entry) {
        if (std::ranges::find(voices, entry.first, &VoiceMix::id) != voices.end())
            return false;
        alDeleteSources(1, &entry.second);
        return true;
    });

    for (const VoiceMix& voice : voices) {
        buffers[voice.file].lastUse = presentCount;
        if (const auto source = sources.find(voice.id); source != sources.end())
            Adjust(source->second, voice);
        else
            Start(voice);
    }
    DropIdleBuffers();
}

std::vector<float> AudioDevice::Render(int frameCount) {
    std::vector<float> samples(size_t(frameCount) * 2);
    if (output == AudioOutput::Buffer)
        alcRenderSamplesSOFT(device, samples.data(), frameCount);
    return samples;
}

unsigned AudioDevice::BufferOf(const VoiceMix& voice) {
    Buffer& buffer = buffers[voice.file];
    if (buffer.name != 0)
        return buffer.name;

    if (!buffer.decoding.valid()) {
        // On speakers a clip of 4 seconds is decoded within the frame and one of 5 on a worker.
        // Rendering to a buffer never uses a worker, so no sound joins in late.
        const bool isLong = voice.length > MAX_SECONDS_DECODED_IN_FRAME && output == AudioOutput::Speakers;
        // The task holds its own pointer to the file, which keeps the bytes alive until they are
        // decoded.
        buffer.decoding = std::async(isLong ? std::launch::async : std::launch::deferred,
                                     [file = voice.file] { return DecodeSound(*file); });
    }
    // Only a worker that is still busy gives a timeout. A deferred task reports itself as
    // deferred, and the get below decodes it on the spot.
    if (buffer.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
        return 0;

    const SoundSamples samples = buffer.decoding.get();
    alGenBuffers(1, &buffer.name);
    alBufferData(buffer.name, samples.channelCount == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.values.data(),
                 ALsizei(samples.values.size() * sizeof(int16_t)), samples.sampleRate);
    return buffer.name;
}

void AudioDevice::Start(const VoiceMix& voice) {
    const ALuint buffer = BufferOf(voice);
    if (buffer == 0)
        return;
    ALuint source = 0;
    alGenSources(1, &source);
    if (source == 0)
        return; // All sources are taken; the voice is tried again next frame.

    alSourcei(source, AL_BUFFER, ALint(buffer));
    // The direction is already in the listener's space, so OpenAL must not apply a listener
    // position again.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // A voice that had to wait for its buffer joins in where it would be by now.
    alSourcef(source, AL_SEC_OFFSET, voice.time);
    Adjust(source, voice);
    alSourcePlay(source);
    sources.emplace(voice.id, source);
}

void AudioDevice::DropIdleBuffers() {
    // Present renews the use of each listed voice's buffer, so one this old has no source left. A
    // buffer not yet filled has the name 0, which OpenAL ignores.
    std::erase_if(buffers, [this](const auto& entry) {
        if (presentCount - entry.second.lastUse < IDLE_FRAMES_BEFORE_DROP)
            return false;
        alDeleteBuffers(1, &entry.second.name);
        return true;
    });
}

} // namespace engine
