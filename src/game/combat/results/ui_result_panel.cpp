#include "game/combat/results/ui_result_panel.h"

#include <algorithm>

namespace pellinor {

void UIResultPanel::Describe(Fields& fields) {
    BaseUIPageWithAnimation::Describe(fields);
    fields("victoryTitle", victoryTitle);
    fields("defeatTitle", defeatTitle);
    fields("stageNameText", stageNameText);
    fields("victoryGlow", victoryGlow);
    fields("defeatGlow", defeatGlow);
    fields("starRow", starRow);
    fields("star1", stars[0]);
    fields("star2", stars[1]);
    fields("star3", stars[2]);
    fields("starSlot1", starSlots[0]);
    fields("starSlot2", starSlots[1]);
    fields("starSlot3", starSlots[2]);
    fields("noRewardText", noRewardText);
    fields("continueButton", continueButton);
    fields("retryButton", retryButton);
    fields("nextStageButton", nextStageButton);
    rewards.Describe(fields, "rewardTemplate", "rewardContainer");
}

void UIResultPanel::Init() {
    continueButton->ButtonClicked.Relay(this, EventContinueButtonClicked);
    retryButton->ButtonClicked.Relay(this, EventRetryButtonClicked);
    nextStageButton->ButtonClicked.Relay(this, EventNextStageButtonClicked);
    rewards.OnCreated(Bind(this, [](UIRewardItem& item) { item.Initialize(); }));
}

void UIResultPanel::ShowStageSummary(const UIStageSummaryModel& model) {
    victoryTitle->SetActive(model.IsVictory);
    defeatTitle->SetActive(!model.IsVictory);
    victoryGlow->SetActive(model.IsVictory);
    defeatGlow->SetActive(!model.IsVictory);
    stageNameText->SetText(model.StageNameText);
    const int maxStars = std::clamp(model.MaxStars, 0, MAX_STARS);
    shownStars = std::clamp(model.EarnedStars, 0, maxStars);
    starRow->SetActive(maxStars > 0);
    for (int index = 0; index < MAX_STARS; ++index) {
        stars[index]->SetActive(index < shownStars);
        starSlots[index]->SetActive(index < maxStars);
    }
    rewards.Populate(model.Rewards,
                     [](UIRewardItem& item, const std::optional<UIRewardItemModel>& reward) { item.SetData(reward); });
    noRewardText->SetActive(model.Rewards.empty());
    if (model.Rewards.empty())
        LocalizationHelper::SetLocalizedText(noRewardText, NO_REWARD_TEXT);
    retryButton->SetActive(model.IsRetryAvailable);
    nextStageButton->SetActive(model.IsVictory && model.IsNextStageAvailable);
    Show();
    EventShowResultPanelCompleted();
}

void UIResultPanel::Dispose() {
    rewards.Resize(0);
}

REGISTER_COMPONENT(UIResultPanel);

} // namespace pellinor
