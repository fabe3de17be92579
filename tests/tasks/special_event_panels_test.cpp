/*
 * Checks how event, login, task and subscription records become panel models, and how the panels
 * show those models. Most tests change a client record through the fixture's helpers or set the
 * player's data, then ask the converter for a model, which picks up whatever the records hold at
 * that moment. Two tests go on to instantiate a panel and take it through Init, Populate, Refresh
 * and Dispose, pressing its buttons on the way. The last test uses a plain UI fixture with a model
 * filled by hand, so it needs no signed-in player. Where an error is expected, it is announced
 * before the call that logs it.
 */
#include "game/app/game_controller.h"
#include "game/backend/models/holding_models.h"
#include "game/backend/models/special_event_models.h"
#include "game/backend/models/tasks_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/config_data.h"
#include "game/data/records/pass_data.h"
#include "game/data/records/task_data.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"
#include "game/tasks/event_login_manager.h"
#include "game/tasks/special_event_manager.h"
#include "game/tasks/tasks_manager.h"
#include "game/tasks/visualizers/special_event_ui_model_converter.h"
#include "game/tasks/widgets/ui_special_event_content_panels.h"
#include "game/tasks/widgets/ui_special_event_login_panels.h"
#include "game/ui/text_style_utilities.h"
#include "support/backend_test.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

/// A signed-in player with the special events, the calendars and the tasks fetched, and the screen's converter over
/// them. The player's records are changed on the client to set up each case.
constexpr char ESSENTIAL[] = "membership-essential";

class SpecialEventPanelsTest : public BackendTest {
protected:
    // The order matters: the requests need a signed-in player, and AwaitBackend has to come after
    // them so that the records are there when a test starts. The helpers below dereference their
    // lookups, so a test that ran before the answers arrived would have nothing to point at.
    void SetUp() override {
        SignIn();
        Game().GetEventLoginManager()->GetEventLoginData();
        Game().GetSpecialEventManager()->UpdateCurrentSpecialEvent();
        Game().GetTasksManager()->UpdateCurrentTasks();
        AwaitBackend();
        converter = std::make_unique<SpecialEventUIModelConverter>(Game());
    }
    // The id must exist in the game data, as the lookup's result is dereferenced without a check.
    // Event ids use underscores, such as "daily_login_01", while the campaign and task ids passed
    // to the other two helpers use hyphens, such as "login-daily-01"; the two are not
    // interchangeable.
    static const SpecialEventData& Event(const std::string& id) {
        return *SharedContext::Get<GameDataManager>()->TryGetSpecialEventData(id);
    }
    // Returns a reference to the manager's own record, not a copy, so an assignment in a test is
    // what the converter reads on its next call. The campaign must have been fetched.
    EventLoginStatusModel& LoginStatus(const std::string& campaignId) {
        return *Game().GetEventLoginManager()->GetEventLoginStatus(campaignId);
    }
    // Gives the live progression record, so setting a flag on it changes the next model built.
    // Both ids must be present: the event's status is dereferenced unchecked, and the task is
    // looked up with at.
    TasksObjectiveProgressionModel& Task(const std::string& eventId, const std::string& taskId) {
        return *Game().GetTasksManager()->TryGetTasksEventStatus(eventId)->TasksObjectiveProgressions.at(taskId);
    }

    // Held by pointer because it can be built only in SetUp, once Game() has its records.
    std::unique_ptr<SpecialEventUIModelConverter> converter;
};

// The claim day stays at 3 in both cases and just the claimed flag changes. Unclaimed, day 3 is
// today's and day 4 is next. Once claimed, the record's day already means the coming one, so
// today's tag falls back to day 2 and the next tag lands on day 3.
TEST_F(SpecialEventPanelsTest, TheCalendarsTodayAndNextTagsFollowTheClaimDay) {
    struct Case {
        bool IsTodayClaimed;
        int Today, Next;
    };
    for (const Case& day : {Case{false, 3, 4}, Case{true, 2, 3}}) {
        LoginStatus("login-daily-01").CurrentClaimDay = 3;
        LoginStatus("login-daily-01").IsTodayClaimed = day.IsTodayClaimed;
        const std::optional<UISpecialEventLoginPanelModel> model =
            converter->CreateUISpecialEventLoginPanelModel(Event("daily_login_01"));
        ASSERT_TRUE(model);
        const std::vector<Shared<UISpecialEventLoginRewardNodeModel>> nodes = model->RewardLookup.Values();
        for (int index = 0; index < Count(nodes); ++index) {
            // Nodes are counted from zero and days from one, so the node at index 2 carries the
            // tags of day 3.
            const int number = index + 1;
            EXPECT_EQ(nodes[index]->IsTodayReward, number == day.Today) << number;
            EXPECT_EQ(nodes[index]->IsNextReward, number == day.Next) << number;
            // The focus follows the claim day alone, so it stays on day 3 whether today's reward
            // is claimed or not, while the two tags above move.
            EXPECT_EQ(nodes[index]->IsFocusReward, number == 3) << number << ": the day claimed next";
        }
    }
}

// The same campaign is converted for four page names, so a difference between the results can come
// only from the page name. The first day's number and amount must stay the same throughout.
TEST_F(SpecialEventPanelsTest, MonthlyPagesShowTheirOwnGroundsAndUnpaddedDays) {
    const Shared<EventLoginCampaignModel> campaign =
        Game().GetEventLoginManager()->TryGetEventLoginData("month_login-01");
    ASSERT_TRUE(campaign);
    for (const auto& [page, isMonthly] :
         std::vector<std::pair<std::string, bool>>{{"SpecialEventMonthlyLoginPanel", true},
                                                   {"SpecialEventCelebrateLoginPanel", true},
                                                   {"SpecialEventDailyLoginPanel", false},
                                                   {"SpecialEventChristmasPanel", false}}) {
        const std::optional<UISpecialEventLoginRewardLookup> days =
            converter->CreateEventLoginRewardModel(*campaign, page);
        ASSERT_TRUE(days);
        const UISpecialEventLoginRewardContentNodeModel& first = days->Values().front()->ContentModel;
        EXPECT_EQ(first.IsNotRequireDayPadding, isMonthly) << page;
        // Just the start of the icon's name is compared, which leaves the rest of it free to vary
        // from card to card.
        EXPECT_EQ(first.BgIconName.starts_with("MonthlyLoginCardBG"), isMonthly) << page;
        EXPECT_EQ(first.Day, 1);
        EXPECT_EQ(first.Amount, 5000);
        EXPECT_FALSE(first.RewardIconName.empty());
    }
}

// Uses the seven-day winter event. Indexes are one below the day: days[1] is the second day, with
// an extra reward, and days[3] is the fourth, which gives a cadet.
TEST_F(SpecialEventPanelsTest, ASeasonalDayMayGiveTwoRewardsAndACadetDayNamesItsCadet) {
    const std::optional<UISeasonalLoginEventPanelModel> model =
        converter->CreateUISeasonalEventLoginPanelModel(Event("winter_lights_01"));
    ASSERT_TRUE(model);
    const std::vector<Shared<UISpecialEventLoginRewardNodeModel>> days = model->RewardLookup.Values();
    ASSERT_EQ(Count(days), 7);
    EXPECT_FALSE(days[0]->AdditionalContentModel);
    ASSERT_TRUE(days[1]->AdditionalContentModel);
    EXPECT_EQ(days[1]->AdditionalContentModel->ItemId, "box_gift");
    EXPECT_EQ(days[3]->RewardType, EventLoginRewardType::Character);
    // The lookup holds nodes by their base type, so the reward type alone would not prove that the
    // cadet's details exist. The cast checks that the converter built the derived node, and the
    // assert after it stops the test before a null pointer is read.
    const auto* cadet = dynamic_cast<const UISpecialEventLoginRewardCharacterNodeModel*>(days[3].Get());
    ASSERT_TRUE(cadet);
    EXPECT_FALSE(cadet->CharacterLocalizedName.empty());
    EXPECT_FALSE(cadet->RoleIconName.empty());
    // The player holds no letter: the button is disabled, and its tooltip still lists what a letter can give.
    EXPECT_FALSE(model->IsEnableClaimButton);
    ASSERT_TRUE(model->TooltipInfoModel.LocalizedStringList);
    ASSERT_FALSE(model->TooltipInfoModel.LocalizedStringList->empty());
    for (const std::optional<std::string>& line : *model->TooltipInfoModel.LocalizedStringList)
        EXPECT_TRUE(line && line->starts_with(SpecialEventUIModelConverter::TOOLTIP_ITEM_PREFIX)) << *line;
    // The text for the enabled state is filled in even though the button is disabled here, so a
    // later refresh that enables the button finds its text ready.
    EXPECT_EQ(model->EnabledClaimButtonTextModel.RightText, "1");
}

// Calls the static rule directly, with no panel model in between. In each row exactly one of the
// three buttons is expected, so a change that shows two at once, or none, fails here.
TEST_F(SpecialEventPanelsTest, ATaskNodeShowsClaimLockedOrGoByItsStatus) {
    using Status = SpecialEventUIModelConverter::TasksClaimStatus;
    // The first task has a way to where it is done; the second has none.
    const TasksObjectiveProgressionModel& withShortcut = Task("beginner-01", "beginner-01-01");
    const TasksObjectiveProgressionModel& withoutShortcut = Task("beginner-01", "beginner-01-02");
    // Claim holds the status passed in, and Claim_ says whether the claim button should show.
    struct Case {
        bool IsUnlocked;
        Status Claim;
        const TasksObjectiveProgressionModel* Progression;
        bool Claim_, Locked, Go;
    };
    // A locked task shows the lock even though it has a shortcut. Once unlocked, either of the
    // first two status flags, set here along with the third, brings the claim button and hides the
    // shortcut. With no flag set, the shortcut decides: a task that has one shows the go button,
    // and a task without one falls back to the claim button.
    for (const Case& row : {
             Case{false, {}, &withShortcut, false, true, false},
             Case{true, {true, false, true}, &withShortcut, true, false, false},
             Case{true, {false, true, true}, &withShortcut, true, false, false},
             Case{true, {}, &withShortcut, false, false, true},
             Case{true, {}, &withoutShortcut, true, false, false},
         }) {
        const SpecialEventUIModelConverter::TasksNodeButtonStatus buttons =
            SpecialEventUIModelConverter::GetButtonStatus(row.IsUnlocked, row.Claim, row.Progression);
        EXPECT_EQ(buttons.IsShowClaimButton, row.Claim_);
        EXPECT_EQ(buttons.IsShowLockedButton, row.Locked);
        EXPECT_EQ(buttons.IsSowShortcutButton, row.Go);
    }
}

TEST_F(SpecialEventPanelsTest, TheTaskPanelListsReadyTasksFirstAndClaimedOnesLast) {
    // The first task is completed and claimed, the third completed but unclaimed. Being claimed
    // has to outweigh being completed in the sort; otherwise the first task would stay near the
    // top, where nothing is left to collect.
    Task("beginner-01", "beginner-01-01").IsClaim = true;
    Task("beginner-01", "beginner-01-01").IsCompleted = true;
    Task("beginner-01", "beginner-01-03").IsCompleted = true;
    const std::optional<UISpecialEventTaskPanelModel> model =
        converter->CreateUISpecialEventTaskPanelModel(Event("beginner_tasks_01"));
    ASSERT_TRUE(model);
    // The third task alone makes the panel claimable, as the first one's reward has been taken.
    // The same waiting reward puts the notification on the first tab.
    EXPECT_TRUE(model->IsClaimable);
    // The tabs stand for the course's terms, "beginner-01" and "beginner-02".
    ASSERT_EQ(Count(model->HeaderTabModels), 2);
    EXPECT_TRUE(model->HeaderTabModels[0].IsSelected);
    EXPECT_TRUE(model->HeaderTabModels[0].IsShowNotification);
    EXPECT_FALSE(model->HeaderTabModels[1].IsSelected);
    ASSERT_FALSE(model->TaskNodeModels.empty());
    EXPECT_EQ(model->TaskNodeModels.front().TaskId, "beginner-01-03");
    EXPECT_FALSE(model->TaskNodeModels.front().ClaimButtonModel.IsButtonDisabled);
    EXPECT_EQ(model->TaskNodeModels.back().TaskId, "beginner-01-01");
    EXPECT_TRUE(model->TaskNodeModels.back().IsRewardClaimed);
    EXPECT_EQ(model->TaskNodeModels.back().ClaimButtonModel.ButtonTextKey, "special-event/task/content/node/claimed");
    EXPECT_TRUE(model->CharacterInfoModel.HasGachaInfo) << "the course features its cadet";

    // The bar is not clamped: three skill levels of two fill it one and a half times.
    Task("beginner-02", "beginner-02-01").ConditionProgressions.begin()->second->Progression = 3;
    // The refresh model is asked for by the term's own id, not by the event record, so the second
    // term can be built while the first is still the selected tab.
    const UISpecialEventTaskRefreshPanelModel second =
        converter->CreateUISpecialEventTaskRefreshPanelModel("beginner-02");
    // Searched by id rather than by position, because the list is sorted by state and a task's
    // place in it can shift.
    const auto node = std::ranges::find(second.TaskNodeModels, "beginner-02-01", &UISpecialEventTaskNodeModel::TaskId);
    ASSERT_NE(node, second.TaskNodeModels.end());
    EXPECT_FLOAT_EQ(node->TaskProgressBarFillAmount, 1.5f);
    // The lock comes from the term and not from the task's progress: this task has passed its
    // goal, 3 of 2, and still shows as locked.
    EXPECT_TRUE(node->IsShowLockedButton) << "the second term opens once the first is done";
}

// The course shows its first term that is still open or has something to claim; a term done and claimed gives way to
// the next, and one with a reward waiting holds the panel.
TEST_F(SpecialEventPanelsTest, TheTaskPanelShowsTheFirstTermStillOpenOrWaitingToBeClaimed) {
    // Builds a new model on each call, so the flags changed between calls take effect. It returns
    // the selected tab's id with the panel's claimable flag; with no tab selected the id is empty,
    // and the comparison fails with a readable value instead of reading past the end.
    const auto selectedTab = [this] {
        const std::optional<UISpecialEventTaskPanelModel> model =
            converter->CreateUISpecialEventTaskPanelModel(Event("beginner_tasks_01"));
        EXPECT_TRUE(model);
        const auto tab =
            std::ranges::find_if(model->HeaderTabModels, [](const auto& header) { return header.IsSelected; });
        return std::pair{tab == model->HeaderTabModels.end() ? std::string() : tab->HeaderTabId, model->IsClaimable};
    };
    // The term's own completed flag and those of its tasks are separate fields, so a finished term
    // needs both set by hand. Setting just the term's flag would leave no reward waiting.
    TasksEventModel& first = *Game().GetTasksManager()->TryGetTasksEventStatus("beginner-01");
    first.IsCompleted = true;
    for (auto& [id, task] : first.TasksObjectiveProgressions)
        task->IsCompleted = true;
    EXPECT_EQ(selectedTab(), std::pair(std::string("beginner-01"), true)) << "a done term with rewards waiting";

    // With the tasks claimed as well, nothing holds the first term and the selection moves on. The
    // panel stops being claimable because no task of the second term has been completed.
    for (auto& [id, task] : first.TasksObjectiveProgressions)
        task->IsClaim = true;
    EXPECT_EQ(selectedTab(), std::pair(std::string("beginner-02"), false)) << "a claimed term gives way";
}

// One finished task must light its own button and leave the second dark. The full model and the
// refresh model are built by separate calls, so both are checked for the same result.
TEST_F(SpecialEventPanelsTest, TheExpeditionLeadersRewardsFollowTheirTasks) {
    Task("pathfinder-01", "pathfinder-01-01").IsCompleted = true;
    const std::optional<UIExpeditionLeaderEventPanelModel> model =
        converter->CreateUIExpeditionLeaderEventPanelModel(Event("pathfinder_01"));
    ASSERT_TRUE(model);
    ASSERT_EQ(Count(model->RewardButtonModels), 3);
    EXPECT_TRUE(model->RewardButtonModels[0].IsClaimable);
    EXPECT_FALSE(model->RewardButtonModels[1].IsClaimable);
    EXPECT_EQ(model->RewardButtonModels[0].RewardAmount, 100);
    // The refresh needs both the event's record and the id of the task group behind it, as the two
    // ids differ: "pathfinder_01" and "pathfinder-01".
    const std::optional<UIExpeditionLeaderEventRefreshPanelModel> refresh =
        converter->CreateUIExpeditionLeaderRefreshPanelModel(Event("pathfinder_01"), "pathfinder-01");
    ASSERT_TRUE(refresh);
    ASSERT_EQ(Count(refresh->RewardButtonRefreshModels), 3);
    EXPECT_TRUE(refresh->RewardButtonRefreshModels[0].IsClaimable);
}

// The meal follows the task's position: the first task is lunch and the second is dinner.
// Reordering the tasks in the data would swap the meals.
TEST_F(SpecialEventPanelsTest, TheCanteensMealsAreItsFirstTwoTasksAndOneTaskIsNoMenu) {
    const std::optional<UIAPLoginEventPanelModel> model =
        converter->CreateUIAPLoginEventPanelModel(Event("canteen_01"));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->EventId, "meals-01");
    EXPECT_EQ(model->LunchButtonModel.MealType, DailyAnimaPowerMealType::Lunch);
    EXPECT_EQ(model->LunchButtonModel.TaskId, "meals-01-01");
    EXPECT_EQ(model->DinnerButtonModel.MealType, DailyAnimaPowerMealType::Dinner);
    EXPECT_EQ(model->DinnerButtonModel.TaskId, "meals-01-02");

    // Leaves one task in the client's record. With no second task to serve as dinner, both the
    // page and its refresh must come back empty rather than show half a menu.
    Game().GetTasksManager()->TryGetTasksEventStatus("meals-01")->TasksObjectiveProgressions.erase("meals-01-02");
    ExpectError("doesn't have enough progression data for daily AP login.");
    EXPECT_FALSE(converter->CreateUIAPLoginEventPanelModel(Event("canteen_01")));
    EXPECT_FALSE(converter->CreateUIAPLoginEventRefreshPanelModel("meals-01"));
}

// No end date gives an empty string, which differs from "0", the text for an end less than a day
// away. The limit itself still counts as near: if it were 7, then 7 days and an hour would show
// "7", and 8 days and an hour would show nothing.
TEST_F(SpecialEventPanelsTest, AnEventShowsItsDaysLeftOnlyNearItsEnd) {
    const DateTime now = Game().GetTimeManager()->CurrentServerTime();
    const int longStretch = SharedContext::Get<GameDataManager>()->GetGameConfig()->SpecialEventLongRemainingDays;
    EXPECT_EQ(converter->GetDayRemainingString(std::nullopt), "");
    EXPECT_EQ(converter->GetDayRemainingString(now + TimeSpan::FromHours(10)), "0");
    // The extra hour keeps the whole-day count steady. Without it, a clock that moved on between
    // reading now and making the call would leave slightly less than the full number of days, and
    // the result would drop by one.
    EXPECT_EQ(converter->GetDayRemainingString(now + TimeSpan::FromDays(longStretch) + TimeSpan::FromHours(1)),
              std::to_string(longStretch));
    EXPECT_EQ(converter->GetDayRemainingString(now + TimeSpan::FromDays(longStretch + 1) + TimeSpan::FromHours(1)), "");
}

// The trail's page has three buttons: a fourth reward is left out and named; a refresh that makes a leg ready gives it
// the ready look and dot, and its press then asks for the claim; a claimed leg takes no press. The countdown shows only
// with days to count.
TEST_F(SpecialEventPanelsTest, TheTrailsButtonsFollowEachRefreshAndAReadyLegsPressAsksForTheClaim) {
    AllowError("soundPlayingManager is null"); // the buttons' click sound has no player here
    const Ref<UIExpeditionLeaderEventPanel> panel =
        Instantiate("Corvanna_ClearStage_EventPanel")->GetComponent<UIExpeditionLeaderEventPanel>();
    ASSERT_TRUE(panel);
    panel->Init();
    panel->SetSelectedContent(true);
    // Builds one leg's button; the name and amount are the same for all, so the legs differ just
    // by id and by their two flags.
    const auto reward = [](const char* id, bool isClaimed, bool isClaimable) {
        return UIExpeditionLeaderRewardButtonModel{.ObjectiveId = id,
                                                   .RewardNameKey = "task/pathfinder-01/1",
                                                   .RewardAmount = 100,
                                                   .IsClaimed = isClaimed,
                                                   .IsClaimable = isClaimable};
    };
    // Index 3 is the fourth reward, counted from zero, against three buttons. The error must be
    // announced before Populate, which is the call that logs it.
    ExpectError("PopulateRewardButtons : Index [3] is out of range of reward buttons length [3]");
    panel->Populate(UIExpeditionLeaderEventPanelModel("special-event/pathfinder-01/title",
                                                      "special-event/pathfinder-01/description", "",
                                                      {reward("leg-1", true, false), reward("leg-2", false, true),
                                                       reward("leg-3", false, false), reward("leg-4", false, true)},
                                                      false));
    Seconds(0.5);
    EXPECT_TRUE(IsVisible("reward0/claimedTag"));
    EXPECT_FALSE(Find<GameButton>("reward0/rewardButton")->IsInteractable()) << "a claimed leg takes no press";
    EXPECT_TRUE(IsVisible("reward1/notificationObject"));
    EXPECT_TRUE(IsVisible("reward2/inProgressBackground"));
    EXPECT_FALSE(IsVisible("reward2/notificationObject"));
    EXPECT_FALSE(IsVisible("timeRemainContainer")) << "an end too far off to count shows no countdown";

    // Keeps the presses in order, each with the leg's id and whether it was ready at that moment.
    // The callback holds this list by reference, so the list has to outlive the last press.
    std::vector<std::pair<std::string, bool>> pressed;
    panel->EventRewardButtonClicked.Add(Callback<std::string, bool>(
        Unguarded([&](std::string id, bool isClaimable) { pressed.emplace_back(id, isClaimable); })));
    Find<GameButton>("reward2/rewardButton")->ButtonClicked();
    // The refresh entries carry no ids and are matched to the buttons by position. The third entry
    // turns leg-3 from in progress to ready, while the id it was given by Populate stays, as the
    // second press shows.
    const UIExpeditionLeaderEventRefreshPanelModel refresh{
        .TimeRemain = "2", .RewardButtonRefreshModels = {{true, false}, {false, true}, {false, true}}};
    panel->Refresh(&refresh);
    Seconds(0.5);
    EXPECT_EQ(TextOf("timeRemainContainer/timeRemainText"), "2 days left");
    EXPECT_TRUE(IsVisible("reward2/claimableBackground"));
    EXPECT_TRUE(IsVisible("reward2/notificationObject"));
    Find<GameButton>("reward2/rewardButton")->ButtonClicked();
    EXPECT_EQ(pressed, (std::vector<std::pair<std::string, bool>>{{"leg-3", false}, {"leg-3", true}}))
        << "a leg ahead leads to its task, a ready one asks for the claim";
    panel->Dispose();
}

/// No page leads to the consumable item panel, so it is driven here as its event's page would drive it.
TEST_F(SpecialEventPanelsTest, TheConsumableItemPanelSpendsOneItemAndHidesItsTimerWithoutAnEnd) {
    // The panel is taken through the same order as the trail's page: Init, then selection, then
    // Populate, and Dispose at the end.
    const Ref<UIConsumableItemRewardEventPanel> panel =
        Instantiate("ConsumableItemReward_EventPanel")->GetComponent<UIConsumableItemRewardEventPanel>();
    ASSERT_TRUE(panel);
    panel->Init();
    panel->SetSelectedContent(true);
    const std::optional<UIConsumableItemRewardEventPanelModel> model =
        converter->CreateUIConsumableItemRewardEventPanelModel(Event("winter_lights_01"));
    ASSERT_TRUE(model);
    EXPECT_FALSE(model->IsEnableClaimButton);
    panel->Populate(&*model);
    const Ref<UIGenericSecondaryButton> claim = Find<UIGenericSecondaryButton>("claimButton");
    ASSERT_TRUE(claim);
    EXPECT_FALSE(claim->IsInteractable()) << "the player holds no letter";
    int clicks = 0;
    panel->EventClaimRewardButtonClicked.Add(Callback<>(Unguarded([&] { ++clicks; })));
    // The button is enabled although the player still holds no letter. The panel follows the model
    // it is given and does not look at the player's items itself, so the converter has to get the
    // flag right.
    panel->Refresh({.TimeRemainString = "", .IsEnableClaimButton = true});
    EXPECT_TRUE(claim->IsInteractable());
    EXPECT_FALSE(IsVisible("timeRemainContainer")) << "an empty time hides the timer";
    panel->Refresh({.TimeRemainString = "3", .IsEnableClaimButton = true});
    EXPECT_TRUE(IsVisible("timeRemainContainer")) << "a countdown brings the timer back";
    claim->EventButtonClicked();
    EXPECT_EQ(clicks, 1);
    panel->Dispose();
}

// The club's days left take the error colour from its last notified day on, and its extend button closes once no
// more can be stacked; the page and its refresh agree, and the page shows the day's pay under the club's own title.
TEST_F(SpecialEventPanelsTest, AClubsLastDaysReadInTheErrorColourAndAFullStackClosesItsExtendButton) {
    const int notified = SharedContext::Get<GameDataManager>()->GetGameConfig()->MembershipRemainingDaysNotification;
    const int rewards = Count(SharedContext::Get<GameDataManager>()->TryGetSubscriptionDataById(ESSENTIAL)->RewardIds);
    // Fills the player's subscriptions with identical records. The claimed index counts from zero,
    // so with 30 rewards and 5 days left it is 30 - 1 - 5 = 24, the 25th reward, which leaves
    // indexes 25 to 29. daysLeft must stay below the number of rewards, or the index turns
    // negative. Setting the last claim to now is what makes the club read as claimed today.
    const auto hold = [&](int records, int daysLeft) {
        std::vector<Shared<SubscriptionModel>> held;
        for (int index = 0; index < records; ++index)
            held.push_back(MakeShared<SubscriptionModel>(
                SubscriptionModel{.ClaimedIndexes = {rewards - 1 - daysLeft},
                                  .LastClaimedAt = Game().GetTimeManager()->CurrentServerTime(),
                                  .IsActive = true}));
        Game().GetUserDataManager()->UserData().GetPlayerSubscription().SetData({{ESSENTIAL, held}});
    };
    // Colours the expected text with the shared helper, which changes the string in place, so the
    // test does not depend on how the colour is written into it.
    const auto coloured = [](int days) {
        std::string text = std::to_string(days);
        TextStyleUtilities::ApplyColorStyleToString(text, ColorStyleEnum::ColorStatusErrorText);
        return text;
    };
    struct Case {
        int records, daysLeft;
        std::string shown;
        bool isExtendClosed;
    };
    // The first two cases sit on either side of the notification limit: on it the number is
    // coloured, one day above it is plain. In the third, one record is used up and the other two
    // count in full, so with 30 rewards the total is 0 + 30 + 30 = 60, and no further extension is
    // possible.
    for (const Case& c :
         {Case{1, notified, coloured(notified), false}, Case{1, notified + 1, std::to_string(notified + 1), false},
          Case{3, 0, std::to_string(2 * rewards), true}}) {
        SCOPED_TRACE(testing::Message() << c.records << " held, " << c.daysLeft << " days in the last");
        hold(c.records, c.daysLeft);
        const std::optional<UIMembershipEventContentPanelModel> model =
            converter->CreateUIMembershipEventPanelModel(Event("membership_01"));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->RemainingDayString, c.shown);
        EXPECT_EQ(model->ExtendButtonModel.IsButtonDisabled, c.isExtendClosed);
        EXPECT_EQ(model->ExtendButtonModel.ButtonTextKey, "special-event/membership/generic/extend-button");
        EXPECT_TRUE(model->IsClaimed);
        EXPECT_EQ(Count(model->RewardItemModels), 1) << "the day last paid";
        EXPECT_EQ(model->HeaderKey, "event/membership_01/name");
        EXPECT_EQ(model->ContentLocalizationName, "") << "the title travels in the header alone";
        // The refresh is looked up by subscription id, while the page is built from the event
        // record. Both must reach the same days and button state, or the page would change on its
        // first refresh.
        const std::optional<UIMembershipEventRefreshPanelModel> refresh =
            converter->CreateUIMembershipRefreshModel(ESSENTIAL);
        ASSERT_TRUE(refresh);
        EXPECT_EQ(refresh->RemainingDayString, c.shown);
        EXPECT_EQ(refresh->ExtendButtonModel.IsButtonDisabled, c.isExtendClosed);
        EXPECT_TRUE(refresh->IsClaimed);
    }

    // An empty set replaces the records left by the last case, so the player holds no club. Both
    // converters then return nothing instead of a panel with zero days.
    Game().GetUserDataManager()->UserData().GetPlayerSubscription().SetData({});
    ExpectError("can't get subscription status with id <membership-essential>");
    EXPECT_FALSE(converter->CreateUIMembershipEventPanelModel(Event("membership_01")));
    EXPECT_FALSE(converter->CreateUIMembershipRefreshModel(ESSENTIAL));
}

using MembershipPanel = UIKitTest;

// The ticks on a membership's rewards come with its filling; a refresh leaves them, and they can be set on every slot
// at once.
TEST_F(MembershipPanel, ARefreshLeavesTheTicksThatTheSlotsCanBeGivenAllAtOnce) {
    const Ref<SceneObject> screen = Build(R"(<canvas><use template="MembershipEventPanel"/></canvas>)");
    UIMembershipEventPanel& panel = *screen->GetComponentInChildren<UIMembershipEventPanel>();
    panel.Init();
    UIMembershipEventContentPanelModel model;
    model.SelectedMembershipType = MembershipTypeEnum::Essential;
    model.HeaderKey = "event/membership/essential";
    // Two rewards, so two slots are expected to be active, and the tick lists below have two
    // entries.
    model.RewardItemModels = {UIRewardItemModel{.ItemId = "gold", .AmountStr = "100", .IsShowAmount = true},
                              UIRewardItemModel{.ItemId = "gem", .AmountStr = "5", .IsShowAmount = true}};
    panel.Populate(model);
    // Gathers inactive slots too and then drops them, so the list covers just the slots in use. It
    // reads the panel again on each call.
    const auto ticks = [&screen] {
        std::vector<bool> shown;
        for (const Ref<UIMembershipRewardSlot>& slot : screen->GetComponentsInChildren<UIMembershipRewardSlot>(true))
            if (slot->GetSceneObject()->IsActiveSelf())
                shown.push_back(slot->IsClaimedShown());
        return shown;
    };
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false}));
    // This refresh brings another membership type and a true flag, yet the ticks stay off. Code
    // that wants them to change after a claim must call SetRewardsClaimedStatuses itself.
    panel.Refresh({MembershipTypeEnum::Deluxe, {}, true, "3"});
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false})) << "a refresh leaves the slots";
    panel.SetRewardsClaimedStatuses(true);
    EXPECT_EQ(ticks(), (std::vector<bool>{true, true}));
    panel.SetRewardsClaimedStatuses(false);
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false}));
    panel.Dispose();
}

} // namespace
} // namespace pellinor
