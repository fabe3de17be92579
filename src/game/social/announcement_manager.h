#pragma once

#include "game/foundation/prelude.h"
#include "game/ui/badges/dot_notification_manager.h"

namespace pellinor {

class AnnouncementVisualizer;
class ErrorMessageController;
class OptionSettingController;
class RemoteConfigController;
class TimeManager;
struct AnnouncementData;
struct ErrorMessageDetails;
struct GameEnvironmentAnnouncement;
struct PreviewRemoteConfigs;

/// One announcement as the popup lists it.
struct AnnouncementDisplayTopic {
    AnnouncementDisplayTopic(Shared<AnnouncementData> data, bool hasRead) : Data(std::move(data)), HasRead(hasRead) {}
    void MarkRead() { HasRead = true; }

    Shared<AnnouncementData> Data;
    bool HasRead = false;
};

struct AnnouncementDisplaySection {
    bool HasUnread() const;
    void MarkRead(const std::string& id);

    std::vector<AnnouncementDisplayTopic> Topics;
};

/// The announcements that suit the player's language and today's server date, by section.
struct AnnouncementDisplayInfo {
    bool HasUnread() const;
    void MarkRead(const std::string& id);

    Map<std::string, AnnouncementDisplaySection> SectionsLookup;
};

/// Turns the announcements of the remote configuration into what the popup shows, and remembers which ones the
/// player has opened and on which server day the popup last opened by itself.
class AnnouncementManager : public Object {
public:
    static constexpr std::string_view ALL_LANGUAGES = "all";
    static constexpr std::string_view SAVE_DATA_KEY = "AnnouncementSaveData";

    /// Kept as JSON text in the preferences.
    struct AnnouncementSaveData {
        Set<std::string> ReadIds;
        /// A server date at midnight; the smallest date when never.
        DateTime LastDisplayedDate;
    };

    Event<> EventAnnouncementUpdated;

    AnnouncementManager(RemoteConfigController& remoteConfigController,
                        OptionSettingController& optionSettingController, TimeManager& timeManager);
    void Init();
    void Dispose();

    void ForceUpdateAnnouncement();
    void MarkRead(const std::string& id);
    /// The day ends at midnight of the server's clock.
    bool HasDisplayedToday() const;
    void MarkDisplayedToday();
    bool HasUnread() const { return displayedAnnouncement.HasUnread(); }
    DotNotificationStatus GetNotificationStatus() const { return {HasUnread() ? 1 : 0}; }
    const AnnouncementDisplayInfo& DisplayedAnnouncement() const { return displayedAnnouncement; }
    const AnnouncementSaveData& SaveData() const { return saveData; }

private:
    void LoadSave();
    void Save() const;
    void OnGameConfigGenerated();
    void OnPreviewGameConfigGenerated(Shared<PreviewRemoteConfigs> configs);
    void OnLanguageChanged(const std::string& language);
    void ProcessAnnouncementData(const GameEnvironmentAnnouncement* announcement);
    bool IsSelectedLanguage(const std::string& selectedLanguage, const std::string& dataLanguage) const;
    bool IsWithinTimeRange(DateTime startTime, DateTime endTime) const;
    DateTime Today() const;

    Ref<RemoteConfigController> remoteConfigController;
    Ref<OptionSettingController> optionSettingController;
    Ref<TimeManager> timeManager;
    AnnouncementSaveData saveData;
    AnnouncementDisplayInfo displayedAnnouncement;
    Subscriptions subscriptions;
};

/// Opens the announcement popup for the main menu, selects and marks its topics, and closes it, telling the main
/// menu when the player (or an error message) closed it.
class AnnouncementHandler : public Object {
public:
    Event<> EventClosedByPlayer;

    void Init();
    void Open();
    void ForceUpdateAnnouncement();
    void Dispose();
    bool IsActive() const { return isActive; }

private:
    void Close(bool isInvokeEvent);
    void OnPopupShown();
    void RefreshDisplay();
    void SelectTopic(int index);
    bool HasTopic() const;
    void OnAnnouncementUpdated() { RefreshDisplay(); }
    void OnCloseButtonClicked() { Close(true); }
    void OnNodeClicked(int index) { SelectTopic(index); }
    void OnShowErrorMessage(const ErrorMessageDetails&) { Close(true); }

    Ref<ErrorMessageController> errorMessageController;
    Ref<AnnouncementManager> announcementManager;
    Owned<AnnouncementVisualizer> announcementVisualizer;
    bool isActive = false;
    bool isShowing = false;
    std::optional<int> selectedTopicIndex;
    Subscriptions subscriptions;
};

} // namespace pellinor
