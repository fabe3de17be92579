/*
 * Declares the object that stands between special event data and the panels drawn for it. Content
 * is populated from a list of events, refreshed one event at a time and taken down with
 * DepopulateContent. The private populate and refresh methods come in pairs, one pair for a kind
 * of panel, and work on the base panel type. Asset handles and panel references are kept in two
 * separate maps, and button presses leave through the public events.
 */
#pragma once

#include "game/services/assets/asset_manager.h"
#include "game/tasks/daily_anima_power_manager.h"
#include "game/tasks/widgets/ui_special_event_content_panels.h"
#include "game/ui/pages/ui_page_enum.h"

namespace pellinor {

// Named here through pointers, references and Shared handles alone, so forward declarations are
// enough.
class SpecialEventUIModelConverter;
struct SpecialEventData;

/// A meal button's press, as the special events screen takes it.
struct APLoginButtonCallbackModel {
    std::string EventId;
    std::string TaskId;
    // None marks a press whose meal has not been set.
    DailyAnimaPowerMealType MealType = DailyAnimaPowerMealType::None;
};

/// The content panels of the special events screen: it loads one for each listed event, of the kind its page names,
/// fills and refreshes them, shows the selected one and re-raises their buttons' events.
class SpecialEventContentVisualizer : public Object {
public:
    Event<Ref<Transform>, std::string> EventItemInfoButtonClicked;
    Event<> EventClaimAllButtonClicked;
    Event<std::string> EventClaimButtonClicked;
    Event<std::string, bool> EventExpeditionLeaderRewardButtonClicked;
    Event<std::string> EventShortcutButtonClicked;
    Event<std::string> EventHeaderTabButtonClicked;
    Event<> EventCharacterInfoButtonClicked;
    Event<> EventExtendButtonClicked;
    Event<APLoginButtonCallbackModel> EventMealButtonClicked;
    Event<> EventClaimConsumableItemRewardButtonClicked;

    // The converter comes in as a raw pointer, which does not keep it alive.
    explicit SpecialEventContentVisualizer(SpecialEventUIModelConverter* modelConverter);
    void Dispose();

    // Container and list are taken by value, so work that goes on after the call returns does not
    // lean on the caller's variables.
    Routine PopulateContent(Ref<Transform> container, std::vector<Shared<SpecialEventData>> list);
    void DepopulateContent();
    void RefreshContent(const SpecialEventData& specialEventData, const std::string& eventId);
    void SetSelectedContent(const std::string& specialEventId);
    void TriggerShownAnimation(const std::string& specialEventId);
    void TriggerHideAnimation(const std::string& specialEventId);

    [[nodiscard]] Ref<UIBaseSpecialEventContentPanel> TryGetContentPanel(const std::string& specialEventId) const;
    // Counts the asset handles in uiContentAssetLookup, not the panel references in
    // specialEventContentLookup.
    int LoadedTemplateCount() const { return Count(uiContentAssetLookup); }

private:
    using TemplateHandle = Shared<AssetComponentHandle<UIBaseSpecialEventContentPanel>>;

    Routine LoadUIComponent(std::string assetName, std::string specialEventId, Ref<Transform> container);
    void PopulateContentPanel(const SpecialEventData& specialEventData);
    void UpdateExtraContent(UIBaseSpecialEventContentPanel& panel, const SpecialEventData& specialEventData);
    [[nodiscard]] std::optional<std::string> TryGetAssetName(const SpecialEventData& specialEventData) const;
    void Unsubscribe(UIBaseSpecialEventContentPanel& panel);

    void PopulateEventTaskContentPanel(UIBaseSpecialEventContentPanel& panel, const SpecialEventData& data);
    void RefreshEventTaskContentPanel(UIBaseSpecialEventContentPanel& panel, const std::string& eventId);
    void PopulateEventLoginContentPanel(UIBaseSpecialEventContentPanel& panel, const SpecialEventData& data);
    void RefreshEventLoginContentPanel(UIBaseSpecialEventContentPanel& panel, const std::string& eventId);
    void PopulateMembershipContentPanel(UIBaseSpecialEventContentPanel& panel, const SpecialEventData& data);
    void RefreshMembershipContentPanel(UIBaseSpecialEventContentPanel& panel, const std::string& eventId);
    void PopulateEvenDailyAPTaskContentPanel(UIBaseSpecialEventContentPanel& panel, const SpecialEventData& data);
    void RefreshEventDailyAPTaskContentPanel(UIBaseSpecialEventContentPanel& panel, const std::string& eventId);
    void PopulateSeasonalLoginContentPanel(UIBaseSpecialEventContentPanel& panel, const SpecialEventData& data);
    // Takes the event data as well as the id, since the converter's seasonal refresh reads the
    // consumable item's id from it; the expedition refresh below needs the end date.
    void RefreshEventSeasonalLoginContentPanel(UIBaseSpecialEventContentPanel& panel, const SpecialEventData& data,
                                               const std::string& eventId);
    void PopulateExpeditionLeaderContentPanel(UIBaseSpecialEventContentPanel& panel, const SpecialEventData& data);
    void RefreshExpeditionLeaderContentPanel(UIBaseSpecialEventContentPanel& panel, const SpecialEventData& data,
                                             const std::string& eventId);

    Ref<AssetManager> assetManager;
    SpecialEventUIModelConverter* modelConverter = nullptr;
    // Keeps the asset handles, apart from the panel references in the next map.
    Map<std::string, TemplateHandle> uiContentAssetLookup;
    Map<std::string, Ref<UIBaseSpecialEventContentPanel>> specialEventContentLookup;
    UIConfigurationEnum currentUIConfiguration;
};

} // namespace pellinor
