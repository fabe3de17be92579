#include "game/data/player/mockup_player_data.h"

namespace pellinor {

REGISTER_ASSET(MockupPlayerCharacter);
REGISTER_ASSET(MockupPlayerSquad);

void MockupCharacterModel::Describe(Fields& fields) {
    fields("CharacterId", CharacterId);
    fields("XP", XP);
    fields("Quality", Quality);
    fields("AnimaGearPathsProgression", AnimaGearPathsProgression);
    fields("CharacterSkillsProgression", CharacterSkillsProgression);
    fields("CharacterBondsProgression", CharacterBondsProgression);
}

Shared<PlayerCharacterModel> MockupCharacterModel::ToCharacterModel() const {
    return MakeShared<PlayerCharacterModel>(PlayerCharacterModel{
        .CharacterID = CharacterId,
        .XP = XP,
        .Quality = Quality,
        .AnimaGearPathsProgression = AnimaGearPathsProgression,
        .CharacterSkillsProgression = CharacterSkillsProgression,
        .CharacterBondsProgression = MakeShared<BondRow>(CharacterBondsProgression),
    });
}

std::vector<Shared<PlayerCharacterModel>> MockupPlayerCharacter::Data() const {
    return Select(rawData, [](const MockupCharacterModel& raw) { return raw.ToCharacterModel(); });
}

SquadTable MockupPlayerSquad::Data() const {
    SquadTable squads;
    for (const Shared<SquadTypeInfo>& typeInfo : rawData)
        squads[typeInfo->Type] = typeInfo;
    return squads;
}

} // namespace pellinor
