#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/header/ui_header_bar_page.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

class GameDataManager;
class StaminaManager;
class UserDataManager;
struct StaminaInfo;

/// Loads the header bar, fills it for the menu shown, and keeps its counters up to date.
///
///     header->Populate(LocalizationKeys::MainMenu::Operation::TITLE, true, true, true,
///     HeaderBarVisualizer::EMPTY_CURRENCIES, false); header->EnableHeaderBar();
///     header->EventBackButtonClicked.Add(this, &OperationMenuState::OnBack);
class HeaderBarVisualizer : public Object {
public:
    static const std::vector<std::string> EMPTY_CURRENCIES;
    /// Anima power, soft and hard currency, in this order.
    static const std::vector<std::string> DEFAULT_ACTIVE_CURRENCIES;
    /// What the plus of a counter offers to refill.
    static const Set<std::string> REFILLABLE_CURRENCIES;
    static bool IsRefillableCurrency(std::string_view id) { return REFILLABLE_CURRENCIES.contains(std::string(id)); }

    Event<> EventBackButtonClicked;
    Event<std::string> EventCurrencyPlusButtonClicked;
    Event<std::string> EventCurrencyButtonClicked;
    Event<> EventMainMenuButtonClicked;

    void Initialize();
    void Dispose();
    Routine LoadUIHeaderBar(Callback<> onLoadCompleted);

    void EnableHeaderBar();
    void DisableHeaderBar();
    void Populate(const std::string& localizationKey, bool isMainMenuButtonActive, bool isBackButtonGroupActive,
                  bool isHeaderTextActive, std::optional<std::vector<std::string>> itemIds, bool isModifierActive,
                  std::optional<std::vector<std::string>> modifierIds = std::nullopt,
                  std::optional<std::vector<std::string>> localizationParams = std::nullopt);
    /// None shows the default three.
    void SetActiveCurrencies(std::optional<std::vector<std::string>> itemIds);
    void RefreshPlayerCurrencies();
    void BlockCurrenciesRefresh() { isCurrenciesRefreshBlocked = true; }
    /// Does not redraw.
    void UnblockCurrenciesRefresh() { isCurrenciesRefreshBlocked = false; }
    void ShowStaminaCurrencyGainEffect();
    void SetActiveCanvasGroupComponent(bool isEnable);
    void SetCanvasGroupAlpha(float value);
    /// Null until the header bar has loaded.
    const Ref<UIHeaderBarPage>& HeaderBarPage() const { return headerBarPage; }

    [[nodiscard]] std::optional<UIHeaderBarItemModel> ConvertToUIHeaderBarItemModel(const std::string& id) const;

private:
    void SubscribeEvent();
    void UnsubscribeEvent();
    void OnStaminaUpdated(const StaminaInfo&) { RefreshPlayerCurrencies(); }
    std::string GetStaminaText(int currentStamina) const;
    std::string GetPrimeArenaTicketText(ArenaTicketTypeEnum type) const;
    std::string GetDrillsTicketText(DrillsTicketTypeEnum type) const;

    Ref<GameDataManager> gameDataManager;
    Ref<StaminaManager> staminaManager;
    Ref<UserDataManager> userDataManager;
    PageHandle<UIHeaderBarPage> headerBarPageLoad;
    Ref<UIHeaderBarPage> headerBarPage;
    std::vector<std::string> currentActiveItemIds;
    bool isSubscribed = false;
    bool hasUIHeaderBar = false;
    bool isCurrenciesRefreshBlocked = false;
};

} // namespace pellinor
