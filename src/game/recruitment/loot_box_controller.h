#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/backend/enums/loot_box_enums.h"
#include "game/backend/models/loot_box_models.h"
#include "game/backend/models/response_model.h"
#include "game/backend/request_slot.h"
#include "game/foundation/logging.h"

namespace pellinor {

class ErrorMessageController;
class GameController;
class GameDataManager;
class RecruitmentSeenCampaignManager;
class UserDataManager;
struct LootBoxCampaignData;
struct LootBoxData;
struct LootBoxPriceData;
struct LootBoxRateData;
struct LootBoxRewardData;

/// Everything the recruitment screens need about one campaign.
struct LootBoxDataByCampaign {
    void Clear();

    Shared<LootBoxCampaignData> CampaignData;
    Map<std::string, Shared<LootBoxPriceData>> PriceDataById;
    Map<std::string, Shared<LootBoxRateData>> RateDataById;
    Map<std::string, Shared<LootBoxRewardData>> RewardDataById;
};

/// The player's side of the listed campaigns.
struct LootBoxCampaignAdditionalData {
    void Clear();

    /// Rarity-group key to count, for the campaign's stack.
    Map<std::string, Map<std::string, int>> PlayerGuaranteeAmountByCampaignId;
    Map<CurrencyId, int> PlayerCurrencyById;
    Map<std::string, LootBoxCampaignInfoModel> PlayerCampaignInfoByCampaignId;
    Map<std::string, TimeSpan> RemainingTimeByCampaignId;
};

/// One opened result as the result screens show it. The default value stands for no result.
struct RewardDataContainer {
    void SetData(std::string campaignId, std::string lootBoxId, CurrencyId currency, int priceAmount, int openAmount,
                 std::vector<KeyValue<std::string, int>> rewardData,
                 Map<int, std::vector<Shared<ExchangedRewardItemModel>>> exchangedData, bool isRewardPending);

    std::string CampaignId;
    std::string LootBoxId;
    CurrencyId LootBoxPriceCurrency;
    int LootBoxPriceAmount = 0;
    int OpenAmount = 0;
    /// One per draw, in display order.
    std::vector<KeyValue<std::string, int>> RewardData;
    /// By draw index: what was given instead of that draw.
    Map<int, std::vector<Shared<ExchangedRewardItemModel>>> ExchangedData;
    bool IsRewardPending = false;
};

struct RewardAndExchangeContainer {
    std::vector<KeyValue<std::string, int>> Reward;
    Map<int, std::vector<Shared<ExchangedRewardItemModel>>> Exchange;
};

/// The recruitment service: which campaigns are open now with their prices, rates and rewards; opening loot boxes,
/// claiming a pending reroll and choosing a feature reward through the backend; the paged history; the guarantee
/// counters; and a new look at the campaigns when the nearest one starts or ends.
class LootBoxController : public Object {
public:
    using CampaignMap = Map<std::string, LootBoxDataByCampaign>;
    using HistoryPage = PagingModel<LootBoxHistoryModel>;

    Event<bool, const RewardDataContainer&> OnOpenLootBoxFinished;
    Event<bool, const RewardDataContainer&> EventClaimPendingLootBoxFinished;
    /// The map is null when the list was cleared.
    Event<const CampaignMap*, const LootBoxCampaignAdditionalData&> AvailableCampaignUpdated;
    Event<const std::vector<LootBoxCategoryEnum>*> AvailableCategoryUpdated;
    Event<bool, Shared<HistoryPage>> EventLootBoxHistoryReceived;
    Event<bool, Shared<LootBoxSelectFeatureRewardResultModel>> EventLootBoxSelectFeatureRewardFinished;

    explicit LootBoxController(GameController& gameController);
    void Dispose();

    bool IsTutorialMode() const { return isTutorialMode; }
    void SetTutorialMode(bool isTutorial) { isTutorialMode = isTutorial; }
    RecruitmentSeenCampaignManager& GetRecruitmentSeenCampaignManager() const { return *seenCampaignManager; }

    void SelectAllCampaign();
    void SelectCampaignByCategory(LootBoxCategoryEnum category);
    const std::optional<std::vector<Shared<LootBoxCampaignData>>>& CurrentAllCampaignInCategory() const {
        return currentAllCampaignInCategory;
    }
    void SetCurrentAllCampaignInCategory(std::optional<std::vector<Shared<LootBoxCampaignData>>> campaigns);
    const std::optional<std::vector<LootBoxCategoryEnum>>& AvailableCategory() const { return availableCategory; }
    void SetAvailableCategory(std::optional<std::vector<LootBoxCategoryEnum>> categories);
    const CampaignMap& CampaignDataMap() const { return campaignMap; }
    const LootBoxCampaignAdditionalData& AdditionalData() const { return additionalData; }

    /// In table order.
    std::vector<Shared<LootBoxCampaignData>> GetAvailableCampaign() const;
    bool IsCampaignAvailable(const std::string& lootBoxId) const;
    static bool IsCampaignAvailableByTime(const LootBoxCampaignData& campaign);
    bool IsCampaignAvailableByCondition(const LootBoxCampaignData& campaign) const;
    bool IsCampaignAvailableByExtraCondition(const LootBoxCampaignData& campaign) const;
    bool IsCampaignUnlockByCondition(const LootBoxCampaignData& campaign) const;

    [[nodiscard]] Shared<LootBoxCampaignData> TryGetCampaignDataById(const std::string& campaignId) const;
    [[nodiscard]] Shared<LootBoxData> TryGetLootBoxDataById(const std::string& lootBoxId) const;
    [[nodiscard]] Shared<LootBoxCampaignData> TryGetCampaignDataByLootBoxId(const std::string& lootBoxId) const;
    [[nodiscard]] std::optional<LootBoxDataByCampaign> TryGetLootBoxDataByCampaign(const std::string& campaignId) const;

    bool CanOpen(const std::string& lootBoxId) const;
    /// Sends even when `CanOpen` is false: the backend decides.
    void Open(const std::string& lootBoxId);
    void ClaimPending(const std::string& campaignId);
    void SelectFeatureReward(const std::string& campaignId, const std::string& rewardId);
    [[nodiscard]] std::optional<RewardDataContainer> TryGetCurrentReward() const;
    /// The live counters of the campaign's stack, or nothing.
    [[nodiscard]] const Map<std::string, int>* TryGetLootBoxGuaranteeByCampaignId(const std::string& campaignId) const;
    void SearchLootBoxHistory(int pageNumber, int howManyPerPage, LootBoxBannerTypeEnum bannerType);

    /// Shared with the recruitment screens.
    static void LogError(std::string_view message);
    /// A pending result's draws in their shown order: each character keeps its number of exchanged draws, and the
    /// first occurrence is the one granted as such.
    static RewardAndExchangeContainer ShuffleReward(const GachaResultModel& result);

private:
    bool IsConditionPass(const std::string& conditionId, const LootBoxCampaignData& campaign) const;
    std::vector<Shared<LootBoxCampaignData>> SortedAvailableCampaigns() const;
    void RefreshAvailableCategory();
    LootBoxCampaignAdditionalData BuildAdditionalData(const std::vector<Shared<LootBoxCampaignData>>& campaigns) const;
    void RestartRemainingTimeRoutine(bool isWaitingFirst);
    Routine RemainingTimeRoutine(bool isWaitingFirst);
    void PrepareForResult();
    void ReList();
    RewardDataContainer ConvertResult(const LootBoxResultModel& result) const;
    void OnOpenResult(const EventResponseModel<LootBoxResultModel>& response);
    void OnClaimPendingResult(const EventResponseModel<LootBoxResultModel>& response);
    void OnLootBoxResult(const EventResponseModel<LootBoxResultModel>& response, bool isClaim);
    void OnSelectFeatureRewardResult(const EventResponseModel<LootBoxSelectFeatureRewardResultModel>& response);
    void OnSearchResult(const EventResponseModel<HistoryPage>& response);
    void CancelSearch(bool isAnnounced);
    void OnPreRestart();
    void ShowError(const std::string& code) const;

    Ref<GameController> gameController;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<ErrorMessageController> errorMessageController;
    Owned<RecruitmentSeenCampaignManager> seenCampaignManager;

    std::optional<std::vector<Shared<LootBoxCampaignData>>> currentAllCampaignInCategory;
    std::optional<std::vector<LootBoxCategoryEnum>> availableCategory;
    CampaignMap campaignMap;
    LootBoxCampaignAdditionalData additionalData;
    LootBoxCategoryEnum currentCategory;
    RewardDataContainer currentReward;
    bool isTutorialMode = false;

    RequestSlot openRequest;
    RequestSlot claimPendingRequest;
    RequestSlot selectFeatureRewardRequest;
    RequestSlot searchRequest;
    /// By banner type, then by "page,size".
    Map<std::string, Map<std::string, Shared<HistoryPage>>> historyCache;
    LootBoxBannerTypeEnum searchingBannerType;

    RoutineSlot remainingTimeRoutine;
    Subscriptions subscriptions;
    bool isDisposed = false;
};

} // namespace pellinor
