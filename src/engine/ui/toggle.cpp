/*
 * Keeps an on-off state that can be exclusive within a group, and draws a change of it as a short
 * fade. Clicks and the public setters go through Set, which applies the group's rule before it
 * stamps the switch time, shows or hides the tied objects and notifies. Draw turns the time since
 * that stamp into an amount from 0 (off) to 1 (on), which the background and the indicator share.
 * A toggle enters its group's list on being enabled and leaves it on being disabled; while it is
 * not active, Set skips the group's rule.
 */
#include "engine/ui/toggle.h"

#include "engine/core/clock.h"
#include "engine/render/draw_list.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

constexpr float SWITCH_SECONDS = 0.12f;
constexpr float MARK_SIZE = 48;
constexpr float SWITCH_WIDTH = 88;
constexpr Color WELL = Color::FromHex(0x0A0F20, 0.8f);
constexpr Color WELL_EDGE = Color::FromHex(0x9AA6C8, 0.6f);
constexpr Color MARK = Color::FromHex(0x0E1428);

Rect Around(Vector2 center, float radius) {
    return Rect::FromMinMax(center - radius, center + radius);
}

/// Two strokes at a right angle, as boxes so that their edges are smooth.
void DrawTick(DrawList& list, Vector2 center, Color color) {
    const auto stroke = [&](Vector2 middle, Vector2 size, float lean) {
        list.AddBox(Rect::FromMinMax(center + middle - size / 2.0f, center + middle + size / 2.0f),
                    {.fill = color, .skew = lean});
    };
    // Both boxes end at a y of -10 from the centre (-4 - 6 and 0 - 10), and their opposite leans
    // bring them together there.
    stroke({-8, -4}, {7, 12}, -1);
    stroke({4, 0}, {7, 20}, 0.9f);
}

} // namespace

REGISTER_COMPONENT(ToggleGroup);
REGISTER_COMPONENT(Toggle);

void ToggleGroup::Describe(Fields& fields) {
    fields("allowSwitchOff", allowSwitchOff);
}

Ref<Toggle> ToggleGroup::ActiveToggle() const {
    const auto found =
        std::ranges::find_if(toggles, [](const Ref<Toggle>& toggle) { return toggle && toggle->IsOn(); });
    return found == toggles.end() ? nullptr : *found;
}

void Toggle::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields("on", isOn);
    fields.Optional("group", group);
    fields.Optional("shownWhenOn", shownWhenOn);
    fields.Optional("shownWhenOff", shownWhenOff);
    fields("indicator", indicator);
    fields("accent", accent);
    fields("onBg", onBackground);
    fields("onBg2", onBackgroundEnd);
    fields("onBorder", onBorder);
    fields("onBorderWidth", onBorderWidth);
    fields("onShadow", onShadow);
    fields("onInk", onInk);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn == value)
        return;
    // Stored before the group is asked, so that AnyTogglesOn below looks for another toggle, and
    // so that the others, when switched off in turn, already find this one on.
    isOn = value;
    if (group && IsActiveAndEnabled()) {
        // A refused switch-off returns before the timer, the redraw and the event, so listeners
        // hear nothing of it.
        if (!isOn && !group->AllowsSwitchOff() && !group->AnyTogglesOn()) {
            isOn = true;
            return;
        }
        SwitchOthersOff(notify);
    }
    switchTime = Clock::RealTime();
    MarkDrawChanged();
    ShowState();
    if (notify)
        EventValueChanged(isOn);
}

void Toggle::SwitchOthersOff(bool notify) {
    // Goes through a copy, because a listener told of the change may enable or disable toggles and
    // so alter the group's list.
    for (const Ref<Toggle>& other : std::vector(group->toggles)) {
        if (isOn && other && other != this)
            other->Set(false, notify);
    }
}

void Toggle::SetGroup(ToggleGroup* value) {
    // Has to run while `group` still names the old group, or an entry would stay behind there. A
    // disabled toggle joins the new group later, in OnEnabled.
    LeaveGroup();
    group = value;
    if (IsActiveAndEnabled())
        JoinGroup();
}

void Toggle::JoinGroup() {
    if (!group)
        return;
    // Listed before the others are switched off, since a group that allows no switching off lets
    // them go only if it finds this toggle on. If two toggles start on, the one enabled later
    // wins.
    group->toggles.emplace_back(this);
    SwitchOthersOff(true);
}

void Toggle::LeaveGroup() {
    if (group)
        std::erase(group->toggles, this);
}

void Toggle::ShowWhen(bool state, SceneObject* object) {
    (state ? shownWhenOn : shownWhenOff).emplace_back(object);
    ShowState();
}

void Toggle::ShowState() {
    // An object in both lists ends up following the on list, which is gone through last.
    for (const bool state : {false, true}) {
        for (const Ref<SceneObject>& object : state ? shownWhenOn : shownWhenOff) {
            if (object)
                object->SetActive(isOn == state);
        }
    }
}

void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    JoinGroup();
}

void Toggle::OnDisabled() {
    LeaveGroup();
    Selectable::OnDisabled();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (IsInteractable())
        SetIsOn(!isOn);
}

void Toggle::ModifyDraw(DrawState& state) {
    Selectable::ModifyDraw(state);
    if (isOn && onInk)
        state.ink = *onInk;
}

void Toggle::Draw(DrawList& list, const DrawState& state) {
    // For a toggle switched off 0.03 s ago, progress is 0.25 and onAmount 0.75.
    const float progress = Clamp01(float(Clock::RealTime() - switchTime) / SWITCH_SECONDS);
    const float onAmount = isOn ? progress : 1 - progress;
    // Asks for another drawing until the fade is over; without it the picture would stop partway.
    if (progress < 1)
        MarkDrawChanged();
    if (onAmount > 0 && (onBackground.a > 0 || onBorder.a > 0)) {
        const Image* image = GetImage();
        const BoxStyle shape = image ? image->Box() : BoxStyle();
        list.SetTint(state.tint.WithAlpha(state.tint.a * onAmount));
        list.AddBox(GetRectTransform().GetRect(), {.fill = onBackground,
                                                   .fillEnd = onBackgroundEnd,
                                                   .gradientAngle = shape.gradientAngle,
                                                   .radii = shape.radii,
                                                   .cut = shape.cut,
                                                   .skew = shape.skew,
                                                   .borderWidth = onBorder.a > 0 ? onBorderWidth : 0,
                                                   .border = onBorder,
                                                   .shadowSize = onShadow.a > 0 ? 18.0f : 0,
                                                   .shadow = onShadow});
        // The indicator applies onAmount to its own colours, so it needs the unfaded tint back.
        list.SetTint(state.tint);
    }
    if (indicator != ToggleIndicator::None)
        DrawIndicator(list, onAmount);
}

void Toggle::DrawIndicator(DrawList& list, float onAmount) const {
    const Rect rect = GetRectTransform().GetRect();
    const float width = indicator == ToggleIndicator::Switch ? SWITCH_WIDTH : MARK_SIZE;
    const Rect well{rect.x, rect.Center().y - MARK_SIZE / 2, width, MARK_SIZE};
    list.AddBox(well, {.fill = indicator == ToggleIndicator::Radio ? WELL : Lerp(WELL, accent, onAmount),
                       .radii = Vector4(indicator == ToggleIndicator::Check ? 10 : MARK_SIZE),
                       .borderWidth = 3,
                       .border = Lerp(WELL_EDGE, accent, onAmount)});

    if (indicator == ToggleIndicator::Check) {
        DrawTick(list, well.Center(), MARK.WithAlpha(onAmount));
    } else if (indicator == ToggleIndicator::Radio) {
        list.AddBox(Around(well.Center(), 13), {.fill = accent.WithAlpha(onAmount), .radii = Vector4(MARK_SIZE)});
    } else {
        // The knob's centre runs from 24 to 64 past the well's left edge, and is at 44 halfway.
        const Vector2 knob(well.x + MARK_SIZE / 2 + (SWITCH_WIDTH - MARK_SIZE) * onAmount, well.Center().y);
        list.AddBox(Around(knob, 17),
                    {.fill = Lerp(WELL_EDGE.WithAlpha(1), Color::WHITE, onAmount), .radii = Vector4(MARK_SIZE)});
    }
}

} // namespace engine
