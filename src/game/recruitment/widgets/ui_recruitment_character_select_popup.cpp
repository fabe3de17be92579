/*
 * Fills a popup with selectable character cards and passes presses on to its owner through events.
 * `Init` comes first, as it subscribes to the buttons and sets the fixed texts; `Populate` then
 * clones cards from a template when too few exist, fills them and lights the chosen one. A press
 * on a card only sends its reward id outward, and `SelectCharacter` moves the mark and enables the
 * buttons. Cards are kept and reused between fills, so a card's active state tells whether it
 * belongs to the current choice.
 */
#include "game/recruitment/widgets/ui_recruitment_character_select_popup.h"

#include "engine/animation/animator.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

REGISTER_COMPONENT(UIRecruitmentCharacterSelectNode);
REGISTER_COMPONENT(UIRecruitmentCharacterSelectPopup);

// ---- UIRecruitmentCharacterSelectNode

void UIRecruitmentCharacterSelectNode::Describe(Fields& fields) {
    fields("elementIcon", elementIcon);
    fields("roleIcon", roleIcon);
    fields("characterIcon", characterIcon);
    fields("nameText", nameText);
    fields("button", button);
    fields.Optional("animator", animator);
}

void UIRecruitmentCharacterSelectNode::OnCreated() {
    EnsureLoaders();
    button->ButtonClicked.Add(this, &UIRecruitmentCharacterSelectNode::OnClicked);
}

// A node may be filled before it was first switched on, which is when it is created.
void UIRecruitmentCharacterSelectNode::EnsureLoaders() {
    if (!loaders.empty())
        return;
    // The order here fixes the indices that `Populate` uses: 0 for the element, 1 for the role, 2
    // for the character. Each loader starts from the sprite its image holds at this moment, so
    // this has to run before anything is loaded into the images.
    for (const Ref<Image>& image : {elementIcon, roleIcon, characterIcon})
        loaders.push_back(MakeOwned<UISimpleAtlasSpriteLoader>(image->GetSprite()));
}

void UIRecruitmentCharacterSelectNode::OnDestroyed() {
    if (button)
        button->ButtonClicked.Remove(this);
    for (const Owned<UISimpleAtlasSpriteLoader>& loader : loaders)
        loader->Dispose();
    // With the list empty, a later `DePopulate` has nothing to unload, and `EnsureLoaders` would
    // build new loaders instead of keeping disposed ones.
    loaders.clear();
}

void UIRecruitmentCharacterSelectNode::Populate(const UIRecruitmentCharacterSelectNodeModel& model) {
    EnsureLoaders();
    loaders[0]->LoadSprite(elementIcon.Get(), model.AtlasElementIcon, model.SpriteElementIcon);
    loaders[1]->LoadSprite(roleIcon.Get(), model.AtlasRoleIcon, model.SpriteRoleIcon);
    loaders[2]->LoadSprite(characterIcon.Get(), model.AtlasCharacterIcon, model.SpriteCharacterIcon);
    rewardId = model.RewardId;
    LocalizationHelper::SetLocalizedText(nameText, model.CharacterNameKey);
}

// Gives back only the sprites. The name, the reward id and the selected flag stay, so the popup
// clears the mark separately and skips inactive cards when it searches by id.
void UIRecruitmentCharacterSelectNode::DePopulate() {
    for (const Owned<UISimpleAtlasSpriteLoader>& loader : loaders)
        loader->UnloadAll();
}

void UIRecruitmentCharacterSelectNode::SetSelect() {
    // The flag is kept apart from the animation, so the popup can ask for it later and play the
    // trigger again when it is shown.
    isSelected = true;
    ResetAndSetTrigger(animator.Get(), SHOW_ANIMATION_KEY);
}

void UIRecruitmentCharacterSelectNode::SetDeselect() {
    isSelected = false;
    ResetAndSetTrigger(animator.Get(), HIDE_ANIMATION_KEY);
}

// ---- UIRecruitmentCharacterSelectPopup

void UIRecruitmentCharacterSelectPopup::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields.Optional("canvasGroup", canvasGroup);
    fields("titleText", titleText);
    fields("nodeTemplate", nodeTemplate);
    fields("contentParent", contentParent);
    fields("characterDetailButton", characterDetailButton);
    fields("chooseButton", chooseButton);
    fields("closeButton", closeButton);
    fields("detailText", detailText);
    fields("detailDisabledText", detailDisabledText);
    fields("chooseText", chooseText);
    fields("chooseDisabledText", chooseDisabledText);
    fields("selectionBoxText", selectionBoxText);
    fields("selectionBoxDisabledText", selectionBoxDisabledText);
}

void UIRecruitmentCharacterSelectPopup::Init() {
    nodeTemplate->SetActive(false);
    characterDetailButton->ButtonClicked.Add(this, &UIRecruitmentCharacterSelectPopup::OnDetailClicked);
    chooseButton->ButtonClicked.Add(this, &UIRecruitmentCharacterSelectPopup::OnChooseClicked);
    closeButton->ButtonClicked.Add(this, &UIRecruitmentCharacterSelectPopup::OnCloseClicked);
    // The enabled and the disabled label carry the same text, because `SetChosenLook` swaps the
    // two objects instead of changing one.
    for (const Ref<Text>& text : {detailText, detailDisabledText})
        LocalizationHelper::SetLocalizedText(text,
                                             LocalizationKeys::Recruitment::CharacterSelect::CHARACTER_DETAIL_BUTTON);
    for (const Ref<Text>& text : {chooseText, chooseDisabledText})
        LocalizationHelper::SetLocalizedText(text, LocalizationKeys::Recruitment::CharacterSelect::CHOOSE_BUTTON);
    selectionBoxText->Init();
    selectionBoxDisabledText->Init();
}

void UIRecruitmentCharacterSelectPopup::Populate(const UIRecruitmentCharacterSelectModel& model) {
    if (isPopulated)
        DePopulate();
    LocalizationHelper::SetLocalizedText(titleText, model.TitleLocalizationKey);
    // The pool grows but does not shrink: fills of 3, 5 and then 2 characters leave five cards, of
    // which the first two are active.
    while (Count(nodes) < Count(model.CharacterSelectNodes)) {
        const Ref<UIRecruitmentCharacterSelectNode> node = Instantiate(nodeTemplate.Get(), contentParent.Get());
        nodes.push_back(node);
    }
    for (int index = 0; index < Count(model.CharacterSelectNodes); ++index) {
        const Ref<UIRecruitmentCharacterSelectNode>& node = nodes[index];
        node->SetActive(true);
        // Removing first keeps one subscription per card, whether the card is new or reused; a
        // second one would report a press twice.
        node->EventNodeButtonClicked.Remove(this);
        node->EventNodeButtonClicked.Add(this, &UIRecruitmentCharacterSelectPopup::OnNodeClicked);
        node->Populate(model.CharacterSelectNodes[index]);
        if (model.SelectedRewardId == model.CharacterSelectNodes[index].RewardId)
            node->SetSelect();
    }
    closeButton->SetActive(model.IsCloseButtonActive);
    // `SetChosenLook` reads this mode, so it is set before the call below.
    isRecruitmentMode = !model.SelectionBoxButtonModel;
    if (model.SelectionBoxButtonModel) {
        selectionBoxText->Populate(*model.SelectionBoxButtonModel);
        selectionBoxDisabledText->Populate(*model.SelectionBoxButtonModel);
    }
    SetChosenLook(!model.SelectedRewardId.empty());
    isPopulated = true;
}

// Exactly one of the four choose labels is active after this call, picked by the chosen state and
// the mode. With a selection box and nothing chosen, for example, only `selectionBoxDisabledText`
// shows, and the choose and detail buttons take no input.
void UIRecruitmentCharacterSelectPopup::SetChosenLook(bool isChosen) {
    chooseButton->SetInteractable(isChosen);
    characterDetailButton->SetInteractable(isChosen);
    detailText->SetActive(isChosen);
    detailDisabledText->SetActive(!isChosen);
    chooseText->SetActive(isChosen && isRecruitmentMode);
    chooseDisabledText->SetActive(!isChosen && isRecruitmentMode);
    selectionBoxText->SetActive(isChosen && !isRecruitmentMode);
    selectionBoxDisabledText->SetActive(!isChosen && !isRecruitmentMode);
}

void UIRecruitmentCharacterSelectPopup::SelectCharacter(const std::string& rewardId) {
    bool isFound = false;
    for (const Ref<UIRecruitmentCharacterSelectNode>& node : nodes) {
        // A spare card still holds the reward id of an earlier fill, so without this test it could
        // be taken for a match.
        if (!node->IsActiveSelf())
            continue;
        if (node->RewardId() == rewardId) {
            node->SetSelect();
            isFound = true;
        } else if (node->IsSelected()) {
            node->SetDeselect();
        }
    }
    if (!isFound) {
        DebugLogHelper::LogError(
            fmt::format("[UIRecruitmentCharacterSelectPopup] | SelectCharacter: rewardId {0} not found.", rewardId));
        return;
    }
    SetChosenLook(true);
}

void UIRecruitmentCharacterSelectPopup::DePopulate() {
    if (!isPopulated)
        return;
    for (const Ref<UIRecruitmentCharacterSelectNode>& node : nodes) {
        node->DePopulate();
        // `Populate` sets the mark but does not clear it, so a card reused with a stale flag would
        // still count as selected.
        if (node->IsSelected())
            node->SetDeselect();
        node->SetActive(false);
        node->EventNodeButtonClicked.Remove(this);
    }
    isPopulated = false;
}

void UIRecruitmentCharacterSelectPopup::Dispose() {
    // The member list is emptied before the loop, and a card that no longer exists is skipped. The
    // loop unhooks the cards but does not destroy them.
    for (const Ref<UIRecruitmentCharacterSelectNode>& node : std::exchange(nodes, {})) {
        if (!node)
            continue;
        node->DePopulate();
        node->EventNodeButtonClicked.Remove(this);
    }
    for (const Ref<GameButton>& button : {characterDetailButton, chooseButton, closeButton})
        if (button)
            button->ButtonClicked.Remove(this);
    if (selectionBoxText)
        selectionBoxText->Dispose();
    if (selectionBoxDisabledText)
        selectionBoxDisabledText->Dispose();
    isPopulated = false;
}

// A hidden page's cards lose their animated look, so the chosen card puts its frame on again.
void UIRecruitmentCharacterSelectPopup::Show() {
    BaseUICanvas::Show();
    if (canvasGroup)
        canvasGroup->SetBlocksRaycasts(true);
    for (const Ref<UIRecruitmentCharacterSelectNode>& node : nodes)
        if (node && node->IsActiveSelf() && node->IsSelected())
            node->SetSelect();
}

// The fill and the mark survive hiding; only `DePopulate` or `Dispose` ends the fill, so `Show`
// can bring the same choice back.
void UIRecruitmentCharacterSelectPopup::Hide() {
    BaseUICanvas::Hide();
    if (canvasGroup)
        canvasGroup->SetBlocksRaycasts(false);
}

} // namespace pellinor
