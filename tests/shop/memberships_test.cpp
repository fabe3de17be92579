/*
 * Runs the membership, growth pass and special offer managers against the sandbox server for a
 * signed-in player. Claims go out through a manager and pushes come in from the server; the tests
 * follow them into events, shown errors and the player's data. The status test needs no answer
 * from the server, as it writes its records straight into the player's data. Elsewhere
 * AwaitBackend has to stand between a claim or push and the check of its outcome.
 */
#include "engine/core/json.h"
#include "game/backend/models/holding_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/pass_data.h"
#include "game/foundation/time/time_manager.h"
#include "game/shop/growth_pass_manager.h"
#include "game/shop/shop_manager.h"
#include "game/shop/special_offer_signalr_manager.h"
#include "game/shop/subscription_manager.h"
#include "sandbox/sandbox.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

// Serves both as the key of the game data that holds the rewards and as the product bought in the
// shop, so it has to exist in both.
constexpr char ESSENTIAL[] = "membership-essential";

class MembershipsTest : public BackendTest {
protected:
    // GoogleTest makes a new fixture for each test, so none inherits the claims or offers of
    // another.
    MembershipsTest() { SignIn(); }

    // Fetched on each call, so no reference to the player's data is held across a restart.
    UserDataModel& User() { return Game().GetUserDataManager()->UserData(); }
    SubscriptionManager& Subscriptions() { return *Game().GetSubscriptionManager(); }
    int Rewards() { return Count(Game().GetGameDataManager()->TryGetSubscriptionDataById(ESSENTIAL)->RewardIds); }
    // Days turn into seconds before the server's present time: 3 days is 259200 seconds ago. Zero
    // means claimed just now, while no value means never claimed, and the two lead to different
    // results.
    static Shared<SubscriptionModel> Record(std::optional<double> daysSinceClaim, std::vector<int> claimed) {
        return MakeShared<SubscriptionModel>(SubscriptionModel{
            .ClaimedIndexes = std::move(claimed),
            .LastClaimedAt =
                daysSinceClaim ? std::optional(ServerNow().AddSeconds(-*daysSinceClaim * 86400)) : std::nullopt,
            .IsActive = true});
    }
};

TEST_F(MembershipsTest, AMembershipsStatusFollowsItsClaimsTheDaysPassedAndItsStack) {
    const int n = Rewards();
    // Thirty rewards or more keep the fixed indexes 0, 5 and 8 clear of the end, so the last case
    // alone meets the limit.
    ASSERT_GE(n, 30);
    struct Case {
        std::optional<double> daysSinceClaim;
        std::vector<int> claimed;
        int records;
        bool isClaimable;
        int next, remaining;
    };
    // The next index is the last claimed one plus the days passed, and the remaining days are all
    // rewards of the stack less those up to that index. With 30 rewards, a claim of index 5 three
    // days ago gives index 8 and 30 - 9 = 21 days. Claims 0 and 5 made today leave 30 - 6 = 24,
    // not 28: skipped days are lost. In the last case 28 + 10 is held at 29, which leaves 0.
    for (const Case& c : std::initializer_list<Case>{
             {std::nullopt, {}, 1, true, 0, n},
             {std::nullopt, {}, 2, true, 0, 2 * n}, // a stacked purchase counts before the first claim too
             {0, {0, 5}, 1, false, 5, n - 6},
             {0, {0, 5}, 2, false, 5, 2 * n - 6},
             {3, {5}, 1, true, 8, n - 9},
             {10, {n - 2}, 1, true, n - 1, 0}, // the index never passes the last reward
         }) {
        SCOPED_TRACE(testing::Message() << c.claimed.size() << " claims, " << c.records << " records");
        std::vector<Shared<SubscriptionModel>> records;
        // Both records of a stack carry the same claims, yet 2 * n - 6 takes the six used days off
        // once and not per record.
        for (int index = 0; index < c.records; ++index)
            records.push_back(Record(c.daysSinceClaim, c.claimed));
        User().GetPlayerSubscription().SetData({{ESSENTIAL, records}});
        const std::optional<SubscriptionStatusInfo> status = Subscriptions().TryGetSubscriptionStatusInfo(ESSENTIAL);
        ASSERT_TRUE(status);
        EXPECT_TRUE(status->IsActive);
        EXPECT_EQ(status->IsClaimable, c.isClaimable);
        EXPECT_EQ(status->NextClaimedRewardIndex, c.next);
        EXPECT_EQ(status->RemainingDays, c.remaining);
    }
    // Two ways to have no status: an id the game data lacks is reported as an error, while a known
    // membership without records is an ordinary answer with no error expected.
    ExpectError("TryGetSubscriptionStatusInfo: Can't find subscription data by id nothing");
    EXPECT_FALSE(Subscriptions().TryGetSubscriptionStatusInfo("nothing"));
    User().GetPlayerSubscription().SetData({});
    EXPECT_FALSE(Subscriptions().TryGetSubscriptionStatusInfo(ESSENTIAL));
}

TEST_F(MembershipsTest, ABoughtMembershipPaysOnceADay) {
    ShopManager& shop = *Game().GetShopManager();
    ASSERT_TRUE(shop.Purchase(*shop.ShopData()->PlayerShopCampaignList.at("Membership").at(0), ESSENTIAL,
                              CurrencyId::HardCurrency, 1));
    AwaitBackend();
    ASSERT_TRUE(Subscriptions().TryGetSubscriptionStatusInfo(ESSENTIAL));
    EXPECT_TRUE(Subscriptions().TryGetSubscriptionStatusInfo(ESSENTIAL)->IsClaimable);

    std::vector<std::string> heard;
    Subscriptions().EventClaimSubscriptionRewardByIdCallback.Add(
        Bind(&listener, [&](bool isSuccess, const RewardList& r) {
            heard.push_back(isSuccess ? "paid " + std::to_string(r.size()) : "unpaid");
        }));
    // Read after the purchase, which is made in the same currency, so that its price does not blur
    // the 40 paid by the claim.
    const int hard = User().GetPlayerWallet().GetPlayerCurrency(CurrencyId::HardCurrency);
    Subscriptions().ClaimSubscriptionReward(ESSENTIAL);
    // Sent before the first claim is answered. One event and a single rise of 40 show that it
    // neither pays nor reports anything.
    Subscriptions().ClaimSubscriptionReward(ESSENTIAL);
    AwaitBackend();
    EXPECT_EQ(heard, std::vector<std::string>{"paid 1"}) << "the second claim waited for nothing";
    EXPECT_EQ(User().GetPlayerWallet().GetPlayerCurrency(CurrencyId::HardCurrency), hard + 40);
    // Checked apart from the client: a wallet raised on the client alone would pass the line above
    // and fail here.
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), std::to_string(hard + 40));
    EXPECT_FALSE(Subscriptions().TryGetSubscriptionStatusInfo(ESSENTIAL)->IsClaimable);

    // The day's reward is taken and no claim is under way any more, so this one, unlike the
    // doubled claim above, has to end in an event and a shown error.
    AllowError("NetworkBackendManager");
    ExpectError("Claim subscription reward failed.");
    Subscriptions().ClaimSubscriptionReward(ESSENTIAL);
    AwaitBackend();
    EXPECT_EQ(heard.back(), "unpaid");
    EXPECT_EQ(ShownErrors().back(), "5260001");
}

TEST_F(MembershipsTest, GrowthPassClaimsAndPushesAlwaysAnswer) {
    GrowthPassManager& passes = *Game().GetGrowthPassManager();
    std::vector<std::string> heard;
    passes.EventClaimRewardSuccess.Add(Bind(&listener, [&](Shared<ClaimRewardModel>) { heard.push_back("claimed"); }));
    passes.EventClaimRewardFailed.Add(Bind(&listener, [&] { heard.push_back("failed"); }));
    passes.EventGrowthPassProgressionUpdatedSuccess.Add(
        Bind(&listener, [&](const GrowthPassTable& update) { heard.push_back("pushed " + update.Keys().at(0)); }));
    passes.EventGrowthPassProgressionUpdatedFailed.Add(Bind(&listener, [&] { heard.push_back("unreadable"); }));

    AllowError("NetworkBackend");
    AllowError("OnClaimRewardResponse: request has failed due to");
    passes.ClaimLevelReward("pass-story", "pass-story-1");
    AwaitBackend();
    // The same claim again, now with its answer cut off. It also shows that the refusal before it
    // does not block a further claim.
    Server().InjectFault({.path = "claim_level", .kind = sandbox::FaultKind::Cut});
    passes.ClaimLevelReward("pass-story", "pass-story-1");
    AwaitBackend();
    EXPECT_EQ(heard, (std::vector<std::string>{"failed", "failed"})) << "a refusal and a lost answer both end";

    heard.clear();
    // A minute ahead of the server's time, so the push is newer than what signing in loaded.
    // ToJson returns the stamp in JSON form, which is why no quotes are put round it below.
    const std::string stamp = ToJson(ServerNow().AddSeconds(60));
    Server().Push("UPDATE_GROWTH_PASS_PROGRESSION",
                  R"({"UpdatedAt": )" + stamp +
                      R"(, "UpdatedPlayerGrowthPasses": {"pass-new": {"Tiers": {"pass-new-free": true}}}})");
    AwaitBackend();
    EXPECT_EQ(heard, std::vector<std::string>{"pushed pass-new"});
    EXPECT_TRUE(User().GetPlayerGrowthPass().GrowthPasses().contains("pass-new"));
    ExpectError("cannot convert data");
    // Text that cannot be parsed must still raise the failure event, or a listener would never
    // learn that a push had come.
    Server().Push("UPDATE_GROWTH_PASS_PROGRESSION", "{not json");
    AwaitBackend();
    EXPECT_EQ(heard.back(), "unreadable");
}

TEST_F(MembershipsTest, SpecialOffersPushedForThePlayerAloneReachTheirData) {
    SpecialOfferSignalRManager& offers = *Game().GetSpecialOfferSignalRManager();
    EXPECT_TRUE(offers.IsListening());
    Server().SendSpecialOffer("offer-freshman");
    AwaitBackend();
    EXPECT_TRUE(User().GetPlayerSpecialOffer().SpecialOfferExpire().contains("offer-freshman"));

    // Empty maps clear the offers of the player who accepts them, as the end of this test shows.
    // The offer still being there after the push therefore proves that the package was dropped for
    // its PlayerId.
    SpecialOfferPopupPackageModel other{
        .PlayerId = "someone-else", .SpecialOffersShown = {}, .SpecialOffersExpire = {}};
    Server().Push("SEND_SPECIAL_OFFER", ToJson(other), true);
    AwaitBackend();
    EXPECT_TRUE(User().GetPlayerSpecialOffer().SpecialOfferExpire().contains("offer-freshman"));

    // A restart ends the listening and the next sign-in takes it up again on the same manager, so
    // the reference above stays in use.
    Game().RestartGame(false, false, false);
    EXPECT_FALSE(offers.IsListening());
    SignIn();
    SignIn();
    EXPECT_TRUE(offers.IsListening());
    int updates = 0;
    offers.EventSpecialOfferUpdated.Add(Bind(&listener, [&](const SpecialOfferPopupPackageModel&) { ++updates; }));
    // Nothing but the PlayerId changes from the package ignored earlier. If both sign-ins had
    // added a listener, this one push would count 2.
    other.PlayerId = PlayerId();
    Server().Push("SEND_SPECIAL_OFFER", ToJson(other), true);
    AwaitBackend();
    EXPECT_EQ(updates, 1) << "signing in twice listens once";
    EXPECT_TRUE(User().GetPlayerSpecialOffer().SpecialOfferExpire().empty()) << "empty maps clear the offers";
}

} // namespace
} // namespace pellinor
