/*
 * Runs the recruitment scene as a chain of timelines, each started by an event of the one before
 * or by a signal. Show prepares the parts and plays the intro; when that stops, the loop runs and
 * the stamp is armed. A touch that hits the cut-scene layer plays the transition out, and named
 * signals start the transition in and swap the loop for the closing part, whose end is reported to
 * listeners. Init connects the handlers once, while Show and Hide frame each showing. Hide also
 * restores what the closing part may have switched, and Dispose hides before it disconnects.
 */
#include "game/recruitment/widgets/gi_recruitment_animation_scene.h"

#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "game/foundation/logging.h"
#include "game/story/timeline_player.h"

namespace pellinor {

REGISTER_COMPONENT(GIStampEmblem);
REGISTER_COMPONENT(GIRecruitmentAnimationScene);

// ---- GIStampEmblem

void GIStampEmblem::Describe(Fields& fields) {
    UITouchEventTrigger::Describe(fields);
    fields("emblem", emblem);
    fields("referenceParent", referenceParent);
}

void GIStampEmblem::Dispose() {
    if (emblem)
        emblem->GetSceneObject()->SetActive(false);
    UITouchEventTrigger::Dispose();
}

void GIStampEmblem::StartTouch(Vector2 eventPosition) {
    StampEmblem(eventPosition);
}

// Turns a touch into a ray from the reference camera and places the emblem where the ray hits. A
// miss raises no event, so the trigger stays armed and the player can touch again.
void GIStampEmblem::StampEmblem(Vector2 screenPosition) {
    if (!ReferenceCamera || !referenceParent || !emblem)
        return;
    const Vector3 point = GetTouchPosition(screenPosition);
    const Ray ray = ReferenceCamera->ScreenPointToRay({point.x, point.y});
    // The parent stands at the far end of what the stamp may reach, so nothing behind the seal takes it.
    const float reach = Distance(ReferenceCamera->GetTransform()->Position(), referenceParent->Position());
    const std::optional<RaycastHit> hit =
        Physics::TryRaycast(ray, reach, LayerMask::Of({RAYCAST_RECRUITMENT_CUTSCENE_LAYER_MASK_NAME}));
    if (!hit)
        return;
    // The hit is in world space, while the emblem takes a local position, so the point is first
    // brought into the parent's frame. With an unrotated, unscaled parent at (0, 0, 5), a hit at
    // (1, 2, 5) becomes (1, 2, 0).
    emblem->SetLocalPosition(referenceParent->InverseTransformPoint(hit->point));
    emblem->GetSceneObject()->SetActive(true);
    EventEmblemStamped();
}

// ---- GIRecruitmentAnimationScene

void GIRecruitmentAnimationScene::Describe(Fields& fields) {
    // Each field registered as Optional is tested for null wherever it is used; keep that up in
    // new code that touches them.
    fields.Optional("stampEmblem", stampEmblem);
    fields("timelineContainer", timelineContainer);
    fields("characterObject", characterObject);
    fields("characterAnimator", characterAnimator);
    fields("globalVolume", globalVolume);
    fields("environment", environment);
    fields("globalFog", globalFog);
    fields.Optional("fadingCanvas", fadingCanvas);
    fields.Optional("startPartTimeline", startPartTimeline);
    fields.Optional("loopPartTimeline", loopPartTimeline);
    fields.Optional("transitionInTimeline", transitionInTimeline);
    fields.Optional("transitionOutTimeline", transitionOutTimeline);
    fields.Optional("startPartSignalReceiver", startPartSignalReceiver);
    fields.Optional("transitionOutSignalReceiver", transitionOutSignalReceiver);
}

void GIRecruitmentAnimationScene::Subscribe() {
    // A repeated Init must not add the handlers a second time, or one stopped timeline would be
    // handled twice.
    if (isSubscribed)
        return;
    isSubscribed = true;
    // The loop and the transition out get no stopped handler: a signal ends the loop, and Hide
    // stops both if they are still there. The closing part changes with each showing, so
    // SetupEndPart connects it.
    if (startPartTimeline)
        startPartTimeline->TimelineStopped.Add(this, &GIRecruitmentAnimationScene::OnStartPartStopped);
    if (transitionInTimeline)
        transitionInTimeline->TimelineStopped.Add(this, &GIRecruitmentAnimationScene::OnTransitionInStopped);
    // Both receivers share one handler that tells signals apart by name, so it does not matter
    // which of the two delivers a signal.
    for (const Ref<StringSignalReceiver>& receiver : {startPartSignalReceiver, transitionOutSignalReceiver})
        if (receiver)
            receiver->EventSignalReceived.Add(this, &GIRecruitmentAnimationScene::OnSignal);
    if (stampEmblem)
        stampEmblem->EventEmblemStamped.Add(this, &GIRecruitmentAnimationScene::OnEmblemStamped);
}

void GIRecruitmentAnimationScene::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (startPartTimeline)
        startPartTimeline->TimelineStopped.Remove(this);
    if (transitionInTimeline)
        transitionInTimeline->TimelineStopped.Remove(this);
    for (const Ref<StringSignalReceiver>& receiver : {startPartSignalReceiver, transitionOutSignalReceiver})
        if (receiver)
            receiver->EventSignalReceived.Remove(this);
    if (stampEmblem)
        stampEmblem->EventEmblemStamped.Remove(this);
}

// The order matters: the scene object goes on first, the active flags are recorded before any part
// plays, and the figure is in place before the closing part's tracks are bound. Only the intro is
// started here; later parts follow from events.
void GIRecruitmentAnimationScene::Show(const GIRecruitmentAnimationSceneModel& model) {
    GetSceneObject()->SetActive(true);
    // Holds one flag for each object present, for Hide to put back. If the fog is off now, false
    // is stored, and Hide switches it off again even if the closing part turned it on.
    boundObjectStates.clear();
    for (const Ref<SceneObject>& object : {characterObject, environment, globalFog, globalVolume})
        if (object)
            boundObjectStates.emplace_back(object, object->IsActiveSelf());
    ShowCharacterFigure(model.CharacterFigure);
    SetupTimelines(model);
    PlayPart(startPartTimeline);
}

// The drawn cadet's figure takes the place of the scene's own under the character object, so the closing part's
// tracks and the character's animator move it.
void GIRecruitmentAnimationScene::ShowCharacterFigure(const Ref<SceneObject>& figure) {
    // Kept even when there is no character object to hang it under, so Hide still switches the
    // figure off and lets go of it.
    characterFigure = figure;
    if (!characterObject)
        return;
    if (figure) {
        Transform* transform = figure->GetTransform();
        // The figure takes the character object's place and facing through a zero local position
        // and rotation. Its scale is not set here.
        transform->SetParent(characterObject->GetTransform(), false);
        transform->SetLocalPosition(Vector3());
        transform->SetLocalEulerAngles(Vector3());
        figure->SetActive(true);
    }
    // One loop serves both cases. With a figure, the other children are switched off; without one,
    // no child matches and !figure is true, so the children are switched on.
    for (Transform* child : characterObject->GetTransform()->Children())
        if (child->GetSceneObject() != figure.Get())
            child->GetSceneObject()->SetActive(!figure);
    // Comes after the figure is attached and its siblings are switched, so the animator binds to
    // the hierarchy that will be shown.
    if (characterAnimator)
        characterAnimator->Rebind();
}

// A figure handed to Show wins; otherwise the first active child of the character object counts.
// The result is null if there is no character object or none of its children is active.
Ref<SceneObject> GIRecruitmentAnimationScene::ShownCharacterFigure() const {
    if (characterFigure)
        return characterFigure;
    if (!characterObject)
        return nullptr;
    for (Transform* child : characterObject->GetTransform()->Children())
        if (child->GetSceneObject()->IsActiveSelf())
            return child->GetSceneObject();
    return nullptr;
}

void GIRecruitmentAnimationScene::SetupTimelines(const GIRecruitmentAnimationSceneModel& model) {
    referenceCamera = model.ReferenceCamera;
    endPartTimeline = model.FlexiblePart;
    if (startPartTimeline) {
        startPartTimeline->Initialize();
        SetupCamera(startPartTimeline);
    }
    if (loopPartTimeline) {
        loopPartTimeline->Initialize();
        SetupCamera(loopPartTimeline);
        // Wrapping keeps the loop going for as long as the player takes to stamp; nothing here
        // would start it again if it ran out.
        loopPartTimeline->SetWrapMode(TimelineWrapMode::Loop);
    }
    SetupEndPart();
    for (const Ref<TimelinePlayer>& part : {transitionInTimeline, transitionOutTimeline})
        if (part)
            part->Initialize();
}

// Takes the closing part into this scene: it is moved under the timeline container, its tracks are
// bound to the scene's objects, and its end is listened for. It stays inactive until the end-part
// signal plays it.
void GIRecruitmentAnimationScene::SetupEndPart() {
    // With no closing part, the end is reported at once from within Show, so whoever waits for
    // EventEndSequenceEnded still hears it. OnEndPartStopped copes with the null part because
    // StopPart ignores it.
    if (!endPartTimeline) {
        DebugLogHelper::LogError("[GIRecruitmentAnimationScene].SetupEndPart : endPartTimeline is null");
        OnEndPartStopped();
        return;
    }
    endPartTimeline->Initialize();
    SetupCamera(endPartTimeline);
    SceneObject& object = *endPartTimeline->GetSceneObject();
    object.SetActive(false);
    object.GetTransform()->SetParent(timelineContainer.Get(), false);
    object.GetTransform()->SetLocalPosition({0, 0, 0});
    // The closing part comes from outside, so its tracks find this scene's objects by name;
    // renaming a track or a constant alone breaks the link. SceneElement pointers let scene
    // objects and the animator share one table.
    const std::pair<std::string_view, SceneElement*> bindings[] = {
        {BINDING_TRACK_NPC_OBJECT_NAME, characterObject.Get()},
        {BINDING_TRACK_NPC_ANIMATOR_NAME, characterAnimator.Get()},
        {BINDING_TRACK_FOG_GLOBAL_NAME, globalFog.Get()},
        {BINDING_TRACK_ENVITONMENT_NAME, environment.Get()},
        {BINDING_TRACK_GLOBAL_VOLUME_NAME, globalVolume.Get()},
    };
    for (const auto& [track, target] : bindings)
        endPartTimeline->BindTrackReferenceObjectByName(track, target);
    // Connected for each showing because the part can differ each time; Hide removes the handler
    // before it drops the part.
    endPartTimeline->TimelineStopped.Add(this, &GIRecruitmentAnimationScene::OnEndPartStopped);
}

// The engine draws every enabled overlay camera over the shown base camera, so the stack is a record of what lies over
// a part's camera; the part's camera is a base camera below the screen's.
void GIRecruitmentAnimationScene::SetupCamera(const Ref<TimelinePlayer>& part) {
    const Ref<Camera> camera = part->GetComponentInChildren<Camera>(true);
    if (!camera)
        return;
    // Drops the old entry of this part and those whose part is gone. That leaves one entry for
    // each part, which CameraStack relies on, as it returns the first match.
    std::erase_if(partCameras, [&](const PartCamera& each) { return !each.part || each.part == part; });
    // The reference points into the vector, so it must be used before another entry is added.
    PartCamera& entry = partCameras.emplace_back(PartCamera{part, camera, {}});
    if (referenceCamera)
        entry.stack.push_back(referenceCamera);
}

// Empties the stack but keeps the entry; CameraStack then returns an empty list for the part until
// SetupCamera runs again.
void GIRecruitmentAnimationScene::ResetCamera(const Ref<TimelinePlayer>& part) {
    for (PartCamera& each : partCameras)
        if (each.part == part && each.camera)
            each.stack.clear();
}

// An unknown part yields a shared empty list, so the returned reference is valid in both cases.
// Don't hold it across a SetupCamera call, which erases and adds entries.
const std::vector<Ref<Camera>>& GIRecruitmentAnimationScene::CameraStack(const TimelinePlayer* part) const {
    static const std::vector<Ref<Camera>> NONE;
    for (const PartCamera& each : partCameras)
        if (each.part.Get() == part)
            return each.stack;
    return NONE;
}

// A null part is one that the scene lacks and is passed over. The object is switched on before
// playing, since StopPart and SetupEndPart leave parts inactive.
void GIRecruitmentAnimationScene::PlayPart(const Ref<TimelinePlayer>& part) {
    if (!part)
        return;
    part->GetSceneObject()->SetActive(true);
    part->Play();
}

void GIRecruitmentAnimationScene::StopPart(const Ref<TimelinePlayer>& part) {
    if (!part)
        return;
    part->Stop();
    part->GetSceneObject()->SetActive(false);
}

// The touch area covers the screen, so it is there only while a stamp is taken.
void GIRecruitmentAnimationScene::ActivateStampTrigger() {
    if (!stampEmblem)
        return;
    stampEmblem->GetSceneObject()->SetActive(true);
    stampEmblem->Initialize();
}

// Runs after a stamp and again from Hide, so disposing the trigger must tolerate repetition.
void GIRecruitmentAnimationScene::DeactivateStampTrigger() {
    if (!stampEmblem)
        return;
    stampEmblem->Dispose();
    stampEmblem->GetSceneObject()->SetActive(false);
}

// The event comes last: by then the loop has been started and the stamp armed, and listeners may
// count on both.
void GIRecruitmentAnimationScene::OnStartPartStopped() {
    StopPart(startPartTimeline);
    PlayPart(loopPartTimeline);
    ActivateStampTrigger();
    EventIntroEnded();
}

// The transition in starts over the running loop, and only the end-part signal stops the loop and
// plays the closing part. Other signal names are ignored.
void GIRecruitmentAnimationScene::OnSignal(std::string signal) {
    if (signal == TIMELINE_SIGNAL_START_TRANSITION_IN) {
        PlayPart(transitionInTimeline);
    } else if (signal == TIMELINE_SIGNAL_START_SEQUENCE_ENDPART) {
        StopPart(loopPartTimeline);
        PlayPart(endPartTimeline);
    }
}

// Touch input is closed first, so one showing takes one stamp. The loop plays on beneath the
// transition until the end-part signal arrives.
void GIRecruitmentAnimationScene::OnEmblemStamped() {
    DeactivateStampTrigger();
    PlayPart(transitionOutTimeline);
    EventStampTriggered();
}

// The closing part is stopped but not released, so EndPart still returns it to listeners of this
// event; Hide clears it.
void GIRecruitmentAnimationScene::OnEndPartStopped() {
    StopPart(endPartTimeline);
    EventEndSequenceEnded();
}

// Dispose calls this whether or not a showing is under way, so each step has to cope with absent
// parts and with a second run.
void GIRecruitmentAnimationScene::Hide() {
    // Stopping a part raises its stopped event; the handlers of the intro and the closing part would start what
    // follows, so they are held off while everything stops.
    if (startPartTimeline)
        startPartTimeline->TimelineStopped.Remove(this);
    if (endPartTimeline)
        endPartTimeline->TimelineStopped.Remove(this);
    for (const Ref<TimelinePlayer>& part :
         {startPartTimeline, transitionInTimeline, loopPartTimeline, transitionOutTimeline, endPartTimeline})
        StopPart(part);
    // The intro lives through many showings and gets its handler back, but only if Subscribe had
    // connected it. The closing part is released below, so its handler stays off.
    if (isSubscribed && startPartTimeline)
        startPartTimeline->TimelineStopped.Add(this, &GIRecruitmentAnimationScene::OnStartPartStopped);
    ResetCamera(startPartTimeline);
    ResetCamera(loopPartTimeline);
    for (const Ref<TimelinePlayer>& part :
         {startPartTimeline, loopPartTimeline, transitionInTimeline, transitionOutTimeline})
        if (part)
            part->Dispose();
    if (endPartTimeline) {
        ResetCamera(endPartTimeline);
        endPartTimeline->Dispose();
    }
    endPartTimeline = nullptr;
    if (fadingCanvas)
        fadingCanvas->SetActive(false);
    DeactivateStampTrigger();
    // A closing part leaves the ground, the fog and the light as its last frame had them; the next showing starts
    // from the scene as it was.
    for (const auto& [object, wasActive] : std::exchange(boundObjectStates, {}))
        if (object)
            object->SetActive(wasActive);
    // The figure belongs to whoever handed it over; the scene's own comes back for the next showing.
    if (const Ref<SceneObject> figure = std::exchange(characterFigure, nullptr))
        figure->SetActive(false);
    // Goes off last, after the parts are stopped and disposed and the recorded flags are back.
    GetSceneObject()->SetActive(false);
}

void GIRecruitmentAnimationScene::Dispose() {
    // Hide reconnects the intro's handler while the scene is subscribed; Unsubscribe, coming
    // after, removes it for good.
    Hide();
    Unsubscribe();
}

} // namespace pellinor
