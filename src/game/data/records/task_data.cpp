/*
 * Binds tasks, their event groups and the special-event menu entries to data keys, and finishes a
 * task record once it has been read. Most values are stored directly by Describe. A task's
 * completion time takes two steps: Describe keeps the text, then AfterRead parses it into a date.
 */
#include "game/data/records/task_data.h"

#include "game/foundation/logging.h"
#include "game/foundation/time/date_time_helper.h"

namespace pellinor {

void TasksEventData::Describe(Fields& fields) {
    fields("id", Id);
    fields("start_date", StartDate);
    fields("end_date", EndDate);
    fields("type", Type);
    // The key is singular, but the member is a list of ids; `event_id` in SpecialEventData works
    // the same way.
    fields("unlock_condition_id", UnlockConditionIds);
    fields("unlock_tab_condition_id", UnlockTabConditionIds);
    fields("tab_localization_name", TabLocalizationName);
    fields("can_display_on_tasks_tab", CanDisplayOnTasksTab);
}

void TasksObjectiveData::Describe(Fields& fields) {
    fields("id", Id);
    fields("localization_desc", LocalizationDescKey);
    fields("tasks_group_id", TasksGroupId);
    fields("type", Type);
    fields("rank", Rank);
    fields("reward_id", RewardId);
    fields("progress_conditions", ProgressConditions);
    fields("is_complete_at_least_task", IsCompletedAtLeastTask);
    // Fills the text member with the small first letter. AutoCompletedAtTime, which differs only
    // in that letter, is not bound to a key and gets its value in AfterRead.
    fields("auto_completed_at_time", autoCompletedAtTime);
    fields("sort_order", SortOrder);
}

void SpecialEventData::Describe(Fields& fields) {
    fields("id", Id);
    fields("start_date", StartDate);
    fields("end_date", EndDate);
    fields("event_type", EventType);
    fields("event_id", EventIds);
    fields("sort_order", SortOrder);
    fields("banner_button_localization_name", LocalizationName);
    fields("banner_button_atlas", BannerButtonAtlasName);
    fields("banner_button_icon", BannerButtonIconName);
    fields("asset_page_id", PageId);
    fields("content_localization_name", ContentLocalizationName);
    fields("content_localization_description", ContentLocalizationDescription);
    fields("content_background_atlas_name", ContentBackgroundAtlasName);
    fields("content_background_icon_name", ContentBackgroundIconName);
    fields("content_decor_character_atlas_name", ContentDecorCharacterAtlasName);
    fields("content_decor_character_icon_name", ContentDecorCharacterIconName);
    fields("is_hide_when_all_task_claimed", IsHideWhenAllTaskClaimed);
    fields("is_show_background", IsShowBackground);
    fields("is_show_extra_content", IsShowExtraContent);
    fields("is_show_banner_in_exploration", IsShowBannerInExploration);
    fields("lobby_sort_order", LobbySortOrder);
    fields("task_tag_localization_key", TaskTagLocalizationKey);
    fields("featured_character_id", FeaturedCharacterId);
    fields("featured_loot_box_id", FeaturedLootBoxId);
    fields("reward_claim_consumable_item_id", RewardClaimConsumableItemId);
    fields("reward_claim_consumable_button_localization_key", RewardClaimConsumableButtonLocalizationKey);
    fields("header_bar_display_item_ids", HeaderBarDisplayItemIds);
    fields("content_tooltip_localization_header", ContentTooltipLocalizationHeader);
}

// Has to run after Describe, since it needs the text and, for the log message, the task's id.
void TasksObjectiveData::AfterRead() {
    // No text means that the task has no such time. That is a normal case, so the optional stays
    // untouched and nothing is logged.
    if (autoCompletedAtTime.empty())
        return;
    // Unspecified marks the result as neither UTC nor local time, so the code that compares it
    // must settle which clock is meant.
    AutoCompletedAtTime =
        DateTimeHelper::TryParseDateTimeStringToDateTime(autoCompletedAtTime, DateTimeKind::Unspecified);
    // A text that cannot be parsed does not reject the task. It stays usable with no completion
    // time, and the log entry is the only sign that one was given.
    if (!AutoCompletedAtTime)
        Logger().Error("Failed to try parse date time using: {}, task id: {}", autoCompletedAtTime, Id);
}

} // namespace pellinor
