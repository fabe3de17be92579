#pragma once

#include "game/combat/battle/cutscene_play_mode_enum.h"
#include "game/combat/presentation/pause/gameplay_pause_state_type_enum.h"
#include "game/combat/states/gameplay_state_controller.h"

namespace pellinor {

class BaseGameplayPauseVisualizer;
class ConfirmPopupVisualizer;
class GameDataManager;
class GameplayPauseMachinaVisualizer;
class GameplayPauseSquadVisualizer;
class GameplayPauseOverviewVisualizer;
class MachinaAutoHandler;
class GameplayPauseSettingVisualizer;
class MixerSoundManager;
class GameplayPauseState;
class GameplayPauseStateController;
class GameplaySettingManager;
class MainCombatVisualizer;
class TimeController;

/// What every tab state of the pause popup is built from.
struct GameplayPauseStateParam {
    IStateHandler* EventHandler = nullptr;
    pellinor::GameplayPauseStateController* GameplayPauseStateController = nullptr;
    pellinor::GameplayStateController* GameplayStateController = nullptr;
    pellinor::GameDataManager* GameDataManager = nullptr;
    pellinor::GameplayController* GameplayController = nullptr;
};

/// The common part of the pause popup's tabs: each shows its panel while it is the current tab.
class BaseGameplayPauseState : public BaseStateWithParent<GameplayPauseState> {
public:
    explicit BaseGameplayPauseState(const GameplayPauseStateParam& param);

    bool IsPreloadCalled() const { return isPreloadedCalled; }
    /// Once only: `onCompleted` comes when the tab's atlases are loaded, at once when it needs none.
    void PreloadStateContentAssets(Callback<> onCompleted);
    void UnPreloadStateContentAssets();

protected:
    /// "GameplayPauseStateController: Entered Name state" and "... Exit Name state", as the battle states write theirs.
    void LogEnterState() override;
    void LogExitState() override;
    /// Whether the tab shows the resume, restart and forfeit buttons.
    virtual bool IsButtonGroupShown() const = 0;
    Ref<MainCombatVisualizer> CombatScreen() const;
    virtual Ref<BaseGameplayPauseVisualizer> BaseVisualizer() const = 0;

    Ref<pellinor::GameplayPauseStateController> GameplayPauseStateController;
    Ref<pellinor::GameplayStateController> GameplayStateController;
    Ref<pellinor::GameDataManager> GameDataManager;
    Ref<pellinor::GameplayController> GameplayController;
    bool isPreloadedCalled = false;
};

/// The stage overview tab, where every pause begins.
class GameplayPauseOverviewState : public BaseGameplayPauseState {
public:
    explicit GameplayPauseOverviewState(const GameplayPauseStateParam& param);
    ~GameplayPauseOverviewState() override;

    int Type() const override { return GameplayPauseStateTypeEnum::StageOverview->TypeIndex; }
    void Initialize() override;
    void Dispose() override;

protected:
    bool IsButtonGroupShown() const override { return true; }
    Ref<BaseGameplayPauseVisualizer> BaseVisualizer() const override;
    void OnEnterState() override;
    void OnExitState() override;

private:
    Owned<GameplayPauseOverviewVisualizer> visualizer;
};

/// The squad tab: each member's bar and bond, and the status effects of the member chosen.
class GameplayPauseSquadState : public BaseGameplayPauseState {
public:
    explicit GameplayPauseSquadState(const GameplayPauseStateParam& param);
    ~GameplayPauseSquadState() override;

    int Type() const override { return GameplayPauseStateTypeEnum::SquadDetail->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    const std::string& SelectedCharacterId() const { return selectedCharacterId; }

protected:
    bool IsButtonGroupShown() const override { return false; }
    Ref<BaseGameplayPauseVisualizer> BaseVisualizer() const override;
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnCharacterToggleClicked(std::string characterId);
    void PopulateStatusEffects();

    Owned<GameplayPauseSquadVisualizer> visualizer;
    std::string selectedCharacterId;
};

/// The machina tab: the squad's machina skills in their order of automatic use, which the player reorders by dragging,
/// and the switches of automatic use for one skill and for all. The chosen skill stays chosen from one pause to the
/// next.
class GameplayPauseMachinaState : public BaseGameplayPauseState {
public:
    explicit GameplayPauseMachinaState(const GameplayPauseStateParam& param);
    ~GameplayPauseMachinaState() override;

    int Type() const override { return GameplayPauseStateTypeEnum::Machina->TypeIndex; }
    void Initialize() override;
    void Dispose() override;

protected:
    bool IsButtonGroupShown() const override { return false; }
    Ref<BaseGameplayPauseVisualizer> BaseVisualizer() const override;
    void OnEnterState() override;
    void OnExitState() override;

private:
    /// False, with its log, when the machina list is missing or the chosen skill is outside it.
    bool Populate();
    void OnAutoUseButtonClicked();
    void OnSelectedSkillAutoUseButtonClicked();
    void OnMachinaSkillNodeClicked(int index);
    void OnBeginDragMachinaNode();
    void OnEndDragMachinaNode();
    void OnMachinaSkillNodeSwapped(int droppedOnIndex, int draggedIndex);
    void OnAutoUseStatusUpdated(bool isOn);
    void OnAutoUseStatusAtIndexUpdated(int index, bool isOn);
    void OnOrderUpdated();

    Owned<GameplayPauseMachinaVisualizer> visualizer;
    Ref<MachinaAutoHandler> machinaAutoHandler;
    Subscriptions handlerSubscriptions;
    int selectedIndex = 0;
};

/// The settings tab: sound, the skill cut-scenes and camera shaking, each stored the moment it changes.
class GameplayPauseSettingState : public BaseGameplayPauseState {
public:
    static constexpr std::string_view VOICE_OVER_OPTION = "audio/voice-over";

    explicit GameplayPauseSettingState(const GameplayPauseStateParam& param);
    ~GameplayPauseSettingState() override;

    int Type() const override { return GameplayPauseStateTypeEnum::Setting->TypeIndex; }
    void Initialize() override;
    void Dispose() override;

protected:
    bool IsButtonGroupShown() const override { return true; }
    Ref<BaseGameplayPauseVisualizer> BaseVisualizer() const override;
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnMasterVolumeChanged(float volume);
    void OnBGMVolumeChanged(float volume);
    void OnSFXVolumeChanged(float volume);
    void OnVoiceVolumeChanged(float volume);
    void OnMasterMuteChanged(bool isMuted);
    void OnBGMMuteChanged(bool isMuted);
    void OnSFXMuteChanged(bool isMuted);
    void OnVoiceMuteChanged(bool isMuted);
    void OnCutsceneOptionChanged(CutscenePlayModeEnum mode);
    void OnCameraShakingChanged(bool isEnabled);
    void OnOnceADayToggled(bool isOn);
    void ApplyRelativeVolumes();

    Owned<GameplayPauseSettingVisualizer> visualizer;
    Ref<MixerSoundManager> soundManager;
    Ref<GameplaySettingManager> gameplaySettingManager;
    Subscriptions subscriptions;
};

/// The machine of the pause popup's tabs. It starts on the stage overview and goes back to it at every pause.
class GameplayPauseStateController : public StateController {
public:
    static constexpr GameplayPauseStateTypeEnum DEFAULT_STATE_TYPE = GameplayPauseStateTypeEnum::StageOverview;

    GameplayPauseStateController(GameplayPauseState* owner, pellinor::GameplayStateController* gameplayStateController,
                                 GameDataManager* gameDataManager, GameplayController* gameplayController);

    void InitStateMachine();
    void ResetToDefaultState();
    void ResetToNoState();
    void PreloadContentAssets();
    bool IsPreloadContentAssetsCompleted() const;
    void UnPreloadContentAssets();
    void Dispose() override;
    bool IsInitialized() const { return isInitialized; }

private:
    /// In the order of their tabs.
    std::vector<Ref<BaseGameplayPauseState>> tabs;
    int contentAssetToLoadCount = 0;
    int preloadContentAssetCompletedCount = std::numeric_limits<int>::min();
    bool isInitialized = false;
};

/// The paused fight: the battle clock runs at the pause speed, the pause popup is open with its tabs, and the fight
/// is resumed, restarted or forfeited from it.
class GameplayPauseState : public BaseGameplayState<GameplayPauseStateEvents> {
public:
    static constexpr float DEFAULT_GAME_SPEED = 1.0f;
    enum class ConfirmationEnum { None = 0, Restart = 1, Forfeit = 2 };

    explicit GameplayPauseState(const GameplayStateParam& param);
    ~GameplayPauseState() override;

    void Initialize() override;
    void Dispose() override;
    bool IsReadyForGameRestart() const override { return true; }
    void PreloadContentAssets();
    bool IsPreloadContentAssetsCompleted() const;
    const Owned<GameplayPauseStateController>& TabMachine() const { return gameplayPauseStateController; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void Subscribe();
    void Unsubscribe();
    void Resume();
    void OnTabClicked(GameplayPauseStateTypeEnum tab);
    void OnRestartButtonClicked();
    void OnForfeitButtonClicked();
    void AskConfirmation(ConfirmationEnum confirmation, std::string_view descriptionKey, std::string_view titleKey);
    void OnConfirmButtonClicked();
    void OnMachinaPointUpdated(int points);
    bool IsClockRunning() const;
    float CurrentSpeedFactor() const;

    Ref<TimeController> timeController;
    /// Whether this entry paused the game, and so gives the speed back on leaving.
    bool isSpeedPausedByState = false;
    Ref<pellinor::GameDataManager> gameDataManager;
    Ref<GameplaySettingManager> gameplaySettingManager;
    Owned<GameplayPauseStateController> gameplayPauseStateController;
    Ref<MainCombatVisualizer> mainCombatVisualizer;
    Owned<ConfirmPopupVisualizer> confirmPopupVisualizer;
    ConfirmationEnum currentConfirmation = ConfirmationEnum::None;
    Subscriptions subscriptions;
};

} // namespace pellinor
