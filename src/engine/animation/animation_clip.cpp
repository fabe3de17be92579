/*
 * Builds clips from XML. `Read` copies what a base clip gives, stretches it to a stated length,
 * adds the element's own tracks and events, and settles length and looping last, once the keys and
 * events are known. `ReadXml` finds the base in "extends", `ReadInline` in "clip" or in the
 * inherited clip.
 */
#include "engine/animation/animation_clip.h"

#include "engine/animation/private/asset_reading.h"
#include "engine/core/text.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

// Settings of a track element. Its other attributes are each read as a track of their own.
constexpr std::string_view TRACK_OPTIONS[] = {"on", "ease", "relative", "optional", "field"};
constexpr std::pair<std::string_view, std::string_view> RELATIVE_FIELDS[] = {{"move", "position"},
                                                                             {"turn", "rotation"}};

bool IsTrackElement(const XmlNode& node) {
    return node.name == "track" || node.name == "pose";
}
bool IsEventElement(const XmlNode& node) {
    return node.name == "event";
}

AnimationEvent ReadEvent(const XmlNode& node) {
    node.AllowOnly({"at", "call", "value", "optional"});
    AnimationEvent event{.time = node.Require<float>("at"),
                         .functionName = node.Require("call"),
                         .stringParameter = node.Get("value"),
                         .isOptional = node.Get<bool>("optional"),
                         .origin = OriginOf(node)};
    event.intParameter = TryParseInt(event.stringParameter).value_or(0);
    return event;
}

AnimationTrack ReadTrack(const XmlNode& node, const XmlAttribute& attribute, Ease clipEase) {
    // The attribute's name is the field, except for `keys`, which needs the name in "field". A
    // pose is optional unless it says otherwise.
    AnimationTrack track{.field = attribute.name == "keys" ? node.Require("field") : attribute.name,
                         .isRelative = node.Get<bool>("relative"),
                         .isPose = node.name == "pose",
                         .isOptional = node.Get<bool>("optional", node.name == "pose"),
                         .origin = OriginOf(node)};
    for (const auto& [shorthand, field] : RELATIVE_FIELDS) {
        // Compares the part before the first dot, so "move.x" becomes a relative "position.x"
        // while "movement.x" stays as it is.
        if (track.field.substr(0, track.field.find('.')) == shorthand) {
            track.field.replace(0, shorthand.size(), field);
            track.isRelative = true;
        }
    }
    try {
        track.keys = Keyframes::Parse(attribute.value, node.Get("ease", clipEase));
    } catch (const std::invalid_argument& fault) {
        node.Fail(fmt::format("{}: {}", attribute.name, fault.what()));
    }
    return track;
}

} // namespace

void AnimationClip::ReadXml(const XmlNode& node) {
    node.AllowOnly({"extends", "length", "loop", "ease"});
    name = Address();
    Read(node, ReadAsset<AnimationClip>(node, "extends").Get());
}

Shared<AnimationClip> AnimationClip::ReadInline(const XmlNode& node, std::string name,
                                                Shared<AnimationClip> inherited) {
    Shared<AnimationClip> base = ReadAsset<AnimationClip>(node, "clip");
    // An element with tracks of its own does not build on the inherited clip; it takes only
    // looping and perhaps events from it.
    if (!base && std::ranges::none_of(node.children, IsTrackElement)) {
        base = inherited;
    }
    const Shared<AnimationClip> clip = MakeShared<AnimationClip>();
    clip->name = base && node.Has("clip") ? base->name : std::move(name);
    // Set before `Read`, which falls back on it when there is neither a base nor a "loop"
    // attribute.
    clip->isLooping = inherited && inherited->isLooping;
    clip->Read(node, base.Get());

    // A state that only changes its looks keeps its events, at the same shares of the length.
    if (inherited && clip->events.empty()) {
        clip->events = inherited->events;
        for (AnimationEvent& event : clip->events) {
            // Going from 2 seconds to 1, an event at 0.5 moves to 0.25. One past the inherited end
            // lands on the new end.
            event.time = std::min(event.time / inherited->length, 1.0f) * clip->length;
        }
    }
    return clip;
}

float AnimationClip::WrapTime(double time) const {
    // With a length of 2, time 5 gives 1 when looping and 2 otherwise.
    return float(isLooping ? std::fmod(time, double(length)) : std::min(time, double(length)));
}

void AnimationClip::Read(const XmlNode& node, const AnimationClip* base) {
    if (base) {
        length = base->length;
        isLooping = base->isLooping;
        tracks = base->tracks;
        // A single event of its own drops the base's events, whereas tracks are replaced one by
        // one in `ReadTracks`.
        events = std::ranges::any_of(node.children, IsEventElement) ? std::vector<AnimationEvent>() : base->events;
    }
    if (node.Has("length")) {
        // Must come before the children are read, because their times already count in the new
        // length. The minimum keeps later divisions by the length away from 0.
        Stretch(std::max(node.Get<float>("length"), MIN_LENGTH));
    }
    for (const XmlNode& child : node.children) {
        if (IsTrackElement(child)) {
            ReadTracks(child, node.Get("ease", Ease::Linear));
        } else if (IsEventElement(child)) {
            events.push_back(ReadEvent(child));
            // Without a stated length a late event is no error, since it lengthens the clip below.
            if (events.back().time < 0 || (node.Has("length") && events.back().time > length)) {
                child.Fail("The event lies outside its clip");
            }
        } else if (node.name != "state" || !std::isupper(child.name.front())) {
            child.Fail(fmt::format("Unknown element <{}> in <{}>", child.name, node.name));
        }
    }
    // Stable, so events at the same time keep their order in the document.
    std::ranges::stable_sort(events, {}, &AnimationEvent::time);
    if (!node.Has("length")) {
        for (const AnimationTrack& track : tracks) {
            // Keys lengthen only a clip without a base; over a base, only a later event does.
            length = std::max(length, base ? 0 : track.keys.EndTime());
        }
        length = std::max(length, events.empty() ? 0 : events.back().time);
    }
    // A clip of the minimum length, such as one with a single key at 0, does not loop.
    isLooping = node.Get("loop", isLooping) && length > MIN_LENGTH;
    hasEssentialTracks = !std::ranges::all_of(tracks, &AnimationTrack::isPose);
}

void AnimationClip::Stretch(float newLength) {
    for (AnimationTrack& track : tracks) {
        // From 2 seconds to 4, a scale of 1 becomes 0.5, so the last key is reached at 4. `length`
        // changes last because both loops need the old value.
        track.timeScale *= length / newLength;
    }
    for (AnimationEvent& event : events) {
        event.time = std::min(event.time / length, 1.0f) * newLength;
    }
    length = newLength;
}

void AnimationClip::ReadTracks(const XmlNode& node, Ease clipEase) {
    // Without "on" there is one empty target, the animated object itself.
    const std::vector<std::string> targets = node.Has("on") ? SplitWords(node.Get("on")) : std::vector<std::string>(1);
    for (const XmlAttribute& attribute : node.attributes) {
        if (std::ranges::count(TRACK_OPTIONS, attribute.name) > 0) {
            continue;
        }
        AnimationTrack track = ReadTrack(node, attribute, clipEase);
        for (const std::string& target : targets) {
            track.target = target;
            // The later track wins over one from the base or from an earlier element. Fields are
            // compared as text, so "position" and "position.x" stay side by side.
            std::erase_if(tracks,
                          [&](const AnimationTrack& old) { return old.target == target && old.field == track.field; });
            tracks.push_back(track);
        }
    }
}

REGISTER_ASSET(AnimationClip);

} // namespace engine
