/*
 * Runs the victory page as a chain of coroutines and fills its list of rewards with pooled slots.
 * The main routine waits for the victory text, then runs the player section and the objective
 * section in turn, moving the animator on between them. The sections share a skip flag, which cuts
 * their waits short and is cleared at each move to the next state. A separate routine watches for
 * the objective animation to finish and reports that the page is complete. Init must come before
 * the sequence starts, and Dispose stops every routine.
 */
#include "game/combat/results/widgets/ui_stage_summary_panel.h"

#include "engine/animation/animator.h"
#include "game/combat/presentation/widgets/ui_main_combat_controls.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

void UIStageRewardPanel::Describe(Fields& fields) {
    fields("slotContainer", slotContainer);
    fields("rewardSlotTemplate", rewardSlotTemplate);
}

void UIStageRewardPanel::SetRewardSlots(const UIGenericActRewardSlotModels& rewardSlotModels) {
    // Earlier slots go back to the pool first, so setting the rewards again replaces the list
    // instead of adding to it.
    ClearRewardSlot();
    for (const UIGenericActRewardSlotModel& model : rewardSlotModels) {
        const Ref<UIGenericActRewardSlot> slot = CreateRewardSlot();
        rewardSlots.push_back(slot);
        slot->SetData(model);
    }
}

Ref<UIGenericActRewardSlot> UIStageRewardPanel::CreateRewardSlot() {
    const Ref<UIGenericActRewardSlot> slot = rewardSlotTemplate->Rent(slotContainer.Get());
    Transform& transform = *slot->GetTransform();
    // A pooled slot may still carry the transform of its last use, so scale, position and rotation
    // are reset under the new parent.
    transform.SetLocalScale(VECTOR_ONE);
    transform.SetLocalPosition(VECTOR_ZERO);
    transform.SetLocalRotation(QUATERNION_IDENTITY);
    slot->Initialize();
    return slot;
}

void UIStageRewardPanel::ClearRewardSlot() {
    // The list is moved to a local first, so code that runs during Dispose or Return finds
    // rewardSlots already empty and can't release a slot twice.
    const std::vector<Ref<UIGenericActRewardSlot>> slots = std::move(rewardSlots);
    rewardSlots.clear();
    for (const Ref<UIGenericActRewardSlot>& slot : slots) {
        if (!slot)
            continue;
        // Dispose comes before Return because after Return the slot belongs to the pool and may be
        // rented again.
        slot->Dispose();
        slot->Return();
    }
}

void UIStageSummaryPanel::Describe(Fields& fields) {
    fields("continueButton", continueButton);
    fields("nextStageButton", nextStageButton);
    fields("battleReportButton", battleReportButton);
    fields("squadSummary", squadSummary);
    fields("teamLevel", teamLevel);
    fields("gameplayTimer", gameplayTimer);
    fields("animator", animator);
    fields("skipButton", skipButton);
    fields("l2dHolder", l2dHolder);
    fields("characterArt", characterArt);
    fields("besideArt", besideArt);
    fields("stageRewardPanel", stageRewardPanel);
    fields("noRewardText", noRewardText);
    fields("summaryColumn", summaryColumn);
}

void UIStageSummaryPanel::Init() {
    squadSummary->Init();
    // Handlers are registered under this panel as owner, which is the key Dispose uses to remove
    // them.
    continueButton->ButtonClicked.Relay(this, EventContinueButtonClicked);
    battleReportButton->ButtonClicked.Relay(this, EventBattleReportButtonClicked);
    skipButton->ButtonClicked.Add(this, &UIStageSummaryPanel::OnSkipButtonClicked);
    nextStageButton->EventButtonClicked.Relay(this, EventNextStageButtonClicked);
}

void UIStageSummaryPanel::Dispose() {
    if (continueButton)
        continueButton->ButtonClicked.Remove(this);
    if (battleReportButton)
        battleReportButton->ButtonClicked.Remove(this);
    if (skipButton)
        skipButton->ButtonClicked.Remove(this);
    if (nextStageButton)
        nextStageButton->EventButtonClicked.Remove(this);
    isSkipState = false;
    isLevelUpPopupClosed = false;
    if (squadSummary)
        squadSummary->Dispose();
    // The routines' waits read this panel's members, so none may keep running after disposal.
    for (RoutineSlot* routine :
         {&victoryRoutine, &playerSummaryRoutine, &objectiveSummaryRoutine, &xpBarRoutine, &completionRoutine})
        routine->Stop();
}

void UIStageSummaryPanel::StartVictorySequence(const std::optional<UIPlayerSummaryModel>& playerSummaryModel,
                                               const std::optional<UISquadSummaryModel>& squadSummaryModel,
                                               bool isSkipProgressionResult, float gameTime) {
    // The page starts with the values from before the battle; the player section later counts up
    // from them.
    SetUITeamLevel(playerSummaryModel);
    SetGameplayTimer(gameTime);
    // When progression is skipped the squad is left untouched, since the sequence ends before that
    // section. Otherwise a missing model becomes an empty one, which clears every slot.
    if (!isSkipProgressionResult)
        squadSummary->SetSquadSummary(squadSummaryModel.value_or(UISquadSummaryModel{}));
    victoryRoutine.Restart(StartVictorySequenceRoutine(playerSummaryModel, isSkipProgressionResult));
}

void UIStageSummaryPanel::SetNextStageButtonStatus(bool isActive, bool isInteractable) {
    nextStageButton->SetActive(isActive);
    nextStageButton->SetInteractable(isInteractable, false);
}

void UIStageSummaryPanel::SetUITeamLevel(const std::optional<UIPlayerSummaryModel>& model) {
    if (!model)
        return;
    teamLevel->SetCurrentXPText(model->PreGameLevelXP, model->PreGameLevelMaxXP);
    teamLevel->SetGainedXPText(model->GainedXP);
    teamLevel->SetCurrentLevelText(model->PreGameLevel);
    teamLevel->SetLevelUpText(false);
}

void UIStageSummaryPanel::SetGameplayTimer(float time) {
    gameplayTimer->SetTimerText(time);
}

void UIStageSummaryPanel::ShowNextState() {
    // Clearing the flag here, before the next section starts, keeps one skip from running on into
    // the following section.
    isSkipState = false;
    // A trigger left over from an earlier state could otherwise fire along with the new one.
    AnimatorExtension::ResetAllTriggers(animator.Get());
    animator->SetTrigger(NEXT_TRIGGER_KEY);
}

// The state must be the current one as well as played through, so a different state at its end
// doesn't count. Without an animator the answer is true, so waits on it can't hang.
bool UIStageSummaryPanel::IsAnimationFinished(std::string_view state) const {
    if (!animator)
        return true;
    const AnimatorStateInfo current = animator->CurrentState(ANIMATION_LAYER);
    return current.IsName(state) && current.normalizedTime >= FINISHED_NORMALIZED_TIME;
}

void UIStageSummaryPanel::ForceAnimationFinished(std::string_view state) {
    animator->Play(state, 1);
}

// The model is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the first wait.
Routine UIStageSummaryPanel::StartVictorySequenceRoutine(std::optional<UIPlayerSummaryModel> playerSummaryModel,
                                                         bool isSkipProgressionResult) {
    completionRoutine.Restart(RaiseEventShowResultCompletedRoutine());
    // This wait ignores the skip flag, so the victory text always plays to its end.
    co_await WaitUntil([this] { return IsAnimationFinished(VICTORY_TEXT_ANIM_ID); });
    if (isSkipProgressionResult) {
        // Raises the same event as the continue button, so listeners move on as if the player had
        // pressed it.
        EventContinueButtonClicked();
        co_return;
    }
    ShowNextState();
    playerSummaryRoutine.Restart(StartPlayerSummarySequenceRoutine(playerSummaryModel));
    co_await WaitUntil([this] { return !playerSummaryRoutine.IsRunning(); });
    ShowNextState();
    objectiveSummaryRoutine.Restart(StartObjectiveSummarySequenceRoutine());
    co_await WaitUntil([this] { return !objectiveSummaryRoutine.IsRunning(); });
    ShowNextState();
}

// A skip during the bar shows where the count would have ended: the final bar, level, experience and marker.
Routine UIStageSummaryPanel::StartPlayerSummarySequenceRoutine(std::optional<UIPlayerSummaryModel> model) {
    isXpBarFinished = false;
    if (model)
        teamLevel->SetXPBar(UITeamLevel::Ratio(model->PreGameLevelXP, model->PreGameLevelMaxXP));
    // A skip here leaves the flag set, so the wait for the bar below ends at once too: one skip
    // covers the whole player section.
    co_await WaitUntil([this] { return IsAnimationFinished(PLAYER_SUMMARY_ANIM_ID) || isSkipState; });
    EventPlayerSummarySequenceStarted();
    if (!IsAnimationFinished(PLAYER_SUMMARY_ANIM_ID))
        ForceAnimationFinished(PLAYER_SUMMARY_ANIM_ID);
    squadSummary->PlayShowAnimation();
    if (!model)
        co_return;
    xpBarRoutine.Restart(
        teamLevel->StartXPBarAnimationRoutine(*model, Bind(this, &UIStageSummaryPanel::OnXpBarFinished)));
    co_await WaitUntil([this] { return isXpBarFinished || isSkipState; });
    // The bar is stopped before ShowFinal, or its next step could overwrite the final values.
    xpBarRoutine.Stop();
    if (!isXpBarFinished)
        teamLevel->ShowFinal(*model);
    if (!model->IsLevelUp)
        co_return;
    // Cleared before the event is raised, so a listener that closes the popup straight away isn't
    // missed by the wait below.
    isLevelUpPopupClosed = false;
    EventLeveledUp();
    // A skip doesn't end this wait; only closing the popup does.
    co_await WaitUntil([this] { return isLevelUpPopupClosed; });
}

Routine UIStageSummaryPanel::StartObjectiveSummarySequenceRoutine() {
    EventObjectiveSummarySequenceStarted();
    co_await WaitUntil([this] { return IsAnimationFinished(OBJECTIVE_SUMMARY_ANIM_ID) || isSkipState; });
    if (!IsAnimationFinished(OBJECTIVE_SUMMARY_ANIM_ID)) {
        ForceAnimationFinished(OBJECTIVE_SUMMARY_ANIM_ID);
        // The skip is used up by finishing the animation, so the pause below still runs and takes
        // a second skip to cut short.
        isSkipState = false;
    }
    float elapsed = 0;
    while (!isSkipState) {
        co_await NextFrame();
        // Adds up frame times until OBJECTIVE_SUMMARY_DELAY is reached, checking the skip flag
        // before each frame.
        elapsed += Clock::DeltaTime();
        if (elapsed >= OBJECTIVE_SUMMARY_DELAY)
            break;
    }
}

// Runs beside the main sequence and doesn't wait for the closing pause, so its event can arrive
// while that pause is still running.
Routine UIStageSummaryPanel::RaiseEventShowResultCompletedRoutine() {
    co_await WaitUntil([this] { return IsAnimationFinished(OBJECTIVE_SUMMARY_ANIM_ID); });
    EventShowResultPanelCompleted();
}

REGISTER_COMPONENT(UIStageRewardPanel);
REGISTER_COMPONENT(UIStageSummaryPanel);

} // namespace pellinor
