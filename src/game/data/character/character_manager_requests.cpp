/*
 * Sends the backend requests that upgrade a character, and turns their replies into updated player
 * data and events. A public method builds a handler for the accepted case and hands it to Send
 * together with its path. Send drops a repeat on the paths that allow one request at a time. A
 * successful reply with data goes to that handler, which writes the player data first and raises
 * its event second, so that listeners read the new state. Any other reply goes to OnUpgradeFailed,
 * which finds its texts and error code in the table of RulesOf.
 */
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/requests/character_requests.h"
#include "game/data/character/character_manager.h"
#include "game/data/character_helper.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

using Path = CharacterUpgradePath;

constexpr Logger LOG("CharacterManager| ");

// What differs between the paths when a request is sent or fails. With isOneAtATime a new call is
// dropped while the last one is in flight; the other paths may overlap.
struct PathRules {
    bool isOneAtATime;
    std::string_view errorCode;
    /// The reply handler's name, then what failed, up to the backend's error.
    std::string_view failureText;
    /// The quality and limit-break handlers log a refusal with no blank after the handler's name.
    bool isRefusalTextTight = false;
};

// The path's value is the index into the table, so Quality, with value 1, takes the second row. A
// new path needs its row at the same position as in the enumeration, or the paths behind it get
// each other's error codes and texts.
const PathRules& RulesOf(Path path) {
    using namespace ErrorCodes::Character;
    // In the order of the enumeration.
    static constexpr PathRules RULES[] = {
        {true, UPDATE_CHARACTER_XP_EXCEPTION,
         "OnUpdateCharacterXPResponsed: update character xp request has failed due to "},
        {true, UPDATE_CHARACTER_QUALITY_EXCEPTION,
         "OnUpgradeCharacterQualityResponded: upgrade character quality request has failed due to ", true},
        {true, UPDATE_CHARACTER_LIMIT_BREAK_EXCEPTION,
         "OnUpgradeCharacterLimitBreakResponded: upgrade character limit break request has failed due to ", true},
        {true, UPGRADE_CHARACTER_SKILL_EXCEPTION,
         "OnUpgradeCharacterSkillResponsed: upgrade character skill request has failed due to "},
        {false, ENHANCE_CHARACTER_EXCEPTION,
         "OnEnhanceCharacterResponsed: Enhance character request has failed due to "},
        {false, ENHANCE_SELECTION_CHARACTER_EXCEPTION,
         "OnEnhanceSelectionCharacterResponsed: Enhance selection character request has failed due to "},
        {false, UPDATE_CHARACTER_EQUIPMENT_XP_EXCEPTION,
         "OnUpdateCharacterEquipmentXPResponsed: update character equipment xp request has failed due to "},
        {false, UPDATE_CHARACTER_EQUIPMENT_TIER_EXCEPTION,
         "OnUpgradeCharacterEquipmentTierResponsed: update character equipment tier request has failed due to "},
    };
    return RULES[static_cast<size_t>(path)];
}

/// What the path logs when its reply fails: the failure text, then the backend's error.
std::string FailureLine(const PathRules& rules, bool isRefusal, std::string_view error) {
    // A copy, because the table is constant and the tight variant cuts a character out of the
    // text.
    std::string line(rules.failureText);
    // Cuts the blank after the first colon only: "OnUpgradeCharacterQualityResponded: upgrade"
    // becomes "OnUpgradeCharacterQualityResponded:upgrade". A tight text must therefore contain ":
    // ". The same path keeps the blank when the call did not get through.
    if (isRefusal && rules.isRefusalTextTight)
        line.erase(line.find(": ") + 1, 1);
    return line.append(error);
}

// Logs why a request is not sent. It returns false so that the callers can log and leave in one
// statement.
bool Refuse(std::string_view check) {
    // The text goes in as an argument, not as the format, because it holds a character id and a
    // brace in that would be read as a placeholder.
    LOG.Error("{}", check);
    return false;
}

} // namespace

// The path's own arguments are passed on between the user id and the reply callback, so a request
// type must be constructible in that order. OnAccepted is called with the reply's data, whose type
// depends on the request.
template <class Request, class OnAccepted, class... Args>
void CharacterManager::Send(Path path, OnAccepted onAccepted, Args&&... args) {
    // The repeat is dropped without a log line or an event, so a caller that waits for an answer
    // gets only the one of the first request.
    if (RulesOf(path).isOneAtATime && requests[path].IsRequesting())
        return;
    // Copies the path and the handler, since the reply arrives after Send has returned. The
    // handlers in turn capture nothing but the manager, so no reference to a caller's argument
    // outlives the call.
    const auto onResponse = [this, path, onAccepted](const typename Request::Response& response) {
        // Success alone is not enough: a reply that reports success but carries no data is handled
        // as a failure, because the handler takes the data by reference.
        if (response.IsSuccess && response.Data)
            onAccepted(*response.Data);
        else
            OnUpgradeFailed(path, response);
    };
    requests[path].Send(
        MakeShared<Request>(userDataManager->GetUserID(), std::forward<Args>(args)..., Bind(this, onResponse)));
}

// Handles a refusal by the backend and a call that did not get through. IsNetworkSuccess tells
// them apart: it is true for a refusal, and only then is the path's error shown.
void CharacterManager::OnUpgradeFailed(Path path, const BaseResponseModel& response) {
    LOG.Error("{}", FailureLine(RulesOf(path), response.IsNetworkSuccess, response.Error));
    // The request queue has its own message for a call that did not get through.
    if (response.IsNetworkSuccess)
        errorMessageController->ShowError(RulesOf(path).errorCode);

    // These two events carry a success flag, so their listeners expect an answer in both cases.
    // The item map is empty because nothing was returned.
    if (path == Path::XP)
        EventCharacterXPUpdatedFromItem(false, {});
    else if (path == Path::Quality)
        EventUpgradeCharacterQualityFinished(false);
    // Raised for each path after its own event. For the paths without a success flag it is the
    // only sign of failure that listeners get.
    EventCharacterUpgradeFailed(path);
}

// Cancels by group, so it also reaches several overlapping requests of one path. Only paths that
// were used have a group.
void CharacterManager::DisposeRequests() {
    for (auto& [path, group] : requests)
        group.Cancel();
}

void CharacterManager::UpdateCharacterXPFromItem(const std::string& characterId, const Amounts& currencyUsages,
                                                 const Amounts& items) {
    // NewInventoryItems is handed on with the event, since it belongs to this reply and listeners
    // could not tell it from the merged player data.
    const auto onAccepted = [this](const UpdateCharacterXPResultModel& reply) {
        userDataManager->UserData().UpdatePlayerFromUpdateXPResponse(reply);
        EventCharacterXPUpdatedFromItem(true, reply.NewInventoryItems);
    };
    Send<UpdateCharacterXPBackendRequest>(Path::XP, onAccepted, characterId,
                                          UpdateCharacterXPModel{currencyUsages, items});
}

void CharacterManager::UpgradeCharacterQuality(const std::string& characterId) {
    const auto onAccepted = [this](const UpgradeCharacterProgressionResultModel& reply) {
        userDataManager->UserData().UpdatePlayerFromUpgradeQualityResponse(reply);
        EventUpgradeCharacterQualityFinished(true);
    };
    Send<UpgradeCharacterQualityBackendRequest>(Path::Quality, onAccepted, characterId);
}

void CharacterManager::UpgradeCharacterLimitBreak(const std::string& characterId, const Amounts& currencyUsages) {
    const auto onAccepted = [this](const UpgradeCharacterProgressionResultModel& reply) {
        userDataManager->UserData().UpdatePlayerFromUpgradeLimitBreakResponse(reply);
        EventCharacterLimitBreakUpdated();
    };
    // The caller supplies currencies only, so the second member of the model stays empty.
    Send<UpgradeCharacterLimitBreakBackendRequest>(Path::LimitBreak, onAccepted, characterId,
                                                   UpgradeCharacterProgressModel{currencyUsages, {}});
}

void CharacterManager::UpgradeCharacterSkill(const std::string& characterId, const std::string& skillId) {
    const auto onAccepted = [this](const PlayerModel& player) {
        userDataManager->UserData().UpdatePlayerDataFromUpgradeSkill(player);
        EventCharacterSkillLevelUpdated();
    };
    Send<UpgradeCharacterSkillBackendRequest>(Path::Skill, onAccepted, characterId, skillId);
}

// Checks on the client first, so that a character that is locked or not enhanceable costs no
// request and gives false at once.
bool CharacterManager::EnhanceCharacter(const std::string& characterId, int presetIndex,
                                        const std::vector<int>& lockIndexes) {
    const auto character = userDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(characterId);
    if (!character)
        return Refuse("EnhanceCharacter Character:" + characterId + " is not unlocked character");
    if (!CharacterHelper::IsEnhanceable(*character))
        return Refuse("EnhanceCharacter Character:" + characterId + " is not enhanceable");

    Send<EnhanceCharacterBackendRequest>(Path::Enhancement, std::bind_front(&CharacterManager::OnEnhanced, this),
                                         characterId, presetIndex, lockIndexes);
    // True means sent, not accepted. This holds because the path is not one at a time: if its rule
    // changed, Send could drop the call and the answer would still be true.
    return true;
}

bool CharacterManager::EnhanceSelectionCharacter(const std::string& characterId, int presetIndex, int slotIndex,
                                                 BonusStatTypeEnum statType) {
    const auto character = userDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(characterId);
    if (!character)
        return Refuse("EnhanceSelectionCharacter Character:" + characterId + " is not unlocked character");
    // Selecting a stat changes a slot of an existing preset, so the preset must already have
    // enhancements. EnhanceCharacter has no such check, as it is the step that comes before.
    if (!character->TryGetEnhancementsFromPresetIndex(presetIndex))
        return Refuse("EnhanceSelectionCharacter Character:" + characterId +
                      " is not enhanced before enhance selection");
    if (!CharacterHelper::IsEnhanceable(*character))
        return Refuse("EnhanceSelectionCharacter Character:" + characterId + " is not enhanceable");

    Send<EnhanceSelectionCharacterBackendRequest>(Path::EnhancementSelection,
                                                  std::bind_front(&CharacterManager::OnEnhanced, this), characterId,
                                                  presetIndex, slotIndex, statType.Value());
    return true;
}

// Shared by both enhancement paths, whose replies are the player model itself and not a separate
// result model.
void CharacterManager::OnEnhanced(const PlayerModel& player) {
    userDataManager->UpdatePlayerData(player);
    EventCharacterEnhancementUpdated();
}

void CharacterManager::UpdateCharacterEquipmentXPFromItem(const std::string& characterId,
                                                          EquipmentAttributeEnum equipmentAttribute,
                                                          const Amounts& currencyUsages, const Amounts& items) {
    const auto onAccepted = [this](const UpdateCharacterEquipmentXPResultModel& reply) {
        userDataManager->UserData().UpdatePlayerFromUpdateEquipmentXPResponse(reply);
        EventAnimaGearXPUpdatedFromItem(reply.NewInventoryItems);
    };
    Send<UpdateCharacterEquipmentXPBackendRequest>(Path::EquipmentXP, onAccepted, characterId, equipmentAttribute,
                                                   UpdateCharacterEquipmentXPModel{currencyUsages, items});
}

void CharacterManager::UpgradeCharacterEquipmentTier(const std::string& characterId,
                                                     EquipmentAttributeEnum equipmentAttribute) {
    const auto onAccepted = [this](const UpgradeCharacterEquipmentTierResultModel& reply) {
        userDataManager->UserData().UpdatePlayerFromUpgradeEquipmentTierResponse(reply);
        EventAnimaGearTierUpdated();
    };
    Send<UpgradeCharacterEquipmentTierBackendRequest>(Path::EquipmentTier, onAccepted, characterId, equipmentAttribute);
}

} // namespace pellinor
