/*
 * Sets up a playable character's flash, cross, machina and combat skills from game data and drives
 * them through a battle. Setting up one of these skills also relays its finish event into
 * EventCharacterSkillFinished, so a listener needs one event for them. Energy links the frame
 * update to the flash skill: UpdateEnergy fills it towards the skill's cost, and reaching that
 * cost readies the skill. The sighting and wave callbacks start or stop the machina timer and tell
 * the movement controller whether to head for the next zone. Dispose cuts the relays before it
 * releases the controllers.
 */
#include "game/combat/characters/player_character_controller.h"

#include "game/combat/characters/auto_skill/base_auto_skill_behavior.h"
#include "game/combat/characters/base_character_combat_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/character_sighting_range_trigger.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/cross_skill_controller.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/machina_skill_controller.h"
#include "game/combat/skills/passives/base_passive_skill_controller.h"
#include "game/combat/skills/skill_cutscene_manager.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(PlayerCharacterController);

namespace {

// Looked up anew on each call rather than kept, so it may come back empty; the callers then take
// their path for missing data.
Ref<GameDataManager> GameData() {
    return SharedContext::TryGet<GameDataManager>();
}

} // namespace

// Without a config the result is an empty list and 0, which the callers hand to a skill's
// Initialize without a check.
std::pair<std::vector<int>, float> PlayerCharacterController::SkillLevelExtras() {
    const Ref<GameDataManager> gameData = GameData();
    const Shared<CharacterGlobalConfig> config = gameData ? gameData->GetCharacterGlobalConfig() : nullptr;
    return config ? std::pair(config->SkillLevelExtras, config->SkillLevelExtraValue)
                  : std::pair(std::vector<int>(), 0.0f);
}

// Whatever arguments the source event carries, listeners hear only the skill type. The
// subscription lives in skillSubscriptions, so it lasts until Dispose clears that. The lambda
// copies skillType because the parameter is gone by the time the event fires.
template <class... Args>
void PlayerCharacterController::AnnounceWhenFinished(Event<Args...>& finished, CharacterSkillTypeEnum skillType) {
    skillSubscriptions.Add(finished, Bind(this, [this, skillType] { EventCharacterSkillFinished(skillType); }));
}

void PlayerCharacterController::Init(Shared<BaseCharacterData> data, GameplayFactionEnum faction, bool isSummon) {
    BaseCharacterControllerWithPassive::Init(std::move(data), faction, isSummon);
    // With no target sighted at the start the character counts as moving to the next zone, until
    // OnOpponentInSightingRange turns that off.
    if (MovementController())
        MovementController()->SetIsMovingToNextZone(!TargetSighted());
    aimingFlashSkillId.clear();
}

void PlayerCharacterController::InitFlashSkill(const CharacterStatInfo& characterStatInfo, int skillLevel) {
    flashSkillController = MakeOwned<FlashSkillController>();
    const std::string& id = characterStatInfo.CharacterID;
    const Ref<GameDataManager> gameData = GameData();
    // The record is looked up by the quality that GetSkillQuality works out for this skill, not by
    // the character's quality directly. The cross, machina and passive lookups do the same.
    const Shared<FlashSkillData> data =
        gameData
            ? gameData->TryGetFlashSkillDataByCharacterId(
                  id, CharacterHelper::GetSkillQuality(id, CharacterSkillTypeEnum::Flash, characterStatInfo.Quality))
            : nullptr;
    // Returning here leaves the controller in place but uninitialised, with the cost and the
    // energy untouched and no finish relay.
    if (!data) {
        DebugLogHelper::LogError("FlashSkillData could not be found: " + id);
        return;
    }
    const auto [extras, extraValue] = SkillLevelExtras();
    flashSkillController->Initialize(this, data, skillLevel, extras, extraValue);
    // The cost has to be set before the energy, since GetInitialEnergy takes a share of
    // FlashSkillCost and clamps to it.
    StatsController()->SetInitialFlashSkillCost(data->Cost);
    energy = GetInitialEnergy();
    AnnounceWhenFinished(flashSkillController->EventCutsceneSkillFinished, CharacterSkillTypeEnum::Flash);
}

// Follows the steps of InitFlashSkill but sets no cost and no energy: the energy bar belongs to
// the flash skill alone.
void PlayerCharacterController::InitCrossSkill(const CharacterStatInfo& characterStatInfo, int skillLevel) {
    crossSkillController = MakeOwned<CrossSkillController>();
    const std::string& id = characterStatInfo.CharacterID;
    const Ref<GameDataManager> gameData = GameData();
    const Shared<CrossSkillData> data =
        gameData
            ? gameData->TryGetCrossSkillDataByCharacterId(
                  id, CharacterHelper::GetSkillQuality(id, CharacterSkillTypeEnum::Cross, characterStatInfo.Quality))
            : nullptr;
    if (!data) {
        DebugLogHelper::LogError("CrossSkillData could not be found: " + id);
        return;
    }
    const auto [extras, extraValue] = SkillLevelExtras();
    crossSkillController->Initialize(this, data, skillLevel, extras, extraValue);
    AnnounceWhenFinished(crossSkillController->EventCutsceneSkillFinished, CharacterSkillTypeEnum::Cross);
}

void PlayerCharacterController::InitMachinaSkill(const CharacterStatInfo& characterStatInfo, int skillLevel) {
    machinaSkillController = MakeOwned<MachinaSkillController>();
    const std::string& id = characterStatInfo.CharacterID;
    const Ref<GameDataManager> gameData = GameData();
    const Shared<MachinaSkillData> data =
        gameData
            ? gameData->TryGetMachinaSkillDataByCharacterId(
                  id, CharacterHelper::GetSkillQuality(id, CharacterSkillTypeEnum::Machina, characterStatInfo.Quality))
            : nullptr;
    if (!data) {
        DebugLogHelper::LogError("MachinaSkillData could not be found: " + id);
        return;
    }
    const auto [extras, extraValue] = SkillLevelExtras();
    machinaSkillController->Initialize(this, data, skillLevel, extras, extraValue);
    // Machina and combat skills are relayed from EventSkillFinished, the flash and cross skills
    // from EventCutsceneSkillFinished.
    AnnounceWhenFinished(machinaSkillController->EventSkillFinished, CharacterSkillTypeEnum::Machina);
}

void PlayerCharacterController::InitCombatSkill(const CharacterStatInfo& characterStatInfo, int skillLevel) {
    const std::vector<std::string> ids =
        CharacterHelper::GetPlayerCharacterCombatSkillIds(characterStatInfo.CharacterID, characterStatInfo.Quality);
    if (ids.empty())
        return;
    // The base's relays are added second, once the controllers they listen to exist.
    CreateCombatSkills(ids, skillLevel, characterStatInfo.CharacterID);
    SubscribeCombatSkills();
}

void PlayerCharacterController::CreateCombatSkills(const std::vector<std::string>& skillIds, int skillLevel,
                                                   const std::string& loggedId) {
    // One slot for each id keeps a skill's index equal to its id's place in the list. With ids A,
    // B and C and no data for B, the slots hold A, null and C.
    combatSkillControllers.assign(skillIds.size(), nullptr);
    const Ref<GameDataManager> gameData = GameData();
    const std::string layer = GetAnimatorLayerName();
    const auto [extras, extraValue] = SkillLevelExtras();
    for (size_t index = 0; index < skillIds.size(); ++index) {
        const Shared<PlayerCombatSkillData> data =
            gameData ? gameData->TryGetPlayableCombatSkillData(skillIds[index]) : nullptr;
        if (!data) {
            // The slot stays empty; every loop over the skills passes it by.
            DebugLogHelper::LogError("PlayerCombatSkillData could not be found: " +
                                     (loggedId.empty() ? skillIds[index] : loggedId));
            continue;
        }
        const Shared<PlayerCombatSkillController> skill = MakeShared<PlayerCombatSkillController>();
        skill->Initialize(this, data, skillLevel, extras, extraValue);
        skill->SetAnimatorLayerName(layer);
        combatSkillControllers[index] = skill;
        AnnounceWhenFinished(skill->EventSkillFinished, CharacterSkillTypeEnum::Combat);
    }
}

void PlayerCharacterController::InitPassiveSkill(const CharacterStatInfo& characterStatInfo, int skillLevel) {
    InitPassiveSkill(characterStatInfo.CharacterID, skillLevel, characterStatInfo.Quality);
}

// The quality may be empty, as for a summon whose owner has no stats. A null result has already
// been logged here, so a caller only has to check for it.
Shared<PassiveSkillData> PlayerCharacterController::TryGetPassiveSkillData(const std::string& characterId,
                                                                           std::optional<int> characterQuality) const {
    const Ref<GameDataManager> gameData = GameData();
    Shared<PassiveSkillData> data =
        gameData ? gameData->TryGetPassiveSkillDataByCharacterId(
                       characterId,
                       CharacterHelper::GetSkillQuality(characterId, CharacterSkillTypeEnum::Passive, characterQuality))
                 : nullptr;
    if (!data)
        DebugLogHelper::LogError("PassiveSkillData could not be found: " + characterId);
    return data;
}

void PlayerCharacterController::InitSummon(Guid summonGuid, const std::string& summonId, std::optional<float> duration,
                                           Shared<SummonObjectData> objectData, ISkillUser* skillUser) {
    BaseCharacterControllerWithPassive::InitSummon(summonGuid, summonId, duration, objectData, skillUser);
    // A summon's passive skill is looked up with its owner's quality; without an owner, or without
    // owner stats, the quality stays empty.
    const Shared<CharacterStatsModel> ownerStats = skillUser ? skillUser->GetStatsModel() : nullptr;
    const std::optional<int> quality = ownerStats ? std::optional<int>(ownerStats->Quality) : std::nullopt;
    const Shared<PlayableCharacterData> stats = TryGetSummonStatsData(summonId);
    // A summon without stats data stops here, after the base setup but before it gets skills,
    // combat or its handler.
    if (!stats || !IsSummoned())
        return;
    // A summon's skills run at level 1 whatever the owner's levels are: the passive by this
    // literal, the combat skills by SUMMON_CHARACTER_COMBAT_SKILL_LEVEL.
    if (IsSummonPassiveSkillAvailable(skillUser))
        InitPassiveSkill(summonId, 1, quality);
    InitSummonCombatSkill(stats->CombatSkillIds);
    InitCombat(CombatLevel());
    InitCharacterHandler();
}

void PlayerCharacterController::InitSummonCombatSkill(const std::vector<std::string>& combatSkillIds) {
    // A summon's skills announce their end through this kind only: the base's relays are not added.
    CreateCombatSkills(combatSkillIds, SUMMON_CHARACTER_COMBAT_SKILL_LEVEL, {});
}

// Only a player character as owner can hold the passive back, by having no passive skill
// controller itself. With no owner, or an owner of another kind, the cast gives null and the
// answer is true.
bool PlayerCharacterController::IsSummonPassiveSkillAvailable(ISkillUser* skillUser) {
    const Ref<BaseCharacterController> owner = skillUser ? skillUser->GetCharacterController() : nullptr;
    const auto* const player = dynamic_cast<const PlayerCharacterController*>(owner.Get());
    return !player || player->PassiveSkillController();
}

// The skills hear of the deployment after the base has handled it. A locked skill has no
// controller, hence the checks.
void PlayerCharacterController::Deploy() {
    BaseCharacterControllerWithPassive::Deploy();
    if (flashSkillController)
        flashSkillController->OnCharacterDeployed();
    if (crossSkillController)
        crossSkillController->OnCharacterDeployed();
    if (machinaSkillController)
        machinaSkillController->OnCharacterDeployed();
    if (const Ref<BasePassiveSkillController> passive = PassiveSkillController())
        passive->OnCharacterDeployed();
}

void PlayerCharacterController::UpdateLogic(float deltaTime) {
    // A returned character is no longer updated, while a summon goes on even when IsReturned
    // holds.
    if (!IsSummoned() && IsReturned())
        return;
    BaseCharacterControllerWithPassive::UpdateLogic(deltaTime);
    // The base update may have disposed of this character, and Dispose has then already released
    // the skill controllers.
    if (IsDisposed())
        return;
    UpdateEnergy(deltaTime);
    // The machina skill charges by time, not energy. SetIsInCombat starts and stops its timer;
    // this call only passes the time on, and not for a dead character.
    if (machinaSkillController && !IsDead() && machinaSkillController->IsInitialized())
        machinaSkillController->UpdateSkillTimer(deltaTime);
}

void PlayerCharacterController::UpdateEnergy(float deltaTime) {
    if (!StatsController() || !StatsController()->StatsModel() || StatsController()->IsDead())
        return;
    const float cost = StatsController()->FlashSkillCost();
    // Energy can also lie above the cost, after SetEnergy or when the cost has dropped. It is not
    // cut back here, and no event goes out unless the skill becomes ready.
    if (energy >= cost) {
        // A bar that is already full still readies a flash skill that is not ready yet, once.
        if (flashSkillController && flashSkillController->IsInitialized() && !flashSkillController->IsReady()) {
            flashSkillController->SetSkillReady();
            RaiseEnergyUpdated();
        }
        return;
    }
    // The clamp keeps a large step from overshooting. With a cost of 100, energy at 95, a recharge
    // of 20 per second and a step of 0.5 seconds, the sum is 105 and the bar stops at 100, so the
    // next line readies the skill in the same update.
    energy = Clamp(energy + StatsController()->AnimaRechargePerSec() * deltaTime, MIN_ENERGY, cost);
    ReadyFlashSkillWhenFull();
    RaiseEnergyUpdated();
}

// Raises no event itself. Its callers do that afterwards, so a listener that hears of a full bar
// finds the flash skill already ready.
void PlayerCharacterController::ReadyFlashSkillWhenFull() {
    if (flashSkillController && energy >= StatsController()->FlashSkillCost() && !flashSkillController->IsReady())
        flashSkillController->SetSkillReady();
}

// The cost goes out as 0 when there is no stats controller, so a listener that divides energy by
// cost has to allow for that.
void PlayerCharacterController::RaiseEnergyUpdated() {
    EventEnergyUpdated(GetGameDataID(), energy, StatsController() ? StatsController()->FlashSkillCost() : 0);
}

// InitialEnergyPercent is in whole percent: a cost of 200 and a value of 30 give 200 * 30 / 100 =
// 60. A value above 100 ends at the cost, and without a config the bar starts at MIN_ENERGY. Needs
// a stats controller.
float PlayerCharacterController::GetInitialEnergy() const {
    const Ref<GameDataManager> gameData = GameData();
    const Shared<CharacterGlobalConfig> config = gameData ? gameData->GetCharacterGlobalConfig() : nullptr;
    const float cost = StatsController()->FlashSkillCost();
    const float share = config ? config->InitialEnergyPercent : 0;
    return Clamp(cost * share / 100, MIN_ENERGY, cost);
}

// A value that fills the bar does not ready the flash skill here; the next UpdateEnergy does.
void PlayerCharacterController::SetEnergy(float value) {
    energy = value;
    RaiseEnergyUpdated();
}

// Spending more than there is leaves MIN_ENERGY: 80 less 100 gives 0. A negative value adds
// energy, up to the cost. The flash skill's ready state is not touched.
void PlayerCharacterController::DeductEnergy(float value) {
    energy = Clamp(energy - value, MIN_ENERGY, StatsController()->FlashSkillCost());
    RaiseEnergyUpdated();
}

void PlayerCharacterController::RefillEnergy() {
    energy = StatsController()->FlashSkillCost();
    ReadyFlashSkillWhenFull();
    RaiseEnergyUpdated();
}

// Keeps no flag: its whole effect is on the machina timer, so without a machina skill the call
// does nothing.
void PlayerCharacterController::SetIsInCombat(bool isInCombat) {
    if (!machinaSkillController)
        return;
    if (isInCombat)
        machinaSkillController->StartTimer();
    else
        machinaSkillController->StopTimer();
}

// Stopping the timer along with the order to move keeps the machina skill from charging on the way
// between zones.
void PlayerCharacterController::MoveToNextZone() {
    if (MovementController())
        MovementController()->SetIsMovingToNextZone(true);
    SetIsInCombat(false);
}

// Reaches only controllers that already exist, so it has to come after InitFlashSkill and
// InitCrossSkill.
void PlayerCharacterController::SetCutsceneManager(ISkillCutsceneManager* cutsceneManager) {
    if (flashSkillController)
        flashSkillController->SetMockupCutsceneManager(cutsceneManager);
    if (crossSkillController)
        crossSkillController->SetMockupCutsceneManager(cutsceneManager);
}

void PlayerCharacterController::OnOpponentInSightingRange() {
    BaseCharacterControllerWithPassive::OnOpponentInSightingRange();
    if (MovementController())
        MovementController()->SetIsMovingToNextZone(false);
    SetIsInCombat(true);
}

void PlayerCharacterController::OnAllOpponentLeftSightingRange() {
    BaseCharacterControllerWithPassive::OnAllOpponentLeftSightingRange();
    if (MovementController())
        MovementController()->SetIsMovingToNextZone(true);
    SetIsInCombat(false);
}

void PlayerCharacterController::OnCurrentEnemyWaveEnded() {
    BaseCharacterControllerWithPassive::OnCurrentEnemyWaveEnded();
    if (MovementController())
        MovementController()->SetIsMovingToNextZone(true);
    SetIsInCombat(false);
    // The cleanup comes before the return to selection, so that the next choice starts without the
    // skills gathered during the wave that has ended.
    if (CombatController() && CombatController()->AutoSkillBehavior()) {
        CombatController()->AutoSkillBehavior()->CleanupAvailableSkill();
        CombatController()->AutoSkillBehavior()->ForceToSelectionState();
    }
}

void PlayerCharacterController::Dispose() {
    // Cut first, so that a finish event raised while the controllers shut down is not passed on to
    // listeners.
    skillSubscriptions.Clear();
    if (flashSkillController)
        flashSkillController->Dispose();
    flashSkillController = nullptr;
    if (crossSkillController)
        crossSkillController->Dispose();
    crossSkillController = nullptr;
    DisposePassiveSkill();
    if (machinaSkillController)
        machinaSkillController->Dispose();
    machinaSkillController = nullptr;
    // The combat skill controllers are held by a base class, so only their subscriptions end here.
    // The base's own Dispose comes last because the steps above still work on its members.
    UnsubscribeCombatSkills();
    formationIndex.reset();
    aimingFlashSkillId.clear();
    BaseCharacterControllerWithPassive::Dispose();
}

} // namespace pellinor
