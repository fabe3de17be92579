/*
 * A header tab shows a name, an optional icon, a notification mark and selection decorations, and
 * reports clicks with its tab id. `Init` comes first, because it hooks up the button, creates the
 * sprite loader and resolves the two colours that the later calls use. `Populate` then fills the
 * tab from a model, `SetStatus` switches only its selected look, and `Dispose` releases what
 * `Init` set up.
 */
#include "game/ui/widgets/ui_generic_header_tab_button.h"

#include "game/foundation/logging.h"
#include "game/services/localization/localized_components.h"
#include "game/ui/text_style_utilities.h"

namespace pellinor {
namespace {

constexpr Logger LOG("UIGenericHeaderTabButton| ");

} // namespace

REGISTER_COMPONENT(UIGenericHeaderTabButton);

void UIGenericHeaderTabButton::Describe(Fields& fields) {
    fields("gameButton", gameButton);
    fields("tabNameText", tabNameText);
    fields("notification", notification);
    fields.Optional("selectedObjects", selectedObjects);
    fields.Optional("tabIcon", tabIcon);
}

void UIGenericHeaderTabButton::Init() {
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    // Removing first keeps a single handler when `Init` is called again; otherwise one click would
    // raise the event twice.
    gameButton->ButtonClicked.Remove(this);
    gameButton->ButtonClicked.Add(this, &UIGenericHeaderTabButton::OnClicked);
    SetupColors();
}

void UIGenericHeaderTabButton::SetupColors() {
    // A style that can't be found is logged and leaves the colour at its previous value.
    const auto resolve = [](ColorStyleEnum style, Color& color) {
        if (const std::optional<StyleColor> found = TextStyleUtilities::TryGetColorStyle(style))
            color = found->Value;
        else
            LOG.Error("{0}: can't get color {1}", "SetupColors", EnumName(style));
    };
    resolve(deselectedColorStyle, defaultColor);
    resolve(selectedColorStyle, selectedColor);
}

void UIGenericHeaderTabButton::Dispose() {
    if (gameButton)
        gameButton->ButtonClicked.Remove(this);
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
    headerTabId.clear();
}

void UIGenericHeaderTabButton::ShowSelectedObjects(bool isSelected) {
    for (const Ref<SceneObject>& decoration : selectedObjects) {
        // Empty entries in the list are allowed and skipped.
        if (decoration)
            decoration->SetActive(isSelected);
    }
}

// The icon keeps its colour until `SetStatus`.
void UIGenericHeaderTabButton::Populate(const UIGenericHeaderTabButtonModel& buttonModel) {
    headerTabId = buttonModel.HeaderTabId;
    ShowName(buttonModel);
    tabNameText->SetColor(buttonModel.IsSelected ? selectedColor : defaultColor);
    notification->SetActive(buttonModel.IsShowNotification);
    ShowSelectedObjects(buttonModel.IsSelected);
    if (!tabIcon)
        return;
    // A tab without an icon gives its name the room.
    const bool hasIcon = !buttonModel.TabIconAtlasName.empty() && !buttonModel.TabIconSpriteName.empty();
    tabIcon->SetActive(hasIcon);
    if (hasIcon && spriteLoader)
        spriteLoader->LoadSprite(tabIcon, buttonModel.TabIconAtlasName, buttonModel.TabIconSpriteName, 1, 0);
}

// A localization key takes precedence over the plain string, which is used only when the key is
// empty.
void UIGenericHeaderTabButton::ShowName(const UIGenericHeaderTabButtonModel& buttonModel) {
    if (!buttonModel.TabNameKey.empty()) {
        LocalizationHelper::SetLocalizedText(tabNameText.Get(), buttonModel.TabNameKey);
        return;
    }
    // A key left from before would bring its own text back on the next change of language.
    if (const Ref<LocalizedText> localized = tabNameText->GetComponent<LocalizedText>())
        localized->SetLocalizedText("");
    // Set after the key is cleared, so the plain string replaces whatever clearing it may have
    // written.
    tabNameText->SetText(buttonModel.TabNameString);
}

// Unlike `Populate`, this also tints the icon, so call it after populating for the icon to match
// the selection.
void UIGenericHeaderTabButton::SetStatus(bool isSelected) {
    const Color color = isSelected ? selectedColor : defaultColor;
    tabNameText->SetColor(color);
    if (tabIcon)
        tabIcon->SetColor(color);
    ShowSelectedObjects(isSelected);
}

// Resets the look only; the click handler and the tab id stay until `Dispose`.
void UIGenericHeaderTabButton::Depopulate() {
    ShowName({});
    tabNameText->SetColor(defaultColor);
    notification->SetActive(false);
    ShowSelectedObjects(false);
    if (tabIcon)
        tabIcon->SetColor(defaultColor);
}

void UIGenericHeaderTabButton::OnClicked() {
    // The id is empty before the first `Populate` and after `Dispose`, and a click then has no tab
    // to report.
    if (!headerTabId.empty())
        EventHeaderTabButtonClicked(headerTabId);
}

} // namespace pellinor
