#include "engine/ui/canvas_system.h"

#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_world.h"
#include "engine/scene/main_loop.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstring>
#include <deque>
#include <unordered_set>

namespace engine {
namespace {

/// How far beyond its rectangle an element may draw, with a shadow or an overflowing text.
constexpr float CULL_MARGIN = 200;

Matrix4 LocalMatrix(const Transform& transform) {
    return Compose(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
}

/// A point of the parent's plane in the child's. Depth plays no part.
std::optional<Vector2> TryToChildSpace(const Transform& child, Vector2 point) {
    const glm::mat2 axes(LocalMatrix(child));
    if (std::abs(glm::determinant(axes)) < 1e-12f)
        return std::nullopt;
    return glm::inverse(axes) * (point - Vector2(child.LocalPosition()));
}

Rect BoundsOf(const Rect& rect, const Matrix4& matrix) {
    Vector2 min(FLOAT_INFINITY), max(-FLOAT_INFINITY);
    for (const Vector2& corner : {rect.Min(), rect.Max(), Vector2(rect.x, rect.YMax()), Vector2(rect.XMax(), rect.y)}) {
        const Vector2 point(MultiplyPoint(matrix, {corner, 0}));
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromMinMax(min, max);
}

/// The rounding of an element's corners in the canvas's space, which its clip follows: that of its box, where the
/// box stands upright.
std::pair<Vector4, bool> RoundingOf(const RectTransform& rect, const Matrix4& toCanvas) {
    const Image* image = rect.FindEnabled<Image>();
    if (!image)
        return {};
    const BoxStyle box = image->Box();
    const Vector2 scale(toCanvas[0][0], toCanvas[1][1]);
    const float leaning = std::max(std::abs(toCanvas[0][1]), std::abs(toCanvas[1][0]));
    if (box.radii == Vector4(0) || box.skew != 0 || leaning > 1e-4f * std::max(std::abs(scale.x), std::abs(scale.y)))
        return {};
    Vector4 radii = box.radii * std::min(std::abs(scale.x), std::abs(scale.y));
    // A mirrored box has each corner on the other side.
    if (scale.x < 0)
        radii = {radii.y, radii.x, radii.w, radii.z};
    if (scale.y < 0)
        radii = {radii.w, radii.z, radii.y, radii.x};
    return {radii, box.cut};
}

bool IsTarget(const RectTransform& rect) {
    if (const auto* graphic = rect.FindEnabled<Graphic>(); graphic && graphic->RaycastTarget())
        return *graphic->RaycastTarget();
    return rect.FindEnabled<IPointerHandler>() != nullptr;
}

struct Hit {
    SceneObject* object;
    /// Overlays cover cameras, and a camera covers those of less depth.
    float depth;
    int order;
};

/// Whether a clip's rounded or cut corners leave a point of its element, as drawing cuts them.
bool IsWithinCorners(const RectTransform& rect, Vector2 point, const Matrix4& toCanvas, float pixelsPerUnit) {
    const auto [radii, isCut] = RoundingOf(rect, toCanvas);
    if (radii == Vector4(0))
        return true;
    const Vector2 canvasPoint(MultiplyPoint(toCanvas, {point, 0}));
    return std::ranges::all_of(DrawList::CornersOf(BoundsOf(rect.GetRect(), toCanvas), radii, isCut, pixelsPerUnit),
                               [&](const DrawList::ClipCorner& corner) { return corner.Keeps(canvasPoint); });
}

/// Lists the targets under a point in the order in which they are drawn. `toCanvas` takes the transform's space to
/// that of the root canvas, of `pixelsPerUnit`.
void FindHits(const Transform& transform, Vector2 point, const Matrix4& toCanvas, float pixelsPerUnit, Hit layer,
              std::vector<Hit>& hits) {
    if (const auto* rect = dynamic_cast<const RectTransform*>(&transform)) {
        for (const Owned<Component>& owned : rect->GetSceneObject()->Components()) {
            const Component* component = owned.Get();
            if (const auto* canvas = dynamic_cast<const Canvas*>(component)) {
                if (!canvas->IsEnabled())
                    return;
                if (canvas->OverridesSorting())
                    layer.order = canvas->SortingOrder();
            } else if (const auto* group = dynamic_cast<const CanvasGroup*>(component)) {
                if (group->IsEnabled() && !group->BlocksRaycasts())
                    return;
            } else if (!component->IsEnabled() && dynamic_cast<const GraphicRaycaster*>(component)) {
                return;
            }
        }
        const bool isMask = rect->FindEnabled<RectMask>() != nullptr;
        if (!rect->GetRect().Contains(point)) {
            if (isMask)
                return;
        } else if (IsTarget(*rect)) {
            hits.push_back({rect->GetSceneObject(), layer.depth, layer.order});
        }
        // The element itself is hit over its whole rectangle, as any other is; what it clips only where it shows.
        if (isMask && rect->ChildCount() > 0 && !IsWithinCorners(*rect, point, toCanvas, pixelsPerUnit))
            return;
    }
    for (const Transform* child : transform.Children()) {
        if (const auto childPoint = child->IsActiveSelf() ? TryToChildSpace(*child, point) : std::nullopt)
            FindHits(*child, *childPoint, toCanvas * LocalMatrix(*child), pixelsPerUnit, layer, hits);
    }
}

/// How the list of `canvas`, inside `root`, is handed to the renderer.
CanvasDraw DrawOf(const Canvas& root, const Canvas& canvas, const DrawList& list) {
    const Camera* camera = root.Mode() == CanvasMode::Camera ? root.EventCamera() : nullptr;
    const CanvasDraw::Mode mode = root.Mode() == CanvasMode::World ? CanvasDraw::Mode::World
                                  : camera                         ? CanvasDraw::Mode::Camera
                                                                   : CanvasDraw::Mode::Overlay;
    return {&list,
            mode,
            root.GetTransform()->LocalToWorld(),
            canvas.SortingOrder(),
            camera,
            root.GetSceneObject()->Layer()};
}

/// To the bit: colours that compare equal may still give other bytes.
bool IsSameState(const DrawState& one, const DrawState& other) {
    static_assert(sizeof(DrawState) == 2 * sizeof(Color) + 2 * sizeof(float), "every field is compared");
    return one.tint.ToVector() == other.tint.ToVector() && one.ink.ToVector() == other.ink.ToVector() &&
           one.greyscale == other.greyscale && one.scale == other.scale;
}

bool AreAlike(const DrawList& one, const DrawList& other) {
    const auto areAlike = [](const DrawList::Run& a, const DrawList::Run& b) {
        return a.texture == b.texture && a.isBlur == b.isBlur && a.vertexEnd == b.vertexEnd && a.indexEnd == b.indexEnd;
    };
    return one.Indices() == other.Indices() && std::ranges::equal(one.Runs(), other.Runs(), areAlike) &&
           one.Vertices().size() == other.Vertices().size() &&
           (one.Vertices().empty() || std::memcmp(one.Vertices().data(), other.Vertices().data(),
                                                  one.Vertices().size() * sizeof(DrawList::Vertex)) == 0);
}

} // namespace

/// Walks one root canvas and fills the draw lists of the canvases in it, or else lists of its own to compare them
/// with. A branch that nothing marked since the last painting, and that is painted just as then, hands on the
/// triangles that it gave then.
class CanvasSystem::Painter {
public:
    Painter(Canvas& root, std::vector<CanvasDraw>& draws, std::deque<DrawList>* trial = nullptr,
            bool isKeepingBranches = false, bool isChecking = false)
        : root(root), draws(draws), trial(trial), isKeepingBranches(isKeepingBranches && !trial),
          isChecking(isChecking) {}

    void Paint() {
        if (!trial) {
            root.needsRepaint = false;
            root.paintedScale = root.ScaleFactor();
            root.paintedToWorld = root.GetTransform()->LocalToWorld();
            root.paintedCanvases.clear();
        }
        try {
            PaintElement(root.GetRectTransform(), Matrix4(1), {}, Begin(root));
        } catch (...) {
            // A painting cut short is not kept.
            if (!trial)
                root.needsRepaint = true;
            throw;
        }
        // What moves a plain transform says nothing to the canvas, nor does anything of a canvas in the scene that
        // the camera's moves change, so those are painted every frame. Nor is a failed drawing marked when what it
        // lacked comes, so it is tried again each frame until it draws.
        if (!trial && (hasPlainTransforms || failureCount > 0 || root.Mode() == CanvasMode::World))
            root.needsRepaint = true;
    }

private:
    /// A list being filled, with the notes on its branches when they are kept.
    struct Target {
        DrawList& list;
        PaintedBranches* notes;
    };

    Target Begin(Canvas& canvas) {
        ++beginCount;
        if (trial) {
            DrawList& list = trial->emplace_back();
            list.Clear(root.ScaleFactor());
            draws.push_back(DrawOf(root, canvas, list));
            return {list, nullptr};
        }
        root.paintedCanvases.emplace_back(&canvas);
        PaintedBranches& notes = *canvas.branches;
        // The painting before stays at hand to copy from; the list itself keeps its place for the renderer.
        std::swap(notes.previous, *canvas.drawList);
        std::swap(notes.previousBranches, notes.branches);
        notes.branches.clear();
        static uint64_t lastPainting = 0;
        notes.previousPainting = std::exchange(notes.painting, ++lastPainting);
        canvas.drawList->Clear(root.ScaleFactor());
        draws.push_back(DrawOf(root, canvas, *canvas.drawList));
        return {*canvas.drawList, &notes};
    }

    void PaintElement(RectTransform& rect, const Matrix4& toCanvas, const DrawState& state, const Target& target) {
        if (!target.notes)
            return PaintElementAnew(rect, toCanvas, state, target);
        PaintedBranches& notes = *target.notes;
        DrawList& list = target.list;
        const PaintedBranches::Branch* kept =
            isKeepingBranches && !rect.isBranchChanged ? FindKept(rect, toCanvas, state, target) : nullptr;
        PaintedBranches::Branch branch{&rect, toCanvas, state, nearMask, {}, list.Coverage()};
        if (const DrawList::ClipArea* clip = list.Clip())
            branch.clip = *clip;
        branch.vertexBegin = uint32_t(list.Vertices().size());
        branch.indexBegin = uint32_t(list.Indices().size());
        const DrawList::Fill start = list.Filled();
        if (kept) {
            ++keptCount;
            list.AppendPart(notes.previous, kept->vertexBegin, kept->vertexEnd, kept->indexBegin, kept->indexEnd);
            list.SetCoverage(kept->coverageAfter);
            if (isChecking && !IsHandedOnAsPainted(rect, toCanvas, state, target, *kept, branch)) {
                ++staleCount;
                Log::Error("{} handed on a picture that it no longer draws", rect.GetSceneObject()->Path());
                list.Rewind(start);
                list.SetCoverage(branch.coverage);
                kept = nullptr;
            }
            if (kept)
                list.MarkStill(start, reinterpret_cast<uintptr_t>(&rect));
        }
        if (!kept && !TryPaintAnew(rect, toCanvas, state, target))
            return;
        branch.coverageAfter = list.Coverage();
        branch.vertexEnd = uint32_t(list.Vertices().size());
        branch.indexEnd = uint32_t(list.Indices().size());
        rect.branchPainting = notes.painting;
        rect.branchEntry = uint32_t(notes.branches.size());
        notes.branches.push_back(branch);
    }

public:
    /// How many branches were handed on from the painting before, or would have been when checking, and how many
    /// of those checking found out of date.
    int KeptCount() const { return keptCount; }
    int StaleCount() const { return staleCount; }

private:
    /// What the branch gave in the painting before, if it would be painted just as then.
    const PaintedBranches::Branch* FindKept(const RectTransform& rect, const Matrix4& toCanvas, const DrawState& state,
                                            const Target& target) const {
        const PaintedBranches& notes = *target.notes;
        if (rect.branchPainting != notes.previousPainting || rect.branchEntry >= notes.previousBranches.size())
            return nullptr;
        const PaintedBranches::Branch& kept = notes.previousBranches[rect.branchEntry];
        const DrawList::ClipArea* clip = target.list.Clip();
        const bool isAsThen = kept.rect == &rect && kept.toCanvas == toCanvas && IsSameState(kept.state, state) &&
                              kept.nearMask == nearMask && kept.clip.has_value() == (clip != nullptr) &&
                              (!clip || *kept.clip == *clip) && kept.coverage == target.list.Coverage();
        return isAsThen ? &kept : nullptr;
    }

    /// Paints the branch anew and tells whether it may be handed on later.
    bool TryPaintAnew(RectTransform& rect, const Matrix4& toCanvas, const DrawState& state, const Target& target) {
        const int begins = beginCount, plainTransforms = plainTransformCount, failures = failureCount;
        // Cleared first, so that drawing which asks for the next frame keeps its mark.
        rect.isBranchChanged = false;
        PaintElementAnew(rect, toCanvas, state, target);
        if (begins == beginCount && plainTransforms == plainTransformCount && failures == failureCount)
            return true;
        // Its picture depends on more than its marks tell, or it failed to draw: it is not handed on.
        rect.isBranchChanged = true;
        return false;
    }

    /// Paints the branch anew after what was handed on of it, compares the two and takes the new painting away.
    bool IsHandedOnAsPainted(const RectTransform& rect, const Matrix4& toCanvas, const DrawState& state,
                             const Target& target, const PaintedBranches::Branch& kept,
                             const PaintedBranches::Branch& branch) {
        DrawList& list = target.list;
        PaintedBranches::Branch handedOn = branch, painted = branch;
        handedOn.vertexEnd = painted.vertexBegin = uint32_t(list.Vertices().size());
        handedOn.indexEnd = painted.indexBegin = uint32_t(list.Indices().size());
        handedOn.coverageAfter = kept.coverageAfter;
        const DrawList::Fill end = list.Filled();
        list.SetCoverage(branch.coverage);
        // Without notes, so that nothing under it is handed on or noted.
        PaintElementAnew(rect, toCanvas, state, {list, nullptr});
        painted.vertexEnd = uint32_t(list.Vertices().size());
        painted.indexEnd = uint32_t(list.Indices().size());
        painted.coverageAfter = list.Coverage();
        const bool isAlike = IsAlike(list, handedOn, list, painted);
        list.Rewind(end);
        list.SetCoverage(kept.coverageAfter);
        return isAlike;
    }

    /// Whether two parts of lists hold the same triangles in the same runs.
    static bool IsAlike(const DrawList& one, const PaintedBranches::Branch& onePart, const DrawList& other,
                        const PaintedBranches::Branch& otherPart) {
        DrawList a, b;
        a.AppendPart(one, onePart.vertexBegin, onePart.vertexEnd, onePart.indexBegin, onePart.indexEnd);
        b.AppendPart(other, otherPart.vertexBegin, otherPart.vertexEnd, otherPart.indexBegin, otherPart.indexEnd);
        return onePart.coverageAfter == otherPart.coverageAfter && AreAlike(a, b);
    }

    void PaintElementAnew(const RectTransform& rect, Matrix4 toCanvas, DrawState state, const Target& target) {
        DrawList& list = target.list;
        const std::vector<UIComponent*> components = rect.FindAllEnabled<UIComponent>();
        const float outerScale = state.scale;
        for (UIComponent* component : components)
            component->ModifyDraw(state);
        if (state.tint.a <= 0)
            return;
        if (state.scale != outerScale) {
            const Vector3 center(rect.GetRect().Center(), 0);
            toCanvas = glm::translate(glm::scale(glm::translate(toCanvas, center), Vector3(state.scale / outerScale)),
                                      -center);
        }

        const auto drawAll = [&](void (UIComponent::*draw)(DrawList&, const DrawState&)) {
            list.SetTransform(toCanvas);
            list.SetTint(state.tint);
            list.SetGreyscale(state.greyscale);
            for (UIComponent* component : components) {
                bool isDrawn = false;
                const DrawList::Fill start = list.Filled();
                RunGuarded("Drawing a canvas", [&] {
                    (component->*draw)(list, state);
                    isDrawn = true;
                });
                if (isDrawn)
                    continue;
                // What it drew before it failed is taken away, so that no half of it shows.
                list.Rewind(start);
                ++failureCount;
            }
        };
        const Rect bounds = BoundsOf(rect.GetRect(), toCanvas);
        if (!nearMask || nearMask->Contains(bounds.Min()) || nearMask->Overlaps(bounds))
            drawAll(&UIComponent::Draw);
        if (rect.ChildCount() == 0)
            return;
        const bool isMask = rect.FindEnabled<RectMask>() != nullptr;
        const std::optional<Rect> outerMask = nearMask;
        if (isMask) {
            const auto [radii, isCut] = RoundingOf(rect, toCanvas);
            list.PushClip(bounds, radii, isCut);
            nearMask = Rect::FromMinMax(bounds.Min() - CULL_MARGIN, bounds.Max() + CULL_MARGIN);
        }
        PaintChildren(rect, toCanvas, state, target);
        if (isMask)
            list.PopClip();
        nearMask = outerMask;
        drawAll(&UIComponent::DrawOverChildren);
    }

    void PaintChildren(const Transform& parent, const Matrix4& toCanvas, const DrawState& state, const Target& target) {
        for (Transform* child : parent.Children()) {
            if (!child->IsActiveSelf())
                continue;
            const Matrix4 childToCanvas = toCanvas * LocalMatrix(*child);
            auto* rect = dynamic_cast<RectTransform*>(child);
            if (!rect) {
                hasPlainTransforms = true;
                ++plainTransformCount;
                PaintChildren(*child, childToCanvas, state, target);
            } else if (Canvas* canvas = rect->GetComponent<Canvas>(); !canvas || canvas->IsEnabled()) {
                PaintElement(*rect, childToCanvas, state,
                             canvas && canvas->OverridesSorting() ? Begin(*canvas) : target);
            }
        }
    }

    Canvas& root;
    std::vector<CanvasDraw>& draws;
    std::deque<DrawList>* trial;
    const bool isKeepingBranches, isChecking;
    /// What lies outside this is not drawn at all, so a long list costs only the rows in view.
    std::optional<Rect> nearMask;
    bool hasPlainTransforms = false;
    /// Counted so that a branch can tell whether anything under it began a list, held a plain transform or failed.
    int beginCount = 0, plainTransformCount = 0, failureCount = 0;
    int keptCount = 0, staleCount = 0;
};

CanvasSystem::CanvasSystem() {
    MainLoop::On(Phase::Layout).Add(this, &CanvasSystem::UpdateLayout);
    Service<RenderWorld>().EventCollectCanvases.Add(this, &CanvasSystem::Collect);
}

void CanvasSystem::Add(Canvas& canvas) {
    Service<EventSystem>();
    canvases.emplace_back(&canvas);
    std::ranges::sort(canvases, {}, [](const Ref<Canvas>& each) { return each->InstanceId(); });
}

void CanvasSystem::Remove(Canvas& canvas) {
    std::erase(canvases, &canvas);
}

std::vector<Canvas*> CanvasSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& canvas : canvases) {
        if (canvas->IsRoot())
            roots.push_back(canvas);
    }
    return roots;
}

void CanvasSystem::QueueLayout(RectTransform& rect) {
    if (isLayingOut)
        return;
    rect.isLayoutQueued = true;
    queue.emplace_back(&rect);
}

void CanvasSystem::LayOutNow(RectTransform& rect) {
    const bool wasLayingOut = std::exchange(isLayingOut, true);
    ++layoutCount;
    RunGuarded("Laying out a canvas", [&] { LayOutBranch(rect); });
    isLayingOut = wasLayingOut;
}

void CanvasSystem::UpdateLayout() {
    for (Canvas* canvas : RootCanvases())
        canvas->FitToScreen();

    std::vector<RectTransform*> roots;
    std::unordered_set<const Transform*> isRoot;
    for (const Ref<RectTransform>& rect : std::exchange(queue, {})) {
        if (!rect.IsLive())
            continue;
        rect->isLayoutQueued = false;
        if (RectTransform* root = &LayoutRootOf(*rect); rect->IsActiveInHierarchy() && isRoot.insert(root).second)
            roots.push_back(root);
    }
    for (RectTransform* root : roots) {
        const RectTransform* above = root->ParentRect();
        while (above && !isRoot.contains(above))
            above = above->ParentRect();
        if (!above)
            LayOutNow(*root);
    }
}

std::vector<Ref<SceneObject>> CanvasSystem::Raycast(Vector2 screenPoint) const {
    std::vector<Hit> hits;
    for (const Canvas* canvas : RootCanvases()) {
        const Camera* camera = canvas->EventCamera();
        const std::optional<Vector3> point = canvas->TryScreenToWorld(screenPoint);
        if (!point || !canvas->GetComponent<GraphicRaycaster>() || (camera && !camera->IsActiveAndEnabled()))
            continue;
        const Transform& transform = *canvas->GetTransform();
        const Hit layer{nullptr, camera ? float(camera->Depth()) : FLOAT_INFINITY, canvas->SortingOrder()};
        FindHits(transform, Vector2(transform.InverseTransformPoint(*point)), Matrix4(1), canvas->ScaleFactor(), layer,
                 hits);
    }
    std::ranges::stable_sort(hits, {}, [](const Hit& hit) { return std::pair(hit.depth, hit.order); });

    std::vector<Ref<SceneObject>> objects;
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit)
        objects.emplace_back(hit->object);
    return objects;
}

void CanvasSystem::Collect(std::vector<CanvasDraw>& draws) {
    UpdateLayout();
    for (Canvas* canvas : RootCanvases()) {
        const bool isKept = !canvas->needsRepaint && canvas->paintedScale == canvas->ScaleFactor() &&
                            std::ranges::all_of(canvas->paintedCanvases, &Ref<Canvas>::IsLive);
        const bool isStale = isKept && isChecking && !IsUpToDate(*canvas);
        if (isStale) {
            ++staleCount;
            Log::Error("{} kept a picture that its elements no longer draw", canvas->GetSceneObject()->Path());
        } else if (isKept) {
            for (const Ref<Canvas>& each : canvas->paintedCanvases)
                draws.push_back(DrawOf(*canvas, *each, *each->drawList));
            continue;
        }
        ++paintCount;
        // A canvas painted at another scale or place, where letters meet the screen's pixels elsewhere, or in the
        // scene, draws every branch anew.
        const bool isKeepingBranches = !isStale && canvas->paintedScale == canvas->ScaleFactor() &&
                                       canvas->paintedToWorld == canvas->GetTransform()->LocalToWorld() &&
                                       canvas->Mode() != CanvasMode::World;
        Painter painter(*canvas, draws, nullptr, isKeepingBranches, isChecking);
        painter.Paint();
        keptBranchCount += painter.KeptCount();
        staleCount += painter.StaleCount();
    }
}

bool CanvasSystem::IsUpToDate(Canvas& root) {
    std::vector<CanvasDraw> draws;
    std::deque<DrawList> lists;
    Painter(root, draws, &lists).Paint();
    return lists.size() == root.paintedCanvases.size() &&
           std::ranges::equal(lists, root.paintedCanvases, [](const DrawList& list, const Ref<Canvas>& canvas) {
               return AreAlike(list, *canvas->drawList);
           });
}

} // namespace engine
