/*
 * Runs one selection at a time on the machina wheel. Opening the wheel sets isOnSelection and
 * keeps the panel; each finger move asks the input controller which button lies under the finger
 * and updates the chosen button and its id together; the release raises the used event with that
 * choice. Release and cancel both end in the same two steps, reset and then stop, in that order
 * because the reset still needs the panel to clear its cost warning.
 */
#include "game/combat/presentation/input/machina_skill_input_handler.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/handlers/base_gameplay_handler.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/presentation/input/ui_machina_skill_panel.h"
#include "game/combat/skills/handlers/machina_point_handler.h"
#include "game/combat/states/gameplay_state_events.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

MachinaSkillInputHandler::MachinaSkillInputHandler(SkillInputController* inputController,
                                                   SkillInputStateController* stateController,
                                                   GameplayController* gameplayController)
    : inputController(inputController), stateController(stateController), gameplayController(gameplayController) {}

// Neither closes the wheel nor raises an event. With isOnSelection false, later moves, releases
// and cancels return at once.
void MachinaSkillInputHandler::Dispose() {
    inputController = nullptr;
    stateController = nullptr;
    gameplayController = nullptr;
    isOnSelection = false;
    selectedSkillID.clear();
    selectedMachinaSkill = nullptr;
    skillPanel = nullptr;
}

bool MachinaSkillInputHandler::TryStartInputHandling(IUIMachinaSkillPanel* wheel) {
    // A repeated start counts as success but neither reopens the wheel nor raises the started
    // event a second time.
    if (isOnSelection)
        return true;
    if (!wheel)
        return false;
    skillPanel = wheel;
    wheel->Open();
    // Set before the event goes out, so a listener that calls back already finds the selection on.
    isOnSelection = true;
    EventMachinaSkillSelectionStarted();
    return true;
}

// Decided by the hit test alone, which sees the buttons also while the skill interaction is blocked.
void MachinaSkillInputHandler::OnMousePositionUpdated(Vector2 position) {
    if (!isOnSelection || !inputController)
        return;
    const Ref<IUIMachinaSkill> button = inputController->IsMachinaSkillUIInteraction(position);
    if (!button) {
        ResetCurrentSelectedSkill();
        return;
    }
    // Sliding straight from one button to another lets go of the first.
    if (selectedMachinaSkill && selectedMachinaSkill != button)
        ResetCurrentSelectedSkill();
    // From here on everything repeats with each move over the same button, so Select and the
    // selected event are not one-time signals.
    selectedSkillID = button->GetSkillId();
    selectedMachinaSkill = button;
    button->Select();
    const Ref<MachinaPointHandler> points = gameplayController ? gameplayController->GetMachinaPointHandler() : nullptr;
    // The warning carries the skill's cost: if the points cannot cover a cost of 3, the panel is
    // given 3, and the reset later passes 0.
    if (skillPanel && points && !points->CanDeduct(button->GetSkillCost()))
        skillPanel->SetWarningMachinaPoint(button->GetSkillCost());
    EventMachinaSkillSelected(button.Get());
}

void MachinaSkillInputHandler::ResetCurrentSelectedSkill() {
    selectedSkillID.clear();
    if (!selectedMachinaSkill)
        return;
    // Taken out of the member first, so a call back into this method from Deselect or the event
    // finds nothing left to reset, while the local reference still serves the event.
    const Ref<IUIMachinaSkill> button = std::exchange(selectedMachinaSkill, nullptr);
    button->Deselect();
    if (skillPanel)
        skillPanel->SetWarningMachinaPoint(0);
    EventMachinaSkillDeselected(button.Get());
}

void MachinaSkillInputHandler::OnReleased(Vector2 /*position*/) {
    if (!isOnSelection)
        return;
    // With no button chosen this block is skipped, and the release merely closes the wheel.
    if (!selectedSkillID.empty() && selectedMachinaSkill) {
        const Guid userUId = selectedMachinaSkill->GetSkillUserUId();
        // Copied before the event goes out, because a listener that cancels the selection would
        // clear selectedSkillID.
        const std::string skillId = selectedSkillID;
        const Ref<BaseGameplayHandler> handler =
            gameplayController ? gameplayController->GameplayHandler().Get() : nullptr;
        const Ref<BaseCharacterController> user = handler ? handler->TryGetCharacter(userUId) : nullptr;
        // Cancels only for a user who is found and reports that machina skills are not possible
        // right now; a failed lookup does not cancel.
        if (user && !user->IsSkillable(CharacterSkillTypeEnum::Machina)) {
            OnCanceled();
            return;
        }
        // Outside the combat state no use is raised, and the release goes on to close the wheel.
        if (const Ref<GameplayCombatStateEvents> events = SharedContext::Get<GameplayCombatStateEvents>();
            events && events->IsCurrentState())
            events->RaiseMachinaSkillUsed(userUId, skillId);
    }
    ResetCurrentSelectedSkill();
    StopInputHandling();
}

// Has no guard of its own, so OnReleased and OnCanceled check isOnSelection before they call it.
void MachinaSkillInputHandler::StopInputHandling() {
    // Lowered before the wheel closes and the event goes out, so a cancel triggered by either
    // returns at once.
    isOnSelection = false;
    if (const Ref<IUIMachinaSkillPanel> wheel = std::exchange(skillPanel, nullptr))
        wheel->Close();
    EventMachinaSkillSelectionStopped();
}

void MachinaSkillInputHandler::OnCanceled() {
    if (!isOnSelection)
        return;
    ResetCurrentSelectedSkill();
    StopInputHandling();
}

// Marks only the chosen button, and only when its own user died. The selection stays on, and
// OnReleased asks the user again whether the skill can be used.
void MachinaSkillInputHandler::OnPlayerCharacterDead(BaseCharacterController* character) {
    if (isOnSelection && selectedMachinaSkill && character &&
        character->GetUId() == selectedMachinaSkill->GetSkillUserUId())
        selectedMachinaSkill->SetDead();
}

} // namespace pellinor
