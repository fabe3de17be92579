/*
 * Checks how game data and player progression are turned into the models that the operation
 * widgets show: act nodes, enemy cards and reward slots. The enemy and reward tests load one small
 * data set with deliberate gaps, while the act-node test builds its acts by hand. Progression is
 * set through one helper that replaces everything recorded before. Much of the checking is about
 * input that is absent or unknown, which has to give a smaller or empty result and a message
 * instead of a failure.
 */
#include "data/game_data_test.h"
#include "game/backend/models/progression_models.h"
#include "game/data/player/player_account.h"
#include "game/data/records/act_data.h"
#include "game/foundation/logging.h"
#include "game/operation/convert_to_ui_operation_helper.h"

namespace pellinor {
namespace {

// Two waves of one stage: the boss comes twice with the same elements, a plain enemy once with "none-fang"
// weaknesses, and a character that the data does not know.
constexpr std::string_view STAGE = R"({
  "element_pairing_info": {
    "fang": {"id": "fang", "elements": ["Fang"]},
    "none-fang": {"id": "none-fang", "elements": ["None", "Fang"]},
    "void-blood": {"id": "void-blood", "elements": ["Void", "Blood"]}
  },
  "enemy_common_stats_data": {
    "imp": {"id": "imp", "character_type": "enemy", "elements": ["Shadow"]},
    "knight": {"id": "knight", "character_type": "boss", "elements": ["Shadow"]},
    "elite": {"id": "elite", "character_type": "elite_enemy", "elements": ["Sin"]}
  },
  "enemy_assets_data": {
    "imp": {"id": "imp", "localization_name": "imp/name", "character_card_image_atlas_name": "EnemyIcons_Atlas",
            "character_card_image_sprite_name": "imp"},
    "knight": {"id": "knight", "localization_name": "knight/name",
               "character_card_image_atlas_name": "EnemyIcons_Atlas", "character_card_image_sprite_name": "knight"}
  },
  "mission_enemy_wave": {
    "w1": {"id": "w1", "enemy_ids": ["imp", "knight", "ghost"], "weakness": ["none-fang", "fang", "fang"],
           "resistance": ["void-blood", "void-blood", "missing"]},
    "w2": {"id": "w2", "enemy_ids": ["knight", "elite"], "weakness": ["fang"], "resistance": ["void-blood"]}
  },
  "mission_substage": {
    "s1": {"id": "s1", "enemy_wave_ids": ["w1"]},
    "s2": {"id": "s2", "enemy_wave_ids": ["w2"]}
  },
  "mission_stage": {
    "stage": {"id": "stage", "localization_name": "stage/name", "starting_substage_id": "s1", "substage_ids": ["s2"],
              "end_substage_id": "gone"}
  },
  "rewards": {
    "first": {"Id": "first", "Items": [{"reward_id": "first", "item_id": "Unknown", "amount": 0, "min_amount": 5}]},
    "stars": {"Id": "stars", "Items": [{"reward_id": "stars", "item_id": "Unknown", "amount": 2}]},
    "main": {"Id": "main", "Items": [{"reward_id": "main", "item_id": "Unknown", "amount": 3},
                                     {"reward_id": "main", "item_id": "Unknown", "amount": 4}]}
  }
})";

class ConvertToUIOperationHelperTest : public GameDataTest {
protected:
    // Names are looked up in the texts, which these tests do not load.
    ConvertToUIOperationHelperTest() { AllowError("LocalizationManager is null"); }

    // Makes an act with no objectives and no rewards. An empty previous id marks the first act of
    // a chain.
    static Shared<GameplayModeActData> Act(std::string id, std::string previous) {
        auto act = MakeShared<GameplayModeActData>();
        act->ID = std::move(id);
        act->PreviousActID = std::move(previous);
        act->LocalizationName = "act/" + act->ID;
        return act;
    }
    /// Marks the acts as played in the mode, each with the objectives given.
    void Played(GameProgressionEnum mode, std::vector<std::pair<std::string, std::vector<std::string>>> acts) {
        // A new table replaces the old progression as a whole, so an act not listed counts as
        // unplayed, and so does every act of another mode.
        GameProgressionTable table;
        table[mode] = MakeShared<GameProgressionModel>();
        for (auto& [id, objectives] : acts) {
            // The record's presence is what opens the next act: a1 is recorded with no objectives
            // at all and a2 is still unlocked.
            auto record = MakeShared<ActProgressionModel>();
            record->CompletedObjectives = objectives;
            table[mode]->ActProgression[id] = record;
        }
        progression.SetData(table);
    }

    PlayerGameProgression progression;
};

TEST_F(ConvertToUIOperationHelperTest, ActNodesLockBehindAnUnplayedActAndMarkTheCurrentOne) {
    // The chain is a1, a2, a3 with a1 alone played. So a2 is open because a1 has a record, and a3
    // is locked because a2 has none.
    const std::vector<Shared<GameplayModeActData>> acts = {Act("a1", ""), Act("a2", "a1"), Act("a3", "a2")};
    Played(GameProgressionEnum::Missions, {{"a1", {}}});

    for (const bool isForceUnlock : {false, true}) {
        // The second act is passed as the current one, which is why its node is the highlighted
        // one.
        const std::vector<UIGenericActNodeModel> nodes = ConvertToUIOperationHelper::ConvertToGenericActNodeModelList(
            GameProgressionEnum::Missions, acts, *acts[1], progression, isForceUnlock);
        ASSERT_EQ(nodes.size(), 3u);
        EXPECT_FALSE(nodes[0].IsLocked) << "the first act has no act before it";
        EXPECT_FALSE(nodes[1].IsLocked);
        // The only node whose lock depends on the force flag; the first two are open either way.
        EXPECT_EQ(nodes[2].IsLocked, !isForceUnlock);
        EXPECT_TRUE(nodes[1].IsHighlight);
        EXPECT_FALSE(nodes[0].IsHighlight);
        EXPECT_EQ((std::vector{nodes[0].ShowDotObject, nodes[1].ShowDotObject, nodes[2].ShowDotObject}),
                  (std::vector{true, true, false}))
            << "every node but the last joins the next";
        // There are three flags even for an act without objectives, so a reader may index them
        // without checking the length.
        EXPECT_EQ(nodes[0].IsObjectivesCompleted, std::vector<bool>(3, false)) << "acts without objectives";
        EXPECT_EQ(nodes[0].LocalizationName, "act/a1");
        EXPECT_FALSE(nodes[0].ShowClearCount);
    }
}

TEST_F(ConvertToUIOperationHelperTest, AStageGivesOneCardPerEnemyAndElementsBossesFirst) {
    Load(STAGE);
    // Each message answers one gap in the data: an end substage and an element pairing that do not
    // exist, an enemy without stats, and an enemy with stats but no art. A gap drops its own entry
    // and the rest is still converted.
    ExpectError("Fail to find substage data with [mode = GameModeEnum.Mission] and [id = gone]");
    ExpectError("Fail to find element pairing info with id [missing]");
    ExpectError("Fail to find character data with [characterId = ghost]");
    ExpectError("Fail to find enemy character asset data with [characterId = elite]");

    // Enemies, weaknesses and resistances of a wave are matched by position. In w1 the imp gets
    // "none-fang" and the knight "fang", both with "void-blood", and the ghost gets the pairing
    // that is missing. In w2 the knight has "fang" and "void-blood" again, so it adds no card.
    const UIOperationCharacterInfoCardGroupModel group =
        ConvertToUIOperationHelper::ConvertToUIOperationCharacterInfoCardGroupModel(GameModeEnum::Mission, "stage",
                                                                                    true);
    EXPECT_EQ(group.LocalizedGroupName, "");
    ASSERT_EQ(group.CharacterCardModels.size(), 2u) << "the second knight is the same card; the elite has no art";
    // The knight stands second in its wave, behind the imp, and comes first here because it is a
    // boss.
    const UIOperationCharacterInfoCardModel& boss = group.CharacterCardModels[0];
    EXPECT_EQ(boss.CharacterId, "knight");
    EXPECT_EQ(boss.CharacterImageSpriteName, "knight");
    EXPECT_EQ(boss.CharacterRarityFrameSpriteName, "Blitz-Enemy_InfoCard-Boss");
    ASSERT_TRUE(boss.CharacterTagModel);
    EXPECT_EQ(boss.CharacterTagModel->CharacterTagSpriteName, "TagBossEnemy");
    // The pairing lists Void before Blood, but the icons come out as blood, then void, so the
    // order of the data does not reach the card.
    ASSERT_EQ(boss.ResistanceElementIconModels.size(), 2u);
    EXPECT_EQ(boss.ResistanceElementIconModels[0].IconSpriteName, "elemental_blood_icon") << "in the elements' order";
    EXPECT_EQ(boss.ResistanceElementIconModels[1].IconSpriteName, "elemental_void_icon");

    const UIOperationCharacterInfoCardModel& imp = group.CharacterCardModels[1];
    EXPECT_EQ(imp.CharacterId, "imp");
    // "none-fang" holds two elements and gives a single icon.
    ASSERT_EQ(imp.WeaknessElementIconModels.size(), 1u) << "\"None\" is left out";
    EXPECT_EQ(imp.WeaknessElementIconModels[0].IconSpriteName, "elemental_fang_icon");
    EXPECT_FALSE(imp.CharacterTagModel) << "a plain enemy has no tag";
}

TEST_F(ConvertToUIOperationHelperTest, TheSameEnemyWithOtherResistancesIsAnotherCard) {
    // The key takes its lists by pointer, so they are named variables that live as long as the
    // keys compared below.
    const std::vector<ElementTypeEnum> fang = {ElementTypeEnum::Fang};
    const std::vector<ElementTypeEnum> voidAndBlood = {ElementTypeEnum::Void, ElementTypeEnum::Blood};
    const std::vector<ElementTypeEnum> bloodAndVoid = {ElementTypeEnum::Blood, ElementTypeEnum::NONE,
                                                       ElementTypeEnum::Void};
    // Each of the other keys differs from this one in a single respect: the order and an added
    // NONE, the resistances, or the enemy.
    const CharacterCardModelParam first("knight", &fang, &voidAndBlood);
    const CharacterCardModelParam reordered("knight", &fang, &bloodAndVoid);
    const CharacterCardModelParam otherResistance("knight", &fang, &fang);
    const CharacterCardModelParam otherEnemy("imp", &fang, &voidAndBlood);
    EXPECT_TRUE(first.Equals(&first));
    // Void, Blood and Blood, NONE, Void both come down to the same two elements.
    EXPECT_TRUE(first.Equals(&reordered)) << "order and \"None\" do not count";
    EXPECT_FALSE(first.Equals(&otherResistance));
    EXPECT_FALSE(first.Equals(&otherEnemy));
    EXPECT_FALSE(first.Equals(nullptr));
    // A null list is read as an empty one, with no need for the caller to check.
    EXPECT_TRUE(CharacterCardModelParam("knight", nullptr, nullptr).WeaknessElements().empty());
}

TEST_F(ConvertToUIOperationHelperTest, RewardsShowFirstClearAndThreeStarsUntilTheyAreEarned) {
    Load(STAGE);
    ResourceModeActData act;
    act.ID = "act";
    // The objectives are keyed 1 to 3 and named o1 to o3, the names that the cases below list as
    // completed.
    for (int star = 1; star <= 3; ++star) {
        auto objective = MakeShared<ObjectiveData>();
        objective->ID = "o" + std::to_string(star);
        act.Objectives[star] = objective;
    }
    // The groups carry different amounts, 5 for the first clear, 2 for the stars, 3 and 4 for the
    // main rewards, so a list of amounts shows both which rewards were given and in what order.
    act.FirstClearRewardGroupID = "first";
    act.FirstCompletedAllObjectivesRewardGroupID = "stars";
    act.MainRewardsGroupID = "main";
    // The rewards use an id that is no item. That is reported, but a slot is still made for each
    // of them.
    AllowError("id <Unknown> is neither item nor currency");

    struct Case {
        // No value means that the act has no record at all, which differs from a record with few
        // objectives.
        std::optional<std::vector<std::string>> completed;
        std::vector<int> amounts;
    };
    // Without a record everything is offered: 5, 2, 3, 4. A record with one objective takes away
    // the first clear and leaves 2, 3, 4. With all three objectives the stars go too, leaving 3,
    // 4.
    for (const Case& row : {Case{std::nullopt, {5, 2, 3, 4}}, Case{std::vector<std::string>{"o1"}, {2, 3, 4}},
                            Case{std::vector<std::string>{"o1", "o2", "o3"}, {3, 4}}}) {
        // A fresh copy per case, so that nothing done to the act in one case carries over to the
        // next.
        ResourceModeActData copy = act;
        if (row.completed)
            Played(GameProgressionEnum::Harvest, {{"act", *row.completed}});
        else
            progression.SetData(GameProgressionTable());
        const std::vector<UIGenericActRewardSlotModel> slots =
            ConvertToUIOperationHelper::CreateRewardModelList(copy, GameProgressionEnum::Harvest, progression);
        std::vector<int> amounts;
        for (const UIGenericActRewardSlotModel& slot : slots)
            amounts.push_back(slot.Amount);
        EXPECT_EQ(amounts, row.amounts) << "amount 0 shows the minimum of 5";
        if (!row.completed) {
            EXPECT_TRUE(slots[0].IsShowFirstTime);
            EXPECT_TRUE(slots[1].IsShowThreeStars);
            // The main rewards can be earned again, so they carry neither mark.
            EXPECT_FALSE(slots[2].IsShowFirstTime || slots[2].IsShowThreeStars);
            EXPECT_EQ(slots[0].AtlasIconName, "") << "an item without art";
            // The background does not depend on the item's art, so it is set even when the icon is
            // empty.
            EXPECT_EQ(slots[0].BgAtlasIconName, "GenericUI_Atlas");
        }
    }
}

TEST_F(ConvertToUIOperationHelperTest, MissingInputsGiveNothingAndSayWhy) {
    ExpectError("ConvertToUIOperationCharacterInfoCardPanelModel: Inputs can't be null.");
    EXPECT_FALSE(
        ConvertToUIOperationHelper::ConvertToUIOperationCharacterInfoCardPanelModel(GameModeEnum::Mission, nullptr));
    // An empty list is reported here just as a null input is above, and both give no value.
    ExpectError("GetEnemyPortraitInfos: There's no data for display enemies.");
    const std::vector<std::string> none;
    EXPECT_FALSE(ConvertToUIOperationHelper::GetEnemyPortraitInfos(&none));
    // A null list of elements is simply an empty result.
    EXPECT_TRUE(ConvertToUIOperationHelper::ConvertToRecommendElementsWithIconModel(nullptr).empty());
    // Index 3 lies outside the empty list, so there is no value to return.
    EXPECT_FALSE(ConvertToUIOperationHelper::GetElementTypes(3, &none));
    AllowError("doesn't contain mission stage data of stage id : nowhere");
    ExpectError("Fail to find stage data with [mode = GameModeEnum.Mission] and [id = nowhere]");
    // A stage that does not exist still gives a group, one without cards, so the caller has no
    // null to handle.
    EXPECT_TRUE(ConvertToUIOperationHelper::ConvertToUIOperationCharacterInfoCardGroupModel(GameModeEnum::Mission,
                                                                                            "nowhere", false)
                    .CharacterCardModels.empty());
}

// The converter's own errors are written in the staging and development builds alone, while a card record's error is
// written on every channel.
TEST_F(ConvertToUIOperationHelperTest, TheConvertersErrorsAreLoggedOnlyInStagingAndDevelopment) {
    constexpr std::string_view converter = "ConvertToUIOperationCharacterInfoCardPanelModel: Inputs can't be null.";
    constexpr std::string_view card = "CharacterCardModelParam: CharacterId can't be null or empty.";
    // The expected number of new messages of each kind for one round under the given channel.
    const struct {
        const char* channels;
        int converterCount, cardCount;
    } cases[] = {{"production", 0, 1}, {"staging", 1, 1}, {"development", 1, 1}};
    AllowError(std::string(converter));
    AllowError(std::string(card));
    for (const auto& c : cases) {
        // Names the channel in a failure, since the same checks run for all three rows.
        SCOPED_TRACE(c.channels);
        // The log keeps growing from row to row, so the counts are taken before each round and
        // compared as differences.
        const int convertersBefore = CountLogged(converter), cardsBefore = CountLogged(card);
        // Must come before both calls below, as it decides whether the converter's message is
        // written. The setting outlasts the round, so each row sets its own.
        DebugLogHelper::SetAcceptableChannel(c.channels);
        EXPECT_FALSE(ConvertToUIOperationHelper::ConvertToUIOperationCharacterInfoCardPanelModel(GameModeEnum::Mission,
                                                                                                 nullptr));
        // Built only for the message that its empty id causes.
        const CharacterCardModelParam nameless("", nullptr, nullptr);
        EXPECT_EQ(CountLogged(converter) - convertersBefore, c.converterCount);
        EXPECT_EQ(CountLogged(card) - cardsBefore, c.cardCount);
    }
}

} // namespace
} // namespace pellinor
