#pragma once

#include "game/social/widgets/base_selector_ui_popup.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

struct UIBackgroundNodeModel {
    std::string BgAtlasName;
    std::string BgName;
    bool IsShowGlowEffect = false;
    bool IsShowSelectedFrame = false;
};

/// One background or memory picture of the background popup; a tap names its place in the list.
class UIBackgroundNode : public Component {
public:
    Event<int> EventNodeClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIBackgroundNodeModel& model);
    void SetIsSelected(bool isShowGlowEffect, bool isShowSelectedFrame);
    void Depopulate();
    void SetNodeIndex(int index) { nodeIndex = index; }

private:
    void OnClicked() { EventNodeClicked(nodeIndex); }

    Ref<Image> iconImage;
    Ref<GameButton> iconButton;
    Ref<SceneObject> glowEffectObject;
    Ref<SceneObject> selectedFrameObject;
    UISimpleAtlasSpriteLoader spriteLoader;
    int nodeIndex = -1;
};

struct UIBackgroundSelectionPopupModel {
    /// Empty hides the title.
    std::string TitleLocalizationKey;
    std::string PopupIconAtlasName;
    std::string PopupIconSpriteName;
    std::vector<UIBackgroundNodeModel> NodeModels;
    UIGenericSecondaryButtonModel ConfirmButtonModel;
};

/// A grid of the profile's backgrounds, or of its memory pictures, to pick one from. It keeps no choice of its own.
class UIBackgroundSelectionPopup : public BaseSelectorUIPopup {
public:
    Event<int> EventBackgroundNodeClicked;

    void Describe(Fields& fields) override;
    /// A second call does nothing: the background and the memory share this popup.
    void Init() override;
    void Dispose() override;
    void Populate(const UIBackgroundSelectionPopupModel* model);
    void Depopulate();
    void SetIsSelectedAtIndex(int index, bool isShowGlowEffect, bool isShowSelectedFrame);
    void SetComfirmButtonInteractable(bool isInteractable);
    int NodeCount() const { return int(backgroundNodes.size()); }
    bool IsInitialized() const { return isInitialized; }

private:
    Ref<Text> titleText;
    Ref<Image> popupIconImage;
    RowList<UIBackgroundNode> backgroundNodes;
    UISimpleAtlasSpriteLoader spriteLoader;
    bool isInitialized = false;
};

} // namespace pellinor
