/*
 * Drives the single UI page for special events: Init builds the helpers, Load starts a routine
 * that asks the page loader for the canvas, and OnCanvasLoaded picks out the panel that the
 * display methods work on. Event data goes through the model converter to the side bar, or to the
 * content visualizer for the content area. Calls that need the panel before it is there do nothing
 * or log an error. Init has to come before Load, and Unload before Dispose, because Dispose drops
 * the page loader that Unload needs.
 */
#include "game/tasks/visualizers/special_event_visualizer.h"

#include "engine/core/enum_names.h"

#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/tasks/visualizers/special_event_content_visualizer.h"
#include "game/tasks/visualizers/special_event_ui_model_converter.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {
namespace {

constexpr Logger LOG("SpecialEventVisualizer| ");

} // namespace

SpecialEventVisualizer::SpecialEventVisualizer() = default;

// Defined here, where the converter is a complete type, since std::unique_ptr cannot delete a type
// that is only forward declared.
SpecialEventVisualizer::~SpecialEventVisualizer() = default;

void SpecialEventVisualizer::Init(GameController& gameController) {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    modelConverter = std::make_unique<SpecialEventUIModelConverter>(gameController);
    // The content visualizer gets a raw pointer to the converter that this class owns, so the
    // converter has to outlive it.
    contentVisualizer = MakeOwned<SpecialEventContentVisualizer>(modelConverter.get());
}

void SpecialEventVisualizer::Load() {
    if (currentLoadProcessState != LoadProcessState::None) {
        LOG.Error("{0}: Can't perform loading process in {1} state.", "Load", EnumName(currentLoadProcessState));
        return;
    }
    // The state check alone does not cover this: Unload sets the state back to None without
    // stopping the routine, so one may still be waiting.
    if (loadRoutine.IsRunning()) {
        LOG.Error("Load: a load routine is still running");
        return;
    }
    currentLoadProcessState = LoadProcessState::Loading;
    loadRoutine.Restart(LoadCanvasProcess());
}

Routine SpecialEventVisualizer::LoadCanvasProcess() {
    if (!uiPageLoader)
        co_return;
    // An id that is already set stands for a page already asked for; the routine then waits on it
    // instead of loading a second one.
    if (specialEventPageLoadedId.IsEmpty())
        specialEventPageLoadedId = uiPageLoader->LoadUIPage(UIPageEnum::SpecialEventCanvas,
                                                            Bind(this, &SpecialEventVisualizer::OnCanvasLoaded));
    co_await WaitUntil([this] { return uiPageLoader->IsLoadDone(specialEventPageLoadedId); });
    // Loaded says that the page load has ended, not that the panel was found: eventPanel can still
    // be null if OnCanvasLoaded gave up early.
    currentLoadProcessState = LoadProcessState::Loaded;
}

void SpecialEventVisualizer::OnCanvasLoaded(Ref<BaseUIPage> page) {
    eventCanvas = dynamic_cast<UISpecialEventCanvas*>(page.Get());
    if (!eventCanvas) {
        LOG.Error("LoadCanvasProcess: Canvas can not be null.");
        return;
    }
    eventPanel = eventCanvas->SpecialEventPanel().Get();
    if (!eventPanel) {
        LOG.Error("LoadCanvasProcess: special event panel can not be null.");
        return;
    }
    eventPanel->Init();
    if (isSubscribed)
        return;
    isSubscribed = true;
    eventPanel->EventCloseButtonClicked.Relay(this, EventCloseButtonClicked);
    eventPanel->SpecialEventSideBarPanel()->EventBannerButtonClicked.Relay(this, EventBannerButtonClicked);
}

// Takes back both relays by their owner, this. The flag is cleared before the live checks, so a
// second call returns at once even if the widgets had already gone.
void SpecialEventVisualizer::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (!eventPanel.IsLive())
        return;
    eventPanel->EventCloseButtonClicked.Remove(this);
    if (eventPanel->SpecialEventSideBarPanel().IsLive())
        eventPanel->SpecialEventSideBarPanel()->EventBannerButtonClicked.Remove(this);
}

void SpecialEventVisualizer::Unload() {
    if (currentLoadProcessState == LoadProcessState::None)
        return;
    if (!specialEventPageLoadedId.IsEmpty() && uiPageLoader)
        uiPageLoader->UnloadUIPage(specialEventPageLoadedId);
    // With the id cleared, the next Load asks for a new page instead of waiting on this one.
    specialEventPageLoadedId = {};
    currentLoadProcessState = LoadProcessState::None;
}

// The order matters: the handlers come off while eventPanel is still set, the routine stops before
// uiPageLoader is cleared because its wait condition calls the loader, and the content visualizer
// goes before the converter it points to.
void SpecialEventVisualizer::Dispose() {
    Unsubscribe();
    if (eventPanel.IsLive())
        eventPanel->Dispose();
    eventPanel = nullptr;
    loadRoutine.Stop();
    uiPageLoader = nullptr;
    eventCanvas = nullptr;
    if (contentVisualizer)
        contentVisualizer->Dispose();
    contentVisualizer = nullptr;
    if (modelConverter)
        modelConverter->Dispose();
    modelConverter.reset();
}

void SpecialEventVisualizer::PopulateSideBarPanel(const std::vector<Shared<SpecialEventData>>& list) {
    if (eventPanel && modelConverter)
        eventPanel->SpecialEventSideBarPanel()->Populate(modelConverter->CreateUISpecialEventBannerButtonModel(list));
}

void SpecialEventVisualizer::DepopulateSideBarPanel() {
    if (eventPanel)
        eventPanel->SpecialEventSideBarPanel()->Depopulate();
}

// Takes the list by value because a coroutine keeps its own copy of such parameters while
// suspended; a reference could outlast the caller's vector.
Routine SpecialEventVisualizer::PopulateContentPanel(std::vector<Shared<SpecialEventData>> list) {
    if (!eventPanel || !contentVisualizer)
        co_return;
    co_await contentVisualizer->PopulateContent(eventPanel->ContentContainer(), std::move(list));
}

void SpecialEventVisualizer::DepopulateContentPanel() {
    if (contentVisualizer)
        contentVisualizer->DepopulateContent();
}

void SpecialEventVisualizer::SetSelectedSpecialEvent(const std::string& specialEventId) {
    if (eventPanel)
        eventPanel->SpecialEventSideBarPanel()->SetSelectedBannerButton(specialEventId);
    if (contentVisualizer)
        contentVisualizer->SetSelectedContent(specialEventId);
}

void SpecialEventVisualizer::RefreshSideBar(const std::vector<Shared<SpecialEventData>>& list) {
    if (!eventPanel) {
        LOG.Error("RefreshSideBar: the special event panel is not loaded");
        return;
    }
    if (modelConverter)
        eventPanel->SpecialEventSideBarPanel()->Refresh(
            modelConverter->CreateUISpecialEventRefreshBannerButtonModel(list));
}

void SpecialEventVisualizer::RefreshContent(const SpecialEventData& specialEventData, const std::string& eventId) {
    if (contentVisualizer)
        contentVisualizer->RefreshContent(specialEventData, eventId);
}

void SpecialEventVisualizer::ShowTooltip(Ref<Transform> referenceTransform, const std::string& itemId) {
    // The panel supplies the tooltip and the canvas supplies the space it is placed in, so both
    // pages' parts must be loaded first.
    if (!eventPanel || !eventCanvas || !eventPanel->TooltipPanel()) {
        LOG.Error("ShowTooltip: eventPanel or eventCanvas is null.");
        return;
    }
    eventPanel->TooltipPanel()->ShowTooltip(UITooltipHelper::CreateUIItemUsageTooltipInfoModel(itemId),
                                            referenceTransform.Get(), eventCanvas->GetCanvas().Get(),
                                            eventCanvas->GetCanvasRectTransform(), {0, 0},
                                            UITooltipPlacementTypeEnum::Top, UITooltipAlignmentTypeEnum::Bottom);
}

void SpecialEventVisualizer::Show() {
    if (eventPanel)
        eventPanel->Show();
}

void SpecialEventVisualizer::Hide() {
    if (eventPanel)
        eventPanel->Hide();
}

} // namespace pellinor
