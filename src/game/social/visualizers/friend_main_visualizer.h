/*
 * Declares the classes that turn friend data into display models and put them on the friend
 * screen. FriendMainVisualizer holds the pages and hands out their canvases and main panel. Lists
 * of players come in through its Populate methods, or through FriendRequestsVisualizer for the
 * requests tab, and both classes keep a FriendUIModelConverter for building the models. Presses
 * travel the other way, as events. A helper visualizer takes its widgets from FriendMainVisualizer
 * in its own Init, so the pages have to be loaded by then.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/social/friend_manager.h"
#include "game/social/widgets/ui_friend_pact_member_panel.h"
#include "game/social/widgets/ui_friend_panels.h"
#include "game/ui/pages/ui_page_set.h"

namespace engine {
class Light;
}

namespace pellinor {

// These types appear below only behind pointers, references or Refs, so a declaration is enough
// here. A source file that calls into them has to include their headers itself.
class CharacterManager;
class GameDataManager;
class UIPageLoader;
struct GetPlayerProfilesResponseModel;

/// A player to list on the requests tab, with whether the player has already asked them.
using FriendRequestStatusList = std::vector<std::pair<Shared<BaseFriendModel>, bool>>;

/// Builds the friend screen's display models: tab buttons, the main panel, one row per player with its title, icon,
/// level, lent cadet and last login, and the screen's fixed texts. A player whose title or icon cannot be resolved
/// is left out of a list.
class FriendUIModelConverter {
public:
    FriendUIModelConverter(GameDataManager* gameDataManager, CharacterManager* characterManager);

    UIFriendTabPanelModel GetUIFriendTabPanelModel(FriendTabTypeEnum selectedTab) const;
    UIFriendMainPanelModel GetUIFriendMainPanelModel(FriendTabTypeEnum selectedTab,
                                                     const std::vector<Shared<FriendModel>>* friendModels,
                                                     DateTime currentServerTime, int currentFriendCount,
                                                     int currentPendingRequestCount, int dropdownIndex,
                                                     const std::string& subHeaderLocalizationKey,
                                                     bool isRefreshButtonEnabled, bool isSortingEnabled,
                                                     bool isSortByAscending, bool isEnableOnScrollEvent) const;
    // The optional keeps "no list could be made" apart from a list with no rows, so check it
    // before reading the vector. The list comes in as a pointer, which lets a caller pass null
    // through a typed variable.
    std::optional<std::vector<UIFriendListNodeModel>>
    GetUIFriendListNodeModels(FriendTabTypeEnum selectedTab, const std::vector<Shared<FriendModel>>* friendModels,
                              DateTime currentServerTime) const;
    // Differs from the overload above only in the pointer type of the list. A bare nullptr literal
    // fits both and does not compile, so pass a typed pointer.
    std::optional<std::vector<UIFriendListNodeModel>>
    GetUIFriendListNodeModels(FriendTabTypeEnum selectedTab, const FriendRequestStatusList* friendRequestStatuses,
                              DateTime currentServerTime) const;
    std::optional<UIFriendListNodeModel> GetUIFriendListNodeModel(FriendTabTypeEnum selectedTab,
                                                                  const GetPlayerProfilesResponseModel& responseModel,
                                                                  FriendStatusEnum friendStatus,
                                                                  DateTime currentServerTime) const;
    std::optional<UIFriendListNodeModel> GetUIFriendListNodeModel(FriendTabTypeEnum selectedTab,
                                                                  const BaseFriendModel& friendModel, bool isRequested,
                                                                  DateTime currentServerTime) const;
    // The card, slots, options and button model are taken by value, so a caller can move them in,
    // as FriendPactMemberVisualizer::Populate does with its card. That caller passes the numeric
    // value of its sort type as dropdownIndex, so the dropdown options must stand in the same
    // order as the enum.
    UIFriendPactMemberPanelModel GetUIFriendPactMemberPanelModel(const std::string& selectedCharacterId,
                                                                 bool isSortByAscending, int dropdownIndex,
                                                                 std::vector<std::string> dropdownOptions,
                                                                 UISquadCharacterCardModel cardModel,
                                                                 std::vector<UISquadCharacterSlotModel> slotModels,
                                                                 UIGenericSecondaryButtonModel rewardButtonModel) const;
    // The static helpers need neither manager, so they can be called without a converter at hand.
    static std::string GetEmptyResultString(FriendTabTypeEnum selectedTab);
    static std::string GetSubHeaderLocalizedString(const std::string& subHeaderLocalizationKey);
    static bool HasNotification(FriendTabTypeEnum friendTab);
    static std::string GetLastLoginString(const std::optional<DateTime>& lastLogin, DateTime currentServerTime);
    std::optional<UISquadCharacterSlotModel> GetUISquadCharacterSlot(const RentalCharacterModel* rental) const;
    // FriendPactMemberVisualizer calls this at the end of its own Dispose and leaves the optional
    // engaged. Its next Init replaces the object with emplace.
    void Dispose();

private:
    enum class Source { List, Reply, Single };
    std::optional<UIFriendListNodeModel> BuildNode(Source source, FriendTabTypeEnum tab, const BaseFriendModel& player,
                                                   bool isRequested, DateTime now) const;
    std::optional<UISquadCharacterSlotModel> GetPactMemberInfo(const RentalCharacterModel* rental) const;

    // Plain pointers that the converter does not own. Both managers have to outlive any use of it.
    GameDataManager* gameDataManager = nullptr;
    CharacterManager* characterManager = nullptr;
};

/// Loads the friend screen's two pages, fills its tab bar and player list from what the friend states hand it, and
/// re-raises the widgets' presses. It talks to no server.
class FriendMainVisualizer : public Object {
public:
    // Loading counts as not loaded: IsLoaded is true for Loaded alone.
    enum class LoadProcessState { None = 0, Loading = 1, Loaded = 2 };

    Event<std::string> EventFriendTabButtonClicked;
    Event<> EventMyProfileButtonClicked;
    Event<> EventRefreshButtonClicked;
    Event<std::string> EventSearchBarEditEnded;
    Event<bool> EventSortButtonClicked;
    // Carries the bare dropdown index. Turning it into a sort type is left to the listener.
    Event<int> EventSortingDropdownValueChanged;
    Event<std::string> EventAcceptFriendRequestButtonClicked;
    Event<std::string> EventCancelFriendRequestButtonClicked;
    Event<std::string> EventDeleteFriendButtonClicked;
    Event<std::string> EventDenyFriendRequestButtonClicked;
    Event<std::string> EventSendFriendRequestButtonClicked;
    Event<std::string> EventShowProfileButtonClicked;
    Event<> EventScrollEnded;

    FriendMainVisualizer();
    ~FriendMainVisualizer() override;

    void Init();
    /// Once per instance.
    void Load();
    void Dispose();
    void Unload();
    void Depopulate();
    // The returned Guid is the handle that UnPreloadAtlas takes, so the caller has to keep it
    // until the atlases can go.
    Guid PreloadAtlas(const std::vector<Shared<FriendModel>>* friends, Callback<> callback);
    void UnPreloadAtlas(Guid id);
    void PopulateFriendTabPanel(FriendTabTypeEnum selectedTab);
    void PopulateFriendMainPanel(FriendTabTypeEnum selectedTab, const std::vector<Shared<FriendModel>>* friendModels,
                                 DateTime currentServerTime, int currentFriendCount, int currentPendingRequestCount,
                                 int dropdownIndex, const std::string& subHeaderLocalizationKey,
                                 bool isRefreshButtonEnabled, bool isSortingEnabled, bool isSortByAscending,
                                 bool isEnableOnScrollEvent);
    // Takes the inputs of PopulateFriendMainPanel without the two counts and the dropdown index,
    // so a caller that has new counts to show needs the larger method.
    void PopulateFriendListNodes(FriendTabTypeEnum selectedTab, const std::vector<Shared<FriendModel>>* friendModels,
                                 DateTime currentServerTime, const std::string& subHeaderLocalizationKey,
                                 bool isRefreshButtonEnabled, bool isSortingEnabled, bool isSortByAscending,
                                 bool isEnableOnScrollEvent);
    void UpdateFriendListNode(const GetPlayerProfilesResponseModel& reply, FriendTabTypeEnum selectedTab,
                              FriendStatusEnum status, DateTime currentServerTime);
    void ResetSearchBar();
    void ShowFriendTabPanel();
    void HideFriendTabPanel();
    void ShowFriendMainPanel();
    void HideFriendMainPanel();

    /// The character atlases that the given lent cadets need, with those that every slot needs.
    std::vector<std::string> GetAtlasToPreloadFromFriends(const std::vector<Shared<FriendModel>>* friends) const;

    LoadProcessState CurrentLoadProcessState() const { return currentLoadProcessState; }
    bool IsLoaded() const { return currentLoadProcessState == LoadProcessState::Loaded; }
    // Hands out a reference to the member, not a copy, so a later change of the member shows
    // through it. Copy the Ref to keep it, and test it for null first, as
    // FriendPactMemberVisualizer::Init does with this canvas.
    const Ref<UIFriendCanvas>& FriendCanvas() const { return friendCanvas; }
    const Ref<UIFriendBGCanvas>& FriendBGCanvas() const { return friendBGCanvas; }
    const Ref<UIFriendMainPanel>& FriendMainPanel() const { return friendMainPanel; }
    Ref<engine::Light> FriendLight() const;

private:
    Routine LoadFriendCanvasProcess();
    void OnFriendCanvasLoaded(Ref<BaseUIPage> page);
    void OnFriendBGCanvasLoaded(Ref<BaseUIPage> page);
    void Subscribe();
    void Unsubscribe();

    LoadProcessState currentLoadProcessState = LoadProcessState::None;
    // The converter has no default constructor, so it sits in an optional that stays empty until
    // both managers can be passed to it.
    std::optional<FriendUIModelConverter> uiModelConverter;
    Ref<UIFriendCanvas> friendCanvas;
    Ref<UIFriendBGCanvas> friendBGCanvas;
    Ref<UIFriendMainPanel> friendMainPanel;
    Ref<UIFriendTabPanel> friendTabPanel;
    Ref<GameDataManager> gameDataManager;
    Ref<CharacterManager> characterManager;
    RoutineSlot loadFriendCanvasCoroutine;
    bool isLoadStarted = false;
    UIPageSet pages;
    Ref<UIPageLoader> uiPageLoader;
};

/// The requests tab's share of the player list: suggestions and search results, each marked when the player has
/// already asked them.
class FriendRequestsVisualizer : public Object {
public:
    // The tab is fixed for this class, which is why its methods take no selectedTab. Being inline,
    // the constant can stand in the header and still be one object across all source files.
    static inline const FriendTabTypeEnum SELECTED_TAB = FriendTabTypeEnum::Requests;

    // The main visualizer is a parameter only. What this class keeps is a Ref to the panel and a
    // converter of its own, not a link to the visualizer.
    void Init(FriendMainVisualizer& friendMainVisualizer);
    void Dispose();
    void PopulateFriendListNodes(const FriendRequestStatusList& friendRequestStatuses, DateTime currentServerTime,
                                 const std::string& subHeaderLocalizationKey, bool isRefreshButtonEnabled,
                                 bool isSortingEnabled, bool isSortByAscending, bool isEnableOnScrollEvent);
    // Takes only the players and the time. The sub-header, refresh, sorting and scroll settings
    // belong to PopulateFriendListNodes, so use that method when any of those change.
    void AddFriendListNodes(const FriendRequestStatusList& friendRequestStatuses, DateTime currentServerTime);
    // The player and the asked-already flag travel together here, just as they are paired in
    // FriendRequestStatusList.
    void UpdateFriendListNode(const BaseFriendModel& friendModel, bool isRequested, DateTime currentServerTime);

private:
    Ref<UIFriendMainPanel> friendMainPanel;
    std::optional<FriendUIModelConverter> uiModelConverter;
};

} // namespace pellinor
