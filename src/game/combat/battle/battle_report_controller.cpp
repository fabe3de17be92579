/*
 * Tallies damage, healing, shields and skill uses per character into one report for each faction.
 * Initialize comes first, since it empties every lookup; SetCharacters then registers a faction's
 * characters, attaches listeners to them and creates the report. Events from those listeners reach
 * the On... handlers, which filter them and pass an id and an amount to Credit. Credit turns a
 * summon's id into its owner's, finds the character's faction and updates that faction's report.
 * While isTracking is false the damage, healing, shield and skill handlers drop their events, but
 * summon ownership is still recorded.
 */
#include "game/combat/battle/battle_report_controller.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/skills/cross_skill_controller.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/summons/summon_manager.h"
#include "game/foundation/logging.h"

#include <algorithm>
#include <array>

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| ", "BattleReportController");

/// Damage that cannot kill is not part of the report.
constexpr std::array IGNORE_DAMAGE_RECORD_ACTIONS{ActionClassEnum::NonLethalDamageOverTime};

bool IsIgnored(ActionClassEnum actionClass) {
    return std::ranges::find(IGNORE_DAMAGE_RECORD_ACTIONS, actionClass) != IGNORE_DAMAGE_RECORD_ACTIONS.end();
}

// Only for log text: every faction other than Player reads as "Enemy".
std::string_view FactionName(GameplayFactionEnum faction) {
    return faction == GameplayFactionEnum::Player ? "Player" : "Enemy";
}

} // namespace

// Resets all state, so a repeated call does not leave a second summon subscription behind. With a
// null summonManager no ownership is recorded, and what summons do is not credited to their
// owners.
void BattleReportController::Initialize(SummonManager* summonManager,
                                        std::vector<GameplayFactionEnum> factionsToIgnore) {
    ignoreDataSourceFactions = std::move(factionsToIgnore);
    summonOwnerLookup.clear();
    characterLookup.clear();
    battleReportLookup.clear();
    isTracking = false;
    subscriptions.Clear();
    if (summonManager)
        subscriptions.Add(summonManager->EventSummonNewObject, this, &BattleReportController::OnSummonNewObject);
}

// Keeps the ignored factions, the summon subscription and isTracking, so only SetCharacters has to
// be called again before events are credited.
void BattleReportController::Restart() {
    // Dropping a character's entry drops its listeners.
    summonOwnerLookup.clear();
    characterLookup.clear();
    battleReportLookup.clear();
}

void BattleReportController::Dispose() {
    subscriptions.Clear();
    Restart();
    isTracking = false;
}

void BattleReportController::SetCharacters(GameplayFactionEnum faction, const CharacterList& characters) {
    std::vector<std::string> ids;
    for (const Ref<BaseCharacterController>& character : characters) {
        if (!character)
            continue;
        const Guid uid = character->GetUId();
        // Erasing first drops the listeners of an earlier registration. Without it, a character
        // set twice would keep both sets and each hit would be counted twice.
        characterLookup.erase(uid);
        CharacterInfo& info = characterLookup[uid];
        info.GameDataId = character->GetGameDataID();
        info.GameplayFaction = faction;
        Listen(*character, info.Listeners);
        ids.push_back(info.GameDataId);
    }
    // An ignored faction gets no report, but its characters are already registered and listened
    // to. That order matters: damage is reported by the defender's stats, so the damage dealt by a
    // tracked faction arrives through the listeners of the ignored one.
    if (std::ranges::find(ignoreDataSourceFactions, faction) != ignoreDataSourceFactions.end())
        return;
    if (battleReportLookup.contains(faction)) {
        LOG.Error("SetCharacters: Current structure doesn't support multiple record for the same faction. Report of "
                  "faction <{}> will be overridden.",
                  FactionName(faction));
    }
    battleReportLookup[faction] = CreateDefaultBattleReport(ids);
}

// An ignored faction gives an empty result silently, while a faction without a report also logs an
// error. The returned copy holds the same shared BattleReportData objects, so later credits show
// through it.
std::optional<FactionBattleReport>
BattleReportController::TryGetFactionBattleReportData(GameplayFactionEnum faction) const {
    if (std::ranges::find(ignoreDataSourceFactions, faction) != ignoreDataSourceFactions.end())
        return std::nullopt;
    const FactionBattleReport* report = battleReportLookup.TryGet(faction);
    if (!report) {
        LOG.Error("TryGetFactionBattleReportData:  Fail to get battle report of faction <{}>.", FactionName(faction));
        return std::nullopt;
    }
    return *report;
}

Shared<BattleReportData> BattleReportController::TryGetStatTypeBattleReportData(BattleReportStatType statType,
                                                                                GameplayFactionEnum faction) const {
    if (std::ranges::find(ignoreDataSourceFactions, faction) != ignoreDataSourceFactions.end())
        return nullptr;
    const FactionBattleReport* report = battleReportLookup.TryGet(faction);
    if (!report) {
        LOG.Error("TryGetStatTypeBattleReportData: Fail to get battle report of faction <{}>.", FactionName(faction));
        return nullptr;
    }
    const Shared<BattleReportData>* data = report->TryGet(statType);
    if (!data) {
        LOG.Error("TryGetStatTypeBattleReportData: Fail to get battle report stat type <{}> of faction <{}>.", statType,
                  FactionName(faction));
        return nullptr;
    }
    return *data;
}

// Creates an entry for every stat type up front, because Credit never adds one and skips a type it
// cannot find.
FactionBattleReport BattleReportController::CreateDefaultBattleReport(const std::vector<std::string>& characterIds) {
    FactionBattleReport report;
    for (const BattleReportStatType statType : BattleReportStatType::Members())
        report[statType] = MakeShared<BattleReportData>(statType, characterIds);
    return report;
}

void BattleReportController::Listen(BaseCharacterController& character, Subscriptions& listeners) {
    if (const Owned<CharacterStatsController>& stats = character.StatsController()) {
        listeners.Add(stats->EventDamageTaken, this, &BattleReportController::OnDamageTaken);
        listeners.Add(stats->EventHealingReceived, this, &BattleReportController::OnHealingReceived);
        listeners.Add(stats->EventShieldReceived, this, &BattleReportController::OnShieldReceived);
    }
    // Only player characters have the flash and cross skill controllers; for others the stat
    // events above are all that is heard.
    auto* player = dynamic_cast<PlayerCharacterController*>(&character);
    if (!player)
        return;
    if (const Owned<FlashSkillController>& flash = player->GetFlashSkillController()) {
        listeners.Add(flash->EventCutsceneSkillFinished, this,
                      [this](BaseCharacterController* user, const CharacterList&) {
                          OnSkillFinished(user, BattleReportStatType::FlashSkillUsage,
                                          "OnFlashSkillFinished: Character Controller cannot be null.");
                      });
    }
    if (const Owned<CrossSkillController>& cross = player->GetCrossSkillController()) {
        listeners.Add(cross->EventCutsceneSkillFinished, this,
                      [this](BaseCharacterController* user, const CharacterList&) {
                          OnSkillFinished(user, BattleReportStatType::CrossSkillUsage,
                                          "OnCrossSkillFinished: Character Controller cannot be null.");
                      });
    }
}

void BattleReportController::OnSummonNewObject(ISummonAble* summon) {
    if (!summon)
        return;
    const Guid owner = summon->GetOwnerGuid();
    if (owner == Guid())
        return;
    // A summon can appear in events under its summon guid or, if it is a skill user, under its own
    // UId, so both lead to the owner. A default Guid counts as unset and is not mapped.
    if (summon->GetSummonGuid() != Guid())
        summonOwnerLookup[summon->GetSummonGuid()] = owner;
    if (const auto* user = dynamic_cast<const ISkillUser*>(summon); user && user->GetUId() != Guid())
        summonOwnerLookup[user->GetUId()] = owner;
}

void BattleReportController::OnDamageTaken(const DamageTakenInfo& damage) {
    // Hits on a target already at zero HP are left out. A hit of 50 on a target with 10 HP left is
    // credited as the full 50.
    if (!isTracking || damage.HPBefore <= 0 || IsIgnored(damage.ActionClass))
        return;
    const ActionRecordModel record{.ActionClass = damage.ActionClass,
                                   .DamageActionParams = pellinor::DamageActionParams{damage.IsCrit, damage.IsHit}};
    // One event feeds two stats, usually in different factions' reports. Credit takes the record
    // by value, so each call fills in its own character id.
    Credit(damage.AttackerUId, BattleReportStatType::DamageDealt, damage.DamageValue, record);
    Credit(damage.DefenderUId, BattleReportStatType::DamageTaken, damage.DamageValue, record);
}

void BattleReportController::OnHealingReceived(const HealingReceivedInfo& healing) {
    // Healing that raises no HP is dropped, such as 100 to 100. Otherwise HealingAmount is
    // credited, not the HP difference.
    if (!isTracking || healing.HPAfter <= healing.HPBefore)
        return;
    Credit(healing.HealerUId, BattleReportStatType::HealingOuput, healing.HealingAmount,
           ActionRecordModel{.ActionClass = healing.ActionClass});
}

void BattleReportController::OnShieldReceived(const ShieldReceiveInfo& shield) {
    if (!isTracking || shield.TotalShieldAfter <= shield.TotalShieldBefore)
        return;
    // Shields add to the same stat as healing; the ShieldDirect class marks them in the action
    // records.
    Credit(shield.GiverUId, BattleReportStatType::HealingOuput, shield.ShieldAmount,
           ActionRecordModel{.ActionClass = ActionClassEnum::ShieldDirect});
}

void BattleReportController::OnSkillFinished(BaseCharacterController* character, BattleReportStatType statType,
                                             std::string_view missingCharacterError) {
    if (!isTracking)
        return;
    if (!character)
        return LOG.Error("{}", missingCharacterError);
    // The amount is a count of one use, with no action record.
    Credit(character->GetUId(), statType, 1);
}

const BattleReportController::CharacterInfo* BattleReportController::TryGetCharacterInfo(Guid uid) const {
    // Follows one step of ownership: a summon's id becomes its owner's, and an id without an entry
    // stands for itself.
    return characterLookup.TryGet(summonOwnerLookup.GetOr(uid, uid));
}

void BattleReportController::Credit(Guid characterUId, BattleReportStatType statType, float amount,
                                    std::optional<ActionRecordModel> record) {
    const CharacterInfo* info = TryGetCharacterInfo(characterUId);
    if (!info)
        return;
    FactionBattleReport* report = battleReportLookup.TryGet(info->GameplayFaction);
    // Reached without a report when the character's faction is ignored, so this is a normal case
    // and logs nothing.
    if (!report)
        return;
    const Shared<BattleReportData>* data = report->TryGet(statType);
    if (!data)
        return;
    if (record) {
        // For a summon's action this is the owner's game data id, so the record and the total
        // below land on the same character.
        record->CharacterId = info->GameDataId;
        record->Amount = amount;
        (*data)->UpdateActionRecord(info->GameDataId, *record);
    }
    (*data)->UpdateStat(info->GameDataId, amount);
}

} // namespace pellinor
