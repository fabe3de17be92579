/*
 * Lists the values in two forms. The texts can go into a parameter as they are, while the scoped
 * enums do not convert to text or a number by themselves. The helper picks some of the Screen
 * texts by the name of a game state.
 */
#pragma once

/// The fixed values of parameters.
namespace pellinor::AnalyticsEventValues {

namespace Screen {
inline constexpr char Exploration[] = "exploration";
inline constexpr char Members[] = "members";
inline constexpr char Squad[] = "squad";
inline constexpr char ALCHEMY[] = "alchemy";
inline constexpr char INVENTORY[] = "inventory";
inline constexpr char TASKS[] = "tasks";
inline constexpr char SPECIAL_EVENT[] = "specialEvent";
inline constexpr char SETTINGS[] = "settings";
inline constexpr char PLAYER_PROFILE[] = "playerProfile";
inline constexpr char INBOX[] = "inbox";
inline constexpr char FRIENDS[] = "friends";
inline constexpr char Shop[] = "shop";
inline constexpr char Operations[] = "operations";
inline constexpr char Recruitment[] = "recruitment";
inline constexpr char Gameplay[] = "gameplay";
inline constexpr char MISSION[] = "mission";
inline constexpr char ANIMA_HARVEST[] = "animaHarvest";
inline constexpr char TACTICAL_DRILL[] = "tacticalDrill";
inline constexpr char STORY_MAIN[] = "mainStory";
inline constexpr char STORY_SIDE[] = "sideStory";
// This text and Arena's start with a capital, unlike the other screens, so a comparison that
// expects lower case misses them.
inline constexpr char BLITZ[] = "BlitzOperation";
inline constexpr char ARENA[] = "Arena";
} // namespace Screen

namespace Shop {
inline constexpr char GENERAL[] = "General";
inline constexpr char SHARDS[] = "Shards";
// The shop's text is "Blitz" and the screen's is "BlitzOperation", so the two constants are not
// interchangeable.
inline constexpr char BLITZ[] = "Blitz";
inline constexpr char Arena[] = "Arena";
inline constexpr char REZOZADA[] = "Rezozada";
inline constexpr char DEVADI_DAILY[] = "DevadiDaily";
inline constexpr char DEVADI_WEEKLY[] = "DevadiWeekly";
inline constexpr char DEVADI_MONTHLY[] = "DevadiMonthly";
// The GROWTH_PASS part of these three identifiers does not appear in the text that is sent.
inline constexpr char GROWTH_PASS_STORY_CLEAR[] = "StoryClear";
inline constexpr char GROWTH_PASS_EXPEDITION_LEADER[] = "ExpeditionLeader";
inline constexpr char GROWTH_PASS_SQUAD_PROGRESSION[] = "SquadProgression";
inline constexpr char MEMBERSHIP[] = "Membership";
inline constexpr char SPECIAL_OFFER[] = "SpecialOffer";
inline constexpr char TOWER[] = "Tower";
inline constexpr char RECURRING_SHARD[] = "RecurringShard";
} // namespace Shop

enum class WhereUIDcopied { MainMenu, Profile, Other };
// Lists the same places as WhereRetry but is a type of its own, so the compiler rejects one where
// the other is expected. Values count from 0, and a new entry before Other would move Other from 2
// to 3.
enum class WhereForfeit { Settings, DefeatScreen, Other };
enum class WhereRetry { Settings, DefeatScreen, Other };

} // namespace pellinor::AnalyticsEventValues
