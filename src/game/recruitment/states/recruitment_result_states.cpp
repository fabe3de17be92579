/*
 * Shows the result of a roll in three stages: the rolling scene, the reveal of the characters and
 * the summary with its buttons. Each stage reads the current reward again on entry and leaves the
 * recruitment if the reward or the visualizer is missing. Control moves on through visualizer
 * events and through routines that poll flags set by callbacks, and each exit stops those routines
 * and drops the subscriptions. From the summary the player can finish, claim a pending draw, or
 * roll again, either directly or through an exchange. The parent menu state carries the selected
 * ids, the exchange data and the guarantee counters between the stages.
 */
#include "game/recruitment/states/recruitment_result_states.h"

#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/app/game_controller.h"
#include "game/backend/config/preference_key_encryption.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/loot_box_data.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/lobby/lobby_controller.h"
#include "game/lobby/states/lobby_state.h"
#include "game/recruitment/recruitment_visualizer.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/currency_insufficient_popup_visualizer.h"
#include "game/ui/popups/popup.h"

namespace pellinor {
namespace {

constexpr Logger LOG("");
namespace Keys = GameEventKeys::Recruitment;

// Loaded as one set before the scene starts. Whether the normal or the rare outro plays is decided
// in OnStampTriggered, so both are included. A sound newly played by the preview belongs here too,
// or AnimationRoutine will not wait for it.
const Set<std::string> PREVIEW_SOUNDS = {SoundConfigKeys::SFX::Recruitment::GACHA_BGM_INTRO_SOUND_ID,
                                         SoundConfigKeys::SFX::Recruitment::GACHA_BGM_LOOP_SOUND_ID,
                                         SoundConfigKeys::SFX::Recruitment::GACHA_BGM_OUTRO_SOUND_ID,
                                         SoundConfigKeys::SFX::Recruitment::GACHA_BGM_OUTRO_RARE_SOUND_ID,
                                         SoundConfigKeys::SFX::Recruitment::GACHA_BGM_RESULT_LOOP_SOUND_ID,
                                         SoundConfigKeys::SFX::Recruitment::GACHA_SFX_INTRO_SOUND_ID,
                                         SoundConfigKeys::SFX::Recruitment::GACHA_SFX_LOOP_SOUND_ID,
                                         SoundConfigKeys::SFX::Recruitment::GACHA_SFX_OUTRO_SOUND_ID,
                                         SoundConfigKeys::SFX::Recruitment::GACHA_SFX_OUTRO_RARE_SOUND_ID,
                                         SoundConfigKeys::SFX::Recruitment::GACHA_SFX_RESULT_LOOP_SOUND_ID};
constexpr const char* CHARACTER_PREVIEW_SOUND = SoundConfigKeys::SFX::Recruitment::GACHA_SFX_CHARACTER_PREVIEW_SOUND_ID;
constexpr const char* SUMMARY_SOUND = SoundConfigKeys::SFX::Recruitment::GACHA_SFX_SUMMARY_SOUND_ID;
// Used verbatim as a key into the guarantee counters. With another spelling the lookup in
// SendRollAnalytics would find nothing and report a pity of 0.
constexpr std::string_view LEGEND_RATE_GROUP = "legen_rate";

// An id without character data, or a missing data manager, counts as not legend, so callers fall
// back to the ordinary presentation instead of failing.
bool IsLegend(const std::string& characterId) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<PlayableCharacterData> data = gameData ? gameData->TryGetPlayableCharacterData(characterId) : nullptr;
    return data && data->CharacterRarity == CharacterRarityEnum::Legend;
}

} // namespace

// ---- RecruitmentResultPreviewState

void RecruitmentResultPreviewState::Initialize() {
    BaseRecruitmentState::Initialize();
    AddTransitionTo(RecruitmentStateTypeEnum::ResultCharacter);
    AddTransitionTo(RecruitmentStateTypeEnum::Main);
}

void RecruitmentResultPreviewState::OnEnterState() {
    BaseRecruitmentState::OnEnterState();
    // The rolling scene, the reveal and the summary fill the screen; notices wait until the player leaves them.
    ScreenOverlays::Add(*this);
    sounds = SharedContext::Get<GameDataSoundManager>();
    // The flags are cleared before any routine starts, since a value left from an earlier entry
    // would let the waits below pass too soon.
    isPreviewEnded = false;
    isSoundLoaded = false;
    isAnimationPreloadStarted = false;
    if (recruitmentVisualizer)
        subscriptions.Add(recruitmentVisualizer->EventDisplayPreviewEnded, this,
                          &RecruitmentResultPreviewState::OnDisplayPreviewEnded);
    const std::optional<RewardDataContainer> result = TryGetCurrentReward();
    if (!result || !recruitmentVisualizer) {
        if (loadingVisualizer)
            loadingVisualizer->DisableLoadingTransitionScreen();
        return ExitFromRecruitResult();
    }
    recruitmentVisualizer->ShowRecruitmentResult();
    recruitmentVisualizer->PreloadRecruitmentResultComponent(*result);
    // Two routines run side by side from here: this one leaves the state once the preview is over,
    // and AnimationRoutine starts the scene. The load callback below holds its own copy of the
    // draw, because it may run after this method has returned and the local result is gone.
    resultRoutine.Restart(ResultRoutine());
    // The scene is shown through the result pages, which the main screen has usually loaded already.
    recruitmentVisualizer->LoadUIRecruitmentResult(Bind(this, [this, drawn = *result] { OnResultPagesLoaded(drawn); }));
    animationRoutine.Restart(AnimationRoutine());
    RaiseModuleEvent(Keys::START_PREVIEW_STATE);
    SendRollAnalytics(*result);
}

Routine RecruitmentResultPreviewState::ResultRoutine() {
    // Both conditions are needed. If the scene ends while the result components are still loading,
    // the state stays until they are ready; if they are ready first, it waits for
    // OnDisplayPreviewEnded to set the flag.
    co_await WaitUntil([this] {
        return isPreviewEnded && (!recruitmentVisualizer || recruitmentVisualizer->IsReadyToDisplayRecruitmentResult());
    });
    recruitmentStateController->ChangeState(RecruitmentStateTypeEnum::ResultCharacter);
}

void RecruitmentResultPreviewState::OnResultPagesLoaded(const RewardDataContainer& result) {
    // Set ahead of the check below, even when there is no animation: AnimationRoutine waits for
    // this flag and would otherwise never reach its fallback. It also keeps that routine from
    // asking an animation whether it is ready before the pages have loaded.
    isAnimationPreloadStarted = true;
    const Ref<RecruitmentAnimationVisualizer> animation =
        recruitmentVisualizer ? recruitmentVisualizer->AnimationVisualizer() : nullptr;
    if (!animation)
        return;
    // The handlers are attached before the preload starts, so they are in place by the time
    // AnimationRoutine plays the scene.
    subscriptions.Add(animation->EventDisplayAnimationIntroEnded, this, &RecruitmentResultPreviewState::OnIntroEnded);
    subscriptions.Add(animation->EventDisplayAnimationStampTriggered, this,
                      &RecruitmentResultPreviewState::OnStampTriggered);
    animation->PreloadRecruitmentResultAnimationComponent(result);
}

Routine RecruitmentResultPreviewState::AnimationRoutine() {
    LoadRecruitmentSound(PREVIEW_SOUNDS, Bind(this, [this] { isSoundLoaded = true; }));
    // Waits for three things that may finish in any order: the sounds, the pages and the
    // animation's own preload. The animation is fetched anew on each poll, because it may appear
    // only once the pages are loaded. If there is none, the first two are enough.
    co_await WaitUntil([this] {
        const Ref<RecruitmentAnimationVisualizer> animation =
            recruitmentVisualizer ? recruitmentVisualizer->AnimationVisualizer() : nullptr;
        return isSoundLoaded && isAnimationPreloadStarted && (!animation || animation->IsReadyToDisplayAnimation());
    });
    // The transition screen comes off only after the wait, so the loading stays covered. The delay
    // that follows separates this from the start of the scene and its sounds.
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    co_await WaitSeconds(DELAY_FOR_LOADING_SCREEN);
    const Ref<RecruitmentAnimationVisualizer> animation = recruitmentVisualizer->AnimationVisualizer();
    // Calling the handler directly replaces the event the scene would have raised. It sets
    // isPreviewEnded, which ResultRoutine needs to move on, and it happens before the lobby's
    // camera is switched off.
    if (!animation || !animation->Scene()) {
        // Without its scene the recruitment goes straight to the reveal.
        OnDisplayPreviewEnded();
        co_return;
    }
    // The scene's cameras take over from the lobby's before its first part plays.
    if (const Ref<LobbyController> lobby = SharedContext::Get<LobbyController>())
        lobby->DisableMainCamera();
    recruitmentVisualizer->DisplayResultAnimation();
    PlayMusic(SoundConfigKeys::SFX::Recruitment::GACHA_BGM_INTRO_SOUND_ID);
    PlayEffect(SoundConfigKeys::SFX::Recruitment::GACHA_SFX_INTRO_SOUND_ID);
}

// sounds is fetched on entry and cleared on exit; without a sound manager the preview runs on in
// silence.
void RecruitmentResultPreviewState::PlayMusic(const std::string& soundId) const {
    if (sounds)
        sounds->StartPlayBGM(soundId, true, true, true);
}

void RecruitmentResultPreviewState::PlayEffect(const std::string& soundId) const {
    if (sounds)
        sounds->StartPlay(soundId, true, true);
}

// Second of four sound phases. AnimationRoutine starts the intro pair, this handler the loop pair,
// the stamp the outro pair, and the end of the preview the result music.
void RecruitmentResultPreviewState::OnIntroEnded() {
    PlayMusic(SoundConfigKeys::SFX::Recruitment::GACHA_BGM_LOOP_SOUND_ID);
    PlayEffect(SoundConfigKeys::SFX::Recruitment::GACHA_SFX_LOOP_SOUND_ID);
}

void RecruitmentResultPreviewState::OnStampTriggered() {
    const std::optional<RewardDataContainer> result = TryGetCurrentReward();
    if (!result) {
        LOG.Error("RecruitmentResultPreviewState: OnDisplayAnimationStampTriggered: Failed to get current reward");
        return;
    }
    // One legend is enough for the rare outro: ten draws with a single legend among them play the
    // same sounds as ten legends.
    const bool isRare = std::ranges::any_of(result->RewardData, [](const auto& draw) { return IsLegend(draw.Key); });
    // The loops are ended explicitly before the outro starts; the effect fades out while the music
    // is simply stopped.
    if (sounds) {
        sounds->StopPlayWithFade(SoundConfigKeys::SFX::Recruitment::GACHA_SFX_LOOP_SOUND_ID);
        sounds->StopPlay(SoundConfigKeys::SFX::Recruitment::GACHA_BGM_LOOP_SOUND_ID);
    }
    PlayMusic(isRare ? SoundConfigKeys::SFX::Recruitment::GACHA_BGM_OUTRO_RARE_SOUND_ID
                     : SoundConfigKeys::SFX::Recruitment::GACHA_BGM_OUTRO_SOUND_ID);
    PlayEffect(isRare ? SoundConfigKeys::SFX::Recruitment::GACHA_SFX_OUTRO_RARE_SOUND_ID
                      : SoundConfigKeys::SFX::Recruitment::GACHA_SFX_OUTRO_SOUND_ID);
}

// Reached through the visualizer's event or directly from AnimationRoutine when there is no scene.
// It does not change the state itself: it sets the flag, and ResultRoutine moves on when the
// reveal is ready too.
void RecruitmentResultPreviewState::OnDisplayPreviewEnded() {
    isPreviewEnded = true;
    if (const Ref<LobbyController> lobby = SharedContext::Get<LobbyController>())
        lobby->EnableMainCamera();
    // The preview can end in different sound phases, so each effect it may have started is
    // stopped, whichever is playing now.
    if (sounds)
        for (const char* id : {SoundConfigKeys::SFX::Recruitment::GACHA_SFX_INTRO_SOUND_ID,
                               SoundConfigKeys::SFX::Recruitment::GACHA_SFX_LOOP_SOUND_ID,
                               SoundConfigKeys::SFX::Recruitment::GACHA_SFX_OUTRO_SOUND_ID,
                               SoundConfigKeys::SFX::Recruitment::GACHA_SFX_OUTRO_RARE_SOUND_ID})
            sounds->StopPlay(id);
    PlayMusic(SoundConfigKeys::SFX::Recruitment::GACHA_BGM_RESULT_LOOP_SOUND_ID);
}

// The limited flag matters for legends alone: an Epic gives SR with or without it, while a Legend
// becomes LimitedSSR or NonLimitedSSR. Any other rarity gives None, which SendRollAnalytics treats
// as an error.
RecruitmentResultPreviewState::AnalyticRewardType RecruitmentResultPreviewState::Classify(CharacterRarityEnum rarity,
                                                                                          bool isLimitedReward) {
    if (rarity == CharacterRarityEnum::Rare)
        return AnalyticRewardType::R;
    if (rarity == CharacterRarityEnum::Epic)
        return AnalyticRewardType::SR;
    if (rarity == CharacterRarityEnum::Legend)
        return isLimitedReward ? AnalyticRewardType::LimitedSSR : AnalyticRewardType::NonLimitedSSR;
    return AnalyticRewardType::None;
}

// Reports the roll in one of two forms: a single draw with its rarity, anything else as counts per
// reward type. Where data is missing the event is dropped as a whole, so that no partial counts
// are sent.
void RecruitmentResultPreviewState::SendRollAnalytics(const RewardDataContainer& result) const {
    const Ref<PelAnalyticsHandler> analytics = SharedContext::Get<PelAnalyticsHandler>();
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Ref<RecruitmentMenuState> menu = ParentState();
    if (!analytics || !gameData || !menu)
        return;
    const int* pity =
        menu->CacheLootBoxGuarantee() ? menu->CacheLootBoxGuarantee()->TryGet(std::string(LEGEND_RATE_GROUP)) : nullptr;
    // No cached counters and no entry for the legend group both count as a pity of 0.
    const int currentPity = pity ? *pity : 0;
    // The exchange data doubles as a marker for how the roll was paid. It must therefore outlive
    // the purchase and be cleared before a roll that is paid directly, as RecruitAgain and Leave
    // do.
    const bool isExchanged = menu->RecruitmentExchangeData().has_value();
    if (result.OpenAmount == 1) {
        // RewardData is checked for being empty before its first element is read; an empty draw
        // ends in the error below.
        const Shared<PlayableCharacterData> data =
            result.RewardData.empty() ? nullptr : gameData->TryGetPlayableCharacterData(result.RewardData[0].Key);
        if (!data || !data->CharacterRarity)
            return LOG.Error("RecruitmentResultPreviewState: SendRollAnalytics: no character data for the draw.");
        return analytics->SendRecruitGachaOpenOne(result.LootBoxId, data->CharacterRarity.Value(), currentPity,
                                                  isExchanged);
    }
    // The limited flag is taken from the campaign's rewards, so a roll of several draws needs the
    // campaign, unlike a single one.
    const Ref<LootBoxController> manager = RecruitmentManager();
    const Shared<LootBoxCampaignData> campaign =
        manager ? manager->TryGetCampaignDataById(menu->RecentSelectedCampaignId().value_or("")) : nullptr;
    if (!campaign)
        return LOG.Error("RecruitmentResultPreviewState: SendRollAnalytics: no campaign for the roll.");
    // Indexes the rewards of the campaign's groups by character id. If a character occurs in two
    // groups, the reward read last replaces the earlier one, and its limited flag is the one that
    // counts.
    Map<std::string, Shared<LootBoxRewardData>> rewardsByCharacter;
    for (const std::string& group : campaign->Rewards)
        for (const Shared<LootBoxRewardData>& reward : gameData->GetAllLootBoxRewardDataByRewardGroup(group))
            if (reward)
                rewardsByCharacter[reward->ItemId] = reward;
    Map<AnalyticRewardType, int> counts;
    for (const auto& draw : result.RewardData) {
        const Shared<PlayableCharacterData> data = gameData->TryGetPlayableCharacterData(draw.Key);
        const Shared<LootBoxRewardData>* reward = rewardsByCharacter.TryGet(draw.Key);
        // A missing reward is accepted for other rarities, because Classify ignores the limited
        // flag for them. For a legend it would leave open which of the two SSR types to count.
        if (!data || (data->CharacterRarity == CharacterRarityEnum::Legend && (!reward || !*reward)))
            return LOG.Error("RecruitmentResultPreviewState: SendRollAnalytics: missing data of {0}.", draw.Key);
        const AnalyticRewardType type =
            Classify(data->CharacterRarity, reward && *reward && (*reward)->IsLimitedReward);
        if (type == AnalyticRewardType::None)
            return LOG.Error("RecruitmentResultPreviewState: SendRollAnalytics: unknown rarity of {0}.", draw.Key);
        ++counts[type];
    }
    // Ten draws with seven Rare, two Epic and one limited Legend are sent as 7, 2, 1 and 0. A type
    // that was not drawn has no entry in counts and relies on GetOr's default.
    analytics->SendRecruitGachaOpenTen(result.LootBoxId, counts.GetOr(AnalyticRewardType::R),
                                       counts.GetOr(AnalyticRewardType::SR),
                                       counts.GetOr(AnalyticRewardType::LimitedSSR),
                                       counts.GetOr(AnalyticRewardType::NonLimitedSSR), currentPity, isExchanged);
}

void RecruitmentResultPreviewState::OnExitState() {
    ScreenOverlays::Remove(*this);
    // The routines are stopped before the subscriptions and sounds go, so neither can start the
    // scene or change the state once the preview has been left.
    animationRoutine.Stop();
    resultRoutine.Stop();
    subscriptions.Clear();
    sounds = nullptr;
    BaseRecruitmentState::OnExitState();
}

// ---- RecruitmentResultCharacterState

void RecruitmentResultCharacterState::Initialize() {
    BaseRecruitmentState::Initialize();
    AddTransitionTo(RecruitmentStateTypeEnum::ResultSummary);
    AddTransitionTo(RecruitmentStateTypeEnum::Main);
}

void RecruitmentResultCharacterState::OnEnterState() {
    BaseRecruitmentState::OnEnterState();
    ScreenOverlays::Add(*this);
    if (recruitmentVisualizer) {
        subscriptions.Add(recruitmentVisualizer->EventDisplayCharacterEnded, this,
                          &RecruitmentResultCharacterState::OnDisplayCharacterEnded);
        subscriptions.Add(recruitmentVisualizer->EventDisplayPreviewCharacter, this,
                          &RecruitmentResultCharacterState::OnDisplayPreviewCharacter);
    }
    std::optional<RewardDataContainer> result = TryGetCurrentReward();
    if (!result || !recruitmentVisualizer)
        return ExitFromRecruitResult();
    // Cleared before the routine starts, or a second reveal would not wait for its sound.
    isSoundLoaded = false;
    // The draw is moved into the routine, so result must not be read after this line.
    preloadRoutine.Restart(PreloadRoutine(std::move(*result)));
}

// Takes the draw by value on purpose: the coroutine keeps its parameters across the wait, whereas
// a reference to the caller's local would dangle once OnEnterState has returned.
Routine RecruitmentResultCharacterState::PreloadRoutine(RewardDataContainer result) {
    LoadRecruitmentSound({CHARACTER_PREVIEW_SOUND}, Bind(this, [this] { isSoundLoaded = true; }));
    // The reveal starts after the sound is loaded, so that OnDisplayPreviewCharacter can play it
    // from the first character on.
    co_await WaitUntil([this] { return isSoundLoaded; });
    // This state's exit does not switch the effect off; the summary's exit does. It therefore
    // lasts into the summary, where a single draw keeps showing its cadet.
    recruitmentVisualizer->EnableRevealCharacterEffect();
    recruitmentVisualizer->DisplayResultCharacter(result);
}

void RecruitmentResultCharacterState::OnDisplayPreviewCharacter() {
    if (const Ref<GameDataSoundManager> sounds = SharedContext::Get<GameDataSoundManager>())
        sounds->StartPlay(CHARACTER_PREVIEW_SOUND);
}

void RecruitmentResultCharacterState::OnDisplayCharacterEnded() {
    recruitmentStateController->ChangeState(RecruitmentStateTypeEnum::ResultSummary);
}

void RecruitmentResultCharacterState::OnExitState() {
    ScreenOverlays::Remove(*this);
    preloadRoutine.Stop();
    subscriptions.Clear();
    BaseRecruitmentState::OnExitState();
}

// ---- RecruitmentResultSummaryState

void RecruitmentResultSummaryState::Initialize() {
    BaseRecruitmentState::Initialize();
    AddTransitionTo(RecruitmentStateTypeEnum::Main);
    // Request and Exchange are the two ways to another roll: directly if the loot box can be
    // opened, or by way of a purchase first.
    AddTransitionTo(RecruitmentStateTypeEnum::Request);
    AddTransitionTo(RecruitmentStateTypeEnum::Exchange);
}

std::optional<SaveNavigationDataModel>
RecruitmentResultSummaryState::GetNavigationBackData(const std::string& targetStateName) {
    const Ref<RecruitmentMenuState> menu = ParentState();
    return NavigationPathHelper::GetModelForRecruitment(targetStateName,
                                                        menu ? menu->RecentSelectedCampaignId() : std::nullopt);
}

// The user id is part of the key, so accounts on one device keep separate choices. Reading and
// writing both go through this method and must build the same key, or a stored choice would not be
// found again.
std::string RecruitmentResultSummaryState::RerollPreferenceKey() const {
    const Ref<UserDataManager> user = SharedContext::Get<UserDataManager>();
    return PreferenceKeyEncryption::Encrypt(std::string(REROLL_CONFIRMATION_PREFIX_KEY) +
                                            (user ? user->GetUserID() : std::string()));
}

bool RecruitmentResultSummaryState::ShouldShowRerollConfirmation() const {
    // What counts is that the key exists, not its value. OnConfirmPopupConfirm stores 0, and that
    // is enough to suppress the question from then on.
    return !Service<Preferences>().HasKey(RerollPreferenceKey());
}

void RecruitmentResultSummaryState::OnEnterState() {
    BaseRecruitmentState::OnEnterState();
    ScreenOverlays::Add(*this);
    // This listener is not held by subscriptions, so clearing them does not remove it; OnExitState
    // takes it off separately.
    if (recruitmentEventModule)
        recruitmentEventModule->AddListener(Keys::TUTORIAL_RECRUIT_RESULT_OK_BUTTON_CLICKED, this,
                                            &RecruitmentResultSummaryState::OnTutorialOKButtonClicked);
    if (const Ref<LootBoxController> manager = RecruitmentManager())
        subscriptions.Add(manager->EventClaimPendingLootBoxFinished, this,
                          &RecruitmentResultSummaryState::OnClaimPendingFinished);
    if (recruitmentVisualizer) {
        subscriptions.Add(recruitmentVisualizer->EventRecruitButtonClick, this,
                          &RecruitmentResultSummaryState::OnRecruitButtonClick);
        subscriptions.Add(recruitmentVisualizer->EventOKButtonClick, this,
                          &RecruitmentResultSummaryState::OnOKButtonClick);
        subscriptions.Add(recruitmentVisualizer->EventRerollButtonClick, this,
                          &RecruitmentResultSummaryState::OnRerollButtonClick);
        subscriptions.Add(recruitmentVisualizer->EventContinueButtonClick, this,
                          &RecruitmentResultSummaryState::OnContinueButtonClick);
        subscriptions.Add(recruitmentVisualizer->EventDetailsButtonClick, this,
                          &RecruitmentResultSummaryState::OnDetailsButtonClick);
    }
    if (currencyInsufficientPopupVisualizer)
        subscriptions.Add(currencyInsufficientPopupVisualizer->EventConfirmButtonClicked, this,
                          &RecruitmentResultSummaryState::OnCurrencyPopupConfirm);
    // The same popup serves the reroll and the continue question. The handlers tell them apart by
    // isDoNotShowRerollConfirmation, and cancelling and closing are treated alike.
    if (confirmPopupVisualizer) {
        subscriptions.Add(confirmPopupVisualizer->EventConfirmButtonClicked, this,
                          &RecruitmentResultSummaryState::OnConfirmPopupConfirm);
        subscriptions.Add(confirmPopupVisualizer->EventCancelButtonClicked, this,
                          &RecruitmentResultSummaryState::OnConfirmPopupDismissed);
        subscriptions.Add(confirmPopupVisualizer->EventCloseButtonClicked, this,
                          &RecruitmentResultSummaryState::OnConfirmPopupDismissed);
        subscriptions.Add(confirmPopupVisualizer->EventCheckBoxValueChanged, this,
                          &RecruitmentResultSummaryState::OnCheckBoxValueChanged);
    }
    const std::optional<RewardDataContainer> result = TryGetCurrentReward();
    if (!result || !recruitmentVisualizer)
        return ExitFromRecruitResult();
    // Kept as a copy for the whole stay, because the button handlers run long after this method
    // and still have to act on the draw being shown.
    recruitmentResult = *result;
    isSoundLoaded = false;
    preloadRoutine.Restart(PreloadRoutine());
}

Routine RecruitmentResultSummaryState::PreloadRoutine() {
    LoadRecruitmentSound({SUMMARY_SOUND}, Bind(this, [this] { isSoundLoaded = true; }));
    co_await WaitUntil([this] { return isSoundLoaded; });
    const Ref<LootBoxController> manager = RecruitmentManager();
    const bool isAvailable = manager && manager->IsCampaignAvailable(recruitmentResult.LootBoxId);
    // Covers a missing manager as well as a campaign that is no longer available. The menu's
    // selection is dropped so that it does not point to something that cannot be rolled; the
    // buttons still have the ids in recruitmentResult.
    if (!isAvailable)
        if (const Ref<RecruitmentMenuState> menu = ParentState()) {
            menu->SetRecentSelectedLootBoxID(std::string());
            menu->SetRecentSelectedCampaignId(std::string());
        }
    // After a single draw the revealed cadet stays on screen as its own summary.
    if (recruitmentResult.OpenAmount != 1) {
        recruitmentVisualizer->DisplayResultMultipleSummary(recruitmentResult);
        if (const Ref<GameDataSoundManager> sounds = SharedContext::Get<GameDataSoundManager>())
            sounds->StartPlay(SUMMARY_SOUND);
    }
    // A provisional draw is kept or rerolled, never rolled again.
    recruitmentVisualizer->DisplayResultButtonPanel(recruitmentResult,
                                                    isAvailable && !recruitmentResult.IsRewardPending,
                                                    manager && manager->CanOpen(recruitmentResult.LootBoxId));
    // Raised last, after the summary and the button panel have been displayed, so listeners can
    // count on both being set up.
    RaiseModuleEvent(Keys::RECRUIT_RESULT_ENDED);
}

// Reached from the reroll button, either directly or after its confirmation. If the loot box can
// be opened, a new request follows at once; if not, the player is offered a way to get the missing
// currency.
void RecruitmentResultSummaryState::RecruitAgain() {
    const Ref<LootBoxController> manager = RecruitmentManager();
    if (!manager)
        return;
    if (manager->CanOpen(recruitmentResult.LootBoxId)) {
        recruitmentVisualizer->HideRecruitmentResult();
        // The roll just shown has moved the counters: the next one reports them as they now stand, and it is paid
        // from the wallet, whatever paid for the one before.
        CopyGuaranteeCounters();
        // With the data gone, SendRollAnalytics reports the next roll as not exchanged.
        if (const Ref<RecruitmentMenuState> menu = ParentState())
            menu->SetRecruitmentExchangeData(std::nullopt);
        RaiseModuleEvent(Keys::RECRUIT_AGAIN);
        recruitmentStateController->ChangeState(RecruitmentStateTypeEnum::Request);
        return;
    }
    const Ref<RecruitmentMenuState> menu = ParentState();
    const std::string campaignId = menu ? menu->RecentSelectedCampaignId().value_or("") : "";
    const std::optional<LootBoxDataByCampaign> campaign = manager->TryGetLootBoxDataByCampaign(campaignId);
    // The popup needs the campaign's exchange product, so without campaign data there is nothing
    // to offer and the recruitment is left instead.
    if (!campaign || !campaign->CampaignData) {
        LOG.Error("RecruitAgainConfirmation : Unable to get LootBoxDataByCampaign of campaignid [{0}]", campaignId);
        return Leave();
    }
    // The product comes from the campaign, but currency and amount come from the draw on screen:
    // the price of that roll is what the next one is measured against.
    ShowInsufficientPopup(campaign->CampaignData->ExchangeProductId, recruitmentResult.LootBoxPriceCurrency,
                          recruitmentResult.LootBoxPriceAmount);
}

void RecruitmentResultSummaryState::OnCurrencyPopupConfirm() {
    recruitmentVisualizer->HideRecruitmentResult();
    const Ref<RecruitmentMenuState> menu = ParentState();
    // The exchange needs the menu to carry its data, a shortage that an exchange can cover, and a
    // cached offer. If one of them is missing, confirming leads to the shop instead.
    if (menu && isInsufficientExchangeAble && cacheExchangeCurrency) {
        // Written back because PreloadRoutine may have cleared the selection, and the request
        // state reads it from the menu after the purchase.
        menu->SetRecentSelectedLootBoxID(recruitmentResult.LootBoxId);
        // Must be set before the state changes: the exchange state reads it on entry and gives up
        // if it is absent.
        menu->SetRecruitmentExchangeData(cacheExchangeCurrency);
        CopyGuaranteeCounters();
        recruitmentStateController->ChangeState(RecruitmentStateTypeEnum::Exchange);
        return;
    }
    StateNavigationHelper::NavigateWithFetchBacktrackData("ShopMenuState");
}

void RecruitmentResultSummaryState::OnRerollButtonClick() {
    if (!ShouldShowRerollConfirmation())
        return RecruitAgain();
    // The optional has three meanings. Empty marks the continue popup, false the reroll popup with
    // the box unticked, and true the reroll popup with the box ticked. It has to be set before the
    // popup opens, so that its handlers know which question is being answered.
    isDoNotShowRerollConfirmation = false;
    confirmPopupVisualizer->ShowConfirmPopup(
        PopupTypeEnum::Warning,
        ConfirmPopupKeys{.descriptionKey = LocalizationKeys::Recruitment::Popup::Reroll::DESCRIPTION,
                         .titleKey = LocalizationKeys::Recruitment::Popup::Reroll::TITLE,
                         .isShowCheckBox = true});
}

void RecruitmentResultSummaryState::OnContinueButtonClick() {
    // Emptied so that a confirm leads to Finish and not to another roll.
    isDoNotShowRerollConfirmation.reset();
    confirmPopupVisualizer->ShowConfirmPopup(
        PopupTypeEnum::Confirm,
        ConfirmPopupKeys{.descriptionKey = LocalizationKeys::Recruitment::Popup::Reroll::DESCRIPTION_RESULT,
                         .titleKey = LocalizationKeys::Recruitment::Popup::Reroll::TITLE_RESULT});
}

void RecruitmentResultSummaryState::OnConfirmPopupConfirm() {
    // Tests whether the optional holds a value, not the value itself: false still means the reroll
    // question and goes on below.
    if (!isDoNotShowRerollConfirmation)
        return Finish();
    // The choice is stored on confirming, not on ticking, so a ticked box followed by a cancel
    // leaves no preference behind. After tick and confirm, the next reroll skips the popup.
    if (*isDoNotShowRerollConfirmation) {
        Preferences& preferences = Service<Preferences>();
        preferences.SetInt(RerollPreferenceKey(), 0);
        preferences.Save();
    }
    // Cleared before the new roll, so that a later confirm is not taken for an answer to this
    // question.
    isDoNotShowRerollConfirmation.reset();
    RecruitAgain();
}

// Leaves at once when the rewards are already granted. A pending draw is claimed first, and
// OnClaimPendingFinished does the leaving, so the summary stays up until the answer arrives.
void RecruitmentResultSummaryState::Finish() {
    if (!recruitmentResult.IsRewardPending)
        return Leave();
    std::optional<std::string> legend;
    // The first legend in draw order is kept: for Epic A, Legend B, Legend C the event carries B.
    // Without a legend it is raised with an empty optional.
    for (const auto& draw : recruitmentResult.RewardData)
        if (!legend && IsLegend(draw.Key))
            legend = draw.Key;
    RaiseModuleEvent(Keys::REROLL_RECRUIT_CONFIRM, legend);
    if (const Ref<LootBoxController> manager = RecruitmentManager())
        manager->ClaimPending(recruitmentResult.CampaignId);
}

void RecruitmentResultSummaryState::OnClaimPendingFinished(bool isSuccess, const RewardDataContainer&) {
    // After a failed claim the summary stays open and the draw is not abandoned. The check for an
    // active state keeps a late success from leaving a second time.
    if (isSuccess && IsStateActive())
        Leave();
}

void RecruitmentResultSummaryState::Leave() {
    // The exchange belonged to this roll; left in the menu, it would mark the next one as
    // exchanged in the analytics.
    if (const Ref<RecruitmentMenuState> menu = ParentState())
        menu->SetRecruitmentExchangeData(std::nullopt);
    ExitFromRecruitResult();
}

void RecruitmentResultSummaryState::OnDetailsButtonClick() {
    // A live controller means the tabs are open. CloseRecruitmentTabs sets it back to null, which
    // allows the next click.
    if (tabsStateController)
        return LOG.Error("Already entering tabs state, cannot enter again.");
    const Ref<LootBoxController> manager = RecruitmentManager();
    // Stored in the member before the controller is created, since GetLootBoxDataByCampaign hands
    // out a pointer to it while the tabs are open.
    tabsCampaign = manager ? manager->TryGetLootBoxDataByCampaign(GetCampaignId()) : std::nullopt;
    if (!tabsCampaign || !tabsCampaign->CampaignData)
        return LOG.Error("OnDetailsButtonClick: no campaign {0} for the information popup.", GetCampaignId());
    const bool isDetailAndHistoryShown = tabsCampaign->CampaignData->IsDisplayDetailAndHistory;
    // One campaign flag fills both arguments, so details and history are shown or hidden together.
    // The controller is assigned before Initialize runs, so a call back into this state already
    // finds the tabs open.
    tabsStateController = MakeOwned<RecruitmentTabsStateController>(
        SharedContext::Get<pellinor::GameController>(), *this, isDetailAndHistoryShown, isDetailAndHistoryShown);
    tabsStateController->Initialize();
}

std::string RecruitmentResultSummaryState::GetCampaignId() const {
    // The draw's own campaign comes first, because the menu's selection may have been cleared by
    // PreloadRoutine.
    if (!recruitmentResult.CampaignId.empty())
        return recruitmentResult.CampaignId;
    const Ref<RecruitmentMenuState> menu = ParentState();
    return menu ? menu->RecentSelectedCampaignId().value_or("") : "";
}

const LootBoxDataByCampaign* RecruitmentResultSummaryState::GetLootBoxDataByCampaign() const {
    // Points into tabsCampaign without passing ownership. It is valid until the tabs close or
    // another details click replaces the campaign, so callers should not keep it; null means no
    // campaign is loaded.
    return tabsCampaign ? &*tabsCampaign : nullptr;
}

// Switching the cards back on restarts their animators, so the duplicates turn to their shard side again.
void RecruitmentResultSummaryState::ShowVisualizer() {
    if (!recruitmentVisualizer)
        return;
    // Activation has to come before the flip, since it restarts the animators and would undo a
    // flip triggered earlier.
    recruitmentVisualizer->SetActiveRecruitmentResult(true);
    recruitmentVisualizer->TriggerFlip();
}

void RecruitmentResultSummaryState::HideVisualizer() {
    if (recruitmentVisualizer)
        recruitmentVisualizer->SetActiveRecruitmentResult(false);
}

// Can be called when no tabs are open. The member is emptied before Dispose runs, so a nested call
// finds null and does not dispose twice. The campaign goes last, because the controller may still
// read it while it shuts down.
void RecruitmentResultSummaryState::CloseRecruitmentTabs() {
    if (tabsStateController)
        std::exchange(tabsStateController, nullptr)->Dispose();
    tabsCampaign.reset();
}

Ref<CadetMenuHandler> RecruitmentResultSummaryState::GetCadetMenuHandler() const {
    // Climbs from the menu to the lobby state that holds the handler; a missing link on the way
    // gives null, which callers have to expect.
    const Ref<RecruitmentMenuState> menu = ParentState();
    const Ref<LobbyState> lobby = menu ? menu->ParentState() : nullptr;
    return lobby ? lobby->GetCadetMenuHandler().Get() : nullptr;
}

void RecruitmentResultSummaryState::OnExitState() {
    ScreenOverlays::Remove(*this);
    preloadRoutine.Stop();
    subscriptions.Clear();
    // Closed while recruitmentResult is still filled, since GetCampaignId reads from it; the reset
    // follows further down.
    CloseRecruitmentTabs();
    if (recruitmentVisualizer) {
        // Undoes what the summary and the reveal before it switched on, including the effect from
        // the character state, so that the next roll starts from a cleared screen.
        recruitmentVisualizer->HideResultSummary();
        recruitmentVisualizer->DisableRevealCharacterEffect();
        recruitmentVisualizer->HideResultButtonPanel();
    }
    if (recruitmentEventModule)
        recruitmentEventModule->RemoveListener(Keys::TUTORIAL_RECRUIT_RESULT_OK_BUTTON_CLICKED, this);
    isDoNotShowRerollConfirmation.reset();
    recruitmentResult = {};
    BaseRecruitmentState::OnExitState();
}

} // namespace pellinor
