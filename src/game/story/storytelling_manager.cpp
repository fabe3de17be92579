/*
 * Carries one story act from its start to its reported end and keeps the act's state in between.
 * Starting an act sets up its stage, may ask the backend for a session and then announces the act;
 * the squad is built and the battle started by separate calls. The battle's result is stored when
 * the stage ends, while an act without a battle gets a result made from the start reply. The end
 * request sends that result, and its reply raises the end event and clears the act. A set act
 * pointer marks the act as running, so each way of closing it goes through the same cleanup.
 */
#include "game/story/storytelling_manager.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/gameplay_models.h"
#include "game/backend/models/squad_models.h"
#include "game/backend/requests/gameplay_requests.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/custom_character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/stage_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include "engine/core/service.h"
#include "engine/os/preferences.h"

namespace pellinor {
namespace {

constexpr Logger LOG("StorytellingManager | ");

} // namespace

void StorytellingManager::LogError(std::string_view message) const {
    LOG.On(LogChannel::All).Error("{}", message);
}

// Registers the object twice, under its own type and under the stats interface, so that battle
// code can ask for stats without knowing this class. Without a game controller the other managers
// stay null, which is why later methods test them before use.
void StorytellingManager::Init() {
    SharedContext::Add(this);
    SharedContext::Add<IStoryCharacterStats>(this);
    gameController = SharedContext::Get<GameController>();
    if (!gameController)
        return;
    errorMessageController = gameController->GetErrorMessageController().Get();
    gameDataManager = gameController->GetGameDataManager();
    userDataManager = gameController->GetUserDataManager();
}

// Requests are cancelled before the fields that their reply handlers read are cleared. Both
// registrations made in Init are taken back.
void StorytellingManager::Dispose() {
    SharedContext::Remove(this);
    SharedContext::Remove<IStoryCharacterStats>();
    DisposeRequests();
    cacheMainStoryChapterId.clear();
    cacheMainStoryActId.clear();
    cacheSideStoryActId.clear();
    currentStoryType = StoryType::Main;
    chapterData = nullptr;
    actData = nullptr;
    gameDataManager = nullptr;
    userDataManager = nullptr;
    gameController = nullptr;
    errorMessageController = nullptr;
}

// The two flags describe a start reply still to come, so they fall together with the requests. A
// waiting flag left set would park the end request of a later act for a reply that is no longer
// coming.
void StorytellingManager::DisposeRequests() {
    mainStoryEndBackendRequest.Cancel();
    mainStoryStartBackendRequest.Cancel();
    isWaitingForStartReply = false;
    isEndRequestPending = false;
}

// An empty id changes only the story type and keeps the chapter chosen before; an unknown id does
// the same but is logged.
void StorytellingManager::SelectStoryChapter(const std::string& chapterId, StoryType storyType) {
    currentStoryType = storyType;
    if (chapterId.empty())
        return;
    const Shared<StoryModeChapterData> chapter =
        gameDataManager ? gameDataManager->TryGetStoryChapterDataByID(chapterId) : nullptr;
    if (!chapter) {
        LogError(fmt::format(
            "SelectStoryChapter Story Chapter Data Id:{} couldn't be found, cannot start story chapter", chapterId));
        return;
    }
    chapterData = chapter;
    // A new main chapter makes the remembered main act stale, so that is cleared. Other story
    // types have no remembered chapter id, just the act.
    if (storyType == StoryType::Main) {
        cacheMainStoryChapterId = chapterId;
        cacheMainStoryActId.clear();
    } else {
        cacheSideStoryActId.clear();
    }
}

void StorytellingManager::StartStoryAct(const std::string& actId, StoryType storyType,
                                        bool isNotRequiredUpdateProgression) {
    // The running act has to be closed through its end or a cancel first; replacing it here would
    // leave its squad, result and requests attached to the wrong act.
    if (actData) {
        LogError(
            fmt::format("Current running story act:{} doesn't end, can not start new story:{}", actData->ID, actId));
        return;
    }
    currentStoryType = storyType;
    this->isNotRequiredUpdateProgression = isNotRequiredUpdateProgression;
    const Shared<StoryModeActData> act = gameDataManager ? gameDataManager->TryGetStoryActDataByID(actId) : nullptr;
    if (!act) {
        LogError(fmt::format("Story Act Data id:{} couldn't be found, cannot start story act", actId));
        return;
    }
    // Has to be set before the start request goes out, because the request uses it to decide
    // whether the act must wait for the reply.
    hasCombat = act->HasCombat();
    actData = act;
    // Every type other than Main shares the side cache, so a Tutorial act is remembered there too.
    if (storyType == StoryType::Main)
        cacheMainStoryActId = actId;
    else
        cacheSideStoryActId = actId;

    const Ref<GameModeManager> modes = gameController ? gameController->GetGameModeManager().Get() : nullptr;
    if (modes)
        modes->SelectMode(GameModeEnum::Story);
    // The cast gives null when the active handler is of another kind, and the check below treats
    // that like a stage that cannot be set up.
    storyModeHandler = modes ? dynamic_cast<StoryModeHandler*>(modes->GameModeHandler().Get()) : nullptr;
    // A stage that cannot be set up would leave the act running and refuse every later one: close it again.
    if (!storyModeHandler || !storyModeHandler->TrySetupSelectStageInfo(actId)) {
        LogError(fmt::format("StartStoryAct: the stage of story act:{} cannot be set up", actId));
        storyModeHandler = nullptr;
        // The started event has not been raised yet, so listeners hear nothing of this act and
        // need no end or cancel event.
        Cleanup();
        return;
    }
    // A battle must never be reported under the session of an earlier act.
    storyModeHandler->UpdateSessionId({});
    if (!isNotRequiredUpdateProgression)
        SendStartStoryRequestToBackend();
    // Raised last, so that listeners can already read the act, its type and whether it has a
    // battle from this object.
    EventStoryActStarted(act);
}

void StorytellingManager::SendStartStoryRequestToBackend() {
    // A call while a start request is in flight is dropped, not queued.
    if (mainStoryStartBackendRequest.IsRequesting() || !actData)
        return;
    // Set before sending, so that a reply handled at once still clears it afterwards. An act with
    // a battle does not wait, as its result comes from the stage.
    isWaitingForStartReply = !hasCombat;
    mainStoryStartBackendRequest.Send<StoryStageStartBackendRequest>(
        userDataManager ? userDataManager->GetUserID() : std::string(), actData->ID,
        Bind(this, &StorytellingManager::OnStoryStartRespond));
}

// Hands the session to the battle handler, or builds the result of an act without a battle, and
// then releases an end request that was parked in the meantime.
void StorytellingManager::OnStoryStartRespond(const EventResponseModel<StartStoryResponseModel>& response) {
    isWaitingForStartReply = false;
    // The act is tested as well, because it may have been closed while the request was under way.
    const bool isSucceeded =
        response.IsNetworkSuccess && response.IsSuccess && response.Data && response.Data->StartSession && actData;
    if (!isSucceeded) {
        LogError(fmt::format("OnStoryStartRespond: start story request has failed due to {}", response.Error));
        // The player sees an error only when the backend was reached and refused; a network
        // failure, or a success without a session, is just logged here.
        if (response.IsNetworkSuccess && !response.IsSuccess && errorMessageController)
            errorMessageController->ShowError(ErrorCodes::Story::STORY_END_EXCEPTION);
        // The clear of an act without a battle can only be reported under a session: without one it is lost.
        if (isEndRequestPending) {
            isEndRequestPending = false;
            EndAsFailed();
        }
        return;
    }
    const std::string& sessionId = response.Data->StartSession->SessionId;
    if (storyModeHandler)
        storyModeHandler->UpdateSessionId(sessionId);
    // No stage will report this act, so a win is recorded under the new session. This must come
    // before the parked end request is sent, which fails the act if it finds no result.
    if (!hasCombat) {
        StoryResultModel result;
        result.ActId = actData->ID;
        result.SessionId = sessionId;
        result.StageResult = StageResultEnum::WIN;
        storyResult = std::move(result);
    }
    if (isEndRequestPending) {
        isEndRequestPending = false;
        SendEndStoryRequestToBackend();
    }
}

// Requests are cancelled first so their replies cannot touch the next act. The event comes before
// the cleanup, so listeners can still read the cancelled act.
void StorytellingManager::CancelStoryAct() {
    DisposeRequests();
    EventStoryActCanceled();
    Cleanup();
}

// Clearing the act pointer is what lets StartStoryAct accept another one. The chapter, the story
// type and the remembered ids stay, since the menus need them after the act is over.
void StorytellingManager::Cleanup() {
    actData = nullptr;
    storyResult.reset();
    storySquad = nullptr;
    squadMenuParams.reset();
    storyCharacters.clear();
    storyCustomCharacters.clear();
    hasCombat = false;
    isEndRequestPending = false;
}

// Builds the squad, the character models and the squad menu's parameters from the four slots of
// the act. Needs a running act and returns silently without one.
void StorytellingManager::CreateStorySquad() {
    if (!actData)
        return;
    const std::string* const slots[STORY_SQUAD_MAX_CHARACTER] = {
        &actData->CustomCharacterIDSlot1, &actData->CustomCharacterIDSlot2, &actData->CustomCharacterIDSlot3,
        &actData->CustomCharacterIDSlot4};
    // Sized up front so that the index is the slot: an empty or unknown character leaves a null
    // entry and an empty id instead of moving later ones forward.
    std::vector<Shared<CustomPlayableCharacterData>> custom(STORY_SQUAD_MAX_CHARACTER);
    std::vector<std::string> characterIds(STORY_SQUAD_MAX_CHARACTER);
    for (int slot = 0; slot < STORY_SQUAD_MAX_CHARACTER; ++slot) {
        if (!slots[slot]->empty())
            custom[slot] = CustomCharacterHelper::GetCustomPlayableCharacterData(*slots[slot]);
        if (custom[slot])
            characterIds[slot] = custom[slot]->CharacterID;
    }
    storySquad = MakeShared<SquadInfo>(0, SquadTypeEnum::Story, std::string(), TeamFormationEnum::Formation01,
                                       characterIds, true);
    const Ref<SquadManager> squads = gameController ? gameController->GetSquadManager().Get() : nullptr;
    if (squads)
        squads->UpdateSquadInternalDataForStoryMode(*storySquad);

    std::vector<Shared<PlayerCharacterModel>> models(STORY_SQUAD_MAX_CHARACTER);
    for (int slot = 0; slot < STORY_SQUAD_MAX_CHARACTER; ++slot) {
        if (!custom[slot])
            continue;
        // Flipping the lowest bit gives the pair: 0 and 1 point at each other, as do 2 and 3. Slot
        // 2 therefore takes the id from slot 3 and the bond level of pair 2.
        const int partner = slot ^ 1; // slots 1 and 2 pair up, and 3 and 4
        const int bondLevel = slot < 2 ? actData->BondLevelPair1 : actData->BondLevelPair2;
        models[slot] =
            CustomCharacterHelper::CreateCustomCharacterModel(custom[slot], characterIds[partner], bondLevel);
    }
    // Must be stored before the next call, which reads the character ids from this member.
    storyCustomCharacters = custom;
    CacheStoryCharacters(&models);

    // A missing stage is not fatal: it is logged, and the menu gets an empty name key.
    const Shared<StageData> stage =
        gameDataManager ? gameDataManager->TryGetStageData(GameModeEnum::Story, actData->StageID) : nullptr;
    if (!stage)
        LogError(fmt::format("{}|{}: Unable to find stage data for game mode {} with id {}.", "StorytellingManager",
                             "CreateStorySquad", GameModeEnum(GameModeEnum::Story).Value(), actData->StageID));
    SquadMenuHandlerParams params;
    params.SquadType = SquadTypeEnum::Story;
    params.GameMode = GameModeEnum::Story;
    params.StageNameLocalizationKey = stage ? stage->Name : std::string();
    params.CustomSquad = storySquad;
    params.CustomCharacterModels = std::move(models);
    params.SquadIndex = 0;
    params.IsShowDeployButton = true;
    squadMenuParams = std::move(params);
}

// Keys the models by character id, so if one character fills slots 0 and 2, the model of slot 2
// remains. The list may not be longer than storyCustomCharacters, which is indexed by the same
// slot.
void StorytellingManager::CacheStoryCharacters(const std::vector<Shared<PlayerCharacterModel>>* models) {
    if (!models) {
        LogError("CacheStoryCharacters Missing character models");
        return;
    }
    storyCharacters.clear();
    for (size_t slot = 0; slot < models->size(); ++slot) {
        if ((*models)[slot] && storyCustomCharacters[slot])
            storyCharacters[storyCustomCharacters[slot]->CharacterID] = (*models)[slot];
    }
}

// Does nothing until CreateStorySquad has filled the parameters, and again after Cleanup has
// dropped them.
void StorytellingManager::OpenStorySquad() {
    if (squadMenuParams)
        EventOpenStorySquad(*squadMenuParams);
}

// Needs the handler from StartStoryAct and the squad from CreateStorySquad, in that order.
void StorytellingManager::StartStoryCombat() {
    if (!storyModeHandler || !storySquad) {
        LogError("StartStoryCombat: no story battle is set up");
        return;
    }
    if (const Ref<SquadManager> squads = gameController->GetSquadManager().Get())
        squads->CreateStorySquadTypeInfo(storySquad);
    storyModeHandler->StartSelectedStage(storySquad);
    // Added once for each battle; EndStoryCombat takes it off again.
    storyModeHandler->EventStoryStageEnded.Add(this, &StorytellingManager::OnStoryStageEnded);
    gameController->InvokeTransitionToGameplaying();
}

void StorytellingManager::UnsubscribeStoryModeHandler() {
    if (!storyModeHandler) {
        LogError("Missing StoryModeHandler when try to unsubscribe");
        return;
    }
    storyModeHandler->EventStoryStageEnded.Remove(static_cast<const Object*>(this));
}

// Unsubscribing needs the handler, so the pointer is dropped after it. The stored result is left
// alone, so the act can still be reported once the battle is gone.
void StorytellingManager::EndStoryCombat() {
    UnsubscribeStoryModeHandler();
    storyModeHandler = nullptr;
    if (gameController && gameController->GetSquadManager())
        gameController->GetSquadManager()->RemoveStorySquad();
}

// Only keeps the result; reporting it is a separate step through SendEndStoryRequestToBackend.
void StorytellingManager::OnStoryStageEnded(const StoryResultModel& result) {
    storyResult = result;
}

// Sends the stored result, parks the request, or closes the act as failed, depending on what has
// arrived so far.
void StorytellingManager::SendEndStoryRequestToBackend() {
    if (mainStoryEndBackendRequest.IsRequesting() || !actData)
        return;
    // Without a battle the result is made from the start reply, so the request is remembered and
    // OnStoryStartRespond sends it later.
    if (!hasCombat && isWaitingForStartReply) {
        isEndRequestPending = true;
        return;
    }
    // There is nothing to send, for instance when a battle act is ended before its stage has
    // reported. Failing it here still raises the end event and frees the manager for another act.
    if (!storyResult) {
        LogError(fmt::format("SendEndStoryRequestToBackend: story act:{} has no result to report", actData->ID));
        EndAsFailed();
        return;
    }
    mainStoryEndBackendRequest.Send<StoryStageEndBackendRequest>(
        userDataManager ? userDataManager->GetUserID() : std::string(), *storyResult,
        Bind(this, &StorytellingManager::OnStoryEndResponed));
}

void StorytellingManager::OnStoryEndResponed(const EventResponseModel<EndStoryResponseModel>& response) {
    if (response.IsNetworkSuccess && response.IsSuccess && response.Data) {
        // The event passes its argument by reference, so a local copy keeps the act valid even if
        // a listener causes actData to be cleared.
        const Shared<StoryModeActData> act = actData;
        EventStoryActEnded(true, act, response.Data);
        if (userDataManager && userDataManager->VerifyPlayerData())
            userDataManager->UserData().UpdatePlayerFromStoryEndResponse(*response.Data);
        // Runs after the event and the player update, so listeners can still read the act and its
        // result while they handle the end.
        Cleanup();
        return;
    }
    LogError(fmt::format("OnStoryEndResponed: end story request has failed due to {}", response.Error));
    // Wider than the check for the start reply: a reply marked as success but without data shows
    // the error too.
    if (response.IsNetworkSuccess && errorMessageController)
        errorMessageController->ShowError(ErrorCodes::Story::STORY_END_EXCEPTION);
    EndAsFailed();
}

// Listeners get false and a null response. As on success, the act is copied first and the state
// cleared last.
void StorytellingManager::EndAsFailed() {
    const Shared<StoryModeActData> act = actData;
    EventStoryActEnded(false, act, nullptr);
    Cleanup();
}

// Answers only for a character of the running act that the game data also knows; each refusal is
// logged and gives an empty optional, so the caller can tell it from real stats.
std::optional<OverrideStatConfig> StorytellingManager::TryGetStoryCharacterOverrideStat(const std::string& id) const {
    if (!actData) {
        LogError("TryGetStoryCharacterOverrideStat Story isn't running");
        return std::nullopt;
    }
    if (!storyCharacters.contains(id)) {
        LogError(fmt::format("TryGetStoryCharacterOverrideStat Current story:{} doesn't contain character model for "
                             "character:{}",
                             actData->ID, id));
        return std::nullopt;
    }
    if (!gameDataManager || !gameDataManager->TryGetPlayableCharacterData(id)) {
        LogError(fmt::format("TryGetStoryCharacterOverrideStat GameData:{} doesn't contain character data for "
                             "character:{}",
                             actData->ID, id));
        return std::nullopt;
    }
    // Finds the slot again, because the pair and bond level depend on it. A match in slot 3 takes
    // its partner from slot 2 and uses BondLevelPair2. The list has four entries once filled, so
    // the flipped index stays in range.
    for (size_t slot = 0; slot < storyCustomCharacters.size(); ++slot) {
        const Shared<CustomPlayableCharacterData>& custom = storyCustomCharacters[slot];
        if (!custom || custom->CharacterID != id)
            continue;
        const Shared<CustomPlayableCharacterData>& partner = storyCustomCharacters[slot ^ 1];
        const int bondLevel = slot < 2 ? actData->BondLevelPair1 : actData->BondLevelPair2;
        // The bond is kept under the partner's bond id, which the bond bonus looks up.
        const std::optional<std::string> bondId =
            partner && gameDataManager ? gameDataManager->TryGetBondID(partner->CharacterID) : std::nullopt;
        // Without a partner or a known bond the id is passed as an empty string, while the level
        // is still handed over.
        return CustomCharacterHelper::GetCustomPlayableCharacterOverrideStatConfig(
            *custom, bondId.value_or(std::string()), bondLevel);
    }
    return std::nullopt;
}

// There is one key per chapter, so entering another act overwrites the earlier one. Chapter id
// "C1" would give the key "UnclearAct_C1".
void StorytellingManager::SaveUnclearActEnteredPlayerPref(const std::string& actId) {
    if (!chapterData) {
        LogError("SaveUnclearActEnteredPlayerPref: Save unclear act entered should not happen while ChapterData is "
                 "null");
        return;
    }
    Service<Preferences>().SetString(std::string(UNCLEAR_ACT_KEY_PREFIX) + chapterData->ChapterID, actId);
    Service<Preferences>().Save();
}

// Returns an empty string when no chapter is selected, after logging it.
std::string StorytellingManager::GetCurrentChapterUnclearActEnteredFromPlayerPref() const {
    if (!chapterData) {
        LogError("GetCurrentChapterUnclearActEnteredFromPlayerPref: Get current chapter unclear act entered should not "
                 "happen while ChapterData is null");
        return {};
    }
    return GetUnclearActEnteredFromPlayerPref(chapterData->ChapterID);
}

// Takes the chapter id directly, so it also works for a chapter that is not the selected one. The
// key must be built just as in the save and delete methods.
std::string StorytellingManager::GetUnclearActEnteredFromPlayerPref(const std::string& chapterId) const {
    return Service<Preferences>().GetString(std::string(UNCLEAR_ACT_KEY_PREFIX) + chapterId);
}

// Unlike the save and the read, a missing chapter is passed over without a log entry.
void StorytellingManager::DeleteCurrentChapterUnclearActEnteredFromPlayerPref() {
    if (chapterData)
        Service<Preferences>().DeleteKey(std::string(UNCLEAR_ACT_KEY_PREFIX) + chapterData->ChapterID);
}

// Forgets just the main story's menu position; the side act and the selected chapter data stay.
void StorytellingManager::CleanupCacheMainStoryChapter() {
    cacheMainStoryChapterId.clear();
    cacheMainStoryActId.clear();
}

} // namespace pellinor
