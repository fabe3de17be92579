/*
 * Turns an element's placement attributes into the anchors, pivot, size, margin and size rules of
 * its rectangle. For both axes, Place has FindExtent look for the first attribute that SizeWord
 * can read as a size, and ReadExtent makes a rule of that word. A Side counts from the top left,
 * while anchors count from the bottom, so Place flips the vertical part.
 */
#include "engine/ui/private/placement.h"

#include "engine/core/text.h"
#include "engine/scene/element.h"
#include "engine/ui/rect_transform.h"

namespace engine::detail {
namespace {

/// The size asked for on one axis.
struct Extent {
    SizeRule rule{.mode = SizeMode::Auto};
    float size = 0;
    /// The attribute that decided it.
    const XmlAttribute* source = nullptr;
};

// "50%" becomes a share of 0.5, and a plain number keeps the default rule. Fail has to leave the
// function, since the empty number would be read next.
Extent ReadExtent(const std::string& word, const XmlAttribute& source) {
    if (word == "auto")
        return {{.mode = SizeMode::Content}, 0, &source};
    if (word == "fill")
        return {{.mode = SizeMode::Share}, 0, &source};
    const bool isPercent = word.ends_with('%');
    const std::optional<float> number = TryParseFloat(word.substr(0, word.size() - isPercent));
    if (!number)
        source.place.Fail(fmt::format("{}: \"{}\" is not a number, a percentage, auto or fill", source.name, word));
    return isPercent ? Extent{{.mode = SizeMode::Share, .share = *number / 100}, 0, &source}
                     : Extent{{}, *number, &source};
}

/// What an attribute says about the size on an axis, if anything.
std::optional<std::string> SizeWord(const XmlAttribute& attribute, Axis axis) {
    const std::string& name = attribute.name;
    const std::string& value = attribute.value;
    if (name == (axis == HORIZONTAL ? "width" : "height"))
        return value;
    if (name == "anchor" && value == "fill")
        return "fill";
    if (name == "size") {
        const std::vector<std::string> words = SplitNonEmpty(value, " ");
        if (words.empty() || words.size() > 2)
            attribute.place.Fail("size takes one value or two");
        return words[axis % words.size()];
    }
    if (name != "fill" && name != "fit")
        return std::nullopt;
    if (value != "true" && value != "false" && value != "both" && value != "width" && value != "height")
        attribute.place.Fail(name + " is true, width or height");
    // No answer for an axis lets a later attribute decide it, so a fill of "width" leaves the
    // height open.
    if (value == "false" || value == (axis == HORIZONTAL ? "height" : "width"))
        return std::nullopt;
    return name == "fill" ? "fill" : "auto";
}

/// The element's own attributes come before its look's, so the first that speaks of an axis decides it.
Extent FindExtent(ElementBuilder& element, Axis axis) {
    Extent extent;
    for (const XmlAttribute& attribute : element.Node().attributes) {
        if (const std::optional<std::string> word = SizeWord(attribute, axis)) {
            extent = ReadExtent(*word, attribute);
            break;
        }
    }
    const std::string_view minName = axis == HORIZONTAL ? "minWidth" : "minHeight";
    // A minimum that comes from a look is dropped when the element itself writes a size or growth,
    // unless it writes the minimum too. A maximum applies wherever it was written.
    const bool isSizedHere =
        IsWrittenHere(element, "grow") || (extent.source && IsWrittenHere(element, extent.source->name));
    if (const auto min = element.Take<float>(minName); min && (!isSizedHere || IsWrittenHere(element, minName)))
        extent.rule.min = *min;
    extent.rule.max = element.Take<float>(axis == HORIZONTAL ? "maxWidth" : "maxHeight").value_or(extent.rule.max);
    return extent;
}

} // namespace

std::optional<Side> Side::TryParse(std::string_view text) {
    Side side;
    bool isCentered = false;
    for (const std::string& word : SplitNonEmpty(text, "- ")) {
        if (word == "left" || word == "right")
            side.x = word == "right";
        else if (word == "top" || word == "bottom")
            side.y = word == "bottom";
        else if (word == "middle")
            side.y = 0.5f;
        else if (word == "center")
            isCentered = true;
        else if (word != "fill")
            return std::nullopt;
    }
    // Done after the loop so that word order does not matter. It fills only the axes still open:
    // "top center" is 0.5 across and 0 down.
    if (isCentered)
        side = {side.x.value_or(0.5f), side.y.value_or(0.5f)};
    return side;
}

std::string Side::ToString() const {
    const auto word = [](std::optional<float> at, std::string_view start, std::string_view middle,
                         std::string_view end) {
        return !at ? "" : *at == 0 ? start : *at == 1 ? end : middle;
    };
    return fmt::format("{} {}", word(y, "top", "middle", "bottom"), word(x, "left", "center", "right"));
}

bool IsWrittenHere(const ElementBuilder& element, std::string_view attribute) {
    const XmlAttribute* found = element.Node().Find(attribute);
    return found && found->scope == element.Node().scopes.back();
}

void Place(ElementBuilder& element, bool hasContent) {
    // FindExtent reads these from the node's own list, so their values are dropped here.
    for (const std::string_view attribute : {"size", "width", "height", "fill", "fit"})
        element.Take(attribute);
    const std::optional<Side> side = element.Take<Side>("anchor");
    const Vector2 fromTop = side.value_or(Side()).Or({0.5f, 0.5f});
    const Vector2 anchor(fromTop.x, 1 - fromTop.y);
    const Insets margin = element.Take<Insets>("margin").value_or(Insets());
    const Vector2 lowMargin(margin.left, margin.bottom), highMargin(margin.right, margin.top);
    const std::optional<Vector2> ownPivot = element.Take<Vector2>("pivot");

    RectTransform& rect = *RectTransform::Of(element.GetSceneObject());
    Vector2 anchorMin = anchor, anchorMax = anchor, pivot = ownPivot.value_or(anchor), sizeDelta(0);
    Vector2 position = element.Take<Vector2>("offset").value_or(Vector2(0));
    std::array<SizeRule, 2> rules;
    for (const Axis axis : {HORIZONTAL, VERTICAL}) {
        const Extent extent = FindExtent(element, axis);
        rules[axis] = extent.rule;
        // Auto spans the parent unless the element has both an anchor and content. It then keeps a
        // point anchor, and the layout pass sizes it to the content.
        const bool spans = extent.rule.mode == SizeMode::Auto && (!side || !hasContent);
        if (spans || extent.rule.mode == SizeMode::Share) {
            const float share = extent.rule.share;
            // The anchor splits the room that the share leaves: a share of 0.5 runs from 0.25 to
            // 0.75 when centred, and from 0.5 to 1 with an anchor of 1.
            anchorMin[axis] = anchor[axis] * (1 - share);
            anchorMax[axis] = anchorMin[axis] + share;
            sizeDelta[axis] = -lowMargin[axis] - highMargin[axis];
            // The position is the pivot's. Margins of 10 and 30 with a pivot of 0.5 give a size
            // delta of -40 and a shift of 10 - 20 = -10, which leaves the low edge 10 inside.
            position[axis] += lowMargin[axis] + sizeDelta[axis] * pivot[axis];
        } else {
            sizeDelta[axis] = extent.size;
            // At a point anchor only the low margin counts at 0, only the high one at 1, and half
            // of both in the centre.
            position[axis] += lowMargin[axis] * (1 - anchor[axis]) - highMargin[axis] * anchor[axis];
        }
    }

    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(position);
    rect.SetSizeRule(HORIZONTAL, rules[HORIZONTAL]);
    rect.SetSizeRule(VERTICAL, rules[VERTICAL]);
    rect.SetMargin(margin);
    // An anchor written on the element itself takes it out of its parent's layout; one from a look
    // does not.
    rect.SetIgnoreLayout(rect.Parent() && IsWrittenHere(element, "anchor"));
}

} // namespace engine::detail
