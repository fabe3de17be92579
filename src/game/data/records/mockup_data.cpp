/*
 * Turns mock-up records, which hold enums as texts and maps as lists, into typed records and maps.
 * Each Describe ties members to serialized keys; the Get methods then build new objects from those
 * members on every call and leave the mock-up itself unchanged.
 */
#include "game/data/records/mockup_data.h"

namespace pellinor {

void SerializableMockupCharacterBondTypeData::Describe(Fields& fields) {
    fields("bond_from", BondFrom);
    fields("bond_to_key", BondToKey);
    fields("bond_to_value", BondToValue);
}

Map<std::string, BondTypeEnum> SerializableMockupCharacterBondTypeData::GetBondToDictionary() const {
    Map<std::string, BondTypeEnum> bondTo;
    // With three keys and two values this is 2, so the third key is left out and neither index
    // runs past its list.
    const size_t pairs = std::min(BondToKey.size(), BondToValue.size());
    // A partner listed twice keeps the bond type of its later pair.
    for (size_t i = 0; i < pairs; ++i)
        bondTo[BondToKey[i]] = BondTypeEnum::FromString(BondToValue[i]);
    return bondTo;
}

Shared<CharacterBondTypeData> SerializableMockupCharacterBondTypeData::GetBondTypeData() const {
    auto data = MakeShared<CharacterBondTypeData>();
    data->BondFrom = BondFrom;
    data->BondTo = GetBondToDictionary();
    return data;
}

void SerializableMockupObjectiveData::Describe(Fields& fields) {
    fields("star", Star);
    fields("id", ID);
    fields("type", Type);
    fields("value", Value);
}

void SerializableMockupMissionStageData::Describe(Fields& fields) {
    MissionStageData::Describe(fields);
    fields("objectives_serializable", ObjectivesSerializable);
}

Map<int, Shared<ObjectiveData>> SerializableMockupMissionStageData::GetObjectivesDictionary() const {
    Map<int, Shared<ObjectiveData>> objectives;
    for (const SerializableMockupObjectiveData& entry : ObjectivesSerializable) {
        auto objective = MakeShared<ObjectiveData>();
        objective->ID = entry.ID;
        objective->Type = GameConditionEnum::FromString(entry.Type);
        objective->Value = entry.Value;
        // The star lives on only as the map key; the objective does not carry it.
        objectives[entry.Star] = objective;
    }
    return objectives;
}

} // namespace pellinor
