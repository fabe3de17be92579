/*
 * Two presenters of combat numbers are declared here, and they share one pattern: a routine loads
 * a panel, hands it to a callback, and the object keeps the panel next to the Guid of its page
 * load. The first takes single damage, healing and status results through its Populate methods.
 * The second takes a batch of skill results and holds its previous, current and displayed totals
 * as separate numbers. Loading is asynchronous, so the panel accessors can hand out an empty
 * reference before it has finished.
 */
#pragma once

#include "game/backend/enums/action_class_enum.h"
#include "game/combat/characters/stats/intake_info.h"
#include "game/combat/presentation/widgets/ui_combat_action_value.h"
#include "game/foundation/logging.h"
#include "game/services/assets/asset_manager.h"

namespace pellinor {

class UIPageLoader;
struct StatusEffectReceiveInfo;

/// Routes each result of the battle to the right floating text: damage, skill damage, damage over time, healing, misses
/// and immunities, over the fighter they happened to.
class CombatActionValueVisualizer : public Object {
public:
    static constexpr std::string_view UI_COMBAT_ACTION_VALUE_TEXT_PATH = "CombatActionValueIndicator";

    /// Damage of these classes shows no number.
    inline static const Set<ActionClassEnum> IGNORE_DAMAGE_VALUE_ACTIONS{ActionClassEnum::NonLethalDamageOverTime};
    static bool IsSkillAction(ActionClassEnum actionClass);

    void Init();
    Routine LoadUICombatActionDisplay(Callback<Ref<UICombatActionValueDisplayPanel>> onLoadCompleted);
    void ShowUIComponents();
    void HideUIComponents();
    void UpdateLogic(float gameDeltaTime);
    void Clear();
    void PopulateDamageValue(const DamageTakenInfo& damageTakenInfo);
    void PopulateHealingValue(const HealingReceivedInfo& healingReceiveInfo);
    void PopulateStatusEffectValue(const StatusEffectReceiveInfo& statusEffectReceiveInfo);
    void PopulateFinalStatEffectValue(const FinalStatEffectinfo& finalStatEffectInfo);
    // Subscribing sets a flag and registers no listener, so calling it twice is the same as
    // calling it once.
    void Subscribe() { hasSubscribed = true; }
    void Unsubscribe() { hasSubscribed = false; }
    void Dispose();

    // This returns the member itself by reference, so a caller that keeps the reference sees the
    // panel change later; copy the Ref to hold on to one panel.
    const Ref<UICombatActionValueDisplayPanel>& Panel() const { return uiCombatDamageDisplayPanel; }

private:
    Logger Log() const { return {"{0}|", ClassName()}; }

    Ref<UIPageLoader> uiPageLoader;
    Ref<AssetManager> assetManager;
    Ref<UIWorldPosCanvas> worldPosCanvas;
    Ref<UICombatActionValueDisplayPanel> uiCombatDamageDisplayPanel;
    Shared<AssetComponentHandle<UICombatActionValueText>> actionValueTextTemplateHandle;
    bool hasSubscribed = false;
    bool hasUICombatDamagePanel = false;
    bool hasActionValueTextTemplateHandle = false;
    Guid worldPosCanvasLoadedId;
};

class SkillActionResultModel;
class TimeController;
class UITotalDamageActionValuePanel;

/// The running total of the damage a skill deals during and right after its cut-scene.
class TotalDamageActionValueVisualizer : public Object {
public:
    static constexpr float SHOW_PANEL_DURATION = 0.5f;
    // At 0.3 against 0.5, a number run that starts together with the panel's period ends 0.2
    // before it.
    static constexpr float RUNNING_NUMBER_DURATION = 0.3f;

    void Init();
    Routine LoadUITotalDamageValue(Callback<Ref<UITotalDamageActionValuePanel>> onLoadCompleted);
    // The vector is taken by value, so the caller's list may change afterwards, but the result
    // models in it are still shared.
    void DisplayTotalDamageValue(std::vector<Shared<SkillActionResultModel>> results,
                                 bool isDurationBeforeNumberUpdateFixed);
    void ResetTotalDamageValue();
    void ShowTotalDamageValuePanel();
    void HideTotalDamageValuePanel();
    void DisplayTotalDamageValueText(float value);
    void Dispose();

    bool IsPanelShown() const { return isPanelShown; }
    // Reports the displayed number, a field apart from totalDamageValue, so the two can differ at
    // a given moment.
    float DisplayedTotalDamageValue() const { return displayedTotalDamageValue; }
    const Ref<UITotalDamageActionValuePanel>& Panel() const { return uiTotalDamageActionValuePanel; }

private:
    Logger Log() const { return {"{0}|", ClassName()}; }
    void OnGameCombatSpeedChanged(float speed);
    Routine UpdateTotalDamageValueRoutine(float batchDamage, bool isDurationBeforeNumberUpdateFixed);

    bool isPanelShown = false;
    Ref<TimeController> timeController;
    Ref<UIPageLoader> uiPageLoader;
    Ref<UITotalDamageActionValuePanel> uiTotalDamageActionValuePanel;
    RoutineSlot updateTotalDamageValueRoutine;
    Guid worldPosCanvasLoadedId;
    float previousTotalDamageValue = 0;
    float totalDamageValue = 0;
    float displayedTotalDamageValue = 0;
};

} // namespace pellinor
