#pragma once

#include "engine/core/guid.h"
#include "game/foundation/state/base_state.h"
#include "game/foundation/state/state_controller.h"

namespace engine {
class GraphicRaycaster;
}

namespace pellinor {

class BaseCharacterController;
class CombatInputHandler;
class FlashSkillInputHandler;
class GameplayController;
class IUIMachinaSkill;
class IUIMachinaSkillPanel;
class MachinaSkillInputHandler;
class SkillInputController;
class SkillInputStateController;
class UICharacterFlashSkill;
struct StatusEffectReceiveInfo;

/// The keys of the skill input's states.
struct SkillInputStateType {
    static constexpr int IdleState = 0;
    static constexpr int PressState = 1;
    static constexpr int HoldState = 2;
};

/// What every state of the skill input is built from.
struct CombatInputStateParam {
    IStateHandler* EventHandler = nullptr;
    SkillInputStateController* StateController = nullptr;
    CombatInputHandler* InputHandler = nullptr;
    pellinor::SkillInputController* SkillInputController = nullptr;
};

/// The common part of the idle, press and hold states.
class BaseSkillInputState : public BaseState {
public:
    explicit BaseSkillInputState(const CombatInputStateParam& param);

protected:
    void LogEnterState() override;
    void LogExitState() override;

    Ref<SkillInputStateController> stateController;
    Ref<CombatInputHandler> inputHandler;
    Ref<pellinor::SkillInputController> skillInputController;
    Subscriptions inputSubscriptions;
};

/// No finger is down; a press moves on.
class SkillInputIdleState : public BaseSkillInputState {
public:
    using BaseSkillInputState::BaseSkillInputState;
    int Type() const override { return SkillInputStateType::IdleState; }
    void Initialize() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;
};

/// A finger is down: a quick tap shows the started input for a moment and releases it where it tapped; a hold moves
/// on; a move onto a portrait or the wheel starts that input at once.
class SkillInputPressState : public BaseSkillInputState {
public:
    static constexpr float AIMING_INPUT_WAITING_TIME = 0.1f;

    using BaseSkillInputState::BaseSkillInputState;
    int Type() const override { return SkillInputStateType::PressState; }
    void Initialize() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnTapPerformed(Vector2 position);
    void OnHoldPerformed(Vector2 position);
    void OnMousePositionUpdated(Vector2 position);
    void OnHoldCanceled(Vector2 position);
    Routine QuickTappedRoutine(Vector2 position);

    RoutineSlot quickTappedRoutine;
};

/// A finger is held: moves steer the input, and lifting it releases the input.
class SkillInputHoldState : public BaseSkillInputState {
public:
    using BaseSkillInputState::BaseSkillInputState;
    int Type() const override { return SkillInputStateType::HoldState; }
    void Initialize() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;
};

/// Sorts each touch into a quick tap or a hold.
class SkillInputStateController : public StateController {
public:
    SkillInputStateController(CombatInputHandler* inputHandler, pellinor::SkillInputController* skillInputController);

    const Ref<CombatInputHandler>& GetCombatInputHandler() const { return combatInputHandler; }

private:
    Ref<CombatInputHandler> combatInputHandler;
};

/// Turns the battle's touches into skill use: a press on a portrait aims its flash skill, a press on the machina wheel
/// opens it. Moves and the release go to the input under way, and a release over the cancel area calls it off. It
/// also calls the input off when the battle makes it moot.
class SkillInputController : public Component {
public:
    enum class SkillInputEnum { None = 0, Flash = 1, Machina = 2 };

    Event<> EventSkillInputStarted;
    Event<> EventSkillInputStopped;

    void Describe(Fields& fields) override;
    void Subscribe();
    void Unsubscribe();
    void SetUIRaycaster(engine::GraphicRaycaster* raycaster);
    void SetBlockTapInput(bool isBlocked) { isTapInputBlocked = isBlocked; }
    void SetBlockUISkillInteraction(bool isBlocked) { isUISkillInteractionBlocked = isBlocked; }
    void SetActiveSkillInputToDefault() { activeSkillInput = SkillInputEnum::None; }

    bool TryStartSkillFromInput(Vector2 position);
    void OnReleased(Vector2 position);
    void OnMousePositionUpdated(Vector2 position);
    void CancelActiveInputSkill();
    /// A finger lifted in the press state while an input is on, with no quick tap to release it.
    void OnPressReleasedWithoutTap();

    [[nodiscard]] Ref<UICharacterFlashSkill> IsFlashSkillUIInteraction(Vector2 position);
    [[nodiscard]] Ref<IUIMachinaSkillPanel> IsMachinaSkillUIPanelInteraction(Vector2 position);
    [[nodiscard]] Ref<IUIMachinaSkill> IsMachinaSkillUIInteraction(Vector2 position);
    bool IsCancelFlashSkillUIInteraction(Vector2 position);
    std::vector<Ref<SceneObject>> DoRaycast(Vector2 position);

    void RaiseSkillInputStarted() { EventSkillInputStarted(); }
    void RaiseSkillInputStopped() { EventSkillInputStopped(); }

    const Owned<pellinor::FlashSkillInputHandler>& FlashSkillInputHandler() const { return flashSkillInputHandler; }
    const Owned<pellinor::MachinaSkillInputHandler>& MachinaSkillInputHandler() const {
        return machinaSkillInputHandler;
    }
    const Owned<SkillInputStateController>& StateController() const { return skillInputStateController; }
    bool HasActiveSkill() const { return activeSkillInput != SkillInputEnum::None; }
    bool IsTapInputBlocked() const { return isTapInputBlocked; }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    template <class T>
    Ref<T> TopmostHit(Vector2 position);
    template <class T>
    Ref<T> TopmostHitWithin(Vector2 position);
    void LogUnsupported(std::string_view method) const;
    void OnPlayerCharacterDied(BaseCharacterController* character);
    void OnGameplayEnded();
    void OnCharacterStatusEffectAdded(BaseCharacterController* character, const StatusEffectReceiveInfo& info);
    void OnCharacterStatusEffectRemoved(BaseCharacterController* character, std::string effectId, int stacks);
    void OnSkillUsed(Guid userUId) { CancelActiveInputSkill(); }
    void OnMachinaSkillUsed(Guid userUId, const std::string& skillId) { CancelActiveInputSkill(); }

    Ref<GameplayController> gameplayController;
    Ref<CombatInputHandler> inputHandler;
    Ref<engine::GraphicRaycaster> uiRaycaster;
    Owned<SkillInputStateController> skillInputStateController;
    bool isTapInputBlocked = false;
    bool isUISkillInteractionBlocked = false;
    SkillInputEnum activeSkillInput = SkillInputEnum::None;
    Owned<pellinor::FlashSkillInputHandler> flashSkillInputHandler;
    Owned<pellinor::MachinaSkillInputHandler> machinaSkillInputHandler;
    Subscriptions battleSubscriptions;
};

} // namespace pellinor
