#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/ui/text.h"
#include "game/operation/states/operation_menu_state.h"
#include "game/operation/states/operation_selection_state.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/operation/widgets/ui_operation_menu_panel.h"
#include "journeys/lobby_journey.h"

namespace pellinor {
namespace {

class OperationJourney : public LobbyJourney {
protected:
    OperationMenuState& Operations() const {
        return static_cast<OperationMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Operation));
    }
    OperationSelectionState& Hub() const {
        return static_cast<OperationSelectionState&>(*Operations().GetCurrentState());
    }
    /// From the lobby's button to the hub with its cards shown.
    void EnterHub(std::string_view playerPatch = {}) {
        EnterLobby(playerPatch);
        Press("operationButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Operation); }, "the operations menu");
        WaitUntil([this] { return Operations().GetCurrentState() && Hub().IsMainPanelShowed(); }, "the hub");
    }
};

TEST_F(OperationJourney, TheHubShowsEveryCardWithItsDataAndLocks) {
    EnterHub();
    EXPECT_EQ(Operations().GetCurrentState()->Type(), OperationMenuStateTypeEnum::Selection->TypeIndex);
    EXPECT_EQ(TextOf("expeditionButton/chapterNameText"), "1-1 Lantern Gate") << "a new player's first act";
    EXPECT_TRUE(IsVisible("expeditionButton/unlockedObjectContainer"));
    // The gauntlet waits for level 3; every other mode opens at level 1.
    EXPECT_TRUE(IsVisible("gauntletButton/lockedObjectContainer"));
    EXPECT_EQ(TextOf("gauntletButton/unlockedLevelText"), "3");
    for (const char* open : {"tacticalDrillsButton", "animaHarvestButton", "blitzButton", "arenaButton", "towerButton"})
        EXPECT_TRUE(IsVisible(std::string(open) + "/unlockedObjectContainer")) << open;
    EXPECT_TRUE(IsVisible("tacticalDrillsButton/currencyObjectContainer"));
    EXPECT_TRUE(IsVisible("blitzButton/rewardButton"));
    EXPECT_FALSE(IsVisible("blitzButton/timerObjectContainer")) << "no blitz campaign runs";
    Picture("operations-16x9");
    Service<Screen>().SetSize(1440, 1080);
    Frames(2);
    Picture("operations-4x3");

    Press("storyDot");
    WaitFor("mainStoryButton");
    EXPECT_FALSE(IsVisible("expeditionButton"));
    EXPECT_TRUE(IsVisible("mainStoryButton/notificationObject")) << "the first chapter's acts wait";
    Picture("operations-stories-4x3");
}

TEST_F(OperationJourney, ALockedCardToastsWhatOpensItAndTheBackButtonLeadsHome) {
    EnterHub();
    Press("gauntletButton/operationButton");
    WaitFor("ToastPopup_Panel/text=Reach squad level 3");
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Operation)) << "a locked card leads nowhere";
    Press("blitzButton/operationButton");
    WaitFor("ToastPopup_Panel");
    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    EXPECT_FALSE(Operations().GetCurrentState()) << "the sub-states go with the menu";
    EXPECT_FALSE(MainMenu().IsRightSideMenuOpen());
}

} // namespace
} // namespace pellinor
