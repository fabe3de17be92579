/*
 * Binds the game's global settings to their data keys and derives a few values from them. Each
 * Describe passes pairs of key and member to the Fields object; the two ticket records first run
 * their base's Describe. GameConfig needs a second step: AfterRead has to run once its lists are
 * filled, because it builds the two sets from them. ForceDisableConfigs is the one record here
 * that asks for a service, and it does so only when its text is requested.
 */
#include "game/data/records/config_data.h"

#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"

namespace pellinor {

void LeaderboardConfigData::Describe(Fields& fields) {
    // The key id fills the leaderboard type, so an entry is identified by the type of board it
    // configures.
    fields("id", LeaderboardType);
    fields("default_fetching_range", DefaultFetchingRange);
    fields("forward_fetching_range", ForwardFetchingRange);
    fields("backward_fetching_range", BackwardFetchingRange);
    fields("cache_duration", CacheDuration);
}

// A flat list in which each setting stands alone: this method neither checks values nor compares
// them with one another. Limits that belong together, such as the shortest and longest player
// name, have to agree in the data.
void GameConfig::Describe(Fields& fields) {
    fields("leaderboard", LeaderboardData);
    // This and the next line fill the lists whose names start with a small letter. The sets with a
    // capital first letter are not bound here; AfterRead builds them.
    fields("direct_damage_types", directDamageTypes);
    fields("elite_character_types", eliteCharacterTypes);
    fields("min_player_name", MinPlayerName);
    fields("max_player_name", MaxPlayerName);
    fields("max_signature_length", MaxSignatureLength);
    fields("max_signature_line", MaxSignatureLine);
    fields("max_inbox", MaxInbox);
    fields("max_friend", MaxFriend);
    fields("max_friend_requests", MaxFriendRequests);
    fields("friend_request_expire_time", FriendRequestExpireTime);
    fields("friend_search_amount", FriendSearchAmount);
    fields("rental_character_reward_group_id", RentalCharacterRewardGroupId);
    fields("max_toast_message", MaxToastMessage);
    fields("max_level", MaxLevel);
    fields("machina_unlock_quality", MachinaUnlockQuality);
    fields("passive_unlock_quality", PassiveUnlockQuality);
    fields("passive_upgrade_qualities", PassiveUpgradeQualities);
    fields("character_high_quality_threshold", CharacterHighQualityThreshold);
    fields("character_max_limit_break", CharacterMaxLimitBreak);
    fields("character_xp_to_curency_multiplier", XPToCurrencyMultiplier);
    fields("default_characters", DefaultCharacters);
    fields("max_equipment_tier", MaxEquipmentTier);
    fields("max_flash_skill_level", MaxFlashSkillLevel);
    fields("max_generic_skill_level", MaxGenericSkillLevel);
    fields("hangout_bond_xp", HangoutBondXP);
    fields("default_exploration_character_id", DefaultExplorationCharacterId);
    fields("mission_max_duration", MissionMaxDuration);
    fields("game_distance_unit_ratio", GameDistanceUnitRatio);
    // Each phase of play has its own speed: normal, two fast levels, pause, aiming, cutscene and
    // the end of combat. Changing the default leaves the other six as they are.
    fields("default_game_speed", DefaultGameSpeed);
    fields("fast_level1_game_speed", FastLevel1GameSpeed);
    fields("fast_level2_game_speed", FastLevel2GameSpeed);
    fields("pause_game_speed", PauseGameSpeed);
    fields("aiming_game_speed", AimingGameSpeed);
    fields("cutscene_game_speed", CutsceneGameSpeed);
    fields("combat_ended_game_speed", CombatEndedGameSpeed);
    fields("combat_ended_duration", CombatEndedDuration);
    fields("post_combat_ended_duration", PostCombatEndedDuration);
    fields("shake_camera_amplitude", ShakeCameraAmplitude);
    fields("shake_camera_frequency", ShakeCameraFrequency);
    fields("max_machina_point", MaxMachinaPoint);
    fields("initial_machina_point", InitialMachinaPoint);
    fields("machina_point_from_flash", MachinaPointFromFlashSkill);
    fields("machina_point_from_cross", MachinaPointFromCrossSkill);
    fields("element_weakness_multiplier", ElementWeaknessMultiplier);
    fields("element_resistance_multiplier", ElementResistanceMultiplier);
    fields("idle_analog_opacity", IdleAnalogOpacity);
    fields("active_analog_opacity", ActiveAnalogOpacity);
    fields("auto_hide_analog_time", AutoHideAnalogTime);
    fields("auto_start_combat", AutoStartCombatTime);
    fields("squad_character_count", SquadCharacterCount);
    // Every mode has its own number of saved squads, and the arena has two, one for offense and
    // one for defense. A new mode with presets needs its own key and member.
    fields("main_squad_preset_count", MainSquadPresetCount);
    fields("story_squad_preset_count", StorySquadPresetCount);
    fields("blitz_squad_preset_count", BlitzSquadPresetCount);
    fields("arena_offense_squad_preset_count", ArenaOffenseSquadPresetCount);
    fields("arena_defense_squad_preset_count", ArenaDefenseSquadPresetCount);
    fields("tower_squad_preset_count", TowerSquadPresetCount);
    fields("default_arena_modifiers", DefaultArenaModifiers);
    fields("default_squad_formation", DefaultSquadFormation);
    fields("default_squad_name", DefaultSquadName);
    // The element bonus exists for attack, defense and restoration, while the role bonuses that
    // follow touch one stat each: attackers attack, defenders defense and supports restoration.
    // Attackers and defenders have separate values for pure and sub roles; supports have one.
    fields("auto_formation_element_bonus_attack", AutoFormationElementBonusAttack);
    fields("auto_formation_element_bonus_defense", AutoFormationElementBonusDefense);
    fields("auto_formation_element_bonus_restoration", AutoFormationElementBonusRestoration);
    fields("auto_formation_pure_attacker_bonus_attack", AutoFormationPureAttackerBonusAttack);
    fields("auto_formation_sub_attacker_bonus_attack", AutoFormationSubAttackerBonusAttack);
    fields("auto_formation_pure_defender_bonus_defense", AutoFormationPureDefenderBonusDefense);
    fields("auto_formation_sub_defender_bonus_defense", AutoFormationSubDefenderBonusDefense);
    fields("auto_formation_support_bonus_restoration", AutoFormationSupportBonusRestoration);
    fields("default_main_squad", DefaultMainSquad);
    fields("max_move_speed", MaxMoveSpeed);
    fields("lerp_speed", LerpSpeed);
    fields("control_smoothing", ControlSmoothing);
    fields("min_blink_eye_interval", MinBlinkEyeInterval);
    fields("max_blink_eye_interval", MaxBlinkEyeInterval);
    // A key ending in sec gives its unit. Several other durations in this method do not, so check
    // how a value is used before changing it.
    fields("shop_getting_process_timeout_sec", ShopGettingProcessTimeoutSec);
    fields("shop_getting_signalr_timeout_sec", ShopGettingSignalRTimeoutSec);
    fields("next_shop_max_wait_time_sec", NextShopMaxWaitTimeSec);
    fields("shop_getting_estimate_duration_sec", ShopGettingEstimateDurationSec);
    fields("next_shop_random_time_range", NextShopRandomTimeRange);
    fields("recruitment_long_remaining_days", RecruitmentLongRemainingDays);
    fields("special_event_long_remaining_days", SpecialEventLongRemainingDays);
    fields("daily_ap_food_per_meal_amount", DailyAnimaPowerFoodPerMealAmount);
    fields("special_offer_long_remaining_days", SpecialOfferLongRemainingDays);
    fields("membership_remaining_days_notification", MembershipRemainingDaysNotification);
    fields("is_show_event_decorations", IsShowEventDecorations);
    // The daily reset time and weekly reset day go into members named as strings. Neither this
    // method nor AfterRead parses them, so a badly written value is not noticed at this point.
    fields("default_daily_reset_time", DailyResetTimeString);
    fields("default_weekly_reset_day", WeeklyResetDayString);
    // The lower and upper ends of one delay range, which should be changed together.
    fields("min_daily_reset_request_delay_time", MinDailyResetDelayTime);
    fields("max_daily_reset_request_delay_time", MaxDailyResetDelayTime);
    fields("daily_reset_signalr_timeout_duration", DailyResetSignalRTimeoutDuration);
    fields("daily_tasks_reminder_minute_before_reset", DailyTasksReminderMinuteBeforeReset);
    fields("rank_cache_duration", RankCacheDuration);
    fields("arena_ticket_amount_required", ArenaTicketAmountRequired);
    fields("arena_refresh_opponent_cooldown", ArenaRefreshOpponentCooldown);
    fields("arena_hidden_character_required_ranks", ArenaHiddenCharacterRequiredRanks);
    fields("arena_auto_refresh_opponent_time", ArenaAutoRefreshOpponentTime);
    fields("arena_match_history_amount", ArenaMatchHistoryAmount);
    fields("arena_defense_success_reward", ArenaDefenseSuccessRewardId);
    fields("preview_data_fetching_interval", PreviewDataFetchingIntervalSec);
    fields("verify_loading_stuck_timeout", VerifyLoadingStuckTimeout);
    fields("default_resolution_setting", DefaultResolutionSetting);
    fields("default_fps_setting", DefaultFpsCapSetting);
    fields("should_use_splash_anim", ShouldUseSplashArtAnimation);
    fields("signalr_timeout_for_get_player_by_id", SignalRTimeoutForGetPlayerById);
    fields("active_language", ActiveLanguages);
    fields("slide_show_change_interval", SlideShowChangeInterval);
    // This member also starts with a small letter, but unlike the two lists it has no counterpart
    // that AfterRead builds.
    fields("skip_tutorial_edit_name_delay", tutorialEditNameDelay);
    fields("skip_button_active_time_sec", SkipButtonActiveTimeSec);
    fields("opening_prepare_timeout_sec", OpeningPrepareTimeoutSec);
    fields("is_allow_test_log", IsAllowTestLog);
    fields("fps_record_duration", FPSRecordDuration);
    // Four thresholds, one per quality setting from low to very high. They are bound one by one
    // and not sorted, so their order relative to each other rests on the data.
    fields("low_setting_start_threshold", LowSettingFPSStartThreshold);
    fields("medium_setting_threshold", MediumSettingFPSStartThreshold);
    fields("high_setting_start_threshold", HighSettingFPSStartThreshold);
    fields("very_high_setting_start_threshold", VeryHighSettingFPSStartThreshold);
}

// Holds the character settings that apply to all characters at once, next to the stats kept for
// each one in BaseCharacterData.
void CharacterGlobalConfig::Describe(Fields& fields) {
    fields("base_hp_quality", BaseHPQuality);
    fields("base_atk_quality", BaseATKQuality);
    fields("base_def_quality", BaseDEFQuality);
    fields("base_rst_quality", BaseRSTQuality);
    // A second set of quality values for the same four main stats. Both sets are bound side by
    // side, and the choice between them is not made here.
    fields("base_hp_quality_high", BaseHPQualityHigh);
    fields("base_atk_quality_high", BaseATKQualityHigh);
    fields("base_def_quality_high", BaseDEFQualityHigh);
    fields("base_rst_quality_high", BaseRSTQualityHigh);
    fields("skill_level_extra", SkillLevelExtras);
    fields("skill_level_extra_value", SkillLevelExtraValue);
    fields("target_sighting_range", TargetSightingRange);
    // Moving and stopping have separate distances, so one can be tuned without shifting the other.
    fields("ally_distance_to_move_threshold", AllyDistanceToMoveThreshold);
    fields("ally_distance_to_stop_threshold", AllyDistanceToStopThreshold);
    fields("initial_energy_percent", InitialEnergyPercent);
    fields("starting_quality", StartingQuality);
    fields("enemy_playable_character_bond_level", EnemyPlayableCharacterBondLevel);
    // The idle delays come as four pairs of minimum and maximum: exploration NPC, exploration PC,
    // bond self and bond partner. The values are taken as given and never swapped, so each minimum
    // has to be no larger than its maximum in the data.
    fields("exploration_npc_special_idle_min_delay", ExplorationNPCSpecialIdleMinDelay);
    fields("exploration_npc_special_idle_max_delay", ExplorationNPCSpecialIdleMaxDelay);
    fields("exploration_pc_special_idle_min_delay", ExplorationPCSpecialIdleMinDelay);
    fields("exploration_pc_special_idle_max_delay", ExplorationPCSpecialIdleMaxDelay);
    fields("cadet_bond_self_special_idle_min_delay", CadetBondSelfSpecialIdleMinDelay);
    fields("cadet_bond_self_special_idle_max_delay", CadetBondSelfSpecialIdleMaxDelay);
    fields("cadet_bond_partner_special_idle_min_delay", CadetBondPartnerSpecialIdleMinDelay);
    fields("cadet_bond_partner_special_idle_max_delay", CadetBondPartnerSpecialIdleMaxDelay);
}

// Groups the numbers that feed the damage and accuracy formulas; the formulas themselves are not
// part of this record.
void CombatFormulaConfig::Describe(Fields& fields) {
    fields("level_penalty_multiplier", LevelPenaltyMultiplier);
    fields("min_level_penalty_multiplier", MinLevelPenaltyMultiplier);
    fields("elemental_barrier_penalty", ElementalBarrierPenalty);
    fields("blind_status_acc_f_value", BlindStatusAccValue);
}

void PublisherConfig::Describe(Fields& fields) {
    // Terms and privacy pages have one address per language, English and Thai. Another language
    // needs a new key and member for both, while the support, community and redeem entries below
    // are shared by all languages.
    fields("terms_url_en", TermUrlEN);
    fields("terms_url_th", TermUrlTH);
    fields("privacy_url_en", PrivacyUrlEN);
    fields("privacy_url_th", PrivacyUrlTH);
    fields("support_email", SupportEmail);
    fields("facebook_url", FacebookUrl);
    fields("discord_url", DiscordUrl);
    fields("youtube_url", YoutubeUrl);
    fields("redeem_code_url", RedeemCodeUrl);
}

void LoginConfig::Describe(Fields& fields) {
    // Names the platform the three switches below belong to, so a login method can be on for one
    // platform and off for another.
    fields("platform", Platform);
    fields("enable_facebook", EnableFacebook);
    fields("enable_google", EnableGoogle);
    fields("enable_apple", EnableApple);
}

void ForceDisableConfigs::Describe(Fields& fields) {
    // Holds a localization key, not the text itself; GetDisplayText turns it into text.
    fields("display_text_localization_key", DisplayTextLocalizationKey);
    fields("disable_side_story", DisableSideStory);
    fields("disable_blitz", DisableBlitz);
    fields("disable_hangout_text", DisableHangoutText);
    // Unlike the switches around it, this key fills an array, so single shop tabs can be named
    // instead of closing the whole shop.
    fields("disable_shop_tab", DisableShopTabArray);
    fields("disable_option_settings", DisableOptionSettings);
    fields("disable_friend_button", DisableFriendButton);
}

// Describes one refill by its price, the currency it is paid in and the amount it gives. Cost and
// currency belong together: a cost means nothing without the currency beside it.
void RefillStepModel::Describe(Fields& fields) {
    fields("refill_cost", RefillCost);
    fields("refill_currency", RefillCurrency);
    fields("refill_amount", RefillAmount);
}

void StaminaConfig::Describe(Fields& fields) {
    fields("start", InitialStamina);
    fields("max", MaxStamina);
    // The cycle is in seconds, as the key says. The ticket counterpart, recovery_cycle_duration,
    // carries no unit in its name, so do not copy a value from one to the other unchecked.
    fields("recovery_cycle_sec", RecoveryCycleInSeconds);
    fields("recovery_amount", RecoveryAmount);
    fields("refill_steps", RefillSteps);
}

// Shared by the drills and arena tickets. It leaves out the key type, so a new kind of ticket has
// to bind that itself after calling this method.
void BaseTicketData::Describe(Fields& fields) {
    fields("localization_name", LocalizationName);
    fields("start", InitialAmount);
    fields("max", MaxAmount);
    fields("recovery_cycle_duration", RecoveryCycleDuration);
    fields("recovery_amount", RecoveryAmount);
    fields("refill_steps", RefillSteps);
}

void DrillsTicketData::Describe(Fields& fields) {
    // Needed because this Describe hides the base's; without the call only the type would be bound
    // and the amounts, recovery and refills would be skipped.
    BaseTicketData::Describe(fields);
    fields("type", Type);
}

void ArenaTicketData::Describe(Fields& fields) {
    BaseTicketData::Describe(fields);
    fields("type", Type);
}

// Builds the two sets from the lists that Describe filled. Run before reading, it would build them
// from lists that are not filled yet. The sets are copies made at this moment, so a later change
// to either list shows only after another call, which replaces both sets.
void GameConfig::AfterRead() {
    // The two names differ only in the case of the first letter: the list on the right is the
    // source, the set on the left is the result.
    DirectDamageTypes = Set(directDamageTypes);
    EliteCharacterTypes = Set(eliteCharacterTypes);
}

// Translates on each call and stores nothing, so the text follows whatever the localizer gives at
// that time.
std::string ForceDisableConfigs::GetDisplayText() const {
    // With no key set the result is an empty string. The check comes before the localizer is
    // requested, so a config without a message does not need one.
    if (DisplayTextLocalizationKey.empty())
        return {};
    // The empty braces pass no arguments, so the localized text should not count on values being
    // filled in.
    return Require<ITextLocalizer>().LocalizeText(DisplayTextLocalizationKey, {});
}

} // namespace pellinor
