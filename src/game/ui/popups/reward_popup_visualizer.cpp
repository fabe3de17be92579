/*
 * Turns granted rewards into popups shown one at a time, with new characters revealed before the
 * rest. The `ShowRewards` overloads for raw rewards filter them and hand any characters to a
 * reveal routine, which passes what is left back to `ShowRewards` when it ends. What remains
 * becomes a `Request`, and `Start` puts it at the end of `requests` and gives it a routine of its
 * own. The front request alone may load the popup, and `Cleanup` takes it out of the list, which
 * is what lets the next one go on. `rewardIDLookup` ties the cells on screen to item ids from
 * `Show` until the popup cleans them up.
 */
#include "game/ui/popups/reward_popup_visualizer.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/recruitment/recruitment_visualizer.h"
#include "game/services/localization/progress_localization.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/ui/pages/page_handle.h"
#include "game/ui/popups/ui_generic_reward_popup.h"
#include "game/ui/widgets/reward_item_helper.h"

namespace pellinor {
namespace {

constexpr Logger LOG;
const std::string CHARACTER_PREVIEW_SOUND_ID = SoundConfigKeys::SFX::Recruitment::GACHA_SFX_CHARACTER_PREVIEW_SOUND_ID;

} // namespace

/// One show, from its turn to the popup's closing. It owns its listeners, so dropping it ends them.
struct RewardPopupVisualizer::Request : Object {
    Kind kind = Kind::Plain;
    UIRewardItemModels models;
    // Both levels are set for `Kind::LevelUp` alone, and stay 0 for the other kinds.
    int previousLevel = 0;
    int currentLevel = 0;
    std::string descriptionKey;
    std::vector<std::string> descriptionParams;
    // Set by the plain `ShowRewards` alone; the other kinds leave it at its default.
    Callback<> loadCompleted;
    // Loaded once the request has reached the front of `requests`, so waiting requests do not
    // compete for the popup.
    PopupHandle<UIGenericRewardPopup> popup;
    RoutineSlot showRoutine;
};

// Constructor and destructor are defined here because `Request` and `RecruitmentVisualizer` are
// only declared in the header, and their owners need the complete types to delete them.
RewardPopupVisualizer::RewardPopupVisualizer() = default;
RewardPopupVisualizer::~RewardPopupVisualizer() = default;

void RewardPopupVisualizer::Init() {
    CloseAllPopup();
    // A repeated `Init` drops the current shows but keeps the visualizer and its three listeners,
    // so nothing is built or subscribed twice.
    if (recruitmentVisualizer)
        return;
    recruitmentVisualizer = MakeOwned<RecruitmentVisualizer>();
    recruitmentVisualizer->EventDisplayPreviewCharacter.Add(this, &RewardPopupVisualizer::OnDisplayPreviewCharacter);
    recruitmentVisualizer->EventDisplayCharacterEnded.Add(this, &RewardPopupVisualizer::OnCharacterDisplayEnded);
    recruitmentVisualizer->EventOKButtonClick.Add(this, &RewardPopupVisualizer::OnCharacterDisplayOKButtonClicked);
}

void RewardPopupVisualizer::Dispose() {
    // This comes first because it stops the reveal routine, which uses `recruitmentVisualizer`
    // after each of its waits.
    CloseAllPopup();
    if (const Owned<RecruitmentVisualizer> recruitment = std::exchange(recruitmentVisualizer, nullptr))
        recruitment->Dispose();
    // The id is emptied as it is taken, so a second `Dispose` unloads nothing and a later reveal
    // loads the sound again.
    if (const Guid soundId = std::exchange(recruitmentSoundLoadId, {}); !soundId.IsEmpty())
        Require<GameDataSoundManager>().UnloadSoundId(soundId);
}

Shared<PlayableCharacterData> RewardPopupVisualizer::GetPlayableCharacterData(const std::string& id) {
    Shared<PlayableCharacterData> data = Require<GameDataManager>().TryGetPlayableCharacterData(id);
    if (!data)
        LOG.Error("GetPlayableCharacterData : PlayableCharacterData of Id <{}> not found.", id);
    return data;
}

Shared<PlayableCharacterAssetData> RewardPopupVisualizer::GetPlayableCharacterAssetData(const std::string& id) {
    Shared<PlayableCharacterAssetData> data = Require<GameDataManager>().TryGetPlayableCharacterAssetData(id);
    if (!data)
        LOG.Error("GetPlayableCharacterAssetData : PlayableCharacterAssetData of Id <{}> not found.", id);
    return data;
}

bool RewardPopupVisualizer::IsCharacterReward(const std::string& itemId, int amount) {
    // The amount is tested first, so a character id with amount 0 is no reveal and stays among the
    // ordinary rewards.
    return amount > 0 && Require<GameDataManager>().TryGetCharacterData(itemId);
}

// Splits the rewards into characters and the rest. False means there was no character and nothing
// has been started, so the caller goes on with its own popup. True means the reveal has taken over
// the show, `loadCompleted` included. For example, character c1 with amount 1 and item i1 with
// amount 500 give `characters` = {(c1, 1)} and `rest` = {i1}: c1 is revealed, then a popup opens
// with i1.
bool RewardPopupVisualizer::TryShowUnlockedCharacter(const RewardList& rewards, bool isGroupAndSum,
                                                     Callback<> loadCompleted) {
    CharacterRewards characters;
    RewardList rest;
    for (const Shared<RewardModel>& reward : rewards) {
        if (IsCharacterReward(reward->ItemID, reward->Amount))
            characters.emplace_back(reward->ItemID, reward->Amount);
        else
            rest.push_back(reward);
    }
    if (characters.empty())
        return false;
    // The rest goes through `ShowRewards` again, but holds nothing that passes
    // `IsCharacterReward`, so it cannot start a second reveal. It is sent without `loadCompleted`,
    // which the reveal has called by then. With no rest there is no popup to report its closing,
    // so the event is raised here.
    const Callback<> onDone = Bind(this, [this, rest, isGroupAndSum] {
        if (rest.empty())
            return EventRewardPopupClosed();
        ShowRewards(rest, isGroupAndSum);
    });
    // The last argument is built from all the rewards, characters included, because it replaces
    // the whole show when the reveal cannot load.
    showCharacterUnlockedRoutine.Restart(
        ShowUnlockedCharacterProcess(characters, std::move(loadCompleted), onDone,
                                     RewardItemHelper::ConvertToRewardItemModelList(rewards, isGroupAndSum, true, false)
                                         .value_or(UIRewardItemModels())));
    return true;
}

// The same split for rewards keyed by item id. Each id occurs once in a map, so there is no
// grouping choice to carry along.
bool RewardPopupVisualizer::TryShowUnlockedCharacter(const Map<std::string, int>& rewards, Callback<> loadCompleted) {
    CharacterRewards characters;
    Map<std::string, int> rest;
    for (const auto& [itemId, amount] : rewards) {
        if (IsCharacterReward(itemId, amount))
            characters.emplace_back(itemId, amount);
        else
            rest[itemId] = amount;
    }
    if (characters.empty())
        return false;
    const Callback<> onDone = Bind(this, [this, rest] {
        if (rest.empty())
            return EventRewardPopupClosed();
        ShowRewards(rest);
    });
    showCharacterUnlockedRoutine.Restart(ShowUnlockedCharacterProcess(
        characters, std::move(loadCompleted), onDone,
        RewardItemHelper::ConvertToRewardItemModelList(rewards, true, false).value_or(UIRewardItemModels())));
    return true;
}

// The parameters are taken by value because the routine outlives the call that starts it:
// references to the caller's locals would dangle after the first wait.
Routine RewardPopupVisualizer::ShowUnlockedCharacterProcess(CharacterRewards characterRewards,
                                                            Callback<> onLoadCompletedCallback,
                                                            Callback<> onShowCharacterCompletedCallback,
                                                            UIRewardItemModels allRewards) {
    if (!recruitmentVisualizer)
        Init();
    recruitmentVisualizer->PreloadDefaultComponent();
    recruitmentVisualizer->PreloadCharacterUnlockComponent(characterRewards);
    // The flags are shared between this routine and the callbacks, so a callback that comes after
    // the routine was stopped still writes to live memory.
    const auto isUILoaded = MakeShared<bool>(false);
    recruitmentVisualizer->LoadUIRecruitmentResult(Bind(this, [isUILoaded] { *isUILoaded = true; }));
    // Starts as true, for the case that the sound id is already held. It is lowered before
    // `LoadSoundId` is called, so that a callback arriving during the call is not overwritten.
    const auto isSoundLoaded = MakeShared<bool>(true);
    // The sound stays for the visualizer's life, and serves every later reveal.
    if (recruitmentSoundLoadId.IsEmpty()) {
        *isSoundLoaded = false;
        recruitmentSoundLoadId = Require<GameDataSoundManager>().LoadSoundId(
            Set<std::string>{CHARACTER_PREVIEW_SOUND_ID}, Bind(this, [isSoundLoaded] { *isSoundLoaded = true; }));
    }
    co_await WaitUntil([this, isUILoaded, isSoundLoaded] {
        return *isUILoaded && *isSoundLoaded && recruitmentVisualizer->IsReadyToDisplayRecruitmentResult();
    });
    // The wait ends when loading is over, which may also mean that it failed; this check tells the
    // two apart.
    if (!recruitmentVisualizer->IsRecruitmentResultLoaded()) {
        LOG.Error("ShowUnlockedCharacterProcess: the recruitment result could not be loaded; the new cadets are "
                  "shown among the rewards.");
        // Takes the overload for ready models, which does not look for characters; the others
        // would lead back into the same reveal. The completion callback moves along and is called
        // by that show. `onShowCharacterCompletedCallback` is left out, since `allRewards` already
        // contains the rest and would otherwise be followed by it a second time.
        ShowRewards(allRewards, std::move(onLoadCompletedCallback));
        co_return;
    }

    onLoadCompletedCallback();
    EventShowUnlockedCharacterStarted();
    // One reveal for each entry, whatever its amount: an entry with amount 3 is revealed once,
    // while two list entries for the same character are revealed twice.
    for (const auto& [characterId, amount] : characterRewards) {
        const Shared<PlayableCharacterData> data = GetPlayableCharacterData(characterId);
        const Shared<PlayableCharacterAssetData> assetData = GetPlayableCharacterAssetData(characterId);
        // The getters have logged the miss. The character is passed over, and the completion below
        // still comes, even if no character could be shown.
        if (!data || !assetData)
            continue;
        // Lowered before the display starts, because the OK button of the previous character left
        // it true and the wait below would end at once.
        isShowCharacterUnlockedCompleted = false;
        recruitmentVisualizer->ShowRecruitmentResult();
        recruitmentVisualizer->EnableRevealCharacterEffect();
        recruitmentVisualizer->DisplayUnlockedCharacter(*data, *assetData);
        co_await WaitUntil([this] { return isShowCharacterUnlockedCompleted; });
    }
    // Listeners hear that the reveal is over before the callback opens the popup for the rest or
    // reports the show as closed.
    EventShowUnlockedCharacterCompleted();
    onShowCharacterCompletedCallback();
}

void RewardPopupVisualizer::OnDisplayPreviewCharacter() {
    Require<GameDataSoundManager>().StartPlay(CHARACTER_PREVIEW_SOUND_ID);
}

void RewardPopupVisualizer::OnCharacterDisplayEnded() {
    recruitmentVisualizer->DisplayResultFinishButton();
}

void RewardPopupVisualizer::OnCharacterDisplayOKButtonClicked() {
    recruitmentVisualizer->HideRecruitmentResult();
    // Raised after the result screen is hidden, so when the routine wakes, the next character's
    // `ShowRecruitmentResult` follows the hiding of this one.
    isShowCharacterUnlockedCompleted = true;
}

bool RewardPopupVisualizer::IsSkipShowRewardType(RewardTypeEnum type) {
    return type == RewardTypeEnum::ProfileAvatar || type == RewardTypeEnum::ProfileShowcase;
}

// The counterpart of `IsSkipShowRewardType` for maps, which carry ids without a type: an id counts
// as skipped when it is found among the avatars or the showcases.
bool RewardPopupVisualizer::IsSkipShowRewardId(std::string_view itemId) {
    const GameDataManager& gameData = Require<GameDataManager>();
    return gameData.TryGetAvatarData(itemId) || gameData.TryGetProfileShowcaseData(itemId);
}

void RewardPopupVisualizer::ShowRewards(const RewardList& rewards, bool isGroupAndSum, Callback<> loadCompleted) {
    RewardList kept;
    for (const Shared<RewardModel>& reward : rewards) {
        if (!IsSkipShowRewardType(reward->Type))
            kept.push_back(reward);
    }
    // No request is made on this path, so `loadCompleted` is the only signal the caller gets;
    // `EventRewardPopupClosed` is not raised.
    if (kept.empty())
        return loadCompleted();
    // `loadCompleted` is copied here rather than moved, because it is still needed below when
    // there are no characters.
    if (TryShowUnlockedCharacter(kept, isGroupAndSum, loadCompleted))
        return;
    const auto models = RewardItemHelper::ConvertToRewardItemModelList(kept, isGroupAndSum, true, false);
    ShowRewards(models.value_or(UIRewardItemModels()), std::move(loadCompleted));
}

void RewardPopupVisualizer::ShowRewards(const Map<std::string, int>& rewards, Callback<> loadCompleted) {
    Map<std::string, int> kept;
    for (const auto& [itemId, amount] : rewards) {
        if (!IsSkipShowRewardId(itemId))
            kept[itemId] = amount;
    }
    if (kept.empty())
        return loadCompleted();
    if (TryShowUnlockedCharacter(kept, loadCompleted))
        return;
    const auto models = RewardItemHelper::ConvertToRewardItemModelList(kept, true, false);
    ShowRewards(models.value_or(UIRewardItemModels()), std::move(loadCompleted));
}

// Shows the models as given, with neither the filter nor the character split. The reveal's
// fallback depends on that.
void RewardPopupVisualizer::ShowRewards(const UIRewardItemModels& rewardModels, Callback<> loadCompleted) {
    Owned<Request> request = MakeOwned<Request>();
    request->models = rewardModels;
    request->loadCompleted = std::move(loadCompleted);
    Start(std::move(request));
}

void RewardPopupVisualizer::ShowLevelUpRewards(const RewardList& dataModels, int previousLevel, int currentLevel,
                                               bool isGroupAndSum) {
    const auto models = RewardItemHelper::ConvertToRewardItemModelList(dataModels, isGroupAndSum, true, false);
    ShowLevelUpRewards(models.value_or(UIRewardItemModels()), previousLevel, currentLevel);
}

void RewardPopupVisualizer::ShowLevelUpRewards(const UIRewardItemModels& rewardModels, int previousLevel,
                                               int currentLevel) {
    Owned<Request> request = MakeOwned<Request>();
    request->kind = Kind::LevelUp;
    request->models = rewardModels;
    request->previousLevel = previousLevel;
    request->currentLevel = currentLevel;
    Start(std::move(request));
}

void RewardPopupVisualizer::ShowDescriptionRewards(const RewardList& dataModels, const std::string& localizationKey,
                                                   const std::vector<std::string>& localizationParam,
                                                   bool isGroupAndSum) {
    const auto models = RewardItemHelper::ConvertToRewardItemModelList(dataModels, isGroupAndSum, true, false);
    ShowDescriptionRewards(models.value_or(UIRewardItemModels()), localizationKey, localizationParam);
}

void RewardPopupVisualizer::ShowDescriptionRewards(const UIRewardItemModels& rewardModels,
                                                   const std::string& localizationKey,
                                                   const std::vector<std::string>& localizationParam) {
    Owned<Request> request = MakeOwned<Request>();
    request->kind = Kind::Description;
    request->models = rewardModels;
    request->descriptionKey = localizationKey;
    request->descriptionParams = localizationParam;
    Start(std::move(request));
}

void RewardPopupVisualizer::Start(Owned<Request> request) {
    // The request has to be in the list before its routine starts, because `ShowRoutine` compares
    // itself with `requests.front()`.
    const Ref<Request> started = requests.emplace_back(std::move(request));
    started->showRoutine.Restart(ShowRoutine(started));
}

// Waits its turn, obtains the popup and ends in either `Show` or `Fail`. `front()` is valid while
// this runs, because the request stays in the list until `Cleanup`, which also stops the routine.
// With A, B and C queued, closing A makes B the front, so B goes on at its next check while C
// keeps waiting.
Routine RewardPopupVisualizer::ShowRoutine(Ref<Request> request) {
    // The canvas has one reward popup, so a show waits for the one before it to close.
    while (requests.front() != request)
        co_await NextFrame();
    request->popup.Load();
    while (request->popup.IsLoading())
        co_await NextFrame();
    // One that is still fading out belongs to the show before.
    while (!request->popup.HasFailed() && (!request->popup || request->popup->IsClosing())) {
        // The handle is let go for a frame and loaded again, until it yields a popup that is not
        // closing or the load fails.
        request->popup.Release();
        co_await NextFrame();
        request->popup.Load();
        while (request->popup.IsLoading())
            co_await NextFrame();
    }
    if (request->popup)
        Show(*request);
    else
        Fail(*request);
}

void RewardPopupVisualizer::Show(Request& request) {
    UIGenericRewardPopup& popup = *request.popup;
    // The request's address is the key for all three listeners, and `Cleanup` removes them by the
    // same key.
    popup.EventRewardClicked.Add(&request, [this](const Ref<UIRewardItem>& cell) { OnRewardClicked(cell); });
    popup.EventRewardCleanupStarted.Add(
        &request, [this](const std::vector<Ref<UIRewardItem>>& cells) { OnRewardCleanupStarted(cells); });
    popup.EventRewardPopupClosed.Add(
        &request, [this, &request](const Ref<UIGenericRewardPopup>&) { OnRewardPopupClosed(request); });

    const UIRewardCells* cells = nullptr;
    switch (request.kind) {
    case Kind::Plain: cells = &popup.ShowRewards({request.models}); break;
    case Kind::LevelUp:
        // The popup gets the new level itself, while the previous level serves only to work out
        // the text for unlocked game modes.
        cells = &popup.ShowLevelUpRewards(
            {{request.models},
             request.currentLevel,
             PlayerLevelUpLocalizationHelper::GetAllLevelUpLocalizedGameModeUnlockedString(request.previousLevel)});
        break;
    case Kind::Description:
        cells = &popup.ShowDescriptionRewards({{request.models}, request.descriptionKey, request.descriptionParams});
        break;
    }
    // Filled after the popup has made its cells. Assigning replaces any id still stored for a cell
    // that is used again.
    for (const auto& [cell, model] : *cells)
        rewardIDLookup[cell] = model.ItemId;
    request.loadCompleted();
}

void RewardPopupVisualizer::Fail(Request& request) {
    // The request is only silenced by its removal, and freed at the end of the frame.
    Cleanup(request);
    switch (request.kind) {
    case Kind::Plain:
        LOG.Error("Failed to create reward popup.");
        EventShowRewardsFailed(request.models);
        break;
    case Kind::LevelUp:
        LOG.Error("Failed to create reward popup.");
        EventShowLevelUpRewardsFailed(request.models, request.currentLevel);
        break;
    case Kind::Description:
        LOG.Error("Failed to create reward popup to show description reward.");
        EventShowDescriptionRewardsFailed(request.models, request.descriptionKey, request.descriptionParams);
        break;
    }
    // Callers wait for these to take their loading circle away and go on.
    request.loadCompleted();
    EventRewardPopupClosed();
}

void RewardPopupVisualizer::OnRewardClicked(const Ref<UIRewardItem>& cell) {
    if (const std::string* itemId = rewardIDLookup.TryGet(cell))
        return EventRewardClicked(*itemId);
    LOG.Error("RewardPopupVisualizer|OnRewardClicked: Item id that associate with being click UI item could not be "
              "found");
}

void RewardPopupVisualizer::OnRewardCleanupStarted(const std::vector<Ref<UIRewardItem>>& cells) {
    // The ids go as soon as the popup starts to give up its cells, so a cell reused later cannot
    // report the item of an earlier show.
    for (const Ref<UIRewardItem>& cell : cells)
        rewardIDLookup.erase(cell);
}

void RewardPopupVisualizer::OnRewardPopupClosed(Request& request) {
    // The request leaves the list before the event, so listeners do not count it any more in
    // `PopupCount`.
    Cleanup(request);
    EventRewardPopupClosed();
}

// The common end of a show, whether it closed, failed or was dropped. Listeners are removed while
// the handle still gives access to the popup, so before `Release`. Taking the request out of
// `requests` comes last, since the list owns it and the next show may then begin.
void RewardPopupVisualizer::Cleanup(Request& request) {
    request.showRoutine.Stop();
    if (request.popup) {
        request.popup->EventRewardClicked.Remove(&request);
        request.popup->EventRewardCleanupStarted.Remove(&request);
        request.popup->EventRewardPopupClosed.Remove(&request);
    }
    request.popup.Release();
    RemoveFirst(requests, &request);
}

// Ends the reveal and every show, working from the last request to the front one.
void RewardPopupVisualizer::CloseAllPopup() {
    showCharacterUnlockedRoutine.Stop();
    if (recruitmentVisualizer)
        recruitmentVisualizer->HideRecruitmentResult();
    while (!requests.empty()) {
        Request& request = *requests.back();
        // Fetched before `Cleanup`, which releases the handle. As `Cleanup` also removes the
        // listeners, disposing of the popup below does not reach `OnRewardPopupClosed`, and shows
        // dropped here raise no closing event.
        const Ref<UIGenericRewardPopup> popup = request.popup.Get();
        Cleanup(request);
        // Its cells go back to their pool before it goes.
        if (popup && !popup->IsSilenced())
            popup->Dispose();
    }
    // The cleanup listeners are gone by now, so the cells of a dropped popup are not erased one by
    // one and have to be cleared here.
    rewardIDLookup.clear();
}

} // namespace pellinor
