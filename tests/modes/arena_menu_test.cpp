/*
 * Checks what stands behind the arena menu without opening it: the countdown's recorder, the arena
 * manager's requests and the converter that turns arena data into UI models. The recorder is
 * tested alone, while the other tests sign in to a test server in SetUp. Manager tests set up the
 * player on the server, add a listener, send the request and wait for the backend before reading
 * what the callback stored. Converter tests call it directly and read the returned models, naming
 * the errors they may cause beforehand.
 */
#include "game/app/game_controller.h"
#include "game/backend/models/arena_models.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/modes/arena/arena_manager.h"
#include "game/modes/arena/arena_ui_model_converter.h"
#include "game/modes/arena/states/arena_menu_state_controller.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

// Folds the parts into seconds: Span(0, 1, 5, 10) is 65 minutes and 10 seconds, or 3910 seconds.
TimeSpan Span(int days, int hours, int minutes, int seconds) {
    return TimeSpan::FromSeconds(((days * 24 + hours) * 60 + minutes) * 60 + seconds);
}

// Above a minute two times are the same if they fall in the same minute: 1:05:40 and 1:05:10
// match, while 1:06:00 and 1:05:59 differ although a single second lies between them. Below a
// minute the seconds count, so 11 and 10 differ.
TEST(ArenaCountdown, TheLabelIsRewrittenOnceAMinuteAboveAMinuteAndOnceASecondBelow) {
    struct Case {
        // Empty when nothing has been shown yet; the first value then has to count as new,
        // whatever it is.
        std::optional<TimeSpan> recorded;
        TimeSpan shown;
        bool isSame;
    };
    const Case cases[] = {
        {std::nullopt, Span(0, 1, 5, 10), false},      {Span(0, 1, 5, 40), Span(0, 1, 5, 10), true},
        {Span(0, 1, 6, 0), Span(0, 1, 5, 59), false},  {Span(1, 0, 0, 0), Span(0, 23, 59, 59), false},
        {Span(0, 0, 0, 11), Span(0, 0, 0, 10), false}, {Span(0, 0, 0, 10), Span(0, 0, 0, 10), true},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each case, so that no value recorded earlier can affect the answer.
        TimeRemainRecorder recorder;
        if (c.recorded)
            recorder.SetShownValue(*c.recorded);
        EXPECT_EQ(recorder.IsSameAsRecordedValue(c.shown), c.isSame) << c.shown.TotalSeconds();
    }
}

/// The arena's pictures of squads and modifiers, from the sample game's data.
class ArenaModels : public BackendTest {
protected:
    void SetUp() override { SignIn(); }
};

TEST_F(ArenaModels, TheDefenceRecordsCountTheClaimableOnesApartFromTheRest) {
    Server().EditPlayer(R"({"Private": {"Defenses": 5, "DefensesUnclaimed": 2}})");
    ArenaManager& arena = *Game().GetArenaManager();
    Object listener;
    // The answers are kept in order of arrival. A missing model is stored as -1, which cannot be
    // mistaken for a count of 0.
    std::vector<std::pair<bool, int>> answers;
    arena.EventCountArenaDefenseRecordCallback.Add(&listener, [&](bool ok, Shared<CountArenaDefenseRecordModel> model) {
        answers.emplace_back(ok, model ? model->Count : -1);
    });
    // True asks for the claimable records and false for the others: of 5 defences 2 are unclaimed,
    // so the answers are 2 and then 5 - 2 = 3. Each request is awaited before the next step, which
    // keeps the order fixed.
    arena.CountArenaDefenseRecordRequest(true);
    AwaitBackend();
    arena.CountArenaDefenseRecordRequest(false);
    AwaitBackend();
    EXPECT_EQ(answers, (std::vector<std::pair<bool, int>>{{true, 2}, {true, 3}}));
}

TEST_F(ArenaModels, ClaimedDefenceRewardsReachThePlayersWalletAtOnce) {
    Server().EditPlayer(R"({"Wallet": {"ArenaCurrency": 30}, "Private": {"DefensesUnclaimed": 2}})");
    ArenaManager& arena = *Game().GetArenaManager();
    Object listener;
    // Starts at -1 so that a callback that never ran differs from a failed claim, which stores 0.
    int claimed = -1;
    arena.EventClaimArenaDefenseRewardCallback.Add(&listener, [&](bool ok, Shared<ClaimArenaDefenseRewardModel> model) {
        claimed = ok && model ? model->ClaimedCount : 0;
    });
    arena.ClaimArenaDefenseReward();
    AwaitBackend();
    EXPECT_EQ(claimed, 2);
    // Ten laurels for each defence held.
    EXPECT_EQ(Game().GetUserDataManager()->UserData().GetPlayerWallet().GetPlayerCurrency(CurrencyId::ArenaCurrency),
              50);
}

TEST_F(ArenaModels, AForcedStartAnswersAtOnceWithTheGivenArenaAndSession) {
    ArenaManager& arena = *Game().GetArenaManager();
    Object listener;
    std::vector<std::tuple<bool, Shared<ArenaModel>, std::string>> starts;
    arena.EventArenaStartCallback.Add(&listener, [&](bool ok, Shared<ArenaModel> model, const std::string& session) {
        starts.emplace_back(ok, model, session);
    });
    const auto practice = MakeShared<ArenaModel>();
    // There is no wait for the backend after this call: the listener must have run by the time it
    // returns, or the size check below fails.
    arena.ForceStart(practice, "practice-1");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(std::get<0>(starts[0]));
    // Compares the pointers, so the listener must get the very arena that was passed in and not an
    // equal copy.
    EXPECT_EQ(std::get<1>(starts[0]).Get(), practice.Get());
    EXPECT_EQ(std::get<2>(starts[0]), "practice-1");
}

TEST_F(ArenaModels, TheStageBonusShowsTheTwoModifiersWhoseGroupsComeFirst) {
    const ArenaUIModelConverter converter;
    AllowError("GetModifiersData: unable to find modifier data for no-such-modifier.");
    // The unknown id is logged and skipped, which leaves three known modifiers for two places.
    // Fang comes first in the result though it was given last, so the groups set the order and not
    // the input.
    const UIArenaStageBonusModel three = converter.ConvertDataToUIArenaStageBonusModel(
        std::vector<std::string>{"mod-ranger-30", "no-such-modifier", "mod-blood-15", "mod-fang-30"});
    ASSERT_TRUE(three.HasBonusModifier);
    ASSERT_EQ(three.LocalizedModifierText.size(), 2u);
    EXPECT_EQ(three.LocalizedModifierText[0], "Fang: +30% damage.");
    EXPECT_EQ(three.ModifierIconInfos.size(), 2u);

    // The flag tells whether ids were given at all, not whether a text can be shown: without a
    // list it is false, while a single unknown id below makes it true with no texts.
    const UIArenaStageBonusModel none = converter.ConvertDataToUIArenaStageBonusModel(std::nullopt);
    EXPECT_FALSE(none.HasBonusModifier);
    EXPECT_TRUE(converter.ConvertDataToUIArenaStageBonusModel(std::vector<std::string>{}).ModifierIconInfos.empty());
    AllowError("GetModifiersData: unable to find modifier data for nothing-known.");
    const UIArenaStageBonusModel unknown =
        converter.ConvertDataToUIArenaStageBonusModel(std::vector<std::string>{"nothing-known"});
    EXPECT_TRUE(unknown.HasBonusModifier) << "an id was given, though none is known";
    EXPECT_TRUE(unknown.LocalizedModifierText.empty());
}

// The slots' required ranks are 0, 0, 3 and 10: a slot hides against every rank it reaches down to.
TEST_F(ArenaModels, AStrongOpponentHidesTheSlotsWhoseRequiredRankReachesItsOwn) {
    const ArenaUIModelConverter converter;
    // Seven ids on purpose: two make a pair, so six fill three pairs and the last is left over.
    const std::vector<std::string> ids = {"ashford", "lily", "max", "anne", "vicky", "naru", "jeff"};
    struct Case {
        int rank;
        std::vector<bool> hidden;
    };
    // A slot is hidden when the opponent's rank is no greater than the slot's required rank. Rank
    // 20 hides none, rank 5 hides the slot requiring 10, rank 1 also hides the one requiring 3,
    // and rank 0 hides the first four. The fifth and sixth have no required rank and stay open in
    // these cases.
    for (const Case& c :
         {Case{20, {false, false, false, false, false, false}}, Case{5, {false, false, false, true, false, false}},
          Case{1, {false, false, true, true, false, false}}, Case{0, {true, true, true, true, false, false}}}) {
        const std::vector<UIArenaPairCharacterGroupModel> pairs =
            converter.ConvertToUIArenaPairCharacterGroupModels(ids, nullptr, true, c.rank, false);
        ASSERT_EQ(pairs.size(), 3u) << "the seventh id has no partner";
        for (size_t slot = 0; slot < c.hidden.size(); ++slot) {
            // Maps a flat slot number to its pair and side: slot 3 is the second slot of pairs[1],
            // and slot 4 the first slot of pairs[2].
            const UIArenaCharacterSlotModel& model =
                slot % 2 == 0 ? pairs[slot / 2].CharacterSlot1 : pairs[slot / 2].CharacterSlot2;
            EXPECT_EQ(model.IsUnknown, c.hidden[slot]) << "rank " << c.rank << ", slot " << slot;
            if (model.IsUnknown)
                EXPECT_TRUE(model.CharacterAssetName.empty() && !model.CharacterRarityIconModel)
                    << "a hidden slot gives nothing of its character away";
            else
                EXPECT_FALSE(model.CharacterAssetName.empty());
        }
    }
    // Rank 0 hid the first slot above; with the hiding argument false the same rank leaves it
    // open.
    const std::vector<UIArenaPairCharacterGroupModel> open =
        converter.ConvertToUIArenaPairCharacterGroupModels(ids, nullptr, false, 0, false);
    EXPECT_FALSE(open[0].CharacterSlot1.IsUnknown) << "hiding is the caller's choice";
}

TEST_F(ArenaModels, ABotsSquadComesFromTheSeasonsBotWithItsProgressionShown) {
    const ArenaUIModelConverter converter;
    // The result is optional: a season without a known bot gives no value at all, not an empty
    // list, so it is checked before it is read.
    const std::optional<std::vector<UIArenaPairCharacterGroupModel>> bot =
        converter.ConvertToUIArenaBotPairCharacterGroupModels(true, true, 20, "", true);
    ASSERT_TRUE(bot);
    ASSERT_EQ(bot->size(), 2u);
    const UIArenaCharacterSlotModel& first = (*bot)[0].CharacterSlot1;
    EXPECT_FALSE(first.IsEmpty || first.IsUnknown);
    EXPECT_TRUE(first.IsShowLevel && first.IsShowQuality);
    EXPECT_EQ(first.LevelString, "1");
    EXPECT_TRUE(first.CharacterRoleModel) << "roles were asked for";
    AllowError("ConvertToUIArenaBotPairCharacterGroupModels: Unable to find arena bot data from campaign Id "
               "<no-such-season>.");
    EXPECT_FALSE(converter.ConvertToUIArenaBotPairCharacterGroupModels(true, true, 20, "no-such-season", false));
}

/// The sample game's data with one pair of the season's bot, jeff and vicky, left out of jeff's bonds.
class ArenaModelsWithAMissingBond : public BackendTest {
protected:
    void SetUp() override {
        // The changed data is published before signing in, so the session starts with the bond
        // already missing.
        Server().PublishGameData(R"({"character_bond_type_data": {"jeff": {"bond_to": {"vicky": null}}}})");
        SignIn();
    }
};

// A pair whose bond cannot be looked up shows neither icon and says so under the builder that made it; the other
// pairs keep their bonds and say nothing.
TEST_F(ArenaModelsWithAMissingBond, APairWhoseBondCannotBeFoundShowsNoIconAndIsLoggedByItsBuilder) {
    const ArenaUIModelConverter converter;
    AllowError("TryGetCharacterBond: can't get character bond type data to partnerBondID vicky");
    // Each builder is kept with the name it must log under, so the same checks run on both. The
    // first is given its ids here, the second takes them from the season's bot; both yield jeff
    // with vicky and then lan with naru.
    const struct {
        const char* builder;
        std::function<std::vector<UIArenaPairCharacterGroupModel>()> build;
    } builders[] = {
        {"ConvertToUIArenaPairCharacterGroupModels",
         [&] {
             return converter.ConvertToUIArenaPairCharacterGroupModels({"jeff", "vicky", "lan", "naru"}, nullptr, false,
                                                                       0, false);
         }},
        {"ConvertToUIArenaBotPairCharacterGroupModels",
         [&] { return converter.ConvertToUIArenaBotPairCharacterGroupModels(false, false, 0, "", false).value(); }},
    };
    for (const auto& builder : builders) {
        const std::string line = fmt::format("{}: Unable to get bond between jeff and vicky.", builder.builder);
        // Named before the build, since the line is logged while the pairs are being made.
        ExpectError(line);
        const std::vector<UIArenaPairCharacterGroupModel> pairs = builder.build();
        ASSERT_EQ(pairs.size(), 2u) << builder.builder;
        EXPECT_FALSE(pairs[0].IsFriendImageActive || pairs[0].IsRivalImageActive) << builder.builder;
        EXPECT_TRUE(pairs[1].IsFriendImageActive && !pairs[1].IsRivalImageActive) << "lan and naru are friends";
        // The line starts with the builder's name, so what the first builder logged does not add
        // to the second one's count.
        EXPECT_EQ(CountLogged(line), 1) << builder.builder;
        EXPECT_EQ(CountLogged("Unable to get bond between lan"), 0) << builder.builder;
    }
}

TEST_F(ArenaModels, NoRankShowsADashAndTheOpponentsCardsFollowTheirOrder) {
    const ArenaUIModelConverter converter;
    SelectedOpponentModel opponent;
    opponent.PlayerName = "Cobalt";
    opponent.AvatarId = "avatar_jeff";
    opponent.Rank = 0;
    opponent.SquadModel = MakeShared<ArenaSquadModel>();
    // Two empty ids still make a pair, one with empty slots, so the squad has two pairs and not
    // one.
    opponent.SquadModel->Characters = {"jeff", "vicky", "", ""};
    // Copies the opponent and then changes its name and rank. The squad is held by a shared
    // pointer, so both opponents refer to the same one.
    SelectedOpponentModel second = opponent;
    second.PlayerName = "Minnow";
    second.Rank = 7;
    // The player's own missing rank and the first opponent's rank of 0 must both come out as a
    // dash.
    const UIArenaAttackPanelModel panel =
        converter.ConvertToUIArenaAttackPanelModel(std::nullopt, 0, 0, {opponent, second});
    EXPECT_EQ(panel.SeasonRankString, "-");
    ASSERT_EQ(panel.ArenaOpponentInfoModels.size(), 2u);
    EXPECT_EQ(panel.ArenaOpponentInfoModels[0].RankString, "-");
    EXPECT_EQ(panel.ArenaOpponentInfoModels[1].NameString, "Minnow");
    EXPECT_EQ(panel.ArenaOpponentInfoModels[1].RankString, "7");
    // The second pair comes from the two empty ids: it must be marked empty and show neither bond
    // icon, as there is nobody to look a bond up for.
    const UIArenaPairCharacterGroupModel& empty = panel.ArenaOpponentInfoModels[1].PairingGroupModels.at(1);
    EXPECT_TRUE(empty.CharacterSlot1.IsEmpty && !empty.IsFriendImageActive && !empty.IsRivalImageActive);
}

// The name of what a season modifier aims at, in the player's language; groups that name no target give nothing.
TEST_F(ArenaModels, ASeasonModifiersTargetIsNamedByItsGroup) {
    const ArenaUIModelConverter converter;
    struct Case {
        ModifierGroupEnum group;
        std::string actionId, name, error;
    };
    // The group decides what kind of name is looked up and the action id supplies it. Fang
    // therefore works for an element group but fails for a role group. CharacterDamageUp20 is not
    // supported even with the action that works for CharacterDamageUp30. The failing cases return
    // an empty name and log the error given.
    const Case cases[] = {
        {ModifierGroupEnum::ElementDamageUp30, "m-sa-fang-30", "Fang", ""},
        {ModifierGroupEnum::ElementDamageUp15, "m-sa-blood-15", "Blood", ""},
        {ModifierGroupEnum::RoleDamageUp30, "m-sa-ranger-30", "Ranger", ""},
        {ModifierGroupEnum::CharacterDamageUp30, "m-sa-ruvozoda-30", "Ruvozoda", ""},
        {ModifierGroupEnum::RoleDamageUp15, "m-sa-fang-30", "",
         "GetSeasonModifierParam: Fail to convert Fang to CharacterRoleEnum"},
        {ModifierGroupEnum::CharacterDamageUp20, "m-sa-ruvozoda-30", "",
         "GetSeasonModifierParam: Function is not supported for modifier group CharacterDamageUp20."},
        {ModifierGroupEnum::ElementDamageUp30, "no-such-action", "",
         "GetSeasonModifierParam: Unable to find skill action with id no-such-action."},
    };
    for (const Case& c : cases) {
        if (!c.error.empty())
            AllowError(c.error);
        EXPECT_EQ(converter.GetSeasonModifierParam(c.group, c.actionId), c.name) << c.actionId;
    }
    std::string standard, prime;
    // The texts come back through the last two arguments: the first number stands alone as "4",
    // and the next two are joined as "1/3".
    ArenaUIModelConverter::LocalizedTicketInfo(4, 1, 3, standard, prime);
    EXPECT_EQ(standard, "4");
    EXPECT_EQ(prime, "1/3");
}

} // namespace
} // namespace pellinor
