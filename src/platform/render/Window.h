#pragma once
// The SDL2 window with its OpenGL 3.3 core context (or an offscreen surface on the SDL offscreen
// driver, which needs no display). Hands every platform event to its listeners.
#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace rv {

class Window {
public:
    using EventListener = std::function<void(const SDL_Event&)>;

    ~Window();
    // Opens the window; on failure returns null and says why in `error`.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, bool offscreen, bool fullscreen,
                                        std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    bool offscreen() const { return offscreen_; }
    SDL_Window* sdlWindow() const { return window_; }
    // Looks up a GL entry point (through SDL_GL_GetProcAddress).
    void* GetProcAddress(const char* name) const;

    // Drains the platform queue; returns false once the user asked to quit.
    bool PollEvents();
    void AddEventListener(EventListener listener) { listeners_.push_back(std::move(listener)); }
    void ClearEventListeners() { listeners_.clear(); }
    void Present();
    void SetFullscreen(bool fullscreen);
    // Gives the window `width` x `height` pixels, as a window or in exclusive full screen at the
    // display mode nearest that size (borderless over the desktop when the display has no such
    // mode). An offscreen surface only changes its size. Returns false with `error` set when SDL
    // refuses; the window then keeps its last mode.
    bool SetMode(int width, int height, bool fullscreen, std::string& error);
    bool fullscreen() const { return fullscreen_; }
    // Reads the back buffer as top-down RGBA rows.
    std::vector<unsigned char> ReadPixels() const;

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    bool offscreen_ = false;
    bool fullscreen_ = false;
    std::vector<EventListener> listeners_;
};

}  // namespace rv
