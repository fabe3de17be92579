#pragma once

#include "game/backend/models/character_upgrade_models.h"
#include "game/backend/models/player_model.h"
#include "game/backend/request_slot.h"

namespace pellinor {

struct UnlockCharacterByShardBackendRequest : ConnectionIdRequest<PlayerModel> {
    UnlockCharacterByShardBackendRequest(const std::string& playerId, const std::string& characterId,
                                         ResponseCallback responseCallback);
};

struct UpdateCharacterXPBackendRequest : ConnectionIdRequest<UpdateCharacterXPResultModel> {
    UpdateCharacterXPBackendRequest(const std::string& playerId, const std::string& characterId,
                                    UpdateCharacterXPModel usage, ResponseCallback responseCallback);
};

struct UpgradeCharacterQualityBackendRequest : ConnectionIdRequest<UpgradeCharacterProgressionResultModel> {
    UpgradeCharacterQualityBackendRequest(const std::string& playerId, const std::string& characterId,
                                          ResponseCallback responseCallback);
};

struct UpgradeCharacterLimitBreakBackendRequest : ConnectionIdRequest<UpgradeCharacterProgressionResultModel> {
    UpgradeCharacterLimitBreakBackendRequest(const std::string& playerId, const std::string& characterId,
                                             UpgradeCharacterProgressModel usage, ResponseCallback responseCallback);
};

struct UpgradeCharacterSkillBackendRequest : ConnectionIdRequest<PlayerModel> {
    UpgradeCharacterSkillBackendRequest(const std::string& playerId, const std::string& characterId,
                                        const std::string& skillId, ResponseCallback responseCallback);
};

/// Rolls a preset's slots again, except the locked ones.
struct EnhanceCharacterBackendRequest : ConnectionIdRequest<PlayerModel> {
    EnhanceCharacterBackendRequest(const std::string& playerId, const std::string& characterId, int presetIndex,
                                   const std::vector<int>& lockIndexes, ResponseCallback responseCallback);
};

/// `statType` is the text of a `BonusStatTypeEnum`.
struct EnhanceSelectionCharacterBackendRequest : BackendRequest<PlayerModel> {
    EnhanceSelectionCharacterBackendRequest(const std::string& playerId, const std::string& characterId,
                                            int presetIndex, int slotIndex, const std::string& statType,
                                            ResponseCallback responseCallback);
};

struct UpdateCharacterEquipmentXPBackendRequest : ConnectionIdRequest<UpdateCharacterEquipmentXPResultModel> {
    UpdateCharacterEquipmentXPBackendRequest(const std::string& playerId, const std::string& characterId,
                                             EquipmentAttributeEnum attribute, UpdateCharacterEquipmentXPModel usage,
                                             ResponseCallback responseCallback);
};

struct UpgradeCharacterEquipmentTierBackendRequest : BackendRequest<UpgradeCharacterEquipmentTierResultModel> {
    UpgradeCharacterEquipmentTierBackendRequest(const std::string& playerId, const std::string& characterId,
                                                EquipmentAttributeEnum attribute, ResponseCallback responseCallback);
};

} // namespace pellinor
