/*
 * Looks up the records around the core game: unlock conditions, profile parts, titles, tutorials,
 * dialogs, sounds, passes, loot boxes, tasks and events. Plain lookups go straight to one table by
 * id, and the rest join tables by using a field of one record as the key or filter for another.
 * Side story queries build on each other: condition groups are first narrowed to side stories,
 * then to one character pair, and the group's id finally leads to the chapter. Lookups of a single
 * record give an empty result when a step finds nothing, so callers must test for it.
 */
#include "game/data/game_data_manager.h"

#include "game/data/game_data_tables.h"
#include "game/data/lookups/table_queries.h"
#include "game/data/records/condition_data.h"
#include "game/data/records/dialog_data.h"
#include "game/data/records/error_code_data.h"
#include "game/data/records/loot_box_data.h"
#include "game/data/records/pass_data.h"
#include "game/data/records/profile_data.h"
#include "game/data/records/sound_data.h"
#include "game/data/records/task_data.h"

namespace pellinor {

namespace {

// Looks in the table of one group, then for the id within it. An unknown group and an unknown id
// both give null. Working through a pointer avoids copying the group's table and does not add an
// entry for a missing group.
template <class Group, class Record>
Shared<Record> InGroup(const Map<Group, Table<Record>>& groups, Group group, std::string_view id) {
    const Table<Record>* const rows = groups.TryGet(group);
    return rows ? rows->GetOr(id) : nullptr;
}

// True if at least one condition in the group satisfies the predicate. A group with no condition
// list, or an empty one, gives false, and null conditions are skipped, so predicates may use their
// argument without a test.
template <class Predicate>
bool HoldsCondition(const GameConditionGroupData& group, Predicate predicate) {
    return group.Conditions && std::ranges::any_of(*group.Conditions, [&](const auto& condition) {
               return condition && predicate(*condition);
           });
}

} // namespace

Shared<GameConditionData> GameDataManager::TryGetGameConditionByID(std::string_view id) const {
    return tables->gameCondition.GetOr(id);
}

Shared<GameConditionGroupData> GameDataManager::TryGetGameConditionGroupByID(std::string_view id) const {
    return tables->gameConditionGroups.GetOr(id);
}

// The id here is a character's, which is this table's key; searching by bond goes through
// TryGetCanonCharacterConditionsByBondID.
Shared<CanonCharacterCondition> GameDataManager::TryGetCanonCharacterConditionByCharacterID(std::string_view id) const {
    return tables->canonCharacterConditionData.GetOr(id);
}

// Builds a new table on each call, so callers that need it often should keep the result. The table
// is the caller's own, but its records are shared with the manager's tables.
Table<GameConditionGroupData> GameDataManager::TryGetAllSideStoryGameConditions() const {
    Table<GameConditionGroupData> groups;
    for (const auto& [id, group] : tables->gameConditionGroups) {
        // One side story condition is enough to admit the whole group, including its conditions of
        // other gameplay types.
        if (HoldsCondition(*group, [](const GameConditionData& condition) {
                return condition.GameplayType == SIDE_STORY_GAMEPLAY_TYPE;
            }))
            groups[id] = group;
    }
    return groups;
}

// Finds the side story group that a hangout between two characters unlocks. The side story test
// and the pair test are made separately, so two different conditions of the same group may satisfy
// them.
Shared<GameConditionGroupData>
GameDataManager::TryGetHangoutSideStoryUnlockConditionForCharacterPair(std::string_view characterId,
                                                                       std::string_view anotherCharacterId) const {
    // The order of the two characters does not matter: parameters {A, B} match a request for A and
    // B as well as for B and A. Requiring exactly two parameters rules out conditions that name a
    // third character.
    const auto isOfPair = [&](const GameConditionData& condition) {
        const std::vector<std::string>& pair = condition.UnlockConditionParams;
        return condition.UnlockCondition == GameConditionEnum::HasHangoutHistory && pair.size() == 2 &&
               Contains(pair, characterId) && Contains(pair, anotherCharacterId);
    };
    // The filtered table is a temporary that ends with this statement; the returned record stays
    // alive because its ownership is shared.
    return FirstWhere(TryGetAllSideStoryGameConditions(),
                      [&](const GameConditionGroupData& group) { return HoldsCondition(group, isOfPair); });
}

// Relies on the data giving a chapter the same id as the condition group that unlocks it. Null
// means that no group fits the pair, or that no chapter carries the group's id.
Shared<StoryModeChapterData>
GameDataManager::TryGetHangoutSideStoryChapterForCharacterPair(std::string_view characterId,
                                                               std::string_view anotherCharacterId) const {
    const Shared<GameConditionGroupData> group =
        TryGetHangoutSideStoryUnlockConditionForCharacterPair(characterId, anotherCharacterId);
    return group ? TryGetStoryChapterDataByID(group->ID) : nullptr;
}

// Several characters may belong to one bond, so this returns a list, which is empty when the bond
// is unknown.
Rows<CanonCharacterCondition> GameDataManager::TryGetCanonCharacterConditionsByBondID(std::string_view bondID) const {
    return AllWith(tables->canonCharacterConditionData, &CanonCharacterCondition::BondID, bondID);
}

// Profile parts are stored in one table per reward type. The type is fixed here and in the three
// methods below, so the id of a background, for example, is not found as an avatar.
Shared<ProfileData> GameDataManager::TryGetAvatarData(std::string_view id) const {
    return InGroup(tables->profiles, RewardTypeEnum::ProfileAvatar, id);
}

Shared<ProfileData> GameDataManager::TryGetProfileShowcaseData(std::string_view id) const {
    return InGroup(tables->profiles, RewardTypeEnum::ProfileShowcase, id);
}

Shared<ProfileData> GameDataManager::TryGetBackgroundData(std::string_view id) const {
    return InGroup(tables->profiles, RewardTypeEnum::ProfileBackground, id);
}

Shared<ProfileData> GameDataManager::TryGetMemoryData(std::string_view id) const {
    return InGroup(tables->profiles, RewardTypeEnum::ProfileMemory, id);
}

Shared<TitleData> GameDataManager::TryGetPrefixTitleData(std::string_view id) const {
    return InGroup(tables->titles, TitleType::Prefix, id);
}

Shared<TitleData> GameDataManager::TryGetSuffixTitleData(std::string_view id) const {
    return InGroup(tables->titles, TitleType::Suffix, id);
}

// For callers that do not know which kind of title an id belongs to. Prefixes are tried first, so
// an id present in both groups gives the prefix.
Shared<TitleData> GameDataManager::TryGetTitleData(std::string_view id) const {
    const auto prefix = TryGetPrefixTitleData(id);
    return prefix ? prefix : TryGetSuffixTitleData(id);
}

Shared<TutorialData> GameDataManager::TryGetTutorialData(std::string_view id) const {
    return tables->tutorialData.GetOr(id);
}

Shared<TutorialDialogData> GameDataManager::TryGetTutorialDialogData(std::string_view id) const {
    return tables->tutorialDialogData.GetOr(id);
}

Shared<TutorialSkipData> GameDataManager::TryGetTutorialSkipData(std::string_view id) const {
    return tables->tutorialSkipData.GetOr(id);
}

Shared<DialogueData> GameDataManager::TryGetDialogueData(std::string_view id) const {
    return tables->dialogueData.GetOr(id);
}

Shared<LobbyCharacterDialogData> GameDataManager::TryGetLobbyCharacterDialogData(std::string_view id) const {
    return tables->lobbyCharacterDialogData.GetOr(id);
}

Shared<HangoutCharacterDialogData> GameDataManager::TryGetHangoutCharacterDialogData(std::string_view id) const {
    return tables->hangoutCharacterDialogData.GetOr(id);
}

Shared<SoundData> GameDataManager::TryGetSoundData(std::string_view id) const {
    return tables->soundData.GetOr(id);
}

Shared<SoundConfig> GameDataManager::TryGetSoundConfig(std::string_view id) const {
    return tables->soundConfigs.GetOr(id);
}

Shared<ErrorCodeData> GameDataManager::TryGetErrorCodeInfo(std::string_view id) const {
    return tables->errorCodeInfos.GetOr(id);
}

Shared<InboxData> GameDataManager::TryGetInboxData(std::string_view id) const {
    return tables->inboxData.GetOr(id);
}

const Table<TutorialData>& GameDataManager::GetTutorialData() const {
    return tables->tutorialData;
}

const Table<TutorialDialogData>& GameDataManager::GetTutorialDialogData() const {
    return tables->tutorialDialogData;
}

const Table<TutorialSkipData>& GameDataManager::GetTutorialSkipData() const {
    return tables->tutorialSkipData;
}

const Table<SoundData>& GameDataManager::GetAllSoundData() const {
    return tables->soundData;
}

// Passes are split over three tables, for the pass, its tiers and the tier levels, and each is
// looked up by its own id.
Shared<GrowthPassData> GameDataManager::TryGetGrowthPassData(std::string_view id) const {
    return tables->growthPassData.GetOr(id);
}

Shared<GrowthPassTierData> GameDataManager::TryGetGrowthPassTierData(std::string_view id) const {
    return tables->growthPassTierData.GetOr(id);
}

Shared<GrowthPassTierLevelData> GameDataManager::TryGetGrowthPassTierLevelData(std::string_view id) const {
    return tables->growthPassTierLevelData.GetOr(id);
}

Shared<SubscriptionData> GameDataManager::TryGetSubscriptionDataById(std::string_view id) const {
    return tables->subscriptionData.GetOr(id);
}

// The category is not a key, so the whole table is searched and every pass of that category is
// returned.
Rows<GrowthPassData> GameDataManager::GetAllGrowthPassDataFromType(GrowthPassCategoryTypeEnum category) const {
    return AllWith(tables->growthPassData, &GrowthPassData::GrowthPassCategoryType, category);
}

// Finds the tier entry that belongs to the pass and has the wanted type, and returns its key. The
// search runs over key and record pairs because the key is the answer. With no match the default
// pair supplies an empty string, and its record is never touched.
std::string GameDataManager::GetGrowthPassTierId(std::string_view growthPassId, TierTypeEnum tierType) const {
    return FirstOrDefault(tables->growthPassTierData,
                          [&](const auto& entry) {
                              return entry.second->GrowthPassId == growthPassId && entry.second->TierType == tierType;
                          })
        .first;
}

const Table<GrowthPassData>& GameDataManager::GetGrowthPassData() const {
    return tables->growthPassData;
}

const Table<GrowthPassTierData>& GameDataManager::GetGrowthPassTierData() const {
    return tables->growthPassTierData;
}

const Table<GrowthPassTierLevelData>& GameDataManager::GetGrowthPassTierLevelData() const {
    return tables->growthPassTierLevelData;
}

Shared<LootBoxCampaignData> GameDataManager::TryGetLootBoxCampaignData(std::string_view id) const {
    return tables->lootBoxCampaignData.GetOr(id);
}

Shared<LootBoxPriceData> GameDataManager::TryGetLootBoxPriceData(std::string_view id) const {
    return tables->lootBoxPriceData.GetOr(id);
}

Shared<LootBoxRateData> GameDataManager::TryGetLootBoxRateData(std::string_view id) const {
    return tables->lootBoxRateData.GetOr(id);
}

Shared<LootBoxRewardData> GameDataManager::TryGetLootBoxRewardData(std::string_view id) const {
    return tables->lootBoxRewardData.GetOr(id);
}

Shared<LootBoxData> GameDataManager::TryGetLootBoxData(std::string_view id) const {
    return tables->lootBoxData.GetOr(id);
}

// Takes two steps, from the campaign id to the campaign and from its DetailsID to the details, so
// the argument is a campaign id and not a details id. Null covers a failure at either step.
Shared<LootBoxDetailsData> GameDataManager::TryGetLootBoxDetails(std::string_view campaignId) const {
    const auto campaign = TryGetLootBoxCampaignData(campaignId);
    return campaign ? tables->lootBoxDetailsData.GetOr(campaign->DetailsID) : nullptr;
}

// A campaign can have several prices, each a row of its own that points back through CampaignID;
// an unknown campaign gives an empty list.
Rows<LootBoxPriceData> GameDataManager::GetAllLootBoxPriceDataByCampaignId(std::string_view campaignId) const {
    return AllWith(tables->lootBoxPriceData, &LootBoxPriceData::CampaignID, campaignId);
}

// Takes the reward group's name, which rewards share, whereas TryGetLootBoxRewardData takes the id
// of a single reward.
Rows<LootBoxRewardData> GameDataManager::GetAllLootBoxRewardDataByRewardGroup(std::string_view rewardGroup) const {
    return AllWith(tables->lootBoxRewardData, &LootBoxRewardData::RewardGroup, rewardGroup);
}

const Table<LootBoxCampaignData>& GameDataManager::GetAllLootBoxCampaignData() const {
    return tables->lootBoxCampaignData;
}

const Table<LootBoxPriceData>& GameDataManager::GetAllLootBoxPriceData() const {
    return tables->lootBoxPriceData;
}

const Table<LootBoxRateData>& GameDataManager::GetAllLootBoxRateData() const {
    return tables->lootBoxRateData;
}

const Table<LootBoxRewardData>& GameDataManager::GetAllLootBoxRewardData() const {
    return tables->lootBoxRewardData;
}

const Table<LootBoxData>& GameDataManager::GetAllLootBoxData() const {
    return tables->lootBoxData;
}

Shared<TasksObjectiveData> GameDataManager::TryGetTasksObjectiveData(std::string_view id) const {
    return tables->taskObjectives.GetOr(id);
}

Shared<TasksEventData> GameDataManager::TryGetTasksEventData(std::string_view id) const {
    return tables->taskEvents.GetOr(id);
}

Shared<SpecialEventData> GameDataManager::TryGetSpecialEventData(std::string_view id) const {
    return tables->specialEventData.GetOr(id);
}

// Returns the records without their keys, in a new list; use FindAllTasksObjectiveData where the
// keys are needed.
Rows<TasksObjectiveData> GameDataManager::GetAllTasksData() const {
    return tables->taskObjectives.Values();
}

// Compares the event id with each task's TasksGroupId, so a task belongs to an event when its
// group id equals the event's id. The result keeps the table keys next to the records.
GameDataManager::TaskEntries GameDataManager::FindAllTasksObjectiveData(std::string_view eventId) const {
    return Filter(tables->taskObjectives, [&](const auto& entry) { return entry.second->TasksGroupId == eventId; });
}

// Tasks name a reward, not its items, so the item is first turned into the ids of the rewards that
// contain it. If an item is in rewards R1 and R2, a task with RewardId R1 is returned and one with
// R3 is not.
Rows<TasksObjectiveData> GameDataManager::TryGetTaskDataWithItemIdAsReward(std::string_view itemId) const {
    // An item that no reward contains gives an empty list here, so no task matches and the result
    // is empty.
    const std::vector<std::string> rewardIds = tables->itemIdToRewardIds.GetOr(itemId);
    return AllWhere(tables->taskObjectives,
                    [&](const TasksObjectiveData& task) { return Contains(rewardIds, task.RewardId); });
}

// Searches the list of event ids inside each special event, since one special event can cover
// several. If two list the same id, the first one found is returned.
Shared<SpecialEventData> GameDataManager::TryGetSpecialEventDataByEventId(std::string_view eventId) const {
    return FirstWhere(tables->specialEventData,
                      [&](const SpecialEventData& event) { return Contains(event.EventIds, eventId); });
}

// A LobbySortOrder of zero or less keeps an event out of the lobby list. The others are sorted
// from the highest number down, so orders 1, 0 and 3 give 3, 1.
Rows<SpecialEventData> GameDataManager::GetSortedLobbySpecialEventData() const {
    return Sorted(
        AllWhere(tables->specialEventData, [](const SpecialEventData& event) { return event.LobbySortOrder > 0; }),
        &SpecialEventData::LobbySortOrder, true);
}

const Table<SpecialEventData>& GameDataManager::GetSpecialEventData() const {
    return tables->specialEventData;
}

} // namespace pellinor
