/*
 * Looks up items, materials, tickets, rewards and recipes in the manager's tables, and builds the
 * icon, name and tier model that represents an id on screen. Direct lookups go by table key, while
 * searches on another field scan the table and take the first match. Display lookup tries several
 * kinds of record in a fixed order, since one id may be a currency, ticket, character, item or
 * membership. Recipe queries are built from small filter and sort steps that each return a new
 * list, so the steps can be chained without touching the tables. A recipe's material type and tier
 * are not read from the recipe but resolved through the upgrade material of its result item.
 */
#include "game/data/game_data_manager.h"

#include "game/backend/enums/currency_id.h"
#include "game/data/game_data_tables.h"
#include "game/data/lookups/table_queries.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/pass_data.h"
#include "game/data/records/progression_data.h"
#include "game/data/records/reward_data.h"

namespace pellinor {

namespace {

// Shared search behind the lookups by subtype and tier. The tier number is compared with the row's
// TierValue, so rows without a tier can never match and are passed over before the dereference. If
// several rows fit, the first one found is returned; if none does, the result is null.
template <class Material, class Subtype>
Shared<Material> MaterialOf(const Table<Material>& materials, Subtype subtype, int tier) {
    return FirstWhere(materials, [&](const Material& material) {
        return material.Subtype == subtype && material.Tier && material.Tier->TierValue == tier;
    });
}

// Finds the currency whose icon and texts should represent an id. The id may name a currency
// itself, or a ticket whose type value is then read as a currency name. An id that is none of
// these gives an empty CurrencyId, which tests false and lets the caller try other kinds of
// record.
CurrencyId CurrencyShownFor(const GameDataManager& data, std::string_view id) {
    if (const CurrencyId currency = CurrencyId::FromString(id))
        return currency;
    // A drills ticket settles the answer at once: the arena tickets are not consulted, even if the
    // ticket's type names no currency.
    if (const Shared<DrillsTicketData> ticket = data.TryGetDrillsTicketData(id))
        return CurrencyId::FromString(ticket->Type.Value());
    const auto ticket = data.TryGetArenaTicketData(id);
    return ticket ? CurrencyId::FromString(ticket->Type.Value()) : CurrencyId();
}

// Builds the display model of a character from its asset record, taking just the tier from its
// stats. Stats may be null, and the description key is left empty.
Shared<AssetDataModel> ShowCharacter(const PlayableCharacterAssetData& assets,
                                     const Shared<PlayableCharacterData>& stats) {
    ItemTierEnum tier = ItemTierEnum::FirstTier;
    // The numeric rarity is turned into text to find the item tier, so a TierValue of 3 looks up
    // "3". Without stats or a rarity the error is logged but the model is still built, with the
    // first tier.
    if (stats && stats->CharacterRarity)
        tier = ItemTierEnum::FromString(std::to_string(stats->CharacterRarity->TierValue));
    else
        DATA_LOG.Error("[GameDataManager] TryGetItemAssetData : ");
    // Kept as the derived model type until the two combine fields are filled in, because they are
    // set after construction; the caller receives it as the base type.
    auto model = MakeShared<CharacterAssetDataModel>(SpriteHolderTypeEnum::SpriteAtlas, assets.CharacterIconAtlas,
                                                     assets.CharacterIconName, assets.LocalizedNameKey, "", tier);
    model->CombineSpriteHolderName = assets.CombineCharacterIconAtlas;
    model->CombineSpriteIconName = assets.CombineCharacterIconName;
    return model;
}

// A recipe whose result is not an upgrade material gets the type None instead of failing.
// Filtering by None therefore selects such recipes, and sorting by type places them by None's own
// SortOrder.
UpgradeMaterialTypeEnum ResultTypeOf(const GameDataManager& data, const RecipeModel& recipe) {
    const auto material = data.TryGetUpgradeMaterialData(recipe.ResultItemId());
    return material ? material->Type() : UpgradeMaterialTypeEnum::None;
}

} // namespace

Shared<BaseItemData> GameDataManager::TryGetItemData(std::string_view id) const {
    return tables->allItemData.GetOr(id);
}

Shared<BaseUpgradeMaterialData> GameDataManager::TryGetUpgradeMaterialData(std::string_view id) const {
    return tables->allUpgradeMaterialData.GetOr(id);
}

Shared<CharacterShardData> GameDataManager::TryGetCharacterShardData(std::string_view id) const {
    return tables->characterShardData.GetOr(id);
}

Shared<ConsumableItemData> GameDataManager::TryGetConsumableItemData(std::string_view id) const {
    return tables->consumableItemData.GetOr(id);
}

Shared<ConsumableAnimaPowerItemData> GameDataManager::TryGetConsumableAnimaPowerItemData(std::string_view id) const {
    return tables->consumableAnimaPowerItemData.GetOr(id);
}

Shared<DailyAnimaPowerItemData> GameDataManager::TryGetDailyAnimaPowerItemData(std::string_view id) const {
    return tables->dailyAnimaPowerItemData.GetOr(id);
}

Shared<PlayerCharacterUpgradeMaterialData>
GameDataManager::TryGetCharacterUpgradeMaterialData(std::string_view id) const {
    return tables->playerCharacterUpgradeMaterialData.GetOr(id);
}

// This table is keyed by character id, so the lookup is direct; finding the same record from its
// shard needs the scan in the ByItemID variant.
Shared<CharacterShardExchangeData>
GameDataManager::TryGetShardRequiredToUnlockCharacterByCharacterID(std::string_view id) const {
    return tables->characterShardExchangeData.GetOr(id);
}

Shared<DrillsTicketData> GameDataManager::TryGetDrillsTicketData(std::string_view id) const {
    return tables->drillsTicketData.GetOr(id);
}

Shared<ArenaTicketData> GameDataManager::TryGetArenaTicketData(std::string_view id) const {
    return tables->arenaTicketData.GetOr(id);
}

// The pointer refers to data owned by the tables and is null for a character without an entry.
// Callers must test it and must not delete it or use it after the tables are gone.
const UpgradeMaterialsByType* GameDataManager::TryGetUpgradableMaterialData(std::string_view characterID) const {
    return tables->characterUpgradableMaterialDatas.TryGet(characterID);
}

// Unlike the lookups by id, this and the similar methods below search by subtype and tier number
// together, through MaterialOf.
Shared<UpgradeActionRoleMaterialData> GameDataManager::TryGetUpgradeActionRoleMaterialData(CharacterRoleEnum subtype,
                                                                                           int tier) const {
    return MaterialOf(tables->upgradeActionRoleMaterialData, subtype, tier);
}

Shared<UpgradeGeneralRoleMaterialData> GameDataManager::TryGetUpgradeGeneralRoleMaterialData(CharacterRoleEnum subtype,
                                                                                             int tier) const {
    return MaterialOf(tables->upgradeGeneralRoleMaterialData, subtype, tier);
}

Shared<UpgradeStoneMaterialData> GameDataManager::TryGetUpgradeStoneMaterialData(StoneUpgradeMaterialSubtype subtype,
                                                                                 int tier) const {
    return MaterialOf(tables->upgradeStoneMaterialData, subtype, tier);
}

Shared<UpgradeMiscMaterialData> GameDataManager::TryGetUpgradeMiscMaterialData(MiscUpgradeMaterialSubtype subtype,
                                                                               int tier) const {
    return MaterialOf(tables->upgradeMiscMaterialData, subtype, tier);
}

// Reads the element material table, and the subtype is an element type.
Shared<UpgradeElementMaterialData> GameDataManager::TryGetUpgradeGearMaterialData(ElementTypeEnum subtype,
                                                                                  int tier) const {
    return MaterialOf(tables->upgradeElementMaterialData, subtype, tier);
}

Shared<UpgradeLevelMaterialData> GameDataManager::TryGetUpgradeLevelMaterialData(LevelUpgradeMaterialSubtype subtype,
                                                                                 int tier) const {
    return MaterialOf(tables->upgradeLevelMaterialData, subtype, tier);
}

// The item id given here is compared with ShardID, which is not the table's key.
Shared<CharacterShardExchangeData>
GameDataManager::TryGetShardRequiredToUnlockCharacterByItemID(std::string_view itemID) const {
    return FirstWith(tables->characterShardExchangeData, &CharacterShardExchangeData::ShardID, itemID);
}

Shared<CharacterShardConversionData>
GameDataManager::TryGetCharacterShardConversionDataByRarity(CharacterRarityEnum rarity) const {
    return FirstWith(tables->characterShardConversionData, &CharacterShardConversionData::CharacterRarity, rarity);
}

// Goes backwards from a shard to its character by searching the material rows for the one whose
// Shards field holds this id, then returns that row's ID.
std::optional<std::string> GameDataManager::TryGetCharacterIdFromShardId(std::string_view shardId) const {
    const auto materials =
        FirstWith(tables->playerCharacterUpgradeMaterialData, &PlayerCharacterUpgradeMaterialData::Shards, shardId);
    // Rows may have an empty Shards field, and an empty shardId would match the first of them, so
    // an empty input gives no result whatever the search found.
    return materials && !shardId.empty() ? std::optional(materials->ID) : std::nullopt;
}

Shared<DrillsTicketData> GameDataManager::TryGetDrillsTicketDataByType(DrillsTicketTypeEnum type) const {
    return FirstWith(tables->drillsTicketData, &DrillsTicketData::Type, type);
}

Shared<ArenaTicketData> GameDataManager::TryGetArenaTicketDataByType(ArenaTicketTypeEnum type) const {
    return FirstWith(tables->arenaTicketData, &ArenaTicketData::Type, type);
}

// Picks the rows stored for the upgrade type, then the one whose Level equals the request. There
// is no fallback to a nearby level: with rows for 10 and 20, asking for 15 gives null. An upgrade
// type without rows ends the same way, and null rows are skipped.
Shared<CharacterUpgradableRequirementData>
GameDataManager::TryGetUpgradableRequirement(CharacterUpgradeTypeEnum upgradeType, int level) const {
    return FirstOrDefault(tables->characterUpgradableRequirements.GetOr(upgradeType.Value()),
                          [&](const auto& requirement) { return requirement && requirement->Level == level; });
}

// Resolves an id to something that can be drawn, and the first kind that matches wins. The order
// decides the result when an id is in several tables: a ticket that is also in the item table is
// shown with its currency's icon and texts, because currencies are tried before items.
Shared<AssetDataModel> GameDataManager::TryGetItemAssetData(std::string_view id) const {
    using enum SpriteHolderTypeEnum;
    if (const CurrencyId currency = CurrencyShownFor(*this, id))
        return MakeShared<AssetDataModel>(SpriteSheet, CurrencyTextIconSheet::SpriteSheetName, currency->SpriteIconName,
                                          currency->LocalizationNameKey, currency->LocalizationDescKey, currency->Tier);
    // The asset record alone decides that the id is a character; its stats may be missing, which
    // ShowCharacter handles.
    if (const auto assets = TryGetPlayableCharacterAssetData(id))
        return ShowCharacter(*assets, TryGetPlayableCharacterData(id));
    if (const auto item = TryGetItemData(id))
        return MakeShared<AssetDataModel>(SpriteAtlas, item->ItemAtlasName, item->IconSpriteName,
                                          item->LocalizationNameKey, item->LocalizationDescriptionKey, item->Tier);
    // The membership type supplies the name, description and tier, so a subscription without one
    // cannot be shown and falls through to the error below.
    if (const Shared<SubscriptionData> membership = TryGetSubscriptionDataById(id);
        membership && membership->MembershipType) {
        // Icons come from the subscription record itself, while the texts and tier come from its
        // type, so subscriptions of one type share a name but may differ in icon.
        const MembershipTypeEnum type = membership->MembershipType;
        return MakeShared<AssetDataModel>(SpriteAtlas, membership->ItemIconAtlasName, membership->ItemIconSpriteName,
                                          type->LocalizationNameKey, type->LocalizationDescriptionKey, type->Tier);
    }
    // Reached when all the kinds above have failed; callers must be ready for null.
    DATA_LOG.Error("[GameDataManager] TryGetItemAssetData : id <{}> is neither item nor currency, please check !!", id);
    return nullptr;
}

// The presence of the id in the table is the whole answer; no expiry time is looked at.
bool GameDataManager::IsExpirableItem(std::string_view id) const {
    return tables->expirableItemData.contains(id);
}

// This and the other whole-table getters return references to the manager's own tables, so nothing
// is copied and the reference is good for as long as those tables exist. The active tables are
// separate from the full ones, so an id found in one need not be in the other.
const Table<BaseItemData>& GameDataManager::AllItemData() const {
    return tables->allItemData;
}

const Table<BaseItemData>& GameDataManager::ActiveItemData() const {
    return tables->activeItemData;
}

const Table<BaseUpgradeMaterialData>& GameDataManager::UpgradeMaterialData() const {
    return tables->allUpgradeMaterialData;
}

const Table<BaseUpgradeMaterialData>& GameDataManager::ActiveUpgradeMaterialData() const {
    return tables->activeUpgradeMaterialData;
}

const Table<CharacterShardData>& GameDataManager::ActiveCharacterShardData() const {
    return tables->activeCharacterShardData;
}

const Table<ConsumableAnimaPowerItemData>& GameDataManager::ActiveConsumableAnimaPowerItemData() const {
    return tables->activeConsumableAnimaPowerItemData;
}

const Table<ConsumableItemData>& GameDataManager::ActiveConsumableItemData() const {
    return tables->activeConsumableItemData;
}

const Table<UpgradeElementMaterialData>& GameDataManager::ActiveUpgradeElementMaterialData() const {
    return tables->activeUpgradeElementMaterialData;
}

const Table<UpgradeLevelMaterialData>& GameDataManager::ActiveUpgradeLevelMaterialData() const {
    return tables->activeUpgradeLevelMaterialData;
}

const Table<CharacterShardData>& GameDataManager::GetCharacterShardData() const {
    return tables->characterShardData;
}

const Table<ConsumableAnimaPowerItemData>& GameDataManager::GetConsumableAnimaPowerItemData() const {
    return tables->consumableAnimaPowerItemData;
}

const Table<ConsumableItemData>& GameDataManager::GetConsumableItemData() const {
    return tables->consumableItemData;
}

const Table<UpgradeLevelMaterialData>& GameDataManager::GetUpgradeLevelMaterialData() const {
    return tables->upgradeLevelMaterialData;
}

const Table<UpgradeElementMaterialData>& GameDataManager::GetUpgradeElementMaterialData() const {
    return tables->upgradeElementMaterialData;
}

const Table<DailyAnimaPowerItemData>& GameDataManager::GetDailyAnimaPowerItemData() const {
    return tables->dailyAnimaPowerItemData;
}

const Table<PlayerCharacterUpgradeMaterialData>& GameDataManager::GetAllCharacterUpgradeMaterialData() const {
    return tables->playerCharacterUpgradeMaterialData;
}

// Keyed by the text value of the upgrade type; each entry holds the rows that
// TryGetUpgradableRequirement searches by level.
const Map<std::string, Rows<CharacterUpgradableRequirementData>>&
GameDataManager::CharacterUpgradableRequirements() const {
    return tables->characterUpgradableRequirements;
}

const Map<std::string, UpgradeMaterialsByType>& GameDataManager::CharacterUpgradableMaterialDatas() const {
    return tables->characterUpgradableMaterialDatas;
}

Shared<RewardGameDataModel> GameDataManager::TryGetRewardDataByRewardID(std::string_view id) const {
    return tables->rewards.GetOr(id);
}

// Reads the same table as TryGetRewardDataByRewardID, so a reward group id and a reward id share
// one key space.
Shared<RewardGameDataModel> GameDataManager::TryGetRewardGroupItemsData(std::string_view id) const {
    return tables->rewards.GetOr(id);
}

Shared<RecipeModel> GameDataManager::TryGetRecipeDataByID(std::string_view id) const {
    return tables->recipeDatas.GetOr(id);
}

// Reverse index from an item to the rewards that name it; the task lookup by reward item depends
// on it.
const Map<std::string, std::vector<std::string>>& GameDataManager::ItemIdToRewardIds() const {
    return tables->itemIdToRewardIds;
}

const Table<RecipeModel>& GameDataManager::RecipeDatas() const {
    return tables->recipeDatas;
}

Rows<RecipeModel> GameDataManager::GetFilteredRecipeByRecipeType(RecipeTypeEnum recipeType) const {
    return AllWith(tables->recipeDatas, &RecipeModel::RecipeType, recipeType);
}

// Narrows a list the caller already has and needs no tables. The entries are dereferenced without
// a test, so the list must hold no null recipes.
Rows<RecipeModel> GameDataManager::GetFilteredRecipeByRecipeType(RecipeTypeEnum recipeType,
                                                                 const Rows<RecipeModel>& recipes) {
    return Filter(recipes, [&](const auto& recipe) { return recipe->RecipeType == recipeType; });
}

// Needs the manager, unlike the filter by recipe type, because the result item's type has to be
// looked up for each recipe.
Rows<RecipeModel> GameDataManager::GetFilteredRecipeByItemType(const Rows<RecipeModel>& recipes,
                                                               UpgradeMaterialTypeEnum materialType) const {
    return Filter(recipes, [&](const auto& recipe) { return ResultTypeOf(*this, *recipe) == materialType; });
}

Rows<RecipeModel> GameDataManager::GetSortedRecipeByItemID(const Rows<RecipeModel>& recipes, bool isOrderByDescending) {
    return Sorted(recipes, &RecipeModel::ResultItemId, isOrderByDescending);
}

// Orders by the type's SortOrder number, not by its name.
Rows<RecipeModel> GameDataManager::GetSortedRecipeByItemType(const Rows<RecipeModel>& recipes,
                                                             bool isOrderByDescending) const {
    return Sorted(
        recipes, [this](const RecipeModel& recipe) { return ResultTypeOf(*this, recipe)->SortOrder; },
        isOrderByDescending);
}

Rows<RecipeModel> GameDataManager::GetSortedRecipeByItemTier(const Rows<RecipeModel>& recipes,
                                                             bool isOrderByDescending) const {
    // Recipes whose result has no material record or no tier count as -1, which keeps them in the
    // list. Tiers 2, none and 1 become 2, -1 and 1, so ascending order gives none, 1, 2 and
    // descending order gives 2, 1, none.
    const auto tierOf = [this](const RecipeModel& recipe) {
        const auto material = TryGetUpgradeMaterialData(recipe.ResultItemId());
        return material && material->Tier ? material->Tier->TierValue : -1;
    };
    return Sorted(recipes, tierOf, isOrderByDescending);
}

// A recipe without a type counts as -1, so it comes before types with a SortOrder of zero or more
// when ascending, and after them when descending.
Rows<RecipeModel> GameDataManager::GetSortedRecipeByRecipeType(const Rows<RecipeModel>& recipes,
                                                               bool isOrderByDescending) {
    return Sorted(
        recipes, [](const RecipeModel& recipe) { return recipe.RecipeType ? recipe.RecipeType->SortOrder : -1; },
        isOrderByDescending);
}

// Filters by recipe type first, then by the material type of the result, and sorts last. The
// second filter and the sort thus handle just the recipes that are left, and the material lookups
// are not spent on recipes of another type. The two variants below differ from this one in the
// final sort alone.
Rows<RecipeModel> GameDataManager::GetUpgradeMaterialRecipeSortedByItemID(RecipeTypeEnum recipeType,
                                                                          UpgradeMaterialTypeEnum materialType,
                                                                          bool isOrderByDescending) const {
    return GetSortedRecipeByItemID(GetFilteredRecipeByItemType(GetFilteredRecipeByRecipeType(recipeType), materialType),
                                   isOrderByDescending);
}

Rows<RecipeModel> GameDataManager::GetUpgradeMaterialRecipeSortedByItemType(RecipeTypeEnum recipeType,
                                                                            UpgradeMaterialTypeEnum materialType,
                                                                            bool isOrderByDescending) const {
    return GetSortedRecipeByItemType(
        GetFilteredRecipeByItemType(GetFilteredRecipeByRecipeType(recipeType), materialType), isOrderByDescending);
}

Rows<RecipeModel> GameDataManager::GetUpgradeMaterialRecipeSortedByItemTier(RecipeTypeEnum recipeType,
                                                                            UpgradeMaterialTypeEnum materialType,
                                                                            bool isOrderByDescending) const {
    return GetSortedRecipeByItemTier(
        GetFilteredRecipeByItemType(GetFilteredRecipeByRecipeType(recipeType), materialType), isOrderByDescending);
}

// Considers everything a recipe produces, not just its ResultItemId, so a recipe that yields the
// item among other results also qualifies. When several do, recipe type order decides which is
// taken, using the sort's default direction.
Shared<RecipeModel> GameDataManager::TryGetFirstRecipeDataWithResultItemId(std::string_view itemId) const {
    const auto recipes = GetSortedRecipeByRecipeType(
        AllWhere(tables->recipeDatas, [&](const RecipeModel& recipe) { return recipe.Results.contains(itemId); }));
    // Calling front on an empty list is undefined, so an item that no recipe produces must be
    // caught here; it gives null.
    return recipes.empty() ? nullptr : recipes.front();
}

} // namespace pellinor
