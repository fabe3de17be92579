/*
 * Builds display models for the special events screen from event data, claim progress and manager
 * lookups, without touching a widget itself. A screen asks first for the full panel model of an
 * event and later for the matching refresh model, which is a separate type. Both are put together
 * by the private helpers, which settle claim status first and derive buttons, reward lines and
 * tabs from it. Most builders return an optional, so a caller has to handle the case where there
 * is no model to show. The static helpers work from their arguments alone, while the others can
 * also read the managers held as fields.
 */
#pragma once

#include "game/tasks/widgets/ui_special_event_login_panels.h"
#include "game/tasks/widgets/ui_special_event_panels.h"

namespace pellinor {

// Declarations are enough here because these types appear only behind pointers, references or the
// Ref and Shared wrappers. A source file that reads their members has to include their full
// definitions itself. The panel models are different: they are returned by value, so their headers
// are included above.
class EventLoginManager;
class GameController;
class GameDataManager;
class InventoryManager;
class SpecialEventManager;
class SubscriptionManager;
class TasksManager;
class TimeManager;
struct EventLoginCampaignModel;
struct EventLoginRewardItemModel;
struct SpecialEventData;
struct TasksEventModel;
struct TasksObjectiveProgressionModel;
struct TasksObjectiveData;
struct RewardItemData;

/// Turns game data and the player's standing into the special events screen's models: the side bar's buttons and,
/// for each kind of content panel, the model that fills it and the smaller one that refreshes it. It keeps nothing
/// between calls; what it cannot build it logs and leaves out.
class SpecialEventUIModelConverter {
public:
    // Positions of the two meals in a daily event's progressions. They run from zero, so reading
    // index 1 needs a list of at least 2 entries, which is the count given below. Change the three
    // values together.
    static constexpr int DAILY_AP_LAUNCH_PROGRESSION_INDEX = 0;
    static constexpr int DAILY_AP_DINNER_PROGRESSION_INDEX = 1;
    static constexpr int VALID_DAILY_AP_PROGRESSION_COUNT = 2;
    // Zero leaves the progress bar empty.
    static constexpr float DEFAULT_TASK_PROGRESS_BAR_FILL_AMOUT = 0;
    /// Items one consumable claim uses, as its button says.
    static constexpr int CONSUMABLE_ITEM_USAGE_AMOUNT = 1;
    // A bullet with a space on each side, put before an item in a tooltip. In UTF-8 the bullet
    // alone takes three bytes, so the view's size is 5 although it shows 3 characters; don't use
    // the size as a width.
    static constexpr std::string_view TOOLTIP_ITEM_PREFIX = " \u2022 ";

    // Where one task stands for the player. The flags are independent fields, so nothing in the
    // type rules out a mixed state, and a default value means not completed, not ready and not
    // claimed.
    struct TasksClaimStatus {
        bool IsClaimed = false;
        bool IsReadyToClaim = false;
        bool IsTasksCompleted = false;
    };
    // Which button a task node shows. With all three flags false, as by default, the node shows
    // none of them.
    struct TasksNodeButtonStatus {
        bool IsShowClaimButton = false;
        bool IsShowLockedButton = false;
        bool IsSowShortcutButton = false;
    };
    // What is needed to draw one login reward: the icon, named by its atlas and its name within
    // it, and the amount.
    struct EventLoginRewardData {
        std::string AtlasName;
        std::string IconName;
        int Amount = 0;
    };

    explicit SpecialEventUIModelConverter(GameController& gameController);
    // The class declares no destructor that would call this, so whoever owns the converter has to
    // call it.
    void Dispose();

    // The result is a plain list with no empty state of its own. Match buttons to events by what
    // they hold and not by position, since an event that is left out shifts those after it.
    std::vector<UISpecialEventBannerButtonModel>
    CreateUISpecialEventBannerButtonModel(const std::vector<Shared<SpecialEventData>>& eventList) const;
    // Gives one flag per string key instead of whole button models, so buttons already on screen
    // can be updated in place.
    Map<std::string, bool>
    CreateUISpecialEventRefreshBannerButtonModel(const std::vector<Shared<SpecialEventData>>& eventList) const;

    [[nodiscard]] std::optional<UISpecialEventLoginPanelModel>
    CreateUISpecialEventLoginPanelModel(const SpecialEventData& specialEventData) const;
    [[nodiscard]] std::optional<UISpecialEventLoginRefreshPanelModel>
    CreateUISpecialEventLoginRefreshPanelModel(const std::string& eventId) const;
    [[nodiscard]] std::optional<UISeasonalLoginEventPanelModel>
    CreateUISeasonalEventLoginPanelModel(const SpecialEventData& specialEventData) const;
    // The event data and the id are separate arguments and nothing in their types ties them
    // together, so the caller has to choose a matching pair.
    [[nodiscard]] std::optional<UISeasonalLoginEventRefreshPanelModel>
    CreateUSeasonalEventLoginRefreshPanelModel(const SpecialEventData& specialEventData,
                                               const std::string& eventId) const;
    [[nodiscard]] std::optional<UISpecialEventTaskPanelModel>
    CreateUISpecialEventTaskPanelModel(const SpecialEventData& specialEventData) const;
    // Unlike the other panel refreshes, this one returns a model directly, so the caller has no
    // empty result to test for.
    [[nodiscard]] UISpecialEventTaskRefreshPanelModel
    CreateUISpecialEventTaskRefreshPanelModel(const std::string& eventId) const;
    [[nodiscard]] std::optional<UIAPLoginEventPanelModel>
    CreateUIAPLoginEventPanelModel(const SpecialEventData& specialEventData) const;
    [[nodiscard]] std::optional<UIAPLoginEventRefreshPanelModel>
    CreateUIAPLoginEventRefreshPanelModel(const std::string& eventId) const;
    [[nodiscard]] std::optional<UIMembershipEventContentPanelModel>
    CreateUIMembershipEventPanelModel(const SpecialEventData& specialEventData) const;
    // Looked up by subscription id, not by event id. Both are plain strings, so the compiler won't
    // catch a mix-up.
    [[nodiscard]] std::optional<UIMembershipEventRefreshPanelModel>
    CreateUIMembershipRefreshModel(const std::string& subscriptionId) const;
    [[nodiscard]] std::optional<UIConsumableItemRewardEventPanelModel>
    CreateUIConsumableItemRewardEventPanelModel(const SpecialEventData& specialEventData) const;
    [[nodiscard]] std::optional<UIConsumableItemRewardEventRefreshPanelModel>
    CreateUIConsumableItemRewardEventRefreshPanelModel(const SpecialEventData& specialEventData) const;
    [[nodiscard]] std::optional<UIExpeditionLeaderEventPanelModel>
    CreateUIExpeditionLeaderEventPanelModel(const SpecialEventData& specialEventData) const;
    [[nodiscard]] std::optional<UIExpeditionLeaderEventRefreshPanelModel>
    CreateUIExpeditionLeaderRefreshPanelModel(const SpecialEventData& specialEventData,
                                              const std::string& eventId) const;

    /// The whole days to the end, or empty without an end or while more than the configured long stretch is left.
    std::string GetDayRemainingString(const std::optional<DateTime>& endDate) const;
    /// By reward group id, in day order.
    [[nodiscard]] std::optional<UISpecialEventLoginRewardLookup>
    CreateEventLoginRewardModel(const EventLoginCampaignModel& eventLoginData, std::string_view pageId) const;
    [[nodiscard]] std::optional<EventLoginRewardData> TryGetRewardItemData(const EventLoginRewardItemModel& item) const;
    // The progression is a pointer while the claim status is a reference, so only the progression
    // can be passed as null.
    static TasksNodeButtonStatus GetButtonStatus(bool isTasksUnlocked, const TasksClaimStatus& claimStatus,
                                                 const TasksObjectiveProgressionModel* progression);

private:
    static EventLoginRewardType GetEventLoginRewardType(const EventLoginRewardItemModel* item);
    // Returns the node through a shared pointer to the common node type, so that different kinds
    // of reward can sit in one collection.
    static Shared<UISpecialEventLoginRewardNodeModel> CreateEventLoginRewardNodeByType(EventLoginRewardType type);
    UISpecialEventLoginRewardContentNodeModel
    CreateUISpecialEventLoginRewardContentNodeModel(const EventLoginRewardItemModel& item, bool isMonthly,
                                                    int day) const;
    void AssignEventLoginRewardCharacterNode(const std::string& characterId,
                                             UISpecialEventLoginRewardCharacterNodeModel& model) const;
    // Takes the base panel model by reference, so one routine fills the shared header fields of
    // any derived panel without slicing it.
    static void FillHeader(UIBaseSpecialEventContentPanelModel& model, const SpecialEventData& data);

    static bool IsTasksClaimAble(const TasksEventModel* tasksEventModel, const SpecialEventManager* manager);
    // Differs from the static overload-like helper above by one capital letter as well as by its
    // arguments: this one starts from an id, the other from a status already fetched.
    bool IsTasksClaimable(const std::string& tasksId) const;
    std::optional<std::vector<UIGenericHeaderTabButtonModel>>
    CreateUIGenericHeaderTabButtonModels(const std::vector<std::string>& eventIds,
                                         const std::string& selectedEventId) const;
    std::optional<std::vector<UISpecialEventTaskNodeModel>>
    CreateUISpecialEventTaskNodeModels(const std::string& taskEventId, const TasksEventModel* tasksEventModel) const;
    UISpecialEventTaskNodeModel CreateUISpecialEventTaskNodeModel(const TasksObjectiveData& task,
                                                                  const TasksObjectiveProgressionModel& progression,
                                                                  const TasksClaimStatus& claimStatus,
                                                                  bool isTasksUnlocked) const;
    UIRecruitmentGachaInfoModel CreateFeaturedCharacterInfoModel(const std::string& characterId) const;
    static Shared<TasksObjectiveProgressionModel> GetTaskObjectiveStatus(const std::string& taskObjectiveId,
                                                                         const TasksEventModel* tasksEventStatus);
    // Returns a value and has no empty state, unlike the lookup above, whose shared pointer can be
    // null.
    static TasksClaimStatus GetTasksClaimStatus(const std::string& tasksProgressionId,
                                                const TasksEventModel* tasksEventModel);
    static UIRewardItemModels CreateUIRewardItemModels(const TasksObjectiveData& progressionData,
                                                       const TasksClaimStatus& claimStatus);
    static UIGenericSecondaryButtonModel CreateClaimButtonModel(const TasksClaimStatus& claimStatus);
    std::optional<UIRewardItemModels> CreateUIRewardItemModelsFromMembership(int latestClaimedRewardIndex,
                                                                             const std::string& subscriptionId) const;
    /// The number of days left, coloured once the membership nears its end.
    std::string CreateMembershipRemainingTimeSpanString(int remainingDays) const;
    static UIAPLoginButtonModel CreateUIAPLoginButtonModel(DailyAnimaPowerMealType mealType,
                                                           const TasksObjectiveProgressionModel& progression);
    /// The lunch and dinner buttons of a daily meal event, or none when its status lacks them (logged under `caller`).
    std::optional<std::pair<UIAPLoginButtonModel, UIAPLoginButtonModel>>
    CreateUIAPLoginButtonModels(const std::string& eventId, std::string_view caller) const;
    static UITextWithSpriteGroupModel CreateClaimConsumableItemRewardButton(const std::string& iconAtlasName,
                                                                            const std::string& iconAssetName,
                                                                            const std::string& buttonLocalizationKey);
    std::optional<UITooltipInfoModel>
    CreateConsumableItemRewardTooltipInfoModel(const std::string& consumableItemId,
                                               const std::string& headerLocalizationKey) const;
    std::optional<std::vector<UIExpeditionLeaderRewardButtonModel>>
    CreateUIExpeditionLeaderRewardButtonModels(const std::string& taskEventId,
                                               const TasksEventModel& tasksEventModel) const;
    std::optional<std::vector<UIExpeditionLeaderRewardButtonRefreshModel>>
    CreateUIExpeditionLeaderRewardRefreshModel(const std::string& taskEventId,
                                               const TasksEventModel& tasksEventModel) const;
    /// The item that a reward line shows and how many: an instant stamina line shows what it stands for.
    std::pair<std::string, int> ShownItemOf(const RewardItemData& item) const;

    Ref<TimeManager> timeManager;
    Ref<TasksManager> tasksManager;
    Ref<GameDataManager> gameDataManager;
    Ref<EventLoginManager> eventLoginManager;
    Ref<SpecialEventManager> specialEventManager;
    Ref<SubscriptionManager> subscriptionManager;
    Ref<InventoryManager> inventoryManager;
};

} // namespace pellinor
