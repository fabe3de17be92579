/*
 * Works out the stats and levels of characters and what an upgrade needs. A stat request resolves
 * the character's data and level, lets the calculators add their bonuses into one BonusStatInfo,
 * and ends in GetCalculatedCharacterStatInfo, which combines base values with that bag. Level
 * requests go through the same calculators, so a level shown alone follows the same rules as one
 * inside a stat sheet. Upgrade requests set game data against the player's inventory and wallet. A
 * lookup that the result cannot do without is logged and ends in null or an empty optional.
 */
#include "game/data/character/character_manager.h"

#include "game/backend/errors/error_message_controller.h"
#include "game/combat/characters/stats/stat_range_config.h"
#include "game/data/character/stat_calculators.h"
#include "game/data/character/stat_formula.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <cfloat>

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| {1}: ", "CharacterManager");

/// The item that a character uses for one material of a requirement.
template <class MaterialsByType>
std::optional<std::string> TryGetMaterialId(const MaterialsByType& materials,
                                            const CharacterUpgradableRequirementData& requirement, size_t index,
                                            std::string_view subject) {
    // The prefix stops in mid-sentence because the messages below complete it with the subject and
    // the key that was not found.
    constexpr Logger log("CharacterManager| TryGetUpgradeRequirements: upgradableMaterialDataByUpgradeType can't find "
                         "upgradable material data for Id : ");
    // The requirement keeps parallel lists: one index must address the same material in
    // MaterialsType and MaterialsTier here, and in MaterialsAmount in the caller.
    const UpgradeMaterialTypeEnum type = requirement.MaterialsType[index];
    const auto* byTier = materials.TryGet(type.Value());
    if (!byTier) {
        log.Error("{} and material type {}", subject, type);
        return std::nullopt;
    }
    const int tier = requirement.MaterialsTier.at(index);
    // A tier without an entry gives an empty pointer. It is reported apart from a missing type, so
    // the log names the key that failed.
    const auto material = byTier->GetOr(tier);
    if (!material) {
        log.Error("{}, material type {} and tier : {}", subject, type, tier);
        return std::nullopt;
    }
    return material->Id;
}

} // namespace

// Bundles the stat calculators, which are built once with the manager and work on the same user
// data and game data. Their Calculate methods add to a bag owned by the caller, which lets the
// manager chain them.
struct CharacterManager::Calculators {
    Calculators(UserDataManager* userData, GameDataManager* gameData)
        : progression(userData, gameData), animaGear(userData, gameData), bond(userData, gameData),
          squadElement(userData, gameData), enhancement(userData, gameData) {}

    CharacterProgressionStatCalculator progression;
    AnimaGearStatCalculator animaGear;
    BondStatCalculator bond;
    SquadElementStatCalculator squadElement;
    EnhancementStatCalculator enhancement;
};

CharacterManager::CharacterManager(GameDataManager* gameData, UserDataManager* userData,
                                   ErrorMessageController* errorMessages)
    : gameDataManager(gameData), userDataManager(userData), errorMessageController(errorMessages),
      calculators(MakeShared<Calculators>(userData, gameData)) {
    // What is registered is this object itself, not a copy, so Dispose has to take it out again
    // before the object goes away.
    SharedContext::Add(this);
}

// Ends the manager's use. The query methods follow the manager pointers without a null check, so
// none that needs them may be called afterwards.
void CharacterManager::Dispose() {
    DisposeRequests();
    gameDataManager = nullptr;
    userDataManager = nullptr;
    errorMessageController = nullptr;
    // The list is kept by hand: an event added to the manager has to be added here too, or it will
    // not be cleared on disposal.
    for (EventBase* event : std::initializer_list<EventBase*>{
             &EventCharacterXPUpdatedFromItem, &EventUpgradeCharacterQualityFinished, &EventCharacterLimitBreakUpdated,
             &EventAnimaGearXPUpdatedFromItem, &EventAnimaGearTierUpdated, &EventCharacterSkillLevelUpdated,
             &EventCharacterEnhancementUpdated, &EventCharacterSkillUnlocked, &EventCharacterBondXPUpdated,
             &EventCharacterUpgradeFailed})
        event->Clear();
    SharedContext::Remove(this);
}

// Each lookup feeds the next: the progression model gives the limit break, the limit break gives
// the level cap, and XP can be turned into a level only under that cap. A failure on the way
// returns null before any stat is worked out.
Shared<CharacterStatInfo> CharacterManager::TryGetPlayerCharacterStatInfo(const std::string& characterId,
                                                                          const BaseSquadInfo* squad,
                                                                          const OverrideStatConfig& config,
                                                                          BonusStatInfo* unappliedBonusStat) const {
    // Emptied before the first lookup, so a caller whose request fails does not go on with bonuses
    // from an earlier one.
    if (unappliedBonusStat)
        *unappliedBonusStat = {};
    const auto character = calculators->progression.TryGetPlayerCharacterModel(characterId, config);
    if (!character) {
        LOG.Error("Failed to calculate Player CharacterStatInfo due to player doesn't contain character Id {}",
                  characterId);
        return nullptr;
    }
    // With overridden progression the base data has to come in the config. It is not looked up by
    // id then, and a null there ends in the error below.
    Shared<BaseCharacterData> data = config.BaseCharacterData;
    if (!config.IsOverrideProgression)
        data = gameDataManager->TryGetPlayableCharacterData(characterId);
    // The limit break row comes from game data even when progression is overridden, so the
    // overriding model must also carry a limit break that has a row.
    const auto limitBreak = gameDataManager->GetPlayerCharacterLimitBreakData().GetOr(character->LimitBreak);
    if (!data || !limitBreak) {
        LOG.Error(
            "Failed to calculate Player CharacterStatInfo due to GameData doesn't contain data for character Id {}",
            characterId);
        return nullptr;
    }

    const LevelInfo level =
        calculators->progression.GetCharacterLevel(static_cast<float>(character->XP), limitBreak->MaxLevel);
    // This fills in identity and progress only. The combat stats are written by
    // GetCalculatedCharacterStatInfo further down, so the object must not be handed out before
    // that.
    auto info = MakeShared<CharacterStatInfo>(CharacterStatInfo{
        .CharacterID = characterId,
        .Level = level.Level,
        .XP = character->XP,
        .CurrentLevelXPRequired = level.CurrentLevelXPRequired,
        .NextLevelXPRequired = level.NextLevelXPRequired,
        .IsReachMaxLevel = level.IsReachMaxLevel,
        .Quality = character->Quality,
        .IsReachMaxQuality = character->Quality == CharacterHelper::GetCharacterMaxQuality(characterId),
        .LimitBreak = character->LimitBreak,
        .IsReachMaxLimitBreak = character->LimitBreak == gameDataManager->GetGameConfig()->CharacterMaxLimitBreak,
        .BaseCharacterData = data,
        .SkillsProgression = character->CharacterSkillsProgression,
        .BondsProgression = CreateBondsProgressionInfo(characterId, character->CharacterBondsProgression.Get()),
    });

    // Passing a bag splits the result: the sheet gets the progression bonuses alone, and those of
    // gear, bonds, squad elements and enhancement go to the caller unapplied. Without a bag they
    // are all in the sheet. Applying the returned bag to a sheet made without one would count
    // those bonuses twice.
    if (unappliedBonusStat) {
        *unappliedBonusStat = GetBonusStatsFromAllCalculation(characterId, squad, config, false);
        GetCalculatedCharacterStatInfo(*info, *data, GetBonusStatsFromProgression(characterId, config));
    } else {
        GetCalculatedCharacterStatInfo(*info, *data, GetBonusStatsFromAllCalculation(characterId, squad, config, true));
    }
    LOG.Info("{}", info->GetDebugCharacterInfo());
    return info;
}

// An enemy has no XP or limit break here: its level is given, and its bonuses come from that level
// alone. Of the config just the override flag and the base data are read, so the switches that
// turn single calculators off have no effect on enemies.
Shared<CharacterStatInfo> CharacterManager::TryGetEnemyCharacterStatInfo(const std::string& enemyId, int enemyLevel,
                                                                         std::vector<ElementTypeEnum> weaknesses,
                                                                         std::vector<ElementTypeEnum> resistances,
                                                                         const OverrideStatConfig& config) const {
    Shared<BaseCharacterData> data = config.BaseCharacterData;
    if (!config.IsOverrideProgression)
        data = gameDataManager->TryGetEnemyCharacterData(enemyId);
    if (!data) {
        LOG.Error("Failed to calculate Enemy CharacterStatInfo due to GameData doesn't contain data for enemy Id {}",
                  enemyId);
        return nullptr;
    }
    auto info = MakeShared<CharacterStatInfo>(CharacterStatInfo{
        .CharacterID = enemyId,
        .Level = enemyLevel,
        .Weaknesses = std::move(weaknesses),
        .Resistances = std::move(resistances),
        .BaseCharacterData = data,
    });
    GetCalculatedCharacterStatInfo(*info, *data, GetBonusStatsFromEnemyLevel(enemyLevel, *data));
    LOG.Info("{}", info->GetDebugCharacterInfo());
    return info;
}

// Runs the enabled calculators one after another on the same bag, so their bonuses add up by type.
// Without the basic progression the bag starts empty and holds just what the later calculators
// add, which is what the split in TryGetPlayerCharacterStatInfo needs.
BonusStatInfo CharacterManager::GetBonusStatsFromAllCalculation(const std::string& characterId,
                                                                const BaseSquadInfo* squad,
                                                                const OverrideStatConfig& config,
                                                                bool includeBasicProgression) const {
    BonusStatInfo bonuses =
        includeBasicProgression ? GetBonusStatsFromProgression(characterId, config) : BonusStatInfo();
    if (!config.IsAnimaGearStatCalculationDisable)
        calculators->animaGear.Calculate(characterId, bonuses, squad, config);
    if (!config.IsBondStatCalculationDisable)
        calculators->bond.Calculate(characterId, bonuses, squad, config);
    if (!config.IsSquadElementStatCalculationDisable)
        calculators->squadElement.Calculate(characterId, bonuses, squad, config);
    if (!config.IsEnhancementStatCalculationDisable)
        calculators->enhancement.Calculate(characterId, bonuses, squad, config);
    return bonuses;
}

// Progression is worked out without a squad, so this part of the bonuses is the same whichever
// squad the character stands in. With the calculation disabled the bag is empty, and the stats
// then start from the bare base values.
BonusStatInfo CharacterManager::GetBonusStatsFromProgression(const std::string& characterId,
                                                             const OverrideStatConfig& config) const {
    BonusStatInfo bonuses;
    if (!config.IsCharacterProgressionStatCalculationDisable)
        calculators->progression.Calculate(characterId, bonuses, nullptr, config);
    return bonuses;
}

// The character data itself knows how its main stats grow, so no calculator takes part.
BonusStatInfo CharacterManager::GetBonusStatsFromEnemyLevel(int enemyLevel,
                                                            const BaseCharacterData& characterData) const {
    BonusStatInfo bonuses;
    characterData.GetBonusMainStatInfoAtLevel(bonuses, enemyLevel);
    return bonuses;
}

BonusStatInfo CharacterManager::GetBonusStatsFromAnimaGearPath(const std::string& characterId,
                                                               EquipmentAttributeEnum gearPath, int xp,
                                                               int tier) const {
    return calculators->animaGear.GetBonusStatsFromAnimaGearPath(characterId, gearPath, xp, tier);
}

// Writes into the given info and returns that same object. Fields other than the stats set here
// keep their values, so identity, level and bonds can be filled in beforehand.
CharacterStatInfo& CharacterManager::GetCalculatedCharacterStatInfo(CharacterStatInfo& info,
                                                                    const BaseCharacterData& data,
                                                                    const BonusStatInfo& bonuses) const {
    using Bonus = BonusStatTypeEnum;
    using Range = StatRangeConfig;
    // The two helpers take the same arguments and differ in the formula they call. Each stat needs
    // its flat type and its percent type in that order; swapping them would compile, since both
    // have the same enum type. FLT_MAX stands for no upper limit.
    const auto plain = [&](float base, Bonus flat, Bonus share, float min, float max = FLT_MAX) {
        return StatFormula::CalculateStat(base, bonuses.GetBonusStat(flat), bonuses.GetBonusStat(share), min, max);
    };
    const auto percent = [&](float base, Bonus flat, Bonus share, float min, float max = FLT_MAX) {
        return StatFormula::CalculatePercentStat(base, bonuses.GetBonusStat(flat), bonuses.GetBonusStat(share), min,
                                                 max);
    };

    // Speeds and ranges are distances in game data units and have to be scaled to the world's. The
    // attack delay is not a distance and is taken over as it is.
    const float worldUnits = gameDataManager->GetGameDistanceUnitRatio();
    info.BaseMoveSpeed = data.BaseMoveSpeed * worldUnits;
    info.BaseAttackRange = data.BaseAttackRange * worldUnits;
    info.ProjectileSpeed = data.ProjectileSpeed * worldUnits;
    info.BaseAttackDelay = data.BaseAttackDelay;

    info.Attack = plain(data.BaseATK, Bonus::Attack, Bonus::AttackPercent, Range::MIN_ATTACK);
    info.Health = plain(data.BaseHP, Bonus::MaxHP, Bonus::MaxHPPercent, Range::MIN_MAX_HEALTH);
    info.Defense = plain(data.BaseDEF, Bonus::Defense, Bonus::DefensePercent, Range::MIN_DEFENSE);
    info.Restoration = plain(data.BaseRST, Bonus::Restoration, Bonus::RestorationPercent, 0);
    info.Accuracy = plain(data.BaseAccuracy, Bonus::Accuracy, Bonus::AccuracyPercent, Range::MIN_ACCURACY);
    info.Evasion = plain(data.BaseEvasion, Bonus::Evasion, Bonus::EvasionPercent, Range::MIN_EVASION);
    // The one stat in this group with an upper limit as well, so bonuses beyond it bring nothing
    // more.
    info.AttackSpeed = plain(data.BaseATKSpeed, Bonus::AttackSpeed, Bonus::AttackSpeedPercent, Range::MIN_ATTACK_SPEED,
                             Range::MAX_ATTACK_SPEED);

    // Neither rate is given an upper limit here, so code that reads one as a probability has to
    // expect large values.
    info.AssistRate = percent(data.BaseAssistRate, Bonus::AssistRate, Bonus::AssistRatePercent, 0);
    info.CritRate = percent(data.BaseCriticalRate, Bonus::CritRate, Bonus::CritRatePercent, 0);
    info.CritDamage =
        percent(data.BaseCriticalDamage, Bonus::CritDamage, Bonus::CritDamagePercent, Range::MIN_CRIT_DAMAGE);
    info.AnimaRechargeRate = percent(data.BaseAnimaRecharge, Bonus::AnimaRechargeRate, Bonus::AnimaRechargeRatePercent,
                                     Range::MIN_RECHARGE_RATE);
    info.CrowdControlResist = percent(data.BaseCrowdControlResistance, Bonus::CCResist, Bonus::CCResistPercent,
                                      Range::MIN_CROWD_CONTROL_RESIST, Range::MAX_CROWD_CONTROL_RESIST);
    // From here on the base is a constant of StatRangeConfig and not a field of the character's
    // data, so characters differ in these multipliers through their bonuses alone.
    info.CrowdControlMultiplier = percent(Range::BASE_CROWD_CONTROL_PERCENT, Bonus::CCMultiplier,
                                          Bonus::CCMultiplierPercent, Range::MIN_CROWD_CONTROL_MULTIPLIER);
    info.DMGMultiplier = percent(Range::BASE_DMG_MULTIPLIER_PERCENT, Bonus::DMGMultiplier, Bonus::DMGMultiplierPercent,
                                 Range::MIN_DMG_MULTIPLIER);
    info.ShieldMultiplier = percent(Range::BASE_SHIELD_MULTIPLIER_PERCENT, Bonus::ShieldMultiplier,
                                    Bonus::ShieldMultiplierPercent, Range::MIN_SHIELD);
    info.HealingMultiplier = percent(Range::BASE_HEALING_PERCENT, Bonus::HealingMultiplier,
                                     Bonus::HealingMultiplierPercent, Range::MIN_HEALING_MULTIPLIER);
    info.DMGToShieldMultiplier = percent(Range::BASE_DMG_TO_SHIELD_PERCENT, Bonus::DMGToShieldMultiplier,
                                         Bonus::DMGToShieldMultiplierPercent, Range::MIN_DMG_TO_SHIELD_MULTIPLIER);
    info.DMGToEliteMultiplier = percent(Range::BASE_DMG_TO_ELITE_PERCENT, Bonus::DMGToEliteMultiplier,
                                        Bonus::DMGToEliteMultiplierPercent, Range::MIN_DMG_TO_ELITE_MULTIPLIER);
    info.DMGToExposedMultiplier = percent(Range::BASE_DMG_TO_EXPOSED_PERCENT, Bonus::DMGToExposedMultiplier,
                                          Bonus::DMGToExposedMultiplierPercent, Range::MIN_DMG_TO_EXPOSED_MULTIPLIER);
    return info;
}

// Needs an unlocked character, since XP and limit break are read from the player's own copy of it.
std::optional<LevelInfo> CharacterManager::TryGetPlayerCharacterLevelInfo(const std::string& characterId) const {
    const auto character = userDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(characterId);
    if (!character) {
        LOG.Error("Failed to get character level info due to player doesn't contain character Id {}", characterId);
        return std::nullopt;
    }
    return GetPlayerCharacterLevelInfo(character->XP, character->LimitBreak);
}

// Takes bare numbers, so a caller can also ask for XP or a limit break that the player does not
// have yet. The limit break decides the level cap, and without its row no level can be given.
std::optional<LevelInfo> CharacterManager::GetPlayerCharacterLevelInfo(int currentXP, int currentLimitBreak) const {
    const auto limitBreak = gameDataManager->GetPlayerCharacterLimitBreakData().GetOr(currentLimitBreak);
    if (!limitBreak) {
        LOG.Error("Failed to get character level info due to missing limit break game data for limitbreak : {}",
                  currentLimitBreak);
        return std::nullopt;
    }
    return calculators->progression.GetCharacterLevel(static_cast<float>(currentXP), limitBreak->MaxLevel);
}

LevelInfo CharacterManager::GetAnimaGearLevel(int xp, int maxLevel) const {
    return calculators->animaGear.GetAnimaGearLevel(xp, maxLevel);
}

LevelInfo CharacterManager::GetBondLevel(float xp) const {
    return calculators->bond.GetBondLevel(xp);
}

// Tells a pair without a bond XP record from one whose record is zero: the first gives an empty
// optional, the second a level.
std::optional<LevelInfo> CharacterManager::TryGetBondLevelInfo(const std::string& characterId,
                                                               const std::string& anotherCharacterId) const {
    const auto xp =
        userDataManager->UserData().GetPlayerCharacter().TryGetBondXPByCharacterId(characterId, anotherCharacterId);
    if (!xp) {
        LOG.Error("can't get bond xp between {} and {}", characterId, anotherCharacterId);
        return std::nullopt;
    }
    return GetBondLevel(*xp);
}

// A null row means no bonds and gives an empty map without an error. Entries are left out silently
// too, so the result may be smaller than the row.
Map<std::string, BondInfo> CharacterManager::CreateBondsProgressionInfo(const std::string& characterId,
                                                                        const BondRow* bondsProgression) const {
    Map<std::string, BondInfo> bonds;
    if (!bondsProgression)
        return bonds;
    // A bond id is also the id of a playable character with that bond.
    for (const auto& [bondId, xp] : *bondsProgression) {
        if (bondId.empty())
            continue;
        // The type doubles as the test: an unset one means that game data knows no such bond for
        // this character, and stored XP for it is ignored.
        if (const BondTypeEnum type = gameDataManager->TryGetCharacterBond(characterId, bondId)) {
            const LevelInfo level = GetBondLevel(xp);
            bonds[bondId] = {
                xp, level.Level, level.CurrentLevelXPRequired, level.NextLevelXPRequired, level.IsReachMaxLevel, type};
        }
    }
    return bonds;
}

// Fails as a whole when any piece of game data is missing, because a partial list would make the
// upgrade look cheaper than it is. Owning too little is not a failure: the result is complete and
// IsReachRequirement is false.
std::optional<UpgradeRequirements> CharacterManager::TryGetUpgradeRequirements(const std::string& characterId,
                                                                               CharacterUpgradeTypeEnum upgradeType,
                                                                               int level) const {
    const auto requirement = gameDataManager->TryGetUpgradableRequirement(upgradeType, level);
    if (!requirement) {
        LOG.Error("gameData doesn't contain upgrade requirement for Id {} with upgrade Type : {} and level : {}",
                  characterId, upgradeType, level);
        return std::nullopt;
    }
    const auto materialsByUpgrade = gameDataManager->TryGetUpgradableMaterialData(characterId);
    if (!materialsByUpgrade) {
        LOG.Error("gameData doesn't contain upgradable material data for Id : {}", characterId);
        return std::nullopt;
    }
    // This points into materialsByUpgrade, which therefore has to stay in scope until the loop
    // over the materials is done.
    const auto* materials = materialsByUpgrade->TryGet(upgradeType.Value());
    if (!materials) {
        LOG.Error("can't find upgradable material data for Id {} with upgrade type : {}", characterId, upgradeType);
        return std::nullopt;
    }

    UserDataModel& player = userDataManager->UserData();
    // Built once and handed to the helper, so its errors can name the character and the upgrade
    // without knowing about either.
    const std::string subject = fmt::format("{} with upgrade Type : {}, level : {}", characterId, upgradeType, level);
    UpgradeRequirements result;
    for (size_t i = 0; i < requirement->MaterialsType.size(); ++i) {
        const std::optional<std::string> materialId = TryGetMaterialId(*materials, *requirement, i, subject);
        if (!materialId)
            return std::nullopt;
        const auto material = gameDataManager->TryGetUpgradeMaterialData(*materialId);
        if (!material) {
            LOG.Error("gameData can't find upgrade material data for Id : {}", *materialId);
            return std::nullopt;
        }
        const UpgradeItemInfo amounts{player.GetPlayerInventory().GetOwnedAmount(*materialId),
                                      requirement->MaterialsAmount.at(i)};
        result.UpgradeMaterials[*materialId] = {amounts, material, nullptr};
        // The flag can only fall. With 5 owned of 3 needed and then 2 owned of 4 needed, it ends
        // false, and a later material in good supply does not raise it again. The loop goes on
        // regardless, so that every amount can be shown.
        result.IsReachRequirement &= amounts.IsAmountEnough();
    }
    // Currencies need no game data lookup, so this loop has no way to fail on a missing record.
    // They lower the same flag as the materials, which makes it cover both.
    for (size_t i = 0; i < requirement->CurrenciesType.size(); ++i) {
        const CurrencyId currency = requirement->CurrenciesType[i];
        const UpgradeItemInfo amounts{player.GetPlayerWallet().GetPlayerCurrency(currency),
                                      requirement->CurrenciesAmount.at(i)};
        result.Currencies[currency.Value()] = {amounts, currency};
        result.IsReachRequirement &= amounts.IsAmountEnough();
    }
    return result;
}

// Lists each active material of the subtype with the amount held. One the player owns none of is
// not skipped, so a caller must look at the amount and not at the presence of an entry.
Map<Shared<UpgradeLevelMaterialData>, UpgradeLevelMaterialInfoModel>
CharacterManager::GetActiveUpgradeLevelMaterialsFromInventory(LevelUpgradeMaterialSubtype subType,
                                                              bool isOrderByDescending) const {
    auto materials = Filter(gameDataManager->ActiveUpgradeLevelMaterialData().Values(),
                            [&](const auto& material) { return material->Subtype == subType; });
    // Negating the XP turns the ascending sort into a descending one.
    SortBy(materials,
           [&](const auto& material) { return isOrderByDescending ? -material->XPAmount : material->XPAmount; });

    const PlayerInventory& inventory = userDataManager->UserData().GetPlayerInventory();
    Map<Shared<UpgradeLevelMaterialData>, UpgradeLevelMaterialInfoModel> held;
    for (const auto& material : materials)
        held[material] = {material, inventory.GetOwnedAmount(material->ID), nullptr};
    return held;
}

// Picks materials greedily to cover the XP still missing. Each listed material gets an entry, with
// 0 for one that is not used. When the stock is too small the picks simply fall short, so a caller
// that needs the full amount has to add them up.
Map<Shared<UpgradeLevelMaterialData>, int>
CharacterManager::TryGetAutoUpgradeLevelMaterialsFromInventory(int maxLevelCumulativeXPRequired, int currentXP,
                                                               LevelUpgradeMaterialSubtype subType) const {
    Map<Shared<UpgradeLevelMaterialData>, int> picks;
    // Zero or negative when the target is already met, in which case every pick is 0.
    int remaining = maxLevelCumulativeXPRequired - currentXP;
    for (const auto& [material, held] : GetActiveUpgradeLevelMaterialsFromInventory(subType, true)) {
        // Guards the division below against a material worth no XP. It also stops at a met target,
        // where the rounding would still ask for one: with 0 remaining and 100 XP each, -1 / 100 +
        // 1 is 1.
        const bool isUseful = remaining > 0 && material->XPAmount > 0;
        // Division rounded up, capped by the stock. With 1050 missing, a material of 500 XP would
        // take 1049 / 500 + 1 = 3; if 1 is held, 550 remain. One of 100 XP then takes 549 / 100 +
        // 1 = 6. An exact fit adds no extra: 200 missing takes 199 / 100 + 1 = 2.
        const int count = isUseful ? std::min(held.Amount, (remaining - 1) / material->XPAmount + 1) : 0;
        picks[material] = count;
        // May drop below zero, as the last piece can overshoot: in the example above it ends at
        // -50, and later materials get 0.
        remaining -= material->XPAmount * count;
    }
    return picks;
}

// Shards are ordinary inventory items whose id is stored with the character's upgrade materials.
// An empty optional means that this data is missing, which is not the same as owning no shards.
std::optional<int> CharacterManager::TryGetCharacterShardAmountFromInventory(const std::string& characterId) const {
    const auto materials = gameDataManager->TryGetCharacterUpgradeMaterialData(characterId);
    if (!materials) {
        LOG.Error("gameData doesn't contain upgrade material data for Id {}", characterId);
        return std::nullopt;
    }
    return userDataManager->UserData().GetPlayerInventory().GetOwnedAmount(materials->Shards);
}

} // namespace pellinor
