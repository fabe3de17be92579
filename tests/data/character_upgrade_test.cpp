/*
 * Drives the character upgrades of CharacterManager against a test server, from the local checks
 * through the request to the reply. An upgrade can end in several ways: refused before it is sent,
 * refused by the server, lost on the way, or answered with changes to the player's character. The
 * tests tell these apart by request counts, log lines, shown error codes and the failure event,
 * which the fixture records in one list. Calls only start a request, so a test has to wait for the
 * backend before it looks at the outcome.
 */
#include "game/app/game_controller.h"
#include "game/data/character/character_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/item_data.h"
#include "game/data/records/progression_data.h"
#include "support/backend_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

using Path = CharacterUpgradePath;
using sandbox::FaultKind;
using testing::Contains;
using testing::ElementsAre;
using testing::Pair;

// Signs in with an account that owns only ashford, so any other id stands for a character that is
// not owned.
class CharacterUpgrades : public BackendTest {
protected:
    CharacterUpgrades() {
        // The starter account has to be changed before signing in, since that is when the client
        // takes over the player's data.
        Server().EditStarter(R"({"characters": ["ashford"], "squad": ["ashford"]})");
        SignIn();
        Game().GetCharacterManager()->EventCharacterUpgradeFailed.Add(&listener,
                                                                      [this](Path path) { failed.push_back(path); });
    }

    CharacterManager& Characters() const { return *Game().GetCharacterManager(); }
    // Raises the experience on the client's model only. This passes the manager's own level check,
    // but the server still knows the old value, so it suits tests where the server's answer is a
    // fault anyway.
    void MakeEnhanceable() const {
        Game().GetUserDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter("ashford")->XP =
            100'000'000;
    }

    /// Levels the character on the server past the enhanceable level, and gives what a roll and a choice cost.
    void MakeEnhanceableOnServer() {
        // At 10,000 experience a card, 5000 cards are worth 50,000,000.
        Server().Give("card_cadet_4", 5000);
        Server().Give("SoftCurrency", 100'000'000);
        const auto needs = Characters().TryGetUpgradeRequirements("ashford", CharacterUpgradeTypeEnum::Enhancement, 0);
        // A fatal assertion leaves only this helper. The calling test goes on and fails at its own
        // first check.
        ASSERT_TRUE(needs);
        for (const auto& [id, material] : needs->UpgradeMaterials)
            Server().Give(id, material.RequiredAmount);
        // A choice is paid with a different material than a roll, so its cost is read from the
        // selection config and given as well.
        const auto& choice = *Game().GetGameDataManager()->GetEnhancementSelectionConfig();
        Server().Give(choice.RequireMaterialItemId, choice.RequireMaterialItemAmount);
        // The gifts exist only on the server until the player is refreshed, and the level-up below
        // spends them.
        RefreshPlayer();
        Characters().UpdateCharacterXPFromItem("ashford", {{"SoftCurrency", 1}}, {{"card_cadet_4", 5000}});
        // Without this wait, the caller could try to enhance while the character is still at its
        // old level on this side.
        AwaitBackend();
    }
    // Looks the model up anew on each call, so a test reads the state after the latest reply and
    // not a pointer kept from before it.
    Shared<PlayerCharacterModel> Ashford() const {
        return Game().GetUserDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter("ashford");
    }

    Object listener;
    std::vector<Path> failed;
};

TEST_F(CharacterUpgrades, AnEnhancementThatItsChecksRefuseIsNotSent) {
    struct Case {
        std::string_view name;
        bool isSelection;
        std::string characterId;
        bool isEnhanceable;
        std::string expected;
    };
    // Each case breaks one condition. The character that is not owned is tried with ashford at a
    // high level, and the choice passes the ownership and level checks, so that only the missing
    // roll can stop it.
    const Case cases[] = {
        {"a roll for a character not owned", false, "nora", true,
         "EnhanceCharacter Character:nora is not unlocked character"},
        {"a roll below the level", false, "ashford", false, "EnhanceCharacter Character:ashford is not enhanceable"},
        {"a choice for a character not owned", true, "nora", true,
         "EnhanceSelectionCharacter Character:nora is not unlocked character"},
        {"a choice on a preset never rolled", true, "ashford", true,
         "EnhanceSelectionCharacter Character:ashford is not enhanced before enhance selection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each case, because the cases share one account and the level would otherwise
        // carry over.
        Ashford()->XP = c.isEnhanceable ? 100'000'000 : 0;
        ExpectError(c.expected);
        const bool isSent = c.isSelection ? Characters().EnhanceSelectionCharacter(c.characterId, 1, 0,
                                                                                   BonusStatTypeEnum::AttackPercent)
                                          : Characters().EnhanceCharacter(c.characterId, 1, {});
        // Gives a request that was sent by mistake the time to arrive, so that the count of 0
        // below means something.
        AwaitBackend();
        EXPECT_FALSE(isSent);
        EXPECT_EQ(CountLogged(c.expected), 1);
    }
    EXPECT_EQ(Server().RequestCount("character/enhance"), 0u);
    // A local refusal is told through the return value and the log. The failure event is kept for
    // requests that were really sent.
    EXPECT_TRUE(failed.empty());
}

TEST_F(CharacterUpgrades, AChoiceAfterARollIsSentAndItsReplyPatchesTheCharacter) {
    // The roll and the choice are both answered by the server here, so raising the level on the
    // client alone would not be enough.
    MakeEnhanceableOnServer();
    int updates = 0;
    Characters().EventCharacterEnhancementUpdated.Add(&listener, [&] { ++updates; });

    ASSERT_TRUE(Characters().EnhanceCharacter("ashford", 1, {}));
    AwaitBackend();
    // The choice depends on this: on a preset without a roll it is refused before it is sent.
    ASSERT_TRUE(Ashford()->TryGetEnhancementsFromPresetIndex(1));

    const BonusStatTypeEnum stat = BonusStatTypeEnum::AttackPercent;
    // The first 1 is the preset that was just rolled, the second the slot within it.
    ASSERT_TRUE(Characters().EnhanceSelectionCharacter("ashford", 1, 1, stat));
    AwaitBackend();
    // The stat travels as the name used in the game data, not as the number of the enum.
    EXPECT_THAT(Server().LastRequest("enhance_selection"), Contains(Pair("StatType", "attack_p")));
    const auto slots = Ashford()->TryGetEnhancementsFromPresetIndex(1);
    ASSERT_TRUE(slots && slots->TryGet(1));
    EXPECT_EQ((*slots->TryGet(1))->BonusStatType, stat);
    // One update for the roll and one for the choice.
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(failed.empty());
}

TEST_F(CharacterUpgrades, AFailedReplyLogsItsPathsLine) {
    AllowError("NetworkBackendManager");
    // Needed for the enhancement case alone, which would otherwise fail its level check and never
    // reach the injected fault.
    Ashford()->XP = 100'000'000;
    struct Case {
        std::string fault;
        FaultKind kind;
        std::function<void(CharacterManager&)> send;
        // Compared as text, so the spacing matters: the line for a refused quality upgrade has no
        // space after the colon, while the one for a lost call has. Evening them out would break
        // one of the two cases.
        std::string line;
        // Empty where no code is expected from the upgrade itself, and the check is then skipped.
        std::string shownCode;
    };
    const Case cases[] = {
        {"characterprogression/update_xp_from_item", FaultKind::Refuse,
         [](CharacterManager& m) { m.UpdateCharacterXPFromItem("ashford", {}, {{"card_cadet_4", 1}}); },
         "OnUpdateCharacterXPResponsed: update character xp request has failed due to ", "5030001"},
        {"characterprogression/upgrade_quality", FaultKind::Refuse,
         [](CharacterManager& m) { m.UpgradeCharacterQuality("ashford"); },
         "OnUpgradeCharacterQualityResponded:upgrade character quality request has failed due to ", "5030002"},
        {"limit_break", FaultKind::Refuse, [](CharacterManager& m) { m.UpgradeCharacterLimitBreak("ashford", {}); },
         "OnUpgradeCharacterLimitBreakResponded:upgrade character limit break request has failed due to ", "5030008"},
        {"characterequipmentprogression/update_xp_from_item", FaultKind::Refuse,
         [](CharacterManager& m) {
             m.UpdateCharacterEquipmentXPFromItem("ashford", EquipmentAttributeEnum::Utility, {}, {{"card_gear_1", 1}});
         },
         "OnUpdateCharacterEquipmentXPResponsed: update character equipment xp request has failed due to ", "5030004"},
        {"characterequipmentprogression/upgrade_quality", FaultKind::Refuse,
         [](CharacterManager& m) { m.UpgradeCharacterEquipmentTier("ashford", EquipmentAttributeEnum::Utility); },
         "OnUpgradeCharacterEquipmentTierResponsed: update character equipment tier request has failed due to ",
         "5030005"},
        {"character/enhance", FaultKind::Refuse, [](CharacterManager& m) { m.EnhanceCharacter("ashford", 1, {}); },
         "OnEnhanceCharacterResponsed: Enhance character request has failed due to ", "5030007"},
        // The request queue shows its own message for a lost call.
        {"characterprogression/upgrade_quality", FaultKind::Cut,
         [](CharacterManager& m) { m.UpgradeCharacterQuality("ashford"); },
         "OnUpgradeCharacterQualityResponded: upgrade character quality request has failed due to ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ExpectError(c.line);
        // Shown errors pile up over the whole loop, so the length before the call marks where this
        // case's own errors begin.
        const size_t shown = ShownErrors().size();
        Server().InjectFault({.path = c.fault, .kind = c.kind});
        c.send(Characters());
        // Also ends the request before the next case starts. The quality path is used twice, and a
        // call made while the first was still in flight would be dropped.
        AwaitBackend();
        EXPECT_EQ(CountLogged(c.line), 1);
        const auto errors = ShownErrors();
        // Exactly one code may be new, so a second message for the same failure would be caught
        // too.
        if (!c.shownCode.empty())
            EXPECT_THAT(std::vector(errors.begin() + static_cast<long>(shown), errors.end()), ElementsAre(c.shownCode));
    }
}

// Waits after each call, so the recorded paths come in the order of the calls. Both kinds of
// failure are used, because a refusal and a lost call have to end in the same event.
TEST_F(CharacterUpgrades, ARefusedOrLostUpgradeNamesItsPathSoItsScreenStopsWaiting) {
    AllowError("request has failed");
    AllowError("NetworkBackendManager");
    Server().InjectFault({.path = "limit_break", .kind = FaultKind::Refuse});
    Characters().UpgradeCharacterLimitBreak("ashford", {});
    AwaitBackend();
    Server().InjectFault({.path = "upgrade_skill", .kind = FaultKind::Cut});
    Characters().UpgradeCharacterSkill("ashford", "flash");
    AwaitBackend();

    // The enhancement checks the character's level before it sends.
    MakeEnhanceable();
    Server().InjectFault({.path = "character/enhance", .kind = FaultKind::Cut});
    // Asserted because a local refusal would send nothing, and the last path would be missing
    // below for the wrong reason.
    ASSERT_TRUE(Characters().EnhanceCharacter("ashford", 1, {}));
    AwaitBackend();
    EXPECT_THAT(failed, ElementsAre(Path::LimitBreak, Path::Skill, Path::Enhancement));
}

// The level, quality, limit break and skill paths drop a call while their request is in flight; the anima gear's
// paths send every call. The level and quality screens hear of a refusal too.
TEST_F(CharacterUpgrades, OnlyTheFirstFourPathsWaitForTheirRequestInFlight) {
    AllowError("request has failed");
    AllowError("NetworkBackendManager");
    std::vector<std::string> heard;
    Characters().EventCharacterXPUpdatedFromItem.Add(
        &listener, [&](bool isSuccess, const CharacterManager::Amounts& items) {
            heard.push_back(fmt::format("xp {} {}", isSuccess, items.size()));
        });
    Characters().EventUpgradeCharacterQualityFinished.Add(
        &listener, [&](bool isSuccess) { heard.push_back(fmt::format("quality {}", isSuccess)); });
    // Only the level and quality requests are refused, since these are the two whose finishing
    // events are recorded here.
    Server().InjectFault({.path = "characterprogression/update_xp_from_item", .kind = FaultKind::Refuse});
    Server().InjectFault({.path = "characterprogression/upgrade_quality", .kind = FaultKind::Refuse});
    // Nothing is awaited between the two rounds, so each call of the second round meets the first
    // one's request still in flight.
    for (int call = 0; call < 2; ++call) {
        Characters().UpdateCharacterXPFromItem("ashford", {}, {{"card_cadet_4", 1}});
        Characters().UpgradeCharacterQuality("ashford");
        Characters().UpgradeCharacterLimitBreak("ashford", {});
        Characters().UpgradeCharacterSkill("ashford", "flash");
        Characters().UpgradeCharacterEquipmentTier("ashford", EquipmentAttributeEnum::Utility);
        Characters().UpdateCharacterEquipmentXPFromItem("ashford", EquipmentAttributeEnum::Utility, {},
                                                        {{"card_gear_1", 1}});
    }
    AwaitBackend();
    for (const char* path : {"characterprogression/update_xp_from_item", "characterprogression/upgrade_quality",
                             "characterprogression/limit_break", "character/upgrade_skill"})
        EXPECT_EQ(Server().RequestCount(path), 1u) << path;
    for (const char* path :
         {"characterequipmentprogression/upgrade_quality", "characterequipmentprogression/update_xp_from_item"})
        EXPECT_EQ(Server().RequestCount(path), 2u) << path;
    // A refused level-up reports no items. Each event is heard once because the second call was
    // dropped, and the order is left open since the two replies do not depend on each other.
    EXPECT_THAT(heard, testing::UnorderedElementsAre("xp false 0", "quality false"));
}

// A step's cost is counted against what the player holds on this side: exactly enough is enough, one short is not,
// and the call still answers. The automatic pick takes the largest cards first and lists every card of its kind.
TEST_F(CharacterUpgrades, AStepsCostIsCountedAgainstWhatIsHeldAndTheAutomaticPickTakesTheLargestCardsFirst) {
    UserDataModel& player = Game().GetUserDataManager()->UserData();
    // Sets the amount held and does not add to it: going from 2 to 1 below really leaves one
    // scroll.
    const auto hold = [&](const char* itemId, int amount) {
        player.GetPlayerInventory().SetData(
            MakeShared<InventoryModel>(InventoryModel{.ItemId = itemId, .Amount = amount}));
    };
    const auto costOfFirstBasicAttackStep = [&] {
        return Characters().TryGetUpgradeRequirements("ashford", CharacterUpgradeTypeEnum::BasicAttack, 1);
    };
    // Exactly the price of the step, two scrolls and 300 coins, so one less of either has to tip
    // the result.
    hold("scroll_enforcer_1", 2);
    player.GetPlayerWallet().SetPlayerCurrency(CurrencyId::SoftCurrency, 300);
    std::optional<UpgradeRequirements> cost = costOfFirstBasicAttackStep();
    ASSERT_TRUE(cost);
    EXPECT_TRUE(cost->IsReachRequirement);
    ASSERT_EQ(cost->UpgradeMaterials.Keys(), std::vector<std::string>{"scroll_enforcer_1"});
    EXPECT_EQ(std::pair(cost->UpgradeMaterials.at("scroll_enforcer_1").OwnedAmount,
                        cost->UpgradeMaterials.at("scroll_enforcer_1").RequiredAmount),
              std::pair(2, 2));
    ASSERT_EQ(cost->Currencies.Keys(), std::vector<std::string>{"SoftCurrency"});
    EXPECT_EQ(cost->Currencies.at("SoftCurrency").RequiredAmount, 300);

    hold("scroll_enforcer_1", 1);
    cost = costOfFirstBasicAttackStep();
    ASSERT_TRUE(cost);
    EXPECT_FALSE(cost->IsReachRequirement) << "a scroll short";
    // The scrolls are made whole again first, so that the missing coin is the only shortage.
    hold("scroll_enforcer_1", 2);
    player.GetPlayerWallet().SetPlayerCurrency(CurrencyId::SoftCurrency, 299);
    cost = costOfFirstBasicAttackStep();
    ASSERT_TRUE(cost);
    EXPECT_FALSE(cost->IsReachRequirement) << "a coin short";
    // An unknown step gives no cost at all, unlike a step that is merely too expensive, which
    // still lists its materials.
    ExpectError("gameData doesn't contain upgrade requirement");
    EXPECT_FALSE(Characters().TryGetUpgradeRequirements("ashford", CharacterUpgradeTypeEnum::BasicAttack, 999));

    // Cards of 10,000, 2,000, 500 and 100 experience, held 0, 1, 10 and 10, towards 3,150 more.
    hold("card_cadet_4", 0);
    hold("card_cadet_3", 1);
    hold("card_cadet_2", 10);
    hold("card_cadet_1", 10);
    // The target stays at 3650 and only the current experience varies, so 500 leaves 3150 to fill
    // and 3650 leaves nothing.
    const auto picked = [&](int currentXP) {
        std::vector<std::pair<std::string, int>> counts;
        for (const auto& [card, count] : Characters().TryGetAutoUpgradeLevelMaterialsFromInventory(
                 3650, currentXP, LevelUpgradeMaterialSubtype::CharacterTicket))
            counts.emplace_back(card->ID, count);
        return counts;
    };
    // The one 2,000 card leaves 1150. Three cards of 500 cover that with 350 to spare, so the 100s
    // are not touched, although two 500s and two 100s would have come closer. Each kind of card is
    // rounded up as far as the stock allows before a smaller one is considered.
    EXPECT_THAT(picked(500), ElementsAre(Pair("card_cadet_4", 0), Pair("card_cadet_3", 1), Pair("card_cadet_2", 3),
                                         Pair("card_cadet_1", 0)));
    // With the target already met every count is 0, yet the cards are still listed, so a caller
    // has to look at the counts and not at whether the list is empty.
    EXPECT_THAT(picked(3650), ElementsAre(Pair("card_cadet_4", 0), Pair("card_cadet_3", 0), Pair("card_cadet_2", 0),
                                          Pair("card_cadet_1", 0)));

    hold("shard_ashford", 7);
    EXPECT_EQ(Characters().TryGetCharacterShardAmountFromInventory("ashford"), 7);
    ExpectError("doesn't contain upgrade material data for Id nobody");
    // An unknown character gives an empty result, which differs from an amount of 0.
    EXPECT_FALSE(Characters().TryGetCharacterShardAmountFromInventory("nobody"));
}

TEST_F(CharacterUpgrades, AnUnknownLimitBreakGivesNoLevel) {
    // The level cap is read from the limit break's record, so without a record for 999 there is no
    // level to give. The second call shows that ashford's own limit break does resolve.
    ExpectError("missing limit break game data");
    EXPECT_FALSE(Characters().GetPlayerCharacterLevelInfo(0, 999));
    EXPECT_TRUE(Characters().TryGetPlayerCharacterLevelInfo("ashford"));
}

} // namespace
} // namespace pellinor
