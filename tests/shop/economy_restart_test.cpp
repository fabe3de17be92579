/*
 * Restarts the game while a purchase and a loot box opening are under way, and checks that the old
 * account's seen marks, campaigns, rewards and late answers are gone afterwards. The managers are
 * filled first, so that finding them empty later means something. A second sign-in then compares
 * the history search and the wallet with the server.
 */
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/inventory/inventory_manager.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/shop/shop_manager.h"
#include "sandbox/sandbox.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

using namespace std::chrono_literals;

class EconomyRestartTest : public BackendTest {};

TEST_F(EconomyRestartTest, ARestartWithCallsInFlightLeavesNothingOfTheAccountForTheNext) {
    SignIn();
    Server().EditPlayer(R"({"Wallet": {"SoftCurrency": 9000, "LimitGachaTicket": 1}})");
    Server().Give("tome_enforcer_1", 3);
    RefreshPlayer();
    InventoryManager& inventory = *Game().GetInventoryManager();
    ShopManager& shop = *Game().GetShopManager();
    LootBoxController& recruitment = *Game().GetRecruitmentManager();

    inventory.MarkItemAsSeen(InventoryGroupEnum::TacticalMaterial, "tome_enforcer_1");
    inventory.SaveItemSeenToPlayerPref();
    shop.MarkSeenDevadiDailyPageDateTime();
    recruitment.SelectAllCampaign();
    recruitment.SearchLootBoxHistory(1, 8, LootBoxBannerTypeEnum::RateUp);
    AwaitBackend();
    ASSERT_TRUE(inventory.IsItemSeen("tome_enforcer_1"));
    ASSERT_TRUE(shop.GetSeenDevadiDailyPageDateTime());

    std::vector<std::string> heard;
    shop.EventPurchaseFinished.Add(
        Bind(&listener, [&](bool, PurchaseStatusEnum, Shared<PurchaseSuccessInfo>) { heard.push_back("purchase"); }));
    recruitment.OnOpenLootBoxFinished.Add(
        Bind(&listener, [&](bool, const RewardDataContainer&) { heard.push_back("open"); }));
    // Three states: unset until an update comes, true for a list, false for a null pointer. The
    // check for false below therefore fails on silence as well as on a last update that carried a
    // list.
    std::optional<bool> hasCategories;
    recruitment.AvailableCategoryUpdated.Add(
        Bind(&listener, [&](const std::vector<LootBoxCategoryEnum>* list) { hasCategories = list != nullptr; }));

    // The purchase is held back for 5 seconds, so two frames later, at the restart, its answer is
    // still due.
    Server().InjectFault({.path = "purchase_campaign", .kind = sandbox::FaultKind::Delay, .delay = 5s});
    ASSERT_TRUE(shop.Purchase(*shop.ShopData()->PlayerShopCampaignList.at("SoftCurrency").at(0), "store-card-cadet-1",
                              CurrencyId::SoftCurrency, 1));
    recruitment.Open("lb-rateup-x1");
    Frames(2);
    Game().RestartGame(false, true, false);
    // Six seconds pass the 5 of the delay; checked sooner, an empty list of answers would prove
    // nothing.
    Server().Advance(6s);
    Seconds(6);

    EXPECT_TRUE(heard.empty()) << "no answer of the old account reaches the managers";
    EXPECT_EQ(hasCategories, false);
    EXPECT_TRUE(recruitment.CampaignDataMap().empty());
    EXPECT_FALSE(recruitment.TryGetCurrentReward());
    EXPECT_FALSE(inventory.IsItemSeen("tome_enforcer_1"));
    EXPECT_FALSE(shop.GetSeenDevadiDailyPageDateTime());

    SignIn();
    // The search repeats the page, size and banner used before the restart, so a page kept from
    // then would answer it without raising the count.
    const std::size_t searches = Server().RequestCount("/api/LootBox/search");
    recruitment.SearchLootBoxHistory(1, 8, LootBoxBannerTypeEnum::RateUp);
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/LootBox/search"), searches + 1) << "no page of the old account is served";
    EXPECT_EQ(Game().GetUserDataManager()->UserData().GetPlayerWallet().GetPlayerCurrency(CurrencyId::SoftCurrency),
              std::stoi(Server().ReadPlayer("/Wallet/SoftCurrency")))
        << "the next account reads the server's own figures";
}

} // namespace
} // namespace pellinor
