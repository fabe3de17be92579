/*
 * Wires the popup's four buttons and keeps its two tabs in step with the panels behind them. A tab
 * press goes through ShowRewardTab, which sets both tab states and has the subclass switch panels.
 * Init and Dispose are a pair: handlers are added under this as their owner and removed by the
 * same key.
 */
#include "game/social/widgets/base_ui_leaderboard_popup.h"

namespace pellinor {

void BaseUILeaderboardPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("rankingTabButton", rankingTabButton);
    fields("rewardTabButton", rewardTabButton);
    fields("closeButton", closeButton);
    fields("outerAreaButton", outerAreaButton);
}

void BaseUILeaderboardPopup::Init() {
    rankingTabButton->Init();
    rewardTabButton->Init();
    closeButton->ButtonClicked.Add(this, [this] { EventCloseButtonClicked(); });
    outerAreaButton->ButtonClicked.Add(this, [this] { EventCloseButtonClicked(); });
    rankingTabButton->EventHeaderTabButtonClicked.Add(this, [this](const std::string&) {
        // The panels switch before the event is raised, so a listener finds the ranking already
        // selected.
        ShowRewardTab(false);
        EventRankingTabButtonClicked();
    });
    rewardTabButton->EventHeaderTabButtonClicked.Add(this, [this](const std::string&) {
        ShowRewardTab(true);
        EventRewardTabButtonClicked();
    });
}

void BaseUILeaderboardPopup::Dispose() {
    for (const Ref<GameButton>& button : {closeButton, outerAreaButton})
        if (button)
            button->ButtonClicked.Remove(this);
    for (const Ref<UIGenericHeaderTabButton>& tab : {rankingTabButton, rewardTabButton})
        if (tab) {
            tab->EventHeaderTabButtonClicked.Remove(this);
            tab->Dispose();
        }
}

void BaseUILeaderboardPopup::PopulateTabButtons(const UIGenericHeaderTabButtonModel& rankingModel,
                                                const UIGenericHeaderTabButtonModel& rewardModel) {
    rankingTabButton->Populate(rankingModel);
    rewardTabButton->Populate(rewardModel);
}

// A direct call selects a tab without raising the tab's event here; true turns the reward tab on
// and the ranking tab off.
void BaseUILeaderboardPopup::ShowRewardTab(bool isReward) {
    rankingTabButton->SetStatus(!isReward);
    rewardTabButton->SetStatus(isReward);
    ShowPanels(isReward);
}

} // namespace pellinor
