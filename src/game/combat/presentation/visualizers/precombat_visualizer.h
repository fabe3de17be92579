#pragma once

#include "game/combat/presentation/visualizers/gameplay_objective_model_converter.h"
#include "game/combat/presentation/widgets/ui_precombat.h"
#include "game/modes/arena/arena_modifier_model_converter.h"
#include "game/modes/tower/tower_ui_model_converter.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

class GameplayController;
struct GameplayStageInfo;

/// Loads the pre-combat page for the pregame state, fills it for the mode and stage, and relays its start.
class PrecombatVisualizer : public Object {
public:
    Event<> EventStartButtonClicked;

    void Init();
    /// Once per page: a call while a page is held ends at once without calling back. `callback` also comes when the
    /// page could not load, after which the page operations do nothing.
    Routine LoadUIPrecombat(Callback<> callback);
    void ShowUIPrecombat(GameModeEnum currentGameMode, const GameplayStageInfo& selectedStageInfo);
    void ShowUIObjectivePanel();
    void HideUIObjectivePanel();
    bool IsObjectivePanelHidden() const;
    void ShowUIStartStageCountdown();
    void HideUIStartStageCountdown();
    void SetCountdownText(const std::string& text);
    void CloseUIPrecombat();
    void Dispose();
    ~PrecombatVisualizer() override;

    std::unique_ptr<UIBasePrecombatModel> CreateUIPrecombatModel(GameModeEnum mode,
                                                                 const GameplayStageInfo& stageInfo) const;
    Ref<UIPrecombat> Page() const { return uiPrecombat.Get(); }

private:
    Ref<pellinor::GameplayController> gameplayController;
    Owned<GameplayObjectiveModelConverter> gameplayObjectiveModelConverter;
    std::unique_ptr<ArenaModifierModelConverter> arenaModifierModelConverter;
    std::unique_ptr<TowerModifierUIModelConverter> towerModifierUIModelConverter;
    PageHandle<UIPrecombat> uiPrecombat;
    bool isSubscribed = false;
};

} // namespace pellinor
