#pragma once

#include "game/ui/widgets/display_nodes.h"

namespace pellinor {

struct UIGenericSecondaryButtonModel {
    /// The same key, or the same finished text, for both looks.
    static UIGenericSecondaryButtonModel
    FromKey(const std::string& key, const std::vector<std::string>& parameters = {}, bool isDisabled = false);
    static UIGenericSecondaryButtonModel FromText(const std::string& text, bool isDisabled = false);

    bool IsButtonDisabled = false;
    std::string ButtonTextKey;
    std::vector<std::string> ButtonTextParam;
    std::string DisabledButtonTextKey;
    std::vector<std::string> DisabledButtonTextParam;
    bool IsNormalNotificationActive = false;
    bool IsAlternateNotificationActive = false;
    /// The two keys are finished texts.
    bool IsButtonTextAlreadyLocalized = false;
    /// `None` keeps the button's own sound.
    GameButtonSFXTypeEnum ButtonSFXType = GameButtonSFXTypeEnum::None;
    bool IsUsingTextWithSpriteGroup = false;
    std::optional<UITextWithSpriteGroupModel> TextWithSpriteGroupModel;
};

/// The standard text button: an enabled and a disabled look, each with a label and a cost, and two notification dots.
/// Templates: "SecondaryButton" and "StepButton".
class UIGenericSecondaryButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Event<> EventButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const UIGenericSecondaryButtonModel& model);
    /// The button keeps its last look.
    void Depopulate() {}
    void ClearAllEventButtonClicked() { EventButtonClicked.Clear(); }

    bool IsInteractable() const { return button->Interactable(); }
    /// The label of the look that the button shows now, enabled or disabled.
    const Ref<Text>& ShownButtonText() const { return IsInteractable() ? buttonText : disabledButtonText; }
    void SetInteractable(bool isInteractable, bool isUsingTextWithSpriteGroup = false);
    /// Without changing the look.
    void SetInteractableDirectly(bool isInteractable) { button->SetInteractable(isInteractable); }
    void SetActiveTextWithSpriteGroup(bool isDisable, bool isUsingTextWithSpriteGroup,
                                      const std::optional<UITextWithSpriteGroupModel>& model);
    /// Writes the model's texts into the enabled and the disabled label, leaving the look and what shows as they are.
    void SetLabels(const UIGenericSecondaryButtonModel& model);
    /// The contents of the enabled and the disabled look when they show an icon between texts.
    const Ref<UITextWithSpriteGroup>& TextWithSpriteGroup() const { return textWithSpriteGroup; }
    const Ref<UITextWithSpriteGroup>& DisableTextWithSpriteGroup() const { return disableTextWithSpriteGroup; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void OnCreated() override;

private:
    void ShowGroups(bool isDisable, bool isUsingTextWithSpriteGroup);

    Ref<GameButton> button;
    Ref<Text> buttonText, disabledButtonText, pressButtonText;
    Ref<UITextWithSpriteGroup> textWithSpriteGroup, disableTextWithSpriteGroup;
    Ref<SceneObject> disabledButton, pressButton, activeVFX;
    Ref<SceneObject> normalNotification, alternateNotification, notificationBlurBackground;
    /// The face's shadow while disabled, for a face that glows to invite a tap; without it the face keeps its own.
    std::optional<Color> disabledShadow;
    /// The face's own shadow, noted when it first gives way to `disabledShadow`.
    std::optional<Color> enabledShadow;
};

} // namespace pellinor
