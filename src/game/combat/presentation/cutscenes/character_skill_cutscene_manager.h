#pragma once

#include "game/combat/presentation/cutscenes/cutscene_skill_action_result_model.h"
#include "game/combat/skills/skill_cutscene_manager.h"

#include <functional>

namespace pellinor {

class CharacterCutsceneController;
class CutsceneCharacterPool;
class CutsceneLoader;
class CutsceneSoundHandler;
class CutsceneSoundManager;
class GameDataManager;
class GameplayController;
class ShaderCollectionConfigs;
class TimeController;
class TimelinePlayer;

/// The battle's hub for skill cut-scenes. Skills record here what their actions did before anything is shown; the
/// battle states then prepare the skill's cut-scene, play it at the combat speed, and turn each of its signals into
/// the results to show at that moment. What the cut-scene did not show stays here for the states after it.
///
///     manager->InitSkillActionResult(CharacterSkillTypeEnum::Flash);   // the skill, before its actions
///     manager->TrySetSkillActionResult(...);                           // and after them
///     manager->SetupSkillCutscene(CharacterSkillTypeEnum::Flash);      // the states
///     co_await manager->WaitForSetupRoutine(CharacterSkillTypeEnum::Flash);
///     manager->PlayCutscene(CharacterSkillTypeEnum::Flash);
class CharacterSkillCutsceneManager : public Component, public ISkillCutsceneManager {
public:
    using SkillActionResultLookupMap = Map<CharacterSkillTypeEnum, Shared<CutsceneSkillActionResultModel>>;

    /// The results of one timeline signal, each pointed at where the cut-scene shows its target.
    Event<ActionResultList> EventSkillActionTrigger;

    CharacterSkillCutsceneManager();
    ~CharacterSkillCutsceneManager() override;
    void Describe(Fields& fields) override;
    void Init(TimeController* timeController);
    void Subscribe();
    void Unsubscribe();
    void Dispose();
    void OnCombatSpeedChanged(float newSpeed) { currentCombatSpeedLevel = newSpeed; }

    void InitSkillActionResult(CharacterSkillTypeEnum type) override;
    bool TrySetSkillActionResult(CharacterSkillTypeEnum type, BaseCharacterController* characterController,
                                 Shared<CutsceneSkillData> cutsceneSkillData, const CharacterList& mainSkillTargets,
                                 const ActionResultMap& actionResults, CutscenePlayModeEnum cutscenePlayMode) override;
    void UpdateCurrentExtraActionResults(const std::string& sourceActionId, const ActionResultList& extraActionResults);

    bool ShouldPlayCutscene(CharacterSkillTypeEnum skillType) const override;
    bool ShouldPlayCutscene(ISkillUser* skillUser) const override;
    /// A type recorded whose actions found no one is not counted.
    bool HasSkillActionResult(CharacterSkillTypeEnum skillType) const;
    /// The first recorded type that passes; the first of all without a predicate. Empty when none.
    CharacterSkillTypeEnum
    GetFirstSkillTypeWithAvailableResult(const std::function<bool(CharacterSkillTypeEnum)>& predicate = {}) const;
    [[nodiscard]] Shared<CutsceneSkillActionResultModel>
    GetCutsceneSkillActionResultModel(CharacterSkillTypeEnum skillType) const;
    Map<Guid, ActionResultList> GetAllSkillActionResultsByOwner(bool isIncludeExtraResults) const;
    const SkillActionResultLookupMap& SkillActionResultLookup() const { return skillActionResultLookup; }

    void SetupSkillCutscene(CharacterSkillTypeEnum type);
    Routine WaitForSetupRoutine(CharacterSkillTypeEnum skillType);
    void LoadCrossSkillCutscene();
    Ref<TimelinePlayer> PlayCutscene(CharacterSkillTypeEnum skillType);
    void PauseCurrentCutscene();
    void ResumeCurrentCutscene();
    void ClearSkillCutscene();
    void SubscribeCutsceneController(CharacterCutsceneController* controller);
    void UnsubscribeCutsceneController(CharacterCutsceneController* controller);
    void TriggerCutsceneEndedForTestSkillEvent() { OnCutsceneEnded(); }

    const Owned<CutsceneLoader>& GetCutsceneLoader() const { return cutsceneLoader; }
    const Owned<CutsceneSoundManager>& GetCutsceneSoundManager() const { return cutsceneSoundManager; }
    Vector3 InitialCutsceneCharacterPosition() const { return initialCutsceneCharacterPosition; }
    const Ref<CharacterCutsceneController>& CurrentCutsceneCharacterController() const {
        return currentCutsceneCharacterController;
    }
    float CurrentCombatSpeedLevel() const { return currentCombatSpeedLevel; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    bool TryGetShouldPlayCutsceneStatus(CharacterSkillTypeEnum type, BaseCharacterController* characterController,
                                        CutscenePlayModeEnum cutsceneMode, bool& shouldPlayCutscene) const;
    Map<Guid, CharacterCutsceneSetupParam> CreateTargetsParams(const CutsceneSkillActionResultModel& result) const;
    void OnCutsceneStarted();
    void OnCutsceneEnded();
    void OnSkillActionTrigger(const std::string& skillActionID);

    Ref<CutsceneSoundHandler> cutsceneSoundHandler;
    Ref<Transform> cutsceneLocation;
    Vector3 initialCutsceneCharacterPosition{0, -100, 0};
    Ref<ShaderCollectionConfigs> shaderCollectionConfigs;

    Owned<CutsceneLoader> cutsceneLoader;
    Owned<CutsceneSoundManager> cutsceneSoundManager;
    Owned<CutsceneCharacterPool> cutsceneCharacterPool;

    SkillActionResultLookupMap skillActionResultLookup;
    Shared<CutsceneSkillActionResultModel> currentSkillActionResult;
    Map<CharacterSkillTypeEnum, Ref<CharacterCutsceneController>> cutsceneCharacterLookup;
    Ref<CharacterCutsceneController> currentCutsceneCharacterController;
    float currentCombatSpeedLevel = 1.0f;
    bool hasSubscribe = false;
    Ref<TimeController> timeController;
    Ref<GameDataManager> gameDataManager;
    Ref<GameplayController> gameplayController;
};

} // namespace pellinor
