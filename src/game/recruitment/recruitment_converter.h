#pragma once

#include "game/recruitment/widgets/ui_recruitment_models.h"

namespace pellinor {

struct CharacterShardData;
struct ExchangedRewardItemModel;
struct PlayableCharacterAssetData;
struct PlayableCharacterData;
struct RewardDataContainer;
enum class RewardTypeEnum;

/// Turns a loot-box result into what the result screens show: the recruited cadets, what their duplicates were
/// exchanged for, and the buttons that go on.
class RecruitmentConverter {
public:
    using ExchangedItems = std::vector<Shared<ExchangedRewardItemModel>>;
    using ExchangedMap = Map<int, ExchangedItems>;

    /// A sprite by its atlas; both empty when there is none.
    struct AtlasSprite {
        std::string Atlas;
        std::string Sprite;
    };

    static UIRecruitmentResultCharacterModel GetResultCharacterModel(const RewardDataContainer& result);
    /// One entry per draw, in draw order; a draw without asset data keeps its place as an empty entry.
    static std::vector<RecruitedCharacterModel> GetRecruitedCharacterModel(const RewardDataContainer& result);
    /// A cadet unlocked outside recruitment: new, without shards.
    static UIRecruitmentResultCharacterModel GetUnlockedResultCharacterModel(const PlayableCharacterData& data,
                                                                             const PlayableCharacterAssetData& asset);
    static std::vector<RecruitedCharacterModel> GetUnlockedCharacterModel(const PlayableCharacterData* data,
                                                                          const PlayableCharacterAssetData* asset);
    static UIRecruitmentResultSummaryModel GetResultSummaryModel(const RewardDataContainer& result);
    static int GetTotalForsakenShardAmount(const ExchangedMap& exchanged);
    static UIRecruitmentResultButtonPanelModel GetResultButtonPanelModel(const RewardDataContainer& result,
                                                                         bool isCampaignAvailable,
                                                                         bool haveEnoughCurrency, bool isReroll);
    static UIRecruitmentResultButtonPanelModel GetResultButtonPanelModelWithOnlyFinishButton();
    /// The empty model unless the draw was exchanged.
    static UIRecruitmentResultShardInfoModel GetShardInfoModel(const ExchangedItems* exchanged, bool haveShard);
    static UIRecruitmentResultCharacterInfoModel GetCharacterInfoModel(const std::string& characterId, bool isNew);

    static AtlasSprite GetBgSprite(const PlayableCharacterAssetData& asset);
    static AtlasSprite GetCharacterSprite(const PlayableCharacterAssetData& asset);
    /// Only the top rarity has one.
    static AtlasSprite GetCharacterRoleThumbnailSprite(const PlayableCharacterData& data);
    static AtlasSprite GetCharacterRoleSprite(const PlayableCharacterData& data);
    static AtlasSprite GetCharacterElementSprite(const PlayableCharacterData& data);
    static AtlasSprite GetCharacterRaritySprite(const PlayableCharacterData& data);
    static AtlasSprite GetShardSprite(const CharacterShardData& shard);

    /// What the draw at this position was exchanged for; none when it was not.
    static const ExchangedItems* TryGetExchangeItem(const ExchangedMap& exchanged, int position);
    static std::vector<const ExchangedRewardItemModel*> GetItemListFromExchangedItem(const ExchangedItems& items,
                                                                                     RewardTypeEnum type);
    static const ExchangedRewardItemModel* TryGetItemFromExchangedItem(const ExchangedItems& items,
                                                                       RewardTypeEnum type);
    static const ExchangedRewardItemModel* TryGetCurrencyFromExchangedItem(const ExchangedItems& items);
    static const ExchangedRewardItemModel* TryGetCharacterShardFromExchangedItem(const ExchangedItems& items);
    /// The first currency item of an exchanged list, when it is forsaken shards.
    static const ExchangedRewardItemModel* TryGetForsakenShardFromExchangedItem(const ExchangedItems& items);
    /// Of each list in map order, where it has one.
    static std::vector<const ExchangedRewardItemModel*>
    GetForsakenShardListFromExchangedItem(const ExchangedMap& exchanged);
    static std::vector<const ExchangedRewardItemModel*>
    GetCharacterShardListFromExchangedItem(const ExchangedMap& exchanged);
};

} // namespace pellinor
