#pragma once

#include "game/ui/popups/popup.h"
#include "game/ui/widgets/ui_generic_header_tab_button.h"

namespace pellinor {

/// A season leaderboard popup: its ranking and its rewards under two header tabs, closed by its button or a press
/// outside it. The two panels are the subclass's; pressing a tab shows it and then raises the tab's event.
class BaseUILeaderboardPopup : public Popup {
public:
    Event<> EventRankingTabButtonClicked;
    Event<> EventRewardTabButtonClicked;
    Event<> EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();

protected:
    void PopulateTabButtons(const UIGenericHeaderTabButtonModel& rankingModel,
                            const UIGenericHeaderTabButtonModel& rewardModel);
    void ShowRewardTab(bool isReward);
    void SetRewardTabNotification(bool isShown) { rewardTabButton->SetNotification(isShown); }
    virtual void ShowPanels(bool isReward) = 0;

private:
    Ref<UIGenericHeaderTabButton> rankingTabButton, rewardTabButton;
    Ref<GameButton> closeButton, outerAreaButton;
};

} // namespace pellinor
