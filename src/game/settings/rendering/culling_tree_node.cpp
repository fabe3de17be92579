/*
 * Builds the whole box tree in the constructor, files point indices into its leaves and collects
 * those whose boxes meet a frustum. Filing belongs before ClearEmpty, since a point in a dropped
 * subtree may find no leaf afterwards.
 */
#include "game/settings/rendering/culling_tree_node.h"

#include "engine/render/camera.h"

namespace pellinor {
namespace {

/// The order in which the quarters of a layer are made: (-x, -z), (+x, +z), (-x, +z), (+x, -z).
constexpr std::array<std::array<float, 2>, 4> QUARTERS{{{-1, -1}, {1, 1}, {-1, 1}, {1, -1}}};

} // namespace

CullingTreeNode::CullingTreeNode(const Bounds& bounds, int depth) : m_bounds(bounds) {
    if (depth < 1)
        return;
    const Vector3 size = bounds.Size();
    const Vector3 center = bounds.center;
    // Even depths keep the full height and make four children, odd ones halve it and make eight:
    // depth 2 gives 4 * 8 = 32 leaves.
    const bool isEven = depth % 2 == 0;
    const Vector3 childSize(size.x / 2, isEven ? size.y : size.y / 2, size.z / 2);
    const std::vector<float> heights =
        isEven ? std::vector<float>{center.y} : std::vector<float>{center.y - size.y / 4, center.y + size.y / 4};
    children.reserve(heights.size() * QUARTERS.size());
    for (const float height : heights) {
        for (const auto& [x, z] : QUARTERS) {
            // A quarter of the size centres each half: a width of 8 around 0 gives children of
            // width 4 at -2 and +2.
            const Vector3 childCenter(center.x + x * size.x / 4, height, center.z + z * size.z / 4);
            children.emplace_back(Bounds::FromSize(childCenter, childSize), depth - 1);
        }
    }
}

bool CullingTreeNode::FindLeaf(Vector3 point, int index) {
    if (!m_bounds.Contains(point))
        return false;
    if (children.empty()) {
        grassIDHeld.push_back(index);
        return true;
    }
    for (CullingTreeNode& child : children) {
        // Stopping at the first taker files a point on a shared boundary only once.
        if (child.FindLeaf(point, index))
            return true;
    }
    return false;
}

void CullingTreeNode::RetrieveLeaves(const Frustum& frustum, std::vector<Bounds>& list,
                                     std::vector<int>& visibleIDList) const {
    // A box outside the view rules out its whole subtree.
    if (!frustum.Intersects(m_bounds))
        return;
    if (children.empty()) {
        if (!grassIDHeld.empty()) {
            list.push_back(m_bounds);
            visibleIDList.insert(visibleIDList.end(), grassIDHeld.begin(), grassIDHeld.end());
        }
        return;
    }
    for (const CullingTreeNode& child : children)
        child.RetrieveLeaves(frustum, list, visibleIDList);
}

void CullingTreeNode::RetrieveAllLeaves(std::vector<const CullingTreeNode*>& target) const {
    if (children.empty()) {
        target.push_back(this);
        return;
    }
    for (const CullingTreeNode& child : children)
        child.RetrieveAllLeaves(target);
}

bool CullingTreeNode::ClearEmpty() {
    // Goes backwards so that erasing a child does not shift those still to be checked.
    for (size_t i = children.size(); i-- > 0;) {
        if (children[i].ClearEmpty())
            children.erase(children.begin() + std::ptrdiff_t(i));
    }
    return grassIDHeld.empty() && children.empty();
}

} // namespace pellinor
