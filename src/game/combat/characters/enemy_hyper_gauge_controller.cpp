/*
 * Runs the meter that pays for a boss's ultimate. The gauge works once the enemy is in the phase
 * its data names; regeneration and IncreaseGauge then pass through OnGaugeChanged, which
 * broadcasts the value and, at the threshold, marks the ultimate ready and latches a waiting flag.
 * ConsumeGauge needs that flag: it starts the cutscene, takes off the cost and releases the flag.
 * A routine then watches the ultimate and clears the playing flag when it ends.
 */
#include "game/combat/characters/enemy_hyper_gauge_controller.h"

#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/enemy_phase_controller.h"
#include "game/combat/skills/enemy_cutscene_skill_controllers.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

std::string ActionName(CharacterActionEnum type) {
    return type ? type.Value() : std::string();
}

} // namespace

EnemyHyperGaugeController::EnemyHyperGaugeController(EnemyCharacterController* character,
                                                     Shared<EnemyHyperGaugeData> hyperGaugeData,
                                                     const std::vector<Shared<EnemyPhaseData>>& phasesData)
    : characterController(character), data(std::move(hyperGaugeData)) {
    // The gauge data must not be null here; the null checks in the other methods matter after
    // Dispose, which lets go of it.
    gaugeUpdateParams = data->GaugeUpdateParams;
    currentGauge = data->InitialGaugeValue;
    int initialPhase = DEFAULT_INITIAL_PHASE;
    const auto initial =
        std::ranges::find_if(phasesData, [](const Shared<EnemyPhaseData>& phase) { return phase->IsInitialPhase; });
    if (initial != phasesData.end()) {
        initialPhase = (*initial)->PhaseNumber;
    } else {
        DebugLogHelper::LogError(fmt::format("EnemyHyperGaugeController: Fail to find initial phase of character with "
                                             "Id <{}>, will use default value <{}> instead.",
                                             character ? character->GetGameDataID() : std::string(),
                                             DEFAULT_INITIAL_PHASE));
    }
    // Starting in the enabling phase sets the flag without raising EventEnableHyperGauge, so the
    // starting state has to be read from IsEnable(). With EnablePhase 2 and initial phase 1, the
    // gauge stays off until OnPhaseChanged brings 2.
    isEnable = data->EnablePhase == initialPhase;
    // The character must already have its phase controller when this object is built. Otherwise
    // nothing is subscribed, and a gauge that starts off needs a direct call to EnableHyperGauge.
    if (character && character->PhaseController())
        subscriptions.Add(character->PhaseController()->EventPhaseChanged, this,
                          &EnemyHyperGaugeController::OnPhaseChanged);
}

void EnemyHyperGaugeController::Dispose() {
    subscriptions.Clear();
    waitRoutine.Stop();
    characterController = nullptr;
    data = {};
    gaugeUpdateParams.clear();
    currentGauge = 0;
    isEnable = isWaitingToConsumeGauge = isPlayingAction = false;
}

float EnemyHyperGaugeController::MaxGauge() const {
    return data ? data->MaxGaugeValue : 0;
}

float EnemyHyperGaugeController::ConsumeGaugeAt() const {
    return data ? data->ConsumeAt : 0;
}

// Later phases leave an enabled gauge on, and the first check keeps them from raising the enable
// event again.
void EnemyHyperGaugeController::OnPhaseChanged(int phaseNumber) {
    if (isEnable || !data || phaseNumber != data->EnablePhase)
        return;
    EnableHyperGauge();
}

void EnemyHyperGaugeController::EnableHyperGauge() {
    isEnable = true;
    EventEnableHyperGauge();
}

void EnemyHyperGaugeController::UpdateLogic(float deltaTime) {
    if (!isEnable || !data || !data->IsAutoRegenGauge)
        return;
    currentGauge = Clamp(currentGauge + data->BaseGaugeRegenRate * deltaTime, 0.0f, MaxGauge());
    OnGaugeChanged();
}

void EnemyHyperGaugeController::IncreaseGauge(float amount) {
    if (!isEnable)
        return;
    currentGauge = Clamp(currentGauge + amount, 0.0f, MaxGauge());
    OnGaugeChanged();
}

void EnemyHyperGaugeController::ClampGauge() {
    currentGauge = Clamp(currentGauge, 0.0f, MaxGauge());
}

Ref<EnemyUltimateSkillController> EnemyHyperGaugeController::Ultimate() const {
    auto* boss = dynamic_cast<EnemyWithCutsceneCharacterController*>(characterController.Get());
    return boss && boss->UltimateSkillController() ? boss->UltimateSkillController().Get() : nullptr;
}

void EnemyHyperGaugeController::OnGaugeChanged() {
    EventCurrentHyperGaugeUpdated(currentGauge);
    // Readiness is a latch: a gauge held at full by regeneration announces itself once, and
    // draining it below the threshold does not take the readiness back. Without data
    // ConsumeGaugeAt() is 0 and the comparison lets the call through, hence the separate check.
    if (currentGauge < ConsumeGaugeAt() || isWaitingToConsumeGauge || !data)
        return;
    if (data->ConsumeActionType == CharacterActionEnum::Ultimate) {
        const Ref<EnemyUltimateSkillController> ultimate = Ultimate();
        if (!ultimate) {
            // Nothing could ever pay the gauge out, so it never becomes ready.
            if (!hasReportedMissingUltimate)
                DebugLogHelper::LogError(
                    fmt::format("EnemyHyperGaugeController - OnGaugeChanged - character {} has "
                                "no ultimate skill for action type {}",
                                characterController ? characterController->GetGameDataID() : std::string(),
                                ActionName(data->ConsumeActionType)));
            hasReportedMissingUltimate = true;
            return;
        }
        ultimate->SetUltimateReady();
    } else {
        DebugLogHelper::LogError(fmt::format("EnemyHyperGaugeController - OnGaugeChanged - there's no handle for "
                                             "action type {}",
                                             ActionName(data->ConsumeActionType)));
    }
    isWaitingToConsumeGauge = true;
    EventReadyToConsumeHyperGauge();
}

bool EnemyHyperGaugeController::ConsumeGauge() {
    if (!isEnable || !isWaitingToConsumeGauge || !data) {
        DebugLogHelper::LogError(
            "EnemyHyperGaugeController - ConsumeGauge - hyper gauge is not enable or not ready to consume");
        return false;
    }
    if (data->ConsumeActionType == CharacterActionEnum::Ultimate) {
        const Ref<EnemyUltimateSkillController> ultimate = Ultimate();
        isPlayingAction = ultimate && ultimate->TriggerCutscene();
        if (isPlayingAction)
            waitRoutine.Restart(WaitForUltimateRoutine());
    } else {
        isPlayingAction = false;
        DebugLogHelper::LogError(fmt::format("{0} - {1} - there's no handle for action type {2}",
                                             "EnemyHyperGaugeController", "ConsumeGauge",
                                             ActionName(data->ConsumeActionType)));
    }
    if (isPlayingAction) {
        // With a cost of 100, a gauge of 150 keeps 50. One that was drained to 60 after becoming
        // ready still pays, and stops at 0.
        currentGauge = Clamp(currentGauge - ConsumeGaugeAt(), 0.0f, MaxGauge());
        // The waiting flag is still set during this call, so listeners get the new value but no
        // second readiness starts halfway through. If 200 drops to 100 at a cost of 100, the next
        // gauge change makes it ready again.
        OnGaugeChanged();
        isWaitingToConsumeGauge = false;
        EventConsumeHyperGauge();
    }
    return isPlayingAction;
}

// Clears the flag that ConsumeGauge set. An ultimate that no longer exists also ends the wait, so
// the flag cannot stay up because of it.
Routine EnemyHyperGaugeController::WaitForUltimateRoutine() {
    const Ref<EnemyUltimateSkillController> ultimate = Ultimate();
    co_await WaitUntil([ultimate] { return !ultimate || !ultimate->IsPlaying(); });
    isPlayingAction = false;
}

} // namespace pellinor
