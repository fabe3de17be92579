#pragma once

#include "game/backend/models/battle_report_models.h"
#include "game/combat/characters/skill_user.h"
#include "game/combat/characters/stats/intake_info.h"

namespace pellinor {

class SummonManager;

/// The statistics of one side, in the order of their types.
using FactionBattleReport = Map<BattleReportStatType, Shared<BattleReportData>>;

/// Keeps each character's damage, healing and skill use. What a summon does is credited to its owner.
class BattleReportController : public Object {
public:
    void Initialize(SummonManager* summonManager, std::vector<GameplayFactionEnum> factionsToIgnore);
    /// Forgets everything, but goes on tracking.
    void Restart();
    void Dispose();
    void StartTracking() { isTracking = true; }
    void StopTracking() { isTracking = false; }

    /// Registers the characters, and starts their side's report.
    void SetCharacters(GameplayFactionEnum faction, const CharacterList& characters);
    /// These two are silent about an ignored side, and log any other miss.
    [[nodiscard]] std::optional<FactionBattleReport> TryGetFactionBattleReportData(GameplayFactionEnum faction) const;
    [[nodiscard]] Shared<BattleReportData> TryGetStatTypeBattleReportData(BattleReportStatType statType,
                                                                          GameplayFactionEnum faction) const;
    static FactionBattleReport CreateDefaultBattleReport(const std::vector<std::string>& characterIds);

private:
    struct CharacterInfo {
        std::string GameDataId;
        GameplayFactionEnum GameplayFaction;
        Subscriptions Listeners;
    };

    void Listen(BaseCharacterController& character, Subscriptions& listeners);
    void OnSummonNewObject(ISummonAble* summon);
    void OnDamageTaken(const DamageTakenInfo& damage);
    void OnHealingReceived(const HealingReceivedInfo& healing);
    void OnShieldReceived(const ShieldReceiveInfo& shield);
    void OnSkillFinished(BaseCharacterController* character, BattleReportStatType statType,
                         std::string_view missingCharacterError);
    /// The character credited with what that id did: a summon's owner, else the character itself, if registered.
    const CharacterInfo* TryGetCharacterInfo(Guid uid) const;
    /// The record, when there is one, gets the credited character's id and the amount.
    void Credit(Guid characterUId, BattleReportStatType statType, float amount,
                std::optional<ActionRecordModel> record = {});

    Subscriptions subscriptions;
    std::vector<GameplayFactionEnum> ignoreDataSourceFactions;
    Map<Guid, Guid> summonOwnerLookup;
    Map<Guid, CharacterInfo> characterLookup;
    Map<GameplayFactionEnum, FactionBattleReport> battleReportLookup;
    bool isTracking = false;
};

} // namespace pellinor
