#pragma once

#include "game/tutorial/sequences/base_tutorial_assault_mode_sequence.h"

namespace pellinor {

class StaminaManager;

/// Introduces the anima harvest the first time the player is on the operation selection after it has unlocked. A
/// player without the stamina for the act is not offered the enter.
class TutorialAnimaHarvestSequence : public BaseTutorialAssaultModeSequence {
public:
    static constexpr char CHAPTER_ID[] = "gathering";

    explicit TutorialAnimaHarvestSequence(pellinor::GameController& gameController);
    ~TutorialAnimaHarvestSequence() override;

    std::string TutorialId() const override { return "tut-hunt-01"; }
    void Initialize() override;
    void Dispose() override;

protected:
    void SetActiveModeButton(bool isActive) override;
    void SetActiveChapterButton(bool isActive) override;
    void SetChapterButtonData() override;
    Ref<SceneObject> ShownChapterName() const override;
    Ref<SceneObject> ShownActPageHeader() const override;
    void SubscribeCopies(Subscriptions& subscriptions) override;
    int GetCurrentActCurrencyRequire() const override { return GetCurrentAnimaHarvestActCurrencyRequire(); }
    bool CanAffordAct(int cost) const override;
    void SendCompletionAnalytics() override;

private:
    void OnAnimaHarvestButtonClicked() { OnModeButtonClicked(); }
    void OnEnterAnimaHarvestChapterButtonClicked(const std::string& chapterId) { OnChapterButtonClicked(chapterId); }
    void OnEnterAnimaHarvestButtonClicked() { OnEnterButtonClicked(); }

    Ref<StaminaManager> staminaManager;
};

} // namespace pellinor
