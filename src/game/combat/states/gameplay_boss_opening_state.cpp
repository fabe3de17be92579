#include "game/combat/states/gameplay_boss_opening_state.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/foundation/events/game_event_service.h"

namespace pellinor {

GameplayBossOpeningState::GameplayBossOpeningState(const GameplayStateParam& param)
    : BaseGameplayState(param, MakeOwned<GameplayBossOpeningStateEvents>(param.GameplayStateController)) {}

GameplayBossOpeningState::~GameplayBossOpeningState() = default;

void GameplayBossOpeningState::Initialize() {
    BaseGameplayState::Initialize();
    AddTransitionsTo({GameplayStateType::PreCombat, GameplayStateType::Combat});
}

// The opening's cut-scene comes with the battle's presentation; until then an unseen boss is marked as seen on the
// way through, so that its later entries into the fight do not stop it again.
void GameplayBossOpeningState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    gameplayEventServiceModule = GameEvents::TryGetModule(EVENT_MODULE_ID);
    if (!gameplayEventServiceModule)
        LogError(fmt::format("{}| {}: Event module {} doesn't exist.", ClassName(), "OnEnterState", EVENT_MODULE_ID));
    else
        gameplayEventServiceModule->RaiseEvent(GameEventKeys::Gameplay::BossOpening::BOSS_OPENING_ENTERED);
    hasEnteredFromCombatState = GameplayStateController->PreviousStateType() == GameplayStateType::Combat->TypeIndex;
    const Ref<StageManager>& stage = GameplayController->GetStageManager();
    const CharacterList bosses = stage ? stage->TryGetBossesInCurrentWave() : CharacterList();
    if (!bosses.empty() && bosses.front())
        bossId = bosses.front()->GetGameDataID();
    LeaveOpening();
}

void GameplayBossOpeningState::LeaveOpening() {
    SetState(hasEnteredFromCombatState ? GameplayStateType::Combat : GameplayStateType::PreCombat);
}

void GameplayBossOpeningState::OnExitState() {
    if (!bossId.empty())
        seenBossIds.insert(bossId);
    bossId.clear();
    hasEnteredFromCombatState = false;
    gameplayEventServiceModule = nullptr;
    BaseGameplayState::OnExitState();
}

} // namespace pellinor
