/*
 * Runs the page on which a lender's character is chosen, in three layers. A node shows one lender
 * and reports its clicks with its row index, the group keeps the list of nodes and marks the
 * chosen one, and the panel adds sorting, the character card and the buttons. Data flows down
 * through Populate and clicks come up through relays to the panel's events. A click changes
 * nothing on the page by itself: the highlight and the card move only when a new model is passed
 * in.
 */
#include "game/squad/widgets/ui_squad_pact_member_panel.h"

#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/squad/widgets/ui_squad_character_card.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/game_toggle.h"
#include "game/ui/widgets/ui_small_widgets.h"

namespace pellinor {

void UISquadPactMemberNode::Describe(Fields& fields) {
    // Lets the pooled base describe its own fields before the node adds its own.
    PoolObject::Describe(fields);
    fields("nodeButton", nodeButton);
    fields("nodeInfoButton", nodeInfoButton);
    fields("selectedObjects", selectedObjects);
    fields("characterSlot", characterSlot);
    fields("playerNameText", playerNameText);
    fields("playerUIDNumberText", playerUIDNumberText);
}

void UISquadPactMemberNode::Init() {
    characterSlot->Initialize();
    characterSlot->EventCharacterSlotButtonClicked.Add(this, &UISquadPactMemberNode::OnSlotClicked);
    // Removed before they are added, so a repeated Init still leaves one handler on each of these
    // two buttons.
    nodeButton->ButtonClicked.Remove(this);
    nodeInfoButton->ButtonClicked.Remove(this);
    nodeButton->ButtonClicked.Add(this, &UISquadPactMemberNode::OnNodeButtonClicked);
    nodeInfoButton->ButtonClicked.Add(this, &UISquadPactMemberNode::OnNodeInfoButtonClicked);
}

void UISquadPactMemberNode::Dispose() {
    for (const Ref<ButtonWithEvent>* button : {&nodeButton, &nodeInfoButton})
        if (*button)
            (*button)->ButtonClicked.Remove(this);
    if (characterSlot) {
        characterSlot->EventCharacterSlotButtonClicked.Remove(this);
        characterSlot->Dispose();
    }
    // Resets the row to the value that stands for no row, the same one that Depopulate sets.
    nodeIndex = -1;
}

// The stored index is what both click events report later, so it has to match the node's position
// in the list that is shown.
void UISquadPactMemberNode::Populate(int index, const UISquadPactMemberNodeModel& model) {
    nodeIndex = index;
    characterSlot->SetData(&model.CharacterSlotModel);
    playerNameText->SetText(model.PlayerNameString);
    playerUIDNumberText->SetText(model.PlayerUIDNumberString);
}

// Empties the node but leaves its click handlers attached and does not hide it. A click that still
// arrived would report -1.
void UISquadPactMemberNode::Depopulate() {
    nodeIndex = -1;
    characterSlot->ResetData();
    playerNameText->SetText("");
    playerUIDNumberText->SetText("");
}

void UISquadPactMemberNode::SetIsSelected(bool isSelected) {
    // The marking may consist of several objects, which are switched together; empty entries are
    // skipped.
    for (const Ref<SceneObject>& object : selectedObjects)
        if (object)
            object->SetActive(isSelected);
}

void UISquadPactMemberNode::Show() {
    GetSceneObject()->SetActive(true);
}

void UISquadPactMemberNode::Hide() {
    GetSceneObject()->SetActive(false);
}

REGISTER_COMPONENT(UISquadPactMemberNode);

void UISquadPactMemberNodeGroup::Describe(Fields& fields) {
    pactMemberNodeList.Describe(fields, "nodeTemplate", "container");
}

// The relays are attached when a node is created and not on each Populate, so a reused node does
// not gain a second one. Init therefore belongs before the first Populate.
void UISquadPactMemberNodeGroup::Init() {
    pactMemberNodeList.OnCreated(Bind(this, [this](UISquadPactMemberNode& node) {
        node.EventNodeButtonClicked.Relay(this, EventNodeButtonClicked);
        node.EventNodeInfoButtonClicked.Relay(this, EventNodeInfoButtonClicked);
    }));
}

void UISquadPactMemberNodeGroup::Dispose() {
    DisposePactMemberNodes();
}

// The relays are removed while the nodes are still in the list, since disposing the list comes
// last.
void UISquadPactMemberNodeGroup::DisposePactMemberNodes() {
    for (const Ref<UISquadPactMemberNode>& node : pactMemberNodeList) {
        node->EventNodeButtonClicked.Remove(this);
        node->EventNodeInfoButtonClicked.Remove(this);
    }
    pactMemberNodeList.Dispose();
}

void UISquadPactMemberNodeGroup::Populate(const UISquadPactMemberNodeGroupModel& model) {
    // Undoes the hiding done by Depopulate; otherwise a refilled list would stay invisible.
    SetActiveContainer(true);
    int index = 0;
    // The list keeps its surplus nodes hidden for a later, longer list.
    pactMemberNodeList.Populate(model.NodeModels, [&index](UISquadPactMemberNode& node, const auto& nodeModel) {
        // The counter lives outside the callback and goes on from node to node, so three models
        // get the indexes 0, 1 and 2. Show is needed because a reused node may still be hidden
        // from a shorter list.
        node.Populate(index++, nodeModel);
        node.Show();
    });
    // Comes after the nodes are filled, so that the mark is set on the new rows and cleared from a
    // reused one.
    SetSelectedAtIndex(model.SelectedNodeIndex);
}

// Sets the mark on every node, which also clears the old one. With three nodes and index 1 they
// get false, true and false; an index that matches no node, such as -1, leaves none marked.
void UISquadPactMemberNodeGroup::SetSelectedAtIndex(int selectedIndex) {
    int index = 0;
    for (const Ref<UISquadPactMemberNode>& node : pactMemberNodeList)
        node->SetIsSelected(index++ == selectedIndex);
}

void UISquadPactMemberNodeGroup::Depopulate() {
    SetActiveContainer(false);
    pactMemberNodeList.Clear();
}

void UISquadPactMemberNodeGroup::SetActiveContainer(bool isActive) {
    // A list without a container is left alone.
    if (const Ref<Transform>& container = pactMemberNodeList.Container())
        container->GetSceneObject()->SetActive(isActive);
}

REGISTER_COMPONENT(UISquadPactMemberNodeGroup);

void UISquadPactMemberPanel::Describe(Fields& fields) {
    fields("sortTypeDropdown", sortTypeDropdown);
    fields("sortAscendingButton", sortAscendingButton);
    fields("pactMemberNodeGroup", pactMemberNodeGroup);
    fields("characterCard", characterCard);
    fields("characterDetailButton", characterDetailButton);
    fields("confirmButton", confirmButton);
    fields("closeButton", closeButton);
}

// Attaches the panel without removing earlier relays first, so a Dispose belongs between two
// calls.
void UISquadPactMemberPanel::Init() {
    sortTypeDropdown->ClearOptions();
    pactMemberNodeGroup->Init();
    characterCard->Initialize();
    sortTypeDropdown->EventValueChanged.Relay(this, EventSortTypeDropdownValueChanged);
    sortAscendingButton->AddListener(Bind(this, [this] { EventSortAscendingButtonClicked(); }));
    pactMemberNodeGroup->EventNodeButtonClicked.Relay(this, EventNodeButtonClicked);
    pactMemberNodeGroup->EventNodeInfoButtonClicked.Relay(this, EventNodeInfoButtonClicked);
    characterDetailButton->ButtonClicked.Relay(this, EventCharacterDetailClicked);
    confirmButton->ButtonClicked.Relay(this, EventConfirmButtonClicked);
    closeButton->ButtonClicked.Relay(this, EventCloseButtonClicked);
}

void UISquadPactMemberPanel::Dispose() {
    if (sortTypeDropdown) {
        // Detached before the options are cleared, so a value change raised by clearing does not
        // reach the panel's listeners.
        sortTypeDropdown->EventValueChanged.Remove(this);
        sortTypeDropdown->ClearOptions();
    }
    if (sortAscendingButton)
        sortAscendingButton->RemoveListener(this);
    if (pactMemberNodeGroup) {
        pactMemberNodeGroup->EventNodeButtonClicked.Remove(this);
        pactMemberNodeGroup->EventNodeInfoButtonClicked.Remove(this);
        pactMemberNodeGroup->Dispose();
    }
    for (const Ref<ButtonWithEvent>* button : {&characterDetailButton, &confirmButton, &closeButton})
        if (*button)
            (*button)->ButtonClicked.Remove(this);
    if (characterCard)
        characterCard->Dispose();
}

// An empty optional becomes a null pointer, which is how the card is told that there is no
// character.
void UISquadPactMemberPanel::SetCard(const std::optional<UISquadCharacterCardModel>& model) {
    characterCard->SetData(model ? &*model : nullptr);
}

// A null model leaves the page as it is; emptying it is the job of Depopulate.
void UISquadPactMemberPanel::Populate(const UISquadPactMemberPanelModel* model) {
    if (!model)
        return;
    sortTypeDropdown->SetLocalizedOptions(model->SortTypeStringOptions);
    // Set after the options, because the index refers to them, and without notifying, so that
    // filling the page is not reported as the player choosing a sort type.
    sortTypeDropdown->SetValueWithoutNotify(model->SortTypeSelectedIndex);
    sortAscendingButton->SetIsOn(model->IsSortAscending);
    pactMemberNodeGroup->Populate(model->NodeGroupModel);
    SetCard(model->CharacterCardModel);
}

// Clears what is shown but keeps all relays, so the page can be filled again without another Init.
void UISquadPactMemberPanel::Depopulate() {
    sortTypeDropdown->SetLocalizedOptions({});
    sortAscendingButton->SetIsOn(false);
    pactMemberNodeGroup->Depopulate();
    SetCard(std::nullopt);
}

// Moves only the highlight and the card. The rows keep their content, so the index has to refer to
// the list as it is currently shown.
void UISquadPactMemberPanel::PopulateSelectionUpdate(const UISquadPactMemberPanelUpdateSelectionModel* model) {
    if (!model)
        return;
    pactMemberNodeGroup->SetSelectedAtIndex(model->SelectedNodeIndex);
    SetCard(model->CharacterCardModel);
}

// Fills the rows again because a new order changes which lender an index means. If three lenders
// are reversed, the one at 0 moves to 2, so the model has to bring the matching selected index.
// The dropdown and the card stay as they are.
void UISquadPactMemberPanel::PopulateSortingUpdate(const UISquadPactMemberPanelUpdateSortingModel* model) {
    if (!model)
        return;
    sortAscendingButton->SetIsOn(model->IsSortAscending);
    pactMemberNodeGroup->Populate(model->NodeGroupModel);
}

REGISTER_COMPONENT(UISquadPactMemberPanel);

} // namespace pellinor
