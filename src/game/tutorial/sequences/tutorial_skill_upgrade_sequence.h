#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/tutorial/sequences/base_tutorial_cadet_sequence.h"

namespace pellinor {

/// The first visit to the skill tab of a character whose flash skill can still grow: a tap on the flash skill's copy
/// shows its details, framed; a tap on the upgrade copy opens the real upgrade, whose materials and confirm are framed
/// in turn. Nothing is upgraded.
class TutorialSkillUpgradeSequence : public BaseTutorialCadetSequence {
public:
    static constexpr float SKILL_DETAIL_DELAY = 0.5f;

    explicit TutorialSkillUpgradeSequence(pellinor::GameController& gameController);

    std::string TutorialId() const override { return "tut-skill-01"; }
    std::string RequiredTutorialId() const override { return ""; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    /// The skill tab of an owned character whose flash skill is not at its highest level.
    bool CanStartSequence() const override;

protected:
    void OnOverlayLoaded() override;
    Routine DoLessonRoutine() override;
    void ResetLesson() override;

private:
    /// True too when the character or its flash skill cannot be found, so that nothing starts.
    bool IsSelectedCharacterSkillMaxLevel() const;
    Routine DoTutorailCadetSkillRoutine();
    void ShowHighlight(RectTransform* area, Vector2 canvasScale);
    void ShowDialog(int index);

    const CharacterSkillTypeEnum SKILL_TYPE;
    mutable std::string selectedCharacterId;
    bool isSkillButtonClicked = false;
    bool isSkillUpgradeButtonClicked = false;
};

} // namespace pellinor
