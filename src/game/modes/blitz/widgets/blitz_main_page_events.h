#pragma once

#include "engine/core/event.h"

namespace pellinor {

/// The blitz page's buttons besides the difficulties: the page raises them and its view relays them to the state.
struct BlitzMainPageEvents {
    Event<int> EventIntensityOptionToggleButtonClicked;
    Event<> EventSelectAllIntensityToggleButtonClicked;
    Event<> EventLeaderBoardButtonClicked;
    Event<> EventRewardButtonClicked;
    Event<int> EventSquadSettingButtonClicked;
    Event<> EventEnemyInfoButtonClicked;
    Event<> EventIntensityLevelButtonClicked;
    Event<> EventEnterButtonClicked;
    Event<> EventBackButtonClicked;
    Event<> EventMainMenuButtonClicked;
};

} // namespace pellinor
