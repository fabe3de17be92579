#pragma once

#include "engine/render/renderer.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// The triangles of several meshes baked into one space, with one sub-mesh for each material. Like the shapes' meshes,
/// it never changes and is kept for the life of the process once made, so it is made rarely, by tools.
class CombinedMesh {
public:
    /// A mesh to bake in, and the matrix from its own space into that of the combined mesh.
    struct Entry {
        const Mesh::Geometry* geometry = nullptr;
        Matrix4 transform{1};
    };
    /// Indices are 16-bit, so a large sub-mesh is kept in several pieces; they are drawn together.
    using SubMesh = std::vector<const Mesh::Geometry*>;

    /// Sub-mesh k is made of `entries[k]`, merged in their order.
    static const CombinedMesh& Combine(std::string name, std::span<const std::vector<Entry>> entries);

    const std::string& Name() const { return name; }
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes; }
    /// In its own space.
    const Bounds& GetBounds() const { return bounds; }

private:
    CombinedMesh() = default;

    std::string name;
    std::vector<SubMesh> subMeshes;
    Bounds bounds;
};

/// Draws a combined mesh, sub-mesh k in material k. The named values, such as fades, are those of its own material.
class CombinedMeshRenderer : public Renderer {
public:
    const CombinedMesh* GetMesh() const { return mesh; }
    void SetMesh(const CombinedMesh* value) { mesh = value; }
    const std::vector<Material>& GetMaterials() const { return materials; }
    void SetMaterials(std::vector<Material> value) { materials = std::move(value); }
    Bounds GetBounds() const override;

private:
    void Collect(ViewBuilder& view) const override;

    const CombinedMesh* mesh = nullptr;
    std::vector<Material> materials;
};

} // namespace engine
