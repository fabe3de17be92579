#pragma once

#include "game/tutorial/ui/tutorial_dialog_visualizer.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

/// The part that every overlay page of a tutorial shares: it loads the shared tutorial canvas first and the page of its
/// own second, and counts as loaded once both are there. A visualizer is loaded once in its life; `Unload` lets the
/// pages go but a later `Load` is refused. Without the shared canvas the own page is never asked for, and the
/// visualizer stays loading for good unless its kind goes back to `None`.
///
///     squadVisualizer = MakeOwned<TutorialSquadVisualizer>();
///     co_await WaitUntil([this] { return squadVisualizer->CurrentState() == TutorialPageState::Loaded; });
enum class TutorialPageState { None, Loading, Loaded };

class BaseTutorialPageVisualizer : public Object {
public:
    explicit BaseTutorialPageVisualizer(std::string typeName) : typeName(std::move(typeName)) {}
    ~BaseTutorialPageVisualizer() override;

    TutorialPageState CurrentState() const { return currentState; }
    /// A load that got no shared canvas has failed for good: the page does not come in this visualizer's life.
    bool IsLoadFailed() const { return isLoadFailed; }
    void Load(std::optional<UIConfigurationEnum> overriddenConfigurationEnum = std::nullopt);
    void Unload();
    virtual void Dispose();

    const Ref<UITutorialOverlayCanvas> TutorialCanvas() const { return tutorialCanvas.Get(); }

protected:
    virtual UIPageEnum Page() const = 0;
    /// The page has arrived: initialise it and subscribe to it. False when it is not the expected kind.
    virtual bool OnPanelLoaded(const Ref<SceneObject>& page) = 0;
    virtual void OnPanelUnloading() {}
    /// More that must be loaded before the page counts as loaded.
    virtual bool IsExtraLoadDone() const { return true; }
    virtual void OnPanelLoadStarted() {}
    /// Whether a load that got no shared canvas puts the state back to `None` rather than leaving it at `Loading`.
    virtual bool IsLoadUndoneWithoutCanvas() const { return false; }
    void LogError(std::string_view message) const;

private:
    Routine LoadUIProcess(std::optional<UIConfigurationEnum> configuration);

    std::string typeName;
    TutorialPageState currentState = TutorialPageState::None;
    PageHandle<UITutorialOverlayCanvas> tutorialCanvas;
    PageHandle<BaseUIPage> mainPage;
    RoutineSlot loadCanvasRoutine;
    bool hasLoadRoutine = false;
    bool isLoadFailed = false;
};

} // namespace pellinor
