/*
 * Drives the announcement popup: ShowPopup loads it and hooks its events, RefreshDisplay fills the
 * list from the first section of the display data, and the small setters change single rows or the
 * detail view. They share no state but the current popup, which is fetched anew on each call, so a
 * call made while none exists does nothing.
 */
#include "game/social/visualizers/announcement_visualizer.h"

#include "game/backend/config/game_environment.h"
#include "game/social/announcement_manager.h"

namespace pellinor {

void AnnouncementVisualizer::ShowPopup(Callback<> doneCallback) {
    LoadPopup(Bind(this, [this, doneCallback](const Ref<UIAnnouncementPopup>& popup) {
        if (popup) {
            popup->EventCloseButtonClicked.Add(this, [this] { RaiseEventCloseButtonClicked(); });
            popup->Body()->List()->EventNodeClicked.Relay(this, EventNodeClicked);
            popup->Show();
        }
        doneCallback();
    }));
}

// Left empty because ShowPopup attaches the handlers itself in its load callback, and HidePopup
// takes the same two off.
void AnnouncementVisualizer::SubscribePopupEvents(UIAnnouncementPopup&) {}

void AnnouncementVisualizer::HidePopup() {
    const Ref<UIAnnouncementPopup> popup = CurrentPopup();
    if (!popup)
        return;
    // The handlers come off before the popup hides, so showing it again does not stack a second
    // set.
    popup->EventCloseButtonClicked.Remove(this);
    popup->Body()->List()->EventNodeClicked.Remove(this);
    popup->Hide();
}

void AnnouncementVisualizer::RefreshDisplay(const AnnouncementDisplayInfo& displayInfo) {
    const Ref<UIAnnouncementPopup> popup = CurrentPopup();
    if (!popup)
        return;
    // The emptiness test must come first, since begin() may not be dereferenced on an empty
    // lookup.
    if (displayInfo.SectionsLookup.empty() || displayInfo.SectionsLookup.begin()->second.Topics.empty()) {
        DisplayEmpty();
        return;
    }
    RefreshHeaderNotifications(displayInfo);
    popup->Body()->SetEmpty(false);
    popup->Body()->List()->Populate(GetUIListModel(displayInfo.SectionsLookup.begin()->second));
}

void AnnouncementVisualizer::RefreshHeaderNotifications(const AnnouncementDisplayInfo& displayInfo) {
    if (const Ref<UIAnnouncementPopup> popup = CurrentPopup())
        popup->SetHeaderDotNotification(0, !displayInfo.SectionsLookup.empty() &&
                                               displayInfo.SectionsLookup.begin()->second.HasUnread());
}

// Rows keep the order of the topics, so row index 2 is section.Topics[2]; SetNotification and
// SelectNode count the same way. Topic data must not be null here.
UIAnnouncementListModel AnnouncementVisualizer::GetUIListModel(const AnnouncementDisplaySection& section) {
    UIAnnouncementListModel model;
    for (const AnnouncementDisplayTopic& topic : section.Topics)
        model.Nodes.push_back({.IsShowNotification = !topic.HasRead, .LocalizedTitleText = topic.Data->Title});
    return model;
}

void AnnouncementVisualizer::SetNotification(int index, bool isEnabled) {
    if (const Ref<UIAnnouncementPopup> popup = CurrentPopup())
        popup->Body()->List()->SetNodeNotification(index, isEnabled);
}

void AnnouncementVisualizer::SelectNode(int index) {
    if (const Ref<UIAnnouncementPopup> popup = CurrentPopup())
        popup->Body()->List()->SelectNode(index);
}

void AnnouncementVisualizer::ShowWebView(const std::string& url) {
    if (const Ref<UIAnnouncementPopup> popup = CurrentPopup())
        popup->Body()->Detail()->ShowWebView(url);
}

void AnnouncementVisualizer::DisplayEmpty() {
    if (const Ref<UIAnnouncementPopup> popup = CurrentPopup())
        popup->SetEmpty();
}

} // namespace pellinor
