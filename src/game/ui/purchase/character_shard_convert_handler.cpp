/*
 * Turns a character's shards into recurring shards through the purchase popup.
 * `TrySetSelectedCharacterData` has to succeed first, since it settles the character, the shard
 * and the conversion rate; `ShowPurchasePopup` then reads how many shards are owned and opens the
 * popup with a count of one. A confirm click converts at once or goes through a reminder popup,
 * and both ways end in `Convert`. That sets `isConverting`, which turns further confirmations away
 * until the inventory manager reports the end.
 */
#include "game/ui/purchase/character_shard_convert_handler.h"

#include "engine/core/format.h"

#include "game/app/game_controller.h"
#include "game/backend/models/item_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character_model.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/item_data.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/inventory_manager.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"

namespace pellinor {
namespace {

constexpr std::string_view NAME = "CharacterShardConvertHandler";

namespace Keys {
constexpr auto TITLE = LocalizationKeys::Generic::SHARD_CONVERSION_POPUP_TITLE;
constexpr auto OWNED = LocalizationKeys::Generic::SHARD_CONVERSION_POPUP_OWNED_TEXT;
constexpr auto CONFIRM = LocalizationKeys::Generic::PURCHASE_CONFIRM_BUTTON;
constexpr auto CONFIRM_LEFT = LocalizationKeys::System::ConfirmPopup::TITLE;
constexpr auto REMINDER_TITLE = LocalizationKeys::Generic::SHARD_CONVERSION_REMINDER_POPUP_TITLE;
constexpr auto REMINDER_CONTENT = LocalizationKeys::Generic::SHARD_CONVERSION_REMINDER_POPUP_CONTENT;
constexpr auto REMINDER_CURRENT = LocalizationKeys::Generic::SHARD_CONVERSION_REMINDER_POPUP_CURRENT_TEXT;
} // namespace Keys

constexpr auto ICON_SPRITE_SHEET = "DefaultTextIcon";

} // namespace

void CharacterShardConvertHandler::Initialize() {
    CurrencyPurchaseHandler::Initialize();
    // Without a game controller the inventory manager stays null. The popup then finds no shards
    // to offer, and `Convert` does nothing.
    if (const Ref<GameController> game = SharedContext::Get<GameController>())
        inventoryManager = game->GetInventoryManager().Get();
    // A confirm click may bring up only the reminder while the purchase popup stays open. The
    // popup therefore has to keep its subscriptions, so that it can be confirmed again.
    currencyPurchasePopupVisualizer->SetShouldUnsubscribePopupWhenConfirmClicked(false);
    confirmPopupVisualizer->EventConfirmButtonClicked.Add(
        this, &CharacterShardConvertHandler::OnConfirmPopupConfirmButtonClicked);
    if (inventoryManager)
        inventoryManager->EventCharacterShardConvertFinished.Add(
            this, &CharacterShardConvertHandler::OnCharacterShardConvertFinished);
}

void CharacterShardConvertHandler::Dispose() {
    if (confirmPopupVisualizer)
        confirmPopupVisualizer->EventConfirmButtonClicked.Remove(this);
    if (inventoryManager)
        inventoryManager->EventCharacterShardConvertFinished.Remove(this);
    inventoryManager = nullptr;
    selectedCharacterId.clear();
    selectedShardId.clear();
    selectedCharacterModel = nullptr;
    selectedCharacterShardData = nullptr;
    selectedConversionData = nullptr;
    // The finish event can no longer arrive once its subscription is gone, so the flag has to be
    // cleared here, or a handler initialized again would refuse every confirmation.
    isConverting = false;
    CurrencyPurchaseHandler::Dispose();
}

bool CharacterShardConvertHandler::TrySetSelectedCharacterData(const std::string& characterId,
                                                               const std::string& shardId) {
    if (characterId.empty()) {
        LogError(fmt::format("{}| TrySetSelectedCharacterData: characterId is null or empty", NAME));
        return false;
    }
    // Only an unlocked character is accepted. Its model is kept because the confirm click compares
    // its quality with the highest one.
    selectedCharacterModel = userDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(characterId);
    if (!selectedCharacterModel) {
        LogError(fmt::format("{}| TrySetSelectedCharacterData: cannot find unlock character data for character id {}",
                             NAME, characterId));
        return false;
    }
    if (shardId.empty()) {
        LogError(fmt::format("{}| TrySetSelectedCharacterData: shardId is null or empty", NAME));
        return false;
    }
    const Shared<BaseCharacterData> character = gameDataManager->TryGetCharacterData(characterId);
    if (!character) {
        LogError(fmt::format("{}| TrySetSelectedCharacterData: cannot find character data for characterId {}", NAME,
                             characterId));
        return false;
    }
    // The rarity is kept beyond this lookup: the confirm click needs it again to find the highest
    // quality.
    selectedCharacterRarity = character->CharacterRarity;
    selectedConversionData = gameDataManager->TryGetCharacterShardConversionDataByRarity(selectedCharacterRarity);
    if (!selectedConversionData) {
        LogError(fmt::format("{}| {}: cannot find conversion data for character rarity {}", NAME,
                             "TrySetSelectedCharacterData", selectedCharacterRarity.Value()));
        return false;
    }
    // The ids are stored last, once every lookup has succeeded. `ShowPurchasePopup` takes an empty
    // id to mean that no selection was made.
    selectedCharacterId = characterId;
    selectedShardId = shardId;
    return true;
}

int CharacterShardConvertHandler::OwnedAmount() const {
    // The balance is that of `selectedPurchaseCurrency`, so the currency must be set before this
    // is called.
    return userDataManager->UserData().GetPlayerWallet().GetPlayerCurrency(selectedPurchaseCurrency);
}

void CharacterShardConvertHandler::ShowPurchasePopup() {
    if (selectedCharacterId.empty() || selectedShardId.empty() || !selectedConversionData || !selectedCharacterModel) {
        LogError(fmt::format("{}| ShowPurchasePopup: please call TrySetSelectedCharacterData first.", NAME));
        return;
    }
    // A missing manager is treated as an empty inventory, so the lookup below finds nothing and
    // the method ends with its error message.
    const auto [shards, details] = inventoryManager
                                       ? inventoryManager->GetInventoryItemWithType(RewardTypeEnum::CharacterShard)
                                       : std::pair<InventoryTable, InventoryDetailTable>{};
    const Shared<InventoryModel> owned = shards.GetOr(selectedShardId);
    if (!owned) {
        LogError(fmt::format("{}| ShowPurchasePopup: shardId-{} is not exist in inventory", NAME, selectedShardId));
        return;
    }
    selectedCharacterShardData = gameDataManager->TryGetCharacterShardData(selectedShardId);
    if (!selectedCharacterShardData) {
        LogError(fmt::format("{}| ShowPurchasePopup: shardId-{} has no shard data", NAME, selectedShardId));
        return;
    }
    currentPurchaseCount = 1;
    // Every owned shard may be converted, so both limits are the owned amount. The limits, the
    // count and the currency are set before the model is built, because the model and
    // `OwnedAmount` read them.
    availablePurchaseLeft = maxPurchaseAmount = owned->Amount;
    selectedPurchaseCurrency = CurrencyId::RecurringShard;
    const CurrencyId currency = selectedPurchaseCurrency;
    const int perShard = selectedConversionData->ConversionAmountPerShard;
    const int ownedAmount = OwnedAmount();
    // With 5 shards, a rate of 20 and a balance of 100, the popup opens at count 1 and shows 120
    // as the balance afterwards. The minimum button is off and the maximum button is on, as 1 < 5;
    // with a single shard both are off. The price is paid in shards and the count starts within
    // what is owned, so the confirm button is enabled without a check of the balance.
    const PurchasePopupModel model{
        .HeaderLocalizationKey = Keys::TITLE,
        .ButtonModel =
            {
                .IsEnableDecreaseButton = IsDecreasePurchaseButtonAvailable(),
                .IsEnableIncreaseButton = IsIncreasePurchaseButtonAvailable(),
                .IsEnableMinButton = currentPurchaseCount > 1,
                .IsEnableMaxButton = currentPurchaseCount < availablePurchaseLeft,
                .HasEnoughCurrency = true,
                .IsEnableConfirmButton = true,
                .ConfirmButtonLocalizationKey = Keys::CONFIRM,
                .TotalCurrencyRequired = currentPurchaseCount,
                .PurchaseCurrencyRequired = CurrencyId::SoftCurrency,
                .IsUsingTextWithSpriteGroup = true,
                .TextWithSpriteGroupIconAtlasName = selectedCharacterShardData->ItemAtlasName,
                .TextWithSpriteGroupIconAssetName = selectedCharacterShardData->IconSpriteName,
                .TextWithSpriteGroupLeftText = LocalizationHelper::GetLocalizedString(Keys::CONFIRM_LEFT),
                .TextWithSpriteGroupRightText = std::to_string(currentPurchaseCount),
            },
        .ItemModel =
            {
                .IconSpriteLoadName = ICON_SPRITE_SHEET,
                .IconName = std::string(currency->SpriteIconName),
                .ItemNameLocalizationKey = std::string(currency->LocalizationNameKey),
                .ItemDescriptionLocalizationKey = "",
                .ItemTier = currency->Tier,
                .AvailablePurchaseLeft = availablePurchaseLeft,
                .MaxPurchaseAmount = maxPurchaseAmount,
                .ItemAmount = perShard,
                .CurrentPurchaseCount = currentPurchaseCount,
                .MaxAmount = availablePurchaseLeft,
                .BeforePurchaseAmount = ownedAmount,
                .AfterPurchaseAmount = ownedAmount + perShard * currentPurchaseCount,
                .ItemValueAmount = 0,
            },
    };
    // The model's description key is empty, so the callback switches the description off. It
    // captures `this` and not the count, so it shows the count as it stands when it runs.
    currencyPurchasePopupVisualizer->ShowCurrencyPurchasePopup(
        CurrencyId::RecurringShard, model, Bind(this, [this] {
            currencyPurchasePopupVisualizer->SetActiveItemDescription(false);
            currencyPurchasePopupVisualizer->SetPurchaseAmount(currentPurchaseCount);
        }));
}

void CharacterShardConvertHandler::SetPurchaseData() {
    // The shard data is found only in `ShowPurchasePopup`, so a call before that has nothing to
    // show and returns quietly.
    if (!selectedConversionData || !selectedCharacterShardData)
        return;
    const CurrencyId currency = selectedPurchaseCurrency;
    const int perShard = selectedConversionData->ConversionAmountPerShard;
    const int ownedAmount = OwnedAmount();
    // At count 3, a rate of 20 and a balance of 100, the item amount is 60, the balance afterwards
    // 160 and the price 3 shards. Here the item amount covers the whole count, while
    // `ShowPurchasePopup` passes the amount for one shard.
    const PurchasePopupPurchaseModel model{
        .ItemNameLocalizedKey = std::string(currency->LocalizationNameKey),
        .ItemAmount = currentPurchaseCount * perShard,
        .CurrentAmount = ownedAmount,
        .MaxAmount = maxPurchaseAmount,
        .AfterPurchaseAmount = ownedAmount + perShard * currentPurchaseCount,
        .IsEnableDecreaseButton = IsDecreasePurchaseButtonAvailable(),
        .IsEnableIncreaseButton = IsIncreasePurchaseButtonAvailable(),
        .IsEnableMinButton = currentPurchaseCount > 1,
        .IsEnableMaxButton = currentPurchaseCount < availablePurchaseLeft,
        .TotalCurrencyRequired = currentPurchaseCount,
        .PurchaseCurrency = CurrencyId::SoftCurrency,
        .HasEnoughCurrency = true,
        .IsEnableConfirmButton = true,
        .IsUsingTextWithSpriteGroup = true,
        .TextWithSpriteGroupIconAtlasName = selectedCharacterShardData->ItemAtlasName,
        .TextWithSpriteGroupIconAssetName = selectedCharacterShardData->IconSpriteName,
        .TextWithSpriteGroupLeftText = LocalizationHelper::GetLocalizedString(Keys::CONFIRM_LEFT),
        .TextWithSpriteGroupRightText = std::to_string(currentPurchaseCount),
    };
    currencyPurchasePopupVisualizer->SetPurchaseData(model);
    currencyPurchasePopupVisualizer->SetCurrentAmountText(
        LocalizationHelper::GetLocalizedString(Keys::OWNED, {ToText(ownedAmount, "N0")}));
    currencyPurchasePopupVisualizer->SetPurchaseAmount(currentPurchaseCount);
}

// A character that its shards could still raise gets a reminder first.
void CharacterShardConvertHandler::OnCurrencyPurchaseConfirmButtonClicked() {
    // A click that comes while a request is on its way is dropped, so the same shards are not sent
    // twice.
    if (isConverting || !selectedCharacterModel)
        return;
    // At a highest quality of 6, a character of quality 5 gets the reminder and one of quality 6
    // converts at once. A rarity without an entry counts as 0, so a quality of 0 or more passes
    // without a reminder.
    const int maxQuality = gameDataManager->TryGetMaxQualityByCharacterRarity(selectedCharacterRarity).value_or(0);
    if (selectedCharacterModel->Quality < maxQuality) {
        confirmPopupVisualizer->ShowConfirmPopup(
            PopupTypeEnum::Confirm,
            ConfirmPopupTexts{
                .description = LocalizationHelper::GetLocalizedString(Keys::REMINDER_CONTENT),
                .title = LocalizationHelper::GetLocalizedString(Keys::REMINDER_TITLE),
                .isShowTextWithSpriteGroup = true,
                .iconAtlasName = selectedCharacterShardData ? selectedCharacterShardData->ItemAtlasName : "",
                .iconAssetName = selectedCharacterShardData ? selectedCharacterShardData->IconSpriteName : "",
                .leftText = LocalizationHelper::GetLocalizedString(Keys::REMINDER_CURRENT),
                .rightText = std::to_string(currentPurchaseCount),
            });
        // Nothing has been sent yet and `isConverting` is still false, so a player who turns the
        // reminder down can confirm the purchase popup again.
        return;
    }
    Convert();
}

void CharacterShardConvertHandler::OnConfirmPopupConfirmButtonClicked() {
    // Checked again here, because this click comes from the reminder and does not pass the check
    // in `OnCurrencyPurchaseConfirmButtonClicked`.
    if (!isConverting)
        Convert();
}

void CharacterShardConvertHandler::Convert() {
    // Returns before the loading screen and the flag are set, since without a manager no finish
    // event would come to undo them.
    if (!inventoryManager)
        return;
    loadingVisualizer->EnableLoadingCircleScreen();
    // Set before the request is sent, so that even a result arriving during the call would find
    // the flag set and clear it in the right order.
    isConverting = true;
    // The request names the character and not the shard; the count is the number of shards to
    // convert, not the currency gained.
    inventoryManager->SendCharacterShardConvertRequestToBackend(userDataManager->GetUserID(), selectedCharacterId,
                                                                currentPurchaseCount);
}

void CharacterShardConvertHandler::OnCharacterShardConvertFinished(
    bool isSuccess, const Shared<CharacterShardConversionResultModel>& result) {
    // The flag and the loading screen are released on success and failure alike, or a failed
    // request would leave the player stuck behind the screen.
    isConverting = false;
    loadingVisualizer->DisableLoadingCircleScreen();
    // The popup closes after a failure too. Its limits were taken from the inventory when it
    // opened, and opening it again reads them afresh.
    currencyPurchasePopupVisualizer->HidePopup();
    // Success alone is not enough, since the rewards are read from the result. Without one, the
    // popup just closes and no rewards are shown.
    if (isSuccess && result)
        rewardPopupVisualizer->ShowRewards(result->ConvertResult);
}

} // namespace pellinor
