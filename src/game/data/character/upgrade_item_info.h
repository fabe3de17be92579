#pragma once

#include "game/backend/enums/currency_id.h"

namespace pellinor {

struct MaterialFinderDropAreaModel;
struct UpgradeLevelMaterialData;
struct BaseUpgradeMaterialData;

/// One input of an upgrade.
struct UpgradeItemInfo {
    bool IsAmountEnough() const { return OwnedAmount >= RequiredAmount; }

    int OwnedAmount = 0;
    int RequiredAmount = 0;
};

struct UpgradeMaterialInfo : UpgradeItemInfo {
    Shared<BaseUpgradeMaterialData> UpgradeMaterialData;
    Shared<MaterialFinderDropAreaModel> MaterialFinderModel; // where to earn it; the screens fill it in
};

struct UpgradeCurrencyInfo : UpgradeItemInfo {
    pellinor::CurrencyId CurrencyId;
};

/// What one upgrade step costs, and whether the player can pay.
struct UpgradeRequirements {
    Map<std::string, UpgradeMaterialInfo> UpgradeMaterials; // by material id
    Map<std::string, UpgradeCurrencyInfo> Currencies;       // by the currency's text
    bool IsReachRequirement = true;
};

/// A level-up material and how many of it the player holds.
struct UpgradeLevelMaterialInfoModel {
    Shared<pellinor::UpgradeLevelMaterialData> UpgradeLevelMaterialData;
    int Amount = 0;
    Shared<MaterialFinderDropAreaModel> MaterialFinderModel;
};

} // namespace pellinor
