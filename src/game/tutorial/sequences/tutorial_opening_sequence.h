#pragma once

#include "game/tutorial/sequence/base_tutorial_sequence.h"

namespace pellinor {

class LoadingVisualizer;
class OpeningCutsceneController;
class OpeningVisualizer;

/// The opening clip on its own, in the opening state's scene before any battle. A player who has seen it before may
/// skip it at once; a first-time player gets the skip button after the configured seconds. It is recorded by itself,
/// and the first battle follows in the tutorial state.
class TutorialOpeningSequence : public BaseTutorialSequence {
public:
    static constexpr int OPENING_STATE_INDEX = 14;
    static constexpr float FIRST_DELAY = 0.5f;

    using BaseTutorialSequence::BaseTutorialSequence;
    ~TutorialOpeningSequence() override;

    std::string TutorialId() const override { return "tut-opening-01"; }
    std::string RequiredTutorialId() const override { return {}; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    bool CanStartSequence() const override;
    void Dispose() override;
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;
    void OnPreRestart() override;

protected:
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;

private:
    Routine OpeningSequenceProcess();
    void Subscribe();
    void Unsubscribe();
    void OnSkipOpeningButtonClicked();
    void OnCutsceneEnded() { isCutsceneEnded = true; }
    void Cleanup();

    Ref<OpeningCutsceneController> openingCutsceneController;
    Owned<OpeningVisualizer> openingVisualizer;
    Owned<pellinor::LoadingVisualizer> loadingVisualizer;
    bool isCutsceneEnded = false;
};

} // namespace pellinor
