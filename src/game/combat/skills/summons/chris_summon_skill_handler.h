#pragma once

#include "game/combat/skills/skill_types.h"

#include <initializer_list>

namespace pellinor {

/// The rules of one kind of summoned object, shared by all of that kind in a battle.
class BaseSummonSkillHandler : public Object {
public:
    virtual std::string_view SkillHandlerId() const = 0;
    virtual void Init() = 0;
    virtual void Dispose() = 0;
    virtual void UpdateLogic(float deltaTime) {}
    virtual void EnableCombatLogic() { isCombatLogicEnabled = true; }
    virtual void DisableCombatLogic() { isCombatLogicEnabled = false; }
    bool IsCombatLogicEnabled() const { return isCombatLogicEnabled; }

private:
    bool isCombatLogicEnabled = false;
};

/// Chris's fumes: they lower the accuracy of whoever stands in them, and heal and strengthen allies every few seconds.
class ChrisSummonSkillHandler : public BaseSummonSkillHandler {
public:
    static constexpr std::string_view SKILL_HANDLER_ID = "chris-summon";

    std::string_view SkillHandlerId() const override { return SKILL_HANDLER_ID; }
    void Init() override { isDisposed = false; }
    void Dispose() override;
    bool IsDisposed() const { return isDisposed; }
    void UpdateLogic(float gameDeltaTime) override;

    /// The actions of the summoner's passive, when it has any, replace those given.
    void SetupSummonActions(ISkillUser* summoner, const std::string& skillHandlerId,
                            std::vector<std::string> summonActionIds);
    /// Counts one more area round the character.
    void AddCharacterReference(BaseCharacterController* character);
    void RemoveCharacterReference(BaseCharacterController* character, bool isClearStatus);

private:
    /// In the order of the data's action ids.
    enum class ActionType { AccuracyDown, Heal, AttackUp, CritDamageUp };
    using ActionTypes = std::initializer_list<ActionType>;
    static std::string_view ActionTypeName(ActionType type);

    struct ActionContainer {
        std::string ActionId;
        std::string StatusEffectId;
    };
    struct InAreaContainer {
        bool IsAlly = false;
        float TotalDuration = 0;
        /// Since the last heal and buff.
        float IntervalDuration = 0;
        int ReferenceCount = 0;
    };

    void SetupActionContainer(ActionType actionType, const std::string& actionId, int skillLevel);
    void UpdateCharacter(const Ref<BaseCharacterController>& character, float gameDeltaTime);
    void ApplyActions(BaseCharacterController* character, ActionTypes actionTypes, bool isHitGuaranteed);
    bool HasStatusEffect(BaseCharacterController* character, ActionType actionType) const;
    void RemoveStatusEffects(BaseCharacterController* character, ActionTypes actionTypes) const;
    void RemoveAllStatusEffects(BaseCharacterController* character) const;
    void SetStatusEffectDuration(BaseCharacterController* character, ActionTypes actionTypes, float duration) const;

    ActionValueMap skillActionValues;
    Map<ActionType, ActionContainer> actionContainers;
    Map<Ref<BaseCharacterController>, InAreaContainer> inAreaContainers;
    Ref<ISkillUser> skillUser;
    std::string summonId;
    bool isPassiveExSkill = false;
    bool isDisposed = false;
};

} // namespace pellinor
