#pragma once

#include "game/services/assets/load_handle.h"
#include "game/tutorial/ui/base_tutorial_page_visualizer.h"

namespace pellinor {

class UICharacterSelectNode;

/// Copies of the controls that the character-screen tutorials let the player press: the main menu's character
/// shortcut, one node of the character list, the stats tab's level-up button, the level-up panel's auto-select and
/// confirm buttons and the header bar's back button. Each copy stands where the real control stands on that screen
/// shape.
class UITutorialLevelUpPanel : public BaseUIPage {
public:
    Event<> EventShortcutCadetButtonClicked;
    Event<std::string> EventCharacterSelectNodeClicked;
    Event<> EventLevelUpButtonClicked;
    Event<> EventAutoSelectButtonClicked;
    Event<> EventBackButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();

    void SetShortcutCadetButton(bool isActive) { shortcutCadetButton->SetActive(isActive); }
    void SetCharacterSelectNode(bool isActive);
    void SetLevelUpButton(bool isActive) { levelUpButton->SetActive(isActive); }
    void SetConfirmLevelUpButton(bool isActive) { confirmLevelUpButton->SetActive(isActive); }
    void SetAutoSelectButton(bool isActive) { autoSelectButton->SetActive(isActive); }
    void SetBackButton(bool isActive) { backButtonContainer->SetActive(isActive); }
    void SetupCharacterSelectNode(const std::string& characterId, Shared<Sprite> characterIcon, Shared<Sprite> bgIcon,
                                  Shared<Sprite> frameIcon);

private:
    std::vector<std::pair<Ref<GameButton>, Event<>*>> Copies();
    void OnCharacterSelect(std::string characterId);

    Ref<GameButton> shortcutCadetButton;
    Ref<UICharacterSelectNode> characterSelectNode;
    Ref<GameButton> levelUpButton;
    Ref<GameButton> confirmLevelUpButton;
    Ref<GameButton> autoSelectButton;
    Ref<GameButton> backButton;
    Ref<SceneObject> backButtonContainer;
    bool isInitialized = false;
};

/// The character-screen tutorials' page over the shared tutorial canvas. It starts loading as soon as it is made; the
/// character node copy is filled once the atlases of its icon, frame and ground have arrived.
class TutorialLevelUpVisualizer : public BaseTutorialPageVisualizer {
public:
    Event<> EventShortcutCadetButtonClicked;
    Event<const std::string&> EventCharacterSelectNodeClicked;
    Event<> EventLevelUpButtonClicked;
    Event<> EventAutoSelectButtonClicked;
    Event<> EventBackButtonClicked;

    TutorialLevelUpVisualizer();
    ~TutorialLevelUpVisualizer() override;
    void Dispose() override;

    /// Looks like the character's node in the list; a second fill lets the first one's atlases go.
    void SetupCharacterSelectNode(const std::string& characterId);

    void SetShortcutCadetButton(bool isActive) { OnPanel(&UITutorialLevelUpPanel::SetShortcutCadetButton, isActive); }
    void SetCharacterSelectNode(bool isActive) { OnPanel(&UITutorialLevelUpPanel::SetCharacterSelectNode, isActive); }
    void SetLevelUpButton(bool isActive) { OnPanel(&UITutorialLevelUpPanel::SetLevelUpButton, isActive); }
    void SetConfirmLevelUpButton(bool isActive) { OnPanel(&UITutorialLevelUpPanel::SetConfirmLevelUpButton, isActive); }
    void SetAutoSelectButton(bool isActive) { OnPanel(&UITutorialLevelUpPanel::SetAutoSelectButton, isActive); }
    void SetBackButton(bool isActive) { OnPanel(&UITutorialLevelUpPanel::SetBackButton, isActive); }
    const Ref<UITutorialLevelUpPanel>& Panel() const { return mainPanel; }

protected:
    UIPageEnum Page() const override { return UIPageEnum::TutorialLevelUp; }
    bool OnPanelLoaded(const Ref<SceneObject>& page) override;
    void OnPanelUnloading() override;

private:
    void OnPanel(void (UITutorialLevelUpPanel::*action)(bool), bool isActive);

    Ref<UITutorialLevelUpPanel> mainPanel;
    LoadHandle characterAtlases;
    Subscriptions subscriptions;
};

} // namespace pellinor
