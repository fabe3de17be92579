#pragma once

#include "game/foundation/prelude.h"

namespace engine {
struct Frustum;
}

namespace pellinor {

/// The tree that tells a grass field which of its points lie in the camera's view. Its levels split a box in four
/// across the ground and in eight, by turns, so that a flat field is cut mostly across the ground.
///
///     CullingTreeNode tree(fieldBounds, depth);
///     for (int i = 0; i < count; i++) tree.FindLeaf(points[i], i);
///     tree.ClearEmpty();
///     tree.RetrieveLeaves(camera.FrustumPlanes(), visibleBoxes, visibleIds);
class CullingTreeNode {
public:
    CullingTreeNode(const Bounds& bounds, int depth);

    /// Files the index into the first leaf, in child order, that holds the point; boundaries count as inside.
    bool FindLeaf(Vector3 point, int index);
    /// Appends the boxes of the leaves that touch the frustum and hold points, and their indices in filing order.
    void RetrieveLeaves(const Frustum& frustum, std::vector<Bounds>& list, std::vector<int>& visibleIDList) const;
    void RetrieveAllLeaves(std::vector<const CullingTreeNode*>& target) const;
    /// Drops the subtrees that hold no point; true when this node is empty itself.
    bool ClearEmpty();

    const Bounds& GetBounds() const { return m_bounds; }
    const std::vector<CullingTreeNode>& Children() const { return children; }
    const std::vector<int>& GrassIDHeld() const { return grassIDHeld; }

private:
    Bounds m_bounds;
    std::vector<CullingTreeNode> children;
    std::vector<int> grassIDHeld;
};

} // namespace pellinor
