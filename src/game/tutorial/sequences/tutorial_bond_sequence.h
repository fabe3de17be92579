#pragma once

#include "game/tutorial/sequences/base_tutorial_cadet_sequence.h"

namespace pellinor {

/// The first visit to the bond tab: a round highlight over the first partner of the list, whose tap opens the pair's
/// bond on the real tab, then the bond type, the next level's bonuses and the bond gauge shown one by one.
class TutorialBondSequence : public BaseTutorialCadetSequence {
public:
    static constexpr float STEP_DELAY = 0.5f;
    /// The partner that the tutorial selects, whoever the player would like.
    static constexpr int PARTNER_LIST_INDEX = 0;
    /// How long the lesson waits for the bond tab's partner list after bringing the tab back, and how often it looks.
    static constexpr double PARTNER_LIST_WAIT = 5, PARTNER_LIST_POLL = 0.1;

    explicit TutorialBondSequence(pellinor::GameController& gameController);

    std::string TutorialId() const override { return "tut-bond-01"; }
    std::string RequiredTutorialId() const override { return ""; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    /// The bond tab of an owned character.
    bool CanStartSequence() const override;

protected:
    void ListenToCadetModule() override;
    void OnStarting() override;
    Routine DoLessonRoutine() override;
    void ResetLesson() override;

private:
    Routine DoTutorialEnterCadetBond();
    Routine DoTutorialEnterCadetBondPartnerInfo();
    /// Brings the bond tab back when another tab is up, and waits until its partner list can be pointed at; off the
    /// character screen, or when the list does not come, marks the bond tab left.
    Routine WaitPartnerListShown();
    void OnBondCharacterSelected(const std::any& value);

    /// In canvas units.
    const Vector2 HIGHLIGHT_SIZE;
    std::string selectedCharacterId;
    std::string partnerCharacterId;
    bool isHighlightButtonClicked = false;
    bool isBondCharacterSelectionNodeClicked = false;
    bool hasLeftTheBondTab = false;
};

} // namespace pellinor
