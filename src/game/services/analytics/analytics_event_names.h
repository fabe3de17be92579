/*
 * Gives compile-time names to the event strings, grouped by game area, so that a mistyped
 * identifier fails to compile instead of sending an unknown event. The handler passes a name to
 * its manager's SendAnalytics, either straight away or after a check of the tutorial's progress.
 * The same text also works as a key. The tutorial route looks it up in the record of events
 * already sent, and the helper compares it by content to pick out special cases. Several groups
 * reuse the same constant names, so a caller has to qualify them.
 */
#pragma once

/// The names that the analytics service knows the events by. Their spellings are fixed by its schema.
namespace pellinor::AnalyticsEventNames {

namespace Generic {
// SendGenericScreenVisit sends this through SendGated, so on that path a visit made before the
// whole tutorial is complete is not sent.
inline constexpr char SCREEN_VISIT[] = "Generic_screen_Visit";
inline constexpr char SCREEN_POPUP[] = "Generic_screen_Popup";
// The Register group has the same three download identifiers with other texts.
// Generic::DOWNLOAD_DATA_OPEN is "Generic_download_Data_Open" and Register::DOWNLOAD_DATA_OPEN is
// "Register_download_Data_Open_New". Picking the wrong group compiles and files the download under
// the other event.
inline constexpr char DOWNLOAD_DATA_OPEN[] = "Generic_download_Data_Open";
inline constexpr char DOWNLOAD_DATA_START[] = "Generic_download_Data_Start";
inline constexpr char DOWNLOAD_DATA_COMPLETE[] = "Generic_download_Data_Complete";
inline constexpr char DAILY_LOGIN[] = "Generic_dailyLogin";
inline constexpr char ERROR_POPUP[] = "Generic_error_Popup";
} // namespace Generic

namespace Register {
inline constexpr char COMPLETE_NOTIFICATION_PROMPT[] = "Register_Complete_notificationPrompt";
inline constexpr char LANDING_LANGUAGE_SELECTION[] = "Register_Landing_languageSelection";
inline constexpr char COMPLETE_LANGUAGE_SELECTION[] = "Register_Complete_languageSelection";
inline constexpr char LANDING_PDPA[] = "Register_Landing_pdpa";
inline constexpr char COMPLETE_PDPA_AGREE[] = "Register_Complete_pdpaAgree";
inline constexpr char LANDING_LOGIN[] = "Register_Landing_login";
// The text ends in "logIn" with a capital I, while the landing above ends in "login". Comparisons
// of these names are case-sensitive, so neither can be derived from the other.
inline constexpr char COMPLETE_LOGIN[] = "Register_Complete_logIn";
inline constexpr char LANDING_PRESS_START[] = "Register_Landing_press_start";
inline constexpr char COMPLETE_PRESS_START[] = "Register_Complete_press_start";
inline constexpr char DOWNLOAD_DATA_OPEN[] = "Register_download_Data_Open_New";
inline constexpr char DOWNLOAD_DATA_START[] = "Register_download_Data_Start_New";
inline constexpr char DOWNLOAD_DATA_COMPLETE[] = "Register_download_Data_Complete_New";
} // namespace Register

namespace Register::PrewarmShader {
// The step is part of the name and not a parameter, so each step counts as an event of its own and
// a further step needs a further constant.
inline constexpr char PREWARM_SHADER_0[] = "Register_download_Prewarm_shader0_New";
inline constexpr char PREWARM_SHADER_25[] = "Register_download_Prewarm_shader25_New";
inline constexpr char PREWARM_SHADER_50[] = "Register_download_Prewarm_shader50_New";
inline constexpr char PREWARM_SHADER_75[] = "Register_download_Prewarm_shader75_New";
inline constexpr char PREWARM_SHADER_100[] = "Register_download_Prewarm_shader100_New";
} // namespace Register::PrewarmShader

namespace Account {
// Distinct from Register::COMPLETE_LOGIN, whose text is "Register_Complete_logIn". The two are
// separate events to the service.
inline constexpr char ACCOUNT_LOGIN[] = "Account_logIn";
inline constexpr char ACCOUNT_LOGOUT[] = "Account_logOut";
inline constexpr char ACCOUNT_DELETE[] = "Account_delete";
} // namespace Account

namespace Test {
// SendTestMessage sends this without the tutorial check. With an attribution manager set, it sends
// the same parameters there too, under that service's token instead of this name.
inline constexpr char MESSAGE[] = "Test_message";
} // namespace Test

namespace Gameplay {
// The texts in this group do not share a prefix. They start with Headquarter_, MainMenu_,
// Operations_ and others, so a search for "Gameplay_" finds just the four combat events.
inline constexpr char HEADQUARTER_HANGOUT_TALK[] = "Headquarter_hangout_talk";
inline constexpr char MAINMENU_COPY_UID[] = "MainMenu_copy_UID";
inline constexpr char OPERATIONS_GAMEPLAY_DEPLOY[] = "Operations_gameplay_deploy";
// OPERATIONS_GAMEPLAY_DEPLOY is the beginning of this text, so the two have to be told apart by
// comparing whole names. A match on the prefix would count both.
inline constexpr char OPERATIONS_GAMEPLAY_DEPLOY_CHARACTER[] = "Operations_gameplay_deploy_character";
inline constexpr char OPERATIONS_GAMEPLAY_SWEEP[] = "Operations_gameplay_sweep";
inline constexpr char MEMBERS_LEVELUP[] = "Members_levelup";
inline constexpr char MEMBERS_ENHANCEMENT_SELECTION[] = "Members_enhancement_selection";
inline constexpr char CHARACTER_UNLOCKED[] = "Character_unlocked";
inline constexpr char ITEM_MATERIAL_FINDER[] = "Item_material_finder";
inline constexpr char ALCHEMY_SYNTHESIS[] = "Alchemy_synthesis";
inline constexpr char ALCHEMY_REFINEMENT[] = "Alchemy_refinement";
inline constexpr char ALCHEMY_FRAGMENTATION[] = "Alchemy_fragmentation";
inline constexpr char APRECHARGE_RECHARGE[] = "APRecharge_recharge";
// Arena has a TICKET_RECHARGE as well, with the text "Arena_Ticket_recharge". The group in front
// of the constant decides which event is meant.
inline constexpr char TICKET_RECHARGE[] = "Ticket_recharge";
inline constexpr char GAMEPLAY_COMBAT_START[] = "Gameplay_combat_start";
inline constexpr char GAMEPLAY_COMBAT_FORFEIT[] = "Gameplay_combat_forfeit";
inline constexpr char GAMEPLAY_COMBAT_RETRY[] = "Gameplay_combat_retry";
inline constexpr char GAMEPLAY_COMBAT_VICTORY[] = "Gameplay_combat_victory";
inline constexpr char STORY_START[] = "Story_start";
inline constexpr char STORY_FINISH[] = "Story_finish";
} // namespace Gameplay

namespace Inbox {
inline constexpr char VIEW[] = "Inbox_view";
inline constexpr char CLOSE[] = "Inbox_close";
} // namespace Inbox

namespace SpecialEvent {
// Page visits have names of their own here, whereas the generic visit uses one name and carries
// the screen in a parameter.
inline constexpr char VISIT[] = "SpecialEvent_page_Visit";
inline constexpr char LEAVE[] = "SpecialEvent_page_Leave";
} // namespace SpecialEvent

namespace Shop {
inline constexpr char PAGE_VISIT[] = "Shop_page_Visit";
inline constexpr char PAGE_LEAVE[] = "Shop_page_Leave";
inline constexpr char ITEM_VIEW[] = "Shop_item_View";
// This text is also the start of the success and fail names below. The three are separate events,
// so a count by prefix would add the outcomes to the purchase itself.
inline constexpr char ITEM_PURCHASE[] = "Shop_item_Purchase";
inline constexpr char ITEM_PURCHASE_SUCCESS[] = "Shop_item_Purchase_Success";
inline constexpr char ITEM_PURCHASE_FAIL[] = "Shop_item_Purchase_Fail";
} // namespace Shop

namespace Recruitment {
// PelAnalyticHelper::IsPassCustomCondition compares against these two names to hold recruitments
// back while a tutorial sequence is active. Another recruitment event added here would pass that
// check at any time unless it is added there too.
inline constexpr char GACHA_OPEN_1[] = "Recruit_gacha_Open_1";
inline constexpr char GACHA_OPEN_10[] = "Recruit_gacha_Open_10";
} // namespace Recruitment

namespace Arena {
inline constexpr char TICKET_RECHARGE[] = "Arena_Ticket_recharge";
inline constexpr char ATTACK_START[] = "Arena_Attack_start";
inline constexpr char ATTACK_FINISH[] = "Arena_Attack_finish";
inline constexpr char DEFENSE_REWARD[] = "Arena_Defense_reward";
} // namespace Arena

namespace Tutorial::Opening {
// The texts of this group have no "_New" ending, while those of the four story groups below do.
// The ending is part of the name and cannot be dropped or added.
inline constexpr char LANDING_SCENE[] = "Tutorial_Landing_Opening_scene";
inline constexpr char LANDING_VIDEO_STARTED[] = "Tutorial_Landing_Opening_video_started";
inline constexpr char LANDING_VIDEO_BLACK_SCREEN[] = "Tutorial_Landing_Opening_video_black_screen";
inline constexpr char COMPLETETE_SCENE[] = "Tutorial_Complete_Opening_scene";
inline constexpr char LANDING_COMBAT[] = "Tutorial_Landing_Opening_combat";
inline constexpr char LANDING_COMBAT_FLASHSKILL[] = "Tutorial_Landing_Opening_combat_flashskill";
inline constexpr char LANDING_COMBAT_CROSSSKILL[] = "Tutorial_Landing_Opening_combat_crossskill";
// Opening has one completion name for the skills, where Story02 has one for the flash skill and
// another for the cross skill.
inline constexpr char COMPLETE_COMBAT_SKILLS[] = "Tutorial_Complete_Opening_combat_skills";
inline constexpr char COMPLETE_COMBAT[] = "Tutorial_Complete_Opening_combat";
} // namespace Tutorial::Opening

namespace Tutorial::Story01 {
// The pairs are nested: the flash skill's landing and completion lie between those of the combat.
// SendSkipAllTutorialAnalytics calls its Story01 senders in the same order as the constants here.
inline constexpr char LANDING_PRE_COMBAT[] = "Tutorial_Landing_story_00_01_pre_New";
inline constexpr char COMPLETE_PRE_COMBAT[] = "Tutorial_Complete_story_00_01_pre_New";
inline constexpr char LANDING_COMBAT[] = "Tutorial_Landing_story_00_01_combat_New";
inline constexpr char LANDING_COMBAT_FLASHSKILL[] = "Tutorial_Landing_story_00_01_combat_flashskill_New";
inline constexpr char COMPLETE_COMBAT_FLASHSKILL[] = "Tutorial_Complete_story_00_01_combat_flashskill_New";
inline constexpr char COMPLETE_COMBAT[] = "Tutorial_Complete_story_00_01_combat_New";
} // namespace Tutorial::Story01

namespace Tutorial::Story02 {
// Story02 repeats the identifiers of Story01 and differs in the text, "00_02" in place of "00_01".
// Importing both groups with using directives would make a plain LANDING_COMBAT ambiguous.
inline constexpr char LANDING_PRE_COMBAT[] = "Tutorial_Landing_story_00_02_pre_New";
inline constexpr char COMPLETE_PRE_COMBAT[] = "Tutorial_Complete_story_00_02_pre_New";
inline constexpr char LANDING_COMBAT[] = "Tutorial_Landing_story_00_02_combat_New";
inline constexpr char LANDING_COMBAT_FLASHSKILL[] = "Tutorial_Landing_story_00_02_combat_flashskill_New";
inline constexpr char COMPLETE_COMBAT_FLASHSKILL[] = "Tutorial_Complete_story_00_02_combat_flashskill_New";
// The cross skill's pair follows the flash skill's, still inside the combat. Story01 has no such
// pair.
inline constexpr char LANDING_COMBAT_CROSSSKILL[] = "Tutorial_Landing_story_00_02_combat_crossskill_New";
inline constexpr char COMPLETE_COMBAT_CROSSSKILL[] = "Tutorial_Complete_story_00_02_combat_crossskill_New";
inline constexpr char COMPLETE_COMBAT[] = "Tutorial_Complete_story_00_02_combat_New";
inline constexpr char LANDING_POST_COMBAT[] = "Tutorial_Landing_story_00_02_post_New";
inline constexpr char COMPLETE_POST_COMBAT[] = "Tutorial_Complete_story_00_02_post_New";
} // namespace Tutorial::Story02

namespace Tutorial::Story03 {
// This story has no combat names, so the skip-all sequence makes two calls for it, a landing and a
// completion.
inline constexpr char LANDING_PRE_COMBAT[] = "Tutorial_Landing_story_00_03_pre_New";
inline constexpr char COMPLETE_PRE_COMBAT[] = "Tutorial_Complete_story_00_03_pre_New";
} // namespace Tutorial::Story03

namespace Tutorial::Story04 {
inline constexpr char LANDING_PRE_COMBAT[] = "Tutorial_Landing_story_00_04_pre_New";
inline constexpr char COMPLETE_PRE_COMBAT[] = "Tutorial_Complete_story_00_04_pre_New";
inline constexpr char LANDING_COMBAT[] = "Tutorial_Landing_story_00_04_combat_New";
// Here the weakness and machina skill pairs take the place that the flash and cross skill pairs
// have in Story02.
inline constexpr char LANDING_COMBAT_WEAKNESS[] = "Tutorial_Landing_story_00_04_combat_weakness_New";
inline constexpr char COMPLETE_COMBAT_WEAKNESS[] = "Tutorial_Complete_story_00_04_combat_weakness_New";
// The identifier separates MACHINA_SKILL, but the text has "machinaskill" in one word. The
// expedition's machina skill events differ from this one by "expedition_01_01" in place of
// "story_00_04".
inline constexpr char LANDING_COMBAT_MACHINA_SKILL[] = "Tutorial_Landing_story_00_04_combat_machinaskill_New";
inline constexpr char COMPLETE_COMBAT_MACHINA_SKILL[] = "Tutorial_Complete_story_00_04_combat_machinaskill_New";
inline constexpr char COMPLETE_COMBAT[] = "Tutorial_Complete_story_00_04_combat_New";
inline constexpr char LANDING_POST_COMBAT[] = "Tutorial_Landing_story_00_04_post_New";
inline constexpr char COMPLETE_POST_COMBAT[] = "Tutorial_Complete_story_00_04_post_New";
} // namespace Tutorial::Story04

namespace Tutorial::NameSelection {
inline constexpr char LANDING_NAMING[] = "Tutorial_Landing_naming_New";
// An event sent through SendTutorialAnalytics is recorded after its first sending unless it is
// REROLL. Sent that way, this one reports the first invalid name, and later ones are dropped.
inline constexpr char INVALID_NAME[] = "Tutorial_InvalidName_nameSelection_New";
inline constexpr char COMPLETE_NAMING[] = "Tutorial_Complete_naming_New";
} // namespace Tutorial::NameSelection

namespace Tutorial::Recruitment {
// Not the same as the outer Recruitment group, and the recruitment check in PelAnalyticHelper does
// not touch these names. Code inside the Tutorial namespace that writes Recruitment:: reaches this
// group first and needs AnalyticsEventNames::Recruitment for the other.
inline constexpr char LANDING[] = "Tutorial_Landing_recruitment_New";
inline constexpr char COMPLETE[] = "Tutorial_Complete_recruitment_New";
} // namespace Tutorial::Recruitment

namespace Tutorial::Members {
inline constexpr char LANDING[] = "Tutorial_Landing_members_New";
inline constexpr char COMPLETE[] = "Tutorial_Complete_members_New";
} // namespace Tutorial::Members

namespace Tutorial::Expedition {
inline constexpr char LANDING[] = "Tutorial_Landing_expedition_New";
// The "01_01" in this text returns in the Combat group below, which holds the later steps of the
// same expedition.
inline constexpr char LANDING01[] = "Tutorial_Landing_expedition_01_01_New";
} // namespace Tutorial::Expedition

namespace Tutorial::Expedition::Combat {
// The text says Landing, so this is the first half of a pair with COMPLETE_MACHINA_SKILL even
// though the identifier begins with USE.
inline constexpr char USE_MACHINA_SKILL[] = "Tutorial_Landing_expedition_01_01_combat_machinaskill_New";
inline constexpr char COMPLETE_MACHINA_SKILL[] = "Tutorial_Complete_expedition_01_01_combat_machinaskill_New";
inline constexpr char LANDING_END_OF_STAGE[] = "Tutorial_Landing_expedition_01_01_endofstage_New";
// By its text this is the counterpart of LANDING01 in the enclosing group: both name
// "expedition_01_01" and no further step.
inline constexpr char COMPLETE[] = "Tutorial_Complete_expedition_01_01_New";
} // namespace Tutorial::Expedition::Combat

namespace Tutorial::Expedition::Squad {
// One landing has two completions here, one for the edit and one for the deployment. The texts say
// "squad" and leave out the expedition that the namespace is nested in.
inline constexpr char LANDING[] = "Tutorial_Landing_squad_New";
inline constexpr char COMPLETE_EDIT[] = "Tutorial_Complete_squad_edit_New";
inline constexpr char COMPLETE_DEPLOY[] = "Tutorial_Complete_squad_deploy_New";
} // namespace Tutorial::Expedition::Squad

namespace Tutorial::Hunt {
// From here to PactMember each group has just a completion and its text has no "_New" ending. All
// of them call it COMPLETE, so the group name is what tells them apart: Hunt::COMPLETE and
// Bond::COMPLETE are different events.
inline constexpr char COMPLETE[] = "Tutorial_Complete_hunt";
} // namespace Tutorial::Hunt

namespace Tutorial::TacticalDrill {
inline constexpr char COMPLETE[] = "Tutorial_Complete_tacticaldrill";
} // namespace Tutorial::TacticalDrill

namespace Tutorial::SideStory {
inline constexpr char COMPLETE[] = "Tutorial_Complete_sidestory";
} // namespace Tutorial::SideStory

namespace Tutorial::Blitz {
inline constexpr char COMPLETE[] = "Tutorial_Complete_blitz";
} // namespace Tutorial::Blitz

namespace Tutorial::BeginnerTasks {
inline constexpr char COMPLETE[] = "Tutorial_Complete_beginnerTasks";
} // namespace Tutorial::BeginnerTasks

namespace Tutorial::Hangout {
inline constexpr char COMPLETE[] = "Tutorial_Complete_hangout";
} // namespace Tutorial::Hangout

namespace Tutorial::Bond {
inline constexpr char COMPLETE[] = "Tutorial_Complete_bond";
} // namespace Tutorial::Bond

namespace Tutorial::Skill {
inline constexpr char COMPLETE[] = "Tutorial_Complete_skill";
} // namespace Tutorial::Skill

namespace Tutorial::Enhancement {
inline constexpr char COMPLETE[] = "Tutorial_Complete_enhancement";
} // namespace Tutorial::Enhancement

namespace Tutorial::Alchemy {
inline constexpr char COMPLETE[] = "Tutorial_Complete_alchemy";
} // namespace Tutorial::Alchemy

namespace Tutorial::PactMember {
inline constexpr char COMPLETE[] = "Tutorial_Complete_pactmember";
} // namespace Tutorial::PactMember

namespace Tutorial::Reroll {
inline constexpr char LANDING_REROLL_SEQUENCE[] = "Tutorial_Landing_reroll";
// CanSendTutorialAnalyticMultipleTimes returns true for this name alone. The tutorial route
// therefore does not record it, and each reroll can be reported. The landing and completion next
// to it are not exempt and are held back once they are in the record.
inline constexpr char REROLL[] = "Tutorial_Reroll_reroll";
inline constexpr char COMPLETE_REROLL[] = "Tutorial_Complete_reroll";
} // namespace Tutorial::Reroll

namespace Tutorial {
// The digit keeps the two landings apart in the record of sent events. With one shared name, the
// second would be dropped as a repeat.
inline constexpr char LANDING_HEADQUATER_1[] = "Tutorial_Landing_headquater_1_New";
inline constexpr char LANDING_HEADQUATER_2[] = "Tutorial_Landing_headquater_2_New";
// "Final" stands before "Landing" here, so a search for names that begin with "Tutorial_Landing_"
// does not find this one.
inline constexpr char FINAL_LANDING_TASK[] = "Tutorial_Final_Landing_task_New";
inline constexpr char TUTORIAL_FULL_SKIP_POPUP_NEW[] = "Tutorial_Full_Skip_Popup_New";
} // namespace Tutorial

} // namespace pellinor::AnalyticsEventNames
