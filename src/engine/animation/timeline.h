#pragma once

#include "engine/animation/animation_clip.h"

#include <string>
#include <vector>

namespace engine {

enum class TimelineTrackKind { Activation, Animation, Camera };

/// A stretch of a track: a time of being active, a clip, or a camera's shot.
struct TimelineSpan {
    float start = 0;
    float end = 0;
    /// The seconds over which it takes over from the span before.
    float fade = 0;
    Shared<AnimationClip> clip;
    float speed = 1;
    /// The id of a virtual camera below the director.
    std::string camera;
};

struct TimelineTrack {
    /// The last span that has begun by then, or null.
    const TimelineSpan* SpanAt(double time) const;

    TimelineTrackKind kind = TimelineTrackKind::Activation;
    /// What code binds it by.
    std::string name;
    /// The object below the director that it drives until something else is bound.
    std::string target;
    /// In order of their starts.
    std::vector<TimelineSpan> spans;
    /// The file and line, for errors.
    std::string origin;
};

struct TimelineSignal {
    float time = 0;
    /// Lets receivers tell their own signals from others; empty for plain text.
    std::string type;
    std::string value;
};

/// Tracks and signals over time. See docs/animation.md.
class Timeline : public Asset {
public:
    void ReadXml(const XmlNode& node) override;

    float Duration() const { return duration; }
    const std::vector<TimelineTrack>& Tracks() const { return tracks; }
    /// In order of time.
    const std::vector<TimelineSignal>& Signals() const { return signals; }

private:
    float duration = 0;
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineSignal> signals;
};

} // namespace engine
