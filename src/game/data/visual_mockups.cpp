/*
 * Registers the three mockup list assets and pairs each entry member with the key under which
 * Describe hands it to Fields. Plain values use the direct call and Template references use
 * Optional; the combat benchmark tests the character templates for null before it uses them.
 */
#include "game/data/visual_mockups.h"

namespace pellinor {

REGISTER_ASSET(MockupCharacterVisualData);
REGISTER_ASSET(MockupLightVisualData);
REGISTER_ASSET(MockupMapVisualData);

void CharacterVisualData::Describe(Fields& fields) {
    fields("CharacterName", CharacterName);
    fields("CharacterID", CharacterID);
    fields("IndexID", IndexID);
    fields.Optional("Character", Character);
    fields.Optional("Weapon", Weapon);
    fields.Optional("FlashSkill", FlashSkill);
    fields.Optional("CrossSkill", CrossSkill);
    fields.Optional("ShowcaseCharacter", ShowcaseCharacter);
    fields.Optional("LeftShowcaseWeapon", LeftShowcaseWeapon);
    fields.Optional("RightShowcaseWeapon", RightShowcaseWeapon);
}

void LightVisualData::Describe(Fields& fields) {
    fields("LightName", LightName);
    fields("LightIntensity", LightIntensity);
    fields("LightRotation", LightRotation);
    fields("LightColor", LightColor);
    fields.Optional("LightVolume", LightVolume);
}

void MapVisualData::Describe(Fields& fields) {
    fields("MapName", MapName);
    fields.Optional("MapTemplate", MapTemplate);
}

} // namespace pellinor
