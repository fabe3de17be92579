/*
 * Names the seven-digit error codes as text, grouped in one nested namespace per feature, with no
 * logic of its own. A code travels as a string from the place that detects a failure to the error
 * controller, which looks up a record for it. Where that record comes from the controller's
 * built-in table, the code is split: 1000007 gives module 100 and number 0007. Lookup goes by the
 * digits and not by the C++ name, so a changed digit selects another record or none. Namespaces
 * and modules do not match one to one: TeamFight and Remote share 200, ArenaTicket and Arena share
 * 529.
 */
#pragma once

/// The vocabulary of errors that client and backend share: a three-digit module, then a four-digit number.
namespace pellinor::ErrorCodes {

inline constexpr char DEFAULT[] = "9999999";

namespace Network {
// Module 100 has entries in the error controller's built-in table, so these failures can be
// explained before the game data is loaded. 1000009 is not among them and is shown as 9999999
// until the game data can supply a record.
inline constexpr char INTERNET[] = "1000000";
// The general code for a failed request. Timeouts, network exceptions and failure responses end
// here unless 1000010 or 1000011 fits better, and closing the message restarts the game.
inline constexpr char NETWORK_REQUEST[] = "1000001";
// Closing this message quits the app, whereas closing the one for 1000003 restarts the game.
inline constexpr char REMOTE_SERVICE_INITIALIZE[] = "1000002";
inline constexpr char REMOTE_SERVICE_CONFIG[] = "1000003";
inline constexpr char BACKEND_CONNECTION[] = "1000004";
inline constexpr char REQUEST_GAME_DATA[] = "1000005";
inline constexpr char REQUEST_LOCALIZATION_DATA[] = "1000006";
// Arrives inside a deserialized response, as the ErrorCode of its envelope, and not as an HTTP
// status. The text must therefore match what the server sends, digit for digit.
inline constexpr char CLIENT_VERSION[] = "1000007";
inline constexpr char SIGNAL_R[] = "1000008";
inline constexpr char MismatchDataException[] = "1000009";
// Chosen for HTTP status 503 and shown without a restart, since the same request may succeed a
// little later.
inline constexpr char NETWORK_REQUEST_RATE_LIMIT[] = "1000010";
/// The server's certificate is not trusted, so nothing was sent to it.
inline constexpr char UNTRUSTED_CERTIFICATE[] = "1000011";
} // namespace Network

namespace TeamFight {
// In module 200 the hundreds of the number form groups: 0101 to 0105 concern the room server,
// while the 02xx numbers cover backend calls and the state of a match.
inline constexpr char ROOM_SERVER_DISCONNECT[] = "2000101";
inline constexpr char ROOM_SERVER_CONNECT[] = "2000102";
inline constexpr char ROOM_SERVER_CREATE_ROOM[] = "2000103";
inline constexpr char ROOM_SERVER_JOIN_ROOM[] = "2000104";
inline constexpr char ROOM_SERVER_EXCEED_MAX_CCU[] = "2000105";
inline constexpr char BACKEND_GET_ROOM_LIST[] = "2000201";
inline constexpr char BACKEND_CREATE_ROOM[] = "2000202";
inline constexpr char BACKEND_JOIN_ROOM[] = "2000203";
inline constexpr char BACKEND_LEAVE_ROOM[] = "2000204";
inline constexpr char BACKEND_MIGRATE_HOST[] = "2000205";
inline constexpr char BACKEND_SYNC_ALIVE[] = "2000206";
inline constexpr char BACKEND_START_MATCH[] = "2000207";
inline constexpr char BACKEND_END_MATCH[] = "2000208";
inline constexpr char HOST_IN_MATCH[] = "2000209";
inline constexpr char SUFFICIENT_PLAYER_IN_MATCH[] = "2000210";
inline constexpr char HOST_PAUSE[] = "2000211";
inline constexpr char CLIENT_PAUSE[] = "2000212";
inline constexpr char DISCONNECT_START_MATCH[] = "2000213";
inline constexpr char HOST_START_MATCH[] = "2000214";
inline constexpr char REDUNDANT_PLAYER_ID[] = "2000215";
inline constexpr char MATCH_ALREADY_STARTED[] = "2000216";
// The number jumps from 0216 to 0230, so a code cannot be worked out from its place in the list.
inline constexpr char MATCH_MAKING_TIMEOUT_OR_ERROR[] = "2000230";
inline constexpr char SCORE_VALIDATION[] = "2000301";
inline constexpr char ROOM_PASSWORD[] = "2000403";
inline constexpr char ROOM_NOT_FOUND[] = "2000404";
} // namespace TeamFight

namespace Remote {
// Continues TeamFight's module at 0500 and has none of its own. The first three digits cannot tell
// the two apart: 2000404 and 2000504 both give 200. A new code in either namespace has to be
// checked against the other.
inline constexpr char REMOTE_LOAD_CATALOG[] = "2000500";
inline constexpr char REMOTE_GET_ASSET_SIZE[] = "2000501";
inline constexpr char REMOTE_DOWNLOAD_ASSET[] = "2000502";
inline constexpr char REMOTE_CATALOG_INCOMPACTABLE[] = "2000503";
inline constexpr char REMOTE_DISK_FULL[] = "2000504";
} // namespace Remote

namespace Player {
// 0404 stands before 0001 here. Codes are found by their full text, so the order of the lines has
// no effect.
inline constexpr char PLAYER_NOT_FOUND_EXCEPTION[] = "3000404";
inline constexpr char SOCIAL_ID_EXCEPTION[] = "3000001";
inline constexpr char INVALID_NAME_EXCEPTION[] = "3000002";
inline constexpr char UPDATE_NAME_EXCEPTION[] = "3000003";
inline constexpr char LOGIN_BY_ANOTHER_CLIENT_EXCEPTION[] = "3000004";
} // namespace Player

namespace Authentication {
// Within module 400 the first two digits of the number pick a group and the last two an entry:
// 4000203 is group 02, entry 03. Groups 01 to 03 belong to one sign-in provider each, 04 to the
// account service.
inline constexpr char FB_ACCOUNT_PROBLEM_EXCEPTION[] = "4000101";
inline constexpr char FB_SIGN_IN_EXCEPTION[] = "4000102";
inline constexpr char GOOGLE_SIGN_IN_EXCEPTION[] = "4000201";
inline constexpr char GOOGLE_SIGN_IN_SILENTLY_EXCEPTION[] = "4000202";
inline constexpr char GOOGLE_ACCOUNT_PROBLEM_EXCEPTION[] = "4000203";
inline constexpr char APPLE_ACCOUNT_PROBLEM_EXCEPTION[] = "4000301";
inline constexpr char APPLE_SIGN_IN_EXCEPTION[] = "4000302";
inline constexpr char APPLE_QUICK_SIGN_IN_EXCEPTION[] = "4000303";
inline constexpr char APPLE_QUICK_SIGN_IN_CHECK_STATUS_EXCEPTION[] = "4000304";
// Cancelling has a code apart from the failure 4000402, so a listener can tell a player who backed
// out from a sign-in that broke.
inline constexpr char ACCOUNT_SERVICE_SIGN_IN_CANCELED_EXCEPTION[] = "4000401";
inline constexpr char ACCOUNT_SERVICE_SIGN_IN_EXCEPTION[] = "4000402";
inline constexpr char ACCOUNT_SERVICE_VALIDATE_EXCEPTION[] = "4000403";
inline constexpr char ACCOUNT_SERVICE_RELOAD_DATA_EXCEPTION[] = "4000404";
inline constexpr char ACCOUNT_SERVICE_DELETE_USER_EXCEPTION[] = "4000405";
inline constexpr char ACCOUNT_SERVICE_LINKED_WITH_CREDENTIAL_EXCEPTION[] = "4000406";
inline constexpr char ACCOUNT_SERVICE_UNLINK_PROVIDER_EXCEPTION[] = "4000407";
inline constexpr char ACCOUNT_SERVICE_USER_EXIST_EXCEPTION[] = "4000408";
inline constexpr char PLAYER_EXIST_EXCEPTION[] = "4000501";
inline constexpr char GET_PLAYER_WITH_SOCIAL_EXCEPTION[] = "4000502";
inline constexpr char REGISTER_WITH_SOCIAL_EXCEPTION[] = "4000503";
inline constexpr char GET_PLAYER_BY_ID_EXCEPTION[] = "4000504";
inline constexpr char BIND_SOCIAL_TO_BACKEND_EXCEPTION[] = "4000505";
inline constexpr char REGISTER_BY_USER_EXCEPTION[] = "4000506";
inline constexpr char DELETE_USER_EXCEPTION[] = "4000507";
inline constexpr char AUTHEN_USER_DATA_EXCEPTION[] = "4000601";
inline constexpr char GUEST_SIGN_IN_EXCEPTION[] = "4000701";
inline constexpr char ADMIN_LOG_IN_EXCEPTION[] = "4000801";
inline constexpr char DUPLICATED_LOGIN_EXCEPTION[] = "4000802";
inline constexpr char PLAYER_BANNED_EXCEPTION[] = "4000901";
inline constexpr char ACCOUNT_LOCKED_BY_ADMIN_EXCEPTION[] = "4000902";
} // namespace Authentication

namespace Shop {
// Shop, Tutorial and SeasonPass take the round modules 600, 700 and 800. From Squad on, the
// modules all begin with 5 and differ in the next two digits, as in 501 for Squad and 502 for
// Mission.
inline constexpr char GET_SHOP_EXCEPTION[] = "6000001";
inline constexpr char PURCHASE_EXCEPTION[] = "6000002";
inline constexpr char REFRESH_EXCEPTION[] = "6000003";
} // namespace Shop

namespace Tutorial {
inline constexpr char OPEN_TUTORIAL_LOOT_BOX_EXCEPTION[] = "7000001";
inline constexpr char UPDATE_EXCEPTION[] = "7000002";
} // namespace Tutorial

namespace SeasonPass {
inline constexpr char UPDATE_PLAYER_SEASON_DATA_EXCEPTION[] = "8000001";
inline constexpr char SEASON_PASS_CLAIM_REWARD_EXCEPTION[] = "8000002";
} // namespace SeasonPass

namespace Squad {
inline constexpr char ADD_CHARACTER_TO_SQUAD_EXCEPTION[] = "5010001";
inline constexpr char REMOVE_CHARACTER_FROM_SQUAD_EXCEPTION[] = "5010002";
inline constexpr char DUPLICATE_CHARACTER_IN_SAME_SQUAD_EXCEPTION[] = "5010003";
inline constexpr char AT_LEAST_ONE_CHARACTER_IN_SQUAD_EXCEPTION[] = "5010004";
inline constexpr char NEED_ONE_CHARACTER_TO_SET_ACTIVE_SQUAD_EXCEPTION[] = "5010005";
inline constexpr char SET_ACTIVE_SQUAD_EXCEPTION[] = "5010006";
inline constexpr char SWAP_CHARACTER_IN_SQUAD_EXCEPTION[] = "5010007";
// Saving a squad has one code for each side, 5010008 for the frontend and 5010009 for the backend,
// so the number alone shows where it failed.
inline constexpr char SAVE_SQUAD_FRONTEND_EXCEPTION[] = "5010008";
inline constexpr char SAVE_SQUAD_BACKEND_EXCEPTION[] = "5010009";
} // namespace Squad

namespace Mission {
inline constexpr char MISSION_STAGE_START_EXCEPTION[] = "5020001";
inline constexpr char MISSION_STAGE_END_EXCEPTION[] = "5020002";
inline constexpr char MISSION_CLAIM_CHAPTER_REWARD_EXCEPTION[] = "5020003";
} // namespace Mission

namespace Character {
inline constexpr char UPDATE_CHARACTER_XP_EXCEPTION[] = "5030001";
inline constexpr char UPDATE_CHARACTER_QUALITY_EXCEPTION[] = "5030002";
inline constexpr char UPGRADE_CHARACTER_SKILL_EXCEPTION[] = "5030003";
inline constexpr char UPDATE_CHARACTER_EQUIPMENT_XP_EXCEPTION[] = "5030004";
inline constexpr char UPDATE_CHARACTER_EQUIPMENT_TIER_EXCEPTION[] = "5030005";
inline constexpr char UNLOCK_CHARACTER_BY_SHARD_EXCEPTION[] = "5030006";
inline constexpr char ENHANCE_CHARACTER_EXCEPTION[] = "5030007";
inline constexpr char UPDATE_CHARACTER_LIMIT_BREAK_EXCEPTION[] = "5030008";
inline constexpr char ENHANCE_SELECTION_CHARACTER_EXCEPTION[] = "5030009";
} // namespace Character

namespace Story {
// The end is 0001 and the start 0002, as in AnimaHarvest and TacticalDrill. Mission, Blitz and
// Tower number the start first, so a shared helper cannot build the code from a module and a fixed
// number.
inline constexpr char STORY_END_EXCEPTION[] = "5240001";
inline constexpr char STORY_START_EXCEPTION[] = "5240002";
} // namespace Story

namespace AnimaHarvest {
inline constexpr char ANIMA_HARVEST_END_EXCEPTION[] = "5060001";
inline constexpr char ANIMA_HARVEST_START_EXCEPTION[] = "5060002";
} // namespace AnimaHarvest

namespace TacticalDrill {
inline constexpr char TACTICAL_DRILL_END_EXCEPTION[] = "5070001";
inline constexpr char TACTICAL_DRILL_START_EXCEPTION[] = "5070002";
} // namespace TacticalDrill

namespace Recruitment {
inline constexpr char SEARCH_LOOT_BOX_EXCEPTION[] = "5080001";
} // namespace Recruitment

namespace Stamina {
inline constexpr char STAMINA_REFILL_EXCEPTION[] = "5090001";
} // namespace Stamina

namespace DrillsTicket {
inline constexpr char DRILLS_TICKET_REFILL_EXCEPTION[] = "5100001";
} // namespace DrillsTicket

namespace ArenaTicket {
// Holds the first number of module 529; the rest of that module is in Arena, from 0002 on. A code
// added to either must be unused in both.
inline constexpr char ARENA_TICKET_REFILL_EXCEPTION[] = "5290001";
} // namespace ArenaTicket

namespace Sweep {
inline constexpr char SWEEP_EXCEPTION[] = "5110001";
} // namespace Sweep

namespace Craft {
inline constexpr char CRAFT_EXCEPTION[] = "5120001";
} // namespace Craft

namespace Tasks {
inline constexpr char GET_TASKS_EXCEPTION[] = "5150001";
inline constexpr char CLAIM_TASKS_REWARD_EXCEPTION[] = "5150002";
} // namespace Tasks

namespace Hangout {
inline constexpr char GET_EXCEPTION[] = "5140001";
inline constexpr char RESET_EXCEPTION[] = "5140002";
inline constexpr char START_EXCEPTION[] = "5140003";
} // namespace Hangout

namespace PlayerProfile {
inline constexpr char UPDATE_AVATAR_EXCEPTION[] = "5160001";
inline constexpr char UPDATE_SIGNATURE_EXCEPTION[] = "5160002";
inline constexpr char UPDATE_TITLE_EXCEPTION[] = "5160003";
inline constexpr char UPDATE_PROFILE_LAYOUT_EXCEPTION[] = "5160004";
inline constexpr char GET_PROFILES_EXCEPTION[] = "5160005";
} // namespace PlayerProfile

namespace Inbox {
inline constexpr char CLAIM_INBOX_EXCEPTION[] = "5180001";
inline constexpr char DELETE_READ_INBOX_EXCEPTION[] = "5180002";
} // namespace Inbox

namespace Blitz {
inline constexpr char BLITZ_START_EXCEPTION[] = "5220001";
inline constexpr char BLITZ_UPDATE_EXCEPTION[] = "5220002";
inline constexpr char BLITZ_CANCEL_EXCEPTION[] = "5220003";
inline constexpr char BLITZ_GET_EXCEPTION[] = "5220004";
} // namespace Blitz

namespace Arena {
inline constexpr char ARENA_START_EXCEPTION[] = "5290002";
inline constexpr char ARENA_END_EXCEPTION[] = "5290003";
inline constexpr char ARENA_LIST_OPPONENT_POOL_EXCEPTION[] = "5290004";
inline constexpr char ARENA_LIST_OPPONENT_SQUAD_EXCEPTION[] = "5290005";
inline constexpr char ARENA_GET_EXCEPTION[] = "5290006";
inline constexpr char ARENA_SEARCH_MATCH_HISTORY_EXCEPTION[] = "5290007";
inline constexpr char ARENA_SEASON_ENDED_EXCEPTION[] = "5290008";
} // namespace Arena

namespace Leaderboard {
// Each board has a pair, list and then rank: 0001 and 0002 for the boss raid, 0003 and 0004 for
// the arena. Failures of the arena's board thus carry module 521 and not 529.
inline constexpr char LIST_RANGE_BOSS_RAID_LEADER_BOARD_EXCEPTION[] = "5210001";
inline constexpr char GET_RANK_BOSS_RAID_LEADER_BOARD_EXCEPTION[] = "5210002";
inline constexpr char LIST_RANGE_ARENA_LEADER_BOARD_EXCEPTION[] = "5210003";
inline constexpr char GET_RANK_ARENA_LEADER_BOARD_EXCEPTION[] = "5210004";
} // namespace Leaderboard

namespace SignalR {
// Distinct from Network::SIGNAL_R, 1000008, which reports a failed connection to the hub and has a
// built-in text.
inline constexpr char GET_PLAYER_SIGNALR_EXCEPTION[] = "5230001";
} // namespace SignalR

namespace Friend {
inline constexpr char MAX_FRIEND_LIST_EXCEPTION[] = "5250001";
inline constexpr char FRIEND_REQUEST_TIMEOUT_EXCEPTION[] = "5250002";
inline constexpr char MAX_FRIEND_REQUEST_EXCEPTION[] = "5250003";
} // namespace Friend

namespace SpecialEvent {
// Starts at 0002, and EventLogin holds only 0005. Such gaps are harmless, because nothing counts
// through the numbers of a module.
inline constexpr char GET_SPECIAL_EVENT_EXCEPTION[] = "5190002";
inline constexpr char CLAIM_SPECIAL_EVENT_EXCEPTION[] = "5190003";
} // namespace SpecialEvent

namespace EventLogin {
inline constexpr char GET_EVENT_LOGIN_EXCEPTION[] = "5200005";
} // namespace EventLogin

namespace Subscription {
inline constexpr char CLAIM_SUBSCRIPTION_REWARD_BY_ID_EXCEPTION[] = "5260001";
} // namespace Subscription

namespace Gameplay {
inline constexpr char GAMEPLAY_CHARACTER_LOAD_FAILED_EXCEPTION[] = "5270001";
inline constexpr char GAMEPLAY_SUBSTAGE_LOAD_FAILED_EXCEPTION[] = "5270002";
} // namespace Gameplay

namespace Item {
inline constexpr char ITEM_CONSUMABLE_CLAIM_EXCEPTION[] = "5280001";
} // namespace Item

namespace Tower {
inline constexpr char TOWER_START_EXCEPTION[] = "5300001";
inline constexpr char TOWER_END_EXCEPTION[] = "5300002";
inline constexpr char TOWER_CLAIM_AVAILABLE_REWARD_EXCEPTION[] = "5300003";
inline constexpr char TOWER_GET_EXCEPTION[] = "5300004";
} // namespace Tower

namespace CharacterShard {
// Like the other codes that begin with 5, this one has no built-in entry: raised before the game
// data is loaded, 5310001 is shown with the texts of 9999999.
inline constexpr char CHARACTER_SHARD_CONVERT_EXCEPTION[] = "5310001";
} // namespace CharacterShard

} // namespace pellinor::ErrorCodes
