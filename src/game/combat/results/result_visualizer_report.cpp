// The battle report: its page by mode, its columns and its statistics.

#include "engine/core/format.h"
#include "game/combat/results/result_visualizer.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/text_style_utilities.h"

#include <algorithm>

namespace pellinor {

// Hands out the page of the current mode, or null until OnReportPanelLoaded has set
// isReportPanelInitialized, so a page still on its way counts as absent. The callers here treat
// null as nothing to do. Every mode other than Blitz and Arena shares the common page.
Ref<UIBattleReportPanel> ResultVisualizer::BattleReportPanel() const {
    if (!isReportPanelInitialized)
        return nullptr;
    if (gameMode == GameModeEnum::Blitz)
        return uiBlitzBattleReportPanel.Get().Get();
    if (gameMode == GameModeEnum::Arena)
        return uiArenaBattleReportPanel.Get().Get();
    return uiBattleReportPanel.Get();
}

// Rebuilds the list from resultCharacterSlotDatas. Clearing first matters because a retry after a
// failed load runs this again, and the characters would otherwise be listed twice.
void ResultVisualizer::SetupBattleReport() {
    battleReportCharacterSlotModels.clear();
    for (const auto& [id, slot] : resultCharacterSlotDatas)
        battleReportCharacterSlotModels.push_back({.CharacterId = slot.CharacterID,
                                                   .CharacterName = slot.CharacterName,
                                                   .CharacterIconSpriteName = slot.CharacterIconSpriteName,
                                                   .CharacterIconAtlasName = slot.CharacterIconAtlasName,
                                                   .RarityFrameIconSpriteName = slot.RarityFrameIconSpriteName,
                                                   .RarityFrameIconAtlasName = slot.RarityFrameIconAtlasName,
                                                   .RarityBGIconSpriteName = slot.RarityBGIconSpriteName,
                                                   .RarityBGIconAtlasName = slot.RarityBGIconAtlasName});
}

// A second call while the page is coming waits for the same load; a failed load may be tried again.
void ResultVisualizer::LoadUIBattleReportPanel(Callback<> onLoadCompleted, Callback<> onLoadFailed) {
    // With the page ready, completion is reported before this call returns, and onLoadFailed is
    // dropped without being stored.
    if (isReportPanelInitialized) {
        if (onLoadCompleted)
            onLoadCompleted();
        return;
    }
    // Both callbacks are queued before Load is called, so a load that reports back at once still
    // finds them. Empty callbacks are queued too; the loops that run the lists skip them.
    pendingReportLoadCompleted.push_back(std::move(onLoadCompleted));
    pendingReportLoadFailed.push_back(std::move(onLoadFailed));
    const Callback<> loaded = Bind(this, &ResultVisualizer::OnReportPanelLoaded);
    const Callback<> failed = Bind(this, &ResultVisualizer::OnReportPanelLoadFailed);
    if (gameMode == GameModeEnum::Blitz) {
        if (!uiBlitzBattleReportPanel.IsLoading()) {
            // The slot models are built before the load starts, so they are ready when the
            // completion callbacks run. A request that finds the page loading skips both steps and
            // just waits in the queue.
            SetupBattleReport();
            uiBlitzBattleReportPanel.Load(UIPageEnum::BlitzCombatReport, loaded, failed);
        }
    } else if (gameMode == GameModeEnum::Arena) {
        if (!uiArenaBattleReportPanel.IsLoading()) {
            SetupBattleReport();
            uiArenaBattleReportPanel.Load(UIPageEnum::ArenaCombatReport, loaded, failed);
        }
    } else if (!uiBattleReportPanel.IsLoading()) {
        SetupBattleReport();
        uiBattleReportPanel.Load(UIPageEnum::CombatReport, loaded, failed);
    }
}

void ResultVisualizer::OnReportPanelLoaded() {
    if (!isReportPanelInitialized) {
        // The flag has to be set before the next line, because BattleReportPanel returns null
        // while it is false and the result is dereferenced at once.
        isReportPanelInitialized = true;
        UIBattleReportPanel& panel = *BattleReportPanel();
        panel.Init();
        // The panel's clicks are passed on to the visualizer's own events, so listeners can
        // subscribe there without holding the panel. The guard above keeps this wiring from being
        // repeated.
        panel.EventCloseButtonClicked.Relay(this, EventCloseBattleReportButtonClicked);
        panel.EventDamageDealtStatButtonClicked.Relay(this, EventDamageDealtStatButtonClicked);
        panel.EventDamageTakenStatButtonClicked.Relay(this, EventDamageTakenStatButtonClicked);
        panel.EventHealingOutputStatButtonClicked.Relay(this, EventHealingOuputStatButtonClicked);
        if (gameMode == GameModeEnum::Blitz)
            uiBlitzBattleReportPanel->EventSquadSelectionButtonClicked.Relay(this, EventSquadSelectionButtonClicked);
    }
    // The queue is moved to a local before anything is called, so a callback that calls
    // LoadUIBattleReportPanel cannot change the vector being walked. A moved-from vector has no
    // guaranteed content, hence the explicit clear. The failure callbacks of a successful load are
    // discarded.
    std::vector<Callback<>> callbacks = std::move(pendingReportLoadCompleted);
    pendingReportLoadCompleted.clear();
    pendingReportLoadFailed.clear();
    for (Callback<>& callback : callbacks)
        if (callback)
            callback();
}

// The mode decides no more than the wording of the log. isReportPanelInitialized stays false, so
// BattleReportPanel keeps returning null and a later request takes the loading path again.
void ResultVisualizer::OnReportPanelLoadFailed() {
    if (gameMode == GameModeEnum::Blitz)
        LogError("LoadUIBlitzBattleReportPanel: Load CombatReport page complete but the result is null.");
    else if (gameMode == GameModeEnum::Arena)
        LogError("LoadUIArenaBattleReportPanel: Load CombatReport page complete but the result is null.");
    else
        LogError("LoadUIBattleReportPanel: Load CombatReport page complete but the result is null.");
    // The pages are released before the callbacks run. In the opposite order, a callback that
    // retried the load would have its new request released straight afterwards.
    uiBattleReportPanel.Release();
    uiBlitzBattleReportPanel.Release();
    uiArenaBattleReportPanel.Release();
    std::vector<Callback<>> callbacks = std::move(pendingReportLoadFailed);
    pendingReportLoadCompleted.clear();
    pendingReportLoadFailed.clear();
    for (Callback<>& callback : callbacks)
        if (callback)
            callback();
}

// Without characterIds every slot model is passed on, while an empty list passes none. The result
// keeps the order of battleReportCharacterSlotModels: with models A, B, C and ids C, A the panel
// gets A, C. Ids that match no model are ignored.
void ResultVisualizer::SetBattleReportCharacterStatSlot(const std::optional<std::vector<std::string>>& characterIds,
                                                        int index) {
    const Ref<UIBattleReportPanel> panel = BattleReportPanel();
    if (!panel)
        return;
    std::vector<UIBattleReportCharacterSlotModel> models;
    for (const UIBattleReportCharacterSlotModel& model : battleReportCharacterSlotModels)
        if (!characterIds || std::ranges::find(*characterIds, model.CharacterId) != characterIds->end())
            models.push_back(model);
    panel->SetCharacterStatSlot(models, index);
}

// One report is scaled by its SumAmount, several by the greatest HighestAmount among them: peaks
// of 300 and 450 give 450. Null entries count towards the size but not the maximum, so one report
// beside a null is still scaled by its HighestAmount. With nothing usable the scale is 0.
int ResultVisualizer::GetReferenceScale(const std::vector<Shared<BattleReportData>>& datas) {
    if (datas.empty()) {
        DebugLogHelper::LogError("ResultVisualizer|GetReferenceScale: no battleReportData");
        return 0;
    }
    if (datas.size() == 1)
        return datas.front() ? static_cast<int>(datas.front()->SumAmount) : 0;
    int highest = 0;
    for (const Shared<BattleReportData>& data : datas)
        if (data)
            highest = std::max(highest, data->HighestAmount);
    return highest;
}

void ResultVisualizer::ShowStatBattleReport(BattleReportStatType statType,
                                            const std::vector<Shared<BattleReportData>>& battleReportDatas) {
    const Ref<UIBattleReportPanel> panel = BattleReportPanel();
    if (!panel)
        return;
    // The first report is required; a null further back is skipped when scaling and still handed
    // to the panel in its place.
    if (battleReportDatas.empty() || !battleReportDatas.front())
        return LogError("ShowStatBattleReport: battleReportData is null");
    const int scale = GetReferenceScale(battleReportDatas);
    // Every report gets the same scale before the panel reads them, which keeps their amounts
    // comparable. The vector is const but the reports are shared, so the caller's objects are
    // changed.
    for (const Shared<BattleReportData>& data : battleReportDatas)
        if (data)
            data->UpdateReportReferenceScale(scale);
    panel->SetStatReport(statType, battleReportDatas);
}

void ResultVisualizer::ShowBattleReportPanel() {
    if (const Ref<UIBattleReportPanel> panel = BattleReportPanel())
        panel->Show();
}

void ResultVisualizer::HideBattleReportPanel() {
    if (const Ref<UIBattleReportPanel> panel = BattleReportPanel())
        panel->Hide();
}

// The squad buttons exist on the Blitz page type, so this goes to that holder directly and must
// check the flag itself instead of relying on a null from BattleReportPanel.
void ResultVisualizer::SetSquadSelectionButtons(int squadIndex) {
    if (gameMode == GameModeEnum::Blitz && isReportPanelInitialized)
        uiBlitzBattleReportPanel->SetSquadSelectionButtons(squadIndex);
}

void ResultVisualizer::SetInitialArenaPlayerInfo(UIArenaBattleReportPlayerInfoModel player,
                                                 std::optional<UIArenaBattleReportPlayerInfoModel> enemy) {
    arenaPlayerInfoModel = std::move(player);
    // A missing enemy is logged but still stored as empty, replacing any earlier one.
    // UpdateArenaPlayerInfo and SetArenaPlayerInfo then stop with an error of their own.
    if (!enemy)
        LogError("SetInitialArenaPlayerInfo: enemyModel is null");
    arenaEnemyInfoModel = std::move(enemy);
}

// Both models are checked before either is written, so the pair is never left half updated. This
// changes the stored models alone; SetArenaPlayerInfo has to follow to bring them to the page.
void ResultVisualizer::UpdateArenaPlayerInfo(int playerRank, int enemyRank, int playerStageResult) {
    if (!arenaPlayerInfoModel)
        return LogError("UpdateArenaPlayerInfo: arenaPlayerInfoModel is null");
    if (!arenaEnemyInfoModel)
        return LogError("UpdateArenaPlayerInfo: arenaEnemyInfoModel is null");
    const auto rank = [](int value) {
        return value == UNRANKED_NUMBER ? std::string(EMPTY_RANK) : std::to_string(value);
    };
    const std::string win = LocalizationHelper::GetLocalizedString(LocalizationKeys::Generic::STAGE_RESULT_WIN);
    // The losing side reads in the colour of danger, so that the two outcomes differ by more than their words.
    const std::string lose = TextStyleUtilities::Colored(
        LocalizationHelper::GetLocalizedString(LocalizationKeys::Generic::STAGE_RESULT_LOSE),
        ColorStyleEnum::ColorStatusErrorText);
    arenaPlayerInfoModel->RankNumber = rank(playerRank);
    arenaEnemyInfoModel->RankNumber = rank(enemyRank);
    // A playerStageResult of 0 is a win for the player and any other value a loss; the enemy gets
    // the opposite text.
    arenaPlayerInfoModel->StageResult = playerStageResult == 0 ? win : lose;
    arenaEnemyInfoModel->StageResult = playerStageResult == 0 ? lose : win;
}

void ResultVisualizer::SetArenaPlayerInfo() {
    // The message joins the ranks of whichever models exist: a player ranked 12 without an enemy
    // reads "12-".
    if (!arenaPlayerInfoModel || !arenaEnemyInfoModel)
        return LogError("SetArenaPlayerInfo: invalid arena info model " +
                        (arenaPlayerInfoModel ? arenaPlayerInfoModel->RankNumber : std::string()) + "-" +
                        (arenaEnemyInfoModel ? arenaEnemyInfoModel->RankNumber : std::string()));
    // Before the page is loaded this does nothing and queues nothing, so the call has to be made
    // again once loading completes.
    if (gameMode == GameModeEnum::Arena && isReportPanelInitialized)
        uiArenaBattleReportPanel->SetArenaInfo(*arenaPlayerInfoModel, *arenaEnemyInfoModel);
}

} // namespace pellinor
