#include "game/combat/results/result_visualizer.h"

#include "game/foundation/logging.h"
#include "game/services/sound/game_data_sound_manager.h"

namespace pellinor {

void ResultVisualizer::Init(Ref<GameDataSoundManager> soundManager) {
    gameDataSoundManager = std::move(soundManager);
    preloadedSoundIds.clear();
    if (gameDataSoundManager)
        for (const std::string_view soundId : {VICTORY_SOUND_ID, DEFEAT_SOUND_ID})
            preloadedSoundIds.push_back(gameDataSoundManager->LoadSoundId(std::string(soundId)));
}

void ResultVisualizer::Dispose() {
    if (gameDataSoundManager)
        for (const Guid& id : preloadedSoundIds)
            if (id != Guid())
                gameDataSoundManager->UnloadSoundId(id);
    preloadedSoundIds.clear();
    pendingLoadCompleted.clear();
    pendingLoadFailed.clear();
    isResultPanelInitialized = false;
    uiResultPanel.DisposeAndRelease();
    gameDataSoundManager = nullptr;
}

// A call while the page is still coming waits for that same load; the page is initialised and listened to once.
void ResultVisualizer::LoadUIResultPanel(Callback<> onLoadCompleted, Callback<> onLoadFailed) {
    if (uiResultPanel && isResultPanelInitialized) {
        if (onLoadCompleted)
            onLoadCompleted();
        return;
    }
    pendingLoadCompleted.push_back(std::move(onLoadCompleted));
    pendingLoadFailed.push_back(std::move(onLoadFailed));
    if (uiResultPanel.IsLoading())
        return;
    uiResultPanel.Load(UIPageEnum::CombatResult, Bind(this, &ResultVisualizer::OnResultPanelLoaded),
                       Bind(this, &ResultVisualizer::OnResultPanelLoadFailed));
}

void ResultVisualizer::OnResultPanelLoaded() {
    if (!isResultPanelInitialized) {
        uiResultPanel->Init();
        uiResultPanel->EventContinueButtonClicked.Relay(this, EventContinueButtonClicked);
        uiResultPanel->EventRetryButtonClicked.Relay(this, EventRetryButtonClicked);
        uiResultPanel->EventNextStageButtonClicked.Relay(this, EventNextStageButtonClicked);
        uiResultPanel->EventShowResultPanelCompleted.Relay(this, EventShowResultPanelCompleted);
        isResultPanelInitialized = true;
    }
    std::vector<Callback<>> callbacks = std::move(pendingLoadCompleted);
    pendingLoadCompleted.clear();
    pendingLoadFailed.clear();
    for (Callback<>& callback : callbacks)
        if (callback)
            callback();
}

void ResultVisualizer::OnResultPanelLoadFailed() {
    DebugLogHelper::LogError("ResultVisualizer|LoadUIResultPanel: Failed to load the result page.");
    uiResultPanel.Release();
    std::vector<Callback<>> callbacks = std::move(pendingLoadFailed);
    pendingLoadCompleted.clear();
    pendingLoadFailed.clear();
    for (Callback<>& callback : callbacks)
        if (callback)
            callback();
}

void ResultVisualizer::ShowResult(StageResultEnum stageResult, bool hasNextStage, bool isNextStageAvailable) {
    if (!uiResultPanel) {
        DebugLogHelper::LogError("ResultVisualizer|ShowResult: The result page has not loaded.");
        return;
    }
    const bool isVictory = stageResult == StageResultEnum::WIN;
    stageSummaryModel.IsVictory = isVictory;
    stageSummaryModel.IsRetryAvailable = !isVictory;
    stageSummaryModel.IsNextStageAvailable = hasNextStage && isNextStageAvailable;
    if (gameDataSoundManager)
        gameDataSoundManager->StartPlay(std::string(isVictory ? VICTORY_SOUND_ID : DEFEAT_SOUND_ID), false, false);
    uiResultPanel->ShowStageSummary(stageSummaryModel);
}

} // namespace pellinor
