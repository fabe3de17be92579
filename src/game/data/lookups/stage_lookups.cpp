/*
 * Finds stages, substages and enemy waves by game mode and id, along with end conditions,
 * modifiers and recommendations. Each mode has its own set of tables, except that TacticalDrill
 * and Gauntlet share one, and a switch on the mode picks the table. The stage getters for Mission,
 * Story, Blitz, Arena and Tower log an error on a miss through OrLog, while the substage and wave
 * lookups leave a miss to the caller. A new mode therefore needs a case in three switches, and its
 * substage table an entry in GetAllSubstageData.
 */
#include "game/data/game_data_manager.h"

#include "game/backend/enums/game_mode_enums.h"
#include "game/data/game_data_tables.h"
#include "game/data/lookups/table_queries.h"
#include "game/data/records/stage_data.h"

namespace pellinor {

// How a miss is reported depends on the mode: AnimaHarvest, TacticalDrill and Gauntlet read their
// table directly and skip the OrLog message that the other supported modes produce.
Shared<StageData> GameDataManager::TryGetStageData(GameModeEnum gameMode, std::string_view id) const {
    switch (gameMode) {
    case GameModeEnum::Mission: return TryGetMissionStageData(id);
    case GameModeEnum::AnimaHarvest: return tables->animaHarvestStageData.GetOr(id);
    case GameModeEnum::TacticalDrill:
    case GameModeEnum::Gauntlet: return tables->tacticalDrillStageData.GetOr(id);
    case GameModeEnum::Story: return TryGetStoryStageData(id);
    case GameModeEnum::Blitz: return TryGetBlitzStageDataById(id);
    case GameModeEnum::Arena: return TryGetArenaStageDataById(id);
    case GameModeEnum::Tower: return TryGetTowerStageDataById(id);
    default: DATA_LOG.Error("TryGetStageData: Unsupport game mode: {}", gameMode); return nullptr;
    }
}

// OrLog only reports the miss and passes the empty pointer on, so callers still have to check the
// result. The same holds for the four getters below.
Shared<MissionStageData> GameDataManager::TryGetMissionStageData(std::string_view id) const {
    return OrLog(tables->missionStageData.GetOr(id),
                 "TryGetMissionStageData: doesn't contain mission stage data of stage id : {}", id);
}

Shared<StageData> GameDataManager::TryGetStoryStageData(std::string_view id) const {
    return OrLog(tables->storyStageData.GetOr(id),
                 "TryGetStoryStageData: doesn't contain story stage data of stage id : {}", id);
}

Shared<BlitzStageData> GameDataManager::TryGetBlitzStageDataById(std::string_view id) const {
    return OrLog(tables->blitzStageData.GetOr(id),
                 "TryGetBlitzStageDataById: doesn't contain blitz stage data of stage id : {}", id);
}

Shared<ArenaStageData> GameDataManager::TryGetArenaStageDataById(std::string_view id) const {
    return OrLog(tables->arenaStageData.GetOr(id),
                 "TryGetArenaStageDataById: doesn't contain arena stage data of stage id : {}", id);
}

Shared<StageData> GameDataManager::TryGetTowerStageDataById(std::string_view id) const {
    return OrLog(tables->towerStageData.GetOr(id),
                 "TryGetTowerStageDataById: doesn't contain tower stage data of stage Id <{}>.", id);
}

// The default is simply the key of the first entry in the table, so it changes with the table's
// content. The empty check keeps begin() from being dereferenced on a table without rows.
std::string GameDataManager::GetDefaultArenaStageId() const {
    return tables->arenaStageData.empty() ? "" : tables->arenaStageData.begin()->first;
}

// An unsupported mode gives null without a message, unlike in TryGetStageData.
Shared<SubstageData> GameDataManager::TryGetSubstageData(GameModeEnum gameMode, std::string_view id) const {
    switch (gameMode) {
    case GameModeEnum::Mission: return tables->missionSubstageData.GetOr(id);
    case GameModeEnum::AnimaHarvest: return tables->animaHarvestSubstageData.GetOr(id);
    case GameModeEnum::TacticalDrill:
    case GameModeEnum::Gauntlet: return tables->tacticalDrillSubstageData.GetOr(id);
    case GameModeEnum::Story: return tables->storySubstageData.GetOr(id);
    case GameModeEnum::Blitz: return tables->blitzSubstageData.GetOr(id);
    case GameModeEnum::Arena: return tables->arenaSubstageData.GetOr(id);
    case GameModeEnum::Tower: return tables->towerSubstageData.GetOr(id);
    default: return nullptr;
    }
}

// Joins the tables mode by mode, starting with Mission. The drill table is added once although two
// modes read it, so its rows are not doubled for Gauntlet.
Rows<SubstageData> GameDataManager::GetAllSubstageData() const {
    Rows<SubstageData> substages = tables->missionSubstageData.Values();
    AppendAll(substages, tables->animaHarvestSubstageData.Values());
    AppendAll(substages, tables->tacticalDrillSubstageData.Values());
    AppendAll(substages, tables->storySubstageData.Values());
    AppendAll(substages, tables->blitzSubstageData.Values());
    AppendAll(substages, tables->arenaSubstageData.Values());
    AppendAll(substages, tables->towerSubstageData.Values());
    return substages;
}

Shared<EnemyWaveData> GameDataManager::TryGetEnemyWaveData(GameModeEnum gameMode, std::string_view id) const {
    switch (gameMode) {
    case GameModeEnum::Mission: return tables->missionEnemyWaveData.GetOr(id);
    case GameModeEnum::AnimaHarvest: return tables->animaHarvestEnemyWaveData.GetOr(id);
    case GameModeEnum::TacticalDrill:
    case GameModeEnum::Gauntlet: return tables->tacticalDrillEnemyWaveData.GetOr(id);
    case GameModeEnum::Story: return tables->storyEnemyWaveData.GetOr(id);
    case GameModeEnum::Blitz: return tables->blitzEnemyWaveData.GetOr(id);
    case GameModeEnum::Tower: return tables->towerEnemyWaveData.GetOr(id);
    // Asking for an Arena wave counts as a caller's mistake and is logged, whereas an unknown mode
    // just gives null.
    case GameModeEnum::Arena:
        DATA_LOG.Error("[TryGetEnemyWaveData]: Arena game mode doesn't have enemy wave data and should not be call");
        return nullptr;
    default: return nullptr;
    }
}

// Both conditions must hold, and the matches keep the order of the table. No match gives an empty
// list, not an error.
Rows<BlitzStageData> GameDataManager::GetBlitzStageDataListByCampaignIdAndDifficulty(std::string_view campaignId,
                                                                                     DifficultyEnum difficulty) const {
    return AllWhere(tables->blitzStageData, [&](const BlitzStageData& stage) {
        return stage.CampaignId == campaignId && stage.Difficulty == difficulty.Value();
    });
}

Shared<StageEndConditionData> GameDataManager::TryGetStageEndConditionData(std::string_view id) const {
    return tables->stageEndConditionData.GetOr(id);
}

Shared<GameplayModifierData> GameDataManager::TryGetGameplayModifierData(std::string_view id) const {
    return tables->gameplayModifierData.GetOr(id);
}

// `data` is overwritten in either case and is never empty afterwards. The return value tells
// whether it holds the stage's own row (true) or a default one (false).
bool GameDataManager::TryGetStageRecommendationData(std::string_view stageId,
                                                    Shared<StageRecommendationData>& data) const {
    data = tables->stageRecommendationData.GetOr(stageId);
    if (data)
        return true;
    DATA_LOG.Error("TryGetStageRecommendationData: Stage recommendation data not found for stage ID: {}, Return "
                   "Default recommendation",
                   stageId);
    // A fresh object for each miss, so a caller that changes its default does not affect another
    // caller's.
    data = MakeShared<StageRecommendationData>();
    return false;
}

} // namespace pellinor
