#pragma once

#include "game/foundation/scene/pool.h"
#include "game/services/localization/progress_localization.h"
#include "game/social/friend_manager.h"
#include "game/squad/squad_ui_models.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/base_ui_pooling_scroll_rect.h"
#include "game/ui/widgets/ui_generic_header_tab_button.h"

namespace engine {
class InputField;
class Light;
} // namespace engine

namespace pellinor {

class GameButton;
class GameDropdown;
class UIFriendPactMemberPanel;
class UIPlayerTitle;
class UISimpleAtlasSpriteLoader;
class UISquadCharacterSlot;
class UIToggleableButton;

struct UIFriendTabPanelModel {
    std::vector<UIGenericHeaderTabButtonModel> FriendTabButtonModels;
};

struct UIFriendListNodeModel {
    std::string Name;
    std::string ProfileIconAtlasName;
    std::string ProfileIconSpriteName;
    PlayerProfileLocalizationHelper::PlayerTitleModel Title;
    std::string Code;
    std::string LevelString;
    std::string LastLoginString;
    std::optional<UISquadCharacterSlotModel> PactMemberInfoModel;
    FriendTabTypeEnum FriendTabType = FriendTabTypeEnum::FriendList;
    bool IsRequested = false;
};

struct UIFriendMainPanelModel {
    FriendTabTypeEnum SelectedTab = FriendTabTypeEnum::FriendList;
    std::optional<std::vector<UIFriendListNodeModel>> FriendListNodeModels;
    std::string FriendAmountString;
    std::string PendingRequestAmountString;
    std::string SubHeaderString;
    std::string EmptyResultString;
    std::vector<std::string> LocalizedDropDownValues;
    /// The values' keys, which the dropdown follows through changes of language.
    std::vector<std::string> DropDownValueKeys;
    /// Below 0 keeps the dropdown's value.
    int DefaultDropDownItemIndex = 0;
    bool IsSortingEnabled = false;
    bool IsSortByAscending = true;
    bool IsRefreshButtonEnabled = false;
    bool IsEnableOnScrollEvent = false;
};

/// The friend screen's page: its tab bar, the player list and the pact member panel.
class UIFriendCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<class UIFriendTabPanel>& FriendTabPanel() const { return friendTabPanel; }
    const Ref<class UIFriendMainPanel>& FriendMainPanel() const { return friendMainPanel; }
    const Ref<UIFriendPactMemberPanel>& FriendPactMemberPanel() const { return friendPactMemberPanel; }

private:
    Ref<UIFriendTabPanel> friendTabPanel;
    Ref<UIFriendMainPanel> friendMainPanel;
    Ref<UIFriendPactMemberPanel> friendPactMemberPanel;
};

/// The friend screen's ground: the illustrated backdrop, the art of the lent cadet and the screen's light.
class UIFriendBGCanvas : public BaseUIBGCanvas {
public:
    void Describe(Fields& fields) override;
    void ShowCharacterArt() { characterArtGroup->SetActive(true); }
    void HideCharacterArt() { characterArtGroup->SetActive(false); }

    Transform* L2DHolder() const { return l2dHolder.Get(); }
    const Ref<Image>& CharacterArt() const { return characterArt; }
    const Ref<engine::Light>& FriendLight() const { return friendLight; }

private:
    Ref<SceneObject> characterArtGroup;
    Ref<Transform> l2dHolder;
    Ref<Image> characterArt;
    Ref<engine::Light> friendLight;
};

/// The tab bar of the friend screen and the button to the player's own profile. Tab buttons are copies of a template,
/// made as a longer list needs them and hidden, never destroyed, when it is shorter.
class UIFriendTabPanel : public Component {
public:
    Event<> EventMyProfileButtonClicked;
    Event<std::string> EventFriendTabButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIFriendTabPanelModel* model);
    void Depopulate();
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

private:
    void OnTabClicked(const std::string& tabId);

    Ref<UIGenericHeaderTabButton> friendTabButtonTemplate;
    Ref<GameButton> myProfileButton;
    Ref<Transform> buttonContainer;
    std::vector<Ref<UIGenericHeaderTabButton>> friendTabButtons;
};

/// One player of the friend lists: icon, level, name, title, code, last login, the lent cadet, and the buttons that
/// the tab offers. A button reports the row's player code, and only while the row is in use.
class UIFriendListNode : public PoolObject<UIFriendListNode> {
public:
    Event<std::string> EventDeleteFriendButtonClicked;
    Event<std::string> EventSendFriendRequestButtonClicked;
    Event<std::string> EventCancelFriendRequestButtonClicked;
    Event<std::string> EventAcceptFriendRequestButtonClicked;
    Event<std::string> EventDenyFriendRequestButtonClicked;
    Event<std::string> EventShowProfileButtonClicked;

    UIFriendListNode();
    ~UIFriendListNode() override;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIFriendListNodeModel* model);
    void Depopulate();

    const std::string& PlayerCode() const { return playerCode; }

private:
    void Raise(Event<std::string>& event);

    Ref<GameButton> showProfileButton;
    Ref<Image> profileIcon;
    Ref<Text> levelText;
    Ref<Text> nameText;
    Ref<UIPlayerTitle> title;
    Ref<Text> uidText;
    Ref<Text> lastLoginText;
    Ref<UISquadCharacterSlot> pactMemberInfo;
    Ref<SceneObject> friendListTabButtonGroup;
    Ref<GameButton> deleteFriendButton;
    Ref<SceneObject> requestTabButtonGroup;
    Ref<GameButton> sendFriendRequestButton;
    Ref<GameButton> cancelFriendRequestButton;
    Ref<SceneObject> pendingTabButtonGroup;
    Ref<GameButton> acceptFriendRequestButton;
    Ref<GameButton> denyFriendRequestButton;
    std::string playerCode;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// The recycling list of players: a page of rows rebound to other players while it scrolls, found again by code.
class UIFriendListScrollRect : public BaseUIPoolingScrollRect<UIFriendListNode> {
public:
    Event<std::string> EventDeleteFriendButtonClicked;
    Event<std::string> EventSendFriendRequestButtonClicked;
    Event<std::string> EventCancelFriendRequestButtonClicked;
    Event<std::string> EventAcceptFriendRequestButtonClicked;
    Event<std::string> EventDenyFriendRequestButtonClicked;
    Event<std::string> EventShowProfileButtonClicked;

    void Init() override;
    void Dispose() override;
    void Populate(const std::vector<UIFriendListNodeModel>& models, bool isEnableOnScrollEvent);
    void AddFriendListNodes(const std::vector<UIFriendListNodeModel>& models);
    void UpdateFriendListNode(const UIFriendListNodeModel* model);

protected:
    void CleanupItems() override;
    void DepopulateItems() override;
    void OnRented(int index, const Ref<UIFriendListNode>& item) override;
    void OnReturned(int index, const Ref<UIFriendListNode>& item) override;

private:
    Map<std::string, Ref<UIFriendListNode>> friendListNodeByCodeLookup;
    std::optional<std::vector<UIFriendListNodeModel>> friendListNodeModels;
};

/// The player list of the friend, requests and pending tabs, with the counters, the search field, the refresh button
/// and the sorting controls that each tab shows.
class UIFriendMainPanel : public Component {
public:
    Event<int> EventSortingDropdownValueChanged;
    Event<std::string> EventSearchBarEditEnded;
    /// The order asked for: the opposite of the one shown.
    Event<bool> EventSortButtonClicked;
    Event<> EventRefreshButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIFriendMainPanelModel* model);
    void PopulateFriendListNodes(const std::optional<std::vector<UIFriendListNodeModel>>& models,
                                 const std::string& emptyResultString, const std::string& subHeaderString,
                                 bool isRefreshButtonEnabled, bool isSortingEnabled, bool isSortByAscending,
                                 bool isEnableOnScrollEvent);
    void AddFriendListNodes(const std::vector<UIFriendListNodeModel>& models);
    void UpdateFriendListNode(const UIFriendListNodeModel* model);
    void ResetSearchBar();
    void SetSortAscending(bool isAscending);
    void Depopulate();
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    const Ref<UIFriendListScrollRect>& ScrollRect() const { return scrollRect; }

private:
    void OnSortClicked() { EventSortButtonClicked(!isSortByAscending); }

    Ref<Text> currentFriendAmountText;
    Ref<SceneObject> friendListGroup;
    Ref<SceneObject> emptyFriendListGroup;
    Ref<Text> emptyResultText;
    Ref<UIFriendListScrollRect> scrollRect;
    Ref<SceneObject> subHeaderGroup;
    Ref<Text> subHeaderText;
    Ref<GameButton> refreshButton;
    Ref<SceneObject> requestTabGroup;
    Ref<engine::InputField> searchBarInputField;
    Ref<SceneObject> pendingRequestTabGroup;
    Ref<Text> currentPendingRequestAmountText;
    Ref<GameDropdown> dropdown;
    Ref<UIToggleableButton> sortButton;
    bool isSortByAscending = true;
};

} // namespace pellinor
