/*
 * Resolves rewards to concrete items and looks up the texts and sprites that their cells show. The
 * reward cell conversions end in ConvertToUIRewardItemModel, which checks the amount, finds the
 * art and returns nothing when either fails. Typed rewards first pass through Resolve, which swaps
 * an action reward for the item it gives, while the map of ids and amounts skips that step. The
 * title and special item conversions take a separate path: they look up the reward's own id and
 * drop unknown ones.
 */
#include "game/ui/widgets/reward_item_helper.h"

#include "game/backend/reward_type_helper.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/item_data.h"
#include "game/data/records/profile_data.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/description_localization.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "RewardItemHelper");

bool IsPlayableCharacter(std::string_view id) {
    return Require<GameDataManager>().TryGetPlayableCharacterData(id) != nullptr;
}

/// An action reward stands for another item: that one, and as many of it as the action gives for each counted.
template <class Reward>
std::tuple<std::string, int, bool> Resolve(const Reward& reward) {
    // Amounts multiply: a reward of 3 whose action gives 5 of an item becomes 15 of that item. The
    // reward's own type describes the action and not the item behind it, so the game data decides
    // whether that id is a playable character.
    if (const Shared<ActionRewardItemData> action = RewardTypeHelper::TryGetActionRewardItemData(reward))
        return {action->ReplacedItemId, action->Amount * reward.Amount, IsPlayableCharacter(action->ReplacedItemId)};
    return {reward.ItemID, reward.Amount, reward.Type == RewardTypeEnum::Character};
}

/// The reward as the item that it stands for, with no action left to resolve.
Shared<RewardModel> Resolved(const RewardModel& reward) {
    const auto [itemId, amount, isCharacter] = Resolve(reward);
    Shared<RewardModel> resolved = reward.Copy();
    resolved->ItemID = itemId;
    resolved->Amount = amount;
    if (itemId != reward.ItemID)
        resolved->Type = isCharacter ? RewardTypeEnum::Character : RewardTypeEnum::Currency;
    return resolved;
}

} // namespace

std::optional<UIRewardItemModels>
RewardItemHelper::ConvertToRewardItemModelList(std::string_view rewardId, bool isShowAmount, bool isShowClaimedObject) {
    const Shared<RewardGameDataModel> group = Require<GameDataManager>().TryGetRewardDataByRewardID(rewardId);
    if (!group)
        return std::nullopt;
    return ConvertToRewardItemModelList(group->Items, isShowAmount, isShowClaimedObject);
}

std::optional<UIRewardItemModels> RewardItemHelper::ConvertToRewardItemModelList(const RewardList& rewards,
                                                                                 bool isGroupAndSum, bool isShowAmount,
                                                                                 bool isShowClaimedObject) {
    if (rewards.empty())
        return std::nullopt;
    RewardList resolved;
    for (const Shared<RewardModel>& reward : rewards)
        resolved.push_back(Resolved(*reward));
    // Runs after resolving, so rewards meet under their final item id: a plain 30 of an item and
    // an action reward worth 2 times 50 of it give one cell with 130.
    if (isGroupAndSum)
        resolved = GroupAndSumRewards(resolved);
    UIRewardItemModels models;
    // An empty result is pushed too, so the indexes of models and resolved stay in step.
    for (const Shared<RewardModel>& reward : resolved)
        models.push_back(ConvertToUIRewardItemModel(reward->ItemID, reward->Amount,
                                                    reward->Type == RewardTypeEnum::Character, isShowAmount,
                                                    isShowClaimedObject));
    return models;
}

std::optional<UIRewardItemModels> RewardItemHelper::ConvertToRewardItemModelList(const Map<std::string, int>& rewards,
                                                                                 bool isShowAmount,
                                                                                 bool isShowClaimedObject) {
    if (rewards.empty())
        return std::nullopt;
    UIRewardItemModels models;
    // The map has one entry for each id, so there is nothing to group. It carries no type either,
    // so the character flag comes from a lookup of the id.
    for (const auto& [itemId, amount] : rewards)
        models.push_back(
            ConvertToUIRewardItemModel(itemId, amount, IsPlayableCharacter(itemId), isShowAmount, isShowClaimedObject));
    return models;
}

UIRewardItemModels
RewardItemHelper::ConvertToRewardItemModelList(const std::vector<Shared<RewardItemData>>& rewardItemDatas,
                                               bool isShowAmount, bool isShowClaimedObject) {
    // Unlike the other list conversions, no rewards give an empty list here and not a missing one.
    UIRewardItemModels models;
    for (const Shared<RewardItemData>& reward : rewardItemDatas) {
        const auto [itemId, amount, isCharacter] = Resolve(*reward);
        models.push_back(ConvertToUIRewardItemModel(itemId, amount, isCharacter, isShowAmount, isShowClaimedObject));
    }
    return models;
}

std::optional<UIRewardItemModel> RewardItemHelper::ConvertToUIRewardItemModel(const std::string& itemId, int amount,
                                                                              bool isCharacter, bool isShowAmount,
                                                                              bool isShowClaimedObject) {
    // No reward takes away: a count below zero comes of a broken reply or table, and would show as "×-1".
    if (amount < 0) {
        LOG.Warning("ConvertToRewardItemModelList: reward of {} with a count of {} was left out", itemId, amount);
        return std::nullopt;
    }
    // An amount of 0 gets this far and still gives a model. The art fields start empty and are
    // filled by one of the two paths below.
    UIRewardItemModel model{
        .ItemId = itemId,
        .AmountStr = ItemLocalizationHelper::GetLocalizedItemAmountText(amount, amount),
        .AmountInt = amount,
        .IsShowAmount = isShowAmount,
        .IsShowClaimedObject = isShowClaimedObject,
        .IsCharacterReward = isCharacter,
    };
    if (isCharacter) {
        const std::optional<CharacterIconAssetData> icon = CharacterHelper::TryGetCharacterIconAssetData(itemId);
        if (!icon) {
            LOG.Error(
                "ConvertToRewardItemModelList: Fail to find character icon asset data for character with Id <{}>.",
                itemId);
            return std::nullopt;
        }
        model.AtlasName = icon->IconAtlasName;
        model.SpriteName = icon->IconSpriteName;
        model.BgAtlasName = icon->RarityBackgroundAtlasName;
        model.BgSpriteName = icon->RarityBackgroundSpriteName;
        model.CharacterRarityFrameAtlasName = icon->RarityFrameAtlasName;
        model.CharacterRarityFrameSpriteName = icon->RarityFrameSpriteName;
        // Leaves before the item lookup, which would overwrite the portrait's art or return
        // nothing.
        return model;
    }
    const Shared<AssetDataModel> asset = Require<GameDataManager>().TryGetItemAssetData(itemId);
    if (!asset) {
        LOG.Error("ConvertToRewardItemModelList: AssetDataModel for ItemID:{} doesn't exist in gamedata", itemId);
        return std::nullopt;
    }
    model.AtlasName = asset->SpriteHolderName;
    model.SpriteName = asset->SpriteIconName;
    model.BgAtlasName = UISpriteAtlasEnum::UIGenericAtlas->AtlasName;
    // An asset without a tier keeps an empty background sprite name, although the atlas name is
    // set.
    if (asset->Tier)
        model.BgSpriteName = asset->Tier->RewardBgSpriteName;
    return model;
}

std::vector<UITitleTextNodeModel>
RewardItemHelper::ConvertToUITitleTextNodeModelList(const std::vector<Shared<RewardItemData>>& rewardItemDatas) {
    std::vector<UITitleTextNodeModel> models;
    for (const Shared<RewardItemData>& reward : rewardItemDatas) {
        // An unknown title adds no entry, so indexes need not match the input: three rewards with
        // the second unknown give two models.
        if (const Shared<TitleData> title = Require<GameDataManager>().TryGetTitleData(reward->ItemID))
            models.push_back({LocalizationHelper::GetLocalizedString(title->LocalizationDescription)});
        else
            LOG.Error("ConvertToUITitleTextNodeModelList: Title data for id :{} doesn't exist in gamedata",
                      reward->ItemID);
    }
    return models;
}

std::vector<UISpecialItemNodeModel>
RewardItemHelper::ConvertToUISpecialItemNodeModelList(const std::vector<Shared<RewardItemData>>& rewardItemDatas) {
    std::vector<UISpecialItemNodeModel> models;
    for (const Shared<RewardItemData>& reward : rewardItemDatas) {
        if (const Shared<AssetDataModel> asset = Require<GameDataManager>().TryGetItemAssetData(reward->ItemID))
            models.push_back({asset->SpriteHolderName, asset->SpriteIconName});
        else
            LOG.Error("ConvertToUISpecialItemNodeModelList: AssetDataModel for ItemID:{} doesn't exist in gamedata",
                      reward->ItemID);
    }
    return models;
}

RewardList RewardItemHelper::GroupAndSumRewards(const RewardList& dataModels) {
    Map<std::string, Shared<RewardModel>> groups;
    for (const Shared<RewardModel>& reward : dataModels) {
        // TryGet gives a pointer into the map, so the changes reach the stored group. Rewards "a"
        // with 10 and "b" with 5 of one item end as ID "a,b" with 15.
        if (Shared<RewardModel>* group = groups.TryGet(reward->ItemID)) {
            (*group)->ID += "," + reward->ID;
            (*group)->Amount += reward->Amount;
            continue;
        }
        // Each group starts as a new model, so summing does not change the caller's rewards. The
        // type comes from the item's first reward; later ones add only their ID and Amount.
        Shared<RewardModel> merged = MakeShared<RewardModel>();
        merged->ID = reward->ID;
        merged->ItemID = reward->ItemID;
        merged->Type = reward->Type;
        merged->Amount = reward->Amount;
        groups[reward->ItemID] = merged;
    }
    RewardList merged;
    for (const auto& [itemId, group] : groups)
        merged.push_back(group);
    return merged;
}

} // namespace pellinor
