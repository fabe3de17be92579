/*
 * Fills and runs the content panels of special events: a task list, expedition rewards, a
 * claimable consumable, a membership and two daily meals. They share a base that owns the sprite
 * loader, the subscription flag and the show and hide triggers. Data comes down as a model through
 * Populate, Refresh updates the parts that change while a panel is open, and clicks go up as
 * events that each level raises again with the ids it holds. Init must come before Populate,
 * because icons load only while the sprite loader exists; Dispose unhooks and empties the panel,
 * then returns it to its pool.
 */
#include "game/tasks/widgets/ui_special_event_content_panels.h"

#include "engine/core/format.h"

#include "engine/animation/animator.h"
#include "engine/ui/scroll_view.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {
namespace {

constexpr std::string_view TASK_COUNT_KEY = LocalizationKeys::MainMenu::SpecialEvent::COUNT;
constexpr std::string_view DAY_REMAIN_KEY = LocalizationKeys::SpecialEvent::Membership::DAY_REMAIN;
constexpr std::string_view ITEM_AMOUNT_KEY = LocalizationKeys::Generic::ITEM_AMOUNT;
constexpr Logger TASK_PANEL_LOG("{0}| ", "UISpecialEventTaskPanel");
constexpr Logger TASK_NODE_LOG("{0}| ", "UISpecialEventTaskNode");
constexpr Logger EXPEDITION_LOG("{0}| ", "UIExpeditionLeaderEventPanel");
constexpr Logger EXPEDITION_BUTTON_LOG("{0}| ", "UIExpeditionLeaderRewardButton");
constexpr Logger CONSUMABLE_LOG("{0}| ", "UIConsumableItemRewardEventPanel");
constexpr Logger MEMBERSHIP_LOG("UIMembershipEventPanel: ");
constexpr Logger AP_LOGIN_LOG("UIAPLoginEventPanel| ");

// A reference that the template leaves unset is skipped, so callers need no check of their own.
void ShowObject(const Ref<SceneObject>& object, bool isActive) {
    if (object)
        object->SetActive(isActive);
}

// Switches the whole scene object that carries the component, so anything nested under it appears
// and disappears with it.
template <class T>
void ShowComponent(const Ref<T>& component, bool isActive) {
    if (component)
        component->GetSceneObject()->SetActive(isActive);
}

// Shared by the panels that receive the base model and cast it; the class name is passed in
// because the logger here has no prefix of its own.
void LogInvalidModel(std::string_view className) {
    Logger().Error("[{0}] {1} : Population model didn't valid", className, "Populate");
}

} // namespace

REGISTER_COMPONENT(UIBeginnerTasksEventExtraContent);
REGISTER_COMPONENT(UISpecialEventTaskNode);
REGISTER_COMPONENT(UISpecialEventTaskPanel);
REGISTER_COMPONENT(UIExpeditionLeaderRewardButton);
REGISTER_COMPONENT(UIExpeditionLeaderEventPanel);
REGISTER_COMPONENT(UIConsumableItemRewardEventPanel);
REGISTER_COMPONENT(UIMembershipArtBG);
REGISTER_COMPONENT(UIMembershipRewardSlot);
REGISTER_COMPONENT(UIMembershipEventPanel);
REGISTER_COMPONENT(UIAPLoginButton);
REGISTER_COMPONENT(UIAPLoginEventPanel);

// ---- Base

void UIBaseSpecialEventContentPanel::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("animator", animator);
    // These three may be absent from a template, and Populate tests each one before using it.
    fields.Optional("contentName", contentName);
    fields.Optional("contentBackground", contentBackground);
    fields.Optional("contentDecorCharacter", contentDecorCharacter);
}

void UIBaseSpecialEventContentPanel::Init() {
    // Dispose drops the loader, so a panel that comes back from the pool gets a fresh one here.
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    // The panel starts hidden and stays so until SetSelectedContent picks it.
    SetActive(false);
    Subscribe();
}

// Handlers go first, so that no click can arrive while the content is being emptied. Return has to
// stay last: it gives the object back to the pool, and from then on the panel may belong to
// another user.
void UIBaseSpecialEventContentPanel::Dispose() {
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    if (isSubscribed) {
        isSubscribed = false;
        OnUnsubscribe();
    }
    Depopulate();
    Return();
}

void UIBaseSpecialEventContentPanel::Subscribe() {
    // The flag makes a repeated call harmless: OnSubscribe runs once until the next Unsubscribe or
    // Dispose, so each handler is added a single time.
    if (isSubscribed)
        return;
    isSubscribed = true;
    OnSubscribe();
}

void UIBaseSpecialEventContentPanel::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    OnUnsubscribe();
}

void UIBaseSpecialEventContentPanel::Populate(const UIBaseSpecialEventContentPanelModel& model) {
    // An empty key leaves the text as it stands in the template or from the previous model.
    if (contentName && !model.ContentLocalizationName.empty())
        LocalizationHelper::SetLocalizedText(contentName.Get(), model.ContentLocalizationName);
    if (contentBackground) {
        // The model decides whether the background is seen at all, and its sprite is requested
        // only in that case, so a hidden background costs no load.
        contentBackground->GetSceneObject()->SetActive(model.IsShowBackground);
        if (model.IsShowBackground)
            SetIcon(contentBackground, model.ContentBackgroundAtlasName, model.ContentBackgroundIconName);
    }
    // Needs no guard here, as SetIcon itself copes with a missing image and with empty names.
    SetIcon(contentDecorCharacter, model.ContentDecorCharacterAtlasName, model.ContentDecorCharacterIconName);
}

void UIBaseSpecialEventContentPanel::SetSelectedContent(bool isSelected) {
    // The object is made active before the show trigger is set, so the trigger goes to an animator
    // whose object is on. Deselecting switches the object off at once and sets no hide trigger;
    // TriggerHideAnimation is there for that.
    SetActive(isSelected);
    if (isSelected)
        ResetAndSetTrigger(animator.Get(), HASH_TRIGGER_SHOW);
}

void UIBaseSpecialEventContentPanel::TriggerShowAnimation() {
    ResetAndSetTrigger(animator.Get(), HASH_TRIGGER_SHOW);
}

void UIBaseSpecialEventContentPanel::TriggerHideAnimation() {
    ResetAndSetTrigger(animator.Get(), HASH_TRIGGER_HIDE);
}

void UIBaseSpecialEventContentPanel::SetParent(Transform* parent) {
    if (!parent)
        return;
    RectTransform* rect = RectTransform::Of(this);
    rect->SetParent(parent, false);
    // Anchors at the parent's corners with zero offsets stretch the panel over the whole parent:
    // in a parent of 800 by 600 the panel is 800 by 600 too. These values are relative to the
    // parent, so they are written after the change of parent.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->SetLocalPosition({0, 0, 0});
    rect->SetLocalScale({1, 1, 1});
}

void UIBaseSpecialEventContentPanel::SetLocalizedText(const Ref<Text>& text, const std::string& localizedKey,
                                                      const std::vector<std::string>& parameters) {
    // As with the panel's name, an empty key means no change rather than a blank text.
    if (text && !localizedKey.empty())
        LocalizationHelper::SetLocalizedText(text.Get(), localizedKey, parameters);
}

void UIBaseSpecialEventContentPanel::SetIcon(const Ref<Image>& image, const std::string& atlasName,
                                             const std::string& iconName) {
    // The loader exists only between Init and Dispose; outside that span, or when either name is
    // empty, the image silently keeps what it shows.
    if (image && spriteLoader && !atlasName.empty() && !iconName.empty())
        spriteLoader->LoadSprite(image.Get(), atlasName, iconName, 1, 1, {}, true);
}

void UIBaseSpecialEventContentPanel::SetActive(bool isActive) {
    GetSceneObject()->SetActive(isActive);
}

void UIBeginnerTasksEventExtraContent::Show() {
    ShowObject(characterPanel, true);
}

void UIBeginnerTasksEventExtraContent::Hide() {
    ShowObject(characterPanel, false);
}

// ---- Task node

UISpecialEventTaskNodeModel::UISpecialEventTaskNodeModel(std::string taskId, std::string nameLocalizationKey,
                                                         int currentTaskProgressAmount, int targetTaskProgressAmount,
                                                         bool isRewardClaimed, bool isShowClaimButton,
                                                         bool isShowLockedButton, float taskProgressBarFillAmount,
                                                         bool isShowShortcutButton, UIRewardItemModels rewardLModels,
                                                         UIGenericSecondaryButtonModel claimButtonModel)
    : TaskId(std::move(taskId)), NameLocalizationKey(std::move(nameLocalizationKey)),
      CurrentTaskProgressAmount(currentTaskProgressAmount), TargetTaskProgressAmount(targetTaskProgressAmount),
      TaskProgressBarFillAmount(taskProgressBarFillAmount), IsRewardClaimed(isRewardClaimed),
      IsShowClaimButton(isShowClaimButton), IsShowLockedButton(isShowLockedButton),
      IsShowShortcutButton(isShowShortcutButton), RewardLModels(std::move(rewardLModels)),
      ClaimButtonModel(std::move(claimButtonModel)) {}

void UISpecialEventTaskNode::Describe(Fields& fields) {
    fields("taskName", taskName);
    fields("progressText", progressText);
    fields("progressBar", progressBar);
    fields("lockButton", lockButton);
    fields("claimButton", claimButton);
    fields("shortcutButton", shortcutButton);
    fields("rewardSlots", rewardSlots);
    fields("claimedOverlay", claimedOverlay);
}

void UISpecialEventTaskNode::Populate(const UISpecialEventTaskNodeModel& model) {
    taskId = model.TaskId;
    if (taskName) {
        // Nodes are reused from task to task, so an empty key goes to the clearing call instead of
        // being skipped; skipping it would leave the name of the previous task in place.
        if (model.NameLocalizationKey.empty())
            LocalizationHelper::ClearLocalizedTextValues(taskName.Get());
        else
            LocalizationHelper::SetLocalizedText(taskName.Get(), model.NameLocalizationKey);
    }
    // The order of the two parameters matters to the localised pattern: the current amount comes
    // first, then the target, so 3 of 10 is passed as 3 and 10.
    if (progressText)
        LocalizationHelper::SetLocalizedText(
            progressText.Get(), TASK_COUNT_KEY,
            {ToText(model.CurrentTaskProgressAmount, "N0"), ToText(model.TargetTaskProgressAmount, "N0")});
    SetProgressBar(model.TaskProgressBarFillAmount);
    // The claim button brings a model with it, while the lock and shortcut buttons pass none and
    // so change only their visibility.
    SetButton(model.IsShowClaimButton, claimButton, &model.ClaimButtonModel);
    SetButton(model.IsShowLockedButton, lockButton, nullptr);
    SetButton(model.IsShowShortcutButton, shortcutButton, nullptr);
    PopulateReward(model.RewardLModels);
    SetIsClaimedStatus(model.IsRewardClaimed);
    // The node switches itself on here and off in Depopulate, which is why the panel never toggles
    // a task node directly.
    SetActiveNode(true);
    Subscribe();
}

void UISpecialEventTaskNode::SetProgressBar(float fillAmount) {
    if (progressBar)
        progressBar->SetFillAmount(fillAmount);
}

void UISpecialEventTaskNode::SetButton(bool isActive, const Ref<UIGenericSecondaryButton>& button,
                                       const UIGenericSecondaryButtonModel* model) {
    if (!button)
        return;
    button->GetSceneObject()->SetActive(isActive);
    // Filled even when the button has just been hidden, so its content matches the current task
    // whatever its visibility.
    if (model)
        button->Populate(*model);
}

// Slots and rewards are paired by position up to the shorter list. With 4 slots and 2 rewards,
// slots 0 and 1 are filled and the others are not touched; with 5 rewards the fifth is not
// displayed.
void UISpecialEventTaskNode::PopulateReward(const UIRewardItemModels& rewards) {
    // Starts a new, empty lookup, so no slot can still lead to an item of the previous task.
    rewardIemLookup.emplace();
    for (int index = 0; index < Count(rewardSlots) && index < Count(rewards); ++index) {
        const Ref<UIRewardItem>& slot = rewardSlots[index];
        if (!slot)
            continue;
        slot->Initialize();
        slot->SetData(rewards[index]);
        slot->EventRewardClicked.Add(this, &UISpecialEventTaskNode::OnRewardClicked);
        slot->GetSceneObject()->SetActive(true);
        // A null reward is stored with an empty id. A click on that slot is then reported as
        // having no item id, which is a different message from that of a slot the lookup doesn't
        // know.
        rewardIemLookup->TryAdd(slot, rewards[index] ? rewards[index]->ItemId : std::string());
    }
}

// Goes through all the slots rather than the filled ones, so it doesn't need to know how many
// rewards the last model had. Slots end up hidden, which is the state PopulateReward counts on for
// those it doesn't reach.
void UISpecialEventTaskNode::DepopulateReward() {
    for (const Ref<UIRewardItem>& slot : rewardSlots) {
        if (!slot)
            continue;
        slot->EventRewardClicked.Remove(this);
        slot->Depopulate();
        slot->Dispose();
        slot->GetSceneObject()->SetActive(false);
    }
    rewardIemLookup.reset();
}

// Turns the clicked widget back into an item id through the lookup built by PopulateReward. After
// DepopulateReward there is no lookup, and a late click ends in the first error.
void UISpecialEventTaskNode::OnRewardClicked(Ref<UIRewardItem> slot) {
    const std::string* itemId = rewardIemLookup ? rewardIemLookup->TryGet(slot) : nullptr;
    if (!itemId) {
        TASK_NODE_LOG.Error("OnItemInfoButtonClicked: Selected reward item doesn't existed in rewardIemLookup.");
        return;
    }
    if (itemId->empty()) {
        TASK_NODE_LOG.Error("OnItemInfoButtonClicked: Selected reward itemId is null or empty.");
        return;
    }
    // Sends the slot's tooltip reference point along with the id, so the listener gets a position
    // as well as the item.
    EventItemInfoButtonClicked(Ref<Transform>(slot->TooltipReferencePoint().Get()), *itemId);
}

void UISpecialEventTaskNode::SetIsClaimedStatus(bool isClaimed) {
    ShowObject(claimedOverlay, isClaimed);
}

void UISpecialEventTaskNode::Subscribe() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    // The id is read when the click happens, not when the handler is added. A node filled with
    // another task therefore reports the new id without subscribing again.
    if (claimButton)
        claimButton->EventButtonClicked.Add(this, [this] { EventClaimButtonClicked(taskId); });
    if (shortcutButton)
        shortcutButton->EventButtonClicked.Add(this, [this] { EventShortcutButtonClicked(taskId); });
}

void UISpecialEventTaskNode::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (claimButton)
        claimButton->EventButtonClicked.Remove(this);
    if (shortcutButton)
        shortcutButton->EventButtonClicked.Remove(this);
}

void UISpecialEventTaskNode::Depopulate() {
    // The handlers are removed before the id is cleared, so no click can go out with an empty task
    // id.
    Unsubscribe();
    DepopulateReward();
    for (const Ref<UIGenericSecondaryButton>& button : {lockButton, claimButton, shortcutButton})
        if (button)
            button->Depopulate();
    taskId.clear();
    SetActiveNode(false);
}

// ---- Task panel

void UISpecialEventTaskPanel::Describe(Fields& fields) {
    UIBaseSpecialEventContentPanel::Describe(fields);
    fields("headerTabScrollRect", headerTabScrollRect);
    fields("headerTabContainer", headerTabContainer);
    fields("headerTabTemplate", headerTabTemplate);
    fields("taskScrollRect", taskScrollRect);
    fields("taskContainer", taskContainer);
    fields("taskNodeTemplate", taskNodeTemplate);
    fields("claimAllButton", claimAllButton);
    fields("characterInfo", characterInfo);
}

void UISpecialEventTaskPanel::Init() {
    // The base Init already runs OnSubscribe, so the handler on the character info is in place
    // before the info's own Init is called.
    UIBaseSpecialEventContentPanel::Init();
    if (characterInfo)
        characterInfo->Init();
}

void UISpecialEventTaskPanel::Dispose() {
    // The character info is emptied and disposed while the panel still holds it; the base Dispose
    // ends by returning the panel to the pool.
    if (characterInfo) {
        characterInfo->DePopulate();
        characterInfo->Dispose();
    }
    UIBaseSpecialEventContentPanel::Dispose();
}

void UISpecialEventTaskPanel::OnSubscribe() {
    // The child's event is passed on as the panel's own, so listeners deal with the panel alone
    // and don't depend on which widgets its template has.
    if (claimAllButton)
        claimAllButton->EventButtonClicked.Add(this, [this] { EventClaimAllButtonClicked(); });
    if (characterInfo)
        characterInfo->EventInfoButtonClicked.Add(this, [this] { EventCharacterInfoButtonClicked(); });
}

void UISpecialEventTaskPanel::OnUnsubscribe() {
    if (claimAllButton)
        claimAllButton->EventButtonClicked.Remove(this);
    if (characterInfo)
        characterInfo->EventInfoButtonClicked.Remove(this);
}

void UISpecialEventTaskPanel::Populate(const UIBaseSpecialEventContentPanelModel& model) {
    UIBaseSpecialEventContentPanel::Populate(model);
    // The signature accepts the model of any panel, so the type is checked at run time. With a
    // wrong one the shared name and images are already set, while the tabs and tasks remain as
    // they were.
    const auto* taskModel = dynamic_cast<const UISpecialEventTaskPanelModel*>(&model);
    if (!taskModel) {
        LogInvalidModel("UISpecialEventTaskPanel");
        return;
    }
    SetButtonInteractable(claimAllButton, taskModel->IsClaimable);
    PopulateHeaderTab(taskModel->HeaderTabModels);
    PopulateTaskNode(taskModel->TaskNodeModels);
    PopulateCharacterInfo(taskModel->CharacterInfoModel);
}

// Reuses the tab at this index or makes a new one at the end of the list. Indexes have to be asked
// for in rising order from 0: with 2 tabs, index 2 creates the third and stores it at position 2,
// but index 5 would also land there.
Ref<UIGenericHeaderTabButton> UISpecialEventTaskPanel::InstantiateHeaderTab(int index) {
    if (index < Count(headerTabs))
        return headerTabs[index];
    const Ref<UIGenericHeaderTabButton> tab = Instantiate(headerTabTemplate, headerTabContainer);
    headerTabs.push_back(tab);
    return tab;
}

// Follows the same scheme as the header tabs. Nodes stay in the list, hidden, after they are
// emptied, so a list of 10 tasks followed by one of 4 creates nothing new.
Ref<UISpecialEventTaskNode> UISpecialEventTaskPanel::InstantiateTasksNode(int index) {
    if (index < Count(taskNodes))
        return taskNodes[index];
    const Ref<UISpecialEventTaskNode> node = Instantiate(taskNodeTemplate, taskContainer);
    taskNodes.push_back(node);
    return node;
}

// Expects the tabs to have been through DepopulateHeaderTab since the last fill. That step removes
// the click handler that is added here again, and hides the tabs beyond a shorter new list.
void UISpecialEventTaskPanel::PopulateHeaderTab(const std::vector<UIGenericHeaderTabButtonModel>& models) {
    if (!headerTabTemplate)
        return;
    for (int index = 0; index < Count(models); ++index) {
        const Ref<UIGenericHeaderTabButton> tab = InstantiateHeaderTab(index);
        tab->Init();
        tab->Populate(models[index]);
        // Needed for reused tabs, which DepopulateHeaderTab has switched off.
        tab->GetSceneObject()->SetActive(true);
        tab->EventHeaderTabButtonClicked.Add(this, [this](const std::string& id) { EventHeaderTabButtonClicked(id); });
    }
}

// Touches only as many nodes as there are models. With 5 nodes from before and 3 models, nodes 3
// and 4 would stay on screen unless DepopulateTaskNode ran first, as it does in RefreshTasksNode;
// the same step keeps the three handlers from being added a second time.
void UISpecialEventTaskPanel::PopulateTaskNode(const std::vector<UISpecialEventTaskNodeModel>& models) {
    if (!taskNodeTemplate)
        return;
    for (int index = 0; index < Count(models); ++index) {
        const Ref<UISpecialEventTaskNode> node = InstantiateTasksNode(index);
        node->Populate(models[index]);
        node->EventClaimButtonClicked.Add(this, [this](const std::string& id) { EventClaimButtonClicked(id); });
        node->EventShortcutButtonClicked.Add(this, [this](const std::string& id) { EventShortcutButtonClicked(id); });
        node->EventItemInfoButtonClicked.Add(this, [this](Ref<Transform> point, const std::string& itemId) {
            EventItemInfoButtonClicked(point, itemId);
        });
    }
}

void UISpecialEventTaskPanel::PopulateCharacterInfo(const UIRecruitmentGachaInfoModel& model) {
    if (!characterInfo)
        return;
    characterInfo->Populate(model);
    // The model always goes in, and its own flag then decides whether the block is visible.
    characterInfo->GetSceneObject()->SetActive(model.HasGachaInfo);
}

// Tabs are disposed but not destroyed, and remain in the list; PopulateHeaderTab calls Init on
// them again before the next use.
void UISpecialEventTaskPanel::DepopulateHeaderTab() {
    for (const Ref<UIGenericHeaderTabButton>& tab : headerTabs) {
        if (!tab)
            continue;
        tab->EventHeaderTabButtonClicked.Remove(this);
        tab->Depopulate();
        tab->Dispose();
        tab->GetSceneObject()->SetActive(false);
    }
}

void UISpecialEventTaskPanel::DepopulateTaskNode() {
    for (const Ref<UISpecialEventTaskNode>& node : taskNodes) {
        if (!node)
            continue;
        // The panel's own handlers are taken off here, while the node's Depopulate deals with
        // those it put on its buttons and reward slots.
        node->EventClaimButtonClicked.Remove(this);
        node->EventShortcutButtonClicked.Remove(this);
        node->EventItemInfoButtonClicked.Remove(this);
        node->Depopulate();
    }
}

void UISpecialEventTaskPanel::Depopulate() {
    DepopulateHeaderTab();
    DepopulateTaskNode();
    // SetSelectedHeaderTab returns early for the id it already has. If the old id survived,
    // selecting the same tab after a new fill would leave the fresh tabs without their selected
    // status.
    currentActiveHeaderId.clear();
}

void UISpecialEventTaskPanel::SetSelectedContent(bool isSelected) {
    // Both lists go back to their default scroll position on selection and on deselection alike,
    // so a panel doesn't reopen halfway down its tasks.
    if (headerTabScrollRect)
        headerTabScrollRect->SetHorizontalNormalizedPosition(DEFAULT_SCROLL_RECT_HORIZONTAL_POSITION);
    if (taskScrollRect)
        taskScrollRect->SetVerticalNormalizedPosition(DEFAULT_SCROLL_RECT_VERTICAL_POSITION);
    UIBaseSpecialEventContentPanel::SetSelectedContent(isSelected);
}

void UISpecialEventTaskPanel::SetSelectedHeaderTab(const std::string& headerTabId) {
    // Choosing the open tab again changes nothing, and so the player also keeps the place in the
    // task list.
    if (headerTabId == currentActiveHeaderId)
        return;
    currentActiveHeaderId = headerTabId;
    // One pass sets the chosen tab and resets the others. An id that matches no tab leaves them
    // all unselected.
    for (const Ref<UIGenericHeaderTabButton>& tab : headerTabs)
        if (tab)
            tab->SetStatus(tab->HeaderTabId() == headerTabId);
    if (taskScrollRect)
        taskScrollRect->SetVerticalNormalizedPosition(DEFAULT_SCROLL_RECT_VERTICAL_POSITION);
}

// Renews the tasks of the open tab, its notification and the claim-all button. The set of tabs and
// the character info stay as Populate left them.
void UISpecialEventTaskPanel::Refresh(const UISpecialEventTaskRefreshPanelModel& model) {
    RefreshCurrentHeaderTab(model.IsTabNotificationActive);
    RefreshTasksNode(model.TaskNodeModels);
    SetButtonInteractable(claimAllButton, model.IsClaimable);
}

void UISpecialEventTaskPanel::RefreshCurrentHeaderTab(bool isNotificationActive) {
    // The tab is found by the id stored in SetSelectedHeaderTab, so a tab must have been selected
    // before the first refresh; otherwise the search ends in the error below.
    for (const Ref<UIGenericHeaderTabButton>& tab : headerTabs)
        if (tab && tab->HeaderTabId() == currentActiveHeaderId) {
            tab->SetNotification(isNotificationActive);
            return;
        }
    TASK_PANEL_LOG.Error("RefreshCurrentHeaderTab : Unable to get header tab component of id [{0}]",
                         currentActiveHeaderId);
}

void UISpecialEventTaskPanel::RefreshTasksNode(const std::vector<UISpecialEventTaskNodeModel>& models) {
    // Read before the nodes are taken down, because rebuilding the list can move the view; it is
    // written back once the new nodes are in. The fallback of 1 is never applied, since without a
    // scroll view the write is skipped too.
    const float position = taskScrollRect ? taskScrollRect->VerticalNormalizedPosition() : 1;
    DepopulateTaskNode();
    PopulateTaskNode(models);
    if (taskScrollRect)
        taskScrollRect->SetVerticalNormalizedPosition(position);
}

void UISpecialEventTaskPanel::SetButtonInteractable(const Ref<UIGenericSecondaryButton>& button, bool isInteractable) {
    if (button)
        button->SetInteractable(isInteractable);
}

// ---- Expedition leader

UIExpeditionLeaderEventPanelModel::UIExpeditionLeaderEventPanelModel(
    std::string nameKey, std::string descriptionKey, std::string timeRemain,
    std::vector<UIExpeditionLeaderRewardButtonModel> rewardButtonModels, bool isShowBackground)
    : DescriptionLocalizationKey(std::move(descriptionKey)), TimeRemain(std::move(timeRemain)),
      RewardButtonModels(std::move(rewardButtonModels)) {
    // These two members belong to the base model, and a constructor can't name inherited members
    // in its initialiser list, so they are assigned in the body.
    ContentLocalizationName = std::move(nameKey);
    IsShowBackground = isShowBackground;
}

void UIExpeditionLeaderRewardButton::Describe(Fields& fields) {
    fields("claimedBackground", claimedBackground);
    fields("claimableBackground", claimableBackground);
    fields("inProgressBackground", inProgressBackground);
    fields("claimedTag", claimedTag);
    fields("notificationObject", notificationObject);
    fields("claimedRewardNameText", claimedRewardNameText);
    fields("claimableRewardNameText", claimableRewardNameText);
    fields("inProgressRewardNameText", inProgressRewardNameText);
    fields("rewardAmountText", rewardAmountText);
    fields("rewardIcon", rewardIcon);
    fields("rewardButton", rewardButton);
    // A setting of the template rather than a widget: it decides in SetRewardStatus whether a
    // claimed reward loses its colour.
    fields("isClaimedRewardGreyscale", isClaimedRewardGreyscale);
}

void UIExpeditionLeaderRewardButton::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    objectiveId.clear();
    Subscribe();
}

void UIExpeditionLeaderRewardButton::Dispose() {
    // Unsubscribe uses the button without testing it, so the test is made here.
    if (rewardButton)
        Unsubscribe();
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    objectiveId.clear();
}

void UIExpeditionLeaderRewardButton::Subscribe() {
    // Without a button the flag stays false, and a later Unsubscribe has nothing to undo.
    if (isSubscribed || !rewardButton)
        return;
    isSubscribed = true;
    rewardButton->ButtonClicked.Add(this, &UIExpeditionLeaderRewardButton::OnRewardButtonClicked);
}

void UIExpeditionLeaderRewardButton::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    rewardButton->ButtonClicked.Remove(this);
}

void UIExpeditionLeaderRewardButton::Populate(const UIExpeditionLeaderRewardButtonModel& model) {
    objectiveId = model.ObjectiveId;
    isClaimable = model.IsClaimable;
    // All three texts get the same name although only one of them is visible at a time. A refresh
    // can then move the reward to another state by switching objects, without needing the name
    // again.
    for (const Ref<Text>& text : {claimedRewardNameText, claimableRewardNameText, inProgressRewardNameText})
        SetText(text, model.RewardNameKey);
    SetText(rewardAmountText, ITEM_AMOUNT_KEY, {ToText(model.RewardAmount, "N0")});
    SetIcon(model.RewardIconAtlasName, model.RewardIconSpriteName);
    SetRewardStatus(model.IsClaimed, model.IsClaimable);
    if (rewardButton)
        rewardButton->SetInteractable(!model.IsClaimed);
}

void UIExpeditionLeaderRewardButton::SetText(const Ref<Text>& text, std::string_view key,
                                             const std::vector<std::string>& parameters) const {
    // A missing text is logged here, where the panel's own helper would pass over it. The other
    // texts are still filled, since each call stands alone.
    if (!text) {
        EXPEDITION_BUTTON_LOG.Error("SetText: Text component is null.");
        return;
    }
    LocalizationHelper::SetLocalizedText(text.Get(), key, parameters);
}

void UIExpeditionLeaderRewardButton::SetIcon(const std::string& atlasName, const std::string& iconName) {
    if (!rewardIcon) {
        EXPEDITION_BUTTON_LOG.Error("SetIcon: Image component is null.");
        return;
    }
    // Empty names, or a loader not yet created, leave the icon unchanged without an error; only a
    // missing image counts as a broken template.
    if (atlasName.empty() || iconName.empty() || !spriteLoader)
        return;
    spriteLoader->LoadSprite(rewardIcon.Get(), atlasName, iconName, 1, 0, {}, true);
}

// Populate ends up here, and a refresh calls it directly, so the claimable flag sent with a click
// is stored again. Claimed outranks claimable: with both true the reward shows as claimed and has
// no notification.
void UIExpeditionLeaderRewardButton::SetRewardStatus(bool isClaimed, bool isClaimable) {
    this->isClaimable = isClaimable;
    // Only a claimed reward is locked. One still in progress can be tapped as well, and the flag
    // in the click event tells the listener which of the two it was.
    if (rewardButton)
        rewardButton->SetInteractable(!isClaimed);
    ShowObject(claimedTag, isClaimed);
    if (rewardIcon)
        rewardIcon->SetGreyscale(isClaimed && isClaimedRewardGreyscale);
    SetBackground(isClaimed, isClaimable);
    SetNotification(!isClaimed && isClaimable);
    SetRewardNameTextStatus(isClaimed, isClaimable);
}

void UIExpeditionLeaderRewardButton::SetNotification(bool isClaimable) {
    ShowObject(notificationObject, isClaimable);
}

// The three conditions exclude each other and cover each case, so one background is on at a time.
// Claimed gives the first, not claimed but claimable the second, and neither the third.
void UIExpeditionLeaderRewardButton::SetBackground(bool isClaimed, bool isClaimable) {
    ShowObject(claimedBackground, isClaimed);
    ShowObject(claimableBackground, !isClaimed && isClaimable);
    ShowObject(inProgressBackground, !isClaimed && !isClaimable);
}

// Uses the same three conditions as SetBackground; the two must change together, or a name would
// appear on the wrong background.
void UIExpeditionLeaderRewardButton::SetRewardNameTextStatus(bool isClaimed, bool isClaimable) {
    ShowComponent(claimedRewardNameText, isClaimed);
    ShowComponent(claimableRewardNameText, !isClaimed && isClaimable);
    ShowComponent(inProgressRewardNameText, !isClaimed && !isClaimable);
}

void UIExpeditionLeaderRewardButton::OnRewardButtonClicked() {
    if (objectiveId.empty()) {
        EXPEDITION_BUTTON_LOG.Error("OnRewardButtonClicked: Objective Id is null or empty.");
        return;
    }
    // The listener gets the claimable state as it was last set by Populate or SetRewardStatus.
    EventRewardButtonClicked(objectiveId, isClaimable);
}

void UIExpeditionLeaderRewardButton::Depopulate() {
    for (const Ref<Text>& text :
         {claimedRewardNameText, claimableRewardNameText, inProgressRewardNameText, rewardAmountText})
        if (text)
            text->SetText("");
    // Unloads only this icon and keeps the loader for the next fill. The loader is null once the
    // button has been disposed, hence the test.
    if (spriteLoader && rewardIcon)
        spriteLoader->UnloadSprite(rewardIcon.Get());
    objectiveId.clear();
    isClaimable = false;
    // The image is reused, so the grey of a claimed reward is taken off before another reward is
    // shown in it.
    if (rewardIcon)
        rewardIcon->SetGreyscale(false);
}

void UIExpeditionLeaderEventPanel::Describe(Fields& fields) {
    UIBaseSpecialEventContentPanel::Describe(fields);
    fields("descriptionText", descriptionText);
    fields.Optional("timeRemainContainer", timeRemainContainer);
    fields("timeRemainText", timeRemainText);
    fields("rewardButtons", rewardButtons);
}

void UIExpeditionLeaderEventPanel::Init() {
    UIBaseSpecialEventContentPanel::Init();
    InitRewardButtons();
}

void UIExpeditionLeaderEventPanel::InitRewardButtons() {
    // The buttons come with the template and are never created or destroyed here. Their handlers
    // are tied to Init and Dispose instead of Populate, so the panel can be filled many times
    // without adding any.
    for (const Ref<UIExpeditionLeaderRewardButton>& button : rewardButtons) {
        if (!button)
            continue;
        button->Init();
        button->EventRewardButtonClicked.Add(
            this, [this](const std::string& id, bool isClaimable) { EventRewardButtonClicked(id, isClaimable); });
    }
}

void UIExpeditionLeaderEventPanel::Dispose() {
    // Has to come before the base Dispose, which returns the panel, and its buttons with it, to
    // the pool.
    DisposeRewardButtons();
    UIBaseSpecialEventContentPanel::Dispose();
}

void UIExpeditionLeaderEventPanel::DisposeRewardButtons() {
    for (const Ref<UIExpeditionLeaderRewardButton>& button : rewardButtons) {
        if (!button)
            continue;
        button->EventRewardButtonClicked.Remove(this);
        button->Dispose();
    }
}

void UIExpeditionLeaderEventPanel::Populate(const UIBaseSpecialEventContentPanelModel& model) {
    UIBaseSpecialEventContentPanel::Populate(model);
    const auto* leaderModel = dynamic_cast<const UIExpeditionLeaderEventPanelModel*>(&model);
    // By this point the base has already applied the shared name and images; a model of the wrong
    // type leaves the rewards, the description and the timer alone.
    if (!leaderModel) {
        EXPEDITION_LOG.Error("Populate : Populating model is not valid");
        return;
    }
    PopulateRewardButtons(&leaderModel->RewardButtonModels);
    SetLocalizedText(descriptionText, leaderModel->DescriptionLocalizationKey);
    SetTimer(leaderModel->TimeRemain);
}

void UIExpeditionLeaderEventPanel::PopulateRewardButtons(
    const std::vector<UIExpeditionLeaderRewardButtonModel>* models) {
    if (!models) {
        EXPEDITION_LOG.Error("PopulateRewardButtons : Reward models is null");
        return;
    }
    // Models are matched to buttons by position. With 4 models and 3 buttons, index 3 is logged
    // and skipped; with fewer models than buttons, the remaining buttons keep their present state.
    for (int index = 0; index < Count(*models); ++index) {
        if (index >= Count(rewardButtons)) {
            EXPEDITION_LOG.Error("{0} : Index [{1}] is out of range of reward buttons length [{2}]",
                                 "PopulateRewardButtons", index, Count(rewardButtons));
            continue;
        }
        if (rewardButtons[index])
            rewardButtons[index]->Populate((*models)[index]);
    }
}

// An end too far off to count, or none, leaves no number for the countdown, which then goes rather than read "days
// left" alone.
void UIExpeditionLeaderEventPanel::SetTimer(const std::string& timeRemain) {
    if (timeRemainContainer)
        timeRemainContainer->SetActive(!timeRemain.empty());
    if (timeRemainText)
        LocalizationHelper::SetLocalizedText(timeRemainText.Get(),
                                             LocalizationKeys::MainMenu::SpecialEvent::TIME_REMAIN, {timeRemain});
}

void UIExpeditionLeaderEventPanel::SetText(const Ref<Text>& text, const std::string& value) {
    if (text)
        text->SetText(value);
}

// The countdown's container is left as it is, because the next SetTimer sets its visibility again
// from the new value.
void UIExpeditionLeaderEventPanel::Depopulate() {
    DepopulateRewardButtons();
    SetText(descriptionText, "");
    SetText(timeRemainText, "");
}

void UIExpeditionLeaderEventPanel::DepopulateRewardButtons() {
    for (const Ref<UIExpeditionLeaderRewardButton>& button : rewardButtons)
        if (button)
            button->Depopulate();
}

// Only the countdown and the status of each reward are renewed; names, amounts and icons stay from
// the last Populate.
void UIExpeditionLeaderEventPanel::Refresh(const UIExpeditionLeaderEventRefreshPanelModel* model) {
    if (!model) {
        EXPEDITION_LOG.Error("Refresh : Refresh model is null");
        return;
    }
    SetTimer(model->TimeRemain);
    RefreshRewardButtonsStatus(&model->RewardButtonRefreshModels);
}

void UIExpeditionLeaderEventPanel::RefreshRewardButtonsStatus(
    const std::vector<UIExpeditionLeaderRewardButtonRefreshModel>* models) {
    if (!models) {
        EXPEDITION_LOG.Error("RefreshRewardButtonsStatus : Refresh models is null");
        return;
    }
    // A refresh entry carries no check against the objective in the button, so the entries must
    // come in the same order as the models that filled the buttons.
    for (int index = 0; index < Count(*models); ++index) {
        if (index >= Count(rewardButtons)) {
            EXPEDITION_LOG.Error("{0} : Index [{1}] is out of range of reward buttons length [{2}]",
                                 "RefreshRewardButtonsStatus", index, Count(rewardButtons));
            continue;
        }
        if (rewardButtons[index])
            rewardButtons[index]->SetRewardStatus((*models)[index].IsClaimed, (*models)[index].IsClaimable);
    }
}

// ---- Consumable item reward

void UIBaseSpecialEventContentPanel::ClaimWithTooltip::Describe(Fields& fields) {
    fields("descriptionText", descriptionText);
    fields("claimButton", claimButton);
    fields("tooltipButton", tooltipButton);
    fields("hideTooltipButton", hideTooltipButton);
    // Both text groups may be left out of the template, in which case Init takes them from the
    // claim button.
    fields.Optional("enabledClaimButtonText", enabledClaimButtonText);
    fields.Optional("disabledClaimButtonText", disabledClaimButtonText);
    fields("tooltip", tooltip);
}

void UIBaseSpecialEventContentPanel::ClaimWithTooltip::Init() {
    ShowTooltip(false);
    if (!enabledClaimButtonText && claimButton)
        enabledClaimButtonText = claimButton->TextWithSpriteGroup();
    if (!disabledClaimButtonText && claimButton)
        disabledClaimButtonText = claimButton->DisableTextWithSpriteGroup();
    for (const Ref<UITextWithSpriteGroup>& group : {enabledClaimButtonText, disabledClaimButtonText})
        if (group)
            group->Init();
}

void UIBaseSpecialEventContentPanel::ClaimWithTooltip::Dispose() {
    // Covers the groups that Init borrowed from the claim button as well, as they are held in the
    // same two members.
    for (const Ref<UITextWithSpriteGroup>& group : {enabledClaimButtonText, disabledClaimButtonText})
        if (group)
            group->Dispose();
}

// The event is captured by reference, so it has to outlive the subscription. The panel passes one
// of its own members and unsubscribes when it is disposed. The owner is the key under which the
// handlers are removed later.
void UIBaseSpecialEventContentPanel::ClaimWithTooltip::Subscribe(Object* owner, Event<>& claimEvent) {
    if (claimButton)
        claimButton->EventButtonClicked.Add(owner, [&claimEvent] { claimEvent(); });
    if (tooltipButton)
        tooltipButton->ButtonClicked.Add(owner, [this] { ShowTooltip(true); });
    if (hideTooltipButton)
        hideTooltipButton->ButtonClicked.Add(owner, [this] { ShowTooltip(false); });
}

// Removal goes by owner, so this must be the same object that was given to Subscribe.
void UIBaseSpecialEventContentPanel::ClaimWithTooltip::Unsubscribe(Object* owner) {
    if (claimButton)
        claimButton->EventButtonClicked.Remove(owner);
    if (tooltipButton)
        tooltipButton->ButtonClicked.Remove(owner);
    if (hideTooltipButton)
        hideTooltipButton->ButtonClicked.Remove(owner);
}

void UIBaseSpecialEventContentPanel::ClaimWithTooltip::Populate(const std::string& descriptionKey,
                                                                const UITextWithSpriteGroupModel& enabledModel,
                                                                const UITextWithSpriteGroupModel& disabledModel,
                                                                bool isEnableClaimButton,
                                                                const UITooltipInfoModel& tooltipModel) {
    // An empty key leaves the former description in place, unlike the two button texts, which take
    // their models as they come.
    SetLocalizedText(descriptionText, descriptionKey);
    if (enabledClaimButtonText)
        enabledClaimButtonText->Populate(enabledModel);
    if (disabledClaimButtonText)
        disabledClaimButtonText->Populate(disabledModel);
    SetClaimable(isEnableClaimButton);
    if (tooltip)
        tooltip->SetTooltipData(tooltipModel);
}

// Kept apart from Populate so that a refresh can lock or unlock the button without touching the
// texts or the tooltip.
void UIBaseSpecialEventContentPanel::ClaimWithTooltip::SetClaimable(bool isEnableClaimButton) {
    if (claimButton)
        claimButton->SetInteractable(isEnableClaimButton, true);
}

void UIBaseSpecialEventContentPanel::ClaimWithTooltip::Depopulate() {
    if (claimButton)
        claimButton->Depopulate();
}

void UIBaseSpecialEventContentPanel::ClaimWithTooltip::ShowTooltip(bool isShown) {
    if (tooltip)
        isShown ? tooltip->Show() : tooltip->Hide();
    // The hide button is switched together with the tooltip, so it can take a tap only while there
    // is something to close.
    ShowComponent(hideTooltipButton, isShown);
}

void UIConsumableItemRewardEventPanel::Describe(Fields& fields) {
    UIBaseSpecialEventContentPanel::Describe(fields);
    fields("timeRemainContainer", timeRemainContainer);
    fields("timeRemainText", timeRemainText);
    // The claim part is not a component with fields of its own: it adds its names to the panel's
    // list, so in the template they sit beside the panel's fields and must not clash with them.
    claim.Describe(fields);
}

void UIConsumableItemRewardEventPanel::Init() {
    UIBaseSpecialEventContentPanel::Init();
    claim.Init();
}

void UIConsumableItemRewardEventPanel::Dispose() {
    // The text groups are released while the panel is still in use; the base Dispose ends with its
    // return to the pool.
    claim.Dispose();
    UIBaseSpecialEventContentPanel::Dispose();
}

void UIConsumableItemRewardEventPanel::OnSubscribe() {
    // The claim part is given the panel as owner and the panel's event to raise, so a claim click
    // needs no handler in the panel itself.
    claim.Subscribe(this, EventClaimRewardButtonClicked);
}

void UIConsumableItemRewardEventPanel::OnUnsubscribe() {
    claim.Unsubscribe(this);
}

void UIConsumableItemRewardEventPanel::Populate(const UIConsumableItemRewardEventPanelModel* model) {
    // Takes its own model type by pointer, so there is no cast to fail, and a null model is
    // refused before the shared part is changed.
    if (!model) {
        CONSUMABLE_LOG.Error("Populate: Populate model is null.");
        return;
    }
    UIBaseSpecialEventContentPanel::Populate(*model);
    claim.Populate(model->DescriptionLocalizationKey, model->EnabledClaimButtonTextModel,
                   model->DisabledClaimButtonTextModel, model->IsEnableClaimButton, model->TooltipInfoModel);
    SetTimer(model->TimeRemainString);
}

// Leaves the description, button texts and tooltip alone: just the claim state and the countdown
// move while the panel is open.
void UIConsumableItemRewardEventPanel::Refresh(const UIConsumableItemRewardEventRefreshPanelModel& model) {
    claim.SetClaimable(model.IsEnableClaimButton);
    SetTimer(model.TimeRemainString);
}

void UIConsumableItemRewardEventPanel::SetTimer(const std::string& timeRemain) {
    if (!timeRemainContainer)
        return;
    // A pooled panel comes back with the countdown it hid when it was last emptied: a countdown shows it again.
    timeRemainContainer->SetActive(!timeRemain.empty());
    // The container is hidden by now, so the pattern isn't filled with a blank value.
    if (timeRemain.empty())
        return;
    if (timeRemainText)
        LocalizationHelper::SetLocalizedText(timeRemainText.Get(),
                                             LocalizationKeys::MainMenu::SpecialEvent::TIME_REMAIN, {timeRemain});
}

void UIConsumableItemRewardEventPanel::Depopulate() {
    claim.Depopulate();
}

// ---- Membership

void UIMembershipArtBG::Describe(Fields& fields) {
    fields("membershipType", membershipType);
    fields("background", background);
    fields("artwork", artwork);
}

void UIMembershipRewardSlot::Describe(Fields& fields) {
    fields("rewardItem", rewardItem);
    fields("claimedGroup", claimedGroup);
}

void UIMembershipRewardSlot::Init() {
    if (rewardItem)
        rewardItem->Initialize();
}

void UIMembershipRewardSlot::Dispose() {
    if (rewardItem)
        rewardItem->Dispose();
}

void UIMembershipRewardSlot::Populate(const UIRewardItemModel& model, bool isClaimed) {
    if (rewardItem)
        rewardItem->SetData(model);
    SetClaimedStatus(isClaimed);
}

// The claimed look has two halves, the overlay group and the material of the icons, and both are
// changed here so that they can't drift apart.
void UIMembershipRewardSlot::SetClaimedStatus(bool isClaimed) {
    ShowObject(claimedGroup, isClaimed);
    if (rewardItem)
        rewardItem->SetIconsMaterial(isClaimed);
}

void UIMembershipRewardSlot::Depopulate() {
    if (rewardItem) {
        // The claimed material is taken off before the item is emptied, since the slot will be
        // filled again for another reward.
        rewardItem->SetIconsMaterial(false);
        rewardItem->Depopulate();
    }
    ShowObject(claimedGroup, false);
}

void UIMembershipEventPanel::Describe(Fields& fields) {
    UIBaseSpecialEventContentPanel::Describe(fields);
    fields("artBGGroup", artBGGroup);
    fields("rewardSlotTemplate", rewardSlotTemplate);
    fields("rewardContainer", rewardContainer);
    fields("headerText", headerText);
    fields("remainingDayText", remainingDayText);
    fields("extendButton", extendButton);
}

void UIMembershipEventPanel::Init() {
    UIBaseSpecialEventContentPanel::Init();
    // After a Dispose the list is already empty, because DisposeRewardNodes takes the slots out
    // and destroys them.
    rewardItemNodes.clear();
}

void UIMembershipEventPanel::OnSubscribe() {
    if (extendButton)
        extendButton->EventButtonClicked.Add(this, [this] { EventExtendButtonClicked(); });
}

void UIMembershipEventPanel::OnUnsubscribe() {
    if (extendButton)
        extendButton->EventButtonClicked.Remove(this);
}

void UIMembershipEventPanel::Populate(const UIBaseSpecialEventContentPanelModel& model) {
    UIBaseSpecialEventContentPanel::Populate(model);
    const auto* membershipModel = dynamic_cast<const UIMembershipEventContentPanelModel*>(&model);
    // The shared part is already applied when the cast fails; rewards, header, days and artwork
    // then keep their former state.
    if (!membershipModel) {
        LogInvalidModel("UIMembershipEventPanel");
        return;
    }
    PopulateRewardItemNodes(membershipModel->RewardItemModels, membershipModel->IsClaimed);
    if (headerText)
        LocalizationHelper::SetLocalizedText(headerText.Get(), membershipModel->HeaderKey);
    ShowRemainingDays(membershipModel->RemainingDayString);
    SetBackgroundActiveStatus(membershipModel->SelectedMembershipType);
    if (extendButton)
        extendButton->Populate(membershipModel->ExtendButtonModel);
}

// Only ever adds slots: with 2 present and a count of 5 it makes 3, and with a count of 1 it makes
// none. The template is tested in the loop condition, so a panel without one leaves the loop at
// once.
void UIMembershipEventPanel::PrepareRewardItemNodes(int count) {
    while (Count(rewardItemNodes) < count && rewardSlotTemplate) {
        const Ref<UIMembershipRewardSlot> slot = Instantiate(rewardSlotTemplate, rewardContainer);
        // A new slot stays hidden until PopulateRewardItemNodes decides whether it has a reward to
        // show.
        slot->GetSceneObject()->SetActive(false);
        slot->Init();
        rewardItemNodes.push_back(slot);
    }
}

void UIMembershipEventPanel::PopulateRewardItemNodes(const UIRewardItemModels& models, bool isClaimed) {
    PrepareRewardItemNodes(Count(models));
    // Runs over the slots rather than the models, so that slots left from a longer list are
    // hidden. With 5 slots and 3 rewards, slots 0 to 2 are shown and 3 and 4 are switched off.
    for (int index = 0; index < Count(rewardItemNodes); ++index) {
        const Ref<UIMembershipRewardSlot>& slot = rewardItemNodes[index];
        const bool isShown = index < Count(models);
        slot->GetSceneObject()->SetActive(isShown);
        if (isShown && models[index])
            slot->Populate(*models[index], isClaimed);
    }
}

// Refresh doesn't touch the claimed state, so this is the way to change it without filling the
// slots again. Hidden slots are updated too, which does no harm, as Populate sets their state
// before they are used.
void UIMembershipEventPanel::SetRewardsClaimedStatuses(bool isClaimed) {
    for (const Ref<UIMembershipRewardSlot>& slot : rewardItemNodes)
        slot->SetClaimedStatus(isClaimed);
}

void UIMembershipEventPanel::ShowRemainingDays(const std::string& days) {
    if (remainingDayText)
        LocalizationHelper::SetLocalizedText(remainingDayText.Get(), DAY_REMAIN_KEY, {days});
}

void UIMembershipEventPanel::SetBackgroundActiveStatus(MembershipTypeEnum selectedMembershipType) {
    if (artBGGroup.empty()) {
        MEMBERSHIP_LOG.Error("SetBackgroundActiveStatus: Can't SetBackgroundActiveStatus due to artBGGroup is not set");
        return;
    }
    // Shows the art of the given type and hides the rest in the same pass, so the former type
    // needs no remembering. A type with no entry in the group leaves all of it hidden.
    for (const Ref<UIMembershipArtBG>& art : artBGGroup) {
        if (!art)
            continue;
        const bool isShown = art->MembershipType() == selectedMembershipType;
        ShowObject(art->Artwork(), isShown);
        ShowObject(art->Background(), isShown);
    }
}

// Covers what an extension changes: the days left, the art for the type and the extend button. The
// reward slots are left alone.
void UIMembershipEventPanel::Refresh(const UIMembershipEventRefreshPanelModel& refreshModel) {
    ShowRemainingDays(refreshModel.RemainingDayString);
    SetBackgroundActiveStatus(refreshModel.SelectedMembershipType);
    if (extendButton)
        extendButton->Populate(refreshModel.ExtendButtonModel);
}

// The slots are emptied but kept for the next fill; only DisposeRewardNodes destroys them.
void UIMembershipEventPanel::DepopulateRewardNodes() {
    for (const Ref<UIMembershipRewardSlot>& slot : rewardItemNodes)
        if (slot)
            slot->Depopulate();
}

void UIMembershipEventPanel::Depopulate() {
    DepopulateRewardNodes();
    if (extendButton)
        extendButton->Depopulate();
    for (const Ref<Text>& text : {headerText, remainingDayText})
        if (text)
            LocalizationHelper::ClearLocalizedTextValues(text.Get());
}

void UIMembershipEventPanel::DisposeRewardNodes() {
    // The member is emptied before the loop starts, so the Depopulate call in the base Dispose
    // finds no slot that is being destroyed. The panel created these slots itself and so has to
    // destroy them, leaving out those already gone.
    for (const Ref<UIMembershipRewardSlot>& slot : std::exchange(rewardItemNodes, {}))
        if (slot.IsLive()) {
            slot->Dispose();
            Destroy(slot->GetSceneObject());
        }
}

void UIMembershipEventPanel::Dispose() {
    // Comes before the base Dispose so that the created slots don't travel back to the pool with
    // the panel.
    DisposeRewardNodes();
    UIBaseSpecialEventContentPanel::Dispose();
}

// ---- Daily anima power

void UIAPLoginButton::Describe(Fields& fields) {
    fields("gameButton", gameButton);
    fields("notification", notification);
    fields("coverImage", coverImage);
    fields("claimedBackground", claimedBackground);
    fields("defaultBackground", defaultBackground);
}

void UIAPLoginButton::Init() {
    ShowObject(notification, false);
    if (gameButton) {
        // There is no flag here; removing the handler first keeps it single even if Init runs more
        // than once.
        gameButton->ButtonClicked.Remove(this);
        gameButton->ButtonClicked.Add(this, &UIAPLoginButton::OnClicked);
    }
}

void UIAPLoginButton::Dispose() {
    if (gameButton)
        gameButton->ButtonClicked.Remove(this);
    // Clears the identity of the meal so that a reused button doesn't carry an old task id.
    taskId.clear();
    mealType = DailyAnimaPowerMealType::None;
}

void UIAPLoginButton::Populate(const UIAPLoginButtonModel& model) {
    taskId = model.TaskId;
    mealType = model.MealType;
    // The two states are set independently. A meal that is neither claimable nor claimed shows its
    // default background, has no notification and can't be pressed.
    SetClaimable(model.IsClaimable);
    SetClaimed(model.IsClaimed);
}

// The notification and the ability to press go together, so unlike an expedition reward a meal
// that can't be claimed gives no click at all.
void UIAPLoginButton::SetClaimable(bool isAvailable) {
    ShowObject(notification, isAvailable);
    if (gameButton)
        gameButton->SetInteractable(isAvailable);
}

void UIAPLoginButton::SetClaimed(bool isClaimed) {
    ShowObject(claimedBackground, isClaimed);
    ShowObject(defaultBackground, !isClaimed);
    // The cover's opacity carries the claimed look along with the two backgrounds, so all three
    // are switched in this one place.
    if (coverImage)
        coverImage->SetAlpha(isClaimed ? DISABLED_COVER_ALPHA : ENABLED_COVER_ALPHA);
}

void UIAPLoginButton::Depopulate() {
    // Goes back to the neutral look, unpressable and unclaimed, before the id is cleared, so an
    // emptied button can't be pressed and send a blank task.
    SetClaimable(false);
    SetClaimed(false);
    taskId.clear();
    mealType = DailyAnimaPowerMealType::None;
}

void UIAPLoginButton::OnClicked() {
    // The button knows its task and meal but not the event they belong to; the panel adds that id
    // in OnMealButtonClicked before passing the model on.
    EventButtonClicked(UIAPLoginButtonCallbackModel{.TaskId = taskId, .MealType = mealType});
}

void UIAPLoginEventPanel::Describe(Fields& fields) {
    UIBaseSpecialEventContentPanel::Describe(fields);
    fields("lunchButton", lunchButton);
    fields("dinnerButton", dinnerButton);
}

void UIAPLoginEventPanel::Init() {
    // The base Init subscribes the panel to the buttons' events before the buttons' own Init. The
    // two don't interfere: a button's Init removes and adds only its handler on the inner game
    // button.
    UIBaseSpecialEventContentPanel::Init();
    for (const Ref<UIAPLoginButton>& button : {lunchButton, dinnerButton})
        if (button)
            button->Init();
}

void UIAPLoginEventPanel::Dispose() {
    for (const Ref<UIAPLoginButton>& button : {lunchButton, dinnerButton})
        if (button)
            button->Dispose();
    eventId.clear();
    // The base Dispose comes last because it returns the panel to the pool, and the buttons are
    // part of that panel.
    UIBaseSpecialEventContentPanel::Dispose();
}

void UIAPLoginEventPanel::OnSubscribe() {
    for (const Ref<UIAPLoginButton>& button : {lunchButton, dinnerButton})
        if (button)
            button->EventButtonClicked.Add(this, &UIAPLoginEventPanel::OnMealButtonClicked);
}

void UIAPLoginEventPanel::OnUnsubscribe() {
    for (const Ref<UIAPLoginButton>& button : {lunchButton, dinnerButton})
        if (button)
            button->EventButtonClicked.Remove(this);
}

void UIAPLoginEventPanel::Populate(const UIAPLoginEventPanelModel* model) {
    if (!model) {
        AP_LOGIN_LOG.Error("Populate: Populate model is null.");
        return;
    }
    // Kept because the buttons' models don't supply it to the click; OnMealButtonClicked reads it
    // from here.
    eventId = model->EventId;
    if (lunchButton)
        lunchButton->Populate(model->LunchButtonModel);
    if (dinnerButton)
        dinnerButton->Populate(model->DinnerButtonModel);
    UIBaseSpecialEventContentPanel::Populate(*model);
}

void UIAPLoginEventPanel::Refresh(const UIAPLoginEventRefreshPanelModel* model) {
    // A missing refresh model is passed over without a log entry, and the buttons keep their last
    // state.
    if (!model)
        return;
    if (lunchButton) {
        // Both states are written on each refresh, so a meal that has just been claimed loses its
        // notification and takes on the claimed look in one call.
        lunchButton->SetClaimable(model->IsLunchClaimable);
        lunchButton->SetClaimed(model->IsLunchClaimed);
    }
    if (dinnerButton) {
        dinnerButton->SetClaimable(model->IsDinnerClaimable);
        dinnerButton->SetClaimed(model->IsDinnerClaimed);
    }
}

// Empties the two buttons only. The event id stays until Dispose or the next Populate, and the
// emptied buttons can't be pressed in the meantime.
void UIAPLoginEventPanel::Depopulate() {
    for (const Ref<UIAPLoginButton>& button : {lunchButton, dinnerButton})
        if (button)
            button->Depopulate();
}

// Takes the place of the base behaviour and leaves out the show trigger, so this panel just
// appears when it is selected.
void UIAPLoginEventPanel::SetSelectedContent(bool isSelected) {
    SetActive(isSelected);
}

// The model arrives by value, so the event id is added to this panel's own copy before it is sent
// on.
void UIAPLoginEventPanel::OnMealButtonClicked(UIAPLoginButtonCallbackModel model) {
    model.EventId = eventId;
    EventMealButtonClicked(model);
}

} // namespace pellinor
