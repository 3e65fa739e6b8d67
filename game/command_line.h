// The game's command line: a table of options, each with its help line and what it sets.
#pragma once
#include <string>

#include "platform/sdl_host.h"

struct LaunchOptions {
  bool help = false, version = false;
  WindowChoice window;
  std::string replay;  // a recorded run to watch in the window
  std::string verify;  // a recorded run to play headless and check
  bool screenGiven = false;  // --fullscreen or --windowed was given
};

struct CommandLine {
  LaunchOptions options;
  std::string error;  // empty, or what is wrong with the command line (exit status 2)
};

CommandLine ParseCommandLine(int argc, const char* const* argv);
std::string UsageText();  // the --help text, one line per option
