#include "CommandLine.h"

#include <algorithm>

#include "demos/LoopDemo.h"

namespace app {

namespace {

bool Has(const std::vector<std::string>& args, const std::string& flag) {
  return std::find(args.begin(), args.end(), flag) != args.end();
}

void Usage(std::ostream& out) {
  out << "usage: dragrace [--data-dir DIR]            the game in a window\n"
         "       dragrace --headless                   the autopiloted demo, no window or sound\n";
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (Has(args, "--help") || Has(args, "-h")) {
    Usage(out);
    return 0;
  }
  if (Has(args, "--headless")) return demos::RunLoopDemo(out);
  err << "dragrace: the window mode is not built yet; running the headless demo\n";
  return demos::RunLoopDemo(out);
}

}  // namespace app
