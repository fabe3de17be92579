#pragma once

#include "game/combat/characters/skill_user.h"

namespace pellinor {

class GameplayController;
struct SkillActionValue;

/// A registered twist on the battle.
struct GameplayModifier {
    std::string GameplayModifierId;
    int EnemyLevelIncremental = 0;
    float ScoreMultiplier = 0;
    std::vector<std::string> ActionIds;
    /// In battle time; at deployment when absent.
    std::optional<float> ActivationTime;
    Map<std::string, Shared<SkillActionValue>> SkillActionValueLookup;
};

/// Applies the selected stage's modifiers: it raises the enemies' level, and runs their actions as a skill user.
class GameplayModifierManager : public Object, public ISkillUser {
public:
    static constexpr int SKILL_ACTION_LEVEL = 1;
    static constexpr float SKILL_ACTION_EXTRA_VALUE = 0;

    void Init();
    /// The modifiers stay; actions that still wait for their time are dropped.
    void Restart();
    void Dispose();

    void RegisterGameplayModifiers(const std::vector<std::string>& gameplayModifierIds);
    void UnregisterAllGameplayModifiers();
    /// Acts on these characters alone.
    void DoAllGameplayModifierActions(const CharacterList& characters);
    int TotalEnemyLevelIncremental() const { return totalEnemyLevelIncremental; }

    bool IsCharacter() const override { return false; }
    std::string GetName() const override { return ClassName(); }
    Vector3 GetWorldPosition() const override { return VECTOR_ZERO; }
    std::string GetGameDataID() const override { return ClassName(); }
    Guid GetUId() const override { return uid; }
    Shared<CharacterStatsModel> GetStatsModel() const override { return nullptr; }
    ElementTypeEnum GetElement(int = 0) const override { return ElementTypeEnum::FromIndex(0); }
    CharacterList GetAllies() const override;
    CharacterList GetOpponents() const override;
    Ref<BaseCharacterController> GetCharacterController() const override { return nullptr; }
    Vector3 GetNormalizedStartSideVector() const override { return VECTOR_ZERO; }
    Vector3 GetNormalizedTowardSideVector() const override { return VECTOR_ZERO; }
    Ref<BaseCharacterController> GetCurrentTarget() const override { return nullptr; }
    bool IsDead() const override { return false; }
    GameplayFactionEnum GetGameplayFaction() const override { return GameplayFactionEnum::Player; }

private:
    /// By unique id, which tells when the pool has since made someone else of a character.
    using Roster = Map<Guid, Ref<BaseCharacterController>>;

    Routine DoGameplayModifierActionRoutine(Shared<GameplayModifier> modifier, Roster allies, Roster opponents);

    int totalEnemyLevelIncremental = 0;
    Guid uid;
    Ref<GameplayController> gameplayController;
    Map<std::string, Shared<GameplayModifier>> gameplayModifiers;
    std::vector<RoutineSlot> doGameplayModifierActionsRoutines;
};

} // namespace pellinor
