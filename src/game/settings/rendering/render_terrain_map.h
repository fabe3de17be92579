#pragma once

#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "game/foundation/prelude.h"

namespace engine {
class Camera;
class Renderer;
} // namespace engine

namespace pellinor {

class SubstageContainer;

/// Draws a stage's ground from above into a square picture and gives it to the grass of the stage, which takes its
/// colour at the root from it. The map camera of the template also culls the grass.
class RenderTerrainMap : public Component {
public:
    static constexpr char TERRAIN_DIFFUSE[] = "_TerrainDiffuse";

    void Describe(Fields& fields) override;

    void SetUpCam();
    void DrawDiffuseMap() { DrawToMap(TERRAIN_DIFFUSE); }
    /// Renders the map once for each grass field and gives it to the field's material under `target`.
    void DrawToMap(const std::string& target);
    /// Gives the map again without drawing it.
    void UpdateTex();

    const Ref<Camera>& CamToDrawWith() const { return camToDrawWith; }
    void SetSubstageContainer(SubstageContainer* container) { substageContainer = container; }

private:
    void OnEnabled() override;
    void OnStart() override;
    Routine UpdateTexRoutine();
    /// Renders the map camera into `tempTex` itself.
    void DrawIntoMap();

    bool isTesting = false;
    Ref<SubstageContainer> substageContainer;
    Ref<Camera> camToDrawWith;
    LayerMask layer = LayerMask::Everything();
    std::vector<Ref<Renderer>> renderers;
    std::vector<Ref<Renderer>> terrains;
    int resolution = 512;
    float adjustScaling = 2.5f;
    bool RealTimeDiffuse = false;
    TexturePtr tempTex;
    float repeatRate = 5;
    RoutineSlot updateTex;
};

} // namespace pellinor
