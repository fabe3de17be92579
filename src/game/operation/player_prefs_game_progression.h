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
    /// The setter of the mode's entry, below.
    void SetModeData(GameplayModeEnum mode, ModeData data);
    /// Each replaces its entry.
    void SetMissionData(Shared<PlayerPrefsMissionModeData> data) { MissionProgression = std::move(data); }
    void SetEnforcerDrillData(ModeData data) { SetActModeData(GameplayModeEnum::EnforcerDrill, std::move(data)); }
    void SetGuardianDrillData(ModeData data) { SetActModeData(GameplayModeEnum::GuardianDrill, std::move(data)); }
    void SetSupportDrillData(ModeData data) { SetActModeData(GameplayModeEnum::SupportDrill, std::move(data)); }
    void SetArtilleryDrillData(ModeData data) { SetActModeData(GameplayModeEnum::ArtilleryDrill, std::move(data)); }
    void SetOperativeDrillData(ModeData data) { SetActModeData(GameplayModeEnum::OperativeDrill, std::move(data)); }
    void SetRangerDrillData(ModeData data) { SetActModeData(GameplayModeEnum::RangerDrill, std::move(data)); }
    void SetRegiusGauntletData(ModeData data) { SetActModeData(GameplayModeEnum::RegiusGauntlet, std::move(data)); }
    void SetHinaGauntletData(ModeData data) { SetActModeData(GameplayModeEnum::HinaGauntlet, std::move(data)); }
    void SetMagusGauntletData(ModeData data) { SetActModeData(GameplayModeEnum::MagusGauntlet, std::move(data)); }
    void SetVesperHuntData(ModeData data) { SetActModeData(GameplayModeEnum::VesperHunt, std::move(data)); }
    void SetGatheringData(ModeData data) { SetActModeData(GameplayModeEnum::Gathering, std::move(data)); }
    void SetBlitzData(Shared<PlayerPrefsBlitzModeData> data) { BlitzProgression = std::move(data); }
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

private:
    void SetActModeData(GameplayModeEnum mode, ModeData data) { ActModeProgressions[mode] = std::move(data); }
};

} // namespace pellinor
