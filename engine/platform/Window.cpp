/*
 * Opens an SDL window with a core OpenGL context and takes both down again. The constructor starts
 * video, sets the context attributes, creates the window and then the context; a step that fails
 * undoes the earlier ones and throws. The destructor releases everything in reverse order, and the
 * other methods pass through to SDL for this window or the current context.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

// epoxy reports ten times the major version plus the minor: 3.2 gives 32 and is refused, 4.6 gives
// 46 and passes.
constexpr int kRequiredGlVersion = 33;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

void StartVideo(bool offscreen) {
  // The driver hint is read only while video starts; it must not leak into later windows.
  if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // SDL counts the starts of a subsystem, so each successful one needs its own SDL_QuitSubSystem.
  const int failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (failed != 0) Fail(offscreen ? "SDL's offscreen video cannot start" : "SDL video cannot start (no display?)");
}

// Must run before the window is created, since SDL picks the window's pixel format from these
// attributes. The depth and colour sizes are minimums.
void RequestGlContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

// The GL driver keeps state in libraries it loads with the first context and unloads with the
// last one. Keeping them loaded for the rest of the process makes later contexts (a test run
// makes many) cheaper, and leaves what the driver never frees reachable instead of orphaned.
int KeepLoaded(dl_phdr_info* library, std::size_t, void*) {
  // The main program is listed with an empty name and needs no pinning.
  if (library->dlpi_name != nullptr && library->dlpi_name[0] != '\0') {
    // RTLD_NOLOAD loads nothing new; it only lets RTLD_NODELETE apply to a library that is already
    // in the process.
    dlopen(library->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
  // Any other value would end the walk over the libraries.
  return 0;
}

void KeepDriverLoaded() {
  static std::once_flag once;
  // Has to run while a context exists, as the driver's libraries are loaded by then.
  std::call_once(once, [] { dl_iterate_phdr(KeepLoaded, nullptr); });
}

}  // namespace

Window::Window(const WindowSettings& settings) : offscreen_(settings.offscreen) {
  StartVideo(offscreen_);
  RequestGlContext();
  const Uint32 flags = SDL_WINDOW_OPENGL | (offscreen_ ? 0u : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                             settings.height, flags);
  if (window_ == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Fail("the window cannot be created");
  }
  context_ = SDL_GL_CreateContext(window_);
  // SDL makes the new context current, and epoxy asks the current one for its version, so the null
  // test must come first.
  if (context_ == nullptr || epoxy_gl_version() < kRequiredGlVersion) {
    // The text is copied now, because the cleanup calls below may change SDL's error.
    const std::string reason = context_ == nullptr ? SDL_GetError() : "the driver offers an older version";
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("no OpenGL 3.3 core context: " + reason);
  }
  KeepDriverLoaded();
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Window::VideoDriver() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL returns null while video is not running, and a std::string cannot be built from null.
  return driver != nullptr ? driver : "";
}

// With two pixels per point, a window of 540 x 960 points has 1080 x 1920 pixels to draw.
Vec2Int Window::DrawableSize() const {
  Vec2Int size{0, 0};
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

Vec2Int Window::PointSize() const {
  Vec2Int size{0, 0};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

std::uint32_t Window::Id() const { return SDL_GetWindowID(window_); }

void Window::SetFullscreen(bool fullscreen) {
  // The desktop flavour keeps the display's current mode. fullscreen_ follows only when SDL
  // agrees, so it keeps its old value after a failure.
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = fullscreen;
}

// Answers whether swaps now wait, so switching vsync off gives false even when it works.
bool Window::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on; }

int Window::DisplayRefreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
