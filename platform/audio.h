// Sound and music: waves queued first-in first-out on four mixer channels, and MIDI music that
// loops when a piece reaches its end, played from its rendering, decoded whole into memory, when
// the content generator made one. Every failure (no device, missing file) is silent.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

// What the music loop needs from a MIDI player.
class MusicPlayer {
 public:
  virtual ~MusicPlayer() = default;
  // Opens a file, closing whatever was open; false when it cannot be opened.
  virtual bool Open(const std::string& path) = 0;
  // Plays the open piece from its start; false on failure.
  virtual bool Play() = 0;
  virtual void Stop() = 0;
};

// How a piece of music came to stop, as the player's notification tells it.
enum class MusicEnd : uint8_t { Completed, Aborted };

// The music rules over any player: "not" stops, "" does nothing, a name opens dat/<name> and
// plays it; a piece that completes is played again, one stopped or replaced is not.
class MusicLoop {
 public:
  MusicLoop(MusicPlayer& player, std::string datDir) : player_(player), dat_(std::move(datDir)) {}
  void PlayMusic(std::string_view name);
  // The player's notification: a completed piece starts again from its beginning.
  void mid_pNotify(MusicEnd how);
  // True while a piece is meant to be playing (played and neither stopped nor replaced).
  bool Playing() const { return playing_; }
  // How many times a completed piece has been started again.
  int Replays() const { return replays_; }

 private:
  MusicPlayer& player_;
  std::string dat_;
  bool playing_ = false;
  int replays_ = 0;
};

// The mix's levels. Each wave is played no louder than a set RMS level (the generated clicks
// would stand far above the music otherwise), and full volume leaves headroom so the four
// channels and the music together do not clip.
constexpr double kWaveRmsCap = 0.1;      // -20 dBFS
constexpr double kSoundFullGain = 0.8;   // the waves at volume 100
constexpr double kMusicFullGain = 0.5;   // the music at volume 100: -6 dB
// SDL_mixer plays MIDI through FluidSynth at a synth gain of 1.2 x the mixer volume / 128, where a
// rendering is scaled by the mixer volume alone. The rendering is made at the gain of volume 100
// and plays at the mixer's full volume there, so it sounds as loud as the live synth.
constexpr double kFluidGainAtMixerMax = 1.2;
constexpr double kRenderGain = kFluidGainAtMixerMax * kMusicFullGain;
constexpr double kRenderedMusicFullGain = 1.0;
// The mixer volume (0..128) of a wave of 16-bit samples: full, or less to bring its RMS to
// the cap.
int WaveVolume(const int16_t* samples, size_t count);
// The mixer volume (0..128) for a volume setting of 0..100, heard on a square curve (50 is
// 12 dB below 100), at `fullGain` for 100.
int MixerVolume(int percent, bool mute, double fullGain);

// The mixer's output: 44100 Hz stereo, mixed in blocks of kMixerChunk frames (23 ms), the blocks
// the live MIDI player renders and the generator renders the music in.
constexpr int kMixerRate = 44100;
constexpr int kMixerChunk = 1024;
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// The mixer: four queued channels, the five wave slots of the form, and the music.
// The mixer work runs on the main thread; the mixer's own thread only reports that a wave or a
// piece ended, a worker thread decodes renderings, and Pump() acts on their reports.
class SdlAudio {
 public:
  static constexpr int kChannels = 4;
  static constexpr int kSlots = kChannels + 1;  // one per channel and the spare
  static constexpr int kQueue = 64;             // waves waiting per channel; more are dropped
  static constexpr int kMixerChannels = 31;     // every one reserved: each is played by number
  static constexpr int kMusicChannel = 30;      // a decoded rendering plays here

  // Opens the audio device (silent without one) and loads "1.wav" into the five slots.
  explicit SdlAudio(std::string datDir, std::string soundFont = kSoundFont);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Ready() const { return ready_; }
  // Queues dat/<name> on `channel` (0..3) behind what that channel already has; never blocks.
  void PlaySound(int channel, std::string_view name);
  void PlayMusic(std::string_view name) { music_.PlayMusic(name); }
  // Sound and music volumes (0..100) and mute.
  void SetVolumes(int sound, int music, bool mute);
  // Starts queued waves whose channel has finished, loops a piece that reached its end and
  // starts a piece whose decoding finished.
  void Pump();

  // Waves playing or waiting on a channel (0 when idle).
  int Pending(int channel) const;
  bool MusicPlaying() const { return music_.Playing(); }
  int MusicReplays() const { return music_.Replays(); }

 private:
  struct Queue {
    std::array<Mix_Chunk*, kQueue> items{};
    int head = 0, count = 0;
  };
  class Player;

  Mix_Chunk* Load(std::string_view name);
  void Start(int channel, Mix_Chunk* chunk);

  std::string dat_;
  bool ready_ = false;
  std::map<std::string, Mix_Chunk*, std::less<>> cache_;  // by file name; null when unreadable
  std::array<Mix_Chunk*, kSlots> slots_{};
  std::array<Queue, kChannels> queues_{};
  std::unique_ptr<Player> player_;
  MusicLoop music_;
};
