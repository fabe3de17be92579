/*
 * Answers questions about chapters and acts by reading the row tables held in `tables`, without
 * changing them. A lookup by a table's own key goes straight to GetOr, while a lookup by another
 * field scans for the first matching row. The GetMission...By... forms pass that result through
 * OrLog with a message, so a miss is reported, whereas most TryGet forms leave a miss to the
 * caller. List queries filter first and then sort, and the functions that take a GameModeEnum
 * choose the typed query and return its rows as the shared base GameplayModeActData.
 */
#include "game/data/game_data_manager.h"

#include "game/data/game_data_tables.h"
#include "game/data/lookups/table_queries.h"
#include "game/data/records/act_data.h"

namespace pellinor {

// "First" is the table's own iteration order; ChapterNumber is not compared.
Shared<MissionModeChapterGroupData> GameDataManager::GetFirstMissionChapterGroupData() const {
    // Dereferencing begin() of an empty table is undefined, so the empty case has to be split off
    // before the row is read. It ends in an error and a null result.
    if (!tables->missionModeChapterGroupData.empty())
        return tables->missionModeChapterGroupData.begin()->second;
    DATA_LOG.Error("GetFirstMissionChapterGroupData: There's no any mission mode chapter group data!!");
    return nullptr;
}

Rows<MissionModeChapterGroupData> GameDataManager::GetAllMissionChapterGroupData() const {
    return tables->missionModeChapterGroupData.Values();
}

Shared<MissionModeChapterGroupData> GameDataManager::TryGetChapterGroupByChapterNumber(int chapterNumber) const {
    return FirstWith(tables->missionModeChapterGroupData, &MissionModeChapterGroupData::ChapterNumber, chapterNumber);
}

// One group ties together the normal, hard and nightmare versions of a chapter, so the id of any
// of the three leads to the same group.
Shared<MissionModeChapterGroupData> GameDataManager::TryGetChapterGroupByChapterId(std::string_view chapterId) const {
    return FirstWhere(tables->missionModeChapterGroupData, [&](const MissionModeChapterGroupData& group) {
        return group.NormalModeChapterId == chapterId || group.HardModeChapterId == chapterId ||
               group.NightmareModeChapterId == chapterId;
    });
}

Shared<MissionModeChapterGroupData> GameDataManager::GetMissionChapterGroupByID(std::string_view groupID) const {
    return OrLog(FirstWith(tables->missionModeChapterGroupData, &MissionModeChapterGroupData::ID, groupID),
                 "GetMissionChapterGroupByID: There's no chapter group with group id {}!!", groupID);
}

Shared<MissionModeChapterGroupData> GameDataManager::GetMissionChapterGroupByChapterNumber(int chapterNumber) const {
    return OrLog(TryGetChapterGroupByChapterNumber(chapterNumber),
                 "GetMissionChapterGroupByChapterNumber: There's no chapter group with chapter number {}!!",
                 chapterNumber);
}

Shared<MissionModeChapterData> GameDataManager::GetMissionChapterDataByID(std::string_view id) const {
    return OrLog(tables->missionModeChapterData.GetOr(id),
                 "GetMissionChapterDataByID: There's no chapter data with id {}!!", id);
}

// Same lookup as TryGetMissionActData plus an error on a miss. Use the TryGet form where a missing
// act is an expected outcome.
Shared<MissionModeActData> GameDataManager::GetMissionActDataByID(std::string_view id) const {
    return OrLog(TryGetMissionActData(id), "GetMissionActDataByID: There's no act data with id {}!!", id);
}

Shared<MissionModeActData> GameDataManager::TryGetMissionActData(std::string_view id) const {
    return tables->missionModeActData.GetOr(id);
}

Shared<StoryModeChapterData> GameDataManager::TryGetStoryChapterDataByID(std::string_view id) const {
    return tables->storyChapterData.GetOr(id);
}

Shared<StoryModeActData> GameDataManager::TryGetStoryActDataByID(std::string_view id) const {
    return tables->storyActData.GetOr(id);
}

Shared<TacticalDrillModeChapterData> GameDataManager::TryGetTacticalDrillChapterDataByID(std::string_view id) const {
    return tables->tacticalDrillChapterDatas.GetOr(id);
}

Shared<AnimaHarvestActData> GameDataManager::TryGetAnimaHarvestActDataByID(std::string_view id) const {
    return tables->animaHarvestActDatas.GetOr(id);
}

Shared<TacticalDrillActData> GameDataManager::TryGetTacticalDrillActDataByID(std::string_view id) const {
    return tables->tacticalDrillActDatas.GetOr(id);
}

// Routes an id to the act table of its mode and returns the row as the common base type. The
// caller must pass the right mode, because an id is looked up in that mode's table alone and there
// is no fallback to the others.
Shared<GameplayModeActData> GameDataManager::TryGetGameplayModeActDataByID(std::string_view id,
                                                                           GameModeEnum gameMode) const {
    switch (gameMode) {
    // Mission goes through the logging lookup, so an unknown mission id leaves an error here,
    // while an unknown id in the modes below is simply handed back as the lookup's result.
    case GameModeEnum::Mission: return GetMissionActDataByID(id);
    case GameModeEnum::AnimaHarvest: return TryGetAnimaHarvestActDataByID(id);
    // Gauntlet acts live in the same table as tactical drill acts, so both modes share one lookup.
    // The mode stored on the row is not checked against gameMode.
    case GameModeEnum::TacticalDrill:
    case GameModeEnum::Gauntlet: return TryGetTacticalDrillActDataByID(id);
    case GameModeEnum::Story: return TryGetStoryActDataByID(id);
    // Blitz and Tower have no act table to search, so asking for one is reported as a caller
    // error, unlike the silent null of the default branch.
    case GameModeEnum::Blitz: DATA_LOG.Error("TryGetGameplayModeActDataByID: Blitz has no act data"); return nullptr;
    case GameModeEnum::Tower: DATA_LOG.Error("TryGetGameplayModeActDataByID: Tower has no act data"); return nullptr;
    default: return nullptr;
    }
}

// Walks the act chain forwards: each act names its predecessor, so the act that follows `id` is
// the one whose PreviousActID equals it. If several acts name the same predecessor, the first one
// found is returned.
Shared<MissionModeActData> GameDataManager::TryGetMissionActDataByPreviousActID(std::string_view id) const {
    return FirstWith(tables->missionModeActData, &GameplayModeActData::PreviousActID, id);
}

Shared<AnimaHarvestActData> GameDataManager::TryGetAnimaHarvestActDataByPreviousActID(std::string_view id) const {
    return FirstWith(tables->animaHarvestActDatas, &GameplayModeActData::PreviousActID, id);
}

Shared<TacticalDrillActData> GameDataManager::TryGetTacticalDrillActDataByPreviousActID(std::string_view id) const {
    return FirstWith(tables->tacticalDrillActDatas, &GameplayModeActData::PreviousActID, id);
}

// Filtering comes before sorting, so an empty includedDifficulty gives an empty list, not all
// acts.
Rows<MissionModeActData> GameDataManager::GetSortedMissionActData(const std::vector<DifficultyEnum>& includedDifficulty,
                                                                  bool isOrderByDescending) const {
    const auto isIncluded = [&](const MissionModeActData& act) { return Contains(includedDifficulty, act.Difficulty); };
    // Tuples compare from left to right: chapter first, then difficulty, then the act's place
    // within both. An act with key (1, 2, 5) therefore sorts before one with (2, 1, 1). Difficulty
    // is dereferenced here, so every act that passes the filter must have one set.
    const auto key = [](const MissionModeActData& act) {
        return std::tuple(act.ChapterNumber, act.Difficulty->SortOrder, act.Order);
    };
    return Sorted(AllWhere(tables->missionModeActData, isIncluded), key, isOrderByDescending);
}

Rows<StoryModeChapterData> GameDataManager::GetSortedStoryChapterDataByType(StoryTypeEnum type,
                                                                            bool isOrderByDescending) const {
    return Sorted(AllWith(tables->storyChapterData, &StoryModeChapterData::StoryType, type),
                  &GameplayModeChapterData::Order, isOrderByDescending);
}

// An unknown chapter and a chapter without acts look the same to the caller: both give an empty
// list.
Rows<StoryModeActData> GameDataManager::GetSortedStoryActDataByChapterID(std::string_view chapterID) const {
    return Sorted(AllWith(tables->storyActData, &GameplayModeActData::ChapterID, chapterID),
                  &GameplayModeActData::Order);
}

Rows<TacticalDrillModeChapterData> GameDataManager::GetSortedTacticalDrillChapterData() const {
    return Sorted(tables->tacticalDrillChapterDatas.Values(), &GameplayModeChapterData::Order);
}

// Narrows GetSortedTacticalDrillChapterData to one DrillsModeType and keeps the same ordering by
// Order.
Rows<TacticalDrillModeChapterData>
GameDataManager::GetSortedTacticalDrillChapterDataByDrillsMode(DrillsModeTypeEnum drillsMode) const {
    return Sorted(AllWith(tables->tacticalDrillChapterDatas, &TacticalDrillModeChapterData::DrillsModeType, drillsMode),
                  &GameplayModeChapterData::Order);
}

Rows<AnimaHarvestModeChapterData> GameDataManager::GetSortedAnimaHarvestChapterData() const {
    return Sorted(tables->animaHarvestChapterDatas.Values(), &GameplayModeChapterData::Order);
}

// Despite the name, the chapter is identified by the GameplayMode value on the act, not by its
// ChapterID string as in the story version.
Rows<AnimaHarvestActData> GameDataManager::GetSortedAnimaHarvestActDataByChapterID(GameplayModeEnum chapter) const {
    return Sorted(AllWith(tables->animaHarvestActDatas, &ResourceModeActData::GameplayMode, chapter),
                  &GameplayModeActData::Order);
}

Rows<TacticalDrillActData> GameDataManager::GetSortedTacticalDrillActDataByChapterID(GameplayModeEnum chapter) const {
    return Sorted(AllWith(tables->tacticalDrillActDatas, &ResourceModeActData::GameplayMode, chapter),
                  &GameplayModeActData::Order);
}

// Covers AnimaHarvest and TacticalDrill. Any other mode, Gauntlet included, returns an empty list
// without logging.
Rows<GameplayModeActData> GameDataManager::GetSortedGameplayModeActDataByChapterID(GameModeEnum gameMode,
                                                                                   GameplayModeEnum chapter) const {
    // The typed rows are appended to a list of base rows because a list of one row type is not
    // itself a list of its base type.
    Rows<GameplayModeActData> acts;
    if (gameMode == GameModeEnum::AnimaHarvest)
        AppendAll(acts, GetSortedAnimaHarvestActDataByChapterID(chapter));
    else if (gameMode == GameModeEnum::TacticalDrill)
        AppendAll(acts, GetSortedTacticalDrillActDataByChapterID(chapter));
    return acts;
}

// Groups acts by mode for Mission, AnimaHarvest, TacticalDrill and Gauntlet; Story, Blitz and
// Tower get no entry. Rows keep their table order, as nothing is sorted here.
Map<GameModeEnum, Rows<GameplayModeActData>> GameDataManager::GetAllRewardsActData() const {
    Map<GameModeEnum, Rows<GameplayModeActData>> acts;
    AppendAll(acts[GameModeEnum::Mission], tables->missionModeActData.Values());
    AppendAll(acts[GameModeEnum::AnimaHarvest], tables->animaHarvestActDatas.Values());
    // The two modes share one table, so it is scanned once per mode and split by the mode recorded
    // on each act.
    for (const GameModeEnum mode : {GameModeEnum::TacticalDrill, GameModeEnum::Gauntlet})
        AppendAll(acts[mode], AllWhere(tables->tacticalDrillActDatas, [&](const TacticalDrillActData& act) {
                      // GameplayMode may be unset, so it is tested before its GameMode is read. An
                      // act without one lands in neither group.
                      return act.GameplayMode && act.GameplayMode->GameMode == mode;
                  }));
    return acts;
}

// This and the accessors below return a reference into `tables`, not a copy, so it must not be
// kept longer than the tables themselves.
const Table<AnimaHarvestModeChapterData>& GameDataManager::AnimaHarvestChapterData() const {
    return tables->animaHarvestChapterDatas;
}

const Table<TacticalDrillModeChapterData>& GameDataManager::TacticalDrillChapterData() const {
    return tables->tacticalDrillChapterDatas;
}

const Table<AnimaHarvestActData>& GameDataManager::AnimaHarvestActDatas() const {
    return tables->animaHarvestActDatas;
}

const Table<TacticalDrillActData>& GameDataManager::TacticalDrillActDatas() const {
    return tables->tacticalDrillActDatas;
}

} // namespace pellinor
