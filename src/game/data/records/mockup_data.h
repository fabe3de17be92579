#pragma once

#include "game/data/records/act_data.h"
#include "game/data/records/progression_data.h"
#include "game/data/records/stage_data.h"

namespace pellinor {

/// A bond-type entry as a mock-up holds it: the partners and their bond types in two lists of which only the pairs
/// count, and the types as their texts.
struct SerializableMockupCharacterBondTypeData {
    void Describe(Fields& fields);
    /// Each partner of the first pairs, as many as the shorter list holds, with its bond type.
    Map<std::string, BondTypeEnum> GetBondToDictionary() const;
    Shared<CharacterBondTypeData> GetBondTypeData() const;

    std::string BondFrom;
    std::vector<std::string> BondToKey;
    std::vector<std::string> BondToValue;
};

/// One star of a mock-up stage, its condition type as a text.
struct SerializableMockupObjectiveData {
    void Describe(Fields& fields);

    int Star = 0;
    std::string ID;
    std::string Type;
    std::vector<std::string> Value;
};

/// A mission stage with the objectives that a mock-up gives it.
struct SerializableMockupMissionStageData : MissionStageData {
    void Describe(Fields& fields);
    /// The objectives by star; of two with one star, the later stays.
    Map<int, Shared<ObjectiveData>> GetObjectivesDictionary() const;

    std::vector<SerializableMockupObjectiveData> ObjectivesSerializable;
};

} // namespace pellinor
