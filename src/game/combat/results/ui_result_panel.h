#pragma once

#include "game/ui/ui_kit.h"
#include "game/ui/widgets/reward_item.h"

namespace pellinor {

/// What the stage summary shows: how the battle ended, where, the stars won and the rewards.
struct UIStageSummaryModel {
    bool IsVictory = false;
    std::string StageNameText;
    int EarnedStars = 0;
    int MaxStars = 0;
    UIRewardItemModels Rewards;
    bool IsRetryAvailable = false;
    bool IsNextStageAvailable = false;
};

/// The result page: victory or defeat over the stage's name, its stars, the rewards, and the way on.
class UIResultPanel : public BaseUIPageWithAnimation {
public:
    static constexpr int MAX_STARS = 3;
    static constexpr std::string_view NO_REWARD_TEXT = "gameplay/result/no-reward";

    Event<> EventContinueButtonClicked;
    Event<> EventRetryButtonClicked;
    Event<> EventNextStageButtonClicked;
    Event<> EventShowResultPanelCompleted;

    void Describe(Fields& fields) override;
    void Init();
    void ShowStageSummary(const UIStageSummaryModel& model);
    void Dispose();

    int ShownStars() const { return shownStars; }

private:
    Ref<SceneObject> victoryTitle;
    Ref<SceneObject> defeatTitle;
    Ref<Text> stageNameText;
    Ref<SceneObject> victoryGlow;
    Ref<SceneObject> defeatGlow;
    Ref<SceneObject> starRow;
    std::array<Ref<SceneObject>, MAX_STARS> stars;
    std::array<Ref<SceneObject>, MAX_STARS> starSlots;
    Ref<Text> noRewardText;
    Ref<GameButton> continueButton;
    Ref<GameButton> retryButton;
    Ref<GameButton> nextStageButton;
    RowList<UIRewardItem> rewards;
    int shownStars = 0;
};

} // namespace pellinor
