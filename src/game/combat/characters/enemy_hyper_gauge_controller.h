#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class EnemyCharacterController;
class EnemyUltimateSkillController;
struct EnemyHyperGaugeData;
struct EnemyPhaseData;

/// The meter that fills with time or by a boss's own rules, and that pays for its ultimate.
class EnemyHyperGaugeController : public Object {
public:
    static constexpr int DEFAULT_INITIAL_PHASE = 1;

    Event<> EventEnableHyperGauge;
    Event<> EventReadyToConsumeHyperGauge;
    Event<float> EventCurrentHyperGaugeUpdated;
    Event<> EventConsumeHyperGauge;

    EnemyHyperGaugeController(EnemyCharacterController* character, Shared<EnemyHyperGaugeData> hyperGaugeData,
                              const std::vector<Shared<EnemyPhaseData>>& phasesData);
    void Dispose();
    void UpdateLogic(float deltaTime);

    void EnableHyperGauge();
    /// These two do nothing until the gauge is enabled.
    void IncreaseGauge(float amount);
    void DecreaseGauge(float amount) { IncreaseGauge(-amount); }
    /// Starts the ultimate, and answers whether it did.
    bool ConsumeGauge();
    void ClampGauge();

    bool IsEnable() const { return isEnable; }
    bool IsWaitingToConsumeGauge() const { return isWaitingToConsumeGauge; }
    bool IsPlayingAction() const { return isPlayingAction; }
    float CurrentGauge() const { return currentGauge; }
    float MaxGauge() const;
    float ConsumeGaugeAt() const;
    /// What the rules of the boss's passive skill move the gauge by.
    const std::vector<float>& GaugeUpdateParams() const { return gaugeUpdateParams; }

private:
    void OnPhaseChanged(int phaseNumber);
    void OnGaugeChanged();
    Ref<EnemyUltimateSkillController> Ultimate() const;
    Routine WaitForUltimateRoutine();

    Ref<EnemyCharacterController> characterController;
    Shared<EnemyHyperGaugeData> data;
    std::vector<float> gaugeUpdateParams;
    float currentGauge = 0;
    bool isEnable = false;
    bool isWaitingToConsumeGauge = false;
    bool isPlayingAction = false;
    bool hasReportedMissingUltimate = false;
    Subscriptions subscriptions;
    RoutineSlot waitRoutine;
};

} // namespace pellinor
