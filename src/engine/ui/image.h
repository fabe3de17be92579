#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

struct BoxStyle;
struct UIMesh;

/// How a sprite without a nine-slice border meets a rectangle of another shape.
enum class ImageScaling { Contain, Cover, Stretch };

/// Where the part that the fill amount shows grows from. The radial ones start at `fillAngle`.
enum class FillMethod { None, Left, Right, Bottom, Top, Clockwise, CounterClockwise };

/// One radius for all corners, or four: top left, top right, bottom right, bottom left.
struct CornerRadii {
    [[nodiscard]] static std::optional<CornerRadii> TryParse(std::string_view text);
    std::string ToString() const;

    Vector4 radii{0, 0, 0, 0};
};

/// A box with rounded or cut corners, a sprite, or a sprite on a box. The colour tints both; with neither, nothing
/// shows.
class Image : public Graphic {
public:
    void Describe(Fields& fields) override;
    std::optional<float> MeasureContent(Axis axis) override;
    void ModifyDraw(DrawState& state) override;

    const Shared<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(Shared<Sprite> value);
    void SetScaling(ImageScaling value);

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    void SetFillMethod(FillMethod value);

    /// The colours of the box; `end` makes a gradient.
    void SetBackground(Color start, std::optional<Color> end = std::nullopt);
    /// Whether the box shows a blurred copy of what lies behind it.
    bool IsBlurred() const { return blur; }
    void SetBlur(bool value);
    /// The glow or drop shadow around the box; clear draws none.
    Color Shadow() const { return shadow; }
    void SetShadow(Color value);
    /// The box as it is drawn, tinted.
    BoxStyle Box() const;

protected:
    void DrawContent(DrawList& list, const DrawState& state) override;
    /// Builds the sprite's triangles.
    virtual void OnPopulateMesh(UIMesh& mesh);

private:
    bool IsSliced() const;
    /// The nine-slice border (left, bottom, right, top): the image's own `slices`, else the sprite's.
    Vector4 SliceBorder() const;
    bool IsPartlyFilled() const { return fillMethod != FillMethod::None && fillAmount < 1; }
    bool IsRadial() const { return fillMethod >= FillMethod::Clockwise; }
    /// Where the whole sprite lies; beyond the rectangle when it covers it.
    Rect SpriteArea() const;
    Rect FilledPart(const Rect& rect) const;
    void AddSector(UIMesh& mesh, const Rect& rect, const Rect& uv, Color color, float amount) const;
    void AddSlices(UIMesh& mesh, const Rect& rect) const;
    void DrawBox(DrawList& list, const Rect& rect) const;

    Shared<Sprite> sprite;
    ImageScaling scaling = ImageScaling::Contain;
    /// A nine-slice border in the sprite's units for a sprite drawn here that has none of its own, such as a frame
    /// made for a square that lines a wide card.
    Insets slices;
    /// The point of the sprite, from its bottom left, that stays in place when it is cropped or has room to spare.
    Vector2 focus{0.5f, 0.5f};

    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    float fillAngle = 0;
    float ringWidth = 0;
    /// Shows where the fill has not reached.
    Color track = Color::CLEAR;

    Color background = Color::CLEAR;
    std::optional<Color> backgroundEnd;
    float gradientAngle = 0;
    CornerRadii radius;
    bool cut = false;
    float skew = 0;
    Color border = Color::CLEAR;
    float borderWidth = 2;
    Color shadow = Color::CLEAR;
    float shadowSize = 16;
    Vector2 shadowOffset{0, 0};
    bool blur = false;
    std::optional<Color> ink;
};

} // namespace engine
