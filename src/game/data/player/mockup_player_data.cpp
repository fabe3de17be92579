/*
 * Turns the characters and squads listed in a development asset into the records that the player's
 * own data uses. The `Describe` methods tie the asset's field names to the members, and `Data`
 * reads those members, so it gives something only once the asset is loaded. Character models are
 * built anew on each call, while squad records are handed out as they are held.
 */
#include "game/data/player/mockup_player_data.h"

namespace pellinor {

REGISTER_ASSET(MockupPlayerCharacter);
REGISTER_ASSET(MockupPlayerSquad);

// The quoted names are the keys the asset is read by, so they have to match the stored assets.
void MockupAnimaGearPathModel::Describe(Fields& fields) {
    fields("PathType", PathType);
    fields("Tier", Tier);
    fields("XP", XP);
}

void MockupSkillModel::Describe(Fields& fields) {
    fields("SkillType", SkillType);
    fields("Level", Level);
    fields("IsLocked", IsLocked);
}

void MockupBondModel::Describe(Fields& fields) {
    fields("CharacterID", CharacterID);
    fields("XP", XP);
}

void MockupCharacterModel::Describe(Fields& fields) {
    fields("CharacterId", CharacterId);
    fields("XP", XP);
    fields("Quality", Quality);
    fields("AnimaGearPathsProgression", AnimaGearPathsProgression);
    fields("CharacterSkillsProgression", CharacterSkillsProgression);
    fields("CharacterBondsProgression", CharacterBondsProgression);
}

Shared<PlayerCharacterModel> MockupCharacterModel::ToCharacterModel() const {
    auto model = MakeShared<PlayerCharacterModel>(PlayerCharacterModel{
        .CharacterID = CharacterId,
        .XP = XP,
        .Quality = Quality,
    });
    for (const MockupAnimaGearPathModel& path : AnimaGearPathsProgression)
        model->AnimaGearPathsProgression[path.PathType] = {.Tier = path.Tier, .XP = path.XP};
    for (const MockupSkillModel& skill : CharacterSkillsProgression)
        model->CharacterSkillsProgression[skill.SkillType] = {.Level = skill.Level, .IsLocked = skill.IsLocked};
    // The bonds sit behind a pointer, so this step relies on a new model already holding a row to
    // write into.
    for (const MockupBondModel& bond : CharacterBondsProgression)
        (*model->CharacterBondsProgression)[bond.CharacterID] = bond.XP;
    return model;
}

std::vector<Shared<PlayerCharacterModel>> MockupPlayerCharacter::Data() const {
    return Select(rawData, [](const MockupCharacterModel& raw) { return raw.ToCharacterModel(); });
}

// Keeps one record per squad type: of two entries with the same `Type`, the later stays. Each
// entry must hold a record, since its `Type` is the key.
SquadTable MockupPlayerSquad::Data() const {
    SquadTable squads;
    for (const Shared<SquadTypeInfo>& typeInfo : rawData)
        squads[typeInfo->Type] = typeInfo;
    return squads;
}

} // namespace pellinor
