#pragma once

#include "game/services/assets/asset_manager.h"
#include "game/story/dialogue_content_handlers.h"

#include <regex>

namespace pellinor {

class CoroutineHelper;
class GameDataManager;
struct DialogueData;

/// What a conversation tells as it runs: the controller object's handler raises these, and the manager relays them.
struct ConversationEvents {
    Event<Transform*> EventConversationStart;
    Event<Transform*> EventConversationEnd;
    Event<Transform*> EventConversationCanceled;
    Event<const engine::DialogueEntry&> EventPrepareConversationLine;
    Event<const Shared<engine::DialogueSubtitle>&> EventConversationLineStart;
    Event<const Shared<engine::DialogueSubtitle>&> EventConversationLineEnd;
    Event<const Shared<engine::DialogueSubtitle>&> EventConversationLineCanceled;
    Event<const std::vector<const engine::DialogueEntry*>&> EventConversationResponseMenu;
    Event<> EventConversationEnginePause;
    Event<> EventConversationEngineUnpause;
};

/// Receives the dialogue package's notifications on its controller object, and raises them as events.
class ConversationEventsHandler : public Component, public engine::IDialogueReceiver, public ConversationEvents {
public:
    void OnConversationStart(Transform* actor) override { EventConversationStart(actor); }
    void OnConversationEnd(Transform* actor) override { EventConversationEnd(actor); }
    void OnConversationCancelled(Transform* actor) override { EventConversationCanceled(actor); }
    void OnPrepareConversationLine(const engine::DialogueEntry& entry) override { EventPrepareConversationLine(entry); }
    void OnConversationLine(const Shared<engine::DialogueSubtitle>& subtitle) override {
        EventConversationLineStart(subtitle);
    }
    void OnConversationLineEnd(const Shared<engine::DialogueSubtitle>& subtitle) override {
        EventConversationLineEnd(subtitle);
    }
    void OnConversationLineCancelled(const Shared<engine::DialogueSubtitle>& subtitle) override {
        EventConversationLineCanceled(subtitle);
    }
    void OnConversationResponseMenu(const std::vector<const engine::DialogueEntry*>& responses) override {
        EventConversationResponseMenu(responses);
    }
    void OnConversationEnginePause() override { EventConversationEnginePause(); }
    void OnConversationEngineUnpause() override { EventConversationEngineUnpause(); }
};

/// One call into the dialogue package for each thing the conversation service asks of it.
class ConversationEngineAdapter {
public:
    /// The controller object's player, once it has been instantiated.
    void SetController(Ref<engine::DialogueController> controller) { dialogueController = std::move(controller); }

    Shared<AssetHandle<engine::DialogueDatabase>>
    LoadDatabase(AssetManager& assetManager, const std::string& databaseName,
                 Callback<Shared<engine::DialogueDatabase>> callback = {});
    void AddDatabase(Shared<engine::DialogueDatabase> database);
    void RemoveDatabase(const engine::DialogueDatabase* database);
    /// Always back to the initial database, dropping the added ones.
    void ResetDatabase();
    engine::DialogueSystem& GetDatabase();
    void SetGetLocalizationTextDelegate(std::function<std::string(std::string_view)> localize);
    void SetVariable(const std::string& name, std::string value);
    engine::DialogueValue GetVariable(std::string_view name);
    std::string GetVariableAsString(std::string_view name) { return GetVariable(name).AsString(); }
    int GetVariableAsInt(std::string_view name) { return GetVariable(name).AsInt(); }
    float GetVariableAsFloat(std::string_view name) { return GetVariable(name).AsFloat(); }
    bool GetVariableAsBool(std::string_view name) { return GetVariable(name).AsBool(); }
    /// The named values of a table variable; empty for a text variable or one that is not set.
    engine::DialogueTable GetVariableAsTable(std::string_view name) { return GetVariable(name).AsTable(); }
    void StartConversation(const std::string& conversationName);
    void StopConversation();
    void PauseConversation();
    void UnpauseConversation();
    void SetDialoguePanelVisibility(bool show, bool immediately);
    void SetupContinueButton();
    float GetDefaultSubtitleDurationInSeconds(std::string_view text);
    [[nodiscard]] Ref<engine::DialogueController> TryGetConversationControl();
    void ToggleAutoPlay();
    void SkipAll();
    void StopSkipAll();
    bool IsSkipAll();
    bool IsAutoPlay();

private:
    Ref<engine::DialogueController> dialogueController;
};

class ConversationManager;

/// Localizes the package's texts, the actors' names and every line as it starts.
class ConversationLocalizationHandler : public Object {
public:
    static constexpr std::string_view REGEX_PATTERN = R"(\{(\w+)\})";
    static constexpr std::string_view DISPLAY_NAME_LOCALIZATION_FIELD = "DisplayNameLocalizationKey";
    static constexpr std::string_view DIALOGUE_LOCALIZATION_FIELD = "LocalizationKey";

    ConversationLocalizationHandler() : DIALOGUE_REGEX(std::string(REGEX_PATTERN)) {}
    void Init(ConversationManager& manager);
    void Dispose();
    static std::string GetLocalizedText(std::string_view localizationKey);
    static std::string Localize(std::string_view localizationKey);
    void LocalizeAllActorName(const engine::DialogueDatabase& dialogueDatabase);
    /// Writes the line's text and its speaker's name in the current language.
    void LocalizeLine(const Shared<engine::DialogueSubtitle>& subtitle);

private:
    void OnConversationLine(const Shared<engine::DialogueSubtitle>& subtitle) { LocalizeLine(subtitle); }

    const std::regex DIALOGUE_REGEX;
    Ref<ConversationManager> conversationManager;
};

/// The one service over the dialogue package. For a record of "dialogue_data" it loads the database and the controller
/// object, localizes lines and names, tells the dialogue scene what the conversation shows, plays it and relays every
/// notification as its own event, keeping the history of the lines shown.
class ConversationManager : public Object, public ConversationEvents {
public:
    static constexpr std::string_view CONVERSATION_CONTROLLER_ASSET_NAME = "DialogueManager";
    static constexpr std::string_view PLAYER_NAME_VARIABLE = "PlayerName";
    static constexpr std::string_view PLAYER_ACTOR = "Player";
    static constexpr std::string_view DISPLAY_NAME_FIELD = "Display Name";

    Event<const DialogueAssetModel&> EventConversationPreload;
    /// A preparation stopped on a load that failed; the conversation cannot start.
    Event<const std::string&> EventConversationPreloadFailed;

    ConversationManager();
    void Init();
    void Dispose();

    void PrepareConversation(const std::string& dialogueID);
    void StartConversation(const std::string& dialogueID);
    void StartConversation(const DialogueData& dialogueData);
    void PauseConversation();
    void UnpauseConversation();
    void SetDialogPanelVisibility(bool isVisible, bool isImmediately);
    void SetupContinueButton();
    void ToggleAutoPlay();
    bool IsAutoPlay();
    void SkipAll();
    void StopSkipAll();
    bool IsSkipAll();
    void UpdatePlayerName();
    /// After `UpdatePlayerName`: a line already on screen is to be written again with the new name.
    Event<> EventPlayerNameChanged;
    void UnloadCurrentConversation();
    [[nodiscard]] Shared<engine::DialogueSubtitle> TryGetLastSubtitle() const;
    /// A line on screen, with its actors' names, written again after a change of language.
    void LocalizeLineAgain(const Shared<engine::DialogueSubtitle>& subtitle);
    float GetDefaultSubtitleDurationInSeconds(std::string_view text);
    engine::DialogueValue GetVariable(std::string_view variableName);
    void ClearCacheDialogueHistory() { cacheDialogueHistory.clear(); }
    [[nodiscard]] const engine::DialogueRecord* GetLocationById(std::string_view locationId) const;
    [[nodiscard]] const engine::DialogueRecord* GetActorById(std::string_view actorId) const;
    [[nodiscard]] const engine::DialogueRecord* GetLocationById(int locationId) const;
    [[nodiscard]] const engine::DialogueRecord* GetActorById(int actorId) const;

    bool IsConversationAvailable() const { return conversationAvailable; }
    /// The package's player, for a view that shows its lines.
    Ref<engine::DialogueController> DialogueController();
    const Owned<DialogueBackgroundHandler>& BackgroundHandler() const { return backgroundHandler; }
    const Owned<DialogueCharacterHandler>& CharacterHandler() const { return characterHandler; }
    const Owned<DialogueSoundHandler>& SoundHandler() const { return soundHandler; }
    const std::vector<Shared<engine::DialogueSubtitle>>& CacheDialogueHistory() const { return cacheDialogueHistory; }

private:
    void PrepareConversation(const Shared<DialogueData>& dialogueData);
    Routine PrepareConversationRoutine(Shared<DialogueData> dialogueData);
    void UnloadConversationController();
    /// `UnloadCurrentConversation` without stopping the preparation.
    void ReleaseCurrentConversation();
    void SubscribeEventsHandler(ConversationEventsHandler& handler);
    void WriteDefaultVariables();
    Map<std::string, std::string> GetNamesFromConversationByFieldType(const engine::DialogueConversation& conversation,
                                                                      engine::DialogueFieldType type) const;
    void OnConversationLineStart(const Shared<engine::DialogueSubtitle>& subtitle);
    void LogError(std::string_view message) const;

    Owned<ConversationLocalizationHandler> localizationHandler;
    ConversationEngineAdapter conversationEngineAdapter;
    Ref<GameDataManager> gameDataManager;
    Ref<AssetManager> assetManager;
    Shared<AssetObjectComponentHandle<ConversationEventsHandler>> conversationEventsHandlerObject;
    Shared<AssetHandle<engine::DialogueDatabase>> dialogueDatabaseAsset;
    Shared<AssetObjectHandle> actorsHolderObject;
    Ref<CoroutineHelper> coroutineHelper;
    RoutineSlot prepareConversationCoroutine;
    bool conversationAvailable = false;
    Owned<DialogueBackgroundHandler> backgroundHandler;
    Owned<DialogueCharacterHandler> characterHandler;
    Owned<DialogueSoundHandler> soundHandler;
    std::vector<Shared<engine::DialogueSubtitle>> cacheDialogueHistory;
};

} // namespace pellinor
