#pragma once

#include "game/data/enums/color_style_enum.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

struct UIGenericHeaderTabButtonModel {
    std::string HeaderTabId;
    /// Already localized.
    std::string TabNameString;
    /// When given, the tab shows this key's text instead, and follows a change of language.
    std::string TabNameKey;
    std::string TabIconAtlasName;
    std::string TabIconSpriteName;
    bool IsSelected = false;
    bool IsShowNotification = false;
};

/// One tab of a bar at the top of a panel: a name, an optional icon, a dot, and decorations shown while selected. The
/// owner keeps the selection and tells every tab through `SetStatus`. Template: "HeaderTabButton".
class UIGenericHeaderTabButton : public Component {
public:
    Event<std::string> EventHeaderTabButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    virtual void Populate(const UIGenericHeaderTabButtonModel& buttonModel);
    void SetStatus(bool isSelected);
    void SetNotification(bool isActive) { notification->SetActive(isActive); }
    void Depopulate();

    const std::string& HeaderTabId() const { return headerTabId; }

private:
    void OnClicked();
    void SetupColors();
    void ShowSelectedObjects(bool isSelected);
    void ShowName(const UIGenericHeaderTabButtonModel& buttonModel);

    Ref<GameButton> gameButton;
    Ref<Text> tabNameText;
    Ref<SceneObject> notification;
    std::vector<Ref<SceneObject>> selectedObjects;
    ColorStyleEnum selectedColorStyle = ColorStyleEnum::ColorSelectedHeaderTab;
    ColorStyleEnum deselectedColorStyle = ColorStyleEnum::ColorDeselectedHeaderTab;
    Ref<Image> tabIcon;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    std::string headerTabId;
    Color defaultColor = Color::WHITE, selectedColor = Color::WHITE;
};

} // namespace pellinor
