/*
 * Chooses the opponents offered in the arena and keeps that choice until it is dropped. A
 * selection runs as a routine: it answers from the cached choice if there is one, otherwise
 * requests the pools, then the squads for the codes in them, and draws one opponent from each pool
 * that has entries. The reply handlers fill the caches, and the routine reads them once the
 * request slot is idle, so it learns of a failure by finding a cache empty. Init supplies the
 * managers and has to come first; after Dispose, replies are ignored until the next Init.
 */
#include "game/modes/arena/arena_opponent_pool_manager.h"

#include "engine/core/random.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/arena_models.h"
#include "game/backend/models/response_model.h"
#include "game/backend/requests/arena_requests.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/time/time_manager.h"

#include <algorithm>

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("ArenaOpponentPoolManager| ").On(LogChannel::All);

} // namespace

void ArenaOpponentPoolManager::Init(GameDataManager* gameData, UserDataManager* userData,
                                    ErrorMessageController* errors) {
    gameDataManager = gameData;
    userDataManager = userData;
    errorMessageController = errors;
    currentOpponentCodes.clear();
    lastSeenOpponentCodes.clear();
    // Lets the reply handlers work again after an earlier Dispose.
    isDisposed = false;
}

void ArenaOpponentPoolManager::Dispose() {
    // The requests and the routine stop first, so that the routine doesn't resume on managers and
    // caches that the lines below take away.
    CleanupCachOperation();
    isDisposed = true;
    gameDataManager = nullptr;
    userDataManager = nullptr;
    errorMessageController = nullptr;
    ClearCachedOpponents();
    currentOpponentCodes.clear();
    lastSeenOpponentCodes.clear();
}

void ArenaOpponentPoolManager::GetSelectedOpponentSquadRandom(SelectionCallback callback) {
    selectionRoutine.Restart(SelectionRoutine(std::move(callback)));
}

// The callback is taken by value so that the coroutine owns it across the waits.
Routine ArenaOpponentPoolManager::SelectionRoutine(SelectionCallback callback) {
    if (cachedSelectedOpponents) {
        callback(true, *cachedSelectedOpponents);
        co_return;
    }
    // Read once, before any request, because the caches fill up during the waits and the squad
    // step below must still know that this run began without them. If just one of the two caches
    // is empty, both requests are sent again.
    const bool isComplete = cachedOpponentPools && cachedOpponentSquads;
    if (!isComplete)
        ListOpponentPool();
    // The wait goes by the request slot, so it also covers a request begun through the public
    // ListOpponentPool. When nothing is in flight the routine simply goes on.
    co_await WaitWhile([this] { return arenaListOpponentPoolBackendRequest.IsRequesting(); });
    if (!cachedOpponentPools) {
        callback(false, {});
        co_return;
    }
    if (!isComplete) {
        const std::string ownCode = userDataManager ? userDataManager->GetUserCode() : std::string();
        std::vector<std::string> codes;
        for (std::vector<Shared<ArenaLeaderboardItemModel>>& pool : *cachedOpponentPools) {
            // Edits the cached pools themselves, so the player and null entries stay out of later
            // draws from them too. It has to come before PickOpponents, which reads the entries
            // without a null check. A pool may end up empty, and is then passed over.
            std::erase_if(pool, [&](const auto& entry) { return !entry || entry->PlayerCode == ownCode; });
            for (const Shared<ArenaLeaderboardItemModel>& entry : pool)
                codes.push_back(entry->PlayerCode);
        }
        ListOpponentSquad(codes);
    }
    co_await WaitWhile([this] { return arenaListOpponentSquadBackendRequest.IsRequesting(); });
    if (!cachedOpponentSquads) {
        callback(false, {});
        co_return;
    }
    // Stored before the callback runs, so that the callback can already look up an opponent with
    // TryGetSelectedOpponentModel.
    cachedSelectedOpponents = SelectOpponentsRandom();
    callback(true, *cachedSelectedOpponents);
}

// Each draw avoids only the draw just before it, because the last seen codes are replaced and not
// added to. If A, B and C were offered and then D, E and F, the next draw may offer A again.
// Without pools the last seen codes stay as they are.
std::vector<SelectedOpponentModel> ArenaOpponentPoolManager::SelectOpponentsRandom() {
    currentOpponentCodes.clear();
    if (!cachedOpponentPools)
        return {};
    std::vector<SelectedOpponentModel> result =
        PickOpponents(*cachedOpponentPools, cachedOpponentSquads ? &*cachedOpponentSquads : nullptr,
                      lastSeenOpponentCodes, currentOpponentCodes);
    lastSeenOpponentCodes = currentOpponentCodes;
    return result;
}

std::vector<SelectedOpponentModel> ArenaOpponentPoolManager::PickOpponents(const OpponentPools& pools,
                                                                           const OpponentSquads* squads,
                                                                           const Set<std::string>& lastSeenCodes,
                                                                           Set<std::string>& chosenCodes) {
    std::vector<SelectedOpponentModel> result;
    for (const std::vector<Shared<ArenaLeaderboardItemModel>>& pool : pools) {
        if (pool.empty())
            continue;
        // Collects the entries whose code isn't taken in this draw and, on request, wasn't offered
        // last time. Take a pool of A and B, where A was offered last time and B was just taken
        // from an earlier pool: the strict pass finds nobody, and the looser one finds A.
        const auto pick = [&](bool avoidLastSeen) {
            std::vector<Shared<ArenaLeaderboardItemModel>> candidates;
            for (const Shared<ArenaLeaderboardItemModel>& entry : pool)
                if (!chosenCodes.contains(entry->PlayerCode) &&
                    !(avoidLastSeen && lastSeenCodes.contains(entry->PlayerCode)))
                    candidates.push_back(entry);
            return candidates;
        };
        // A pool of one is used as it stands, so its opponent may repeat from the last draw or
        // from an earlier pool.
        std::vector<Shared<ArenaLeaderboardItemModel>> candidates = pool;
        if (pool.size() >= 2) {
            candidates = pick(true);
            if (candidates.empty())
                candidates = pick(false);
            if (candidates.empty())
                candidates = pool;
        }
        // There is at least one candidate here: the pool has an entry, and each filter that leaves
        // nobody is followed by a looser one, ending with the whole pool.
        const ArenaLeaderboardItemModel& entry = *candidates.at(Random::Index(candidates.size()));
        Shared<ArenaSquadModel> squad = squads ? squads->GetOr(entry.PlayerCode) : nullptr;
        // The opponent is still offered without a squad, so that the pool keeps its place in the
        // result.
        if (!squad)
            LOG.Error("SelectOpponentsRandom: Unable to find squad model for player code {}.", entry.PlayerCode);
        result.push_back({entry.PlayerCode, entry.PlayerName, entry.PlayerXP, entry.Rank, entry.PrefixTitleId,
                          entry.SuffixTitleId, entry.AvatarId, std::move(squad)});
        chosenCodes.insert(entry.PlayerCode);
    }
    return result;
}

// A call during a running cool-down starts it anew from the present moment, so ask
// IsRefreshOpponentsOnCooldown first. Without a game config the cool-down is 0 seconds and is over
// at once, as that check wants an end later than now.
void ArenaOpponentPoolManager::RefreshOpponents() {
    cachedSelectedOpponents.reset();
    const int cooldown = gameDataManager && gameDataManager->GetGameConfig()
                             ? gameDataManager->GetGameConfig()->ArenaRefreshOpponentCooldown
                             : 0;
    // On the server's clock, by which the refresh button counts the cool-down down.
    cooldownEnd = ServerNow().AddSeconds(cooldown);
}

bool ArenaOpponentPoolManager::IsRefreshOpponentsOnCooldown() const {
    return cooldownEnd && *cooldownEnd > ServerNow();
}

void ArenaOpponentPoolManager::ClearCachedOpponents() {
    cachedOpponentPools.reset();
    cachedOpponentSquads.reset();
    cachedSelectedOpponents.reset();
    cooldownEnd.reset();
}

// Replies that have already arrived stay cached. If both pools and squads are there, the next
// selection needs no request.
void ArenaOpponentPoolManager::CleanupCachOperation() {
    arenaListOpponentPoolBackendRequest.Cancel();
    arenaListOpponentSquadBackendRequest.Cancel();
    selectionRoutine.Stop();
}

// Returns a copy, which outlives the cached choice when a refresh drops it.
std::optional<SelectedOpponentModel>
ArenaOpponentPoolManager::TryGetSelectedOpponentModel(const std::string& opponentCode) const {
    if (opponentCode.empty()) {
        LOG.Error("TryGetSelectedOpponentModel: opponentCode is empty");
        return std::nullopt;
    }
    if (!cachedSelectedOpponents)
        return std::nullopt;
    for (const SelectedOpponentModel& opponent : *cachedSelectedOpponents)
        if (opponent.PlayerCode == opponentCode)
            return opponent;
    return std::nullopt;
}

void ArenaOpponentPoolManager::ListOpponentPool() {
    const std::string playerId =
        userDataManager && userDataManager->VerifyPlayerData() ? userDataManager->GetUserID() : std::string();
    arenaListOpponentPoolBackendRequest.Send<ArenaListOpponentPoolBackendRequest>(
        playerId, Bind(this, &ArenaOpponentPoolManager::OnArenaListOpponentPoolRespond));
}

void ArenaOpponentPoolManager::ListOpponentSquad(const std::vector<std::string>& codes) {
    const std::string playerId =
        userDataManager && userDataManager->VerifyPlayerData() ? userDataManager->GetUserID() : std::string();
    // The separator is added only once there is text before it: A1, B2 and C3 become "A1,B2,C3",
    // and an empty list gives an empty string.
    std::string joined;
    for (const std::string& code : codes)
        joined += (joined.empty() ? "" : ",") + code;
    arenaListOpponentSquadBackendRequest.Send<ArenaListOpponentSquadBackendRequest>(
        playerId, joined, Bind(this, &ArenaOpponentPoolManager::OnArenaListOpponentSquadRespond));
}

void ArenaOpponentPoolManager::OnArenaListOpponentPoolRespond(
    const EventResponseModel<ArenaListOpponentPoolResponseModel>& response) {
    // Returns before the events, so listeners hear nothing either once the manager is disposed.
    if (isDisposed)
        return;
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnArenaListOpponentPoolRespond: arena list opponent pool request has failed due to {}",
                  response.Error);
        if (errorMessageController)
            errorMessageController->ShowError(ErrorCodes::Arena::ARENA_LIST_OPPONENT_POOL_EXCEPTION);
        // The cache isn't touched on failure. Pools from an earlier request, if there are any,
        // still serve the waiting selection; otherwise it reports false.
        EventArenaListOpponentPoolCallback(false, nullptr);
        return;
    }
    cachedOpponentPools = response.Data->OpponentLeaderboardItemPools;
    EventArenaListOpponentPoolCallback(true, response.Data);
}

void ArenaOpponentPoolManager::OnArenaListOpponentSquadRespond(
    const EventResponseModel<ArenaListOpponentSquadResponseModel>& response) {
    if (isDisposed)
        return;
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnArenaListOpponentSquadRespond: arena list opponent squad request has failed due to {}",
                  response.Error);
        if (errorMessageController)
            errorMessageController->ShowError(ErrorCodes::Arena::ARENA_LIST_OPPONENT_SQUAD_EXCEPTION);
        EventArenaListOpponentSquadCallback(false, nullptr);
        return;
    }
    // Stored before the event is raised, so a listener that starts a selection finds the squads in
    // place.
    cachedOpponentSquads = response.Data->OpponentSquads;
    EventArenaListOpponentSquadCallback(true, response.Data);
}

} // namespace pellinor
