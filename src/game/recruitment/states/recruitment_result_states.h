/*
 * Three states for the result of a roll: a preview scene with its music and report, a one-by-one
 * reveal of the drawn characters, and a closing summary. Each names itself through Type() and
 * overrides both the enter and the exit step, so what a visit to the state sets up has a matching
 * place to be taken down. The summary state has a second role as the parent of the information
 * popup. It owns the popup's state controller and answers the popup's tabs through
 * IRecruitmentTabsParent.
 */
#pragma once

#include "game/foundation/navigation/save_navigation_data.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/states/recruitment_menu_state.h"
#include "game/recruitment/states/recruitment_tabs_states.h"

namespace pellinor {

class GameDataSoundManager;

/// The recruitment scene with its music; it also reports the roll.
class RecruitmentResultPreviewState : public BaseRecruitmentState {
public:
    static constexpr float DELAY_FOR_LOADING_SCREEN = 0.2f;

    // Two of the values differ just in whether the reward is limited. A rarity alone can't tell
    // them apart, which is why Classify takes the flag beside it.
    enum class AnalyticRewardType { None, R, SR, LimitedSSR, NonLimitedSSR };

    using BaseRecruitmentState::BaseRecruitmentState;

    int Type() const override { return RecruitmentStateTypeEnum::ResultPreview->TypeIndex; }
    void Initialize() override;

    /// How a draw's rarity counts in the roll's report; `None` for a rarity the report does not know.
    static AnalyticRewardType Classify(CharacterRarityEnum rarity, bool isLimitedReward);

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Routine ResultRoutine();
    Routine AnimationRoutine();
    void OnResultPagesLoaded(const RewardDataContainer& result);
    void OnDisplayPreviewEnded();
    void OnIntroEnded();
    void OnStampTriggered();
    void SendRollAnalytics(const RewardDataContainer& result) const;
    void PlayMusic(const std::string& soundId) const;
    void PlayEffect(const std::string& soundId) const;

    Ref<GameDataSoundManager> sounds;
    // The two routines have a slot each, so the animation and the result can be in progress
    // together and be dealt with separately on exit.
    RoutineSlot animationRoutine;
    RoutineSlot resultRoutine;
    bool isPreviewEnded = false;
    bool isSoundLoaded = false;
    bool isAnimationPreloadStarted = false;
    Subscriptions subscriptions;
};

/// Reveals the drawn cadets one by one.
class RecruitmentResultCharacterState : public BaseRecruitmentState {
public:
    using BaseRecruitmentState::BaseRecruitmentState;

    int Type() const override { return RecruitmentStateTypeEnum::ResultCharacter->TypeIndex; }
    void Initialize() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    // The result comes in by value, so the routine works on its own copy. With a reference, the
    // caller's container would have to outlive the routine's last step.
    Routine PreloadRoutine(RewardDataContainer result);
    void OnDisplayPreviewCharacter();
    void OnDisplayCharacterEnded();

    RoutineSlot preloadRoutine;
    bool isSoundLoaded = false;
    bool isAnimationPreloadStarted = false;
    Subscriptions subscriptions;
};

/// The end of a roll: the summary of a multi-draw and the buttons to roll again, finish, or for a provisional draw
/// reroll or keep it.
class RecruitmentResultSummaryState : public BaseRecruitmentState,
                                      public IBacktrackNavigator,
                                      public IRecruitmentTabsParent {
public:
    static constexpr std::string_view REROLL_CONFIRMATION_PREFIX_KEY = "RerollAsk_";

    using BaseRecruitmentState::BaseRecruitmentState;

    int Type() const override { return RecruitmentStateTypeEnum::ResultSummary->TypeIndex; }
    void Initialize() override;
    std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& targetStateName) override;
    bool ShouldShowRerollConfirmation() const;
    // Refers to the state's own member, so a caller that keeps the reference sees later changes to
    // it and must not outlive the state.
    const RewardDataContainer& RecruitmentResult() const { return recruitmentResult; }
    const Owned<RecruitmentTabsStateController>& TabsStateController() const { return tabsStateController; }

    // The information popup opened by the details button of a provisional draw.
    std::string GetCampaignId() const override;
    // The popup copes with null: its controller builds the view from an empty campaign, the chance
    // tab stays unfilled and the history tab logs an error instead of searching.
    const LootBoxDataByCampaign* GetLootBoxDataByCampaign() const override;
    // The chance tab calls this pair around a cadet preview: hide once the preview is up, show
    // again when it closes or the tab is left.
    void ShowVisualizer() override;
    void HideVisualizer() override;
    void CloseRecruitmentTabs() override;
    // Null makes the chance tab log an error and keep the popup up, with no preview.
    Ref<CadetMenuHandler> GetCadetMenuHandler() const override;
    /// The summary has no header bar of its own to give back.
    void EnableHeaderBar() override {}
    void DisableHeaderBar() override {}

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Routine PreloadRoutine();
    void RecruitAgain();
    void Finish();
    void Leave();
    std::string RerollPreferenceKey() const;

    void OnRecruitButtonClick() { RecruitAgain(); }
    void OnOKButtonClick() { Finish(); }
    void OnRerollButtonClick();
    void OnContinueButtonClick();
    void OnDetailsButtonClick();
    void OnCurrencyPopupConfirm();
    void OnConfirmPopupConfirm();
    void OnConfirmPopupDismissed() { isDoNotShowRerollConfirmation.reset(); }
    void OnCheckBoxValueChanged(bool isChecked) { isDoNotShowRerollConfirmation = isChecked; }
    void OnClaimPendingFinished(bool isSuccess, const RewardDataContainer& result);
    // The event's argument is ignored. The tutorial's button ends in the same Finish() as the
    // ordinary OK button, so a change there affects both.
    void OnTutorialOKButtonClicked(const std::any&) { Finish(); }

    RewardDataContainer recruitmentResult;
    RoutineSlot preloadRoutine;
    Owned<RecruitmentTabsStateController> tabsStateController;
    std::optional<LootBoxDataByCampaign> tabsCampaign;
    // Has three values: empty while the check box is untouched, then the box's latest value.
    // Dismissing the popup empties it, so ticking the box and backing out leaves no choice here
    // for a later confirmation to pick up.
    std::optional<bool> isDoNotShowRerollConfirmation;
    bool isSoundLoaded = false;
    bool isAnimationPreloadStarted = false;
    Subscriptions subscriptions;
};

} // namespace pellinor
