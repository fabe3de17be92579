/*
 * Decides which loot box campaigns the player is offered and runs the requests to open a box,
 * claim a pending draw, select a feature reward and read the history. Campaigns are filtered,
 * sorted, narrowed to a category and bundled with their prices, rates, rewards and player data
 * before listeners are told. A routine waits for the nearest start or end and then refreshes the
 * categories. Each kind of request has its own slot, which refuses a second call while busy.
 * Results that change the player are written to the user data before their event goes out.
 */
#include "game/recruitment/loot_box_controller.h"

#include "engine/core/random.h"
#include "game/app/game_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/requests/loot_box_requests.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/condition_data.h"
#include "game/data/records/loot_box_data.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"
#include "game/recruitment/recruitment_seen_campaign_manager.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG("LootBoxController| ");

} // namespace

void LootBoxDataByCampaign::Clear() {
    CampaignData = nullptr;
    PriceDataById.clear();
    RateDataById.clear();
    RewardDataById.clear();
}

void LootBoxCampaignAdditionalData::Clear() {
    PlayerGuaranteeAmountByCampaignId.clear();
    PlayerCurrencyById.clear();
    PlayerCampaignInfoByCampaignId.clear();
    RemainingTimeByCampaignId.clear();
}

// The containers are taken by value and moved, so a caller that is done with its data can move it
// in without a copy, while ConvertResult can also pass parts of a constant response.
void RewardDataContainer::SetData(std::string campaignId, std::string lootBoxId, CurrencyId currency, int priceAmount,
                                  int openAmount, std::vector<KeyValue<std::string, int>> rewardData,
                                  Map<int, std::vector<Shared<ExchangedRewardItemModel>>> exchangedData,
                                  bool isRewardPending) {
    CampaignId = std::move(campaignId);
    LootBoxId = std::move(lootBoxId);
    LootBoxPriceCurrency = currency;
    LootBoxPriceAmount = priceAmount;
    OpenAmount = openAmount;
    RewardData = std::move(rewardData);
    ExchangedData = std::move(exchangedData);
    IsRewardPending = isRewardPending;
}

LootBoxController::LootBoxController(GameController& gameController)
    : gameController(&gameController), gameDataManager(gameController.GetGameDataManager()),
      userDataManager(gameController.GetUserDataManager()),
      errorMessageController(gameController.GetErrorMessageController().Get()) {
    // Created in the body rather than in the initializer list, because the manager receives this
    // controller and the user data manager, which have to be in place first.
    seenCampaignManager = MakeOwned<RecruitmentSeenCampaignManager>(gameController, *this, *userDataManager);
    SharedContext::Add(this);
    subscriptions.Add(gameController.EventPreRestart, this, &LootBoxController::OnPreRestart);
}

void LootBoxController::Dispose() {
    // Set before anything is cancelled: the result handlers test this flag first, so an answer
    // delivered from here on is dropped instead of touching user data or raising events.
    isDisposed = true;
    for (RequestSlot* slot : {&openRequest, &claimPendingRequest, &selectFeatureRewardRequest, &searchRequest})
        slot->Cancel();
    subscriptions.Clear();
    remainingTimeRoutine.Stop();
    // The manager was given a reference to this controller, so it is disposed while the controller
    // is still whole.
    if (seenCampaignManager) {
        seenCampaignManager->Dispose();
        seenCampaignManager = nullptr;
    }
    SharedContext::Remove(this);
}

void LootBoxController::LogError(std::string_view message) {
    DebugLogHelper::LogError(message, LogChannel::StagingAndDevelopment);
}

// Availability

bool LootBoxController::IsCampaignAvailableByTime(const LootBoxCampaignData& campaign) {
    // A campaign missing either date is never available; an open end has to be written as a far
    // date.
    if (!campaign.StartDate || !campaign.EndDate)
        return false;
    const DateTime now = ServerNow();
    // The start belongs to the window and the end does not. A campaign from 10:00 to 12:00 is
    // available at exactly 10:00 and gone at exactly 12:00, so two campaigns that follow each
    // other do not overlap.
    return *campaign.StartDate <= now && now < *campaign.EndDate;
}

bool LootBoxController::IsConditionPass(const std::string& conditionId, const LootBoxCampaignData& campaign) const {
    const Shared<GameConditionData> condition = gameDataManager->TryGetGameConditionByID(conditionId);
    // An id without a record counts as failed, so a mistyped condition hides or locks the campaign
    // rather than opening it.
    if (!condition)
        return false;
    // This kind of condition is judged for a particular campaign, so the campaign's id goes along
    // as an argument; other kinds are evaluated without one.
    if (condition->UnlockCondition == GameConditionEnum::LootBoxRestriction)
        return GameConditionHelper::IsPassGameCondition(*condition, {campaign.ID});
    return GameConditionHelper::IsPassGameCondition(*condition);
}

bool LootBoxController::IsCampaignAvailableByCondition(const LootBoxCampaignData& campaign) const {
    // Every listed condition has to pass. An empty list passes, so a campaign without conditions
    // depends on its dates, location and tutorial flag alone.
    return std::ranges::all_of(campaign.AvailableConditions,
                               [&](const std::string& id) { return IsConditionPass(id, campaign); });
}

bool LootBoxController::IsCampaignAvailableByExtraCondition(const LootBoxCampaignData& campaign) const {
    // The tutorial flag must equal the current mode, which works both ways: tutorial mode hides
    // ordinary campaigns, and normal play hides the tutorial ones.
    return campaign.Location == CampaignLocationEnum(CampaignLocationEnum::Recruit)->LocationString &&
           campaign.IsTutorial == isTutorialMode;
}

// An empty unlock condition means unlocked. Availability does not ask this question, so a campaign
// can be listed while it is still locked.
bool LootBoxController::IsCampaignUnlockByCondition(const LootBoxCampaignData& campaign) const {
    return campaign.UnlockCondition.empty() || IsConditionPass(campaign.UnlockCondition, campaign);
}

std::vector<Shared<LootBoxCampaignData>> LootBoxController::GetAvailableCampaign() const {
    std::vector<Shared<LootBoxCampaignData>> available;
    for (const auto& [id, campaign] : gameDataManager->GetAllLootBoxCampaignData()) {
        if (IsCampaignAvailableByTime(*campaign) && IsCampaignAvailableByCondition(*campaign) &&
            IsCampaignAvailableByExtraCondition(*campaign))
            available.push_back(campaign);
    }
    return available;
}

// Applies the same three tests as GetAvailableCampaign to the campaign that owns the box. A new
// availability rule has to go into both, or a box could count as available while its campaign is
// not listed. An unknown box or campaign gives false.
bool LootBoxController::IsCampaignAvailable(const std::string& lootBoxId) const {
    const Shared<LootBoxCampaignData> campaign = TryGetCampaignDataByLootBoxId(lootBoxId);
    return campaign && IsCampaignAvailableByTime(*campaign) && IsCampaignAvailableByCondition(*campaign) &&
           IsCampaignAvailableByExtraCondition(*campaign);
}

// Lookups

Shared<LootBoxCampaignData> LootBoxController::TryGetCampaignDataById(const std::string& campaignId) const {
    Shared<LootBoxCampaignData> campaign = gameDataManager->TryGetLootBoxCampaignData(campaignId);
    if (!campaign)
        LogError(fmt::format("[LootBoxController] TryGetCampaignDataById: don't have campaign[{}]", campaignId));
    return campaign;
}

Shared<LootBoxData> LootBoxController::TryGetLootBoxDataById(const std::string& lootBoxId) const {
    Shared<LootBoxData> lootBox = gameDataManager->TryGetLootBoxData(lootBoxId);
    if (!lootBox)
        LogError(fmt::format("[LootBoxController] TryGetLootBoxDataById: don't have lootbox[{}]", lootBoxId));
    return lootBox;
}

Shared<LootBoxCampaignData> LootBoxController::TryGetCampaignDataByLootBoxId(const std::string& lootBoxId) const {
    const Shared<LootBoxData> lootBox = gameDataManager->TryGetLootBoxData(lootBoxId);
    if (!lootBox) {
        LogError(fmt::format("[LootBoxController] TryGetLootBoxDataById: don't have loot box[{}]", lootBoxId));
        return nullptr;
    }
    return TryGetCampaignDataById(lootBox->CampaignID);
}

// Joins one campaign with its prices, the rates those prices name, and the rewards of its reward
// groups. It gives either a bundle in which all of these are present or nothing at all.
std::optional<LootBoxDataByCampaign>
LootBoxController::TryGetLootBoxDataByCampaign(const std::string& campaignId) const {
    LootBoxDataByCampaign bundle;
    bundle.CampaignData = TryGetCampaignDataById(campaignId);
    if (!bundle.CampaignData) {
        LogError("LootBox Campaign invalid : " + campaignId);
        return std::nullopt;
    }
    for (const Shared<LootBoxPriceData>& price : gameDataManager->GetAllLootBoxPriceDataByCampaignId(campaignId)) {
        bundle.PriceDataById[price->ID] = price;
        // Rates are keyed by their own id, so prices that share a rate share one entry: two prices
        // with the same rate give two price entries and one rate entry. A price whose rate is
        // unknown stays in the bundle without it.
        if (const Shared<LootBoxRateData> rate = gameDataManager->TryGetLootBoxRateData(price->Rate))
            bundle.RateDataById[price->Rate] = rate;
    }
    for (const std::string& group : bundle.CampaignData->Rewards) {
        for (const Shared<LootBoxRewardData>& reward : gameDataManager->GetAllLootBoxRewardDataByRewardGroup(group))
            bundle.RewardDataById[reward->ID] = reward;
    }
    // One empty table rejects the campaign. The logged sizes stand in the order prices, rates,
    // rewards, so 2, 0, 5 points to rates that could not be found.
    if (bundle.PriceDataById.empty() || bundle.RateDataById.empty() || bundle.RewardDataById.empty()) {
        LogError(fmt::format("LootBox Data invalid : {}, {}, {}", bundle.PriceDataById.size(),
                             bundle.RateDataById.size(), bundle.RewardDataById.size()));
        return std::nullopt;
    }
    return bundle;
}

// Listing

std::vector<Shared<LootBoxCampaignData>> LootBoxController::SortedAvailableCampaigns() const {
    std::vector<Shared<LootBoxCampaignData>> campaigns = GetAvailableCampaign();
    // Highest Sort first. The sort is stable, so campaigns with equal values keep the order of the
    // data table and do not swap places between refreshes: 5, 9, 5 becomes 9, 5, 5 with both fives
    // in their former order.
    std::ranges::stable_sort(campaigns, std::greater<>(), [](const auto& campaign) { return campaign->Sort; });
    return campaigns;
}

void LootBoxController::SelectAllCampaign() {
    // Clearing the category is what later makes ReList rebuild the full list instead of a single
    // category.
    currentCategory = {};
    SetCurrentAllCampaignInCategory(SortedAvailableCampaigns());
}

void LootBoxController::SelectCampaignByCategory(LootBoxCategoryEnum category) {
    // Without a list of categories there is nothing to choose from; RefreshAvailableCategory has
    // to have succeeded first.
    if (!availableCategory)
        return;
    // A category that is no longer offered is not selected. The categories are refreshed and
    // announced instead, while currentCategory keeps its earlier value.
    if (std::ranges::find(*availableCategory, category) == availableCategory->end()) {
        RefreshAvailableCategory();
        return;
    }
    currentCategory = category;
    std::vector<Shared<LootBoxCampaignData>> campaigns;
    for (const Shared<LootBoxCampaignData>& campaign : SortedAvailableCampaigns()) {
        if (campaign->Type == category)
            campaigns.push_back(campaign);
    }
    SetCurrentAllCampaignInCategory(std::move(campaigns));
}

void LootBoxController::SetAvailableCategory(std::optional<std::vector<LootBoxCategoryEnum>> categories) {
    availableCategory = std::move(categories);
    // Listeners get a pointer to the member itself, or null when no category is available. The
    // next call replaces what it points to, so it should not be kept.
    AvailableCategoryUpdated(availableCategory ? &*availableCategory : nullptr);
}

void LootBoxController::RefreshAvailableCategory() {
    const std::vector<Shared<LootBoxCampaignData>> campaigns = SortedAvailableCampaigns();
    if (campaigns.empty()) {
        LogError("[LootBoxController] RefreshAvailableCampaign: don't have available campaign");
        SetAvailableCategory(std::nullopt);
        // The new routine waits a second first, so that a start at the present second cannot loop within one step.
        RestartRemainingTimeRoutine(true);
        return;
    }
    std::vector<LootBoxCategoryEnum> categories;
    // Categories appear in the order of their highest sorted campaign. Campaigns sorted 9, 7, 5
    // with the types A, B, A give the categories A, B.
    for (const Shared<LootBoxCampaignData>& campaign : campaigns) {
        if (std::ranges::find(categories, campaign->Type) == categories.end())
            categories.push_back(campaign->Type);
    }
    SetAvailableCategory(std::move(categories));
}

// No value and an empty list mean different things. No value stops the timer and announces null;
// an empty list is announced as an empty map and leaves the timer running for the next start.
void LootBoxController::SetCurrentAllCampaignInCategory(
    std::optional<std::vector<Shared<LootBoxCampaignData>>> campaigns) {
    currentAllCampaignInCategory = std::move(campaigns);
    if (!currentAllCampaignInCategory) {
        remainingTimeRoutine.Stop();
        campaignMap.clear();
        AvailableCampaignUpdated(nullptr, LootBoxCampaignAdditionalData());
        return;
    }
    CampaignMap built;
    for (const Shared<LootBoxCampaignData>& campaign : *currentAllCampaignInCategory) {
        // The id is the key of the map and of the player data, so a campaign without one is
        // reported and left out while the rest of the list goes on.
        if (campaign->ID.empty()) {
            LogError(fmt::format("[LootBoxController]: there is a campaign that has null Id! The details id is {}. "
                                 "Please check your game data.",
                                 campaign->DetailsID));
            continue;
        }
        if (built.contains(campaign->ID))
            continue;
        std::optional<LootBoxDataByCampaign> bundle = TryGetLootBoxDataByCampaign(campaign->ID);
        // One incomplete campaign abandons the whole listing: campaignMap keeps its former
        // content, the timer is not restarted and no update is announced. This is why the new map
        // is built in a local variable.
        if (!bundle) {
            LogError("[LootBoxController] TryUpdateDataAfterSetCurrentAllCampaignInCategory: don't have available "
                     "campaign");
            return;
        }
        built[campaign->ID] = std::move(*bundle);
    }
    campaignMap = std::move(built);
    additionalData = BuildAdditionalData(*currentAllCampaignInCategory);
    // The moment the timer waits for is fixed when its routine starts, so each new listing begins
    // a new one.
    RestartRemainingTimeRoutine(false);
    AvailableCampaignUpdated(&campaignMap, additionalData);
}

LootBoxCampaignAdditionalData
LootBoxController::BuildAdditionalData(const std::vector<Shared<LootBoxCampaignData>>& campaigns) const {
    LootBoxCampaignAdditionalData data;
    // Collects the player's side of the listed campaigns as a snapshot: currencies, guarantees and
    // remaining times are those of this call and do not move on until the list is built again.
    UserDataModel& user = userDataManager->UserData();
    const auto& guarantees = user.GetPlayerLootBoxGuarantee().GuaranteePool();
    const auto& infos = user.GetPlayerLootBoxCampaign().CampaignPool();
    const DateTime now = ServerNow();
    for (const Shared<LootBoxCampaignData>& campaign : campaigns) {
        if (campaign->ID.empty())
            continue;
        // Guarantees are stored by StackId and not by campaign, so campaigns with the same StackId
        // show the same counts. A player without an entry gets an empty map rather than a missing
        // key.
        const auto guarantee = guarantees.find(campaign->StackId);
        data.PlayerGuaranteeAmountByCampaignId[campaign->ID] = guarantee != guarantees.end() && guarantee->second
                                                                   ? guarantee->second->StackByRarity
                                                                   : Map<std::string, int>();
        for (const Shared<LootBoxPriceData>& price :
             gameDataManager->GetAllLootBoxPriceDataByCampaignId(campaign->ID)) {
            // Prices in the same currency write the same entry again with the same balance, so
            // duplicates do no harm.
            data.PlayerCurrencyById[price->CurrencyID] = user.GetPlayerWallet().GetPlayerCurrency(price->CurrencyID);
        }
        if (const auto info = infos.find(campaign->ID); info != infos.end() && info->second) {
            // The pending reward is taken out of the copy alone. The player's own record keeps it,
            // and ClaimPending reads it from there.
            LootBoxCampaignInfoModel copy = *info->second;
            copy.PendingReward = nullptr;
            data.PlayerCampaignInfoByCampaignId[campaign->ID] = copy;
        }
        data.RemainingTimeByCampaignId[campaign->ID] = campaign->EndDate ? *campaign->EndDate - now : TimeSpan();
    }
    return data;
}

void LootBoxController::RestartRemainingTimeRoutine(bool isWaitingFirst) {
    remainingTimeRoutine.Restart(RemainingTimeRoutine(isWaitingFirst));
}

// Finds the next moment at which the set of available campaigns can change by date, waits for it,
// and refreshes the categories. Changes that come from conditions do not wake it.
Routine LootBoxController::RemainingTimeRoutine(bool isWaitingFirst) {
    const DateTime now = ServerNow();
    DateTime nearestStart = DateTime::MaxValue();
    for (const auto& [id, campaign] : gameDataManager->GetAllLootBoxCampaignData()) {
        // Starts in the past are ignored, since they can no longer change anything. All campaigns
        // are looked at here, because one that is yet to start is not in the available list.
        if (campaign->StartDate && *campaign->StartDate >= now)
            nearestStart = std::min(nearestStart, *campaign->StartDate);
    }
    DateTime nearestEnd = DateTime::MaxValue();
    for (const Shared<LootBoxCampaignData>& campaign : GetAvailableCampaign()) {
        if (campaign->EndDate)
            nearestEnd = std::min(nearestEnd, *campaign->EndDate);
    }
    // At 10:00, with a start due at 11:00 and an available campaign ending at 10:30, the routine
    // wakes at 10:30. With neither in sight the target is the maximum date, and it waits until it
    // is stopped or restarted.
    const DateTime nearest = std::min(nearestStart, nearestEnd);
    if (isWaitingFirst)
        co_await WaitRealSeconds(1);
    // The server's time is read again every second instead of sleeping for the whole span, so a
    // correction of the clock is followed. The loop ends once that moment is reached, when a
    // starting campaign already counts as available and an ending one no longer does.
    while ((nearest - ServerNow()).Ticks() > 0)
        co_await WaitRealSeconds(1);
    // This announces the categories and not the campaigns. With campaigns available the routine
    // ends here, and the next listing starts a new one.
    RefreshAvailableCategory();
}

// Opening

bool LootBoxController::CanOpen(const std::string& lootBoxId) const {
    if (lootBoxId.empty()) {
        LogError("LootBoxController:lootBoxId is null or empty!!");
        return false;
    }
    if (!userDataManager->VerifyPlayerData()) {
        LogError("LootBoxController: player id is null or empty!! Trying to call this when there is no user?");
        return false;
    }
    const Shared<LootBoxData> lootBox = TryGetLootBoxDataById(lootBoxId);
    if (!lootBox)
        return false;
    // A balance equal to the price is enough: 300 opens a box that costs 300, and 299 does not.
    if (userDataManager->UserData().GetPlayerWallet().GetPlayerCurrency(lootBox->CurrencyID) >= lootBox->Price)
        return true;
    DebugLogHelper::Log("Loot box: Player doesn't have enough currency to open loot box id - " + lootBoxId,
                        LogLevel::Info, LogChannel::Development);
    return false;
}

void LootBoxController::PrepareForResult() {
    // Run before a draw is requested, so that the previous reward cannot be taken for the new one
    // and history pages from before the draw are not served after it.
    currentReward = {};
    historyCache.clear();
    // An unfinished search could put an old page back into the cleared cache. Its cancellation is
    // announced as a failure, so that a history view waiting for it gets an answer.
    CancelSearch(true);
}

void LootBoxController::Open(const std::string& lootBoxId) {
    // The busy check comes before PrepareForResult; otherwise a second tap would wipe the state
    // and cancel a search without sending anything.
    if (openRequest.IsRequesting()) {
        LOG.Warning("Open: There is ongoing request, will do nothing.");
        return;
    }
    if (!CanOpen(lootBoxId))
        LOG.Warning("Open: Trying to call Open but CanOpen() is false?");
    LOG.Info("Open: Open loot box ID = {}", lootBoxId);
    PrepareForResult();
    openRequest.Send<OpenLootBoxBackendRequest>(lootBoxId, userDataManager->GetUserID(),
                                                Bind(this, &LootBoxController::OnOpenResult));
}

void LootBoxController::ClaimPending(const std::string& campaignId) {
    if (claimPendingRequest.IsRequesting()) {
        LOG.Warning("ClaimPending: There is ongoing request, will do nothing.");
        return;
    }
    const auto& infos = userDataManager->UserData().GetPlayerLootBoxCampaign().CampaignPool();
    // The campaign must be in the player's own records, which is where the pending reward is kept.
    // Without an entry nothing is sent and no finished event is raised.
    const auto info = infos.find(campaignId);
    if (info == infos.end() || !info->second) {
        LOG.Error("ClaimPending: Fail to find campaign info with Id <{}> from user data.", campaignId);
        return;
    }
    // The box id serves the currency check and the log message; the request itself names the
    // campaign.
    const std::string lootBoxId = info->second->PendingReward ? info->second->PendingReward->LootBoxId : "";
    if (!CanOpen(lootBoxId)) {
        LOG.Error("ClaimPending: Calling claim pending while can't open it should not happen. Player might have not "
                  "enough currency for loot box with Id <{}> from campaign with Id <{}>.",
                  lootBoxId, campaignId);
    }
    PrepareForResult();
    claimPendingRequest.Send<LootBoxClaimPendingBackendRequest>(userDataManager->GetUserID(), campaignId,
                                                                Bind(this, &LootBoxController::OnClaimPendingResult));
}

void LootBoxController::OnOpenResult(const EventResponseModel<LootBoxResultModel>& response) {
    OnLootBoxResult(response, false);
}

void LootBoxController::OnClaimPendingResult(const EventResponseModel<LootBoxResultModel>& response) {
    OnLootBoxResult(response, true);
}

// A failure of either kind is announced, so that the screen waiting behind its loading screen can leave it.
void LootBoxController::OnLootBoxResult(const EventResponseModel<LootBoxResultModel>& response, bool isClaim) {
    if (isDisposed)
        return;
    // Opening and claiming share this path and differ in the event, the log texts and the user
    // data update. The reference picks the event once, so every exit below reports to the right
    // listeners.
    Event<bool, const RewardDataContainer&>& finished =
        isClaim ? EventClaimPendingLootBoxFinished : OnOpenLootBoxFinished;
    // Network failure is tested first, because the success flag, the data and the error code count
    // for something once an answer has arrived. No error message is shown from this branch.
    if (!response.IsNetworkSuccess) {
        if (isClaim)
            LOG.Error("OnClaimPendingLootBoxResult: Claim pending command has failed due to network error.");
        else
            LogError("LootBoxController: Open command has failed due to network error");
        finished(false, RewardDataContainer());
        return;
    }
    if (!response.IsSuccess || !response.Data) {
        if (isClaim)
            LOG.Error("OnClaimPendingLootBoxResult: Claim pending command has failed.");
        else
            LogError("Backend: Open loot box has failed.");
        ShowError(response.ErrorCode);
        finished(false, RewardDataContainer());
        return;
    }
    const LootBoxResultModel& result = *response.Data;
    UserDataModel& user = userDataManager->UserData();
    if (isClaim)
        user.UpdatePlayerFromClaimPendingLootBoxResponse(result);
    else
        user.UpdatePlayerFromOpenLootBoxResponse(result);
    RewardDataContainer converted;
    // A successful answer without items leaves the container empty. Listeners are still told of
    // success, and TryGetCurrentReward then reports no reward.
    if (result.GachaResult && !result.GachaResult->Items.empty())
        converted = ConvertResult(result);
    // Comes after the user data update, because the list copies balances and guarantees from it.
    // With 300 owned and 300 spent, listing earlier would still announce 300 instead of 0.
    ReList();
    // Stored before the event, so that a listener asking TryGetCurrentReward from its handler
    // finds the same reward that it was passed.
    currentReward = converted;
    finished(true, converted);
}

void LootBoxController::ReList() {
    // Keeps the player's present view after a draw. If the category is no longer offered,
    // SelectCampaignByCategory refreshes the categories instead of listing.
    if (currentCategory && availableCategory)
        SelectCampaignByCategory(currentCategory);
    else
        SelectAllCampaign();
}

// Mixes the order of a pending draw and moves the exchange data along with it. Exchanges are keyed
// by position in the draw, so after mixing, the old positions would point to the wrong items.
RewardAndExchangeContainer LootBoxController::ShuffleReward(const GachaResultModel& result) {
    std::vector<KeyValue<std::string, int>> draws = result.Items;
    // Exchanges are gathered by item key in draw order, before anything moves. For the draws A, B,
    // A, C with exchanges x0 at 0 and x2 at 2, the entry for A holds x0, x2.
    Map<std::string, std::vector<std::vector<Shared<ExchangedRewardItemModel>>>> stacks;
    for (int index = 0; index < Count(draws); ++index) {
        if (const auto exchange = result.ExchangedRewardItems.find(index);
            exchange != result.ExchangedRewardItems.end())
            stacks[draws[index].Key].push_back(exchange->second);
    }
    // Fewer than three draws keep the order in which they came.
    if (draws.size() >= 3) {
        for (int index = 0; index <= Count(draws) - 3; ++index)
            std::swap(draws[index], draws[Random::Range(index, Count(draws))]);
    }
    RewardAndExchangeContainer shuffled{.Reward = draws};
    // Walks from the end and takes the last exchange gathered for each key, so repeated items
    // receive theirs in the original sequence. If A, B, A, C has become C, A, B, A, position 3
    // gets x2 and position 1 gets x0.
    for (int index = Count(draws) - 1; index >= 0; --index) {
        const auto stack = stacks.find(draws[index].Key);
        if (stack == stacks.end() || stack->second.empty())
            continue;
        shuffled.Exchange[index] = stack->second.back();
        stack->second.pop_back();
    }
    return shuffled;
}

RewardDataContainer LootBoxController::ConvertResult(const LootBoxResultModel& result) const {
    // Requires a result with a GachaResult, which OnLootBoxResult checks before calling.
    const GachaResultModel& gacha = *result.GachaResult;
    RewardDataContainer converted;
    // A pending reward is shown in mixed order; a final one keeps the server's order, and so its
    // exchange positions can be used as they are.
    if (gacha.IsRewardPending) {
        RewardAndExchangeContainer shuffled = ShuffleReward(gacha);
        converted.SetData(result.CampaignId, result.LootBoxId, result.LootBoxCurrency, result.LootBoxPrice,
                          result.OpenedAmount, std::move(shuffled.Reward), std::move(shuffled.Exchange), true);
    } else {
        converted.SetData(result.CampaignId, result.LootBoxId, result.LootBoxCurrency, result.LootBoxPrice,
                          result.OpenedAmount, gacha.Items, gacha.ExchangedRewardItems, false);
    }
    // The log lists the items in the server's order, so for a pending reward it can differ from
    // the order in the returned container.
    std::string items;
    for (const auto& draw : gacha.Items)
        items += fmt::format("Item : {}, Amount : {} \n", draw.Key, draw.Value);
    std::string exchanges;
    for (const auto& [index, exchange] : gacha.ExchangedDictionary)
        exchanges += fmt::format("Exchange[{}] : {}, Amount : {} \n", index, exchange.Key, exchange.Value);
    DebugLogHelper::Log(fmt::format("LootBoxController| Successfully receive loot box result with result "
                                    "\nisRewardPending = <{}>\n\n{}\n\n{}",
                                    gacha.IsRewardPending ? "True" : "False", items, exchanges),
                        LogLevel::Info, LogChannel::StagingAndDevelopment);
    return converted;
}

std::optional<RewardDataContainer> LootBoxController::TryGetCurrentReward() const {
    // The box id marks whether a reward is held: a default container has none, and
    // PrepareForResult and OnPreRestart both reset to that.
    if (currentReward.LootBoxId.empty())
        return std::nullopt;
    return currentReward;
}

// Feature reward

void LootBoxController::SelectFeatureReward(const std::string& campaignId, const std::string& rewardId) {
    if (selectFeatureRewardRequest.IsRequesting()) {
        LOG.Warning("SelectFeatureReward: There is ongoing request, will do nothing.");
        return;
    }
    // Both ids are required, and a refusal here raises no event, so a caller must not wait for the
    // finished event after passing an empty one.
    if (campaignId.empty() || rewardId.empty()) {
        LOG.Error("SelectFeatureReward: campaignId[{}] or rewardId[{}] cannot be null", campaignId, rewardId);
        return;
    }
    selectFeatureRewardRequest.Send<LootBoxUpdateSelectFeatureRewardBackendRequest>(
        userDataManager->GetUserID(), campaignId, rewardId,
        Bind(this, &LootBoxController::OnSelectFeatureRewardResult));
}

void LootBoxController::OnSelectFeatureRewardResult(
    const EventResponseModel<LootBoxSelectFeatureRewardResultModel>& response) {
    if (isDisposed)
        return;
    if (!response.IsNetworkSuccess) {
        LogError("LootBoxController OnSelectFeatureRewardResult: select feature reward command has failed due to "
                 "network error");
        EventLootBoxSelectFeatureRewardFinished(false, nullptr);
        return;
    }
    if (!response.IsSuccess || !response.Data) {
        LogError("LootBoxController OnSelectFeatureRewardResult: select feature reward has failed.");
        ShowError(response.ErrorCode);
        EventLootBoxSelectFeatureRewardFinished(false, nullptr);
        return;
    }
    // The player's record is updated before the event, so listeners can read the new selection
    // from the user data. Unlike a draw, this does not rebuild the campaign list.
    userDataManager->UserData().UpdatePlayerFromSelectFeatureRewardLootBoxResponse(*response.Data);
    EventLootBoxSelectFeatureRewardFinished(true, response.Data);
}

// Guarantees and history

const Map<std::string, int>*
LootBoxController::TryGetLootBoxGuaranteeByCampaignId(const std::string& campaignId) const {
    // The result points into the user data, so it is for reading at once and not for keeping
    // across an update. Null covers an empty pool, an unknown campaign and a player without an
    // entry for its StackId.
    const auto& pool = userDataManager->UserData().GetPlayerLootBoxGuarantee().GuaranteePool();
    if (pool.empty())
        return nullptr;
    const Shared<LootBoxCampaignData> campaign = gameDataManager->TryGetLootBoxCampaignData(campaignId);
    if (!campaign) {
        LogError("TryGetLootBoxGuaranteeByCampaignId : Unable to get loot box data of id : [" + campaignId + "]");
        return nullptr;
    }
    const auto found = pool.find(campaign->StackId);
    return found != pool.end() && found->second ? &found->second->StackByRarity : nullptr;
}

void LootBoxController::SearchLootBoxHistory(int pageNumber, int howManyPerPage, LootBoxBannerTypeEnum bannerType) {
    // Pages count from 1. A refused request is logged and raises no event.
    if (pageNumber < 1 || howManyPerPage < 1) {
        LogError(fmt::format("Fail to search for loot box history: page number {}, how many per page {}", pageNumber,
                             howManyPerPage));
        return;
    }
    // The cache is keyed by banner type and then by page and page size, so page 2 at 10 per page
    // is stored as "2,10" and is not reused for "2,20". A hit raises the event before this method
    // returns, even while another search is running.
    if (const auto pages = historyCache.find(bannerType.Value()); pages != historyCache.end()) {
        if (const auto page = pages->second.find(fmt::format("{},{}", pageNumber, howManyPerPage));
            page != pages->second.end()) {
            EventLootBoxHistoryReceived(true, page->second);
            return;
        }
    }
    if (searchRequest.IsRequesting())
        return;
    // Remembered for OnSearchResult, which files the page under it. It cannot change while the
    // request is out, because a second search is refused above.
    searchingBannerType = bannerType;
    searchRequest.Send<SearchLootBoxBackendRequest>(userDataManager->GetUserID(), pageNumber, howManyPerPage,
                                                    bannerType.Value(), Bind(this, &LootBoxController::OnSearchResult));
}

void LootBoxController::OnSearchResult(const EventResponseModel<HistoryPage>& response) {
    if (isDisposed)
        return;
    if (!response.IsNetworkSuccess) {
        LogError("LootBoxController: Search command has failed due to network error");
        EventLootBoxHistoryReceived(false, nullptr);
        return;
    }
    if (!response.IsSuccess || !response.Data) {
        LogError("Backend: Search loot box has failed.");
        ShowError(response.ErrorCode);
        EventLootBoxHistoryReceived(false, nullptr);
        return;
    }
    // Filed under the page and size that the answer reports. These have to match the numbers asked
    // for, or the next search for the same page will miss the cache.
    historyCache[searchingBannerType.Value()][fmt::format("{},{}", response.Data->Page, response.Data->HowMany)] =
        response.Data;
    EventLootBoxHistoryReceived(true, response.Data);
}

// Does nothing without a running search, so no failure is announced to listeners who are waiting
// for nothing. A restart cancels silently, and a new draw does so with an announcement.
void LootBoxController::CancelSearch(bool isAnnounced) {
    if (!searchRequest.IsRequesting())
        return;
    searchRequest.Cancel();
    if (isAnnounced)
        EventLootBoxHistoryReceived(false, nullptr);
}

void LootBoxController::OnPreRestart() {
    // Clears the session's state ahead of a restart. Listeners receive null for the categories
    // first and then for the campaigns, and the second call also stops the timer, which would
    // otherwise refresh the categories again.
    SetAvailableCategory(std::nullopt);
    SetCurrentAllCampaignInCategory(std::nullopt);
    additionalData.Clear();
    historyCache.clear();
    CancelSearch(false);
    currentReward = {};
}

void LootBoxController::ShowError(const std::string& code) const {
    // The error controller may be absent, in which case the failure is still logged and announced
    // by the callers but no message is shown.
    if (errorMessageController)
        errorMessageController->ShowError(code);
}

} // namespace pellinor
