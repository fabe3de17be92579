/*
 * Builds the view models of three shop tabs, the cache pages, the crown packs and the growth pass,
 * and compares their texts and flags with expected values. Products and campaigns come from the
 * shop manager's current catalogue and go through a converter. Where a test needs another player
 * state, it edits the player on the server and then refreshes, because the client works from its
 * own copy. The cache and pass converters answer some questions from models they built earlier, so
 * the order of calls on one instance is part of what is checked.
 */
#include "engine/core/json.h"
#include "game/backend/enums/reward_enums.h"
#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/shop/shop_manager.h"
#include "game/shop/visualizers/shop_devadi_cache_visualizer.h"
#include "game/shop/visualizers/shop_growth_pass_visualizer.h"
#include "game/shop/visualizers/shop_rezozada_visualizer.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

class ShopTabModels : public BackendTest {
protected:
    ShopTabModels() { SignIn(); }

    ShopManager& Shop() { return *Game().GetShopManager(); }
    // Hands out the catalogue's own entry, which later lookups see too. A test that needs a
    // different product therefore changes a copy of it.
    PlayerProductPrice& Product(const std::string& id) { return *Shop().ShopData()->PlayerProductPriceList.at(id); }
    /// The campaigns of one category with their products, as a tab collects them.
    ShopManager::ProductsByCampaign Campaigns(const std::string& category) {
        // Campaigns and their products keep the catalogue's order. The cache test relies on this
        // when it compares product lists in order and when it picks a campaign by index.
        ShopManager::ProductsByCampaign byCampaign;
        for (const Shared<PlayerShopCampaign>& campaign : Shop().ShopData()->PlayerShopCampaignList.at(category)) {
            std::vector<Shared<PlayerProductPrice>> products;
            for (const std::string& id : campaign->ProductIdList)
                products.push_back(Shop().ShopData()->PlayerProductPriceList.at(id));
            byCampaign.push_back({campaign, products});
        }
        return byCampaign;
    }
    // Makes a converter with nothing built yet. It gets a pointer to the player's growth pass
    // data, so one instance can be used across a player refresh.
    ShopGrowthPassUIModelConverter PassConverter() {
        return ShopGrowthPassUIModelConverter(Game().GetGameDataManager().Get(),
                                              &Game().GetUserDataManager()->UserData().GetPlayerGrowthPass());
    }
    /// Marks the story pass's levels done (`1`) or claimed for free (`c`), level by level.
    void SetStoryPass(std::string_view levels) {
        // Writes one JSON entry per level. For "c1", level 1 is completed and has a claim time
        // under "pass-story-free", while level 2 is completed with an empty claim table.
        std::string objectives;
        for (int index = 0; index < int(levels.size()); ++index) {
            const std::string level = "pass-story-" + std::to_string(index + 1);
            // Anything but '0' counts as done, so a claimed level is a completed one as well.
            const bool isDone = levels[index] != '0';
            // The comma goes before each entry except the first, which keeps the list valid JSON.
            // The condition's key and its Id must carry the same name, for level 1
            // "gc-pass-story-1".
            objectives += (index ? "," : "") + std::string("\"") + level + R"(": {"ClaimedAtByTier": {)" +
                          (levels[index] == 'c' ? R"("pass-story-free": "2026-01-01T00:00:00Z")" : "") +
                          R"(}, "ConditionProgressions": {"gc-)" + level + R"(": {"Id": "gc-)" + level +
                          R"(", "IsCompleted": )" + (isDone ? "true" : "false") +
                          R"(, "LastUpdate": null, "Progression": 0}}})";
        }
        Server().EditPlayer(R"({"GrowthPasses": {"pass-story": {"ObjectiveProgressions": {)" + objectives + "}}}}");
        // The edit reaches only the server's player. Without the refresh a converter would still
        // read the old levels.
        RefreshPlayer();
    }
};

TEST_F(ShopTabModels, EachDevadiCachePageShowsOnlyItsPeriodAndCountsWhatCanBeBought) {
    ShopDevadiCacheConverter converter;
    EXPECT_FALSE(converter.HasShopConditionAvailableItem(ShopConditionEnum::RefreshDaily)) << "nothing built yet";
    const ShopManager::ProductsByCampaign campaigns = Campaigns("DevadiCache");
    // Nothing has been bought yet, so both numbers of each limit text are equal.
    const struct {
        ShopConditionEnum condition;
        std::vector<std::string> products;
        std::string firstLimit;
    } PAGES[] = {{ShopConditionEnum::RefreshDaily, {"cache-free", "cache-energy"}, "1/1 Daily"},
                 {ShopConditionEnum::RefreshWeekly, {"cache-study"}, "2/2 Weekly"},
                 {ShopConditionEnum::RefreshMonthly, {"cache-invitations"}, "1/1 Monthly"}};
    // Each page receives the same full list of campaigns, so it is the converter that must pick
    // out the products of the asked period.
    for (const auto& page : PAGES) {
        const UIShopDevadiCachePanelModel model = converter.GetUIShopDevadiCachePanelModel(campaigns, page.condition);
        std::vector<std::string> shown;
        for (const UIShopDevadiCacheProductNodeModel& card : model.ProductNodeModels)
            shown.push_back(card.ProductInfoModel.ProductId);
        EXPECT_EQ(shown, page.products);
        EXPECT_EQ(model.ProductNodeModels.front().ProductStatusModel.ProductLimit, page.firstLimit);
        EXPECT_TRUE(converter.HasShopConditionAvailableItem(page.condition));
    }
    const UIShopDevadiCacheProductNodeModel free =
        converter.GetUIShopDevadiCacheProductNodeModel(Product("cache-free"), ShopConditionEnum::RefreshDaily);
    EXPECT_TRUE(free.ProductStatusModel.HasNotification) << "a free claim waits";
    EXPECT_EQ(free.ProductInfoModel.ProductPrice, "Free");
    EXPECT_EQ(free.ProductImageModel.BgSpriteName, "Cache_BG-Tier_2");

    // A product at its limit is covered and no longer counted; one with no limit at all counts as sold out.
    Server().EditPlayer(R"({"Wallet": {"HardCurrency": 1000}})");
    // Purchase checks the client's wallet before it sends anything, so the new balance has to be
    // there first.
    RefreshPlayer();
    // The weekly limit is two, so buying two at once uses it up.
    ASSERT_TRUE(Shop().Purchase(*campaigns[1].campaign, "cache-study", CurrencyId::HardCurrency, 2));
    AwaitBackend();
    // The weekly page is built again after the purchase, and only then is its availability asked
    // for.
    EXPECT_TRUE(converter.GetUIShopDevadiCachePanelModel(campaigns, ShopConditionEnum::RefreshWeekly)
                    .ProductNodeModels.front()
                    .ProductStatusModel.IsReachLimit);
    EXPECT_FALSE(converter.HasShopConditionAvailableItem(ShopConditionEnum::RefreshWeekly));
    // Of the three pages only the weekly one was rebuilt since the purchase, so this also shows
    // that building one page leaves the result of another alone.
    EXPECT_TRUE(converter.HasShopConditionAvailableItem(ShopConditionEnum::RefreshDaily)) << "each page its own";
    // Works on a copy, because clearing the conditions on the catalogue's entry would change the
    // product for every later lookup.
    PlayerProductPrice unlimited = Product("cache-energy");
    unlimited.ShopConditions.clear();
    unlimited.Tier = "";
    // An empty tier is reported as an error, yet a card still comes out, with the Tier_1
    // background.
    ExpectError("GetProductTierSprite: product[cache-energy] not have tier");
    const UIShopDevadiCacheProductNodeModel bare =
        converter.GetUIShopDevadiCacheProductNodeModel(unlimited, ShopConditionEnum::RefreshDaily);
    // Without conditions both the maximum and the remainder are zero, and a remainder of zero
    // reads as the limit being reached.
    EXPECT_TRUE(bare.ProductStatusModel.IsReachLimit);
    EXPECT_EQ(bare.ProductStatusModel.ProductLimit, "0/0 Daily");
    EXPECT_EQ(bare.ProductImageModel.BgSpriteName, "Cache_BG-Tier_1");
}

TEST_F(ShopTabModels, ARezozadaPackNamesItsOwnLimit) {
    // An empty patch keeps the catalogue's conditions, while "{}" replaces them with none. A patch
    // replaces the whole set: crowns-large goes from "999/999 Daily" to "5/5 Weekly" with no trace
    // of the daily condition.
    const struct {
        std::string product;
        std::string patch;
        bool haveLimit;
        std::string text;
    } CASES[] = {
        {"crowns-small-first", "", true, "1/1 First Purchase"},
        {"crowns-large", "", true, "999/999 Daily"},
        {"crowns-large", R"({"Restriction": "5", "RefreshWeekly": "Monday"})", true, "5/5 Weekly"},
        {"crowns-large", "{}", false, "0/0 Daily"},
    };
    for (const auto& each : CASES) {
        // A fresh copy per case, so that the three crowns-large cases each start from the
        // catalogue's conditions and not from the previous patch.
        PlayerProductPrice product = Product(each.product);
        if (!each.patch.empty())
            product.ShopConditions = FromJson<ShopConditionValues>(each.patch);
        std::string text;
        // The return value tells whether there is a limit. The text is filled in either way, which
        // is why the last case expects "0/0 Daily" along with false.
        EXPECT_EQ(ShopRezozadaConverter::VerifyProductLimit(product, text), each.haveLimit) << each.product;
        EXPECT_EQ(text, each.text) << each.patch;
    }
    const UIShopRezozadaProductInfoModel plain =
        ShopRezozadaConverter().GetUIShopRezozadaProductInfoModel(Product("crowns-large"));
    EXPECT_FALSE(plain.HasBonus) << "no bonus text, so the extra amount stays hidden too";
}

TEST_F(ShopTabModels, TheGrowthPassTrackTargetsTheFirstClaimableLevel) {
    // A claimable level wins, and the earliest one if there are several: "c110" has levels 2 and 3
    // waiting and targets 2. With none waiting, the target is the first level as long as some
    // level is not done, otherwise the last.
    const struct {
        std::string levels;
        std::string target;
    } CASES[] = {
        {"0000", "pass-story-1"}, // nothing done: the first level
        {"c110", "pass-story-2"}, // the first done and unclaimed
        {"cc00", "pass-story-1"}, // the rest not done: the first level again
        {"cccc", "pass-story-4"}, // everything done and claimed: the last
    };
    for (const auto& each : CASES) {
        SetStoryPass(each.levels);
        // A new converter per case keeps anything built for the previous levels out of this one.
        ShopGrowthPassUIModelConverter converter = PassConverter();
        const std::optional<UIGrowthPassRewardPanelModel> model =
            converter.GetUIGrowthPassRewardPanelModel("pass-story", Campaigns("GrowthPass"));
        ASSERT_TRUE(model) << each.levels;
        EXPECT_EQ(model->TargetTierParentId, each.target) << each.levels;
        // One reward group per level, and the story pass has four.
        ASSERT_EQ(model->RewardGroupModels.size(), 4u);
        EXPECT_EQ(model->PremiumPassProductId, "premium-story");
        // The button works only if some level is done and unclaimed. That holds for "c110" alone;
        // in the other three cases no '1' is found and the button must be disabled.
        EXPECT_EQ(model->ClaimAllButtonModel->IsButtonDisabled, each.levels.find('1') == std::string::npos)
            << each.levels;
    }
}

TEST_F(ShopTabModels, AGrowthPassIsOnSaleOnlyOnceShownAndUntilItsPremiumIsHeld) {
    // The same converter serves the whole test, because what it answers depends on which panels it
    // has built so far.
    ShopGrowthPassUIModelConverter converter = PassConverter();
    EXPECT_FALSE(converter.HasAvailableItem(GrowthPassCategoryTypeEnum::StoryClear, "pass-story")) << "never shown";
    const std::optional<UIGrowthPassInfoPanelModel> info = converter.GetUIGrowthPassInfoPanelModel("pass-story");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->LimitTagString, "One-time purchase");
    // Building the info panel is what turns the answer from false to true; nothing about the
    // player changed in between.
    EXPECT_TRUE(converter.HasAvailableItem(GrowthPassCategoryTypeEnum::StoryClear, "pass-story"));
    std::string productId;
    EXPECT_FALSE(converter.TryGetProductIdOfGrowthPass(GrowthPassCategoryTypeEnum::StoryClear, "", productId))
        << "the reward panel was not built yet";
    // The campaigns are handed over here, and with them the converter can name the product that
    // sells the premium tier.
    ASSERT_TRUE(converter.GetUIGrowthPassRewardPanelModel("pass-story", Campaigns("GrowthPass")));
    EXPECT_TRUE(converter.TryGetProductIdOfGrowthPass(GrowthPassCategoryTypeEnum::StoryClear, "", productId));
    EXPECT_EQ(productId, "premium-story");

    Server().EditPlayer(R"({"GrowthPasses": {"pass-story": {"Tiers": {"pass-story-premium": true}}}})");
    RefreshPlayer();
    // The info panel is built again before availability is asked for, the same order as above, so
    // the answer reflects the tier the player now holds.
    EXPECT_EQ(converter.GetUIGrowthPassInfoPanelModel("pass-story")->LimitTagString, "Purchased");
    EXPECT_FALSE(converter.HasAvailableItem(GrowthPassCategoryTypeEnum::StoryClear, "pass-story"));
    // The campaign still lists the premium product; only the button tells that it can't be bought
    // again.
    EXPECT_TRUE(converter.GetUIGrowthPassRewardPanelModel("pass-story", Campaigns("GrowthPass"))
                    ->PremiumPurchaseButtonModel->IsButtonDisabled);
}

} // namespace
} // namespace pellinor
