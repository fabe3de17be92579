#pragma once

#include "engine/core/guid.h"
#include "game/data/game_data_types.h"
#include "game/foundation/prelude.h"
#include "game/operation/visualizers/base_operation_visualizer.h"
#include "game/operation/widgets/ui_expedition.h"

namespace pellinor {

class GameDataManager;
class MissionModeHandler;
class UIExpedition;
struct UIExpeditionSweepModel;
class UIPageLoader;

/// What the expedition screen shows at one moment.
struct ExpeditionScreenData {
    Shared<MissionModeChapterGroupData> ChapterGroup;
    Shared<MissionModeChapterData> Chapter;
    Rows<MissionModeActData> Acts;
    Shared<MissionModeActData> CurrentAct;
    bool IsNextEnabled = false;
    bool IsPreviousEnabled = false;
    bool IsAvailable = true;
    bool IsCurrencyEnough = true;
};

/// The expedition's view: it loads the page "Expedition", relays its controls and turns the chapter, its acts and
/// the player's progress into what the page shows.
class ExpeditionVisualizer : public BaseOperationVisualizer<UIExpedition> {
public:
    static constexpr std::string_view STAMINA_ATLAS = "DefaultTextIcon";

    Event<std::string> EventActSelected;
    Event<> EventClaimChapterRewardClicked;
    Event<> EventNextChapterClicked;
    Event<> EventPreviousChapterClicked;
    Event<> EventNormalModeSelected;
    Event<> EventHardModeSelected;
    Event<> EventNightmareModeSelected;
    Event<> EventBackButtonClicked;
    Event<> EventMainMenuButtonClicked;

    void Init(Ref<MissionModeHandler> handler);
    /// Calls back with true once the page is ready, or with false when it has not loaded.
    void LoadExpeditionPanel(Callback<bool> callback);
    void Dispose() override;
    void Show();
    void Hide();
    void SetExpeditionData(const ExpeditionScreenData& data);
    void SetSweepData(const UIExpeditionSweepModel& model);
    const Ref<UIExpedition>& Page() const { return uiActInfoPanel; }
    /// The enemies that wait in the chosen act's stage, in the popup over the page.
    void ShowEnemyInfo();
    void HideEnemyInfo();

protected:
    UIPageEnum ActInfoPageEnum() const override { return UIPageEnum::Expedition; }
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

private:
    Routine LoadExpeditionPanelRoutine(Callback<bool> callback);

    Ref<MissionModeHandler> missionModeHandler;
    RoutineSlot loadRoutine;
    std::string currentStageId;
};

} // namespace pellinor
