#pragma once

#include "game/data/character/character_stat_info.h"
#include "game/data/game_data_types.h"

namespace pellinor {

struct PlayerCharacterModel;

/// Turns a predefined character of the game data into what the stat calculation takes.
namespace CustomCharacterHelper {

Shared<CustomPlayableCharacterData> GetCustomPlayableCharacterData(std::string_view id);
/// `bondToCharacterId` is empty for a character without a partner.
Shared<PlayerCharacterModel> CreateCustomCharacterModel(const Shared<CustomPlayableCharacterData>& customData,
                                                        std::string_view bondToCharacterId = {}, int bondLevel = 0);
std::optional<OverrideStatConfig>
GetCustomPlayableCharacterOverrideStatConfig(const CustomPlayableCharacterData& customData,
                                             std::string_view bondId = {}, int bondLevel = 0);

} // namespace CustomCharacterHelper

} // namespace pellinor
