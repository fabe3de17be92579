#pragma once

#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/prelude.h"

namespace pellinor {

/// Lays out the menus' navigation table as a tree in the scene when it starts: a box per state, named and labelled
/// after it, with a line up to its parent, and a log line per state.
class NavigationTester : public Component {
public:
    static constexpr float OFFSET_X = 6;
    static constexpr float OFFSET_Y = 2;
    static constexpr char ROOT_STATE[] = "LobbyState";
    static constexpr char LABEL_TEMPLATE[] = "NavigationTesterLabel";

    struct NodeInfo {
        std::string StateName;
        /// Empty for the root.
        std::string Parent;
        int Level = 0;
        /// Among its parent's children, from 0.
        int ChildNumber = 0;
        Vector3 Position{0, 0, 0};
    };

    /// Walks the table from the lobby, sorts the states by level, logs them and builds the tree.
    void BuildTree(const Map<std::string, std::vector<StateInfo>>& table);
    const Map<std::string, NodeInfo>& Nodes() const { return nodeMap; }
    /// What a state's label shows: its name without the word "State".
    static std::string LabelOf(const std::string& stateName);

private:
    void OnStart() override { BuildTree(StateNavigationIndex::TraversalPathIndex()); }
    void Walk(const Map<std::string, std::vector<StateInfo>>& table, const std::string& stateName, int level,
              const std::string& parent, int childNumber);
    void Draw(NodeInfo& node);

    Map<std::string, NodeInfo> nodeMap;
};

} // namespace pellinor
