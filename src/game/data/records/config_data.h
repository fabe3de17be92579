/*
 * Declares plain records of tuning values, from battle speeds and squad counts to stamina and
 * tickets. Each record passes its members to a Fields object through Describe, while GameConfig
 * also has AfterRead, which takes no Fields and so works on members that are already set. Stamina
 * and both ticket kinds share RefillStepModel for their price ladders. Numbers with an initialiser
 * start from that value, and strings, lists, sets and maps without one start empty. The types do
 * not check ranges or the order of minimum and maximum pairs.
 */
#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/backend/enums/game_mode_enums.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/data/enums/skill_enums.h"

namespace pellinor {

struct LeaderboardConfigData {
    void Describe(Fields& fields);

    LeaderboardTypeEnum LeaderboardType;
    int DefaultFetchingRange = 0;
    int ForwardFetchingRange = 0;
    int BackwardFetchingRange = 0;
    float CacheDuration = 0;
};

/// The tunable numbers of the whole game. Times are in seconds unless a name says otherwise.
struct GameConfig {
    void Describe(Fields& fields);
    // Run this after Describe. Before that, it would see just the initialisers below.
    void AfterRead();

    // The string key is separate from the LeaderboardType inside each record, and nothing in these
    // types ties the two together.
    Map<std::string, Shared<LeaderboardConfigData>> LeaderboardData;
    // Differs from the set DirectDamageTypes just in the case of its first letter. This vector
    // keeps order and duplicates, and changing it does not by itself change the set.
    std::vector<ActionClassEnum> directDamageTypes = {ActionClassEnum::NormalAttack, ActionClassEnum::DamageDirect,
                                                      ActionClassEnum::SplashDamage};
    // Playable characters count as elite here beside the bosses, so a rule based on this list
    // covers them too.
    std::vector<CharacterTypeEnum> eliteCharacterTypes = {CharacterTypeEnum::Boss, CharacterTypeEnum::MiniBoss,
                                                          CharacterTypeEnum::PlayableCharacter,
                                                          CharacterTypeEnum::EliteEnemy};
    // Starts empty, unlike the vector directDamageTypes with its three entries. Until something
    // fills this set, a membership test on it finds nothing. The same holds for
    // EliteCharacterTypes.
    Set<ActionClassEnum> DirectDamageTypes;
    Set<CharacterTypeEnum> EliteCharacterTypes;

    // Names, friends, inbox and toasts
    int MinPlayerName = 0;
    int MaxPlayerName = 0;
    int MaxSignatureLength = 0;
    int MaxSignatureLine = 1;
    int MaxInbox = 100;
    int MaxFriend = 100;
    int MaxFriendRequests = 100;
    int FriendRequestExpireTime = 14;
    int FriendSearchAmount = 10;
    std::string RentalCharacterRewardGroupId;
    int MaxToastMessage = 3;

    // Levels, quality and skills
    int MaxLevel = 0;
    int MachinaUnlockQuality = 0;
    int PassiveUnlockQuality = 0;
    std::vector<int> PassiveUpgradeQualities;
    int CharacterHighQualityThreshold = 6;
    int CharacterMaxLimitBreak = 5;
    // A whole number, so a fractional rate cannot be stored: 7.5 would be cut to 7.
    int XPToCurrencyMultiplier = 7;
    std::vector<std::string> DefaultCharacters;
    int MaxEquipmentTier = 6;
    int MaxFlashSkillLevel = 0;
    int MaxGenericSkillLevel = 0;
    float HangoutBondXP = 5;
    std::string DefaultExplorationCharacterId;

    // Battle
    float MissionMaxDuration = 0;
    float GameDistanceUnitRatio = 0;
    // This speed and the next five start at 0, so they offer no working fallback: anything
    // multiplied by an unset speed becomes 0.
    float DefaultGameSpeed = 0;
    float FastLevel1GameSpeed = 0;
    float FastLevel2GameSpeed = 0;
    float PauseGameSpeed = 0;
    float AimingGameSpeed = 0;
    float CutsceneGameSpeed = 0;
    // As a factor on time, 0.2 stretches one game second to five real ones. It therefore matters
    // which clock measures CombatEndedDuration: 3 seconds of game time would last 15 real seconds.
    float CombatEndedGameSpeed = 0.2f;
    float CombatEndedDuration = 3;
    float PostCombatEndedDuration = 1;
    float ShakeCameraAmplitude = 4;
    float ShakeCameraFrequency = 2;
    int MaxMachinaPoint = 0;
    // Nothing here keeps this within MaxMachinaPoint, so tune the two together.
    int InitialMachinaPoint = 0;
    int MachinaPointFromFlashSkill = 0;
    int MachinaPointFromCrossSkill = 0;
    // As factors on a base of 100, weakness gives 130 and resistance 70. Applied together they
    // give 91 and not 100, because 1.3 times 0.7 is 0.91.
    float ElementWeaknessMultiplier = 1.3f;
    float ElementResistanceMultiplier = 0.7f;
    float IdleAnalogOpacity = 0;
    float ActiveAnalogOpacity = 0;
    float AutoHideAnalogTime = 3;
    float AutoStartCombatTime = 2;

    // Squads and the automatic formation
    int SquadCharacterCount = 0;
    int MainSquadPresetCount = 0;
    int StorySquadPresetCount = 0;
    int BlitzSquadPresetCount = 0;
    int ArenaOffenseSquadPresetCount = 0;
    int ArenaDefenseSquadPresetCount = 0;
    int TowerSquadPresetCount = 0;
    std::vector<std::string> DefaultArenaModifiers;
    std::string DefaultSquadFormation;
    std::string DefaultSquadName;
    // The eight bonuses in this group start at 0, which is neutral when added to a score but would
    // erase the score in a product.
    float AutoFormationElementBonusAttack = 0;
    float AutoFormationElementBonusDefense = 0;
    float AutoFormationElementBonusRestoration = 0;
    float AutoFormationPureAttackerBonusAttack = 0;
    float AutoFormationSubAttackerBonusAttack = 0;
    float AutoFormationPureDefenderBonusDefense = 0;
    float AutoFormationSubDefenderBonusDefense = 0;
    float AutoFormationSupportBonusRestoration = 0;
    std::vector<std::string> DefaultMainSquad;

    // Exploration and showcase
    float MaxMoveSpeed = 5;
    float LerpSpeed = 1000;
    float ControlSmoothing = 0.25f;
    float MinBlinkEyeInterval = 0;
    float MaxBlinkEyeInterval = 0;

    // Shop, offers and events
    float ShopGettingProcessTimeoutSec = 10;
    // If both waits start together, this one ends 4 seconds before the 10-second process timeout.
    // Raising it to 10 or more would remove that margin.
    float ShopGettingSignalRTimeoutSec = 6;
    float NextShopMaxWaitTimeSec = 600;
    float ShopGettingEstimateDurationSec = 5;
    float NextShopRandomTimeRange = 0.8f;
    // Counted in days, like the other members with Days in their names, so it cannot be compared
    // with the second-based times without conversion.
    int RecruitmentLongRemainingDays = 65;
    int SpecialEventLongRemainingDays = 65;
    int DailyAnimaPowerFoodPerMealAmount = 3;
    int SpecialOfferLongRemainingDays = 61;
    int MembershipRemainingDaysNotification = 3;
    bool IsShowEventDecorations = false;

    // Time and resets
    std::string DailyResetTimeString;
    std::string WeeklyResetDayString;
    float MinDailyResetDelayTime = 0;
    float MaxDailyResetDelayTime = 0;
    float DailyResetSignalRTimeoutDuration = 0;
    // In minutes: 360 is 6 hours, or 21600 seconds, before the reset.
    int DailyTasksReminderMinuteBeforeReset = 360;

    // Arena and leaderboards
    int RankCacheDuration = 5;
    int ArenaTicketAmountRequired = 1;
    int ArenaRefreshOpponentCooldown = 30;
    std::vector<int> ArenaHiddenCharacterRequiredRanks;
    int ArenaAutoRefreshOpponentTime = 0;
    int ArenaMatchHistoryAmount = 100;
    std::string ArenaDefenseSuccessRewardId;

    // Client, loading and presentation
    float PreviewDataFetchingIntervalSec = 1800;
    float VerifyLoadingStuckTimeout = 45;
    std::string DefaultResolutionSetting;
    std::string DefaultFpsCapSetting;
    bool ShouldUseSplashArtAnimation = false;
    float SignalRTimeoutForGetPlayerById = 5;
    // PublisherConfig and LootBoxCampaignData have separate members for these two languages.
    // Adding a third code here gives it no page address or banner there.
    std::vector<std::string> ActiveLanguages = {"EN", "TH"};
    float SlideShowChangeInterval = 4;
    float tutorialEditNameDelay = 1;
    float SkipButtonActiveTimeSec = 30;
    float OpeningPrepareTimeoutSec = 5;
    bool IsAllowTestLog = false;

    // Frame-rate benchmark
    float FPSRecordDuration = 10;
    // The four thresholds must stay in ascending order to form bands. If the highest threshold
    // reached decides, 27 frames per second passes High at 25 but not VeryHigh at 30.
    float LowSettingFPSStartThreshold = 10;
    float MediumSettingFPSStartThreshold = 20;
    float HighSettingFPSStartThreshold = 25;
    float VeryHighSettingFPSStartThreshold = 30;
};

/// The numbers that all playable characters share.
struct CharacterGlobalConfig {
    void Describe(Fields& fields);

    float BaseHPQuality = 0;
    float BaseATKQuality = 0;
    float BaseDEFQuality = 0;
    float BaseRSTQuality = 0;
    // The four base stats appear twice, plain and with the suffix High, so adding a stat means
    // extending both groups and Describe.
    float BaseHPQualityHigh = 0;
    float BaseATKQualityHigh = 0;
    float BaseDEFQualityHigh = 0;
    float BaseRSTQualityHigh = 0;
    std::vector<int> SkillLevelExtras;
    // One number beside the list SkillLevelExtras, so the entries have no separate values of their
    // own.
    float SkillLevelExtraValue = 0;
    float TargetSightingRange = 0;
    // Two thresholds allow hysteresis. With move at 5 and stop at 3, an ally at distance 4 can
    // keep doing what it was doing, where a single threshold could make it flip between walking
    // and standing.
    float AllyDistanceToMoveThreshold = 0;
    float AllyDistanceToStopThreshold = 0;
    float InitialEnergyPercent = 0;
    int StartingQuality = 1;
    int EnemyPlayableCharacterBondLevel = 20;
    // Four pairs of delay bounds start here. Keep each minimum at or below its maximum; equal
    // values leave no spread.
    float ExplorationNPCSpecialIdleMinDelay = 0;
    float ExplorationNPCSpecialIdleMaxDelay = 0;
    float ExplorationPCSpecialIdleMinDelay = 0;
    float ExplorationPCSpecialIdleMaxDelay = 0;
    float CadetBondSelfSpecialIdleMinDelay = 0;
    float CadetBondSelfSpecialIdleMaxDelay = 0;
    float CadetBondPartnerSpecialIdleMinDelay = 0;
    float CadetBondPartnerSpecialIdleMaxDelay = 0;
};

struct CombatFormulaConfig {
    void Describe(Fields& fields);

    float LevelPenaltyMultiplier = 2;
    float MinLevelPenaltyMultiplier = 30;
    float ElementalBarrierPenalty = 50;
    // Already negative, so it must be added: an accuracy of 100 becomes 70, while subtracting it
    // would give 130.
    float BlindStatusAccValue = -30;
};

// The terms and privacy pages have one member per language, while the other addresses are shared
// by all languages.
struct PublisherConfig {
    void Describe(Fields& fields);

    std::string TermUrlEN;
    std::string TermUrlTH;
    std::string PrivacyUrlEN;
    std::string PrivacyUrlTH;
    std::string SupportEmail;
    std::string FacebookUrl;
    std::string DiscordUrl;
    std::string YoutubeUrl;
    std::string RedeemCodeUrl;
};

/// The sign-in buttons of one platform.
struct LoginConfig {
    void Describe(Fields& fields);

    // A record left at the default 0 matches neither platform.
    int Platform = 0; // 11 is Android, 8 is iOS
    // The sign-in flags start false, so a provider stays off until its flag is set.
    bool EnableFacebook = false;
    bool EnableGoogle = false;
    bool EnableApple = false;
};

/// Switches with which the operators turn features off without an update.
struct ForceDisableConfigs {
    void Describe(Fields& fields);
    /// The notice on a disabled button.
    std::string GetDisplayText() const;

    std::string DisplayTextLocalizationKey;
    // These flags work the other way round from those in LoginConfig: false, the default, leaves
    // the feature on.
    bool DisableSideStory = false;
    bool DisableBlitz = false;
    bool DisableHangoutText = false;
    // Entries name what to turn off, so an empty list disables nothing.
    std::vector<std::string> DisableShopTabArray;
    std::vector<std::string> DisableOptionSettings;
    bool DisableFriendButton = false;
};

/// One rung of a ladder of refill prices. Rungs are taken by position.
struct RefillStepModel {
    void Describe(Fields& fields);

    int RefillCost = 0;
    CurrencyId RefillCurrency;
    int RefillAmount = 0;
};

struct StaminaConfig {
    void Describe(Fields& fields);

    int InitialStamina = 0;
    int MaxStamina = 0;
    // Forms a rate together with RecoveryAmount. With a cycle of 300 and an amount of 2, ten
    // missing points need five cycles, or 1500 seconds. Neither may be 0 where it is used as a
    // divisor.
    int RecoveryCycleInSeconds = 0;
    int RecoveryAmount = 0;
    // The keys are strings but the rungs are taken by position, so the order of the keys matters.
    // Sorted as text, "10" comes before "2".
    Map<std::string, Shared<RefillStepModel>> RefillSteps;
};

// Describe is not virtual, so the derived tickets hide it instead of overriding it. A call through
// a BaseTicketData reference runs the base version and cannot reach the derived Type.
struct BaseTicketData {
    void Describe(Fields& fields);

    std::string LocalizationName;
    int InitialAmount = 0;
    int MaxAmount = 0;
    int RecoveryCycleDuration = 0;
    int RecoveryAmount = 0;
    Map<std::string, Shared<RefillStepModel>> RefillSteps;
};

// Has its own enumeration type, distinct from that of ArenaTicketData, so code that handles both
// kinds can share just the base members.
struct DrillsTicketData : BaseTicketData {
    void Describe(Fields& fields);

    DrillsTicketTypeEnum Type;
};

struct ArenaTicketData : BaseTicketData {
    void Describe(Fields& fields);

    ArenaTicketTypeEnum Type;
};

} // namespace pellinor
