/*
 * Turns a custom character record, which stores levels, into the cumulative experience, skill and
 * bond progress that PlayerCharacterModel and OverrideStatConfig take. Small local functions
 * convert levels through the XP tables of GameDataManager, and both public builders share them for
 * gear, skills and bonds. The builders part ways on a character level without a row: the model
 * falls back to 0 XP, while the stat config is refused. No state is kept here, so the results
 * depend on what GameDataManager has loaded at the time of the call.
 */
#include "game/data/custom_character_helper.h"

#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character_model.h"
#include "game/data/records/character_data.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

const GameDataManager& Data() {
    return Require<GameDataManager>();
}

// The record type needs a CumulativeXPRequired field. A level without a row is logged under
// recordName and gives nothing, which leaves the fallback to the caller: if level 40 has no row, a
// gear path gets 0 XP.
template <class Record>
std::optional<int> XPOfLevel(const Table<Record, int>& levels, int level, std::string_view recordName) {
    if (const auto row = levels.GetOr(level))
        return row->CumulativeXPRequired;
    Logger().Error("{} for Level:{} doesn't exist in game data", recordName, level);
    return std::nullopt;
}

std::optional<int> CharacterXP(const CustomPlayableCharacterData& custom) {
    return XPOfLevel(Data().GetCharacterXPData(), custom.Level, "CharacterXPData");
}

// The tier is copied as it stands while the level becomes XP, so a level without a row keeps its
// tier and counts as 0 XP.
AnimaGearPaths CreateCustomAnimaGearProgressions(const CustomPlayableCharacterData& custom) {
    const auto path = [](int tier, int level) {
        return EquipmentProgressionModel{
            .Tier = tier, .XP = XPOfLevel(Data().GetEquipmentXPData(), level, "EquipmentXPData").value_or(0)};
    };
    return {{EquipmentAttributeEnum::Offensive, path(custom.EquipmentOffensiveTier, custom.EquipmentOffensiveLevel)},
            {EquipmentAttributeEnum::Defensive, path(custom.EquipmentDefensiveTier, custom.EquipmentDefensiveLevel)},
            {EquipmentAttributeEnum::Utility, path(custom.EquipmentUtilityTier, custom.EquipmentUtilityLevel)}};
}

// The basic attack is entered without a lock test. The other five are locked or unlocked by the
// character's quality and keep their level even while locked.
SkillTable CreateCustomSkillProgressions(const CustomPlayableCharacterData& custom) {
    SkillTable skills{{CharacterSkillTypeEnum::BasicAttack, {.Level = custom.BasicAttackLevel}}};
    const auto add = [&](CharacterSkillTypeEnum type, int level) {
        skills[type] = {.Level = level, .IsLocked = !CharacterHelper::IsSkillUnlocked(type, custom.Quality)};
    };
    add(CharacterSkillTypeEnum::Flash, custom.FlashSkillLevel);
    add(CharacterSkillTypeEnum::Cross, custom.CrossSkillLevel);
    add(CharacterSkillTypeEnum::Machina, custom.MachinaSkillLevel);
    add(CharacterSkillTypeEnum::Passive, custom.PassiveSkillLevel);
    add(CharacterSkillTypeEnum::Combat, custom.CombatSkillLevel);
    return skills;
}

// With no bond id the row is still allocated but stays empty, and the level is not looked up, so
// the default level 0 logs no error for a character without a partner.
Shared<BondRow> CreateCustomBondData(std::string_view bondWith, int level) {
    auto bonds = MakeShared<BondRow>();
    if (!bondWith.empty())
        (*bonds)[bondWith] = static_cast<float>(XPOfLevel(Data().GetBondXPData(), level, "BondXPData").value_or(0));
    return bonds;
}

} // namespace

Shared<CustomPlayableCharacterData> CustomCharacterHelper::GetCustomPlayableCharacterData(std::string_view id) {
    return id.empty() ? nullptr : Data().TryGetCustomPlayableCharacterData(id);
}

Shared<PlayerCharacterModel>
CustomCharacterHelper::CreateCustomCharacterModel(const Shared<CustomPlayableCharacterData>& customData,
                                                  std::string_view bondToCharacterId, int bondLevel) {
    if (!customData)
        return nullptr;
    const std::optional<std::string> bondId = Data().TryGetBondID(bondToCharacterId);
    // An empty partner id may end without a bond id; a named partner may not.
    if (!bondId && !bondToCharacterId.empty()) {
        Logger().Error("game data cannot get bond id from {}", bondToCharacterId);
        return nullptr;
    }
    auto model = MakeShared<PlayerCharacterModel>();
    model->CharacterID = customData->CharacterID;
    model->XP = CharacterXP(*customData).value_or(0);
    model->Quality = customData->Quality;
    model->LimitBreak = customData->LimitBreak;
    model->AnimaGearPathsProgression = CreateCustomAnimaGearProgressions(*customData);
    model->CharacterSkillsProgression = CreateCustomSkillProgressions(*customData);
    model->CharacterBondsProgression = CreateCustomBondData(bondId.value_or(""), bondLevel);
    return model;
}

// Takes the bond id itself and uses it as the key, whereas CreateCustomCharacterModel takes the
// partner's character id and translates it first.
std::optional<OverrideStatConfig>
CustomCharacterHelper::GetCustomPlayableCharacterOverrideStatConfig(const CustomPlayableCharacterData& customData,
                                                                    std::string_view bondId, int bondLevel) {
    const auto character = Data().TryGetPlayableCharacterData(customData.CharacterID);
    if (!character) {
        Logger().Error("Playable character data id:{} could not be found", customData.CharacterID);
        return std::nullopt;
    }
    const std::optional<int> xp = CharacterXP(customData);
    if (!xp)
        return std::nullopt;
    return OverrideStatConfig(*xp, customData.Quality, customData.LimitBreak,
                              CreateCustomAnimaGearProgressions(customData), CreateCustomSkillProgressions(customData),
                              {}, 0, CreateCustomBondData(bondId, bondLevel), character);
}

} // namespace pellinor
