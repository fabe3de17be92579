#pragma once

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Where a model shows in the picture: its renderers' box in viewport units (0 to 1 across the screen).
struct Framed {
    Vector2 Min{1e9f, 1e9f};
    Vector2 Max{-1e9f, -1e9f};
    bool IsBehind = false;

    Vector2 Centre() const { return (Min + Max) * 0.5f; }
    bool IsCentreOnScreen() const {
        const Vector2 centre = Centre();
        return !IsBehind && centre.x > 0.05f && centre.x < 0.95f && centre.y > 0.05f && centre.y < 0.95f;
    }
    float Height() const { return Max.y - Min.y; }
};

/// How the camera frames the model's active renderers.
inline Framed FrameOf(const Camera& camera, SceneObject& model) {
    Framed framed;
    for (const Ref<Renderer>& renderer : model.GetComponentsInChildren<Renderer>()) {
        if (!renderer->GetSceneObject()->IsActiveInHierarchy())
            continue;
        const Bounds bounds = renderer->GetBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 point =
                bounds.center + Vector3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1) * bounds.extents;
            const Vector3 seen = camera.WorldToViewportPoint(point);
            if (seen.z <= 0) {
                framed.IsBehind = true;
                continue;
            }
            framed.Min = glm::min(framed.Min, Vector2(seen.x, seen.y));
            framed.Max = glm::max(framed.Max, Vector2(seen.x, seen.y));
        }
    }
    return framed;
}

/// Watches the frames of a cut-scene for the first frame that breaks each rule of its framing: the caster in the
/// picture, neither a speck nor cut by its edges, and from the blow on its targets beside it.
struct CutsceneFramingWatch {
    std::optional<float> outOfPicture, cut, speck, targetOut;

    void Watch(const Camera& camera, SceneObject& caster, const std::vector<Ref<SceneObject>>& targets, float at,
               float blowAt) {
        const Framed framed = FrameOf(camera, caster);
        if (!framed.IsCentreOnScreen() && !outOfPicture)
            outOfPicture = at;
        if (framed.Height() >= 1.1f && !cut)
            cut = at;
        if (framed.Height() <= 0.15f && !speck)
            speck = at;
        if (at >= blowAt && !targetOut)
            for (const Ref<SceneObject>& target : targets)
                if (!FrameOf(camera, *target).IsCentreOnScreen())
                    targetOut = at;
    }
    void Expect(const std::string& what) const {
        EXPECT_FALSE(outOfPicture) << what << " at " << outOfPicture.value_or(0)
                                   << ": the caster is out of the picture";
        EXPECT_FALSE(cut) << what << " at " << cut.value_or(0) << ": the caster is cut by the picture's edges";
        EXPECT_FALSE(speck) << what << " at " << speck.value_or(0) << ": the caster is a speck";
        EXPECT_FALSE(targetOut) << what << " at " << targetOut.value_or(0) << ": a target is out of the picture";
    }
};

} // namespace engine
