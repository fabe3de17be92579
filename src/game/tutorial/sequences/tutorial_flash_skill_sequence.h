#pragma once

#include "game/tutorial/sequence/base_tutorial_flash_skill_battle_sequence.h"

namespace pellinor {

/// The flash skill, taught in the first act of the main story: the battle stops once Ashford's energy is full, two
/// lines explain the skill, and only a drag of Ashford's card onto the field goes on. Crits and evasion are off for
/// everyone placed, so that the lesson comes on cue.
class TutorialFlashSkillSequence : public BaseTutorialFlashSkillBattleSequence {
public:
    static constexpr char TUTORIAL_COMBAT_1_CHARACTER_ID[] = "ashford_story";

    using BaseTutorialFlashSkillBattleSequence::BaseTutorialFlashSkillBattleSequence;
    ~TutorialFlashSkillSequence() override;

    std::string TutorialId() const override { return "tut-cb-01"; }
    std::string RequiredTutorialId() const override { return {}; }
    GameModeEnum GameMode() const override { return GameModeEnum::Story; }
    std::string ActId() const override { return "main-story_00_01"; }

protected:
    Map<CharacterStatTypeEnum, float> ModifiedCharacterStats() const override {
        return {{CharacterStatTypeEnum::CritRate, 0}, {CharacterStatTypeEnum::Evasion, 0}};
    }
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void OnPreDialogConversionEnded(const std::any& param) override;
    void OnFlashSkillAimingStarted(const std::string& characterId) override;
    void OnFlashSkillAimingStopped(const std::string& characterId) override;

private:
    Routine CombatTutorialProcess();
    Routine ShowFlashSkillDialogueSequence();
    Routine ShowDialogIndex(int index);
};

} // namespace pellinor
