#include "game/tutorial/ui/tutorial_dialog_visualizer.h"

#include "engine/animation/animator.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/game_data_manager.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("TutorialDialogVisualizer| ").On(LogChannel::All);
constexpr Logger PANEL_LOG = Logger("UITutorialDialogPanel| ").On(LogChannel::All);
/// The node animator's states after a hide: going, then gone.
constexpr char STATE_HIDE[] = "Hide";
constexpr char STATE_HIDDEN[] = "Hidden";

std::string ReplaceWrittenLineBreaks(std::string text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

/// Where an area lies on the screen: a control's own rectangle, or the box around a figure of the scene as the main
/// camera shows it, so that a line can keep clear of the fighters of a battle as well as of its controls.
std::optional<Rect> ScreenAreaOf(SceneObject& area) {
    if (!area.IsActiveInHierarchy())
        return std::nullopt;
    if (const RectTransform* rect = RectTransform::Of(&area))
        return rect->ScreenRect();
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return std::nullopt;
    Vector2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    for (const Ref<Renderer>& renderer : area.GetComponentsInChildren<Renderer>()) {
        if (!renderer->GetSceneObject()->IsActiveInHierarchy())
            continue;
        const Bounds bounds = renderer->GetBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 point =
                bounds.center + Vector3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1) * bounds.extents;
            const Vector3 seen = camera->WorldToScreenPoint(point);
            if (seen.z <= 0)
                continue;
            low = glm::min(low, Vector2(seen));
            high = glm::max(high, Vector2(seen));
        }
    }
    if (low.x > high.x || low.y > high.y)
        return std::nullopt;
    return Rect::FromMinMax(low, high);
}

} // namespace

REGISTER_COMPONENT(UITutorialDialogNode);
REGISTER_COMPONENT(UITutorialDialogPanel);
REGISTER_COMPONENT(UITutorialOverlayCanvas);

void UITutorialDialogNode::Describe(Fields& fields) {
    fields("characterImage", characterImage);
    fields("characterShadowImage", characterShadowImage);
    fields("dialogText", dialogText);
    fields("bubble", bubble);
    fields("animator", animator);
}

void UITutorialDialogNode::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    xPos = static_cast<RectTransform*>(GetTransform())->AnchoredPosition().x;
    width = static_cast<RectTransform*>(GetTransform())->SizeDelta().x;
}

void UITutorialDialogNode::Dispose() {
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

void UITutorialDialogNode::Show() {
    SetActive(true);
    ResetAndSetTrigger(animator.Get(), SHOW_TRIGGER_HASH);
}

void UITutorialDialogNode::Hide() {
    ResetAndSetTrigger(animator.Get(), HIDE_TRIGGER_HASH);
}

void UITutorialDialogNode::ShowBubble() {
    SetActive(true);
    ResetAndSetTrigger(animator.Get(), SHOW_DIALOG_BUBBLE_TRIGGER_HASH);
}

void UITutorialDialogNode::HideBubble() {
    ResetAndSetTrigger(animator.Get(), HIDE_DIALOG_BUBBLE_TRIGGER_HASH);
}

bool UITutorialDialogNode::IsShown() const {
    if (!GetSceneObject()->IsActiveInHierarchy())
        return false;
    // A hide that the animator has not taken up yet counts as going.
    return !animator || (!animator->GetBool(HIDE_TRIGGER_HASH) && !animator->IsInState(STATE_HIDE) &&
                         !animator->IsInState(STATE_HIDDEN));
}

void UITutorialDialogNode::Populate(const UITutorialDialogModel& model) {
    yPos = model.DialogYPosition;
    PlaceClearOfAreas();
    if (!spriteLoader || model.CharacterIconAtlas.empty() || model.CharacterIconName.empty())
        return;
    spriteLoader->LoadSprite(characterImage.Get(), model.CharacterIconAtlas, model.CharacterIconName);
    spriteLoader->LoadSprite(characterShadowImage.Get(), model.CharacterIconAtlas, model.CharacterIconName);
}

void UITutorialDialogNode::SetDialogText(const std::string& displayText) {
    dialogText->SetText(ReplaceWrittenLineBreaks(displayText));
}

std::string UITutorialDialogNode::DialogText() const {
    return dialogText->GetText();
}

void UITutorialDialogNode::KeepClearOf(std::vector<Ref<SceneObject>> areas) {
    keepClearAreas = std::move(areas);
    PlaceClearOfAreas();
}

// The areas may still be settling their layout when the line comes, and the lesson shows and hides its copies as it
// goes, so the place is checked every frame.
void UITutorialDialogNode::OnLateUpdate() {
    PlaceClearOfAreas();
}

std::vector<Ref<SceneObject>> UITutorialDialogNode::AreasToKeepClearOf() const {
    std::vector<Ref<SceneObject>> areas = keepClearAreas;
    for (Canvas* root : Service<CanvasSystem>().RootCanvases())
        if (const Ref<UITutorialCanvas> layer = root->GetSceneObject()->GetComponent<UITutorialCanvas>())
            for (Ref<SceneObject>& pressable : layer->ShownPressables())
                areas.push_back(std::move(pressable));
    return areas;
}

namespace {

using Band = std::pair<float, float>;

/// The bands of the screen's height left free by the areas that reach into the columns from `left` to `right`, a margin
/// inside the screen's top and bottom, so that the round portrait never meets an edge.
std::vector<Band> FreeBands(const std::vector<Rect>& areas, float left, float right, float screenHeight) {
    std::vector<Band> taken;
    for (const Rect& r : areas)
        if (r.x < right && left < r.XMax())
            taken.emplace_back(r.y - UITutorialDialogNode::KEEP_CLEAR_MARGIN,
                               r.YMax() + UITutorialDialogNode::KEEP_CLEAR_MARGIN);
    std::ranges::sort(taken);
    std::vector<Band> free;
    constexpr float EDGE = UITutorialDialogNode::KEEP_CLEAR_MARGIN;
    const float top = screenHeight - EDGE;
    float from = EDGE;
    for (const auto& [low, high] : taken) {
        if (std::min(low, top) > from)
            free.emplace_back(from, std::min(low, top));
        from = std::max(from, high);
    }
    if (from < top)
        free.emplace_back(from, top);
    return free;
}

/// Of the bands that hold `height`, the one nearest `center`.
const Band* NearestHolding(const std::vector<Band>& bands, float height, float center) {
    const auto distance = [center](const Band& band) {
        return center < band.first ? band.first - center : center > band.second ? center - band.second : 0.f;
    };
    const Band* chosen = nullptr;
    for (const Band& band : bands)
        if (band.second - band.first >= height && (!chosen || distance(band) < distance(*chosen)))
            chosen = &band;
    return chosen;
}

} // namespace

// The node keeps its side of the screen. At its own size it takes the free band nearest its place; where no band is
// tall enough, it narrows from its far end to end before an area beside it, down to a share of its width that keeps its
// bubble wide enough to read as lines; in a narrower room beside the area it also shrinks, as far as the smallest
// scale, rather than squeeze its words into a column. Failing all that it shrinks into the tallest band that any of
// those widths leaves, at the widest of them that leaves it.
void UITutorialDialogNode::PlaceClearOfAreas() {
    auto* rect = static_cast<RectTransform*>(GetTransform());
    rect->SetAnchoredPosition({xPos, yPos});
    rect->SetLocalScale(VECTOR_ONE);
    rect->SetSizeDelta({width, rect->SizeDelta().y});
    const Canvas* canvas = rect->RootCanvas();
    if (!canvas || !GetSceneObject()->IsActiveInHierarchy())
        return;
    std::vector<Rect> areas;
    for (const Ref<SceneObject>& area : AreasToKeepClearOf())
        if (area)
            if (const std::optional<Rect> screenArea = ScreenAreaOf(*area))
                areas.push_back(*screenArea);
    const float scale = canvas->ScaleFactor(), screenHeight = Service<Screen>().Size().y;
    const Rect own = rect->ScreenRect();
    const float height = own.height, center = own.y + own.height / 2;
    if (areas.empty() || height <= 0 || own.width <= 0)
        return;
    // The node grows from its pivot's side: a left node keeps its left edge, a right node its right one.
    const bool isFromLeft = rect->Pivot().x < 0.5f;
    const float keptEdge = isFromLeft ? own.x : own.XMax();
    const auto span = [&](float w) {
        return isFromLeft ? std::pair{keptEdge, keptEdge + w} : std::pair{keptEdge - w, keptEdge};
    };
    // The narrowest the node is laid out, and the scale that a room of `w` beside an area asks on top of that.
    const float narrowest = own.width * MIN_KEEP_CLEAR_WIDTH;
    const auto shrinkFor = [&](float w) { return std::min(1.0f, w / narrowest); };
    std::vector<float> widths = {own.width};
    for (const Rect& r : areas) {
        const float w = (isFromLeft ? r.x - keptEdge : keptEdge - r.XMax()) - KEEP_CLEAR_MARGIN;
        if (w >= narrowest * MIN_KEEP_CLEAR_SCALE && w < own.width)
            widths.push_back(w);
    }
    std::ranges::sort(widths, std::greater<>());
    float chosenWidth = own.width;
    float shrink = 1;
    std::optional<Band> chosen;
    for (const float w : widths) {
        const auto [left, right] = span(w);
        const std::vector<Band> free = FreeBands(areas, left, right, screenHeight);
        if (const Band* band = NearestHolding(free, height * shrinkFor(w), center)) {
            chosen = *band;
            chosenWidth = w;
            shrink = shrinkFor(w);
            break;
        }
    }
    if (!chosen) {
        // A narrower node may stand in a taller band: an area that fills the far side of the screen's height (a list
        // beside it) leaves the full width only slivers.
        for (const float w : widths) {
            if (w < narrowest)
                break;
            const auto [left, right] = span(w);
            const std::vector<Band> free = FreeBands(areas, left, right, screenHeight);
            const auto tallest =
                std::ranges::max_element(free, {}, [](const Band& band) { return band.second - band.first; });
            if (tallest != free.end() &&
                (!chosen || tallest->second - tallest->first > chosen->second - chosen->first)) {
                chosen = *tallest;
                chosenWidth = w;
            }
        }
        if (!chosen)
            return;
        shrink = std::max(MIN_KEEP_CLEAR_SCALE, (chosen->second - chosen->first) / height);
    }
    const float half = height * shrink / 2, edge = half + KEEP_CLEAR_MARGIN;
    // A band too short even for the smallest node lets it reach past the band, but never to the screen's edge.
    const float target =
        std::clamp(std::clamp(center, chosen->first + half, std::max(chosen->first + half, chosen->second - half)),
                   edge, std::max(edge, screenHeight - edge));
    if (shrink < 1)
        rect->SetLocalScale(Vector3(shrink, shrink, 1));
    if (chosenWidth < own.width * shrink)
        rect->SetSizeDelta({chosenWidth / (scale * shrink), rect->SizeDelta().y});
    rect->SetAnchoredPosition({xPos, yPos + (target - center) / scale});
    // The screen may count downwards; then the move goes the other way.
    const Rect moved = rect->ScreenRect();
    if (std::abs(moved.y + moved.height / 2 - target) > 1)
        rect->SetAnchoredPosition({xPos, yPos - (target - center) / scale});
}

Vector2 UITutorialDialogNode::Pivot() const {
    return static_cast<const RectTransform*>(GetTransform())->Pivot();
}

void UITutorialDialogPanel::Describe(Fields& fields) {
    fields("tabToContinue", tabToContinue);
    fields("continueHint", continueHint);
    fields("leftDialogNode", leftDialogNode);
    fields("rightDialogNode", rightDialogNode);
}

void UITutorialDialogPanel::Init() {
    leftDialogNode->Init();
    rightDialogNode->Init();
    tabToContinue->ButtonClicked.Add(this, &UITutorialDialogPanel::OnTabToContinue);
    if (const auto* hint = RectTransform::Of(continueHint.Get())) {
        hintAnchor = hint->AnchorMin();
        hintPivot = hint->Pivot();
        hintPosition = hint->AnchoredPosition();
    }
    isInitialized = true;
}

void UITutorialDialogPanel::Dispose() {
    if (!isInitialized)
        return;
    if (tabToContinue)
        tabToContinue->ButtonClicked.Remove(this);
    leftDialogNode->Dispose();
    rightDialogNode->Dispose();
    activeDialogNodeSide = DialogSide::None;
    isInitialized = false;
}

void UITutorialDialogPanel::Populate(const UITutorialDialogModel& model) {
    activeDialogNodeSide = model.DialogSide;
    if (model.IsHidePreviousDialog) {
        leftDialogNode->Hide();
        rightDialogNode->Hide();
    }
    if (model.DialogSide != DialogSide::Left && model.DialogSide != DialogSide::Right)
        return PANEL_LOG.Error("Populate : can't populate dialog node with active side {}", EnumName(model.DialogSide));
    Node(model.DialogSide).Populate(model);
    Node(model.DialogSide).Show();
}

void UITutorialDialogPanel::SetDialogText(const std::string& displayText) {
    if (activeDialogNodeSide != DialogSide::Left && activeDialogNodeSide != DialogSide::Right)
        return PANEL_LOG.Error("SetDialogText : can't set dialog text with active side {}",
                               EnumName(activeDialogNodeSide));
    Node(activeDialogNodeSide).SetDialogText(displayText);
}

Vector2 UITutorialDialogPanel::GetDialogPivot(DialogSide dialogSide) const {
    if (dialogSide != DialogSide::Left && dialogSide != DialogSide::Right) {
        PANEL_LOG.Error("GetDialogPivot : can't get dialog pivot with active side {}", EnumName(dialogSide));
        return {0, 0};
    }
    return Node(dialogSide).Pivot();
}

void UITutorialDialogPanel::KeepClearOf(const std::vector<Ref<SceneObject>>& areas) {
    keepClearAreas = areas;
    leftDialogNode->KeepClearOf(areas);
    rightDialogNode->KeepClearOf(areas);
    PlaceContinueHint();
}

void UITutorialDialogPanel::OnLateUpdate() {
    if (continueHint && continueHint->IsActiveInHierarchy())
        PlaceContinueHint();
}

namespace {

/// Whether a control of the screen under the tutorial layers, one that takes presses and does not fill the screen,
/// lies under the rectangle: what a hint there would hide.
bool IsOverAControlBelow(const Rect& area) {
    const Vector2 screen = Service<Screen>().Size();
    for (const Vector2& share : {Vector2(.5f, .5f), {.1f, .1f}, {.9f, .1f}, {.1f, .9f}, {.9f, .9f}})
        for (const Ref<SceneObject>& hit : Service<EventSystem>().RaycastAll(area.Min() + area.Size() * share)) {
            const RectTransform* rect = RectTransform::Of(hit.Get());
            const Canvas* root = rect ? rect->RootCanvas() : nullptr;
            if (!rect || !root || root->GetSceneObject()->GetComponent<UITutorialCanvas>())
                continue;
            const Rect r = rect->ScreenRect();
            if (r.width >= screen.x - 1 && r.height >= screen.y - 1)
                continue;
            if (hit->GetComponentInParent<IPointerClickHandler>())
                return true;
        }
    return false;
}

/// Whether a shown element below `object` that `isSought` picks, one that does not fill the screen, overlaps the area.
/// The screen under a lesson may take no presses while the lesson runs, so its elements are found by walking it rather
/// than by a ray.
template <typename Sought>
bool HasShownOver(const SceneObject& object, const Rect& area, Vector2 screen, const Sought& isSought) {
    constexpr float FAINTEST = 0.01f;
    const Ref<CanvasGroup> group = object.GetComponent<CanvasGroup>();
    if (!object.IsActiveSelf() || object.IsBeingDestroyed() ||
        (group && group->IsEnabled() && group->Alpha() < FAINTEST))
        return false;
    if (const RectTransform* rect = RectTransform::Of(&object); rect && isSought(object)) {
        const Rect r = rect->ScreenRect();
        if (r.width > 0 && r.height > 0 && (r.width < screen.x - 1 || r.height < screen.y - 1) && r.Overlaps(area))
            return true;
    }
    for (const Transform* child : object.GetTransform()->Children())
        if (HasShownOver(*child->GetSceneObject(), area, screen, isSought))
            return true;
    return false;
}

/// Whether an element of a screen under the tutorial layers that `isSought` picks lies under the area.
template <typename Sought>
bool IsOverAShownBelow(const Rect& area, const Sought& isSought) {
    const Vector2 screen = Service<Screen>().Size();
    for (Canvas* root : Service<CanvasSystem>().RootCanvases())
        if (root->IsEnabled() && root->GetSceneObject()->IsActiveInHierarchy() &&
            !root->GetSceneObject()->GetComponent<UITutorialCanvas>() &&
            HasShownOver(*root->GetSceneObject(), area, screen, isSought))
            return true;
    return false;
}

/// Whether a control of a screen under the tutorial layers that takes taps lies under the area.
bool IsOverATappableBelow(const Rect& area) {
    return IsOverAShownBelow(
        area, [](const SceneObject& object) { return object.GetComponent<IPointerClickHandler>() != nullptr; });
}

/// Whether a written line of a screen under the tutorial layers, as a battle's song credit, lies under the area.
bool IsOverAWordBelow(const Rect& area) {
    return IsOverAShownBelow(area, [](const SceneObject& object) {
        const Ref<Text> text = object.GetComponent<Text>();
        return text && text->IsEnabled() && !text->GetText().empty();
    });
}

} // namespace

void UITutorialDialogPanel::PlaceContinueHint() {
    auto* hint = RectTransform::Of(continueHint.Get());
    if (!isInitialized || !hint)
        return;
    const auto place = [hint](Vector2 anchor, Vector2 pivot, Vector2 position) {
        hint->SetAnchors(anchor, anchor);
        hint->SetPivot(pivot);
        hint->SetAnchoredPosition(position);
    };
    // The hint keeps clear of what the step names, of the copies and openings shown, of the controls below, and of
    // the lines, which are drawn over it.
    std::vector<Ref<SceneObject>> areas = keepClearAreas;
    for (Ref<SceneObject>& shown : leftDialogNode->AreasToKeepClearOf())
        areas.push_back(std::move(shown));
    for (const UITutorialDialogNode* node : {leftDialogNode.Get(), rightDialogNode.Get()})
        if (node->IsShown())
            areas.push_back(node->GetSceneObject());
    const auto isOverAnArea = [&areas, hint] {
        const Rect own = hint->ScreenRect();
        return IsOverAControlBelow(own) || IsOverATappableBelow(own) ||
               std::ranges::any_of(areas, [&own](const Ref<SceneObject>& area) {
                   const std::optional<Rect> screenArea = area ? ScreenAreaOf(*area) : std::nullopt;
                   return screenArea && screenArea->Overlaps(own);
               });
    };
    // A place that hides no words of the screen below is sought first; where there is none, words may be hidden
    // rather than a control.
    for (const bool sparesWords : {true, false}) {
        const auto isTaken = [&isOverAnArea, &hint, sparesWords] {
            return isOverAnArea() || (sparesWords && IsOverAWordBelow(hint->ScreenRect()));
        };
        // Its own corner first, then the other corners of its edge, then those of the other edge.
        for (const auto& [flipX, flipY] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
            place({flipX ? 1 - hintAnchor.x : hintAnchor.x, flipY ? 1 - hintAnchor.y : hintAnchor.y},
                  {flipX ? 1 - hintPivot.x : hintPivot.x, flipY ? 1 - hintPivot.y : hintPivot.y},
                  {flipX ? -hintPosition.x : hintPosition.x, flipY ? -hintPosition.y : hintPosition.y});
            if (!isTaken())
                return;
        }
        // Every corner lies over something: a place along its own edge, then along the other, between the corners.
        constexpr int STEPS = 8;
        for (const bool flipY : {false, true})
            for (int step = 1; step < STEPS; ++step) {
                const float share = hintAnchor.x < 0.5f ? step / float(STEPS) : 1 - step / float(STEPS);
                const float y = flipY ? 1 - hintAnchor.y : hintAnchor.y, pivotY = flipY ? 1 - hintPivot.y : hintPivot.y;
                place({share, y}, {share, pivotY},
                      {hintPosition.x * std::abs(1 - 2 * share), flipY ? -hintPosition.y : hintPosition.y});
                if (!isTaken())
                    return;
            }
    }
    place(hintAnchor, hintPivot, hintPosition);
}

void UITutorialDialogPanel::SetContinueButtonActiveStatus(bool isActive) {
    tabToContinue->SetActive(isActive);
}

void UITutorialOverlayCanvas::Describe(Fields& fields) {
    UITutorialCanvas::Describe(fields);
    fields("tutorialDialogPanel", tutorialDialogPanel);
}

void UITutorialOverlayCanvas::Init() {
    if (isInitialized)
        return;
    isInitialized = true;
    tutorialDialogPanel->Init();
    UITutorialCanvas::Init();
}

void UITutorialOverlayCanvas::Dispose() {
    if (!isInitialized)
        return;
    isInitialized = false;
    tutorialDialogPanel->Dispose();
    UITutorialCanvas::Dispose();
}

void TutorialDialogVisualizer::Load(std::optional<UIConfigurationEnum> overriddenConfigurationEnum) {
    if (currentState != State::None)
        return LOG.Error("{0}: Can't perform loading process in {1} state.", "Load",
                         currentState == State::Loading ? "Loading" : "Loaded");
    currentState = State::Loading;
    mainCanvas.Load(UIPageEnum::TutorialOverlayCanvas, Bind(this, &TutorialDialogVisualizer::OnLoaded),
                    Bind(this, &TutorialDialogVisualizer::OnLoadFailed), overriddenConfigurationEnum);
}

void TutorialDialogVisualizer::OnLoaded() {
    mainCanvas->Init();
    mainPanel = mainCanvas->TutorialDialogPanel();
    if (!mainPanel) {
        LOG.Error("LoadCanvasProcess: the tutorial canvas has no dialog panel.");
        return OnLoadFailed();
    }
    mainPanel->EventTabToContinueButtonClicked.Relay(this, EventTabToContinueButtonClicked);
    currentState = State::Loaded;
}

void TutorialDialogVisualizer::OnLoadFailed() {
    LOG.Error("LoadCanvasProcess: Canvas can not be null.");
    mainCanvas.Release();
    mainPanel = nullptr;
    currentState = State::None;
}

void TutorialDialogVisualizer::Unload() {
    if (mainPanel)
        mainPanel->EventTabToContinueButtonClicked.Remove(this);
    if (const Ref<UITutorialOverlayCanvas> canvas = mainCanvas.Get())
        canvas->Dispose();
    mainCanvas.Release();
    mainPanel = nullptr;
    keepClearAreas.clear();
    framedAreas.clear();
    currentState = State::None;
}

void TutorialDialogVisualizer::Dispose() {
    Unload();
}

Guid TutorialDialogVisualizer::PreloadAtlas(const TutorialData& tutorialData, Callback<> callback) {
    std::vector<std::string> atlases;
    const GameDataManager& gameData = Require<GameDataManager>();
    for (const std::string& id : tutorialData.DialogIds) {
        if (id.empty())
            continue;
        const Shared<TutorialDialogData> dialog = gameData.TryGetTutorialDialogData(id);
        if (!dialog) {
            LOG.Error("GetAtlasesToPreload: tutorial dialog data for {} is missing", id);
            continue;
        }
        if (!dialog->DialogCharacterIconAtlas.empty() && !Contains(atlases, dialog->DialogCharacterIconAtlas))
            atlases.push_back(dialog->DialogCharacterIconAtlas);
    }
    return UISimpleAtlasSpriteHelper::PreloadAtlases(atlases, std::move(callback));
}

void TutorialDialogVisualizer::UnPreloadAtlas(Guid id) {
    if (!id.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(id);
}

bool TutorialDialogVisualizer::HasPanel(std::string_view operation) const {
    if (!mainPanel)
        LOG.Error("{}: can't run due to missing tutorial dialog panel", operation);
    return static_cast<bool>(mainPanel);
}

bool TutorialDialogVisualizer::HasCanvas(std::string_view operation) const {
    if (!mainCanvas)
        LOG.Error("{}: can't run due to missing tutorial overlay canvas", operation);
    return static_cast<bool>(mainCanvas);
}

float TutorialDialogVisualizer::CalculateDialogYPosition(float percentage) const {
    const float factor = percentage < 0 ? 1 : 1 - std::min(percentage, MAX_DIALOG_Y_POSITION_PERCENTAGE) / 100;
    return mainCanvas->GetReferenceResolution().y * (factor - mainPanel->GetDialogPivot(DialogSide::Left).y);
}

void TutorialDialogVisualizer::Populate(const TutorialDialogData& dialog) {
    if (!mainPanel)
        return LOG.Error("Populate: can't set populate due to missing tutorial dialog panel");
    if (!dialog.IsContainDialogMessage())
        return mainPanel->Hide();
    mainPanel->Populate({dialog.DialogCharacterIconAtlas, dialog.DialogCharacterIconName, dialog.DialogSide,
                         CalculateDialogYPosition(dialog.DialogYPosition), dialog.IsHidePreviousDialog});
    mainPanel->Show();
}

Routine TutorialDialogVisualizer::DoShowDialogSequenceRoutine(std::string dialogLocalizationKey, Callback<> callback) {
    if (!mainPanel) {
        LOG.Error("DoShowDialogSequenceRoutine: can't show DialogRoutine due to missing tutorial dialog panel");
        co_return;
    }
    const std::string text = LocalizationHelper::GetLocalizedString(dialogLocalizationKey);
    const int length = Utf16Length(text);
    float timer = 0;
    int index = 0;
    while (index < length) {
        timer += Clock::DeltaTime();
        const int typed = static_cast<int>(std::floor(timer / TIME_TO_TYPE_CHAR_IN_DIALOG));
        index = std::clamp(index, 0, length);
        mainPanel->SetDialogText(TruncateUtf16(text, index));
        index += typed;
        timer -= static_cast<float>(typed) * TIME_TO_TYPE_CHAR_IN_DIALOG;
        co_await NextFrame();
        // The page may have been unloaded meanwhile.
        if (!mainPanel)
            co_return;
    }
    mainPanel->SetDialogText(text);
    if (callback)
        callback();
}

void TutorialDialogVisualizer::SetDialogText(const std::string& dialogLocalizationKey) {
    if (HasPanel("SetDialogText"))
        mainPanel->SetDialogText(LocalizationHelper::GetLocalizedString(dialogLocalizationKey));
}

void TutorialDialogVisualizer::ShowDialogPanel() {
    if (HasPanel("ShowDialogPanel"))
        mainPanel->Show();
}

void TutorialDialogVisualizer::HideDialogPanel() {
    if (HasPanel("HideDialogPanel"))
        mainPanel->Hide();
}

void TutorialDialogVisualizer::OnNode(std::string_view operation, DialogSide side,
                                      void (UITutorialDialogNode::*action)()) {
    if (HasPanel(operation))
        (mainPanel->Node(side).*action)();
}

void TutorialDialogVisualizer::ShowBlackOverlay() {
    if (HasCanvas("ShowBlackOverlay"))
        mainCanvas->ShowBlackOverlay();
}

void TutorialDialogVisualizer::HideBlackOverlay() {
    if (HasCanvas("HideBlackOverlay"))
        mainCanvas->HideBlackOverlay();
}

void TutorialDialogVisualizer::ShowHighlightOverlay(const HighlightInfoModel& model) {
    if (HasCanvas("ShowHighlightOverlay"))
        mainCanvas->ShowHighlightOverlay(model);
}

void TutorialDialogVisualizer::HideHighlightOverlay() {
    if (HasCanvas("HideHighlightOverlay"))
        mainCanvas->HideHighlightOverlay();
}

void TutorialDialogVisualizer::ShowSquareHighlightOverlay(const HighlightInfoModel& model) {
    if (!HasCanvas("ShowSquareHighlightOverlay"))
        return;
    mainCanvas->ShowSquareHighlightOverlay(model);
    framedAreas = mainCanvas->ShownSquareHighlights();
    KeepDialogClear();
}

void TutorialDialogVisualizer::HideSquareHighlightOverlay() {
    if (!HasCanvas("HideSquareHighlightOverlay"))
        return;
    mainCanvas->HideSquareHighlightOverlay();
    framedAreas.clear();
    KeepDialogClear();
}

void TutorialDialogVisualizer::SetContinueButtonActiveStatus(bool isActive) {
    if (HasPanel("SetContinueButtonActiveStatus"))
        mainPanel->SetContinueButtonActiveStatus(isActive);
}

void TutorialDialogVisualizer::SetContinueHintShown(bool isShown) {
    if (HasPanel("SetContinueHintShown"))
        mainPanel->SetContinueHintShown(isShown);
}

void TutorialDialogVisualizer::KeepDialogClearOf(const std::vector<Ref<SceneObject>>& areas) {
    keepClearAreas = areas;
    if (HasPanel("KeepDialogClearOf"))
        KeepDialogClear();
}

// A line never stands over what its step frames, nor over what the sequence names.
void TutorialDialogVisualizer::KeepDialogClear() {
    if (!mainPanel)
        return;
    std::vector<Ref<SceneObject>> areas = keepClearAreas;
    areas.insert(areas.end(), framedAreas.begin(), framedAreas.end());
    mainPanel->KeepClearOf(areas);
}

} // namespace pellinor
