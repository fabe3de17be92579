#include "game/story/widgets/ui_conversation_view.h"

namespace pellinor {

REGISTER_COMPONENT(UIConversationView);

void UIConversationView::Describe(Fields& fields) {
    fields("panel", panel);
    fields("nameplate", nameplate);
    fields("nameText", nameText);
    fields("lineText", lineText);
    fields("continueButton", continueButton);
}

void UIConversationView::OnCreated() {
    controller = GetComponent<engine::DialogueController>();
    continueButton->ButtonClicked.Add(this, &UIConversationView::OnContinueClicked);
    Close();
}

void UIConversationView::OnConversationStart(Transform*) {
    lineText->SetText("");
    nameplate->SetActive(false);
    panel->SetActive(true);
    continueButton->SetActive(true);
}

void UIConversationView::OnConversationLine(const Shared<engine::DialogueSubtitle>& subtitle) {
    const bool hasName = subtitle->hasSpeaker && !subtitle->speakerDisplayName.empty();
    nameplate->SetActive(hasName);
    nameText->SetText(hasName ? subtitle->speakerDisplayName : std::string());
    lineText->SetText(subtitle->formattedText);
}

void UIConversationView::OnDialoguePanelVisibility(bool isVisible, bool) {
    panel->SetActive(isVisible);
    continueButton->SetActive(isVisible);
}

void UIConversationView::OnSetupContinueButton() {
    continueButton->SetActive(panel->IsActiveSelf());
}

void UIConversationView::OnContinueClicked() {
    // A hidden panel or a paused conversation (a popup over it) takes no tap.
    if (!controller || controller->IsPaused() || !panel->IsActiveSelf())
        return;
    controller->Continue();
}

void UIConversationView::Close() {
    panel->SetActive(false);
    continueButton->SetActive(false);
}

} // namespace pellinor
