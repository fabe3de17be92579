/*
 * Data goes down and choices come back up: the models are plain values handed to the Populate
 * methods, and the widgets answer through events that an outside listener acts on. A node reports
 * its character id, the list passes an id on, and the panel raises its own start and cancel events
 * while giving access to its button, list and interacting character. The widgets keep no shared
 * model, so the listener has to carry a new choice from the list to the button.
 */
#pragma once

#include "engine/ui/pointer_events.h"
#include "game/backend/enums/character_enums.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/exploration/widgets/ui_exploration_widgets.h"

namespace engine {
class Animator;
class ToggleGroup;
} // namespace engine

namespace pellinor {

// Forward declarations are enough while this header uses these types only inside Ref; code that
// calls into them needs their own headers.
class CurveLayoutGroup;
class ToggleWithEvent;
class UIItemSort;

/// The partner on the selection button, with the bond between the pair.
struct UIHangoutSelectedCharacterModel {
    UIHangoutCharacterIconModel CharacterIconModel;
    std::string CharacterNameText;
    std::string LevelText;
    // SetBarImage takes the two ratios together, and the button has a separate image for each.
    float BarCurrentRatio = 0;
    float BarExpectedRatio = 0;
    Color BarColor = Color::WHITE;
    bool IsMaxLevel = false;
    bool IsReachingMaxLevel = false;
};

/// A candidate partner in the list.
struct UIHangoutCharacterSelectionNodeModel {
    // The list takes an id in SetDefaultNode and reports one on a choice, so the id, not the
    // displayed name, tells candidates apart.
    std::string CharacterId;
    UIHangoutCharacterIconModel CharacterIconModel;
    std::string CharacterNameText;
    std::string LevelText;
    float BondXP = 0;
    float BarRatio = 0;
    Color BarColor = Color::WHITE;
    bool IsMaxLevel = false;
    // These three enums have no default value, unlike the numbers above, so whoever builds a model
    // sets them before anything reads them.
    CharacterRoleEnum Role;
    ElementTypeEnum ElementType;
    BondTypeEnum BondType;
};

/// The character met in the scene.
struct UIInteractingCharacterModel {
    std::string CharacterNameText;
    std::string CharacterDialogText;
    CharacterStatusEnum CharacterStatus;
};

/// Writes a text and shows it, or hides a text that has nothing to say.
void SetHangoutText(Text* textUI, const std::string& textString);

/// The button with the chosen partner and the bond between them; a press opens or closes the list.
class UIHangoutCharacterSelectionButton : public Component,
                                          public IPointerEnterHandler,
                                          public IPointerExitHandler,
                                          public IPointerDownHandler,
                                          public IPointerUpHandler {
public:
    // The two angles are 180 degrees apart (90 - (-90)), so one arrow glyph serves both states by
    // pointing the opposite way.
    static constexpr float ARROW_OPEN_ROTATION_AXIS_Z = -90;
    static constexpr float ARROW_CLOSE_ROTATION_AXIS_Z = 90;

    // Carries no open or closed state, and the button stores none: the listener keeps track of it
    // and passes it to SetArrowStatus.
    Event<> EventButtonClicked;

    void Describe(Fields& fields) override;
    // The list and the panel override OnCreated and OnDestroyed; this class does not, so its owner
    // has to call Init and Dispose.
    void Init();
    void Dispose();
    void Populate(const UIHangoutSelectedCharacterModel& data);
    void SetArrowStatus(bool isOpen);
    void SetMaxLevelIconStatus(bool isActive);
    void SetLevelTextColor(bool isMaxLevel);
    void SetBarImage(Color color, float currentRatio, float expectedRatio);
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

private:
    void SetupColors();
    // An empty optional means no colour at all, which stays distinct from every real colour, white
    // included.
    void ShowOverlay(std::optional<Color> color);
    void OnClicked() { EventButtonClicked(); }

    Ref<Image> characterIcon, characterIconOverlay, characterBgIcon, characterFrameIcon;
    Ref<Text> characterNameText, levelText;
    Ref<Image> currentBarImage, expectedBarImage;
    Ref<SceneObject> maxLevelIcon;
    Ref<GameButton> button;
    Ref<Text> arrow;
    UISimpleAtlasSpriteLoader spriteLoader;
    // Two separate flags can describe a press that outlasts the hover, as when the pointer goes
    // down on the button and leaves before it is released.
    bool isHovered = false, isPressed = false;
    Color maxBondLevelTextColor = Color::WHITE, bondLevelTextColor = Color::WHITE;
    Color characterIconHoveredColor = Color::WHITE, characterIconPressedColor = Color::WHITE;
    Color arrowNormalColor = Color::WHITE, arrowHoveredColor = Color::WHITE, arrowPressedColor = Color::WHITE;
};

/// A candidate partner on the list's curve.
class UIHangoutCharacterSelectionNode : public PoolObject<UIHangoutCharacterSelectionNode> {
public:
    Event<std::string> EventCharacterSelected;

    void Describe(Fields& fields) override;
    void Populate(const UIHangoutCharacterSelectionNodeModel& data, int index);
    /// Turns the toggle on without telling anyone.
    void SetDefaultNode();
    void SetToggleGroup(ToggleGroup* toggleGroup);
    // Changes only the frame's visibility; the toggle, and with it the choice, is left alone.
    void SetActiveSelectedFrame(bool isActive) { selectedFrame->SetActive(isActive); }
    void SetBondLevelAura(bool isMaxLevel) { levelGlow->SetActive(isMaxLevel); }
    int NodeIndex() const { return nodeIndex; }
    const std::string& CharacterId() const { return characterId; }
    bool IsChosen() const;

protected:
    // Nodes are pooled, so one object stands for different candidates over time. What is attached
    // on renting has to be undone on return, or the next candidate inherits it.
    void OnRented() override;
    void OnReturned() override;

private:
    void OnCharacterButtonToggleValueChanged(bool isOn);

    Ref<Image> characterIcon, characterBgIcon, characterFrameIcon;
    Ref<Text> characterNameText, levelText;
    Ref<SceneObject> levelGlow;
    Ref<Image> barImage;
    Ref<SceneObject> selectedFrame;
    Ref<ToggleWithEvent> characterToggleButton;
    UISimpleAtlasSpriteLoader spriteLoader;
    Color maxBondLevelTextColor = Color::WHITE, bondLevelTextColor = Color::WHITE;
    std::string characterId;
    int nodeIndex = 0;
};

/// The candidate partners laid on a curve, with their sort control and a confirm button.
class UIHangoutCharacterSelectionList : public Component {
public:
    // Carries no id, so a listener that needs the partner on confirming keeps the last one it was
    // given or set itself.
    Event<> EventConfirmButtonClicked;
    Event<> EventBGButtonClicked;
    // A node turned on through its own SetDefaultNode stays silent, so a preselected partner
    // should not be expected here.
    Event<std::string> EventSelectCharacterButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const std::vector<UIHangoutCharacterSelectionNodeModel>& characterNodeModels);
    void Depopulate();
    void PopulateDropDown(const std::vector<std::string>& dropDownTexts, int currentIndex, bool isSortAscending);
    void SetDefaultNode(const std::string& characterId);
    /// The partner chosen while the list was closed stands in the curve's window as it opens.
    void Show();
    // Only deactivates the object. The entries in characterSelectionNodes are not cleared here;
    // that is a separate call to Depopulate.
    void Hide() { GetSceneObject()->SetActive(false); }
    const Ref<UIItemSort>& CharacterSort() const { return characterSortGroup; }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    // The list stores no chosen id of its own; it just relays the one it receives.
    void OnCharacterSelected(const std::string& id) { EventSelectCharacterButtonClicked(id); }

    Ref<CurveLayoutGroup> curveLayoutGroup;
    Ref<UIItemSort> characterSortGroup;
    Ref<GameButton> confirmButton, bgButton;
    Ref<ToggleGroup> characterSelectionToggleGroup;
    Ref<UIHangoutCharacterSelectionNode> nodeTemplate;
    // A vector of pairs keeps the order of insertion, but finding an id means a linear scan, and
    // nothing in the type refuses a repeated id.
    std::vector<std::pair<std::string, Ref<UIHangoutCharacterSelectionNode>>> characterSelectionNodes;
};

/// The character met: art, name, a line of dialogue and the status marks.
class UIHangoutInteractingCharacter : public Component {
public:
    void Describe(Fields& fields) override;
    void Populate(const UIInteractingCharacterModel& data);
    // The icon is a parameter, so the same method can serve both the deceased and the away mark.
    void SetCharacterStatusIcon(SceneObject* statusIcon, bool isActive);
    // UIInteractingCharacterModel holds only texts and a status, so the picture has to reach the
    // widget by another way, such as these accessors.
    const Ref<Image>& CharacterArt() const { return characterArt; }
    const Ref<Transform>& L2DHolder() const { return l2dHolder; }

private:
    Ref<Image> characterArt;
    Ref<Transform> l2dHolder;
    Ref<SceneObject> characterDeceasedStatusIcon, characterAwayStatusIcon;
    Ref<Text> characterNameText, characterDialogText;
};

/// The panel of a meeting: the character met, the partner, the candidates, start and cancel.
class UIHangoutCharacterSelectionPanel : public Component {
public:
    // Hashed at compile time, so firing needs no string work. The names must match the triggers in
    // the animator's controller; rename them in both places.
    static constexpr int SHOW_TRIGGER_HASH = HashName("Show");
    static constexpr int HIDE_TRIGGER_HASH = HashName("Hide");

    Event<> EventCancelButtonClicked;
    Event<> EventStartButtonClicked;

    void Describe(Fields& fields) override;
    void Show();
    void Hide();
    void SetStartButtonText(const std::string& text);
    // Reads the panel's own flag, which starts false, and not the active state of the scene
    // object.
    bool IsActive() const { return isActive; }
    const Ref<UIHangoutCharacterSelectionList>& CharacterSelectionList() const { return characterSelectionList; }
    const Ref<UIHangoutCharacterSelectionButton>& CharacterSelectionButton() const { return characterSelectionButton; }
    const Ref<UIHangoutInteractingCharacter>& HangoutInteractingCharacter() const {
        return hangoutInteractingCharacter;
    }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnStartClicked() { EventStartButtonClicked(); }
    void OnCancelClicked() { EventCancelButtonClicked(); }
    void Fire(int trigger);

    Ref<Animator> animator;
    Ref<UIHangoutCharacterSelectionList> characterSelectionList;
    Ref<UIHangoutCharacterSelectionButton> characterSelectionButton;
    Ref<UIHangoutInteractingCharacter> hangoutInteractingCharacter;
    Ref<Text> startButtonText;
    // Three buttons share two events: closeButton has none of its own.
    Ref<GameButton> startButton, cancelButton, closeButton;
    bool isActive = false;
};

} // namespace pellinor
