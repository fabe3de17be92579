#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"

namespace pellinor {

class BaseGameEventServiceModule;

/// The base of the tutorials that walk the player through the lobby's menus. It holds the lobby side's event modules,
/// shows the tutorial's lines in order, dims the header bar under the dark overlay, and waits for the main menu, for a
/// checkpoint and for the operation list to scroll to a mode.
///
///     Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override {
///         co_await WaitMainMenuAvailable();
///         RaiseEventSetBlackOverlayActiveStatus(true);
///         co_await WaitDialog();
///         co_await WaitBackendRequest();
///         Cleanup();
///         co_await BaseTutorialMainMenuSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
///     }
class BaseTutorialMainMenuSequence : public BaseTutorialSequence {
    static Map<UIConfigurationEnum, int> ByEveryConfiguration(int snapPointIndex) {
        return {{UIConfigurationEnum::Mobile16By9, snapPointIndex},
                {UIConfigurationEnum::Mobile19Point5By9, snapPointIndex},
                {UIConfigurationEnum::Desktop16By9, snapPointIndex},
                {UIConfigurationEnum::Tablet4By3, snapPointIndex}};
    }

public:
    static constexpr float FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA = 1.0f;
    static constexpr float BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA = 0.1f;

    explicit BaseTutorialMainMenuSequence(pellinor::GameController& gameController);
    ~BaseTutorialMainMenuSequence() override;

    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    /// In the lobby's main menu, and not already running.
    bool CanStartSequence() const override;
    void EndTutorialSequence() override;
    void OnPreRestart() override;
    void Dispose() override;

    /// The snap point of the operation list at which each assault mode's entry stands, by screen configuration; a
    /// configuration without an entry scrolls to 0. The list has two pages at every shape: the assault modes, the
    /// expedition among them, then the stories.
    static inline const Map<GameModeEnum, Map<UIConfigurationEnum, int>> ASSAULT_OPERATION_SNAP_POINT_INDEX = {
        {GameModeEnum::Mission, ByEveryConfiguration(0)},
        {GameModeEnum::AnimaHarvest, ByEveryConfiguration(0)},
        {GameModeEnum::TacticalDrill, ByEveryConfiguration(0)},
        {GameModeEnum::Blitz, ByEveryConfiguration(0)},
    };
    static inline const Map<StoryTypeEnum, Map<UIConfigurationEnum, int>> STORY_OPERATION_SNAP_POINT_INDEX = {
        {StoryTypeEnum::SideStory, ByEveryConfiguration(1)},
    };

protected:
    virtual void Cleanup();
    /// Takes the four lobby-side modules; a sequence that needs more takes them and then calls this.
    virtual void SetupEventModules();
    virtual void CleanupEventModules();

    [[nodiscard]] Ref<BaseGameEventServiceModule> GetEventServiceModule(std::string_view id) const;
    void RaiseEventModule(const Ref<BaseGameEventServiceModule>& module, std::string_view key,
                          const std::any& paramEvent = {}) const;
    void RaiseExplorationEventModule(std::string_view key, const std::any& paramEvent = {}) const {
        RaiseEventModule(ExplorationEventModule, key, paramEvent);
    }
    void RaiseMainMenuEventModule(std::string_view key, const std::any& paramEvent = {}) const {
        RaiseEventModule(MainMenuEventModule, key, paramEvent);
    }
    void RaiseLobbyEventModule(std::string_view key, const std::any& paramEvent = {}) const {
        RaiseEventModule(LobbyEventModule, key, paramEvent);
    }
    void RaiseOperationEventModule(std::string_view key, const std::any& paramEvent = {}) const {
        RaiseEventModule(OperationEventModule, key, paramEvent);
    }
    void RaiseLobbySetHeaderBarCanvasGroupAlpha(float alpha) const;
    /// Dark overlay, then both dialog nodes, off.
    void CloseAllDialog();

    /// Shows the next line of the tutorial and waits until it is done; past the last line it logs and ends.
    Routine WaitDialog();
    /// Records this tutorial's checkpoint and waits for the answer; a failure is logged and the script goes on.
    Routine WaitBackendRequest();
    /// Whether the lesson's overlays have loaded; one that failed to load gives the lesson up before it shows anything,
    /// and the framework offers it again after the next restart and goes on with the others.
    bool IsOverlayLoaded(bool isLoadFailed, const Callback<bool>& callback) const;
    /// Waits until the main menu can be used, then keeps its input off for a moment and stops the headquarters'
    /// character from walking.
    Routine WaitMainMenuAvailable();
    Routine WaitOperationScrollContentSnapped(GameModeEnum gameMode, UIConfigurationEnum uiConfiguration);
    Routine WaitOperationScrollContentSnapped(StoryTypeEnum storyType, UIConfigurationEnum uiConfiguration);
    Routine WaitOperationScrollContentSnapped(int snapPointIndex);

    int GetCurrentExpeditionActCurrencyRequire() const;
    int GetCurrentAnimaHarvestActCurrencyRequire() const;
    int GetCurrentTacticalDrillActCurrencyRequire() const;
    std::string GetCurrentCadetSelectedCharacterId() const;
    Vector3 GetBondCharacterSelectionNodePositionByIndex(int index) const;
    static bool IsMainMenuAvailable();

    Ref<BaseGameEventServiceModule> ExplorationEventModule;
    Ref<BaseGameEventServiceModule> LobbyEventModule;
    Ref<BaseGameEventServiceModule> MainMenuEventModule;
    Ref<BaseGameEventServiceModule> OperationEventModule;
    /// The next line of `TutorialDialogList` that `WaitDialog` shows.
    int CurrentDialogIndex = 0;
    /// Set by a sequence when its set-up begins; keeps it from starting again until `Cleanup`.
    bool IsTutorialStarted = false;

private:
    void OnOperationScrollContentSnapped(const std::any&) { isOperationScrollContentSnapped = true; }

    bool isOperationScrollContentSnapped = false;
};

} // namespace pellinor
