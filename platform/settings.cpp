// The settings file: parsing, rewriting with unknown lines kept, and the file itself.
#include "platform/settings.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

// What one Binding is called in the file, the game key it gives (0 for a host key, which becomes
// an Option event) and its default keys and buttons.
struct BindingRow {
  const char* name;
  const char* padName;
  int vk;
  std::vector<int32_t> keys;
  std::vector<int32_t> buttons;  // game-controller buttons
};

const std::array<BindingRow, kBindings>& BindingTable() {
  // Rows are found by the Binding's numeric value, so their order must follow that enum. A row too
  // many doesn't compile, but one too few would leave null names at the end. The table is built on
  // the first call, so it is ready whenever a caller needs it.
  static const std::array<BindingRow, kBindings> table = {{
      {"key_start", "pad_start", 13, {SDLK_RETURN, SDLK_KP_ENTER}, {SDL_CONTROLLER_BUTTON_START}},
      {"key_pause", "pad_pause", 32, {SDLK_SPACE}, {SDL_CONTROLLER_BUTTON_BACK}},
      {"key_left", "pad_left", 37, {SDLK_LEFT}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT}},
      {"key_up", "pad_up", 38, {SDLK_UP}, {SDL_CONTROLLER_BUTTON_DPAD_UP}},
      {"key_right", "pad_right", 39, {SDLK_RIGHT}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT}},
      {"key_down", "pad_down", 40, {SDLK_DOWN}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN}},
      {"key_bomb", "pad_bomb", 67, {SDLK_c}, {SDL_CONTROLLER_BUTTON_X}},
      {"key_sub", "pad_sub", 88, {SDLK_x}, {SDL_CONTROLLER_BUTTON_B}},
      {"key_self_destruct", "pad_self_destruct", 89, {SDLK_y}, {}},
      {"key_shot", "pad_shot", 90, {SDLK_z}, {SDL_CONTROLLER_BUTTON_A}},
      {"key_sound_down", "pad_sound_down", 0, {SDLK_F7}, {}},
      {"key_sound_up", "pad_sound_up", 0, {SDLK_F8}, {}},
      {"key_music_down", "pad_music_down", 0, {SDLK_F9}, {}},
      {"key_music_up", "pad_music_up", 0, {SDLK_F10}, {}},
      {"key_mute", "pad_mute", 0, {SDLK_m}, {}},
  }};
  return table;
}

std::string_view Trim(std::string_view s) {
  // Stripping '\r' lets files with Windows line ends parse like any other. The result is a view
  // into the caller's text, not a copy.
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Splits "key = value"; false for blank lines, comments and lines without '='.
bool SplitLine(std::string_view line, std::string_view& key, std::string_view& value) {
  const std::string_view t = Trim(line);
  if (t.empty() || t[0] == '#') return false;
  // Only the first '=' splits, so a value may hold more of them. A '#' counts only at the start of
  // a line: "mute = yes # quiet" has the value "yes # quiet", which is then refused.
  const auto eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return true;
}

std::optional<int> ParseInt(std::string_view v, int lo, int hi) {
  int n = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The number must fill the whole text and lie within both bounds, which are themselves allowed.
  // "50%" stops early at '%', an empty value has no digits and a huge one overflows; all give
  // nullopt.
  if (ec != std::errc() || end != v.data() + v.size() || n < lo || n > hi) return std::nullopt;
  return n;
}

std::optional<bool> ParseBool(std::string_view v) {
  // The match is exact, so "Yes" or "ON" is refused.
  for (const char* yes : {"yes", "true", "on", "1"})
    if (v == yes) return true;
  for (const char* no : {"no", "false", "off", "0"})
    if (v == no) return false;
  return std::nullopt;
}

// Names to codes and back: SDL's key names ("Return", "Keypad Enter") for keys, its controller
// button names ("a", "start", "dpleft") for buttons.
struct Names {
  // Plain function pointers let ParseCodes and FormatCodes serve keys and buttons alike.
  int32_t (*code)(const char* name);  // negative for no such name
  const char* (*name)(int32_t code);
};
constexpr Names kKeyNames = {
    [](const char* n) {
      const SDL_Keycode k = SDL_GetKeyFromName(n);
      // SDL's unknown key is 0, not negative, so it is turned into the -1 that ParseCodes looks
      // for.
      return k == SDLK_UNKNOWN ? -1 : static_cast<int32_t>(k);
    },
    [](int32_t k) { return SDL_GetKeyName(k); }};
constexpr Names kButtonNames = {
    [](const char* n) {
      const auto b = SDL_GameControllerGetButtonFromString(n);
      return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int32_t>(b);
    },
    [](int32_t b) {
      const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
      // SDL returns null for a button it has no name for, and FormatCodes appends the result to a
      // string, which must not be given null.
      return n ? n : "";
    }};

// "Return, Keypad Enter" to codes; "none" or nothing binds nothing.
std::optional<std::vector<int32_t>> ParseCodes(std::string_view v, const Names& names) {
  std::vector<int32_t> codes;
  // An empty list is a valid answer, meaning nothing is bound, and differs from nullopt, which
  // makes SetValue restore the defaults.
  if (v.empty() || v == "none") return codes;
  while (true) {
    const auto comma = v.find(',');
    // SDL needs a terminated string, which a view into the line is not, hence the copy.
    const std::string name(Trim(v.substr(0, comma)));
    const int32_t code = names.code(name.c_str());
    // One bad name refuses the whole list. A trailing comma does so too: "Z," leaves an empty
    // second name.
    if (code < 0) return std::nullopt;
    codes.push_back(code);
    if (comma == std::string_view::npos) return codes;
    v.remove_prefix(comma + 1);
  }
}

std::string FormatCodes(const std::vector<int32_t>& codes, const Names& names) {
  // Never returning an empty string for an empty list matters: WriteSettings takes empty text as
  // the sign of an unknown key, and "none" reads back as no binding.
  if (codes.empty()) return "none";
  std::string out;
  for (int32_t c : codes) {
    if (!out.empty()) out += ", ";
    out += names.name(c);
  }
  return out;
}

// Sets one setting from its text; false when the key is not a setting at all.
bool SetValue(Settings& s, std::string_view key, std::string_view value, std::string& why) {
  // Both helpers put the default back on a bad value, even if an earlier line had set a good one,
  // and leave the reason in `why`. An untouched `why` tells ParseSettings that the value was
  // accepted.
  auto integer = [&](int& field, int lo, int hi, int fallback) {
    if (auto n = ParseInt(value, lo, hi)) field = *n;
    else {
      field = fallback;
      why = "not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    }
  };
  auto boolean = [&](bool& field, bool fallback) {
    if (auto b = ParseBool(value)) field = *b;
    else {
      field = fallback;
      why = "not yes or no";
    }
  };
  const Settings d;
  if (key == "sound_volume") integer(s.soundVolume, 0, Settings::kMaxVolume, d.soundVolume);
  else if (key == "music_volume") integer(s.musicVolume, 0, Settings::kMaxVolume, d.musicVolume);
  else if (key == "mute") boolean(s.mute, d.mute);
  else if (key == "fullscreen") boolean(s.fullscreen, d.fullscreen);
  else if (key == "scale") integer(s.scale, 0, Settings::kMaxScale, d.scale);
  else {
    for (size_t i = 0; i < kBindings; ++i) {
      const BindingRow& row = BindingTable()[i];
      const bool isKey = key == row.name;
      if (!isKey && key != row.padName) continue;
      // Keys and buttons of one action are separate lists, so a bad pad line resets only the
      // buttons and leaves the keys alone.
      auto& codes = isKey ? s.keys[i] : s.buttons[i];
      if (auto parsed = ParseCodes(value, isKey ? kKeyNames : kButtonNames)) {
        codes = *parsed;
      } else {
        codes = isKey ? row.keys : row.buttons;
        why = isKey ? "not a list of key names (as SDL names them: Z, Left, Return, Keypad 0, F7)"
                    : "not a list of controller buttons (a, b, x, y, back, start, leftshoulder, "
                      "rightshoulder, dpup, dpdown, dpleft, dpright)";
      }
      // True even after a bad value, since the key itself was known.
      return true;
    }
    return false;
  }
  return true;
}

// Gives the text that SetValue reads back. Empty text means the key is unknown, so a new setting
// has to be added here as well as in SetValue and KnownKeys, or WriteSettings will not update its
// line.
std::string FormatValue(const Settings& s, std::string_view key) {
  if (key == "sound_volume") return std::to_string(s.soundVolume);
  if (key == "music_volume") return std::to_string(s.musicVolume);
  if (key == "mute") return s.mute ? "yes" : "no";
  if (key == "fullscreen") return s.fullscreen ? "yes" : "no";
  if (key == "scale") return std::to_string(s.scale);
  for (size_t i = 0; i < kBindings; ++i) {
    if (key == BindingTable()[i].name) return FormatCodes(s.keys[i], kKeyNames);
    if (key == BindingTable()[i].padName) return FormatCodes(s.buttons[i], kButtonNames);
  }
  return {};
}

// Every known key, in the order a new file lists them.
std::vector<std::string_view> KnownKeys() {
  // The views point at string literals, here and in the table, so they stay valid after the
  // return.
  std::vector<std::string_view> keys = {"sound_volume", "music_volume", "mute", "fullscreen",
                                        "scale"};
  for (const auto& row : BindingTable()) keys.push_back(row.name);
  for (const auto& row : BindingTable()) keys.push_back(row.padName);
  return keys;
}

// Written only when there is no earlier text, so a header the player edited or removed is not put
// back.
constexpr std::string_view kHeader =
    "# ヴォルマン2 options. Volumes 0-100; scale 0 = the largest that fits; keys are SDL key\n"
    "# names, controller buttons SDL button names (a, b, x, y, back, start, leftshoulder,\n"
    "# dpleft, ...), separated by commas, or none. Lines the game does not know are kept.\n";

}  // namespace

int BindingVirtualKey(Binding b) { return BindingTable()[static_cast<size_t>(b)].vk; }
std::string_view BindingName(Binding b) { return BindingTable()[static_cast<size_t>(b)].name; }

std::array<std::vector<int32_t>, kBindings> Settings::DefaultKeys() {
  std::array<std::vector<int32_t>, kBindings> keys;
  for (size_t i = 0; i < kBindings; ++i) keys[i] = BindingTable()[i].keys;
  return keys;
}

std::array<std::vector<int32_t>, kBindings> Settings::DefaultButtons() {
  std::array<std::vector<int32_t>, kBindings> buttons;
  for (size_t i = 0; i < kBindings; ++i) buttons[i] = BindingTable()[i].buttons;
  return buttons;
}

// Starts from the defaults and applies the lines in order, so the last line for a key wins.
// Nothing here stops the reading: each problem is noted with its line number, counted from 1, and
// the next line follows.
Settings ParseSettings(std::string_view text, std::vector<std::string>& problems) {
  Settings s;
  int number = 0;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    const std::string_view line = text.substr(0, nl);
    // A last line without a newline must empty the text. Here npos + 1 would wrap to 0, remove
    // nothing and loop forever.
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    ++number;
    std::string_view key, value;
    if (!SplitLine(line, key, value)) {
      if (!Trim(line).empty() && Trim(line)[0] != '#')
        problems.push_back("line " + std::to_string(number) + ": not key = value, left as it is");
      continue;
    }
    std::string why;
    // An unknown key makes SetValue return false and passes without a message; WriteSettings keeps
    // such lines.
    if (SetValue(s, key, value, why) && !why.empty())
      problems.push_back("line " + std::to_string(number) + ": " + std::string(key) + ": \"" +
                         std::string(value) + "\" is " + why + "; using " +
                         FormatValue(Settings(), key));
  }
  return s;
}

// Walks the old text line by line, rewriting known settings in place and copying the rest, then
// appends the settings the text lacked. With mute on, "mute=no" becomes "mute = yes", while
// comments and blank lines keep their place.
std::string WriteSettings(std::string_view old, const Settings& s) {
  std::string out = old.empty() ? std::string(kHeader) : std::string();
  std::vector<std::string_view> missing = KnownKeys();
  while (!old.empty()) {
    const auto nl = old.find('\n');
    const std::string_view line = old.substr(0, nl);
    old.remove_prefix(nl == std::string_view::npos ? old.size() : nl + 1);
    std::string_view key, value;
    const std::string formatted = SplitLine(line, key, value) ? FormatValue(s, key) : "";
    if (formatted.empty()) {
      out.append(line);
    } else {
      out.append(key).append(" = ").append(formatted);
      // Compares by content, so the view into the old text finds the table's name. A repeated key
      // is rewritten each time, and the second erase simply finds nothing.
      std::erase(missing, key);
    }
    out += '\n';
  }
  for (std::string_view key : missing)
    out.append(key).append(" = ").append(FormatValue(s, key)) += '\n';
  return out;
}

// A file that can't be opened gives the defaults and empty text. Otherwise `text` receives the
// exact bytes, which is the form SaveSettings expects as `old`.
Settings LoadSettings(const std::string& path, std::string& text) {
  text.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return Settings();
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::vector<std::string> problems;
  Settings s = ParseSettings(text, problems);
  for (const std::string& p : problems)
    std::fprintf(stderr, "vorman2: %s, %s\n", path.c_str(), p.c_str());
  return s;
}

bool SaveSettings(const std::string& path, std::string_view old, const Settings& s) {
  const std::string text = WriteSettings(old, s);
  // Nothing is written when the file would come out the same.
  if (text == old) return true;
  // The new text goes to a neighbouring file first, so a failed write leaves the existing settings
  // untouched.
  const std::string tmp = path + ".new";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    // Flushing here brings out late write errors, such as a full disk, before the rename; the end
    // of the block then closes the file.
    if (!out || !(out << text) || !out.flush()) return false;
  }
  std::error_code ec, ignored;
  std::filesystem::rename(tmp, path, ec);
  // The clean-up has its own error code, so `ec` still holds the rename's result for the return.
  if (ec) std::filesystem::remove(tmp, ignored);
  return !ec;
}
