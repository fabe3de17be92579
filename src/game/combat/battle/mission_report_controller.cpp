/*
 * Tallies deaths by listening to each character's death event and adding to a buffered report.
 * Counting needs both a report, which exists between Init and Dispose, and tracking switched on;
 * deaths outside that are ignored. Readers get a copy, so the buffer changes only here.
 */
#include "game/combat/battle/mission_report_controller.h"

#include "game/combat/characters/base_character_controller.h"

namespace pellinor {

namespace {

constexpr int COUNT_VALUE = 1;

} // namespace

void MissionReportController::Init() {
    playerListeners.Clear();
    enemyListeners.Clear();
    reportBuffer = GameplayReportModel();
    isTracking = false;
}

void MissionReportController::Restart() {
    playerListeners.Clear();
    enemyListeners.Clear();
    reportBuffer = GameplayReportModel();
}

void MissionReportController::Dispose() {
    playerListeners.Clear();
    enemyListeners.Clear();
    reportBuffer.reset();
    isTracking = false;
}

void MissionReportController::SetPlayerCharacters(const CharacterList& characters) {
    for (const Ref<BaseCharacterController>& character : characters) {
        if (character && !character->IsSummoned())
            playerListeners.Add(character->EventCharacterDied, this,
                                [this](BaseCharacterController*) { OnPlayerCharacterDied(); });
    }
}

void MissionReportController::SetEnemyCharacters(const CharacterList& characters) {
    // Dropping the old subscriptions first keeps an enemy that appears in two successive lists
    // from being counted twice for one death.
    enemyListeners.Clear();
    for (const Ref<BaseCharacterController>& character : characters) {
        if (character && !character->IsSummoned())
            enemyListeners.Add(character->EventCharacterDied, this, &MissionReportController::OnEnemyCharacterDied);
    }
}

void MissionReportController::SetClearTime(float seconds) {
    // Without a report the time is dropped, not kept for a later one.
    if (reportBuffer)
        reportBuffer->ClearTime = seconds;
}

Shared<GameplayReportModel> MissionReportController::GetGameplayReportModel() const {
    if (!reportBuffer)
        return nullptr;
    return MakeShared<GameplayReportModel>(*reportBuffer);
}

void MissionReportController::OnPlayerCharacterDied() {
    if (isTracking && reportBuffer)
        reportBuffer->DeathCharactersCount += COUNT_VALUE;
}

void MissionReportController::OnEnemyCharacterDied(BaseCharacterController* enemy) {
    if (!isTracking || !reportBuffer || !enemy)
        return;
    reportBuffer->KilledEnemiesCount += COUNT_VALUE;
    // The total and the per-id tally move together: two kills of one id and one of another give 3
    // in total, split 2 and 1.
    reportBuffer->KilledEnemies[enemy->GetGameDataID()] += COUNT_VALUE;
}

} // namespace pellinor
