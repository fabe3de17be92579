#pragma once

#include "game/tutorial/sequence/base_tutorial_flash_skill_battle_sequence.h"

namespace pellinor {

/// The first battle after the opening clip has been played on its own: no line is spoken, Ashford's flash skill is
/// taught by the highlighted card slot and the drag guide alone, and the battle ends in a win once the boss has used
/// its skill.
class TutorialGameplaySequence : public BaseTutorialFlashSkillBattleSequence {
public:
    /// Ashford as the act's story squad fields him.
    static constexpr char TUTORIAL_COMBAT_1_CHARACTER_ID[] = "ashford_story";
    static constexpr float AFTER_FLASH_SKILL_WAITING_TIME = 5;
    static constexpr float BEFORE_FADE_BLACK_WAITING_TIME = 2.5f;
    static constexpr float AFTER_FADE_BLACK_WAITING_TIME = 3;
    static constexpr float BOSS_GAUGE_INCREASE = 1000;

    using BaseTutorialFlashSkillBattleSequence::BaseTutorialFlashSkillBattleSequence;
    ~TutorialGameplaySequence() override;

    std::string TutorialId() const override { return "tut-umbra-01"; }
    std::string RequiredTutorialId() const override { return "tut-opening-01"; }
    GameModeEnum GameMode() const override { return GameModeEnum::Story; }
    std::string ActId() const override { return "opening_story_01"; }

protected:
    Map<CharacterStatTypeEnum, float> ModifiedCharacterStats() const override {
        return {{CharacterStatTypeEnum::Evasion, 0}};
    }
    bool IsNotRequiredUpdateStoryProgression() const override { return true; }
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;
    void OnFlashSkillAimingStarted(const std::string& characterId) override;
    /// The dark overlay stays off once the aim is let go.
    void OnFlashSkillAimingStopped(const std::string&) override {}

private:
    Routine PreCombatProcess();
    Routine FlashSkillProcess();
    Routine BossProcess();

    Ref<BaseCharacterController> boss;
};

} // namespace pellinor
