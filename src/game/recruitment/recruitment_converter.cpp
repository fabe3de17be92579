#include "game/recruitment/recruitment_converter.h"

#include "game/backend/models/loot_box_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/item_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {
namespace {

constexpr Logger LOG("RecruitmentConverter: ");
/// The currency that duplicates are partly paid out in.
constexpr std::string_view FORSAKEN_SHARD_ID = "Pity";

RecruitedCharacterModel CreateCharacterModel(const GameDataManager& gameData, const std::string& characterId) {
    const Shared<PlayableCharacterData> data = gameData.TryGetPlayableCharacterData(characterId);
    const Shared<PlayableCharacterAssetData> asset = gameData.TryGetPlayableCharacterAssetData(characterId);
    if (!data || !asset) {
        if (asset)
            LOG.Error("PlayableCharacterData[{0}] not found", characterId);
        else
            LOG.Error("PlayableCharacterAssetData[{0}] not found", characterId);
        return {};
    }
    RecruitedCharacterModel model{.CharacterId = characterId,
                                  .CharacterAtlas = asset->CharacterIconAtlas,
                                  .CharacterSprite = asset->CharacterIconName,
                                  .BgAtlas = asset->FullBodyBGAtlas,
                                  .BgSprite = asset->FullBodyBGImageName};
    if (data->CharacterRarity == CharacterRarityEnum::Legend) {
        model.RoleThumbnailAtlas = std::string(UISpriteAtlasEnum::RecruitRoleIconAtlas->AtlasName);
        model.RoleThumbnailSprite = std::string(data->Role->ThumbnailName);
    }
    UIRecruitmentResultCharacterInfoModel& info = model.CharacterInfo;
    info.IsNew = true;
    info.CharacterName = asset->LocalizedNameKey;
    info.CharacterRoleAtlas = std::string(UISpriteAtlasEnum::RoleIconAtlas->AtlasName);
    info.CharacterRoleSprite = std::string(data->Role->IconName);
    if (!data->ElementTypes.empty() && data->ElementTypes.front()) {
        info.CharacterElementAtlas = std::string(UISpriteAtlasEnum::ElementAtlas->AtlasName);
        info.CharacterElementSprite = std::string(data->ElementTypes.front()->BgName);
    }
    if (data->CharacterRarity) {
        info.CharacterRaritySprite = std::string(data->CharacterRarity->StarIconName);
        info.CharacterRarity = data->CharacterRarity->TierValue;
        info.CharacterQuality = data->CharacterRarity->TierValue;
    }
    return model;
}

} // namespace

const ExchangedRewardItemModel*
RecruitmentConverter::TryGetCharacterShardFromExchangedItem(const ExchangedItems& items) {
    for (const Shared<ExchangedRewardItemModel>& item : items)
        if (item && item->Type == RewardTypeEnum::CharacterShard)
            return item.Get();
    return nullptr;
}

const ExchangedRewardItemModel*
RecruitmentConverter::TryGetForsakenShardFromExchangedItem(const ExchangedItems& items) {
    for (const Shared<ExchangedRewardItemModel>& item : items)
        if (item && item->Type == RewardTypeEnum::Currency)
            return item->ItemId == FORSAKEN_SHARD_ID ? item.Get() : nullptr;
    return nullptr;
}

UIRecruitmentResultShardInfoModel RecruitmentConverter::GetShardInfoModel(const ExchangedItems* exchanged) {
    if (!exchanged || exchanged->empty())
        return {};
    const ExchangedRewardItemModel* shard = TryGetCharacterShardFromExchangedItem(*exchanged);
    const ExchangedRewardItemModel* forsaken = TryGetForsakenShardFromExchangedItem(*exchanged);
    UIRecruitmentResultShardInfoModel model{
        .HaveShard = true,
        .CharacterShardAmountLocalizationKey = "recruitment/result/x-amount",
        .CharacterShardAmountLocalizationParams = {std::to_string(shard ? shard->Amount : 0)},
        .ForsakenShardAmountLocalizationKey = "recruitment/result/forsaken-shard-converted",
        .ForsakenShardAmountLocalizationParams = {std::to_string(forsaken ? forsaken->Amount : 0)}};
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    if (shard && gameData) {
        if (const Shared<CharacterShardData> data = gameData->TryGetCharacterShardData(shard->ItemId)) {
            model.CharacterShardAtlas = data->ItemAtlasName;
            model.CharacterShardSprite = data->IconSpriteName;
        } else {
            LOG.Error("CharacterShardData[{0}] not found", shard->ItemId);
        }
    }
    return model;
}

std::vector<RecruitedCharacterModel>
RecruitmentConverter::GetRecruitedCharacterModel(const RewardDataContainer& result) {
    std::vector<RecruitedCharacterModel> models;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    int index = 0;
    for (const auto& draw : result.RewardData) {
        RecruitedCharacterModel model =
            gameData ? CreateCharacterModel(*gameData, draw.Key) : RecruitedCharacterModel{};
        model.ShardInfo = GetShardInfoModel(result.ExchangedData.TryGet(index));
        if (model.ShardInfo.HaveShard)
            model.CharacterInfo.IsNew = false;
        models.push_back(std::move(model));
        ++index;
    }
    return models;
}

int RecruitmentConverter::GetTotalForsakenShardAmount(const RewardDataContainer& result) {
    int total = 0;
    for (const auto& [index, items] : result.ExchangedData)
        if (const ExchangedRewardItemModel* forsaken = TryGetForsakenShardFromExchangedItem(items))
            total += forsaken->Amount;
    return total;
}

UIRecruitmentResultSummaryModel RecruitmentConverter::GetResultSummaryModel(const RewardDataContainer& result) {
    return {.TotalForsakenShardAmount = GetTotalForsakenShardAmount(result),
            .RecruitedCharacters = GetRecruitedCharacterModel(result),
            .IsRewardPending = result.IsRewardPending,
            .IsShardNodeGroupActive = !result.IsRewardPending};
}

UIRecruitmentResultButtonPanelModel RecruitmentConverter::GetResultButtonPanelModel(const RewardDataContainer& result,
                                                                                    bool isCampaignAvailable,
                                                                                    bool haveEnoughCurrency,
                                                                                    bool isReroll) {
    const int spriteIndex = result.LootBoxPriceCurrency ? result.LootBoxPriceCurrency->SpriteIconIndex : 0;
    return {.RecruitButtonLocalizationKey = "recruitment/result/recruit-button",
            .RecruitButtonLocalizationParams = {std::to_string(spriteIndex), std::to_string(result.LootBoxPriceAmount)},
            .OKButtonLocalizationKey = "recruitment/result/ok-button",
            .RerollButtonLocalizationKey = "recruitment/result/reroll-button",
            .DetailsButtonLocalizationKey = "recruitment/detail/title",
            .ContinueButtonLocalizationKey = "recruitment/result/continue-button",
            .HaveRecruitButton = isCampaignAvailable,
            .HaveEnoughCurrency = haveEnoughCurrency,
            .IsReroll = isReroll};
}

UIRecruitmentResultButtonPanelModel RecruitmentConverter::GetResultButtonPanelModelWithOnlyFinishButton() {
    return {.OKButtonLocalizationKey = "recruitment/result/ok-button"};
}

} // namespace pellinor
