#pragma once

#include "engine/ui/button.h"

#include <algorithm>
#include <utility>

namespace engine {

class Text;
enum class Key;

enum class InputContent { Standard, Integer, Alphanumeric, Password };

/// A text that the player types. It takes the keys from a tap on it until Enter, Escape or a press elsewhere.
class InputField : public Selectable {
public:
    Event<std::string> EventValueChanged;
    /// Raised when it gives up the keys; for Enter, after `EventSubmitted`.
    Event<std::string> EventEndEdit;
    Event<std::string> EventSubmitted;

    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { ShowText(); }
    void DrawOverChildren(DrawList& list, const DrawState& state) override;

    const std::string& GetText() const { return text; }
    /// Notifies on a change. The limits bind only what is typed.
    void SetText(std::string_view value) { Set(value, value.size(), true); }
    void SetTextWithoutNotify(std::string_view value) { Set(value, value.size(), false); }
    /// In 16-bit units; 0 for no limit.
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int value) { characterLimit = value; }
    /// The lines that the text may take, wrapped ones included; 0 for no limit. It binds a multi-line field only.
    int LineLimit() const { return lineLimit; }
    void SetLineLimit(int value) { lineLimit = value; }

    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDeselect() override;

protected:
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void Set(std::string_view value, size_t newCaret, bool notify);
    void Type(std::string_view typed);
    void Press(Key key);
    bool Accepts(char32_t character) const;
    bool ExceedsLineLimit(const std::string& candidate);
    void MoveCaret(size_t offset);
    /// The selected bytes, from the anchor to the caret in either order; empty when nothing is selected.
    std::pair<size_t, size_t> Selection() const { return std::minmax(selectionAnchor, caret); }
    bool HasSelection() const { return selectionAnchor != caret; }
    /// Takes the selection out, leaving the caret where it began.
    void EraseSelection();
    /// The character boundary before or after the caret.
    size_t Neighbour(int direction) const;
    /// The offset in the shown label of an offset in the text, which differ for a masked password.
    size_t LabelOffset(size_t offset) const;
    Rect CaretArea() const;
    void ShowText();

    std::string text;
    int characterLimit = 0;
    int lineLimit = 0;
    bool multiline = false;
    InputContent contentType = InputContent::Standard;
    Color accent = Color::WHITE;
    Ref<Text> label, placeholder;

    bool isFocused = false;
    /// In bytes.
    size_t caret = 0;
    /// In bytes; equal to the caret when nothing is selected.
    size_t selectionAnchor = 0;
    double caretMoveTime = 0;
};

} // namespace engine
