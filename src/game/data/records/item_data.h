#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/backend/enums/item_enums.h"
#include "game/data/enums/combat_character_enums.h"

namespace pellinor {

/// What every item has: its texts, its icon and its place in the inventory.
struct BaseItemData {
    virtual ~BaseItemData() = default;
    void Describe(Fields& fields);
    virtual ItemCategory Category() const = 0;
    const std::string& GetAtlasIconName() const { return ItemAtlasName; }
    const std::string& GetSpriteIconName() const { return IconSpriteName; }
    const std::string& GetLocalizationNameKey() const { return LocalizationNameKey; }
    const std::string& GetLocalizationDescriptionKey() const { return LocalizationDescriptionKey; }
    ItemTierEnum GetItemTier() const { return Tier; }
    int GetSortOrder() const { return SortOrder; }

    std::string ID;
    std::string LocalizationNameKey;
    std::string LocalizationDescriptionKey;
    std::string ItemAtlasName;
    std::string IconSpriteName;
    ItemTierEnum Tier;
    InventoryGroupEnum InventoryGroup;
    InventoryItemTypeEnum ItemType;
    int SortOrder = 0;
    bool IsActive = false;
    bool IsDisplayUsageNotAllowed = false;
};

struct CharacterShardData : BaseItemData {
    ItemCategory Category() const override { return ItemCategory::CharacterShard; }
};

/// An item that refills stamina.
struct ConsumableAnimaPowerItemData : BaseItemData {
    void Describe(Fields& fields);
    ItemCategory Category() const override { return ItemCategory::Consumable; }

    ConsumableItemType Type;
    float Amount = 0;
    bool IsInstantStamina = false;
};

/// One reward of a box, with the inclusive range of the draw that selects it.
struct ConsumableItemRewardData {
    void Describe(Fields& fields);

    std::string RewardId;
    std::string ExchangeRewardId;
    int RandomWeightFloor = 0;
    int RandomWeightCeiling = 0;
};

/// A box that gives one of its rewards, drawn or picked.
struct ConsumableItemData : BaseItemData {
    void Describe(Fields& fields);
    void AfterRead();
    ItemCategory Category() const override { return ItemCategory::Consumable; }

    std::vector<Shared<ConsumableItemRewardData>> Rewards;
    bool IsRandom = false;
    bool IsConsumeManyAllowed = false;
    std::vector<float> RewardRandomRates;
};

struct BaseUpgradeMaterialData : BaseItemData {
    ItemCategory Category() const override { return ItemCategory::UpgradeMaterial; }
    virtual UpgradeMaterialTypeEnum Type() const = 0;
};

struct BaseCraftableUpgradeMaterialData : BaseUpgradeMaterialData {};

class IItemWithSubtype {
public:
    virtual ~IItemWithSubtype() = default;
    virtual int GetSubtypeSortOrder() const = 0;
};

/// A material of one kind, which comes in the subtypes of one enumeration.
template <UpgradeMaterialTypeEnum::Case Kind, class SubtypeEnum, class Base = BaseCraftableUpgradeMaterialData>
struct MaterialWithSubtype : Base, IItemWithSubtype {
    void Describe(Fields& fields) {
        Base::Describe(fields);
        fields("sub_type", Subtype);
    }
    UpgradeMaterialTypeEnum Type() const override { return UpgradeMaterialTypeEnum::FromIndex(static_cast<int>(Kind)); }
    int GetSubtypeSortOrder() const override { return Subtype ? Subtype->SortOrder : 0; }

    SubtypeEnum Subtype;
};

struct UpgradeActionRoleMaterialData : MaterialWithSubtype<UpgradeMaterialTypeEnum::ActionRole, CharacterRoleEnum> {};
struct UpgradeGeneralRoleMaterialData : MaterialWithSubtype<UpgradeMaterialTypeEnum::GeneralRole, CharacterRoleEnum> {};
struct UpgradeStoneMaterialData : MaterialWithSubtype<UpgradeMaterialTypeEnum::Stone, StoneUpgradeMaterialSubtype> {};
struct UpgradeMiscMaterialData : MaterialWithSubtype<UpgradeMaterialTypeEnum::Misc, MiscUpgradeMaterialSubtype> {};
struct UpgradeElementMaterialData : MaterialWithSubtype<UpgradeMaterialTypeEnum::Element, ElementTypeEnum> {};

/// A ticket of experience for a character or its gear.
struct UpgradeLevelMaterialData
    : MaterialWithSubtype<UpgradeMaterialTypeEnum::LevelUp, LevelUpgradeMaterialSubtype, BaseUpgradeMaterialData> {
    void Describe(Fields& fields);

    int XPAmount = 0;
};

struct EnhanceSelectMaterialData : BaseUpgradeMaterialData {
    UpgradeMaterialTypeEnum Type() const override { return UpgradeMaterialTypeEnum::EnhancementSelection; }
};

/// A dish of the daily stamina gift. It never enters the inventory.
struct DailyAnimaPowerItemData {
    void Describe(Fields& fields);

    std::string ID;
    std::string LocalizationNameKey;
    std::string LocalizationDescriptionKey;
    std::string ItemAtlasName;
    std::string IconSpriteName;
};

/// The material subtypes that one character's upgrades use, and the item id of its shards.
struct PlayerCharacterUpgradeMaterialData {
    void Describe(Fields& fields);

    std::string ID;
    CharacterRoleEnum ActionRole;
    CharacterRoleEnum SkillRole;
    StoneUpgradeMaterialSubtype ActionStone;
    StoneUpgradeMaterialSubtype SkillStone;
    MiscUpgradeMaterialSubtype ActionMisc;
    MiscUpgradeMaterialSubtype SkillMisc;
    MiscUpgradeMaterialSubtype GearMisc;
    MiscUpgradeMaterialSubtype EnhancementMisc;
    ElementTypeEnum GearElement;
    std::string Shards;
};

/// The shards that unlock a character.
struct CharacterShardExchangeData {
    void Describe(Fields& fields);

    std::string ID;
    std::string ShardID;
    int Amount = 0;
};

/// What one spare shard of a rarity turns into.
struct CharacterShardConversionData {
    void Describe(Fields& fields);

    CharacterRarityEnum CharacterRarity;
    int ConversionAmountPerShard = 0;
    CurrencyId CurrencyAcquire;
};

struct ExpirableItemModel {
    void Describe(Fields& fields);

    std::string Id;
    int DaysToExpire = 0;
};

enum class SpriteHolderTypeEnum { SpriteSheet, SpriteAtlas };

/// How anything that can be a reward is shown.
struct AssetDataModel {
    AssetDataModel() = default;
    AssetDataModel(SpriteHolderTypeEnum holderType, std::string_view holderName, std::string_view iconName,
                   std::string_view nameKey, std::string_view descriptionKey, ItemTierEnum tier);
    virtual ~AssetDataModel() = default;
    bool IsEmpty() const;

    SpriteHolderTypeEnum SpriteHolderType = SpriteHolderTypeEnum::SpriteSheet;
    std::string SpriteHolderName;
    std::string SpriteIconName;
    std::string LocalizationNameKey;
    std::string LocalizationDescriptionKey;
    ItemTierEnum Tier;
};

struct CharacterAssetDataModel : AssetDataModel {
    using AssetDataModel::AssetDataModel;

    std::string CombineSpriteHolderName;
    std::string CombineSpriteIconName;
};

} // namespace pellinor
