#include "modes/WindowMode.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/ApplicationEvents.h"
#include "engine/render/RenderBackends.h"
#include "engine/render/RenderSystem.h"
#include "modes/AppEngine.h"
#include "modes/FramePacer.h"
#include "modes/LeaveOnEscape.h"
#include "race/records/FrameTicks.h"

namespace app {

namespace {

// Seconds per frame of the window's display; vsync normally paces the loop, this caps it where
// vsync does not block (software renderers, virtual displays).
double DisplayFrameTime() {
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) return 1.0 / mode.refresh_rate;
  return 1.0 / 60.0;
}

// Without a display SDL falls back to drivers that open invisible windows; a window nobody can
// see is no window, unless someone asked for such a driver on purpose (SDL_VIDEODRIVER).
bool HasRealDisplay(std::string& reason) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    reason = "no display (only SDL's " + driver + " driver started)";
    return false;
  }
  return true;
}

// Keeps SDL's video started for the whole run, whatever the backend does with its own share.
struct VideoGuard {
  ~VideoGuard() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

}  // namespace

bool HasDisplay(std::string& reason) {
  VideoGuard video;
  return HasRealDisplay(reason);
}

int RunWindow(const WindowRun& run, std::ostream& err) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool noDisplayVariable = (!display || !*display) && (!wayland || !*wayland);
  VideoGuard video;
  std::string reason;
  if (!HasRealDisplay(reason)) {
    err << "dragrace: cannot open a window: " << reason;
    if (noDisplayVariable) err << "; DISPLAY is not set";
    err << ". Try --headless, or --screenshot FILE for a picture\n";
    return 1;
  }
  engine::WindowOptions options;
  options.title = "Drag Race";
  options.width = run.width;
  options.height = run.height;
  options.resizable = true;
  options.vsync = true;
  auto backend = engine::CreateWindowBackend(options);
  if (!backend) {
    err << "dragrace: cannot open a window (see the error above). Try --headless, or --screenshot FILE\n";
    return 1;
  }
  engine::EngineSetup setup;
  setup.render = std::move(backend);
  setup.audio = engine::AudioChoice::Device;
  setup.ui = true;
  setup.store = engine::StoreChoice::DataFolder;
  setup.dataDir = run.dataDir;
  // The multiplayer lobby hosts and joins through the engine's network.
  setup.network = true;
  run.lan.Apply(setup);
  AppEngine app(std::move(setup));
  LeaveOnEscape::Install(app.engine());
  if (run.prepare && !run.prepare(err)) return 2;
  if (!app.LoadScene(run.scene, err)) return 2;
  engine::InputSystem& input = *app.engine().FindService<engine::InputSystem>();

  const double frameTime = run.step ? 1.0 / 60.0 : DisplayFrameTime();
  const double ticks = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  // Frames are whole ticks so a race's replay can feed back exactly the lengths it ran with.
  Records::FrameTicks frameTicks;
  // Fixed frames keep to the clock, undrawn when they fall behind it.
  FramePacer pacer(frameTime, double(last) / ticks);
  engine::RenderSystem& render = *app.engine().FindService<engine::RenderSystem>();
  // The app going to the background (a minimised window on the desktop) reaches every
  // component: a networked game ends on it.
  engine::ApplicationEvents lifecycle;
  lifecycle.onPause().Subscribe(
      [&app](engine::Object*, const engine::ApplicationPauseArgs& a) { app.engine().NotifyApplicationPause(a.paused); });
  bool running = true;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (!lifecycle.HandleSdlEvent(e.type) && e.type == SDL_WINDOWEVENT) lifecycle.HandleSdlWindowEvent(e.window.event);
      input.HandleEvent(e);
    }
    if (!running) break;

    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = float(std::clamp(double(now - last) / ticks, 0.0, 0.25));
    last = now;
    if (run.step) {
      render.SetDrawsEachFrame(pacer.StartFrame(double(now) / ticks));
      running = run.step(app.engine());
    } else
      app.engine().Frame(Records::FrameTicks::Seconds(frameTicks.Next(dt)));
    if (app.engine().quitRequested()) running = false;

    const Uint64 end = SDL_GetPerformanceCounter();
    const double spent = double(end - now) / ticks;
    if (run.step)
      SDL_Delay(Uint32(pacer.WaitBeforeNext(double(end) / ticks) * 1000.0));
    else if (spent < frameTime * 0.9)
      SDL_Delay(Uint32((frameTime - spent) * 1000.0));
  }
  app.engine().NotifyApplicationQuit();
  return 0;
}

}  // namespace app
