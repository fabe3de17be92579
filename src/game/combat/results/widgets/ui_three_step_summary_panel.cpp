#include "game/combat/results/widgets/ui_three_step_summary_panel.h"

#include "engine/animation/animator.h"
#include "game/combat/presentation/widgets/ui_main_combat_controls.h"
#include "game/combat/results/widgets/ui_stage_summary_panel.h"
#include "game/foundation/animation/animator_helpers.h"

namespace pellinor {

void UI3StepSummaryPanel::Describe(Fields& fields) {
    fields("animator", animator);
    fields("skipButton", skipButton);
    fields("continueButton", continueButton);
    fields("battleReportButton", battleReportButton);
    fields("l2dHolder", l2dHolder);
    fields("characterArt", characterArt);
    fields("besideArt", besideArt);
    fields("rewardPanel", rewardPanel);
}

void UI3StepSummaryPanel::Init() {
    Subscribe();
}

void UI3StepSummaryPanel::Dispose() {
    Unsubscribe();
    IsSkipState = false;
    if (rewardPanel)
        rewardPanel->ClearRewardSlot();
    victoryRoutine.Stop();
}

void UI3StepSummaryPanel::Subscribe() {
    continueButton->ButtonClicked.Relay(this, EventContinueButtonClicked);
    battleReportButton->ButtonClicked.Relay(this, EventBattleReportButtonClicked);
    skipButton->ButtonClicked.Add(this, &UI3StepSummaryPanel::OnSkipButtonClicked);
}

void UI3StepSummaryPanel::Unsubscribe() {
    for (const Ref<GameButton>& button : {continueButton, battleReportButton, skipButton})
        if (button)
            button->ButtonClicked.Remove(this);
}

void UI3StepSummaryPanel::StartVictorySequence(const UIGenericActRewardSlotModels& rewardSlotModels,
                                               bool isSkipProgressionResult) {
    if (!isSkipProgressionResult)
        PopulateRewardPanel(rewardSlotModels);
    victoryRoutine.Restart(StartVictorySequenceRoutine(isSkipProgressionResult));
}

void UI3StepSummaryPanel::PopulateRewardPanel(const UIGenericActRewardSlotModels& models) {
    if (!rewardPanel)
        return;
    if (models.empty())
        return rewardPanel->Hide();
    rewardPanel->SetRewardSlots(models);
    rewardPanel->Show();
}

void UI3StepSummaryPanel::ShowNextState(std::string_view trigger) {
    IsSkipState = false;
    AnimatorExtension::ResetAllTriggers(animator.Get());
    animator->SetTrigger(trigger);
}

bool UI3StepSummaryPanel::IsAnimationFinished(std::string_view state) const {
    if (!animator)
        return true;
    const AnimatorStateInfo current = animator->CurrentState(ANIMATION_LAYER);
    return current.IsName(state) && current.normalizedTime > FINISHED_NORMALIZED_TIME;
}

bool UI3StepSummaryPanel::IsAnimationPlaying(std::string_view state) const {
    return !animator || animator->CurrentState(ANIMATION_LAYER).IsName(state);
}

void UI3StepSummaryPanel::ForceAnimationFinished(std::string_view state) {
    animator->Play(state, 1);
}

Routine UI3StepSummaryPanel::StartVictorySequenceRoutine(bool isSkipProgressionResult) {
    co_await WaitUntil([this] { return IsAnimationFinished(VICTORY_TEXT_ANIM_ID); });
    IsSkipState = false;
    if (isSkipProgressionResult) {
        RaiseEventContinueButtonClicked();
        co_return;
    }
    OnAnimationStepFinished(VICTORY_TEXT_ANIM_ID);
    co_await WaitUntil([this] {
        return IsSkipState || IsAnimationFinished(PANEL_ANIM_ID) || IsAnimationPlaying(SCORE_SUMMARY_ANIM_ID);
    });
    if (IsSkipState)
        ForceAnimationFinished(PANEL_ANIM_ID);
    RaiseEventSummaryPanelShown();
    OnAnimationStepFinished(PANEL_ANIM_ID);
    co_await WaitUntil([this] { return IsAnimationFinished(SCORE_SUMMARY_ANIM_ID) || IsSkipState; });
    if (!IsAnimationFinished(SCORE_SUMMARY_ANIM_ID))
        ForceAnimationFinished(SCORE_SUMMARY_ANIM_ID);
    OnAnimationStepFinished(SCORE_SUMMARY_ANIM_ID);
}

void UI3StepSummaryPanel::OnAnimationStepFinished(std::string_view) {
    ShowNextState();
}

void UIBlitzScoreSummary::Describe(Fields& fields) {
    fields("baseScoreText", baseScoreText);
    fields("timeLeftText", timeLeftText);
    fields("timeLeftScoreText", timeLeftScoreText);
    fields("intensityLevelComponent", intensityLevelComponent);
    fields("intensityLevelText", intensityLevelText);
    fields("intensityLevelScoreText", intensityLevelScoreText);
    fields("totalScoreText", totalScoreText);
}

void UIBlitzScoreSummary::Populate(const UIBlitzScoreSummaryModel& model) {
    baseScoreText->SetText(model.BaseScoreText);
    timeLeftText->SetText(model.FormattedTimeLeftText);
    timeLeftScoreText->SetText(model.TimeLeftScoreText);
    intensityLevelComponent->SetActive(model.IsIntensityLevel);
    if (model.IsIntensityLevel) {
        intensityLevelText->SetText(model.FormattedIntensityLevelText);
        intensityLevelScoreText->SetText(model.IntensityLevelScoreText);
    }
    totalScoreText->SetText(model.TotalScoreText);
}

void UIBlitzSummaryPanel::Describe(Fields& fields) {
    UI3StepSummaryPanel::Describe(fields);
    fields("scoreSummary", scoreSummary);
}

void UIBlitzSummaryPanel::StartVictorySequence(const std::optional<UIBlitzScoreSummaryModel>& model,
                                               const UIGenericActRewardSlotModels& rewardSlotModels,
                                               bool isSkipProgressionResult) {
    if (!isSkipProgressionResult && model)
        scoreSummary->Populate(*model);
    UI3StepSummaryPanel::StartVictorySequence(rewardSlotModels, isSkipProgressionResult);
}

void UIRankUpdatePopup::Describe(Fields& fields) {
    fields("previousRankText", previousRankText);
    fields("newRankText", newRankText);
    fields("closeButton", closeButton);
    fields("animator", animator);
}

void UIRankUpdatePopup::Init() {
    closeButton->ButtonClicked.Add(this, &UIRankUpdatePopup::OnCloseButtonClicked);
}

void UIRankUpdatePopup::Dispose() {
    if (closeButton)
        closeButton->ButtonClicked.Remove(this);
    lifetimeRoutine.Stop();
}

void UIRankUpdatePopup::Populate(const std::optional<UIRankUpdatePopupModel>& model) {
    if (model)
        SetRankText(model->PreviousRank, model->NewRank);
}

void UIRankUpdatePopup::SetRankText(const std::string& previousRank, const std::string& newRank) {
    previousRankText->SetText(previousRank);
    newRankText->SetText(newRank);
}

void UIRankUpdatePopup::Show() {
    isHidden = false;
    SetActive(true);
    lifetimeRoutine.Restart(LifetimeRoutine());
}

void UIRankUpdatePopup::Hide() {
    if (isHidden)
        return;
    lifetimeRoutine.Stop();
    isHidden = true;
    SetActive(false);
    EventAnimationFinished();
}

bool UIRankUpdatePopup::IsAnimationFinished(std::string_view state) const {
    if (!animator)
        return true;
    const AnimatorStateInfo current = animator->CurrentState();
    return current.IsName(state) && current.normalizedTime >= 1;
}

Routine UIRankUpdatePopup::LifetimeRoutine() {
    co_await WaitUntil([this] { return IsAnimationFinished(RANK_PANEL_ANIM_ID); });
    animator->SetTrigger("Hide");
    co_await WaitUntil([this] { return IsAnimationFinished(RANK_PANEL_FADE_OUT_ANIM_ID); });
    Hide();
}

void UIArenaSummaryPanel::Describe(Fields& fields) {
    UI3StepSummaryPanel::Describe(fields);
    fields("newRankText", newRankText);
    fields("rankUpdatePopup", rankUpdatePopup);
    fields("gameplayTimer", gameplayTimer);
}

void UIArenaSummaryPanel::Init() {
    Subscribe();
    rankUpdatePopup->Init();
}

void UIArenaSummaryPanel::Dispose() {
    if (rankUpdatePopup)
        rankUpdatePopup->Dispose();
    UI3StepSummaryPanel::Dispose();
}

void UIArenaSummaryPanel::Subscribe() {
    UI3StepSummaryPanel::Subscribe();
    rankUpdatePopup->EventCloseButtonClicked.Add(this, &UIArenaSummaryPanel::OnPopupCloseButtonClicked);
    rankUpdatePopup->EventAnimationFinished.Add(this, &UIArenaSummaryPanel::OnPopupAnimationFinished);
}

void UIArenaSummaryPanel::Unsubscribe() {
    UI3StepSummaryPanel::Unsubscribe();
    if (!rankUpdatePopup)
        return;
    rankUpdatePopup->EventCloseButtonClicked.Remove(this);
    rankUpdatePopup->EventAnimationFinished.Remove(this);
}

void UIArenaSummaryPanel::StartVictorySequence(const std::optional<UIArenaRankSummaryModel>& model,
                                               const UIGenericActRewardSlotModels& rewardSlotModels,
                                               bool isSkipProgressionResult, float gameTime) {
    SetGameplayTimer(gameTime);
    if (!isSkipProgressionResult && model) {
        PopulateRankSummary(*model);
        PopulateRankPopup(*model);
    }
    UI3StepSummaryPanel::StartVictorySequence(rewardSlotModels, isSkipProgressionResult);
}

void UIArenaSummaryPanel::PopulateRankSummary(const UIArenaRankSummaryModel& model) {
    newRankText->SetText(model.NewRank);
}

void UIArenaSummaryPanel::PopulateRankPopup(const UIArenaRankSummaryModel& model) {
    rankUpdatePopup->Populate(UIRankUpdatePopupModel{.PreviousRank = model.PreviousRank, .NewRank = model.NewRank});
}

void UIArenaSummaryPanel::SetGameplayTimer(float time) {
    gameplayTimer->SetTimerText(time);
}

// The popup takes the place of the move from the panel to the score; its end sets "Next" from wherever it stands.
void UIArenaSummaryPanel::OnAnimationStepFinished(std::string_view key) {
    if (key == VICTORY_TEXT_ANIM_ID)
        ShowNextState();
    else if (key == PANEL_ANIM_ID)
        rankUpdatePopup->Show();
}

REGISTER_COMPONENT(UIBlitzScoreSummary);
REGISTER_COMPONENT(UIBlitzSummaryPanel);
REGISTER_COMPONENT(UIRankUpdatePopup);
REGISTER_COMPONENT(UIArenaSummaryPanel);

void UITowerSummaryPanel::Describe(Fields& fields) {
    UI3StepSummaryPanel::Describe(fields);
    fields("gameplayTimer", gameplayTimer);
}

void UITowerSummaryPanel::Init() {
    Subscribe();
}

void UITowerSummaryPanel::StartVictorySequence(const UIGenericActRewardSlotModels& rewardSlotModels, float gameTime,
                                               bool isSkipProgressionResult) {
    hasReward = !rewardSlotModels.empty();
    gameplayTimer->SetTimerText(gameTime);
    UI3StepSummaryPanel::StartVictorySequence(rewardSlotModels, isSkipProgressionResult);
}

Routine UITowerSummaryPanel::StartVictorySequenceRoutine(bool isSkipProgressionResult) {
    co_await WaitUntil([this] { return IsAnimationFinished(VICTORY_TEXT_ANIM_ID); });
    IsSkipState = false;
    if (isSkipProgressionResult) {
        RaiseEventContinueButtonClicked();
        co_return;
    }
    OnAnimationStepFinished(VICTORY_TEXT_ANIM_ID);
    co_await WaitUntil([this] { return IsSkipState || IsAnimationFinished(PanelAnimation()); });
    if (!IsAnimationFinished(PanelAnimation()))
        ForceAnimationFinished(PanelAnimation());
    RaiseEventSummaryPanelShown();
    OnAnimationStepFinished(PanelAnimation());
}

void UITowerSummaryPanel::OnAnimationStepFinished(std::string_view) {
    ShowNextState(hasReward ? NEXT_TRIGGER_KEY : NEXT_NO_REWARD_TRIGGER_KEY);
}

REGISTER_COMPONENT(UITowerSummaryPanel);

} // namespace pellinor
