/*
 * Runs the arena for the client: sends its requests, writes the replies into the player's data and
 * raises an event for the screens. It also works out which season a moment belongs to, remembers
 * which season result the player has seen, and builds the stats of opposing characters. Init must
 * come before any request, and the live listener starts only at sign-in. Each reply handler first
 * checks isDisposed, then updates the player's data before raising its event, so listeners read
 * the new state. Season questions meet in FindCampaign, whose answer also decides modifiers and
 * bot stats.
 */
#include "game/modes/arena/arena_manager.h"

#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/arena_models.h"
#include "game/backend/models/response_model.h"
#include "game/backend/models/reward_models.h"
#include "game/backend/network_backend_manager.h"
#include "game/backend/requests/arena_requests.h"
#include "game/data/custom_character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/text/json_helper.h"
#include "game/foundation/time/time_manager.h"
#include "game/modes/arena/arena_match_history_manager.h"
#include "game/modes/arena/arena_opponent_pool_manager.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("ArenaManager| ").On(LogChannel::All);

} // namespace

// Only the four collaborators are stored here. Nothing is registered, subscribed or created until
// Init.
ArenaManager::ArenaManager(GameController& gameController, GameDataManager& gameDataManager,
                           UserDataManager& userDataManager, ErrorMessageController& errorMessageController)
    : gameController(&gameController), gameDataManager(&gameDataManager), userDataManager(&userDataManager),
      errorMessageController(&errorMessageController) {}

// Defaulted here, where the includes give the complete types of the pool and history managers. It
// adds no teardown of its own: leaving the shared context and ending the subscriptions happen in
// Dispose.
ArenaManager::~ArenaManager() = default;

void ArenaManager::Init() {
    SharedContext::Add(this);
    opponentPool = MakeOwned<pellinor::ArenaOpponentPoolManager>();
    opponentPool->Init(gameDataManager.Get(), userDataManager.Get(), errorMessageController.Get());
    matchHistory = MakeOwned<pellinor::ArenaMatchHistoryManager>();
    matchHistory->Init(gameDataManager.Get(), userDataManager.Get(), errorMessageController.Get(), this);
    networkBackendManager = gameController->GetNetworkBackendManager();
    // The listener is only created here. OnUserSignedIn starts it, because a pushed message is
    // matched against the signed-in user's id.
    listener = MakeOwned<SignalRListenerString>(SignalREventNames::UPDATE_ARENA_DEFENSE_RESULT,
                                                Bind(this, &ArenaManager::OnSignalRCallbackReceived));
    // The emptiness test keeps a repeated Init from subscribing twice, which would run the sign-in
    // and clear handlers twice for each event.
    if (subscriptions.IsEmpty() && userDataManager) {
        subscriptions.Add(userDataManager->EventUserSignedIn, this, &ArenaManager::OnUserSignedIn);
        subscriptions.Add(userDataManager->EventUserCleared, this, &ArenaManager::OnUserCleared);
    }
    isDisposed = false;
}

void ArenaManager::Dispose() {
    // Each request has a slot of its own, and a new one must be added to this list to be cancelled
    // with the rest.
    for (RequestSlot* slot : {&arenaGetBackendRequest, &arenaStartBackendRequest, &arenaEndBackendRequest,
                              &arenaClaimHighestRankRewardBackendRequest, &arenaClaimAllHighestRankRewardBackendRequest,
                              &arenaClaimSeasonRewardBackendRequest, &countArenaDefenseRecordBackendRequest,
                              &claimArenaDefenseRewardBackendRequest})
        slot->Cancel();
    SharedContext::Remove(this);
    subscriptions.Clear();
    // The flag goes up before the pointers below are cleared, as the reply handlers use those
    // pointers without testing each of them.
    isDisposed = true;
    // The listener has to be stopped while it still exists; further down its pointer is cleared.
    if (IsListeningSignalR())
        listener->StopListening();
    if (opponentPool)
        opponentPool->Dispose();
    opponentPool = nullptr;
    if (matchHistory)
        matchHistory->Dispose();
    matchHistory = nullptr;
    listener = nullptr;
    gameController = nullptr;
    gameDataManager = nullptr;
    userDataManager = nullptr;
    errorMessageController = nullptr;
    networkBackendManager = nullptr;
}

// A user may sign in while the listener already runs, so it is started only when idle.
// OnUserCleared stops it, and the next sign-in starts the same listener again.
void ArenaManager::OnUserSignedIn() {
    playerId = userDataManager->GetUserID();
    if (listener && !listener->IsListening())
        listener->StartListening();
}

void ArenaManager::OnUserCleared() {
    if (IsListeningSignalR())
        listener->StopListening();
}

// Gives an empty string when there is no manager or the player data does not verify. Most senders
// pass the result straight on, while the two defense requests check the player first and send
// nothing.
std::string ArenaManager::VerifiedPlayerId() const {
    return userDataManager && userDataManager->VerifyPlayerData() ? userDataManager->GetUserID() : std::string();
}

// Requests

void ArenaManager::Get() {
    arenaGetBackendRequest.Send<ArenaGetBackendRequest>(VerifiedPlayerId(),
                                                        Bind(this, &ArenaManager::OnGetArenaRespond));
}

void ArenaManager::Start(ArenaStartModel start) {
    arenaStartBackendRequest.Send<ArenaStartBackendRequest>(VerifiedPlayerId(), std::move(start),
                                                            Bind(this, &ArenaManager::OnArenaStartRespond));
}

void ArenaManager::End(ArenaEndModel end) {
    arenaEndBackendRequest.Send<ArenaEndBackendRequest>(VerifiedPlayerId(), std::move(end),
                                                        Bind(this, &ArenaManager::OnArenaEndRespond));
}

void ArenaManager::ClaimHighestRankReward(const std::string& campaignId, const std::string& rewardId) {
    arenaClaimHighestRankRewardBackendRequest.Send<ArenaClaimHighestRankRewardBackendRequest>(
        VerifiedPlayerId(), campaignId, rewardId, Bind(this, &ArenaManager::OnClaimRewardResponse));
}

void ArenaManager::ClaimAll(const std::string& campaignId) {
    arenaClaimAllHighestRankRewardBackendRequest.Send<ArenaClaimAllHighestRankRewardBackendRequest>(
        VerifiedPlayerId(), campaignId, Bind(this, &ArenaManager::OnClaimRewardResponse));
}

void ArenaManager::ClaimSeasonReward(const std::string& campaignId) {
    arenaClaimSeasonRewardBackendRequest.Send<ArenaClaimSeasonRewardBackendRequest>(
        VerifiedPlayerId(), campaignId, Bind(this, &ArenaManager::OnClaimSeasonRewardResponse));
}

// Without a verified player nothing is sent and no event is raised, so a caller must not wait for
// an answer in that case. This request goes by the user code, not by the user id that the others
// use.
void ArenaManager::CountArenaDefenseRecordRequest(bool isClaimable) {
    if (!userDataManager || !userDataManager->VerifyPlayerData())
        return;
    countArenaDefenseRecordBackendRequest.Send<CountArenaDefenseRecordBackendRequest>(
        userDataManager->GetUserCode(), isClaimable, Bind(this, &ArenaManager::OnCountArenaDefenseRecordRespond));
}

void ArenaManager::ClaimArenaDefenseReward() {
    if (!userDataManager || !userDataManager->VerifyPlayerData())
        return;
    claimArenaDefenseRewardBackendRequest.Send<ClaimArenaDefenseRewardBackendRequest>(
        VerifiedPlayerId(), Bind(this, &ArenaManager::OnClaimArenaDefenseRewardRespond));
}

// Raises the same event as a successful start, with the given model and session id, but sends no
// request and leaves the player's data untouched. Listeners cannot tell the two apart.
void ArenaManager::ForceStart(Shared<ArenaModel> mockupArenaModel, const std::string& mockupSessionId) {
    EventArenaStartCallback(true, std::move(mockupArenaModel), mockupSessionId);
}

// Replies

void ArenaManager::OnGetArenaRespond(const EventResponseModel<GetArenaResponseModel>& response) {
    // Dispose cancels the requests, but a reply that still gets through must stop here, since the
    // managers used below are null by then. The other reply handlers open with the same test for
    // the same reason.
    if (isDisposed)
        return;
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnGetArenaRespond: arena get request has failed due to {}", response.Error);
        errorMessageController->ShowError(ErrorCodes::Arena::ARENA_GET_EXCEPTION);
        EventGetArenaCallback(false, nullptr);
        return;
    }
    userDataManager->UserData().UpdatePlayerFromGetArena(*response.Data);
    EventGetArenaCallback(true, response.Data);
}

void ArenaManager::OnArenaStartRespond(const EventResponseModel<ArenaStartResponseModel>& response) {
    if (isDisposed)
        return;
    // The session is part of the test because its id is read below for the event. A reply with
    // arena data but no session therefore counts as a failed start.
    if (!response.IsSuccess || !response.Data || !response.Data->StartSession) {
        LOG.Error("OnArenaStartRespond: arena start request has failed due to {}", response.Error);
        errorMessageController->ShowError(ErrorCodes::Arena::ARENA_START_EXCEPTION);
        EventArenaStartCallback(false, nullptr, "");
        return;
    }
    userDataManager->UserData().UpdatePlayerFromArenaStart(*response.Data);
    EventArenaStartCallback(true, response.Data->Arena, response.Data->StartSession->SessionId);
}

void ArenaManager::OnArenaEndRespond(const EventResponseModel<ArenaEndResponseModel>& response) {
    if (isDisposed)
        return;
    // The offered opponents are spent, whatever the outcome.
    if (opponentPool)
        opponentPool->ClearCachedOpponents();
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnArenaEndRespond: arena end request has failed due to {}", response.Error);
        errorMessageController->ShowError(ErrorCodes::Arena::ARENA_END_EXCEPTION, true, false, Bind(this, [this] {
                                              // The callback runs later, when the message is
                                              // answered, and Dispose may have cleared the
                                              // controller by then.
                                              if (gameController)
                                                  gameController->RestartGame(true, false, false);
                                          }));
        EventArenaEndCallback(false, nullptr);
        return;
    }
    // A lost fight changes nothing of the player's.
    if (response.Data->Result == StageResultEnum::WIN)
        userDataManager->UserData().UpdatePlayerFromArenaEnd(*response.Data);
    EventArenaEndCallback(true, response.Data);
}

// Every claim reply raises one event, so that the claiming screen always drops its loading circle.
void ArenaManager::OnClaimRewardResponse(const EventResponseModel<ArenaClaimRewardResponseModel>& response) {
    if (isDisposed)
        return;
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnClaimRewardResponse: request has failed due to {}", response.Error);
        EventClaimRewardCallback(false, nullptr);
        return;
    }
    userDataManager->UserData().UpdatePlayerFromClaimArenaReward(*response.Data);
    EventClaimRewardCallback(true, response.Data->ClaimRewardResult);
}

void ArenaManager::OnClaimSeasonRewardResponse(
    const EventResponseModel<ArenaClaimSeasonRewardResponseModel>& response) {
    if (isDisposed)
        return;
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnClaimSeasonRewardResponse: request has failed due to {}", response.Error);
        EventClaimSeasonRewardCallback(false, nullptr);
        return;
    }
    userDataManager->UserData().UpdatePlayerFromClaimArenaSeasonReward(*response.Data);
    EventClaimSeasonRewardCallback(true, response.Data->ClaimRewardResult);
}

void ArenaManager::OnCountArenaDefenseRecordRespond(const EventResponseModel<CountArenaDefenseRecordModel>& response) {
    if (isDisposed)
        return;
    // The two failure branches differ only in their log line and fall through to the one failed
    // event at the end. The success branch returns before reaching it.
    if (!response.IsNetworkSuccess) {
        LOG.Error("OnCountArenaDefenseRecordRespond : Count arena defense record has failed due to network error");
    } else if (!response.IsSuccess) {
        LOG.Error("OnCountArenaDefenseRecordRespond : Count arena defense record has failed.");
    } else {
        if (response.Data)
            EventCountArenaDefenseRecordCallback(true, response.Data);
        return;
    }
    EventCountArenaDefenseRecordCallback(false, nullptr);
}

void ArenaManager::OnClaimArenaDefenseRewardRespond(const EventResponseModel<ClaimArenaDefenseRewardModel>& response) {
    if (isDisposed)
        return;
    if (!response.IsNetworkSuccess) {
        LOG.Error("OnClaimArenaDefenseRewardRespond : Claim arena defense reward has failed due to network error");
    } else if (!response.IsSuccess) {
        LOG.Error("OnClaimArenaDefenseRewardRespond : Claim arena defense reward has failed.");
    } else {
        if (response.Data) {
            // The reply carries the holdings after the claim; without them the header would show the laurels from
            // before it until the next sign-in.
            if (response.Data->ClaimRewardResult)
                userDataManager->UserData().UpdatePlayerFromClaimRewardResponse(*response.Data->ClaimRewardResult);
            EventClaimArenaDefenseRewardCallback(true, response.Data);
        }
        return;
    }
    EventClaimArenaDefenseRewardCallback(false, nullptr);
}

void ArenaManager::OnSignalRCallbackReceived(bool isSuccess, const std::string&, const std::string& data) {
    if (isDisposed || !isSuccess || data.empty() || !userDataManager || !userDataManager->VerifyPlayerData())
        return;
    // Declared outside the try so that the handler below can log it. If decompression itself
    // throws, the logged text is empty.
    std::string json;
    try {
        json = JsonHelper::DecompressToJson(data);
        const auto model = engine::FromJson<UpdateArenaDefenseSignalRModel>(json);
        // A message meant for another player is dropped without a log line. This matters after a
        // change of account, when a push for the former one may still arrive.
        if (model.PlayerId != userDataManager->GetUserID())
            return;
        EventArenaDefenseSignalRCallback(model);
    } catch (const std::exception& exception) {
        DebugLogHelper::LogException(exception);
        LOG.Error("{0}: fail to TryDeserializeObject of type: {1} Exception: {2} using json data: {3}", "ArenaManager",
                  "UpdateArenaDefenseSignalRModel", exception.what(), json);
    }
}

// Seasons

Shared<ArenaCampaignData> ArenaManager::FindCampaign(DateTime dateTime, bool isNextWanted) const {
    const Rows<ArenaCampaignData> campaigns =
        gameDataManager ? gameDataManager->GetOrderedArenaCampaignsByStartDate() : Rows<ArenaCampaignData>();
    if (campaigns.empty()) {
        LOG.Error("TryArenaCampaignGameData: cannot get arena campaign data cause of no campaign data");
        return nullptr;
    }
    // The last season is the default for a moment after every end. On day 30 of the example both A
    // and B are skipped and B stays chosen.
    int chosen = Count(campaigns) - 1;
    for (int position = 0; position < Count(campaigns); ++position) {
        const ArenaCampaignData& campaign = *campaigns[position];
        // The end is exclusive, so a season ending on day 10 is already over at that instant. A
        // season without an end date never counts as over, and one without a start date counts as
        // begun.
        if (campaign.EndDate && dateTime >= *campaign.EndDate)
            continue;
        // Between two seasons the one that ended last stays current until the next begins.
        chosen = campaign.StartDate && dateTime < *campaign.StartDate ? position - 1 : position;
        break;
    }
    // Reached only when the moment lies before the first season's start: position 0 minus 1 gives
    // -1, which must not be used as an index.
    if (chosen < 0) {
        LOG.Error("If you don't have a previous ended arena season. This is a case where current and next season will "
                  "be the same. Not sure what is going to happen.");
        // Before the earliest season both lookups answer it, so that the callers have a season to wait for.
        return campaigns.front();
    }
    if (!isNextWanted)
        return campaigns[chosen];
    // The follower is asked for by the chosen season's id. On day 12 A is chosen, so B is the
    // next; once B is chosen there is none and the result is null.
    const std::optional<std::string> nextId = gameDataManager->TryGetNextArenaCampaignId(campaigns[chosen]->Id);
    return nextId ? gameDataManager->TryGetArenaCampaign(*nextId) : nullptr;
}

// The server's clock is read anew on each call, so two calls around a season change can give
// different seasons. Code that needs one consistent season should keep the returned pointer.
Shared<ArenaCampaignData> ArenaManager::GetCurrentArenaCampaign() const {
    return FindCampaign(ServerNow(), false);
}

Shared<ArenaCampaignData> ArenaManager::GetNextArenaCampaign() const {
    return FindCampaign(ServerNow(), true);
}

Shared<ArenaCampaignData> ArenaManager::TryGetArenaCampaign(DateTime dateTime) const {
    return FindCampaign(dateTime, false);
}

Shared<ArenaCampaignData> ArenaManager::TryGetNextArenaCampaign(DateTime dateTime) const {
    return FindCampaign(dateTime, true);
}

// Unlike GetCurrentArenaCampaign, which still answers between seasons, this goes by the campaign
// id in the player's own arena data and needs both dates. With a season from day 1 to day 10, day
// 1 is active and day 10 is not.
bool ArenaManager::IsCurrentArenaCampaignActive() const {
    const Shared<ArenaModel> arena = userDataManager && userDataManager->VerifyPlayerData()
                                         ? userDataManager->UserData().GetPlayerArena().Arena()
                                         : nullptr;
    if (!arena || arena->ActiveCampaignId.empty() || !gameDataManager)
        return false;
    const Shared<ArenaCampaignData> campaign = gameDataManager->TryGetArenaCampaign(arena->ActiveCampaignId);
    const DateTime now = ServerNow();
    return campaign && campaign->StartDate && campaign->EndDate && *campaign->StartDate <= now &&
           now < *campaign->EndDate;
}

// No value means that no campaign was found; an empty list means that the season has no modifiers.
std::optional<std::vector<std::string>> ArenaManager::GetCurrentCampaignModifierIds() const {
    const Shared<ArenaCampaignData> current = GetCurrentArenaCampaign();
    if (!current)
        return std::nullopt;
    return current->ModifierIds;
}

// The defaults from the config come first and the season's follow. Duplicates are kept: defaults
// a, b with season b, c give a, b, b, c. Without a config or a season that part is simply left
// out.
std::vector<std::string> ArenaManager::GetArenaModifierIds() const {
    std::vector<std::string> ids;
    if (const Shared<GameConfig>& config = gameDataManager ? gameDataManager->GetGameConfig() : nullptr)
        ids = config->DefaultArenaModifiers;
    if (const std::optional<std::vector<std::string>> season = GetCurrentCampaignModifierIds())
        ids.insert(ids.end(), season->begin(), season->end());
    return ids;
}

// Null when the player is not verified or has no arena data yet, and each such call logs an error.
// HasStarted goes through here, so asking it too early logs as well.
Shared<ArenaModel> ArenaManager::GetPlayerArenaModel() const {
    const Shared<ArenaModel> arena = userDataManager && userDataManager->VerifyPlayerData()
                                         ? userDataManager->UserData().GetPlayerArena().Arena()
                                         : nullptr;
    if (!arena)
        LOG.Error("GetPlayerArenaModel: cannot get player arena model cause of no data");
    return arena;
}

Shared<ArenaSeasonModel> ArenaManager::GetPlayerPreviousArenaSeasonModel() const {
    const Shared<ArenaSeasonModel> season =
        userDataManager && userDataManager->VerifyPlayerData()
            ? userDataManager->UserData().GetPlayerArenaSeason().PreviousArenaSeason()
            : nullptr;
    if (!season)
        LOG.Error("GetPlayerPreviousArenaSeasonModel: cannot get player arena model cause of no data");
    return season;
}

bool ArenaManager::HasStarted() const {
    const Shared<ArenaModel> arena = GetPlayerArenaModel();
    return arena && arena->StartedAt;
}

// The user id is passed into the key so that accounts sharing a device keep separate marks. The
// template is a run-time string to fmt, so its placeholders are not checked at compile time.
std::string ArenaManager::SeenResultKey() const {
    return fmt::format(fmt::runtime(SEEN_RESULT_CAMPAIGN_KEY), userDataManager ? userDataManager->GetUserID() : "");
}

// True also when there is no earlier season, as there is no result to show then; the out parameter
// stays empty in that case. If S3 is current and S2 came before it, a stored S1 gives false with
// S2 handed out, and a stored S2 gives true.
bool ArenaManager::IsPreviousArenaSeasonResultSeen(std::string& previousCampaignId) const {
    previousCampaignId.clear();
    const Shared<ArenaCampaignData> current = GetCurrentArenaCampaign();
    const std::optional<std::string> previous =
        current ? gameDataManager->TryGetPreviousArenaCampaignId(current->Id) : std::nullopt;
    if (!previous)
        return true;
    previousCampaignId = *previous;
    const std::string seen = GetSeenArenaSeasonResultCampaignFromPlayerPref();
    return !seen.empty() && seen == previousCampaignId;
}

std::string ArenaManager::GetSeenArenaSeasonResultCampaignFromPlayerPref() const {
    return Service<Preferences>().GetString(SeenResultKey());
}

// One id is kept per key, so each save replaces the one before. Pass the id that
// IsPreviousArenaSeasonResultSeen handed out; any other leaves that result unseen.
void ArenaManager::SaveSeenArenaSeasonResultCampaignInPlayerPref(const std::string& arenaCampaignId) {
    Preferences& preferences = Service<Preferences>();
    preferences.SetString(SeenResultKey(), arenaCampaignId);
    preferences.Save();
}

// Opponents' stats

std::optional<OverrideStatConfig> ArenaManager::TryGetArenaCharacterOverrideStat(const std::string& characterId,
                                                                                 const ArenaSquadModel* squad) const {
    if (!squad) {
        LOG.Error("TryGetArenaCharacterOverrideStat Arena squad is missing");
        return std::nullopt;
    }
    // A bot's stats come from the current season's game data, a real player's from the progress
    // sent along with the squad.
    return squad->IsBot ? TryGetArenaBotCharacterOverrideStat(characterId, *squad)
                        : TryGetArenaPlayerCharacterOverrideStat(characterId, *squad);
}

std::optional<OverrideStatConfig>
ArenaManager::TryGetArenaPlayerCharacterOverrideStat(const std::string& characterId,
                                                     const ArenaSquadModel& squad) const {
    if (!squad.CharacterProgressionModels || !squad.Bonds) {
        LOG.Error("TryGetArenaPlayerCharacterOverrideStat: Arena squad doesn't contain progressions or bonds");
        return std::nullopt;
    }
    // The predicate skips null entries, which makes the double dereference near the end of this
    // method sound.
    const auto progression = std::ranges::find_if(*squad.CharacterProgressionModels,
                                                  [&](const auto& model) { return model && model->Id == characterId; });
    if (progression == squad.CharacterProgressionModels->end()) {
        LOG.Error("TryGetArenaPlayerCharacterOverrideStat: Arena squad progression doesn't contain progression for "
                  "character <{}>.",
                  characterId);
        return std::nullopt;
    }
    const Shared<CharacterPairingInfo> pairing = squad.TryGetCharacterPairingInfo(characterId);
    if (!pairing) {
        LOG.Error(
            "TryGetArenaPlayerCharacterOverrideStat: Arena squad doesn't contain pairing info for character <{}>.",
            characterId);
        return std::nullopt;
    }
    // A character without a partner gets an empty row, not a null one. With a partner the row must
    // be there, and a missing one fails the whole lookup. The row is copied, so the config does
    // not share the squad's.
    Shared<BondRow> bonds = MakeShared<BondRow>();
    if (pairing->HasPartner()) {
        const Map<std::string, float>* row = squad.Bonds->TryGet(characterId);
        if (!row) {
            LOG.Error("TryGetArenaPlayerCharacterOverrideStat: Arena squad doesn't contain bonds progression for "
                      "character <{}>.",
                      characterId);
            return std::nullopt;
        }
        *bonds = *row;
    }
    const Shared<PlayableCharacterData> data = gameDataManager->TryGetPlayableCharacterData(characterId);
    if (!data) {
        LOG.Error("TryGetArenaPlayerCharacterOverrideStat: GameData doesn't contain character data for character <{}>.",
                  characterId);
        return std::nullopt;
    }
    const ArenaCharacterProgressionModel& model = **progression;
    return OverrideStatConfig(model.XP, model.Quality, model.LimitBreak, {}, model.CharacterSkillsProgression,
                              model.EnhancementPresetsLookup, model.EnhancementPresetIndex, std::move(bonds), data);
}

std::optional<OverrideStatConfig>
ArenaManager::TryGetArenaBotCharacterOverrideStat(const std::string& characterId, const ArenaSquadModel& squad) const {
    const Shared<CharacterPairingInfo> pairing = squad.TryGetCharacterPairingInfo(characterId);
    if (!pairing) {
        LOG.Error("TryGetArenaBotCharacterOverrideStat: ArenaSquad doesn't contain pairing info for characterId {}",
                  characterId);
        return std::nullopt;
    }
    // The season is the one current at the time of the call, not one stored with the squad, so the
    // same bot squad can yield other stats after a season change.
    const Shared<ArenaCampaignData> campaign = GetCurrentArenaCampaign();
    // FindCampaign has already logged the lack of campaigns, so no second line is written here.
    if (!campaign)
        return std::nullopt;
    const Shared<ArenaBotData> bot = gameDataManager->TryGetArenaBot(campaign->BotId);
    if (!bot) {
        LOG.Error("TryGetArenaBotCharacterOverrideStat: GameData doesn't contain bot data for bot id {}",
                  campaign->BotId);
        return std::nullopt;
    }
    Shared<CustomPlayableCharacterData> custom;
    // The first custom character made for this character id wins, so the order of the bot's list
    // matters if two share an id. Ids that the game data does not know are passed over.
    for (const std::string& id : bot->CustomCharacterIds) {
        const Shared<CustomPlayableCharacterData> candidate = gameDataManager->TryGetCustomPlayableCharacterData(id);
        if (candidate && candidate->CharacterID == characterId) {
            custom = candidate;
            break;
        }
    }
    if (!custom) {
        LOG.Error("TryGetArenaBotCharacterOverrideStat: GameData doesn't contain custom player character for character "
                  "id {} in arena campaign id {} ",
                  characterId, campaign->Id);
        return std::nullopt;
    }
    // The bond is kept under the partner's bond id, which the bond bonus looks up.
    const std::optional<std::string> bondId =
        pairing->HasPartner() ? gameDataManager->TryGetBondID(pairing->PartnerID) : std::nullopt;
    // The bond level is taken by the character's place in the squad, not by its id. Without a
    // partner, or when the partner has no bond id, an empty id is passed on.
    return CustomCharacterHelper::GetCustomPlayableCharacterOverrideStatConfig(
        *custom, bondId.value_or(std::string()), bot->GetBondLevel(pairing->CharacterSquadIndex));
}

} // namespace pellinor
