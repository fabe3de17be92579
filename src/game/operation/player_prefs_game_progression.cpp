/*
 * Holds the per-player record of where each mode's menu stands, and describes its fields for
 * storage. Mission and blitz have their own members and data types; the other modes share one map,
 * driven by a single table that supplies the storage key, the initial state and the setter.
 * Construction, description, lookup and assignment all go through that table, so a new mode of the
 * shared kind needs a row there to be stored and set.
 */
#include "game/operation/player_prefs_game_progression.h"

#include <algorithm>
#include <array>

namespace pellinor {
namespace {

// The entry of each drill, gauntlet and harvest in the stored record.
struct ModeEntry {
    GameplayModeEnum mode;
    // Names the field in the stored record. Renaming it cuts the link to values already saved
    // under the old name.
    std::string_view key;
    // When false, a new record holds null for the mode instead of an empty data object, so readers
    // must expect null.
    bool isPresentInNewRecord;
    // Lets SetModeData reach the mode's own setter without a switch over the modes.
    void (PlayerPrefsGameProgression::*set)(PlayerPrefsGameProgression::ModeData);
};

// The table is built on the first call and shared afterwards. The size must match the rows: with
// too few, the remaining entries would be zeroed and carry a null setter, and with too many the
// code does not compile.
const std::array<ModeEntry, 11>& ModeEntries() {
    static const std::array<ModeEntry, 11> ENTRIES = {{
        {GameplayModeEnum::EnforcerDrill, "EnforcerDrillProgression", true,
         &PlayerPrefsGameProgression::SetEnforcerDrillData},
        {GameplayModeEnum::GuardianDrill, "GuardianDrillProgression", true,
         &PlayerPrefsGameProgression::SetGuardianDrillData},
        {GameplayModeEnum::SupportDrill, "SupportDrillProgression", true,
         &PlayerPrefsGameProgression::SetSupportDrillData},
        {GameplayModeEnum::ArtilleryDrill, "ArtilleryDrillProgression", true,
         &PlayerPrefsGameProgression::SetArtilleryDrillData},
        {GameplayModeEnum::OperativeDrill, "OperativeDrillProgression", true,
         &PlayerPrefsGameProgression::SetOperativeDrillData},
        {GameplayModeEnum::RangerDrill, "RangerDrillProgression", true,
         &PlayerPrefsGameProgression::SetRangerDrillData},
        {GameplayModeEnum::RegiusGauntlet, "RegiusGauntletProgression", false,
         &PlayerPrefsGameProgression::SetRegiusGauntletData},
        {GameplayModeEnum::HinaGauntlet, "HinaGauntletProgression", false,
         &PlayerPrefsGameProgression::SetHinaGauntletData},
        {GameplayModeEnum::MagusGauntlet, "MagusGauntletProgression", false,
         &PlayerPrefsGameProgression::SetMagusGauntletData},
        {GameplayModeEnum::VesperHunt, "VesperHuntProgression", true, &PlayerPrefsGameProgression::SetVesperHuntData},
        {GameplayModeEnum::Gathering, "GatheringProgression", true, &PlayerPrefsGameProgression::SetGatheringData},
    }};
    return ENTRIES;
}

} // namespace

void BasePlayerPrefsGameModeData::Describe(Fields& fields) {
    fields("CurrentActID", CurrentActID);
}

void PlayerPrefsMissionModeData::Describe(Fields& fields) {
    // The base fields are described first, so the act ID is stored with the fields that only the
    // mission has.
    BasePlayerPrefsGameModeData::Describe(fields);
    fields("CurrentChapterGroupID", CurrentChapterGroupID);
    fields("CurrentDifficulty", CurrentDifficulty);
}

// Replaces the whole position at once, so group, difficulty and act should belong together. The
// strings are taken by value and moved in.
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

// Replaces the blitz fields but leaves the inherited CurrentActID as it was.
void PlayerPrefsBlitzModeData::SetData(std::string currentCampaignId, std::string currentDifficulty,
                                       ModifierIdTable intensityModifierIdsByDifficulty,
                                       std::string recentlyUnlockDifficulty, int playerXP) {
    CurrentCampaignId = std::move(currentCampaignId);
    CurrentDifficulty = std::move(currentDifficulty);
    IntensityModifierIdsByDifficulty = std::move(intensityModifierIdsByDifficulty);
    RecentlyUnlockDifficulty = std::move(recentlyUnlockDifficulty);
    PlayerXP = playerXP;
}

// Every table mode gets a key in the map, even when its value is null. A new record starts with
// eight empty data objects and three nulls, the nulls being the gauntlets.
PlayerPrefsGameProgression::PlayerPrefsGameProgression() {
    for (const ModeEntry& entry : ModeEntries())
        ActModeProgressions[entry.mode] =
            entry.isPresentInNewRecord ? MakeShared<BasePlayerPrefsGameModeData>() : nullptr;
}

void PlayerPrefsGameProgression::Describe(Fields& fields) {
    fields("MissionProgression", MissionProgression);
    // Walks the table rather than the map, so the fields come in table order under their fixed
    // keys.
    for (const ModeEntry& entry : ModeEntries())
        fields(entry.key, ActModeProgressions[entry.mode]);
    fields("BlitzProgression", BlitzProgression);
    fields("RecentlyUnlockActID", RecentlyUnlockActID);
    fields("UnlockActIds", UnlockActIds);
}

// Tells whether the record has a place for the mode, not whether data is there: HinaGauntlet gives
// true even in a new record, where its data is null.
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
    // Null can mean a mode without an entry or an entry without data; HasEntry tells the two
    // apart.
    return data ? *data : nullptr;
}

// The data should be of the mode's own kind, since mission and blitz convert it to their own type
// before storing it. A mode without an entry is ignored silently, so a caller that must know
// should ask HasEntry first.
void PlayerPrefsGameProgression::SetModeData(GameplayModeEnum mode, ModeData data) {
    if (mode == GameplayModeEnum::Mission)
        return SetMissionData(data.As<PlayerPrefsMissionModeData>());
    if (mode == GameplayModeEnum::Blitz)
        return SetBlitzData(data.As<PlayerPrefsBlitzModeData>());
    for (const ModeEntry& entry : ModeEntries())
        if (entry.mode == mode)
            return (this->*entry.set)(std::move(data));
}

// Keeps the list free of duplicates and in the order of unlocking. Adding A, B and A again returns
// true, true and false and leaves A, B, so the result tells the caller whether the act is new.
bool PlayerPrefsGameProgression::AddUnlockActID(const std::string& actID) {
    if (std::ranges::find(UnlockActIds, actID) != UnlockActIds.end())
        return false;
    UnlockActIds.push_back(actID);
    return true;
}

} // namespace pellinor
