/*
 * Checks the list of friends who lend a character, from lender records to node models. Populate
 * filters and sorts the lenders and returns the code of the first one listed, or an empty string
 * if nobody is left; a later sorting update works on what Populate kept. The tests read the nodes'
 * player codes to see that each lender stays joined to its own character.
 */
#include "game/squad/visualizers/squad_pact_member_visualizer.h"
#include "support/backend_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

using testing::ElementsAre;

class PactMemberList : public BackendTest {
protected:
    // Game data must be loaded before the visualizer is used, since lent characters are looked up
    // there by id.
    PactMemberList() {
        LoadGameData();
        visualizer->Init();
    }
    // An empty character id leaves RentalCharacter null, which stands for a friend who lends
    // nobody. The XP is what sets two lenders of the same character apart.
    static Shared<BaseFriendModel> Lender(std::string code, std::string characterId, int xp = 0) {
        Shared<BaseFriendModel> lender = MakeShared<BaseFriendModel>();
        lender->Code = code;
        lender->Name = "Name of " + code;
        if (!characterId.empty()) {
            lender->RentalCharacter = MakeShared<RentalCharacterModel>();
            lender->RentalCharacter->Id = std::move(characterId);
            lender->RentalCharacter->XP = xp;
            lender->RentalCharacter->Quality = 1;
        }
        return lender;
    }
    std::vector<std::string> Codes() const {
        std::vector<std::string> codes;
        for (const UISquadPactMemberNodeModel& node : visualizer->NodeModels())
            codes.push_back(node.PlayerUIDNumberString);
        return codes;
    }
    Owned<SquadPactMemberVisualizer> visualizer = MakeOwned<SquadPactMemberVisualizer>();
};

// A lender without a usable lent character is left out of the list and of its sorting records alike, so every node
// keeps its own lender; two lenders of one character are two nodes and one atlas.
TEST_F(PactMemberList, LeavesOutLendersWithoutAUsableCharacterAndKeepsEachNodesCode) {
    AllowError("Fail to get rental character stat info of friend with player code <P-NONE>");
    AllowError("Fail to get rental character stat info of friend with player code <P-GHOST>");
    AllowError("Fail to find asset data of character <ghost>");
    AllowError("Fail to find character data.This is rental character with id <ghost>");
    AllowError("No pact member node UI at index <0> available");
    // The unusable lenders sit between the two good ones on purpose: records kept by their
    // position in this list would give P-HIGH the wrong character.
    const std::vector<Shared<BaseFriendModel>> lenders = {Lender("P-LOW", "zenith", 0), Lender("P-NONE", ""),
                                                          Lender("P-GHOST", "ghost"), Lender("P-HIGH", "zenith", 5000)};

    // With false the higher level leads, so the lender with 5000 XP comes before the one with 0.
    EXPECT_EQ(visualizer->Populate(lenders, CharacterSortTypeEnum::Level, false), "P-HIGH");
    EXPECT_THAT(Codes(), ElementsAre("P-HIGH", "P-LOW"));
    EXPECT_GT(visualizer->NodeModels()[0].CharacterSlotModel.Level,
              visualizer->NodeModels()[1].CharacterSlotModel.Level);

    // No lenders are passed here, so the order is turned around using the records from the last
    // Populate.
    visualizer->PopulateSortingUpdate(CharacterSortTypeEnum::Level, true, "P-HIGH");
    EXPECT_THAT(Codes(), ElementsAre("P-LOW", "P-HIGH")) << "each code moves with its own character";

    const std::vector<std::string> atlases = visualizer->GetCharacterAtlasNamesToPreload(lenders);
    EXPECT_EQ(std::set<std::string>(atlases.begin(), atlases.end()).size(), atlases.size()) << "each atlas once";
    // Both good lenders lend zenith, and the other two add no atlas, so only one name joins the
    // generic ones.
    EXPECT_EQ(atlases.size(), visualizer->GENERIC_CHARACTER_ATLAS_NAMES.size() + 1);

    // An earlier list was shown, so this also proves that the old nodes are cleared when nobody
    // can be listed.
    EXPECT_EQ(visualizer->Populate({Lender("P-NONE", "")}, CharacterSortTypeEnum::Level, false), "")
        << "nobody to list";
    EXPECT_TRUE(visualizer->NodeModels().empty());
}

} // namespace
} // namespace pellinor
