/*
 * Fills a popup with a title, an icon, a grid of pictures and a confirm button from one model, and
 * turns a tap on a picture into its position in the list. Init has to come before the first
 * Populate, because it registers the callback that wires nodes as the list creates them. A tap
 * then travels from the node's button through the node's event to the popup's event, and changes
 * no marks on the way; the owner does that through SetIsSelectedAtIndex. Depopulate empties the
 * content but keeps the nodes and their wiring, while Dispose drops both.
 */
#include "game/social/widgets/ui_background_selection_popup.h"

#include "game/foundation/logging.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "UIBackgroundSelectionPopup");

} // namespace

void UIBackgroundNode::Describe(Fields& fields) {
    fields("iconImage", iconImage);
    fields("iconButton", iconButton);
    fields("glowEffectObject", glowEffectObject);
    fields("selectedFrameObject", selectedFrameObject);
}

void UIBackgroundNode::Init() {
    iconButton->ButtonClicked.Add(this, &UIBackgroundNode::OnClicked);
}

void UIBackgroundNode::Dispose() {
    nodeIndex = -1;
    if (iconButton)
        iconButton->ButtonClicked.Remove(this);
    spriteLoader.Dispose();
}

void UIBackgroundNode::Populate(const UIBackgroundNodeModel& model) {
    spriteLoader.LoadSprite(iconImage.Get(), model.BgAtlasName, model.BgName);
    SetIsSelected(model.IsShowGlowEffect, model.IsShowSelectedFrame);
}

// The two marks are independent, so a picture can glow without its frame. The popup also calls
// this directly to move the marks without loading the sprite again.
void UIBackgroundNode::SetIsSelected(bool isShowGlowEffect, bool isShowSelectedFrame) {
    glowEffectObject->SetActive(isShowGlowEffect);
    selectedFrameObject->SetActive(isShowSelectedFrame);
}

// The click handler and the index stay in place, so the node can be populated again without
// another Init.
void UIBackgroundNode::Depopulate() {
    spriteLoader.UnloadSprite(iconImage.Get());
    SetIsSelected(false, false);
}

REGISTER_COMPONENT(UIBackgroundNode);

void UIBackgroundSelectionPopup::Describe(Fields& fields) {
    BaseSelectorUIPopup::Describe(fields);
    fields("titleText", titleText);
    fields("popupIconImage", popupIconImage);
    backgroundNodes.Describe(fields, "uiBackgroundNodeTemplate", "backgroundNodeContainer");
}

void UIBackgroundSelectionPopup::Init() {
    if (isInitialized)
        return;
    isInitialized = true;
    BaseSelectorUIPopup::Init();
    // Wiring happens at creation rather than in Populate, so filling the same node again does not
    // add a second handler.
    backgroundNodes.OnCreated(Bind(this, [this](UIBackgroundNode& node) {
        node.Init();
        node.EventNodeClicked.Relay(this, EventBackgroundNodeClicked);
    }));
}

void UIBackgroundSelectionPopup::Dispose() {
    if (!isInitialized)
        return;
    isInitialized = false;
    spriteLoader.Dispose();
    // Nodes are disposed while the list still holds them; after Clear this loop would find none,
    // and their handlers and sprites would not be released here.
    for (const Ref<UIBackgroundNode>& node : backgroundNodes)
        node->Dispose();
    backgroundNodes.Clear();
    BaseSelectorUIPopup::Dispose();
}

void UIBackgroundSelectionPopup::Populate(const UIBackgroundSelectionPopupModel* model) {
    if (!model) {
        LOG.Error("Populate: Popup model can't be null.");
        return;
    }
    titleText->SetActive(!model->TitleLocalizationKey.empty());
    if (!model->TitleLocalizationKey.empty())
        LocalizationHelper::SetLocalizedText(titleText, model->TitleLocalizationKey);
    // The badge shows the popup kind's icon.
    spriteLoader.LoadSprite(popupIconImage.Get(), model->PopupIconAtlasName, model->PopupIconSpriteName);
    // Captured by reference so the count carries over between rows: three models give their nodes
    // 0, 1 and 2, the numbers a tap later reports.
    int index = 0;
    backgroundNodes.Populate(model->NodeModels,
                             [&index](UIBackgroundNode& node, const UIBackgroundNodeModel& nodeModel) {
                                 node.SetNodeIndex(index++);
                                 node.Populate(nodeModel);
                             });
    confirmButton->Populate(model->ConfirmButtonModel);
}

void UIBackgroundSelectionPopup::Depopulate() {
    titleText->SetActive(false);
    spriteLoader.UnloadSprite(popupIconImage.Get());
    for (const Ref<UIBackgroundNode>& node : backgroundNodes)
        node->Depopulate();
    confirmButton->Depopulate();
}

void UIBackgroundSelectionPopup::SetIsSelectedAtIndex(int index, bool isShowGlowEffect, bool isShowSelectedFrame) {
    // With three nodes, 0 to 2 pass, while -1 and 3 are logged and change nothing.
    if (index < 0 || index >= NodeCount()) {
        LOG.Error("{0}: Index {1} is invalid.", "SetIsSelectedAtIndex", index);
        return;
    }
    backgroundNodes[index]->SetIsSelected(isShowGlowEffect, isShowSelectedFrame);
}

void UIBackgroundSelectionPopup::SetComfirmButtonInteractable(bool isInteractable) {
    confirmButton->SetInteractable(isInteractable);
}

REGISTER_COMPONENT(UIBackgroundSelectionPopup);

} // namespace pellinor
