/*
 * Declares the information popup's state machine, the states of its three tabs and the interface
 * through which they reach the screen that opened them. The controller owns the popup's visualizer
 * and hands each state the same parameter bundle. A tab looks up the visualizer through the
 * controller on entry, and turns to the parent for the campaign, the cadet menu and closing. The
 * parent is held as a plain pointer throughout, so it must outlive the controller and its states.
 */
#pragma once

#include "game/foundation/navigation/base_state_with_navigation.h"
#include "game/foundation/state/state_controller.h"
#include "game/foundation/state/state_types.h"
#include "game/recruitment/loot_box_controller.h"

namespace pellinor {

class CadetMenuHandler;
class GameController;
class RecruitmentChanceVisualizer;
class RecruitmentDetailsVisualizer;
class RecruitmentHistoryVisualizer;
class RecruitmentTabsStateController;
class RecruitmentTabsVisualizer;

/// The screen that opens the information popup, and takes itself away while a cadet preview covers both.
class IRecruitmentTabsParent {
public:
    virtual ~IRecruitmentTabsParent() = default;
    virtual std::string GetCampaignId() const = 0;
    virtual const LootBoxDataByCampaign* GetLootBoxDataByCampaign() const = 0;
    virtual void ShowVisualizer() = 0;
    virtual void HideVisualizer() = 0;
    /// Disposes the popup's controller; the popup may be inside its own click.
    virtual void CloseRecruitmentTabs() = 0;
    virtual Ref<CadetMenuHandler> GetCadetMenuHandler() const = 0;
    virtual void EnableHeaderBar() = 0;
    virtual void DisableHeaderBar() = 0;
};

// Copied into each tab state by the shared base constructor. The plain pointers own nothing, and
// EventHandler and StateController are both the controller that builds the states.
struct RecruitmentTabsStateParam {
    IStateHandler* EventHandler = nullptr;
    // The type is qualified because the member has the same name and would hide it inside the
    // struct.
    Ref<pellinor::GameController> GameController;
    RecruitmentTabsStateController* StateController = nullptr;
    IRecruitmentTabsParent* TabsParent = nullptr;
};

/// The information popup's machine, one state for each tab. It loads the popup, then starts on the chance tab.
class RecruitmentTabsStateController : public StateController {
public:
    // Takes the parent by reference, so there must be one, and keeps its address. Construction
    // sets up the states but loads nothing.
    RecruitmentTabsStateController(Ref<GameController> gameController, IRecruitmentTabsParent& tabsParent,
                                   bool isDetailTabActive, bool isHistoryTabActive);

    // Starts the load and returns; the first tab is entered later, from OnTabsLoaded.
    void Initialize();
    void Dispose() override;
    const Owned<RecruitmentTabsVisualizer>& TabsVisualizer() const { return tabsVisualizer; }
    using StateController::LogError;

private:
    void OnTabsLoaded();

    Ref<GameController> gameController;
    IRecruitmentTabsParent* tabsParent = nullptr;
    bool isDetailTabActive = false;
    bool isHistoryTabActive = false;
    Owned<RecruitmentTabsVisualizer> tabsVisualizer;
};

/// What the three tabs share: closing the popup and switching to another tab.
class BaseRecruitmentTabsState : public BaseStateWithNavigation {
public:
    explicit BaseRecruitmentTabsState(const RecruitmentTabsStateParam& param);

    void Initialize() override;
    void Dispose() override;
    std::string AnalyticScreenName() const override { return "recruitment"; }

protected:
    void LogEnterState() override;
    void LogExitState() override;
    void SubscribeTabs();
    void UnsubscribeTabs();
    Ref<RecruitmentTabsVisualizer> TabsVisualizerOfController() const;
    void OnCloseButtonClicked();
    void OnTabToggled(bool isOn, RecruitmentTabsStateTypeEnum tab);

    Ref<pellinor::GameController> GameController;
    Ref<RecruitmentTabsStateController> StateController;
    IRecruitmentTabsParent* TabsParent = nullptr;
    // Set by a tab on entry and cleared on exit, so it is null in a tab that isn't active. Shared
    // helpers check it before use.
    Ref<RecruitmentTabsVisualizer> tabsVisualizer;
};

class RecruitmentTabsChanceState : public BaseRecruitmentTabsState {
public:
    using BaseRecruitmentTabsState::BaseRecruitmentTabsState;
    // Defined in the source file, where the visualizer type is complete. Here it is just declared,
    // which isn't enough for Owned to destroy it. The other two tabs do the same.
    ~RecruitmentTabsChanceState() override;

    int Type() const override { return RecruitmentTabsStateTypeEnum::Chance->TypeIndex; }
    bool IsShowingOverlay() const { return isShowingOverlay; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnIconButtonClicked(const std::string& characterId);
    void OnHideCadetMenu();
    // The flag tells a return to this tab, which brings the popup back, from leaving the tab,
    // which doesn't.
    void ClosePreview(bool isPopupShownAgain);

    Owned<RecruitmentChanceVisualizer> chanceVisualizer;
    bool isShowingOverlay = false;
};

class RecruitmentTabsDetailsState : public BaseRecruitmentTabsState {
public:
    using BaseRecruitmentTabsState::BaseRecruitmentTabsState;
    ~RecruitmentTabsDetailsState() override;

    int Type() const override { return RecruitmentTabsStateTypeEnum::Details->TypeIndex; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Owned<RecruitmentDetailsVisualizer> detailsVisualizer;
};

class RecruitmentTabsHistoryState : public BaseRecruitmentTabsState {
public:
    static constexpr int PAGE_SIZE = 10;

    using BaseRecruitmentTabsState::BaseRecruitmentTabsState;
    ~RecruitmentTabsHistoryState() override;

    int Type() const override { return RecruitmentTabsStateTypeEnum::History->TypeIndex; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void RequestPage();
    void OnPreviousButtonClicked();
    void OnNextButtonClicked();
    void OnLootBoxHistoryReceived(bool isSuccess, Shared<LootBoxController::HistoryPage> page);

    // Held from entry to exit of the tab. It may be null, in which case no search is made and the
    // tab logs an error.
    Ref<LootBoxController> recruitmentManager;
    Owned<RecruitmentHistoryVisualizer> historyVisualizer;
    // The page last asked for, counted from 1. While a reply is awaited it can differ from the
    // page on screen: with page 2 shown and the next button clicked, this is 3 and the cached page
    // still 2.
    int currentPage = 1;
    // The page on screen, null until the first successful reply of a visit. Its ShowPrevious,
    // ShowNext and LastPage decide which moves the buttons may make.
    Shared<LootBoxController::HistoryPage> cachedCurrentPagingModel;
};

} // namespace pellinor
