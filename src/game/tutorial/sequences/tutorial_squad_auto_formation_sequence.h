#pragma once

#include "game/tutorial/sequences/base_tutorial_squad_sequence.h"

namespace pellinor {

/// Teaches the squad screen's automatic formation: the way of the squad tutorial from the main menu into the squad
/// step of the expedition's act, where a copy of the auto-formation button fills the squad once the tutorial is
/// recorded. It ends in the squad menu, without a deploy.
class TutorialSquadAutoFormationSequence : public BaseTutorialSquadSequence {
public:
    using BaseTutorialSquadSequence::BaseTutorialSquadSequence;
    ~TutorialSquadAutoFormationSequence() override;

    std::string TutorialId() const override { return "tut-squad-02"; }
    std::string RequiredTutorialId() const override { return "tut-levelup-01"; }
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;

protected:
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;
    void OnExpeditionEntered() override;
    void OnSquadEntered() override;
    void SubscribeVisualizer() override;

private:
    Routine DoTutorialAutoFormation();

    bool isSquadAutoFormationClicked = false;
};

} // namespace pellinor
