/*
 * Checks how the cadet screens turn game data and the player's record into the models their panels
 * show. The plain tests at the top hand made-up entries to static sorting and conversion functions
 * and need no signed-in player. The CadetModels tests sign in first and then go through a bond
 * converter, the menu handler or a visualizer. Those that depend on bond experience call SetBondXP
 * before they build the model, since it edits the player on the server and then refreshes the
 * client. Tests that compare icons preload the atlas, wait for it and release it at the end.
 */
#include "game/app/game_controller.h"
#include "game/backend/enums/item_enums.h"
#include "game/backend/enums/item_tier_enum.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/character_bond_info_ui_model_converter.h"
#include "game/cadet/showcase_character.h"
#include "game/cadet/visualizers/cadet_menu_visualizer.h"
#include "game/cadet/visualizers/character_profile_info_visualizer.h"
#include "game/cadet/visualizers/character_skill_info_visualizer.h"
#include "game/cadet/visualizers/character_stat_info_visualizer.h"
#include "game/cadet/widgets/ui_character_skill_info_panels.h"
#include "game/cadet/widgets/ui_character_stat_info_panels.h"
#include "game/data/character/character_manager.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character_model.h"
#include "game/data/records/config_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/progression_data.h"
#include "game/data/records/skill_asset_data.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "support/backend_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Just the id and the experience are filled in, so both sorts have to manage with these two.
UIBondCharacterSelectionNodeModel Partner(std::string id, float xp) {
    UIBondCharacterSelectionNodeModel model;
    model.CharacterId = std::move(id);
    model.BondXP = xp;
    return model;
}

std::vector<std::string> Ids(const std::vector<UIBondCharacterSelectionNodeModel>& models) {
    std::vector<std::string> ids;
    for (const UIBondCharacterSelectionNodeModel& model : models)
        ids.push_back(model.CharacterId);
    return ids;
}

TEST(BondPartnerSorting, EachSortAndDirectionHasItsKeyAndItsTieBreak) {
    // Max and lily tie at 50 on purpose, to bring out the tie-break, and the starting order
    // matches none of the expected ones.
    const std::vector<UIBondCharacterSelectionNodeModel> progression = {Partner("max", 50), Partner("anne", 90),
                                                                        Partner("lily", 50), Partner("jeff", 0)};
    struct Case {
        CharacterBondSortType type;
        bool isAscending;
        std::vector<std::string> expected;
    };
    // Ascending is the exact reverse of descending, ties included: by experience lily comes before
    // max when descending and after max when ascending. For the alphabet this means that false
    // gives A to Z and true gives Z to A.
    for (const Case& test : std::initializer_list<Case>{
             {CharacterBondSortType::XP, false, {"anne", "lily", "max", "jeff"}},
             {CharacterBondSortType::XP, true, {"jeff", "max", "lily", "anne"}},
             {CharacterBondSortType::Alphabet, false, {"anne", "jeff", "lily", "max"}},
             {CharacterBondSortType::Alphabet, true, {"max", "lily", "jeff", "anne"}},
         }) {
        // The sort works in place, so each case starts from a fresh copy; otherwise the order left
        // by one case would be the input of the next.
        std::vector<UIBondCharacterSelectionNodeModel> models = progression;
        CharacterBondInfoUIModelConverter::SortSelectionNodeModelList(models, test.type, test.isAscending);
        EXPECT_THAT(Ids(models), ElementsAreArray(test.expected))
            << "sort " << int(test.type) << (test.isAscending ? " ascending" : " descending");
    }
}

// Rarity and quality are the same for every entry, so they cannot decide an order; experience,
// elements, role and name are left to do it.
CharacterSelectIconDataWithAtlas Entry(std::string name, std::vector<ElementTypeEnum> elements,
                                       CharacterRoleEnum role = CharacterRoleEnum::Guardian, int xp = 0) {
    CharacterSelectIconDataWithAtlas entry;
    // The id has to copy the name before the next line moves it away; in the other order the id
    // would be taken from a moved-from string.
    entry.CharacterID = name;
    entry.CharacterName = std::move(name);
    entry.XP = xp;
    entry.Rarity = CharacterRarityEnum::Rare;
    entry.Quality = 1;
    entry.ElementTypes = std::move(elements);
    entry.Role = role;
    return entry;
}

// The cap preview shows only when every material is held in full and the coins suffice.
TEST(LimitBreakViability, EveryMaterialInFullAndTheCoinsMakeABreakViable) {
    const auto material = [](int owned, int required) {
        UIUpgradeItemGroupModel model;
        model.InventoryCount = owned;
        model.RequiredCount = required;
        return model;
    };
    struct Case {
        std::vector<UIUpgradeItemGroupModel> materials;
        bool isEnoughCurrency, isViable;
    };
    // A surplus of one material, 9 held for 2, does not make up for another that is short, 1 held
    // for 2. With no materials at all the coins alone decide.
    for (const Case& c :
         {Case{{material(6, 6), material(9, 2)}, true, true}, Case{{material(6, 6), material(1, 2)}, true, false},
          Case{{material(6, 6)}, false, false}, Case{{}, true, true}, Case{{}, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.materials.size() << " materials, coins " << c.isEnoughCurrency);
        EXPECT_EQ(UILimitBreakInfo::CheckViableLimitBreak(c.materials, c.isEnoughCurrency), c.isViable);
    }
}

// A skill's upgrade materials go by their type's order, and within a type the highest tier comes first.
TEST(SkillUpgradeMaterials, SortByTypeThenTheHighestTier) {
    // The sort reads the two order numbers and not the enums, so they are copied from the enums'
    // own records here. Type and tier therefore follow the order the game uses.
    const auto material = [](std::string id, UpgradeMaterialTypeEnum type, ItemTierEnum tier) {
        CharacterSkillUpgradeMaterial info;
        info.ItemId = std::move(id);
        info.MaterialTypeSortOrder = type->SortOrder;
        info.TierSortOrder = tier->SortOrder;
        return info;
    };
    std::vector<CharacterSkillUpgradeMaterial> materials = {
        material("feather", UpgradeMaterialTypeEnum::Misc, ItemTierEnum::FourthTier),
        material("scroll-1", UpgradeMaterialTypeEnum::ActionRole, ItemTierEnum::FirstTier),
        material("stone", UpgradeMaterialTypeEnum::Stone, ItemTierEnum::SecondTier),
        material("scroll-3", UpgradeMaterialTypeEnum::ActionRole, ItemTierEnum::ThirdTier),
        material("general-2", UpgradeMaterialTypeEnum::GeneralRole, ItemTierEnum::SecondTier),
    };
    CharacterSkillInfoVisualizer::SortUpgradeMaterials(materials);
    std::vector<std::string> ids;
    for (const CharacterSkillUpgradeMaterial& info : materials)
        ids.push_back(info.ItemId);
    // The feather has the highest tier of the five and still comes last, because the tier counts
    // only among materials of one type. That is also why scroll-3 stands before scroll-1 while
    // stone, of the second tier, follows both.
    EXPECT_THAT(ids, ElementsAre("scroll-3", "scroll-1", "general-2", "stone", "feather"));
}

// The limit break's tiles are all shown or none: an icon that is not in its preloaded atlas leaves out every tile.
TEST(LimitBreakTiles, OneMissingIconMeansNoTiles) {
    Map<std::string, UpgradeMaterialInfo> materials;
    const Shared<UpgradeActionRoleMaterialData> stone = MakeShared<UpgradeActionRoleMaterialData>();
    // No atlas of this name has been preloaded, so the icon lookup finds nothing for the stone.
    stone->ItemAtlasName = "NoSuchAtlas";
    stone->IconSpriteName = "stone";
    materials["stone"].UpgradeMaterialData = stone;
    materials["stone"].RequiredAmount = 2;
    EXPECT_TRUE(
        CharacterStatInfoVisualizer::ConvertUpgradeMaterialInfoToUIUpgradeItemGroupModelArray(materials).empty());
    // Indexing the map creates the entry, which gets an amount but no material data. The
    // conversion has to get past the empty pointer and still return no tiles.
    materials["unknown"].RequiredAmount = 1;
    EXPECT_TRUE(
        CharacterStatInfoVisualizer::ConvertUpgradeMaterialInfoToUIUpgradeItemGroupModelArray(materials).empty())
        << "nor does a material without data";
}

// The limit break's figures are whole numbers toward zero, as the statistic rows show them.
TEST(LimitBreakFigures, TruncateTowardZero) {
    CharacterStatInfo before, after;
    // The fractions are chosen to tell truncation from rounding: 1530.9 must give 1530 and 42.99
    // must give 42, where rounding would give 1531 and 43.
    before.Health = 1530.9f, before.Attack = 119.5f, before.Defense = 77.2f, before.Restoration = 42.99f;
    after.Health = 1700.6f, after.Attack = 131.5f, after.Defense = 84.9f, after.Restoration = 47.5f;
    const LimitBreakStatsModel model = LimitBreakStatsModel::From(20, 30, before, after);
    EXPECT_EQ(std::tuple(model.HpBefore, model.AtkBefore, model.DefBefore, model.RstBefore),
              std::tuple(1530, 119, 77, 42));
    EXPECT_EQ(std::tuple(model.HpAfter, model.AtkAfter, model.DefAfter, model.RstAfter), std::tuple(1700, 131, 84, 47));
    EXPECT_EQ(std::tuple(model.MaxLevelBefore, model.MaxLevelAfter), std::tuple(20, 30));
}

TEST(CharacterListSorting, ExperienceLeadsThenTheElementsTheRoleAndTheName) {
    using Element = ElementTypeEnum;
    // Each entry differs from its neighbours in the expected order by one deciding key. Veteran
    // leads by its 900 experience although its element, Void, is not the first. Blood comes before
    // Fang. Amy, Zed and Support share Fang alone, so the role splits off Support and the name
    // orders the other two.
    std::vector<CharacterSelectIconDataWithAtlas> entries = {
        Entry("Zed", {Element::Fang}),
        Entry("Amy", {Element::Fang}),
        Entry("Two", {Element::Fang, Element::Blood}),
        Entry("Three", {Element::Fang, Element::Void, Element::Shadow}),
        Entry("Blood", {Element::Blood}),
        Entry("Support", {Element::Fang}, CharacterRoleEnum::Support),
        Entry("Veteran", {Element::Void}, CharacterRoleEnum::Guardian, 900),
    };
    CadetMenuVisualizer::SortEntries(entries);
    std::vector<std::string> names;
    for (const CharacterSelectIconDataWithAtlas& entry : entries)
        names.push_back(entry.CharacterName);
    // A single element sorts before a second one; three elements count by the first and the last.
    EXPECT_THAT(names, ElementsAre("Veteran", "Blood", "Amy", "Zed", "Support", "Two", "Three"));
}

// Equal on every other key, names read as a reader looks them up, not as their bytes compare.
TEST(CharacterListSorting, NamesCompareRegardlessOfCaseWithLowerCaseFirst) {
    std::vector<CharacterSelectIconDataWithAtlas> entries;
    for (const char* name : {"Zed", "amy", "Émile", "Amy", "bea", "eve", "Amya", "Emile"})
        entries.push_back(Entry(name, {ElementTypeEnum::Fang}));
    CadetMenuVisualizer::SortEntries(entries);
    std::vector<std::string> names;
    for (const CharacterSelectIconDataWithAtlas& entry : entries)
        names.push_back(entry.CharacterName);
    // Compared as bytes, Zed would come before amy and Émile would be last. Here letter case and
    // accents decide only between names that are otherwise equal: amy before Amy, Emile before
    // Émile. A shorter name goes before its extension, so Amya follows both spellings of Amy.
    EXPECT_THAT(names, ElementsAre("amy", "Amy", "Amya", "bea", "Emile", "Émile", "eve", "Zed"));
}

/// The game data and a signed-in new player, who owns eight cadets.
class CadetModels : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        SignIn();
    }
    // The handler is disposed before the base class tears down, while the game it was set up in is
    // still there. It is null in tests that never asked for it. The language is a static setting,
    // so it is put back to English here, or the Thai of the profile test would carry over into
    // later tests.
    void TearDown() override {
        if (handler)
            handler->Dispose();
        handler = nullptr;
        LocalizationHelper::SetLanguage("EN");
        BackendTest::TearDown();
    }
    // Created and initialised on first use, so tests without a menu do not pay for one. Later
    // calls in the same test return the same handler, and TearDown disposes of it.
    CadetMenuHandler& Handler() {
        if (!handler) {
            handler = MakeOwned<CadetMenuHandler>();
            handler->Init(nullptr);
        }
        return *handler;
    }
    // Each call returns a new converter. A converter remembers the index lookup of the list it
    // made, so a test that reads the lookup has to keep the converter and not call this again.
    CharacterBondInfoUIModelConverter Converter() const {
        return CharacterBondInfoUIModelConverter(Game().GetGameDataManager(), Game().GetCharacterManager().Get());
    }
    // The bond is written under both cadets, so it has the same experience from whichever side it
    // is read. The doubled braces are literal ones for fmt, and {0} puts the one argument in
    // twice. Without the refresh the client would go on showing the old player.
    void SetBondXP(float xp) {
        Server().EditPlayer(
            fmt::format(R"({{"Bonds": {{"ashford": {{"lily": {0}}}, "lily": {{"ashford": {0}}}}}}})", xp));
        RefreshPlayer();
    }

    Owned<CadetMenuHandler> handler;
};

TEST_F(CadetModels, TheStatPanelSumsTheBonusesUpToTheLevelAndNamesTheNextOne) {
    SetBondXP(55); // level 3: past 50, below 90
    const std::optional<UIBondStatPanelModel> model = Converter().CreateUIStatModel("ashford", "lily");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->CharacterInfoModel->LocalizedLeftCharacterName, "Ashford");
    EXPECT_EQ(model->CharacterInfoModel->LocalizedRightCharacterName, "Lily");
    EXPECT_EQ(model->BondCurrentLevelGroupModel->LocalizedLevelText, "Lv.3");
    // Level 3 begins at 50 and level 4 at 90. The text counts 55 - 50 = 5 out of 90 - 50 = 40, not
    // the total experience, and the bar is filled by the same fraction.
    EXPECT_EQ(model->BondCurrentLevelGroupModel->LocalizedXPValueText, "5/40") << "within the level";
    EXPECT_FLOAT_EQ(model->BondCurrentLevelGroupModel->XPBarFillAmount, 5.0f / 40);
    ASSERT_EQ(model->StatNodeModels->size(), 3u) << "one row per bonus type of levels 1 to 3";
    EXPECT_EQ((*model->StatNodeModels)[0].LocalizedStatValueText, "+1.5%");
    EXPECT_EQ((*model->StatNodeModels)[0].NodeBackgroundColor, Color(0, 0, 0, 0)) << "rows alternate, clear first";
    EXPECT_NE((*model->StatNodeModels)[1].NodeBackgroundColor, Color(0, 0, 0, 0));
    EXPECT_EQ(model->BondNextLevelGroupModel->LocalizedHeaderText, "Next Level");
    ASSERT_EQ(model->BondNextLevelGroupModel->StatNodeModels.size(), 1u);
    EXPECT_EQ(model->StatPartnerNodeModel, UIBondStatPartnerNodeModel::Empty);
}

TEST_F(CadetModels, AtTheMaximumTheBarIsFullAndNoNextBonusIsNamed) {
    SetBondXP(2090); // exactly the last level's requirement
    const std::optional<UIBondStatPanelModel> model = Converter().CreateUIStatModel("ashford", "lily");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->BondCurrentLevelGroupModel->LocalizedLevelText, "Lv.20");
    EXPECT_FLOAT_EQ(model->BondCurrentLevelGroupModel->XPBarFillAmount, 1);
    // Past the last level there is no further step to measure, so the panel shows the length of
    // the step that led to level 20, which is 200, as both numbers. The bar then comes out full
    // instead of dividing by nothing.
    EXPECT_EQ(model->BondCurrentLevelGroupModel->LocalizedXPValueText, "200/200") << "the last step, twice";
    EXPECT_EQ(model->BondNextLevelGroupModel->LocalizedHeaderText, "Max Level");
    EXPECT_TRUE(model->BondNextLevelGroupModel->StatNodeModels.empty());

    CharacterBondInfoUIModelConverter converter = Converter();
    // Anne and max tie at 20 and fall back on the alphabet, although max is written first. Only
    // lily, at 2090, has reached the last level.
    const std::vector<UIBondCharacterSelectionNodeModel> nodes = converter.CreateCharacterSelectionNodeModelList(
        "ashford", CharacterBondSortType::XP, false, BondRow{{"max", 20}, {"lily", 2090}, {"anne", 20}});
    EXPECT_THAT(Ids(nodes), ElementsAre("lily", "anne", "max"));
    EXPECT_TRUE(nodes[0].IsMaxLevel);
    EXPECT_FALSE(nodes[1].IsMaxLevel);
    // The lookup is keyed by index, so TryGetKey goes from an id back to its place. Max is third
    // after the sort and gives 2; a lookup filled before the sort could give a different place.
    EXPECT_EQ(converter.CharacterIndexAndIdLookupDict().TryGetKey("max"), 2) << "the lookup follows the sorted list";
}

TEST_F(CadetModels, APartnerWithoutAssetDataIsLeftOutOfTheList) {
    ExpectError("Cannot get playable character asset data from bond character id : nobody");
    CharacterBondInfoUIModelConverter converter = Converter();
    // With 500 experience the unknown partner would head the list. It is logged and skipped, and
    // lily is still listed although her experience is 0.
    const std::vector<UIBondCharacterSelectionNodeModel> nodes = converter.CreateCharacterSelectionNodeModelList(
        "ashford", CharacterBondSortType::XP, false, BondRow{{"nobody", 500}, {"lily", 0}});
    EXPECT_THAT(Ids(nodes), ElementsAre("lily"));
}

TEST_F(CadetModels, TheMinimumAndMaximumPreviewsTakeTheGameDatasBounds) {
    // The flag picks the end of the range: false builds the lowest cadet the data allows, true the
    // highest.
    const std::optional<PreviewCharacterModel> minimum = Handler().TryCreatePreviewCharacterModel("ashford", false);
    const std::optional<PreviewCharacterModel> maximum = Handler().TryCreatePreviewCharacterModel("ashford", true);
    ASSERT_TRUE(minimum && maximum);
    const GameDataManager& data = *Game().GetGameDataManager();
    // The model stores experience and not a level, so each end is compared with the cumulative
    // experience at which its level begins.
    EXPECT_EQ(minimum->XP, data.TryGetCharacterXPDataByLevel(1)->CumulativeXPRequired);
    EXPECT_EQ(maximum->XP, data.TryGetCharacterXPDataByLevel(data.GetGameConfig()->MaxLevel)->CumulativeXPRequired);
    EXPECT_EQ(minimum->LimitBreak, 0);
    EXPECT_EQ(maximum->LimitBreak, data.GetGameConfig()->CharacterMaxLimitBreak);
    EXPECT_EQ(minimum->Quality, data.GetCharacterGlobalConfig()->StartingQuality);
    EXPECT_EQ(maximum->Quality, CharacterHelper::GetCharacterMaxQuality("ashford"));
    EXPECT_EQ(minimum->ElementType, ElementTypeEnum::Blood);
    ASSERT_EQ(minimum->AnimaGearPathsProgression().size(), 3u) << "one path for each attribute";
    for (const auto& [attribute, path] : minimum->AnimaGearPathsProgression())
        EXPECT_EQ(path.Tier, 1);
    for (const auto& [attribute, path] : maximum->AnimaGearPathsProgression())
        EXPECT_EQ(path.Tier, data.GetGameConfig()->MaxEquipmentTier);
    // A skill type missing from the map would escape the loop below, so the size is checked
    // against the enum's full list first.
    EXPECT_EQ(minimum->CharacterSkillsProgression().size(), CharacterSkillTypeEnum::Members().size());
    for (const auto& [skill, model] : minimum->CharacterSkillsProgression()) {
        EXPECT_EQ(model.Level, 1);
        // Even the lowest cadet may have some skills open. The lock is worked out for each skill,
        // by comparing the cadet's quality with the one that unlocks the skill.
        EXPECT_EQ(model.IsLocked, minimum->Quality < CharacterHelper::GetQualityToUnlockSkill(skill)) << skill.Value();
    }
    for (const auto& [skill, model] : maximum->CharacterSkillsProgression()) {
        EXPECT_EQ(model.Level, CharacterHelper::GetMaxSkillLevel(skill));
        EXPECT_FALSE(model.IsLocked) << skill.Value();
    }
}

TEST_F(CadetModels, APreviewThatTheDataCannotBuildIsRefused) {
    ExpectError("TryCreatePreviewCharacterModel: Can't get character data for character ID nobody");
    EXPECT_FALSE(Handler().TryCreatePreviewCharacterModel("nobody", false));
    // A value below the range is refused with a logged error and an empty result, and is not
    // raised to the lowest valid one. The second call passes quality 1, so that the skill level of
    // 0 is the only thing wrong with it.
    ExpectError("TryCreateCharacterSkillProgression : Given quality [ 0");
    EXPECT_FALSE(Handler().TryCreateCharacterSkillProgression("ashford", 0, {{CharacterSkillTypeEnum::Flash, 1}}));
    ExpectError("TryCreateCharacterSkillProgression: Given flash skill level [0] is invalid");
    EXPECT_FALSE(Handler().TryCreateCharacterSkillProgression("ashford", 1, {{CharacterSkillTypeEnum::Flash, 0}}));
}

TEST_F(CadetModels, ASnapshotOfAnOwnedCadetShowsItsLiveSkillsAndARentedOneNoGear) {
    const Shared<PlayerCharacterModel> owned = CharacterHelper::GetPlayerCharacterModel("lily");
    ASSERT_TRUE(owned);
    const PreviewCharacterModel snapshot = PreviewCharacterModel::FromPlayerCharacter(owned);
    // A snapshot of an owned cadet carries no element, unlike the previews the handler builds, so
    // a caller has to check before using it.
    EXPECT_FALSE(snapshot.ElementType);
    // The level is changed after the snapshot was taken and still shows in it: the snapshot refers
    // to the player's own skills and does not copy them. Code that needs the earlier state has to
    // copy it.
    owned->CharacterSkillsProgression[CharacterSkillTypeEnum::Flash].Level = 7;
    EXPECT_EQ(snapshot.CharacterSkillsProgression().at(CharacterSkillTypeEnum::Flash).Level, 7);

    const Shared<RentalCharacterModel> rental = MakeShared<RentalCharacterModel>();
    rental->Id = "zenith";
    rental->Quality = 3;
    const PreviewCharacterModel lent = PreviewCharacterModel::FromRentalCharacter(rental);
    EXPECT_EQ(lent.CharacterID, "zenith");
    EXPECT_TRUE(lent.AnimaGearPathsProgression().empty());
}

TEST_F(CadetModels, TheProfileCardReadsTheProfileRecordAndSpellsTheBirthday) {
    // The visualizer is gone by the time the lambda returns, so the model has to hold its own
    // texts and may not point into the visualizer.
    const std::optional<UICharacterProfilePanelModel> model = [] {
        CharacterProfileInfoVisualizer visualizer;
        visualizer.Init();
        return visualizer.ConvertDataToUIProfileModel("lily");
    }();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->CharacterDetailModel.NameText, "Lily Fenwick");
    EXPECT_THAT(model->CharacterDetailModel.HeightText, testing::EndsWith(" cm"));
    // The unit must appear once, whether it comes from the record or is added by the card.
    EXPECT_THAT(model->CharacterDetailModel.HeightText, testing::Not(testing::HasSubstr("cm cm")));
    EXPECT_EQ(model->CharacterDetailModel.ElementText, "Sin");

    // 11, 12 and 13 take th in spite of their last digit, while 21, 22, 23 and 31 go back to st,
    // nd and rd. Looking at the last digit alone would give 11st.
    const std::pair<int, const char*> days[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                {22, "22nd"}, {23, "23rd"}, {31, "31st"}};
    for (const auto& [day, text] : days)
        EXPECT_THAT(CharacterProfileInfoVisualizer::GetBirthDateText(day, "character/month/1"),
                    testing::HasSubstr(text));
    // The ordinal endings are English, so another language must show the day without them; 21
    // would otherwise read 21st.
    LocalizationHelper::SetLanguage("TH");
    EXPECT_THAT(CharacterProfileInfoVisualizer::GetBirthDateText(21, "character/month/1"),
                testing::Not(testing::HasSubstr("st")));

    ExpectError("character profile data is missing.");
    CharacterProfileInfoVisualizer visualizer;
    visualizer.Init();
    EXPECT_FALSE(visualizer.ConvertDataToUIProfileModel("nobody"));
}

// Each kind of action a description names gets a row: a statistic's change, damage or healing over time, and the
// fixed time of a crowd control, which is no percentage. A placeholder of an action's duration reads as a time in
// seconds, whatever the action.
TEST_F(CadetModels, EveryActionOfADescriptionGetsItsStatisticRow) {
    const Guid atlas =
        UISimpleAtlasSpriteHelper::PreloadAtlases({std::string(CharacterSkillInfoVisualizer::STATS_ICON_ATLAS_NAME)});
    // The atlas loads over several frames, and the icons can be looked up only once it is there,
    // for the rows as well as for the expected values.
    WaitUntil([&] { return UISimpleAtlasSpriteHelper::IsPreloadedDone(atlas); }, "the statistic icons");
    const auto icon = [](std::string_view name) {
        return UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(
            CharacterSkillInfoVisualizer::STATS_ICON_ATLAS_NAME, name);
    };
    struct Row {
        std::string name;
        std::string icon;
        bool isPercent;
        bool grows; // whether the next level's value is above the current one
    };
    struct Case {
        const char* description;
        std::vector<Row> rows;
    };
    for (const Case& test : std::initializer_list<Case>{
             // Damage, then a taunt's duration, then a shield's amount and duration.
             {"skill/rosetta/flash/desc",
              {{"cadet/status/atk", "Stat_ATK_Icon", true, true},
               {"cadet/status/time", "Gameplay_Time_Icon", false, false},
               {"cadet/status/def", "Stat_Def_Icon", true, true},
               {"cadet/status/time", "Gameplay_Time_Icon", false, false}}},
             // Regeneration's amount and duration.
             {"skill/anne/machina/desc",
              {{"cadet/status/hot", "Stat_Regen_Icon", true, true},
               {"cadet/status/time", "Gameplay_Time_Icon", false, false}}},
             // The same, then a defence bonus and its duration.
             {"skill/anne/machina-ex/desc",
              {{"cadet/status/hot", "Stat_Regen_Icon", true, true},
               {"cadet/status/time", "Gameplay_Time_Icon", false, false},
               {"cadet/status/def", "Stat_Def_Icon", true, true},
               {"cadet/status/time", "Gameplay_Time_Icon", false, false}}},
         }) {
        SCOPED_TRACE(test.description);
        // Levels 1 and 2 are the current and the next one. Amounts rise between them, while the
        // durations in these descriptions stay the same, which is what the last field of each
        // expected row says.
        const std::vector<UICharacterSkillStatInfoModel> rows =
            CharacterSkillInfoVisualizer::ConvertToUICharacterSkillStatInfoModel(test.description, 1, 2, false);
        // The count has to match before the loop, as the loop indexes both lists by the number of
        // rows.
        ASSERT_EQ(rows.size(), test.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows[i].StatName, test.rows[i].name);
            // The expected icon has to exist first. If it were missing from the atlas, the
            // comparison below could pass with two empty sprites.
            ASSERT_TRUE(icon(test.rows[i].icon));
            EXPECT_EQ(rows[i].StatIcon, icon(test.rows[i].icon));
            EXPECT_EQ(rows[i].IsPercent, test.rows[i].isPercent);
            EXPECT_GT(rows[i].CurrentStatValue, 0);
            EXPECT_EQ(rows[i].NextStatValue > rows[i].CurrentStatValue, test.rows[i].grows);
        }
    }
    UISimpleAtlasSpriteHelper::UnPreloadAtlases(atlas);
}

// No description of the game data names an action whose statistic the rows cannot show. The passive view shows no
// rows.
TEST_F(CadetModels, EveryCadetsSkillDescriptionsGiveRowsWithoutALoggedError) {
    const Guid atlas =
        UISimpleAtlasSpriteHelper::PreloadAtlases({std::string(CharacterSkillInfoVisualizer::STATS_ICON_ATLAS_NAME)});
    WaitUntil([&] { return UISimpleAtlasSpriteHelper::IsPreloadedDone(atlas); }, "the statistic icons");
    const Ref<GameDataManager> gameData = Game().GetGameDataManager();
    size_t descriptions = 0, rows = 0;
    // Goes through every playable cadet, each skill type that can be levelled and both qualities.
    // A combination without skill data gives null and is skipped. No ExpectError is set, because
    // none of these conversions may log an error.
    for (const auto& [characterId, asset] : gameData->GetAllPlayableCharacterAssetData())
        for (const CharacterSkillTypeEnum type : PlayerCharacterLevelUpgradableSkillTypes)
            for (const CharacterSkillQualityEnum quality :
                 {CharacterSkillQualityEnum::Basic, CharacterSkillQualityEnum::Ex})
                if (const Shared<ISkillAssetData> skill =
                        type == CharacterSkillTypeEnum::Passive
                            ? nullptr
                            : gameData->TryGetSkillAssetData(characterId, type, quality)) {
                    ++descriptions;
                    rows += CharacterSkillInfoVisualizer::ConvertToUICharacterSkillStatInfoModel(
                                skill->GetLocalizationDescKey(), 1, 2, false)
                                .size();
                }
    // Guards against a loop that found nothing to check. The second bound asks for more than one
    // row per description on average, so conversions that mostly came back empty would fail here.
    EXPECT_GT(descriptions, 100u);
    EXPECT_GT(rows, descriptions);
    UISimpleAtlasSpriteHelper::UnPreloadAtlases(atlas);
}

// The squad shows a cadet armed; the bond tab and the dialogue scenes show it without its weapon, in either hand.
TEST_F(CadetModels, AShowcaseModelPutsItsWeaponAwayOutsideTheSquad) {
    for (const char* asset : {"Showcase_ashford", "Showcase_max", "DialogueActor_lily"}) {
        SCOPED_TRACE(asset);
        const Ref<SceneObject> root = Instantiate(asset);
        ShowcaseCharacter& model = *root->GetComponent<ShowcaseCharacter>();
        const Ref<SceneObject> weapon = root->FindById("weapon"), offhand = root->FindById("offhand");
        // A model without one of the two weapons would make the checks below meaningless, so both
        // have to be found first.
        ASSERT_TRUE(weapon && offhand);
        model.Initialize();
        model.SetCharacterToSquadMode();
        // Shown means both hands at once; the checks for hidden ones below fail if even one weapon
        // is still active.
        EXPECT_TRUE(weapon->IsActiveSelf() && offhand->IsActiveSelf());
        model.SetCharacterToCadetBondMode(false);
        EXPECT_FALSE(weapon->IsActiveSelf() || offhand->IsActiveSelf());
        // Bond mode has already hidden the weapons. Without going back to squad mode first, the
        // last check would pass even if dialogue mode did nothing.
        model.SetCharacterToSquadMode();
        model.SetCharacterToDialogueMode();
        EXPECT_FALSE(weapon->IsActiveSelf() || offhand->IsActiveSelf());
        // The component is disposed of while its object still exists, and the object is destroyed
        // after that, before the next asset is made.
        model.Dispose();
        Destroy(root.Get());
    }
}

} // namespace
} // namespace pellinor
