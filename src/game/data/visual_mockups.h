/*
 * Holds the character, light and map entries that a visual benchmark shows, each kind in a list
 * owned by its own asset, whose Describe passes the whole list on to the entries' fields.
 */
#pragma once

#include "engine/scene/asset.h"
#include "game/foundation/prelude.h"

namespace pellinor {

/// A character as the visual benchmark shows it.
struct CharacterVisualData {
    void Describe(Fields& fields);

    std::string CharacterName;
    std::string CharacterID;
    // VisualOf searches by this number, while Spawn takes a place in CharacterVisualDataList. The
    // list buttons hand this number on as that place, so the entry at place 3, counted from zero,
    // needs IndexID 3.
    int IndexID = 0;
    Shared<Template> Character;
    Shared<Template> Weapon;
    Shared<Template> FlashSkill;
    Shared<Template> CrossSkill;
    Shared<Template> ShowcaseCharacter;
    Shared<Template> LeftShowcaseWeapon;
    Shared<Template> RightShowcaseWeapon;
};

struct LightVisualData {
    void Describe(Fields& fields);

    std::string LightName;
    float LightIntensity = 1;
    Vector3 LightRotation{0, 0, 0};
    Color LightColor{1, 1, 1};
    Shared<Template> LightVolume;
};

struct MapVisualData {
    void Describe(Fields& fields);

    std::string MapName;
    Shared<Template> MapTemplate;
};

struct MockupCharacterVisualData : Asset {
    void Describe(Fields& fields) override { fields("CharacterVisualDataList", CharacterVisualDataList); }

    std::vector<CharacterVisualData> CharacterVisualDataList;
};

struct MockupLightVisualData : Asset {
    void Describe(Fields& fields) override { fields("LightVisualDataList", LightVisualDataList); }

    std::vector<LightVisualData> LightVisualDataList;
};

struct MockupMapVisualData : Asset {
    void Describe(Fields& fields) override { fields("MapVisualDataList", MapVisualDataList); }

    std::vector<MapVisualData> MapVisualDataList;
};

} // namespace pellinor
