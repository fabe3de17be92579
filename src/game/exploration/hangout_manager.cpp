/*
 * Fetches and keeps the day's hangout state: spawn zones, met characters and pair history, each
 * unset until a backend reply fills it. A fetch starts at sign-in if there is no history yet, and
 * again a short random delay after the daily reset. Reply handlers first drop anything that
 * arrives after disposal, then report a failure or pass the new state on through events. Talk
 * times take a separate path and live in the device's preferences. Init makes the subscriptions
 * and shared registrations, and Dispose undoes them.
 */
#include "game/exploration/hangout_manager.h"

#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/app/game_controller.h"
#include "game/backend/config/preference_key_encryption.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/hangout_models.h"
#include "game/backend/models/response_model.h"
#include "game/backend/requests/hangout_requests.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/foundation/time/time_manager.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("HangoutManager| ").On(LogChannel::All);

// Repeated ids collapse into one. An empty list gives an empty set, which means "nobody met" and
// differs from an unset optional, "not fetched yet".
Set<std::string> ToSet(const std::vector<std::string>& ids) {
    Set<std::string> set;
    for (const std::string& id : ids)
        set.insert(id);
    return set;
}

} // namespace

// Only stores the references; nothing is subscribed or registered until Init runs.
HangoutManager::HangoutManager(GameController& gameController, GameDataManager& gameDataManager,
                               UserDataManager& userDataManager, TimeManager& timeManager,
                               DailyResetTimeManager& dailyResetTimeManager,
                               ErrorMessageController& errorMessageController)
    : timeManager(&timeManager), gameController(&gameController), gameDataManager(&gameDataManager),
      userDataManager(&userDataManager), dailyResetTimeManager(&dailyResetTimeManager),
      errorMessageController(&errorMessageController) {}

void HangoutManager::Init() {
    // Registered twice, under its own type and under the interface, so Dispose has to remove both
    // entries.
    SharedContext::Add(this);
    // The game conditions read the pairs' history through this.
    SharedContext::Add<IHangoutHistory>(this);
    if (dailyResetTimeManager)
        dailyResetTimeManager->EventPassDailyResetTime.Add(this, &HangoutManager::OnPassDailyResetTime);
    // The menus' conditions ask for the pairs' history long before the headquarters are entered.
    if (userDataManager)
        userDataManager->EventUserSignedIn.Add(this, [this](const Shared<PlayerModel>&) {
            // With history already present, another sign-in sends nothing. ClearHangoutData unsets
            // it, so the next sign-in fetches again.
            if (!hangoutHistory)
                GetHangoutCharacterFromBackend();
        });
    isDisposed = false;
}

void HangoutManager::Dispose() {
    // Unsubscribing must come before the Refs are set to null below: the null checks would then
    // skip it and leave handlers bound to this object.
    if (dailyResetTimeManager)
        dailyResetTimeManager->EventPassDailyResetTime.Remove(this);
    if (userDataManager)
        userDataManager->EventUserSignedIn.Remove(this);
    getCharacterBackendRequest.Cancel();
    resetCharacterBackendRequest.Cancel();
    characterHangoutBackendRequest.Cancel();
    newDayFetch.Stop();
    gameDataManager = nullptr;
    userDataManager = nullptr;
    dailyResetTimeManager = nullptr;
    errorMessageController = nullptr;
    ClearHangoutData();
    SharedContext::Remove<IHangoutHistory>();
    SharedContext::Remove(this);
    // Reply handlers return at once while this is set. OnGetCharacterHangoutResponsed relies on
    // it, since it uses userDataManager, which is null by now, without a check of its own.
    isDisposed = true;
}

std::optional<int> HangoutManager::HangoutCount(const std::string& firstCharacterId,
                                                const std::string& secondCharacterId) const {
    if (!hangoutHistory)
        return std::nullopt;
    // The lookup runs from the first id to the second only, so the order matters. If the history
    // holds just a1 -> {b2: 3}, then (a1, b2) gives 3 and (b2, a1) gives 0.
    const Map<std::string, int>* partners = hangoutHistory->TryGet(firstCharacterId);
    const int* count = partners ? partners->TryGet(secondCharacterId) : nullptr;
    return count ? *count : 0;
}

// Raises no event, so listeners keep showing what they last received.
void HangoutManager::ClearHangoutData() {
    characterIdToSpawnZone.reset();
    alreadyHangoutCharacterIds.reset();
    hangoutHistory.reset();
}

void HangoutManager::GetHangoutCharacterFromBackend() {
    if (!userDataManager)
        return;
    // A call made during a request is dropped, not queued; its caller is served by the events that
    // the earlier reply raises.
    if (getCharacterBackendRequest.IsRequesting()) {
        LOG.Error("SendGetCharacterRequestToBackend: There is ongoing request, do nothing.");
        return;
    }
    getCharacterBackendRequest.Send<GetHangoutCharacterBackendRequest>(
        userDataManager->GetUserID(), Bind(this, &HangoutManager::OnGetCharacterResponsed));
}

void HangoutManager::ResetHangoutCharacter() {
    if (!userDataManager)
        return;
    if (resetCharacterBackendRequest.IsRequesting()) {
        LOG.Error("SendResetCharacterRequestToBackend: There is ongoing request, do nothing.");
        return;
    }
    resetCharacterBackendRequest.Send<ResetHangoutCharacterBackendRequest>(
        userDataManager->GetUserID(), Bind(this, &HangoutManager::OnResetCharacterResponsed));
}

// A call turned away by the checks below raises no EventHangoutCompleted of its own, so a caller
// waiting for that event must not count on one per call.
void HangoutManager::StartCharacterHangout(const std::string& characterId, const std::string& hangoutCharacterId) {
    if (!userDataManager)
        return;
    if (characterHangoutBackendRequest.IsRequesting()) {
        LOG.Error("SendHangoutRequestToBackend: There is ongoing request, do nothing.");
        return;
    }
    // Both ids travel as one string: "a1" and "b2" go out as "a1,b2". The walker's id comes first,
    // and neither id may contain the separator.
    characterHangoutBackendRequest.Send<CharacterHangoutBackendRequest>(
        userDataManager->GetUserID(), characterId + SEPERATOR + hangoutCharacterId,
        Bind(this, &HangoutManager::OnGetCharacterHangoutResponsed));
}

bool HangoutManager::TryUpdateCharacterSpawnZone(const Map<std::string, int>& bondSpawnZones) {
    // Filled on the side, so a failure halfway leaves the previous zones whole and raises no
    // event.
    SpawnZones zones;
    for (const auto& [bondId, zone] : bondSpawnZones) {
        const std::string characterId = CanonCharacterConditionHelper::GetCanonCharacterID(bondId);
        if (characterId.empty()) {
            LOG.Error("TryUpdateCharacterSpawnZone: Fail to get canon character id for bond id {}.", bondId);
            return false;
        }
        // Two bond ids can lead to the same character. With b1 -> 2 and b2 -> 5 both giving c1,
        // the second add fails and the whole update is refused, not just that entry.
        if (!zones.TryAdd(characterId, zone)) {
            LOG.Error("TryUpdateCharacterSpawnZone: Fail to add character id {} to character spawn zone.", characterId);
            return false;
        }
    }
    characterIdToSpawnZone = std::move(zones);
    // During a fetch this fires before the met set and history are replaced, so a listener that
    // reads those from the manager still sees the earlier ones, or nothing the first time.
    EventHangoutCharacterUpdated(*characterIdToSpawnZone);
    return true;
}

void HangoutManager::ShowRestartError(const char* errorCode) {
    if (errorMessageController)
        errorMessageController->ShowRestartError(errorCode);
}

void HangoutManager::OnGetCharacterResponsed(const EventResponseModel<HangoutCharacterResponseModel>& response) {
    if (isDisposed)
        return;
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnGetCharacterResponsed: get character request has failed due to {}", response.Error);
        // The restart message is shown only if the network itself worked; otherwise the failure is
        // just logged. Either way the data already held stays.
        if (response.IsNetworkSuccess)
            ShowRestartError(ErrorCodes::Hangout::GET_EXCEPTION);
        return;
    }
    const HangoutCharacterResponseModel& reply = *response.Data;
    // Refused zones do not stop the reply: the met characters and history are still taken from it,
    // beside the old zones.
    if (!TryUpdateCharacterSpawnZone(reply.CharacterBondSpawnZone))
        LOG.Error("OnGetCharacterResponsed: fail to update character spawn zone.");
    // A reply without its list of met characters counts as nobody met.
    alreadyHangoutCharacterIds = ToSet(reply.Hangout);
    hangoutHistory = reply.HangoutHistory;
    // Raised last, so listeners can already read the new history from the manager.
    EventAlreadyHangoutCharactersUpdated(*alreadyHangoutCharacterIds);
}

void HangoutManager::OnResetCharacterResponsed(const EventResponseModel<HangoutCharacterResponseModel>& response) {
    if (isDisposed)
        return;
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnResetCharacterResponsed: reset character request has failed due to {}", response.Error);
        if (response.IsNetworkSuccess)
            ShowRestartError(ErrorCodes::Hangout::RESET_EXCEPTION);
        return;
    }
    if (!TryUpdateCharacterSpawnZone(response.Data->CharacterBondSpawnZone))
        LOG.Error("OnResetCharacterResponsed: fail to update character spawn zone.");
    EventAlreadyHangoutCharactersUpdated(ToSet(response.Data->Hangout));
}

void HangoutManager::OnGetCharacterHangoutResponsed(const EventResponseModel<CharacterHangoutResponseModel>& response) {
    if (isDisposed)
        return;
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnGetCharacterHangoutResponsed: start character hangout request has failed due to {}",
                  response.Error);
        if (response.IsNetworkSuccess)
            ShowRestartError(ErrorCodes::Hangout::START_EXCEPTION);
        // A failure also completes the hangout, with nothing as its result, so whoever waits for
        // the outcome is released.
        EventHangoutCompleted(std::nullopt);
        return;
    }
    const CharacterHangoutResponseModel& reply = *response.Data;
    // Progress is optional in the reply; without it the player's data stays as it is. It is
    // applied before the events, so listeners find the new values.
    if (reply.BondProgressions)
        userDataManager->UserData().GetPlayerCharacter().SetData(*reply.BondProgressions);
    alreadyHangoutCharacterIds = ToSet(reply.Hangout);
    hangoutHistory = reply.HangoutHistory;
    // The events carry a copy, so a handler that clears or replaces the stored set cannot change
    // what the second event delivers.
    const Set<std::string> met = *alreadyHangoutCharacterIds;
    EventAlreadyHangoutCharactersUpdated(met);
    EventHangoutCompleted(met);
}

// The game's clock counts whole seconds, so its reset can come up to a second before the backend's: a fetch sent at
// once may still bring yesterday's meetings, and keep the cadets met yesterday out of reach for the whole day. The
// fetch waits as long as the player's own refresh does.
void HangoutManager::OnPassDailyResetTime() {
    if (!userDataManager || !userDataManager->VerifyPlayerData())
        return;
    const Shared<GameConfig> config = gameDataManager ? gameDataManager->GetGameConfig() : nullptr;
    // The delay is at least one second, and the upper bound never falls below the lower. Settings
    // of 0.5 and 0.8 give exactly 1, settings of 2 and 5 give something from 2 to 5, and a missing
    // config gives 1.
    const float least = std::max(config ? config->MinDailyResetDelayTime : 0.0f, 1.0f);
    const float most = std::max(config ? config->MaxDailyResetDelayTime : 0.0f, least);
    newDayFetch.Restart(FetchTheNewDay(Random::Range(least, most)));
}

Routine HangoutManager::FetchTheNewDay(float delaySeconds) {
    co_await WaitRealSeconds(delaySeconds);
    // The checks are repeated because the player's data or this manager may have gone during the
    // wait.
    if (!isDisposed && userDataManager && userDataManager->VerifyPlayerData())
        GetHangoutCharacterFromBackend();
}

std::string HangoutManager::TalkRecordKey(const std::string& hangoutCharacterId) const {
    // For character "a1" and user "u7" the text is "Hangout_Talk_a1_u7" before encryption, so
    // accounts sharing a device keep separate records. fmt::runtime puts off checking the pattern
    // until the call, so a malformed one throws instead of failing the build.
    const std::string key = fmt::format(fmt::runtime(PLAYER_PREF_HANGOUT_TALK_KEY), hangoutCharacterId,
                                        userDataManager ? userDataManager->GetUserID() : std::string());
    return PreferenceKeyEncryption::Encrypt(key);
}

// A missing or unreadable record counts as a first talk. Asking records nothing: the answer
// changes only after FinishTalkWithHangoutCharacter stores a time, and again once a reset has
// passed since then.
bool HangoutManager::IsFirstTimeTalkWithHangoutCharacter(const std::string& hangoutCharacterId) const {
    const std::string text = Service<Preferences>().GetString(TalkRecordKey(hangoutCharacterId));
    if (text.empty())
        return true;
    const std::optional<DateTime> lastTalk = DateTime::TryParse(text);
    if (!lastTalk)
        return true;
    const std::string resetTime = gameDataManager ? gameDataManager->DailyResetTimeString() : std::string();
    return DateTimeHelper::IsPassedResetTime(*lastTalk, resetTime);
}

// Overwrites the character's previous time, so only the latest talk is kept. It must build its key
// through TalkRecordKey, as the reader does, or the record would not be found.
void HangoutManager::FinishTalkWithHangoutCharacter(const std::string& hangoutCharacterId) {
    // Written in a form that reads back on any device culture.
    Service<Preferences>().SetString(TalkRecordKey(hangoutCharacterId), timeManager->CurrentServerTime().ToString());
}

} // namespace pellinor
