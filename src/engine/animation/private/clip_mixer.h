#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/animation/private/animated_field.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

struct ClipSample {
    Shared<AnimationClip> clip;
    float time = 0;
    float weight = 1;
    /// The samples of one layer blend with one another, and cover those of the layers before by their total weight.
    int layer = 0;

    bool operator==(const ClipSample&) const = default;
};

/// Writes blends of clips into the fields under one object. A track is looked up once, when first needed. A field's
/// value at rest is what it held when clips began to drive it, and it gets that back when they cease. A place that a
/// clip moves from its rest takes as its rest wherever something else has put it since the clip last wrote it.
class ClipMixer {
public:
    /// The samples come in order of their layers. Applying the same ones again does nothing.
    void Apply(SceneObject& root, const std::vector<ClipSample>& samples, bool includePoses);
    /// Makes the next `Apply` write, whatever its samples.
    void Invalidate() { isStale = true; }
    void Restore();
    /// Restores, and forgets what was looked up.
    void Reset();

private:
    /// One field and the blend that is being gathered for it. Masks have a bit for each of its numbers.
    struct Channel {
        std::unique_ptr<AnimatedField> field;
        Vector4 rest{0}, value{0}, sum{0}, weight{0};
        /// What the last write left in the field.
        Vector4 written{0};
        unsigned wasDriven = 0, isDriven = 0;
        /// A place moved relative to its rest: when something else, such as a layout, puts the field elsewhere
        /// between two writes, that is its new rest.
        bool isPlacedFromRest = false;
    };
    struct BoundTrack {
        bool isResolved = false;
        std::optional<size_t> channel;
        unsigned mask = 0;
        std::vector<float> textNumbers;
    };
    struct BoundClip {
        Shared<AnimationClip> clip;
        std::vector<BoundTrack> tracks;
    };

    void Gather(SceneObject& root, const ClipSample& sample, bool includePoses);
    void Drive(size_t index, unsigned mask);
    void FinishLayer();
    void Commit();
    std::vector<BoundTrack>& TracksOf(const Shared<AnimationClip>& clip);
    BoundTrack Resolve(SceneObject& root, const AnimationTrack& track);

    std::vector<Channel> channels;
    /// The channels that are driven, or were so the last time.
    std::vector<size_t> liveChannels;
    std::vector<BoundClip> clips;
    std::vector<ClipSample> applied;
    bool appliedPoses = false;
    bool isStale = false;
    /// Writing an active flag runs hooks, which may call back in.
    bool isWriting = false;
};

} // namespace engine
