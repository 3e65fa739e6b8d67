// Options are "--name" or "--name VALUE" (also "--name=VALUE"); anything else is an error.
#include "game/command_line.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// Drives both the parser and the help text from one table, so a new option needs a single row in
// kOptions. ParseCommandLine finds the row by name, settles whether a value is present and passes
// it to the row's apply, which writes into LaunchOptions. The first error ends parsing with the
// options before it already set, so a caller has to look at error first. A repeated option
// overwrites what the earlier one set.
constexpr int kMaxScale = 8;

struct Option {
  const char* name;
  const char* value;  // the value's name in the help, or null when the option takes none
  const char* help;
  // Sets what the option asks; false when the value is not one it takes.
  bool (*apply)(LaunchOptions& o, std::string_view value);
};

constexpr Option kOptions[] = {
    {"--help", nullptr, "show this help and exit",
     [](LaunchOptions& o, std::string_view) { return o.help = true; }},
    {"--version", nullptr, "show the version and exit",
     [](LaunchOptions& o, std::string_view) { return o.version = true; }},
    {"--fullscreen", nullptr, "start in full screen",
     [](LaunchOptions& o, std::string_view) {
       o.window.fullscreen = true;
       return o.screenGiven = true;
     }},
    {"--windowed", nullptr, "start in a window",
     [](LaunchOptions& o, std::string_view) {
       o.window.fullscreen = false;
       // Marks the choice as made, since fullscreen being false cannot by itself tell --windowed
       // from no option at all.
       return o.screenGiven = true;
     }},
    {"--scale", "N", "open the window at N times the game's size (1 to 8)",
     [](LaunchOptions& o, std::string_view v) {
       int n = 0;
       const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
       // The whole text has to be the number: 3x stops before its end, an empty value and
       // 99999999999 set ec, and 0 and 9 miss the range.
       if (ec != std::errc() || end != v.data() + v.size() || n < 1 || n > kMaxScale) return false;
       o.window.scale = n;
       return true;
     }},
    {"--replay", "FILE", "watch a recorded run in the window (Esc stops, space pauses)",
     [](LaunchOptions& o, std::string_view v) {
       o.replay = v;
       return !v.empty();
     }},
    {"--verify", "FILE", "play a recorded run headless, print its end and check it (exit 0 or 1)",
     [](LaunchOptions& o, std::string_view v) {
       o.verify = v;
       return !v.empty();
     }},
};

const Option* Find(std::string_view name) {
  for (const Option& o : kOptions)
    if (name == o.name) return &o;
  return nullptr;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine out;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i], value;
    const size_t eq = arg.find('=');
    const bool inlineValue = arg.starts_with("--") && eq != std::string_view::npos;
    if (inlineValue) {
      // Taken before arg is cut, which would lose it. The first = splits, so --replay=a=b names
      // the file a=b.
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    const Option* o = Find(arg);
    if (!o) {
      out.error = "unknown option '" + std::string(argv[i]) + "'";
      return out;
    }
    if (!o->value && inlineValue) {
      out.error = "option '" + std::string(arg) + "' takes no value";
      return out;
    }
    if (o->value && !inlineValue) {
      if (i + 1 >= argc) {
        out.error = "option '" + std::string(arg) + "' needs a value (" + o->value + ")";
        return out;
      }
      // Moving i on keeps the value from being read as an option; it is taken as it stands, even
      // when it starts with --.
      value = argv[++i];
    }
    if (!o->apply(out.options, value)) {
      out.error = "bad value '" + std::string(value) + "' for " + std::string(arg);
      return out;
    }
  }
  return out;
}

std::string UsageText() {
  std::string text = "Usage: vorman2 [OPTION]...\nA vertical-scrolling shooting game.\n\n";
  for (const Option& o : kOptions) {
    std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
    // Pads the left part to 18 characters, or by two spaces when it is longer: the indent and
    // --replay FILE make 15, so 3 spaces follow.
    left.resize(std::max<size_t>(left.size() + 2, 18), ' ');
    text += left + o.help + "\n";
  }
  text +=
      "\nThe player's files (dat/my.dat, dat/settings.txt, 記録.txt) stay beside the game when\n"
      "its folder holds dat/my.dat and can be written, else they live in\n"
      "$XDG_DATA_HOME/vorman2/ (~/.local/share/vorman2/); VORMAN2_USER_DIR names another\n"
      "folder. Every run is kept in replays/ there. The command line wins over\n"
      "dat/settings.txt for the run.\n";
  return text;
}
