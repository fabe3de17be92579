/*
 * Brings a squad of playable characters onto the stage: it preloads what they need, rents them
 * from the character pool, gives them stats and skills, and sets them in formation. Init has to
 * run first, because preloading and renting work through the pool and managers it stores, and
 * Dispose stops the work and drops them. Both preloading and renting ask the current game mode
 * handler for a stat override, and the stat info built from it decides qualities and skill levels.
 * Placement reads stats from the characters themselves, so it belongs after the rents have
 * finished.
 */
#include "game/combat/battle/stage/playable_character_spawner.h"

#include "game/app/game_controller.h"
#include "game/backend/models/squad_models.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/stage/formations_holder.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/characters/character_pool.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/stats/character_stats_model.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/targeting/base_skill_indicator.h"
#include "game/combat/skills/targeting/skill_indicator_pool.h"
#include "game/data/character/bonus_stat_info.h"
#include "game/data/character/character_manager.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <algorithm>

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| ", "PlayableCharacterSpawner");

// Gives null if any link is missing. Callers then get no stat override and take the same path as
// for a handler that has none for the character.
Ref<BaseGameModeHandler> CurrentModeHandler(const Ref<GameController>& game) {
    return game && game->GetGameModeManager() ? game->GetGameModeManager()->GameModeHandler() : nullptr;
}

// A skill without progression is no error here: it gets the default level and leaves only an info
// line.
int SkillLevelOf(const CharacterStatInfo& stats, CharacterSkillTypeEnum type) {
    if (const SkillModel* skill = stats.SkillsProgression.TryGet(type))
        return skill->Level;
    LOG.On(LogChannel::StagingAndDevelopment)
        .Info("{} {} skill level not found, use default level = {}", stats.CharacterID, type,
              PlayableCharacterSpawner::DEFAULT_SKILL_LEVEL);
    return PlayableCharacterSpawner::DEFAULT_SKILL_LEVEL;
}

} // namespace

// The sort is ascending, so a negated stat puts the highest first. Two front characters with
// defense 300 and 200 compare as -300 and -200, and the sturdier one takes the earlier place. At
// the back the attack is not negated, so 100 comes before 250 and the strongest attacker stands
// last.
float SquadPositionInfo::GetSecondaryCompareValue() const {
    switch (PriorityPosition) {
    case FRONT_POSITION_PRIORITY: return -DefenseStat;
    case MIDDLE_POSITION_PRIORITY: return -AttackStat;
    case BACK_POSITION_PRIORITY: return AttackStat;
    // An unknown priority compares as 0, so the sort still finishes, and the line may be logged
    // once for each comparison that asks.
    default: LOG.Error("Not support priority position value:{}", PriorityPosition); return 0;
    }
}

// The index is a rank in the sorted order, not a squad slot. The first match counts, so two
// characters with the same id would get the same rank and the same place.
std::optional<int> SortedPriorityPositionInfo::TryGetPriorityPositionIndex(const std::string& characterId) const {
    for (int index = 0; index < Count(SquadPositionInfos); ++index) {
        if (SquadPositionInfos[index].CharacterID == characterId)
            return index;
    }
    LOG.Error("Can't find characterId:{} in SquadPositionInfos", characterId);
    return std::nullopt;
}

void PlayableCharacterSpawner::Init(StageManager* stage, CharacterPool* pool, Shared<TeamFormationConfigs> formations,
                                    Transform* container) {
    stageManager = stage;
    characterPool = pool;
    formationConfigs = std::move(formations);
    characterContainer = container;
    // Without a stage there is no indicator pool. Later steps check for that and go on without
    // indicators.
    skillIndicatorPool = stage ? stage->GetSkillIndicatorPool() : nullptr;
    gameController = SharedContext::Get<GameController>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    // Comes from the controller, so the controller has to be fetched first. Without one,
    // preloading ends early and renting creates nobody.
    characterManager = gameController ? gameController->GetCharacterManager().Get() : nullptr;
}

void PlayableCharacterSpawner::Dispose() {
    // The stops come before the references are cleared, because the routines read these members
    // again after their waits. PreloadPlayerCharacters, for one, looks at characterPool once the
    // indicators are in.
    StopLoadProcess();
    StopSetupProcess();
    stageManager = nullptr;
    characterPool = nullptr;
    skillIndicatorPool = nullptr;
    formationConfigs = nullptr;
    gameController = nullptr;
    gameDataManager = nullptr;
    characterManager = nullptr;
    characterContainer = nullptr;
}

// The arguments are taken by value because the coroutine goes on using them after the caller's
// expression has ended. Empty and unknown ids are skipped one by one, so a bad id does not keep
// the rest of the squad from loading.
Routine PlayableCharacterSpawner::PreloadPlayerCharacters(std::vector<std::string> characterIds,
                                                          Shared<SquadInfo> squad, GameplayFactionEnum faction,
                                                          bool isRestarted) {
    if (characterIds.empty()) {
        LOG.Error("No characters has been assigned to preload");
        co_return;
    }
    if (!gameDataManager || !characterManager)
        co_return;
    Map<Shared<BaseCharacterData>, int> table;
    std::vector<std::string> indicatorIds;
    for (const std::string& id : characterIds) {
        if (id.empty())
            continue;
        const Shared<PlayableCharacterData> data = gameDataManager->TryGetPlayableCharacterData(id);
        if (!data) {
            LOG.Error("Playable character id:{} could not be found", id);
            continue;
        }
        // Assigned, not added up: a repeated key keeps the same amount.
        table[data] = INITIAL_AMOUNT_PER_CHARACTER;
        std::ranges::move(SkillIndicatorIds(id, squad.Get(), faction), std::back_inserter(indicatorIds));
    }
    // A restart passes over the indicators but still preloads the characters below.
    if (!indicatorIds.empty() && !isRestarted && skillIndicatorPool)
        co_await skillIndicatorPool->PreloadSkillIndicators(std::move(indicatorIds));
    if (characterPool) {
        // Runs in a slot of its own instead of being awaited directly, so the load can be
        // restarted or stopped from outside this routine. The wait is on a local handle taken from
        // that slot.
        preloadRoutine.Restart(characterPool->PreloadCharacters(std::move(table)));
        const RoutineHandle handle = preloadRoutine.Handle();
        co_await handle;
    }
}

// Works out the indicators before any character exists, so the quality has to come from stat info
// built for this squad and game mode. That quality selects both the flash skill data and the list
// of combat skills. The faction takes part in choosing each indicator id, so the same character
// can need different indicators on the two sides. A missing prerequisite gives an empty list,
// while a missing skill only leaves out its own indicator.
std::vector<std::string> PlayableCharacterSpawner::SkillIndicatorIds(const std::string& id, const SquadInfo* squad,
                                                                     GameplayFactionEnum faction) const {
    std::vector<std::string> indicatorIds;
    const Shared<PlayableCharacterData> data =
        gameDataManager ? gameDataManager->TryGetPlayableCharacterData(id) : nullptr;
    if (!data || !characterManager)
        return indicatorIds;
    const Ref<BaseGameModeHandler> handler = CurrentModeHandler(gameController);
    const std::optional<OverrideStatConfig> config =
        handler ? handler->TryGetCharacterOverrideStatByGameMode(id, squad, faction) : std::nullopt;
    if (!config) {
        LOG.Error("Missing Override stat for character {} in GameMode {}", id,
                  handler ? handler->GameMode() : GameModeEnum());
        return indicatorIds;
    }
    const Shared<CharacterStatInfo> stats = characterManager->TryGetPlayerCharacterStatInfo(id, squad, *config);
    if (!stats)
        return indicatorIds;
    const CharacterSkillQualityEnum flashQuality =
        CharacterHelper::GetSkillQuality(id, CharacterSkillTypeEnum::Flash, stats->Quality);
    if (const Shared<FlashSkillData> flash = gameDataManager->TryGetFlashSkillDataByCharacterId(id, flashQuality)) {
        const std::string indicatorId = SkillIndicatorDataHelper::GetIndicatorIdFromAOESkill(*flash, faction);
        const Shared<SkillIndicatorData> indicator = gameDataManager->TryGetSkillIndicatorData(indicatorId);
        // Missing indicator data is logged, whereas a targeting type that needs no indicator is
        // dropped silently, since that is a normal case.
        if (!indicator)
            LOG.Error("Indicator data id:{} could not be found", indicatorId);
        else if (indicator->TargetingType && indicator->TargetingType->IsNeedIndicator)
            indicatorIds.push_back(indicatorId);
    } else {
        LOG.Error("Playable character id:{} does not contain a flash skill", id);
    }
    for (const std::string& skillId : CharacterHelper::GetCombatSkillIds(*data, stats->Quality)) {
        if (const Shared<PlayerCombatSkillData> skill = gameDataManager->TryGetPlayableCombatSkillData(skillId))
            indicatorIds.push_back(SkillIndicatorDataHelper::GetIndicatorIdFromAOESkill(*skill, faction));
        else
            LOG.Error("CombatSkill id:{} could not be found", skillId);
    }
    return indicatorIds;
}

// Starts the rents for the squad together, waits for them, and then loads the indicators of those
// that arrived. The callback onRented runs for each character as its own rent delivers it, so
// calls may come in another order than the slots, and before the indicators are set.
Routine PlayableCharacterSpawner::RentPlayableCharacterBySquad(GameModeEnum gameMode, Shared<SquadInfo> squad,
                                                               GameplayFactionEnum faction,
                                                               Callback<Ref<PlayerCharacterController>, int> onRented) {
    if (!gameController) {
        LOG.Error("Missing GameController while trying to create player characters, No character has been created");
        co_return;
    }
    // The list must have four entries, with an empty id for each gap. For "a", "", "b", "" the
    // loop rents slots 0 and 2 and hands those same numbers to onRented; slots are not closed up.
    if (!squad || Count(squad->Characters) != 4) {
        LOG.Error("Incorrect team info data while trying to create player characters, No character has been created");
        co_return;
    }
    const Ref<BaseGameModeHandler> handler = CurrentModeHandler(gameController);
    // Shared with the callbacks, which run after the loop's locals are gone. The stats and the
    // bonus are held the same way.
    auto rented = MakeShared<CharacterList>();
    rents.clear();
    for (int slot = 0; slot < 4; ++slot) {
        const std::string id = squad->Characters[slot];
        if (id.empty())
            continue;
        const std::optional<OverrideStatConfig> config =
            handler ? handler->TryGetCharacterOverrideStatByGameMode(id, squad.Get(), faction) : std::nullopt;
        if (!config) {
            LOG.Error("Missing CharacterModel for character {} in GameMode {}", id, gameMode);
            co_return;
        }
        // Goes into the stat lookup and then, beside its result, into InitPlayableCharacter, so
        // both must stay paired for the same slot.
        auto bonus = MakeShared<BonusStatInfo>();
        const Shared<CharacterStatInfo> stats =
            characterManager ? characterManager->TryGetPlayerCharacterStatInfo(id, squad.Get(), *config, bonus.Get())
                             : nullptr;
        if (!stats || !characterPool)
            continue;
        rents.emplace_back().Restart(characterPool->Rent(
            stats->CharacterID, faction,
            Bind(this, [this, rented, stats, bonus, slot, onRented](Ref<BaseCharacterController> character) {
                // A rented character of another kind is left out: it is not initialized, not
                // reported and gets no indicators.
                auto* player = dynamic_cast<PlayerCharacterController*>(character.Get());
                if (!player)
                    return;
                rented->push_back(character);
                // The order matters to the receiver: parent, activation, rotation, stats and
                // skills come first and onRented last, so it is given a character that is already
                // set up apart from its indicators.
                SetCharacterContainer(player, characterContainer.Get());
                SetPlayerCharacterStartRotation(*player);
                InitPlayableCharacter(player, *stats, bonus.Get(), std::nullopt);
                if (onRented)
                    onRented(player, slot);
            })));
    }
    // Waiting in turn costs no more than the slowest rent, as they are already running. The count
    // is read anew each round, so the loop stays within the list if rents is cleared during a
    // wait.
    for (int index = 0; index < Count(rents); ++index) {
        const RoutineHandle handle = rents[index].Handle();
        co_await handle;
    }
    rents.clear();
    // Walks a copy, so an addition to the shared list during one of the waits inside cannot
    // invalidate the iteration.
    for (const Ref<BaseCharacterController>& character : CharacterList(*rented)) {
        if (!character)
            continue;
        co_await LoadCharacterCombatSkillIndicator(character);
        co_await LoadCharacterFlashSkillIndicator(character);
    }
}

// Sets the stats before the skills, and the basic attack and the character handler after them. The
// override for auto combat is only passed through; the rent path gives no value for it.
void PlayableCharacterSpawner::InitPlayableCharacter(PlayerCharacterController* character,
                                                     const CharacterStatInfo& stats, const BonusStatInfo* bonusStats,
                                                     std::optional<bool> isOverrideAutoCombat) {
    if (!character)
        return;
    character->InitStats(stats, bonusStats);
    for (const CharacterSkillTypeEnum type :
         {CharacterSkillTypeEnum::Flash, CharacterSkillTypeEnum::Cross, CharacterSkillTypeEnum::Machina,
          CharacterSkillTypeEnum::Combat, CharacterSkillTypeEnum::Passive}) {
        // Quality decides what is unlocked. A locked skill gets no init call at all, rather than
        // one with level 0. The basic attack further down has no such check.
        if (!CharacterHelper::IsSkillUnlocked(type, stats.Quality)) {
            LOG.On(LogChannel::StagingAndDevelopment).Info("{} {} skill is unavailable", stats.CharacterID, type);
            continue;
        }
        LOG.On(LogChannel::StagingAndDevelopment).Info("{} {} skill is available", stats.CharacterID, type);
        const int level = SkillLevelOf(stats, type);
        if (type == CharacterSkillTypeEnum::Flash)
            character->InitFlashSkill(stats, level);
        else if (type == CharacterSkillTypeEnum::Cross)
            character->InitCrossSkill(stats, level);
        else if (type == CharacterSkillTypeEnum::Machina)
            character->InitMachinaSkill(stats, level);
        else if (type == CharacterSkillTypeEnum::Combat)
            character->InitCombatSkill(stats, level);
        else
            character->InitPassiveSkill(stats, level);
    }
    character->InitCombat(SkillLevelOf(stats, CharacterSkillTypeEnum::BasicAttack), isOverrideAutoCombat);
    character->InitCharacterHandler();
}

// Takes any character, not just a player's, and hands over its indicators in one map keyed by
// skill id. Skills that need no indicator, or whose rent brought none, have no entry in that map.
Routine PlayableCharacterSpawner::LoadCharacterCombatSkillIndicator(Ref<BaseCharacterController> character) {
    if (!character || !gameDataManager || !character->CharacterData())
        co_return;
    const Shared<CharacterStatsModel> statsModel = character->GetStatsModel();
    const std::vector<std::string> skillIds = CharacterHelper::GetCombatSkillIds(
        *character->CharacterData(), statsModel ? std::optional<int>(statsModel->Quality) : std::nullopt);
    // Leaving here keeps whatever indicators the character already has. A character with skills
    // but no indicators goes on to the end and is given an empty map.
    if (skillIds.empty())
        co_return;
    auto indicators = MakeShared<Map<std::string, Ref<BaseSkillIndicator>>>();
    // Enemy and playable combat skills are looked up through different calls, so the kind of
    // controller picks which one is asked.
    const bool isEnemy = dynamic_cast<EnemyCharacterController*>(character.Get()) != nullptr;
    for (const std::string& skillId : skillIds) {
        Shared<CombatSkillData> skill;
        if (isEnemy)
            skill = gameDataManager->TryGetEnemyCombatSkillData(skillId);
        else
            skill = gameDataManager->TryGetPlayableCombatSkillData(skillId);
        if (!skill)
            continue;
        const SkillTargetingTypeEnum targeting = skill->GetTargetingType();
        if (!targeting || !targeting->IsNeedIndicator || !skillIndicatorPool)
            continue;
        const std::string indicatorId =
            SkillIndicatorDataHelper::GetIndicatorIdFromAOESkill(*skill, character->GetGameplayFaction());
        // Each rent is awaited before the next starts, so the map is handed over only after the
        // last one. The callback holds the map by shared ownership and therefore does not depend
        // on this routine's frame.
        co_await skillIndicatorPool->Rent(indicatorId,
                                          Bind(this, [indicators, skillId](Ref<BaseSkillIndicator> indicator) {
                                              if (indicator)
                                                  (*indicators)[skillId] = indicator;
                                          }));
    }
    SetCharacterCombatSkillIndicators(character.Get(), *indicators);
}

// Null is accepted, so the routine above can pass on its reference after the waits without testing
// it again.
void PlayableCharacterSpawner::SetCharacterCombatSkillIndicators(
    BaseCharacterController* character, const Map<std::string, Ref<BaseSkillIndicator>>& indicators) {
    if (character)
        character->SetCombatSkillIndicators(indicators);
}

// Needs the flash skill to be initialized, because the targeting type and the indicator id both
// come from its data. Characters that are not players end the routine without a log.
Routine PlayableCharacterSpawner::LoadCharacterFlashSkillIndicator(Ref<BaseCharacterController> character) {
    auto* player = dynamic_cast<PlayerCharacterController*>(character.Get());
    if (!player)
        co_return;
    // The callback keeps this reference instead of the raw pointer, so it can test whether the
    // character is still there when the rent completes.
    const Ref<PlayerCharacterController> user = player;
    const Owned<FlashSkillController>& flash = user->GetFlashSkillController();
    if (!flash || !flash->GetFlashSkillData()) {
        LOG.Error("LoadCharacterFlashSkillIndicator: Flash Skill is not initialize");
        co_return;
    }
    const Shared<FlashSkillData> data = flash->GetFlashSkillData();
    const SkillTargetingTypeEnum targeting = data->GetTargetingType();
    if (!targeting || !targeting->IsNeedIndicator || !skillIndicatorPool) {
        // Clears the indicator explicitly, so one from an earlier setup does not stay on a skill
        // that needs none.
        flash->SetSkillIndicator(nullptr);
        co_return;
    }
    const std::string indicatorId =
        SkillIndicatorDataHelper::GetIndicatorIdFromAOESkill(*data, user->GetGameplayFaction());
    co_await skillIndicatorPool->Rent(indicatorId, Bind(this, [user](Ref<BaseSkillIndicator> indicator) {
                                          if (user && user->GetFlashSkillController())
                                              user->GetFlashSkillController()->SetSkillIndicator(indicator.Get());
                                      }));
}

// Each successful call creates a new instance and leaves the template in the asset unchanged. The
// result is null when the squad has no formation, the formation has no template or a prerequisite
// is missing, so callers have to check it.
Ref<FormationsHolder> PlayableCharacterSpawner::CreateTeamFormation(const SquadInfo* squad) const {
    if (!squad || !squad->Formation) {
        LOG.Error("Incorrect team info data while trying to setup team formation");
        return nullptr;
    }
    if (!gameController) {
        LOG.Error("Missing GameController while trying to setup team formation");
        return nullptr;
    }
    const Ref<FormationsHolder> formationTemplate =
        formationConfigs ? formationConfigs->TryGetTeamFormationTemplate(squad->Formation) : nullptr;
    if (!formationTemplate)
        return nullptr;
    const Ref<FormationsHolder> instance = Instantiate(formationTemplate.Get());
    if (!instance)
        return nullptr;
    instance->GetSceneObject()->SetName(TEAM_FORMATION_OBJECT_NAME);
    return instance;
}

// No value and an empty order mean different things. Empty slots are skipped and may leave an
// empty order, but one present character without playable data or stats discards the whole order,
// and then SetupCharactersFormation places nobody.
std::optional<SortedPriorityPositionInfo>
PlayableCharacterSpawner::TryGetSortedSquadPriorityPosition(const SquadSlots& slots) const {
    SortedPriorityPositionInfo sorted;
    for (const Ref<PlayerCharacterController>& character : slots) {
        if (!character)
            continue;
        const std::string id = character->GetGameDataID();
        if (id.empty())
            continue;
        const auto* data = dynamic_cast<const PlayableCharacterData*>(character->CharacterData().Get());
        const Shared<CharacterStatsModel> stats = character->GetStatsModel();
        if (!data || !stats) {
            LOG.Error("Missing character data or characterStatInfo with id:{}", id);
            return std::nullopt;
        }
        sorted.SquadPositionInfos.push_back({id, data->PositionPriority, stats->Attack, stats->Defense});
    }
    // The position priority decides first and the stat only breaks ties. The sort is stable, so
    // characters equal in both keep their slot order and the same squad gets the same line-up each
    // time.
    std::ranges::stable_sort(sorted.SquadPositionInfos, [](const SquadPositionInfo& a, const SquadPositionInfo& b) {
        if (a.GetPrimaryCompareValue() != b.GetPrimaryCompareValue())
            return a.GetPrimaryCompareValue() < b.GetPrimaryCompareValue();
        return a.GetSecondaryCompareValue() < b.GetSecondaryCompareValue();
    });
    return sorted;
}

// Places characters by their rank in the sorted order, using the layout for the number present. If
// slots 0, 2 and 3 hold A, B and C and the order is C, A, B, the three-place layout is used and A
// takes its place 1, not 0. The callback onSet gets only those that were placed.
void PlayableCharacterSpawner::SetupCharactersFormation(GameModeEnum, const SquadInfo*, const SquadSlots& slots,
                                                        FormationsHolder* formation, GameplayFactionEnum,
                                                        const Callback<const CharacterList&>& onSet) {
    if (!formation)
        return;
    // The four-place layout is required even for a smaller squad. A missing layout for the actual
    // number shows up later, when each lookup of a place returns null.
    if (!formation->IsPostionsCountSupported(4)) {
        LOG.Error("The formation {} lacks its four-position layout; add it to the formation template",
                  formation->GetSceneObject()->Name());
        return;
    }
    const std::optional<SortedPriorityPositionInfo> order = TryGetSortedSquadPriorityPosition(slots);
    const int count = order ? Count(order->SquadPositionInfos) : 0;
    CharacterList placed;
    for (int slot = 0; slot < 4; ++slot) {
        const Ref<PlayerCharacterController>& character = slots[slot];
        // A squad of fewer than four leaves places empty, which is no fault; a squad without an order is.
        if (!character || !order) {
            if (order)
                LOG.Info("Character in team formation index: {} is empty, or sortedPriorityPositionInfo is null.",
                         slot);
            else
                LOG.Error("Character in team formation index: {} is empty, or sortedPriorityPositionInfo is null.",
                          slot);
            continue;
        }
        const std::optional<int> index = order->TryGetPriorityPositionIndex(character->GetGameDataID());
        if (!index) {
            LOG.Error("Fail to get priority index from character id: {} in team formation", character->GetGameDataID());
            continue;
        }
        const Ref<Transform> place = formation->TryGetFormationTransform(*index, count);
        if (!place) {
            LOG.Error("No target transform index: {} in team formation", slot);
            continue;
        }
        // Stores the rank, not the slot, so it agrees with the place the character is given.
        character->SetFormationIndex(*index);
        const Vector3 position = place->Position();
        const std::optional<Vector3> onMesh =
            stageManager ? stageManager->TryGetClosestNavMeshPosition(position) : std::nullopt;
        // Prefers the closest point on the navigation mesh. If there is none, or no stage manager,
        // the character stands at the formation place itself.
        character->GetTransform()->SetPosition(onMesh.value_or(position));
        placed.push_back(character.Get());
    }
    // Also called with an empty list when nobody could be placed, but not after the early returns
    // above, so a caller must not rely on it to learn of those.
    if (onSet)
        onSet(placed);
}

// Reads the current angles and replaces only y, so any tilt about the other two axes is kept.
void PlayableCharacterSpawner::SetPlayerCharacterStartRotation(BaseCharacterController& character) {
    Transform& transform = *character.GetTransform();
    Vector3 angles = transform.EulerAngles();
    angles.y = PLAYER_STARTING_Y_ROTATION;
    transform.SetEulerAngles(angles);
}

void PlayableCharacterSpawner::SetCharacterContainer(BaseCharacterController* character, Transform* container) {
    if (!character)
        return;
    character->GetTransform()->SetParent(container, true);
    // Activated after the parent is set, so whatever runs on activation already finds the
    // character in its container.
    character->GetSceneObject()->SetActive(true);
}

} // namespace pellinor
