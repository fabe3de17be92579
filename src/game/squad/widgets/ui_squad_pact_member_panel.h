/*
 * Declares the page for choosing a lent character, together with the plain models that fill it.
 * The full model fills the whole page, while two smaller ones carry just what changes after a new
 * selection or a new sort order. Rows are known by their index throughout: a node raises its
 * index, the group and the panel pass it on unchanged, and the selected index in a model points
 * back into the same list.
 */
#pragma once

#include "game/foundation/scene/pool.h"
#include "game/squad/squad_ui_models.h"
#include "game/squad/widgets/ui_squad_character_slot.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/row_list.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class ButtonWithEvent;
class GameDropdown;
class UISimpleAtlasSpriteLoader;
class UISquadCharacterCardDisplay;
class UIToggleableButton;

struct UISquadPactMemberNodeModel {
    UISquadCharacterSlotModel CharacterSlotModel;
    std::string PlayerNameString;
    /// The lender's player code.
    std::string PlayerUIDNumberString;
};

struct UISquadPactMemberNodeGroupModel {
    std::vector<UISquadPactMemberNodeModel> NodeModels;
    // Counts from 0 into NodeModels, so the default marks the first row. With an empty list there
    // is no row to mark.
    int SelectedNodeIndex = 0;
};

struct UISquadPactMemberPanelModel {
    std::vector<std::string> SortTypeStringOptions;
    // An index into SortTypeStringOptions, so the two have to be set together.
    int SortTypeSelectedIndex = 0;
    bool IsSortAscending = false;
    UISquadPactMemberNodeGroupModel NodeGroupModel;
    // Left empty when there is no character to show; the card is then cleared.
    std::optional<UISquadCharacterCardModel> CharacterCardModel;
};

// Carries no rows, so it is applied to the list already on the page.
struct UISquadPactMemberPanelUpdateSelectionModel {
    int SelectedNodeIndex = 0;
    std::optional<UISquadCharacterCardModel> CharacterCardModel;
};

// Brings the complete list in its new order, including the selected index for that order. It has
// no card, because sorting does not change the chosen character.
struct UISquadPactMemberPanelUpdateSortingModel {
    bool IsSortAscending = false;
    UISquadPactMemberNodeGroupModel NodeGroupModel;
};

/// One lender in the pact member list: the lent character, the lender's name and player code, and an info button.
class UISquadPactMemberNode : public PoolObject<UISquadPactMemberNode> {
public:
    Event<int> EventNodeButtonClicked;
    Event<int> EventNodeInfoButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(int index, const UISquadPactMemberNodeModel& model);
    void Depopulate();
    void SetIsSelected(bool isSelected);
    void Show();
    void Hide();
    // Gives -1 while the node stands for no row, before it is filled and after it is emptied or
    // disposed.
    int NodeIndex() const { return nodeIndex; }

private:
    // Reads the index at the moment of the click, so a node reused for another row reports its new
    // position without attaching the handler again.
    void OnNodeButtonClicked() { EventNodeButtonClicked(nodeIndex); }
    void OnNodeInfoButtonClicked() { EventNodeInfoButtonClicked(nodeIndex); }
    /// The slot's own tap chooses the lender too.
    void OnSlotClicked(const std::string& /*characterId*/) { OnNodeButtonClicked(); }

    Ref<ButtonWithEvent> nodeButton;
    Ref<ButtonWithEvent> nodeInfoButton;
    std::vector<Ref<SceneObject>> selectedObjects;
    Ref<UISquadCharacterSlot> characterSlot;
    Ref<Text> playerNameText;
    Ref<Text> playerUIDNumberText;
    int nodeIndex = -1;
};

/// The list of lenders. Its nodes only grow; those beyond the shown list are hidden and reused later.
class UISquadPactMemberNodeGroup : public Component {
public:
    Event<int> EventNodeButtonClicked;
    Event<int> EventNodeInfoButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    // Also releases the list itself, unlike Depopulate, which hides the container and keeps the
    // relays.
    void DisposePactMemberNodes();
    void Populate(const UISquadPactMemberNodeGroupModel& model);
    void SetSelectedAtIndex(int selectedIndex);
    void Depopulate();
    void SetActiveContainer(bool isActive);

private:
    RowList<UISquadPactMemberNode> pactMemberNodeList;
};

/// The pact member page: sort dropdown and direction, the lenders, the chosen character's card and the three buttons.
class UISquadPactMemberPanel : public BaseUIPage {
public:
    Event<int> EventSortTypeDropdownValueChanged;
    Event<> EventSortAscendingButtonClicked;
    // The number is the row in the list as last filled, not an id of the lender, so it loses its
    // meaning once the list is sorted again.
    Event<int> EventNodeButtonClicked;
    Event<int> EventNodeInfoButtonClicked;
    Event<> EventCharacterDetailClicked;
    Event<> EventConfirmButtonClicked;
    Event<> EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UISquadPactMemberPanelModel* model);
    void Depopulate();
    // Like the other two methods that take a model pointer, it does nothing when given null.
    void PopulateSelectionUpdate(const UISquadPactMemberPanelUpdateSelectionModel* model);
    void PopulateSortingUpdate(const UISquadPactMemberPanelUpdateSortingModel* model);

private:
    // Shared by filling, emptying and a selection change, so an absent character is treated the
    // same way in all three.
    void SetCard(const std::optional<UISquadCharacterCardModel>& model);

    Ref<GameDropdown> sortTypeDropdown;
    Ref<UIToggleableButton> sortAscendingButton;
    Ref<UISquadPactMemberNodeGroup> pactMemberNodeGroup;
    Ref<UISquadCharacterCardDisplay> characterCard;
    Ref<ButtonWithEvent> characterDetailButton;
    Ref<ButtonWithEvent> confirmButton;
    Ref<ButtonWithEvent> closeButton;
};

} // namespace pellinor
