#pragma once

#include "game/tutorial/sequences/base_tutorial_squad_sequence.h"

namespace pellinor {

/// The first menu tutorial: from the main menu through the operations board into the expedition, into the squad step
/// of the selected act, where a named cadet joins the main squad when she is not in it yet, and on to the deploy. It
/// records nothing itself: the battle that the deploy starts records it.
class TutorialSquadSequence : public BaseTutorialSquadSequence {
public:
    static constexpr char SQUAD_CHARACTER_ID[] = "vistamaria";
    /// The character area of the squad display that the empty-slot copy opens.
    static constexpr int SQUAD_CHARACTER_AREA = 1;

    using BaseTutorialSquadSequence::BaseTutorialSquadSequence;
    ~TutorialSquadSequence() override;

    std::string TutorialId() const override { return "tut-squad-01"; }
    std::string RequiredTutorialId() const override { return "tut-umbra-01"; }
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;

protected:
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;
    void SetupEventModules() override;
    void CleanupEventModules() override;
    void OnExpeditionEntered() override;
    void SubscribeVisualizer() override;

private:
    Routine DoTutorialAssignSquad();
    Routine DoTutorialDeploySquad();
    void OverrideNavigate();

    bool isSquadPanelShowed = false;
    bool isSquadCharacterSelected = false;
    bool isSquadDeployButtonClicked = false;
};

} // namespace pellinor
