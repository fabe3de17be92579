#pragma once

#include "game/combat/characters/stats/game_formula.h"
#include "game/combat/skills/skill_action_result_model.h"

#include <functional>

namespace pellinor {

class CharacterStatsController;
struct SkillData;

/// The lists of a scene that runs skills without a battle. It registers in `SharedContext` under this type.
class ISkillTestCharacters {
public:
    virtual CharacterList AllyCharacters() const = 0;
    virtual CharacterList OpponentCharacters() const = 0;

protected:
    ~ISkillTestCharacters() = default;
};

/// Runs the actions of skills, attacks, passives and modifiers: finds their targets, hands each pair to the handler of
/// the action's class, and collects and replays the results. Runs may nest.
class SkillActionHelper {
public:
    using DamageResultPredicate = std::function<bool(const BaseSingleTargetDamageResultModel&)>;
    using AttackResultPredicate = std::function<bool(const AttackResultModel&)>;
    using HealResultPredicate = std::function<bool(const BaseHealActionResultModel&)>;
    using HealingInfoPredicate = std::function<bool(const HealingReceivedInfo&)>;

    /// Empty, without a log, when the game data lacks the action.
    [[nodiscard]] static Shared<SkillActionValue> TryGetSkillActionValue(const std::string& actionID, int skillLevel,
                                                                         const std::vector<int>& skillLevelExtras,
                                                                         float skillLevelExtraValue);
    /// Holds the actions that have targets; nothing when none has.
    [[nodiscard]] static std::optional<ActionTargetMap>
    TryGetSkillTargets(ISkillUser* skillUser, const SkillData* skillData, const CharacterList& baseActionTargets,
                       const CharacterList& allies, const CharacterList& opponents);
    [[nodiscard]] static std::optional<CharacterList>
    TryGetTargetsForAction(ISkillUser* skillUser, const std::string& actionId, CharacterSkillTypeEnum skillType,
                           const CharacterList& baseActionTargets, const CharacterList& inheritedTargets,
                           const CharacterList& allies, const CharacterList& opponents);

    /// Runs the actions in the order of their values. The results join `actionResults` when that is given, and the
    /// answer is a copy of the whole map.
    static ActionResultMap DoSkillAction(ISkillUser* skillUser, const std::string& skillId,
                                         ActionValueMap skillActionValues, ActionTargetMap actionTargets,
                                         const AdditionalFormulaParams& additionalFormulaParams,
                                         std::optional<int> skillLevel = {},
                                         std::optional<Vector3> indicatorPosition = {},
                                         ActionResultMap* actionResults = nullptr,
                                         CharacterList initialInheritedTargets = {}, bool isHitGuaranteed = false);
    /// Finds one action's targets and runs it; nothing, after a log, when it could not run.
    static std::optional<ActionResultList>
    DoSkillActionByActionId(ISkillUser* skillUser, const std::string& skillId, std::string actionId,
                            Shared<SkillActionValue> skillActionValue, const CharacterList& baseActionTargets,
                            const CharacterList& inheritedTargets, const CharacterList& allies,
                            const CharacterList& opponents, const AdditionalFormulaParams& additionalFormulaParams,
                            std::optional<int> skillLevel = {}, std::optional<Vector3> indicatorPosition = {},
                            ActionResultMap* actionResults = nullptr, bool isHitGuaranteed = false);

    static void DisplayActionResults(const std::string& actionId, const std::optional<ActionResultList>& actionResult);
    static void DisplaySkillActionResult(const SkillActionResultModel& result);
    static void DisplaySkillActionResult(const ActionResultList& results);

    /// Only single-target hits count. An empty predicate accepts everything.
    static float GetTotalDamage(const ActionResultList& results,
                                const DamageResultPredicate& damageResultPredicate = {},
                                const AttackResultPredicate& attackResultPredicate = {});
    static float GetTotalDamageIgnoreAllies(const ActionResultList& results);
    static float GetTotalDamageIgnoreAllies(const ActionResultMap& actionResults);
    static float GetTotalDamageFromAttackerToTarget(const ActionResultMap& actionResults, ISkillUser* attacker,
                                                    BaseCharacterController* target);
    static float GetTotalHeal(const ActionResultList& results, const HealResultPredicate& healResultPredicate = {},
                              const HealingInfoPredicate& healingReceivedInfoPredicate = {});
    static float GetTotalHeal(const ActionResultMap& actionResults);
    static float GetTotalHealFromHealerToTarget(const ActionResultMap& actionResults, ISkillUser* healer,
                                                BaseCharacterController* target);

    /// In world units. The stats may be missing, for a user that is no character.
    static float GetDistanceActionValue(const CharacterStatsController* characterStatsController,
                                        const SkillActionData& skillActionData,
                                        const SkillActionValue& skillActionValue);
    /// The value scaled by the user's stat; unchanged for a user that is no character.
    static float ScaleByUserStat(ISkillUser* skillUser, BonusStatTypeEnum actionClassStats, float actionValue);
    /// Both answer the list given, unless a test scene stands in for the battle.
    static CharacterList GetAllies(const CharacterList& allies);
    static CharacterList GetOpponents(const CharacterList& opponents);
    /// Empty outside a battle too.
    [[nodiscard]] static Ref<BaseCharacterController> TryGetPartner(ISkillUser* skillUser);
};

} // namespace pellinor
