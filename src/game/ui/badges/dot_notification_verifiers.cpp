/*
 * Works out badge counts from the player's current data, and offers helpers that pack the right
 * parameter for each key and send the query through the badge manager. A query runs from a helper
 * to the manager, which looks up the verifier by key and hands it the parameter; the verifier
 * unpacks it and reads the user, character and game data from the shared context. Upgrade
 * verifiers answer 1 or 0, while tasks and inbox count their items. Failures end in 0, many of
 * them with a log line, so a lookup that fails leaves the badge dark.
 */
#include "game/ui/badges/dot_notification_verifiers.h"

#include "game/app/game_controller.h"
#include "game/backend/models/inbox_models.h"
#include "game/backend/models/tasks_models.h"
#include "game/data/character/character_manager.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"

namespace pellinor {
namespace {

constexpr Logger LOG = Logger().On(LogChannel::All);

// The pointer form of any_cast gives null instead of throwing when the type differs, also for an
// empty std::any. The match is on the exact type, so one verifier's Param doesn't pass for
// another's even if the fields are alike. The result points into `parameter` and lives no longer
// than it does.
template <class Param>
const Param* ParamOf(const std::any& parameter, std::string_view verifier) {
    const Param* param = std::any_cast<Param>(&parameter);
    if (!param)
        LOG.Error("{}| VerifyDotNotification: Invalid parameter type, required type is Param", verifier);
    return param;
}

// The raw pointer is for use within the call and may be null, so callers check it before they
// read.
UserDataManager* Users() {
    return SharedContext::Get<UserDataManager>().Get();
}

// Null when either the controller or its manager is absent. Nothing is logged for that here, and
// the verifiers that use it then answer 0 quietly.
CharacterManager* Characters() {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    return game ? game->GetCharacterManager().Get() : nullptr;
}

// The quiet lookup: null means no user data or no unlocked character by that id. UnlockedCharacter
// below adds the log line for verifiers that treat this as an error.
Shared<PlayerCharacterModel> TryGetUnlockedCharacter(const std::string& characterId) {
    UserDataManager* users = Users();
    return users ? users->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(characterId) : nullptr;
}

Shared<PlayerCharacterModel> UnlockedCharacter(const std::string& characterId, std::string_view verifier) {
    Shared<PlayerCharacterModel> character = TryGetUnlockedCharacter(characterId);
    if (!character)
        LOG.Error("{}| VerifyDotNotification: Can't get player unlocked character model for character {}", verifier,
                  characterId);
    return character;
}

/// `missing` names the requirement that the game data lacks.
int Reached(const std::optional<UpgradeRequirements>& requirements, std::string_view verifier,
            std::string_view missing) {
    // Absent requirements mean a failed lookup and are logged; requirements that are merely not
    // met are an ordinary 0.
    if (!requirements) {
        LOG.Error("{}| VerifyDotNotification: {}", verifier, missing);
        return 0;
    }
    return requirements->IsReachRequirement ? 1 : 0;
}

// Each missing link gets its own message, so the log tells whether the controller or its badge
// manager was absent.
BaseDotNotificationManager* Badges() {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    if (!game) {
        LOG.Error("CharacterDotNotificationHelper| GetDotNotificationStatus: Fail to GetDotNotificationStatus() "
                  "because GameController is null");
        return nullptr;
    }
    if (!game->GetDotNotificationManager()) {
        LOG.Error("CharacterDotNotificationHelper| GetDotNotificationStatus: Fail to GetDotNotificationStatus() "
                  "because DotNotificationManager is null");
        return nullptr;
    }
    return game->GetDotNotificationManager().Get();
}

// Without a manager the status is the default one, a count of zero, so callers need no null check.
DotNotificationStatus Query(const std::vector<std::optional<DotNotificationParam>>& params) {
    BaseDotNotificationManager* badges = Badges();
    return badges ? badges->GetDotNotificationStatus(params) : DotNotificationStatus{};
}

// Appends to the list rather than replacing it, so several characters can share one query. Level,
// gear and skill upgrades are not among the four conditions; they have queries of their own.
void AddCharacterParams(std::vector<std::optional<DotNotificationParam>>& params, const std::string& id) {
    namespace Keys = DotNotificationKeys::Cadet;
    params.emplace_back(
        DotNotificationParam(Keys::CHARACTER_NEW_OWNED, CharacterNewOwnedDotNotificationVerifier::Param{id}));
    params.emplace_back(
        DotNotificationParam(Keys::CHARACTER_QUALITY_UPGRADE, CharacterQualityDotNotificationVerifier::Param{id}));
    params.emplace_back(DotNotificationParam(Keys::CHARACTER_LIMIT_BREAK_UPGRADE,
                                             CharacterLimitBreakDotNotificationVerifier::Param{id}));
    params.emplace_back(DotNotificationParam(Keys::CHARACTER_ENHANCEMENT_UPGRADE,
                                             CharacterEnhancementDotNotificationVerifier::Param{id}));
}

} // namespace

int CharacterNewOwnedDotNotificationVerifier::VerifyDotNotification(const std::any& parameter) {
    // The parameter is unpacked before the user data is checked, so a wrong type is logged even
    // when no user data is there.
    const Param* param = ParamOf<Param>(parameter, "CharacterNewOwnedDotNotificationVerifier");
    UserDataManager* users = Users();
    if (!param || !users)
        return 0;
    return users->UserData().GetPlayerCharacter().NewOwnedCharacterIds().contains(param->CharacterId) ? 1 : 0;
}

// Lights when the character can advance from its present quality: it is unlocked, below its top
// quality, and the player holds both the shards and the currencies that the record asks for.
int CharacterQualityDotNotificationVerifier::VerifyDotNotification(const std::any& parameter) {
    constexpr std::string_view NAME = "CharacterQualityDotNotificationVerifier";
    const Param* param = ParamOf<Param>(parameter, NAME);
    if (!param)
        return 0;
    const Shared<PlayerCharacterModel> character = UnlockedCharacter(param->CharacterID, NAME);
    // The top quality is ruled out before the requirement lookup below, where a missing record
    // would be logged as an error.
    if (!character || character->Quality >= CharacterHelper::GetCharacterMaxQuality(param->CharacterID))
        return 0;
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    const Shared<BaseCharacterData> characterData = data ? data->TryGetCharacterData(param->CharacterID) : nullptr;
    if (!characterData) {
        LOG.Error("{}| VerifyDotNotification: Can't get player character data for character {}", NAME,
                  param->CharacterID);
        return 0;
    }
    // Looked up by the present quality, not the next one. `data` needs no check of its own here,
    // since characterData can only be set when it is there.
    const Shared<PlayerCharacterQualityUpgradeRequirementData> requirement =
        data->TryGetQualityUpgradeRequirementData(characterData->CharacterRarity, character->Quality);
    if (!requirement) {
        LOG.Error("{}| VerifyDotNotification: Can't get quality upgrade requirement data for quality {}.", NAME,
                  character->Quality);
        return 0;
    }
    CharacterManager* characters = Characters();
    // No value means the lookup failed and is logged below. Zero shards is a valid amount and
    // simply fails the comparison after it.
    const std::optional<int> shards =
        characters ? characters->TryGetCharacterShardAmountFromInventory(param->CharacterID) : std::nullopt;
    if (!shards) {
        LOG.Error("{}| VerifyDotNotification: Can't get shard amount of {} from inventory.", NAME, param->CharacterID);
        return 0;
    }
    // The exact amount is enough: with 50 required, 49 shards answer 0 and 50 go on to the
    // currency check.
    if (*shards < requirement->CharacterShardsRequire)
        return 0;
    // The advance also takes the coins of its record, as the advance panel asks for them.
    UserDataManager* users = Users();
    if (!users)
        return 0;
    const PlayerWallet& wallet = users->UserData().GetPlayerWallet();
    // Amounts and currencies are paired by index, up to the shorter of the two lists. One currency
    // that falls short is enough to answer 0, and with no currencies listed the shards alone
    // decide.
    for (size_t i = 0; i < requirement->Currencies.size() && i < requirement->CurrenciesAmount.size(); i++)
        if (!wallet.HasEnoughCurrency(requirement->CurrenciesAmount[i], requirement->Currencies[i]))
            return 0;
    return 1;
}

int CharacterLimitBreakDotNotificationVerifier::VerifyDotNotification(const std::any& parameter) {
    constexpr std::string_view NAME = "CharacterLimitBreakDotNotificationVerifier";
    const Param* param = ParamOf<Param>(parameter, NAME);
    CharacterManager* characters = Characters();
    if (!param || !characters)
        return 0;
    const std::optional<LevelInfo> level = characters->TryGetPlayerCharacterLevelInfo(param->CharacterID);
    if (!level) {
        LOG.Error("{}| VerifyDotNotification: Can't get player character level info for character {}", NAME,
                  param->CharacterID);
        return 0;
    }
    const Shared<PlayerCharacterModel> character = UnlockedCharacter(param->CharacterID, NAME);
    if (!character)
        return 0;
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    const int maxLimitBreak = data && data->GetGameConfig() ? data->GetGameConfig()->CharacterMaxLimitBreak : 0;
    // Only a character at its maximum level can break its limit. The level verifier answers 0 in
    // just that state, so for the same level info the two badges don't light together.
    if (character->LimitBreak == maxLimitBreak || !level->IsReachMaxLevel)
        return 0;
    // Requirements are asked for the step to come: a character at limit break 2 looks up 3. The
    // formatted message is a temporary that lives until Reached returns, so passing it as a view
    // is fine, but Reached must not keep it.
    return Reached(
        characters->TryGetUpgradeRequirements(param->CharacterID, CharacterUpgradeTypeEnum::LimitBreak,
                                              character->LimitBreak + 1),
        NAME, fmt::format("Can't get limit break requirement data for limit break {}.", character->LimitBreak + 1));
}

int CharacterLevelDotNotificationVerifier::VerifyDotNotification(const std::any& parameter) {
    constexpr std::string_view NAME = "CharacterLevelDotNotificationVerifier";
    const Param* param = ParamOf<Param>(parameter, NAME);
    CharacterManager* characters = Characters();
    if (!param || !characters)
        return 0;
    const std::optional<LevelInfo> level = characters->TryGetPlayerCharacterLevelInfo(param->CharacterID);
    if (!level) {
        LOG.Error("{}| VerifyDotNotification: Can't get player character level info for character {}", NAME,
                  param->CharacterID);
        return 0;
    }
    if (level->IsReachMaxLevel)
        return 0;
    // The XP still missing for one level. With 500 required and 380 gained it is 120, so two
    // tickets of 50 XP are not enough, and one more of 20 XP lights the badge.
    const float needed = level->NextLevelXPRequired - level->CurrentXP;
    int sum = 0;
    for (const auto& [material, held] :
         characters->GetActiveUpgradeLevelMaterialsFromInventory(LevelUpgradeMaterialSubtype::CharacterTicket, true)) {
        if (!material)
            continue;
        // Every ticket of the kind counts with its full XP. The loop stops once the sum suffices,
        // since the answer is only yes or no.
        sum += material->XPAmount * held.Amount;
        if (float(sum) >= needed)
            return 1;
    }
    return 0;
}

// Judges one gear path of the character, chosen by the attribute. Below the tier's maximum level
// the question is whether the tickets held buy the next level; at the maximum it is whether the
// next tier's requirements are met.
int CharacterAnimaGearDotNotificationVerifier::VerifyDotNotification(const std::any& parameter) {
    constexpr std::string_view NAME = "CharacterAnimaGearDotNotificationVerifier";
    const Param* param = ParamOf<Param>(parameter, NAME);
    CharacterManager* characters = Characters();
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    if (!param || !characters || !data)
        return 0;
    const Shared<PlayerCharacterModel> character = UnlockedCharacter(param->CharacterID, NAME);
    if (!character)
        return 0;
    const auto path = character->AnimaGearPathsProgression.find(param->EquipmentAttribute);
    if (path == character->AnimaGearPathsProgression.end()) {
        LOG.Error("{}| VerifyDotNotification: Can't get progression of {} gear attribute from character {}", NAME,
                  int(param->EquipmentAttribute), param->CharacterID);
        return 0;
    }
    const EquipmentProgressionModel& gear = path->second;
    const auto tierData = data->GetEquipmentTierMaxLevelData().GetOr(gear.Tier);
    if (!tierData) {
        LOG.Error("{}| VerifyDotNotification: Can't get equipment max level data from game data", NAME);
        return 0;
    }
    const int maxTier = data->GetGameConfig() ? data->GetGameConfig()->MaxEquipmentTier : 0;
    // The level is worked out from the path's stored XP and capped by its present tier, so the
    // maximum reached here belongs to that tier and not to the gear as a whole.
    const LevelInfo level = characters->GetAnimaGearLevel(gear.XP, tierData->MaxLevel);
    if (level.IsReachMaxLevel) {
        // A full path in the last tier has nothing left to gain. Leaving here also avoids asking
        // for a tier beyond the last, which Reached would log as missing data.
        if (gear.Tier >= maxTier)
            return 0;
        return Reached(
            characters->TryGetUpgradeRequirements(param->CharacterID, CharacterUpgradeTypeEnum::Gear, gear.Tier + 1),
            NAME,
            fmt::format("Can't get gear upgrade for {} gear tier of character {}", gear.Tier + 1, param->CharacterID));
    }
    // Subtracts the same stored XP that the level was worked out from, in whole numbers. With 900
    // required and 750 stored, 150 are missing, and two tickets of 100 XP cover them.
    const int needed = int(level.NextLevelXPRequired) - gear.XP;
    int sum = 0;
    for (const auto& [material, held] :
         characters->GetActiveUpgradeLevelMaterialsFromInventory(LevelUpgradeMaterialSubtype::GearTicket, true)) {
        if (!material)
            continue;
        sum += material->XPAmount * held.Amount;
        if (sum >= needed)
            return 1;
    }
    return 0;
}

// Judges one skill of one character. A skill absent from the character's progression is logged as
// an error, while a locked skill or one at its top level is a normal 0.
int CharacterSkillDotNotificationVerifier::VerifyDotNotification(const std::any& parameter) {
    constexpr std::string_view NAME = "CharacterSkillDotNotificationVerifier";
    const Param* param = ParamOf<Param>(parameter, NAME);
    CharacterManager* characters = Characters();
    if (!param || !characters)
        return 0;
    const Shared<PlayerCharacterModel> character = UnlockedCharacter(param->CharacterID, NAME);
    if (!character)
        return 0;
    const auto skill = character->CharacterSkillsProgression.find(param->SkillType);
    if (skill == character->CharacterSkillsProgression.end()) {
        LOG.Error("{}| VerifyDotNotification: Can't get progression of {} skill type from character {}", NAME,
                  param->SkillType.Value(), param->CharacterID);
        return 0;
    }
    if (skill->second.IsLocked || skill->second.Level >= CharacterHelper::GetMaxSkillLevel(param->SkillType))
        return 0;
    // Requirements are looked up by upgrade type, so the skill type has to be translated first; a
    // type with no counterpart is logged and answers 0.
    const CharacterUpgradeTypeEnum upgradeType = TryParseUpgradeType(param->SkillType);
    if (!upgradeType) {
        LOG.Error("{}| VerifyDotNotification: Can't parse skill type {} to CharacterUpgradeTypeEnum", NAME,
                  param->SkillType.Value());
        return 0;
    }
    // Asks at the present level, unlike limit breaks and gear tiers, which ask for the next: a
    // skill at level 3 looks up 3.
    const std::optional<UpgradeRequirements> requirements =
        characters->TryGetUpgradeRequirements(param->CharacterID, upgradeType, skill->second.Level);
    if (!requirements) {
        LOG.Error("{}| VerifyDotNotification: Can't get skill upgrade for {} type at {} level of character {}", NAME,
                  param->SkillType.Value(), skill->second.Level, param->CharacterID);
        return 0;
    }
    return requirements->IsReachRequirement ? 1 : 0;
}

// This verifier writes its values in angle brackets.
int CharacterEnhancementDotNotificationVerifier::VerifyDotNotification(const std::any& parameter) {
    const Logger log = Logger("{0}| ", TypeName<CharacterEnhancementDotNotificationVerifier>()).On(LogChannel::All);
    const Param* param = std::any_cast<Param>(&parameter);
    if (!param) {
        log.Error("{0}: Invalid parameter type, required type is <{1}>.", "VerifyDotNotification", "Param");
        return 0;
    }
    CharacterManager* characters = Characters();
    if (!characters)
        return 0;
    // Uses the quiet lookup because this verifier logs the failure itself; UnlockedCharacter would
    // add a second line for the same case.
    const Shared<PlayerCharacterModel> character = TryGetUnlockedCharacter(param->CharacterId);
    if (!character) {
        log.Error("VerifyDotNotification: Can't get player unlocked character model for character <{}>.",
                  param->CharacterId);
        return 0;
    }
    // Only the first enhancement is ever badged.
    if (character->EnhancementCount > 0 || !CharacterHelper::IsEnhanceable(*character))
        return 0;
    // The count is known to be zero at this point, so the requirement is asked at level 0.
    constexpr int FIRST_ENHANCEMENT_LEVEL = 0;
    const std::optional<UpgradeRequirements> requirements = characters->TryGetUpgradeRequirements(
        param->CharacterId, CharacterUpgradeTypeEnum::Enhancement, FIRST_ENHANCEMENT_LEVEL);
    if (!requirements) {
        log.Error("{0}: Can't get enhancement upgrade requirement at level <{1}> for character <{2}>.",
                  "VerifyDotNotification", FIRST_ENHANCEMENT_LEVEL, param->CharacterId);
        return 0;
    }
    return requirements->IsReachRequirement ? 1 : 0;
}

// The parameter is the whole event table, and the count comes from it alone, without the shared
// context. A parameter of another type answers 0 without a log line.
int TasksUnclaimedDotNotificationVerifier::VerifyDotNotification(const std::any& parameter) {
    const TasksEventTable* events = std::any_cast<TasksEventTable>(&parameter);
    if (!events)
        return 0;
    int count = 0;
    for (const auto& [id, event] : *events) {
        if (!event)
            continue;
        // Each task adds 1 or 0, and a null task adds 0 because the test stops at it. Of three
        // tasks, one claimed, one completed but unclaimed and one unfinished, only the second
        // counts.
        for (const auto& [taskId, task] : event->TasksObjectiveProgressions)
            count += task && task->IsCompleted && !task->IsClaim;
    }
    return count;
}

// Takes no parameter, so the query may leave it empty.
int InboxDotNotificationVerifier::VerifyDotNotification(const std::any&) {
    UserDataManager* users = Users();
    if (!users)
        return 0;
    // Expiry by the device's clock, as the inbox itself judges it: the button lights for no mail that it leaves out.
    const DateTime now = DateTime::UtcNow();
    int count = 0;
    for (const Shared<InboxItemModel>& mail : users->UserData().GetPlayerInbox().InboxList()) {
        // Mail without an expiry date never drops out for its age, and mail that expires exactly
        // now is already gone. Claimed mail is left out even if it was never read.
        if (!mail || (mail->ExpiredAt && *mail->ExpiredAt <= now) || mail->ClaimedAt)
            continue;
        // A mail adds at most 1. Unread mail counts with or without attachments, read mail only
        // while it still has attachments, which are unclaimed by the check above.
        count += !mail->ReadAt || !mail->Attachements.empty();
    }
    return count;
}

DotNotificationStatus CharacterDotNotificationHelper::GetAllCharactersUpgradeStatus() {
    UserDataManager* users = Users();
    if (!users) {
        LOG.Error("CharacterDotNotificationHelper| GetAllCharactersUpgradeStatus: UserDataManager can't be null.");
        return {};
    }
    // All characters go into one list and one query, so the count is the sum over them: three
    // owned characters make twelve entries. With none owned the list is empty and the count 0.
    std::vector<std::optional<DotNotificationParam>> params;
    for (const auto& [id, character] : users->UserData().GetPlayerCharacter().OwnedCharacters())
        AddCharacterParams(params, id);
    return Query(params);
}

DotNotificationStatus CharacterDotNotificationHelper::GetCharacterUpgradeStatus(const std::string& characterId) {
    std::vector<std::optional<DotNotificationParam>> params;
    AddCharacterParams(params, characterId);
    return Query(params);
}

DotNotificationStatus CharacterDotNotificationHelper::GetCharacterLevelUpgradeStatus(const std::string& characterID) {
    return Query({DotNotificationParam(DotNotificationKeys::Cadet::CHARACTER_LEVEL_UPGRADE,
                                       CharacterLevelDotNotificationVerifier::Param{characterID})});
}

DotNotificationStatus
CharacterDotNotificationHelper::GetCharacterAnimaGearUpgradeStatus(const std::string& characterID,
                                                                   EquipmentAttributeEnum equipmentAttribute) {
    return Query(
        {DotNotificationParam(DotNotificationKeys::Cadet::CHARACTER_GEAR_UPGRADE,
                              CharacterAnimaGearDotNotificationVerifier::Param{characterID, equipmentAttribute})});
}

DotNotificationStatus CharacterDotNotificationHelper::GetCharacterSkillUpgradeStatus(const std::string& characterID,
                                                                                     CharacterSkillTypeEnum skillType) {
    return Query({DotNotificationParam(DotNotificationKeys::Cadet::CHARACTER_SKILL_UPGRADE,
                                       CharacterSkillDotNotificationVerifier::Param{characterID, skillType})});
}

// Covers quality and limit break only. GetCharacterUpgradeStatus is the wider question, with new
// ownership and enhancement added.
DotNotificationStatus CharacterDotNotificationHelper::GetCharacterStatsUpgradeStatus(const std::string& characterId) {
    return GetDotNotificationStatus(GetCharacterStatusParams(characterId));
}

DotNotificationStatus
CharacterDotNotificationHelper::GetCharacterEnhancementUpgradeStatus(const std::string& characterId) {
    return GetDotNotificationStatus({GetCharacterEnhancementParam(characterId)});
}

DotNotificationStatus CharacterDotNotificationHelper::GetCharacterQualityUpgradeStatus(const std::string& characterID) {
    return GetDotNotificationStatus(
        {DotNotificationParam(DotNotificationKeys::Cadet::CHARACTER_QUALITY_UPGRADE,
                              CharacterQualityDotNotificationVerifier::Param{characterID})});
}

DotNotificationStatus
CharacterDotNotificationHelper::GetCharacterLimitBreakUpgradeStatus(const std::string& characterID) {
    return GetDotNotificationStatus(
        {DotNotificationParam(DotNotificationKeys::Cadet::CHARACTER_LIMIT_BREAK_UPGRADE,
                              CharacterLimitBreakDotNotificationVerifier::Param{characterID})});
}

// Gives the entry without running a query, so a caller can put it in a list with others and get
// one summed status.
DotNotificationParam CharacterDotNotificationHelper::GetCharacterNewOwnedParam(const std::string& characterId) {
    return {DotNotificationKeys::Cadet::CHARACTER_NEW_OWNED,
            CharacterNewOwnedDotNotificationVerifier::Param{characterId}};
}

std::vector<std::optional<DotNotificationParam>>
CharacterDotNotificationHelper::GetCharacterStatusParams(const std::string& characterID) {
    namespace Keys = DotNotificationKeys::Cadet;
    return {DotNotificationParam(Keys::CHARACTER_QUALITY_UPGRADE,
                                 CharacterQualityDotNotificationVerifier::Param{characterID}),
            DotNotificationParam(Keys::CHARACTER_LIMIT_BREAK_UPGRADE,
                                 CharacterLimitBreakDotNotificationVerifier::Param{characterID})};
}

DotNotificationParam CharacterDotNotificationHelper::GetCharacterEnhancementParam(const std::string& characterId) {
    return {DotNotificationKeys::Cadet::CHARACTER_ENHANCEMENT_UPGRADE,
            CharacterEnhancementDotNotificationVerifier::Param{characterId}};
}

// One entry for each of the three attributes. Every path answers 1 or 0, so a query with this list
// counts the paths that can be improved, from 0 to 3.
std::vector<std::optional<DotNotificationParam>>
CharacterDotNotificationHelper::GetCharacterGearParams(const std::string& characterID) {
    std::vector<std::optional<DotNotificationParam>> params;
    for (const EquipmentAttributeEnum attribute :
         {EquipmentAttributeEnum::Offensive, EquipmentAttributeEnum::Defensive, EquipmentAttributeEnum::Utility})
        params.emplace_back(
            DotNotificationParam(DotNotificationKeys::Cadet::CHARACTER_GEAR_UPGRADE,
                                 CharacterAnimaGearDotNotificationVerifier::Param{characterID, attribute}));
    return params;
}

// One entry for each skill type in the list of upgradable ones. Locked skills may stay in, since
// their verifier answers 0 for them.
std::vector<std::optional<DotNotificationParam>>
CharacterDotNotificationHelper::GetCharacterSkillParams(const std::string& characterID) {
    std::vector<std::optional<DotNotificationParam>> params;
    for (const CharacterSkillTypeEnum skillType : PlayerCharacterLevelUpgradableSkillTypes)
        params.emplace_back(DotNotificationParam(DotNotificationKeys::Cadet::CHARACTER_SKILL_UPGRADE,
                                                 CharacterSkillDotNotificationVerifier::Param{characterID, skillType}));
    return params;
}

DotNotificationStatus CharacterDotNotificationHelper::GetDotNotificationStatus(
    const std::vector<std::optional<DotNotificationParam>>& params) {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    // The controller is tested first because the second test reads through it. The name left here
    // also serves as the flag: an empty one means that both are present.
    const std::string_view missing = !game                                ? "GameController"
                                     : !game->GetDotNotificationManager() ? "DotNotificationManager"
                                                                          : "";
    if (!missing.empty()) {
        LOG.Error(
            "CharacterDotNotificationHelper| GetDotNotificationStatus: Fail to GetDotNotificationStatus() because {} "
            "is null",
            missing);
        return {};
    }
    return game->GetDotNotificationManager()->GetDotNotificationStatus(params);
}

// The std::any takes a copy of the table, so each call pays for copying it. The verifier unpacks
// exactly TasksEventTable, and another type in its place would count as 0.
DotNotificationStatus TasksDotNotificationHelper::GetUnclaimedMainTasksStatus(const TasksEventTable& mainTasks) {
    return Query({DotNotificationParam(DotNotificationKeys::Tasks::UNCLAIMED, mainTasks)});
}

DotNotificationStatus InboxDotNotificationHelper::GetInboxStatus() {
    return Query({DotNotificationParam(DotNotificationKeys::Inbox::UNREAD_OR_UNCLAIMED)});
}

} // namespace pellinor
