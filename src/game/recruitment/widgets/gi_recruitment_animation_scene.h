#pragma once

#include "game/ui/widgets/ui_event_triggers.h"

namespace engine {
class Animator;
}

namespace pellinor {

class StringSignalReceiver;
class TimelinePlayer;

/// What one showing of the recruitment scene needs: the camera of the screen laid over it and the closing part that
/// the draw chose.
struct GIRecruitmentAnimationSceneModel {
    GIRecruitmentAnimationSceneModel(Ref<Camera> referenceCamera, Ref<TimelinePlayer> flexiblePart,
                                     Ref<SceneObject> characterFigure = nullptr)
        : ReferenceCamera(std::move(referenceCamera)), FlexiblePart(std::move(flexiblePart)),
          CharacterFigure(std::move(characterFigure)) {}

    /// Drawn over each part's own camera; may be empty.
    Ref<Camera> ReferenceCamera;
    /// May be empty: the scene then ends as soon as it starts.
    Ref<TimelinePlayer> FlexiblePart;
    /// The figure of the cadet whom the closing part raises, in place of the scene's own; may be empty.
    Ref<SceneObject> CharacterFigure;
};

/// The seal that the player stamps during the recruitment scene's loop: a touch anywhere casts a ray into the scene,
/// and where it meets the cut-scene layer the emblem lands.
class GIStampEmblem : public UITouchEventTrigger {
public:
    static constexpr char RAYCAST_RECRUITMENT_CUTSCENE_LAYER_MASK_NAME[] = "LayerCutScene";

    Event<> EventEmblemStamped;

    void Describe(Fields& fields) override;
    /// Hides the emblem and stops listening for touches.
    void Dispose() override;

protected:
    void StartTouch(Vector2 eventPosition) override;

private:
    void StampEmblem(Vector2 screenPosition);

    Ref<Transform> emblem;
    Ref<Transform> referenceParent;
};

/// The recruitment scene between a roll and its reveal: an intro, a loop that waits for the player's stamp, a
/// transition in and out, and the closing part of the draw, each its own timeline.
class GIRecruitmentAnimationScene : public Component {
public:
    static constexpr char BINDING_TRACK_NPC_OBJECT_NAME[] = "CharacterObject";
    static constexpr char BINDING_TRACK_NPC_ANIMATOR_NAME[] = "CharacterAnimator";
    static constexpr char BINDING_TRACK_FOG_GLOBAL_NAME[] = "Height Fog Global";
    static constexpr char BINDING_TRACK_ENVITONMENT_NAME[] = "Environment";
    static constexpr char BINDING_TRACK_GLOBAL_VOLUME_NAME[] = "Ctrl_Global_Volume";
    static constexpr char TIMELINE_SIGNAL_START_TRANSITION_IN[] = "start-transition-in";
    static constexpr char TIMELINE_SIGNAL_START_SEQUENCE_ENDPART[] = "start-sequence-endpart";

    /// The intro has ended: the loop runs and the emblem can be stamped.
    Event<> EventIntroEnded;
    Event<> EventStampTriggered;
    /// The closing part has ended, or there was none.
    Event<> EventEndSequenceEnded;

    void Describe(Fields& fields) override;
    void Init() { Subscribe(); }
    void Show(const GIRecruitmentAnimationSceneModel& model);
    void Hide();
    void Dispose();

    /// The closing part of the showing under way; empty between showings.
    const Ref<TimelinePlayer>& EndPart() const { return endPartTimeline; }
    /// The cameras drawn over a part's own camera, in order.
    const std::vector<Ref<Camera>>& CameraStack(const TimelinePlayer* part) const;
    bool IsStampable() const { return stampEmblem && stampEmblem->Touchable; }
    /// The figure the closing part raises: the one of the showing under way, or the scene's own.
    Ref<SceneObject> ShownCharacterFigure() const;

private:
    struct PartCamera {
        Ref<TimelinePlayer> part;
        Ref<Camera> camera;
        std::vector<Ref<Camera>> stack;
    };

    void Subscribe();
    void Unsubscribe();
    void SetupTimelines(const GIRecruitmentAnimationSceneModel& model);
    void SetupEndPart();
    void ShowCharacterFigure(const Ref<SceneObject>& figure);
    void SetupCamera(const Ref<TimelinePlayer>& part);
    void ResetCamera(const Ref<TimelinePlayer>& part);
    static void PlayPart(const Ref<TimelinePlayer>& part);
    static void StopPart(const Ref<TimelinePlayer>& part);
    void ActivateStampTrigger();
    void DeactivateStampTrigger();

    void OnStartPartStopped();
    void OnTransitionInStopped() { StopPart(transitionInTimeline); }
    void OnSignal(std::string signal);
    void OnEmblemStamped();
    void OnEndPartStopped();

    Ref<GIStampEmblem> stampEmblem;
    Ref<Transform> timelineContainer;
    Ref<SceneObject> characterObject;
    Ref<Animator> characterAnimator;
    Ref<SceneObject> globalVolume;
    Ref<SceneObject> environment;
    Ref<SceneObject> globalFog;
    Ref<SceneObject> fadingCanvas;
    Ref<TimelinePlayer> startPartTimeline;
    Ref<TimelinePlayer> loopPartTimeline;
    Ref<TimelinePlayer> transitionInTimeline;
    Ref<TimelinePlayer> transitionOutTimeline;
    Ref<StringSignalReceiver> startPartSignalReceiver;
    Ref<StringSignalReceiver> transitionOutSignalReceiver;

    Ref<TimelinePlayer> endPartTimeline;
    Ref<SceneObject> characterFigure;
    /// The objects a closing part switches, as they were before it played.
    std::vector<std::pair<Ref<SceneObject>, bool>> boundObjectStates;
    Ref<Camera> referenceCamera;
    std::vector<PartCamera> partCameras;
    bool isSubscribed = false;
};

} // namespace pellinor
