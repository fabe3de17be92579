/*
 * Loads a dialogue's database and controller object, then plays its conversation and passes the
 * engine's events on to the game. PrepareConversation starts a coroutine that loads the assets,
 * connects the controller and ends in either a preload event or an error; StartConversation is
 * refused until it has succeeded. The adapter sends database and variable calls to the shared
 * dialogue system and playback calls to the current controller. When a line starts, the manager
 * records it in the history and then raises its own event, to which the localization handler is
 * subscribed. Unloading stops the coroutine first, then playback, and then releases the assets.
 */
#include "game/story/conversation_manager.h"

#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/dialog_data.h"
#include "game/foundation/coroutine_helper.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"

#include "engine/core/service.h"
#include "engine/core/text.h"

namespace pellinor {
namespace {

constexpr Logger LOG("ConversationManager | ");
constexpr Logger ADAPTER_LOG("pellinor::ConversationEngineAdapter| ");

// Looks the service up on each call, so nothing here holds a reference to the dialogue system.
engine::DialogueSystem& Package() {
    return Service<engine::DialogueSystem>();
}

} // namespace

// ---- ConversationEngineAdapter ----

Shared<AssetHandle<engine::DialogueDatabase>>
ConversationEngineAdapter::LoadDatabase(AssetManager& assetManager, const std::string& databaseName,
                                        Callback<Shared<engine::DialogueDatabase>> callback) {
    // Returns a handle that may still be loading. The caller keeps it, waits for IsDone before
    // reading Asset() and releases it in the end.
    return assetManager.LoadAssetAsync<engine::DialogueDatabase>(databaseName, callback);
}

void ConversationEngineAdapter::AddDatabase(Shared<engine::DialogueDatabase> database) {
    Package().AddDatabase(std::move(database));
}

void ConversationEngineAdapter::RemoveDatabase(const engine::DialogueDatabase* database) {
    Package().RemoveDatabase(database);
}

void ConversationEngineAdapter::ResetDatabase() {
    Package().ResetDatabase();
}

// Hands out the whole dialogue system, not a single database.
engine::DialogueSystem& ConversationEngineAdapter::GetDatabase() {
    return Package();
}

void ConversationEngineAdapter::SetGetLocalizationTextDelegate(std::function<std::string(std::string_view)> localize) {
    Package().SetLocalizer(std::move(localize));
}

void ConversationEngineAdapter::SetVariable(const std::string& name, std::string value) {
    Package().SetVariable(name, std::move(value));
}

engine::DialogueValue ConversationEngineAdapter::GetVariable(std::string_view name) {
    return Package().GetVariable(name);
}

// Null before a preparation has set a controller and again after UnloadConversationController, so
// callers must test it.
Ref<engine::DialogueController> ConversationEngineAdapter::TryGetConversationControl() {
    return dialogueController;
}

// Each call below needs the controller object; without it the call does nothing.
#define WITH_CONTROL(call)                                                                                             \
    if (const Ref<engine::DialogueController> control = TryGetConversationControl())                                   \
        control->call;                                                                                                 \
    else                                                                                                               \
        ADAPTER_LOG.On(LogChannel::All).Error("Unable to find conversation control")

// Expects the conversation's name inside the database, not a dialogue ID; the manager takes it
// from the dialogue record.
void ConversationEngineAdapter::StartConversation(const std::string& conversationName) {
    WITH_CONTROL(StartConversation(conversationName));
}
void ConversationEngineAdapter::StopConversation() {
    WITH_CONTROL(StopConversation());
}
void ConversationEngineAdapter::PauseConversation() {
    WITH_CONTROL(Pause());
}
void ConversationEngineAdapter::UnpauseConversation() {
    WITH_CONTROL(Unpause());
}
void ConversationEngineAdapter::SetDialoguePanelVisibility(bool show, bool immediately) {
    WITH_CONTROL(SetDialoguePanelVisibility(show, immediately));
}
void ConversationEngineAdapter::SetupContinueButton() {
    WITH_CONTROL(SetupContinueButton());
}
void ConversationEngineAdapter::ToggleAutoPlay() {
    WITH_CONTROL(ToggleAutoPlay());
}
void ConversationEngineAdapter::SkipAll() {
    WITH_CONTROL(SkipAll());
}
void ConversationEngineAdapter::StopSkipAll() {
    WITH_CONTROL(StopSkipAll());
}
#undef WITH_CONTROL

// Written out because the macro cannot return a value. With no controller it logs and answers
// false.
bool ConversationEngineAdapter::IsSkipAll() {
    if (const Ref<engine::DialogueController> control = TryGetConversationControl())
        return control->IsSkipAll();
    ADAPTER_LOG.On(LogChannel::All).Error("Unable to find conversation control");
    return false;
}

bool ConversationEngineAdapter::IsAutoPlay() {
    const Ref<engine::DialogueController> control = TryGetConversationControl();
    // Auto play is not stored as a flag of its own: it is read from the continue mode, where Never
    // counts as on. A missing controller gives false without logging.
    return control && control->ContinueMode() == engine::DialogueContinueMode::Never;
}

float ConversationEngineAdapter::GetDefaultSubtitleDurationInSeconds(std::string_view text) {
    const Ref<engine::DialogueController> control = TryGetConversationControl();
    // Without a controller the result is 0 seconds, so a caller that waits for this long does not
    // wait at all.
    return control ? control->GetDefaultSubtitleDuration(text) : 0.0f;
}

void ConversationManager::LocalizeLineAgain(const Shared<engine::DialogueSubtitle>& subtitle) {
    if (!subtitle || !localizationHandler)
        return;
    // Actor names come first because LocalizeLine copies the speaker's display name from them. In
    // the other order the line would keep the old name.
    if (subtitle->database)
        localizationHandler->LocalizeAllActorName(*subtitle->database);
    localizationHandler->LocalizeLine(subtitle);
}

// ---- ConversationLocalizationHandler ----

void ConversationLocalizationHandler::Init(ConversationManager& manager) {
    // Kept as a plain pointer so Dispose can unsubscribe; the manager must outlive this link or
    // call Dispose first, as its own Dispose does.
    conversationManager = &manager;
    manager.EventConversationLineStart.Add(this, &ConversationLocalizationHandler::OnConversationLine);
}

void ConversationLocalizationHandler::Dispose() {
    if (conversationManager)
        conversationManager->EventConversationLineStart.Remove(this);
    // Clearing the pointer makes a second Dispose harmless.
    conversationManager = nullptr;
}

std::string ConversationLocalizationHandler::GetLocalizedText(std::string_view localizationKey) {
    return LocalizationHelper::GetLocalizedString(localizationKey);
}

// Names and lines go through the package's localization function, which the preparation sets to `GetLocalizedText`.
std::string ConversationLocalizationHandler::Localize(std::string_view localizationKey) {
    return Package().Localize(localizationKey);
}

void ConversationLocalizationHandler::LocalizeAllActorName(const engine::DialogueDatabase& dialogueDatabase) {
    for (const engine::DialogueRecord& actor : dialogueDatabase.Actors()) {
        // The actors are listed from the given database, but the key is read through the dialogue
        // system, so the database has to be added there first. The key has its own field and is
        // read anew each time, so a repeated run translates from the key and not from an earlier
        // translation.
        const std::string key = Package().GetActorField(actor.name, DISPLAY_NAME_LOCALIZATION_FIELD).AsString();
        if (key.empty())
            continue;
        std::string localized = Localize(key);
        // An empty translation leaves the actor's current name in place.
        if (!localized.empty())
            Package().ChangeActorName(actor.name, std::move(localized));
    }
}

// Rebuilds the line's text from its localization key and the current variable values. Since the
// key stays in the dialogue entry, this can be run again on the same subtitle after a variable has
// changed. If there is no key or no translation, the subtitle keeps its text and its speaker name.
void ConversationLocalizationHandler::LocalizeLine(const Shared<engine::DialogueSubtitle>& subtitle) {
    if (!subtitle || !subtitle->dialogueEntry)
        return;
    const std::string key = subtitle->dialogueEntry->Text(DIALOGUE_LOCALIZATION_FIELD);
    if (key.empty())
        return;
    const std::string localized = Localize(key);
    if (localized.empty())
        return;
    std::string text;
    // Marks the end of what has been copied so far. Take a 12-character line with one match on
    // characters 3 to 7: the loop appends 0 to 2, then the variable's value, and sets this to 8;
    // the final append adds 8 to 11. With no match, the final append copies the whole line.
    auto last = localized.cbegin();
    for (std::sregex_iterator match(localized.begin(), localized.end(), DIALOGUE_REGEX), end; match != end; ++match) {
        text.append(last, (*match)[0].first);
        // The first capture group is the variable's name, while the whole match is what gets
        // replaced.
        text += Package().GetVariable((*match)[1].str()).AsString();
        last = (*match)[0].second;
    }
    text.append(last, localized.cend());
    subtitle->formattedText = std::move(text);
    // The shown name follows the localized actor names, which may have changed since the line was made.
    if (subtitle->hasSpeaker) {
        if (const engine::DialogueRecord* speaker = Package().FindActorByName(subtitle->speakerName))
            subtitle->speakerDisplayName = Package().GetActorDisplayName(*speaker);
    }
}

// ---- ConversationManager ----

ConversationManager::ConversationManager()
    : localizationHandler(MakeOwned<ConversationLocalizationHandler>()),
      backgroundHandler(MakeOwned<DialogueBackgroundHandler>()),
      characterHandler(MakeOwned<DialogueCharacterHandler>()), soundHandler(MakeOwned<DialogueSoundHandler>()) {}

void ConversationManager::LogError(std::string_view message) const {
    // The message is passed as an argument and not as the format, so braces in a dialogue or
    // database name are printed as they are.
    LOG.On(LogChannel::All).Error("{}", message);
}

void ConversationManager::Init() {
    coroutineHelper = CoroutineHelper::Get();
    assetManager = SharedContext::Get<AssetManager>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    // The handlers are given the manager here and not in the constructor, as they subscribe to its
    // events. Dispose undoes this for each of them.
    localizationHandler->Init(*this);
    backgroundHandler->Init(*this);
    characterHandler->Init(*this);
    soundHandler->Init(*this);
}

void ConversationManager::Dispose() {
    localizationHandler->Dispose();
    backgroundHandler->Dispose();
    characterHandler->Dispose();
    soundHandler->Dispose();
    // The conversation goes before the controller, because stopping it needs the controller that
    // the next call takes away.
    UnloadCurrentConversation();
    UnloadConversationController();
    cacheDialogueHistory.clear();
    coroutineHelper = nullptr;
    assetManager = nullptr;
    gameDataManager = nullptr;
}

void ConversationManager::PrepareConversation(const std::string& dialogueID) {
    // A missing data manager is handled like an unknown ID: it is logged and the failure event is
    // raised, so a caller waiting for the preload gets an answer.
    const Shared<DialogueData> data = gameDataManager ? gameDataManager->TryGetDialogueData(dialogueID) : nullptr;
    if (!data) {
        LogError(fmt::format("Dialogue Data ID: {} doesn't exist in game data", dialogueID));
        EventConversationPreloadFailed(dialogueID);
        return;
    }
    PrepareConversation(data);
}

void ConversationManager::PrepareConversation(const Shared<DialogueData>& dialogueData) {
    // Restart gives up a preparation that is still running, so the latest request wins.
    prepareConversationCoroutine.Restart(PrepareConversationRoutine(dialogueData));
}

// Detaches the manager from the controller object and releases it. It can be called with nothing
// loaded, and then only clears the references.
void ConversationManager::UnloadConversationController() {
    if (conversationEventsHandlerObject) {
        // The component is missing if the object has not finished loading. In that case nothing
        // was subscribed either, since SubscribeEventsHandler runs after the load.
        if (const Ref<ConversationEventsHandler> handler = conversationEventsHandlerObject->Component()) {
            // Must name the same events as SubscribeEventsHandler; one added there has to be added
            // here too. They are removed before the release, while the handler is still held.
            for (EventBase* event : std::initializer_list<EventBase*>{
                     &handler->EventConversationStart, &handler->EventConversationEnd,
                     &handler->EventConversationCanceled, &handler->EventPrepareConversationLine,
                     &handler->EventConversationLineStart, &handler->EventConversationLineEnd,
                     &handler->EventConversationLineCanceled, &handler->EventConversationResponseMenu,
                     &handler->EventConversationEnginePause, &handler->EventConversationEngineUnpause})
                event->Remove(this);
        }
        conversationEventsHandlerObject->Release();
    }
    conversationEventsHandlerObject = nullptr;
    // From here on the adapter's playback calls log an error and do nothing until the next
    // preparation sets a controller.
    conversationEngineAdapter.SetController(nullptr);
}

// Takes the record by value so it stays alive across the waits; a reference could dangle once the
// caller has returned.
Routine ConversationManager::PrepareConversationRoutine(Shared<DialogueData> dialogueData) {
    // Lowered before anything else, so StartConversation is refused while the assets are being
    // replaced.
    conversationAvailable = false;
    conversationEngineAdapter.ResetDatabase();
    UnloadConversationController();
    if (!assetManager) {
        LogError("PrepareConversation: the asset manager is missing");
        co_return;
    }
    // A new controller object is made for each preparation, even when the database is kept. Its
    // load and the database's run side by side and are awaited together below.
    conversationEventsHandlerObject = assetManager->InstantiateAsync<ConversationEventsHandler>(
        std::string(CONVERSATION_CONTROLLER_ASSET_NAME), nullptr);
    // True for a held handle whose asset is not there or has another name. Going from one dialogue
    // to another in the same database keeps the handle; going from database A to B releases A and
    // loads B. This relies on DatabaseName being equal to the asset's own Name().
    const bool isHeldDatabaseGone =
        dialogueDatabaseAsset &&
        (!dialogueDatabaseAsset->Asset() || dialogueDatabaseAsset->Asset()->Name() != dialogueData->DatabaseName);
    // Only the conversation is let go here: stopping the preparation would stop this very routine.
    if (isHeldDatabaseGone)
        ReleaseCurrentConversation();
    if (!dialogueDatabaseAsset)
        dialogueDatabaseAsset = conversationEngineAdapter.LoadDatabase(*assetManager, dialogueData->DatabaseName);
    if (!dialogueData->DialogueActorsAsset.empty())
        actorsHolderObject = assetManager->InstantiateAsync(dialogueData->DialogueActorsAsset, nullptr);

    // Local copies keep the handles alive for the wait and the checks after it, whatever happens
    // to the members meanwhile.
    const Shared<AssetObjectComponentHandle<ConversationEventsHandler>> controller = conversationEventsHandlerObject;
    const Shared<AssetHandle<engine::DialogueDatabase>> database = dialogueDatabaseAsset;
    co_await WaitUntil([controller, database] { return controller->IsDone() && database->IsDone(); });
    if (const Shared<AssetObjectHandle> actors = actorsHolderObject) {
        co_await WaitUntil([actors] { return actors->IsDone(); });
        // The actors are not essential: if they fail to load, it is logged and the preparation
        // goes on. A failed controller or database ends it.
        if (!actors->IsSuccess())
            LogError("Dialogue Actors doesn't load properly");
    }
    // A load can succeed and still lack the component, so both are checked before the handler is
    // dereferenced.
    if (!controller->IsSuccess() || !controller->Component()) {
        LogError("Dialogue controller object doesn't load properly");
        EventConversationPreloadFailed(dialogueData->ID);
        co_return;
    }
    if (!database->IsSuccess() || !database->Asset()) {
        LogError(fmt::format("Dialogue Database:{} doesn't load properly", dialogueData->DatabaseName));
        EventConversationPreloadFailed(dialogueData->ID);
        co_return;
    }
    ConversationEventsHandler& handler = *controller->Component();
    SubscribeEventsHandler(handler);
    // From this point the adapter's playback calls reach the new controller.
    conversationEngineAdapter.SetController(handler.GetComponent<engine::DialogueController>());
    // Needed even when the database was kept from the last dialogue, because the reset at the top
    // of this routine emptied the dialogue system.
    conversationEngineAdapter.AddDatabase(database->Asset());
    // Has to precede LocalizeAllActorName, which translates through this function.
    conversationEngineAdapter.SetGetLocalizationTextDelegate(&ConversationLocalizationHandler::GetLocalizedText);
    WriteDefaultVariables();
    localizationHandler->LocalizeAllActorName(*database->Asset());

    const engine::DialogueConversation* conversation =
        database->Asset()->FindConversation(dialogueData->ConversationName);
    // The database can load well and still not contain the conversation, so this is a failure of
    // its own with its own message.
    if (!conversation) {
        LogError(fmt::format("Dialogue Database:{} has no conversation {}", dialogueData->DatabaseName,
                             dialogueData->ConversationName));
        EventConversationPreloadFailed(dialogueData->ID);
        co_return;
    }
    const Map<std::string, std::string> actorNames =
        GetNamesFromConversationByFieldType(*conversation, engine::DialogueFieldType::Actor);
    const Map<std::string, std::string> locationNames =
        GetNamesFromConversationByFieldType(*conversation, engine::DialogueFieldType::Location);
    // Tells listeners which actor and location assets the conversation refers to, so they can get
    // them ready before it starts.
    EventConversationPreload(DialogueAssetModel(DialogueHelper::GetActorAssetsFromActorName(actorNames),
                                                DialogueHelper::GetLocationAssetsFromLocationName(locationNames), {}));
    // Raised last, after the preload listeners have run. Every failure path returns before this
    // line and leaves the flag false.
    conversationAvailable = true;
}

// Passes the controller's events on through the manager's own, so listeners can stay subscribed to
// the manager while controller objects come and go. The start of a line takes a detour through a
// method, which records it first.
void ConversationManager::SubscribeEventsHandler(ConversationEventsHandler& handler) {
    handler.EventConversationStart.Relay(this, EventConversationStart);
    handler.EventConversationEnd.Relay(this, EventConversationEnd);
    handler.EventConversationCanceled.Relay(this, EventConversationCanceled);
    handler.EventPrepareConversationLine.Relay(this, EventPrepareConversationLine);
    handler.EventConversationLineStart.Add(this, &ConversationManager::OnConversationLineStart);
    handler.EventConversationLineEnd.Relay(this, EventConversationLineEnd);
    handler.EventConversationLineCanceled.Relay(this, EventConversationLineCanceled);
    handler.EventConversationResponseMenu.Relay(this, EventConversationResponseMenu);
    handler.EventConversationEnginePause.Relay(this, EventConversationEnginePause);
    handler.EventConversationEngineUnpause.Relay(this, EventConversationEngineUnpause);
}

void ConversationManager::OnConversationLineStart(const Shared<engine::DialogueSubtitle>& subtitle) {
    // Compares the subtitle pointers and not their text, so two lines with the same words are both
    // kept, while the same subtitle reported twice is stored once, at its first place.
    if (std::ranges::find(cacheDialogueHistory, subtitle) == cacheDialogueHistory.end())
        cacheDialogueHistory.push_back(subtitle);
    // Raised after the history is updated, so a listener that calls TryGetLastSubtitle finds a new
    // line already there.
    EventConversationLineStart(subtitle);
}

void ConversationManager::WriteDefaultVariables() {
    UpdatePlayerName();
}

void ConversationManager::UpdatePlayerName() {
    const Ref<UserDataManager> user = SharedContext::Get<UserDataManager>();
    // Without a user data manager the name is written as an empty string.
    const std::string name = user ? user->GetUserName() : std::string();
    // The name goes to two places: the variable serves the text of lines, and the actor field
    // below serves the name shown when the player speaks. Changing only one would let them differ.
    conversationEngineAdapter.SetVariable(std::string(PLAYER_NAME_VARIABLE), name);
    Package().SetActorField(PLAYER_ACTOR, DISPLAY_NAME_FIELD, name);
    EventPlayerNameChanged();
}

// Maps the title of each matching field to the name of the record its value points to. A field
// titled "Guest" with the value "3" gives "Guest" the name of actor 3. If a title occurs twice,
// the later field wins; fields that cannot be resolved are logged and left out.
Map<std::string, std::string>
ConversationManager::GetNamesFromConversationByFieldType(const engine::DialogueConversation& conversation,
                                                         engine::DialogueFieldType type) const {
    Map<std::string, std::string> names;
    for (const engine::DialogueField& field : conversation.fields) {
        if (field.type != type)
            continue;
        const engine::DialogueRecord* record = nullptr;
        if (type == engine::DialogueFieldType::Actor) {
            record = GetActorById(field.value);
        } else if (type == engine::DialogueFieldType::Location) {
            record = GetLocationById(field.value);
        } else {
            LogError(fmt::format("{} : not support field type[{}]", "GetNamesFromConversationByFieldType",
                                 static_cast<int>(type)));
            continue;
        }
        if (!record || record->name.empty()) {
            LogError(fmt::format("{} : Field ID[{}] not found in type[{}] database",
                                 "GetNamesFromConversationByFieldType", field.value, static_cast<int>(type)));
            continue;
        }
        names[field.title] = record->name;
    }
    return names;
}

// Unlike PrepareConversation, an unknown ID is only logged here and raises no failure event.
void ConversationManager::StartConversation(const std::string& dialogueID) {
    const Shared<DialogueData> data = gameDataManager ? gameDataManager->TryGetDialogueData(dialogueID) : nullptr;
    if (!data) {
        LogError(fmt::format("Dialogue Data ID: {} doesn't exist in game data", dialogueID));
        return;
    }
    StartConversation(*data);
}

void ConversationManager::StartConversation(const DialogueData& dialogueData) {
    // Checks that the loaded database is the one this dialogue needs. Only the database name is
    // compared, so any dialogue stored in that database passes.
    const bool isPrepared = dialogueDatabaseAsset && dialogueDatabaseAsset->Asset() &&
                            dialogueDatabaseAsset->Asset()->Name() == dialogueData.DatabaseName;
    if (!isPrepared) {
        LogError(fmt::format("Dialogue Data ID: {} doesn't match with preload conversation", dialogueData.ID));
        return;
    }
    // The database may already be loaded while the controller is not yet connected, so this flag
    // is needed besides the name check.
    if (!conversationAvailable) {
        LogError("The conversation has not finished preloading yet");
        return;
    }
    conversationEngineAdapter.StartConversation(dialogueData.ConversationName);
}

// This and the other playback commands go through the adapter. With no controller they log an
// error and change nothing.
void ConversationManager::PauseConversation() {
    conversationEngineAdapter.PauseConversation();
}
void ConversationManager::UnpauseConversation() {
    conversationEngineAdapter.UnpauseConversation();
}
void ConversationManager::SetDialogPanelVisibility(bool isVisible, bool isImmediately) {
    conversationEngineAdapter.SetDialoguePanelVisibility(isVisible, isImmediately);
}
void ConversationManager::SetupContinueButton() {
    conversationEngineAdapter.SetupContinueButton();
}
void ConversationManager::ToggleAutoPlay() {
    conversationEngineAdapter.ToggleAutoPlay();
}
bool ConversationManager::IsAutoPlay() {
    return conversationEngineAdapter.IsAutoPlay();
}
void ConversationManager::SkipAll() {
    conversationEngineAdapter.SkipAll();
}
void ConversationManager::StopSkipAll() {
    conversationEngineAdapter.StopSkipAll();
}
bool ConversationManager::IsSkipAll() {
    return conversationEngineAdapter.IsSkipAll();
}
// Can be null, just as the adapter's own getter can.
Ref<engine::DialogueController> ConversationManager::DialogueController() {
    return conversationEngineAdapter.TryGetConversationControl();
}

void ConversationManager::UnloadCurrentConversation() {
    // The preparation is stopped first; otherwise it could resume after the release and add its
    // database to the dialogue system again.
    prepareConversationCoroutine.Stop();
    ReleaseCurrentConversation();
}

// Ends playback and lets go of the database and the actors, but leaves the controller object and
// the coroutine alone. That makes it usable from inside the preparation routine. Members that are
// already null are skipped, so it can be called repeatedly.
void ConversationManager::ReleaseCurrentConversation() {
    if (const Ref<engine::DialogueController> control = conversationEngineAdapter.TryGetConversationControl())
        control->StopConversation();
    // The dialogue system drops its databases before the handle is released, so it is not left
    // holding an asset that is being unloaded.
    conversationEngineAdapter.ResetDatabase();
    if (dialogueDatabaseAsset)
        dialogueDatabaseAsset->Release();
    dialogueDatabaseAsset = nullptr;
    if (actorsHolderObject)
        actorsHolderObject->Release();
    actorsHolderObject = nullptr;
    conversationAvailable = false;
}

Shared<engine::DialogueSubtitle> ConversationManager::TryGetLastSubtitle() const {
    // Null until a first line has started. The history outlives a single conversation and is
    // cleared in Dispose, so this may be a line from an earlier one.
    return cacheDialogueHistory.empty() ? nullptr : cacheDialogueHistory.back();
}

float ConversationManager::GetDefaultSubtitleDurationInSeconds(std::string_view text) {
    return conversationEngineAdapter.GetDefaultSubtitleDurationInSeconds(text);
}

engine::DialogueValue ConversationManager::GetVariable(std::string_view variableName) {
    return conversationEngineAdapter.GetVariable(variableName);
}

const engine::DialogueRecord* ConversationManager::GetLocationById(std::string_view locationId) const {
    // Field values hold IDs as text: "12" looks up 12, while text that is not a number falls back
    // to ID 0.
    return GetLocationById(engine::TryParseInt(locationId).value_or(0));
}
const engine::DialogueRecord* ConversationManager::GetActorById(std::string_view actorId) const {
    return GetActorById(engine::TryParseInt(actorId).value_or(0));
}
const engine::DialogueRecord* ConversationManager::GetLocationById(int locationId) const {
    return Package().FindLocation(locationId);
}
const engine::DialogueRecord* ConversationManager::GetActorById(int actorId) const {
    return Package().FindActor(actorId);
}

REGISTER_COMPONENT(ConversationEventsHandler);

} // namespace pellinor
