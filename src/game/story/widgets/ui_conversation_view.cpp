#include "game/story/widgets/ui_conversation_view.h"

#include "game/app/game_controller.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_manager.h"
#include "game/story/conversation_manager.h"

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
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        localization->DataUpdated.Add(this, &UIConversationView::OnLanguageChanged);
    // A name given while the line stands behind the naming popup is written into it too.
    if (const Ref<GameController> game = SharedContext::Get<GameController>(); game && game->GetConversationManager())
        game->GetConversationManager()->EventPlayerNameChanged.Add(this, &UIConversationView::OnLanguageChanged);
    Close();
}

void UIConversationView::OnDestroyed() {
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        localization->DataUpdated.Remove(this);
    if (const Ref<GameController> game = SharedContext::Get<GameController>(); game && game->GetConversationManager())
        game->GetConversationManager()->EventPlayerNameChanged.Remove(this);
}

void UIConversationView::OnConversationStart(Transform*) {
    shownLine = nullptr;
    lineText->SetText("");
    nameplate->SetActive(false);
    panel->SetActive(true);
    continueButton->SetActive(true);
}

void UIConversationView::OnConversationLine(const Shared<engine::DialogueSubtitle>& subtitle) {
    shownLine = subtitle;
    ShowLine();
}

void UIConversationView::ShowLine() {
    const bool hasName = shownLine->hasSpeaker && !shownLine->speakerDisplayName.empty();
    nameplate->SetActive(hasName);
    nameText->SetText(hasName ? shownLine->speakerDisplayName : std::string());
    lineText->SetText(shownLine->formattedText);
}

// The line stays on screen while a popup covers the conversation, as the naming popup does; it is written again for
// a new language or a new name.
void UIConversationView::OnLanguageChanged() {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    if (!shownLine || !game || !game->GetConversationManager())
        return;
    game->GetConversationManager()->LocalizeLineAgain(shownLine);
    ShowLine();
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
    shownLine = nullptr;
    panel->SetActive(false);
    continueButton->SetActive(false);
}

} // namespace pellinor
