/*
 * Turns a request to buy a currency or a shop reward into ready display texts, shows them in a
 * popup loaded through the base class, and passes the popup's button presses on as events of its
 * own. `Show` formats the whole model first and fills the popup when the load calls back; later
 * the setters rewrite single texts on that same popup. The refreshes rely on `confirmButtonKey`
 * and `popupType`, which `Show` stores, and do nothing while there is no popup.
 * `popupSubscriptions` decides whether the popup reacts to presses, and `hideRoutine` keeps the
 * visualizer busy until the fade has ended.
 */
#include "game/ui/popups/currency_purchase_popup_visualizer.h"

#include "engine/core/format.h"
#include "game/backend/reward_type_helper.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {
namespace {

constexpr Logger LOG;
constexpr auto CHARACTER_SHARD_OWNED_KEY = LocalizationKeys::Generic::SHARD_CONVERSION_POPUP_OWNED_TEXT;

std::string ErrorColored(std::string text, bool isError) {
    return isError ? TextStyleUtilities::Colored(std::move(text), ColorStyleEnum::ColorStatusErrorText) : text;
}

/// Amounts and prices are written with thousands separators, as the wallet in the header writes them.
std::string Grouped(int amount) {
    return ToText(amount, "N0");
}

// No maximum is treated specially: 3 and 10 give "3/10", and 5 with a maximum of 0 gives "5/0".
// Kinds without a ceiling therefore have to be kept away from this function by its callers.
std::string Fraction(int current, int maximum) {
    return Grouped(current) + "/" + Grouped(maximum);
}

// Builds the amount line for the moment the popup opens; `SetCurrentAmount` writes the same line
// on refreshes. The first number differs by kind: the refill popups count purchases made, while
// the shard popup counts what is owned.
std::string CurrentAmountString(PopupTypeEnum popupType, const PurchasePopupItemModel& item) {
    switch (PopupTypeEnum::Case(popupType)) {
    case PopupTypeEnum::Case::StaminaRefill:
    case PopupTypeEnum::Case::DrillsTicket:
    case PopupTypeEnum::Case::ArenaTicket: return Fraction(item.CurrentPurchaseCount, item.MaxAmount);
    case PopupTypeEnum::Case::ShopCharacterShard: return Fraction(item.BeforePurchaseAmount, item.MaxAmount);
    case PopupTypeEnum::Case::ShopMaterial:
    case PopupTypeEnum::Case::ShopStamina:
    case PopupTypeEnum::Case::SoftCurrency: return Grouped(item.BeforePurchaseAmount);
    case PopupTypeEnum::Case::CharacterShardConvert:
        return LocalizationHelper::GetLocalizedString(CHARACTER_SHARD_OWNED_KEY, {Grouped(item.BeforePurchaseAmount)});
    default: break;
    }
    // A type without a case is logged but still gets a plain amount, so the popup opens all the
    // same. This is also where a `None` from the two type mappings ends up, which gives a second
    // log entry for one bad request.
    LOG.Error("[{0}.{1}] Unsupported popup type:{2}", "CurrencyPurchasePopupVisualizer",
              "GetCurrentAmountStringByPopupType", popupType.Value());
    return Grouped(item.BeforePurchaseAmount);
}

// A null currency yields "-1" rather than no text, so the confirm label still gets two arguments
// and the price stays the second one.
std::string IconIndexOf(CurrencyId currency) {
    return currency ? std::to_string(currency->SpriteIconIndex) : std::string("-1");
}

} // namespace

// The flag goes back to true here, so an owner that wants the popup to stay live after a confirm
// has to call `SetShouldUnsubscribePopupWhenConfirmClicked` after `Init`.
void CurrencyPurchasePopupVisualizer::Init() {
    PopupVisualizerCore::Init();
    shouldUnsubscribePopupWhenConfirmClicked = true;
    // Load failures raised by the base reach the owner through this visualizer's own event.
    // `Dispose` takes the relay off again.
    EventShowPopupFailed.Relay(this, EventShowPurchasePopupFailed);
}

// The order matters: presses are cut off and a running fade is stopped before the popup is
// disposed, so the routine cannot resume on a disposed popup. The base goes last because
// `CurrentPopup` is still needed above it.
void CurrencyPurchasePopupVisualizer::Dispose() {
    popupSubscriptions.Clear();
    hideRoutine.Stop();
    if (const Ref<UIOperationCostExchangePopup> popup = CurrentPopup())
        popup->Dispose();
    EventShowPopupFailed.Remove(this);
    PopupVisualizerCore::Dispose();
}

// Null is tested before the comparisons, and it is logged apart from a currency that is set but
// has no popup. Either way the result is `None`, which `Show` accepts, so the caller is not
// stopped by it.
PopupTypeEnum CurrencyPurchasePopupVisualizer::GetPopupTypeByCurrency(CurrencyId currencyType) {
    if (!currencyType) {
        LOG.Error("[CurrencyPurchasePopupVisualizer.GetPopupTypeByCurrency] Currency type is null");
        return PopupTypeEnum::None;
    }
    if (currencyType == CurrencyId::StaminaCurrency)
        return PopupTypeEnum::StaminaRefill;
    if (currencyType == CurrencyId::TacticalDrillsTicket || currencyType == CurrencyId::GauntletDrillsTicket)
        return PopupTypeEnum::DrillsTicket;
    if (currencyType == CurrencyId::PrimeArenaTicket)
        return PopupTypeEnum::ArenaTicket;
    if (currencyType == CurrencyId::RecurringShard)
        return PopupTypeEnum::CharacterShardConvert;
    LOG.Error("[CurrencyPurchasePopupVisualizer.GetPopupTypeByCurrency] Unsupported currency type:{}",
              currencyType.Value());
    return PopupTypeEnum::None;
}

// Only the kind of reward is known here, not which currency it is, so a currency reward opens as
// `SoftCurrency` whatever the currency.
PopupTypeEnum CurrencyPurchasePopupVisualizer::GetPopupTypeByRewardType(RewardTypeEnum rewardType) {
    switch (rewardType) {
    case RewardTypeEnum::Currency: return PopupTypeEnum::SoftCurrency;
    // A consumable is held in the inventory as a material is.
    case RewardTypeEnum::Material:
    case RewardTypeEnum::Consumable: return PopupTypeEnum::ShopMaterial;
    case RewardTypeEnum::CharacterShard: return PopupTypeEnum::ShopCharacterShard;
    default: break;
    }
    LOG.Error("[{0}.{1}] Unsupported currency type:{2}", "CurrencyPurchasePopupVisualizer", "GetPopupTypeByRewardType",
              static_cast<int>(rewardType));
    return PopupTypeEnum::None;
}

// `BeforePurchaseAmount` feeds the before text, the fill and, for several kinds, the current
// amount line, so these agree when the popup opens. The fill is owned over maximum: 30 of 120
// gives 0.25. A maximum of 0 gives 0 instead of a division by zero, and the ratio is not clamped
// here.
UIOperationCostItemModel CurrencyPurchasePopupVisualizer::ConvertItemModel(const PurchasePopupItemModel& item,
                                                                           PopupTypeEnum popupType,
                                                                           SpriteHolderTypeEnum holderType) {
    // Designated initializers have to follow the order in which the model declares its fields, so
    // a new field goes in at its declared place.
    return {
        .SpriteHolderType = holderType,
        .SpriteHolderName = item.IconSpriteLoadName,
        .ItemIconName = item.IconName,
        .ItemBGAtlas = std::string(UISpriteAtlasEnum(UISpriteAtlasEnum::ItemTierBackgroundAtlas)->AtlasName),
        .ItemBGSprite = std::string(item.ItemTier->ItemBgSpriteName),
        .ItemNameLocalizationKey = item.ItemNameLocalizationKey,
        .ItemNameParams = item.ItemNameParams,
        .ItemDescriptionLocalizationKey = item.ItemDescriptionLocalizationKey,
        .ItemDescriptionParams = GetAvailabilityParams(item.AvailablePurchaseLeft, item.MaxPurchaseAmount),
        .ItemAmountText = "x" + Grouped(item.ItemAmount),
        .ItemValueText = "+" + Grouped(item.ItemValueAmount),
        .CurrentAmountText = CurrentAmountString(popupType, item),
        .PurchaseAmountText = {},
        .BeforePurchaseAmountText = Grouped(item.BeforePurchaseAmount),
        .AfterPurchaseAmountText = Grouped(item.AfterPurchaseAmount),
        .ItemFillAmount = item.MaxAmount == 0
                              ? 0.0f
                              : static_cast<float>(item.BeforePurchaseAmount) / static_cast<float>(item.MaxAmount),
    };
}

std::vector<std::string> CurrencyPurchasePopupVisualizer::GetAvailabilityParams(int availablePurchaseLeft,
                                                                                int maxPurchaseAmount) {
    // The colour depends on the count being exactly 0: 0 of 5 gives a coloured "0" and a plain
    // "5", while 2 of 5 gives two plain numbers.
    return {ErrorColored(Grouped(availablePurchaseLeft), availablePurchaseLeft == 0), Grouped(maxPurchaseAmount)};
}

// The confirm label takes the sprite index first and the price second. `SetPurchaseData` builds
// the same pair for the same localization key, so a change to the order here has to be made there
// too. Whether the price is shown as an error follows `HasEnoughCurrency` from the caller; no
// balance is compared here.
UIOperationCostButtonModel
CurrencyPurchasePopupVisualizer::ConvertButtonModel(const PurchasePopupButtonModel& buttons) {
    UIOperationCostButtonModel model{
        .IsEnableDecreaseButton = buttons.IsEnableDecreaseButton,
        .IsEnableIncreaseButton = buttons.IsEnableIncreaseButton,
        .IsEnableMinButton = buttons.IsEnableMinButton,
        .IsEnableMaxButton = buttons.IsEnableMaxButton,
        .HasEnoughCurrency = buttons.HasEnoughCurrency,
        .IsEnableConfirmButton = buttons.IsEnableConfirmButton,
        .ConfirmButtonLocalizationKey = buttons.ConfirmButtonLocalizationKey,
        .ConfirmButtonParams = {IconIndexOf(buttons.PurchaseCurrencyRequired),
                                ErrorColored(Grouped(buttons.TotalCurrencyRequired), !buttons.HasEnoughCurrency)},
        .IsUsingTextWithSpriteGroup = buttons.IsUsingTextWithSpriteGroup,
    };
    // The group's texts are copied only when the flag is set; otherwise the model's field keeps
    // its default.
    if (buttons.IsUsingTextWithSpriteGroup)
        model.TextWithSpriteGroupModel = UITextWithSpriteGroupModel{
            buttons.TextWithSpriteGroupIconAtlasName, buttons.TextWithSpriteGroupIconAssetName,
            buttons.TextWithSpriteGroupLeftText, buttons.TextWithSpriteGroupRightText};
    return model;
}

void CurrencyPurchasePopupVisualizer::ShowCurrencyPurchasePopup(CurrencyId currencyType,
                                                                const PurchasePopupModel& popupModel,
                                                                Callback<> callback) {
    // The check comes before `Show`, which would overwrite the label key and type that the popup
    // on screen still refreshes with. A refused request is dropped, not queued, and its callback
    // is never called.
    if (IsBusy()) {
        LOG.Error("Currency purchase popup is being use, multiple currency purchase popup currently doesn't support");
        return;
    }
    Show(GetPopupTypeByCurrency(currencyType), SpriteHolderTypeEnum::SpriteSheet, popupModel, std::move(callback));
}

void CurrencyPurchasePopupVisualizer::ShowShopPurchasePopup(RewardTypeEnum rewardTypeEnum,
                                                            const PurchasePopupModel& popupModel, bool,
                                                            Callback<> callback) {
    if (IsBusy()) {
        LOG.Error("Shop Purchase popup is being use, multiple shop purchase popup currently doesn't support");
        return;
    }
    std::optional<SpriteHolderTypeEnum> holder = RewardTypeHelper::TryGetSpriteLoadTypeByRewardType(rewardTypeEnum);
    // An unknown holder type is logged and does not stop the popup: it falls back to the sprite
    // sheet, the holder that currency popups use.
    if (!holder)
        LOG.Error("Cannot get sprite load type from {}", static_cast<int>(rewardTypeEnum));
    Show(GetPopupTypeByRewardType(rewardTypeEnum), holder.value_or(SpriteHolderTypeEnum::SpriteSheet), popupModel,
         std::move(callback));
}

// A failed load releases the popup and the canvas in the base, which raises `EventShowPopupFailed` once; the
// visualizer is idle again, so the next request is taken.
void CurrencyPurchasePopupVisualizer::Show(PopupTypeEnum popupType, SpriteHolderTypeEnum holderType,
                                           const PurchasePopupModel& popupModel, Callback<> callback) {
    // Kept because `PurchasePopupPurchaseModel` carries only the label's arguments, not its key.
    confirmButtonKey = popupModel.ButtonModel.ConfirmButtonLocalizationKey;
    // The parameter hides the member of the same name, so `this->` is needed for the assignment to
    // reach the member.
    this->popupType = popupType;
    UIOperationCostPopupModel model{
        .HeaderLocalizationKey = popupModel.HeaderLocalizationKey,
        .ItemDetailModel = ConvertItemModel(popupModel.ItemModel, popupType, holderType),
        .RechargeDetailModel = std::nullopt,
        .ButtonModel = ConvertButtonModel(popupModel.ButtonModel),
    };
    // The load may finish after this method has returned, when the caller's `popupModel` may be
    // gone. The lambda therefore holds copies of the finished model, the type and the callback,
    // and no reference to the argument.
    LoadPopup(Bind(this, [this, model, popupType, callback](const Ref<UIOperationCostExchangePopup>& popup) {
        // A null popup means that the load failed. The owner's callback is skipped then, so the
        // failure event is the sign to wait for.
        if (!popup)
            return;
        // The callback comes last so that the owner can refresh the popup from inside it:
        // `Populate` has already run and cannot overwrite the new numbers.
        popup->Init();
        popup->Populate(model, popupType);
        SubscribeToPopup(*popup);
        if (callback)
            callback();
    }));
}

void CurrencyPurchasePopupVisualizer::SubscribeToPopup(UIOperationCostExchangePopup& popup) {
    // Dropping the earlier subscriptions first keeps one press from being reported twice.
    popupSubscriptions.Clear();
    popupSubscriptions.Add(popup.EventConfirmButtonClicked, this, &CurrencyPurchasePopupVisualizer::OnConfirm);
    popupSubscriptions.Add(popup.EventCancelButtonClicked, this,
                           [this](const Ref<UIOperationCostExchangePopup>&) { OnCancel(); });
    popupSubscriptions.Add(popup.EventCloseButtonClicked, this,
                           [this](const Ref<UIOperationCostExchangePopup>&) { OnClose(); });
    // Both the press and the release are forwarded and nothing here repeats a held button, so
    // stepping the count while it is held is up to the owner.
    popupSubscriptions.Relay(popup.EventDecreasePointerDown, this, EventDecreasePointerDown);
    popupSubscriptions.Relay(popup.EventDecreasePointerUp, this, EventDecreasePointerUp);
    popupSubscriptions.Relay(popup.EventIncreasePointerDown, this, EventIncreasePointerDown);
    popupSubscriptions.Relay(popup.EventIncreasePointerUp, this, EventIncreasePointerUp);
    popupSubscriptions.Relay(popup.EventMaxButtonClicked, this, EventMaxButtonClicked);
    popupSubscriptions.Relay(popup.EventMinButtonClicked, this, EventMinButtonClicked);
}

void CurrencyPurchasePopupVisualizer::OnConfirm(const Ref<UIOperationCostExchangePopup>& popup) {
    // Clearing before the event is raised means that a second press cannot confirm again and that
    // the owner's handler already runs with the popup inert. With the flag off, each press raises
    // the event once more.
    if (popup && shouldUnsubscribePopupWhenConfirmClicked)
        popupSubscriptions.Clear();
    EventConfirmButtonClicked();
}

// Unlike a confirm, a cancel or a close cuts the subscriptions whatever the flag says.
void CurrencyPurchasePopupVisualizer::OnCancel() {
    popupSubscriptions.Clear();
    EventCancelButtonClicked();
}

void CurrencyPurchasePopupVisualizer::OnClose() {
    popupSubscriptions.Clear();
    EventCloseButtonClicked();
}

void CurrencyPurchasePopupVisualizer::HidePopup() {
    hideRoutine.Restart(HideRoutine());
}

Routine CurrencyPurchasePopupVisualizer::HideRoutine() {
    popupSubscriptions.Clear();
    // With no popup, or one that is not shown, there is no fade to wait for and the base releases
    // at once.
    if (const Ref<UIOperationCostExchangePopup> popup = CurrentPopup(); popup && popup->IsShow()) {
        popup->Close();
        co_await popup->WaitHideAndSetDisable();
        // The popup may have been destroyed during the wait, so the reference is tested again
        // before use.
        if (popup)
            popup->Dispose();
    }
    // Released only after the fade, since letting go earlier would cut the animation short. The
    // routine is still running at this point, so `IsBusy` holds until the release has been made.
    PopupVisualizerCore::HidePopup();
}

// Rewrites what depends on the chosen count. The "+" value text is not among it and stays as it
// was when the popup opened.
void CurrencyPurchasePopupVisualizer::SetPurchaseData(const PurchasePopupPurchaseModel& purchaseModel) {
    const Ref<UIOperationCostExchangePopup> popup = CurrentPopup();
    if (!popup)
        return;
    const std::vector<std::string> labelParams = {
        IconIndexOf(purchaseModel.PurchaseCurrency),
        ErrorColored(Grouped(purchaseModel.TotalCurrencyRequired), !purchaseModel.HasEnoughCurrency)};
    SetCurrentAmount(purchaseModel.CurrentAmount, purchaseModel.MaxAmount);
    popup->SetDecreaseButtonActive(purchaseModel.IsEnableDecreaseButton);
    popup->SetIncreaseButtonActive(purchaseModel.IsEnableIncreaseButton);
    popup->SetMinButtonActive(purchaseModel.IsEnableMinButton);
    popup->SetMaxButtonActive(purchaseModel.IsEnableMaxButton);
    popup->SetConfirmButtonActive(purchaseModel.IsEnableConfirmButton, purchaseModel.IsUsingTextWithSpriteGroup);
    popup->SetConfirmButtonText(confirmButtonKey, labelParams);
    if (purchaseModel.IsUsingTextWithSpriteGroup)
        popup->SetConfirmButtonTextWithSpriteGroup(
            purchaseModel.IsEnableConfirmButton, true,
            UITextWithSpriteGroupModel{
                purchaseModel.TextWithSpriteGroupIconAtlasName, purchaseModel.TextWithSpriteGroupIconAssetName,
                purchaseModel.TextWithSpriteGroupLeftText, purchaseModel.TextWithSpriteGroupRightText});
    // An empty key leaves the name on screen untouched, so an owner whose item name does not
    // change can leave it out. The description below follows the same rule.
    if (!purchaseModel.ItemNameLocalizedKey.empty())
        popup->SetItemName(purchaseModel.ItemNameLocalizedKey, purchaseModel.ItemNameParams);
    if (!purchaseModel.ItemDescription.empty())
        popup->SetItemDescription(purchaseModel.ItemDescription, purchaseModel.ItemDescriptionParams);
    popup->SetItemAmount("x" + Grouped(purchaseModel.ItemAmount));
    popup->SetAfterPurchaseAmount(Grouped(purchaseModel.AfterPurchaseAmount));
}

// A shop popup hides the current-amount line and shows what is owned in a block of its kind, as `Populate` filled it.
// Crowns, materials and stamina bought in the shop have no ceiling to count against: their line keeps the plain amount
// that `Populate` wrote, where a fraction would read as the amount owned out of none.
void CurrencyPurchasePopupVisualizer::SetCurrentAmount(int currentAmount, int maxAmount) {
    // Looked up again because owners may also call this method directly, without going through
    // `SetPurchaseData`.
    const Ref<UIOperationCostExchangePopup> popup = CurrentPopup();
    if (!popup)
        return;
    const bool isPlainAmount = popupType == PopupTypeEnum::SoftCurrency || popupType == PopupTypeEnum::ShopMaterial ||
                               popupType == PopupTypeEnum::ShopStamina;
    popup->SetCurrentAmount(isPlainAmount ? Grouped(currentAmount) : Fraction(currentAmount, maxAmount));
    popup->SetBeforePurchaseAmount(Grouped(currentAmount));
    if (popupType == PopupTypeEnum::ShopMaterial || popupType == PopupTypeEnum::ShopStamina) {
        popup->SetCurrentInventory(Grouped(currentAmount));
    } else if (popupType == PopupTypeEnum::ShopCharacterShard) {
        // For 30 of 120 shards the text is "30/120" and the bar is filled to 0.25; with a maximum
        // of 0 the bar stays empty.
        popup->SetCurrentShard(Fraction(currentAmount, maxAmount));
        popup->SetCurrentShardFill(maxAmount == 0 ? 0.0f
                                                  : static_cast<float>(currentAmount) / static_cast<float>(maxAmount));
    }
}

// The times are not stored: a call made before the popup has loaded is lost, so the owner has to
// send them again once it is shown.
void CurrencyPurchasePopupVisualizer::SetRechargeData(TimeSpan nextRechargeTime, TimeSpan fullyRechargeTime) {
    if (const Ref<UIOperationCostExchangePopup> popup = CurrentPopup()) {
        popup->SetNextRechargeText(nextRechargeTime.ToString());
        popup->SetFullRechargeText(fullyRechargeTime.ToString());
    }
}

// The text is shown exactly as given. It shares its line with `SetCurrentAmount`, so whichever is
// called later wins, including a call through `SetPurchaseData`.
void CurrencyPurchasePopupVisualizer::SetCurrentAmountText(const std::string& currentAmountText) {
    if (const Ref<UIOperationCostExchangePopup> popup = CurrentPopup())
        popup->SetCurrentAmount(currentAmountText);
}

// Writes the before-purchase text, which `SetCurrentAmount` also writes, so the next refresh
// replaces this number.
void CurrencyPurchasePopupVisualizer::SetPurchaseAmount(int amount) {
    if (const Ref<UIOperationCostExchangePopup> popup = CurrentPopup())
        popup->SetBeforePurchaseAmount(Grouped(amount));
}

void CurrencyPurchasePopupVisualizer::SetActiveItemDescription(bool isActive) {
    if (const Ref<UIOperationCostExchangePopup> popup = CurrentPopup())
        popup->SetActiveItemDescription(isActive);
}

} // namespace pellinor
