#pragma once

#include "game/ui/ui_kit.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

/// One character of a selection: its icon, and whether it is the one chosen.
struct UICharacterIconNodeModel {
    std::string CharacterIconAtlas;
    std::string CharacterIconName;
    bool IsShowGlow = false;
    bool IsShowSelectedFrame = false;
    bool IsShowSideIndicators = false;
};

/// A character's icon in a selection popup; a tap names its place in the list.
class UICharacterIconNode : public Component {
public:
    Event<int> EventNodeClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UICharacterIconNodeModel& model, int nodeIndex);
    void Depopulate() { spriteLoader.UnloadAll(); }

private:
    void OnClicked() { EventNodeClicked(index); }

    Ref<GameButton> button;
    Ref<Image> icon;
    Ref<SceneObject> glow;
    Ref<SceneObject> selectedFrame;
    Ref<SceneObject> sideIndicators;
    UISimpleAtlasSpriteLoader spriteLoader;
    int index = 0;
};

struct UICharacterIconSelectionPopupModel {
    std::string TitleKey;
    std::string PopupIconAtlas;
    std::string PopupIconName;
    std::vector<UICharacterIconNodeModel> Nodes;
    UIGenericSecondaryButtonModel ConfirmButton;
};

/// A popup in which the player picks one of their characters.
class UICharacterIconSelectionPopup : public Component {
public:
    Event<> EventConfirmButtonClicked;
    Event<> EventCancelButtonClicked;
    Event<> EventCloseButtonClicked;
    Event<> EventBackgroundButtonClicked;
    Event<int> EventNodeClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UICharacterIconSelectionPopupModel& model);
    void Show();
    void Hide();
    bool IsShown() const;

private:
    Ref<Text> titleText;
    Ref<Image> popupIcon;
    Ref<UIGenericSecondaryButton> confirmButton;
    Ref<GameButton> cancelButton;
    Ref<GameButton> closeButton;
    Ref<GameButton> backgroundButton;
    RowList<UICharacterIconNode> nodes;
    UISimpleAtlasSpriteLoader spriteLoader;
    bool isInitialized = false;
};

} // namespace pellinor
