/*
 * Runs a blitz as an ordered series of rooms that draw on one shared time limit. Campaign setup
 * collects and sorts the rooms, stage selection builds the info for one of them, and starting it
 * uploads the squad and, for the first squad, opens a session through BlitzManager. When a battle
 * ends, its result is stored and then either an update or a cancel goes out, or a loss is reported
 * at once. Replies come back as BlitzManager events and leave as the start and end callbacks. Most
 * steps rely on selectedStageInfo and on roomStageResults, which is keyed by stage id.
 */
#include "game/modes/blitz/blitz_mode_handler.h"

#include "game/app/game_controller.h"
#include "game/backend/models/blitz_models.h"
#include "game/backend/models/squad_models.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/stage_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/shared_context.h"
#include "game/modes/blitz/blitz_manager.h"
#include "game/modes/squad_progression_snapshot.h"

#include <algorithm>

namespace pellinor {

// Starts from empty room data and caches, then subscribes to the three session events.
// BlitzManager puts itself into SharedContext in its own Init; if that has not happened yet,
// nothing is subscribed and no reply would arrive here.
void BlitzModeHandler::Init() {
    BaseGameModeHandler::Init();
    blitzManager = SharedContext::Get<BlitzManager>();
    currentCampaignRoomStageDataLookup.clear();
    sortedRoomStageIds.clear();
    roomStageResults.clear();
    cacheBattleReportLookup = {};
    cachedBlitzSquadInfos = {};
    if (!blitzManager)
        return;
    blitzManager->EventBlitzStartCallback.Add(this, &BlitzModeHandler::OnBlitzStartResponded);
    blitzManager->EventBlitzUpdateCallback.Add(this, &BlitzModeHandler::OnBlitzUpdateResponded);
    blitzManager->EventBlitzCancelCallback.Add(this, &BlitzModeHandler::OnBlitzCancelResponded);
}

void BlitzModeHandler::Dispose() {
    // The events belong to the manager, so the handler must take itself off them while it still
    // holds the pointer; otherwise they would keep calling a disposed handler.
    if (blitzManager) {
        blitzManager->EventBlitzStartCallback.Remove(this);
        blitzManager->EventBlitzUpdateCallback.Remove(this);
        blitzManager->EventBlitzCancelCallback.Remove(this);
    }
    blitzManager = nullptr;
    currentCampaignData = nullptr;
    currentCampaignModifierIds.reset();
    currentCampaignRoomStageDataLookup.clear();
    sortedRoomStageIds.clear();
    roomStageResults.clear();
    cacheBattleReportLookup = {};
    cachedBlitzSquadInfos = {};
    startingSquad = nullptr;
    currentScoreModel = nullptr;
    timeLeftSec = 0;
    selectedStageInfo = nullptr;
    BaseGameModeHandler::Dispose();
}

// Prepares a new run for the selected difficulty and returns the id of its first room. There is no
// id when the campaign or game data is missing or when no rooms match.
std::optional<std::string> BlitzModeHandler::TrySetupCampaignInfo() {
    currentCampaignData = blitzManager ? blitzManager->GetCurrentBlitzCampaign() : nullptr;
    currentCampaignModifierIds = blitzManager ? blitzManager->GetCurrentCampaignModifierIds() : std::nullopt;
    if (!currentCampaignData || !gameDataManager)
        return std::nullopt;
    currentCampaignRoomStageDataLookup.clear();
    sortedRoomStageIds.clear();
    const Rows<BlitzStageData> rooms =
        gameDataManager->GetBlitzStageDataListByCampaignIdAndDifficulty(currentCampaignData->Id, selectedDifficulty);
    if (rooms.empty())
        Log().Error("GameDataManager doesn't contain StageDatafor blitz campaignId : {} difficulty : {}",
                    currentCampaignData->Id, selectedDifficulty);
    // Keyed by id, so a repeated id keeps only its last row. The order list below is built from
    // this lookup, which means that both hold the same rooms.
    for (const Shared<BlitzStageData>& room : rooms)
        currentCampaignRoomStageDataLookup[room->ID] = room;
    std::vector<Shared<BlitzStageData>> ordered = currentCampaignRoomStageDataLookup.Values();
    // Rooms are played by RoomOrder, whatever order the data came in: orders 2, 1 become 1, 2. The
    // position in the sorted list later serves as the squad index.
    std::ranges::stable_sort(ordered, {}, [](const Shared<BlitzStageData>& room) { return room->RoomOrder; });
    for (const Shared<BlitzStageData>& room : ordered)
        sortedRoomStageIds.push_back(room->ID);
    // Old results have to go, since TryGetRoomStageData refuses any room found here and
    // RemainingTime subtracts its clear time.
    roomStageResults.clear();
    if (sortedRoomStageIds.empty())
        return std::nullopt;
    return sortedRoomStageIds.front();
}

// Subtracts the time of each recorded room, won or not, from the campaign's total. With a limit of
// 300 and rooms of 120 and 60 seconds, 120 are left. The result can reach zero or fall below it,
// so callers have to test it.
float BlitzModeHandler::RemainingTime() const {
    float used = 0;
    for (const RoomStageResultModel& room : roomStageResults.Values())
        used += room.ClearGameTime;
    return (currentCampaignData ? currentCampaignData->TotalTimeLimit : 0) - used;
}

// Returns a room with its position in the run, or nothing if the id is unknown, the room already
// has a result, or no time is left. On success it also writes the time limit into the stage record
// held by the lookup, so the value is refreshed on each call and is not a fixed property of the
// room.
std::optional<BlitzModeHandler::Room> BlitzModeHandler::TryGetRoomStageData(const std::string& stageId) {
    const Shared<BlitzStageData> room = currentCampaignRoomStageDataLookup.GetOr(stageId);
    if (!room) {
        Log().Error("Fail to find stage data with Id {} from lookup.", stageId);
        return std::nullopt;
    }
    // The lookup and the sorted list are filled together, so an id that passed the test above is
    // found here.
    const auto position = std::ranges::find(sortedRoomStageIds, stageId);
    const int index = static_cast<int>(position - sortedRoomStageIds.begin());
    if (roomStageResults.contains(stageId)) {
        Log().Error("Room stage with Id {} has already been played.", stageId);
        return std::nullopt;
    }
    const float remaining = RemainingTime();
    if (remaining <= 0) {
        Log().Error("Already reach total time limit, can't start any room stage further.");
        return std::nullopt;
    }
    // The battle's stage timer counts down from the room's limit, which is what the run has left.
    room->TimeLimit = remaining;
    return Room{room, index};
}

bool BlitzModeHandler::TrySetupSelectStageInfo(const std::string& stageId) {
    const std::optional<Room> room = TryGetRoomStageData(stageId);
    if (!room || !gameDataManager)
        return false;
    // The room's position picks the squad: the first room is fought by squad index 0, the second
    // by index 1.
    if (gameController && gameController->GetSquadManager())
        gameController->GetSquadManager()->SetActiveSquad(SquadTypeEnum::Blitz, room->Index);
    const BlitzStageData& stage = *room->StageData;
    if (!gameDataManager->TryGetSubstageData(GameModeEnum::Blitz, stage.StartSubstageID)) {
        Log().Error("GameDataManager doesn't contain SubstageData of substageId : {}", stage.StartSubstageID);
        return false;
    }
    // The end substage is optional and only checked when an id is given, while the start substage
    // must exist.
    if (!stage.EndSubstageID.empty() &&
        !gameDataManager->TryGetSubstageData(GameModeEnum::Blitz, stage.EndSubstageID)) {
        Log().Error("GameDataManager doesn't contain SubstageData of substageId : {}", stage.EndSubstageID);
        return false;
    }
    Shared<GameplayStageInfo> info = CreateStageInfo(std::string(), room->StageData);
    if (!info)
        return false;
    std::vector<Shared<ObjectiveInfo>> objectives;
    for (const char* id : {"A", "B"})
        objectives.push_back(
            MakeShared<ObjectiveInfo>(ObjectiveInfo{id, GameConditionEnum::KillAllEnemies, {id, id}, true}));
    info->ObjectiveData = MakeShared<BaseObjectiveData>(stage.ID, std::move(objectives));
    // The campaign's modifiers are assigned and the chosen intensities appended, in that order;
    // the other way round the assignment would wipe out the intensities. Campaign modifier m1 with
    // intensities i1 and i2 gives m1, i1, i2.
    if (currentCampaignModifierIds)
        info->GameplayModifierIds = *currentCampaignModifierIds;
    if (selectedIntensityIds)
        std::ranges::copy(*selectedIntensityIds, std::back_inserter(info->GameplayModifierIds));
    // Stored only after all checks have passed, so a failed call leaves the earlier selection in
    // place.
    selectedStageInfo = std::move(info);
    return true;
}

// First step of an asynchronous start: the squad preset is uploaded, and OnPresetUploaded carries
// on from there. The outcome arrives through EventStartStageCallback, also when a precondition
// fails here.
void BlitzModeHandler::StartSelectedStage(Shared<SquadInfo> activeSquad) {
    if (!selectedStageInfo || !selectedDifficulty || !activeSquad || !gameController) {
        Log().Error("Please select stage and difficulty before start stage.");
        EventStartStageCallback(false);
        return;
    }
    startingSquad = activeSquad;
    gameController->GetSquadManager()->UpdateSquadPreset(SquadTypeEnum::Blitz, activeSquad->SquadIndex,
                                                         Bind(this, &BlitzModeHandler::OnPresetUploaded));
}

void BlitzModeHandler::OnPresetUploaded(bool isSuccess) {
    // The upload may finish after the handler has been disposed, and then there is no battle left
    // to start.
    if (IsDisposed())
        return;
    // The squad service has shown its own error; the caller still waits for an answer.
    if (!isSuccess || !gameController) {
        EventStartStageCallback(false);
        return;
    }
    SquadManager& squads = *gameController->GetSquadManager();
    const Shared<SquadInfo> active = squads.TryGetActiveSquadInfo(SquadTypeEnum::Blitz);
    if (!active) {
        EventStartStageCallback(false);
        return;
    }
    SetupPregameInfo(*active);
    // Keeps the squads for the result screen until OnGameplayResultContinue empties the slots. All
    // of them are fetched, not just the active one, and an index without a squad leaves its slot
    // untouched.
    for (int index = FIRST_SQUAD_INDEX; index < BLITZ_SQUAD_AMOUNT; ++index)
        if (const Shared<SquadInfo> squad = squads.TryGetSquadInfo(SquadTypeEnum::Blitz, index))
            cachedBlitzSquadInfos.at(index) = squad;
    // Every room after the first goes on in the session that the last update handed out.
    if (active->SquadIndex != FIRST_SQUAD_INDEX) {
        EventStartStageCallback(true);
        return;
    }
    // Only the first squad gets here. The start callback is not raised yet; it follows in
    // OnBlitzStartResponded once the backend has answered.
    BlitzStartModel start;
    start.Difficulty = selectedDifficulty.Value();
    start.IntensityIds = selectedIntensityIds.value_or(std::vector<std::string>());
    start.Squad = active;
    start.RoomId = selectedStageInfo->StageID;
    blitzManager->Start(std::move(start));
}

// The model is not needed, because BlitzManager has already put it into the player data and set
// the session id before raising this event.
void BlitzModeHandler::OnBlitzStartResponded(bool isSuccess, Shared<BlitzModel>) {
    EventStartStageCallback(isSuccess);
}

// Stores the result and then decides how the end is reported. A win waits for the update reply and
// a loss is raised at once, while a forfeit or an error goes through the cancel.
void BlitzModeHandler::EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo> activeSquad,
                                        Shared<GameplayReportModel> blitzReport, BattleReportList battleReport) {
    if (!selectedStageInfo) {
        Log().Error("selectedStageInfo is null");
        RaiseEnd(false, StageResultEnum::Error);
        return;
    }
    // This comes before everything else because RemainingTime, GetCurrentStageResult and the
    // search for the next room all read the stored entry. Without a report the room counts as
    // having taken 0 seconds.
    roomStageResults[selectedStageInfo->StageID] =
        RoomStageResultModel{stageResult, blitzReport ? blitzReport->ClearTime : 0.0f};
    const StageResultEnum result = GetStageResult(stageResult);
    CacheBattleReport(result, activeSquad ? activeSquad->SquadIndex : FIRST_SQUAD_INDEX);
    if (result == StageResultEnum::WIN) {
        UpdateSelectedStage(std::move(activeSquad), std::move(blitzReport), std::move(battleReport));
    } else if (result == StageResultEnum::LOSE) {
        // The session is cancelled when the player leaves the result screen.
        RaiseEnd(true, StageResultEnum::LOSE);
    } else if (result == StageResultEnum::Error) {
        Log().Error("An error occur during end stage. This should not happen before sending BE request.");
        CancelSelectedStage();
    } else if (result == StageResultEnum::Forfeit) {
        CancelSelectedStage();
    } else {
        Log().Error("Invalid stage result {}", static_cast<int>(result));
    }
}

void BlitzModeHandler::CacheBattleReport(StageResultEnum result, int squadIndex) {
    const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
    const std::optional<FactionBattleReport> report =
        battle && battle->GetBattleReportController()
            ? battle->GetBattleReportController()->TryGetFactionBattleReportData(GameplayFactionEnum::Player)
            : std::nullopt;
    if (!report) {
        Log().Error("Fail to get battle report data.");
        return;
    }
    // The slots are read with at(), so an index outside the squad range has to stop here.
    if (squadIndex < 0 || squadIndex >= BLITZ_SQUAD_AMOUNT)
        return;
    cacheBattleReportLookup.at(squadIndex) = *report;
    // Only a first squad that did not win goes on. If squad 0 loses, slot 1 is filled with a
    // default report; if it wins, slot 1 stays free for the battle that squad 1 is about to fight.
    if (result == StageResultEnum::WIN || squadIndex >= SECOND_SQUAD_INDEX)
        return;
    // The result screen also shows the squad that never fought.
    const Shared<SquadInfo> second =
        gameController ? gameController->GetSquadManager()->TryGetSquadInfo(SquadTypeEnum::Blitz, SECOND_SQUAD_INDEX)
                       : nullptr;
    if (!second) {
        Log().Error("Fail to create default battle report due to unable to get blitz second squad info.");
        return;
    }
    cacheBattleReportLookup.at(SECOND_SQUAD_INDEX) =
        BattleReportController::CreateDefaultBattleReport(second->Characters);
}

void BlitzModeHandler::UpdateSelectedStage(Shared<SquadInfo> activeSquad, Shared<GameplayReportModel> blitzReport,
                                           BattleReportList battleReport) {
    // The finished room is already in roomStageResults, so this is the time left for the rooms
    // after it.
    timeLeftSec = RemainingTime();
    BlitzUpdateModel update;
    // The squad is read here and moved into the update further down, so anything derived from it
    // must stay above that move.
    if (activeSquad) {
        const auto [index, damage] = GetMvpPair(*activeSquad);
        update.MvpPairIndex = index;
        update.MvpPairDamage = damage;
        update.Characters = SnapshotSquadProgressionAs<BlitzSquadCharacterDataModel>(
            *activeSquad, userDataManager ? &userDataManager->UserData().GetPlayerCharacter() : nullptr);
    }
    update.RoomId = selectedStageInfo->StageID;
    update.SessionId = sessionId;
    update.Squad = std::move(activeSquad);
    update.TimeLeftSec = timeLeftSec;
    update.BossRaidReport = std::move(blitzReport);
    update.BattleReport = std::move(battleReport);
    blitzManager->Update(std::move(update));
}

// Finds the pair of squad slots that dealt the most damage and returns its index with the summed
// damage. Slots 0 and 1 form pair 0, slots 2 and 3 pair 1, and so on; the last slot of an odd
// count is not looked at. Without a battle report the answer is pair 0 with no damage.
std::pair<int, float> BlitzModeHandler::GetMvpPair(const SquadInfo& squad) const {
    const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
    if (!battle || !battle->GetBattleReportController()) {
        Log().Error("GameplayController is null!!.");
        return {0, 0.0f};
    }
    const BattleReportStatType statType = BattleReportStatType::DamageDealt;
    const Shared<BattleReportData> report =
        battle->GetBattleReportController()->TryGetStatTypeBattleReportData(statType, GameplayFactionEnum::Player);
    if (!report) {
        Log().Error("Unable to find battle report for {} stat.", statType);
        return {0, 0.0f};
    }
    // An empty partner slot and a character without an entry in the report both add nothing.
    const auto damageOf = [&](const std::string& id) {
        return id.empty() ? 0.0f : report->CharacterStats.GetOr(id, 0);
    };
    std::pair<int, float> best{0, 0.0f};
    bool hasPair = false;
    for (int pair = 0; pair < Count(squad.Characters) / 2; ++pair) {
        // Either slot of a pair can supply the pairing, so the second is asked when the first has
        // none.
        Shared<CharacterPairingInfo> pairing = squad.TryGetCharacterPairingInfo(2 * pair);
        if (!pairing)
            pairing = squad.TryGetCharacterPairingInfo(2 * pair + 1);
        if (!pairing)
            continue;
        const float value = 0.0f + damageOf(pairing->CharacterID) + damageOf(pairing->PartnerID);
        // The first pair found is taken even with zero damage: if pair 0 is empty and pair 1 dealt
        // nothing, the result is pair 1. After that only a higher value wins, so with 150 against
        // 150 the earlier pair stays.
        if (!hasPair || value > best.second)
            best = {pair, value};
        hasPair = true;
    }
    return best;
}

// The backend replies do not carry the battle's outcome, so it is read back from the entry that
// EndSelectedStage stored. Error stands for no selected stage or no entry.
StageResultEnum BlitzModeHandler::GetCurrentStageResult() const {
    const RoomStageResultModel* room =
        selectedStageInfo ? roomStageResults.TryGet(selectedStageInfo->StageID) : nullptr;
    if (!room) {
        Log().Error("Fail to get stage result of current selected stage.");
        return StageResultEnum::Error;
    }
    return GetStageResult(room->StageResultData);
}

// The flag is not the battle's outcome: a loss is raised with true and LOSE, a failed update with
// false and Error.
void BlitzModeHandler::RaiseEnd(bool isSuccess, StageResultEnum result, RewardList rewards) {
    EndGameplayResultInfoModel end;
    end.IsSuccess = isSuccess;
    end.StageResult = result;
    end.PregameInfo = pregameInfo;
    end.StageRewards = std::move(rewards);
    EventEndStageCallback(end);
}

void BlitzModeHandler::OnBlitzUpdateResponded(bool isSuccess, Shared<BlitzUpdateResponseModel> reply) {
    if (!isSuccess || !reply) {
        RaiseEnd(false, StageResultEnum::Error);
        return;
    }
    // The score is stored before the end event, so a listener reacting to the event can already
    // read it.
    currentScoreModel = reply->ScoreModel;
    RaiseEnd(true, GetCurrentStageResult(), reply->Rewards);
}

// Offers a next room only after a win. With rooms r1 and r2, winning r1 gives r2, and winning r2
// gives nothing because it is the last. The end test has to come before the iterator is advanced.
std::optional<std::string> BlitzModeHandler::TryGetAvailableNextCombatActId() const {
    if (!selectedStageInfo || sortedRoomStageIds.empty())
        return std::nullopt;
    const RoomStageResultModel* room = roomStageResults.TryGet(selectedStageInfo->StageID);
    if (!room || GetStageResult(room->StageResultData) != StageResultEnum::WIN)
        return std::nullopt;
    const auto position = std::ranges::find(sortedRoomStageIds, selectedStageInfo->StageID);
    if (position == sortedRoomStageIds.end() || std::next(position) == sortedRoomStageIds.end())
        return std::nullopt;
    return *std::next(position);
}

// The cached squads and reports are only needed by the result screen and are dropped here. The
// result itself comes from roomStageResults, so clearing them first does not affect the test
// below.
void BlitzModeHandler::OnGameplayResultContinue() {
    cachedBlitzSquadInfos = {};
    cacheBattleReportLookup = {};
    if (GetCurrentStageResult() == StageResultEnum::LOSE)
        CancelSelectedStage();
}

void BlitzModeHandler::CancelSelectedStage() {
    // A cancel needs both a started run in the player data and a session id. After the last room's
    // update the id is empty, so there is nothing left to cancel. A loss raises nothing here,
    // since it was reported when the battle ended.
    if (!blitzManager || !blitzManager->HasStarted() || sessionId.empty()) {
        Log().Error("Cannot cancel because blitz hasn't start.");
        // A forfeit or an error waits for the cancel's answer; with nothing to cancel it ends here.
        const StageResultEnum result = GetCurrentStageResult();
        if (result == StageResultEnum::Forfeit || result == StageResultEnum::Error)
            RaiseEnd(false, result);
        return;
    }
    blitzManager->Cancel();
}

void BlitzModeHandler::OnBlitzCancelResponded(bool isSuccess, Shared<BlitzModel>) {
    const StageResultEnum result = GetCurrentStageResult();
    // A lost room has already been reported.
    if (result == StageResultEnum::LOSE)
        return;
    // A forfeit with a successful cancel is raised as true and Forfeit; if the cancel failed, it
    // becomes false and Error.
    RaiseEnd(isSuccess, isSuccess ? result : StageResultEnum::Error);
}

// Null can mean an index out of range, a squad with no cached report, or a report without this
// statistic; only the first is logged.
Shared<BattleReportData> BlitzModeHandler::TryGetCacheBattleReportData(int index, BattleReportStatType statType) const {
    if (index < 0 || index >= BLITZ_SQUAD_AMOUNT) {
        Log().Error("Unable get cache battle report data for squad index {}", index);
        return nullptr;
    }
    const std::optional<FactionBattleReport>& report = cacheBattleReportLookup.at(index);
    return report ? report->GetOr(statType) : nullptr;
}

// True only says that the index is in range; the squad handed out is null when its slot is empty.
// On false the output argument is left as it was.
bool BlitzModeHandler::TryGetCachedBlitzSquadInfos(int index, Shared<SquadInfo>& squadInfo) const {
    if (index < 0 || index >= BLITZ_SQUAD_AMOUNT) {
        Log().Error("Unable get cached blitz squad info for squad index {}", index);
        return false;
    }
    squadInfo = cachedBlitzSquadInfos.at(index);
    return true;
}

} // namespace pellinor
