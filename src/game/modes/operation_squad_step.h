#pragma once

#include "game/foundation/state/loading_state_controllers.h"
#include "game/operation/states/base_gameplay_state.h"

namespace pellinor {

class SquadManager;
struct SquadInfo;

/// The work of an operation mode's squad step that does not depend on the mode: the squad menu's events, the
/// deploy that starts the stage set up by the act page, the deploy analytics, and the way back to the act page.
class OperationSquadStepCore {
public:
    static constexpr char ACT_ID_KEY[] = "actID";

    struct Services {
        BaseGameplayStateCore& State;
        pellinor::GameController* GameController;
        SquadMenuHandler* SquadMenu;
        BaseGameModeHandler* GameModeHandler;
        LoadingVisualizer* Loading;
        pellinor::SquadManager* SquadManager;
    };

    static void Subscribe(const Services& services, Callback<bool> onHideSquadMenu, Callback<> onDeployButtonClicked,
                          Callback<bool> onStartStage);
    static void Unsubscribe(const Services& services);
    static void Deploy(const Services& services);
    static void OnStartStage(const Services& services, bool isSuccess);
    /// The deploy events of a battle that has started: one for the squad and one for each of its characters.
    static void SendDeployAnalytics(pellinor::GameController* gameController, const std::string& stageId,
                                    const SquadInfo& squad);
    static void OnHideSquadMenu(BaseOperationMenuState* owner, StateController* controller, bool isGoToMainMenu);
    static void AddActID(NavigationData& container, const std::string* actId);
};

/// The squad step of an operation mode whose menu is a machine of its own. `TBase` is the mode's base sub-state and
/// `TAct` its act record; the mode fills `currentActData` and shows the squad menu on entry.
template <class TBase, class TAct>
class OperationSquadStep : public TBase, public IStateTraversal {
public:
    using TBase::TBase;

    int Type() const override { return OperationGameplayStateTypeEnum::Squad->TypeIndex; }
    void Initialize() override {
        TBase::Initialize();
        this->AddTransitionTo(OperationGameplayStateTypeEnum::ActSelection);
    }
    void Dispose() override {
        UnsubscribeEvents();
        Release();
        TBase::Dispose();
    }
    std::string AnalyticScreenName() const override { return "squad"; }
    NavigationData CreateNavigateBackAdditionalDataContainer() override {
        NavigationData container = TBase::CreateNavigateBackAdditionalDataContainer();
        OperationSquadStepCore::AddActID(container, currentActData ? &currentActData->ID : nullptr);
        return container;
    }
    void OnDeployButtonClicked() { OperationSquadStepCore::Deploy(Services()); }

protected:
    /// The machine that the mode's steps share.
    virtual BaseStateControllerWithLoading* StepController() const = 0;

    void OnExitState() override {
        UnsubscribeEvents();
        Release();
        // The act page rebuilds behind the loading screen.
        if (BaseStateControllerWithLoading* controller = StepController())
            controller->SetForceShowLoadingOnEnterState(true);
        TBase::OnExitState();
    }
    void SubscribeEvents() override {
        if (this->hasSubscribed)
            return;
        TBase::SubscribeEvents();
        OperationSquadStepCore::Subscribe(Services(), Bind(this, &OperationSquadStep::OnHideSquadMenu),
                                          Bind(this, &OperationSquadStep::OnDeployButtonClicked),
                                          Bind(this, &OperationSquadStep::OnStartStageCallback));
    }
    void UnsubscribeEvents() override {
        if (!this->hasSubscribed)
            return;
        TBase::UnsubscribeEvents();
        OperationSquadStepCore::Unsubscribe(Services());
    }

    Ref<pellinor::SquadManager> squadManager;
    Shared<TAct> currentActData;

private:
    OperationSquadStepCore::Services Services() {
        return {*this,
                this->gameController,
                this->squadMenuHandler.Get(),
                this->gameModeHandler.Get(),
                this->loadingVisualizer.Get(),
                squadManager.Get()};
    }
    void Release() {
        squadManager = nullptr;
        currentActData = nullptr;
    }
    void OnHideSquadMenu(bool isGoToMainMenu) {
        OperationSquadStepCore::OnHideSquadMenu(this->ParentState().Get(), StepController(), isGoToMainMenu);
    }
    void OnStartStageCallback(bool isSuccess) { OperationSquadStepCore::OnStartStage(Services(), isSuccess); }
};

} // namespace pellinor
