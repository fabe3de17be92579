/*
 * Drives the arena's two team HP bars and match timer from one loaded widget group. The first
 * Populate starts the load, and a routine per side then waits for the group before filling its
 * bar. Damage, healing and maximum HP calls forward to the group and record each side's last HP in
 * teamHPLookUp, which exists only between Init and Dispose. What cannot be shown yet is held in
 * pendingTimer and pendingMaxHP.
 */
#include "game/combat/presentation/visualizers/gameplay_match_faction_info_visualizer.h"

#include "game/ui/pages/ui_parent.h"

namespace pellinor {

void GameplayMatchFactionInfoVisualizer::Init(bool isSupported) {
    isSupportedMode = isSupported;
    teamHPLookUp.emplace();
    isDisposed = false;
}

std::optional<float> GameplayMatchFactionInfoVisualizer::LastHP(GameplayFactionEnum faction) const {
    // Empty before Init, after Dispose, and for a side that has no HP recorded yet.
    if (!teamHPLookUp || !teamHPLookUp->contains(faction))
        return std::nullopt;
    return teamHPLookUp->at(faction);
}

void GameplayMatchFactionInfoVisualizer::LoadGroup() {
    if (matchInfoGroup || isLoading)
        return;
    isLoading = true;
    // Gives back whatever an earlier attempt left in the handle before it is used again.
    matchInfoGroupHandle.Release();
    matchInfoGroupHandle.Load(LoadSource::Instance(std::string(MATCH_FACTION_INFO_GROUP_PATH), nullptr),
                              Bind(this, &GameplayMatchFactionInfoVisualizer::OnGroupLoaded), Bind(this, [this] {
                                  // Clearing the flag lets the next Populate try again. Side
                                  // routines already waiting go on waiting for that attempt or for
                                  // Dispose.
                                  isLoading = false;
                                  Log().Error("Populate: {} could not be loaded", MATCH_FACTION_INFO_GROUP_PATH);
                              }));
}

// What came before the group is applied now.
void GameplayMatchFactionInfoVisualizer::OnGroupLoaded() {
    isLoading = false;
    const Ref<SceneObject> instance = matchInfoGroupHandle.Instance();
    matchInfoGroup = instance ? instance->GetComponent<UIMatchFactionInfoGroup>() : nullptr;
    if (!matchInfoGroup)
        return;
    if (const Ref<UIChildIdentifier> child = instance->GetComponent<UIChildIdentifier>())
        UIParentHelper::TrySetUIParent(child.Get());
    matchInfoGroup->Init();
    // The exchange empties the pending value as it is read, so it is applied once.
    if (pendingTimer)
        matchInfoGroup->InitTimer(*std::exchange(pendingTimer, std::nullopt));
}

void GameplayMatchFactionInfoVisualizer::Populate(GameplayFactionEnum faction, const FactionTotalHPModel& hpData,
                                                  const Shared<CharacterBarColorModel>& barColor,
                                                  const std::string& teamName) {
    if (!isSupportedMode) {
        Log().Warning("Populate: Arena info is not supported in this mode.");
        return;
    }
    LoadGroup();
    const UIArenaTeamBarModel model{hpData.RemainingHP, hpData.TotalHP, barColor, teamName};
    // Each side has its own slot, so filling one bar again does not disturb the other.
    if (faction == GameplayFactionEnum::Enemy)
        populateEnemySideRoutine.Restart(PopulateSideRoutine(faction, model));
    else if (faction == GameplayFactionEnum::Player)
        populatePlayerSideRoutine.Restart(PopulateSideRoutine(faction, model));
    else
        Log().Error("{}: Populate: Unsupported faction {}", "Populate", static_cast<int>(faction));
}

Routine GameplayMatchFactionInfoVisualizer::PopulateSideRoutine(GameplayFactionEnum faction,
                                                                UIArenaTeamBarModel model) {
    // Disposal ends the wait too, since the group may never arrive.
    co_await WaitUntil([this] { return matchInfoGroup != nullptr || isDisposed; });
    if (isDisposed || !teamHPLookUp)
        co_return;
    (*teamHPLookUp)[faction] = model.HP;
    if (faction == GameplayFactionEnum::Enemy)
        matchInfoGroup->InitEnemyTeamInfo(model);
    else
        matchInfoGroup->InitPlayerTeamInfo(model);
    // Applied after the bar is initialised, or the model would overwrite the newer values. With a
    // model at 800 of 1000 and a pending pair of 1200 and 900, the bar ends at 900 of 1200 and
    // LastHP gives 900.
    if (const auto pending = pendingMaxHP.find(faction); pending != pendingMaxHP.end()) {
        matchInfoGroup->OnMaxHPUpdated(pending->second.first, pending->second.second, faction);
        (*teamHPLookUp)[faction] = pending->second.second;
        pendingMaxHP.erase(pending);
    }
}

void GameplayMatchFactionInfoVisualizer::PopulateTimer(float time) {
    if (matchInfoGroup)
        matchInfoGroup->InitTimer(time);
    else
        pendingTimer = time;
}

bool GameplayMatchFactionInfoVisualizer::CanAct(std::string_view operation, std::string_view missingGroupText) const {
    if (!isSupportedMode) {
        Log().Warning("{}: Arena info is not supported in this mode.", operation);
        return false;
    }
    if (!matchInfoGroup) {
        Log().Warning("{}: ArenaInfoGroup is null. {}", operation, missingGroupText);
        return false;
    }
    return true;
}

void GameplayMatchFactionInfoVisualizer::ShowUIComponents() {
    if (CanAct("ShowUIComponents", "Cannot show UI components."))
        matchInfoGroup->Show();
}

void GameplayMatchFactionInfoVisualizer::HideUIComponents() {
    if (CanAct("HideUIComponents", "Cannot hide UI components."))
        matchInfoGroup->Hide();
}

void GameplayMatchFactionInfoVisualizer::OnDamageTaken(float hpAfter, GameplayFactionEnum faction) {
    if (!CanAct("OnDamageTaken", "Cannot update damage taken.") || !teamHPLookUp)
        return;
    // The group gets the old and the new HP: 500 on record and 420 after the hit passes 500 and
    // 420. With nothing on record both are 420, so no drop is reported.
    matchInfoGroup->OnDamageTaken(LastHP(faction).value_or(hpAfter), hpAfter, faction);
    (*teamHPLookUp)[faction] = hpAfter;
}

void GameplayMatchFactionInfoVisualizer::OnHealingReceived(float hpAfter, GameplayFactionEnum faction) {
    if (!CanAct("OnHealingReceived", "Cannot update healing received.") || !teamHPLookUp)
        return;
    matchInfoGroup->OnHealingReceived(hpAfter, faction);
    (*teamHPLookUp)[faction] = hpAfter;
}

void GameplayMatchFactionInfoVisualizer::OnMaxHPUpdated(float newMaxHP, float newCurrentHP,
                                                        GameplayFactionEnum faction) {
    // A loaded group is not enough, the side must be populated as well. Until then only the latest
    // pair per side is kept, for PopulateSideRoutine to apply.
    if (!matchInfoGroup || !teamHPLookUp || !teamHPLookUp->contains(faction)) {
        pendingMaxHP[faction] = {newMaxHP, newCurrentHP};
        return;
    }
    matchInfoGroup->OnMaxHPUpdated(newMaxHP, newCurrentHP, faction);
    (*teamHPLookUp)[faction] = newCurrentHP;
}

void GameplayMatchFactionInfoVisualizer::Dispose() {
    if (isDisposed)
        return;
    // The routines stop first, so neither can resume on a released group.
    populatePlayerSideRoutine.Stop();
    populateEnemySideRoutine.Stop();
    if (matchInfoGroup)
        matchInfoGroup->Dispose();
    matchInfoGroupHandle.Release();
    matchInfoGroup = nullptr;
    teamHPLookUp.reset();
    pendingTimer.reset();
    pendingMaxHP.clear();
    isDisposed = true;
}

} // namespace pellinor
