/*
 * Owns the SDL window and its OpenGL context from creation to teardown. Open sets everything up in
 * the order SDL needs and undoes the finished steps when a later one fails; the destructor runs
 * the same steps backwards. The drawable size is cached in width_ and height_, which are refreshed
 * after a resize event or a mode change and which ReadPixels uses to size its buffers. PollEvents
 * updates that cache before passing an event on.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"

namespace rv {

namespace {
using GlClearColor = void (*)(float, float, float, float);
using GlReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
using GlViewport = void (*)(int, int, int, int);
constexpr unsigned kGlRgba = 0x1908, kGlUnsignedByte = 0x1401;
}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, bool offscreen, bool fullscreen,
                                     std::string& error) {
    // The offscreen driver renders through EGL with no display; it must be picked before SDL starts.
    if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL counts subsystem initialisations, so each quit in this file must name the same three
    // flags to balance this call.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes while creating the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    // Full screen is dropped for an offscreen surface, and fullscreen_ below is set by the same
    // test.
    if (fullscreen && !offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        error = SDL_GetError();
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w, ctx);
    if (!offscreen) SDL_GL_SetSwapInterval(1);
    // The constructor is private, which std::make_unique cannot reach, so the object is made with
    // new.
    std::unique_ptr<Window> window(new Window());
    window->window_ = w;
    window->context_ = ctx;
    window->offscreen_ = offscreen;
    window->fullscreen_ = fullscreen && !offscreen;
    // The size is read back because the system may grant a different one from that requested.
    SDL_GL_GetDrawableSize(w, &window->width_, &window->height_);
    Log::Info("Window", Str("opened ", window->width_, "x", window->height_, offscreen ? " offscreen" : "", " (",
                            SDL_GetCurrentVideoDriver(), ")"));
    return window;
}

Window::~Window() {
    // The context goes before the window it was created for; both go before the video subsystem
    // shuts down.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void* Window::GetProcAddress(const char* name) const { return SDL_GL_GetProcAddress(name); }

bool Window::PollEvents() {
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A quit request does not end the loop: the remaining events are still drained and this
        // one still reaches the listeners.
        if (e.type == SDL_QUIT) running = false;
        // Runs ahead of the listeners, so one that reacts to the resize already reads the new
        // width() and height().
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            SDL_GL_GetDrawableSize(window_, &width_, &height_);
        for (auto& l : listeners_) l(e);
    }
    return running;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

void Window::SetFullscreen(bool fullscreen) {
    if (offscreen_) return;
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    fullscreen_ = fullscreen;
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

bool Window::SetMode(int width, int height, bool fullscreen, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = Str("no window can be ", width, "x", height);
        return false;
    }
    if (offscreen_) {
        // Nothing to show it on: the surface only takes the size the game asked for.
        SDL_SetWindowSize(window_, width, height);
        SDL_GL_GetDrawableSize(window_, &width_, &height_);
        return true;
    }
    if (!fullscreen) {
        // Full screen is left first, so that the size and position below apply to an ordinary
        // window.
        if (SDL_SetWindowFullscreen(window_, 0) != 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_SetWindowSize(window_, width, height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
        // An unknown format and a zero refresh rate tell SDL that only the size matters in the
        // search.
        SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, width, height, 0, nullptr};
        SDL_DisplayMode nearest{};
        // SDL returns a negative index on failure; display 0 is used then.
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        // The chain stops at the first step that fails, so the window enters exclusive full screen
        // only after the nearest mode has been found and set.
        bool exclusive = SDL_GetClosestDisplayMode(display, &wanted, &nearest) != nullptr &&
                         SDL_SetWindowDisplayMode(window_, &nearest) == 0 &&
                         SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0;
        if (!exclusive) {
            Log::Warning("Window", Str("no ", width, "x", height, " display mode (", SDL_GetError(),
                                       "); full screen over the desktop instead"));
            SDL_SetWindowSize(window_, width, height);
            if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
                error = SDL_GetError();
                return false;
            }
        }
    }
    // True for both exclusive and borderless full screen. In the borderless case the drawable
    // takes the desktop's size, so the cached size can differ from the one asked for.
    fullscreen_ = fullscreen;
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    Log::Info("Window", Str(fullscreen ? "full screen " : "window ", width_, "x", height_));
    return true;
}

std::vector<unsigned char> Window::ReadPixels() const {
    auto readPixels = reinterpret_cast<GlReadPixels>(GetProcAddress("glReadPixels"));
    std::vector<unsigned char> rows(static_cast<size_t>(width_) * height_ * 4);
    // An empty result means the entry point could not be found.
    if (!readPixels) return {};
    readPixels(0, 0, width_, height_, kGlRgba, kGlUnsignedByte, rows.data());
    // GL rows run bottom-up; images run top-down.
    std::vector<unsigned char> flipped(rows.size());
    // Four bytes per pixel keep each row a multiple of four, which matches OpenGL's default pack
    // alignment, so rows carry no padding.
    size_t stride = static_cast<size_t>(width_) * 4;
    // With a height of 3, output row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height_; ++y)
        std::copy_n(rows.data() + static_cast<size_t>(height_ - 1 - y) * stride, stride, flipped.data() + y * stride);
    return flipped;
}

}  // namespace rv
