#pragma once

#include "game/ui/ui_kit.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

/// One icon of a selection. The four marks are independent; what they mean is the owner's.
struct UICharacterIconNodeModel {
    std::string IconAtlasName;
    std::string IconSpriteName;
    bool IsShowGlowEffect = false;
    bool IsShowSelectedFrame = false;
    bool IsShowLeftIndicator = false;
    bool IsShowRightIndicator = false;
};

/// A character's icon in a selection popup; a tap names its place in the list.
class UICharacterIconNode : public Component {
public:
    Event<int> EventNodeClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UICharacterIconNodeModel& model);
    void SetIsSelected(bool isShowGlowEffect, bool isShowSelectedFrame, bool isShowLeftIndicator,
                       bool isShowRightIndicator);
    void Depopulate();
    void SetNodeIndex(int index) { nodeIndex = index; }
    int NodeIndex() const { return nodeIndex; }

private:
    void OnClicked() { EventNodeClicked(nodeIndex); }

    Ref<Image> iconImage;
    Ref<GameButton> iconButton;
    Ref<SceneObject> glowEffectObject;
    Ref<SceneObject> selectedFrameObject;
    Ref<SceneObject> leftIndicatorObject;
    Ref<SceneObject> rightIndicatorObject;
    UISimpleAtlasSpriteLoader spriteLoader;
    int nodeIndex = -1;
};

struct UICharacterIconSelectionPopupModel {
    /// Empty hides the title.
    std::string TitleLocalizationKey;
    std::string PopupIconAtlasName;
    std::string PopupIconSpriteName;
    std::vector<UICharacterIconNodeModel> NodeModels;
    UIGenericSecondaryButtonModel ConfirmButtonModel;
};

/// A grid of character icons to pick from: the profile's avatar and showcase cadets, and the lobby's character. It
/// keeps no choice of its own; the owner moves the marks and enables the confirm.
class UICharacterIconSelectionPopup : public Component {
public:
    Event<> EventConfirmButtonClicked;
    Event<> EventCancelButtonClicked;
    Event<> EventCloseButtonClicked;
    Event<> EventBackgroundButtonClicked;
    Event<int> EventCharacterNodeClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UICharacterIconSelectionPopupModel* model);
    void Depopulate();
    void SetIsSelectedAtIndex(int index, bool isShowGlowEffect, bool isShowSelectedFrame, bool isShowLeftIndicator,
                              bool isShowRightIndicator);
    void SetComfirmButtonInteractable(bool isInteractable);
    void Show();
    void Hide();
    bool IsShown() const;
    int NodeCount() const { return int(nodes.size()); }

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
