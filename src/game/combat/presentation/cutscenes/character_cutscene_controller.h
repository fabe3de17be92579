#pragma once

#include "engine/animation/animator.h"
#include "game/combat/presentation/cutscenes/cutscene_skill_action_result_model.h"
#include "game/story/timeline_player.h"

namespace pellinor {

class BaseCharacterController;
class CutsceneCharacter;
class CutsceneCharacterPool;
class GameDataManager;

/// A plain timeline for cut-scenes, which reports its start and its end.
class CutscenePlayer : public Component {
public:
    Event<> EventCutsceneStarted;
    Event<> EventCutsceneEnded;

    void Describe(Fields& fields) override;
    virtual void Init();
    virtual void Dispose();
    virtual void Subscribe();
    virtual void Unsubscribe();
    virtual void OnCutsceneStarted() { EventCutsceneStarted(); }
    virtual void OnCutsceneEnded() { EventCutsceneEnded(); }
    virtual void StartCutscene(float speed);
    virtual void StopCutscene();
    virtual void PauseCutscene();
    virtual void ResumeCutscene();
    void SkipCutsceneToTime(float timeSec);
    void BindTrackReference(std::string_view trackName, SceneElement* referenceObject);

    const Ref<TimelinePlayer>& GetTimelinePlayer() const { return timelinePlayer; }

protected:
    Ref<TimelinePlayer> timelinePlayer;
    Shared<Timeline> cutsceneAssets;
};

/// A place in a cut-scene where a target stands, or where effects on an unseen target appear.
class CutsceneTargetSlot : public Component {
public:
    void Describe(Fields& fields) override;
    Transform* TargetTransform() const { return targetTransform ? targetTransform.Get() : GetTransform(); }

private:
    Ref<Transform> targetTransform;
    Color gizmoColor{0, 0, 1, 1};
};

/// The target slots of a cut-scene: the first targets are shown in the visible ones, the rest only located.
class CutsceneTargetTemplate : public Component {
public:
    void Describe(Fields& fields) override;
    /// Both sort by the cut-scene order of the character type; equal orders keep their order.
    void CategorizeCharacterParams(const std::vector<CharacterCutsceneSetupParam>& parameters,
                                   std::vector<CharacterCutsceneSetupParam>& visibleTargetParams,
                                   std::vector<CharacterCutsceneSetupParam>& invisibleTargetParams) const;
    void SetCutsceneVisibleTargets(std::vector<CutsceneTargetParam> parameters) const;
    Map<Guid, Ref<CutsceneTargetSlot>>
    GetCutsceneInvisibleTargetsMapper(std::vector<CharacterCutsceneSetupParam> parameters) const;

private:
    std::vector<Ref<CutsceneTargetSlot>> visibleTargetSlots;
    std::vector<Ref<CutsceneTargetSlot>> invisibleTargetSlots;
};

struct CharacterSizeScaling {
    void Describe(Fields& fields) {
        fields("CharacterSize", CharacterSize);
        fields("ScaleMultiplier", ScaleMultiplier);
    }

    CharacterSizeEnum CharacterSize;
    float ScaleMultiplier = 1;
};

/// The root of a skill cut-scene: it rents models of the caster and the targets, puts them on their marks, plays
/// the timeline at the combat speed, passes on each signal's action id and gives the models back at the end.
class CharacterCutsceneController : public CutscenePlayer {
public:
    static constexpr std::string_view CHARACTER_OBJECT_TRACK = "CharacterObject";
    static constexpr std::string_view CHARACTER_ANIMATOR_TRACK = "CharacterAnimator";
    static constexpr std::string_view LEFT_WEAPON_OBJECT_TRACK = "LeftHandWeaponObject";
    static constexpr std::string_view LEFT_WEAPON_ANIMATOR_TRACK = "LeftHandWeaponAnimator";
    static constexpr std::string_view RIGHT_WEAPON_OBJECT_TRACK = "RightHandWeaponObject";
    static constexpr std::string_view RIGHT_WEAPON_ANIMATOR_TRACK = "RightHandWeaponAnimator";
    static constexpr std::string_view FADE_OUT_SCREEN_TRACK = "FadeOutScreen";

    /// A skill action id.
    Event<std::string> EventSkillActionTrigger;

    void Describe(Fields& fields) override;
    void Initialize(CutsceneCharacterPool* cutsceneCharacterPool);
    bool IsInitialized() const { return isInitialized; }
    void Dispose() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void OnCutsceneEnded() override;

    /// Rents the models in a routine; `WaitForSetupRoutine` waits for it.
    void SetupCutscene(BaseCharacterController* ownerCharacter,
                       const Map<Guid, CharacterCutsceneSetupParam>& characterSetupParam, Vector3 initialPosition);
    Routine WaitForSetupRoutine();
    bool IsSetupRunning() const { return setupRoutine.IsRunning(); }
    void PlayCutscene(float speed) { TriggerCharacterCutscene(speed); }
    void TriggerCharacterCutscene(float speed);
    /// Returns whatever a set-up rented and forgets both target tables, also for a cut-scene that never played.
    void ReturnCutsceneCharacters();

    [[nodiscard]] Ref<CutsceneCharacter> TryGetVisibleCutsceneCharacter(Guid characterUID) const;
    [[nodiscard]] Ref<Transform> TryGetInvisibleCharacterTransform(Guid characterUID) const;
    Routine RentCutsceneCharacter(std::string cutsceneCharacterPath, Vector3 initialPosition,
                                  Callback<Ref<CutsceneCharacter>> callback);
    float GetCharacterScaling(CharacterSizeEnum size) const;
    void SetShowcaseSpecialWeapon(bool isEnableSpecialMode);
    const Ref<CutsceneCharacter>& OwnerCutsceneCharacter() const { return ownerCutsceneCharacter; }
    int VisibleCharacterCount() const { return Count(visibleCutsceneCharacterDict); }
    const Map<Guid, Ref<CutsceneCharacter>>& VisibleCutsceneCharacters() const { return visibleCutsceneCharacterDict; }
    int InvisibleCharacterCount() const { return Count(invisibleCutsceneCharacterDict); }

    void BindingFadeOutScreen(Animator* fadeOutScreenAnimator);
    void SetCutsceneCharacterForVisualBenchmark(CutsceneCharacter* cutsceneCharacter);
    void PlayCutsceneVisualBenchmark();

protected:
    void OnDestroyed() override;

private:
    void OnSignalReceived(const std::string& param) { EventSkillActionTrigger(param); }
    void StopSetupRoutines();
    void PlaceCaster(CutsceneCharacter& caster);
    void BindWeapons(CutsceneCharacter& caster);
    Routine SetupCutsceneRoutine(std::vector<CharacterCutsceneSetupParam> characterSetupParam, Vector3 initialPosition);

    Ref<Transform> characterPos;
    Ref<Transform> weaponHolder;
    Ref<CutsceneTargetTemplate> targetTemplate;
    bool shouldExcludeSelfIfTarget = false;
    Ref<StringSignalReceiver> signalReceiver;
    std::vector<CharacterSizeScaling> characterSizeScalingLookup;

    bool isInitialized = false;
    bool haveSubscribed = false;
    Ref<CutsceneCharacterPool> cutsceneCharacterPool;
    Ref<GameDataManager> gameDataManager;
    Ref<BaseCharacterController> ownerCharacterReference;
    Ref<CutsceneCharacter> ownerCutsceneCharacter;
    Map<Guid, Ref<CutsceneCharacter>> visibleCutsceneCharacterDict;
    Map<Guid, Ref<Transform>> invisibleCutsceneCharacterDict;
    /// Rented targets, and what they were rented for, until the set-up has placed them.
    std::vector<std::pair<Ref<CutsceneCharacter>, CharacterCutsceneSetupParam>> rentedTargets;
    std::vector<RoutineHandle> rentRoutines;
    RoutineSlot setupRoutine;
};

} // namespace pellinor
