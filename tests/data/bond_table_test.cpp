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
    EXPECT_EQ(data->DefaultBonds().at("bond_a").at("bond_b"), 0.f);

    characters.ClearData(true);
    Reply({});
    EXPECT_EQ(characters.TryGetBondXPByBondId("bond_a", "bond_b"), 0.f);
}

} // namespace
} // namespace pellinor
