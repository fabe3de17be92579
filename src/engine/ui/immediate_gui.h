#pragma once

#include "engine/scene/asset.h"
#include "engine/scene/component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RectTransform;

/// An interface that its owner describes anew every frame, as if drawing it: columns, boxes and scroll lists of labels
/// and buttons, laid out by the element this sits on. The elements are made from scene-set templates and kept while
/// the frames ask for the same controls in the same order; only their texts are updated. A button answers true in the
/// frame after it was clicked. A frame that describes nothing hides the interface.
class ImmediateGui : public Component {
public:
    void Describe(Fields& fields) override;

    /// Starts a frame's description. Texts take `fontSize`; a height or width of 0 keeps the template's.
    void Begin(float fontSize);
    /// Builds or updates the elements for what was described.
    void End();

    void Label(std::string_view text, float height = 0);
    bool Button(std::string_view text, float height = 0, float width = 0);
    void BeginColumn(float width = 0);
    void EndColumn() { EndGroup(); }
    /// A framed column with its title on top.
    void BeginBox(std::string_view title);
    void EndBox() { EndGroup(); }
    void BeginScrollView(float width, float height);
    void EndScrollView() { EndGroup(); }

    /// The texts of the controls shown, in the order they were described.
    std::vector<std::string> ShownTexts() const;
    /// Clicks the shown button with that text, as a pointer would; false when there is none.
    bool ClickButton(std::string_view text);

private:
    enum class Kind { Label, Button, Column, Box, Scroll };
    struct Control {
        Kind kind = Kind::Label;
        std::string text;
        float width = 0, height = 0;
        int parent = -1;

        bool SameShape(const Control& other) const {
            return kind == other.kind && parent == other.parent && width == other.width && height == other.height;
        }
    };

    void Add(Kind kind, std::string_view text, float width, float height);
    void EndGroup();
    void Rebuild();
    Transform* ChildParentOf(int index) const;
    const Shared<Template>& TemplateOf(Kind kind) const;

    Shared<Template> labelTemplate, buttonTemplate, columnTemplate, boxTemplate, scrollTemplate;

    float fontSize = 16;
    std::vector<Control> controls;
    std::vector<int> openGroups;
    std::vector<Control> shown;
    std::vector<Ref<SceneObject>> elements;
    std::vector<int> clicked, pendingClicks;
};

} // namespace engine
