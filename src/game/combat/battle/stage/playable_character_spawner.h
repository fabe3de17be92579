/*
 * Declares the spawner that StageManager drives in order: the squad's characters are preloaded,
 * then rented into four slots, and last set into a formation built from the same squad. The arena
 * opponent goes through the same formation calls with the other faction. The position records
 * beside it carry what is needed to order a squad from front to back.
 */
#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/combat/characters/skill_user.h"

#include <array>

namespace pellinor {

class BaseSkillIndicator;
class BonusStatInfo;
class CharacterManager;
class CharacterPool;
class FormationsHolder;
class GameController;
class GameDataManager;
class PlayerCharacterController;
class SkillIndicatorPool;
class StageManager;
class TeamFormationConfigs;
struct CharacterStatInfo;
struct SquadInfo;

/// Where a squad member stands: front, middle or back, and the stat that orders it there.
struct SquadPositionInfo {
    // Lower numbers stand further forward. A default SquadPositionInfo holds 0, which is none of
    // the three rows.
    static constexpr int FRONT_POSITION_PRIORITY = 1;
    static constexpr int MIDDLE_POSITION_PRIORITY = 2;
    static constexpr int BACK_POSITION_PRIORITY = 3;

    // The row is compared first; the secondary value only has meaning between two members of the
    // same row.
    int GetPrimaryCompareValue() const { return PriorityPosition; }
    /// Front by defence, highest first; middle by attack, highest first; back by attack, lowest first.
    float GetSecondaryCompareValue() const;

    std::string CharacterID;
    int PriorityPosition = 0;
    float AttackStat = 0;
    float DefenseStat = 0;
};

// The index found by id is a place in this vector, so it goes stale when the vector is reordered.
struct SortedPriorityPositionInfo {
    /// Logs an id that is not there.
    [[nodiscard]] std::optional<int> TryGetPriorityPositionIndex(const std::string& characterId) const;

    std::vector<SquadPositionInfo> SquadPositionInfos;
};

/// Builds the playable characters of a battle: the squad and, in the arena, the opponent's squad.
class PlayableCharacterSpawner : public Object {
public:
    static constexpr const char* TEAM_FORMATION_OBJECT_NAME = "TeamFormation";
    static constexpr int DEFAULT_SKILL_LEVEL = 1;
    static constexpr int INITIAL_AMOUNT_PER_CHARACTER = 1;
    static constexpr float PLAYER_STARTING_Y_ROTATION = 0;

    using SquadSlots = std::array<Ref<PlayerCharacterController>, 4>;

    // Has to run before the load, rent and formation calls, which depend on the stage, pool and
    // formations handed in here.
    void Init(StageManager* stage, CharacterPool* pool, Shared<TeamFormationConfigs> formations, Transform* container);
    void Dispose();

    Routine PreloadPlayerCharacters(std::vector<std::string> characterIds, Shared<SquadInfo> squad,
                                    GameplayFactionEnum faction, bool isRestarted);
    /// The indicators that the character's flash and combat skills rent when it fights for `faction`, one a skill.
    [[nodiscard]] std::vector<std::string> SkillIndicatorIds(const std::string& id, const SquadInfo* squad,
                                                             GameplayFactionEnum faction) const;
    // The callback receives the character with its slot index. StageManager stores it under that
    // index and ignores one outside its four slots, so slot order ties a character to its squad
    // place.
    Routine RentPlayableCharacterBySquad(GameModeEnum gameMode, Shared<SquadInfo> squad, GameplayFactionEnum faction,
                                         Callback<Ref<PlayerCharacterController>, int> onRented);
    void InitPlayableCharacter(PlayerCharacterController* character, const CharacterStatInfo& stats,
                               const BonusStatInfo* bonusStats, std::optional<bool> isOverrideAutoCombat);
    // Takes the base controller because wave enemies and summons load their indicators through
    // here too, not just the squad.
    Routine LoadCharacterCombatSkillIndicator(Ref<BaseCharacterController> character);
    Routine LoadCharacterFlashSkillIndicator(Ref<BaseCharacterController> character);
    static void SetCharacterCombatSkillIndicators(BaseCharacterController* character,
                                                  const Map<std::string, Ref<BaseSkillIndicator>>& indicators);
    // The result may be null when the squad has no formation template, so callers check it before
    // placing the squad.
    [[nodiscard]] Ref<FormationsHolder> CreateTeamFormation(const SquadInfo* squad) const;
    // An empty slot is a null reference. The callback may be empty as well, as it is for the arena
    // opponent.
    void SetupCharactersFormation(GameModeEnum gameMode, const SquadInfo* squad, const SquadSlots& slots,
                                  FormationsHolder* formation, GameplayFactionEnum faction,
                                  const Callback<const CharacterList&>& onSet);
    [[nodiscard]] std::optional<SortedPriorityPositionInfo>
    TryGetSortedSquadPriorityPosition(const SquadSlots& slots) const;
    static void SetPlayerCharacterStartRotation(BaseCharacterController& character);
    static void SetCharacterContainer(BaseCharacterController* character, Transform* container);

    // Ends the preload alone; rents under way are dropped by StopSetupProcess. StageManager calls
    // both when it stops loading.
    void StopLoadProcess() { preloadRoutine.Stop(); }
    void StopSetupProcess() { rents.clear(); }

private:
    Ref<StageManager> stageManager;
    Ref<CharacterPool> characterPool;
    Ref<SkillIndicatorPool> skillIndicatorPool;
    Shared<TeamFormationConfigs> formationConfigs;
    Ref<GameController> gameController;
    Ref<GameDataManager> gameDataManager;
    Ref<CharacterManager> characterManager;
    Ref<Transform> characterContainer;
    RoutineSlot preloadRoutine;
    std::vector<RoutineSlot> rents;
};

} // namespace pellinor
