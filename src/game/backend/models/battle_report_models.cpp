/*
 * Collects battle statistics per character and gives them their JSON keys. A BattleReportData
 * covers one statistic: its constructor opens an entry for each character, UpdateStat adds amounts
 * and keeps the sum, the highest value and the MVP current, and UpdateActionRecord appends single
 * actions. The two updates are independent, so recording an action changes no total.
 */
#include "game/backend/models/battle_report_models.h"

namespace pellinor {

void GameplayReportModel::Describe(Fields& fields) {
    fields("ClearTime", ClearTime);
    fields("KilledEnemiesCount", KilledEnemiesCount);
    fields("DeathCharactersCount", DeathCharactersCount);
    fields("KilledEnemies", KilledEnemies);
}

void DamageActionParams::Describe(Fields& fields) {
    fields("IsCrit", IsCrit);
    fields("IsHit", IsHit);
}

void ActionRecordModel::Describe(Fields& fields) {
    fields("CharacterId", CharacterId);
    fields("ActionClass", ActionClass);
    fields("Amount", Amount);
    fields("DamageActionParams", DamageActionParams);
    // Has no member behind it: the text is derived from ActionClass.
    fields.Computed("ActionClassString", ActionClassString());
}

std::string ActionRecordModel::ActionClassString() const {
    return std::string(ActionClassEnumName(ActionClass));
}

BattleReportData::BattleReportData(BattleReportStatType statType, const std::vector<std::string>& characterIds)
    : StatType(statType) {
    for (const std::string& id : characterIds) {
        // An empty id gets no entry, so later updates for it are ignored.
        if (id.empty())
            continue;
        CharacterStats[id] = 0;
        CharacterActionRecords[id] = {};
    }
}

void BattleReportData::Describe(Fields& fields) {
    fields("StatType", StatType);
    fields("MVPCharacterID", MVPCharacterID);
    fields("SumAmount", SumAmount);
    fields("CharacterStats", CharacterStats);
    fields("CharacterActionRecords", CharacterActionRecords);
    fields("HighestAmount", HighestAmount);
    fields("ReportReferenceScale", ReportReferenceScale);
}

void BattleReportData::UpdateStat(const std::string& characterId, float amount) {
    float* const stat = CharacterStats.TryGet(characterId);
    if (!stat || amount == 0)
        return;
    *stat += amount;
    SumAmount += amount;

    // Ranking uses whole numbers. With A leading at 100.2, B reaching 100.9 also counts as 100 and
    // ties; B at 101.3 counts as 101 and becomes MVP.
    const int whole = FloorToInt(*stat);
    if (whole > HighestAmount) {
        HighestAmount = whole;
        MVPCharacterID = characterId;
    } else if (whole == HighestAmount && MVPCharacterID != characterId) {
        // The id check keeps a leader who grows from 100.2 to 100.8 from tying with itself.
        MVPCharacterID.clear();
    }
}

void BattleReportData::UpdateActionRecord(const std::string& characterId, ActionRecordModel record) {
    if (std::vector<ActionRecordModel>* const records = CharacterActionRecords.TryGet(characterId))
        records->push_back(std::move(record));
}

} // namespace pellinor
