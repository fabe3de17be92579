#pragma once

#include "game/ui/ui_kit.h"

#include "engine/dialogue/dialogue_system.h"

namespace pellinor {

/// The text panel of a conversation: the speaker's name plate, the line, and the tap that continues. It sits on the
/// dialogue package's controller object and hears the conversation from there.
class UIConversationView : public Component, public engine::IDialogueReceiver {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDestroyed() override;

    void OnConversationStart(Transform*) override;
    void OnConversationEnd(Transform*) override { Close(); }
    void OnConversationCancelled(Transform*) override { Close(); }
    void OnConversationLine(const Shared<engine::DialogueSubtitle>& subtitle) override;
    void OnDialoguePanelVisibility(bool isVisible, bool immediately) override;
    void OnSetupContinueButton() override;

    bool IsPanelShown() const { return panel->IsActiveSelf(); }

private:
    void OnContinueClicked();
    void OnLanguageChanged();
    void ShowLine();
    void Close();

    Shared<engine::DialogueSubtitle> shownLine;
    Ref<engine::DialogueController> controller;
    Ref<SceneObject> panel;
    Ref<SceneObject> nameplate;
    Ref<Text> nameText;
    Ref<Text> lineText;
    Ref<GameButton> continueButton;
};

} // namespace pellinor
