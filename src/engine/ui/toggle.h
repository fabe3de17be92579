#pragma once

#include "engine/ui/button.h"

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
public:
    void Describe(Fields& fields) override;

    /// Whether a tap may switch off the toggle that is on.
    bool AllowsSwitchOff() const { return allowSwitchOff; }
    /// The enabled toggle that is on, if any.
    Ref<Toggle> ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }

private:
    friend class Toggle;

    bool allowSwitchOff = false;
    std::vector<Ref<Toggle>> toggles;
};

/// The mark that a toggle draws at its left edge.
enum class ToggleIndicator { None, Check, Radio, Switch };

/// An on-off widget: a tab, a check box, a switch or a selectable card.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> EventValueChanged;

    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { ShowState(); }
    void ModifyDraw(DrawState& state) override;
    void Draw(DrawList& list, const DrawState& state) override;

    bool IsOn() const { return isOn; }
    /// Notifies on a change. In a group that allows no switching off, the only toggle that is on stays on.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    void SetGroup(ToggleGroup* value);
    /// Has an object active only while the toggle is on, or only while it is off.
    void ShowWhen(bool state, SceneObject* object);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Set(bool value, bool notify);
    void JoinGroup();
    void LeaveGroup();
    void SwitchOthersOff(bool notify);
    void ShowState();
    void DrawIndicator(DrawList& list, float onAmount) const;

    bool isOn = false;
    Ref<ToggleGroup> group;
    std::vector<Ref<SceneObject>> shownWhenOn, shownWhenOff;
    ToggleIndicator indicator = ToggleIndicator::None;
    Color accent = Color::FromHex(0x5BD6F2);
    /// Drawn over the toggle's own box while it is on.
    Color onBackground = Color::CLEAR;
    std::optional<Color> onBackgroundEnd;
    Color onBorder = Color::CLEAR;
    Color onShadow = Color::CLEAR;
    float onBorderWidth = 3;
    std::optional<Color> onInk;
    double switchTime = -1;
};

} // namespace engine
