#include "game/ui/popups/ui_toast_popup.h"

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_component.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/services/localization/localized_components.h"
#include "game/ui/popups/toast_popup_visualizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellinor {
namespace {

/// Where the first line sits in the top row, and the least room it takes there.
constexpr float ROW_TOP = 60;
constexpr float MIN_WIDTH = 520;
constexpr float MAX_WIDTH = 1400;
/// What a line's frame takes around its text: the padding, the glyph and the gap between them.
constexpr float LINE_FRAME = 2 * 48 + 36 + 16;
constexpr float GAP = 24;
/// What reaches across more of the screen than this is a ground or a bar, not a thing in the row.
constexpr float WIDEST_SHARE = 0.6f;
/// Below the row, what is taller than this share of the screen is a panel that holds things, not one of them.
constexpr float TALLEST_SHARE = 0.5f;
/// How far each try below the row moves down, and across.
constexpr float STEP = 8;
constexpr float SIDE_STEP = 32;
/// Lines are laid out only at widths on this grid, so that each measures its text at a few widths and then knows them.
constexpr float GRID = 8;

float OnGrid(float width) {
    return std::floor(width / GRID + 0.001f) * GRID;
}

/// Below this opacity a thing does not show.
constexpr float FAINTEST = 0.01f;

/// Of the object itself, supposing that its parent shows.
bool IsShown(const SceneObject& object) {
    if (!object.IsActiveSelf() || object.IsBeingDestroyed())
        return false;
    const Ref<Canvas> canvas = object.GetComponent<Canvas>();
    const Ref<CanvasGroup> group = object.GetComponent<CanvasGroup>();
    return !(canvas && !canvas->IsEnabled()) && !(group && group->IsEnabled() && group->Alpha() < FAINTEST);
}

/// What covering a square pixel of each kind of thing costs: words and what takes presses most, the bare inside of a
/// wide frame least.
constexpr float TEXT_WEIGHT = 8;
constexpr float PRESSABLE_WEIGHT = 64;
constexpr float PICTURE_WEIGHT = 2;
constexpr float FRAME_WEIGHT = 0.05f;

struct Obstacle {
    Rect area;
    float weight = 1;
    /// A panel drawn with a frame, whose inside is bare where nothing else lies on it.
    bool isFrame = false;
};

/// The screen rectangle of what the object shows that a toast must not cover: the letters of a text, or the whole of
/// what takes presses, a picture or a framed panel.
std::optional<Obstacle> TryGetObstacle(SceneObject& object) {
    const RectTransform* rect = RectTransform::Of(&object);
    if (!rect)
        return std::nullopt;
    if (const Ref<Text> label = object.GetComponent<Text>(); label && label->IsEnabled() && !label->GetText().empty()) {
        const Rect box = rect->ScreenRect(), local = rect->GetRect(), ink = label->InkArea();
        if (local.width <= 0 || local.height <= 0)
            return std::nullopt;
        const Vector2 scale = box.Size() / local.Size();
        return Obstacle{{box.x + (ink.x - local.x) * scale.x, box.y + (ink.y - local.y) * scale.y, ink.width * scale.x,
                         ink.height * scale.y},
                        TEXT_WEIGHT};
    }
    if (const Ref<Button> button = object.GetComponent<Button>(); button && button->IsEnabled())
        return Obstacle{rect->ScreenRect(), PRESSABLE_WEIGHT};
    // A picture, such as a portrait or an icon, and a panel drawn with a frame; a plain ground is not one.
    if (const Ref<Image> image = object.GetComponent<Image>();
        image && image->IsEnabled() && image->Alpha() >= FAINTEST) {
        const BoxStyle box = image->Box();
        if (image->GetSprite())
            return Obstacle{rect->ScreenRect(), PICTURE_WEIGHT};
        if (box.borderWidth > 0 && box.border.a >= FAINTEST)
            return Obstacle{rect->ScreenRect(), FRAME_WEIGHT, true};
        // A glow, such as the one behind a title: a soft box whose light shadow shines round it.
        if (box.shadowSize > 0 && box.shadow.a >= FAINTEST &&
            std::max({box.shadow.r, box.shadow.g, box.shadow.b}) >= 0.5f)
            return Obstacle{rect->ScreenRect(), PICTURE_WEIGHT};
    }
    return std::nullopt;
}

/// Where the 3D stage shows `bounds`, in screen pixels, when all of it lies before the camera.
std::optional<Rect> TryProject(const Camera& camera, const Bounds& bounds) {
    const Vector3 low = bounds.Min(), high = bounds.Max();
    Vector2 least{std::numeric_limits<float>::max()}, most{std::numeric_limits<float>::lowest()};
    for (int corner = 0; corner < 8; corner++) {
        const Vector3 point = camera.WorldToScreenPoint(
            {corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z});
        if (point.z <= 0)
            return std::nullopt;
        least = {std::min(least.x, point.x), std::min(least.y, point.y)};
        most = {std::max(most.x, point.x), std::max(most.y, point.y)};
    }
    // On a grid, so that a figure's idle sway leaves the places found for the lines as they are.
    constexpr float FIGURE_GRID = 16;
    least = {std::floor(least.x / FIGURE_GRID) * FIGURE_GRID, std::floor(least.y / FIGURE_GRID) * FIGURE_GRID};
    most = {std::ceil(most.x / FIGURE_GRID) * FIGURE_GRID, std::ceil(most.y / FIGURE_GRID) * FIGURE_GRID};
    return Rect{least.x, least.y, most.x - least.x, most.y - least.y};
}

/// Whether the object or one below it lays a ground over the whole screen, as a page's backdrop or a popup's scrim
/// does, that hides the 3D stage.
bool HidesStage(SceneObject& object, const SceneObject& toasts, const Rect& screen) {
    if (&object == &toasts || !IsShown(object))
        return false;
    if (const Ref<Image> image = object.GetComponent<Image>(); image && image->IsEnabled()) {
        const float shown = image->Alpha() * (image->GetSprite() ? 1 : image->Box().fill.a);
        const RectTransform* rect = RectTransform::Of(&object);
        if (const Rect shared = rect ? rect->ScreenRect().Intersection(screen) : Rect{};
            shown >= 0.5f && shared.width >= screen.width - 1 && shared.height >= screen.height - 1)
            return true;
    }
    return std::ranges::any_of(object.GetTransform()->Children(), [&](const Transform* child) {
        return HidesStage(*child->GetSceneObject(), toasts, screen);
    });
}

/// The figures that the shown camera draws on the 3D stage, such as a squad, in screen pixels. The canvases are
/// looked at on their own.
void CollectFigures(SceneObject& object, const Camera& camera, std::vector<Rect>& figures) {
    if (!IsShown(object) || object.GetComponent<Canvas>())
        return;
    if (const Ref<ModelRenderer> figure = object.GetComponent<ModelRenderer>()) {
        // Its parts are the figure.
        if (figure->IsEnabled() && camera.CullingMask().Contains(object.Layer()))
            if (const std::optional<Rect> area = TryProject(camera, figure->GetBounds()))
                figures.push_back(*area);
        return;
    }
    for (const Transform* child : object.GetTransform()->Children())
        CollectFigures(*child->GetSceneObject(), camera, figures);
}

/// What lies within `band` and is no taller than `tallest`, in screen pixels. What reaches across most of the band is
/// a ground and left out, except that `weighed`, when given, takes such a framed panel too: a toast may lie over its
/// bare frame where it must, but not where a place clear of it is found.
void CollectObstacles(SceneObject& object, const SceneObject& toasts, const Rect& band, float tallest,
                      std::vector<Rect>& obstacles, std::vector<UIToastPopup::Covering>* weighed = nullptr) {
    if (&object == &toasts || !IsShown(object))
        return;
    if (const std::optional<Obstacle> found = TryGetObstacle(object)) {
        const Rect& area = found->area;
        if (area.width > 0 && area.height > 0 && area.height <= tallest && area.YMax() > band.y &&
            area.YMax() <= band.YMax() + 1) {
            const bool isWide = area.width >= band.width * WIDEST_SHARE;
            if (!isWide || (weighed && found->isFrame))
                obstacles.push_back(area);
            // A frame no wider than a thing of the page is such a thing; only the bare inside of a wide one is cheap.
            if (weighed && (!isWide || found->isFrame))
                weighed->push_back({area, found->isFrame && !isWide ? PICTURE_WEIGHT : found->weight});
        }
    }
    for (const Transform* child : object.GetTransform()->Children())
        CollectObstacles(*child->GetSceneObject(), toasts, band, tallest, obstacles, weighed);
}

/// What covering `area` costs of what the page shows, of the things that cost more than `cheapest` a square pixel,
/// each at most `dearest`.
float CoveredCost(const Rect& area, const std::vector<UIToastPopup::Covering>& weighed, float cheapest = 0,
                  float dearest = PRESSABLE_WEIGHT) {
    float cost = 0;
    for (const auto& [obstacle, full] : weighed) {
        if (full <= cheapest)
            continue;
        const float weight = std::min(full, dearest);
        const float width = std::min(obstacle.XMax(), area.XMax()) - std::max(obstacle.x, area.x);
        const float height = std::min(obstacle.YMax(), area.YMax()) - std::max(obstacle.y, area.y);
        if (width > 0 && height > 0)
            cost += width * height * weight;
    }
    return cost;
}

/// What lying at `lines` costs: covering a thing for real costs many times more than coming within `gap` of it,
/// except the bare inside of a wide frame, which is there to be lain over. Near words and near buttons count alike,
/// so that lines with too little room between them keep the same distance from both.
float PlaceCost(const Rect& lines, float gap, const std::vector<UIToastPopup::Covering>& weighed) {
    constexpr float COVERED_OVER_NEAR = 64;
    const Rect kept{lines.x - gap, lines.y - gap, lines.width + 2 * gap, lines.height + 2 * gap};
    return CoveredCost(kept, weighed, 0, TEXT_WEIGHT) + COVERED_OVER_NEAR * CoveredCost(lines, weighed, FRAME_WEIGHT);
}

/// Whether nothing lies within `gap` of `lines`.
bool IsFree(const Rect& lines, const std::vector<Rect>& obstacles, float gap) {
    const Rect area{lines.x - gap, lines.y - gap, lines.width + 2 * gap, lines.height + 2 * gap};
    return std::ranges::none_of(obstacles, [&](const Rect& obstacle) {
        return obstacle.XMax() > area.x && obstacle.x < area.XMax() && obstacle.YMax() > area.y &&
               obstacle.y < area.YMax();
    });
}

/// The widest stretch from `from` to `to` that nothing between `low` and `high` takes, kept `gap` from each.
std::pair<float, float> WidestFreeStretch(const std::vector<Rect>& obstacles, float low, float high, float from,
                                          float to, float gap) {
    std::vector<std::pair<float, float>> taken;
    for (const Rect& obstacle : obstacles)
        if (obstacle.YMax() > low && obstacle.y < high)
            taken.emplace_back(obstacle.x, obstacle.XMax());
    std::ranges::sort(taken);
    std::pair<float, float> best{0, 0};
    const auto consider = [&](float end) {
        if (end - from > best.second - best.first)
            best = {from, end};
    };
    for (const auto& [start, end] : taken) {
        consider(start - gap);
        from = std::max(from, end + gap);
    }
    consider(to);
    return best;
}

} // namespace

REGISTER_COMPONENT(UIToastMessageNode);
REGISTER_COMPONENT(UIToastPopup);

void UIToastMessageNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("lineAnimator", animator);
    fields("messageText", messageText);
}

void UIToastMessageNode::SetMaxTextWidth(float width) {
    RectTransform* rect = RectTransform::Of(messageText.Get());
    SizeRule rule = rect->GetSizeRule(HORIZONTAL);
    if (rule.max != width) {
        rule.max = width;
        rect->SetSizeRule(HORIZONTAL, rule);
    }
}

float UIToastMessageNode::OneLineWidth() const {
    return messageText->PreferredWidth() + LINE_FRAME;
}

float UIToastMessageNode::HeightAt(float width) {
    if (messageText->PlainText() != measuredText) {
        measuredText = messageText->PlainText();
        heights.clear();
    }
    const int key = int(std::lround(width));
    if (const float* known = heights.TryGet(key))
        return *known;
    const RectTransform* rect = RectTransform::Of(GetSceneObject());
    const Ref<LayoutGroup> layout = GetComponent<LayoutGroup>();
    const float text = messageText->PreferredHeightAt(std::min(float(key), MAX_WIDTH) - LINE_FRAME) +
                       (layout ? layout->Padding().Total(VERTICAL) : 0);
    return heights[key] = std::max(text, rect ? rect->GetSizeRule(VERTICAL).min : 0);
}

void UIToastMessageNode::ShowToastMessage(const ToastText& message, float lifetime) {
    SetMessage(message);
    Start(lifetime);
}

void UIToastMessageNode::SetMessage(const ToastText& message) {
    // A pooled line may still hold the key of its last message.
    const Ref<LocalizedText> localized = messageText->GetComponent<LocalizedText>();
    localized->SetLocalizedText(message.Key, message.Parameters);
    localized->SetDefaultText(message.Text);
    if (message.Key.empty())
        messageText->SetText(message.Text);
}

void UIToastMessageNode::Start(float lifetime) {
    isHurried = false;
    animation.Restart(Animate(lifetime));
}

Routine UIToastMessageNode::Animate(float lifetime) {
    TriggerShowAnimation();
    co_await WaitForState(animator, BasePanel::FADE_IN_ANIM_ID);
    co_await WaitAnimationEnd(animator);
    const double end = Clock::Time() + lifetime;
    co_await WaitUntil([this, end] { return isHurried || Clock::Time() >= end; });
    TriggerHideAnimation();
    co_await WaitForState(animator, BasePanel::FADE_OUT_ANIM_ID);
    co_await WaitAnimationEnd(animator);
    EventToastMessageAnimationFinished(this);
}

void UIToastMessageNode::TriggerShowAnimation() {
    ResetAndSetTrigger(animator, "Show");
}

void UIToastMessageNode::TriggerHideAnimation() {
    ResetAndSetTrigger(animator, "Hide");
}

void UIToastMessageNode::ResetAnimationTrigger() {
    animator->ResetAllTriggers();
}

void UIToastMessageNode::OnReturned() {
    Dispose();
    PoolObject::OnReturned();
}

void UIToastPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("messageTemplate", messageTemplate);
    fields("container", container);
}

void UIToastPopup::ShowToastMessage(const ToastText& message, const Object* sender) {
    const Ref<UIToastMessageNode> line = messageTemplate->Rent(container);
    line->EventToastMessageAnimationFinished.Add(this, &UIToastPopup::OnLineFinished);
    toastMessageNodes[line] = sender;
    line->SetMessage(message);
    // Lines come in turn: one that came after a held one waits behind it.
    const std::optional<Scene> scene = TryGatherScene();
    if (heldLines.empty() && (!scene || MayJoin(*scene, line))) {
        line->Start(MESSAGE_LIFETIME);
        PlaceContainer();
        return;
    }
    line->GetSceneObject()->SetActive(false);
    heldLines.push_back(line);
}

void UIToastPopup::OnLateUpdate() {
    if (toastMessageNodes.empty())
        return;
    if (!heldLines.empty())
        if (const std::optional<Scene> scene = TryGatherScene())
            ShowHeldLines(*scene);
    PlaceContainer();
}

std::vector<Ref<UIToastMessageNode>> UIToastPopup::ShownLines() const {
    std::vector<Ref<UIToastMessageNode>> lines;
    for (const Ref<UIToastMessageNode>& line : toastMessageNodes.Keys())
        if (line && !Contains(heldLines, line))
            lines.push_back(line);
    return lines;
}

bool UIToastPopup::MayJoin(const Scene& scene, const Ref<UIToastMessageNode>& line) const {
    std::vector<Ref<UIToastMessageNode>> lines = ShownLines();
    std::erase(lines, line);
    if (lines.empty())
        return true;
    const std::optional<Place> now = TryFindPlace(scene, lines);
    lines.push_back(line);
    const std::optional<Place> joined = TryFindPlace(scene, lines);
    return !now || (joined && joined->isClear && (joined->isInRow || !now->isInRow));
}

void UIToastPopup::ShowHeldLines(const Scene& scene) {
    while (!heldLines.empty()) {
        const Ref<UIToastMessageNode> line = heldLines.front();
        if (!line) {
            heldLines.erase(heldLines.begin());
            continue;
        }
        if (!MayJoin(scene, line))
            return;
        heldLines.erase(heldLines.begin());
        line->GetSceneObject()->SetActive(true);
        line->Start(MESSAGE_LIFETIME);
    }
}

// In screen pixels, y up.
std::optional<UIToastPopup::Scene> UIToastPopup::TryGatherScene() const {
    const RectTransform* box = RectTransform::Of(container.Get());
    const RectTransform* canvasRect = box ? box->ParentRect() : nullptr;
    const Canvas* own = GetComponent<Canvas>().Get();
    if (!canvasRect || !own || canvasRect->Size().x <= 0)
        return std::nullopt;
    Scene scene;
    scene.screen = canvasRect->ScreenRect();
    const Rect& screen = scene.screen;
    scene.scale = screen.width / canvasRect->Size().x;
    const Rect band{screen.x, screen.YMax() - TOP_ROW_HEIGHT * scene.scale, screen.width, TOP_ROW_HEIGHT * scene.scale};
    // The toasts' canvas may sit inside the popups' own.
    for (Canvas* canvas : Service<CanvasSystem>().RootCanvases())
        if (canvas->Mode() != CanvasMode::World && canvas->SortingOrder() <= own->SortingOrder()) {
            CollectObstacles(*canvas->GetSceneObject(), *GetSceneObject(), band, band.height, scene.row);
            CollectObstacles(*canvas->GetSceneObject(), *GetSceneObject(), {screen.x, screen.y, screen.width, band.y},
                             screen.height * TALLEST_SHARE, scene.below, &scene.weighed);
        }
    // The figures on the 3D stage, such as a squad, count however tall they stand, unless a ground over the whole
    // screen hides the stage: the part of a figure in the row is an obstacle there, and the part below it below.
    const bool isStageHidden = std::ranges::any_of(Service<CanvasSystem>().RootCanvases(), [&](Canvas* canvas) {
        return canvas->Mode() != CanvasMode::World && canvas->SortingOrder() <= own->SortingOrder() &&
               HidesStage(*canvas->GetSceneObject(), *GetSceneObject(), screen);
    });
    if (const Ref<Camera> camera = Camera::Shown(); camera && !isStageHidden) {
        std::vector<Rect> figures;
        for (const Ref<SceneObject>& root : RootObjects())
            CollectFigures(*root, *camera, figures);
        for (const Rect& figure : figures) {
            const Rect shown = figure.Intersection(screen);
            if (shown.width <= 0 || shown.height <= 0)
                continue;
            if (const Rect inRow = shown.Intersection(band); inRow.width > 0 && inRow.height > 0)
                scene.row.push_back(inRow);
            if (const Rect under = shown.Intersection({screen.x, screen.y, screen.width, band.y - screen.y});
                under.width > 0 && under.height > 0) {
                scene.below.push_back(under);
                scene.weighed.push_back({under, PICTURE_WEIGHT});
            }
        }
    }
    return scene;
}

void UIToastPopup::PlaceContainer() {
    const std::optional<Scene> scene = TryGatherScene();
    if (!scene)
        return;
    std::vector<Ref<UIToastMessageNode>> lines = ShownLines();
    std::optional<Place> place = TryFindPlace(*scene, lines);
    // Where the screen has changed its shape under them, the latest lines step back until the rest lie clear again.
    // A hurried line has been seen and was on its way out: it goes rather than coming back later for a whole lifetime
    // over what hurried it.
    while (place && !place->isClear && lines.size() > 1) {
        const Ref<UIToastMessageNode> latest = lines.back();
        lines.pop_back();
        if (latest->IsHurried()) {
            OnLineFinished(latest);
        } else {
            latest->Dispose();
            latest->GetSceneObject()->SetActive(false);
            heldLines.insert(heldLines.begin(), latest);
        }
        place = TryFindPlace(*scene, lines);
    }
    if (!place)
        return;
    RectTransform* box = RectTransform::Of(container.Get());
    if (box->Size().x != place->width)
        box->SetSize(HORIZONTAL, place->width);
    if (box->AnchoredPosition() != Vector2(place->centre, -place->top))
        box->SetAnchoredPosition({place->centre, -place->top});
    for (const Ref<UIToastMessageNode>& line : toastMessageNodes.Keys())
        if (line)
            line->SetMaxTextWidth(std::min(place->width - LINE_FRAME, MAX_WIDTH - LINE_FRAME));
}

// In screen pixels, y up, until the end, where layout units take over.
std::optional<UIToastPopup::Place> UIToastPopup::TryFindPlace(const Scene& scene,
                                                              const std::vector<Ref<UIToastMessageNode>>& lines) const {
    // A line is known by its node and its width on one line, which changes with its text.
    std::vector<std::pair<const UIToastMessageNode*, float>> key;
    for (const Ref<UIToastMessageNode>& line : lines)
        key.emplace_back(line.Get(), line ? line->OneLineWidth() : 0.0f);
    for (const FoundPlace& found : foundPlaces)
        if (found.lines == key && found.scene == scene)
            return found.place;
    // Held lines are tried beside those shown each frame: a few searches are kept.
    constexpr size_t KEPT_SEARCHES = 4;
    if (foundPlaces.size() >= KEPT_SEARCHES)
        foundPlaces.erase(foundPlaces.begin());
    foundPlaces.push_back({scene, std::move(key), SearchPlace(scene, lines)});
    return foundPlaces.back().place;
}

std::optional<UIToastPopup::Place> UIToastPopup::SearchPlace(const Scene& scene,
                                                             const std::vector<Ref<UIToastMessageNode>>& lines) const {
    const Rect& screen = scene.screen;
    const float scale = scene.scale;
    const std::vector<Rect>& obstacles = scene.row;
    // The row takes the lines only where each fits on one line.
    float lineHeight = 0, lineWidth = MIN_WIDTH;
    for (const Ref<UIToastMessageNode>& line : lines) {
        if (lineHeight == 0)
            lineHeight = line->HeightAt(MAX_WIDTH) * scale;
        lineWidth = std::max(lineWidth, line->OneLineWidth());
    }
    if (lineHeight <= 0)
        return std::nullopt;
    const float margin = 48 * scale, gap = GAP * scale;
    const float rowTop = screen.YMax() - ROW_TOP * scale;
    // The widest stretch of the row that nothing takes, inside the screen's margins.
    const auto [bestStart, bestEnd] =
        WidestFreeStretch(obstacles, rowTop - lineHeight, rowTop, screen.x + margin, screen.XMax() - margin, gap);

    Place found{.width = OnGrid(std::min(MAX_WIDTH, screen.width / scale - 2 * 48)), .top = ROW_TOP};
    std::optional<Rect> leastCovered;
    // The lines after the first stack down from the row, and must be as clear there as the first is in it.
    std::vector<Rect> all = obstacles;
    all.insert(all.end(), scene.below.begin(), scene.below.end());
    const float rowWidth = OnGrid(std::min(bestEnd - bestStart, MAX_WIDTH * scale) / scale);
    const float stack = StackHeight(lines, rowWidth) * scale;
    const Rect rowPlace{(bestStart + bestEnd - rowWidth * scale) / 2, rowTop - stack, rowWidth * scale, stack};
    if (bestEnd - bestStart >= lineWidth * scale && IsFree(rowPlace, all, 0)) {
        found.width = std::min(found.width, rowWidth);
        found.centre = ((bestStart + bestEnd) / 2 - (screen.x + screen.width / 2)) / scale;
        found.isClear = found.isInRow = true;
    } else if (const std::optional<Rect> place = TryFindPlaceBelow(scene, lines, found.width, leastCovered);
               place || leastCovered) {
        // The row leaves too little: the first stretch under it that holds the lines, beside or past what the page
        // shows there, such as a banner's title or a result's stars.
        // With no such stretch, the place that covers the least of it.
        const Rect& chosen = place ? *place : *leastCovered;
        found.width = std::round(chosen.width / scale);
        found.centre = (chosen.x + chosen.width / 2 - (screen.x + screen.width / 2)) / scale;
        found.top = (screen.YMax() - chosen.YMax()) / scale;
        found.isClear = place.has_value();
    } else {
        // Under whatever of the row the lines would cover.
        const float middle = screen.x + screen.width / 2, half = found.width * scale / 2;
        float lowest = rowTop;
        for (const Rect& obstacle : obstacles)
            if (obstacle.XMax() > middle - half && obstacle.x < middle + half)
                lowest = std::min(lowest, obstacle.y);
        found.top = (screen.YMax() - lowest) / scale + GAP;
    }
    return found;
}

float UIToastPopup::StackHeight(const std::vector<Ref<UIToastMessageNode>>& lines, float width) const {
    const Ref<LinearLayoutGroup> column = container->GetSceneObject()->GetComponent<LinearLayoutGroup>();
    float height = 0;
    for (const Ref<UIToastMessageNode>& line : lines)
        height += line->HeightAt(width);
    return height + (column ? column->Spacing() : 0) * float(std::max(int(lines.size()) - 1, 0));
}

std::optional<Rect> UIToastPopup::TryFindPlaceBelow(const Scene& scene,
                                                    const std::vector<Ref<UIToastMessageNode>>& lines, float widest,
                                                    std::optional<Rect>& leastCovered) const {
    const Rect& screen = scene.screen;
    const float scale = scene.scale;
    const std::vector<Rect>& row = scene.row;
    std::vector<float> oneLineWidths;
    for (const Ref<UIToastMessageNode>& line : lines)
        oneLineWidths.push_back(line->OneLineWidth());
    if (oneLineWidths.empty())
        return std::nullopt;
    // The height of the lines at a width in layout units, each wrapped as it needs, in screen pixels.
    const auto stackAt = [&](float width) { return StackHeight(lines, OnGrid(width)) * scale; };
    const float longest = *std::ranges::max_element(oneLineWidths);
    std::vector<Rect> all = row;
    all.insert(all.end(), scene.below.begin(), scene.below.end());
    const float margin = 48 * scale, gap = GAP * scale;
    // From the row's top: beside what the row shows, as a title, there may be room for lines that wrap.
    const float start = screen.YMax() - ROW_TOP * scale;
    // From the screen's left margin to its right one, lines as narrow as they may be on one line each, or narrower
    // and wrapped, which is taller but may pass beside what they would cover.
    const float narrowest = OnGrid(std::min(widest, std::max(longest, MIN_WIDTH))) * scale;
    std::vector<std::pair<float, float>> spans; // left and width
    for (const float width : {narrowest, OnGrid((narrowest / scale + MIN_WIDTH) / 2) * scale, MIN_WIDTH * scale}) {
        if (width > narrowest || (width < narrowest && narrowest <= MIN_WIDTH * scale))
            continue;
        spans.emplace_back(screen.x + (screen.width - width) / 2, width);
        for (float left = screen.x + margin; left + width <= screen.XMax() - margin + 1; left += SIDE_STEP * scale)
            spans.emplace_back(left, width);
        spans.emplace_back(screen.XMax() - margin - width, width);
    }
    std::vector<Covering> weighedRow = scene.weighed;
    for (const Rect& obstacle : row)
        weighedRow.push_back({obstacle, PRESSABLE_WEIGHT});
    float leastCost = 0;
    for (float top = start; top - stackAt(widest) >= screen.y + margin; top -= STEP * scale) {
        for (const auto& [left, width] : spans) {
            const float height = stackAt(width / scale);
            if (top - height < screen.y + margin)
                continue;
            const Rect candidate{left, top - height, width, height};
            if (const float cost = PlaceCost(candidate, gap, weighedRow); !leastCovered || cost < leastCost) {
                leastCovered = candidate;
                leastCost = cost;
            }
        }
        // The stretch is looked for over the height of the widest lines, and holds when its own lines fit in it. They
        // keep the gap above and below them too, as from a row of cards just under them.
        const float height = stackAt(widest);
        const auto [from, to] =
            WidestFreeStretch(all, top - height - gap, top + gap, screen.x + margin, screen.XMax() - margin, gap);
        const float width = OnGrid(std::min({(to - from) / scale, widest, std::max(longest, MIN_WIDTH)}));
        if (width < MIN_WIDTH)
            continue;
        const Rect place{(from + to) / 2 - width * scale / 2, top - stackAt(width), width * scale, stackAt(width)};
        if (IsFree(place, all, gap))
            return place;
    }
    // The tries go down by steps; the least covered place may lie between two of them.
    if (leastCovered) {
        const Rect found = *leastCovered;
        for (float shift = -STEP * scale; shift <= STEP * scale; shift += 1) {
            const Rect moved{found.x, found.y + shift, found.width, found.height};
            if (moved.y < screen.y + margin || moved.YMax() > start)
                continue;
            if (const float cost = PlaceCost(moved, gap, weighedRow); cost < leastCost) {
                leastCovered = moved;
                leastCost = cost;
            }
        }
    }
    return std::nullopt;
}

void UIToastPopup::OnLineFinished(const Ref<UIToastMessageNode>& line) {
    const Ref<const Object> sender = toastMessageNodes.GetOr(line);
    RemoveLine(line);
    EventToastMessageAnimationFinished(sender);
}

void UIToastPopup::Clear(const Object* sender) {
    for (const Ref<UIToastMessageNode>& line : toastMessageNodes.Keys()) {
        if (toastMessageNodes.at(line) == sender)
            RemoveLine(line);
    }
}

void UIToastPopup::Hurry(const Object* sender) {
    for (const Ref<UIToastMessageNode>& line : toastMessageNodes.Keys()) {
        if (toastMessageNodes.at(line) != sender || !line)
            continue;
        // A line still held back has not been seen, and goes at once.
        if (Contains(heldLines, line))
            OnLineFinished(line);
        else
            line->Hurry();
    }
}

void UIToastPopup::RemoveLine(const Ref<UIToastMessageNode>& line) {
    toastMessageNodes.erase(line);
    std::erase(heldLines, line);
    if (!line.IsLive())
        return;
    line->EventToastMessageAnimationFinished.Remove(this);
    line->Return();
}

} // namespace pellinor
