/*
 * Turns opened loot box results and character records into the models that the recruitment result
 * screens show. For a result, each draw is looked up by character id through
 * `RecruitmentVisualizer`, paired with its exchanged items by its position in the draw list, and
 * built into a model with sprites, character info and shard info. The summary adds the total of
 * the shard currency over the exchanged draws. An unlocked character takes a shorter path that
 * starts from records the caller already has. Nothing is kept between calls, and missing records
 * lead to empty sprites or default models instead of a failure.
 */
#include "game/recruitment/recruitment_converter.h"

#include "engine/core/format.h"

#include "game/backend/models/loot_box_models.h"
#include "game/data/records/character_data.h"
#include "game/data/records/item_data.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/recruitment_visualizer.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {
namespace {

/// The currency that duplicates are partly paid out in.
constexpr std::string_view FORSAKEN_SHARD_ID = "Pity";

// Gives both names or neither: without a sprite name the atlas name is dropped too, so a caller
// never receives an atlas with nothing to pick from it.
RecruitmentConverter::AtlasSprite Of(const UISpriteAtlasEnum& atlas, std::string_view sprite) {
    if (sprite.empty())
        return {};
    return {std::string(atlas->AtlasName), std::string(sprite)};
}

/// The sprites and stars of a cadet's record; none without one.
void SetCharacterRecord(UIRecruitmentResultCharacterInfoModel& info, const PlayableCharacterData* data) {
    // Returning early leaves `info` as the caller filled it, so a name or `IsNew` set beforehand
    // survives a missing record.
    if (!data)
        return;
    const RecruitmentConverter::AtlasSprite role = RecruitmentConverter::GetCharacterRoleSprite(*data);
    const RecruitmentConverter::AtlasSprite element = RecruitmentConverter::GetCharacterElementSprite(*data);
    info.CharacterRoleAtlas = role.Atlas;
    info.CharacterRoleSprite = role.Sprite;
    info.CharacterElementAtlas = element.Atlas;
    info.CharacterElementSprite = element.Sprite;
    info.CharacterRaritySprite = RecruitmentConverter::GetCharacterRaritySprite(*data).Sprite;
    info.CharacterQuality = RecruitmentVisualizer::GetCharacterStartingQuality();
    // The rarity can be null even when the record exists. It then counts as tier 0, and the rarity
    // sprite above comes back empty by the same test.
    info.CharacterRarity = data->CharacterRarity ? data->CharacterRarity->TierValue : 0;
}

// The asset is required, while `data` may be null and then costs only the role thumbnail.
// `ShardInfo` and `CharacterInfo` stay at their defaults here; the caller fills in what applies.
RecruitedCharacterModel CreateCharacterModel(const std::string& characterId, const PlayableCharacterData* data,
                                             const PlayableCharacterAssetData& asset) {
    const RecruitmentConverter::AtlasSprite character = RecruitmentConverter::GetCharacterSprite(asset);
    const RecruitmentConverter::AtlasSprite background = RecruitmentConverter::GetBgSprite(asset);
    const RecruitmentConverter::AtlasSprite thumbnail =
        data ? RecruitmentConverter::GetCharacterRoleThumbnailSprite(*data) : RecruitmentConverter::AtlasSprite();
    return {.CharacterId = characterId,
            .CharacterAtlas = character.Atlas,
            .CharacterSprite = character.Sprite,
            .BgAtlas = background.Atlas,
            .BgSprite = background.Sprite,
            .RoleThumbnailAtlas = thumbnail.Atlas,
            .RoleThumbnailSprite = thumbnail.Sprite};
}

} // namespace

// Sprites

RecruitmentConverter::AtlasSprite RecruitmentConverter::GetBgSprite(const PlayableCharacterAssetData& asset) {
    // Asset names are passed on as stored, without `Of`, so an empty image name still travels with
    // its atlas name.
    return {asset.FullBodyBGAtlas, asset.FullBodyBGImageName};
}

RecruitmentConverter::AtlasSprite RecruitmentConverter::GetCharacterSprite(const PlayableCharacterAssetData& asset) {
    return {asset.CharacterIconAtlas, asset.CharacterIconName};
}

RecruitmentConverter::AtlasSprite
RecruitmentConverter::GetCharacterRoleThumbnailSprite(const PlayableCharacterData& data) {
    // Only Legend characters have a role thumbnail. Any other rarity, or a Legend without a role,
    // gives the empty sprite, and the role test also guards the dereference below.
    if (data.CharacterRarity != CharacterRarityEnum::Legend || !data.Role)
        return {};
    return Of(UISpriteAtlasEnum::RecruitRoleIconAtlas, data.Role->ThumbnailName);
}

RecruitmentConverter::AtlasSprite RecruitmentConverter::GetCharacterRoleSprite(const PlayableCharacterData& data) {
    return data.Role ? Of(UISpriteAtlasEnum::RoleIconAtlas, data.Role->IconName) : AtlasSprite();
}

RecruitmentConverter::AtlasSprite RecruitmentConverter::GetCharacterElementSprite(const PlayableCharacterData& data) {
    // Only the first element type is shown: a character with two gets the background of the one
    // listed first. The list may be empty or start with a null entry, so both are tested before
    // the dereference.
    if (data.ElementTypes.empty() || !data.ElementTypes.front())
        return {};
    return Of(UISpriteAtlasEnum::ElementAtlas, data.ElementTypes.front()->BgName);
}

RecruitmentConverter::AtlasSprite RecruitmentConverter::GetCharacterRaritySprite(const PlayableCharacterData& data) {
    return data.CharacterRarity ? Of(UISpriteAtlasEnum::CharacterRarityStarAtlas, data.CharacterRarity->StarIconName)
                                : AtlasSprite();
}

RecruitmentConverter::AtlasSprite RecruitmentConverter::GetShardSprite(const CharacterShardData& shard) {
    return {shard.ItemAtlasName, shard.IconSpriteName};
}

// Exchanged items

const RecruitmentConverter::ExchangedItems* RecruitmentConverter::TryGetExchangeItem(const ExchangedMap& exchanged,
                                                                                     int position) {
    // Null means that the draw has no entry, which `GetRecruitedCharacterModel` reads as a newly
    // won character.
    return exchanged.TryGet(position);
}

std::vector<const ExchangedRewardItemModel*>
RecruitmentConverter::GetItemListFromExchangedItem(const ExchangedItems& items, RewardTypeEnum type) {
    // The result borrows raw pointers from the shared items, so it must not outlive them. Null
    // entries are skipped and the order of `items` is kept.
    std::vector<const ExchangedRewardItemModel*> found;
    for (const Shared<ExchangedRewardItemModel>& item : items)
        if (item && item->Type == type)
            found.push_back(item.Get());
    return found;
}

const ExchangedRewardItemModel* RecruitmentConverter::TryGetItemFromExchangedItem(const ExchangedItems& items,
                                                                                  RewardTypeEnum type) {
    // The first match wins: with two items of the same type, the second is ignored.
    for (const Shared<ExchangedRewardItemModel>& item : items)
        if (item && item->Type == type)
            return item.Get();
    return nullptr;
}

const ExchangedRewardItemModel* RecruitmentConverter::TryGetCurrencyFromExchangedItem(const ExchangedItems& items) {
    return TryGetItemFromExchangedItem(items, RewardTypeEnum::Currency);
}

const ExchangedRewardItemModel*
RecruitmentConverter::TryGetCharacterShardFromExchangedItem(const ExchangedItems& items) {
    return TryGetItemFromExchangedItem(items, RewardTypeEnum::CharacterShard);
}

const ExchangedRewardItemModel*
RecruitmentConverter::TryGetForsakenShardFromExchangedItem(const ExchangedItems& items) {
    // Only the first currency item of the draw is tested against the id, so another currency
    // listed ahead of it makes this return null.
    const ExchangedRewardItemModel* currency = TryGetCurrencyFromExchangedItem(items);
    return currency && currency->ItemId == FORSAKEN_SHARD_ID ? currency : nullptr;
}

std::vector<const ExchangedRewardItemModel*>
RecruitmentConverter::GetForsakenShardListFromExchangedItem(const ExchangedMap& exchanged) {
    // Each draw adds at most one entry and draws without the currency add none, so a place in this
    // list says nothing about the draw index.
    std::vector<const ExchangedRewardItemModel*> found;
    for (const auto& [index, items] : exchanged)
        if (const ExchangedRewardItemModel* forsaken = TryGetForsakenShardFromExchangedItem(items))
            found.push_back(forsaken);
    return found;
}

std::vector<const ExchangedRewardItemModel*>
RecruitmentConverter::GetCharacterShardListFromExchangedItem(const ExchangedMap& exchanged) {
    std::vector<const ExchangedRewardItemModel*> found;
    for (const auto& [index, items] : exchanged)
        if (const ExchangedRewardItemModel* shard = TryGetCharacterShardFromExchangedItem(items))
            found.push_back(shard);
    return found;
}

// Models

UIRecruitmentResultShardInfoModel RecruitmentConverter::GetShardInfoModel(const ExchangedItems* exchanged,
                                                                          bool haveShard) {
    // The flag decides alone: when it is false, `exchanged` is not looked at and the default model
    // is returned.
    if (!haveShard)
        return {};
    // A shared empty list stands in for a null pointer, so both lookups run the same way and
    // simply find nothing.
    static const ExchangedItems NONE;
    const ExchangedItems& items = exchanged ? *exchanged : NONE;
    const ExchangedRewardItemModel* shard = TryGetCharacterShardFromExchangedItem(items);
    const ExchangedRewardItemModel* forsaken = TryGetForsakenShardFromExchangedItem(items);
    // Both amounts are always filled in, with 0 for an item that is absent. A draw exchanged for 5
    // character shards and no shard currency gives "5" and "0".
    UIRecruitmentResultShardInfoModel model{
        .HaveShard = true,
        .CharacterShardAmountLocalizationKey = LocalizationKeys::Recruitment::Result::X_AMOUNT,
        .CharacterShardAmountLocalizationParams = {std::to_string(shard ? shard->Amount : 0)},
        .ForsakenShardAmountLocalizationKey = LocalizationKeys::Recruitment::Result::FORSAKEN_SHARD_CONVERTED,
        .ForsakenShardAmountLocalizationParams = {std::to_string(forsaken ? forsaken->Amount : 0)}};
    // The sprite is looked up by the shard's item id, so without a shard item the model goes out
    // with its amounts and no sprite. The same happens when the id has no record.
    if (!shard)
        return model;
    if (const Shared<CharacterShardData> data = RecruitmentVisualizer::GetCharacterShardData(shard->ItemId)) {
        const AtlasSprite sprite = GetShardSprite(*data);
        model.CharacterShardAtlas = sprite.Atlas;
        model.CharacterShardSprite = sprite.Sprite;
    }
    return model;
}

UIRecruitmentResultCharacterInfoModel RecruitmentConverter::GetCharacterInfoModel(const std::string& characterId,
                                                                                  bool isNew) {
    // The name comes from the asset and the sprites and stars from the record. The two are looked
    // up separately, so either can be missing without losing the other.
    UIRecruitmentResultCharacterInfoModel info{.IsNew = isNew};
    if (const Shared<PlayableCharacterAssetData> asset =
            RecruitmentVisualizer::GetPlayableCharacterAssetData(characterId))
        info.CharacterName = asset->LocalizedNameKey;
    // The local shared pointer keeps the record alive while `SetCharacterRecord` works on the raw
    // one.
    const Shared<PlayableCharacterData> data = RecruitmentVisualizer::GetPlayableCharacterData(characterId);
    SetCharacterRecord(info, data.Get());
    return info;
}

UIRecruitmentResultCharacterModel RecruitmentConverter::GetResultCharacterModel(const RewardDataContainer& result) {
    return {GetRecruitedCharacterModel(result)};
}

std::vector<RecruitedCharacterModel>
RecruitmentConverter::GetRecruitedCharacterModel(const RewardDataContainer& result) {
    std::vector<RecruitedCharacterModel> models;
    int index = 0;
    for (const auto& draw : result.RewardData) {
        // The position is taken and advanced before anything can skip the draw, because it is the
        // key into `ExchangedData`. If the second of three draws has no asset, the third still
        // looks up key 2 and not key 1.
        const int position = index++;
        const Shared<PlayableCharacterData> data = RecruitmentVisualizer::GetPlayableCharacterData(draw.Key);
        const Shared<PlayableCharacterAssetData> asset = RecruitmentVisualizer::GetPlayableCharacterAssetData(draw.Key);
        if (!asset) {
            // A default model holds the place of a draw without an asset, so the list keeps one
            // model per draw in the same order.
            models.emplace_back();
            continue;
        }
        const ExchangedItems* exchanged = TryGetExchangeItem(result.ExchangedData, position);
        // The presence of an entry decides, not its content: an empty item list still counts as
        // exchanged and shows amounts of 0. The same flag, negated, marks the character as new, so
        // a draw is shown either as new or with shards, never both.
        const bool haveShard = exchanged != nullptr;
        RecruitedCharacterModel model = CreateCharacterModel(draw.Key, data.Get(), *asset);
        model.ShardInfo = GetShardInfoModel(exchanged, haveShard);
        model.CharacterInfo = GetCharacterInfoModel(draw.Key, !haveShard);
        models.push_back(std::move(model));
    }
    return models;
}

UIRecruitmentResultCharacterModel
RecruitmentConverter::GetUnlockedResultCharacterModel(const PlayableCharacterData& data,
                                                      const PlayableCharacterAssetData& asset) {
    return {GetUnlockedCharacterModel(&data, &asset)};
}

std::vector<RecruitedCharacterModel>
RecruitmentConverter::GetUnlockedCharacterModel(const PlayableCharacterData* data,
                                                const PlayableCharacterAssetData* asset) {
    // One message is logged even if both are null, and then it names the asset.
    if (!data || !asset) {
        LootBoxController::LogError(asset ? "GetUnlockedCharacterModel : PlayableCharacterData is null"
                                          : "GetUnlockedCharacterModel : PlayableCharacterAssetData is null");
        // The caller still gets exactly one model, as on the normal path.
        return {RecruitedCharacterModel()};
    }
    RecruitedCharacterModel model = CreateCharacterModel(asset->ID, data, *asset);
    // No draw or exchange stands behind an unlocked character, so it is always new and its shard
    // info stays at the default. Name and record come from the arguments, which saves the lookups
    // of `GetCharacterInfoModel`.
    model.CharacterInfo.IsNew = true;
    model.CharacterInfo.CharacterName = asset->LocalizedNameKey;
    SetCharacterRecord(model.CharacterInfo, data);
    return {std::move(model)};
}

// Draws without the currency add nothing: amounts of 10 and 25 on two draws and a third with only
// character shards make 35. An empty map gives 0.
int RecruitmentConverter::GetTotalForsakenShardAmount(const ExchangedMap& exchanged) {
    int total = 0;
    for (const ExchangedRewardItemModel* forsaken : GetForsakenShardListFromExchangedItem(exchanged))
        total += forsaken->Amount;
    return total;
}

UIRecruitmentResultSummaryModel RecruitmentConverter::GetResultSummaryModel(const RewardDataContainer& result) {
    // The total is worked out for a pending result as well; only the flag for the shard group is
    // switched off until the result is no longer pending.
    return {.TotalForsakenShardAmount = GetTotalForsakenShardAmount(result.ExchangedData),
            .RecruitedCharacters = GetRecruitedCharacterModel(result),
            .IsRewardPending = result.IsRewardPending,
            .IsShardNodeGroupActive = !result.IsRewardPending};
}

UIRecruitmentResultButtonPanelModel RecruitmentConverter::GetResultButtonPanelModel(const RewardDataContainer& result,
                                                                                    bool isCampaignAvailable,
                                                                                    bool haveEnoughCurrency,
                                                                                    bool isReroll) {
    // A result that stands for no draw may carry no currency, so the icon index falls back to 0
    // instead of dereferencing null.
    const int spriteIndex = result.LootBoxPriceCurrency ? result.LootBoxPriceCurrency->SpriteIconIndex : 0;
    // The price of another roll is the one just paid, a free one included: the button always names its currency and
    // amount, and whether it shows at all is the campaign's availability.
    return {.RecruitButtonLocalizationKey = LocalizationKeys::Recruitment::Button::RECRUIT_BUTTON,
            .RecruitButtonLocalizationParams = {std::to_string(spriteIndex), ToText(result.LootBoxPriceAmount, "N0")},
            .OKButtonLocalizationKey = LocalizationKeys::Recruitment::Button::OK_BUTTON,
            .RerollButtonLocalizationKey = LocalizationKeys::Recruitment::Button::REROLL_BUTTON,
            .DetailsButtonLocalizationKey = LocalizationKeys::Recruitment::Button::DETAIL_TITLE,
            .ContinueButtonLocalizationKey = LocalizationKeys::Recruitment::Button::CONTINUE_BUTTON,
            .HaveRecruitButton = isCampaignAvailable,
            .HaveEnoughCurrency = haveEnoughCurrency,
            .IsReroll = isReroll};
}

// Only the OK key is set. The other texts and flags keep the model's defaults, so changing those
// defaults changes this panel too.
UIRecruitmentResultButtonPanelModel RecruitmentConverter::GetResultButtonPanelModelWithOnlyFinishButton() {
    return {.OKButtonLocalizationKey = LocalizationKeys::Recruitment::Button::OK_BUTTON};
}

} // namespace pellinor
