#pragma once

#include "engine/core/date_time.h"
#include "game/data/game_data_types.h"

namespace pellinor {

/// What the hub shows of the stories.
struct OperationStoryInfoModel {
    bool IsMainStoryShowNewTag = false;
    bool IsSideStoryShowNewTag = false;
    Shared<StoryModeChapterData> DisplayMainStoryChapterData;
};

/// A card's lock, with the condition to show while it is locked.
struct BaseOperationGameplayInfoModel {
    bool IsLocked = false;
    Shared<GameConditionData> DisplayUnlockConditionData;
};

/// A card that shows what the player holds of its ticket.
struct BaseOperationDrillInfoModel : BaseOperationGameplayInfoModel {
    std::string RemainingCurrencyAtlasName;
    std::string RemainingCurrencySpriteName;
    int RemainingCurrencyAmount = 0;
};

struct OperationTacticalDrillInfoModel : BaseOperationDrillInfoModel {};
struct OperationGauntletInfoModel : BaseOperationDrillInfoModel {};
struct OperationArenaInfoModel : BaseOperationDrillInfoModel {};

struct OperationBlitzInfoModel : BaseOperationGameplayInfoModel {
    /// The countdown to show, to the campaign's end once it has started and else to its start.
    std::optional<TimeSpan> DisplayTimeSpan;
    bool IsCampaignStarted = false;
    bool IsShowNotification = false;
};

struct OperationAssaultInfoModel {
    std::string CurrentAvailableMissionActId;
    BaseOperationGameplayInfoModel AnimaHarvestInfo;
    OperationTacticalDrillInfoModel TacticalDrillInfo;
    BaseOperationGameplayInfoModel TowerInfo;
    OperationGauntletInfoModel GauntletInfo;
    OperationBlitzInfoModel BlitzInfo;
    OperationArenaInfoModel ArenaInfo;
};

} // namespace pellinor
