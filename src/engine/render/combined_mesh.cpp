/*
 * Bakes many transformed geometries into a few large ones and draws them as one renderer.
 * `Combine` moves each entry's vertices into the combined mesh's space and gathers them, sub-mesh
 * by sub-mesh, in pieces that 16-bit indices can address. The renderer then culls the mesh as a
 * whole by its bounds and hands over each piece with the material of its sub-mesh.
 */
#include "engine/render/combined_mesh.h"

#include "engine/render/private/view_builder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <deque>
#include <limits>

namespace engine {
namespace {

// Indices run from 0 to 65535, so a piece holds 65536 vertices.
constexpr size_t MAX_PIECE_VERTICES = std::numeric_limits<uint16_t>::max() + size_t{1};

// A direction flattened to zero stays zero instead of becoming not a number.
Vector3 TransformDirection(const glm::mat3& matrix, Vector3 direction) {
    const Vector3 turned = matrix * direction;
    const float length = glm::length(turned);
    return length > 0 ? turned / length : turned;
}

} // namespace

// Each call adds a mesh that is kept until the program ends, even for entries combined before.
const CombinedMesh& CombinedMesh::Combine(std::string name, std::span<const std::vector<Entry>> entries) {
    // The device keeps its buffers by the address of a geometry, so neither a mesh nor its pieces may ever move.
    static std::deque<CombinedMesh> meshes;
    static std::deque<Mesh::Geometry> pieces;
    CombinedMesh& combined = meshes.emplace_back(CombinedMesh());
    combined.name = std::move(name);
    bool hasBounds = false;
    for (const std::vector<Entry>& subMeshEntries : entries) {
        // Added even when no entry has vertices, so that sub-meshes keep their places against the
        // materials.
        SubMesh& subMesh = combined.subMeshes.emplace_back();
        Mesh::Geometry* piece = nullptr;
        for (const Entry& entry : subMeshEntries) {
            if (!entry.geometry || entry.geometry->vertices.empty())
                continue;
            // An entry is never split: after 60000 vertices one of 6000 opens a new piece, while
            // one of 5536 still fits.
            if (!piece || piece->vertices.size() + entry.geometry->vertices.size() > MAX_PIECE_VERTICES) {
                piece = &pieces.emplace_back();
                subMesh.push_back(piece);
            }
            // The inverse transpose keeps normals at right angles to their surface under an uneven
            // scale.
            const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(entry.transform)));
            const bool isMirrored = glm::determinant(glm::mat3(entry.transform)) < 0;
            const size_t first = piece->vertices.size();
            for (const Mesh::Vertex& vertex : entry.geometry->vertices) {
                const Vector3 position(entry.transform * Vector4(vertex.position, 1));
                piece->vertices.push_back({position, TransformDirection(normals, vertex.normal),
                                           TransformDirection(normals, vertex.outward)});
                // The box starts at the first vertex, or it would take in the origin as well.
                if (!hasBounds)
                    combined.bounds = {position, VECTOR_ZERO};
                combined.bounds.Encapsulate(position);
                hasBounds = true;
            }
            const std::vector<uint16_t>& indices = entry.geometry->indices;
            // Adding to the index rather than subtracting from the size keeps an empty list from
            // wrapping round; a leftover of one or two indices is dropped.
            for (size_t index = 0; index + 2 < indices.size(); index += 3) {
                // A mirrored entry turns its triangles inside out, so their order is turned back.
                const uint16_t a = indices[index], b = indices[index + (isMirrored ? 2 : 1)],
                               c = indices[index + (isMirrored ? 1 : 2)];
                for (const uint16_t corner : {a, b, c})
                    piece->indices.push_back(static_cast<uint16_t>(first + corner));
            }
        }
    }
    return combined;
}

REGISTER_COMPONENT(CombinedMeshRenderer);

Bounds CombinedMeshRenderer::GetBounds() const {
    if (!mesh)
        return Renderer::GetBounds();
    const Matrix4& local = GetTransform()->LocalToWorld();
    const Bounds& own = mesh->GetBounds();
    // Each axis adds its absolute share, giving the upright box around the turned one: a unit
    // extent turned 45 degrees about z reaches 0.71 + 0.71 = 1.41 along x.
    const Vector3 extents = glm::abs(Vector3(local[0])) * own.extents.x + glm::abs(Vector3(local[1])) * own.extents.y +
                            glm::abs(Vector3(local[2])) * own.extents.z;
    return {Vector3(local * Vector4(own.center, 1)), extents};
}

void CombinedMeshRenderer::Collect(ViewBuilder& view) const {
    if (!mesh)
        return;
    const Bounds bounds = GetBounds();
    if (!view.Sees(bounds.center, Magnitude(bounds.extents)))
        return;
    const Matrix4& matrix = GetTransform()->LocalToWorld();
    // Sub-meshes without a material are not drawn, and materials beyond the last sub-mesh are
    // ignored.
    const size_t count = std::min(mesh->SubMeshes().size(), materials.size());
    for (size_t subMesh = 0; subMesh < count; ++subMesh) {
        for (const Mesh::Geometry* piece : mesh->SubMeshes()[subMesh])
            CollectGeometry(view, *piece, matrix, materials[subMesh]);
    }
}

} // namespace engine
