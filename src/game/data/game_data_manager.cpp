/*
 * Loads the game data document into the tables and prepares them for lookups. LoadRemoteGameConfig
 * asks the remote controller or reads the packaged file; either text goes through LoadDocument,
 * which parses it member by member and then lets CompleteLoad overlay mock-ups, preprocess and
 * announce the result. Failures meet in OnGetGameDataJsonFailed, which can still complete a load
 * from mock-ups alone. The tables stay the same object throughout, so a document lacking a member
 * leaves that table's earlier content in place.
 */
#include "game/data/game_data_manager.h"

#include "engine/core/json.h"
#include "engine/core/json_document.h"
#include "engine/core/log.h"
#include "engine/scene/asset.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/data/game_data_mockups.h"
#include "game/data/game_data_tables.h"
#include "game/data/lookups/table_queries.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/config_data.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(GameDataManager);

GameDataManager::GameDataManager()
    : tables(std::make_unique<GameDataTables>()), mockups(std::make_unique<GameDataMockups>()) {}

GameDataManager::~GameDataManager() = default;

void GameDataManager::Describe(Fields& fields) {
    fields("isForceUsingMockupData", isForceUsingMockupData);
    fields("isForceUsingLocalConfig", isForceUsingLocalConfig);
    fields("isForceProcessMockupSoundData", isForceProcessMockupSoundData);
    mockups->Describe(fields);
}

// Registers the manager under two types, so that users of IResetSchedule need not know this class.
// The controller may be null; LoadRemoteGameConfig then looks one up.
void GameDataManager::Init(RemoteConfigController* remoteConfig) {
    KeepAcrossLoads(this);
    SharedContext::Add(this);
    SharedContext::Add<IResetSchedule>(this);
    remoteConfigController = remoteConfig;
    if (remoteConfig) {
        subscriptions.Add(remoteConfig->OnFetchConfigStarted, this, &GameDataManager::OnFetchConfigStarted);
        subscriptions.Add(remoteConfig->OnGetGameDataJsonFailed, this, &GameDataManager::OnGetGameDataJsonFailed);
    }
    mockups->AddPreconfiguredSounds(*tables);
}

void GameDataManager::Dispose() {
    isGettingGameDataJson = false;
    hasObtainedRemoteConfig = false;
    subscriptions.Clear();
}

void GameDataManager::LoadRemoteGameConfig() {
    if (!remoteConfigController)
        remoteConfigController = SharedContext::Get<RemoteConfigController>();
    if (isForceUsingLocalConfig)
        return LoadLocalGameConfig();
    // Set before the request, because OnGameDataJson drops a reply that finds this flag false,
    // even one delivered during the call.
    isGettingGameDataJson = true;
    remoteConfigController->GetGameDataJson(Bind(this, &GameDataManager::OnGameDataJson));
}

void GameDataManager::LoadLocalGameConfig() {
    const Shared<TextAsset> document =
        AssetLibrary::TryLoad<TextAsset>(GAME_DATA_FILE_NAME.substr(GAME_DATA_FILE_NAME.find('/') + 1));
    if (!document)
        DATA_LOG.Error("The packaged document {} is missing.", GAME_DATA_FILE_NAME);
    if (!document || !LoadDocument(document->Text()))
        ReportFailedFetch();
}

void GameDataManager::OnGameDataJson(const std::optional<std::string>& jsonText) {
    // Reads and clears the flag in one step, so one request accepts one reply.
    if (!std::exchange(isGettingGameDataJson, false)) {
        DATA_LOG.Warning(
            "GameDataManager: isGettingGameDataJson is false, result from GetGameDataJson() will be ignored.");
    } else if (!jsonText || jsonText->empty()) {
        DATA_LOG.Error("GameDataManager: gameDataJson is null or empty. Something is wrong with "
                       "remoteConfigController.GetGameDataJson().");
    } else {
        if (!LoadDocument(*jsonText)) {
            // Cleared before the failure is reported, so listeners run after the cache call.
            remoteConfigController->ClearCachedGameData();
            ReportFailedFetch();
        }
        // CompleteLoad has already applied the mock-ups on this path; the block below serves
        // ignored and empty replies.
        return;
    }
    if (isForceUsingMockupData) {
        LoadMockupData();
        tables->PreprocessSkillActionData(); // the overlay may have replaced the merged actions
    }
}

void GameDataManager::ReportFailedFetch() {
    // The event also brings up the error popup, which forced mock-ups can do without.
    if (remoteConfigController && !isForceUsingMockupData)
        remoteConfigController->OnGetGameDataJsonFailed();
    else
        OnGetGameDataJsonFailed();
}

// Without forced mock-ups this just logs, and the tables keep what they held.
void GameDataManager::OnGetGameDataJsonFailed() {
    Logger().Error("Failed to load GameData JSON");
    if (isForceUsingMockupData)
        CompleteLoad();
}

bool GameDataManager::LoadDocument(std::string_view jsonText) {
    if (!ParseAndApplyGameDataFromJson(jsonText))
        return false;
    CompleteLoad();
    return true;
}

bool GameDataManager::ParseAndApplyGameDataFromJson(std::string_view jsonText) {
    std::optional<JsonDocument> document;
    try {
        document.emplace(jsonText);
    } catch (const JsonError& error) {
        DATA_LOG.Error("{}", error.what());
    }
    if (!document || !document->IsObject()) {
        DATA_LOG.Error("The game data is not a JSON object.");
        return false;
    }
    for (const GameDataTables::Binding& binding : tables->Bindings()) {
        if (!document->Has(binding.key)) // unlike a record's, these keys match by case
            continue;
        // Caught per member, so one malformed table is logged while the rest still load and the
        // document counts as applied.
        try {
            binding.apply(
                [&](void* address, const FieldType& type) { document->ReadMember(binding.key, address, type); });
            Log::Info("Set data[{}] successfully", binding.memberName);
        } catch (const JsonError&) {
            Log::CurrentException(binding.key);
            DATA_LOG.Error("Error parsing data: {}, {}", binding.memberName, document->MemberJson(binding.key));
        }
    }
    return true;
}

void GameDataManager::LoadMockupData() {
    Logger().Info("Load Mockup GameData");
    mockups->Overlay(*tables);
    hasObtainedRemoteConfig = true;
}

// The order matters: mock-ups go in before the preprocessing that has to take them into account,
// and the event comes last, when listeners can read finished tables and HasObtainedRemoteConfig is
// true.
void GameDataManager::CompleteLoad() {
    if (isForceUsingMockupData)
        LoadMockupData();
    tables->PreprocessItemData();
    if (isForceProcessMockupSoundData) {
        Logger().Info("Force Process Mockup Sound Data");
        mockups->MergeSounds(*tables);
    }
    tables->PreprocessSkillActionData();
    tables->PreprocessEnhancementData();
    hasObtainedRemoteConfig = true;
    EventLoadGameDataCompleted();
}

std::string GameDataManager::DailyResetTimeString() const {
    return tables->gameConfig ? tables->gameConfig->DailyResetTimeString : "";
}

bool GameDataManager::IsGameMode(std::string_view text) const {
    return static_cast<bool>(GameModeEnum::FromString(text));
}

std::string GameDataManager::WeeklyResetDayString() const {
    return tables->gameConfig ? tables->gameConfig->WeeklyResetDayString : "";
}

std::optional<std::vector<IResetSchedule::Season>> GameDataManager::BlitzSeasons() const {
    return Select(tables->blitzCampaignData,
                  [](const auto& entry) { return Season{entry.second->StartDate, entry.second->EndDate}; });
}

} // namespace pellinor
