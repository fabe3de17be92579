/*
 * Follows bond experience from a backend reply into the table that PlayerCharacter keeps for the
 * signed-in account. That table starts from the default bonds of the game data, and replies then
 * overwrite single pairs in it. The tests check that the defaults stay untouched, and that owned
 * characters see new values without being fetched again.
 */
#include "game/backend/models/character_models.h"
#include "game/data/player/player_character.h"
#include "game_data_test.h"

namespace pellinor {
namespace {

class BondCopies : public GameDataTest {
protected:
    BondCopies() {
        Load(R"({"default_bonds": {"bond_a": {"bond_a": 0, "bond_b": 0}, "bond_b": {"bond_a": 0, "bond_b": 0}}})");
    }
    void Reply(const BondTable& bonds) { characters.SetData(std::vector<Shared<CharacterModel>>{}, bonds); }

    PlayerCharacter characters;
};

TEST_F(BondCopies, RepliesWriteIntoTheAccountsCopyAndTheNextAccountStartsFromTheGameData) {
    Reply({{"bond_a", {{"bond_b", 40}}}, {"bond_b", {{"bond_a", 40}}}});
    EXPECT_EQ(characters.TryGetBondXPByBondId("bond_a", "bond_b"), 40.f);
    // Were the defaults shared instead of copied, this would read 40 and the value would leak into
    // the next account.
    EXPECT_EQ(data->DefaultBonds().at("bond_a").at("bond_b"), 0.f);

    characters.ClearData(true);
    // The empty reply writes no pair, so the 0 read below can only come from the defaults.
    Reply({});
    EXPECT_EQ(characters.TryGetBondXPByBondId("bond_a", "bond_b"), 0.f);
}

// A reply writes only the pairs whose two sides both have a row in it, into the very rows that the owned characters
// hold; a locked character is not owned, and bonds alone change nothing while no character is held.
using BondReplies = GameDataTest;

TEST_F(BondReplies, OnlyWholePairsAreWrittenAndEveryOwnedCharacterSeesThemAtOnce) {
    Load(R"({"default_bonds": {"x": {"y": 0, "z": 0}, "y": {"x": 0}, "z": {"x": 0}},
        "player_character_stats_data": {"cx": {"id": "cx", "bond_id": "x"}, "cy": {"id": "cy", "bond_id": "y"},
            "cz": {"id": "cz", "bond_id": "z"}}})");
    PlayerCharacter characters;
    Object listener;
    int updates = 0;
    characters.EventPlayerCharacterUpdated.Add(&listener, [&] { ++updates; });
    characters.SetData(BondTable{{"x", {{"y", 10}}}, {"y", {{"x", 10}}}});
    EXPECT_EQ(updates, 0) << "no characters are held yet";

    const auto character = [](const char* id, bool isLocked = false) {
        return MakeShared<CharacterModel>(CharacterModel{.CharacterID = id, .IsLocked = isLocked});
    };
    // The x and y rows name each other, so both directions become 10. The 5 from x to z is
    // skipped, since the reply has no z row.
    characters.SetData({character("cx"), character("cy"), character("cz", true)},
                       BondTable{{"x", {{"y", 10}, {"z", 5}}}, {"y", {{"x", 10}}}});
    EXPECT_EQ(characters.TryGetBondXPByBondId("x", "y"), 10.f);
    EXPECT_EQ(characters.TryGetBondXPByBondId("y", "x"), 10.f);
    EXPECT_EQ(characters.TryGetBondXPByBondId("x", "z"), 0.f) << "z has no row in the reply";
    EXPECT_FALSE(characters.TryGetUnlockedCharacter("cz")) << "locked";
    const Shared<PlayerCharacterModel> cx = characters.TryGetUnlockedCharacter("cx");
    ASSERT_TRUE(cx);
    EXPECT_EQ(cx->GetBondXP("y"), 10.f);

    // Counting restarts here, so the 1 below belongs to the bonds-only reply alone.
    updates = 0;
    characters.SetData(BondTable{{"x", {{"y", 30}}}, {"y", {{"x", 30}}}});
    EXPECT_EQ(cx->GetBondXP("y"), 30.f) << "the model holds the table's own row";
    EXPECT_EQ(characters.TryGetBondXPByCharacterId("cy", "cx"), 30.f);
    EXPECT_EQ(updates, 1);
}

} // namespace
} // namespace pellinor
