#pragma once

#include "game/social/widgets/ui_announcement_popup.h"
#include "game/ui/popups/base_popup_visualizer.h"

namespace pellinor {

struct AnnouncementDisplayInfo;
struct AnnouncementDisplaySection;

/// Loads the announcement popup and translates between its handler and its components. Only the first section is
/// shown.
class AnnouncementVisualizer : public BasePopupVisualizer<UIAnnouncementPopup> {
public:
    Event<int> EventNodeClicked;

    /// The callback runs last, also when no popup could be made.
    void ShowPopup(Callback<> doneCallback);
    void HidePopup() override;
    void RefreshDisplay(const AnnouncementDisplayInfo& displayInfo);
    void RefreshHeaderNotifications(const AnnouncementDisplayInfo& displayInfo);
    static UIAnnouncementListModel GetUIListModel(const AnnouncementDisplaySection& section);
    void SetNotification(int index, bool isEnabled);
    void SelectNode(int index);
    void ShowWebView(const std::string& url);
    void DisplayEmpty();

protected:
    void SubscribePopupEvents(UIAnnouncementPopup& popup) override;
};

} // namespace pellinor
