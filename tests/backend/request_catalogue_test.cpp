/*
 * Pins the wire form of the backend requests, one test for each area of the game, and checks that
 * the sandbox accepts them. Row awaits a request while a hook spells the outgoing HTTP request
 * into sent, then compares the two texts and hands back the payload. Values that differ from run
 * to run are registered through Name and appear in angle brackets. The rows of a test depend on
 * their order, since the sandbox remembers what earlier rows started, bought or claimed. Steps
 * that must happen but are not pinned at that place go through Await. The last test checks replies
 * that carry no payload.
 */
#include "backend/queue_test.h"
#include "engine/core/encoding.h"
#include "engine/core/text.h"
#include "game/backend/requests/account_requests.h"
#include "game/backend/requests/arena_requests.h"
#include "game/backend/requests/blitz_requests.h"
#include "game/backend/requests/character_requests.h"
#include "game/backend/requests/friend_requests.h"
#include "game/backend/requests/gameplay_requests.h"
#include "game/backend/requests/hangout_requests.h"
#include "game/backend/requests/inbox_requests.h"
#include "game/backend/requests/item_requests.h"
#include "game/backend/requests/leaderboard_requests.h"
#include "game/backend/requests/loot_box_requests.h"
#include "game/backend/requests/profile_requests.h"
#include "game/backend/requests/shop_requests.h"
#include "game/backend/requests/special_event_requests.h"
#include "game/backend/requests/squad_requests.h"
#include "game/backend/requests/tasks_requests.h"
#include "game/backend/requests/tower_requests.h"
#include "game/backend/requests/tutorial_requests.h"

namespace pellinor {
namespace {

using namespace std::chrono_literals;
constexpr auto WIN = StageResultEnum::WIN;

/// Each row pins what one request puts on the wire, and needs the sandbox to accept it and answer readably.
/// A row spells values that vary as <name>, and a JSON object as the list of its keys.
class RequestCatalogue : public QueueTest {
public:
    // The base comes first, since it makes the queue, the token and the hub connection used here.
    // The rest registers a fresh player "p1" on local_1 and gives it currency to spend.
    void SetUp() override {
        QueueTest::SetUp();
        // Keeps just the latest request, so a comparison has to come before the next one is sent.
        queue->OnHTTPRequestCreatedBeforeSending.Add(
            &listener, [this](NetworkBackendRequestBase&, HttpRequest& http) { sent = Spell(http); });
        // Named before any row runs, because many requests add the connection id by themselves.
        Name("hub", queue->SignalRController()->TryGetConnectionId().value());
        user = Name("user", Await<RegisterOrGetGameUserBackendRequest>("", "", "").Data->GameUser->Id);
        player = Await<RegisterByGameUserIdBackendRequest>(user, "local_1", "p1").Data->Player;
        code = Name("code", player->Code);
        // The first of the player's main squads, which the stages, the tower and the arena reuse.
        squad = player->Squads.at(SquadTypeEnum::Main)->Squads.at(0);
        Server().Give("HardCurrency", 100'000);
    }

    // Sends one request, compares its spelling and returns the payload, so that a test can check
    // the answer in the same line or carry a session id on to the next row.
    template <class Request, class... Args>
    auto Row(std::string_view expected, Args... args) {
        const auto response = Await<Request>(args...);
        // Await has run this request to its end and started no other, so sent belongs to it.
        EXPECT_EQ(sent, expected);
        // Prints the expected text, which tells the rows apart when one is refused.
        EXPECT_TRUE(response.IsSuccess) << expected << ": " << response.Error;
        return response.Data;
    }
    // Makes later spellings show the value as <name> and returns the value, so it can be used
    // inside a row's arguments, which are evaluated before Row sends anything. Naming the same
    // value again replaces its name.
    std::string Name(const std::string& name, const std::string& value) {
        names[value] = "<" + name + ">";
        return value;
    }
    /// Goes on as a second player, "p2".
    Shared<PlayerModel> RegisterAnother() {
        // The new token must be in place before the account is requested, or that request would go
        // out as the first player. It stays in place afterwards, so a test that wants the first
        // player back has to keep the old token.
        token = Await<CreateTokenBackendRequest>(Credentials()).Data->Token;
        const std::string account = Await<RegisterOrGetGameUserBackendRequest>("", "", "").Data->GameUser->Id;
        return Await<RegisterByGameUserIdBackendRequest>(account, "local_1", "p2").Data->Player;
    }

    std::string user, code;
    Shared<PlayerModel> player;
    Shared<SquadInfo> squad;
    const Shared<GameplayReportModel> report = MakeShared<GameplayReportModel>(20.f);

private:
    // Turns a request into one line of text: the method, the address with its query, then each
    // form field as key=value after a space. A query for p1 with the hub's id becomes "GET
    // main/api/Player/get?PlayerId=p1&ConnectionId=<hub>".
    std::string Spell(const HttpRequest& http) {
        // Both APIs run on one port, and the two spellings of the host become "main" and "play",
        // so a row also pins which API its request goes to.
        std::string uri = Replace(Replace(http.Uri(), Server().BaseUrl(), "main"), GameplayUrl(), "play");
        uri += '&'; // so that only whole values match
        // Query values are percent-encoded in the address, so the names are looked up in that
        // form. The form fields below hold raw values and are looked up as they are.
        for (const auto& [value, name] : names)
            uri = Replace(uri, "=" + PercentEncode(value) + "&", "=" + name + "&");
        // Takes off the ampersand added above, which is still the last character because the
        // replacements keep it.
        uri.pop_back();
        std::string text = (http.Method() == HttpMethod::Get ? "GET " : "POST ") + uri;
        // Done for GET as well, since some GET requests carry form fields. Their rows show a space
        // before the field instead of a question mark.
        for (const auto& [key, value] : http.FormFields()) {
            // An object is cut down to its keys in their order, so a row pins the shape of the
            // data and not its content. Other values are shown whole unless they have a name.
            const bool isRecord = value.starts_with('{');
            text += " " + key + "=" +
                    (isRecord ? "{" + Join(JsonValue::Parse(value).Members().Keys(), ",") + "}"
                              : names.GetOr(value, value));
        }
        // Matches just these eight keys in this order, so a field added to the squad or moved
        // within it shows up in each row that expects <squad>.
        return Replace(
            text, "{SquadIndex,SquadName,Formation,RentedCharacter,IsActive,Characters,AutoMachinaSettings,IsDirty}",
            "<squad>");
    }

    // Maps a value to its name in brackets, so one value has one name at a time.
    Map<std::string, std::string> names;
    // The spelling of the latest request that the queue was about to send.
    std::string sent;
};

// clang-format off
TEST_F(RequestCatalogue, Accounts) {
    EXPECT_EQ(Row<VerifyTokenBackendRequest>("GET main/api/auth/verify-token-player", Server().BaseUrl())->Token, token);
    EXPECT_TRUE(*Row<CheckExistGameUserBackendRequest>("GET main/api/GameUser/exist?UserId=<user>", user));
    EXPECT_EQ(Row<GetGameUserBackendRequest>("GET main/api/GameUser/get?UserId=<user>", user)->PlayerRegionModels.at(0)->PlayerId, "p1");
    // The ampersand in the id is sent raw in a form field and must become %26 in the query of the
    // next row, where it would otherwise end the value.
    Row<BindSocialGameUserBackendRequest>("POST main/api/GameUser/bind_social UserId=<user> SocialId=a&b SocialName=one", user, "a&b", "one");
    EXPECT_EQ(Row<GetGameUserBySocialBackendRequest>("GET main/api/GameUser/get_by_social?SocialId=a%26b&SocialName=one", "a&b", "one")->SocialLogins.at(0)->Id, "a&b");
    EXPECT_EQ(Row<GetPlayerByIdBackendRequest>("GET main/api/Player/get?PlayerId=p1&ConnectionId=<hub>", "p1")->Wallets.at(CurrencyId::PityCurrency), 40);
    // Goes to the same address as the row above but calls the player's key Id instead of PlayerId.
    Row<GetPlayerByIdBackendRequestDebug>("GET main/api/Player/get?Id=p1&ConnectionId=<hub>", "p1");
    // The two lookups below find the player by this binding.
    Row<BindSocialWithBackendRequest>("POST main/api/Player/bind_social Id=p1 SocialId=s Social=two", "p1", "s", "two");
    Row<GetPlayerBySocialBackendRequest>("GET main/api/Player/get_by_social?SocialId=s&Social=two&ConnectionId=<hub>", "s", "two");
    Row<CheckExistPlayerBackendRequest>("GET main/api/Player/exist_with_social?SocialId=s&Social=two&ConnectionId=<hub>", "s", "two");
    // The deletions come after the rows that need p1. The user itself survives this one and can
    // register p2 in the next row.
    Row<DeleteUserBackendRequest>("POST main/api/Player/delete Id=p1", "p1");
    Row<RegisterByGameUserIdBackendRequest>("POST main/api/Player/register_by_user UserId=<user> ServerId=local_1 PlayerId=p2 ConnectionId=<hub>", user, "local_1", "p2");
    // A POST whose user id travels in the query and not as a form field.
    Row<DeleteCascadeGameUserBackendRequest>("POST main/api/GameUser/delete_cascade?UserId=<user>", user);
    Row<CreateTokenBackendRequest>("POST main/api/auth/create-token Credential=sandbox-credential Username=sandbox Password=sandbox-password", Credentials());
    // The user made in SetUp was deleted two rows above, so the same token now gets a new one.
    EXPECT_TRUE(Row<RegisterOrGetGameUserBackendRequest>("GET main/api/GameUser/register_or_get?UserId=&SocialId=&SocialName=", "", "", "")->IsNewUser);
    Row<RegisterBackendRequest>("POST main/api/Player/register Id=p3 ConnectionId=<hub>", "p3");
    Row<RegisterWithSocialBackendRequest>("POST main/api/Player/register_with_social Id=p4 SocialId=t Social=two ConnectionId=<hub>", "p4", "t", "two");
}

TEST_F(RequestCatalogue, ProfileSquadTutorialAndHangout) {
    Row<UpdatePlayerNameBackendRequest>("POST main/api/Player/update_name Id=p1 Name=Robin", "p1", "Robin");
    Row<UpdatePlayerAvatarBackendRequest>("POST main/api/Player/update_avatar Id=p1 Avatar=<avatar>", "p1", Name("avatar", player->Avatar->Id));
    // The title is an object, so its single key is what the row shows.
    Row<UpdatePlayerTitleBackendRequest>("POST main/api/Player/update_title Id=p1 Title={TitleByType}", "p1", player->Title);
    Row<UpdatePlayerSignatureBackendRequest>("POST main/api/Player/update_signature Id=p1 Signature=Hello", "p1", "Hello");
    // Sends the Duo layout, and the next row reads it back as the current one, by the player's
    // code instead of the id.
    Row<UpdatePlayerProfileLayoutBackendRequest>("POST main/api/Player/update_profile Id=p1 Profile={Layout,ShowcaseIds,BackgroundId,MemoryId,IsShowData}", "p1", player->Profile->Layouts.at(ProfileLayoutType::Duo));
    EXPECT_EQ(Row<GetPlayerProfilesBackendRequest>("GET main/api/PlayerProfiles/get_player_profiles?Code=<code>", code)->Profile->CurrentLayout, ProfileLayoutType::Duo);
    // A boolean goes out as True or False with a capital letter.
    EXPECT_EQ(Row<UpdateNotificationDeviceBackendRequest>("POST main/api/Player/update_notification_device IsAdd=True PlayerId=p1 DeviceId=d", true, "p1", "d")->NotificationDevices.at(0), "d");
    Row<UpdateSquadPresetBackendRequest>("POST main/api/squadpreset/update PlayerId=p1 SquadType=Main Data={Type,Squads}", "p1", SquadTypeEnum::Main, player->Squads.at(SquadTypeEnum::Main));
    EXPECT_FALSE(Row<UpdateTutorialBackendRequest>("POST main/api/Tutorial/Update PlayerId=p1 TutorialId=tut-umbra-01 IsClaimReward=False ClaimRewardIndex=0", "p1", "tut-umbra-01", false, 0)->CompletedTutorials.empty());
    Row<SkipTutorialBackendRequest>("POST main/api/tutorial/skip PlayerId=p1 TutorialSkipId=tut-skip-gameplay-0001", "p1", "tut-skip-gameplay-0001");
    EXPECT_TRUE(Row<GetHangoutCharacterBackendRequest>("GET main/api/hangout/get_characters PlayerId=p1", "p1")->CharacterBondSpawnZone.contains("lily"));
    // The characters travel as one field joined by commas, not as a repeated field.
    EXPECT_TRUE(Row<CharacterHangoutBackendRequest>("POST main/api/hangout/hangout PlayerId=p1 CharacterIds=ashford,lily ConnectionId=<hub>", "p1", "ashford,lily")->BondProgressions);
    Row<ResetHangoutCharacterBackendRequest>("POST main/api/hangout/reset_characters PlayerId=p1", "p1");
    EXPECT_EQ(Row<UpdateExplorationCharacterIdBackendRequest>("POST main/api/Player/update_exploration_character Id=p1 CharacterId=max", "p1", "max")->CharacterId, "max");
}

TEST_F(RequestCatalogue, Friends) {
    // RegisterAnother replaces the token, so the first player's is kept for switching back.
    const std::string firstToken = token;
    // Offers jeff for rent, so that the second player can borrow him further down.
    Row<UpdatePactMemberCharacterBackendRequest>("POST main/api/PlayerRentalCharacter/set PlayerId=p1 CharacterId=jeff", "p1", "jeff");
    const auto second = RegisterAnother();
    const std::string secondToken = token, other = Name("other", second->Code);
    // Sends a friend request from p2 to p1 and switches back, so the row after each call speaks
    // for p1 again.
    const auto askFirstPlayer = [&] {
        token = secondToken;
        Row<AddFriendBackendRequest>("POST main/api/PlayerFriend/add PlayerId=p2 Code=<code> ServerId=local_1 ConnectionId=<hub>", "p2", code, "local_1");
        token = firstToken;
    };
    askFirstPlayer();
    Row<DenyFriendBackendRequest>("POST main/api/PlayerFriend/deny PlayerId=p1 Code=<other> ConnectionId=<hub>", "p1", other);
    // This time p1 asks, as only the sender can have a request to cancel. The request's form is
    // pinned in the lambda above, so Await is enough.
    Await<AddFriendBackendRequest>("p1", other, "local_1");
    Row<CancelFriendBackendRequest>("POST main/api/PlayerFriend/cancel PlayerId=p1 Code=<other> ConnectionId=<hub>", "p1", other);
    // Denying used up the first request from p2, so a new one is needed before p1 can accept.
    askFirstPlayer();
    Row<AcceptFriendBackendRequest>("POST main/api/PlayerFriend/accept PlayerId=p1 Code=<other> ConnectionId=<hub>", "p1", other);
    EXPECT_EQ(Row<ListFriendsBackendRequest>("GET main/api/PlayerFriend/list/?PlayerId=p1", "p1")->UpdatedFriends.at(other)->Status, FriendStatusEnum::Accepted);
    EXPECT_EQ(Row<SearchPlayerByKeyBackendRequest>("GET main/api/PlayerFriend/search_by_key/?keyword=<other>&howMany=20&page=1", other, 20, 1)->Data.at(0)->Code, other);
    Row<GetFriendSuggestionBackendRequest>("GET main/api/FriendSuggestion/get/?PlayerId=p1", "p1");
    EXPECT_TRUE(Row<GetPactMemberSuggestionBackendRequest>("GET main/api/FriendSuggestion/get_rental_suggestion/?PlayerId=p1", "p1")->at(0)->RentalCharacter);

    // The second player now borrows jeff in a fight, which gives p1 a rental record to read and a
    // reward to claim.
    token = secondToken;
    // Blitz alone borrows a pact member.
    const Shared<SquadInfo> raid = second->Squads.at(SquadTypeEnum::Blitz)->Squads.at(0);
    // The borrowed character takes the fourth place, and RentedCharacter names the lender by
    // player code.
    raid->Characters.at(3) = "jeff";
    raid->RentedCharacter = MakeShared<SquadRentedCharacterInfo>(code, RentalCharacterModel{{.Id = "jeff"}});
    // The start returns the session id that the update has to repeat, with the same room and the
    // same squad.
    const std::string session = Await<BlitzStartBackendRequest>("p2", BlitzStartModel{"easy", {}, raid, "blitz_02_easy_1"}).Data->StartSession->SessionId;
    Await<BlitzUpdateBackendRequest>("p2", BlitzUpdateModel{"blitz_02_easy_1", session, raid, {}, 100, 0, 0, report});
    // Back to the lender, whose record lists the rental under the borrower's code.
    token = firstToken;
    EXPECT_TRUE(Row<GetPactMemberRecordBackendRequest>("GET main/api/PlayerRentalCharacterRecord/get/?PlayerCode=<code>", code)->RenterRecords.at(other)->RentRecords.at(0)->Claimable);
    EXPECT_FALSE(Row<ClaimPactMemberRewardBackendRequest>("POST main/api/PlayerRentalCharacterReward/claim PlayerId=p1", "p1")->Rewards.empty());
    Row<RemoveFriendBackendRequest>("POST main/api/PlayerFriend/remove PlayerId=p1 Code=<other> ConnectionId=<hub>", "p1", other);
}

TEST_F(RequestCatalogue, Inbox) {
    // Sent before the list is read, as the rows below need two mails at least.
    Server().SendMail("gift", "rw-exped_01_n_01-first");
    const InboxList inbox = Row<ListInboxBackendRequest>("GET main/api/Inbox/list?PlayerId=p1", "p1")->Inbox;
    // The joined ids have a name of their own. Form fields are looked up as whole values, so the
    // pair is shown as <both> and not as two names.
    const std::string first = Name("first", inbox.at(0)->Id), both = Name("both", first + "," + inbox.at(1)->Id);
    EXPECT_TRUE(Row<ReadManyInboxBackendRequest>("POST main/api/Inbox/read-many PlayerId=p1 InboxIds=<both>", "p1", both)->Inbox.at(1)->ReadAt);
    EXPECT_FALSE(Row<ClaimOneInboxBackendRequest>("POST main/api/Inbox/claim-one PlayerId=p1 InboxId=<first>", "p1", first)->ClaimRewardResult->Rewards.empty());
    // The first mail was claimed in the row above, so just the second is left to claim.
    Row<ClaimManyInboxBackendRequest>("POST main/api/Inbox/claim-many PlayerId=p1 InboxIds=<second>", "p1", Name("second", inbox[1]->Id));
    Row<DeleteManyInboxBackendRequest>("POST main/api/Inbox/delete-many PlayerId=p1 InboxIds=<both> IsForce=True", "p1", both, true);
}

TEST_F(RequestCatalogue, ActsTasksAndPasses) {
    // The start's answer holds the session id that the matching end must carry. The missions, the
    // harvest and the training below follow the same pattern.
    std::string session = Row<StoryStageStartBackendRequest>("POST play/api/Story/Start PlayerId=p1 Id=main-story_01_01 ConnectionId=<hub>", "p1", "main-story_01_01")->StartSession->SessionId;
    EXPECT_TRUE(Row<StoryStageEndBackendRequest>("POST play/api/Story/End PlayerId=p1 Data={ActId,SessionId,StoryReport,StageResult} ConnectionId=<hub>", "p1", StoryResultModel{"main-story_01_01", session})->GameProgression.contains(GameProgressionEnum::Story));
    // Naming the act anew in each round lets one expected text serve both missions.
    for (const std::string act : {"exped_01_n_01", "exped_01_n_02"}) {
        session = Row<MissionStageStartBackendRequest>("POST play/api/mission/start PlayerId=p1 MissionId=<act> Data=<squad>", "p1", Name("act", act), squad)->StartSession->SessionId;
        EXPECT_GT(Row<MissionStageEndBackendRequest>("POST play/api/mission/end PlayerId=p1 Data={ActID,SessionId,Squad,Result,BattleReport,Stamina,MissionReport} ConnectionId=<hub>", "p1", MissionResultModel(act, session, WIN, player->Stamina, squad, report, {}))->XP, 0);
    }
    // Sweeps the first mission, which was won above, three times over.
    Row<SweepBackendRequest>("POST main/api/gameplaysweep/sweep PlayerId=p1 Data={ActId,GameProgression,Squad,SweepCount} ConnectionId=<hub>", "p1", SweepModel{"exped_01_n_01", GameProgressionEnum::Missions, squad, 3});
    // The progression goes out as the number 0, while the task type further down goes out by its
    // name.
    Row<ClaimProgressionRewardBackendRequest>("POST main/api/GameplayProgression/claim_all_progression_rewards PlayerId=p1 GameProgression=0 ChapterId=exped_01_n", "p1", GameProgressionEnum::Missions, "exped_01_n");
    session = Row<AnimaHarvestStartBackendRequest>("POST play/api/harvest/start PlayerId=p1 ActId=vesper-hunt_01 Data=<squad> ConnectionId=<hub>", "p1", "vesper-hunt_01", squad)->StartSession->SessionId;
    Row<AnimaHarvestEndBackendRequest>("POST play/api/harvest/end PlayerId=p1 Data={ActID,SessionId,Squad,Result,BattleReport,Stamina,HarvestReport} ConnectionId=<hub>", "p1", AnimaHarvestResultModel("vesper-hunt_01", session, WIN, player->Stamina, squad, report, {}));
    session = Row<TacticalDrillStartBackendRequest>("POST play/api/training/start PlayerId=p1 ActId=artillery-drill_01 Data=<squad> ConnectionId=<hub>", "p1", "artillery-drill_01", squad)->StartSession->SessionId;
    EXPECT_FALSE(Row<TacticalDrillEndBackendRequest>("POST play/api/training/end PlayerId=p1 Data={ActID,SessionId,Squad,Result,BattleReport,Stamina,TrainingReport} ConnectionId=<hub>", "p1", TacticalDrillResultModel("artillery-drill_01", session, WIN, player->Stamina, squad, report, {}))->DrillsTicketsDict.empty());

    const auto daily = Row<GetTasksEventBackendRequest>("POST main/api/tasksevent/get PlayerId=p1", "p1")->UpdatedTasks.at("daily-01");
    // Needs a daily task that is complete by this point, since FirstOrDefault finds nothing
    // otherwise and the next row reads the task's id.
    const auto done = FirstOrDefault(daily->TasksObjectiveProgressions.Values(), [](const auto& task) { return task->IsCompleted; });
    // The three claims go from one task to a type and then to all tasks. The wider ones are
    // accepted even though earlier claims have taken part of the rewards.
    Row<ClaimTasksRewardBackendRequest>("POST main/api/tasksreward/claim PlayerId=p1 TasksId=<task>", "p1", Name("task", done->Id));
    Row<ClaimTasksRewardByTypeBackendRequest>("POST main/api/tasksreward/claim_by_type PlayerId=p1 Type=Daily", "p1", TasksTypeEnum::Daily);
    Row<ClaimAllTasksRewardBackendRequest>("POST main/api/tasksreward/claim_all PlayerId=p1", "p1");
    Row<ClaimGrowthPassLevelRewardBackendRequest>("POST main/api/GrowthPassReward/claim_level PlayerId=p1 tierParentId=pass-story-1 growthPassId=pass-story", "p1", "pass-story-1", "pass-story");
    // Buys the premium pass between the two growth pass claims. The form of a purchase is pinned
    // in ItemsShopAndEvents.
    Await<ShopPurchaseBackendRequest>("p1", "growth-passes", "premium-story", CurrencyId::HardCurrency, 1);
    EXPECT_TRUE(Row<ClaimAllGrowthPassRewardBackendRequest>("POST main/api/GrowthPassReward/claim_all PlayerId=p1 growthPassId=pass-story", "p1", "pass-story")->GrowthPasses.contains("pass-story"));
}

TEST_F(RequestCatalogue, Tower) {
    const std::string session = Row<TowerStartBackendRequest>("POST play/api/tower/start PlayerId=p1 Data={CampaignId,FloorId,Squad}", "p1", TowerStartModel{"tower-east-01", "tower_east_01", squad})->StartSession->SessionId;
    Row<TowerEndBackendRequest>("POST play/api/tower/end PlayerId=p1 Data={ActID,SessionId,Squad,Result,BattleReport,CampaignId,FloorId} ConnectionId=<hub>", "p1", TowerResultModel("tower-east-01", "tower_east_01", session, WIN, squad, {}));
    // One floor was won, so the highest cleared floor is 1.
    EXPECT_EQ(Row<TowerGetBackendRequest>("GET play/api/tower/get?PlayerId=p1", "p1")->Tower->ActiveCampaigns.at("tower-east-01")->HighestFloorCleared, 1);
    // A won floor pays at once; after a reset its reward waits for the claim.
    Server().EditPlayer(R"({"ActiveTower": {"ActiveCampaigns": {"tower-east-01": {"ClaimedRewards": []}}}})", "p1");
    Row<TowerClaimAvailableRewardBackendRequest>("POST play/api/tower/claim_available_reward PlayerId=p1 CampaignId=tower-east-01 ConnectionId=<hub>", "p1", "tower-east-01");
}

TEST_F(RequestCatalogue, Arena) {
    const auto arena = Row<ArenaGetBackendRequest>("GET play/api/Arena/get/?PlayerId=p1", "p1");
    // The ids of the season and the channel come from the server, so they are named before the
    // rows that send them back.
    const std::string season = Name("season", arena->ActiveArena->ActiveCampaignId), channel = Name("channel", arena->ChannelId);
    // Plays one match: takes the first rival of the first pool, asks for that rival's squad,
    // starts and reports a win. The result is the player's new rank.
    const auto duel = [&] {
        // The rival is named as soon as the pool has answered, so the next row can already show
        // <rival>. Another duel may draw someone else, who then gets the same name.
        const std::string rival = Name("rival", Row<ArenaListOpponentPoolBackendRequest>("GET play/api/Arena/list_opponent_pool?PlayerId=p1", "p1")->OpponentLeaderboardItemPools.at(0).at(0)->PlayerCode);
        // The squads come back keyed by player code, so the code that was sent finds the right
        // one.
        const auto defense = Row<ArenaListOpponentSquadBackendRequest>("GET play/api/Arena/list_opponent_squad?PlayerId=p1&Codes=<rival>", "p1", rival)->OpponentSquads.at(rival);
        const std::string session = Row<ArenaStartBackendRequest>("POST play/api/arena/start PlayerId=p1 Data={OpponentCode,OffenseSquad,DefenseSquad,OpponentProfile}", "p1", ArenaStartModel{rival, squad, defense})->StartSession->SessionId;
        return Row<ArenaEndBackendRequest>("POST play/api/arena/end PlayerId=p1 Data={SessionId,OpponentCode,OffenseSquad,DefenseSquad,Result,Characters,ArenaReport,BattleReport}", "p1", ArenaEndModel{session, rival, squad, defense, WIN, {}, report})->NewPlayerRank;
    };
    duel();
    Row<ArenaClaimHighestRankRewardBackendRequest>("POST main/api/ArenaReward/claim PlayerId=p1 CampaignId=<season> RewardId=arena-best-50", "p1", season, "arena-best-50");
    duel();
    // The rank after the third and last duel. The leaderboard, the match history and the season's
    // reward below must agree with it.
    const int rank = duel();
    Row<ArenaClaimAllHighestRankRewardBackendRequest>("POST main/api/ArenaReward/claim_all PlayerId=p1 CampaignId=<season>", "p1", season);
    EXPECT_EQ(Row<GetRankInfoByServerArenaLeaderboardBackendRequest>("GET main/api/ArenaLeaderboard/get_rank_by_server?PlayerId=p1", "p1")->Rank, rank);
    // Uses the player's own code as the opponent's, which is enough to pin the address.
    Row<GetOpponentRankInfoByServerArenaLeaderboardBackendRequest>("GET main/api/ArenaLeaderboard/get_opponent_rank_by_server?PlayerId=p1&OpponentCode=<code>", "p1", code);
    // The range counts from zero and includes its end, while ranks count from one, so 0 to 9 gives
    // ten rows and the one at index 9 has rank 10.
    EXPECT_EQ(Row<ListRangeByServerArenaLeaderboardBackendRequest>("GET main/api/ArenaLeaderboard/list_range_by_server?ServerId=local_1&CampaignId=<season>&ChannelId=<channel>&start=0&end=9", "local_1", season, channel, 0, 9)->at(9)->Rank, 10);
    // The first entry carries the rank after the last duel, so the history starts with the newest
    // match.
    EXPECT_EQ(Row<ArenaSearchMatchHistoryBackendRequest>("GET play/api/arena/search_match_history?CampaignId=<season>&OffenseCode=<code>&DefenseCode=&Page=1&HowMany=20", season, code, "", 1, 20)->Data.at(0)->OffenseProfile->RankAfter, rank);
    // No one has attacked this player, so the two unclaimed defenses are written straight into the
    // save.
    Server().EditPlayer(R"({"Private": {"DefensesUnclaimed": 2}})");
    // Counts without claiming despite its address, so the claim below still finds both.
    EXPECT_EQ(Row<CountArenaDefenseRecordBackendRequest>("GET main/api/PlayerArenaDefenseRecord/claim/?PlayerCode=<code>&Claimable=True", code, true)->Count, 2);
    EXPECT_EQ(Row<ClaimArenaDefenseRewardBackendRequest>("POST main/api/PlayerArenaDefenseReward/claim PlayerId=p1", "p1")->ClaimedCount, 2);
    // The season's reward is claimed 25 days later and still reports the rank of the last duel.
    Server().SetTime(Server().Now() + 25 * 24h);
    EXPECT_EQ(Row<ArenaClaimSeasonRewardBackendRequest>("POST main/api/ArenaSeasonReward/claim PlayerId=p1 CampaignId=<season>", "p1", season)->ArenaSeason->Rank, rank);
}

TEST_F(RequestCatalogue, Blitz) {
    const std::string season = Name("season", Row<BlitzGetCurrentBackendRequest>("GET play/api/bossraid/get_current/?PlayerId=p1", "p1")->ActiveBlitz->ActiveCampaignId);
    // Each room is fought by its own blitz squad, which shares no cadet with the other.
    const auto blitzSquad = [&](int room) { return player->Squads.at(SquadTypeEnum::Blitz)->Squads.at(room); };
    // Plays both rooms of one day's raid and then moves the server's clock on by 24 hours, so that
    // the next call starts a raid on a new day.
    const auto runOneDay = [&] {
        auto session = Row<BlitzStartBackendRequest>("POST play/api/bossraid/start PlayerId=p1 Data={Difficulty,IntensityIds,Squad,RoomId}", "p1", BlitzStartModel{"easy", {}, blitzSquad(0), "blitz_02_easy_1"})->StartSession;
        // Room 0 is sent as blitz_02_easy_1 and room 1 as blitz_02_easy_2. Each update returns the
        // session for the next room, and after the second there is none, which the check below
        // relies on.
        for (const int room : {0, 1})
            session = Row<BlitzUpdateBackendRequest>("POST play/api/bossraid/update PlayerId=p1 Data={RoomId,SessionId,Squad,Characters,TimeLeftSec,MvpPairIndex,MvpPairDamage,BossRaidReport,BattleReport}", "p1", BlitzUpdateModel{fmt::format("blitz_02_easy_{}", room + 1), session->SessionId, blitzSquad(room), {}, 100, 0, 0, report})->StartSession;
        EXPECT_FALSE(session);
        Server().SetTime(Server().Now() + 24h);
    };
    // Eight days with two rooms each make 16 fights, whose score the reward and leaderboard rows
    // draw on.
    for (int day = 0; day < 8; ++day)
        runOneDay();
    Row<BlitzClaimAccumulateRewardsBackendRequest>("POST main/api/BossRaidReward/claim PlayerId=p1 CampaignId=<season> RewardId=blitz-score-5k", "p1", season, "blitz-score-5k");
    Row<BlitzClaimAllAccumulateRewardsBackendRequest>("POST main/api/BossRaidReward/claim_all PlayerId=p1 CampaignId=<season>", "p1", season);
    EXPECT_GT(Row<GetRankInfoByServerBossRaidLeadboardBackendRequest>("GET main/api/BossRaidLeaderboard/get_rank_by_server?PlayerId=p1", "p1")->Score, 0);
    EXPECT_EQ(Row<ListRangeByServerBossRaidLeaderboardBackendRequest>("GET main/api/BossRaidLeaderboard/list_range_by_server?ServerId=local_1&CampaignId=<season>&start=0&end=9", "local_1", season, 0, 9)->at(0)->Rank, 1);
    // The latest record has two entries, as many as there are rooms in a day's raid.
    EXPECT_EQ(Row<BlitzGetLeaderboardRecordBackendRequest>("GET play/api/bossraid/get_ranking_record PlayerCode=<code>", code)->LatestRecord.size(), 2);
    // No session is open, since each day ended without one. Cancelling is accepted all the same
    // and answers with no session.
    EXPECT_FALSE(Row<BlitzCancelBackendRequest>("POST play/api/bossraid/cancel PlayerId=p1", "p1")->CurrentSession);
    // Together with the eight days played, the clock now stands 26 days after the start.
    Server().SetTime(Server().Now() + 18 * 24h);
    Row<BlitzClaimSeasonRewardBackendRequest>("POST main/api/BossRaidSeasonReward/claim PlayerId=p1 CampaignId=<season>", "p1", season);
}

TEST_F(RequestCatalogue, ItemsShopAndEvents) {
    Server().Give("vial_volatile", 2);
    // The keys are the unique ids of single items, which the refill with expirable items needs in
    // place of an item id. The two vials have to be given before the inventory is read.
    const auto vials = Await<GetPlayerByIdBackendRequest>("p1").Data->InventoryItemDetails.Keys();
    Row<StaminaRefillBackendRequest>("POST main/api/stamina/refill PlayerId=p1 RefillCount=2", "p1", 2);
    Row<StaminaRefillWithItemBackendRequest>("POST main/api/stamina/refill_with_item PlayerId=p1 RefillItemId=vial_stable UseCount=1", "p1", "vial_stable", 1);
    // A list is sent by repeating the field once for each element, in the list's order.
    Row<StaminaRefillWithExpirableItemBackendRequest>("POST main/api/stamina/refill_with_expirable_item PlayerId=p1 RefillItemUniqueIds=<a> RefillItemUniqueIds=<b>", "p1", std::vector{Name("a", vials.at(0)), Name("b", vials.at(1))});
    Row<DrillsTicketRefillBackendRequest>("POST main/api/DrillsTicket/refill PlayerId=p1 TicketId=GauntletDrillsTicket RefillCount=1", "p1", "GauntletDrillsTicket", 1);
    Row<ArenaTicketRefillBackendRequest>("POST main/api/ArenaTicket/refill PlayerId=p1 TicketId=StandardArenaTicket RefillCount=1", "p1", "StandardArenaTicket", 1);
    // The constructor takes the recipe before the count, while the wire has the count first.
    // Crafting twice yields two tomes, so one craft makes one.
    EXPECT_EQ(Row<CraftingItemBackendRequest>("POST main/api/crafting/craft PlayerId=p1 CraftCount=2 RecipeId=refine-tome_enforcer_2", "p1", "refine-tome_enforcer_2", 2)->CraftingResult.at("tome_enforcer_2"), 2);
    Row<ConsumableItemClaimBackendRequest>("POST main/api/ConsumableItem/claim-item PlayerId=p1 ItemId=box_choice RewardIndex=0 Amount=1", "p1", "box_choice", 0, 1);

    EXPECT_EQ(Row<GetShopBackendRequest>("GET main/api/Shop/get?PlayerId=p1", "p1")->PlayerProductPriceList.at("store-card-cadet-1")->RewardId, "rw-store-card-cadet-1");
    // The campaign is tested at the moment of the player's creation, which lies in the sandbox's
    // time and not in that of the machine.
    EXPECT_TRUE(Row<RefreshShopBackendRequest>("GET main/api/Shop/refresh?PlayerId=p1&CampaignId=general-store", "p1", "general-store")->Current->IsOnSale(player->CreatedAt.value()));
    EXPECT_EQ(Row<ShopPurchaseBackendRequest>("POST main/api/Shop/purchase_campaign PlayerId=p1 CampaignId=memberships ProductId=membership-essential Currency=HardCurrency Quantity=1", "p1", "memberships", "membership-essential", CurrencyId::HardCurrency, 1)->PurchaseStatus, PurchaseStatusEnum::Success);
    // Claims from the membership bought in the row above, so the two cannot change places.
    Row<SubscriptionClaimByIdBackendRequest>("POST main/api/Subscription/claim_by_id PlayerId=p1 SubscriptionId=membership-essential", "p1", "membership-essential");

    EXPECT_TRUE(Row<SpecialEventGetBackendRequest>("GET main/api/specialevent/get/?PlayerId=p1", "p1")->UpdatedSpecialEvents.at("daily_login_01")->EventType);
    Row<SpecialEventClaimBackendRequest>("POST main/api/specialevent/claim PlayerId=p1 SpecialEventId=canteen_01 EventId=meals-01 Id=meals-01-01", SpecialEventClaimBackendRequest::Param{"p1", "canteen_01", "meals-01", "meals-01-01"});
    Server().SetTime(Server().Now() + 24h);
    // Data is a map from an event to its parts, so the key in braces is the event's id and not a
    // field name.
    Row<SpecialEventClaimByEventsBackendRequest>("POST main/api/specialevent/claim_by_event PlayerId=p1 Data={daily_login_01}", "p1", Map<std::string, std::vector<std::string>>{{"daily_login_01", {"login-daily-01"}}});
    // The row above claimed login-daily-01 through its event, so a day passes before the same
    // login is claimed directly.
    Server().SetTime(Server().Now() + 24h);
    EXPECT_TRUE(Row<GetEventLoginBackendRequest>("GET main/api/EventLogin/get?PlayerId=p1", "p1")->EventLoginCampaign.at("login-daily-01")->Rewards.Values().at(0)->Rewards.at(0)->Tier);
    Row<ClaimEventLoginBackendRequest>("POST main/api/EventLogin/claim PlayerId=p1 EventId=login-daily-01", "p1", "login-daily-01");
}

TEST_F(RequestCatalogue, LootBoxes) {
    // Removes the unlock condition of the reroll campaign, so that a new player can open its box
    // at the end of this test.
    Server().PublishGameData(R"({"loot_box_campaign": {"lbc-reroll-0001": {"unlock_condition": null}}})");
    // The choice is stored with the campaign and comes back in the answer, before any box is
    // opened.
    EXPECT_EQ(Row<LootBoxUpdateSelectFeatureRewardBackendRequest>("POST main/api/lootbox/update_select_feature_reward PlayerId=p1 CampaignId=lbc-rateup-0001 RewardId=pool-featured-zenith", "p1", "lbc-rateup-0001", "pool-featured-zenith")->CampaignInfo->SelectedRewardFromPool, "pool-featured-zenith");
    // The box id comes before the player id here, both in the arguments and on the wire.
    EXPECT_EQ(Row<OpenLootBoxBackendRequest>("POST main/api/LootBox/open Id=lb-rateup-x10 PlayerId=p1", "lb-rateup-x10", "p1")->GachaResult->Items.size(), 10);
    // The box gave ten results, so with eight to a page the second page holds the remaining two.
    EXPECT_EQ(Row<SearchLootBoxBackendRequest>("GET main/api/LootBox/search?PlayerId=p1&Page=2&HowMany=8&BannerType=RateUp", "p1", 2, 8, "RateUp")->Data.size(), 2);
    // The space, the ampersand and the equals sign must be encoded. Otherwise the text after the
    // ampersand would become a parameter of its own, and the filter would be cut short.
    EXPECT_TRUE(Row<SearchLootBoxBackendRequest>("GET main/api/LootBox/search?PlayerId=p1&Page=1&HowMany=8&BannerType=Rate%20Up%26x%3D1", "p1", 1, 8, "Rate Up&x=1")->Data.empty());
    // This opening leaves its results pending until the row below claims them. The form of the
    // request is pinned above.
    Await<OpenLootBoxBackendRequest>("lb-reroll-x10", "p1");
    Row<LootBoxClaimPendingBackendRequest>("POST main/api/LootBox/claim_pending PlayerId=p1 CampaignId=lbc-reroll-0001", "p1", "lbc-reroll-0001");
}

TEST_F(RequestCatalogue, Characters) {
    // Reads the published game data to learn which materials exist, so the test keeps working when
    // the tables change. The request is sent directly and not through the queue, so it leaves sent
    // alone.
    HttpRequest download(HttpMethod::Get, config->GetGameEnvironmentConfig()->GameDataUrl);
    download.Send();
    // Waits for success alone, so a failed download ends here when the wait runs out.
    ASSERT_TRUE(RunUntil([&] { return download.IsSuccess(); }));
    // The keys of each table whose name ends in _materials_data are item ids, and the player gets
    // 9000 of each.
    for (const auto& [name, table] : JsonValue::Parse(download.TakeBody()).Members()) {
        if (!name.ends_with("_materials_data"))
            continue;
        for (const std::string& material : table.Members().Keys())
            Server().Give(material, 9000);
    }
    // Shards are given by hand for the two characters that the rows below unlock and upgrade.
    Server().Give("shard_ashford", 900);
    Server().Give("shard_nora", 900);
    Server().Give("SoftCurrency", 100'000'000);
    // The enum goes out by its name, so the rows show Attribute=Utility.
    constexpr auto UTILITY = EquipmentAttributeEnum::Utility;
    Row<UnlockCharacterByShardBackendRequest>("POST main/api/character/unlock_character_by_shard PlayerId=p1 CharacterId=nora ConnectionId=<hub>", "p1", "nora");
    // The upgrades below work on the same character, so their order matters: experience first,
    // then the limit break and the quality. The equipment likewise gets its experience before its
    // tier.
    EXPECT_FALSE(Row<UpdateCharacterXPBackendRequest>("POST main/api/characterprogression/update_xp_from_item PlayerId=p1 CharacterId=ashford Data={CurrencyUsages,Items} ConnectionId=<hub>", "p1", "ashford", UpdateCharacterXPModel{{}, {{"card_cadet_4", 5000}}})->NewInventoryItems.empty());
    Row<UpgradeCharacterLimitBreakBackendRequest>("POST main/api/characterprogression/limit_break PlayerId=p1 CharacterId=ashford Data={CurrencyUsages,Shards} ConnectionId=<hub>", "p1", "ashford", UpgradeCharacterProgressModel());
    Row<UpgradeCharacterQualityBackendRequest>("POST main/api/characterprogression/upgrade_quality PlayerId=p1 CharacterId=ashford ConnectionId=<hub>", "p1", "ashford");
    Row<UpgradeCharacterSkillBackendRequest>("POST main/api/character/upgrade_skill PlayerId=p1 CharacterId=ashford SkillId=flash ConnectionId=<hub>", "p1", "ashford", "flash");
    Row<UpdateCharacterEquipmentXPBackendRequest>("POST main/api/characterequipmentprogression/update_xp_from_item PlayerId=p1 CharacterId=ashford Attribute=Utility Data={CurrencyUsages,Items} ConnectionId=<hub>", "p1", "ashford", UTILITY, UpdateCharacterEquipmentXPModel{{{}, {{"card_gear_1", 9000}}}});
    Row<UpgradeCharacterEquipmentTierBackendRequest>("POST main/api/characterequipmentprogression/upgrade_quality PlayerId=p1 CharacterId=ashford Attribute=Utility", "p1", "ashford", UTILITY);
    // An empty list sends no LockIndexes field at all, while the next row sends the field twice,
    // for 0 and for 2.
    Row<EnhanceCharacterBackendRequest>("POST main/api/character/enhance PlayerId=p1 CharacterId=ashford PresetIndex=1 ConnectionId=<hub>", "p1", "ashford", 1, std::vector<int>());
    Row<EnhanceCharacterBackendRequest>("POST main/api/character/enhance PlayerId=p1 CharacterId=ashford PresetIndex=1 LockIndexes=0 LockIndexes=2 ConnectionId=<hub>", "p1", "ashford", 1, std::vector{0, 2});
    // Both the preset and the slot are 1, and the answer must hold the chosen bonus under exactly
    // those two keys.
    EXPECT_EQ(Row<EnhanceSelectionCharacterBackendRequest>("POST main/api/character/enhance_selection PlayerId=p1 CharacterId=ashford PresetIndex=1 SlotIndex=1 StatType=attack_p", "p1", "ashford", 1, 1, "attack_p")->Characters.at(0)->EnhancementPresetsByPresetIndex.at(1)->EnhancementsBySlotIndex.at(1)->BonusStatType.Value(), "attack_p");
    EXPECT_FALSE(Row<CharacterShardConvertBackendRequest>("POST main/api/charactershard/convert PlayerId=p1 CharacterId=ashford ConvertAmount=4", "p1", "ashford", 4)->ConvertResult.empty());
}
// clang-format on

// The queue turns such a reply into a failed one, so that no caller reads an empty payload; a request that reads no
// payload takes it as it stands.
TEST_F(RequestCatalogue, ASuccessfulReplyWithoutTheDataThatItsRequestReadsFails) {
    ExpectError("has no data");
    ExpectError("fail to deserialize a response");
    // The first two requests read their payload and the third does not, so the same kind of reply
    // gives different results.
    for (const char* path : {"/api/Player/get", "/api/stamina/refill", "/api/Player/delete"})
        Server().InjectFault({.path = path, .kind = sandbox::FaultKind::NullData});
    const auto player = Await<GetPlayerByIdBackendRequest>("p1");
    EXPECT_FALSE(player.IsSuccess);
    // The server did answer, yet the missing payload counts as a network failure as well.
    EXPECT_FALSE(player.IsNetworkSuccess);
    EXPECT_FALSE(player.Data);
    const auto refill = Await<StaminaRefillBackendRequest>("p1", 1);
    EXPECT_FALSE(refill.IsSuccess);
    EXPECT_FALSE(refill.Data);
    // Comes last, since it deletes the player that the other requests name.
    EXPECT_TRUE(Await<DeleteUserBackendRequest>("p1").IsSuccess);
}

} // namespace
} // namespace pellinor
