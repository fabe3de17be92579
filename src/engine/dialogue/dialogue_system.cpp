/*
 * Keeps the databases and script state that dialogue reads, and plays a conversation by notifying
 * the components on the controller's own object. Each line is prepared, shown and later ended;
 * Continue takes it to the next one, whether called from outside or by the update for auto-play
 * and skipping. Notifications run synchronously, so a receiver can start, stop or continue a
 * conversation in the middle of a step. Each start and end therefore changes a generation number,
 * which the interrupted step compares before it goes on.
 */
#include "engine/dialogue/dialogue_system.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::string_view DISPLAY_NAME_FIELD = "Display Name";
constexpr std::string_view IS_PLAYER_FIELD = "IsPlayer";

} // namespace

void DialogueSystem::AddDatabase(Shared<DialogueDatabase> database) {
    // Adding a database again leaves it at its old place, which matters because searches run in
    // the order of adding. Refusing null here lets the searches dereference each entry unchecked.
    if (!database || std::ranges::find(databases, database) != databases.end())
        return;
    databases.push_back(std::move(database));
}

void DialogueSystem::RemoveDatabase(const DialogueDatabase* database) {
    std::erase_if(databases, [&](const Shared<DialogueDatabase>& each) { return each.Get() == database; });
}

void DialogueSystem::ResetDatabase() {
    databases.clear();
    changedFields.clear();
}

// The first database with a match hides the later ones: if two hold an actor 1, the one added
// earlier answers.
template <class Find>
static const DialogueRecord* FindInAll(const std::vector<Shared<DialogueDatabase>>& databases, Find find) {
    for (const Shared<DialogueDatabase>& database : databases) {
        if (const DialogueRecord* record = find(*database))
            return record;
    }
    return nullptr;
}

const DialogueRecord* DialogueSystem::FindActor(int id) const {
    return FindInAll(databases, [id](const DialogueDatabase& each) { return each.FindActor(id); });
}
const DialogueRecord* DialogueSystem::FindItem(int id) const {
    return FindInAll(databases, [id](const DialogueDatabase& each) { return each.FindItem(id); });
}
const DialogueRecord* DialogueSystem::FindLocation(int id) const {
    return FindInAll(databases, [id](const DialogueDatabase& each) { return each.FindLocation(id); });
}
const DialogueRecord* DialogueSystem::FindActorByName(std::string_view actorName) const {
    return FindInAll(databases, [actorName](const DialogueDatabase& each) { return each.FindActorByName(actorName); });
}

// The conversation pointer leads into the database, so both are returned together; whoever keeps
// the shared database can go on using the conversation after a reset.
DialogueSystem::FoundConversation DialogueSystem::FindConversation(std::string_view title) const {
    for (const Shared<DialogueDatabase>& database : databases) {
        if (const DialogueConversation* conversation = database->FindConversation(title))
            return {database, conversation};
    }
    return {};
}

void DialogueSystem::SetVariable(const std::string& variableName, std::string value) {
    variables.insert_or_assign(variableName, DialogueValue(std::move(value)));
}

// A repeated key keeps its first place but takes its last value: a=1, b=2, a=3 is stored as a=3,
// b=2.
void DialogueSystem::SetVariable(const std::string& variableName, DialogueTable table) {
    DialogueTable entries;
    for (auto& [key, value] : table) {
        const auto same =
            std::find_if(entries.begin(), entries.end(), [&key](const auto& e) { return e.first == key; });
        if (same != entries.end())
            same->second = std::move(value);
        else
            entries.emplace_back(std::move(key), std::move(value));
    }
    variables.insert_or_assign(variableName, DialogueValue(std::move(entries)));
}

DialogueValue DialogueSystem::GetVariable(std::string_view variableName) const {
    const auto found = variables.find(variableName);
    return found == variables.end() ? DialogueValue() : found->second;
}

DialogueValue DialogueSystem::GetField(RecordKind kind, std::string_view recordName,
                                       std::string_view fieldTitle) const {
    // The kind is part of the key, so an actor and an item of the same name stay apart. A changed
    // value answers even when no database holds such a record.
    const auto changed = changedFields.find({kind, std::string(recordName), std::string(fieldTitle)});
    if (changed != changedFields.end())
        return DialogueValue(changed->second);
    for (const Shared<DialogueDatabase>& database : databases) {
        const DialogueRecord* record = kind == RecordKind::Actor  ? database->FindActorByName(recordName)
                                       : kind == RecordKind::Item ? database->FindItemByName(recordName)
                                                                  : database->FindLocationByName(recordName);
        if (!record)
            continue;
        const DialogueField* field = record->Find(fieldTitle);
        // The first database that has the record decides. If its record lacks the field the result
        // is no value, and later databases are not asked.
        return field ? DialogueValue(field->value) : DialogueValue();
    }
    return {};
}

DialogueValue DialogueSystem::GetActorField(std::string_view actorName, std::string_view fieldTitle) const {
    return GetField(RecordKind::Actor, actorName, fieldTitle);
}
DialogueValue DialogueSystem::GetItemField(std::string_view itemName, std::string_view fieldTitle) const {
    return GetField(RecordKind::Item, itemName, fieldTitle);
}
DialogueValue DialogueSystem::GetLocationField(std::string_view locationName, std::string_view fieldTitle) const {
    return GetField(RecordKind::Location, locationName, fieldTitle);
}

void DialogueSystem::SetActorField(std::string_view actorName, std::string_view fieldTitle, std::string value) {
    changedFields.insert_or_assign({RecordKind::Actor, std::string(actorName), std::string(fieldTitle)},
                                   std::move(value));
}

// A "Display Name" that is present but empty still counts, so the actor is then shown with an
// empty name.
std::string DialogueSystem::GetActorDisplayName(const DialogueRecord& actor) const {
    const DialogueValue displayName = GetActorField(actor.name, DISPLAY_NAME_FIELD);
    return displayName.HasValue() ? displayName.AsString() : actor.name;
}

void DialogueSystem::ChangeActorName(std::string_view actorName, std::string displayName) {
    SetActorField(actorName, DISPLAY_NAME_FIELD, std::move(displayName));
}

void DialogueSystem::SetLocalizer(std::function<std::string(std::string_view)> localize) {
    localizer = std::move(localize);
}

std::string DialogueSystem::Localize(std::string_view key) const {
    return localizer ? localizer(key) : std::string(key);
}

REGISTER_COMPONENT(DialogueController);

void DialogueController::Describe(Fields& fields) {
    fields.Optional("subtitleCharsPerSecond", subtitleCharsPerSecond);
    fields.Optional("minSubtitleSeconds", minSubtitleSeconds);
}

template <class F>
void DialogueController::Notify(F call) {
    // A copy: a receiver may add or remove components.
    std::vector<Ref<Component>> receivers;
    for (const Owned<Component>& component : GetSceneObject()->Components())
        receivers.emplace_back(component.Get());
    for (const Ref<Component>& component : receivers) {
        // An earlier receiver may have destroyed this component, so the reference is tested right
        // before its turn. Components added during the round are not in the copy and miss this
        // call.
        if (!component)
            continue;
        if (auto* receiver = dynamic_cast<IDialogueReceiver*>(component.Get()))
            call(*receiver);
    }
}

bool DialogueController::StartConversation(std::string_view title) {
    // The lookup comes before anything is stopped, so an unknown title leaves a running
    // conversation untouched.
    DialogueSystem::FoundConversation found = Service<DialogueSystem>().FindConversation(title);
    if (!found.conversation) {
        Log::Error("DialogueController: no conversation titled \"{}\" in the master database", title);
        return false;
    }
    if (conversation)
        StopConversation();
    // Remembers this start. If it is number 5 and a receiver of the start notice stops the
    // conversation, the counter moves to 6 and the first line below is not shown.
    const int started = ++generation;
    database = std::move(found.database);
    conversation = found.conversation;
    lineIndex = 0;
    isPaused = isNextLineHeld = false;
    isSkipAll = false;
    Notify([](IDialogueReceiver& receiver) { receiver.OnConversationStart(nullptr); });
    if (generation == started)
        ShowLine(0);
    return true;
}

void DialogueController::ShowLine(size_t index) {
    const int shown = generation;
    // An index past the end finishes the conversation, so one without lines starts and ends within
    // the same call.
    if (index >= conversation->entries.size()) {
        Finish();
        return;
    }
    lineIndex = index;
    lineElapsed = 0;
    const DialogueEntry& entry = conversation->entries[index];
    Notify([&entry](IDialogueReceiver& receiver) { receiver.OnPrepareConversationLine(entry); });
    // A receiver stopped or replaced the conversation while the line was prepared; the members now
    // describe another state, and the line must not be shown over it.
    if (generation != shown)
        return;
    Shared<DialogueSubtitle> line = MakeShared<DialogueSubtitle>();
    line->database = database;
    line->dialogueEntry = &entry;
    line->formattedText = entry.text;
    const DialogueSystem& system = Service<DialogueSystem>();
    // The speaker is looked up in all added databases, not only the conversation's own. An id that
    // none of them knows leaves the line without a speaker.
    if (const DialogueRecord* speaker = entry.actorID != 0 ? system.FindActor(entry.actorID) : nullptr) {
        line->hasSpeaker = true;
        line->speakerName = speaker->name;
        line->speakerDisplayName = system.GetActorDisplayName(*speaker);
        line->isSpeakerPlayer = system.GetActorField(speaker->name, IS_PLAYER_FIELD).AsBool();
    }
    // Set before the notice so that a receiver can call Continue from inside it. The local pointer
    // keeps this line valid for the remaining receivers even when the member has moved on.
    subtitle = line;
    Notify([&line](IDialogueReceiver& receiver) { receiver.OnConversationLine(line); });
}

void DialogueController::Continue() {
    if (!conversation || !subtitle)
        return;
    const int current = generation;
    const Shared<DialogueSubtitle> ended = subtitle;
    // Cleared before the notice, so a second Continue from a receiver finds no line and cannot
    // skip one.
    subtitle = nullptr;
    Notify([&ended](IDialogueReceiver& receiver) { receiver.OnConversationLineEnd(ended); });
    if (generation != current || !conversation)
        return;
    // The index still names the ended line; Unpause adds the 1 when it shows the held one.
    if (isPaused)
        isNextLineHeld = true;
    else
        ShowLine(lineIndex + 1);
}

// All state is cleared before the end notice, so a receiver can start the next conversation from
// inside it without having that wiped afterwards.
void DialogueController::Finish() {
    ++generation;
    conversation = nullptr;
    database = nullptr;
    subtitle = nullptr;
    isSkipAll = false;
    isPaused = isNextLineHeld = false;
    Notify([](IDialogueReceiver& receiver) { receiver.OnConversationEnd(nullptr); });
}

void DialogueController::StopConversation() {
    if (!conversation)
        return;
    ++generation;
    // This reference keeps the line, and through it the database its entry lives in, alive until
    // the receivers have been told.
    const Shared<DialogueSubtitle> cancelled = subtitle;
    conversation = nullptr;
    database = nullptr;
    subtitle = nullptr;
    isSkipAll = false;
    isPaused = isNextLineHeld = false;
    // Between two lines, as when the next is held by a pause, no line is on screen and only the
    // conversation is reported as cancelled.
    if (cancelled)
        Notify([&cancelled](IDialogueReceiver& receiver) { receiver.OnConversationLineCancelled(cancelled); });
    Notify([](IDialogueReceiver& receiver) { receiver.OnConversationCancelled(nullptr); });
}

void DialogueController::Pause() {
    if (isPaused)
        return;
    isPaused = true;
    Notify([](IDialogueReceiver& receiver) { receiver.OnConversationEnginePause(); });
}

void DialogueController::Unpause() {
    if (!isPaused)
        return;
    isPaused = false;
    Notify([](IDialogueReceiver& receiver) { receiver.OnConversationEngineUnpause(); });
    // The conditions are read after the notice because a receiver may have paused again, or
    // stopped or restarted the conversation, which clears the held flag.
    if (isNextLineHeld && conversation && !isPaused) {
        isNextLineHeld = false;
        ShowLine(lineIndex + 1);
    }
}

void DialogueController::SetDialoguePanelVisibility(bool isVisible, bool immediately) {
    Notify([&](IDialogueReceiver& receiver) { receiver.OnDialoguePanelVisibility(isVisible, immediately); });
}

void DialogueController::SetupContinueButton() {
    Notify([](IDialogueReceiver& receiver) { receiver.OnSetupContinueButton(); });
}

void DialogueController::ToggleAutoPlay() {
    continueMode = IsAutoPlay() ? DialogueContinueMode::Always : DialogueContinueMode::Never;
    // A line already on screen gets its full display time, counted from the switch.
    lineElapsed = 0;
}

void DialogueController::SkipAll() {
    if (conversation)
        isSkipAll = true;
}

// At 30 characters a second, 90 characters stay 3 seconds, while 15 would need only 0.5 and are
// raised to the minimum of 2. The floor of 1 keeps a configured rate of 0 from dividing by zero.
float DialogueController::GetDefaultSubtitleDuration(std::string_view text) const {
    const float perSecond = std::max(subtitleCharsPerSecond, 1.0f);
    // Characters, not bytes: a line in Thai stays as long as an English line of as many letters.
    return std::max(minSubtitleSeconds, static_cast<float>(DecodeUtf8(text).size()) / perSecond);
}

void DialogueController::OnUpdate() {
    if (!conversation || !subtitle || isPaused)
        return;
    // Tested before auto-play, so skipping works in both modes. One Continue per update still lets
    // each line send its notices.
    if (isSkipAll) {
        Continue();
        return;
    }
    if (!IsAutoPlay())
        return;
    lineElapsed += Clock::DeltaTime();
    if (lineElapsed >= GetDefaultSubtitleDuration(subtitle->formattedText))
        Continue();
}

} // namespace engine
