/*
 * Runs a character's showcase model: the controller swaps animation machines by mode and announces
 * each started state, and the character reacts by starting or stopping its eye blinking.
 * Initialize must run before the mode setters, since it creates a missing controller and
 * subscribes to the controller's event. Blinking is split in two: a routine computes a weight over
 * time, and the late update writes that weight to the face. The pool at the end loads a model once
 * per asset name and rents out copies of it.
 */
#include "game/cadet/showcase_character.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "game/cadet/special_idle_event_handler.h"
#include "game/combat/characters/special_weapon_model_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/coroutine_helper.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <algorithm>

namespace pellinor {
namespace {

// Feeds both the name parser and the hash lookup built in Initialize, so a new state needs a row
// here; without one, a model with a blink mask logs an error and stops blinking in that state.
// None has no row because the parser handles it separately.
constexpr std::pair<std::string_view, ShowcaseAnimationStateEnum> STATE_NAMES[] = {
    {"Idle", ShowcaseAnimationStateEnum::Idle},         {"IdleInit", ShowcaseAnimationStateEnum::IdleInit},
    {"IdleLoop", ShowcaseAnimationStateEnum::IdleLoop}, {"Action1", ShowcaseAnimationStateEnum::Action1},
    {"Action2", ShowcaseAnimationStateEnum::Action2},   {"Action3", ShowcaseAnimationStateEnum::Action3},
    {"Action4", ShowcaseAnimationStateEnum::Action4},   {"Action5", ShowcaseAnimationStateEnum::Action5},
    {"Action6", ShowcaseAnimationStateEnum::Action6},   {"Action7", ShowcaseAnimationStateEnum::Action7},
    {"Action8", ShowcaseAnimationStateEnum::Action8},   {"Action9", ShowcaseAnimationStateEnum::Action9},
    {"Action10", ShowcaseAnimationStateEnum::Action10}};

const Logger LOG("ShowcaseCharacter| ");
// White leaves the image's own colours as they are, while the listening tint darkens them and
// keeps more blue than red.
constexpr Color TALKING_TINT{1, 1, 1, 1};
constexpr Color LISTENING_TINT{0.55f, 0.58f, 0.68f, 1};

// Texts of different length do not match, so "Action1" is not taken for the start of "Action10".
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

// An unknown name gives nullopt, which callers can tell apart from the valid state None.
std::optional<ShowcaseAnimationStateEnum> ParseShowcaseAnimationState(std::string_view name) {
    if (EqualsIgnoringCase(name, "None"))
        return ShowcaseAnimationStateEnum::None;
    for (const auto& [stateName, state] : STATE_NAMES)
        if (EqualsIgnoringCase(name, stateName))
            return state;
    return std::nullopt;
}

void ShowcaseCharacterAnimationController::Describe(Fields& fields) {
    GIBaseAnimator::Describe(fields);
    fields.Optional("squadAnimator", squadAnimator);
    fields.Optional("dialogueAnimator", dialogueAnimator);
    fields.Optional("cadetBondAnimator", cadetBondAnimator);
    fields.Optional("specialIdleEventHandler", specialIdleEventHandler);
}

// Must run before SetupSpecialIdle, which returns early while gameDataManager is null. Idle
// gestures are passed on through the same start event as ordinary animations, so the blink logic
// sees both.
void ShowcaseCharacterAnimationController::Init() {
    if (specialIdleEventHandler) {
        specialIdleEventHandler->Init();
        specialIdleEventHandler->EventSpecialIdleStateUpdated.Add(
            this, &ShowcaseCharacterAnimationController::OnSpecialIdleStateUpdated);
    }
    gameDataManager = SharedContext::Get<GameDataManager>();
}

// Unsubscribes before disposing the handler, so nothing the handler raises while shutting down
// reaches this controller.
void ShowcaseCharacterAnimationController::Dispose() {
    if (specialIdleEventHandler) {
        specialIdleEventHandler->EventSpecialIdleStateUpdated.Remove(this);
        specialIdleEventHandler->Dispose();
    }
    gameDataManager = nullptr;
    currentAnimationMode.reset();
}

void ShowcaseCharacterAnimationController::SetAnimationMode(AnimationMode mode) {
    currentAnimationMode = mode;
    // A model that brings no machine for a mode keeps the one its animator has.
    const auto install = [this](const Shared<engine::AnimatorController>& controller) {
        if (controller)
            SetRuntimeAnimator(controller);
    };
    // Bond mode returns before the stop below, because it is the mode that uses the idle gesture;
    // SetupSpecialIdle restarts the process afterwards.
    if (mode == AnimationMode::CadetBond)
        return install(cadetBondAnimator);
    if (specialIdleEventHandler)
        specialIdleEventHandler->StopSpecialIdleProcess();
    if (mode == AnimationMode::Dialogue)
        return install(dialogueAnimator);
    if (mode == AnimationMode::Squad)
        return install(squadAnimator);
    // The mode was stored at the top, so an unsupported value has to be forgotten again. The
    // animator keeps its machine, but the idle process has already been stopped.
    currentAnimationMode.reset();
    LogError(fmt::format("{0}: not support animation mode[{1}]", "SetAnimationMode", int(mode)));
}

void ShowcaseCharacterAnimationController::SetupSpecialIdle(bool isCadetBondPartnerCharacter) {
    if (!specialIdleEventHandler || !gameDataManager || !gameDataManager->GetCharacterGlobalConfig())
        return;
    const CharacterGlobalConfig& config = *gameDataManager->GetCharacterGlobalConfig();
    // The partner and the player's own character have separate delay ranges in the config, so each
    // can be tuned without touching the other.
    if (isCadetBondPartnerCharacter)
        specialIdleEventHandler->SetupSpecialIdle(GetAnimator().Get(), config.CadetBondPartnerSpecialIdleMinDelay,
                                                  config.CadetBondPartnerSpecialIdleMaxDelay);
    else
        specialIdleEventHandler->SetupSpecialIdle(GetAnimator().Get(), config.CadetBondSelfSpecialIdleMinDelay,
                                                  config.CadetBondSelfSpecialIdleMaxDelay);
    // The idle gesture starts waiting once it has its animator and its delays.
    specialIdleEventHandler->RestartSpecialIdleProcess();
}

// The event carries the name, so the listener can judge the new state without asking the animator
// which state it is in.
void ShowcaseCharacterAnimationController::PlayAnimationByStateName(const std::string& stateName) {
    PlayAnimationByState(stateName);
    EventStartPlayingAnimationState(stateName);
}

REGISTER_COMPONENT(ShowcaseCharacterAnimationController);

void ShowcaseCharacter::Describe(Fields& fields) {
    PoolObject<ShowcaseCharacter>::Describe(fields);
    fields.Optional("animationController", animationController);
    fields.Optional("model", model);
    fields.Optional("faceSkinnedMeshRenderer", faceSkinnedMeshRenderer);
    fields.Optional("squadTargetPointTransform", squadTargetPointTransform);
    fields.Optional("dialogueTargetPointTransform", dialogueTargetPointTransform);
    // A second key for the same field, so a model's data may name its dialogue point either way.
    fields.Optional("dialogueFocusPoint", dialogueTargetPointTransform);
    fields.Optional("specialWeaponModelController", specialWeaponModelController);
    fields.Optional("weaponComponents", weaponComponents);
    fields.Optional("characterModelRenderers", characterModelRenderers);
    fields.Optional("disableBlinkingEyeAnimationState", disableBlinkingEyeAnimationState);
}

// Resets the scale on every rent, so a size set during an earlier rent does not carry over to the
// next user.
void ShowcaseCharacter::OnRented() {
    PoolObject<ShowcaseCharacter>::OnRented();
    GetTransform()->SetLocalScale({1, 1, 1});
}

// The helper comes first and the blink check last: the check returns at once without a helper, and
// its routine needs the controller and the hash lookup.
void ShowcaseCharacter::Initialize() {
    coroutineHelper = CoroutineHelper::Get();
    if (!animationController)
        animationController = GetSceneObject()->AddComponent<ShowcaseCharacterAnimationController>();
    animationController->Init();
    if (specialWeaponModelController)
        specialWeaponModelController->Init();
    stateHashToEnumLookup.clear();
    // Keyed by the hash of the state name, because the animator reports its current state as a
    // hash and not as text.
    for (const auto& [name, state] : STATE_NAMES)
        stateHashToEnumLookup[HashName(name)] = state;
    animationController->EventStartPlayingAnimationState.Add(this, &ShowcaseCharacter::OnStartPlayingAnimationState);
    ValidateAndStartEyeBlinking();
}

// Unsubscribes first, so a state started during teardown cannot set the eyes blinking again.
// Clearing coroutineHelper then keeps Show from starting a check until Initialize runs again.
void ShowcaseCharacter::Dispose() {
    if (animationController)
        animationController->EventStartPlayingAnimationState.Remove(this);
    StopEyeBlinking();
    coroutineHelper = nullptr;
    if (animationController)
        animationController->Dispose();
    if (specialWeaponModelController)
        specialWeaponModelController->Dispose();
    stateHashToEnumLookup.clear();
}

void ShowcaseCharacter::Show() {
    // Activation has to come first, because the blink check does nothing on an object that is
    // inactive in the hierarchy.
    GetSceneObject()->SetActive(true);
    ValidateAndStartEyeBlinking();
}

void ShowcaseCharacter::Hide() {
    StopEyeBlinking();
    GetSceneObject()->SetActive(false);
}

// Squad is the one mode that shows the weapon; the dialogue and bond setters hide it.
void ShowcaseCharacter::SetCharacterToSquadMode() {
    animationController->SetAnimationMode(ShowcaseCharacterAnimationController::AnimationMode::Squad);
    SetWeaponActive(true);
}

void ShowcaseCharacter::SetCharacterToDialogueMode() {
    animationController->SetAnimationMode(ShowcaseCharacterAnimationController::AnimationMode::Dialogue);
    SetWeaponActive(false);
}

void ShowcaseCharacter::SetCharacterToCadetBondMode(bool isCadetBondPartnerCharacter) {
    animationController->SetAnimationMode(ShowcaseCharacterAnimationController::AnimationMode::CadetBond);
    SetWeaponActive(false);
    // Runs after the mode change, so the bond machine is already installed when the animator is
    // handed to the idle handler.
    animationController->SetupSpecialIdle(isCadetBondPartnerCharacter);
}

void ShowcaseCharacter::SetWeaponActive(bool isActive) {
    for (const Ref<SceneObject>& weapon : weaponComponents)
        if (weapon)
            weapon->SetActive(isActive);
}

// Drives two looks at once: a shader switch on the 3D renderers and a tint on the flat image. A
// model with only one of them gets just that effect.
void ShowcaseCharacter::IsCharacterTalking(bool talking) {
    isTalking = talking;
    SetMaterialTarget(talking ? SHADER_SWITCH_ON_VALUE : SHADER_SWITCH_OFF_VALUE);
    if (model)
        model->SetColor(talking ? TALKING_TINT : LISTENING_TINT);
}

void ShowcaseCharacter::SetMaterialTarget(float value) {
    for (const Ref<engine::Renderer>& renderer : characterModelRenderers) {
        // An empty slot is logged and skipped, so the remaining renderers still get the value.
        if (!renderer) {
            LOG.Error("{} have missing renderer in characterModelRenderers arrays", GetSceneObject()->Name());
            continue;
        }
        renderer->GetMaterial().SetFloat(std::string(SHADER_ISTARGET_REFERENCE_NAME), value);
    }
}

// Falls back to the model's own transform, so a model without a squad point still gives the camera
// a target.
Transform* ShowcaseCharacter::GetSquadCameraFocus() const {
    return squadTargetPointTransform ? squadTargetPointTransform.Get() : GetTransform();
}

Transform* ShowcaseCharacter::GetDialogueCameraFocus() const {
    return dialogueTargetPointTransform ? dialogueTargetPointTransform.Get() : GetTransform();
}

// Measures the focus point from one unit above its parent's origin: a local position of (0, 1.4,
// 0) gives (0, 0.4, 0).
Vector3 ShowcaseCharacter::GetDialogueOffset() const {
    return GetDialogueCameraFocus()->LocalPosition() - Vector3{0, 1, 0};
}

// With a name it judges the state about to play; with nullopt it judges the animator's current
// state. Bond mode is tested first and refuses blinking whatever the mask says.
bool ShowcaseCharacter::CanStartEyeBlinking(std::optional<std::string_view> stateName) const {
    using Mode = ShowcaseCharacterAnimationController::AnimationMode;
    if (animationController->CurrentAnimationMode() == Mode::CadetBond)
        return false;
    // An empty mask blocks no state, so the lookups below, and their errors, are skipped.
    if (disableBlinkingEyeAnimationState == 0)
        return true;
    int state = 0;
    if (!stateName) {
        const int hash = animationController->GetCurrentStateShortNameHash();
        // A zero hash is taken as no state to object to, so blinking is allowed.
        if (hash == 0)
            return true;
        const ShowcaseAnimationStateEnum* found = stateHashToEnumLookup.TryGet(hash);
        if (!found) {
            LOG.Error("{0}: stateHashToEnumLookup doesn't contain state hash {1}", "CanStartEyeBlinking", hash);
            return false;
        }
        state = int(*found);
    } else {
        const std::optional<ShowcaseAnimationStateEnum> parsed = ParseShowcaseAnimationState(*stateName);
        if (!parsed) {
            LOG.Error("CanStartEyeBlinking: can't parse state name {} to ShowcaseAnimationStateEnum", *stateName);
            return false;
        }
        state = int(*parsed);
    }
    // The mask lists the states that forbid blinking, one bit each. With mask 24 (Action1 and
    // Action2), Action1 gives 8 & ~24 = 0 and is refused, while Idle gives 1 & ~24 = 1 and is
    // allowed. None is 0, so any non-zero mask refuses it.
    return (state & ~disableBlinkingEyeAnimationState) != 0;
}

// Restarting the slot replaces a check that is still waiting, so repeated calls leave one check
// running.
void ShowcaseCharacter::ValidateAndStartEyeBlinking() {
    if (!GetSceneObject()->IsActiveInHierarchy() || !coroutineHelper)
        return;
    startCheckRoutine.Restart(StartCheckRoutine());
}

Routine ShowcaseCharacter::StartCheckRoutine() {
    // The check reads the animator's current state, so it waits until there is one to read.
    co_await WaitUntil([this] { return animationController->HasActiveAnimationState(); });
    if (CanStartEyeBlinking(std::nullopt))
        StartEyeBlinking();
    else
        StopEyeBlinking();
}

void ShowcaseCharacter::OnStartPlayingAnimationState(const std::string& stateName) {
    if (!CanStartEyeBlinking(stateName))
        return StopEyeBlinking();
    // A running blink is left alone, so a change between two allowed states does not reset its
    // timing.
    if (!blinkRoutine.IsRunning())
        StartEyeBlinking();
}

// StopEyeBlinking zeroes the intervals, so they are read from the config again on each start.
// Without a config they stay at zero and the test below refuses to blink.
void ShowcaseCharacter::StartEyeBlinking() {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    if (gameData && gameData->GetGameConfig()) {
        minBlinkInterval = gameData->GetGameConfig()->MinBlinkEyeInterval;
        maxBlinkInterval = gameData->GetGameConfig()->MaxBlinkEyeInterval;
    }
    // Equal bounds are accepted and give a fixed pause: 3 and 3 pass, while 0 and 5 or 4 and 2 do
    // not.
    isValidBlinkConfig = minBlinkInterval > 0 && maxBlinkInterval >= minBlinkInterval;
    if (isValidBlinkConfig && faceSkinnedMeshRenderer && GetSceneObject()->IsActiveInHierarchy())
        blinkRoutine.Restart(BlinkRoutine());
}

// Also cancels a pending start check, which could otherwise switch blinking back on. Clearing the
// weight makes the late update stop writing to the face.
void ShowcaseCharacter::StopEyeBlinking() {
    blinkRoutine.Stop();
    startCheckRoutine.Stop();
    minBlinkInterval = maxBlinkInterval = 0;
    blendWeightValue.reset();
    isValidBlinkConfig = false;
}

// The weight is 0 for open eyes and 100 for closed ones.
Routine ShowcaseCharacter::BlinkRoutine() {
    // Has no exit of its own; it runs until blinkRoutine is stopped or restarted.
    while (true) {
        blendWeightValue = 0;
        co_await WaitSeconds(Random::Range(minBlinkInterval, maxBlinkInterval));
        // The weight rises with elapsed time, not per frame: at 0.03 of the 0.06 seconds it is 50.
        for (float timer = 0; timer < CLOSE_BLINK_DURATION; timer += Clock::DeltaTime()) {
            blendWeightValue = Clamp(timer / CLOSE_BLINK_DURATION * 100, 0.0f, 100.0f);
            co_await NextFrame();
        }
        // The loop leaves before it reaches the full value. With frames of 0.025 seconds it yields
        // 0, 41.7 and 83.3 and then ends, so the closed position is set explicitly.
        blendWeightValue = 100;
        co_await WaitSeconds(BETWEEN_BLINK_DURATION);
        // Mirrors the closing: at 0.015 seconds the weight is 75. The exact 0 is set at the top of
        // the next round.
        for (float timer = 0; timer < OPEN_BLINK_DURATION; timer += Clock::DeltaTime()) {
            blendWeightValue = Clamp(100 - timer / OPEN_BLINK_DURATION * 100, 0.0f, 100.0f);
            co_await NextFrame();
        }
    }
}

// The one place that writes the blink weight, giving both eyes the same value so they move
// together. No weight means blinking is off, and the face is left untouched.
void ShowcaseCharacter::OnLateUpdate() {
    if (!blendWeightValue || !faceSkinnedMeshRenderer)
        return;
    faceSkinnedMeshRenderer->SetBlendShapeWeight(LEFT_EYE_BLINK_INDEX, *blendWeightValue);
    faceSkinnedMeshRenderer->SetBlendShapeWeight(RIGHT_EYE_BLINK_INDEX, *blendWeightValue);
}

REGISTER_COMPONENT(ShowcaseCharacter);

// A manager that is already set is kept, so calling this again does no harm.
void ShowcaseCharacterPool::Initialize() {
    if (!assetManager)
        assetManager = SharedContext::Get<AssetManager>();
}

Shared<AssetComponentHandle<ShowcaseCharacter>> ShowcaseCharacterPool::LoadShowcaseModel(const std::string& assetName) {
    return assetManager ? assetManager->LoadComponentAsync<ShowcaseCharacter>(assetName) : nullptr;
}

// Every rent of one name shares its single load.
Routine ShowcaseCharacterPool::Rent(std::string assetName, Callback<Ref<ShowcaseCharacter>> onRentCompleted) {
    if (!showcaseCharacterComponentLookup.contains(assetName))
        showcaseCharacterComponentLookup[assetName] = LoadShowcaseModel(assetName);
    // This copy of the handle keeps it alive through the wait, even if ClearLoadedAssets empties
    // the lookup meanwhile.
    const Shared<AssetComponentHandle<ShowcaseCharacter>> handle = showcaseCharacterComponentLookup[assetName];
    if (!handle)
        co_return;
    // Also ends when the handle turns invalid; waiting for IsDone alone could then hang the
    // routine.
    co_await WaitUntil([handle] { return handle->IsDone() || !handle->IsValid(); });
    const Ref<ShowcaseCharacter> model = handle->Component();
    if (!model)
        co_return;
    // The loaded model serves as the template and is not handed out itself; each caller gets its
    // own rented copy.
    const Ref<ShowcaseCharacter> copy = model->Rent();
    if (onRentCompleted)
        onRentCompleted(copy);
}

// Releases each handle before dropping it. With the lookup empty, the next rent of any name loads
// it afresh.
void ShowcaseCharacterPool::ClearLoadedAssets() {
    for (const auto& [name, handle] : showcaseCharacterComponentLookup)
        if (handle)
            handle->Release();
    showcaseCharacterComponentLookup.clear();
}

} // namespace pellinor
