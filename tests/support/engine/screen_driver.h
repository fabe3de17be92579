#pragma once

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "support/engine/monkey.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Window;

/// A step that the screen did not allow. It ends a test as a failure.
class DriveError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Plays the screen as a person would, through real input and hit-testing.
///
/// A path is a list of steps joined by slashes, each found anywhere below the one before: an id or a name, or
/// `text=Words` for a label that contains them. `row[2]` is the third match. Only what is visible is found.
class ScreenDriver {
public:
    static constexpr double WAIT_LIMIT = 30;
    /// How long a tap waits for its target to come to rest and be uncovered.
    static constexpr double REACH_LIMIT = 10;

    virtual ~ScreenDriver() = default;

    std::vector<Ref<SceneObject>> FindAll(std::string_view path) const;
    /// The first match. Throws when there is none.
    Ref<SceneObject> Find(std::string_view path) const;
    /// The component on the first match or below it.
    template <class T>
    Ref<T> Find(std::string_view path) const {
        return Find(path)->GetComponentInChildren<T>();
    }
    bool IsVisible(std::string_view path) const { return !FindAll(path).empty(); }
    /// What the labels of the first match say, without tags, joined by blanks.
    std::string TextOf(std::string_view path) const;
    /// In pixels from the bottom left.
    Rect RectOf(std::string_view path) const;
    /// The visible objects with their texts and rectangles (from the top left, as in a picture), one a line.
    std::string Tree(std::string_view path = {}) const;

    Ref<SceneObject> WaitFor(std::string_view path, double limitSeconds = WAIT_LIMIT);
    void WaitUntilGone(std::string_view path, double limitSeconds = WAIT_LIMIT);
    void WaitUntil(const std::function<bool()>& condition, std::string_view what, double limitSeconds = WAIT_LIMIT);

    /// A point at which a press reaches the object, once it has stopped moving. Throws when the object stays hidden,
    /// covered or off the screen.
    Vector2 Reach(std::string_view path);
    /// Throws as `Reach` does.
    void Tap(std::string_view path) { TapAt(Reach(path)); }
    void TapAt(Vector2 point) { HoldAt(point, 0); }
    void Hold(std::string_view path, double seconds) { HoldAt(Reach(path), seconds); }
    void HoldAt(Vector2 point, double seconds);
    void Drag(std::string_view from, std::string_view to);
    /// The pointer rests before it lets go, so that nothing is flung.
    void DragAt(Vector2 from, Vector2 to);
    /// Turns the wheel over an object; negative notches go down a list.
    void Scroll(std::string_view path, float notches);
    /// Into the field that was tapped last.
    void Type(std::string text);
    void Press(Key key);

    /// Draws the screen as it stands. Nothing is drawn until this is called.
    TexturePtr Shot();
    TexturePtr Shot(const std::filesystem::path& file);
    /// The offscreen window, opened on first use and kept for the process.
    static Window& Display();

    /// Shows one template or scene over everything else, with a canvas or a camera where it has none, in place of
    /// the last one shown so. Answers the template's copy.
    Ref<SceneObject> Preview(const std::string& address);

    /// The points at which a press would reach each visible object that takes presses, as the screen stands.
    std::vector<Vector2> PressablePoints() const;
    /// Each visible object below `path` (anywhere when it is empty) that takes presses but reaches past the screen's
    /// edge, or that a press at its middle or near a corner does not reach, with its path and why. What spans the whole
    /// screen, or backs what else its parent holds, such as a popup's backdrop or a card's own button, is left out.
    std::vector<std::string> MisplacedPressables(std::string_view path = {}) const;
    /// Each pair of visible texts on the screen's canvases whose letters overlap, one of them below `path`
    /// (anywhere when it is empty), with their paths. A text drawn over a backdrop that covers the whole screen, as
    /// a popup's is, or over a solid panel that covers the shared part, does not overlap what lies under it.
    std::vector<std::string> OverlappingTexts(std::string_view path = {}) const;
    /// Each visible text on the screen's canvases below `path` (anywhere when it is empty) that does not fit its
    /// rectangle even at its smallest size, or was cut short to fit, with its path.
    std::vector<std::string> CutTexts(std::string_view path = {}) const;
    /// Each scroll bar shown below `path` (anywhere when it is empty) that reaches past the screen's edge, or lies over
    /// a row of its list or over a text or control beside it, with their paths. What holds the whole bar, as
    /// the panel round a list does, lies under it by design.
    std::vector<std::string> CoveredByScrollbars(std::string_view path = {}) const;
    /// Plays at random. Throws a `DriveError` when a wait screen stays up for too long; whatever the game throws
    /// passes through.
    MonkeyReport Monkey(const MonkeyPlan& plan);

protected:
    /// Runs one frame and answers its length in seconds.
    virtual double StepFrame() = 0;

private:
    void StepFrames(int count);

    std::vector<Ref<SceneObject>> previewRoots;
};

} // namespace engine
