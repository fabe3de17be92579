#pragma once

#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Voice;

/// One shot of a clip: a picture that pans and zooms over its seconds, fading in from black and out to it. Offsets are
/// in reference pixels, zoom 1 fills the frame.
struct ClipShot {
    std::string art;
    float seconds = 1;
    float fromX = 0, fromY = 0, fromZoom = 1;
    float toX = 0, toY = 0, toZoom = 1;
    float fadeIn = 0, fadeOut = 0;

    void Describe(Fields& fields);
};

/// A clip file: JSON that lists shots in order, with the frame rate at which they are counted and an optional sound
/// address that plays beside them. Our own art makes the pictures, so nothing is decoded.
///
///     {"fps": 30, "sound": "sounds/music_story", "shots": [
///       {"art": "Ground_Atlas/courtyard", "seconds": 4, "fromZoom": 1.2, "toZoom": 1, "fadeIn": 0.6, "fadeOut": 0.6}]}
struct ClipDocument {
    int fps = 30;
    std::string sound;
    std::vector<ClipShot> shots;

    void Describe(Fields& fields);
    /// The sum of the shots' seconds.
    double Length() const;
};

/// What a clip shows at one moment.
struct ClipPicture {
    Shared<Sprite> sprite;
    Vector2 pan{0, 0};
    float zoom = 1;
    /// 0 is black.
    float alpha = 1;
};

/// The picture of `document` at `time` seconds, or nothing past its end. A shot's art must already be loaded into
/// `sprites`, one for each shot.
[[nodiscard]] std::optional<ClipPicture> PictureAt(const ClipDocument& document,
                                                   const std::vector<Shared<Sprite>>& sprites, double time);

/// Plays a clip file from disk on the scene's clock. It prepares in a later frame (reading the file and the art it
/// names), counts frames at the clip's rate, and reports the end and any failure. Code reads the current picture; the
/// player draws nothing itself.
///
///     player->SetUrl(dataDir / "opening.clip");
///     player->Prepare();  // later: IsPrepared(), or EventErrorReceived
///     player->Play();     // EventLoopPointReached at the end
class ClipPlayer : public Component {
public:
    Event<ClipPlayer&> EventPrepareCompleted;
    Event<ClipPlayer&> EventLoopPointReached;
    Event<ClipPlayer&, const std::string&> EventErrorReceived;

    void Describe(Fields& fields) override;

    /// Forgets what was prepared.
    void SetUrl(std::filesystem::path value);
    void Prepare();
    bool IsPrepared() const { return isPrepared; }
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return isPlaying; }

    /// Zero until prepared.
    std::int64_t FrameCount() const;
    /// The frame on show, -1 before the first.
    std::int64_t Frame() const { return frame; }
    /// Moves to a frame; past the last it holds the last.
    void SetFrame(std::int64_t value);
    /// Empty until a frame is on show.
    const std::optional<ClipPicture>& Picture() const { return picture; }

    /// The clip carries one sound track, 0.
    void SetDirectAudioVolume(int track, float volume);
    void SetDirectAudioMute(int track, bool isMuted);
    float DirectAudioVolume() const { return volume; }
    bool IsDirectAudioMuted() const { return isMuted; }

    void SetPlayOnAwake(bool value) { playOnAwake = value; }
    /// Holds the clock until the first picture is on show, so no frame is lost to a slow start.
    void SetWaitForFirstFrame(bool value) { waitForFirstFrame = value; }
    /// Drops frames to keep time when a frame runs late, instead of slowing down.
    void SetSkipOnDrop(bool value) { skipOnDrop = value; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override { StopSound(); }

private:
    void FinishPrepare();
    void Fail(const std::string& message);
    void ShowTime(double seconds);
    void ApplySound();
    void StopSound();

    std::filesystem::path url;
    bool playOnAwake = false;
    bool waitForFirstFrame = true;
    bool skipOnDrop = true;
    float volume = 1;
    bool isMuted = false;

    ClipDocument document;
    std::vector<Shared<Sprite>> sprites;
    bool isPreparing = false;
    bool isPrepared = false;
    bool isPlaying = false;
    bool hasEnded = false;
    double time = 0;
    std::int64_t frame = -1;
    std::optional<ClipPicture> picture;
    Shared<Voice> voice;
};

/// An image that shows the picture of a clip player: its sprite, panned and zoomed in its own rectangle, and faded by
/// the shot. Without a picture it shows what its colour and sprite give.
class ClipImage : public Image {
public:
    void SetSource(ClipPlayer* player);

protected:
    void OnLateUpdate() override;

private:
    Ref<ClipPlayer> source;
    float baseAlpha = 1;
};

} // namespace engine
