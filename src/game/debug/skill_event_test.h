#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/combat/characters/skill_user.h"
#include "game/foundation/prelude.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace pellinor {

class BaseCharacterController;
class BaseSkillController;
class CharacterSkillCutsceneManager;
class PlayerCharacterController;
class TestSkillEventManager;
class UITargetIndicator;
class UITestSkillEventController;

/// A character that a skill of the skill-event test may aim at.
class UITestSkillEventTargetButton : public Component {
public:
    static constexpr Color SELECTED_BACKGROUND_COLOR{1, 0, 0, 1};

    Event<UITestSkillEventTargetButton*, bool> TargetButtonClicked;

    void Describe(Fields& fields) override;
    void Setup(BaseCharacterController* character);
    void SetButtonStatus(bool isSelected);
    void SetTargetName(const std::string& name);
    void Dispose();

    bool IsSelected() const { return isSelected; }
    const Ref<BaseCharacterController>& Target() const { return targetController; }

private:
    void OnClicked();

    Ref<engine::Button> button;
    Ref<SceneObject> checkMark;
    Ref<engine::Text> targetName;
    Ref<engine::Image> backgroundImage;
    Ref<BaseCharacterController> targetController;
    bool isSelected = false;
    Color defaultBackgroundColor = Color::WHITE;
};

/// The list of target buttons, and which of them are selected, oldest first.
class UITestSkillEventTargetSelectionPanel : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(UITestSkillEventController* owner) { controller = owner; }
    void Setup(const CharacterList& characters);
    void CleanUpButtonList();
    void Dispose() { CleanUpButtonList(); }
    /// Deselects every button; a negative amount allows any number, 0 none.
    void SetMaxTargetAmount(int amount);
    void SetAllTargetButtonStatus(bool isSelected);

    const std::vector<Ref<UITestSkillEventTargetButton>>& TargetButtons() const { return targetButtonList; }
    const std::vector<Ref<UITestSkillEventTargetButton>>& SelectedTargetButtonList() const {
        return selectedTargetButtonList;
    }

private:
    void OnTargetButtonClicked(UITestSkillEventTargetButton* button, bool isSelected);

    Ref<UITestSkillEventTargetButton> targetButtonTemplate;
    Ref<Transform> targetButtonContainer;
    std::vector<Ref<UITestSkillEventTargetButton>> targetButtonList;
    std::vector<Ref<UITestSkillEventTargetButton>> selectedTargetButtonList;
    Ref<UITestSkillEventController> controller;
    int maxTargetAmount = 0;
};

/// The skill-event test's panel: the four skill types, the use button, the targets the chosen skill may take and a
/// marker over each selected one.
class UITestSkillEventController : public Component {
public:
    Event<CharacterSkillTypeEnum> SkillTypeButtonClicked;
    Event<> TriggerSkillEventButtonClicked;

    void Describe(Fields& fields) override;
    void Init(TestSkillEventManager* manager, CharacterSkillCutsceneManager* cutsceneManager);
    void Setup(const CharacterList& characters);
    void Subscribe();
    void Unsubscribe();
    void Dispose();
    void SetActive(bool isActive);
    void UpdateTargetList(const CharacterList& characters);
    CharacterList GetSelectedTargetList() const;
    void SetTargetIndicatorStatus(BaseCharacterController* character, bool isShown);

    /// What choosing a skill type does: colours, the most targets, the target list and the markers.
    void ChooseSkillType(CharacterSkillTypeEnum type);
    const Ref<UITestSkillEventTargetSelectionPanel>& TargetSelectionPanel() const { return targetSelectionPanel; }
    Ref<UITargetIndicator> IndicatorOf(const BaseCharacterController* character) const;
    const Ref<engine::Button>& UseSkillButton() const { return useSkillButton; }

private:
    void SetupIndicatorPairs(const CharacterList& characters);
    void RemoveIndicators();
    void OnCutsceneStarted() { SetUseButtonInteractable(false); }
    void OnCutsceneEnded() { SetUseButtonInteractable(true); }
    void SetUseButtonInteractable(bool isInteractable);

    Ref<SceneObject> content;
    Ref<UITestSkillEventTargetSelectionPanel> targetSelectionPanel;
    Ref<UITargetIndicator> targetIndicatorTemplate;
    Ref<Transform> targetIndicatorContainer;
    Ref<engine::Button> flashSkillButton, crossSkillButton, passiveSkillButton, machinaSkillButton, useSkillButton;
    Color defaultColor = Color::WHITE;
    Color flashSkillSelectedColor = Color::WHITE, crossSkillSelectedColor = Color::WHITE;
    Color passiveSkillSelectedColor = Color::WHITE, machinaSkillSelectedColor = Color::WHITE;

    Ref<TestSkillEventManager> manager;
    Ref<CharacterSkillCutsceneManager> cutsceneManager;
    bool isSubscribed = false;
    Map<Ref<BaseCharacterController>, Ref<UITargetIndicator>> characterIndicatorPair;
};

/// The skill-event test scene: fires the active skills of its main character at the targets chosen on its panel.
class TestSkillEventManager : public Component {
public:
    void Describe(Fields& fields) override;

    /// What the scene has once its characters are loaded: sets up the panel and the first targets and listens to it.
    void SetupCharacters(std::vector<Ref<PlayerCharacterController>> players, CharacterList enemies);

    /// The most targets that the main character's skill of that type takes: 0 without that skill, -1 without its data.
    int GetSkillTargetAmount(CharacterSkillTypeEnum type) const;
    CharacterList GetSkillTargetGroup(CharacterSkillTypeEnum type);
    Ref<PlayerCharacterController> GetPlayableCharacter(const std::string& characterID) const;

    int TargetCharacterIndex() const { return targetCharacterIndex; }
    const Ref<PlayerCharacterController>& MainPlayerController() const { return mainPlayerController; }

private:
    void OnUpdate() override;
    void OnDestroyed() override;
    void Subscribe();
    void Unsubscribe();
    void OnSkillTypeButtonClicked(CharacterSkillTypeEnum type);
    void OnTriggerSkillEventButtonClicked();
    BaseSkillController* SkillOf(CharacterSkillTypeEnum type) const;

    Ref<UITestSkillEventController> skillPanel;
    Ref<CharacterSkillCutsceneManager> cutsceneManager;
    int targetCharacterIndex = 0;

    Ref<PlayerCharacterController> mainPlayerController;
    std::vector<Ref<PlayerCharacterController>> playerControllers;
    CharacterList enemyControllers;
    CharacterList targetGroup;
    std::optional<CharacterSkillTypeEnum> selectedSkillType;
    bool isSubscribed = false;
    bool isSetupCompleted = false;
};

} // namespace pellinor
