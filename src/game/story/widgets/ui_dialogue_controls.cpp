/*
 * Fills the dialogue history with pooled rows, and turns button taps on the conversation controls
 * and popups into events for their owner. The history popup rents one row per model from a
 * prototype chosen by type, shows and fills the rows, then moves the list to its end. Its
 * Depopulate clears and hides those rows but keeps them listed, and Dispose returns them and
 * empties the list, so Depopulate has to run first to reach them. In the panel and both popups,
 * Init ties the taps to the object itself, and Dispose removes them by that same key.
 */
#include "game/story/widgets/ui_dialogue_controls.h"

#include "game/foundation/logging.h"

#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace pellinor {
namespace {

constexpr Logger LOG("pellinor::UIDialogueHistoryPopup| ");

} // namespace

REGISTER_COMPONENT(UIBaseDialogueHistoryNode);
REGISTER_COMPONENT(UICharacterDialogueHistoryNode);
REGISTER_COMPONENT(UIPlayerDialogueHistoryNode);
REGISTER_COMPONENT(UIDialogueButtonPanel);
REGISTER_COMPONENT(UIDialogueHistoryPopup);
REGISTER_COMPONENT(UIStorySummaryPopup);

void UIBaseDialogueHistoryNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("dialogueText", dialogueText);
}

void UIBaseDialogueHistoryNode::Populate(const UIDialogueHistoryNodeModel& model) {
    dialogueText->SetText(model.LocalizedDialogueText);
}

void UIBaseDialogueHistoryNode::Depopulate() {
    dialogueText->SetText("");
}

void UICharacterDialogueHistoryNode::Describe(Fields& fields) {
    UIBaseDialogueHistoryNode::Describe(fields);
    fields("nameText", nameText);
    fields("characterIcon", characterIcon);
}

// The sprite loader lives for one rental: it is made here and dropped in OnReturned, so a row that
// is used again starts with a fresh loader.
void UICharacterDialogueHistoryNode::OnRented() {
    UIBaseDialogueHistoryNode::OnRented();
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

void UICharacterDialogueHistoryNode::OnReturned() {
    if (spriteLoader)
        spriteLoader->Dispose();
    // With the loader cleared, Populate and Depopulate skip their sprite steps until the next
    // rental makes a new one.
    spriteLoader = nullptr;
    UIBaseDialogueHistoryNode::OnReturned();
}

void UICharacterDialogueHistoryNode::Populate(const UIDialogueHistoryNodeModel& model) {
    UIBaseDialogueHistoryNode::Populate(model);
    nameText->SetText(model.LocalizedNameText);
    // An icon needs both names. With an atlas name but an empty sprite name, the image is hidden
    // and nothing is loaded.
    const bool hasIcon = !model.CharacterIconAtlasName.empty() && !model.CharacterIconSpriteName.empty();
    // Set in both directions because the row is reused: it may have been left hidden by a line
    // without an icon, or shown by a line with one.
    characterIcon->SetActive(hasIcon);
    if (hasIcon && spriteLoader)
        spriteLoader->LoadSprite(characterIcon.Get(), model.CharacterIconAtlasName, model.CharacterIconSpriteName);
}

// Has to run while the row is still rented, since unloading the sprite goes through the loader
// that OnReturned drops.
void UICharacterDialogueHistoryNode::Depopulate() {
    UIBaseDialogueHistoryNode::Depopulate();
    nameText->SetText("");
    if (spriteLoader)
        spriteLoader->UnloadSprite(characterIcon.Get());
}

void UIPlayerDialogueHistoryNode::Describe(Fields& fields) {
    UIBaseDialogueHistoryNode::Describe(fields);
    fields("nameText", nameText);
}

void UIPlayerDialogueHistoryNode::Populate(const UIDialogueHistoryNodeModel& model) {
    UIBaseDialogueHistoryNode::Populate(model);
    nameText->SetText(model.LocalizedNameText);
}

void UIPlayerDialogueHistoryNode::Depopulate() {
    UIBaseDialogueHistoryNode::Depopulate();
    nameText->SetText("");
}

void UIDialogueButtonPanel::Describe(Fields& fields) {
    fields("autoModeIndicator", autoModeIndicator);
    fields("autoModeButton", autoModeButton);
    fields("skipButton", skipButton);
    fields("historyButton", historyButton);
    fields("skipEventCGButton", skipEventCGButton);
}

void UIDialogueButtonPanel::Init() {
    autoModeButton->ButtonClicked.Relay(this, EventAutoModeButtonClicked);
    skipButton->ButtonClicked.Relay(this, EventSkipButtonClicked);
    historyButton->ButtonClicked.Relay(this, EventHistoryButtonClicked);
    skipEventCGButton->ButtonClicked.Relay(this, EventSkipEventCGButtonClicked);
    // The event picture button starts hidden and appears only when
    // SetSkipEventCGButtonActive(true) is called.
    skipEventCGButton->SetActive(false);
}

void UIDialogueButtonPanel::Dispose() {
    // Each reference is checked, so a button that is unset or already gone does not stop the
    // others from being released.
    for (const Ref<GameButton>& button : {autoModeButton, skipButton, historyButton, skipEventCGButton}) {
        if (button)
            button->ButtonClicked.Remove(this);
    }
}

void UIDialogueButtonPanel::SetAutoModeIndicatorActive(bool isActive) {
    autoModeIndicator->SetActive(isActive);
}

bool UIDialogueButtonPanel::IsAutoModeIndicatorActive() const {
    // The mark's own active state is the record that is read back; the panel keeps no separate
    // flag that could disagree with it.
    return autoModeIndicator->IsActiveSelf();
}

void UIDialogueButtonPanel::SetSkipEventCGButtonActive(bool isActive) {
    skipEventCGButton->SetActive(isActive);
}

void UIDialogueHistoryPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("closeButton", closeButton);
    fields("backgroundButton", backgroundButton);
    fields("viewport", viewport);
    fields("container", container);
    fields("characterHistoryNode", characterHistoryNode);
    fields("playerHistoryNode", playerHistoryNode);
    fields("narratorHistoryNode", narratorHistoryNode);
}

void UIDialogueHistoryPopup::Init() {
    closeButton->ButtonClicked.Relay(this, EventCloseButtonClicked);
    // A tap on the background raises the same event as the close button, so a listener cannot tell
    // the two apart.
    backgroundButton->ButtonClicked.Relay(this, EventCloseButtonClicked);
}

void UIDialogueHistoryPopup::Populate(const std::vector<UIDialogueHistoryNodeModel>* nodeModels) {
    // A null list is an error and changes nothing. An empty list is accepted: no rows are added,
    // but the layout and the scroll position are still updated.
    if (!nodeModels) {
        LOG.On(LogChannel::All).Error("Populate: Node models can't be null.");
        return;
    }
    // Pairs each new row with its model by pointer, so the caller's vector must stay unchanged
    // during this call. Rows are appended to dialogueHistoryNodes, which may still hold those of
    // an earlier call; this local list keeps the filling pass to the new ones.
    std::vector<std::pair<Ref<UIBaseDialogueHistoryNode>, const UIDialogueHistoryNodeModel*>> rented;
    for (const UIDialogueHistoryNodeModel& model : *nodeModels) {
        // Any type other than Character or Player uses the narrator's prototype.
        const Ref<UIBaseDialogueHistoryNode>& node = model.Type == HistoryNodeType::Character ? characterHistoryNode
                                                     : model.Type == HistoryNodeType::Player  ? playerHistoryNode
                                                                                              : narratorHistoryNode;
        // An unset prototype gives null here, and so takes the same error path as a rental that
        // yields nothing.
        Ref<UIBaseDialogueHistoryNode> instance = node ? node->Rent(container.Get()) : nullptr;
        if (!instance) {
            LOG.On(LogChannel::All)
                .Error("{}: Unable to create history node for type {}", "PrepareNodes", static_cast<int>(model.Type));
            // Only this line is left out of the history; the lines after it are still created.
            continue;
        }
        dialogueHistoryNodes.push_back(instance);
        rented.emplace_back(instance, &model);
    }
    for (const auto& [node, model] : rented) {
        node->Show();
        node->Populate(*model);
    }
    // The rows have just been added and given their text, so the layout is rebuilt before the
    // container's height is read; otherwise the scroll position would rest on the old height.
    engine::RebuildLayout(*container);
    const float contentHeight = container->GetRect().height;
    const float viewportHeight = viewport->GetRect().height;
    // Scrolls by the part that does not fit. Content 1500 high in a viewport of 600 gives 900,
    // which brings the last line into view; content 400 high fits and gives 0.
    const float y = contentHeight > viewportHeight ? contentHeight - viewportHeight : 0.0f;
    container->SetAnchoredPosition({container->AnchoredPosition().x, y});
}

// The rows stay in the list after this, because Dispose still needs them to give them back.
void UIDialogueHistoryPopup::Depopulate() {
    for (const Ref<UIBaseDialogueHistoryNode>& node : dialogueHistoryNodes) {
        if (!node)
            continue;
        node->Depopulate();
        node->Hide();
    }
}

void UIDialogueHistoryPopup::Dispose() {
    if (closeButton)
        closeButton->ButtonClicked.Remove(this);
    if (backgroundButton)
        backgroundButton->ButtonClicked.Remove(this);
    for (const Ref<UIBaseDialogueHistoryNode>& node : dialogueHistoryNodes) {
        if (node)
            node->Return();
    }
    // Emptying the list keeps a second Dispose from returning the same rows again.
    dialogueHistoryNodes.clear();
}

void UIStorySummaryPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("titleText", titleText);
    fields("summaryText", summaryText);
    fields("closeButton", closeButton);
    fields("cancelButton", cancelButton);
    fields("confirmButton", confirmButton);
    fields("backgroundButton", backgroundButton);
}

void UIStorySummaryPopup::Init() {
    // Close, cancel and background all mean cancel; only the confirm button raises the other
    // event.
    closeButton->ButtonClicked.Relay(this, EventCancelButtonClicked);
    cancelButton->ButtonClicked.Relay(this, EventCancelButtonClicked);
    backgroundButton->ButtonClicked.Relay(this, EventCancelButtonClicked);
    confirmButton->ButtonClicked.Relay(this, EventConfirmButtonClicked);
}

void UIStorySummaryPopup::Populate(const std::string& storyTitleText, const std::string& storySummaryText) {
    titleText->SetText(storyTitleText);
    summaryText->SetText(storySummaryText);
}

void UIStorySummaryPopup::Dispose() {
    for (const Ref<GameButton>& button : {closeButton, cancelButton, confirmButton, backgroundButton}) {
        if (button)
            button->ButtonClicked.Remove(this);
    }
}

} // namespace pellinor
