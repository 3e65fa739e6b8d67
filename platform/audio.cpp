// The wave queues, the five wave slots and the looping music over SDL2_mixer.
#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <pthread.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/loop_wake.h"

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
  WakeLoop();  // the loop may be asleep without watching the window's events
}
void SDLCALL OnChannelDone(int channel) {
  if (channel == SdlAudio::kMusicChannel) musicEnded = true;
  Wake();
}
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

// --- decoding a rendering ---

namespace {

// The mixer's sample format, which a chunk's bytes must be in.
struct MixerFormat {
  int rate = kMixerRate;
  Uint16 format = AUDIO_S16SYS;
  int channels = 2;
};

struct Pcm {
  std::unique_ptr<Uint8[]> bytes;  // null when decoding failed or was given up
  Uint32 length = 0;
};

// The whole of an open Ogg Vorbis stream in the mixer's format; given up (null) once a newer
// request than `wanted` came.
Pcm ReadWhole(OggVorbis_File& vf, const MixerFormat& out, const std::atomic<uint64_t>& latest,
              uint64_t wanted) {
  const vorbis_info* info = ov_info(&vf, -1);
  const ogg_int64_t frames = ov_pcm_total(&vf, -1);
  const uint64_t length = static_cast<uint64_t>(std::max<ogg_int64_t>(frames, 0)) * info->channels * 2;
  SDL_AudioCVT cvt;
  const int convert = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(info->channels),
                                        static_cast<int>(info->rate), out.format,
                                        static_cast<Uint8>(out.channels), out.rate);
  if (frames <= 0 || convert < 0 || length * cvt.len_mult > UINT32_MAX) return {};
  Pcm pcm{std::make_unique_for_overwrite<Uint8[]>(length * cvt.len_mult), 0};
  constexpr int kBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN;
  long n = 1;
  for (int section = 0; n > 0 && pcm.length < length;) {
    if (latest != wanted) return {};
    char* at = reinterpret_cast<char*>(pcm.bytes.get()) + pcm.length;
    n = ov_read(&vf, at, static_cast<int>(std::min<uint64_t>(length - pcm.length, 1 << 16)), kBigEndian,
                2, 1, &section);
    if (n > 0) pcm.length += static_cast<Uint32>(n);
  }
  if (n < 0) return {};
  if (convert == 0) return pcm;
  cvt.buf = pcm.bytes.get();
  cvt.len = static_cast<int>(pcm.length);
  if (SDL_ConvertAudio(&cvt) != 0) return {};
  pcm.length = static_cast<Uint32>(cvt.len_cvt);
  return pcm;
}

// Decodes renderings whole on a thread of its own, one at a time. The newest request wins: an
// older decoding still running is given up and its result never handed over.
class Decoder {
 public:
  explicit Decoder(MixerFormat out) : out_(out) {}
  ~Decoder() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
      ++latest_;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }
  void Request(std::string path) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      path_ = std::move(path);
      ++latest_;
      done_.reset();
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
  }
  void Cancel() {
    const std::lock_guard<std::mutex> lock(mutex_);
    path_.clear();
    ++latest_;
    done_.reset();
  }
  // The latest request's decoding once it has finished (its bytes null on failure).
  std::optional<Pcm> Take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::optional<Pcm> done = std::move(done_);
    done_.reset();
    return done;
  }

 private:
  void Run() {
    pthread_setname_np(pthread_self(), "music decoder");
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return quit_ || !path_.empty(); });
      if (quit_) return;
      const std::string path = std::move(path_);
      path_.clear();
      const uint64_t wanted = latest_;
      lock.unlock();
      Pcm pcm = Decode(path, wanted);
      lock.lock();
      if (latest_ != wanted) continue;
      done_ = std::move(pcm);
      Wake();
    }
  }
  Pcm Decode(const std::string& path, uint64_t wanted) const {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return {};
    Pcm pcm = ReadWhole(vf, out_, latest_, wanted);
    ov_clear(&vf);
    return pcm;
  }

  const MixerFormat out_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string path_;                 // the rendering to decode next, empty when none
  std::atomic<uint64_t> latest_{0};  // the number of the newest request
  std::optional<Pcm> done_;          // the newest request's result, until taken
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace

// --- the music player ---

// Plays a piece's fresh rendering, decoded whole and mixed as a chunk on its own channel, else
// the file itself (MIDI through FluidSynth). A rendering starts when its decoding arrives; one
// that fails to decode falls back to the file. The same rendering opened again is not decoded
// again.
class SdlAudio::Player : public MusicPlayer {
 public:
  explicit Player(bool ready) : ready_(ready), decoder_(Format(ready)) {}
  ~Player() override { Close(); }
  bool Open(const std::string& path) override {
    if (!ready_) return false;
    Halt();
    FreeLive();
    path_ = path;
    const std::string rendering = FreshRendering(path);
    if (rendering.empty()) return OpenLive();
    if (rendering != rendering_) {
      FreePiece();
      rendering_ = rendering;
      decoder_.Request(rendering);
    }
    return true;
  }
  void SetVolume(int percent, bool mute) {
    if (!ready_) return;
    Mix_Volume(kMusicChannel, MixerVolume(percent, mute, kRenderedMusicFullGain));
    Mix_VolumeMusic(MixerVolume(percent, mute, kMusicFullGain));
  }
  // While its rendering decodes, the piece is meant to play from when it arrives.
  bool Play() override {
    if (music_) return Mix_PlayMusic(music_, 0) == 0;
    wanted_ = true;
    return !chunk_ || Mix_PlayChannel(kMusicChannel, chunk_, 0) == kMusicChannel;
  }
  void Stop() override { Close(); }
  bool Sounding() const { return Mix_Playing(kMusicChannel) || Mix_PlayingMusic(); }
  // Starts the piece whose decoding arrived, or its file when the decoding failed.
  void Collect() {
    std::optional<Pcm> done = decoder_.Take();
    if (!done) return;
    if (done->bytes) chunk_ = Mix_QuickLoad_RAW(done->bytes.get(), done->length);
    if (chunk_) pcm_ = std::move(done->bytes);
    else if (!OpenLive()) return;
    if (wanted_) Play();
  }

 private:
  static MixerFormat Format(bool ready) {
    MixerFormat f;
    if (ready) Mix_QuerySpec(&f.rate, &f.format, &f.channels);
    return f;
  }
  bool OpenLive() {
    rendering_.clear();
    music_ = Mix_LoadMUS(path_.c_str());
    return music_ != nullptr;
  }
  void Halt() {
    wanted_ = false;
    Mix_HaltChannel(kMusicChannel);
    Mix_HaltMusic();
    musicEnded = false;  // the halt's own report is not the end of a piece
  }
  void FreeLive() {
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  void FreePiece() {
    decoder_.Cancel();
    rendering_.clear();
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
    pcm_.reset();
  }
  void Close() {
    if (!ready_) return;
    Halt();
    FreeLive();
    FreePiece();
  }

  bool ready_;
  Decoder decoder_;
  std::string path_;               // the piece's own file
  std::string rendering_;          // its rendering, decoded or decoding; empty when live
  Mix_Chunk* chunk_ = nullptr;     // the decoded rendering, over pcm_
  std::unique_ptr<Uint8[]> pcm_;
  bool wanted_ = false;            // played and not halted since
  Mix_Music* music_ = nullptr;     // the live piece
};

// --- the mixer ---

SdlAudio::SdlAudio(std::string datDir, std::string soundFont)
    : dat_(std::move(datDir)),
      ready_([&] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        Mix_Init(MIX_INIT_MID);
        if (Mix_OpenAudio(kMixerRate, MIX_DEFAULT_FORMAT, 2, kMixerChunk) != 0) {
          SDL_QuitSubSystem(SDL_INIT_AUDIO);
          return false;
        }
        return true;
      }()),
      player_(std::make_unique<Player>(ready_)),
      music_(*player_, dat_) {
  if (!ready_) return;
  Mix_AllocateChannels(kMixerChannels);
  Mix_ReserveChannels(kMixerChannels);  // none for Mix_PlayChannel(-1): the music's stays its own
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
  for (int ch = 0; ch < kChannels; ++ch) Mix_Volume(ch, MixerVolume(sound, mute, kSoundFullGain));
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
  if (musicEnded.exchange(false) && !player_->Sounding()) music_.mid_pNotify(MusicEnd::Completed);
  player_->Collect();
}

int SdlAudio::Pending(int channel) const {
  if (!ready_ || channel < 0 || channel >= kChannels) return 0;
  return queues_[channel].count + (Mix_Playing(channel) ? 1 : 0);
}
