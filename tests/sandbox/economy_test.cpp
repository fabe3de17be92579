/*
 * Checks what a player can spend, raise, draw, buy and claim, through the same HTTP calls and hub
 * pushes that a game client uses. A test sets its scene with Give, EditPlayer or PublishGameData,
 * acts through `me`, and compares the replies or the stored player with worked-out amounts.
 * Refused also checks that a turned-down call left the player untouched, so refusals can stand
 * between other steps without upsetting the sums. Time moves by Advance, which brings on daily
 * resets, expiry and later claim days. Googletest builds a new fixture for each test, so none sees
 * another's purchases.
 */
#include "sandbox/client.h"

namespace sandbox::test {

using namespace std::chrono_literals;

class EconomyTest : public SandboxTest {
protected:
    // The fields of a purchase. The quantity goes out as text like the other form values.
    static FieldList Order(const std::string& campaign, const std::string& product, const std::string& currency,
                           int quantity = 1) {
        return {{"CampaignId", campaign},
                {"ProductId", product},
                {"Currency", currency},
                {"Quantity", std::to_string(quantity)}};
    }

    /// Gives plenty of every material and of the first character's shards.
    void Enrich() {
        // Reads the material names from the published game data instead of listing them here, so a
        // test that publishes its own data should do so before calling this.
        const Json data = ParseJson(Fetch(server.Port(), "GET /documents/gamedata.json").body);
        for (const auto& [name, table] : View(data).Members()) {
            // Tables of another kind give an empty list and are passed over.
            for (const std::string& id :
                 name.ends_with("_materials_data") ? table.Keys() : std::vector<std::string>()) {
                server.Give(id, 9000);
            }
        }
        server.Give("shard_ashford", 900);
        server.Give("SoftCurrency", 100'000'000);
    }

    const std::string buy = "POST /api/Shop/purchase_campaign";
};

TEST_F(EconomyTest, RefillsClimbTheirLadderAndResetDaily) {
    // Exact starting amounts make the sums below hold: two refills cost 80 of the 100 crowns
    // together and bring 60 stamina each, from 0 to 120.
    server.EditPlayer(R"({"Wallet": {"HardCurrency": 100}, "Stamina": {"Current": 0}})");
    // The third rung is too dear, so the first two are not bought either.
    me.Refused("POST /api/stamina/refill", {{"RefillCount", "3"}});
    const View bought = me.Do("POST /api/stamina/refill", {{"RefillCount", "2"}});
    EXPECT_EQ(bought["Wallet"]["HardCurrency"].Int(), 20);
    EXPECT_EQ(bought["Stamina"]["Current"].Int(), 120);
    EXPECT_EQ(bought["Stamina"]["RefillNumber"].Int(), 2);
    // A day later the count of refills starts again from zero.
    server.Advance(24h);
    EXPECT_EQ(me.Do("GET /api/Player/get")["Stamina"]["RefillNumber"].Int(), 0);

    server.Give("HardCurrency", 1000);
    for (const auto& [family, ticket] : {std::pair<std::string, std::string>("DrillsTicket", "GauntletDrillsTicket"),
                                         {"ArenaTicket", "StandardArenaTicket"}}) {
        // The stored tickets and the reply both sit under the family's plural, such as
        // "DrillsTickets". The check is relative, as the player already may hold some.
        const std::int64_t held = me.Stored("/" + family + "s/" + ticket + "/Current").Int();
        const View reply = me.Do("POST /api/" + family + "/refill", {{"TicketId", ticket}, {"RefillCount", "3"}});
        EXPECT_EQ(reply[family + "s"][ticket]["Current"].Int(), held + 3);
        // Three refills went through in one call; one more on the same day is refused.
        me.Refused("POST /api/" + family + "/refill", {{"TicketId", ticket}, {"RefillCount", "1"}});
    }
}

TEST_F(EconomyTest, ItemsAreUsedCraftedAndExpire) {
    server.Give("vial_volatile", 3);
    // Three vials given means three units with ids of their own, since this item expires unit by
    // unit.
    const auto units = me.Stored("/InventoryItemDetails").Keys();
    const std::string drink = "POST /api/stamina/refill_with_expirable_item";
    // Naming one unit twice must not count as two drinks. The repeated field is how the call takes
    // a list.
    me.Refused(drink, {{"RefillItemUniqueIds", units.at(1)}, {"RefillItemUniqueIds", units.at(1)}});
    const View left = me.Do(drink, {{"RefillItemUniqueIds", units.at(1)}, {"RefillItemUniqueIds", units.at(2)}});
    // Units 1 and 2 were drunk, so unit 0 alone is left, which shows that the units named are the
    // ones taken.
    EXPECT_EQ(left["InventoryItemDetails"].Keys(), std::vector{units.at(0)});
    const View drunk =
        me.Do("POST /api/stamina/refill_with_item", {{"RefillItemId", "vial_stable"}, {"UseCount", "2"}});
    // Two stable vials bring 60 each on top of what the expiring ones left.
    EXPECT_EQ(drunk["Stamina"]["Current"].Int(), left["Stamina"]["Current"].Int() + 120);

    const std::int64_t tomes = Items("tome_enforcer_1");
    me.Do("POST /api/crafting/craft", {{"RecipeId", "refine-tome_enforcer_2"}, {"CraftCount", "2"}});
    // Two crafts at three lower tomes each take 6 and yield 2 of the higher.
    EXPECT_EQ(Items("tome_enforcer_1"), tomes - 6);
    EXPECT_EQ(Items("tome_enforcer_2"), 2);
    // Index 99 points past the box's choices, so the call is refused and the box is kept.
    me.Refused("POST /api/ConsumableItem/claim-item",
               {{"ItemId", "box_choice"}, {"RewardIndex", "99"}, {"Amount", "1"}});
    EXPECT_GT(
        me.Do("POST /api/ConsumableItem/claim-item", {{"ItemId", "box_random"}, {"Amount", "2"}})["rewards"].Size(), 0);

    // Eight days outlast the remaining vial. Its entry is expected to be gone from the inventory,
    // not merely to stand at zero.
    server.Advance(8 * 24h);
    EXPECT_FALSE(me.Do("GET /api/Player/get")["InventoryItems"]["vial_volatile"]);
}

// A level-up takes, of the materials offered, those that reach the cap with the least experience, and hands the rest
// back as they came: offered a large card and small ones, it takes the small ones. What the last card taken brings
// past the cap comes back as smaller cards. It handed the whole surplus back as the largest materials that it made up,
// so that fifty small cards fed to a cadet near its cap came back as larger ones.
TEST_F(EconomyTest, ALevelUpPastItsCapHandsBackTheMaterialsItDidNotNeed) {
    // Lowers the first level cap to 3, which puts it at 240 experience, so a few cards are enough
    // to pass it.
    server.PublishGameData(R"({"player_character_limit_break_data": {"0": {"max_level": 3}}})");
    Enrich();
    // Three smallest cards reach the cap, so "ashford" gets the large card back and "max" gets 47
    // of 50. For "anne" one card_cadet_2 is enough: the other two return unused along with the
    // card_cadet_3, and the surplus of the one taken comes back as two card_cadet_1.
    const struct {
        const char* character;
        const char* items;
        Object back;
    } FEEDS[] = {
        {"ashford", R"({"card_cadet_4": 1, "card_cadet_1": 3})", {{"card_cadet_4", 1}}},
        {"max", R"({"card_cadet_1": 50})", {{"card_cadet_1", 47}}},
        {"anne",
         R"({"card_cadet_3": 1, "card_cadet_2": 3})",
         {{"card_cadet_3", 1}, {"card_cadet_2", 2}, {"card_cadet_1", 2}}},
    };
    for (const auto& feed : FEEDS) {
        // The expected cards assume a start from zero experience, so stop here if the sample data
        // says otherwise.
        ASSERT_EQ(me.Stored("/Characters").First("Id", feed.character)["XP"].Int(), 0) << feed.character;
        // Copied before the call, so the amounts below are compared with what was held then.
        const Json before = *me.Stored("/InventoryItems");
        const View raised =
            me.Do("POST /api/characterprogression/update_xp_from_item",
                  {{"CharacterId", feed.character}, {"Data", fmt::format(R"({{"Items": {}}})", feed.items)}});
        EXPECT_EQ(raised["Characters"].First("Id", feed.character)["XP"].Int(), 240) << feed.character;
        EXPECT_EQ(*raised["NewInventoryItems"], Json(feed.back)) << feed.character;
        const Json offered = ParseJson(feed.items);
        const View was(before);
        for (const char* id : {"card_cadet_1", "card_cadet_2", "card_cadet_3", "card_cadet_4"}) {
            const std::int64_t back = feed.back.contains(id) ? feed.back.at(id).as_int64() : 0;
            // Held before, less offered, plus returned. For "max" card_cadet_1 changes by -50 + 47
            // = -3; for "anne" it grows by 2, as none was offered. An id that was not offered
            // counts as 0.
            EXPECT_EQ(Items(id), was[id]["Amount"].Int() - View(offered)[id].Int() + back)
                << feed.character << " " << id;
        }
    }
}

TEST_F(EconomyTest, ACharacterIsRaisedEveryWay) {
    // Adds the character to the fields, so that raise and refuse send the same call and differ in
    // what they expect of it.
    const auto call = [](const std::string& path, FieldList fields = {}) {
        fields.emplace_back("CharacterId", "ashford");
        return std::pair("POST /api/" + path, fields);
    };
    // Gives the character as the reply shows it after the call.
    const auto raise = [&](const std::string& path, FieldList fields = {}) {
        const auto [address, all] = call(path, fields);
        return me.Do(address, all)["Characters"].First("Id", "ashford");
    };
    const auto refuse = [&](const std::string& path, FieldList fields = {}) {
        const auto [address, all] = call(path, fields);
        return me.Refused(address, all);
    };
    Enrich();
    // Both refusals rest on the character's state: the limit break goes through further down, once
    // the experience is there.
    EXPECT_EQ(refuse("characterprogression/limit_break"), "5030008");
    EXPECT_EQ(refuse("character/enhance", {{"PresetIndex", "0"}}), "5030007");
    // A negative count has to sink the whole call, even though the other card's count is positive.
    // Otherwise a player could gain cards by feeding them.
    refuse("characterprogression/update_xp_from_item",
           {{"Data", R"({"Items": {"card_cadet_1": -5, "card_cadet_2": 9}})"}});
    // Gear cards feed equipment, not the character.
    refuse("characterprogression/update_xp_from_item", {{"Data", R"({"Items": {"card_gear_1": 1}})"}});

    const std::int64_t soft = Wallet("SoftCurrency"), large = Items("card_cadet_4");
    // Offers far more than the cap can take, and names a price of 1 that the server must not
    // believe: the check below wants at least one coin spent for each point gained.
    const FieldList feast = {{"Data", R"({"CurrencyUsages": {"SoftCurrency": 1}, "Items": {"card_cadet_4": 5000}})"}};
    const std::int64_t xp = raise("characterprogression/update_xp_from_item", feast)["XP"].Int();
    EXPECT_GE(soft - Wallet("SoftCurrency"), xp);
    // Fewer than the 5000 offered may be gone.
    EXPECT_GT(Items("card_cadet_4"), large - 5000) << "the surplus comes back";
    EXPECT_EQ(me.Do("POST /api/tasksevent/get")["UpdatedPlayerTasks"]["daily-01"]["TasksObjectiveProgressions"]
                                               ["daily-01-05"]["ConditionProgressions"]["gc-daily-01-05"]["Progression"]
                                                   .Int(),
              1)
        << "feeding a cadet is the level-up that the daily counts";
    EXPECT_EQ(raise("characterprogression/limit_break")["LimitBreak"].Int(), 1);
    // Each star costs the shards that the record of the quality before it holds; the highest quality has a record
    // too, and no star above it.
    const View ashford = me.Stored("/Characters").First("Id", "ashford");
    const std::int64_t quality = ashford["Quality"].Int();
    const Json data = ParseJson(Fetch(server.Port(), "GET /documents/gamedata.json").body);
    const View records = View(data)["player_character_quality_upgrade_requirement"][ashford["Rarity"].Text()]
                                   ["upgrade_requirement_by_quality"];
    std::int64_t highest = 0;
    // Compares the keys as numbers, since as text "10" would sort before "9".
    for (const std::string& key : records.Keys())
        highest = std::max<std::int64_t>(highest, std::stoll(key));
    // Makes sure that the loop below climbs at least one star.
    ASSERT_GT(highest, quality);
    // Climbs one star at a time and reads the shards anew before each, so the difference is the
    // price of that step alone. The record at `step` pays for reaching step + 1.
    for (std::int64_t step = quality; step < highest; ++step) {
        const std::int64_t shards = Items("shard_ashford");
        EXPECT_EQ(raise("characterprogression/upgrade_quality")["Quality"].Int(), step + 1);
        EXPECT_EQ(shards - Items("shard_ashford"), records[std::to_string(step)]["character_shards_require"].Int())
            << "to quality " << step + 1;
    }
    // At the highest quality there is nothing left to buy, though shards may remain.
    refuse("characterprogression/upgrade_quality");
    EXPECT_EQ(raise("character/upgrade_skill", {{"SkillId", "flash"}})["Skills"]["flash"]["Level"].Int(), 2);

    // Gear follows the same order as the character: its quality can go up after its experience has
    // been fed.
    refuse("characterequipmentprogression/upgrade_quality", {{"Attribute", "Utility"}});
    raise("characterequipmentprogression/update_xp_from_item",
          {{"Attribute", "Utility"}, {"Data", R"({"Items": {"card_gear_1": 9000}})"}});
    const View gear = raise("characterequipmentprogression/upgrade_quality", {{"Attribute", "Utility"}});
    EXPECT_EQ(gear["characterEquipmentProgression"]["Utility"]["Quality"].Int(), 2);

    const auto slots = [](View character) { return character["EnhancementPresets"]["1"]["Enhancements"]; };
    const View rolled = slots(raise("character/enhance", {{"PresetIndex", "1"}}));
    // Slots 0 and 2 are locked, so slot 2 must come back unchanged while slot 1 is rolled again.
    // The fixed seed in TestOptions keeps that second roll from matching the first by chance in
    // some runs.
    const View again =
        slots(raise("character/enhance", {{"PresetIndex", "1"}, {"LockIndexes", "0"}, {"LockIndexes", "2"}}));
    EXPECT_EQ(*again["2"], *rolled["2"]);
    EXPECT_NE(*again["1"], *rolled["1"]);
    // A chosen stat replaces the roll in slot 1 and comes at the top tier.
    const View chosen = slots(
        raise("character/enhance_selection", {{"PresetIndex", "1"}, {"SlotIndex", "1"}, {"StatType", "attack_p"}}));
    EXPECT_EQ(chosen["1"]["Tier"].Text(), "S");

    const std::int64_t shards = Items("shard_ashford");
    me.Do("POST /api/charactershard/convert", {{"CharacterId", "ashford"}, {"ConvertAmount", "4"}});
    EXPECT_EQ(Items("shard_ashford"), shards - 4);
    // Without enough shards the unlock is refused; after the gift the same call adds the
    // character.
    me.Refused("POST /api/character/unlock_character_by_shard", {{"CharacterId", "nora"}});
    server.Give("shard_nora", 500);
    EXPECT_TRUE(me.Do("POST /api/character/unlock_character_by_shard", {{"CharacterId", "nora"}})["Characters"].First(
        "Id", "nora"));
}

TEST_F(EconomyTest, TheGuaranteeGivesTheChosenLegend) {
    // With the legend rate at zero, a legend can come from the guarantee alone. The count of 15
    // places it in the middle of the second set of ten.
    server.PublishGameData(R"({"loot_box_rate": {"rate-standard": {"legen_rate": 0}},
                               "loot_box_campaign": {"lbc-rateup-0001": {"guarantee_count": 15}}})");
    // 25 tickets pay for two openings of ten but not for a third, which is refused below.
    server.EditPlayer(R"({"Wallet": {"LimitGachaTicket": 25}})");
    me.Do("POST /api/lootbox/update_select_feature_reward",
          {{"CampaignId", "lbc-rateup-0001"}, {"RewardId", "pool-featured-zenith"}});
    const View first = me.Do("POST /api/LootBox/open", {{"Id", "lb-rateup-x10"}});
    EXPECT_EQ(first["lootBoxGuaranteePool"].At(0)["StackByRarity"]["legen_rate"].Int(), 10);
    EXPECT_GT(first["gachaResult"]["ExchangedRewardItems"].Size(), 0);
    const View second = me.Do("POST /api/LootBox/open", {{"Id", "lb-rateup-x10"}});
    // The first opening left the stack at 10, so the 15th draw is the fifth of this one, index 4.
    // The stack starts again there, and the five draws after it bring it to 5.
    EXPECT_EQ(second["gachaResult"]["Items"].At(4)["Key"].Text(), "zenith");
    EXPECT_EQ(second["lootBoxGuaranteePool"].At(0)["StackByRarity"]["legen_rate"].Int(), 5);
    me.Refused("POST /api/LootBox/open", {{"Id", "lb-rateup-x10"}});

    const View page = me.Do("GET /api/LootBox/search?Page=3&HowMany=8&BannerType=RateUp");
    // Four banners on a page that could hold eight make it the last one, so ShowNext is false.
    EXPECT_EQ(page["Data"].Size(), 4);
    EXPECT_FALSE(page["ShowNext"].Flag());
}

TEST_F(EconomyTest, ARerollDeliversOnlyWhatIsClaimed) {
    // Removes the campaign's unlock condition so that a new player can open it.
    server.PublishGameData(R"({"loot_box_campaign": {"lbc-reroll-0001": {"unlock_condition": null}}})");
    const View owned = me.Stored("/Characters");
    me.Do("POST /api/LootBox/open", {{"Id", "lb-reroll-x10"}});
    // The second opening replaces the first one's result. The claim below must deliver these items
    // and not the earlier ones.
    const View kept = me.Do("POST /api/LootBox/open", {{"Id", "lb-reroll-x10"}})["gachaResult"];
    EXPECT_TRUE(kept["IsRewardPending"].Flag());
    // `owned` was parsed before the openings and does not follow the player, so equality shows
    // that a pending result has delivered nothing.
    EXPECT_EQ(*me.Stored("/Characters"), *owned);
    EXPECT_EQ(*me.Do("POST /api/LootBox/claim_pending", {{"CampaignId", "lbc-reroll-0001"}})["gachaResult"]["Items"],
              *kept["Items"]);
    me.Refused("POST /api/LootBox/claim_pending", {{"CampaignId", "lbc-reroll-0001"}});
    // Claiming settles the campaign: neither a second claim nor another opening is accepted.
    me.Refused("POST /api/LootBox/open", {{"Id", "lb-reroll-x10"}});
}

TEST_F(EconomyTest, TheShopSellsOutAndRestocks) {
    const auto cards = [](int quantity) {
        return Order("general-store", "store-card-cadet-1", "SoftCurrency", quantity);
    };
    const std::int64_t soft = Wallet("SoftCurrency");
    // Five cards at 1500 cost 7500 and empty the shelf, so a sixth is refused.
    EXPECT_EQ(me.Do(buy, cards(5))["Wallet"]["SoftCurrency"].Int(), soft - 5 * 1500);
    EXPECT_EQ(me.Refused(buy, cards(1)), "6000002");
    // Naming "None" as the currency must not make a priced product free.
    me.Refused(buy, Order("", "store-card-cadet-2", "None"));
    EXPECT_EQ(me.Do("GET /api/Shop/refresh?CampaignId=general-store")["PlayerWallet"]["SoftCurrency"].Int(),
              soft - 9500);
    me.Do(buy, cards(5));
    server.Advance(24h);
    me.Do(buy, cards(5));

    // Online before the purchase, so that the shop it changes is pushed to this hub.
    const auto hub = GoOnline(me);
    me.Do(buy, Order("counting-house", "crowns-small-first", "HardCurrency"));
    const Json shop = Unpack(hub->Received("GET_SHOP").at(0));
    const View listed = View(shop)["PlayerShopCampaignList"]["Rezozada"].At(0)["ProductIdList"];
    // Once bought, the first-time product gives way to the ordinary one, listed a single time.
    EXPECT_EQ(std::ranges::count(listed.Texts(), "crowns-small"), 1);
    me.Refused(buy, Order("counting-house", "crowns-small-first", "HardCurrency"));

    // The offer can't be bought until it has been sent to the player.
    me.Refused(buy, Order("", "offer-freshman-kit", "HardCurrency"));
    server.SendSpecialOffer("offer-freshman");
    EXPECT_EQ(View(Unpack(hub->Received("SEND_SPECIAL_OFFER").at(0)))["PlayerId"].Text(), me.playerId);
    me.Do(buy, Order("offer-freshman", "offer-freshman-kit", "HardCurrency"));
}

TEST_F(EconomyTest, MembershipsAndPassesPayOnce) {
    const FieldList membership = {{"SubscriptionId", "membership-essential"}};
    EXPECT_EQ(me.Do(buy, Order("memberships", "membership-essential", "HardCurrency"))["ReceiveRewardList"]
                  .First("Action", "3")["ActionParameters"]
                  .Text(),
              "membership-essential");
    me.Do("POST /api/Subscription/claim_by_id", membership);
    // One claim a day: a second on the same day is refused.
    me.Refused("POST /api/Subscription/claim_by_id", membership);
    server.Advance(3 * 24h);
    EXPECT_EQ(
        ToText(*me.Do("POST /api/Subscription/claim_by_id", membership)["Subscriptions"].At(0).At(0)["ClaimedIndexes"]),
        "[0,3]");

    const FieldList level = {{"growthPassId", "pass-story"}, {"tierParentId", "pass-story-1"}};
    // The level is locked until the story act below has been won.
    me.Refused("POST /api/GrowthPassReward/claim_level", level);
    const auto hub = GoOnline(me);
    const View started = me.Do("POST /api/Story/Start", {{"Id", "main-story_01_01"}});
    me.Do("POST /api/Story/End", {{"Data", ToText(Object{{"ActId", "main-story_01_01"},
                                                         {"SessionId", *started["StartSession"]["SessionId"]},
                                                         {"StageResult", 0}})}});
    // Winning one act is expected to push the pass's progress once.
    EXPECT_EQ(hub->Received("UPDATE_GROWTH_PASS_PROGRESSION").size(), 1);
    EXPECT_EQ(me.Do("POST /api/GrowthPassReward/claim_level", level)["Reward"]["rewards"].At(0)["Id"].Text(),
              "rw-pass-story-1-free");
    // The free reward is already claimed and the premium one not yet owned, so claim_all has
    // nothing to give. After the purchase it gives the premium reward.
    me.Refused("POST /api/GrowthPassReward/claim_all", level);
    me.Do(buy, Order("growth-passes", "premium-story", "HardCurrency"));
    EXPECT_EQ(me.Do("POST /api/GrowthPassReward/claim_all", level)["Reward"]["rewards"].At(0)["Id"].Text(),
              "rw-pass-story-1-premium");
}

TEST_F(EconomyTest, MembershipsPayTheirLastDayAfterAnAbsenceThenHandOnToTheNextPeriod) {
    const FieldList membership = {{"SubscriptionId", "membership-essential"}};
    // Claims and gives the memberships by id; under an id, index 0 is the first period and index 1
    // the one stacked behind it.
    const auto claim = [&] { return me.Do("POST /api/Subscription/claim_by_id", membership)["Subscriptions"]; };
    server.Give("HardCurrency", 10'000);
    // Two purchases in a row: the second does not run alongside the first but waits for it to end.
    me.Do(buy, Order("memberships", "membership-essential", "HardCurrency"));
    me.Do(buy, Order("memberships", "membership-essential", "HardCurrency"));
    claim();
    server.Advance(28 * 24h);
    EXPECT_EQ(ToText(*claim()["membership-essential"].At(0)["ClaimedIndexes"]), "[0,28]");

    // Ten days away: the days between are skipped, but the last reward is still there to be claimed.
    server.Advance(10 * 24h);
    const View last = claim()["membership-essential"];
    EXPECT_EQ(ToText(*last.At(0)["ClaimedIndexes"]), "[0,28,29]");
    EXPECT_TRUE(last.At(0)["IsActive"].Flag());
    EXPECT_EQ(ToText(*last.At(1)["ClaimedIndexes"]), "[]");
    // The last reward used up this day's claim, so the stacked period can't pay on the same day.
    me.Refused("POST /api/Subscription/claim_by_id", membership);

    // At the next day's turn the spent period ends and the stacked one pays its first day.
    server.Advance(24h);
    EXPECT_FALSE(me.Do("GET /api/Player/get")["Subscriptions"]["membership-essential"].At(0)["IsActive"].Flag());
    const View next = claim()["membership-essential"];
    EXPECT_EQ(ToText(*next.At(0)["ClaimedIndexes"]), "[0,28,29]");
    EXPECT_EQ(ToText(*next.At(1)["ClaimedIndexes"]), "[0]");
}

TEST_F(EconomyTest, TasksArePushedClaimedAndRenewed) {
    // Adds a daily objective for five archers. A battle reports three, so the first leaves it at 3
    // of 5 and the second brings 6. The nine shamans must not count, or one battle would complete
    // it.
    server.PublishGameData(R"({"tasks_objective": {"hunt": {"id": "hunt", "tasks_group_id": "daily-01", "type": "Daily",
        "reward_id": "rw-exped_01_n_01-first", "progress_conditions": {"archers": {"unlock_condition": "KillSpecificEnemy",
        "unlock_condition_param": ["vesper_archer"], "unlock_condition_progress_amount": 5}}}}})");
    const auto hub = GoOnline(me);
    // Empties the hub, so that the pushes read later stem from the two battles.
    hub->Received("UPDATE_TASKS_PROGRESSION");
    const Object report{{"KilledEnemies", Object{{"vesper_archer", 3}, {"vesper_shaman", 9}}}};
    Play("mission", "exped_01_n_01", report);
    me.Refused("POST /api/tasksreward/claim", {{"TasksId", "hunt"}});
    Play("mission", "exped_01_n_01", report);
    const auto pushes = hub->Received("UPDATE_TASKS_PROGRESSION");
    const Json first = ParseJson(pushes.at(0)), last = ParseJson(pushes.back());
    // Each push needs a later time than the one before, even on a clock that moves in steps, so
    // that the newest can be told apart.
    EXPECT_LT(View(first)["UpdatedAt"].Date(), View(last)["UpdatedAt"].Date());
    EXPECT_TRUE(
        View(last)["UpdatedPlayerTasks"]["daily-01"]["TasksObjectiveProgressions"]["hunt"]["IsCompleted"].Flag());

    const View claimed = me.Do("POST /api/tasksreward/claim_by_type", {{"Type", "Daily"}});
    EXPECT_TRUE(claimed["PlayerTasks"]["daily-01"]["TasksObjectiveProgressions"]["hunt"]["IsClaim"].Flag());
    // The claim by type took this objective along, so claiming it by id is refused.
    me.Refused("POST /api/tasksreward/claim", {{"TasksId", "hunt"}});
    const View meal = me.Do("POST /api/specialevent/claim",
                            {{"SpecialEventId", "canteen_01"}, {"EventId", "meals-01"}, {"Id", "meals-01-01"}});
    // The claim's reply serves as the stamina before the meal.
    EXPECT_GT(meal["PlayerStamina"]["Current"].Int(), claimed["PlayerStamina"]["Current"].Int());
    server.Advance(24h);
    // The daily objective starts afresh the next day, its completion gone.
    EXPECT_FALSE(me.Do("POST /api/tasksevent/get")["UpdatedPlayerTasks"]["daily-01"]["TasksObjectiveProgressions"]
                                                  ["hunt"]["IsCompleted"]
                                                      .Flag());
}

TEST_F(EconomyTest, ALoginCalendarPaysOnceADayFromTheSecond) {
    const FieldList today = {{"Data", R"({"daily_login_01": ["login-daily-01"]})"}};
    // The registration day has nothing to claim by hand; claims open a day later.
    EXPECT_EQ(me.Refused("POST /api/specialevent/claim_by_event", today), "5190003");
    server.Advance(24h);
    const View calendar = me.Do("GET /api/EventLogin/get")["EventLoginCampaign"]["login-daily-01"]["Rewards"];
    const View claimed = me.Do("POST /api/specialevent/claim_by_event", today);
    // Day one's reward is already on the claimed list, so today's is at index 1 and must match the
    // calendar's second entry.
    EXPECT_EQ(claimed["PlayerEventLogin"]["login-daily-01"]["ClaimedRewardIds"].At(1).Text(), calendar.Keys().at(1));
    EXPECT_EQ(*claimed["Reward"]["rewards"].At(0)["ItemId"], *calendar.At(1)["Rewards"].At(0)["ItemId"]);
    // A different address for the same calendar must not pay the day a second time.
    me.Refused("POST /api/EventLogin/claim", {{"EventId", "login-daily-01"}});
    EXPECT_TRUE(me.Do("GET /api/specialevent/get/")["UpdatedSpecialEvent"]["daily_login_01"]);
}

} // namespace sandbox::test
