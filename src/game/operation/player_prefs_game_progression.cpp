#include "game/operation/player_prefs_game_progression.h"

#include <algorithm>
#include <array>

namespace pellinor {
namespace {

// The entry of each drill, gauntlet and harvest in the stored record.
struct ModeEntry {
    GameplayModeEnum mode;
    std::string_view key;
    bool isPresentInNewRecord;
};

const std::array<ModeEntry, 11>& ModeEntries() {
    static const std::array<ModeEntry, 11> ENTRIES = {{
        {GameplayModeEnum::EnforcerDrill, "EnforcerDrillProgression", true},
        {GameplayModeEnum::GuardianDrill, "GuardianDrillProgression", true},
        {GameplayModeEnum::SupportDrill, "SupportDrillProgression", true},
        {GameplayModeEnum::ArtilleryDrill, "ArtilleryDrillProgression", true},
        {GameplayModeEnum::OperativeDrill, "OperativeDrillProgression", true},
        {GameplayModeEnum::RangerDrill, "RangerDrillProgression", true},
        {GameplayModeEnum::RegiusGauntlet, "RegiusGauntletProgression", false},
        {GameplayModeEnum::HinaGauntlet, "HinaGauntletProgression", false},
        {GameplayModeEnum::MagusGauntlet, "MagusGauntletProgression", false},
        {GameplayModeEnum::VesperHunt, "VesperHuntProgression", true},
        {GameplayModeEnum::Gathering, "GatheringProgression", true},
    }};
    return ENTRIES;
}

} // namespace

void BasePlayerPrefsGameModeData::Describe(Fields& fields) {
    fields("CurrentActID", CurrentActID);
}

void PlayerPrefsMissionModeData::Describe(Fields& fields) {
    BasePlayerPrefsGameModeData::Describe(fields);
    fields("CurrentChapterGroupID", CurrentChapterGroupID);
    fields("CurrentDifficulty", CurrentDifficulty);
}

void PlayerPrefsMissionModeData::SetData(std::string currentChapterGroupID, std::string currentDifficulty,
                                         std::string currentActID) {
    CurrentChapterGroupID = std::move(currentChapterGroupID);
    CurrentDifficulty = std::move(currentDifficulty);
    CurrentActID = std::move(currentActID);
}

void PlayerPrefsBlitzModeData::Describe(Fields& fields) {
    BasePlayerPrefsGameModeData::Describe(fields);
    fields("CurrentCampaignId", CurrentCampaignId);
    fields("CurrentDifficulty", CurrentDifficulty);
    fields("IntensityModifierIdsByDifficulty", IntensityModifierIdsByDifficulty);
    fields("RecentlyUnlockDifficulty", RecentlyUnlockDifficulty);
    fields("PlayerXP", PlayerXP);
}

void PlayerPrefsBlitzModeData::SetData(std::string currentCampaignId, std::string currentDifficulty,
                                       ModifierIdTable intensityModifierIdsByDifficulty,
                                       std::string recentlyUnlockDifficulty, int playerXP) {
    CurrentCampaignId = std::move(currentCampaignId);
    CurrentDifficulty = std::move(currentDifficulty);
    IntensityModifierIdsByDifficulty = std::move(intensityModifierIdsByDifficulty);
    RecentlyUnlockDifficulty = std::move(recentlyUnlockDifficulty);
    PlayerXP = playerXP;
}

PlayerPrefsGameProgression::PlayerPrefsGameProgression() {
    for (const ModeEntry& entry : ModeEntries())
        ActModeProgressions[entry.mode] =
            entry.isPresentInNewRecord ? MakeShared<BasePlayerPrefsGameModeData>() : nullptr;
}

void PlayerPrefsGameProgression::Describe(Fields& fields) {
    fields("MissionProgression", MissionProgression);
    for (const ModeEntry& entry : ModeEntries())
        fields(entry.key, ActModeProgressions[entry.mode]);
    fields("BlitzProgression", BlitzProgression);
    fields("RecentlyUnlockActID", RecentlyUnlockActID);
    fields("UnlockActIds", UnlockActIds);
}

bool PlayerPrefsGameProgression::HasEntry(GameplayModeEnum mode) {
    if (mode == GameplayModeEnum::Mission || mode == GameplayModeEnum::Blitz)
        return true;
    return std::ranges::any_of(ModeEntries(), [mode](const ModeEntry& entry) { return entry.mode == mode; });
}

PlayerPrefsGameProgression::ModeData PlayerPrefsGameProgression::GetModeData(GameplayModeEnum mode) const {
    if (mode == GameplayModeEnum::Mission)
        return MissionProgression;
    if (mode == GameplayModeEnum::Blitz)
        return BlitzProgression;
    const ModeData* data = ActModeProgressions.TryGet(mode);
    return data ? *data : nullptr;
}

void PlayerPrefsGameProgression::SetModeData(GameplayModeEnum mode, ModeData data) {
    if (mode == GameplayModeEnum::Mission)
        MissionProgression = data.As<PlayerPrefsMissionModeData>();
    else if (mode == GameplayModeEnum::Blitz)
        BlitzProgression = data.As<PlayerPrefsBlitzModeData>();
    else if (HasEntry(mode))
        ActModeProgressions[mode] = std::move(data);
}

bool PlayerPrefsGameProgression::AddUnlockActID(const std::string& actID) {
    if (std::ranges::find(UnlockActIds, actID) != UnlockActIds.end())
        return false;
    UnlockActIds.push_back(actID);
    return true;
}

} // namespace pellinor
