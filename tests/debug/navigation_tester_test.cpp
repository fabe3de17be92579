/*
 * Checks how NavigationTester lays out a table of states as a tree, with a level and position for
 * each node and a labelled box and a line to the parent in the scene. Two tests hand a table to
 * BuildTree directly, and the last runs a frame so that the tester builds the tree by itself.
 * Results are read from Nodes(), from the log and from the scene boxes, which are looked up by
 * state name.
 */
#include "engine/render/line_renderer.h"
#include "engine/ui/text.h"
#include "game/debug/navigation_tester.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

class NavigationTesterTest : public EngineTest {
protected:
    Ref<NavigationTester> Tester() { return SceneObject::Create("Tester")->AddComponent<NavigationTester>(); }
    // Walks the subtree of each root object and returns the first object with that name, or an
    // empty reference if there is none. Tests assert the result before using it.
    static Ref<SceneObject> Box(const std::string& name) {
        for (const Ref<SceneObject>& root : RootObjects()) {
            for (const Ref<Transform>& child : root->GetComponentsInChildren<Transform>()) {
                if (child->GetSceneObject()->Name() == name)
                    return child->GetSceneObject();
            }
        }
        return nullptr;
    }
};

TEST_F(NavigationTesterTest, ChildrenStandSixApartTwoBelowTheirParentAndAreLoggedByLevel) {
    const Map<std::string, std::vector<StateInfo>> table = {
        {"LobbyState", {StateInfo{"MainMenuState", 0}, StateInfo{"ExplorationState", 9}}},
        {"MainMenuState", {StateInfo{"ShopState", 1}, StateInfo{"InventoryState", 2}, StateInfo{"Tasks", 3}}},
    };
    const Ref<NavigationTester> tester = Tester();
    tester->BuildTree(table);

    // Copied into a vector so that the order of the nodes is compared too. Both level 1 states
    // come before any level 2 state, which means the tree is filled level by level; going down one
    // branch first would put ShopState ahead of ExplorationState.
    std::vector<std::pair<std::string, int>> order;
    for (const auto& [name, node] : tester->Nodes())
        order.emplace_back(name, node.Level);
    EXPECT_EQ(order, (std::vector<std::pair<std::string, int>>{{"LobbyState", 0},
                                                               {"MainMenuState", 1},
                                                               {"ExplorationState", 1},
                                                               {"ShopState", 2},
                                                               {"InventoryState", 2},
                                                               {"Tasks", 2}}));
    EXPECT_EQ(tester->Nodes().at("ShopState").Position, Vector3(0, -4, 0)) << "the first child lies straight below";
    // Tasks is the third child, so it stands 2 * 6 = 12 to the right of MainMenuState at (0, -2,
    // 0) and 2 below it.
    EXPECT_EQ(tester->Nodes().at("Tasks").Position, Vector3(12, -4, 0));
    // The place in the list sets the offset, not the number in StateInfo: this state carries 9 but
    // is the second child, so x is 1 * 6 = 6.
    EXPECT_EQ(tester->Nodes().at("ExplorationState").Position, Vector3(6, -2, 0));
    EXPECT_EQ(CountLogged("State[InventoryState] LV.2 parent is MainMenuState [1]"), 1);

    ASSERT_TRUE(Box("MainMenuState"));
    // The box keeps the full state name while its label loses the "State" ending. A name without
    // that ending, such as Tasks, is shown unchanged.
    EXPECT_EQ(Box("MainMenuState")->GetComponentInChildren<Text>()->GetText(), "MainMenu");
    EXPECT_EQ(NavigationTester::LabelOf("Tasks"), "Tasks");
    // Each box has a thin unlit line from itself to its parent.
    const Ref<LineRenderer> line = Box("ShopState")->GetComponentInChildren<LineRenderer>();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetMaterial().shader, Shader::Unlit);
    EXPECT_FLOAT_EQ(line->WidthMultiplier(), 0.1f);
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), Vector3(0, -4, 0));
    // Point 0 is the box itself and point 1 its parent, here (0, -2, 0).
    EXPECT_EQ(line->GetPosition(1), tester->Nodes().at("MainMenuState").Position);
}

TEST_F(NavigationTesterTest, ATableWithoutTheLobbyGivesOneRootAtTheOrigin) {
    const Ref<NavigationTester> tester = Tester();
    tester->BuildTree({});
    ASSERT_EQ(tester->Nodes().size(), 1u);
    EXPECT_EQ(tester->Nodes().at("LobbyState").Position, Vector3(0, 0, 0));
    // The root has no parent, so the name in the message is empty and two spaces stand before the
    // bracket.
    EXPECT_EQ(CountLogged("State[LobbyState] LV.0 parent is  [0]"), 1);
}

TEST_F(NavigationTesterTest, TheMenusTableIsLaidOutWhenTheTesterStarts) {
    const Ref<NavigationTester> tester = Tester();
    // BuildTree is not called here; the tester fills its nodes once a frame has run.
    Frame();
    // A lower bound leaves room for states to be added to the menus without touching this test.
    EXPECT_GT(tester->Nodes().size(), 10u);
    EXPECT_EQ(tester->Nodes().begin()->first, "LobbyState");
    EXPECT_TRUE(Box("MainMenuState"));
}

} // namespace
} // namespace pellinor
