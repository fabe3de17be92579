/*
 * Shows each side's total HP during an arena match and passes combat events to the right bar by
 * faction. Init has to come first, then the team totals and the timer, then the damage, healing
 * and maximum HP updates. Dispose hides the group and releases the bars, after which Init can
 * start it again.
 */
#include "game/modes/arena/widgets/ui_match_faction_info_group.h"

#include "game/combat/presentation/widgets/ui_main_combat_controls.h"
#include "game/foundation/logging.h"

namespace pellinor {

REGISTER_COMPONENT(UIMatchFactionInfoGroup);

void UIMatchFactionInfoGroup::Describe(Fields& fields) {
    fields("playerTeamBar", playerTeamBar);
    fields("enemyTeamBar", enemyTeamBar);
    fields("playerTeamName", playerTeamName);
    fields("enemyTeamName", enemyTeamName);
    fields.Optional("timer", timer);
}

void UIMatchFactionInfoGroup::Init() {
    // A second Init without a Dispose between them does nothing, so the bars in use are not
    // disturbed.
    if (!isDisposed)
        return;
    isDisposed = false;
    Show();
}

void UIMatchFactionInfoGroup::Dispose() {
    if (isDisposed)
        return;
    Hide();
    for (const Ref<UICharacterBar>& bar : {playerTeamBar, enemyTeamBar})
        if (bar)
            bar->Dispose();
    isDisposed = true;
}

void UIMatchFactionInfoGroup::InitTeamInfo(const Ref<UICharacterBar>& bar, const Ref<Text>& name,
                                           const UIArenaTeamBarModel& model) {
    // Before Init, or after Dispose, the team data is dropped without a message.
    if (isDisposed || !bar)
        return;
    // Clears the bar's earlier set-up first, so the same bar can be given new totals within one
    // session.
    bar->Dispose();
    // A model without colours falls back to a default-constructed colour model.
    const CharacterBarColorModel colors =
        model.CharacterBarColors ? *model.CharacterBarColors : CharacterBarColorModel{};
    bar->Init(model.HP, model.MaxHP, colors, MAX_STATUS_ON_BAR, true, nullptr);
    if (name)
        name->SetText(model.Name);
}

void UIMatchFactionInfoGroup::InitTimer(float remainingTime) {
    if (timer)
        timer->Initialize(remainingTime);
}

UICharacterBar* UIMatchFactionInfoGroup::BarOf(GameplayFactionEnum faction, std::string_view operation) const {
    if (faction == GameplayFactionEnum::Player)
        return playerTeamBar.Get();
    if (faction == GameplayFactionEnum::Enemy)
        return enemyTeamBar.Get();
    // Only an unexpected faction is logged; a known faction whose bar is not set returns null
    // quietly. Callers skip the update in both cases, and the operation name tells which event it
    // was.
    DebugLogHelper::LogError(
        fmt::format("{}| {} Invalid faction: {}", "UIMatchFactionInfoGroup", operation, static_cast<int>(faction)));
    return nullptr;
}

void UIMatchFactionInfoGroup::OnDamageTaken(float hpBefore, float hpAfter, GameplayFactionEnum faction) {
    if (UICharacterBar* bar = BarOf(faction, "OnDamageTaken"))
        bar->OnDamageTaken(hpBefore, hpAfter, 0, 0);
}

void UIMatchFactionInfoGroup::OnHealingReceived(float newValue, GameplayFactionEnum faction) {
    if (UICharacterBar* bar = BarOf(faction, "OnHealingReceived"))
        bar->OnHealingReceived(newValue);
}

void UIMatchFactionInfoGroup::OnMaxHPUpdated(float maxAfter, float hpAfter, GameplayFactionEnum faction) {
    if (UICharacterBar* bar = BarOf(faction, "OnMaxHPUpdated")) {
        // The new maximum goes in before the current value, so that with maxAfter 1200 and hpAfter
        // 900 the 900 is set against 1200 and not the old maximum.
        bar->UpdateMaxHP(maxAfter);
        bar->UpdateCurrentHPInstantly(hpAfter);
    }
}

} // namespace pellinor
