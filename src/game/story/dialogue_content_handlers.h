#pragma once

#include "game/foundation/prelude.h"

#include "engine/dialogue/dialogue_system.h"

namespace pellinor {

class ConversationManager;

enum class DialogueTransitionType { None = 0, Black = 1, White = 2 };
enum class DialogueTransitionSequence { None = 0, FadeInAndOut = 1, FadeIn = 2, FadeOut = 3 };

/// The asset that one field of a conversation names.
class BaseDialogueFieldAssetModel {
public:
    explicit BaseDialogueFieldAssetModel(std::string assetName = {}) : assetName(std::move(assetName)) {}
    const std::string& AssetName() const { return assetName; }

private:
    std::string assetName;
};

/// One actor on stage: the character, its role in the line, its pose and its place.
class DialogueActorAssetModel : public BaseDialogueFieldAssetModel {
public:
    DialogueActorAssetModel() = default;
    DialogueActorAssetModel(std::string assetName, std::string actorRole, std::string animationName,
                            std::string positionName)
        : BaseDialogueFieldAssetModel(std::move(assetName)), actorRole(std::move(actorRole)),
          animationName(std::move(animationName)), positionName(std::move(positionName)) {}
    const std::string& ActorRole() const { return actorRole; }
    const std::string& AnimationName() const { return animationName; }
    const std::string& PositionName() const { return positionName; }

private:
    std::string actorRole;
    std::string animationName;
    std::string positionName;
};

/// A background or event picture, with the lighting it wants and the transition that brings it in.
class DialogueLocationAssetModel : public BaseDialogueFieldAssetModel {
public:
    DialogueLocationAssetModel() = default;
    DialogueLocationAssetModel(std::string assetName, int globalVolumeIndex, bool isEventCG)
        : BaseDialogueFieldAssetModel(std::move(assetName)), globalVolumeIndex(globalVolumeIndex),
          isEventCG(isEventCG) {}
    int GlobalVolumeIndex() const { return globalVolumeIndex; }
    bool IsEventCG() const { return isEventCG; }
    DialogueTransitionSequence TransitionSequence() const { return transitionSequence; }
    DialogueTransitionType TransitionType() const { return transitionType; }
    void SetTransitionSequence(DialogueTransitionSequence value) { transitionSequence = value; }
    void SetTransitionType(DialogueTransitionType value) { transitionType = value; }

private:
    int globalVolumeIndex = 0;
    bool isEventCG = false;
    DialogueTransitionSequence transitionSequence = DialogueTransitionSequence::None;
    DialogueTransitionType transitionType = DialogueTransitionType::None;
};

/// Everything a conversation shows, loaded before its first line.
class DialogueAssetModel {
public:
    DialogueAssetModel(std::vector<DialogueActorAssetModel> characters,
                       std::vector<DialogueLocationAssetModel> backgrounds, std::vector<std::string> audio)
        : characters(std::move(characters)), backgrounds(std::move(backgrounds)), audio(std::move(audio)) {}
    const std::vector<DialogueActorAssetModel>& Characters() const { return characters; }
    const std::vector<DialogueLocationAssetModel>& Backgrounds() const { return backgrounds; }
    const std::vector<std::string>& Audio() const { return audio; }

private:
    std::vector<DialogueActorAssetModel> characters;
    std::vector<DialogueLocationAssetModel> backgrounds;
    std::vector<std::string> audio;
};

using DialogueActorsByRole = Map<std::string, DialogueActorAssetModel>;

/// Reads the fields of lines, items, actors and locations of the master database, and builds the asset models.
namespace DialogueHelper {

inline constexpr std::string_view ASSET_FIELD_NAME = "AssetName";
inline constexpr std::string_view GLOBAL_VOLUME_FIELD_NAME = "GlobalVolume";
inline constexpr std::string_view ACTOR_POSITION_FIELD_NAME = "Position-{0}";
inline constexpr std::string_view ACTOR_POSE_FIELD_NAME = "Pose-{0}";
inline constexpr std::string_view ITEM_VALUE_FIELD_NAME = "Value";
inline constexpr std::string_view IS_EVENT_CG_FIELD_NAME = "IsEventCG";

std::string GetItemValueFromDialogue(const engine::DialogueEntry* dialogue, std::string_view key);
std::string GetFieldValueFromDialogue(const engine::DialogueEntry* dialogue, std::string_view key);
std::optional<DialogueLocationAssetModel> GetLocationAssetFromLocationName(const std::string& locationName);
std::vector<DialogueLocationAssetModel>
GetLocationAssetsFromLocationName(const Map<std::string, std::string>& locationNameByFieldNames);
std::vector<DialogueActorAssetModel>
GetActorAssetsFromActorName(const Map<std::string, std::string>& actorNameByFieldNames);
DialogueActorAssetModel GetActorAssetFromActorName(const std::string& actorRole, const std::string& actorName,
                                                   const engine::DialogueEntry* dialogue);
void LogError(std::string_view message);

} // namespace DialogueHelper

/// Turns a line's location field into the background to show, with its transition.
class DialogueBackgroundHandler : public Object {
public:
    static constexpr std::string_view TRANSITION_TYPE_FIELD_NAME = "TransitionType";
    static constexpr std::string_view TRANSITION_SEQUENCE_FIELD_NAME = "TransitionSequence";

    Event<const DialogueLocationAssetModel&> EventBackgroundUpdated;

    void Init(ConversationManager& manager);
    void Dispose();

private:
    void OnConversationLine(const Shared<engine::DialogueSubtitle>& subtitle);

    Ref<ConversationManager> conversationManager;
    /// The first background after `Init` is only uncovered; later ones are covered and uncovered.
    bool isFirstBG = true;
};

/// Turns a line's actor fields into the cast on stage, by role.
class DialogueCharacterHandler : public Object {
public:
    Event<const DialogueActorsByRole&> EventActorsUpdated;

    void Init(ConversationManager& manager);
    void Dispose();

private:
    void OnConversationLine(const Shared<engine::DialogueSubtitle>& subtitle);

    Ref<ConversationManager> conversationManager;
};

/// Turns a line's music, sound command and voice-over fields into events for the sound layer.
class DialogueSoundHandler : public Object {
public:
    enum class AudioHUB { Stop = 0, Play = 1, Pause = 2, Resume = 3, FadeOut = 4, FadeIn = 5, StopAll = 6 };
    static constexpr std::string_view BGM_FIELD_NAME = "BGM";
    static constexpr std::string_view AUDIO_HUB_FIELD_NAME = "Audio-HUB";
    static constexpr std::string_view AUDIO_PARAM_FIELD_NAME = "Audio-Param";
    static constexpr std::string_view VOICE_OVER_FIELD_NAME = "VoID";

    Event<const std::string&> EventBGMUpdated;
    /// With the music that plays, the command and its parameter.
    Event<const std::string&, AudioHUB, const std::string&> EventAudioUpdated;
    Event<const std::string&> EventVoiceOverUpdated;

    void Init(ConversationManager& manager);
    void Dispose();
    [[nodiscard]] static std::optional<AudioHUB> TryParseAudioHUB(std::string_view name);

private:
    void OnConversationLine(const Shared<engine::DialogueSubtitle>& subtitle);

    Ref<ConversationManager> conversationManager;
    /// Kept across conversations.
    std::string currentSoundId;
};

} // namespace pellinor
