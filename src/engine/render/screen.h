#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {

/// The size of the picture in pixels, counted from the bottom left. Reach it with `Service<Screen>()`. The window
/// sets it; with no display it is whatever the harness chose.
class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 1280, DEFAULT_HEIGHT = 720;

    Event<> EventResized;

    int Width() const { return width; }
    int Height() const { return height; }
    Vector2 Size() const { return {width, height}; }
    float Aspect() const { return float(width) / float(height); }
    /// The part that no notch or rounded corner covers.
    Rect SafeArea() const { return Rect::FromMinMax({insets.x, insets.y}, Size() - Vector2(insets.z, insets.w)); }

    void SetSize(int newWidth, int newHeight) {
        if (newWidth < 1 || newHeight < 1 || (newWidth == width && newHeight == height))
            return;
        width = newWidth;
        height = newHeight;
        EventResized();
    }
    /// Left, bottom, right and top.
    void SetSafeInsets(Vector4 value) {
        insets = value;
        EventResized();
    }

private:
    int width = DEFAULT_WIDTH, height = DEFAULT_HEIGHT;
    Vector4 insets{0, 0, 0, 0};
};

} // namespace engine
