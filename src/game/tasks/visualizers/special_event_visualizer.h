#pragma once

#include "engine/core/guid.h"
#include "game/tasks/widgets/ui_special_event_panels.h"

namespace pellinor {

class EventLoginManager;
class GameController;
class GameDataManager;
class InventoryManager;
class SpecialEventManager;
class SubscriptionManager;
class TasksManager;
class TimeManager;
class UIPageLoader;
struct SpecialEventData;
struct TasksObjectiveProgressionModel;

/// What the content panel's main button does for the shown event. A membership pays by itself; its button extends it.
enum class SpecialEventMainAction { None = 0, ClaimAll = 1, ClaimLogin = 2, ClaimConsumableItem = 3, Extend = 4 };

/// Turns game data and the player's standing into the special events screen's models: the side bar's buttons and
/// the content of one event's current sub-event.
class SpecialEventUIModelConverter {
public:
    /// Items one consumable claim uses, as its button says.
    static constexpr int CONSUMABLE_ITEM_USAGE_AMOUNT = 1;

    explicit SpecialEventUIModelConverter(GameController& gameController);
    void Dispose();

    std::vector<UISpecialEventBannerButtonModel>
    CreateUISpecialEventBannerButtonModel(const std::vector<Shared<SpecialEventData>>& events) const;
    Map<std::string, bool>
    CreateUISpecialEventRefreshBannerButtonModel(const std::vector<Shared<SpecialEventData>>& events) const;
    bool HasNotification(const SpecialEventData& event) const;
    /// The whole days to the end, or empty without an end or while more than the configured long stretch is left.
    std::string GetDayRemainingString(const std::optional<DateTime>& endDate) const;

    UISpecialEventContentModel CreateContentModel(const SpecialEventData& event, const std::string& eventId) const;
    SpecialEventMainAction MainActionOf(const SpecialEventData& event, const std::string& eventId) const;
    /// The tasks of a task event in the order they are shown: ready to claim, then in progress, then claimed.
    std::vector<Shared<TasksObjectiveProgressionModel>> SortedTasks(const std::string& eventId) const;

private:
    UITaskNodeModel CreateTaskNodeModel(const SpecialEventData& event,
                                        const TasksObjectiveProgressionModel& task) const;
    void FillTabs(UISpecialEventContentModel& model, const SpecialEventData& event, const std::string& eventId) const;
    void FillTasks(UISpecialEventContentModel& model, const SpecialEventData& event, const std::string& eventId) const;
    void FillLogin(UISpecialEventContentModel& model, const std::string& eventId) const;
    void FillMembership(UISpecialEventContentModel& model, const SpecialEventData& event,
                        const std::string& eventId) const;
    void FillConsumableItem(UISpecialEventContentModel& model, const SpecialEventData& event) const;

    Ref<TasksManager> tasksManager;
    Ref<GameDataManager> gameDataManager;
    Ref<EventLoginManager> eventLoginManager;
    Ref<SpecialEventManager> specialEventManager;
    Ref<SubscriptionManager> subscriptionManager;
    Ref<InventoryManager> inventoryManager;
    Ref<TimeManager> timeManager;
};

/// The special events screen's page: it loads it, fills the side bar and the content panel and re-raises the
/// player's taps for the menu state.
class SpecialEventVisualizer : public Object {
public:
    enum class LoadState { None = 0, Loading = 1, Loaded = 2 };

    Event<> EventCloseButtonClicked;
    Event<std::string> EventBannerButtonClicked;
    Event<std::string> EventTaskClaimButtonClicked;
    Event<std::string> EventTaskShortcutButtonClicked;
    Event<SpecialEventMainAction> EventMainButtonClicked;
    Event<std::string> EventTabClicked;

    SpecialEventVisualizer();
    ~SpecialEventVisualizer() override;

    void Initialize(GameController& gameController);
    void Load();
    void Unload();
    void Dispose();
    LoadState CurrentLoadState() const { return loadState; }

    void PopulateSideBarPanel(const std::vector<Shared<SpecialEventData>>& events);
    void RefreshSideBar(const std::vector<Shared<SpecialEventData>>& events);
    void SetSelectedSpecialEvent(const std::string& specialEventId);
    /// Shows the event's current sub-event in the content panel.
    void RefreshContent(const SpecialEventData& event, const std::string& eventId);
    void Depopulate();
    void Show();
    void Hide();
    /// The content panel alone steps aside while a meal is chosen and cooked.
    void SetContentVisible(bool isVisible);

    const Ref<UISpecialEventPanel>& Panel() const { return uiPanel; }
    const SpecialEventUIModelConverter* Converter() const { return converter ? &*converter : nullptr; }

private:
    Routine LoadRoutine();
    void Subscribe();
    void Unsubscribe();
    void OnTaskClaimClicked(int index);
    void OnTaskShortcutClicked(int index);
    void OnMainButtonClicked();

    LoadState loadState = LoadState::None;
    Ref<UIPageLoader> uiPageLoader;
    Guid pageLoadedId;
    RoutineSlot loadRoutine;
    Ref<UISpecialEventCanvas> uiCanvas;
    Ref<UISpecialEventPanel> uiPanel;
    std::optional<SpecialEventUIModelConverter> converter;
    std::vector<std::string> shownTaskIds;
    SpecialEventMainAction shownMainAction = SpecialEventMainAction::None;
    bool isSubscribed = false;
};

} // namespace pellinor
