#include "CommandLine.h"

#include <algorithm>
#include <span>

#include "demos/LoopDemo.h"
#include "demos/PhysicsDemo.h"
#include "records/RecordsTool.h"
#include "tools/StripRun.h"

namespace app {

namespace {

bool Has(const std::vector<std::string>& args, const std::string& flag) {
  return std::find(args.begin(), args.end(), flag) != args.end();
}

void Usage(std::ostream& out) {
  out << "usage: dragrace [--data-dir DIR]            the game in a window\n"
         "       dragrace --headless [--demo loop|physics|strip]\n"
         "                                             the autopiloted demo, no window or sound\n"
         "       dragrace --headless --strip --car N [--shift-at F | --shift nice|good|bad] [--levels a,b,c,d,e]\n"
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
  err << "dragrace: the window mode is not built yet; running the headless demo\n";
  return demos::RunLoopDemo(out);
}

}  // namespace app
