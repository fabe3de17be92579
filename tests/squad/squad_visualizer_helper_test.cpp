/*
 * Checks the stateless helper that sorts squad characters and converts them to card and slot
 * models. The sorting tests use hand-made records and need no game data; the conversion tests load
 * it first, because names, icons and sprites are looked up by character id. Sorting returns a new
 * list, and both conversions return an optional that is empty on failure. The tests pin down the
 * tie order, the dropdown order and the quality at which effects appear.
 */
#include "game/data/character_helper.h"
#include "game/squad/squad_visualizer_helper.h"
#include "support/backend_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Fills the values the sorting cases differ in, with range and health defaulting to equal. The id
// is copied into ID before it is moved into CharacterID, because after the move it could no longer
// be relied on.
CharacterDataForSorting Record(std::string id, int xp, int quality, int element, float range = 1, float health = 100) {
    CharacterDataForSorting record;
    record.ID = id;
    record.CharacterID = std::move(id);
    record.XP = xp;
    record.Quality = quality;
    record.Element = element;
    record.AttackRange = range;
    record.Health = health;
    return record;
}

// A missing list reads as an empty one, so a check for emptiness accepts either result.
std::vector<std::string> Ids(const std::optional<std::vector<CharacterDataForSorting>>& list) {
    std::vector<std::string> ids;
    if (list)
        for (const CharacterDataForSorting& record : *list)
            ids.push_back(record.ID);
    return ids;
}

TEST(CharacterSorting, EachTypeLeadsWithItsKeyAndBreaksTiesInTheFixedOrder) {
    const std::vector<CharacterDataForSorting> list = {
        Record("void", 500, 3, 6, 4.0f, 900), Record("blood", 500, 3, 1, 2.0f, 900), Record("top", 900, 1, 3, 6.0f, 50),
        Record("none", 500, 3, 0, 1.0f, 1200)};
    struct Case {
        CharacterSortTypeEnum type;
        bool isOrderDown;
        std::vector<std::string> expected;
    };
    // For Level down, top leads with 900 XP; the other three share 500 XP and quality 3, so
    // elements 0, 1 and 6 order them. Range runs the other way: down starts at the shortest, 1, 2,
    // 4, 6. For Health, 1200 leads, blood and void tie at 900 and fall back on the element, and
    // top is last with 50.
    const std::vector<Case> cases = {
        // Equal XP and quality fall back on the element, None first.
        {CharacterSortTypeEnum::Level, true, {"top", "none", "blood", "void"}},
        {CharacterSortTypeEnum::Level, false, {"void", "blood", "none", "top"}},
        {CharacterSortTypeEnum::Quality, true, {"none", "blood", "void", "top"}},
        {CharacterSortTypeEnum::AttackRange, true, {"none", "blood", "void", "top"}},
        {CharacterSortTypeEnum::Health, true, {"none", "blood", "void", "top"}},
        {CharacterSortTypeEnum::Element, true, {"none", "blood", "top", "void"}},
    };
    for (const Case& c : cases)
        EXPECT_THAT(Ids(SquadVisualizerHelper::SortCharacterData(c.type, c.isOrderDown, list)),
                    ElementsAreArray(c.expected))
            << int(c.type) << (c.isOrderDown ? " down" : " up");
    EXPECT_EQ(list.front().ID, "void") << "the input is left as it was";
}

TEST(CharacterSorting, RecordsEqualInEveryKeyKeepTheirOrderEitherWay) {
    const std::vector<CharacterDataForSorting> list = {Record("b", 10, 1, 2), Record("a", 10, 1, 2),
                                                       Record("c", 10, 1, 2)};
    // The values 0 to 9 cover the ten sort types. Equal records must stay b, a, c in both
    // directions, so the upward order cannot be made by reversing a sorted list, which would give
    // c, a, b.
    for (int type = 0; type < 10; ++type)
        for (const bool isOrderDown : {true, false})
            EXPECT_THAT(Ids(SquadVisualizerHelper::SortCharacterData(CharacterSortTypeEnum(type), isOrderDown, list)),
                        ElementsAre("b", "a", "c"))
                << type;
    EXPECT_THAT(Ids(SquadVisualizerHelper::SortCharacterData(CharacterSortTypeEnum::Name, true, {})),
                testing::IsEmpty());
}

TEST(CharacterSorting, TheDropdownListsTheTenKeysInTheOrderOfTheTypes) {
    const std::vector<std::string> options = SquadVisualizerHelper::GetCharacterSortTypeDropdownOptions();
    ASSERT_EQ(options.size(), 10u);
    // The first, sixth and last options are sampled, so an option inserted or moved between them
    // shows up as a shifted key.
    EXPECT_EQ(options[0], "squad/character-sort/level");
    EXPECT_EQ(options[5], "squad/character-sort/range");
    EXPECT_EQ(options[9], "squad/character-sort/rst");
}

// Loading the game data is all these tests need; no player is signed in.
class SquadModelBuilders : public BackendTest {
protected:
    SquadModelBuilders() { LoadGameData(); }
};

TEST_F(SquadModelBuilders, ACardShowsTheCharactersIconsAndMarksHighQualityFromTheThreshold) {
    // The threshold is read from the game's own helper, so the test keeps checking the boundary if
    // the value changes: one below shows no effect, the exact value already shows one.
    const int threshold = CharacterHelper::HighQualityThreshold();
    const std::optional<UISquadCharacterCardModel> below =
        SquadVisualizerHelper::ConvertToUISquadCharacterCardModel("zenith", threshold - 1, 12, false);
    ASSERT_TRUE(below);
    EXPECT_EQ(below->Level, 12);
    EXPECT_EQ(below->ModelName, "Showcase_zenith");
    EXPECT_EQ(below->LocalizationName, "character/zenith/name");
    EXPECT_EQ(below->CharacterRoleSpriteName, "Role_Artillery_Icon");
    EXPECT_EQ(below->RarityFrameIconSpriteName, "Character_Frame_Tier5");
    EXPECT_EQ(below->QualityVFXToShowAmount, 0);
    EXPECT_FALSE(below->IsShowBGVFX);

    const std::optional<UISquadCharacterCardModel> at =
        SquadVisualizerHelper::ConvertToUISquadCharacterCardModel("zenith", threshold, 12, true);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->QualityVFXToShowAmount, 1);
    EXPECT_TRUE(at->IsShowBGVFX);
    EXPECT_TRUE(at->IsPactMemberTagActive);
}

TEST_F(SquadModelBuilders, UnknownIdsGiveNothingAndEnemiesConvertOnlyToSlots) {
    // An empty id is a normal case and gives nothing without an expected error, while an unknown
    // id gives nothing and logs one.
    EXPECT_FALSE(SquadVisualizerHelper::ConvertToUISquadCharacterCardModel("", 1, 1, false));
    ExpectError("ConvertToUISquadCharacterCardModel: Fail to find data of character <nobody>.");
    EXPECT_FALSE(SquadVisualizerHelper::ConvertToUISquadCharacterCardModel("nobody", 1, 1, false));

    // This enemy passes the character data lookup and fails only at the asset data, which a card
    // needs. The slot conversion below accepts the same id, so enemies can still be drawn as
    // tiles.
    ExpectError("ConvertToUISquadCharacterCardModel: Fail to find asset data of character <vesper_imp>.");
    EXPECT_FALSE(SquadVisualizerHelper::ConvertToUISquadCharacterCardModel("vesper_imp", 1, 1, false));
    const std::optional<UISquadCharacterSlotModel> slot =
        SquadVisualizerHelper::ConvertToUISquadCharacterSlotModel("vesper_imp", 1, 3, true, "1", false);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->HighlightText, "1");
    EXPECT_EQ(slot->Level, 3);
}

} // namespace
} // namespace pellinor
