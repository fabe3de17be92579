/*
 * Turns each conversation line into events for the scene and the sound layer: which background to
 * show, who is on stage, and what music, sound command or voice-over to play. The three handlers
 * listen to the same line-start event of the conversation manager between Init and Dispose, and
 * read the line's authored fields through the DialogueHelper functions. Those functions follow a
 * field to its actor, location or item record in the dialogue database and return asset models or
 * plain text. The first-background flag and the current music id carry over from line to line.
 */
#include "game/story/dialogue_content_handlers.h"

#include "game/foundation/logging.h"
#include "game/story/conversation_manager.h"

#include "engine/core/service.h"
#include "engine/core/text.h"

namespace pellinor {
namespace {

constexpr Logger HELPER_LOG("DialogueHelper | ");

engine::DialogueSystem& Package() {
    return Service<engine::DialogueSystem>();
}

// Compares the whole text exactly, letter case included: "Black" is found, "black" is not. An
// empty result means an unknown name, which a caller can tell apart from a listed "None" and
// replace with its own default.
template <class T>
std::optional<T> ParseByName(std::string_view text, std::initializer_list<std::pair<std::string_view, T>> names) {
    for (const auto& [name, value] : names) {
        if (name == text)
            return value;
    }
    return std::nullopt;
}

std::optional<DialogueTransitionType> ParseTransitionType(std::string_view text) {
    return ParseByName<DialogueTransitionType>(text, {{"None", DialogueTransitionType::None},
                                                      {"Black", DialogueTransitionType::Black},
                                                      {"White", DialogueTransitionType::White}});
}

std::optional<DialogueTransitionSequence> ParseTransitionSequence(std::string_view text) {
    return ParseByName<DialogueTransitionSequence>(text, {{"None", DialogueTransitionSequence::None},
                                                          {"FadeInAndOut", DialogueTransitionSequence::FadeInAndOut},
                                                          {"FadeIn", DialogueTransitionSequence::FadeIn},
                                                          {"FadeOut", DialogueTransitionSequence::FadeOut}});
}

} // namespace

namespace DialogueHelper {

void LogError(std::string_view message) {
    // The message is passed as an argument, not as the format string, so braces inside it, for
    // example from a location's name, are printed as they are.
    HELPER_LOG.Error("{}", message);
}

// Follows two steps: the line's field holds the id of an item, and the text wanted is that item's
// "Value" field. A field holding "12" leads to item 12, and if its Value is "Black" the result is
// "Black". A null line, a missing field, a field of another type and an unknown item all give an
// empty string; text that is not a number is looked up as id 0.
std::string GetItemValueFromDialogue(const engine::DialogueEntry* dialogue, std::string_view key) {
    const engine::DialogueField* field = dialogue ? dialogue->Find(key) : nullptr;
    if (!field || field->type != engine::DialogueFieldType::Item)
        return {};
    const engine::DialogueRecord* item = Package().FindItem(engine::TryParseInt(field->value).value_or(0));
    return item ? Package().GetItemField(item->name, ITEM_VALUE_FIELD_NAME).AsString() : std::string();
}

// Returns the field's raw text whatever its type, without following ids. A null line, a missing
// field and an empty field give the same empty string.
std::string GetFieldValueFromDialogue(const engine::DialogueEntry* dialogue, std::string_view key) {
    const engine::DialogueField* field = dialogue ? dialogue->Find(key) : nullptr;
    return field ? field->value : std::string();
}

// An empty name means there is no location and gives no model. A location without an asset name is
// logged but still gives a model, so callers can receive one whose AssetName is empty.
std::optional<DialogueLocationAssetModel> GetLocationAssetFromLocationName(const std::string& locationName) {
    if (locationName.empty())
        return std::nullopt;
    const std::string assetName = Package().GetLocationField(locationName, ASSET_FIELD_NAME).AsString();
    if (assetName.empty())
        LogError(fmt::format("GetLocationAssetFromLocationName : 'AssetName' field of location[{}] is not set",
                             locationName));
    return DialogueLocationAssetModel(assetName,
                                      Package().GetLocationField(locationName, GLOBAL_VOLUME_FIELD_NAME).AsInt(),
                                      Package().GetLocationField(locationName, IS_EVENT_CG_FIELD_NAME).AsBool());
}

std::vector<DialogueLocationAssetModel>
GetLocationAssetsFromLocationName(const Map<std::string, std::string>& locationNameByFieldNames) {
    std::vector<DialogueLocationAssetModel> models;
    // Entries with an empty location name are dropped, so the list can be shorter than the map.
    // The field names are not kept.
    for (const auto& [field, name] : locationNameByFieldNames) {
        if (std::optional<DialogueLocationAssetModel> model = GetLocationAssetFromLocationName(name))
            models.push_back(std::move(*model));
    }
    return models;
}

std::vector<DialogueActorAssetModel>
GetActorAssetsFromActorName(const Map<std::string, std::string>& actorNameByFieldNames) {
    std::vector<DialogueActorAssetModel> models;
    // No line is passed, so the pose and position of these models stay empty: they tell which
    // characters to load, not how to place them. Two roles naming the same actor give two models.
    for (const auto& [role, name] : actorNameByFieldNames)
        models.push_back(GetActorAssetFromActorName(role, name, nullptr));
    return models;
}

DialogueActorAssetModel GetActorAssetFromActorName(const std::string& actorRole, const std::string& actorName,
                                                   const engine::DialogueEntry* dialogue) {
    // The role completes the field names: for a role "Left" the pose is read from "Pose-Left" and
    // the position from "Position-Left". Both are item fields, so the line stores ids and the
    // names come from the items.
    return DialogueActorAssetModel(
        Package().GetActorField(actorName, ASSET_FIELD_NAME).AsString(), actorRole,
        GetItemValueFromDialogue(dialogue, fmt::format(fmt::runtime(ACTOR_POSE_FIELD_NAME), actorRole)),
        GetItemValueFromDialogue(dialogue, fmt::format(fmt::runtime(ACTOR_POSITION_FIELD_NAME), actorRole)));
}

} // namespace DialogueHelper

void DialogueBackgroundHandler::Init(ConversationManager& manager) {
    conversationManager = &manager;
    isFirstBG = true;
    manager.EventConversationLineStart.Add(this, &DialogueBackgroundHandler::OnConversationLine);
}

void DialogueBackgroundHandler::Dispose() {
    // The pointer is set between Init and Dispose, so this can be called before Init or twice in a
    // row.
    if (conversationManager)
        conversationManager->EventConversationLineStart.Remove(this);
    conversationManager = nullptr;
    isFirstBG = true;
}

void DialogueBackgroundHandler::OnConversationLine(const Shared<engine::DialogueSubtitle>& subtitle) {
    if (!subtitle || !subtitle->dialogueEntry || !conversationManager)
        return;
    const engine::DialogueEntry& entry = *subtitle->dialogueEntry;
    // The first field of type Location counts, whatever its title; further ones on the same line
    // are ignored. A line without one leaves the current background as it is.
    const auto location =
        std::ranges::find(entry.fields, engine::DialogueFieldType::Location, &engine::DialogueField::type);
    if (location == entry.fields.end() || location->value.empty())
        return;
    const engine::DialogueRecord* record = conversationManager->GetLocationById(location->value);
    // An id that matches no location becomes an empty name, which gives no model and ends the
    // handling below.
    std::optional<DialogueLocationAssetModel> model =
        DialogueHelper::GetLocationAssetFromLocationName(record ? record->name : std::string());
    if (!model)
        return;
    const std::string type = engine::Trim(DialogueHelper::GetItemValueFromDialogue(&entry, TRANSITION_TYPE_FIELD_NAME));
    const std::string sequence =
        engine::Trim(DialogueHelper::GetItemValueFromDialogue(&entry, TRANSITION_SEQUENCE_FIELD_NAME));
    // Missing or unknown names fall back to defaults, while an authored "None" is kept. With both
    // fields empty, the first background gets Black with FadeOut, the next one Black with
    // FadeInAndOut.
    model->SetTransitionType(ParseTransitionType(type).value_or(DialogueTransitionType::Black));
    model->SetTransitionSequence(ParseTransitionSequence(sequence).value_or(
        isFirstBG ? DialogueTransitionSequence::FadeOut : DialogueTransitionSequence::FadeInAndOut));
    // Cleared here and not earlier, so lines that show no background do not use up the special
    // case for the first one.
    isFirstBG = false;
    EventBackgroundUpdated(*model);
}

void DialogueCharacterHandler::Init(ConversationManager& manager) {
    conversationManager = &manager;
    manager.EventConversationLineStart.Add(this, &DialogueCharacterHandler::OnConversationLine);
}

void DialogueCharacterHandler::Dispose() {
    if (conversationManager)
        conversationManager->EventConversationLineStart.Remove(this);
    conversationManager = nullptr;
}

void DialogueCharacterHandler::OnConversationLine(const Shared<engine::DialogueSubtitle>& subtitle) {
    if (!subtitle || !conversationManager)
        return;
    DialogueActorsByRole actors;
    if (const engine::DialogueEntry* entry = subtitle->dialogueEntry) {
        // The field's title is the role and its value the actor's id. Actors that are not found
        // are left out, and if a title occurs twice the later field wins.
        for (const engine::DialogueField& field : entry->fields) {
            if (field.type != engine::DialogueFieldType::Actor)
                continue;
            if (const engine::DialogueRecord* actor = conversationManager->GetActorById(field.value))
                actors[field.title] = DialogueHelper::GetActorAssetFromActorName(field.title, actor->name, entry);
        }
    }
    // Raised even when the map is empty, so a line without actors reports an empty stage instead
    // of leaving the previous cast standing.
    EventActorsUpdated(actors);
}

std::optional<DialogueSoundHandler::AudioHUB> DialogueSoundHandler::TryParseAudioHUB(std::string_view name) {
    return ParseByName<AudioHUB>(name, {{"Stop", AudioHUB::Stop},
                                        {"Play", AudioHUB::Play},
                                        {"Pause", AudioHUB::Pause},
                                        {"Resume", AudioHUB::Resume},
                                        {"FadeOut", AudioHUB::FadeOut},
                                        {"FadeIn", AudioHUB::FadeIn},
                                        {"StopAll", AudioHUB::StopAll}});
}

void DialogueSoundHandler::Init(ConversationManager& manager) {
    conversationManager = &manager;
    manager.EventConversationLineStart.Add(this, &DialogueSoundHandler::OnConversationLine);
}

void DialogueSoundHandler::Dispose() {
    if (conversationManager)
        conversationManager->EventConversationLineStart.Remove(this);
    conversationManager = nullptr;
}

void DialogueSoundHandler::OnConversationLine(const Shared<engine::DialogueSubtitle>& subtitle) {
    if (!subtitle)
        return;
    const engine::DialogueEntry* entry = subtitle->dialogueEntry;
    // Music comes before the sound command, because the command is sent with currentSoundId. A
    // line with music "theme_b" and the command "Play" raises Play for "theme_b"; a line with the
    // command alone applies it to the music named by an earlier line.
    const std::string music = DialogueHelper::GetFieldValueFromDialogue(entry, BGM_FIELD_NAME);
    if (!music.empty()) {
        currentSoundId = music;
        EventBGMUpdated(music);
    }
    const std::string command = DialogueHelper::GetItemValueFromDialogue(entry, AUDIO_HUB_FIELD_NAME);
    const std::string parameter = DialogueHelper::GetFieldValueFromDialogue(entry, AUDIO_PARAM_FIELD_NAME);
    // An empty or unknown command raises nothing, and the voice-over below is still handled.
    if (const std::optional<AudioHUB> hub = command.empty() ? std::nullopt : TryParseAudioHUB(command))
        EventAudioUpdated(currentSoundId, *hub, parameter);
    const std::string voiceOver = DialogueHelper::GetFieldValueFromDialogue(entry, VOICE_OVER_FIELD_NAME);
    if (!voiceOver.empty())
        EventVoiceOverUpdated(voiceOver);
}

} // namespace pellinor
