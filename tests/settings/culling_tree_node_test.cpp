/*
 * Checks a tree of boxes that files grass ids by position and hands back those whose leaves a view
 * frustum meets. The tests build trees over one field, file points with FindLeaf, drop empty
 * branches with ClearEmpty and then read the leaves or query them with RetrieveLeaves. The order
 * in which children are visited matters throughout, since it decides which leaf gets a point on a
 * shared face.
 */
#include "engine/render/camera.h"
#include "game/settings/rendering/culling_tree_node.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace pellinor {
namespace {

const Bounds FIELD = Bounds::FromSize({0, 0, 0}, {8, 2, 8});

std::vector<const CullingTreeNode*> Leaves(const CullingTreeNode& tree) {
    std::vector<const CullingTreeNode*> leaves;
    tree.RetrieveAllLeaves(leaves);
    return leaves;
}

/// Looks down from above at the box of x and z between `from` and `to`.
Frustum LookingDownAt(Vector2 from, Vector2 to) {
    const Vector2 center = (from + to) * 0.5f, half = (to - from) * 0.5f;
    const engine::Matrix4 projection = glm::ortho(-half.x, half.x, -half.y, half.y, 0.1f, 100.0f);
    // The view runs straight down, so +z serves as up; the y axis would be parallel to the view
    // and leave no sideways direction.
    const engine::Matrix4 view =
        glm::lookAtLH(Vector3(center.x, 50, center.y), Vector3(center.x, 0, center.y), Vector3(0, 0, 1));
    return Frustum::FromMatrix(projection * view);
}

TEST(CullingTreeNode, SplitsInEightAndFourByTurns) {
    // Halving all three axes and halving only x and z take turns: 8 leaves, then 8 * 4 = 32 with
    // the height still 1, then 32 * 8 = 256.
    const struct {
        int depth;
        size_t leaves;
        Vector3 leafSize;
    } cases[] = {{0, 1, {8, 2, 8}}, {1, 8, {4, 1, 4}}, {2, 32, {2, 1, 2}}, {3, 256, {1, 0.5f, 1}}};
    for (const auto& [depth, count, size] : cases) {
        const CullingTreeNode tree(FIELD, depth);
        const auto leaves = Leaves(tree);
        ASSERT_EQ(leaves.size(), count) << depth;
        EXPECT_EQ(leaves.front()->GetBounds().Size(), size) << depth;
    }
    const CullingTreeNode tree(FIELD, 1);
    const auto leaves = Leaves(tree);
    EXPECT_EQ(leaves.front()->GetBounds().center, Vector3(-2, -0.5f, -2));
    EXPECT_EQ(leaves[1]->GetBounds().center, Vector3(2, -0.5f, 2));
    // Leaf 4 stands directly above leaf 0: the four lower children come first, then the four upper
    // ones.
    EXPECT_EQ(leaves[4]->GetBounds().center, Vector3(-2, 0.5f, -2));
    EXPECT_EQ(leaves.back()->GetBounds().center, Vector3(2, 0.5f, -2));
}

TEST(CullingTreeNode, FilesAPointInTheFirstLeafThatHoldsItAndNoneOutside) {
    CullingTreeNode tree(FIELD, 1);
    EXPECT_TRUE(tree.FindLeaf({0, -0.5f, 1}, 7));
    EXPECT_TRUE(tree.FindLeaf({3, 0.5f, -3}, 8));
    EXPECT_FALSE(tree.FindLeaf({4.5f, 0, 0}, 9));
    const auto leaves = Leaves(tree);
    // x = 0 lies in both +z quarters, and (+x, +z) comes before (-x, +z).
    EXPECT_EQ(leaves[1]->GrassIDHeld(), std::vector<int>{7});
    EXPECT_EQ(leaves.back()->GrassIDHeld(), std::vector<int>{8});
    EXPECT_TRUE(tree.GrassIDHeld().empty());
}

TEST(CullingTreeNode, APointOnTheCentrePlaneGoesToTheMinusXChildFirstInOrder) {
    CullingTreeNode tree(FIELD, 1);
    ASSERT_TRUE(tree.FindLeaf({0, -0.5f, -1}, 3));
    EXPECT_EQ(Leaves(tree)[0]->GrassIDHeld(), std::vector<int>{3});
}

TEST(CullingTreeNode, PruningKeepsOnlyLeavesWithPointsAndTheFrustumPicksThem) {
    CullingTreeNode tree(FIELD, 2);
    // The first two points share the leaf from -4 to -2 in x and z, so four points fill three
    // leaves.
    const Vector3 points[] = {{-3, 0, -3}, {-3.5f, 0, -3.5f}, {3, 0, 3}, {3, 0, -3}};
    for (int i = 0; i < 4; i++)
        ASSERT_TRUE(tree.FindLeaf(points[i], i));
    EXPECT_FALSE(tree.ClearEmpty());
    const auto leaves = Leaves(tree);
    EXPECT_EQ(leaves.size(), 3u);
    for (const CullingTreeNode* leaf : leaves)
        EXPECT_FALSE(leaf->GrassIDHeld().empty());

    std::vector<Bounds> boxes;
    std::vector<int> ids;
    tree.RetrieveLeaves(LookingDownAt({-4, -4}, {-2.5f, -2.5f}), boxes, ids);
    EXPECT_EQ(ids, (std::vector<int>{0, 1}));
    EXPECT_EQ(boxes.size(), 1u);

    boxes.clear();
    ids.clear();
    // The field spans this place, but no point was filed here and its leaves were pruned, so
    // nothing comes back.
    tree.RetrieveLeaves(LookingDownAt({-1, 1}, {1, 2}), boxes, ids);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(ids.empty());

    tree.RetrieveLeaves(LookingDownAt({-5, -5}, {5, 5}), boxes, ids);
    EXPECT_EQ(ids.size(), 4u);
}

TEST(CullingTreeNode, AnEmptyRootSaysSoAfterPruning) {
    CullingTreeNode tree(FIELD, 0);
    EXPECT_TRUE(tree.ClearEmpty());
    CullingTreeNode single(FIELD, 0);
    single.FindLeaf({1, 0, 1}, 0);
    single.FindLeaf({-1, 0, -1}, 1);
    std::vector<Bounds> boxes;
    std::vector<int> ids;
    // At depth 0 the root is itself the only leaf, and its ids come back in the order they were
    // filed.
    single.RetrieveLeaves(LookingDownAt({-1, -1}, {1, 1}), boxes, ids);
    EXPECT_EQ(ids, (std::vector<int>{0, 1}));
}

} // namespace
} // namespace pellinor
