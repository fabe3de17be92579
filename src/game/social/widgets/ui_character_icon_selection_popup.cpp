#include "game/social/widgets/ui_character_icon_selection_popup.h"

namespace pellinor {

void UICharacterIconNode::Describe(Fields& fields) {
    fields("button", button);
    fields("icon", icon);
    fields("glow", glow);
    fields("selectedFrame", selectedFrame);
    fields.Optional("sideIndicators", sideIndicators);
}

void UICharacterIconNode::Init() {
    button->ButtonClicked.Add(this, &UICharacterIconNode::OnClicked);
}

void UICharacterIconNode::Populate(const UICharacterIconNodeModel& model, int nodeIndex) {
    index = nodeIndex;
    spriteLoader.LoadSprite(icon, model.CharacterIconAtlas, model.CharacterIconName);
    glow->SetActive(model.IsShowGlow);
    selectedFrame->SetActive(model.IsShowSelectedFrame);
    if (sideIndicators)
        sideIndicators->SetActive(model.IsShowSideIndicators);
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
    if (isInitialized)
        return;
    isInitialized = true;
    confirmButton->EventButtonClicked.Relay(this, EventConfirmButtonClicked);
    cancelButton->ButtonClicked.Relay(this, EventCancelButtonClicked);
    closeButton->ButtonClicked.Relay(this, EventCloseButtonClicked);
    backgroundButton->ButtonClicked.Relay(this, EventBackgroundButtonClicked);
    nodes.OnCreated(Bind(this, [this](UICharacterIconNode& node) {
        node.Init();
        node.EventNodeClicked.Relay(this, EventNodeClicked);
    }));
}

void UICharacterIconSelectionPopup::Dispose() {
    spriteLoader.UnloadAll();
    nodes.Clear();
}

void UICharacterIconSelectionPopup::Populate(const UICharacterIconSelectionPopupModel& model) {
    LocalizationHelper::SetLocalizedText(titleText, model.TitleKey);
    spriteLoader.LoadSprite(popupIcon, model.PopupIconAtlas, model.PopupIconName);
    int index = 0;
    nodes.Populate(model.Nodes, [&index](UICharacterIconNode& node, const UICharacterIconNodeModel& nodeModel) {
        node.Populate(nodeModel, index++);
    });
    confirmButton->Populate(model.ConfirmButton);
}

void UICharacterIconSelectionPopup::Show() {
    SetActive(true);
}

void UICharacterIconSelectionPopup::Hide() {
    SetActive(false);
}

bool UICharacterIconSelectionPopup::IsShown() const {
    return IsActiveSelf();
}

REGISTER_COMPONENT(UICharacterIconSelectionPopup);

} // namespace pellinor
