/*
 * Finds objects by a path through the visible tree, presses them as a finger would, and looks for
 * faults in the layout. Searches and checks share one walk, `VisitShown`, which skips whatever is
 * hidden together with its children. `AimAt` decides by raycast whether a press at a point would
 * reach its target, and `Reach` repeats that over frames until the target can be pressed and is at
 * rest. Input is fed to the engine's queue and takes effect only as frames are stepped, so the
 * gestures step frames between their events.
 */
#include "support/engine/screen_driver.h"

#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/click_throttle.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_component.h"

namespace engine {
namespace {

using Objects = std::vector<Ref<SceneObject>>;

constexpr std::string_view TEXT_STEP = "text=";

/// Of the object itself, supposing that its parent shows.
bool IsShown(const SceneObject& object) {
    constexpr float FAINTEST = 0.01f;
    if (!object.IsActiveSelf() || object.IsBeingDestroyed())
        return false;
    const Ref<Canvas> canvas = object.GetComponent<Canvas>();
    const Ref<CanvasGroup> group = object.GetComponent<CanvasGroup>();
    // A disabled canvas hides the object, whereas a disabled group counts for nothing and its
    // alpha is ignored.
    return !(canvas && !canvas->IsEnabled()) && !(group && group->IsEnabled() && group->Alpha() < FAINTEST);
}

// Visits a parent before its children, in tree order, with depth 0 for the starting object. A
// hidden object ends the walk there, which is why `IsShown` need not look at parents.
void VisitShown(SceneObject& object, const std::function<void(SceneObject&, int)>& visit, int depth = 0) {
    if (!IsShown(object))
        return;
    visit(object, depth);
    for (const Transform* child : object.GetTransform()->Children())
        VisitShown(*child->GetSceneObject(), visit, depth + 1);
}

std::string OwnText(const SceneObject& object) {
    const Ref<Text> label = object.GetComponent<Text>();
    return label && label->IsEnabled() && !label->GetText().empty() ? label->PlainText() : "";
}

// Takes one step of a path: searches at any depth below the scopes, and counts the scopes
// themselves only if `includeScopes` is set.
Objects Match(const Objects& scopes, bool includeScopes, std::string_view step) {
    std::optional<int> index;
    // A number in brackets at the end picks one match, counted from zero: `Row[2]` is the third
    // Row. Brackets that hold no number stay part of the name.
    if (const size_t bracket = step.rfind('['); bracket != step.npos && step.ends_with(']')) {
        index = TryParseInt(step.substr(bracket + 1, step.size() - bracket - 2));
        if (index)
            step = step.substr(0, bracket);
    }
    Objects found;
    for (const auto& scope : scopes) {
        VisitShown(*scope, [&](SceneObject& object, int depth) {
            const bool isMatch = step.starts_with(TEXT_STEP)
                                     ? ContainsText(OwnText(object), step.substr(TEXT_STEP.size()))
                                     : object.Id() == step || object.Name() == step;
            // When one scope lies inside another, the walks meet the same object twice; it is kept
            // once, so that the index counts right.
            if (isMatch && (depth > 0 || includeScopes) && std::ranges::find(found, Ref(&object)) == found.end())
                found.emplace_back(&object);
        });
    }
    if (!index)
        return found;
    // The index counts over the matches of all scopes together. One that is out of range finds
    // nothing and does not throw, so a wait can go on until enough rows exist.
    return *index >= 0 && *index < int(found.size()) ? Objects{found[*index]} : Objects{};
}

/// An object of the 3D scene is the point at which the main camera sees it.
Rect ScreenRectOf(const SceneObject& object) {
    if (const RectTransform* rect = RectTransform::Of(&object))
        return rect->ScreenRect();
    const Ref<Camera> camera = Camera::Main();
    const Vector3 point = camera ? camera->WorldToScreenPoint(object.GetTransform()->Position()) : VECTOR_BACK;
    // A point behind the camera, or no camera at all, gives a spot outside the screen, which
    // `AimAt` then passes over.
    return point.z > 0 ? Rect{point.x, point.y, 0, 0} : Rect{-1, -1, 0, 0};
}

/// Whether a press that hits `hit` counts as one on `target`: on a part of it, or on the button that it decorates.
bool IsPressOn(const SceneObject& target, const SceneObject* hit) {
    // An object of the 3D scene is not among the UI's hits, so a press reaches it if no part of
    // the UI that handles clicks is in front.
    if (!RectTransform::Of(&target))
        return !hit || !hit->GetComponentInParent<IPointerClickHandler>();
    if (!hit)
        return false;
    if (hit->GetTransform()->IsChildOf(target.GetTransform()))
        return true;
    // Covers a label without a handler of its own when the ray hits another part of the same
    // button: both lead up to one handler. A missing handler must not match, or two plain pictures
    // would count as one button.
    const Ref<IPointerHandler> handler = target.GetComponentInParent<IPointerHandler>();
    return !target.GetComponent<IPointerHandler>() && handler &&
           handler == hit->GetComponentInParent<IPointerHandler>();
}

struct Aim {
    // Set only if a press there would reach the target. Otherwise `obstacle` says why not, worded
    // to follow the target's name in an error.
    std::optional<Vector2> point;
    std::string obstacle;
};

/// Whether a group over `hit` holds its presses back for now, as a popup's does while it opens.
bool IsHeldBack(const SceneObject& hit) {
    for (const Transform* at = hit.GetTransform(); at; at = at->Parent()) {
        if (const Ref<CanvasGroup> group = at->GetSceneObject()->GetComponent<CanvasGroup>();
            group && group->IsEnabled() && !group->IsInteractable())
            return true;
    }
    return false;
}

/// Tries the middle first, then points around it, as a finger would for a partly covered button.
Aim AimAt(const SceneObject& target) {
    const Rect area = ScreenRectOf(target), screen = Rect::FromMinMax({0, 0}, Service<Screen>().Size());
    Aim aim{{}, "is off the screen"};
    // The shares are fractions of the rectangle: for one at (200,100) of 100 by 50, the middle is
    // (250,125) and the next point (220,110). The middle comes again at the end, so that after a
    // failure the obstacle named is the one over the middle, if that is on the screen.
    for (const Vector2& share : {Vector2(.5, .5), {.2, .2}, {.8, .2}, {.2, .8}, {.8, .8}, {.5, .5}}) {
        const Vector2 point = area.Min() + area.Size() * share;
        if (!screen.Contains(point))
            continue;
        const Objects hits = Service<EventSystem>().RaycastAll(point);
        const SceneObject* hit = hits.empty() ? nullptr : hits.front().Get();
        // The first point that lands on the target settles the answer. A group or throttle that
        // refuses presses there is reported at once, without trying the other points.
        if (IsPressOn(target, hit)) {
            const Ref<IClickThrottle> throttle = hit ? hit->GetComponentInParent<IClickThrottle>() : nullptr;
            if (hit && IsHeldBack(*hit))
                return Aim{{}, "lies in a group that takes no presses"};
            return throttle && !throttle->CanInteract() ? Aim{{}, "ignores clicks"} : Aim{point};
        }
        aim.obstacle = hit ? "is covered by " + hit->Path() : "takes no presses";
    }
    return aim;
}

/// Whether `object` fills its parent under what else the parent holds, as a card's own button or a popup's backdrop
/// does, and `hit` is of that.
bool IsBackingOf(const SceneObject& object, const SceneObject& hit) {
    constexpr float SLACK = 1;
    const Transform* parent = object.GetTransform()->Parent();
    const RectTransform* outer = parent ? RectTransform::Of(parent->GetSceneObject()) : nullptr;
    // The caller has made sure that `object` has a rectangle; the parent may have none, and then
    // there is nothing to fill.
    if (!outer || !hit.GetTransform()->IsChildOf(parent))
        return false;
    const Rect area = RectTransform::Of(&object)->ScreenRect(), whole = outer->ScreenRect();
    return Distance(area.Min(), whole.Min()) <= SLACK && Distance(area.Max(), whole.Max()) <= SLACK;
}

} // namespace

// Follows the path step by step, each step searching within the matches of the one before. A step
// need not name a direct child: `Shop/Buy` finds a Buy at any depth under Shop.
Objects ScreenDriver::FindAll(std::string_view path) const {
    Objects found = RootObjects();
    for (bool isFirst = true;; isFirst = false) {
        // A text step takes the whole rest of the path, so the text may contain slashes, and
        // nothing can follow it.
        const size_t end = path.starts_with(TEXT_STEP) ? path.npos : path.find('/');
        // Only the first step and a text step may match the scope itself, so `Buy/text=OK` also
        // finds a label that sits on Buy.
        found = Match(found, isFirst || path.starts_with(TEXT_STEP), path.substr(0, end));
        if (end == path.npos)
            return found;
        path.remove_prefix(end + 1);
    }
}

// Of several matches the first is taken, and none is an error. Use `FindAll` where finding nothing
// is a valid answer.
Ref<SceneObject> ScreenDriver::Find(std::string_view path) const {
    const Objects found = FindAll(path);
    if (found.empty())
        throw DriveError(fmt::format("\"{}\" is not visible", path));
    return found.front();
}

std::string ScreenDriver::TextOf(std::string_view path) const {
    std::vector<std::string> texts;
    VisitShown(*Find(path), [&](SceneObject& object, int) { texts.push_back(OwnText(object)); });
    // Objects without text would otherwise leave extra spaces in the joined result.
    std::erase(texts, "");
    return Join(texts, " ");
}

Rect ScreenDriver::RectOf(std::string_view path) const {
    return ScreenRectOf(*Find(path));
}

std::string ScreenDriver::Tree(std::string_view path) const {
    std::string tree;
    std::vector<int> listedDepths;
    const auto list = [&](SceneObject& object, int depth) {
        // Leaves the depths of the listed ancestors only, and their number sets the indent. With
        // objects listed at depths 0, 3 and 5, a next one at depth 3 drops the last two and is
        // indented by one level, so unlisted layers leave no gaps.
        std::erase_if(listedDepths, [&](int listed) { return listed >= depth; });
        const std::string text = OwnText(object);
        const bool isPressable = object.GetComponent<IPointerHandler>();
        const bool isTemplateRoot =
            !object.Name().empty() && std::isupper(static_cast<unsigned char>(object.Name()[0]));
        // A plain layout object is left out, but its children are still visited and may be listed.
        if (object.Id().empty() && text.empty() && !isPressable && !isTemplateRoot)
            return;

        tree += std::string(listedDepths.size() * 2, ' ') + object.Name();
        if (!object.Id().empty() && object.Id() != object.Name())
            tree += " #" + object.Id();
        if (!text.empty())
            tree += fmt::format(" \"{}\"", Replace(text, "\n", "\\n"));
        if (RectTransform::Of(&object)) {
            const Rect rect = ScreenRectOf(object);
            // Screen rectangles count y from the bottom, while the listing counts from the top: on
            // a screen 1080 high, a top edge at 1000 is printed as 80.
            tree += fmt::format(" [{:.0f},{:.0f} {:.0f}x{:.0f}]", rect.x,
                                float(Service<Screen>().Height()) - rect.YMax(), rect.width, rect.height);
        }
        tree += isPressable ? " *\n" : "\n";
        listedDepths.push_back(depth);
    };
    for (const auto& root : path.empty() ? RootObjects() : Objects{Find(path)})
        VisitShown(*root, list);
    return tree;
}

void ScreenDriver::WaitUntil(const std::function<bool()>& condition, std::string_view what, double limitSeconds) {
    // The condition is asked before the first frame, and the time waited is what `StepFrame`
    // returns.
    for (double waited = 0; !condition(); waited += StepFrame()) {
        if (waited >= limitSeconds)
            throw DriveError(fmt::format("waited {} seconds in vain for {}", limitSeconds, what));
    }
}

Ref<SceneObject> ScreenDriver::WaitFor(std::string_view path, double limitSeconds) {
    WaitUntil([&] { return IsVisible(path); }, fmt::format("\"{}\"", path), limitSeconds);
    // Looked up again after the wait, which only answers that a match exists.
    return Find(path);
}

void ScreenDriver::WaitUntilGone(std::string_view path, double limitSeconds) {
    WaitUntil([&] { return !IsVisible(path); }, fmt::format("\"{}\" to go", path), limitSeconds);
}

// Returns a point once the target can be pressed and has moved less than 0.1 since the last frame.
// The time limit applies only while it is out of reach; once in reach, `PATIENCE` bounds the wait.
Vector2 ScreenDriver::Reach(std::string_view path) {
    // Something that never rests, such as a pulsing button, is pressed once it has been in reach for this long.
    constexpr double PATIENCE = 0.75;
    std::optional<Vector2> previous;
    for (double waited = 0, lastOutOfReach = 0;; waited += StepFrame()) {
        Aim aim{{}, "is not visible"};
        // Takes the first match that can be pressed. If none can, the error gives the obstacle of
        // the last one tried.
        for (const auto& candidate : FindAll(path)) {
            if ((aim = AimAt(*candidate)).point)
                break;
        }
        if (!aim.point && waited >= REACH_LIMIT)
            throw DriveError(fmt::format("\"{}\" {}", path, aim.obstacle));
        // Being out of reach restarts the patience: a pulsing button last out of reach at 1.0
        // seconds is pressed shortly after 1.75.
        if (!aim.point)
            lastOutOfReach = waited;
        if (aim.point && previous && (Distance(*previous, *aim.point) < 0.1f || waited - lastOutOfReach > PATIENCE))
            return *aim.point;
        // Empty while out of reach, so a target that comes back must be seen in two frames running
        // before it counts as at rest.
        previous = aim.point;
    }
}

std::vector<Vector2> ScreenDriver::PressablePoints() const {
    std::vector<Vector2> points;
    for (const auto& root : RootObjects()) {
        VisitShown(*root, [&](SceneObject& object, int) {
            // Objects of the 3D scene are left out, and so are handlers that are covered, held
            // back or off the screen.
            if (RectTransform::Of(&object) && object.GetComponent<IPointerHandler>())
                if (const Aim aim = AimAt(object); aim.point)
                    points.push_back(*aim.point);
        });
    }
    return points;
}

/// Whether a clipping rectangle round the object hides all of it, as a page of a carousel scrolled out of view.
static bool IsClippedOut(const SceneObject& object, const Rect& area) {
    for (const Transform* parent = object.GetTransform()->Parent(); parent; parent = parent->Parent()) {
        const RectTransform* rect = RectTransform::Of(parent->GetSceneObject());
        if (!rect || !parent->GetSceneObject()->GetComponent<RectMask>())
            continue;
        // Holds the area against one mask at a time, so an area that only several masks together
        // hide is not found here; `ShownPart` gives an empty rectangle for that.
        const Rect shown = area.Intersection(rect->ScreenRect());
        if (shown.width <= 0 || shown.height <= 0)
            return true;
    }
    return false;
}

/// The part of `area` that the clipping rectangles round the object leave in view.
static Rect ShownPart(const SceneObject& object, Rect area) {
    // Narrows the area mask by mask: a width from 0 to 100 under masks from 20 to 100 and from 0
    // to 60 leaves 20 to 60.
    for (const Transform* parent = object.GetTransform()->Parent(); parent; parent = parent->Parent())
        if (const RectTransform* masking = RectTransform::Of(parent->GetSceneObject());
            masking && parent->GetSceneObject()->GetComponent<RectMask>())
            area = area.Intersection(masking->ScreenRect());
    return area;
}

std::vector<std::string> ScreenDriver::MisplacedPressables(std::string_view path) const {
    // A rectangle may stray by a rounding from the edge it is anchored to.
    constexpr float SLACK = 1;
    const Rect screen = Rect::FromMinMax({0, 0}, Service<Screen>().Size());
    std::vector<std::string> faults;
    for (const auto& root : path.empty() ? RootObjects() : Objects{Find(path)}) {
        VisitShown(*root, [&](SceneObject& object, int) {
            const RectTransform* transform = RectTransform::Of(&object);
            if (!transform || !object.GetComponent<IPointerHandler>())
                return;
            // What a list's mask hides is scrolled away, not misplaced: only the part in view counts.
            Rect area = transform->ScreenRect();
            if (IsClippedOut(object, area))
                return;
            area = ShownPart(object, area);
            // Passes over what no mask leaves in view, and what fills the screen, such as a
            // backdrop, which is meant to lie under other things.
            if (area.width <= 0 || area.height <= 0 ||
                (area.width >= screen.width - SLACK && area.height >= screen.height - SLACK))
                return;
            if (area.x < -SLACK || area.y < -SLACK || area.XMax() > screen.width + SLACK ||
                area.YMax() > screen.height + SLACK) {
                faults.push_back(fmt::format("{} [{:.0f},{:.0f} {:.0f}x{:.0f}] reaches past the screen's edge",
                                             object.Path(), area.x, screen.height - area.YMax(), area.width,
                                             area.height));
                return;
            }
            // The middle and the points that a finger tries round it.
            for (const Vector2& share : {Vector2(.5, .5), {.2, .2}, {.8, .2}, {.2, .8}, {.8, .8}}) {
                const Objects hits = Service<EventSystem>().RaycastAll(area.Min() + area.Size() * share);
                const SceneObject* hit = hits.empty() ? nullptr : hits.front().Get();
                // Only the front hit counts. Something in front is accepted if it belongs to the
                // object, or if the object is the backing on which its siblings lie.
                if (IsPressOn(object, hit) || (hit && IsBackingOf(object, *hit)))
                    continue;
                faults.push_back(object.Path() + (hit ? " is covered by " + hit->Path() : " takes no presses") +
                                 fmt::format(" at {:.0f}% {:.0f}% of it", share.x * 100, share.y * 100));
                // One fault for an object is enough, so the remaining points are not tried.
                return;
            }
        });
    }
    return faults;
}

std::vector<std::string> ScreenDriver::OverlappingTexts(std::string_view path) const {
    // Letters may touch by a rounding, and an outline reaches a little past them.
    constexpr float SLACK = 2;
    // A panel this solid hides the letters under it, as a lock over locked controls does.
    constexpr float OPAQUE = 0.9f;
    struct Drawn {
        SceneObject* object;
        Rect area;
        /// The canvas's sorting order, then the canvas, then the order of the tree: the order of drawing.
        std::tuple<int, int, int> order;
    };
    const Rect screen = Rect::FromMinMax({0, 0}, Service<Screen>().Size());
    const Ref<SceneObject> scope = path.empty() ? nullptr : Find(path);
    std::vector<Canvas*> roots = Service<CanvasSystem>().RootCanvases();
    // Canvases in the 3D world have no fixed place on the screen and are left out. The stable sort
    // keeps canvases of equal order in their given sequence, and `rootIndex` then decides between
    // them.
    std::erase_if(roots, [](const Canvas* canvas) { return canvas->Mode() == CanvasMode::World; });
    std::ranges::stable_sort(roots, {}, [](const Canvas* canvas) { return canvas->SortingOrder(); });
    std::vector<Drawn> texts, backdrops;
    int sequence = 0;
    for (int rootIndex = 0; rootIndex < int(roots.size()); rootIndex++) {
        VisitShown(*roots[rootIndex]->GetSceneObject(), [&](SceneObject& object, int) {
            const RectTransform* rect = RectTransform::Of(&object);
            if (!rect)
                return;
            int sortingOrder = roots[rootIndex]->SortingOrder();
            // The nearest canvas upwards with a sorting order of its own decides, starting with
            // the object itself; without one the root's order holds.
            for (const Transform* at = object.GetTransform(); at; at = at->Parent())
                if (const Ref<Canvas> canvas = at->GetSceneObject()->GetComponent<Canvas>();
                    canvas && canvas->OverridesSorting()) {
                    sortingOrder = canvas->SortingOrder();
                    break;
                }
            // Compared from left to right, so (0,1,40) is drawn before (5,0,3), whatever the place
            // in the tree.
            const std::tuple order{sortingOrder, rootIndex, sequence++};
            const Rect box = rect->ScreenRect();
            const Ref<Text> label = object.GetComponent<Text>();
            const bool isFullScreen = box.width >= screen.width - SLACK && box.height >= screen.height - SLACK;
            // A full-screen image counts as a backdrop however faint it is; a smaller one must be
            // nearly opaque.
            if (const Ref<Image> image = object.GetComponent<Image>();
                image && image->IsEnabled() && (isFullScreen || image->Box().fill.a >= OPAQUE))
                backdrops.push_back({&object, box, order});
            if (OwnText(object).empty() || !label || IsClippedOut(object, box))
                return;
            const Rect local = rect->GetRect(), ink = label->InkArea();
            // An empty rectangle would make the scale below divide by zero.
            if (local.width <= 0 || local.height <= 0)
                return;
            // Turns the label's own units into screen units. If a rectangle 200 wide shows at 100,
            // the scale is 0.5, and letters that begin 40 from its left edge begin 20 into the
            // box.
            const Vector2 scale = box.Size() / local.Size();
            // A row that a list's mask half hides meets nothing outside the list.
            const Rect area =
                ShownPart(object, {box.x + (ink.x - local.x) * scale.x, box.y + (ink.y - local.y) * scale.y,
                                   ink.width * scale.x, ink.height * scale.y});
            texts.push_back({&object, area, order});
        });
    }
    // In drawing order, so that of any pair below the earlier entry lies under the later one.
    std::ranges::sort(texts, {}, &Drawn::order);
    const auto isInScope = [&](const SceneObject& object) {
        return !scope || object.GetTransform()->IsChildOf(scope->GetTransform());
    };
    std::vector<std::string> faults;
    for (size_t below = 0; below < texts.size(); below++) {
        for (size_t above = below + 1; above < texts.size(); above++) {
            const Drawn &under = texts[below], &over = texts[above];
            // One of the two in scope is enough, so a text from elsewhere that lies over the scope
            // is found as well.
            if (!isInScope(*under.object) && !isInScope(*over.object))
                continue;
            const Rect shared = under.area.Intersection(over.area);
            // The overlap must exceed the slack both ways: a strip 30 wide and 1.5 high is let
            // through.
            if (shared.width <= SLACK || shared.height <= SLACK)
                continue;
            const bool isCovered = std::ranges::any_of(backdrops, [&](const Drawn& backdrop) {
                const bool isFullScreen =
                    backdrop.area.width >= screen.width - SLACK && backdrop.area.height >= screen.height - SLACK;
                // The backdrop must be drawn between the two texts, and unless it fills the screen
                // it must contain the whole of their overlap; one that hides only part leaves a
                // fault.
                return backdrop.order > under.order && backdrop.order < over.order &&
                       (isFullScreen || backdrop.area.Intersection(shared).Size() == shared.Size());
            });
            if (!isCovered)
                faults.push_back(fmt::format("\"{}\" {} overlaps \"{}\" {}", OwnText(*over.object), over.object->Path(),
                                             OwnText(*under.object), under.object->Path()));
        }
    }
    return faults;
}

std::vector<std::string> ScreenDriver::CutTexts(std::string_view path) const {
    const Ref<SceneObject> scope = path.empty() ? nullptr : Find(path);
    std::vector<std::string> faults;
    for (Canvas* root : Service<CanvasSystem>().RootCanvases()) {
        if (root->Mode() == CanvasMode::World)
            continue;
        VisitShown(*root->GetSceneObject(), [&](SceneObject& object, int) {
            const Ref<Text> label = object.GetComponent<Text>();
            const RectTransform* rect = RectTransform::Of(&object);
            // A text that is not empty implies a label, so `label` can be used below without a
            // test of its own.
            if (OwnText(object).empty() || !rect || (scope && !object.GetTransform()->IsChildOf(scope->GetTransform())))
                return;
            const Rect box = rect->ScreenRect();
            // Text wholly outside a mask or in an empty box is not seen, so its overflow does not
            // matter.
            if (box.width > 0 && box.height > 0 && !IsClippedOut(object, box) && label->IsOverflowing())
                faults.push_back(fmt::format("\"{}\" {} is cut short", OwnText(object), object.Path()));
        });
    }
    return faults;
}

std::vector<std::string> ScreenDriver::CoveredByScrollbars(std::string_view path) const {
    // A rectangle may stray by a rounding from the edge it is anchored to.
    constexpr float SLACK = 1;
    const Rect screen = Rect::FromMinMax({0, 0}, Service<Screen>().Size());
    struct Bar {
        const SceneObject* list;
        Rect area;
    };
    std::vector<Bar> bars;
    for (const auto& root : path.empty() ? RootObjects() : Objects{Find(path)}) {
        VisitShown(*root, [&](SceneObject& object, int) {
            const Ref<ScrollView> scroll = object.GetComponent<ScrollView>();
            const RectTransform* rect = RectTransform::Of(&object);
            if (!scroll || !scroll->IsEnabled() || !rect || IsClippedOut(object, rect->ScreenRect()))
                return;
            // The bars come in the list's own coordinates and are turned into screen units here.
            // An axis without a bar adds nothing.
            for (const Axis axis : {HORIZONTAL, VERTICAL})
                if (const std::optional<Rect> bar = scroll->ScrollbarRect(axis))
                    bars.push_back(
                        {&object, Rect::FromMinMax(rect->LocalToScreen(bar->Min()), rect->LocalToScreen(bar->Max()))});
        });
    }
    std::vector<std::string> faults;
    for (const Bar& bar : bars) {
        if (bar.area.x < -SLACK || bar.area.y < -SLACK || bar.area.XMax() > screen.width + SLACK ||
            bar.area.YMax() > screen.height + SLACK)
            faults.push_back(bar.list->Path() + "'s scroll bar reaches past the screen's edge");
        // What lies beside a list is what the panel round it holds with it; other pages and what a popup's backdrop
        // covers are left out.
        const Transform* holder = bar.list->GetTransform()->Parent();
        // Goes up two levels where it can, to the panel that holds both the list and its
        // neighbours. A list without a parent is compared with all roots.
        if (holder && holder->Parent())
            holder = holder->Parent();
        for (const auto& root : holder ? Objects{holder->GetSceneObject()} : RootObjects()) {
            VisitShown(*root, [&](SceneObject& object, int) {
                const RectTransform* rect = RectTransform::Of(&object);
                // Art beside a list, such as a figure whose clear margin reaches under the bar, does not count.
                const Ref<Image> image = object.GetComponent<Image>();
                const bool isRow = object.GetTransform()->IsChildOf(bar.list->GetTransform());
                // Text and handlers count wherever they are, but a plain image only inside the
                // list, as part of a row.
                const bool isDrawn = !OwnText(object).empty() || object.GetComponent<IPointerHandler>() ||
                                     (isRow && image && image->IsEnabled());
                // The objects that hold the list lie under its bar by their nature and are left
                // out.
                if (!rect || !isDrawn || bar.list->GetTransform()->IsChildOf(object.GetTransform()))
                    return;
                // Only the part that a list's mask leaves in view is drawn.
                Rect area = rect->ScreenRect();
                for (const Transform* parent = object.GetTransform()->Parent(); parent; parent = parent->Parent())
                    if (const RectTransform* masking = RectTransform::Of(parent->GetSceneObject());
                        masking && parent->GetSceneObject()->GetComponent<RectMask>())
                        area = area.Intersection(masking->ScreenRect());
                const Rect shared = area.Intersection(bar.area);
                // Passes over slight contact, and also whatever contains the entire bar, such as a
                // panel that runs on beneath it. What remains is content that the bar covers in
                // part.
                if (shared.width <= SLACK || shared.height <= SLACK || shared.Size() == bar.area.Size())
                    return;
                faults.push_back(fmt::format("{}'s scroll bar lies over {}", bar.list->Path(), object.Path()));
            });
        }
    }
    return faults;
}

void ScreenDriver::StepFrames(int count) {
    // Runs at least `count` frames and goes on while input is waiting, so that fed events are
    // taken before the caller feeds more.
    for (int i = 0; i < count || Service<Input>().HasPendingEvents(); i++)
        StepFrame();
}

void ScreenDriver::HoldAt(Vector2 point, double seconds) {
    Input& input = Service<Input>();
    input.FeedMouseMove(point);
    input.FeedMouseButton(true);
    // The press is delivered before the holding time starts to count.
    StepFrames(1);
    for (double held = 0; held < seconds;)
        held += StepFrame();
    input.FeedMouseButton(false);
    StepFrames(2);
}

void ScreenDriver::Drag(std::string_view from, std::string_view to) {
    const Vector2 start = Reach(from);
    // Only the start is checked for reach. The end is just the middle of its rectangle and may be
    // covered, and it is read after the wait for the start.
    DragAt(start, RectOf(to).Center());
}

void ScreenDriver::DragAt(Vector2 from, Vector2 to) {
    constexpr int MOVES = 12, REST_FRAMES = 20;
    Input& input = Service<Input>();
    input.FeedMouseMove(from);
    input.FeedMouseButton(true);
    // Moves in twelve equal parts, from 100 to 220 in steps of 10. The frames come before each
    // move, so the press is taken before the pointer leaves its start.
    for (int i = 1; i <= MOVES; i++) {
        StepFrames(1);
        input.FeedMouseMove(Lerp(from, to, float(i) / MOVES));
    }
    // The pointer rests before the release, so the drag ends well after its last movement.
    StepFrames(REST_FRAMES);
    input.FeedMouseButton(false);
    StepFrames(2);
}

void ScreenDriver::Scroll(std::string_view path, float notches) {
    constexpr int SETTLE_FRAMES = 30;
    // The pointer is put over the target before the wheel turns, and the frames afterwards give
    // the list time to settle.
    Service<Input>().FeedMouseMove(Reach(path));
    Service<Input>().FeedWheel({0, notches});
    StepFrames(SETTLE_FRAMES);
}

void ScreenDriver::Type(std::string text) {
    // Text goes to whatever is selected, so without a selected object it would be lost without a
    // sign.
    if (!Service<EventSystem>().SelectedObject())
        throw DriveError("no field is selected");
    Service<Input>().FeedText(std::move(text));
    StepFrames(2);
}

void ScreenDriver::Press(Key key) {
    // Down and up get frames of their own, so that the key is seen as held in between.
    for (const bool isDown : {true, false}) {
        Service<Input>().FeedKey(key, isDown);
        StepFrames(1);
    }
}

} // namespace engine
