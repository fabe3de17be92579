/*
 * Fills the friend screen's tab bar, player list and counters from model structs, and passes
 * clicks back out as events. Data goes down from the main panel to the scrolling list, which keeps
 * its own copy of the row models and binds a row to one of them when the row is rented. A click
 * climbs the other way: the row adds its player code, the list relays it, and outside listeners
 * act on it. Init must run before Populate, because it hooks up the events and makes the sprite
 * loader that rows use; Dispose undoes those hooks.
 */
#include "game/social/widgets/ui_friend_panels.h"

#include "engine/render/lighting.h"
#include "engine/ui/input_field.h"
#include "game/foundation/logging.h"
#include "game/social/widgets/ui_friend_pact_member_panel.h"
#include "game/social/widgets/ui_player_title.h"
#include "game/squad/widgets/ui_squad_character_slot.h"
#include "game/ui/widgets/game_toggle.h"
#include "game/ui/widgets/ui_small_widgets.h"

namespace pellinor {
namespace {

constexpr Logger LIST_LOG("{0}", "UIFriendListScrollRect: ");

// An empty string counts as blank too, since all_of is true for an empty range. The unsigned char
// parameter matters: std::isspace has undefined behaviour for negative values, which the bytes of
// non-ASCII text can be where char is signed.
bool IsBlank(const std::string& text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c); });
}

// Lets a layout leave out a text: an unset reference is skipped, so callers need no check of their
// own.
void SetTextIfPresent(const Ref<Text>& text, const std::string& value) {
    if (text)
        text->SetText(value);
}

void SetActiveIfPresent(const Ref<SceneObject>& object, bool isActive) {
    if (object)
        object->SetActive(isActive);
}

/// Fills a dropdown without telling anyone; an empty list leaves it as it was.
void FillDropdown(GameDropdown& dropdown, const std::vector<std::string>& keys, const std::vector<std::string>& values,
                  int defaultIndex) {
    // Returning here also skips the default index, so with no values both the options and the
    // selection stay as they are.
    if (values.empty())
        return;
    dropdown.ShowOptions(keys, values);
    // Index 0 or above selects that option; -1 keeps whatever the dropdown holds after the new
    // options are shown. Setting it without notice keeps a refill from looking like a choice by
    // the player, which the panel would relay as a sorting change.
    if (defaultIndex >= 0)
        dropdown.SetValueWithoutNotify(defaultIndex);
}

} // namespace

// ---- Pages

void UIFriendCanvas::Describe(Fields& fields) {
    // The base canvas describes its own fields first; leaving this call out would drop them from
    // the description.
    BaseUICanvas::Describe(fields);
    fields("friendTabPanel", friendTabPanel);
    fields("friendMainPanel", friendMainPanel);
    fields("friendPactMemberPanel", friendPactMemberPanel);
}

REGISTER_COMPONENT(UIFriendCanvas);

void UIFriendBGCanvas::Describe(Fields& fields) {
    fields("characterArtGroup", characterArtGroup);
    fields("l2dHolder", l2dHolder);
    fields("characterArt", characterArt);
    fields("friendLight", friendLight);
}

REGISTER_COMPONENT(UIFriendBGCanvas);

// ---- Tabs

void UIFriendTabPanel::Describe(Fields& fields) {
    fields("friendTabButtonTemplate", friendTabButtonTemplate);
    fields("myProfileButton", myProfileButton);
    fields("buttonContainer", buttonContainer);
}

void UIFriendTabPanel::Init() {
    friendTabButtons.clear();
    myProfileButton->ButtonClicked.Relay(this, EventMyProfileButtonClicked);
}

// Buttons made by Populate carry a listener to this panel, so they are unhooked before the list
// lets go of them. The null checks allow for buttons that are already gone.
void UIFriendTabPanel::Dispose() {
    if (myProfileButton)
        myProfileButton->ButtonClicked.Remove(this);
    for (const Ref<UIGenericHeaderTabButton>& button : friendTabButtons)
        if (button)
            button->EventHeaderTabButtonClicked.Remove(this);
    friendTabButtons.clear();
}

// Reuses the buttons it has and makes only those that are lacking. With 3 buttons and 5 models it
// makes 2; a later call with 2 models fills buttons 0 and 1 and hides 2 to 4. A null model changes
// nothing, while an empty list hides all the buttons.
void UIFriendTabPanel::Populate(const UIFriendTabPanelModel* model) {
    if (!model)
        return;
    const std::vector<UIGenericHeaderTabButtonModel>& models = model->FriendTabButtonModels;
    while (Count(friendTabButtons) < Count(models)) {
        const Ref<UIGenericHeaderTabButton> button = Instantiate(friendTabButtonTemplate.Get(), buttonContainer.Get());
        // A new copy stays hidden until the loop below gives it a model. Its listener is added
        // once, here, so filling the same button again later doesn't make one click count twice.
        button->SetActive(false);
        button->Init();
        button->EventHeaderTabButtonClicked.Add(this, &UIFriendTabPanel::OnTabClicked);
        friendTabButtons.push_back(button);
    }
    for (int i = 0; i < Count(friendTabButtons); ++i) {
        const Ref<UIGenericHeaderTabButton>& button = friendTabButtons[i];
        if (i < Count(models)) {
            button->SetActive(true);
            button->Populate(models[i]);
        } else {
            button->SetActive(false);
        }
    }
}

// Moves the highlight before raising the event, so the bar already shows the new tab when
// listeners run. Just the buttons whose id equals the clicked one are switched on; the others are
// switched off.
void UIFriendTabPanel::OnTabClicked(const std::string& tabId) {
    for (const Ref<UIGenericHeaderTabButton>& button : friendTabButtons)
        if (button)
            button->SetStatus(button->HeaderTabId() == tabId);
    EventFriendTabButtonClicked(tabId);
}

void UIFriendTabPanel::Depopulate() {
    for (const Ref<UIGenericHeaderTabButton>& button : friendTabButtons)
        if (button)
            button->Depopulate();
}

REGISTER_COMPONENT(UIFriendTabPanel);

// ---- One row

UIFriendListNode::UIFriendListNode() = default;
// Defined here because the header only forward declares the sprite loader that the row owns, and
// destroying an owned object needs its full type.
UIFriendListNode::~UIFriendListNode() = default;

void UIFriendListNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("showProfileButton", showProfileButton);
    fields("profileIcon", profileIcon);
    fields("levelText", levelText);
    fields("nameText", nameText);
    fields("title", title);
    fields("uidText", uidText);
    fields("lastLoginText", lastLoginText);
    fields("pactMemberInfo", pactMemberInfo);
    fields("friendListTabButtonGroup", friendListTabButtonGroup);
    fields("deleteFriendButton", deleteFriendButton);
    fields("requestTabButtonGroup", requestTabButtonGroup);
    fields("sendFriendRequestButton", sendFriendRequestButton);
    fields("cancelFriendRequestButton", cancelFriendRequestButton);
    fields("pendingTabButtonGroup", pendingTabButtonGroup);
    fields("acceptFriendRequestButton", acceptFriendRequestButton);
    fields("denyFriendRequestButton", denyFriendRequestButton);
}

// Runs each time the list rents the row, not once in the row's life, and pairs with Dispose when
// the row is returned.
void UIFriendListNode::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    pactMemberInfo->Initialize();
    // Pairs each button with the event it raises. The entries are pointers to members of this row,
    // and the handlers below copy the event pointer, so they stay valid after this local table is
    // gone.
    const std::pair<Ref<GameButton>*, Event<std::string>*> buttons[] = {
        {&deleteFriendButton, &EventDeleteFriendButtonClicked},
        {&sendFriendRequestButton, &EventSendFriendRequestButtonClicked},
        {&cancelFriendRequestButton, &EventCancelFriendRequestButtonClicked},
        {&acceptFriendRequestButton, &EventAcceptFriendRequestButtonClicked},
        {&denyFriendRequestButton, &EventDenyFriendRequestButtonClicked},
        {&showProfileButton, &EventShowProfileButtonClicked}};
    // Removing first keeps a single handler per button even if Init runs again without a Dispose
    // between, so one click raises its event once.
    for (const auto& [button, event] : buttons) {
        (*button)->ButtonClicked.Remove(this);
        (*button)->ButtonClicked.Add(this, [this, event] { Raise(*event); });
    }
}

// The one gate for all six buttons. A click on a row that is back in the pool, or that Depopulate
// has emptied of its code, is dropped instead of being reported with no player.
void UIFriendListNode::Raise(Event<std::string>& event) {
    if (IsRented() && !playerCode.empty())
        event(playerCode);
}

void UIFriendListNode::Dispose() {
    for (const Ref<GameButton>* button : {&deleteFriendButton, &sendFriendRequestButton, &cancelFriendRequestButton,
                                          &acceptFriendRequestButton, &denyFriendRequestButton, &showProfileButton})
        if (*button)
            (*button)->ButtonClicked.Remove(this);
    if (pactMemberInfo)
        pactMemberInfo->Dispose();
    if (spriteLoader)
        spriteLoader->Dispose();
    // Depopulate tests this pointer, so clearing it lets a late Depopulate skip the unloading
    // instead of using a disposed loader.
    spriteLoader = nullptr;
}

// Needs Init first, since the sprite loader and the cadet slot are used here. A null model leaves
// the row showing what it had.
void UIFriendListNode::Populate(const UIFriendListNodeModel* model) {
    if (!model)
        return;
    playerCode = model->Code;
    const FriendTabTypeEnum tab = model->FriendTabType;
    const bool isListTab = tab == FriendTabTypeEnum::FriendList;
    SetActiveIfPresent(friendListTabButtonGroup, isListTab && !model->IsRequested);
    // A requested player on the friend list tab gets the request buttons in place of the delete
    // group. For example, FriendList with IsRequested true hides friendListTabButtonGroup and
    // shows requestTabButtonGroup, where the lines below show cancel and hide send.
    SetActiveIfPresent(requestTabButtonGroup, tab == FriendTabTypeEnum::Requests || (isListTab && model->IsRequested));
    SetActiveIfPresent(pendingTabButtonGroup, tab == FriendTabTypeEnum::PendingInvites);
    if (sendFriendRequestButton)
        sendFriendRequestButton->SetActive(!model->IsRequested);
    if (cancelFriendRequestButton)
        cancelFriendRequestButton->SetActive(model->IsRequested);
    // A player without a lent cadet still reaches the slot, as a null pointer, so a reused row
    // doesn't skip the update and keep the previous player's cadet.
    pactMemberInfo->SetData(model->PactMemberInfoModel ? &*model->PactMemberInfoModel : nullptr);
    SetTextIfPresent(levelText, model->LevelString);
    SetTextIfPresent(nameText, model->Name);
    SetTextIfPresent(uidText, model->Code);
    SetTextIfPresent(lastLoginText, model->LastLoginString);
    if (profileIcon) {
        // Both names are needed to find a sprite. If either is empty the icon is hidden, so a
        // reused row can't show the last player's picture; the other branch has to switch it on
        // again for the same reason.
        if (model->ProfileIconAtlasName.empty() || model->ProfileIconSpriteName.empty()) {
            profileIcon->SetActive(false);
        } else {
            profileIcon->SetActive(true);
            spriteLoader->LoadSprite(profileIcon.Get(), model->ProfileIconAtlasName, model->ProfileIconSpriteName);
        }
    }
    if (title) {
        title->Populate(model->Title);
        // A title of spaces alone is hidden like an empty one.
        title->SetActive(!IsBlank(model->Title.TitleString));
    }
}

// Clearing the code first also silences the buttons, because Raise reports nothing without it.
void UIFriendListNode::Depopulate() {
    playerCode.clear();
    if (pactMemberInfo)
        pactMemberInfo->ResetData();
    if (title)
        title->Depopulate();
    for (const Ref<Text>* text : {&levelText, &nameText, &uidText, &lastLoginText})
        SetTextIfPresent(*text, "");
    SetActiveIfPresent(friendListTabButtonGroup, false);
    SetActiveIfPresent(requestTabButtonGroup, false);
    SetActiveIfPresent(pendingTabButtonGroup, false);
    if (profileIcon && spriteLoader)
        spriteLoader->UnloadSprite(profileIcon.Get());
}

REGISTER_COMPONENT(UIFriendListNode);

// ---- The list

void UIFriendListScrollRect::Init() {
    BaseUIPoolingScrollRect::Init();
    friendListNodeByCodeLookup.clear();
}

void UIFriendListScrollRect::Dispose() {
    BaseUIPoolingScrollRect::Dispose();
    friendListNodeModels.reset();
}

// Keeps a copy because rows are bound while scrolling, long after this call. It must be stored
// before the base is told the count, since OnRented reads it to fill a row.
void UIFriendListScrollRect::Populate(const std::vector<UIFriendListNodeModel>& models, bool isEnableOnScrollEvent) {
    friendListNodeModels = models;
    BaseUIPoolingScrollRect::Populate(isEnableOnScrollEvent, Count(models));
}

// Works without an earlier Populate by starting an empty list. The models go in before AddNodes,
// so new indices are already valid when rows are rented: 20 kept models plus 5 new ones make 20 to
// 24 usable.
void UIFriendListScrollRect::AddFriendListNodes(const std::vector<UIFriendListNodeModel>& models) {
    if (!friendListNodeModels)
        friendListNodeModels.emplace();
    friendListNodeModels->insert(friendListNodeModels->end(), models.begin(), models.end());
    AddNodes(Count(models));
}

void UIFriendListScrollRect::UpdateFriendListNode(const UIFriendListNodeModel* model) {
    // A player whose row could not be built keeps the row that it had.
    if (!model)
        return;
    // The kept model changes too, or a row rented again for that place after a scroll would show the old one.
    if (friendListNodeModels)
        for (UIFriendListNodeModel& kept : *friendListNodeModels)
            if (kept.Code == model->Code)
                kept = *model;
    // Only rented rows are in the lookup. For a player who has none, the kept model has been
    // changed above, and the new data shows once a row is rented for that place.
    const Ref<UIFriendListNode>* node = friendListNodeByCodeLookup.TryGet(model->Code);
    if (!node || !*node) {
        LIST_LOG.Error("UpdateFriendListNode: lookup collection can't find friend list node with code {0}",
                       model->Code);
        return;
    }
    (*node)->Populate(model);
}

void UIFriendListScrollRect::CleanupItems() {
    BaseUIPoolingScrollRect::CleanupItems();
    // Cleared after the base has run, because OnReturned expects to find a returned row's code in
    // the lookup.
    friendListNodeByCodeLookup.clear();
}

void UIFriendListScrollRect::DepopulateItems() {
    for (const Ref<UIFriendListNode>& item : GetItems())
        if (item)
            item->Depopulate();
}

// Binds a pooled row to the model at the index. Init comes before Populate, which needs the loader
// made there, and the lookup entry comes last, because the row has its player code only once it is
// populated.
void UIFriendListScrollRect::OnRented(int index, const Ref<UIFriendListNode>& item) {
    if (!friendListNodeModels) {
        LIST_LOG.Error("OnRented: FriendListNodeModel for populating is missing");
        return;
    }
    // Valid indices run from 0 to the count less one: with 20 models, 19 is bound and 20 is logged
    // and left unbound.
    if (index < 0 || index >= Count(*friendListNodeModels)) {
        LIST_LOG.Error("{0}: FriendListNode index {1} is invalid", "OnRented", index);
        return;
    }
    // A pooled row may bring a scale or position from its earlier use or a new parent, so both are
    // reset.
    item->GetTransform()->SetLocalScale({1, 1, 1});
    item->GetTransform()->SetLocalPosition({0, 0, 0});
    item->Init();
    item->Populate(&(*friendListNodeModels)[index]);
    item->EventDeleteFriendButtonClicked.Relay(this, EventDeleteFriendButtonClicked);
    item->EventSendFriendRequestButtonClicked.Relay(this, EventSendFriendRequestButtonClicked);
    item->EventCancelFriendRequestButtonClicked.Relay(this, EventCancelFriendRequestButtonClicked);
    item->EventAcceptFriendRequestButtonClicked.Relay(this, EventAcceptFriendRequestButtonClicked);
    item->EventDenyFriendRequestButtonClicked.Relay(this, EventDenyFriendRequestButtonClicked);
    item->EventShowProfileButtonClicked.Relay(this, EventShowProfileButtonClicked);
    friendListNodeByCodeLookup[item->PlayerCode()] = item;
}

void UIFriendListScrollRect::OnReturned(int, const Ref<UIFriendListNode>& item) {
    // Taken as a copy while the row still has it; Depopulate below clears the row's own code.
    const std::string code = item->PlayerCode();
    if (!friendListNodeByCodeLookup.contains(code)) {
        LIST_LOG.Error("OnReturned: lookup collection doesn't contain key with code {0}", code);
        return;
    }
    friendListNodeByCodeLookup.erase(code);
    for (EventBase* event : std::initializer_list<EventBase*>{
             &item->EventDeleteFriendButtonClicked, &item->EventSendFriendRequestButtonClicked,
             &item->EventCancelFriendRequestButtonClicked, &item->EventAcceptFriendRequestButtonClicked,
             &item->EventDenyFriendRequestButtonClicked, &item->EventShowProfileButtonClicked})
        event->Remove(this);
    // Depopulate goes before Dispose: it needs the sprite loader to unload the icon, and Dispose
    // drops that loader.
    item->Depopulate();
    item->Dispose();
}

REGISTER_COMPONENT(UIFriendListScrollRect);

// ---- The main panel

void UIFriendMainPanel::Describe(Fields& fields) {
    fields("currentFriendAmountText", currentFriendAmountText);
    fields("friendListGroup", friendListGroup);
    fields("emptyFriendListGroup", emptyFriendListGroup);
    fields("emptyResultText", emptyResultText);
    fields("scrollRect", scrollRect);
    fields("subHeaderGroup", subHeaderGroup);
    fields("subHeaderText", subHeaderText);
    fields("refreshButton", refreshButton);
    fields("requestTabGroup", requestTabGroup);
    fields("searchBarInputField", searchBarInputField);
    fields("pendingRequestTabGroup", pendingRequestTabGroup);
    fields("currentPendingRequestAmountText", currentPendingRequestAmountText);
    fields("dropdown", dropdown);
    fields("sortButton", sortButton);
}

// The list is set up first; the controls are then wired straight to the panel's events, so the
// panel itself never sorts, searches or refreshes. It only reports what the player asked for.
void UIFriendMainPanel::Init() {
    scrollRect->Init();
    dropdown->EventValueChanged.Relay(this, EventSortingDropdownValueChanged);
    searchBarInputField->EventEndEdit.Relay(this, EventSearchBarEditEnded);
    sortButton->AddListener(Bind(this, &UIFriendMainPanel::OnSortClicked));
    refreshButton->ButtonClicked.Relay(this, EventRefreshButtonClicked);
}

void UIFriendMainPanel::Dispose() {
    if (scrollRect)
        scrollRect->Dispose();
    if (dropdown)
        dropdown->EventValueChanged.Remove(this);
    if (searchBarInputField)
        searchBarInputField->EventEndEdit.Remove(this);
    if (sortButton)
        sortButton->RemoveListener(this);
    if (refreshButton)
        refreshButton->ButtonClicked.Remove(this);
}

// Fills the whole panel for a tab, whereas PopulateFriendListNodes alone replaces the rows and
// their controls and leaves the counters and tab groups as they are.
void UIFriendMainPanel::Populate(const UIFriendMainPanelModel* model) {
    if (!model)
        return;
    FillDropdown(*dropdown, model->DropDownValueKeys, model->LocalizedDropDownValues, model->DefaultDropDownItemIndex);
    PopulateFriendListNodes(model->FriendListNodeModels, model->EmptyResultString, model->SubHeaderString,
                            model->IsRefreshButtonEnabled, model->IsSortingEnabled, model->IsSortByAscending,
                            model->IsEnableOnScrollEvent);
    SetTextIfPresent(currentFriendAmountText, model->FriendAmountString);
    SetTextIfPresent(currentPendingRequestAmountText, model->PendingRequestAmountString);
    SetActiveIfPresent(requestTabGroup, model->SelectedTab == FriendTabTypeEnum::Requests);
    SetActiveIfPresent(subHeaderGroup, model->SelectedTab == FriendTabTypeEnum::Requests);
    SetActiveIfPresent(pendingRequestTabGroup, model->SelectedTab == FriendTabTypeEnum::PendingInvites);
    // Sets the toggle even when sorting is off, a case in which PopulateFriendListNodes leaves it
    // alone.
    sortButton->SetIsOn(model->IsSortByAscending);
}

void UIFriendMainPanel::PopulateFriendListNodes(const std::optional<std::vector<UIFriendListNodeModel>>& models,
                                                const std::string& emptyResultString,
                                                const std::string& subHeaderString, bool isRefreshButtonEnabled,
                                                bool isSortingEnabled, bool isSortByAscending,
                                                bool isEnableOnScrollEvent) {
    // OnSortClicked negates this stored value: with true kept here, a click asks for false.
    this->isSortByAscending = isSortByAscending;
    SetTextIfPresent(subHeaderText, subHeaderString);
    refreshButton->SetActive(isRefreshButtonEnabled);
    sortButton->SetActive(isSortingEnabled);
    dropdown->SetActive(isSortingEnabled);
    if (isSortingEnabled)
        sortButton->SetIsOn(isSortByAscending);
    // No list and an empty list are treated alike: the empty group replaces the list group and
    // shows the given text.
    const bool hasRows = models && !models->empty();
    SetActiveIfPresent(friendListGroup, hasRows);
    SetActiveIfPresent(emptyFriendListGroup, !hasRows);
    if (hasRows)
        scrollRect->Populate(*models, isEnableOnScrollEvent);
    else
        SetTextIfPresent(emptyResultText, emptyResultString);
}

// An empty batch returns early, so a panel that shows its empty message keeps it. Otherwise the
// groups are switched first, as the panel may have had no rows until now.
void UIFriendMainPanel::AddFriendListNodes(const std::vector<UIFriendListNodeModel>& models) {
    if (models.empty())
        return;
    SetActiveIfPresent(friendListGroup, true);
    SetActiveIfPresent(emptyFriendListGroup, false);
    scrollRect->AddFriendListNodes(models);
}

void UIFriendMainPanel::UpdateFriendListNode(const UIFriendListNodeModel* model) {
    scrollRect->UpdateFriendListNode(model);
}

// Empties the field without notice, so that clearing it isn't taken for a search by the player.
void UIFriendMainPanel::ResetSearchBar() {
    if (searchBarInputField)
        searchBarInputField->SetTextWithoutNotify("");
}

void UIFriendMainPanel::SetSortAscending(bool isAscending) {
    sortButton->SetIsOn(isAscending);
}

// Blanks the rows and texts but keeps the event hooks, so the panel can be populated again without
// another Init.
void UIFriendMainPanel::Depopulate() {
    if (scrollRect)
        scrollRect->Depopulate();
    for (const Ref<Text>* text :
         {&currentFriendAmountText, &currentPendingRequestAmountText, &emptyResultText, &subHeaderText})
        SetTextIfPresent(*text, "");
}

REGISTER_COMPONENT(UIFriendMainPanel);

} // namespace pellinor
