#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_component.h"
#include "support/engine/screen_driver.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace pellinor {

/// How a lesson's step sits on the screen below it: the copies of controls that the tutorial pages show, each with the
/// real control that it lies on, and the line with what it must keep clear of.
class LessonFit {
public:
    /// Share of a copy's rectangle, and of its control's, that the two must have in common.
    static constexpr float LEAST_SHARED = 0.9f;
    /// Pixels by which a line may touch what it keeps clear of.
    static constexpr float TOUCH = 2;

    explicit LessonFit(engine::ScreenDriver& driver) : driver(driver) {}

    /// What is wrong with the step as it stands: a line over a copy, an opening, a frame or one of `pointedAt`; a
    /// copy that lies on no control, or on one that reads otherwise; a text of the line or of a copy cut short.
    std::vector<std::string> Faults(const std::vector<std::string>& pointedAt = {}) const {
        std::vector<std::string> faults;
        std::vector<std::pair<std::string, Rect>> targets;
        for (SceneObject* pages : Pages())
            for (SceneObject* copy : Pressables(*pages, true)) {
                const Rect area = RectTransform::Of(copy)->ScreenRect();
                targets.emplace_back("the copy " + copy->Path(), area);
                CheckCopy(*copy, area, faults);
            }
        for (const char* container : {"highlightContainer", "squareHighlightContainer"})
            if (driver.IsVisible(container))
                for (RectTransform* slot : RectTransform::Of(driver.Find(container).Get())->ActiveChildRects())
                    targets.emplace_back(fmt::format("the opening {}", slot->GetSceneObject()->Id()),
                                         slot->ScreenRect());
        for (const std::string& path : pointedAt)
            if (driver.IsVisible(path) && std::ranges::none_of(targets, [&](const auto& target) {
                    return Shared(target.second, driver.RectOf(path)) > LEAST_SHARED;
                }))
                targets.emplace_back(path, driver.RectOf(path));
        for (const char* node : {"rightDialogNode", "leftDialogNode"}) {
            const std::string text = std::string(node) + "/dialogText";
            if (!driver.IsVisible(text))
                continue;
            const Rect line = driver.RectOf(node);
            if (const Vector2 screen = Service<Screen>().Size();
                line.x < -TOUCH || line.y < -TOUCH || line.XMax() > screen.x + TOUCH || line.YMax() > screen.y + TOUCH)
                faults.push_back(fmt::format("\"{}\" [{}] runs off the screen", driver.TextOf(text), Describe(line)));
            for (const auto& [name, target] : targets)
                if (Overlap(line, target))
                    faults.push_back(fmt::format("\"{}\" [{}] covers {} [{}]", driver.TextOf(text), Describe(line),
                                                 name, Describe(target)));
        }
        // The hint that a tap goes on hides no copy, round opening or named control; a frame it may lie on.
        if (driver.IsVisible("tutorialDialogPanel/continueHint")) {
            const Rect hint = driver.RectOf("tutorialDialogPanel/continueHint");
            // The lines are drawn over it.
            for (const char* node : {"rightDialogNode", "leftDialogNode"})
                if (driver.IsVisible(std::string(node) + "/dialogText") && Overlap(hint, driver.RectOf(node)))
                    faults.push_back(fmt::format("the line \"{}\" [{}] hides the continue hint [{}]",
                                                 driver.TextOf(std::string(node) + "/dialogText"),
                                                 Describe(driver.RectOf(node)), Describe(hint)));
            for (const auto& [name, target] : targets)
                if (!name.starts_with("the opening frame") && Overlap(hint, target))
                    faults.push_back(
                        fmt::format("the continue hint [{}] covers {} [{}]", Describe(hint), name, Describe(target)));
            // Nor a control of the screen below that takes taps.
            const Canvas* own = RectTransform::Of(driver.Find("tutorialDialogPanel/continueHint").Get())->RootCanvas();
            for (Canvas* root : Service<CanvasSystem>().RootCanvases())
                if (root != own && std::ranges::none_of(Pages(), [root](SceneObject* pages) {
                        return RectTransform::Of(pages)->RootCanvas() == root;
                    }))
                    for (SceneObject* control : Pressables(*root->GetSceneObject(), false))
                        if (const Rect area = RectTransform::Of(control)->ScreenRect();
                            control->GetComponent<IPointerClickHandler>() && Overlap(hint, area))
                            faults.push_back(fmt::format("the continue hint [{}] covers {} [{}]", Describe(hint),
                                                         control->Path(), Describe(area)));
        }
        for (const char* scope : {"tutorialDialogPanel", "tutorialPages", "tutorialPagesUnderDialog"})
            if (driver.IsVisible(scope))
                for (std::string& cut : driver.CutTexts(scope))
                    faults.push_back(std::move(cut));
        return faults;
    }

    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x + TOUCH < b.XMax() && b.x + TOUCH < a.XMax() && a.y + TOUCH < b.YMax() && b.y + TOUCH < a.YMax();
    }

private:
    static std::string Describe(const Rect& r) {
        return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", r.x, r.y, r.width, r.height);
    }
    static bool IsShown(const SceneObject& object) {
        if (!object.IsActiveSelf() || object.IsBeingDestroyed())
            return false;
        const Ref<Canvas> canvas = object.GetComponent<Canvas>();
        const Ref<CanvasGroup> group = object.GetComponent<CanvasGroup>();
        return !(canvas && !canvas->IsEnabled()) && !(group && group->IsEnabled() && group->Alpha() < 0.01f);
    }
    static void Visit(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
        if (!IsShown(object))
            return;
        visit(object);
        for (const Transform* child : object.GetTransform()->Children())
            Visit(*child->GetSceneObject(), visit);
    }
    /// The shown controls below `scope` that take presses, less those that fill the screen (a layer's blocker).
    /// With `isCopy`, a part of a control that takes presses of its own (a toggle's inner button) goes with it.
    static std::vector<SceneObject*> Pressables(SceneObject& scope, bool isCopy) {
        const Vector2 screen = Service<Screen>().Size();
        std::vector<SceneObject*> found;
        Visit(scope, [&](SceneObject& object) {
            const RectTransform* rect = RectTransform::Of(&object);
            if (!rect || !object.GetComponent<IPointerHandler>())
                return;
            const Rect area = rect->ScreenRect();
            if (area.width <= 0 || area.height <= 0 || (area.width >= screen.x - 1 && area.height >= screen.y - 1))
                return;
            if (isCopy)
                for (const SceneObject* outer : found)
                    if (object.GetTransform()->IsChildOf(outer->GetTransform()))
                        return;
            found.push_back(&object);
        });
        return found;
    }
    /// Where the copies stand: the tutorial pages over the dialog, and the canvas of the operation board's copies.
    std::vector<SceneObject*> Pages() const {
        std::vector<SceneObject*> pages;
        for (const char* path : {"TutorialOverlayCanvas/tutorialPages", "TutorialCameraCanvas"})
            if (driver.IsVisible(path))
                pages.push_back(driver.Find(path).Get());
        return pages;
    }
    static std::string Label(SceneObject& object) {
        std::string label;
        Visit(object, [&](SceneObject& part) {
            if (const Ref<Text> text = part.GetComponent<Text>(); text && text->IsEnabled() && !text->GetText().empty())
                label += (label.empty() ? "" : " ") + text->PlainText();
        });
        return label;
    }
    static float Shared(const Rect& a, const Rect& b) {
        const Rect both = a.Intersection(b);
        if (both.width <= 0 || both.height <= 0)
            return 0;
        return std::min(both.width * both.height / (a.width * a.height),
                        both.width * both.height / (b.width * b.height));
    }
    /// The copy lies on the real control that it stands for, and reads as it does.
    void CheckCopy(SceneObject& copy, const Rect& area, std::vector<std::string>& faults) const {
        const Canvas* own = RectTransform::Of(&copy)->RootCanvas();
        SceneObject* best = nullptr;
        float bestShare = 0;
        for (Canvas* root : Service<CanvasSystem>().RootCanvases()) {
            if (root == own)
                continue;
            // Of two controls that share as much, one inside the other, the inner one takes the tap.
            for (SceneObject* control : Pressables(*root->GetSceneObject(), false))
                if (const float share = Shared(area, RectTransform::Of(control)->ScreenRect());
                    share > bestShare ||
                    (share == bestShare && best && control->GetTransform()->IsChildOf(best->GetTransform()))) {
                    bestShare = share;
                    best = control;
                }
        }
        if (bestShare < LEAST_SHARED) {
            faults.push_back(
                fmt::format("the copy {} [{}] lies on no control{}", copy.Path(), Describe(area),
                            best ? fmt::format(" (nearest {} [{}], {:.0f}% shared)", best->Path(),
                                               Describe(RectTransform::Of(best)->ScreenRect()), bestShare * 100)
                                 : ""));
            return;
        }
        // A card may say more than its copy (the time left of a blitz), or a button less (a roll's count beside it).
        const std::string copied = Label(copy), real = Label(*best);
        if (!copied.empty() && !real.empty() && !copied.starts_with(real) && !real.starts_with(copied))
            faults.push_back(fmt::format("the copy {} reads \"{}\" over {}, which reads \"{}\"", copy.Path(), copied,
                                         best->Path(), real));
    }

    engine::ScreenDriver& driver;
};

} // namespace pellinor
