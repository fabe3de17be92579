/*
 * Gives each event module and each event a text constant, so that those who raise an event and
 * those who listen to it meet on the same spelling. The event service looks both up by their whole
 * text. It builds its modules from its own list of these constants, so a key declared here and not
 * listed there has no event: raising it is logged and calls nobody. A search by key alone goes
 * through the modules in turn, so two events must not share a text; the prefix keeps apart
 * constants of the same name.
 */
#pragma once

#include <string_view>

/// The ids of the game event modules and the keys of their events. Screens and tutorials share these spellings.
namespace pellinor::GameEventKeys {

using Key = std::string_view;

namespace Tutorial {
// A MODULE text is an id for GameEvents::TryGetModule. No module lists one among its events, so it
// cannot be raised.
inline constexpr Key MODULE = "tutorial/module";
// The prefix is gameState, yet the event belongs to the tutorial module: the service's list
// decides where an event lives, and the text has no say in it.
inline constexpr Key VERIFY_CAN_START = "gameState/verify-can-start";
} // namespace Tutorial

namespace Exploration {
inline constexpr Key MODULE = "exploration/module";
// Gameplaying has a constant of this name too. The prefixes make them two events, and a listener
// to one does not hear the other.
inline constexpr Key SCENE_LOAD_SUCCESS = "exploration/scene-load-success";
// TUTORIAL_ is only a part of the name here and in the other namespaces. The event is in the
// exploration module, and the tutorial module does not know it.
inline constexpr Key TUTORIAL_SET_ENABLED_CHARACTER_MOVEMENT = "exploration/tutorial-set-enabled-character-movement";
} // namespace Exploration

namespace Lobby {
inline constexpr Key MODULE = "lobby/module";
// This and the alpha key are separate events; the service does not raise one along with the other.
inline constexpr Key SET_ENABLED_HEADER_BAR_CANVAS_GROUP = "lobby/set-enabled-header-bar-canvas-group";
inline constexpr Key SET_HEADER_BAR_CANVAS_GROUP_ALPHA = "lobby/set-header-bar-canvas-group-alpha";
} // namespace Lobby

namespace Hangout {
inline constexpr Key MODULE = "hangout/module";
inline constexpr Key CHARACTER_SELECTION_POPULATED = "hangout/character-selection-populated";
inline constexpr Key CHARACTER_SELECTION_BUTTON_CLICKED = "hangout/character-selection-button-clicked";
} // namespace Hangout

namespace MainMenu {
inline constexpr Key MODULE = "main-menu/module";
// Not the same event as MAIN_PANEL_SHOWED below, though both are in this module.
inline constexpr Key SHOWED = "main-menu/showed";
inline constexpr Key AVAILABLE = "main-menu/available";
inline constexpr Key EXITED = "main-menu/exited";
// Unlike the five button keys after it, this one has no "tutorial-" in its text, so
// "main-menu/tutorial-operation-button-clicked" would find no event.
inline constexpr Key OPERATION_BUTTON_CLICKED = "main-menu/operation-button-clicked";
inline constexpr Key TUTORIAL_RECRUITMENT_BUTTON_CLICKED = "main-menu/tutorial-recruitment-button-clicked";
inline constexpr Key TUTORIAL_EVENT_BUTTON_CLICKED = "main-menu/tutorial-event-button-clicked";
inline constexpr Key TUTORIAL_HAMBURGER_BUTTON_CLICKED = "main-menu/tutorial-hamburger-button-clicked";
inline constexpr Key TUTORIAL_TASK_BUTTON_CLICKED = "main-menu/tutorial-task-button-clicked";
inline constexpr Key TUTORIAL_CADET_BUTTON_CLICKED = "main-menu/tutorial-cadet-button-clicked";
// Recruitment, Task, Operation and Alchemy have a MAIN_PANEL_SHOWED as well, each with its own
// prefix.
inline constexpr Key MAIN_PANEL_SHOWED = "main-menu/main-panel-showed";
inline constexpr Key MAIN_PANEL_HIDDEN = "main-menu/main-panel-hidden";
// The text of this key and the next drops the constant's MAIN_MENU, which the prefix already
// carries.
inline constexpr Key MAIN_MENU_ENABLE_INTERACTION = "main-menu/enable-interaction";
inline constexpr Key MAIN_MENU_DISABLE_INTERACTION = "main-menu/disable-interaction";
} // namespace MainMenu

namespace Recruitment {
inline constexpr Key MODULE = "recruitment/module";
inline constexpr Key MAIN_PANEL_SHOWED = "recruitment/main-panel-showed";
inline constexpr Key TUTORIAL_ROLL_BUTTON_CLICKED = "recruitment/tutorial-roll-button-clicked";
inline constexpr Key TUTORIAL_CONFIRM_OPEN_BUTTON_CLICKED = "recruitment/tutorial-confirm-open-button-clicked";
inline constexpr Key START_PREVIEW_STATE = "recruitment/start-preview-state";
inline constexpr Key RECRUIT_RESULT_ENDED = "recruitment/recruit-result-ended";
// RECRUIT_AGAIN and REROLL_RECRUIT_CONFIRM are two events. A listener is added for one key at a
// time, so code that cares about both has to add itself twice.
inline constexpr Key RECRUIT_AGAIN = "recruitment/recruit-again";
inline constexpr Key REROLL_RECRUIT_CONFIRM = "recruitment/reroll-recruit-confirm";
inline constexpr Key TUTORIAL_RECRUIT_RESULT_OK_BUTTON_CLICKED =
    "recruitment/tutorial-recruit-result-ok-button-clicked";
inline constexpr Key TUTORIAL_BACK_BUTTON_CLICKED = "recruitment/tutorial-back-button-clicked";
} // namespace Recruitment

namespace Task {
// The main menu's task button has its key in MainMenu and its event in that module; this one
// carries just the two keys below.
inline constexpr Key MODULE = "task/module";
inline constexpr Key MAIN_PANEL_SHOWED = "task/main-panel-showed";
inline constexpr Key CLAIM_BUTTON_CLICKED = "task/claim-button-clicked";
} // namespace Task

namespace Operation {
inline constexpr Key MODULE = "operation/module";
inline constexpr Key MAIN_PANEL_SHOWED = "operation/main-panel-showed";
// An event's parameter travels as std::any, and the key does not tell its type. Raiser and
// listeners must agree on it exactly: an int put in cannot be read back as a size_t.
inline constexpr Key SCROLL_CONTENT_TO_INDEX = "operation/scroll-content-to-index";
inline constexpr Key SCROLL_CONTENT_SNAPPED = "operation/scroll-content-snapped";
// The five mode button keys are events of the operation module, although each of the modes also
// has a module of its own. Ask this module for the click and the mode's module for what its own
// screens raise.
inline constexpr Key TUTORIAL_MAIN_STORY_MODE_BUTTON_CLICKED = "operation/tutorial-main-story-mode-button-clicked";
inline constexpr Key TUTORIAL_EXPEDITION_MODE_BUTTON_CLICKED = "operation/tutorial-expedition-mode-button-clicked";
inline constexpr Key TUTORIAL_ANIMA_HARVEST_MODE_BUTTON_CLICKED =
    "operation/tutorial-anima-harvest-mode-button-clicked";
inline constexpr Key TUTORIAL_TACTICAL_DRILL_MODE_BUTTON_CLICKED =
    "operation/tutorial-tactical-drill-mode-button-clicked";
inline constexpr Key TUTORIAL_BLITZ_MODE_BUTTON_CLICKED = "operation/tutorial-blitz-mode-button-clicked";
} // namespace Operation

namespace MainStory {
inline constexpr Key MODULE = "main-story/module";
// The two selection keys recur by name in AnimaHarvest, TacticalDrill and Gauntlet. Code carried
// over from one of those still compiles with the wrong namespace, and then listens to another
// mode's event.
inline constexpr Key CHAPTER_SELECTION_SHOWED = "main-story/chapter-selection-showed";
inline constexpr Key ACT_SELECTION_SHOWED = "main-story/act-selection-showed";
inline constexpr Key TUTORIAL_FIRST_CHAPTER_CLICKED = "main-story/tutorial-first-chapter-clicked";
inline constexpr Key TUTORIAL_ACT_CLICKED = "main-story/tutorial-act-clicked";
} // namespace MainStory

namespace Gameplaying {
// Gameplaying and Gameplay are two modules whose ids differ only by "ing". Asking one for a key of
// the other finds no event.
inline constexpr Key MODULE = "gameplaying/module";
inline constexpr Key SCENE_LOAD_SUCCESS = "gameplaying/scene-load-success";
inline constexpr Key PAUSE_GAMEPLAY = "gameplaying/pause-gamplay";
inline constexpr Key RESUME_GAMEPLAY = "gameplaying/resume-gameplay";
} // namespace Gameplaying

namespace Gameplay {
// One module for the four nested namespaces below. They group the constants and add a middle part
// to the text, and have no module id of their own.
inline constexpr Key MODULE = "gameplay/module";

namespace BossOpening {
// The group's name comes twice in the text, as the middle part and again in the event's own name.
inline constexpr Key BOSS_OPENING_ENTERED = "gameplay/boss-opening/boss-opening-entered";
inline constexpr Key BOSS_OPENING_STARTED = "gameplay/boss-opening/boss-opening-started";
inline constexpr Key BOSS_OPENING_CUTSCENE_LOADED = "gameplay/boss-opening/boss-opening-cutscene-loaded";
inline constexpr Key SET_IS_BOSS_OPENING_NOT_AVAILABLE = "gameplay/boss-opening/set-is-boss-opening-not-available";
inline constexpr Key SET_SKIP_OPENING_TO_TIME_SEC = "gameplay/boss-opening/set-skip-opening-to-time-sec";
} // namespace BossOpening

namespace Result {
// CONTINUE_BUTTON_CLICKED and the tutorial's return button are separate events, so a listener to
// one is not told of the other.
inline constexpr Key CONTINUE_BUTTON_CLICKED = "gameplay/result/continue-button-clicked";
inline constexpr Key PANEL_SHOW_COMPLETED = "gameplay/result/panel-show-completed";
inline constexpr Key TUTORIAL_RETURN_BUTTON_CLICKED = "gameplay/result/tutorial-return-button-clicked";
} // namespace Result

namespace PreGame {
// This group's texts write "pregame" and "precombat" without a hyphen, while the storytelling keys
// have "pre-combat".
inline constexpr Key START_BUTTON_CLICKED = "gameplay/pregame/start-button-clicked";
inline constexpr Key PRECOMBAT_ENTER = "gameplay/pregame/precombat-enter";
inline constexpr Key PRECOMBAT_OBJECTIVE_POPUP_ACTIVE_STATUS_CHANGED =
    "gameplay/pregame/precombat-objective-popup-active-status-changed";
inline constexpr Key PRECOMBAT_IS_HIDE_OBJECTIVE_POPUP = "gameplay/pregame/precombat-is-hide-objective-popup";
inline constexpr Key PRECOMBAT_IS_FORCE_START_GAMEPLAY = "gameplay/pregame/precombat-is-force-start-gameplay";
} // namespace PreGame

namespace Cutscene {
// Separate from Gameplaying::PAUSE_GAMEPLAY, which is in another module. The service ties neither
// the two pauses together nor a pause to its resume.
inline constexpr Key PAUSE_CURRENT_CUTSCENE = "gameplay/cutscene/pause-current-cutscene";
inline constexpr Key RESUME_CURRENT_CUTSCENE = "gameplay/cutscene/resume-current-cutscene";
} // namespace Cutscene
} // namespace Gameplay

namespace Storytelling {
// As with Gameplay, the nested namespaces share this one module.
inline constexpr Key MODULE = "storytelling/module";

namespace PreCombat {
// PostCombat uses the same two names. With using-directives for both groups the short name is
// ambiguous, so name the group.
inline constexpr Key CONVERSATION_STARTED = "storytelling/pre-combat/conversation-started";
inline constexpr Key CONVERSATION_ENDED = "storytelling/pre-combat/conversation-ended";
} // namespace PreCombat

namespace PostCombat {
// Code that should react to conversations before and after combat needs a listener for each
// group's key.
inline constexpr Key CONVERSATION_STARTED = "storytelling/post-combat/conversation-started";
inline constexpr Key CONVERSATION_ENDED = "storytelling/post-combat/conversation-ended";
} // namespace PostCombat

namespace End {
inline constexpr Key STORY_ENDED = "storytelling/end/story-ended";
} // namespace End
} // namespace Storytelling

namespace Cadet {
inline constexpr Key MODULE = "cadet/module";
inline constexpr Key SHOWED = "cadet/showed";
// BOND_CHARACTER_SELECTED and BOND_CHARACTER_INDEX_SELECTED below are events of their own; raising
// one of the three does not raise the others.
inline constexpr Key CHARACTER_SELECTED = "cadet/character-selected";
// The button keys write "levelup" as one word, and the two outcome keys further down write
// "level-up".
inline constexpr Key STAT_INFO_LEVELUP_BUTTON_CLICKED = "cadet/stat-info-levelup-button-clicked";
inline constexpr Key UPGRADE_LEVELUP_BUTTON_CLICKED = "cadet/upgrade-levelup-button-clicked";
inline constexpr Key UPGRADE_AUTO_SELECT_BUTTON_CLICKED = "cadet/upgrade-auto-select-button-clicked";
inline constexpr Key NOTIFICATION_POPUP_HIDED = "cadet/notification-popup-hided";
inline constexpr Key BACK_BUTTON_CLICKED = "cadet/back-button-clicked";
// Code that waits for the outcome of a level-up must listen to LEVEL_UP_FAILED too, or a refused
// request leaves it waiting.
inline constexpr Key LEVEL_UP_NOTIFICATION_SHOWN = "cadet/level-up-notification-shown";
/// The level-up request was refused or lost; no notification follows.
inline constexpr Key LEVEL_UP_FAILED = "cadet/level-up-failed";
inline constexpr Key SET_IS_DISABLE_REWARD_POPUP = "cadet/set-is-disable-reward-popup";
inline constexpr Key ENHANCEMENT_DETAIL_BUTTON_CLICKED = "cadet/enhancement-detail-button-clicked";
inline constexpr Key BOND_CHARACTER_SELECTED = "cadet/bond-character-selected";
inline constexpr Key BOND_CHARACTER_INDEX_SELECTED = "cadet/bond-character-index-selected";
// The text does not follow the constant's name: it has no "set-is" and ends in "-status".
inline constexpr Key SET_IS_BOND_CURVE_LAYOUT_DISABLE = "cadet/bond-curve-layout-disable-status";
inline constexpr Key SKILL_BUTTON_CLICKED = "cadet/skill-button-clicked";
inline constexpr Key SKILL_UPGRADE_BUTTON_CLICKED = "cadet/skill-upgrade-button-clicked";
} // namespace Cadet

namespace Expedition {
inline constexpr Key MODULE = "expedition/module";
// The words stand the other way round than in the MAIN_PANEL_SHOWED keys of other modules, in the
// name and in the text.
inline constexpr Key SHOWED_MAIN_PANEL = "expedition/showed-main-panel";
// AnimaHarvest, TacticalDrill and Gauntlet have an ENTER_BUTTON_CLICKED too, told apart by the
// prefix.
inline constexpr Key ENTER_BUTTON_CLICKED = "expedition/enter-button-clicked";
} // namespace Expedition

namespace Squad {
inline constexpr Key MODULE = "squad/module";
inline constexpr Key DISPLAY_PANEL_SHOWED = "squad/display-panel-showed";
inline constexpr Key DISPLAY_DRAFT_PANEL_SHOWED = "squad/display-draft-panel-showed";
inline constexpr Key DISPLAY_SELECT_CHARACTER_SHOWED = "squad/display-select-character-showed";
inline constexpr Key TUTORIAL_DEPLOY_BUTTON_CLICKED = "squad/tutorial-deploy-button-clicked";
inline constexpr Key TUTORIAL_CHARACTER_AREA_BUTTON_CLICKED = "squad/tutorial-character-area-button-clicked";
inline constexpr Key TUTORIAL_DRAFT_CHARACTER_SLOT_SELECTED = "squad/tutorial-draft-character-slot-selected";
inline constexpr Key TUTORIAL_DRAFT_CONFIRM_BUTTON_CLICKED = "squad/tutorial-draft-confirm-button-clicked";
// Of the two auto-formation keys, this is the one that has an event.
inline constexpr Key TUTORIAL_AUTO_FORMATION_BUTTON_CLICKED = "squad/tutorial-auto-formation-button-clicked";
inline constexpr Key PACT_MEMBER_BUTTON_CLICKED = "squad/pact-member-button-clicked";
// The friend module has a panel key that ends in the same text; only the prefix differs.
inline constexpr Key PACT_MEMBER_PANEL_SHOWED = "squad/pact-member-panel-showed";
/// The module does not carry this one, and refuses it.
inline constexpr Key AUTO_FORMATION_BUTTON_CLICKED = "squad/auto-formation-button-clicked";
} // namespace Squad

namespace AnimaHarvest {
// AnimaHarvest, TacticalDrill and Gauntlet have the same four event names and differ only in their
// prefix. An event added to one of them is not there for the other two.
inline constexpr Key MODULE = "anima-harvest/module";
inline constexpr Key CHAPTER_SELECTION_SHOWED = "anima-harvest/chapter-selection-showed";
inline constexpr Key ACT_SELECTION_SHOWED = "anima-harvest/act-selection-showed";
inline constexpr Key CHAPTER_CLICKED = "anima-harvest/chapter-clicked";
inline constexpr Key ENTER_BUTTON_CLICKED = "anima-harvest/enter-button-clicked";
} // namespace AnimaHarvest

namespace TacticalDrill {
inline constexpr Key MODULE = "tactical-drill/module";
inline constexpr Key CHAPTER_SELECTION_SHOWED = "tactical-drill/chapter-selection-showed";
inline constexpr Key ACT_SELECTION_SHOWED = "tactical-drill/act-selection-showed";
inline constexpr Key CHAPTER_CLICKED = "tactical-drill/chapter-clicked";
inline constexpr Key ENTER_BUTTON_CLICKED = "tactical-drill/enter-button-clicked";
} // namespace TacticalDrill

namespace Gauntlet {
inline constexpr Key MODULE = "gauntlet/module";
inline constexpr Key CHAPTER_SELECTION_SHOWED = "gauntlet/chapter-selection-showed";
inline constexpr Key ACT_SELECTION_SHOWED = "gauntlet/act-selection-showed";
inline constexpr Key CHAPTER_CLICKED = "gauntlet/chapter-clicked";
inline constexpr Key ENTER_BUTTON_CLICKED = "gauntlet/enter-button-clicked";
} // namespace Gauntlet

namespace Blitz {
inline constexpr Key MODULE = "blitz/module";
// The text repeats "blitz" and has no "main-panel", unlike the panel keys of most other modules.
inline constexpr Key BLITZ_PANEL_SHOWED = "blitz/blitz-panel-showed";
inline constexpr Key SQUAD_BUTTON_CLICKED = "blitz/squad-button-clicked";
inline constexpr Key INTENSITY_BUTTON_CLICKED = "blitz/intensity-button-clicked";
} // namespace Blitz

namespace SpecialEvent {
inline constexpr Key MODULE = "special-event/module";
// Here the text says "main-panel", where the constant says SPECIAL_EVENTS_PANEL.
inline constexpr Key SPECIAL_EVENTS_PANEL_SHOWED = "special-event/main-panel-showed";
} // namespace SpecialEvent

namespace Alchemy {
inline constexpr Key MODULE = "alchemy/module";
inline constexpr Key MAIN_PANEL_SHOWED = "alchemy/main-panel-showed";
inline constexpr Key TAB_BUTTON_CLICKED = "alchemy/tab-button-clicked";
} // namespace Alchemy

namespace Friend {
inline constexpr Key MODULE = "friend/module";
// The text has "pact-member" here and "pactmember" in the next key, while both constants write
// PACTMEMBER.
inline constexpr Key PACTMEMBER_PANEL_SHOWED = "friend/pact-member-panel-showed";
inline constexpr Key CHANGE_PACTMEMBER_BUTTON_CLICKED = "friend/change-pactmember-button-clicked";
} // namespace Friend

} // namespace pellinor::GameEventKeys
