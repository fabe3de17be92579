/*
 * Drives the friend pact screens: a panel for choosing the pact member, a row describing one use
 * of that member, and a popup that lists such rows with a claim button. The panel remembers the
 * chosen character id and the sort order, and reports choices to its owner through events instead
 * of applying them. The popup keeps a pool of rows that grows to the longest list shown and is
 * refilled on later calls. In these classes Init comes before Populate, Depopulate clears content
 * for reuse, and Dispose undoes the wiring.
 */
#include "game/social/widgets/ui_friend_pact_member_panel.h"

#include "game/social/widgets/ui_player_title.h"
#include "game/squad/widgets/ui_squad_character_card.h"
#include "game/squad/widgets/ui_squad_character_slot.h"
#include "game/ui/widgets/game_toggle.h"
#include "game/ui/widgets/ui_small_widgets.h"

namespace pellinor {
namespace {

// True for an empty string too, since all_of holds over an empty range: "" and "  " are blank, "A
// b" is not. The unsigned char parameter matters because isspace is undefined for negative values,
// which plain char can give for non-ASCII bytes.
bool IsBlank(const std::string& text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c); });
}

void SetTextIfPresent(const Ref<Text>& text, const std::string& value) {
    if (text)
        text->SetText(value);
}

} // namespace

// ---- Panel

void UIFriendPactMemberPanel::Describe(Fields& fields) {
    fields("descriptionText", descriptionText);
    fields("changePactGroup", changePactGroup);
    fields("pactCharacterInfo", pactCharacterInfo);
    fields("pactRewardButton", pactRewardButton);
    fields("pactMemberSelectionButton", pactMemberSelectionButton);
    fields("confirmButton", confirmButton);
    fields("pactCharacterSlotGroup", pactCharacterSlotGroup);
    fields("dropdown", dropdown);
    fields("sortButton", sortButton);
}

// The card and the slot group are initialized before their events are hooked up or Populate hands
// them data. Handlers are registered under this panel, which is the key Dispose uses to remove
// them.
void UIFriendPactMemberPanel::Init() {
    pactCharacterInfo->Initialize();
    pactCharacterSlotGroup->Initialize();
    // Sends the order being asked for, not the current one: while ascending is false a tap sends
    // true. The field itself stays as it is until the owner answers with SetSortAscending or a new
    // Populate, so two taps without an answer send the same value.
    sortButton->AddListener(Bind(this, [this] { EventSortButtonClicked(!isSortByAscending); }));
    dropdown->EventValueChanged.Relay(this, EventSortingDropdownValueChanged);
    pactMemberSelectionButton->ButtonClicked.Relay(this, EventPactMemberSelectionButtonClicked);
    confirmButton->ButtonClicked.Add(this, &UIFriendPactMemberPanel::OnConfirmClicked);
    pactRewardButton->EventButtonClicked.Relay(this, EventPactRewardButtonClicked);
    pactCharacterSlotGroup->EventCharacterSlotButtonClicked.Add(this, &UIFriendPactMemberPanel::OnSlotClicked);
}

void UIFriendPactMemberPanel::Dispose() {
    if (sortButton)
        sortButton->RemoveListener(this);
    if (dropdown)
        dropdown->EventValueChanged.Remove(this);
    if (pactMemberSelectionButton)
        pactMemberSelectionButton->ButtonClicked.Remove(this);
    if (confirmButton)
        confirmButton->ButtonClicked.Remove(this);
    if (pactRewardButton)
        pactRewardButton->EventButtonClicked.Remove(this);
    // The group's handler is removed before the group itself is disposed, so its teardown cannot
    // call back into this panel.
    if (pactCharacterSlotGroup) {
        pactCharacterSlotGroup->EventCharacterSlotButtonClicked.Remove(this);
        pactCharacterSlotGroup->Dispose();
    }
    if (pactCharacterInfo)
        pactCharacterInfo->Dispose();
}

// The id is stored before the event goes out, so a listener that triggers a confirm at once
// already gets the new character.
void UIFriendPactMemberPanel::OnSlotClicked(const std::string& characterId) {
    selectedCharacterId = characterId;
    EventPactMemberSelected(characterId);
}

// Does nothing while no character is chosen. The id may come from a slot tap or from the model, so
// confirming without a tap sends the member that Populate preselected.
void UIFriendPactMemberPanel::OnConfirmClicked() {
    if (!selectedCharacterId.empty())
        EventPactMemberSelectionConfirmed(selectedCharacterId);
}

// Null leaves the panel exactly as it was, including the current selection.
void UIFriendPactMemberPanel::Populate(const UIFriendPactMemberPanelModel* model) {
    if (!model)
        return;
    selectedCharacterId = model->SelectedCharacterId;
    SetTextIfPresent(descriptionText, model->DescriptionString);
    PopulatePactRewardButton(model->PactRewardButtonModel);
    PopulatePactCharacterInfo(&model->CharacterCardModel);
    PopulateCharacterSlotGroup(model->SquadCharacterSlotModels);
    // An empty list of labels keeps the options the dropdown already has.
    if (!model->LocalizedDropdownValues.empty()) {
        dropdown->ShowOptions(model->DropdownValueKeys, model->LocalizedDropdownValues);
        // The options are set first because the index refers to them. A negative index means no
        // default, and setting the value without notifying keeps this from looking like a player's
        // sort change.
        if (model->DefaultDropdownItemIndex >= 0)
            dropdown->SetValueWithoutNotify(model->DefaultDropdownItemIndex);
    }
    SetSortAscending(model->IsSortByAscending);
    // Filling the panel ends in the overview state, so an owner that repopulates during a
    // selection has to call ShowPactMemberSelection again.
    HidePactMemberSelection();
}

void UIFriendPactMemberPanel::PopulatePactRewardButton(const UIGenericSecondaryButtonModel& model) {
    pactRewardButton->Populate(model);
}

void UIFriendPactMemberPanel::PopulatePactCharacterInfo(const UISquadCharacterCardModel* model) {
    pactCharacterInfo->SetData(model);
}

void UIFriendPactMemberPanel::PopulateCharacterSlotGroup(const std::vector<UISquadCharacterSlotModel>& models) {
    pactCharacterSlotGroup->SetData(models);
}

// Moves the field and the button together, so the next tap asks for the opposite of the order on
// show.
void UIFriendPactMemberPanel::SetSortAscending(bool isAscending) {
    isSortByAscending = isAscending;
    sortButton->SetIsOn(isAscending);
}

// The slot group takes the place of the change group and the reward button;
// HidePactMemberSelection reverses the same three switches, so a widget added to one belongs in
// the other.
void UIFriendPactMemberPanel::ShowPactMemberSelection() {
    pactCharacterSlotGroup->SetActive(true);
    changePactGroup->SetActive(false);
    pactRewardButton->SetActive(false);
}

void UIFriendPactMemberPanel::HidePactMemberSelection() {
    pactCharacterSlotGroup->SetActive(false);
    changePactGroup->SetActive(true);
    pactRewardButton->SetActive(true);
}

void UIFriendPactMemberPanel::Depopulate() {
    SetTextIfPresent(descriptionText, "");
    selectedCharacterId.clear();
    isSortByAscending = false;
    if (pactRewardButton)
        pactRewardButton->Depopulate();
}

REGISTER_COMPONENT(UIFriendPactMemberPanel);

// ---- One borrowing

UIFriendPactRewardNode::UIFriendPactRewardNode() = default;
UIFriendPactRewardNode::~UIFriendPactRewardNode() = default;

void UIFriendPactRewardNode::Describe(Fields& fields) {
    fields("backgroundImage", backgroundImage);
    fields.Optional("normalColor", normalColor);
    fields.Optional("alternativeColor", alternativeColor);
    fields("profileIcon", profileIcon);
    fields("levelText", levelText);
    fields("nameText", nameText);
    fields("uidText", uidText);
    fields("playerTitle", playerTitle);
    fields("usageDateText", usageDateText);
    fields("pactMemberInfo", pactMemberInfo);
    fields("reward", reward);
}

void UIFriendPactRewardNode::Init() {
    // Populate uses the loader without testing it, so a row must pass through Init before it is
    // given an icon.
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    reward->Initialize();
    pactMemberInfo->Initialize();
}

// Odd rows pass true for isAlternative to get the second background color. Null returns early and
// leaves the row's old content.
void UIFriendPactRewardNode::Populate(const UIFriendPactRewardNodeModel* model, bool isAlternative) {
    if (!model)
        return;
    // An absent member becomes a null pointer; otherwise the pointer refers into the caller's
    // model, so nothing is copied here.
    pactMemberInfo->SetData(model->PactMemberInfoModel ? &*model->PactMemberInfoModel : nullptr);
    reward->SetData(model->RewardModel);
    if (profileIcon) {
        // Both the atlas and the sprite name are needed; if either is empty the icon is hidden
        // rather than loaded from an incomplete reference.
        if (model->ProfileIconAtlasName.empty() || model->ProfileIconSpriteName.empty()) {
            profileIcon->SetActive(false);
        } else {
            profileIcon->SetActive(true);
            spriteLoader->LoadSprite(profileIcon.Get(), model->ProfileIconAtlasName, model->ProfileIconSpriteName);
        }
    }
    SetTextIfPresent(levelText, model->LevelString);
    SetTextIfPresent(nameText, model->Name);
    SetTextIfPresent(uidText, model->Code);
    SetTextIfPresent(usageDateText, model->UsageDateString);
    if (backgroundImage)
        backgroundImage->SetColor(isAlternative ? alternativeColor : normalColor);
    if (playerTitle) {
        // A title made of spaces alone counts as none and hides the widget, though the widget
        // still receives the model.
        playerTitle->SetActive(!IsBlank(model->Title.TitleString));
        playerTitle->Populate(model->Title);
    }
}

void UIFriendPactRewardNode::Depopulate() {
    if (reward)
        reward->Depopulate();
    if (pactMemberInfo)
        pactMemberInfo->ResetData();
    for (const Ref<Text>* text : {&levelText, &nameText, &uidText, &usageDateText})
        SetTextIfPresent(*text, "");
    if (playerTitle)
        playerTitle->Depopulate();
    // The loader is null before Init and after Dispose, so clearing a row at those times skips the
    // unload.
    if (profileIcon && spriteLoader)
        spriteLoader->UnloadSprite(profileIcon.Get());
}

void UIFriendPactRewardNode::Dispose() {
    if (pactMemberInfo)
        pactMemberInfo->Dispose();
    if (reward)
        reward->Dispose();
    if (spriteLoader)
        spriteLoader->Dispose();
    // Dropping the loader returns the row to its state before Init, which creates a new one.
    spriteLoader = nullptr;
}

REGISTER_COMPONENT(UIFriendPactRewardNode);

// ---- Popup

void UIFriendPactMemberRewardPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("headerText", headerText);
    fields("descriptionText", descriptionText);
    fields("claimButton", claimButton);
    fields("claimableEffect", claimableEffect);
    fields("closeButton", closeButton);
    fields("backgroundButton", backgroundButton);
    fields("emptyRewardText", emptyRewardText);
    fields("pactRewardNodeTemplate", pactRewardNodeTemplate);
    fields("rewardContainer", rewardContainer);
}

void UIFriendPactMemberRewardPopup::Init() {
    pactRewardNodes.clear();
    claimButton->EventButtonClicked.Relay(this, EventClaimButtonClicked);
    closeButton->ButtonClicked.Relay(this, EventCloseButtonClicked);
    // The background shares the close button's event, so the owner handles both in one place and
    // cannot tell them apart.
    backgroundButton->ButtonClicked.Relay(this, EventCloseButtonClicked);
}

void UIFriendPactMemberRewardPopup::Dispose() {
    if (claimButton)
        claimButton->EventButtonClicked.Remove(this);
    if (closeButton)
        closeButton->ButtonClicked.Remove(this);
    if (backgroundButton)
        backgroundButton->ButtonClicked.Remove(this);
    // Rows are disposed before the list lets go of them, since the list is what this popup uses to
    // reach them.
    for (const Ref<UIFriendPactRewardNode>& node : pactRewardNodes)
        if (node)
            node->Dispose();
    pactRewardNodes.clear();
}

void UIFriendPactMemberRewardPopup::Populate(const UIFriendPactMemberRewardPopupModel* model) {
    if (!model)
        return;
    SetTextIfPresent(headerText, model->HeaderString);
    SetTextIfPresent(descriptionText, model->DescriptionString);
    SetTextIfPresent(emptyRewardText, model->EmptyRewardString);
    const auto& models = model->PactRewardNodeModels;
    // The empty text shows both when the list is absent and when it is present with no entries.
    if (emptyRewardText)
        emptyRewardText->GetSceneObject()->SetActive(!models || models->empty());
    if (!models) {
        claimableEffect->SetActive(false);
    } else {
        claimableEffect->SetActive(!models->empty());
        // Adds just the missing rows. With two rows and five models it makes three; a later list
        // of three models makes none and leaves two rows hidden below.
        while (Count(pactRewardNodes) < Count(*models)) {
            const Ref<UIFriendPactRewardNode> node = Instantiate(pactRewardNodeTemplate.Get(), rewardContainer.Get());
            // A new row stays hidden until the loop below has a model for it, and is initialized
            // before it is cleared or filled.
            node->SetActive(false);
            node->Init();
            pactRewardNodes.push_back(node);
        }
        // The whole pool is cleared before refilling, so rows beyond the new list do not hold on
        // to old texts and icons while hidden.
        for (const Ref<UIFriendPactRewardNode>& node : pactRewardNodes)
            if (node)
                node->Depopulate();
        for (int i = 0; i < Count(pactRewardNodes); ++i) {
            const Ref<UIFriendPactRewardNode>& node = pactRewardNodes[i];
            if (i < Count(*models)) {
                node->SetActive(true);
                // Colors alternate by position: rows 0 and 2 are normal, rows 1 and 3 alternative.
                node->Populate(&(*models)[i], i % 2 == 1);
            } else {
                node->SetActive(false);
            }
        }
    }
    // Outside the branch, so the claim button is refreshed even when the model carries no reward
    // list.
    claimButton->Populate(model->ClaimButtonModel);
}

// Clears the rows without hiding or destroying them; they stay in the pool for the next Populate,
// which decides which ones are visible.
void UIFriendPactMemberRewardPopup::Depopulate() {
    for (const Ref<UIFriendPactRewardNode>& node : pactRewardNodes)
        if (node)
            node->Depopulate();
    if (claimButton)
        claimButton->Depopulate();
    for (const Ref<Text>* text : {&headerText, &descriptionText, &emptyRewardText})
        SetTextIfPresent(*text, "");
}

REGISTER_COMPONENT(UIFriendPactMemberRewardPopup);

} // namespace pellinor
