/*
 * Selects the stage of a story act, announces its start and turns the battle's result into events.
 * Selection has to come first, since starting and ending both log an error while selectedStageInfo
 * is null. Starting with a squad stores a pregame snapshot, which ending hands back beside the
 * result. Stage infos are cached by stage id until Dispose.
 */
#include "game/operation/story_mode_handler.h"

#include "game/backend/models/gameplay_models.h"
#include "game/backend/models/squad_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

void StoryModeHandler::Dispose() {
    cachedCurrentGameModeStageInfo.clear();
    selectedStageInfo = nullptr;
    BaseGameModeHandler::Dispose();
}

// Each failing path returns before selectedStageInfo is assigned.
bool StoryModeHandler::TrySetupSelectStageInfo(const std::string& actID) {
    const Shared<StoryModeActData> act = gameDataManager ? gameDataManager->TryGetStoryActDataByID(actID) : nullptr;
    if (!act) {
        Log().Error("GameDataManager doesn't contain ActData of actID : {}", actID);
        return false;
    }
    if (!act->HasCombat()) {
        // The cache is keyed by stage id, so the info of an act without a battle stays out of it.
        auto info = MakeShared<GameplayStageInfo>();
        info->ActID = actID;
        selectedStageInfo = info;
        return true;
    }
    const Shared<StageData> stage = gameDataManager->TryGetStoryStageData(act->StageID);
    if (!stage) {
        Log().Error("GameDataManager doesn't contain StageData of stageID : {}", act->StageID);
        return false;
    }
    if (const Shared<GameplayStageInfo>* cached = cachedCurrentGameModeStageInfo.TryGet(act->StageID)) {
        // Acts may share a stage; the battle must still be reported under the act that is played.
        if ((*cached)->ActID != actID) {
            // A copy keeps the cached entry intact. If acts A and B share stage S and A was chosen
            // first, S is cached with A's id; choosing B copies that info and sets B, and choosing
            // A again still finds its own.
            auto info = MakeShared<GameplayStageInfo>(**cached);
            info->ActID = actID;
            selectedStageInfo = info;
        } else {
            selectedStageInfo = *cached;
        }
        return true;
    }
    const Shared<GameplayStageInfo> info = CreateStageInfo(actID, stage);
    if (!info)
        return false;
    selectedStageInfo = info;
    cachedCurrentGameModeStageInfo[act->StageID] = info;
    return true;
}

void StoryModeHandler::StartSelectedStage(Shared<SquadInfo> activeSquad) {
    if (!selectedStageInfo) {
        Log().Error("please select mission stage before start mission");
        EventStartStageCallback(false);
        return;
    }
    // The squad is optional: without one the stage still starts, but no pregame info is built.
    if (activeSquad)
        SetupPregameInfo(*activeSquad);
    EventStartStageCallback(true);
}

void StoryModeHandler::SetupPregameInfo(const SquadInfo& activeSquad) {
    auto info = MakeShared<PregameInfo>();
    // Read before the battle, so the end of the stage can report the XP the player started with.
    info->PlayerXP = userDataManager ? userDataManager->GetUserXP() : 0;
    info->SquadCharacterIds = activeSquad.Characters;
    pregameInfo = std::move(info);
}

void StoryModeHandler::EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo>,
                                        Shared<GameplayReportModel> storyReport, BattleReportList) {
    if (!selectedStageInfo) {
        Log().Error("selectedStageInfo is null");
        return;
    }
    const StageResultEnum result = GetStageResult(stageResult);
    StoryResultModel model;
    model.ActId = selectedStageInfo->ActID;
    model.SessionId = sessionId;
    model.StoryReport = std::move(storyReport);
    model.StageResult = result;
    // Story listeners get their model before the general end event is raised.
    EventStoryStageEnded(model);
    EndGameplayResultInfoModel end;
    // True for a lost battle as well; the outcome itself is in StageResult.
    end.IsSuccess = true;
    end.StageResult = result;
    end.PregameInfo = pregameInfo;
    EventEndStageCallback(end);
}

std::optional<OverrideStatConfig>
StoryModeHandler::TryGetStoryModeCharacterModel(const std::string& characterID) const {
    const Ref<IStoryCharacterStats> story = SharedContext::Get<IStoryCharacterStats>();
    std::optional<OverrideStatConfig> config =
        story ? story->TryGetStoryCharacterOverrideStat(characterID) : std::nullopt;
    // A missing stats provider and a character unknown to it end alike, in this error and an empty
    // result.
    if (!config)
        Log().Error("Missing OverrideStatConfig of character {}", characterID);
    return config;
}

} // namespace pellinor
