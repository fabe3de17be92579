#pragma once

#include "game/cadet/showcase_character.h"
#include "game/story/dialogue_content_handlers.h"

#include "engine/animation/animation_event.h"
#include "engine/animation/name_hash.h"

namespace pellinor {

// clang-format off
STRING_ENUM(DialogueAnimationEnum, (Idle, "IdleLoop"), (Action1, "Action1"), (Action2, "Action2"),
    (Action3, "Action3"), (Action4, "Action4"), (Action5, "Action5"), (Action6, "Action6"), (Action7, "Action7"),
    (Action8, "Action8"), (Action9, "Action9"), (Action10, "Action10"));
STRING_ENUM(DialoguePositionEnum, (Left, "left"), (Left1, "left1"), (Right, "right"), (Center, "center"));
// clang-format on

/// The animator state that plays a pose: the pose's own text.
inline const std::string& AnimationParamName(DialogueAnimationEnum pose) {
    return pose.Value();
}

/// One actor of one line, as the scene takes it.
struct GICharacterModel {
    GICharacterModel(std::string actorRole, std::string assetName, std::string_view poseName,
                     std::string_view positionName, bool isHighlight)
        : ActorRole(std::move(actorRole)), AssetName(std::move(assetName)),
          AnimationEnum(DialogueAnimationEnum::FromString(poseName)),
          PositionEnum(DialoguePositionEnum::FromString(positionName)), IsHighlight(isHighlight) {}

    std::string ActorRole;
    std::string AssetName;
    DialogueAnimationEnum AnimationEnum;
    DialoguePositionEnum PositionEnum;
    bool IsHighlight = false;
};

/// A background set or an event picture of the dialogue scene. An event picture plays once and says when it ends.
class GIDialogueBackground : public Component, public engine::IAnimationEventReceiver {
public:
    static constexpr int START_TRIGGER_HASH = engine::HashName("Cut1");
    static constexpr int SKIP_TRIGGER_HASH = engine::HashName("Skip");

    Event<> EventCGStarted;
    Event<> EventCGEnded;

    void Describe(Fields& fields) override;
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    void SetParent(Transform* parent);
    void StartEventCG();
    void SkipEventCG();
    /// Called by the event picture's own animation when it ends, skipped or not.
    void EndEventCG() { EventCGEnded(); }
    void OnAnimationEvent(engine::AnimationEventCall& call) override;

private:
    bool HasAnimator(std::string_view operation) const;

    Ref<Animator> animator;
};

/// What the scene is built from: the loaded characters and backgrounds by asset name.
struct GILoadDialougeSceneModel {
    Map<std::string, Ref<ShowcaseCharacter>> CharacterModels;
    Map<std::string, Ref<GIDialogueBackground>> Backgrounds;
};

/// The stage of a story conversation: it swaps backgrounds behind a transition, switches the lighting, and brings
/// actors in and out with short slides from their side, posing them and marking the speaker.
class GIDialogueScene : public Component {
public:
    enum class FadeType { None = 0, FadeIn = 1, FadeOut = 2 };

    static constexpr float TOLERANCE = 0.001f;
    static constexpr float SCREEN_RATIO_LOOKUP[] = {4.0f / 3.0f, 16.0f / 9.0f};
    /// Far from every other scene, so that its camera sees the stage alone.
    static constexpr Vector3 DIALOGUE_SCENE_POS{1000, 1000, 1000};
    /// How far an actor slides, along the character container's x.
    static constexpr float FADIND_DISTANCE = 1.0f;
    static constexpr float FADING_DURATION = 0.2f;
    static constexpr float FADING_ALPHA_MIN = 0.0f;
    static constexpr float FADING_ALPHA_MAX = 1.0f;
    static constexpr float FADING_TRANSITION_DELAY = 0.05f;

    /// isInstant, type, sequence, then the calls for "covered" and for "done".
    Event<bool, DialogueTransitionType, DialogueTransitionSequence, Callback<>, Callback<>>
        EventTransitionFadingStarted;
    Event<> EventTransitionFadingEnded;
    Event<bool> EventDialogueVisibilityChanged;

    struct ActorInfo {
        std::string ActorRole;
        std::string AssetName;
        DialoguePositionEnum PositionEnum;
        DialogueAnimationEnum AnimationEnum;
        bool IsHighlight = false;
        bool IsInsideScene = false;
        FadeType Fade = FadeType::None;
        Ref<ShowcaseCharacter> Character;
        Shared<RoutineSlot> FadeRoutine = MakeShared<RoutineSlot>();
    };

    void Describe(Fields& fields) override;
    void Init(GILoadDialougeSceneModel model);
    void Dispose();
    void SetGlobalVolume(int index);
    void SetBackground(const std::string& backgroundName, bool isEventCG, DialogueTransitionType transitionType,
                       DialogueTransitionSequence transitionSequence);
    void SkipEventCG();
    void EnableActiveCharacterDuringEventCG();
    void DisableActiveCharactersDuringEventCG();
    void SetActorCharacters(const Map<std::string, GICharacterModel>* models);

    const std::string& CurrentBackgroundName() const { return currentBackgroundName; }
    std::optional<int> CurrentGlobalVolumeIndex() const { return currentGlobalVolumeIndex; }
    FadeType CharacterFadeState() const { return characterFadeState; }
    const Map<std::string, ActorInfo>& CurrentActorInfos() const { return currentActorInfos; }

protected:
    void OnDestroyed() override;

private:
    Routine TransitionRoutine(DialogueTransitionType transitionType, DialogueTransitionSequence transitionSequence);
    void SetNewBackground();
    Routine ActorRoutine();
    Routine Fade(std::string key, FadeType type);
    Routine Slide(Ref<ShowcaseCharacter> character, Vector3 start, Vector3 target, float fromAlpha, float toAlpha);
    ActorInfo BuildNewRecord(const GICharacterModel* model, const ActorInfo& current) const;
    /// The start and the target of the slide, after placing the character at its resting point.
    std::pair<Vector3, Vector3> ValidateCharacterFadingPosition(ActorInfo& info, FadeType type) const;
    Vector3 ValidateCharacterPosition(ActorInfo& info) const;
    const std::vector<Ref<Transform>>* GetRefPoints(DialoguePositionEnum position) const;
    static int AspectClass();
    void ValidatePose(ActorInfo& info) const;
    Ref<ShowcaseCharacter> GetCharacter(const std::string& characterName) const;
    void SetShaderSwitches(float value);

    std::vector<Ref<SceneObject>> globalVolumes;
    Ref<Transform> backgroundContainer;
    Ref<Transform> characterContainer;
    std::vector<Ref<Transform>> leftRefPoints;
    std::vector<Ref<Transform>> rightRefPoints;
    std::vector<Ref<Transform>> centerRefPoints;

    std::optional<int> currentGlobalVolumeIndex;
    std::string currentBackgroundName;
    std::string newBackgroundName;
    bool isEventCG = false;
    std::optional<GILoadDialougeSceneModel> loaded;
    Map<std::string, ActorInfo> currentActorInfos;
    Map<std::string, ActorInfo> newActorInfos;
    std::vector<Ref<ShowcaseCharacter>> activeCharactersDuringEventCG;
    RoutineSlot characterFadingProcess;
    RoutineSlot fadingTransitionProcess;
    int characterFadingCount = 0;
    bool backgroundTransitioning = false;
    FadeType characterFadeState = FadeType::None;
};

} // namespace pellinor
