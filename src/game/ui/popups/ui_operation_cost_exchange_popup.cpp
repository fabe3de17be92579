/*
 * Shows and hides the blocks of a purchase popup by its type and writes the model's texts into
 * them. Init has to run before Populate, because it creates the sprite loader, without which the
 * icon setters load nothing, and connects the stepper buttons. After Populate has shown the popup,
 * single values can be changed through the setters. Dispose disconnects the buttons and releases
 * the loader but does not destroy the scene object itself, so Init can set the popup up again.
 */
#include "game/ui/popups/ui_operation_cost_exchange_popup.h"

#include "game/foundation/logging.h"

namespace pellinor {
namespace {

constexpr Logger LOG;

} // namespace

REGISTER_COMPONENT(UIOperationCostExchangePopup);

void UIOperationCostExchangePopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("popupHeaderText", popupHeaderText);
    fields("popupIcon", popupIcon);
    fields("itemIcon", itemIcon);
    fields("itemBG", itemBG);
    fields("itemNameText", itemNameText);
    fields("itemDescriptionText", itemDescriptionText);
    fields("itemAmountText", itemAmountText);
    fields("currentCurrencyText", currentCurrencyText);
    fields("currentCurrency", currentCurrency);
    fields("currentCurrencyGlyph", currentCurrencyGlyph);
    fields("beforePurchaseAmountText", beforePurchaseAmountText);
    fields("afterPurchaseAmountText", afterPurchaseAmountText);
    fields("arrowIcon", arrowIcon);
    fields("purchaseCountLabel", purchaseCountLabel);
    fields("rechargeTab", rechargeTab);
    fields("nextRechargeTimerText", nextRechargeTimerText);
    fields("fullRechargeTimerText", fullRechargeTimerText);
    fields("purchaseAmountText", purchaseAmountText);
    fields("currentInventoryText", currentInventoryText);
    fields("currentInventory", currentInventory);
    fields("itemValueText", itemValueText);
    fields("currentShardText", currentShardText);
    fields("currentShardFillImage", currentShardFillImage);
    fields("currentShard", currentShard);
    // Registers the fields of the stepper base, which this class does not declare itself.
    DescribeStepperButtons(fields);
}

// Can be called again: an existing loader is kept, and old button subscriptions are dropped before
// new ones are made, so that a press is not relayed twice.
void UIOperationCostExchangePopup::Init() {
    if (!spriteAtlasLoader)
        spriteAtlasLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    Unsubscribe();
    RelayStepperButtons(*this);
}

void UIOperationCostExchangePopup::Unsubscribe() {
    UnsubscribeStepperButtons(this);
}

void UIOperationCostExchangePopup::Dispose() {
    Unsubscribe();
    // The member becomes null before the loader is disposed of, so a second Dispose finds nothing
    // to release and later icon calls are stopped by their null checks.
    if (spriteAtlasLoader)
        std::exchange(spriteAtlasLoader, nullptr)->Dispose();
}

void UIOperationCostExchangePopup::OnDestroyed() {
    Popup::OnDestroyed();
    // Needed here as well, because the object can be destroyed without a call to Dispose.
    Unsubscribe();
}

// Switches the blocks by type, writes the parts of the model that are present, and shows the popup
// last, so that it appears already filled. For ShopStamina, for example, the inventory, the item
// value and the purchase count label show, while the arrow, the recharge tab and the
// after-purchase amount are hidden.
void UIOperationCostExchangePopup::Populate(const UIOperationCostPopupModel& data, PopupTypeEnum purchaseType) {
    const bool isStamina = purchaseType == PopupTypeEnum::StaminaRefill;
    rechargeTab->SetActive(isStamina);
    arrowIcon->SetActive(isStamina);
    // Outside the refill the main number is the chosen count, not an amount owned.
    purchaseCountLabel->SetActive(!isStamina);
    afterPurchaseAmountText->SetActive(isStamina);
    // IsShopPopup comes from the type itself, so a shop type hides the currency and the
    // description without being named here.
    currentCurrency->SetActive(!purchaseType->IsShopPopup);
    if (currentCurrencyGlyph)
        currentCurrencyGlyph->SetActive(isStamina);
    itemDescriptionText->SetActive(!purchaseType->IsShopPopup);
    currentInventory->SetActive(purchaseType == PopupTypeEnum::ShopMaterial ||
                                purchaseType == PopupTypeEnum::ShopStamina);
    currentShard->SetActive(purchaseType == PopupTypeEnum::ShopCharacterShard);
    itemValueText->SetActive(purchaseType == PopupTypeEnum::ShopStamina);

    SetPopupHeader(data.HeaderLocalizationKey);
    SetPopupIcon(purchaseType->PopupIconAtlas, purchaseType->PopupIconName);

    if (const std::optional<UIOperationCostItemModel>& item = data.ItemDetailModel) {
        SetItemIcon(item->SpriteHolderType, item->SpriteHolderName, item->ItemIconName);
        SetItemBG(item->ItemBGAtlas, item->ItemBGSprite);
        SetItemName(item->ItemNameLocalizationKey, item->ItemNameParams);
        SetItemDescription(item->ItemDescriptionLocalizationKey, item->ItemDescriptionParams);
        itemAmountText->SetText(item->ItemAmountText);
        // Written whatever the type is; the shop cases below put the same string into the
        // inventory or shard text as well.
        currentCurrencyText->SetText(item->CurrentAmountText);
        // Fills only the texts peculiar to one type. A type without a case gets just the shared
        // texts above. ShopCharacterShard is the one case that also sets a fill amount.
        switch (PopupTypeEnum::Case(purchaseType)) {
        case PopupTypeEnum::Case::StaminaRefill:
            beforePurchaseAmountText->SetText(item->BeforePurchaseAmountText);
            afterPurchaseAmountText->SetText(item->AfterPurchaseAmountText);
            break;
        case PopupTypeEnum::Case::DrillsTicket: purchaseAmountText->SetText(item->PurchaseAmountText); break;
        case PopupTypeEnum::Case::ShopMaterial: currentInventoryText->SetText(item->CurrentAmountText); break;
        case PopupTypeEnum::Case::ShopCharacterShard:
            currentShardText->SetText(item->CurrentAmountText);
            currentShardFillImage->SetFillAmount(item->ItemFillAmount);
            break;
        case PopupTypeEnum::Case::ShopStamina:
            itemValueText->SetText(item->ItemValueText);
            currentInventoryText->SetText(item->CurrentAmountText);
            break;
        default: break;
        }
    }

    if (const std::optional<UIOperationCostButtonModel>& buttons = data.ButtonModel) {
        SetDecreaseButtonActive(buttons->IsEnableDecreaseButton);
        SetIncreaseButtonActive(buttons->IsEnableIncreaseButton);
        SetMinButtonActive(buttons->IsEnableMinButton);
        SetMaxButtonActive(buttons->IsEnableMaxButton);
        SetConfirmButtonText(buttons->ConfirmButtonLocalizationKey, buttons->ConfirmButtonParams);
        SetConfirmButtonActive(buttons->IsEnableConfirmButton, buttons->IsUsingTextWithSpriteGroup);
        // Comes after SetConfirmButtonActive, so the icon group is set last, on a button whose
        // state is already decided.
        SetConfirmButtonTextWithSpriteGroup(buttons->IsEnableConfirmButton, buttons->IsUsingTextWithSpriteGroup,
                                            buttons->TextWithSpriteGroupModel);
    }

    // Does not depend on the type: the texts are written whenever this part is present, though the
    // recharge tab shows only for the stamina refill.
    if (const std::optional<UIOperationCostRechargeModel>& recharge = data.RechargeDetailModel) {
        nextRechargeTimerText->SetText(recharge->NextRechargeTimerText);
        fullRechargeTimerText->SetText(recharge->FullRechargeTimerText);
    }
    Show();
}

void UIOperationCostExchangePopup::SetItemName(const std::string& key, const std::vector<std::string>& parameters) {
    // An empty key keeps the present name, so a model without one does not blank the text.
    if (!key.empty())
        LocalizationHelper::SetLocalizedText(itemNameText, key, parameters);
}

void UIOperationCostExchangePopup::SetItemDescription(const std::string& key,
                                                      const std::vector<std::string>& parameters) {
    if (!key.empty())
        LocalizationHelper::SetLocalizedText(itemDescriptionText, key, parameters);
}

void UIOperationCostExchangePopup::SetPopupHeader(const std::string& key) {
    // An empty key is not skipped here, as it is for the item's name and description, but goes on
    // to the localization helper.
    LocalizationHelper::SetLocalizedText(popupHeaderText, key);
}

void UIOperationCostExchangePopup::SetConfirmButtonActive(bool isActive, bool isUsingTextWithSpriteGroup) {
    confirmButton->SetInteractable(isActive, isUsingTextWithSpriteGroup);
}

// The secondary button keeps one label per look; both get the same text. Which of the labels and icon groups shows
// stays as the confirm's state set it, so that a cost shown as an icon group keeps no label beside it.
void UIOperationCostExchangePopup::SetConfirmButtonText(const std::string& localizationKey,
                                                        const std::vector<std::string>& confirmButtonParams) {
    // An empty key keeps the labels the button already has.
    if (localizationKey.empty())
        return;
    confirmButton->SetLabels(UIGenericSecondaryButtonModel::FromKey(localizationKey, confirmButtonParams));
}

void UIOperationCostExchangePopup::SetConfirmButtonTextWithSpriteGroup(
    bool isEnableConfirmButton, bool isUsingTextWithSpriteGroup,
    const std::optional<UITextWithSpriteGroupModel>& model) {
    // The enabled flag is inverted on the way: an enabled confirm button passes false as the first
    // argument, a disabled one true. Without a model the group is left untouched.
    if (model)
        confirmButton->SetActiveTextWithSpriteGroup(!isEnableConfirmButton, isUsingTextWithSpriteGroup, model);
}

void UIOperationCostExchangePopup::SetPopupIcon(std::string_view atlasName, std::string_view assetName) {
    // An empty atlas, an empty name or a missing loader skips the load, so a type that names no
    // icon leaves the image as it is.
    if (!atlasName.empty() && !assetName.empty() && spriteAtlasLoader)
        spriteAtlasLoader->LoadSprite(popupIcon, atlasName, assetName, 1, 0);
}

void UIOperationCostExchangePopup::SetItemIcon(SpriteHolderTypeEnum spriteHolderType,
                                               const std::string& spriteHolderName, const std::string& assetName) {
    // Only sprite sheets and atlases can be loaded here. Any other holder is logged and the icon
    // stays as it was, while Populate carries on with the rest.
    if (spriteHolderType != SpriteHolderTypeEnum::SpriteSheet &&
        spriteHolderType != SpriteHolderTypeEnum::SpriteAtlas) {
        LOG.Error("{0} - {1} cannot set item of this type : {2}", "UIOperationCostExchangePopup", "SetItemIcon",
                  static_cast<int>(spriteHolderType));
        return;
    }
    if (spriteAtlasLoader)
        spriteAtlasLoader->LoadSprite(itemIcon, spriteHolderName, assetName, 1, 1);
}

void UIOperationCostExchangePopup::SetItemBG(const std::string& itemBGAtlas, const std::string& itemBGSprite) {
    if (spriteAtlasLoader)
        spriteAtlasLoader->LoadSprite(itemBG, itemBGAtlas, itemBGSprite, 1, 1);
}

} // namespace pellinor
