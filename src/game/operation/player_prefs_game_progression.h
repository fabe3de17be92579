#pragma once

#include "game/backend/enums/game_mode_enums.h"

namespace pellinor {

/// What the menus remember of one mode. An absent text differs from an empty one.
struct BasePlayerPrefsGameModeData {
    virtual ~BasePlayerPrefsGameModeData() = default;
    void Describe(Fields& fields);
    void SetData(std::string currentActID) { CurrentActID = std::move(currentActID); }

    std::optional<std::string> CurrentActID;
};

struct PlayerPrefsMissionModeData : BasePlayerPrefsGameModeData {
    void Describe(Fields& fields);
    void SetData(std::string currentChapterGroupID, std::string currentDifficulty, std::string currentActID);

    std::optional<std::string> CurrentChapterGroupID;
    std::optional<std::string> CurrentDifficulty;
};

struct PlayerPrefsBlitzModeData : BasePlayerPrefsGameModeData {
    using ModifierIdTable = Map<std::string, std::vector<std::string>>;

    void Describe(Fields& fields);
    void SetData(std::string currentCampaignId, std::string currentDifficulty,
                 ModifierIdTable intensityModifierIdsByDifficulty, std::string recentlyUnlockDifficulty, int playerXP);
    std::vector<std::string> GetIntensityModifierIds(std::string_view difficultyValue) const {
        return IntensityModifierIdsByDifficulty.GetOr(difficultyValue);
    }
    ModifierIdTable GetCopyIntensityModifierIdsByDifficulty() const { return IntensityModifierIdsByDifficulty; }

    std::optional<std::string> CurrentCampaignId;
    std::optional<std::string> CurrentDifficulty;
    ModifierIdTable IntensityModifierIdsByDifficulty;
    std::optional<std::string> RecentlyUnlockDifficulty;
    int PlayerXP = 0;
};

/// One player's record on this device. The gauntlets have no entry until their menu first saves one.
struct PlayerPrefsGameProgression {
    using ModeData = Shared<BasePlayerPrefsGameModeData>;

    PlayerPrefsGameProgression();
    void Describe(Fields& fields);
    static bool HasEntry(GameplayModeEnum mode);
    /// These two ignore a mode without an entry. Data of the wrong kind for the mode leaves its entry empty.
    ModeData GetModeData(GameplayModeEnum mode) const;
    void SetModeData(GameplayModeEnum mode, ModeData data);
    void SetRecentlyUnlockActID(std::optional<std::string> actID) { RecentlyUnlockActID = std::move(actID); }
    /// Answers whether the act is new.
    bool AddUnlockActID(const std::string& actID);

    Shared<PlayerPrefsMissionModeData> MissionProgression = MakeShared<PlayerPrefsMissionModeData>();
    /// The drills, gauntlets and harvests.
    Map<GameplayModeEnum, ModeData> ActModeProgressions;
    Shared<PlayerPrefsBlitzModeData> BlitzProgression = MakeShared<PlayerPrefsBlitzModeData>();
    /// What the last win unlocked, until the return to the lobby.
    std::optional<std::string> RecentlyUnlockActID;
    std::vector<std::string> UnlockActIds;
};

} // namespace pellinor
