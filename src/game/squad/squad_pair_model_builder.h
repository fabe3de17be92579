#pragma once

#include "game/squad/squad_ui_models.h"

namespace pellinor {

struct PlayableCharacterData;
struct PlayerCharacterModel;

/// Turns a squad and its slots' character data into the two pair models that the display and the draft show: the
/// cards with each character's own level and quality, and each pair's bond.
namespace SquadPairModelBuilder {

inline constexpr int REQUIRED_CHARACTER_DATA_LENGTH = 4;
inline constexpr int FIRST_PAIR_BOND_INDEX = 0;
inline constexpr int SECOND_PAIR_BOND_INDEX = 2;

/// The bond of two partners, as its bar shows it.
struct PairBondLevel {
    int Level = 0;
    float CurrentLevelXP = 0;
    float LevelXP = 0;
    bool IsMaxLevel = false;
};

/// Nothing, and the log line `lengthMismatch` naming `owner`, when the arrays do not hold one entry for each of the
/// four slots.
[[nodiscard]] std::optional<UISquadModel>
BuildSquadModel(const SquadInfo& squadInfo, const std::vector<Shared<PlayerCharacterModel>>& playerCharacterDatas,
                const std::vector<Shared<PlayableCharacterData>>& characterDatas, std::string_view owner,
                std::string_view lengthMismatch);
PairBondLevel GetPairBondLevel(const PlayerCharacterModel* first, const PlayerCharacterModel* second);
SquadPairTypeEnum ConvertBondEnum(BondTypeEnum bondType);
std::string GetBondTypeLocalizedString(BondTypeEnum bondType, int bondLevel);
/// A complete pair whose second character has no bond id shows an empty bar, not 0 / 0.
float GetBondPercent(const PairBondLevel& bond);

} // namespace SquadPairModelBuilder

} // namespace pellinor
