/*
 * Draws a sprite with fixed borders that is also filled from left to right, as a gauge needs.
 * `OnPopulateMesh` splits the rectangle into three columns and three rows and cuts the columns off
 * at the fill edge. Without a border, or with the option off, the base image draws instead.
 */
#include "game/ui/widgets/ui_image_extender.h"

#include "engine/ui/ui_mesh.h"

namespace pellinor {
namespace {

/// Below this share nothing is drawn, so that a gauge all but empty shows no sliver of its end.
constexpr float LEAST_FILL = 0.001f;

} // namespace

REGISTER_COMPONENT(UIImageExtender);

void UIImageExtender::Describe(Fields& fields) {
    Image::Describe(fields);
    fields("isSliceAndFill", isSliceAndFill);
}

void UIImageExtender::SetSliceAndFill(bool value) {
    isSliceAndFill = value;
    MarkDrawChanged();
}

void UIImageExtender::OnPopulateMesh(UIMesh& mesh) {
    const Shared<Sprite>& sprite = GetSprite();
    const Vector4 border = sprite ? sprite->Border() : Vector4(0);
    if (!isSliceAndFill || border == Vector4(0))
        return Image::OnPopulateMesh(mesh);

    const Rect rect = GetRectTransform().GetRect();
    // Borders that together pass the rectangle on an axis shrink to meet in it.
    Vector2 low(border.x, border.y), high(border.z, border.w);
    // Borders of 20 and 40 on a width of 30 are scaled by 0.5, to 10 and 20.
    for (const Axis axis : {HORIZONTAL, VERTICAL}) {
        const float both = low[axis] + high[axis], size = rect.Size()[axis];
        if (both > size && both > 0) {
            low[axis] *= size / both;
            high[axis] *= size / both;
        }
    }
    const Vector2 positions[] = {rect.Min(), rect.Min() + low, rect.Max() - high, rect.Max()};
    // These use the unshrunk borders, so a squeezed border still shows its whole part of the
    // sprite.
    const Vector2 uvs[] = {{0, 0},
                           Vector2(border.x, border.y) / sprite->Size(),
                           Vector2(1) - Vector2(border.z, border.w) / sprite->Size(),
                           {1, 1}};

    const float fill = FillAmount();
    if (fill < LEAST_FILL)
        return;
    const float edge = positions[0].x + (positions[3].x - positions[0].x) * fill;
    for (int column = 0; column < 3 && edge >= positions[column].x; ++column) {
        const float start = positions[column].x, end = std::min(edge, positions[column + 1].x);
        const float width = positions[column + 1].x - start;
        // A missing border gives a column without width, which would divide by zero below.
        if (end <= start || width <= 0)
            continue;
        // The texture is cut, not squeezed. With borders of 20 in a sprite 100 wide, drawn 200
        // wide at a fill of 0.25, the edge is at 50 and the middle column ends at 0.2 + 30 / 160 *
        // 0.6 = 0.3125.
        const float uvEnd = uvs[column].x + (end - start) / width * (uvs[column + 1].x - uvs[column].x);
        for (int row = 0; row < 3; ++row) {
            if (positions[row + 1].y <= positions[row].y)
                continue;
            mesh.AddQuad(Rect::FromMinMax({start, positions[row].y}, {end, positions[row + 1].y}),
                         Rect::FromMinMax({uvs[column].x, uvs[row].y}, {uvEnd, uvs[row + 1].y}), GetColor());
        }
    }
}

} // namespace pellinor
