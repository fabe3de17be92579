#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class BaseCharacterController;
class GameplayController;
class IUIMachinaSkill;
class IUIMachinaSkillPanel;
class SkillInputController;
class SkillInputStateController;

/// The machina wheel held open: the finger slides onto a skill to choose it and previews its cost, and lifting the
/// finger on it uses the skill; lifting it anywhere else uses nothing.
class MachinaSkillInputHandler : public Object {
public:
    Event<> EventMachinaSkillSelectionStarted;
    Event<> EventMachinaSkillSelectionStopped;
    Event<IUIMachinaSkill*> EventMachinaSkillSelected;
    Event<IUIMachinaSkill*> EventMachinaSkillDeselected;

    MachinaSkillInputHandler(SkillInputController* inputController, SkillInputStateController* stateController,
                             GameplayController* gameplayController);
    void Dispose();

    bool TryStartInputHandling(IUIMachinaSkillPanel* wheel);
    void OnMousePositionUpdated(Vector2 position);
    void OnReleased(Vector2 position);
    void OnCanceled();
    void OnPlayerCharacterDead(BaseCharacterController* character);
    void OnGameplayEnded() { OnCanceled(); }
    void OnCharacterStatusEffectAdded() {}
    void OnCharacterStatusEffectRemoved() {}
    void ResetCurrentSelectedSkill();
    void StopInputHandling();

private:
    Ref<SkillInputController> inputController;
    Ref<SkillInputStateController> stateController;
    Ref<GameplayController> gameplayController;
    bool isOnSelection = false;
    std::string selectedSkillID;
    Ref<IUIMachinaSkill> selectedMachinaSkill;
    Ref<IUIMachinaSkillPanel> skillPanel;
};

} // namespace pellinor
