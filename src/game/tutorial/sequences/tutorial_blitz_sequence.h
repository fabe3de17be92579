#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/tutorial/sequences/base_tutorial_overlay_lesson_sequence.h"

namespace pellinor {

class TutorialBlitzSquadVisualizer;
class TutorialBlitzVisualizer;
class TutorialCameraCanvasVisualizer;

/// The first visit of the blitz boss mode once it has unlocked: from the operation selection into blitz through a copy
/// of its card, the rooms and the score explained on copies filled with the player's own blitz data, a room's squad
/// opened through a copy of its squad button, and on the squad screen the two squads and the pact member, whose list
/// is shown as a copy of the friends' lent cadets.
class TutorialBlitzSequence : public BaseTutorialOverlayLessonSequence {
public:
    inline static const DifficultyEnum DEFAULT_SELECTED_DIFFICULTY = DifficultyEnum::Easy;

    using BaseTutorialOverlayLessonSequence::BaseTutorialOverlayLessonSequence;
    ~TutorialBlitzSequence() override;

    std::string TutorialId() const override { return "tut-blitz-01"; }
    std::string RequiredTutorialId() const override { return {}; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    /// Once blitz has unlocked and while a season runs, on the operation selection.
    bool CanStartSequence() const override;

protected:
    Routine DoLoadOverlaysRoutine() override;
    bool IsOverlayLoadFailed() const override;
    void OnOverlaysReady() override;
    bool IsContinueButtonActiveAtStart() const override { return false; }
    Routine DoLessonRoutine() override;
    void OnLessonCompleted() override;
    void Cleanup() override;
    void SetupEventModules() override;
    void CleanupEventModules() override;

private:
    Routine DoTutorialEnterOperation();
    Routine DoTutorialEnterBlitz();
    Routine DoTutorialEnterBlitzSquad();
    void SubscribeVisualizer();
    void UnsubscribeVisualizer();
    void FillBlitzCopies();
    void FillScoreCopy(const std::string& campaignId, int dailyScore);
    void OnBlitzButtonClicked();
    void OnSquadButtonClicked(int index);
    void OnPactMemberButtonClicked();
    void OnBlitzPanelShown(const std::any&);
    void OnSquadPanelShown(const std::any&);
    void OnPactMemberPanelShown(const std::any&);
    bool IsBlitzSeasonRunning() const;
    void SetHeaderBarDimmed(bool isDimmed) const;

    Owned<TutorialCameraCanvasVisualizer> cameraCanvasVisualizer;
    Owned<TutorialBlitzVisualizer> blitzVisualizer;
    Owned<TutorialBlitzSquadVisualizer> squadVisualizer;
    Ref<BaseGameEventServiceModule> blitzEventModule;
    Ref<BaseGameEventServiceModule> squadEventModule;
    Subscriptions visualizerSubscriptions;
    bool isBlitzButtonClicked = false;
    bool isBlitzPanelShown = false;
    bool isSquadButtonClicked = false;
    int selectedSquadIndex = 0;
    bool isSquadPanelShown = false;
    bool isPactMemberButtonClicked = false;
    bool isPactMemberPanelShown = false;
};

} // namespace pellinor
