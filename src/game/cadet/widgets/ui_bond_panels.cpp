/*
 * Fills, updates and clears the widgets of a character's bond page: a list of partners to choose
 * from, and a panel with the bond's names, level, XP and stat bonuses. Data travels down as model
 * structs through the Populate methods, while clicks travel up as events, relayed from node to
 * panel to UIPlayerCharacterBondInfoPanel. Partner nodes and stat rows are created on demand and
 * then reused, so a shorter list hides the surplus. Init must come before Populate, because it
 * creates the sprite loaders and connects the events; Dispose undoes both. Depopulate blanks the
 * content but keeps the subscriptions, so the page can be filled again.
 */
#include "game/cadet/widgets/ui_bond_panels.h"

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/widgets/curve_layout_group.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/game_toggle.h"

namespace pellinor {
namespace {

// Builds a logger whose messages start with the class name and a bar, as in "UIBondStatPanel| ",
// so that the widgets of this page can be told apart in the log.
Logger Log(std::string_view className) {
    return Logger("{0}| ", className).On(LogChannel::All);
}

} // namespace

// Shared default-constructed models that stand for "nothing to show". A partner node's Depopulate
// applies the first as its selected effect, and UIBondStatPartnerNode::Populate compares its model
// with the second to decide whether to hide itself.
const UINodeSelectedModel UINodeSelectedModel::Empty{};
const UIBondStatPartnerNodeModel UIBondStatPartnerNodeModel::Empty{};

UIBondCharacterSelectionNode::UIBondCharacterSelectionNode() = default;
UIBondCharacterSelectionNode::~UIBondCharacterSelectionNode() = default;

// The fields registered as Optional may stay unset. Code that reads them has to allow for that, as
// the loop over the max-level auras does by running zero times on an empty list.
void UIBondCharacterSelectionNode::Describe(Fields& fields) {
    fields.Optional("nodeTransform", nodeTransform);
    fields("nodeButton", nodeButton);
    fields("characterIconImage", characterIconImage);
    fields("bondLevelText", bondLevelText);
    fields.Optional("bondMaxLevelAuras", bondMaxLevelAuras);
    fields("selectedAura", selectedAura);
    fields("friendBackgroundImage", friendBackgroundImage);
    fields("rivalBackgroundImage", rivalBackgroundImage);
    fields("friendSelectedEffectObject", friendSelectedEffectObject);
    fields("rivalSelectedEffectObject", rivalSelectedEffectObject);
    fields("LevelGroupRectTransform", LevelGroupRectTransform);
}

void UIBondCharacterSelectionNode::Init() {
    // An existing loader is kept, so a repeated Init does not throw away the one that holds the
    // current icon.
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    nodeButton->ButtonClicked.Add(this, &UIBondCharacterSelectionNode::OnButtonClicked);
}

void UIBondCharacterSelectionNode::Dispose() {
    if (nodeButton)
        nodeButton->ButtonClicked.Remove(this);
    // The index goes back to -1, which no list position uses. PrepareNodes assigns a real one
    // after Init.
    nodeIndex = -1;
    // The member is emptied before the loader is disposed, so a second Dispose finds nothing to do
    // and a later Init creates a fresh loader.
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

// Writes the whole look of one partner, so a reused node carries nothing over from its last
// partner except the scale of its level badge, which only SetSelected and SetDeselected change.
// Without a loader, before Init or after Dispose, the icon is skipped and the rest is still
// written.
void UIBondCharacterSelectionNode::Populate(const UIBondCharacterSelectionNodeModel* model) {
    if (!model) {
        Log("UIBondCharacterSelectionNode").Error("Populate: Model can't be null.");
        return;
    }
    if (spriteLoader)
        spriteLoader->LoadSprite(characterIconImage.Get(), model->CharacterIconAtlasName,
                                 model->CharacterIconSpriteName, 1, 1);
    bondLevelText->SetText(std::to_string(model->LocalizedBondLevel));
    bondLevelText->SetColor(model->IsMaxLevel ? model->MaxBondLevelColor : model->DefaultBondLevelColor);
    for (const Ref<SceneObject>& aura : bondMaxLevelAuras)
        SetActiveObject(aura.Get(), model->IsMaxLevel);
    SetActiveObject(friendBackgroundImage.Get(), model->IsShowFriendBackgroundImage);
    SetActiveObject(rivalBackgroundImage.Get(), model->IsShowRivalBackgroundImage);
    SetSelectedEffect(&model->NodeSelectedModel);
    // A freshly filled node starts unselected. The aura has to be lit again through SetSelected,
    // so the panel's selection must be applied after the list is populated, not before.
    SetActiveObject(selectedAura.Get(), false);
}

// Sets the friend or rival effect, which is separate from the aura and the badge size that
// SetSelected and SetDeselected control. A node can therefore have its effect changed without
// counting as selected.
void UIBondCharacterSelectionNode::SetSelectedEffect(const UINodeSelectedModel* model) {
    if (!model) {
        Log("UIBondCharacterSelectionNode").Error("SetSelectedEffect: Model can't be null.");
        return;
    }
    SetActiveObject(friendSelectedEffectObject.Get(), model->IsShowFriendSelectedEffect);
    SetActiveObject(rivalSelectedEffectObject.Get(), model->IsShowRivalSelectedEffect);
}

void UIBondCharacterSelectionNode::SetSelected() {
    SetActiveObject(selectedAura.Get(), true);
    // The scale is computed from the unit vector and not from the current scale, so selecting a
    // node twice enlarges the badge once. SetDeselected can then simply go back to 1.
    LevelGroupRectTransform->SetLocalScale(Vector3{1, 1, 1} * SELECTED_LEVEL_SIZE_MULTIPLE);
}

void UIBondCharacterSelectionNode::SetDeselected() {
    SetActiveObject(selectedAura.Get(), false);
    LevelGroupRectTransform->SetLocalScale({1, 1, 1});
}

// Releases the icon and blanks the level, the backgrounds and the effects. The selected aura, the
// badge scale and the max-level auras stay as they are; Populate sets both kinds of aura again.
void UIBondCharacterSelectionNode::Depopulate() {
    if (spriteLoader)
        spriteLoader->UnloadSprite(characterIconImage.Get());
    bondLevelText->SetText("");
    SetActiveObject(friendBackgroundImage.Get(), false);
    SetActiveObject(rivalBackgroundImage.Get(), false);
    SetSelectedEffect(&UINodeSelectedModel::Empty);
}

// Accepts a null object and ignores it, so callers can pass a reference that was never assigned
// without checking it first.
void UIBondCharacterSelectionNode::SetActiveObject(SceneObject* object, bool isActive) {
    if (object)
        object->SetActive(isActive);
}

// The aura's own active flag is the selection state; there is no separate bool to keep in step.
// Whether a parent is hidden makes no difference to the answer.
bool UIBondCharacterSelectionNode::IsSelected() const {
    return selectedAura->IsActiveSelf();
}

bool UIBondCharacterSelectionNode::IsFriendEffectShown() const {
    return friendSelectedEffectObject->IsActiveSelf();
}

REGISTER_COMPONENT(UIBondCharacterSelectionNode);

void UIBondPartnerSelectionPanel::Describe(Fields& fields) {
    fields("dropdown", dropdown);
    fields("sortButton", sortButton);
    fields("sortAscendingIcon", sortAscendingIcon);
    fields("sortDescendingIcon", sortDescendingIcon);
    fields("nodeTemplate", nodeTemplate);
    fields("nodeContainer", nodeContainer);
    fields.Optional("curveLayoutGroup", curveLayoutGroup);
    fields.Optional("curveLayoutScroll", curveLayoutScroll);
}

// Starts with an empty node list; nodes are created by the first PopulateSelectionNodes. The
// handlers are registered under this panel as owner, which is the key that Dispose uses to remove
// them.
void UIBondPartnerSelectionPanel::Init() {
    characterSelectionNodes.clear();
    dropdown->EventValueChanged.Add(this, &UIBondPartnerSelectionPanel::OnDropdownValueChanged);
    sortButton->ButtonClicked.Add(this, &UIBondPartnerSelectionPanel::OnSortButtonClicked);
}

void UIBondPartnerSelectionPanel::Dispose() {
    if (dropdown)
        dropdown->EventValueChanged.Remove(this);
    if (sortButton)
        sortButton->ButtonClicked.Remove(this);
    for (const Ref<UIBondCharacterSelectionNode>& node : characterSelectionNodes)
        if (node) {
            // The panel stops listening before the node is disposed, so nothing the node does
            // while shutting down can reach OnNodeClicked.
            node->EventNodeClicked.Remove(this);
            node->Dispose();
        }
    characterSelectionNodes.clear();
}

// Fills the dropdown, the sort icons and the nodes, in that order. No partner is selected here:
// populated nodes come out deselected, and SetSelectedNodeAtIndex has to follow.
void UIBondPartnerSelectionPanel::Populate(const UIBondPartnerSelectionPanelModel* model) {
    if (!model) {
        Log("UIBondPartnerSelectionPanel").Error("Populate: Model can't be null.");
        return;
    }
    PopulateDropdown(&model->LocalizedDropdownItems, model->DefaultDropdownItemIndex, model->DropdownItemKeys);
    SetSortButton(model->IsSortAscending);
    PopulateSelectionNodes(&model->NodeModels);
}

// Replaces the options and picks the default without notifying, so that filling the list is not
// taken for a choice by the player. With 4 items the valid indices are 0 to 3; a default of 4 or
// -1 is logged and the earlier value is put back. An empty list has no valid index, so it takes
// that path too.
void UIBondPartnerSelectionPanel::PopulateDropdown(const std::vector<std::string>* items, int defaultItemIndex,
                                                   const std::vector<std::string>& itemKeys) {
    if (!items) {
        Log("UIBondPartnerSelectionPanel").Error("PopulateDropdown: Items can't be null.");
        return;
    }
    // Read before ShowOptions, which replaces the list that this value refers to.
    const int previous = dropdown->Value();
    dropdown->ShowOptions(itemKeys, *items);
    if (defaultItemIndex >= 0 && defaultItemIndex < Count(*items)) {
        dropdown->SetValueWithoutNotify(defaultItemIndex);
    } else {
        dropdown->SetValueWithoutNotify(previous);
        Log("UIBondPartnerSelectionPanel")
            .Error("PopulateDropdown: Invalid default dropdown index {}.", defaultItemIndex);
    }
}

// Exactly one of the two icons is active after this call, whichever direction is given.
void UIBondPartnerSelectionPanel::SetSortButton(bool isAscending) {
    sortAscendingIcon->SetActive(isAscending);
    sortDescendingIcon->SetActive(!isAscending);
}

// The list only grows: nodes beyond the count are hidden and keep their content until they are used again.
void UIBondPartnerSelectionPanel::PrepareNodes(int count) {
    while (Count(characterSelectionNodes) < count) {
        const Ref<UIBondCharacterSelectionNode> node = Instantiate(nodeTemplate.Get(), nodeContainer.Get());
        node->Init();
        // The index is taken before the node is added, so it equals the node's position in the
        // list. With 3 nodes present and 5 wanted, the new ones get 3 and 4.
        // SetSelectedNodeAtIndex relies on this match when a clicked index is passed back to it.
        node->SetNodeIndex(Count(characterSelectionNodes));
        node->EventNodeClicked.Add(this, &UIBondPartnerSelectionPanel::OnNodeClicked);
        characterSelectionNodes.push_back(node);
    }
}

// Pairs models and nodes by position and loops over the nodes, not the models, so that leftovers
// get hidden. With 5 nodes and 3 models, nodes 0 to 2 are shown and filled while 3 and 4 are
// hidden. An empty list hides them all; a null one is logged and changes nothing.
void UIBondPartnerSelectionPanel::PopulateSelectionNodes(const std::vector<UIBondCharacterSelectionNodeModel>* models) {
    if (!models) {
        Log("UIBondPartnerSelectionPanel").Error("PopulateSelectionNodes: Node models can't be null.");
        return;
    }
    PrepareNodes(Count(*models));
    for (int index = 0; index < Count(characterSelectionNodes); ++index) {
        const Ref<UIBondCharacterSelectionNode>& node = characterSelectionNodes[size_t(index)];
        if (index < Count(*models)) {
            node->Show();
            node->Populate(&(*models)[size_t(index)]);
        } else {
            node->Hide();
        }
    }
    // The arc is measured from the nodes that are shown, so it is taken again whenever their number changes.
    if (curveLayoutGroup && curveLayoutGroup->GetSceneObject()->IsActiveInHierarchy()) {
        // The children are collected first, because the pivot and the final settling work on them.
        // While the layout is inactive in the hierarchy, the whole step is skipped.
        curveLayoutGroup->UpdateChildNodes();
        curveLayoutGroup->SetPivot();
        curveLayoutGroup->OnDragEnd();
    }
}

// Makes one node the selected one. The friend or rival effect goes to that node only, whereas the
// aura and badge size are updated on every node, which clears the previous choice. A bad index is
// logged before anything changes. The range covers all nodes created so far, hidden ones included.
// The isScroll flag matters only when isSetCurveLayout is true.
void UIBondPartnerSelectionPanel::SetSelectedNodeAtIndex(int nodeIndex, const UINodeSelectedModel& model,
                                                         bool isSetCurveLayout, bool isScroll) {
    if (nodeIndex < 0 || nodeIndex >= Count(characterSelectionNodes)) {
        Log("UIBondPartnerSelectionPanel")
            .Error("SetSelectedNodeAtIndex: Invalid character selection node index {}", nodeIndex);
        return;
    }
    characterSelectionNodes[size_t(nodeIndex)]->SetSelectedEffect(&model);
    for (int index = 0; index < Count(characterSelectionNodes); ++index) {
        if (index == nodeIndex)
            characterSelectionNodes[size_t(index)]->SetSelected();
        else
            characterSelectionNodes[size_t(index)]->SetDeselected();
    }
    if (isSetCurveLayout && curveLayoutGroup)
        curveLayoutGroup->SetNodeIndexSelected(nodeIndex, isScroll);
}

// Gives the node's world position and tells whether it is usable. A bad index yields zero and
// false. The output is written even when a position near the origin returns false, so callers must
// go by the result, not by the vector.
bool UIBondPartnerSelectionPanel::TryGetCharacterSelectionNodeWorldPositionByIndex(int index,
                                                                                   Vector3& worldPosition) const {
    worldPosition = {0, 0, 0};
    if (index < 0 || index >= Count(characterSelectionNodes)) {
        Log("UIBondPartnerSelectionPanel")
            .Error("TryGetCharacterSelectionNodeWorldPositionByIndex: Invalid character selection node index {}",
                   index);
        return false;
    }
    worldPosition = characterSelectionNodes[size_t(index)]->GetTransform()->Position();
    // Compares the squared length, so 1e-10 means a distance of 0.00001 from the origin. A node at
    // (0.001, 0, 0) gives 1e-6 and passes; one at (0.000001, 0, 0) gives 1e-12 and is refused.
    return glm::dot(worldPosition, worldPosition) >= 1e-10f;
}

void UIBondPartnerSelectionPanel::SetIsDisableDragging(bool isDisable) {
    if (curveLayoutScroll)
        curveLayoutScroll->SetIsDisableDragging(isDisable);
}

// The level badges shrink with the nodes, so that no partner still looks chosen once the list is back.
void UIBondPartnerSelectionPanel::ResetPartnerSelectionSize() {
    for (const Ref<UIBondCharacterSelectionNode>& node : characterSelectionNodes)
        if (node)
            node->SetDeselected();
    if (curveLayoutGroup)
        curveLayoutGroup->ResetSize();
}

// Blanks and hides the nodes but keeps them in the list with their click handlers, ready for the
// next Populate. The sort control falls back to the descending icon.
void UIBondPartnerSelectionPanel::Depopulate() {
    DepopulateDropdown();
    SetSortButton(false);
    for (const Ref<UIBondCharacterSelectionNode>& node : characterSelectionNodes)
        if (node) {
            node->Depopulate();
            node->Hide();
        }
}

void UIBondPartnerSelectionPanel::DepopulateDropdown() {
    dropdown->ShowOptions({}, {});
}

REGISTER_COMPONENT(UIBondPartnerSelectionPanel);

UIBondStatNode::UIBondStatNode() = default;
UIBondStatNode::~UIBondStatNode() = default;

void UIBondStatNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("statIconImage", statIconImage);
    fields("statNameText", statNameText);
    fields("statValueText", statValueText);
    fields.Optional("statNodeBackgroundImage", statNodeBackgroundImage);
}

// Rows come from a pool and lose their loader in Dispose, so Init is needed after each Rent.
// Without it Populate would write the texts and leave out the icon.
void UIBondStatNode::Init() {
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

void UIBondStatNode::Dispose() {
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

void UIBondStatNode::Populate(const UIBondStatNodeModel* model) {
    if (!model) {
        Log("UIBondStatNode").Error("Populate: Model can't be null.");
        return;
    }
    if (spriteLoader)
        spriteLoader->LoadSprite(statIconImage.Get(), model->StatIconAtlasName, model->StatIconSpriteName, 1, 1);
    statNameText->SetText(model->LocalizedStatNameText);
    statValueText->SetText(model->LocalizedStatValueText);
    // The colour is optional in the model. When it is absent the background keeps its current
    // colour, which after Depopulate is fully transparent.
    if (statNodeBackgroundImage && model->NodeBackgroundColor)
        statNodeBackgroundImage->SetColor(*model->NodeBackgroundColor);
}

void UIBondStatNode::Depopulate() {
    if (spriteLoader)
        spriteLoader->UnloadSprite(statIconImage.Get());
    statNameText->SetText("");
    statValueText->SetText("");
    if (statNodeBackgroundImage)
        statNodeBackgroundImage->SetColor({0, 0, 0, 0});
}

REGISTER_COMPONENT(UIBondStatNode);

void UIBondStatPartnerNode::Describe(Fields& fields) {
    fields("nodeText", nodeText);
    fields("infoButton", infoButton);
    fields("tooltipText", tooltipText);
    fields("tooltipObject", tooltipObject);
    fields("tooltipBackgroundButton", tooltipBackgroundButton);
}

// Passes the two button clicks on as the node's own events. The node does not open or close the
// tooltip itself; whoever handles the events calls ShowTooltipObject or HideTooltipObject.
void UIBondStatPartnerNode::Subscribe() {
    infoButton->ButtonClicked.Add(this, [this] { EventInfoButtonClicked(); });
    tooltipBackgroundButton->ButtonClicked.Add(this, [this] { EventTooltipBackgroundButtonClicked(); });
}

void UIBondStatPartnerNode::Unsubscribe() {
    if (infoButton)
        infoButton->ButtonClicked.Remove(this);
    if (tooltipBackgroundButton)
        tooltipBackgroundButton->ButtonClicked.Remove(this);
}

void UIBondStatPartnerNode::Populate(const UIBondStatPartnerNodeModel& model) {
    // A model equal to the shared empty one hides the whole node. The texts are written either
    // way, so a hidden node does not keep those of an earlier partner.
    SetActive(!(model == UIBondStatPartnerNodeModel::Empty));
    nodeText->SetText(model.LocalizedNodeText);
    tooltipText->SetText(model.LocalizedTooltipText);
}

void UIBondStatPartnerNode::Depopulate() {
    nodeText->SetText("");
    tooltipText->SetText("");
}

void UIBondStatPartnerNode::ShowTooltipObject() {
    tooltipObject->SetActive(true);
}

void UIBondStatPartnerNode::HideTooltipObject() {
    tooltipObject->SetActive(false);
}

REGISTER_COMPONENT(UIBondStatPartnerNode);

void UIBondCurrentLevelGroup::Describe(Fields& fields) {
    fields("bondLevelText", bondLevelText);
    fields("xpBarFillImage", xpBarFillImage);
    fields("xpValueText", xpValueText);
}

// The level, XP text, fill amount and colour arrive ready for display; nothing is calculated or
// clamped here. The colour must be set each time, because Depopulate makes the bar transparent.
void UIBondCurrentLevelGroup::Populate(const UIBondCurrentLevelGroupModel* model) {
    if (!model) {
        Log("UIBondCurrentLevelGroup").Error("Populate: Model can't be null.");
        return;
    }
    bondLevelText->SetText(model->LocalizedLevelText);
    xpBarFillImage->SetFillAmount(model->XPBarFillAmount);
    xpBarFillImage->SetColor(model->XPBarFillColor);
    xpValueText->SetText(model->LocalizedXPValueText);
}

void UIBondCurrentLevelGroup::Depopulate() {
    bondLevelText->SetText("");
    xpBarFillImage->SetFillAmount(0);
    xpBarFillImage->SetColor({0, 0, 0, 0});
    xpValueText->SetText("");
}

REGISTER_COMPONENT(UIBondCurrentLevelGroup);

void UIBondNextLevelGroup::Describe(Fields& fields) {
    fields("headerText", headerText);
    fields("uiBondStatContainer", uiBondStatContainer);
    fields("templateRow", templateRow);
}

void UIBondNextLevelGroup::Init() {
    uiBondStatNodes.clear();
}

void UIBondNextLevelGroup::Dispose() {
    // The list is emptied first, so a second Dispose cannot return a row twice. Each row gives up
    // its sprite loader before it goes back to the pool, where another user may rent it.
    for (const Ref<UIBondStatNode>& row : std::exchange(uiBondStatNodes, {}))
        if (row) {
            row->Dispose();
            row->Return();
        }
}

// Rents only the rows that are lacking and hides the surplus. Going from 2 stats to 3 rents one
// row; going on to 1 stat rents none and hides two. With no stats the container is switched off as
// well, while the header is still written.
void UIBondNextLevelGroup::Populate(const UIBondNextLevelGroupModel* model) {
    if (!model) {
        Log("UIBondNextLevelGroup").Error("Populate: Model can't be null.");
        return;
    }
    headerText->SetText(model->LocalizedHeaderText);
    const std::vector<UIBondStatNodeModel>& models = model->StatNodeModels;
    while (Count(uiBondStatNodes) < Count(models)) {
        const Ref<UIBondStatNode> row = templateRow->Rent(uiBondStatContainer.Get());
        row->Init();
        uiBondStatNodes.push_back(row);
    }
    for (int index = 0; index < Count(uiBondStatNodes); ++index) {
        const Ref<UIBondStatNode>& row = uiBondStatNodes[size_t(index)];
        if (index < Count(models)) {
            row->Show();
            row->Populate(&models[size_t(index)]);
        } else {
            row->Hide();
        }
    }
    uiBondStatContainer->SetActive(!models.empty());
}

void UIBondNextLevelGroup::Depopulate() {
    headerText->SetText("");
    for (const Ref<UIBondStatNode>& row : uiBondStatNodes)
        if (row) {
            row->Depopulate();
            row->Hide();
        }
}

// Counts rows by their own active flag, since hidden rows stay in the list. An inactive container
// makes the answer 0 whatever the rows say.
int UIBondNextLevelGroup::ShownRowCount() const {
    if (!uiBondStatContainer->IsActiveSelf())
        return 0;
    return int(std::ranges::count_if(uiBondStatNodes,
                                     [](const Ref<UIBondStatNode>& row) { return row && row->IsActiveSelf(); }));
}

REGISTER_COMPONENT(UIBondNextLevelGroup);

UIBondStatPanel::UIBondStatPanel() = default;
UIBondStatPanel::~UIBondStatPanel() = default;

void UIBondStatPanel::Describe(Fields& fields) {
    fields("leftCharacterNameText", leftCharacterNameText);
    fields("rightCharacterNameText", rightCharacterNameText);
    fields("friendBondObject", friendBondObject);
    fields("rivalBondObject", rivalBondObject);
    fields("statRowTemplate", statRowTemplate);
    fields("statRowContainer", statRowContainer);
    fields("uiBondStatEmptyObject", uiBondStatEmptyObject);
    fields("uiBondStatPartnerNode", uiBondStatPartnerNode);
    fields("uiBondCurrentLevelGroup", uiBondCurrentLevelGroup);
    fields("uiBondNextLevelGroup", uiBondNextLevelGroup);
}

// The children are initialised before their events are connected. Each click of the partner node
// is relayed as an event of this panel, which UIPlayerCharacterBondInfoPanel relays once more.
void UIBondStatPanel::Init() {
    uiBondStatPartnerNode->Init();
    uiBondNextLevelGroup->Init();
    uiBondStatNodes.clear();
    uiBondStatPartnerNode->EventInfoButtonClicked.Relay(this, EventStatPartnerInfoButtonClicked);
    uiBondStatPartnerNode->EventTooltipBackgroundButtonClicked.Relay(this, EventTooltipBackgroundButtonClicked);
}

void UIBondStatPanel::Dispose() {
    if (uiBondStatPartnerNode) {
        uiBondStatPartnerNode->EventInfoButtonClicked.Remove(this);
        uiBondStatPartnerNode->EventTooltipBackgroundButtonClicked.Remove(this);
        uiBondStatPartnerNode->Dispose();
    }
    if (uiBondNextLevelGroup)
        uiBondNextLevelGroup->Dispose();
    for (const Ref<UIBondStatNode>& row : std::exchange(uiBondStatNodes, {}))
        if (row) {
            row->Dispose();
            row->Return();
        }
}

// Hands each part of the model to the widget that shows it. Optional parts that are absent are
// passed as null, so the receiving method logs an error and keeps what it showed before, while the
// other parts are still updated. To clear a part, use Depopulate or pass an empty list of stats.
void UIBondStatPanel::Populate(const UIBondStatPanelModel* model) {
    if (!model) {
        Log("UIBondStatPanel").Error("Populate: Model can't be null.");
        return;
    }
    PopulateCharacterInfo(model->CharacterInfoModel ? &*model->CharacterInfoModel : nullptr);
    PopulateStatNodes(model->StatNodeModels ? &*model->StatNodeModels : nullptr);
    uiBondStatPartnerNode->Populate(model->StatPartnerNodeModel);
    uiBondCurrentLevelGroup->Populate(model->BondCurrentLevelGroupModel ? &*model->BondCurrentLevelGroupModel
                                                                        : nullptr);
    uiBondNextLevelGroup->Populate(model->BondNextLevelGroupModel ? &*model->BondNextLevelGroupModel : nullptr);
}

void UIBondStatPanel::PopulateCharacterInfo(const UIBondStatCharacterInfoModel* model) {
    if (!model) {
        Log("UIBondStatPanel").Error("PopulateCharacterInfo: Model can't be null.");
        return;
    }
    leftCharacterNameText->SetText(model->LocalizedLeftCharacterName);
    rightCharacterNameText->SetText(model->LocalizedRightCharacterName);
    friendBondObject->SetActive(model->IsShowFriendBondObject);
    rivalBondObject->SetActive(model->IsShowRivalBondObject);
}

// Grows the row list to the given count and never shrinks it.
void UIBondStatPanel::PrepareStatNodes(int count) {
    while (Count(uiBondStatNodes) < count) {
        const Ref<UIBondStatNode> row = statRowTemplate->Rent(statRowContainer.Get());
        row->Init();
        // The sibling index equals the position the row is about to take in the list, so the order
        // on screen follows the order of the models. A rented row may have been used under another
        // parent, hence the reset of scale, position and rotation too.
        row->GetTransform()->SetSiblingIndex(Count(uiBondStatNodes));
        row->GetTransform()->SetLocalScale({1, 1, 1});
        row->GetTransform()->SetLocalPosition({0, 0, 0});
        row->GetTransform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
        uiBondStatNodes.push_back(row);
    }
}

void UIBondStatPanel::PopulateStatNodes(const std::vector<UIBondStatNodeModel>* models) {
    if (!models) {
        Log("UIBondStatPanel").Error("PopulateStatNodes: ");
        return;
    }
    // An empty list is a valid state, shown by the placeholder object, unlike a null list, which
    // returns above without touching anything.
    uiBondStatEmptyObject->SetActive(models->empty());
    PrepareStatNodes(Count(*models));
    for (int index = 0; index < Count(uiBondStatNodes); ++index) {
        const Ref<UIBondStatNode>& row = uiBondStatNodes[size_t(index)];
        if (index < Count(*models)) {
            row->Show();
            row->Populate(&(*models)[size_t(index)]);
        } else {
            row->Hide();
        }
    }
}

// Clears and hides the rows without returning them to the pool; only Dispose does that. The
// placeholder for an empty list keeps its current state.
void UIBondStatPanel::Depopulate() {
    leftCharacterNameText->SetText("");
    rightCharacterNameText->SetText("");
    friendBondObject->SetActive(false);
    rivalBondObject->SetActive(false);
    for (const Ref<UIBondStatNode>& row : uiBondStatNodes)
        if (row) {
            row->Depopulate();
            row->Hide();
        }
    uiBondStatPartnerNode->Depopulate();
    uiBondCurrentLevelGroup->Depopulate();
    uiBondNextLevelGroup->Depopulate();
}

int UIBondStatPanel::ShownRowCount() const {
    return int(std::ranges::count_if(uiBondStatNodes,
                                     [](const Ref<UIBondStatNode>& row) { return row && row->IsActiveSelf(); }));
}

bool UIBondStatPanel::IsEmptyShown() const {
    return uiBondStatEmptyObject->IsActiveSelf();
}

REGISTER_COMPONENT(UIBondStatPanel);

void UIPlayerCharacterBondInfoPanel::Describe(Fields& fields) {
    fields.Optional("animator", animator);
    fields("partnerSelectionPanel", partnerSelectionPanel);
    fields("statPanel", statPanel);
}

// Both panels are initialised before their events are relayed. The relays let a listener subscribe
// to this page alone, without knowing the panels inside it.
void UIPlayerCharacterBondInfoPanel::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    partnerSelectionPanel->Init();
    statPanel->Init();
    partnerSelectionPanel->EventDropdownValueChanged.Relay(this, EventDropdownValueChanged);
    partnerSelectionPanel->EventSortButtonClicked.Relay(this, EventSortButtonClicked);
    partnerSelectionPanel->EventNodeClicked.Relay(this, EventCharacterNodeClicked);
    statPanel->EventStatPartnerInfoButtonClicked.Relay(this, EventStatPartnerInfoButtonClicked);
    statPanel->EventTooltipBackgroundButtonClicked.Relay(this, EventTooltipBackgroundButtonClicked);
}

// Relays are removed before each panel is disposed, and a panel that is already gone is skipped
// together with its relays.
void UIPlayerCharacterBondInfoPanel::Dispose() {
    if (partnerSelectionPanel) {
        partnerSelectionPanel->EventDropdownValueChanged.Remove(this);
        partnerSelectionPanel->EventSortButtonClicked.Remove(this);
        partnerSelectionPanel->EventNodeClicked.Remove(this);
        partnerSelectionPanel->Dispose();
    }
    if (statPanel) {
        statPanel->EventStatPartnerInfoButtonClicked.Remove(this);
        statPanel->EventTooltipBackgroundButtonClicked.Remove(this);
        statPanel->Dispose();
    }
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

// Fills the partner list only. The stat panel has its own Populate and keeps its content here, so
// changing partners does not require rebuilding the list.
void UIPlayerCharacterBondInfoPanel::PopulateBondPanel(const UIPlayerCharacterBondInfoPanelModel* model) {
    if (!model) {
        Log("UIPlayerCharacterBondInfoPanel").Error("PopulateBondPanel: Model can't be null.");
        return;
    }
    partnerSelectionPanel->Populate(&model->PartnerSelectionPanelModel);
}

// Resetting first drops a trigger that was set and not yet taken: the last request wins.
void UIPlayerCharacterBondInfoPanel::ResetAndSetTrigger(std::string_view trigger) {
    // The animator is an optional field, so a page without one logs the request and otherwise
    // carries on.
    if (!animator) {
        Log("UIPlayerCharacterBondInfoPanel").Error("ResetAnimatorTrigger: Animator is missing.");
        return;
    }
    // The namespace is needed: inside the class the member of the same name hides the free
    // function, and the unqualified call with two arguments would not compile.
    pellinor::ResetAndSetTrigger(animator.Get(), trigger);
}

// Clears both panels, including the stat panel that PopulateBondPanel does not fill. The events
// stay connected until Dispose.
void UIPlayerCharacterBondInfoPanel::Depopulate() {
    partnerSelectionPanel->Depopulate();
    statPanel->Depopulate();
}

REGISTER_COMPONENT(UIPlayerCharacterBondInfoPanel);

} // namespace pellinor
