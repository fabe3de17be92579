#pragma once

#include "game/combat/results/models/result_summary_models.h"
#include "game/combat/results/widgets/result_art_room.h"
#include "game/operation/widgets/ui_generic_act_reward_slot.h"
#include "game/ui/ui_kit.h"

namespace engine {
class Animator;
}

namespace pellinor {

class UIStageRewardPanel;
class UIGameplayTimer;

/// A short victory of the blitz and the arena in three animated steps: the victory text, the summary panel and the
/// score; a skip cuts the running step short.
class UI3StepSummaryPanel : public Component {
public:
    static constexpr std::string_view NEXT_TRIGGER_KEY = "Next";
    static constexpr std::string_view VICTORY_TEXT_ANIM_ID = "Blitz_Victory_Show_Step_1";
    static constexpr std::string_view PANEL_ANIM_ID = "Blitz_Victory_Show_Step_2";
    static constexpr std::string_view SCORE_SUMMARY_ANIM_ID = "Blitz_Victory_Show_Step_3";
    static constexpr int ANIMATION_LAYER = 0;
    static constexpr float FINISHED_NORMALIZED_TIME = 1;

    Event<> EventSummaryPanelShown;
    Event<> EventContinueButtonClicked;
    Event<> EventBattleReportButtonClicked;

    void Describe(Fields& fields) override;
    virtual void Init();
    virtual void Dispose();

    const Ref<Transform>& L2DHolder() const { return l2dHolder; }
    const Ref<Image>& CharacterArt() const { return characterArt; }
    /// Whether the winning cadet's art shows, which the summary and its buttons stand beside.
    void SetArtShown(bool isShown) { artRoom.SetArtShown(besideArt, isShown); }
    const Ref<UIStageRewardPanel>& RewardPanel() const { return rewardPanel; }

protected:
    virtual void Subscribe();
    virtual void Unsubscribe();
    virtual Routine StartVictorySequenceRoutine(bool isSkipProgressionResult);
    virtual void OnAnimationStepFinished(std::string_view key);

    void StartVictorySequence(const UIGenericActRewardSlotModels& rewardSlotModels, bool isSkipProgressionResult);
    void PopulateRewardPanel(const UIGenericActRewardSlotModels& models);
    void ShowNextState() { ShowNextState(NEXT_TRIGGER_KEY); }
    /// Resets every trigger, then sets this one.
    void ShowNextState(std::string_view trigger);
    /// Only past the end: these panels count a state as played above a normalized time of 1, not at it.
    bool IsAnimationFinished(std::string_view state) const;
    bool IsAnimationPlaying(std::string_view state) const;
    void ForceAnimationFinished(std::string_view state);
    void RaiseEventContinueButtonClicked() { EventContinueButtonClicked(); }
    void RaiseEventSummaryPanelShown() { EventSummaryPanelShown(); }

    bool IsSkipState = false;

private:
    void OnSkipButtonClicked() { IsSkipState = true; }

    Ref<Animator> animator;
    Ref<GameButton> skipButton;
    Ref<GameButton> continueButton;
    Ref<GameButton> battleReportButton;
    Ref<Transform> l2dHolder;
    Ref<Image> characterArt;
    std::vector<Ref<Transform>> besideArt;
    ResultArtRoom artRoom;
    Ref<UIStageRewardPanel> rewardPanel;
    RoutineSlot victoryRoutine;
};

/// The blitz score breakdown: base, time left, intensity and total.
class UIBlitzScoreSummary : public Component {
public:
    void Describe(Fields& fields) override;
    void Populate(const UIBlitzScoreSummaryModel& model);

private:
    Ref<Text> baseScoreText;
    Ref<Text> timeLeftText;
    Ref<Text> timeLeftScoreText;
    Ref<SceneObject> intensityLevelComponent;
    Ref<Text> intensityLevelText;
    Ref<Text> intensityLevelScoreText;
    Ref<Text> totalScoreText;
};

class UIBlitzSummaryPanel : public UI3StepSummaryPanel {
public:
    void Describe(Fields& fields) override;
    void StartVictorySequence(const std::optional<UIBlitzScoreSummaryModel>& blitzScoreSummaryModel,
                              const UIGenericActRewardSlotModels& rewardSlotModels, bool isSkipProgressionResult);
    void PopulateScoreSummary(const UIBlitzScoreSummaryModel& model) { scoreSummary->Populate(model); }

private:
    Ref<UIBlitzScoreSummary> scoreSummary;
};

/// The player's arena rank before and after a battle; it plays, then leaves by itself or by its close button.
class UIRankUpdatePopup : public Component {
public:
    static constexpr std::string_view RANK_PANEL_ANIM_ID = "Level_Panel_PopUp";
    static constexpr std::string_view RANK_PANEL_FADE_OUT_ANIM_ID = "Arena_Rank_Update_FadeOut";

    Event<> EventCloseButtonClicked;
    Event<> EventAnimationFinished;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// A missing model leaves the texts as they are.
    void Populate(const std::optional<UIRankUpdatePopupModel>& popupModel);
    void SetRankText(const std::string& previousRank, const std::string& newRank);
    void Show();
    /// Raises `EventAnimationFinished` once for each `Show`.
    void Hide();

private:
    bool IsAnimationFinished(std::string_view state) const;
    void OnCloseButtonClicked() { EventCloseButtonClicked(); }
    Routine LifetimeRoutine();

    Ref<Text> previousRankText;
    Ref<Text> newRankText;
    Ref<GameButton> closeButton;
    Ref<Animator> animator;
    RoutineSlot lifetimeRoutine;
    bool isHidden = true;
};

/// An arena victory: the new rank and the battle time, with the rank-update popup between the panel and the score.
class UIArenaSummaryPanel : public UI3StepSummaryPanel {
public:
    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void StartVictorySequence(const std::optional<UIArenaRankSummaryModel>& arenaRankSummaryModel,
                              const UIGenericActRewardSlotModels& rewardSlotModels, bool isSkipProgressionResult,
                              float gameTime);
    void SetGameplayTimer(float time);

    const Ref<UIRankUpdatePopup>& RankUpdatePopup() const { return rankUpdatePopup; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void OnAnimationStepFinished(std::string_view key) override;

private:
    void PopulateRankSummary(const UIArenaRankSummaryModel& model);
    void PopulateRankPopup(const UIArenaRankSummaryModel& model);
    void OnPopupCloseButtonClicked() { rankUpdatePopup->Hide(); }
    void OnPopupAnimationFinished() { ShowNextState(); }

    Ref<Text> newRankText;
    Ref<UIRankUpdatePopup> rankUpdatePopup;
    Ref<UIGameplayTimer> gameplayTimer;
};

/// The tower's victory: the victory text, then the floor's rewards with the battle time, or the time alone when the
/// floor paid nothing; a skip jumps to the end of the panel's animation.
class UITowerSummaryPanel : public UI3StepSummaryPanel {
public:
    static constexpr std::string_view VICTORY_TEXT_ANIM_ID = "Victory_Show_Step_1";
    static constexpr std::string_view NEXT_NO_REWARD_TRIGGER_KEY = "Next_No_Reward";
    static constexpr std::string_view PANEL_REWARD_ANIM_ID = "Anim_TowerVictory";
    static constexpr std::string_view PANEL_NO_REWARD_ANIM_ID = "Anim_TowerVictoryNoReward";

    void Describe(Fields& fields) override;
    void Init() override;
    void StartVictorySequence(const UIGenericActRewardSlotModels& rewardSlotModels, float gameTime,
                              bool isSkipProgressionResult);

protected:
    Routine StartVictorySequenceRoutine(bool isSkipProgressionResult) override;
    void OnAnimationStepFinished(std::string_view key) override;

private:
    std::string_view PanelAnimation() const { return hasReward ? PANEL_REWARD_ANIM_ID : PANEL_NO_REWARD_ANIM_ID; }

    Ref<UIGameplayTimer> gameplayTimer;
    bool hasReward = false;
};

} // namespace pellinor
