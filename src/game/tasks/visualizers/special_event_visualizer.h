/*
 * Declares the owner of the special events page together with its load state, widget references
 * and helpers. Callers go through Init, Load, the populate and refresh calls, Unload and Dispose,
 * and listen to the two events for the player's taps. The helper classes are only forward
 * declared, which is why the constructor and destructor are defined in the source file.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/tasks/widgets/ui_special_event_panels.h"

namespace pellinor {

class GameController;
class SpecialEventContentVisualizer;
class SpecialEventUIModelConverter;
class UIPageLoader;
struct SpecialEventData;

/// The special events screen's page: it loads the canvas, fills the side bar, hands the content panels to its content
/// visualizer and re-raises the frame's taps for the menu state.
class SpecialEventVisualizer : public Object {
public:
    enum class LoadProcessState { None = 0, Loading = 1, Loaded = 2 };

    Event<> EventCloseButtonClicked;
    Event<std::string> EventBannerButtonClicked;

    SpecialEventVisualizer();
    ~SpecialEventVisualizer() override;

    void Init(GameController& gameController);
    void Load();
    void Unload();
    void Dispose();
    LoadProcessState CurrentLoadProcessState() const { return currentLoadProcessState; }

    void PopulateSideBarPanel(const std::vector<Shared<SpecialEventData>>& list);
    void DepopulateSideBarPanel();
    Routine PopulateContentPanel(std::vector<Shared<SpecialEventData>> list);
    void DepopulateContentPanel();
    void SetSelectedSpecialEvent(const std::string& specialEventId);
    void RefreshSideBar(const std::vector<Shared<SpecialEventData>>& list);
    void RefreshContent(const SpecialEventData& specialEventData, const std::string& eventId);
    void ShowTooltip(Ref<Transform> referenceTransform, const std::string& itemId);
    void Show();
    void Hide();

    // Null until the canvas has loaded and again after Dispose, so test it before use.
    const Ref<UISpecialEventPanel>& Panel() const { return eventPanel; }
    const Owned<SpecialEventContentVisualizer>& ContentVisualizer() const { return contentVisualizer; }
    const SpecialEventUIModelConverter* Converter() const { return modelConverter.get(); }

private:
    Routine LoadCanvasProcess();
    void OnCanvasLoaded(Ref<BaseUIPage> page);
    void Unsubscribe();

    LoadProcessState currentLoadProcessState = LoadProcessState::None;
    Ref<UISpecialEventPanel> eventPanel;
    Ref<UISpecialEventCanvas> eventCanvas;
    Ref<UIPageLoader> uiPageLoader;
    // Declared before contentVisualizer, which points to it: members are destroyed in reverse
    // order, so the converter goes after its user.
    std::unique_ptr<SpecialEventUIModelConverter> modelConverter;
    Owned<SpecialEventContentVisualizer> contentVisualizer;
    RoutineSlot loadRoutine;
    // Empty while no page is asked for; otherwise the handle used to poll the load and to unload
    // the page.
    Guid specialEventPageLoadedId;
    bool isSubscribed = false;
};

} // namespace pellinor
