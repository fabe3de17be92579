#include "sandbox/api/call.h"
#include "sandbox/rules/progress.h"

#include <algorithm>
#include <array>
#include <set>

namespace sandbox {

namespace {

/// The rarity groups, best first. Their names are also the keys of the rates and of the guarantee counters.
constexpr std::array<std::string_view, 3> GROUPS = {"legen_rate", "epic_rate", "rare_rate"};
constexpr std::size_t LEGEND = 0, EPIC = 1, RARE = 2;
constexpr std::size_t HISTORY_KEPT = 1000;

View CampaignOf(const World& world, View box) {
    return world.Row("loot_box_campaign", box["campaign_id"].Text());
}

Node Standing(const Player& player, const std::string& campaignId) {
    const Node standing = player["LootBoxCampaignInfo"][campaignId];
    if (!standing) {
        standing.Update({{"CampaignId", campaignId},
                         {"OpenAmount", 0},
                         {"SelectedRewardFromPool", ""},
                         {"PendingReward", nullptr}});
    }
    return standing;
}

/// Draws since the last one of each group. Campaigns with one stack id share them.
Node Counters(const Player& player, View campaign) {
    const std::string stackId = campaign["stack_id"].Text(campaign["id"].Text());
    const Node stack = player["LootBoxGuaranteePool"][stackId];
    stack["StackId"].Set(stackId);
    return stack["StackByRarity"];
}

/// A tutorial campaign is a lesson's free draw: it serves the player only while a lesson that draws from it is still
/// ahead. A lesson left between its draw and its checkpoint is played again, and draws again, on the next launch.
bool IsLessonAhead(const Player& player, View campaign) {
    const std::string campaignId = campaign["id"].Text();
    return std::ranges::any_of(player.world.Rule("tutorial_campaigns").Members(), [&](const auto& lesson) {
        return lesson.second.Contains(campaignId) && !player["Tutorials"].Contains(lesson.first);
    });
}

void RequireOpen(const Player& player, View campaign) {
    Require(player.world.IsRunning(campaign), "That campaign is not running.");
    Require(!campaign["is_tutorial"].Flag() || IsLessonAhead(player, campaign),
            "That campaign is the draw of a lesson that the player has done.");
    auto conditionIds = campaign["available_condition"].Texts();
    conditionIds.push_back(campaign["unlock_condition"].Text());
    for (const std::string& id : conditionIds) {
        const View condition = player.world.Table("game_condition")[id];
        const std::int64_t opened = player["LootBoxCampaignInfo"][campaign["id"].Text()]["OpenAmount"].Int();
        Require(condition["unlock_condition"].Text() == "LootBoxRestriction"
                    ? opened < condition["unlock_condition_param"].At(0).Int()
                    : Passes(player, condition),
                "That campaign is closed to the player.");
    }
}

/// One of the campaign's rewards of a group; null when it has none there.
View DrawFromGroup(const Player& player, View campaign, std::string_view group) {
    auto pool = player.world.Table("loot_box_reward").Where("random_group", group);
    std::erase_if(pool, [&](View reward) { return !campaign["rewards"].Contains(reward["reward_group"].Text()); });
    std::vector<double> weights;
    std::ranges::transform(pool, std::back_inserter(weights), [](View reward) { return reward["weight"].Number(); });
    const auto index = player.world.random.Weighted(weights);
    return index ? pool[*index] : View();
}

/// The reward ids of one opening. It changes nothing, so that a result can wait for its claim.
Array Draw(const Player& player, const std::string& boxId) {
    World& world = player.world;
    const View box = world.Row("loot_box", boxId), campaign = CampaignOf(world, box);
    const View rates =
        world.Row("loot_box_rate", world.Table("loot_box_price")[boxId]["rate"].Text(box["rate_id"].Text()));
    const View featured =
        world.Table("loot_box_reward")[Standing(player, campaign["id"].Text())["SelectedRewardFromPool"].Text()];
    const std::int64_t draws = box["amount"].Int(1) + box["extra"].Int(),
                       guaranteeAt = campaign["guarantee_count"].Int();
    std::int64_t sinceLegend = Counters(player, campaign)[GROUPS[LEGEND]].Int();
    std::int64_t epicsOwed = box["guarantee"].Int();

    Array drawn;
    for (std::int64_t left = draws; left > 0; --left) {
        const bool isLegendDue = guaranteeAt > 0 && sinceLegend + 1 >= guaranteeAt;
        std::size_t group =
            world.random
                .Weighted({rates[GROUPS[LEGEND]].Number(), rates[GROUPS[EPIC]].Number(), rates[GROUPS[RARE]].Number()})
                .value_or(RARE);
        group = std::min(group, isLegendDue ? LEGEND : epicsOwed >= left ? EPIC : RARE);
        View reward = DrawFromGroup(player, campaign, GROUPS[group]);
        Require(reward, "The campaign has no reward of that rarity.");
        if (featured["random_group"].Text() == GROUPS[group] &&
            (isLegendDue || world.random.Fraction() < world.Rule("featured_reward_chance").Number())) {
            reward = featured;
        }
        sinceLegend = group == LEGEND ? 0 : sinceLegend + 1;
        epicsOwed -= group <= EPIC;
        drawn.push_back(*reward["id"]);
    }
    return drawn;
}

/// Describes a result as it would turn out for what the player owns now.
Object Describe(const Player& player, View rewardIds, bool isPending) {
    Array items, types;
    Object exchanged;
    std::set<std::string> seen;
    for (const std::string& rewardId : rewardIds.Texts()) {
        const View reward = player.world.Row("loot_box_reward", rewardId);
        const std::string id = reward["item_id"].Text();
        const RewardType type = TypeOf(player.world, id);
        if (type == RewardType::Character && (!seen.insert(id).second || player.Owns(id))) {
            Array into;
            for (const auto& [itemId, amount] : player.DuplicateExchange(id)) {
                into.push_back(
                    Object{{"ItemId", itemId}, {"Type", int(TypeOf(player.world, itemId))}, {"Amount", amount}});
            }
            exchanged[std::to_string(items.size())] = std::move(into);
        }
        items.push_back(Object{{"Key", id}, {"Value", reward["amount"].Int(1)}});
        types.emplace_back(int(type));
    }
    return {{"Items", items},
            {"ExchangedRewardItems", exchanged},
            {"IsRewardPending", isPending},
            {"RewardIds", *rewardIds},
            {"RewardItemTypes", types}};
}

void Deliver(Player& player, const std::string& boxId, View rewardIds) {
    World& world = player.world;
    const View box = world.Row("loot_box", boxId), campaign = CampaignOf(world, box);
    player.Charge(box["currency"].Text(), box["price"].Int());
    const Node counters = Counters(player, campaign), history = world.store.Open("draws", player.Code());
    for (const std::string& rewardId : rewardIds.Texts()) {
        const View reward = world.Row("loot_box_reward", rewardId);
        player.Give(reward["item_id"].Text(), reward["amount"].Int(1), rewardId);
        for (const std::string_view group : {GROUPS[LEGEND], GROUPS[EPIC]}) {
            counters[group].Set(reward["random_group"].Text() == group ? 0 : counters[group].Int() + 1);
        }
        history.Append(Object{{"Id", player.NewId("draw")},
                              {"CreateAt", world.NowText()},
                              {"PlayerId", player.Id()},
                              {"LootBoxId", boxId},
                              {"BannerType", *campaign["banner_type"]},
                              {"ItemId", *reward["item_id"]},
                              {"Amount", reward["amount"].Int(1)}});
    }
    history.KeepLast(HISTORY_KEPT);
    const Node standing = Standing(player, campaign["id"].Text());
    standing["OpenAmount"].Add(1);
    standing["PendingReward"].Set(Json());
    CountDeed(player, "RecruitCharacter", rewardIds.Size(), {campaign["id"].Text(), campaign["banner_type"].Text()});
}

/// The reply to an opening whose result is `described`.
Json Reply(Player& player, const std::string& boxId, View described) {
    const View box = player.world.Row("loot_box", boxId);
    return player.Report({"wallet", "lootBoxGuaranteePool", "LootBoxCampaignInfo", "inventoryItems", "characters"},
                         {{"lootBoxId", boxId},
                          {"campaignId", *box["campaign_id"]},
                          {"openedAmount", described["RewardIds"].Size()},
                          {"gachaResult", *described},
                          {"lootBoxCurrency", *box["currency"]},
                          {"lootBoxPrice", box["price"].Int()},
                          {"openedLootBoxType", *CampaignOf(player.world, box)["type"]}});
}

Json Result(Player& player, const std::string& boxId, const Json& rewardIds, bool isPending) {
    const View box = player.world.Row("loot_box", boxId);
    const Json described = Describe(player, rewardIds, isPending);
    if (isPending) {
        player.RequireAmount(box["currency"].Text(), box["price"].Int());
        Standing(player, box["campaign_id"].Text())["PendingReward"].Set(
            Object{{"LootBoxId", boxId}, {"PendingRewardIds", rewardIds}});
    } else {
        Deliver(player, boxId, rewardIds);
    }
    return Reply(player, boxId, described);
}

/// A lesson's draw is had once. A lesson played again after a quit between its draw and its checkpoint shows that
/// same result again and gives nothing more, so that a client that never records the lesson cannot draw free
/// characters from it without end.
Json LessonDraw(Player& player, const std::string& boxId, View campaign) {
    const Node had = player.Private("LessonDraws")[campaign["id"].Text()];
    if (had) {
        const Json shown = *had;
        return Reply(player, boxId, shown);
    }
    Json reply = Result(player, boxId, Draw(player, boxId), false);
    had.Set(*View(reply)["gachaResult"]);
    return reply;
}

/// A reroll banner draws as often as the player likes, and charges and delivers only the result that is claimed.
Json Open(Call& call) {
    Player& me = call.Me();
    const View campaign = CampaignOf(call.world, call.world.Row("loot_box", call.Text("Id")));
    RequireOpen(me, campaign);
    if (campaign["is_tutorial"].Flag()) {
        return LessonDraw(me, call.Text("Id"), campaign);
    }
    return Result(me, call.Text("Id"), Draw(me, call.Text("Id")), campaign["banner_type"].Text() == "Reroll");
}

Json ClaimPending(Call& call) {
    const Json pending = *call.Me()["LootBoxCampaignInfo"][call.Text("CampaignId")]["PendingReward"];
    Require(!pending.is_null(), "No result is waiting.");
    return Result(call.Me(), View(pending)["LootBoxId"].Text(), *View(pending)["PendingRewardIds"], false);
}

Json SelectFeatured(Call& call) {
    const std::string campaignId = call.Text("CampaignId");
    Require(call.world.Row("loot_box_campaign", campaignId)["feature_rewards"].Contains(call.Text("RewardId")),
            "The campaign does not feature that reward.");
    const Node standing = Standing(call.Me(), campaignId);
    standing["SelectedRewardFromPool"].Set(call.Text("RewardId"));
    return Object{{"LootBoxId", call.world.Table("loot_box").First("campaign_id", campaignId)["id"].Text()},
                  {"CampaignId", campaignId},
                  {"CampaignInfo", *standing}};
}

Json SearchHistory(Call& call) {
    Array lines;
    for (const View& line :
         call.world.store.Open("draws", call.Me().Code()).Where("BannerType", call.Text("BannerType"))) {
        lines.push_back(*line);
    }
    // Pages run from the latest draw back; within a page the draws stand in the order they were made, and the
    // client lists a page from its last record up.
    std::ranges::reverse(lines);
    Object page = call.Page(lines);
    boost::json::array& shown = page["Data"].as_array();
    std::reverse(shown.begin(), shown.end());
    return page;
}

} // namespace

Routes LootBoxRoutes() {
    return {
        {"POST /api/LootBox/open", "7000001", Open},
        {"POST /api/LootBox/claim_pending", "7000001", ClaimPending},
        {"POST /api/lootbox/update_select_feature_reward", "9999999", SelectFeatured},
        {"GET /api/LootBox/search", "5080001", SearchHistory},
    };
}

} // namespace sandbox
