#pragma once

#include "engine/scene/asset.h"
#include "game/data/game_data_types.h"
#include "game/foundation/prelude.h"

namespace pellinor {

struct GameDataTables;
struct GameConfig;
struct PlayableCharacterData;
struct StageData;
struct MissionStageData;
struct CharacterQualityUpgradeRequirementByRarityData;

/// The record of a `MockupGameConfig` asset; null for another asset or none.
Shared<GameConfig> MockupGameConfigRecord(const Shared<Asset>& mockupGameConfig);
/// The character of that id in a `MockupPlayableCharacterData` asset, or else its first; null when there is none.
Shared<PlayableCharacterData> MockupPlayableCharacterRecord(const Shared<Asset>& mockupPlayableCharacterData,
                                                            const std::string& characterId);

/// The stages of a `MockupStageData` asset by id; empty for another asset or none. No table of the manager takes them.
Table<StageData> MockupStageTable(const Shared<Asset>& mockupStageData);
/// The stages of a `MockupMissionStageData` asset by id, each still holding the objectives that the asset gives it.
Table<MissionStageData> MockupMissionStageTable(const Shared<Asset>& mockupMissionStageData);
/// The rows of a `MockupPlayerCharacterQualityUpgradeRequirementData` asset by position.
Table<CharacterQualityUpgradeRequirementByRarityData, int>
MockupQualityUpgradeRequirementTable(const Shared<Asset>& mockupQualityUpgradeRequirementData);

/// The hand-written data assets that GameDataManager refers to: the sounds that serve until a document arrives, and
/// the mock-ups that replace tables during development. A record's attributes are its keys in the document.
///
///     <MockupSoundData address="TestSounds"><rawData id="click" clip_or_group_name="ui_click"/></MockupSoundData>
///     <GameDataManager isForceUsingMockupData="true" mockupSoundData="TestSounds"/>
struct GameDataMockups {
    GameDataMockups();
    void Describe(Fields& fields);
    void AddPreconfiguredSounds(GameDataTables& tables) const;
    /// Replaces every table that has a mock-up.
    void Overlay(GameDataTables& tables) const;
    /// Adds the mock-up sounds to the loaded ones.
    void MergeSounds(GameDataTables& tables) const;

private:
    Shared<Asset> preconfigSoundConfig;
    Shared<Asset> preconfigSoundData;
    std::vector<Shared<Asset>> overlays; // one for each table that can be replaced
};

} // namespace pellinor
