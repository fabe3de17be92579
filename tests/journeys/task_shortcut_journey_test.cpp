/*
 * Checks where the lobby's recurring task node leads: an open task goes to the screen where it can
 * be done, a claimable one to the tasks menu. The player data given on entering the lobby decides
 * which case applies, and each test confirms it from the node's text before pressing.
 */
#include "game/data/records/act_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/operation/states/operation_expedition_state.h"
#include "game/operation/states/operation_menu_state.h"
#include "journeys/lobby_journey.h"

namespace pellinor {
namespace {

/// The day's login already claimed, so the lobby's task node shows the first open task: three normal expedition
/// acts.
constexpr const char* LOGIN_CLAIMED =
    R"({"TasksEvents": {"daily-01": {"TasksObjectiveProgressions": {"daily-01-01": {"IsClaim": true}}}}})";

class TaskShortcutJourney : public LobbyJourney {
protected:
    // Hides the base method of the same name and adds the navigation route, which starts from the
    // lobby and so is built after entering it.
    void EnterLobby(std::string_view playerPatch = {}) {
        LobbyJourney::EnterLobby(playerPatch);
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    }
    OperationMenuState& Operations() const {
        return static_cast<OperationMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Operation));
    }
    // True only once the expedition has loaded. The type check must come before the cast, since
    // the operation menu has a current state of its own.
    bool IsExpeditionShown() const {
        if (!Menus().IsCurrentState(MenuStateTypeEnum::Operation) || !Operations().GetCurrentState())
            return false;
        if (Operations().GetCurrentState()->Type() != OperationMenuStateTypeEnum::Expedition->TypeIndex)
            return false;
        return static_cast<OperationExpeditionState&>(*Operations().GetCurrentState()).IsLoaded();
    }
};

TEST_F(TaskShortcutJourney, AnOpenTaskLeadsToTheScreenWhereItIsDone) {
    EnterLobby(LOGIN_CLAIMED);
    ASSERT_NE(TextOf("recurringTaskNode/detailText"), "Task complete!");
    Press("recurringTaskNode");
    WaitUntil([this] { return IsExpeditionShown(); }, "the expedition");
    WaitFor("enterButton");
    // Taken after the wait, which has established that the current state is the expedition.
    const auto& expedition = static_cast<OperationExpeditionState&>(*Operations().GetCurrentState());
    EXPECT_EQ(expedition.CurrentActData()->ID, "exped_01_n_01") << "the latest open act of the normal difficulty";
    Seconds(0.5);
    Picture("task-shortcut-expedition");
}

TEST_F(TaskShortcutJourney, AClaimableTaskOpensTheTasksMenuInstead) {
    // Without the patch the day's login is still unclaimed, so the node shows a completed task.
    EnterLobby();
    ASSERT_EQ(TextOf("recurringTaskNode/detailText"), "Task complete!");
    Press("recurringTaskNode");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Tasks); }, "the tasks menu");
    WaitFor("dailyToggle");
    WaitFor("claimButton");
}

} // namespace
} // namespace pellinor
