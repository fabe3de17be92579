/*
 * Edits a line or block of UTF-8 text and shows it through a label. While the field is focused,
 * OnUpdate sends each keystroke to Press or Type, which change the text through Set and the caret
 * through MoveCaret; both end in ShowText. The caret and the selection anchor are byte offsets
 * into `text`, not character counts. DrawOverChildren adds the frame, selection and caret on top.
 */
#include "engine/ui/input_field.h"

#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/os/device.h"
#include "engine/render/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text/rich_text.h"

namespace engine {
namespace {

constexpr float CARET_WIDTH = 3;
constexpr double BLINK_SECONDS = 1;
constexpr std::string_view MASK = "\u2022";

// One bullet for each code point, whatever its length in bytes.
std::string Masked(std::string_view text) {
    std::string masked;
    for (size_t count = DecodeUtf8(text).size(); count > 0; --count)
        masked += MASK;
    return masked;
}

} // namespace

REGISTER_COMPONENT(InputField);

void InputField::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields("text", text);
    fields("characterLimit", characterLimit);
    fields("lineLimit", lineLimit);
    fields("multiline", multiline);
    fields("contentType", contentType);
    fields("accent", accent);
    fields.Optional("inputLabel", label);
    fields.Optional("inputPlaceholder", placeholder);
}

// An unchanged text returns early, with no event and the caret where it was. Listeners run last,
// when text, caret and label already agree.
void InputField::Set(std::string_view value, size_t newCaret, bool notify) {
    std::string valid = MakeValidUtf8(value);
    if (valid == text)
        return;
    text = std::move(valid);
    // Repairing invalid UTF-8 can change the length, so a caret meant for the end is put at the
    // new end.
    MoveCaret(newCaret == value.size() ? text.size() : newCaret);
    if (notify)
        EventValueChanged(text);
}

// Drops any selection by bringing the anchor along, so code that wants one must set the anchor
// afterwards. The new time restarts the blink, which keeps the caret visible while it moves.
void InputField::MoveCaret(size_t offset) {
    caret = std::min(offset, text.size());
    selectionAnchor = caret;
    caretMoveTime = Clock::RealTime();
    ShowText();
}

// Translates an offset in `text` to one in the label, which differs for masked text. With "aé" and
// offset 3, two characters come before it, and their bullets take 3 bytes each, giving 6.
size_t InputField::LabelOffset(size_t offset) const {
    return contentType == InputContent::Password ? Masked(text.substr(0, offset)).size() : offset;
}

// Callers check first that there is a label.
Rect InputField::CaretArea() const {
    return label->CharacterArea(LabelOffset(caret));
}

void InputField::ShowText() {
    if (placeholder)
        placeholder->SetActive(text.empty());
    if (!label)
        return;
    label->SetText(contentType == InputContent::Password ? Masked(text) : text);

    // The label slides so that the caret stays in view.
    RectTransform& rect = label->GetRectTransform();
    // Without focus the label returns to its starting place. With focus, a caret at x 340 in a
    // line that ends at 300 slides it by 300 - 340 - 3 = -43; a multiline caret 20 below the
    // bottom edge slides it up by 20.
    Vector2 slide(0);
    if (isFocused) {
        const Rect area = CaretArea();
        slide = multiline ? Vector2(0, std::max(rect.GetRect().y - area.y, 0.0f))
                          : Vector2(std::min(rect.GetRect().XMax() - area.x - CARET_WIDTH, 0.0f), 0);
    }
    rect.SetAnchoredPosition(slide);
}

void InputField::ActivateInputField() {
    if (isFocused || !IsActiveAndEnabled() || !IsInteractable())
        return;
    Select();
    isFocused = true;
    // Comes after the flag is set, because ShowText makes room for the caret only in a focused
    // field.
    MoveCaret(text.size());
}

void InputField::DeactivateInputField() {
    // The flag is cleared before the event goes out, so each focus ends with one event even if a
    // listener calls this again.
    if (!std::exchange(isFocused, false))
        return;
    ShowText();
    EventEndEdit(text);
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // The press that gives focus leaves the caret at the end; only later presses place it.
    // Passwords are left out because a boundary in the bullets is not an offset into the text.
    const bool wasFocused = isFocused;
    ActivateInputField();
    if (!wasFocused || !label || contentType == InputContent::Password)
        return;
    if (const std::optional<Vector2> point = label->GetRectTransform().TryScreenToLocal(eventData.position))
        MoveCaret(label->NearestBoundary(*point));
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDisabled() {
    DeactivateInputField();
    Selectable::OnDisabled();
}

void InputField::OnUpdate() {
    if (!isFocused)
        return;
    for (const Keystroke& stroke : Service<Input>().Keystrokes()) {
        // Escape, Enter or a listener can end the focus partway through a frame's keystrokes; the
        // rest are then ignored.
        if (!isFocused)
            return;
        if (const Key* key = std::get_if<Key>(&stroke))
            Press(*key);
        else
            Type(std::get<std::string>(stroke));
    }
}

// Integer takes the digits 0 to 9 and no sign. The test for 128 keeps std::isalpha within the
// range it is defined for. Other types refuse control characters such as tab, and take a line
// break only when multiline.
bool InputField::Accepts(char32_t character) const {
    const bool isDigit = character >= '0' && character <= '9';
    if (contentType == InputContent::Integer)
        return isDigit;
    if (contentType == InputContent::Alphanumeric)
        return isDigit || (character < 128 && std::isalpha(int(character)));
    return character >= ' ' || (character == '\n' && multiline);
}

// Only the label knows where lines wrap, so the candidate is put into it, counted, and replaced by
// the real text again. A limit of 0 or less means none.
bool InputField::ExceedsLineLimit(const std::string& candidate) {
    if (!multiline || lineLimit <= 0 || !label)
        return false;
    label->SetText(candidate);
    const int lineCount = label->LineCount();
    ShowText();
    return lineCount > lineLimit;
}

void InputField::EraseSelection() {
    const auto [from, to] = Selection();
    Set(std::string(text).erase(from, to - from), from, true);
    MoveCaret(from);
}

void InputField::Type(std::string_view typed) {
    if (HasSelection() && !typed.empty())
        EraseSelection();
    std::string edited = text;
    size_t position = caret;
    // Characters are tried one by one: an unaccepted one is skipped, but the first that breaks a
    // limit ends the input. With a limit of 5, pasting "defg" after "abc" gives "abcde". The limit
    // counts UTF-16 units, so a character outside the basic plane uses up two.
    for (const char32_t character : DecodeUtf8(typed)) {
        if (!Accepts(character))
            continue;
        const std::string bytes = EncodeUtf8({&character, 1});
        std::string candidate = std::string(edited).insert(position, bytes);
        if ((characterLimit > 0 && Utf16Length(candidate) > characterLimit) || ExceedsLineLimit(candidate))
            break;
        edited = std::move(candidate);
        position += bytes.size();
    }
    // One call for the whole input, so a long paste reports a single change for what it inserted.
    Set(edited, position, true);
}

// Steps over a whole character: in "aé" the boundaries are 0, 1 and 3, so left of 3 is 1. The
// search needs them sorted, with 0 and the text's end among them. At either end the caret itself
// comes back, which makes an erase there remove nothing.
size_t InputField::Neighbour(int direction) const {
    const std::vector<size_t> boundaries = CharacterBoundaries(text);
    if (direction > 0)
        return caret < text.size() ? *std::ranges::upper_bound(boundaries, caret) : caret;
    return caret > 0 ? *std::prev(std::ranges::lower_bound(boundaries, caret)) : caret;
}

void InputField::Press(Key key) {
    // The caret lands on `from`, which is the previous boundary for Backspace and the present
    // caret for Delete.
    const auto erase = [&](size_t from, size_t to) { Set(std::string(text).erase(from, to - from), from, true); };
    const bool control = Service<Input>().IsKeyHeld(Key::Control);
    const bool secret = contentType == InputContent::Password;
    switch (key) {
    case Key::Backspace:
        if (HasSelection())
            return EraseSelection();
        return erase(Neighbour(-1), caret);
    case Key::Delete:
        if (HasSelection())
            return EraseSelection();
        return erase(caret, Neighbour(1));
    // With a selection, the arrows go to its near edge instead of stepping past it.
    case Key::Left: return MoveCaret(HasSelection() ? Selection().first : Neighbour(-1));
    case Key::Right: return MoveCaret(HasSelection() ? Selection().second : Neighbour(1));
    case Key::Home: return MoveCaret(0);
    case Key::End: return MoveCaret(text.size());
    case Key::A:
        if (control) {
            // Must come before the anchor is set, since moving the caret resets the anchor.
            MoveCaret(text.size());
            selectionAnchor = 0;
        }
        return;
    case Key::C:
    case Key::X:
        // A password is never put on the clipboard.
        if (!control || !HasSelection() || secret)
            return;
        Service<Device>().SetClipboardText(text.substr(Selection().first, Selection().second - Selection().first));
        if (key == Key::X)
            EraseSelection();
        return;
    case Key::V:
        // Goes through Type, so pasted text meets the same filter and limits as typed text.
        if (control)
            Type(Service<Device>().ClipboardText());
        return;
    case Key::Escape: return DeactivateInputField();
    case Key::Enter:
        if (multiline)
            return Type("\n");
        // Submission is reported while the field is still focused, and the end of editing follows
        // it.
        EventSubmitted(text);
        return DeactivateInputField();
    default: return;
    }
}

void InputField::DrawOverChildren(DrawList& list, const DrawState& state) {
    if (!isFocused || !label)
        return;
    // The caret blinks, and the selection follows the keys.
    MarkDrawChanged();
    const RectTransform& rect = GetRectTransform();
    if (const Image* image = GetImage())
        list.AddBox(rect.GetRect(),
                    {.fill = Color::CLEAR, .radii = image->Box().radii, .borderWidth = 3, .border = accent});
    if (HasSelection()) {
        // The selected characters are shaded a box per run of them on one line.
        const auto [from, to] = Selection();
        // Character areas are in the label's space, and the label slides, so its points go through
        // world space to the field's.
        const auto toField = [&](Vector2 local) {
            return Vector2(rect.InverseTransformPoint(label->GetTransform()->TransformPoint({local, 0})));
        };
        std::optional<Rect> run;
        const auto shade = [&] {
            if (run)
                list.AddBox(*run, {.fill = accent.WithAlpha(0.35f)});
            run.reset();
        };
        for (const size_t boundary : CharacterBoundaries(text)) {
            if (boundary < from || boundary >= to)
                continue;
            const Rect area = label->CharacterArea(LabelOffset(boundary));
            const Vector2 min = toField(area.Min()), max = toField(area.Max());
            const Rect box{std::min(min.x, max.x), std::min(min.y, max.y), std::abs(max.x - min.x),
                           std::abs(max.y - min.y)};
            // A bottom edge more than half a unit away means a new line: characters at y 20, 20
            // and 0 make two boxes.
            if (run && std::abs(box.y - run->y) > 0.5f)
                shade();
            if (!run)
                run = box;
            else
                run->width = std::max(run->XMax(), box.XMax()) - run->x;
        }
        // The last run has no following line to close it.
        shade();
    }
    // Visible for the first half of each period: 0.3 seconds after a move the caret shows, at 0.7
    // it does not.
    if (std::fmod(Clock::RealTime() - caretMoveTime, BLINK_SECONDS) > BLINK_SECONDS / 2)
        return;
    const Rect area = CaretArea();
    const Vector3 foot = rect.InverseTransformPoint(label->GetTransform()->TransformPoint({area.Min(), 0}));
    list.AddBox({foot.x, foot.y, CARET_WIDTH, area.height}, {.fill = accent});
}

} // namespace engine
