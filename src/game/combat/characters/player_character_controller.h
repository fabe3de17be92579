#pragma once

#include "game/combat/characters/base_character_controller_with_passive.h"

namespace pellinor {

class ISkillCutsceneManager;
class CrossSkillController;
class FlashSkillController;
class MachinaSkillController;

/// A playable character in battle, on either side: it has anima energy and the flash, cross and machina skills.
class PlayerCharacterController : public BaseCharacterControllerWithPassive {
public:
    static constexpr float MIN_ENERGY = 0;
    static constexpr int SUMMON_CHARACTER_COMBAT_SKILL_LEVEL = 1;

    /// The character's id, its energy and the flash skill's cost.
    Event<std::string, float, float> EventEnergyUpdated;

    void Init(Shared<BaseCharacterData> data, GameplayFactionEnum faction, bool isSummon = false) override;
    void InitSummon(Guid summonGuid, const std::string& summonId, std::optional<float> duration,
                    Shared<SummonObjectData> objectData, ISkillUser* skillUser) override;
    void InitFlashSkill(const CharacterStatInfo& characterStatInfo, int skillLevel);
    void InitCrossSkill(const CharacterStatInfo& characterStatInfo, int skillLevel);
    void InitMachinaSkill(const CharacterStatInfo& characterStatInfo, int skillLevel);
    void InitCombatSkill(const CharacterStatInfo& characterStatInfo, int skillLevel);
    void InitPassiveSkill(const CharacterStatInfo& characterStatInfo, int skillLevel);
    using BaseCharacterControllerWithPassive::InitPassiveSkill;
    void Deploy() override;
    void UpdateLogic(float deltaTime) override;
    void Dispose() override;

    float Energy() const { return energy; }
    /// Not clamped.
    void SetEnergy(float value);
    void DeductEnergy(float value);
    /// Also readies the flash skill.
    void RefillEnergy();
    float GetInitialEnergy() const;

    void MoveToNextZone();
    void SetCutsceneManager(ISkillCutsceneManager* cutsceneManager);
    const std::string& AimingFlashSkillId() const { return aimingFlashSkillId; }
    void SetAimingFlashSkillId(std::string skillId) { aimingFlashSkillId = std::move(skillId); }
    std::optional<int> FormationIndex() const { return formationIndex; }
    void SetFormationIndex(std::optional<int> index) { formationIndex = index; }

    /// Each is empty while its skill is locked, and uninitialised when its data is missing.
    const Owned<FlashSkillController>& GetFlashSkillController() const { return flashSkillController; }
    const Owned<CrossSkillController>& GetCrossSkillController() const { return crossSkillController; }
    const Owned<MachinaSkillController>& GetMachinaSkillController() const { return machinaSkillController; }

private:
    void OnOpponentInSightingRange() override;
    void OnAllOpponentLeftSightingRange() override;
    void OnCurrentEnemyWaveEnded() override;
    Shared<PassiveSkillData> TryGetPassiveSkillData(const std::string& characterId,
                                                    std::optional<int> characterQuality) const override;

    /// A missing skill is logged under `loggedId`, or under its own id when that is empty.
    void CreateCombatSkills(const std::vector<std::string>& skillIds, int skillLevel, const std::string& loggedId);
    void InitSummonCombatSkill(const std::vector<std::string>& combatSkillIds);
    static bool IsSummonPassiveSkillAvailable(ISkillUser* skillUser);
    template <class... Args>
    void AnnounceWhenFinished(Event<Args...>& finished, CharacterSkillTypeEnum skillType);
    /// Readies the flash skill once the bar is full.
    void ReadyFlashSkillWhenFull();
    static std::pair<std::vector<int>, float> SkillLevelExtras();
    void UpdateEnergy(float deltaTime);
    void RaiseEnergyUpdated();
    void SetIsInCombat(bool isInCombat);

    Owned<FlashSkillController> flashSkillController;
    Owned<CrossSkillController> crossSkillController;
    Owned<MachinaSkillController> machinaSkillController;
    Subscriptions skillSubscriptions;
    float energy = 0;
    std::string aimingFlashSkillId;
    std::optional<int> formationIndex;
};

} // namespace pellinor
