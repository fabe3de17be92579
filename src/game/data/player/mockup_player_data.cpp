#include "game/data/player/mockup_player_data.h"

namespace pellinor {

REGISTER_ASSET(MockupPlayerCharacter);
REGISTER_ASSET(MockupPlayerSquad);

void MockupPlayerCharacter::MockupCharacterModel::Describe(Fields& fields) {
    fields("CharacterId", CharacterId);
    fields("XP", XP);
    fields("Quality", Quality);
    fields("AnimaGearPathsProgression", AnimaGearPathsProgression);
    fields("CharacterSkillsProgression", CharacterSkillsProgression);
    fields("CharacterBondsProgression", CharacterBondsProgression);
}

std::vector<Shared<PlayerCharacterModel>> MockupPlayerCharacter::Data() const {
    return Select(rawData, [](const MockupCharacterModel& raw) {
        return MakeShared<PlayerCharacterModel>(PlayerCharacterModel{
            .CharacterID = raw.CharacterId,
            .XP = raw.XP,
            .Quality = raw.Quality,
            .AnimaGearPathsProgression = raw.AnimaGearPathsProgression,
            .CharacterSkillsProgression = raw.CharacterSkillsProgression,
            .CharacterBondsProgression = MakeShared<BondRow>(raw.CharacterBondsProgression),
        });
    });
}

SquadTable MockupPlayerSquad::Data() const {
    SquadTable squads;
    for (const Shared<SquadTypeInfo>& typeInfo : rawData)
        squads[typeInfo->Type] = typeInfo;
    return squads;
}

} // namespace pellinor
