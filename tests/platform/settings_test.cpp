// The settings file: what is written reads back the same, lines the game does not know stay
// where they were, and bad values are reported and replaced by their defaults.
#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include "platform/settings.h"
#include "support/temp_folder.h"

namespace {

// Builds one Settings value with volumes, flags, scale, keys and buttons set by hand, which the
// tests push through WriteSettings and ParseSettings. WriteSettings takes the old text plus the
// settings and returns the new text, while ParseSettings turns text back into settings and adds
// its complaints to a list. The last test runs the same round trip through a real file with
// SaveSettings and LoadSettings, where the text that was loaded is handed on as the old text of
// the next save.
Settings Changed() {
  Settings s;
  s.soundVolume = 0;
  s.musicVolume = 35;
  s.mute = true;
  s.fullscreen = true;
  s.scale = 3;
  s.keys[static_cast<size_t>(Binding::Shot)] = {SDLK_a, SDLK_KP_0};
  s.keys[static_cast<size_t>(Binding::Start)] = {SDLK_KP_ENTER};
  s.keys[static_cast<size_t>(Binding::Mute)] = {};
  s.buttons[static_cast<size_t>(Binding::Shot)] = {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                  SDL_CONTROLLER_BUTTON_A};
  s.buttons[static_cast<size_t>(Binding::Pause)] = {};
  s.buttons[static_cast<size_t>(Binding::MusicUp)] = {SDL_CONTROLLER_BUTTON_Y};
  return s;
}

}  // namespace

TEST(Settings, WrittenSettingsReadBackTheSame) {
  for (const Settings& s : {Settings(), Changed()}) {
    const std::string text = WriteSettings("", s);
    std::vector<std::string> problems;
    EXPECT_EQ(ParseSettings(text, problems), s) << text;
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(WriteSettings(text, s), text);  // writing again changes nothing
  }
}

TEST(Settings, UnknownLinesAreKeptInPlace) {
  // The old text mixes a CRLF line, a blank line and a last line without a newline. Its two known
  // keys hold values that differ from Changed(), so they must be replaced where they stand.
  const std::string old =
      "# my comment\r\n"
      "future_option = 3\n"
      "\n"
      "music_volume = 80\n"
      "not a setting at all\n"
      "key_shot = Z";
  const std::string text = WriteSettings(old, Changed());
  // With position 0, rfind can match only at the very start, so this is a prefix test. The CRLF
  // survives, and key_shot gains the newline it lacked.
  EXPECT_EQ(text.rfind("# my comment\r\nfuture_option = 3\n\nmusic_volume = 35\n"
                       "not a setting at all\nkey_shot = A, Keypad 0\n", 0),
            0u)
      << text;
  // The keys the old file lacked come after, once each.
  for (const char* line : {"\nsound_volume = 0\n", "\nmute = yes\n", "\nfullscreen = yes\n",
                           "\nscale = 3\n", "\nkey_start = Keypad Enter\n", "\nkey_mute = none\n",
                           "\npad_shot = rightshoulder, a\n", "\npad_pause = none\n",
                           "\npad_music_up = y\n", "\npad_start = start\n"}) {
    // Equal first and last positions mean at most one match, but both are npos when the line is
    // absent, hence the second check.
    EXPECT_EQ(text.find(line), text.rfind(line)) << line;
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  std::vector<std::string> problems;
  EXPECT_EQ(ParseSettings(text, problems), Changed());
  // Only one problem is expected, so future_option, an unknown key in key = value form, passes
  // without a report.
  ASSERT_EQ(problems.size(), 1u);  // the line that is no setting is reported, never dropped
  EXPECT_EQ(problems[0], "line 5: not key = value, left as it is");
}

TEST(Settings, BadValuesAreReportedAndGetTheirDefaults) {
  const Settings d;
  const std::string dSound = std::to_string(d.soundVolume), dMusic = std::to_string(d.musicVolume);
  struct Case {
    std::string key, value, why, rewritten;
  };
  const Case cases[] = {
      {"sound_volume", "loud", "not a whole number from 0 to 100; using " + dSound, "sound_volume = " + dSound},
      {"sound_volume", "101", "not a whole number from 0 to 100; using " + dSound, "sound_volume = " + dSound},
      {"music_volume", "-1", "not a whole number from 0 to 100; using " + dMusic, "music_volume = " + dMusic},
      {"music_volume", "5x", "not a whole number from 0 to 100; using " + dMusic, "music_volume = " + dMusic},
      {"mute", "maybe", "not yes or no; using no", "mute = no"},
      {"fullscreen", "", "not yes or no; using no", "fullscreen = no"},
      {"scale", "9", "not a whole number from 0 to 8; using 0", "scale = 0"},
      {"key_shot", "Z, Nokey", "not a list of key names (as SDL names them: Z, Left, Return, Keypad 0, F7); using Z",
       "key_shot = Z"},
      {"pad_bomb", "x, turbo", "not a list of controller buttons (a, b, x, y, back, start, leftshoulder, "
       "rightshoulder, dpup, dpdown, dpleft, dpright); using x", "pad_bomb = x"},
  };
  // Good values first, so a bad one must put back the default rather than keep the value before.
  const std::string good = WriteSettings("", Changed());
  // The good text ends in a newline, so a text of N lines puts the appended one at N + 1.
  const std::string badLine = "line " + std::to_string(std::count(good.begin(), good.end(), '\n') + 1);
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    const std::string line = c.key + " = " + c.value;
    // The key now stands twice, first with a good value and then with the bad one, and the later
    // line decides.
    const Settings s = ParseSettings(good + line + "\n", problems);
    ASSERT_EQ(problems.size(), 1u) << line;
    EXPECT_EQ(problems[0], badLine + ": " + c.key + ": \"" + c.value + "\" is " + c.why);
    // Here the bad line alone is the old text, so its replacement is the first line and the
    // lacking keys follow it.
    const std::string rewritten = WriteSettings(line, s);
    EXPECT_EQ(rewritten.substr(0, rewritten.find('\n')), c.rewritten);
  }
}

TEST(Settings, FileMissingGivesDefaultsAndSavingWritesIt) {
  TempFolder dir;
  // Starts non-empty to show that loading a missing file clears the text.
  std::string text = "left over";
  EXPECT_EQ(LoadSettings(dir / "settings.txt", text), Settings());
  EXPECT_TRUE(text.empty());
  ASSERT_TRUE(SaveSettings(dir / "settings.txt", text, Changed()));
  EXPECT_EQ(LoadSettings(dir / "settings.txt", text), Changed());
  EXPECT_EQ(text, dir.Read("settings.txt"));
  EXPECT_FALSE(dir.Exists("settings.txt.new"));
  // A folder that is not there: the failure is told, not hidden.
  EXPECT_FALSE(SaveSettings(dir / "no/such/settings.txt", "", Changed()));
}
