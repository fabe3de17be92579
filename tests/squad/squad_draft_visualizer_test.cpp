/*
 * Checks what the squad draft lists and shows for a player's cadets, for pact members and for
 * pairs. Presets and rentals are made in memory and handed to the visualizer, which turns them
 * into slot models that the tests look up by entry id. The pair tests go to the model builder
 * instead, with bond progress given by hand or with characters taken from the game's managers.
 * Entry ids ending in "_rented" keep a lent cadet apart from an owned one.
 */
#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/squad/squad_manager.h"
#include "game/squad/squad_pair_model_builder.h"
#include "game/squad/visualizers/squad_draft_visualizer.h"
#include "support/backend_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

using testing::ElementsAre;

/// The draft's character list, built from a new player's cadets and presets made here.
class DraftList : public BackendTest {
protected:
    // Sign-in comes first, so the visualizer is initialized with a player already present. The
    // visualizer itself exists by then, since members are constructed before this body runs.
    DraftList() {
        SignIn();
        visualizer->Initialize();
    }
    // The index counts from zero while the text on a tile counts from one: a cadet in the preset
    // of index 2 shows preset 3.
    static Shared<SquadInfo> Preset(SquadTypeEnum type, int index, std::vector<std::string> characters) {
        return MakeShared<SquadInfo>(index, type, "", TeamFormationEnum::Formation01, std::move(characters), false);
    }
    static Shared<SquadRentedCharacterInfo> Rental(std::string characterId, std::string ownerCode) {
        RentalCharacterModel model;
        model.Id = std::move(characterId);
        model.Quality = 1;
        return MakeShared<SquadRentedCharacterInfo>(std::move(ownerCode), model);
    }
    // Callers pass temporaries, so the addresses of the presets and the outside rentals hold only
    // until this call returns. Sorting therefore follows at once, and the tests afterwards read
    // only the finished models.
    void Build(const std::vector<Shared<SquadInfo>>& presets,
               const Map<std::string, Shared<SquadRentedCharacterInfo>>& outside = {}) {
        visualizer->SetCharacterSlotData(&owned, &presets, &outside);
        visualizer->SortCharacter(CharacterSortTypeEnum::Name);
    }
    const UISquadCharacterSlotModel* Entry(std::string_view id) const {
        for (const UISquadCharacterSlotModel& model : visualizer->CharacterSlotModels())
            if (model.Id == id)
                return &model;
        return nullptr;
    }
    // Tells apart a missing entry, which gives "not listed", from an entry without highlight,
    // which gives an empty string. A highlighted entry without text also reads as empty, so an
    // empty result means listed but without a visible place.
    std::string Highlight(std::string_view id) const {
        const UISquadCharacterSlotModel* entry = Entry(id);
        return !entry ? "not listed" : entry->IsHighlight ? entry->HighlightText.value_or("") : "";
    }

    // The five cadets every test owns. Counts of listed entries are measured against this size, so
    // pact members show up as the surplus.
    const std::vector<std::string> owned = {"ashford", "lily", "max", "anne", "jeff"};
    Owned<SquadDraftVisualizer> visualizer = MakeOwned<SquadDraftVisualizer>();
};

// Where a character may stand in one preset only, its place names the preset too; the later of two presets that hold
// a character is the one shown.
TEST_F(DraftList, APlacedCadetShowsItsPlaceAndThePresetWhereOnlyOnePresetMayHoldIt) {
    struct Case {
        SquadTypeEnum type;
        std::string ashford, lily, jeff;
    };
    // Ashford stands first in preset 1 and third in preset 3, and the later one wins: Blitz shows
    // "3-3", Main only "3". Lily is second in preset 3, hence "3-2" and "2".
    for (const Case& test : {Case{SquadTypeEnum::Blitz, "3-3", "3-2", ""}, Case{SquadTypeEnum::Main, "3", "2", ""}}) {
        Build({Preset(test.type, 0, {"ashford", "", "", ""}), Preset(test.type, 2, {"", "lily", "ashford", ""})});
        EXPECT_EQ(Highlight("ashford"), test.ashford) << test.type.Value();
        EXPECT_EQ(Highlight("lily"), test.lily) << test.type.Value();
        EXPECT_EQ(Highlight("jeff"), test.jeff) << "a cadet outside every preset is listed plainly";
    }
    AllowError("SetCharacterSlotData: Fail to get squad type from the given squad infos.");
    // A list of presets must share one squad type, since the type decides the form of the
    // highlight. Mixed types log the error and leave the list empty, even though the five owned
    // cadets were passed too.
    Build({Preset(SquadTypeEnum::Main, 0, {}), Preset(SquadTypeEnum::Blitz, 1, {})});
    EXPECT_TRUE(visualizer->CharacterSlotModels().empty()) << "presets of two types list nobody";
}

// An owned cadet and the same cadet lent by a friend are two entries; a pact member taken out during the visit stays
// listed without a place, and one whose id stands nowhere in its preset is left out.
TEST_F(DraftList, PactMembersAreEntriesOfTheirOwnAndOnlyThoseInTheirPresetsShowAPlace) {
    // Lily's id is in the fourth place of the preset with index 1, and the rental of the same id
    // marks that place as the lent Lily's. This gives "2-4" on the rented entry and nothing on the
    // owned one.
    const Shared<SquadInfo> preset = Preset(SquadTypeEnum::Blitz, 1, {"ashford", "", "", "lily"});
    preset->RentedCharacter = Rental("lily", "P-1");
    // The rental names zenith, but all four places are empty, so the error is logged and no entry
    // is made for it.
    const Shared<SquadInfo> broken = Preset(SquadTypeEnum::Blitz, 0, {"", "", "", ""});
    broken->RentedCharacter = Rental("zenith", "P-2");
    AllowError("Squad contains RentedCharacter with id <zenith> but it not exist in Characters.");
    // The map holds pact members standing in no preset. Max is also owned, so he ends up listed
    // twice, as "max" and "max_rented".
    Build({broken, preset}, {{"max", Rental("max", "P-3")}});

    EXPECT_EQ(Highlight("lily"), "") << "the owned lily stands in no preset";
    EXPECT_EQ(Highlight("lily_rented"), "2-4");
    EXPECT_TRUE(Entry("lily_rented")->IsPactMemberTagActive);
    EXPECT_FALSE(Entry("lily")->IsPactMemberTagActive);
    ASSERT_TRUE(Entry("max_rented"));
    EXPECT_EQ(Highlight("max_rented"), "");
    EXPECT_TRUE(Entry("max_rented")->IsPactMemberTagActive);
    EXPECT_FALSE(Entry("zenith_rented"));
    // Five owned entries plus the rented Lily and Max make seven; zenith adds none.
    EXPECT_EQ(visualizer->CharacterSlotModels().size(), owned.size() + 2);
}

TEST(SquadBondBar, TheBarIsFullAtTheLastLevelAndEmptyWithoutALevelSpan) {
    using SquadPairModelBuilder::GetBondPercent;
    // The last level has no further XP span, so IsMaxLevel must be tested before the division: 5 /
    // 0 is never computed and the bar is full. Below it the share is plain, 25 / 100 = 0.25.
    EXPECT_EQ(GetBondPercent({.Level = 3, .CurrentLevelXP = 5, .LevelXP = 0, .IsMaxLevel = true}), 1);
    EXPECT_EQ(GetBondPercent({.Level = 1, .CurrentLevelXP = 25, .LevelXP = 100}), 0.25f);
    EXPECT_EQ(GetBondPercent({.Level = 0, .CurrentLevelXP = 0, .LevelXP = 0}), 0) << "no bond id: no 0 / 0";
}

// A pair with an empty place has no bond; the squad's arrays must hold one entry for each of the four places.
TEST_F(DraftList, APairWithAnEmptyPlaceShowsNoBondAndShortArraysBuildNothing) {
    // The places are changed on a clone, which is then passed to UpdateSquadInternalData before
    // any model is built from it.
    const Shared<SquadInfo> squad = Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main)->Clone();
    squad->Characters = {"ashford", "", "max", "anne"};
    Game().GetSquadManager()->UpdateSquadInternalData(*squad);
    std::vector<Shared<PlayerCharacterModel>> players;
    std::vector<Shared<PlayableCharacterData>> playables;
    // Both arrays run parallel to the squad's places. An empty place adds a null instead of being
    // skipped, because skipping it would shift the later characters and shorten the arrays.
    for (const std::string& id : squad->Characters) {
        players.push_back(
            id.empty() ? nullptr
                       : Game().GetUserDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(id));
        playables.push_back(id.empty() ? nullptr : Game().GetGameDataManager()->TryGetPlayableCharacterData(id));
    }
    const std::optional<UISquadModel> model =
        SquadPairModelBuilder::BuildSquadModel(*squad, players, playables, "test", "too short");
    ASSERT_TRUE(model);
    // The first pair takes the first two places and the second pair the last two. Ashford beside
    // an empty place has no bond, while Max and Anne are friends.
    EXPECT_TRUE(model->FirstPairModel.FirstCharacter);
    EXPECT_FALSE(model->FirstPairModel.SecondCharacter);
    EXPECT_EQ(model->FirstPairModel.BondLevel, 0);
    EXPECT_EQ(model->FirstPairModel.CurrentBondLevelPercent, 0);
    EXPECT_EQ(model->FirstPairModel.BondType, SquadPairTypeEnum::None);
    EXPECT_EQ(model->FirstPairModel.BondLocalizedString, "");
    EXPECT_EQ(model->SecondPairModel.BondType, SquadPairTypeEnum::Friend);
    EXPECT_EQ(model->SecondPairModel.BondLocalizedString, "Friendship Lv.1") << "the bar shows it in capitals";

    // Each screen gives its own line for arrays of another length.
    ExpectError("SquadDraftVisualizer| SetupSquad: Character data length doesn't match");
    // Three players now face four places, so no model is built. The error line joins the two texts
    // passed in with "| ", which lets each caller name itself.
    players.pop_back();
    EXPECT_FALSE(SquadPairModelBuilder::BuildSquadModel(*squad, players, playables, "SquadDraftVisualizer",
                                                        "SetupSquad: Character data length doesn't match"));
}

} // namespace
} // namespace pellinor
