#include "sandbox/client.h"

#include <fmt/format.h>

namespace sandbox::test {

using namespace std::chrono_literals;
using SocialTest = SandboxTest;

// A blitz squad borrows only the character that its lender lends; once the lender lends another, the squad that
// already holds the old one stands and fights.
TEST_F(SocialTest, APactMemberIsOnlyTheCharacterThatItsLenderLends) {
    Client other(server, "other");
    other.Register();
    const std::string myCode = me.Stored("/Code").Text(), theirCode = other.Stored("/Code").Text();
    other.Do("POST /api/PlayerRentalCharacter/set", {{"CharacterId", "lan"}});
    const auto borrowing = [](const std::string& id, const std::string& owner) -> FieldList {
        const Object squad{{"SquadIndex", 0},
                           {"IsActive", true},
                           {"Characters", Array{"ashford", "", "", id}},
                           {"RentedCharacter", Object{{"Id", id}, {"OwnerCode", owner}}}};
        return {{"SquadType", "BossRaid"}, {"Data", ToText(Object{{"Squads", Array{squad}}})}};
    };
    const std::pair<const char*, std::string> NOT_LENT[] = {
        {"lily", theirCode}, {"lan", "BOT00001"}, {"lan", "nobody"}, {"lan", ""}, {"", theirCode}, {"ashford", myCode}};
    for (const auto& [id, owner] : NOT_LENT) {
        EXPECT_EQ(me.Refused("POST /api/squadpreset/update", borrowing(id, owner)), "5010009") << id << " of " << owner;
    }
    me.Do("POST /api/squadpreset/update", borrowing("locke", "BOT00001"));
    me.Do("POST /api/squadpreset/update", borrowing("lan", theirCode));

    other.Do("POST /api/PlayerRentalCharacter/set", {{"CharacterId", "naru"}});
    Raid(BlitzSquad(0));
    me.Do("POST /api/squadpreset/update", borrowing("lan", theirCode));
    EXPECT_EQ(other
                  .Do("GET /api/PlayerRentalCharacterRecord/get/?PlayerCode=" +
                      theirCode)["RenterRecords"][myCode]["RentRecords"]
                  .Size(),
              1);
}

// The sandbox knows the lender's character, so a squad keeps its pact member as the lender has it, and the lender's
// record of the borrowing shows it so, whatever the borrower says of its experience or quality.
TEST_F(SocialTest, APactMemberIsKeptAsItsLenderHasIt) {
    Client other(server, "other");
    other.Register();
    const std::string theirCode = other.Stored("/Code").Text();
    other.Do("POST /api/PlayerRentalCharacter/set", {{"CharacterId", "lan"}});
    const View lent = other.Stored("/Characters").First("Id", "lan");
    const Object forged{{"Id", "lan"},
                        {"OwnerCode", theirCode},
                        {"XP", 99'999'999},
                        {"Quality", 99},
                        {"LimitBreak", 9},
                        {"Skills", Object{{"flash", 50}}},
                        {"EnhancementPreset", 7},
                        {"EnhancementPresets", Object()}};
    Object squad = BlitzSquad(0).as_object();
    squad["Characters"] = Array{"ashford", "", "", "lan"};
    squad["RentedCharacter"] = forged;
    me.Do("POST /api/squadpreset/update",
          {{"SquadType", "BossRaid"}, {"Data", ToText(Object{{"Squads", Array{squad}}})}});
    const View kept = me.Stored("/Squad/BossRaid/Squads/0/RentedCharacter");
    for (const char* key : {"XP", "Quality", "LimitBreak", "Skills", "EnhancementPreset", "EnhancementPresets"}) {
        EXPECT_EQ(ToText(*kept[key]), ToText(*lent[key])) << key;
    }
    EXPECT_EQ(kept["OwnerCode"].Text(), theirCode);

    // A battle fought with the forged record as the squad.
    Raid(squad);
    const View record = other
                            .Do("GET /api/PlayerRentalCharacterRecord/get/?PlayerCode=" +
                                theirCode)["RenterRecords"][me.Stored("/Code").Text()]["RentRecords"]
                            .At(0)["RecordCharacter"];
    EXPECT_EQ(record["XP"].Int(), lent["XP"].Int());
    EXPECT_EQ(record["Quality"].Int(), lent["Quality"].Int());

    // The arena borrows none, so no match history shows one.
    me.Do("GET /api/Arena/get/");
    const std::string pool =
        me.Do("GET /api/Arena/list_opponent_pool")["OpponentLeaderboardItemPools"].At(0).At(0)["Data"].Text();
    const Object match{{"OpponentCode", pool.substr(0, pool.find(':'))}, {"OffenseSquad", squad}};
    EXPECT_EQ(me.Refused("POST /api/arena/start", {{"Data", ToText(match)}}), "5290002");
}

TEST_F(SocialTest, FriendsAskAcceptLendAndPart) {
    Client other(server, "other");
    other.Register();
    const std::string myCode = me.Stored("/Code").Text(), theirCode = other.Stored("/Code").Text();
    other.Do("POST /api/Player/update_name", {{"Name", "Robin"}});
    EXPECT_EQ(me.Do("GET /api/PlayerFriend/search_by_key/?keyword=robi&howMany=5&page=1")["Data"].At(0)["Code"].Text(),
              theirCode);
    EXPECT_EQ(me.Do("GET /api/FriendSuggestion/get_rental_suggestion/").Size(), 3);

    const auto hub = GoOnline(other);
    me.Do("POST /api/PlayerFriend/add", {{"Code", theirCode}});
    EXPECT_EQ(View(ParseJson(hub->Received("UPDATE_FRIENDS").at(0)))["UpdatedFriends"][myCode]["Status"].Int(), 2);
    me.Refused("POST /api/PlayerFriend/accept", {{"Code", theirCode}});
    other.Do("POST /api/PlayerFriend/accept", {{"Code", myCode}});
    other.Do("POST /api/PlayerRentalCharacter/set", {{"CharacterId", "jeff"}});
    EXPECT_EQ(me.Do("GET /api/PlayerFriend/list/")["UpdatedFriends"][theirCode]["RentalCharacter"]["Id"].Text(),
              "jeff");

    const Json squad = Object{{"Characters", Array{"max", "", "", "jeff"}},
                              {"RentedCharacter", Object{{"Id", "jeff"}, {"OwnerCode", theirCode}}}};
    server.EditPlayer(R"({"Squad": {"BossRaid": {"Squads": [)" + ToText(squad) + "]}}}", me.playerId);
    Raid(squad);
    EXPECT_EQ(other
                  .Do("GET /api/PlayerRentalCharacterRecord/get/?PlayerCode=" +
                      theirCode)["RenterRecords"][myCode]["RentRecords"]
                  .Size(),
              1);
    EXPECT_GT(other.Do("POST /api/PlayerRentalCharacterReward/claim")["rewards"].Size(), 0);
    other.Refused("POST /api/PlayerRentalCharacterReward/claim");

    other.Do("POST /api/Player/delete");
    EXPECT_FALSE(me.Do("GET /api/PlayerFriend/list")["UpdatedFriends"][theirCode]);
}

// The record that a player enters with shows each friend as the friend is now, not as at the last change between the
// two: their name, experience and lent character.
TEST_F(SocialTest, EnteringShowsFriendsAsTheyAreNow) {
    Client other(server, "other");
    other.Register();
    const std::string myCode = me.Stored("/Code").Text(), theirCode = other.Stored("/Code").Text();
    me.Do("POST /api/PlayerFriend/add", {{"Code", theirCode}});
    other.Do("POST /api/PlayerFriend/accept", {{"Code", myCode}});
    other.Do("POST /api/Player/update_name", {{"Name", "Robin"}});
    other.Do("POST /api/PlayerRentalCharacter/set", {{"CharacterId", "jeff"}});
    server.EditPlayer(R"({"XP": 900})", other.playerId);

    const View card = me.Do("GET /api/Player/get")["Friends"][theirCode];
    EXPECT_EQ(card["Name"].Text(), "Robin");
    EXPECT_EQ(card["XP"].Int(), 900);
    EXPECT_EQ(card["RentalCharacter"]["Id"].Text(), "jeff");
    EXPECT_EQ(card["Status"].Int(), 3) << "still friends";
}

TEST_F(SocialTest, ARelationEndsOnBothSides) {
    Client other(server, "other");
    other.Register();
    const FieldList toThem = {{"Code", other.Stored("/Code").Text()}}, toMe = {{"Code", me.Stored("/Code").Text()}};
    const auto expectStrangers = [&] {
        EXPECT_FALSE(me.Stored("/Friends/" + toThem[0].second) || other.Stored("/Friends/" + toMe[0].second));
    };
    me.Do("POST /api/PlayerFriend/add", toThem);
    me.Do("POST /api/PlayerFriend/cancel", toThem);
    expectStrangers();
    me.Do("POST /api/PlayerFriend/add", toThem);
    server.Advance(60 * 24h);
    EXPECT_EQ(other.Refused("POST /api/PlayerFriend/accept", toMe), "5250002");
    other.Do("POST /api/PlayerFriend/deny", toMe);
    expectStrangers();
    me.Do("POST /api/PlayerFriend/add", toThem);
    other.Do("POST /api/PlayerFriend/add", toMe);
    me.Do("POST /api/PlayerFriend/remove", toThem);
    expectStrangers();
}

// A player who asked first is made a friend by being asked back, but only while that request can still be answered:
// asking back after it expired sends a request of one's own, which the first player may then accept or not.
TEST_F(SocialTest, AskingBackAfterTheOtherRequestExpiredIsANewRequest) {
    Client other(server, "other");
    other.Register();
    const std::string myCode = me.Stored("/Code").Text(), theirCode = other.Stored("/Code").Text();
    other.Do("POST /api/PlayerFriend/add", {{"Code", myCode}});
    server.Advance(14 * 24h);
    me.Do("POST /api/PlayerFriend/add", {{"Code", theirCode}});
    EXPECT_EQ(me.Stored("/Friends/" + theirCode + "/Status").Int(), 1) << "asked, not yet a friend";
    EXPECT_EQ(other.Stored("/Friends/" + myCode + "/Status").Int(), 2) << "waiting for their answer";
    other.Do("POST /api/PlayerFriend/accept", {{"Code", myCode}});
    EXPECT_EQ(me.Stored("/Friends/" + theirCode + "/Status").Int(), 3);

    // A request still open is answered by asking back.
    me.Do("POST /api/PlayerFriend/remove", {{"Code", theirCode}});
    other.Do("POST /api/PlayerFriend/add", {{"Code", myCode}});
    server.Advance(14 * 24h - 1min);
    me.Do("POST /api/PlayerFriend/add", {{"Code", theirCode}});
    EXPECT_EQ(other.Stored("/Friends/" + myCode + "/Status").Int(), 3);
}

// The requests that a player may have open are counted without those that have expired, which no list shows.
TEST_F(SocialTest, AnExpiredRequestHoldsNoPlaceAmongTheOpenOnes) {
    server.PublishGameData(R"({"game_info": {"max_friend_requests": 2}})");
    std::vector<std::unique_ptr<Client>> others;
    for (const char* name : {"one", "two", "three"}) {
        others.push_back(std::make_unique<Client>(server, name));
        others.back()->Register();
    }
    const auto ask = [&](int other) { return FieldList{{"Code", others[other]->Stored("/Code").Text()}}; };
    me.Do("POST /api/PlayerFriend/add", ask(0));
    me.Do("POST /api/PlayerFriend/add", ask(1));
    EXPECT_EQ(me.Refused("POST /api/PlayerFriend/add", ask(2)), "5250003");
    server.Advance(14 * 24h);
    me.Do("POST /api/PlayerFriend/add", ask(2));
    EXPECT_EQ(me.Stored("/Friends/" + ask(2)[0].second + "/Status").Int(), 1) << "asked";
}

// The friends that a new player starts with count the player among theirs, as a friendship made by asking would.
TEST_F(SocialTest, AStarterFriendshipStandsOnBothSides) {
    int accepted = 0;
    for (const auto& [code, entry] : me.Stored("/Friends").Members()) {
        if (entry["Status"].Int() != 3) // accepted
            continue;
        ++accepted;
        EXPECT_EQ(me.Do("GET /api/PlayerProfiles/get_player_profiles?Code=" + code)["FriendCount"].Int(), 1) << code;
    }
    EXPECT_EQ(accepted, 2);
}

// Every new player befriends the same weakest bots. A bot keeps the newest 100 of its friends, so that its record,
// read at every sign-up, does not grow with the number of players: 1,000 sign-ups took 38 s, the last ones 65 ms each,
// against 13 s at an even 13 ms.
TEST_F(SocialTest, ABotKeepsTheNewestOfItsStarterFriends) {
    std::vector<std::string> bots;
    for (const auto& [code, entry] : me.Stored("/Friends").Members()) {
        if (entry["Status"].Int() == 3) { // accepted
            bots.push_back(code);
        }
    }
    ASSERT_EQ(bots.size(), 2);
    std::unique_ptr<Client> newest;
    for (int player = 0; player < 110; ++player) {
        newest = std::make_unique<Client>(server, fmt::format("device-{}", player));
        newest->Register();
    }
    for (const std::string& bot : bots) {
        EXPECT_EQ(me.Do("GET /api/PlayerProfiles/get_player_profiles?Code=" + bot)["FriendCount"].Int(), 100) << bot;
        EXPECT_EQ(newest->Stored("/Friends/" + bot + "/Status").Int(), 3) << bot;
        EXPECT_EQ(me.Stored("/Friends/" + bot + "/Status").Int(), 3) << bot;
    }
}

TEST_F(SocialTest, MailIsPushedClaimedOnceAndDeleted) {
    const auto hub = GoOnline(me);
    server.SendMail("gift", "rw-exped_01_n_01-first");
    const std::string id = View(ParseJson(hub->Received("INBOX_NOTIFICATION").at(0))).At(0)["Id"].Text();
    const std::string both = me.Do("GET /api/Inbox/list")["Inbox"].At(0)["Id"].Text() + "," + id;
    EXPECT_TRUE(me.Do("POST /api/Inbox/read-many", {{"InboxIds", both}})["Inbox"].At(1)["ReadAt"]);
    me.Refused("POST /api/Inbox/delete-many", {{"InboxIds", id}, {"IsForce", "False"}});
    const std::int64_t hard = Wallet("HardCurrency");
    EXPECT_GE(
        me.Do("POST /api/Inbox/claim-many", {{"InboxIds", both}})["ClaimRewardResult"]["Wallet"]["HardCurrency"].Int(),
        hard + 300);
    EXPECT_EQ(me.Refused("POST /api/Inbox/claim-one", {{"InboxId", id}}), "5180001");
    EXPECT_EQ(me.Do("POST /api/Inbox/delete-many", {{"InboxIds", both}, {"IsForce", "True"}})["Inbox"].Size(), 0);
}

// A full inbox makes room by its oldest mail with nothing left to claim; mail whose rewards wait is never pushed out
// unseen, even when that leaves the inbox over its limit of 100.
TEST_F(SocialTest, AFullInboxPushesOutSpentMailAndKeepsUnclaimedRewards) {
    const auto ids = [this] {
        std::vector<std::string> held;
        for (const View& mail : me.Stored("/Inbox").Items()) {
            held.push_back(mail["Id"].Text());
        }
        return held;
    };
    ASSERT_EQ(ids().size(), 1u) << "the welcome mail";
    const std::string welcome = ids().front();
    for (int mail = 0; mail < 99; ++mail) {
        server.SendMail("gift", "rw-exped_01_n_01-first");
    }
    server.SendMail("gift", "");
    std::vector<std::string> before = ids();
    ASSERT_EQ(before.size(), 101u) << "every reward kept, the newest mail too";
    EXPECT_EQ(before.front(), welcome);

    const std::string claimed = before.at(4), plain = before.back();
    me.Do("POST /api/Inbox/claim-one", {{"InboxId", claimed}});
    server.SendMail("gift", "rw-exped_01_n_01-first");
    const std::vector<std::string> after = ids();
    ASSERT_EQ(after.size(), 100u);
    EXPECT_EQ(after.front(), welcome) << "the oldest mail still holds its rewards";
    std::erase(before, claimed);
    std::erase(before, plain);
    before.push_back(after.back());
    EXPECT_EQ(after, before) << "the claimed mail and the plain one went, the rest kept in order";
    const std::int64_t hard = Wallet("HardCurrency");
    me.Do("POST /api/Inbox/claim-one", {{"InboxId", welcome}});
    EXPECT_GT(Wallet("HardCurrency"), hard) << "the welcome mail still pays";
}

// Names and signatures pass the checks that the client makes before it sends them: a name of Latin letters, digits
// and Thai alone, and no bad word in either unless the whole text is a white-listed one. A signature may break lines.
TEST_F(SocialTest, NamesAndSignaturesAreTakenAsTheClientChecksThem) {
    for (const char* name :
         {"Ro:bin", "Ro bin", "Robin_1", "Rob\u00e9n", "Rob\nin", "Admin7", "xStUpIdx", "\u0e42\u0e07\u0e48"}) {
        EXPECT_EQ(me.Refused("POST /api/Player/update_name", {{"Name", name}}), "3000002") << name;
    }
    for (const char* name : {"PlayerOne", "Shell", "Michelle", "\u0e2a\u0e21\u0e0a\u0e2d\u0e1a42"}) {
        EXPECT_EQ(me.Do("POST /api/Player/update_name", {{"Name", name}})["Name"].Text(), name);
    }
    for (const char* signature : {"you idiot", "STUPID!", "hello admin"}) {
        EXPECT_EQ(me.Refused("POST /api/Player/update_signature", {{"Signature", signature}}), "5160002") << signature;
    }
    for (const char* signature : {"", "Hello", "Hello there", "line one\nline two \u2605 <&>", "badminton"}) {
        EXPECT_EQ(me.Do("POST /api/Player/update_signature", {{"Signature", signature}})["SignatureText"].Text(),
                  signature);
    }
    // The client's field and check count UTF-16 units up to the game data's 60: a symbol past U+FFFF counts two.
    const auto repeated = [](std::string_view text, int times) {
        std::string repeats;
        for (int time = 0; time < times; ++time) {
            repeats += text;
        }
        return repeats;
    };
    for (const std::string& signature : {repeated("\u2605", 60), repeated("\U0001F600", 30)}) {
        EXPECT_EQ(me.Do("POST /api/Player/update_signature", {{"Signature", signature}})["SignatureText"].Text(),
                  signature);
    }
    for (const std::string& signature : {repeated("\u2605", 61), repeated("\U0001F600", 31)}) {
        EXPECT_EQ(me.Refused("POST /api/Player/update_signature", {{"Signature", signature}}), "5160002");
    }
}

TEST_F(SocialTest, AProfileShowsOnlyWhatIsOwned) {
    EXPECT_EQ(me.Refused("POST /api/Player/update_name", {{"Name", "Ro:bin"}}), "3000002");
    me.Refused("POST /api/Player/update_avatar", {{"Avatar", "card_cadet_1"}});
    me.Refused("POST /api/Player/update_exploration_character", {{"CharacterId", "zenith"}});
    const std::string avatar = me.Stored("/InventoryItems").Where("Type", "13").at(1)["ItemId"].Text();
    me.Do("POST /api/Player/update_avatar", {{"Avatar", avatar}});
    me.Do("POST /api/Player/update_signature", {{"Signature", "สวัสดี"}});
    me.Do("POST /api/Player/update_title", {{"Title", R"({"TitleByType": {"Prefix": "", "Suffix": ""}})"}});
    me.Do("POST /api/Player/update_profile", {{"Profile", ToText(*me.Stored("/Profile/Layouts/Duo"))}});
    const std::string shown = me.Stored("/Profile/Layouts/Duo/ShowcaseIds/0").Text();
    for (const std::string& showcases : {fmt::format(R"(["{}"])", shown), fmt::format(R"(["{0}","{0}"])", shown)})
        me.Refused("POST /api/Player/update_profile",
                   {{"Profile", fmt::format(R"({{"Layout": 1, "ShowcaseIds": {}, "BackgroundId": "{}"}})", showcases,
                                            me.Stored("/Profile/Layouts/Duo/BackgroundId").Text())}});

    const View profile = me.Do("GET /api/PlayerProfiles/get_player_profiles?Code=" + me.Stored("/Code").Text());
    EXPECT_EQ(profile["Avatar"]["Id"].Text(), avatar);
    EXPECT_EQ(profile["SignatureText"].Text(), "สวัสดี");
    EXPECT_EQ(profile["Profile"]["CurrentLayout"].Int(), 1);
    EXPECT_FALSE(profile["Id"] || profile["Wallet"]);
    EXPECT_EQ(me.Do("GET /api/PlayerProfiles/get_player_profiles?Code=BOT00001")["ActiveArenaRanking"].Int(), 1);
}

// The client writes every member of a layout and of a title, each of its own type, and sends only a layout that has a
// background (solo, duo) or a memory (memory) to show: anything else is refused, not read as nothing worn.
TEST_F(SocialTest, ALayoutOrTitleThatNoClientWritesIsRefused) {
    const Json duo = *me.Stored("/Profile/Layouts/Duo"), memory = *me.Stored("/Profile/Layouts/Memory");
    const auto with = [](Json layout, const char* key, std::optional<Json> value) {
        value ? (void)(layout.as_object()[key] = *value) : (void)layout.as_object().erase(key);
        return ToText(layout);
    };
    const std::string LAYOUTS[] = {
        with(duo, "Layout", Json("1")),           with(duo, "Layout", Json(1.0)),
        with(duo, "Layout", std::nullopt),        with(duo, "ShowcaseIds", std::nullopt),
        with(duo, "ShowcaseIds", Json("x")),      with(duo, "ShowcaseIds", Json(Array{1, 2})),
        with(duo, "BackgroundId", Json(Array())), with(duo, "BackgroundId", std::nullopt),
        with(duo, "BackgroundId", Json("")),      with(duo, "MemoryId", Json(5)),
        with(duo, "MemoryId", std::nullopt),      with(duo, "IsShowData", Json("true")),
        with(duo, "IsShowData", std::nullopt),    with(memory, "MemoryId", Json("")),
        with(memory, "MemoryId", Json(Object())),
    };
    for (const std::string& layout : LAYOUTS) {
        EXPECT_EQ(me.Refused("POST /api/Player/update_profile", {{"Profile", layout}}), "5160004") << layout;
    }
    for (const char* titles : {R"({"Prefix": "", "Suffix": null})", R"({"Prefix": [], "Suffix": ""})",
                               R"({"Prefix": ""})", R"({"Prefix": 7, "Suffix": ""})"}) {
        EXPECT_EQ(
            me.Refused("POST /api/Player/update_title", {{"Title", fmt::format(R"({{"TitleByType": {}}})", titles)}}),
            "5160003")
            << titles;
    }
    EXPECT_EQ(me.Do("POST /api/Player/update_profile",
                    {{"Profile", with(memory, "ShowcaseIds", Json(Array()))}})["Profile"]["CurrentLayout"]
                  .Int(),
              2);
    me.Do("POST /api/Player/update_profile", {{"Profile", with(duo, "IsShowData", Json(false))}});
    EXPECT_FALSE(me.Stored("/Profile/Layouts/Duo/IsShowData").Flag());
    EXPECT_EQ(me.Stored("/Profile/Layouts/Duo/BackgroundId").Text(), View(duo)["BackgroundId"].Text());
}

TEST_F(SocialTest, EachCharacterIsMetOnceADay) {
    const FieldList pair = {{"CharacterIds", "ashford,lily"}};
    const double before = me.Stored("/Bonds/lily/ashford").Number();
    EXPECT_TRUE(me.Do("GET /api/hangout/get_characters")["CharacterBondSpawnZone"]["lily"]);
    EXPECT_GT(me.Do("POST /api/hangout/hangout", pair)["Bonds"]["lily"]["ashford"].Number(), before);
    EXPECT_EQ(me.Do("POST /api/hangout/reset_characters")["Hangout"].Size(), 1);
    EXPECT_EQ(me.Refused("POST /api/hangout/hangout", pair), "5140003");
    server.Advance(24h);
    EXPECT_EQ(me.Do("POST /api/hangout/hangout", pair)["HangoutHistory"]["lily"]["ashford"].Int(), 2);
}

// The headquarters shows a character for each bond of the player's own characters, so a hangout with a character of
// another bond is refused and counts for nothing.
TEST_F(SocialTest, AHangoutIsOnlyWithACharacterOfThePlayers) {
    ASSERT_FALSE(me.Stored("/Characters").First("Id", "zenith"));
    for (const char* pair : {"ashford,zenith", "zenith,ashford", "ashford,nobody"}) {
        EXPECT_EQ(me.Refused("POST /api/hangout/hangout", {{"CharacterIds", pair}}), "5140003") << pair;
    }
    EXPECT_EQ(me.Do("POST /api/hangout/hangout", {{"CharacterIds", "ashford,lily"}})["Hangout"].Size(), 1);
}

TEST_F(SocialTest, TutorialRewardsArePaidOnce) {
    server.PublishGameData(R"({"tutorial_data": {"tut-umbra-01": {"reward_group_ids": ["rw-exped_01_n_01-first"]}}})");
    server.EditStarter(R"({"tutorials": []})");
    Client novice(server, "novice");
    novice.Register();
    const FieldList checkpoint = {{"TutorialId", "tut-umbra-01"}, {"IsClaimReward", "True"}, {"ClaimRewardIndex", "0"}};
    const View first = novice.Do("POST /api/Tutorial/Update", checkpoint);
    EXPECT_EQ(first["Tutorials"].Size(), 1);
    EXPECT_GT(first["RewardResult"]["rewards"].Size(), 0);
    const View skipped = novice.Do("POST /api/tutorial/skip", {{"TutorialSkipId", "tut-skip-gameplay-0001"}});
    EXPECT_EQ(skipped["Tutorials"].Size(), 4);
    EXPECT_FALSE(skipped["RewardResult"]["rewards"].First("Id", "rw-exped_01_n_01-first"));
}

} // namespace sandbox::test
