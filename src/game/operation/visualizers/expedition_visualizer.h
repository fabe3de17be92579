/*
 * Declares a view that takes data through its Set methods and reports clicks through its events,
 * so the owner keeps the decisions and this class keeps the pages. The expected order is Init,
 * then LoadExpeditionPanel, then data once the callback has given true; setters called without
 * their page return with no effect. The chapter list is a second page with its own id, flags and
 * unload call, so it can come and go while the main page stays.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/data/game_data_types.h"
#include "game/foundation/prelude.h"
#include "game/operation/visualizers/base_operation_visualizer.h"
#include "game/operation/widgets/ui_expedition.h"
#include "game/operation/widgets/ui_expedition_chapter_selection.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {

class GameDataManager;
class MissionModeHandler;
class UIExpedition;
class UIPageLoader;

/// The expedition's view: it loads the page "Expedition", relays its controls and turns the chapter, its acts and
/// the player's progress into what the page shows. Every progress fact comes from the mission mode handler.
class ExpeditionVisualizer : public BaseOperationVisualizer<UIExpedition> {
public:
    // These constants name the texts that the models carry as keys; the numbers that go with them
    // travel as separate parameters.
    static constexpr std::string_view CHAPTER_NAME_KEY =
        LocalizationKeys::MainMenu::Operation::Expedition::AREA_LOCATION;
    static constexpr std::string_view COMPLETION_KEY =
        LocalizationKeys::MainMenu::Operation::Expedition::AREA_COMPLETION;
    static constexpr std::string_view PLAYED_COUNT_KEY =
        LocalizationKeys::MainMenu::Operation::Expedition::AREA_HARD_MODE_LIMIT;
    static constexpr std::string_view SWEEP_REQUIREMENT_KEY =
        LocalizationKeys::MainMenu::Operation::Expedition::AREA_SWEEP_UNLOCK_CONDITION;
    static constexpr std::string_view ENTER_BUTTON_KEY =
        LocalizationKeys::MainMenu::Operation::Expedition::AREA_ENTER_BUTTON;
    static constexpr std::string_view SWEEP_BUTTON_KEY =
        LocalizationKeys::MainMenu::Operation::Expedition::AREA_SWEEP_BUTTON;
    static constexpr std::string_view NORMAL_PROGRESSION_KEY =
        LocalizationKeys::MainMenu::Operation::Expedition::AREA_SELECTION_POPUP_NORMAL_COMPLETED;
    static constexpr std::string_view HARD_PROGRESSION_KEY =
        LocalizationKeys::MainMenu::Operation::Expedition::AREA_SELECTION_POPUP_HARD_COMPLETED;
    static constexpr std::string_view NIGHTMARE_PROGRESSION_KEY =
        LocalizationKeys::MainMenu::Operation::Expedition::AREA_SELECTION_POPUP_NIGHTMARE_COMPLETED;

    // Next and previous are raised after the reward tooltip has been hidden; most of the events
    // below are passed straight on from the page.
    Event<> EventNextChapterButtonClicked;
    Event<> EventPreviousChapterButtonClicked;
    Event<> EventChapterSelectionButtonClicked;
    Event<> EventNormalModeSelected;
    Event<> EventHardModeSelected;
    Event<> EventNightmareModeSelected;
    Event<> EventClaimChapterReward;
    Event<> EventClaimAllButtonClicked;
    Event<std::string> EventActSelected;
    Event<> EventBackButtonClicked;
    Event<> EventMainMenuButtonClicked;
    Event<> EventCloseChapterSelection;
    /// A chapter group's id.
    Event<std::string> EventChapterSelected;

    // Dispose drops the handler, so this is needed again before the object can be reused.
    void Init(Ref<MissionModeHandler> handler);
    /// Calls back with true once the page is ready, or with false when it has not loaded.
    void LoadExpeditionPanel(Callback<bool> callback);
    void Dispose() override;
    void ShowUIExpedition();
    void DisableUIExpedition();
    // Replaces everything shown for the chapter and sets the stage that ShowEnemyInfo uses. A null
    // chapterData leaves the page and that stage as they were.
    void SetExpeditionData(const Shared<MissionModeChapterGroupData>& groupData,
                           const Shared<MissionModeChapterData>& chapterData,
                           const Rows<MissionModeActData>& actDataList,
                           const Shared<MissionModeActData>& currentActData, bool isFocusActIndex,
                           bool isAvailableToPlay, bool isCurrencyEnoughToEnterAct);
    void SetNextAndPreviousButtonStatus(bool isNextInteractable, bool isPreviousInteractable);
    void ToggleNormalMode();
    void ToggleHardMode();
    void ToggleNightmareMode();
    // Changes only the sweep controls. The owner supplies the total cost and decides which of the
    // two count buttons work.
    void SetSweepData(int sweepCount, int totalCurrencyRequired, bool isEnableDecreaseButton,
                      bool isEnableIncreaseButton, bool isAvailableToPlay, bool isCurrencyEnoughForSweep);
    // Null until the page has loaded, and again after Dispose.
    const Ref<UIExpedition>& Page() const { return uiActInfoPanel; }
    /// Loads the chapter list once; the callback runs when it is there, and not when it failed.
    Routine LoadUIChapterSelection(Callback<> onLoadCompleted);
    /// One node for every chapter group that is open, in the game data's order.
    void SetChapterSelectionData(const Rows<MissionModeChapterGroupData>& dataList,
                                 const MissionModeChapterGroupData* currentChapterGroup);
    void ShowUIChapterSelection();
    // Also ends a load that is still waiting; its callback is then not run.
    void UnloadUIChapterSelection();
    const Ref<UIExpeditionChapterSelection>& ChapterSelection() const { return uiChapterSelection; }
    /// The enemies that wait in the chosen act's stage, in the popup over the page.
    void ShowEnemyInfo();
    void HideEnemyInfo();

    // The builders from here to CreateActInfoModel return models without touching the page, but
    // they need the handler that Init stores.
    std::vector<UIGenericActNodeModel> CreateActNodeModelList(const Rows<MissionModeActData>& actDataList,
                                                              const MissionModeActData* currentActData) const;
    UIExpeditionActSelectionModel CreateActSelectionModel(const MissionModeChapterData& chapterData,
                                                          const MissionModeChapterGroupData* groupData,
                                                          const Rows<MissionModeActData>& actDataList,
                                                          const MissionModeActData* currentActData,
                                                          bool isFocusActIndex) const;
    std::vector<UIGenericActRewardSlotModel> CreateRewardModelList(const MissionModeActData& currentActData) const;
    UIGenericActInfoModel CreateActInfoModel(const MissionModeActData& currentActData, bool isAvailableToPlay,
                                             bool isCurrencyEnoughToEnterAct) const;

protected:
    UIPageEnum ActInfoPageEnum() const override { return UIPageEnum::Expedition; }
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

private:
    Routine LoadExpeditionPanelRoutine(Callback<bool> callback);
    // Empty when the reward has nothing to show; canClaim comes from the caller because each
    // reward has its own test.
    std::optional<UIChapterClearCountRewardModel> CreateChapterReward(const std::string& rewardId, bool canClaim) const;
    // Static because the label depends on its arguments alone; shared by the enter and sweep
    // buttons.
    static UIGenericSecondaryButtonModel CreateButtonModel(std::string_view key, int cost, bool isAvailable,
                                                           bool isCurrencyEnough);

    Ref<MissionModeHandler> missionModeHandler;
    // Set by the page callback, and null if the page was of another type.
    Ref<UIExpeditionChapterSelection> uiChapterSelection;
    // Kept apart from the base's isSubscribed, since the two pages are subscribed and released at
    // different times.
    bool isSubscribedChapterSelection = false;
    // Tells that the page callback has run, whether or not it brought a usable page.
    bool isChapterSelectionLoadDone = false;
    // Non-empty from the request until the unload, so it also covers a load still under way.
    Guid expeditionChapterSelectionPageLoadedId;
    RoutineSlot loadRoutine;
    // The current act's stage, copied so that a later click does not depend on the act data; empty
    // when no act is current.
    std::string currentStageId;
};

} // namespace pellinor
