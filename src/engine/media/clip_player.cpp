/*
 * Plays a clip by computing its picture from the time alone: PictureAt finds the shot and its pan,
 * zoom and alpha, and ClipPlayer moves the time along. Prepare only sets a flag; the next OnUpdate
 * loads the file and its sprites, then carries out a Play that was asked for meanwhile. ShowTime
 * moves time, frame and picture together, and the sound is a separate voice that is started,
 * paused and sought beside them. ClipImage copies the current picture onto itself in its late
 * update.
 */
#include "engine/media/clip_player.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/voice.h"
#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/os/files.h"
#include "engine/scene/asset.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

REGISTER_COMPONENT(ClipPlayer);
REGISTER_COMPONENT(ClipImage);

void ClipShot::Describe(Fields& fields) {
    fields("art", art);
    fields("seconds", seconds);
    fields("fromX", fromX);
    fields("fromY", fromY);
    fields("fromZoom", fromZoom);
    fields("toX", toX);
    fields("toY", toY);
    fields("toZoom", toZoom);
    fields("fadeIn", fadeIn);
    fields("fadeOut", fadeOut);
}

void ClipDocument::Describe(Fields& fields) {
    fields("fps", fps);
    fields("sound", sound);
    fields("shots", shots);
}

// Negative seconds count as zero here and in PictureAt, so both agree on where the clip ends.
double ClipDocument::Length() const {
    double length = 0;
    for (const ClipShot& shot : shots)
        length += std::max(shot.seconds, 0.0f);
    return length;
}

std::optional<ClipPicture> PictureAt(const ClipDocument& document, const std::vector<Shared<Sprite>>& sprites,
                                     double time) {
    double start = 0;
    for (std::size_t index = 0; index < document.shots.size(); ++index) {
        const ClipShot& shot = document.shots[index];
        const double seconds = std::max(shot.seconds, 0.0f);
        // A shot owns its start but not its end. With shots of 2 and 3 seconds, time 2 is the
        // start of the second shot and time 5 is past the end. Skipping empty shots also keeps the
        // division for progress away from zero.
        if (seconds <= 0 || time >= start + seconds) {
            start += seconds;
            continue;
        }
        const float local = float(std::max(time - start, 0.0));
        const float progress = Clamp01(local / float(seconds));
        ClipPicture picture;
        picture.sprite = index < sprites.size() ? sprites[index] : nullptr;
        picture.pan = {Lerp(shot.fromX, shot.toX, progress), Lerp(shot.fromY, shot.toY, progress)};
        picture.zoom = Lerp(shot.fromZoom, shot.toZoom, progress);
        // The lower of the two fades wins. In a 4 second shot with fades of 0.6, alpha is 0.5 at
        // 0.3 seconds and again at 3.7.
        float alpha = 1;
        if (shot.fadeIn > 0)
            alpha = std::min(alpha, local / shot.fadeIn);
        if (shot.fadeOut > 0)
            alpha = std::min(alpha, (float(seconds) - local) / shot.fadeOut);
        picture.alpha = Clamp01(alpha);
        return picture;
    }
    return std::nullopt;
}

void ClipPlayer::Describe(Fields& fields) {
    fields.Optional("playOnAwake", playOnAwake);
    fields.Optional("waitForFirstFrame", waitForFirstFrame);
    fields.Optional("skipOnDrop", skipOnDrop);
}

// Stopping first silences the old clip and drops a pending Play, so the new clip needs its own
// Play.
void ClipPlayer::SetUrl(std::filesystem::path value) {
    Stop();
    url = std::move(value);
    isPrepared = false;
    isPreparing = false;
    document = {};
    sprites.clear();
}

void ClipPlayer::Prepare() {
    if (!isPrepared)
        isPreparing = true;
}

void ClipPlayer::Play() {
    // Only the wish to play is kept here; OnUpdate calls Play again once the clip is prepared.
    if (!isPrepared) {
        Prepare();
        isPlaying = true;
        return;
    }
    // After the end, time stands at the clip's full length, so playing again has to rewind first.
    if (hasEnded)
        ShowTime(0);
    hasEnded = false;
    isPlaying = true;
    if (frame < 0)
        ShowTime(time);
    ApplySound();
}

void ClipPlayer::Pause() {
    isPlaying = false;
    if (voice)
        voice->Pause();
}

void ClipPlayer::Stop() {
    isPlaying = false;
    hasEnded = false;
    time = 0;
    frame = -1;
    picture.reset();
    StopSound();
}

std::int64_t ClipPlayer::FrameCount() const {
    if (!isPrepared || document.fps <= 0)
        return 0;
    // The small subtraction absorbs rounding in the float seconds. A shot of 0.1 seconds at 30 fps
    // comes to slightly more than 3, which would otherwise round up to 4 frames.
    return std::int64_t(std::ceil(document.Length() * document.fps - 1e-6));
}

void ClipPlayer::SetFrame(std::int64_t value) {
    if (!isPrepared || document.fps <= 0)
        return;
    const std::int64_t last = std::max<std::int64_t>(FrameCount() - 1, 0);
    ShowTime(double(std::clamp<std::int64_t>(value, 0, last)) / document.fps);
    if (voice)
        voice->Seek(float(time));
}

void ClipPlayer::SetDirectAudioVolume(int track, float value) {
    if (track != 0)
        return;
    // The volume is stored even while muted, and takes effect when the mute is lifted.
    volume = Clamp01(value);
    if (voice)
        voice->SetVolume(isMuted ? 0 : volume);
}

void ClipPlayer::SetDirectAudioMute(int track, bool value) {
    if (track != 0)
        return;
    isMuted = value;
    if (voice)
        voice->SetVolume(isMuted ? 0 : volume);
}

void ClipPlayer::OnStart() {
    if (playOnAwake)
        Play();
}

void ClipPlayer::OnUpdate() {
    if (isPreparing) {
        FinishPrepare();
        if (isPrepared && isPlaying)
            Play();
        return;
    }
    if (!isPlaying || !isPrepared)
        return;
    float step = Clock::DeltaTime();
    // Without dropping, a late frame shows the next picture and no more.
    if (!skipOnDrop && document.fps > 0)
        step = std::min(step, 1.0f / float(document.fps));
    if (waitForFirstFrame && frame < 0)
        step = 0;
    const double length = document.Length();
    // The last picture stays on show. The flags are set and the sound stopped before the event, so
    // a handler may call Play to loop the clip; returning at once keeps this step from being added
    // to the rewound time.
    if (time + step >= length) {
        ShowTime(length);
        isPlaying = false;
        hasEnded = true;
        StopSound();
        EventLoopPointReached(*this);
        return;
    }
    ShowTime(time + step);
}

// Time and picture are kept, so a later Play goes on from the same place.
void ClipPlayer::OnDisabled() {
    Pause();
}

// Everything is read into locals and moved into the members only when all of it has loaded, so a
// failure leaves no half-prepared clip. The flag is cleared first, so a failed file isn't tried
// again each frame.
void ClipPlayer::FinishPrepare() {
    isPreparing = false;
    const std::optional<std::string> text = TryReadFile(url);
    if (!text)
        return Fail(fmt::format("Cannot read {}", url.string()));
    ClipDocument read;
    try {
        ReadJson(*text, read);
    } catch (const JsonError& error) {
        return Fail(fmt::format("{} is not a clip: {}", url.string(), error.what()));
    }
    // ShowTime divides by the frame rate, so a clip without a positive one must not become
    // prepared.
    if (read.fps <= 0 || read.shots.empty() || read.Length() <= 0)
        return Fail(fmt::format("{} has no frames", url.string()));
    std::vector<Shared<Sprite>> loaded;
    for (const ClipShot& shot : read.shots) {
        Shared<Sprite> sprite = AssetLibrary::TryLoad<Sprite>(shot.art);
        if (!sprite)
            return Fail(fmt::format("{} names missing art {}", url.string(), shot.art));
        // Sprites are matched to shots by index, so even a shot without length needs its entry.
        loaded.push_back(std::move(sprite));
    }
    document = std::move(read);
    sprites = std::move(loaded);
    isPrepared = true;
    EventPrepareCompleted(*this);
}

void ClipPlayer::Fail(const std::string& message) {
    isPlaying = false;
    EventErrorReceived(*this, message);
}

// A picture past the end holds the last frame's.
void ClipPlayer::ShowTime(double seconds) {
    const double length = document.Length();
    time = std::clamp(seconds, 0.0, length);
    const std::int64_t last = std::max<std::int64_t>(FrameCount() - 1, 0);
    frame = std::min<std::int64_t>(std::int64_t(std::floor(time * document.fps)), last);
    // Sampling no later than the middle of the frame keeps the end inside the last shot. In a 4
    // second clip at 30 fps, time 4 is held to frame 119 and sampled at about 3.98, where
    // PictureAt still has a picture; at 4 it has none.
    picture = PictureAt(document, sprites, std::min(time, double(frame) / document.fps + 0.5 / document.fps));
}

void ClipPlayer::ApplySound() {
    if (document.sound.empty())
        return;
    // A paused voice is resumed where it was; one that has ended is replaced by a new one.
    if (voice && !voice->HasEnded()) {
        voice->Resume();
        return;
    }
    const Shared<AudioClip> clip = AssetLibrary::TryLoad<AudioClip>(document.sound);
    if (!clip) {
        Log::Warning("ClipPlayer: the sound {} of {} is missing", document.sound, url.string());
        return;
    }
    VoiceSettings settings;
    settings.clip = clip;
    settings.volume = isMuted ? 0 : volume;
    voice = Service<AudioMixer>().Play(std::move(settings));
    // A new voice begins at its start, so it is moved to the clip's time when playback begins
    // midway, as after SetFrame.
    if (voice && time > 0)
        voice->Seek(float(time));
}

void ClipPlayer::StopSound() {
    if (voice)
        voice->Stop();
    voice = nullptr;
}

void ClipImage::SetSource(ClipPlayer* player) {
    source = player;
    // The alpha at this moment becomes the full level that fades scale. It is stored because
    // OnLateUpdate overwrites the image's own alpha, and multiplying that again each frame would
    // compound the fade.
    baseAlpha = Alpha();
}

void ClipImage::OnLateUpdate() {
    if (!source || !source->Picture())
        return;
    const ClipPicture& shown = *source->Picture();
    if (GetSprite() != shown.sprite) {
        SetScaling(ImageScaling::Cover);
        SetSprite(shown.sprite);
    }
    GetTransform()->SetLocalScale({shown.zoom, shown.zoom, 1});
    GetRectTransform().SetAnchoredPosition(shown.pan);
    SetAlpha(baseAlpha * shown.alpha);
}

} // namespace engine
