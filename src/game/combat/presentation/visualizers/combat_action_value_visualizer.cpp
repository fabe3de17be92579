/*
 * Shows the numbers of a fight through panels on the world position canvas. One class turns each
 * damage, healing or status result into a text at its target; the other adds up the damage of
 * successive batches and runs a counter towards the sum. Both need Init, then their load routine,
 * before anything can appear, and both keep their own page load id, which Dispose gives back. The
 * counter remembers the value on screen, so a new batch carries on from there.
 */
#include "game/combat/presentation/visualizers/combat_action_value_visualizer.h"

#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/presentation/widgets/ui_total_damage_action_value_panel.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/text/numeric_value_helper.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {

// Decides between the skill look and the plain look of a text. The over-time classes are not in
// the set; the callers handle those separately.
bool CombatActionValueVisualizer::IsSkillAction(ActionClassEnum actionClass) {
    static const Set<ActionClassEnum> SKILL_ACTIONS{ActionClassEnum::DamageDirect,      ActionClassEnum::DamageExtra,
                                                    ActionClassEnum::DamageEcho,        ActionClassEnum::HealDirect,
                                                    ActionClassEnum::HealEcho,          ActionClassEnum::ShieldDirect,
                                                    ActionClassEnum::ApplyStatusEffect, ActionClassEnum::SplashDamage};
    return SKILL_ACTIONS.contains(actionClass);
}

void CombatActionValueVisualizer::Init() {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    assetManager = SharedContext::Get<AssetManager>();
}

Routine
CombatActionValueVisualizer::LoadUICombatActionDisplay(Callback<Ref<UICombatActionValueDisplayPanel>> onLoadCompleted) {
    // Once the panel is known, a repeated call is answered at once, without loading or
    // initialising again.
    if (uiCombatDamageDisplayPanel) {
        onLoadCompleted(uiCombatDamageDisplayPanel);
        co_return;
    }
    // The id marks the page as requested, so a further call does not ask for it again and Dispose
    // has one load to give back.
    if (worldPosCanvasLoadedId.IsEmpty())
        worldPosCanvasLoadedId =
            uiPageLoader->LoadUIPage(UIPageEnum::WorldPosCanvas, Bind(this, [this](Ref<BaseUIPage> page) {
                                         worldPosCanvas = page ? page->GetComponent<UIWorldPosCanvas>() : nullptr;
                                         if (!worldPosCanvas) {
                                             Log().Error("Fail to cast result to WorldPosCanvas");
                                             return;
                                         }
                                         uiCombatDamageDisplayPanel = worldPosCanvas->CombatActionValueDisplayPanel();
                                         hasUICombatDamagePanel = uiCombatDamageDisplayPanel != nullptr;
                                     }));
    // The flag is kept apart from the handle so that a request which returned no handle is not
    // made again until Dispose resets it.
    if (!hasActionValueTextTemplateHandle) {
        hasActionValueTextTemplateHandle = true;
        actionValueTextTemplateHandle =
            assetManager->LoadComponentAsync<UICombatActionValueText>(std::string(UI_COMBAT_ACTION_VALUE_TEXT_PATH));
    }
    // A page that never arrives must not hold the battle: the loader's own end counts as well.
    const Guid id = worldPosCanvasLoadedId;
    co_await WaitUntil(
        [this, id] { return uiCombatDamageDisplayPanel || id.IsEmpty() || uiPageLoader->IsLoadDone(id); });
    // The local copy keeps the handle alive through the wait, whatever becomes of the member.
    const Shared<AssetComponentHandle<UICombatActionValueText>> handle = actionValueTextTemplateHandle;
    co_await WaitUntil([handle] { return !handle || handle->IsDone(); });
    // The callback is not called on failure; the caller sees only that the routine has ended.
    if (!uiCombatDamageDisplayPanel || !handle || !handle->Component()) {
        Log().Error("LoadUICombatActionDisplay: Loading process is completed but the result is null");
        co_return;
    }
    // The panel gets its text template before it is handed over, so the receiver can use it
    // straight away.
    uiCombatDamageDisplayPanel->Init(handle->Component());
    hasSubscribed = true;
    onLoadCompleted(uiCombatDamageDisplayPanel);
}

void CombatActionValueVisualizer::ShowUIComponents() {
    if (!worldPosCanvas) {
        Log().Error("ShowUIComponents: missing panel");
        return;
    }
    worldPosCanvas->Show();
}

void CombatActionValueVisualizer::HideUIComponents() {
    if (!worldPosCanvas) {
        Log().Error("HideUIComponents: missing panel");
        return;
    }
    worldPosCanvas->Hide();
}

void CombatActionValueVisualizer::UpdateLogic(float gameDeltaTime) {
    if (uiCombatDamageDisplayPanel)
        uiCombatDamageDisplayPanel->UpdateLogic(gameDeltaTime);
}

void CombatActionValueVisualizer::Clear() {
    if (uiCombatDamageDisplayPanel)
        uiCombatDamageDisplayPanel->Clear();
}

void CombatActionValueVisualizer::PopulateDamageValue(const DamageTakenInfo& info) {
    // Ignored classes leave before the panel check, so they log no error even when the panel is
    // missing.
    if (IGNORE_DAMAGE_VALUE_ACTIONS.contains(info.ActionClass))
        return;
    if (!uiCombatDamageDisplayPanel) {
        Log().Error("PopulateDamageValue: can't populate damage value due to missing panel");
        return;
    }
    Transform* const target = info.DefenderTransform.Get();
    if (!target)
        return;
    UICombatActionValueDisplayPanel& panel = *uiCombatDamageDisplayPanel;
    // A miss comes before the class is looked at: a DamageEcho that hits shows skill text with the
    // attacker's element, while one that misses shows just the miss text.
    if (!info.IsHit)
        panel.ShowMissText(target);
    else if (info.ActionClass == ActionClassEnum::DamageOverTime)
        panel.ShowCombatDOTDamageText(info.DamageValue, target, info.IsCrit, info.IsResist, info.IsWeak,
                                      info.IsDefenderPlayerCharacter);
    else if (IsSkillAction(info.ActionClass))
        panel.ShowCombatSkillDamageText(info.DamageValue, info.AttackerElement, target, info.IsCrit, info.IsResist,
                                        info.IsWeak, info.IsDefenderPlayerCharacter);
    else
        panel.ShowNormalDamageText(info.DamageValue, target, info.IsCrit, info.IsResist, info.IsWeak,
                                   info.IsDefenderPlayerCharacter);
}

void CombatActionValueVisualizer::PopulateHealingValue(const HealingReceivedInfo& info) {
    if (!uiCombatDamageDisplayPanel) {
        Log().Error("PopulateHealingValue: can't populate healing value due to missing panel");
        return;
    }
    // The two flags pick the look: HealDirect gives true and false, HealOverTime gives false and
    // true, and a class that is neither gives false twice.
    if (Transform* const target = info.ReceiverTransform.Get())
        uiCombatDamageDisplayPanel->ShowHealingText(info.HealingAmount, target, IsSkillAction(info.ActionClass),
                                                    info.ActionClass == ActionClassEnum::HealOverTime);
}

void CombatActionValueVisualizer::PopulateStatusEffectValue(const StatusEffectReceiveInfo& info) {
    // Only an effect that failed to land gets a text here. A missing panel is passed over without
    // the error that damage and healing log.
    if (info.IsAddSuccess || !uiCombatDamageDisplayPanel || !info.EffectTargetTransform)
        return;
    if (info.IsImmune)
        uiCombatDamageDisplayPanel->ShowImmuneText(info.EffectTargetTransform.Get());
    else
        uiCombatDamageDisplayPanel->ShowMissText(info.EffectTargetTransform.Get());
}

void CombatActionValueVisualizer::PopulateFinalStatEffectValue(const FinalStatEffectinfo& info) {
    if (!info.IsAddSuccess && uiCombatDamageDisplayPanel && info.EffectTargetTransform)
        uiCombatDamageDisplayPanel->ShowMissText(info.EffectTargetTransform.Get());
}

void CombatActionValueVisualizer::Dispose() {
    hasSubscribed = false;
    // The panel is disposed while its page is still loaded, and the loader reference is cleared
    // last because the unload needs it. Resetting the id and the flag lets a later Init and load
    // start afresh.
    if (uiCombatDamageDisplayPanel)
        uiCombatDamageDisplayPanel->Dispose();
    uiCombatDamageDisplayPanel = nullptr;
    worldPosCanvas = nullptr;
    hasUICombatDamagePanel = false;
    if (!worldPosCanvasLoadedId.IsEmpty() && uiPageLoader)
        uiPageLoader->UnloadUIPage(worldPosCanvasLoadedId);
    worldPosCanvasLoadedId = {};
    if (actionValueTextTemplateHandle)
        actionValueTextTemplateHandle->Release();
    actionValueTextTemplateHandle = nullptr;
    hasActionValueTextTemplateHandle = false;
    uiPageLoader = nullptr;
    assetManager = nullptr;
}

void TotalDamageActionValueVisualizer::Init() {
    timeController = SharedContext::Get<TimeController>();
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    isPanelShown = false;
    // The time controller may be missing: the waits then use their plain constants, and no combat
    // speed is passed to the panel.
    if (timeController)
        timeController->EventGameCombatSpeedChanged.Add(this,
                                                        &TotalDamageActionValueVisualizer::OnGameCombatSpeedChanged);
}

Routine
TotalDamageActionValueVisualizer::LoadUITotalDamageValue(Callback<Ref<UITotalDamageActionValuePanel>> onLoadCompleted) {
    if (worldPosCanvasLoadedId.IsEmpty())
        worldPosCanvasLoadedId = uiPageLoader->LoadUIPage(
            UIPageEnum::WorldPosCanvas, Bind(this, [this](Ref<BaseUIPage> page) {
                if (const auto canvas = page ? page->GetComponent<UIWorldPosCanvas>() : nullptr)
                    uiTotalDamageActionValuePanel = canvas->TotalDamageActionValuePanel();
            }));
    const Guid id = worldPosCanvasLoadedId;
    co_await WaitUntil([this, id] { return id.IsEmpty() || uiPageLoader->IsLoadDone(id); });
    if (!uiTotalDamageActionValuePanel) {
        Log().Error("LoadUITotalDamageValue: Loading process is completed but the result is null.");
        co_return;
    }
    // A speed change that came before the panel existed was skipped by OnGameCombatSpeedChanged,
    // so the current speed is applied here.
    if (timeController)
        uiTotalDamageActionValuePanel->SetAnimatorSpeed(timeController->GetCurrentCombatSpeed());
    onLoadCompleted(uiTotalDamageActionValuePanel);
}

void TotalDamageActionValueVisualizer::DisplayTotalDamageValue(std::vector<Shared<SkillActionResultModel>> results,
                                                               bool isDurationBeforeNumberUpdateFixed) {
    const float batchDamage = SkillActionHelper::GetTotalDamageIgnoreAllies(results);
    // A batch that deals nothing (a miss, a hit on a barrier) changes nothing on screen: restarting the update for
    // it would stop the count of the hits before it, leaving the panel at 0 or part way up.
    if (batchDamage == 0) {
        previousTotalDamageValue = totalDamageValue;
        return;
    }
    // Restarting drops the count in progress, not its damage. If a batch of 100 has counted up to
    // 60 when a batch of 50 arrives, the sum becomes 150 and the number runs on from 60 to 150.
    updateTotalDamageValueRoutine.Restart(
        UpdateTotalDamageValueRoutine(batchDamage, isDurationBeforeNumberUpdateFixed));
}

Routine TotalDamageActionValueVisualizer::UpdateTotalDamageValueRoutine(float batchDamage,
                                                                        bool isDurationBeforeNumberUpdateFixed) {
    // Both totals are updated before the first wait, so a routine stopped while waiting or
    // counting has already added its batch.
    previousTotalDamageValue = totalDamageValue;
    totalDamageValue = totalDamageValue + batchDamage;
    if (totalDamageValue == 0 || totalDamageValue == previousTotalDamageValue)
        co_return;
    // A previous total of 0 marks the first batch since the start or since ResetTotalDamageValue.
    // Writing 0 before showing the panel keeps the last sum from flashing up, and also makes the
    // count begin at 0.
    const bool isFirst = previousTotalDamageValue == 0;
    if (isFirst) {
        DisplayTotalDamageValueText(0);
        ShowTotalDamageValuePanel();
    }
    // The first batch always waits, which gives the panel time to appear; later ones wait only
    // when the caller asks for it.
    if (isDurationBeforeNumberUpdateFixed || isFirst)
        co_await WaitSeconds(timeController ? timeController->GetCurrentCombatWaitingTime(SHOW_PANEL_DURATION)
                                            : SHOW_PANEL_DURATION);
    // Asked for after the wait above, so the count uses what the time controller answers at that
    // moment.
    const float duration =
        timeController ? timeController->GetCurrentCombatWaitingTime(RUNNING_NUMBER_DURATION) : RUNNING_NUMBER_DURATION;
    // Each step goes through DisplayTotalDamageValueText, which records the number shown; that
    // record is where a restarted count picks up.
    co_await NumericValueHelper::RunningValueProcess(
        displayedTotalDamageValue, totalDamageValue, duration,
        Bind(this, [this](float value) { DisplayTotalDamageValueText(value); }), Bind(this, [this] {
            // A count that ends after the panel was put away leaves it hidden: the finishing pulse would show it
            // again over the fight until the next hide.
            if (uiTotalDamageActionValuePanel && isPanelShown)
                uiTotalDamageActionValuePanel->PlayUpdateValueComplete();
        }));
}

// Leaves the panel and the number on screen alone; the next batch that deals damage sets the text
// to 0 and shows the panel.
void TotalDamageActionValueVisualizer::ResetTotalDamageValue() {
    previousTotalDamageValue = 0;
    totalDamageValue = 0;
}

void TotalDamageActionValueVisualizer::ShowTotalDamageValuePanel() {
    if (uiTotalDamageActionValuePanel)
        uiTotalDamageActionValuePanel->ShowValue();
    isPanelShown = true;
}

// Neither stops a running count nor clears the sum. If the panel is hidden at 150 and a batch of
// 50 follows, the sum goes to 200 but that batch does not show the panel; it does so by itself
// only after ResetTotalDamageValue.
void TotalDamageActionValueVisualizer::HideTotalDamageValuePanel() {
    if (uiTotalDamageActionValuePanel)
        uiTotalDamageActionValuePanel->HideValue();
    isPanelShown = false;
}

void TotalDamageActionValueVisualizer::DisplayTotalDamageValueText(float value) {
    // Recorded even without a panel, so the count keeps its place.
    displayedTotalDamageValue = value;
    if (uiTotalDamageActionValuePanel)
        uiTotalDamageActionValuePanel->SetTotalDamageText(NumericValueHelper::GetTruncatedNumberText(value, 0));
}

void TotalDamageActionValueVisualizer::OnGameCombatSpeedChanged(float speed) {
    if (uiTotalDamageActionValuePanel)
        uiTotalDamageActionValuePanel->SetAnimatorSpeed(speed);
}

void TotalDamageActionValueVisualizer::Dispose() {
    if (timeController)
        timeController->EventGameCombatSpeedChanged.Remove(this);
    // Stopped before the page is unloaded and the panel reference dropped, so no count goes on
    // writing to the panel.
    updateTotalDamageValueRoutine.Stop();
    if (!worldPosCanvasLoadedId.IsEmpty() && uiPageLoader)
        uiPageLoader->UnloadUIPage(worldPosCanvasLoadedId);
    worldPosCanvasLoadedId = {};
    uiTotalDamageActionValuePanel = nullptr;
    timeController = nullptr;
    uiPageLoader = nullptr;
    isPanelShown = false;
}

} // namespace pellinor
