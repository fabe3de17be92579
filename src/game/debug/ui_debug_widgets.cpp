/*
 * Binds the input fields, toggles and labels of the debug widgets to named fields, and answers the
 * few queries made of them. Describe has to supply the references first; after that, Text and IsOn
 * read straight from the bound control and keep no copy of its state. The remaining value queries
 * and the enum helpers end in a debug tools error instead of a result.
 */
#include "game/debug/ui_debug_widgets.h"

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace pellinor {

REGISTER_COMPONENT(UIDebugInputFieldController);
REGISTER_COMPONENT(UIDebugInputFieldWithDropdown);
REGISTER_COMPONENT(UIDebugObjectSerializerController);
REGISTER_COMPONENT(UIDebugToggle);
REGISTER_COMPONENT(UIInventoryFilterDebugTools);
REGISTER_COMPONENT(UIMachinaSkillAutoUseInfoDebugTool);
REGISTER_COMPONENT(UIDebugCharacterInfo);

void UIDebugInputFieldController::Describe(Fields& fields) {
    fields.Optional("propertyName", propertyName);
    fields.Optional("propertyValue", propertyValue);
}

std::string UIDebugInputFieldController::GetValue() const {
    RaiseDebugToolsError("UIDebugInputFieldController", "GetValue");
}

// The input field is not optional because Text dereferences it unchecked; no code here reads the
// dropdown, so it may be absent.
void UIDebugInputFieldWithDropdown::Describe(Fields& fields) {
    fields("inputField", inputField);
    fields.Optional("dropdown", dropdown);
}

const std::string& UIDebugInputFieldWithDropdown::Text() const {
    return inputField->GetText();
}

void UIDebugObjectSerializerController::Describe(Fields& fields) {
    fields.Optional("fieldTemplate", fieldTemplate);
    fields.Optional("contentContainer", contentContainer);
}

std::any UIDebugObjectSerializerController::GetData() const {
    RaiseDebugToolsError("UIDebugObjectSerializerController", "GetData", false);
}

void UIDebugToggle::Describe(Fields& fields) {
    fields.Optional("toggle", toggle);
    fields.Optional("labelText", labelText);
}

void UIInventoryFilterDebugTools::Describe(Fields& fields) {
    fields.Optional("label", label);
    fields("toggle", toggle);
}

// Reads the live toggle on each call, so a caller sees a change at once. The toggle must be bound,
// which is why Describe does not mark it optional.
bool UIInventoryFilterDebugTools::IsOn() const {
    return toggle->IsOn();
}

void UIMachinaSkillAutoUseInfoDebugTool::Describe(Fields& fields) {
    fields.Optional("skillIdText", skillIdText);
    fields.Optional("autoUseToggle", autoUseToggle);
}

void UIDebugCharacterInfo::Describe(Fields& fields) {
    // Holds pointers to the members so that the loop hands over the references themselves; copies
    // would leave the members unbound. The row for hpText, for example, becomes
    // fields.Optional("hpText", hpText).
    const std::pair<const char*, Ref<pellinor::Text>*> texts[] = {
        {"nameText", &nameText},
        {"hpText", &hpText},
        {"attackText", &attackText},
        {"defenceText", &defenceText},
        {"resistanceText", &resistanceText},
        {"accuracyText", &accuracyText},
        {"criticalRateText", &criticalRateText},
        {"criticalDamageText", &criticalDamageText},
        {"assistRateText", &assistRateText},
        {"crowdControlResistanceText", &crowdControlResistanceText},
        {"arRateText", &arRateText},
        {"crowdControlMultiplierText", &crowdControlMultiplierText},
        {"statusEffectText", &statusEffectText},
    };
    for (const auto& [name, text] : texts)
        fields.Optional(name, *text);
}

void UIDebugToolsHelper::ConvertToEnum(const std::any&) {
    RaiseDebugToolsError("UIDebugToolsHelper", "ConvertToEnum", false);
}

void UIDebugToolsHelper::IsEnumMember(const std::any&) {
    RaiseDebugToolsError("UIDebugToolsHelper", "IsEnumMember", false);
}

// UIGameplayDebugToolsHost::SetupPanel raises its error with these same two names, so a report
// that carries them can come from either place.
void UIDebugToolsHelper::GetComponetsByEnumType(const SceneObject&) {
    RaiseDebugToolsError("UIDebugToolsHelper", "GetComponetsByEnumType", false);
}

} // namespace pellinor
