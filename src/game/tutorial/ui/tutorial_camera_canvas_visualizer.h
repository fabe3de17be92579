#pragma once

#include "game/tutorial/ui/ui_tutorial_canvas.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

class UIAnimaHarvestModeSelectionNode;
class UITacticalDrillModeSelectionNode;
class UIOperationButton;
struct StoryModeChapterData;
struct UIAnimaHarvestModeDataModel;
struct UITacticalDrillModeDataModel;
struct UIOperationButtonModel;
struct UIOperationCardLook;
struct GameModeEnum;

/// Copies of the operations board's mode cards, each standing where the real card stands once the board has scrolled
/// to it. Only the copy that a tutorial shows can be pressed.
class UITutorialOperationPanel : public BaseUIPage {
public:
    Event<> EventStoryButtonClicked;
    Event<> EventExpeditionButtonClicked;
    Event<> EventAnimaHarvestButtonClicked;
    Event<> EventTacticalDrillButtonClicked;
    Event<> EventBlitzButtonClicked;
    Event<const std::string&> EventAnimaHarvestChapterButtonClicked;
    Event<const std::string&> EventTacticalDrillChapterButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();

    void SetActiveStoryButton(bool isActive);
    void SetActiveSideStoryButton(bool isActive) { sideStoryButton->SetActive(isActive); }
    void SetActiveExpeditionButton(bool isActive);
    void SetActiveAnimaHarvestButton(bool isActive) { animaHarvestButton->SetActive(isActive); }
    void SetActiveTacticalDrillButton(bool isActive) { tacticalDrillButton->SetActive(isActive); }
    void SetActiveBlitzButton(bool isActive) { blitzButton->SetActive(isActive); }
    void SetActiveAnimaHarvestChapterButton(bool isActive);
    void SetAnimaHarvestChapterButtonData(const UIAnimaHarvestModeDataModel& dataModel);
    void SetActiveTacticalDrillChapterButton(bool isActive);
    void SetTacticalDrillChapterButtonData(const UITacticalDrillModeDataModel& dataModel);
    void SetStoryButtonData(const UIOperationButtonModel& model);
    void SetExpeditionButtonData(const UIOperationButtonModel& model);
    /// The anima harvest, tactical drill and blitz copies show what the board's card of their mode shows besides its
    /// art and title.
    void SetModeButtonLook(GameModeEnum gameMode, const UIOperationCardLook& look);
    /// The copies shown, which the dialog keeps clear of.
    std::vector<Ref<SceneObject>> ShownCopies() const;

private:
    static void Raise(Event<>& event) {
        if (event.HasListeners())
            event();
    }
    void RemoveListeners();

    /// The parts of a mode card copy that follow the board's card.
    struct ModeCardParts {
        Ref<SceneObject> timer;
        Ref<Text> timerText;
        Ref<SceneObject> currency;
        Ref<Image> currencyIcon;
        Ref<Text> currencyAmountText;
        Ref<SceneObject> reward;
        Ref<SceneObject> rewardNotification;
    };
    static ModeCardParts FindModeCardParts(const Ref<GameButton>& copy);
    ModeCardParts* TryGetModeCardParts(GameModeEnum gameMode);

    Ref<UIOperationButton> storyButton;
    Ref<GameButton> sideStoryButton;
    Ref<UIOperationButton> expeditionButton;
    Ref<GameButton> animaHarvestButton;
    Ref<GameButton> tacticalDrillButton;
    Ref<GameButton> blitzButton;
    ModeCardParts animaHarvestParts, tacticalDrillParts, blitzParts;
    Ref<UIAnimaHarvestModeSelectionNode> animaHarvestChapterButton;
    Ref<UITacticalDrillModeSelectionNode> tacticalDrillChapterButton;
    bool isInitialized = false;
};

/// A tutorial canvas of its own, with its dark layer and the operation copies above it.
class UITutorialCameraCanvas : public UITutorialCanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<UITutorialOperationPanel>& OperationPanel() const { return operationPanel; }
    void SetActiveTabToContinue(bool isActive) { tabToContinueObject->SetActive(isActive); }

private:
    Ref<UITutorialOperationPanel> operationPanel;
    Ref<SceneObject> tabToContinueObject;
};

/// Loads the tutorial camera canvas and fills and shows its operation copies for a menu tutorial.
class TutorialCameraCanvasVisualizer : public Object {
public:
    enum class State { None, Loading, Loaded };

    Event<> EventStoryButtonClicked;
    Event<> EventExpeditionButtonClicked;
    Event<> EventAnimaHarvestButtonClicked;
    Event<> EventTacticalDrillButtonClicked;
    Event<> EventBlitzButtonClicked;
    Event<const std::string&> EventAnimaHarvestChapterButtonClicked;
    Event<const std::string&> EventTacticalDrillChapterButtonClicked;

    TutorialCameraCanvasVisualizer() { Init(); }
    void Init() { currentState = State::None; }
    void Load();
    void Unload();
    void Dispose();
    State CurrentState() const { return currentState; }
    /// The canvas did not come: the state still reads loaded, but nothing of it can be shown.
    bool IsLoadFailed() const { return isLoadFailed; }

    void ShowBlackOverlay();
    void HideBlackOverlay();
    void SetActiveStoryButton(bool isActive) { OnPanel(&UITutorialOperationPanel::SetActiveStoryButton, isActive); }
    void SetActiveSideStoryButton(bool isActive) {
        OnPanel(&UITutorialOperationPanel::SetActiveSideStoryButton, isActive);
    }
    void SetActiveExpeditionButton(bool isActive) {
        OnPanel(&UITutorialOperationPanel::SetActiveExpeditionButton, isActive);
    }
    void SetActiveAnimaHarvestButton(bool isActive) {
        OnPanel(&UITutorialOperationPanel::SetActiveAnimaHarvestButton, isActive);
    }
    void SetActiveTacticalDrillButton(bool isActive) {
        OnPanel(&UITutorialOperationPanel::SetActiveTacticalDrillButton, isActive);
    }
    void SetActiveBlitzButton(bool isActive) { OnPanel(&UITutorialOperationPanel::SetActiveBlitzButton, isActive); }
    void SetActiveAnimaHarvestChapterButton(bool isActive) {
        OnPanel(&UITutorialOperationPanel::SetActiveAnimaHarvestChapterButton, isActive);
    }
    /// The chapter card of the anima harvest's chapter selection, filled from the game data.
    void SetAnimaHarvestChapterButtonData(const std::string& chapterId);
    void SetActiveTacticalDrillChapterButton(bool isActive) {
        OnPanel(&UITutorialOperationPanel::SetActiveTacticalDrillChapterButton, isActive);
    }
    /// The chapter card of the tactical drill's chapter selection, with its featured rewards and elements.
    void SetTacticalDrillChapterButtonData(const std::string& chapterId);
    /// The story and expedition copies carry texts of their own, written again in a new language.
    void SetStoryButtonData(bool isShowNewTag, const StoryModeChapterData& chapterData);
    void SetExpeditionButtonData(const std::string& missionActId);
    /// The screen shape that the pages are laid out for.
    static UIConfigurationEnum GetUIConfiguration();

    const Ref<UITutorialCameraCanvas> Canvas() const { return mainCanvas.Get(); }
    /// The operation copies shown, none without a page.
    std::vector<Ref<SceneObject>> ShownCopies() const {
        return mainPanel ? mainPanel->ShownCopies() : std::vector<Ref<SceneObject>>();
    }

private:
    void OnLoaded();
    void FillStoryButton(bool isShowNewTag, const StoryModeChapterData& chapterData);
    void FillExpeditionButton(const std::string& missionActId);
    /// While the page is loaded the mode card copies read as the board's cards under them, which count down, spend
    /// and are written again in a new language.
    Routine MirrorModeButtonsRoutine();
    void OnPanel(void (UITutorialOperationPanel::*action)(bool), bool isActive);
    void LogError(std::string_view message) const;

    PageHandle<UITutorialCameraCanvas> mainCanvas;
    Ref<UITutorialOperationPanel> mainPanel;
    Subscriptions subscriptions;
    State currentState = State::None;
    bool isLoadFailed = false;
    /// The fills of the copies with texts, as last asked for.
    std::function<void()> storyFill, expeditionFill;
    RoutineSlot modeButtonsMirrorRoutine;
};

} // namespace pellinor
