/*
 * Draws a box, a sprite or both on one rectangle. DrawContent leads: the blur goes down first,
 * then DrawBox lays the track and box, OnPopulateMesh builds the sprite's triangles, and the
 * border closes over them. FilledPart trims straight fills, while radial fills become sectors and
 * nine-slice sprites go through AddSlices. Setters for looks only mark the drawing as changed, but
 * a new sprite also asks for layout, because MeasureContent derives a size from it.
 */
#include "engine/ui/image.h"

#include "engine/ui/ui_mesh.h"

namespace engine {
namespace {

/// The part of the unit square that `part` is of `whole`.
Rect Portion(const Rect& part, const Rect& whole) {
    // Divides by the size of `whole`, which must not be empty. A part from 25 to 100 of a whole
    // from 0 to 100 gives 0.25 to 1.
    return Rect::FromMinMax((part.Min() - whole.Min()) / whole.Size(), (part.Max() - whole.Min()) / whole.Size());
}

bool IsEmpty(const Rect& rect) {
    return rect.width <= 0 || rect.height <= 0;
}

/// Below this share a sliced sprite's fill draws nothing, so that a gauge all but empty shows no sliver of its edge.
constexpr float LEAST_SLICED_FILL = 0.001f;

} // namespace

REGISTER_COMPONENT(Image);

// Borrows the text format of Insets, whose left, top, right and bottom stand for the corners
// clockwise from the top left. ToString has to keep the same mapping, or a value would not survive
// being written and read again.
std::optional<CornerRadii> CornerRadii::TryParse(std::string_view text) {
    const std::optional<Insets> numbers = Insets::TryParse(text);
    if (!numbers)
        return std::nullopt;
    return CornerRadii{{numbers->left, numbers->top, numbers->right, numbers->bottom}};
}

std::string CornerRadii::ToString() const {
    return Insets{radii.x, radii.y, radii.z, radii.w}.ToString();
}

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Optional("sprite", sprite);
    fields("scaling", scaling);
    fields("slices", slices);
    fields("focus", focus);
    fields("fillFrom", fillMethod);
    fields("fillAmount", fillAmount);
    fields("fillAngle", fillAngle);
    fields("ringWidth", ringWidth);
    fields("track", track);
    fields("bg", background);
    fields("bg2", backgroundEnd);
    fields("gradientAngle", gradientAngle);
    fields("radius", radius);
    fields("cut", cut);
    fields("skew", skew);
    fields("border", border);
    fields("borderWidth", borderWidth);
    fields("shadow", shadow);
    fields("shadowSize", shadowSize);
    fields("shadowOffset", shadowOffset);
    fields("blur", blur);
    fields("ink", ink);
}

std::optional<float> Image::MeasureContent(Axis axis) {
    // Only a contained, unsliced sprite asks for a size; the other kinds adapt to whatever
    // rectangle they get.
    if (!sprite || IsSliced() || scaling != ImageScaling::Contain)
        return std::nullopt;
    const RectTransform& rect = GetRectTransform();
    const Vector2 natural = sprite->Size();
    // Height follows the width already laid out: a 200 by 100 sprite in a width of 300 asks for
    // 150.
    if (axis == VERTICAL)
        return rect.Size().x * natural.y / natural.x;
    // Width follows the height only if that is fixed. Otherwise the height may itself come from
    // the width, so the sprite's natural width breaks the circle.
    return rect.GetSizeRule(VERTICAL).mode == SizeMode::Fixed ? rect.Size().y * natural.x / natural.y : natural.x;
}

void Image::ModifyDraw(DrawState& state) {
    state.ink = ink.value_or(state.ink);
}

void Image::SetSprite(Shared<Sprite> value) {
    SetAndRelayout(sprite, std::move(value));
}

void Image::SetScaling(ImageScaling value) {
    scaling = value;
    MarkDrawChanged();
}

void Image::SetFillAmount(float value) {
    // NaN fails the comparison and so becomes 0 instead of reaching the clamp.
    fillAmount = value > 0 ? Clamp01(value) : 0;
    MarkDrawChanged();
}

void Image::SetFillMethod(FillMethod value) {
    fillMethod = value;
    MarkDrawChanged();
}

void Image::SetBackground(Color start, std::optional<Color> end) {
    background = start;
    backgroundEnd = end;
    MarkDrawChanged();
}

void Image::SetBlur(bool value) {
    blur = value;
    MarkDrawChanged();
}

void Image::SetShadow(Color value) {
    shadow = value;
    MarkDrawChanged();
}

BoxStyle Image::Box() const {
    const Color tint = GetColor();
    // A clear border or shadow gets a size of 0, so callers need to test the sizes alone.
    return {.fill = background * tint,
            .fillEnd = backgroundEnd ? std::optional(*backgroundEnd * tint) : std::nullopt,
            .gradientAngle = gradientAngle,
            .radii = radius.radii,
            .cut = cut,
            .skew = skew,
            .borderWidth = border.a > 0 ? borderWidth : 0,
            .border = border * tint,
            .shadowSize = shadow.a > 0 ? shadowSize : 0,
            .shadowOffset = shadowOffset,
            .shadow = shadow * tint};
}

bool Image::IsSliced() const {
    return sprite && SliceBorder() != Vector4(0);
}

// Reorders the insets so that x and y hold the lower left sides and z and w the upper right ones,
// as AddSlices splits them. One inset that is not zero replaces the sprite's whole border; the two
// are not mixed side by side.
Vector4 Image::SliceBorder() const {
    if (slices != Insets())
        return {slices.left, slices.bottom, slices.right, slices.top};
    return sprite ? sprite->Border() : Vector4(0);
}

Rect Image::SpriteArea() const {
    const Rect rect = GetRectTransform().GetRect();
    if (scaling == ImageScaling::Stretch || IsSliced())
        return rect;
    // Needs a sprite from here on. A 100 by 50 sprite in a 200 by 200 rectangle has ratios 2 and
    // 4: Contain takes 2 and gives 200 by 100, Cover takes 4 and gives 400 by 200.
    const Vector2 ratios = rect.Size() / sprite->Size();
    const Vector2 size =
        sprite->Size() * (scaling == ImageScaling::Cover ? std::max(ratios.x, ratios.y) : std::min(ratios.x, ratios.y));
    // The spare room is negative where Cover overflows: with 200 minus 400 and a focus of 0.5, the
    // sprite starts 100 left of the rectangle and is cropped equally on both sides.
    const Vector2 min = rect.Min() + (rect.Size() - size) * focus;
    return Rect::FromMinMax(min, min + size);
}

Rect Image::FilledPart(const Rect& rect) const {
    // Radial methods and None fall to the default and keep the whole rectangle; AddSector applies
    // a radial amount as an angle instead.
    const Vector2 filled = rect.Size() * Clamp01(fillAmount);
    switch (fillMethod) {
    case FillMethod::Left: return {rect.x, rect.y, filled.x, rect.height};
    case FillMethod::Right: return {rect.XMax() - filled.x, rect.y, filled.x, rect.height};
    case FillMethod::Bottom: return {rect.x, rect.y, rect.width, filled.y};
    case FillMethod::Top: return {rect.x, rect.YMax() - filled.y, rect.width, filled.y};
    default: return rect;
    }
}

void Image::AddSector(UIMesh& mesh, const Rect& rect, const Rect& uv, Color color, float amount) const {
    // The sign gives the direction of the sweep. Every method but Clockwise turns backwards, so
    // callers check IsRadial first.
    const float fullTurn = fillMethod == FillMethod::Clockwise ? 360 : -360;
    mesh.AddSector(rect, Box(), uv, color, fillAngle, fullTurn * Clamp01(amount), ringWidth);
}

void Image::AddSlices(UIMesh& mesh, const Rect& rect) const {
    if (fillMethod != FillMethod::None && fillAmount < LEAST_SLICED_FILL)
        return;
    const Vector4 sides = SliceBorder();
    const Vector2 low(sides.x, sides.y), high(sides.z, sides.w);
    // Borders too big for the rectangle shrink, each axis by itself: sides of 40 and 40 in a width
    // of 60 are scaled by 0.75 to 30 each, leaving no middle. The lower bound of 1 avoids a
    // division by zero on an axis without a border.
    const Vector2 squeeze = glm::min(Vector2(1), rect.Size() / glm::max(low + high, Vector2(1)));
    const Vector2 positions[] = {rect.Min(), rect.Min() + low * squeeze, rect.Max() - high * squeeze, rect.Max()};
    // These stay unsqueezed, so a shrunken corner still shows all of its picture.
    const Vector2 uvs[] = {{0, 0}, low / sprite->Size(), Vector2(1) - high / sprite->Size(), {1, 1}};
    // The slices are laid out for the full rectangle and then cut, so corners keep their size
    // while a gauge fills.
    const Rect shown = FilledPart(rect);

    for (int cell = 0; cell < 9; ++cell) {
        const int x = cell % 3, y = cell / 3;
        const Rect slice = Rect::FromMinMax({positions[x].x, positions[y].y}, {positions[x + 1].x, positions[y + 1].y});
        const Rect visible = slice.Intersection(shown);
        if (IsEmpty(visible))
            continue;
        // A cell cut by the fill shows the same share of its texture, which crops the picture
        // instead of squashing it. The slice cannot be empty here, since its visible part is not.
        const Rect part = Portion(visible, slice);
        const Vector2 uvMin(uvs[x].x, uvs[y].y), uvSize = Vector2(uvs[x + 1].x, uvs[y + 1].y) - uvMin;
        mesh.AddQuad(visible, Rect::FromMinMax(uvMin + part.Min() * uvSize, uvMin + part.Max() * uvSize), GetColor());
    }
}

void Image::OnPopulateMesh(UIMesh& mesh) {
    const Rect rect = GetRectTransform().GetRect();
    // A radial fill wins over slicing: such a sprite is stretched over the rectangle and drawn as
    // a sector.
    if (IsSliced() && !IsRadial())
        return AddSlices(mesh, rect);

    const Rect area = SpriteArea();
    // Cover reaches beyond the rectangle, so the area is clipped before the fill is measured; half
    // full then means half of what can be seen.
    const Rect shown = FilledPart(area.Intersection(rect));
    if (IsEmpty(shown))
        return;
    // Outside radial fills, a contained sprite gets a plain style, and the box's corners, cut and
    // skew shape only covering and stretched sprites.
    if (IsRadial())
        AddSector(mesh, shown, Portion(shown, area), GetColor(), fillAmount);
    else
        mesh.AddShape(shown, scaling == ImageScaling::Contain ? BoxStyle() : Box(), Portion(shown, area), GetColor());
}

void Image::DrawBox(DrawList& list, const Rect& rect) const {
    BoxStyle box = Box();
    // The track fades with the image but does not take its tint.
    const Color trackColor = track.WithAlpha(track.a * Alpha());
    // A full radial fill without a ring is simply the whole box, so it takes the ordinary path
    // below. The feather is one pixel in local units: at 2 pixels per unit it is 0.5.
    if (IsRadial() && !sprite && (IsPartlyFilled() || ringWidth > 0)) {
        UIMesh mesh{.feather = 1 / std::max(list.PixelSize({1, 1}).x, 0.01f)};
        if (trackColor.a > 0)
            AddSector(mesh, rect, {}, trackColor, 1);
        AddSector(mesh, rect, {}, box.fill, fillAmount);
        list.AddMesh(mesh.vertices, mesh.triangles, nullptr);
        return;
    }
    if (trackColor.a > 0)
        list.AddBox(rect, {.fill = trackColor, .radii = box.radii, .cut = cut, .skew = skew});

    // A border goes over the sprite, where it hides the sprite's rough edge.
    if (sprite)
        box.borderWidth = 0;
    // With a sprite, the fill amount trims the sprite alone and the box behind it stays whole.
    const Rect shown = sprite ? rect : FilledPart(rect);
    if (!IsEmpty(shown) && (box.fill.a > 0 || box.fillEnd || box.borderWidth > 0 || box.shadowSize > 0))
        list.AddBox(shown, box);
}

void Image::DrawContent(DrawList& list, const DrawState& state) {
    const Rect rect = GetRectTransform().GetRect();
    if (IsEmpty(rect))
        return;
    if (blur)
        list.AddBlur(rect, Color::WHITE.WithAlpha(Alpha()));
    DrawBox(list, rect);
    if (!sprite)
        return;

    UIMesh mesh;
    OnPopulateMesh(mesh);
    // Slices keep their corners in sprite units, so a sliced sprite is rasterized for its own
    // size. Others use the size of the whole painted sprite, cropped parts included, to match the
    // texture coordinates.
    const Vector2 paintedSize = IsSliced() ? sprite->Size() : SpriteArea().Size();
    if (!mesh.triangles.empty())
        list.AddMesh(mesh.vertices, mesh.triangles, sprite->Rasterize(list.PixelSize(paintedSize)));

    // DrawBox left the border out for this step. The fill must go, or it would cover the sprite,
    // and the shadow has been drawn already.
    if (BoxStyle frame = Box(); frame.borderWidth > 0) {
        frame.fill = Color::CLEAR;
        frame.fillEnd.reset();
        frame.shadowSize = 0;
        list.AddBox(rect, frame);
    }
}

} // namespace engine
