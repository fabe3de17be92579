#pragma once

#include "game/ui/pages/base_ui_page.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class HighlightInfoModel;
class UITutorialHighlightOverlay;
class UITutorialSquareHighlightOverlay;

/// The tutorial layer over a real screen: a dark overlay, up to four round openings with optional tap buttons over the
/// controls the player must touch, and up to four square ones. A page may leave out either kind of opening.
class UITutorialCanvas : public BaseUICanvas {
public:
    static constexpr int MAX_HIGHLIGHT_SLOT = 4;

    /// A tap on the button of any round opening.
    Event<> EventHighlightButtonClicked;

    void Describe(Fields& fields) override;
    virtual void Init();
    virtual void Dispose();

    void ShowBlackOverlay() { blackOverlay->SetActive(true); }
    void HideBlackOverlay() { blackOverlay->SetActive(false); }
    bool IsBlackOverlayShown() const { return blackOverlay->IsActiveSelf(); }
    /// A battle lesson lets the player's drag through the dark layer onto the battle's own card; its input blocks keep
    /// every other card still.
    void SetBlackOverlayBlocksTouches(bool isBlocking);
    /// Without its shade the layer is clear and still keeps the presses off the screen below: a popup of that screen
    /// reads under its own scrim while a copy alone takes the tap.
    void SetBlackOverlayShaded(bool isShaded);
    /// Positions are offsets from the screen centre in canvas units, or screen points in pixels for world objects.
    void ShowHighlightOverlay(const HighlightInfoModel& model) { ShowHighlight(model, false); }
    void HideHighlightOverlay() { HideHighlight(false); }
    void ShowSquareHighlightOverlay(const HighlightInfoModel& model) { ShowHighlight(model, true); }
    void HideSquareHighlightOverlay() { HideHighlight(true); }
    int ShownHighlightCount(bool isSquare) const;
    /// The square openings shown, which the dialog keeps clear of.
    std::vector<Ref<SceneObject>> ShownSquareHighlights() const;
    /// What the player is shown to press on this layer, which the dialog keeps clear of too: each shown copy of its
    /// pages (outermost first, a copy's own parts left out) and each round opening. A dialog held by the layer and
    /// blockers that fill the screen are not among them.
    std::vector<Ref<SceneObject>> ShownPressables() const;
    const Ref<UITutorialHighlightOverlay>& HighlightOverlay() const { return highlightOverlay; }
    const Ref<UITutorialSquareHighlightOverlay>& SquareHighlightOverlay() const { return squareHighlightOverlay; }

protected:
    void OnLateUpdate() override;

private:
    void ShowHighlight(const HighlightInfoModel& model, bool isSquare);
    /// Puts each square opening around its framed rectangle again.
    void FrameAgain();
    void HideHighlight(bool isSquare);
    void OnHighlightButtonClicked();

    Ref<SceneObject> blackOverlay;
    /// The layer's own opacity, which its shade takes back.
    std::optional<float> shadeAlpha;
    Ref<UITutorialHighlightOverlay> highlightOverlay;
    Ref<UITutorialSquareHighlightOverlay> squareHighlightOverlay;
    std::vector<Ref<const RectTransform>> framedRects;
    /// The screen's size when the square openings were placed, and the one that a resize is waiting out.
    Vector2 framedAt, resizedTo;
};

} // namespace pellinor
