/*
 * Plays through the lobby's header bar, the stamina refill popup and the notification badges, and
 * compares what the screen shows with the client's managers and the sandbox's player data. Every
 * test enters the lobby first, with starting data given either through the starter beforehand or
 * through the JSON passed on entry. Paths under headerBarPanel are used only after the fixture has
 * shown the bar. Time is stepped by the tests, so regeneration, held buttons and animations
 * advance by the seconds or frames a test asks for.
 */
#include "engine/animation/animator.h"
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/app/game_controller.h"
#include "game/backend/models/gameplay_models.h"
#include "game/backend/models/inbox_models.h"
#include "game/backend/models/reward_models.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/lobby/visualizers/main_menu_visualizer.h"
#include "game/operation/sweep_manager.h"
#include "game/tasks/tasks_manager.h"
#include "game/ui/badges/dot_notification_verifiers.h"
#include "game/ui/header/header_bar_handler.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/header/ui_currency.h"
#include "game/ui/header/ui_header_bar_page.h"
#include "game/ui/purchase/stamina_currency_purchase_handler.h"
#include "game/ui/widgets/ui_holdable_button.h"
#include "journeys/lobby_journey.h"

namespace pellinor {
namespace {

/// The lobby with its header bar shown, as a menu shows it.
class HeaderBarJourney : public LobbyJourney {
protected:
    void ShowHeaderBar() {
        HeaderBarVisualizer& header = *Lobby().GetHeaderBarVisualizer();
        header.Populate("operations/title", true, true, true, std::nullopt, true, std::vector<std::string>{});
        header.EnableHeaderBar();
        // A menu that shows the bar covers the lobby's own strip and counters.
        for (const char* path : {"playerInfoPanel", "MainmenuCanvas/currencyPanel"})
            Find(path)->SetActive(false);
        // Waiting for the first counter lets the tests read the bar's texts as soon as this
        // returns.
        WaitFor("headerBarPanel/currency1");
    }
    /// At 16:9, then at 4:3; only when pictures are asked for.
    void Pictures(const std::string& name) {
        // Only the presence of the variable counts, so even an empty value turns the pictures on.
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        // The size is read before it is changed, because the steps after the pictures must run at
        // the size the test began with.
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        Seconds(0.2);
        Picture(name + "-4x3");
        screen.SetSize(width, height);
        Seconds(0.2);
    }
    // The bar's plus and the lobby strip's plus are both checked through this one handler, whose
    // purchase count is the one chosen in the popup.
    StaminaCurrencyPurchaseHandler& Stamina() const {
        return *Lobby().GetHeaderBarHandler()->StaminaCurrencyPurchaseHandler();
    }
    // This is the client's own calculation, regenerated points included. Comparing it with the
    // sandbox's figure shows that both sides agree.
    int ClientStamina() const {
        return (*SharedContext::Get<StaminaManager>()).CalculateCurrentStamina().CurrentStamina;
    }
    int ClientHardCurrency() const {
        return (*SharedContext::Get<UserDataManager>())
            .UserData()
            .GetPlayerWallet()
            .GetPlayerCurrency(CurrencyId::HardCurrency);
    }
};

// Builds a claim that holds a single reward of amount 1. Only the item id varies, so it alone
// decides whether the counter reacts.
Shared<ClaimRewardModel> ClaimOf(std::string itemId) {
    auto reward = MakeShared<RewardModel>();
    reward->ID = "rw-test";
    reward->ItemID = std::move(itemId);
    reward->Amount = 1;
    auto claim = MakeShared<ClaimRewardModel>();
    claim->Rewards.push_back(reward);
    return claim;
}

// A meal claimed from a task or brought by a sweep, also through the level-up that the sweep caused, swells the
// stamina counter; other rewards and a sweep that brought nothing leave it still.
TEST_F(HeaderBarJourney, AnInstantStaminaItemFromATaskOrASweepSwellsTheStaminaCounter) {
    EnterLobby();
    ShowHeaderBar();
    const Ref<Animator> counter = Find<Animator>("headerBarPanel/currency1");
    // Raises one event and tells whether the counter entered its show state. The second of rest
    // comes first because a swell left over from the previous case would make a still counter read
    // as swelling; the two frames after the event give the animator time to change state.
    const auto swells = [&](const std::function<void()>& raise) {
        Seconds(1); // back to rest
        raise();
        Frames(2);
        return counter->IsInState(UICurrency::ANIM_SHOW_STATE_NAME);
    };
    TasksManager& tasks = *Game().GetTasksManager();
    SweepManager& sweep = *Game().GetSweepManager();
    // The events are raised directly on the managers, so no task is claimed and no sweep is run.
    // What is tested is how the bar responds to the event.
    EXPECT_TRUE(swells([&] { tasks.EventClaimRewardSuccess(ClaimOf("vial_meal")); }));
    EXPECT_FALSE(swells([&] { tasks.EventClaimRewardSuccess(ClaimOf("vial_stable")); })) << "a vial waits in the bag";
    EXPECT_FALSE(swells([&] { tasks.EventClaimRewardSuccess(ClaimOf("HardCurrency")); }));

    // Builds a sweep reply that always carries a level-up with one reward. An empty first name
    // leaves the reply's own reward list as the model creates it, which gives the case of a sweep
    // without rewards.
    const auto sweepWith = [](std::string reward, std::string levelUpReward) {
        auto response = MakeShared<SweepResponseModel>();
        if (!reward.empty())
            response->Rewards = ClaimOf(std::move(reward))->Rewards;
        response->PlayerLevelUpResult = MakeShared<PlayerLevelUpModel>();
        response->PlayerLevelUpResult->Reward = ClaimOf(std::move(levelUpReward));
        return response;
    };
    // The meal comes from the sweep itself here and from the level-up in the next case. The other
    // reward is a currency each time, so the meal alone can cause the swell.
    EXPECT_TRUE(swells([&] { sweep.EventSweepRespondCallback(sweepWith("vial_meal", "HardCurrency")); }));
    EXPECT_TRUE(swells([&] { sweep.EventSweepRespondCallback(sweepWith("SoftCurrency", "vial_meal")); }));
    EXPECT_FALSE(swells([&] { sweep.EventSweepRespondCallback(sweepWith("", "vial_meal")); }))
        << "a sweep without its reward list only refreshes";
    // A reply may be null, and the listeners must take that without a swell.
    EXPECT_FALSE(swells([&] { sweep.EventSweepRespondCallback(nullptr); }));
}

TEST_F(HeaderBarJourney, TheBarShowsTheDefaultCountersAndTheRuleOfTheMatch) {
    // The starter is edited before the lobby is entered. Its keys are written in lower case,
    // unlike those of the player data passed to EnterLobby.
    Server().EditStarter(R"({"wallet": {"HardCurrency": 4800}})");
    EnterLobby(R"({"Wallet": {"SoftCurrency": 123456}})");
    ShowHeaderBar();

    EXPECT_FALSE(TextOf("headerBarPanel/headerText").empty());
    // The default counters are stamina against its maximum, then soft currency, then hard
    // currency, the last two with thousands separators.
    EXPECT_EQ(TextOf("headerBarPanel/currency1/amountText"), "120/120");
    EXPECT_EQ(TextOf("headerBarPanel/currency2/amountText"), "123,456");
    EXPECT_EQ(TextOf("headerBarPanel/currency3/amountText"), "4,800");
    EXPECT_FALSE(IsVisible("headerBarPanel/currency4")) << "three ids fill three of the four slots";
    EXPECT_TRUE(IsVisible("headerBarPanel/currency1/plusIcon"));
    EXPECT_FALSE(IsVisible("headerBarPanel/currency2/plusIcon")) << "soft currency is not sold here";
    EXPECT_TRUE(IsVisible("noModifierGroup"));
    Pictures("header-bar");

    // A blocked refresh keeps the counters as they are, and lifting the block alone does not redraw them.
    HeaderBarVisualizer& header = *Lobby().GetHeaderBarVisualizer();
    // The wallet drops from 123,456 to 7 and announces it while the block is on. The counter must
    // still read the old amount after the block is lifted, since the announcement is not replayed.
    header.BlockCurrenciesRefresh();
    (*SharedContext::Get<UserDataManager>())
        .UserData()
        .GetPlayerWallet()
        .SetPlayerCurrency(CurrencyId::SoftCurrency, 7);
    (*SharedContext::Get<UserDataManager>()).UserData().GetPlayerWallet().RaisePlayerWalletUpdated();
    header.UnblockCurrenciesRefresh();
    EXPECT_EQ(TextOf("headerBarPanel/currency2/amountText"), "123,456");
    // An empty list and no list mean different things: the empty one hides the counters, while
    // nullopt brings the default ones back. Setting them again also redraws them, which is when
    // the 7 appears.
    header.SetActiveCurrencies(HeaderBarVisualizer::EMPTY_CURRENCIES);
    EXPECT_FALSE(IsVisible("headerBarPanel/currency1"));
    header.SetActiveCurrencies(std::nullopt);
    EXPECT_EQ(TextOf("headerBarPanel/currency2/amountText"), "7");

    // The whole row of counters goes and comes back at once; the title stays.
    const Ref<UIHeaderBarPanel> bar = Find<UIHeaderBarPanel>("headerBarPanel");
    bar->SetActiveCurrencyPanel(false);
    EXPECT_FALSE(IsVisible("headerBarPanel/currency1"));
    EXPECT_FALSE(IsVisible("headerBarPanel/currency2"));
    EXPECT_TRUE(IsVisible("headerBarPanel/headerText"));
    bar->SetActiveCurrencyPanel(true);
    EXPECT_TRUE(IsVisible("headerBarPanel/currency2"));
    EXPECT_EQ(TextOf("headerBarPanel/currency2/amountText"), "7");
}

// An id that is neither a currency nor an item gives up its slot to the next; tickets read against their maximum,
// except the standard arena ticket; what the slots cannot hold is not shown.
TEST_F(HeaderBarJourney, CountersSkipAnUnknownIdAndReadTicketsAgainstTheirMaximum) {
    Server().EditStarter(R"({"wallet": {"HardCurrency": 4800}})");
    EnterLobby();
    ShowHeaderBar();
    // The expected error is announced before the call that logs it.
    ExpectError("ConvertToUIHeaderBarItemModel: <no_such_thing> is not currency or item.");
    Lobby().GetHeaderBarVisualizer()->SetActiveCurrencies(
        std::vector<std::string>{"HardCurrency", "no_such_thing", "PrimeArenaTicket", "StandardArenaTicket",
                                 "TacticalDrillsTicket", "SoftCurrency"});
    // Six ids go in. The unknown one is dropped, which leaves five for four slots, so the prime
    // arena ticket moves up to the second slot and the soft currency falls off the end. The
    // standard arena ticket is the one shown as a bare number, and the one without a plus.
    const struct {
        const char* slot;
        const char* amount;
        bool hasPlus;
    } slots[] = {{"currency1", "4,800", true},
                 {"currency2", "0/99", true},
                 {"currency3", "5", false},
                 {"currency4", "6/6", true}};
    for (const auto& [slot, amount, hasPlus] : slots) {
        const std::string path = std::string("headerBarPanel/") + slot;
        EXPECT_EQ(TextOf(path + "/amountText"), amount) << slot;
        EXPECT_EQ(IsVisible(path + "/plusIcon"), hasPlus) << slot;
    }
    EXPECT_EQ(Find<UICurrencyPanel>("headerBarPanel/currencyPanel")->Currencies().size(), 4u)
        << "the soft currency has no slot left";
}

TEST_F(HeaderBarJourney, HoldingPlusRepeatsToTheDailyLimitAndTheSandboxChargesTheRefill) {
    Server().EditStarter(R"({"wallet": {"HardCurrency": 4800}})");
    EnterLobby();
    ShowHeaderBar();

    Press("headerBarPanel/currency1/plusButton");
    WaitFor("DefaultPurchasePopup");
    Seconds(0.6);
    // One refill is worth 60 points and may go past the maximum: 120 + 60 = 180.
    EXPECT_EQ(TextOf("itemAmountText"), "x60");
    EXPECT_EQ(TextOf("currentCurrencyText"), "120/120");
    EXPECT_EQ(TextOf("afterPurchaseAmountText"), "180");
    EXPECT_FALSE(IsVisible("purchaseCountLabel")) << "the refill shows amounts owned, not a count";
    EXPECT_EQ(TextOf("nextRechargeTimerText"), "00:00:00") << "full stamina has nothing to count down";
    Pictures("purchase-popup");

    // One step at the press, one after a second, then one every 0.2 s; five refills are all that a day has.
    Hold("increaseButton", 1.5);
    // The count starts at 1. The press makes it 2, the step after one second makes it 3, and those
    // at 1.2 s and 1.4 s make it 4 and 5, so a hold of 1.5 s is just long enough to reach the
    // limit. Five refills of 60 give the 300 below.
    EXPECT_EQ(Stamina().CurrentPurchaseCount(), 5);
    EXPECT_EQ(TextOf("itemAmountText"), "x300");
    Seconds(1);
    EXPECT_EQ(Stamina().CurrentPurchaseCount(), 5) << "the hold ended although the button was disabled under it";
    // A hold shorter than a second makes only the step of the press itself, from 5 to 4.
    Hold("decreaseButton", 0.1);
    EXPECT_EQ(Stamina().CurrentPurchaseCount(), 4);
    Tap("maxButton");
    EXPECT_EQ(Stamina().CurrentPurchaseCount(), 5);
    EXPECT_TRUE(Find<UIHoldableButton>("decreaseButton")->Button()->IsInteractable())
        << "the highest count can still go down";

    Press("DefaultPurchasePopup/confirmButton");
    WaitFor("GenericRewardPopup");
    // The backend is awaited before the player data is read, so that both sides are compared after
    // the purchase has settled.
    AwaitBackend();
    // The price climbs with the number of refills: the five cost 40, 40, 60, 80 and 120, together
    // 340, which leaves 4,460. ReadPlayer gives its value as text, so the numbers are turned into
    // strings to compare.
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), std::to_string(4800 - (40 + 40 + 60 + 80 + 120)));
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), std::to_string(ClientHardCurrency()));
    EXPECT_EQ(Server().ReadPlayer("/Stamina/Current"), std::to_string(ClientStamina()));
    // 120 points plus five refills of 60. Bought points stay above the maximum of 120 and are not
    // cut off.
    EXPECT_EQ(ClientStamina(), 420);
    WaitUntilGone("DefaultPurchasePopup");
    EXPECT_EQ(TextOf("headerBarPanel/currency1/amountText"), "420/120");
    EXPECT_EQ(TextOf("headerBarPanel/currency3/amountText"), "4,460");

    // The day's refills are spent: the popup still opens, and cannot be confirmed.
    Press("GenericRewardPopup/closeButton");
    WaitUntilGone("GenericRewardPopup");
    Press("headerBarPanel/currency1/plusButton");
    WaitFor("DefaultPurchasePopup");
    EXPECT_EQ(Stamina().AvailablePurchaseLeft(), 0);
    EXPECT_FALSE(Find<UIGenericSecondaryButton>("confirmButton")->IsInteractable());
}

// A point regenerated while the popup is open moves the amount now, before and after the refill on together, for one
// refill and for two.
TEST_F(HeaderBarJourney, APointRegeneratedWhileTheRefillIsOpenMovesTheAmountAfterItToo) {
    EnterLobby(R"({"Stamina": {"Current": 53}})");
    ShowHeaderBar();
    Press("headerBarPanel/currency1/plusButton");
    WaitFor("DefaultPurchasePopup");
    Seconds(0.6);
    EXPECT_EQ(TextOf("currentCurrencyText"), "53/120");
    EXPECT_EQ(TextOf("beforePurchaseAmountText"), "53");
    // 53 + 60 = 113 for the single refill chosen at the start.
    EXPECT_EQ(TextOf("afterPurchaseAmountText"), "113");

    // Waits just past the moment when the next point is due. The extra second and a half leaves
    // room for the popup's refresh, yet is too short for a second point to arrive.
    Seconds(SharedContext::Get<StaminaManager>()->CalculateCurrentStamina().ReplenishedTimeInSeconds + 1.5);
    // The texts below rest on exactly one point having come back, so the test stops here if that
    // did not happen.
    ASSERT_EQ(ClientStamina(), 54);
    EXPECT_EQ(TextOf("currentCurrencyText"), "54/120");
    EXPECT_EQ(TextOf("beforePurchaseAmountText"), "54");
    EXPECT_EQ(TextOf("afterPurchaseAmountText"), "114");
    Picture("purchase-popup-regenerated");

    Tap("increaseButton");
    // Two refills now: 54 + 2 * 60 = 174. The next regenerated point turns that into 55 + 120 =
    // 175.
    EXPECT_EQ(TextOf("afterPurchaseAmountText"), "174");
    Seconds(SharedContext::Get<StaminaManager>()->CalculateCurrentStamina().ReplenishedTimeInSeconds + 1.5);
    ASSERT_EQ(ClientStamina(), 55);
    EXPECT_EQ(TextOf("beforePurchaseAmountText"), "55");
    EXPECT_EQ(TextOf("afterPurchaseAmountText"), "175");
    EXPECT_EQ(Stamina().CurrentPurchaseCount(), 2) << "the count stays as chosen";
}

// With the day's refills spent, the none left stays in the error colour while the popup is refreshed by a point
// regenerated under it.
TEST_F(HeaderBarJourney, NoRefillLeftStaysInTheErrorColourAsPointsRegenerate) {
    // RefillNumber counts the refills already used today, so 5 leaves none of the five.
    EnterLobby(R"({"Stamina": {"Current": 53, "RefillNumber": 5}})");
    ShowHeaderBar();
    Press("headerBarPanel/currency1/plusButton");
    WaitFor("DefaultPurchasePopup");
    Seconds(0.6);
    // The style tag is part of the expected string, because the colour is what must survive the
    // refresh. Comparing the plain number would not notice its loss.
    const std::string spent = "Recharges left today: <style=ColorStatusErrorText>0</style>/5";
    EXPECT_EQ(Find<Text>("itemDescriptionText")->GetText(), spent);
    Seconds(SharedContext::Get<StaminaManager>()->CalculateCurrentStamina().ReplenishedTimeInSeconds + 1.5);
    // Proves that a point did come back under the open popup; without it the second comparison
    // would show nothing about the refresh.
    ASSERT_EQ(ClientStamina(), 54);
    EXPECT_EQ(TextOf("currentCurrencyText"), "54/120");
    EXPECT_EQ(Find<Text>("itemDescriptionText")->GetText(), spent);
}

TEST_F(HeaderBarJourney, TheLobbysOwnStaminaPlusOpensTheSamePopupAndClosingLeavesNoHoldRunning) {
    EnterLobby();
    Press("lobbyCurrency1/plusButton");
    WaitFor("DefaultPurchasePopup");
    Seconds(0.6);
    Press("DefaultPurchasePopup/closeButton");
    WaitUntilGone("DefaultPurchasePopup");
    // Closing without confirming leaves the count at one, and the sandbox has recorded no refill.
    EXPECT_EQ(Stamina().CurrentPurchaseCount(), 1);
    EXPECT_EQ(Server().ReadPlayer("/Stamina/RefillNumber"), "0");
}

// A refill that the wallet cannot pay sends nothing: the not-enough popup's confirm closes the refill and opens the
// shop, and the next refill starts at one again.
TEST_F(HeaderBarJourney, ARefillBeyondTheWalletLeadsToTheShop) {
    // Ten is less than the 40 that the first refill costs, so any count is beyond this wallet.
    EnterLobby(R"({"Wallet": {"HardCurrency": 10}})");
    // The start-up screens lay the routes between the menus; this journey enters the lobby without them.
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    Press("lobbyCurrency1/plusButton");
    WaitFor("DefaultPurchasePopup");
    Seconds(0.6);
    // The count is raised to 2 so that the return to 1 at the end can be told apart from a count
    // that was never changed.
    Tap("increaseButton");
    ASSERT_EQ(Stamina().CurrentPurchaseCount(), 2);
    Press("DefaultPurchasePopup/confirmButton");
    WaitFor("CurrencyInsufficientPopup/confirmButton");
    Seconds(0.6);
    EXPECT_FALSE(IsVisible("CurrencyInsufficientPopup/cancelButton"));
    Press("CurrencyInsufficientPopup/confirmButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Shop); }, "the shop");
    WaitUntilGone("CurrencyInsufficientPopup");
    WaitUntilGone("DefaultPurchasePopup");
    EXPECT_EQ(Stamina().CurrentPurchaseCount(), 1);
    // No request at all was sent, so the client itself stopped the purchase, and the wallet still
    // holds its 10.
    EXPECT_EQ(Server().RequestCount("/api/Stamina/refill"), 0u);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), "10");
}

// A tap on a counter with nothing to sell lands on no button, in the lobby's own strip and in the bar; the
// counters that sell something keep taking theirs.
TEST_F(HeaderBarJourney, OnlyACounterWithSomethingToSellTakesAPress) {
    EnterLobby();
    const auto takesPress = [this](const char* path) {
        return Find<ButtonWithEvent>(std::string(path) + "/plusButton")->IsInteractable();
    };
    EXPECT_TRUE(takesPress("lobbyCurrency1"));
    EXPECT_FALSE(takesPress("lobbyCurrency2")) << "soft currency";
    EXPECT_TRUE(takesPress("lobbyCurrency3"));
    // Taps the place of the counter itself, where a press must open nothing; the lobby panel is
    // still shown afterwards.
    TapAt(Reach("lobbyCurrency2"));
    Seconds(0.5);
    EXPECT_TRUE(IsVisible("lobbyPanel"));

    // Showing the bar hides the lobby's own strip, so the checks on the strip have to come before
    // this.
    ShowHeaderBar();
    EXPECT_FALSE(takesPress("headerBarPanel/currency2"));
    TapAt(Reach("headerBarPanel/currency2"));
    Seconds(0.5);
    // Switching the buttons back on leaves the soft currency's off.
    Lobby().GetHeaderBarVisualizer()->SetActiveCurrencies(std::vector<std::string>{"SoftCurrency", "AnimaPower"});
    // Soft currency now sits in the first slot and a currency that is sold in the second. The
    // expected answers follow the currency, not the slot.
    Find<UICurrencyPanel>("headerBarPanel/currencyPanel")->SetActiveCurrencyButtons(true);
    EXPECT_FALSE(takesPress("headerBarPanel/currency1"));
    EXPECT_TRUE(takesPress("headerBarPanel/currency2"));
}

// Read mail without attachments, expired mail and claimed mail wait for nothing; unread mail does.
TEST_F(HeaderBarJourney, TheMailBadgeLightsForUnreadMailAndClearsOnceNothingWaits) {
    EnterLobby();
    EXPECT_TRUE(IsVisible("inboxButton/dotNotificationObject")) << "the starter's welcome mail is unread";
    EXPECT_EQ(InboxDotNotificationHelper::GetInboxStatus().NotificationCount, 1);

    // Each mail is settled in its own way: the first is read and has no attachments, the second is
    // unread but expired, and the third has an attachment that was claimed.
    Server().EditPlayer(R"({"Inbox": [
        {"Id": "a", "InboxId": "welcome", "Attachements": [], "ReadAt": "2020-01-01T00:00:00Z"},
        {"Id": "b", "InboxId": "welcome", "Attachements": [], "ExpiredAt": "2020-01-01T00:00:00Z"},
        {"Id": "c", "InboxId": "welcome", "Attachements": [{"ID": "HardCurrency", "ItemID": "HardCurrency",
         "Type": 1, "Amount": 5}], "ReadAt": "2020-01-01T00:00:00Z", "ClaimedAt": "2020-01-01T00:00:00Z"}]})");
    // The edit is made in the sandbox, so the client has to fetch the player again before the
    // badge is recomputed from its data.
    RefreshPlayer();
    MainMenu().GetMainMenuVisualizer()->ForceUpdateDotNotifications();
    EXPECT_EQ(InboxDotNotificationHelper::GetInboxStatus().NotificationCount, 0);
    EXPECT_FALSE(IsVisible("inboxButton/dotNotificationObject"));

    // The first of these was read, but its attachment is unclaimed; the second has no attachment,
    // but was never read. Either reason is enough to count.
    Server().EditPlayer(R"({"Inbox": [
        {"Id": "d", "InboxId": "welcome", "Attachements": [{"ID": "HardCurrency", "ItemID": "HardCurrency",
         "Type": 1, "Amount": 5}], "ReadAt": "2020-01-01T00:00:00Z"},
        {"Id": "e", "InboxId": "welcome", "Attachements": []}]})");
    RefreshPlayer();
    MainMenu().GetMainMenuVisualizer()->ForceUpdateDotNotifications();
    EXPECT_EQ(InboxDotNotificationHelper::GetInboxStatus().NotificationCount, 2) << "read but unclaimed, and unread";
    EXPECT_TRUE(IsVisible("inboxButton/dotNotificationObject"));
}

// The starter's thirty shards of Ashford cover his next quality step; nobody else has anything waiting.
TEST_F(HeaderBarJourney, TheCadetBadgeNamesTheCadetWhoseShardsCoverAQualityStep) {
    EnterLobby();
    EXPECT_TRUE(IsVisible("cadetButton/dotNotificationObject"));
    EXPECT_EQ(CharacterDotNotificationHelper::GetCharacterUpgradeStatus("ashford").NotificationCount, 1);
    // The total equals Ashford's own count, so no other cadet adds to it. The loop below repeats
    // this for three of them by id.
    EXPECT_EQ(CharacterDotNotificationHelper::GetAllCharactersUpgradeStatus().NotificationCount, 1);
    for (const char* id : {"max", "anne", "lily"})
        EXPECT_EQ(CharacterDotNotificationHelper::GetCharacterUpgradeStatus(id).NotificationCount, 0) << id;
}

TEST_F(HeaderBarJourney, ABadgeQueryCountsEveryKeyAndSkipsOnesWithoutARule) {
    EnterLobby();
    DotNotificationManager& badges = *Game().GetDotNotificationManager();
    // Registering a second rule for a key is refused and returns false. The mail key therefore
    // goes on counting mail, which the mixed query below relies on.
    EXPECT_FALSE(badges.RegisterVerifier(DotNotificationKeys::Inbox::UNREAD_OR_UNCLAIMED,
                                         MakeShared<TasksUnclaimedDotNotificationVerifier>()))
        << "the first rule of a key stays";
    ExpectError("Can't get notification verifier for the given enum [lobby/no-such-badge]");
    // With one unread mail from the starter, the four entries add up as 0 for the empty one, 1 for
    // the mail, 0 for the unknown key, which logs the error, and 1 for the mail again. A bad entry
    // does not stop those after it.
    const DotNotificationStatus mixed = badges.GetDotNotificationStatus(
        {std::nullopt, DotNotificationParam(DotNotificationKeys::Inbox::UNREAD_OR_UNCLAIMED),
         DotNotificationParam("lobby/no-such-badge"),
         DotNotificationParam(DotNotificationKeys::Inbox::UNREAD_OR_UNCLAIMED)});
    EXPECT_EQ(mixed.NotificationCount, 2) << "each occurrence counts";
    // A query without keys is valid and finds nothing.
    EXPECT_FALSE(badges.GetDotNotificationStatus({}).HasNotification());
    EXPECT_EQ(badges.GetDotNotificationStatus({DotNotificationParam(DotNotificationKeys::Tasks::UNCLAIMED, 7)})
                  .NotificationCount,
              0)
        << "a parameter of the wrong kind counts nothing";
}

} // namespace
} // namespace pellinor
