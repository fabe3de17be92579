/*
 * Declares the model for a purchase of a chosen quantity and the popup that shows it. Amounts and
 * times arrive as finished strings, while the header, names, descriptions and confirm label travel
 * as localization keys. The popup does no arithmetic on amounts: it raises events for the buttons
 * and leaves it to its user to work out new values and write them back through the setters. The
 * order of use is Init, Populate, setters as the amounts change, then Dispose.
 */
#pragma once

#include "game/data/records/item_data.h"
#include "game/ui/popups/popup.h"
#include "game/ui/popups/popup_type_enum.h"
#include "game/ui/popups/ui_amount_stepper_buttons.h"
#include "game/ui/widgets/ui_holdable_button.h"
#include "game/ui/widgets/ui_image_extender.h"

namespace pellinor {

// Which of the amount strings are read depends on the popup type, so a caller needs to fill only
// those its type uses. An empty name or description key leaves the text on screen unchanged.
struct UIOperationCostItemModel {
    SpriteHolderTypeEnum SpriteHolderType = SpriteHolderTypeEnum::SpriteSheet;
    std::string SpriteHolderName;
    std::string ItemIconName;
    std::string ItemBGAtlas;
    std::string ItemBGSprite;
    std::string ItemNameLocalizationKey;
    std::vector<std::string> ItemNameParams;
    std::string ItemDescriptionLocalizationKey;
    std::vector<std::string> ItemDescriptionParams;
    std::string ItemAmountText;
    // Populate reads this only for ShopStamina.
    std::string ItemValueText;
    std::string CurrentAmountText;
    // Populate reads this only for DrillsTicket.
    std::string PurchaseAmountText;
    // Populate reads this and AfterPurchaseAmountText only for StaminaRefill.
    std::string BeforePurchaseAmountText;
    std::string AfterPurchaseAmountText;
    // Read only for ShopCharacterShard, and handed to the fill image without clamping.
    float ItemFillAmount = 0;
};

// The popup runs no countdown of its own; fresh times come in through SetNextRechargeText and
// SetFullRechargeText.
struct UIOperationCostRechargeModel {
    std::string NextRechargeTimerText;
    std::string FullRechargeTimerText;
};

// The IsEnable flags make buttons interactable or not; they do not hide them. They default to
// false, so a model that sets none of them disables the stepper and the confirm button.
struct UIOperationCostButtonModel {
    bool IsEnableDecreaseButton = false;
    bool IsEnableIncreaseButton = false;
    bool IsEnableMinButton = false;
    bool IsEnableMaxButton = false;
    bool HasEnoughCurrency = true;
    bool IsEnableConfirmButton = false;
    std::string ConfirmButtonLocalizationKey;
    std::vector<std::string> ConfirmButtonParams;
    bool IsUsingTextWithSpriteGroup = false;
    std::optional<UITextWithSpriteGroupModel> TextWithSpriteGroupModel;
};

/// Each part may be absent and is then left as it is.
struct UIOperationCostPopupModel {
    // The one part that is not optional: Populate sets the header on each call, even from an empty
    // key.
    std::string HeaderLocalizationKey;
    std::optional<UIOperationCostItemModel> ItemDetailModel;
    std::optional<UIOperationCostRechargeModel> RechargeDetailModel;
    std::optional<UIOperationCostButtonModel> ButtonModel;
};

/// The popup behind every purchase of a chosen quantity: the item with its tier ground, the amounts before and after,
/// a − and + that repeat while held, min and max, and the cost on the confirm button. The popup type decides which
/// blocks show.
class UIOperationCostExchangePopup : public Popup, private UIAmountStepperButtons {
public:
    using AnswerEvent = Event<Ref<UIOperationCostExchangePopup>>;

    // Down and up are separate events, so a listener can tell how long a button is held.
    Event<> EventDecreasePointerUp, EventDecreasePointerDown, EventIncreasePointerUp, EventIncreasePointerDown;
    Event<> EventMinButtonClicked, EventMaxButtonClicked;
    AnswerEvent EventConfirmButtonClicked, EventCancelButtonClicked, EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// Fills the popup and shows it.
    void Populate(const UIOperationCostPopupModel& data, PopupTypeEnum purchaseType);

    // The plain text setters change no visibility, so an update after Populate does not bring back
    // a block that the type hides.
    void SetItemAmount(const std::string& text) { itemAmountText->SetText(text); }
    void SetBeforePurchaseAmount(const std::string& text) { beforePurchaseAmountText->SetText(text); }
    void SetAfterPurchaseAmount(const std::string& text) { afterPurchaseAmountText->SetText(text); }
    void SetCurrentAmount(const std::string& text) { currentCurrencyText->SetText(text); }
    void SetPurchaseAmount(const std::string& text) { purchaseAmountText->SetText(text); }
    void SetCurrentInventory(const std::string& text) { currentInventoryText->SetText(text); }
    void SetCurrentShard(const std::string& text) { currentShardText->SetText(text); }
    void SetCurrentShardFill(float fillAmount) { currentShardFillImage->SetFillAmount(fillAmount); }
    void SetItemValue(const std::string& text) { itemValueText->SetText(text); }
    void SetNextRechargeText(const std::string& text) { nextRechargeTimerText->SetText(text); }
    void SetFullRechargeText(const std::string& text) { fullRechargeTimerText->SetText(text); }
    void SetItemName(const std::string& key, const std::vector<std::string>& parameters);
    void SetItemDescription(const std::string& key, const std::vector<std::string>& parameters);
    // Replaces what Populate chose from the type, until the next Populate chooses again.
    void SetActiveItemDescription(bool isActive) { itemDescriptionText->SetActive(isActive); }
    void SetPopupHeader(const std::string& key);
    void SetDecreaseButtonActive(bool isActive) { decreaseButton->SetInteractable(isActive, false); }
    void SetIncreaseButtonActive(bool isActive) { increaseButton->SetInteractable(isActive, false); }
    void SetMinButtonActive(bool isActive) { minButton->SetInteractable(isActive); }
    void SetMaxButtonActive(bool isActive) { maxButton->SetInteractable(isActive); }
    void SetConfirmButtonActive(bool isActive, bool isUsingTextWithSpriteGroup);
    void SetConfirmButtonText(const std::string& localizationKey, const std::vector<std::string>& confirmButtonParams);
    void SetConfirmButtonTextWithSpriteGroup(bool isEnableConfirmButton, bool isUsingTextWithSpriteGroup,
                                             const std::optional<UITextWithSpriteGroupModel>& model);
    void SetPopupIcon(std::string_view atlasName, std::string_view assetName);
    void SetItemIcon(SpriteHolderTypeEnum spriteHolderType, const std::string& spriteHolderName,
                     const std::string& assetName);
    void SetItemBG(const std::string& itemBGAtlas, const std::string& itemBGSprite);

protected:
    void OnDestroyed() override;

private:
    void Unsubscribe();

    Ref<Text> popupHeaderText;
    Ref<Image> popupIcon, itemIcon, itemBG;
    Ref<Text> itemNameText, itemDescriptionText, itemAmountText;
    Ref<Text> currentCurrencyText;
    Ref<SceneObject> currentCurrency;
    /// The stamina's mark beside the amount held, which only the stamina's refill counts.
    Ref<SceneObject> currentCurrencyGlyph;
    // Populate writes both only for the stamina refill and hides the second for other types.
    // Outside the refill, the first gets its text through SetBeforePurchaseAmount.
    Ref<Text> beforePurchaseAmountText, afterPurchaseAmountText;
    Ref<SceneObject> arrowIcon, rechargeTab, purchaseCountLabel;
    Ref<Text> nextRechargeTimerText, fullRechargeTimerText, purchaseAmountText;
    Ref<Text> currentInventoryText;
    Ref<SceneObject> currentInventory;
    Ref<Text> itemValueText, currentShardText;
    Ref<UIImageExtender> currentShardFillImage;
    Ref<SceneObject> currentShard;
    // Null until Init and again after Dispose, which is why the icon setters test it.
    Owned<UISimpleAtlasSpriteLoader> spriteAtlasLoader;
};

} // namespace pellinor
