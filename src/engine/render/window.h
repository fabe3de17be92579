#pragma once

#include "engine/render/texture.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

struct Frame;

/// There is no display, or it cannot draw. The message is one sentence for the player.
class DisplayError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// The window and its graphics context. A process has one at a time, and it may serve many runs of the engine.
class Window {
public:
    struct Options {
        std::string title;
        int width = 1280, height = 720;
        /// Draws with no display, for `Capture` alone.
        bool isOffscreen = false;
        /// Makes a window that would not fit the display's usable area smaller, of the same shape.
        bool isFittedToDisplay = false;
    };

    struct Statistics {
        /// Of the last frame.
        int drawCalls = 0;
        /// Since the window opened.
        int textureUploads = 0;
        /// Of the last frame: the still parts of the interface laid back as pictures drawn earlier or in that frame.
        int pictures = 0;
        /// Since the window opened: the pictures drawn of still parts of the interface.
        int picturesDrawn = 0;
    };

    /// Throws `DisplayError`.
    explicit Window(const Options& options);
    ~Window();

    /// The open window, if any.
    static Window* Current();

    /// Passes what the user did on to `Input`, `Screen` and the main loop. False once the window has been closed.
    bool PumpEvents();
    /// Draws the scene as it stands and hands the picture to the graphics driver, which paints it on threads of its own
    /// while the game goes on. The picture drawn by the call before is shown first, once it is painted, before this one
    /// is drawn; `ShowDrawn` shows the last one at once.
    void Present();
    /// Waits until the picture that `Present` drew last is painted and shows it; does nothing once it is shown.
    void ShowDrawn();
    /// Draws the scene as it stands into a picture of the screen's size.
    TexturePtr Capture();
    TexturePtr Capture(const Frame& frame);

    Statistics GetStatistics() const;
    std::string GraphicsName() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace engine
