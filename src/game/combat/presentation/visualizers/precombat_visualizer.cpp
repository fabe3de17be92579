#include "game/combat/presentation/visualizers/precombat_visualizer.h"

#include "game/backend/models/battle_report_models.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/mission_report_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {

void PrecombatVisualizer::Init() {
    gameplayController = SharedContext::Get<pellinor::GameplayController>();
    gameplayObjectiveModelConverter = MakeOwned<GameplayObjectiveModelConverter>();
}

Routine PrecombatVisualizer::LoadUIPrecombat(Callback<> callback) {
    if (uiPrecombat.IsHeld())
        co_return;
    uiPrecombat.Load(
        UIPageEnum::PreCombat,
        Bind(this,
             [this] {
                 if (!isSubscribed) {
                     uiPrecombat->EventStartButtonClicked.Relay(this, EventStartButtonClicked);
                     isSubscribed = true;
                 }
             }),
        Bind(this,
             [] { DebugLogHelper::LogError("LoadUIPrecombat: Loading process is completed but the result is null"); }));
    co_await WaitWhile([this] { return uiPrecombat.IsLoading(); });
    if (callback)
        callback();
}

std::unique_ptr<UIBasePrecombatModel>
PrecombatVisualizer::CreateUIPrecombatModel(GameModeEnum mode, const GameplayStageInfo& stageInfo) const {
    auto model = std::make_unique<UIPrecombatModel>();
    const Ref<UIPageLoader> pages = SharedContext::Get<UIPageLoader>();
    model->IsUsingDesktopConfig = pages && pages->CurrentUIConfiguration() == UIConfigurationEnum::Desktop16By9;
    const Shared<GameplayReportModel> report =
        gameplayController && gameplayController->GetMissionReportController()
            ? gameplayController->GetMissionReportController()->GetGameplayReportModel()
            : nullptr;
    if (gameplayObjectiveModelConverter)
        model->ObjectivePanelModel = gameplayObjectiveModelConverter->CreateUIObjectivePanelModel(
            mode, stageInfo, report ? *report : GameplayReportModel{}, false);
    return model;
}

void PrecombatVisualizer::ShowUIPrecombat(GameModeEnum currentGameMode, const GameplayStageInfo& selectedStageInfo) {
    if (!uiPrecombat)
        return;
    const std::unique_ptr<UIBasePrecombatModel> model = CreateUIPrecombatModel(currentGameMode, selectedStageInfo);
    uiPrecombat->Initialize(*model);
    uiPrecombat->Show();
}

void PrecombatVisualizer::ShowUIObjectivePanel() {
    if (uiPrecombat)
        uiPrecombat->ShowUIObjectivePanel();
}

void PrecombatVisualizer::HideUIObjectivePanel() {
    if (uiPrecombat)
        uiPrecombat->HideUIObjectivePanel();
}

bool PrecombatVisualizer::IsObjectivePanelHidden() const {
    return !uiPrecombat || uiPrecombat->IsObjectivePanelHidden();
}

void PrecombatVisualizer::CloseUIPrecombat() {
    if (uiPrecombat)
        uiPrecombat->EventStartButtonClicked.Remove(this);
    isSubscribed = false;
    uiPrecombat.DisposeAndRelease();
}

void PrecombatVisualizer::Dispose() {
    CloseUIPrecombat();
    if (gameplayObjectiveModelConverter)
        gameplayObjectiveModelConverter->Dispose();
    gameplayObjectiveModelConverter = nullptr;
    gameplayController = nullptr;
}

} // namespace pellinor
