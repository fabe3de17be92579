/*
 * Blends samples of clips into channels, one for each animated field, and writes the results.
 * Apply passes the samples to Gather, which binds tracks on first use and sums weighted values;
 * FinishLayer lays each layer over the result so far, and Commit writes it, giving back the rest
 * value to parts no longer driven. Channels are referred to by index, because the vector may grow
 * while tracks are resolved. The masks isDriven and wasDriven carry from one Commit to the next
 * which parts need restoring.
 */
#include "engine/animation/private/clip_mixer.h"

#include "engine/core/log.h"
#include "engine/scene/transform.h"

#include <algorithm>

namespace engine {
namespace {

bool HasPart(unsigned mask, int part) {
    return mask >> part & 1;
}

} // namespace

void ClipMixer::Apply(SceneObject& root, const std::vector<ClipSample>& samples, bool includePoses) {
    // A call from a hook during a write is dropped without being recorded in `applied`, so the
    // same samples still count as new later.
    if (isWriting || (!isStale && includePoses == appliedPoses && samples == applied)) {
        return;
    }
    applied = samples;
    appliedPoses = includePoses;
    // Cleared before Commit, so that a hook which calls Restore or Invalidate during the write
    // still forces the next Apply.
    isStale = false;
    for (size_t i = 0; i < samples.size(); ++i) {
        Gather(root, samples[i], includePoses);
        // The last sample of a run with equal layers closes it: layers 0, 0, 1 are folded after
        // the second and the third sample.
        if (i + 1 == samples.size() || samples[i + 1].layer != samples[i].layer) {
            FinishLayer();
        }
    }
    Commit();
}

void ClipMixer::Restore() {
    isStale = true;
    if (!isWriting) {
        // Nothing has been gathered since the last write, so each driven part falls back to its
        // rest.
        Commit();
    }
}

void ClipMixer::Reset() {
    Restore();
    clips.clear();
    // During a write, Commit is still walking the channels, so they have to stay. Otherwise the
    // Commit in Restore has just emptied liveChannels, and no index is left pointing into them.
    if (!isWriting) {
        channels.clear();
    }
}

void ClipMixer::Gather(SceneObject& root, const ClipSample& sample, bool includePoses) {
    std::vector<BoundTrack>& boundTracks = TracksOf(sample.clip);
    const std::vector<AnimationTrack>& tracks = sample.clip->Tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        const AnimationTrack& track = tracks[i];
        BoundTrack& bound = boundTracks[i];
        if (track.isPose && !includePoses) {
            continue;
        }
        // Failures count as resolved too, so an error is logged once and not every frame.
        if (!bound.isResolved) {
            bound = Resolve(root, track);
        }
        if (!bound.channel || !channels[*bound.channel].field->owner.IsLive()) {
            continue;
        }
        Channel& placed = channels[*bound.channel];
        // Has to be set before Drive, which looks at it to decide whether the rest is out of date.
        placed.isPlacedFromRest = placed.isPlacedFromRest || (track.isRelative && track.field.starts_with("position"));
        Drive(*bound.channel, bound.mask);
        Channel& channel = channels[*bound.channel];
        const float time = sample.time * track.timeScale;
        const bool isDiscrete = channel.field->IsDiscrete();
        Vector4 value = isDiscrete ? track.keys.EvaluateStepped(time) : track.keys.Evaluate(time);
        if (isDiscrete) {
            // Discrete values do not mix: a sample takes over from half weight on, and of two at
            // 0.5 the later wins. The value bypasses the sums, whose weight of 0 lets FinishLayer
            // keep it.
            if (sample.weight >= 0.5f) {
                channel.value.x = bound.textNumbers.empty() ? value.x : bound.textNumbers[size_t(value.x)];
            }
            continue;
        }
        // With a rest of 10, a relative key of 5 and a weight of 0.5, this adds 7.5 to the sum.
        value = (value + (track.isRelative ? channel.rest : Vector4(0))) * sample.weight;
        for (int part = 0; part < 4; ++part) {
            if (HasPart(bound.mask, part)) {
                channel.sum[part] += value[part];
                channel.weight[part] += sample.weight;
            }
        }
    }
}

void ClipMixer::Drive(size_t index, unsigned mask) {
    Channel& channel = channels[index];
    const unsigned known = channel.wasDriven | channel.isDriven;
    if (known == 0) {
        liveChannels.push_back(index);
    }
    // Only parts not driven before take their rest from the field; for the others the field holds
    // a blend, not a rest.
    if (const unsigned fresh = mask & ~known) {
        const Vector4 present = channel.field->Read();
        for (int part = 0; part < 4; ++part) {
            if (HasPart(fresh, part)) {
                channel.value[part] = channel.rest[part] = present[part];
            }
        }
    }
    // Once a frame, before the first track of the frame drives it.
    if (channel.isPlacedFromRest && channel.isDriven == 0 && channel.wasDriven != 0) {
        // If the last write left 30 and a layout has since put the field at 50, then 50 is the new
        // rest, and a relative key of 5 leads to 55.
        const Vector4 present = channel.field->Read();
        for (int part = 0; part < 4; ++part) {
            if (HasPart(channel.wasDriven, part) && present[part] != channel.written[part]) {
                channel.value[part] = channel.rest[part] = present[part];
            }
        }
    }
    channel.isDriven |= mask;
}

void ClipMixer::FinishLayer() {
    for (const size_t index : liveChannels) {
        Channel& channel = channels[index];
        // Weights below 1 let the layers beneath show through: a value of 8 at weight 0.25 over 4
        // gives 2 + 4 * 0.75 = 5. Weights above 1 in total are divided out and cover everything
        // beneath.
        channel.value =
            channel.sum / glm::max(channel.weight, 1.0f) + channel.value * glm::max(1.0f - channel.weight, 0.0f);
        channel.sum = channel.weight = Vector4(0);
    }
}

void ClipMixer::Commit() {
    isWriting = true;
    for (const size_t index : liveChannels) {
        Channel& channel = channels[index];
        if (channel.field->owner.IsLive()) {
            const Vector4 present = channel.field->Read();
            Vector4 value = present;
            for (int part = 0; part < 4; ++part) {
                if (HasPart(channel.wasDriven | channel.isDriven, part)) {
                    // For a part that is no longer driven this is its rest, which the previous
                    // Commit left in `value`.
                    value[part] = channel.value[part];
                }
                // A place that is let go after something else, such as a layout after a resize, has put it elsewhere
                // since the last write stays where it was put: the rest that it would go back to is out of date.
                if (channel.isPlacedFromRest && !HasPart(channel.isDriven, part) && HasPart(channel.wasDriven, part) &&
                    present[part] != channel.written[part]) {
                    value[part] = present[part];
                }
            }
            if (value != present) {
                channel.field->Write(value);
                if (Component* const listener = channel.field->listener) {
                    listener->OnFieldsChanged();
                    listener->GetTransform()->MarkAppearanceChanged();
                }
            }
            // A field may not hold exactly what was written to it, and the difference would later
            // pass for a move by something else. So a placed field is read back.
            channel.written = channel.isPlacedFromRest ? channel.field->Read() : value;
        }
        channel.value = channel.rest;
        channel.wasDriven = std::exchange(channel.isDriven, 0);
    }
    // A channel leaves the list only after the Commit that gave back its rest.
    std::erase_if(liveChannels, [&](size_t index) { return channels[index].wasDriven == 0; });
    isWriting = false;
}

// The slots run parallel to the clip's tracks. The reference holds until another clip is added.
std::vector<ClipMixer::BoundTrack>& ClipMixer::TracksOf(const Shared<AnimationClip>& clip) {
    const auto found = std::ranges::find_if(clips, [&](const BoundClip& bound) { return bound.clip == clip; });
    if (found != clips.end()) {
        return found->tracks;
    }
    clips.push_back({clip, std::vector<BoundTrack>(clip->Tracks().size())});
    return clips.back().tracks;
}

ClipMixer::BoundTrack ClipMixer::Resolve(SceneObject& root, const AnimationTrack& track) {
    const auto fail = [&](std::string_view reason) {
        Log::Error("{}: cannot animate \"{}\" of \"{}\" under {}: {}", track.origin, track.field, track.target,
                   root.Path(), reason);
        return BoundTrack{.isResolved = true};
    };
    SceneObject* const object = FindAnimatedObject(root, track.target);
    FieldBinding binding = object ? BindField(*object, track.field) : FieldBinding();
    if (!binding.field) {
        // An optional track may lack its object silently, but a missing field is still reported.
        return !object && track.isOptional ? BoundTrack{.isResolved = true}
                                           : fail(object ? "there is no such field" : "there is no such object");
    }
    const int width = track.keys.Width();
    if (width > (binding.part < 0 ? binding.field->Width() : 1)) {
        return fail("the keys have too many numbers");
    }
    if (binding.field->NeedsTexts() && track.keys.Texts().empty()) {
        return fail("it takes texts in single quotes");
    }
    // A single number fills every part, so such keys drive the field's full width: 15 for a
    // colour. Keys of two numbers on a field of three give 3 and leave z alone.
    const unsigned allParts = (1u << (width > 1 ? width : binding.field->Width())) - 1;
    BoundTrack bound{.isResolved = true, .mask = binding.part < 0 ? allParts : 1u << binding.part};

    // Tracks on the same field must share a channel, or their weights would not add up. The owner
    // is compared too, as an address can be reused.
    const auto existing = std::ranges::find_if(channels, [&](const Channel& channel) {
        return channel.field->identity == binding.field->identity && channel.field->owner == binding.field->owner;
    });
    bound.channel = size_t(existing - channels.begin());
    if (existing == channels.end()) {
        channels.push_back({std::move(binding.field)});
    }
    try {
        for (const std::string& text : track.keys.Texts()) {
            // Interned in the field that the channel keeps, not in the new binding, because each
            // field numbers its own choices.
            bound.textNumbers.push_back(channels[*bound.channel].field->Intern(text));
        }
    } catch (const std::exception& fault) {
        return fail(fault.what());
    }
    return bound;
}

} // namespace engine
