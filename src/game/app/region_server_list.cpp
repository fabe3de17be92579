/*
 * Shows the regions as a list of buttons and reports the player's choice when the panel closes.
 * The widgets only draw models and raise events; the visualizer at the end holds the state and
 * decides what a click means. A click travels from the button to its list as an index, and the
 * visualizer turns the index into a region id. While the panel is open the visualizer works on the
 * set of regions it took in Show, and letting go of that set marks the panel as closed.
 */
#include "game/app/region_server_list.h"

#include "engine/animation/animator.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "game/app/region_manager.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

REGISTER_COMPONENT(UIRegionButton);
REGISTER_COMPONENT(UIRegionServerList);
REGISTER_COMPONENT(UIServerListPanel);

void UIRegionButton::Describe(Fields& fields) {
    UIGenericSecondaryButton::Describe(fields);
    fields("defaultObject", defaultObject);
    fields("selectObject", selectObject);
    fields("disabledObject", disabledObject);
}

void UIRegionButton::Populate(const UIRegionButtonModel& model) {
    UIGenericSecondaryButton::Populate(
        UIGenericSecondaryButtonModel::FromKey(model.ButtonTextKey, model.ButtonTextParam));
    // The looks are switched independently and can be layered: ShowRegion leaves the default look
    // on for every region and adds the selected look to one.
    defaultObject->SetActive(model.IsDefaultObjectActive);
    selectObject->SetActive(model.IsSelectObjectActive);
    disabledObject->SetActive(model.IsDisabledObjectActive);
}

void UIRegionServerList::Describe(Fields& fields) {
    fields("scrollView", scrollView);
    buttons.Describe(fields, "buttonTemplate", "buttonParent");
}

void UIRegionServerList::Populate(const UIRegionServerListModel& model, std::optional<float> scrollPosition) {
    // Set before Populate, so that buttons created there get their click handler.
    buttons.OnCreated(Bind(this, &UIRegionServerList::OnButtonCreated));
    buttons.Populate(model.RegionButtonModels);
    if (!scrollPosition)
        return;
    // A normalised position is relative to the height of the content, so the new rows must be laid
    // out before the scroll position is set.
    RebuildLayout(*RectTransform::Of(buttons.Container()));
    scrollView->SetVerticalNormalizedPosition(*scrollPosition);
}

void UIRegionServerList::OnButtonCreated(UIRegionButton& button) {
    // The index is looked up at the moment of the click, so it matches the button's place in the
    // list at that time.
    button.EventButtonClicked.Add(this,
                                  [this, clicked = Ref(&button)] { EventOnButtonClicked(IndexOf(buttons, clicked)); });
}

void UIServerListPanel::Describe(Fields& fields) {
    fields("animator", animator);
    fields("closeButton", closeButton);
    fields("backgroundButton", backgroundButton);
    fields("headerText", headerText);
    fields("regionList", regionList);
    fields("serverList", serverList);
}

void UIServerListPanel::OnCreated() {
    // Both ways of closing raise the same event. The panel does not hide itself; the visualizer
    // does that in answer.
    closeButton->ButtonClicked.Relay(this, EventClosePanelClicked);
    backgroundButton->ButtonClicked.Relay(this, EventClosePanelClicked);
}

void UIServerListPanel::Show() {
    ResetAndSetTrigger(animator, "popup-show");
}

void UIServerListPanel::Hide() {
    ResetAndSetTrigger(animator, "popup-hide");
}

void UIServerListPanel::SetHeaderText(std::string_view localizationKey) {
    LocalizationHelper::SetLocalizedText(headerText, localizationKey);
}

void RegionServerListVisualizer::Init(UIServerListPanel& serverListPanel) {
    regionManager = SharedContext::Get<RegionManager>();
    panel = &serverListPanel;
    subscriptions.Add(panel->EventClosePanelClicked, this, &RegionServerListVisualizer::OnCloseClicked);
    subscriptions.Add(panel->RegionList().EventOnButtonClicked, this, &RegionServerListVisualizer::OnRegionClicked);
}

void RegionServerListVisualizer::Dispose() {
    // Must come before the panel is let go, because Hide still needs it.
    Hide();
    subscriptions.Clear();
    panel = nullptr;
}

void RegionServerListVisualizer::Show() {
    if (!regionManager->SupportedRegionServer())
        return DebugLogHelper::LogError("RegionServerListVisualizer.Show() : supportedInfo is null");
    if (!regionManager->TryGetSelectedOrDefaultServerId())
        return DebugLogHelper::LogError("RegionServerListVisualizer.Show() : TryGetSelectedOrDefaultServerId() failed");
    // This can fail even after the check above: a default server may be named in the configuration
    // and yet be missing from the supported servers.
    const std::optional<std::string> regionId = regionManager->TryGetSelectedOrDefaultRegionId();
    if (!regionId)
        return DebugLogHelper::LogError(
            "RegionServerListVisualizer.Show() : supportedInfo.ServerInfos.TryGetValue() failed");

    // Set only after the checks have passed. Hide and the click handlers read a non-empty value as
    // "the panel is open".
    supported = regionManager->SupportedRegionServer();
    panel->Show();
    panel->SetHeaderText(LocalizationKeys::Region::LIST_HEADER);
    ShowRegion(*regionId);
}

// The hiding animation starts from full opacity, so it must not play on a panel that is closed.
void RegionServerListVisualizer::Hide() {
    // Clearing the set in the same step makes a second Hide do nothing, and IsLive covers a panel
    // destroyed before this object.
    if (std::exchange(supported, nullptr) && panel.IsLive())
        panel->Hide();
}

void RegionServerListVisualizer::ShowRegion(const std::string& regionId) {
    cachedSelectedRegionId = regionId;
    // The first id exists, since RegionManager keeps no region without servers.
    cachedSelectedServerId = supported->RegionInfos.at(regionId).ServerIds.at(0);

    const std::vector<std::string> regionIds = supported->RegionInfos.Keys();
    const UIRegionServerListModel model{Select(regionIds, [&](const std::string& id) {
        return UIRegionButtonModel{.ButtonTextKey = LocalizationKeys::Region::PREFIX + id,
                                   .IsDefaultObjectActive = true,
                                   .IsSelectObjectActive = id == regionId};
    })};
    panel->RegionList().Show();
    // With regions a, b and c, choosing c scrolls to the bottom (0) and choosing a or b to the top
    // (1). A single region is also the last, so it gives 0.
    panel->RegionList().Populate(model, regionId == regionIds.back() ? 0.0f : 1.0f);
    panel->ServerList().Hide();
}

void RegionServerListVisualizer::OnRegionClicked(int index) {
    if (!supported)
        return;
    // The index fits because the buttons were made from the keys of this same set, even if a new
    // configuration has arrived since.
    const std::string regionId = supported->RegionInfos.Keys().at(index);
    // A click on the region already chosen changes nothing and leaves the scroll position alone.
    if (regionId != cachedSelectedRegionId)
        ShowRegion(regionId);
}

void RegionServerListVisualizer::OnCloseClicked() {
    // A second click on a closing panel ends here, so one opening reports one choice.
    if (!supported)
        return;
    // Hides first, so that a listener which opens the panel again does not have it closed straight
    // after. The cached ids survive Hide.
    Hide();
    EventRegionAndServerSelected(cachedSelectedRegionId, cachedSelectedServerId);
}

} // namespace pellinor
