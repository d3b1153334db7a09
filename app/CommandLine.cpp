#include "CommandLine.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "demos/LoopDemo.h"
#include "demos/PhysicsDemo.h"
#include "modes/AppEngine.h"
#include "modes/ScreenshotMode.h"
#include "modes/WindowMode.h"
#include "records/RecordsTool.h"
#include "tools/StripRun.h"

namespace app {

namespace {

bool Has(const std::vector<std::string>& args, const std::string& flag) {
  return std::find(args.begin(), args.end(), flag) != args.end();
}

void Usage(std::ostream& out) {
  out << "usage: dragrace [--data-dir DIR] [--scene NAME]  the game in a window (1280x720, resizable)\n"
         "       dragrace --screenshot FILE --scene NAME [--frames N] [--size WxH]\n"
         "                                             a scene rendered offscreen to a PNG, no display needed\n"
         "       dragrace --headless [--demo loop|physics|strip]\n"
         "                                             the autopiloted demo, no window or sound\n"
         "       dragrace --headless --strip --car N [--shift-at F | --shift nice|good|bad] [--levels a,b,c,d,e]\n"
         "                                             [--record-audio FILE]\n"
         "                                             one car on a drag strip: a time series, then a JSON summary\n"
         "       dragrace records show FILE            a car file as JSON\n"
         "       dragrace records write JSON OUT       a car file from JSON (\"-\" reads standard input)\n";
}

std::string ValueOf(const std::vector<std::string>& args, const std::string& flag) {
  auto it = std::find(args.begin(), args.end(), flag);
  return it != args.end() && it + 1 != args.end() ? *(it + 1) : std::string();
}

// The autopiloted demo: the frame loop, the physics, then a car launched down the drag strip and
// shifted by the book. "--demo loop|physics|strip" runs one of them.
int RunHeadlessDemo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string only = ValueOf(args, "--demo");
  int code = 0;
  if (only.empty() || only == "loop") code |= demos::RunLoopDemo(out);
  if (only.empty() || only == "physics") code |= demos::RunPhysicsDemo(out);
  if (only.empty() || only == "strip") {
    out << "strip demo: the first car, launched and shifted up inside the nice window\n";
    code |= tools::RunStripCommand({"--car", "0", "--shift", "nice"}, out, err);
  }
  if (!only.empty() && only != "loop" && only != "physics" && only != "strip") {
    err << "dragrace: unknown demo \"" << only << "\" (loop, physics or strip)\n";
    return 2;
  }
  return code;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (Has(args, "--help") || Has(args, "-h")) {
    Usage(out);
    return 0;
  }
  if (!args.empty() && args[0] == "records")
    return RunRecordsTool(std::span<const std::string>(args).subspan(1), out, err);
  if (Has(args, "--strip")) return tools::RunStripCommand(args, out, err);
  if (Has(args, "--headless")) return RunHeadlessDemo(args, out, err);
  if (std::string dir = ValueOf(args, "--data-dir"); !dir.empty()) AppEngine::SetDataFolderOverride(dir);
  std::string scene = ValueOf(args, "--scene");
  if (Has(args, "--screenshot")) {
    const std::string file = ValueOf(args, "--screenshot");
    if (file.empty() || scene.empty()) {
      err << "dragrace: --screenshot takes a file, and --scene the scene to render\n";
      return 2;
    }
    int frames = 10, width = 1280, height = 720;
    try {
      if (std::string f = ValueOf(args, "--frames"); !f.empty()) frames = std::stoi(f);
      if (std::string size = ValueOf(args, "--size"); !size.empty()) {
        std::size_t x = size.find('x');
        if (x == std::string::npos) throw std::invalid_argument("size");
        width = std::stoi(size.substr(0, x));
        height = std::stoi(size.substr(x + 1));
      }
    } catch (const std::exception&) {
      err << "dragrace: --frames takes a number and --size WIDTHxHEIGHT, e.g. 1920x1080\n";
      return 2;
    }
    return RunScreenshot(file, scene, frames, width, height, err);
  }
  return RunWindow(scene.empty() ? "ui_demo" : scene, err);
}

}  // namespace app
