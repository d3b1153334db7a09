#include "CommandLine.h"

#include <algorithm>
#include <span>

#include "demos/LoopDemo.h"
#include "records/RecordsTool.h"

namespace app {

namespace {

bool Has(const std::vector<std::string>& args, const std::string& flag) {
  return std::find(args.begin(), args.end(), flag) != args.end();
}

void Usage(std::ostream& out) {
  out << "usage: dragrace [--data-dir DIR]            the game in a window\n"
         "       dragrace --headless                   the autopiloted demo, no window or sound\n"
         "       dragrace records show FILE            a car file as JSON\n"
         "       dragrace records write JSON OUT       a car file from JSON (\"-\" reads standard input)\n";
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (Has(args, "--help") || Has(args, "-h")) {
    Usage(out);
    return 0;
  }
  if (!args.empty() && args[0] == "records")
    return RunRecordsTool(std::span<const std::string>(args).subspan(1), out, err);
  if (Has(args, "--headless")) return demos::RunLoopDemo(out);
  err << "dragrace: the window mode is not built yet; running the headless demo\n";
  return demos::RunLoopDemo(out);
}

}  // namespace app
