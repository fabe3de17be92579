#pragma once

#include "game/exploration/hangout_models.h"
#include "game/tutorial/sequences/base_tutorial_menu_page_sequence.h"
#include "game/tutorial/ui/tutorial_hangout_visualizer.h"

namespace pellinor {

/// The first meeting in the headquarters: once the hangout menu has filled its partner button, a line, a tap on the
/// copy of that button that opens the real list of partners, and a last line. Its pages keep the phone layout.
class TutorialHangoutSequence : public BaseTutorialMenuPageSequence<TutorialHangoutVisualizer> {
public:
    static constexpr float STEP_DELAY = 0.5f;

    using BaseTutorialMenuPageSequence::BaseTutorialMenuPageSequence;
    ~TutorialHangoutSequence() override;

    std::optional<UIConfigurationEnum> OverriddenConfigurationEnum() const override {
        return UIConfigurationEnum::Mobile16By9;
    }
    std::string TutorialId() const override { return "tut-hangout-01"; }
    /// The hangout menu of the headquarters shows the meeting.
    bool CanStartSequence() const override;

protected:
    void SetupEventModules() override;
    void CleanupEventModules() override;
    /// Its pages keep the phone layout.
    void LoadVisualizer() override;
    Routine DoLessonRoutine() override;
    void OnLessonCompleted() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void ResetLessonState() override;

private:
    Routine DoTutorialHangoutPage();
    void OnCharacterSelectionPopulated(const std::any& param);
    void OnHangoutCharacterSelectionButtonClicked() { isHangoutCharacterSelectionButtonClicked = true; }

    Ref<BaseGameEventServiceModule> hangoutEventServiceModule;
    Subscriptions visualizerSubscriptions;
    bool isHangoutCharacterSelectionPopulated = false;
    std::optional<HangoutSelectedCharacterInfoModel> currentSelectedInfo;
    bool isHangoutCharacterSelectionButtonClicked = false;
};

} // namespace pellinor
