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
    void TriggerShowAnimation();
    void TriggerHideAnimation();
    void ResetAnimationTrigger();
    /// Fades out as soon as it has faded in, instead of staying its lifetime.
    void Hurry() { isHurried = true; }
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
    };

private:
    void OnLateUpdate() override;
    void OnLineFinished(const Ref<UIToastMessageNode>& line);
    void RemoveLine(const Ref<UIToastMessageNode>& line);
    /// The lines go in the top row between what the pages there show, and below the row when that leaves too little.
    void PlaceContainer();
    /// Below the row, the first place from the top where the lines fit clear of what the page shows, in screen
    /// pixels; `widest` in layout units. Where none is clear, `leastCovered` is the place whose covering of `weighed`
    /// costs the least.
    /// How tall the lines stand one under the other when they are `width` wide, in layout units.
    float StackHeight(float width) const;
    std::optional<Rect> TryFindPlaceBelow(const Rect& screen, float scale, const std::vector<Rect>& row,
                                          const std::vector<Rect>& below, const std::vector<Covering>& weighed,
                                          float widest, std::optional<Rect>& leastCovered) const;

    Ref<UIToastMessageNode> messageTemplate;
    Ref<Transform> container;
    /// Each line with its sender.
    Map<Ref<UIToastMessageNode>, Ref<const Object>> toastMessageNodes;
};

} // namespace pellinor
