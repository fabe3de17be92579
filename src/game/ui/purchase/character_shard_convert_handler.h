#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/ui/purchase/currency_purchase_handler.h"

namespace pellinor {

class InventoryManager;
struct CharacterShardConversionData;
struct CharacterShardConversionResultModel;
struct CharacterShardData;
struct PlayerCharacterModel;

/// Turns the shards of an owned character into "RecurringShard" at its rarity's rate. The player picks how many of
/// the shards to convert; a character below its rarity's highest quality is reminded first that the shards could
/// raise it. It spends shards, so the currency never falls short.
class CharacterShardConvertHandler : public CurrencyPurchaseHandler {
public:
    void Initialize() override;
    void Dispose() override;
    /// Logs the first thing wrong with the selection and answers false.
    bool TrySetSelectedCharacterData(const std::string& characterId, const std::string& shardId);
    void ShowPurchasePopup() override;
    bool IsConverting() const { return isConverting; }
    const Owned<ConfirmPopupVisualizer>& ConfirmPopup() const { return confirmPopupVisualizer; }

protected:
    void SetupVariables() override {}
    void SetPurchaseData() override;
    bool IsIncreasePurchaseButtonAvailable() override { return availablePurchaseLeft >= currentPurchaseCount + 1; }
    void OnCurrencyPurchaseConfirmButtonClicked() override;

private:
    void OnConfirmPopupConfirmButtonClicked();
    void OnCharacterShardConvertFinished(bool isSuccess, const Shared<CharacterShardConversionResultModel>& result);
    void Convert();
    int OwnedAmount() const;

    Ref<InventoryManager> inventoryManager;
    std::string selectedCharacterId;
    std::string selectedShardId;
    CharacterRarityEnum selectedCharacterRarity;
    Shared<PlayerCharacterModel> selectedCharacterModel;
    Shared<CharacterShardData> selectedCharacterShardData;
    Shared<CharacterShardConversionData> selectedConversionData;
    bool isConverting = false;
};

} // namespace pellinor
