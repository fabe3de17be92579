#pragma once

#include "game/backend/request_slot.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class DailyResetTimeManager;
class ErrorMessageController;
class GameController;
class GameDataManager;
class TimeManager;
class UserDataManager;
struct CharacterHangoutResponseModel;
struct HangoutCharacterResponseModel;
template <class T>
struct EventResponseModel;

/// The day's hangout: who stands in the exploration scene and where, whom the player has met today, and how often each
/// pair has hung out. It sends a hangout, patches the bond progress it brings, fetches again at the daily reset, and
/// keeps on the device when the player last talked to each character.
class HangoutManager : public Object, public IHangoutHistory {
public:
    static constexpr const char* SEPERATOR = ",";
    static constexpr const char* PLAYER_PREF_HANGOUT_TALK_KEY = "Hangout_Talk_{0}_{1}";

    using SpawnZones = Map<std::string, int>;
    using HangoutCounts = Map<std::string, Map<std::string, int>>;

    Event<const SpawnZones&> EventHangoutCharacterUpdated;
    Event<const Set<std::string>&> EventAlreadyHangoutCharactersUpdated;
    /// Once per hangout reply: the new met set, or nothing on failure.
    Event<const std::optional<Set<std::string>>&> EventHangoutCompleted;

    HangoutManager(GameController& gameController, GameDataManager& gameDataManager, UserDataManager& userDataManager,
                   TimeManager& timeManager, DailyResetTimeManager& dailyResetTimeManager,
                   ErrorMessageController& errorMessageController);
    void Init();
    void Dispose();

    /// Each sends nothing while its previous request is in flight.
    void GetHangoutCharacterFromBackend();
    void ResetHangoutCharacter();
    void StartCharacterHangout(const std::string& characterId, const std::string& hangoutCharacterId);
    /// Whether the player has not talked to the character since the last daily reset.
    bool IsFirstTimeTalkWithHangoutCharacter(const std::string& hangoutCharacterId) const;
    void FinishTalkWithHangoutCharacter(const std::string& hangoutCharacterId);
    /// Back to not fetched; requests in flight go on.
    void ClearHangoutData();
    bool IsFetchingHangoutCharacters() const { return getCharacterBackendRequest.IsRequesting(); }

    /// These three are empty until the first fetch.
    const std::optional<SpawnZones>& CharacterIdToSpawnZone() const { return characterIdToSpawnZone; }
    const std::optional<Set<std::string>>& AlreadyHangoutCharacterIds() const { return alreadyHangoutCharacterIds; }
    const std::optional<HangoutCounts>& HangoutHistory() const { return hangoutHistory; }
    /// Nothing until the first fetch; afterwards a pair that has never met counts 0.
    std::optional<int> HangoutCount(const std::string& firstCharacterId,
                                    const std::string& secondCharacterId) const override;

private:
    std::string TalkRecordKey(const std::string& hangoutCharacterId) const;
    bool TryUpdateCharacterSpawnZone(const Map<std::string, int>& bondSpawnZones);
    void ShowRestartError(const char* errorCode);
    void OnPassDailyResetTime();
    Routine FetchTheNewDay(float delaySeconds);
    void OnGetCharacterResponsed(const EventResponseModel<HangoutCharacterResponseModel>& response);
    void OnResetCharacterResponsed(const EventResponseModel<HangoutCharacterResponseModel>& response);
    void OnGetCharacterHangoutResponsed(const EventResponseModel<CharacterHangoutResponseModel>& response);

    std::optional<SpawnZones> characterIdToSpawnZone;
    std::optional<Set<std::string>> alreadyHangoutCharacterIds;
    std::optional<HangoutCounts> hangoutHistory;
    Ref<TimeManager> timeManager;
    Ref<GameController> gameController;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<DailyResetTimeManager> dailyResetTimeManager;
    Ref<ErrorMessageController> errorMessageController;
    RequestSlot getCharacterBackendRequest;
    RequestSlot resetCharacterBackendRequest;
    RequestSlot characterHangoutBackendRequest;
    RoutineSlot newDayFetch;
    bool isDisposed = false;
};

} // namespace pellinor
