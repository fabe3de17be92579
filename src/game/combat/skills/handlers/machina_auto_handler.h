#pragma once

#include "game/combat/skills/handlers/machina_skill_handler.h"

namespace pellinor {

class GameplaySettingManager;

/// Uses one side's machina skills automatically, in an order that the player can change. Points are saved up for
/// the first ready skill of that order.
class MachinaAutoHandler : public Object {
public:
    static constexpr bool DEFAULT_AUTO_USE_ENABLE = true;
    static constexpr int AUTO_MACHINA_AMOUNT = 4;
    static constexpr const char* EMPTY_MACHINA_ID = "";

    Event<bool> EventAutoUseMachinaSkillStatusUpdated;
    Event<int, bool> EventAutoUseMachinaSkillStatusAtIndexUpdated;
    Event<> EventOrderedMachinaSkillsStatusUpdated;

    /// May be called again with new handlers: the player's order is kept, and the enemy's is made afresh. It starts
    /// switched off.
    void Init(GameplayController* battle, GameplaySettingManager* settings, MachinaSkillHandler* skillHandler,
              MachinaPointHandler* pointHandler, bool isSettingDirty, GameplayFactionEnum side);
    /// Both drop the handlers and the order, and nothing switches it on until the next `Init`. Only `Restart` announces
    /// that it is off.
    void Restart();
    void Dispose();

    bool IsEnable() const { return isEnable; }
    void EnableMachinaAutoBehaviour() { Switch(true); }
    void DisableMachinaAutoBehaviour() { Switch(false); }
    /// Also stores the choice in the player's settings.
    void ToggleMachinaAutoBehaviour();
    /// The enemy's side ignores the setting.
    void EnableMachinaAutoBehaviourFromSetting();
    void SetBlockIsEnableStatusChange(bool isBlocked) { isEnableStatusChangeBlocked = isBlocked; }

    /// The highest priority first.
    const std::vector<MachinaSkillStatusModel>& OrderedMachinaSkillsStatus() const {
        return orderedMachinaSkillsStatus;
    }
    void ToggleMachinaAutoBehaviourAtIndex(int index);
    void SwapMachinaSkillPriority(int firstSkillIndex, int secondSkillIndex);
    bool IsMachinaSettingDirty() const { return isMachinaSettingDirty; }
    /// Always `AUTO_MACHINA_AMOUNT` entries.
    AutoMachinaSettings CreateSquadAutoMachinaSettings() const;

    void OnSkillInputStarted() { DisableMachinaAutoBehaviour(); }
    void OnSkillInputStopped() { EnableMachinaAutoBehaviourFromSetting(); }
    void OnEnemyEncounterStarted();
    void OnEnemyEncounterCompleted();

private:
    void Switch(bool isOn);
    void StartUseAvailableMachinaSkill();
    Routine UseAvailableMachinaSkill();
    /// Notes the skill to use now, by the order of priority, and its user; answers whether there is one.
    bool TrySetupAvailableMachinaSkillId();
    void ClearAvailableMachinaSkill();
    bool IsValidIndex(int index) const { return index >= 0 && index < Count(orderedMachinaSkillsStatus); }

    Ref<MachinaSkillHandler> machinaSkillHandler;
    Ref<GameplayController> gameplayController;
    Ref<GameplaySettingManager> gameplaySettingManager;
    std::vector<MachinaSkillStatusModel> orderedMachinaSkillsStatus;
    std::string availableMachinaSkillId;
    Ref<ISkillUser> availableMachinaSkillUser;
    bool isEnable = false;
    bool isMachinaSettingDirty = false;
    bool isEnableStatusChangeBlocked = false;
    bool isEncounteringEnemy = false;
    GameplayFactionEnum faction = GameplayFactionEnum::Player;
    RoutineSlot useRoutine;
    Subscriptions subscriptions;
    bool isInitialized = false;
};

} // namespace pellinor
