/*
 * Plays the recruitment controller against a sandbox backend that runs the requests, so client
 * state and server state can be compared. A test usually publishes its game data first, signs in,
 * then calls the controller and waits for the backend before it reads the answers its listeners
 * recorded. Player edits made on the server must be followed by a refresh, or the client goes on
 * with its old wallet. Besides draws, the tests cover campaign lists and their timing, pending
 * rewards, the history cache and the banners already seen.
 */
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "game/backend/requests/loot_box_requests.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/loot_box_data.h"
#include "game/foundation/time/time_manager.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/recruitment_seen_campaign_manager.h"
#include "sandbox/sandbox.h"
#include "sandbox/util/time.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

constexpr char RATE_UP[] = "lbc-rateup-0001";
// The ten-draw price of the rate-up campaign, so opening it also moves that campaign's guarantee
// count.
constexpr char TEN_DRAWS[] = "lb-rateup-x10";

// Records each announced answer in order, so a test can check both how many answers came and
// whether they succeeded.
class LootBoxTest : public BackendTest {
protected:
    // The services are started first because the subscriptions below go through the game to reach
    // the controller.
    LootBoxTest() {
        StartServices();
        Recruitment().OnOpenLootBoxFinished.Add(Bind(&listener, [this](bool isSuccess, const RewardDataContainer& r) {
            opened.push_back(isSuccess);
            last = r;
        }));
        Recruitment().EventClaimPendingLootBoxFinished.Add(
            Bind(&listener, [this](bool isSuccess, const RewardDataContainer& r) {
                claimed.push_back(isSuccess);
                last = r;
            }));
        Recruitment().EventLootBoxHistoryReceived.Add(
            Bind(&listener, [this](bool isSuccess, Shared<LootBoxController::HistoryPage> page) {
                // A failed search or a missing page is recorded as -1, which keeps it apart from a
                // successful page with 0 entries.
                pages.push_back(isSuccess && page ? Count(page->Data) : -1);
            }));
    }

    // Asks the game anew on each call, so a test that relaunches gets the manager the game holds
    // at that moment.
    LootBoxController& Recruitment() { return *Game().GetRecruitmentManager(); }
    // Reads the client's copy of the balance. Compare it with the server's own value to see
    // whether both sides agree.
    int Wallet(CurrencyId currency) {
        return Game().GetUserDataManager()->UserData().GetPlayerWallet().GetPlayerCurrency(currency);
    }

    std::vector<bool> opened, claimed;
    std::vector<int> pages;
    // Holds the container of the latest answer, whether draw or claim and whether it succeeded or
    // not, so read it before the next answer overwrites it.
    RewardDataContainer last;
};

// A campaign that names none of its art shows the house art: the button icon and the banner that the tables fall back
// to, and only these take a default.
TEST(LootBoxCampaignData, ACampaignThatNamesNoArtTakesTheDefaultArt) {
    const auto campaign = FromJson<LootBoxCampaignData>(R"({"id": "lbc-plain", "banner_type": "Standard"})");
    EXPECT_EQ(campaign.ButtonBannerAtlas, "Banner_ArtIcon_Default_Atlas");
    EXPECT_EQ(campaign.ButtonBannerSprite, "004_Ruvozoda_BannerIcon");
    EXPECT_EQ(campaign.MainBannerBGAtlas, "Banner_ArtBG_Ruvozoda_Atlas");
    EXPECT_EQ(campaign.MainBannerBGSprite, "004_Ruvozoda_BannerBG");
    EXPECT_EQ(campaign.MainBannerAtlas, "Banner_ArtCharacter_Ruvozoda_Atlas");
    EXPECT_EQ(campaign.MainBannerSprite, "004_Ruvozoda_BannerCharacter");
    EXPECT_EQ(campaign.MainBannerPrefab, "Ruvozoda_BannerArtPrefab");
    // These fields have no fallback: a name key that is not given stays empty, and an absent
    // guarantee stays without a value rather than becoming 0.
    EXPECT_TRUE(campaign.LocalizationNameKey.empty());
    EXPECT_FALSE(campaign.IsDisplayCurrency);
    EXPECT_FALSE(campaign.GuaranteeCount.has_value());

    const auto named = FromJson<LootBoxCampaignData>(R"({"id": "lbc-art", "main_banner_prefab": "BannerArt_momiji"})");
    EXPECT_EQ(named.MainBannerPrefab, "BannerArt_momiji");
}

TEST_F(LootBoxTest, DrawsReachTheGuaranteeOfTheChosenLegendAndBothSidesAgree) {
    // With the legend rate at 0, a legend can be put down to the guarantee and not to luck. A
    // guarantee of 15 falls in the middle of the second ten-draw, which also tests the count after
    // it restarts.
    Server().PublishGameData(R"({"loot_box_rate": {"rate-standard": {"legen_rate": 0}},
                                 "loot_box_campaign": {"lbc-rateup-0001": {"guarantee_count": 15}}})");
    SignIn();
    // 25 tickets pay for two ten-draws and leave 5, too few for the third one at the end.
    Server().EditPlayer(R"({"Wallet": {"LimitGachaTicket": 25}})");
    RefreshPlayer();

    std::vector<std::string> listed;
    Recruitment().AvailableCampaignUpdated.Add(
        Bind(&listener, [&](const LootBoxController::CampaignMap* map, const LootBoxCampaignAdditionalData& data) {
            listed = map ? map->Keys() : std::vector<std::string>{"(none)"};
            // The balances come along with the list. When there is no list, the expected balance
            // is 0 and not what the wallet holds.
            EXPECT_EQ(data.PlayerCurrencyById.at(CurrencyId::LimitGachaTicket),
                      map ? Wallet(CurrencyId::LimitGachaTicket) : 0);
        }));
    // The list is announced during this call, so it can be checked below without waiting for the
    // backend.
    Recruitment().SelectAllCampaign();
    EXPECT_EQ(listed, (std::vector<std::string>{RATE_UP, "lbc-standard-0001", "lbc-beginner-0001", "lbc-reroll-0001",
                                                "lbc-epicplus-0001"}))
        << "by sort, largest first; the tutorial's campaign is left out";
    EXPECT_EQ(Recruitment().CampaignDataMap().at(RATE_UP).PriceDataById.Keys(),
              (std::vector<std::string>{"lb-rateup-x1", TEN_DRAWS}));

    bool isChosen = false;
    Recruitment().EventLootBoxSelectFeatureRewardFinished.Add(
        Bind(&listener, [&](bool isSuccess, Shared<LootBoxSelectFeatureRewardResultModel>) { isChosen = isSuccess; }));
    // The choice is made before any draw, since it decides which legend the guarantee hands out
    // further down.
    Recruitment().SelectFeatureReward(RATE_UP, "pool-featured-zenith");
    AwaitBackend();
    EXPECT_TRUE(isChosen);
    // The choice must also arrive in the client's player data, not just in the answer to the
    // request.
    EXPECT_EQ(Game()
                  .GetUserDataManager()
                  ->UserData()
                  .GetPlayerLootBoxCampaign()
                  .CampaignPool()
                  .at(RATE_UP)
                  ->SelectedRewardFromPool,
              "pool-featured-zenith");

    ASSERT_TRUE(Recruitment().CanOpen(TEN_DRAWS));
    Recruitment().Open(TEN_DRAWS);
    AwaitBackend();
    ASSERT_EQ(opened, std::vector{true});
    EXPECT_EQ(last.RewardData.size(), 10u);
    EXPECT_EQ(last.OpenAmount, 10);
    EXPECT_EQ(last.LootBoxPriceCurrency, CurrencyId::LimitGachaTicket);
    ASSERT_TRUE(Recruitment().TryGetLootBoxGuaranteeByCampaignId(RATE_UP));
    // The value counts the draws made since the last guaranteed legend, not the draws that remain:
    // after ten draws of fifteen it is 10.
    EXPECT_EQ(Recruitment().TryGetLootBoxGuaranteeByCampaignId(RATE_UP)->at("legen_rate"), 10);

    Recruitment().Open(TEN_DRAWS);
    AwaitBackend();
    ASSERT_EQ(opened, (std::vector{true, true}));
    // The first ten-draw covers draws 1 to 10, so index 4 of the second one is draw 10 + 5 = 15.
    EXPECT_EQ(last.RewardData.at(4).Key, "zenith") << "the fifteenth draw is the guaranteed legend";
    // The count restarts at the fifteenth draw, and the five draws after it in the same batch
    // already count towards the next guarantee.
    EXPECT_EQ(Recruitment().TryGetLootBoxGuaranteeByCampaignId(RATE_UP)->at("legen_rate"), 5);
    // 25 - 10 - 10 = 5, checked on the client here and on the server in the next line.
    EXPECT_EQ(Wallet(CurrencyId::LimitGachaTicket), 5);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/LimitGachaTicket"), "5");
    EXPECT_EQ(Recruitment().TryGetCurrentReward()->LootBoxId, TEN_DRAWS);

    // Too few tickets: the controller warns and sends, and the backend refuses.
    AllowError("NetworkBackendManager");
    ExpectError("Backend: Open loot box has failed.");
    EXPECT_FALSE(Recruitment().CanOpen(TEN_DRAWS));
    Recruitment().Open(TEN_DRAWS);
    AwaitBackend();
    EXPECT_EQ(opened, (std::vector{true, true, false}));
    // The failed draw clears the current reward, so the result of the second draw can't be shown
    // again as if it were new.
    EXPECT_FALSE(Recruitment().TryGetCurrentReward());
    EXPECT_EQ(Wallet(CurrencyId::LimitGachaTicket), 5);
}

TEST_F(LootBoxTest, ACategoryIsSelectedOnlyFromTheListedCategoriesAndAnUnknownOneRefreshesThem) {
    SignIn();
    // Holds the number of categories at each announcement, or -1 for an announcement without a
    // list.
    std::vector<int> raised;
    Recruitment().AvailableCategoryUpdated.Add(Bind(&listener, [&](const std::vector<LootBoxCategoryEnum>* categories) {
        raised.push_back(categories ? Count(*categories) : -1);
    }));
    Recruitment().SelectAllCampaign();
    // Reads the list afresh on each call. The copy taken below stays as it was and serves as the
    // yardstick for later comparisons.
    const auto listed = [&] { return Recruitment().CurrentAllCampaignInCategory().value(); };
    const std::vector<Shared<LootBoxCampaignData>> all = listed();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front()->ID, RATE_UP);
    const LootBoxCategoryEnum held = all.front()->Type;
    // Picks a category that differs from the held one, whichever that turns out to be, so the test
    // does not depend on the published category of the first campaign.
    const LootBoxCategoryEnum other =
        held == LootBoxCategoryEnum::WeaponSkin ? LootBoxCategoryEnum::Booster : LootBoxCategoryEnum::WeaponSkin;

    Recruitment().SelectCampaignByCategory(held);
    EXPECT_FALSE(Recruitment().AvailableCategory()) << "without a category list nothing happens";
    EXPECT_TRUE(raised.empty());

    // The list is deliberately set to a category the campaigns do not have, which makes the held
    // one unknown to it.
    Recruitment().SetAvailableCategory(std::vector{other});
    Recruitment().SelectCampaignByCategory(held);
    ASSERT_TRUE(Recruitment().AvailableCategory());
    EXPECT_EQ(*Recruitment().AvailableCategory(), std::vector{held}) << "an unknown category refreshes the list";
    // One announcement comes from setting the list by hand and one from the refresh, and each
    // carries a single category.
    EXPECT_EQ(raised, (std::vector<int>{1, 1}));
    EXPECT_EQ(listed().size(), all.size()) << "the refresh leaves the campaigns alone";

    // The refresh has dropped this category, so it is now the unknown one and causes another
    // refresh, the third announcement, with the same result.
    Recruitment().SelectCampaignByCategory(other);
    EXPECT_EQ(raised.size(), 3u);
    EXPECT_EQ(*Recruitment().AvailableCategory(), std::vector{held});

    // Narrows the list to one campaign, so the next selection has to bring the others back for the
    // comparison to hold.
    Recruitment().SetCurrentAllCampaignInCategory(std::vector{all.back()});
    ASSERT_EQ(listed().size(), 1u);
    Recruitment().SelectCampaignByCategory(held);
    EXPECT_EQ(listed(), all) << "the held category lists its campaigns, sorted";
}

// A price whose rate is missing leaves its campaign a bundle while another rate resolves; a campaign left without any
// rate holds back the whole list, which keeps what it showed and tells nobody.
TEST_F(LootBoxTest, ACampaignWithoutAnyRateHoldsBackTheListAndOneRateIsEnough) {
    // The rate-up campaign loses the rate of one of its two prices, while the standard campaign
    // loses the rates of both.
    Server().PublishGameData(R"({"loot_box_price": {"lb-rateup-x10": {"rate": "rate-gone"},
                                                     "lb-standard-x1": {"rate": "rate-gone"},
                                                     "lb-standard-x10": {"rate": "rate-gone"}}})");
    SignIn();
    int updates = 0;
    Recruitment().AvailableCampaignUpdated.Add(Bind(
        &listener, [&](const LootBoxController::CampaignMap*, const LootBoxCampaignAdditionalData&) { ++updates; }));
    const Shared<LootBoxCampaignData> rateUp = Recruitment().TryGetCampaignDataById(RATE_UP);
    ASSERT_TRUE(rateUp);
    // Listing the rate-up campaign alone succeeds and gives the state that the failed update
    // further down must leave in place.
    Recruitment().SetCurrentAllCampaignInCategory(std::vector{rateUp});
    ASSERT_EQ(updates, 1);
    const LootBoxDataByCampaign& bundle = Recruitment().CampaignDataMap().at(RATE_UP);
    // Both prices stay in the bundle. The one whose rate is missing is not dropped, it merely adds
    // nothing to the rates.
    EXPECT_EQ(bundle.PriceDataById.size(), 2u);
    EXPECT_EQ(bundle.RateDataById.Keys(), std::vector<std::string>{"rate-standard"});

    // This list includes the standard campaign, so the whole update fails although the rate-up
    // campaign could still be built.
    Recruitment().SelectAllCampaign();
    ExpectError("LootBox Data invalid : 2, 0, 22");
    ExpectError("[LootBoxController] TryUpdateDataAfterSetCurrentAllCampaignInCategory: don't have available campaign");
    EXPECT_EQ(updates, 1) << "nobody is told of a list that could not be built";
    EXPECT_EQ(Recruitment().CampaignDataMap().Keys(), std::vector<std::string>{RATE_UP});
    // The remaining times must stay with the old list too, or the countdowns would not match the
    // campaigns shown.
    EXPECT_EQ(Recruitment().AdditionalData().RemainingTimeByCampaignId.Keys(), std::vector<std::string>{RATE_UP});
}

// The campaigns are looked at again when the nearest of them ends or starts: with every listed campaign ended the
// category list becomes none, and the campaign that starts later brings it back once it is open.
TEST_F(LootBoxTest, TheCategoriesFollowTheNearestCampaignEndAndTheNextCampaignStart) {
    using namespace std::chrono_literals;
    // Times are offsets from the server's clock at the moment of the call, written in the form the
    // published data uses.
    const auto at = [&](auto offset) { return sandbox::FormatTime(Server().Now() + offset); };
    // The patch is put together as text. Each entry in the loop ends with a comma, so the last
    // campaign has to be added after the loop to keep the JSON valid.
    std::string patch = R"({"loot_box_campaign": {)";
    for (const char* id : {RATE_UP, "lbc-standard-0001", "lbc-beginner-0001", "lbc-reroll-0001"})
        patch += fmt::format(R"("{}": {{"end_date": "{}"}},)", id, at(3s));
    // Doubled braces come out as single ones here, so the end of this entry closes the campaign,
    // the campaign table and the whole document. It starts 3 seconds after the others end, which
    // leaves a gap with nothing open.
    patch += fmt::format(R"("lbc-epicplus-0001": {{"start_date": "{}", "end_date": "{}"}}}}}})", at(6s), at(24h));
    Server().PublishGameData(patch);
    SignIn();
    std::vector<std::vector<std::string>> raised;
    // An announcement without a list is recorded as "(none)", so it can't be mistaken for an empty
    // list.
    Recruitment().AvailableCategoryUpdated.Add(Bind(&listener, [&](const std::vector<LootBoxCategoryEnum>* list) {
        std::vector<std::string> names;
        if (list)
            for (const LootBoxCategoryEnum category : *list)
                names.emplace_back(category.Value());
        raised.push_back(list ? names : std::vector<std::string>{"(none)"});
    }));
    // Selecting the campaigns is what the later announcements build on: nothing below asks the
    // controller to look again, so each change must come from its own timing.
    Recruitment().SelectAllCampaign();
    ASSERT_EQ(Recruitment().CampaignDataMap().Keys().front(), RATE_UP);
    EXPECT_FALSE(Recruitment().CampaignDataMap().contains("lbc-epicplus-0001")) << "it has not started";

    // About 2 seconds in, short of the end at 3.
    Seconds(2);
    EXPECT_TRUE(raised.empty()) << "nothing has ended yet";
    // About 4 seconds in: the four campaigns ended at 3, and the last one starts at 6.
    Seconds(2);
    ExpectError("[LootBoxController] RefreshAvailableCampaign: don't have available campaign");
    ASSERT_EQ(raised, (std::vector<std::vector<std::string>>{{"(none)"}})) << "the end leaves nothing available";
    EXPECT_TRUE(Recruitment().GetAvailableCampaign().empty());

    // About 7 seconds in, past the start at 6, so a single campaign is open.
    Seconds(3);
    ASSERT_EQ(raised.size(), 2u) << "the next start is awaited";
    EXPECT_EQ(raised.back(), std::vector<std::string>{"Character"});
    ASSERT_EQ(Recruitment().GetAvailableCampaign().size(), 1u);
    EXPECT_EQ(Recruitment().GetAvailableCampaign().front()->ID, "lbc-epicplus-0001");
    // The open campaign lasts 24 hours, so a further announcement within these 3 seconds would
    // mean that the controller looks again without need.
    Seconds(3);
    EXPECT_EQ(raised.size(), 2u) << "nothing is near any more";
}

// A campaign is open from the moment it starts until, not including, the moment it ends.
TEST_F(LootBoxTest, ACampaignIsOpenFromItsStartAndClosedAtItsEnd) {
    SignIn();
    // The cases share one reading of the clock, so their starts and ends are exact offsets from
    // the same moment.
    const DateTime now = ServerNow();
    const TimeSpan second = TimeSpan::FromSeconds(1);
    // A start or end without a value stands for a campaign whose data leaves that date out.
    struct Case {
        std::optional<DateTime> start, end;
        bool isAvailable;
    };
    // In order: starting right now is open, ending right now is closed, starting a second from now
    // is closed, and a missing start or a missing end closes the campaign too, rather than leaving
    // that side unlimited.
    for (const Case& each : {Case{now, now + second, true}, Case{now - second, now, false},
                             Case{now + second, now + second + second, false}, Case{std::nullopt, now + second, false},
                             Case{now - second, std::nullopt, false}}) {
        LootBoxCampaignData campaign;
        campaign.StartDate = each.start;
        campaign.EndDate = each.end;
        // On failure the message gives start and end in seconds from now, with -99 for a missing
        // date.
        EXPECT_EQ(LootBoxController::IsCampaignAvailableByTime(campaign), each.isAvailable)
            << (each.start ? (*each.start - now).TotalSeconds() : -99) << " "
            << (each.end ? (*each.end - now).TotalSeconds() : -99);
    }
}

// A draw the player seems unable to pay for is still asked for: the backend decides, and its refusal is announced.
TEST_F(LootBoxTest, ADrawThatSeemsUnaffordableIsStillSentAndItsRefusalAnnounced) {
    SignIn();
    Server().EditPlayer(R"({"Wallet": {"LimitGachaTicket": 0}})");
    // Without the refresh the client would still count its old tickets and might find the draw
    // affordable.
    RefreshPlayer();
    ASSERT_FALSE(Recruitment().CanOpen("lb-rateup-x1"));
    // The requests are compared with this earlier count, so what was sent before the draw does not
    // matter.
    const size_t sent = Server().RequestCount("/api/LootBox/open");
    AllowError("Backend: Open loot box has failed.");
    AllowError("NetworkBackend");
    Recruitment().Open("lb-rateup-x1");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/LootBox/open"), sent + 1);
    EXPECT_EQ(opened, std::vector{false});
    EXPECT_FALSE(Recruitment().TryGetCurrentReward());
}

TEST_F(LootBoxTest, ARequestUnderWayOrWithoutItsCampaignInfoSendsNothingMore) {
    SignIn();
    // The starting balance comes from the published data, so the test remembers it instead of
    // assuming a number.
    const int tickets = Wallet(CurrencyId::LimitGachaTicket);
    Recruitment().Open("lb-rateup-x1");
    // The first request has not been answered yet, so this call is turned down on the client.
    Recruitment().Open("lb-rateup-x1");
    ExpectError("LootBoxController| Open: There is ongoing request, will do nothing.");
    Recruitment().SelectFeatureReward(RATE_UP, "pool-featured-zenith");
    Recruitment().SelectFeatureReward(RATE_UP, "pool-featured-marin");
    ExpectError("LootBoxController| SelectFeatureReward: There is ongoing request, will do nothing.");
    AwaitBackend();
    EXPECT_EQ(opened, std::vector{true}) << "one draw was made";
    // The server's own balance is the stronger proof: a second draw that slipped through would
    // have cost another ticket, even if its answer had gone unnoticed.
    EXPECT_EQ(Server().ReadPlayer("/Wallet/LimitGachaTicket"), std::to_string(tickets - 1));

    // An empty reward id is refused before anything is sent, and the error names both ids.
    Recruitment().SelectFeatureReward(RATE_UP, "");
    ExpectError("LootBoxController| SelectFeatureReward: campaignId[" + std::string(RATE_UP) +
                "] or rewardId[] cannot be null");
    // The player has not drawn from this campaign, so the user data holds no entry for it and
    // there is nothing to claim.
    Recruitment().ClaimPending("lbc-reroll-0001");
    ExpectError(
        "LootBoxController| ClaimPending: Fail to find campaign info with Id <lbc-reroll-0001> from user data.");
    AwaitBackend();
    // A claim refused on the client raises no event at all, not even a failed one. A screen that
    // waits for the event would get no answer here.
    EXPECT_TRUE(claimed.empty());
}

TEST_F(LootBoxTest, ALostOrUnreadableAnswerIsAnnouncedAndChangesNothing) {
    SignIn();
    Server().EditPlayer(R"({"Wallet": {"LimitGachaTicket": 10}})");
    RefreshPlayer();
    // The errors are allowed rather than expected because the three faults need not log the same
    // messages.
    AllowError("NetworkBackend");
    AllowError("LootBoxController");
    for (const sandbox::FaultKind fault :
         {sandbox::FaultKind::Cut, sandbox::FaultKind::Status503, sandbox::FaultKind::Garbage}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // Emptied on each turn, so the check below sees exactly one answer per fault.
        opened.clear();
        // Set anew before each draw, so each kind of fault meets a request of its own.
        Server().InjectFault({.path = "/api/LootBox/open", .kind = fault});
        // An attempt that left the controller thinking a request was still under way would make
        // the next turn fail, since a second draw is then ignored.
        Recruitment().Open(TEN_DRAWS);
        AwaitBackend();
        EXPECT_EQ(opened, std::vector{false}) << "the waiting screen is told";
        EXPECT_EQ(Wallet(CurrencyId::LimitGachaTicket), 10);
        EXPECT_FALSE(Recruitment().TryGetCurrentReward());
    }
    // After three attempts the server has not taken a ticket either, so client and server still
    // agree.
    EXPECT_EQ(Server().ReadPlayer("/Wallet/LimitGachaTicket"), "10");
}

TEST_F(LootBoxTest, APendingRerollIsShownShuffledAndGrantedOnlyWhenClaimed) {
    // Removes the campaign's unlock condition, so a freshly signed-in player can draw from it at
    // once.
    Server().PublishGameData(R"({"loot_box_campaign": {"lbc-reroll-0001": {"unlock_condition": null}}})");
    SignIn();
    Recruitment().Open("lb-reroll-x10");
    AwaitBackend();
    // A second draw is allowed while the first is pending. The rewards compared below are those of
    // this later draw.
    Recruitment().Open("lb-reroll-x10");
    AwaitBackend();
    ASSERT_EQ(opened, (std::vector{true, true}));
    EXPECT_TRUE(last.IsRewardPending);
    // Taken after both draws and before the claim, so any difference at the end is due to the
    // claim alone.
    const std::string owned = Server().ReadPlayer("/Characters");
    std::vector<KeyValue<std::string, int>> shown = last.RewardData;

    Recruitment().ClaimPending("lbc-reroll-0001");
    AwaitBackend();
    ASSERT_EQ(claimed, std::vector{true});
    EXPECT_FALSE(last.IsRewardPending);
    // The pending rewards were shuffled for display, so both lists are sorted by key before they
    // are compared. Their order carries no meaning here.
    auto byKey = [](const auto& a, const auto& b) { return a.Key < b.Key; };
    std::vector<KeyValue<std::string, int>> granted = last.RewardData;
    std::ranges::sort(shown, byKey);
    std::ranges::sort(granted, byKey);
    EXPECT_EQ(shown, granted) << "the claim grants what was shown";
    EXPECT_NE(Server().ReadPlayer("/Characters"), owned);
}

TEST_F(LootBoxTest, AShuffleKeepsEachDrawsExchangesOnItsLaterOccurrences) {
    const auto draw = [](const char* id) { return KeyValue<std::string, int>{id, 1}; };
    const auto shards = MakeShared<ExchangedRewardItemModel>(ExchangedRewardItemModel{"shard_nora"});
    // "nora" is drawn at 0, 2 and 5. The exchanges sit at 2 and 5, the repeats, while the first
    // occurrence has none.
    GachaResultModel pending{.Items = {draw("nora"), draw("a"), draw("nora"), draw("b"), draw("c"), draw("nora"),
                                       draw("d"), draw("e"), draw("f"), draw("g")},
                             .ExchangedRewardItems = {{2, {shards}}, {5, {shards}}},
                             .IsRewardPending = true};
    // Twenty fixed seeds give different orders that can be repeated, and the seed in the failure
    // message tells which one to run again.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random::Seed(seed);
        const RewardAndExchangeContainer shuffled = LootBoxController::ShuffleReward(pending);
        std::vector<int> noras;
        // The walk goes upwards, so the positions are in ascending order and the first entry is
        // the occurrence that must stay without an exchange.
        for (int index = 0; index < Count(shuffled.Reward); ++index) {
            if (shuffled.Reward[index].Key == "nora")
                noras.push_back(index);
        }
        ASSERT_EQ(noras.size(), 3u);
        // The keys are expected with the last occurrence first. If a shuffle puts "nora" at 1, 4
        // and 8, the exchanges must be at 8 and 4, with none at 1.
        EXPECT_EQ(shuffled.Exchange.Keys(), (std::vector{noras[2], noras[1]})) << "seed " << seed;
    }
    const GachaResultModel two{.Items = {draw("x"), draw("y")}, .IsRewardPending = true};
    const RewardAndExchangeContainer kept = LootBoxController::ShuffleReward(two);
    EXPECT_EQ(kept.Reward, two.Items) << "fewer than three keep their order";
}

TEST_F(LootBoxTest, HistoryPagesAreCachedUntilTheNextDrawAndQueriesAreEncoded) {
    SignIn();
    const auto searches = [&] { return Server().RequestCount("/api/LootBox/search"); };
    // Searches are counted from here, so the test does not rely on how many a sign-in makes.
    const std::size_t before = searches();
    Recruitment().SearchLootBoxHistory(1, 8, LootBoxBannerTypeEnum::RateUp);
    Recruitment().SearchLootBoxHistory(1, 8, LootBoxBannerTypeEnum::Standard);
    AwaitBackend();
    EXPECT_EQ(pages.size(), 1u) << "a second search while one runs has no answer of its own";
    // The same page, size and banner type as the first search, so the cache can answer before any
    // waiting is done.
    Recruitment().SearchLootBoxHistory(1, 8, LootBoxBannerTypeEnum::RateUp);
    EXPECT_EQ(pages.size(), 2u) << "a cached page answers at once";
    AwaitBackend();
    // One request for three calls: the search made in the meantime was dropped and the last one
    // came from the cache.
    EXPECT_EQ(searches(), before + 1);

    // Gives exactly the one ticket that the single draw costs.
    Server().EditPlayer(R"({"Wallet": {"LimitGachaTicket": 1}})");
    RefreshPlayer();
    Recruitment().Open("lb-rateup-x1");
    AwaitBackend();
    Recruitment().SearchLootBoxHistory(1, 8, LootBoxBannerTypeEnum::RateUp);
    AwaitBackend();
    EXPECT_EQ(searches(), before + 2) << "a draw empties the cache";
    // The fresh page holds the one draw just made. A stale page from the cache would have lacked
    // it.
    EXPECT_EQ(pages.back(), 1);

    const SearchLootBoxBackendRequest request("p&q=1", 2, 8, "Rate Up", {});
    // The player id contains "&" and "=", which would split the query if sent as they are. They
    // become %26 and %3D, and the space in the banner type becomes %20.
    EXPECT_TRUE(request.Uri().ends_with("?PlayerId=p%26q%3D1&Page=2&HowMany=8&BannerType=Rate%20Up")) << request.Uri();
}

TEST_F(LootBoxTest, OnlyUnseenRateUpBannersAreNew) {
    SignIn();
    RecruitmentSeenCampaignManager& seen = Recruitment().GetRecruitmentSeenCampaignManager();
    EXPECT_EQ(seen.GetNewCampaignIds(), std::vector<std::string>{RATE_UP});
    seen.AddSeenCampaign("lbc-standard-0001");
    // Marking a standard banner as seen changes nothing, since it was not counted as new in the
    // first place.
    EXPECT_EQ(seen.GetNewCampaignIds(), std::vector<std::string>{RATE_UP});
    seen.AddSeenCampaign(RATE_UP);
    EXPECT_TRUE(seen.GetNewCampaignIds().empty());

    Relaunch();
    SignIn();
    // The manager is fetched again after the relaunch instead of using the reference from above,
    // so the answer comes from what was stored.
    EXPECT_TRUE(Recruitment().GetRecruitmentSeenCampaignManager().GetNewCampaignIds().empty())
        << "the list is kept on the device";
}

} // namespace
} // namespace pellinor
