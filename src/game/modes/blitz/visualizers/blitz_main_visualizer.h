#pragma once

#include "engine/core/guid.h"
#include "game/modes/blitz/visualizers/blitz_ui_model_converter.h"
#include "game/modes/blitz/widgets/blitz_main_page_events.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

class UIBlitzMainPanel;

/// The blitz page's view: it loads the page "Blitz" with the element icons, relays the page's buttons to the blitz
/// state and fills the page's two faces from the state's snapshot through `BlitzUIModelConverter`.
class BlitzMainVisualizer : public Object, public BlitzMainPageEvents {
public:
    Event<DifficultyEnum> EventDifficultySelectionButtonClicked;

    void Init();
    /// Calls `action` once the page and the element atlas are ready; a page that does not load calls `onFailed`.
    void LoadUIComponents(Callback<> action, Callback<> onFailed = {});
    void PopulateMainPanel(const BlitzInfoModel* infoModel);
    void PopulateIntensityLevelPanel(const std::vector<std::string>* campaignIntensityModifierIds,
                                     const std::vector<std::string>* selectedIntensityModifierIds, bool isSquadValid);
    void PopulateEndCountdownText(const DateTimeHelper::CountdownText& countdown);
    void UpdateScoreInfoPanel(const std::string& campaignId, int rank, int dailyScore, int totalScore);
    void ShowMainPanel();
    void HideMainPanel();
    void ShowIntensityPanel();
    void HideIntensityPanel();
    void Show();
    void EnablePanel() { Show(); }
    void Hide();
    void DisablePanel();
    void Depopulate();
    void Dispose();

    bool IsLoaded() const { return blitzMainPanel.Get() != nullptr; }
    Ref<UIBlitzMainPanel> Panel() const { return blitzMainPanel; }

private:
    Routine LoadUIComponentsRoutine(Callback<> action, Callback<> onFailed);
    void SubscribePanel();
    void UnsubscribePanel();
    void PopulateIntensityLevelButton(bool isLocked, bool isActive);
    void PopulateEnterButton(std::string_view localizationKey, bool isDisabled);

    std::vector<std::string> ELEMENT_ATLAS_NAME;
    Ref<GameDataManager> gameDataManager;
    std::unique_ptr<BlitzUIModelConverter> blitzModelConverter;
    RoutineSlot loadRoutine;
    PageHandle<UIBlitzMainPanel> blitzMainPage;
    Guid elementAtlasLoadId;
    Ref<UIBlitzMainPanel> blitzMainPanel;
    bool isSubscribed = false;
};

} // namespace pellinor
