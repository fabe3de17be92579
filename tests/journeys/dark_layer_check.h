#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "support/engine/screen_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string_view>

namespace pellinor {

/// A tutorial's dark layer lies over the 3D views as over any lower canvas: where a model is drawn (the pixels that
/// change when its holder is hidden), the picture with the layer up is no brighter than the layer's colour blended
/// over the bare picture.
inline void ExpectModelsUnderDarkLayer(engine::ScreenDriver& driver, std::string_view layerPath,
                                       std::initializer_list<std::string_view> holders) {
    constexpr float MODEL_CHANGE = 0.1f, TOLERANCE = 0.04f;
    constexpr size_t LEAST_PIXELS = 400;
    const Ref<SceneObject> layer = driver.Find(layerPath);
    const Ref<Image> shade = layer->GetComponent<Image>();
    ASSERT_TRUE(driver.IsVisible(layerPath) && shade) << layerPath << " is up";
    const Color tint = shade->Box().fill;
    const float layerLight = (tint.r + tint.g + tint.b) / 3;
    const auto light = [](Texture& picture, int x, int y) {
        const Color pixel = picture.GetPixel(x, y);
        return (pixel.r + pixel.g + pixel.b) / 3;
    };
    for (const std::string_view path : holders) {
        const Ref<SceneObject> holder = driver.Find(path);
        const TexturePtr shaded = driver.Shot();
        layer->SetActive(false);
        const TexturePtr bare = driver.Shot();
        holder->SetActive(false);
        const TexturePtr empty = driver.Shot();
        holder->SetActive(true);
        layer->SetActive(true);

        size_t pixels = 0;
        float shadedSum = 0, bareSum = 0;
        for (int y = 0; y < bare->Height(); y += 2) {
            for (int x = 0; x < bare->Width(); x += 2) {
                const float model = light(*bare, x, y);
                if (std::abs(model - light(*empty, x, y)) < MODEL_CHANGE)
                    continue;
                pixels++;
                bareSum += model;
                shadedSum += light(*shaded, x, y);
            }
        }
        ASSERT_GE(pixels, LEAST_PIXELS) << path << " shows a model";
        const float bareLight = bareSum / float(pixels), shadedLight = shadedSum / float(pixels);
        const float expected = bareLight * (1 - tint.a) + layerLight * tint.a;
        ASSERT_GT(bareLight - expected, 2 * TOLERANCE) << path << ": a model this dark would not show the fault";
        EXPECT_LE(shadedLight, expected + TOLERANCE)
            << path << " is drawn over " << layerPath << " (bare " << bareLight << ")";
    }
}

/// A popup of the screen below reads through the tutorial's layer: over the popup's area, the picture with the layer
/// up is as bright as the one without it.
inline void ExpectReadsThroughDarkLayer(engine::ScreenDriver& driver, std::string_view layerPath,
                                        std::string_view areaPath) {
    constexpr float TOLERANCE = 0.02f;
    const Ref<SceneObject> layer = driver.Find(layerPath);
    ASSERT_TRUE(driver.IsVisible(layerPath)) << layerPath << " is up";
    const Rect area = driver.RectOf(areaPath);
    const TexturePtr shaded = driver.Shot();
    layer->SetActive(false);
    const TexturePtr bare = driver.Shot();
    layer->SetActive(true);
    float shadedSum = 0, bareSum = 0;
    int pixels = 0;
    for (int y = int(area.y); y < int(area.YMax()); y += 2)
        for (int x = int(area.x); x < int(area.XMax()); x += 2) {
            const Color a = shaded->GetPixel(x, y), b = bare->GetPixel(x, y);
            shadedSum += (a.r + a.g + a.b) / 3;
            bareSum += (b.r + b.g + b.b) / 3;
            ++pixels;
        }
    ASSERT_GT(pixels, 0) << areaPath << " shows";
    EXPECT_GE(shadedSum / float(pixels), bareSum / float(pixels) - TOLERANCE)
        << areaPath << " lies under " << layerPath;
}

} // namespace pellinor
