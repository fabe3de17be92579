/*
 * Declares the battle tool as one owner with eight parts, each a BaseGameplayDebugTool with its
 * own group of operations. The owner keeps the parts for its whole life and hands them out by
 * reference, while a part holds a link back to the owner that the base Init sets. The base Init
 * and Dispose frame a part's event handling: the first ends in Subscribe, the second calls
 * Unsubscribe, and a part overrides those two hooks to do its own work. Event members on the owner
 * and on some of the parts give listeners a place to attach.
 */
#pragma once

#include "game/debug/base_debug_tools.h"

namespace pellinor {

class BaseCharacterController;
class BaseStatusEffectDebugParam;
class CoroutineHelper;
class GameplayController;
class GameplaySettingManager;
class GameplayDebugTools;
class StageManager;
class TestSkillEventManager;
class TimeController;
struct MachinaSkillStatusModel;
struct StatusEffectGroupEnum;
// A scoped enum declared without its values is already a complete type with int beneath it, so the
// pairs, events and by-value parameters below compile without the full definition. The definitions
// must keep int as their underlying type to match. The structs above are incomplete here and can
// appear only behind references and templates that do not need their size.
enum class GameSpeedEnum;
enum class CombatSpeedLevel;
enum class CutscenePlayModeEnum;

/// The battle sub-panels, one for each part of the battle tool.
enum class GameplayDebugToolsTypeEnum {
    CharacterStats,
    StatusEffect,
    Machina,
    Healing,
    // Sighting range has two values, one for players and one for enemies, while the tool holds a
    // single SightingRangeDebugTools. The nine values therefore do not map one to one onto the
    // eight parts.
    PlayerSightingRange,
    EnemySightingRange,
    Cutscene,
    GameplayTime,
    StageRecommendation,
};

/// A part of the battle tool.
class BaseGameplayDebugTool : public Object {
public:
    // Empty until the base Init has run, since that is the one place that sets the link.
    const Ref<GameplayDebugTools>& GetGameplayDebugTools() const { return gameplayDebugTools; }
    // An override that replaces this without calling it sets no owner and does not reach
    // Subscribe.
    virtual void Init(GameplayDebugTools& owner);
    virtual void Dispose() { Unsubscribe(); }
    // Hooks with empty defaults, so a part without events need not override them. Whatever an
    // override of Subscribe adds, its Unsubscribe has to take away, because Dispose relies on that
    // alone.
    virtual void Subscribe() {}
    virtual void Unsubscribe() {}

private:
    Ref<GameplayDebugTools> gameplayDebugTools;
};

class CharacterStatsDebugTools : public BaseGameplayDebugTool {};

class StatusEffectDebugTools : public BaseGameplayDebugTool {
public:
    static constexpr char NEW_STATUS_EFFECT_PRESET_ID[] = "new-debug-effect";

    void Init(GameplayDebugTools&) override {}
    void AddStatusEffect(int, int, BaseStatusEffectDebugParam&) {}
    void ClearAllStatusEffect(int) {}
    [[nodiscard]] std::optional<std::vector<Shared<BaseStatusEffectDebugParam>>>
    TryGetOrCreatePresetByEffectGroup(const StatusEffectGroupEnum& group);
};

class MachinaDebugTool : public BaseGameplayDebugTool {
public:
    Event<int> EventMachinaPointUpdated;
    Event<bool> EventAutoUseMachinaSkillStatusUpdated;
    Event<int, bool> EventAutoUseMachinaSkillStatusAtIndexUpdated;

    void Subscribe() override {}
    void Unsubscribe() override {}
    void OnMachinaPointUpdated(int) {}
    void OnAutoUseMachinaSkillStatusUpdated(bool) {}
    void OnAutoUseMachinaSkillStatusAtIndexUpdated(int, bool) {}
    int GetCurrentMachinaPoint() const { return 0; }
    void AddMachinaPoint(int) {}
    void DeductMachinaPoint(int) {}
    void EnableAutoUseMachinaSkill() {}
    void DisableAutoUseMachinaSkill() {}
    void ToggleAutoUseMachinaSkillAtIndex(int) {}
    void SwapMachinaSkillPriority(int, int) {}
};

class HealingDebugTool : public BaseGameplayDebugTool {
public:
    void HealTarget(int, float) {}
    void DeductTargetHP(int, float) {}
    void ShieldTarget(int, float, float) {}
    void DamageTarget(int, float) {}
};

class SightingRangeDebugTools : public BaseGameplayDebugTool {
public:
    void ShowSightingRange(int, bool) {}
    void HideSightingRange(int, bool) {}
};

class CutsceneDebugTools : public BaseGameplayDebugTool {
public:
    Event<CutscenePlayModeEnum> EventCutscenePlayModeUpdated;

    void Init(GameplayDebugTools&) override {}
    void Dispose() override {}
    CutscenePlayModeEnum GetCurrentCutscenePlayMode() const;
    void SetCurrentCutscenePlayMode(CutscenePlayModeEnum mode);

private:
    Ref<GameplaySettingManager> gameplaySettingManager;
};

class GameplayTimeDebugTools : public BaseGameplayDebugTool {
public:
    Event<float> EventGameSpeedUpdated;
    Event<float> EventGameCombatSpeedChanged;

    void SetGameSpeed(GameSpeedEnum) {}
    void SetCombatSpeedLevel(CombatSpeedLevel) {}
    std::pair<GameSpeedEnum, float> GetCurrentGameSpeed() const;
    std::pair<CombatSpeedLevel, float> GetCurrentCombatSpeed() const;
};

class StageRecommendationDebugTools : public BaseGameplayDebugTool {};

/// The battle tool and its eight parts.
class GameplayDebugTools : public BaseDebugTools {
public:
    // The list arrives by const reference. A handler that needs it after the call should copy it
    // rather than hold the reference.
    Event<const std::vector<Ref<BaseCharacterController>>&> EventSetupPlayableCharacters;
    Event<const std::vector<Ref<BaseCharacterController>>&> EventSetupEnemyCharacters;
    Event<int> EventMachinaPointUpdated;
    Event<bool> EventAutoUseMachinaSkillStatusUpdated;
    Event<int, bool> EventAutoUseMachinaSkillStatusAtIndexUpdated;
    Event<const std::vector<MachinaSkillStatusModel>&> EventOrderedMachinaSkillsStatusUpdated;
    Event<float> EventGameSpeedUpdated;
    Event<float> EventGameCombatSpeedChanged;

    GameplayDebugTools();
    DebugToolsType Type() const override { return DebugToolsType::Gameplay; }
    void Init() override {}
    void Dispose() override {}

    [[nodiscard]] Ref<BaseCharacterController> TryGetCharacter(int instanceID) const;
    [[nodiscard]] Ref<BaseCharacterController> TryGetPlayableCharacter(int instanceID) const;
    [[nodiscard]] Ref<BaseCharacterController> TryGetEnemyCharacter(int instanceID) const;
    int GetCurrentMachinaPoint() const;
    void AddMachinaPoint(int) {}
    void DeductMachinaPoint(int) {}
    void EnableAutoUseMachinaSkill() {}
    void DisableAutoUseMachinaSkill() {}
    void ToggleAutoUseMachinaSkillAtIndex(int) {}
    void SwapMachinaSkillPriority(int, int) {}
    void SetGameSpeed(GameSpeedEnum) {}
    void SetCombatSpeedLevel(CombatSpeedLevel) {}
    std::pair<GameSpeedEnum, float> GetCurrentGameSpeed() const;
    std::pair<CombatSpeedLevel, float> GetCurrentCombatSpeed() const;
    bool IsTestScene() const { return isTestScene; }

    // These accessors dereference without a null test, which holds because the constructor fills
    // each part. The references are good for as long as this tool lives.
    CharacterStatsDebugTools& CharacterStats() { return *characterStats; }
    StatusEffectDebugTools& StatusEffect() { return *statusEffect; }
    MachinaDebugTool& Machina() { return *machina; }
    HealingDebugTool& Healing() { return *healing; }
    SightingRangeDebugTools& SightingRange() { return *sightingRange; }
    CutsceneDebugTools& Cutscene() { return *cutscene; }
    GameplayTimeDebugTools& GameplayTime() { return *gameplayTime; }
    StageRecommendationDebugTools& StageRecommendation() { return *stageRecommendation; }

private:
    // Members are built in declaration order whatever the initialiser list says, and destroyed in
    // reverse. A new part belongs at the same place here and in the constructor's list.
    Owned<CharacterStatsDebugTools> characterStats;
    Owned<StatusEffectDebugTools> statusEffect;
    Owned<MachinaDebugTool> machina;
    Owned<HealingDebugTool> healing;
    Owned<SightingRangeDebugTools> sightingRange;
    Owned<CutsceneDebugTools> cutscene;
    Owned<GameplayTimeDebugTools> gameplayTime;
    Owned<StageRecommendationDebugTools> stageRecommendation;
    Ref<GameController> gameController;
    Ref<GameplayController> gameplayController;
    Ref<TestSkillEventManager> testSkillEventManager;
    Ref<StageManager> stageManager;
    Ref<TimeController> gameTimeController;
    Ref<CoroutineHelper> coroutineHelper;
    Map<int, Ref<BaseCharacterController>> playableCharacters, enemyCharacters;
    bool isTestScene = false;
};

} // namespace pellinor
