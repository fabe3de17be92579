#pragma once

#include "engine/render/renderer.h"

namespace engine {

/// A ribbon of even width through a list of points in the world, turned to face the camera.
class LineRenderer : public Renderer {
public:
    void Describe(Fields& fields) override;

    int PositionCount() const { return int(positions.size()); }
    void SetPositionCount(int count) { positions.resize(size_t(std::max(count, 0)), Vector3(0)); }
    Vector3 GetPosition(int index) const { return positions.at(size_t(index)); }
    void SetPosition(int index, Vector3 position) { positions.at(size_t(index)) = position; }
    float WidthMultiplier() const { return widthMultiplier; }
    void SetWidthMultiplier(float value) { widthMultiplier = value; }

private:
    void Collect(ViewBuilder& view) const override;

    std::vector<Vector3> positions;
    float widthMultiplier = 1;
};

} // namespace engine
