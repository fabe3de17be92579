/*
 * Keeps the set of Chris's areas that are currently up, for other code to read, and the container
 * that makes the controller. Areas enter and leave through the add and remove methods, and adding
 * the same one twice leaves a single entry.
 */
#pragma once

#include "game/combat/skills/passives/base_passive_skill_controller.h"

namespace pellinor {

class ChrisFlashSummonObjectController;

/// Chris's passive gives his areas their actions, and knows which of them are up.
class ChrisPassiveSkillController : public BasePassiveSkillController {
public:
    using Area = Ref<ChrisFlashSummonObjectController>;

    void Dispose() override {
        // Emptied before the base class tears down, so a disposed passive lists no areas.
        activeSummonSkillHandlers.clear();
        BasePassiveSkillController::Dispose();
    }
    bool TriggerSkill() override { return false; }

    const Set<Area>& ActiveSummonSkillHandlers() const { return activeSummonSkillHandlers; }
    void AddActiveSummonSkillHandler(const Area& area) { activeSummonSkillHandlers.insert(area); }
    void RemoveActiveSummonSkillHandler(const Area& area) { activeSummonSkillHandlers.erase(area); }

private:
    Set<Area> activeSummonSkillHandlers;
};

class ChrisPassiveSkillContainer : public PassiveSkillContainerOf<ChrisPassiveSkillController> {};

} // namespace pellinor
