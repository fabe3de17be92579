#pragma once

#include "game/debug/ui_debug_tools.h"

namespace engine {
class Dropdown;
class InputField;
class Toggle;
} // namespace engine

namespace pellinor {

class CharacterStatsController;
class CharacterStatusEffectHandler;

/// A field of an edited record, shown by name and value. Reading it back is switched off in this build.
class UIDebugInputFieldController : public Component {
public:
    void Describe(Fields& fields) override;
    void SetName(const std::string&) {}
    void SetValue(const std::string&) {}
    void SetIsReadOnly(bool) {}
    std::string GetValue() const;

private:
    Ref<Text> propertyName;
    Ref<InputField> propertyValue;
};

/// A text field with a dropdown of suggestions.
class UIDebugInputFieldWithDropdown : public Component {
public:
    Event<const std::string&> EventInputValueChanged;

    void Describe(Fields& fields) override;
    const std::string& Text() const;
    void Init(const std::vector<std::string>&) {}
    void Dispose() {}

private:
    Ref<InputField> inputField;
    Ref<Dropdown> dropdown;
    std::vector<std::string> options;
};

/// The editor of a record's fields. Building and reading it are switched off in this build.
class UIDebugObjectSerializerController : public Component {
public:
    void Describe(Fields& fields) override;
    void SetupData(const std::any&) {}
    std::any GetData() const;

private:
    Ref<SceneObject> fieldTemplate;
    Ref<Transform> contentContainer;
};

/// A named toggle of a debug panel.
class UIDebugToggle : public Component {
public:
    Event<const std::string&, bool> EventToggleValueChanged;

    void Describe(Fields& fields) override;

private:
    Ref<Toggle> toggle;
    Ref<pellinor::Text> labelText;
    std::string toggleId;
};

/// A category filter of the inventory panel.
class UIInventoryFilterDebugTools : public Component {
public:
    void Describe(Fields& fields) override;
    bool IsOn() const;
    void Init(const std::string&, const std::function<void()>&) {}
    void Dispose() {}

private:
    Ref<pellinor::Text> label;
    Ref<Toggle> toggle;
    std::string ItemCategory;
};

/// A machina skill's automatic-use row of the machina panel.
class UIMachinaSkillAutoUseInfoDebugTool : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(int, const std::function<void(int, bool)>&) {}
    void Dispose() {}
    void Show() {}
    void Hide() {}
    void SetData(const MachinaSkillStatusModel&) {}
    void ToggleAutoUse(bool) {}

private:
    Ref<pellinor::Text> skillIdText;
    Ref<Toggle> autoUseToggle;
};

/// A character's stats and status effects in the stats panel.
class UIDebugCharacterInfo : public Component {
public:
    static constexpr float UPDATE_STATUS_EFFECT_INTERVAL = 0.1f;
    static constexpr char SHORT_DECIMAL_FORMAT[] = "F1";

    void Describe(Fields& fields) override;
    void Init(CharacterStatsController*, CharacterStatusEffectHandler*) {}
    void Dispose() {}

private:
    Ref<pellinor::Text> nameText, hpText, attackText, defenceText, resistanceText, accuracyText, criticalRateText;
    Ref<pellinor::Text> criticalDamageText, assistRateText, crowdControlResistanceText, arRateText;
    Ref<pellinor::Text> crowdControlMultiplierText, statusEffectText;
};

/// The place of a field of an edited record in the record editor.
struct DebugSerializedOrderAttribute {
    explicit DebugSerializedOrderAttribute(int order) : Order(order) {}
    int Order;
};

namespace UIDebugToolsHelper {
[[noreturn]] void ConvertToEnum(const std::any& value);
[[noreturn]] void IsEnumMember(const std::any& value);
[[noreturn]] void GetComponetsByEnumType(const SceneObject& sceneObject);
} // namespace UIDebugToolsHelper

} // namespace pellinor
