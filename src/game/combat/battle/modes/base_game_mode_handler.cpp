/*
 * Holds what the game modes share around a battle: it snapshots the squad before the fight,
 * gathers the characters a stage needs, assembles stage, reward and objective data, and judges the
 * result. Init fetches the managers from the shared context and Dispose lets them go, so most
 * methods check for null and fall back to an empty answer. The mode itself comes from GameMode()
 * and GameProgression(), which select the game data and the progress to read. The pregame snapshot
 * must be set up before character ids are collected, and it travels with the end-of-battle event.
 */
#include "game/combat/battle/modes/base_game_mode_handler.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/progression_models.h"
#include "game/backend/models/squad_models.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/player_character.h"
#include "game/data/player/player_character_model.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/character_data.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

void BaseGameModeHandler::Init() {
    gameController = SharedContext::Get<GameController>();
    userDataManager = SharedContext::Get<UserDataManager>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    errorMessageController = SharedContext::Get<ErrorMessageController>();
    // Points into the user data instead of copying it, so progress is read live; Dispose clears
    // the pointer along with the manager.
    progression = userDataManager ? &userDataManager->UserData().GetPlayerGameProgression() : nullptr;
    playerId = userDataManager ? userDataManager->GetUserID() : std::string();
    isDisposed = false;
}

void BaseGameModeHandler::Dispose() {
    cachedCurrentGameModeStageInfo.clear();
    gameController = nullptr;
    userDataManager = nullptr;
    gameDataManager = nullptr;
    progression = nullptr;
    errorMessageController = nullptr;
    isDisposed = true;
}

bool BaseGameModeHandler::TrySetupNextStageAsSelectedStage() {
    const std::optional<NextAct> next = TryGetNextActData();
    // The checks run in this order because the act can be read only once the optional is known to
    // hold a value. When one fails, the current selection is left alone.
    if (!next || !next->IsAvailable || !next->ActData)
        return false;
    return TrySetupSelectStageInfo(next->ActData->ID);
}

// The order settles overlaps: a forfeit with nobody left alive is still a Forfeit, and a squad
// wiped out loses whether or not time ran out. A win is whatever remains.
StageResultEnum BaseGameModeHandler::GetStageResult(const StageResultData& stageResult) const {
    if (stageResult.IsForfeit)
        return StageResultEnum::Forfeit;
    if (stageResult.PlayableCharacterAliveAmount == 0)
        return StageResultEnum::LOSE;
    if (stageResult.IsTimeOut)
        return StageResultEnum::LOSE;
    return StageResultEnum::WIN;
}

// Records the XP of the player, the characters and the bonds as they stand at the call. Empty
// slots and characters without a record get no entry, yet the slot numbers of the others stay
// unchanged.
void BaseGameModeHandler::SetupPregameInfo(const SquadInfo& activeSquad) {
    auto info = MakeShared<PregameInfo>();
    info->PlayerXP = userDataManager ? userDataManager->GetUserXP() : 0;
    info->SquadCharacterIds = activeSquad.Characters;
    const std::vector<std::string>& ids = info->SquadCharacterIds;
    for (int slot = 0; slot < Count(ids); ++slot) {
        const std::string& id = ids[slot];
        if (id.empty())
            continue;
        const Shared<PlayerCharacterModel> character =
            userDataManager ? userDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(id) : nullptr;
        if (!character) {
            // A pact member is lent for the battle: the player holds no record of it and it earns them no XP.
            if (!activeSquad.RentedCharacter || activeSquad.RentedCharacter->Id != id)
                Logger("{0}| {1}: ", "BaseGameModeHandler")
                    .On(LogChannel::StagingAndDevelopment)
                    .Error("userData doesn't contain characterModel for ID : {}", id);
            continue;
        }
        info->CharacterXPInfos.push_back({slot, id, character->XP});
        // Slots pair up as 0 with 1, 2 with 3 and so on, so a bond is handled only at the odd
        // slot, once both ids are known. Slot 3 looks back to slot 2 and files the bond under pair
        // 3 / 2 = 1.
        if (slot % 2 == 0 || ids[slot - 1].empty() || !gameDataManager)
            continue;
        if (const std::optional<std::string> bondId = gameDataManager->TryGetBondID(ids[slot - 1]))
            info->BondXPInfos.TryAdd({ids[slot - 1], id}, BondXPInfo{slot / 2, character->GetBondXP(*bondId)});
    }
    // Published only when complete. Whoever still holds the previous snapshot keeps it unchanged.
    pregameInfo = std::move(info);
}

// Merges squad and enemy ids into one set, so a character that appears on both sides, or in
// several waves, is listed once.
Set<std::string> BaseGameModeHandler::GetCharacterIdsInSelectedStage() const {
    if (!pregameInfo) {
        Log().Error("Pregame and selected stage info can't be null. Please recheck stage selection process.");
        return {};
    }
    Set<std::string> ids;
    const auto add = [&](const std::string& id) {
        if (id.empty())
            return;
        const Shared<CustomPlayableCharacterData> custom =
            gameDataManager ? gameDataManager->TryGetCustomPlayableCharacterData(id) : nullptr;
        // A custom character is replaced by the character it is built on, so two custom variants
        // of the same one collapse into a single id.
        ids.insert(custom ? custom->CharacterID : id);
    };
    for (const std::string& id : pregameInfo->SquadCharacterIds)
        add(id);
    for (const std::string& id : GetEnemyIdsInSelectedStage())
        add(id);
    return ids;
}

// Walks every wave of every sub-stage in the selected stage. An unknown wave is logged and
// skipped, and the remaining waves still contribute their ids.
Set<std::string> BaseGameModeHandler::GetEnemyIdsInSelectedStage() const {
    Set<std::string> ids;
    if (!selectedStageInfo || !gameDataManager)
        return ids;
    for (const Shared<SubstageData>& substage : selectedStageInfo->SubstageChain()) {
        for (const std::string& waveId : substage->EnemyWaveIDs) {
            const Shared<EnemyWaveData> wave = gameDataManager->TryGetEnemyWaveData(GameMode(), waveId);
            if (!wave) {
                Log().Error("Fail to find enemy wave data with Id <{}> of game mode <{}>.", waveId, GameMode());
                continue;
            }
            for (const std::string& enemyId : wave->EnemyIDs) {
                if (!enemyId.empty())
                    ids.insert(enemyId);
            }
        }
    }
    return ids;
}

std::optional<OverrideStatConfig>
BaseGameModeHandler::TryGetCharacterOverrideStatByGameMode(const std::string& characterId, const SquadInfo* squadInfo,
                                                           GameplayFactionEnum faction) const {
    if (GameMode()->IsPactMemberSupported)
        return TryGetOverrideStatConfigForRentedCharacter(characterId, squadInfo);
    // A default config is a valid answer here, unlike the empty optional, which the rental lookup
    // returns when its input is missing.
    return OverrideStatConfig();
}

std::optional<OverrideStatConfig>
BaseGameModeHandler::TryGetOverrideStatConfigForRentedCharacter(const std::string& characterId,
                                                                const SquadInfo* squadInfo) {
    if (characterId.empty() || !squadInfo) {
        Logger("BaseGameModeHandler| ")
            .On(LogChannel::StagingAndDevelopment)
            .Error("TryGetOverrideStatConfigForRentedCharacter: Character Id or squad info is missing.");
        return std::nullopt;
    }
    // Only the squad's rented member gets the rental stats; everyone else falls through to the
    // default config.
    if (squadInfo->RentedCharacter && squadInfo->RentedCharacter->Id == characterId)
        return CharacterHelper::TryGetRentalCharacterOverrideStatConfig(squadInfo->RentedCharacter.Get());
    return OverrideStatConfig();
}

Shared<GameProgressionModel> BaseGameModeHandler::TryGetGameProgression() const {
    if (!progression)
        return nullptr;
    return progression->TryGetGameProgression(GameProgression());
}

Shared<ActProgressionModel> BaseGameModeHandler::TryGetActProgression(std::string_view actID) const {
    Ref<PlayerGameProgression> source = progression;
    if (!source) {
        // When no progression is cached, as before Init or after Dispose, the user data is fetched
        // from the shared context for this call alone and nothing is stored.
        const Ref<UserDataManager> userData = userDataManager ? userDataManager : SharedContext::Get<UserDataManager>();
        if (!userData)
            return nullptr;
        source = &userData->UserData().GetPlayerGameProgression();
    }
    const Shared<GameProgressionModel> game = source->TryGetGameProgression(GameProgression());
    if (!game)
        return nullptr;
    return game->ActProgression.GetOr(std::string(actID));
}

bool BaseGameModeHandler::IsObjectiveCompleted(const std::string& actID, const std::string& objectiveID) const {
    const Shared<ActProgressionModel> act = TryGetActProgression(actID);
    // An act without a progress record counts as having no completed objectives.
    return act && std::ranges::find(act->CompletedObjectives, objectiveID) != act->CompletedObjectives.end();
}

int BaseGameModeHandler::GetActPlayedCount(const std::string& actID) const {
    const Shared<GameProgressionModel> game = TryGetGameProgression();
    return game ? game->PlayedCounts.GetOr(actID, 0) : 0;
}

// Writes the flags into the objective objects the selected stage already holds, so anyone sharing
// them sees the change.
void BaseGameModeHandler::UpdateCompletedObjectivesInfo() {
    if (!selectedStageInfo || !selectedStageInfo->ObjectiveData)
        return;
    for (const Shared<ObjectiveInfo>& objective : selectedStageInfo->ObjectiveData->Objectives) {
        if (objective)
            objective->SetHasPassed(IsObjectiveCompleted(selectedStageInfo->ActID, objective->ObjectiveID));
    }
}

// Resolves the stage's sub-stage ids into their data. A midway id that cannot be found is logged
// and left out, while the others keep their order.
Shared<GameplayStageInfo> BaseGameModeHandler::CreateStageInfo(const std::string& actID,
                                                               Shared<StageData> stage) const {
    if (!stage || !gameDataManager)
        return nullptr;
    auto info = MakeShared<GameplayStageInfo>();
    info->ActID = actID;
    info->StageID = stage->ID;
    info->StartSubStageData = gameDataManager->TryGetSubstageData(GameMode(), stage->StartSubstageID);
    for (const std::string& id : stage->MidwaySubstageIDs) {
        if (const Shared<SubstageData> substage = gameDataManager->TryGetSubstageData(GameMode(), id))
            info->MidwaySubstageDatas.push_back(substage);
        else
            Log().Error("no sub-stage {} of stage {}", id, stage->ID);
    }
    info->EndSubStageData = gameDataManager->TryGetSubstageData(GameMode(), stage->EndSubstageID);
    // The move comes last because the ids above are still read through this pointer.
    info->StageData = std::move(stage);
    return info;
}

Shared<RewardData> BaseGameModeHandler::CreateRewardData(const GameplayModeActData& act) const {
    auto rewards = MakeShared<RewardData>();
    if (!gameDataManager)
        return rewards;
    // A reward type is left out when its group id is empty or the group is unknown, so the result
    // may hold fewer than three types, or none.
    const auto add = [&](StageRewardTypeEnum type, const std::string& groupId) {
        if (groupId.empty())
            return;
        if (const Shared<RewardGameDataModel> group = gameDataManager->TryGetRewardGroupItemsData(groupId))
            rewards->TryAddFixedReward(type, group->Items);
    };
    add(StageRewardTypeEnum::FirstClear, act.FirstClearRewardGroupID);
    add(StageRewardTypeEnum::FirstAllObjectiveClear, act.FirstCompletedAllObjectivesRewardGroupID);
    add(StageRewardTypeEnum::MainDrops, act.MainRewardsGroupID);
    return rewards;
}

std::optional<std::vector<Shared<ObjectiveInfo>>>
BaseGameModeHandler::TryGetObjectiveInfos(GameplayModeActData& act) const {
    const Shared<ActProgressionModel> progress = TryGetActProgression(act.ID);
    std::optional<std::vector<Shared<ObjectiveInfo>>> objectives =
        act.TryGetGameplayObjectiveInfos(progress ? progress->CompletedObjectives : std::vector<std::string>());
    // An empty optional means the act could not supply objectives, and is passed on as such,
    // distinct from an empty list.
    if (!objectives)
        return std::nullopt;
    for (const Shared<ObjectiveInfo>& objective : *objectives)
        objective->SetHasPassed(IsObjectiveCompleted(act.ID, objective->ObjectiveID));
    return objectives;
}

// Raises the end event from local data, marked unsuccessful whatever the result. The pregame
// snapshot goes along, and is null if none was set up.
void BaseGameModeHandler::RaiseUnreportedEnd(StageResultEnum result) {
    EndGameplayResultInfoModel model;
    model.IsSuccess = false;
    model.StageResult = result;
    model.PregameInfo = pregameInfo;
    EventEndStageCallback(model);
}

} // namespace pellinor
