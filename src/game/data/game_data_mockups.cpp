/*
 * Turns hand-written assets into records and tables that can stand in for loaded game data. Each
 * asset type keeps its raw form, filled through Describe, and a Data method builds a new record or
 * keyed table from it. A fixed list of slots ties a field name to a function that swaps one member
 * of GameDataTables, and the overlays vector holds the asset for each slot at the same index.
 * Sounds can also be added row by row, which keeps the rows already there. The free functions at
 * the end give callers the content of a single asset, since the asset types can be named only
 * inside this source file.
 */
#include "game/data/game_data_mockups.h"

#include "game/data/game_data_tables.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/mockup_data.h"
#include "game/data/records/progression_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/sound_data.h"
#include "game/data/records/stage_data.h"
#include "game/data/records/status_effect_data.h"

namespace pellinor {

namespace {

template <class Record>
struct MockupRecord : Asset {
    void Describe(Fields& fields) override { fields("rawData", rawData); }
    Shared<Record> Data() const {
        // Copying leaves rawData as it was read, so AfterRead may change the record without
        // touching the asset, and a later call starts from the raw values again.
        auto record = MakeShared<Record>(rawData);
        // Checked at compile time, so record types without an AfterRead fit the same template and
        // skip the call.
        if constexpr (requires { record->AfterRead(); })
            record->AfterRead();
        return record;
    }

    Record rawData;
};

/// The identity of an entry that is the record itself.
template <class Record>
Shared<Record> AsRecord(const Shared<Record>& entry) {
    return entry;
}

/// Records keyed by the field `KeyField`, or by their position without one. Of two with one key, the later stays. An
/// asset whose entries are kept in another form than the record's names its `Entry` and how `ToRecord` reads one.
template <class Record, auto KeyField = nullptr, class Entry = Record, auto ToRecord = &AsRecord<Record>>
struct MockupTable : Asset {
    void Describe(Fields& fields) override { fields("rawData", rawData); }
    auto Data() const {
        // The key type follows from what KeyAt returns: int for a table keyed by position,
        // otherwise the type of the key field. It has to fit the table in GameDataTables that the
        // result is assigned to.
        Table<Record, decltype(KeyAt(std::declval<const Record&>(), 0))> table;
        for (int position = 0; position < Count(rawData); ++position) {
            const Shared<Record> record = ToRecord(rawData[position]);
            // Rows with the ids a, b, a give two entries, where a holds the row at position 2.
            // Keyed by position, the same rows give the three entries 0, 1 and 2.
            table[KeyAt(*record, position)] = record;
        }
        return table;
    }
    // Returning by value makes the deduced type a plain key and not a reference. The branch has to
    // be chosen at compile time, because `record.*KeyField` does not compile for a null KeyField
    // and the two returns may differ in type.
    static auto KeyAt(const Record& record, int position) {
        if constexpr (KeyField == nullptr)
            return position;
        else
            return record.*KeyField;
    }

    Rows<Entry> rawData;
};

// The entry is not the record here, so the table's key, BondFrom, is read from the converted
// result and not from the entry.
Shared<CharacterBondTypeData> ReadBondType(const Shared<SerializableMockupCharacterBondTypeData>& entry) {
    return entry->GetBondTypeData();
}

// Converts only the pointer: the record in the table is the asset's own entry, seen through its
// base type, so what the entry adds to the base is not cut off.
Shared<MissionStageData> ReadMissionStage(const Shared<SerializableMockupMissionStageData>& entry) {
    return entry;
}

// The base is variadic because the preprocessor splits `MockupTable<X, &X::Id>` at its comma;
// __VA_ARGS__ joins the pieces again. A struct, unlike an alias, gives each asset its own type to
// register and to cast to.
#define MOCKUP_ASSET(Name, ...)                                                                                        \
    struct Name : __VA_ARGS__ {};                                                                                      \
    REGISTER_ASSET(Name)

MOCKUP_ASSET(PreconfigSoundConfig, MockupTable<SoundConfig, &SoundConfig::Id>);
// Shares its base with MockupSoundData below but is a separate type, so a dynamic_cast tells the
// two assets apart.
MOCKUP_ASSET(PreconfigSoundData, MockupTable<SoundData, &SoundData::Id>);
MOCKUP_ASSET(MockupGameConfig, MockupRecord<GameConfig>);
MOCKUP_ASSET(MockupCharacterGlobalConfig, MockupRecord<CharacterGlobalConfig>);
MOCKUP_ASSET(MockupMissionStageData,
             MockupTable<MissionStageData, &StageData::ID, SerializableMockupMissionStageData, &ReadMissionStage>);
MOCKUP_ASSET(MockupStageData, MockupTable<StageData, &StageData::ID>);
MOCKUP_ASSET(MockupSubstageData, MockupTable<SubstageData, &SubstageData::ID>);
MOCKUP_ASSET(MockupEnemyWaveData, MockupTable<EnemyWaveData, &EnemyWaveData::ID>);
MOCKUP_ASSET(MockupPlayableCharacterData, MockupTable<PlayableCharacterData, &BaseCharacterData::ID>);
MOCKUP_ASSET(MockupEnemyCharacterData, MockupTable<EnemyCharacterData, &BaseCharacterData::ID>);
MOCKUP_ASSET(MockupFlashSkillData, MockupTable<FlashSkillData, &SkillData::Id>);
MOCKUP_ASSET(MockupCrossSkillData, MockupTable<CrossSkillData, &SkillData::Id>);
MOCKUP_ASSET(MockupPassiveSkillData, MockupTable<PassiveSkillData, &SkillData::Id>);
MOCKUP_ASSET(MockupEnemyFlashSkillData, MockupTable<EnemyCutsceneSkillData, &SkillData::Id>);
MOCKUP_ASSET(MockupSkillActionData, MockupTable<SkillActionData, &SkillActionData::ActionID>);
MOCKUP_ASSET(MockupBondXPData, MockupTable<BondXPData, &BaseXPData::Level>);
// With no key field the rows are numbered 0, 1, 2 and so on, which fits the int keys of the
// friendly and the rivalry table. Both slots take this one asset type.
MOCKUP_ASSET(MockupBondData, MockupTable<BondData>);
MOCKUP_ASSET(MockupCharacterBondTypeData, MockupTable<CharacterBondTypeData, &CharacterBondTypeData::BondFrom,
                                                      SerializableMockupCharacterBondTypeData, &ReadBondType>);
MOCKUP_ASSET(MockupMachinaSkillData, MockupTable<MachinaSkillData, &SkillData::Id>);
MOCKUP_ASSET(MockupCharacterXPData, MockupTable<CharacterXPData, &BaseXPData::Level>);
MOCKUP_ASSET(MockupStatusEffectData, MockupTable<StatusEffectData, &StatusEffectData::ID>);
MOCKUP_ASSET(MockupCharacterShardData, MockupTable<CharacterShardData, &BaseItemData::ID>);
MOCKUP_ASSET(MockupConsumableItemData, MockupTable<ConsumableAnimaPowerItemData, &BaseItemData::ID>);
MOCKUP_ASSET(MockupUpgradeFlashMaterialData, MockupTable<UpgradeActionRoleMaterialData, &BaseItemData::ID>);
MOCKUP_ASSET(MockupUpgradeSkillMaterialData, MockupTable<UpgradeGeneralRoleMaterialData, &BaseItemData::ID>);
MOCKUP_ASSET(MockupUpgradeGeneralMaterialData, MockupTable<UpgradeStoneMaterialData, &BaseItemData::ID>);
MOCKUP_ASSET(MockupUpgradeMiscMaterialData, MockupTable<UpgradeMiscMaterialData, &BaseItemData::ID>);
MOCKUP_ASSET(MockupUpgradeElementMaterialData, MockupTable<UpgradeElementMaterialData, &BaseItemData::ID>);
MOCKUP_ASSET(MockupUpgradeLevelMaterialData, MockupTable<UpgradeLevelMaterialData, &BaseItemData::ID>);
MOCKUP_ASSET(MockupPlayerCharacterUpgradeMaterialData,
             MockupTable<PlayerCharacterUpgradeMaterialData, &PlayerCharacterUpgradeMaterialData::ID>);
MOCKUP_ASSET(MockupCharacterIndexPairingData,
             MockupTable<CharacterIndexPairingData, &CharacterIndexPairingData::Index>);
MOCKUP_ASSET(MockupSoundData, MockupTable<SoundData, &SoundData::Id>);
// Keyed by position, unlike the table of the same record in GameDataTables, and without a slot
// below. Its rows are read through MockupQualityUpgradeRequirementTable instead.
MOCKUP_ASSET(MockupPlayerCharacterQualityUpgradeRequirementData,
             MockupTable<CharacterQualityUpgradeRequirementByRarityData>);

/// A field of the manager, and how its asset replaces a table.
struct Slot {
    std::string_view field;
    void (*overlay)(const Shared<Asset>& asset, GameDataTables& tables);
};

// One instance exists for each pair of asset type and member, which gives them all the plain
// signature that Slot stores. The member is assigned as a whole, so loaded rows that the mock-up
// lacks are gone afterwards. The asset must be of type Mockup.
template <class Mockup, auto Member>
void Replace(const Shared<Asset>& asset, GameDataTables& tables) {
    tables.*Member = asset.As<Mockup>()->Data();
}

#define SLOT(field, Mockup, member) {field, &Replace<Mockup, &GameDataTables::member>}
// The index is the link to GameDataMockups::overlays: the asset read under the name in SLOTS[i] is
// passed to the function in SLOTS[i]. Add new slots before the sound entry, or MergeSounds will
// take the wrong asset for the sounds.
constexpr Slot SLOTS[] = {
    SLOT("mockupGameConfig", MockupGameConfig, gameConfig),
    SLOT("mockupCharacterGlobalConfig", MockupCharacterGlobalConfig, characterGlobalConfig),
    SLOT("mockupMissionStageData", MockupMissionStageData, missionStageData),
    SLOT("mockupSubstageData", MockupSubstageData, missionSubstageData),
    SLOT("mockupEnemyWaveData", MockupEnemyWaveData, missionEnemyWaveData),
    SLOT("mockupPlayableCharacterData", MockupPlayableCharacterData, playableCharacterData),
    SLOT("mockupEnemyCharacterData", MockupEnemyCharacterData, enemyCharacterData),
    SLOT("mockupFlashSkillData", MockupFlashSkillData, flashSkillData),
    SLOT("mockupCrossSkillData", MockupCrossSkillData, crossSkillData),
    SLOT("mockupPassiveSkillData", MockupPassiveSkillData, passiveSkillData),
    SLOT("mockupEnemyFlashSkillData", MockupEnemyFlashSkillData, enemyCutsceneSkillData),
    SLOT("mockupSkillActionData", MockupSkillActionData, characterSkillActionData),
    SLOT("mockupBondXPData", MockupBondXPData, bondXPData),
    SLOT("mockupFriendlyBondData", MockupBondData, friendlyBondData),
    SLOT("mockupRivalryBondData", MockupBondData, rivalryBondData),
    SLOT("mockupCharacterBondTypeData", MockupCharacterBondTypeData, characterBondTypeData),
    SLOT("mockupMachinaSkillData", MockupMachinaSkillData, machinaSkillData),
    SLOT("mockupCharacterXPData", MockupCharacterXPData, characterXPData),
    SLOT("mockupStatusEffectData", MockupStatusEffectData, characterStatusEffectData),
    SLOT("mockupCharacterShardData", MockupCharacterShardData, characterShardData),
    SLOT("mockupConsumableItemData", MockupConsumableItemData, consumableAnimaPowerItemData),
    SLOT("mockupUpgradeFlashMaterialData", MockupUpgradeFlashMaterialData, upgradeActionRoleMaterialData),
    SLOT("mockupUpgradeSkillMaterialData", MockupUpgradeSkillMaterialData, upgradeGeneralRoleMaterialData),
    SLOT("mockupUpgradeGeneralMaterialData", MockupUpgradeGeneralMaterialData, upgradeStoneMaterialData),
    SLOT("mockupUpgradeMiscMaterialData", MockupUpgradeMiscMaterialData, upgradeMiscMaterialData),
    SLOT("mockupUpgradeElementMaterialData", MockupUpgradeElementMaterialData, upgradeElementMaterialData),
    SLOT("mockupUpgradeLevelMaterialData", MockupUpgradeLevelMaterialData, upgradeLevelMaterialData),
    SLOT("mockupPlayerCharacterUpgradeMaterialData", MockupPlayerCharacterUpgradeMaterialData,
         playerCharacterUpgradeMaterialData),
    SLOT("mockupCharacterIndexPairingData", MockupCharacterIndexPairingData, characterIndexPairingData),
    SLOT("mockupSoundData", MockupSoundData, soundData), // last, where MergeSounds looks for it
};

// Adds to the table instead of replacing it: a row with a new id is inserted, one with a known id
// takes the place of the old row, and the rest stay. With no asset the table is left as it is.
template <class Source, class Record>
void AddRows(const Shared<Asset>& asset, Table<Record>& table) {
    if (!asset)
        return;
    // Data returns a new table by value, and the loop keeps that temporary alive until it ends.
    for (const auto& [id, row] : asset.As<Source>()->Data())
        table[id] = row;
}

} // namespace

// Starts with one empty entry for each slot. The loops below run to overlays.size() and index
// SLOTS with it, so the two lengths must stay equal.
GameDataMockups::GameDataMockups() : overlays(std::size(SLOTS)) {}

void GameDataMockups::Describe(Fields& fields) {
    fields.Optional("preconfigSoundConfig", preconfigSoundConfig);
    fields.Optional("preconfigSoundData", preconfigSoundData);
    // Names come from SLOTS, so a new slot becomes readable here without a change to this method.
    for (size_t i = 0; i < overlays.size(); ++i)
        fields.Optional(SLOTS[i].field, overlays[i]);
}

void GameDataMockups::AddPreconfiguredSounds(GameDataTables& tables) const {
    AddRows<PreconfigSoundConfig>(preconfigSoundConfig, tables.soundConfigs);
    AddRows<PreconfigSoundData>(preconfigSoundData, tables.soundData);
}

// Slots without an asset leave their table alone. The derived tables are not touched, so the
// preprocessing in GameDataTables has to run after this for them to follow. That order also
// matters for characterSkillActionData: replacing it later would drop the basic attack actions
// merged into it.
void GameDataMockups::Overlay(GameDataTables& tables) const {
    for (size_t i = 0; i < overlays.size(); ++i) {
        if (overlays[i])
            SLOTS[i].overlay(overlays[i], tables);
    }
}

void GameDataMockups::MergeSounds(GameDataTables& tables) const {
    // Relies on the sound slot being the last in SLOTS. Unlike Overlay, this keeps loaded sounds
    // whose ids the mock-up does not use.
    AddRows<MockupSoundData>(overlays.back(), tables.soundData);
}

Shared<GameConfig> MockupGameConfigRecord(const Shared<Asset>& mockupGameConfig) {
    // A dynamic_cast of a null pointer gives null, so the one test below covers both a missing
    // asset and one of another type.
    const auto* mockup = dynamic_cast<const MockupGameConfig*>(mockupGameConfig.Get());
    return mockup ? mockup->Data() : nullptr;
}

Shared<PlayableCharacterData> MockupPlayableCharacterRecord(const Shared<Asset>& mockupPlayableCharacterData,
                                                            const std::string& characterId) {
    const auto* mockup = dynamic_cast<const MockupPlayableCharacterData*>(mockupPlayableCharacterData.Get());
    if (!mockup || mockup->rawData.empty())
        return nullptr;
    // Takes the first row with the id, while the table built by Data keeps the last. For ids a, b,
    // a this finds position 0 and the table holds position 2. The row is handed out without a
    // copy, so changes to it reach the asset.
    for (const auto& row : mockup->rawData) {
        if (row && row->ID == characterId)
            return row;
    }
    // An unknown id still yields a character as long as the asset has rows: asking for c among a
    // and b gives a.
    return mockup->rawData.front();
}

template <class Mockup>
auto MockupTableOf(const Shared<Asset>& asset) {
    const auto* mockup = dynamic_cast<const Mockup*>(asset.Get());
    // The operand of decltype is never evaluated, so naming `mockup->Data()` there does not touch
    // a null pointer. It only supplies the type of the empty table.
    return mockup ? mockup->Data() : decltype(mockup->Data()){};
}

Table<StageData> MockupStageTable(const Shared<Asset>& mockupStageData) {
    return MockupTableOf<MockupStageData>(mockupStageData);
}

Table<MissionStageData> MockupMissionStageTable(const Shared<Asset>& mockupMissionStageData) {
    return MockupTableOf<MockupMissionStageData>(mockupMissionStageData);
}

Table<CharacterQualityUpgradeRequirementByRarityData, int>
MockupQualityUpgradeRequirementTable(const Shared<Asset>& mockupQualityUpgradeRequirementData) {
    return MockupTableOf<MockupPlayerCharacterQualityUpgradeRequirementData>(mockupQualityUpgradeRequirementData);
}

} // namespace pellinor
