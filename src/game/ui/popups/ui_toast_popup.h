#pragma once

#include "game/foundation/scene/pool.h"
#include "game/ui/popups/popup.h"

#include <optional>
#include <vector>

namespace pellinor {

struct ToastText;

/// One pooled toast line: it fades in, stays, and fades out.
class UIToastMessageNode : public PoolObject<UIToastMessageNode> {
public:
    Event<Ref<UIToastMessageNode>> EventToastMessageAnimationFinished;

    void Describe(Fields& fields) override;
    void ShowToastMessage(const ToastText& message, float lifetime);
    /// Takes the message's text, to be shown by `Start`.
    void SetMessage(const ToastText& message);
    /// Fades in, stays `lifetime` seconds, and fades out.
    void Start(float lifetime);
    void TriggerShowAnimation();
    void TriggerHideAnimation();
    void ResetAnimationTrigger();
    /// Fades out as soon as it has faded in, instead of staying its lifetime.
    void Hurry() { isHurried = true; }
    [[nodiscard]] bool IsHurried() const { return isHurried; }
    void Dispose() { animation.Stop(); }
    /// The text wraps past this, in layout units.
    void SetMaxTextWidth(float width);
    /// What the line would take without wrapping, in layout units.
    float OneLineWidth() const;
    /// How tall the line stands when it is `width` wide and its text wraps to that, in layout units.
    float HeightAt(float width);

private:
    void OnReturned() override;
    Routine Animate(float lifetime);

    Ref<Animator> animator;
    /// Has its `LocalizedText`, which follows a change of language while the line is up.
    Ref<Text> messageText;
    RoutineSlot animation;
    bool isHurried = false;
    /// Heights by whole width, for the text that `measuredText` holds.
    std::string measuredText;
    Map<int, float> heights;
};

/// Holds the toasts that are on screen. It never animates itself; only its lines do.
class UIToastPopup : public Popup {
public:
    /// Seconds between a line's fading in and its fading out.
    static constexpr float MESSAGE_LIFETIME = 3;

    /// Carries whoever asked for the line, since several visualizers share the popup.
    Event<const Object*> EventToastMessageAnimationFinished;

    void Describe(Fields& fields) override;
    void ShowToastMessage(const ToastText& message, const Object* sender = nullptr);
    /// Takes away one sender's lines, and raises nothing.
    void Clear(const Object* sender = nullptr);
    /// One sender's lines fade out without staying their lifetime.
    void Hurry(const Object* sender);

    /// The band at the top of the screen where headers keep their titles and counters, in layout units.
    static constexpr float TOP_ROW_HEIGHT = 180;

    /// What the page shows under a place, in screen pixels, and how much covering it costs for each square pixel.
    struct Covering {
        Rect area;
        float weight = 1;
        bool operator==(const Covering&) const = default;
    };

    /// Where the lines go, in layout units from the top of the screen's middle.
    struct Place {
        float width = 0, centre = 0, top = 0;
        /// Whether the lines lie clear of what the page shows, and whether they lie in the top row.
        bool isClear = false, isInRow = false;
    };

private:
    /// What the pages under the toasts show, gathered once for each placing.
    struct Scene {
        Rect screen;
        float scale = 1;
        std::vector<Rect> row, below;
        std::vector<Covering> weighed;
        bool operator==(const Scene&) const = default;
    };
    /// A place found for some lines over a scene; the page seldom changes from frame to frame, and the search is long.
    struct FoundPlace {
        Scene scene;
        std::vector<std::pair<const UIToastMessageNode*, float>> lines;
        std::optional<Place> place;
    };

    void OnLateUpdate() override;
    void OnLineFinished(const Ref<UIToastMessageNode>& line);
    void RemoveLine(const Ref<UIToastMessageNode>& line);
    /// The lines on screen, in the order they came, less those held back.
    std::vector<Ref<UIToastMessageNode>> ShownLines() const;
    std::optional<Scene> TryGatherScene() const;
    /// The lines go in the top row between what the pages there show, and below the row when that leaves too little.
    std::optional<Place> TryFindPlace(const Scene& scene, const std::vector<Ref<UIToastMessageNode>>& lines) const;
    std::optional<Place> SearchPlace(const Scene& scene, const std::vector<Ref<UIToastMessageNode>>& lines) const;
    /// Whether `line` may join the lines shown: where they lie clear of the page it must too, and lines that lie in
    /// the top row are not moved out of it. A line that may not waits until lines before it have gone.
    bool MayJoin(const Scene& scene, const Ref<UIToastMessageNode>& line) const;
    void ShowHeldLines(const Scene& scene);
    void PlaceContainer();
    /// How tall the lines stand one under the other when they are `width` wide, in layout units.
    float StackHeight(const std::vector<Ref<UIToastMessageNode>>& lines, float width) const;
    /// Below the row, the first place from the top where the lines fit clear of what the page shows, in screen
    /// pixels; `widest` in layout units. Where none is clear, `leastCovered` is the place whose covering of `weighed`
    /// costs the least.
    std::optional<Rect> TryFindPlaceBelow(const Scene& scene, const std::vector<Ref<UIToastMessageNode>>& lines,
                                          float widest, std::optional<Rect>& leastCovered) const;

    Ref<UIToastMessageNode> messageTemplate;
    Ref<Transform> container;
    /// Each line with its sender.
    Map<Ref<UIToastMessageNode>, Ref<const Object>> toastMessageNodes;
    /// Lines that came while no clear place held them beside those shown, hidden, first come first.
    std::vector<Ref<UIToastMessageNode>> heldLines;
    /// The latest searches, newest last.
    mutable std::vector<FoundPlace> foundPlaces;
};

} // namespace pellinor
