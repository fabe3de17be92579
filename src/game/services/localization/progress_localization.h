#pragma once

#include "game/backend/enums/game_condition_enum.h"
#include "game/backend/enums/game_mode_enums.h"

namespace pellinor {

class GameDataManager;
struct GameConditionData;

/// Turns the parameters of one kind of condition into what fills the placeholders of its text.
class IGameConditionLocalizationHandler {
public:
    virtual ~IGameConditionLocalizationHandler() = default;
    /// Nothing when a parameter is missing or names no record.
    virtual std::optional<std::vector<std::string>>
    GetLocalizationParams(const std::vector<std::string>& conditionParams) const = 0;
};

/// Tells the player what an unlock condition asks for.
class GameConditionLocalizationHelper {
public:
    /// Empty without a condition. Where its parameters cannot be resolved, the placeholders stay visible.
    static std::string GetLocalizedGameConditionString(const GameConditionData* conditionData);

private:
    /// The kinds of condition that have a text.
    static const Map<GameConditionEnum, std::unique_ptr<IGameConditionLocalizationHandler>>& LocalizationHandlers();
};

/// Tells the player which game modes a new level has opened.
class PlayerLevelUpLocalizationHelper {
public:
    static std::vector<std::string> GetAllLevelUpLocalizedGameModeUnlockedString(int previousLevel);
    /// For the blitz, `gameplayId` is that of a difficulty; an unknown one gives an empty text.
    static std::string GetLocalizedUnlockGameMode(std::string_view gameplayId, GameModeEnum gameMode,
                                                  const GameDataManager& gameDataManager);
};

/// Players' titles as profiles, friend lists and leaderboards show them.
class PlayerProfileLocalizationHelper {
public:
    struct PlayerTitleModel {
        std::string TitleString;
        bool IsNoTitle = true;
    };

    /// The signed-in player's own.
    [[nodiscard]] static std::optional<PlayerTitleModel> TryGetLocalizedPlayerTitle();
    /// Either id may be empty.
    [[nodiscard]] static std::optional<PlayerTitleModel> TryGetLocalizedTitle(std::string_view prefixTitleId,
                                                                              std::string_view suffixTitleId);
};

/// A player's rank in one mode, as a profile shows it.
struct PlayerRankModel {
    std::string ActiveRankText;
    std::string PreviousRankText;
    std::string RankIconAtlas;
    std::string RankIconName;
};

} // namespace pellinor
