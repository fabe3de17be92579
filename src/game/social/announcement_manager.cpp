/*
 * Filters the configured announcements by language and date, tracks which were read, and drives
 * the popup that lists them. The manager rebuilds its display model whenever a configuration
 * arrives, the language changes or an update is asked for, then raises an event. The handler
 * listens to that event while the popup is open, redraws the list and selects the first topic,
 * which marks it read through the manager and saves that at once. The handler's `Init` must run
 * before `Open`, which does nothing without a manager.
 */
#include "game/social/announcement_manager.h"

#include "engine/core/json.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/os/preferences.h"
#include "game/app/game_controller.h"
#include "game/backend/config/game_environment.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/text/json_helper.h"
#include "game/foundation/time/time_manager.h"
#include "game/services/settings/option_setting_controller.h"
#include "game/social/visualizers/announcement_visualizer.h"

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| ", "AnnouncementManager");
constexpr Logger HANDLER_LOG("{0}| ", "AnnouncementHandler");

} // namespace

// ---- Display model

bool AnnouncementDisplaySection::HasUnread() const {
    return std::ranges::any_of(Topics, [](const AnnouncementDisplayTopic& topic) { return !topic.HasRead; });
}

// Goes on after a match, so topics that share an id are all marked.
void AnnouncementDisplaySection::MarkRead(const std::string& id) {
    for (AnnouncementDisplayTopic& topic : Topics)
        if (topic.Data && topic.Data->Id == id)
            topic.MarkRead();
}

bool AnnouncementDisplayInfo::HasUnread() const {
    return std::ranges::any_of(SectionsLookup, [](const auto& entry) { return entry.second.HasUnread(); });
}

void AnnouncementDisplayInfo::MarkRead(const std::string& id) {
    for (auto& [key, section] : SectionsLookup)
        section.MarkRead(id);
}

// ---- Manager

AnnouncementManager::AnnouncementManager(RemoteConfigController& remoteConfigController,
                                         OptionSettingController& optionSettingController, TimeManager& timeManager)
    : remoteConfigController(&remoteConfigController), optionSettingController(&optionSettingController),
      timeManager(&timeManager) {}

void AnnouncementManager::Init() {
    subscriptions.Add(remoteConfigController->OnGameConfigGenerated, this, &AnnouncementManager::OnGameConfigGenerated);
    subscriptions.Add(remoteConfigController->OnPreviewGameConfigGenerated, this,
                      &AnnouncementManager::OnPreviewGameConfigGenerated);
    subscriptions.Add(optionSettingController->EventLanguageChanged, this, &AnnouncementManager::OnLanguageChanged);
    LoadSave();
}

void AnnouncementManager::Dispose() {
    subscriptions.Clear();
    saveData = {};
}

// Starts from empty data, so a player with nothing saved, or with text that cannot be parsed,
// counts as having read nothing.
void AnnouncementManager::LoadSave() {
    saveData = {};
    const std::string text = Service<Preferences>().GetString(std::string(SAVE_DATA_KEY));
    if (text.empty())
        return;
    try {
        const JsonValue json = JsonValue::Parse(text);
        // Fields are read into a local first; if the second one throws, the first is not kept
        // half-loaded in `saveData`. A missing field keeps its default.
        AnnouncementSaveData loaded;
        if (json.Has("ReadIds"))
            loaded.ReadIds = CustomHashSetConverter::ReadJson(json["ReadIds"]);
        if (json.Has("LastDisplayedDate"))
            loaded.LastDisplayedDate = json["LastDisplayedDate"].To<DateTime>();
        saveData = std::move(loaded);
    } catch (const std::exception& exception) {
        LOG.Error("Failed to load announcement save data: {}", exception.what());
    }
}

void AnnouncementManager::Save() const {
    // The doubled braces are how the format string writes single ones. The two key names must
    // match those in `LoadSave`, or the saved value is passed over when read.
    const std::string text =
        fmt::format(R"({{"ReadIds":{},"LastDisplayedDate":{}}})", CustomHashSetConverter::WriteJson(saveData.ReadIds),
                    ToJson(saveData.LastDisplayedDate));
    Service<Preferences>().SetString(std::string(SAVE_DATA_KEY), text);
}

void AnnouncementManager::ForceUpdateAnnouncement() {
    const Shared<GameEnvironmentAnnouncement> announcement = remoteConfigController->GetGameEnvironmentAnnouncement();
    if (!announcement) {
        LOG.Info("GameEnvironmentAnnouncement is null. Announcement will not be processed.");
        return;
    }
    ProcessAnnouncementData(announcement.Get());
}

void AnnouncementManager::OnGameConfigGenerated() {
    ForceUpdateAnnouncement();
}

// The argument is not needed, because `ProcessAnnouncementData` reads the language setting itself.
void AnnouncementManager::OnLanguageChanged(const std::string&) {
    ForceUpdateAnnouncement();
}

void AnnouncementManager::OnPreviewGameConfigGenerated(Shared<PreviewRemoteConfigs> configs) {
    if (!configs || !configs->AnnouncementConfig) {
        LOG.Info("AnnouncementConfig is null. Announcement will not be processed.");
        return;
    }
    // The controller is given the preview too, since `ForceUpdateAnnouncement` takes its data from
    // there.
    remoteConfigController->UpdateAnnouncement(configs->AnnouncementConfig);
    ProcessAnnouncementData(configs->AnnouncementConfig.Get());
}

void AnnouncementManager::ProcessAnnouncementData(const GameEnvironmentAnnouncement* announcement) {
    if (!announcement) {
        LOG.Error("Announcement is null");
        return;
    }
    const std::string selectedLanguage = OptionSettingController::GetLanguageSetting();
    // The model is rebuilt from nothing, so read marks come from `saveData` and not from the
    // earlier topics.
    displayedAnnouncement = {};
    for (const auto& [key, items] : announcement->Announcements) {
        // The section is created even if none of its items pass the filter, so a section can exist
        // with no topics. `HasTopic` checks for both cases.
        AnnouncementDisplaySection& section = displayedAnnouncement.SectionsLookup[key];
        for (const Shared<AnnouncementData>& item : items)
            if (item && IsSelectedLanguage(selectedLanguage, item->Language) &&
                IsWithinTimeRange(item->StartDate, item->EndDate))
                section.Topics.emplace_back(item, saveData.ReadIds.contains(item->Id));
    }
    // Raised last, because the handler reads the finished model from inside this event.
    EventAnnouncementUpdated();
}

bool AnnouncementManager::IsSelectedLanguage(const std::string& selectedLanguage,
                                             const std::string& dataLanguage) const {
    // An item without a language is rejected, not treated as meant for everyone; that takes the
    // explicit "all".
    if (selectedLanguage.empty() || dataLanguage.empty()) {
        LOG.Error("selectedLanguage or dataLanguage is null or empty.");
        return false;
    }
    // Both sides are lowered, so "EN" in the data matches "en" in the settings, and "All" matches
    // any language.
    const std::string language = ToLower(dataLanguage);
    return language == ALL_LANGUAGES || language == ToLower(selectedLanguage);
}

// The configuration can arrive before the server's clock does; the device's clock stands in until then.
DateTime AnnouncementManager::Today() const {
    return (timeManager && timeManager->HasServerTime() ? timeManager->CurrentServerTime() : DateTime::UtcNow()).Date();
}

// Only today is cut to its date, so an end at any time of its date still shows that day, and a start after midnight
// waits for the next one.
bool AnnouncementManager::IsWithinTimeRange(DateTime startTime, DateTime endTime) const {
    // On the 10th, `today` is the 10th at 00:00. An end at 00:00 on the 10th still passes, while a
    // start at 09:00 on the 10th is later than `today` and fails until the 11th.
    const DateTime today = Today();
    return !(today < startTime) && !(endTime < today);
}

void AnnouncementManager::MarkRead(const std::string& id) {
    if (id.empty()) {
        LOG.Error("Id is null or empty.");
        return;
    }
    // An id already in the set ends here, which spares a write to the preferences each time a read
    // topic is opened again.
    if (!saveData.ReadIds.insert(id))
        return;
    Save();
    // The displayed copy is updated in place, so `HasUnread` is right without a rebuild. No update
    // event is raised, so marking a topic from `SelectTopic` does not set off a redraw.
    displayedAnnouncement.MarkRead(id);
}

bool AnnouncementManager::HasDisplayedToday() const {
    // A player who has never seen the popup has the smallest date stored, which does not equal
    // today.
    return Today() == saveData.LastDisplayedDate.Date();
}

void AnnouncementManager::MarkDisplayedToday() {
    saveData.LastDisplayedDate = Today();
    Save();
}

// ---- Handler

void AnnouncementHandler::Init() {
    const Ref<GameController> gameController = SharedContext::Get<GameController>();
    if (!gameController)
        return;
    // Without a game controller both members stay null, and `Open` then returns without creating
    // anything.
    announcementManager = gameController->GetAnnouncementManager().Get();
    errorMessageController = gameController->GetErrorMessageController().Get();
}

void AnnouncementHandler::Open() {
    if (isActive) {
        HANDLER_LOG.Error("Announcement is already active.");
        return;
    }
    if (!announcementManager)
        return;
    announcementVisualizer = MakeOwned<AnnouncementVisualizer>();
    announcementVisualizer->Init();
    // The update comes before the subscription below, so its event does not reach this handler;
    // the first drawing is left to `OnPopupShown`.
    announcementManager->ForceUpdateAnnouncement();
    subscriptions.Add(announcementManager->EventAnnouncementUpdated, this, &AnnouncementHandler::OnAnnouncementUpdated);
    subscriptions.Add(announcementVisualizer->EventCloseButtonClicked, this,
                      &AnnouncementHandler::OnCloseButtonClicked);
    subscriptions.Add(announcementVisualizer->EventNodeClicked, this, &AnnouncementHandler::OnNodeClicked);
    if (errorMessageController)
        subscriptions.Add(errorMessageController->EventShowErrorMessage, this,
                          &AnnouncementHandler::OnShowErrorMessage);
    // Both flags are set before `ShowPopup`, as its callback reads `isActive` and clears
    // `isShowing`. Set afterwards, they would undo a callback that ran straight away.
    isActive = true;
    isShowing = true;
    announcementVisualizer->ShowPopup(Bind(this, &AnnouncementHandler::OnPopupShown));
}

void AnnouncementHandler::OnPopupShown() {
    isShowing = false;
    // The popup may have been closed while it was loading, in which case there is nothing left to
    // draw on.
    if (!isActive || !announcementVisualizer)
        return;
    // Without its popup the handler would stay open with nothing to close, and the main menu's popups would wait on
    // it for good.
    if (!announcementVisualizer->CurrentPopup()) {
        HANDLER_LOG.Error("Announcement popup could not be loaded.");
        Close(true);
        return;
    }
    RefreshDisplay();
}

void AnnouncementHandler::ForceUpdateAnnouncement() {
    if (announcementManager)
        announcementManager->ForceUpdateAnnouncement();
    // The manager raises no event when the configuration holds no announcement, so the redraw is
    // also asked for here.
    if (isActive)
        RefreshDisplay();
}

void AnnouncementHandler::Dispose() {
    // The event for a close by the player is not raised when the handler itself is being disposed.
    if (isActive)
        Close(false);
    announcementManager = nullptr;
    errorMessageController = nullptr;
}

void AnnouncementHandler::Close(bool isInvokeEvent) {
    if (!isActive) {
        HANDLER_LOG.Error("Announcement is already not active.");
        return;
    }
    selectedTopicIndex.reset();
    // The flag and the subscriptions go first, so events raised while the popup is torn down do
    // not lead back into this method.
    isActive = false;
    subscriptions.Clear();
    if (announcementVisualizer) {
        announcementVisualizer->HidePopup();
        // The member is already null while the visualizer is disposed, so the null checks
        // elsewhere hold during that call.
        std::exchange(announcementVisualizer, nullptr)->Dispose();
    }
    // Raised last, when the handler is fully closed, so a listener may call `Open` again from
    // here.
    if (isInvokeEvent)
        EventClosedByPlayer();
}

// Looks at the first section only, the same one that `SelectTopic` picks from. The manager must
// not be null; `RefreshDisplay` checks that beforehand.
bool AnnouncementHandler::HasTopic() const {
    const AnnouncementDisplayInfo& info = announcementManager->DisplayedAnnouncement();
    return !info.SectionsLookup.empty() && !info.SectionsLookup.begin()->second.Topics.empty();
}

void AnnouncementHandler::RefreshDisplay() {
    // Updates that arrive while the popup is loading are dropped here without loss, since
    // `OnPopupShown` draws the latest model.
    if (!announcementManager || !announcementVisualizer || isShowing)
        return;
    announcementVisualizer->RefreshDisplay(announcementManager->DisplayedAnnouncement());
    // A redraw starts the list over, so the selection is made anew.
    selectedTopicIndex.reset();
    if (HasTopic())
        SelectTopic(0);
}

void AnnouncementHandler::SelectTopic(int index) {
    // An empty selection equals no index, so after the reset in `RefreshDisplay` topic 0 is opened
    // again even if it was selected before.
    if (selectedTopicIndex == index || !announcementManager || !announcementVisualizer)
        return;
    const AnnouncementDisplayInfo& info = announcementManager->DisplayedAnnouncement();
    if (info.SectionsLookup.empty()) {
        HANDLER_LOG.Info("DisplaySection is null");
        return;
    }
    const AnnouncementDisplaySection& section = info.SectionsLookup.begin()->second;
    // The index can come from a click in the list, so it is checked against the topics held now.
    if (index < 0 || index >= Count(section.Topics))
        return;
    selectedTopicIndex = index;
    // `Data` is not null here, because `ProcessAnnouncementData` adds only items that exist. The
    // shared copy keeps the item alive through the calls below.
    const Shared<AnnouncementData> data = section.Topics[index].Data;
    // Marking comes before the header refresh, which is handed the model and so sees this topic as
    // read.
    announcementManager->MarkRead(data->Id);
    announcementVisualizer->SetNotification(index, false);
    announcementVisualizer->SelectNode(index);
    announcementVisualizer->RefreshHeaderNotifications(announcementManager->DisplayedAnnouncement());
    announcementVisualizer->ShowWebView(data->Url);
}

} // namespace pellinor
