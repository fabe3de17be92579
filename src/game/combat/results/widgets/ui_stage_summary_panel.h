#pragma once

#include "game/combat/results/models/result_summary_models.h"
#include "game/combat/results/widgets/result_art_room.h"
#include "game/combat/results/widgets/ui_squad_summary.h"
#include "game/combat/results/widgets/ui_team_level.h"
#include "game/operation/widgets/ui_generic_act_reward_slot.h"
#include "game/ui/ui_kit.h"

namespace engine {
class Animator;
}

namespace pellinor {

class UIGenericSecondaryButton;
class UIGameplayTimer;

/// The rewards of a victory, in cells rented from the slot template's pool.
class UIStageRewardPanel : public Component {
public:
    void Describe(Fields& fields) override;
    void SetRewardSlots(const UIGenericActRewardSlotModels& rewardSlotModels);
    void ClearRewardSlot();
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    const std::vector<Ref<UIGenericActRewardSlot>>& RewardSlots() const { return rewardSlots; }

private:
    Ref<UIGenericActRewardSlot> CreateRewardSlot();

    Ref<Transform> slotContainer;
    Ref<UIGenericActRewardSlot> rewardSlotTemplate;
    std::vector<Ref<UIGenericActRewardSlot>> rewardSlots;
};

/// A victory in three animated steps: the victory text; the team level counting up beside the squad; the objectives.
/// The skip button cuts a step short; a level-up holds the second step until its popup has gone.
class UIStageSummaryPanel : public Component {
public:
    static constexpr std::string_view NEXT_TRIGGER_KEY = "Next";
    static constexpr std::string_view VICTORY_TEXT_ANIM_ID = "Victory_Show_Step_1";
    static constexpr std::string_view PLAYER_SUMMARY_ANIM_ID = "Victory_Show_Step_2";
    static constexpr std::string_view OBJECTIVE_SUMMARY_ANIM_ID = "Victory_Show_Step_3";
    static constexpr int ANIMATION_LAYER = 0;
    static constexpr float FINISHED_NORMALIZED_TIME = 1;
    static constexpr float OBJECTIVE_SUMMARY_DELAY = 2;

    Event<> EventLeveledUp;
    Event<> EventContinueButtonClicked;
    Event<> EventNextStageButtonClicked;
    Event<> EventBattleReportButtonClicked;
    Event<> EventPlayerSummarySequenceStarted;
    Event<> EventObjectiveSummarySequenceStarted;
    Event<> EventShowResultPanelCompleted;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void StartVictorySequence(const std::optional<UIPlayerSummaryModel>& playerSummaryModel,
                              const std::optional<UISquadSummaryModel>& squadSummaryModel, bool isSkipProgressionResult,
                              float gameTime);
    void SetNextStageButtonStatus(bool isActive, bool isInteractable);
    void SetUITeamLevel(const std::optional<UIPlayerSummaryModel>& playerSummaryModel);
    void SetGameplayTimer(float time);
    void SetIsLevelUpPopupClosed() { isLevelUpPopupClosed = true; }
    void ShowNextState();

    const Ref<Transform>& L2DHolder() const { return l2dHolder; }
    const Ref<Image>& CharacterArt() const { return characterArt; }
    /// Whether the winning cadet's art shows, which the summary and its buttons stand beside.
    void SetArtShown(bool isShown) { artRoom.SetArtShown(besideArt, isShown); }
    const Ref<UISquadSummary>& SquadSummary() const { return squadSummary; }
    const Ref<UITeamLevel>& TeamLevel() const { return teamLevel; }
    const Ref<UIStageRewardPanel>& StageRewardPanel() const { return stageRewardPanel; }
    const Ref<Text>& NoRewardText() const { return noRewardText; }
    /// The column of the summary, right of the cadet's art.
    const Ref<RectTransform>& SummaryColumn() const { return summaryColumn; }
    bool IsSkipState() const { return isSkipState; }

private:
    bool IsAnimationFinished(std::string_view state) const;
    void ForceAnimationFinished(std::string_view state);
    void OnSkipButtonClicked() { isSkipState = true; }
    void OnXpBarFinished() { isXpBarFinished = true; }

    Routine StartVictorySequenceRoutine(std::optional<UIPlayerSummaryModel> playerSummaryModel,
                                        bool isSkipProgressionResult);
    Routine StartPlayerSummarySequenceRoutine(std::optional<UIPlayerSummaryModel> playerSummaryModel);
    Routine StartObjectiveSummarySequenceRoutine();
    Routine RaiseEventShowResultCompletedRoutine();

    Ref<GameButton> continueButton;
    Ref<UIGenericSecondaryButton> nextStageButton;
    Ref<GameButton> battleReportButton;
    Ref<UISquadSummary> squadSummary;
    Ref<UITeamLevel> teamLevel;
    Ref<UIGameplayTimer> gameplayTimer;
    Ref<Animator> animator;
    Ref<GameButton> skipButton;
    Ref<Transform> l2dHolder;
    Ref<Image> characterArt;
    std::vector<Ref<Transform>> besideArt;
    ResultArtRoom artRoom;
    Ref<UIStageRewardPanel> stageRewardPanel;
    Ref<Text> noRewardText;
    Ref<RectTransform> summaryColumn;
    RoutineSlot victoryRoutine;
    RoutineSlot playerSummaryRoutine;
    RoutineSlot objectiveSummaryRoutine;
    RoutineSlot xpBarRoutine;
    RoutineSlot completionRoutine;
    bool isSkipState = false;
    bool isLevelUpPopupClosed = false;
    bool isXpBarFinished = false;
};

} // namespace pellinor
