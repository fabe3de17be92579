/*
 * Runs the arena match-history popup and the detail popup of a single match. Button events from
 * the two visualizers start coroutines that search the matches, load the portrait atlases and then
 * show or refresh a popup, in that order. Search results are kept per history type, so a tab seen
 * before can be redrawn without a new search until a newer match makes its list stale. The current
 * tab, the player's code and the stored lists are shared by the routines, and Init must run before
 * a popup is opened.
 */
#include "game/modes/arena/history/arena_match_history_handler.h"

#include "game/app/game_controller.h"
#include "game/backend/models/arena_models.h"
#include "game/backend/models/leaderboard_models.h"
#include "game/backend/models/response_model.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/modes/arena/arena_manager.h"
#include "game/modes/arena/arena_match_history_manager.h"
#include "game/social/leaderboard_manager.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("{0}| ", "ArenaMatchHistoryHandler").On(LogChannel::All);

using Histories = ArenaMatchHistoryHandler::Histories;

/// The newest match of the list that passes the test; the earliest date when none does.
DateTime NewestOf(const Histories& histories, const std::function<bool(const ArenaMatchHistoryModel&)>& isWanted) {
    // Relies on the newest-first order that UpdateHistories gives the lists: the first hit is the
    // newest, so the scan can stop there.
    for (const Shared<ArenaMatchHistoryModel>& history : histories)
        if (history && isWanted(*history))
            return history->CreatedAt;
    // The earliest date stands for "no such match". As the new side of the comparison in
    // UpdateHistories it is never later than a stored date, so it drops nothing.
    return DateTime::MinValue();
}

} // namespace

void ArenaMatchHistoryHandler::Init() {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    userDataManager = game->GetUserDataManager();
    arenaMatchHistoryManager = game->GetArenaManager()->ArenaMatchHistoryManager().Get();
    leaderboardManager = game->GetLeaderboardManager().Get();
    historyVisualizer = MakeOwned<ArenaMatchHistoryVisualizer>();
    historyVisualizer->Init();
    historyDetailVisualizer = MakeOwned<ArenaMatchHistoryDetailVisualizer>();
    historyDetailVisualizer->Init();
    loadingVisualizer.Init();
    arenaMatchHistories.clear();
    opponentRanks.clear();
    historyVisualizer->EventBackgroundButtonClicked.Add(this, &ArenaMatchHistoryHandler::OnHistoryClosed);
    historyVisualizer->EventCloseButtonClicked.Add(this, &ArenaMatchHistoryHandler::OnHistoryClosed);
    historyVisualizer->EventTypeButtonClicked.Add(this, &ArenaMatchHistoryHandler::OnTypeButtonClicked);
    historyVisualizer->EventNodeMoreInfoButtonClicked.Add(this, &ArenaMatchHistoryHandler::OnNodeMoreInfo);
    historyDetailVisualizer->EventBackgroundButtonClicked.Add(this, &ArenaMatchHistoryHandler::OnDetailClosed);
    historyDetailVisualizer->EventCloseButtonClicked.Add(this, &ArenaMatchHistoryHandler::OnDetailClosed);
    historyDetailVisualizer->EventConfirmButtonClicked.Add(this, &ArenaMatchHistoryHandler::OnDetailClosed);
}

void ArenaMatchHistoryHandler::Dispose() {
    // The routines stop first because they use the managers and visualizers that are cleared
    // below.
    openRoutine.Stop();
    updateRoutine.Stop();
    detailRoutine.Stop();
    userDataManager = nullptr;
    arenaMatchHistoryManager = nullptr;
    leaderboardManager = nullptr;
    if (historyVisualizer)
        historyVisualizer->Dispose();
    if (historyDetailVisualizer)
        historyDetailVisualizer->Dispose();
    historyVisualizer = nullptr;
    historyDetailVisualizer = nullptr;
    // A stopped routine does not reach its own HideLoading, so the circle is turned off here,
    // while its visualizer is still usable.
    HideLoading();
    loadingVisualizer.Dispose();
    arenaMatchHistories.clear();
    opponentRanks.clear();
}

void ArenaMatchHistoryHandler::OpenPopup() {
    openRoutine.Restart(OpenRoutine());
}

// Null means that the type has no stored list; a search that found no matches gives a pointer to
// an empty list instead. The pointer leads into the map, so it must not be used after that entry
// is erased or the map cleared.
const Histories* ArenaMatchHistoryHandler::TryGetHistories(ArenaHistoryTypeEnum type) const {
    const auto found = arenaMatchHistories.find(type);
    return found == arenaMatchHistories.end() ? nullptr : &found->second;
}

void ArenaMatchHistoryHandler::ShowLoading() {
    // The flag is not a counter: repeated calls enable the circle once, and a single HideLoading
    // turns it off.
    if (!isShowLoading) {
        isShowLoading = true;
        loadingVisualizer.EnableLoadingCircleScreen();
    }
}

void ArenaMatchHistoryHandler::HideLoading() {
    if (isShowLoading) {
        isShowLoading = false;
        loadingVisualizer.DisableLoadingCircleScreen();
    }
}

// On failure the answer's list stays empty and nothing is stored for the type, so a later visit to
// that tab searches again.
Routine ArenaMatchHistoryHandler::SearchMatchHistoryRoutine(ArenaHistoryTypeEnum type, Shared<Answer> answer) {
    // The manager answers every search, a refused one at once, so this never waits for a reply that cannot come.
    arenaMatchHistoryManager->SearchArenaMatchHistory(
        type, 1, Bind(this, [this, type, answer](bool isSuccess, Shared<PagingModel<ArenaMatchHistoryModel>> page) {
            if (isSuccess && page) {
                UpdateHistories(type, page->Data);
                // Read back from the map rather than from the page, because the stored copy is the
                // one that was sorted and freed of null entries.
                answer->Histories = arenaMatchHistories[type];
            } else {
                LOG.Error("SearchMatchHistoryRoutine: Fail to search match history or search result is null.");
            }
            // Set on success and failure alike; otherwise the wait below would not end.
            answer->IsDone = true;
        }));
    co_await WaitUntil([answer] { return answer->IsDone; });
}

Routine ArenaMatchHistoryHandler::LoadHistoryAtlasesRoutine(ArenaHistoryTypeEnum type, Histories histories) {
    const Shared<bool> isLoaded = MakeShared<bool>(false);
    historyVisualizer->LoadAtlases(histories, type, Bind(this, [isLoaded] { *isLoaded = true; }));
    co_await WaitUntil([isLoaded] { return *isLoaded; });
}

Routine ArenaMatchHistoryHandler::OpenRoutine() {
    ShowLoading();
    // Must be set before the search, since UpdateHistories compares it with the codes of both
    // sides to tell attacks from defences.
    playerCode = userDataManager->GetUserCode();
    historyType = DEFAULT_HISTORY_TYPE;
    const Shared<Answer> answer = MakeShared<Answer>();
    co_await SearchMatchHistoryRoutine(historyType, answer);
    co_await LoadHistoryAtlasesRoutine(historyType, answer->Histories);
    const Shared<bool> isShown = MakeShared<bool>(false);
    historyVisualizer->ShowPopup(playerCode, answer->Histories, historyType,
                                 Bind(this, [isShown](bool) { *isShown = true; }));
    // A popup already held answers nothing; the loading circle must not wait for it.
    co_await WaitUntil([this, isShown] { return *isShown || !historyVisualizer->HasPopup(); });
    HideLoading();
}

void ArenaMatchHistoryHandler::OnTypeButtonClicked(ArenaHistoryTypeEnum type) {
    if (type == historyType)
        return;
    historyType = type;
    updateRoutine.Restart(UpdateRoutine());
}

Routine ArenaMatchHistoryHandler::UpdateRoutine() {
    ShowLoading();
    // The local copy keeps the steps after each wait on the same type, even if the member changes
    // meanwhile.
    const ArenaHistoryTypeEnum type = historyType;
    if (const Histories* stored = TryGetHistories(type)) {
        historyVisualizer->UpdatePopup(playerCode, *stored, type);
        HideLoading();
        co_return;
    }
    historyVisualizer->UnloadAtlas(type);
    const Shared<Answer> answer = MakeShared<Answer>();
    co_await SearchMatchHistoryRoutine(type, answer);
    co_await LoadHistoryAtlasesRoutine(type, answer->Histories);
    historyVisualizer->UpdatePopup(playerCode, answer->Histories, type);
    HideLoading();
}

void ArenaMatchHistoryHandler::UpdateHistories(ArenaHistoryTypeEnum type, Histories histories) {
    // Null entries go first, because the sort below dereferences each element.
    std::erase(histories, nullptr);
    // Newest first; matches with the same date are ordered by ascending id, so their order does
    // not depend on the reply.
    std::ranges::stable_sort(histories, [](const auto& a, const auto& b) {
        return a->CreatedAt != b->CreatedAt ? a->CreatedAt > b->CreatedAt : a->Id < b->Id;
    });
    // An empty result is stored too, so that tab is not searched again while the popup stays open.
    arenaMatchHistories[type] = histories;
    if (histories.empty())
        return;
    const auto attacked = [this](const ArenaMatchHistoryModel& history) { return history.OffenseCode == playerCode; };
    const auto defended = [this](const ArenaMatchHistoryModel& history) { return history.DefenseCode == playerCode; };
    const auto any = [](const ArenaMatchHistoryModel&) { return true; };
    // Erases another type's stored list when the fresh one proves it outdated. If the newest
    // attack just fetched is from 12:00 and the stored All list's newest attack is from 11:00, All
    // is erased and its next visit searches again. Equal dates keep it.
    const auto dropIfStale = [this](ArenaHistoryTypeEnum kept, DateTime newest, const auto& isWanted,
                                    bool isFallingBackToOldest) {
        const Histories* stored = TryGetHistories(kept);
        if (!stored || stored->empty())
            return;
        DateTime keptNewest = NewestOf(*stored, isWanted);
        // An All list without a match of the wanted kind is judged by its oldest entry. If it
        // spans 10:00 to 11:00 with defences only, an attack from 10:30 should have been in it, so
        // it is dropped; one from 09:00 is older than the list reaches, so it stays.
        if (keptNewest == DateTime::MinValue() && isFallingBackToOldest && stored->back())
            keptNewest = stored->back()->CreatedAt;
        if (newest > keptNewest)
            arenaMatchHistories.erase(kept);
    };
    switch (type) {
    case ArenaHistoryTypeEnum::All:
        // The kept Attack list is compared by its first entry, whichever it is, so it needs no
        // fallback to the oldest one.
        dropIfStale(ArenaHistoryTypeEnum::Attack, NewestOf(histories, attacked), any, false);
        dropIfStale(ArenaHistoryTypeEnum::Defend, NewestOf(histories, defended), any, false);
        break;
    case ArenaHistoryTypeEnum::Attack:
        dropIfStale(ArenaHistoryTypeEnum::All, NewestOf(histories, any), attacked, true);
        break;
    case ArenaHistoryTypeEnum::Defend:
        dropIfStale(ArenaHistoryTypeEnum::All, NewestOf(histories, any), defended, true);
        break;
    default: LOG.Error("{0}: History type <{1}> is invalid.", "UpdateHistories", type.Value());
    }
}

void ArenaMatchHistoryHandler::OnNodeMoreInfo(const std::string& historyId) {
    detailRoutine.Restart(OpenHistoryDetailPopupRoutine(historyId));
}

// The id is taken by value, so the coroutine keeps its own copy across the waits.
Routine ArenaMatchHistoryHandler::OpenHistoryDetailPopupRoutine(std::string historyId) {
    const Histories* stored = TryGetHistories(historyType);
    if (!stored) {
        LOG.Error("{0}: Fail to find history data of type <{1}>.", "OpenHistoryDetailPopupRoutine",
                  historyType.Value());
        HideLoading();
        co_return;
    }
    const auto found = std::ranges::find_if(*stored, [&](const auto& history) { return history->Id == historyId; });
    if (found == stored->end()) {
        LOG.Error("OpenHistoryDetailPopupRoutine: Fail to find history data with id <{}>.", historyId);
        HideLoading();
        co_return;
    }
    // Holding the match itself keeps it alive if the stored lists are cleared during the waits
    // below.
    const Shared<ArenaMatchHistoryModel> history = *found;
    const Shared<bool> isLoaded = MakeShared<bool>(false);
    // Starts before the rank request so that both run side by side; the wait for the atlases comes
    // after the rank is known.
    historyDetailVisualizer->LoadAtlases(*history, Bind(this, [isLoaded] { *isLoaded = true; }));
    const bool isOffense = history->OffenseCode == playerCode;
    // The opponent is the other side: if the player attacked, the defender's code, otherwise the
    // attacker's.
    const std::string opponentCode = isOffense ? history->DefenseCode : history->OffenseCode;
    int opponentRank = DEFAULT_OPPONENT_RANK;
    if (const auto known = opponentRanks.find(opponentCode); known != opponentRanks.end()) {
        opponentRank = known->second;
    } else {
        ShowLoading();
        // The service answers every call; one it does not send answers failure at once, and the rank stays 0.
        const Shared<std::optional<int>> rank = MakeShared<std::optional<int>>();
        leaderboardManager->GetOpponentRankArenaLeaderboardBackendRequest(
            opponentCode,
            Bind(this, [this, opponentCode, rank](bool isSuccess, Shared<ArenaRankInfoResponseModel> reply) {
                if (isSuccess && reply) {
                    // Only a successful answer is remembered, so a failed lookup is asked again
                    // next time. Closing the popups does not clear these ranks.
                    opponentRanks[opponentCode] = reply->Rank;
                    *rank = reply->Rank;
                } else {
                    LOG.Error("GetOpponentRankRoutine: Fail to get opponent rank with code <{}>.", opponentCode);
                    *rank = DEFAULT_OPPONENT_RANK;
                }
            }));
        // The optional separates "no answer yet" from an answered rank of 0, which also ends the
        // wait.
        co_await WaitUntil([rank] { return rank->has_value(); });
        opponentRank = **rank;
        HideLoading();
    }
    co_await WaitUntil([isLoaded] { return *isLoaded; });
    const Shared<bool> isShown = MakeShared<bool>(false);
    historyDetailVisualizer->ShowPopup(history, isOffense, opponentRank,
                                       Bind(this, [isShown](bool) { *isShown = true; }));
    co_await WaitUntil([this, isShown] { return *isShown || !historyDetailVisualizer->HasPopup(); });
}

void ArenaMatchHistoryHandler::OnHistoryClosed() {
    historyVisualizer->HideMatchHistoryPopup();
    historyVisualizer->UnloadAtlases();
    // Forces the next opening to search afresh.
    arenaMatchHistories.clear();
}

// The stored lists stay, because the history popup underneath still draws on them.
void ArenaMatchHistoryHandler::OnDetailClosed() {
    historyDetailVisualizer->HideMatchHistoryDetailPopup();
    historyDetailVisualizer->UnloadAtlases();
}

} // namespace pellinor
