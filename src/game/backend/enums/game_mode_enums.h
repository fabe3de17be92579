/*
 * Links the ways of playing to the squads, progression records and names they use. A
 * GameplayModeEnum member leads to its GameModeEnum, whose row in turn gives the squad type and
 * the progression record, so "ranger-drill" resolves to TacticalDrill, then to the Main squad and
 * the Training record. Because the rows refer to one another, the enums must stay declared in that
 * dependency order.
 */
#pragma once

#include "game/foundation/string_enums.h"

namespace pellinor {

// clang-format off
/// Which of the player's progression records a mode reads and writes.
enum class GameProgressionEnum { None = -1, Missions, Story, Harvest, Training, Blitz, Arena, Tower };
// The numbers are implicit, from WIN = 0 to Forfeit = 3, so a result inserted in the middle
// renumbers those after it.
enum class StageResultEnum { WIN, LOSE, Error, Forfeit };

STRING_ENUM_WITH(DifficultyEnum, SortableColumns,
    (Easy, "easy", 0), (Normal, "normal", 1), (Hard, "hard", 2), (Nightmare, "nightmare", 3), (Apocalypse, "apocalypse", 4));

struct SquadTypeColumns {
    // Only Blitz turns this off: there, a character placed in one squad may not appear in another.
    bool IsAllowSameCharacterAmongSquads = true;
};
// The text of Blitz is "BossRaid" here and in GameModeEnum, but "blitz" in GameplayModeEnum, so
// the texts are not interchangeable between these enums.
STRING_ENUM_WITH(SquadTypeEnum, SquadTypeColumns,
    (Main), (Story), (Blitz, "BossRaid", false), (ArenaOffense), (ArenaDefense), (Tower));

struct GameModeColumns {
    // A mode's row has room for one name, so the hard and nightmare expeditions keep their
    // separate names here.
    static constexpr std::string_view MissionHardLocalizationKey = "generic/game-mode/expedition-hard";
    static constexpr std::string_view MissionNightmareLocalizationKey = "generic/game-mode/expedition-nightmare";

    SquadTypeEnum SquadType;
    // Modes can share a record: TacticalDrill and Gauntlet both use Training, so a change to that
    // record touches both.
    GameProgressionEnum GameProgression;
    std::string_view LocalizationKey;
    bool IsPactMemberSupported;
    bool HasActData;
};
/// The mode that a battle belongs to.
STRING_ENUM_WITH(GameModeEnum, GameModeColumns,
    (None, "None", SquadTypeEnum::Main, GameProgressionEnum::None, "", false, false),
    (Mission, "Mission", SquadTypeEnum::Main, GameProgressionEnum::Missions, "generic/game-mode/expedition", false, true),
    (Story, "Story", SquadTypeEnum::Story, GameProgressionEnum::Story, "generic/game-mode/story", false, true),
    (Blitz, "BossRaid", SquadTypeEnum::Blitz, GameProgressionEnum::Blitz, "generic/game-mode/blitz", true, false),
    (AnimaHarvest, "AnimaHarvest", SquadTypeEnum::Main, GameProgressionEnum::Harvest, "generic/game-mode/anima-harvest", false, true),
    (TacticalDrill, "TacticalDrill", SquadTypeEnum::Main, GameProgressionEnum::Training, "generic/game-mode/tactical-drill", false, true),
    (Gauntlet, "Gauntlet", SquadTypeEnum::Main, GameProgressionEnum::Training, "generic/game-mode/gauntlet", false, true),
    (Arena, "Arena", SquadTypeEnum::ArenaOffense, GameProgressionEnum::Arena, "generic/game-mode/arena", false, false),
    (Tower, "Tower", SquadTypeEnum::Tower, GameProgressionEnum::Tower, "generic/game-mode/tower", false, false));

struct GameplayModeColumns {
    // Several gameplay modes map to one game mode, so the step cannot be undone: AnimaHarvest may
    // come from VesperHunt or Gathering. None passes no mode and keeps the default-constructed
    // value.
    GameModeEnum GameMode = {};
};
/// The finer modes that the operations menus select and that progress is stored under.
STRING_ENUM_WITH(GameplayModeEnum, GameplayModeColumns,
    (None),
    (Mission, "mission", GameModeEnum::Mission),
    (VesperHunt, "vesper-hunt", GameModeEnum::AnimaHarvest),
    (Gathering, "gathering", GameModeEnum::AnimaHarvest),
    (EnforcerDrill, "enforcer-drill", GameModeEnum::TacticalDrill),
    (OperativeDrill, "operative-drill", GameModeEnum::TacticalDrill),
    (RangerDrill, "ranger-drill", GameModeEnum::TacticalDrill),
    (ArtilleryDrill, "artillery-drill", GameModeEnum::TacticalDrill),
    (GuardianDrill, "guardian-drill", GameModeEnum::TacticalDrill),
    (SupportDrill, "support-drill", GameModeEnum::TacticalDrill),
    (RegiusGauntlet, "regius-gauntlet", GameModeEnum::Gauntlet),
    (HinaGauntlet, "hina-gauntlet", GameModeEnum::Gauntlet),
    (MagusGauntlet, "magus-gauntlet", GameModeEnum::Gauntlet),
    (Story, "story", GameModeEnum::Story),
    (Blitz, "blitz", GameModeEnum::Blitz),
    (Arena, "arena", GameModeEnum::Arena),
    (Tower, "tower", GameModeEnum::Tower));

STRING_ENUM(StoryTypeEnum, (MainStory, "main"), (SideStory, "side"), (Tutorial, "tutorial"));
/// A member's text is also the key of its configuration.
STRING_ENUM(LeaderboardTypeEnum, (None, "none"), (Blitz, "blitz_leaderboard"), (Arena, "arena_leaderboard"));
// clang-format on

} // namespace pellinor
