// The shorthands that pages are written with. See docs/ui.md.

#include "engine/animation/animator.h"
#include "engine/core/text.h"
#include "engine/render/particle_system.h"
#include "engine/scene/element.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/private/placement.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_particles.h"

namespace engine {
namespace {

using detail::IsWrittenHere;
using detail::Side;

enum class LayoutKind { None, Row, Column, Grid };

constexpr std::string_view LAYOUT_FIELDS[] = {"padding", "gap",    "cell",    "columns",
                                              "rows",    "spread", "reverse", "stretch"};
constexpr std::string_view BOX_ATTRIBUTES[] = {"bg",   "color", "border", "shadow", "sprite",
                                               "blur", "hit",   "ink",    "radius"};

// Counts row by row, three to a row: {0.5, 0.5} gives 1 * 3 + 1 = 4 and {1, 0} gives 2. This ties
// it to the order of the values in Alignment.
Alignment ToAlignment(Vector2 factors) {
    return Alignment(RoundToInt(factors.y * 2) * 3 + RoundToInt(factors.x * 2));
}

// Padding or gap written on the element itself is enough to make a column; coming from a look,
// they are not. A layout attribute wins over both.
LayoutKind TakeLayoutKind(ElementBuilder& element) {
    const bool impliesColumn = IsWrittenHere(element, "padding") || IsWrittenHere(element, "gap");
    return element.Take<LayoutKind>("layout").value_or(impliesColumn ? LayoutKind::Column : LayoutKind::None);
}

/// Gives the element's layout attributes to a group. Those of a look are dropped where the group has no use for them.
void ConfigureGroup(ElementBuilder& element, LayoutKind kind, LayoutGroup* group) {
    // Taken even without a group. An unset axis gets its default: a row centres across its
    // direction with {0, 0.5}, which ToAlignment turns into 3; a column or grid gets {0, 0}, which
    // is 0.
    const Side side = element.Take<Side>("align").value_or(Side());
    const std::vector<Field> fields =
        group ? ListFields([&](Fields& list) { group->Describe(list); }) : std::vector<Field>();
    if (group) {
        group->SetChildAlignment(ToAlignment(side.Or({0, kind == LayoutKind::Row ? 0.5f : 0})));
        // Aligning across the group's direction would not show on children stretched that way, so
        // it turns stretch off. A stretch attribute is applied in the loop below and so still
        // wins.
        if (kind != LayoutKind::Grid && (kind == LayoutKind::Row ? side.y : side.x))
            element.SetField(group, "stretch", "false");
    }
    for (const std::string_view name : LAYOUT_FIELDS) {
        const bool isKnown = std::ranges::find(fields, name, &Field::name) != fields.end();
        // One written on the element itself is left untaken; one that came from a look goes on to
        // Take and is dropped.
        if (!isKnown && IsWrittenHere(element, name))
            continue;
        if (const std::optional<std::string> value = element.Take(name); value && isKnown)
            element.SetField(group, name, *value);
    }
}

/// Calls `add` with the type of the group, and answers the group.
template <class Add>
LayoutGroup* AddGroup(LayoutKind kind, Add add) {
    switch (kind) {
    case LayoutKind::Row: return add(std::type_identity<HorizontalLayoutGroup>());
    case LayoutKind::Column: return add(std::type_identity<VerticalLayoutGroup>());
    case LayoutKind::Grid: return add(std::type_identity<GridLayoutGroup>());
    case LayoutKind::None: break;
    }
    return nullptr;
}

/// What every element takes. It comes last, so that the element's own components get the attributes first.
void Finish(ElementBuilder& element, bool hasContent) {
    detail::Place(element, hasContent);
    if (element.Take<bool>("clip").value_or(false))
        element.Add<RectMask>();
    if (element.Take<bool>("safe").value_or(false))
        element.Add<SafeArea>();
    const std::string controller = element.Take("animator").value_or("");
    // An animator brings a CanvasGroup even when neither attribute is written.
    if (element.Node().Has("alpha") || element.Node().Has("blocksRaycasts") || !controller.empty())
        element.Add<CanvasGroup>();
    if (!controller.empty())
        element.SetField(element.Add<Animator>(), "controller", controller);

    if (const std::optional<std::string> when = element.Take("when")) {
        const Ref<Toggle> toggle = element.GetSceneObject()->GetComponentInParent<Toggle>(true);
        // The code below uses toggle unchecked, so it relies on Fail not returning.
        if (!toggle || (*when != "on" && *when != "off"))
            element.Node().Fail("when is on or off, inside a <toggle>");
        // Compares now and captures the result, since the local string is gone by the time this
        // runs.
        element.Later(
            [toggle, isOn = *when == "on", object = element.GetSceneObject()] { toggle->ShowWhen(isOn, object); });
    }
}

// Settles the layout before the placement, because a group counts as content there, as does
// whatever the caller vouches for with hasOwnContent.
void FinishContainer(ElementBuilder& element, bool hasOwnContent = false) {
    const LayoutKind kind = TakeLayoutKind(element);
    ConfigureGroup(element, kind,
                   AddGroup(kind, [&]<class T>(std::type_identity<T>) -> LayoutGroup* { return element.Add<T>(); }));
    Finish(element, hasOwnContent || kind != LayoutKind::None);
}

Image* AddBox(ElementBuilder& element) {
    const XmlNode& node = element.Node();
    Image* image = element.Add<Image>();
    if (node.Has("color") && !node.Has("bg") && !node.Has("sprite") && !node.Has("border"))
        image->SetBackground(Color::WHITE);
    return image;
}

void AddBoxIfAsked(ElementBuilder& element) {
    if (std::ranges::any_of(BOX_ATTRIBUTES, [&](std::string_view name) { return element.Node().Has(name); }))
        AddBox(element);
}

void BuildPanel(ElementBuilder& element) {
    AddBoxIfAsked(element);
    FinishContainer(element);
}

void BuildCanvas(ElementBuilder& element) {
    AddBoxIfAsked(element);
    // Writing order is what turns the override on, whatever its value, 0 included.
    element.Add<Canvas>()->SetOverrideSorting(element.Node().Has("order"));
    if (element.Node().Get<CanvasMode>("mode") != CanvasMode::World)
        element.Add<CanvasScaler>();
    element.Add<GraphicRaycaster>();
    FinishContainer(element);
}

void BuildImage(ElementBuilder& element) {
    element.Add<Image>();
    // An image scaled to be contained counts as content for the placement, even without a layout.
    FinishContainer(element, element.Node().Get<ImageScaling>("scaling") == ImageScaling::Contain);
}

void BuildBar(ElementBuilder& element) {
    Image* image = element.Add<Image>();
    image->SetFillMethod(FillMethod::Left);
    image->SetFillAmount(element.Take<float>("value").value_or(1));
    FinishContainer(element);
}

Text* AddLabel(ElementBuilder& element, Vector2 defaultAlignment) {
    Text* label = element.Add<Text>();
    label->SetAlignment(ToAlignment(element.Take<Side>("align").value_or(Side()).Or(defaultAlignment)));
    if (element.Node().Has("color"))
        element.SetField(label, "usesInk", "false");
    return label;
}

void BuildText(ElementBuilder& element) {
    // The game's extension of this element looks the key up. Until it has, the key stands in for its text.
    const std::string key = element.Take("key").value_or("");
    const std::string written = Trim(element.Node().text);
    const Side anchor = element.Node().Get<Side>("anchor");
    // An anchor without a horizontal side centres the text; one with a side aligns the text to
    // that side, and with fill or no anchor it starts at 0. An align attribute overrides this in
    // AddLabel.
    const bool isCentered = element.Node().Has("anchor") && element.Node().Get("anchor") != "fill" && !anchor.x;
    AddLabel(element, {anchor.x.value_or(isCentered ? 0.5f : 0), 0.5f})->SetText(written.empty() ? key : written);
    Finish(element, true);
}

void BuildGlyph(ElementBuilder& element) {
    const std::string name = element.Take("glyph").value_or(element.Node().Get("name"));
    if (!TryGetGlyph(name))
        element.Node().Fail("there is no glyph \"" + name + "\"; docs/ui.md tells where to find the names");
    Text* label = AddLabel(element, {0.5f, 0.5f});
    label->SetGlyph(name);
    label->SetFontSize(0);
    label->SetWrap(false);
    Finish(element, true);
}

// Unlike a panel, a widget gets its box whether or not a box attribute is written.
template <class Widget>
void BuildWidget(ElementBuilder& element) {
    AddBox(element);
    element.Add<Widget>();
    FinishContainer(element);
}

void BuildToggle(ElementBuilder& element) {
    BuildWidget<Toggle>(element);
    // Without a group attribute the toggle joins the nearest ToggleGroup above it, or none if
    // there is none.
    if (!element.Node().Has("group"))
        element.Add<Toggle>()->SetGroup(element.GetSceneObject()->GetComponentInParent<ToggleGroup>(true));
}

void BuildSlider(ElementBuilder& element) {
    // Unlike BuildWidget, this adds no box, so box attributes bring no Image here.
    element.Add<Slider>();
    FinishContainer(element);
}

/// Ties the content to the view's top left corner, as long as what it holds along each direction that scrolls.
void AdoptContent(ScrollView& view, RectTransform& content) {
    view.SetContent(&content);
    // Where the anchors coincide, sizeDelta is the size itself; where they span 0 to 1, a delta of
    // 0 makes the content as wide or high as the view. For a vertical scroll with a fixed height
    // of 600 this ends as anchors {0, 1} to {1, 1} and sizeDelta {0, 600}.
    Vector2 anchorMin(0), anchorMax(1), sizeDelta(0);
    std::array<SizeRule, 2> rules{content.GetSizeRule(HORIZONTAL), content.GetSizeRule(VERTICAL)};
    for (const Axis axis : {HORIZONTAL, VERTICAL}) {
        if (!(axis == HORIZONTAL ? view.IsHorizontal() : view.IsVertical())) {
            // The view settles the size in a direction that does not scroll, so a fixed size is
            // given up there.
            rules[axis].mode = SizeMode::Auto;
            continue;
        }
        anchorMin[axis] = anchorMax[axis] = axis == HORIZONTAL ? 0 : 1;
        // The size is read before the anchors change below, since they take part in it.
        if (rules[axis].mode == SizeMode::Fixed)
            sizeDelta[axis] = content.Size()[axis];
        else
            rules[axis].mode = SizeMode::Content;
    }
    content.SetAnchors(anchorMin, anchorMax);
    content.SetPivot({0, 1});
    content.SetSizeDelta(sizeDelta);
    // Pivot and anchors meet at the top left, so a position of 0 lines up the corners. It is
    // measured from them and therefore set after them.
    content.SetAnchoredPosition({0, 0});
    content.SetSizeRule(HORIZONTAL, rules[HORIZONTAL]);
    content.SetSizeRule(VERTICAL, rules[VERTICAL]);
}

void BuildScroll(ElementBuilder& element) {
    AddBoxIfAsked(element);
    ScrollView* view = element.Add<ScrollView>();
    element.Add<RectMask>();

    const LayoutKind kind = TakeLayoutKind(element);
    if (kind != LayoutKind::None) {
        // The group goes on a child, because the view stays the window while the content may grow
        // beyond it. SetChildParent then sends the page's children into that child.
        const Ref<SceneObject> content = SceneObject::Create<RectTransform>("content", view->GetTransform());
        RectTransform::Of(content)->Stretch();
        ConfigureGroup(element, kind, AddGroup(kind, [&]<class T>(std::type_identity<T>) -> LayoutGroup* {
                           return content->AddComponent<T>();
                       }));
        element.SetChildParent(content->GetTransform());
    }
    const std::optional<std::string> direction = element.Take("direction");
    if (direction && direction != "horizontal" && direction != "vertical" && direction != "both")
        element.Node().Fail("direction is horizontal, vertical or both");

    // Put off until the page's children exist, because the content may be the first of them.
    element.Later([view, direction, place = element.Node().place] {
        const Transform& parent = *view->GetTransform();
        RectTransform* content = parent.ChildCount() > 0 ? RectTransform::Of(parent.GetChild(0)) : nullptr;
        if (!content)
            place.Fail("<scroll> needs a layout, or its content as its first child");
        // Without a direction, a content laid out as a row scrolls sideways, and other contents
        // scroll up and down.
        const std::string way =
            direction.value_or(content->FindEnabled<HorizontalLayoutGroup>() ? "horizontal" : "vertical");
        // Two negations, so that "both" switches on both axes.
        view->SetHorizontal(way != "vertical");
        view->SetVertical(way != "horizontal");
        // Comes after the directions, which AdoptContent reads back from the view.
        AdoptContent(*view, *content);
    });
    // A scroll counts as having content only when a maximum size is written, unlike the other
    // containers, for which a layout is enough.
    Finish(element, element.Node().Has("maxHeight") || element.Node().Has("maxWidth"));
}

void BuildParticles(ElementBuilder& element) {
    element.SetField(element.Add<ParticleSystem>(), "local", "true");
    element.Add<UIParticles>();
    Finish(element, true);
}

} // namespace

// The first name is the tag in a page and the last the function that builds it. Widgets that need
// no steps of their own share BuildWidget.
REGISTER_ELEMENT(canvas, RectTransform, BuildCanvas);
REGISTER_ELEMENT(panel, RectTransform, BuildPanel);
REGISTER_ELEMENT(image, RectTransform, BuildImage);
REGISTER_ELEMENT(bar, RectTransform, BuildBar);
REGISTER_ELEMENT(text, RectTransform, BuildText);
REGISTER_ELEMENT(glyph, RectTransform, BuildGlyph);
REGISTER_ELEMENT(button, RectTransform, BuildWidget<Button>);
REGISTER_ELEMENT(toggle, RectTransform, BuildToggle);
REGISTER_ELEMENT(slider, RectTransform, BuildSlider);
REGISTER_ELEMENT(input, RectTransform, BuildWidget<InputField>);
REGISTER_ELEMENT(dropdown, RectTransform, BuildWidget<Dropdown>);
REGISTER_ELEMENT(scroll, RectTransform, BuildScroll);
REGISTER_ELEMENT(uiparticles, RectTransform, BuildParticles);

} // namespace engine
