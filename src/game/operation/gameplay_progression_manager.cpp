/*
 * Keeps a per-user record, stored in the preferences, of which act or difficulty was opened last
 * in each game mode. Changes go to a cached copy and are then written out whole as JSON under an
 * encrypted key that contains the user id. Unlock calls add act ids and mark the latest as
 * recently unlocked; when a gameplay ends, the manager decides from the stored record and the
 * player's progression whether the following act is newly open, saves it as that mode's entry, and
 * clears the mark. Init must run before use, as it provides the game controller from which the act
 * just played is read.
 */
#include "game/operation/gameplay_progression_manager.h"

#include "engine/core/json.h"
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/app/game_controller.h"
#include "game/backend/config/preference_key_encryption.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/data/records/campaign_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {
namespace {

constexpr Logger LOG = Logger("{0}| {1}: ", "GameplayProgressionManager").On(LogChannel::StagingAndDevelopment);
constexpr std::string_view KEY_PREFIX = "Progression_";

// Gives an empty id when there is no user data manager; the preference key is then built from the
// prefix alone.
std::string UserId() {
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    return users ? users->GetUserID() : std::string();
}

// Dereferences the mode to compare its underlying game mode, so it must not be given null.
// IsHarvest compares the gameplay mode itself.
bool IsDrillOrGauntlet(GameplayModeEnum mode) {
    return mode->GameMode == GameModeEnum::TacticalDrill || mode->GameMode == GameModeEnum::Gauntlet;
}

bool IsHarvest(GameplayModeEnum mode) {
    return mode == GameplayModeEnum::VesperHunt || mode == GameplayModeEnum::Gathering;
}

} // namespace

void GameplayProgressionManager::Init() {
    SharedContext::Add(this);
    gameController = SharedContext::Get<GameController>();
    currentGameplayMode = GameplayModeEnum::None;
    // The sign-in subscription is made only if the user data manager is already registered when
    // Init runs; it is not tried again later in this method.
    if (const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>())
        subscriptions.Add(users->EventUserSignedIn, this, [this](const Shared<PlayerModel>&) { OnUserSignIn(); });
}

void GameplayProgressionManager::Dispose() {
    SharedContext::Remove(this);
    subscriptions.Clear();
    gameController = nullptr;
    // The cache is dropped without being written, so a change to the record has to be saved before
    // this point.
    cachedPlayerPrefsProgression.reset();
    currentGameplayMode = GameplayModeEnum::None;
}

std::string GameplayProgressionManager::PreferenceKey() const {
    return PreferenceKeyEncryption::Encrypt(fmt::format("{}{}", KEY_PREFIX, UserId()));
}

// Reads from the preferences on each call and neither uses nor fills the cache. No stored key is
// normal and gives a fresh record silently, while text that cannot be parsed is logged and also
// gives a fresh one.
PlayerPrefsGameProgression GameplayProgressionManager::GetPlayerPrefsGameProgression() const {
    const std::string key = PreferenceKey();
    Preferences& preferences = Service<Preferences>();
    if (!preferences.HasKey(key))
        return {};
    try {
        PlayerPrefsGameProgression record;
        ReadJson(preferences.GetString(key), record);
        return record;
    } catch (const JsonError& error) {
        LOG.Error("The stored record cannot be read, starting a new one: {}", std::string_view(error.what()));
        return {};
    }
}

void GameplayProgressionManager::SavePlayerPrefsGameProgression() {
    Preferences& preferences = Service<Preferences>();
    // Writes the whole cached record, not just the part that changed, under the key of the user
    // who is current at this moment.
    preferences.SetString(PreferenceKey(), ToJson(Cache()));
    preferences.Save();
}

// A cache that is missing is filled from the stored record, so that a save never writes a fresh record over it.
PlayerPrefsGameProgression& GameplayProgressionManager::Cache(const char* operation) {
    if (!cachedPlayerPrefsProgression) {
        LOG.Error("{}: cachedPlayerPrefsProgression is null, loading the stored one", std::string_view(operation));
        cachedPlayerPrefsProgression = GetPlayerPrefsGameProgression();
    }
    // The reference points into the cache itself, so edits through it are kept for the next save.
    // It must not be held across a reset of the cache.
    return *cachedPlayerPrefsProgression;
}

Shared<BasePlayerPrefsGameModeData> GameplayProgressionManager::GetPlayerPrefsModeProgression(GameplayModeEnum mode) {
    if (!PlayerPrefsGameProgression::HasEntry(mode)) {
        Logger("{0} : {1} - ", "GameplayProgressionManager")
            .On(LogChannel::StagingAndDevelopment)
            .Error("No handle case for mode {}.", mode.Value());
        return nullptr;
    }
    return Cache().GetModeData(mode);
}

// Story has no entry of its own and is passed over without an error. The record is saved in every
// case, even when the mode set nothing.
void GameplayProgressionManager::SavePlayerPrefsModeProgression(GameplayModeEnum mode,
                                                                Shared<BasePlayerPrefsGameModeData> data) {
    PlayerPrefsGameProgression& record = Cache();
    if (PlayerPrefsGameProgression::HasEntry(mode))
        record.SetModeData(mode, std::move(data));
    else if (mode != GameplayModeEnum::Story)
        LOG.Error("There's no handle case for mode {}", mode.Value());
    SavePlayerPrefsGameProgression();
}

// Finds the act whose previous act is actID. Null covers several cases alike: the end of the
// chain, a mode without acts here, and no data manager.
Shared<GameplayModeActData> GameplayProgressionManager::FindNextAct(GameplayModeEnum mode,
                                                                    const std::string& actID) const {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    if (!gameData)
        return nullptr;
    if (mode == GameplayModeEnum::Mission)
        return gameData->TryGetMissionActDataByPreviousActID(actID);
    if (IsHarvest(mode))
        return gameData->TryGetAnimaHarvestActDataByPreviousActID(actID);
    if (IsDrillOrGauntlet(mode))
        return gameData->TryGetTacticalDrillActDataByPreviousActID(actID);
    return nullptr;
}

void GameplayProgressionManager::UpdateUnlockStateForNextActID(GameplayModeEnum mode, const std::string& currentActID) {
    if (mode == GameplayModeEnum::Story)
        return;
    // FindNextAct also returns null for a mode it does not know, so unsupported modes are sorted
    // out first; a null after this check is not reported as an error.
    if (mode != GameplayModeEnum::Mission && !IsHarvest(mode) && !IsDrillOrGauntlet(mode)) {
        LOG.Error("There's no handle case for mode {}", mode.Value());
        return;
    }
    if (const Shared<GameplayModeActData> next = FindNextAct(mode, currentActID))
        UpdateUnlockStateForActID(next->ID);
}

void GameplayProgressionManager::UpdateUnlockStateForActID(const std::string& targetActID) {
    PlayerPrefsGameProgression& record = Cache();
    // When AddUnlockActID returns false, the recent mark is left as it was and nothing is written.
    if (!record.AddUnlockActID(targetActID))
        return;
    record.SetRecentlyUnlockActID(targetActID);
    SavePlayerPrefsGameProgression();
}

// The act just fought must itself count as played: after a lost first attempt its successor is still locked.
bool GameplayProgressionManager::IsNextActNewlyOpen(const std::string& actID, const std::string& nextActID,
                                                    GameProgressionEnum kind,
                                                    const PlayerPrefsGameProgression& stored) const {
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    if (!users)
        return false;
    const PlayerGameProgression& progression = users->UserData().GetPlayerGameProgression();
    if (actID.empty() || !progression.HasPlayed(kind, actID) || progression.HasPlayed(kind, nextActID))
        return false;
    // If act B is not in the stored list, it is newly open. If it is listed, it still counts while
    // it carries the recent mark; once the mark is cleared or moved to act C, it no longer does.
    const bool isUnlockedBefore = std::ranges::find(stored.UnlockActIds, nextActID) != stored.UnlockActIds.end();
    return !isUnlockedBefore || stored.RecentlyUnlockActID == nextActID;
}

void GameplayProgressionManager::UpdatePlayerPrefsProgressionWhenGameplayEnded(GameplayModeEnum mode) {
    const Ref<GameModeManager> modes = gameController ? gameController->GetGameModeManager().Get() : nullptr;
    const Ref<BaseGameModeHandler> handler = modes ? modes->GameModeHandler() : nullptr;
    // With no handler or no selected stage the id is empty. The lookup below still runs, but
    // IsNextActNewlyOpen refuses an empty id, so nothing is recorded as newly open.
    const std::string actID =
        handler && handler->SelectedStageInfo() ? handler->SelectedStageInfo()->ActID : std::string();
    // A separate copy read before any change below, so the test for a newly open act sees the list
    // and the mark as they were last saved.
    const PlayerPrefsGameProgression stored = GetPlayerPrefsGameProgression();
    PlayerPrefsGameProgression& record = Cache();

    if (mode == GameplayModeEnum::Mission) {
        const Shared<GameplayModeActData> next = FindNextAct(mode, actID);
        const Shared<MissionModeActData> nextMission = next.As<MissionModeActData>();
        const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
        if (nextMission && gameData &&
            IsNextActNewlyOpen(actID, nextMission->ID, GameProgressionEnum::Missions, stored)) {
            // A chapter without a group does not stop the update; the entry is then stored with an
            // empty group id.
            const auto group = gameData->GetMissionChapterGroupByChapterNumber(nextMission->ChapterNumber);
            auto data = MakeShared<PlayerPrefsMissionModeData>();
            data->SetData(group ? group->ID : std::string(), std::string(nextMission->Difficulty.Value()),
                          nextMission->ID);
            record.SetMissionData(data);
            SavePlayerPrefsGameProgression();
        }
    } else if (IsHarvest(mode) || IsDrillOrGauntlet(mode)) {
        const GameProgressionEnum kind = IsHarvest(mode) ? GameProgressionEnum::Harvest : GameProgressionEnum::Training;
        const Shared<GameplayModeActData> next = FindNextAct(mode, actID);
        if (next && IsNextActNewlyOpen(actID, next->ID, kind, stored)) {
            // An existing entry is updated in place and a new one is created only if the mode has
            // none, so SetModeData is what attaches a new one to the record.
            Shared<BasePlayerPrefsGameModeData> data = record.GetModeData(mode);
            if (!data)
                data = MakeShared<BasePlayerPrefsGameModeData>();
            data->SetData(next->ID);
            record.SetModeData(mode, data);
            SavePlayerPrefsGameProgression();
        }
    } else if (mode == GameplayModeEnum::Blitz) {
        UpdateBlitzProgression();
    } else if (mode != GameplayModeEnum::Story && mode != GameplayModeEnum::Arena && mode != GameplayModeEnum::Tower) {
        LOG.Error("There's no handle case for mode {}", mode.Value());
    }
    // Runs for every mode and must stay last, since the checks above take their copy of the mark
    // from the stored record. It limits the mark to one finished gameplay.
    ClearPlayerPrefsRecentlyUnlockActID();
}

void GameplayProgressionManager::UpdateBlitzProgression() {
    PlayerPrefsGameProgression& record = Cache();
    const Shared<PlayerPrefsBlitzModeData>& blitz = record.BlitzProgression;
    // Moves on only when the current difficulty is the one unlocked last. With both at X and Y
    // next, the unlocked one becomes Y; a second call then finds X against Y and changes nothing.
    if (!blitz || blitz->CurrentDifficulty != blitz->RecentlyUnlockDifficulty)
        return;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<BlitzDifficultyData> next =
        gameData ? gameData->TryGetNextBlitzDifficultyDataByDifficulty(blitz->CurrentDifficulty.value_or("")) : nullptr;
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    // After the last difficulty there is no next one, so an empty string is stored. The entry
    // belongs to the cached record, so the save below writes these edits without setting it again.
    blitz->RecentlyUnlockDifficulty = next ? std::string(next->Difficulty) : std::string();
    blitz->PlayerXP = users ? users->GetUserXP() : 0;
    SavePlayerPrefsGameProgression();
}

void GameplayProgressionManager::ClearPlayerPrefsRecentlyUnlockActID() {
    // Clears only the mark; the list of unlocked acts is kept. The save follows even if no mark
    // was set.
    Cache().SetRecentlyUnlockActID(std::nullopt);
    SavePlayerPrefsGameProgression();
}

} // namespace pellinor
