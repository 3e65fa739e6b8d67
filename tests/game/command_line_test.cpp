// The command line: each option sets what it names, and anything else is an error that says
// what was wrong.
#include <gtest/gtest.h>

#include <vector>

#include "game/command_line.h"

namespace {

// Puts a program name in front, where argv[0] stands, so a case lists only what the player types
// and an empty list is a bare start. The vector comes by value, so the insertion leaves the case's
// own list as it was.
CommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "vorman2");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, OptionsSetWhatTheyName) {
  struct Case {
    std::vector<const char*> args;
    bool help, version, fullscreen;
    int scale;
    bool screenGiven;  // so the settings file's full screen stands only without one
  };
  // Scale 0 means that no --scale was given; a typed 0 is refused in the next test, so the two
  // can't be confused. Of --fullscreen and --windowed the later one wins, and either sets
  // screenGiven.
  const Case cases[] = {
      {{}, false, false, false, 0, false},
      {{"--help"}, true, false, false, 0, false},
      {{"--version"}, false, true, false, 0, false},
      {{"--fullscreen"}, false, false, true, 0, true},
      {{"--windowed"}, false, false, false, 0, true},
      {{"--fullscreen", "--windowed"}, false, false, false, 0, true},
      {{"--windowed", "--fullscreen"}, false, false, true, 0, true},
      {{"--scale", "3"}, false, false, false, 3, false},
      {{"--scale=2", "--fullscreen"}, false, false, true, 2, true},
      {{"--scale", "8"}, false, false, false, 8, false},
  };
  for (const Case& c : cases) {
    const CommandLine cl = Parse(c.args);
    // Only the first word labels a failure, so the two cases that begin with --fullscreen print
    // the same label.
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(cl.error, "") << what;
    EXPECT_EQ(cl.options.help, c.help) << what;
    EXPECT_EQ(cl.options.version, c.version) << what;
    EXPECT_EQ(cl.options.window.fullscreen, c.fullscreen) << what;
    EXPECT_EQ(cl.options.window.scale, c.scale) << what;
    EXPECT_EQ(cl.options.screenGiven, c.screenGiven) << what;
  }
}

TEST(CommandLine, WrongOnesAreErrorsNamingTheWord) {
  struct Case {
    std::vector<const char*> args;
    const char* named;  // what the message must quote
  };
  // With 8 accepted above, 0 and 9 mark the two ends of the scale's range. An empty value leaves
  // nothing to quote, so there the message must name --scale: a search for an empty text would
  // match any message.
  const Case cases[] = {
      {{"--fulscreen"}, "--fulscreen"},     {{"-h"}, "-h"},
      {{"level2"}, "level2"},               {{"--scale"}, "--scale"},
      {{"--scale", "0"}, "0"},              {{"--scale", "9"}, "9"},
      {{"--scale", "2x"}, "2x"},            {{"--scale", ""}, "--scale"},
      {{"--help=yes"}, "--help"},           {{"--windowed", "--bogus"}, "--bogus"},
  };
  for (const Case& c : cases) {
    const CommandLine cl = Parse(c.args);
    EXPECT_NE(cl.error.find(c.named), std::string::npos) << c.args.back() << ": " << cl.error;
  }
}

TEST(CommandLine, TheHelpListsEveryOption) {
  const std::string help = UsageText();
  for (const char* o : {"--help", "--version", "--fullscreen", "--windowed", "--scale N"})
    EXPECT_NE(help.find(o), std::string::npos) << o;
}

}  // namespace
