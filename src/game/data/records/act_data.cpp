/*
 * Ties the text keys of the act and chapter records to their fields and builds the list of star
 * objectives for an act. Each Describe names its record's keys one by one; a derived record first
 * calls its base's Describe, so the shared keys are written down once. Describe is not virtual, so
 * that call has to be explicit. TryGetGameplayObjectiveInfos then works on the objectives bound
 * here and keeps its result in the act.
 */
#include "game/data/records/act_data.h"

#include "game/data/records/reward_data.h"

namespace pellinor {

void ObjectiveData::Describe(Fields& fields) {
    fields("id", ID);
    fields("type", Type);
    fields("value", Value);
}

void GameplayModeActData::Describe(Fields& fields) {
    fields("id", ID);
    fields("chapter_id", ChapterID);
    // The link to the act before this one is held as an id, not a pointer, so whoever follows it
    // has to look the act up.
    fields("prev_act_id", PreviousActID);
    fields("reward_id", RewardID);
    fields("stage_id", StageID);
    fields("localization_name", LocalizationName);
    fields("order", Order);
    fields("objective_1_star", FirstObjectiveID);
    fields("objective_2_star", SecondObjectiveID);
    fields("objective_3_star", ThirdObjectiveID);
    // The objectives bound here, keyed by star number, are what MaxStar counts and
    // TryGetGameplayObjectiveInfos walks. The three separate ids above play no part in either.
    fields("objectives", Objectives);
    fields("first_clear_reward_group_id", FirstClearRewardGroupID);
    fields("first_all_objective_clear_reward_group_id", FirstCompletedAllObjectivesRewardGroupID);
    fields("main_drops", MainRewardsGroupID);
    fields("rewards", Rewards);
    fields("recommend_level", RecommendLevel);
    fields("recommend_elements", RecommendElements);
    fields("objectives_count_for_sweep", ObjectivesCountForSweep);
    fields("daily_limit", DailyLimit);
    fields("is_auto_mode_locked", IsAutoModeLocked);
    fields("is_speed_button_locked", IsSpeedButtonLocked);
}

void MissionModeActData::Describe(Fields& fields) {
    // Without this call the id, stage, rewards and other shared fields would keep their defaults,
    // as nothing else in this method names them.
    GameplayModeActData::Describe(fields);
    fields("chapter_number", ChapterNumber);
    fields("act_number", ActNumber);
    fields("act_difficulty", Difficulty);
    fields("currency_required_amount", CurrencyAmountRequire);
    fields("stamina_consumption", StaminaConsumption);
}

void StoryModeActData::Describe(Fields& fields) {
    GameplayModeActData::Describe(fields);
    fields("pre_combat_dialogue_id", PreCombatDialogueID);
    fields("post_combat_dialogue_id", PostCombatDialogueID);
    fields("custom_character_slot1", CustomCharacterIDSlot1);
    fields("custom_character_slot2", CustomCharacterIDSlot2);
    fields("custom_character_slot3", CustomCharacterIDSlot3);
    fields("custom_character_slot4", CustomCharacterIDSlot4);
    fields("bond_level_pair1", BondLevelPair1);
    fields("bond_level_pair2", BondLevelPair2);
    fields("is_special_story", IsSpecialStory);
    fields("localization_objective", LocalizationObjective);
    fields("localization_special_objective", LocalizationSpecialObjective);
}

void AnimaHarvestActData::Describe(Fields& fields) {
    // ResourceModeActData has no Describe of its own, so this name resolves to the one in
    // GameplayModeActData. The gameplay mode has no key: AfterRead works it out from the chapter
    // id, which must therefore be filled by then.
    ResourceModeActData::Describe(fields);
    fields("stamina_consumption", StaminaConsumption);
    fields("xp_reward", XPReward);
    fields("character_xp_reward", ChracterXPReward);
}

void TacticalDrillActData::Describe(Fields& fields) {
    ResourceModeActData::Describe(fields);
    fields("drills_ticket_required", DrillsTicketRequired);
    fields("drills_ticket_required_amount", DrillsTicketRequiredAmount);
}

void MissionModeChapterGroupData::Describe(Fields& fields) {
    fields("group_id", ID);
    // The key and the field differ in name here; the text key is what the data uses, so renaming
    // the field does not affect it.
    fields("localization_location", LocalizationName);
    fields("chapter_number", ChapterNumber);
    fields("normal_mode_id", NormalModeChapterId);
    fields("hard_mode_id", HardModeChapterId);
    fields("nightmare_mode_id", NightmareModeChapterId);
}

// This record does not derive from GameplayModeChapterData, so it binds the image keys itself. A
// key added to that base will not appear here.
void MissionModeChapterData::Describe(Fields& fields) {
    fields("mission_chapter", ChapterID);
    fields("chapter_number", ChapterNumber);
    fields("chapter_image_atlas_name", ImageAtlasName);
    fields("chapter_image_asset_name", ImageAssetName);
    fields("chapter_difficulty", Difficulty);
    fields("first_reward_id", FirstRewardID);
    fields("second_reward_id", SecondRewardID);
    fields("third_reward_id", ThirdRewardID);
    fields("first_reward_objectives", FirstRewardObjectives);
    fields("second_reward_objectives", SecondRewardObjectives);
    fields("third_reward_objectives", ThirdRewardObjectives);
    fields("total_objectives", TotalObjectives);
    fields("act_ids", ActIds);
}

void GameplayModeChapterData::Describe(Fields& fields) {
    fields("localization_name", LocalizationName);
    fields("localization_desc", LocalizationDesc);
    fields("chapter_image_atlas_name", ImageAtlasName);
    fields("chapter_image_asset_name", ImageAssetName);
    fields("order", Order);
}

void StoryModeChapterData::Describe(Fields& fields) {
    GameplayModeChapterData::Describe(fields);
    fields("story_chapter", ChapterID);
    fields("type", StoryType);
    fields("related_characters", RelatedCharacters);
    fields("chapter_number", ChapterNumber);
    fields("acts", Acts);
}

void AnimaHarvestModeChapterData::Describe(Fields& fields) {
    GameplayModeChapterData::Describe(fields);
    fields("anima_harvest_chapter", AnimaHarvestChapter);
}

void TacticalDrillModeChapterData::Describe(Fields& fields) {
    GameplayModeChapterData::Describe(fields);
    fields("tactical_drill_chapter", TacticalDrillChapter);
    fields("recommend_elements", RecommendElements);
    fields("bonus_stat", BonusStatType);
    fields("bonus_stat_value", BonusStatValue);
    fields("bonus_stat_localization", BonusStatLocalizationKey);
    fields("featured_reward_id", FeaturedRewardID);
    fields("drill_mode_type", DrillsModeType);
}

std::optional<std::vector<Shared<ObjectiveInfo>>>
GameplayModeActData::TryGetGameplayObjectiveInfos(const std::vector<std::string>& completedObjectives) {
    // Once built, the list is returned as it stands, whatever ids are passed in. The returned copy
    // holds the same shared pointers, so a flag changed through one caller's list shows in all of
    // them.
    if (objectiveInfos)
        return objectiveInfos;
    std::vector<Shared<ObjectiveInfo>> infos;
    // Stars are expected to be numbered from 1 without gaps. With stars 1, 2 and 3 the loop looks
    // up all three. With only 1 and 3 the count is 2, so it looks up 1 and 2, and the missing 2
    // ends the search.
    for (int star = MIN_STAR; star <= MaxStar(); ++star) {
        const Shared<ObjectiveData> objective = Objectives.GetOr(star);
        // Leaving here stores nothing, so a later call tries again from the start. An act with no
        // objectives never gets here: the loop does not run, and an empty list is kept and
        // returned, which is not the same as no list.
        if (!objective)
            return std::nullopt;
        // The flag is set from the ids given on this first call: for objectives a and b with only
        // a completed, the flags are true and false.
        infos.push_back(MakeShared<ObjectiveInfo>(ObjectiveInfo{objective->ID, objective->Type, objective->Value,
                                                                Contains(completedObjectives, objective->ID)}));
    }
    return objectiveInfos = std::move(infos);
}

} // namespace pellinor
