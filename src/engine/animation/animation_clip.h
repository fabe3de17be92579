#pragma once

#include "engine/animation/animation_event.h"
#include "engine/animation/keyframes.h"
#include "engine/scene/asset.h"

#include <string>
#include <vector>

namespace engine {

/// The keys of one field of one object.
struct AnimationTrack {
    /// Ids or names parted by slashes, from the animated object down; empty for that object itself.
    std::string target;
    /// "field", "field.x" or "Component.field".
    std::string field;
    Keyframes keys;
    /// The keys' seconds in one second of the clip.
    float timeScale = 1;
    /// Adds to the value at rest.
    bool isRelative = false;
    /// Only matters to the eye, so it is left out while nothing is drawn.
    bool isPose = false;
    /// Whether it is no fault when the object is missing.
    bool isOptional = false;
    /// The file and line, for errors.
    std::string origin;
};

/// Values and events over time, as an asset or inside a state. See docs/animation.md.
class AnimationClip : public Asset {
public:
    void ReadXml(const XmlNode& node) override;
    /// The clip of an element that may name one in `clip`, hold tracks and events, or both. What it leaves unsaid comes
    /// from `inherited`, which may be empty.
    static Shared<AnimationClip> ReadInline(const XmlNode& node, std::string name, Shared<AnimationClip> inherited);

    const std::string& Name() const { return name; }
    /// In seconds; never 0.
    float Length() const { return length; }
    bool IsLooping() const { return isLooping; }
    /// In order of time.
    const std::vector<AnimationEvent>& Events() const { return events; }
    const std::vector<AnimationTrack>& Tracks() const { return tracks; }
    bool HasTracks(bool includePoses) const { return includePoses ? !tracks.empty() : hasEssentialTracks; }
    /// The moment of the clip that shows after playing for that long.
    float WrapTime(double time) const;

private:
    static constexpr float MIN_LENGTH = 0.001f;

    void Read(const XmlNode& node, const AnimationClip* base);
    void Stretch(float newLength);
    void ReadTracks(const XmlNode& node, Ease clipEase);

    std::string name;
    float length = MIN_LENGTH;
    bool isLooping = false;
    bool hasEssentialTracks = false;
    std::vector<AnimationEvent> events;
    std::vector<AnimationTrack> tracks;
};

} // namespace engine
