/*
 * Lets the player pick the partner for a hangout: a button shows the current choice, a curved list
 * offers the candidates, and a panel frames both beside the character being met. The list rents
 * one pooled node per model and joins the nodes in a toggle group; a node that is switched on
 * raises its character id, which the list receives. Fill the list before SetDefaultNode, which
 * marks a node without raising that event, and call Show afterwards so that the curve can turn to
 * the marked node. Level and hover colours are read from the style table in the button's Init and
 * whenever a node is rented, so both must come before their Populate.
 */
#include "game/exploration/widgets/ui_hangout_selection.h"

#include "engine/animation/animator.h"
#include "engine/ui/toggle.h"
#include "game/foundation/logging.h"
#include "game/inventory/widgets/ui_item_sort.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/widgets/curve_layout_group.h"
#include "game/ui/widgets/game_toggle.h"

namespace pellinor {

namespace {
constexpr Logger BUTTON_LOG("UIHangoutCharacterSelectionButton| ");
constexpr Logger LIST_LOG("UIHangoutCharacterSelectionList| ");
constexpr Logger NODE_LOG("UIHangoutCharacterSelectionNode| ");
constexpr float OVERLAY_ALPHA = 0.3f;

/// Stops at the first style that cannot be read, as the later ones would be as wrong.
bool TryReadColors(const Logger& log, std::initializer_list<std::pair<ColorStyleEnum, Color*>> styles) {
    for (const auto& [style, color] : styles) {
        const std::optional<StyleColor> found = TextStyleUtilities::TryGetColorStyle(style);
        // Colours read before the failure are already written, and the rest keep the values they
        // had. If the third of the button's seven styles is missing, the two level text colours
        // are set and the other five stay unchanged. Both callers carry on regardless of the
        // result.
        if (!found) {
            log.Error("{}: can't get color {}", "SetupColors", EnumName(style));
            return false;
        }
        *color = found->Value;
    }
    return true;
}

void Fill(Image* image, float amount) {
    if (image)
        image->SetFillAmount(amount);
}

} // namespace

REGISTER_COMPONENT(UIHangoutCharacterSelectionButton);
REGISTER_COMPONENT(UIHangoutCharacterSelectionNode);
REGISTER_COMPONENT(UIHangoutCharacterSelectionList);
REGISTER_COMPONENT(UIHangoutInteractingCharacter);
REGISTER_COMPONENT(UIHangoutCharacterSelectionPanel);

void SetHangoutText(Text* textUI, const std::string& textString) {
    if (!textUI)
        return;
    // Empty text hides the whole object, so no stale string from an earlier character stays
    // visible; the next non-empty text switches it on again.
    if (textString.empty())
        return textUI->GetSceneObject()->SetActive(false);
    textUI->SetText(textString);
    textUI->GetSceneObject()->SetActive(true);
}

void UIHangoutCharacterSelectionButton::Describe(Fields& fields) {
    fields("characterIcon", characterIcon);
    fields("characterIconOverlay", characterIconOverlay);
    fields.Optional("characterBgIcon", characterBgIcon);
    fields.Optional("characterFrameIcon", characterFrameIcon);
    fields("characterNameText", characterNameText);
    fields("levelText", levelText);
    fields("currentBarImage", currentBarImage);
    fields("expectedBarImage", expectedBarImage);
    fields("maxLevelIcon", maxLevelIcon);
    fields("button", button);
    fields("arrow", arrow);
}

void UIHangoutCharacterSelectionButton::Init() {
    // Comes first, because the arrow below is tinted with a colour that this call reads.
    SetupColors();
    button->ButtonClicked.Add(this, &UIHangoutCharacterSelectionButton::OnClicked);
    arrow->SetColor(arrowNormalColor);
    SetArrowStatus(false);
    ShowOverlay(std::nullopt);
}

void UIHangoutCharacterSelectionButton::Dispose() {
    if (button)
        button->ButtonClicked.Remove(this);
    spriteLoader.UnloadAll();
}

void UIHangoutCharacterSelectionButton::SetupColors() {
    TryReadColors(BUTTON_LOG, {{ColorStyleEnum::ColorMaxBondLevelText, &maxBondLevelTextColor},
                               {ColorStyleEnum::ColorBondLevelText, &bondLevelTextColor},
                               {ColorStyleEnum::ColorHangoutCharacterSelectionIconHovered, &characterIconHoveredColor},
                               {ColorStyleEnum::ColorHangoutCharacterSelectionIconPressed, &characterIconPressedColor},
                               {ColorStyleEnum::ColorHangoutCharacterSelectionArrow, &arrowNormalColor},
                               {ColorStyleEnum::ColorHangoutCharacterSelectionArrowHovered, &arrowHoveredColor},
                               {ColorStyleEnum::ColorHangoutCharacterSelectionArrowPressed, &arrowPressedColor}});
}

void UIHangoutCharacterSelectionButton::Populate(const UIHangoutSelectedCharacterModel& data) {
    LoadHangoutCharacterIcon(spriteLoader, data.CharacterIconModel, characterIcon.Get(), characterBgIcon.Get(),
                             characterFrameIcon.Get());
    // The two bars are filled independently: one for the present ratio, one for the expected
    // ratio. Only the present one takes the character's colour.
    SetBarImage(data.BarColor, data.BarCurrentRatio, data.BarExpectedRatio);
    SetHangoutText(characterNameText.Get(), data.CharacterNameText);
    SetHangoutText(levelText.Get(), data.LevelText);
    SetLevelTextColor(data.IsMaxLevel);
    // A separate flag from the one that colours the level text, so the icon can show while the
    // text still has its normal colour.
    SetMaxLevelIconStatus(data.IsReachingMaxLevel);
}

void UIHangoutCharacterSelectionButton::SetArrowStatus(bool isOpen) {
    // The rotation is set outright and not added to the present one, so repeated calls with the
    // same state do not turn the arrow further.
    arrow->GetTransform()->SetLocalRotation(
        FromEuler(0, 0, isOpen ? ARROW_OPEN_ROTATION_AXIS_Z : ARROW_CLOSE_ROTATION_AXIS_Z));
}

void UIHangoutCharacterSelectionButton::SetMaxLevelIconStatus(bool isActive) {
    maxLevelIcon->SetActive(isActive);
}

void UIHangoutCharacterSelectionButton::SetLevelTextColor(bool isMaxLevel) {
    levelText->SetColor(isMaxLevel ? maxBondLevelTextColor : bondLevelTextColor);
}

void UIHangoutCharacterSelectionButton::SetBarImage(Color color, float currentRatio, float expectedRatio) {
    currentBarImage->SetColor(color);
    Fill(currentBarImage.Get(), currentRatio);
    Fill(expectedBarImage.Get(), expectedRatio);
}

void UIHangoutCharacterSelectionButton::ShowOverlay(std::optional<Color> color) {
    // No colour means no overlay. A style colour with an alpha of 0.5 ends up at 0.5 * 0.3 = 0.15.
    characterIconOverlay->GetSceneObject()->SetActive(color.has_value());
    // A veil over the portrait, not a cover.
    if (color)
        characterIconOverlay->SetColor({color->r, color->g, color->b, color->a * OVERLAY_ALPHA});
}

void UIHangoutCharacterSelectionButton::OnPointerEnter(PointerEventData&) {
    // Recorded even during a press, when the colours stay as they are, because the release needs
    // to know whether the pointer is still over the button.
    isHovered = true;
    if (isPressed)
        return;
    ShowOverlay(characterIconHoveredColor);
    arrow->SetColor(arrowHoveredColor);
}

void UIHangoutCharacterSelectionButton::OnPointerExit(PointerEventData&) {
    isHovered = false;
    if (isPressed)
        return;
    ShowOverlay(std::nullopt);
    arrow->SetColor(arrowNormalColor);
}

void UIHangoutCharacterSelectionButton::OnPointerDown(PointerEventData&) {
    isPressed = true;
    ShowOverlay(characterIconPressedColor);
    arrow->SetColor(arrowPressedColor);
}

void UIHangoutCharacterSelectionButton::OnPointerUp(PointerEventData&) {
    // The hover flag decides what the button returns to. Enter, down, exit, up ends in the normal
    // arrow and no overlay; without the exit it ends in the hovered colours.
    isPressed = false;
    arrow->SetColor(isHovered ? arrowHoveredColor : arrowNormalColor);
    ShowOverlay(isHovered ? std::optional(characterIconHoveredColor) : std::nullopt);
}

void UIHangoutCharacterSelectionNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("characterIcon", characterIcon);
    fields.Optional("characterBgIcon", characterBgIcon);
    fields.Optional("characterFrameIcon", characterFrameIcon);
    fields("characterNameText", characterNameText);
    fields("levelText", levelText);
    fields("levelGlow", levelGlow);
    fields("barImage", barImage);
    fields("selectedFrame", selectedFrame);
    fields("characterToggleButton", characterToggleButton);
}

void UIHangoutCharacterSelectionNode::OnRented() {
    PoolObject::OnRented();
    TryReadColors(NODE_LOG, {{ColorStyleEnum::ColorMaxBondLevelText, &maxBondLevelTextColor},
                             {ColorStyleEnum::ColorBondLevelText, &bondLevelTextColor}});
    // Subscribed on every rent and removed on every return, so a node waiting in the pool reports
    // nothing.
    characterToggleButton->EventToggleValueChanged.Add(
        this, &UIHangoutCharacterSelectionNode::OnCharacterButtonToggleValueChanged);
    // OnReturned clears the toggle silently, which leaves the frame as it was, so a node that was
    // selected in its last use has to lose its frame here.
    selectedFrame->SetActive(false);
}

void UIHangoutCharacterSelectionNode::OnReturned() {
    // The listener goes first and the toggle is cleared without notice, so returning a node never
    // looks like a choice by the player. Leaving the group keeps a pooled node from taking part in
    // the selection of the nodes still shown.
    characterToggleButton->EventToggleValueChanged.Remove(this);
    characterToggleButton->SetIsOnWithoutNotify(false);
    characterToggleButton->SetGroup(nullptr);
    spriteLoader.UnloadAll();
    PoolObject::OnReturned();
}

void UIHangoutCharacterSelectionNode::Populate(const UIHangoutCharacterSelectionNodeModel& data, int index) {
    nodeIndex = index;
    LoadHangoutCharacterIcon(spriteLoader, data.CharacterIconModel, characterIcon.Get(), characterBgIcon.Get(),
                             characterFrameIcon.Get());
    barImage->SetColor(data.BarColor);
    Fill(barImage.Get(), data.BarRatio);
    SetHangoutText(characterNameText.Get(), data.CharacterNameText);
    SetHangoutText(levelText.Get(), data.LevelText);
    levelText->SetColor(data.IsMaxLevel ? maxBondLevelTextColor : bondLevelTextColor);
    SetBondLevelAura(data.IsMaxLevel);
    characterId = data.CharacterId;
}

void UIHangoutCharacterSelectionNode::OnCharacterButtonToggleValueChanged(bool isOn) {
    // The frame follows both directions, but only switching on raises the event. When the choice
    // moves from one node to another, the first just loses its frame, and listeners get a single
    // call with the second one's id.
    selectedFrame->SetActive(isOn);
    if (isOn)
        EventCharacterSelected(characterId);
}

void UIHangoutCharacterSelectionNode::SetDefaultNode() {
    // Marks the node without raising EventCharacterSelected. The toggle handler does not run
    // either, so the frame has to be switched on by hand.
    characterToggleButton->SetIsOnWithoutNotify(true);
    selectedFrame->SetActive(true);
}

bool UIHangoutCharacterSelectionNode::IsChosen() const {
    return characterToggleButton && characterToggleButton->IsOn();
}

void UIHangoutCharacterSelectionNode::SetToggleGroup(ToggleGroup* toggleGroup) {
    characterToggleButton->SetGroup(toggleGroup);
}

void UIHangoutCharacterSelectionList::Describe(Fields& fields) {
    fields.Optional("curveLayoutGroup", curveLayoutGroup);
    fields("characterSortGroup", characterSortGroup);
    fields("confirmButton", confirmButton);
    fields("bgButton", bgButton);
    fields("characterSelectionToggleGroup", characterSelectionToggleGroup);
    fields("nodeTemplate", nodeTemplate);
}

void UIHangoutCharacterSelectionList::OnCreated() {
    confirmButton->ButtonClicked.Relay(this, EventConfirmButtonClicked);
    bgButton->ButtonClicked.Relay(this, EventBGButtonClicked);
}

void UIHangoutCharacterSelectionList::OnDestroyed() {
    if (confirmButton)
        confirmButton->ButtonClicked.Remove(this);
    if (bgButton)
        bgButton->ButtonClicked.Remove(this);
}

void UIHangoutCharacterSelectionList::Populate(const std::vector<UIHangoutCharacterSelectionNodeModel>& models) {
    // Returns the nodes of the last fill first; clearing the entries alone would leave those nodes
    // rented and on the curve.
    Depopulate();
    int index = 0;
    for (const UIHangoutCharacterSelectionNodeModel& model : models) {
        const Ref<UIHangoutCharacterSelectionNode> node =
            nodeTemplate->Rent(VECTOR_ZERO, QUATERNION_IDENTITY, characterSelectionToggleGroup->GetTransform());
        node->GetTransform()->SetLocalScale({1, 1, 1});
        // Needed on every rent, since a node drops its group when it goes back to the pool.
        node->SetToggleGroup(characterSelectionToggleGroup.Get());
        // The index is the model's position in the vector; SetDefaultNode and Show later hand it
        // to the curve.
        node->Populate(model, index++);
        node->EventCharacterSelected.Add(this, &UIHangoutCharacterSelectionList::OnCharacterSelected);
        // A repeated id takes over its entry, in place; the node it replaces goes back to the pool rather than stay on
        // the curve where no later depopulation would reach it.
        const auto repeated = std::ranges::find(characterSelectionNodes, model.CharacterId,
                                                &std::pair<std::string, Ref<UIHangoutCharacterSelectionNode>>::first);
        if (repeated != characterSelectionNodes.end()) {
            if (const Ref<UIHangoutCharacterSelectionNode> replaced = repeated->second) {
                // Unsubscribed before the return, so that the node's next user does not trigger
                // this list's handler.
                replaced->EventCharacterSelected.Remove(this);
                replaced->Return();
            }
            repeated->second = node;
            continue;
        }
        characterSelectionNodes.emplace_back(model.CharacterId, node);
    }
}

void UIHangoutCharacterSelectionList::Depopulate() {
    for (const auto& [id, node] : characterSelectionNodes) {
        if (!node)
            continue;
        node->EventCharacterSelected.Remove(this);
        node->Return();
    }
    characterSelectionNodes.clear();
}

void UIHangoutCharacterSelectionList::PopulateDropDown(const std::vector<std::string>& dropDownTexts, int currentIndex,
                                                       bool isSortAscending) {
    characterSortGroup->PopulateDropDown(dropDownTexts);
    // The options must be in place before one is selected by index. Selecting without notice keeps
    // this setup from passing for a change of sorting by the player.
    characterSortGroup->SetDropDownValueWithoutNotify(currentIndex);
    characterSortGroup->SetSortDirection(isSortAscending);
}

void UIHangoutCharacterSelectionList::SetDefaultNode(const std::string& characterId) {
    if (characterSelectionNodes.empty())
        return LIST_LOG.Error(
            "SetDefaultNode: Failed to set default node. characterSelectionNodes cannot be null or empty.");
    const auto found = std::ranges::find(characterSelectionNodes, characterId,
                                         &std::pair<std::string, Ref<UIHangoutCharacterSelectionNode>>::first);
    // An empty or unknown id falls back to the first node and returns without turning the curve,
    // so a caller gets a marked node whenever the list has entries.
    if (characterId.empty() || found == characterSelectionNodes.end())
        return characterSelectionNodes.front().second->SetDefaultNode();
    found->second->SetDefaultNode();
    // The curve is turned only while the list is visible; for a closed list, Show does it later.
    // The child nodes are refreshed first, so that the curve knows the newly rented ones before it
    // gets an index.
    if (curveLayoutGroup && GetSceneObject()->IsActiveInHierarchy()) {
        curveLayoutGroup->UpdateChildNodes();
        curveLayoutGroup->SetNodeIndexSelected(found->second->NodeIndex());
    }
}

void UIHangoutCharacterSelectionList::Show() {
    // Has to come before the curve is used, as the curve cannot turn while the list is inactive.
    GetSceneObject()->SetActive(true);
    if (!curveLayoutGroup)
        return;
    // The default node is set while the list is closed, when the curve cannot turn to it; one out of the window as
    // the list opens is turned to now.
    for (const auto& [id, node] : characterSelectionNodes)
        if (node && node->IsChosen()) {
            curveLayoutGroup->UpdateChildNodes();
            // A chosen node that is already visible leaves the curve where it is, so opening the
            // list does not shift it needlessly.
            if (!curveLayoutGroup->IsNodeInWindow(node->NodeIndex()))
                curveLayoutGroup->SetNodeIndexSelected(node->NodeIndex());
            return;
        }
}

void UIHangoutInteractingCharacter::Describe(Fields& fields) {
    fields("characterArt", characterArt);
    fields("l2dHolder", l2dHolder);
    fields("characterDeceasedStatusIcon", characterDeceasedStatusIcon);
    fields("characterAwayStatusIcon", characterAwayStatusIcon);
    fields("characterNameText", characterNameText);
    fields("characterDialogText", characterDialogText);
}

void UIHangoutInteractingCharacter::Populate(const UIInteractingCharacterModel& data) {
    SetHangoutText(characterNameText.Get(), data.CharacterNameText);
    SetHangoutText(characterDialogText.Get(), data.CharacterDialogText);
    // The two icons exclude each other, since each is compared with the same status; with any
    // other status both are hidden.
    SetCharacterStatusIcon(characterDeceasedStatusIcon.Get(), data.CharacterStatus == CharacterStatusEnum::Deceased);
    SetCharacterStatusIcon(characterAwayStatusIcon.Get(), data.CharacterStatus == CharacterStatusEnum::Away);
}

void UIHangoutInteractingCharacter::SetCharacterStatusIcon(SceneObject* statusIcon, bool isActive) {
    if (statusIcon)
        statusIcon->SetActive(isActive);
}

void UIHangoutCharacterSelectionPanel::Describe(Fields& fields) {
    fields("animator", animator);
    fields("characterSelectionList", characterSelectionList);
    fields("characterSelectionButton", characterSelectionButton);
    fields("hangoutInteractingCharacter", hangoutInteractingCharacter);
    fields("startButtonText", startButtonText);
    fields("startButton", startButton);
    fields("cancelButton", cancelButton);
    fields("closeButton", closeButton);
}

void UIHangoutCharacterSelectionPanel::OnCreated() {
    characterSelectionButton->Init();
    startButton->ButtonClicked.Add(this, &UIHangoutCharacterSelectionPanel::OnStartClicked);
    cancelButton->ButtonClicked.Add(this, &UIHangoutCharacterSelectionPanel::OnCancelClicked);
    // Close and cancel share one handler, so leaving the panel either way has the same effect.
    closeButton->ButtonClicked.Add(this, &UIHangoutCharacterSelectionPanel::OnCancelClicked);
}

void UIHangoutCharacterSelectionPanel::OnDestroyed() {
    for (const Ref<GameButton>& button : {startButton, cancelButton, closeButton})
        if (button)
            button->ButtonClicked.Remove(this);
    if (characterSelectionButton)
        characterSelectionButton->Dispose();
}

void UIHangoutCharacterSelectionPanel::Fire(int trigger) {
    // Clears a trigger that no transition has used yet. Otherwise a quick Hide followed by Show
    // could leave both set, and the panel might fold away again after opening.
    animator->ResetAllTriggers();
    animator->SetTrigger(trigger);
}

void UIHangoutCharacterSelectionPanel::Show() {
    // Only a change plays a clip: a second Show in a row does nothing. The flag follows the
    // request, not the animation, so a Hide during the opening clip is accepted at once.
    if (isActive)
        return;
    isActive = true;
    Fire(SHOW_TRIGGER_HASH);
}

void UIHangoutCharacterSelectionPanel::Hide() {
    if (!isActive)
        return;
    isActive = false;
    Fire(HIDE_TRIGGER_HASH);
}

void UIHangoutCharacterSelectionPanel::SetStartButtonText(const std::string& text) {
    startButtonText->SetText(text);
}

} // namespace pellinor
