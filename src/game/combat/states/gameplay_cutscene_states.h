#pragma once

#include "game/combat/skills/handlers/base_skill_handler.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/services/sound/sound_config_keys.h"

namespace pellinor {

class BaseGameEventServiceModule;
class BaseSkillHandler;
class CharacterSkillCutsceneManager;
class CutsceneTransitionVisualizer;
class MixerSoundManager;
class TimeController;
class TimelinePlayer;

/// Triggers the pending cut-scene skills, shows their cut-ins with the targets lit, and decides whether the cut-scene
/// itself plays or is skipped. The battle stands still from here until combat resumes.
class GameplayPreCutsceneState : public BaseGameplayState<GameplayPreCutsceneStateEvents> {
public:
    static constexpr float SKILL_USER_CHARACTER_INDICATOR_SHOW_VALUE = 1.0f;
    static constexpr float SKILL_USER_CHARACTER_INDICATOR_HIDE_VALUE = 0.0f;
    static constexpr float SKILL_CUTIN_SHOW_DURATION = 0.25f;

    explicit GameplayPreCutsceneState(const GameplayStateParam& param);
    ~GameplayPreCutsceneState() override;
    void Initialize() override;
    void Dispose() override;
    Set<std::string> UseSFXs() const override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    using TriggeredSkill = std::pair<Shared<PendingSkillModel>, CutscenePlayModeEnum>;

    Routine TriggerPendingSkillRoutine();
    Routine PlaySkillCutinRoutine(Shared<PendingSkillModel> pendingSkill, bool isPlayCutscene);
    Routine PlayCharacterSkillCutinRoutine(Ref<BaseCharacterController> skillUser, CharacterSkillTypeEnum skillType,
                                           bool isSkip);
    void GoToCombat();
    void OnMachinaPointUpdated(int points);

    Ref<TimeController> timeController;
    Ref<CharacterSkillCutsceneManager> cutsceneManager;
    Ref<CutsceneTransitionVisualizer> cutsceneTransitionVisualizer;
    RoutineSlot triggerPendingSkillRoutine;
    Ref<BaseCharacterController> skipCutsceneGameplayCharacterController;
    std::optional<GameplayStateType> nextStateTypeIndex;
    Subscriptions subscriptions;
};

/// Plays the skill's cut-scene timeline over a stage whose characters are hidden, shows each action's numbers on the
/// cut-scene's characters as the timeline reaches it, and follows a flash cut-scene with its cross skill's.
class GameplayCutsceneState : public BaseGameplayState<GameplayCutsceneStateEvents> {
public:
    static constexpr std::string_view EVENT_MODULE_ID = "gameplay/module";
    static constexpr float CUT_OUT_DURATION = 0.5f;

    explicit GameplayCutsceneState(const GameplayStateParam& param);
    ~GameplayCutsceneState() override;
    void Initialize() override;
    void Dispose() override;
    void UpdateLogic(float deltaTime) override;
    StateContextEnum GetStateContextEnum() const override { return StateContextEnum::Cutscene; }
    Set<std::string> UseSFXs() const override {
        return {SoundConfigKeys::SFX::Combat::CROSS_SKILL_CUT_IN_SFX_SOUND_ID};
    }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnCutsceneFinished();
    void OnSkillActionTrigger(const ActionResultList& results);
    void DisplayCombatActionValue(const Shared<SkillActionResultModel>& result);
    void OnPauseCurrentCutscene(const std::any&);
    void OnResumeCurrentCutscene(const std::any&);
    Routine SetupCrossSkillCutsceneRoutine();
    Routine StartCrossSkillCutinRoutine();
    Routine PlayCrossSkillCutsceneRoutine();
    void UnloadCrossSkillCutscene();

    Ref<TimeController> timeController;
    Ref<TimelinePlayer> timelinePlayer;
    Ref<MixerSoundManager> soundManager;
    Ref<CharacterSkillCutsceneManager> cutsceneManager;
    Ref<CutsceneTransitionVisualizer> cutsceneTransitionVisualizer;
    bool isCutsceneTransitionStarted = false;
    bool hasCrossSkillResultToPlay = false;
    bool isCrossSkillCutsceneLoadCalled = false;
    float timelineDuration = 0;
    RoutineSlot startCrossSkillCutinRoutine;
    RoutineSlot setupCrossSkillCutsceneRoutine;
    RoutineSlot playCrossSkillCutsceneRoutine;
    Ref<BaseGameEventServiceModule> gameplayEventServiceModule;
    Subscriptions subscriptions;
};

/// Shows what the skill did on the battlefield: the lit targets, the total damage, the effects and sounds on each
/// target and the numbers held back meanwhile; then hands back to combat.
class GameplayPostCutsceneState : public BaseGameplayState<GameplayPostCutsceneStateEvents> {
public:
    static constexpr float FULL_CUTSCENE_CUTIN_DURATION = 0.5f;
    static constexpr float FULL_CUTSCENE_CUTOUT_DURATION = 1.2f;

    explicit GameplayPostCutsceneState(const GameplayStateParam& param);
    ~GameplayPostCutsceneState() override;
    void Initialize() override;
    void UpdateLogic(float deltaTime) override;
    Set<std::string> UseSFXs() const override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Routine ShowFullCutsceneSkillActionResultRoutine();
    Routine ShowSkipCutsceneSkillActionResultRoutine();
    /// Whether a damage effect was shown.
    bool PlayTargetVfxs();
    void HighlightTargets(const CharacterList& targets);
    CharacterList DistinctTargets(const ActionResultList& results) const;
    void BackToCombat();
    Routine WaitCombatTime(float seconds);

    Ref<TimeController> timeController;
    Ref<CharacterSkillCutsceneManager> characterSkillCutsceneManager;
    Ref<CutsceneTransitionVisualizer> cutsceneTransitionVisualizer;
    RoutineSlot showSkillActionResultRoutine;
    bool isSkipCutinCutout = false;
};

} // namespace pellinor
