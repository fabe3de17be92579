/*
 * Builds the content panels of a list of special events, keeps them by event id and passes their
 * button clicks on as its own events. PopulateContent starts the template loads, then rents,
 * parents and fills one panel per event; RefreshContent, SetSelectedContent and the animation
 * triggers later work on the panels found in that lookup. An event's page id decides both the
 * asset to load and, through KindOf, the panel class expected in it, while the model converter
 * supplies the data shown. DepopulateContent gives up the panels but keeps the loaded templates
 * for the next PopulateContent, and Dispose releases those.
 */
#include "game/tasks/visualizers/special_event_content_visualizer.h"

#include "game/data/records/task_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/tasks/visualizers/special_event_ui_model_converter.h"
#include "game/tasks/widgets/ui_special_event_login_panels.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {
namespace {

constexpr Logger LOG("SpecialEventContentVisualizer| ");

/// The panel kind that each page of an event is drawn with.
enum class ContentKind { None, Task, Login, Membership, DailyAnimaPower, SeasonalLogin, ExpeditionLeader };

// Several pages can share one panel class, as the beginner and character task pages do. A page
// that isn't listed ends as None, which callers log as unhandled, so a new page needs an entry
// here as well as an asset whose component is of the matching class.
ContentKind KindOf(UIPageEnum page) {
    using enum ContentKind;
    if (page == UIPageEnum::SpecialEventBeginnerTasksPanel || page == UIPageEnum::SpecialEventCharacterTasksPanel)
        return Task;
    if (page == UIPageEnum::SpecialEventBeginnerLoginPanel || page == UIPageEnum::SpecialEventMonthlyLoginPanel ||
        page == UIPageEnum::SpecialEventDailyLoginPanel || page == UIPageEnum::SpecialEventCelebrateLoginPanel)
        return Login;
    if (page == UIPageEnum::SpecialEventMembershipPanel)
        return Membership;
    if (page == UIPageEnum::SpecialEventDailyAnimaPowerPanel)
        return DailyAnimaPower;
    if (page == UIPageEnum::SpecialEventHalloweenPanel || page == UIPageEnum::SpecialEventChristmasPanel)
        return SeasonalLogin;
    if (page == UIPageEnum::SpecialEventCorvannaExpeditionLeaderPanel)
        return ExpeditionLeader;
    return None;
}

// Casts the panel to the class its page calls for. Page id and asset are separate data and can
// disagree; then the mismatch is logged under the caller's step name and null is returned, on
// which the callers leave the panel alone.
template <class T>
T* As(UIBaseSpecialEventContentPanel& panel, std::string_view stepName, std::string_view className) {
    T* typed = dynamic_cast<T*>(&panel);
    if (!typed)
        LOG.Error("{0} : Unable to convert ui component to {1}", stepName, className);
    return typed;
}

} // namespace

SpecialEventContentVisualizer::SpecialEventContentVisualizer(SpecialEventUIModelConverter* modelConverter)
    : assetManager(SharedContext::Get<AssetManager>()), modelConverter(modelConverter) {
    const Ref<UIPageLoader> pageLoader = SharedContext::Get<UIPageLoader>();
    // Read once, here; asset names are chosen for this configuration from then on. Without a page
    // loader the 16:9 mobile layout is assumed.
    currentUIConfiguration = pageLoader ? pageLoader->CurrentUIConfiguration() : UIConfigurationEnum::Mobile16By9;
}

void SpecialEventContentVisualizer::Dispose() {
    // The exchange empties the member before the first handle is released, so the lookup doesn't
    // hold released handles at any point in the loop.
    for (const TemplateHandle& handle : std::exchange(uiContentAssetLookup, {}).Values())
        if (handle)
            handle->Release();
    // This drops the references and nothing else. Unsubscribing and disposing the panels is the
    // work of DepopulateContent, which has to run before this while the lookup still knows them.
    specialEventContentLookup.clear();
    assetManager = nullptr;
    modelConverter = nullptr;
}

// Gives nullopt both for a page id that names no page and for a page that has no asset in the
// current configuration.
std::optional<std::string> SpecialEventContentVisualizer::TryGetAssetName(const SpecialEventData& data) const {
    const UIPageEnum page = UIPageEnum::FromString(data.PageId);
    if (!page)
        return std::nullopt;
    return page->TryGetAssetName(currentUIConfiguration);
}

// The parameters are taken by value because the routine suspends while assets load, and references
// to the caller's objects could be gone when it resumes.
Routine SpecialEventContentVisualizer::PopulateContent(Ref<Transform> container,
                                                       std::vector<Shared<SpecialEventData>> list) {
    // The first pass only starts the loads and the second waits for them, so they can overlap
    // instead of running one after another.
    for (const Shared<SpecialEventData>& data : list) {
        if (!data)
            continue;
        const std::optional<std::string> assetName = TryGetAssetName(*data);
        if (!assetName) {
            LOG.Error("{0} : Unable to get asset name of page Id {1}", "LoadContentTemplates", data->PageId);
            continue;
        }
        // Handles are kept by asset name, so events with the same page share one load: three
        // events of which two use the same asset make two loads and three panels. A handle left
        // from an earlier call is reused too. Without an asset manager nothing is stored, and
        // LoadUIComponent reports the missing handle.
        if (!uiContentAssetLookup.contains(*assetName) && assetManager)
            uiContentAssetLookup.TryAdd(*assetName,
                                        assetManager->LoadComponentAsync<UIBaseSpecialEventContentPanel>(*assetName));
    }
    for (const Shared<SpecialEventData>& data : list) {
        if (!data)
            continue;
        const std::optional<std::string> assetName = TryGetAssetName(*data);
        if (!assetName) {
            LOG.Error("{0} : Unable to get asset name of page Id  {1}", "PopulateContent", data->PageId);
            continue;
        }
        // Waiting for the events one at a time keeps the panels parented in list order, even when
        // a later asset finishes first.
        co_await LoadUIComponent(*assetName, data->Id, container);
        // A failed load ends its routine normally, so this still runs; it finds no panel under the
        // event's id, logs that, and the loop goes on to the next event.
        PopulateContentPanel(*data);
    }
}

Routine SpecialEventContentVisualizer::LoadUIComponent(std::string assetName, std::string specialEventId,
                                                       Ref<Transform> container) {
    const TemplateHandle* found = uiContentAssetLookup.TryGet(assetName);
    if (!found || !*found) {
        LOG.Error("LoadUIComponent: no template handle for asset {0}", assetName);
        co_return;
    }
    // Copied because `found` points into the lookup, which may change or be emptied while this
    // routine is suspended.
    const TemplateHandle handle = *found;
    // An invalid handle ends the wait as well, since it might otherwise never report being done.
    // The check for a missing component below then catches it.
    co_await WaitUntil([handle] { return handle->IsDone() || !handle->IsValid(); });
    const Ref<UIBaseSpecialEventContentPanel> panelTemplate = handle->Component();
    if (!panelTemplate) {
        LOG.Error("LoadUIComponent: Invalid UI component");
        co_return;
    }
    // The template itself is not shown. Each event gets its own rented instance, so two events
    // with the same asset don't share a panel.
    const Ref<UIBaseSpecialEventContentPanel> panel = panelTemplate->Rent();
    panel->Init();
    panel->SetParent(container.Get());
    // Stored under the event id, not the asset name, and only after Init and SetParent, so a panel
    // found in the lookup has been through both.
    specialEventContentLookup[specialEventId] = panel;
}

// Needs the panel that LoadUIComponent stored for this event. The page id picks the method that
// fills it, and that method checks the panel's class itself through As.
void SpecialEventContentVisualizer::PopulateContentPanel(const SpecialEventData& data) {
    const Ref<UIBaseSpecialEventContentPanel>* found = specialEventContentLookup.TryGet(data.Id);
    if (!found || !*found) {
        LOG.Error("PopulateContentPanel : Unable to get special event content panel of id [{0}]", data.Id);
        return;
    }
    UIBaseSpecialEventContentPanel& panel = **found;
    switch (KindOf(UIPageEnum::FromString(data.PageId))) {
    case ContentKind::Task: PopulateEventTaskContentPanel(panel, data); break;
    case ContentKind::Login: PopulateEventLoginContentPanel(panel, data); break;
    case ContentKind::Membership: PopulateMembershipContentPanel(panel, data); break;
    case ContentKind::DailyAnimaPower: PopulateEvenDailyAPTaskContentPanel(panel, data); break;
    case ContentKind::SeasonalLogin: PopulateSeasonalLoginContentPanel(panel, data); break;
    case ContentKind::ExpeditionLeader: PopulateExpeditionLeaderContentPanel(panel, data); break;
    // Not an early exit: a panel of an unhandled page stays unfilled, but its extra content is
    // still updated below.
    case ContentKind::None: LOG.Error("PopulateContentPanel : Unhandled special event page {0}", data.PageId); break;
    }
    UpdateExtraContent(panel, data);
}

void SpecialEventContentVisualizer::UpdateExtraContent(UIBaseSpecialEventContentPanel& panel,
                                                       const SpecialEventData& data) {
    const Ref<UIBaseSpecialEventExtraContent> extra =
        panel.GetSceneObject()->GetComponent<UIBaseSpecialEventExtraContent>();
    // Extra content is an optional component on the panel's scene object, so its absence is normal
    // and isn't logged.
    if (!extra)
        return;
    extra->Init();
    // Both cases are set explicitly, so what is visible follows the event's flag and not the state
    // the panel came with.
    if (data.IsShowExtraContent)
        extra->Show();
    else
        extra->Hide();
}

// The two ids play different parts: data.Id finds the panel, while eventId names the event whose
// state is drawn in it. For a task panel stored under "A", a refresh with eventId "B" keeps panel
// "A", selects its header tab "B" and shows the tasks of "B". The panel must have been populated
// before, and its extra content isn't touched here.
void SpecialEventContentVisualizer::RefreshContent(const SpecialEventData& data, const std::string& eventId) {
    const Ref<UIBaseSpecialEventContentPanel>* found = specialEventContentLookup.TryGet(data.Id);
    if (!found || !*found) {
        LOG.Error("RefreshContent : Unable to get special event content panel of id [{0}]", data.Id);
        return;
    }
    UIBaseSpecialEventContentPanel& panel = **found;
    switch (KindOf(UIPageEnum::FromString(data.PageId))) {
    case ContentKind::Task: RefreshEventTaskContentPanel(panel, eventId); return;
    case ContentKind::Login: RefreshEventLoginContentPanel(panel, eventId); return;
    case ContentKind::Membership: RefreshMembershipContentPanel(panel, eventId); return;
    case ContentKind::DailyAnimaPower: RefreshEventDailyAPTaskContentPanel(panel, eventId); return;
    case ContentKind::SeasonalLogin: RefreshEventSeasonalLoginContentPanel(panel, data, eventId); return;
    case ContentKind::ExpeditionLeader: RefreshExpeditionLeaderContentPanel(panel, data, eventId); return;
    case ContentKind::None:
        LOG.Error("{0} : Unhandled refresh of special event asset type {1}", "RefreshContent", data.PageId);
        return;
    }
}

// Goes over all the panels so that selecting one also deselects the rest. An id without a panel
// therefore leaves none selected.
void SpecialEventContentVisualizer::SetSelectedContent(const std::string& specialEventId) {
    for (const auto& [id, panel] : specialEventContentLookup)
        if (panel)
            panel->SetSelectedContent(id == specialEventId);
}

// Looks the panel up by special event id; when there is none, the call is logged and has no other
// effect.
void SpecialEventContentVisualizer::TriggerShownAnimation(const std::string& specialEventId) {
    const Ref<UIBaseSpecialEventContentPanel> panel = TryGetContentPanel(specialEventId);
    if (!panel) {
        LOG.Error("TriggerShownAnimation: Fail to find UI panel for special event Id <{0}>.", specialEventId);
        return;
    }
    panel->TriggerShowAnimation();
}

void SpecialEventContentVisualizer::TriggerHideAnimation(const std::string& specialEventId) {
    const Ref<UIBaseSpecialEventContentPanel> panel = TryGetContentPanel(specialEventId);
    if (!panel) {
        LOG.Error("TriggerHideAnimation: Fail to find UI panel for special event Id <{0}>.", specialEventId);
        return;
    }
    panel->TriggerHideAnimation();
}

// Returns null for an id that was not loaded. It logs nothing, so callers can report the failure
// in their own words.
Ref<UIBaseSpecialEventContentPanel>
SpecialEventContentVisualizer::TryGetContentPanel(const std::string& specialEventId) const {
    const Ref<UIBaseSpecialEventContentPanel>* found = specialEventContentLookup.TryGet(specialEventId);
    return found ? *found : nullptr;
}

// Goes by the panel's actual class, since no page id is at hand here. The tests are independent
// rather than an else chain, so a panel that matches several of them through inheritance has the
// events of each removed.
void SpecialEventContentVisualizer::Unsubscribe(UIBaseSpecialEventContentPanel& panel) {
    // The events carry different arguments, so they are handled through their common base, which
    // is enough for removing a listener by its owner.
    if (auto* task = dynamic_cast<UISpecialEventTaskPanel*>(&panel))
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &task->EventClaimButtonClicked, &task->EventClaimAllButtonClicked, &task->EventShortcutButtonClicked,
                 &task->EventItemInfoButtonClicked, &task->EventHeaderTabButtonClicked,
                 &task->EventCharacterInfoButtonClicked})
            event->Remove(this);
    if (auto* login = dynamic_cast<UISpecialEventLoginPanel*>(&panel))
        login->EventItemInfoButtonClicked.Remove(this);
    if (auto* seasonal = dynamic_cast<UISeasonalLoginEventPanel*>(&panel))
        seasonal->EventClaimRewardButtonClicked.Remove(this);
    if (auto* membership = dynamic_cast<UIMembershipEventPanel*>(&panel))
        membership->EventExtendButtonClicked.Remove(this);
    if (auto* meals = dynamic_cast<UIAPLoginEventPanel*>(&panel))
        meals->EventMealButtonClicked.Remove(this);
    if (auto* leader = dynamic_cast<UIExpeditionLeaderEventPanel*>(&panel))
        leader->EventRewardButtonClicked.Remove(this);
    if (auto* consumable = dynamic_cast<UIConsumableItemRewardEventPanel*>(&panel))
        consumable->EventClaimRewardButtonClicked.Remove(this);
}

void SpecialEventContentVisualizer::DepopulateContent() {
    for (const Ref<UIBaseSpecialEventContentPanel>& panel : specialEventContentLookup.Values()) {
        // A panel may already have been destroyed while its reference is still in the lookup; such
        // an entry is skipped, as nothing can be called on it.
        if (!panel.IsLive())
            continue;
        // Done before Dispose, while the panel's events can still be reached, so that these
        // listeners don't outlive this visualizer's use of the panel.
        Unsubscribe(*panel);
        panel->Dispose();
    }
    // The template handles stay in uiContentAssetLookup, so populating again rents from assets
    // that are already loaded.
    specialEventContentLookup.clear();
}

// ---- Task panels

void SpecialEventContentVisualizer::PopulateEventTaskContentPanel(UIBaseSpecialEventContentPanel& panel,
                                                                  const SpecialEventData& data) {
    auto* task = As<UISpecialEventTaskPanel>(panel, "PopulateEventTaskContentPanel", "UISpecialEventTaskPanel");
    if (!task || !modelConverter)
        return;
    // Without a model the panel keeps its present content, but its buttons are still connected
    // below, as a later refresh can fill in the tasks.
    if (const std::optional<UISpecialEventTaskPanelModel> model =
            modelConverter->CreateUISpecialEventTaskPanelModel(data))
        task->Populate(*model);
    // Relay forwards a panel's event to the given event of this visualizer. Listeners subscribe
    // once to the visualizer and need not know which panels exist; `this` is the owner under which
    // Unsubscribe removes the connection.
    task->EventClaimButtonClicked.Relay(this, EventClaimButtonClicked);
    task->EventClaimAllButtonClicked.Relay(this, EventClaimAllButtonClicked);
    task->EventShortcutButtonClicked.Relay(this, EventShortcutButtonClicked);
    task->EventItemInfoButtonClicked.Relay(this, EventItemInfoButtonClicked);
    task->EventHeaderTabButtonClicked.Relay(this, EventHeaderTabButtonClicked);
    task->EventCharacterInfoButtonClicked.Relay(this, EventCharacterInfoButtonClicked);
}

void SpecialEventContentVisualizer::RefreshEventTaskContentPanel(UIBaseSpecialEventContentPanel& panel,
                                                                 const std::string& eventId) {
    auto* task = As<UISpecialEventTaskPanel>(panel, "RefreshEventTaskContentPanel", "UISpecialEventTaskPanel");
    if (!task || !modelConverter)
        return;
    // The tab and the task list are both set from the same eventId, so the highlighted tab matches
    // the tasks shown under it.
    task->SetSelectedHeaderTab(eventId);
    task->Refresh(modelConverter->CreateUISpecialEventTaskRefreshPanelModel(eventId));
}

// ---- Login panels

void SpecialEventContentVisualizer::PopulateEventLoginContentPanel(UIBaseSpecialEventContentPanel& panel,
                                                                   const SpecialEventData& data) {
    auto* login = As<UISpecialEventLoginPanel>(panel, "PopulateEventLoginContentPanel", "UISpecialEventLoginPanel");
    if (!login || !modelConverter)
        return;
    // As with the task panel, a missing model skips the filling and not the button connection.
    if (const std::optional<UISpecialEventLoginPanelModel> model =
            modelConverter->CreateUISpecialEventLoginPanelModel(data))
        login->Populate(*model);
    login->EventItemInfoButtonClicked.Relay(this, EventItemInfoButtonClicked);
}

void SpecialEventContentVisualizer::RefreshEventLoginContentPanel(UIBaseSpecialEventContentPanel& panel,
                                                                  const std::string& eventId) {
    auto* login = As<UISpecialEventLoginPanel>(panel, "RefreshEventLoginContentPanel", "UISpecialEventLoginPanel");
    if (!login || !modelConverter)
        return;
    const std::optional<UISpecialEventLoginRefreshPanelModel> model =
        modelConverter->CreateUISpecialEventLoginRefreshPanelModel(eventId);
    // Refresh runs even without a model and is told so by null. The pointer leads into the local
    // optional, so it is valid only during this call and the panel must copy whatever it wants to
    // keep.
    login->Refresh(model ? &*model : nullptr);
}

void SpecialEventContentVisualizer::PopulateSeasonalLoginContentPanel(UIBaseSpecialEventContentPanel& panel,
                                                                      const SpecialEventData& data) {
    auto* seasonal =
        As<UISeasonalLoginEventPanel>(panel, "PopulateSeasonalLoginContentPanel", "UISeasonalLoginEventPanel");
    if (!seasonal || !modelConverter)
        return;
    const std::optional<UISeasonalLoginEventPanelModel> model =
        modelConverter->CreateUISeasonalEventLoginPanelModel(data);
    // Unlike the other login panels, this one is populated even without a model and has to accept
    // null.
    seasonal->Populate(model ? &*model : nullptr);
    // The names differ here: the panel's claim click comes out as the consumable item claim event,
    // apart from the task panels' EventClaimButtonClicked.
    seasonal->EventClaimRewardButtonClicked.Relay(this, EventClaimConsumableItemRewardButtonClicked);
    seasonal->EventItemInfoButtonClicked.Relay(this, EventItemInfoButtonClicked);
}

void SpecialEventContentVisualizer::RefreshEventSeasonalLoginContentPanel(UIBaseSpecialEventContentPanel& panel,
                                                                          const SpecialEventData& data,
                                                                          const std::string& eventId) {
    auto* seasonal =
        As<UISeasonalLoginEventPanel>(panel, "RefreshEventSeasonalLoginContentPanel", "UISeasonalLoginEventPanel");
    if (!seasonal || !modelConverter)
        return;
    // Takes the special event's data as well as the event id, which is why this refresh has one
    // parameter more than that of the other login panels.
    const std::optional<UISeasonalLoginEventRefreshPanelModel> model =
        modelConverter->CreateUSeasonalEventLoginRefreshPanelModel(data, eventId);
    seasonal->Refresh(model ? &*model : nullptr);
}

// ---- Membership

void SpecialEventContentVisualizer::PopulateMembershipContentPanel(UIBaseSpecialEventContentPanel& panel,
                                                                   const SpecialEventData& data) {
    auto* membership = As<UIMembershipEventPanel>(panel, "PopulateMembershipContentPanel", "UIMembershipEventPanel");
    if (!membership || !modelConverter)
        return;
    // No model means no Populate, yet the extend button is connected either way.
    if (const std::optional<UIMembershipEventContentPanelModel> model =
            modelConverter->CreateUIMembershipEventPanelModel(data))
        membership->Populate(*model);
    membership->EventExtendButtonClicked.Relay(this, EventExtendButtonClicked);
}

void SpecialEventContentVisualizer::RefreshMembershipContentPanel(UIBaseSpecialEventContentPanel& panel,
                                                                  const std::string& eventId) {
    auto* membership = As<UIMembershipEventPanel>(panel, "RefreshMembershipContentPanel", "UIMembershipEventPanel");
    if (!membership || !modelConverter)
        return;
    // When the converter has no model for this event, the panel goes on showing what it had; it
    // isn't cleared.
    if (const std::optional<UIMembershipEventRefreshPanelModel> model =
            modelConverter->CreateUIMembershipRefreshModel(eventId))
        membership->Refresh(*model);
}

// ---- Daily anima power

void SpecialEventContentVisualizer::PopulateEvenDailyAPTaskContentPanel(UIBaseSpecialEventContentPanel& panel,
                                                                        const SpecialEventData& data) {
    auto* meals = As<UIAPLoginEventPanel>(panel, "PopulateEvenDailyAPTaskContentPanel", "UIAPLoginEventPanel");
    if (!meals || !modelConverter)
        return;
    const std::optional<UIAPLoginEventPanelModel> model = modelConverter->CreateUIAPLoginEventPanelModel(data);
    // Null is passed on when there is no model, so the panel itself decides how to look without
    // one.
    meals->Populate(model ? &*model : nullptr);
    // Add is used in place of Relay because the argument changes type: the widget's callback model
    // is copied field by field into APLoginButtonCallbackModel, which keeps the widget's type out
    // of this visualizer's event. The lambda captures `this`, so it must be removed before the
    // visualizer goes away; Unsubscribe does that for the meal button.
    meals->EventMealButtonClicked.Add(this, [this](const UIAPLoginButtonCallbackModel& callback) {
        EventMealButtonClicked(APLoginButtonCallbackModel{
            .EventId = callback.EventId, .TaskId = callback.TaskId, .MealType = callback.MealType});
    });
}

void SpecialEventContentVisualizer::RefreshEventDailyAPTaskContentPanel(UIBaseSpecialEventContentPanel& panel,
                                                                        const std::string& eventId) {
    auto* meals = As<UIAPLoginEventPanel>(panel, "RefreshEventDailyAPTaskContentPanel", "UIAPLoginEventPanel");
    if (!meals || !modelConverter)
        return;
    const std::optional<UIAPLoginEventRefreshPanelModel> model =
        modelConverter->CreateUIAPLoginEventRefreshPanelModel(eventId);
    // The refresh model lives only until this method returns, so the pointer must not be stored by
    // the panel.
    meals->Refresh(model ? &*model : nullptr);
}

// ---- Expedition leader

void SpecialEventContentVisualizer::PopulateExpeditionLeaderContentPanel(UIBaseSpecialEventContentPanel& panel,
                                                                         const SpecialEventData& data) {
    auto* leader =
        As<UIExpeditionLeaderEventPanel>(panel, "PopulateExpeditionLeaderContentPanel", "UIExpeditionLeaderEventPanel");
    if (!leader || !modelConverter)
        return;
    // Populate takes a reference here, so it is skipped when the converter yields nothing; the
    // refresh of the same panel takes a pointer and is called in both cases.
    if (const std::optional<UIExpeditionLeaderEventPanelModel> model =
            modelConverter->CreateUIExpeditionLeaderEventPanelModel(data))
        leader->Populate(*model);
    leader->EventRewardButtonClicked.Relay(this, EventExpeditionLeaderRewardButtonClicked);
}

void SpecialEventContentVisualizer::RefreshExpeditionLeaderContentPanel(UIBaseSpecialEventContentPanel& panel,
                                                                        const SpecialEventData& data,
                                                                        const std::string& eventId) {
    auto* leader =
        As<UIExpeditionLeaderEventPanel>(panel, "RefreshExpeditionLeaderContentPanel", "UIExpeditionLeaderEventPanel");
    if (!leader || !modelConverter)
        return;
    // Built from both the special event's data and the event id, so the caller has to pass the
    // data that belongs to this panel.
    const std::optional<UIExpeditionLeaderEventRefreshPanelModel> model =
        modelConverter->CreateUIExpeditionLeaderRefreshPanelModel(data, eventId);
    leader->Refresh(model ? &*model : nullptr);
}

} // namespace pellinor
