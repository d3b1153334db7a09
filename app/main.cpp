// dragrace: the game in a window, or one of its headless and tool modes.
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return app::Run(args, std::cout, std::cerr);
}
