#pragma once

#include "engine/core/guid.h"
#include "game/data/records/dialog_data.h"
#include "game/tutorial/ui/ui_tutorial_canvas.h"
#include "game/ui/pages/page_handle.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

/// One line's place and portrait.
struct UITutorialDialogModel {
    std::string CharacterIconAtlas;
    std::string CharacterIconName;
    pellinor::DialogSide DialogSide = pellinor::DialogSide::None;
    /// Anchored y in canvas units.
    float DialogYPosition = 0;
    bool IsHidePreviousDialog = false;
};

/// A portrait with its speech bubble, on one side of the screen. It only moves up and down: it keeps clear of the
/// areas given and of what the tutorial layers show the player to press (their copies and round openings), taking
/// the free band of the screen nearest its own place; where no band is tall enough it narrows to end before what
/// stands beside it, shrinking too where the room is narrow, and else shrinks to fit.
class UITutorialDialogNode : public Component {
public:
    /// Triggers of the node's animator: the node comes in and goes, and its bubble alone comes and goes.
    static constexpr char SHOW_TRIGGER_HASH[] = "show";
    static constexpr char HIDE_TRIGGER_HASH[] = "hide";
    static constexpr char SHOW_DIALOG_BUBBLE_TRIGGER_HASH[] = "showbubble";
    static constexpr char HIDE_DIALOG_BUBBLE_TRIGGER_HASH[] = "hidebubble";
    /// Smallest scale that the node shrinks to in a band too short for it.
    static constexpr float MIN_KEEP_CLEAR_SCALE = 0.6f;
    /// Smallest share of its width that the node is laid out at, to end before an area beside it: below it the
    /// bubble's words would stand in a column. A narrower room takes the node at this width, shrunk.
    static constexpr float MIN_KEEP_CLEAR_WIDTH = 0.65f;
    /// Screen pixels kept between the node and an area.
    static constexpr float KEEP_CLEAR_MARGIN = 8;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// Activates the node and plays its coming in.
    void Show();
    /// Plays its going; the node stays active, drawn at nothing once the animation has ended.
    void Hide();
    void ShowBubble();
    void HideBubble();
    /// Active and neither going nor gone.
    bool IsShown() const;
    void Populate(const UITutorialDialogModel& model);
    /// A written "\n" becomes a line break.
    void SetDialogText(const std::string& displayText);
    Vector2 Pivot() const;
    std::string DialogText() const;
    /// Empty gives the node back its own place and size.
    void KeepClearOf(std::vector<Ref<SceneObject>> areas);
    /// The areas given, and what the tutorial layers show the player to press.
    std::vector<Ref<SceneObject>> AreasToKeepClearOf() const;

private:
    void OnLateUpdate() override;
    void PlaceClearOfAreas();

    Ref<Image> characterImage;
    Ref<Image> characterShadowImage;
    Ref<Text> dialogText;
    Ref<SceneObject> bubble;
    Ref<Animator> animator;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    float xPos = 0;
    float yPos = 0;
    /// The node's own width in canvas units.
    float width = 0;
    std::vector<Ref<SceneObject>> keepClearAreas;
};

/// The two dialog nodes and the tap that continues.
class UITutorialDialogPanel : public Component {
public:
    Event<> EventTabToContinueButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UITutorialDialogModel& model);
    void SetDialogText(const std::string& displayText);
    Vector2 GetDialogPivot(DialogSide dialogSide) const;
    void Show() { GetSceneObject()->SetActive(true); }
    void Hide() { GetSceneObject()->SetActive(false); }
    void SetContinueButtonActiveStatus(bool isActive);
    void SetContinueHintShown(bool isShown) { continueHint->SetActive(isShown); }
    void KeepClearOf(const std::vector<Ref<SceneObject>>& areas);
    UITutorialDialogNode& Node(DialogSide side) const {
        return side == DialogSide::Right ? *rightDialogNode : *leftDialogNode;
    }

private:
    void OnTabToContinue() { EventTabToContinueButtonClicked(); }
    void OnLateUpdate() override;
    /// The hint stands in its own corner, or in the other bottom corner while its own lies over an area kept clear.
    void PlaceContinueHint();

    Ref<GameButton> tabToContinue;
    Ref<SceneObject> continueHint;
    std::vector<Ref<SceneObject>> keepClearAreas;
    Vector2 hintAnchor{0}, hintPivot{0}, hintPosition{0};
    Ref<UITutorialDialogNode> leftDialogNode;
    Ref<UITutorialDialogNode> rightDialogNode;
    DialogSide activeDialogNodeSide = DialogSide::None;
    bool isInitialized = false;
};

/// The one tutorial canvas that every tutorial page shares: the dark layer, the highlights and the dialog panel over
/// the real screen.
class UITutorialOverlayCanvas : public UITutorialCanvas {
public:
    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    bool IsInitialized() const { return isInitialized; }
    const Ref<UITutorialDialogPanel>& TutorialDialogPanel() const { return tutorialDialogPanel; }

private:
    Ref<UITutorialDialogPanel> tutorialDialogPanel;
    bool isInitialized = false;
};

/// The dialog layer of the tutorial: loads the tutorial canvas, shows one line at a time with its portrait and types
/// it out, and relays the taps that continue.
class TutorialDialogVisualizer : public Object {
public:
    enum class State { None, Loading, Loaded };

    static constexpr float MAX_DIALOG_Y_POSITION_PERCENTAGE = 100;
    /// Seconds per typed character.
    static constexpr float TIME_TO_TYPE_CHAR_IN_DIALOG = 0.01f;

    Event<> EventTabToContinueButtonClicked;

    void Init() {}
    void Load(std::optional<UIConfigurationEnum> overriddenConfigurationEnum);
    void Unload();
    void Dispose();
    State CurrentState() const { return currentState; }

    /// Calls back once every portrait atlas of the tutorial's lines has loaded.
    Guid PreloadAtlas(const TutorialData& tutorialData, Callback<> callback);
    void UnPreloadAtlas(Guid id);
    void Populate(const TutorialDialogData& tutorialDialogData);
    /// Types the localized line at about a hundred characters a second, then calls back.
    Routine DoShowDialogSequenceRoutine(std::string dialogLocalizationKey, Callback<> callback);
    void SetDialogText(const std::string& dialogLocalizationKey);

    void ShowDialogPanel();
    void HideDialogPanel();
    void ShowLeftDialogNode() { OnNode("ShowLeftDialogNode", DialogSide::Left, &UITutorialDialogNode::Show); }
    void HideLeftDialogNode() { OnNode("HideLeftDialogNode", DialogSide::Left, &UITutorialDialogNode::Hide); }
    void ShowRightDialogNode() { OnNode("ShowRightDialogNode", DialogSide::Right, &UITutorialDialogNode::Show); }
    void HideRightDialogNode() { OnNode("HideRightDialogNode", DialogSide::Right, &UITutorialDialogNode::Hide); }
    void ShowLeftDialogBubble() { OnNode("ShowLeftDialogBubble", DialogSide::Left, &UITutorialDialogNode::ShowBubble); }
    void HideLeftDialogBubble() { OnNode("HideLeftDialogBubble", DialogSide::Left, &UITutorialDialogNode::HideBubble); }
    void ShowRightDialogBubble() {
        OnNode("ShowRightDialogBubble", DialogSide::Right, &UITutorialDialogNode::ShowBubble);
    }
    void HideRightDialogBubble() {
        OnNode("HideRightDialogBubble", DialogSide::Right, &UITutorialDialogNode::HideBubble);
    }
    void ShowBlackOverlay();
    void HideBlackOverlay();
    void ShowHighlightOverlay(const HighlightInfoModel& highlightInfoModel);
    void HideHighlightOverlay();
    void ShowSquareHighlightOverlay(const HighlightInfoModel& highlightInfoModel);
    void HideSquareHighlightOverlay();
    void SetContinueButtonActiveStatus(bool isActive);
    /// The hint that a tap goes on, shown while a line is typed or waits for its tap.
    void SetContinueHintShown(bool isShown);
    /// The lines keep clear of these areas (what the step points at) until they are set empty, and of the square
    /// openings while they are shown.
    void KeepDialogClearOf(const std::vector<Ref<SceneObject>>& areas);

    const Ref<UITutorialOverlayCanvas> Canvas() const { return mainCanvas.Get(); }
    const Ref<UITutorialDialogPanel>& Panel() const { return mainPanel; }

private:
    void OnLoaded();
    void OnLoadFailed();
    bool HasPanel(std::string_view operation) const;
    bool HasCanvas(std::string_view operation) const;
    void OnNode(std::string_view operation, DialogSide side, void (UITutorialDialogNode::*action)());
    float CalculateDialogYPosition(float percentage) const;
    void KeepDialogClear();

    PageHandle<UITutorialOverlayCanvas> mainCanvas;
    Ref<UITutorialDialogPanel> mainPanel;
    State currentState = State::None;
    /// What the sequence names, and the square openings shown.
    std::vector<Ref<SceneObject>> keepClearAreas, framedAreas;
};

} // namespace pellinor
