#pragma once

#include "game/combat/characters/skill_user.h"

namespace pellinor {

class BaseSkillHandler;

/// One side's machina points, which grow with its flash and cross skills.
class MachinaPointHandler : public Object {
public:
    /// With the new total.
    Event<int> EventMachinaPointUpdated;

    void Init(BaseSkillHandler* flashSkillHandler, BaseSkillHandler* crossSkillHandler, GameplayFactionEnum side);
    void Dispose();

    GameplayFactionEnum Faction() const { return faction; }
    int CurrentMachinaPoint() const { return currentMachinaPoint; }
    int MaxMachinaPoint() const { return maxMachinaPoint; }
    /// Does nothing, and raises nothing, at the maximum.
    void AddMachinaPoint(int addAmount);
    bool CanDeduct(int deductAmount) const { return deductAmount >= 0 && deductAmount <= currentMachinaPoint; }
    bool TryDeductMachinaPoint(int deductAmount);

private:
    void OnFlashSkillPrestart(ISkillUser* skillUser);
    void OnCrossSkillPrestart(ISkillUser* skillUser);

    GameplayFactionEnum faction = GameplayFactionEnum::Player;
    int maxMachinaPoint = 0;
    int currentMachinaPoint = 0;
    int machinaPointFromFlashSkill = 0;
    int machinaPointFromCrossSkill = 0;
    Subscriptions subscriptions;
};

} // namespace pellinor
