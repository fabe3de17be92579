#include "game/modes/arena/arena_mode_handler.h"

#include "game/backend/models/arena_models.h"
#include "game/backend/models/response_model.h"
#include "game/backend/requests/arena_requests.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_possessions.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/stage_data.h"

namespace pellinor {

void ArenaModeHandler::Dispose() {
    arenaStartBackendRequest.Cancel();
    arenaEndBackendRequest.Cancel();
    opponentSquad = nullptr;
    offenseSquad = nullptr;
    selectedStageInfo = nullptr;
    BaseGameModeHandler::Dispose();
}

bool ArenaModeHandler::TrySetupSelectStageInfo(const std::string&) {
    if (!gameDataManager)
        return false;
    const std::string stageId = gameDataManager->GetDefaultArenaStageId();
    const Shared<ArenaStageData> stage = gameDataManager->TryGetArenaStageDataById(stageId);
    if (!stage) {
        Log().Error("GameDataManager doesn't contain StageData of stageID : {}", stageId);
        return false;
    }
    Shared<GameplayStageInfo> info = CreateStageInfo(stageId, stage);
    if (!info)
        return false;
    entryCurrency = stage->CurrencyTypeRequire ? stage->CurrencyTypeRequire : CurrencyId::StandardArenaTicket;
    entryRequiredAmount = stage->CurrencyAmountRequire;
    selectedStageInfo = std::move(info);
    return true;
}

bool ArenaModeHandler::IsCurrencyEnough() const {
    return userDataManager &&
           userDataManager->UserData().GetPlayerWallet().HasEnoughCurrency(entryRequiredAmount, entryCurrency);
}

std::optional<OverrideStatConfig>
ArenaModeHandler::TryGetCharacterOverrideStatByGameMode(const std::string& characterId, const SquadInfo* squadInfo,
                                                        GameplayFactionEnum faction) const {
    if (faction != GameplayFactionEnum::Enemy || !opponentSquad)
        return BaseGameModeHandler::TryGetCharacterOverrideStatByGameMode(characterId, squadInfo, faction);
    for (const Shared<ArenaCharacterProgressionModel>& progression : opponentSquad->CharacterProgressionModels) {
        if (!progression || progression->Id != characterId)
            continue;
        RentalCharacterModel borrowed;
        static_cast<BaseCharacterWithProgressionModel&>(borrowed) = *progression;
        return CharacterHelper::TryGetRentalCharacterOverrideStatConfig(&borrowed);
    }
    Log().Error("The opponent's defence has no progression of {}", characterId);
    return std::nullopt;
}

void ArenaModeHandler::SetSelectedEnemySquadInfo(std::string code, std::string name, Shared<ArenaSquadModel> squad) {
    opponentCode = std::move(code);
    opponentName = std::move(name);
    opponentSquad = std::move(squad);
}

std::optional<std::string> ArenaModeHandler::TryGetOpponentName() const {
    if (opponentCode.empty())
        return std::nullopt;
    return opponentName;
}

void ArenaModeHandler::StartSelectedStage(Shared<SquadInfo> activeSquad) {
    if (!selectedStageInfo || !opponentSquad || !activeSquad) {
        Log().Error("please select the arena stage and an opponent before the fight");
        EventStartStageCallback(false);
        return;
    }
    SetupPregameInfo(*activeSquad);
    offenseSquad = activeSquad;
    ArenaStartModel start;
    start.OpponentCode = opponentCode;
    start.OffenseSquad = activeSquad;
    start.DefenseSquad = opponentSquad;
    arenaStartBackendRequest.Send<ArenaStartBackendRequest>(playerId, std::move(start),
                                                            Bind(this, &ArenaModeHandler::OnStartResponded));
}

void ArenaModeHandler::OnStartResponded(const EventResponseModel<ArenaStartResponseModel>& response) {
    if (IsDisposed())
        return;
    if (!response.IsSuccess || !response.Data || !response.Data->StartSession) {
        Log().Error("start arena request has failed due to {}", response.Error);
        EventStartStageCallback(false);
        return;
    }
    UpdateSessionId(response.Data->StartSession->SessionId);
    EventStartStageCallback(true);
}

void ArenaModeHandler::EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo> activeSquad,
                                        Shared<GameplayReportModel> arenaReport, BattleReportList) {
    const StageResultEnum result = GetStageResult(stageResult);
    if (result == StageResultEnum::Forfeit) {
        RaiseUnreportedEnd(StageResultEnum::Forfeit);
        return;
    }
    ArenaEndModel end;
    end.SessionId = sessionId;
    end.OpponentCode = opponentCode;
    end.OffenseSquad = activeSquad ? activeSquad : offenseSquad;
    end.DefenseSquad = opponentSquad;
    end.Result = result;
    end.ArenaReport = std::move(arenaReport);
    arenaEndBackendRequest.Send<ArenaEndBackendRequest>(playerId, std::move(end),
                                                        Bind(this, &ArenaModeHandler::OnEndResponded));
}

void ArenaModeHandler::OnEndResponded(const EventResponseModel<ArenaEndResponseModel>& response) {
    if (IsDisposed())
        return;
    if (!response.IsSuccess || !response.Data) {
        Log().Error("end arena request has failed due to {}", response.Error);
        RaiseUnreportedEnd(StageResultEnum::Error);
        return;
    }
    UpdateSessionId({});
    EndGameplayResultInfoModel end;
    end.IsSuccess = true;
    end.StageResult = response.Data->Result;
    end.PregameInfo = pregameInfo;
    end.StageRewards = response.Data->Rewards;
    EventEndStageCallback(end);
}

} // namespace pellinor
