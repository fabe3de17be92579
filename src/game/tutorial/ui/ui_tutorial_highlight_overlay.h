#pragma once

#include "engine/render/material.h"
#include "game/ui/ui_kit.h"

#include <array>
#include <vector>

namespace pellinor {

class GameButton;

/// The round openings of the tutorial layer: up to four, each with an optional tap button. Sizes and offsets come in
/// canvas units, or as screen points for world objects, and go to the material in screen pixels, measured from the
/// screen's centre; the four slot panels under `image` draw the openings from the same figures, and `image` itself
/// draws the layer in its `shade`, see-through where an opening is.
class UITutorialHighlightOverlay : public Component {
public:
    static constexpr int MAX_HIGHLIGHT_SLOT = 4;
    /// A tap button is half the size of its opening.
    static constexpr float CONVERT_TO_CIRCLE_SCALE = 0.5f;

    /// A tap on the button of any opening.
    Event<> EventHighlightButtonClicked;

    void Describe(Fields& fields) override;
    void Init(float canvasSizeX, float canvasSizeY);
    void Dispose();
    /// `highlightSize` in canvas units; without it the overlay's own.
    void SetHighlight(const std::vector<Vector3>& highlightTargetTransforms, bool isWorldObject,
                      std::optional<Vector2> highlightSize, bool isShowHighlightButton);

    const engine::Material& Material() const { return material; }
    /// The slots in use, in order.
    int ShownCount() const { return shown; }
    std::vector<Ref<SceneObject>> ShownSlots() const;

private:
    void OnHighlightButtonClicked();

    Vector2 highlightSize{240, 240};
    Ref<SceneObject> image;
    Color shade = Color::CLEAR;
    std::vector<Ref<GameButton>> highlightButtons;
    engine::Material material;
    Vector2 canvasSize;
    int shown = 0;
    bool isInitialized = false;
};

/// The rectangular openings of the tutorial layer: up to four, without buttons. Each stretches with the screen's width
/// and height apart. The layer is drawn as the round one's is.
class UITutorialSquareHighlightOverlay : public Component {
public:
    static constexpr int MAX_HIGHLIGHT_SLOT = UITutorialHighlightOverlay::MAX_HIGHLIGHT_SLOT;

    void Describe(Fields& fields) override;
    void Init(float canvasSizeX, float canvasSizeY);
    void Dispose();
    void SetHighlight(const std::vector<Vector3>& targetPosition, std::optional<Vector2> highlightSize);

    const engine::Material& Material() const { return material; }
    int ShownCount() const { return shown; }
    std::vector<Ref<SceneObject>> ShownSlots() const;

private:
    Vector2 highlightSize{240, 240};
    Ref<SceneObject> image;
    Color shade = Color::CLEAR;
    engine::Material material;
    Vector2 canvasSize;
    int shown = 0;
};

} // namespace pellinor
