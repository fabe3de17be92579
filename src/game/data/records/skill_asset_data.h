#pragma once

#include "game/backend/enums/character_enums.h"

namespace pellinor {

/// How a skill, or a basic attack, is shown.
class ISkillAssetData {
public:
    virtual ~ISkillAssetData() = default;
    virtual CharacterSkillTypeEnum GetSkillType() const = 0;
    virtual const std::string& GetSkillIconName() const = 0;
    virtual const std::string& GetLocalizationNameKey() const = 0;
    virtual const std::string& GetLocalizationDescKey() const = 0;
};

} // namespace pellinor
