/*
 * Drives the squad manager through a signed-in player and checks which changes to a preset it
 * accepts, what a refusal leaves behind and which figures a preset derives from its members. Both
 * fixtures edit the starter account, sign in, then hold the manager and the active main preset,
 * which the tests change in place. A refusal is seen through the return value, the popup code and
 * the logged error, whose text is announced before the call. Calls that report through a callback
 * capture locals by reference, so those locals must live until the reply has come.
 */
#include "game/app/game_controller.h"
#include "game/data/character/character_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/progression_data.h"
#include "game/data/squad/enemy_squad_info.h"
#include "game/data/squad/squad_manager.h"
#include "support/backend_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

using testing::ElementsAre;

/// A signed-in player whose main preset 0 holds zenith and chris, and who also owns wakaba and naru.
class SquadRules : public BackendTest {
protected:
    // The starter is edited before signing in, because the sign-in is what gives the player these
    // characters. The manager and the preset are fetched only afterwards. The preset then reads
    // zenith, chris and two empty slots.
    SquadRules() {
        Server().EditStarter(R"({"characters": ["zenith", "chris", "wakaba", "naru"], "squad": ["zenith", "chris"]})");
        SignIn();
        squads = Game().GetSquadManager();
        main = squads->TryGetActiveSquadInfo(SquadTypeEnum::Main);
    }

    // Sets just the id and the XP; the lender's code is passed separately when the rental is
    // added. Callers hand over the address of the result, so they keep it in a local for the
    // length of the call.
    static RentalCharacterModel Rental(std::string id, int xp) {
        RentalCharacterModel rental;
        rental.Id = std::move(id);
        rental.XP = xp;
        return rental;
    }

    Ref<SquadManager> squads;
    // May be null when sign-in gave no active preset. GoogleTest's fatal assertions cannot be used
    // in a constructor, so the tests assert it themselves before dereferencing.
    Shared<SquadInfo> main;
};

TEST_F(SquadRules, EachRefusalShowsItsCode) {
    // These are fragments of the logged errors; RefusalsLogTheirWholeLine holds the complete text
    // for several of them.
    for (const char* log : {"is out of range", "Cannot add duplicate character", "no character with id naru",
                            "please save squad with same index", "No squad info with index : 7"})
        ExpectError(log);
    ASSERT_TRUE(main);
    // Four slots make 3 the last valid index, so the 4 and the 9 used below both lie past the end.
    ASSERT_EQ(main->Characters.size(), 4u);
    // A clone, so that giving it index 1 leaves the real preset at index 0. Saving it under 0 is
    // then a mismatch between the argument and the squad.
    SquadInfo otherIndex = *main->Clone();
    otherIndex.SquadIndex = 1;

    // `change` attempts the operation and returns its success; `code` is the popup that must be
    // the latest one shown afterwards.
    struct Case {
        const char* what;
        std::function<bool()> change;
        const char* code;
    };
    const std::vector<Case> cases = {
        {"a character that is not playable", [&] { return squads->TryAddCharacterToSquad(*main, "nobody"); },
         "5010001"},
        {"a slot out of range", [&] { return squads->TryAddCharacter(*main, 4, "naru"); }, "5010001"},
        {"a member a second time", [&] { return squads->TryAddCharacter(*main, "zenith"); }, "5010003"},
        {"removing a stranger",
         [&] { return squads->TryRemoveCharacterFromSquad(SquadTypeEnum::Main, 0, std::string("naru")); }, "5010002"},
        {"swapping out of range", [&] { return squads->TrySwapSquadCharacterIndex(*main, 0, 9); }, "5010007"},
        {"saving under another index", [&] { return squads->TrySaveSquad(SquadTypeEnum::Main, 0, &otherIndex); },
         "5010008"},
    };
    // Every case must leave the slots as they were, which also keeps the cases independent of each
    // other. `before` is a copy, since a reference would follow the change it is meant to detect.
    for (const Case& c : cases) {
        const std::vector<std::string> before = main->Characters;
        EXPECT_FALSE(c.change()) << c.what;
        EXPECT_EQ(ShownErrors().back(), c.code) << c.what;
        EXPECT_EQ(main->Characters, before) << c.what;
    }

    // Starts empty so that a callback that never ran differs from one that reported failure: an
    // empty optional does not equal false. Nothing awaits the backend here, so the refusal has to
    // arrive before UpdateSquadPreset returns.
    std::optional<bool> stored;
    squads->UpdateSquadPreset(SquadTypeEnum::Main, 7, Unguarded([&](bool ok) { stored = ok; }));
    EXPECT_EQ(stored, false);
    EXPECT_EQ(ShownErrors().back(), "5010009");
}

TEST_F(SquadRules, APactMemberStaysOnlyWhileItsCharacterHoldsTheSlot) {
    ASSERT_TRUE(main);
    // Read before the rental joins, because adding it recalculates the average in place.
    const int ownLevel = main->AverageLevel;
    ExpectError("Character index 3 is out of range");

    // A preset too short for the pact member's slot refuses it and keeps the record it had.
    SquadInfo shortPreset = *main->Clone();
    // Leaves indexes 0 and 1, while the pact member's slot is index 3.
    shortPreset.Characters.resize(2);
    const Shared<SquadRentedCharacterInfo> kept = shortPreset.RentedCharacter;
    // The XP is far above the starters' so that the average visibly rises; since it is rounded
    // down, a small gain could disappear. The player owns wakaba too, but she is not in this
    // preset, so the rental is accepted.
    const RentalCharacterModel strong = Rental("wakaba", 1'000'000);
    EXPECT_FALSE(squads->TryAddRentalCharacterToSquad(shortPreset, "FRIEND1", &strong));
    EXPECT_EQ(shortPreset.RentedCharacter, kept);

    ASSERT_TRUE(squads->TryAddRentalCharacterToSquad(*main, "FRIEND1", &strong));
    EXPECT_EQ(main->Characters[SquadManager::PACT_MEMBER_CHARACTER_INDEX], "wakaba");
    ASSERT_TRUE(main->RentedCharacter);
    EXPECT_EQ(main->RentedCharacter->OwnerCode, "FRIEND1");
    EXPECT_GT(main->AverageLevel, ownLevel) << "the pact member counts in the average level";

    // The player's own character takes the slot over: the record and its levels go with the rented one.
    ASSERT_TRUE(squads->TryAddCharacter(*main, SquadManager::PACT_MEMBER_CHARACTER_INDEX, "naru"));
    // Naru replaces the rented wakaba in slot 3 and slot 2 stays empty: adding at a given index
    // does not move the member to the first gap.
    EXPECT_FALSE(main->RentedCharacter);
    EXPECT_THAT(main->Characters, ElementsAre("zenith", "chris", "", "naru"));
}

TEST_F(SquadRules, EveryCallerOfAPresetUpdateHearsItsOwnReply) {
    // Without an index the character goes to the first empty slot, here 2, which the last check
    // reads back.
    ASSERT_TRUE(squads->TryAddCharacter(*main, "wakaba"));
    std::vector<std::string> heard;
    squads->UpdateSquadPreset(SquadTypeEnum::Main, 0,
                              Unguarded([&](bool ok) { heard.push_back(ok ? "first" : "first failed"); }));
    // Sent for the same preset before the first reply is awaited. Both callbacks must still run,
    // each once and in the order of the calls.
    squads->UpdateSquadPreset(SquadTypeEnum::Main, 0,
                              Unguarded([&](bool ok) { heard.push_back(ok ? "second" : "second failed"); }));
    AwaitBackend();
    EXPECT_THAT(heard, ElementsAre("first", "second"));

    // Reloads the player and looks the preset up again instead of reading `main`, so the check
    // sees what was stored and not the local edit.
    RefreshPlayer();
    EXPECT_EQ(Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main)->Characters[2], "wakaba");
}

TEST_F(SquadRules, BlitzPresetsKeepTheirCharactersApartAndMissingPresetsAreFilledIn) {
    ExpectError("No handle case for Type Story");
    ExpectError("Cannot add same character in multiple squad.");
    // Three different reasons to refuse: a kind without presets, an index beyond those allowed,
    // and a preset that already exists.
    EXPECT_FALSE(squads->TryCreateNewSquad(SquadTypeEnum::Story, 0));
    EXPECT_FALSE(squads->TryCreateNewSquad(SquadTypeEnum::Blitz, 2));
    EXPECT_FALSE(squads->TryCreateNewSquad(SquadTypeEnum::Blitz, 1)) << "the starter has blitz presets 0 and 1";
    const Shared<SquadInfo> first = squads->TryGetSquadInfo(SquadTypeEnum::Blitz, 0);
    const Shared<SquadInfo> second = squads->TryGetSquadInfo(SquadTypeEnum::Blitz, 1);
    ASSERT_TRUE(first && second);

    // Counts the popups, since the latest code alone could not show that nothing new appeared.
    const size_t shown = ShownErrors().size();
    EXPECT_FALSE(squads->TryAddCharacter(*second, 0, "zenith"));
    EXPECT_EQ(ShownErrors().size(), shown) << "the refusal shows no popup";
    // The final argument lifts the rule that keeps a character to one blitz preset. Main presets
    // have no such rule: zenith stands in main preset 0 and still joins preset 1 below without the
    // flag.
    EXPECT_TRUE(squads->TryAddCharacter(*second, 0, "zenith", true));
    const Shared<SquadInfo> mainSecond = squads->TryCreateNewSquad(SquadTypeEnum::Main, 1);
    ASSERT_TRUE(mainSecond);
    EXPECT_TRUE(squads->TryAddCharacter(*mainSecond, 0, "zenith"));

    ASSERT_TRUE(first->IsActive);
    // Saving a null squad removes the preset. `first` keeps its own object alive, but the manager
    // no longer finds it, and the active mark passes to the remaining preset.
    ASSERT_TRUE(squads->TrySaveSquad(SquadTypeEnum::Blitz, 0, nullptr));
    EXPECT_FALSE(squads->TryGetSquadInfo(SquadTypeEnum::Blitz, 0));
    EXPECT_TRUE(second->IsActive);

    // Without preset 0, creating preset 1 fills 0 in first; with none active, 0 becomes the active one.
    ASSERT_TRUE(squads->TrySaveSquad(SquadTypeEnum::Tower, 0, nullptr));
    ASSERT_TRUE(squads->TryCreateNewSquad(SquadTypeEnum::Tower, 1));
    const Shared<SquadInfo> filler = squads->TryGetSquadInfo(SquadTypeEnum::Tower, 0);
    ASSERT_TRUE(filler);
    // Four empty strings: a filled-in preset has its full number of slots, so index checks work on
    // it as on any other.
    EXPECT_EQ(filler->Characters, std::vector<std::string>(4));
    // Must be checked before the next line, because TryGetActiveSquadInfo itself marks the preset
    // active when none is.
    EXPECT_FALSE(filler->IsActive);
    EXPECT_EQ(squads->TryGetActiveSquadInfo(SquadTypeEnum::Tower), filler);
    EXPECT_TRUE(filler->IsActive);
}

/// Max and Anne are of the spirit, Lily of sin and Ashford of blood.
class SquadFigures : public BackendTest {
protected:
    // Ashford is owned but left out of the squad, so a test can add a third element later. The
    // fourth slot stays empty, which leaves Lily without a partner.
    SquadFigures() {
        Server().EditStarter(R"({"characters": ["max", "anne", "lily", "ashford"], "squad": ["max", "anne", "lily"]})");
        SignIn();
        squads = Game().GetSquadManager();
        main = squads->TryGetActiveSquadInfo(SquadTypeEnum::Main);
    }

    Ref<SquadManager> squads;
    Shared<SquadInfo> main;
};

// Two cadets of one element count once; the average level is rounded down; an enemy wave pairs its slots two by two.
TEST_F(SquadFigures, APresetCountsItsDistinctElementsAndTheFlooredMeanOfItsLevels) {
    ASSERT_TRUE(main);
    EXPECT_EQ(main->BonusElement, 2) << "two spirits and a sin";

    GameDataManager& data = *Game().GetGameDataManager();
    PlayerCharacter& owned = Game().GetUserDataManager()->UserData().GetPlayerCharacter();
    // Gives the character exactly the total XP that the level requires, and one limit break so
    // that the level cap allows 11. The preset's figures do not follow until they are
    // recalculated.
    const auto setLevel = [&](const char* id, int level) {
        owned.TryGetUnlockedCharacter(id)->XP = data.TryGetCharacterXPDataByLevel(level)->CumulativeXPRequired;
        owned.TryGetUnlockedCharacter(id)->LimitBreak = 1;
    };
    // Guards the setup: with a cap under 11 the levels set below would not be reached and the
    // average would mean something else.
    ASSERT_GE(data.GetPlayerCharacterLimitBreakData().GetOr(1)->MaxLevel, 11);
    setLevel("max", 10);
    setLevel("anne", 11);
    setLevel("lily", 11);
    squads->UpdateSquadInternalData(*main);
    // (10 + 11 + 11) / 3 is 10.67, so rounding to nearest would give 11. The empty slot is left
    // out of the division; counting it would give 32 / 4 = 8.
    EXPECT_EQ(main->AverageLevel, 10);

    ASSERT_TRUE(squads->TryAddCharacter(*main, "ashford"));
    // Spirit, sin and blood. Adding a member recalculates the figures by itself, unlike the direct
    // XP edits above.
    EXPECT_EQ(main->BonusElement, 3);

    // The slots pair as 0 with 1, 2 with 3 and 4 with 5. Lily in 3 faces the empty slot 2, and
    // Ashford in 4 would need a slot 5 that does not exist.
    const Shared<EnemySquadInfo> wave = squads->CreateEnemySquadInfo({"max", "anne", "", "lily", "ashford"});
    ASSERT_EQ(wave->CharacterPairings.size(), 5u);
    EXPECT_FALSE(wave->CharacterPairings[2]) << "an empty slot has no pairing";
    for (const int slot : {0, 1, 3, 4})
        ASSERT_TRUE(wave->CharacterPairings[slot]) << slot;
    EXPECT_EQ(wave->CharacterPairings[0]->PartnerSquadIndex, 1);
    EXPECT_EQ(wave->CharacterPairings[1]->PartnerSquadIndex, 0);
    EXPECT_EQ(wave->CharacterPairings[1]->BondType, BondTypeEnum::Friend);
    EXPECT_FALSE(wave->CharacterPairings[3]->HasPartner()) << "its partner's slot is empty";
    EXPECT_FALSE(wave->CharacterPairings[4]->HasPartner()) << "its partner's slot is past the end";
}

// Max and Anne stand in the first pair and are friends; Lily's partner slot is empty. A bond adds the bonus of every
// level that it has reached, on top of the squad's two elements, and only to a cadet with a partner.
TEST_F(SquadFigures, ABondWithThePartnerAddsEveryLevelReachedOnTopOfTheElements) {
    ASSERT_TRUE(main);
    GameDataManager& data = *Game().GetGameDataManager();
    PlayerCharacter& owned = Game().GetUserDataManager()->UserData().GetPlayerCharacter();
    // Bond progress is stored on Max under the partner's bond id, which is looked up from her
    // character id.
    const std::optional<std::string> anneBond = data.TryGetBondID("anne");
    ASSERT_TRUE(anneBond);
    (*owned.TryGetUnlockedCharacter("max")->CharacterBondsProgression)[*anneBond] = 140; // bond level 5
    ASSERT_TRUE(main->TryGetCharacterPairingInfo("max")->HasPartner());
    ASSERT_FALSE(main->TryGetCharacterPairingInfo("lily")->HasPartner());

    const CharacterManager& characters = *Game().GetCharacterManager();
    // The baseline: the same character in the same preset with bonds switched off. Comparing
    // against it cancels base stats and level, leaving only what the bond adds.
    OverrideStatConfig withoutBonds;
    withoutBonds.IsBondStatCalculationDisable = true;
    const auto stats = [&](const char* id, const OverrideStatConfig& config) {
        return characters.TryGetPlayerCharacterStatInfo(id, main.Get(), config);
    };
    // Percentages on one stat are summed before they are applied: 3 % from elements and 3 % from
    // the bond make 1.06, against 1.03 without the bond, a ratio of about 1.0291. Applying them
    // one after the other would give 1.03, which the tolerance of 1e-5 tells apart.
    const Shared<CharacterStatInfo> bonded = stats("max", {}), apart = stats("max", withoutBonds);
    ASSERT_TRUE(bonded && apart);
    // Friends' levels 1 to 5: health +1.5 % twice, defense +1.5 %, assist rate +3 and restoration +2 %; the two
    // elements already give health +3 %.
    EXPECT_NEAR(bonded->Health / apart->Health, 1.06f / 1.03f, 1e-5);
    // The full 1.015 appears because the two elements add nothing to defense that would dilute the
    // ratio.
    EXPECT_NEAR(bonded->Defense / apart->Defense, 1.015f, 1e-5);
    // The assist rate grows by a flat amount, so it is compared as a difference: 3 points are
    // 0.03.
    EXPECT_NEAR(bonded->AssistRate - apart->AssistRate, 0.03f, 1e-5);
    EXPECT_NEAR(bonded->Restoration / apart->Restoration, 1.02f, 1e-5);
    // Exact equality, as none of the bond levels 1 to 5 touches attack.
    EXPECT_EQ(bonded->Attack, apart->Attack);

    const Shared<CharacterStatInfo> alone = stats("lily", {}), aloneApart = stats("lily", withoutBonds);
    ASSERT_TRUE(alone && aloneApart);
    EXPECT_EQ(alone->Health, aloneApart->Health) << "no partner, no bond bonus";
}

TEST_F(SquadRules, RefusalsLogTheirWholeLine) {
    ASSERT_TRUE(main);
    PlayerCharacter& owned = Game().GetUserDataManager()->UserData().GetPlayerCharacter();
    // `refuse` returns nothing because the calls differ in what they give back; cases that care
    // about the result check it inside. `lines` lists every error the call logs, in order, so the
    // swap has two.
    const struct {
        const char* what;
        std::function<void()> refuse;
        std::vector<std::string> lines;
    } cases[] = {
        {"a member a second time",
         [&] { squads->TryAddCharacter(*main, "zenith"); },
         {"SquadManager:TryAddCharacter - Cannot add duplicate character in the same squad!!"}},
        {"removing a stranger",
         [&] { squads->TryRemoveCharacterFromSquad(SquadTypeEnum::Main, 0, std::string("naru")); },
         {"SquadManager:TryRemoveCharacter - Cannot remove character because there's no character with id naru in "
          "squad!!"}},
        {"swapping out of range",
         [&] { squads->TrySwapSquadCharacterIndex(*main, 0, 9); },
         {"SquadManager:IsCharacterIndexOutOfRange - Character index 9 is out of range!!",
          "SquadManager:TrySwapCharacterIndex - Cannot swap character index because the index is out of range!!"}},
        {"an owned character without an id",
         [&] { EXPECT_FALSE(owned.TryGetUnlockedCharacter("")); },
         {"TryGetUnlockedCharacter: id of character should not be null or empty."}},
        {"forgetting a new character without an id",
         [&] { owned.RemoveNewOwnedCharacterId(""); },
         {"RemoveNewOwnedCharacterId: Character Id(s) can't be null or empty."}},
        {"a pact member looked up where the kind has no presets",
         [&] { EXPECT_FALSE(squads->TryGetRentedCharacterFromSquadType(SquadTypeEnum::Story, "wakaba")); },
         {"SquadManager| TryGetRentedCharacterFromSquadType: Fail to get squad type info of squad type <Story>."}},
        {"a pact member lent to two blitz presets",
         [&] {
             const RentalCharacterModel lent = Rental("wakaba", 0);
             // The final `true` lets both blitz presets take the same rental. The lookup then
             // finds wakaba twice and returns nothing, since it cannot tell which record is meant.
             for (const int index : {0, 1}) {
                 const Shared<SquadInfo> preset = squads->TryGetSquadInfo(SquadTypeEnum::Blitz, index);
                 ASSERT_TRUE(preset && squads->TryAddRentalCharacterToSquad(*preset, "FRIEND1", &lent, true));
             }
             EXPECT_FALSE(squads->TryGetRentedCharacterFromSquadType(SquadTypeEnum::Blitz, "wakaba"));
         },
         {"SquadManager| TryGetRentedCharacterFromSquadType: Squad type <BossRaid> is not allow same character amongs "
          "squad but found rented character <wakaba> in <2> squads."}},
        {"bonds of a character without an id",
         [&] { EXPECT_TRUE(owned.GetBondProgression("")->empty()); },
         {"GetBondProgression: id of character should not be null or empty."}},
    };
    for (const auto& c : cases) {
        for (const std::string& line : c.lines)
            AllowError(line);
        // The log keeps growing across the cases, so only entries from this position on belong to
        // the current call. Entries of other kinds are skipped.
        const size_t before = Logged().size();
        c.refuse();
        std::vector<std::string> logged;
        for (size_t i = before; i < Logged().size(); ++i) {
            if (Logged()[i].kind == LogKind::Error)
                logged.push_back(Logged()[i].text);
        }
        // Requires the exact number, so an additional error fails the case too. It is fatal
        // because the loop below indexes `c.lines` by the position in `logged`.
        ASSERT_EQ(logged.size(), c.lines.size()) << c.what << ": " << fmt::format("{}", fmt::join(logged, " / "));
        for (size_t i = 0; i < logged.size(); ++i)
            EXPECT_TRUE(logged[i].ends_with(c.lines[i])) << c.what << ": " << logged[i];
    }
}

} // namespace
} // namespace pellinor
