#pragma once

#include "game/foundation/animation/gi_base_animator.h"
#include "game/foundation/scene/pool.h"
#include "game/services/assets/asset_manager.h"

namespace engine {
class AnimatorController;
class Image;
class ModelRenderer;
class Renderer;
} // namespace engine

namespace pellinor {

class CoroutineHelper;
class GameDataManager;
class SpecialIdleEventHandler;

/// The showcase animation states; the names are those of the states, and the values flags.
enum class ShowcaseAnimationStateEnum {
    None = 0,
    Idle = 1,
    IdleInit = 2,
    IdleLoop = 4,
    Action1 = 8,
    Action2 = 16,
    Action3 = 32,
    Action4 = 64,
    Action5 = 128,
    Action6 = 256,
    Action7 = 512,
    Action8 = 1024,
    Action9 = 2048,
    Action10 = 4096,
};
std::optional<ShowcaseAnimationStateEnum> ParseShowcaseAnimationState(std::string_view name);

/// Picks a showcase model's animation machine for its mode and reports every state that it starts.
class ShowcaseCharacterAnimationController : public GIBaseAnimator {
public:
    enum class AnimationMode { Squad = 0, Dialogue = 1, CadetBond = 2 };

    Event<std::string> EventStartPlayingAnimationState;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetAnimationMode(AnimationMode mode);
    void SetupSpecialIdle(bool isCadetBondPartnerCharacter);
    void PlayAnimationByStateName(const std::string& stateName);
    bool IsAnimationPlaying(std::string_view stateName) const { return GIBaseAnimator::IsAnimationPlaying(stateName); }
    std::optional<AnimationMode> CurrentAnimationMode() const { return currentAnimationMode; }

private:
    void OnSpecialIdleStateUpdated(const std::string& stateName) { EventStartPlayingAnimationState(stateName); }

    Shared<engine::AnimatorController> squadAnimator;
    Shared<engine::AnimatorController> dialogueAnimator;
    Shared<engine::AnimatorController> cadetBondAnimator;
    Ref<SpecialIdleEventHandler> specialIdleEventHandler;
    std::optional<AnimationMode> currentAnimationMode;
    Ref<GameDataManager> gameDataManager;
};

/// A character's full 3D model outside battle: in the squad scene, the bond tab and the dialogue scenes. It switches
/// the model between those modes, shows or hides it and its weapon, darkens it while another actor talks, blinks its
/// eyes and names the points that cameras aim at.
class SpecialWeaponModelController;

class ShowcaseCharacter : public PoolObject<ShowcaseCharacter> {
public:
    static constexpr float CLOSE_BLINK_DURATION = 0.06f;
    static constexpr float BETWEEN_BLINK_DURATION = 0.06f;
    static constexpr float OPEN_BLINK_DURATION = 0.06f;
    static constexpr int LEFT_EYE_BLINK_INDEX = 0;
    static constexpr int RIGHT_EYE_BLINK_INDEX = 1;
    static constexpr std::string_view SHADER_ISTARGET_REFERENCE_NAME = "_isTarget";
    static constexpr float SHADER_SWITCH_ON_VALUE = 1;
    static constexpr float SHADER_SWITCH_OFF_VALUE = 0;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void Show();
    void Hide();
    void SetCharacterToSquadMode();
    void SetCharacterToDialogueMode();
    void SetCharacterToCadetBondMode(bool isCadetBondPartnerCharacter);
    void SetWeaponActive(bool isActive);
    void IsCharacterTalking(bool isTalking);
    /// The dialogue scene's fades are slides; the model itself does not fade.
    void Transparent(float value) { transparency = value; }
    bool IsTalking() const { return isTalking; }
    Transform* GetSquadCameraFocus() const;
    Transform* GetDialogueCameraFocus() const;
    Vector3 GetDialogueOffset() const;
    /// A model without a controller of its own gets one over its animator when it is first set up.
    ShowcaseCharacterAnimationController& AnimationController() const { return *animationController; }
    /// The switch of the weapon's special look, on the models that have one.
    const Ref<SpecialWeaponModelController>& GetSpecialWeaponModelController() const {
        return specialWeaponModelController;
    }
    bool IsContainSpecialWeapon() const { return specialWeaponModelController != nullptr; }

protected:
    void OnRented() override;
    void OnLateUpdate() override;

private:
    bool CanStartEyeBlinking(std::optional<std::string_view> stateName) const;
    void ValidateAndStartEyeBlinking();
    void OnStartPlayingAnimationState(const std::string& stateName);
    void StartEyeBlinking();
    void StopEyeBlinking();
    Routine BlinkRoutine();
    Routine StartCheckRoutine();
    void SetMaterialTarget(float value);

    Ref<ShowcaseCharacterAnimationController> animationController;
    /// The flat art of a cast member drawn on a page, which is shaded while another speaks.
    Ref<engine::Image> model;
    Ref<engine::ModelRenderer> faceSkinnedMeshRenderer;
    Ref<Transform> squadTargetPointTransform;
    Ref<Transform> dialogueTargetPointTransform;
    Ref<SpecialWeaponModelController> specialWeaponModelController;
    std::vector<Ref<SceneObject>> weaponComponents;
    std::vector<Ref<engine::Renderer>> characterModelRenderers;
    int disableBlinkingEyeAnimationState = 0;
    Map<int, ShowcaseAnimationStateEnum> stateHashToEnumLookup;
    float minBlinkInterval = 0;
    float maxBlinkInterval = 0;
    std::optional<float> blendWeightValue;
    bool isValidBlinkConfig = false;
    float transparency = 1;
    bool isTalking = false;
    Ref<CoroutineHelper> coroutineHelper;
    RoutineSlot blinkRoutine;
    RoutineSlot startCheckRoutine;
};

/// Loads each showcase model once per asset name and hands out pooled copies.
class ShowcaseCharacterPool : public Object {
public:
    void Initialize();
    /// Calls back with a rented copy; never when the model failed to load.
    Routine Rent(std::string assetName, Callback<Ref<ShowcaseCharacter>> onRentCompleted);
    Shared<AssetComponentHandle<ShowcaseCharacter>> LoadShowcaseModel(const std::string& assetName);
    void ClearLoadedAssets();
    void Dispose() { ClearLoadedAssets(); }

private:
    Ref<AssetManager> assetManager;
    Map<std::string, Shared<AssetComponentHandle<ShowcaseCharacter>>> showcaseCharacterComponentLookup;
};

} // namespace pellinor
