/*
 * Reads a timeline from XML into tracks of spans and a list of signals. `ReadXml` passes each
 * child that is not a signal to `ReadTrack`, which picks a row of the syntax table by element name
 * and reads the spans with that row's function. Spans and signals end up sorted by time, which
 * `SpanAt` and the director's walk through the signals depend on. The duration grows with what is
 * read, unless the file gives one.
 */
#include "engine/animation/timeline.h"

#include "engine/animation/private/asset_reading.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

TimelineSpan ReadSpan(const XmlNode& node) {
    // Without an `until` the span has no end.
    return {.start = node.Get<float>("at"), .end = node.Get("until", FLOAT_INFINITY), .fade = node.Get<float>("fade")};
}

TimelineSpan ReadActiveSpan(const XmlNode& node) {
    node.AllowOnly({"at", "until"});
    return ReadSpan(node);
}

TimelineSpan ReadClipSpan(const XmlNode& node) {
    node.AllowOnly({"at", "fade", "clip", "length", "loop", "ease", "speed"});
    TimelineSpan span = ReadSpan(node);
    span.clip = AnimationClip::ReadInline(node, node.name, nullptr);
    node.Read("speed", span.speed);
    // This check has to come before the division by the speed below.
    if (span.speed <= 0) {
        node.Fail("The speed must be above 0");
    }
    // The end follows from the clip, which is why `until` is not allowed here. A clip of 3 seconds
    // at speed 1.5 that starts at 1 ends at 3.
    span.end = span.start + span.clip->Length() / span.speed;
    return span;
}

TimelineSpan ReadShot(const XmlNode& node) {
    node.AllowOnly({"at", "until", "fade", "camera"});
    TimelineSpan span = ReadSpan(node);
    span.camera = node.Require("camera");
    return span;
}

struct TrackSyntax {
    std::string_view element;
    TimelineTrackKind kind;
    std::string_view spanElement;
    TimelineSpan (*readSpan)(const XmlNode&);
};

// A new kind of track needs a row here and a branch in `TrackPlayer::Create`, which makes a camera
// player for every kind it does not test for.
constexpr TrackSyntax TRACK_SYNTAXES[] = {{"activation", TimelineTrackKind::Activation, "active", ReadActiveSpan},
                                          {"animation", TimelineTrackKind::Animation, "play", ReadClipSpan},
                                          {"cameras", TimelineTrackKind::Camera, "shot", ReadShot}};

TimelineTrack ReadTrack(const XmlNode& node) {
    const auto syntax = std::ranges::find(TRACK_SYNTAXES, node.name, &TrackSyntax::element);
    if (syntax == std::end(TRACK_SYNTAXES)) {
        node.Fail(fmt::format("Unknown element <{}> in a timeline", node.name));
    }
    TimelineTrack track{syntax->kind, node.Get("name"), node.Get("on"), {}, OriginOf(node)};
    const auto isSpan = [&](const XmlNode& child) { return child.name == syntax->spanElement; };
    if (std::ranges::none_of(node.children, isSpan)) {
        // The track's element is its own only span. Only an inline clip has children of its own.
        if (syntax->kind != TimelineTrackKind::Animation && !node.children.empty()) {
            node.children.front().Fail(
                fmt::format("Expected <{}>, not <{}>", syntax->spanElement, node.children.front().name));
        }
        // The span is read from a copy without the track's own attributes, because the span
        // readers' lists of allowed attributes do not include them.
        XmlNode span = node;
        std::erase_if(span.attributes,
                      [](const XmlAttribute& each) { return each.name == "name" || each.name == "on"; });
        track.spans.push_back(syntax->readSpan(span));
        return track;
    }
    // Once there are child spans, timing belongs to them, so the track's element may hold nothing
    // but its name and target.
    node.AllowOnly({"name", "on"});
    for (const XmlNode& child : node.children) {
        if (!isSpan(child)) {
            child.Fail(fmt::format("Expected <{}>, not <{}>", syntax->spanElement, child.name));
        }
        track.spans.push_back(syntax->readSpan(child));
    }
    // Spans with the same start keep the order of the file, so `SpanAt` answers with the later one
    // in the file.
    std::ranges::stable_sort(track.spans, {}, &TimelineSpan::start);
    return track;
}

} // namespace

const TimelineSpan* TimelineTrack::SpanAt(double time) const {
    // Finds the first span that starts too late and steps back by one. With starts at 0, 2 and 5,
    // time 3 finds the one at 5 and returns the one at 2. Before the first start, or without
    // spans, there is nothing to step back to.
    const auto after = std::ranges::find_if(spans, [&](const TimelineSpan& span) { return span.start > time; });
    return after == spans.begin() ? nullptr : &*std::prev(after);
}

void Timeline::ReadXml(const XmlNode& node) {
    node.AllowOnly({"duration"});
    for (const XmlNode& child : node.children) {
        if (child.name == "signal") {
            child.AllowOnly({"at", "type", "value"});
            signals.push_back({child.Require<float>("at"), child.Get("type"), child.Get("value")});
            // The limit is the attribute and not the member, which at this point holds just what
            // has been gathered so far.
            if (signals.back().time < 0 || signals.back().time > node.Get("duration", FLOAT_INFINITY)) {
                child.Fail("The signal lies outside its timeline");
            }
            duration = std::max(duration, signals.back().time);
            continue;
        }
        for (const TimelineSpan& span : tracks.emplace_back(ReadTrack(child)).spans) {
            // A span without an end counts by its start, or the timeline would become infinitely
            // long.
            duration = std::max(duration, std::isfinite(span.end) ? span.end : span.start);
        }
    }
    // Signals of the same time keep the order of the file, and are delivered in it.
    std::ranges::stable_sort(signals, {}, &TimelineSignal::time);
    // Read last, so that a duration given in the file replaces the gathered one, even when it is
    // shorter.
    node.Read("duration", duration);
}

REGISTER_ASSET(Timeline);

} // namespace engine
