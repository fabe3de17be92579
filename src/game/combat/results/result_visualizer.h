#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/combat/results/ui_result_panel.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

class GameDataSoundManager;

/// Loads the result page of a finished battle, fills it and relays its buttons to the result state.
class ResultVisualizer : public Object {
public:
    static constexpr std::string_view VICTORY_SOUND_ID = "s-generic-gameplay-victory-001";
    static constexpr std::string_view DEFEAT_SOUND_ID = "s-generic-gameplay-defeat-001";

    Event<> EventContinueButtonClicked;
    Event<> EventRetryButtonClicked;
    Event<> EventNextStageButtonClicked;
    Event<> EventShowResultPanelCompleted;

    void Init(Ref<GameDataSoundManager> soundManager);
    void Dispose();

    /// Loads the page once. `onLoadCompleted` comes when it is ready, at once when it already is; `onLoadFailed`
    /// when it cannot come, after which a later call tries again.
    void LoadUIResultPanel(Callback<> onLoadCompleted, Callback<> onLoadFailed);
    void SetStageSummary(UIStageSummaryModel model) { stageSummaryModel = std::move(model); }
    /// Next stage is offered after a win, when the mode has a next act that can be played now.
    void ShowResult(StageResultEnum stageResult, bool hasNextStage, bool isNextStageAvailable);

    Ref<UIResultPanel> ResultPanel() const { return uiResultPanel.Get(); }

private:
    void OnResultPanelLoaded();
    void OnResultPanelLoadFailed();

    Ref<GameDataSoundManager> gameDataSoundManager;
    PageHandle<UIResultPanel> uiResultPanel;
    bool isResultPanelInitialized = false;
    std::vector<Callback<>> pendingLoadCompleted;
    std::vector<Callback<>> pendingLoadFailed;
    UIStageSummaryModel stageSummaryModel;
    std::vector<Guid> preloadedSoundIds;
};

} // namespace pellinor
