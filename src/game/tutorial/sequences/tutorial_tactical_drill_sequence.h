#pragma once

#include "game/tutorial/sequences/base_tutorial_assault_mode_sequence.h"

namespace pellinor {

/// Introduces the tactical drills the first time the player is on the operation selection after they have unlocked.
/// Too few tickets still show the enter copy: its tap opens the act selection's ticket refill instead of the squad.
class TutorialTacticalDrillSequence : public BaseTutorialAssaultModeSequence {
public:
    static constexpr char CHAPTER_ID[] = "enforcer-drill";

    explicit TutorialTacticalDrillSequence(pellinor::GameController& gameController);
    ~TutorialTacticalDrillSequence() override;

    std::string TutorialId() const override { return "tut-tactical-01"; }

protected:
    void SetActiveModeButton(bool isActive) override;
    void SetActiveChapterButton(bool isActive) override;
    void SetChapterButtonData() override;
    Ref<SceneObject> ShownChapterName() const override;
    Ref<SceneObject> ShownActPageHeader() const override;
    void SubscribeCopies(Subscriptions& subscriptions) override;
    int GetCurrentActCurrencyRequire() const override { return GetCurrentTacticalDrillActCurrencyRequire(); }
    void SendCompletionAnalytics() override;

private:
    void OnTacticalDrillButtonClicked() { OnModeButtonClicked(); }
    void OnEnterTacticalDrillChapterButtonClicked(const std::string& chapterId) { OnChapterButtonClicked(chapterId); }
    void OnEnterTacticalDrillButtonClicked() { OnEnterButtonClicked(); }
};

} // namespace pellinor
