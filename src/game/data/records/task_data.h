#pragma once

#include "game/backend/enums/reward_enums.h"
#include "game/data/records/condition_data.h"
#include "game/foundation/state/tasks_type_enum.h"

namespace pellinor {

/// A group of tasks, active from its start until just before its end.
struct TasksEventData {
    void Describe(Fields& fields);

    std::string Id;
    std::optional<DateTime> StartDate;
    std::optional<DateTime> EndDate;
    TasksTypeEnum Type;
    std::vector<std::string> UnlockConditionIds;
    std::vector<std::string> UnlockTabConditionIds;
    std::string TabLocalizationName;
    bool CanDisplayOnTasksTab = false;
};

/// One task.
struct TasksObjectiveData {
    void Describe(Fields& fields);
    void AfterRead();

    std::string Id;
    std::string LocalizationDescKey;
    std::string TasksGroupId;
    TasksTypeEnum Type;
    TasksRankEnum Rank;
    std::string RewardId;
    Map<std::string, Shared<GameConditionData>> ProgressConditions;
    bool IsCompletedAtLeastTask = false; // the milestone that the event's other tasks count towards
    std::string autoCompletedAtTime;
    std::optional<DateTime> AutoCompletedAtTime; // only its time of day counts
    int SortOrder = 0;
};

/// An entry of the special-event menu.
struct SpecialEventData {
    void Describe(Fields& fields);

    std::string Id;
    std::optional<DateTime> StartDate;
    std::optional<DateTime> EndDate;
    SpecialEventTypeEnum EventType;
    std::vector<std::string> EventIds; // the tasks events, login campaign or membership behind it
    int SortOrder = 0;
    std::string LocalizationName;
    std::string BannerButtonAtlasName;
    std::string BannerButtonIconName;
    std::string PageId; // the text of a UIPageEnum
    std::string ContentLocalizationName;
    std::string ContentLocalizationDescription;
    std::string ContentBackgroundAtlasName;
    std::string ContentBackgroundIconName;
    std::string ContentDecorCharacterAtlasName;
    std::string ContentDecorCharacterIconName;
    bool IsHideWhenAllTaskClaimed = false;
    bool IsShowBackground = false;
    bool IsShowExtraContent = false;
    bool IsShowBannerInExploration = false;
    int LobbySortOrder = 0;
    std::string TaskTagLocalizationKey;
    std::string FeaturedCharacterId;
    std::string FeaturedLootBoxId;
    std::string RewardClaimConsumableItemId;
    std::string RewardClaimConsumableButtonLocalizationKey;
    std::vector<std::string> HeaderBarDisplayItemIds;
    std::string ContentTooltipLocalizationHeader;
};

} // namespace pellinor
