#pragma once

#include "engine/scene/asset.h"
#include "game/backend/models/squad_models.h"
#include "game/data/player/player_character_model.h"

namespace pellinor {

/// One gear path of a mock-up character, as the asset lists it.
struct MockupAnimaGearPathModel {
    void Describe(Fields& fields);

    EquipmentAttributeEnum PathType;
    int Tier = 0;
    int XP = 0;
};

/// One skill of a mock-up character, as the asset lists it.
struct MockupSkillModel {
    void Describe(Fields& fields);

    CharacterSkillTypeEnum SkillType;
    int Level = 0;
    bool IsLocked = false;
};

/// The bond XP of a mock-up character with one partner.
struct MockupBondModel {
    void Describe(Fields& fields);

    std::string CharacterID;
    float XP = 0;
};

/// The progress of a character that stands in for one of the player's own during development.
struct MockupCharacterModel {
    void Describe(Fields& fields);
    /// A new model each call, sharing nothing with this one. A later entry of one path, skill or partner wins.
    Shared<PlayerCharacterModel> ToCharacterModel() const;

    std::string CharacterId;
    int XP = 0;
    int Quality = 0;
    std::vector<MockupAnimaGearPathModel> AnimaGearPathsProgression;
    std::vector<MockupSkillModel> CharacterSkillsProgression;
    std::vector<MockupBondModel> CharacterBondsProgression;
};

/// Characters that stand in for the player's own during development.
class MockupPlayerCharacter : public Asset {
public:
    void Describe(Fields& fields) override { fields("rawData", rawData); }
    std::vector<Shared<PlayerCharacterModel>> Data() const;

private:
    std::vector<MockupCharacterModel> rawData;
};

/// Squads that stand in for the player's own during development.
class MockupPlayerSquad : public Asset {
public:
    void Describe(Fields& fields) override { fields("rawData", rawData); }
    /// The records are the asset's own, so changes to them last until the program ends.
    SquadTable Data() const;

private:
    std::vector<Shared<SquadTypeInfo>> rawData;
};

} // namespace pellinor
