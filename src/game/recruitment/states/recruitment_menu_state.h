#pragma once

#include "engine/core/guid.h"
#include "game/backend/enums/currency_id.h"
#include "game/foundation/navigation/base_state_with_navigation.h"
#include "game/foundation/state/state_controller.h"
#include "game/foundation/state/state_types.h"
#include "game/lobby/states/base_menu_state.h"

namespace pellinor {

class BaseGameEventServiceModule;
class ConfirmPopupVisualizer;
class CurrencyInsufficientPopupVisualizer;
class LootBoxController;
class RecruitmentMainVisualizer;
class RecruitmentMenuState;
class RecruitmentStateController;
class RecruitmentVisualizer;
struct RewardDataContainer;

/// The exchange purchase that buys the missing amount of a roll's currency before the roll.
struct RecruitmentExchangeModel {
    std::string ExchangeProductId;
    /// Text id of the currency paid for the product.
    std::string ExchangeProductCurrency;
    int ExchangeProductQuantity = 0;
};

/// What the exchange test found; see `BaseRecruitmentState::TryExchangeCurrency`.
struct RecruitmentExchangeOffer {
    bool HasOffer = false;
    CurrencyId ExchangeCurrency = CurrencyId::None;
    int ExchangeAmount = 0;
    int ExchangePrice = 0;
    int CurrentAmount = 0;
    bool IsEnoughCurrency = false;
};

struct RecruitmentStateParam {
    IStateHandler* EventHandler = nullptr;
    RecruitmentStateController* StateController = nullptr;
};

/// The recruitment menu of the lobby. It owns what every recruitment screen shares: the result and main-panel views,
/// the two popup services, the roll under way and the inner machine of the six recruitment states.
class RecruitmentMenuState : public BaseMenuState, public IStateTraversal {
public:
    explicit RecruitmentMenuState(const MenuStateParam& param);
    ~RecruitmentMenuState() override;

    int Type() const override { return MenuStateTypeEnum::Recruit->TypeIndex; }
    void Initialize() override;
    std::string AnalyticScreenName() const override { return "recruitment"; }
    bool IsBGMPlayable() const override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;

    void GoToMainMenu();

    const Owned<pellinor::RecruitmentVisualizer>& RecruitmentVisualizer() const { return recruitmentVisualizer; }
    const Owned<pellinor::RecruitmentMainVisualizer>& RecruitmentMainVisualizer() const {
        return recruitmentMainVisualizer;
    }
    const Owned<pellinor::ConfirmPopupVisualizer>& ConfirmPopupVisualizer() const { return confirmPopupVisualizer; }
    const Owned<pellinor::CurrencyInsufficientPopupVisualizer>& CurrencyInsufficientPopupVisualizer() const {
        return currencyInsufficientPopupVisualizer;
    }
    const Owned<RecruitmentStateController>& StateController() const { return recruitmentStateController; }

    /// The four setters refuse, with an error, while the menu is not active.
    const std::optional<std::string>& RecentSelectedCampaignId() const { return selectedCampaignId; }
    void SetRecentSelectedCampaignId(std::optional<std::string> id);
    const std::optional<std::string>& RecentSelectedLootBoxID() const { return selectedLootBoxID; }
    void SetRecentSelectedLootBoxID(std::optional<std::string> id);
    const std::optional<RecruitmentExchangeModel>& RecruitmentExchangeData() const { return exchangeData; }
    void SetRecruitmentExchangeData(std::optional<RecruitmentExchangeModel> data);
    const std::optional<Map<std::string, int>>& CacheLootBoxGuarantee() const { return cacheLootBoxGuarantee; }
    void SetCacheLootBoxGuarantee(std::optional<Map<std::string, int>> guarantee);

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Owned<pellinor::RecruitmentVisualizer> recruitmentVisualizer;
    Owned<pellinor::RecruitmentMainVisualizer> recruitmentMainVisualizer;
    Owned<pellinor::ConfirmPopupVisualizer> confirmPopupVisualizer;
    Owned<pellinor::CurrencyInsufficientPopupVisualizer> currencyInsufficientPopupVisualizer;
    Owned<RecruitmentStateController> recruitmentStateController;
    std::optional<std::string> selectedCampaignId;
    std::optional<std::string> selectedLootBoxID;
    std::optional<RecruitmentExchangeModel> exchangeData;
    std::optional<Map<std::string, int>> cacheLootBoxGuarantee;
};

/// The recruitment menu's machine: main, the request and exchange waits, and the three result screens.
class RecruitmentStateController : public StateController {
public:
    explicit RecruitmentStateController(RecruitmentMenuState& menuState);
    void Start() { StartStateMachine(RecruitmentStateTypeEnum::Main); }
};

/// The base of the six recruitment states: the loot-box service, the recruitment game events, sounds, leaving the
/// results and the not-enough-currency offer with its exchange of another currency.
class BaseRecruitmentState : public BaseStateWithParent<RecruitmentMenuState> {
public:
    static constexpr std::string_view RECRUITMENT_EVENT_MODULE_ID = "recruitment/module";

    explicit BaseRecruitmentState(const RecruitmentStateParam& param);
    ~BaseRecruitmentState() override;

    void Dispose() override;
    std::string AnalyticScreenName() const override { return "recruitment"; }

    /// The exchange test: with no product or price list there is no offer; otherwise the first paying currency that
    /// is enough, or the last one tried when none is.
    static RecruitmentExchangeOffer TryExchangeCurrency(CurrencyId targetCurrency, int targetAmount,
                                                        const std::string& exchangeProductId);

protected:
    void LogEnterState() override;
    void LogExitState() override;
    void OnExitState() override;
    virtual void ShowInsufficientCurrencyPopup(CurrencyId targetCurrency, int targetPrice);
    virtual void ShowInsufficientExchangePopup(bool isExchangeAble, CurrencyId exchangeCurrency,
                                               CurrencyId targetCurrency, int exchangePrice, int exchangeAmount,
                                               int currentAmount);

    [[nodiscard]] std::optional<RewardDataContainer> TryGetCurrentReward() const;
    void ExitFromRecruitResult();
    void LoadRecruitmentSound(Set<std::string> soundIds, Callback<> onLoaded);
    void UnloadRecruitmentSound();
    void ShowInsufficientPopup(const std::string& exchangeProductId, CurrencyId targetCurrency, int targetPrice);
    /// Keeps the selected campaign's guarantee counters as they stand just before a roll, for its report.
    void CopyGuaranteeCounters();
    void RaiseModuleEvent(std::string_view eventId, const std::any& param = {}) const;
    Ref<LootBoxController> RecruitmentManager() const;

    Ref<RecruitmentStateController> recruitmentStateController;
    Ref<pellinor::RecruitmentVisualizer> recruitmentVisualizer;
    Ref<pellinor::ConfirmPopupVisualizer> confirmPopupVisualizer;
    Ref<pellinor::CurrencyInsufficientPopupVisualizer> currencyInsufficientPopupVisualizer;
    Ref<LoadingVisualizer> loadingVisualizer;
    Ref<pellinor::GameController> gameController;
    Ref<BaseGameEventServiceModule> recruitmentEventModule;
    bool isInsufficientExchangeAble = false;
    std::optional<RecruitmentExchangeModel> cacheExchangeCurrency;
    std::optional<Guid> recruitmentSoundLoadId;
};

} // namespace pellinor
