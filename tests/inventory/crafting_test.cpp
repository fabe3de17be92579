/*
 * Runs the crafting manager against the sandbox backend and compares three views of a craft: the
 * answers its callback gives, the amounts held on the client, and the player stored on the server.
 * The fixture signs in, funds the player and subscribes to the callback, so a test calls Craft,
 * waits with AwaitBackend and reads answers. A craft refused before sending answers at once, while
 * a sent one answers during the wait. Expected log errors are declared before the call that logs
 * them.
 */
#include "game/backend/models/item_models.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/inventory/crafting_manager.h"
#include "game/inventory/inventory_manager.h"
#include "sandbox/sandbox.h"
#include "support/backend_test.h"

#include <limits>

namespace pellinor {
namespace {

constexpr char RECIPE[] = "refine-tome_enforcer_2"; // 3 tome_enforcer_1 and 300 SoftCurrency make one tome_enforcer_2
constexpr char CRAFT_PATH[] = "/api/crafting/craft";

class CraftingTest : public BackendTest {
protected:
    // The wallet and tomes are set on the server, so RefreshPlayer must run before tomes is read.
    // The tests compare with tomes and not with 12, so they don't depend on what the account held
    // before. 700 currency pays for two crafts at 300 and leaves 100.
    CraftingTest() {
        SignIn();
        Server().EditPlayer(R"({"Wallet": {"SoftCurrency": 700}})");
        Server().Give("tome_enforcer_1", 12);
        RefreshPlayer();
        tomes = Held("tome_enforcer_1");
        // Each response adds one flag, so answers records how many came and in which order.
        Crafting().EventCraftingResponsedCallback.Add(
            Bind(&listener, [this](bool isSuccess, Shared<CraftingResponseModel>) { answers.push_back(isSuccess); }));
    }

    CraftingManager& Crafting() { return *Game().GetCraftingManager(); }
    int Held(const std::string& id) { return Game().GetInventoryManager()->GetOwnedAmount(id); }
    std::string Stored(const std::string& pointer) { return Server().ReadPlayer(pointer); }

    std::vector<bool> answers;
    int tomes = 0;
};

TEST_F(CraftingTest, ACraftChargesMaterialsAndCurrencyAndBothSidesAgree) {
    // Four crafts need 4 * 3 = 12 tomes, which are held, and 4 * 300 = 1200 currency, of which 700
    // is held. One shortfall is enough to make IsReachRequirement false.
    const std::optional<CraftingInfo> info = Crafting().TryGetCraftingRequirements(RECIPE, 4);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->CraftingMaterials.at("tome_enforcer_1").RequiredAmount, 12);
    EXPECT_EQ(info->CraftingMaterials.at("tome_enforcer_1").OwnedAmount, tomes);
    EXPECT_TRUE(info->CraftingMaterials.at("tome_enforcer_1").IsAmountEnough());
    EXPECT_EQ(info->RequiredCurrency.RequiredAmount, 1200);
    EXPECT_EQ(info->RequiredCurrency.OwnedAmount, 700);
    EXPECT_EQ(info->ResultMaterials.at("tome_enforcer_2").ResultAmount, 4);
    EXPECT_FALSE(info->IsReachRequirement);

    // Taken before the first Craft, so that sent + 1 at the end proves three calls made one
    // request.
    const std::size_t sent = Server().RequestCount(CRAFT_PATH);
    ExpectError("due to not meeting the requirements");
    ExpectError("SendCraftRequestToBackend: There is ongoing request, do nothing.");
    Crafting().Craft(RECIPE, 4);
    EXPECT_EQ(answers, std::vector{false}) << "refused before sending";

    Crafting().Craft(RECIPE, 2);
    // There must be no wait between these two calls: the refusal depends on the first request
    // still being in flight. It is answered at once, so its false lands before the true of the
    // accepted craft.
    Crafting().Craft(RECIPE, 1);
    EXPECT_EQ(answers, (std::vector{false, false})) << "the second waits for nothing while the first is in flight";
    AwaitBackend();
    EXPECT_EQ(answers, (std::vector{false, false, true}));
    EXPECT_EQ(Server().RequestCount(CRAFT_PATH), sent + 1);
    // Only the craft of two went through: 2 * 3 = 6 tomes and 2 * 300 = 600 currency are gone.
    EXPECT_EQ(Held("tome_enforcer_1"), tomes - 6);
    EXPECT_EQ(Held("tome_enforcer_2"), 2);
    EXPECT_EQ(Game().GetUserDataManager()->UserData().GetPlayerWallet().GetPlayerCurrency(CurrencyId::SoftCurrency),
              100);
    EXPECT_EQ(Stored("/InventoryItems/tome_enforcer_2/Amount"), "2");
    EXPECT_EQ(Stored("/Wallet/SoftCurrency"), "100");
}

TEST_F(CraftingTest, ARefusalOrALostReplyLeavesThePlayerAsTheyWere) {
    struct Case {
        sandbox::FaultKind fault;
        // Compared for Refuse alone; the other faults are checked only for the absence of the
        // refusal's code.
        std::vector<std::string> shown;
    };
    for (const Case& c : {Case{sandbox::FaultKind::Refuse, {"5120001"}}, Case{sandbox::FaultKind::Cut, {}},
                          Case{sandbox::FaultKind::Garbage, {}}}) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        // All rounds share one fixture, so the answers are cleared. The tomes baseline stays valid
        // because no round may spend anything.
        answers.clear();
        AllowError("NetworkBackend");
        AllowError("crafting request has failed due to");
        const std::vector<std::string> shownBefore = ShownErrors();
        Server().InjectFault({.path = CRAFT_PATH, .kind = c.fault});
        Crafting().Craft(RECIPE, 1);
        AwaitBackend();
        EXPECT_EQ(answers, std::vector{false});
        EXPECT_EQ(Held("tome_enforcer_1"), tomes);
        EXPECT_EQ(Stored("/InventoryItems/tome_enforcer_1/Amount"), std::to_string(tomes));
        std::vector<std::string> shown = ShownErrors();
        // ShownErrors still holds the codes of earlier rounds, so the part that was there before
        // this craft is cut off.
        shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(shownBefore.size()));
        if (c.fault == sandbox::FaultKind::Refuse)
            EXPECT_EQ(shown, c.shown);
        else
            EXPECT_TRUE(std::find(shown.begin(), shown.end(), "5120001") == shown.end());
    }
}

// A hoard of materials lets the count reach a cost past the int range: it reads as too dear, and nothing is sent.
TEST_F(CraftingTest, ACostPastTheIntRangeIsNeverAffordable) {
    // 300000000 crafts need 900000000 tomes, which still fits an int and is held, so the currency
    // is what fails.
    Server().Give("tome_enforcer_1", 900000000);
    RefreshPlayer();
    constexpr int crafts = 300000000; // 9e10 currency, far past the int range
    const std::optional<CraftingInfo> info = Crafting().TryGetCraftingRequirements(RECIPE, crafts);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->CraftingMaterials.at("tome_enforcer_1").IsAmountEnough());
    // The total stops at the int maximum. Wrapped to 32 bits, 9e10 would read as -194313216, which
    // a wallet of 700 would seem to cover.
    EXPECT_EQ(info->RequiredCurrency.RequiredAmount, std::numeric_limits<int>::max());
    EXPECT_EQ(info->ResultMaterials.at("tome_enforcer_2").ResultAmount, crafts);
    EXPECT_FALSE(info->IsReachRequirement);
    const std::size_t sent = Server().RequestCount(CRAFT_PATH);
    ExpectError("due to not meeting the requirements");
    Crafting().Craft(RECIPE, crafts);
    AwaitBackend();
    EXPECT_EQ(answers, std::vector{false});
    EXPECT_EQ(Server().RequestCount(CRAFT_PATH), sent);
}

TEST_F(CraftingTest, AMissingRecipeOrMaterialRecordCannotBeCrafted) {
    ExpectError("CraftingManager| TryGetCraftingRequirements:can't get crafting requirement due to missing recipe "
                "model from recipe ID : no-such-recipe");
    ExpectError("CraftingManager| Craft: can't start craft no-such-recipe with craft count equal 1");
    EXPECT_FALSE(Crafting().TryGetCraftingRequirements("no-such-recipe", 1));
    // An unknown recipe still gets an answer of false, so a caller waiting for the callback is not
    // left hanging.
    Crafting().Craft("no-such-recipe", 1);
    EXPECT_EQ(answers, std::vector{false});
    // Needs scale with the count, so zero crafts need 0 tomes and 0 currency. The result holds a
    // value, unlike the empty one for an unknown recipe.
    const std::optional<CraftingInfo> none = Crafting().TryGetCraftingRequirements(RECIPE, 0);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->IsReachRequirement) << "zero crafts need nothing";
}

} // namespace
} // namespace pellinor
