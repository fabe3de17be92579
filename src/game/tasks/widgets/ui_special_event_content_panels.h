#pragma once

#include "engine/ui/scroll_view.h"
#include "game/backend/enums/reward_enums.h"
#include "game/foundation/scene/pool.h"
#include "game/recruitment/widgets/ui_recruitment_gacha_info.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/tasks/daily_anima_power_manager.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/widgets/reward_item.h"
#include "game/ui/widgets/tooltips.h"
#include "game/ui/widgets/ui_generic_header_tab_button.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

class GameButton;

/// The header that every content panel shares: its title and its art.
struct UIBaseSpecialEventContentPanelModel {
    virtual ~UIBaseSpecialEventContentPanelModel() = default;

    std::string ContentLocalizationName;
    std::string ContentBackgroundAtlasName;
    std::string ContentBackgroundIconName;
    std::string ContentDecorCharacterAtlasName;
    std::string ContentDecorCharacterIconName;
    bool IsShowBackground = false;
};

/// The base of every special event's content panel: the title, the ground and the character art, a pooled life of
/// init, subscribe, populate and dispose, and the "Show" and "Hide" animations. A pooled instance is reused on the
/// next visit, so `Init` and `Dispose` leave nothing behind that `Init` does not set up again.
///
///     Ref<UIBaseSpecialEventContentPanel> panel = panelTemplate->Rent();
///     panel->Init();                 // hidden and subscribed
///     panel->SetParent(container);
///     panel->Populate(model);
///     panel->SetSelectedContent(true);
///     panel->Dispose();              // back to its pool
class UIBaseSpecialEventContentPanel : public PoolObject<UIBaseSpecialEventContentPanel> {
public:
    static constexpr std::string_view HASH_TRIGGER_SHOW = "Show";
    static constexpr std::string_view HASH_TRIGGER_HIDE = "Hide";

    void Describe(Fields& fields) override;

    virtual void Init();
    virtual void Dispose();
    virtual void OnSubscribe() {}
    virtual void OnUnsubscribe() {}
    virtual void Populate(const UIBaseSpecialEventContentPanelModel& model);
    virtual void Depopulate() {}
    virtual void SetSelectedContent(bool isSelected);
    virtual void TriggerShowAnimation();
    virtual void TriggerHideAnimation();

    void Subscribe();
    void Unsubscribe();
    /// The panel fills the parent.
    void SetParent(Transform* parent);
    bool IsSubscribed() const { return isSubscribed; }

protected:
    /// Only a non-empty key on a text that exists.
    static void SetLocalizedText(const Ref<Text>& text, const std::string& localizedKey,
                                 const std::vector<std::string>& parameters = {});
    void SetIcon(const Ref<Image>& image, const std::string& atlasName, const std::string& iconName);
    void SetActive(bool isActive);

    /// A panel's description, its claim button with the labels for either state, and the tooltip that the info button
    /// opens and a press outside it closes. The panel describes, initialises, subscribes and fills it with its own
    /// parts; the labels are the claim button's own unless the page places others.
    struct ClaimWithTooltip {
        void Describe(Fields& fields);
        void Init();
        void Dispose();
        /// A press on the claim button raises `claimEvent`; all listeners belong to `owner`.
        void Subscribe(Object* owner, Event<>& claimEvent);
        void Unsubscribe(Object* owner);
        void Populate(const std::string& descriptionKey, const UITextWithSpriteGroupModel& enabledModel,
                      const UITextWithSpriteGroupModel& disabledModel, bool isEnableClaimButton,
                      const UITooltipInfoModel& tooltipModel);
        void SetClaimable(bool isEnableClaimButton);
        void Depopulate();
        void ShowTooltip(bool isShown);

        Ref<Text> descriptionText;
        Ref<UIGenericSecondaryButton> claimButton;
        Ref<GameButton> tooltipButton;
        Ref<GameButton> hideTooltipButton;
        Ref<UITextWithSpriteGroup> enabledClaimButtonText;
        Ref<UITextWithSpriteGroup> disabledClaimButtonText;
        Ref<UIGenericTooltip> tooltip;
    };

    Ref<Animator> animator;
    Ref<Text> contentName;
    Ref<Image> contentBackground;
    Ref<Image> contentDecorCharacter;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;

private:
    bool isSubscribed = false;
};

/// More of an event's page that shows only when the event asks for it.
class UIBaseSpecialEventExtraContent : public Component {
public:
    bool IsInitialized() const { return isInitialized; }

    virtual void Init() { isInitialized = true; }
    virtual void Dispose() { isInitialized = false; }
    virtual void Show() = 0;
    virtual void Hide() = 0;

private:
    bool isInitialized = false;
};

/// The freshman course's character panel beside its tasks.
class UIBeginnerTasksEventExtraContent : public UIBaseSpecialEventExtraContent {
public:
    void Describe(Fields& fields) override { fields("characterPanel", characterPanel); }
    void Init() override {}
    void Dispose() override {}
    void Show() override;
    void Hide() override;

private:
    Ref<SceneObject> characterPanel;
};

// ---- Task panel

struct UISpecialEventTaskNodeModel {
    UISpecialEventTaskNodeModel(std::string taskId, std::string nameLocalizationKey, int currentTaskProgressAmount,
                                int targetTaskProgressAmount, bool isRewardClaimed, bool isShowClaimButton,
                                bool isShowLockedButton, float taskProgressBarFillAmount, bool isShowShortcutButton,
                                UIRewardItemModels rewardLModels, UIGenericSecondaryButtonModel claimButtonModel);

    std::string TaskId;
    std::string NameLocalizationKey;
    int CurrentTaskProgressAmount = 0;
    int TargetTaskProgressAmount = 0;
    float TaskProgressBarFillAmount = 0;
    bool IsRewardClaimed = false;
    bool IsShowClaimButton = false;
    bool IsShowLockedButton = false;
    bool IsShowShortcutButton = false;
    UIRewardItemModels RewardLModels;
    UIGenericSecondaryButtonModel ClaimButtonModel;
};

struct UISpecialEventTaskPanelModel : UIBaseSpecialEventContentPanelModel {
    std::vector<UIGenericHeaderTabButtonModel> HeaderTabModels;
    std::vector<UISpecialEventTaskNodeModel> TaskNodeModels;
    bool IsClaimable = false;
    UIRecruitmentGachaInfoModel CharacterInfoModel;
};

struct UISpecialEventTaskRefreshPanelModel {
    std::vector<UISpecialEventTaskNodeModel> TaskNodeModels;
    bool IsTabNotificationActive = false;
    bool IsClaimable = false;
};

/// One task of a task event: its name, how far it is, its rewards and one of three buttons: claim, locked or go.
class UISpecialEventTaskNode : public BaseUIPage {
public:
    Event<std::string> EventClaimButtonClicked;
    Event<std::string> EventShortcutButtonClicked;
    Event<Ref<Transform>, std::string> EventItemInfoButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const UISpecialEventTaskNodeModel& model);
    void Depopulate();
    const std::string& TaskId() const { return taskId; }

private:
    void SetProgressBar(float fillAmount);
    static void SetButton(bool isActive, const Ref<UIGenericSecondaryButton>& button,
                          const UIGenericSecondaryButtonModel* model);
    void PopulateReward(const UIRewardItemModels& rewards);
    void DepopulateReward();
    void SetIsClaimedStatus(bool isClaimed);
    void SetActiveNode(bool isActive) { SetActive(isActive); }
    void Subscribe();
    void Unsubscribe();
    void OnRewardClicked(Ref<UIRewardItem> slot);

    Ref<Text> taskName;
    Ref<Text> progressText;
    Ref<Image> progressBar;
    Ref<UIGenericSecondaryButton> lockButton;
    Ref<UIGenericSecondaryButton> claimButton;
    Ref<UIGenericSecondaryButton> shortcutButton;
    std::vector<Ref<UIRewardItem>> rewardSlots;
    Ref<SceneObject> claimedOverlay;
    std::optional<Map<Ref<UIRewardItem>, std::string>> rewardIemLookup;
    std::string taskId;
    bool isSubscribed = false;
};

/// The tasks of a task event: a tab for each of its phases, the selected phase's tasks, a claim-all button and,
/// where the event features a character, that character's box.
class UISpecialEventTaskPanel : public UIBaseSpecialEventContentPanel {
public:
    static constexpr float DEFAULT_SCROLL_RECT_VERTICAL_POSITION = 1.0f;
    static constexpr float DEFAULT_SCROLL_RECT_HORIZONTAL_POSITION = 0.0f;

    Event<> EventClaimAllButtonClicked;
    Event<std::string> EventClaimButtonClicked;
    Event<std::string> EventShortcutButtonClicked;
    Event<Ref<Transform>, std::string> EventItemInfoButtonClicked;
    Event<std::string> EventHeaderTabButtonClicked;
    Event<> EventCharacterInfoButtonClicked;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void Populate(const UIBaseSpecialEventContentPanelModel& model) override;
    void Depopulate() override;
    void SetSelectedContent(bool isSelected) override;
    void SetSelectedHeaderTab(const std::string& headerTabId);
    void Refresh(const UISpecialEventTaskRefreshPanelModel& model);

    const std::vector<Ref<UIGenericHeaderTabButton>>& HeaderTabs() const { return headerTabs; }
    const std::vector<Ref<UISpecialEventTaskNode>>& TaskNodes() const { return taskNodes; }

private:
    void PopulateHeaderTab(const std::vector<UIGenericHeaderTabButtonModel>& models);
    void PopulateTaskNode(const std::vector<UISpecialEventTaskNodeModel>& models);
    void PopulateCharacterInfo(const UIRecruitmentGachaInfoModel& model);
    void DepopulateHeaderTab();
    void DepopulateTaskNode();
    void RefreshCurrentHeaderTab(bool isNotificationActive);
    void RefreshTasksNode(const std::vector<UISpecialEventTaskNodeModel>& models);
    Ref<UIGenericHeaderTabButton> InstantiateHeaderTab(int index);
    Ref<UISpecialEventTaskNode> InstantiateTasksNode(int index);
    static void SetButtonInteractable(const Ref<UIGenericSecondaryButton>& button, bool isInteractable);

    Ref<ScrollView> headerTabScrollRect;
    Ref<Transform> headerTabContainer;
    Ref<UIGenericHeaderTabButton> headerTabTemplate;
    Ref<ScrollView> taskScrollRect;
    Ref<Transform> taskContainer;
    Ref<UISpecialEventTaskNode> taskNodeTemplate;
    Ref<UIGenericSecondaryButton> claimAllButton;
    Ref<UIRecruitmentGachaInfo> characterInfo;
    std::vector<Ref<UIGenericHeaderTabButton>> headerTabs;
    std::vector<Ref<UISpecialEventTaskNode>> taskNodes;
    std::string currentActiveHeaderId;
};

// ---- Expedition leader panel

struct UIExpeditionLeaderRewardButtonModel {
    std::string ObjectiveId;
    std::string RewardIconAtlasName;
    std::string RewardIconSpriteName;
    std::string RewardNameKey;
    int RewardAmount = 0;
    bool IsClaimed = false;
    bool IsClaimable = false;
};

struct UIExpeditionLeaderEventPanelModel : UIBaseSpecialEventContentPanelModel {
    UIExpeditionLeaderEventPanelModel(std::string nameKey, std::string descriptionKey, std::string timeRemain,
                                      std::vector<UIExpeditionLeaderRewardButtonModel> rewardButtonModels,
                                      bool isShowBackground);

    std::string DescriptionLocalizationKey;
    std::string TimeRemain;
    std::vector<UIExpeditionLeaderRewardButtonModel> RewardButtonModels;
};

struct UIExpeditionLeaderRewardButtonRefreshModel {
    bool IsClaimed = false;
    bool IsClaimable = false;
};

struct UIExpeditionLeaderEventRefreshPanelModel {
    std::string TimeRemain;
    std::vector<UIExpeditionLeaderRewardButtonRefreshModel> RewardButtonRefreshModels;
};

/// One reward of the expedition leader's trail, in progress, ready or claimed.
class UIExpeditionLeaderRewardButton : public Component {
public:
    Event<std::string, bool> EventRewardButtonClicked;

    void Describe(Fields& fields) override;
    virtual void Init();
    virtual void Dispose();
    virtual void Subscribe();
    virtual void Unsubscribe();
    void Populate(const UIExpeditionLeaderRewardButtonModel& model);
    void Depopulate();
    void SetRewardStatus(bool isClaimed, bool isClaimable);
    void SetNotification(bool isClaimable);
    bool IsClaimable() const { return isClaimable; }

private:
    void SetText(const Ref<Text>& text, std::string_view key, const std::vector<std::string>& parameters = {}) const;
    void SetIcon(const std::string& atlasName, const std::string& iconName);
    void SetBackground(bool isClaimed, bool isClaimable);
    void SetRewardNameTextStatus(bool isClaimed, bool isClaimable);
    void OnRewardButtonClicked();

    Ref<SceneObject> claimedBackground;
    Ref<SceneObject> claimableBackground;
    Ref<SceneObject> inProgressBackground;
    Ref<SceneObject> claimedTag;
    Ref<SceneObject> notificationObject;
    Ref<Text> claimedRewardNameText;
    Ref<Text> claimableRewardNameText;
    Ref<Text> inProgressRewardNameText;
    Ref<Text> rewardAmountText;
    Ref<Image> rewardIcon;
    Ref<GameButton> rewardButton;
    /// A claimed reward's icon is drawn grey.
    bool isClaimedRewardGreyscale = true;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    std::string objectiveId;
    bool isClaimable = false;
    bool isSubscribed = false;
};

/// The rewards of an expedition leader event, one button for each task of its trail, with its text and days left.
class UIExpeditionLeaderEventPanel : public UIBaseSpecialEventContentPanel {
public:
    Event<std::string, bool> EventRewardButtonClicked;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void Populate(const UIBaseSpecialEventContentPanelModel& model) override;
    void Depopulate() override;
    void Refresh(const UIExpeditionLeaderEventRefreshPanelModel* model);
    const std::vector<Ref<UIExpeditionLeaderRewardButton>>& RewardButtons() const { return rewardButtons; }

private:
    void InitRewardButtons();
    void DisposeRewardButtons();
    void PopulateRewardButtons(const std::vector<UIExpeditionLeaderRewardButtonModel>* models);
    void DepopulateRewardButtons();
    void RefreshRewardButtonsStatus(const std::vector<UIExpeditionLeaderRewardButtonRefreshModel>* models);
    void SetTimer(const std::string& timeRemain);
    void SetText(const Ref<Text>& text, const std::string& value);

    Ref<Text> descriptionText;
    Ref<SceneObject> timeRemainContainer;
    Ref<Text> timeRemainText;
    std::vector<Ref<UIExpeditionLeaderRewardButton>> rewardButtons;
};

// ---- Consumable item reward panel

struct UIConsumableItemRewardEventPanelModel : UIBaseSpecialEventContentPanelModel {
    std::string DescriptionLocalizationKey;
    std::string TimeRemainString;
    UITooltipInfoModel TooltipInfoModel;
    UITextWithSpriteGroupModel EnabledClaimButtonTextModel;
    UITextWithSpriteGroupModel DisabledClaimButtonTextModel;
    bool IsEnableClaimButton = false;
};

struct UIConsumableItemRewardEventRefreshPanelModel {
    std::string TimeRemainString;
    bool IsEnableClaimButton = false;
};

/// One button that spends an event's item for a reward, with what the item can give in a tooltip.
class UIConsumableItemRewardEventPanel : public UIBaseSpecialEventContentPanel {
public:
    Event<> EventClaimRewardButtonClicked;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void Depopulate() override;
    using UIBaseSpecialEventContentPanel::Populate;
    void Populate(const UIConsumableItemRewardEventPanelModel* model);
    void Refresh(const UIConsumableItemRewardEventRefreshPanelModel& model);
    void SetTimer(const std::string& timeRemain);

private:
    Ref<SceneObject> timeRemainContainer;
    Ref<Text> timeRemainText;
    ClaimWithTooltip claim;
};

// ---- Membership panel

struct UIMembershipEventContentPanelModel : UIBaseSpecialEventContentPanelModel {
    MembershipTypeEnum SelectedMembershipType;
    UIRewardItemModels RewardItemModels;
    UIGenericSecondaryButtonModel ExtendButtonModel;
    bool IsClaimed = false;
    std::string HeaderKey;
    /// The days left, coloured once they are few.
    std::string RemainingDayString;
};

struct UIMembershipEventRefreshPanelModel {
    MembershipTypeEnum SelectedMembershipType;
    UIGenericSecondaryButtonModel ExtendButtonModel;
    bool IsClaimed = false;
    std::string RemainingDayString;
};

/// The art of one membership, shown while the panel shows that membership.
class UIMembershipArtBG : public Component {
public:
    void Describe(Fields& fields) override;
    MembershipTypeEnum MembershipType() const { return membershipType; }
    const Ref<SceneObject>& Background() const { return background; }
    const Ref<SceneObject>& Artwork() const { return artwork; }

private:
    MembershipTypeEnum membershipType;
    Ref<SceneObject> background;
    Ref<SceneObject> artwork;
};

/// One reward of a membership's day, with a mark once it is paid.
class UIMembershipRewardSlot : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIRewardItemModel& model, bool isClaimed);
    void SetClaimedStatus(bool isClaimed);
    void Depopulate();
    bool IsClaimedShown() const { return claimedGroup && claimedGroup->IsActiveSelf(); }

private:
    Ref<UIRewardItem> rewardItem;
    Ref<SceneObject> claimedGroup;
};

/// A membership's panel: its art, what its last paid day gave, the days left and the button that extends it.
class UIMembershipEventPanel : public UIBaseSpecialEventContentPanel {
public:
    Event<> EventExtendButtonClicked;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void Populate(const UIBaseSpecialEventContentPanelModel& model) override;
    void Depopulate() override;
    void Refresh(const UIMembershipEventRefreshPanelModel& refreshModel);
    void SetRewardsClaimedStatuses(bool isClaimed);

private:
    void PopulateRewardItemNodes(const UIRewardItemModels& models, bool isClaimed);
    void PrepareRewardItemNodes(int count);
    void DisposeRewardNodes();
    void DepopulateRewardNodes();
    void ShowRemainingDays(const std::string& days);
    void SetBackgroundActiveStatus(MembershipTypeEnum selectedMembershipType);

    std::vector<Ref<UIMembershipArtBG>> artBGGroup;
    Ref<UIMembershipRewardSlot> rewardSlotTemplate;
    Ref<Transform> rewardContainer;
    Ref<Text> headerText;
    Ref<Text> remainingDayText;
    Ref<UIGenericSecondaryButton> extendButton;
    std::vector<Ref<UIMembershipRewardSlot>> rewardItemNodes;
};

// ---- Daily anima power panel

struct UIAPLoginButtonModel {
    bool IsClaimed = false;
    bool IsClaimable = false;
    std::string TaskId;
    DailyAnimaPowerMealType MealType = DailyAnimaPowerMealType::None;
};

struct UIAPLoginButtonCallbackModel {
    std::string EventId;
    std::string TaskId;
    DailyAnimaPowerMealType MealType = DailyAnimaPowerMealType::None;
};

struct UIAPLoginEventPanelModel : UIBaseSpecialEventContentPanelModel {
    std::string EventId;
    UIAPLoginButtonModel LunchButtonModel;
    UIAPLoginButtonModel DinnerButtonModel;
};

struct UIAPLoginEventRefreshPanelModel {
    bool IsLunchClaimable = false;
    bool IsLunchClaimed = false;
    bool IsDinnerClaimable = false;
    bool IsDinnerClaimed = false;
};

/// One meal of the canteen: pressable, with a dot, while it is ready; marked once eaten.
class UIAPLoginButton : public Component {
public:
    static constexpr float DISABLED_COVER_ALPHA = 0.0f;
    static constexpr float ENABLED_COVER_ALPHA = 1.0f;

    Event<UIAPLoginButtonCallbackModel> EventButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIAPLoginButtonModel& model);
    void Depopulate();
    void SetClaimable(bool isAvailable);
    void SetClaimed(bool isClaimed);
    const std::string& TaskId() const { return taskId; }

private:
    void OnClicked();

    Ref<GameButton> gameButton;
    Ref<SceneObject> notification;
    Ref<Image> coverImage;
    Ref<SceneObject> claimedBackground;
    Ref<SceneObject> defaultBackground;
    std::string taskId;
    DailyAnimaPowerMealType mealType = DailyAnimaPowerMealType::None;
};

/// The canteen's two meals of the day, lunch and dinner.
class UIAPLoginEventPanel : public UIBaseSpecialEventContentPanel {
public:
    Event<UIAPLoginButtonCallbackModel> EventMealButtonClicked;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void Depopulate() override;
    /// Only shows or hides the panel: the meal flow plays its animations.
    void SetSelectedContent(bool isSelected) override;
    using UIBaseSpecialEventContentPanel::Populate;
    void Populate(const UIAPLoginEventPanelModel* model);
    void Refresh(const UIAPLoginEventRefreshPanelModel* model);

private:
    void OnMealButtonClicked(UIAPLoginButtonCallbackModel model);

    Ref<UIAPLoginButton> lunchButton;
    Ref<UIAPLoginButton> dinnerButton;
    std::string eventId;
};

} // namespace pellinor
