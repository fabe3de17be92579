#pragma once

#include "game/backend/request_slot.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class ArenaManager;
class ErrorMessageController;
class GameDataManager;
class UserDataManager;
struct ArenaMatchHistoryModel;
template <class T>
struct EventResponseModel;
template <class T>
struct PagingModel;

STRING_ENUM(ArenaHistoryTypeEnum, (All), (Attack), (Defend));

/// Searches the player's arena battles of the current season, as attacker, defender or both, a page at a time.
class ArenaMatchHistoryManager : public Object {
public:
    using SearchCallback = Callback<bool, Shared<PagingModel<ArenaMatchHistoryModel>>>;

    void Init(GameDataManager* gameDataManager, UserDataManager* userDataManager,
              ErrorMessageController* errorMessageController, ArenaManager* arenaManager);
    void Dispose();

    /// The page size defaults to the game configuration's. Every call is answered: a search that is refused, for a
    /// page or size below 1 or while another is in flight, answers failure at once.
    void SearchArenaMatchHistory(ArenaHistoryTypeEnum historyType, int pageNumber, SearchCallback callback,
                                 std::optional<int> howManyPerPage = std::nullopt);

private:
    void OnSearchMatchHistoryRespond(const EventResponseModel<PagingModel<ArenaMatchHistoryModel>>& response,
                                     const SearchCallback& callback);

    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<ErrorMessageController> errorMessageController;
    Ref<ArenaManager> arenaManager;
    RequestSlot arenaSearchMatchHistoryBackendRequest;
    bool isDisposed = false;
};

} // namespace pellinor
