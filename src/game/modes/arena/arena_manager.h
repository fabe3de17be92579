/*
 * Declares the arena's request and answer hub: callers send through methods that return nothing,
 * and hear the outcome later through the matching event. A start answers with the session id that
 * the end must carry, so the two calls form a pair; ArenaModeHandler drives both. The campaign
 * lookups serve other arena classes too: ArenaMatchHistoryManager reads the current campaign to
 * narrow its searches, and ArenaModeHandler reads it to fill a bot's squad. Each request kind has
 * its own slot, which is where its in-flight state lives.
 */
#pragma once

#include "game/backend/hub/signalr_listener.h"
#include "game/backend/request_slot.h"
#include "game/data/character/character_stat_info.h"

namespace pellinor {

// Forward declarations are enough for the pointers, references and event payloads below. Code that
// looks inside a payload must include the header that defines it, as ArenaModeHandler does with
// arena_models.h.
class ArenaMatchHistoryManager;
class ArenaOpponentPoolManager;
class ErrorMessageController;
class GameController;
class GameDataManager;
class NetworkBackendManager;
class UserDataManager;
struct ArenaCampaignData;
struct ArenaClaimRewardResponseModel;
struct ArenaClaimSeasonRewardResponseModel;
struct ArenaEndModel;
struct ArenaEndResponseModel;
struct ArenaModel;
struct ArenaSeasonModel;
struct ArenaSquadModel;
struct ArenaStartModel;
struct ArenaStartResponseModel;
struct ClaimArenaDefenseRewardModel;
struct ClaimRewardModel;
struct CountArenaDefenseRecordModel;
struct GetArenaResponseModel;
struct UpdateArenaDefenseSignalRModel;
template <class T>
struct EventResponseModel;

/// The arena's backend client and season authority: it sends the arena's requests, keeps the player's arena data
/// current, hears the results of battles fought against the player's defence, decides which season is current, and
/// builds the stats with which an opponent's characters fight. It owns the opponent pool.
class ArenaManager : public Object {
public:
    // A pattern rather than a finished key: the {0} has to be filled in before it is used.
    static constexpr const char* SEEN_RESULT_CAMPAIGN_KEY = "SeenArenaResultCampaign:{0}";

    Event<bool, Shared<GetArenaResponseModel>> EventGetArenaCallback;
    /// With the arena record and the session id.
    Event<bool, Shared<ArenaModel>, const std::string&> EventArenaStartCallback;
    // Test the pointer as well as the flag: ArenaModeHandler counts a success with a null payload
    // as a failed end.
    Event<bool, Shared<ArenaEndResponseModel>> EventArenaEndCallback;
    Event<bool, Shared<ClaimRewardModel>> EventClaimRewardCallback;
    Event<bool, Shared<ClaimRewardModel>> EventClaimSeasonRewardCallback;
    Event<bool, Shared<CountArenaDefenseRecordModel>> EventCountArenaDefenseRecordCallback;
    Event<bool, Shared<ClaimArenaDefenseRewardModel>> EventClaimArenaDefenseRewardCallback;
    // Unlike the events above, this one has no success flag and lends its model by reference, so a
    // listener that needs the data after it returns must copy it.
    Event<const UpdateArenaDefenseSignalRModel&> EventArenaDefenseSignalRCallback;

    ArenaManager(GameController& gameController, GameDataManager& gameDataManager, UserDataManager& userDataManager,
                 ErrorMessageController& errorMessageController);
    ~ArenaManager() override;
    void Init();
    void Dispose();

    // The type is written with its namespace because, inside the class, this method's name hides
    // the class of the same name. The caller gets a look at the owner and takes no ownership;
    // CacheCurrentRanks tests it for null before use.
    const Owned<pellinor::ArenaOpponentPoolManager>& ArenaOpponentPoolManager() const { return opponentPool; }
    const Owned<pellinor::ArenaMatchHistoryManager>& ArenaMatchHistoryManager() const { return matchHistory; }

    /// Each sends nothing while one of its kind is in flight.
    void Get();
    // Taken by value so that the caller can move its model in, as ArenaModeHandler does after its
    // squad upload has succeeded.
    void Start(ArenaStartModel start);
    // The model's session id comes from EventArenaStartCallback, so a start has to be answered
    // before its end is sent.
    void End(ArenaEndModel end);
    void ClaimHighestRankReward(const std::string& campaignId, const std::string& rewardId);
    void ClaimAll(const std::string& campaignId);
    void ClaimSeasonReward(const std::string& campaignId);
    void CountArenaDefenseRecordRequest(bool isClaimable);
    void ClaimArenaDefenseReward();
    /// Answers a start that was never sent.
    void ForceStart(Shared<ArenaModel> mockupArenaModel, const std::string& mockupSessionId);
    bool IsGetRequesting() const { return arenaGetBackendRequest.IsRequesting(); }
    // The listener is tested first, so this is false, not a crash, while none exists.
    bool IsListeningSignalR() const { return listener && listener->IsListening(); }

    // Callers allow for null: the match history then searches with an empty campaign id, and a
    // bot's squad stays unfilled.
    [[nodiscard]] Shared<ArenaCampaignData> GetCurrentArenaCampaign() const;
    [[nodiscard]] Shared<ArenaCampaignData> GetNextArenaCampaign() const;
    [[nodiscard]] Shared<ArenaCampaignData> TryGetArenaCampaign(DateTime dateTime) const;
    [[nodiscard]] Shared<ArenaCampaignData> TryGetNextArenaCampaign(DateTime dateTime) const;
    bool IsCurrentArenaCampaignActive() const;
    // No value and an empty list are different answers, so test the optional before reading the
    // list.
    [[nodiscard]] std::optional<std::vector<std::string>> GetCurrentCampaignModifierIds() const;
    /// The default arena modifiers, then the season's.
    std::vector<std::string> GetArenaModifierIds() const;
    [[nodiscard]] Shared<ArenaModel> GetPlayerArenaModel() const;
    [[nodiscard]] Shared<ArenaSeasonModel> GetPlayerPreviousArenaSeasonModel() const;
    bool HasStarted() const;
    /// True when there is no finished season to show; `previousCampaignId` names the one that there is.
    bool IsPreviousArenaSeasonResultSeen(std::string& previousCampaignId) const;
    std::string GetSeenArenaSeasonResultCampaignFromPlayerPref() const;
    void SaveSeenArenaSeasonResultCampaignInPlayerPref(const std::string& arenaCampaignId);

    // The squad is a plain pointer that the caller keeps alive for the call. ArenaModeHandler logs
    // an empty result as missing stats and does not fall back to others.
    [[nodiscard]] std::optional<OverrideStatConfig>
    TryGetArenaCharacterOverrideStat(const std::string& characterId, const ArenaSquadModel* squad) const;

private:
    [[nodiscard]] Shared<ArenaCampaignData> FindCampaign(DateTime dateTime, bool isNextWanted) const;
    // This and the bot variant take the squad by reference, so a null squad must be ruled out
    // before either is called.
    [[nodiscard]] std::optional<OverrideStatConfig>
    TryGetArenaPlayerCharacterOverrideStat(const std::string& characterId, const ArenaSquadModel& squad) const;
    [[nodiscard]] std::optional<OverrideStatConfig>
    TryGetArenaBotCharacterOverrideStat(const std::string& characterId, const ArenaSquadModel& squad) const;
    std::string VerifiedPlayerId() const;
    std::string SeenResultKey() const;
    void OnUserSignedIn();
    void OnUserCleared();
    void OnSignalRCallbackReceived(bool isSuccess, const std::string& clientId, const std::string& data);
    void OnGetArenaRespond(const EventResponseModel<GetArenaResponseModel>& response);
    void OnArenaStartRespond(const EventResponseModel<ArenaStartResponseModel>& response);
    void OnArenaEndRespond(const EventResponseModel<ArenaEndResponseModel>& response);
    void OnClaimRewardResponse(const EventResponseModel<ArenaClaimRewardResponseModel>& response);
    void OnClaimSeasonRewardResponse(const EventResponseModel<ArenaClaimSeasonRewardResponseModel>& response);
    void OnCountArenaDefenseRecordRespond(const EventResponseModel<CountArenaDefenseRecordModel>& response);
    void OnClaimArenaDefenseRewardRespond(const EventResponseModel<ClaimArenaDefenseRewardModel>& response);

    Ref<GameController> gameController;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<ErrorMessageController> errorMessageController;
    Ref<NetworkBackendManager> networkBackendManager;
    Owned<pellinor::ArenaOpponentPoolManager> opponentPool;
    Owned<pellinor::ArenaMatchHistoryManager> matchHistory;
    // Separate slots keep the kinds independent: a running Get does not occupy the slot that a
    // Start needs, nor a single reward claim the slot of a claim for all.
    RequestSlot arenaGetBackendRequest;
    RequestSlot arenaStartBackendRequest;
    RequestSlot arenaEndBackendRequest;
    RequestSlot arenaClaimHighestRankRewardBackendRequest;
    RequestSlot arenaClaimAllHighestRankRewardBackendRequest;
    RequestSlot arenaClaimSeasonRewardBackendRequest;
    RequestSlot countArenaDefenseRecordBackendRequest;
    RequestSlot claimArenaDefenseRewardBackendRequest;
    Owned<SignalRListenerString> listener;
    std::string playerId;
    // Members are destroyed in reverse order of declaration, so the subscriptions go before the
    // listener, the request slots and the two owned managers. Keep that in mind when moving
    // fields.
    Subscriptions subscriptions;
    bool isDisposed = false;
};

} // namespace pellinor
