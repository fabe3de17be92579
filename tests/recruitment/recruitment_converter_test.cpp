/*
 * Feeds hand-made recruitment results through the converter and checks the models that the result
 * screens read. One shared five-entry result covers a new cadet, a duplicate with shards, a
 * different exchange, a legend and an id with no record, and it can be marked pending or not. The
 * converter looks names, rarities and sprites up in the signed-in game data, so the services are
 * started first. Lookups that fail are expected to log errors as well as leave empty entries.
 */
#include "game/backend/models/loot_box_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/recruitment_converter.h"
#include "game/recruitment/recruitment_visualizer.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

using Strings = std::vector<std::string>;

// Shortens the exchange lists below; the order of arguments follows the order of the model's
// fields, because the model is filled by position.
Shared<ExchangedRewardItemModel> Item(const char* id, RewardTypeEnum type, int amount) {
    return MakeShared<ExchangedRewardItemModel>(ExchangedRewardItemModel{id, type, amount});
}

/// Turns results into what the result screens show, against the published game data.
class RecruitmentConverterTest : public BackendTest {
protected:
    RecruitmentConverterTest() {
        StartServices();
        SignIn();
    }

    /// nora new, nora again for shards and forsaken shards, an exchange without either, a legend, and an unknown id.
    static RewardDataContainer TenDraw(bool isPending) {
        RewardDataContainer result;
        // The keys of the exchange map are positions in the reward list, counted from zero: 1 is
        // the second nora and 2 is sara. Position 0 has no entry, which is what makes the first
        // nora new. Moving a reward means moving its key too.
        result.SetData(
            "lbc-rateup-0001", "lb-rateup-x10", CurrencyId::LimitGachaTicket, 10, 10,
            {{"nora", 1}, {"nora", 1}, {"sara", 1}, {"dantalia", 1}, {"nobody", 1}},
            {{1, {Item("shard_nora", RewardTypeEnum::CharacterShard, 5), Item("Pity", RewardTypeEnum::Currency, 3)}},
             {2, {Item("SoftCurrency", RewardTypeEnum::Currency, 7), Item("Pity", RewardTypeEnum::Currency, 4)}}},
            isPending);
        return result;
    }
};

// The filter keeps the order of the input and skips null entries, so the two shard items are found
// around a null and a currency item.
TEST_F(RecruitmentConverterTest, TheExchangedItemsOfOneTypeComeInListOrder) {
    const RecruitmentConverter::ExchangedItems items = {Item("shard-a", RewardTypeEnum::CharacterShard, 5), nullptr,
                                                        Item("SoftCurrency", RewardTypeEnum::Currency, 100),
                                                        Item("shard-b", RewardTypeEnum::CharacterShard, 2)};
    const auto found = RecruitmentConverter::GetItemListFromExchangedItem(items, RewardTypeEnum::CharacterShard);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->ItemId, "shard-a");
    EXPECT_EQ(found[1]->ItemId, "shard-b");
    // A type that is absent and a list that is empty both give an empty result, not an error.
    EXPECT_TRUE(RecruitmentConverter::GetItemListFromExchangedItem(items, RewardTypeEnum::Character).empty());
    EXPECT_TRUE(RecruitmentConverter::GetItemListFromExchangedItem({}, RewardTypeEnum::CharacterShard).empty());
}

// Walks the five results in order, since the summary keeps one entry for each reward, at the same
// index. Entry 1 splits its exchange into 5 character shards and 3 forsaken shards; entry 2 has an
// exchange that yields neither figure.
TEST_F(RecruitmentConverterTest, DuplicatesKeepTheirShardsApartFromForsakenShardsAndOnlyThoseCount) {
    const UIRecruitmentResultSummaryModel summary = RecruitmentConverter::GetResultSummaryModel(TenDraw(false));
    const std::vector<RecruitedCharacterModel>& cadets = summary.RecruitedCharacters;
    ASSERT_EQ(cadets.size(), 5u);

    const RecruitedCharacterModel& fresh = cadets[0];
    EXPECT_EQ(fresh.CharacterId, "nora");
    EXPECT_TRUE(fresh.CharacterInfo.IsNew);
    EXPECT_FALSE(fresh.ShardInfo.HaveShard);
    EXPECT_FALSE(fresh.CharacterInfo.CharacterName.empty());
    // Rarity is compared as a number here: 4 for the epic nora, 5 for the legendary dantalia
    // further down.
    EXPECT_EQ(fresh.CharacterInfo.CharacterRarity, 4) << "an epic";
    EXPECT_EQ(fresh.CharacterInfo.CharacterQuality, RecruitmentVisualizer::GetCharacterStartingQuality())
        << "a recruit starts at the starting quality, whatever its rarity";
    EXPECT_FALSE(fresh.CharacterInfo.CharacterRaritySprite.empty());
    EXPECT_FALSE(fresh.CharacterInfo.CharacterElementSprite.empty());
    EXPECT_TRUE(fresh.RoleThumbnailSprite.empty()) << "only a legend has a role thumbnail";

    const UIRecruitmentResultShardInfoModel& shards = cadets[1].ShardInfo;
    EXPECT_FALSE(cadets[1].CharacterInfo.IsNew);
    EXPECT_TRUE(shards.HaveShard);
    EXPECT_EQ(shards.CharacterShardAmountLocalizationKey, "recruitment/result/x-amount");
    EXPECT_EQ(shards.CharacterShardAmountLocalizationParams, Strings{"5"});
    EXPECT_EQ(shards.ForsakenShardAmountLocalizationKey, "recruitment/result/forsaken-shard-converted");
    EXPECT_EQ(shards.ForsakenShardAmountLocalizationParams, Strings{"3"});
    EXPECT_FALSE(shards.CharacterShardSprite.empty()) << "the shard's own icon";

    const UIRecruitmentResultShardInfoModel& other = cadets[2].ShardInfo;
    // An exchange entry is enough to set HaveShard, even when it holds no character shard; the
    // amounts then read "0" and the icon stays empty.
    EXPECT_TRUE(other.HaveShard);
    EXPECT_EQ(other.CharacterShardAmountLocalizationParams, Strings{"0"}) << "no character shard in the list";
    // Only the first currency item is looked at. Here that is SoftCurrency, so the 4 Pity listed
    // after it does not count.
    EXPECT_EQ(other.ForsakenShardAmountLocalizationParams, Strings{"0"}) << "the first currency is not forsaken shards";
    EXPECT_TRUE(other.CharacterShardSprite.empty());
    // The total follows the same rule: 3 from the duplicate nora and 0 from sara, not 3 + 4 = 7.
    EXPECT_EQ(summary.TotalForsakenShardAmount, 3);

    EXPECT_FALSE(cadets[3].RoleThumbnailSprite.empty()) << "a legend";
    EXPECT_EQ(cadets[3].CharacterInfo.CharacterRarity, 5);
    // The entry is kept and not dropped, so the indices of the summary still match those of the
    // reward list.
    EXPECT_TRUE(cadets[4].CharacterId.empty()) << "an unknown cadet keeps its place, empty";
    EXPECT_FALSE(summary.IsRewardPending);
    EXPECT_TRUE(summary.IsShardNodeGroupActive);
    // The unknown id is looked up in two tables, the assets and the character data, and each miss
    // logs its own error.
    ExpectError("PlayableCharacterAssetData[nobody] not found");
    ExpectError("PlayableCharacterData[nobody] not found");
}

// The same five rewards are converted again with only the pending flag changed, so the hidden
// shard group can come from nothing else.
TEST_F(RecruitmentConverterTest, APendingResultHidesTheShardGroupAndTheButtonsSayWhatTheyDo) {
    const RewardDataContainer pending = TenDraw(true);
    const UIRecruitmentResultSummaryModel summary = RecruitmentConverter::GetResultSummaryModel(pending);
    EXPECT_TRUE(summary.IsRewardPending);
    EXPECT_FALSE(summary.IsShardNodeGroupActive);
    ExpectError("PlayableCharacterAssetData[nobody] not found");
    ExpectError("PlayableCharacterData[nobody] not found");

    // The three flags are passed on as they are: true for the recruit button, false for enough
    // currency, and the result's pending flag for the reroll.
    const UIRecruitmentResultButtonPanelModel panel =
        RecruitmentConverter::GetResultButtonPanelModel(pending, true, false, pending.IsRewardPending);
    EXPECT_EQ(panel.RecruitButtonLocalizationKey, "recruitment/result/recruit-button");
    // The text takes the currency's icon index first and the amount second. The index is read from
    // the currency itself, so the test does not depend on its number.
    EXPECT_EQ(panel.RecruitButtonLocalizationParams,
              (Strings{std::to_string(CurrencyId(CurrencyId::LimitGachaTicket)->SpriteIconIndex), "10"}));
    EXPECT_EQ(panel.OKButtonLocalizationKey, "recruitment/result/ok-button");
    EXPECT_EQ(panel.RerollButtonLocalizationKey, "recruitment/result/reroll-button");
    EXPECT_EQ(panel.DetailsButtonLocalizationKey, "recruitment/detail/title");
    EXPECT_EQ(panel.ContinueButtonLocalizationKey, "recruitment/result/continue-button");
    EXPECT_TRUE(panel.HaveRecruitButton);
    EXPECT_FALSE(panel.HaveEnoughCurrency);
    EXPECT_TRUE(panel.IsReroll);

    // The finish-only panel fills in the OK text and leaves the other texts empty and the flags
    // false, so no other button has anything to show.
    const UIRecruitmentResultButtonPanelModel finish =
        RecruitmentConverter::GetResultButtonPanelModelWithOnlyFinishButton();
    EXPECT_EQ(finish.OKButtonLocalizationKey, "recruitment/result/ok-button");
    EXPECT_TRUE(finish.RecruitButtonLocalizationKey.empty() && finish.RerollButtonLocalizationKey.empty() &&
                finish.DetailsButtonLocalizationKey.empty() && finish.ContinueButtonLocalizationKey.empty());
    EXPECT_FALSE(finish.HaveRecruitButton || finish.HaveEnoughCurrency || finish.IsReroll);
}

// This path starts from data and asset records in place of a draw result. There is no exchange
// list, so the cadet counts as new and its shard texts stay empty.
TEST_F(RecruitmentConverterTest, ACadetUnlockedElsewhereIsNewWithoutShardsAndAMissingRecordLeavesOneEmptyEntry) {
    const GameDataManager& gameData = Require<GameDataManager>();
    const Shared<PlayableCharacterData> data = gameData.TryGetPlayableCharacterData("dantalia");
    const Shared<PlayableCharacterAssetData> asset = gameData.TryGetPlayableCharacterAssetData("dantalia");
    // Both records are dereferenced in the next call, so a missing one has to end the test here.
    ASSERT_TRUE(data && asset);
    const UIRecruitmentResultCharacterModel unlocked =
        RecruitmentConverter::GetUnlockedResultCharacterModel(*data, *asset);
    ASSERT_EQ(unlocked.RecruitedCharacters.size(), 1u);
    const RecruitedCharacterModel& cadet = unlocked.RecruitedCharacters[0];
    EXPECT_EQ(cadet.CharacterId, "dantalia");
    EXPECT_TRUE(cadet.CharacterInfo.IsNew);
    EXPECT_FALSE(cadet.ShardInfo.HaveShard);
    EXPECT_TRUE(cadet.ShardInfo.CharacterShardAmountLocalizationKey.empty());
    // The name in the model is the localization key from the asset record, not translated text.
    EXPECT_EQ(cadet.CharacterInfo.CharacterName, asset->LocalizedNameKey);
    EXPECT_EQ(cadet.CharacterInfo.CharacterRarity, 5);
    EXPECT_FALSE(cadet.RoleThumbnailSprite.empty()) << "a legend";

    // The character data is present and only the asset is null. One missing half is enough to give
    // a blank entry, and the list still has size 1, so a caller that reads the first element finds
    // one.
    const std::vector<RecruitedCharacterModel> missing =
        RecruitmentConverter::GetUnlockedCharacterModel(data.Get(), {});
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_TRUE(missing[0].CharacterId.empty());
    ExpectError("PlayableCharacterAssetData is null");
}

} // namespace
} // namespace pellinor
