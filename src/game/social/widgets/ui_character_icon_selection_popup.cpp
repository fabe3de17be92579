/*
 * Runs a picker of character icons whose content comes from one model and whose taps and button
 * presses go out as events for the owner to act on. Init wires the four popup buttons and
 * registers the callback that wires icon nodes, so it must precede Populate. Populate numbers the
 * nodes in model order, and that number is both what a tap reports and what SetIsSelectedAtIndex
 * accepts. Depopulate clears content for reuse, whereas Dispose also removes the handlers and lets
 * a later Init wire everything again.
 */
#include "game/social/widgets/ui_character_icon_selection_popup.h"

#include "game/foundation/logging.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "UICharacterIconSelectionPopup");

// A missing object is skipped, so a node laid out without a given mark can still take the full set
// of flags.
void SetActiveIfPresent(const Ref<SceneObject>& object, bool isActive) {
    if (object)
        object->SetActive(isActive);
}

} // namespace

void UICharacterIconNode::Describe(Fields& fields) {
    fields("iconImage", iconImage);
    fields("iconButton", iconButton);
    fields("glowEffectObject", glowEffectObject);
    fields("selectedFrameObject", selectedFrameObject);
    // The side indicators may be absent from a layout; SetIsSelected tolerates that through
    // SetActiveIfPresent.
    fields.Optional("leftIndicatorObject", leftIndicatorObject);
    fields.Optional("rightIndicatorObject", rightIndicatorObject);
}

void UICharacterIconNode::Init() {
    iconButton->ButtonClicked.Add(this, &UICharacterIconNode::OnClicked);
}

// The index returns to -1, the same value a new node has, which SetIsSelectedAtIndex rejects as a
// position.
void UICharacterIconNode::Dispose() {
    nodeIndex = -1;
    if (iconButton)
        iconButton->ButtonClicked.Remove(this);
    spriteLoader.Dispose();
}

void UICharacterIconNode::Populate(const UICharacterIconNodeModel& model) {
    spriteLoader.LoadSprite(iconImage.Get(), model.IconAtlasName, model.IconSpriteName);
    SetIsSelected(model.IsShowGlowEffect, model.IsShowSelectedFrame, model.IsShowLeftIndicator,
                  model.IsShowRightIndicator);
}

// Sets the four marks together, so a caller that wants to change one must pass the current values
// of the other three as well.
void UICharacterIconNode::SetIsSelected(bool isShowGlowEffect, bool isShowSelectedFrame, bool isShowLeftIndicator,
                                        bool isShowRightIndicator) {
    SetActiveIfPresent(glowEffectObject, isShowGlowEffect);
    SetActiveIfPresent(selectedFrameObject, isShowSelectedFrame);
    SetActiveIfPresent(leftIndicatorObject, isShowLeftIndicator);
    SetActiveIfPresent(rightIndicatorObject, isShowRightIndicator);
}

// Releases the picture and turns the marks off, but leaves the click handler and index alone;
// Dispose handles those.
void UICharacterIconNode::Depopulate() {
    spriteLoader.UnloadSprite(iconImage.Get());
    SetIsSelected(false, false, false, false);
}

REGISTER_COMPONENT(UICharacterIconNode);

void UICharacterIconSelectionPopup::Describe(Fields& fields) {
    fields("titleText", titleText);
    fields("popupIcon", popupIcon);
    fields("confirmButton", confirmButton);
    fields("cancelButton", cancelButton);
    fields("closeButton", closeButton);
    fields("backgroundButton", backgroundButton);
    nodes.Describe(fields, "nodeTemplate", "container");
}

void UICharacterIconSelectionPopup::Init() {
    // A repeated call would otherwise register the button relays and the creation callback again.
    if (isInitialized)
        return;
    isInitialized = true;
    confirmButton->EventButtonClicked.Relay(this, EventConfirmButtonClicked);
    cancelButton->ButtonClicked.Relay(this, EventCancelButtonClicked);
    closeButton->ButtonClicked.Relay(this, EventCloseButtonClicked);
    backgroundButton->ButtonClicked.Relay(this, EventBackgroundButtonClicked);
    // The callback must be in place before Populate creates nodes, or their taps would not reach
    // EventCharacterNodeClicked.
    nodes.OnCreated(Bind(this, [this](UICharacterIconNode& node) {
        node.Init();
        node.EventNodeClicked.Relay(this, EventCharacterNodeClicked);
    }));
}

// Does not depend on isInitialized, so it also runs when Init has not; the buttons are tested for
// null before their handlers are removed.
void UICharacterIconSelectionPopup::Dispose() {
    spriteLoader.Dispose();
    for (const Ref<UICharacterIconNode>& node : nodes)
        node->Dispose();
    nodes.Clear();
    // The list holds the addresses of the members, so the loop reads the references in place
    // instead of copying them. The confirm button is handled apart because it is another type with
    // a differently named event.
    for (const Ref<GameButton>* button : {&cancelButton, &closeButton, &backgroundButton})
        if (*button)
            (*button)->ButtonClicked.Remove(this);
    if (confirmButton)
        confirmButton->EventButtonClicked.Remove(this);
    isInitialized = false;
}

void UICharacterIconSelectionPopup::Populate(const UICharacterIconSelectionPopupModel* model) {
    if (!model) {
        LOG.Error("Populate: Popup model can't be null.");
        return;
    }
    titleText->SetActive(!model->TitleLocalizationKey.empty());
    // An empty key skips the localization lookup as well as hiding the text.
    if (!model->TitleLocalizationKey.empty())
        LocalizationHelper::SetLocalizedText(titleText, model->TitleLocalizationKey);
    spriteLoader.LoadSprite(popupIcon, model->PopupIconAtlasName, model->PopupIconSpriteName);
    // Counts rows across the callback's calls. For two models the first node gets 0 and the second
    // 1, before their content is filled in.
    int index = 0;
    nodes.Populate(model->NodeModels, [&index](UICharacterIconNode& node, const UICharacterIconNodeModel& nodeModel) {
        node.SetNodeIndex(index++);
        node.Populate(nodeModel);
    });
    confirmButton->Populate(model->ConfirmButtonModel);
}

void UICharacterIconSelectionPopup::Depopulate() {
    titleText->SetActive(false);
    spriteLoader.UnloadSprite(popupIcon.Get());
    for (const Ref<UICharacterIconNode>& node : nodes)
        node->Depopulate();
    confirmButton->Depopulate();
}

void UICharacterIconSelectionPopup::SetIsSelectedAtIndex(int index, bool isShowGlowEffect, bool isShowSelectedFrame,
                                                         bool isShowLeftIndicator, bool isShowRightIndicator) {
    // Valid positions run from 0 to NodeCount() - 1, so an empty grid rejects every index, 0
    // included.
    if (index < 0 || index >= NodeCount()) {
        LOG.Error("{0}: Index {1} is invalid.", "SetIsSelectedAtIndex", index);
        return;
    }
    nodes[index]->SetIsSelected(isShowGlowEffect, isShowSelectedFrame, isShowLeftIndicator, isShowRightIndicator);
}

void UICharacterIconSelectionPopup::SetComfirmButtonInteractable(bool isInteractable) {
    confirmButton->SetInteractable(isInteractable);
}

void UICharacterIconSelectionPopup::Show() {
    SetActive(true);
}

void UICharacterIconSelectionPopup::Hide() {
    SetActive(false);
}

// Reads the state that Show and Hide set on the component itself, so there is no separate flag to
// keep in step.
bool UICharacterIconSelectionPopup::IsShown() const {
    return IsActiveSelf();
}

REGISTER_COMPONENT(UICharacterIconSelectionPopup);

} // namespace pellinor
