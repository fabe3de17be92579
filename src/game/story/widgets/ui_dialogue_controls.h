/*
 * Declares what a conversation's history, control buttons and summary popup are built from. A
 * UIDialogueHistoryNodeModel carries text that is ready to show, and its type decides which kind
 * of row the history popup rents for it. Rows share the virtual Populate and Depopulate of their
 * base, so the popup handles them all alike. The panel and the popups make no decisions on a tap:
 * they raise events, and have to be set up with Init before use and released with Dispose.
 */
#pragma once

#include "game/foundation/scene/pool.h"
#include "game/ui/popups/popup.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

// The number is what the popup writes to the log when it cannot create a row.
enum class HistoryNodeType { Character = 0, Player = 1, Narrator = 2 };

/// One line of the dialogue history as it is shown.
struct UIDialogueHistoryNodeModel {
    // Leaves the name and the icon empty, which suits a narrator's line, as that row shows only
    // the text.
    UIDialogueHistoryNodeModel(HistoryNodeType type, std::string dialogueText)
        : Type(type), LocalizedDialogueText(std::move(dialogueText)) {}
    // Without icon names, a Character row built from this model hides its image.
    UIDialogueHistoryNodeModel(HistoryNodeType type, std::string name, std::string dialogueText)
        : Type(type), LocalizedNameText(std::move(name)), LocalizedDialogueText(std::move(dialogueText)) {}
    UIDialogueHistoryNodeModel(HistoryNodeType type, std::string name, std::string dialogueText, std::string iconAtlas,
                               std::string iconSprite)
        : Type(type), LocalizedNameText(std::move(name)), LocalizedDialogueText(std::move(dialogueText)),
          CharacterIconAtlasName(std::move(iconAtlas)), CharacterIconSpriteName(std::move(iconSprite)) {}

    // This alone selects the row; filled name or icon fields do not change the choice.
    HistoryNodeType Type;
    std::string LocalizedNameText;
    std::string LocalizedDialogueText;
    std::string CharacterIconAtlasName;
    std::string CharacterIconSpriteName;
};

/// A pooled line of the history: the narrator's, and the base of the speakers'.
class UIBaseDialogueHistoryNode : public PoolObject<UIBaseDialogueHistoryNode> {
public:
    void Describe(Fields& fields) override;
    // The overrides call this first for the line's text and then add their own parts.
    virtual void Populate(const UIDialogueHistoryNodeModel& model);
    virtual void Depopulate();
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

protected:
    Ref<Text> dialogueText;
};

// A speaker's row with a name and an optional icon. The icon can be loaded only while the row is
// rented, because the loader exists only then.
class UICharacterDialogueHistoryNode : public UIBaseDialogueHistoryNode {
public:
    void Describe(Fields& fields) override;
    void Populate(const UIDialogueHistoryNodeModel& model) override;
    void Depopulate() override;

protected:
    void OnRented() override;
    void OnReturned() override;

private:
    Ref<Text> nameText;
    Ref<Image> characterIcon;
    // Null before the first rental and after each return, so each use checks it.
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

// A row with a name and no icon; it ignores icon names in the model and needs no rental hooks of
// its own.
class UIPlayerDialogueHistoryNode : public UIBaseDialogueHistoryNode {
public:
    void Describe(Fields& fields) override;
    void Populate(const UIDialogueHistoryNodeModel& model) override;
    void Depopulate() override;

private:
    Ref<Text> nameText;
};

/// The auto, skip and history buttons over a conversation, the auto mark, and the button that skips an event picture.
class UIDialogueButtonPanel : public BaseUIPage {
public:
    // These events carry no data. The auto button does not switch the mark by itself: the listener
    // does that through SetAutoModeIndicatorActive.
    Event<> EventAutoModeButtonClicked;
    Event<> EventSkipButtonClicked;
    Event<> EventHistoryButtonClicked;
    Event<> EventSkipEventCGButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetAutoModeIndicatorActive(bool isActive);
    bool IsAutoModeIndicatorActive() const;
    void SetSkipEventCGButtonActive(bool isActive);

private:
    Ref<SceneObject> autoModeIndicator;
    Ref<GameButton> autoModeButton;
    Ref<GameButton> skipButton;
    Ref<GameButton> historyButton;
    Ref<GameButton> skipEventCGButton;
};

/// Every line shown so far in the conversation, oldest first, opened at the newest.
class UIDialogueHistoryPopup : public Popup {
public:
    Event<> EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const std::vector<UIDialogueHistoryNodeModel>* nodeModels);
    void Depopulate();
    void Dispose();
    // Refers to the popup's own list, not a copy: Populate adds to it and Dispose empties it, so
    // do not hold iterators across those calls.
    const std::vector<Ref<UIBaseDialogueHistoryNode>>& Nodes() const { return dialogueHistoryNodes; }

private:
    Ref<GameButton> closeButton;
    Ref<GameButton> backgroundButton;
    // The visible window; its height is compared with the container's to find how far to scroll.
    Ref<RectTransform> viewport;
    // Parent of the rented rows, and the rectangle that is moved to scroll them.
    Ref<RectTransform> container;
    // The three prototypes are rented from and are not themselves filled; the rows in use are kept
    // in dialogueHistoryNodes.
    Ref<UIBaseDialogueHistoryNode> characterHistoryNode;
    Ref<UIBaseDialogueHistoryNode> playerHistoryNode;
    Ref<UIBaseDialogueHistoryNode> narratorHistoryNode;
    std::vector<Ref<UIBaseDialogueHistoryNode>> dialogueHistoryNodes;
};

/// The act's title and the summary of the conversation, asking whether to skip the rest of it.
class UIStorySummaryPopup : public Popup {
public:
    // Raised by the close, cancel and background buttons alike.
    Event<> EventCancelButtonClicked;
    Event<> EventConfirmButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const std::string& storyTitleText, const std::string& storySummaryText);
    void Dispose();

private:
    Ref<Text> titleText;
    Ref<Text> summaryText;
    Ref<GameButton> closeButton;
    Ref<GameButton> cancelButton;
    Ref<GameButton> confirmButton;
    Ref<GameButton> backgroundButton;
};

} // namespace pellinor
