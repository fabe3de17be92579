#pragma once

#include "engine/dialogue/dialogue_database.h"
#include "engine/scene/component.h"

#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace engine {

class Transform;

/// The master database and the script variables that every conversation reads. Databases are added for a
/// conversation and dropped again by `ResetDatabase`; variables are plain data and are never evaluated.
///
///     DialogueSystem& dialogue = Service<DialogueSystem>();
///     dialogue.AddDatabase(AssetLibrary::Load<DialogueDatabase>("Story/Chapter01"));
///     dialogue.SetVariable("PlayerName", "Ari");
///     const int volume = dialogue.GetLocationField("Courtyard", "GlobalVolume").AsInt();
class DialogueSystem {
public:
    void AddDatabase(Shared<DialogueDatabase> database);
    void RemoveDatabase(const DialogueDatabase* database);
    /// Drops the added databases and the changed fields. Variables stay.
    void ResetDatabase();

    [[nodiscard]] const DialogueRecord* FindActor(int id) const;
    [[nodiscard]] const DialogueRecord* FindItem(int id) const;
    [[nodiscard]] const DialogueRecord* FindLocation(int id) const;
    [[nodiscard]] const DialogueRecord* FindActorByName(std::string_view actorName) const;

    struct FoundConversation {
        Shared<DialogueDatabase> database;
        const DialogueConversation* conversation = nullptr;
    };
    [[nodiscard]] FoundConversation FindConversation(std::string_view title) const;

    void SetVariable(const std::string& variableName, std::string value);
    /// A variable that holds named values, such as a count for each cadet; a later entry of a key replaces its value.
    void SetVariable(const std::string& variableName, DialogueTable table);
    DialogueValue GetVariable(std::string_view variableName) const;

    /// A field of a record by the record's name: a value set with `SetActorField` wins over the database's.
    DialogueValue GetActorField(std::string_view actorName, std::string_view fieldTitle) const;
    DialogueValue GetItemField(std::string_view itemName, std::string_view fieldTitle) const;
    DialogueValue GetLocationField(std::string_view locationName, std::string_view fieldTitle) const;
    void SetActorField(std::string_view actorName, std::string_view fieldTitle, std::string value);
    /// The name that lines show for an actor: its "Display Name" field, else its own name.
    std::string GetActorDisplayName(const DialogueRecord& actor) const;
    void ChangeActorName(std::string_view actorName, std::string displayName);

    /// What the package shows for a text key. Without a localizer the key itself.
    void SetLocalizer(std::function<std::string(std::string_view)> localize);
    std::string Localize(std::string_view key) const;

private:
    enum class RecordKind { Actor, Item, Location };
    DialogueValue GetField(RecordKind kind, std::string_view recordName, std::string_view fieldTitle) const;

    std::vector<Shared<DialogueDatabase>> databases;
    std::map<std::string, DialogueValue, std::less<>> variables;
    std::map<std::tuple<RecordKind, std::string, std::string>, std::string> changedFields;
    std::function<std::string(std::string_view)> localizer;
};

/// The line on screen. Listeners of the line start may rewrite `formattedText` before it shows.
struct DialogueSubtitle {
    /// Keeps the entry alive when the master database is reset while the line shows.
    Shared<DialogueDatabase> database;
    const DialogueEntry* dialogueEntry = nullptr;
    std::string formattedText;
    /// The speaker's name in the database, its shown name, and whether it stands for the player.
    std::string speakerName;
    std::string speakerDisplayName;
    bool isSpeakerPlayer = false;
    bool hasSpeaker = false;
};

/// Receives a conversation's notifications: every component of the controller's object that implements it, in the
/// order of the components. All calls are synchronous.
class IDialogueReceiver {
public:
    virtual void OnConversationStart(Transform* actor) {}
    virtual void OnConversationEnd(Transform* actor) {}
    virtual void OnConversationCancelled(Transform* actor) {}
    virtual void OnPrepareConversationLine(const DialogueEntry& entry) {}
    virtual void OnConversationLine(const Shared<DialogueSubtitle>& subtitle) {}
    virtual void OnConversationLineEnd(const Shared<DialogueSubtitle>& subtitle) {}
    virtual void OnConversationLineCancelled(const Shared<DialogueSubtitle>& subtitle) {}
    virtual void OnConversationResponseMenu(const std::vector<const DialogueEntry*>& responses) {}
    virtual void OnConversationEnginePause() {}
    virtual void OnConversationEngineUnpause() {}
    /// The panel's visibility was asked for; `immediately` skips its animation.
    virtual void OnDialoguePanelVisibility(bool isVisible, bool immediately) {}
    /// The continue button should answer again.
    virtual void OnSetupContinueButton() {}

protected:
    virtual ~IDialogueReceiver() = default;
};

enum class DialogueContinueMode {
    /// The player continues every line.
    Always,
    /// Lines advance by themselves after their display time: auto-play.
    Never,
};

/// Plays one conversation of the master database at a time, line after line, on the object that carries it.
///
///     controller->StartConversation("ch01_intro");
///     controller->Continue();          // the player tapped
///     controller->ToggleAutoPlay();    // lines now advance after their display time
///     controller->SkipAll();           // the rest, one line a frame, each still notified
class DialogueController : public Component {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

    /// False, with a log, when no conversation has that title.
    bool StartConversation(std::string_view title);
    /// Cancels the running conversation: its line and the conversation are notified as cancelled.
    void StopConversation();
    bool IsConversationActive() const { return conversation != nullptr; }
    /// A paused conversation does not move on by itself; a line ended while it is paused holds the next one back
    /// until it is unpaused.
    void Pause();
    void Unpause();
    bool IsPaused() const { return isPaused; }
    /// Ends the line on screen and shows the next, or ends the conversation after the last.
    void Continue();

    void SetDialoguePanelVisibility(bool isVisible, bool immediately);
    void SetupContinueButton();

    DialogueContinueMode ContinueMode() const { return continueMode; }
    void ToggleAutoPlay();
    bool IsAutoPlay() const { return continueMode == DialogueContinueMode::Never; }
    void SkipAll();
    void StopSkipAll() { isSkipAll = false; }
    bool IsSkipAll() const { return isSkipAll; }

    /// How long a line of this text stays before auto-play moves on.
    float GetDefaultSubtitleDuration(std::string_view text) const;
    const Shared<DialogueSubtitle>& CurrentSubtitle() const { return subtitle; }

private:
    template <class F>
    void Notify(F call);
    void ShowLine(size_t index);
    void Finish();

    float subtitleCharsPerSecond = 30;
    float minSubtitleSeconds = 2;
    DialogueContinueMode continueMode = DialogueContinueMode::Always;

    Shared<DialogueDatabase> database;
    const DialogueConversation* conversation = nullptr;
    size_t lineIndex = 0;
    Shared<DialogueSubtitle> subtitle;
    float lineElapsed = 0;
    bool isPaused = false;
    /// A line ended during a pause; the one after it comes with the unpause.
    bool isNextLineHeld = false;
    bool isSkipAll = false;
    /// Counts starts and stops, so that a step can tell that a listener started or stopped a conversation.
    int generation = 0;
};

} // namespace engine
