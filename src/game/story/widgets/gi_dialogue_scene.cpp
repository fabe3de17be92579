/*
 * Runs the stage of a story conversation: background swaps, lighting, event pictures and the
 * actors' slides. Init takes the loaded characters and backgrounds and fixes the cast; after that
 * SetBackground and SetActorCharacters each restart a routine of their own. The two routines meet
 * through shared state: the transition waits while characterFadeState is FadeOut, and the slide-in
 * waits while backgroundTransitioning is set, so actors leave, the picture changes, then actors
 * enter. Actor records persist from line to line, which lets a line leave out a pose or position.
 * Dispose stops the routines before it drops the characters they move.
 */
#include "game/story/widgets/gi_dialogue_scene.h"

#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/foundation/scene/camera_helper.h"

#include "engine/animation/animator.h"
#include "engine/core/service.h"
#include "engine/render/render_world.h"

namespace pellinor {
namespace {

constexpr Logger LOG("GIDialogueScene | ");
constexpr Logger BACKGROUND_LOG("GIDialogueBackground ");
constexpr float SHADER_SWITCH_ON_VALUE = 1;
constexpr float SHADER_SWITCH_OFF_VALUE = 0;
// These names are looked up by text, so a shader that reads the values must declare exactly the
// same names.
constexpr char SHADER_AIMING_LIGHT_REFERENCE_NAME[] = "_DefaultAimingLightValue";
constexpr char SHADER_FACE_AIMING_LIGHT_REFERENCE_NAME[] = "_FaceAimingLightValue";

// Stays squared to spare a root, so callers must compare it with a squared limit.
float DistanceSquared(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

} // namespace

REGISTER_COMPONENT(GIDialogueBackground);
REGISTER_COMPONENT(GIDialogueScene);

void GIDialogueBackground::Describe(Fields& fields) {
    // Optional because a plain background has nothing to play; HasAnimator reports the lack only
    // when an event picture is started or skipped.
    fields.Optional("animator", animator);
}

void GIDialogueBackground::SetParent(Transform* parent) {
    GetTransform()->SetParent(parent, false);
}

bool GIDialogueBackground::HasAnimator(std::string_view operation) const {
    if (animator)
        return true;
    BACKGROUND_LOG.Error("{}: the animator reference of {} is missing. Is this background an event picture?", operation,
                         GetSceneObject()->Name());
    return false;
}

void GIDialogueBackground::StartEventCG() {
    if (!HasAnimator("StartEventCG"))
        return;
    // Triggers left from an earlier start or skip are cleared first, so that only the one set next
    // can steer the animator.
    AnimatorExtension::ResetAllTriggers(animator.Get());
    animator->SetTrigger(START_TRIGGER_HASH);
    EventCGStarted();
}

// Only asks the animator to skip. EventCGEnded is not raised here; it comes from EndEventCG, once
// the animation calls it.
void GIDialogueBackground::SkipEventCG() {
    if (!HasAnimator("SkipEventCG"))
        return;
    AnimatorExtension::ResetAllTriggers(animator.Get());
    animator->SetTrigger(SKIP_TRIGGER_HASH);
}

void GIDialogueBackground::OnAnimationEvent(engine::AnimationEventCall& call) {
    // The text must match the event name stored in the animation, since that is how the call finds
    // its method.
    call("EndEventCG", this, &GIDialogueBackground::EndEventCG);
}

void GIDialogueScene::Describe(Fields& fields) {
    fields("globalVolumes", globalVolumes);
    fields("backgroundContainer", backgroundContainer);
    fields("characterContainer", characterContainer);
    // Each point list is indexed by AspectClass, so its order matters: entry 0 for 4:3 or
    // narrower, 1 for up to 16:9, 2 for wider screens.
    fields("leftRefPoints", leftRefPoints);
    fields("rightRefPoints", rightRefPoints);
    fields("centerRefPoints", centerRefPoints);
}

// The values are global to the render world and outlive this scene, so whoever turns them on must
// also turn them off: Init sets 1, Dispose and OnDestroyed set 0.
void GIDialogueScene::SetShaderSwitches(float value) {
    RenderWorld& world = Service<RenderWorld>();
    world.SetGlobalFloat(SHADER_AIMING_LIGHT_REFERENCE_NAME, value);
    world.SetGlobalFloat(SHADER_FACE_AIMING_LIGHT_REFERENCE_NAME, value);
}

void GIDialogueScene::Init(GILoadDialougeSceneModel model) {
    currentActorInfos.clear();
    newActorInfos.clear();
    GetTransform()->SetPosition(DIALOGUE_SCENE_POS);
    for (const auto& [name, character] : model.CharacterModels) {
        // A record is made even for a null character, and the keys stay fixed from here on.
        // SetActorCharacters walks these keys alone, so an asset name that was not loaded is
        // passed over.
        currentActorInfos[name] = ActorInfo();
        if (!character)
            continue;
        character->SetCharacterToDialogueMode();
        character->GetTransform()->SetParent(characterContainer.Get(), false);
        character->GetTransform()->SetLocalScale(Vector3(1));
    }
    for (const auto& [name, background] : model.Backgrounds) {
        if (!background)
            continue;
        background->SetParent(backgroundContainer.Get());
        background->GetTransform()->SetLocalPosition(Vector3(0));
        // All backgrounds start hidden; SetNewBackground later shows the requested one and hides
        // the one before it.
        background->Hide();
    }
    for (const Ref<SceneObject>& volume : globalVolumes) {
        if (volume)
            volume->SetActive(false);
    }
    loaded = std::move(model);
    SetShaderSwitches(SHADER_SWITCH_ON_VALUE);
}

void GIDialogueScene::OnDestroyed() {
    // Covers a scene that is destroyed without Dispose having been called.
    SetShaderSwitches(SHADER_SWITCH_OFF_VALUE);
}

void GIDialogueScene::Dispose() {
    SetShaderSwitches(SHADER_SWITCH_OFF_VALUE);
    // The routines stop before the characters are disposed, so no slide is left moving a character
    // that is going away.
    characterFadingProcess.Stop();
    fadingTransitionProcess.Stop();
    for (Map<std::string, ActorInfo>* infos : {&newActorInfos, &currentActorInfos}) {
        for (auto& [name, info] : *infos)
            info.FadeRoutine->Stop();
    }
    if (loaded) {
        for (const auto& [name, character] : loaded->CharacterModels) {
            if (character)
                character->Dispose();
        }
    }
    activeCharactersDuringEventCG.clear();
    loaded.reset();
    newActorInfos.clear();
    currentActorInfos.clear();
    // Both markers of what is showing must be forgotten. Init hides every background and volume,
    // while SetNewBackground and SetGlobalVolume return early on an unchanged value, so a kept
    // marker would leave the next conversation without its picture or lighting.
    currentBackgroundName.clear();
    currentGlobalVolumeIndex.reset();
}

void GIDialogueScene::SetGlobalVolume(int index) {
    // An empty optional equals no index, so the first call always gets past this test, even for
    // index 0.
    if (currentGlobalVolumeIndex == index)
        return;
    // A location's lighting index comes from authored data: one out of range keeps the lighting that is on.
    if (index < 0 || index >= static_cast<int>(globalVolumes.size()) || !globalVolumes[index]) {
        LOG.Error("SetGlobalVolume : volume index[{}] is out of range of {} volumes", index, globalVolumes.size());
        return;
    }
    if (currentGlobalVolumeIndex && globalVolumes[*currentGlobalVolumeIndex])
        globalVolumes[*currentGlobalVolumeIndex]->SetActive(false);
    globalVolumes[index]->SetActive(true);
    currentGlobalVolumeIndex = index;
}

void GIDialogueScene::SetBackground(const std::string& backgroundName, bool isEventCGBackground,
                                    DialogueTransitionType transitionType,
                                    DialogueTransitionSequence transitionSequence) {
    backgroundTransitioning = false;
    // The request is kept in members because the swap happens later, when the transition covers
    // the screen. If another request arrives before that, the swap uses the newer name.
    newBackgroundName = backgroundName;
    isEventCG = isEventCGBackground;
    fadingTransitionProcess.Restart(TransitionRoutine(transitionType, transitionSequence));
}

Routine GIDialogueScene::TransitionRoutine(DialogueTransitionType transitionType,
                                           DialogueTransitionSequence transitionSequence) {
    backgroundTransitioning = true;
    EventDialogueVisibilityChanged(false);
    // Actors that are leaving finish their slide before the screen is covered.
    co_await WaitUntil([this] { return characterFadeState != FadeType::FadeOut; });
    // The listener must call both callbacks: the first swaps the picture while it is covered, the
    // second ends the wait below. Until the second call the dialogue stays hidden and ActorRoutine
    // holds back its slide-in.
    EventTransitionFadingStarted(false, transitionType, transitionSequence,
                                 Bind(this, &GIDialogueScene::SetNewBackground),
                                 Bind(this, [this] { backgroundTransitioning = false; }));
    co_await WaitUntil([this] { return !backgroundTransitioning; });
    EventDialogueVisibilityChanged(true);
    EventTransitionFadingEnded();
}

void GIDialogueScene::SetNewBackground() {
    // The same background is left untouched, so an event picture that is already current does not
    // start again.
    if (newBackgroundName == currentBackgroundName)
        return;
    const Ref<GIDialogueBackground>* next = loaded ? loaded->Backgrounds.TryGet(newBackgroundName) : nullptr;
    if (!next || !*next) {
        // On an unknown name the old background stays visible, as nothing has been hidden yet.
        LOG.Error("SetBackground : not found new BG[{}] in loaded backgrounds", newBackgroundName);
        return;
    }
    if (const Ref<GIDialogueBackground>* current = loaded->Backgrounds.TryGet(currentBackgroundName);
        current && *current)
        (*current)->Hide();
    (*next)->Show();
    if (isEventCG) {
        // Only with no actor routine under way; a running one shows and hides the actors itself.
        if (characterFadeState == FadeType::None)
            DisableActiveCharactersDuringEventCG();
        (*next)->StartEventCG();
    }
    currentBackgroundName = newBackgroundName;
    isEventCG = false;
}

void GIDialogueScene::SkipEventCG() {
    const Ref<GIDialogueBackground>* current =
        loaded && !currentBackgroundName.empty() ? loaded->Backgrounds.TryGet(currentBackgroundName) : nullptr;
    if (!current || !*current) {
        LOG.Error("No dialogue background, can't skip event CG");
        return;
    }
    (*current)->SkipEventCG();
}

void GIDialogueScene::DisableActiveCharactersDuringEventCG() {
    if (!loaded)
        return;
    for (const auto& [name, character] : loaded->CharacterModels) {
        if (character && character->IsActiveSelf()) {
            // The list remembers who was visible, so that EnableActiveCharacterDuringEventCG
            // brings back just those and not the whole cast.
            activeCharactersDuringEventCG.push_back(character);
            character->Hide();
        }
    }
}

void GIDialogueScene::EnableActiveCharacterDuringEventCG() {
    for (const Ref<ShowcaseCharacter>& character : activeCharactersDuringEventCG) {
        if (character)
            character->Show();
    }
    activeCharactersDuringEventCG.clear();
}

Ref<ShowcaseCharacter> GIDialogueScene::GetCharacter(const std::string& characterName) const {
    if (!loaded) {
        LOG.Error("GetCharacter : characters is null");
        return nullptr;
    }
    // An empty name gives null without an error, unlike a name that is missing from the loaded
    // characters.
    if (characterName.empty())
        return nullptr;
    const Ref<ShowcaseCharacter>* character = loaded->CharacterModels.TryGet(characterName);
    if (!character || !*character) {
        LOG.Error("GetCharacter : characterName[{}] not found", characterName);
        return nullptr;
    }
    return *character;
}

void GIDialogueScene::ValidatePose(ActorInfo& info) const {
    if (!info.Character || !info.AnimationEnum)
        return;
    ShowcaseCharacterAnimationController& animation = info.Character->AnimationController();
    const std::string& state = AnimationParamName(info.AnimationEnum);
    // A pose that is already playing is left alone, so a loop does not jump back to its start on
    // each line.
    if (!animation.IsAnimationPlaying(state))
        animation.PlayAnimationByStateName(state);
}

const std::vector<Ref<Transform>>* GIDialogueScene::GetRefPoints(DialoguePositionEnum position) const {
    switch (position) {
    case DialoguePositionEnum::Left: return &leftRefPoints;
    case DialoguePositionEnum::Right: return &rightRefPoints;
    case DialoguePositionEnum::Center: return &centerRefPoints;
    case DialoguePositionEnum::Left1:
        // A valid place that the stage has no points for: it stands with the left side.
        LOG.Error("{} : not support position[{}]", "GetRefPoints", position.Value());
        return &leftRefPoints;
    // Null makes ValidateCharacterPosition leave the character where it stands.
    default: LOG.Error("{} : not support position[{}]", "GetRefPoints", position.Value()); return nullptr;
    }
}

// Sorts the screen into a class by width over height: 1024x768 gives 1.33 and class 0, 1920x1080
// gives 1.78 and class 1, 2340x1080 gives 2.17 and class 2. The height is kept at 1 or more to
// avoid dividing by zero, and TOLERANCE keeps rounding from pushing an exact ratio into the next
// class.
int GIDialogueScene::AspectClass() {
    const float height = static_cast<float>(std::max(1, ScreenHelper::GetDisplayScreenHeight()));
    const float ratio = static_cast<float>(ScreenHelper::GetDisplayScreenWidth()) / height;
    for (int index = 0; index < static_cast<int>(std::size(SCREEN_RATIO_LOOKUP)); ++index) {
        if (ratio <= SCREEN_RATIO_LOOKUP[index] + TOLERANCE)
            return index;
    }
    return static_cast<int>(std::size(SCREEN_RATIO_LOOKUP));
}

// Places the character at its resting point and returns that place in the container's local space.
// The place is set afresh from the reference point, so the offsets of repeated calls do not add
// up. The character must not be null.
Vector3 GIDialogueScene::ValidateCharacterPosition(ActorInfo& info) const {
    Transform& character = *info.Character->GetTransform();
    const std::vector<Ref<Transform>>* points = GetRefPoints(info.PositionEnum);
    if (points && !points->empty()) {
        // A side with fewer points than classes uses its last one: with two points, class 2 takes
        // index 1.
        const Ref<Transform>& point = (*points)[std::min<size_t>(AspectClass(), points->size() - 1)];
        if (point) {
            character.SetPosition(point->Position());
            // The point is given in world space but the character's own offset is local, so it is
            // subtracted only after the world position is set.
            character.SetLocalPosition(character.LocalPosition() - info.Character->GetDialogueOffset());
            character.SetRotation(point->Rotation());
        }
    }
    return character.LocalPosition();
}

std::pair<Vector3, Vector3> GIDialogueScene::ValidateCharacterFadingPosition(ActorInfo& info, FadeType type) const {
    const Vector3 resting = ValidateCharacterPosition(info);
    if (type == FadeType::None)
        return {resting, resting};
    // With a distance of 1, an actor resting on the left at x -2 enters from -1 to -2 and leaves
    // from -2 to -1. On the right, at x 2, it enters from 1 to 2.
    const float direction = info.PositionEnum == DialoguePositionEnum::Right ? -1.0f : 1.0f;
    const Vector3 offset(FADIND_DISTANCE * direction, 0, 0);
    if (type == FadeType::FadeOut)
        return {resting, resting + offset};
    // The character is moved to the start at once, so it is not seen at its resting point before
    // the slide.
    info.Character->GetTransform()->SetLocalPosition(resting + offset);
    return {resting + offset, resting};
}

// Merges a line's model with the actor's last record. An actor standing left in Idle whose line
// gives only Action1 stays left, takes the new pose, and gets no fade because neither asset nor
// position changed.
GIDialogueScene::ActorInfo GIDialogueScene::BuildNewRecord(const GICharacterModel* model,
                                                           const ActorInfo& current) const {
    if (!model || model->AssetName.empty())
        return current;
    ActorInfo next;
    next.AssetName = model->AssetName;
    next.ActorRole = model->ActorRole;
    next.PositionEnum = model->PositionEnum ? model->PositionEnum : current.PositionEnum;
    next.AnimationEnum = model->AnimationEnum ? model->AnimationEnum : current.AnimationEnum;
    next.Character = GetCharacter(model->AssetName);
    next.IsHighlight = model->IsHighlight;
    const bool isChanged =
        !current.IsInsideScene || current.AssetName != next.AssetName || current.PositionEnum != next.PositionEnum;
    if (next.Character && isChanged) {
        // A changed actor without a position does not slide, a center position selects FadeOut,
        // and the other positions select FadeIn.
        next.Fade = !next.PositionEnum                                  ? FadeType::None
                    : next.PositionEnum == DialoguePositionEnum::Center ? FadeType::FadeOut
                                                                        : FadeType::FadeIn;
    }
    // An actor without a fade keeps its earlier presence, so one that is on stage stays there.
    next.IsInsideScene = next.Fade == FadeType::FadeIn || (next.Fade == FadeType::None && current.IsInsideScene);
    return next;
}

void GIDialogueScene::SetActorCharacters(const Map<std::string, GICharacterModel>* models) {
    // Settle the stage: every actor goes where its last line put it.
    for (auto& [name, info] : currentActorInfos) {
        if (!info.Character)
            continue;
        // A new line may cut a slide short. Stopping it and then setting alpha and position leaves
        // an actor caught at half alpha fully visible at its resting point.
        info.FadeRoutine->Stop();
        if (info.IsInsideScene) {
            info.Character->Show();
            if (info.Fade == FadeType::FadeIn)
                info.Character->Transparent(FADING_ALPHA_MAX);
            else if (info.Fade == FadeType::FadeOut)
                info.Character->Transparent(FADING_ALPHA_MIN);
            ValidateCharacterFadingPosition(info, FadeType::None);
            ValidatePose(info);
        } else {
            info.Character->Hide();
        }
    }
    newActorInfos.clear();
    // A line without actors leaves the settled ones on stage; it does not send them out.
    if (!models || models->empty()) {
        // The fades were settled above, so a running actor routine could never count them: end it here.
        if (characterFadingProcess.IsRunning()) {
            characterFadingProcess.Stop();
            // Without this reset, a TransitionRoutine waiting for the slide-out to end would wait
            // forever.
            characterFadeState = FadeType::None;
        }
        return;
    }
    // Models arrive by role but records are kept by asset, so they are indexed again. If two roles
    // share an asset, the later one in the map's order wins. The pointers lead into the caller's
    // map and are used only during this call.
    Map<std::string, const GICharacterModel*> byAsset;
    for (const auto& [role, model] : *models) {
        if (!model.AssetName.empty())
            byAsset[model.AssetName] = &model;
    }
    for (auto& [name, current] : currentActorInfos) {
        const GICharacterModel* const* model = byAsset.TryGet(name);
        ActorInfo next = BuildNewRecord(model ? *model : nullptr, current);
        // An actor on stage that the line does not name leaves. Its record keeps the position,
        // which gives the slide-out its starting point.
        if (!model && current.IsInsideScene) {
            current.Fade = FadeType::FadeOut;
            current.IsInsideScene = false;
        }
        if (model && !next.AssetName.empty())
            newActorInfos[next.AssetName] = std::move(next);
    }
    // The copy replaces the record's FadeRoutine slot too, and the two maps then share the new
    // one. The old slot has to be stopped before this, as it is in the settling loop.
    for (auto& [name, info] : newActorInfos)
        currentActorInfos[name] = info;
    for (auto& [name, info] : currentActorInfos) {
        if (!info.Character)
            continue;
        ValidatePose(info);
        info.Character->IsCharacterTalking(info.IsHighlight);
    }
    characterFadingProcess.Restart(ActorRoutine());
}

Routine GIDialogueScene::ActorRoutine() {
    characterFadeState = FadeType::FadeOut;
    co_await WaitSeconds(FADING_TRANSITION_DELAY);
    for (const FadeType phase : {FadeType::FadeOut, FadeType::FadeIn}) {
        if (phase == FadeType::FadeIn) {
            // Set before the wait, not after it: this change releases TransitionRoutine, which in
            // turn clears backgroundTransitioning. The other order would leave the two routines
            // waiting for each other.
            characterFadeState = FadeType::FadeIn;
            co_await WaitUntil([this] { return !backgroundTransitioning; });
        }
        // Each phase counts from zero and ends when every actor has reported. With three actors of
        // whom one leaves, two report without sliding and the third after its 0.2 second slide.
        characterFadingCount = 0;
        const std::vector<std::string> keys = currentActorInfos.Keys();
        for (const std::string& key : keys)
            currentActorInfos[key].FadeRoutine->Restart(Fade(key, phase));
        const int total = static_cast<int>(keys.size());
        co_await WaitUntil([this, total] { return characterFadingCount >= total; });
    }
    characterFadeState = FadeType::None;
}

// The key is taken by value because the routine lives on across frames, beyond the caller's loop
// variable.
Routine GIDialogueScene::Fade(std::string key, FadeType type) {
    ActorInfo* info = currentActorInfos.TryGet(key);
    if (info && info->Fade == type && info->Character) {
        const auto [start, target] = ValidateCharacterFadingPosition(*info, type);
        // The limit is a squared length, equal to 0.00001 units. Show and Hide sit inside this
        // block as well, so a slide distance of zero would skip them along with the movement.
        if (DistanceSquared(start, target) >= 1e-10f) {
            // Held separately so that nothing after the slide relies on the pointer into the map.
            const Ref<ShowcaseCharacter> character = info->Character;
            if (type == FadeType::FadeIn) {
                character->Show();
                ValidatePose(*info);
            }
            const bool isIn = type == FadeType::FadeIn;
            co_await Slide(character, start, target, isIn ? FADING_ALPHA_MIN : FADING_ALPHA_MAX,
                           isIn ? FADING_ALPHA_MAX : FADING_ALPHA_MIN);
            if (!isIn && character)
                character->Hide();
        }
    }
    // Counted on every path, even with no character or a different fade; otherwise ActorRoutine
    // would never see its total.
    ++characterFadingCount;
}

Routine GIDialogueScene::Slide(Ref<ShowcaseCharacter> character, Vector3 start, Vector3 target, float fromAlpha,
                               float toAlpha) {
    float elapsed = 0;
    // The character is tested again after each frame, since it may be gone by then.
    while (elapsed < FADING_DURATION && character) {
        const float t = std::clamp(elapsed / FADING_DURATION, 0.0f, 1.0f);
        // Time is added after t is taken, so the first step draws the exact start. With frames of
        // 0.1 seconds the loop draws t 0 and 0.5.
        elapsed += Clock::DeltaTime();
        character->Transparent(fromAlpha + (toAlpha - fromAlpha) * t);
        character->GetTransform()->SetLocalPosition(start + (target - start) * t);
        co_await NextFrame();
    }
    if (!character)
        co_return;
    // The loop ends before t reaches 1, so the final alpha and position are set here exactly.
    character->Transparent(toAlpha);
    character->GetTransform()->SetLocalPosition(target);
}

} // namespace pellinor
