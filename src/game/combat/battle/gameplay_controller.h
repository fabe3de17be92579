/*
 * Declares the hub of one battle, which ties the fighting characters, both sides' machina parts,
 * the reports and the scene's managers together. Other code follows the fight through its public
 * events and reads rosters, game time and stage from it; the faction helper reaches it through a
 * character, the modifier manager through SharedContext. Parts made for the battle are owned here,
 * while the managers it works with are only referred to. State queries go to the battle state
 * machine when there is one and otherwise rest on two flags, so battles with and without one give
 * callers the same answers.
 */
#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/combat/characters/skill_user.h"
#include "game/combat/characters/stats/intake_info.h"
#include "game/foundation/logging.h"

namespace pellinor {

// Names are enough here because the header only holds and returns these types through handles,
// pointers and references. A source file that calls into one includes that type's own header, as
// the state queries do for GameplayStateController.
class BarrierIndicatorTextObject;
class BaseGameModeHandler;
class BaseGameplayHandler;
class BattleReportController;
class CameraGameplayController;
class CharacterBarColors;
class CharacterSkillCutsceneManager;
class CombatInputHandler;
class CrossSkillHandler;
class ElementalBarrierEffect;
class EnemyCutsceneSkillHandler;
class FlashSkillHandler;
class GameController;
class GameModeManager;
class GameplayModifierManager;
class GameplaySettingManager;
class GameplayStateController;
class MachinaAutoHandler;
class MachinaPointHandler;
class MachinaSkillHandler;
class MissionReportController;
class SkillActionResultModel;
class SkillInputController;
class SquadManager;
class StageManager;
class SummonManager;
class TimeController;
class VFXPool;
struct ObjectiveInfo;
struct SquadInfo;
struct StatusEffectReceiveInfo;

// None is what a battle's end type starts as, so a reader of GameEndType() can meet it before any
// end has been recorded.
enum class GameEndTypeEnum {
    None,
    AllPlayerCharacterDead,
    AllEnemyCharacterDead,
    Timeout,
    Forfeit,
    AdditionalCondition
};

/// The characters whose skill cut-scene has been shown on one day.
struct PlayedCutscenePlayerPrefModel {
    // The field names are written out by hand, so renaming a member does not rename the field that
    // `fields` is given.
    void Describe(Fields& fields) {
        fields("Date", Date);
        fields("IdList", IdList);
    }

    std::string Date;
    std::vector<std::string> IdList;
};

/// The root of one battle, and the one place where its parts listen and ask. It is in SharedContext while it exists.
class GameplayController : public Component {
public:
    static constexpr const char* ONCE_A_DAY_CUTSCENE_PLAYER_PREF_KEY = "once-a-day-cutscene";
    // Text in this form begins with the day, so two dates can be tested for equality but not for
    // order: the first of February ("01-02-") sorts before the thirty-first of January ("31-01-").
    static constexpr const char* DATE_FORMAT = "dd-MM-yyyy";
    static constexpr float TIMER_NOTIFY_ELAPSE = 1;

    // The character arrives as a plain pointer, and characters are pooled, so the same object may
    // later stand for someone else. A listener that remembers one should keep its unique id too
    // and compare it on use, as the modifier routines do with their rosters.
    Event<BaseCharacterController*> EventPlayerCharacterDied;
    Event<BaseCharacterController*> EventEnemyCharacterDied;
    Event<const CharacterList&> EventSetPlayerCharactersCompleted;
    Event<const CharacterList&> EventSetEnemyCharactersCompleted;
    Event<> EventCurrentEnemyWaveEnded;
    Event<> EventGameplayEnded;
    Event<> EventGameplayRestart;
    // The info comes by const reference and is only certain to exist during the call, so a
    // listener that needs it later must copy it. The same holds for the lists in the two completed
    // events above. Ids and the shared barrier effect are passed by value and can be kept.
    Event<BaseCharacterController*, const DamageTakenInfo&> EventCharacterDamageTaken;
    Event<BaseCharacterController*, const HealingReceivedInfo&> EventCharacterHealingReceived;
    Event<BaseCharacterController*, const ShieldReceiveInfo&> EventCharacterShieldReceived;
    Event<BaseCharacterController*, const ShieldDepleteInfo&> EventCharacterShieldDepleted;
    Event<BaseCharacterController*, std::string> EventCharacterShieldBroken;
    Event<BaseCharacterController*, const StatusEffectReceiveInfo&> EventCharacterStatusEffectAdded;
    /// With the effect's id and how many of its stacks are left.
    Event<BaseCharacterController*, std::string, int> EventCharacterStatusEffectRemoved;
    Event<BaseCharacterController*, const FinalStatEffectinfo&> EventCharacterFinalStatEffectAdded;
    Event<BaseCharacterController*, Shared<ElementalBarrierEffect>> EventCharacterBarrierBroken;
    Event<> EventTargetHighlightEnable;
    Event<> EventTargetHighlightDisable;
    Event<BaseCharacterController*> EventEnterBossCombat;
    Event<> EventEnterCombat;
    /// Once a game second, with the seconds left.
    Event<float> EventTimerElapseUpdated;
    Event<> EventMachinaPointHandlerInitialized;
    Event<> EventMachinaSkillHandlerInitialized;
    Event<> EventMachinaAutoHandlerInitialized;
    /// Whether the server accepted the new start.
    Event<bool> EventRestartStageCallback;
    Event<> EventExitGameplay;

    void Describe(Fields& fields) override;
    void Initialize(GameplayStateController* stateController);
    void LoadStageComponents(Callback<> loadStageComponentsFinished, Callback<float, bool> loadStageProgressUpdated);
    void CancelLoadStage();
    void InitRemainingEnemy();
    void StartGameplay();
    void UpdateLogic(float gameDeltaTime);
    void ForfeitStage();
    void WinByAdditionalCondition();
    /// For scripted battles: no result screen follows.
    void ForceEndGameplay(GameEndTypeEnum endType, BaseCharacterController* triggerCharacter);
    void UpdateMissionReport();
    void EnterGameplayResult();
    void UpdateMachinaAutoSettings();
    // Only raises the event: it sets no flag and records no end type, so leaving is up to the
    // listeners, and a second call raises it again.
    void ExitGameplay() { EventExitGameplay(); }
    void SendRestartStageRequest();
    void RestartGameplay();
    void Dispose();

    /// These three are empty without a gameplay handler. Walk a copy wherever damage can be dealt.
    const CharacterList& PlayerCharacters() const;
    // This is a reference to a list, not a snapshot. GameplayModifierManager returns the lists by
    // value from its own getters and so works on a copy.
    const CharacterList& EnemyCharacters() const;
    const CharacterList& CharactersInCombat() const;
    Shared<SquadInfo> PlayerSquad() const;
    int TotalRemainingEnemy() const;
    std::vector<Shared<ObjectiveInfo>> Objectives() const;
    // GameplayModifierManager holds a timed modifier back until this reaches the modifier's
    // ActivationTime. Changing the unit or the starting point would shift the moment when such
    // modifiers apply.
    float GetGameTime() const;
    /// Empty when nobody has that id.
    std::string GetCharacterId(Guid characterUId) const;
    // The two lookups take different keys: this one the string id, of the kind GetCharacterId
    // gives for a Guid, the next one the Guid itself. Test the result before using it.
    [[nodiscard]] Ref<BaseCharacterController> TryGetPlayerCharacter(const std::string& characterID) const;
    [[nodiscard]] Ref<BaseCharacterController> TryGetPartnerCharacter(Guid characterUId) const;
    bool HasCharacterCutscenePlayed(const std::string& characterId) const;
    // With a state machine this asks whether its current state is Combat. Without one it is true
    // from the start of the game until the stage is completed, and CurrentGameplayStateType
    // follows it, giving Combat's type index while this holds and -1 otherwise.
    bool IsCombatState() const;
    /// The type index of the battle state machine's current state; -1 before it starts.
    int CurrentGameplayStateType() const;
    /// The combat state is running an enemy encounter, during which nobody picks a new skill.
    bool IsEncounteringEnemy() const;

    /// Each logs a side that has none.
    Ref<MachinaSkillHandler> GetMachinaSkillHandler(GameplayFactionEnum faction = GameplayFactionEnum::Player) const;
    // Leaving the side out means the player's, so code that acts for an enemy must pass its
    // faction or it will work on the player's points.
    Ref<MachinaPointHandler> GetMachinaPointHandler(GameplayFactionEnum faction = GameplayFactionEnum::Player) const;
    Ref<MachinaAutoHandler> GetMachinaAutoHandler(GameplayFactionEnum faction = GameplayFactionEnum::Player) const;
    void SetCurrentMachinaSkillComponents(Guid skillUserUId);
    void ResetCurrentMachinaSkillComponents();

    void AddPlayedCutsceneToCache(const std::string& characterId);
    // Only stores the flag. Nothing is raised, so a change takes effect when the flag is next
    // read.
    void SetIsWaitForSkillCutscene(bool isWait) { isWaitForSkillCutscene = isWait; }
    void UpdateExtraSkillActionResults(const std::string& sourceActionId,
                                       const std::vector<Shared<SkillActionResultModel>>& extraActionResults);
    // Raises the event and nothing more. No field records whether the highlight is on, so a
    // listener that needs to know must remember it from the two events.
    void TriggerTargetHighlightEnable() { EventTargetHighlightEnable(); }
    void TriggerTargetHighlightDisable() { EventTargetHighlightDisable(); }
    void ChangeAllCharacterMaterialToNormal();
    void ChangeAllCharacterMaterialToBlack();
    void EnableCharactersMovementLogic(const CharacterList& characters);
    void DisableCharactersMovementLogic(const CharacterList& characters);
    void UnloadGenericCombatSFX();
    /// Holds deaths back during a cut-scene.
    void BlockCharactersDeadEvent();
    // Ends what BlockCharactersDeadEvent began, so every way out of a cut-scene that blocked
    // deaths has to come through here.
    void ResumeCharactersDeadEvent();
    void PauseCharactersVFX();
    void ResumeCharactersVFX(float speed);
    void StopAllCharacterRunningAnimation();
    void UpdateIndicators(float gameDeltaTime);
    void StopAllCharactersDamageIndicator();

    // Refers to the member itself, so it can be none. GameplayFactionHelper tests it before
    // reading the stage's list and returns null when there is no stage manager.
    const Ref<StageManager>& GetStageManager() const { return stageManager; }
    const Ref<CameraGameplayController>& GetCameraGameplayController() const { return cameraGameplayController; }
    const Ref<CharacterSkillCutsceneManager>& GetCharacterSkillCutsceneManager() const {
        return characterSkillCutsceneManager;
    }
    const Ref<SkillInputController>& GetSkillInputController() const { return skillInputController; }
    const Ref<CombatInputHandler>& GetCombatInputHandler() const { return combatInputHandler; }
    const Shared<CharacterBarColors>& CharacterBarColor() const { return characterBarColors; }
    const Shared<BarrierIndicatorTextObject>& BarrierIndicatorTextConfig() const { return barrierIndicatorTextConfig; }
    // A const Owned lends the part: callers can use it but cannot move the ownership out of the
    // controller.
    const Owned<BaseGameplayHandler>& GameplayHandler() const { return gameplayHandler; }
    const Ref<GameplayStateController>& GetGameplayStateController() const { return gameplayStateController; }
    const Ref<GameController>& GetGameController() const { return gameController; }
    const Owned<FlashSkillHandler>& GetFlashSkillHandler() const { return flashSkillHandler; }
    const Owned<CrossSkillHandler>& GetCrossSkillHandler() const { return crossSkillHandler; }
    const Owned<EnemyCutsceneSkillHandler>& GetEnemyCutsceneSkillHandler() const { return enemyCutsceneSkillHandler; }
    const Map<GameplayFactionEnum, Owned<MachinaAutoHandler>>& MachinaAutoHandlers() const {
        return machinaAutoHandlers;
    }
    /// These two are of the side whose machina skill is in use.
    const Ref<MachinaSkillHandler>& CurrentMachinaSkillHandler() const { return currentMachinaSkillHandler; }
    const Ref<MachinaPointHandler>& CurrentMachinaPointHandler() const { return currentMachinaPointHandler; }
    const Owned<BattleReportController>& GetBattleReportController() const { return battleReportController; }
    const Owned<MissionReportController>& GetMissionReportController() const { return missionReportController; }
    const Owned<SummonManager>& GetSummonManager() const { return summonManager; }
    const Owned<GameplayModifierManager>& GetGameplayModifierManager() const { return gameplayModifierManager; }

    bool IsStageCompleted() const { return isStageCompleted; }
    GameModeEnum GameMode() const { return gameMode; }
    GameEndTypeEnum GameEndType() const { return gameEndType; }
    /// The character whose fall ended the battle.
    const Ref<BaseCharacterController>& GameEndedTriggerCharacter() const { return gameEndedTriggerCharacter; }
    bool IsForceEndGameplay() const { return isForceEndGameplay; }
    // Empty when no record is cached, so test it before reading the date or the ids.
    const std::optional<PlayedCutscenePlayerPrefModel>& CachePlayedCutscene() const { return cachePlayedCutscene; }
    int RestartCount() const { return restartCount; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Logger Log() const { return {"{0}|", ClassName()}; }
    /// The faction's handler from `handlers`; none when the controller is disposed, and none with the error `missing`
    /// followed by the side's name when the side has none.
    template <class T>
    Ref<T> TryGetFactionHandler(const Map<GameplayFactionEnum, Owned<T>>& handlers, GameplayFactionEnum faction,
                                std::string_view missing) const;
    void InitGameplayHandler();
    void Subscribe();
    void Unsubscribe();
    void OnSetPlayerCharactersCompleted(const CharacterList& characters);
    void OnSetEnemyCharactersCompleted(const CharacterList& characters);
    void SetupEnemyMachina();
    /// Disposes the side's machina point and skill handlers and gives it a new point handler.
    MachinaPointHandler* RestartMachina(GameplayFactionEnum side);
    /// A new skill handler for the side's characters with the squad's auto settings (skill and whether it is on), and
    /// its auto handler set up again.
    void InstallMachinaSkill(GameplayFactionEnum side, const CharacterList& characters, MachinaPointHandler* point,
                             const std::vector<std::pair<std::string, bool>>& settings, bool isSettingDirty);
    void OnSummonNewObject(ISummonAble* summon);
    void OnStageCompleted(BaseCharacterController* lastEnemy);
    void OnSubStageDataIndexIncreased(int index);
    void OnGameSpeedUpdated(float newSpeed);
    void OnAllPlayerCharacterDied(BaseCharacterController* lastCharacter);
    void OnStartStageCallback(bool isSuccess);
    void DeployCharacters(const CharacterList& characters);
    void EndGameplay(GameEndTypeEnum endType, BaseCharacterController* triggerCharacter);
    void FinishGameplay(GameEndTypeEnum endType, BaseCharacterController* triggerCharacter, bool isForced);
    CharacterList SortEnemyDeadOrder(const CharacterList& enemies) const;
    void LoadOnceADayCutscenePlayerPref();
    void SaveOnceADayCutscenePlayerPref();
    static void SetCharacterSpeed(BaseCharacterController& character, float speed);

    // Members held by Ref belong to someone else and may be none; those held by Owned live and end
    // with this battle.
    Ref<StageManager> stageManager;
    Ref<CameraGameplayController> cameraGameplayController;
    Ref<CharacterSkillCutsceneManager> characterSkillCutsceneManager;
    Ref<SkillInputController> skillInputController;
    Ref<CombatInputHandler> combatInputHandler;
    Shared<CharacterBarColors> characterBarColors;
    Shared<BarrierIndicatorTextObject> barrierIndicatorTextConfig;

    // None in a battle without a state machine. The state queries test this to choose between
    // asking it and reading isGameStarted and isStageCompleted.
    Ref<GameplayStateController> gameplayStateController;
    Ref<GameController> gameController;
    // C++ destroys members in reverse order of declaration, so whichever owned parts are still
    // held go from gameplayModifierManager back to this one. Keep that in mind before reordering
    // them.
    Owned<TimeController> timeController;
    Owned<VFXPool> vfxPool;
    Owned<BaseGameplayHandler> gameplayHandler;
    Owned<FlashSkillHandler> flashSkillHandler;
    Owned<CrossSkillHandler> crossSkillHandler;
    Owned<EnemyCutsceneSkillHandler> enemyCutsceneSkillHandler;
    // One handler of each kind per side at most. A side's skill handler is installed with that
    // side's point handler, which is why RestartMachina disposes the two together: a skill handler
    // left behind would still be tied to the old points.
    Map<GameplayFactionEnum, Owned<MachinaSkillHandler>> machinaSkillHandlers;
    Map<GameplayFactionEnum, Owned<MachinaPointHandler>> machinaPointHandlers;
    Map<GameplayFactionEnum, Owned<MachinaAutoHandler>> machinaAutoHandlers;
    // These two refer to handlers owned by the maps above and do not keep them alive. They must be
    // set and reset as a pair, or one side's skill would be matched with the other side's points.
    Ref<MachinaSkillHandler> currentMachinaSkillHandler;
    Ref<MachinaPointHandler> currentMachinaPointHandler;
    Owned<BattleReportController> battleReportController;
    Owned<MissionReportController> missionReportController;
    Owned<SummonManager> summonManager;
    Owned<GameplayModifierManager> gameplayModifierManager;

    Ref<GameModeManager> gameModeManager;
    Ref<GameplaySettingManager> gameplaySettingManager;
    Ref<SquadManager> squadManager;
    Ref<BaseGameModeHandler> gameModeHandler;
    // Two separate sets, so the links in one can be dropped while those in the other stay.
    Subscriptions subscriptions;
    Subscriptions handlerSubscriptions;
    float stageTime = 0;
    float stageTimeNotifyElapse = 0;
    bool isForfeited = false;
    // Without a state machine this and isStageCompleted decide combat together: false and false is
    // before the fight, true and false is combat, true and true is after it.
    bool isGameStarted = false;
    // Once set, TryGetFactionHandler returns none without logging, so a late query during teardown
    // is not reported as a side that lacks its handler.
    bool isDisposed = false;

    GameModeEnum gameMode;
    GameEndTypeEnum gameEndType = GameEndTypeEnum::None;
    Ref<BaseCharacterController> gameEndedTriggerCharacter;
    std::optional<PlayedCutscenePlayerPrefModel> cachePlayedCutscene;
    int restartCount = 0;
    // Must be false again after a restart, or a battle without a state machine would never count
    // as being in combat.
    bool isStageCompleted = false;
    bool isForceEndGameplay = false;
    bool isWaitForSkillCutscene = false;
};

} // namespace pellinor
