#pragma once

#include "engine/render/compute.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/quality.h"

#include <deque>

// What the scene hands to the graphics device: plain data, with no scene object and no GL in it.
namespace engine {

/// One mesh's values, laid out as the vertex shader reads them.
struct MeshInstance {
    /// The rows of the matrix from the unit cube to the world.
    Vector4 rows[3];
    Vector4 color;
    /// The pattern's colour, and its cells per world unit.
    Vector4 pattern;
    /// Lit: outline width, rim, emission, brightness. Additive: flat, centre and edge weights, fade towards the top.
    Vector4 surface;
    /// Damage flash, selection, gloss.
    Vector4 marks;
    /// A highlight's outline: its colour, and its width in pixels of a picture of the reference height. A width of 0
    /// leaves the outline that `surface` gives.
    Vector4 outline{0, 0, 0, 0};
};

struct MeshDraw {
    /// Meshes with equal keys are drawn in one call.
    struct Key {
        bool isAdditive = false;
        Pattern pattern = Pattern::None;
        const Mesh::Geometry* geometry = nullptr;
        bool isMirrored = false;
        /// Drawn in the outline pass alone, along the outward directions of its own copy of the geometry.
        bool isOutlineOnly = false;

        auto operator<=>(const Key&) const = default;
    };

    Key key;
    MeshInstance instance;
};

/// Something see-through: a draw list, or else a mesh.
struct BlendedDraw {
    int sortingOrder = 0;
    /// Along the camera's view. Farther things are drawn first.
    float distance = 0;
    const DrawList* list = nullptr;
    Matrix4 transform{1};
    MeshDraw mesh;
};

struct Lighting {
    Vector3 toLight{0, 1, 0};
    Vector3 light{1, 1, 1};
    Vector3 ambient{0, 0, 0};
    Vector3 rim{1, 1, 1};
    Vector3 fog{0, 0, 0};
    /// The distance at which fog begins, the share gained per unit, and the most.
    Vector3 fogRange{0, 0, 0};
};

/// All that one camera sees.
struct View {
    Matrix4 worldToClip{1};
    Vector3 position{0, 0, 0};
    Vector3 forward{0, 0, 1};
    bool isOrthographic = false;
    /// The world height of the whole picture where a clip coordinate's w is 1.
    float unitHeight = 1;
    bool isBase = true;
    bool hasCameraCanvas = false;
    Color background = Color::BLACK;
    Lighting lighting;
    /// In clip space, behind everything.
    DrawList sky;
    /// The sky paints with opaque colour every pixel that nothing else covers, so no colour drawn before is seen.
    bool isSkyOpaque = false;
    std::vector<MeshDraw> solids;
    std::vector<BlendedDraw> blended;
    /// Drawn with the solids.
    std::vector<ProceduralDraw> procedurals;
    /// Holds the lists that are made for this view alone.
    std::deque<DrawList> lists;
};

/// Full-screen effects over the 3D picture, taken from the global values that switch them on.
struct ScreenEffects {
    /// Enable, strength, bands, threshold.
    Vector4 impact{0, 0, 5, 0};
    Vector4 impactChannels{1, 1, 1, 0}, impactColor1{1, 1, 1, 1}, impactColor2{0, 0, 0, 0};
    /// Enable, saturation, and the two edges of the blend.
    Vector4 invert{0, 1, 0, 0};

    bool IsActive() const { return impact.x >= 1 || invert.x >= 1; }
};

struct Frame {
    glm::ivec2 size{1, 1};
    float renderScale = 1;
    Antialiasing antialiasing = Antialiasing::None;
    /// Run before the views are drawn.
    std::vector<ComputeDispatch> dispatches;
    std::deque<View> views;
    std::vector<CanvasDraw> overlays;
    ScreenEffects effects;
};

} // namespace engine
