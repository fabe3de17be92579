#include "engine/render/window.h"

#include "engine/core/service.h"
#include "engine/input/input.h"
#include "engine/render/private/graphics_device.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/scene/main_loop.h"

#include <SDL.h>

namespace engine {
namespace {

constexpr int MIN_WIDTH = 480, MIN_HEIGHT = 270;

Window* current = nullptr;

/// Of the display's usable area, the share that a window too big for it takes: the player's desktop keeps room
/// round it, as at the game's medium resolution.
constexpr double FITTED_SHARE = 0.8;

/// The size asked for when it fits the display's usable area, else the largest of the same shape within the share of
/// that area above.
glm::ivec2 FittedSize(glm::ivec2 asked) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0 ||
        (asked.x <= usable.w && asked.y <= usable.h))
        return asked;
    const double scale = std::min(FITTED_SHARE * usable.w / asked.x, FITTED_SHARE * usable.h / asked.y);
    return {std::max(int(asked.x * scale), MIN_WIDTH), std::max(int(asked.y * scale), MIN_HEIGHT)};
}

Key ToKey(SDL_Keycode code) {
    static const std::map<SDL_Keycode, Key> NAMED = {
        {SDLK_ESCAPE, Key::Escape},  {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter}, {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_DELETE, Key::Delete},  {SDLK_TAB, Key::Tab},
        {SDLK_SPACE, Key::Space},    {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},    {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},      {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},        {SDLK_LSHIFT, Key::Shift},
        {SDLK_RSHIFT, Key::Shift},   {SDLK_LCTRL, Key::Control},
        {SDLK_RCTRL, Key::Control},  {SDLK_LALT, Key::Alt},
        {SDLK_RALT, Key::Alt},       {SDLK_BACKQUOTE, Key::Backquote},
    };
    if (code >= SDLK_a && code <= SDLK_z)
        return Key(int(Key::A) + code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9)
        return Key(int(Key::Digit0) + code - SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return Key(int(Key::F1) + code - SDLK_F1);
    const auto found = NAMED.find(code);
    return found == NAMED.end() ? Key::None : found->second;
}

} // namespace

struct Window::State {
    ~State() {
        device.reset();
        if (computeContext)
            SDL_GL_DeleteContext(computeContext);
        if (computeWindow)
            SDL_DestroyWindow(computeWindow);
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    /// From a share of the window, counted from its top left.
    static Vector2 ToScreen(Vector2 share) { return Vector2(share.x, 1 - share.y) * Service<Screen>().Size(); }

    void MoveMouse(int x, int y) const {
        glm::ivec2 size;
        SDL_GetWindowSize(window, &size.x, &size.y);
        Service<Input>().FeedMouseMove(ToScreen(Vector2(x, y) / Vector2(size)));
    }

    void Handle(const SDL_Event& event) const {
        Input& input = Service<Input>();
        switch (event.type) {
        case SDL_MOUSEMOTION: return MoveMouse(event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT)
                return;
            MoveMouse(event.button.x, event.button.y);
            return input.FeedMouseButton(event.type == SDL_MOUSEBUTTONDOWN);
        case SDL_MOUSEWHEEL: return input.FeedWheel({event.wheel.preciseX, event.wheel.preciseY});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return input.FeedTouch(1 + int(event.tfinger.fingerId & 0xFFFF),
                                   ToScreen({event.tfinger.x, event.tfinger.y}), event.type != SDL_FINGERUP);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const Key key = ToKey(event.key.keysym.sym); key != Key::None)
                input.FeedKey(key, event.type == SDL_KEYDOWN);
            return;
        case SDL_TEXTINPUT: return input.FeedText(event.text.text);
        case SDL_WINDOWEVENT: return HandleWindowEvent(event.window.event);
        }
    }

    static void HandleWindowEvent(int kind) {
        switch (kind) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return MainLoop::SetFocus(true);
        case SDL_WINDOWEVENT_FOCUS_LOST: Service<Input>().FeedCancel(); return MainLoop::SetFocus(false);
        case SDL_WINDOWEVENT_MINIMIZED: return MainLoop::SetPaused(true);
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return MainLoop::SetPaused(false);
        }
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    /// The context of the device's kernels, on a window of its own that is never shown: one surface cannot be
    /// current on two threads.
    SDL_Window* computeWindow = nullptr;
    SDL_GLContext computeContext = nullptr;
    std::optional<GraphicsDevice> device;
    bool isOffscreen = false;
    /// A picture that `Present` drew and has not shown yet.
    bool isDrawnUnshown = false;
};

Window::Window(const Options& options) : state(std::make_unique<State>()) {
    state->isOffscreen = options.isOffscreen;
    if (options.isOffscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    } else {
        // Left to choose, SDL falls back to a driver that shows nothing when there is no display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw DisplayError("There is no display to open a window on.");
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const glm::ivec2 size = options.isFittedToDisplay && !options.isOffscreen
                                ? FittedSize({options.width, options.height})
                                : glm::ivec2(options.width, options.height);
    state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                     size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (state->window)
        state->context = SDL_GL_CreateContext(state->window);
    if (!state->context)
        throw DisplayError("The graphics driver does not offer OpenGL ES 3.1, which the game needs.");

    SDL_SetWindowMinimumSize(state->window, MIN_WIDTH, MIN_HEIGHT);
    if (!options.isOffscreen) {
        // What is laid out before the first events is laid out for the window as it opened.
        glm::ivec2 drawn;
        SDL_GL_GetDrawableSize(state->window, &drawn.x, &drawn.y);
        Service<Screen>().SetSize(drawn.x, drawn.y);
    }
    SDL_GL_SetSwapInterval(1);
    SDL_StartTextInput();
    state->computeWindow = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (state->computeWindow) {
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
        state->computeContext = SDL_GL_CreateContext(state->computeWindow);
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
        SDL_GL_MakeCurrent(state->window, state->context);
    }
    if (state->computeContext) {
        state->device.emplace([window = state->computeWindow, context = state->computeContext](bool isUsed) {
            return SDL_GL_MakeCurrent(isUsed ? window : nullptr, isUsed ? context : nullptr) == 0;
        });
    } else {
        state->device.emplace();
    }
    current = this;
}

Window::~Window() {
    current = nullptr;
}

Window* Window::Current() {
    return current;
}

bool Window::PumpEvents() {
    SDL_PumpEvents();
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(state->window, &size.x, &size.y);
    Service<Screen>().SetSize(size.x, size.y);

    for (SDL_Event event; SDL_PollEvent(&event);) {
        // SDL reports its quit only once the last of its windows is closed, and the device's hidden window is never
        // closed: a close of the shown window ends the game on its own.
        if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
                                       event.window.windowID == SDL_GetWindowID(state->window)))
            return false;
        state->Handle(event);
    }
    return true;
}

void Window::Present() {
    if (SDL_GetWindowFlags(state->window) & SDL_WINDOW_MINIMIZED)
        return;
    // Built while the driver still paints the last picture: building reads no picture and changes none. The kernels,
    // which read and write only their own buffers, run meanwhile too.
    const Frame frame = Service<RenderWorld>().BuildFrame();
    state->device->StartDispatches(frame);
    ShowDrawn();
    state->device->Draw(frame);
    // The interface and the smoothing over the scene, the last of the picture, are painted while the game steps.
    glFlush();
    state->isDrawnUnshown = true;
}

void Window::ShowDrawn() {
    if (!std::exchange(state->isDrawnUnshown, false))
        return;
    if (state->isOffscreen)
        return glFinish();
    state->device->Show();
    SDL_GL_SwapWindow(state->window);
}

TexturePtr Window::Capture() {
    return Capture(Service<RenderWorld>().BuildFrame());
}

TexturePtr Window::Capture(const Frame& frame) {
    ShowDrawn();
    state->device->Draw(frame);
    return state->device->Read();
}

Window::Statistics Window::GetStatistics() const {
    return {state->device->DrawCallCount(), state->device->UploadCount(), state->device->PictureCount(),
            state->device->DrawnPictureCount()};
}

std::string Window::GraphicsName() const {
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

} // namespace engine
