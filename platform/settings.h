// The player's options, kept in a plain text file of `key = value` lines beside the saves:
// volumes, mute, full screen, window scale, the keys and the controller's buttons. Reading keeps every line it does not
// know (comments, blank lines, keys of other versions) so that writing the file back changes
// only the values; a bad value is reported and replaced by its default.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a key can be bound to: one of the game's keys (given to it as its virtual-key code), or
// one of the host's own volume keys.
enum class Binding : uint8_t {
  Start, Pause, Left, Up, Right, Down, Bomb, Sub, SelfDestruct, Shot,  // the game's keys
  SoundDown, SoundUp, MusicDown, MusicUp, Mute,                         // the host's
  kCount
};
constexpr size_t kBindings = static_cast<size_t>(Binding::kCount);

// The virtual-key code the game hears for a binding; 0 for the host's own keys.
int BindingVirtualKey(Binding b);
// The settings key of a binding ("key_shot").
std::string_view BindingName(Binding b);

struct Settings {
  static constexpr int kMaxVolume = 100;
  static constexpr int kMaxScale = 8;

  int soundVolume = 100;  // 0..100, 100 the balanced mix (see audio.h)
  int musicVolume = 100;
  bool mute = false;
  bool fullscreen = false;
  int scale = 0;  // the window's size in client pictures; 0 picks the largest that fits
  // SDL key codes bound to each binding (a key may be bound to nothing, or to several).
  std::array<std::vector<int32_t>, kBindings> keys = DefaultKeys();
  // Game-controller buttons (SDL_GameControllerButton) bound to each binding, likewise.
  std::array<std::vector<int32_t>, kBindings> buttons = DefaultButtons();

  static std::array<std::vector<int32_t>, kBindings> DefaultKeys();
  static std::array<std::vector<int32_t>, kBindings> DefaultButtons();
  bool operator==(const Settings&) const = default;
};

// Reads settings from the text of a settings file; each bad line or value is described in
// `problems` ("line 3: sound_volume = loud: ...") and its setting keeps its default.
Settings ParseSettings(std::string_view text, std::vector<std::string>& problems);

// The text of the settings file: `old` with each known key's value replaced, every other line
// kept as it was, and the known keys it lacks added at the end.
std::string WriteSettings(std::string_view old, const Settings& s);

// The file: a missing file gives the defaults and an empty text; problems are printed on
// stderr. Saving writes a new file and renames it over the old; false on failure.
Settings LoadSettings(const std::string& path, std::string& text);
bool SaveSettings(const std::string& path, std::string_view old, const Settings& s);
