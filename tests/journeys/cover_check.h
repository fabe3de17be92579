/*
 * Hides the cover's active children, takes one picture and measures each pixel inside the cover
 * against the most frequent colour there. The ground colour comes from the picture itself, so
 * callers pass only the cover's path. The children are active again before the assertions run.
 */
#pragma once

#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/engine/screen_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

namespace pellinor {

/// Nothing of what lies under `cover` reads through it: in a picture with its own glyphs and words stepped aside, its
/// inside, less its rounded corners, is one colour.
inline void ExpectHidesWhatLiesUnder(engine::ScreenDriver& driver, std::string_view cover) {
    // The inset scales with screen height: 24 pixels at 1080, 16 at 720.
    const float corner = 24 * float(Service<Screen>().Height()) / 1080;
    const Rect area = driver.RectOf(cover);
    const Rect inside{area.x + corner, area.y + corner, area.width - 2 * corner, area.height - 2 * corner};
    std::vector<SceneObject*> own;
    // Children that are already inactive are left out, so the loop after the shot does not switch
    // them on.
    for (const Transform* child : driver.Find(cover)->GetTransform()->Children())
        if (child->GetSceneObject()->IsActiveSelf()) {
            own.push_back(child->GetSceneObject());
            own.back()->SetActive(false);
        }
    const TexturePtr picture = driver.Shot();
    for (SceneObject* mine : own)
        mine->SetActive(true);
    std::map<std::array<int, 3>, int> counts;
    std::vector<std::array<int, 3>> seen;
    for (int y = int(inside.y); y < int(inside.YMax()); y++)
        for (int x = int(inside.x); x < int(inside.XMax()); x++) {
            const Color pixel = picture->GetPixel(x, y);
            const std::array colour{int(std::lround(pixel.r * 255)), int(std::lround(pixel.g * 255)),
                                    int(std::lround(pixel.b * 255))};
            ++counts[colour];
            seen.push_back(colour);
        }
    // A cover no wider or taller than two corners yields no pixels; stopping here keeps
    // max_element from returning the end of an empty map, which is dereferenced next.
    ASSERT_FALSE(seen.empty()) << cover << " shows nothing of its own ground";
    const std::array ground =
        std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })->first;
    // Each channel may drift by 3 steps of 255: a ground value of 40 accepts 37 to 43.
    const auto differs = [&](const std::array<int, 3>& colour) {
        return std::abs(colour[0] - ground[0]) > 3 || std::abs(colour[1] - ground[1]) > 3 ||
               std::abs(colour[2] - ground[2]) > 3;
    };
    EXPECT_EQ(std::ranges::count_if(seen, differs), 0)
        << "what lies under " << cover << " reads through it, in " << seen.size() << " pixels of its ground";
}

} // namespace pellinor
