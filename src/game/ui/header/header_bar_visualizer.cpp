/*
 * Keeps the counters of the header bar in step with the player's data. LoadUIHeaderBar fetches the
 * page, subscribes and draws once; Populate sets the heading and modifier and then chooses the
 * counters. Each refresh turns the ids in currentActiveItemIds into models and sends the page the
 * whole list. Wallet, inventory, arena ticket and stamina events lead back to that same refresh,
 * unless it is blocked. Initialize has to run before the load, as it supplies the managers that
 * the subscriptions and conversions read.
 */
#include "game/ui/header/header_bar_visualizer.h"

#include "game/data/game_data_manager.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/stage_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {
namespace {

constexpr Logger LOG = Logger().On(LogChannel::StagingAndDevelopment);
constexpr auto STAMINA_FORMAT_KEY = LocalizationKeys::ANIMA_POWER_FORMAT;
constexpr auto ITEM_AMOUNT_KEY = LocalizationKeys::Generic::SHOP_ITEM_AMOUNT;

std::string Grouped(int amount) {
    return LocalizationHelper::GetStringWithCommaFromIntNumber(amount);
}

} // namespace

// Passing this list shows no counters, while passing no list at all selects the defaults.
const std::vector<std::string> HeaderBarVisualizer::EMPTY_CURRENCIES = {};

// List order is display order: the first id that converts fills the first slot.
const std::vector<std::string> HeaderBarVisualizer::DEFAULT_ACTIVE_CURRENCIES = {"AnimaPower", "SoftCurrency",
                                                                                 "HardCurrency"};

// Decides both whether a counter shows its plus and whether HeaderBarHandler::ShowPurchaseCurrency
// acts on a currency, so the two cannot disagree. Soft currency and the standard arena ticket are
// absent and are shown as plain amounts.
const Set<std::string> HeaderBarVisualizer::REFILLABLE_CURRENCIES = {"AnimaPower", "HardCurrency", "PrimeArenaTicket",
                                                                     "TacticalDrillsTicket", "GauntletDrillsTicket"};

void HeaderBarVisualizer::Initialize() {
    gameDataManager = SharedContext::Get<GameDataManager>();
    staminaManager = SharedContext::Get<StaminaManager>();
    userDataManager = SharedContext::Get<UserDataManager>();
    // Set before the load so that the first draw has counters even if no menu has chosen its own
    // yet.
    currentActiveItemIds = DEFAULT_ACTIVE_CURRENCIES;
    isCurrenciesRefreshBlocked = false;
}

// Unsubscribing comes first because it reaches the events through the page and the managers; once
// those are null it would skip them and leave handlers behind. The page is disposed before its
// handle is released, while it is still held.
void HeaderBarVisualizer::Dispose() {
    UnsubscribeEvent();
    if (headerBarPage)
        headerBarPage->Dispose();
    headerBarPageLoad.Release();
    headerBarPage = nullptr;
    gameDataManager = nullptr;
    staminaManager = nullptr;
    userDataManager = nullptr;
    hasUIHeaderBar = false;
    isCurrenciesRefreshBlocked = false;
}

// hasUIHeaderBar means that loading has ended, not that it succeeded: both callbacks set it, and
// only the first one also sets headerBarPage. When the page is already there, the whole block is
// skipped and onLoadCompleted runs at once.
Routine HeaderBarVisualizer::LoadUIHeaderBar(Callback<> onLoadCompleted) {
    if (!hasUIHeaderBar) {
        headerBarPageLoad.Load(UIPageEnum::HeaderBar,
                               Bind(this,
                                    [this] {
                                        headerBarPage = headerBarPageLoad.Get();
                                        hasUIHeaderBar = true;
                                    }),
                               Bind(this, [this] { hasUIHeaderBar = true; }));
        // Suspends until either callback has set the flag, so a failed load ends the wait as well.
        co_await WaitUntil([this] { return hasUIHeaderBar; });
        if (!headerBarPage) {
            LOG.Error("LoadUIHeaderBar: Loading process is completed but the result is null");
            // Clearing the flag lets a later call try the load again. The completion callback is
            // not run on this path.
            hasUIHeaderBar = false;
            co_return;
        }
        headerBarPage->Initialize();
        SubscribeEvent();
        // Data events raised during the load found no handler here, so the amounts are read afresh
        // once the subscriptions exist.
        RefreshPlayerCurrencies();
    }
    if (onLoadCompleted)
        onLoadCompleted();
}

// The page's events are relayed through this object's own events, so others can subscribe before
// the page exists, as HeaderBarHandler does. The flag prevents double handlers, which would
// refresh twice for one update.
void HeaderBarVisualizer::SubscribeEvent() {
    if (std::exchange(isSubscribed, true))
        return;
    if (headerBarPage) {
        headerBarPage->EventBackButtonClicked.Relay(this, EventBackButtonClicked);
        headerBarPage->EventCurrencyPlusButtonClicked.Relay(this, EventCurrencyPlusButtonClicked);
        headerBarPage->EventCurrencyButtonClicked.Relay(this, EventCurrencyButtonClicked);
        headerBarPage->EventMainMenuButtonClicked.Relay(this, EventMainMenuButtonClicked);
    }
    if (userDataManager) {
        UserDataModel& data = userDataManager->UserData();
        data.GetPlayerWallet().EventPlayerWalletUpdated.Add(this, &HeaderBarVisualizer::RefreshPlayerCurrencies);
        data.GetPlayerInventory().EventPlayerInventoryUpdated.Add(this, &HeaderBarVisualizer::RefreshPlayerCurrencies);
        data.GetPlayerArenaTicket().EventPlayerArenaTicketUpdated.Add(this,
                                                                      &HeaderBarVisualizer::RefreshPlayerCurrencies);
    }
    // Stamina comes from its own manager, not from the wallet, so wallet updates alone would not
    // keep its counter current.
    if (staminaManager) {
        staminaManager->EventStaminaUpdated.Add(this, &HeaderBarVisualizer::OnStaminaUpdated);
        staminaManager->EventStaminaDataUpdated.Add(this, &HeaderBarVisualizer::RefreshPlayerCurrencies);
    }
}

// Mirrors SubscribeEvent and must run while the page and managers are still set. A call without a
// subscription does nothing.
void HeaderBarVisualizer::UnsubscribeEvent() {
    if (!std::exchange(isSubscribed, false))
        return;
    if (headerBarPage) {
        headerBarPage->EventBackButtonClicked.Remove(this);
        headerBarPage->EventCurrencyPlusButtonClicked.Remove(this);
        headerBarPage->EventCurrencyButtonClicked.Remove(this);
        headerBarPage->EventMainMenuButtonClicked.Remove(this);
    }
    if (userDataManager) {
        UserDataModel& data = userDataManager->UserData();
        data.GetPlayerWallet().EventPlayerWalletUpdated.Remove(this);
        data.GetPlayerInventory().EventPlayerInventoryUpdated.Remove(this);
        data.GetPlayerArenaTicket().EventPlayerArenaTicketUpdated.Remove(this);
    }
    if (staminaManager) {
        staminaManager->EventStaminaUpdated.Remove(this);
        staminaManager->EventStaminaDataUpdated.Remove(this);
    }
}

// A request made before the page has loaded is dropped, not remembered, so the caller has to ask
// again after the load.
void HeaderBarVisualizer::EnableHeaderBar() {
    if (headerBarPage)
        headerBarPage->Show();
}

void HeaderBarVisualizer::DisableHeaderBar() {
    if (headerBarPage)
        headerBarPage->Hide();
}

// Fills the heading, buttons and modifier, then the counters. Without a page it returns early, and
// itemIds is not stored either, so menus must call it again once the bar has loaded.
void HeaderBarVisualizer::Populate(const std::string& localizationKey, bool isMainMenuButtonActive,
                                   bool isBackButtonGroupActive, bool isHeaderTextActive,
                                   std::optional<std::vector<std::string>> itemIds, bool isModifierActive,
                                   std::optional<std::vector<std::string>> modifierIds,
                                   std::optional<std::vector<std::string>> localizationParams) {
    if (!headerBarPage)
        return;
    bool hasModifier = false;
    std::string modifierKey, modifierAtlas, modifierAsset;
    if (modifierIds) {
        // Only the list decides this flag: two ids give true and use the first one, an empty list
        // gives false. It stays true when the modifier is inactive or its data is not found, and
        // then the key and icon names go to the page empty.
        hasModifier = !modifierIds->empty();
        if (hasModifier && isModifierActive) {
            const std::string& id = modifierIds->front();
            if (const Shared<GameplayModifierData> data = gameDataManager->TryGetGameplayModifierData(id)) {
                modifierKey = data->LocalizationDescription;
                modifierAtlas = data->IconAtlasName;
                modifierAsset = data->IconAssetName;
            } else {
                LOG.Error("Populate: Unable to find modifier data for {}.", id);
            }
        }
    }
    headerBarPage->Populate({
        .HeaderLocalizationKey = localizationKey,
        .HeaderLocalizationParams = std::move(localizationParams),
        .IsMainMenuButtonActive = isMainMenuButtonActive,
        .IsBackButtonGroupActive = isBackButtonGroupActive,
        .IsHeaderTextActive = isHeaderTextActive,
        .IsModifierActive = isModifierActive,
        .HasModifier = hasModifier,
        .ModifierLocalizationKey = modifierKey,
        .ModifierIconAtlasName = modifierAtlas,
        .ModifierIconAssetName = modifierAsset,
    });
    // Goes through SetActiveCurrencies, so opening a menu also lifts a refresh block left by the
    // previous one.
    SetActiveCurrencies(std::move(itemIds));
}

void HeaderBarVisualizer::SetActiveCurrencies(std::optional<std::vector<std::string>> itemIds) {
    // No value means the defaults, while an empty list is a real choice of no counters. The choice
    // is kept even without a page, and the draw after loading uses it.
    currentActiveItemIds = itemIds ? std::move(*itemIds) : DEFAULT_ACTIVE_CURRENCIES;
    // Lifted before the refresh, which would otherwise return at once and leave the old menu's
    // counters on the bar.
    isCurrenciesRefreshBlocked = false;
    RefreshPlayerCurrencies();
}

// Rebuilds every counter, whichever amount changed. An id that cannot be converted is left out and
// the later ones move up: with three ids and a bad second one, the page gets two models and the
// third id lands in slot 1.
void HeaderBarVisualizer::RefreshPlayerCurrencies() {
    // A blocked refresh is dropped, not queued. After unblocking, the amounts stay old until the
    // next update event or an explicit call.
    if (isCurrenciesRefreshBlocked)
        return;
    std::vector<UIHeaderBarItemModel> models;
    for (const std::string& id : currentActiveItemIds) {
        if (std::optional<UIHeaderBarItemModel> model = ConvertToUIHeaderBarItemModel(id))
            models.push_back(std::move(*model));
    }
    if (headerBarPage)
        headerBarPage->UpdateCurrenciesData(models);
}

// Resolves one id in three steps: it must be a currency or a known item, it must have asset data
// for the icon, and its kind then selects where the amount is read. Failing either of the first
// two gives no model, so the counter is left out instead of shown half filled.
std::optional<UIHeaderBarItemModel> HeaderBarVisualizer::ConvertToUIHeaderBarItemModel(const std::string& id) const {
    if (!gameDataManager || !userDataManager)
        return std::nullopt;
    const bool isCurrency = GameDataManager::IsCurrency(id);
    if (!isCurrency && !gameDataManager->TryGetItemData(id)) {
        LOG.Error("ConvertToUIHeaderBarItemModel: <{}> is not currency or item.", id);
        return std::nullopt;
    }
    const Shared<AssetDataModel> asset = gameDataManager->TryGetItemAssetData(id);
    if (!asset) {
        LOG.Error("ConvertToUIHeaderBarItemModel: Fail to find asset data of item <{}>.", id);
        return std::nullopt;
    }
    UserDataModel& data = userDataManager->UserData();
    std::string amount;
    // Parsed for items too, but the isCurrency test comes first in the chain, so the result
    // matters for currencies alone.
    const CurrencyId currency = CurrencyId::FromString(id);
    if (!isCurrency)
        amount = Grouped(data.GetPlayerInventory().GetOwnedAmount(id));
    else if (currency == CurrencyId::StaminaCurrency)
        amount = GetStaminaText(staminaManager ? staminaManager->CalculateCurrentStamina().CurrentStamina : 0);
    else if (currency == CurrencyId::PrimeArenaTicket)
        amount = GetPrimeArenaTicketText(ArenaTicketTypeEnum::PrimeArenaTicket);
    else if (currency == CurrencyId::StandardArenaTicket) {
        // Shows the bare count with no maximum, unlike the prime ticket. A player without a ticket
        // record has 0.
        const Shared<PlayerArenaTicketModel> ticket =
            data.GetPlayerArenaTicket().TryGetArenaTicketModelByType(ArenaTicketTypeEnum::StandardArenaTicket);
        amount = Grouped(ticket ? ticket->Current : 0);
    } else if (currency == CurrencyId::TacticalDrillsTicket)
        amount = GetDrillsTicketText(DrillsTicketTypeEnum::TacticalDrillTicket);
    else if (currency == CurrencyId::GauntletDrillsTicket)
        amount = GetDrillsTicketText(DrillsTicketTypeEnum::GauntletDrillsTicket);
    else
        amount = Grouped(data.GetPlayerWallet().GetPlayerCurrency(currency));
    // The id travels with the model as CurrencyString: a press sends it back, and the panel finds
    // a counter by it.
    return UIHeaderBarItemModel{
        .IconAtlasName = asset->SpriteHolderName,
        .IconSpriteName = asset->SpriteIconName,
        .AmountText = std::move(amount),
        .CurrencyString = id,
        .IsPlusButtonActive = IsRefillableCurrency(id),
        .IsCurrency = isCurrency,
    };
}

// With 45 of 120 stamina the format receives 45 and 120; without a localized format the text is
// 45/120. Nothing is clamped, so 130 of 120 reads 130/120. A missing config gives a maximum of 0.
std::string HeaderBarVisualizer::GetStaminaText(int currentStamina) const {
    const Shared<StaminaConfig>& config = gameDataManager->GetStaminaConfig();
    const std::string current = Grouped(currentStamina);
    const std::string maximum = Grouped(config ? config->MaxStamina : 0);
    if (LocalizationHelper::TryGetLocalizedString(STAMINA_FORMAT_KEY))
        return LocalizationHelper::GetLocalizedString(STAMINA_FORMAT_KEY, {current, maximum});
    return current + "/" + maximum;
}

// The count comes from the player's record and the maximum from the game data, and each falls back
// to 0 alone. With 3 tickets and no ticket data, the error is logged and the text is built from 3
// and 0.
std::string HeaderBarVisualizer::GetPrimeArenaTicketText(ArenaTicketTypeEnum type) const {
    const Shared<PlayerArenaTicketModel> ticket =
        userDataManager->UserData().GetPlayerArenaTicket().TryGetArenaTicketModelByType(type);
    int maximum = 0;
    if (const Shared<ArenaTicketData> data = gameDataManager->TryGetArenaTicketDataByType(type))
        maximum = data->MaxAmount;
    else
        LOG.Error("GetPrimeArenaTicketText: Arena ticket data for ticket type {} does not exist", type.Value());
    return LocalizationHelper::GetLocalizedString(
        ITEM_AMOUNT_KEY, {std::to_string(ticket ? ticket->Current : 0), std::to_string(maximum)});
}

// Works as the prime arena ticket's text does, with one function for both drill kinds: the type
// selects the player's record as well as the maximum.
std::string HeaderBarVisualizer::GetDrillsTicketText(DrillsTicketTypeEnum type) const {
    const Shared<PlayerDrillsTicketModel> ticket =
        userDataManager->UserData().GetPlayerDrillsTicket().TryGetDrillsTicketModelByType(type);
    int maximum = 0;
    if (const Shared<DrillsTicketData> data = gameDataManager->TryGetDrillsTicketDataByType(type))
        maximum = data->MaxAmount;
    else
        LOG.Error("GetDrillsTicketText: Drills ticket data for ticket type {} does not exist", type.Value());
    return LocalizationHelper::GetLocalizedString(
        ITEM_AMOUNT_KEY, {std::to_string(ticket ? ticket->Current : 0), std::to_string(maximum)});
}

// Sends the string form of the currency, the kind of key by which the panel looks up its counters.
void HeaderBarVisualizer::ShowStaminaCurrencyGainEffect() {
    if (headerBarPage)
        headerBarPage->ShowCurrencyGainEffect(CurrencyId(CurrencyId::StaminaCurrency).Value());
}

// Like the alpha below, this is ignored while there is no page and is not applied later.
void HeaderBarVisualizer::SetActiveCanvasGroupComponent(bool isEnable) {
    if (headerBarPage)
        headerBarPage->SetActiveCanvasGroupComponent(isEnable);
}

void HeaderBarVisualizer::SetCanvasGroupAlpha(float value) {
    if (headerBarPage)
        headerBarPage->SetCanvasGroupAlpha(value);
}

} // namespace pellinor
