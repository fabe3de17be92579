#pragma once

#include "game/backend/request_slot.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class ErrorMessageController;
class GameDataManager;
class UserDataManager;
struct ArenaLeaderboardItemModel;
struct ArenaListOpponentPoolResponseModel;
struct ArenaListOpponentSquadResponseModel;
struct ArenaSquadModel;
template <class T>
struct EventResponseModel;

/// One opponent that the attack screen offers.
struct SelectedOpponentModel {
    std::string PlayerCode;
    std::string PlayerName;
    int PlayerXP = 0;
    int Rank = 0;
    std::string PrefixTitleId;
    std::string SuffixTitleId;
    std::string AvatarId;
    /// Empty when the backend sent no squad for the code.
    Shared<ArenaSquadModel> SquadModel;
};

/// Finds the opponents that the arena offers: one at random from each pool that the backend sends, avoiding those
/// offered the last time, with their defence squads. The choice holds until a refresh, the end of a battle or a
/// restart; a refresh starts a cool-down.
class ArenaOpponentPoolManager : public Object {
public:
    static constexpr int DISPLAY_OPPONENT_AMOUNT = 3;

    using SelectionCallback = Callback<bool, const std::vector<SelectedOpponentModel>&>;

    Event<bool, Shared<ArenaListOpponentPoolResponseModel>> EventArenaListOpponentPoolCallback;
    Event<bool, Shared<ArenaListOpponentSquadResponseModel>> EventArenaListOpponentSquadCallback;

    void Init(GameDataManager* gameDataManager, UserDataManager* userDataManager,
              ErrorMessageController* errorMessageController);
    void Dispose();

    /// A running selection is replaced, and its callback never called.
    void GetSelectedOpponentSquadRandom(SelectionCallback callback);
    /// Keeps the candidates, so that the next choice needs no request.
    void RefreshOpponents();
    bool IsRefreshOpponentsOnCooldown() const;
    const std::optional<DateTime>& CachedRefreshOpponentsCooldownEnd() const { return cooldownEnd; }
    /// The codes offered last stay, so that the next choice still avoids them.
    void ClearCachedOpponents();
    void CleanupCachOperation();
    [[nodiscard]] std::optional<SelectedOpponentModel>
    TryGetSelectedOpponentModel(const std::string& opponentCode) const;

    void ListOpponentPool();
    void ListOpponentSquad(const std::vector<std::string>& codes);

    using OpponentPools = std::vector<std::vector<Shared<ArenaLeaderboardItemModel>>>;
    using OpponentSquads = Map<std::string, Shared<ArenaSquadModel>>;

    /// One opponent per pool that has an entry, in pool order. A pool of two or more avoids the codes already taken
    /// and those offered last; when that leaves nobody it forgets the latter, then takes any entry. `chosenCodes`
    /// receives the codes taken.
    static std::vector<SelectedOpponentModel> PickOpponents(const OpponentPools& pools, const OpponentSquads* squads,
                                                            const Set<std::string>& lastSeenCodes,
                                                            Set<std::string>& chosenCodes);

private:
    Routine SelectionRoutine(SelectionCallback callback);
    std::vector<SelectedOpponentModel> SelectOpponentsRandom();
    void OnArenaListOpponentPoolRespond(const EventResponseModel<ArenaListOpponentPoolResponseModel>& response);
    void OnArenaListOpponentSquadRespond(const EventResponseModel<ArenaListOpponentSquadResponseModel>& response);

    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<ErrorMessageController> errorMessageController;
    RequestSlot arenaListOpponentPoolBackendRequest;
    RequestSlot arenaListOpponentSquadBackendRequest;
    RoutineSlot selectionRoutine;
    std::optional<OpponentPools> cachedOpponentPools;
    std::optional<OpponentSquads> cachedOpponentSquads;
    Set<std::string> currentOpponentCodes;
    Set<std::string> lastSeenOpponentCodes;
    std::optional<std::vector<SelectedOpponentModel>> cachedSelectedOpponents;
    std::optional<DateTime> cooldownEnd;
    bool isDisposed = false;
};

} // namespace pellinor
