/*
 * Turns a table of states and their children into a row of boxes, labels and connecting lines per
 * level. Walk first records a node for each state it reaches, BuildTree then reorders the nodes so
 * that parents come before children, and Draw places them one by one. That order matters because
 * Draw works out a position from the parent's finished one.
 */
#include "game/debug/navigation_tester.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/asset.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace pellinor {

REGISTER_COMPONENT(NavigationTester);

namespace {

/// The lines to the parents are flat and unlit.
constexpr std::string_view LINE_SHADER = "Sprites/Default";

/// A label that stands in the scene.
constexpr char LABEL_XML[] = R"(<canvas address="NavigationTesterLabel" mode="World" size="120 20">
    <text id="label" anchor="fill" fontSize="10" alignment="MiddleCenter"/></canvas>)";

/// A box of `size`, its own scene object under `parent`.
Ref<SceneObject> AddBox(const std::string& name, Transform* parent, Vector3 size, Color color) {
    const Ref<SceneObject> box = SceneObject::Create(name, parent);
    const Ref<MeshRenderer> mesh = box->AddComponent<MeshRenderer>();
    ShapeOptions shape;
    shape.size = size;
    mesh->SetShape(shape);
    mesh->GetMaterial().color = color;
    return box;
}

} // namespace

std::string NavigationTester::LabelOf(const std::string& stateName) {
    return Replace(stateName, "State", "");
}

// Goes depth first and stores a node after its children. A state reached by two paths has one
// entry, and the later write decides its parent, level and child number. The recursion ends at
// states without children in the table, so the table must hold no cycle below the root.
void NavigationTester::Walk(const Map<std::string, std::vector<StateInfo>>& table, const std::string& stateName,
                            int level, const std::string& parent, int childNumber) {
    NodeInfo node{stateName, parent, level, childNumber};
    if (const std::vector<StateInfo>* children = table.TryGet(stateName)) {
        const std::vector<StateInfo> copy = *children;
        for (int i = 0; i < Count(copy); i++)
            Walk(table, copy[size_t(i)].StateName, level + 1, stateName, i);
    }
    nodeMap[stateName] = std::move(node);
}

void NavigationTester::BuildTree(const Map<std::string, std::vector<StateInfo>>& table) {
    nodeMap.clear();
    Walk(table, ROOT_STATE, 0, "", 0);

    std::vector<NodeInfo> sorted;
    for (const auto& [name, node] : nodeMap)
        sorted.push_back(node);
    // Parents have a lower level than the children found through them, so sorting by level puts
    // them first; the stable sort keeps the map's order within a level. Refilling the emptied map
    // passes this order on to the loops below, which relies on Map iterating in insertion order.
    std::ranges::stable_sort(sorted, {}, &NodeInfo::Level);
    nodeMap.clear();
    // The move is a mere cast until the assignment runs, so StateName is still intact when it
    // serves as the key.
    for (NodeInfo& node : sorted)
        nodeMap[node.StateName] = std::move(node);

    for (const auto& [name, node] : nodeMap)
        Log::Info("State[{}] LV.{} parent is {} [{}]", node.StateName, node.Level, node.Parent, node.ChildNumber);
    // The label template is mounted once and found again by later testers or calls.
    if (!AssetLibrary::Contains(LABEL_TEMPLATE))
        AssetLibrary::MountFile("navigation-tester.xml", LABEL_XML);
    for (auto& [name, node] : nodeMap)
        Draw(node);
}

void NavigationTester::Draw(NodeInfo& node) {
    // The pointer into the map stays good, since drawing changes a node's position but adds no
    // entries.
    const NodeInfo* parent = node.Parent.empty() ? nullptr : nodeMap.TryGet(node.Parent);
    const Vector3 parentPosition = parent ? parent->Position : Vector3(0, 0, 0);
    // Child 0 sits straight below its parent and each next sibling 6 further right. For a parent
    // at (6, -2), child 2 lands at 6 + 6 * 2 = 18 across and -2 - 2 = -4 down. Boxes are 5 wide,
    // which leaves a gap of 1 between siblings.
    node.Position =
        parent ? parentPosition + Vector3(OFFSET_X * float(node.ChildNumber), -OFFSET_Y, 0) : parentPosition;

    const Ref<SceneObject> box = AddBox(node.StateName, GetTransform(), {5, 1, 1}, Color::FromHex(0x5BD6F2));
    box->GetTransform()->SetPosition(node.Position);

    const Ref<SceneObject> label = Instantiate(LABEL_TEMPLATE, box->GetTransform());
    label->SetName("TEXT");
    // The box is 1 deep, so its face lies 0.5 from the centre; the extra 0.01 keeps the label from
    // sinking into it.
    label->GetTransform()->SetLocalPosition({0, 0, -0.51f});
    label->GetTransform()->SetLocalScale({0.075f, 0.5f, 1});
    label->GetComponentInChildren<Text>()->SetText(LabelOf(node.StateName));

    // The line to the parent, of no length for the root.
    const Ref<SceneObject> line = SceneObject::Create("LINE", box->GetTransform());
    const Ref<LineRenderer> renderer = line->AddComponent<LineRenderer>();
    Material material;
    // Falls back to the built-in unlit shader when the named one cannot be found.
    material.shader = TryGetShader(LINE_SHADER).value_or(Shader::Unlit);
    material.color = Color::FromHex(0xF2C25B);
    renderer->SetMaterial(material);
    renderer->SetWidthMultiplier(0.1f);
    renderer->SetPositionCount(2);
    renderer->SetPosition(0, node.Position);
    renderer->SetPosition(1, parentPosition);
}

} // namespace pellinor
