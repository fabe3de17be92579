/*
 * Holds the paths by which code asks for localized texts, as compile-time constants with no logic
 * of their own. A caller passes one to LocalizationHelper, which looks the path up in the current
 * language, so the spelling of the literal has to match the localization data while the constant's
 * name is free. Namespaces group the constants by where they are used, and the path often follows
 * another grouping. Several constants share one path, and one value is a prefix that needs an id
 * behind it. A misspelt path still compiles and shows up only at run time.
 */
#pragma once

// The keys of the texts that code names, by screen or feature.

namespace pellinor::LocalizationKeys::Config::DownloadSizePopup {
// The namespace says Config, but the path lies under generic/. Search the localization data by the
// path, not by the namespace.
inline constexpr auto TEXT = "generic/download-popup/text";
}

namespace pellinor::LocalizationKeys::Config::AppVersion {
// Each release stage has a complete key of its own instead of a stage parameter. A further stage
// therefore needs both a constant here and an entry in the data.
inline constexpr auto ALPHA_1_RELEASE_VERSION = "mainmenu-screen/alpha-1-release-version";
inline constexpr auto ALPHA_2_RELEASE_VERSION = "mainmenu-screen/alpha-2-release-version";
inline constexpr auto CBT_RELEASE_VERSION = "mainmenu-screen/cbt-release-version";
inline constexpr auto OBT_RELEASE_VERSION = "mainmenu-screen/obt-release-version";
} // namespace pellinor::LocalizationKeys::Config::AppVersion

namespace pellinor::LocalizationKeys::System::ConfirmPopup {
// Generic::POPUP_CONFIRM holds this same path. Changing the text in the data changes both uses,
// while changing the literal here moves only this one.
inline constexpr auto TITLE = "generic/pop-up/confirm";
// The button and the title both end in "confirm"; the middle segment, button or pop-up, tells them
// apart. Swapping them compiles, since every key here has the same type.
inline constexpr auto CONFIRM_BUTTON = "generic/button/confirm";
inline constexpr auto CANCEL_BUTTON = "generic/button/cancel";
// This path is also the beginning of the next one, which adds "-today". A plain text search for it
// finds both, so check the ending before replacing anything.
inline constexpr auto DO_NOT_SHOW_AGAIN = "generic/pop-up/do-not-show-again";
inline constexpr auto DO_NOT_SHOW_AGAIN_TODAY = "generic/pop-up/do-not-show-again-today";
} // namespace pellinor::LocalizationKeys::System::ConfirmPopup

namespace pellinor::LocalizationKeys::System::CurrencyInsufficientPopup {
// This popup has its own confirm text, separate from System::ConfirmPopup::CONFIRM_BUTTON.
// Rewording the shared button leaves this one as it was.
inline constexpr auto CONFIRM_BUTTON = "generic/insufficient-currency/pop-up/confirm-button";
inline constexpr auto PURCHASE_BUTTON = "generic/insufficient-currency/pop-up/purchase-button";
inline constexpr auto TITLE = "generic/insufficient-currency/pop-up/title";
// Consuming and exchanging have separate sentences, so the caller picks a constant and does not
// pass the difference as a parameter. The two names differ in one word and are easy to mix up.
inline constexpr auto INSUFFICIENT_AND_CONSUME_TEXT =
    "generic/insufficient-currency/pop-up/insufficient-and-consume-text";
inline constexpr auto INSUFFICIENT_AND_EXCHANGE_TEXT =
    "generic/insufficient-currency/pop-up/insufficient-and-exchange-text";
inline constexpr auto CURRENT_BALANCE_TEXT = "generic/insufficient-currency/pop-up/current-balance-text";
} // namespace pellinor::LocalizationKeys::System::CurrencyInsufficientPopup

namespace pellinor::LocalizationKeys::System::ErrorPopup {
// Comes from the shared generic/button/ group, beside the confirm and cancel texts of
// ConfirmPopup. A change to its text in the data reaches every user of that path, not just error
// popups.
inline constexpr auto OKAY_BUTTON = "generic/button/okay";
}

namespace pellinor::LocalizationKeys::System::ErrorPanel {
// The panel's texts live under error-screen/, apart from ErrorPopup, whose button comes from
// generic/. The two namespaces have no path in common.
inline constexpr auto NOT_SUPPORT_VERSION = "error-screen/not-support-version";
inline constexpr auto GO_TO_STORE = "error-screen/go-to-store";
inline constexpr auto PLEASE_RESTART_APP = "error-screen/please-restart-app";
} // namespace pellinor::LocalizationKeys::System::ErrorPanel

namespace pellinor::LocalizationKeys::Squad {
inline constexpr auto TITLE = "squad/title";
// Gameplay::Result declares FRIENDSHIP_LEVEL_INFO and RIVALRY_LEVEL_INFO too, with paths under
// combat/battle-report/. The names match but the texts are separate, so qualify the name with care
// when moving code between the squad screen and the battle result.
inline constexpr auto FRIENDSHIP_LEVEL_INFO = "squad/friendship-level-info";
inline constexpr auto RIVALRY_LEVEL_INFO = "squad/rivalry-level-info";
// The names of the sort orders share the prefix squad/character-sort/. Cadet::Bond has further
// sort names under cadet/bond/character-sort/, and those are not found with this prefix.
inline constexpr auto CHARACTER_SORT_LEVEL = "squad/character-sort/level";
inline constexpr auto CHARACTER_SORT_QUALITY = "squad/character-sort/quality";
inline constexpr auto CHARACTER_SORT_NAME = "squad/character-sort/name";
inline constexpr auto CHARACTER_SORT_ATK = "squad/character-sort/atk";
inline constexpr auto CHARACTER_SORT_DEF = "squad/character-sort/def";
inline constexpr auto CHARACTER_SORT_RST = "squad/character-sort/rst";
// Names here usually follow the path, with underscores for hyphens and slashes:
// CHARACTER_SORT_MAX_HP stands for character-sort/max-hp. Nothing derives one from the other, so a
// rename has to be made by hand on each side.
inline constexpr auto CHARACTER_SORT_MAX_HP = "squad/character-sort/max-hp";
inline constexpr auto CHARACTER_SORT_RANGE = "squad/character-sort/range";
inline constexpr auto CHARACTER_SORT_ELEMENT = "squad/character-sort/element";
inline constexpr auto CHARACTER_SORT_ROLE = "squad/character-sort/role";
inline constexpr auto MEMBER_LEVEL = "squad/member-level";
inline constexpr auto ELEMENT_BONUS_UNIQUE_ELEMENT_COUNT = "squad/element-bonus/unique-element-count";
// The draft-mode popups come as four pairs of a title and a text. Take both halves from the same
// pair, because the compiler accepts any title with any text.
inline constexpr auto CHARACTER_ALREADY_EXIST_POPUP_TITLE = "squad/draft-mode/character-already-exist/popup/title";
inline constexpr auto CHARACTER_ALREADY_EXIST_POPUP_TEXT = "squad/draft-mode/character-already-exist/popup/text";
inline constexpr auto PACT_MEMBER_ALREADY_EXIST_POPUP_TITLE = "squad/draft-mode/pact-member-already-exist/popup/title";
inline constexpr auto PACT_MEMBER_ALREADY_EXIST_POPUP_TEXT = "squad/draft-mode/pact-member-already-exist/popup/text";
// The pact member popups cover three separate cases: already present, discarded and an invalid
// slot. The case is part of the path, so none of them needs a parameter to say which one applies.
inline constexpr auto PACT_MEMBER_DISCARD_POPUP_TITLE = "squad/draft-mode/pact-member-discard/popup/title";
inline constexpr auto PACT_MEMBER_DISCARD_POPUP_TEXT = "squad/draft-mode/pact-member-discard/popup/text";
inline constexpr auto PACT_MEMBER_INVALID_SLOT_POPUP_TITLE = "squad/draft-mode/pact-member-invalid-slot/popup/title";
inline constexpr auto PACT_MEMBER_INVALID_SLOT_POPUP_TEXT = "squad/draft-mode/pact-member-invalid-slot/popup/text";
// The path contains toast-message, which the name leaves out. Look there when searching the data
// for the squad's toast texts.
inline constexpr auto ARENA_DEFENSE_AUTO_MACHINA = "squad/squad-machina/toast-message/arena-defense-auto-machina";
} // namespace pellinor::LocalizationKeys::Squad

namespace pellinor::LocalizationKeys::MainMenu::Operation::Story {
// Operation::MAIN_STORY_CURRENT_CHAPTER_TEXT repeats this path. If the entry moves in the data,
// both literals have to change, or one of the two places loses its text.
inline constexpr auto MAIN_STORY_CURRENT_CHAPTER_TEXT = "operations/story/main-story/current-chapter-text";
inline constexpr auto MAIN_STORY_HEADER = "operations/story/main-story/header";
inline constexpr auto REWARD_AMOUNT = "operations/story/reward-amount";
inline constexpr auto SIDE_STORY_HEADER = "operations/story/side-story/header";
} // namespace pellinor::LocalizationKeys::MainMenu::Operation::Story

namespace pellinor::LocalizationKeys::MainMenu::Operation::Expedition {
// Expedition paths start at expedition/, while most of the neighbouring modes have their header
// under operations/assault/. The exception within Operation itself is
// EXPEDITION_CURRENT_AREA_TEXT, which does use the longer form.
inline constexpr auto SCREEN_TITLE = "expedition/screen-title";
inline constexpr auto AREA_LOCATION = "expedition/area/location";
inline constexpr auto AREA_COMPLETION = "expedition/area/completion";
// TacticalDrills and AnimaHarvest have sweep conditions of their own with different paths.
// Rewording this one does not affect them, unlike the lock message further down.
inline constexpr auto AREA_SWEEP_UNLOCK_CONDITION = "expedition/area/sweep/unlock-condition";
// One complete key stands for each difficulty: normal, hard and nightmare. The difficulty is not a
// parameter, so a caller has to map its own value to one of these three constants.
inline constexpr auto AREA_SELECTION_POPUP_NORMAL_COMPLETED = "expedition/area-selection-popup/normal-completed";
inline constexpr auto AREA_SELECTION_POPUP_HARD_COMPLETED = "expedition/area-selection-popup/hard-completed";
inline constexpr auto AREA_SELECTION_POPUP_NIGHTMARE_COMPLETED = "expedition/area-selection-popup/nightmare-completed";
inline constexpr auto AREA_SWEEP_BUTTON = "expedition/area/sweep-button";
inline constexpr auto AREA_ENTER_BUTTON = "expedition/area/enter-button";
inline constexpr auto AREA_HARD_MODE_LIMIT = "expedition/area/hard-mode-limit";
// TacticalDrills::LOCK_ACT_MESSAGE and AnimaHarvest::LOCK_ACT_MESSAGE hold this same path. The
// wording therefore has to fit all three modes, and a move of the entry has to be repeated in all
// three namespaces.
inline constexpr auto LOCK_ACT_MESSAGE = "expedition/area/lock-act-popup/message";
} // namespace pellinor::LocalizationKeys::MainMenu::Operation::Expedition

namespace pellinor::LocalizationKeys::MainMenu::Operation::TacticalDrills {
// Two path groups meet in this namespace. The header and the enter and sweep texts lie under
// tactical-drills-screen/, the recharge button and the ticket popup under tactical-drills/ without
// "-screen". A path with the wrong group still compiles.
inline constexpr auto HEADER = "operations/assault/tactical-drills-screen/header";
inline constexpr auto RECHARGE_BUTTON = "operations/assault/tactical-drills/recharge-button";
inline constexpr auto ENTER_BUTTON = "operations/assault/tactical-drills-screen/enter-button";
inline constexpr auto SWEEP_BUTTON = "operations/assault/tactical-drills-screen/sweep-button";
inline constexpr auto SWEEP_UNLOCK_CONDITION = "operations/assault/tactical-drills-screen/sweep/unlock-condition";
// Borrowed from the expedition texts, as the path shows. To give this mode its own message, add a
// new entry and change this literal; editing the shared entry would change Expedition and
// AnimaHarvest too.
inline constexpr auto LOCK_ACT_MESSAGE = "expedition/area/lock-act-popup/message";
inline constexpr auto BUY_TICKET_POPUP_HEADER = "operations/assault/tactical-drills/buy-ticket-popup/header";
// The ticket popup has a header, a ticket line and an availability line. Arena declares the same
// three names with its own paths, so fixing the wording here leaves the arena popup unchanged.
inline constexpr auto BUY_TICKET_POPUP_TICKET = "operations/assault/tactical-drills/buy-ticket-popup/ticket";
inline constexpr auto BUY_TICKET_POPUP_AVAILABILITY =
    "operations/assault/tactical-drills/buy-ticket-popup/availability";
} // namespace pellinor::LocalizationKeys::MainMenu::Operation::TacticalDrills

namespace pellinor::LocalizationKeys::MainMenu::Operation::Gauntlet {
inline constexpr auto HEADER = "operations/assault/gauntlet/header";
// Gauntlet declares only the header of its ticket popup. The ticket and availability lines exist
// as constants for TacticalDrills and Arena.
inline constexpr auto BUY_TICKET_POPUP_HEADER = "operations/assault/gauntlet/buy-ticket-popup/header";
// The tab names start at gauntlet/popup/, not at operations/assault/gauntlet/ like the two headers
// above. Blitz has tabs of the same names under its own prefix, so the two popups can be worded
// separately.
inline constexpr auto TAB_ENEMY_LIST = "gauntlet/popup/enemy-info/tab/enemy-list";
inline constexpr auto TAB_ELEMENT_PROPERTIES = "gauntlet/popup/enemy-info/tab/element-properties";
} // namespace pellinor::LocalizationKeys::MainMenu::Operation::Gauntlet

namespace pellinor::LocalizationKeys::MainMenu::Operation::AnimaHarvest {
inline constexpr auto HEADER = "operations/assault/anima-harvest-screen/header";
inline constexpr auto ENTER_BUTTON = "operations/assault/anima-harvest-screen/enter-button";
// The condition belongs to this mode, while the lock message below it is shared with Expedition.
// Check which kind a text is before editing its entry.
inline constexpr auto SWEEP_UNLOCK_CONDITION = "operations/assault/anima-harvest-screen/sweep/unlock-condition";
inline constexpr auto LOCK_ACT_MESSAGE = "expedition/area/lock-act-popup/message";
} // namespace pellinor::LocalizationKeys::MainMenu::Operation::AnimaHarvest

namespace pellinor::LocalizationKeys::MainMenu::Operation::Blitz {
// Blitz texts are split between operations/assault/blitz/ and blitz/popup/. The first holds the
// screen and its messages, the second the enemy, leaderboard and player popups. A third group,
// blitz/popup/objective/, is declared in Gameplay::Objective.
inline constexpr auto HEADER = "operations/assault/blitz/header";
inline constexpr auto REWARD_BUTTON = "operations/assault/blitz/reward-button";
inline constexpr auto TIME_OPENING_TEXT = "operations/assault/blitz/time-opening-text";
inline constexpr auto TIME_REMAINING_TEXT = "operations/assault/blitz/time-remaining-text";
inline constexpr auto TAB_ENEMY_LIST = "blitz/popup/enemy-info/tab/enemy-list";
inline constexpr auto TAB_ELEMENT_PROPERTIES = "blitz/popup/enemy-info/tab/element-properties";
inline constexpr auto LEADERBOARD = "blitz/popup/seasonal-leaderboard/leaderboard";
// This path is a text in its own right and also the beginning of longer ones, such as
// rewards/claim-button. Data for these keys therefore cannot be kept as a tree where only the
// leaves hold texts.
inline constexpr auto REWARDS = "blitz/popup/seasonal-leaderboard/rewards";
inline constexpr auto RANK_REWARD_TAB = "blitz/popup/seasonal-leaderboard/rewards/rank-reward-tab";
inline constexpr auto TOTAL_SCORE_REWARD_TAB = "blitz/popup/seasonal-leaderboard/rewards/total-score-reward-tab";
inline constexpr auto SEASON_ENDS_TIME = "blitz/popup/seasonal-leaderboard/rewards/season-ends-time";
// The path continues that of RANK_REWARD_TAB, so both the tab and the range below it have an
// entry. The bronze variant appends "-bronze" and is a separate text, not a parameter of this one.
inline constexpr auto SEASON_RANK_RANGE = "blitz/popup/seasonal-leaderboard/rewards/rank-reward-tab/season-rank-range";
inline constexpr auto SEASON_RANK_RANGE_BRONZE =
    "blitz/popup/seasonal-leaderboard/rewards/rank-reward-tab/season-rank-range-bronze";
// CLAIM_BUTTON and CLAIMED_BUTTON name two states of a button. The paths differ by a single
// letter, which makes a slip hard to see in a diff.
inline constexpr auto CLAIM_BUTTON = "blitz/popup/seasonal-leaderboard/rewards/claim-button";
inline constexpr auto CLAIMED_BUTTON = "blitz/popup/seasonal-leaderboard/rewards/claimed-button";
// The squad's number is part of the key, so a third squad would need another constant and another
// entry. Code that counts squads has to choose between these two names.
inline constexpr auto SQUAD_1 = "blitz/popup/player-info/squad-1";
inline constexpr auto SQUAD_2 = "blitz/popup/player-info/squad-2";
// Arena::History has a TIME_LEFT_FORMAT as well, with a path of its own. If the parameters given
// to one change, the other does not follow.
inline constexpr auto TIME_LEFT_FORMAT = "blitz/popup/player-info/time-left-format";
inline constexpr auto NEXT_BUTTON = "operations/assault/blitz/next-button";
inline constexpr auto SELECT_ALL_TOGGLE = "operations/assault/blitz/select-all-toggle";
inline constexpr auto INTENSITY_LOCKED_MESSAGE = "operations/assault/blitz/intensity-locked-message";
inline constexpr auto INVALID_SQUAD_MESSAGE = "operations/assault/blitz/invalid-squad-message";
// The popup brings its own confirm text rather than the one in System::ConfirmPopup. Header, text
// and button share the prefix season-ended-popup/ and belong together.
inline constexpr auto SEASON_ENDED_POPUP_HEADER = "operations/assault/blitz/season-ended-popup/header";
inline constexpr auto SEASON_ENDED_POPUP_TEXT = "operations/assault/blitz/season-ended-popup/text";
inline constexpr auto SEASON_ENDED_POPUP_CONFIRM_BUTTON = "operations/assault/blitz/season-ended-popup/confirm-button";
inline constexpr auto OFF_SEASON_MESSAGE = "operations/assault/blitz/off-season-message";
} // namespace pellinor::LocalizationKeys::MainMenu::Operation::Blitz

namespace pellinor::LocalizationKeys::MainMenu::Operation::Arena::Attack {
// Inside this namespace HEADER hides Arena::HEADER, which is a different text. Note also that
// Arena::ATTACK is a constant and Arena::Attack is this namespace; only the case tells them apart.
inline constexpr auto HEADER = "operations/assault/arena/attack/header";
}

namespace pellinor::LocalizationKeys::MainMenu::Operation::Arena::Leaderboard {
inline constexpr auto CLAIM_BUTTON = "arena/leaderboard/claim-button";
inline constexpr auto CLAIMED_BUTTON = "arena/leaderboard/claimed-button";
// Two sets of tabs sit side by side here: ranking and reward, then ranking-reward and
// highest-rank-reward. RANKING_TAB and RANKING_REWARD_TAB are distinct texts in spite of their
// similar names.
inline constexpr auto RANKING_TAB = "arena/leaderboard/ranking-tab";
inline constexpr auto REWARD_TAB = "arena/leaderboard/reward-tab";
inline constexpr auto RANKING_REWARD_TAB = "arena/leaderboard/ranking-reward-tab";
inline constexpr auto HIGHEST_RANK_REWARD_TAB = "arena/leaderboard/highest-rank-reward-tab";
inline constexpr auto CLAIM_ALL_BUTTON = "arena/leaderboard/claim-all-button";
inline constexpr auto SEASON_ENDS_TIME = "arena/leaderboard/season-ends-time";
// A rank reward has one text with a range and one without. The choice is made by the constant, so
// a caller has to know which form it needs before it builds the parameters.
inline constexpr auto REWARD_RANK_WITH_RANGE = "arena/leaderboard/reward-rank-with-range";
inline constexpr auto REWARD_RANK_WITHOUT_RANGE = "arena/leaderboard/reward-rank-without-range";
} // namespace pellinor::LocalizationKeys::MainMenu::Operation::Arena::Leaderboard

namespace pellinor::LocalizationKeys::MainMenu::Operation::Arena::Defense {
inline constexpr auto HEADER = "operations/assault/arena/defense/header";
// A message, not a label, although it shares the defense prefix with the header above. Its path
// sets it apart from Blitz::INVALID_SQUAD_MESSAGE, the comparable text of the other mode.
inline constexpr auto CANNOT_SAVE_EMPTY_SQUAD = "operations/assault/arena/defense/cannot-save-empty-squad";
} // namespace pellinor::LocalizationKeys::MainMenu::Operation::Arena::Defense

namespace pellinor::LocalizationKeys::MainMenu::Operation::Arena::Popup::DefenseReward {
// This namespace lies within Arena::Popup, yet its path starts at arena/popup/ while the unlock
// texts of Arena::Popup start at operations/assault/arena/. Both prefixes have to be searched to
// find the arena's popup texts.
inline constexpr auto DESCRIPTION = "arena/popup/defense-reward/description";
}

namespace pellinor::LocalizationKeys::MainMenu::Operation::Arena::Popup {
inline constexpr auto UNLOCK_HEADER = "operations/assault/arena/unlock-popup/header";
inline constexpr auto UNLOCK_MESSAGE = "operations/assault/arena/unlock-popup/message";
inline constexpr auto UNLOCK_CONFIRM_BUTTON = "operations/assault/arena/unlock-popup/confirm-button";
} // namespace pellinor::LocalizationKeys::MainMenu::Operation::Arena::Popup

namespace pellinor::LocalizationKeys::MainMenu::Operation::Arena::OffSeason {
// LEADERBOARD, ATTACK and REWARDS have off-season versions with their own paths. Within this
// namespace ATTACK means the off-season text and hides Arena::ATTACK, so moving a line of code in
// or out can change the text without an error.
inline constexpr auto LEADERBOARD = "arena/off-season/leaderboard";
inline constexpr auto ATTACK = "arena/off-season/attack";
inline constexpr auto REWARDS = "arena/off-season/rewards";
} // namespace pellinor::LocalizationKeys::MainMenu::Operation::Arena::OffSeason

namespace pellinor::LocalizationKeys::MainMenu::Operation::Arena::History {
// The history popup keeps its footer and its attack and defense headers under
// arena/popup/match-history/. ATTACK_HEADER is thus a third text beside Arena::HEADER and
// Arena::Attack::HEADER.
inline constexpr auto FOOTER_DEFENSE_REWARD = "arena/popup/match-history/footer/defense-reward";
inline constexpr auto ATTACK_HEADER = "arena/popup/match-history/attack/header";
inline constexpr auto DEFENSE_HEADER = "arena/popup/match-history/defense/header";
inline constexpr auto TIME_LEFT_FORMAT = "arena/popup/match-history/time-left-format";
} // namespace pellinor::LocalizationKeys::MainMenu::Operation::Arena::History

namespace pellinor::LocalizationKeys::MainMenu::Operation::Arena {
inline constexpr auto HEADER = "operations/assault/arena/header";
inline constexpr auto ATTACK = "arena/attack";
inline constexpr auto DEFENSE = "arena/defense";
// Arena's ticket popup repeats the three names of TacticalDrills with arena paths. Code shared by
// both popups has to be given the keys, since no common constant exists for them.
inline constexpr auto BUY_TICKET_POPUP_HEADER = "operations/assault/arena/buy-ticket-popup/header";
inline constexpr auto BUY_TICKET_POPUP_TICKET = "operations/assault/arena/buy-ticket-popup/ticket";
inline constexpr auto BUY_TICKET_POPUP_AVAILABILITY = "operations/assault/arena/buy-ticket-popup/availability";
// The two season texts look in opposite directions, one to the coming season and one to the end of
// the present one. Shop::Main has its own text for the next season, so a rewording may have to be
// made twice.
inline constexpr auto NEXT_SEASON_IN = "arena/next-season-in";
inline constexpr auto SEASON_ENDS_IN = "arena/season-ends-in";
} // namespace pellinor::LocalizationKeys::MainMenu::Operation::Arena

namespace pellinor::LocalizationKeys::MainMenu::Operation::Tower {
// Only the header lies under operations/assault/; the other texts of this namespace start at
// towers/. The tower texts used during play are in Gameplay::PausePopup, Gameplay::Modifier and
// Gameplay::Result::Defeat.
inline constexpr auto HEADER = "operations/assault/towers/header";
inline constexpr auto CHARACTER_UNNAMED = "towers/character/unnamed";
inline constexpr auto REMAINING_DURATION = "towers/tower-selection/remaining-duration";
inline constexpr auto OPENING_TIME = "towers/tower-selection/opening-time";
// The second half of this popup is called details, where other popups in this file use text,
// message or description. There is no fixed name for the body, so look it up rather than guess it.
inline constexpr auto TOWER_RESET_POPUP_HEADER = "towers/tower-reset-popup/header";
inline constexpr auto TOWER_RESET_POPUP_DETAILS = "towers/tower-reset-popup/details";
inline constexpr auto FLOOR_NUMBER_FORMAT = "towers/floor-detail/floor-number-format";
} // namespace pellinor::LocalizationKeys::MainMenu::Operation::Tower

namespace pellinor::LocalizationKeys::MainMenu::Operation {
inline constexpr auto TITLE = "operations/title";
// The texts from here on describe the modes as they appear in the list of operations. Texts for
// the screens behind them are in the nested namespaces above.
inline constexpr auto EXPEDITION_CURRENT_AREA_TEXT = "operations/assault/expedition/current-area-text";
inline constexpr auto TACTICAL_DRILLS_AREA_TO_UNLOCK = "operations/assault/tactical-drills/area-to-unlock";
inline constexpr auto ANIMA_HARVEST_AREA_TO_UNLOCK = "operations/assault/anima-harvest/area-to-unlock";
// The same path as Story::MAIN_STORY_CURRENT_CHAPTER_TEXT. The two constants are separate, so keep
// their literals equal for as long as both places should show one text.
inline constexpr auto MAIN_STORY_CURRENT_CHAPTER_TEXT = "operations/story/main-story/current-chapter-text";
inline constexpr auto TACTICAL_DRILLS_ACT_NAME = "operations/assault/tactical-drills-screen/act-name";
inline constexpr auto ANIMA_HARVEST_ACT_NAME = "operations/assault/anima-harvest-screen/act-name";
// Code inside a nested namespace without an ENTER_BUTTON of its own, such as Tower, finds this one
// by the unqualified name. Inside TacticalDrills or AnimaHarvest the same name means that mode's
// own text.
inline constexpr auto ENTER_BUTTON = "operations/enter-button";
// Taken from the generic texts, so its wording has to suit any locked feature and not only an
// operation.
inline constexpr auto LOCK_FEATURE = "generic/unavailable-feature/toast-message/lock-feature";
} // namespace pellinor::LocalizationKeys::MainMenu::Operation

namespace pellinor::LocalizationKeys::MainMenu::Alchemy {
inline constexpr auto TITLE = "alchemy/title";
// The names differ by one word: one text is for the count of an item, the other for its usage
// count. Both belong to a node, so they are easily confused in the code that fills it.
inline constexpr auto NODE_ITEM_COUNT = "alchemy/node/item-count";
inline constexpr auto NODE_ITEM_USAGE_COUNT = "alchemy/node/item-usage-count";
// For the variant without a parameter the key alone is enough: with an empty list
// LocalizationHelper looks the text up without formatting it. The other variant needs its
// parameter passed along.
inline constexpr auto CONVERT_WITH_PARAM = "alchemy/result/mat-calculator/convert-with-param";
inline constexpr auto CONVERT_NO_PARAM = "alchemy/result/mat-calculator/convert-no-param";
} // namespace pellinor::LocalizationKeys::MainMenu::Alchemy

namespace pellinor::LocalizationKeys::MainMenu::Tasks {
inline constexpr auto TITLE = "task/title";
// Count texts exist for a node here and for the bonus below, with separate paths. A change to the
// number format has to be made in both entries.
inline constexpr auto NODE_COUNT_NUMBER = "task/list/node/count-number";
inline constexpr auto NODE_CLAIM = "task/list/node/claim";
inline constexpr auto NODE_CLAIMED = "task/list/node/claimed";
inline constexpr auto CLAIM_ALL = "task/bonus/claim-all";
inline constexpr auto BONUS_ACHIEVEMENT = "task/body/bonus/achievement";
// Daily and weekly details are two complete texts. The period is chosen by the constant and is not
// filled in, so each sentence can be worded freely.
inline constexpr auto BONUS_DETAIL_DAILY = "task/body/bonus/detail-daily";
inline constexpr auto BONUS_DETAIL_WEEKLY = "task/body/bonus/detail-weekly";
inline constexpr auto BONUS_COUNT_NUMBER = "task/body/bonus/count-number";
// Update and complete are toast texts for objectives. The text for a completed task in the main
// screen's task bar is another one, MainMenu::TASK_COMPLETE.
inline constexpr auto OBJECTIVE_UPDATE = "task/toast-message/objective-update";
inline constexpr auto OBJECTIVE_COMPLETE = "task/toast-message/objective-complete";
} // namespace pellinor::LocalizationKeys::MainMenu::Tasks

namespace pellinor::LocalizationKeys::MainMenu::Inventory {
inline constexpr auto TITLE = "inventory/title";
// Two item counts exist in the inventory: this one for a node in the list and ITEM_COUNT_TEXT for
// the information panel. They can differ in form, so do not swap one for the other.
inline constexpr auto NODE_ITEM_COUNT = "inventory/node/item-count";
inline constexpr auto NODE_ITEM_EXPIRE_TIMER = "inventory/node/item-expire-timer";
inline constexpr auto ITEM_COUNT_TEXT = "inventory/information/item-count-text";
// The shard bar has a separate text for its maximum. Here "max" leads the last path segment,
// max-shards-bar-text, so the pair does not sort together in the data.
inline constexpr auto SHARDS_BAR_TEXT = "inventory/information/shards-bar-text";
inline constexpr auto MAX_SHARDS_BAR_TEXT = "inventory/information/max-shards-bar-text";
inline constexpr auto BUTTON_USE = "inventory/information/footer/button/use";
inline constexpr auto BUTTON_TO_CHARACTER = "inventory/information/footer/button/to-character";
inline constexpr auto BUTTON_UNLOCK_CHARACTER = "inventory/information/footer/button/unlock-character";
// Part of the toast-message group, unlike its neighbours. Shop::SpecialOffer::PACK_ALREADY_EXPIRED
// is the matching text for packs and has to be edited separately.
inline constexpr auto ITEM_ALREADY_EXPIRED = "inventory/toast-message/item-already-expired";
inline constexpr auto ITEM_SELECTION_CONSUME_BUTTON = "inventory/item-selection/consume-button";
// Goes with the item selection only; the character selection below has a title and a confirm text
// instead. The two selections share no path.
inline constexpr auto ITEM_SELECTION_DEFAULT_SELECT_ITEM_TEXT = "inventory/item-selection/default-select-item-text";
inline constexpr auto CHARACTER_SELECTION_TITLE = "inventory/character-selection/title";
inline constexpr auto CHARACTER_SELECTION_CONFIRM_POPUP_TEXT = "inventory/character-selection/confirm-popup/text";
} // namespace pellinor::LocalizationKeys::MainMenu::Inventory

namespace pellinor::LocalizationKeys::MainMenu::MaterialFinder {
// The paths lie under the alchemy calculator, although this namespace stands beside Alchemy and
// not inside it. Moving the calculator's entries in the data therefore affects these constants as
// well as CONVERT_WITH_PARAM and CONVERT_NO_PARAM.
inline constexpr auto SHORTCUT = "alchemy/result/mat-calculator/finder/shortcut";
inline constexpr auto LOCKED = "alchemy/result/mat-calculator/finder/locked";
} // namespace pellinor::LocalizationKeys::MainMenu::MaterialFinder

namespace pellinor::LocalizationKeys::MainMenu::PlayerProfile {
inline constexpr auto UID = "player-profile/player-data-panel/uid";
inline constexpr auto ADJUST_IMAGE_HEADER = "player-profile/popup/adjust-image/header";
inline constexpr auto ADJUST_IMAGE_CONFIRM_BUTTON = "player-profile/popup/adjust-image/confirm-button";
// A name has three validation messages: empty, restricted word and restricted character. The
// signature below has only the first two, so code that handles both fields alike has to allow for
// the difference.
inline constexpr auto NAME_EMPTY = "player-profile/popup/adjust-name/validate-desc/empty-name";
inline constexpr auto NAME_RESTRICTED_WORD = "player-profile/popup/adjust-name/validate-desc/restricted-word";
inline constexpr auto NAME_RESTRICTED_CHARACTER = "player-profile/popup/adjust-name/validate-desc/restricted-character";
inline constexpr auto NAME_CHARACTER_COUNT = "player-profile/popup/adjust-name/character-count";
// Stands under adjust-title, beside the name and signature groups. Here "title" means the player's
// title, not the heading of a popup as in most TITLE constants of this file.
inline constexpr auto NO_TITLE = "player-profile/popup/adjust-title/no-title";
inline constexpr auto SIGNATURE_CHARACTER_COUNT = "player-profile/popup/adjust-signature/character-count";
inline constexpr auto SIGNATURE_EMPTY = "player-profile/popup/adjust-signature/validate-desc/empty-signature";
inline constexpr auto SIGNATURE_RESTRICTED_WORD = "player-profile/popup/adjust-signature/validate-desc/restricted-word";
// Solo, duo and memory are the three profile types, each with its own key. PROFILE_TYPE below
// names the setting itself and is not a fourth type.
inline constexpr auto PROFILE_TYPE_SOLO = "player-profile/popup/layout-selection/profile-type-solo";
inline constexpr auto PROFILE_TYPE_DUO = "player-profile/popup/layout-selection/profile-type-duo";
inline constexpr auto PROFILE_TYPE_MEMORY = "player-profile/popup/layout-selection/profile-type-memory";
inline constexpr auto LAYOUT_HEADER = "player-profile/popup/layout-selection/header";
inline constexpr auto REPRESENTATIVE = "player-profile/popup/layout-selection/representative";
inline constexpr auto PROFILE_TYPE = "player-profile/popup/layout-selection/profile-type";
inline constexpr auto BACKGROUND = "player-profile/popup/layout-selection/background";
inline constexpr auto LAYOUT_CONFIRM_BUTTON = "player-profile/popup/layout-selection/confirm-button";
// Each picker in the layout popup has a header and a change button of its own. All of them extend
// the prefix layout-selection/, which the names leave out.
inline constexpr auto SELECT_BACKGROUND_HEADER = "player-profile/popup/layout-selection/select-background/header";
inline constexpr auto SELECT_BACKGROUND_CHANGE_BUTTON =
    "player-profile/popup/layout-selection/select-background/change-button";
inline constexpr auto SELECT_MEMORY_HEADER = "player-profile/popup/layout-selection/select-memory/header";
inline constexpr auto SELECT_MEMORY_CHANGE_BUTTON = "player-profile/popup/layout-selection/select-memory/change-button";
inline constexpr auto SELECT_REPRESENTATIVE_HEADER =
    "player-profile/popup/layout-selection/select-representative/header";
// The duo layout has its own header but no change button of its own. The constant below carries
// the path of the single representative's picker.
inline constexpr auto SELECT_REPRESENTATIVE_DUO_HEADER =
    "player-profile/popup/layout-selection/select-representative-duo/header";
inline constexpr auto SELECT_REPRESENTATIVE_CHANGE_BUTTON =
    "player-profile/popup/layout-selection/select-representative/change-button";
inline constexpr auto COPIED = "player-profile/toast-message/copied";
// Each field has its own message for a successful update, and PROFILE_UPDATED is the general one.
// All are toast texts, so they are not meant for labels that stay on screen.
inline constexpr auto PROFILE_IMAGE_UPDATED = "player-profile/toast-message/profile-image-updated";
inline constexpr auto NAME_UPDATED = "player-profile/toast-message/name-updated";
inline constexpr auto SIGNATURE_UPDATED = "player-profile/toast-message/signature-updated";
inline constexpr auto TITLE_UPDATED = "player-profile/toast-message/title-updated";
inline constexpr auto PROFILE_UPDATED = "player-profile/toast-message/profile-updated";
} // namespace pellinor::LocalizationKeys::MainMenu::PlayerProfile

namespace pellinor::LocalizationKeys::MainMenu::Hangout {
// Both texts belong to the hangout's confirmation, but only the second has confirm-popup in its
// path. The button's key sits one level higher.
inline constexpr auto CONFIRM_BUTTON = "main-screen/hangout/confirm-button";
inline constexpr auto CONFIRM_POPUP_DESCRIPTION = "main-screen/hangout/confirm-popup/description";
} // namespace pellinor::LocalizationKeys::MainMenu::Hangout

namespace pellinor::LocalizationKeys::MainMenu::CharacterSelect {
// The path speaks of exploration-character-popup, which the namespace does not show.
// Recruitment::CharacterSelect is another group with unrelated paths, so qualify the name fully
// where both are in reach.
inline constexpr auto HEADER = "main-screen/exploration-character-popup/header";
inline constexpr auto CONFIRM_BUTTON = "main-screen/exploration-character-popup/confirm-button";
} // namespace pellinor::LocalizationKeys::MainMenu::CharacterSelect

namespace pellinor::LocalizationKeys::MainMenu::Inbox {
inline constexpr auto MAIL_QUANTITY = "inbox/menu/mail-quantity";
inline constexpr auto UNREAD_MAIL = "inbox/menu/unread-mail";
// An empty mail list and a missing reward have separate texts. Both begin with no-mail-, and only
// the last word tells them apart.
inline constexpr auto NO_MAIL_STATE = "inbox/menu/no-mail-state";
inline constexpr auto NO_MAIL_REWARD = "inbox/menu/no-mail-reward";
inline constexpr auto READ_MAIL_DELETED = "inbox/menu/read-mail-deleted";
// An expired mail gives one message when it is selected and another when it is claimed. The
// action, not the state of the mail, decides which constant applies.
inline constexpr auto SELECT_EXPIRED_MAIL = "inbox/menu/select-expired-mail";
inline constexpr auto CLAIM_EXPIRED_MAIL = "inbox/menu/claim-expired-mail";
} // namespace pellinor::LocalizationKeys::MainMenu::Inbox

namespace pellinor::LocalizationKeys::MainMenu::Settings::Gameplay::CutsceneOption {
inline constexpr auto FULL_CUTSCENE = "settings/tab-games/cutscene-option/full-cutscene";
// The option has three values, of which this is the middle one. Its key spells out the whole
// choice, so showing cutscenes at another interval would need a new entry, not a parameter.
inline constexpr auto ONCE_A_DAY_CUTSCENE = "settings/tab-games/cutscene-option/once-a-day-cutscene";
inline constexpr auto SKIP_CUTSCENE = "settings/tab-games/cutscene-option/skip-cutscene";
} // namespace pellinor::LocalizationKeys::MainMenu::Settings::Gameplay::CutsceneOption

namespace pellinor::LocalizationKeys::MainMenu::Settings::Gameplay::CameraShakingOption {
// ON and OFF are specific to camera shaking, as the path shows. Another switch should get its own
// pair, because some languages word on and off differently for different things.
inline constexpr auto ON = "settings/tab-games/camera-shaking-option/on";
inline constexpr auto OFF = "settings/tab-games/camera-shaking-option/off";
} // namespace pellinor::LocalizationKeys::MainMenu::Settings::Gameplay::CameraShakingOption

namespace pellinor::LocalizationKeys::MainMenu::Settings::Gameplay::ExplorationControl {
inline constexpr auto ANALOG = "settings/tab-games/exploration-control/analog";
inline constexpr auto SCREEN_TAP = "settings/tab-games/exploration-control/screen-tap";
} // namespace pellinor::LocalizationKeys::MainMenu::Settings::Gameplay::ExplorationControl

namespace pellinor::LocalizationKeys::MainMenu::Settings::Graphics::GraphicsOption {
// The quality levels run from very high to very low, with CUSTOM outside that scale. No constant
// carries a number, so the order exists only in the way they are listed.
inline constexpr auto VERY_HIGH = "settings/tab-graphics/graphics-option/very-high";
inline constexpr auto HIGH = "settings/tab-graphics/graphics-option/high";
inline constexpr auto MEDIUM = "settings/tab-graphics/graphics-option/medium";
inline constexpr auto LOW = "settings/tab-graphics/graphics-option/low";
inline constexpr auto VERY_LOW = "settings/tab-graphics/graphics-option/very-low";
inline constexpr auto CUSTOM = "settings/tab-graphics/graphics-option/custom";
// The anti-aliasing texts are declared in GraphicsOption but have a path group of their own,
// anti-aliasing/. They are values of a separate setting and not further quality levels.
inline constexpr auto ANTI_ALIASING_NONE = "settings/tab-graphics/anti-aliasing/none";
inline constexpr auto ANTI_ALIASING_TAA = "settings/tab-graphics/anti-aliasing/taa";
} // namespace pellinor::LocalizationKeys::MainMenu::Settings::Graphics::GraphicsOption

namespace pellinor::LocalizationKeys::MainMenu::Settings::Graphics::FrameRate {
// A C++ name cannot begin with a digit, so the name turns the path's last segment, 30-fps, around.
// Follow the same pattern for another rate.
inline constexpr auto FPS_30 = "settings/tab-graphics/frame-rate/30-fps";
inline constexpr auto FPS_60 = "settings/tab-graphics/frame-rate/60-fps";
} // namespace pellinor::LocalizationKeys::MainMenu::Settings::Graphics::FrameRate

namespace pellinor::LocalizationKeys::MainMenu::Settings::Account {
// Each provider has one text for the offer to sign in and one for the signed-in state. The paths
// differ only in "sign-in" and "signed-in", so compare them letter by letter when adding a
// provider.
inline constexpr auto SIGN_IN_WITH_GOOGLE_BUTTON = "settings/tab-account/linked-accounts/sign-in-with-google-button";
inline constexpr auto SIGNED_IN_WITH_GOOGLE_BUTTON =
    "settings/tab-account/linked-accounts/signed-in-with-google-button";
inline constexpr auto SIGN_IN_WITH_FACEBOOK_BUTTON =
    "settings/tab-account/linked-accounts/sign-in-with-facebook-button";
inline constexpr auto SIGNED_IN_WITH_FACEBOOK_BUTTON =
    "settings/tab-account/linked-accounts/signed-in-with-facebook-button";
inline constexpr auto SIGN_IN_WITH_APPLE_BUTTON = "settings/tab-account/linked-accounts/sign-in-with-apple-button";
inline constexpr auto SIGNED_IN_WITH_APPLE_BUTTON = "settings/tab-account/linked-accounts/signed-in-with-apple-button";
// Account deletion has its own popup texts, down to the button, and does not use the generic
// confirm texts. A change to the shared popup therefore leaves this wording alone.
inline constexpr auto DELETE_ACCOUNT_POPUP_HEADER = "settings/tab-account/delete-account-popup/header";
inline constexpr auto DELETE_ACCOUNT_POPUP_DESCRIPTION = "settings/tab-account/delete-account-popup/description";
inline constexpr auto DELETE_ACCOUNT_POPUP_DELETE_BUTTON = "settings/tab-account/delete-account-popup/delete-button";
} // namespace pellinor::LocalizationKeys::MainMenu::Settings::Account

namespace pellinor::LocalizationKeys::MainMenu::Settings::Others {
// The path really contains tab-others/others/: the first part is the tab and the second a group
// within it. Shortening the repetition would break the lookup.
inline constexpr auto TERMS_OF_SERVICE_BUTTON = "settings/tab-others/others/terms-of-service-button";
inline constexpr auto PRIVACY_POLICY_BUTTON = "settings/tab-others/others/privacy-policy-button";
inline constexpr auto REDEEM_CODE_BUTTON = "settings/tab-others/others/redeem-code-button";
} // namespace pellinor::LocalizationKeys::MainMenu::Settings::Others

namespace pellinor::LocalizationKeys::MainMenu::SpecialEvent {
// LocalizationKeys::SpecialEvent is a second namespace of this name. Inside MainMenu the short
// name SpecialEvent means this one, so the membership texts have to be reached through the outer
// namespace.
inline constexpr auto TIME_REMAIN = "special-event/side-menu/banner-button/time-remain";
// Mirrors the claim texts of MainMenu::Tasks with event paths. The constants have the same names
// there, so an event's task list needs the right namespace to show its own wording.
inline constexpr auto NODE_CLAIM = "special-event/task/content/node/claim";
inline constexpr auto NODE_CLAIMED = "special-event/task/content/node/claimed";
inline constexpr auto COUNT = "special-event/task/content/count";
} // namespace pellinor::LocalizationKeys::MainMenu::SpecialEvent

namespace pellinor::LocalizationKeys::MainMenu {
inline constexpr auto TASK_COMPLETE = "main-screen/task-bar/task-complete";
}

namespace pellinor::LocalizationKeys::Cadet::Generic {
// Code inside Cadet that writes Generic gets this namespace and not LocalizationKeys::Generic. To
// reach a shared text such as ITEM_AMOUNT from there, write LocalizationKeys::Generic.
inline constexpr auto TITLE = "cadet/title";
inline constexpr auto CANCEL_BUTTON = "cadet/cancel-button";
inline constexpr auto BACK_BUTTON = "cadet/back-button";
inline constexpr auto LEVEL_PREFIX = "cadet/level-prefix";
inline constexpr auto LEVEL_UP_BUTTON = "cadet/level-up-button";
} // namespace pellinor::LocalizationKeys::Cadet::Generic

namespace pellinor::LocalizationKeys::Cadet::Skill {
inline constexpr auto SKILL_TYPE_FULL_TEXT = "cadet/skill-type-full-text";
inline constexpr auto SKILL_MAX_LEVEL_TEXT = "cadet/skill-max-level-text";
inline constexpr auto SKILL_LOCKED_TEXT = "cadet/skill-locked-text";
// Levels two and three of a passive skill have a format each. The level is spelled out in the key
// and chosen by the constant, and no format is declared here for another level.
inline constexpr auto PASSIVE_LEVEL_TWO_FORMAT = "cadet/skill/passive-level-two-format";
inline constexpr auto PASSIVE_LEVEL_THREE_FORMAT = "cadet/skill/passive-level-three-format";
inline constexpr auto NEXT_LEVEL_TITLE = "cadet/skill/next-level-title";
inline constexpr auto MAX_LEVEL_TITLE = "cadet/skill/max-level-title";
inline constexpr auto UNLOCK_PASSIVE_EX_TITLE = "cadet/skill/unlock-passive-ex-title";
inline constexpr auto STATUS_DOT = "cadet/status/dot";
inline constexpr auto STATUS_HOT = "cadet/status/hot";
inline constexpr auto STATUS_TIME = "cadet/status/time";
// These four are the names of the single skill types, whereas SKILL_TYPE_FULL_TEXT above is one
// text for a type in full. A new type needs a new constant here.
inline constexpr auto SKILL_TYPE_COMBAT = "cadet/skill-type-combat";
inline constexpr auto SKILL_TYPE_MACHINA = "cadet/skill-type-machina";
inline constexpr auto SKILL_TYPE_FLASH = "cadet/skill-type-flash";
inline constexpr auto SKILL_TYPE_PASSIVE = "cadet/skill-type-passive";
} // namespace pellinor::LocalizationKeys::Cadet::Skill

namespace pellinor::LocalizationKeys::Cadet::AnimaGear {
// Offensive, defensive and utility each have a plain text and a module text, whose path adds
// "-module". A search for the plain path finds both.
inline constexpr auto OFFENSIVE = "cadet/anima-gear/offensive";
inline constexpr auto OFFENSIVE_MODULE = "cadet/anima-gear/offensive-module";
inline constexpr auto DEFENSIVE = "cadet/anima-gear/defensive";
inline constexpr auto DEFENSIVE_MODULE = "cadet/anima-gear/defensive-module";
inline constexpr auto UTILITY = "cadet/anima-gear/utility";
inline constexpr auto UTILITY_MODULE = "cadet/anima-gear/utility-module";
} // namespace pellinor::LocalizationKeys::Cadet::AnimaGear

namespace pellinor::LocalizationKeys::Cadet::Enhancement {
// The paths fall into three groups under cadet/enhance/: info, enhance-panel and selection. The
// names keep only a part of that, so WARNING_POPUP_TITLE belongs to the panel although its name
// does not say so.
inline constexpr auto INFO_EMPTY = "cadet/enhance/info/empty";
inline constexpr auto INFO_EMPTY_PREVIEW = "cadet/enhance/info/empty-preview";
// The footer has three cases: locked, unlocked but empty, and unlocked with an enhancement. They
// exclude each other, so check the lock before asking whether the slot is filled.
inline constexpr auto FOOTER_LOCK_DESC = "cadet/enhance/enhance-panel/footer/lock-desc";
inline constexpr auto FOOTER_UNLOCK_EMPTY_DESC = "cadet/enhance/enhance-panel/footer/unlock-empty-desc";
inline constexpr auto FOOTER_UNLOCK_ENHANCED_DESC = "cadet/enhance/enhance-panel/footer/unlock-enhanced-desc";
inline constexpr auto ENHANCE_SLOT_LOCKED = "cadet/enhance/enhance-panel/enhance-slot/locked";
inline constexpr auto SELECT_BUTTON = "cadet/enhance/enhance-panel/select-button";
inline constexpr auto ENHANCE_BUTTON_EMPTY = "cadet/enhance/enhance-panel/enhance-button/empty";
inline constexpr auto ENHANCE_BUTTON_ENHANCED = "cadet/enhance/enhance-panel/enhance-button/enhanced";
inline constexpr auto WARNING_POPUP_TITLE = "cadet/enhance/enhance-panel/warning-popup/title";
inline constexpr auto WARNING_POPUP_DESC = "cadet/enhance/enhance-panel/warning-popup/desc";
inline constexpr auto SELECTION_CONFIRM_BUTTON = "cadet/enhance/selection/confirm-button";
// The selection has its own warning popup beside the panel's. The paths differ only in the segment
// selection or enhance-panel, and each title belongs with the description from the same segment.
inline constexpr auto SELECTION_WARNING_POPUP_TITLE = "cadet/enhance/selection/warning-popup/title";
inline constexpr auto SELECTION_WARNING_POPUP_DESC = "cadet/enhance/selection/warning-popup/desc";
} // namespace pellinor::LocalizationKeys::Cadet::Enhancement

namespace pellinor::LocalizationKeys::Cadet::Profile {
inline constexpr auto BIRTHDAY_FORMAT = "cadet/profile/birthday-format";
inline constexpr auto HEIGHT_FORMAT = "cadet/profile/height-format";
} // namespace pellinor::LocalizationKeys::Cadet::Profile

namespace pellinor::LocalizationKeys::Cadet::Bond {
// The bond bonus has formats for its value and its XP, and separate texts for the next level and
// the maximum. At the maximum there is no next level, which is why one text cannot serve both.
inline constexpr auto BONUS_VALUE_FORMAT = "cadet/bond/bonus/value-format";
inline constexpr auto BONUS_LEVEL_TEXT = "cadet/bond/bonus/level-text";
inline constexpr auto BONUS_XP_FORMAT = "cadet/bond/bonus/xp-format";
inline constexpr auto BONUS_NEXT_LEVEL_TEXT = "cadet/bond/bonus/next-level-text";
inline constexpr auto BONUS_MAX_LEVEL_TEXT = "cadet/bond/bonus/max-level-text";
// These add to the sort names in Squad and do not replace them. A list that offers both kinds has
// to draw on two namespaces.
inline constexpr auto CHARACTER_SORT_XP = "cadet/bond/character-sort/xp";
inline constexpr auto CHARACTER_SORT_ALPHABET = "cadet/bond/character-sort/alphabet";
} // namespace pellinor::LocalizationKeys::Cadet::Bond

namespace pellinor::LocalizationKeys::Cadet::CompleteNotification {
// Level-up, advancement and limit break each have a full sentence. The kind of progress is not a
// parameter, so the caller selects one of the three.
inline constexpr auto LEVELUP_COMPLETE_TEXT = "cadet/levelup-complete-text";
inline constexpr auto ADVANCEMENT_COMPLETE_TEXT = "cadet/advancement-complete-text";
inline constexpr auto LIMIT_BREAK_COMPLETE_TEXT = "cadet/limit-break-complete-text";
} // namespace pellinor::LocalizationKeys::Cadet::CompleteNotification

namespace pellinor::LocalizationKeys::Cadet::Stat {
inline constexpr auto ADVANCE_LEVEL_DISPLAY = "cadet/advance-level-display";
inline constexpr auto ADVANCE_UPDATE_STATS = "cadet/advance-update-stats";
inline constexpr auto UNLOCK_ENHANCEMENT_SLOT = "cadet/advance-popup/unlock-enhancement-slot";
inline constexpr auto EX_SKILL_NAME = "cadet/advance-popup/ex-skill-name";
inline constexpr auto UNLOCK_ENHANCEMENT_TYPE = "cadet/advance-info/unlock-enhancement-type";
// The slot's position is part of the key, and only the fourth and fifth have a text here. A digit
// is allowed in these names because it does not come first.
inline constexpr auto ENHANCEMENT_4TH_SLOT = "cadet/advance-info/enhancement-4th-slot";
inline constexpr auto ENHANCEMENT_5TH_SLOT = "cadet/advance-info/enhancement-5th-slot";
} // namespace pellinor::LocalizationKeys::Cadet::Stat

namespace pellinor::LocalizationKeys::Gameplay::Objective {
// The titles come from four different path roots, mission/, story/, arena/ and blitz/, and are
// gathered here by their use as objectives. The owner of an entry in the data is thus the mode and
// not the objective panel.
inline constexpr auto MISSION_TITLE = "mission/objectives/title";
inline constexpr auto STORY_TITLE = "story/objective/title";
inline constexpr auto ARENA_CLASSIC_TITLE = "arena/objective/classic/title";
inline constexpr auto BLITZ_HEADER = "blitz/popup/objective/header";
inline constexpr auto BLITZ_INTENSITY_LEVEL = "blitz/popup/objective/intensity-level";
// Lies under story/ but in a generic group, beside the title of the story objective. It names a
// kind of objective rather than a heading.
inline constexpr auto DEFEAT_ENEMY = "story/objective/generic/defeat-enemy";
} // namespace pellinor::LocalizationKeys::Gameplay::Objective

namespace pellinor::LocalizationKeys::Gameplay::Boss {
inline constexpr auto BOSS_HP_BAR = "combat/boss-hp-bar";
}

namespace pellinor::LocalizationKeys::Gameplay::PausePopup::Squad {
// One constant is a text and the other a format. As formatting happens only when parameters are
// given, setting the format by its key alone would leave its placeholders unfilled.
inline constexpr auto UNREMOVEABLE_TEXT = "combat/pause/squad/detail/unremoveable-text";
inline constexpr auto UNREMOVEABLE_FORMAT = "combat/pause/squad/detail/unremoveable-format";
} // namespace pellinor::LocalizationKeys::Gameplay::PausePopup::Squad

namespace pellinor::LocalizationKeys::Gameplay::PausePopup {
// Restart and forfeit each have a title and a description. Keep the pairs together: a wrong mix
// compiles and would ask the player to confirm the wrong action.
inline constexpr auto RESTART_CONFIRM_TITLE = "combat/pause/restart-confirm-title";
inline constexpr auto RESTART_CONFIRM_DESCRIPTION = "combat/pause/restart-confirm-description";
inline constexpr auto FORFEIT_CONFIRM_TITLE = "combat/pause/forfeit-confirm-title";
inline constexpr auto FORFEIT_CONFIRM_DESCRIPTION = "combat/pause/forfeit-confirm-description";
inline constexpr auto ARENA_VARIANT_TITLE = "arena/pause/variant/title";
// Gameplay::Objective has an ARENA_CLASSIC_TITLE too, under arena/objective/ instead of
// arena/pause/. The pause popup and the objective can thus name the same mode differently.
inline constexpr auto ARENA_CLASSIC_TITLE = "arena/pause/classic/title";
inline constexpr auto TOWER_MODIFIER_HEADER = "towers/modifier/gameplay/header";
} // namespace pellinor::LocalizationKeys::Gameplay::PausePopup

namespace pellinor::LocalizationKeys::Gameplay::Skill {
inline constexpr auto CROSS_SKILL_CHANCE = "combat/skill/cross-skill-chance";
}

namespace pellinor::LocalizationKeys::Gameplay::Result::Defeat {
// Only the refund text lies under combat/battle-report/defeat/. The ways back to a mode take their
// paths from blitz/, arena/ and towers/.
inline constexpr auto ANIMA_POWER_REFUNDED = "combat/battle-report/defeat/anima-power-refunded";
inline constexpr auto BACK_TO_BLITZ_BUTTON = "blitz/battle-report/back-to-blitz-button";
inline constexpr auto BACK_TO_ARENA_BUTTON = "arena/battle-report/back-to-arena-button";
inline constexpr auto RETURN_TO_TOWER = "towers/game-stage/return-to-tower";
} // namespace pellinor::LocalizationKeys::Gameplay::Result::Defeat

namespace pellinor::LocalizationKeys::Gameplay::Result::BattleReport {
// The path of HEADER is a text and also the prefix of the three column texts below it. Renaming
// that segment in the data means changing all four literals.
inline constexpr auto HEADER = "combat/battle-report/header";
inline constexpr auto TOTAL_DAMAGE = "combat/battle-report/header/total-damage";
inline constexpr auto DAMAGE_TAKEN = "combat/battle-report/header/damage-taken";
inline constexpr auto TOTAL_HEALING = "combat/battle-report/header/total-healing";
} // namespace pellinor::LocalizationKeys::Gameplay::Result::BattleReport

namespace pellinor::LocalizationKeys::Gameplay::Result {
inline constexpr auto REACHED_MAXIMUM = "combat/battle-report/reached-maximum";
inline constexpr auto FRIENDSHIP_LEVEL_INFO = "combat/battle-report/friendship-level-info";
inline constexpr auto RIVALRY_LEVEL_INFO = "combat/battle-report/rivalry-level-info";
inline constexpr auto CONTINUE_BUTTON = "combat/battle-report/continue-button";
} // namespace pellinor::LocalizationKeys::Gameplay::Result

namespace pellinor::LocalizationKeys::Gameplay::Setting {
// The lock messages depend on both the mode and the button. The tutorial has one for pause, speed
// and auto, the story only for speed and auto, so a lookup by mode and button has to allow for the
// gap.
inline constexpr auto TUTORIAL_PAUSE_BUTTON_LOCK = "combat/button-lock/toast-message/tutorial-pause-button-lock";
inline constexpr auto TUTORIAL_SPEED_BUTTON_LOCK = "combat/button-lock/toast-message/tutorial-speed-button-lock";
inline constexpr auto TUTORIAL_AUTO_BUTTON_LOCK = "combat/button-lock/toast-message/tutorial-auto-button-lock";
inline constexpr auto STORY_SPEED_BUTTON_LOCK = "combat/button-lock/toast-message/story-speed-button-lock";
inline constexpr auto STORY_AUTO_BUTTON_LOCK = "combat/button-lock/toast-message/story-auto-button-lock";
inline constexpr auto FLASH_SKILL_BUTTON_LOCK = "combat/button-lock/toast-message/flash-skill-button-lock";
// Not a button lock, as the path shows: it lies directly under combat/toast-message/. The flash
// skill thus has two messages, one for the locked button and one for the reach.
inline constexpr auto FLASH_SKILL_OUT_OF_REACH = "combat/toast-message/flash-skill-out-of-reach";
inline constexpr auto ENABLE_SKILL_CUTSCENE = "combat/skip-cutscene-button/toast-message/enable-skill-cutscene";
inline constexpr auto DISABLE_SKILL_CUTSCENE = "combat/skip-cutscene-button/toast-message/disable-skill-cutscene";
} // namespace pellinor::LocalizationKeys::Gameplay::Setting

namespace pellinor::LocalizationKeys::Gameplay::Modifier {
// The amounts 30 and 20 are part of the keys and not parameters. If a modifier's strength changes,
// the text does not follow; it needs a new entry and a new constant.
inline constexpr auto TOWER_MODIFIER_MAIN_DAMAGE_UP_30 = "towers/modifier/gameplay/main-character-damage-up-30";
inline constexpr auto TOWER_MODIFIER_SUB_DAMAGE_UP_20 = "towers/modifier/gameplay/sub-character-damage-up-20";
} // namespace pellinor::LocalizationKeys::Gameplay::Modifier

namespace pellinor::LocalizationKeys::Recruitment::Main {
// A banner has a normal and a long form of the remaining time. Which one applies is decided by the
// caller, since the key says nothing about the limit between them.
inline constexpr auto REMAINING_TIME = "recruitment/banner/remaining-time";
inline constexpr auto LONG_REMAINING_TIME = "recruitment/banner/long-remaining-time";
} // namespace pellinor::LocalizationKeys::Recruitment::Main

namespace pellinor::LocalizationKeys::Recruitment::Result {
inline constexpr auto FORSAKEN_SHARD_CONVERTED = "recruitment/result/forsaken-shard-converted";
inline constexpr auto X_AMOUNT = "recruitment/result/x-amount";
} // namespace pellinor::LocalizationKeys::Recruitment::Result

namespace pellinor::LocalizationKeys::Recruitment::Popup::Confirm {
// Some paths in this file write pop-up and others popup. Copy the path from the data, because
// neither spelling can be assumed from the constant's name.
inline constexpr auto TITLE = "recruitment/confirm/pop-up/title";
inline constexpr auto DESCRIPTION = "recruitment/confirm/pop-up/description";
inline constexpr auto CONFIRM_BUTTON = "recruitment/confirm/pop-up/confirm-button";
inline constexpr auto CANCEL_BUTTON = "recruitment/confirm/pop-up/cancel-button";
} // namespace pellinor::LocalizationKeys::Recruitment::Popup::Confirm

namespace pellinor::LocalizationKeys::Recruitment::Popup::Chance {
inline constexpr auto PERCENT = "recruitment/chance/percent";
// The last segment is written as one word, percentguarantee, although the name has an underscore.
// The literal has to stay as the data spells it.
inline constexpr auto PERCENT_GUARANTEE = "recruitment/chance/percentguarantee";
} // namespace pellinor::LocalizationKeys::Recruitment::Popup::Chance

namespace pellinor::LocalizationKeys::Recruitment::Popup::History {
inline constexpr auto PAGE_NUMBER = "recruitment/history/page-number";
inline constexpr auto TIME = "recruitment/history/time";
} // namespace pellinor::LocalizationKeys::Recruitment::Popup::History

namespace pellinor::LocalizationKeys::Recruitment::Popup::Reroll {
// The reroll has one pair of texts for the question and one for the result, marked by "-result".
// All four share the prefix recruitment/confirm/reroll/, so the result is also found under
// confirm/.
inline constexpr auto TITLE = "recruitment/confirm/reroll/title";
inline constexpr auto DESCRIPTION = "recruitment/confirm/reroll/description";
inline constexpr auto TITLE_RESULT = "recruitment/confirm/reroll/title-result";
inline constexpr auto DESCRIPTION_RESULT = "recruitment/confirm/reroll/description-result";
} // namespace pellinor::LocalizationKeys::Recruitment::Popup::Reroll

namespace pellinor::LocalizationKeys::Recruitment::Button {
inline constexpr auto OK_BUTTON = "recruitment/result/ok-button";
inline constexpr auto RECRUIT_BUTTON = "recruitment/result/recruit-button";
inline constexpr auto REROLL_BUTTON = "recruitment/result/reroll-button";
inline constexpr auto DETAIL_TITLE = "recruitment/detail/title";
inline constexpr auto CONTINUE_BUTTON = "recruitment/result/continue-button";
// A separate text for the recruit button when no currency is shown with it. Its path extends that
// of RECRUIT_BUTTON, so replacing the shorter path by search would damage this one.
inline constexpr auto RECRUIT_BUTTON_NO_CURRENCY = "recruitment/result/recruit-button-no-currency";
} // namespace pellinor::LocalizationKeys::Recruitment::Button

namespace pellinor::LocalizationKeys::Recruitment::Banner {
// The sentence is split into a part before and a part after. Word order differs between languages,
// so read both halves together when changing either.
inline constexpr auto GUARANTEE_IN_PREFIX = "recruitment/banner/guarantee-in-prefix";
inline constexpr auto GUARANTEE_IN_SUFFIX = "recruitment/banner/guarantee-in-suffix";
inline constexpr auto CHANGE_CADET_BUTTON = "recruitment/banner/change-cadet-button";
} // namespace pellinor::LocalizationKeys::Recruitment::Banner

namespace pellinor::LocalizationKeys::Recruitment::CharacterSelect {
// The choosing of a character in recruitment, separate from MainMenu::CharacterSelect. Inside
// Recruitment the short name CharacterSelect means this namespace.
inline constexpr auto TITLE = "recruitment/character-select/title";
inline constexpr auto CHOOSE_BUTTON = "recruitment/character-select/choose-button";
inline constexpr auto CHARACTER_DETAIL_BUTTON = "recruitment/character-select/character-detail-button";
} // namespace pellinor::LocalizationKeys::Recruitment::CharacterSelect

namespace pellinor::LocalizationKeys::Recruitment {
inline constexpr auto HEADER = "recruitment/header";
}

namespace pellinor::LocalizationKeys::Shop::Main {
inline constexpr auto REFRESH_IN = "shop/generic/refresh-in";
// The next season has a text and a format as two keys, and both paths extend next-season-in/. Only
// the format is meant to take parameters.
inline constexpr auto NEXT_SEASON_IN_TEXT = "shop/generic/next-season-in/text";
inline constexpr auto NEXT_SEASON_IN_FORMAT = "shop/generic/next-season-in/format";
} // namespace pellinor::LocalizationKeys::Shop::Main

namespace pellinor::LocalizationKeys::Shop::Button {
inline constexpr auto REFRESH_BUTTON = "shop/generic/refresh-button";
inline constexpr auto PURCHASE_BUTTON = "shop/generic/purchase-button";
// This path belongs to the growth pass, while its neighbours are generic shop buttons.
// Generic::CLAIM_ALL_BUTTON is another text, so the shop's button does not follow a change made
// there.
inline constexpr auto CLAIM_ALL_BUTTON = "shop/growth-pass/claim-all-button";
inline constexpr auto PURCHASED_BUTTON = "shop/generic/purchased-button";
} // namespace pellinor::LocalizationKeys::Shop::Button

namespace pellinor::LocalizationKeys::Shop::Popup::Refresh {
// Inside Shop::Popup the name Refresh means this popup; Shop::Refresh holds the names of the
// refresh periods. The two share no path.
inline constexpr auto TITLE = "shop/refresh-confirm/popup/title";
inline constexpr auto TEXT = "shop/refresh-confirm/popup/text";
} // namespace pellinor::LocalizationKeys::Shop::Popup::Refresh

namespace pellinor::LocalizationKeys::Shop::Popup::Confirm {
// The title comes from generic/purchase-confirm/, the group that also holds
// Generic::PURCHASE_CONFIRM_BUTTON. A new wording therefore reaches purchases outside the shop if
// they use the same path.
inline constexpr auto TITLE = "generic/purchase-confirm/popup/title";
}

namespace pellinor::LocalizationKeys::Shop::Popup::Notice {
inline constexpr auto TITLE = "shop/closed-notice/popup/title";
inline constexpr auto TEXT = "shop/closed-notice/popup/text";
} // namespace pellinor::LocalizationKeys::Shop::Popup::Notice

namespace pellinor::LocalizationKeys::Shop::Refresh {
// One text for each refresh period, with no parameter for its length. A new period needs a
// constant and an entry before a shop can show it.
inline constexpr auto DAILY = "shop/refresh/daily";
inline constexpr auto WEEKLY = "shop/refresh/weekly";
inline constexpr auto MONTHLY = "shop/refresh/monthly";
inline constexpr auto SEASONAL = "shop/refresh/seasonal";
} // namespace pellinor::LocalizationKeys::Shop::Refresh

namespace pellinor::LocalizationKeys::Shop::Limit {
inline constexpr auto FIRST_PURCHASE = "shop/limit/first-purchase";
}

namespace pellinor::LocalizationKeys::Shop::GrowthPass {
inline constexpr auto PURCHASE_LIMIT = "shop/growth-pass/purchase-limit";
inline constexpr auto PURCHASED = "shop/growth-pass/purchased";
} // namespace pellinor::LocalizationKeys::Shop::GrowthPass

namespace pellinor::LocalizationKeys::Shop::SpecialOffer {
// The names and the paths describe the same split differently: "in days" is more-than-1-day and
// "today" is less-than-1-day. Neither path covers exactly one day, so the comparison in the caller
// decides that case.
inline constexpr auto EXPIRES_IN_DAYS = "shop/special-offer/pack-button-expiration/more-than-1-day";
inline constexpr auto EXPIRES_TODAY = "shop/special-offer/pack-button-expiration/less-than-1-day";
inline constexpr auto PACK_BANNER_EXPIRATION = "shop/special-offer/pack-banner-expiration";
inline constexpr auto PACK_BANNER_LIMIT = "shop/special-offer/pack-banner-limit";
// The tooltip and the "and more" text are parts of one pack description and share the prefix
// pack-description/. They are shown beside the contents and do not name them.
inline constexpr auto PACK_DESCRIPTION_TOOLTIP_INFO = "shop/special-offer/pack-description/tooltip-info";
inline constexpr auto PACK_DESCRIPTION_AND_MORE = "shop/special-offer/pack-description/and-more";
inline constexpr auto PACK_ALREADY_EXPIRED = "shop/special-offer/toast-message/pack-already-expired";
} // namespace pellinor::LocalizationKeys::Shop::SpecialOffer

namespace pellinor::LocalizationKeys::Shop::Membership {
inline constexpr auto MEMBERSHIP_LIMIT = "shop/membership/toast-message/membership-limit";
}

namespace pellinor::LocalizationKeys::Shop {
inline constexpr auto HEADER = "shop/header";
inline constexpr auto PRICE_FREE = "shop/price/free";
} // namespace pellinor::LocalizationKeys::Shop

namespace pellinor::LocalizationKeys::Generic {
inline constexpr auto LOADING_PREPARING = "generic/loading/preparing";
// The timer texts differ in the units named at the end of the path. Choose the constant first and
// then pass the values that its units call for, in the same order.
inline constexpr auto TIMER_D_H = "generic/timer/d-h";
inline constexpr auto TIMER_H_M = "generic/timer/h-m";
inline constexpr auto TIMER_M = "generic/timer/m";
inline constexpr auto TIMER_LOWER_M = "generic/timer/lower-m";
inline constexpr auto TIME_TODAY = "generic/time/today";
inline constexpr auto TIME_NEXT = "generic/time/next";
inline constexpr auto RECHARGE_TITLE = "generic/anima-power-recharge/popup/title";
inline constexpr auto RECHARGE_AMOUNT = "generic/anima-power-recharge/popup/recharge-amount";
inline constexpr auto DAILY_RECHARGE_LIMIT = "generic/anima-power-recharge/popup/daily-recharge-limit";
inline constexpr auto RECHARGE_CONFIRM_BUTTON = "generic/anima-power-recharge/popup/confirm-button";
// The same path as System::ConfirmPopup::TITLE. Keep the two literals equal, or popups that should
// look alike will take their title from different entries.
inline constexpr auto POPUP_CONFIRM = "generic/pop-up/confirm";
inline constexpr auto PURCHASE_CONFIRM_DESCRIPTION = "generic/purchase-confirm/pop-up/description";
inline constexpr auto PURCHASE_CONFIRM_BUTTON = "generic/purchase-confirm/popup/confirm-button";
// Takes the amount as its parameter: SetLocalizedText(label, ITEM_AMOUNT, {3}) writes 3 as "3" and
// fills the text with it. Without the parameter the text is looked up unformatted.
inline constexpr auto ITEM_AMOUNT = "generic/item/amount";
inline constexpr auto SHOP_ITEM_AMOUNT = "generic/shop/item-amount";
inline constexpr auto TOOLTIP_MILESTONE_ITEM = "generic/tooltip/milestone/item";
inline constexpr auto TOOLTIP_OWNED = "generic/tooltip/owned";
inline constexpr auto TOOLTIP_CHANCE = "generic/tooltip/chance";
// This text's path is also the prefix of the usage texts below. TOOLTIP_USAGE_DEFAULT is a
// separate entry, so the bare prefix and the default must not be taken for one another.
inline constexpr auto TOOLTIP_USAGE = "generic/tooltip/usage";
inline constexpr auto TOOLTIP_USAGE_CHARACTER_LEVEL = "generic/tooltip/usage/character-level";
inline constexpr auto TOOLTIP_USAGE_GEAR_LEVEL = "generic/tooltip/usage/gear-level";
// SKILL_LEVEL and SKILL_GEAR, like GEAR_LEVEL and GEAR_TIER, name different uses in almost the
// same words. Check the last path segment when mapping a material to its text.
inline constexpr auto TOOLTIP_USAGE_SKILL_LEVEL = "generic/tooltip/usage/skill-level";
inline constexpr auto TOOLTIP_USAGE_GEAR_TIER = "generic/tooltip/usage/gear-tier";
inline constexpr auto TOOLTIP_USAGE_SKILL_GEAR = "generic/tooltip/usage/skill-gear";
inline constexpr auto TOOLTIP_USAGE_CHARACTER_QUALITY = "generic/tooltip/usage/character-quality";
inline constexpr auto TOOLTIP_USAGE_CONSUMABLE = "generic/tooltip/usage/consumable";
inline constexpr auto TOOLTIP_USAGE_ENHANCEMENT_SELECTION = "generic/tooltip/usage/enhancement-selection";
inline constexpr auto TOOLTIP_USAGE_DEFAULT = "generic/tooltip/usage/default";
inline constexpr auto CLAIM_ALL_BUTTON = "generic/button/claim-all";
inline constexpr auto CLAIM_BUTTON = "generic/button/claim";
inline constexpr auto NOW_LOADING = "generic/loading/now-loading";
inline constexpr auto NOW_PREWARMING_GAME = "generic/prewarm/now-prewarming-game";
inline constexpr auto PLAYER_SIGN_IN_PROGRESS = "generic/welcome/player-sign-in-progress";
// The download and the catalog report their progress with different texts. They are separate
// steps, so a loading screen has to change the key and not only the number.
inline constexpr auto REMOTE_ASSET_DOWNLOAD_PROGRESS = "generic/remote-asset/download-progress";
inline constexpr auto REMOTE_ASSET_CATALOG_PROGRESS = "generic/remote-asset/catalog-progress";
inline constexpr auto TUTORIAL_PROGRESS = "generic/tutorial/progress";
inline constexpr auto STAGE_RESULT_WIN = "generic/stage-result/win";
inline constexpr auto STAGE_RESULT_LOSE = "generic/stage-result/lose";
// Weakness and resistance each have a title and a text. The four keys follow one pattern, which
// makes it easy to combine a title with the wrong text.
inline constexpr auto WEAKNESS_TITLE = "generic/elemental-property/tooltip/weakness-title";
inline constexpr auto WEAKNESS_TEXT = "generic/elemental-property/tooltip/weakness-text";
inline constexpr auto RESISTANCE_TITLE = "generic/elemental-property/tooltip/resistance-title";
inline constexpr auto RESISTANCE_TEXT = "generic/elemental-property/tooltip/resistance-text";
inline constexpr auto SHARD_CONVERSION_BUTTON = "generic/shard-conversion/button";
inline constexpr auto SHARD_CONVERSION_POPUP_TITLE = "generic/shard-conversion/pop-up/title";
inline constexpr auto SHARD_CONVERSION_POPUP_OWNED_TEXT = "generic/shard-conversion/pop-up/owned-text";
// The reminder is a popup of its own beside the conversion popup. Its prefix,
// shard-conversion-reminder, starts with the other's, so include the following slash when
// searching for either.
inline constexpr auto SHARD_CONVERSION_REMINDER_POPUP_TITLE = "generic/shard-conversion-reminder/pop-up/title";
inline constexpr auto SHARD_CONVERSION_REMINDER_POPUP_CONTENT = "generic/shard-conversion-reminder/pop-up/content";
inline constexpr auto SHARD_CONVERSION_REMINDER_POPUP_CURRENT_TEXT =
    "generic/shard-conversion-reminder/pop-up/current-text";
} // namespace pellinor::LocalizationKeys::Generic

namespace pellinor::LocalizationKeys::Auth::DownloadAsset {
// Lies in the same path group as the content download keys of LocalizationKeys::Welcome::Download,
// which are declared in language_keys.h. Moving that group in the data means editing both headers.
inline constexpr auto ENOUGH_DISK_SPACE = "authentication-process/content-download/download/text";
inline constexpr auto NOT_ENOUGH_DISK_SPACE =
    "authentication-process/content-download/download/insufficient-solution-info";
} // namespace pellinor::LocalizationKeys::Auth::DownloadAsset

namespace pellinor::LocalizationKeys::Auth::MinSpecWarning {
inline constexpr auto TITLE = "authentication-process/minimum-device-warning/title";
inline constexpr auto DESCRIPTION = "authentication-process/minimum-device-warning/description";
} // namespace pellinor::LocalizationKeys::Auth::MinSpecWarning

namespace pellinor::LocalizationKeys::Friend::FriendList {
inline constexpr auto NO_FRIEND_DATA = "friends/friend-list/no-friend-data";
}

namespace pellinor::LocalizationKeys::Friend::RequestTab {
inline constexpr auto NO_RESULT_FOUND = "friends/requests/no-result-found";
}

namespace pellinor::LocalizationKeys::Friend::PendingInvite {
inline constexpr auto PENDING_DISPLAY_FORMAT = "friends/pending-invites/pending-display-format";
inline constexpr auto NO_REQUEST = "friends/pending-invites/no-request";
} // namespace pellinor::LocalizationKeys::Friend::PendingInvite

namespace pellinor::LocalizationKeys::Friend::Info {
// A login today has its own text, so the day count is needed only from the first full day on. The
// caller has to test for today before it formats a count.
inline constexpr auto LAST_LOGIN_TODAY = "friends/player-info/last-login/today";
inline constexpr auto LAST_LOGIN_DAY_COUNT = "friends/player-info/last-login/day-count";
} // namespace pellinor::LocalizationKeys::Friend::Info

namespace pellinor::LocalizationKeys::Friend::ToastMessage {
inline constexpr auto MAX_FRIEND_REACHED = "friends/toast-message/max-friend-reached";
inline constexpr auto FRIEND_REQUEST_EXPIRED = "friends/toast-message/friend-request-expired";
inline constexpr auto PACT_MEMBER_UPDATED = "friend/toast-message/pact-member-updated";
} // namespace pellinor::LocalizationKeys::Friend::ToastMessage

namespace pellinor::LocalizationKeys::Friend::PactMember::RewardPopup {
inline constexpr auto TITLE = "friends/pact-member/pact-reward/popup/title";
// The reward popup has its own body and claim button, while NO_RESULT is the text for the case
// without a reward. It replaces the list and not the popup's description.
inline constexpr auto DESCRIPTION = "friends/pact-member/pact-reward/popup/description";
inline constexpr auto NO_RESULT = "friends/pact-member/pact-reward/popup/no-result";
inline constexpr auto CLAIM_BUTTON = "friends/pact-member/pact-reward/popup/claim-button";
} // namespace pellinor::LocalizationKeys::Friend::PactMember::RewardPopup

namespace pellinor::LocalizationKeys::Friend::PactMember {
inline constexpr auto PACT_MEMBER_DESCRIPTION = "friends/pact-member/pact-member-description";
}

namespace pellinor::LocalizationKeys::Friend {
inline constexpr auto TITLE = "friends/title";
inline constexpr auto FRIENDS_DISPLAY_FORMAT = "friends/current-friends/friends-display-format";
// Deleting a friend, cancelling a request and denying one each have a title and a message. Cancel
// and deny both concern requests, so take care that the title and the message name the same
// action.
inline constexpr auto DELETE_FRIEND_CONFIRMATION_TITLE = "friends/delete-friend-confirmation/title";
inline constexpr auto DELETE_FRIEND_CONFIRMATION_MESSAGE = "friends/delete-friend-confirmation/message";
inline constexpr auto CANCEL_REQUEST_CONFIRMATION_TITLE = "friends/cancel-request-confirmation/title";
inline constexpr auto CANCEL_REQUEST_CONFIRMATION_MESSAGE = "friends/cancel-request-confirmation/message";
inline constexpr auto DENY_REQUEST_CONFIRMATION_TITLE = "friends/deny-request-confirmation/title";
inline constexpr auto DENY_REQUEST_CONFIRMATION_MESSAGE = "friends/deny-request-confirmation/message";
} // namespace pellinor::LocalizationKeys::Friend

namespace pellinor::LocalizationKeys::Region {
/// A region's id completes it.
inline constexpr auto PREFIX = "region/";
// Starts with PREFIX as well. A region whose id is "list-header" would be given this heading as
// its name, so no region may use that id.
inline constexpr auto LIST_HEADER = "region/list-header";
} // namespace pellinor::LocalizationKeys::Region

namespace pellinor::LocalizationKeys::SpecialEvent::Membership {
// The membership texts of the special event, not those of the shop, which are in Shop::Membership.
// The two groups use different path roots.
inline constexpr auto DAY_REMAIN = "special-event/membership/generic/day-remain";
inline constexpr auto EXTEND_BUTTON = "special-event/membership/generic/extend-button";
} // namespace pellinor::LocalizationKeys::SpecialEvent::Membership

namespace pellinor::LocalizationKeys::LocalNotification {
// A notification has no label that could follow a change of language. A string fetched with
// GetLocalizedString() keeps the language it was fetched in, so it has to be fetched again after a
// change.
inline constexpr auto ANIMA_POWER_REFILL_TITLE = "local-notification/anima-power-refill/title";
inline constexpr auto ANIMA_POWER_REFILL_MESSAGE = "local-notification/anima-power-refill/message";
inline constexpr auto DAILY_TASKS_REMINDER_TITLE = "local-notification/daily-tasks-reminder/title";
inline constexpr auto DAILY_TASKS_REMINDER_MESSAGE = "local-notification/daily-tasks-reminder/message";
} // namespace pellinor::LocalizationKeys::LocalNotification

namespace pellinor::LocalizationKeys::PlayerLevelUp {
// Both are formats and need parameters. With an empty list the helper skips formatting, and the
// placeholders would remain in the text.
inline constexpr auto GAMEMODE_UNLOCK_FORMAT = "levelup/gamemode-unlock/format";
inline constexpr auto BLITZ_DIFFICULTY_FORMAT = "levelup/blitz-difficulty/format";
} // namespace pellinor::LocalizationKeys::PlayerLevelUp

namespace pellinor::LocalizationKeys {
// Declared directly in LocalizationKeys, outside any screen's group. Other groups word their own
// anima power texts, such as the recharge popup in Generic, and do not use this format.
inline constexpr auto ANIMA_POWER_FORMAT = "generic/anima-power-format";
}
