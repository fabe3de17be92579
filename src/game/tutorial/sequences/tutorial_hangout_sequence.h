#pragma once

#include "game/exploration/hangout_models.h"
#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

namespace pellinor {

class TutorialHangoutVisualizer;

/// The first meeting in the headquarters: once the hangout menu has filled its partner button, a line, a tap on the
/// copy of that button that opens the real list of partners, and a last line. Its pages keep the phone layout.
class TutorialHangoutSequence : public BaseTutorialMainMenuSequence {
public:
    static constexpr float STEP_DELAY = 0.5f;

    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;
    ~TutorialHangoutSequence() override;

    std::optional<UIConfigurationEnum> OverriddenConfigurationEnum() const override {
        return UIConfigurationEnum::Mobile16By9;
    }
    std::string TutorialId() const override { return "tut-hangout-01"; }
    std::string RequiredTutorialId() const override { return ""; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    /// The hangout menu of the headquarters shows the meeting.
    bool CanStartSequence() const override;
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;
    void OnPreRestart() override;

protected:
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;
    void SetupEventModules() override;
    void CleanupEventModules() override;

private:
    Routine DoTutorialHangoutPage();
    void Subscribe();
    void Unsubscribe();
    void OnCharacterSelectionPopulated(const std::any& param);
    void OnHangoutCharacterSelectionButtonClicked() { isHangoutCharacterSelectionButtonClicked = true; }

    Owned<TutorialHangoutVisualizer> mainVisualizer;
    Ref<BaseGameEventServiceModule> hangoutEventServiceModule;
    Subscriptions visualizerSubscriptions;
    bool isHangoutCharacterSelectionPopulated = false;
    std::optional<HangoutSelectedCharacterInfoModel> currentSelectedInfo;
    bool isHangoutCharacterSelectionButtonClicked = false;
};

} // namespace pellinor
