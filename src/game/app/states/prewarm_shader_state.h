/*
 * Declares a prewarm sequence as a base state and the one concrete state that fills it in. The
 * pure virtual methods supply what to warm, where to remember it, what text to show and where to
 * go next, while the other virtuals have defaults that a derived state may extend. An override of
 * a step with a base body should call that body, since it does the version check, the bar updates
 * and the clean-up.
 */
#pragma once

#include "game/app/states/base_game_state.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/settings/graphic_quality_enum.h"

namespace pellinor {

class PrewarmShaderManager;

/// Warms the shaders of some content labels once per application version, behind the loading screen.
class BasePrewarmShaderState : public BaseGameState {
public:
    using BaseGameState::BaseGameState;

    virtual std::vector<std::string> PrewarmLabels() const = 0;
    // The preference under which the finished version is stored. Two states sharing a key would
    // skip each other's prewarm.
    virtual std::string PrewarmVersionKey() const = 0;
    virtual std::string PrewarmLocalizationKey() const = 0;
    virtual bool IsEnableSlideShowWhileLoading() const { return false; }
    virtual bool IsDisableLoadingProgressScreenAfterExit() const { return true; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    virtual void GoToNextState() = 0;
    virtual void OnBeforePrewarmStarted() {}
    virtual void StartPrewarmShader();
    virtual void OnProgressUpdated(float progress, int currentCount, int totalCount);
    virtual void OnFinished(bool isSuccess);
    void CacheAndSetGraphicSettingToVeryLow();

    Ref<PrewarmShaderManager> prewarmShaderManager;
    // Holds a value only while the quality is lowered; empty means that exit leaves the setting
    // alone.
    std::optional<GraphicQualityEnum> cachedGraphicQuality;
    double startTimeAt = 0;
    // Holds the wait for the slide show, so that exit can stop it before the prewarm has begun.
    RoutineSlot slideShowWait;
};

/// The prewarm of the game's content, which then goes on to the benchmark or to sign-in.
class PrewarmShaderGameState : public BasePrewarmShaderState {
public:
    static constexpr float CHANGE_TO_BENCHMARK_DELAY = 1;

    explicit PrewarmShaderGameState(const GameStateParam& param);
    ~PrewarmShaderGameState() override;

    int Type() const override { return GameStateType::PrewarmShaderGame; }
    void Initialize() override;
    static inline const std::vector<std::string> PREWARM_LABELS = {"PrewarmTutorial", "PrewarmGame"};
    std::vector<std::string> PrewarmLabels() const override { return PREWARM_LABELS; }
    std::string PrewarmVersionKey() const override { return "PrewarmGame"; }
    std::string PrewarmLocalizationKey() const override { return LocalizationKeys::Generic::NOW_PREWARMING_GAME; }
    bool IsEnableSlideShowWhileLoading() const override { return true; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void GoToNextState() override;
    void OnBeforePrewarmStarted() override;
    void OnProgressUpdated(float progress, int currentCount, int totalCount) override;
    void OnFinished(bool isSuccess) override;

private:
    struct ProgressToDoAction {
        // The smallest progress at which the action fires; a progress equal to it counts.
        float Progress;
        void (PrewarmShaderGameState::*ActionToDo)();
        bool HasDoneAction = false;
    };

    void ReportProgress(float progress);
    int MinutesElapsed() const;
    void Send0();
    void Send25();
    void Send50();
    void Send75();
    void Send100();
    bool IsBenchmarkNeeded() const;
    Routine ChangeToBenchmark();

    // Filled on entry and cleared on exit, in ascending order of Progress, which ReportProgress
    // relies on.
    std::vector<ProgressToDoAction> progressToActionList;
    double startPrewarmTime = 0;
    RoutineSlot benchmarkChange;
};

} // namespace pellinor
