#pragma once

#include "game/backend/enums/action_class_enum.h"
#include "game/foundation/prelude.h"

namespace pellinor {

/// A battle's summary, as the backend's tasks and objectives count it.
struct GameplayReportModel {
    void Describe(Fields& fields);

    /// In seconds of game time.
    float ClearTime = 0;
    int KilledEnemiesCount = 0;
    int DeathCharactersCount = 0;
    /// By game-data id.
    Map<std::string, int> KilledEnemies;
};

// "HealingOuput" is so spelt on the wire.
STRING_ENUM(BattleReportStatType, (DamageDealt), (DamageTaken), (HealingOuput), (FlashSkillUsage), (CrossSkillUsage));

struct DamageActionParams {
    void Describe(Fields& fields);

    bool IsCrit = false;
    bool IsHit = false;
};

/// One recorded damage, healing or shield.
struct ActionRecordModel {
    void Describe(Fields& fields);
    std::string ActionClassString() const;

    std::string CharacterId;
    ActionClassEnum ActionClass{};
    float Amount = 0;
    /// For damage only.
    std::optional<pellinor::DamageActionParams> DamageActionParams;
};

/// One statistic of one faction. Its tables are keyed by the characters' game-data ids.
struct BattleReportData {
    BattleReportData() = default;
    BattleReportData(BattleReportStatType statType, const std::vector<std::string>& characterIds);

    void Describe(Fields& fields);
    /// These two ignore a character that is not part of the report.
    void UpdateStat(const std::string& characterId, float amount);
    void UpdateActionRecord(const std::string& characterId, ActionRecordModel record);
    void UpdateReportReferenceScale(int scale) { ReportReferenceScale = scale; }

    BattleReportStatType StatType;
    /// Empty on a tie.
    std::string MVPCharacterID;
    float SumAmount = 0;
    Map<std::string, float> CharacterStats;
    Map<std::string, std::vector<ActionRecordModel>> CharacterActionRecords;
    int HighestAmount = 0;
    /// What the result screen draws its bars against.
    int ReportReferenceScale = 0;
};

/// Absent when the battle produced no report.
using BattleReportList = std::optional<std::vector<Shared<BattleReportData>>>;

} // namespace pellinor
