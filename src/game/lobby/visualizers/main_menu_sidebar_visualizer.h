#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class GameDataManager;
class MainMenuVisualizer;
struct SpecialEventData;
class UIMainMenuSidebarPanel;

/// Drives the lobby's sidebar for the main menu: builds the banners of the running special events, keeps their ribbons
/// of time left current when told to, and relays the sidebar's touches.
class MainMenuSidebarVisualizer : public Object {
public:
    Event<std::string> EventSpecialEventButtonClicked;
    Event<int> EventSpecialEventPaginationButtonClicked;
    Event<> EventSpecialEventBeginDragTriggered;
    Event<int> EventSpecialEventEndDragTriggered;
    Event<int> EventSpecialEventShownIndexChanged;

    void Init();
    void Dispose();
    /// Takes the sidebar of the main menu's lobby panel; logs when there is none.
    void SetupUIPanelComponents(MainMenuVisualizer* mainMenuVisualizer);
    void Subscribe();
    void Unsubscribe();
    bool HasUIMainMenuSidebarPanel() const { return static_cast<bool>(uiMainMenuSidebarPanel); }

    /// An event without both dates is left out.
    void PopulateEventBanner(const std::vector<Shared<SpecialEventData>>& events);
    void SetEventBannerTagBar(const std::string& bannerId, TimeSpan remainingTime);
    void AutoScrollEventBannerToIndex(int index);
    void ShowEventBanner();
    void HideEventBanner();
    void SetActivePanel(bool isActive);
    void Depopulate();
    void DepopulateEventBanner();

private:
    void LogError(std::string_view message) const;

    Ref<GameDataManager> gameDataManager;
    Ref<UIMainMenuSidebarPanel> uiMainMenuSidebarPanel;
    bool isSubscribed = false;
};

} // namespace pellinor
