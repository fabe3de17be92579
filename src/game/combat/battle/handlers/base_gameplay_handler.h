#pragma once

#include "game/backend/enums/stat_enums.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/stage_result_data.h"
#include "game/combat/characters/stats/intake_info.h"
#include "game/foundation/logging.h"

namespace pellinor {

class AOEAreaPool;
class ElementalBarrierEffect;
class GameController;
class GenericGameplaySFXPlayer;
class TransparentController;
struct StatusEffectReceiveInfo;

/// Keeps the two sides of a battle: it relays what happens to their characters, counts the living, calls the next wave
/// and drives the loading. Summons are counted and listened to, but join neither list.
class BaseGameplayHandler : public Object {
public:
    static constexpr float LOAD_DELAY = 0.5f;
    static constexpr float CAMERA_TRANSITION_WAITING_TIME = 1;
    static constexpr float PRELOAD_CHARACTERS_CUTSCENE_PROGRESS_VALUE = 0.9f;

    Event<BaseCharacterController*> EventPlayerCharacterDied;
    /// With the last to fall.
    Event<BaseCharacterController*> EventAllPlayerCharacterDied;
    Event<BaseCharacterController*> EventEnemyCharacterDied;
    Event<BaseCharacterController*, const DamageTakenInfo&> EventCharacterDamageTaken;
    Event<BaseCharacterController*, const HealingReceivedInfo&> EventCharacterHealingReceived;
    Event<BaseCharacterController*, const ShieldReceiveInfo&> EventCharacterShieldReceived;
    Event<BaseCharacterController*, const ShieldDepleteInfo&> EventCharacterShieldDepleted;
    Event<BaseCharacterController*, std::string> EventCharacterShieldBroken;
    Event<BaseCharacterController*, const StatusEffectReceiveInfo&> EventCharacterStatusEffectAdded;
    Event<BaseCharacterController*, std::string, int> EventCharacterStatusEffectRemoved;
    Event<BaseCharacterController*, const FinalStatEffectinfo&> EventCharacterFinalStatEffectAdded;
    Event<BaseCharacterController*, Shared<ElementalBarrierEffect>> EventCharacterBarrierBroken;
    Event<BaseCharacterController*> EventEnterBossCombat;
    /// The first character has joined the fight.
    Event<> EventEnterCombat;
    Event<> EventCurrentEnemyWaveEnded;
    Event<BaseCharacterController*, BonusStatTypeEnum> EventCharacterStatUpdated;

    virtual void Init(GameController* game, GameplayController* battle);
    virtual void Dispose();
    /// The lists and squads stay until the stage sets new characters.
    virtual void RestartGameplay();
    void SetupPlayerSquad(GameModeEnum gameMode);
    void UpdateLogic(float deltaTime);

    /// After a failed load the first callback does not come.
    void LoadStageComponents(Callback<> loadStageComponentsFinished, LoadProgressCallback loadStageProgressUpdated);
    void StopLoadStageComponentsRoutine();
    void CancelLoadStage();
    void InitRemainingEnemy() { totalRemainingEnemy = stageManager->GetTotalEnemyAmount(); }

    void SetPlayerCharacters(const CharacterList& characters);
    virtual void SetEnemyCharacters(const CharacterList& characters);
    void AddSummon(ISummonAble* summon);
    virtual void SetAllPlayersTargetFormation() = 0;
    void ChangeAllCharacterMaterialToNormal();

    virtual std::string GetFactionTeamName(GameplayFactionEnum faction) const = 0;
    virtual FactionTotalHPModel GetFactionTotalHP(GameplayFactionEnum faction) const = 0;
    [[nodiscard]] std::optional<std::string> TryGetCharacterId(Guid characterUId) const;
    /// Finds no summon.
    [[nodiscard]] Ref<BaseCharacterController> TryGetCharacter(Guid characterUId) const;
    [[nodiscard]] Ref<PlayerCharacterController> TryGetPlayerCharacter(std::string_view characterId) const {
        return FindPlayable(playerCharacters, characterId);
    }
    [[nodiscard]] Ref<BaseCharacterController> TryGetPlayerPartnerCharacter(Guid characterUId) const;
    [[nodiscard]] virtual Ref<BaseCharacterController> TryGetEnemyPartnerCharacter(Guid characterUId) const = 0;

    const CharacterList& PlayerCharacters() const { return playerCharacters; }
    /// The current wave.
    const CharacterList& EnemyCharacters() const { return enemyCharacters; }
    const CharacterList& CharactersInCombat() const { return charactersInCombat; }
    /// The squad, then the current wave.
    CharacterList AllCharacters() const;
    bool HasBothSides() const { return hasPlayerCharacters && hasEnemyCharacters; }
    const Shared<SquadInfo>& PlayerSquad() const { return playerSquad; }
    const Shared<BaseSquadInfo>& EnemySquad() const { return enemySquad; }
    int TotalRemainingEnemy() const { return totalRemainingEnemy; }
    int AliveEnemyAmountInCurrentWave() const { return aliveEnemyAmountInCurrentWave; }
    int AlivePlayerCharacterAmount() const { return alivePlayerCharacterAmount; }
    const Owned<GenericGameplaySFXPlayer>& GetGenericGameplaySFXPlayer() const { return genericGameplaySFXPlayer; }
    /// Fades the scenery between the camera and the fighters.
    const Owned<TransparentController>& GetTransparentController() const { return transparentController; }

protected:
    virtual bool ShouldReturnEnemyToPoolOnDead() const = 0;
    virtual Routine SpawnNextEnemiesWaveRoutine(Ref<BaseCharacterController> prevWaveLastEnemy) = 0;
    virtual bool UnsetPlayerTargetFormation(BaseCharacterController* character) = 0;

    Logger Log() const { return {"{0}|", ClassName()}; }
    void SetTransparentTarget();
    /// Of two with the id, the later.
    static Ref<PlayerCharacterController> FindPlayable(const CharacterList& side, std::string_view characterId);
    /// By the squad's pairing of game-data ids.
    static Ref<BaseCharacterController> FindPartner(const CharacterList& side, const BaseSquadInfo* squad,
                                                    Guid characterUId);

    Ref<GameController> gameController;
    Ref<GameplayController> gameplayController;
    Ref<StageManager> stageManager;
    Shared<BaseSquadInfo> enemySquad;

private:
    Routine PreloadStageComponentsRoutine(Callback<> onFinished, LoadProgressCallback onProgress);
    /// The squad's flash cut-scenes, the stage's enemy cut-scenes and every sound they play; the progress passes
    /// `PRELOAD_CHARACTERS_CUTSCENE_PROGRESS_VALUE` once the squad's are loaded.
    Routine PreloadSkillCutscenesRoutine(LoadProgressCallback onProgress);
    void ReplaceSide(CharacterList& side, const CharacterList& characters, GameplayFactionEnum faction);
    void Attach(BaseCharacterController& character, GameplayFactionEnum faction);
    void OnCharacterEnterCombat(BaseCharacterController* character);
    void OnCharacterLeftCombat(BaseCharacterController* character);
    void OnPlayerCharacterDied(BaseCharacterController* character);
    void OnEnemyCharacterDied(BaseCharacterController* character);
    void OnEnemyDeathAnimationFinished(BaseCharacterController& enemy);

    RoutineSlot loadStageComponentsRoutine;
    RoutineSlot nextWaveRoutine;
    CharacterList playerCharacters;
    CharacterList enemyCharacters;
    CharacterList charactersInCombat;
    Map<Ref<BaseCharacterController>, Subscriptions> listeners;
    /// The game-data id of everyone who has taken part.
    Map<Guid, std::string> characterIdLookup;
    Shared<SquadInfo> playerSquad;
    Owned<AOEAreaPool> aoeAreaPool;
    Owned<GenericGameplaySFXPlayer> genericGameplaySFXPlayer;
    Owned<TransparentController> transparentController;
    int totalRemainingEnemy = 0;
    int aliveEnemyAmountInCurrentWave = 0;
    int alivePlayerCharacterAmount = 0;
    bool hasPlayerCharacters = false;
    bool hasEnemyCharacters = false;
};

} // namespace pellinor
