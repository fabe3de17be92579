/*
 * Checks how the parts of the player's data model take in records and pushes, and what they answer
 * when something is absent, repeated or out of date. Most tests hand UserDataModel, or one of its
 * parts, a small record built in code or parsed from JSON and read the result back through that
 * part's getters. A counter fed by update events shows when listeners are told, and expected error
 * texts are announced before the call that logs them. Mission progress, stage cost and the stored
 * record of seen offers are tested on objects of their own.
 */
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/backend/models/holding_models.h"
#include "game/backend/models/loot_box_models.h"
#include "game/backend/models/player_model.h"
#include "game/backend/models/profile_models.h"
#include "game/backend/models/progression_models.h"
#include "game/backend/models/tasks_models.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/stage_data.h"
#include "game/data/special_offer_seen_data.h"
#include "game/foundation/time/time_manager.h"
#include "game_data_test.h"

namespace pellinor {
namespace {

class PlayerParts : public GameDataTest {
protected:
    // The base constructor has already run Init on the data manager, so a document can be loaded
    // here. A failed ASSERT inside Load is a fatal failure, and GoogleTest does not run the body
    // of a test whose fixture constructor had one.
    PlayerParts() { Load(R"({"game_info": {"max_level": 10}})"); }

    Owned<UserDataModel> model = MakeOwned<UserDataModel>();
    int raised = 0;
};

Shared<InventoryItemDetailModel> Detail(std::string id) {
    auto detail = MakeShared<InventoryItemDetailModel>();
    detail->Id = std::move(id);
    detail->GameDataId = "stamina_potion";
    return detail;
}

TEST_F(PlayerParts, SingleItemDetailsAreAddedAndRemovedOnceEachAndRaiseTheUpdate) {
    PlayerInventory& inventory = model->GetPlayerInventory();
    inventory.EventPlayerInventoryUpdated.Add(&listener, [this] { ++raised; });

    inventory.AddItemDetail("d1", Detail("d1"));
    inventory.AddItemDetail("d2", Detail("d2"));
    EXPECT_EQ(inventory.InventoryItemDetails().Keys(), (std::vector<std::string>{"d1", "d2"}));
    EXPECT_EQ(raised, 2);

    ExpectError("Failed to add item detail.");
    const Shared<InventoryItemDetailModel> first = inventory.InventoryItemDetails().GetOr("d1");
    // The new detail's own Id is "other", which the inventory does not know, so the refusal has to
    // come from the key d1 passed as the first argument.
    inventory.AddItemDetail("d1", Detail("other"));
    EXPECT_EQ(inventory.InventoryItemDetails().GetOr("d1"), first) << "a known id keeps its detail";
    EXPECT_EQ(raised, 2);

    const auto idsOf = [](const std::vector<Shared<InventoryItemDetailModel>>& details) {
        return Select(details, [](const auto& detail) { return detail->Id; });
    };
    EXPECT_EQ(idsOf(inventory.TryGetInventoryItemDetailsByGameDataId("stamina_potion")),
              (std::vector<std::string>{"d1", "d2"}));
    EXPECT_TRUE(inventory.TryGetInventoryItemDetailsByGameDataId("elixir").empty());

    inventory.RemoveItemDetail("d1");
    EXPECT_EQ(inventory.InventoryItemDetails().Keys(), (std::vector<std::string>{"d2"}));
    EXPECT_EQ(raised, 3);
    ExpectError("Failed to remove item detail.");
    inventory.RemoveItemDetail("d1");
    EXPECT_EQ(raised, 3);
}

TEST_F(PlayerParts, ProfileLayoutsAndPlayedCountsAreFoundByKindAndAbsentOnesAreNot) {
    PlayerModel player;
    player.Id = "P1";
    player.Stamina = MakeShared<StaminaModel>();
    ExpectError("PlayerProfileLayouts is missing");
    model->GetPlayerProfile().SetData(player);
    EXPECT_FALSE(model->GetPlayerProfile().TryGetProfileByLayoutType(ProfileLayoutType::Solo));
    EXPECT_FALSE(model->GetPlayerProfile().PlayerTitles());

    player.Profile = MakeShared<ProfileModel>();
    auto duo = MakeShared<PlayerProfileLayoutModel>();
    duo->Layout = ProfileLayoutType::Duo;
    duo->ShowcaseIds = {"ashford", "mira"};
    player.Profile->Layouts[ProfileLayoutType::Duo] = duo;
    auto missions = MakeShared<GameProgressionModel>();
    missions->PlayedCounts["act-1"] = 4;
    player.GameProgressions[GameProgressionEnum::Missions] = missions;
    player.Title = MakeShared<PlayerTitleModel>();
    player.Title->TitleByType[TitleType::Prefix] = "rookie";
    model->SetPlayerData(player);
    EXPECT_EQ(model->GetPlayerProfile().PlayerTitles()->GetOr(TitleType::Prefix), "rookie");

    EXPECT_EQ(model->GetPlayerProfile().TryGetProfileByLayoutType(ProfileLayoutType::Duo), duo);
    EXPECT_FALSE(model->GetPlayerProfile().TryGetProfileByLayoutType(ProfileLayoutType::Memory));

    const PlayerGameProgression& progression = model->GetPlayerGameProgression();
    EXPECT_EQ(progression.GetPlayedCount("act-1", GameProgressionEnum::Missions), 4);
    // Both ways to miss give 0: act-2 is absent from the mission counts, and Story has no
    // progression record at all.
    EXPECT_EQ(progression.GetPlayedCount("act-2", GameProgressionEnum::Missions), 0);
    EXPECT_EQ(progression.GetPlayedCount("act-1", GameProgressionEnum::Story), 0);
}

/// Two mission chapters, each in three difficulties, with few acts.
class MissionProgress : public GameDataTest {
protected:
    // Each group ties one normal, one hard and one nightmare chapter together by id. The act ids
    // read as difficulty, chapter, act: h1b is the second act of hard chapter h1. A single act is
    // enough to clear m1, h2 or m2.
    MissionProgress() {
        Load(R"({"mission_mode_chapter_group": {
            "g1": {"group_id": "g1", "chapter_number": 1, "normal_mode_id": "n1", "hard_mode_id": "h1", "nightmare_mode_id": "m1"},
            "g2": {"group_id": "g2", "chapter_number": 2, "normal_mode_id": "n2", "hard_mode_id": "h2", "nightmare_mode_id": "m2"}},
          "mission_mode_chapter": {
            "n1": {"mission_chapter": "n1", "act_ids": ["n1a", "n1b"]}, "h1": {"mission_chapter": "h1", "act_ids": ["h1a", "h1b"]},
            "m1": {"mission_chapter": "m1", "act_ids": ["m1a"]}, "n2": {"mission_chapter": "n2", "act_ids": ["n2a", "n2b"]},
            "h2": {"mission_chapter": "h2", "act_ids": ["h2a"]}, "m2": {"mission_chapter": "m2", "act_ids": ["m2a"]}}})");
    }
    /// Each difficulty's latest playable act, as "chapter/act", or "-" when none is open.
    std::string Latest(const std::vector<std::string>& played) {
        // An act counts as played once it has an entry here, even one with default contents, so
        // the list of ids is all that a row needs.
        auto missions = MakeShared<GameProgressionModel>();
        for (const std::string& act : played)
            missions->ActProgression[act] = MakeShared<ActProgressionModel>();
        progression.SetData(GameProgressionTable{{GameProgressionEnum::Missions, missions}});
        const auto text = [](const std::optional<PlayerGameProgression::PlayableStage>& stage) {
            return stage ? stage->ChapterId + "/" + stage->ActId : std::string("-");
        };
        return text(progression.TryGetLatestPlayableNormalStage(*data)) + " " +
               text(progression.TryGetLatestPlayableHardStage(*data)) + " " +
               text(progression.TryGetLatestPlayableNightmareStage(*data));
    }

    PlayerGameProgression progression;
};

// A hard chapter opens with its own normal chapter cleared, and a nightmare chapter with the next normal chapter (its
// own, for the last) and its hard chapter cleared; a search that meets a shut chapter reports the last act it passed.
TEST_F(MissionProgress, EachDifficultyOpensBehindTheChaptersBeforeIt) {
    // Row 2 clears n1, which opens n2 at n2a and h1 at h1a, while m1 still waits for n2 and h1. In
    // row 3 h1 is cleared too, but h2 needs n2, so the hard search stays on h1b, the last act it
    // passed. Row 4 clears n2: h2 opens, and so does m1, while the normal search has no chapter
    // left and stays on n2b. In row 5 m2 is still shut behind h2; row 6 plays h2a, the only act of
    // h2, and m2 opens.
    const struct {
        std::vector<std::string> played;
        std::string latest;
    } rows[] = {
        {{}, "n1/n1a - -"},
        {{"n1a", "n1b"}, "n2/n2a h1/h1a -"},
        {{"n1a", "n1b", "h1a", "h1b"}, "n2/n2a h1/h1b -"},
        {{"n1a", "n1b", "h1a", "h1b", "n2a", "n2b"}, "n2/n2b h2/h2a m1/m1a"},
        {{"n1a", "n1b", "h1a", "h1b", "n2a", "n2b", "m1a"}, "n2/n2b h2/h2a m1/m1a"},
        {{"n1a", "n1b", "h1a", "h1b", "n2a", "n2b", "m1a", "h2a"}, "n2/n2b h2/h2a m2/m2a"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Latest(row.played), row.latest) << fmt::format("{}", fmt::join(row.played, ","));
}

TEST_F(PlayerParts, AccountSettersAndAStaminaRecordReachTheirParts) {
    PlayerData& account = model->GetPlayerData();
    account.SetCode("ABCD-1234");
    account.SetMasterLevel(7);
    EXPECT_EQ(account.Code(), "ABCD-1234");
    EXPECT_EQ(account.MasterLevel(), 7);

    auto stamina = MakeShared<StaminaModel>();
    stamina->Current = 33;
    model->UpdateStamina(stamina);
    EXPECT_EQ(model->GetPlayerStamina().GetStaminaModel(), stamina);
    EXPECT_EQ(model->GetPlayerStamina().LastUpdatedStamina(), 33);
}

TEST_F(PlayerParts, AGuaranteeStackIsReplacedAloneOnceThePoolHasArrived) {
    PlayerLootBoxGuarantee& guarantees = model->GetPlayerLootBoxGuarantee();
    guarantees.EventGuaranteePoolUpdated.Add(&listener, [this](const PlayerLootBoxGuarantee::Pool&) { ++raised; });
    const auto stack = [](int legends) {
        auto guarantee = MakeShared<LootBoxGuaranteeModel>();
        guarantee->StackByRarity["legen_rate"] = legends;
        return guarantee;
    };
    // One stack can be replaced only inside a pool that SetData has already delivered; before that
    // the call logs and raises no event.
    ExpectError("SetGuaranteeByStackId: GuaranteePool is null, please SetData before");
    guarantees.SetGuaranteeByStackId("standard", stack(1));
    EXPECT_EQ(raised, 0);

    guarantees.SetData({{"standard", stack(2)}, {"limited", stack(5)}});
    guarantees.SetGuaranteeByStackId("standard", stack(3));
    EXPECT_EQ(raised, 2);
    // Replacing a stack keeps its place in the order of filling: standard stays before limited.
    EXPECT_EQ(guarantees.GuaranteePool().Keys(), (std::vector<std::string>{"standard", "limited"}));
    EXPECT_EQ(guarantees.GuaranteePool().GetOr("standard")->StackByRarity.GetOr("legen_rate"), 3);
    EXPECT_EQ(guarantees.GuaranteePool().GetOr("limited")->StackByRarity.GetOr("legen_rate"), 5);

    const DateTime shown(2031, 7, 9, 6, 0, 0);
    model->GetPlayerSpecialOffer().SetSpecialOfferData({{"pack-a", shown}}, {});
    EXPECT_EQ(model->GetPlayerSpecialOffer().SpecialOfferShown().GetOr("pack-a"), shown);
}

// A push is taken only after the first fill and only when it is newer than the stamp held; the whole record leaves
// the stamp alone.
TEST_F(PlayerParts, TaskAndFriendPushesAreTakenOnlyWhenNewerThanWhatIsHeld) {
    const DateTime noon(2031, 7, 9, 12, 0, 0);
    PlayerTasks& tasks = model->GetPlayerTasks();
    PlayerFriend& friends = model->GetPlayerFriend();
    tasks.EventPlayerTasksUpdated.Add(&listener, [this](const TasksEventTable&) { ++raised; });
    const auto push = [](std::string_view json) { return engine::FromJson<TasksEventTable>(json); };
    // Reads the count of condition c1 of task t1. Without t1 it gives -1, so a lost task can't
    // pass for one with no progress.
    const auto progress = [&] {
        const auto& daily = tasks.Tasks().at("daily")->TasksObjectiveProgressions;
        return daily.contains("t1") ? daily.at("t1")->ConditionProgressions.at("c1")->Progression : -1;
    };

    // The push is dropped and its stamp with it: if noon were held from here on, the push of f3 at
    // noon further down would be refused as not newer.
    model->UpdatePlayerFriends(engine::FromJson<FriendTable>(R"({"f1": {"Code": "f1"}})"), noon);
    EXPECT_TRUE(friends.Friends().empty()) << "a push before the first fill";

    constexpr std::string_view DAILY = R"({"daily": {"Id": "daily", "Type": "Daily", "IsCompleted": true,
      "TasksObjectiveProgressions": {
        "t1": {"Id": "t1", "IsClaim": true, "ConditionProgressions": {"c1": {"Id": "c1", "Progression": 1}}}}}})";
    const std::string record = fmt::format(R"({{"Id": "P1", "Stamina": {{"Current": 40}}, "TasksEvents": {},
      "Friends": {{"f1": {{"Code": "f1"}}, "f2": {{"Code": "f2"}}}}}})",
                                           DAILY);
    model->SetPlayerData(engine::FromJson<PlayerModel>(record));
    model->UpdatePlayerTasks(push(DAILY), noon);
    // The second fill shows that a whole record does not reset the stamp: the noon of the push
    // before it still turns away the stale pushes below.
    model->SetPlayerData(engine::FromJson<PlayerModel>(record));
    raised = 0;

    // The task is filed under "key" but carries the id t1, and the event leaves out IsCompleted.
    // The update must go by the id and keep the flag already held.
    const std::string_view stepToTwo = R"({"daily": {"Id": "daily", "TasksObjectiveProgressions": {
      "key": {"Id": "t1", "ConditionProgressions": {"c1": {"Id": "c1", "Progression": 2}}}}}})";
    // The same time, an earlier one and none at all are refused alike, since noon is held; a push
    // must be strictly newer.
    for (const std::optional<DateTime>& stale :
         {std::optional(noon), std::optional(noon.AddSeconds(-1)), std::optional<DateTime>()}) {
        model->UpdatePlayerTasksProgression(push(stepToTwo), stale);
        EXPECT_EQ(progress(), 1) << (stale ? stale->ToString() : "no stamp");
    }
    EXPECT_EQ(raised, 0);
    model->UpdatePlayerTasksProgression(push(stepToTwo), noon.AddSeconds(1));
    EXPECT_EQ(progress(), 2) << "stored under the record's own id";
    EXPECT_FALSE(tasks.Tasks().at("daily")->TasksObjectiveProgressions.contains("key"));
    EXPECT_TRUE(tasks.Tasks().at("daily")->IsCompleted) << "the event's own flag stays";
    EXPECT_EQ(raised, 1);

    // An unknown event and an unknown task of a known event each log an error, yet each still
    // raises the update, which takes the total from 1 to 3.
    ExpectError("SetAutoCompleteTasks: Task event not found in player datamonthly");
    ExpectError("SetAutoCompleteTasks: Task not found in player datat9");
    model->UpdatePlayerTasksAutoCompleted("monthly", "t1", {{"c1", 9}}, noon);
    model->UpdatePlayerTasksAutoCompleted("daily", "t9", {{"c1", 9}}, noon);
    EXPECT_EQ(raised, 3) << "raised after each, whether or not anything changed";
    // Unlike a progress push, this is applied although its stamp, noon, is older than the 12:00:01
    // already accepted. The known condition c1 goes to 5 and is completed; c7 is not part of the
    // task and is not added.
    model->UpdatePlayerTasksAutoCompleted("daily", "t1", {{"c1", 5}, {"c7", 5}}, noon);
    const auto& task = *tasks.Tasks().at("daily")->TasksObjectiveProgressions.at("t1");
    EXPECT_FALSE(task.IsClaim);
    EXPECT_TRUE(task.ConditionProgressions.at("c1")->IsCompleted);
    EXPECT_EQ(progress(), 5);
    EXPECT_FALSE(task.ConditionProgressions.contains("c7"));
    EXPECT_FALSE(task.IsCompleted) << "only its conditions are completed";

    // True although t1 itself is not marked completed, so the answer does not hang on the task's
    // own IsCompleted flag.
    EXPECT_TRUE(tasks.IsAllDailyTasksCompleted());
    EXPECT_TRUE(tasks.IsAllTasksCompleted(TasksTypeEnum::Weekly)) << "no weekly task at all";
    // An empty table is a different case from a table without that type: with no task at all the
    // answer is false and an error is logged, while the missing weekly type counted as completed.
    model->UpdatePlayerTasks({}, noon);
    ExpectError("IsAllTasksCompleted : Player have no task");
    EXPECT_FALSE(tasks.IsAllDailyTasksCompleted());

    const auto friendPush = [&](std::string_view code, std::optional<DateTime> stamp) {
        model->UpdatePlayerFriends(engine::FromJson<FriendTable>(fmt::format(R"({{"{0}": {{"Code": "{0}"}}}})", code)),
                                   stamp);
        return friends.Friends().Keys();
    };
    // Noon is accepted here although the tasks have already taken a later stamp, so friends and
    // tasks keep separate stamps.
    EXPECT_EQ(friendPush("f3", noon), (std::vector<std::string>{"f3"})) << "the whole list is replaced";
    EXPECT_EQ(friendPush("f4", std::nullopt), (std::vector<std::string>{"f3"})) << "a stamp is held";
    EXPECT_EQ(friendPush("f4", noon), (std::vector<std::string>{"f3"}));
    EXPECT_EQ(friendPush("f4", noon.AddSeconds(1)), (std::vector<std::string>{"f4"}));
}

TEST(StageEntryCost, TheAmountIsGivenForAnyCurrencyAndTheAnswerNamesTheEntryCurrency) {
    StageData stage;
    stage.CurrencyTypeRequire = CurrencyId::StaminaCurrency;
    stage.CurrencyAmountRequire = 6;
    int amount = -1;
    EXPECT_TRUE(stage.TryGetCurrencyAmountRequire(CurrencyId::StaminaCurrency, amount));
    EXPECT_EQ(amount, 6);
    amount = -1;
    // The amount is written even though the answer is false, so a caller has to go by the return
    // value before it charges a currency.
    EXPECT_FALSE(stage.TryGetCurrencyAmountRequire(CurrencyId::SoftCurrency, amount));
    EXPECT_EQ(amount, 6);
}

// A condition's number is the first of its kind that reads as one. A special offer without an end counts as ended,
// one that ends now has ended, and the running ones come soonest-ending first, ties in the order they were shown.
TEST_F(PlayerParts, ShopConditionsGiveTheirFirstNumberAndRunningOffersComeSoonestEndingFirst) {
    PlayerShopConditions& conditions = model->GetPlayerShopConditions();
    // Worked through for pack: condition 6 is another kind, condition 4 with "many" does not read
    // as a number, and condition 4 with "3" gives 3. For daily, the 7 belongs to condition 0 and
    // is ignored, and the refresh count comes from condition 5. A condition without a value, an
    // offer without that kind and an unknown offer all give 0.
    conditions.SetData(engine::FromJson<PlayerShopConditionTable>(R"({
        "pack": [{"Condition": 6, "Value": true}, {"Condition": 4, "Value": "many"}, {"Condition": 4, "Value": "3"}],
        "daily": [{"Condition": 0, "Value": "7"}, {"Condition": 5, "Value": 2}], "plain": [{"Condition": 4}]})"));
    EXPECT_EQ(conditions.GetShopProductRestrictionCount("pack"), 3);
    EXPECT_EQ(conditions.GetShopCampaignRefreshCount("daily"), 2);
    EXPECT_EQ(conditions.GetShopProductRestrictionCount("daily"), 0);
    EXPECT_EQ(conditions.GetShopProductRestrictionCount("plain"), 0);
    EXPECT_EQ(conditions.GetShopProductRestrictionCount("other"), 0);
    EXPECT_TRUE(conditions.HasFirstTimePurchaseProduct("pack"));
    EXPECT_FALSE(conditions.HasFirstTimePurchaseProduct("daily"));

    TimeManager time;
    time.Init();
    const DateTime now(2031, 7, 9, 12, 0, 0);
    time.SetTimestamp(now.Ticks());
    const TimeSpan hour = TimeSpan::FromDays(1.0 / 24);
    PlayerSpecialOffer& offers = model->GetPlayerSpecialOffer();
    offers.SetSpecialOfferData(
        {{"late", now}, {"b", now}, {"endless", now}, {"a", now}, {"ended", now}},
        {{"late", now + TimeSpan::FromDays(5.0 / 24)}, {"b", now + hour}, {"a", now + hour}, {"ended", now}});
    TimeSpan remaining = hour;
    EXPECT_TRUE(offers.IsExpired("endless", time, remaining));
    EXPECT_EQ(remaining, TimeSpan::Zero());
    EXPECT_TRUE(offers.IsExpired("ended", time, remaining));
    EXPECT_FALSE(offers.IsExpired("late", time, remaining));
    EXPECT_EQ(remaining, TimeSpan::FromDays(5.0 / 24));
    // b and a both have one hour left, and the tie is settled by the order shown, not by name;
    // endless and ended are left out.
    const Map<std::string, TimeSpan> running = offers.GetSortedRemainingCampaigns();
    EXPECT_EQ(running.Keys(), (std::vector<std::string>{"b", "a", "late"}));
    // The test has no ASSERT, which would return early, so this call is reached even after a
    // failed check.
    time.Dispose();
}

TEST_F(PlayerParts, SeenSpecialOffersAreKeptPerPlayerAcrossASaveAndLoad) {
    const DateTime morning(2031, 7, 9, 6, 0, 0);
    PlayerPrefsSpecialOfferSeenData seen;
    seen.SetSeenSpecialOfferPopup({"pack-a", "pack-b"});
    seen.SetSeenDailySpecialOfferPopup({"daily-1"}, morning);
    seen.Save("P1");

    PlayerPrefsSpecialOfferSeenData loaded = PlayerPrefsSpecialOfferSeenData::Load("P1");
    EXPECT_EQ(loaded.SeenOffers, (std::vector<std::string>{"pack-a", "pack-b"}));
    EXPECT_EQ(loaded.SeenDailyOffers, (std::vector<std::string>{"daily-1"}));
    EXPECT_EQ(loaded.SeenDailyLastUpdated, morning);
    EXPECT_TRUE(PlayerPrefsSpecialOfferSeenData::Load("P2").SeenOffers.empty());

    // The stored text is the record's JSON, its time in ISO 8601 or null.
    EXPECT_EQ(Service<Preferences>().GetString("SeenOffersData:P1"),
              R"({"SeenOffers":["pack-a","pack-b"],"SeenDailyOffers":["daily-1"],)"
              R"("SeenDailyLastUpdated":"2031-07-09T06:00:00Z"})");
    PlayerPrefsSpecialOfferSeenData().Save("P3");
    EXPECT_EQ(Service<Preferences>().GetString("SeenOffersData:P3"),
              R"({"SeenOffers":[],"SeenDailyOffers":[],"SeenDailyLastUpdated":null})");
    loaded.SetSeenDailyLastUpdated(morning.AddDays(1));
    loaded.Save("P1");
    EXPECT_EQ(PlayerPrefsSpecialOfferSeenData::Load("P1").SeenDailyLastUpdated, morning.AddDays(1));
}

} // namespace
} // namespace pellinor
