// The wave queues, the five wave slots and the looping music over SDL2_mixer.
#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>

namespace {

// The mixer's thread reports through these and wakes the main loop with one SDL event; the
// main thread does all the mixer work in SdlAudio::Pump.
std::atomic<bool> musicEnded{false};
std::atomic<bool> wakePending{false};

void Wake() {
  if (wakePending.exchange(true)) return;
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  if (SDL_PushEvent(&e) <= 0) wakePending = false;  // no event queue: Pump is called directly
}
void SDLCALL OnChannelDone(int) { Wake(); }
void SDLCALL OnMusicDone() {
  musicEnded = true;
  Wake();
}

// The rendering that plays for `path`: <stem>.ogg beside a "<stem>.mid" when it exists and is
// not older than the .mid (a MIDI file dropped in later is heard); empty otherwise.
std::string FreshRendering(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path mid(path);
  if (mid.extension() != ".mid") return {};
  const fs::path ogg = fs::path(mid).replace_extension(".ogg");
  std::error_code ec, midEc;
  const auto oggTime = fs::last_write_time(ogg, ec);
  if (ec) return {};
  const auto midTime = fs::last_write_time(mid, midEc);
  return midEc || oggTime >= midTime ? ogg.string() : std::string();
}

}  // namespace

// --- levels ---

int WaveVolume(const int16_t* samples, size_t count) {
  double sum = 0;
  for (size_t i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  const double rms = count ? std::sqrt(sum / static_cast<double>(count)) / 32768.0 : 0;
  if (rms <= kWaveRmsCap) return MIX_MAX_VOLUME;
  return static_cast<int>(std::lround(MIX_MAX_VOLUME * kWaveRmsCap / rms));
}

int MixerVolume(int percent, bool mute, double fullGain) {
  if (mute) return 0;
  const double v = std::clamp(percent, 0, 100) / 100.0;
  return static_cast<int>(std::lround(MIX_MAX_VOLUME * fullGain * v * v));
}

// --- the music rules ---

void MusicLoop::PlayMusic(std::string_view name) {
  if (name == "not") {
    player_.Stop();
    playing_ = false;
    return;
  }
  if (name.empty()) return;
  playing_ = false;
  if (!player_.Open(dat_ + std::string(name))) return;
  playing_ = player_.Play();
}

void MusicLoop::mid_pNotify(MusicEnd how) {
  if (how != MusicEnd::Completed || !playing_) return;
  playing_ = player_.Play();
  ++replays_;
}

// --- the music player ---

// Plays a piece's fresh rendering, else the file itself (MIDI through FluidSynth). The music
// volume depends on which of the two is open.
class SdlAudio::Player : public MusicPlayer {
 public:
  explicit Player(bool ready) : ready_(ready) {}
  ~Player() override { Close(); }
  bool Open(const std::string& path) override {
    Close();
    if (!ready_) return false;
    const std::string rendering = FreshRendering(path);
    if (!rendering.empty()) music_ = Mix_LoadMUS(rendering.c_str());
    rendered_ = music_ != nullptr;
    if (!music_) music_ = Mix_LoadMUS(path.c_str());
    ApplyVolume();
    return music_ != nullptr;
  }
  void SetVolume(int percent, bool mute) {
    percent_ = percent;
    mute_ = mute;
    ApplyVolume();
  }
  bool Play() override { return music_ && Mix_PlayMusic(music_, 0) == 0; }
  void Stop() override {
    if (!ready_) return;
    Mix_HaltMusic();
    musicEnded = false;  // the halt's own report is not the end of a piece
  }

 private:
  void Close() {
    if (!music_) return;
    Stop();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  void ApplyVolume() {
    if (ready_)
      Mix_VolumeMusic(MixerVolume(percent_, mute_, rendered_ ? kRenderedMusicFullGain : kMusicFullGain));
  }
  bool ready_;
  Mix_Music* music_ = nullptr;
  bool rendered_ = false;
  int percent_ = 100;
  bool mute_ = false;
};

// --- the mixer ---

SdlAudio::SdlAudio(std::string datDir, std::string soundFont)
    : dat_(std::move(datDir)),
      ready_([&] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        Mix_Init(MIX_INIT_MID | MIX_INIT_OGG);
        if (Mix_OpenAudio(kMixerRate, MIX_DEFAULT_FORMAT, 2, kMixerChunk) != 0) {
          SDL_QuitSubSystem(SDL_INIT_AUDIO);
          return false;
        }
        return true;
      }()),
      player_(std::make_unique<Player>(ready_)),
      music_(*player_, dat_) {
  if (!ready_) return;
  Mix_AllocateChannels(31);
  std::error_code ec;
  if (std::filesystem::exists(soundFont, ec)) Mix_SetSoundFonts(soundFont.c_str());
  musicEnded = false;
  wakePending = false;
  Mix_ChannelFinished(OnChannelDone);
  Mix_HookMusicFinished(OnMusicDone);
  for (auto& slot : slots_) slot = Load("1.wav");
  SetVolumes(100, 100, false);
}

SdlAudio::~SdlAudio() {
  if (!ready_) return;
  Mix_HookMusicFinished(nullptr);
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  player_.reset();
  // The slots let go of their waves spare first, then channels 3, 2, 1, 0.
  for (int i = kSlots - 1; i >= 0; --i) slots_[i] = nullptr;
  for (auto& [name, chunk] : cache_)
    if (chunk) Mix_FreeChunk(chunk);
  cache_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Load(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV((dat_ + std::string(name)).c_str());
  // The mixer's format is 16-bit (MIX_DEFAULT_FORMAT), so its buffer is 16-bit samples.
  if (chunk) Mix_VolumeChunk(chunk, WaveVolume(reinterpret_cast<const int16_t*>(chunk->abuf),
                                               chunk->alen / sizeof(int16_t)));
  cache_.emplace(std::string(name), chunk);
  return chunk;
}

void SdlAudio::SetVolumes(int sound, int music, bool mute) {
  if (!ready_) return;
  Mix_Volume(-1, MixerVolume(sound, mute, kSoundFullGain));
  player_->SetVolume(music, mute);
}

void SdlAudio::Start(int channel, Mix_Chunk* chunk) { Mix_PlayChannel(channel, chunk, 0); }

void SdlAudio::PlaySound(int channel, std::string_view name) {
  if (!ready_ || channel < 0 || channel >= kChannels) return;
  Mix_Chunk* chunk = Load(name);
  if (!chunk) return;
  slots_[channel] = chunk;
  Queue& q = queues_[channel];
  if (q.count == 0 && !Mix_Playing(channel)) {
    Start(channel, chunk);
    return;
  }
  if (q.count == kQueue) return;
  q.items[(q.head + q.count) % kQueue] = chunk;
  ++q.count;
}

void SdlAudio::Pump() {
  if (!ready_) return;
  wakePending = false;
  for (int ch = 0; ch < kChannels; ++ch) {
    Queue& q = queues_[ch];
    if (q.count == 0 || Mix_Playing(ch)) continue;
    Start(ch, q.items[q.head]);
    q.head = (q.head + 1) % kQueue;
    --q.count;
  }
  if (musicEnded.exchange(false) && !Mix_PlayingMusic()) music_.mid_pNotify(MusicEnd::Completed);
}

int SdlAudio::Pending(int channel) const {
  if (!ready_ || channel < 0 || channel >= kChannels) return 0;
  return queues_[channel].count + (Mix_Playing(channel) ? 1 : 0);
}
