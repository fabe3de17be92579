#include "game/backend/requests/character_requests.h"

#include "game/backend/api_path.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

constexpr ApiPath CHARACTER = ApiPath::Main("/api/character/");
constexpr ApiPath PROGRESSION = ApiPath::Main("/api/characterprogression/");
constexpr ApiPath EQUIPMENT = ApiPath::Main("/api/characterequipmentprogression/");

} // namespace

UnlockCharacterByShardBackendRequest::UnlockCharacterByShardBackendRequest(const std::string& playerId,
                                                                           const std::string& characterId,
                                                                           ResponseCallback responseCallback)
    : BackendRequest(CHARACTER.Post("unlock_character_by_shard", {{PLAYER_ID, playerId}, {CHARACTER_ID, characterId}}),
                     std::move(responseCallback)) {}

UpdateCharacterXPBackendRequest::UpdateCharacterXPBackendRequest(const std::string& playerId,
                                                                 const std::string& characterId,
                                                                 UpdateCharacterXPModel usage,
                                                                 ResponseCallback responseCallback)
    : BackendRequest(PROGRESSION.Post("update_xp_from_item", {{PLAYER_ID, playerId},
                                                              {CHARACTER_ID, characterId},
                                                              RequestField::Json(DATA, std::move(usage))}),
                     std::move(responseCallback)) {}

UpgradeCharacterQualityBackendRequest::UpgradeCharacterQualityBackendRequest(const std::string& playerId,
                                                                             const std::string& characterId,
                                                                             ResponseCallback responseCallback)
    : BackendRequest(PROGRESSION.Post("upgrade_quality", {{PLAYER_ID, playerId}, {CHARACTER_ID, characterId}}),
                     std::move(responseCallback)) {}

UpgradeCharacterLimitBreakBackendRequest::UpgradeCharacterLimitBreakBackendRequest(const std::string& playerId,
                                                                                   const std::string& characterId,
                                                                                   UpgradeCharacterProgressModel usage,
                                                                                   ResponseCallback responseCallback)
    : BackendRequest(PROGRESSION.Post("limit_break", {{PLAYER_ID, playerId},
                                                      {CHARACTER_ID, characterId},
                                                      RequestField::Json(DATA, std::move(usage))}),
                     std::move(responseCallback)) {}

UpgradeCharacterSkillBackendRequest::UpgradeCharacterSkillBackendRequest(const std::string& playerId,
                                                                         const std::string& characterId,
                                                                         const std::string& skillId,
                                                                         ResponseCallback responseCallback)
    : BackendRequest(
          CHARACTER.Post("upgrade_skill",
                         {{PLAYER_ID, playerId}, {CHARACTER_ID, characterId}, {CHARACTER_SKILL_ID, skillId}}),
          std::move(responseCallback)) {}

EnhanceCharacterBackendRequest::EnhanceCharacterBackendRequest(const std::string& playerId,
                                                               const std::string& characterId, int presetIndex,
                                                               const std::vector<int>& lockIndexes,
                                                               ResponseCallback responseCallback)
    : BackendRequest(
          CHARACTER.Post("enhance",
                         WithRepeated({{PLAYER_ID, playerId}, {CHARACTER_ID, characterId}, {PRESET_INDEX, presetIndex}},
                                      LOCK_INDEXES, lockIndexes)),
          std::move(responseCallback)) {}

EnhanceSelectionCharacterBackendRequest::EnhanceSelectionCharacterBackendRequest(const std::string& playerId,
                                                                                 const std::string& characterId,
                                                                                 int presetIndex, int slotIndex,
                                                                                 const std::string& statType,
                                                                                 ResponseCallback responseCallback)
    : BackendRequest(CHARACTER.Post("enhance_selection", {{PLAYER_ID, playerId},
                                                          {CHARACTER_ID, characterId},
                                                          {PRESET_INDEX, presetIndex},
                                                          {SLOT_INDEX, slotIndex},
                                                          {STAT_TYPE, statType}}),
                     std::move(responseCallback)) {}

UpdateCharacterEquipmentXPBackendRequest::UpdateCharacterEquipmentXPBackendRequest(
    const std::string& playerId, const std::string& characterId, EquipmentAttributeEnum attribute,
    UpdateCharacterEquipmentXPModel usage, ResponseCallback responseCallback)
    : BackendRequest(EQUIPMENT.Post("update_xp_from_item", {{PLAYER_ID, playerId},
                                                            {CHARACTER_ID, characterId},
                                                            {ATTRIBUTE, EnumName(attribute)},
                                                            RequestField::Json(DATA, std::move(usage))}),
                     std::move(responseCallback)) {}

UpgradeCharacterEquipmentTierBackendRequest::UpgradeCharacterEquipmentTierBackendRequest(
    const std::string& playerId, const std::string& characterId, EquipmentAttributeEnum attribute,
    ResponseCallback responseCallback)
    : BackendRequest(
          EQUIPMENT.Post("upgrade_quality",
                         {{PLAYER_ID, playerId}, {CHARACTER_ID, characterId}, {ATTRIBUTE, EnumName(attribute)}}),
          std::move(responseCallback)) {}

} // namespace pellinor
